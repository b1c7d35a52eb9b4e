/*
 * Builds the main window and ties its parts together: menus, toolbars, the option pane with its
 * word page, and the tabs of views. Create follows the constructor and keeps a fixed order, since
 * the toolbars reuse a menu and the stored layout is restored onto bars that exist. Commands pass
 * from the command table through OnCommand to the router. RequestUpdate gathers the many reasons
 * for refreshing command states into one queued UpdateCommands. The option pane holds the user's
 * entries until ReadSettings checks them and copies them into the settings.
 */
#include "shell/mainframe.h"
#include "shell/dialogs/appdialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "appviews/glwindow.h"
#include "appviews/solvecommands.h"
#include "controls/menubutton.h"
#include "controls/numberedit.h"
#include "controls/rollupctrl.h"
#include "controls/workpane.h"
#include "fonts/qfontrecord.h"
#include "inputwatch.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "profile/profile.h"
#include "shell/commandrouter.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/customizedlg.h"
#include "shell/guidewindow.h"
#include "shell/printexport.h"
#include "shell/recentfiles.h"
#include "shell/settingdlg.h"
#include "shell/texts.h"
#include "shell/viewlayoutdlg.h"
#include "shell/zoombox.h"
#include "viewfactory.h"
#include "wordselui/sourcedlg.h"
#include "wordselui/srcallwordsdlg.h"
#include "wordselui/srcdlg.h"
#include "wordselui/wordsources.h"

namespace
{

// Profile sections: the word page's row heights are kept under the first, the window's geometry
// and bar layout under the second.
const QString kSettings = QStringLiteral("Settings");
const QString kWorkSpace = QStringLiteral("WorkSpace");

// The word-source pages of the roll-up panel.
constexpr int kThemesPage = 3;
// Pages count from 0 in the order of the AddPage calls: 0 and 1 in CreateOptionPane, then 2, 3 and
// 4 in CreateSourcePages. A page added or moved there shifts these numbers.
constexpr int kWordsPage = 4;

// Marks the View menu's entries of the view bars, which follow the layout.
constexpr const char* kViewBarEntry = "viewBarEntry";

// A splitter of the word page that remembers the heights of its two rows.
class CWordSplitter : public QSplitter
{
public:
    CWordSplitter(CProfile& profile, QWidget* parent)
        : QSplitter(Qt::Vertical, parent), m_profile(profile)
    {
        setObjectName(QStringLiteral("WordPageSplitter"));
        setHandleWidth(4);
        setChildrenCollapsible(false);
        // splitterMoved comes from dragging the handle and not from setSizes, so the resizing
        // below doesn't overwrite the heights the user chose.
        connect(this, &QSplitter::splitterMoved, this,
                [this]
                {
                    const QList<int> s = sizes();
                    if (s.size() == 2)
                    {
                        m_profile.WriteInt(kSettings, QStringLiteral("Top_Height"), s[0]);
                        m_profile.WriteInt(kSettings, QStringLiteral("Bottom_Height"), s[1]);
                    }
                });
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QSplitter::resizeEvent(event);
        const int height = contentsRect().height() - handleWidth();
        // A resize can come before both rows are in place, and there is nothing to divide then.
        if (height <= 0 || count() != 2)
            return;
        const int top = m_profile.GetInt(kSettings, QStringLiteral("Top_Height"), 0, 0, 1000000);
        const int bottom =
            m_profile.GetInt(kSettings, QStringLiteral("Bottom_Height"), 0, 0, 1000000);
        // The stored pixel heights serve only as a ratio. With 120 and 80 stored and 300 to
        // divide, the top row gets 300 * 120 / 200 = 180 and the bottom row 120; with nothing
        // stored the top gets two thirds, 200 of 300. The product is taken in 64 bits, as a large
        // stored height times the window's height could overflow an int.
        const long long first = top + bottom > 0
                                    ? static_cast<long long>(height) * top / (top + bottom)
                                    : static_cast<long long>(height) * 2 / 3;
        setSizes({static_cast<int>(first), height - static_cast<int>(first)});
    }

private:
    CProfile& m_profile;
};

CDocViewWindow* WindowOf(QWidget* w)
{
    // A cross cast from the widget side to the view interface: null for a null pointer and for a
    // widget that is no crossword view.
    return dynamic_cast<CDocViewWindow*>(w);
}

bool IsDocumentFile(const QUrl& url)
{
    return url.isLocalFile() &&
           url.toLocalFile().endsWith(QLatin1String(".cnq"), Qt::CaseInsensitive);
}

} // namespace

CMainFrame::CMainFrame(CCrucinetApp& app, CCrucinetDoc& doc)
    : m_app(app), m_doc(doc), m_commands(this)
{
    setObjectName(QStringLiteral("MainFrame"));
    m_context = {&app, &doc, this};
    m_views = std::make_unique<CFrameViews>(app, doc, *this);
    m_frameTitle = CNText(eStrProgramName);
    setAcceptDrops(true);
    m_generationTimer.setInterval(1000);
    connect(&m_generationTimer, &QTimer::timeout, this, &CMainFrame::OnTimerTick);
    m_statusTimer.setInterval(200);
    connect(&m_statusTimer, &QTimer::timeout, this, &CMainFrame::UpdateStatus);
    m_printExport = std::make_unique<CPrintExport>(app, doc, this);
    m_router = std::make_unique<CCommandRouter>(*this);
}

CMainFrame::~CMainFrame()
{
    // Deleting a view that has the focus makes Qt report a focus change, and OnFocusChanged must
    // not run on a half destroyed frame.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The crossword windows answer through m_views until they are gone.
    delete m_view;
    // The word list and the clue window live in the option pane and were made with the same
    // context, so they too go before m_views.
    delete m_optionPane;
}

