#include "wordlist/derive.h"

#include "nls/nls.h"

#include <algorithm>

std::string UpperCasePuzzleword(std::string_view text, std::uint32_t lcid)
{
    if (text.empty())
        return std::string();
    // NlsUpper falls back to the default mapping itself when lcid is no locale.
    return NlsUpper(text, lcid);
}

std::string DerivePuzzleword(std::string_view word, const std::vector<unsigned char>& from,
                             const std::vector<unsigned char>& to, std::uint32_t lcid)
{
    const std::size_t n = std::min(from.size(), to.size());
    std::string out;
    out.reserve(word.size() + word.size() / 2);
    for (const char c : word)
    {
        if (c == ' ')
            continue;
        const auto e = static_cast<unsigned char>(c);
        std::size_t k = 0;
        while (k < n && from[k] != e)
            ++k;
        if (k == n)
        {
            out.push_back(c);
            continue;
        }
        if (to[k] == 0)
            continue; // the character is deleted
        out.push_back(static_cast<char>(to[k]));
        // Following entries of the same character continue the replacement;
        // a 0 among them would end a C string early, so it adds nothing.
        for (std::size_t j = k + 1; j < n && from[j] == e; ++j)
            if (to[j] != 0)
                out.push_back(static_cast<char>(to[j]));
    }
    return UpperCasePuzzleword(out, lcid);
}
