// The shared test helpers themselves. The answerer of modal dialogs: a file dialog receives the
// queued name whether or not its name field has the focus, and a name that a dialog does not
// take fails the test. QCOMPARE on std::string: both values are printed.
#include "ModalAnswerer.h"
#include "TestSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file dialog that starts with an old name in its field; with `grabFocus` it makes itself the
// active window and gives its name field the focus as soon as it is shown.
class CLFocusingFileDialog : public QFileDialog {
public:
    CLFocusingFileDialog(const QString& folder, bool grabFocus) : QFileDialog(nullptr, "c", folder), GrabFocus(grabFocus)
    {
        // The option comes before the search below, since a native dialog has no name field that
        // could be found as a child widget.
        setOption(QFileDialog::DontUseNativeDialog);
        NameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Runs at each change of the text, so the flag tells about the latest one. The name preset
        // by selectFile() before the dialog is shown is overwritten when the answer is written.
        connect(NameField, &QLineEdit::textChanged, this, [this] { FocusWhenWritten = NameField->hasFocus(); });
    }
    QLineEdit* NameField = nullptr;
    bool FocusWhenWritten = false;

protected:
    void showEvent(QShowEvent* event) override
    {
        QFileDialog::showEvent(event);
        if (!GrabFocus)
            return;
        // Keyboard focus belongs to the active window. Activating the dialog here means the test
        // doesn't have to wait for a window manager to do it.
        QApplication::setActiveWindow(this);
        NameField->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    bool GrabFocus;
};

} // namespace

class TestTestSupport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileNameReachesTheDialog_data();
    void fileNameReachesTheDialog();
    void nameNotTakenFailsTheTest();
    void stdStringIsPrinted_data();
    void stdStringIsPrinted();
};

// The cases are built twice, with and without focus, and the prefix keeps the row names apart.
// They cover saving, opening and choosing a folder, along with a missing target folder and a file
// that the current filter hides.
void TestTestSupport::fileNameReachesTheDialog_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("acceptMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QString>("answer"); // relative to the test folder
    QTest::addColumn<QString>("nameFilter");
    const int save = QFileDialog::AcceptSave;
    const int open = QFileDialog::AcceptOpen;
    for (bool focused : {true, false}) {
        const char* f = focused ? "focused" : "not focused";
        QTest::addRow("%s: save a new file", f) << focused << save << int(QFileDialog::AnyFile) << "a/fresh.mrp" << "";
        QTest::addRow("%s: save over a file", f) << focused << save << int(QFileDialog::AnyFile) << "a/there.mrp" << "";
        QTest::addRow("%s: save in another folder", f) << focused << save << int(QFileDialog::AnyFile) << "b/new.mrp" << "";
        QTest::addRow("%s: save in a missing folder", f)
            << focused << save << int(QFileDialog::AnyFile) << "missing/new.mrp" << "";
        QTest::addRow("%s: open a file", f) << focused << open << int(QFileDialog::ExistingFile) << "a/there.mrp" << "";
        QTest::addRow("%s: open a file the filter hides", f)
            << focused << open << int(QFileDialog::ExistingFile) << "b/units.txt" << "";
        QTest::addRow("%s: open with another filter", f)
            << focused << open << int(QFileDialog::ExistingFile) << "b/units.txt" << "text (*.txt)";
        QTest::addRow("%s: choose a folder", f) << focused << open << int(QFileDialog::Directory) << "b/sub" << "";
    }
}

