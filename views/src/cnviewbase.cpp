/*
 * Ties a view to one crossword at a time. Register leaves any earlier crossword, joins the new
 * one's view list and takes over its language for the code page that TakesTyped decodes with.
 * Without a crossword the other methods do nothing or return an empty answer.
 */
#include "views/cnviewbase.h"

CCNViewBase::CCNViewBase(EViewType type)
{
    m_viewType = type;
}

bool CCNViewBase::Register(CCW* cw)
{
    if (cw == nullptr)
        return false;
    if (m_pCW != nullptr)
        Unregister();
    m_pCW = cw;
    cw->AddView(this);
    m_codePage.SetLCID(static_cast<std::uint32_t>(cw->GetLCID()));
    return true;
}

CCW* CCNViewBase::Unregister()
{
    CCW* cw = m_pCW;
    if (cw != nullptr)
        cw->RemoveView(this);
    m_pCW = nullptr;
    return cw;
}

void CCNViewBase::SetWordMarked(int i, bool mark)
{
    if (m_pCW == nullptr || i < 0 || i >= m_pCW->WordsCount())
        return;
    const TCNType type = m_pCW->GetCNType();
    if ((type != eTypeFillIn && type != eTypeKreuz) || m_pCW->IsMarked(i) == mark)
        return;
    m_pCW->SetMarked(i, mark);
    // Iterates over a copy, so a ChangeWord that registers or unregisters a view cannot invalidate
    // the loop's iterators.
    const std::vector<CCNBase*> views = m_pCW->m_views;
    for (CCNBase* v : views)
        v->ChangeWord();
}

unsigned long CCNViewBase::GetCrossWordLCID()
{
    return m_pCW != nullptr ? m_pCW->GetLCID() : 0;
}

bool CCNViewBase::TakesTyped(unsigned char upper)
{
    if (m_pCW == nullptr || !CNIsLetterByte(upper))
        return false;
    if (upper == ' ' || m_codePage.ToUnicode(upper).isLetter())
        return true;
    // A byte the code page does not map to a letter still counts if the solution contains it.
    return CNSolutionHolds(*m_pCW, upper);
}

bool CNSolutionHolds(CCW& cw, unsigned char byte)
{
    for (int z = 0; z < cw.GetCWSizeZ(); ++z)
        for (int y = 0; y < cw.GetCWSizeY(); ++y)
            for (int x = 0; x < cw.GetCWSizeX(); ++x)
            {
                const tagLetter* letter = cw.GetLetterFromArray(CNPoint(x, y, z));
                if (letter != nullptr && letter->m_letter == byte)
                    return true;
            }
    return false;
}
