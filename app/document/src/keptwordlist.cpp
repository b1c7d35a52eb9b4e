/*
 * Writes a word list to a byte string and reads it back. Header lines carry decimal numbers, and
 * each text is stored as a block of a length announced beforehand, so texts may themselves contain
 * line feeds. The decoder walks the bytes once with CCursor, in exactly the order the encoder
 * wrote them, and checks lengths and counts before using them. It builds a separate list and hands
 * it over at the end, so a failure leaves the caller's list alone.
 */
#include "document/keptwordlist.h"

#include <charconv>
#include <limits>

namespace
{

constexpr std::string_view kTag = "Crucinet word list 1";

// Reads the file front to back; every step checks what remains.
class CCursor
{
public:
    explicit CCursor(std::string_view bytes) : m_rest(bytes) {}

    size_t Remaining() const { return m_rest.size(); }

    // One line without its line feed; false when no line feed follows.
    bool Line(std::string_view& line)
    {
        const size_t end = m_rest.find('\n');
        if (end == std::string_view::npos)
            return false;
        line = m_rest.substr(0, end);
        m_rest.remove_prefix(end + 1);
        return true;
    }

    // A line "<keyword> <n1> ... <nk>" of decimal numbers.
    template <typename T, size_t N> bool Numbers(std::string_view keyword, T (&values)[N])
    {
        std::string_view line;
        if (!Line(line))
            return false;
        if (!keyword.empty())
        {
            // The size test comes before the index, and the space stops a longer word such as
            // "rowsets" from passing as "rows".
            if (line.substr(0, keyword.size()) != keyword || line.size() == keyword.size() ||
                line[keyword.size()] != ' ')
                return false;
            line.remove_prefix(keyword.size() + 1);
        }
        for (size_t i = 0; i < N; ++i)
        {
            const char* first = line.data();
            const char* last = line.data() + line.size();
            // from_chars accepts no leading blanks or plus sign and reports a number too big for
            // T. A minus is refused for unsigned types but accepted for signed ones, so callers
            // check those for negative values.
            const auto [next, ec] = std::from_chars(first, last, values[i]);
            if (ec != std::errc() || next == first)
                return false;
            line.remove_prefix(static_cast<size_t>(next - first));
            if (i + 1 < N)
            {
                if (line.empty() || line.front() != ' ')
                    return false;
                line.remove_prefix(1);
            }
        }
        // Anything left after the last number makes the line invalid.
        return line.empty();
    }

    // length raw bytes and the line feed after them.
    bool Block(uint64_t length, std::string& out)
    {
        // The length must leave room for the line feed: with "abc\n" left, 3 is accepted and 4 is
        // not. Comparing before the cast also keeps a huge 64-bit length from being shortened.
        if (length >= m_rest.size() || m_rest[length] != '\n')
            return false;
        out.assign(m_rest.data(), static_cast<size_t>(length));
        m_rest.remove_prefix(static_cast<size_t>(length) + 1);
        return true;
    }

private:
    std::string_view m_rest;
};

void AppendBlock(std::string& out, const std::string& bytes)
{
    out += bytes;
    out += '\n';
}

} // namespace

std::string EncodeKeptWordList(const CKeptWordList& list)
{
    std::string out;
    // An estimate that spares repeated growth; a wrong guess costs only time.
    size_t size = 128 + list.m_originName.size();
    for (const CKeptWordRow& row : list.m_rows)
        size += 32 + row.m_word.size() + row.m_puzzleword.size() + row.m_description.size();
    out.reserve(size);
    out += kTag;
    out += '\n';
    out += "locales " + std::to_string(list.m_wordLocale) + ' ' +
           std::to_string(list.m_translationLocale) + '\n';
    out += "origin " + std::to_string(list.m_origin) + ' ' +
           std::to_string(list.m_originName.size()) + '\n';
    AppendBlock(out, list.m_originName);
    out += "rows " + std::to_string(list.m_rows.size()) + '\n';
    for (const CKeptWordRow& row : list.m_rows)
    {
        // The three lengths come first, in bytes, and in the same order as the blocks after them.
        out += std::to_string(row.m_word.size()) + ' ' + std::to_string(row.m_puzzleword.size()) +
               ' ' + std::to_string(row.m_description.size()) + '\n';
        AppendBlock(out, row.m_word);
        AppendBlock(out, row.m_puzzleword);
        AppendBlock(out, row.m_description);
    }
    out += "end\n";
    return out;
}

bool DecodeKeptWordList(std::string_view bytes, CKeptWordList& out, std::string& error)
{
    const auto fail = [&error](const char* why)
    {
        error = why;
        return false;
    };
    // Tested before any parsing, so an oversized input costs nothing more.
    if (bytes.size() > kMaxKeptWordListBytes)
        return fail("the file is too large");
    CCursor in(bytes);
    std::string_view line;
    if (!in.Line(line) || line != kTag)
        return fail("not a word list of this version");

    // The caller's list is replaced only by the move at the end.
    CKeptWordList list;
    int32_t locales[2] = {};
    if (!in.Numbers("locales", locales) || locales[0] < 0 || locales[1] < 0)
        return fail("damaged locales line");
    list.m_wordLocale = locales[0];
    list.m_translationLocale = locales[1];

    int64_t origin[2] = {};
    // The conditions run left to right: the name is read only once its length is known not to be
    // negative, which makes the cast to unsigned valid.
    if (!in.Numbers("origin", origin) || origin[0] < -1 ||
        origin[0] > std::numeric_limits<int32_t>::max() || origin[1] < 0 ||
        !in.Block(static_cast<uint64_t>(origin[1]), list.m_originName))
        return fail("damaged origin");
    list.m_origin = static_cast<int32_t>(origin[0]);

    uint64_t count[1] = {};
    // each row takes at least "0 0 0\n" and three line feeds
    constexpr uint64_t kLeastRowBytes = 9;
    if (!in.Numbers("rows", count) || count[0] > in.Remaining() / kLeastRowBytes)
        return fail("damaged row count");
    // The check above ties this allocation to the input size, whatever count the file claims.
    list.m_rows.reserve(static_cast<size_t>(count[0]));
    for (uint64_t i = 0; i < count[0]; ++i)
    {
        // Unsigned, so a negative length already fails in Numbers.
        uint64_t lengths[3] = {};
        CKeptWordRow row;
        if (!in.Numbers("", lengths) || !in.Block(lengths[0], row.m_word) ||
            !in.Block(lengths[1], row.m_puzzleword) || !in.Block(lengths[2], row.m_description))
            return fail("a row is damaged or cut short");
        list.m_rows.push_back(std::move(row));
    }
    // The closing line shows that nothing was cut off, and no byte may follow it.
    if (!in.Line(line) || line != "end" || in.Remaining() != 0)
        return fail("the list is cut short or has bytes after its end");
    out = std::move(list);
    return true;
}
