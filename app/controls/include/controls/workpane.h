// A dockable pane that shows one of several pages, chosen by the tabs along
// its bottom edge.
#pragma once

#include <QDockWidget>

class QTabWidget;

class CWorkPane : public QDockWidget
{
    Q_OBJECT
public:
    CWorkPane(const QString& title, QWidget* parent = nullptr);

    int AddPage(QWidget* page, const QString& caption);
    // Takes the page out without deleting it.
    void RemovePage(QWidget* page);
    int PageCount() const;
    QWidget* Page(int index) const;
    void SetPageCaption(int index, const QString& caption);
    int ActivePage() const;
    void SetActivePage(int index);

signals:
    void ActivePageChanged(int index);

private:
    QTabWidget* m_pages;
};
