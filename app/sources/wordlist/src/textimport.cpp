#include "wordlist/textimport.h"

#include "lang/stringids.h"
#include "nls/nls.h"
#include "wordlist/derive.h"

#include <algorithm>
#include <cstddef>

namespace
{

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n)
    {
        const unsigned char c = p[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF)
        {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        }
        else
            return false;
        if (n - i < len)
            return false;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return false;
        for (std::size_t j = 2; j < len; ++j)
            if (p[i + j] < 0x80 || p[i + j] > 0xBF)
                return false;
        i += len;
    }
    return true;
}

bool HasHighBytes(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// The column names are ASCII, so an ASCII upper-casing of the header finds
// them in every code page and in UTF-8 alike.
std::string AsciiUpper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The first field of the header line equal to name, or -1. The names count
// only as fields of their own, so a CSV line that quotes them ("Word",...)
// is no header of this format.
int ColumnOf(const std::vector<std::string_view>& fields, std::string_view name)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == name)
            return static_cast<int>(i);
    return -1;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// The fields of a header line: split at ';', spaces trimmed.
std::vector<std::string_view> HeaderFields(std::string_view header)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t semi = header.find(';', start);
        fields.push_back(TrimSpaces(header.substr(start, semi - start)));
        if (semi == std::string_view::npos)
            return fields;
        start = semi + 1;
    }
}

// A header of the import format is a line of fields in double quotes.
bool IsQuotedField(std::string_view field)
{
    return field.size() >= 2 && field.front() == '"' && field.back() == '"' &&
           field.substr(1, field.size() - 2).find('"') == std::string_view::npos;
}

// The kinds of lines of a file without header: the forms, a blank line, and
// a line that has no form (a quote left open, a third CSV field, no word, a
// NUL byte).
enum class ELineKind
{
    eBlank,
    eNone,
    ePlain,
    eTab,
    eSemicolon,
    eCsv
};

ELineKind KindOf(EImportForm form)
{
    switch (form)
    {
    case EImportForm::ePlain:
        return ELineKind::ePlain;
    case EImportForm::eTab:
        return ELineKind::eTab;
    case EImportForm::eSemicolon:
        return ELineKind::eSemicolon;
    case EImportForm::eCsv:
        return ELineKind::eCsv;
    case EImportForm::eHeader:
        break;
    }
    return ELineKind::eNone;
}

EImportForm FormOf(ELineKind kind)
{
    switch (kind)
    {
    case ELineKind::eTab:
        return EImportForm::eTab;
    case ELineKind::eSemicolon:
        return EImportForm::eSemicolon;
    case ELineKind::eCsv:
        return EImportForm::eCsv;
    default:
        return EImportForm::ePlain;
    }
}

// A field in double quotes starting at s[start] == '"', with "" for a quote
// inside. False when the quote is never closed; else end is the position
// after the closing quote.
bool ReadQuoted(std::string_view s, std::size_t start, std::string& value, std::size_t& end)
{
    value.clear();
    for (std::size_t i = start + 1; i < s.size(); ++i)
    {
        if (s[i] != '"')
        {
            value += s[i];
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '"')
        {
            value += '"';
            ++i;
            continue;
        }
        end = i + 1;
        return true;
    }
    return false;
}

// The clue after a tab or a semicolon: the rest of the line, or the text of
// one quoted field when the rest is exactly that (so a separator may stand
// in it); other quotes are text.
std::string RestOfLine(std::string_view rest)
{
    rest = TrimBlanks(rest);
    std::string value;
    std::size_t end = 0;
    if (!rest.empty() && rest.front() == '"' && ReadQuoted(rest, 0, value, end) &&
        end == rest.size())
        return value;
    return std::string(rest);
}

