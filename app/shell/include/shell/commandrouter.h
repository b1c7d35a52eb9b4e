// The commands of the main window: each goes to the active crossword window
// first, then to the document, then to the window itself; and the state of
// every command (enabled, checked, the search word field) from the same
// three, refreshed after whatever may have changed it.
#pragma once

class CMainFrame;

class CCommandRouter
{
public:
    explicit CCommandRouter(CMainFrame& frame) : m_frame(frame) {}
    CCommandRouter(const CCommandRouter&) = delete;
    CCommandRouter& operator=(const CCommandRouter&) = delete;

    void Route(int id);
    void UpdateStates();

private:
    CMainFrame& m_frame;
};
