// A crossword record of any bytes: loading refuses it and leaves the
// crossword exactly as it was, or loads it; a loaded crossword answers
// queries and solving operations without fault, and what it saves loads
// again and saves to the same bytes.
#include "crossword/archive.h"
#include "crossword/crossword.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{

std::string Save(CCW& cw)
{
    std::stringstream out;
    CArchive store(out, CArchive::store);
    cw.SaveCrossWord(store);
    return out.str();
}

bool Load(CCW& cw, const std::string& bytes)
{
    std::stringstream in(bytes);
    try
    {
        CArchive ar(in, CArchive::load);
        cw.LoadCrossWord(ar);
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    return true;
}

// A 3 x 2 x 1 classic crossword with AB across and AX down.
std::string KnownRecord()
{
    std::string r;
    const auto i32 = [&r](int32_t v)
    {
        for (int k = 0; k < 4; ++k)
            r += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
    };
    const auto text = [&](const std::string& t)
    {
        i32(static_cast<int32_t>(t.size()));
        r += t;
    };
    for (int32_t v : {3, 2, 1, 2, 0, -1, 0, 0, 1033})
        i32(v);
    r += '\0'; // no search word
    r += std::string("AB\0X\0\0", 6);
    i32(2);
    for (int32_t v : {1, -1, -1, 0, 0, 0, 1})
        i32(v);
    text("AB");
    text("  ");
    text("first");
    for (int32_t v : {1, -1, -1, 0, 0, 0, 0})
        i32(v);
    text("AX");
    text("  ");
    text("");
    r += '\0'; // show slice
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string known = KnownRecord();
    CCW cw;
    if (!Load(cw, known))
        std::abort();
    const std::string before = Save(cw);
    if (!Load(cw, std::string(reinterpret_cast<const char*>(data), size)))
    {
        if (Save(cw) != before)
            std::abort(); // a refused record changed the crossword
        return 0;
    }
    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        EFocusMove dir = eMoveHorizontal;
        const CNPoint b = cw.GetWordBegin(i);
        cw.GetWordIndex(b, &dir);
        cw.HelpWord(b, eMoveVertical);
        cw.OnSetTypedLetterInPos(b, 'A', eMoveDepth);
    }
    cw.OnSetTypedLetterUsedinCW(0, 'A');
    CNStringD typed = cw.GetTypedSearchWord();
    CNFree(typed.m_pData);

    const std::string saved = Save(cw);
    CCW again;
    if (!Load(again, saved) || Save(again) != saved)
        std::abort(); // what a loaded crossword saves must load back unchanged
    return 0;
}
