// Texts of the main window, its dialogs and the keeping of the user's work
// (see lang/stringids.h for the lists of texts).
#pragma once

#include "lang/stringids.h"

// Pairs each text name of the shell with its number in one list, which is expanded through
// whatever macro is passed as X; the enum below is one such expansion. The names then go as ids to
// CNText and its relatives, which fetch the wording from the loaded language pack. Numbers are
// written out, so rows can be added or moved without shifting others, but the three size tips must
// stay consecutive: eStrTipSizeX + axis with axis 2 gives 61430 + 2 = 61432, eStrTipSizeZ. Remarks
// inside the list must be block comments, since a line comment would swallow the continued lines
// after it, and every row but the last needs its backslash.
#define CN_SHELL_STRINGS(X)                                                                        \
    X(eStrMenuFile, 60100)                                                                         \
    X(eStrMenuCrossword, 60101)                                                                    \
    X(eStrMenuView, 60102)                                                                         \
    X(eStrMenuSolve, 60103)                                                                        \
    X(eStrMenuHelp, 60104)                                                                         \
    X(eStrUntitled, 60105)                                                                         \
    X(eStrProgramName, 60106)                                                                      \
    X(eStrRecentFiles, 60107)                                                                      \
    X(eStrAboutText, 60112) /* %1: the version */                                                  \
    X(eStrFileFilter, 60113)                                                                       \
    X(eStrAllFilesFilter, 60114)                                                                   \
    X(eStrFileCannotOpen, 60115)                                                                   \
    X(eStrFileDamaged, 60116)                                                                      \
    X(eStrFileCannotSave, 60117)                                                                   \
    X(eStrReady, 60118)                                                                            \
    X(eStrGenerationDone, 60119)                                                                   \
    X(eStrGenerationStopping, 60120)                                                               \
    X(eStrSearchWordCodePage, 60121)                                                               \
    X(eStrImportCannotRead, 60123)                                                                 \
    X(eStrImportedRows, 60124)                                                                     \
    X(eStrKeyboardTitle, 60125)                                                                    \
    X(eStrKeyboardCommand, 60126)                                                                  \
    X(eStrKeyboardShortcut, 60127)                                                                 \
    X(eStrKeyboardReset, 60128)                                                                    \
    X(eStrKeyboardResetAll, 60129)                                                                 \
    X(eStrKeyboardClear, 60130)                                                                    \
    X(eStrKeyboardInUse, 60131) /* %1 the keys, %2 the command */                                  \
    X(eStrCustomiseToolbars, 60132)                                                                \
    X(eStrCustomiseKeyboard, 60133)                                                                \
    X(eStrClose, 60134)                                                                            \
    X(eStrPreviewNone, 60138)                                                                      \
    X(eStrPageSetupTitle, 60143)                                                                   \
    X(eStrKeyboardAssign, 60144)                                                                   \
    X(eStrBestOfTries, 60900)                                                                      \
    X(eStrBestOfTriesTip, 60901)                                                                   \
    /* keeping the user's work: %1, %2 as QString::arg */                                          \
    X(eStrKeptListDamaged, 61100)    /* %1 why, %2 where the file was set aside */                 \
    X(eStrKeptListNotWritten, 61101) /* %1 why */                                                  \
    X(eStrRecoveryQuestion, 61102)   /* %1 the document's path or "Untitled" */                    \
    X(eStrRecoveryFailed, 61103)     /* %1 the document, %2 where the copy was set aside */        \
    X(eStrRecoveryNotWritten, 61104) /* %1 why */                                                  \
    X(eStrSearchWordTooLong, 61150)  /* %d: the most bytes a search word holds */                  \
    /* checking and revealing */                                                                   \
    X(eStrCheckNoneWrong, 61270)   /* a check found no wrong letter */                             \
    X(eStrCheckWrongCount, 61271)  /* %1: the wrong letters a check marked */                      \
    X(eStrRevealPuzzleAsk, 61272)  /* question before the whole puzzle is revealed */              \
    X(eStrPuzzleSolved, 61273)     /* the last letter made the puzzle right */                     \
    X(eStrWordSearchSolved, 61274) /* every word of a word search is found */                      \
    /* the user guide window */                                                                    \
    X(eStrGuideTitle, 61360)                                                                       \
    X(eStrGuideBack, 61361)                                                                        \
    X(eStrGuideForward, 61362)                                                                     \
    X(eStrGuideHome, 61363)                                                                        \
    /* tooltips: what each field of the generation pages does */                                   \
    X(eStrTipType, 61425)                                                                          \
    X(eStrTipNoSearchWord, 61426)                                                                  \
    X(eStrTipRandomSearchWord, 61427)                                                              \
    X(eStrTipOwnSearchWord, 61428)                                                                 \
    X(eStrTipSearchWordEdit, 61429)                                                                \
    X(eStrTipSizeX, 61430) /* eStrTipSizeX + axis */                                               \
    X(eStrTipSizeY, 61431)                                                                         \
    X(eStrTipSizeZ, 61432)                                                                         \
    X(eStrTipMinutes, 61433)                                                                       \
    X(eStrTipListOrder, 61434)                                                                     \
    X(eStrTipRandomOrder, 61435)

// Gives the listed texts compile-time names. The underlying type is fixed to unsigned, the
// parameter type of CNText, so a name passes there without a cast, and a sum such as eStrTipSizeX
// + axis is a plain unsigned that passes too. The enum is unscoped: its names land in the
// surrounding scope, so a name already used there by another enumerator stops the build. A
// repeated number does not: two names with one value are legal C++, and both would then show the
// same text, so check that a number is free before adding a row.
enum EShellString : unsigned
{
    // The rows of the list have no commas between them, so the macro passed in has to supply the
    // separator itself; a trailing comma after the last enumerator is allowed. The list is
    // expanded here, not where it is defined, so CN_TEXT_ENUMERATOR only has to be known by this
    // point. Only names and numbers reach the enum: the placeholder remarks are dropped with the
    // other comments, and the compiler cannot check how a text is filled. A text with %1 and %2 is
    // for QString::arg, while eStrSearchWordTooLong has %d, which QString::arg leaves untouched
    // and CNTextF fills.
    CN_SHELL_STRINGS(CN_TEXT_ENUMERATOR)
};