bool CMainFrame::Create()
{
    // The actions must exist before the menus and bars pick them up, and the user's shortcuts are
    // loaded once the table has its commands.
    m_commands.Create();
    m_commands.LoadShortcuts(m_app.Profile());
    connect(&m_commands, &CCommandTable::Triggered, this, &CMainFrame::OnCommand);
    for (const int id : m_commands.Ids())
        addAction(m_commands.Action(id)); // shortcuts work while the menu bar is disabled

    CreateMenus();
    // The solving bar's menu button takes m_solveMenu, so the menus come first.
    CreateToolBars();
    CreateStatusBar();
    m_view = new CCrucinetView(m_context, this, this);
    setCentralWidget(m_view);
    if (!CreateOptionPane())
        return false;

    // docking as the bars allow
    setDockNestingEnabled(true);
    // the option pane runs the full height beside view bars docked below
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    m_mainBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_solvingBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_mainBar);
    addToolBar(Qt::TopToolBarArea, m_solvingBar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_displayBar);
    addToolBar(Qt::TopToolBarArea, m_slicesBar);
    addToolBar(Qt::TopToolBarArea, m_paperBar);
    addDockWidget(Qt::LeftDockWidgetArea, m_optionPane);
    m_optionPane->setAllowedAreas(Qt::LeftDockWidgetArea);

    resize(1100, 760);
    QByteArray state;
    if (m_app.Profile().GetBytes(kWorkSpace, QStringLiteral("Geometry"), state))
        restoreGeometry(state);
    // restoreState finds bars and docks by object name, so it runs after those above are added,
    // and renaming one makes it lose its stored place.
    if (m_app.Profile().GetBytes(kWorkSpace, QStringLiteral("State"), state))
        restoreState(state);

    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::OnFocusChanged);
    connect(m_view, &QTabWidget::currentChanged, this,
            [this](int index)
            {
                // the word list grid handles none of the views' commands
                QWidget* w = m_view->widget(index);
                // With the last tab gone the index is -1, widget() gives null and no view is
                // active.
                SetActiveView(w != nullptr ? WindowOf(w) : nullptr);
                RequestUpdate();
            });
    m_optionPane->SetActivePage(0);
    // Command states change with what the user does and with the document,
    // which asks for a refresh itself: no polling while nothing happens.
    m_inputWatch = std::make_unique<CInputWatch>([this] { RequestUpdate(); }, nullptr);
    UpdateSearchFieldFont();
    UpdateTitle();
    UpdateCommands();
    return true;
}

// ---------------------------------------------------------------------------
// Bars

