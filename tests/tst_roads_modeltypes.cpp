// Roads through the real main window for the editors of a model type's structure: the object type
// tree, the object type editor with the partitions, the categories of a new model type and of
// one read without them, and the plot types with the generators. Each
// road opens a copy of the sample repositories through File > Open, edits as a user does, saves
// through the File menu, opens the file again and finds the edits in the core and in the view.
// On each road one edit that the core refuses shows its box and changes neither the repository
// nor the saved bytes.

#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
#include "CategoryMatrixTableView.h"
#include "ModelKalderForm.h"
#include "ObjectTreeFixture.h"
#include "PartitionTreeView.h"
#include "PlotTypeItemModel.h"
#include "PlotTypeTreeView.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNotItemModel.h"
#include "ProtoPhysObjNotTreeView.h"
#include "ProtoPhysObjNotView.h"
#include "ProtoPropertyView.h"
#include "RepositoryPlotTypeForm.h"
#include "RoadCommands.h"
#include "SimulationPointGeneratorItemModel.h"
#include "SimulationPointGeneratorTreeView.h"
#include "TestSettings.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace RoadCommands;
using ObjectTreeFixture::rowAt;

namespace {

const QString Oscillator = QStringLiteral("HarmonicOscillator");

// The rows of a tree as "name(type)" with the rows below in braces, for messages.
QString rows(const QAbstractItemModel* m, const QModelIndex& parent = QModelIndex())
{
    // Calls itself for the rows below the first column and joins siblings with commas. A category
    // with one property used by the root object reads
    // "UnCategorized(category){Mass(property){scheme(object)}}", so one comparison checks names,
    // types, nesting and order together.
    QStringList out;
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex name = m->index(r, 0, parent);
        QString s = name.data().toString() + "(" + m->index(r, 1, parent).data().toString() + ")";
        if (m->rowCount(name) > 0)
            s += "{" + rows(m, name) + "}";
        out << s;
    }
    return out.join(',');
}

} // namespace

// Each test makes its own window and answerer and shares nothing with the others but the settings.
// The pattern is the same throughout: edit, compare core and view, save and keep the bytes, try an
// edit that is refused, save again and compare the bytes, then open the file again. Opening
// replaces the repository, so pointers to model types, object types, forms and trees are fetched
// anew after it.
class TestRoadsModelTypes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the tests and skips them all if it fails, so no road is taken
    // without a settings path of the test's own.
    void initTestCase() { QVERIFY(!Settings.path().isEmpty()); }
    void objectStructure();
    void objectTypeEditorAndPartitions();
    void newModelTypeCategories();
    void modelTypeFromFileGetsCategories();
    void plotTypesAndGenerators();

private:
    CLTestSettings Settings;
};

namespace {

// Answers null when the model type could not be shown, which the callers check before they use the
// form. Maximizing gives its trees and tables the room of the whole window for the simulated
// clicks.
CLModelKalderForm* showOscillator(CLOpenSaveWindow& w)
{
    CLModelKalderForm* form = showModelType(w, Oscillator);
    if (form)
        form->showMaximized();
    return form;
}

// The row of the list that reads `text`.
QModelIndex listed(const QListWidget* list, const QString& text)
{
    // Matching is exact and case-sensitive. A text found twice gives an invalid index just as a
    // missing one does, so a test cannot go on with whichever row happens to come first.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.size() == 1 ? list->model()->index(list->row(found.first()), 0) : QModelIndex();
}

// The one box the user was shown, as "kind: text"; empty unless there was exactly one.
QString onlyBox(const CLModalAnswerer& answerer)
{
    const auto& seen = answerer.seen();
    return seen.size() == 1 ? seen.first().Kind + ": " + seen.first().Text : QString();
}

// Keeps the order of the list, so comparisons with it also check where an entry stands, for
// example that a renamed plot type is still before TemperaturePlot.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r)
        out << list->item(r)->text();
    return out;
}

// Reads the friends from the model behind the tree, that is, what the user sees. The tests compare
// it separately from the Friends list in the core, because a rename has to reach both.
QStringList friendsShown(const CLPlotTypeTreeView* tree)
{
    const CLPlotTypeItemModel* m = tree->plotTypeModel();
    QStringList out;
    for (int r = 0; r < m->rowCount(m->FriendsIndex); ++r)
        out << m->index(r, 0, m->FriendsIndex).data().toString();
    return out;
}

// Turns the core's list of strings into a QStringList, so that QCOMPARE can set it against the
// same kind of literal as the view's texts.
QStringList qtexts(const std::list<std::string>& names)
{
    QStringList out;
    for (const std::string& n : names)
        out << QString::fromStdString(n);
    return out;
}

// Goes through the menu like a user and then searches the sub-windows for one of the right type.
// Null means either that the menu entry could not be chosen or that no such form appeared. It is
// called again after the repository has been reopened.
CLRepositoryPlotTypeForm* repositoryPlotTypes(CLOpenSaveWindow& w)
{
    if (!choose(&w, "&Edit", "Edit Plot Types"))
        return nullptr;
    for (QMdiSubWindow* s : w.forms())
        if (auto* form = qobject_cast<CLRepositoryPlotTypeForm*>(s)) {
            form->showMaximized();
            return form;
        }
    return nullptr;
}

