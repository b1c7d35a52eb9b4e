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
    // Scrolls so that the page's header is visible.
    void ScrollToPage(int index);

signals:
    void PageExpanded(int index, bool expanded);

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
