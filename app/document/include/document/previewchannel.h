// The generation preview's only way to the crossword being built. The
// crossword tells its preview views of every placed and removed word on the
// worker thread; this adapter copies what a preview needs into a queue under
// a mutex, and the user-interface thread drains it on its timer. No widget
// and no OpenGL call ever runs on the worker, and the user-interface thread
// never reads the crossword before the hand-over.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "crossword/crossword.h"

// One change of the crossword being built.
struct CPreviewEvent
{
    enum EKind
    {
        eWordPlaced,
        eWordRemoved // the last placed word was taken back
    };

    EKind m_kind = eWordPlaced;
    // Placed words only: where the word lies and what it reads.
    CNPoint m_begin{-1, -1, -1};
    EWordOrientation3D m_orientation = eOrNone;
    int m_length = 0;
    std::string m_text; // solution letters, 8-bit in the words' code page
    // The bytes the crossword handed over: the direction (x, y, z; -1 as
    // 0xFF), then x, y, z of each letter's cell.
    std::vector<unsigned char> m_cells;
};

class CPreviewChannel : public CCNBase
{
public:
    // The document registers the channel on the new crossword before the
    // worker starts and removes it again at the hand-over.
    explicit CPreviewChannel(CCW& crossword);
    CPreviewChannel(const CPreviewChannel&) = delete;
    CPreviewChannel& operator=(const CPreviewChannel&) = delete;

    EViewType GetViewType() override;

    // Worker thread (CCW::OnAddRemoveWord): the buffer is freed right after
    // the call, so its bytes are copied.
    void NewWord(char* buffer, int size) override;
    void RemoveWord() override;

    // User-interface thread. Appends the events since the last call to
    // `out`, oldest first. A word placed and taken back again before it was
    // drained leaves no event, so the queue stays as small as the crossword.
    void Drain(std::vector<CPreviewEvent>& out);
    // Words in the crossword being built now (placed minus removed).
    int WordCount() const;

private:
    mutable std::mutex m_lock;
    std::vector<CPreviewEvent> m_queue;
    int m_wordCount = 0;
};
