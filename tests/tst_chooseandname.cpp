/*
 * Drives a model group dialog through its own child widgets and checks what moves between its two
 * lists and what it answers. Each test starts from a new GroupDialog, which fills in five names
 * and finds the widgets by object name. A test then sets a selection, clicks a button or calls a
 * slot, and reads the outcome back through texts() or answer(). No state passes from one test to
 * the next. Three of the tests also build a CLTransformMatrixOperationDialog, to pin down where
 * its title, double click and name rules differ.
 */
#include "ModelGroupDialog.h"
#include "TransformOperDialogBase.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegExpValidator>
#include <QtTest>
#include <memory>

namespace {

// Goes by row, so a comparison with the result checks the order of the entries as well as which
// ones are there.
QStringList texts(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->text();
    return result;
}

// A model group dialog filled with the candidates a to e, and its widgets.
struct GroupDialog {
    // The pointers below lead to children of this dialog, which deletes them with itself; nothing
    // here frees them.
    CLModelGroupDialog dialog{nullptr, Qt::Dialog};
    QListWidget* choices = nullptr;
    QListWidget* chosen = nullptr;
    QPushButton* choose = nullptr;
    QPushButton* pushBack = nullptr;
    QLineEdit* name = nullptr;

    GroupDialog()
    {
        std::list<std::string> names{"a", "b", "c", "d", "e"};
        dialog.addModelNames(names);
        // findChild() matches both type and object name and answers null for a miss, so renaming a
        // widget in the form shows up as a null pointer here.
        choices = dialog.findChild<QListWidget*>("ChoicesListWidget");
        chosen = dialog.findChild<QListWidget*>("ChosenListWidget");
        choose = dialog.findChild<QPushButton*>("ChooseButton");
        pushBack = dialog.findChild<QPushButton*>("PushBackButton");
        name = dialog.findChild<QLineEdit*>("NameLineEdit");
    }

    // False as soon as one lookup failed. formAndImages() asks this first, since the other tests
    // use the pointers directly.
    bool complete() const { return choices && chosen && choose && pushBack && name; }

    void select(QListWidget* list, const QList<int>& rows)
    {
        // Without this the rows of an earlier call would stay selected and move along with the new
        // ones. Selecting through the items leaves the current item alone, and each row must
        // exist, because item() answers null outside the list.
        list->clearSelection();
        for (int row : rows)
            list->item(row)->setSelected(true);
    }

    std::list<std::string> answer() const
    {
        // Starts with an entry that no expected answer contains, so every comparison also proves
        // that the dialog replaces the list it is given instead of appending to it.
        std::list<std::string> li{"stale"};
        dialog.getModelGroupNames(&li);
        return li;
    }
};

} // namespace

class TestChooseAndName : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formAndImages();
    void choosingMovesSelectedInOrder();
    void choosingWithoutSelection();
    void pushingBack();
    void arrowKeysAreShortcuts();
    void doubleClickNamesFromChosenOnly();
    void nameValidator_data();
    void nameValidator();
    void answer();
    void okAndCancel();
    void refilling();
};


void TestChooseAndName::formAndImages()
{
    GroupDialog g;
    QVERIFY(g.complete());
    QCOMPARE(g.dialog.windowTitle(), QString("Choose the models to group and the name of the model group"));
    QCOMPARE(texts(g.choices), QStringList({"a", "b", "c", "d", "e"}));
    QCOMPARE(g.chosen->count(), 0);
    QCOMPARE(g.name->text(), QString());
    QVERIFY(!g.choices->dragEnabled() && !g.chosen->dragEnabled());
    QCOMPARE(g.choices->selectionMode(), QAbstractItemView::ExtendedSelection);

    // The first two checks prove that the images are built into the resources, the next two that
    // the buttons really carry a drawable icon. The buttons have no text, so a lost image would
    // leave them blank.
    QVERIFY(QFile::exists(":/images/next.png"));
    QVERIFY(QFile::exists(":/images/prev.png"));
    QVERIFY(!g.choose->icon().pixmap(32, 32).isNull());
    QVERIFY(!g.pushBack->icon().pixmap(32, 32).isNull());
    QVERIFY(g.choose->text().isEmpty());
    QCOMPARE(g.choose->shortcut(), QKeySequence(Qt::Key_Right));
    QCOMPARE(g.pushBack->shortcut(), QKeySequence(Qt::Key_Left));

    // The other dialog keeps its plain title, so the long one above belongs to the model group
    // dialog alone.
    CLTransformMatrixOperationDialog base(false, nullptr, Qt::Dialog);
    QCOMPARE(base.windowTitle(), QString("Dialog"));
}

