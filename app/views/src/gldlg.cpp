/*
 * Builds the settings page for the OpenGL views and moves values between its controls and the
 * target's CGLSettings. Init copies the settings into the controls, edits by the user set
 * m_modified and emit Modified, and Apply checks all the fields before it writes them back. Apply
 * then tells the target which group changed, the preview's or the views'. m_filling is set during
 * Init so that filling the controls does not count as an edit.
 */
#include "appviews/gldlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "appviews/glstrings.h"
#include "appviews/viewtext.h"
#include "lang/langpack.h"
#include "lang/stringids.h"

namespace
{

constexpr unsigned kTemplate = 172;

// Control numbers, in the order Texture1 ... Texture5.
constexpr int kTextureEdits[5] = {1124, 1126, 1125, 1127, 1142};
// Entry i in each of these tables describes the same row, and i is also the index into the
// settings' Texture and TextureTiling. Reordering one table alone would mix up the rows.
constexpr int kBrowseButtons[5] = {1138, 1140, 1139, 1121, 1143};
constexpr int kTileEdits[5][2] = {
    {1109, 1110}, {1112, 1114}, {1117, 1119}, {1120, 1123}, {1144, 1146}};
constexpr unsigned kRowTexts[5] = {eStrGLCells, eStrGLBoard, eStrGLBlocks, eStrGLFocus,
                                   eStrGLBackground};
constexpr int kOptionChecks[3] = {1129, 1113, 1128}; // GlOption1, GlOption2, GlOption3

// The object name comes from the control number, so 1124 becomes "C1124". It serves to find a
// control by name and is not shown to the user.
QString Named(int control)
{
    return QStringLiteral("C%1").arg(control);
}

} // namespace

