// The one place that decides which window shows which view. Windows are
// made as children of parent, which owns them; they answer their host
// operations through the main frame's CFrameViews (CMainFrame::Views()).
//
// The textures page of the options sheet is the windows' CGLDlg; it takes
// the same object as its frame and as its target:
//     new CGLDlg(frame.Views(), frame.Views(), sheet)
// Its Apply stores the settings and tells the preview and the OpenGL views.
#pragma once

#include "shell/viewwindow.h"

class QMainWindow;
class QString;
class CViewBar;

CDocViewWindow* CreateDocViewWindow(EDocView view, const CViewContext& context, QWidget* parent);
CDocViewWindow* CreatePreviewWindow(const CViewContext& context, QWidget* parent);
CWordGridWindow* CreateWordGridWindow(const CViewContext& context, QWidget* parent);
// A dockable bar of frame holding a flat view, for a floating layout entry;
// objectName keeps its place in the saved workspace.
CViewBar* CreateViewBar(const CViewContext& context, const QString& objectName, QMainWindow* frame);

// The title string of a window of a layout kind (7, 8, 9); 0 for others.
unsigned LayoutKindTitle(int kind);