void TestChooseAndName::choosingMovesSelectedInOrder()
{
    GroupDialog g;
    // Kept from before the move and compared afterwards, which tells a moved item from a new one
    // with the same text.
    QListWidgetItem* c = g.choices->item(2);
    // The rows are given as 4, 0, 2 but arrive as a, c, e: the order in the list counts, not the
    // order of selecting.
    g.select(g.choices, {4, 0, 2});
    g.choose->click();
    QCOMPARE(texts(g.chosen), QStringList({"a", "c", "e"}));
    QCOMPARE(texts(g.choices), QStringList({"b", "d"}));
    QCOMPARE(g.chosen->item(1), c); // the same item travels

    // More go to the end of the chosen list; adjacent selected rows are not skipped.
    g.select(g.choices, {0, 1});
    // Despite its name this slot moves entries from the choices to the chosen list, as the choose
    // button does. With b and d in rows 0 and 1, taking out row 0 shifts d into its place, so a
    // loop that simply went on to row 1 would leave d behind.
    QVERIFY(QMetaObject::invokeMethod(&g.dialog, "onArrowLeft"));
    QCOMPARE(texts(g.chosen), QStringList({"a", "c", "e", "b", "d"}));
    QCOMPARE(g.choices->count(), 0);
}

void TestChooseAndName::choosingWithoutSelection()
{
    GroupDialog g;
    // NoUpdate makes b the current item without selecting it. The click then has no selection to
    // work on and falls back to the current item.
    g.choices->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    g.choices->clearSelection();
    QVERIFY(g.choices->selectedItems().isEmpty());
    g.choose->click();
    QCOMPARE(texts(g.chosen), QStringList({"b"}));
    QCOMPARE(texts(g.choices), QStringList({"a", "c", "d", "e"}));

    // With neither a selection nor a current item nothing moves.
    g.choices->setCurrentItem(nullptr);
    // The current item has to go as well as the selection, or the fallback shown above would move
    // one more entry.
    g.choices->clearSelection();
    g.choose->click();
    QCOMPARE(texts(g.chosen), QStringList({"b"}));
    QCOMPARE(texts(g.choices), QStringList({"a", "c", "d", "e"}));
}

void TestChooseAndName::pushingBack()
{
    GroupDialog g;
    // Moves a, b and d, which leaves c and e. Rows 0 and 2 of the chosen list are then a and d,
    // and they return to the end of the choices, not to their old places.
    g.select(g.choices, {0, 1, 3});
    g.choose->click();
    g.select(g.chosen, {0, 2});
    g.pushBack->click();
    QCOMPARE(texts(g.chosen), QStringList({"b"}));
    QCOMPARE(texts(g.choices), QStringList({"c", "e", "a", "d"}));
    // Checks only that the slot can be invoked by this name; the lists are not compared
    // afterwards.
    QVERIFY(QMetaObject::invokeMethod(&g.dialog, "onArrowRight"));
}