void TestTestSupport::fileNameReachesTheDialog()
{
    QFETCH(bool, focused);
    QFETCH(int, acceptMode);
    QFETCH(int, fileMode);
    QFETCH(QString, answer);
    QFETCH(QString, nameFilter);
    QTemporaryDir dir;
    // The folder "missing" is left out on purpose, for the row that saves there.
    QVERIFY(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b/sub"));
    for (const char* name : {"a/there.mrp", "a/old.mrp", "b/units.txt"})
        QVERIFY(writeWholeFile(dir.filePath(name), "x"));

    CLFocusingFileDialog dialog(dir.filePath("a"), focused);
    dialog.setAcceptMode(QFileDialog::AcceptMode(acceptMode));
    dialog.setFileMode(QFileDialog::FileMode(fileMode));
    // Otherwise the row that saves over an existing file would bring up a question for which no
    // answer is queued.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters({"model type repository file (*.mrp)", "text (*.txt)"});
    // Puts an old name into the field and makes "a" the current folder. The answer has to replace
    // that name, not add to it, and rows that answer with "b/..." have to leave the folder.
    dialog.selectFile(dir.filePath("a/old.mrp"));
    CLModalAnswerer answerer;
    // Must be queued before exec(), which does not return until the dialog is closed.
    answerer.fillFileName(dir.filePath(answer), nameFilter);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFiles(), QStringList{dir.filePath(answer)});
    if (!nameFilter.isEmpty())
        QCOMPARE(dialog.selectedNameFilter(), nameFilter);
    // The name was written while the field had the focus, where selectFile() leaves it alone.
    if (focused)
        QVERIFY(dialog.FocusWhenWritten);
    // No answer left over means that the queued name was used, and the next line says that the
    // dialog accepted it.
    QCOMPARE(answerer.pendingAnswers(), 0);
    QVERIFY(answerer.notTaken().isEmpty());
}

void TestTestSupport::nameNotTakenFailsTheTest()
{
    QTemporaryDir dir;
    CLFocusingFileDialog dialog(dir.path(), true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    CLModalAnswerer answerer;
    const QString missing = dir.filePath("missing.mrp");
    answerer.fillFileName(missing);
    // The failure is raised by the answerer inside exec(), so it must be announced before that
    // call. The announcement covers the next check only. If the answerer stayed silent, the
    // passing comparison after exec() would count as an unexpected pass and fail the test.
    // Continue lets the remaining checks run.
    QEXPECT_FAIL("", "the dialog refuses a file that does not exist", Continue);
    const int result = dialog.exec();
    // After the refusal the dialog must not stay open, or exec() would hang the test; it ends as
    // cancelled.
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(answerer.notTaken(), QStringList{missing});
    // The dialog's own refusal was answered on the way.
    QCOMPARE(answerer.seen().size(), 2);
    // The file dialog is recorded first, and the warning it opens about the missing file comes
    // second.
    QCOMPARE(answerer.seen().at(0).Kind, QStringLiteral("file"));
    QCOMPARE(answerer.seen().at(1).Kind, QStringLiteral("warning"));
}

// The values travel as QByteArray, which can hold a zero byte and registers as test data without
// extra code.
void TestTestSupport::stdStringIsPrinted_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("plain") << QByteArray("StandardUnits") << QByteArray("\"StandardUnits\"");
    QTest::newRow("empty") << QByteArray() << QByteArray("\"\"");
    QTest::newRow("quote and line end") << QByteArray("a\"b\n") << QByteArray("\"a\\\"b\\n\"");
    QTest::newRow("UTF-8 bytes") << QByteArray("\xc2\xb5m") << QByteArray("\"\\xC2\\xB5m\"");
    // The printed literal is closed and opened again after \x00 because "b" is a hex digit and
    // would otherwise be read as part of the escape.
    QTest::newRow("zero byte") << QByteArray("a\0b", 3) << QByteArray("\"a\\x00\"\"b\"");
}

void TestTestSupport::stdStringIsPrinted()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, printed);
    // toString() returns an array made with new[] that belongs to the caller, so it is copied and
    // then released with delete[].
    char* text = QTest::toString(value.toStdString());
    const QByteArray shown(text);
    delete[] text;
    QCOMPARE(shown, printed);
}

// Written out instead of QTEST_MAIN so that the settings object exists before the QApplication is
// built and is destroyed after it.
int main(int argc, char** argv)
{
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestTestSupport test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_testsupport.moc"
