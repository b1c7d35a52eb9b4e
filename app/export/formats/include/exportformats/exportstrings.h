// Numbered texts of the printed pages, the export formats and the export
// commands (see lang/stringids.h for the lists of texts).
#pragma once

#include "lang/stringids.h"

#define CN_EXPORT_STRINGS(X)                                                                       \
    X(eExpAcross, 60800)       /* clue list heading, words along x */                              \
    X(eExpDown, 60801)         /* along y */                                                       \
    X(eExpDepth, 60802)        /* along z */                                                       \
    X(eExpLayer, 60803)        /* "Layer %d of %d" */                                              \
    X(eExpAnswerKey, 60804)    /* heading of the answer key pages */                               \
    X(eExpLetterKey, 60805)    /* number crossword: the code table */                              \
    X(eExpWordBank, 60806)     /* fill-in: the words to place */                                   \
    X(eExpFindWords, 60807)    /* word search: the words to find */                                \
    X(eExpLetters, 60808)      /* "%d letters", a word bank group */                               \
    X(eExpSearchWord, 60809)   /* the boxes that collect the search word */                        \
    X(eExpNote3DSearch, 60810) /* how the words of a 3-D word search run */                        \
    X(eExpNote3DKey, 60811)    /* how the key shows words that cross layers */                     \
    X(eExpPage, 60812)         /* "Page %d of %d" */                                               \
    X(eExpSize2, 60813)        /* "%d × %d" */                                                    \
    X(eExpSize3, 60814)        /* "%d × %d × %d" */                                              \
    X(eExpOneLetter, 60820)    /* "%d one-letter words left out ..." */                            \
    X(eExpNo3DIpuz, 60821)     /* a 3-D puzzle cannot be written as ipuz */                        \
    X(eExpPuzClassic, 60822)   /* .puz holds flat crosswords with clues only */                    \
    X(eExpPuzCharset, 60823)   /* word %d cannot be written in ISO-8859-1 */                       \
    X(eExpPuzRun, 60824)       /* row %d, column %d: a run of letters is no word */                \
    X(eExpUntitled, 60825)     /* the name of a document never saved */

enum EExportString : unsigned
{
    CN_EXPORT_STRINGS(CN_TEXT_ENUMERATOR)
};
