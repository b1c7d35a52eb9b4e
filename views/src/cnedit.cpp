/*
 * Keeps the clue text of one word on show: a selected item, a moved focus and a changed direction
 * all end in ShowWord, which ignores the word already shown.
 */
#include "views/cnedit.h"

namespace
{
constexpr int kMaxWords = 1 << 20;
} // namespace

CCNEdit::CCNEdit() : CCNItemView(eViewClueText, "CNED", eItemWords, kMaxWords) {}

void CCNEdit::AttachCW(CCW* cw, bool reset)
{
    if (AttachItems(cw, reset))
        ShowClueText();
}

int CCNEdit::GetText(unsigned char** text)
{
    static unsigned char empty[1] = {0};
    unsigned char* out = nullptr;
    int length = 0;
    if (m_pCW != nullptr && m_item >= 0)
        length = m_pCW->GetTextForEdit(m_item, &out);
    // Without a crossword, a word or a text, the caller gets a static zero byte and length 0, not
    // a null pointer.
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
    if (m_pCW == nullptr || word < 0 || word >= m_pCW->WordsCount() || word == m_item)
        return;
    m_item = word;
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
