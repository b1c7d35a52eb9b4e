// Texts of the word list window, its import and its dialogs (see
// lang/stringids.h for the lists of texts).
#pragma once

#include "lang/stringids.h"

#define CN_WORDLIST_STRINGS(X)                                                                     \
    X(eStrCharacterRefused, 60300) /* %1 the character, %2 its code, %3 the code page */           \
    X(eStrWordTwice, 60301)        /* %1 the word */                                               \
    X(eStrUndoEditCell, 60302)                                                                     \
    X(eStrUndoDeleteRows, 60303)                                                                   \
    X(eStrUndoClear, 60304)                                                                        \
    X(eStrUndoRemoveUnused, 60305)                                                                 \
    X(eStrUndoAddRows, 60306)                                                                      \
    X(eStrUndoDerive, 60307)                                                                       \
    X(eStrUndo, 60308)                                                                             \
    X(eStrRedo, 60309)                                                                             \
    X(eStrNewWordRow, 60310)                                                                       \
    X(eStrDeleteRows, 60311)                                                                       \
    X(eStrSaveListAs, 60312)      /* button and dialog title */                                    \
    X(eStrSaveListFilter, 60313)  /* file dialog filter */                                         \
    X(eStrSaveRefusedChar, 60314) /* %1 row, %2 column name */                                     \
    X(eStrSaveRefusedCode, 60315) /* %1 row, %2 column name */                                     \
    X(eStrSaveFailed, 60316)      /* %1 the error */                                               \
    X(eStrImportFilter, 60318)                                                                     \
    X(eStrProgressPercent, 60320) /* %p% */                                                        \
    X(eStrCancel, 60321)                                                                           \
    X(eStrNoCharTable, 60322)     /* the character table cannot be read */                         \
    X(eStrSavedRows, 60323)       /* %d rows saved */                                              \
    X(eStrImportFormFound, 61341) /* the import dialog: %1 the form, %2 how it is written */

enum EWordListString : unsigned
{
    CN_WORDLIST_STRINGS(CN_TEXT_ENUMERATOR)
};
