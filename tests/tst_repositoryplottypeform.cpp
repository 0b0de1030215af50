// The repository plot type form and the main window command that opens it.
#include "ModalAnswerer.h"
#include "PlotTypeFixture.h"
#include "PlotTypeItemModel.h"
#include "PlotTypeTreeView.h"
#include "ProtoModelRepository.h"
#include "RepositoryPlotTypeForm.h"
#include "TestSettings.h"
#include "VirtualModelsFixture.h"

#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QtTest>

using namespace OrvaneNamespace;
// Lets Qt carry a std::string in a QVariant. initTestCase() also registers the type by name at run
// time.
Q_DECLARE_METATYPE(std::string)

namespace {

// The entries in the order the list shows them, so comparisons check sorting as well as content.
QStringList listed(const CLRepositoryPlotTypeForm& form)
{
    QStringList names;
    for (int i = 0; i < form.PlotTypeListWidget->count(); ++i)
        names << form.PlotTypeListWidget->item(i)->text();
    return names;
}

// Empty when no row is current, as in an empty list.
QString current(const CLRepositoryPlotTypeForm& form)
{
    const QListWidgetItem* item = form.PlotTypeListWidget->currentItem();
    return item ? item->text() : QString();
}

// Read from the tree's model and not from the list, so a test can tell whether the two agree.
QString shown(const CLRepositoryPlotTypeForm& form)
{
    return form.PlotTypeTreeView->plotTypeModel()->NameIndex.data().toString();
}

class CLWindow : public CLMainWindowWithRepository {
public:
    // Makes closeAllForms() callable from the test.
    void closeForms() { closeAllForms(); }
};

} // namespace

class TestRepositoryPlotTypeForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setApplicationName("Orvane Kalder");
        qRegisterMetaType<std::string>();
    }
    void layoutAndTexts();
    void binding_data();
    void binding();
    void choosingAndRebinding();
    void listMenuOffersNoMoves();
    void followsRenames();
    void mainWindowCommand();
};

