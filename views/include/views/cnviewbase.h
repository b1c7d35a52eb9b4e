// CCNViewBase: what every views class shares below CCNBase - its place among
// the views of the attached crossword and the code page of that crossword's
// letters. It declares no virtual function, so the host operations of each
// class still follow CCNBase's slots directly in its table of virtual
// functions.
#pragma once

#include "crossword/crossword.h"
#include "views/cncodepage.h"
#include "views/cnviewtypes.h"

class VIEWS_API CCNViewBase : public CCNBase
{
public:
    CCNViewBase(const CCNViewBase&) = delete;
    CCNViewBase& operator=(const CCNViewBase&) = delete;

    // The locale of the attached crossword's letters; 0 without one.
    unsigned long GetCrossWordLCID();
    const CCNCodePage& GetCodePage() const { return m_codePage; }

protected:
    explicit CCNViewBase(EViewType type);

    // Puts the view on cw's list and takes its code page; false for null,
    // and then nothing changes. A view attached elsewhere detaches first.
    bool Register(CCW* cw);
    // Takes the view off its crossword's list; answers that crossword.
    CCW* Unregister();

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
