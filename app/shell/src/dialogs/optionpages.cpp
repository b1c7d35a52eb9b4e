/*
 * Holds the pages of the options sheet and the sheet itself. A page fills its controls from the
 * settings with m_filling set; later changes go through SetModified, whose signal makes the sheet
 * recompute its Apply button. On Apply or OK the sheet walks its pages in tab order and calls the
 * apply function of the modified ones. A page then writes its controls into the settings record it
 * holds by reference and afterwards calls the target callbacks, so that the views read the new
 * values.
 */
#include "shell/dialogs/optionpages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/colorbutton.h"
#include "fonts/qfontrecord.h"
#include "lang/langpack.h"
#include "lang/stringids.h"
#include "shell/dialogs/dialogstrings.h"
#include "shell/texts.h"

namespace
{

// Falls back to 96 dots per inch when there is no screen or it reports no positive value.
double ScreenDpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

CColorButton* ColorButton(QWidget* parent, uint32_t color, const QString& name)
{
    auto* b = new CColorButton(parent);
    b->SetColor(color);
    b->SetOtherColorText(CNText(eStrMoreColors));
    b->setAccessibleName(WithoutMnemonic(name));
    return b;
}

// The value is clamped into 0..high: with high 10, a stored 14 puts the slider at 10. Ticks and
// page steps are one unit, so each position can be reached by key.
QSlider* Slider(QWidget* parent, int high, int value)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(0, high);
    s->setValue(std::clamp(value, 0, high));
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    s->setPageStep(1);
    s->setMinimumWidth(160);
    return s;
}

// A row of a grid: the label (buddy of the control) and the control.
void AddRow(QGridLayout* grid, const QString& text, QWidget* control, QLabel** label = nullptr)
{
    // rowCount() is one past the last row in use, so a button placed in row 0 is followed by row
    // 1.
    const int row = grid->rowCount();
    auto* l = new QLabel(text, control->parentWidget());
    l->setBuddy(control);
    // A name the control already has is kept, such as the one ColorButton gives.
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(WithoutMnemonic(text));
    grid->addWidget(l, row, 0);
    grid->addWidget(control, row, 1, Qt::AlignLeft);
    if (label != nullptr)
        *label = l;
}

bool SameFont(const CFontRecord& a, const CFontRecord& b)
{
    return a == b;
}

} // namespace

// Marks the page as changed and tells the sheet. While the constructor fills the controls,
// m_filling keeps their signals from counting as edits by the user.
void COptionPage::SetModified()
{
    if (m_filling)
        return;
    m_modified = true;
    emit Modified();
}

// ---------------------------------------------------------------------------

