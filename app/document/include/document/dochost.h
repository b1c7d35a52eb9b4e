// What the document tells and asks its surroundings: the observers of the
// document (the windows, the kept copies, the tests) and the prompts that
// ask a person. The desktop program implements both with its windows;
// tests and the command-line tool use CHeadlessHost (headlesshost.h).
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

// The state a view keeps in the document file: opaque bytes of its views
// object and, for the letter table and the word list, its list font.
struct CViewState
{
    std::vector<unsigned char> m_data;
    CFontRecord m_font;
};

class CCrucinetDoc;

// What the document asks of a person: messages, questions and the name of a
// file to save. The desktop program shows boxes; the command-line tool and
// the tests answer by a policy.
class CDocPrompts
{
public:
    virtual ~CDocPrompts() = default;
    // Numbered message of the language pack, %d filled with args in order.
    virtual EMsgAnswer Message(int id, EMsgButtons buttons, const std::vector<int>& args) = 0;
    virtual void FileError(EDocFileError error, const std::string& path,
                           const std::string& detail) = 0;
    // Save As for a document without a path; false when cancelled.
    virtual bool ChooseSavePath(std::string& path) = 0;
};

// How the current crossword changed.
enum ECrosswordChange
{
    eCrosswordGoing,   // it is about to be replaced or deleted: let go of it
    eCrosswordFromRun, // a run ended: GetCrossword() is its result (null: none)
    eCrosswordLoaded,  // a file or a kept copy was opened (view states wait)
    eLayoutChanged     // the view layout changed; the crossword is the same
};

// Told of what happens to the document. Every call comes on the
// user-interface thread except WorkerStarted and WorkerFinished, which the
// generation worker makes: a desktop observer queues those to its
// user-interface thread and touches no window, timer or document state on
// the worker.
class CDocObserver
{
public:
    virtual ~CDocObserver() = default;
    virtual void CrosswordChanged(CCrucinetDoc& /*doc*/, ECrosswordChange /*change*/) {}
    // A run was accepted (busy from here) / its hand-over ended (not busy).
    virtual void RunStarted(CCrucinetDoc& /*doc*/) {}
    virtual void RunEnded(CCrucinetDoc& /*doc*/) {}
    virtual void ModifiedChanged(CCrucinetDoc& /*doc*/) {}
    // The solver's last change made the crossword right (a word search:
    // every word found); told once per crossword taken over.
    virtual void PuzzleSolved(CCrucinetDoc& /*doc*/) {}
    // Before the document file is written: the windows' view states (one
    // per slot of CCrucinetDoc::ViewList(), empty for none) and the active tab.
    virtual void CollectViewStates(CCrucinetDoc& /*doc*/, std::vector<CViewState>& /*states*/,
                                   int& /*activeTab*/)
    {
    }

    // ---- generation worker
    // The worker runs the generator: the one-second timer that calls
    // CCrucinetDoc::UpdateGeneratorTime may start.
    virtual void WorkerStarted() {}
    // The generator is done: the timer stops, and the user-interface thread
    // must call CCrucinetDoc::DeliverNewCrossword, while the worker waits.
    virtual void WorkerFinished() {}
};
