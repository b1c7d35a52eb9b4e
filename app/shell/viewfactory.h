// The one place that decides which window shows which view. Windows are
// made as children of parent, which owns them.
#pragma once

#include "shell/viewwindow.h"

CDocViewWindow* CreateDocViewWindow(EDocView view, const CViewContext& context, QWidget* parent);
CDocViewWindow* CreatePreviewWindow(const CViewContext& context, QWidget* parent);
CWordGridWindow* CreateWordGridWindow(const CViewContext& context, QWidget* parent);

// The title string of a window of a layout kind (7, 8, 9); 0 for others.
unsigned LayoutKindTitle(int kind);
