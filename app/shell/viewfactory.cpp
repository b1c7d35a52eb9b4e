// Until the crossword windows exist, every view kind is shown by a plain
// window that names the view and summarises the crossword; it keeps no
// state, so documents saved meanwhile hold an empty state record for it.
#include "shell/viewfactory.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "lang/stringids.h"
#include "nls/nls.h"
#include "shell/crucinetapp.h"
#include "shell/mainframe.h"
#include "shell/texts.h"
#include "shell/wordlist/srcgridview.h"

namespace
{

// Both the caption and the accessible name of a view come from here. There is no default case, so
// a compiler that checks switches can report a new enumerator that lacks a title.
unsigned TitleOfView(EDocView view)
{
    switch (view)
    {
    case eDocView3D:
        return 51474;
    case eDocViewGL:
        return 51475;
    case eDocViewFlat:
        return 51476;
    case eDocViewLetterTable:
        return 51522;
    case eDocViewWordList:
        return 51493;
    case eDocViewClueText:
        return 51508;
    }
    // Reached only by a value that matches no enumerator.
    return 0;
}

// Type, size and word count of a crossword, one line each.
QStringList Summary(CCW* cw, int words)
{
    // A null crossword gives an empty list, so the caller then paints the title alone. Each line
    // is left out on its own when its value is unusable.
    QStringList lines;
    if (cw == nullptr)
        return lines;
    const int type = cw->GetCNType();
    // The text number is built by adding the type to eStrTypeName0, so a type outside the range
    // would fetch an unrelated text. Such a crossword simply gets no type line.
    if (type >= eTypeClassic && type <= eTypeKreuz)
        lines << CNText(51523) + QLatin1Char(' ') +
                     CNText(eStrTypeName0 + static_cast<unsigned>(type));
    if (cw->GetCWSizeX() > 0)
        lines << CNTextF(51524, {cw->GetCWSizeX(), cw->GetCWSizeY(), cw->GetCWSizeZ()});
    // A negative count means unknown and drops the line, while 0 is a real count and is shown.
    if (words >= 0)
        lines << CNTextF(51526, {words});
    return lines;
}

// Draws the title, 1.3 times the normal size and bold, with the lines below it, the whole block
// centred in the widget. It must be called from a paint event, because it opens a painter on the
// widget.
void PaintCaption(QWidget* w, const QString& title, const QStringList& lines)
{
    QPainter p(w);
    p.fillRect(w->rect(), w->palette().base());
    p.setPen(w->palette().color(QPalette::Text));
    QFont bold = w->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    const QFontMetrics fm(bold);
    const int lineHeight = w->fontMetrics().lineSpacing();
    const int total = fm.lineSpacing() + lineHeight * static_cast<int>(lines.size());
    // Height 200 with a title of 20 and three lines of 15 gives (200 - 65) / 2 = 67. At height 40
    // the result would be negative, so the block starts at 8 and runs off the bottom, which keeps
    // the title visible.
    int y = std::max(8, (w->height() - total) / 2);
    p.setFont(bold);
    p.drawText(QRect(0, y, w->width(), fm.lineSpacing()), Qt::AlignCenter, title);
    y += fm.lineSpacing();
    p.setFont(w->font());
    for (const QString& line : lines)
    {
        p.drawText(QRect(0, y, w->width(), lineHeight), Qt::AlignCenter, line);
        y += lineHeight;
    }
}

class CPlaceholderView : public QWidget, public CDocViewWindow
{
public:
    CPlaceholderView(EDocView view, QWidget* parent) : QWidget(parent), m_view(view)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(CNText(TitleOfView(view)));
        setMinimumSize(60, 40);
    }
    QWidget* Widget() override { return this; }
    bool DocView(EDocView& view) const override
    {
        view = m_view;
        return true;
    }
    // Only the pointer is kept; the crossword is not owned. update() merely schedules a paint, so
    // the crossword is read later, from paintEvent. The notify flag makes no difference, as every
    // attach repaints everything.
    void AttachCW(CCW* crossword, bool) override
    {
        m_cw = crossword;
        update();
    }
    // Clearing the pointer before the repaint is scheduled ensures that a paint arriving after the
    // detach finds null instead of a crossword that is being changed.
    void DetachCW() override
    {
        m_cw = nullptr;
        update();
    }
    bool GetViewState(CViewState&) override { return false; }
    void SetViewState(const CViewState&) override {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        PaintCaption(this, CNText(TitleOfView(m_view)),
                     Summary(m_cw, m_cw != nullptr ? m_cw->WordsCount() : -1));
    }

private:
    EDocView m_view;
    CCW* m_cw = nullptr;
};

