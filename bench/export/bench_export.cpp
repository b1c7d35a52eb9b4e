// Export of the largest puzzles to PDF: a 50 x 50 word search and a
// 20 x 20 x 20 classic crossword, from the crossword to the written file
// (snapshot, layout, drawing, PDF). Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include <QDir>
#include <QGuiApplication>

#include "export/pages.h"
#include "export/render.h"
#include "exportformats/puzzle.h"

namespace
{

// The copy includes the terminating zero, which std::string keeps behind its last character.
unsigned char* Text(const std::string& s)
{
    unsigned char* buf = CNAlloc(s.size() + 1);
    std::memcpy(buf, s.data(), s.size() + 1);
    return buf;
}

// Start must have run before, and the word must fit into the box from begin along dir, as nothing
// is checked here. The letters go into the cell array as well as into the word list; in a shared
// cell the later word's letter would win.
void Add(CCW& cw, const std::string& word, CNPoint begin, EWordOrientation3D dir, int number,
         const std::string& clue)
{
    auto* w = new COneWord(static_cast<int>(word.size()),
                           reinterpret_cast<const unsigned char*>(word.data()));
    w->SetWordBegin(begin);
    w->SetOrientation(dir);
    w->SetWordNumber(number);
    if (!clue.empty())
        w->SetDescription(Text(clue), static_cast<int>(clue.size()));
    int dx = 0, dy = 0, dz = 0;
    CNDirectionVector(dir, &dx, &dy, &dz);
    for (size_t k = 0; k < word.size(); ++k)
    {
        const int i = static_cast<int>(k);
        cw.m_pOccupyArray[(begin.x + i * dx) +
                          cw.m_maxX * ((begin.y + i * dy) + cw.m_maxY * (begin.z + i * dz))] =
            static_cast<unsigned char>(word[k]);
    }
    cw.m_pWordsArray->Add(w);
}

// Draws straight from mt19937, whose output the standard fixes, so a given seed yields the same
// words everywhere.
std::string Word(std::mt19937& random, int length)
{
    std::string w;
    for (int i = 0; i < length; ++i)
        w += static_cast<char>('A' + random() % 26);
    return w;
}

void Start(CCW& cw, TCNType type, int x, int y, int z)
{
    cw.m_type = type;
    cw.m_maxX = x;
    cw.m_maxY = y;
    cw.m_maxZ = z;
    cw.m_lcid = 1033;
    cw.m_pWordsArray = new CWordsArray();
    // The trailing parentheses set every cell to 0; Add then fills in just the cells its words
    // cover.
    cw.m_pOccupyArray = new unsigned char[static_cast<size_t>(x * y * z)]();
}

// Ten words of five letters in every row, every cell covered.
std::unique_ptr<CCW> WordSearch50()
{
    auto cw = std::make_unique<CCW>();
    Start(*cw, eTypeKreuz, 50, 50, 1);
    std::mt19937 random(50);
    int n = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; x += 5)
        {
            // every other row reads right to left
            const bool right = y % 2 != 0;
            // Both directions cover the same five cells. In row 0 the first word begins at x = 4
            // and runs left to 0; in row 1 it begins at 0 and runs right to 4.
            Add(*cw, Word(random, 5), CNPoint(right ? x : x + 4, y, 0), right ? eOrRight : eOrLeft,
                ++n, "");
        }
    // One flag per word, all false. The size is known only after the loop: 50 rows of 10 words
    // give 500.
    cw->m_pMarkArray = new bool[static_cast<size_t>(n)]();
    cw->BuildLetterArray();
    return cw;
}

// Across words in the even rows of every layer, a down word at the right
// edge of each layer and depth words through the cube: 850 clues.
std::unique_ptr<CCW> Classic20()
{
    auto cw = std::make_unique<CCW>();
    Start(*cw, eTypeClassic, 20, 20, 20);
    std::mt19937 random(20);
    int n = 0;
    const std::string clue = "A clue of ordinary length for a word of the cube";
    // Each layer gets 10 rows of 4 across words and one down word, 41 in all, so 820 over the 20
    // layers; the depth loop adds 10. The across words cover x 0-3, 5-8, 10-13 and 15-18, which
    // leaves column 19 to the down word.
    for (int z = 0; z < 20; ++z)
    {
        for (int y = 0; y < 20; y += 2)
            for (int x = 0; x < 19; x += 5)
                Add(*cw, Word(random, 4), CNPoint(x, y, z), eOrRight, ++n, clue);
        Add(*cw, Word(random, 20), CNPoint(19, 0, z), eOrDown, ++n, clue);
    }
    // Odd rows at x = 4 are free in every layer, so these words share no cell with the others and
    // their random letters can't clash.
    for (int y = 1; y < 20; y += 2)
        Add(*cw, Word(random, 20), CNPoint(4, y, 0), eOrDepth, ++n, clue);
    cw->BuildLetterArray();
    return cw;
}

void ExportPdf(benchmark::State& state, CCW& cw, bool solution)
{
    const std::string path = QDir::tempPath().toStdString() + "/crucinet-bench-export.pdf";
    CLangPack pack; // headings as "[id]": the texts cost the same
    const CExportTexts texts(pack);
    int pages = 0;
    for (auto _ : state)
    {
        // Snapshot and layout are made anew in each iteration, because they belong to the measured
        // work. Every iteration writes to the same path, and the file is removed after the loop.
        const CExportPuzzle puzzle = CExportPuzzle::FromCrossword(cw, "bench");
        CPageOptions options;
        options.m_solution = solution;
        const CPuzzlePages layout(puzzle, texts, options);
        std::string error;
        if (!CNWritePages(layout, EPageFormat::ePdf, path, "bench", 150, &error))
            state.SkipWithError(error.c_str());
        pages = layout.PageCount();
    }
    state.counters["pages"] = pages;
    std::remove(path.c_str());
}

void BM_WordSearch50x50ToPdf(benchmark::State& state)
{
    // Static, so the puzzle is built once, outside the timed loop, even when the library calls the
    // function several times to settle its iteration count.
    static const std::unique_ptr<CCW> cw = WordSearch50();
    ExportPdf(state, *cw, state.range(0) != 0);
}
// Argument 0 exports the puzzle, 1 its solution.
BENCHMARK(BM_WordSearch50x50ToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Classic20x20x20ToPdf(benchmark::State& state)
{
    static const std::unique_ptr<CCW> cw = Classic20();
    ExportPdf(state, *cw, state.range(0) != 0);
}
BENCHMARK(BM_Classic20x20x20ToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when the application object is constructed, so this has to come
    // first. A value already set in the environment is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
