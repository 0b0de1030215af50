// The virtual model type tree, its rename delegate, the view's commands and the form's code
// part editors, and the main window command that opens the form.
#include "CoreSamples.h"
#include "ModalAnswerer.h"
#include "ProtoModelRepository.h"
#include "TestSettings.h"
#include "VirtualModelForm.h"
#include "VirtualModelItemDelegate.h"
#include "VirtualModelItemModel.h"
#include "VirtualModelTreeView.h"
#include "VirtualModelsFixture.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QValidator>
#include <QtTest>
#include <boost/nowide/fstream.hpp>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;
// Lets a QVariant hold a std::string, which rename() needs to read the old name out of a recorded
// signal.
Q_DECLARE_METATYPE(std::string)

namespace {

// The start of the label above the code editors. The tests append the shown type's name and a
// colon, or the colon alone when no virtual model type is shown.
const QString LabelStem = QStringLiteral("Optional user defined code parts in the virtual model type ");

// The sample repository with one more level: Oscillators > DampedOscillators > Deep.
CLProtoModelRepository* sample()
{
    CLProtoModelRepository* rep = CoreSamples::standardModelTypes();
    rep->addVirtModel("Deep");
    rep->addVirtModelToVirtModel("Deep", "DampedOscillators");
    return rep;
}

// The tree as text: name, "*" for a model type, children in brackets.
QString dump(const QAbstractItemModel* m, const QModelIndex& parent = QModelIndex())
{
    // Recurses through column 0. Qt::UserRole is true for a virtual model type and false for a
    // model type, so a type holding one model type reads "Nuclear[DecayChain*]".
    QStringList rows;
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        QString s = i.data().toString() + (i.data(Qt::UserRole).toBool() ? "" : "*");
        if (m->rowCount(i) > 0)
            s += "[" + dump(m, i) + "]";
        rows << s;
    }
    return rows.join(",");
}

// The index of a row named by its path of names ("Oscillators/DampedOscillators").
QModelIndex find(const QAbstractItemModel* m, const QString& path)
{
    // The invalid index stands for the root, so an empty path returns it just as a path with an
    // unknown name does.
    QModelIndex at;
    for (const QString& name : path.split('/', Qt::SkipEmptyParts)) {
        QModelIndex next;
        // The search stops at the first row with the wanted name, so of two equal names under one
        // parent the upper one is taken.
        for (int r = 0; r < m->rowCount(at) && !next.isValid(); ++r)
            if (m->index(r, 0, at).data().toString() == name)
                next = m->index(r, 0, at);
        if (!next.isValid())
            return QModelIndex();
        at = next;
    }
    return at;
}

QString pathOf(const QModelIndex& index)
{
    QStringList names;
    // Names are in column 0 and parents are column 0 indexes, so a cell of the "Type" column is
    // first moved there. An invalid index gives an empty string, which the tests use for "no
    // current row".
    for (QModelIndex i = index.sibling(index.row(), 0); i.isValid(); i = i.parent())
        names.prepend(i.data().toString());
    return names.join('/');
}

// Finds a submenu by its exact title among the menus below the owner, and returns null if none has
// it.
QMenu* submenu(QObject* owner, const QString& title)
{
    for (QMenu* m : owner->findChildren<QMenu*>())
        if (m->title() == title)
            return m;
    return nullptr;
}

// A shown form on a repository, big enough that every row is laid out.
struct FormOn {
    // The form is sized and shown and the tree expanded before a test asks for positions, because
    // visualRect() gives an empty rectangle for a row under a collapsed parent.
    explicit FormOn(CLProtoModelRepository* rep)
    {
        form.resize(900, 700);
        form.show();
        form.addRepository(rep);
        view()->expandAll();
    }
    CLVirtualModelTreeView* view() { return form.VirtualModelTreeView; }
    QAbstractItemModel* model() { return view()->model(); }
    QModelIndex at(const QString& path) { return find(model(), path); }
    QPoint pointOf(const QString& path)
    {
        // An empty path means a click on empty space: a point near the lower left corner, which
        // the tall form keeps below the last row.
        if (path.isEmpty())
            return QPoint(5, view()->viewport()->height() - 5);
        return view()->visualRect(at(path)).center();
    }
    QStringList rightClick(const QString& path, const std::function<void(QMenu*)>& inside = nullptr)
    {
        // The position is worked out before the menu opens, while the row is sure to be laid out.
        const QPoint p = pointOf(path);
        return captureContextMenu(
            [&] { QMetaObject::invokeMethod(view(), "showCustomContextMenuRequested", Q_ARG(QPoint, p)); }, inside);
    }
    void choose(const QString& path) { view()->setCurrentIndex(at(path)); }
    // The form holds a plain pointer to the repository given to it. The tests declare the
    // repository first, so that the form is destroyed before it.
    CLVirtualModelForm form;
};

} // namespace

class TestVirtualModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setApplicationName("Orvane Kalder");
        // Qt Test runs initTestCase() once before the tests, so the type is registered before a
        // signal spy has to record a std::string argument.
        qRegisterMetaType<std::string>();
    }
    void treeShape();
    void namedTypeBecomesCurrent_data();
    void namedTypeBecomesCurrent();
    void rename_data();
    void rename();
    void delegateEditors();
    void contextMenu_data();
    void contextMenu();
    void commands_data();
    void commands();
    void codeParts();
    void codePartsFollowRenameAndRemoval();
    void codePartsSurviveSaveAndReopen();
    void mainWindowCommand();
};

void TestVirtualModel::treeShape()
{
    CLVirtualModelItemModel model(0, 0);
    // The tester checks the model's consistency whenever it reports a change and turns a violation
    // into a failure of this test, so the setRepository() calls below are tested beyond the
    // comparisons.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Without a repository the model has no columns at all, whereas an empty repository below
    // already gives the two headed columns.
    model.setRepository(nullptr, "");
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);

    RepPtr empty(new CLProtoModelRepository("Empty", "", ""));
    model.setRepository(empty.get(), "");
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Type"));

    RepPtr rep(sample());
    rep->addVirtModel("Lonely");
    // The signals are sent while setRepository() builds the tree, so the spy has to be connected
    // before that call.
    QSignalSpy expanded(&model, &CLVirtualModelItemModel::pleaseExpand);
    model.setRepository(rep.get(), "");
    // Below a parent the virtual model types come before the model types. Deep and Lonely have no
    // members and therefore show no brackets.
    QCOMPARE(dump(&model), QString("Oscillators[DampedOscillators[Deep],HarmonicOscillator*,Pendulum*],"
                                   "Nuclear[DecayChain*],Lonely"));
    const QModelIndex osc = find(&model, "Oscillators");
    QCOMPARE(model.columnCount(osc), 2);
    QCOMPARE(model.index(0, 1, osc).data().toString(), QString("virtual model type"));
    QCOMPARE(model.index(1, 1, osc).data().toString(), QString("model type"));
    QCOMPARE(model.index(1, 0, osc).data(Qt::UserRole), QVariant(false));
    QCOMPARE(osc.data(Qt::UserRole), QVariant(true));
    // A type without members has no columns either, so the view has nothing to expand there.
    QCOMPARE(model.columnCount(find(&model, "Lonely")), 0);
    // Every virtual model type with members is expanded, the ones without are not.
    QStringList expandedNames;
    for (const QList<QVariant>& args : expanded)
        expandedNames << pathOf(args.at(0).value<QModelIndex>());
    // Sorting keeps the comparison independent of the order in which the parents are expanded.
    expandedNames.sort();
    QCOMPARE(expandedNames, QStringList({"Nuclear", "Oscillators", "Oscillators/DampedOscillators"}));

    // Rebuilding after changes shows the repository's lists again, in their order.
    rep->removeVirtModel("Nuclear");
    // Removing Nuclear leaves its model type in the repository, so DecayChain can now be attached
    // to Deep. The model shows neither change until setRepository() is called again.
    rep->addModelToVirtModel("DecayChain", "Deep");
    model.setRepository(rep.get(), "Deep");
    QCOMPARE(dump(&model),
             QString("Oscillators[DampedOscillators[Deep[DecayChain*]],HarmonicOscillator*,Pendulum*],Lonely"));
    model.setRepository(nullptr, "");
    QCOMPARE(model.columnCount(), 0);
}

void TestVirtualModel::namedTypeBecomesCurrent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("current");
    QTest::newRow("top level") << "Nuclear" << "Nuclear";
    QTest::newRow("second level") << "DampedOscillators" << "Oscillators/DampedOscillators";
    QTest::newRow("third level") << "Deep" << "Oscillators/DampedOscillators/Deep";
    // Naming a model type leaves no row current, even though the tree has a row of that name; an
    // empty or unknown name does the same.
    QTest::newRow("model type") << "Pendulum" << "";
    QTest::newRow("none") << "" << "";
    QTest::newRow("unknown") << "Nope" << "";
}

void TestVirtualModel::namedTypeBecomesCurrent()
{
    QFETCH(QString, name);
    QFETCH(QString, current);
    RepPtr rep(sample());
    CLVirtualModelTreeView view;
    // The view gets the bare name and has to find the row at whatever depth it lies: "Deep" ends
    // up three levels down.
    view.addRepository(rep.get(), toUtf8StdString(name));
    QCOMPARE(pathOf(view.currentIndex()), current);
}

void TestVirtualModel::rename_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("behind"); // a change made in the repository before the rename
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("tree");
    // How often the model should report a changed name: once for an accepted rename, not at all
    // for a refused one.
    QTest::addColumn<int>("nameSignals");
    const QString tree = "Oscillators[DampedOscillators,HarmonicOscillator*,Pendulum*],Nuclear[DecayChain*]";
    QTest::newRow("accepted") << "Nuclear" << "Atoms" << "" << ""
                              << "Oscillators[DampedOscillators,HarmonicOscillator*,Pendulum*],Atoms[DecayChain*]" << 1;
    QTest::newRow("nested accepted")
        << "Oscillators/DampedOscillators" << "Damped" << "" << ""
        << "Oscillators[Damped,HarmonicOscillator*,Pendulum*],Nuclear[DecayChain*]" << 1;
    QTest::newRow("taken")
        << "Nuclear" << "Oscillators" << "" << "<html>There is already a virtual model type with such a name! You "
        "may not have two virtual model types with the same name in the same model type repository!</html>"
        << tree << 0;
    // The repository loses the type behind the model's back. The rename then fails with a message,
    // and the tree keeps the old row because nothing has rebuilt it.
    QTest::newRow("gone") << "Nuclear" << "Atoms" << "remove Nuclear"
                          << "<html>There is no model type with such a name!</html>" << tree << 0;
    // An illegal name is dropped without a message box, unlike a name that is already taken.
    QTest::newRow("illegal is silent") << "Nuclear" << "a+b" << "" << "" << tree << 0;
    // Renaming a type to the name it already has counts as a success and is reported, not refused
    // as a duplicate.
    QTest::newRow("same name") << "Nuclear" << "Nuclear" << "" << "" << tree << 1;
}

