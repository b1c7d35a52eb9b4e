// Every command of the program, once: its number and its name. The
// number is also the number of its label in the language packs and the key
// of its shortcuts in the workspace, so it never changes. Plain C++: the
// document, the crossword windows, the shell and the tests share it.
#pragma once

// Each command as X(id, number, name), in a stable order.
#define CN_COMMANDS(X)                                                                             \
    X(ID_FILE_NEW, 57600, "FileNew")                                                               \
    X(ID_FILE_OPEN, 57601, "FileOpen")                                                             \
    X(ID_FILE_SAVE, 57603, "FileSave")                                                             \
    X(ID_FILE_SAVE_AS, 57604, "FileSaveAs")                                                        \
    X(ID_FILE_PRINT_SETUP, 57606, "FilePrintSetup")                                                \
    X(ID_APP_ABOUT, 57664, "AppAbout")                                                             \
    X(ID_APP_EXIT, 57665, "AppExit")                                                               \
    X(ID_CUSTOMIZE, 32770, "Customize")                                                            \
    X(ID_TOOLBARS, 32771, "Toolbars")                                                              \
    X(ID_VIEW_LAYOUT, 32823, "ViewLayout")                                                         \
    X(ID_STATISTICS, 32827, "Statistics")                                                          \
    X(ID_ZOOM_IN, 32835, "ZoomIn")                                                                 \
    X(ID_ZOOM_OUT, 32836, "ZoomOut")                                                               \
    X(ID_ZOOM, 32838, "Zoom")                                                                      \
    X(ID_OPTIONS, 32839, "Options")                                                                \
    X(ID_STOP, 32841, "Stop")                                                                      \
    X(ID_GENERATE, 32842, "Generate")                                                              \
    X(ID_SEARCH_WORD, 32844, "SearchWord")                                                         \
    X(ID_VIEW_SOLVING_BAR, 32845, "ViewSolvingBar")                                                \
    X(ID_VIEW_OPTION_PANE, 32847, "ViewOptionPane")                                                \
    X(ID_SHOW_LETTERS, 32848, "ShowLetters")                                                       \
    X(ID_SHOW_WORD_NUMBERS, 32849, "ShowWordNumbers")                                              \
    X(ID_SHOW_SEARCH_NUMBERS, 32851, "ShowSearchNumbers")                                          \
    X(ID_SHOW_LETTER_NUMBERS, 32852, "ShowLetterNumbers")                                          \
    X(ID_VIEW_DISPLAY_BAR, 32853, "ViewDisplayBar")                                                \
    X(ID_SHOW_GRID, 32854, "ShowGrid")                                                             \
    X(ID_KEYBOARD, 32855, "Keyboard")                                                              \
    X(ID_SETTINGS_PAGE, 32856, "SettingsPage")                                                     \
    X(ID_WORDS_PAGE, 32857, "WordsPage")                                                           \
    X(ID_SLICE_XZ, 32859, "SliceXz")                                                               \
    X(ID_SLICE_YZ, 32860, "SliceYz")                                                               \
    X(ID_SLICE_NONE, 32861, "SliceNone")                                                           \
    X(ID_VIEW_SLICES_BAR, 32862, "ViewSlicesBar")                                                  \
    X(ID_SLICE_XY, 32863, "SliceXy")                                                               \
    X(ID_RESET_VIEW, 32872, "ResetView")                                                           \
    X(ID_PAPER_WHITE, 32874, "PaperWhite")                                                         \
    X(ID_PAPER_TEXTURED, 32875, "PaperTextured")                                                   \
    X(ID_PAPER_NONE, 32876, "PaperNone")                                                           \
    X(ID_VIEW_PAPER_BAR, 32877, "ViewPaperBar")                                                    \
    X(ID_HELP_WORD, 32878, "HelpWord")                                                             \
    X(ID_HELP, 60108, "Help")                                                                      \
    X(ID_NEXT_TAB, 60110, "NextTab")                                                               \
    X(ID_PREVIOUS_TAB, 60111, "PreviousTab")                                                       \
    X(ID_FILE_PRINT, 61000, "FilePrint")                                                           \
    X(ID_FILE_PRINT_PREVIEW, 61001, "FilePrintPreview")                                            \
    X(ID_FILE_EXPORT, 61002, "FileExport")                                                         \
    X(ID_CHECK_LETTER, 61250, "CheckLetter")                                                       \
    X(ID_CHECK_WORD, 61251, "CheckWord")                                                           \
    X(ID_CHECK_PUZZLE, 61252, "CheckPuzzle")                                                       \
    X(ID_REVEAL_LETTER, 61253, "RevealLetter")                                                     \
    X(ID_REVEAL_PUZZLE, 61254, "RevealPuzzle")                                                     \
    X(ID_ZOOM_FIT, 61290, "ZoomFit")                                                               \
    X(ID_LAYER_PREVIOUS, 61291, "LayerPrevious")                                                   \
    X(ID_LAYER_NEXT, 61292, "LayerNext")

// Turns a list entry into an enumerator: X(ID_FILE_NEW, 57600, "FileNew") becomes ID_FILE_NEW =
// 57600, and the name is dropped. The comma has to come from here because the entries stand side
// by side without separators; the one left after the last entry is allowed in an enum.
#define CN_COMMAND_ENUMERATOR(id, number, name) id = number,
// Turns the same entry into a table row: {ID_FILE_NEW, "FileNew"}, with the number dropped because
// the enumerator already carries it. The rows therefore compile only after ECommand is declared,
// and their order of values must match the fields of CCommandName.
#define CN_COMMAND_NAME(id, number, name) {id, name},

// The fixed underlying type lets any int be cast to ECommand with a defined result, even a number
// that is no command. The enum is unscoped, so its enumerators convert to int by themselves, as
// the comparison in CommandName needs, and their names land in the surrounding scope, where they
// must not clash with others.
enum ECommand : int
{
    // A new command needs only its entry in CN_COMMANDS; enum and name table both grow from it.
    // Two entries with the same identifier fail to compile here, but two with the same number do
    // not, so a new number has to be checked against the list by hand.
    CN_COMMANDS(CN_COMMAND_ENUMERATOR)
};

// One row of kCommandNames. It stays a plain aggregate so that the braces of CN_COMMAND_NAME can
// fill it in a constant expression; swapping the fields would break every row.
struct CCommandName
{
    // Holds the number itself, not a position in the table.
    ECommand m_id;
    // Points to a string literal, which lives as long as the program, so the pointer CommandName
    // hands out may be kept and must not be freed.
    const char* m_name;
};

// The commands in a stable order with their names (for messages, tests and
// the accessible names of controls that have no label).
inline constexpr CCommandName kCommandNames[] = {CN_COMMANDS(CN_COMMAND_NAME)};

// The name of command id; null for a number that is no command.
inline const char* CommandName(int id)
{
    // The numbers have gaps (57601 is followed by 57603) and so cannot index the table; a search
    // from the front finds the row. For 57603 it passes the rows of 57600 and 57601 and returns
    // "FileSave". If a number stood in the list twice, the earlier name would win.
    for (const CCommandName& c : kCommandNames)
        if (c.m_id == id)
            return c.m_name;
    // Reached for a number such as 0 or 57602, so a caller with an unchecked number must test the
    // result before making a string of it.
    return nullptr;
}
