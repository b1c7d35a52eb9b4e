/*
 * Puts a crossword view into a dock widget that owns it as its Qt parent and, through the focus
 * proxy, hands it the keyboard focus.
 */
#include "appviews/viewbar.h"

#include "appviews/viewtext.h"
#include "lang/stringids.h"

CViewBar::CViewBar(CViewFrame& frame, const QString& objectName, QWidget* parent)
    : QDockWidget(parent), m_view(new CAppCWView(frame, this))
{
    setObjectName(objectName);
    setWindowTitle(FromUtf8(frame.Text(eStrViewFlat)));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetClosable);
    setMinimumSize(100, 100);
    setWidget(m_view);
    setFocusProxy(m_view);
}