// Names the crossword being generated, with the time and the number of
// words placed so far, refreshed ten times a second.
class CPreviewPlaceholder : public QWidget, public CDocViewWindow
{
public:
    // The context is copied, so the caller's structure may go away, but the pointers in it must
    // stay valid as long as this window.
    CPreviewPlaceholder(const CViewContext& context, QWidget* parent)
        : QWidget(parent), m_context(context)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(CNText(51490));
        m_timer.setInterval(100);
        // The timer runs for the whole life of the window, also between runs, so the start and end
        // of a generation show up without any notification.
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
        m_timer.start();
    }
    QWidget* Widget() override { return this; }
    bool DocView(EDocView&) const override { return false; }
    void AttachCW(CCW* crossword, bool) override
    {
        m_cw = crossword;
        update();
    }
    void DetachCW() override
    {
        m_cw = nullptr;
        update();
    }
    bool GetViewState(CViewState&) override { return false; }
    void SetViewState(const CViewState&) override {}

protected:
    // There are three cases: a run in progress, an attached crossword, or neither, which shows a
    // fixed text. The run is tested first, and that order is what keeps m_cw from being read
    // during generation.
    void paintEvent(QPaintEvent*) override
    {
        CMainFrame* frame = m_context.m_frame;
        QStringList lines;
        const bool running = frame != nullptr && frame->IsGenerating();
        if (running)
        {
            // During a run, type and size come from the generation settings and the word count
            // from the frame, none of them from the crossword.
            const GenerationSettings& s = m_context.m_app->Settings().m_document.m_generation;
            lines << CNText(51523) + QLatin1Char(' ') +
                         CNText(eStrTypeName0 + static_cast<unsigned>(s.m_type));
            lines << CNTextF(51524, {s.m_sizeX, s.m_sizeY, s.m_sizeZ});
            const int words = frame->PreviewWordCount();
            if (words >= 0)
                lines << CNTextF(51526, {words});
        }
        else if (m_cw != nullptr)
            lines = Summary(m_cw, m_cw->WordsCount());
        else
            lines << CNText(eStrPreviewNone);
        // The time is shown during a run and stays beside an attached crossword; with neither
        // there is nothing to time.
        if (frame != nullptr && (running || m_cw != nullptr))
        {
            const int t = frame->ElapsedSeconds();
            // Hours, minutes and seconds: 3725 gives 1, 62 % 60 = 2 and 5.
            lines << CNTextF(51525, {t / 3600, (t / 60) % 60, t % 60});
        }
        PaintCaption(this, CNText(51490), lines);
    }

private:
    CViewContext m_context;
    CCW* m_cw = nullptr; // never read while a run fills it
    QTimer m_timer;
};

} // namespace

// These are the same text numbers that TitleOfView gives for the matching views, so change both
// together.
unsigned LayoutKindTitle(int kind)
{
    switch (kind)
    {
    case LAYOUT_KIND_3D:
        return 51474;
    case LAYOUT_KIND_GL:
        return 51475;
    case LAYOUT_KIND_FLAT:
        return 51476;
    default:
        return 0;
    }
}

// The context goes unused because the placeholder draws from the attached crossword alone.
CDocViewWindow* CreateDocViewWindow(EDocView view, const CViewContext&, QWidget* parent)
{
    return new CPlaceholderView(view, parent);
}

CDocViewWindow* CreatePreviewWindow(const CViewContext& context, QWidget* parent)
{
    return new CPreviewPlaceholder(context, parent);
}

CWordGridWindow* CreateWordGridWindow(const CViewContext& context, QWidget* parent)
{
    // Unlike the two functions above, this one makes a full view and not a placeholder.
    return new CSrcGridView(context, parent);
}
