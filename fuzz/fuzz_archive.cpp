// A crossword record of any bytes: loading refuses or succeeds, and a loaded
// crossword answers queries and saves without fault.
#include "crossword/archive.h"
#include "crossword/crossword.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::stringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CCW cw;
    try
    {
        CArchive ar(in, CArchive::load);
        cw.LoadCrossWord(ar);
    }
    catch (const CArchiveException&)
    {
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
    CNStringD typed = cw.GetTypedSearchWord();
    CNFree(typed.m_pData);
    std::stringstream out;
    CArchive store(out, CArchive::store);
    cw.SaveCrossWord(store);
    return 0;
}
