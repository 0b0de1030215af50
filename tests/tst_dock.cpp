// The main window's dock "Model Types", the introductory window and the About boxes. The
// tests' application folder holds the sample repositories, so every window here starts.
#include "KalderMainWindow.h"
#include "ModalAnswerer.h"
#include "ModelTypeView.h"
#include "ModelTypeViewDelegate.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNot.h"
#include "TestSettings.h"
#include "VersionStrings.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

namespace {

// A derived class may reach MdiArea, ModelTypeChoiceWindow, ModRep and the functions used below,
// so the tests can look at them and call them without the main window offering them publicly.
class CLWindowUnderTest : public CLKalderMainWindow {
public:
    QMdiArea* area() const { return MdiArea; }
    QDockWidget* dock() const { return ModelTypeChoiceWindow; }
    // The window owns the repository from here on.
    void openRepository(CLProtoModelRepository* rep)
    {
        // Deleting a null pointer does nothing, so this also works when no repository is open. The
        // list is filled last because it has to show the new repository.
        delete ModRep;
        ModRep = rep;
        fillModelTypeChoiceWind();
    }
    void closeRepository()
    {
        // The pointer is set to null before the refill; otherwise the refill would work with a
        // repository that no longer exists.
        delete ModRep;
        ModRep = nullptr;
        fillModelTypeChoiceWind();
    }
    void introduce() { showFirstUserWindow(); }
    void refill() { fillModelTypeChoiceWind(); }
};

// Goes by the window title, so a changed title counts as no window. Returns null when none is
// found.
QMdiSubWindow* introductoryWindow(const CLWindowUnderTest& w)
{
    for (QMdiSubWindow* sub : w.area()->subWindowList())
        if (sub->windowTitle() == "For new users")
            return sub;
    return nullptr;
}

// The caller owns the result until openRepository() takes it over. The root and the models handed
// to addModelType() are locals and are gone when this function returns.
CLProtoModelRepository* repositoryWith(const std::list<std::string>& names)
{
    CLProtoModelRepository* rep = new CLProtoModelRepository("T", "", "Untitled");
    CLProtoPhysObjNot root("scheme");
    for (const std::string& name : names) {
        CLProtoModel m(&root, name);
        rep->addModelType(&m);
    }
    return rep;
}

// A unique connection is refused when the same one exists already.
bool joinedAgain(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    // String-based connect() expects the digit that SIGNAL() or SLOT() would put in front of the
    // signature, so "pleaseAddProtoModel()" becomes "2pleaseAddProtoModel()".
    const QByteArray s = QByteArray::number(QSIGNAL_CODE) + signal;
    const QByteArray r = QByteArray::number(QSLOT_CODE) + slot;
    const QMetaObject::Connection c =
        QObject::connect(sender, s.constData(), receiver, r.constData(), Qt::UniqueConnection);
    // An unknown signature gives an invalid connection as well. The callers therefore check first
    // that signal and slot exist; only then does false prove an existing join.
    if (!c)
        return false;
    // The trial connection is taken away again, so the check leaves both objects joined as they
    // were.
    QObject::disconnect(c);
    return true;
}

} // namespace

// QtTest runs the slots in the order declared, each with its own window. The option behind the
// introductory window outlives a window, so a test that switches it must leave it off for the next
// one.
class TestDock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dockAtStart();
    void refillShowsTheDockAgain();
    void requestsReachTheMainWindow();
    void listRequestsAreCarriedOut();
    void introductoryWindow();
    void introductoryWindowSwitch();
    void about();
    void aboutQt();
};