void TestVirtualModel::rename()
{
    QFETCH(QString, row);
    QFETCH(QString, newName);
    QFETCH(QString, behind);
    QFETCH(QString, box);
    QFETCH(QString, tree);
    QFETCH(int, nameSignals);
    RepPtr rep(CoreSamples::standardModelTypes());
    CLVirtualModelItemModel model(0, 0);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRepository(rep.get(), "");
    // The removal comes after setRepository(), so the model still has a row for a type that the
    // repository no longer knows.
    if (behind == "remove Nuclear")
        rep->removeVirtModel("Nuclear");
    QSignalSpy renamed(&model, &CLVirtualModelItemModel::virtualModelNameChanged);
    CLModalAnswerer answerer;
    // The rename is addressed by any cell of the row.
    const QModelIndex at = find(&model, row);
    model.renameVirtualModelAtIndex(toUtf8StdString(newName), at.sibling(at.row(), 1));
    // An empty box column means that no message may appear, so the expected list is then empty and
    // not a list with one empty text.
    QCOMPARE(answerer.texts(), box.isEmpty() ? QStringList() : QStringList(box));
    if (!box.isEmpty())
        QCOMPARE(answerer.seen().first().Kind, QString("critical"));
    QCOMPARE(dump(&model), tree);
    QCOMPARE(renamed.count(), nameSignals);
    if (nameSignals && behind.isEmpty()) {
        // The signal's first argument is the old name. The last section of the path supplies it:
        // "Oscillators/DampedOscillators" gives "DampedOscillators".
        QCOMPARE(renamed.first().at(0).value<std::string>(), toUtf8StdString(row.section('/', -1)));
        QVERIFY(rep->virtModel(toUtf8StdString(newName)));
        // A model type attached to the renamed type follows it.
        if (row == "Nuclear")
            QCOMPARE(rep->modelType("DecayChain")->virtualModelName(), toUtf8StdString(newName));
    }
}

void TestVirtualModel::delegateEditors()
{
    RepPtr rep(CoreSamples::standardModelTypes());
    FormOn f(rep.get());
    QAbstractItemDelegate* delegate = f.view()->itemDelegate();
    QVERIFY(qobject_cast<CLVirtualModelItemDelegate*>(delegate));
    QStyleOptionViewItem option;
    // The cell is 50 pixels wide, less than the 100 the editor must have at least, so the width
    // check below cannot pass by taking over the cell's size.
    option.rect = QRect(0, 0, 50, 20);
    QWidget* parent = f.view()->viewport();

    // The refusals come first: a model type row, a "Type" cell, an invalid index and a row of
    // another model.
    QVERIFY(!delegate->createEditor(parent, option, f.at("Oscillators/Pendulum")));
    const QModelIndex nuclear = f.at("Nuclear");
    QVERIFY(!delegate->createEditor(parent, option, nuclear.sibling(nuclear.row(), 1)));
    QVERIFY(!delegate->createEditor(parent, option, QModelIndex()));
    QStandardItemModel other;
    other.appendRow(new QStandardItem("x"));
    // The foreign row also has true under Qt::UserRole, so that role alone must not be enough for
    // the delegate to open an editor.
    other.setData(other.index(0, 0), true, Qt::UserRole);
    QVERIFY(!delegate->createEditor(parent, option, other.index(0, 0)));

    // Called directly, createEditor() leaves the deletion to the caller. The pointer is declared
    // after the form, so the editor goes before its parent widget.
    std::unique_ptr<QWidget> editor(delegate->createEditor(parent, option, nuclear));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line);
    // Narrow cells get a wider editor.
    QVERIFY(line->width() >= 100);
    delegate->setEditorData(line, nuclear);
    QCOMPARE(line->text(), QString("Nuclear"));
    for (QString bad : {"a b", "a+b", "x.y", "-"}) {
        int pos = 0;
        // The result must be Invalid and not Intermediate, since a line edit refuses typed input
        // only when it is Invalid.
        QVERIFY2(line->validator()->validate(bad, pos) == QValidator::Invalid, qPrintable(bad));
    }
    QString good = "Atoms_2";
    int pos = 0;
    QCOMPARE(line->validator()->validate(good, pos), QValidator::Acceptable);

    // What reaches the repository is simplified.
    line->setText("  Atoms  ");
    // setText() bypasses the validator, so the blanks get into the line edit and setModelData()
    // has to remove them: "  Atoms  " must arrive as "Atoms".
    delegate->setModelData(line, f.model(), nuclear);
    QVERIFY(rep->virtModel("Atoms"));
    QCOMPARE(f.at("Atoms").data().toString(), QString("Atoms"));

    // Model type rows, "Type" cells and a read-only delegate open no editor through the view either.
    editor.reset();
    f.view()->edit(f.at("Oscillators/Pendulum"));
    // The editor made by hand is deleted before this search, which would otherwise find it under
    // the viewport and take it for one opened by the view.
    QVERIFY(!f.view()->findChild<QLineEdit*>());
    auto* vmDelegate = qobject_cast<CLVirtualModelItemDelegate*>(delegate);
    vmDelegate->setReadOnly(true);
    QVERIFY(vmDelegate->readOnly());
    // This row would get an editor if the delegate were not read-only, as the same row did above
    // under its old name.
    QVERIFY(!delegate->createEditor(parent, option, f.at("Atoms")));
}

