// The OpenGL views on this machine's renderer (llvmpipe under Xvfb):
//  - frames per second of the three-dimensional view of generated classic
//    crosswords of 10^3, 30^3 and 50^3 cells, turned by 2 degrees each
//    frame, in a 1024 x 768 framebuffer;
//  - the time of one generation (10 x 10 x 10, fixed seed, the program's
//    10 ms pause after each placed word) with the preview window shown and
//    animating, and without it.
// Needs a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_gl
// The word lists come from scripts/make-bench-words (<build>/bench-data); the
// crosswords are generated once and kept there as gl-cubeN.cnq.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include "appviews/appcwglpreview.h"
#include "appviews/glhost.h"
#include "appviews/viewframe.h"
#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "document/previewchannel.h"
#include "lang/langpack.h"

#include <GL/gl.h>

namespace
{

std::vector<std::string> Words(int n)
{
    std::vector<std::string> words;
    std::ifstream in(std::string(CRUCINET_BENCH_DATA) + "/words-" + std::to_string(n) + ".txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            words.push_back(line);
    return words;
}

struct CDocument
{
    CDocumentSettings m_settings;
    CHeadlessHost m_host;
    CCrucinetDoc m_doc{m_host, &m_settings};

    CDocument(int words, int side, int pauseMs)
    {
        m_host.SetDocument(&m_doc);
        m_host.m_options.m_placementPauseMs = pauseMs;
        m_host.m_options.m_seed = 1;
        GenerationSettings& s = m_settings.m_generation;
        s.m_sizeX = s.m_sizeY = s.m_sizeZ = side;
        s.m_type = eTypeClassic;
        s.m_sequential = false;
        s.m_timeLimit = s.m_bigTimeLimit = 180;
        for (const std::string& w : Words(words))
        {
            std::string lower = w;
            for (char& c : lower)
                c = static_cast<char>(c | 0x20);
            m_doc.WordList().Append(lower, w, "a clue of " + lower);
        }
    }
};

// A generated cube, made once and kept beside the word lists.
CCW* Cube(int side, std::unique_ptr<CDocument>& holder)
{
    const std::string path =
        std::string(CRUCINET_BENCH_DATA) + "/gl-cube" + std::to_string(side) + ".cnq";
    holder = std::make_unique<CDocument>(20000, side, 0);
    CCrucinetDoc& doc = holder->m_doc;
    if (std::ifstream(path).good() && doc.OnOpenDocument(path) && doc.GetCrossword() != nullptr)
        return doc.GetCrossword();
    if (!holder->m_host.RequestNew())
        return nullptr;
    holder->m_host.RunGeneration(doc);
    if (doc.GetCrossword() != nullptr)
        doc.OnSaveDocument(path);
    return doc.GetCrossword();
}

class COffscreen : public CGLSurface
{
public:
    bool MakeCurrent() override
    {
        return m_context.makeCurrent(&m_surface) && (m_fbo->bind(), true);
    }
    void ReleaseCurrent() override {}
    void Redraw(bool) override {}
    bool IsActiveTab() override { return true; }
    bool ShareLists() override { return false; }

    bool Create(int width, int height)
    {
        m_context.setFormat(QSurfaceFormat::defaultFormat());
        if (!m_context.create())
            return false;
        m_surface.setFormat(m_context.format());
        m_surface.create();
        if (!m_context.makeCurrent(&m_surface))
            return false;
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
        return m_fbo->isValid() && MakeCurrent();
    }

private:
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};

CLangPack& Pack()
{
    static CLangPack pack = []
    {
        CLangPack p;
        p.LoadFromFile(std::string(CRUCINET_LANG_DIR) + "/CNLangEN.txt");
        return p;
    }();
    return pack;
}

void CubeFrames(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    std::unique_ptr<CDocument> holder;
    CCW* cw = Cube(side, holder);
    COffscreen surface;
    if (cw == nullptr || !surface.Create(1024, 768))
    {
        state.SkipWithError("no crossword or no OpenGL context (run under xvfb-run)");
        return;
    }
    CFixedViewFrame frame(&Pack(), &holder->m_settings);
    CFixedGLViewFrame gl;
    gl.m_dataDirectory = CRUCINET_DATA_DIR;
    cw->m_showSlice = false; // the whole cube
    CGLHost host(frame, gl, surface);
    CHosted3DView view(host);
    view.InitGL();
    view.ResizeWinow(1024, 768);
    view.AttachCW(cw, true);
    view.DrawCW(); // the layers' lists are made once
    glFinish();
    // CPU time of the whole process, the renderer's threads included: on a
    // machine shared with other work it says more than the wall clock.
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state)
    {
        view.RotateAroundY(2, false);
        view.DrawCW();
        glFinish();
    }
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.counters["cpu_ms_per_frame"] =
        state.iterations() > 0 ? 1000.0 * cpu / static_cast<double>(state.iterations()) : 0.0;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["words"] = cw->WordsCount();
    state.counters["letters_drawn"] = view.LettersDrawn() ? 1 : 0;
    view.FreeGL();
    view.DetachCW();
}
BENCHMARK(CubeFrames)->Arg(10)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame of the program as the preview sees it during a run.
class CRunFrame : public CFixedGLViewFrame
{
public:
    explicit CRunFrame(CCrucinetDoc& doc) : m_doc(doc) {}
    bool IsGenerating() override { return m_doc.IsGenerationActive(); }
    CPreviewChannel* PreviewChannel() override { return m_doc.GetPreviewChannel(); }
    CRunInfo RunInfo() override { return CRunInfo{eTypeClassic, 10, 10, 10, 1033}; }

private:
    CCrucinetDoc& m_doc;
};

void GenerationWithPreview(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    double seconds = 0.0;
    int words = 0;
    for (auto _ : state)
    {
        CDocument d(2000, 10, 10);
        CFixedViewFrame frame(&Pack(), &d.m_settings);
        CRunFrame gl(d.m_doc);
        gl.m_dataDirectory = CRUCINET_DATA_DIR;
        std::unique_ptr<CAppCWGLPreView> preview;
        if (shown)
        {
            preview = std::make_unique<CAppCWGLPreView>(frame, gl);
            preview->resize(800, 600);
            preview->show();
            QApplication::processEvents();
        }
        // as the program's tab view does at a run's start: the preview lets
        // go of the old crossword and looks for the run once it is going
        if (preview)
            preview->DetachCW();
        const auto start = std::chrono::steady_clock::now();
        if (!d.m_host.RequestNew())
        {
            state.SkipWithError("the generation did not start");
            return;
        }
        while (!d.m_host.RunGenerationTurn(d.m_doc, std::chrono::milliseconds(5)))
            QApplication::processEvents(); // the preview's timer, as in the program
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        words = d.m_doc.GetCrossword() != nullptr ? d.m_doc.GetCrossword()->WordsCount() : 0;
        if (preview)
            preview->DetachCW();
    }
    state.counters["seconds"] = seconds;
    state.counters["words"] = words;
}
BENCHMARK(GenerationWithPreview)
    ->ArgName("preview_shown")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    CNSetOpenGLDefaults();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
