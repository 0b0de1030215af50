// The model messages form, its rename delegate, and the main window command that opens it.
#include "CoreSamples.h"
#include "ModalAnswerer.h"
#include "ModelMessagesForm.h"
#include "ProtoModelRepository.h"
#include "SimpleListWidgetltemDelegate.h"
#include "TestSettings.h"
#include "VirtualModelsFixture.h"
#include "stringConstants.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QValidator>
#include <QtTest>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;
// Owns a repository for one test, while the form gets only the raw pointer. Where it is declared
// before the FormOn it outlives the form, because locals are destroyed in reverse order.
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;
// Lets std::string travel in a QVariant, which the test data columns, QFETCH and the signal spy's
// value<std::string>() rely on. It must stand outside any namespace and before those uses.
Q_DECLARE_METATYPE(std::string)

namespace {

// The caller takes ownership of the result. The argument is a map, so names are unique and arrive
// in byte order, whatever order a test writes them in.
CLProtoModelRepository* withMessages(const std::map<std::string, std::string>& messages)
{
    auto* rep = new CLProtoModelRepository("Messages", "", "");
    for (const auto& m : messages)
        rep->addModelMessage(m.first, m.second);
    return rep;
}

// Reads the rows as displayed, so comparing this with stored() shows whether the widget and the
// repository agree in both names and order.
QStringList listed(const CLModelMessagesForm& form)
{
    QStringList names;
    for (int i = 0; i < form.MessagesListWidget->count(); ++i)
        names << form.MessagesListWidget->item(i)->text();
    return names;
}

QStringList stored(const CLProtoModelRepository& rep)
{
    QStringList names;
    for (const auto& m : rep.ModelMessages)
        names << fromUtf8StdString(m.first);
    return names;
}

// With no current item the result is a null QString, which compares equal to an empty one.
QString currentName(const CLModelMessagesForm& form)
{
    const QListWidgetItem* item = form.MessagesListWidget->currentItem();
    return item ? item->text() : QString();
}

struct FormOn {
    explicit FormOn(CLProtoModelRepository* rep, const std::string& show = std::string())
    {
        // The size leaves blank viewport below the few rows the tests use, and pointOf("") depends
        // on that blank area.
        form.resize(900, 600);
        form.show();
        form.addRepository(rep, show);
    }
    // Gives a point in viewport coordinates: the middle of the named row, or for an empty name a
    // spot 5 pixels above the bottom edge. Any other name must be listed, since first() may not be
    // called on an empty result.
    QPoint pointOf(const QString& name)
    {
        QListWidget* list = form.MessagesListWidget;
        if (name.isEmpty())
            return QPoint(5, list->viewport()->height() - 5);
        return list->visualItemRect(list->findItems(name, Qt::MatchExactly).first()).center();
    }
    // Invokes the slot by name and returns the texts of the menu it opens. The click also has a
    // lasting effect: a later "&Remove message" acts on the item that was under this point, so a
    // removal needs a rightClick first.
    QStringList rightClick(const QString& name)
    {
        const QPoint p = pointOf(name);
        return captureContextMenu([&] {
            QMetaObject::invokeMethod(&form, "showCustomContextMenuRequestedForWidget", Q_ARG(QPoint, p));
        });
    }
    // Goes through the QAction itself rather than calling the slot, because the form's add and
    // remove commands ignore calls that don't come from their action.
    void trigger(const QString& text) { actionByText(&form, text)->trigger(); }
    void choose(const QString& name)
    {
        form.MessagesListWidget->setCurrentItem(form.MessagesListWidget->findItems(name, Qt::MatchExactly).first());
    }
    // Hands the new name straight to the form's slot, past the delegate and its validator, so
    // names that could not be typed can be tested too. The old name must be in the list.
    void rename(const QString& from, const std::string& to)
    {
        const int row = form.MessagesListWidget->row(form.MessagesListWidget->findItems(from, Qt::MatchExactly).first());
        const QModelIndex index = form.MessagesListWidget->model()->index(row, 0);
        QMetaObject::invokeMethod(&form, "renameMessageAtIndex", Q_ARG(QModelIndex, index), Q_ARG(std::string, to));
    }
    CLModelMessagesForm form;
};

} // namespace

class TestModelMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setApplicationName("Orvane Kalder");
        // Makes the type known by name at run time, as QSignalSpy needs to record a std::string
        // argument.
        qRegisterMetaType<std::string>();
    }
    void fill();
    void addMessages();
    void contextMenuAndRemove();
    void removeTheLastMessage();
    void rename_data();
    void rename();
    void renameDelegate();
    void editTexts();
    void mainWindowCommand();
};

