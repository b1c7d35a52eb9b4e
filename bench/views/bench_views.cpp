// Drawing speed of the flat view: a full repaint of a 50 x 50 crossword and
// of one slice of a 50 x 50 x 50 crossword, and typing a letter (the model's
// notification plus the repaint of what changed). Font heights: -13 (the
// dictionaries' default, the font after a generation) and -32 (the
// settings' default) at 100 %; the Fitted cases fill a 1920 x 1080 window,
// the view's default zoom.
#include <cstring>
#include <memory>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "views/cnview.h"

namespace
{

class CBenchView : public CCNView
{
public:
    explicit CBenchView(int height) : m_height(height) {}
    void Redraw1() override {}
    void RedrawWait() override {}
    void Redraw2(int, int, int) override {}
    void Redraw3() override {}
    void Redraw4() override {}
    void Redraw5() override {}
    void Redraw6() override {}
    bool IsActiveTab() override { return true; }
    unsigned char ToUpperInCrosswordLocale(unsigned char ch) override { return ch; }
    void GetViewFont(CNLogFont* font) override
    {
        *font = CNLogFont();
        font->m_height = m_height;
        std::strcpy(font->m_faceName, "DejaVu Sans");
    }
    COLORREF GetViewColor1() override { return 0x00FF0000; }
    COLORREF GetViewColor2() override { return 0x00FFFF00; }

private:
    int m_height;
};

// Every layer: rows of nine-letter words with one free cell between them
// (45 of 50 cells hold a letter), numbered, and all typed.
std::unique_ptr<CCW> DenseCrossword(int z)
{
    auto cw = std::make_unique<CCW>();
    cw->m_type = eTypeClassic;
    cw->m_maxX = 50;
    cw->m_maxY = 50;
    cw->m_maxZ = z;
    cw->m_lcid = 1033;
    cw->m_pWordsArray = new CWordsArray();
    cw->m_pOccupyArray = new unsigned char[static_cast<size_t>(50 * 50 * z)]();
    const unsigned char text[] = "CROSSWORD";
    int number = 1;
    for (int layer = 0; layer < z; ++layer)
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x + 9 <= 50; x += 10)
            {
                auto* w = new COneWord(9, text);
                w->SetWordBegin(CNPoint(x, y, layer));
                w->SetOrientation(eOrRight);
                w->SetWordNumber(number++);
                w->FillTypedWord();
                cw->m_pWordsArray->Add(w);
                for (int k = 0; k < 9; ++k)
                    cw->m_pOccupyArray[x + k + 50 * (y + 50 * layer)] = text[k];
            }
    cw->BuildLetterArray();
    return cw;
}

// The view at 100 % of its font, or fitted to a full-HD window.
void Zoom(CBenchView& view, bool fitted)
{
    view.SetViewSize(1920, 1080);
    view.SetZoom(fitted ? CCNView::kFitZoom : 100);
}

void Repaint(benchmark::State& state, int layers, bool fitted = false)
{
    const auto cw = DenseCrossword(layers);
    CBenchView view(static_cast<int>(state.range(0)));
    view.AttachCW(cw.get(), true);
    Zoom(view, fitted);
    const int sq = view.GetSquareSize();
    QImage image(view.GetContentSize(), QImage::Format_RGB32);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter p(&image);
        view.DrawCrossWord(&p, CNPoint(0, 0, 0));
    }
    state.counters["square"] = sq;
    state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
    view.DetachCW();
}

void BM_RepaintFlat50x50(benchmark::State& state)
{
    Repaint(state, 1);
}

void BM_RepaintSlice50x50x50(benchmark::State& state)
{
    Repaint(state, 50);
}

void BM_RepaintFitted50x50(benchmark::State& state)
{
    Repaint(state, 1, true);
}

// Typing a letter as the window does it: the model's notification, then a
// repaint clipped to what the view reports changed (or, for comparison, of
// everything).
void TypeLetter(benchmark::State& state, bool clipped, bool fitted = false)
{
    const auto cw = DenseCrossword(1);
    CBenchView view(static_cast<int>(state.range(0)));
    view.AttachCW(cw.get(), true);
    Zoom(view, fitted);
    QImage image(view.GetContentSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    view.TakeUpdateRect();
    int typed = 0;
    long long area = 0;
    for (auto _ : state)
    {
        // a word at a time: nine letters, then on to the next word
        if (typed++ % 9 == 0)
            cw->OnSelectItemChanged(nullptr, (typed / 9) % cw->WordsCount());
        view.LetterTyped(static_cast<unsigned char>('A' + typed % 26));
        QRect changed = view.TakeUpdateRect();
        if (!clipped)
            changed = image.rect();
        area += static_cast<long long>(changed.width()) * changed.height();
        QPainter p(&image);
        p.setClipRect(changed);
        p.fillRect(changed, Qt::white);
        view.DrawCrossWord(&p, CNPoint(0, 0, 0));
    }
    state.counters["repainted_pixels"] =
        benchmark::Counter(static_cast<double>(area), benchmark::Counter::kAvgIterations);
    view.DetachCW();
}

void BM_TypeLetter(benchmark::State& state)
{
    TypeLetter(state, true);
}

void BM_TypeLetterFullRepaint(benchmark::State& state)
{
    TypeLetter(state, false);
}

void BM_TypeLetterFitted(benchmark::State& state)
{
    TypeLetter(state, true, true);
}

} // namespace

BENCHMARK(BM_RepaintFlat50x50)->Arg(-13)->Arg(-32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintSlice50x50x50)->Arg(-13)->Arg(-32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeLetter)->Arg(-13)->Arg(-32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeLetterFullRepaint)->Arg(-13)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintFitted50x50)->Arg(-32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeLetterFitted)->Arg(-32)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
