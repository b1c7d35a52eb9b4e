#include "views/cngrid.h"

#include <algorithm>

#include "statebytes.h"

namespace
{
const char kTag[] = "CNGR";
constexpr int kFields = 1;
// The alphabet of a number crossword holds at most 50 letters; more room for
// damaged or future files costs nothing.
constexpr int kMaxLetters = 255;
} // namespace

CCNGrid::CCNGrid()
{
    m_viewType = eViewLetterTable;
}

CCNGrid::~CCNGrid()
{
    if (m_pCW != nullptr)
        m_pCW->RemoveView(this);
}

void CCNGrid::AttachCW(CCW* cw, bool reset)
{
    if (m_pCW != nullptr)
        DetachCW();
    if (cw == nullptr)
        return;
    m_pCW = cw;
    cw->AddView(this);
    m_codePage.SetLCID(static_cast<std::uint32_t>(cw->GetLCID()));
    const int n = GetLettersCount();
    m_current = reset ? (n > 0 ? 0 : -1) : std::clamp(m_current, -1, n - 1);
    RebuildTable();
}

CCW* CCNGrid::DetachCW()
{
    CCW* cw = m_pCW;
    if (cw != nullptr)
        cw->RemoveView(this);
    m_pCW = nullptr;
    return cw;
}

bool CCNGrid::IsCrossWord()
{
    return m_pCW != nullptr;
}

unsigned CCNGrid::GetSaveDataSize()
{
    return cnstate::RecordSize(kFields);
}

void CCNGrid::GetSaveData(unsigned char* data)
{
    cnstate::CWriter(kTag, cnstate::kVersion).Int(m_current).CopyTo(data);
}

bool CCNGrid::SetSaveData(unsigned char* data, unsigned size)
{
    cnstate::CReader r(data, size, kTag, kFields);
    const int current = r.Int(-1, kMaxLetters - 1);
    if (!r.Ok())
        return false;
    m_current = m_pCW != nullptr ? std::clamp(current, -1, GetLettersCount() - 1) : current;
    return true;
}

unsigned long CCNGrid::GetCrossWordLCID()
{
    return m_pCW != nullptr ? m_pCW->GetLCID() : 0;
}

int CCNGrid::GetLettersCount()
{
    return m_pCW != nullptr ? m_pCW->GetUsedLetterCount() : 0;
}

unsigned char CCNGrid::GetLetter(int index)
{
    if (m_pCW == nullptr || index < 0 || index >= GetLettersCount())
        return ' ';
    return m_pCW->GetTypedLetterUsedinCW(index);
}

bool CCNGrid::IsTypedLetter(int index)
{
    return m_pCW != nullptr && index >= 0 && index < GetLettersCount() &&
           m_pCW->IsTypedLetter(index);
}

bool CCNGrid::IsCorrectLetter(int index)
{
    return m_pCW != nullptr && index >= 0 && index < GetLettersCount() &&
           m_pCW->IsCorrectLetter(index);
}

void CCNGrid::SetLetter(int index, unsigned char ch)
{
    if (m_pCW == nullptr || index < 0 || index >= GetLettersCount() || !CNIsLetterByte(ch))
        return;
    m_pCW->OnSetTypedLetterUsedinCW(index, ch);
}

void CCNGrid::SetCurrentLetter(int index)
{
    m_current = std::clamp(index, -1, std::max(-1, GetLettersCount() - 1));
}

void CCNGrid::ChangeLetter(int letter)
{
    if (m_pCW != nullptr && letter >= 0 && letter < GetLettersCount())
        RefreshLetter(letter);
}

void CCNGrid::ChangeWord()
{
    // a whole word revealed: any letter may have changed
    if (m_pCW == nullptr)
        return;
    for (int i = 0; i < GetLettersCount(); ++i)
        RefreshLetter(i);
}
