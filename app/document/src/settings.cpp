/*
 * Supplies the starting values of a document's settings: the kinds of the first three layout
 * entries and the default fonts for view and labels.
 */
#include "document/settings.h"

CTabLayout::CTabLayout()
{
    m_entries[0].m_kind = LAYOUT_KIND_3D;
    m_entries[1].m_kind = LAYOUT_KIND_GL;
    m_entries[2].m_kind = LAYOUT_KIND_FLAT;
}

CDocumentSettings::CDocumentSettings() : ViewFont(DefaultViewFont()), LabelFont(DefaultLabelFont())
{
}

CFontRecord DefaultViewFont()
{
    CFontRecord f; // Arial, output precision 4, quality 2, variable pitch, swiss
    f.m_height = -32;
    return f;
}

CFontRecord DefaultLabelFont()
{
    CFontRecord f;
    f.m_height = -13;
    return f;
}
