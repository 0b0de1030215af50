// The program's start: icon, quit rule, library paths, main window and event loop.

#include "KalderApplication.h"

#include "KalderMainWindow.h"

#include <QApplication>
#include <QIcon>

int startKalder(QApplication& app)
{
    app.setWindowIcon(QIcon(QStringLiteral(":/images/OV.png")));
    app.setQuitOnLastWindowClosed(true);
    app.addLibraryPath(QApplication::applicationDirPath() + QStringLiteral("//lib"));
    app.addLibraryPath(QApplication::applicationDirPath() + QStringLiteral("//plugins//designer"));

    CLKalderMainWindow* window = new CLKalderMainWindow();
    if (!window->programStartedSucessfully()) {
        delete window;
        return -1;
    }
    window->show();
    const int result = app.exec();
    delete window;
    return result;
}