void TestChooseAndName::arrowKeysAreShortcuts()
{
    GroupDialog g;
    g.dialog.show();
    // Shortcuts work only in the active window, so the dialog is shown, activated and waited for
    // before any key is sent.
    QApplication::setActiveWindow(&g.dialog);
    QVERIFY(QTest::qWaitForWindowActive(&g.dialog));
    g.choices->setFocus();
    g.select(g.choices, {1, 3});
    // A shortcut clicks its button with a short animation.
    QTest::keyClick(g.choices, Qt::Key_Right);
    // The click finishes some time after the key press, so the lists are polled rather than
    // compared at once.
    QTRY_COMPARE(texts(g.chosen), QStringList({"b", "d"}));
    QTRY_VERIFY(g.choices->hasFocus());

    g.select(g.chosen, {0});
    // The key goes to the other list this time. Row 0 is b, which lands behind a, c and e.
    QTest::keyClick(g.chosen, Qt::Key_Left);
    QTRY_COMPARE(texts(g.chosen), QStringList({"d"}));
    QCOMPARE(texts(g.choices), QStringList({"a", "c", "e", "b"}));
    g.dialog.reject();
}

void TestChooseAndName::doubleClickNamesFromChosenOnly()
{
    GroupDialog g;
    g.select(g.choices, {2});
    g.choose->click();
    // Emitting the signal stands in for the mouse. A double click among the choices leaves the
    // name empty, while one on the chosen c copies its text.
    Q_EMIT g.choices->itemDoubleClicked(g.choices->item(0));
    QCOMPARE(g.name->text(), QString());
    Q_EMIT g.chosen->itemDoubleClicked(g.chosen->item(0));
    QCOMPARE(g.name->text(), QString("c"));
    // A null item is accepted and leaves the name as it was.
    QVERIFY(QMetaObject::invokeMethod(&g.dialog, "GiveNameByDoubleClick", Q_ARG(QListWidgetItem*, nullptr)));
    QCOMPARE(g.name->text(), QString("c"));

    // The general dialog copies names only when asked to.
    CLTransformMatrixOperationDialog base(false, nullptr, Qt::Dialog);
    auto* baseChosen = base.findChild<QListWidget*>("ChosenListWidget");
    auto* baseName = base.findChild<QLineEdit*>("NameLineEdit");
    QVERIFY(baseChosen && baseName);
    baseChosen->addItem("x");
    Q_EMIT baseChosen->itemDoubleClicked(baseChosen->item(0));
    QCOMPARE(baseName->text(), QString());
}

// Blank, tab and quote are dropped by both dialogs; comma, full stop and equals sign only by the
// model group dialog. Letters outside ASCII, written here as UTF-8 bytes, pass in both.
void TestChooseAndName::nameValidator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("groupResult");
    QTest::addColumn<QString>("baseResult");
    QTest::newRow("plain") << "Group_1" << "Group_1" << "Group_1";
    QTest::newRow("blank") << "a b" << "ab" << "ab";
    QTest::newRow("tab") << "a\tb" << "ab" << "ab";
    QTest::newRow("quote") << "a\"b" << "ab" << "ab";
    QTest::newRow("comma") << "a,b" << "ab" << "a,b";
    QTest::newRow("full stop") << "a.b" << "ab" << "a.b";
    QTest::newRow("equals") << "a=b" << "ab" << "a=b";
    QTest::newRow("non-ASCII") << QString::fromUtf8("\xCE\xB1\xC3\xA9") << QString::fromUtf8("\xCE\xB1\xC3\xA9")
                               << QString::fromUtf8("\xCE\xB1\xC3\xA9");
}

