// The program's start: file size signal, icon, quit rule, library paths, main window and event loop.

#include "KalderApplication.h"

#include "KalderMainWindow.h"

#include <QApplication>
#include <QIcon>
#include <csignal>

int startKalder(QApplication& app)
{
    // Under a file size limit the system would end the program at the first write beyond it, with
    // every unsaved change; ignored, the write fails with "File too large" and the save says why.
    // Set before the program writes anything (the application object's construction writes nothing).
    std::signal(SIGXFSZ, SIG_IGN);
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
