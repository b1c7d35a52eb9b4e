// Numbered texts of the flat crossword window (61200-61249).
#pragma once

#include "lang/stringids.h"

#define CN_FLAT_STRINGS(X)                                                                         \
    X(eStrFlatSearchHint, 61200) /* how a word search is solved in the flat view */                \
    X(eStrFlatLayerHint, 61201)  /* the keys that show another layer of a 3-D crossword */

enum EFlatString : unsigned
{
    CN_FLAT_STRINGS(CN_TEXT_ENUMERATOR)
};