CFontDlg::CFontDlg(CDocumentSettings& document, CDisplaySettings& display, COptionTargets targets,
                   QWidget* parent)
    : COptionPage(parent), m_document(document), m_display(display), m_targets(std::move(targets)),
      m_viewFont(document.ViewFont), m_labelFont(document.LabelFont)
{
    setObjectName(QStringLiteral("CFontDlg"));
    // Set until the controls show the stored values. The two fonts are edited as copies,
    // m_viewFont and m_labelFont, so cancelling leaves the document settings alone.
    m_filling = true;
    auto* layout = new QVBoxLayout(this);

    // Builds one font group and hands its controls back through the reference parameters. label
    // tells the button which of the two font copies it edits.
    const auto fontGroup = [this, layout](const QString& title, QPushButton*& button,
                                          QLineEdit*& face, CColorButton*& color, uint32_t value,
                                          const QString& colorText, bool label)
    {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        button = new QPushButton(group);
        button->setAccessibleName(WithoutMnemonic(title));
        // Otherwise the button could become the dialog's default, and Enter would open the font
        // dialog instead of pressing OK.
        button->setAutoDefault(false);
        // label is caught by value, because the click comes long after fontGroup has returned.
        connect(button, &QPushButton::clicked, this, [this, label] { ChooseFont(label); });
        grid->addWidget(button, 0, 0, 1, 2);
        face = new QLineEdit(group);
        face->setReadOnly(true);
        AddRow(grid, CNText(eStrFaceName), face);
        // The leading :: picks the helper above; without it the name would find the member
        // ColorButton(int).
        color = ::ColorButton(group, value, colorText);
        AddRow(grid, colorText, color);
        grid->setColumnStretch(1, 1);
        layout->addWidget(group);
        connect(color, &CColorButton::ColorChanged, this, [this] { SetModified(); });
    };
    fontGroup(CNText(eStrViewFont), m_viewButton, m_viewFace, m_viewColor1, display.ViewColor1,
              CNText(eStrViewColor1), false);
    fontGroup(CNText(eStrLabelFont), m_labelButton, m_labelFace, m_glColor6, display.GlColor6,
              CNText(eStrGlColor6), true);

    auto* focus = new QGridLayout;
    m_viewColor2 = ::ColorButton(this, display.ViewColor2, CNText(eStrViewColor2));
    m_glColor1 = ::ColorButton(this, display.GlColor1, CNText(eStrGlColor1));
    AddRow(focus, CNText(eStrViewColor2), m_viewColor2);
    AddRow(focus, CNText(eStrGlColor1), m_glColor1);
    focus->setColumnStretch(1, 1);
    layout->addLayout(focus);
    for (CColorButton* b : {m_viewColor2, m_glColor1})
        connect(b, &CColorButton::ColorChanged, this, [this] { SetModified(); });

    auto* quality = new QGroupBox(CNText(eStrQuality), this);
    auto* qualityLayout = new QHBoxLayout(quality);
    m_quality = new QButtonGroup(this);
    // The button id is the quality value, and the three texts must have consecutive numbers from
    // eStrQuality0.
    for (int q = 0; q < 3; ++q)
    {
        auto* radio = new QRadioButton(CNText(eStrQuality0 + static_cast<unsigned>(q)), quality);
        m_quality->addButton(radio, q);
        qualityLayout->addWidget(radio);
    }
    qualityLayout->addStretch(1);
    // A stored quality outside 0..2 selects the nearest choice, so one radio button is checked
    // from the start.
    if (QAbstractButton* b = m_quality->button(std::clamp(display.LabelFontQuality, 0, 2)))
        b->setChecked(true);
    // A change of choice signals twice, once for the button going off and once for the one going
    // on; counting the second is enough.
    connect(m_quality, &QButtonGroup::idToggled, this,
            [this](int, bool on)
            {
                if (on)
                    SetModified();
            });
    layout->addWidget(quality);
    layout->addStretch(1);
    ShowFonts();
    m_filling = false;
}

QString CFontDlg::Caption() const
{
    return CNText(eStrFontPage);
}

// An id not listed gives m_glColor1 instead of null, so a wrong id goes unnoticed by the caller.
CColorButton* CFontDlg::ColorButton(int id) const
{
    switch (id)
    {
    case 1097:
        return m_viewColor1;
    case 1098:
        return m_glColor6;
    case 1099:
        return m_viewColor2;
    default:
        return m_glColor1;
    }
}

// Returns null for a quality without a button.
QRadioButton* CFontDlg::QualityButton(int quality) const
{
    return qobject_cast<QRadioButton*>(m_quality->button(quality));
}

// Writes both working fonts onto their buttons and face fields. An empty pack stands in when no
// text pack is loaded, so FontDescription has one to work with.
void CFontDlg::ShowFonts()
{
    static const CLangPack kNoTexts;
    const CLangPack& pack = TextPack() != nullptr ? *TextPack() : kNoTexts;
    const double dpi = ScreenDpiY();
    m_viewButton->setText(FontDescription(m_viewFont, pack, dpi));
    m_labelButton->setText(FontDescription(m_labelFont, pack, dpi));
    m_viewFace->setText(FaceNameOf(m_viewFont));
    m_labelFace->setText(FaceNameOf(m_labelFont));
}