void CMainFrame::CreateMenus()
{
    auto action = [this](int id) { return m_commands.Action(id); };
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu* file = bar->addMenu(CNText(eStrMenuFile));
    file->setObjectName(QStringLiteral("FileMenu"));
    for (const int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS})
        file->addAction(action(id));
    file->addSeparator();
    for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        file->addAction(action(id));
    file->addSeparator();
    file->addAction(action(ID_FILE_EXPORT));
    file->addSeparator();
    m_recentMenu = file->addMenu(CNText(eStrRecentFiles));
    m_recentMenu->setObjectName(QStringLiteral("RecentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &CMainFrame::FillRecentMenu);
    file->addSeparator();
    file->addAction(action(ID_APP_EXIT));

    QMenu* crossword = bar->addMenu(CNText(eStrMenuCrossword));
    crossword->setObjectName(QStringLiteral("CrosswordMenu"));
    for (const int id : {ID_GENERATE, ID_STOP})
        crossword->addAction(action(id));
    crossword->addSeparator();
    for (const int id : {ID_STATISTICS, ID_VIEW_LAYOUT})
        crossword->addAction(action(id));
    crossword->addSeparator();
    crossword->addAction(action(ID_OPTIONS));

    QMenu* view = bar->addMenu(CNText(eStrMenuView));
    view->setObjectName(QStringLiteral("ViewMenu"));
    m_toolbarsMenu = view->addMenu(CNText(ID_TOOLBARS));
    m_toolbarsMenu->setObjectName(QStringLiteral("ToolbarsMenu"));
    for (const int id :
         {ID_VIEW_SOLVING_BAR, ID_VIEW_DISPLAY_BAR, ID_VIEW_SLICES_BAR, ID_VIEW_PAPER_BAR})
        m_toolbarsMenu->addAction(action(id));
    view->addAction(action(ID_VIEW_OPTION_PANE));
    view->addAction(action(ID_SETTINGS_PAGE));
    view->addAction(action(ID_WORDS_PAGE));
    // then the view bars of the layout: a closed one is shown again here
    QAction* viewBarsEnd = view->addSeparator();
    connect(view, &QMenu::aboutToShow, this,
            [this, view, viewBarsEnd]
            {
                // actions() returns a copy, so entries can be removed while it is walked.
                // removeAction only takes them out of the menu: they belong to the dock widgets.
                for (QAction* a : view->actions())
                    if (a->property(kViewBarEntry).toBool())
                        view->removeAction(a);
                for (QAction* a : ViewBarActions())
                    view->insertAction(viewBarsEnd, a);
            });
    for (const int id : {ID_NEXT_TAB, ID_PREVIOUS_TAB, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_FIT})
        view->addAction(action(id));
    view->addSeparator();
    view->addAction(action(ID_KEYBOARD));
    view->addAction(action(ID_CUSTOMIZE));

    m_solveMenu = bar->addMenu(CNText(eStrMenuSolve));
    m_solveMenu->setObjectName(QStringLiteral("SolveMenu"));
    // A 0 in kSolveCommands stands for a separator; the solving bar reads the same list in the
    // same way.
    for (const int id : kSolveCommands)
    {
        if (id == 0)
            m_solveMenu->addSeparator();
        else
            m_solveMenu->addAction(action(id));
    }
    m_solveMenu->addSeparator();
    for (const int id : {ID_SHOW_LETTERS, ID_SHOW_WORD_NUMBERS, ID_SHOW_SEARCH_NUMBERS,
                         ID_SHOW_LETTER_NUMBERS, ID_SHOW_GRID})
        m_solveMenu->addAction(action(id));
    m_solveMenu->addSeparator();
    for (const int id :
         {ID_SLICE_XY, ID_SLICE_XZ, ID_SLICE_YZ, ID_SLICE_NONE, ID_LAYER_PREVIOUS, ID_LAYER_NEXT})
        m_solveMenu->addAction(action(id));
    m_solveMenu->addSeparator();
    for (const int id : {ID_PAPER_WHITE, ID_PAPER_TEXTURED, ID_PAPER_NONE, ID_RESET_VIEW})
        m_solveMenu->addAction(action(id));

    QMenu* help = bar->addMenu(CNText(eStrMenuHelp));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(action(ID_HELP));
    help->addSeparator();
    help->addAction(action(ID_APP_ABOUT));

    // findChildren also finds the submenus, but only those that exist by now, so a menu added
    // later needs its own connection. The states are refreshed at once here, as a queued refresh
    // could come after the menu is drawn.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
}

// Builds a bar from command ids, where 0 puts in a separator. The name is what saveState and
// restoreState know the bar by, and ToolBar() has to list the resource number.
QToolBar* CMainFrame::AddToolBar(int resource, unsigned title, const QString& name,
                                 std::initializer_list<int> ids)
{
    auto* bar = new QToolBar(WithoutMnemonic(CNText(title)), this);
    bar->setObjectName(name);
    bar->setProperty("resource", resource);
    bar->setIconSize(QSize(22, 22));
    for (const int id : ids)
    {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(m_commands.Action(id));
    }
    return bar;
}

void CMainFrame::CreateToolBars()
{
    // The list ends with zoom out because the zoom box and zoom in are added below, which puts the
    // box between the two.
    m_mainBar = AddToolBar(128, eStrMainToolbar, QStringLiteral("MainToolbar"),
                           {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_STOP, 0, ID_ZOOM_OUT});
    // File New shows its text beside the image
    if (auto* b =
            qobject_cast<QToolButton*>(m_mainBar->widgetForAction(m_commands.Action(ID_FILE_NEW))))
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The box is given functions instead of a view: the active view changes, so it is looked up at
    // each call.
    m_zoom = new CZoomBox(
        m_mainBar, [this] { return ActiveView(); }, [this] { RequestUpdate(); });
    m_mainBar->addWidget(m_zoom->Box());
    m_mainBar->addAction(m_commands.Action(ID_ZOOM_IN));
    m_mainBar->addSeparator();
    m_mainBar->addAction(m_commands.Action(ID_APP_ABOUT));

    // Starts empty, since the search field and the menu button have to stand before the commands.
    m_solvingBar = AddToolBar(184, eStrSolvingBar, QStringLiteral("SolvingToolbar"), {});
    m_searchField = new QLineEdit(m_solvingBar);
    m_searchField->setObjectName(QStringLiteral("SearchWord%1").arg(ID_SEARCH_WORD));
    m_searchField->setReadOnly(true);
    m_searchField->setFixedWidth(128);
    m_searchField->setAccessibleName(WithoutMnemonic(CNText(ID_SEARCH_WORD)));
    m_searchField->setToolTip(CommandToolTip(ID_SEARCH_WORD));
    m_solvingBar->addWidget(m_searchField);
    auto* menuButton =
        new CCNMenuButton(m_commands.Action(ID_STATISTICS), m_solveMenu, m_solvingBar);
    menuButton->setObjectName(QStringLiteral("MenuButton32878"));
    menuButton->setAccessibleName(WithoutMnemonic(CNText(ID_STATISTICS)));
    m_solvingBar->addWidget(menuButton);
    for (const int id : kSolveCommands)
    {
        if (id == 0)
            m_solvingBar->addSeparator();
        else
            m_solvingBar->addAction(m_commands.Action(id));
    }

    m_displayBar = AddToolBar(194, eStrDisplayBar, QStringLiteral("DisplayToolbar"),
                              {ID_SHOW_LETTERS, ID_SHOW_WORD_NUMBERS, ID_SHOW_SEARCH_NUMBERS,
                               ID_SHOW_LETTER_NUMBERS, ID_SHOW_GRID, 0, ID_RESET_VIEW});
    m_paperBar = AddToolBar(282, eStrPaperBar, QStringLiteral("PaperToolbar"),
                            {ID_PAPER_WHITE, ID_PAPER_TEXTURED, ID_PAPER_NONE});
    m_slicesBar = AddToolBar(259, eStrSlicesBar, QStringLiteral("SlicesToolbar"),
                             {ID_SLICE_XY, ID_SLICE_XZ, ID_SLICE_YZ, ID_SLICE_NONE});
}

QToolBar* CMainFrame::ToolBar(int resource) const
{
    // The numbers are those given to AddToolBar in CreateToolBars; an unknown one gives null.
    switch (resource)
    {
    case 128:
        return m_mainBar;
    case 184:
        return m_solvingBar;
    case 194:
        return m_displayBar;
    case 259:
        return m_slicesBar;
    case 282:
        return m_paperBar;
    default:
        return nullptr;
    }
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_statusTime = new QLabel(bar);
    m_statusTime->setObjectName(QStringLiteral("StatusTime"));
    m_statusWords = new QLabel(bar);
    m_statusWords->setObjectName(QStringLiteral("StatusWords"));
    for (QLabel* l : {m_statusTime, m_statusWords})
    {
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(l);
    }
    bar->showMessage(CNText(eStrReady));
}

bool CMainFrame::CreateOptionPane()
{
    m_optionPane = new CWorkPane(WithoutMnemonic(CNText(ID_VIEW_OPTION_PANE)), this);
    m_optionPane->setObjectName(QStringLiteral("OptionPane"));
    m_optionPane->setMinimumWidth(200);

    m_rollup = new CRollupCtrl(m_optionPane);
    m_rollup->setObjectName(QStringLiteral("RollupCtrl33211"));
    m_settingDlg = new CSettingDlg;
    m_genSettingDlg = new CGenSettingDlg;
    m_rollup->AddPage(CNDlgText(153), m_settingDlg, true);
    m_rollup->AddPage(CNDlgText(198), m_genSettingDlg, true);
    CreateSourcePages();
    // Added first and so page 0; the word page becomes page 1. ShowOptionPane relies on these
    // numbers.
    m_optionPane->AddPage(m_rollup, WithoutMnemonic(CNText(ID_SETTINGS_PAGE)));
    // wide enough for the pages beside a vertical scroll bar
    m_optionPane->setMinimumWidth(
        std::max(200, m_rollup->MinimumColumnWidth() +
                          m_rollup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8));

    m_wordPage = new QWidget(m_optionPane);
    m_wordPage->setObjectName(QStringLiteral("WordPage"));
    auto* layout = new QVBoxLayout(m_wordPage);
    layout->setContentsMargins(0, 0, 0, 0);
    m_optionPane->AddPage(m_wordPage, WithoutMnemonic(CNText(ID_WORDS_PAGE)));
    if (!PrepareWordPage(eTypeClassic, true))
        return false;

    // the pages start from the settings
    const GenerationSettings& s = m_app.Settings().m_document.m_generation;
    // A negative code page counts as 0. It is set before SetData, so that the page knows the
    // dictionary's code page when the search word arrives.
    m_settingDlg->SetCodePage(
        static_cast<unsigned>(std::max(0, m_app.Dictionaries().WordCodePage())));
    m_settingDlg->SetData(s);
    m_genSettingDlg->SetSizes(s.m_sizeX, s.m_sizeY, s.m_sizeZ);
    // Whole minutes only: a stored limit of 330 seconds shows as 5, which ReadSettings later takes
    // as unchanged.
    m_genSettingDlg->SetMinutes(s.m_bigTimeLimit / 60);
    m_genSettingDlg->SetSequential(s.m_sequential);
    m_genSettingDlg->SetSearchMode(m_app.Settings().m_document.m_searchMode);
    return true;
}

void CMainFrame::CreateSourcePages()
{
    CWordSources& sources = m_app.WordSources();
    m_sourceDlg = new CSourceDlg(sources);
    m_srcDlg = new CSrcDlg(sources);
    m_srcAllWordsDlg = new CSrcAllWordsDlg(sources);
    // 0 opens the themes page and any other value the words page, so exactly one of the two starts
    // expanded.
    const bool themes = sources.ThemesOrWords() == 0;
    m_rollup->AddPage(CNDlgText(199), m_sourceDlg, true);
    m_rollup->AddPage(CNDlgText(155), m_srcDlg, themes);
    m_rollup->AddPage(CNDlgText(201), m_srcAllWordsDlg, !themes);
    connect(&sources, &CWordSources::ShowThemesPane, this, &CMainFrame::ShowThemesPane);
    connect(&sources, &CWordSources::DictionaryChanged, this, &CMainFrame::OnDictionaryChanged);
}

void CMainFrame::ShowThemesPane(bool themes)
{
    // the themes radio shows the themes pane and rolls the words pane up,
    // the words radio the other way round
    const int shown = themes ? kThemesPage : kWordsPage;
    // a refresh that keeps the pane as it is leaves the panel where it is
    const bool change = !m_rollup->IsPageExpanded(shown) ||
                        m_rollup->IsPageExpanded(themes ? kWordsPage : kThemesPage);
    // These two calls make both tests above come out false, so change has to be worked out before
    // them.
    m_rollup->ExpandPage(kThemesPage, themes);
    m_rollup->ExpandPage(kWordsPage, !themes);
    // after the column has taken its new height
    if (change)
        QTimer::singleShot(0, m_rollup, [this, shown] { m_rollup->ScrollToPage(shown); });
}

void CMainFrame::OnDictionaryChanged()
{
    // The panes refill themselves; the word list shows the new fonts and the
    // search word is written in the new dictionary's code page.
    m_settingDlg->SetCodePage(
        static_cast<unsigned>(std::max(0, m_app.Dictionaries().WordCodePage())));
    if (CWordGridWindow* grid = m_view->WordGrid())
        grid->WordGridChanged(-1, false);
    RequestUpdate();
}

std::vector<QAction*> CMainFrame::ViewBarActions() const
{
    std::vector<QAction*> actions;
    if (m_view == nullptr)
        return actions;
    const std::vector<QDockWidget*> bars = m_view->ViewBars();
    for (size_t i = 0; i < bars.size(); ++i)
    {
        // The action belongs to its dock widget and lasts only as long as the bar does, so the
        // list is built anew for each menu that shows it.
        QAction* a = bars[i]->toggleViewAction();
        // The property lets the View menu find and remove these entries when it is opened again
        // with other bars.
        a->setProperty(kViewBarEntry, true);
        // several bars of the same kind are told apart by their number
        a->setText(bars.size() > 1 ? QStringLiteral("%1 %2").arg(bars[i]->windowTitle()).arg(i + 1)
                                   : bars[i]->windowTitle());
        actions.push_back(a);
    }
    return actions;
}

QMenu* CMainFrame::createPopupMenu()
{
    // the list of toolbars and the option pane
    auto* menu = new QMenu(this);
    menu->addActions(m_toolbarsMenu->actions());
    menu->addAction(m_commands.Action(ID_VIEW_OPTION_PANE));
    for (QAction* a : ViewBarActions())
        menu->addAction(a);
    UpdateCommands();
    return menu;
}

// ---------------------------------------------------------------------------
// Settings pages

bool CMainFrame::ReadSettings(GenerationSettings& s, bool silent)
{
    // Copies the pages into s after checking them. With silent off, the first bad value is
    // reported and false returned; with silent on, it is replaced and the result is true. The
    // search word, its mode and the type are written before the sizes are checked, so after a
    // false s may be changed in part.
    if (m_settingDlg == nullptr || m_genSettingDlg == nullptr)
        return false;
    // The word is checked against the dictionary in use now, which may have changed since the page
    // was filled.
    m_settingDlg->SetCodePage(
        static_cast<unsigned>(std::max(0, m_app.Dictionaries().WordCodePage())));
    std::string word;
    const CSettingDlg::ESearchWord searchWord = m_settingDlg->SearchWord(word);
    if (searchWord != CSettingDlg::eSearchWordOk)
    {
        if (!silent)
        {
            if (searchWord == CSettingDlg::eSearchWordTooLong)
                m_app.Prompts().Message(eStrSearchWordTooLong, eMsgOk,
                                        {static_cast<int>(SETTINGS_MAX_SEARCH_WORD)});
            else
                QMessageBox::warning(this, CNText(eStrProgramName), CNText(eStrSearchWordCodePage));
            return false;
        }
        word = s.m_searchWord; // closing keeps the stored word
    }
    s.m_searchWord = word;
    s.m_searchWordMode = m_settingDlg->Mode();
    // A negative type means that none is chosen, and the stored one stays.
    if (m_settingDlg->Type() >= 0)
        s.m_type = static_cast<TCNType>(m_settingDlg->Type());

    int values[3] = {m_genSettingDlg->X(), m_genSettingDlg->Y(), m_genSettingDlg->Z()};
    // An entry of 7 against a stored 300 seconds sets both limits to 420 below, while 5 equals 300
    // / 60 and changes neither.
    int minutes = m_genSettingDlg->Minutes();
    for (int axis = 0; axis < 3; ++axis)
    {
        if (values[axis] >= 1 && values[axis] <= kCNMaxSide)
            continue;
        if (!silent)
        {
            // The texts for X, Y and Z have to follow each other from eStrSizeX: axis 2 gives
            // eStrSizeX + 2.
            m_app.Prompts().Message(static_cast<int>(eStrSizeX) + axis, eMsgOk, {});
            return false;
        }
        values[axis] = 5;
    }
    if (minutes < 1 || minutes > 1000)
    {
        if (!silent)
        {
            m_app.Prompts().Message(eStrMinutes, eMsgOk, {});
            return false;
        }
        minutes = 2;
    }
    s.m_sizeX = values[0];
    s.m_sizeY = values[1];
    s.m_sizeZ = values[2];
    s.m_sequential = m_genSettingDlg->Sequential();
    // The search mode is a profile value of its own beside the record.
    m_app.Settings().m_document.m_searchMode = m_genSettingDlg->SearchMode();
    // The page shows the limit in whole minutes: as long as it shows the
    // stored limit, both limits stay as they are (300 and 120 seconds at
    // first); a changed number of minutes sets both.
    if (minutes != s.m_bigTimeLimit / 60)
        s.m_timeLimit = s.m_bigTimeLimit = minutes * 60;
    return true;
}

void CMainFrame::ShowSettings(const GenerationSettings& s)
{
    m_settingDlg->SetCodePage(
        static_cast<unsigned>(std::max(0, m_app.Dictionaries().WordCodePage())));
    m_settingDlg->SetData(s);
    // The minutes, the sequential choice and the search mode on the page are left as they stand.
    m_genSettingDlg->SetSizes(s.m_sizeX, s.m_sizeY, s.m_sizeZ);
    RefreshSourcePages();
}

bool CMainFrame::ValidateSizePage()
{
    // Checks without storing anything, and ends by showing the stored sizes. ReadSettings has to
    // come first, or sizes just typed are replaced on the page by the old ones.
    const int values[4] = {m_genSettingDlg->X(), m_genSettingDlg->Y(), m_genSettingDlg->Z(),
                           m_genSettingDlg->Minutes()};
    for (int i = 0; i < 4; ++i)
    {
        // The first three are sides, up to kCNMaxSide, and the fourth is the minutes, up to 1000.
        // Its message is eStrSizeX + 3, so that text must follow the three for the sizes.
        const int high = i < 3 ? kCNMaxSide : 1000;
        if (values[i] < 1 || values[i] > high)
        {
            m_app.Prompts().Message(static_cast<int>(eStrSizeX) + i, eMsgOk, {});
            return false;
        }
    }
    // the size check may have enlarged the box: show what will be generated
    const GenerationSettings& s = m_app.Settings().m_document.m_generation;
    m_genSettingDlg->SetSizes(s.m_sizeX, s.m_sizeY, s.m_sizeZ);
    return true;
}

void CMainFrame::RefreshSourcePages()
{
    // pages 3, 4 and 2 read the current dictionary again
    if (m_srcDlg != nullptr)
        m_srcDlg->Refresh();
    if (m_srcAllWordsDlg != nullptr)
        m_srcAllWordsDlg->Refresh();
    if (m_sourceDlg != nullptr)
        m_sourceDlg->Refresh();
    emit SourcePagesRefresh();
}

// ---------------------------------------------------------------------------
// Word page

bool CMainFrame::PrepareWordPage(TCNType type, bool hasDescriptions)
{
    // Rebuilds the word page for a crossword type: a letter table for eTypeZahlen and a word list
    // for the others, with a clue window below when there are descriptions. Window pointers taken
    // earlier are dead after a rebuild, so DocumentWindows has to be asked again.
    const EDocView listKind = type == eTypeZahlen ? eDocViewLetterTable : eDocViewWordList;
    EDocView current;
    const bool sameList = m_wordList && WindowOf(m_wordList) != nullptr &&
                          WindowOf(m_wordList)->DocView(current) && current == listKind;
    // The splitter exists only in the layout with a clue window, so its presence tells which
    // layout is up. If kind and layout both fit, the windows stay as they are.
    if (sameList && hasDescriptions == (m_wordSplitter != nullptr))
        return true;

    const int activePage = m_optionPane->ActivePage();
    // Deleting the splitter deletes the list and clue windows inside it. The two pointers are
    // guarded and read null from then on, so the deletes below do something only where the list
    // stood on the page alone.
    delete m_wordSplitter;
    m_wordSplitter = nullptr;
    delete m_wordList.data();
    delete m_wordClue.data();

    CDocViewWindow* list = nullptr;
    if (hasDescriptions)
    {
        m_wordSplitter = new CWordSplitter(m_app.Profile(), m_wordPage);
        list = CreateDocViewWindow(listKind, m_context, m_wordSplitter);
        CDocViewWindow* clue = CreateDocViewWindow(eDocViewClueText, m_context, m_wordSplitter);
        if (list == nullptr || clue == nullptr)
            return false;
        m_wordSplitter->addWidget(list->Widget());
        m_wordSplitter->addWidget(clue->Widget());
        m_wordClue = clue->Widget();
        m_wordPage->layout()->addWidget(m_wordSplitter);
    }
    else
    {
        list = CreateDocViewWindow(listKind, m_context, m_wordPage);
        if (list == nullptr)
            return false;
        m_wordPage->layout()->addWidget(list->Widget());
    }
    m_wordList = list->Widget();
    m_optionPane->SetActivePage(activePage);
    return true;
}

std::vector<CDocViewWindow*> CMainFrame::WordPageWindows() const
{
    std::vector<CDocViewWindow*> windows;
    if (m_wordList)
        windows.push_back(WindowOf(m_wordList));
    if (m_wordClue)
        windows.push_back(WindowOf(m_wordClue));
    return windows;
}

std::vector<CDocViewWindow*> CMainFrame::DocumentWindows(bool withPreview) const
{
    // The preview comes first, then the word page, then the layout's tabs. Entries can be null, so
    // callers test each one.
    std::vector<CDocViewWindow*> windows;
    if (withPreview && m_view != nullptr)
        if (CDocViewWindow* p = m_view->Preview())
            windows.push_back(p);
    for (CDocViewWindow* w : WordPageWindows())
        windows.push_back(w);
    if (m_view != nullptr)
        for (CDocViewWindow* w : m_view->LayoutWindows())
            windows.push_back(w);
    return windows;
}

// ---------------------------------------------------------------------------
// Bars on and off, option pane, title

void CMainFrame::EnableBars(bool enable)
{
    menuBar()->setEnabled(enable);
    m_optionPane->setEnabled(enable);
    RequestUpdate();
}

void CMainFrame::ShowOptionPane(bool settingsPage)
{
    m_optionPane->show();
    m_optionPane->raise();
    m_optionPane->SetActivePage(settingsPage ? 0 : 1);
}

bool CMainFrame::IsOptionPaneShown() const
{
    return m_optionPane->isVisible() && isVisible();
}

void CMainFrame::SetTitleForType(int type)
{
    m_frameTitle = CNText(eStrTitle) + QLatin1Char(' ');
    // The names follow eStrTypeName0 in the order of TCNType. A type outside the range adds no
    // name, and UpdateTitle trims the space that is then left at the end.
    if (type >= eTypeClassic && type <= eTypeKreuz)
        m_frameTitle += CNText(eStrTypeName0 + static_cast<unsigned>(type));
    UpdateTitle();
}

void CMainFrame::UpdateTitle()
{
    const std::string& path = m_doc.GetPathName();
    const QString name =
        path.empty() ? CNText(eStrUntitled) : QFileInfo(QString::fromStdString(path)).fileName();
    // Qt shows [*] as an asterisk while the window is marked modified and hides it otherwise. A
    // changed puzzles/animals.cnq gives animals.cnq*, a dash and the frame title.
    setWindowTitle(name + QStringLiteral("[*] - ") + m_frameTitle.trimmed());
    setWindowModified(m_doc.IsModified());
}

void CMainFrame::UpdateSearchFieldFont()
{
    if (m_searchField == nullptr)
        return;
    // pixelSize() is -1 for a font set in points, and such a font passes the limit below
    // unchanged.
    QFont font = QFontFromRecord(m_app.Settings().m_document.LabelFont);
    // the field keeps the height of the toolbar
    if (font.pixelSize() > 24)
        font.setPixelSize(24);
    m_searchField->setFont(font);
}

void CMainFrame::CheckDone(QWidget* from, const std::vector<CNPoint>& wrong)
{
    // Every document window but the one that made the check gets the list, also when it is empty.
    // The preview is left out.
    for (CDocViewWindow* w : DocumentWindows(false))
        if (w != nullptr && w->Widget() != from)
            w->ShowCheckMarks(wrong);
    if (!wrong.empty())
    {
        statusBar()->showMessage(
            CNText(eStrCheckWrongCount).arg(static_cast<qulonglong>(wrong.size())));
        return;
    }
    statusBar()->showMessage(CNText(eStrCheckNoneWrong));
    m_app.Prompts().Message(eStrCheckNoneWrong, eMsgOk, {});
}

bool CMainFrame::ConfirmRevealPuzzle()
{
    return m_app.Prompts().Message(eStrRevealPuzzleAsk, eMsgYesNo, {}) == eAnswerYes;
}

void CMainFrame::PuzzleSolved(TCNType type)
{
    const int text = type == eTypeKreuz ? eStrWordSearchSolved : eStrPuzzleSolved;
    statusBar()->showMessage(CNText(static_cast<unsigned>(text)));
    // The crossword is still telling its views of the last change: the box
    // waits until they have all heard of it.
    QTimer::singleShot(0, this, [this, text] { m_app.Prompts().Message(text, eMsgOk, {}); });
}

void CMainFrame::RefreshViews()
{
    // The working copy in m_views is renewed before the windows are told. Left stale, it would
    // also be written back over the changed settings at the next UpdateAllViews.
    m_views->ReloadSettings();
    for (CDocViewWindow* w : DocumentWindows(true))
        if (w != nullptr)
            w->SourceDataChanged();
    UpdateSearchFieldFont();
}

// ---------------------------------------------------------------------------
// Generation

bool CMainFrame::IsGenerating() const
{
    return m_doc.Busy();
}

int CMainFrame::PreviewWordCount() const
{
    const CPreviewChannel* channel = m_doc.GetPreviewChannel();
    // Without a channel the answer is -1, which UpdateStatus shows as an empty field.
    return channel != nullptr ? channel->WordCount() : -1;
}

void CMainFrame::StartGenerationTimer()
{
    // Stays set after the run, so that UpdateStatus goes on showing the time it took.
    m_hadRun = true;
    // The clock starts before UpdateStatus is called, which asks it whether a run is on. Of the
    // two timers, one counts the seconds and the other refreshes the status bar five times a
    // second.
    m_clock.Start();
    m_generationTimer.start();
    m_statusTimer.start();
    UpdateStatus();
}

void CMainFrame::StopGenerationTimer()
{
    m_generationTimer.stop();
    m_statusTimer.stop();
    // Stopped before UpdateStatus, which then takes the word count from the document's crossword
    // instead of the preview channel.
    m_clock.Stop();
    UpdateStatus();
}

void CMainFrame::OnTimerTick()
{
    // The seconds come from the clock and not from counting timeouts. With 0 the document isn't
    // told, but the tick signal is still sent.
    const int seconds = m_clock.Tick();
    if (seconds > 0)
        m_doc.UpdateGeneratorTime(seconds);
    emit GenerationTick(seconds);
    UpdateStatus();
}

void CMainFrame::UpdateStatus()
{
    const bool running = m_clock.IsRunning();
    const int t = m_clock.TotalSeconds();
    // 3725 seconds become 1, 2 and 5: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5.
    if (running || m_hadRun)
        m_statusTime->setText(CNTextF(eStrCaptionTime, {t / 3600, (t / 60) % 60, t % 60}));
    else
        m_statusTime->clear();
    int words = -1;
    if (running)
        words = PreviewWordCount();
    else if (CCW* cw = m_doc.GetCrossword())
        words = cw->WordsCount();
    m_statusWords->setText(words >= 0 ? CNTextF(eStrCaptionWords, {words}) : QString());
    if (running)
        statusBar()->showMessage(CNText(eStrGenerating));
}

// ---------------------------------------------------------------------------
// Commands

void CMainFrame::OnCommand(int id)
{
    m_router->Route(id);
}

void CMainFrame::OnFileNew()
{
    if (IsGenerating() || !m_doc.SaveModified())
        return;
    m_app.RequestNewCrossword();
    UpdateTitle();
    RequestUpdate();
}

void CMainFrame::OnFileOpen()
{
    if (IsGenerating() || !m_doc.SaveModified())
        return;
    const QString filter =
        CNText(eStrFileFilter) + QStringLiteral(";;") + CNText(eStrAllFilesFilter);
    const QString path = QFileDialog::getOpenFileName(this, WithoutMnemonic(CNText(ID_FILE_OPEN)),
                                                      QString(), filter);
    if (!path.isEmpty())
        m_app.OpenDocumentFile(path.toStdString());
}

bool CMainFrame::OnFileSave(bool saveAs)
{
    // False covers each way of not saving: a run in progress, no crossword, no path chosen or a
    // failed write.
    if (IsGenerating() || m_doc.GetCrossword() == nullptr)
        return false;
    std::string path = m_doc.GetPathName();
    // Save As and a first save ask for a path, which ChooseSavePath puts into path; a plain save
    // writes to the known file.
    if ((saveAs || path.empty()) && !m_app.Prompts().ChooseSavePath(path))
        return false;
    const bool saved = m_doc.OnSaveDocument(path);
    if (saved)
        m_app.Recent().Add(QString::fromStdString(path));
    UpdateTitle();
    return saved;
}

void CMainFrame::ShowGuide()
{
    // Made at the first call and only hidden when closed, so it keeps its page and place. The
    // language is the one in force at that first call.
    if (m_guide == nullptr)
    {
        // The guide is 760 by 680, so its own centre is at (379, 339); with the frame centred on
        // (600, 400) it is moved to (221, 61).
        m_guide = new CGuideWindow(m_app.LanguageCode(), this);
        // first over the main window, as a dialog comes; later where the
        // person moved it
        m_guide->move(frameGeometry().center() - m_guide->rect().center());
    }
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
}

void CMainFrame::OnStatistics()
{
    RunStatisticsDialog(m_app, this);
}

void CMainFrame::OnViewLayout()
{
    if (IsGenerating())
        return;
    CViewLayoutDlg dlg(m_doc.GetLayout(), this);
    connect(&dlg, &CViewLayoutDlg::ListFull, &dlg,
            [this] { m_app.Prompts().Message(eStrLayoutFull, eMsgOk, {LAYOUT_MAX_ENTRIES}); });
    // The dialog runs its own event loop, so the state tested at the top can have changed by the
    // time it closes.
    if (dlg.exec() != QDialog::Accepted || IsGenerating())
        return;
    // A value the option pane refuses is told, but the layout the user
    // confirmed applies all the same; a default is kept for the type shown.
    ReadSettings(m_app.Settings().m_document.m_generation, false);
    const int type = m_settingDlg != nullptr ? m_settingDlg->Type() : -1;
    const CTabLayout layout = dlg.Layout();
    m_doc.SetLayout(layout);
    if (dlg.MakeDefault() && type >= eTypeClassic && type <= eTypeKreuz)
        m_app.Settings().m_document.m_layoutTables[static_cast<size_t>(type)] = layout;
    m_doc.OnViewLayoutChanged();
}

void CMainFrame::UpdateCommands()
{
    // Cleared before the states are worked out, so a request made during that work queues another
    // round and isn't lost.
    m_updatePending = false;
    m_router->UpdateStates();
}

void CMainFrame::RequestUpdate()
{
    // However many requests come in during one event, a single update is queued; it runs when
    // control is back in the event loop.
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, &CMainFrame::UpdateCommands);
}

