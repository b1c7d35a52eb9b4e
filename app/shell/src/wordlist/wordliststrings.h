// Texts of the word list window, its import and its dialogs that have no
// number of their own elsewhere.
#pragma once

enum EWordListString : unsigned
{
    eStrCharacterRefused = 60300, // %1 the character, %2 its code, %3 the code page
    eStrWordTwice = 60301,        // %1 the word
    eStrUndoEditCell = 60302,
    eStrUndoDeleteRows = 60303,
    eStrUndoClear = 60304,
    eStrUndoRemoveUnused = 60305,
    eStrUndoAddRows = 60306,
    eStrUndoDerive = 60307,
    eStrUndo = 60308,
    eStrRedo = 60309,
    eStrNewWordRow = 60310,
    eStrDeleteRows = 60311,
    eStrSaveListAs = 60312,        // button and dialog title
    eStrSaveListFilter = 60313,    // file dialog filter
    eStrSaveRefusedChar = 60314,   // %1 row, %2 column name
    eStrSaveRefusedCode = 60315,   // %1 row, %2 column name
    eStrSaveFailed = 60316,        // %1 the error
    eStrImportLineRefused = 60317, // %1 first line, %2 lines in all
    eStrImportFilter = 60318,
    eStrProgressPercent = 60320, // %p%
    eStrCancel = 60321,
    eStrNoCharTable = 60322, // the character table cannot be read
    eStrSavedRows = 60323    // %d rows saved
};