// The generator's "Lower limit" value cell of the first range.
QModelIndex lowerLimit(const CLSimulationPointGeneratorItemModel* m)
{
    // The inner index is the first range; below it, row 1 and column 1 hold the value. The ranges
    // must have at least one row: with an invalid inner index the outer call would address the top
    // level of the model instead.
    return m->index(1, 1, m->index(0, 0, m->RangesIndex));
}

// Reads the name at position 0 of the generator and drops the component that comes with it. This
// is the core's side of the cell that lowerLimit() finds in the view.
QString firstName(const CLSimulationPointsGeneratorD* g)
{
    std::string property, component;
    g->getFirstName(&property, &component, 0);
    return QString::fromStdString(property);
}

// The main window on the screen with the sample model type repository opened through File > Open
// and the oscillator shown; its form, or null.
CLModelKalderForm* openSample(CLOpenSaveWindow& w, CLModalAnswerer& answerer)
{
    // The window is shown and exposed before anything else, since simulated mouse and key events
    // need widgets that are really on the screen. The repository is not opened if that fails,
    // because the condition stops at its first part.
    w.resize(1400, 900);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w) || !openModelTypes(w, answerer, w.modelTypeRepositoryFile()))
        return nullptr;
    // What the user is told from here on.
    answerer.clear();
    return showOscillator(w);
}

} // namespace

// Follows one property type, Spin, from the menu through a rename and a refused rename to the
// saved file and back. Each step is checked on the core object Level and on the rows of the tree,
// which are found by their path of names.
void TestRoadsModelTypes::objectStructure()
{
    CLOpenSaveWindow w;
    CLModalAnswerer answerer;
    CLModelKalderForm* form = openSample(w, answerer);
    QVERIFY(form);
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Tree"));
    CLProtoPhysObjNotTreeView* tree = form->ProtoPhysObjTreeView;
    CLProtoPhysObjNot* level = form->definedProtoModel()->treeRoot()->findProtoPhysObj("Level");
    QVERIFY(level);
    QCOMPARE(level->Properties.size(), std::size_t(2));

    // The object row's menu adds a property type with a name of the core's choosing, then the
    // user types its name over it.
    const QStringList menu = rightClick(tree, rowAt(tree->model(), "scheme/Level"), "Add New &Property");
    QVERIFY2(menu.contains("Add New &Property"), qPrintable(menu.join('|')));
    QCOMPARE(level->Properties.size(), std::size_t(3));
    // The automatic name is read from the core and not written into the test, so the test does not
    // depend on how such names are formed. A new property type is put at the end, which is why
    // back() is the one just added.
    const QString automatic = QString::fromStdString(level->Properties.back()->name());
    const QModelIndex added = rowAt(tree->model(), "scheme/Level/" + automatic);
    QVERIFY2(added.isValid(), qPrintable(rows(tree->model())));
    QVERIFY(typeIntoCell(tree, added, "Spin"));
    QVERIFY2(answerer.texts().isEmpty(), qPrintable(answerer.texts().join('|')));
    QCOMPARE(QString::fromStdString(level->Properties.back()->name()), QString("Spin"));
    // The row is looked up again by its new path, since the old path must no longer lead anywhere.
    // That the old one is gone shows that the row was renamed and not doubled.
    const QModelIndex spin = rowAt(tree->model(), "scheme/Level/Spin");
    QVERIFY2(spin.isValid(), qPrintable(rows(tree->model())));
    QCOMPARE(spin.sibling(spin.row(), 1).data().toString(), QString("property"));
    QVERIFY(!rowAt(tree->model(), "scheme/Level/" + automatic).isValid());
    // The property editor follows the rename.
    QCOMPARE(rowAt(form->ProtoPropertyView->model(), "Name", 1).data().toString(), QString("Spin"));

    QVERIFY(choose(&w, "&File", "&Save"));
    QVERIFY(answerer.texts().isEmpty());
    // These bytes are the reference for the refused edit: saving again after it must give the same
    // file, which also shows that saving an unchanged repository is repeatable.
    const QByteArray saved = fileBytes(w.modelTypeRepositoryFile());
    QVERIFY(saved.contains("\"Spin\""));

    // A name that the object type already has is refused with its box; nothing changes.
    answerer.pressButton(QMessageBox::Ok);
    // Level already has a property type called Energy. The answer was queued beforehand because
    // the box opens and is closed while typeIntoCell() is still running.
    QVERIFY(typeIntoCell(tree, rowAt(tree->model(), "scheme/Level/Spin"), "Energy"));
    QCOMPARE(onlyBox(answerer),
             QString("warning: <html>There is already a property type with such a name! You may not have two "
                     "property types with the same name in the same object type!</html>"));
    QCOMPARE(QString::fromStdString(level->Properties.back()->name()), QString("Spin"));
    QVERIFY(rowAt(tree->model(), "scheme/Level/Spin").isValid());
    QVERIFY(choose(&w, "&File", "&Save"));
    QCOMPARE(fileBytes(w.modelTypeRepositoryFile()), saved);

    // Opened again: the property is the last of Level's, with the layout of a new property type.
    answerer.clear();
    // The last argument answers the question about the repository that is still open, so it is
    // dropped without saving and the checks below see what the file holds. The earlier "level"
    // belonged to the dropped repository and is fetched again.
    QVERIFY(openModelTypes(w, answerer, w.modelTypeRepositoryFile(), QMessageBox::No));
    level = w.modRep()->modelType("HarmonicOscillator")->treeRoot()->findProtoPhysObj("Level");
    QVERIFY(level);
    QStringList names;
    for (const CLProtoProperty* p : level->Properties)
        names << QString::fromStdString(p->name());
    QCOMPARE(names, QStringList({"Energy", "Degeneracy", "Spin"}));
    const CLProtoProperty* back = level->Properties.back();
    // A property type made directly with the same name serves as the reference. The test thus
    // demands that the defaults survive saving and reading without spelling out what they are.
    const CLProtoProperty fresh("Spin");
    QCOMPARE(back->NumberType, fresh.NumberType);
    QCOMPARE(back->Structure, fresh.Structure);
    QVERIFY(back->IndexRanges == fresh.IndexRanges);
    QVERIFY(back->ComponentNames == fresh.ComponentNames);
    QVERIFY(back->ComponentLabels == fresh.ComponentLabels);
    // The cast picks the comparison of the base class, which covers the part inherited from
    // CLPropertyValueSet. The members of the property type itself are compared one by one around
    // it.
    QVERIFY(static_cast<const CLPropertyValueSet&>(*back) == fresh);
    QVERIFY(back->Minimum == fresh.Minimum && back->Maximum == fresh.Maximum);
    QVERIFY(back->Magnitude == fresh.Magnitude && back->Resolution == fresh.Resolution);
    QCOMPARE(back->Units.size(), fresh.Units.size());
    QCOMPARE(back->Flags, fresh.Flags);

    form = showOscillator(w);
    QVERIFY(form);
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Tree"));
    tree = form->ProtoPhysObjTreeView;
    const QModelIndex shown = rowAt(tree->model(), "scheme/Level/Spin");
    QVERIFY2(shown.isValid(), qPrintable(rows(tree->model())));
    QCOMPARE(shown.row(), 3); // after the child Transition and the two older properties
    // Nothing about this property is selected in the new form yet; the click makes the property
    // editor show it, which checks the link between tree and editor after reading as well.
    click(tree, shown);
    QCOMPARE(rowAt(form->ProtoPropertyView->model(), "Name", 1).data().toString(), QString("Spin"));
    QVERIFY(answerer.notTaken().isEmpty());
}