// ---------------------------------------------------------------------------
// Active view

CDocViewWindow* CMainFrame::ActiveView() const
{
    return m_activeView ? WindowOf(m_activeView) : nullptr;
}

void CMainFrame::ViewActivated(QWidget* view)
{
    SetActiveView(view != nullptr ? WindowOf(view) : nullptr);
}

void CMainFrame::SetActiveView(CDocViewWindow* view)
{
    QWidget* w = view != nullptr ? view->Widget() : nullptr;
    if (w == m_activeView)
        return;
    // Set before the view is told: if it reports back through CFrameViews::ViewActivated, the
    // comparison above ends the round.
    m_activeView = w;
    if (view != nullptr)
        view->ViewActivated();
    RequestUpdate();
}

void CMainFrame::OnFocusChanged(QWidget*, QWidget* now)
{
    // The focus is often on a child inside a view, so the parents are walked up to the nearest
    // one. With now null, as when the program loses the focus, the active view stays.
    for (QWidget* w = now; w != nullptr; w = w->parentWidget())
        if (CDocViewWindow* view = WindowOf(w))
        {
            SetActiveView(view);
            return;
        }
    // focus outside the views (toolbars, the option pane) keeps the active view
}

// ---------------------------------------------------------------------------
// Closing, dropping, the recent files

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (IsGenerating())
    {
        event->ignore();
        return;
    }
    // never refuses: a bad value is replaced, not reported
    ReadSettings(m_app.Settings().m_document.m_generation, true);
    if (!m_doc.SaveModified() || m_app.IsTerminating())
    {
        event->ignore();
        return;
    }
    // saved, or the changes were given up: no recovery copy is kept of them
    m_doc.SetModifiedFlag(false);
    if (!m_doc.GetPathName().empty())
        m_app.SetLastFile(m_doc.GetPathName());
    // Reached only when the window really closes, so a refused close stores no layout.
    SaveWorkspace();
    event->accept();
}

