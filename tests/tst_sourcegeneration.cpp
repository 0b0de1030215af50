// Generate source files from the main window: the sample repository's sources land in its own
// folder and compile; a missing folder, a folder outside the repositories folder or a hostile
// name writes nothing, and every outcome is reported.
#include "KalderMainWindow.h"
#include "ModalAnswerer.h"
#include "ProtoModelRepository.h"
#include "RepoCmdsFixture.h"
#include "TestSettings.h"

#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QtTest>

namespace {

class TestWindow : public CLKalderMainWindow {
public:
    // Makes a temporary folder the repositories folder, so relative repository paths are resolved
    // there and the generated files stay within the test.
    void useRepositoriesFolder(const QString& folder) { InitialDirectory = folder.toStdString() + "//"; }
    // Puts a repository straight into the window without opening a file, which lets a test combine
    // a name and a path that need not exist on disk. The tests do not delete what they pass in.
    void adopt(CLProtoModelRepository* repository) { ModRep = repository; }
};

// Lists files, folders, hidden entries and links, but does not descend into linked folders. The
// iterator promises no order, so the sorting is what makes two snapshots comparable.
QStringList allFiles(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

class TestSourceGeneration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sampleSourcesCompile();
    void wizardLayoutGetsItsOwnSources();
    void refused_data();
    void refused();
    void commandsWithoutRepositoryWarn_data();
    void commandsWithoutRepositoryWarn();
};

// Goes the whole way from opening the repository file through generation to a compiler run over
// the header.
void TestSourceGeneration::sampleSourcesCompile()
{
    CLRepoCmdsFolder folder;
    QVERIFY(folder.isValid());
    CLModalAnswerer answerer;
    TestWindow window;
    window.useRepositoriesFolder(folder.path());
    window.fModelTypeRepositoryOpen(folder.file(QStringLiteral("vendor/StandardModelTypes/StandardModelTypes.mrp")));
    // Opening must be silent, so that the single message counted below can come from the
    // generation alone.
    QVERIFY(answerer.seen().isEmpty());
    window.generateSourceFiles();

    // The report names the resolved path. A temporary folder that is reached through a link would
    // otherwise give a different text.
    const QString canonical = QFileInfo(folder.path()).canonicalFilePath();
    const QString target = canonical + "/vendor/StandardModelTypes/src/generated/CppClasses/";
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QStringLiteral("information"));
    QCOMPARE(answerer.seen().first().Text,
             "<html>Generated source files of <b>StandardModelTypes</b>: 1 written to <i>" + target + "</i>.</html>");
    const QString header = target + "StandardModelTypesTypeIdes.h";
    QVERIFY(QFileInfo(header).isFile());
    // Nothing beside the repository's own folder.
    QVERIFY(!QFileInfo::exists(folder.file("StandardModelTypes")));

    QProcess compiler;
    // The compiler checks the syntax and writes no output. With -Werror a mere warning fails the
    // test as well, and the language is given explicitly because the input is a header.
    compiler.start(QStringLiteral(ORVANE_CXX_COMPILER),
                   {"-std=c++17", "-fsyntax-only", "-Wall", "-Wextra", "-Werror", "-x", "c++", header});
    QVERIFY(compiler.waitForFinished(120000));
    // A crash of the compiler is told apart from an error exit, and its own output becomes the
    // failure text.
    QVERIFY2(compiler.exitStatus() == QProcess::NormalExit && compiler.exitCode() == 0,
             compiler.readAllStandardError().constData());
}

void TestSourceGeneration::wizardLayoutGetsItsOwnSources()
{
    CLRepoCmdsFolder folder;
    // The folder must exist, as generation refuses a missing one. CppClasses below it is not made
    // here and has to be created by the generation.
    QVERIFY(QDir().mkpath(folder.file("user/Gamma/src/generated")));
    CLModalAnswerer answerer;
    TestWindow window;
    window.useRepositoriesFolder(folder.path());
    window.adopt(new CLProtoModelRepository("Gamma", "user/Gamma/src/generated/GammaStruct", "user/Gamma/Gamma.mrp"));
    window.generateSourceFiles();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QStringLiteral("information"));
    QVERIFY(QFileInfo(folder.file("user/Gamma/src/generated/CppClasses/GammaTypeIdes.h")).isFile());
    QVERIFY(!QFileInfo::exists(folder.file("Gamma")));
}

