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
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

// With `saveFile`, the started program opens that model type repository and saves it (File > Save)
// before it is closed without a second save.
static int runAsProgram(int argc, char** argv, const QString& saveFile)
{
    CLTestSettings settings;
    QApplication app(argc, argv);
    CLModalAnswerer answerer;
    // A started program is closed again as soon as its main window is up and nothing modal is
    // open: the test checks only how it started.
    QTimer closer;
    closer.setInterval(10);
    bool saved = false;
    QObject::connect(&closer, &QTimer::timeout, [&closer, &answerer, &saveFile, &saved] {
        if (QApplication::activeModalWidget())
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            CLKalderMainWindow* window = qobject_cast<CLKalderMainWindow*>(w);
            if (!window || !window->isVisible())
                continue;
            if (!saveFile.isEmpty() && !saved) {
                saved = true;
                window->fModelTypeRepositoryOpen(saveFile);
                // The save's two boxes, then No to saving again at the close.
                answerer.pressButton(QMessageBox::Ok);
                answerer.pressButton(QMessageBox::Ok);
                answerer.pressButton(QMessageBox::No);
                window->fileSaveMRP();
            }
            if (w->close())
                closer.stop();
        }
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
    void saveUnderAFileSizeLimitFailsAndTellsWhy();
};

namespace {

// Starts its program as a shell does under `prlimit --fsize=N`: with that file size limit and with
// SIGXFSZ at its default disposition, whatever this process does with the signal.
class CLFileSizeLimitedProcess : public QProcess {
public:
    explicit CLFileSizeLimitedProcess(rlim_t bytes) : Bytes(bytes) {}

protected:
    void setupChildProcess() override
    {
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        ::sigaction(SIGXFSZ, &defaultAction, nullptr);
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
            limit.rlim_cur = Bytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    }

private:
    rlim_t Bytes;
};

} // namespace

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

// The program started under a file size limit below the repository's size: the save fails with
// the system's reason, as on a full disk, and the program lives on with the old file intact.
void TestProgramStart::saveUnderAFileSizeLimitFailsAndTellsWhy()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Copy.mrp");
    const QByteArray before =
        readWholeFile(QString(ORVANE_SOURCE_DIR) + "/Repositories/vendor/StandardModelTypes/StandardModelTypes.mrp");
    const rlim_t limit = 20000;
    QVERIFY(before.size() > qint64(limit));
    QVERIFY(writeWholeFile(file, before));
    CLFileSizeLimitedProcess process(limit);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {"--as-program", "--save", file});
    QVERIFY(process.waitForFinished(120000));
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QStringList expected{
        QString("warning|<html>The file %1 could not be written: writing %1 failed (File too large).</html>").arg(file),
        "warning|<html>Repository could not be saved.</html>",
        "question|<html>Do you want to save before exiting?</html>"};
    QCOMPARE(output.trimmed().split('\n'), expected);
    QCOMPARE(readWholeFile(file), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Copy.mrp"});
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--as-program") == 0)
            return runAsProgram(argc, argv, i + 2 < argc && std::strcmp(argv[i + 1], "--save") == 0
                                                ? QString::fromLocal8Bit(argv[i + 2])
                                                : QString());
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestProgramStart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_programstart.moc"