void TestVirtualModel::contextMenu_data()
{
    QTest::addColumn<bool>("lonely"); // a repository with one virtual model type and no model types
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("firstSubmenu");
    QTest::addColumn<QStringList>("secondSubmenu");
    const QString add = "&Add new virtual model type";
    // The texts are compared exactly, including the ampersands of the shortcuts and the space at
    // the end of "Remove keeping descendants ".
    const QStringList overVirtual = {add, "&Remove virtual model type", "Remove keeping descendants ", "Orphan"};
    QTest::newRow("empty space") << false << "" << QStringList({add}) << QStringList() << QStringList();
    // With no other virtual model type and no model type to offer, the two submenus are left out
    // instead of being shown empty.
    QTest::newRow("lonely virtual model type") << true << "Only" << overVirtual << QStringList() << QStringList();
    // The first submenu lists the other virtual model types by name without the clicked one. It
    // does offer a descendant; choosing that is refused later, as commands_data() shows. The
    // second one also lists model types the clicked type already holds.
    QTest::newRow("virtual model type")
        << false << "Oscillators"
        << (overVirtual + QStringList({"Add virtual model type to", "Add model type to virtual"}))
        << QStringList({"DampedOscillators", "Nuclear"})
        << QStringList({"DecayChain", "HarmonicOscillator", "Pendulum"});
    // The current parent is still offered as a target; just the clicked type itself is left out.
    QTest::newRow("nested virtual model type")
        << false << "Oscillators/DampedOscillators"
        << (overVirtual + QStringList({"Add virtual model type to", "Add model type to virtual"}))
        << QStringList({"Nuclear", "Oscillators"}) << QStringList({"DecayChain", "HarmonicOscillator", "Pendulum"});
    // For a model type the targets include the virtual model type it is in now, here Nuclear.
    QTest::newRow("model type") << false << "Nuclear/DecayChain"
                                << QStringList({add, "Remove model type from virtual", "Move model type to virtual"})
                                << QStringList({"DampedOscillators", "Nuclear", "Oscillators"}) << QStringList();
}

void TestVirtualModel::contextMenu()
{
    QFETCH(bool, lonely);
    QFETCH(QString, row);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, firstSubmenu);
    QFETCH(QStringList, secondSubmenu);
    RepPtr rep(lonely ? new CLProtoModelRepository("Lonely", "", "") : CoreSamples::standardModelTypes());
    if (lonely)
        rep->addVirtModel("Only");
    FormOn f(rep.get());
    QStringList submenus[2];
    // The submenus are read while the context menu is open, in the order of their entries, and at
    // most two are stored because the array has two places.
    const QStringList seen = f.rightClick(row, [&](QMenu* menu) {
        int n = 0;
        for (QAction* a : menu->actions())
            if (a->menu() && n < 2)
                submenus[n++] = actionTexts(a->menu());
    });
    QCOMPARE(seen, entries);
    QCOMPARE(submenus[0], firstSubmenu);
    QCOMPARE(submenus[1], secondSubmenu);
    // The actions carry the clicked row's name.
    if (!row.isEmpty() && !lonely) {
        const QString name = row.section('/', -1);
        // The second entry is the remove command for both kinds of row, so its data must hold the
        // last name of the clicked path.
        const QString entry = entries.at(1);
        QCOMPARE(actionByText(f.view(), entry)->data().toString(), name);
    }
}