// Each row pairs a name and a path with a piece of the expected reason. The first four fail
// because of the path, the last two because of the name, with a path in an existing folder.
void TestSourceGeneration::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "Gone" << "vendor/Gone/Gone.mrp" << "does not exist.";
    // %OUT% is replaced in refused() by the relative way to a second temporary folder, so the path
    // climbs out of the repositories folder.
    QTest::newRow("above the folder") << "Up" << "%OUT%/Up.mrp" << "does not lie in a folder of its own";
    // The file would lie directly in the repositories folder, and its sources would mix with the
    // folders of the other repositories.
    QTest::newRow("the folder itself") << "Top" << "Top.mrp" << "does not lie in a folder of its own";
    // As text the path stays inside. Only following the link shows that it ends elsewhere.
    QTest::newRow("link to outside") << "Linked" << "vendor/link/Linked.mrp" << "does not lie in a folder of its own";
    QTest::newRow("hostile name") << "../../evil" << "vendor/StandardModelTypes/x.mrp"
                                  << "cannot name generated source files.";
    QTest::newRow("name with a slash") << "a/b" << "vendor/StandardModelTypes/x.mrp"
                                       << "cannot name generated source files.";
}

void TestSourceGeneration::refused()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QTemporaryDir outside;
    CLRepoCmdsFolder folder;
    QVERIFY(folder.isValid());
    path.replace("%OUT%", QDir(folder.path()).relativeFilePath(outside.path()));
    // Made for every row and before the snapshot, so the link itself does not count as a change.
    QVERIFY(QFile::link(outside.path(), folder.file("vendor/link")));
    const QStringList before = allFiles(folder.path());
    CLModalAnswerer answerer;
    TestWindow window;
    window.useRepositoriesFolder(folder.path());
    window.adopt(new CLProtoModelRepository(name.toStdString(), "src/generated", path.toStdString()));
    window.generateSourceFiles();

    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QStringLiteral("warning"));
    const QString text = answerer.seen().first().Text;
    QVERIFY2(text.startsWith("<html>No generated files were written for <b>" + name.toHtmlEscaped() + "</b>: "),
             qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    // Checked on both sides: no new entry in the repositories folder, not even an empty directory,
    // and nothing in the folder outside.
    QCOMPARE(allFiles(folder.path()), before);
    QVERIFY(allFiles(outside.path()).isEmpty());
}

// The first column is the name of a slot that the test calls by name, the second the full text of
// the warning.
void TestSourceGeneration::commandsWithoutRepositoryWarn_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("warning");
    QTest::newRow("source files") << "generateSourceFiles"
                                  << "<html>To create the generated files for a  model type repository you need to "
                                     "open a model type repository first.</html>";
    QTest::newRow("plot types") << "editRepositoryPlotTypes"
                                << "<html>To edit the model type repository plot types you need to open a model "
                                   "type repository first.</html>";
    QTest::newRow("unit preferences")
        << "editUnitPreferences"
        << "<html>To edit the unit preferences you need to open a model type repository first.</html>";
}

void TestSourceGeneration::commandsWithoutRepositoryWarn()
{
    QFETCH(QString, command);
    QFETCH(QString, warning);
    CLRepoCmdsFolder folder;
    CLModalAnswerer answerer;
    TestWindow window;
    window.useRepositoriesFolder(folder.path());
    const QStringList before = allFiles(folder.path());
    // invokeMethod returns false if the window has no such slot, so a renamed command fails here
    // instead of passing unnoticed.
    QVERIFY(QMetaObject::invokeMethod(&window, command.toLatin1().constData()));
    QCOMPARE(answerer.texts(), QStringList{warning});
    QCOMPARE(answerer.seen().first().Kind, QStringLiteral("warning"));
    QCOMPARE(allFiles(folder.path()), before);
}

// Written out instead of QTEST_MAIN so that the test settings exist before the application object
// and, being destroyed in reverse order, outlast it.
int main(int argc, char** argv)
{
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestSourceGeneration test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sourcegeneration.moc"
