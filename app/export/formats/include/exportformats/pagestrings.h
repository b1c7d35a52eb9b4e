// Numbered texts of the solvable web page (see lang/stringids.h for the lists
// of texts). The page takes them from the pack of the crossword's language.
#pragma once

#include "lang/stringids.h"

#define CN_WEB_PAGE_STRINGS(X)                                                                     \
    X(eWebLanguage, 61470) /* the page's language tag: "en", "de" */                               \
    X(eWebCheck, 61471)    /* buttons */                                                           \
    X(eWebRevealLetter, 61472)                                                                     \
    X(eWebRevealWord, 61473)                                                                       \
    X(eWebRevealPuzzle, 61474)                                                                     \
    X(eWebClear, 61475)                                                                            \
    X(eWebClearAsk, 61476)   /* Clear, armed: a second click clears */                             \
    X(eWebSolved, 61477)     /* the status once the puzzle is solved */                            \
    X(eWebWrong, 61478)      /* "Wrong letters: %d" after Check */                                 \
    X(eWebNoMistakes, 61479) /* Check found nothing wrong */                                       \
    X(eWebFound, 61480)      /* word search: "Words found: %d of %d" */                            \
    X(eWebNotAWord, 61481)   /* word search: the marked letters are no word of the list */         \
    X(eWebAllLayers, 61482)  /* 3-D: show every layer at once */                                   \
    X(eWebPrevLayer, 61483)                                                                        \
    X(eWebNextLayer, 61484)                                                                        \
    X(eWebHintClassic, 61485) /* how to solve, per type */                                         \
    X(eWebHintNumber, 61486)                                                                       \
    X(eWebHintFillIn, 61487)                                                                       \
    X(eWebHintSearch, 61488)                                                                       \
    X(eWebHint3D, 61489)   /* the keys of the layers */                                            \
    X(eWebGrid, 61490)     /* accessible name of the grid's input */                               \
    X(eWebKept, 61491)     /* where the progress is kept */                                        \
    X(eWebNoScript, 61492) /* shown by a browser without JavaScript */

enum EWebPageString : unsigned
{
    CN_WEB_PAGE_STRINGS(CN_TEXT_ENUMERATOR)
};
