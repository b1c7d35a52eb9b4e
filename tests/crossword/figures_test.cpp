#include "crossword/figures.h"

#include "fixture.h"

#include <gtest/gtest.h>

namespace
{
struct FiguresCase
{
    const char* name;
    TCNType type;
    int x, y, z;
    std::vector<PlacedWord> words;
    int fillers;
    // counted by hand
    int words_, cells, crossings, densityTenths, checkedTenths;
    std::map<int, int> lengths;
};

// Every case drawn out so its counts can be checked on paper.
const FiguresCase kCases[] = {
    // C A T . .      CAT right, COW and TEA down: 7 cells, crossings at
    // O . E . .      C and T; 7/25 = 28.0 %, 2/7 = 28.57 %
    // W . A . .
    {"classic",
     eTypeClassic,
     5,
     5,
     1,
     {{"CAT", {0, 0, 0}, eOrRight}, {"COW", {0, 0, 0}, eOrDown}, {"TEA", {2, 0, 0}, eOrDown}},
     0,
     3,
     7,
     2,
     280,
     286,
     {{3, 3}}},
    // A B x y: AB right, the two random letters are fillers and no words
    {"word search fillers left out",
     eTypeKreuz,
     4,
     1,
     1,
     {{"AB", {0, 0, 0}, eOrRight}, {"X", {2, 0, 0}, eOrNone}, {"Y", {3, 0, 0}, eOrNone}},
     2,
     1,
     2,
     0,
     500,
     0,
     {{2, 1}}},
    // CATS right and TAC left over the same row: three shared cells
    {"word search words over each other",
     eTypeKreuz,
     4,
     1,
     1,
     {{"CATS", {0, 0, 0}, eOrRight}, {"TAC", {2, 0, 0}, eOrLeft}},
     0,
     2,
     4,
     3,
     1000,
     750,
     {{3, 1}, {4, 1}}},
    // layer 0: A C   layer 1: B D   AB in depth; AC, BD right
    {"three dimensions",
     eTypeClassic,
     2,
     2,
     2,
     {{"AB", {0, 0, 0}, eOrDepth}, {"AC", {0, 0, 0}, eOrRight}, {"BD", {0, 0, 1}, eOrRight}},
     0,
     3,
     4,
     2,
     500,
     500,
     {{2, 3}}},
    // one diagonal word of two letters in a 3 x 3 box: 2/9 = 22.2 %
    {"diagonal",
     eTypeFillIn,
     3,
     3,
     1,
     {{"AB", {0, 0, 0}, eOrRightDown}},
     0,
     1,
     2,
     0,
     222,
     0,
     {{2, 1}}},
    // a damaged word running out of its box counts only its cells inside
    {"word out of the box",
     eTypeFillIn,
     3,
     1,
     1,
     {{"ABCD", {0, 0, 0}, eOrRight}},
     0,
     1,
     3,
     0,
     1000,
     0,
     {{4, 1}}},
    {"no words", eTypeClassic, 3, 3, 1, {}, 0, 0, 0, 0, 0, 0, {}},
};

TEST(Figures, HandCountedCrosswords)
{
    for (const FiguresCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        CCW cw;
        Build(cw, c.type, c.x, c.y, c.z, c.words, c.fillers);
        const CCWFigures f = CNPuzzleFigures(cw);
        EXPECT_EQ(f.m_words, c.words_);
        EXPECT_EQ(f.m_cells, c.cells);
        EXPECT_EQ(f.m_boxCells, c.x * c.y * c.z);
        EXPECT_EQ(f.m_crossings, c.crossings);
        EXPECT_EQ(f.m_densityTenths, c.densityTenths);
        EXPECT_EQ(f.m_checkedTenths, c.checkedTenths);
        EXPECT_EQ(f.m_lengths, c.lengths);
    }
}

TEST(Figures, CrosswordWithoutBoxHasNoFigures)
{
    CCW cw;
    const CCWFigures f = CNPuzzleFigures(cw);
    EXPECT_EQ(f.m_boxCells, 0);
    EXPECT_EQ(f.m_densityTenths, 0);
    EXPECT_TRUE(f.m_lengths.empty());
}

TEST(Figures, TenthsText)
{
    EXPECT_EQ(CNTenthsText(0), "0.0");
    EXPECT_EQ(CNTenthsText(7), "0.7");
    EXPECT_EQ(CNTenthsText(431), "43.1");
    EXPECT_EQ(CNTenthsText(1000), "100.0");
}
} // namespace