void TestChooseAndName::nameValidator()
{
    QFETCH(QString, typed);
    QFETCH(QString, groupResult);
    QFETCH(QString, baseResult);

    // Character by character, as typed; the validator judges each insertion.
    const auto type = [](QLineEdit* edit, const QString& text) {
        // A line edit drops an insertion that its validator finds invalid and keeps the text it
        // had. For "a b" the blank is refused and b follows a, giving "ab"; inserted in one piece,
        // the whole text would be refused. setText() would bypass the validator.
        for (QChar c : text)
            edit->insert(QString(c));
    };
    GroupDialog g;
    type(g.name, typed);
    QCOMPARE(g.name->text(), groupResult);
    QVERIFY(g.name->hasAcceptableInput());

    CLTransformMatrixOperationDialog base(false, nullptr, Qt::Dialog);
    auto* baseName = base.findChild<QLineEdit*>("NameLineEdit");
    QVERIFY(baseName);
    type(baseName, typed);
    QCOMPARE(baseName->text(), baseResult);

    // The empty name is acceptable in both.
    QString empty;
    // validate() takes both arguments by non-const reference, so they have to be variables.
    int pos = 0;
    QCOMPARE(g.name->validator()->validate(empty, pos), QValidator::Acceptable);
    QCOMPARE(baseName->validator()->validate(empty, pos), QValidator::Acceptable);
}

void TestChooseAndName::answer()
{
    GroupDialog g;
    // The name comes first even when it is empty, so an untouched dialog answers one empty string
    // and not an empty list.
    QCOMPARE(g.answer(), std::list<std::string>({""}));

    g.name->setText("G");
    QCOMPARE(g.answer(), std::list<std::string>({"G"}));

    g.name->clear();
    g.select(g.choices, {3, 1});
    g.choose->click();
    QCOMPARE(g.answer(), std::list<std::string>({"", "b", "d"}));

    // Filling the dialog again also empties the chosen list: b and d are missing from the last
    // answer. The size check shows that the caller's list is not used up.
    std::list<std::string> names{"\xCE\xB1-model", "plain"};
    g.dialog.addModelNames(names);
    QCOMPARE(names.size(), size_t(2));
    g.select(g.choices, {0});
    g.choose->click();
    // insert() sends the name through the validator, and the answer must give back the same UTF-8
    // bytes.
    g.name->insert(QString::fromUtf8("Gr\xC3\xBCppe"));
    QCOMPARE(g.answer(), std::list<std::string>({"Gr\xC3\xBCppe", "\xCE\xB1-model"}));
}

void TestChooseAndName::okAndCancel()
{
    GroupDialog g;
    // open() returns at once, where exec() would block the test before it could click.
    g.dialog.open();
    g.dialog.findChild<QPushButton*>("okButton")->click();
    QCOMPARE(g.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!g.dialog.isVisible());

    g.dialog.open();
    g.dialog.findChild<QPushButton*>("cancelButton")->click();
    QCOMPARE(g.dialog.result(), int(QDialog::Rejected));
}

void TestChooseAndName::refilling()
{
    GroupDialog g;
    g.select(g.choices, {0});
    g.choose->click();
    // addChoices() starts over: the old choices vanish and so does the a that was already chosen.
    std::list<std::string> again{"x", "y"};
    g.dialog.addChoices(again);
    QCOMPARE(texts(g.choices), QStringList({"x", "y"}));
    QCOMPARE(g.chosen->count(), 0);

    g.select(g.choices, {1});
    g.choose->click();
    // This one replaces the choices but keeps what was chosen, so y stays while x is gone. The
    // first list gets the first colour and the second list the second: r2 in row 1 is red, c1 in
    // row 2 is blue.
    g.dialog.addChoicesTwoTypeTwoColor({"r1", "r2"}, {"c1"}, Qt::red, Qt::blue);
    QCOMPARE(texts(g.choices), QStringList({"r1", "r2", "c1"}));
    QCOMPARE(texts(g.chosen), QStringList({"y"}));
    QCOMPARE(g.choices->item(1)->foreground().color(), QColor(Qt::red));
    QCOMPARE(g.choices->item(2)->foreground().color(), QColor(Qt::blue));
}

// Widgets need a QApplication, which this main creates. The moc include follows because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestChooseAndName)
#include "tst_chooseandname.moc"
