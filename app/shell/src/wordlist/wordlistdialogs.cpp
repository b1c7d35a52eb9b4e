/*
 * Builds two modal dialogs around the word list. One offers the languages by their codes and, when
 * confirmed, turns the two chosen list positions into locales that the importer reads after the
 * dialog closes. The other lists the sections of a character table, keeps the two byte lists of
 * the selected section ready, and hands them to the word list model when confirmed. In both, a
 * list position has to be mapped back to a language code, so the order in which the lists are
 * filled matters.
 */
#include "shell/wordlist/wordlistdialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/stringids.h"
#include "nls/nls.h"
#include "shell/texts.h"
#include "shell/wordlist/wordlistmodel.h"
#include "shell/wordlist/wordliststrings.h"

namespace
{

constexpr unsigned kImportDialog = 288;
constexpr unsigned kDeriveDialog = 261;

// A language's name as the table spells it, with a space before each inner
// capital ("ModernGreek" reads "Modern Greek").
QString LanguageTitle(const char* name)
{
    QString text;
    const QString raw = QString::fromLatin1(name);
    for (int i = 0; i < raw.size(); ++i)
    {
        // A space goes in only where a small letter is followed by a capital, so a run of capitals
        // stays together: "ABCName" is left as it is.
        if (i > 0 && raw[i].isUpper() && raw[i - 1].isLower())
            text += QLatin1Char(' ');
        text += raw[i];
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------------------

CImportLanguageDlg::CImportLanguageDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CImportLanguageDlg"));
    setWindowTitle(CNDlgText(kImportDialog));
    m_found = new QLabel(this);
    m_found->setObjectName(QStringLiteral("FoundForm"));
    m_found->setWordWrap(true);
    m_found->setTextFormat(Qt::PlainText);
    m_found->hide();
    m_words = new QComboBox(this);
    m_translations = new QComboBox(this);
    // An item is added for each code from 1 to 30, even one without a name, because
    // LocaleOfPosition takes position k as code k + 1. Leaving one out would shift the languages
    // after it.
    for (int code = 1; code <= 30; ++code)
    {
        const CNLanguage* language = NlsLanguageByCode(code);
        const QString name = language != nullptr ? LanguageTitle(language->name) : QString();
        m_words->addItem(name);
        m_translations->addItem(name);
    }
    m_words->setCurrentIndex(0);
    m_translations->setCurrentIndex(0);

    auto* form = new QFormLayout;
    auto* wordLabel = new QLabel(CNDlgText(kImportDialog, 1210), this);
    wordLabel->setBuddy(m_words);
    auto* translationLabel = new QLabel(CNDlgText(kImportDialog, 1211), this);
    translationLabel->setBuddy(m_translations);
    form->addRow(wordLabel, m_words);
    form->addRow(translationLabel, m_translations);
    m_words->setAccessibleName(WithoutMnemonic(wordLabel->text()));
    m_translations->setAccessibleName(WithoutMnemonic(translationLabel->text()));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(CNDlgText(kImportDialog, 1206), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(CNText(eStrCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_found);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_words->setFocus();
}

void CImportLanguageDlg::SetFoundForm(const QString& text)
{
    m_found->setText(text);
    m_found->setVisible(!text.isEmpty());
}

// Position 0 is code 1, position 9 is code 10. The result is 0 when the code has no language or
// the language has no locale, and the importer handles that 0 itself.
uint32_t CImportLanguageDlg::LocaleOfPosition(int k)
{
    const CNLanguage* language = NlsLanguageByCode(k + 1);
    if (language == nullptr || language->lcid == kNlsNoLocale)
        return 0;
    return language->lcid;
}

// The locales are stored before QDialog::accept ends exec, because the importer reads them as soon
// as exec returns. Rejecting the dialog does not come through here and leaves them untouched.
void CImportLanguageDlg::accept()
{
    m_wordLocale = LocaleOfPosition(m_words->currentIndex());
    m_translationLocale = LocaleOfPosition(m_translations->currentIndex());
    QDialog::accept();
}

// ---------------------------------------------------------------------------

CPuzzlewordDlg::CPuzzlewordDlg(CWordListModel& model, int rows, const std::string& charTablePath,
                               QWidget* parent)
    : QDialog(parent), m_model(model), m_rows(rows)
{
    setObjectName(QStringLiteral("CPuzzlewordDlg"));
    setWindowTitle(CNDlgText(kDeriveDialog));
    m_table.Load(charTablePath);
    m_list = new QComboBox(this);
    for (const int code : m_table.SectionCodes())
    {
        QString name;
        if (code == 0)
            name = CNText(eStrAllLanguages);
        else if (const CNLanguage* language = NlsLanguageByCode(code))
            name = LanguageTitle(language->name);
        if (name.isEmpty())
            continue; // codes without a name are not listed
        // m_codes and the items of m_list grow together, so item k belongs to m_codes[k]. That is
        // why a skipped code must be left out of both.
        m_codes.push_back(code);
        m_list->addItem(name);
    }
    auto* label = new QLabel(CNDlgText(kDeriveDialog, 1202), this);
    label->setBuddy(m_list);
    m_list->setAccessibleName(WithoutMnemonic(label->text()));

    auto* buttons = new QDialogButtonBox(this);
    m_derive = buttons->addButton(CNDlgText(kDeriveDialog, 1198), QDialogButtonBox::AcceptRole);
    m_derive->setDefault(true);
    m_derive->setEnabled(!m_codes.empty());
    buttons->addButton(CNDlgText(kDeriveDialog, 1199), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPuzzlewordDlg::Derive);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    if (m_codes.empty())
    {
        auto* missing = new QLabel(CNText(eStrNoCharTable), this);
        missing->setWordWrap(true);
        layout->addWidget(missing);
    }
    layout->addWidget(buttons);

    // Connected only after the list is filled: adding the first item to an empty combo box already
    // selects it and would call LoadSelected early. For the same reason setCurrentIndex(0) below
    // changes nothing and sends no signal, so LoadSelected is called directly.
    connect(m_list, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CPuzzlewordDlg::LoadSelected);
    if (!m_codes.empty())
        m_list->setCurrentIndex(0);
    LoadSelected();
    m_list->setFocus();
}

// Both lists are emptied first, so an empty combo box, whose index is -1, leaves nothing from an
// earlier choice for Derive to use.
void CPuzzlewordDlg::LoadSelected()
{
    m_from.clear();
    m_to.clear();
    const int k = m_list->currentIndex();
    if (k >= 0 && static_cast<size_t>(k) < m_codes.size())
        m_table.ByteLists(m_codes[static_cast<size_t>(k)], m_from, m_to);
}

// The two lists belong together by position, hence the test for equal sizes. m_rows is passed on
// as the number of rows at the end of the list to work on; a negative number means the whole list.
void CPuzzlewordDlg::Derive()
{
    // with empty lists nothing is changed, but the dialog is confirmed
    if (!m_from.empty() && m_from.size() == m_to.size())
        m_model.Derive(m_from, m_to, m_rows);
    accept();
}
