// The main window: menu bar, toolbars, status bar, the option pane on the
// left (settings page with the roll-up panel, word page with the word list
// or letter table and the clue text) and the main tab view. It reads and
// shows the generation settings, routes commands to the active view, the
// document and itself, keeps the one-second generation timer and takes the
// generated crossword over from the worker.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "shell/commands.h"
#include "shell/frameviews.h"
#include "shell/genclock.h"
#include "shell/viewwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolBar;
class CCommandRouter;
class CCrucinetApp;
class CCrucinetView;
class CZoomBox;
class CGenSettingDlg;
class CGuideWindow;
class CInputWatch;
class CPrintExport;
class CRollupCtrl;
class CSettingDlg;
class CSourceDlg;
class CSrcAllWordsDlg;
class CSrcDlg;
class CWorkPane;

class CMainFrame : public QMainWindow
{
    Q_OBJECT
    // routes the commands over the windows, bars and panes made here
    friend class CCommandRouter;

public:
    CMainFrame(CCrucinetApp& app, CCrucinetDoc& doc);
    ~CMainFrame() override;

    // Builds every bar and pane; false when one cannot be made.
    bool Create();

    // ---- used by the document (through the application's host)
    bool ReadSettings(GenerationSettings& settings, bool silent);
    void ShowSettings(const GenerationSettings& settings);
    // Checks the size page as a generation would, with its messages.
    bool ValidateSizePage();
    bool PrepareWordPage(TCNType type, bool hasDescriptions);
    void EnableBars(bool enable);
    void StartGenerationTimer();
    void StopGenerationTimer();
    void UpdateSearchFieldFont();
    void ShowOptionPane(bool settingsPage);
    bool IsOptionPaneShown() const;
    void RefreshSourcePages();
    void SetTitleForType(int type);
    void RefreshViews();
    // A check in window `from` found `wrong`: every other crossword window
    // marks them; the status bar says how many, and a message that none
    // is wrong.
    void CheckDone(QWidget* from, const std::vector<CNPoint>& wrong);
    bool ConfirmRevealPuzzle();
    // The last change solved the puzzle: the status bar and a message say so.
    void PuzzleSolved(TCNType type);

    // ---- state
    CCrucinetView* TabView() const { return m_view; }
    CRollupCtrl* RollupCtrl() const { return m_rollup; }
    CWorkPane* OptionPane() const { return m_optionPane; }
    CSettingDlg* SettingPage() const { return m_settingDlg; }
    CGenSettingDlg* GenSettingPage() const { return m_genSettingDlg; }
    // pages 2-4 of the roll-up panel: dictionary, themes, all words
    CSourceDlg* SourcePage() const { return m_sourceDlg; }
    CSrcDlg* ThemesPage() const { return m_srcDlg; }
    CSrcAllWordsDlg* WordsPage() const { return m_srcAllWordsDlg; }
    // The user guide's window, made at the first call and kept when closed.
    void ShowGuide();
    CGuideWindow* Guide() const { return m_guide; }
    // Print, print preview and export of the current crossword.
    CPrintExport& PrintExport() { return *m_printExport; }
    CCommandTable& Commands() { return m_commands; }
    QToolBar* ToolBar(int resource) const; // 128, 184, 194, 259, 282
    QComboBox* ZoomBox() const;
    QLineEdit* SearchField() const { return m_searchField; }
    QLabel* StatusTime() const { return m_statusTime; }
    QLabel* StatusWords() const { return m_statusWords; }
    // The word page's views: the list (or letter table), then the clue text.
    std::vector<CDocViewWindow*> WordPageWindows() const;
    // Every crossword window in the document's view order (word page, then
    // the layout windows); the preview comes first when withPreview.
    std::vector<CDocViewWindow*> DocumentWindows(bool withPreview) const;
    CDocViewWindow* ActiveView() const;
    // What the crossword windows ask of the program.
    CFrameViews& Views() { return *m_views; }
    // A crossword window took the keyboard focus: commands go to it first.
    void ViewActivated(QWidget* view);
    // A generation is under way (from the request to the end of the hand-over).
    bool IsGenerating() const;
    // Seconds of the current or last run, frozen at its end.
    int ElapsedSeconds() const { return m_clock.TotalSeconds(); }
    // Words placed so far in the run, -1 when unknown.
    int PreviewWordCount() const;
    CGenerationClock& Clock() { return m_clock; }

