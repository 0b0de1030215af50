// The program's entry point.

#include "KalderApplication.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return startKalder(app);
}
