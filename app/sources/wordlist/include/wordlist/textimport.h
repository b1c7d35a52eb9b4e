// Import of word lists from text files.
//
// A word list file holds a header line naming the columns ("Word",
// "Puzzleword", "Description", each with its double quotes, in any letter
// case) and one row per line, fields separated by ';' and written in double
// quotes. The reader works on the whole file held in memory and never shows
// anything; the caller asks for the language, adds the rows and shows the
// messages.
//
// Bytes: a file that starts with a UTF-8 byte-order mark, or that is valid
// UTF-8 and holds non-ASCII bytes, is read as UTF-8 and each line is
// converted to the code page of the import locale before its fields are
// read; a line that is not valid UTF-8 or that the code page cannot hold adds
// no row and is counted in `skipped`. Every other file is read as 8-bit text
// already in that code page. Lines end in CR LF or in LF alone; the last line
// may have no line end at all.
//
// The work is linear in the size of the file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What became of an import.
enum class EImportStatus
{
    eImported,  // the lines were read (rows may still be empty)
    eNoLineEnd, // the file holds no LF: nothing to import, no message
    eNoColumns, // none of the three column names is in the header: message eStrImportNoColumns
    eTooLarge   // more than kMaxImportBytes or kMaxImportLines: nothing imported
};

// Limits that keep a wrong file from taking all memory; a caller reads at
// most kMaxImportBytes + 1 bytes of a file, and more than kMaxImportBytes
// refuse it.
constexpr std::size_t kMaxImportBytes = 64u << 20;
constexpr int kMaxImportLines = 1000000;

// The field index of each column (number of ';' before its name in the
// header line), or -1 when the header does not name the column.
struct CImportColumns
{
    int word = -1;
    int puzzleword = -1;
    int description = -1;

    bool Any() const { return word >= 0 || puzzleword >= 0 || description >= 0; }
};

// One imported row: 8-bit texts in the code page of the import locale; the
// puzzle word is already upper-cased with the import locale. A column the
// header does not name, and a field not written in double quotes, give "".
// A value never contains a NUL byte (it ends at the first one).
struct CImportRow
{
    std::string word;
    std::string puzzleword;
    std::string description;
};

struct CImportResult
{
    EImportStatus status = EImportStatus::eNoLineEnd;
    CImportColumns columns;
    bool utf8 = false;            // the text was read as UTF-8 and converted
    int lines = 0;                // data lines processed, the skipped ones included
    int skipped = 0;              // lines that could not be converted to the code page
    int firstSkippedLine = 0;     // 1-based data line of the first of them, 0 when none
    bool cancelled = false;       // the caller's cancel flag stopped the import
    std::vector<CImportRow> rows; // in file order, one per line not skipped

    bool HasPuzzlewordColumn() const { return columns.puzzleword >= 0; }
    // The number the final message (eStrImportDone) is formatted with: the
    // lines processed plus the header line.
    int MessageCount() const { return lines + 1; }
};

// Reads only the header line; for the caller that asks for the import
// language between the header check and the import. status is eImported
// when the rows can be read; a file of more than kMaxImportBytes (a caller
// reads one byte more than that, so that it knows) is eTooLarge.
CImportColumns ReadImportHeader(std::string_view fileBytes, EImportStatus& status);

// Called once per data line with (lines done, lines in all), for a progress
// indicator.
using ImportProgressFn = std::function<void(int done, int total)>;

// Reads the whole file. importLcid chooses the code page (UTF-8 files are
// converted to it; an unknown locale means code page 1252) and the upper-case
// mapping of the puzzle words.
//
// The caller then asks ImportVerdict what becomes of the file; unless it is
// refused, it appends `rows` to the word list, sets the fixed word locale to
// importLcid and the fixed translation locale to the translation language,
// shows eStrImportDone formatted with MessageCount() (with eStrImportDerive and a
// Yes/No question when !HasPuzzlewordColumn(), the derivation then treating
// the last rows.size() rows), and the verdict's message.
//
// cancel, when given, is polled once per line from any thread: once it is
// set the import stops with `cancelled` set and the rows read so far.
CImportResult ImportWordListText(std::string_view fileBytes, std::uint32_t importLcid,
                                 const ImportProgressFn& progress = {},
                                 const std::atomic<bool>* cancel = nullptr);

// What becomes of an import, by the one rule of every import of a word list
// file (the word list's Import button, the program's --import and the
// command-line tool's generate --words): a line that cannot be taken is
// skipped and counted, and the rows of all others are added; the file is
// refused as a whole only when nothing can be read at all (no line end, no
// column names, too large).
struct CImportVerdict
{
    bool m_refused = false;    // nothing is added
    unsigned m_message = 0;    // the string to show (the refusal, or the skipped lines); 0: none
    std::vector<int> m_values; // the values of its %d directives
};

// The verdict on an import that ended with status and skipped lines (0 for
// the header check alone).
CImportVerdict ImportVerdict(EImportStatus status, int skipped);
