// Page layout: every layer and every clue lands on exactly one page, the key
// only when asked, page files named as the command line promises. The pages
// are written as SVG, whose text elements show what each page holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "export/pages.h"
#include "export/render.h"
#include "exportformats/exportstrings.h"
#include "langpacks.h"
#include "puzzles.h"

namespace
{

// The text of every page as SVG.
std::vector<std::string> SvgPages(const CPuzzlePages& pages)
{
    // The directory is removed when this object goes out of scope, so the pages are read into
    // memory before the return.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/page.svg";
    std::string error;
    EXPECT_TRUE(CNWritePages(pages, EPageFormat::eSvg, path, "t", 150, &error)) << error;
    std::vector<std::string> out;
    for (int i = 0; i < pages.PageCount(); ++i)
    {
        // Finds each file through the same naming function that PageFileNames checks. A page
        // missing under that name would come back as an empty string.
        std::ifstream in(CNPagePath(path, i));
        std::stringstream s;
        s << in.rdbuf();
        out.push_back(s.str());
    }
    return out;
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    // Moves on by one character after a hit, so overlapping matches count too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A classic cube of `layers` layers of 8 x 8, one across word per row with a
// clue of its own.
std::unique_ptr<CCW> Cube(int layers)
{
    auto cw = std::make_unique<CCW>();
    std::vector<PlacedWord> words;
    std::vector<std::string> clues;
    clues.reserve(static_cast<size_t>(layers * 8)); // the words point into it until Build
    int n = 0;
    for (int z = 0; z < layers; ++z)
        for (int y = 0; y < 8; ++y)
        {
            // Numbers run on across the layers: with 8 rows, the first word of the second layer is
            // number 9. This gives every clue a text that occurs once.
            clues.push_back("Clue of word " + std::to_string(++n) + " in the cube");
            words.push_back({"WORD", {1, y, z}, eOrRight, clues.back().c_str(), n});
        }
    Build(*cw, eTypeClassic, 8, 8, layers, words);
    cw->m_lcid = 1033;
    return cw;
}

} // namespace

TEST(Pages, PageFileNames)
{
    // The index counts from 0 while the name counts from 1, and the first page keeps the plain
    // name. The number goes before the extension, but a dot in a directory name or at the start of
    // the file name begins no extension.
    const std::pair<std::pair<std::string, int>, std::string> cases[] = {
        {{"out.png", 0}, "out.png"},       {{"out.png", 1}, "out-2.png"},
        {{"a/b.c.svg", 2}, "a/b.c-3.svg"}, {{"dir.v/out", 1}, "dir.v/out-2"},
        {{".hidden", 1}, ".hidden-2"},     {{"x/.hidden", 1}, "x/.hidden-2"}};
    for (const auto& c : cases)
        EXPECT_EQ(CNPagePath(c.first.first, c.first.second), c.second) << c.first.first;
}

// Fourteen layers with 8 clues each make 112 clues, enough to spread the puzzle over several
// pages. Everything is counted in the joined page texts, so both a lost and a repeated item fail.
TEST(Pages, EveryLayerAndClueOnceTheKeyOnlyWhenAsked)
{
    const CExportTexts texts(Pack());
    auto cw = Cube(14);
    const CExportPuzzle puzzle = CExportPuzzle::FromCrossword(*cw, "cube");
    for (bool solution : {false, true})
    {
        CPageOptions options;
        options.m_solution = solution;
        const CPuzzlePages pages(puzzle, texts, options);
        // With a single puzzle page the test would say nothing about items split between pages.
        ASSERT_GT(pages.PuzzlePageCount(), 1);
        EXPECT_EQ(pages.PageCount() > pages.PuzzlePageCount(), solution);
        const std::vector<std::string> svg = SvgPages(pages);
        std::string puzzlePart, keyPart;
        // Key pages come after the puzzle pages, so the index alone tells which part a page
        // belongs to.
        for (int i = 0; i < pages.PageCount(); ++i)
            (i < pages.PuzzlePageCount() ? puzzlePart : keyPart) += svg[static_cast<size_t>(i)];
        for (int z = 1; z <= 14; ++z)
        {
            // The closing "<" is the start of the next tag, so the heading must end its text
            // element there.
            const std::string heading = "Layer " + std::to_string(z) + " of 14<";
            EXPECT_EQ(Count(puzzlePart, heading), 1) << heading;
            EXPECT_EQ(Count(keyPart, heading), solution ? 1 : 0) << heading;
        }
        for (int n = 1; n <= 14 * 8; ++n)
            EXPECT_EQ(Count(puzzlePart, "word " + std::to_string(n) + " in"), 1) << n;
        EXPECT_EQ(Count(puzzlePart, "Answer key"), 0);
        EXPECT_EQ(Count(keyPart, "Answer key"), solution ? 1 : 0);
        // The total includes the key pages, and numbering runs through both parts, so "Page 1"
        // appears once overall.
        EXPECT_EQ(Count(puzzlePart + keyPart, "Page 1 of " + std::to_string(pages.PageCount())), 1);
    }
}

TEST(Pages, PortraitAndLandscapeSheets)
{
    const CExportTexts texts(Pack());
    auto cw = FlatCrossword(eTypeClassic);
    const CExportPuzzle puzzle = CExportPuzzle::FromCrossword(*cw, "flat");
    CPageOptions options;
    options.m_pageSize = QPageSize(QPageSize::Letter);
    options.m_orientation = QPageLayout::Landscape;
    const CPuzzlePages pages(puzzle, texts, options);
    EXPECT_EQ(pages.PageCount(), 1);
    // Letter is 8.5 by 11 inches upright; landscape swaps the sides.
    EXPECT_DOUBLE_EQ(pages.PageSizeInches().width(), 11.0);
    EXPECT_DOUBLE_EQ(pages.PageSizeInches().height(), 8.5);
}

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when constructed. A
    // value already set in the environment is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Stays alive until all tests have run, as Qt's font and painting classes need it.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
