// The word search of the benchmarks' callbacks: the next word of a plain list
// after the cursor that fits the template's length and holds the crossing
// letter and the search letter at different places (' ' matches any).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "cubewright/cubewright.h"

inline bool NextListWord(const std::vector<std::string>& words, int& cursor, CNStringS* word,
                         unsigned char cross, unsigned char searchLetter, int* searchPos)
{
    const int count = static_cast<int>(words.size());
    for (;;)
    {
        ++cursor;
        if (cursor < 0)
            cursor = 0;
        if (cursor >= count)
        {
            cursor = count;
            return false;
        }
        const std::string& w = words[static_cast<std::size_t>(cursor)];
        if (static_cast<int>(w.size()) > word->m_nLength)
            continue;
        bool seen1 = false, seen2 = false, found = false;
        for (std::size_t k = 0; k < w.size() && !found; ++k)
        {
            const unsigned char ch = static_cast<unsigned char>(w[k]);
            if (ch == cross || cross == ' ')
            {
                if (seen2)
                    found = true;
                seen1 = true;
            }
            if (!found && (ch == searchLetter || searchLetter == ' '))
            {
                *searchPos = static_cast<int>(k);
                if (seen1)
                    found = true;
                seen2 = true;
            }
        }
        if (!found)
            continue;
        std::memcpy(word->m_buf, w.data(), w.size());
        word->m_buf[w.size()] = 0;
        word->m_nLength = static_cast<int>(w.size());
        return true;
    }
}
