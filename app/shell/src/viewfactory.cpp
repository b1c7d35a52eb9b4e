// The crossword windows of every view kind. Where no OpenGL context can be
// made the OpenGL kinds and the preview get plain windows that name the view
// and summarise the crossword.
#include "viewfactory.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "appviews/appcwglpreview.h"
#include "appviews/appcwglview.h"
#include "appviews/appcwview.h"
#include "appviews/appgridview.h"
#include "appviews/applistctrlview.h"
#include "appviews/apprichedit.h"
#include "appviews/gl3dview.h"
#include "appviews/glstrings.h"
#include "appviews/viewbar.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "shell/crucinetapp.h"
#include "shell/frameviews.h"
#include "shell/mainframe.h"
#include "shell/texts.h"
#include "shell/wordlist/srcgridview.h"

namespace
{

unsigned TitleOfView(EDocView view)
{
    switch (view)
    {
    case eDocView3D:
        return eStrView3D;
    case eDocViewGL:
        return eStrViewGL;
    case eDocViewFlat:
        return eStrViewFlat;
    case eDocViewLetterTable:
        return eStrLetterTable;
    case eDocViewWordList:
        return eStrWordListTab;
    case eDocViewClueText:
        return eStrColumnDescription;
    }
    return 0;
}

// Type, size and word count of a crossword, one line each.
QStringList Summary(CCW* cw, int words)
{
    QStringList lines;
    if (cw == nullptr)
        return lines;
    const int type = cw->GetCNType();
    if (type >= eTypeClassic && type <= eTypeKreuz)
        lines << CNText(eStrCaptionType) + QLatin1Char(' ') +
                     CNText(eStrTypeName0 + static_cast<unsigned>(type));
    if (cw->GetCWSizeX() > 0)
        lines << CNTextF(eStrCaptionSize, {cw->GetCWSizeX(), cw->GetCWSizeY(), cw->GetCWSizeZ()});
    if (words >= 0)
        lines << CNTextF(eStrCaptionWords, {words});
    return lines;
}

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

// An OpenGL view on a display without OpenGL: it names the view and
// summarises the crossword, and keeps the state record it was given, so a
// document opened and saved here loses nothing.
class CNoOpenGLView : public QWidget, public CDocViewWindow
{
public:
    CNoOpenGLView(EDocView view, QWidget* parent) : QWidget(parent), m_view(view)
    {
        setObjectName(QStringLiteral("NoOpenGLView"));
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
    void AttachCW(CCW* crossword, bool) override
    {
        m_cw = crossword;
        update();
    }
    CCW* AttachedCW() override { return m_cw; }
    void DetachCW() override
    {
        m_cw = nullptr;
        update();
    }
    bool GetViewState(CViewState& state) override
    {
        state = m_state;
        return !m_state.m_data.empty();
    }
    void SetViewState(const CViewState& state) override
    {
        if (!state.m_data.empty())
            m_state = state;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStringList lines = Summary(m_cw, m_cw != nullptr ? m_cw->WordsCount() : -1);
        lines << QString() << CNText(eStrGLNoOpenGL).split(QLatin1Char('\n')).value(0);
        PaintCaption(this, CNText(TitleOfView(m_view)), lines);
    }

private:
    EDocView m_view;
    CCW* m_cw = nullptr;
    CViewState m_state;
};

// The preview on a display without OpenGL: names the crossword being
// generated, with the time and the number of words placed so far,
// refreshed ten times a second while a run goes on and the preview is shown.
class CPreviewPlaceholder : public QWidget, public CDocViewWindow
{
public:
    CPreviewPlaceholder(const CViewContext& context, QWidget* parent)
        : QWidget(parent), m_context(context)
    {
        setObjectName(QStringLiteral("NoOpenGLPreview"));
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(CNText(eStrPreview));
        m_timer.setInterval(100);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    }
    QWidget* Widget() override { return this; }
    bool DocView(EDocView&) const override { return false; }
    void AttachCW(CCW* crossword, bool) override
    {
        m_cw = crossword;
        update();
    }
    CCW* AttachedCW() override { return m_cw; }
    void DetachCW() override
    {
        m_cw = nullptr;
        update();
        // A run starts right after the views let go of the crossword, and
        // counts as running once the request is done: look then.
        QMetaObject::invokeMethod(
            this, [this] { Wake(); }, Qt::QueuedConnection);
    }
    bool GetViewState(CViewState&) override { return false; }
    void SetViewState(const CViewState&) override {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        Wake();
    }
    void hideEvent(QHideEvent* event) override
    {
        m_timer.stop();
        QWidget::hideEvent(event);
    }
    void paintEvent(QPaintEvent*) override
    {
        CMainFrame* frame = m_context.m_frame;
        QStringList lines;
        const bool running = frame != nullptr && frame->IsGenerating();
        if (running)
        {
            const GenerationSettings& s = m_context.m_app->Settings().m_document.m_generation;
            lines << CNText(eStrCaptionType) + QLatin1Char(' ') +
                         CNText(eStrTypeName0 + static_cast<unsigned>(s.m_type));
            lines << CNTextF(eStrCaptionSize, {s.m_sizeX, s.m_sizeY, s.m_sizeZ});
            const int words = frame->PreviewWordCount();
            if (words >= 0)
                lines << CNTextF(eStrCaptionWords, {words});
        }
        else if (m_cw != nullptr)
            lines = Summary(m_cw, m_cw->WordsCount());
        else
            lines << CNText(eStrPreviewNone);
        if (frame != nullptr && (running || m_cw != nullptr))
        {
            const int t = frame->ElapsedSeconds();
            lines << CNTextF(eStrCaptionTime, {t / 3600, (t / 60) % 60, t % 60});
        }
        PaintCaption(this, CNText(eStrPreview), lines);
    }

private:
    bool Running() const
    {
        return m_context.m_frame != nullptr && m_context.m_frame->IsGenerating();
    }
    // The time and the word count change only while a run goes on.
    void Wake()
    {
        if (isVisible() && Running() && !m_timer.isActive())
            m_timer.start();
    }
    void Tick()
    {
        update();
        if (!isVisible() || !Running())
            m_timer.stop(); // this last picture shows the end of the run
    }

