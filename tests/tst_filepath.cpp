// Naming and checking the files the editor writes.
#include "FilePathAuxiliaryFunctions.h"
#include "ModalAnswerer.h"
#include "TestSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace QOrvaneNamespace;

// The tests that touch the disk each work in their own QTemporaryDir, which is removed with its
// contents at the end, so none depends on files left by another.
class TestFilePath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addExtension_data();
    void addExtension();
    void missingFoldersAreCreated();
    void existingFileAndFolder();
    void readOnlyFolderAndFile();
    void folderThatCannotBeCreated();
    void bareNameChecksWorkingFolder();
    void askNewName();
    void askOverwrite_data();
    void askOverwrite();
    void askRefusesFolderAndBareExtension();
    void absolutePathIsCleaned();
};

void TestFilePath::addExtension_data()
{
    // The input, which the function rewrites in place; result is what it holds afterwards, also
    // when ok is false.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("ok");
    // Blanks go at both ends, after the last slash and before the extension, while the one inside
    // "my repository" stays.
    QTest::newRow("blanks everywhere") << " C:/data/ my repository .mrp " << "C:/data/my repository.mrp" << true;
    QTest::newRow("no extension") << "name" << "name.mrp" << true;
    QTest::newRow("extension thrice") << "name.mrp.mrp.mrp" << "name.mrp" << true;
    QTest::newRow("blank before extension") << "name .mrp" << "name.mrp" << true;
    // The extension is compared with its case, so .MRP counts as part of the name and .mrp is
    // added behind it.
    QTest::newRow("other case") << "NAME.MRP" << "NAME.MRP.mrp" << true;
    // With the extension taken off nothing is left to name the file: the answer is false, yet the
    // extension is still written back.
    QTest::newRow("only the extension") << ".mrp" << ".mrp" << false;
    QTest::newRow("empty") << "" << ".mrp" << false;
    QTest::newRow("blanks only") << "   " << ".mrp" << false;
    // The folder does not count as a name: behind "/r/" only a blank and the extension remain.
    QTest::newRow("folder and extension only") << "/r/ .mrp" << "/r/.mrp" << false;
    QTest::newRow("one letter") << "a" << "a.mrp" << true;
    QTest::newRow("folder with blanks kept") << "/my data/x" << "/my data/x.mrp" << true;
    QTest::newRow("already right") << "/r/a.mrp" << "/r/a.mrp" << true;
}

void TestFilePath::addExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, result);
    QFETCH(bool, ok);
    // This call changes name, so it has to come before the comparison with result.
    QCOMPARE(checkFileNameAddExtension(name, ".mrp"), ok);
    QCOMPARE(name, result);
}

void TestFilePath::missingFoldersAreCreated()
{
    QTemporaryDir dir;
    CLModalAnswerer answerer;
    const QString file = dir.filePath("one/two/three/new.mrp");
    // The check creates the three missing folders but not the file itself, and does so without
    // asking.
    QVERIFY(isFilePathOk(nullptr, file, "", "", true, ""));
    QVERIFY(QFileInfo(dir.filePath("one/two/three")).isDir());
    QVERIFY(!QFile::exists(file));
    QVERIFY(answerer.seen().isEmpty());
}

void TestFilePath::existingFileAndFolder()
{
    QTemporaryDir dir;
    CLModalAnswerer answerer;
    const QString file = dir.filePath("there.mrp");
    QVERIFY(writeWholeFile(file, "x"));
    // A file that is already there passes without a question; asking about overwriting belongs to
    // askUserSaveFileNamePath().
    QVERIFY(isFilePathOk(nullptr, file, "", "", true, ""));
    QVERIFY(isFilePathOk(nullptr, dir.filePath("new.mrp"), "", "", true, ""));
    QVERIFY(answerer.seen().isEmpty());
}

