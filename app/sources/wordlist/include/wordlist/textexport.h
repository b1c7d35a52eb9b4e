// Writing a word list in the import format, so that a list saved here is
// read back row for row by ImportWordListText.
//
// The file is UTF-8 with a byte-order mark, a header line naming the three
// columns and one line per row, each field in double quotes, fields
// separated by ';', lines ending in CR LF. The import format has no escape:
// a field holding '"', ';', CR or LF could not be read back, so such a row
// is refused instead of written. The texts are converted from the 8-bit
// code pages of the word list (words and puzzle words in the word language's,
// descriptions in the translation language's); a byte that is no character
// of its code page is refused too.
#pragma once

#include <functional>
#include <string>

#include "wordlist/textimport.h"

enum class EExportStatus
{
    eWritten,
    eBadCharacter,  // a field holds '"', ';', CR or LF
    eNotConvertible // a field holds a byte that its code page has no character for
};

struct CExportResult
{
    EExportStatus status = EExportStatus::eWritten;
    int row = 0;    // 1-based row of the refused field
    int column = 0; // 0 word, 1 puzzle word, 2 description
};

// Fills row `index` (0-based) of the list.
using ExportRowFn = std::function<void(int index, CImportRow& row)>;

// Writes `rows` rows into out (replaced); out is complete only when the
// answer is eWritten.
CExportResult ExportWordListText(int rows, const ExportRowFn& row, unsigned wordCodePage,
                                 unsigned translationCodePage, std::string& out);
