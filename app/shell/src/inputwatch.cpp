/*
 * Installs itself as an event filter on the application object and calls m_onInput for the chosen
 * kinds of input, while the event itself goes on to its target.
 */
#include "inputwatch.h"

#include <QCoreApplication>
#include <QEvent>

CInputWatch::CInputWatch(std::function<void()> onInput, QObject* parent)
    : QObject(parent), m_onInput(std::move(onInput))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CInputWatch::~CInputWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool CInputWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::TouchEnd:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // The target hasn't seen the event yet, so work that needs its outcome has to be queued.
        m_onInput();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