void CMainFrame::SaveWorkspace()
{
    CProfile& profile = m_app.Profile();
    profile.WriteBytes(kWorkSpace, QStringLiteral("State"), saveState());
    profile.WriteBytes(kWorkSpace, QStringLiteral("Geometry"), saveGeometry());
    m_commands.SaveShortcuts(profile);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // One document file among the dragged files is enough; dropEvent then opens the first such
    // file.
    if (std::any_of(urls.begin(), urls.end(), IsDocumentFile))
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls())
        if (IsDocumentFile(url))
        {
            event->acceptProposedAction();
            // after the drop has ended: opening may ask questions
            const std::string path = url.toLocalFile().toStdString();
            // Whether a run is on is tested when this fires, as one may have started since the
            // drop.
            QTimer::singleShot(0, this,
                               [this, path]
                               {
                                   if (!IsGenerating() && m_doc.SaveModified())
                                       m_app.OpenDocumentFile(path);
                               });
            return;
        }
}

void CMainFrame::FillRecentMenu()
{
    // Filled each time the menu opens, so the entries are current. The second argument is false
    // during a run, and each entry tests again when it is picked.
    m_app.Recent().FillMenu(*m_recentMenu, !IsGenerating(),
                            [this](const QString& file)
                            {
                                if (!IsGenerating() && m_doc.SaveModified())
                                    m_app.OpenDocumentFile(file.toStdString());
                            });
}

QComboBox* CMainFrame::ZoomBox() const
{
    return m_zoom != nullptr ? m_zoom->Box() : nullptr;
}
