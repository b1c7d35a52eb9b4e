#include "shell/guidewindow.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "shell/texts.h"

// The pages are compiled into the shell's static library: without this call
// the linker would drop them with the unreferenced resource object.
static void InitGuideResource()
{
    Q_INIT_RESOURCE(guide);
}

QUrl CGuideWindow::GuideSource(const std::string& languageCode)
{
    return QUrl(languageCode == "GE" ? QStringLiteral("qrc:/guide/guide-ge.html")
                                     : QStringLiteral("qrc:/guide/guide-en.html"));
}

CGuideWindow::CGuideWindow(const std::string& languageCode, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    InitGuideResource();
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(CNText(eStrGuideTitle));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("GuideBrowser"));
    m_browser->setAccessibleName(windowTitle());
    // The guide links only to its own anchors; nothing outside it is opened.
    m_browser->setOpenExternalLinks(false);
    m_browser->setSource(GuideSource(languageCode));

    auto button = [this](unsigned text, const char* name)
    {
        auto* b = new QPushButton(CNText(text), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_back = button(eStrGuideBack, "GuideBack");
    m_forward = button(eStrGuideForward, "GuideForward");
    m_contents = button(eStrGuideHome, "GuideContents");
    m_close = button(eStrClose, "GuideClose");
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(m_back);
    navigation->addWidget(m_forward);
    navigation->addWidget(m_contents);
    navigation->addStretch(1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigation);
    layout->addWidget(m_browser, 1);
    layout->addLayout(closeRow);

    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QPushButton::clicked, this, &CGuideWindow::ShowContents);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);

    // The browser's own Alt+Left and Alt+Right work only while it has the
    // focus; these work anywhere in the window, as Esc does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, m_browser, &QTextBrowser::backward);
    auto* forward = new QShortcut(QKeySequence::Forward, this);
    connect(forward, &QShortcut::activated, m_browser, &QTextBrowser::forward);

    setFocusProxy(m_browser);
    m_browser->setFocus(); // the keys scroll the text as soon as the window shows
    resize(760, 680);
}

void CGuideWindow::ShowContents()
{
    // the table of contents opens the page: a visit to the page's top, which
    // Back leaves again
    m_browser->home();
}
