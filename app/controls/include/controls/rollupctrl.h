// A roll-up panel: a scrolling column of pages, each under a header button
// that expands or collapses it. Pages can be added at any time; the panel
// owns them.
#pragma once

#include <QScrollArea>
#include <QString>
#include <vector>

class QToolButton;
class QVBoxLayout;

class CRollupCtrl : public QScrollArea
{
    Q_OBJECT
public:
    explicit CRollupCtrl(QWidget* parent = nullptr);

    // Appends a page under a header with title; answers its index.
    int AddPage(const QString& title, QWidget* page, bool expanded = true);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    QWidget* Page(int index) const;
    void SetPageTitle(int index, const QString& title);
    void ExpandPage(int index, bool expand);
    bool IsPageExpanded(int index) const;
    // Scrolls so that as much of the page as fits is visible, its header
    // always.
    void ScrollToPage(int index);
    // The narrowest column that holds every page, collapsed ones too (a
    // page rolled down later must not need more room than the panel has).
    int MinimumColumnWidth() const;

signals:
    void PageExpanded(int index, bool expanded);

protected:
    // A wheel turned over a list of a page that is at its end in that
    // direction scrolls the column instead, so the wheel never stalls.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CPageEntry
    {
        QToolButton* m_header;
        QWidget* m_page;
    };
    std::vector<CPageEntry> m_pages;
    QWidget* m_column;
    QVBoxLayout* m_layout;
};
