// Every numbered text the program shows: the lists of texts of every library
// (the same lists declare their enums), gathered for the test of the shipped
// packs.
#pragma once

#include "appviews/flatstrings.h"
#include "appviews/glstrings.h"
#include "commands/commandids.h"
#include "exportformats/exportstrings.h"
#include "exportformats/pagestrings.h"
#include "lang/stringids.h"
#include "shell/commandtips.h"
#include "shell/dialogs/dialogstrings.h"
#include "shell/exportdlgstrings.h"
#include "shell/shellstrings.h"
#include "shell/wordlist/wordliststrings.h"
#include "wordselui/wordselstrings.h"

#define CN_COMMAND_LABEL(id, number, name) number,

// Strings and command labels (a command's label is the text of its number).
constexpr unsigned kPackTextIds[] = {
    CN_STRINGS(CN_TEXT_NUMBER)               // shared texts
    CN_COMMANDS(CN_COMMAND_LABEL)            // command labels
    CN_COMMAND_TIPS(CN_TEXT_NUMBER)          // what each command does
    CN_SHELL_STRINGS(CN_TEXT_NUMBER)         // main window
    CN_DIALOG_STRINGS(CN_TEXT_NUMBER)        // generation and option dialogs
    CN_WORDLIST_STRINGS(CN_TEXT_NUMBER)      // word list window
    CN_EXPORT_DIALOG_STRINGS(CN_TEXT_NUMBER) // export dialog, print and export messages
    CN_GL_STRINGS(CN_TEXT_NUMBER)            // OpenGL windows
    CN_FLAT_STRINGS(CN_TEXT_NUMBER)          // flat crossword window
    CN_WORDSEL_STRINGS(CN_TEXT_NUMBER)       // word selection and pronunciations
    CN_EXPORT_STRINGS(CN_TEXT_NUMBER)        // printed pages and export formats
    CN_WEB_PAGE_STRINGS(CN_TEXT_NUMBER)      // the solvable web page
};
