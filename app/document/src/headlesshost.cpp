#include "document/headlesshost.h"

#include <algorithm>

#include "document/crucinetdoc.h"

EMsgAnswer CHeadlessHost::Message(int id, EMsgButtons buttons, const std::vector<int>& args)
{
    m_messages.push_back({id, buttons, args});
    if (buttons == eMsgOk)
        return eAnswerOk;
    return m_answerYes ? eAnswerYes : eAnswerNo;
}

void CHeadlessHost::FileError(EDocFileError error, const std::string& path,
                              const std::string& detail)
{
    m_fileErrors.push_back({error, path, detail});
}

bool CHeadlessHost::PuzzlewordDialog(int rows)
{
    if (m_doc == nullptr || m_deriveFrom.empty())
        return false;
    m_doc->DerivePuzzlewords(m_deriveFrom, m_deriveTo, rows);
    return true;
}

void CHeadlessHost::StartGenerationTimer()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_timerRunning = true;
    m_lastTick = Clock::now();
    m_wake.notify_all();
}

void CHeadlessHost::StopGenerationTimer()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_timerRunning = false;
}

void CHeadlessHost::HandOverPending()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_handOverPending = true;
    m_wake.notify_all();
}

void CHeadlessHost::RunGeneration(CCrucinetDoc& doc)
{
    while (!RunGenerationTurn(doc, std::chrono::seconds(1)))
    {
    }
}

bool CHeadlessHost::RunGenerationTurn(CCrucinetDoc& doc, std::chrono::milliseconds wait)
{
    bool deliver = false;
    int seconds = 0;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        Clock::time_point deadline = Clock::now() + wait;
        if (m_timerRunning)
            deadline = std::min(deadline, m_lastTick + std::chrono::seconds(1));
        m_wake.wait_until(lock, deadline, [this] { return m_handOverPending; });
        if (m_handOverPending)
        {
            m_handOverPending = false;
            deliver = true;
        }
        else if (m_timerRunning)
        {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_lastTick);
            seconds = static_cast<int>(elapsed.count());
            m_lastTick += elapsed;
        }
    }
    // as the main frame's timer: the seconds since the previous tick
    if (seconds > 0)
        doc.UpdateGeneratorTime(seconds);
    if (deliver)
    {
        doc.DeliverNewCrossword();
        return true;
    }
    return !doc.IsGenerationActive();
}

void CHeadlessHost::ShowPreview()
{
    m_tabCount = 2;
    m_activeTab = 1;
}

void CHeadlessHost::RebuildTabs(const CTabLayout& layout)
{
    m_tabCount = 2; // word list and preview
    for (int i = 0; i < layout.m_count && i < LAYOUT_MAX_ENTRIES; ++i)
    {
        const TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
        const bool tab = e.m_kind == LAYOUT_KIND_3D || e.m_kind == LAYOUT_KIND_GL ||
                         (e.m_kind == LAYOUT_KIND_FLAT && !e.m_floating);
        if (tab)
            ++m_tabCount;
    }
    if (m_activeTab >= m_tabCount)
        m_activeTab = m_tabCount - 1;
}

void CHeadlessHost::RemoveCrosswordTabs()
{
    m_tabCount = 1;
    m_activeTab = 0;
}

void CHeadlessHost::ActivateTab(int index)
{
    if (index >= 0 && index < m_tabCount)
        m_activeTab = index;
}

uint32_t CHeadlessHost::GetDictionaryLCID()
{
    return m_fixedWordLcid != 0 ? m_fixedWordLcid : m_dictionaryLcid;
}

bool CHeadlessHost::OpenDocumentFile(const std::string& path)
{
    return m_doc != nullptr && m_doc->OnOpenDocument(path);
}

bool CHeadlessHost::GetDictionaryFont(CFontRecord& font)
{
    if (!m_dictionaryFont)
        return false;
    font = *m_dictionaryFont;
    return true;
}