// Reads one line of a file without header into word and clue.
ELineKind ParseLine(std::string_view line, std::string& word, std::string& clue)
{
    word.clear();
    clue.clear();
    line = WithoutLineEnd(line);
    if (TrimBlanks(line).empty())
        return ELineKind::eBlank;
    // The word list keeps NUL-terminated texts; a NUL is no text of a list.
    if (line.find('\0') != std::string_view::npos)
        return ELineKind::eNone;
    // Only spaces are trimmed here: a tab at either end separates an empty
    // field, as spreadsheets write a row without a clue.
    const std::string_view text = TrimSpaces(line);
    std::size_t sep = 0;
    if (text.front() == '"')
    {
        if (!ReadQuoted(text, 0, word, sep))
            return ELineKind::eNone;
        while (sep < text.size() && text[sep] == ' ')
            ++sep;
        if (sep == text.size())
            return word.empty() ? ELineKind::eNone : ELineKind::ePlain;
    }
    else
    {
        sep = text.find_first_of("\t;,");
        word = std::string(TrimBlanks(text.substr(0, sep)));
        if (sep == std::string_view::npos)
            return ELineKind::ePlain;
    }
    if (word.empty())
        return ELineKind::eNone;
    const std::string_view rest = text.substr(sep + 1);
    switch (text[sep])
    {
    case '\t':
        clue = RestOfLine(rest);
        return ELineKind::eTab;
    case ';':
        clue = RestOfLine(rest);
        return ELineKind::eSemicolon;
    case ',':
    {
        // two CSV fields: a quoted clue, or one without a further comma
        const std::string_view field = TrimBlanks(rest);
        if (!field.empty() && field.front() == '"')
        {
            std::size_t end = 0;
            if (!ReadQuoted(field, 0, clue, end) || end != field.size())
                return ELineKind::eNone;
            return ELineKind::eCsv;
        }
        if (field.find(',') != std::string_view::npos)
            return ELineKind::eNone;
        clue = std::string(field);
        return ELineKind::eCsv;
    }
    default:
        return ELineKind::eNone; // a quoted word followed by anything else
    }
}

// Splits text into lines, each up to and including its LF; the last line may
// have none. Views into text, so nothing is copied.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const std::size_t lf = text.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

std::string Unquoted(std::string_view field)
{
    if (field.empty() || field.front() != '"' || field.back() != '"')
        return std::string();
    std::string_view value =
        field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string_view();
    // The word list keeps NUL-terminated texts: a NUL would cut them anyway.
    const std::size_t nul = value.find('\0');
    if (nul != std::string_view::npos)
        value = value.substr(0, nul);
    return std::string(value);
}

// The field of column k of one line (which may end in LF, CR LF or nothing).
std::string ReadField(std::string_view line, int k)
{
    std::size_t start = 0;
    for (int i = 0; i < k; ++i)
    {
        const std::size_t semi = line.find(';', start);
        if (semi == std::string_view::npos)
            return std::string();
        start = semi + 1;
    }
    std::size_t end = line.find(';', start + 1);
    if (end == std::string_view::npos)
    {
        end = line.size();
        if (end > start && line[end - 1] == '\n')
            --end;
        // The CR of a CR LF line end is no part of the field; a LF-only line
        // keeps its closing quote.
        if (end > start && line[end - 1] == '\r')
            --end;
    }
    if (start >= end)
        return std::string();
    return Unquoted(line.substr(start, end - start));
}

class CImporter
{
public:
    // firstLine: the file line number of the first data line.
    CImporter(CImportResult& result, std::uint32_t lcid, unsigned codePage, int total,
              int firstLine, const ImportProgressFn& progress, const std::atomic<bool>* cancel)
        : m_result(result), m_lcid(lcid), m_codePage(codePage), m_total(total),
          m_firstLine(firstLine), m_progress(progress), m_cancel(cancel)
    {
    }

    bool Cancelled()
    {
        if (m_cancel != nullptr && m_cancel->load(std::memory_order_relaxed))
            m_result.cancelled = true;
        return m_result.cancelled;
    }

    // Line `index` (0-based among the data lines), in the code page.
    void AddLine(std::string_view line, std::size_t index)
    {
        if (m_result.HasHeader())
            AddHeaderRow(line);
        else
            AddFormRow(line, index);
        Step();
    }

    void SkipLine(std::size_t index)
    {
        if (m_result.skipped++ == 0)
            m_result.firstSkippedLine = LineNumber(index);
        ++m_result.lines;
        Step();
    }

    // Converts the lines from UTF-8 in pieces of many lines; only a piece
    // that the code page cannot hold is converted again line by line, so
    // the work stays within two passes over the text whatever it holds.
    void ConvertLines(const std::vector<std::string_view>& lines)
    {
        constexpr std::size_t kPiece = 256;
        for (std::size_t first = 0; first < lines.size() && !Cancelled(); first += kPiece)
        {
            const std::size_t last = std::min(lines.size(), first + kPiece);
            if (ConvertBlock(lines, first, last))
                continue;
            for (std::size_t i = first; i < last; ++i)
                if (!ConvertBlock(lines, i, i + 1))
                {
                    // a blank line converts always: this one holds text
                    SkipLine(i);
                }
        }
    }

private:
    int LineNumber(std::size_t index) const { return m_firstLine + static_cast<int>(index); }

