// Best of many tries: randomized constructions on the engine's own copy of
// the word list, the best of which the bound crossword shows and becomes.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "construct.h"
#include "cubewright/cubewright.h"
#include "engine.h"

namespace
{
EWordOrientation3D OrientationOf(const cw::CTry& t, const cw::CPlacement& p)
{
    if (t.anyDirection)
        return static_cast<EWordOrientation3D>(p.axis);
    return p.axis == 0 ? eOrRight : p.axis == 1 ? eOrDown : eOrDepth;
}
} // namespace

void CCNCubewright::PullWords(cw::CWordTable* table)
{
    // A template of spaces as long as any word fits every word of the list;
    // the source never holds more words than it counts.
    const int count = m_pCallBack->GetWordCount();
    m_pCallBack->ResetWordCursor();
    for (int i = 0; i < count; ++i)
    {
        CNStringS word{};
        std::memset(word.m_buf, ' ', sizeof word.m_buf - 1);
        word.m_nLength = static_cast<int>(sizeof word.m_buf) - 1;
        int position = 0;
        if (!m_pCallBack->GetNextWord(&word, ' ', ' ', &position))
            break;
        if (word.m_nLength > 0 && word.m_nLength < static_cast<int>(sizeof word.m_buf))
            table->Add(word.m_buf, word.m_nLength);
    }
    m_pCallBack->ResetWordCursor();
}

bool CCNCubewright::SearchBest()
{
    const int X = *m_pMaxX, Y = *m_pMaxY, Z = *m_pMaxZ;
    cw::CWordTable table(std::max({X, Y, Z}));
    PullWords(&table);
    table.Build();

    const bool searchAsked =
        *m_pSearch && m_pSearchWord->m_pData != nullptr && m_pSearchWord->m_nLength > 0;
    const std::string search =
        searchAsked ? std::string(reinterpret_cast<const char*>(m_pSearchWord->m_pData),
                                  static_cast<std::size_t>(m_pSearchWord->m_nLength))
                    : std::string();

    // The run's seed comes from the host's random source, so a host with a
    // fixed seed gets the same tries; each try's seed follows from it by its
    // number alone.
    const uint64_t high = static_cast<uint32_t>(m_pCallBack->GetRandom(false));
    const uint64_t low = static_cast<uint32_t>(m_pCallBack->GetRandom(false));
    const uint64_t runSeed = high << 32 | low;

    // The own clock counts the search from here: reading a long list on a
    // busy machine must not leave the constructions no time at all.
    if (m_hasDeadline)
        m_deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(m_searchSeconds));
    const auto stop = [this]
    { return StopIt() || m_timeExpired || m_bigTimeExpired || OutOfTime(); };
    cw::CSearchPlan plan;
    plan.tries = m_tries;
    // A number of tries alone ends the run after them, as a number of steps
    // does: either makes the run the same on every machine.
    plan.steps = m_steps >= 0 ? m_steps : m_tries > 0 ? 0 : -1;
    cw::CTrySeries tries(table, X, Y, Z, runSeed, search, *m_pType == eTypeKreuz,
                         cw::CConstructOptions(), plan);
    while (!tries.Finished())
    {
        if (!m_pCallBack->CanContinue() || !m_pCallBack->KeepGoing() || !WaitWhilePaused())
        {
            NoMemory();
            return false;
        }
        if (stop())
            break;
        // A try cut short by a stop still counts when it is the best.
        const bool better = tries.Next(stop);
        m_triesDone = tries.Done();
        if (better)
            m_bestTry = tries.Done();
        if (better && !ShowBest(table, tries.Best()))
            return false;
        if (stop())
            break;
        // Without a first word no seed does better.
        if (tries.Best().words.empty())
            break;
    }
    return FinishBest(table, tries.Best(), searchAsked);
}

bool CCNCubewright::ShowBest(const cw::CWordTable& table, const cw::CTry& best)
{
    CWordsArray* words = *m_ppWordsArray;
    // What the crossword shows already of the new best stays.
    int keep = 0;
    const int n = static_cast<int>(best.words.size());
    while (keep < words->GetSize() && keep < n)
    {
        COneWord* w = words->GetAt(keep);
        const cw::CPlacement& p = best.words[std::size_t(keep)];
        unsigned char* text = nullptr;
        const int len = w->GetOriginalWord(&text);
        if (len != table.Length(p.word) ||
            std::memcmp(text, table.Text(p.word), std::size_t(len)) != 0 ||
            w->GetOrientation() != OrientationOf(best, p) ||
            !cw::SamePoint(w->GetWordBegin(), CellOf(p.cell)))
            break;
        ++keep;
    }
    while (words->GetSize() > keep)
    {
        const int last = words->GetUpperBound();
        delete words->GetAt(last);
        words->RemoveAt(last);
        m_pCW->OnAddRemoveWord(false);
    }
    for (int j = keep; j < n; ++j)
    {
        const cw::CPlacement& p = best.words[std::size_t(j)];
        auto word = std::make_unique<COneWord>(table.Length(p.word), table.Text(p.word));
        if (word->GetWordLength() != table.Length(p.word))
        {
            NoMemory();
            return false;
        }
        word->SetOrientation(OrientationOf(best, p));
        word->SetWordBegin(CellOf(p.cell));
        word->SetWordNumber(j + 1);
        words->Add(word.get());
        word.release();
        m_pCW->OnAddRemoveWord(true);
        // The pause lets the preview show the words coming in. The search
        // goes on between the pauses, so they take at most a quarter of the
        // run: while better tries come fast, their words go in at once. Once
        // the run is over the rest goes in at once as well.
        if (m_placementPause > 0 && !StopIt() && !m_timeExpired && !m_bigTimeExpired &&
            !OutOfTime())
        {
            const auto pause = std::chrono::milliseconds(m_placementPause);
            const auto now = std::chrono::steady_clock::now();
            if ((m_previewPauses + pause) * 4 <= now - m_runStart)
            {
                std::this_thread::sleep_for(pause);
                m_previewPauses += std::chrono::steady_clock::now() - now;
            }
        }
    }
    m_placedCount = n;
    return true;
}

bool CCNCubewright::FinishBest(const cw::CWordTable& table, const cw::CTry& best, bool searchAsked)
{
    if (!ShowBest(table, best))
        return false;
    CWordsArray* words = *m_ppWordsArray;
    const bool keepSearch = searchAsked && best.searchKept;
    for (int j = 0; j < words->GetSize(); ++j)
    {
        COneWord* w = words->GetAt(j);
        const bool marked = keepSearch && best.markInWord[std::size_t(j)] >= 0;
        w->SetLetterPosInWord(marked ? best.markInWord[std::size_t(j)] : -1);
        w->SetLettersPosInWords(marked ? best.markInSearch[std::size_t(j)] : -1);
        unsigned char* text = nullptr;
        CNStringS key{};
        const int len = w->GetOriginalWord(&text);
        std::memcpy(key.m_buf, text, std::size_t(len));
        key.m_buf[len] = 0;
        key.m_nLength = len;
        unsigned char* clue = nullptr;
        const int length = m_pCallBack->FindDescription(&clue, key);
        if (clue != nullptr && length > 0)
            w->SetDescription(clue, length);
        else
            CNFree(clue);
    }
    *m_pSearch = keepSearch;
    RefreshOccupyArray();
    return true;
}