void TestVirtualModel::commands_data()
{
    QTest::addColumn<QString>("row");    // right-clicked row ("" for empty space)
    QTest::addColumn<QString>("entry");  // "text" or "submenu/text"
    QTest::addColumn<QString>("behind"); // a change of the repository after the menu was shown
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("box");
    // How often the form should ask others to update: once after a command that was carried out,
    // not at all after one that was refused or failed.
    QTest::addColumn<int>("updates");
    const QString unchanged = "Oscillators[DampedOscillators,HarmonicOscillator*,Pendulum*],Nuclear[DecayChain*]";
    // The new type gets a generated name, goes to the end of the top level and becomes current.
    QTest::newRow("add") << "" << "&Add new virtual model type" << ""
                         << unchanged + ",VirtualModelType1" << "VirtualModelType1" << "" << 1;
    // Plain removal takes the nested virtual model types along: DampedOscillators disappears with
    // Oscillators. The model types leave the tree too.
    QTest::newRow("remove") << "Oscillators" << "&Remove virtual model type" << ""
                            << "Nuclear[DecayChain*]" << "" << "" << 1;
    // Here the nested virtual model type survives and takes the removed one's place at the top
    // level. The model types do not move up, as the tree shows them just below a virtual model
    // type.
    QTest::newRow("remove keeping descendants")
        << "Oscillators" << "Remove keeping descendants " << ""
        << "DampedOscillators,Nuclear[DecayChain*]" << "" << "" << 1;
    // Removing a type that is already gone fails silently. The stale row stays, since a failed
    // command does not rebuild the tree.
    QTest::newRow("remove gone") << "Nuclear" << "&Remove virtual model type" << "remove Nuclear"
                                 << unchanged << "" << "" << 0;
    // Orphan detaches the type from its parent and puts it at the end of the top level, where it
    // stays current.
    QTest::newRow("orphan") << "Oscillators/DampedOscillators" << "Orphan" << ""
                            << "Oscillators[HarmonicOscillator*,Pendulum*],Nuclear[DecayChain*],DampedOscillators"
                            << "DampedOscillators" << "" << 1;
    QTest::newRow("nest two levels deep")
        << "Nuclear" << "Add virtual model type to/DampedOscillators" << ""
        << "Oscillators[DampedOscillators[Nuclear[DecayChain*]],HarmonicOscillator*,Pendulum*]"
        << "Oscillators/DampedOscillators/Nuclear" << "" << 1;
    // Putting Oscillators into DampedOscillators would close a cycle in the tree, so nothing
    // changes and no message appears.
    QTest::newRow("nest into own descendant is refused")
        << "Oscillators" << "Add virtual model type to/DampedOscillators" << "" << unchanged << "" << "" << 0;
    QTest::newRow("nest into a removed type")
        << "Nuclear" << "Add virtual model type to/DampedOscillators" << "remove DampedOscillators" << unchanged
        << "" << "<html>Virtual model was not found.</html>" << 0;
    // A model type is in one virtual model type at a time: adding Pendulum to Nuclear takes it out
    // of Oscillators.
    QTest::newRow("add model type") << "Nuclear" << "Add model type to virtual/Pendulum" << ""
                                    << "Oscillators[DampedOscillators,HarmonicOscillator*],Nuclear[DecayChain*,Pendulum*]"
                                    << "" << "" << 1;
    QTest::newRow("add removed model type")
        << "Nuclear" << "Add model type to virtual/Pendulum" << "remove model Pendulum" << unchanged << ""
        << "<html>Model type was not found.</html>" << 0;
    QTest::newRow("add model type to removed")
        << "Nuclear" << "Add model type to virtual/Pendulum" << "remove Nuclear" << unchanged << ""
        << "<html>Virtual model type was not found.</html>" << 0;
    QTest::newRow("move model type") << "Oscillators/Pendulum" << "Move model type to virtual/Nuclear" << ""
                                     << "Oscillators[DampedOscillators,HarmonicOscillator*],Nuclear[DecayChain*,Pendulum*]"
                                     << "" << "" << 1;
    QTest::newRow("move model type to removed")
        << "Oscillators/Pendulum" << "Move model type to virtual/Nuclear" << "remove Nuclear" << unchanged << ""
        << "<html>Virtual model type was not found.</html>" << 0;
    // A move to the type's own virtual model type leaves the tree as it was but still counts as
    // carried out, hence one update.
    QTest::newRow("move to its own") << "Oscillators/Pendulum" << "Move model type to virtual/Oscillators" << ""
                                     << unchanged << "" << "" << 1;
    // Pendulum stays in the repository but drops out of the tree, which has no place for a model
    // type without a virtual model type.
    QTest::newRow("remove model type from virtual")
        << "Oscillators/Pendulum" << "Remove model type from virtual" << ""
        << "Oscillators[DampedOscillators,HarmonicOscillator*],Nuclear[DecayChain*]" << "" << "" << 1;
    QTest::newRow("remove removed model type from virtual")
        << "Oscillators/Pendulum" << "Remove model type from virtual" << "remove model Pendulum" << unchanged << ""
        << "" << 0;
}

