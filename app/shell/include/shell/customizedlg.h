// Customising the main window: which toolbars show, and the keyboard
// shortcut of every command (kept in the workspace).
#pragma once

#include <QDialog>
#include <QKeySequence>
#include <map>

class QKeySequenceEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class CMainFrame;

class CCustomizeDlg : public QDialog
{
    Q_OBJECT
public:
    // page 0: toolbars, 1: keyboard
    CCustomizeDlg(CMainFrame& frame, int page);

    QTreeWidget* CommandList() const { return m_commandList; }
    QKeySequenceEdit* KeyEdit() const { return m_keyEdit; }
    // Gives the selected command the key sequence of the edit; false (with a
    // message) when another command uses it.
    bool AssignKey();
    void ClearKeys();
    void ResetKeys();
    void ResetAllKeys();

private:
    QWidget* CreateToolbarPage();
    QWidget* CreateKeyboardPage();
    void FillCommands();
    void ShowItem(QTreeWidgetItem* item);
    int SelectedCommand() const;

    CMainFrame& m_frame;
    QTabWidget* m_tabs;
    QTreeWidget* m_commandList = nullptr;
    QKeySequenceEdit* m_keyEdit = nullptr;
};
