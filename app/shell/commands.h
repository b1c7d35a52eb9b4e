// Every command of the program, once: its number, its label from the
// language pack (the text of the same number), its icon, its default
// shortcuts and the user's own, stored in the workspace. Menus, toolbars and
// the keyboard editor take their actions from here.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <map>
#include <vector>

class CProfile;

// Command numbers.
enum ECommand : int
{
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_CUSTOMIZE = 32770,
    ID_TOOLBARS = 32771,
    ID_VIEW_LAYOUT = 32823,
    ID_STATISTICS = 32827,
    ID_ZOOM_IN = 32835,
    ID_ZOOM_OUT = 32836,
    ID_ZOOM = 32838,
    ID_OPTIONS = 32839,
    ID_STOP = 32841,
    ID_GENERATE = 32842,
    ID_SEARCH_WORD = 32844,
    ID_VIEW_SOLVING_BAR = 32845,
    ID_VIEW_OPTION_PANE = 32847,
    ID_SHOW_LETTERS = 32848,
    ID_SHOW_WORD_NUMBERS = 32849,
    ID_SHOW_SEARCH_NUMBERS = 32851,
    ID_SHOW_LETTER_NUMBERS = 32852,
    ID_VIEW_DISPLAY_BAR = 32853,
    ID_SHOW_GRID = 32854,
    ID_KEYBOARD = 32855,
    ID_SETTINGS_PAGE = 32856,
    ID_WORDS_PAGE = 32857,
    ID_SLICE_XZ = 32859,
    ID_SLICE_YZ = 32860,
    ID_SLICE_NONE = 32861,
    ID_VIEW_SLICES_BAR = 32862,
    ID_SLICE_XY = 32863,
    ID_RESET_VIEW = 32872,
    ID_PAPER_WHITE = 32874,
    ID_PAPER_TEXTURED = 32875,
    ID_PAPER_NONE = 32876,
    ID_VIEW_PAPER_BAR = 32877,
    ID_HELP_WORD = 32878,
    // commands of the desktop program without a number of their own elsewhere
    ID_HELP = 60108,
    ID_NEXT_TAB = 60110,
    ID_PREVIOUS_TAB = 60111,
    ID_FILE_PRINT = 61000,
    ID_FILE_PRINT_PREVIEW = 61001,
    ID_FILE_EXPORT = 61002
};

class CCommandTable : public QObject
{
    Q_OBJECT
public:
    explicit CCommandTable(QObject* parent = nullptr);

    // Builds every action (labels from the loaded pack).
    void Create();
    QAction* Action(int id) const;
    std::vector<int> Ids() const;

    QList<QKeySequence> DefaultShortcuts(int id) const;
    // The user's shortcuts from the workspace ("WorkSpace/Keyboard"); a
    // command without an entry keeps its defaults.
    void LoadShortcuts(const CProfile& profile);
    void SaveShortcuts(CProfile& profile) const;
    void SetShortcuts(int id, const QList<QKeySequence>& keys);
    // The command that already uses keys, 0 when none.
    int CommandOfShortcut(const QKeySequence& keys, int except = 0) const;

signals:
    // A command was chosen (menu, toolbar, shortcut).
    void Triggered(int id);

private:
    struct CCommand
    {
        QAction* m_action;
        QList<QKeySequence> m_defaults;
    };
    void Add(int id, const char* icon, QList<QKeySequence> keys, bool checkable = false);
    void UpdateToolTip(int id);

    std::map<int, CCommand> m_commands;
};
