// Program start as the user sees it: the test copies itself into a temporary application
// folder, lays out the inventory there and starts that copy as the program, which answers its
// own message boxes and prints what they said.
#include "KalderApplication.h"
#include "KalderMainWindow.h"
#include "ModalAnswerer.h"
#include "TestSettings.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstring>

static int runAsProgram(int argc, char** argv)
{
    CLTestSettings settings;
    QApplication app(argc, argv);
    CLModalAnswerer answerer;
    // A started program is closed again as soon as its main window is up and nothing modal is
    // open: the test checks only how it started.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&closer] {
        if (QApplication::activeModalWidget())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CLKalderMainWindow*>(w) && w->isVisible() && w->close())
                closer.stop();
    });
    closer.start();
    const int code = startKalder(app);
    for (const CLModalAnswerer::Seen& s : answerer.seen())
        std::printf("%s|%s\n", qPrintable(s.Kind), qPrintable(s.Text));
    std::fflush(stdout);
    return code;
}

class TestProgramStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void start_data();
    void start();
    void exitWithNothingOpenAsksNothing();
};

void TestProgramStart::start_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("in Repositories folder") << "folder" << 0 << "";
    QTest::newRow("in application folder") << "appdir" << 0 << "";
    QTest::newRow("missing") << "missing" << -1 << "critical|<html><i>%1</i> could not be found.</html>";
    QTest::newRow("a folder, not a file") << "isfolder" << -1 << "critical|<html><i>%1</i> cannot be read.</html>";
    QTest::newRow("damaged") << "damaged" << -1 << "critical|<html><i>%1</i> cannot be read.<br>";
}

void TestProgramStart::start()
{
    QFETCH(QString, layout);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir app;
    const QString program = app.filePath("OrvaneKalder");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    const QByteArray inventory = readWholeFile(QString(ORVANE_SOURCE_DIR) + "/Repositories/Repositories.rpi");
    QString inventoryPath;
    if (layout == "folder" || layout == "missing" || layout == "damaged" || layout == "isfolder") {
        QVERIFY(QDir(app.path()).mkdir("Repositories"));
        inventoryPath = app.path() + "//Repositories//Repositories.rpi";
    } else {
        inventoryPath = app.path() + "//Repositories.rpi";
    }
    if (layout == "folder" || layout == "appdir")
        QVERIFY(writeWholeFile(inventoryPath, inventory));
    else if (layout == "damaged")
        QVERIFY(writeWholeFile(inventoryPath, inventory.left(inventory.size() / 2)));
    else if (layout == "isfolder")
        QVERIFY(QDir().mkpath(inventoryPath));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(program, {"--as-program"});
    QVERIFY(process.waitForFinished(120000));
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(static_cast<signed char>(process.exitCode()), static_cast<signed char>(exitCode));
    if (message.isEmpty()) {
        QCOMPARE(output.trimmed(), QString());
    } else {
        QString expected = message.arg(inventoryPath.toHtmlEscaped());
        QVERIFY2(output.startsWith(expected), qPrintable(output));
    }
}

void TestProgramStart::exitWithNothingOpenAsksNothing()
{
    CLModalAnswerer answerer;
    CLKalderMainWindow* window = new CLKalderMainWindow();
    // The tests' own folder holds the sample repositories.
    QVERIFY(window->programStartedSucessfully());
    QVERIFY(window->inventory());
    window->show();
    window->fileExit();
    QVERIFY(answerer.seen().isEmpty());
    QVERIFY(!window->isVisible());
    delete window;
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--as-program") == 0)
            return runAsProgram(argc, argv);
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestProgramStart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_programstart.moc"
