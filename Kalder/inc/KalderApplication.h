#ifndef KALDER_KALDERAPPLICATION_H
#define KALDER_KALDERAPPLICATION_H

class QApplication;

// The program's start on an application object that the caller made: SIGXFSZ ignored, icon,
// quit rule, library paths, main window, event loop. Answers the exit code (-1 when the start failed).
int startKalder(QApplication& app);

#endif