void TestVirtualModel::commands()
{
    QFETCH(QString, row);
    QFETCH(QString, entry);
    QFETCH(QString, behind);
    QFETCH(QString, tree);
    QFETCH(QString, current);
    QFETCH(QString, box);
    QFETCH(int, updates);
    RepPtr rep(CoreSamples::standardModelTypes());
    FormOn f(rep.get());
    QAbstractItemModelTester tester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spy is connected after the form has been filled, so just the updates caused by the
    // command are counted.
    QSignalSpy updated(&f.form, &CLVirtualModelForm::pleaseUpdateVirtualModelInformation);
    // The right click has to come first: it gives the actions the clicked row's name and fills the
    // submenus that are searched below.
    f.rightClick(row);
    QAction* act = nullptr;
    // An entry with a slash is a submenu title and an action text: "Add virtual model type
    // to/DampedOscillators".
    if (entry.contains('/')) {
        QMenu* menu = submenu(f.view(), entry.section('/', 0, 0));
        QVERIFY(menu);
        for (QAction* a : menu->actions())
            if (a->text() == entry.section('/', 1))
                act = a;
    } else {
        act = actionByText(f.view(), entry);
    }
    QVERIFY(act);
    // The longer prefix is tested first, because "remove model Pendulum" also starts with "remove
    // " and would otherwise be taken for a virtual model type. Section 2 of that text is
    // "Pendulum", section 1 of "remove Nuclear" is "Nuclear".
    if (behind.startsWith("remove model "))
        QCOMPARE(rep->removeModelType(toUtf8StdString(behind.section(' ', 2))), ewOk);
    else if (behind.startsWith("remove "))
        QCOMPARE(rep->removeVirtModel(toUtf8StdString(behind.section(' ', 1))), ewOk);
    CLModalAnswerer answerer;
    act->trigger();
    QCOMPARE(answerer.texts(), box.isEmpty() ? QStringList() : QStringList(box));
    QCOMPARE(dump(f.model()), tree);
    QCOMPARE(updated.count(), updates);
    // An empty current column means that the current row is not checked, not that there must be
    // none.
    if (!current.isEmpty()) {
        QCOMPARE(pathOf(f.view()->currentIndex()), current);
        // The editors have to follow the row that the command made current, so the label shows its
        // bare name without the path.
        QCOMPARE(f.form.UserCodeLabel->text(), LabelStem + current.section('/', -1) + ":");
        QVERIFY(f.form.UserDeclarationTextEdit->isEnabled());
    }
    // A command whose signal comes from elsewhere does nothing.
    const QString before = dump(f.model());
    QMetaObject::invokeMethod(f.view(), "addNewVirtualModel");
    QMetaObject::invokeMethod(f.view(), "addModelToVirt", Q_ARG(QAction*, act));
    QCOMPARE(dump(f.model()), before);
}

void TestVirtualModel::codeParts()
{
    RepPtr rep(CoreSamples::standardModelTypes());
    // Both parts are set before the form exists, so that it meets stored text when Nuclear is
    // first chosen.
    rep->virtModel("Nuclear")->setUserConstructorCodePart("init();\n\tmore();");
    // A text that the editor would change if it were written back: a no-break space.
    rep->virtModel("Nuclear")->setUserDestructorCodePart("a\xC2\xA0z");
    FormOn f(rep.get());
    QCOMPARE(f.form.windowTitle(), QString("Virtual models"));
    QCOMPARE(f.form.UserCodeTabWidget->currentIndex(), 0);
    // The order is declaration, constructor, destructor, and the indexes 0 to 2 below rely on it.
    QTextEdit* edits[3] = {f.form.UserDeclarationTextEdit, f.form.UserConstructorTextEdit,
                           f.form.UserDestructorTextEdit};
    // Nothing current yet: typing stores nothing.
    QVERIFY(!f.view()->currentIndex().isValid());
    edits[0]->setPlainText("lost");
    // Oscillators is the first row and so the likeliest to receive text by mistake; it must keep
    // its own declaration.
    QCOMPARE(rep->virtModel("Oscillators")->userDeclarationCodePart(), std::string("double omega() const;"));

    f.choose("Nuclear");
    QCOMPARE(f.form.UserCodeLabel->text(), LabelStem + "Nuclear:");
    // Nuclear has no declaration part, so choosing it must also clear the "lost" typed before.
    QCOMPARE(edits[0]->toPlainText(), QString());
    QCOMPARE(edits[1]->toPlainText(), QString("init();\n\tmore();"));
    // QTextEdit returns a no-break space as an ordinary space from toPlainText(). The part is
    // still unchanged here, so filling the editors has not stored their text back.
    QCOMPARE(rep->virtModel("Nuclear")->userDestructorCodePart(), std::string("a\xC2\xA0z"));
    for (QTextEdit* e : edits)
        QVERIFY(e->isEnabled());

    // Moving to the "Type" column of the same row changes nothing.
    edits[1]->setPlainText("changed");
    const QModelIndex nuclear = f.at("Nuclear");
    // The current index does change here, though the row does not, so the view reports a change
    // that the form has to take as the same type.
    f.view()->setCurrentIndex(nuclear.sibling(nuclear.row(), 1));
    QCOMPARE(edits[1]->toPlainText(), QString("changed"));

    // Every change is stored at once, each editor into its own part.
    edits[0]->setPlainText("int n; // Gr\u00F6\u00DFe");
    // setPlainText() emits textChanged() as typing does, so it runs the same path by which the
    // form stores an edit.
    edits[2]->setPlainText("cleanup();");
    CLVirtModel* vm = rep->virtModel("Nuclear");
    // The repository holds UTF-8: U+00F6 becomes C3 B6 and U+00DF becomes C3 9F. The literal is
    // split before the e, which would otherwise be read as another digit of the escape \x9F.
    QCOMPARE(vm->userDeclarationCodePart(), std::string("int n; // Gr\xC3\xB6\xC3\x9F" "e"));
    QCOMPARE(vm->userConstructorCodePart(), std::string("changed"));
    QCOMPARE(vm->userDestructorCodePart(), std::string("cleanup();"));

    // A model type row: the label names none, the editors are empty and disabled.
    f.choose("Nuclear/DecayChain");
    QCOMPARE(f.form.UserCodeLabel->text(), LabelStem + ":");
    for (QTextEdit* e : edits) {
        QVERIFY(!e->isEnabled());
        QVERIFY(e->toPlainText().isEmpty());
    }
    // Emptying the editors for the model type row changes their text as well, and that must not
    // wipe the parts of the type shown before.
    QCOMPARE(vm->userDeclarationCodePart(), std::string("int n; // Gr\xC3\xB6\xC3\x9F" "e"));
    QVERIFY(!f.view()->currentVirtModel());

    // Coming back shows what was typed.
    f.choose("Oscillators");
    f.choose("Nuclear");
    QCOMPARE(edits[2]->toPlainText(), QString("cleanup();"));
    // Oscillators was shown for a moment on the way back, and its text must not have been mixed
    // with that of Nuclear.
    QCOMPARE(rep->virtModel("Oscillators")->userDeclarationCodePart(), std::string("double omega() const;"));
}

