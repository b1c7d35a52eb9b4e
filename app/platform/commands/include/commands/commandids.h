// Every command of the program, once: its number and its name. The
// number is also the number of its label in the language packs and the key
// of its shortcuts in the workspace, so it never changes. Plain C++: the
// document, the crossword windows, the shell and the tests share it.
#pragma once

#include <cstddef>

enum ECommand : int
{

    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_CUSTOMIZE = 32770,
    ID_TOOLBARS = 32771,
    ID_VIEW_LAYOUT = 32823,
    ID_STATISTICS = 32827,
    ID_ZOOM_IN = 32835,
    ID_ZOOM_OUT = 32836,
    ID_ZOOM = 32838,
    ID_OPTIONS = 32839,
    ID_STOP = 32841,
    ID_GENERATE = 32842,
    ID_SEARCH_WORD = 32844,
    ID_VIEW_SOLVING_BAR = 32845,
    ID_VIEW_OPTION_PANE = 32847,
    ID_SHOW_LETTERS = 32848,
    ID_SHOW_WORD_NUMBERS = 32849,
    ID_SHOW_SEARCH_NUMBERS = 32851,
    ID_SHOW_LETTER_NUMBERS = 32852,
    ID_VIEW_DISPLAY_BAR = 32853,
    ID_SHOW_GRID = 32854,
    ID_KEYBOARD = 32855,
    ID_SETTINGS_PAGE = 32856,
    ID_WORDS_PAGE = 32857,
    ID_SLICE_XZ = 32859,
    ID_SLICE_YZ = 32860,
    ID_SLICE_NONE = 32861,
    ID_VIEW_SLICES_BAR = 32862,
    ID_SLICE_XY = 32863,
    ID_RESET_VIEW = 32872,
    ID_PAPER_WHITE = 32874,
    ID_PAPER_TEXTURED = 32875,
    ID_PAPER_NONE = 32876,
    ID_VIEW_PAPER_BAR = 32877,
    ID_HELP_WORD = 32878,
    // commands of the desktop program without a number of their own elsewhere
    ID_HELP = 60108,
    ID_NEXT_TAB = 60110,
    ID_PREVIOUS_TAB = 60111,
    ID_FILE_PRINT = 61000,
    ID_FILE_PRINT_PREVIEW = 61001,
    ID_FILE_EXPORT = 61002
};

struct CCommandName
{
    ECommand m_id;
    const char* m_name;
};

// The commands in a stable order with their names (for messages, tests and
// the accessible names of controls that have no label).
inline constexpr CCommandName kCommandNames[] = {
    {ID_FILE_NEW, "FileNew"},
    {ID_FILE_OPEN, "FileOpen"},
    {ID_FILE_SAVE, "FileSave"},
    {ID_FILE_SAVE_AS, "FileSaveAs"},
    {ID_FILE_PRINT_SETUP, "FilePrintSetup"},
    {ID_APP_ABOUT, "AppAbout"},
    {ID_APP_EXIT, "AppExit"},
    {ID_CUSTOMIZE, "Customize"},
    {ID_TOOLBARS, "Toolbars"},
    {ID_VIEW_LAYOUT, "ViewLayout"},
    {ID_STATISTICS, "Statistics"},
    {ID_ZOOM_IN, "ZoomIn"},
    {ID_ZOOM_OUT, "ZoomOut"},
    {ID_ZOOM, "Zoom"},
    {ID_OPTIONS, "Options"},
    {ID_STOP, "Stop"},
    {ID_GENERATE, "Generate"},
    {ID_SEARCH_WORD, "SearchWord"},
    {ID_VIEW_SOLVING_BAR, "ViewSolvingBar"},
    {ID_VIEW_OPTION_PANE, "ViewOptionPane"},
    {ID_SHOW_LETTERS, "ShowLetters"},
    {ID_SHOW_WORD_NUMBERS, "ShowWordNumbers"},
    {ID_SHOW_SEARCH_NUMBERS, "ShowSearchNumbers"},
    {ID_SHOW_LETTER_NUMBERS, "ShowLetterNumbers"},
    {ID_VIEW_DISPLAY_BAR, "ViewDisplayBar"},
    {ID_SHOW_GRID, "ShowGrid"},
    {ID_KEYBOARD, "Keyboard"},
    {ID_SETTINGS_PAGE, "SettingsPage"},
    {ID_WORDS_PAGE, "WordsPage"},
    {ID_SLICE_XZ, "SliceXz"},
    {ID_SLICE_YZ, "SliceYz"},
    {ID_SLICE_NONE, "SliceNone"},
    {ID_VIEW_SLICES_BAR, "ViewSlicesBar"},
    {ID_SLICE_XY, "SliceXy"},
    {ID_RESET_VIEW, "ResetView"},
    {ID_PAPER_WHITE, "PaperWhite"},
    {ID_PAPER_TEXTURED, "PaperTextured"},
    {ID_PAPER_NONE, "PaperNone"},
    {ID_VIEW_PAPER_BAR, "ViewPaperBar"},
    {ID_HELP_WORD, "HelpWord"},
    {ID_HELP, "Help"},
    {ID_NEXT_TAB, "NextTab"},
    {ID_PREVIOUS_TAB, "PreviousTab"},
    {ID_FILE_PRINT, "FilePrint"},
    {ID_FILE_PRINT_PREVIEW, "FilePrintPreview"},
    {ID_FILE_EXPORT, "FileExport"},
};

// The name of command id; null for a number that is no command.
inline const char* CommandName(int id)
{
    for (const CCommandName& c : kCommandNames)
        if (c.m_id == id)
            return c.m_name;
    return nullptr;
}
