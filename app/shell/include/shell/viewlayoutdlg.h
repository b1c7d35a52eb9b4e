// The view layout dialog: which crossword views the tabs show, in which
// order, and which flat views float in a bar of their own.
#pragma once

#include <QDialog>

#include "document/settings.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;

class CViewLayoutDlg : public QDialog
{
    Q_OBJECT
public:
    CViewLayoutDlg(const CTabLayout& layout, QWidget* parent = nullptr);

    // The layout chosen (after OK).
    CTabLayout Layout() const;
    bool MakeDefault() const;

    QTreeWidget* AvailableList() const { return m_available; }
    QTreeWidget* ChosenList() const { return m_chosen; }
    void AddSelected();
    void RemoveSelected();

signals:
    // The chosen list is full (the message is the caller's to show).
    void ListFull();

private:
    void AddChosen(int kind, bool floating, int positionA, int positionB);
    void UpdateButtons();

    QTreeWidget* m_available;
    QTreeWidget* m_chosen;
    QCheckBox* m_default;
    QPushButton* m_add;
    QPushButton* m_remove;
};
