/*
 * Joins one action and one menu in a split button that takes focus by Tab only.
 */
#include "controls/menubutton.h"

#include <QAction>
#include <QMenu>

CCNMenuButton::CCNMenuButton(QAction* face, QMenu* menu, QWidget* parent) : QToolButton(parent)
{
    setDefaultAction(face);
    setMenu(menu);
    setPopupMode(QToolButton::MenuButtonPopup);
    setFocusPolicy(Qt::TabFocus);
}
