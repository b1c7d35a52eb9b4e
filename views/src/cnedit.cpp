#include "views/cnedit.h"

#include <algorithm>

#include "statebytes.h"

namespace
{
const char kTag[] = "CNED";
constexpr int kFields = 1;
constexpr int kMaxWords = 1 << 20;
} // namespace

CCNEdit::CCNEdit()
{
    m_viewType = eViewClueText;
}

CCNEdit::~CCNEdit()
{
    if (m_pCW != nullptr)
        m_pCW->RemoveView(this);
}

void CCNEdit::AttachCW(CCW* cw, bool reset)
{
    if (m_pCW != nullptr)
        DetachCW();
    if (cw == nullptr)
        return;
    m_pCW = cw;
    cw->AddView(this);
    m_codePage.SetLCID(static_cast<std::uint32_t>(cw->GetLCID()));
    const int n = cw->WordsCount();
    m_word = reset ? (n > 0 ? 0 : -1) : std::clamp(m_word, -1, n - 1);
    ShowClueText();
}

CCW* CCNEdit::DetachCW()
{
    CCW* cw = m_pCW;
    if (cw != nullptr)
        cw->RemoveView(this);
    m_pCW = nullptr;
    return cw;
}

bool CCNEdit::IsCrossWord()
{
    return m_pCW != nullptr;
}

unsigned CCNEdit::GetSaveDataSize()
{
    return cnstate::RecordSize(kFields);
}

void CCNEdit::GetSaveData(unsigned char* data)
{
    cnstate::CWriter(kTag, cnstate::kVersion).Int(m_word).CopyTo(data);
}

bool CCNEdit::SetSaveData(unsigned char* data, unsigned size)
{
    cnstate::CReader r(data, size, kTag, kFields);
    const int word = r.Int(-1, kMaxWords);
    if (!r.Ok())
        return false;
    m_word = m_pCW != nullptr ? std::clamp(word, -1, m_pCW->WordsCount() - 1) : word;
    return true;
}

unsigned long CCNEdit::GetCrossWordLCID()
{
    return m_pCW != nullptr ? m_pCW->GetLCID() : 0;
}

int CCNEdit::GetText(unsigned char** text)
{
    static unsigned char empty[1] = {0};
    unsigned char* out = nullptr;
    int length = 0;
    if (m_pCW != nullptr && m_word >= 0)
        length = m_pCW->GetTextForEdit(m_word, &out);
    if (out == nullptr || length <= 0)
    {
        out = empty;
        length = 0;
    }
    if (text != nullptr)
        *text = out;
    return length;
}

void CCNEdit::ShowWord(int word)
{
    if (m_pCW == nullptr || word < 0 || word >= m_pCW->WordsCount() || word == m_word)
        return;
    m_word = word;
    ShowClueText(0);
}

void CCNEdit::SelectItem(CCNBase*, int item)
{
    ShowWord(item);
}

void CCNEdit::SelectFocus(CCNBase*, CNPoint, int word, EFocusMove)
{
    ShowWord(word);
}

void CCNEdit::ChangeMovement(EFocusMove, int word)
{
    ShowWord(word);
}
