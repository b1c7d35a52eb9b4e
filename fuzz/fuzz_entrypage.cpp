// The entry page under fuzzing: any headword and sense bytes in any code page
// give a page of plain ASCII in which dictionary text adds no markup, and any
// link target parses.
#include "dict/entrypage.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const int kCodePages[] = {1250, 1251, 1252, 1253, 1254, 932, 936};
    const int codePage = kCodePages[data[0] % 7];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = text.size() / 2;
    const std::vector<std::string> senses = {text.substr(0, cut / 2), text.substr(cut)};
    const std::optional<std::string> page =
        dict::MakeEntryPage(text.substr(0, cut), senses, 1, true, codePage, codePage);
    const std::optional<std::string> empty =
        dict::MakeEntryPage(text.substr(0, cut), {}, 1, true, codePage, codePage);
    if (!page || empty)
        std::abort();
    // The page's own markup has a fixed number of tags; text adds none.
    const std::optional<std::string> plain =
        dict::MakeEntryPage("", {"", ""}, 1, true, codePage, codePage);
    std::size_t tags = 0, plainTags = 0;
    for (const char c : *page)
    {
        if (static_cast<unsigned char>(c) > 0x7F)
            std::abort();
        tags += c == '<';
    }
    for (const char c : *plain)
        plainTags += c == '<';
    if (tags != plainTags)
        std::abort();
    const dict::CPageLink link = dict::ParsePageLink(text);
    if (link.word < 0 || link.sense < 0)
        std::abort();
    return 0;
}
