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

int ColumnOf(const std::string& header, std::string_view name)
{
    const std::size_t h = header.find(name);
    if (h == std::string::npos)
        return -1;
    int semicolons = 0;
    for (std::size_t i = 0; i < h; ++i)
        if (header[i] == ';')
            ++semicolons;
    return semicolons;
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
    CImporter(CImportResult& result, std::uint32_t lcid, unsigned codePage, int total,
              const ImportProgressFn& progress, const std::atomic<bool>* cancel)
        : m_result(result), m_lcid(lcid), m_codePage(codePage), m_total(total),
          m_progress(progress), m_cancel(cancel)
    {
    }

    bool Cancelled()
    {
        if (m_cancel != nullptr && m_cancel->load(std::memory_order_relaxed))
            m_result.cancelled = true;
        return m_result.cancelled;
    }

    void AddLine(std::string_view line)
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
        Count();
    }

    void SkipLine()
    {
        if (m_result.skipped++ == 0)
            m_result.firstSkippedLine = m_result.lines + 1;
        Count();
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
                    SkipLine();
        }
    }

private:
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
        // LF, CR, ';' and '"' are single bytes of their own in every code
        // page we convert to, so the lines keep their boundaries.
        for (const std::string_view line : SplitLines(converted))
            AddLine(line);
        return true;
    }

    void Count()
    {
        ++m_result.lines;
        if (m_progress)
            m_progress(m_result.lines, m_total);
    }

    CImportResult& m_result;
    std::uint32_t m_lcid;
    unsigned m_codePage;
    int m_total;
    const ImportProgressFn& m_progress;
    const std::atomic<bool>* m_cancel;
};

std::string_view WithoutBom(std::string_view bytes)
{
    if (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    return bytes;
}

} // namespace

CImportColumns ReadImportHeader(std::string_view fileBytes, EImportStatus& status)
{
    CImportColumns cols;
    if (fileBytes.size() > kMaxImportBytes)
    {
        status = EImportStatus::eTooLarge;
        return cols;
    }
    const std::string_view text = WithoutBom(fileBytes);
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
    {
        status = EImportStatus::eNoLineEnd;
        return cols;
    }
    const std::string header = AsciiUpper(text.substr(0, lf + 1));
    cols.word = ColumnOf(header, "\"WORD\"");
    cols.puzzleword = ColumnOf(header, "\"PUZZLEWORD\"");
    cols.description = ColumnOf(header, "\"DESCRIPTION\"");
    status = cols.Any() ? EImportStatus::eImported : EImportStatus::eNoColumns;
    return cols;
}

CImportResult ImportWordListText(std::string_view fileBytes, std::uint32_t importLcid,
                                 const ImportProgressFn& progress, const std::atomic<bool>* cancel)
{
    CImportResult result;
    result.columns = ReadImportHeader(fileBytes, result.status);
    if (result.status != EImportStatus::eImported)
        return result;

    const bool bom = fileBytes.substr(0, kBom.size()) == kBom;
    const std::string_view text = WithoutBom(fileBytes);
    result.utf8 = bom || (HasHighBytes(text) && IsValidUtf8(text));

    const std::string_view data = text.substr(text.find('\n') + 1);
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
    CImporter importer(result, importLcid, codePage, total, progress, cancel);
    if (result.utf8)
        importer.ConvertLines(lines);
    else
        for (const std::string_view line : lines)
        {
            if (importer.Cancelled())
                break;
            importer.AddLine(line);
        }
    return result;
}

CImportVerdict ImportVerdict(EImportStatus status, int skipped)
{
    switch (status)
    {
    case EImportStatus::eImported:
        break;
    case EImportStatus::eNoLineEnd:
        return {true, eStrImportNoLineEnd, {}};
    case EImportStatus::eNoColumns:
        return {true, eStrImportNoColumns, {}};
    case EImportStatus::eTooLarge:
        return {
            true, eStrImportTooLarge, {static_cast<int>(kMaxImportBytes >> 20), kMaxImportLines}};
    }
    if (skipped > 0)
        return {false, eStrImportSkipped, {skipped}};
    return {};
}
