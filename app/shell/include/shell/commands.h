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

#include "commands/commandids.h"

class CProfile;

// The tooltip of command id: its label, its keys when it has any, and what
// it does (rich text, so that the sentence wraps).
QString CommandToolTip(int id, const QKeySequence& keys = QKeySequence());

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

    // keys with Backtab written as Shift+Tab: the keyboard reports Shift+Tab
    // as Backtab, but a person reads and presses Shift+Tab, and a shortcut
    // of Shift+Tab answers Backtab too.
    static QKeySequence WithShiftTab(const QKeySequence& keys);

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