void TestModelMessages::fill()
{
    RepPtr rep(withMessages({{"b", "bee"}, {"a", "ay"}, {"C", "<b>see</b>"}}));
    FormOn f(rep.get());
    QCOMPARE(f.form.widget()->windowTitle(), QString("Model messages"));
    QVERIFY(f.form.widget()->toolTip().contains("mes_mainloop"));
    // Byte order, not alphabetical order: "C" (0x43) comes before "a" (0x61).
    QCOMPARE(listed(f.form), QStringList({"C", "a", "b"}));
    QCOMPARE(currentName(f.form), QString("C"));
    // The markup must come back literally; an editor that interpreted it would show just "see".
    QCOMPARE(f.form.MessageTextEdit->toPlainText(), QString("<b>see</b>"));
    QVERIFY(f.form.MessageTextEdit->isEnabled());
    QCOMPARE(f.form.repository(), rep.get());

    // Adding the same repository again refills the list and moves the selection to the requested
    // name.
    f.form.addRepository(rep.get(), "b");
    QCOMPARE(currentName(f.form), QString("b"));
    QCOMPARE(f.form.MessageTextEdit->toPlainText(), QString("bee"));
    // An unknown name is no error: the selection falls back to the first row.
    f.form.addRepository(rep.get(), "unknown");
    QCOMPARE(currentName(f.form), QString("C"));

    // Without messages the editor belongs to none: empty and disabled.
    RepPtr empty(withMessages({}));
    f.form.addRepository(empty.get(), "");
    QCOMPARE(f.form.MessagesListWidget->count(), 0);
    QVERIFY(f.form.MessageTextEdit->toPlainText().isEmpty());
    QVERIFY(!f.form.MessageTextEdit->isEnabled());
    QVERIFY(f.form.close());
}

void TestModelMessages::addMessages()
{
    RepPtr rep(withMessages({{"z", "last"}}));
    FormOn f(rep.get());
    f.trigger("&Add new message");
    QCOMPARE(rep->ModelMessages.size(), std::size_t(2));
    // The generated name is not spelled out here. first() finds it only because it sorts before
    // "z".
    const QString added = stored(*rep).first();
    QCOMPARE(currentName(f.form), added);
    QVERIFY(f.form.MessageTextEdit->toPlainText().isEmpty());
    QVERIFY(f.form.MessageTextEdit->isEnabled());
    f.trigger("&Add new message");
    // The second add has to pick another unused name; repeating the first would leave the count at
    // 2.
    QCOMPARE(rep->ModelMessages.size(), std::size_t(3));
    QCOMPARE(listed(f.form), stored(*rep));
    // The command from anywhere but its action does nothing.
    QMetaObject::invokeMethod(&f.form, "addNewModelMessage");
    QCOMPARE(rep->ModelMessages.size(), std::size_t(3));
}