CGLDlg::CGLDlg(CViewFrame& frame, CGLDlgTarget& target, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_target(target)
{
    setObjectName(QStringLiteral("CGLDlg"));
    // Texts come from two places: text() looks up string ids, control() looks up control numbers
    // in the dialog template.
    auto text = [&](unsigned id) { return FromUtf8(m_frame.Text(id)); };
    auto control = [&](unsigned id) { return FromUtf8(m_frame.DialogText(kTemplate, id)); };

    // ---- the textures and their tiles
    auto* textures = new QGroupBox(text(eStrGLTextures), this);
    auto* grid = new QGridLayout(textures);
    grid->addWidget(new QLabel(text(eStrGLFile), textures), 0, 1);
    grid->addWidget(new QLabel(text(eStrGLAcross), textures), 0, 3);
    grid->addWidget(new QLabel(text(eStrGLDown), textures), 0, 4);
    // Columns are caption, file name, browse button, tiles across and tiles down. Both tile fields
    // may be null for a row without tiling; only x is tested, so the two must be given or left out
    // together.
    auto row = [&](int r, const QString& label, QLineEdit* edit, QPushButton* browse, QLineEdit* x,
                   QLineEdit* y)
    {
        auto* caption = new QLabel(label, textures);
        caption->setBuddy(edit);
        // The ampersand marks the shortcut key in a label and must not appear in the accessible
        // name.
        edit->setAccessibleName(caption->text().remove(QLatin1Char('&')));
        grid->addWidget(caption, r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(browse, r, 2);
        if (x != nullptr)
        {
            x->setAccessibleName(edit->accessibleName() + QLatin1Char(' ') + text(eStrGLAcross));
            y->setAccessibleName(edit->accessibleName() + QLatin1Char(' ') + text(eStrGLDown));
            grid->addWidget(x, r, 3);
            grid->addWidget(y, r, 4);
        }
    };
    for (int i = 0; i < 5; ++i)
    {
        const auto k = static_cast<size_t>(i);
        m_texture[k] = new QLineEdit(textures);
        m_texture[k]->setObjectName(Named(kTextureEdits[i]));
        m_tileX[k] = NumberEdit();
        m_tileX[k]->setObjectName(Named(kTileEdits[i][0]));
        m_tileY[k] = NumberEdit();
        m_tileY[k]->setObjectName(Named(kTileEdits[i][1]));
        QPushButton* browse = BrowseButton(m_texture[k], false);
        browse->setObjectName(Named(kBrowseButtons[i]));
        // Grid row 0 holds the column headings, so texture i goes to row i + 1.
        row(i + 1, text(kRowTexts[i]), m_texture[k], browse, m_tileX[k], m_tileY[k]);
    }
    m_previewTexture = new QLineEdit(textures);
    m_previewTexture->setObjectName(Named(1148));
    m_previewTileX = NumberEdit();
    m_previewTileX->setObjectName(Named(1150));
    m_previewTileY = NumberEdit();
    m_previewTileY->setObjectName(Named(1152));
    QPushButton* previewBrowse = BrowseButton(m_previewTexture, false);
    previewBrowse->setObjectName(Named(1149));
    row(6, text(eStrGLPreviewBackground), m_previewTexture, previewBrowse, m_previewTileX,
        m_previewTileY);
    m_paperTexture = new QLineEdit(textures);
    m_paperTexture->setObjectName(Named(1154));
    QPushButton* paperBrowse = BrowseButton(m_paperTexture, true);
    paperBrowse->setObjectName(Named(1155));
    // Paper has no tile counts, hence the two nulls, and its browse button was made without the
    // size hint.
    row(7, text(eStrGLPaper), m_paperTexture, paperBrowse, nullptr, nullptr);
    // Extra width goes to the file names; the number fields stay narrow.
    grid->setColumnStretch(1, 1);

    // ---- the look
    auto* look = new QGroupBox(text(eStrGLLook), this);
    auto* lookLayout = new QVBoxLayout(look);
    for (int i = 0; i < 3; ++i)
    {
        auto* check = new QCheckBox(control(static_cast<unsigned>(kOptionChecks[i])), look);
        check->setObjectName(Named(kOptionChecks[i]));
        // clicked comes only from the user, not from setChecked, so Init does not set it off.
        connect(check, &QCheckBox::clicked, this, &CGLDlg::SetModified);
        lookLayout->addWidget(check);
        m_option[static_cast<size_t>(i)] = check;
    }
    m_mode0 = new QRadioButton(control(1107), look);
    m_mode0->setObjectName(Named(1107));
    m_mode1 = new QRadioButton(control(1108), look);
    m_mode1->setObjectName(Named(1108));
    // The button ids equal the GlMode values that Apply stores for the two buttons.
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_mode0, 0);
    modes->addButton(m_mode1, 1);
    connect(m_mode0, &QRadioButton::clicked, this, &CGLDlg::SetModified);
    connect(m_mode1, &QRadioButton::clicked, this, &CGLDlg::SetModified);
    lookLayout->addWidget(m_mode0);
    lookLayout->addWidget(m_mode1);
    auto* levelRow = new QHBoxLayout;
    auto* levelLabel = new QLabel(text(eStrGLRelief), look);
    m_level = new QSlider(Qt::Horizontal, look);
    m_level->setObjectName(Named(1137));
    m_level->setRange(0, 5);
    m_level->setPageStep(1);
    m_level->setTickPosition(QSlider::TicksBelow);
    m_level->setTickInterval(1);
    m_level->setAccessibleName(levelLabel->text().remove(QLatin1Char('&')));
    levelLabel->setBuddy(m_level);
    // A drag with the mouse counts as one change, reported when the slider is let go.
    connect(m_level, &QSlider::sliderReleased, this, &CGLDlg::SetModified);
    // The keyboard moves the slider without releasing it.
    connect(m_level, &QSlider::valueChanged, this,
            [this]
            {
                // Values passed during a drag are skipped, since sliderReleased will report them.
                // Init's setValue also arrives here and is stopped by m_filling in SetModified.
                if (!m_level->isSliderDown())
                    SetModified();
            });
    levelRow->addWidget(levelLabel);
    levelRow->addWidget(m_level, 1);
    lookLayout->addLayout(levelRow);

    auto* page = new QVBoxLayout(this);
    page->addWidget(textures);
    page->addWidget(look);
    page->addStretch(1);

    // Must come after all the fields exist, because findChildren sees only those already created.
    // It searches nested children too, so fields inside the group box are found. textEdited
    // ignores setText, so filling the page does not raise it.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, &CGLDlg::SetModified);
    // Comes last because it writes to every control created above.
    Init();
}

QString CGLDlg::Caption() const
{
    return FromUtf8(m_frame.Text(eStrOpenGLPage));
}

QLineEdit* CGLDlg::NumberEdit()
{
    // The page is only the first parent: adding the field to the grid moves it into the group box.
    auto* edit = new QLineEdit(this);
    // Digits only; the range is checked when the page applies.
    edit->setValidator(new QIntValidator(0, 99999, edit));
    edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QPushButton* CGLDlg::BrowseButton(QLineEdit* edit, bool anySize)
{
    // The buttons share the caption of control 1138; the constructor gives each its own object
    // name afterwards.
    auto* button = new QPushButton(FromUtf8(m_frame.DialogText(kTemplate, 1138)), this);
    button->setAccessibleName(FromUtf8(m_frame.Text(eStrGLChooseTexture)));
    button->setToolTip(button->accessibleName());
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    connect(button, &QPushButton::clicked, this,
            [this, edit, anySize]
            {
                // The filter is the only word on the size: 64 x 64 pixels.
                const QString filter = anySize ? QStringLiteral("(*.bmp) (*.bmp)")
                                               : QStringLiteral("only (*.bmp (64x64)) (*.bmp)");
                // The dialog opens in the folder of the file now entered. Qt reads the pattern
                // from the last parentheses of the filter, so both filters list *.bmp files. The
                // result is empty when the user cancels, and the field then keeps its text.
                const QString path =
                    QFileDialog::getOpenFileName(this, FromUtf8(m_frame.Text(eStrGLChooseTexture)),
                                                 QFileInfo(edit->text()).absolutePath(), filter);
                if (path.isEmpty())
                    return;
                edit->setText(path);
                // setText does not emit textEdited, so the change has to be reported here.
                SetModified();
            });
    return button;
}

void CGLDlg::SetModified()
{
    // While Init fills the controls, their signals must not mark the page as changed.
    if (m_filling)
        return;
    m_modified = true;
    emit Modified();
}

void CGLDlg::Init()
{
    // Stays set until the last control has its value. valueChanged on the slider is one signal
    // that would otherwise get through.
    m_filling = true;
    const CGLSettings& s = m_target.Settings();
    for (size_t i = 0; i < 5; ++i)
    {
        m_texture[i]->setText(FromUtf8(s.Texture[i]));
        m_tileX[i]->setText(QString::number(s.TextureTiling[i].first));
        m_tileY[i]->setText(QString::number(s.TextureTiling[i].second));
    }
    m_previewTexture->setText(FromUtf8(s.PreviewTexture));
    m_previewTileX->setText(QString::number(s.PreviewTextreTileX));
    m_previewTileY->setText(QString::number(s.PreviewTextreTileY));
    m_paperTexture->setText(FromUtf8(s.PaperTexture));
    m_option[0]->setChecked(s.GlOption1);
    m_option[1]->setChecked(s.GlOption2);
    m_option[2]->setChecked(s.GlOption3);
    (s.GlMode == 0 ? m_mode0 : m_mode1)->setChecked(true);
    m_level->setRange(0, 5); // before the position
    // A stored level outside the slider's range is shown at the nearest end: 9 appears as 5, and
    // applying the page then stores 5.
    m_level->setValue(std::clamp(s.GlLevel, 0, 5));
    m_modified = false;
    m_filling = false;
}

// Accepts whole numbers from 1 to 100. The validator lets larger numbers and 0 be typed, so "250",
// "0" and an empty field are refused here. *value is written only on success.
bool CGLDlg::ReadTile(QLineEdit* edit, int* value)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (!ok || v < 1 || v > 100)
    {
        m_target.Refused(CNFormat(m_frame.Text(eStrGLNumberRange), {1, 100}));
        // Puts the user in the refused field with its text selected, ready to be overtyped.
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    *value = v;
    return true;
}

bool CGLDlg::ReadFileName(QLineEdit* edit, std::string* value)
{
    // Like ReadTile, this leaves *value alone when it refuses the text. An empty name is accepted.
    const QString text = edit->text();
    // A line break would end the text line in the settings record early.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
    {
        m_target.Refused(m_frame.Text(eStrGLLineBreak));
        edit->setFocus();
        return false;
    }
    *value = text.toStdString();
    return true;
}

// Returns false at the first refused field with the settings untouched and the page still marked
// as modified. Because || stops at the first failure, the user gets one message at a time.
bool CGLDlg::Apply()
{
    // Everything is read and checked before anything is stored.
    std::array<std::string, 5> textures;
    std::array<std::pair<int, int>, 5> tiling;
    for (size_t i = 0; i < 5; ++i)
        if (!ReadFileName(m_texture[i], &textures[i]) || !ReadTile(m_tileX[i], &tiling[i].first) ||
            !ReadTile(m_tileY[i], &tiling[i].second))
            return false;
    std::string preview, paper;
    int previewX = 1, previewY = 1;
    if (!ReadFileName(m_previewTexture, &preview) || !ReadTile(m_previewTileX, &previewX) ||
        !ReadTile(m_previewTileY, &previewY) || !ReadFileName(m_paperTexture, &paper))
        return false;
    const bool option1 = m_option[0]->isChecked();
    const bool option2 = m_option[1]->isChecked();
    const bool option3 = m_option[2]->isChecked();
    const int level = m_level->value();
    // Init shows any mode other than 0 as the second button, so such a value comes back as 1.
    const int mode = m_mode0->isChecked() ? 0 : 1;

    // From here on nothing can be refused. The two groups are compared separately, so changing
    // only a preview tile count does not make the views reload, and changing only the paper leaves
    // the preview alone.
    CGLSettings& s = m_target.Settings();
    // 1. The preview's texture and tiles.
    if (preview != s.PreviewTexture || previewX != s.PreviewTextreTileX ||
        previewY != s.PreviewTextreTileY)
    {
        s.PreviewTexture = preview;
        s.PreviewTextreTileX = previewX;
        s.PreviewTextreTileY = previewY;
        // Called after the new values are stored, so that a target which rereads its settings gets
        // them.
        m_target.PreviewSourceChanged();
    }
    // 2. The views' textures, tiles and options.
    if (textures != s.Texture || tiling != s.TextureTiling || option1 != s.GlOption1 ||
        option2 != s.GlOption2 || option3 != s.GlOption3 || level != s.GlLevel ||
        paper != s.PaperTexture || mode != s.GlMode)
    {
        s.Texture = textures;
        s.TextureTiling = tiling;
        s.GlOption1 = option1;
        s.GlOption2 = option2;
        s.GlOption3 = option3;
        s.GlLevel = level;
        s.PaperTexture = paper;
        s.GlMode = mode;
        m_target.OpenGLSourceChanged();
    }
    // Reached also when nothing differed, for example after a value was changed and changed back.
    m_modified = false;
    return true;
}