    void AddHeaderRow(std::string_view line)
    {
        const CImportColumns& cols = m_result.columns;
        CImportRow row;
        if (cols.word >= 0)
            row.word = ReadField(line, cols.word);
        if (cols.puzzleword >= 0)
            row.puzzleword = UpperCasePuzzleword(ReadField(line, cols.puzzleword), m_lcid);
        if (cols.description >= 0)
            row.description = ReadField(line, cols.description);
        m_result.rows.push_back(std::move(row));
        ++m_result.lines;
    }

    void AddFormRow(std::string_view line, std::size_t index)
    {
        CImportRow row;
        const ELineKind kind = ParseLine(line, row.word, row.description);
        if (kind == ELineKind::eBlank)
            return;
        ++m_result.lines;
        if (kind != KindOf(m_result.form))
        {
            if (m_result.misfits++ == 0)
                m_result.firstMisfitLine = LineNumber(index);
            return;
        }
        m_result.rows.push_back(std::move(row));
    }

    // Adds the rows of lines [first, last) when they convert as a whole.
    bool ConvertBlock(const std::vector<std::string_view>& lines, std::size_t first,
                      std::size_t last)
    {
        const char* begin = lines[first].data();
        const char* end = lines[last - 1].data() + lines[last - 1].size();
        const std::string_view block(begin, static_cast<std::size_t>(end - begin));
        std::string converted;
        if (!IsValidUtf8(block) || !NlsFromUtf8(block, m_codePage, converted))
            return false;
        // LF, CR, TAB, space, ',', ';' and '"' are single bytes of their own
        // in every code page we convert to, so the lines keep their
        // boundaries and their fields.
        std::size_t index = first;
        for (const std::string_view line : SplitLines(converted))
            AddLine(line, index++);
        return true;
    }

    void Step()
    {
        ++m_done;
        if (m_progress)
            m_progress(m_done, m_total);
    }

    CImportResult& m_result;
    std::uint32_t m_lcid;
    unsigned m_codePage;
    int m_total;
    int m_firstLine;
    int m_done = 0;
    const ImportProgressFn& m_progress;
    const std::atomic<bool>* m_cancel;
};

std::string_view WithoutBom(std::string_view bytes)
{
    if (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    return bytes;
}

// The form of a file without header: the first kSampleLines lines that are
// not blank must agree.
constexpr int kSampleLines = 20;

void DetectLineForm(std::string_view text, CImportForm& found)
{
    found.form = EImportForm::ePlain; // also for a file of blank lines only
    ELineKind kind = ELineKind::eBlank;
    int kindLine = 0;
    int seen = 0;
    int number = 0;
    std::string word, clue;
    std::size_t pos = 0;
    while (pos < text.size() && seen < kSampleLines)
    {
        const std::size_t lf = text.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        const ELineKind k = ParseLine(text.substr(pos, end - pos), word, clue);
        pos = end;
        ++number;
        if (k == ELineKind::eBlank)
            continue;
        ++seen;
        if (k == ELineKind::eNone || (kind != ELineKind::eBlank && k != kind))
        {
            found.status = EImportStatus::eNoForm;
            found.line = number;
            found.otherLine = k == ELineKind::eNone ? 0 : kindLine;
            return;
        }
        if (kind == ELineKind::eBlank)
        {
            kind = k;
            kindLine = number;
            found.form = FormOf(k);
        }
    }
}

} // namespace