void TestModelMessages::contextMenuAndRemove()
{
    RepPtr rep(withMessages({{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    // Starting with "c" current keeps the current item and the clicked one, "b", apart, so the
    // removal below shows which of them counts.
    FormOn f(rep.get(), "c");
    QCOMPARE(f.rightClick(""), QStringList({"&Add new message"}));
    QCOMPARE(f.rightClick("b"), QStringList({"&Add new message", "&Remove message"}));
    // The item under the cursor is removed, not the current one; then the first is current.
    CLModalAnswerer answerer;
    f.trigger("&Remove message");
    QCOMPARE(listed(f.form), QStringList({"a", "c"}));
    QCOMPARE(stored(*rep), QStringList({"a", "c"}));
    QCOMPARE(currentName(f.form), QString("a"));
    QCOMPARE(f.form.MessageTextEdit->toPlainText(), QString("1"));
    QVERIFY(answerer.texts().isEmpty());

    // Removed behind the form meanwhile: named in a critical box, nothing else changes.
    f.rightClick("c");
    // The order matters: the click on "c" comes first, then the repository loses it, so the
    // command runs with a name that no longer exists.
    QCOMPARE(rep->removeModelMessage("c"), ewOk);
    f.trigger("&Remove message");
    QCOMPARE(answerer.texts(), QStringList("<html>No message named <b>c</b> was found.</html>"));
    QCOMPARE(answerer.seen().first().Kind, QString("critical"));
    QCOMPARE(answerer.seen().first().Title, QString("Orvane Kalder"));
    // After the failed removal the list still shows the stale "c", although the repository holds
    // only "a".
    QCOMPARE(listed(f.form), QStringList({"a", "c"}));
    QMetaObject::invokeMethod(&f.form, "removeModelMessage");
    QCOMPARE(stored(*rep), QStringList({"a"}));
}

void TestModelMessages::removeTheLastMessage()
{
    RepPtr rep(withMessages({{"only", "its text"}}));
    FormOn f(rep.get());
    f.rightClick("only");
    f.trigger("&Remove message");
    QCOMPARE(f.form.MessagesListWidget->count(), 0);
    QVERIFY(rep->ModelMessages.empty());
    // The editor is cleared and disabled; what still reaches it makes no message.
    QVERIFY(f.form.MessageTextEdit->toPlainText().isEmpty());
    QVERIFY(!f.form.MessageTextEdit->isEnabled());
    // Disabling a widget stops user input but not setPlainText, so the change signal still fires
    // here with no message to receive it.
    f.form.MessageTextEdit->setPlainText("typed into nothing");
    QVERIFY(rep->ModelMessages.empty());
    // A new message starts empty, not with that text.
    f.trigger("&Add new message");
    QCOMPARE(rep->ModelMessages.size(), std::size_t(1));
    QCOMPARE(rep->ModelMessages.begin()->second, std::string());
    QVERIFY(f.form.MessageTextEdit->isEnabled());
}

void TestModelMessages::rename_data()
{
    // Columns: the requested name, an optional removal done behind the form, the names stored
    // afterwards, and the expected box text, empty for no box.
    QTest::addColumn<std::string>("newName");
    QTest::addColumn<QString>("behind");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("box");
    // Stored order follows the new name, so "renamed" now comes after "b".
    QTest::newRow("accepted") << std::string("renamed") << "" << QStringList({"b", "renamed"}) << "";
    // Keeping the same name must not count as a clash with itself.
    QTest::newRow("unchanged") << std::string("a") << "" << QStringList({"a", "b"}) << "";
    QTest::newRow("taken") << std::string("b") << "" << QStringList({"a", "b"})
                           << "<html>We may not have two different messages with the same name.</html>";
    QTest::newRow("illegal") << std::string("a+b") << "" << QStringList({"a", "b"})
                             << "<html>An empty string is an unaccpetable name for a message.</html>";
    QTest::newRow("empty is dropped") << std::string() << "" << QStringList({"a", "b"}) << "";
    QTest::newRow("gone") << std::string("x") << "remove a" << QStringList({"b"})
                          << "<html>No message named <b>a</b> was found.</html>";
}

void TestModelMessages::rename()
{
    QFETCH(std::string, newName);
    QFETCH(QString, behind);
    QFETCH(QStringList, names);
    QFETCH(QString, box);
    RepPtr rep(withMessages({{"a", "alpha"}, {"b", "beta"}}));
    FormOn f(rep.get());
    // Runs after the form was filled, so the list still offers the name. section(' ', 1) takes
    // what follows the first blank: "remove a" gives "a".
    if (!behind.isEmpty())
        rep->removeModelMessage(toUtf8StdString(behind.section(' ', 1)));
    CLModalAnswerer answerer;
    f.rename("a", newName);
    QCOMPARE(answerer.texts(), box.isEmpty() ? QStringList() : QStringList(box));
    QCOMPARE(stored(*rep), names);
    const QString shown = names.contains("renamed") ? "renamed" : "a";
    // The row is relabelled in place, not sorted again: after "accepted", row 0 reads "renamed"
    // while the repository lists "b" first. A refused rename leaves "a" there.
    QCOMPARE(f.form.MessagesListWidget->item(0)->text(), shown);
    // Skipped for "gone", where "a" is no longer stored and at() would throw.
    if (behind.isEmpty()) {
        // The editor still writes to the renamed message.
        f.form.MessageTextEdit->setPlainText("typed");
        QCOMPARE(rep->ModelMessages.at(toUtf8StdString(shown)), std::string("typed"));
        QCOMPARE(rep->ModelMessages.at("b"), std::string("beta"));
    }
}

void TestModelMessages::renameDelegate()
{
    RepPtr rep(withMessages({{"a", "alpha"}}));
    FormOn f(rep.get());
    auto* delegate = qobject_cast<CLSimpleListWidgetltemDelegate*>(f.form.MessagesListWidget->itemDelegate());
    QVERIFY(delegate);
    QVERIFY(!delegate->readOnly());
    QVERIFY(f.form.MessagesListWidget->editTriggers() & QAbstractItemView::AnyKeyPressed);
    const QModelIndex index = f.form.MessagesListWidget->model()->index(0, 0);
    QStyleOptionViewItem option;
    // Deliberately narrower than the 100 pixels demanded below, so the editor must widen itself
    // beyond a short item's cell.
    option.rect = QRect(0, 0, 40, 20);
    std::unique_ptr<QWidget> editor(delegate->createEditor(f.form.MessagesListWidget->viewport(), option, index));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line);
    QVERIFY(line->width() >= 100);
    delegate->setEditorData(line, index);
    QCOMPARE(line->text(), QString("a"));
    // Invalid, unlike Intermediate, makes QLineEdit refuse the keystroke. The copy is non-const
    // because validate() takes its input by reference.
    for (QString bad : {" ", "a b", "+", "x*y"}) {
        int pos = 0;
        QVERIFY2(line->validator()->validate(bad, pos) == QValidator::Invalid, qPrintable(bad));
    }

    // The new name goes to the form simplified and is never written into the list by the delegate.
    QSignalSpy asked(delegate, &CLSimpleListWidgetltemDelegate::pleaseChangeItem);
    // setText is not checked by the validator, so the blanks do reach setModelData.
    line->setText("  fresh  ");
    delegate->setModelData(line, f.form.MessagesListWidget->model(), index);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().at(1).value<std::string>(), std::string("fresh"));
    // The signal has already run through the form by now: the repository is renamed first-hand and
    // the list shows the result.
    QCOMPARE(stored(*rep), QStringList({"fresh"}));
    QCOMPARE(listed(f.form), QStringList({"fresh"}));
    // Simplifies to an empty name, which is dropped just like the "empty is dropped" row of
    // rename().
    line->setText("   ");
    delegate->setModelData(line, f.form.MessagesListWidget->model(), index);
    QCOMPARE(stored(*rep), QStringList({"fresh"}));

    delegate->setReadOnly(true);
    QVERIFY(!delegate->createEditor(f.form.MessagesListWidget->viewport(), option, index));
    delegate->setReadOnly(false);
    delegate->setRegexp("^[a-z]*$");
    // The new pattern is checked on a freshly created editor. reset() deletes the previous one, so
    // line must not be used from here on.
    editor.reset(delegate->createEditor(f.form.MessagesListWidget->viewport(), option, index));
    QString upper = "A";
    int pos = 0;
    QCOMPARE(qobject_cast<QLineEdit*>(editor.get())->validator()->validate(upper, pos), QValidator::Invalid);
}

void TestModelMessages::editTexts()
{
    // A no-break space would become a blank if a shown text were written back.
    RepPtr rep(withMessages({{"a", "alpha"}, {"b", "be\xC2\xA0ta"}}));
    FormOn f(rep.get());
    f.form.MessageTextEdit->setPlainText("E(%L1)='%D1,' out of range=%D2 \u00B5");
    // Percent codes and quotes are stored untouched, and U+00B5 becomes the two UTF-8 bytes C2 B5.
    QCOMPARE(rep->ModelMessages.at("a"), std::string("E(%L1)='%D1,' out of range=%D2 \xC2\xB5"));
    f.choose("b");
    // Selecting "b" loads its text into the editor, and that load must not count as an edit.
    QCOMPARE(rep->ModelMessages.at("b"), std::string("be\xC2\xA0ta"));
    QCOMPARE(rep->ModelMessages.at("a"), std::string("E(%L1)='%D1,' out of range=%D2 \xC2\xB5"));
    f.choose("a");
    QCOMPARE(f.form.MessageTextEdit->toPlainText(), QString("E(%L1)='%D1,' out of range=%D2 \u00B5"));
    f.form.MessageTextEdit->clear();
    // Clearing the text empties the message but keeps its entry; at() would throw if it were gone.
    QCOMPARE(rep->ModelMessages.at("a"), std::string());
}

void TestModelMessages::mainWindowCommand()
{
    CLTestSettings settings;
    CLMainWindowWithRepository window;
    QVERIFY(window.programStartedSucessfully());
    {
        CLModalAnswerer answerer;
        window.editModelMessages();
        QCOMPARE(answerer.texts(), QStringList("<html>To edit the model messages you need to open a model type "
                                               "repository first.</html>"));
        QCOMPARE(answerer.seen().first().Kind, QString("warning"));
        QCOMPARE(window.area()->subWindowList().size(), 0);
    }
    CLProtoModelRepository* rep = CoreSamples::standardModelTypes();
    window.setModelTypeRepository(rep);
    window.editModelMessages();
    QCOMPARE(window.forms<CLModelMessagesForm>().size(), 1);
    CLModelMessagesForm* form = window.forms<CLModelMessagesForm>().first();
    QCOMPARE(form->repository(), rep);
    // The form deletes itself when closed, so the pointer is good only while its window stays
    // open.
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(listed(*form), QStringList({"NoLevels", "Unstable"}));

    // The second command brings the same form back, restored, and shows the repository again.
    form->showMinimized();
    // Added directly to the repository, so only a refill by the second command can bring it into
    // the list.
    rep->addModelMessage("Added", "");
    window.editModelMessages();
    QCOMPARE(window.forms<CLModelMessagesForm>().size(), 1);
    QVERIFY(!form->isMinimized());
    QCOMPARE(listed(*form), QStringList({"Added", "NoLevels", "Unstable"}));
}

// Supplies main() with the application object the widgets need. The moc include that follows is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestModelMessages)
#include "tst_modelmessages.moc"
