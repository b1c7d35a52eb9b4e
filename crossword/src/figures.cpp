/*
 * Measures one puzzle: words per length, cells in the box, cells covered by words and cells where
 * words cross, plus two ratios in tenths of a percent. CNPuzzleFigures walks each word into a
 * counter per cell and then sums those counters; CNTenthsText prints such a ratio with one
 * decimal.
 */
#include "crossword/figures.h"

#include <vector>

namespace
{
// Rounds half up in integers: 1 of 3 gives (1000 + 1) / 3 = 333, meaning 33.3 percent. A zero
// whole gives 0 instead of a division by zero.
int Tenths(long long part, long long whole)
{
    return whole > 0 ? static_cast<int>((part * 1000 + whole / 2) / whole) : 0;
}
} // namespace

CCWFigures CNPuzzleFigures(CCW& cw)
{
    CCWFigures f;
    const int X = cw.m_maxX, Y = cw.m_maxY, Z = cw.m_maxZ;
    if (X <= 0 || Y <= 0 || Z <= 0)
        return f;
    f.m_boxCells = X * Y * Z;
    // how many puzzle words cover each cell
    std::vector<unsigned char> cover(static_cast<std::size_t>(f.m_boxCells), 0);
    f.m_words = cw.WordsCount();
    for (int i = 0; i < f.m_words; ++i)
    {
        COneWord* w = cw.m_pWordsArray->GetAt(i);
        const int length = w->GetWordLength();
        ++f.m_lengths[length];
        int dx = 0, dy = 0, dz = 0;
        // a word without a direction stands on its first cell
        const int steps = CNDirectionVector(w->GetOrientation(), &dx, &dy, &dz) ? length : 1;
        const CNPoint b = w->GetWordBegin();
        for (int k = 0; k < steps; ++k)
        {
            const long long x = b.x + static_cast<long long>(k) * dx;
            const long long y = b.y + static_cast<long long>(k) * dy;
            const long long z = b.z + static_cast<long long>(k) * dz;
            if (x < 0 || y < 0 || z < 0 || x >= X || y >= Y || z >= Z)
                continue;
            unsigned char& c = cover[static_cast<std::size_t>(x + X * (y + Y * z))];
            // Two already means a crossing, and stopping there keeps the byte from wrapping to 0
            // under many words.
            if (c < 2)
                ++c;
        }
    }
    for (unsigned char c : cover)
    {
        f.m_cells += c > 0 ? 1 : 0;
        f.m_crossings += c > 1 ? 1 : 0;
    }
    f.m_densityTenths = Tenths(f.m_cells, f.m_boxCells);
    f.m_checkedTenths = Tenths(f.m_crossings, f.m_cells);
    return f;
}

std::string CNTenthsText(int tenths)
{
    const bool negative = tenths < 0;
    const long long v = negative ? -static_cast<long long>(tenths) : tenths;
    return (negative ? "-" : "") + std::to_string(v / 10) + "." + std::to_string(v % 10);
}
