// A word-list text file of any bytes, imported as English and as Russian
// (another code page).
#include "wordlist/textimport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ImportWordListText(bytes, 1033);
    ImportWordListText(bytes, 1049);
    return 0;
}
