/*
 * Turns a crossword into a flat byte record and back. The primitives at the top move integers and
 * bytes through a std::iostream and throw CArchiveException when a write fails or a read comes up
 * short, so the record code needs no result checks of its own. Saving and loading walk one field
 * order with no tags between fields, so a change to one must be mirrored in the other. Loading
 * fills a separate crossword, validates it, derives its letter records and only then swaps the
 * content in.
 */
#include "crossword/archive.h"
#include "crossword/crossword.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// CArchive

CArchive::CArchive(std::iostream& stream, Mode mode) : m_stream(stream), m_mode(mode) {}

// A count of zero returns before the pointer is used, which lets WriteText pass null for an empty
// text.
void CArchive::Write(const void* data, unsigned count)
{
    if (count == 0)
        return;
    m_stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(count));
    if (!m_stream)
        throw CArchiveException("the archive could not be written");
}

// Delivers all the bytes asked for or throws, so a caller never has to deal with a partly filled
// buffer.
unsigned CArchive::Read(void* data, unsigned count)
{
    if (count == 0)
        return 0;
    m_stream.read(static_cast<char*>(data), static_cast<std::streamsize>(count));
    if (static_cast<unsigned>(m_stream.gcount()) != count)
        throw CArchiveException("the archive ends too early");
    return count;
}

// Measures by seeking to the end and back, which leaves the read position where it was. A stream
// that cannot tell its position yields the largest uint64_t, meaning unknown: the loader's size
// checks then pass, and a short stream is caught by Read instead.
uint64_t CArchive::RemainingBytes()
{
    const std::streampos here = m_stream.tellg();
    if (here == std::streampos(-1))
        return std::numeric_limits<uint64_t>::max();
    m_stream.seekg(0, std::ios::end);
    const std::streampos end = m_stream.tellg();
    m_stream.seekg(here);
    if (end == std::streampos(-1) || end < here)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(end - here);
}

// The lowest byte goes first whatever the byte order of the machine, so 0x01020304 is stored as 04
// 03 02 01.
CArchive& CArchive::operator<<(uint32_t v)
{
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 24)};
    Write(b, 4);
    return *this;
}

// Negative values travel as their two's complement bits: -1 becomes four bytes of FF and is turned
// back by the matching read.
CArchive& CArchive::operator<<(int32_t v)
{
    return *this << static_cast<uint32_t>(v);
}

CArchive& CArchive::operator<<(bool v)
{
    return *this << static_cast<unsigned char>(v ? 1 : 0);
}

CArchive& CArchive::operator<<(unsigned char v)
{
    Write(&v, 1);
    return *this;
}

