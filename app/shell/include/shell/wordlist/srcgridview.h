// Tab 0 of the main tab view: the word list grid (CWordListGrid) under a
// row of buttons - Clear, Import, Derive, Remove unused and Save list as.
// Every change of the list is one step of the grid's undo stack
// (Ctrl+Z, Ctrl+Shift+Z; also in the grid's context menu).
#pragma once

#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>

#include "shell/viewwindow.h"
#include "shell/wordlist/wordlistmodel.h"

class QPushButton;
class CWordListImport;

// The grid: typed cells go through the model's edit rules; Delete removes
// the rows of the selection; Ctrl+Tab goes to the tab view.
class CWordListGrid : public QTableView
{
    Q_OBJECT
public:
    CWordListGrid(CWordListModel& model, QWidget* parent);

    // The rows of the selection, or the current cell's row without one.
    std::vector<int> SelectedRows() const;
    void DeleteSelectedRows();
    // Row height from the fonts of the columns.
    void UpdateRowHeight();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    CWordListModel& m_model;
};

class CSrcGridView : public QWidget, public CWordGridWindow
{
    Q_OBJECT
public:
    CSrcGridView(const CViewContext& context, QWidget* parent);
    ~CSrcGridView() override;

    // ---- CWordGridWindow
    QWidget* Widget() override { return this; }
    void WordGridChanged(int row, bool scroll) override;
    bool PuzzlewordDialog(int rows) override;

    // ---- the buttons
    void OnClear();
    void OnImport();
    void OnDerive();
    void OnRemoveUnused();
    void OnSaveAs();

    CWordListModel& Model() { return *m_model; }
    CWordListGrid* Grid() const { return m_grid; }
    CWordListImport& Import() { return *m_import; }
    QPushButton* Button(int id) const; // 1187, 1185, 1188, 1206; 0 Save list as

    // Tests answer the file dialogs: (false) the file to import, (true) the
    // name to save as; "" cancels.
    std::function<QString(bool save)> m_chooseFile;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class CContext;
    void UpdateButtons();

    CViewContext m_context;
    std::unique_ptr<CContext> m_listContext;
    std::unique_ptr<CWordListModel> m_model;
    std::unique_ptr<CWordListImport> m_import;
    CWordListGrid* m_grid = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_derive = nullptr;
    QPushButton* m_removeUnused = nullptr;
    QPushButton* m_saveAs = nullptr;
    bool m_focused = false;
};