// Takes two edits through the file: a maximum changed in the object type editor, and a property
// moved between categories. The refused edit comes from the same editor, but on another object
// type.
void TestRoadsModelTypes::objectTypeEditorAndPartitions()
{
    CLOpenSaveWindow w;
    CLModalAnswerer answerer;
    CLModelKalderForm* form = openSample(w, answerer);
    QVERIFY(form);
    CLProtoModel* model = form->definedProtoModel();
    CLProtoPhysObjNot* scheme = model->treeRoot();

    // Choosing the object type in the tree shows it in the object type editor.
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Tree"));
    click(form->ProtoPhysObjTreeView, rowAt(form->ProtoPhysObjTreeView->model(), "scheme"));
    CLProtoPhysObjNotView* objects = form->ProtoPhysObjNotView;
    QCOMPARE(rowAt(objects->model(), "Name", 1).data().toString(), QString("scheme"));
    // The row of the child type sums up the rows below it: the first number is the minimum of 1,
    // the second the maximum of 100. After the edit the text has to read 250 in second place with
    // everything else as before.
    QCOMPARE(rowAt(objects->model(), "Children Types/Level", 1).data().toString(),
             QString("[1, 100, false, {Transition}]"));
    // One typed value is checked in three places: in the core, in the edited cell and in the
    // summary of the row above, which the view has to refresh although that row was not edited.
    QVERIFY(typeIntoCell(objects, rowAt(objects->model(), "Children Types/Level/Maximum", 1), "250"));
    QCOMPARE(scheme->childTypeMaximumNumerosity("Level"), 250L);
    QCOMPARE(rowAt(objects->model(), "Children Types/Level/Maximum", 1).data().toInt(), 250);
    QCOMPARE(rowAt(objects->model(), "Children Types/Level", 1).data().toString(),
             QString("[1, 250, false, {Transition}]"));

    // Frequency goes back to the rest category with its category, and from there into a new one.
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Categories, matrices"));
    QVERIFY(chooseTab(form->RealIntegerPartitionTabWidget, "Real number based"));
    CLPartitionTreeView* partitions = form->PartitionTreeView;
    // Removing the category does not remove its member. Frequency falls back to UnCategorized, and
    // the exact text of the tree shows that Energetics has gone and nothing else came or went.
    rightClick(partitions, rowAt(partitions->model(), "Energetics"), "Re&move category");
    QCOMPARE(rows(partitions->model()), QString("UnCategorized(category){Frequency::(property::component){scheme(object)}}"));
    const QStringList menu =
        rightClick(partitions, rowAt(partitions->model(), "UnCategorized/Frequency::"), "&Add to new category");
    QVERIFY2(menu.contains("&Add to new category"), qPrintable(menu.join('|')));
    QVERIFY(answerer.texts().isEmpty());
    // The name of the new category is chosen by the program, not typed. It is the key by which the
    // category is found again after reading.
    QVERIFY(model->Partition->category("Category0"));

    QVERIFY(choose(&w, "&File", "&Save"));
    QVERIFY(answerer.texts().isEmpty());
    const QByteArray saved = fileBytes(w.modelTypeRepositoryFile());

    // The object type editor refuses a name that another object type has.
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Tree"));
    click(form->ProtoPhysObjTreeView, rowAt(form->ProtoPhysObjTreeView->model(), "scheme/Level"));
    QCOMPARE(rowAt(objects->model(), "Name", 1).data().toString(), QString("Level"));
    answerer.pressButton(QMessageBox::Ok);
    // The refusal has to undo what was typed in the view as well. Besides the core, both the
    // editor's name cell and the row in the object type tree must still read Level.
    QVERIFY(typeIntoCell(objects, rowAt(objects->model(), "Name", 1), "Transition"));
    QCOMPARE(onlyBox(answerer),
             QString("warning: <html>There is already an object type with such a name! You may not have two objects "
                     "with the same name in the same model type!</html>"));
    QVERIFY(scheme->findProtoPhysObj("Level"));
    QCOMPARE(rowAt(objects->model(), "Name", 1).data().toString(), QString("Level"));
    QVERIFY(rowAt(form->ProtoPhysObjTreeView->model(), "scheme/Level").isValid());
    QVERIFY(choose(&w, "&File", "&Save"));
    QCOMPARE(fileBytes(w.modelTypeRepositoryFile()), saved);

    answerer.clear();
    QVERIFY(openModelTypes(w, answerer, w.modelTypeRepositoryFile(), QMessageBox::No));
    model = w.modRep()->modelType("HarmonicOscillator");
    QCOMPARE(model->treeRoot()->childTypeMaximumNumerosity("Level"), 250L);
    QCOMPARE(model->treeRoot()->childTypeMinimumNumerosity("Level"), 1L);
    // Both halves of the move must be in the file: the removed category does not come back, and
    // the new one is there with its member.
    QVERIFY(!model->Partition->category("Energetics"));
    const CLCategory* added = model->Partition->category("Category0");
    QVERIFY(added);
    QVERIFY(added->subcategoryList());
    QStringList members;
    for (const CLsubCategory* s : *added->subcategoryList())
        members << QString::fromStdString(s->name());
    // The subcategory's own name is plain "Frequency"; the two colons belong to the label under
    // which the tree shows it.
    QCOMPARE(members, QStringList{"Frequency"});

    form = showOscillator(w);
    QVERIFY(form);
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Tree"));
    click(form->ProtoPhysObjTreeView, rowAt(form->ProtoPhysObjTreeView->model(), "scheme"));
    QCOMPARE(rowAt(form->ProtoPhysObjNotView->model(), "Children Types/Level", 1).data().toString(),
             QString("[1, 250, false, {Transition}]"));
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Categories, matrices"));
    // The rest category is listed although it has become empty, and it stands after the new one.
    QCOMPARE(rows(form->PartitionTreeView->model()),
             QString("Category0(category){Frequency::(property::component){scheme(object)}},UnCategorized(category)"));
    QVERIFY(answerer.notTaken().isEmpty());
}

