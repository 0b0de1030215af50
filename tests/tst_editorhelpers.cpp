// The helpers the editors share: the three message boxes (their kind, title and the answer a
// question gives back), the tables that turn core answers into messages, and the name editor.
#include "EditorHelpers.h"
#include "ModalAnswerer.h"
#include "TestSettings.h"

#include <QApplication>
#include <QItemDelegate>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

using namespace OrvaneNamespace;

namespace {

// Each row stands for one shape of entry: text with arguments, text without, a last row, and a
// code with no text. lookup_data() names the rows by position, so a row added in the middle shifts
// its expectations. QT_TRANSLATE_NOOP only marks the text, and its context has to match the one
// lookup() passes to codeMessage().
const STCodeMessage Table[] = {
    {ewThereIsNoSuchModelType, QT_TRANSLATE_NOOP("TestEditorHelpers", "<html>no model <b>%1</b></html>"), 7},
    {ewNotOk, QT_TRANSLATE_NOOP("TestEditorHelpers", "<html>not ok</html>")},
    {ewThereIsNoSuchStatistic, QT_TRANSLATE_NOOP("TestEditorHelpers", "<html>the last row</html>"), 2},
    {ewForbidden, nullptr},
};

} // namespace

class TestEditorHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // boxes() compares each box title with this name, so it has to be set before the first test
    // runs.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Orvane Kalder")); }
    void boxes_data();
    void boxes();
    void lookup_data();
    void lookup();
    void nameEditor_data();
    void nameEditor();
};

void TestEditorHelpers::boxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("press"); // 0: nothing queued, the box's default answers
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("yes");

    QTest::newRow("critical") << "critical" << int(QMessageBox::Ok) << "critical" << false;
    QTest::newRow("warning") << "warning" << int(QMessageBox::Ok) << "warning" << false;
    // The question is expected as a warning box too, so only the answer it returns sets it apart.
    QTest::newRow("question, Yes") << "question" << int(QMessageBox::Yes) << "warning" << true;
    QTest::newRow("question, No") << "question" << int(QMessageBox::No) << "warning" << false;
    // A removal is asked with No as the default: Enter alone never removes anything.
    QTest::newRow("question, default") << "question" << 0 << "warning" << false;
}

void TestEditorHelpers::boxes()
{
    QFETCH(QString, box);
    QFETCH(int, press);
    QFETCH(QString, kind);
    QFETCH(bool, yes);
    // The button is queued before the box opens, because a modal call returns only once the box is
    // closed.
    CLModalAnswerer answerer;
    if (press)
        answerer.pressButton(QMessageBox::StandardButton(press));
    const QString text = QStringLiteral("<html>Do you really want to remove <i>A</i> from B?</html>");
    // The two plain messages give no answer, so this stays false and matches their rows.
    bool answer = false;
    if (box == "critical")
        showCriticalMessage(text);
    else if (box == "warning")
        showWarningMessage(text);
    else
        answer = askWarningQuestion(text);
    QCOMPARE(answer, yes);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, kind);
    QCOMPARE(answerer.seen().first().Title, QString("Orvane Kalder"));
    QCOMPARE(answerer.seen().first().Text, text);
    // Together with the count of one above, this shows that the queued button was used up by a
    // single box.
    QCOMPARE(answerer.pendingAnswers(), 0);
}

void TestEditorHelpers::lookup_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("row"); // -1: not listed
    QTest::addColumn<QString>("text");

    QTest::newRow("first row") << int(ewThereIsNoSuchModelType) << 0 << "<html>no model <b>%1</b></html>";
    QTest::newRow("a row without args") << int(ewNotOk) << 1 << "<html>not ok</html>";
    QTest::newRow("last row") << int(ewThereIsNoSuchStatistic) << 2 << "<html>the last row</html>";
    // A listed code with a null text is still found in the table, but its message is empty, just
    // as for a code that is not listed.
    QTest::newRow("a row without text") << int(ewForbidden) << 3 << "";
    QTest::newRow("not listed") << int(ewIllegalName) << -1 << "";
    QTest::newRow("ok") << int(ewOk) << -1 << "";
    QTest::newRow("no code at all") << -1 << -1 << "";
}