void TestVirtualModel::codePartsFollowRenameAndRemoval()
{
    RepPtr rep(CoreSamples::standardModelTypes());
    FormOn f(rep.get());
    QSignalSpy updated(&f.form, &CLVirtualModelForm::pleaseUpdateVirtualModelInformation);
    f.choose("Nuclear");
    // The pointer is kept to show that a rename alters the same object: it is compared with the
    // current type after the rename.
    CLVirtModel* vm = rep->virtModel("Nuclear");
    auto* model = qobject_cast<CLVirtualModelItemModel*>(f.model());
    // The rename goes through the model directly, without an editor. The form still has to notice
    // it, correct its label and pass on one update.
    model->renameVirtualModelAtIndex("Atoms", f.at("Nuclear"));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(f.form.UserCodeLabel->text(), LabelStem + "Atoms:");
    f.form.UserConstructorTextEdit->setPlainText("after rename");
    QCOMPARE(vm->userConstructorCodePart(), std::string("after rename"));
    QCOMPARE(f.view()->currentVirtModel(), vm);

    // The shown type removed behind the form: typing stores nothing and nothing breaks.
    QCOMPARE(rep->removeVirtModel("Atoms"), ewOk);
    f.form.UserConstructorTextEdit->setPlainText("nowhere");
    // The tree still shows the row, as nothing has rebuilt it, but the name no longer leads to a
    // type in the repository and the result is null.
    QVERIFY(!f.view()->currentVirtModel());
    f.form.reload();
    QCOMPARE(dump(f.model()), QString("Oscillators[DampedOscillators,HarmonicOscillator*,Pendulum*]"));
    // After the rebuild the editors belong to no type, so a new type of that name gets none of it.
    QVERIFY(!f.form.UserConstructorTextEdit->isEnabled());
    QVERIFY(f.form.UserConstructorTextEdit->toPlainText().isEmpty());
    QCOMPARE(f.form.UserCodeLabel->text(), LabelStem + ":");
    // The new type has the name that the editors last stood for. Text would end up in it if the
    // form merely kept the name after the rebuild.
    QCOMPARE(rep->addVirtModel("Atoms"), ewOk);
    f.form.UserConstructorTextEdit->setPlainText("still nowhere");
    QCOMPARE(rep->virtModel("Atoms")->userConstructorCodePart(), std::string());

    // Removing another type keeps the shown one editable, with no row current.
    f.form.reload();
    f.choose("Oscillators");
    // The action belongs to the view and can be found before a menu is shown; the right click
    // below then ties it to Atoms.
    QAction* remove = actionByText(f.view(), "&Remove virtual model type");
    f.rightClick("Atoms");
    remove->trigger();
    // Removing Atoms rebuilds the tree, and with that the current row is lost although Oscillators
    // still exists.
    QVERIFY(!f.view()->currentIndex().isValid());
    f.form.UserDestructorTextEdit->setPlainText("kept");
    // The form thus remembers the type it shows apart from the current row, and edits still reach
    // Oscillators.
    QCOMPARE(rep->virtModel("Oscillators")->userDestructorCodePart(), std::string("kept"));
}

