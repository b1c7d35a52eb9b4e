/*
 * Wraps a window-modal progress dialog that the working loop drives by calling SetPos, which also
 * processes pending events so that Cancel can be noticed between steps.
 */
#include "controls/progressdisplay.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

// A total of zero is raised to 1, because a range of 0 to 0 would show a busy indicator instead of
// a bar.
CProgressDisplay::CProgressDisplay(QWidget* parent, const QString& title, const QString& cancelText,
                                   int total)
    : m_dialog(std::make_unique<QProgressDialog>(title, cancelText, 0, std::max(total, 1), parent))
{
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(400);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

CProgressDisplay::~CProgressDisplay() = default;

bool CProgressDisplay::SetPos(int done)
{
    m_dialog->setValue(std::clamp(done, 0, m_dialog->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return !m_dialog->wasCanceled();
}

bool CProgressDisplay::Cancelled() const
{
    return m_dialog->wasCanceled();
}
