// Everything the document asks of the main frame, the main tab view, the
// crossword view windows, the dictionary services, the profile and the
// message boxes. The desktop program implements it with its windows; tests
// and the command-line tool use CHeadlessHost (headlesshost.h).
//
// Threads: every call comes on the user-interface thread except exactly
// three, which the generation worker makes: StartGenerationTimer,
// StopGenerationTimer and HandOverPending. A desktop host queues those to its
// user-interface thread and touches no window, timer or document state on
// the worker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "crossword/crossword.h"
#include "dict/fontrecord.h"
#include "document/settings.h"

// Buttons of a numbered message and the answer chosen.
enum EMsgButtons
{
    eMsgOk,
    eMsgYesNo,
    eMsgYesNoCancel
};

enum EMsgAnswer
{
    eAnswerOk,
    eAnswerYes,
    eAnswerNo,
    eAnswerCancel
};

// Failures the framework reports with its own texts.
enum EDocFileError
{
    eFileCannotOpen, // open: the file cannot be read
    eFileDamaged,    // open: the document is damaged or ends early
    eFileCannotSave  // save: the file cannot be written (the old one is kept)
};

// The crossword view windows that keep a state in the document file, in the
// window classes of the desktop program.
enum EDocView
{
    eDocViewLetterTable, // CAppGridView
    eDocViewWordList,    // CAppListCtrlView
    eDocViewClueText,    // CAppRichEditView
    eDocView3D,          // CGL3DView (layout kind 7)
    eDocViewGL,          // CAppCWGLView (layout kind 8)
    eDocViewFlat         // CAppCWView (layout kind 9, also when floating)
};

// Whether a view's state block carries the view's own font record.
inline bool DocViewHasFont(EDocView v)
{
    return v == eDocViewLetterTable || v == eDocViewWordList;
}

// What changed in the document that a person would not want to lose.
enum EDocChange
{
    eDocChangeWordList, // a row was added, changed or removed
    eDocChangeDocument  // the crossword, its solving or the modified flag
};

// The state a view keeps in the document file: opaque bytes of its views
// object and, for the letter table and the word list, its list font.
struct CViewState
{
    std::vector<unsigned char> m_data;
    CFontRecord m_font;
};

class CDocHost
{
public:
    virtual ~CDocHost() = default;

    // Numbered message of the language pack, %d filled with args in order.
    virtual EMsgAnswer Message(int id, EMsgButtons buttons, const std::vector<int>& args) = 0;
    virtual void FileError(EDocFileError error, const std::string& path,
                           const std::string& detail) = 0;

    // Keeping the user's work: the desktop program writes copies of the
    // word list and of a modified document a moment later; others ignore it.
    virtual void DocumentChanged(EDocChange change) { (void)change; }

    // Main frame.
    virtual bool HasMainFrame() = 0;
    virtual void ShowOptionPane(int page) = 0; // 0 settings page, 1 word page
    virtual bool NewCrosswordDialog(GenerationSettings& settings) = 0; // false: cancelled
    virtual void ShowSettings() = 0;
    virtual bool ReadSettings(bool silent) = 0; // false: a value was refused (message shown)
    virtual bool ValidateSizePage() = 0;
    // The puzzle-word dialog for the last `rows` rows (-1: all); true when it
    // was confirmed. The dialog derives through CCrucinetDoc::DerivePuzzlewords.
    virtual bool PuzzlewordDialog(int rows) = 0;
    virtual std::string GetRandomSearchWord() = 0; // of the current main dictionary
    virtual void SetTitleForType(int type) = 0;    // string 51505, a space, type name
    virtual void EnableBars(bool enable) = 0;
    virtual bool PrepareWordPage(TCNType type, bool hasDescriptions) = 0;
    virtual void UpdateSearchFieldFont() = 0;
    virtual void RefreshViews() = 0;

    // Generation - WORKER THREAD, all three. The one-second timer, which
    // calls CCrucinetDoc::UpdateGeneratorTime with the seconds since its
    // previous tick, runs between the first two. HandOverPending says a result
    // waits in the document: the user-interface thread must call
    // CCrucinetDoc::DeliverNewCrossword, while the worker waits for it.
    virtual void StartGenerationTimer() = 0;
    virtual void StopGenerationTimer() = 0;
    virtual void HandOverPending() = 0;

    // Main tab view.
    virtual void ShowWordListTab() = 0;
    // A run starts: the preview tab comes to the front and, on its timer,
    // drains CCrucinetDoc::GetPreviewChannel() (never the crossword being
    // built, which belongs to the worker until the hand-over).
    virtual void ShowPreview() = 0;
    virtual void RebuildTabs(const CTabLayout& layout) = 0;
    virtual void RemoveCrosswordTabs() = 0;
    virtual int GetActiveTab() = 0; // -1 when none
    virtual void ActivateTab(int index) = 0;

    // Crossword view windows. Slots follow CCrucinetDoc::ViewList().
    virtual void DetachAllViews() = 0;
    virtual void AttachAllViews(CCW* crossword, bool notify) = 0;
    // false when the slot has no window (nothing to save for it).
    virtual bool GetViewState(int slot, EDocView view, CViewState& state) = 0;
    virtual void SetViewState(int slot, EDocView view, const CViewState& state) = 0;

    // Word list grid: row -1 redraws the whole grid.
    virtual void WordGridChanged(int row, bool scroll) = 0;

    // Dictionary services: locale and font of the words' language (the fixed
    // word locale when set); GetDictionaryFont false keeps the fonts.
    virtual uint32_t GetDictionaryLCID() = 0;
    virtual bool GetDictionaryFont(CFontRecord& font) = 0;
    virtual uint32_t GetWordLCID() = 0; // upper-casing of derived puzzle words
    virtual void ClearFixedLocales() = 0;

    // Profile and application.
    virtual std::string GetLastFile() = 0;
    virtual void SetLastFile(const std::string& path) = 0;
    virtual bool OpenDocumentFile(const std::string& path) = 0;
    // Save As for a document without a path; false when cancelled.
    virtual bool ChooseSavePath(std::string& path) = 0;
};
