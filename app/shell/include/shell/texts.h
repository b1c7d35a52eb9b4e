// The texts of the loaded language pack as Qt strings. Every text the
// windows show comes through here.
#pragma once

#include <QString>
#include <initializer_list>

#include "commands/commandids.h"

class CLangPack;

// The pack of the running program (set once at start-up; tests may set their
// own). Without a pack every text is empty.
void SetTextPack(const CLangPack* pack);
const CLangPack* TextPack();

QString CNText(unsigned id);
// Text of id with its %d directives filled in order.
QString CNTextF(unsigned id, std::initializer_list<long long> values);
// Title of a dialog template, or the text of one of its controls.
QString CNDlgText(unsigned dialog, unsigned control = 0);
// A label without its mnemonic marker, for titles and accessible names.
QString WithoutMnemonic(const QString& text);

// Texts of the main window that have no number of their own elsewhere.
enum EShellString : unsigned
{
    eStrMenuFile = 60100,
    eStrMenuCrossword = 60101,
    eStrMenuView = 60102,
    eStrMenuSolve = 60103,
    eStrMenuHelp = 60104,
    eStrUntitled = 60105,
    eStrProgramName = 60106,
    eStrRecentFiles = 60107,
    eStrHelpCommand = ID_HELP, // the command labels itself
    eStrHelpText = 60109,
    eStrNextTab = ID_NEXT_TAB,
    eStrPreviousTab = ID_PREVIOUS_TAB,
    eStrAboutText = 60112, // %1: the version
    eStrFileFilter = 60113,
    eStrAllFilesFilter = 60114,
    eStrFileCannotOpen = 60115,
    eStrFileDamaged = 60116,
    eStrFileCannotSave = 60117,
    eStrReady = 60118,
    eStrGenerationDone = 60119,
    eStrGenerationStopping = 60120,
    eStrSearchWordCodePage = 60121,
    eStrSearchWordTooLong = 61150, // %d: the most bytes a search word holds
    eStrImportCannotRead = 60123,
    eStrImportedRows = 60124,
    eStrKeyboardTitle = 60125,
    eStrKeyboardCommand = 60126,
    eStrKeyboardShortcut = 60127,
    eStrKeyboardReset = 60128,
    eStrKeyboardResetAll = 60129,
    eStrKeyboardClear = 60130,
    eStrKeyboardInUse = 60131, // %1 the keys, %2 the command
    eStrCustomiseToolbars = 60132,
    eStrCustomiseKeyboard = 60133,
    eStrClose = 60134,
    eStrPreviewNone = 60138,
    eStrPageSetupTitle = 60143,
    eStrKeyboardAssign = 60144,
    // keeping the user's work: %1, %2 as QString::arg
    eStrKeptListDamaged = 61100,    // %1 why, %2 where the file was set aside
    eStrKeptListNotWritten = 61101, // %1 why
    eStrRecoveryQuestion = 61102,   // %1 the document's path or "Untitled"
    eStrRecoveryFailed = 61103,     // %1 the document, %2 where the copy was set aside
    eStrRecoveryNotWritten = 61104, // %1 why
    eStrBestOfTries = 60900,
    eStrBestOfTriesTip = 60901
};
