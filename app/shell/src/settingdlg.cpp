/*
 * Builds two settings pages on a common base: one for the crossword type and search word, the
 * other for grid size, time limit and search order. Callers fill a page through its setters and
 * read it back through its getters; nothing is stored here. On the first page the type decides
 * which search word modes are open, and the mode decides whether the word can be edited. On the
 * second, the list order is remembered apart from the buttons, because the third button hides it.
 */
#include "shell/settingdlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include "controls/numberedit.h"
#include "crossword/crossword.h"
#include "document/settingsrecord.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "shell/texts.h"

// Creates the caption but does not place it. Each derived page adds m_caption to its own layout,
// and the rule drawn in paintEvent follows it there.
CSettingsPage::CSettingsPage(const QString& caption, int ruleMargin, QWidget* parent)
    : QWidget(parent), m_ruleMargin(ruleMargin)
{
    m_caption = new QLabel(caption, this);
    QFont bold = m_caption->font();
    bold.setWeight(QFont::Bold);
    m_caption->setFont(bold);
    m_caption->setWordWrap(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void CSettingsPage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // Read at each paint because the wrapped caption grows and shrinks with the page width.
    const int y = m_caption->geometry().bottom() + 2;
    p.drawLine(m_ruleMargin, y, width() - m_ruleMargin, y);
}

// ---------------------------------------------------------------------------

namespace
{

// Shared by the validator and SearchWord, so typing and reading apply the same limit.
bool FitsSearchWord(const std::string& bytes)
{
    return bytes.size() <= SETTINGS_MAX_SEARCH_WORD;
}

} // namespace

// The search word is kept as bytes of the crossword's code page, at most
// SETTINGS_MAX_SEARCH_WORD of them: a character of a two-byte code page
// counts twice. Line breaks and other control characters would break the
// settings record. A character the code page cannot write is let through
// (counted as one byte); reading the page names it.
class CSearchWordValidator : public QValidator
{
public:
    explicit CSearchWordValidator(QObject* parent) : QValidator(parent) {}

    void SetCodePage(unsigned codePage) { m_codePage = codePage; }

    // Answers Acceptable or Invalid and never Intermediate, so the line edit refuses an offending
    // keystroke or paste at once. An empty text is acceptable.
    State validate(QString& text, int&) const override
    {
        for (const QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                return Invalid;
        std::string bytes;
        // With no byte form to measure, the length in UTF-16 units is compared with the limit
        // instead.
        if (!NlsFromUtf8(text.toStdString(), m_codePage, bytes))
            return text.size() <= static_cast<qsizetype>(SETTINGS_MAX_SEARCH_WORD) ? Acceptable
                                                                                   : Invalid;
        return FitsSearchWord(bytes) ? Acceptable : Invalid;
    }

private:
    unsigned m_codePage = 1252;
};

CSettingDlg::CSettingDlg(QWidget* parent) : CSettingsPage(CNDlgText(153, 1056), 7, parent)
{
    setObjectName(QStringLiteral("SettingDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 6, 7, 8);
    layout->setSpacing(6);
    layout->addWidget(m_caption);
    layout->addSpacing(4);

    auto* typeLabel = new QLabel(CNDlgText(153, 1062), this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("Type1062"));
    // The index in the box is the type number itself, as Type and ApplyTypeRule rely on. The text
    // ids from eStrTypeName0 on must therefore stay consecutive and in type order.
    for (unsigned t = 0; t < 4; ++t)
        m_type->addItem(CNText(eStrTypeName0 + t));
    typeLabel->setBuddy(m_type);
    m_type->setAccessibleName(WithoutMnemonic(typeLabel->text()));
    m_type->setToolTip(CNText(eStrTipType));
    layout->addWidget(typeLabel);
    layout->addWidget(m_type);

    m_modes = new QButtonGroup(this);
    for (int mode = 0; mode < 3; ++mode)
    {
        auto* b = new QRadioButton(CNDlgText(153, 1059 + static_cast<unsigned>(mode)), this);
        b->setObjectName(QStringLiteral("Mode%1").arg(1059 + mode));
        b->setToolTip(CNText(eStrTipNoSearchWord + static_cast<unsigned>(mode)));
        // The button id is the mode number, 0 to 2. Mode and UpdateEdit read it back through
        // checkedId, and the label and tip ids run in the same order.
        m_modes->addButton(b, mode);
        layout->addWidget(b);
    }
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("SearchWord1055"));
    // This limit counts characters, so it is just an outer bound. The validator counts bytes and
    // can stop earlier, at half as many characters if each takes two bytes.
    m_word->setMaxLength(static_cast<int>(SETTINGS_MAX_SEARCH_WORD));
    m_validator = new CSearchWordValidator(m_word);
    m_validator->SetCodePage(m_codePage);
    m_word->setValidator(m_validator);
    m_word->setAccessibleName(CNDlgText(153, 1055));
    m_word->setToolTip(CNText(eStrTipSearchWordEdit));
    auto* wordRow = new QHBoxLayout;
    wordRow->addSpacing(20);
    wordRow->addWidget(m_word);
    layout->addLayout(wordRow);
    layout->addStretch(1);

    m_modes->button(0)->setChecked(true);
    connect(m_modes, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateEdit(); });
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { ApplyTypeRule(); });
    // The box already stands at index 0 after its first item was added, so this takes the direct
    // path to ApplyTypeRule and brings buttons and edit field into their starting state. The
    // widgets used there must exist by now.
    SetType(0);
}

// Call this before SetData, which decodes the word with this code page. Text already in the field
// is not checked again here; SearchWord does that when the page is read.
void CSettingDlg::SetCodePage(unsigned codePage)
{
    m_codePage = codePage;
    m_validator->SetCodePage(codePage);
}

QRadioButton* CSettingDlg::ModeButton(int mode) const
{
    return qobject_cast<QRadioButton*>(m_modes->button(mode));
}

void CSettingDlg::SetData(const GenerationSettings& s)
{
    // A stored mode outside the range is pulled to the nearest one: -1 becomes 0 and 7 becomes 2.
    const int mode = std::clamp(s.m_searchWordMode, 0, 2);
    m_modes->button(mode)->setChecked(true);
    std::string utf8;
    NlsToUtf8(s.m_searchWord, m_codePage, utf8);
    m_word->setText(QString::fromStdString(utf8).left(m_word->maxLength()));
    // Comes last so that the type rule has the final say: mode 2 together with eTypeKreuz ends up
    // as mode 0, with the word still in the disabled field.
    SetType(s.m_type);
}

// An index outside the list leaves the current type in place. The rule is applied in either case,
// because setCurrentIndex sends no signal when the index stays the same.
void CSettingDlg::SetType(int type)
{
    if (type >= 0 && type < m_type->count() && type != m_type->currentIndex())
        m_type->setCurrentIndex(type); // applies the rule
    else
        ApplyTypeRule();
}

void CSettingDlg::ApplyTypeRule()
{
    const int type = m_type->currentIndex();
    const bool noSearchWord = type == eTypeZahlen || type == eTypeKreuz;
    // Mode 0 is chosen before the other two are disabled, so the checked button is never a
    // disabled one. Returning to another type enables them again but does not bring back the
    // earlier mode.
    if (noSearchWord)
        m_modes->button(0)->setChecked(true);
    m_modes->button(1)->setEnabled(!noSearchWord);
    m_modes->button(2)->setEnabled(!noSearchWord);
    // Needed even if the mode did not change, because the field also depends on whether button 2
    // is enabled.
    UpdateEdit();
}

void CSettingDlg::UpdateEdit()
{
    m_word->setEnabled(m_modes->checkedId() == 2 && m_modes->button(2)->isEnabled());
}

int CSettingDlg::Type() const
{
    return m_type->currentIndex();
}

int CSettingDlg::Mode() const
{
    // checkedId gives -1 when no button is checked, which is reported as mode 0.
    return std::max(0, m_modes->checkedId());
}

// Converts the word to the current code page and says whether it can be stored. Use the bytes just
// for eSearchWordOk: with eSearchWordTooLong they hold the whole overlong word.
CSettingDlg::ESearchWord CSettingDlg::SearchWord(std::string& bytes) const
{
    if (!NlsFromUtf8(m_word->text().toStdString(), m_codePage, bytes))
        return eSearchWordNotWritable;
    // typed under another code page, whose characters took fewer bytes
    return FitsSearchWord(bytes) ? eSearchWordOk : eSearchWordTooLong;
}

// ---------------------------------------------------------------------------

CGenSettingDlg::CGenSettingDlg(QWidget* parent) : CSettingsPage(CNDlgText(198, 1043), 10, parent)
{
    setObjectName(QStringLiteral("GenSettingDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(6);
    layout->addWidget(m_caption);
    layout->addSpacing(4);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // These ids supply the labels and object names in the order x, y, z. SetSizes and the getters
    // use the same indexes 0 to 2.
    const unsigned ids[3] = {1044, 1045, 1046};
    for (int axis = 0; axis < 3; ++axis)
    {
        m_size[axis] = new CNumberEdit(1, kCNMaxSide, this);
        m_size[axis]->setObjectName(QStringLiteral("Size%1").arg(ids[axis]));
        auto* label = new QLabel(CNDlgText(198, ids[axis]), this);
        label->setBuddy(m_size[axis]);
        m_size[axis]->setAccessibleName(WithoutMnemonic(label->text()));
        m_size[axis]->setToolTip(CNText(eStrTipSizeX + static_cast<unsigned>(axis)));
        form->addRow(label, m_size[axis]);
    }
    m_minutes = new CNumberEdit(1, 1000, this);
    m_minutes->setObjectName(QStringLiteral("Minutes1050"));
    auto* minutesLabel = new QLabel(CNDlgText(198, 1050), this);
    minutesLabel->setBuddy(m_minutes);
    m_minutes->setAccessibleName(WithoutMnemonic(minutesLabel->text()));
    m_minutes->setToolTip(CNText(eStrTipMinutes));
    form->addRow(minutesLabel, m_minutes);
    layout->addLayout(form);

    m_sequential = new QRadioButton(CNDlgText(198, 1052), this);
    m_sequential->setObjectName(QStringLiteral("Order1052"));
    m_random = new QRadioButton(CNDlgText(198, 1053), this);
    m_random->setObjectName(QStringLiteral("Order1053"));
    m_sequential->setToolTip(CNText(eStrTipListOrder));
    m_random->setToolTip(CNText(eStrTipRandomOrder));
    m_best = new QRadioButton(CNText(eStrBestOfTries), this);
    m_best->setObjectName(QStringLiteral("SearchModeBest"));
    m_best->setToolTip(CNText(eStrBestOfTriesTip));
    // One group makes the three choices exclusive, although they answer two questions: which
    // order, and whether to search for the best of several tries.
    auto* order = new QButtonGroup(this);
    order->addButton(m_sequential);
    order->addButton(m_random);
    order->addButton(m_best);
    layout->addWidget(m_sequential);
    layout->addWidget(m_random);
    layout->addWidget(m_best);
    layout->addStretch(1);
    connect(m_sequential, &QRadioButton::toggled, this,
            [this](bool on)
            {
                // Just switching on is recorded. When the best button takes over, the order button
                // switches off and m_sequentialOrder keeps the last order chosen.
                if (on)
                    m_sequentialOrder = true;
            });
    connect(m_random, &QRadioButton::toggled, this,
            [this](bool on)
            {
                if (on)
                    m_sequentialOrder = false;
            });

    SetSizes(5, 5, 5);
    SetMinutes(2);
    SetSequential(true);
}

void CGenSettingDlg::SetSizes(int x, int y, int z)
{
    m_size[0]->setValue(x);
    m_size[1]->setValue(y);
    m_size[2]->setValue(z);
}

void CGenSettingDlg::SetMinutes(int minutes)
{
    m_minutes->setValue(minutes);
}

void CGenSettingDlg::SetSequential(bool sequential)
{
    // Set directly, because setChecked sends no signal if the button is already checked.
    m_sequentialOrder = sequential;
    (sequential ? m_sequential : m_random)->setChecked(true);
}

// Call it after SetSequential, which checks an order button and so would undo the best mode.
// SetSequential(false) followed by SEARCH_MODE_BEST shows the best button while Sequential still
// returns false; another mode then goes back to the random button.
void CGenSettingDlg::SetSearchMode(int32_t mode)
{
    if (mode == SEARCH_MODE_BEST)
        m_best->setChecked(true);
    else
        (m_sequentialOrder ? m_sequential : m_random)->setChecked(true);
}

int CGenSettingDlg::X() const
{
    return m_size[0]->TypedValue();
}
int CGenSettingDlg::Y() const
{
    return m_size[1]->TypedValue();
}
int CGenSettingDlg::Z() const
{
    return m_size[2]->TypedValue();
}
int CGenSettingDlg::Minutes() const
{
    return m_minutes->TypedValue();
}
// Answers from the remembered order, so it stays meaningful while the best button is checked.
bool CGenSettingDlg::Sequential() const
{
    return m_sequentialOrder;
}

// SEARCH_MODE_BY_FLAG leaves the choice between list and random order to Sequential, so callers
// need both values.
int32_t CGenSettingDlg::SearchMode() const
{
    return m_best->isChecked() ? SEARCH_MODE_BEST : SEARCH_MODE_BY_FLAG;
}
