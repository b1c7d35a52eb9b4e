// The numbered texts the program addresses, in one place: every language pack
// holds each of them. Strings and command labels share one number space;
// dialog texts are keyed by template and control.
#pragma once

#include <cstddef>

// Texts the document and the command-line tool show by name.
enum ECNString : unsigned
{
    eStrOleFailed = 101,     // message: the program cannot start
    eStrMainToolbar = 102,   // title of the main toolbar
    eStrTypeName0 = 51450,   // crossword type names, 51450 + type (0-3)
    eStrFileVersion = 51457, // message: the file is not a crossword document of this version
    eStrNoWords = 51472,     // message: the word list is empty
    eStrTitle = 51505,       // main window title, followed by the type name
    eStrColumnWord = 51506,  // word list column headers
    eStrColumnPuzzleword = 51507,
    eStrColumnDescription = 51508,
    eStrImportTitle = 51517,     // title of the import file dialog
    eStrImportNoColumns = 51518, // message: the header names no known column
    eStrAllLanguages = 51519,    // character table section 0
    eStrImportDone = 51527,      // message: %d lines read
    eStrImportDerive = 51528,    // question appended to 51527: derive puzzle words?
    eStrDeriveQuestion = 51529,  // question: words without puzzle words
    eStrSearchWordEmpty = 51534, // message: own search word mode without a word
    eStrImportProgress = 51536,  // progress title of the import
    eStrSomeClues = 51538,       // question: some descriptions are missing
    eStrNoClues = 51539,         // message: no descriptions for a classic crossword
    eStrSizeQuestion = 51559,    // question: enlarge to %dx%dx%d?
    eStrSizeX = 51560,           // messages: size or minutes out of range
    eStrSizeY = 51561,
    eStrSizeZ = 51562,
    eStrMinutes = 51563,
    eStrTooFewWords = 51564,    // message: at least %d puzzle words are needed
    eStrNoCrossword = 51565,    // message: no crossword fits %dx%dx%d
    eStrSaveChanges = 51566,    // question: save the changes?
    eStrImportSkipped = 51600,  // message: %d lines skipped (not in the language's code page)
    eStrImportTooLarge = 60000, // message: more than %d MB or %d lines, nothing imported
    eStrImportNoLineEnd = 60001 // message: the file holds no line end, nothing imported
};

// Every string and command number a pack must hold.
constexpr unsigned kCNStringIds[] = {
    // strings
    101, 102, 51447, 51448, 51449, 51450, 51451, 51452, 51453, 51455, 51456, 51457, 51459, 51460,
    51461, 51462, 51467, 51470, 51471, 51472, 51473, 51474, 51475, 51476, 51483, 51484, 51485,
    51490, 51492, 51493, 51500, 51505, 51506, 51507, 51508, 51509, 51510, 51515, 51516, 51517,
    51518, 51519, 51522, 51523, 51524, 51525, 51526, 51527, 51528, 51529, 51533, 51534, 51535,
    51536, 51538, 51539, 51540, 51541, 51542, 51543, 51544, 51545, 51546, 51547, 51548, 51549,
    51550, 51551, 51552, 51553, 51554, 51555, 51556, 51557, 51558, 51559, 51560, 51561, 51562,
    51563, 51564, 51565, 51566, 51600,
    // word list import
    60000, 60001,
    // main window
    60100, 60101, 60102, 60103, 60104, 60105, 60106, 60107, 60108, 60109, 60110, 60111, 60112,
    60113, 60114, 60115, 60116, 60117, 60118, 60119, 60120, 60121, 60123, 60124, 60125, 60126,
    60127, 60128, 60129, 60130, 60131, 60132, 60133, 60134, 60138, 60143, 60144,
    // the word list window and the generation and option dialogs
    60300, 60301, 60302, 60303, 60304, 60305, 60306, 60307, 60308, 60309, 60310, 60311, 60312,
    60313, 60314, 60315, 60316, 60317, 60318, 60320, 60321, 60322, 60323, 60330, 60331, 60332,
    60333, 60334, 60335, 60336, 60340, 60341, 60342, 60343, 60344, 60345, 60346, 60347, 60348,
    60349, 60350, 60351, 60360, 60361, 60362, 60363, 60364, 60365, 60366, 60367, 60368, 60369,
    60370, 60371, 60372, 60380, 60381, 60382, 60383,
    // the OpenGL windows (app/views/glstrings.h)
    60600, 60601, 60602, 60603, 60604, 60605, 60606, 60607, 60608, 60609, 60610, 60611, 60612,
    60613, 60614, 60615, 60616,
    // word selection and pronunciations
    60700, 60701, 60702, 60703, 60704, 60705, 60706, 60707, 60708, 60709, 60710, 60711, 60712,
    // print and export (app/export/exportstrings.h)
    60800, 60801, 60802, 60803, 60804, 60805, 60806, 60807, 60808, 60809, 60810, 60811, 60812,
    60813, 60814, 60820, 60821, 60822, 60823, 60824, 60825,
    // the export dialog and the messages of print and export (app/shell/exportdlg.h)
    60830, 60831, 60832, 60833, 60834, 60835, 60836, 60837, 60838, 60839, 60840, 60841, 60842,
    60843, 60844, 60845, 60846, 60847, 60848, 60849, 60850, 60851, 60852, 60853, 60854, 60857,
    60870, 60871,
    // search modes
    60900, 60901,
    // keeping the user's work
    61100, 61101, 61102, 61103, 61104,
    // the option pane
    61150,
    // command labels (menu items, toolbar buttons)
    32770, 32771, 32823, 32827, 32835, 32836, 32838, 32839, 32841, 32842, 32844, 32845, 32847,
    32848, 32849, 32851, 32852, 32853, 32854, 32855, 32856, 32857, 32859, 32860, 32861, 32862,
    32863, 32872, 32874, 32875, 32876, 32877, 32878, 57600, 57601, 57603, 57604, 57606, 57664,
    57665,
    // print, print preview, export
    61000, 61001, 61002};

constexpr std::size_t kCNStringIdCount = sizeof(kCNStringIds) / sizeof(kCNStringIds[0]);