void TestFilePath::readOnlyFolderAndFile()
{
    QTemporaryDir dir;
    // The angle brackets would be read as a tag in the HTML message, so they show whether the path
    // is escaped.
    const QString folder = dir.filePath("<ro>");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/locked.mrp";
    QVERIFY(writeWholeFile(file, "x"));
    // The file has to be written before the folder loses its write permission. The folder keeps
    // its execute bit, without which the file inside could not be reached at all.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    CLModalAnswerer answerer;
    // The results are kept for later, because a failing QVERIFY leaves the function at once and
    // would skip giving the permission back.
    const bool fileOk = isFilePathOk(nullptr, file, "", "", true, "");
    const bool folderOk = isFilePathOk(nullptr, folder + "/new.mrp", "model", "Nothing was saved.", false,
                                       "Choose another folder.");
    // Without write permission on the folder, QTemporaryDir could not delete the file in it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // For root both calls would succeed, so the checks below would not hold. The skip comes after
    // the permissions are restored.
    if (geteuid() == 0)
        QSKIP("permission bits do not stop root from writing");
    QVERIFY(!fileOk);
    QVERIFY(!folderOk);
    // The third argument goes in front of the word file; it is empty in the first call, which
    // leaves two blanks there. The last argument closes both messages, and "Nothing was saved."
    // does not appear in either.
    QCOMPARE(answerer.texts(),
             QStringList({QString("<html>You do not have the right to write the  file <b>%1</b>. </html>")
                              .arg(file.toHtmlEscaped()),
                          QString("<html>You do not have the right to write in the directory <b>%1</b>. "
                                  "Choose another folder.</html>")
                              .arg(folder.toHtmlEscaped())}));
    QCOMPARE(answerer.seen().first().Kind, QString("warning"));
}

void TestFilePath::folderThatCannotBeCreated()
{
    // A file where a folder should be stops the creation for every user.
    QTemporaryDir dir;
    const QString blocker = dir.filePath("<blocker>");
    QVERIFY(writeWholeFile(blocker, "x"));
    CLModalAnswerer answerer;
    QVERIFY(!isFilePathOk(nullptr, blocker + "/sub/new.mrp", "", "Nothing was saved.", true, "ignored"));
    // The message names the folder that was to be made, not the file. Here the fourth argument
    // follows it and the last one is not used.
    QCOMPARE(answerer.texts(), QStringList({QString("<html>The directory <b>%1</b> could not be created. "
                                                    "Nothing was saved.</html>")
                                                .arg((blocker + "/sub").toHtmlEscaped())}));
}

void TestFilePath::bareNameChecksWorkingFolder()
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // The working folder belongs to the whole process, so it is put back before the checks, which
    // may leave the function early.
    QVERIFY(QDir::setCurrent(dir.path()));
    CLModalAnswerer answerer;
    const bool ok = isFilePathOk(nullptr, "bare.mrp", "", "", true, "");
    QDir::setCurrent(old);
    QVERIFY(ok);
    QVERIFY(answerer.seen().isEmpty());
}

void TestFilePath::askNewName()
{
    QTemporaryDir dir;
    CLModalAnswerer answerer;
    // The name is given without an extension and comes back with it. Nothing of that name exists,
    // so the file dialog is the only one seen.
    answerer.fillFileName(dir.filePath("fresh"));
    const QString name = askUserSaveFileNamePath(nullptr, "Please give a name for the repository.", dir.path(),
                                                 "model type repository file (*.mrp)", ".mrp");
    QCOMPARE(name, dir.filePath("fresh.mrp"));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("file"));
    QCOMPARE(answerer.seen().first().Title, QString("Please give a name for the repository."));

    // Clearing the record keeps the first dialog out of the second part.
    answerer.clear();
    answerer.cancelFileDialog();
    QCOMPARE(askUserSaveFileNamePath(nullptr, "c", dir.path(), "model type repository file (*.mrp)", ".mrp"),
             QString());
}

