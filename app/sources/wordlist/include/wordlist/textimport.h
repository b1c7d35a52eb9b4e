// Import of word lists from text files.
//
// A word list file takes one of five forms, told from its first lines:
// - the import format: a header line naming the columns ("Word",
//   "Puzzleword", "Description", each with its double quotes, in any letter
//   case, each a field of its own) and one row per line, fields separated by
//   ';' and written in double quotes; a first line made only of such quoted
//   fields is taken as a header even when it names no column;
// - without a header line, every line holds one word, or a word and its
//   clue separated by a tab, by a semicolon or by a comma (CSV). The first
//   20 lines that are not blank must all take the same form, or the file is
//   refused with the number of the first line that breaks it; a later line
//   of another form is left out and counted. A field may be written in
//   double quotes, with "" for a quote inside: then a separator inside it is
//   text. After a tab or a semicolon the clue is the rest of the line; a CSV
//   line holds exactly two fields. Blank lines add nothing.
// The reader works on the whole file held in memory and never shows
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
    eNoColumns, // a header line of quoted fields names no column: message eStrImportNoColumns
    eTooLarge,  // more than kMaxImportBytes or kMaxImportLines: nothing imported
    eNoForm     // the first lines of a file without header do not agree on one form
};

// The form of a word list file.
enum class EImportForm
{
    eHeader,    // the import format: a header line names the columns
    ePlain,     // one word per line, no clue
    eTab,       // word TAB clue
    eSemicolon, // word;clue
    eCsv        // word,clue with CSV quoting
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

// What the first lines of a file show: its form, its columns and how its
// bytes are written. Line numbers count the file's lines from 1.
struct CImportForm
{
    EImportStatus status = EImportStatus::eNoLineEnd;
    EImportForm form = EImportForm::eHeader;
    CImportColumns columns; // the header's columns (eHeader only)
    bool utf8 = false;      // read as UTF-8 and converted to the code page
    bool ascii = false;     // no byte above 127: the same in every code page
    int line = 0;           // eNoForm: the first line that breaks the form
    int otherLine = 0;      // eNoForm: the line whose form it does not share;
                            // 0 when the line has no form of its own
};

// Looks at the first lines only (and checks the size and the UTF-8 bytes),
// for the caller that asks for the import language between this check and
// the import. status is eImported when the rows can be read; a file of more
// than kMaxImportBytes (a caller reads one byte more than that, so that it
// knows) is eTooLarge.
CImportForm DetectImportForm(std::string_view fileBytes);

struct CImportResult
{
    EImportStatus status = EImportStatus::eNoLineEnd;
    EImportForm form = EImportForm::eHeader;
    CImportColumns columns;
    bool utf8 = false;        // the text was read as UTF-8 and converted
    bool ascii = false;       // no byte above 127
    int lines = 0;            // data lines processed, the skipped ones included
                              // (without a header: the lines that are not blank)
    int skipped = 0;          // lines that could not be converted to the code page
    int firstSkippedLine = 0; // 1-based line of the file of the first of them, 0 when none
    int misfits = 0;          // lines not of the file's form (files without header)
    int firstMisfitLine = 0;  // 1-based line of the first of them, 0 when none
    int formLine = 0;         // eNoForm: as CImportForm::line and otherLine
    int otherLine = 0;
    bool cancelled = false;       // the caller's cancel flag stopped the import
    std::vector<CImportRow> rows; // in file order, one per line taken

    bool HasHeader() const { return form == EImportForm::eHeader; }
    // Without a header the file has no puzzle words at all.
    bool HasPuzzlewordColumn() const { return columns.puzzleword >= 0; }
    // The number the final message (eStrImportDone) is formatted with: the
    // lines processed plus the header line.
    int MessageCount() const { return lines + (HasHeader() ? 1 : 0); }
};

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
// shows the verdict's messages and eStrImportDone formatted with
// MessageCount() (with eStrImportDerive and a Yes/No question when
// !HasPuzzlewordColumn(), the derivation then treating the last rows.size()
// rows).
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
// refused as a whole only when nothing can be read at all (no line end, a
// header without column names, no form the first lines agree on, too
// large).
struct CImportMessage
{
    unsigned m_id = 0;         // the string to show
    std::vector<int> m_values; // the values of its %d directives

    bool operator==(const CImportMessage& o) const
    {
        return m_id == o.m_id && m_values == o.m_values;
    }
};

struct CImportVerdict
{
    bool m_refused = false;                 // nothing is added
    std::vector<CImportMessage> m_messages; // the refusal, or the lines left out, in order
};

// The numbered texts that name a form and how the file's bytes are written,
// for the caller that says what it found.
unsigned ImportFormName(EImportForm form);
unsigned ImportEncodingName(bool utf8, bool ascii);

// The verdict on the first lines alone, before the rows are read.
CImportVerdict ImportVerdict(const CImportForm& found);
// The verdict on a whole import.
CImportVerdict ImportVerdict(const CImportResult& result);
