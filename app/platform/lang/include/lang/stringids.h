// The numbered texts the program addresses. Strings and command labels share
// one number space; dialog texts are keyed by template and control.
//
// Every library that shows texts names each of its texts once, in a list
// X(name, number) from which its enum is declared (CN_TEXT_ENUMERATOR); the
// test of the shipped packs gathers every list (CN_TEXT_NUMBER), so a pack
// holds exactly the texts the program uses. Texts that several libraries
// show live in the list below.
#pragma once

#define CN_TEXT_ENUMERATOR(name, number) name = number,
#define CN_TEXT_NUMBER(name, number) number,

// The texts the program's numbers come with, and the messages of the word
// list import.
#define CN_STRINGS(X)                                                                              \
    X(eStrOleFailed, 101)    /* message: the program cannot start */                               \
    X(eStrMainToolbar, 102)  /* title of the main toolbar */                                       \
    X(eStrListSolved, 51447) /* column headers of the clue list: solved, number, word */           \
    X(eStrListNumber, 51448)                                                                       \
    X(eStrListWord, 51449)                                                                         \
    X(eStrTypeName0, 51450) /* crossword type names, eStrTypeName0 + type */                       \
    X(eStrTypeName1, 51451)                                                                        \
    X(eStrTypeName2, 51452)                                                                        \
    X(eStrTypeName3, 51453)                                                                        \
    X(eStrGridNumber, 51455) /* column headers of the letter table */                              \
    X(eStrGridLetter, 51456)                                                                       \
    X(eStrFileVersion, 51457) /* message: not a crossword document of this version */              \
    X(eStrOpenGLPage, 51459)  /* page titles of the options sheet */                               \
    X(eStrDictionariesPage, 51460)                                                                 \
    X(eStrOptionsTitle, 51461)    /* title of the options sheet */                                 \
    X(eStrMoreColors, 51462)      /* the colour buttons' other colour */                           \
    X(eStrOtherDictionary, 51467) /* question: empty the list of another dictionary? */            \
    X(eStrTheme, 51470)           /* header of the theme list */                                   \
    X(eStrPreviewPage, 51471)     /* page title of the preview options */                          \
    X(eStrNoWords, 51472)         /* message: the word list is empty */                            \
    X(eStrSolvingBar, 51473)      /* toolbar titles */                                             \
    X(eStrView3D, 51474)          /* names of the crossword windows */                             \
    X(eStrViewGL, 51475)                                                                           \
    X(eStrViewFlat, 51476)                                                                         \
    X(eStrLayoutAvailable, 51483) /* the two lists of the view layout dialog */                    \
    X(eStrLayoutChosen, 51484)                                                                     \
    X(eStrLayoutFull, 51485)  /* message: a layout holds at most %d views */                       \
    X(eStrPreview, 51490)     /* the preview window */                                             \
    X(eStrGenerating, 51492)  /* status while a run goes on */                                     \
    X(eStrWordListTab, 51493) /* the word list window */                                           \
    X(eStrNoThemes, 51500)    /* the dictionary has no themes */                                   \
    X(eStrTitle, 51505)       /* main window title, followed by the type name */                   \
    X(eStrColumnWord, 51506)  /* word list column headers */                                       \
    X(eStrColumnPuzzleword, 51507)                                                                 \
    X(eStrColumnDescription, 51508)                                                                \
    X(eStrBold, 51509) /* font descriptions */                                                     \
    X(eStrItalic, 51510)                                                                           \
    X(eStrDisplayBar, 51515) /* toolbar titles */                                                  \
    X(eStrSlicesBar, 51516)                                                                        \
    X(eStrImportTitle, 51517)     /* title of the import file dialog */                            \
    X(eStrImportNoColumns, 51518) /* message: the header names no known column */                  \
    X(eStrAllLanguages, 51519)    /* character table section 0 */                                  \
    X(eStrLetterTable, 51522)     /* the letter table window */                                    \
    X(eStrCaptionType, 51523)     /* the lines of a crossword's caption */                         \
    X(eStrCaptionSize, 51524)                                                                      \
    X(eStrCaptionTime, 51525)                                                                      \
    X(eStrCaptionWords, 51526)                                                                     \
    X(eStrImportDone, 51527)          /* message: %d lines read */                                 \
    X(eStrImportDerive, 51528)        /* question appended to 51527: derive puzzle words? */       \
    X(eStrDeriveQuestion, 51529)      /* question: words without puzzle words */                   \
    X(eStrPaperBar, 51533)            /* toolbar title */                                          \
    X(eStrSearchWordEmpty, 51534)     /* message: own search word mode without a word */           \
    X(eStrRandomWordsProgress, 51535) /* progress title of adding random words */                  \
    X(eStrImportProgress, 51536)      /* progress title of the import */                           \
    X(eStrSomeClues, 51538)           /* question: some descriptions are missing */                \
    X(eStrNoClues, 51539)             /* message: no descriptions for a classic crossword */       \
    X(eStrCharsetWestern, 51540)      /* names of the fonts' character sets */                     \
    X(eStrCharsetDefault, 51541)                                                                   \
    X(eStrCharsetSymbol, 51542)                                                                    \
    X(eStrCharsetJapanese, 51543)                                                                  \
    X(eStrCharsetHangul, 51544)                                                                    \
    X(eStrCharsetSimplifiedChinese, 51545)                                                         \
    X(eStrCharsetTraditionalChinese, 51546)                                                        \
    X(eStrCharsetOem, 51547)                                                                       \
    X(eStrCharsetJohab, 51548)                                                                     \
    X(eStrCharsetHebrew, 51549)                                                                    \
    X(eStrCharsetArabic, 51550)                                                                    \
    X(eStrCharsetGreek, 51551)                                                                     \
    X(eStrCharsetTurkish, 51552)                                                                   \
    X(eStrCharsetVietnamese, 51553)                                                                \
    X(eStrCharsetThai, 51554)                                                                      \
    X(eStrCharsetCentralEuropean, 51555)                                                           \
    X(eStrCharsetCyrillic, 51556)                                                                  \
    X(eStrCharsetMac, 51557)                                                                       \
    X(eStrCharsetBaltic, 51558)                                                                    \
    X(eStrSizeQuestion, 51559) /* question: enlarge to %dx%dx%d? */                                \
    X(eStrSizeX, 51560)        /* messages: size or minutes out of range, eStrSizeX + axis */      \
    X(eStrSizeY, 51561)                                                                            \
    X(eStrSizeZ, 51562)                                                                            \
    X(eStrMinutes, 51563)                                                                          \
    X(eStrTooFewWords, 51564)     /* message: more than %d puzzle words are needed */              \
    X(eStrNoCrossword, 51565)     /* message: no crossword fits %dx%dx%d */                        \
    X(eStrSaveChanges, 51566)     /* question: save the changes? */                                \
    X(eStrImportSkipped, 51600)   /* message: %d lines skipped (not in the code page) */           \
    X(eStrImportTooLarge, 60000)  /* message: more than %d MB or %d lines, nothing imported */     \
    X(eStrImportNoLineEnd, 60001) /* message: the file holds no line end, nothing imported */      \
    /* word lists without a header line: %d values */                                              \
    X(eStrImportNoForm, 61330)      /* message: line %d has no form of a word list */              \
    X(eStrImportFormsDiffer, 61331) /* message: line %d not written like line %d */                \
    X(eStrImportMisfits, 61332)     /* message: %d lines of another form, first %d */              \
    X(eStrFormHeader, 61333)        /* the forms a word list file takes */                         \
    X(eStrFormPlain, 61334)                                                                        \
    X(eStrFormTab, 61335)                                                                          \
    X(eStrFormSemicolon, 61336)                                                                    \
    X(eStrFormCsv, 61337)                                                                          \
    X(eStrFormUtf8, 61338) /* how its bytes are written */                                         \
    X(eStrFormAscii, 61339)                                                                        \
    X(eStrFormCodePage, 61340)                                                                     \
    /* solving in the crossword windows: %1, %2 as QString::arg */                                 \
    X(eStrSpelledOut, 61300)     /* status: %1 is written %2 in this puzzle, typed one by one */   \
    X(eStrListLetters, 61301)    /* header of the word list's number column: word lengths */       \
    X(eStrListLettersTip, 61302) /* its tooltip */

enum ECNString : unsigned
{
    CN_STRINGS(CN_TEXT_ENUMERATOR)
};
