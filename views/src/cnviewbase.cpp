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

unsigned long CCNViewBase::GetCrossWordLCID()
{
    return m_pCW != nullptr ? m_pCW->GetLCID() : 0;
}
