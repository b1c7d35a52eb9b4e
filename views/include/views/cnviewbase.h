// CCNViewBase: what every views class shares below CCNBase - its place among
// the views of the attached crossword and the code page of that crossword's
// letters. It declares no virtual function, so the host operations of each
// class still follow CCNBase's slots directly in its table of virtual
// functions.
#pragma once

#include "crossword/crossword.h"
#include "views/cncodepage.h"
#include "views/cnviewtypes.h"

// Whether a letter cell of cw's solution holds byte.
VIEWS_API bool CNSolutionHolds(CCW& cw, unsigned char byte);

class VIEWS_API CCNViewBase : public CCNBase
{
public:
    CCNViewBase(const CCNViewBase&) = delete;
    CCNViewBase& operator=(const CCNViewBase&) = delete;

    // The locale of the attached crossword's letters; 0 without one.
    unsigned long GetCrossWordLCID();
    const CCNCodePage& GetCodePage() const { return m_codePage; }

    // Whether a cell of the attached crossword takes a typed byte, upper-cased
    // already: a letter of its code page, any byte its solution holds, or a
    // space, which clears the cell. Digits, punctuation and symbols that no
    // word holds are refused; so is everything without a crossword.
    bool TakesTyped(unsigned char upper);

protected:
    explicit CCNViewBase(EViewType type);

    // Puts the view on cw's list and takes its code page; false for null,
    // and then nothing changes. A view attached elsewhere detaches first.
    bool Register(CCW* cw);
    // Takes the view off its crossword's list; answers that crossword.
    CCW* Unregister();
    // Ticks or unticks word i of a fill-in puzzle or a word search. The
    // crossword sends nothing for a tick; the drawing views cross found
    // words out and the lists show the tick, so every view hears of it as a
    // changed word. Nothing happens when the tick is already so.
    void SetWordMarked(int i, bool mark);

    CCNCodePage m_codePage;

private:
    // Takes the view off its crossword's list when the view goes: a member,
    // because a destructor of this class would be a virtual function.
    class CLeaveOnDestroy
    {
    public:
        explicit CLeaveOnDestroy(CCNBase& view) : m_view(view) {}
        CLeaveOnDestroy(const CLeaveOnDestroy&) = delete;
        CLeaveOnDestroy& operator=(const CLeaveOnDestroy&) = delete;
        ~CLeaveOnDestroy()
        {
            if (m_view.m_pCW != nullptr)
                m_view.m_pCW->RemoveView(&m_view);
        }

    private:
        CCNBase& m_view;
    };
    CLeaveOnDestroy m_leave{*this};
};
