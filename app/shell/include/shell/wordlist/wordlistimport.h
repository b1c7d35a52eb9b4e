// Importing a word list file into the grid, and saving the list in the
// import format. The import reads a file of any form the text import knows
// (the language dialog says which it found) off the user-interface thread
// with a progress window whose Cancel leaves the list as it was; a refused
// file (too large, no line end, no column names, first lines of no one form)
// also leaves it unchanged, and lines the language's code page cannot hold
// or of another form are left out and counted. A whole import is one undo
// step.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "wordlist/textimport.h"

class QWidget;
class CWordListModel;

class CWordListImport
{
public:
    CWordListImport(CWordListModel& model, QWidget* parent);

    // Reads path into the list; answers the rows added (0 when nothing was
    // added: refused, cancelled, empty).
    int ImportFile(const QString& path);
    // Saves the list as path (UTF-8, the import format); false when a row
    // cannot be written (message naming it) or the file cannot be written.
    bool SaveFile(const QString& path);

    // What the last ImportFile found in its file's first lines.
    const CImportForm& FoundForm() const { return m_found; }
    // The sentence that names a form found and how its bytes are written.
    static QString FoundFormText(const CImportForm& found);

    // The import's languages: false for Cancel (the import goes on with
    // English). Default: CImportLanguageDlg.
    std::function<bool(uint32_t& wordLocale, uint32_t& translationLocale)> m_askLanguages;
    // The derivation dialog for the last `rows` rows after a file without
    // puzzle words; answers whether it was confirmed.
    std::function<bool(int rows)> m_derive;
    // Called with the progress window before the reading starts (tests).
    std::function<void(class QProgressDialog&)> m_progressHook;
    // Milliseconds before the progress window shows.
    int m_progressDelay = 400;

private:
    CWordListModel& m_model;
    QWidget* m_parent;
    CImportForm m_found;
};
