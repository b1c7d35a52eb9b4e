// A progress display for long work on the user-interface thread: a window
// with a title, a bar and Cancel, shown after a short delay so quick work
// never flashes it.
#pragma once

#include <QObject>
#include <memory>

class QProgressDialog;
class QWidget;

class CProgressDisplay : public QObject
{
    Q_OBJECT
public:
    CProgressDisplay(QWidget* parent, const QString& title, const QString& cancelText, int total);
    ~CProgressDisplay() override;

    // Sets the position and lets the window react; false once Cancel was
    // pressed.
    bool SetPos(int done);
    bool Cancelled() const;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};
