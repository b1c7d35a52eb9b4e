// The word list window with a 100 000-row file: the import through the grid
// (reading thread, progress window, the rows appended as one undo step)
// against the headless import into the document, and the first screen of
// the grid over that many rows. Runs on the offscreen platform.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <string>

#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "nls/nls.h"
#include "shell/wordlist/srcgridview.h"
#include "shell/wordlist/wordlistimport.h"
#include "shell/wordlist/wordlistmodel.h"
#include "wordlist/textimport.h"

namespace
{

constexpr int kRows = 100000;

std::string MakeFile()
{
    std::mt19937 rng(42);
    std::string text = "\"Word\";\"Puzzleword\";\"Description\"\r\n";
    for (int i = 0; i < kRows; ++i)
    {
        std::string word;
        const int length = 3 + static_cast<int>(rng() % 10);
        for (int k = 0; k < length; ++k)
            word.push_back(static_cast<char>('a' + rng() % 26));
        text +=
            "\"" + word + "\";\"" + word + "\";\"A clue of several words for " + word + "\"\r\n";
    }
    return text;
}

const std::string& File()
{
    static const std::string file = MakeFile();
    return file;
}

const QString& FilePath()
{
    static QTemporaryDir dir;
    static const QString path = [&]
    {
        const QString p = dir.path() + QStringLiteral("/list.txt");
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(File().data(), static_cast<qint64>(File().size()));
        return p;
    }();
    return path;
}

// The word list's view of a headless document: English, no messages shown.
class CBenchContext : public CWordListContext
{
public:
    explicit CBenchContext(CCrucinetDoc& doc) : m_doc(doc) {}
    CCrucinetDoc& Doc() override { return m_doc; }
    unsigned WordLcid() override { return 1033; }
    unsigned WordCodePage() override { return 1252; }
    unsigned TranslationCodePage() override { return 1252; }
    QFont WordFont() override { return QFont(); }
    QFont TranslationFont() override { return QFont(); }
    std::pair<int, int> FixedLocales() override { return m_locales; }
    void SetFixedLocales(std::pair<int, int> locales) override { m_locales = locales; }
    EMsgAnswer Message(unsigned, const QString&, EMsgButtons) override { return eAnswerOk; }
    void ShowWordListTab() override {}

private:
    CCrucinetDoc& m_doc;
    std::pair<int, int> m_locales{0, 0};
};

// The headless import: the file read and every row added to the document.
void HeadlessImport(benchmark::State& state)
{
    const std::string& file = File();
    for (auto _ : state)
    {
        CHeadlessHost host;
        CDocumentSettings settings;
        CCrucinetDoc doc(host, &settings);
        host.SetDocument(&doc);
        const CImportResult result = ImportWordListText(file, 1033);
        for (const CImportRow& row : result.rows)
            doc.WordList().Append(row.word, row.puzzleword, row.description);
        if (doc.WordList().Count() != kRows)
            state.SkipWithError("wrong row count");
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(HeadlessImport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file through the grid's import, with its progress window shown
// from the start and the grid showing the list.
void GridImportWithProgress(benchmark::State& state)
{
    const QString& path = FilePath();
    for (auto _ : state)
    {
        CHeadlessHost host;
        CDocumentSettings settings;
        CCrucinetDoc doc(host, &settings);
        host.SetDocument(&doc);
        CBenchContext context(doc);
        CWordListModel model(context);
        CWordListGrid grid(model, nullptr);
        grid.resize(900, 600);
        grid.show();
        CWordListImport import(model, &grid);
        import.m_askLanguages = [](uint32_t&, uint32_t&) { return true;
    };
    import.m_progressDelay = 0;
    if (import.ImportFile(path) != kRows || doc.WordList().Count() != kRows)
        state.SkipWithError("wrong row count");
    QApplication::processEvents();
}
state.counters["rows"] = kRows;
} // namespace
BENCHMARK(GridImportWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();

// A grid made over a 100 000-row list and its first screen drawn.
void GridFirstScreen(benchmark::State& state)
{
    CHeadlessHost host;
    CDocumentSettings settings;
    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    const CImportResult result = ImportWordListText(File(), 1033);
    for (const CImportRow& row : result.rows)
        doc.WordList().Append(row.word, row.puzzleword, row.description);
    CBenchContext context(doc);
    for (auto _ : state)
    {
        CWordListModel model(context);
        CWordListGrid grid(model, nullptr);
        grid.resize(900, 600);
        const QPixmap screen = grid.grab();
        benchmark::DoNotOptimize(screen.cacheKey());
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(GridFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