// Builds a model type from nothing, so every name and every category in it was made during the
// test. Real and integer properties have separate partitions, trees and matrices, and each step is
// therefore done once on either side.
void TestRoadsModelTypes::newModelTypeCategories()
{
    CLOpenSaveWindow w;
    CLModalAnswerer answerer;
    w.resize(1400, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(openModelTypes(w, answerer, w.modelTypeRepositoryFile()));
    answerer.clear();
    QVERIFY(choose(&w, "&Add", "New &Model Type"));
    // One form in the window shows that opening the repository alone showed no model type, so the
    // first form is that of the new one.
    QCOMPARE(w.modelTypeForms().size(), 1);
    CLModelKalderForm* form = w.modelTypeForms().first();
    form->showMaximized();
    CLProtoModel* model = form->definedProtoModel();
    QVERIFY(model);
    // The name is kept as a copy because the model object goes when the repository is opened
    // again; it is the one means of finding the model type afterwards.
    const QString name = QString::fromStdString(model->name());

    // Both trees show their rest category from the start.
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Categories, matrices"));
    QCOMPARE(rows(form->PartitionTreeView->model()), QString("UnCategorized(category)"));
    QVERIFY(chooseTab(form->RealIntegerPartitionTabWidget, "Integer number based"));
    QCOMPARE(rows(form->IntegerPartitionTreeView->model()), QString("UnCategorized(category)"));

    // A real and an integer property type on the root, named as the user types them.
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Tree"));
    CLProtoPhysObjNotTreeView* tree = form->ProtoPhysObjTreeView;
    CLProtoPhysObjNot* scheme = model->treeRoot();
    // Each property type gets its final name before the next is added, so back() refers to the one
    // being named. Mass comes first and Count last, which leaves Count in the property editor for
    // the step below.
    for (const QString& property : {QString("Mass"), QString("Count")}) {
        rightClick(tree, rowAt(tree->model(), "scheme"), "Add New &Property");
        const QString automatic = QString::fromStdString(scheme->Properties.back()->name());
        QVERIFY(typeIntoCell(tree, rowAt(tree->model(), "scheme/" + automatic), property));
        QCOMPARE(QString::fromStdString(scheme->Properties.back()->name()), property);
    }
    CLProtoPropertyView* properties = form->ProtoPropertyView;
    // Makes sure that the editor shows Count before its number type is changed; otherwise the edit
    // would go to Mass. Mass keeps the number type it was created with, which is real.
    QCOMPARE(rowAt(properties->model(), "Name", 1).data().toString(), QString("Count"));
    QVERIFY(typeIntoCell(properties, rowAt(properties->model(), "Number type", 1), "long"));
    QCOMPARE(scheme->protoProperty("Count")->NumberType, int(CLProtoProperty::ntLong));
    QCOMPARE(scheme->protoProperty("Mass")->NumberType, int(CLProtoProperty::ntDouble));
    QVERIFY2(answerer.texts().isEmpty(), qPrintable(answerer.texts().join('|')));

    // Regenerating from the real tree puts each property into the rest category of its kind, in
    // both trees; each then goes into a new category, whose matrix is shown and edited.
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Categories, matrices"));
    QVERIFY(chooseTab(form->RealIntegerPartitionTabWidget, "Real number based"));
    CLPartitionTreeView* real = form->PartitionTreeView;
    // The command is given in the tree of real properties but fills both trees: Mass appears here
    // and Count in the integer tree, which was not touched.
    QStringList menu = rightClick(real, rowAt(real->model(), "UnCategorized"), "&Regenerate partitions");
    QVERIFY2(menu.contains("&Regenerate partitions"), qPrintable(menu.join('|')));
    QCOMPARE(rows(real->model()), QString("UnCategorized(category){Mass(property){scheme(object)}}"));
    CLPartitionTreeView* integer = form->IntegerPartitionTreeView;
    QCOMPARE(rows(integer->model()), QString("UnCategorized(category){Count(property){scheme(object)}}"));
    menu = rightClick(real, rowAt(real->model(), "UnCategorized/Mass"), "&Add to new category");
    QVERIFY2(menu.contains("&Add to new category"), qPrintable(menu.join('|')));
    QCOMPARE(rows(real->model()),
             QString("Category0(category){Mass(property){scheme(object)}},UnCategorized(category)"));
    CLCategoryMatrixTableView* realMatrix = form->CategoryMatrixTableView;
    QCOMPARE(realMatrix->matrixName(), std::string("Category0"));
    // The category has a single member, so its matrix has one cell and row 0, column 0 is Mass
    // against Mass.
    QVERIFY(typeIntoCell(realMatrix, realMatrix->model()->index(0, 0), "2.5"));
    double mass = 0;
    // The value is waited for, since it may reach the core only after further events have been
    // handled. The comma expression reads the element anew at each try and then compares it; the
    // check for the category comes first so that a missing one is not dereferenced.
    QTRY_VERIFY(model->Partition->category("Category0") &&
                (model->Partition->category("Category0")->defaultRealMatrix()->getMatrixElement("Mass", "Mass", &mass),
                 mass == 2.5));
    QCOMPARE(realMatrix->model()->index(0, 0).data().toString(), QString("2.5"));

    QVERIFY(chooseTab(form->RealIntegerPartitionTabWidget, "Integer number based"));
    rightClick(integer, rowAt(integer->model(), "UnCategorized/Count"), "&Add to new category");
    QCOMPARE(rows(integer->model()),
             QString("Category0(category){Count(property){scheme(object)}},UnCategorized(category)"));
    CLIntegerCategoryMatrixTableView* integerMatrix = form->IntegerCategoryMatrixTableView;
    QCOMPARE(integerMatrix->matrixName(), std::string("Category0"));
    QVERIFY(typeIntoCell(integerMatrix, integerMatrix->model()->index(0, 0), "7"));
    long count = 0;
    // The same wait for the integer matrix. The outer parentheses make the comma expression a
    // single macro argument, and the long literal matches the type of the count.
    QTRY_VERIFY((model->intPartition->category("Category0")->defaultIntegerMatrix()->getMatrixElement("Count", "Count",
                                                                                                       &count),
                 count == 7L));
    QVERIFY2(answerer.texts().isEmpty(), qPrintable(answerer.texts().join('|')));

    QVERIFY(choose(&w, "&File", "&Save"));
    QVERIFY(answerer.texts().isEmpty());
    const QByteArray saved = fileBytes(w.modelTypeRepositoryFile());

    // The rest category's name is not given to another category.
    answerer.pressButton(QMessageBox::Ok);
    // The answer is queued first, as the box appears during the typing. The attempt is made in the
    // integer tree, and both the core's category and the row have to keep the name Category0.
    QVERIFY(typeIntoCell(integer, rowAt(integer->model(), "Category0"), "UnCategorized"));
    QCOMPARE(onlyBox(answerer),
             QString("critical: <html>Categories named `UnCategorized' cannot be renamed by the user, and the user "
                     "cannot rename any other category to `UnCategorized'!</html>"));
    QVERIFY(model->intPartition->category("Category0"));
    QCOMPARE(rowAt(integer->model(), "Category0").data().toString(), QString("Category0"));
    QVERIFY(choose(&w, "&File", "&Save"));
    QCOMPARE(fileBytes(w.modelTypeRepositoryFile()), saved);

    answerer.clear();
    QVERIFY(openModelTypes(w, answerer, w.modelTypeRepositoryFile(), QMessageBox::No));
    model = w.modRep()->modelType(name.toStdString());
    QVERIFY(model);
    QVERIFY(model->Partition && model->intPartition);
    const CLCategory* masses = model->Partition->category("Category0");
    QVERIFY(masses && masses->defaultRealMatrix());
    // The matrix is of use only together with the right member, so the names are compared before
    // the value. The integer side below is checked in the same order.
    QCOMPARE(masses->memberNames(), std::vector<std::string>{"Mass"});
    masses->defaultRealMatrix()->getMatrixElement("Mass", "Mass", &mass);
    QCOMPARE(mass, 2.5);
    const CLCategory* counts = model->intPartition->category("Category0");
    QVERIFY(counts && counts->defaultIntegerMatrix());
    QCOMPARE(counts->memberNames(), std::vector<std::string>{"Count"});
    counts->defaultIntegerMatrix()->getMatrixElement("Count", "Count", &count);
    QCOMPARE(count, 7L);

    form = showModelType(w, name);
    QVERIFY(form);
    form->showMaximized();
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Categories, matrices"));
    QCOMPARE(rows(form->PartitionTreeView->model()),
             QString("Category0(category){Mass(property){scheme(object)}},UnCategorized(category)"));
    QCOMPARE(form->CategoryMatrixTableView->model()->index(0, 0).data().toString(), QString("2.5"));
    QCOMPARE(rows(form->IntegerPartitionTreeView->model()),
             QString("Category0(category){Count(property){scheme(object)}},UnCategorized(category)"));
    QCOMPARE(form->IntegerCategoryMatrixTableView->model()->index(0, 0).data().toString(), QString("7"));
    QVERIFY(answerer.notTaken().isEmpty());
}

// Starts from a model type whose file entry has no partitions. Looking at it must not create any,
// since that would change the file, and the menu command must create both. The sample's Pendulum,
// for which the command was not given, shows at the end that the change stays with the one model
// type.
void TestRoadsModelTypes::modelTypeFromFileGetsCategories()
{
    CLOpenSaveWindow w;
    CLModalAnswerer answerer;
    // Read before the repository is opened, so these are the bytes as delivered. They serve twice:
    // a save without edits must reproduce them, and a save after regenerating must not.
    const QByteArray shipped = fileBytes(w.modelTypeRepositoryFile());
    w.resize(1400, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(openModelTypes(w, answerer, w.modelTypeRepositoryFile()));
    answerer.clear();
    CLModelKalderForm* form = showModelType(w, "DecayChain");
    QVERIFY(form);
    form->showMaximized();
    CLProtoModel* model = form->definedProtoModel();
    // Both pointers are null here, not merely partitions without categories. The views have to
    // cope with that and show no rows at all.
    QVERIFY(!model->Partition && !model->intPartition);
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Categories, matrices"));
    CLPartitionTreeView* real = form->PartitionTreeView;
    CLPartitionTreeView* integer = form->IntegerPartitionTreeView;
    QCOMPARE(real->model()->rowCount(), 0);

    // Shown and saved untouched, the file keeps its bytes.
    QVERIFY(choose(&w, "&File", "&Save"));
    QVERIFY(answerer.texts().isEmpty());
    QCOMPARE(fileBytes(w.modelTypeRepositoryFile()), shipped);

    // The empty tree's menu makes both partitions, each with the model type's properties in its rest.
    const QPoint empty(20, 20);
    // The point must not lie on a row, or the menu would be that of the row. With an empty tree
    // the menu consists of the one command that can make the partitions.
    QVERIFY(!real->indexAt(empty).isValid());
    QCOMPARE(rightClickAt(real->viewport(), empty, "&Regenerate partitions"), QStringList{"&Regenerate partitions"});
    // BranchingRatio has two components, and each gets a row of its own, whereas HalfLife and
    // Duration have one row each. Steps is missing because it is an integer property and belongs
    // to the other tree. The text is used again after the refused removal and after reading.
    const QString realRows("UnCategorized(category){Duration(property){scheme(object)},"
                           "HalfLife(property){scheme(object){Nucleus(object)}},"
                           "BranchingRatio::_0(property::component){scheme(object){Nucleus(object)}},"
                           "BranchingRatio::_1(property::component){scheme(object){Nucleus(object)}}}");
    QCOMPARE(rows(real->model()), realRows);
    QCOMPARE(rows(integer->model()), QString("UnCategorized(category){Steps(property){scheme(object)}}"));
    QVERIFY(choose(&w, "&File", "&Save"));
    const QByteArray saved = fileBytes(w.modelTypeRepositoryFile());
    QVERIFY(saved != shipped);

    // The rest category stays.
    answerer.pressButton(QMessageBox::Ok);
    // Unlike the removal of Energetics in the other test, this one is refused: UnCategorized is
    // where the members of a removed category go. Its rows and the saved bytes must be as before.
    rightClick(real, rowAt(real->model(), "UnCategorized"), "Re&move category");
    QCOMPARE(onlyBox(answerer),
             QString("critical: <html>Categories named `UnCategorized' cannot be removed by the user!</html>"));
    QCOMPARE(rows(real->model()), realRows);
    QVERIFY(choose(&w, "&File", "&Save"));
    QCOMPARE(fileBytes(w.modelTypeRepositoryFile()), saved);

    answerer.clear();
    QVERIFY(openModelTypes(w, answerer, w.modelTypeRepositoryFile(), QMessageBox::No));
    model = w.modRep()->modelType("DecayChain");
    QVERIFY(model && model->Partition && model->intPartition);
    // TheRest is the rest category that the integer tree shows as UnCategorized; after reading it
    // must again hold Steps and nothing else.
    QCOMPARE(model->intPartition->TheRest->memberNames(), std::vector<std::string>{"Steps"});
    // The model type that was not asked keeps having none.
    QVERIFY(!w.modRep()->modelType("Pendulum")->Partition && !w.modRep()->modelType("Pendulum")->intPartition);
    form = showModelType(w, "DecayChain");
    QVERIFY(form);
    QCOMPARE(rows(form->PartitionTreeView->model()), realRows);
    QVERIFY(answerer.notTaken().isEmpty());
}

// Follows names that refer to each other. Plot types name their friends and generators name their
// plot type, so renaming a plot type has to change each place that mentions it. This is tried
// among the repository's own plot types and then within the oscillator, where the name is also
// held by a generator.
void TestRoadsModelTypes::plotTypesAndGenerators()
{
    CLOpenSaveWindow w;
    CLModalAnswerer answerer;
    CLModelKalderForm* form = openSample(w, answerer);
    QVERIFY(form);
    CLProtoModelRepository* rep = w.modRep();

    // The repository's own plot types: a new one takes Overview as its friend, then Overview
    // gets another name, which the friend list follows.
    CLRepositoryPlotTypeForm* plots = repositoryPlotTypes(w);
    QVERIFY(plots);
    QListWidget* list = plots->PlotTypeListWidget;
    CLPlotTypeTreeView* tree = plots->PlotTypeTreeView;
    QCOMPARE(texts(list), QStringList{"Overview"});
    QStringList menu = rightClick(list, listed(list, "Overview"), "&Add new plot type");
    QCOMPARE(menu, QStringList({"&Add new plot type", "&Remove plot type", "&Clone plot type"}));
    QCOMPARE(rep->PlotTypes.size(), std::size_t(2));
    QCOMPARE(list->count(), 2);
    // The new plot type is expected to be the selected one, and its automatic name is taken from
    // the list. The check that it differs from Overview makes sure that the selection did move on.
    const QString added = list->currentItem()->text();
    QVERIFY(added != "Overview");
    QCOMPARE(tree->plotTypeModel()->NameIndex.data().toString(), added);
    // The menu offers the plot types that can become friends. The new plot type has one candidate
    // and is not offered itself.
    menu = rightClick(tree, tree->plotTypeModel()->FriendsIndex, "Overview");
    QCOMPARE(menu, QStringList{"Add as friend[Overview]"});
    QCOMPARE(qtexts(rep->plotType(added.toStdString())->Friends), QStringList{"Overview"});
    QCOMPARE(friendsShown(tree), QStringList{"Overview"});

    click(list, listed(list, "Overview"));
    QCOMPARE(tree->plotTypeModel()->NameIndex.data().toString(), QString("Overview"));
    QVERIFY(typeIntoCell(tree, tree->plotTypeModel()->NameIndex, "Survey"));
    QVERIFY(rep->plotType("Survey"));
    QVERIFY(!rep->plotType("Overview"));
    QCOMPARE(tree->plotTypeModel()->NameIndex.data().toString(), QString("Survey"));
    // Friends are kept as names, so the new plot type would point to something that no longer
    // exists if the rename did not reach its list too.
    QCOMPARE(qtexts(rep->plotType(added.toStdString())->Friends), QStringList{"Survey"});
    QVERIFY(listed(list, "Survey").isValid());
    // The tree shows one plot type at a time and still has Survey; the other has to be selected
    // before its friends can be read from the view.
    click(list, listed(list, added));
    QCOMPARE(friendsShown(tree), QStringList{"Survey"});

    // The oscillator's own plot type named by its "Energy" generator gets another name; the
    // generator follows, and its lower limit is taken from another grid parameter.
    form->mdiArea()->setActiveSubWindow(form);
    form->showMaximized();
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Plot types, options"));
    click(form->PlotTypeListWidget, listed(form->PlotTypeListWidget, "SpectrumPlot"));
    CLPlotTypeTreeView* own = form->PlotTypeTreeView;
    QCOMPARE(own->plotTypeModel()->NameIndex.data().toString(), QString("SpectrumPlot"));
    QVERIFY(typeIntoCell(own, own->plotTypeModel()->NameIndex, "SpectrumView"));
    CLProtoModel* model = form->definedProtoModel();
    QVERIFY(model->plotType("SpectrumView"));
    QCOMPARE(texts(form->PlotTypeListWidget), QStringList({"SpectrumView", "TemperaturePlot"}));
    // The generator is fetched after the rename but was not edited, so its plot type name shows
    // that the model type passed the new name on to it.
    CLSimulationPointsGeneratorD* generator = model->simulationPointGenerator(0);
    QVERIFY(generator);
    QCOMPARE(QString::fromStdString(generator->plotTypeName()), QString("SpectrumView"));

    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Simulation points generators"));
    click(form->SimulationPointsGeneratorListWidget, listed(form->SimulationPointsGeneratorListWidget, "Energy"));
    CLSimulationPointGeneratorTreeView* generators = form->SimulationPointGeneratorTreeView;
    // Inside this function the variable hides the helper rows(), which cannot be called here by
    // its plain name. Its indexes are asked for afresh in each check, after edits may have changed
    // the model.
    const CLSimulationPointGeneratorItemModel* rows = generators->simulationPointGeneratorModel();
    QCOMPARE(rows->PlotTypeNameIndex.data().toString(), QString("SpectrumView"));
    QCOMPARE(lowerLimit(rows).data().toString(), QString("Frequency"));
    // The lower limit is not a number here but the name of a parameter: Frequency before the edit,
    // Temperature after it. The core's value is then waited for, as it may follow after further
    // events.
    QVERIFY(typeIntoCell(generators, lowerLimit(rows), "Temperature"));
    QTRY_COMPARE(firstName(generator), QString("Temperature"));
    QCOMPARE(lowerLimit(rows).data().toString(), QString("Temperature"));
    QVERIFY2(answerer.texts().isEmpty(), qPrintable(answerer.texts().join('|')));

    QVERIFY(choose(&w, "&File", "&Save"));
    QVERIFY(answerer.texts().isEmpty());
    const QByteArray saved = fileBytes(w.modelTypeRepositoryFile());

    // The plot type that the generator names cannot be removed, under its new name.
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Plot types, options"));
    answerer.pressButton(QMessageBox::Ok);
    // The core refuses because a generator still names this plot type. The text of the box and the
    // list both have to carry the new name, so a check against the old one would be noticed.
    rightClick(form->PlotTypeListWidget, listed(form->PlotTypeListWidget, "SpectrumView"), "&Remove plot type");
    QCOMPARE(onlyBox(answerer),
             QString("critical: <html>The plot type <b>SpectrumView</b> is used by at least one simulation point "
                     "generator therefore it could not be removed.</html>"));
    QVERIFY(model->plotType("SpectrumView"));
    QCOMPARE(texts(form->PlotTypeListWidget), QStringList({"SpectrumView", "TemperaturePlot"}));
    QVERIFY(choose(&w, "&File", "&Save"));
    QCOMPARE(fileBytes(w.modelTypeRepositoryFile()), saved);

    answerer.clear();
    QVERIFY(openModelTypes(w, answerer, w.modelTypeRepositoryFile(), QMessageBox::No));
    rep = w.modRep();
    QStringList names;
    for (const auto& e : rep->PlotTypes)
        names << QString::fromStdString(e.first);
    // The order is part of the comparison: the automatic name comes before Survey, both in the
    // core and in the list of the form below.
    QCOMPARE(names, QStringList({added, "Survey"}));
    QCOMPARE(qtexts(rep->plotType(added.toStdString())->Friends), QStringList{"Survey"});
    model = rep->modelType("HarmonicOscillator");
    QVERIFY(model->plotType("SpectrumView"));
    QVERIFY(!model->plotType("SpectrumPlot"));
    // The friend that the plot type had from the sample file is still there, so the rename carried
    // over the rest of its content.
    QCOMPARE(qtexts(model->plotType("SpectrumView")->Friends), QStringList{"TemperaturePlot"});
    generator = model->simulationPointGenerator(0);
    QVERIFY(generator);
    QCOMPARE(QString::fromStdString(generator->plotTypeName()), QString("SpectrumView"));
    QCOMPARE(firstName(generator), QString("Temperature"));

    plots = repositoryPlotTypes(w);
    QVERIFY(plots);
    QCOMPARE(texts(plots->PlotTypeListWidget), QStringList({added, "Survey"}));
    click(plots->PlotTypeListWidget, listed(plots->PlotTypeListWidget, added));
    QCOMPARE(friendsShown(plots->PlotTypeTreeView), QStringList{"Survey"});
    form = showOscillator(w);
    QVERIFY(form);
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Simulation points generators"));
    rows = form->SimulationPointGeneratorTreeView->simulationPointGeneratorModel();
    // No generator is clicked in this new form; it is expected to show this one by itself.
    QCOMPARE(rows->PlotTypeNameIndex.data().toString(), QString("SpectrumView"));
    QCOMPARE(lowerLimit(rows).data().toString(), QString("Temperature"));
    QVERIFY(answerer.notTaken().isEmpty());
}

// The macro creates the application object first and the test object after it, so the settings
// held by the test object are made once an application exists.
QTEST_MAIN(TestRoadsModelTypes)
#include "tst_roads_modeltypes.moc"
