/*
 * Fills a dock widget with a tab widget and forwards to it; the tab widget holds the pages, their
 * order and the active index, so the pane keeps no copy that could fall out of step.
 */
#include "controls/workpane.h"

#include <QTabWidget>

CWorkPane::CWorkPane(const QString& title, QWidget* parent) : QDockWidget(title, parent)
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("WorkPanePages"));
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->setDocumentMode(true);
    setWidget(m_pages);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetClosable);
    // Forwards changes by the user and by code alike, including those caused by adding the first
    // page or removing the active one; the index is -1 once no page is left.
    connect(m_pages, &QTabWidget::currentChanged, this, &CWorkPane::ActivePageChanged);
}

int CWorkPane::AddPage(QWidget* page, const QString& caption)
{
    const int index = m_pages->addTab(page, caption);
    page->setAccessibleName(caption);
    return index;
}

void CWorkPane::RemovePage(QWidget* page)
{
    const int index = m_pages->indexOf(page);
    // A page that is not in the pane has index -1 and is ignored.
    if (index >= 0)
        m_pages->removeTab(index);
}

int CWorkPane::PageCount() const
{
    return m_pages->count();
}

QWidget* CWorkPane::Page(int index) const
{
    return m_pages->widget(index);
}

void CWorkPane::SetPageCaption(int index, const QString& caption)
{
    m_pages->setTabText(index, caption);
    if (QWidget* page = m_pages->widget(index))
        page->setAccessibleName(caption);
}

int CWorkPane::ActivePage() const
{
    return m_pages->currentIndex();
}

void CWorkPane::SetActivePage(int index)
{
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}