void TestFilePath::askOverwrite_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no, then cancel the dialog") << int(QMessageBox::No) << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
}

void TestFilePath::askOverwrite()
{
    QFETCH(int, answer);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString file = dir.filePath("old <&> one.mrp");
    QVERIFY(writeWholeFile(file, "x"));
    CLModalAnswerer answerer;
    // The clash shows only once .mrp has been added, so this makes sure the overwrite question is
    // about the completed name.
    answerer.fillFileName(dir.filePath("old <&> one"));
    answerer.pressButton(QMessageBox::StandardButton(answer));
    // Used only after No, when the dialog comes back. After Yes or Cancel it stays in the queue,
    // so the number of pending answers is not checked here.
    answerer.cancelFileDialog();
    const QString name = askUserSaveFileNamePath(nullptr, "c", dir.path(), "model type repository file (*.mrp)",
                                                 ".mrp");
    QCOMPARE(name, kept ? file : QString());
    QCOMPARE(answerer.seen().at(1).Kind, QString("question"));
    QCOMPARE(answerer.seen().at(1).Text,
             QString("Do you want to overwrite the file <b>%1</b>?").arg(file.toHtmlEscaped()));
    // After No the same dialog comes back; after Yes or Cancel it does not.
    QCOMPARE(answerer.seen().size(), answer == int(QMessageBox::No) ? 3 : 2);
    // The function only settles a name: even after Yes the old contents are untouched.
    QCOMPARE(readWholeFile(file), QByteArray("x"));
}

void TestFilePath::askRefusesFolderAndBareExtension()
{
    QTemporaryDir dir;
    // The folder carries the extension, so it is met only after "old" has become "old.mrp".
    QVERIFY(QDir(dir.path()).mkdir("old.mrp"));
    CLModalAnswerer answerer;
    answerer.fillFileName(dir.filePath("old"));
    // Ok closes the warning, then the file dialog opens again and is cancelled: three dialogs in
    // all.
    answerer.pressButton(QMessageBox::Ok);
    answerer.cancelFileDialog();
    QCOMPARE(askUserSaveFileNamePath(nullptr, "c", dir.path(), "model type repository file (*.mrp)", ".mrp"),
             QString());
    QCOMPARE(answerer.seen().size(), 3);
    QCOMPARE(answerer.seen().at(1).Kind, QString("warning"));
    QCOMPARE(answerer.seen().at(1).Text, QString("Please choose a file, not a directory."));
    QCOMPARE(answerer.seen().at(2).Kind, QString("file"));

    // Nothing but the extension is refused without a word and the dialog comes back.
    answerer.clear();
    answerer.fillFileName(dir.filePath(".mrp"));
    answerer.cancelFileDialog();
    QCOMPARE(askUserSaveFileNamePath(nullptr, "c", dir.path(), "model type repository file (*.mrp)", ".mrp"),
             QString());
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen().at(1).Kind, QString("file"));
}

void TestFilePath::absolutePathIsCleaned()
{
    QTemporaryDir dir;
    // Only b/c is created. The folder a is missing, so "a/.." has to be resolved from the text of
    // the path and not on the disk.
    QVERIFY(QDir(dir.path()).mkpath("b/c"));
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // "a/.." cancels out, the double slash and "./" shrink, and the closing slash is dropped,
    // which leaves b/c below the working folder.
    const std::string relative = absolutePath("a/..//b/./c/");
    const std::string absolute = absolutePath(dir.path().toStdString() + "//b/../b/c");
    QDir::setCurrent(old);
    const std::string expected = QDir::toNativeSeparators(QDir(dir.path()).absolutePath() + "/b/c").toStdString();
    QCOMPARE(relative, expected);
    QCOMPARE(absolute, expected);
}

int main(int argc, char** argv)
{
    CLTestSettings settings;
    // The file dialog and the message boxes are widgets, so a full QApplication is needed.
    QApplication app(argc, argv);
    TestFilePath test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filepath.moc"