CImportForm DetectImportForm(std::string_view fileBytes)
{
    CImportForm found;
    if (fileBytes.size() > kMaxImportBytes)
    {
        found.status = EImportStatus::eTooLarge;
        return found;
    }
    const std::string_view text = WithoutBom(fileBytes);
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
    {
        found.status = EImportStatus::eNoLineEnd;
        return found;
    }
    const bool bom = text.size() != fileBytes.size();
    found.ascii = !bom && !HasHighBytes(text);
    found.utf8 = bom || (!found.ascii && IsValidUtf8(text));

    // The column names are ASCII, so an ASCII upper-casing of the header
    // finds them in every code page and in UTF-8 alike.
    const std::string header = AsciiUpper(WithoutLineEnd(text.substr(0, lf)));
    const std::vector<std::string_view> fields = HeaderFields(header);
    found.columns.word = ColumnOf(fields, "\"WORD\"");
    found.columns.puzzleword = ColumnOf(fields, "\"PUZZLEWORD\"");
    found.columns.description = ColumnOf(fields, "\"DESCRIPTION\"");
    found.status = EImportStatus::eImported;
    if (found.columns.Any())
        return found;
    if (std::all_of(fields.begin(), fields.end(), IsQuotedField))
    {
        found.status = EImportStatus::eNoColumns;
        return found;
    }
    DetectLineForm(text, found);
    return found;
}

CImportResult ImportWordListText(std::string_view fileBytes, std::uint32_t importLcid,
                                 const ImportProgressFn& progress, const std::atomic<bool>* cancel)
{
    CImportResult result;
    const CImportForm found = DetectImportForm(fileBytes);
    result.status = found.status;
    result.form = found.form;
    result.columns = found.columns;
    result.utf8 = found.utf8;
    result.ascii = found.ascii;
    result.formLine = found.line;
    result.otherLine = found.otherLine;
    if (result.status != EImportStatus::eImported)
        return result;

    const std::string_view text = WithoutBom(fileBytes);
    const std::string_view data = result.HasHeader() ? text.substr(text.find('\n') + 1) : text;
    // Count before anything is allocated for the lines.
    std::size_t lineCount = static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n'));
    if (!data.empty() && data.back() != '\n')
        ++lineCount;
    if (lineCount > static_cast<std::size_t>(kMaxImportLines))
    {
        result.status = EImportStatus::eTooLarge;
        return result;
    }
    const std::vector<std::string_view> lines = SplitLines(data);
    result.rows.reserve(lines.size());

    unsigned codePage = NlsCodePageOfLcid(importLcid);
    if (codePage == 0)
        codePage = kNlsFallbackCodePage;
    const int total = static_cast<int>(lines.size());
    CImporter importer(result, importLcid, codePage, total, result.HasHeader() ? 2 : 1, progress,
                       cancel);
    if (result.utf8)
        importer.ConvertLines(lines);
    else
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            if (importer.Cancelled())
                break;
            importer.AddLine(lines[i], i);
        }
    return result;
}

namespace
{

CImportVerdict Refusal(EImportStatus status, int line, int otherLine)
{
    switch (status)
    {
    case EImportStatus::eImported:
        break;
    case EImportStatus::eNoLineEnd:
        return {true, {{eStrImportNoLineEnd, {}}}};
    case EImportStatus::eNoColumns:
        return {true, {{eStrImportNoColumns, {}}}};
    case EImportStatus::eTooLarge:
        return {true,
                {{eStrImportTooLarge, {static_cast<int>(kMaxImportBytes >> 20), kMaxImportLines}}}};
    case EImportStatus::eNoForm:
        if (otherLine == 0)
            return {true, {{eStrImportNoForm, {line}}}};
        return {true, {{eStrImportFormsDiffer, {line, otherLine}}}};
    }
    return {};
}

} // namespace

unsigned ImportFormName(EImportForm form)
{
    switch (form)
    {
    case EImportForm::eHeader:
        break;
    case EImportForm::ePlain:
        return eStrFormPlain;
    case EImportForm::eTab:
        return eStrFormTab;
    case EImportForm::eSemicolon:
        return eStrFormSemicolon;
    case EImportForm::eCsv:
        return eStrFormCsv;
    }
    return eStrFormHeader;
}

unsigned ImportEncodingName(bool utf8, bool ascii)
{
    return utf8 ? eStrFormUtf8 : ascii ? eStrFormAscii : eStrFormCodePage;
}

CImportVerdict ImportVerdict(const CImportForm& found)
{
    return Refusal(found.status, found.line, found.otherLine);
}

CImportVerdict ImportVerdict(const CImportResult& result)
{
    CImportVerdict verdict = Refusal(result.status, result.formLine, result.otherLine);
    if (verdict.m_refused)
        return verdict;
    if (result.skipped > 0)
        verdict.m_messages.push_back({eStrImportSkipped, {result.skipped}});
    if (result.misfits > 0)
        verdict.m_messages.push_back({eStrImportMisfits, {result.misfits, result.firstMisfitLine}});
    return verdict;
}