// Each byte is widened before the shift; shifting a promoted int by 24 could run into its sign
// bit.
CArchive& CArchive::operator>>(uint32_t& v)
{
    unsigned char b[4];
    Read(b, 4);
    v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
        (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return *this;
}

CArchive& CArchive::operator>>(int32_t& v)
{
    uint32_t u = 0;
    *this >> u;
    v = static_cast<int32_t>(u);
    return *this;
}

// Any byte other than 0 reads as true, although the writer stores only 0 or 1.
CArchive& CArchive::operator>>(bool& v)
{
    unsigned char b = 0;
    *this >> b;
    v = b != 0;
    return *this;
}

CArchive& CArchive::operator>>(unsigned char& v)
{
    Read(&v, 1);
    return *this;
}

// ---------------------------------------------------------------------------
// Crossword record

namespace
{
// Number, two search indices, begin x/y/z, direction and three text lengths.
constexpr uint64_t kMinWordRecord = 10 * 4;

// Stores a four-byte length and then the bytes, without a closing NUL. Null data or a length below
// 1 is stored as length 0, which ReadText turns back into a null pointer.
void WriteText(CArchive& ar, const unsigned char* data, int length)
{
    const int32_t n = (data != nullptr && length > 0) ? length : 0;
    ar << n;
    ar.Write(data, static_cast<unsigned>(n));
}

// Reads a counted text into a new NUL-terminated buffer (null for length 0).
// The length is checked against what the stream still holds, so a damaged
// record never makes us allocate more than the file could contain.
unsigned char* ReadText(CArchive& ar, int* length)
{
    int32_t n = 0;
    ar >> n;
    // The sign is tested first, since a negative length cast to uint64_t would become a huge
    // number.
    if (n < 0 || static_cast<uint64_t>(n) > ar.RemainingBytes())
        throw CArchiveException("the archive holds a text longer than the rest of the file");
    *length = n;
    if (n == 0)
        return nullptr;
    // Unknown remaining size: read in bounded pieces before allocating the whole.
    std::vector<unsigned char> bytes;
    for (int32_t done = 0; done < n;)
    {
        // Pieces are at most 65536 bytes: a length of 150000 is read as 65536, 65536 and 18928. If
        // the stream ends early, Read throws after at most one piece too many has been reserved,
        // not after the full claimed length.
        const int32_t piece = std::min<int32_t>(n - done, 1 << 16);
        bytes.resize(static_cast<std::size_t>(done + piece));
        ar.Read(bytes.data() + done, static_cast<unsigned>(piece));
        done += piece;
    }
    // The buffer comes from CNAlloc because its owners release it with CNFree. It is taken only
    // after all bytes have arrived, so a throwing Read cannot leak it.
    unsigned char* buf = CNAlloc(static_cast<std::size_t>(n) + 1);
    if (buf == nullptr)
        throw CArchiveException("out of memory while reading the archive");
    std::memcpy(buf, bytes.data(), static_cast<std::size_t>(n));
    buf[n] = 0;
    return buf;
}

void ReadString(CArchive& ar, CNStringD& s)
{
    // The string is emptied before ReadText runs, because that call may throw. Otherwise the
    // crossword's destructor would free the old pointer a second time.
    CNFree(s.m_pData);
    s.m_pData = nullptr;
    s.m_nLength = 0;
    int length = 0;
    s.m_pData = ReadText(ar, &length);
    s.m_nLength = length;
}

// Both directions ask this one question, so writer and reader agree on whether a mark byte
// precedes a puzzle word.
bool HasMarkBytes(int type)
{
    return type == eTypeFillIn || type == eTypeKreuz;
}
} // namespace

bool CCW::SaveCrossWord(CArchive& ar)
{
    // The box size leads the record because the loader needs it to know how many cell bytes to
    // expect.
    ar << static_cast<int32_t>(m_maxX) << static_cast<int32_t>(m_maxY)
       << static_cast<int32_t>(m_maxZ);
    ar << static_cast<int32_t>(m_slice) << static_cast<int32_t>(m_dumpWordsCount);
    // The type must precede the alphabet and the words, as it decides whether alphabet strings and
    // mark bytes follow.
    ar << static_cast<int32_t>(m_helpWordIndex) << static_cast<int32_t>(m_type);
    ar << static_cast<int32_t>(m_helpCount) << static_cast<uint32_t>(m_lcid);
    ar << m_search;
    if (m_search)
        WriteText(ar, m_searchWord.m_pData, m_searchWord.m_nLength);
    if (m_type == eTypeZahlen)
    {
        WriteText(ar, m_usedLetters.m_pData, m_usedLetters.m_nLength);
        WriteText(ar, m_typedLetters.m_pData, m_typedLetters.m_nLength);
    }
    const int cells = CellCount();
    if (m_pOccupyArray != nullptr)
        ar.Write(m_pOccupyArray, static_cast<unsigned>(cells));
    else
    {
        // Without a cell array the box is written as empty cells, so the record still holds
        // exactly one byte per cell.
        const std::vector<unsigned char> zeros(static_cast<std::size_t>(cells), 0);
        ar.Write(zeros.data(), static_cast<unsigned>(cells));
    }
    // This count includes the filler words. They sit at the end of the array, after the puzzle
    // words, and m_dumpWordsCount says how many there are.
    const int n = m_pWordsArray != nullptr ? m_pWordsArray->GetSize() : 0;
    ar << static_cast<int32_t>(n);
    for (int i = 0; i < n; ++i)
    {
        COneWord* w = m_pWordsArray->GetAt(i);
        // Fillers get no mark byte. With 12 words of which 4 are fillers, only words 0 to 7 carry
        // one.
        if (HasMarkBytes(m_type) && i < n - m_dumpWordsCount)
            ar << static_cast<unsigned char>(m_pMarkArray != nullptr && m_pMarkArray[i] ? 1 : 0);
        ar << static_cast<int32_t>(w->m_wordNumber) << static_cast<int32_t>(w->m_lettersPosInWords);
        ar << static_cast<int32_t>(w->m_letterPosInWord);
        ar << static_cast<int32_t>(w->m_begin.x) << static_cast<int32_t>(w->m_begin.y)
           << static_cast<int32_t>(w->m_begin.z);
        ar << static_cast<int32_t>(w->m_orientation);
        WriteText(ar, w->m_solution, w->m_solutionLength);
        WriteText(ar, w->m_typed, w->m_typedLength);
        WriteText(ar, w->m_description, w->m_descriptionLength);
    }
    ar << m_showSlice;
    return true;
}

namespace
{
// Every word lies inside the box, runs in a known direction (a one-cell
// filler word in none) and agrees with the cells it covers; the writer never
// produces anything else, so such a record is refused. Indices the views
// only look up are neutralised instead: a typed text of another length
// becomes blank, search-word positions outside the word or the search word
// become "none".
void CheckWords(CCW& cw)
{
    CWordsArray* words = cw.m_pWordsArray;
    const int64_t x = cw.m_maxX, y = cw.m_maxY, z = cw.m_maxZ;
    const int searchLength = cw.m_searchWord.m_pData != nullptr ? cw.m_searchWord.m_nLength : 0;
    for (int i = 0; i < words->GetSize(); ++i)
    {
        COneWord* w = words->GetAt(i);
        const int length = w->m_solutionLength;
        if (length <= 0 || w->m_solution == nullptr)
            throw CArchiveException("the archive holds a word without text");
        int dx = 0, dy = 0, dz = 0;
        // A word without direction must have exactly one letter and keeps a zero step; any other
        // direction must be known to CNDirectionVector, which also supplies the step per letter.
        if (w->m_orientation == eOrNone ? length != 1
                                        : !CNDirectionVector(w->m_orientation, &dx, &dy, &dz))
            throw CArchiveException("the archive holds a word of unknown direction");
        for (int k = 0; k < length; ++k)
        {
            // The begin comes straight from the record and may be any 32-bit value, so the sum is
            // formed in 64 bits, where it cannot overflow before the range test.
            const int64_t cx = int64_t{w->m_begin.x} + int64_t{k} * dx;
            const int64_t cy = int64_t{w->m_begin.y} + int64_t{k} * dy;
            const int64_t cz = int64_t{w->m_begin.z} + int64_t{k} * dz;
            if (cx < 0 || cx >= x || cy < 0 || cy >= y || cz < 0 || cz >= z)
                throw CArchiveException("the archive holds a word outside the box");
            // The index has the same layout as CCW::CellIndex. The range test above must come
            // first, as it keeps this access within the array.
            if (cw.m_pOccupyArray[cx + x * (cy + y * cz)] != w->m_solution[k])
                throw CArchiveException("the archive holds a word that disagrees with its cells");
        }

        if (w->m_typedLength != length || w->m_typed == nullptr)
        {
            unsigned char* blank = CNAlloc(static_cast<std::size_t>(length) + 1);
            if (blank == nullptr)
                throw CArchiveException("out of memory while reading the archive");
            std::memset(blank, ' ', static_cast<std::size_t>(length));
            blank[length] = 0;
            w->SetTypedWord(blank, length);
        }
        // The two positions are only meaningful together, so one bad value resets both. Without a
        // search word searchLength is 0 and every word ends up with -1, which BuildLetterArray
        // reads as no search letter.
        if (w->m_letterPosInWord < 0 || w->m_letterPosInWord >= length ||
            w->m_lettersPosInWords < 0 || w->m_lettersPosInWords >= searchLength)
        {
            w->m_letterPosInWord = -1;
            w->m_lettersPosInWords = -1;
        }
    }
}

// The solver's letters of a number crossword answer the used letters one to
// one; a typed string of another length starts blank.
void CheckAlphabet(CCW& cw)
{
    const CNStringD& used = cw.m_usedLetters;
    CNStringD& typed = cw.m_typedLetters;
    // Nothing is done without an alphabet, or when each used letter already has its typed
    // counterpart at the same index.
    if (used.m_pData == nullptr || (typed.m_pData != nullptr && typed.m_nLength == used.m_nLength))
        return;
    // The blank string is allocated before the old one is freed, so a failed allocation leaves the
    // typed letters intact.
    unsigned char* blank = CNAlloc(static_cast<std::size_t>(used.m_nLength) + 1);
    if (blank == nullptr)
        throw CArchiveException("out of memory while reading the archive");
    std::memset(blank, ' ', static_cast<std::size_t>(used.m_nLength));
    blank[used.m_nLength] = 0;
    CNFree(typed.m_pData);
    typed.m_pData = blank;
    typed.m_nLength = used.m_nLength;
}
} // namespace

bool CCW::LoadCrossWord(CArchive& ar)
{
    // Everything is read into a fresh crossword and taken over only when the
    // whole record was sound, so a refused record changes nothing here.
    CCW fresh;

    int32_t x = 0, y = 0, z = 0, slice = 0, dump = 0, help = 0, type = 0, helpCount = 0;
    uint32_t lcid = 0;
    ar >> x >> y >> z;
    // Checked before any cell count is formed, because that count multiplies the three sides and
    // sizes an allocation.
    if (x < 1 || x > kCNMaxSide || y < 1 || y > kCNMaxSide || z < 1 || z > kCNMaxSide)
        throw CArchiveException(
            ("the archive holds a crossword size outside 1..." + std::to_string(kCNMaxSide))
                .c_str());
    ar >> slice >> dump >> help >> type >> helpCount >> lcid;
    // The range is tested on the plain integer, before the value is cast to the enumeration below.
    if (slice < eSliceYZ || slice > eSliceXY)
        throw CArchiveException("the archive holds an unknown slice");
    if (type < eTypeClassic || type > eTypeKreuz)
        throw CArchiveException("the archive holds an unknown crossword type");
    fresh.m_maxX = x;
    fresh.m_maxY = y;
    fresh.m_maxZ = z;
    fresh.m_slice = static_cast<ESlice>(slice);
    fresh.m_type = static_cast<TCNType>(type);
    fresh.m_helpCount = helpCount;
    fresh.m_lcid = lcid;

    ar >> fresh.m_search;
    if (fresh.m_search)
        ReadString(ar, fresh.m_searchWord);
    if (fresh.m_type == eTypeZahlen)
    {
        ReadString(ar, fresh.m_usedLetters);
        ReadString(ar, fresh.m_typedLetters);
        CheckAlphabet(fresh);
    }

    const int cells = fresh.CellCount();
    // Compared before allocating, so a short stream is refused without first reserving the whole
    // box.
    if (static_cast<uint64_t>(cells) > ar.RemainingBytes())
        throw CArchiveException("the archive ends inside the cell array");
    fresh.m_pOccupyArray = new unsigned char[static_cast<std::size_t>(cells)];
    ar.Read(fresh.m_pOccupyArray, static_cast<unsigned>(cells));

    int32_t n = 0;
    ar >> n;
    // A word takes at least 40 bytes, so 100 words need 4000 bytes still to come. The product is
    // formed in 64 bits because the count may be close to the int32_t limit.
    if (n < 0 || static_cast<uint64_t>(n) * kMinWordRecord > ar.RemainingBytes())
        throw CArchiveException("the archive holds more words than the rest of the file");
    // Keeps puzzleWords below from going negative, which would spoil the sizes of both mark
    // containers.
    if (dump < 0 || dump > n)
        throw CArchiveException("the archive holds a filler word count outside 0...N");
    fresh.m_dumpWordsCount = dump;
    fresh.m_pWordsArray = new CWordsArray();

    const int puzzleWords = n - dump;
    // A stale help word index shows no help word.
    fresh.m_helpWordIndex = help >= 0 && help < puzzleWords ? help : -1;
    std::vector<bool> marks(static_cast<std::size_t>(puzzleWords), false);
    for (int i = 0; i < n; ++i)
    {
        if (HasMarkBytes(fresh.m_type) && i < puzzleWords)
        {
            unsigned char mark = 0;
            ar >> mark;
            marks[static_cast<std::size_t>(i)] = mark != 0;
        }
        // The word stays in a unique_ptr until the array takes it, so an exception from any of the
        // reads below still frees it.
        auto word = std::make_unique<COneWord>(0, nullptr);
        int32_t number = 0, lettersPos = 0, letterPos = 0, bx = 0, by = 0, bz = 0, dir = 0;
        ar >> number >> lettersPos >> letterPos >> bx >> by >> bz >> dir;
        word->SetWordNumber(number);
        word->SetLettersPosInWords(lettersPos);
        word->SetLetterPosInWord(letterPos);
        word->SetWordBegin(CNPoint(bx, by, bz));
        // The direction is stored unchecked here; CheckWords refuses unknown values once all the
        // words are in.
        word->SetOrientation(static_cast<EWordOrientation3D>(dir));
        int length = 0;
        unsigned char* text = ReadText(ar, &length);
        word->SetOriginalWord(text, length);
        text = ReadText(ar, &length);
        word->SetTypedWord(text, length);
        text = ReadText(ar, &length);
        word->SetDescription(text, length);
        fresh.m_pWordsArray->Add(word.release());
    }
    // One entry per puzzle word, false where the type stores no mark bytes, so IsMarked can index
    // it with any valid word number.
    fresh.m_pMarkArray = new bool[static_cast<std::size_t>(puzzleWords)]();
    for (int i = 0; i < puzzleWords; ++i)
        fresh.m_pMarkArray[i] = marks[static_cast<std::size_t>(i)];

    ar >> fresh.m_showSlice;
    // Must run before BuildLetterArray, which then finds a typed text of the right length in each
    // word.
    CheckWords(fresh);
    fresh.BuildLetterArray();

    // Only a number crossword's record holds its alphabet; the others keep
    // the strings they had.
    if (fresh.m_type != eTypeZahlen)
    {
        // This exchange and the one inside SwapContent cancel out for the two alphabet strings, so
        // this crossword keeps its own.
        std::swap(fresh.m_usedLetters, m_usedLetters);
        std::swap(fresh.m_typedLetters, m_typedLetters);
    }
    // The former content moves into fresh and is freed by its destructor when this method returns.
    SwapContent(fresh); // the registered views stay
    return true;
}
