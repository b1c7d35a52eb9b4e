// The view bar: a dockable bar holding a flat crossword view, for a layout
// entry of kind 9 marked floating. Commands reach the view first.
#pragma once

#include <QDockWidget>

#include "appviews/appcwview.h"

class CViewBar : public QDockWidget
{
    Q_OBJECT

public:
    // The bar's object name keeps the docking state of the bar (one name
    // per bar of the layout).
    CViewBar(CViewFrame& frame, const QString& objectName, QWidget* parent = nullptr);

    CAppCWView& View() { return *m_view; }

    bool UpdateCommand(int id, CCommandState& state) { return m_view->UpdateCommand(id, state); }
    bool OnCommand(int id) { return m_view->OnCommand(id); }

private:
    CAppCWView* m_view;
};
