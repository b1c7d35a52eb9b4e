// A tool button with two parts: its face runs one command, its arrow opens a
// menu of related commands.
#pragma once

#include <QToolButton>

class CCNMenuButton : public QToolButton
{
    Q_OBJECT
public:
    // face: the command of the face; menu: shown by the arrow (not owned).
    CCNMenuButton(QAction* face, QMenu* menu, QWidget* parent = nullptr);
};