// Lets the user change one of the two working fonts; the settings follow only in Apply.
// m_fontDialog, when set, takes the place of Qt's font dialog and must return whether a font was
// chosen.
void CFontDlg::ChooseFont(bool label)
{
    // A reference to the page's own copy, so the assignment below changes m_labelFont or
    // m_viewFont itself.
    CFontRecord& record = label ? m_labelFont : m_viewFont;
    QFont font = QFontFromRecord(record);
    bool ok = false;
    if (m_fontDialog)
        ok = m_fontDialog(font);
    else
        font = QFontDialog::getFont(&ok, font, this,
                                    WithoutMnemonic(CNText(label ? eStrLabelFont : eStrViewFont)));
    if (!ok)
        return; // cancelling changes nothing
    // the character set and what else QFont cannot hold stay as they were
    const CFontRecord chosen = RecordFromQFont(font, record, ScreenDpiY());
    // Confirming the same font does not count as a change, so Apply stays as it was.
    if (SameFont(chosen, record))
        return;
    record = chosen;
    ShowFonts();
    SetModified();
}

// Stores in two steps. The lettering values are compared first and refresh the views only if one
// differs, while the flat view's values are stored and redrawn on each call.
bool CFontDlg::Apply()
{
    CDisplaySettings& d = m_display;
    // checkedId() is -1 when no button is checked; that counts as quality 0.
    const int quality = std::max(0, m_quality->checkedId());
    // Compared before anything is stored, since afterwards both sides would be equal and no
    // refresh would follow.
    const bool glChanged = !SameFont(m_labelFont, m_document.LabelFont) ||
                           m_glColor6->Color() != d.GlColor6 || m_glColor1->Color() != d.GlColor1 ||
                           quality != d.LabelFontQuality;
    if (glChanged)
    {
        // All four values are stored before the callback, which may read them at once.
        m_document.LabelFont = m_labelFont;
        d.GlColor6 = m_glColor6->Color();
        d.GlColor1 = m_glColor1->Color();
        d.LabelFontQuality = quality;
        if (m_targets.m_refreshViews)
            m_targets.m_refreshViews();
    }
    // These come after the first refresh, so the redraw below is the call that sees the new flat
    // view colours and font.
    d.ViewColor2 = m_viewColor2->Color();
    d.ViewColor1 = m_viewColor1->Color();
    m_document.ViewFont = m_viewFont;
    if (m_targets.m_redrawFlatViews)
        m_targets.m_redrawFlatViews();
    m_modified = false;
    return true;
}

// ---------------------------------------------------------------------------

