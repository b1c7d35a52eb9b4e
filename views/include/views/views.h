// The views library: every class a crossword window hosts.
#pragma once

#include "views/cnedit.h"
#include "views/cngl3dview.h"
#include "views/cnglsettings.h"
#include "views/cnglview.h"
#include "views/cngrid.h"
#include "views/cnlist.h"
#include "views/cnpreview.h"
#include "views/cnview.h"
