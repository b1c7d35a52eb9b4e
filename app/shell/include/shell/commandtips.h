// What each command does, in a sentence of the language pack: the second
// line of its tooltip and its status-bar text (see lang/stringids.h for the
// lists of texts). A command's label is the text of its own number; its
// sentence is the text of the number given here.
#pragma once

#include "commands/commandids.h"
#include "lang/stringids.h"

// One entry pairs a command with the number of its sentence, and the macro passed as X decides
// what becomes of the pair. The list puts nothing between entries, so X has to bring its own
// punctuation. The order of entries has no effect on the lookup below, but a new command needs an
// entry here, or the lookup answers 0 for it. The numbers run without a gap from 61370 to 61423,
// so the next free one after this block has to be checked against the other text lists. Every line
// except the last needs its trailing backslash, or the list ends early.
#define CN_COMMAND_TIPS(X)                                                                         \
    X(ID_FILE_NEW, 61370)                                                                          \
    X(ID_FILE_OPEN, 61371)                                                                         \
    X(ID_FILE_SAVE, 61372)                                                                         \
    X(ID_FILE_SAVE_AS, 61373)                                                                      \
    X(ID_FILE_PRINT_SETUP, 61374)                                                                  \
    X(ID_APP_ABOUT, 61375)                                                                         \
    X(ID_APP_EXIT, 61376)                                                                          \
    X(ID_CUSTOMIZE, 61377)                                                                         \
    X(ID_TOOLBARS, 61378)                                                                          \
    X(ID_VIEW_LAYOUT, 61379)                                                                       \
    X(ID_STATISTICS, 61380)                                                                        \
    X(ID_ZOOM_IN, 61381)                                                                           \
    X(ID_ZOOM_OUT, 61382)                                                                          \
    X(ID_ZOOM, 61383)                                                                              \
    X(ID_OPTIONS, 61384)                                                                           \
    X(ID_STOP, 61385)                                                                              \
    X(ID_GENERATE, 61386)                                                                          \
    X(ID_SEARCH_WORD, 61387)                                                                       \
    X(ID_VIEW_SOLVING_BAR, 61388)                                                                  \
    X(ID_VIEW_OPTION_PANE, 61389)                                                                  \
    X(ID_SHOW_LETTERS, 61390)                                                                      \
    X(ID_SHOW_WORD_NUMBERS, 61391)                                                                 \
    X(ID_SHOW_SEARCH_NUMBERS, 61392)                                                               \
    X(ID_SHOW_LETTER_NUMBERS, 61393)                                                               \
    X(ID_VIEW_DISPLAY_BAR, 61394)                                                                  \
    X(ID_SHOW_GRID, 61395)                                                                         \
    X(ID_KEYBOARD, 61396)                                                                          \
    X(ID_SETTINGS_PAGE, 61397)                                                                     \
    X(ID_WORDS_PAGE, 61398)                                                                        \
    X(ID_SLICE_XZ, 61399)                                                                          \
    X(ID_SLICE_YZ, 61400)                                                                          \
    X(ID_SLICE_NONE, 61401)                                                                        \
    X(ID_VIEW_SLICES_BAR, 61402)                                                                   \
    X(ID_SLICE_XY, 61403)                                                                          \
    X(ID_RESET_VIEW, 61404)                                                                        \
    X(ID_PAPER_WHITE, 61405)                                                                       \
    X(ID_PAPER_TEXTURED, 61406)                                                                    \
    X(ID_PAPER_NONE, 61407)                                                                        \
    X(ID_VIEW_PAPER_BAR, 61408)                                                                    \
    X(ID_HELP_WORD, 61409)                                                                         \
    X(ID_HELP, 61410)                                                                              \
    X(ID_NEXT_TAB, 61411)                                                                          \
    X(ID_PREVIOUS_TAB, 61412)                                                                      \
    X(ID_FILE_PRINT, 61413)                                                                        \
    X(ID_FILE_PRINT_PREVIEW, 61414)                                                                \
    X(ID_FILE_EXPORT, 61415)                                                                       \
    X(ID_CHECK_LETTER, 61416)                                                                      \
    X(ID_CHECK_WORD, 61417)                                                                        \
    X(ID_CHECK_PUZZLE, 61418)                                                                      \
    X(ID_REVEAL_LETTER, 61419)                                                                     \
    X(ID_REVEAL_PUZZLE, 61420)                                                                     \
    X(ID_ZOOM_FIT, 61421)                                                                          \
    X(ID_LAYER_PREVIOUS, 61422)                                                                    \
    X(ID_LAYER_NEXT, 61423)

// The number of the sentence of command id, 0 for a number that is no command.
inline unsigned CommandTipId(int id)
{
// Turns one entry into a complete case with its own return, so no entry falls through into the
// next and none needs a separator. The entry for ID_ZOOM_FIT, for instance, becomes a case for
// ID_ZOOM_FIT that returns 61421. The macro is needed only inside this function and is undefined
// after it, because a macro ignores the braces around it and would otherwise reach every file that
// includes this header. The list itself stays defined, so other code can expand it with a macro of
// its own.
#define CN_COMMAND_TIP_CASE(command, number)                                                       \
    case command:                                                                                  \
        return number;
    // A switch over the list lets the compiler guard it: two entries for the same command, or for
    // two commands with equal values, give a duplicate case label and do not build. Two commands
    // sharing one sentence number do build, so that mistake shows only as a wrong text.
    switch (id)
    {
        // Expands to one case for each entry of the list. There is no semicolon after it because
        // the last entry already ends with the one of its return statement. Each command has to be
        // a constant known at compile time to stand as a case label.
        CN_COMMAND_TIPS(CN_COMMAND_TIP_CASE)
    default:
        // No entry uses 0, so a caller can take it to mean that there is no sentence and test for
        // it before asking the language pack for a text. A command that exists but was left out of
        // the list also ends here, without any error.
        return 0;
    }
#undef CN_COMMAND_TIP_CASE
}