void TestVirtualModel::codePartsSurviveSaveAndReopen()
{
    CLTestSettings settings;
    QTemporaryDir dir;
    const std::string path = toUtf8StdString(dir.filePath("Saved.mrp"));
    // Line break, tab, quote-free code and characters outside ASCII are the things a text file
    // format could alter.
    const QString declaration = "class X;\n\tint n = 1; // \u03B1\u00B2";
    {
        RepPtr rep(sample());
        FormOn f(rep.get());
        // The type on the third level is used, so saving has to reach beyond the top level.
        f.choose("Oscillators/DampedOscillators/Deep");
        f.form.UserDeclarationTextEdit->setPlainText(declaration);
        f.form.UserConstructorTextEdit->setPlainText("n = 2;");
        // The line break at the end is on purpose: the file format must not trim it.
        f.form.UserDestructorTextEdit->setPlainText("n = 0;\n");
        boost::nowide::ofstream out(path.c_str());
        QVERIFY(rep->save(out));
    }
    // The output stream was closed at the end of the block above, so the whole text is on disk
    // before it is read.
    boost::nowide::ifstream in(path.c_str());
    RepPtr back(new CLProtoModelRepository(in, toUtf8StdString(dir.path()), nullptr));
    // The constructor cannot return an error, so reading is checked through readError(), which is
    // empty on success.
    QCOMPARE(back->readError(), std::string());
    const CLVirtModel* vm = back->virtModel("Deep");
    QVERIFY(vm);
    QCOMPARE(vm->userDeclarationCodePart(), toUtf8StdString(declaration));
    QCOMPARE(vm->userConstructorCodePart(), std::string("n = 2;"));
    QCOMPARE(vm->userDestructorCodePart(), std::string("n = 0;\n"));

    // A form on the re-read repository shows them.
    FormOn f(back.get());
    QCOMPARE(dump(f.model()), QString("Oscillators[DampedOscillators[Deep],HarmonicOscillator*,Pendulum*],"
                                      "Nuclear[DecayChain*]"));
    f.choose("Oscillators/DampedOscillators/Deep");
    QCOMPARE(f.form.UserDeclarationTextEdit->toPlainText(), declaration);
    QCOMPARE(f.form.UserDestructorTextEdit->toPlainText(), QString("n = 0;\n"));
}

namespace {
// Stands for a model type form: counts the refills of its virtual model type choice.
class CLFakeModelTypeForm : public QMdiSubWindow {
    Q_OBJECT
public:
    // Read directly by the test, which compares the total after each action.
    int Refills = 0;
public Q_SLOTS:
    // The main window cannot know this class, so it has to reach the slot by its name through the
    // meta-object. Under another name the counter would stay at 0.
    void fillVirtualModelTypeComboBox() { ++Refills; }
};
} // namespace

void TestVirtualModel::mainWindowCommand()
{
    CLTestSettings settings;
    CLMainWindowWithRepository window;
    QVERIFY(window.programStartedSucessfully());
    {
        // The block ends the answerer's life before the rest of the test, where no message box is
        // expected.
        CLModalAnswerer answerer;
        window.editVirtualModelTypes();
        QCOMPARE(answerer.texts(), QStringList("<html>To edit the virtual model types you need to open a model type "
                                               "repository first.</html>"));
        QCOMPARE(answerer.seen().first().Kind, QString("warning"));
        // The refused command must not leave an empty form behind in the area.
        QCOMPARE(window.area()->subWindowList().size(), 0);
    }
    CLProtoModelRepository* rep = CoreSamples::standardModelTypes();
    window.setModelTypeRepository(rep);
    auto* modelForm = new CLFakeModelTypeForm;
    // The fake form is a QMdiSubWindow itself, so the area takes it as it is and does not wrap it
    // in another window.
    window.area()->addSubWindow(modelForm);

    window.editVirtualModelTypes();
    QCOMPARE(window.forms<CLVirtualModelForm>().size(), 1);
    CLVirtualModelForm* form = window.forms<CLVirtualModelForm>().first();
    QCOMPARE(form->repository(), rep);
    // The last part of this test relies on this attribute: without it a closed form would just be
    // hidden and still be found.
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dump(form->VirtualModelTreeView->model()),
             QString("Oscillators[DampedOscillators,HarmonicOscillator*,Pendulum*],Nuclear[DecayChain*]"));

    // A second command brings the one form back.
    form->showMinimized();
    // The form is minimized first, so this call has to restore it as well as refrain from making a
    // second one.
    window.editVirtualModelTypes();
    QCOMPARE(window.forms<CLVirtualModelForm>().size(), 1);
    QVERIFY(!form->isMinimized());

    // A change in the form refills the model type forms' choice.
    QAction* add = actionByText(form->VirtualModelTreeView, "&Add new virtual model type");
    add->trigger();
    // One command must cause one refill, so a connection made twice would show up here as 2.
    QCOMPARE(modelForm->Refills, 1);

    // A model type form's change reloads the open virtual model type form.
    rep->addVirtModel("FromElsewhere");
    // The repository was changed without the form's knowledge, so the new row can only come from
    // this reload.
    window.updateVirtualModelTypeEditor();
    QVERIFY(find(form->VirtualModelTreeView->model(), "FromElsewhere").isValid());
    window.updateVirtualModelInformationInModelTypeEditors();
    // The count goes from 1 to 2 by the direct call just made, which also shows that reloading the
    // virtual model type form caused no refill.
    QCOMPARE(modelForm->Refills, 2);

    // Closed, it is gone; the next command makes a new one.
    QVERIFY(form->close());
    // The closed form is deleted by a deferred event. No event loop runs here, so the event is
    // delivered by hand, and the form pointer must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.forms<CLVirtualModelForm>().size(), 0);
    window.editVirtualModelTypes();
    QCOMPARE(window.forms<CLVirtualModelForm>().size(), 1);
}

// The tests use widgets and menus, so they need the QApplication that this macro creates.
QTEST_MAIN(TestVirtualModel)
#include "tst_virtualmodel.moc"
