// The zoom box of the main toolbar and the zoom commands: the factors from
// 500 % down to 10 %, a percentage typed in, and the box following the
// scale of the active crossword window.
#pragma once

#include <QObject>
#include <functional>

class QComboBox;
class QToolBar;
class CDocViewWindow;

class CZoomBox : public QObject
{
    Q_OBJECT
public:
    // activeView answers the window the commands go to (may be null);
    // changed is called after the zoom changed.
    CZoomBox(QToolBar* bar, std::function<CDocViewWindow*()> activeView,
             std::function<void()> changed);

    QComboBox* Box() const { return m_box; }
    // Zoom in or out to the next factor of the box; false when the active
    // window has no zoom.
    bool Step(bool in);
    bool CanStep() const;
    // Fit for a window that does not fit itself (Zoom to fit): 100 %.
    bool Fit();
    // The box shows the active window's scale, unless it is being typed in.
    void Update();

private:
    void OnChosen(int index);
    void OnTyped();

    QComboBox* m_box;
    std::function<CDocViewWindow*()> m_activeView;
    std::function<void()> m_changed;
};