void TestEditorHelpers::lookup()
{
    QFETCH(int, code);
    QFETCH(int, row);
    QFETCH(QString, text);
    const STCodeMessage* found = findCodeMessage(Table, code);
    // Pointers are compared, so the result has to be the table's own row and not an equal copy.
    // Row -1 stands for null.
    QCOMPARE(found, row < 0 ? nullptr : &Table[row]);
    // Rows 1 and 3 leave Args out of their initialiser, which makes it 0; rows 0 and 2 give 7 and
    // 2.
    if (found)
        QCOMPARE(found->Args, row == 0 ? 7 : row == 2 ? 2 : 0);
    // The %1 of the first row comes back unfilled: the lookup returns the text as it stands in the
    // table.
    QCOMPARE(codeMessage("TestEditorHelpers", Table, code), text);

    CLModalAnswerer answerer;
    // The return value tells whether a box was shown. A listed row without text shows none and
    // gives false, like an unknown code.
    QCOMPARE(showCodeMessage("TestEditorHelpers", Table, code), !text.isEmpty());
    QCOMPARE(answerer.texts(), text.isEmpty() ? QStringList() : QStringList(text));
    if (!text.isEmpty())
        QCOMPARE(answerer.seen().first().Kind, QString("critical"));
}

void TestEditorHelpers::nameEditor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "Level" << true << "Level";
    // Outer blanks go and each inner run shrinks to one, but only when the name is read; the line
    // edit itself accepts the blanks.
    QTest::newRow("inner and outer blanks") << "  Energy   Level " << true << "Energy Level";
    // The key that breaks the pattern is refused; what follows it is taken.
    QTest::newRow("a refused key") << "9Level" << true << "Level";
    // Both digits are refused, so the line stays empty, and an empty line fails the pattern, which
    // needs at least one character.
    QTest::newRow("only refused keys") << "42" << false << "";
    // The name passes through std::string on its way back, so this row checks that the UTF-8
    // conversion loses nothing.
    QTest::newRow("not ASCII") << QString::fromUtf8("Niveau\xC3\xA9") << true
                               << QString::fromUtf8("Niveau\xC3\xA9");
}

void TestEditorHelpers::nameEditor()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, name);
    // The type of the cell's value decides which editor the delegate makes: a string gives a line
    // edit, the number set further down does not.
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("Old"));
    QItemDelegate delegate;
    QWidget parent;
    // The editor becomes a child of parent and is deleted with it. The cell's "Old" is not loaded,
    // since setEditorData() is not called, so typing starts from an empty line.
    QWidget* editor = createNameEditor(&delegate, &parent, QStyleOptionViewItem(), model.index(0, 0),
                                       QRegExp(QStringLiteral("^[^0-9].*$")));
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    QCOMPARE(line->parentWidget(), &parent);
    QVERIFY(line->validator());
    // Typed one character at a time, so the validator judges each as a key press would.
    for (const QChar c : typed)
        line->insert(QString(c));
    QCOMPARE(line->hasAcceptableInput(), accepted);
    QCOMPARE(QString::fromStdString(nameFromEditor(line)), name);
    // A null editor yields an empty name.
    QCOMPARE(nameFromEditor(nullptr), std::string());

    // A cell whose editor would be no line edit gets none.
    model.setData(model.index(0, 0), 3);
    QCOMPARE(createNameEditor(&delegate, &parent, QStyleOptionViewItem(), model.index(0, 0), QRegExp()),
             static_cast<QWidget*>(nullptr));
}

int main(int argc, char** argv)
{
    // Declared first, the settings outlive both the application and the test object.
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestEditorHelpers test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editorhelpers.moc"