void TestRepositoryPlotTypeForm::layoutAndTexts()
{
    // The form lives on the stack although it carries WA_DeleteOnClose, so it must not be closed
    // here: Qt would try to delete it.
    CLRepositoryPlotTypeForm form(nullptr, nullptr, Qt::WA_DeleteOnClose);
    QCOMPARE(form.objectName(), QString());
    QVERIFY(form.testAttribute(Qt::WA_DeleteOnClose));
    // The form and its inner widget are separate objects. The fixed name belongs to the widget,
    // while the form has only the name it was given.
    QWidget* w = form.widget();
    QCOMPARE(w->objectName(), QString("RepositoryPlotTypesForm"));
    QCOMPARE(w->windowTitle(), QString("Plot types in the model type repository"));
    QCOMPARE(w->size(), QSize(721, 561));
    for (const char* piece : {"plot types", "plt_approxdiffprofile", "font-style:italic", "Sans Serif",
                              "For further details, examples see the User Manual."})
        QVERIFY2(w->toolTip().contains(piece), piece);
    QCOMPARE(form.splitter->orientation(), Qt::Horizontal);
    QCOMPARE(form.splitter->widget(0), static_cast<QWidget*>(form.PlotTypeListWidget));
    QCOMPARE(form.splitter->widget(1), static_cast<QWidget*>(form.PlotTypeTreeView));
    // With 1 to 3, the tree gets three quarters of any width to share out.
    QCOMPARE(form.PlotTypeListWidget->sizePolicy().horizontalStretch(), 1);
    QCOMPARE(form.PlotTypeTreeView->sizePolicy().horizontalStretch(), 3);
    QCOMPARE(form.PlotTypeTreeView->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    CLRepositoryPlotTypeForm named(nullptr, "plots", Qt::WA_DeleteOnClose);
    QCOMPARE(named.objectName(), QString("plots"));
}

void TestRepositoryPlotTypeForm::binding_data()
{
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("current");
    QTest::newRow("first") << "" << "Alpha";
    QTest::newRow("named") << "Overview" << "Overview";
    // A name that is not in the repository falls back to the first row instead of leaving none
    // chosen.
    QTest::newRow("unknown name") << "Nope" << "Alpha";
}

void TestRepositoryPlotTypeForm::binding()
{
    QFETCH(QString, show);
    QFETCH(QString, current);
    CLPlotTypeFixture f;
    CLRepositoryPlotTypeForm form;
    form.show();
    form.addRepository(&f.repository(), show.toStdString());
    QCOMPARE(listed(form), QStringList({"Alpha", "Beta", "Overview"}));
    // The :: is needed because QFETCH has declared a local variable that hides the function of the
    // same name.
    QCOMPARE(::current(form), current);
    QCOMPARE(shown(form), current);
    QVERIFY(form.PlotTypeTreeView->isRepositoryPlotType());
}

void TestRepositoryPlotTypeForm::choosingAndRebinding()
{
    CLPlotTypeFixture f;
    CLRepositoryPlotTypeForm form;
    form.show();
    form.addRepository(&f.repository(), "");
    // Setting the row in code takes the same path as a click: the list's change of row makes the
    // tree show another plot type.
    form.PlotTypeListWidget->setCurrentRow(1);
    QCOMPARE(shown(form), QString("Beta"));
    // A second binding keeps one connection and starts on the first row again.
    form.addRepository(&f.repository(), "");
    QCOMPARE(::current(form), QString("Alpha"));
    // Created after the second binding, so the resets of the binding itself are not counted. Were
    // the list connected twice, the one change of row below would reset the model twice.
    QSignalSpy resets(form.PlotTypeTreeView->model(), &QAbstractItemModel::modelReset);
    form.PlotTypeListWidget->setCurrentRow(2);
    QCOMPARE(shown(form), QString("Overview"));
    QCOMPARE(resets.count(), 1);
    // A repository without plot types: an empty list and an empty tree.
    std::unique_ptr<CLProtoModelRepository> empty(new CLProtoModelRepository("Empty", "", ""));
    form.addRepository(empty.get(), "");
    QCOMPARE(listed(form), QStringList());
    QCOMPARE(form.PlotTypeTreeView->model()->rowCount(), 0);
}

void TestRepositoryPlotTypeForm::listMenuOffersNoMoves()
{
    CLPlotTypeFixture f;
    CLRepositoryPlotTypeForm form;
    form.resize(721, 561);
    form.show();
    form.addRepository(&f.repository(), "");
    QListWidget* list = form.PlotTypeListWidget;
    QCOMPARE(list->contextMenuPolicy(), Qt::CustomContextMenu);
    // The middle of the first row, so the menu is asked for over an entry.
    const QPoint over = list->visualItemRect(list->item(0)).center();
    QCOMPARE(captureContextMenu([&] { Q_EMIT list->customContextMenuRequested(over); }),
             QStringList({"&Add new plot type", "&Remove plot type", "&Clone plot type"}));
    // Five pixels above the lower edge there is no row, as three entries do not fill the list.
    // Without an entry to act on, only adding is offered.
    QCOMPARE(captureContextMenu([&] { Q_EMIT list->customContextMenuRequested(QPoint(5, list->height() - 5)); }),
             QStringList({"&Add new plot type"}));
}

void TestRepositoryPlotTypeForm::followsRenames()
{
    CLPlotTypeFixture f;
    CLRepositoryPlotTypeForm form;
    form.show();
    form.addRepository(&f.repository(), "Beta");
    // The rename is made in the tree's model, and the list has to follow without being bound
    // again.
    form.PlotTypeTreeView->plotTypeModel()->renamePlotType("Gamma");
    QCOMPARE(listed(form), QStringList({"Alpha", "Gamma", "Overview"}));
    QCOMPARE(shown(form), QString("Gamma"));
    // Listed by name again when bound next.
    form.addRepository(&f.repository(), "Gamma");
    QCOMPARE(listed(form), QStringList({"Alpha", "Gamma", "Overview"}));
    // Aardvark was Gamma, in the second place. It sorts before Alpha, so the new binding has to
    // move it to the front.
    form.PlotTypeTreeView->plotTypeModel()->renamePlotType("Aardvark");
    form.addRepository(&f.repository(), "");
    QCOMPARE(listed(form), QStringList({"Aardvark", "Alpha", "Overview"}));
}

void TestRepositoryPlotTypeForm::mainWindowCommand()
{
    CLTestSettings settings;
    CLWindow window;
    QVERIFY(window.programStartedSucessfully());
    {
        // Declared in its own block, so it answers only the message of this first attempt, made
        // while no repository is open.
        CLModalAnswerer answerer;
        window.editRepositoryPlotTypes();
        QCOMPARE(answerer.texts(), QStringList("<html>To edit the model type repository plot types you need to open "
                                               "a model type repository first.</html>"));
        QCOMPARE(answerer.seen().first().Kind, QString("warning"));
        QCOMPARE(window.area()->subWindowList().size(), 0);
    }
    // Made with new so that its end can be chosen: it is deleted last, after the forms have closed
    // and the window has let go of the repository.
    auto* fixture = new CLPlotTypeFixture(false);
    CLProtoModelRepository* rep = &fixture->repository();
    // The window does not own this repository; the fixture outlives every form below.
    window.setModelTypeRepository(rep);
    window.editRepositoryPlotTypes();
    QCOMPARE(window.forms<CLRepositoryPlotTypeForm>().size(), 1);
    CLRepositoryPlotTypeForm* form = window.forms<CLRepositoryPlotTypeForm>().first();
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(form->objectName(), QString());
    QCOMPARE(listed(*form), QStringList({"Alpha", "Beta", "Overview"}));

    // Row, minimized state and the added plot type are all set so that the next command has
    // something to undo. It must reuse the open form, restore it, list PlotType1 and go back to
    // the first row.
    form->PlotTypeListWidget->setCurrentRow(2);
    form->showMinimized();
    rep->addNewPlotTypeToRepository();
    window.editRepositoryPlotTypes();
    QCOMPARE(window.forms<CLRepositoryPlotTypeForm>().size(), 1);
    QVERIFY(!form->isMinimized());
    QCOMPARE(listed(*form), QStringList({"Alpha", "Beta", "Overview", "PlotType1"}));
    QCOMPARE(current(*form), QString("Alpha"));

    // A QPointer becomes null when its object is deleted. The deletion on closing waits for the
    // event loop, hence QTRY_VERIFY.
    QPointer<CLRepositoryPlotTypeForm> watched(form);
    form->close();
    QTRY_VERIFY(watched.isNull());
    // Closing the form must not take the repository with it.
    QVERIFY(rep->plotType("Alpha"));
    // Closed with the repository like every form.
    window.editRepositoryPlotTypes();
    watched = window.forms<CLRepositoryPlotTypeForm>().first();
    window.closeForms();
    QTRY_VERIFY(watched.isNull());
    // Takes the pointer out of the window before the repository behind it is deleted.
    window.setModelTypeRepository(nullptr);
    delete fixture;
}

QTEST_MAIN(TestRepositoryPlotTypeForm)
#include "tst_repositoryplottypeform.moc"
