// CAppGridView: the letter table of a number crossword - a caption and the
// grid CCNGridCtrl, whose letter cells show the letter the solver gave each
// number. Every change of a letter goes through the CCNGrid, so table and
// crossword never differ.
#pragma once

#include <functional>

#include <QLabel>
#include <QTableWidget>

#include "appviews/viewframe.h"
#include "views/cngrid.h"

// The grid: number and letter columns in pairs, edited by keys only.
class CCNGridCtrl : public QTableWidget
{
    Q_OBJECT

public:
    explicit CCNGridCtrl(QWidget* parent = nullptr);

    // Left and Right visit every column when set, only letter columns when
    // cleared.
    void SetAllColumns(bool all) { m_allColumns = all; }
    bool GetAllColumns() const { return m_allColumns; }

    // Called for every change of a cell's text the user asks for (typing,
    // paste, cut, Delete); the owner decides what the cell then shows.
    std::function<void(int row, int column, const QString& text)> m_setCellText;

    // The texts of the selected cells, tab-separated, one line per row.
    QString SelectedText() const;
    // Puts text (tab-separated, one line per row) into the cells from the
    // current one on.
    void PasteText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveTo(int row, int column);
    bool IsEditable(int row, int column) const;

    bool m_allColumns = true;
};

class CAppGridView : public QWidget, public CDocViewWindow
{
    Q_OBJECT

public:
    explicit CAppGridView(CViewFrame& frame, QWidget* parent = nullptr);
    ~CAppGridView() override;

    CCNGrid& Grid() { return m_grid; }
    CCNGridCtrl& Control() { return *m_control; }
    // Rows of the table including the header row: ceil(n / 2) + 1.
    int RowCount() const { return m_rows; }
    const CFontRecord& ListFont() const { return m_listFont; }

    // The table cell (row counted with the header row as 0) of letter a;
    // false when there is no such letter.
    bool LetterCell(int a, int* row, int* column) const;
    // The letter of a table cell, -1 for none.
    int LetterOfCell(int row, int column) const;

    // ---- CDocViewWindow
    bool DocView(EDocView& view) const override
    {
        view = eDocViewLetterTable;
        return true;
    }
    QWidget* Widget() override { return this; }
    void AttachCW(CCW* cw, bool reset) override;
    void DetachCW() override;
    CCW* GetCW() const { return m_grid.m_pCW; }
    CCW* AttachedCW() override { return m_grid.m_pCW; }
    bool GetViewState(CViewState& state) override;
    void SetViewState(const CViewState& state) override;
    void SourceDataChanged() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CHostedGrid : public CCNGrid
    {
    public:
        explicit CHostedGrid(CAppGridView& window) : m_window(window) {}
        void RebuildTable() override;
        void RefreshLetter(int index) override;

    private:
        CAppGridView& m_window;
    };

    void Layout();
    void ApplyFont();
    void CellTextRequested(int row, int column, const QString& text);

    CViewFrame& m_frame;
    CHostedGrid m_grid{*this};
    QLabel* m_caption;
    CCNGridCtrl* m_control;
    CFontRecord m_listFont; // height 0: not set
    int m_rows = 1;
};
