// Texts of the generation and option dialogs (see lang/stringids.h for the
// lists of texts).
#pragma once

#include "lang/stringids.h"

// Each entry pairs a name with its text number. The numbers come in separate blocks: the
// statistics texts run from 60330 to 60336 and go on at 61520 to 61526, while the other groups
// start at 60340, 60360 and 60380. Names with digits do not always follow the numbers: one more
// than eStrGlValue1 is 60371, which belongs to eStrGlValue3, so take these texts by name and not
// by counting. Notes inside the list have to be block comments before the backslash, since the
// lines are joined before comments are removed and a line comment would swallow all later entries.
#define CN_DIALOG_STRINGS(X)                                                                       \
    X(eStrStatType, 60330)                                                                         \
    X(eStrStatSize, 60331)                                                                         \
    X(eStrStatWords, 60332)                                                                        \
    X(eStrStatSearchWord, 60333)                                                                   \
    X(eStrStatCorrect, 60334)                                                                      \
    X(eStrStatWrong, 60335)                                                                        \
    X(eStrStatHelps, 60336)                                                                        \
    X(eStrStatCells, 61520)                                                                        \
    X(eStrStatDensity, 61521)                                                                      \
    X(eStrStatCrossings, 61522)                                                                    \
    X(eStrStatChecked, 61523)                                                                      \
    X(eStrStatLengths, 61524)                                                                      \
    X(eStrStatOfBox, 61525)   /* cells used of the box's cells */                                  \
    X(eStrStatPercent, 61526) /* a percentage with one decimal */                                  \
    X(eStrFontPage, 60340)                                                                         \
    X(eStrViewFont, 60341)   /* the flat view's font */                                            \
    X(eStrLabelFont, 60342)  /* the lettering font */                                              \
    X(eStrViewColor1, 60343) /* focus cell of the flat view */                                     \
    X(eStrGlColor6, 60344)   /* focus cell of the OpenGL views */                                  \
    X(eStrViewColor2, 60345) /* focus word of the flat view */                                     \
    X(eStrGlColor1, 60346)   /* focus word of the OpenGL views */                                  \
    X(eStrQuality, 60347)    /* caption of the quality group */                                    \
    X(eStrQuality0, 60348)                                                                         \
    X(eStrQuality1, 60349)                                                                         \
    X(eStrQuality2, 60350)                                                                         \
    X(eStrFaceName, 60351)                                                                         \
    X(eStrExtPage, 60360)                                                                          \
    X(eStrGlColor2, 60361)                                                                         \
    X(eStrGlColor3, 60362)                                                                         \
    X(eStrGlColor5, 60363)                                                                         \
    X(eStrGlColor4, 60364)                                                                         \
    X(eStrGlFlag, 60365)                                                                           \
    X(eStrGlColor7, 60366)                                                                         \
    X(eStrGlColor8, 60367)                                                                         \
    X(eStrUseTransparency, 60368)                                                                  \
    X(eStrTransparencyColor, 60369)                                                                \
    X(eStrGlValue1, 60370)                                                                         \
    X(eStrGlValue3, 60371)                                                                         \
    X(eStrGlValue2, 60372)                                                                         \
    X(eStrAutoRotate, 60380)                                                                       \
    X(eStrPreviewLight, 60381)                                                                     \
    X(eStrPlainBackground, 60382)                                                                  \
    X(eStrPreviewShows, 60383)

// The enumeration is unscoped, so its names land in the global scope and must differ from those of
// every other text list included alongside it. In return a name can be passed directly where an
// unsigned text number is expected. The fixed underlying type keeps the values unsigned whatever
// numbers are added later.
enum EDialogString : unsigned
{
    // CN_TEXT_ENUMERATOR comes from lang/stringids.h and receives the name and number of each
    // entry. It also has to supply the commas, as the list has none; the one left after the last
    // entry is allowed in an enumeration. A name listed twice does not build, but a number listed
    // twice does, and both names would then stand for the same text.
    CN_DIALOG_STRINGS(CN_TEXT_ENUMERATOR)
};