    CViewContext m_context;
    CCW* m_cw = nullptr; // never read while a run fills it
    QTimer m_timer;
};

} // namespace

unsigned LayoutKindTitle(int kind)
{
    switch (kind)
    {
    case LAYOUT_KIND_3D:
        return eStrView3D;
    case LAYOUT_KIND_GL:
        return eStrViewGL;
    case LAYOUT_KIND_FLAT:
        return eStrViewFlat;
    default:
        return 0;
    }
}

CDocViewWindow* CreateDocViewWindow(EDocView view, const CViewContext& context, QWidget* parent)
{
    CFrameViews& views = context.m_frame->Views();
    switch (view)
    {
    case eDocViewFlat:
        return new CAppCWView(views, parent);
    case eDocViewLetterTable:
        return new CAppGridView(views, parent);
    case eDocViewWordList:
        return new CAppListCtrlView(views, parent);
    case eDocViewClueText:
        return new CAppRichEditView(views, parent);
    case eDocView3D:
    case eDocViewGL:
        break;
    }
    if (!CFrameViews::OpenGLPossible())
    {
        views.NoOpenGL();
        return new CNoOpenGLView(view, parent);
    }
    if (view == eDocView3D)
        return new CGL3DView(views, views, parent);
    return new CAppCWGLView(views, views, parent);
}

CDocViewWindow* CreatePreviewWindow(const CViewContext& context, QWidget* parent)
{
    CFrameViews& views = context.m_frame->Views();
    if (!CFrameViews::OpenGLPossible())
    {
        views.NoOpenGL();
        return new CPreviewPlaceholder(context, parent);
    }
    return new CAppCWGLPreView(views, views, parent);
}

CViewBar* CreateViewBar(const CViewContext& context, const QString& objectName, QMainWindow* frame)
{
    return new CViewBar(context.m_frame->Views(), objectName, frame);
}

CWordGridWindow* CreateWordGridWindow(const CViewContext& context, QWidget* parent)
{
    return new CSrcGridView(context, parent);
}
