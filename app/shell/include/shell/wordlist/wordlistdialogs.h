// The two small dialogs of the word list: the languages of an imported
// file (CImportLanguageDlg) and the derivation of puzzle words through the
// character table (CPuzzlewordDlg).
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "dict/chartable.h"

class QComboBox;
class QLabel;
class QPushButton;
class CWordListModel;

// The language of the words and of the descriptions of a file being
// imported: languages 1 to 30, the first preselected. Above them the dialog
// says what form of word list it found in the file.
class CImportLanguageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CImportLanguageDlg(QWidget* parent = nullptr);

    // Locales of the chosen languages, 1033 until the dialog is confirmed;
    // a language without a locale gives 0 (not set).
    uint32_t WordLocale() const { return m_wordLocale; }
    uint32_t TranslationLocale() const { return m_translationLocale; }

    QComboBox* WordList() const { return m_words; }
    QComboBox* TranslationList() const { return m_translations; }

    // The line that names the form found; hidden while the text is empty.
    void SetFoundForm(const QString& text);
    QLabel* FoundLabel() const { return m_found; }

    void accept() override;

    // The locale of list position k (language code k + 1); 0 without one.
    static uint32_t LocaleOfPosition(int k);

private:
    QLabel* m_found;
    QComboBox* m_words;
    QComboBox* m_translations;
    uint32_t m_wordLocale = 1033;
    uint32_t m_translationLocale = 1033;
};

// Derives the puzzle words of all rows or of the last n rows with the
// character table section of a chosen language.
class CPuzzlewordDlg : public QDialog
{
    Q_OBJECT
public:
    // rows < 0: all rows. charTablePath: the character table file.
    CPuzzlewordDlg(CWordListModel& model, int rows, const std::string& charTablePath,
                   QWidget* parent = nullptr);

    // The section codes listed, in file order.
    const std::vector<int>& Codes() const { return m_codes; }
    QComboBox* LanguageList() const { return m_list; }
    QPushButton* DeriveButton() const { return m_derive; }
    // The substitution lists of the selected language.
    const std::vector<unsigned char>& From() const { return m_from; }
    const std::vector<unsigned char>& To() const { return m_to; }

private:
    void LoadSelected();
    void Derive();

    CWordListModel& m_model;
    int m_rows;
    CCharTable m_table;
    std::vector<int> m_codes;
    std::vector<unsigned char> m_from;
    std::vector<unsigned char> m_to;
    QComboBox* m_list;
    QPushButton* m_derive;
};
