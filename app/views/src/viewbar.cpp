#include "appviews/viewbar.h"

#include "appviews/viewtext.h"

CViewBar::CViewBar(CViewFrame& frame, const QString& objectName, QWidget* parent)
    : QDockWidget(parent), m_view(new CAppCWView(frame, this))
{
    setObjectName(objectName);
    setWindowTitle(FromUtf8(frame.Text(51476)));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetClosable);
    setMinimumSize(100, 100);
    setWidget(m_view);
    setFocusProxy(m_view);
}