COptExtDlg::COptExtDlg(CDisplaySettings& display, COptionTargets targets, QWidget* parent)
    : COptionPage(parent), m_display(display), m_targets(std::move(targets))
{
    setObjectName(QStringLiteral("COptExtDlg"));
    m_filling = true;
    auto* grid = new QGridLayout(this);
    m_glColor2 = ::ColorButton(this, display.GlColor2, CNText(eStrGlColor2));
    m_glColor3 = ::ColorButton(this, display.GlColor3, CNText(eStrGlColor3));
    m_glColor5 = ::ColorButton(this, display.GlColor5, CNText(eStrGlColor5));
    m_glColor4 = ::ColorButton(this, display.GlColor4, CNText(eStrGlColor4));
    AddRow(grid, CNText(eStrGlColor2), m_glColor2);
    AddRow(grid, CNText(eStrGlColor3), m_glColor3);
    AddRow(grid, CNText(eStrGlColor5), m_glColor5);
    AddRow(grid, CNText(eStrGlColor4), m_glColor4);

    m_glFlag = new QCheckBox(CNText(eStrGlFlag), this);
    m_glFlag->setChecked(display.GlFlag);
    grid->addWidget(m_glFlag, grid->rowCount(), 0, 1, 2);
    m_glColor7 = ::ColorButton(this, display.GlColor7, CNText(eStrGlColor7));
    m_glColor8 = ::ColorButton(this, display.GlColor8, CNText(eStrGlColor8));
    // The labels are kept as well, so that UpdateEnabled can grey them together with their
    // buttons.
    AddRow(grid, CNText(eStrGlColor7), m_glColor7, &m_glColor7Label);
    AddRow(grid, CNText(eStrGlColor8), m_glColor8, &m_glColor8Label);

    // Without a getter, the page starts with transparency on and colour 0; Apply begins with the
    // same pair, so that its comparison fits.
    std::pair<bool, uint32_t> transparency{true, 0};
    if (m_targets.m_getTransparency)
        transparency = m_targets.m_getTransparency();
    m_useTransparency = new QCheckBox(CNText(eStrUseTransparency), this);
    m_useTransparency->setChecked(transparency.first);
    grid->addWidget(m_useTransparency, grid->rowCount(), 0, 1, 2);
    m_transparency = ::ColorButton(this, transparency.second, CNText(eStrTransparencyColor));
    AddRow(grid, CNText(eStrTransparencyColor), m_transparency, &m_transparencyLabel);

    // The upper limits are 10, 20 and 10; stored values beyond them show as the limit.
    m_value1 = ::Slider(this, 10, display.GlValue1);
    m_value3 = ::Slider(this, 20, display.GlValue3);
    m_value2 = ::Slider(this, 10, display.GlValue2);
    AddRow(grid, CNText(eStrGlValue1), m_value1);
    AddRow(grid, CNText(eStrGlValue3), m_value3);
    AddRow(grid, CNText(eStrGlValue2), m_value2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(grid->rowCount(), 1);

    for (CColorButton* b :
         {m_glColor2, m_glColor3, m_glColor5, m_glColor4, m_glColor7, m_glColor8, m_transparency})
        connect(b, &CColorButton::ColorChanged, this, [this] { SetModified(); });
    // The check boxes also switch other controls on and off, so the enabled state is brought up to
    // date before the change is reported.
    for (QCheckBox* c : {m_glFlag, m_useTransparency})
        connect(c, &QCheckBox::toggled, this,
                [this]
                {
                    UpdateEnabled();
                    SetModified();
                });
    for (QSlider* s : {m_value1, m_value3, m_value2})
        connect(s, &QSlider::valueChanged, this, [this] { SetModified(); });
    // Needs the check boxes, buttons and labels created above, and gives them their first enabled
    // state.
    UpdateEnabled();
    m_filling = false;
}

QString COptExtDlg::Caption() const
{
    return CNText(eStrExtPage);
}

// Ids without a case of their own give m_glColor4, not null.
CColorButton* COptExtDlg::ColorButton(int id) const
{
    switch (id)
    {
    case 1158:
        return m_glColor2;
    case 1159:
        return m_glColor3;
    case 1160:
        return m_glColor5;
    case 1161:
        return m_glColor7;
    case 1162:
        return m_glColor8;
    case 1166:
        return m_transparency;
    default:
        return m_glColor4;
    }
}

// 1163 and 1164 have their own sliders; other ids give m_value2.
QSlider* COptExtDlg::Slider(int id) const
{
    return id == 1163 ? m_value1 : id == 1164 ? m_value3 : m_value2;
}

// Greys the controls that have no effect while their check box is off. Their values stay, so
// ticking the box again brings back the same colours.
void COptExtDlg::UpdateEnabled()
{
    const bool flag = m_glFlag->isChecked();
    // The list type is written out because buttons and labels have different pointer types, from
    // which the compiler could not deduce a common one.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_glColor7, m_glColor8, m_glColor7Label, m_glColor8Label})
        w->setEnabled(flag);
    const bool transparency = m_useTransparency->isChecked();
    m_transparency->setEnabled(transparency);
    m_transparencyLabel->setEnabled(transparency);
}

// Stores the page only if a control differs from the settings, so that the views are not refreshed
// for nothing.
bool COptExtDlg::Apply()
{
    CDisplaySettings& d = m_display;
    std::pair<bool, uint32_t> stored{true, 0};
    if (m_targets.m_getTransparency)
        stored = m_targets.m_getTransparency();
    // The colour counts even while its button is greyed: a new colour picked before the box was
    // cleared still makes the pairs differ, and is stored.
    const std::pair<bool, uint32_t> shown{m_useTransparency->isChecked(), m_transparency->Color()};
    const bool same = d.GlColor2 == m_glColor2->Color() && d.GlColor3 == m_glColor3->Color() &&
                      d.GlColor5 == m_glColor5->Color() && d.GlColor4 == m_glColor4->Color() &&
                      d.GlFlag == m_glFlag->isChecked() && d.GlColor7 == m_glColor7->Color() &&
                      d.GlColor8 == m_glColor8->Color() && d.GlValue1 == m_value1->value() &&
                      d.GlValue3 == m_value3->value() && d.GlValue2 == m_value2->value() &&
                      stored == shown;
    // Cleared before the early return too. A slider moved from 3 to 4 and back to 3 marks the page
    // as modified, yet there is nothing to store, and the page must not keep Apply enabled.
    m_modified = false;
    if (same)
        return true; // nothing to store, and the views stay as they are
    d.GlColor2 = m_glColor2->Color();
    d.GlColor3 = m_glColor3->Color();
    d.GlColor5 = m_glColor5->Color();
    d.GlColor4 = m_glColor4->Color();
    d.GlFlag = m_glFlag->isChecked();
    d.GlColor7 = m_glColor7->Color();
    d.GlColor8 = m_glColor8->Color();
    d.GlValue1 = m_value1->value();
    d.GlValue3 = m_value3->value();
    d.GlValue2 = m_value2->value();
    // The transparency does not belong to the display settings and goes out through its own
    // callback, ahead of the refresh, so the views are refreshed with both in place.
    if (m_targets.m_setTransparency)
        m_targets.m_setTransparency(shown.first, shown.second);
    if (m_targets.m_refreshViews)
        m_targets.m_refreshViews();
    return true;
}

// ---------------------------------------------------------------------------

COptPrevDlg::COptPrevDlg(CDisplaySettings& display, COptionTargets targets, QWidget* parent)
    : COptionPage(parent), m_display(display), m_targets(std::move(targets))
{
    setObjectName(QStringLiteral("COptPrevDlg"));
    m_filling = true;
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The slider limits are 3 and 20; stored values beyond them show as the limit.
    m_rotate = ::Slider(this, 3, display.PreviewAutoRotate);
    m_light = ::Slider(this, 20, display.PreviewValue);
    AddRow(grid, CNText(eStrAutoRotate), m_rotate);
    AddRow(grid, CNText(eStrPreviewLight), m_light);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* shows = new QGroupBox(CNText(eStrPreviewShows), this);
    auto* showsLayout = new QVBoxLayout(shows);
    // Kept in the order of PreviewOption1 to 4, not by number, so that index i of ids, values and
    // m_options means the same option. Apply reads m_options in that order.
    const unsigned ids[4] = {1172, 1173, 1174, 1171}; // PreviewOption1-4
    const bool values[4] = {display.PreviewOption1, display.PreviewOption2, display.PreviewOption3,
                            display.PreviewOption4};
    for (int i = 0; i < 4; ++i)
    {
        m_options[i] = new QCheckBox(CNDlgText(181, ids[i]), shows);
        m_options[i]->setChecked(values[i]);
        showsLayout->addWidget(m_options[i]);
        connect(m_options[i], &QCheckBox::toggled, this, [this] { SetModified(); });
    }
    layout->addWidget(shows);

    m_plain = new QRadioButton(CNText(eStrPlainBackground), this);
    m_textured = new QRadioButton(CNDlgText(181, 1177), this);
    // The group makes the two buttons exclude each other, so the state of m_textured alone stands
    // for PreviewFlag.
    auto* flag = new QButtonGroup(this);
    flag->addButton(m_plain, 0);
    flag->addButton(m_textured, 1);
    (display.PreviewFlag ? m_textured : m_plain)->setChecked(true);
    layout->addWidget(m_plain);
    layout->addWidget(m_textured);
    layout->addStretch(1);
    // Connected after the stored choice was checked. Of the two signals a change sends, the one
    // for the button going on counts.
    connect(flag, &QButtonGroup::idToggled, this,
            [this](int, bool on)
            {
                if (on)
                    SetModified();
            });
    for (QSlider* s : {m_rotate, m_light})
        connect(s, &QSlider::valueChanged, this, [this] { SetModified(); });
    m_filling = false;
}

QString COptPrevDlg::Caption() const
{
    return CNText(eStrPreviewPage);
}

// Compares first, as COptExtDlg does, and leaves settings and preview alone when the controls
// match them.
bool COptPrevDlg::Apply()
{
    CDisplaySettings& d = m_display;
    const bool options[4] = {m_options[0]->isChecked(), m_options[1]->isChecked(),
                             m_options[2]->isChecked(), m_options[3]->isChecked()};
    const bool same = d.PreviewAutoRotate == m_rotate->value() &&
                      d.PreviewValue == m_light->value() && d.PreviewOption1 == options[0] &&
                      d.PreviewOption2 == options[1] && d.PreviewOption3 == options[2] &&
                      d.PreviewOption4 == options[3] && d.PreviewFlag == m_textured->isChecked();
    // Set before the comparison's early return, so a change taken back by hand also leaves the
    // page unmodified.
    m_modified = false;
    if (same)
        return true;
    d.PreviewAutoRotate = m_rotate->value();
    d.PreviewValue = m_light->value();
    d.PreviewOption1 = options[0];
    d.PreviewOption2 = options[1];
    d.PreviewOption3 = options[2];
    d.PreviewOption4 = options[3];
    d.PreviewFlag = m_textured->isChecked();
    // Called once the values are stored, so the preview can read them from the settings.
    if (m_targets.m_previewChanged)
        m_targets.m_previewChanged();
    return true;
}

// ---------------------------------------------------------------------------

CCNPropertyDlg::CCNPropertyDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CCNPropertyDlg"));
    setWindowTitle(CNText(eStrOptionsTitle));
    m_tabs = new QTabWidget(this);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    // Nothing has changed yet; the first Modified() signal of a page leads to UpdateApply, which
    // enables it.
    m_apply->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The result can be dropped: on failure Apply() has already brought the page forward, and the
    // sheet stays open either way.
    connect(m_apply, &QPushButton::clicked, this, [this] { Apply(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

// Adds a page of any widget class, with functions to store it and to ask whether it has changed.
// The tab widget becomes the page's parent and deletes it. The signal is connected by its name at
// run time, because QWidget has no Modified() of its own; for a page without that signal Qt just
// prints a warning, and its changes would not enable Apply.
void CCNPropertyDlg::AddPage(QWidget* page, const QString& caption, std::function<bool()> apply,
                             std::function<bool()> modified)
{
    m_tabs->addTab(page, caption);
    m_pages.push_back({page, std::move(apply), std::move(modified)});
    // every page of the sheet has a Modified() signal
    connect(page, SIGNAL(Modified()), this, SLOT(PageModified()));
}

// Pages derived from COptionPage bring caption, Apply and IsModified with them; the two functions
// hold the page pointer, which is valid while the sheet owns the page.
void CCNPropertyDlg::AddPage(COptionPage* page)
{
    AddPage(
        page, page->Caption(), [page] { return page->Apply(); },
        [page] { return page->IsModified(); });
}

void CCNPropertyDlg::PageModified()
{
    UpdateApply();
}

// Apply is enabled while at least one page is modified. The state is asked from the pages each
// time, since a page clears its own flag in Apply without sending a signal.
void CCNPropertyDlg::UpdateApply()
{
    bool any = false;
    for (const CPage& p : m_pages)
        any = any || p.m_modified();
    m_apply->setEnabled(any);
}

// Stores the modified pages in tab order and stops at the first that refuses, showing it to the
// user. Pages before it stay stored: if the first and third are modified and the third fails, the
// first is already in effect, the third is in front and later pages are not asked. Returns true
// when no page refused, also when none was modified.
bool CCNPropertyDlg::Apply()
{
    for (const CPage& p : m_pages)
    {
        if (!p.m_modified())
            continue;
        if (!p.m_apply())
        {
            m_tabs->setCurrentWidget(p.m_widget);
            // Needed here as well, because pages stored before the failure may have cleared their
            // flags.
            UpdateApply();
            return false;
        }
    }
    UpdateApply();
    return true;
}

// OK closes the sheet only when the pages could be stored; otherwise it stays open on the page
// that refused.
void CCNPropertyDlg::accept()
{
    if (Apply())
        QDialog::accept();
}
