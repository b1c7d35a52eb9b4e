// The generation and option dialogs as the program opens them: the quick
// start of a generation with an empty word list, the statistics of the
// current crossword and the options sheet with all its pages.
#pragma once

#include "document/settings.h"

class QWidget;
class CCrucinetApp;
class CMainFrame;
class CSrcGridView;

// Hooks the dialogs into the main window (its New-crossword and Options
// entries).
void InstallAppDialogs(CCrucinetApp& app, CMainFrame& frame);

// CNewCrosswordDlg on settings; on Create the chosen dictionary becomes the
// main dictionary and its random words (the user's RandomWordCount) fill the
// word list as one undo step. false: cancelled.
bool RunNewCrosswordDialog(CCrucinetApp& app, CMainFrame& frame, GenerationSettings& settings);
void RunStatisticsDialog(CCrucinetApp& app, QWidget* parent);
void RunOptionsDialog(CCrucinetApp& app, CMainFrame& frame);

// The word list window of the main tab view; null before it exists.
CSrcGridView* WordListView(CMainFrame& frame);
