/*
 * Answers a view's questions for texts and fonts from a language pack and settings that may both
 * be absent; texts are then empty and fonts the defaults.
 */
#include "appviews/viewframe.h"

#include "document/crucinetdoc.h"
#include "document/settings.h"
#include "lang/langpack.h"

std::string CFixedViewFrame::Text(unsigned id)
{
    return m_pack != nullptr ? m_pack->GetString(id) : std::string();
}

std::string CFixedViewFrame::DialogText(unsigned dialog, unsigned control)
{
    return m_pack != nullptr ? m_pack->GetDialogText(dialog, control) : std::string();
}

CFontRecord CFixedViewFrame::GetViewFont()
{
    return m_settings != nullptr ? m_settings->ViewFont : DefaultViewFont();
}

CFontRecord CFixedViewFrame::GetLabelFont()
{
    return m_settings != nullptr ? m_settings->LabelFont : DefaultLabelFont();
}

CFontRecord CFixedViewFrame::GetListFont(int which)
{
    // Any value but 0 means the second font, so the index stays in range.
    return m_listFonts[which == 0 ? 0 : 1];
}
