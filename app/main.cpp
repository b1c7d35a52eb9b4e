// crucinet: the desktop program. Everything but the OpenGL set-up, which must
// come before the application object, lives in the application object.
#include <QApplication>
#include <QIcon>

#include "appviews/glsettings.h"
#include "shell/crucinetapp.h"

int main(int argc, char* argv[])
{
    // The OpenGL views share one set of display lists across windows and use
    // the fixed-function pipeline, which a core profile would switch off.
    CNSetOpenGLDefaults();

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    QApplication::setApplicationName(QStringLiteral("Crucinet"));
    QApplication::setApplicationVersion(QStringLiteral(CRUCINET_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("crucinet"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/crucinet.svg")));

    CCrucinetApp app;
    app.InstallTerminationHandlers();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return 1;
    // a signal answered during a question at start-up has ended it already
    const int status = app.IsTerminating() ? 0 : QApplication::exec();
    app.ExitInstance();
    return status;
}