void TestDock::dockAtStart()
{
    CLWindowUnderTest w;
    QVERIFY(w.programStartedSucessfully());
    QDockWidget* dock = w.dock();
    QVERIFY(dock);
    QCOMPARE(dock->parent(), &w);
    QCOMPARE(dock->windowTitle(), QString("Model Types"));
    QCOMPARE(w.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    QCOMPARE(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // DockWidgetFloatable is missing from the set, which is what keeps the dock from floating.
    QCOMPARE(dock->features(), QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    CLModelTypeView* view = qobject_cast<CLModelTypeView*>(dock->widget());
    QVERIFY(view);
    QCOMPARE(w.modelTypeView(), view);
    // No repository has been opened yet, so there are columns but no rows. The hidden group column
    // is one of the four.
    QCOMPARE(view->model()->rowCount(), 0);
    QCOMPARE(view->model()->columnCount(), 4);
    QVERIFY(view->isColumnHidden(CLModelTypeViewDelegate::GroupColumn));
    // It may go to the right, not float.
    w.addDockWidget(Qt::RightDockWidgetArea, dock);
    QCOMPARE(w.dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QVERIFY(!dock->isFloating());
}

void TestDock::refillShowsTheDockAgain()
{
    CLWindowUnderTest w;
    w.show();
    // isVisible() is true only when the parent window is shown too, so the checks on the dock need
    // the window on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.dock()->isVisible());
    w.dock()->close();
    QVERIFY(!w.dock()->isVisible());
    // Closed dock and disabled view are the state to be undone: the checks after openRepository()
    // prove that a refill shows the one and enables the other.
    w.modelTypeView()->setEnabled(false);
    // Given as B, A and expected with A in row 0: the rows are sorted by name and do not follow
    // the order of adding.
    w.openRepository(repositoryWith({"B", "A"}));
    QVERIFY(w.dock()->isVisible());
    QVERIFY(w.modelTypeView()->isEnabled());
    QCOMPARE(w.modelTypeView()->model()->rowCount(), 2);
    QCOMPARE(w.modelTypeView()->model()->index(0, CLModelTypeViewDelegate::NameColumn).data().toString(),
             QString("A"));
    w.closeRepository();
    QCOMPARE(w.modelTypeView()->model()->rowCount(), 0);
    // One dock, whatever the number of refills.
    QCOMPARE(w.findChildren<QDockWidget*>().size(), 1);
}

void TestDock::requestsReachTheMainWindow()
{
    // The list's requests are joined by signature to the slots of the model type commands. A
    // slot that the main window has is joined exactly once; every signal named exists.
    const QList<QPair<const char*, const char*>> joins{
        {"modelTypeNameChanged(std::string,std::string)", "changeModelTypeName(std::string,std::string)"},
        {"pleaseShowProtoModel(std::string)", "showProtoModel(std::string)"},
        {"pleaseAddProtoModel()", "addNewProtoModel()"},
        {"pleaseRemoveProtoModel(std::string)", "removeProtoModel(std::string)"},
        {"pleaseSaveProtoModel(std::string)", "saveProtoModel(std::string)"},
        {"pleaseCloneProtoModel(std::string)", "cloneProtoModel(std::string)"},
        {"pleaseGroupModelTypes(std::list<std::string>*)", "groupModelTypes(std::list<std::string>*)"},
        {"pleaseAddModelTypeToGroup(std::string,std::string)", "addModelTypeToGroup(std::string,std::string)"},
        {"pleaseUngroupModelTypes(std::string)", "ungroupModelTypes(std::string)"},
        {"pleaseRemoveModelTypeFromGroup(std::string,std::string)",
         "removeModelTypeFromGroup(std::string,std::string)"},
        {"pleaseRenameModelTypeGroup(std::string,std::string)", "renameModelTypeGroup(std::string,std::string)"},
        {"pleaseChangeMainModelState(std::string,bool)", "changeMainModelState(std::string,bool)"},
        {"pleaseChangeOutDatedModelState(std::string,bool)", "changeOutDatedModelState(std::string,bool)"}};
    QCOMPARE(joins.size(), 13);
    CLWindowUnderTest w;
    // Two refills come first, so the joins are checked after the list has been rebuilt and not
    // just after construction.
    w.refill();
    w.refill();
    CLModelTypeView* view = w.modelTypeView();
    const QMetaObject* viewMeta = view->metaObject();
    const QMetaObject* windowMeta = w.metaObject();
    // Every request of the list is in the table.
    int requests = 0;
    // Starting at methodOffset() leaves out what the view inherits, so signals of the Qt base
    // classes do not count. A request added to the view changes the number and calls for a new
    // line in the table.
    for (int i = viewMeta->methodOffset(); i < viewMeta->methodCount(); ++i)
        if (viewMeta->method(i).methodType() == QMetaMethod::Signal)
            ++requests;
    QCOMPARE(requests, 13);
    for (const auto& join : joins) {
        // indexOfSignal() compares with the normalized signature, so the table must be written
        // without a blank after the comma. A mismatch gives -1.
        const int signal = viewMeta->indexOfSignal(join.first);
        QVERIFY2(signal >= 0, join.first);
        // A slot that the main window lacks is passed over. A failure here therefore means that
        // both ends exist but are not joined.
        if (windowMeta->indexOfSlot(join.second) >= 0)
            QVERIFY2(!joinedAgain(view, join.first, &w, join.second), join.second);
    }
    // Here the main window is sender and receiver at once.
    const QList<QPair<const char*, const char*>> own{{"modelTypesMayBeChanged()", "updateIfRepositoryChanged()"},
                                                     {"unitsMayBeChanged()", "updateIfUnitRepositoryChanged()"},
                                                     {"statisticsMayBeChanged()", "updateIfStatisticRepositoryChanged()"}};
    for (const auto& join : own) {
        const int signal = windowMeta->indexOfSignal(join.first);
        QVERIFY2(signal >= 0, join.first);
        if (windowMeta->indexOfSlot(join.second) >= 0)
            QVERIFY2(!joinedAgain(&w, join.first, &w, join.second), join.second);
    }
}

void TestDock::listRequestsAreCarriedOut()
{
    CLModalAnswerer answerer;
    CLWindowUnderTest w;
    CLProtoModelRepository* rep = repositoryWith({"A", "B", "C"});
    // The window owns the repository now; rep is kept just for looking into it and is valid as
    // long as the window holds it.
    w.openRepository(rep);
    CLModelTypeView* view = w.modelTypeView();
    QAbstractItemModel* m = view->model();
    typedef CLModelTypeViewDelegate D;
    // Takes the way of a user's edit: the delegate creates the editor, the text is entered, and
    // the delegate writes it to the model. The view did not open this editor, so the unique_ptr
    // has to delete it.
    const auto rename = [&](int row, const QString& to) {
        const QModelIndex index = m->index(row, D::NameColumn);
        std::unique_ptr<QWidget> editor(
            view->itemDelegate()->createEditor(view->viewport(), QStyleOptionViewItem(), index));
        qobject_cast<QLineEdit*>(editor.get())->setText(to);
        view->itemDelegate()->setModelData(editor.get(), m, index);
    };
    rename(0, "Alpha");
    QVERIFY(rep->modelType("Alpha") && !rep->modelType("A"));
    QCOMPARE(m->index(0, D::NameColumn).data().toString(), QString("Alpha"));
    // A model type the list does not show yet takes the name: the repository refuses, and the
    // row keeps the name of the model type it stands for.
    CLProtoPhysObjNot root("scheme");
    CLProtoModel late(&root, "Z");
    rep->addModelType(&late);
    rename(1, "Z");
    QVERIFY(rep->modelType("B"));
    QCOMPARE(m->index(1, D::NameColumn).data().toString(), QString("B"));

    // The rows are now Alpha, B and C, so row 1 is B and row 2 is C.
    view->modelTypeModel()->revertMainModelTypeState(m->index(1, D::MainColumn));
    QVERIFY(rep->isMainModelType("B"));
    view->modelTypeModel()->revertOutDatedModelTypeState(m->index(2, D::OutdatedColumn));
    QVERIFY(rep->isOutDatedModelType("C"));

    // The answer is fixed before the removal is requested, because a modal question does not
    // return until it has been answered.
    answerer.pressButton(QMessageBox::Yes);
    // removeModelType() takes no argument and works on the current row, so B has to be made
    // current first.
    view->setCurrentIndex(m->index(1, D::NameColumn));
    view->removeModelType();
    QVERIFY(!rep->modelType("B"));
    // Alpha and C are left. Z is in the repository but still has no row; filling the list anew
    // would give three.
    QCOMPARE(m->rowCount(), 2);
    QVERIFY(view->isEnabled());
}

void TestDock::introductoryWindow()
{
    CLWindowUnderTest w;
    // The leading :: is needed, because inside the class the plain name means the test slot and
    // not the search function.
    QMdiSubWindow* sub = ::introductoryWindow(w);
    QVERIFY(sub);
    QCOMPARE(w.area()->subWindowList().size(), 1);
    QVERIFY(sub->testAttribute(Qt::WA_DeleteOnClose));
    QTextBrowser* browser = qobject_cast<QTextBrowser*>(sub->widget());
    QVERIFY(browser);
    QVERIFY(browser->openLinks() && browser->openExternalLinks());
    QCheckBox* box = browser->findChild<QCheckBox*>();
    QVERIFY(box);
    QCOMPARE(box->text(), QString("Do not show this again."));
    QVERIFY(!box->isChecked());

    const QString html = browser->toHtml();
    QVERIFY(html.contains("For new users."));
    QVERIFY(html.contains("User Manual"));
    // Seven topics with 4, 2, 4, 4, 2, 1 and 1 demos, and no address of any real site.
    const QString source = browser->document()->toHtml();
    QRegularExpression link("href=\"([^\"]*)\"");
    QStringList addresses;
    for (auto it = link.globalMatch(source); it.hasNext();)
        addresses << it.next().captured(1);
    // 19 addresses: 18 for the demos and one more. The list items below are 25, the 7 topics and
    // the 18 demos.
    QCOMPARE(addresses.size(), 1 + 4 + 2 + 4 + 4 + 2 + 1 + 1);
    // The top-level domain "invalid" is reserved and never resolves, so a click on such a link
    // reaches no site.
    for (const QString& a : addresses)
        QVERIFY2(QUrl(a).host().endsWith(".invalid"), qPrintable(a));
    QCOMPARE(source.count("<li"), 7 + 18);

    QPointer<QMdiSubWindow> watch(sub);
    sub->close();
    // A window with WA_DeleteOnClose is deleted later from the event loop, not inside close().
    // QTRY_VERIFY keeps the loop running until the QPointer turns null.
    QTRY_VERIFY(watch.isNull());
    QVERIFY(!::introductoryWindow(w));
}

void TestDock::introductoryWindowSwitch()
{
    // Starts as true, so that reading false proves the option was really fetched.
    bool off = true;
    {
        CLWindowUnderTest w;
        w.getMiscellaneousOptionFromSettings(&off);
        QVERIFY(!off);
        QCheckBox* box = ::introductoryWindow(w)->widget()->findChild<QCheckBox*>();
        box->setChecked(true);
        // Read while the window is still open: ticking the box stores the option at once, without
        // waiting for a close.
        w.getMiscellaneousOptionFromSettings(&off);
        QVERIFY(off);
    }
    {
        CLWindowUnderTest w;
        QVERIFY(!::introductoryWindow(w));
        QVERIFY(w.area()->subWindowList().isEmpty());
        // Shown again on request once the switch is off again.
        w.setMiscellaneousOptionFromSettings(false);
        w.introduce();
        QCheckBox* box = ::introductoryWindow(w)->widget()->findChild<QCheckBox*>();
        // The box has to be ticked first, since unticking an unticked box changes nothing and
        // sends no signal. The option ends as off, which the third window needs to show the
        // introduction again.
        box->setChecked(true);
        box->setChecked(false);
    }
    CLWindowUnderTest w;
    QVERIFY(::introductoryWindow(w));
}

void TestDock::about()
{
    CLModalAnswerer answerer;
    CLWindowUnderTest w;
    // Forgets what was recorded while the window was built, so that the count of one stands for
    // the About box alone.
    answerer.clear();
    w.showAbout();
    QCOMPARE(answerer.seen().size(), 1);
    const QString version = QString::fromStdString(OrvaneNamespace::MajorVersion + "." +
                                                   OrvaneNamespace::MinorVersion + "." + OrvaneNamespace::PatchVersion);
    // The version is written out here, so a change of the version constants needs this text
    // changed too.
    QCOMPARE(version, QString("1.1.1.rc.3"));
    QCOMPARE(answerer.seen().at(0).Title, QString("Orvane Kalder %1").arg(version));
    const QString text = answerer.seen().at(0).Text;
    QVERIFY(text.startsWith("<html><body><p><center> <font face=bold size=11>About Orvane Kalder</font>"
                            "</center></p><font size=4><p><center>Version " +
                            version + "</center></p>"));
    // The box text is HTML, so the system name is looked for in its escaped form; a "<" or "&" in
    // it would not match otherwise.
    QVERIFY(text.contains("compiled for system: " +
                          QString::fromStdString(OrvaneNamespace::OperatingSystemAndVersion).toHtmlEscaped()));
    QVERIFY(text.contains(QString::fromStdString(OrvaneNamespace::OrvaneArticleOn_arXiv).toHtmlEscaped()));
    QVERIFY(text.endsWith("</font></body></html>"));
    // The heading, the version, the system and five paragraphs.
    QCOMPARE(text.count("<p>"), 3 + 5);
    QVERIFY(!text.contains("http") && !text.contains("www."));
}

void TestDock::aboutQt()
{
    CLModalAnswerer answerer;
    CLWindowUnderTest w;
    answerer.clear();
    w.showAboutQt();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().at(0).Title, QString("Qt used by Orvane Kalder"));
}

// Written out instead of QTEST_MAIN, so that the settings object exists before the application and
// is destroyed after it.
int main(int argc, char** argv)
{
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestDock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dock.moc"
