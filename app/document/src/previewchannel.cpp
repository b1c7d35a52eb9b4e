/*
 * Carries word changes from the worker that builds the crossword to a reader on another thread.
 * NewWord and RemoveWord turn each change into a self-contained event in a queue, and Drain takes
 * the waiting events in order. The queue and the word count share one lock.
 */
#include "document/previewchannel.h"

#include <iterator>

CPreviewChannel::CPreviewChannel(CCW& crossword)
{
    // Read only on the worker, inside the crossword's own notification.
    m_pCW = &crossword;
    m_viewType = eViewPreview;
}

CCNBase::EViewType CPreviewChannel::GetViewType()
{
    return eViewPreview;
}

void CPreviewChannel::NewWord(char* buffer, int size)
{
    // The event is built before locking, so the reader is held up only for the push.
    CPreviewEvent event;
    event.m_kind = CPreviewEvent::eWordPlaced;
    if (buffer != nullptr && size > 0)
        event.m_cells.assign(reinterpret_cast<unsigned char*>(buffer),
                             reinterpret_cast<unsigned char*>(buffer) + size);
    // The word just placed is the last of the array.
    CWordsArray* words = m_pCW != nullptr ? m_pCW->m_pWordsArray : nullptr;
    if (words != nullptr && words->GetSize() > 0)
    {
        COneWord* w = words->GetAt(words->GetUpperBound());
        unsigned char* text = nullptr;
        const int length = w->GetOriginalWord(&text);
        event.m_begin = w->GetWordBegin();
        event.m_orientation = w->GetOrientation();
        event.m_length = length;
        // Copied, so the event no longer depends on the crossword when the reader gets it.
        if (text != nullptr && length > 0)
            event.m_text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_queue.push_back(std::move(event));
    ++m_wordCount;
}

void CPreviewChannel::RemoveWord()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_wordCount > 0)
        --m_wordCount;
    // Place A, place B, remove: only A stays queued. If B was drained before, the reader gets a
    // removal event instead.
    if (!m_queue.empty() && m_queue.back().m_kind == CPreviewEvent::eWordPlaced)
    {
        m_queue.pop_back(); // never seen, so nothing to take back
        return;
    }
    CPreviewEvent event;
    event.m_kind = CPreviewEvent::eWordRemoved;
    m_queue.push_back(std::move(event));
}

void CPreviewChannel::Drain(std::vector<CPreviewEvent>& out)
{
    std::vector<CPreviewEvent> taken;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Swapping keeps the lock short; the events are then appended to whatever out already
        // holds.
        taken.swap(m_queue);
    }
    out.insert(out.end(), std::make_move_iterator(taken.begin()),
               std::make_move_iterator(taken.end()));
}

int CPreviewChannel::WordCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Counts undrained events too, so it can be ahead of the reader.
    return m_wordCount;
}
