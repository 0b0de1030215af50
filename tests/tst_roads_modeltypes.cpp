// Roads through the real main window for the editors of a model type's structure: the object type
// tree, the object type editor with the partitions, and the plot types with the generators. Each
// road opens a copy of the sample repositories through File > Open, edits as a user does, saves
// through the File menu, opens the file again and finds the edits in the core and in the view.
// On each road one edit that the core refuses shows its box and changes neither the repository
// nor the saved bytes.

#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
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

class TestRoadsModelTypes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(!Settings.path().isEmpty()); }
    void objectStructure();
    void objectTypeEditorAndPartitions();
    void plotTypesAndGenerators();

private:
    CLTestSettings Settings;
};

namespace {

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
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.size() == 1 ? list->model()->index(list->row(found.first()), 0) : QModelIndex();
}

QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r)
        out << list->item(r)->text();
    return out;
}

QStringList friendsShown(const CLPlotTypeTreeView* tree)
{
    const CLPlotTypeItemModel* m = tree->plotTypeModel();
    QStringList out;
    for (int r = 0; r < m->rowCount(m->FriendsIndex); ++r)
        out << m->index(r, 0, m->FriendsIndex).data().toString();
    return out;
}

QStringList qtexts(const std::list<std::string>& names)
{
    QStringList out;
    for (const std::string& n : names)
        out << QString::fromStdString(n);
    return out;
}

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
    return m->index(1, 1, m->index(0, 0, m->RangesIndex));
}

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
    w.resize(1400, 900);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w) || !openModelTypes(w, answerer, w.modelTypeRepositoryFile()))
        return nullptr;
    // What the user is told from here on.
    answerer.clear();
    return showOscillator(w);
}

} // namespace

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
    const QString automatic = QString::fromStdString(level->Properties.back()->name());
    const QModelIndex added = rowAt(tree->model(), "scheme/Level/" + automatic);
    QVERIFY2(added.isValid(), qPrintable(rows(tree->model())));
    QVERIFY(typeIntoCell(tree, added, "Spin"));
    QVERIFY2(answerer.texts().isEmpty(), qPrintable(answerer.texts().join('|')));
    QCOMPARE(QString::fromStdString(level->Properties.back()->name()), QString("Spin"));
    const QModelIndex spin = rowAt(tree->model(), "scheme/Level/Spin");
    QVERIFY2(spin.isValid(), qPrintable(rows(tree->model())));
    QCOMPARE(spin.sibling(spin.row(), 1).data().toString(), QString("property"));
    QVERIFY(!rowAt(tree->model(), "scheme/Level/" + automatic).isValid());
    // The property editor follows the rename.
    QCOMPARE(rowAt(form->ProtoPropertyView->model(), "Name", 1).data().toString(), QString("Spin"));

    QVERIFY(choose(&w, "&File", "&Save"));
    QVERIFY(answerer.texts().isEmpty());
    const QByteArray saved = fileBytes(w.modelTypeRepositoryFile());
    QVERIFY(saved.contains("\"Spin\""));

    // A name that the object type already has is refused with its box; nothing changes.
    answerer.pressButton(QMessageBox::Ok);
    QVERIFY(typeIntoCell(tree, rowAt(tree->model(), "scheme/Level/Spin"), "Energy"));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("warning"));
    QCOMPARE(answerer.seen().first().Text,
             QString("<html>There is already a property type with such a name! You may not have two property types "
                     "with the same name in the same object type!</html>"));
    QCOMPARE(QString::fromStdString(level->Properties.back()->name()), QString("Spin"));
    QVERIFY(rowAt(tree->model(), "scheme/Level/Spin").isValid());
    QVERIFY(choose(&w, "&File", "&Save"));
    QCOMPARE(fileBytes(w.modelTypeRepositoryFile()), saved);

    // Opened again: the property is the last of Level's, with the layout of a new property type.
    answerer.clear();
    QVERIFY(openModelTypes(w, answerer, w.modelTypeRepositoryFile(), QMessageBox::No));
    level = w.modRep()->modelType("HarmonicOscillator")->treeRoot()->findProtoPhysObj("Level");
    QVERIFY(level);
    QStringList names;
    for (const CLProtoProperty* p : level->Properties)
        names << QString::fromStdString(p->name());
    QCOMPARE(names, QStringList({"Energy", "Degeneracy", "Spin"}));
    const CLProtoProperty* back = level->Properties.back();
    const CLProtoProperty fresh("Spin");
    QCOMPARE(back->NumberType, fresh.NumberType);
    QCOMPARE(back->Structure, fresh.Structure);
    QVERIFY(back->IndexRanges == fresh.IndexRanges);
    QVERIFY(back->ComponentNames == fresh.ComponentNames);
    QVERIFY(back->ComponentLabels == fresh.ComponentLabels);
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
    click(tree, shown);
    QCOMPARE(rowAt(form->ProtoPropertyView->model(), "Name", 1).data().toString(), QString("Spin"));
    QVERIFY(answerer.notTaken().isEmpty());
}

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
    QCOMPARE(rowAt(objects->model(), "Children Types/Level", 1).data().toString(),
             QString("[1, 100, false, {Transition}]"));
    QVERIFY(typeIntoCell(objects, rowAt(objects->model(), "Children Types/Level/Maximum", 1), "250"));
    QCOMPARE(scheme->childTypeMaximumNumerosity("Level"), 250L);
    QCOMPARE(rowAt(objects->model(), "Children Types/Level/Maximum", 1).data().toInt(), 250);
    QCOMPARE(rowAt(objects->model(), "Children Types/Level", 1).data().toString(),
             QString("[1, 250, false, {Transition}]"));

    // Frequency goes back to the rest category with its category, and from there into a new one.
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Categories, matrices"));
    QVERIFY(chooseTab(form->RealIntegerPartitionTabWidget, "Real number based"));
    CLPartitionTreeView* partitions = form->PartitionTreeView;
    rightClick(partitions, rowAt(partitions->model(), "Energetics"), "Re&move category");
    QCOMPARE(rows(partitions->model()), QString("UnCategorized(category){Frequency::(property::component){scheme(object)}}"));
    const QStringList menu =
        rightClick(partitions, rowAt(partitions->model(), "UnCategorized/Frequency::"), "&Add to new category");
    QVERIFY2(menu.contains("&Add to new category"), qPrintable(menu.join('|')));
    QVERIFY(answerer.texts().isEmpty());
    QVERIFY(model->Partition->category("Category0"));

    QVERIFY(choose(&w, "&File", "&Save"));
    QVERIFY(answerer.texts().isEmpty());
    const QByteArray saved = fileBytes(w.modelTypeRepositoryFile());

    // The object type editor refuses a name that another object type has.
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Tree"));
    click(form->ProtoPhysObjTreeView, rowAt(form->ProtoPhysObjTreeView->model(), "scheme/Level"));
    QCOMPARE(rowAt(objects->model(), "Name", 1).data().toString(), QString("Level"));
    answerer.pressButton(QMessageBox::Ok);
    QVERIFY(typeIntoCell(objects, rowAt(objects->model(), "Name", 1), "Transition"));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("warning"));
    QCOMPARE(answerer.seen().first().Text,
             QString("<html>There is already an object type with such a name! You may not have two objects with "
                     "the same name in the same model type!</html>"));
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
    QVERIFY(!model->Partition->category("Energetics"));
    const CLCategory* added = model->Partition->category("Category0");
    QVERIFY(added);
    QVERIFY(added->subcategoryList());
    QStringList members;
    for (const CLsubCategory* s : *added->subcategoryList())
        members << QString::fromStdString(s->name());
    QCOMPARE(members, QStringList{"Frequency"});

    form = showOscillator(w);
    QVERIFY(form);
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Tree"));
    click(form->ProtoPhysObjTreeView, rowAt(form->ProtoPhysObjTreeView->model(), "scheme"));
    QCOMPARE(rowAt(form->ProtoPhysObjNotView->model(), "Children Types/Level", 1).data().toString(),
             QString("[1, 250, false, {Transition}]"));
    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Categories, matrices"));
    QCOMPARE(rows(form->PartitionTreeView->model()),
             QString("Category0(category){Frequency::(property::component){scheme(object)}},UnCategorized(category)"));
    QVERIFY(answerer.notTaken().isEmpty());
}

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
    const QString added = list->currentItem()->text();
    QVERIFY(added != "Overview");
    QCOMPARE(tree->plotTypeModel()->NameIndex.data().toString(), added);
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
    QCOMPARE(qtexts(rep->plotType(added.toStdString())->Friends), QStringList{"Survey"});
    QVERIFY(listed(list, "Survey").isValid());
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
    CLSimulationPointsGeneratorD* generator = model->simulationPointGenerator(0);
    QVERIFY(generator);
    QCOMPARE(QString::fromStdString(generator->plotTypeName()), QString("SpectrumView"));

    QVERIFY(chooseTab(form->ModelPartitionTabWidget, "Simulation points generators"));
    click(form->SimulationPointsGeneratorListWidget, listed(form->SimulationPointsGeneratorListWidget, "Energy"));
    CLSimulationPointGeneratorTreeView* generators = form->SimulationPointGeneratorTreeView;
    const CLSimulationPointGeneratorItemModel* rows = generators->simulationPointGeneratorModel();
    QCOMPARE(rows->PlotTypeNameIndex.data().toString(), QString("SpectrumView"));
    QCOMPARE(lowerLimit(rows).data().toString(), QString("Frequency"));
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
    rightClick(form->PlotTypeListWidget, listed(form->PlotTypeListWidget, "SpectrumView"), "&Remove plot type");
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("critical"));
    QCOMPARE(answerer.seen().first().Text,
             QString("<html>The plot type <b>SpectrumView</b> is used by at least one simulation point generator "
                     "therefore it could not be removed.</html>"));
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
    QCOMPARE(names, QStringList({added, "Survey"}));
    QCOMPARE(qtexts(rep->plotType(added.toStdString())->Friends), QStringList{"Survey"});
    model = rep->modelType("HarmonicOscillator");
    QVERIFY(model->plotType("SpectrumView"));
    QVERIFY(!model->plotType("SpectrumPlot"));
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
    QCOMPARE(rows->PlotTypeNameIndex.data().toString(), QString("SpectrumView"));
    QCOMPARE(lowerLimit(rows).data().toString(), QString("Temperature"));
    QVERIFY(answerer.notTaken().isEmpty());
}

QTEST_MAIN(TestRoadsModelTypes)
#include "tst_roads_modeltypes.moc"
