// CAppListCtrlView: the word list of a crossword - a caption and a list of
// the words with their number and state (clues of a classic crossword; the
// words with check boxes for a fill-in puzzle and a word search).
#pragma once

#include <QLabel>
#include <QTreeWidget>

#include "appviews/viewframe.h"
#include "views/cnlist.h"

class CAppListCtrlView : public QWidget, public CDocViewWindow
{
    Q_OBJECT

public:
    explicit CAppListCtrlView(CViewFrame& frame, QWidget* parent = nullptr);
    ~CAppListCtrlView() override;

    CCNList& List() { return m_list; }
    QTreeWidget& Control() { return *m_control; }
    const CFontRecord& ListFont() const { return m_listFont; }
    // The image of item i (s * 3 + direction), -1 for a list without images.
    int ItemImage(int index) const;

    // ---- CDocViewWindow
    bool DocView(EDocView& view) const override
    {
        view = eDocViewWordList;
        return true;
    }
    QWidget* Widget() override { return this; }
    void AttachCW(CCW* cw, bool reset) override;
    void DetachCW() override;
    CCW* GetCW() const { return m_list.m_pCW; }
    CCW* AttachedCW() override { return m_list.m_pCW; }
    bool GetViewState(CViewState& state) override;
    void SetViewState(const CViewState& state) override;
    void SourceDataChanged() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CHostedList : public CCNList
    {
    public:
        explicit CHostedList(CAppListCtrlView& window) : m_window(window) {}
        void SelectListItem(int index) override;
        void FillList() override;
        void RefreshListItem(int index) override;

    private:
        CAppListCtrlView& m_window;
    };

    void Layout();
    void ApplyFont();
    int ComputeImage(int index);
    void ItemChanged(QTreeWidgetItem* item, int column);
    void CurrentChanged(QTreeWidgetItem* current);

    CViewFrame& m_frame;
    CHostedList m_list{*this};
    QLabel* m_caption;
    QTreeWidget* m_control;
    CFontRecord m_listFont; // height 0: not set
    // Set while the model's selection is shown, so it is not sent back.
    bool m_guard = false;
};
