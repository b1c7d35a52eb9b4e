// Mapping between focus axes and the flat word directions.
#pragma once

#include "crossword/crossword.h"

namespace cwaxis
{
// The word direction that runs along a focus axis; eOrNone for no axis.
inline EWordOrientation3D DirectionOfAxis(EFocusMove dir)
{
    switch (dir)
    {
    case eMoveHorizontal:
        return eOrRight;
    case eMoveVertical:
        return eOrDown;
    case eMoveDepth:
        return eOrDepth;
    default:
        return eOrNone;
    }
}
} // namespace cwaxis