    // ---- commands
    void OnCommand(int id);
    // Enabled, checked and text state of every command.
    void UpdateCommands();
    // Coalesces calls into one UpdateCommands on the next turn of the loop.
    void RequestUpdate();
    void UpdateTitle();
    void SaveWorkspace();

    // Dialogs other parts of the program provide; empty until they exist.
    std::function<void()> m_optionsDialog;
    std::function<bool(GenerationSettings&)> m_newCrosswordDialog;

signals:
    // A second of generation passed (seconds given to the generator).
    void GenerationTick(int seconds);
    // The word-source pages should read the current dictionary again.
    void SourcePagesRefresh();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    void CreateMenus();
    // The show/hide entries of the layout's view bars.
    std::vector<QAction*> ViewBarActions() const;
    void CreateToolBars();
    void CreateStatusBar();
    bool CreateOptionPane();
    void CreateSourcePages();
    void ShowThemesPane(bool themes);
    void OnDictionaryChanged();
    QToolBar* AddToolBar(int resource, unsigned title, const QString& name,
                         std::initializer_list<int> ids);
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave(bool saveAs);
    void OnViewLayout();
    void OnStatistics();
    void OnTimerTick();
    void UpdateStatus();
    void OnFocusChanged(QWidget* old, QWidget* now);
    void SetActiveView(CDocViewWindow* view);
    void FillRecentMenu();

    CCrucinetApp& m_app;
    CCrucinetDoc& m_doc;
    CCommandTable m_commands;
    std::unique_ptr<CCommandRouter> m_router;
    CViewContext m_context;
    std::unique_ptr<CFrameViews> m_views;

    // bars and panes, in the order they are made
    QToolBar* m_mainBar = nullptr;     // 128
    CWorkPane* m_optionPane = nullptr; // the option pane
    CRollupCtrl* m_rollup = nullptr;   // its settings page
    QToolBar* m_solvingBar = nullptr;  // 184
    QToolBar* m_displayBar = nullptr;  // 194
    QToolBar* m_paperBar = nullptr;    // 282
    QToolBar* m_slicesBar = nullptr;   // 259
    CZoomBox* m_zoom = nullptr;        // owned by the main toolbar
    QWidget* m_wordPage = nullptr;     // the word page of the option pane
    QSplitter* m_wordSplitter = nullptr;
    QPointer<QWidget> m_wordList;       // list or letter table
    QPointer<QWidget> m_wordClue;       // clue text, only in the splitter
    QLineEdit* m_searchField = nullptr; // ID_SEARCH_WORD
    CSettingDlg* m_settingDlg = nullptr;
    CGenSettingDlg* m_genSettingDlg = nullptr;
    CSourceDlg* m_sourceDlg = nullptr;
    CSrcDlg* m_srcDlg = nullptr;
    CSrcAllWordsDlg* m_srcAllWordsDlg = nullptr;
    std::unique_ptr<CPrintExport> m_printExport;
    CGuideWindow* m_guide = nullptr; // a child window: the frame deletes it
    CCrucinetView* m_view = nullptr;
    QMenu* m_solveMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_toolbarsMenu = nullptr;
    QLabel* m_statusTime = nullptr;
    QLabel* m_statusWords = nullptr;

    QString m_frameTitle;
    QPointer<QWidget> m_activeView;
    CGenerationClock m_clock;
    QTimer m_generationTimer; // the one-second timer
    QTimer m_statusTimer;     // refreshes the status bar while a run is on
    // refreshes the command states after the user's input
    std::unique_ptr<CInputWatch> m_inputWatch;
    bool m_updatePending = false;
    bool m_hadRun = false; // the status bar shows the time of the last run
};
