// Showing a property of many components in the property editor's item model, beside a bare
// QStandardItemModel filled with the same rows from values made beforehand (what the editor can
// reach at best), and one component value edit in such a property. And a property whose notes
// and URL fragment are megabytes long, through the model type form's own widgets: chosen in the
// object type tree, its notes editor opened with a double click and left with Escape.

#include "BenchSupport.h"
#include "ModelKalderForm.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNotTreeView.h"
#include "ProtoPropertyItemModel.h"
#include "ProtoPropertyView.h"
#include "UnicodeUnits.h"

#include <QApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

std::string unitsPath()
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/Repositories/vendor/StandardUnits.urp";
}

CLProtoUnitPUGroupRepositoryUnicoded* units()
{
    static std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> repo;
    if (!repo) {
        std::ifstream in(unitsPath(), std::ios::binary);
        repo = std::make_unique<CLProtoUnitPUGroupRepositoryUnicoded>(in);
    }
    return repo.get();
}

// A repository with one model type whose root has a real vector of n components in metres.
struct CLBenchRepository {
    std::unique_ptr<CLProtoModelRepository> Repo;
    CLProtoModel* Model = nullptr;
    CLProtoProperty* Property = nullptr;
};

CLBenchRepository& componentRepositoryOf(long n)
{
    static std::map<long, CLBenchRepository> reps;
    CLBenchRepository& r = reps[n];
    if (r.Repo)
        return r;
    r.Repo = std::make_unique<CLProtoModelRepository>("Bench", "", "Untitled");
    CLProtoModel model;
    model.setName("Bench");
    CLProtoPhysObjNot* root = model.addObjectType("scheme", nullptr);
    CLProtoProperty* p = new CLProtoProperty("Positions", CLProtoProperty::ntDouble, CLProtoProperty::stVector, {n});
    const CLUnit metre(units()->unitGroup("Length"), "metre", OrvaneNamespace::milli, false, false);
    for (long i = 0; i < n; ++i) {
        p->setComponentUnit(i, &metre);
        p->Real[std::size_t(i)] = 0.5 * double(i);
        p->Maximum.Real[std::size_t(i)] = 1e6;
        p->Minimum.Real[std::size_t(i)] = -1e6;
    }
    root->adoptProperty(p);
    r.Repo->addModelType(&model);
    r.Model = r.Repo->modelType("Bench");
    r.Property = r.Model->treeRoot()->protoProperty("Positions");
    return r;
}

void BM_ShowProperty(benchmark::State& state)
{
    CLBenchRepository& r = componentRepositoryOf(state.range(0));
    CLProtoPropertyItemModel model(0, 0, nullptr);
    for (auto _ : state) {
        model.setProtoPropertyObjectModelRepository(r.Property, r.Model->treeRoot(), r.Model, r.Repo.get());
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetComplexityN(state.range(0));
}

// The whole editor: the view's model rebuilt, rows hidden, columns fitted.
void BM_ShowPropertyInView(benchmark::State& state)
{
    CLBenchRepository& r = componentRepositoryOf(state.range(0));
    CLProtoPropertyView view;
    for (auto _ : state) {
        view.propertyIsChanged(r.Property, r.Model->treeRoot(), r.Model, r.Repo.get());
        benchmark::DoNotOptimize(view.model()->rowCount());
    }
    state.SetComplexityN(state.range(0));
}

// What one component row holds, made beforehand.
struct CLComponentTexts {
    QString Name;
    QString Summary;
    QStringList List;
    double Numbers[5];
    QString Unit;
    QString UnitName;
};

void BM_FillBareItemModel(benchmark::State& state)
{
    const long n = state.range(0);
    std::vector<CLComponentTexts> rows;
    for (long i = 0; i < n; ++i) {
        CLComponentTexts t;
        t.Name = QStringLiteral("_%1").arg(i);
        t.List = QStringList{QString::number(0.5 * double(i)), " mm", "-1e+06", "1e+06", "1", "0"};
        t.Summary = "[" + t.List.join(", ") + "]";
        t.Numbers[0] = 0.5 * double(i);
        t.Numbers[1] = -1e6;
        t.Numbers[2] = 1e6;
        t.Numbers[3] = 1;
        t.Numbers[4] = 0;
        t.Unit = QStringLiteral("mm");
        t.UnitName = QStringLiteral("millimetre");
        rows.push_back(t);
    }
    static const char* const labels[6] = {"Value", "Minimum", "Maximum", "Magnitude", "Resolution", "Unit"};
    static const char* const unitLabels[5] = {"Unit Group", "Unit", "SI Prefix", "SI Prefix is fixed",
                                              "centi, hecto is allowed"};
    QStandardItemModel model;
    for (auto _ : state) {
        model.clear();
        model.setColumnCount(2);
        QStandardItem* section = new QStandardItem(QStringLiteral("Components"));
        for (const CLComponentTexts& t : rows) {
            QStandardItem* name = new QStandardItem(t.Name);
            QStandardItem* summary = new QStandardItem(t.Summary);
            summary->setData(t.List, Qt::UserRole);
            for (int k = 0; k < 6; ++k) {
                QStandardItem* value = new QStandardItem;
                if (k < 5)
                    value->setData(t.Numbers[k], Qt::DisplayRole);
                else
                    value->setData(t.Unit, Qt::DisplayRole);
                QStandardItem* label = new QStandardItem(QLatin1String(labels[k]));
                if (k == 5) {
                    value->setData(t.UnitName, Qt::ToolTipRole);
                    for (int u = 0; u < 5; ++u) {
                        QStandardItem* cell = new QStandardItem;
                        if (u < 3)
                            cell->setData(u == 0 ? QStringLiteral("Length") : u == 1 ? "metre" : "m",
                                          Qt::DisplayRole);
                        else
                            cell->setData(Qt::Unchecked, Qt::CheckStateRole);
                        label->appendRow({new QStandardItem(QLatin1String(unitLabels[u])), cell});
                    }
                }
                name->appendRow({label, value});
            }
            section->appendRow({name, summary});
        }
        model.appendRow({section, new QStandardItem});
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_EditOneComponentValue(benchmark::State& state)
{
    CLBenchRepository& r = componentRepositoryOf(state.range(0));
    CLProtoPropertyItemModel model(0, 0, nullptr);
    model.setProtoPropertyObjectModelRepository(r.Property, r.Model->treeRoot(), r.Model, r.Repo.get());
    const long i = state.range(0) / 2;
    double x = 0;
    for (auto _ : state) {
        x = x == 1.0 ? 2.0 : 1.0;
        model.setComponentValue(i, &x);
    }
    if (r.Property->Real[std::size_t(i)] != x)
        state.SkipWithError("the edit was refused");
    state.SetComplexityN(state.range(0));
}

// A model type whose root has a property "Plain" and a property "Annotated" whose notes and URL
// fragment are `megabytes` MiB of lines each.
std::unique_ptr<CLProtoModelRepository> largeRepository(int megabytes)
{
    std::unique_ptr<CLProtoModelRepository> rep(new CLProtoModelRepository("Bench", "", "Untitled"));
    CLProtoModel model;
    model.setName("Annotated");
    CLProtoPhysObjNot* root = model.addObjectType("scheme", nullptr);
    root->adoptProperty(new CLProtoProperty("Plain"));
    CLProtoProperty* annotated = new CLProtoProperty("Annotated");
    annotated->setNotes(bigFreeText(megabytes, false));
    annotated->setUrlFragment(bigFreeText(megabytes, false));
    root->adoptProperty(annotated);
    rep->addModelType(&model);
    return rep;
}

// The model type form on screen, its object type tree showing the model type above.
struct CLAnnotatedForm {
    CLProtoModelRepository* Repo;
    CLProtoModel* Model;
    CLModelKalderForm Form{nullptr, nullptr, Qt::WA_DeleteOnClose};

    explicit CLAnnotatedForm(int megabytes)
        : Repo(repositoryOf(megabytes)), Model(Repo->modelType("Annotated"))
    {
        Form.setAttribute(Qt::WA_DeleteOnClose, false);
        Form.addRepositoryModel(Repo, Model, nullptr);
        Form.ModelPartitionTabWidget->setCurrentWidget(Form.ModelStructureTab);
        Form.resize(1400, 900);
        Form.show();
        settle();
    }
    // The tree row of a property of the root.
    QModelIndex treeRow(const QString& name) const
    {
        const QAbstractItemModel* tree = Form.ProtoPhysObjTreeView->model();
        const QModelIndex root = tree->index(0, 0);
        for (int r = 0; r < tree->rowCount(root); ++r)
            if (tree->index(r, 0, root).data().toString() == name)
                return tree->index(r, 0, root);
        return QModelIndex();
    }
    void choose(const QString& name)
    {
        Form.ProtoPhysObjTreeView->setCurrentIndex(treeRow(name));
        settle();
    }
    CLProtoPropertyItemModel* propertyModel() const { return Form.ProtoPropertyView->propertyModel(); }
    // The widget that holds the open editor of the notes, if there is one.
    QWidget* notesEditor() const { return Form.ProtoPropertyView->indexWidget(propertyModel()->NotesIndex); }
    bool shows(const QString& name) const
    {
        const CLProtoProperty* p = propertyModel()->protoProperty();
        return p && p->name() == name.toStdString();
    }
    void openNotesEditor()
    {
        CLProtoPropertyView* view = Form.ProtoPropertyView;
        const QRect cell = view->visualRect(propertyModel()->NotesIndex);
        const QPoint inside(qMin(20, cell.width() / 2), qMin(5, cell.height() / 2));
        sendDoubleClick(view->viewport(), cell.topLeft() + inside);
        settle();
    }
    void leaveNotesEditor()
    {
        if (QWidget* editor = notesEditor())
            sendKey(editor, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
};

// A click in the tree from a plain property onto the annotated one, until the property editor shows it.
void BM_ChoosePropertyWithBigNotes(benchmark::State& state)
{
    CLAnnotatedForm f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.choose("Plain");
        state.ResumeTiming();
        f.choose("Annotated");
    }
    if (!f.shows("Annotated"))
        state.SkipWithError("the property editor does not show the property");
}

// A double click on the notes cell, until its editor is on screen.
void BM_OpenBigNotesEditor(benchmark::State& state)
{
    CLAnnotatedForm f(static_cast<int>(state.range(0)));
    f.choose("Annotated");
    bool opened = true;
    for (auto _ : state) {
        f.openNotesEditor();
        state.PauseTiming();
        opened = opened && f.notesEditor() && f.notesEditor()->isVisible();
        f.leaveNotesEditor();
        state.ResumeTiming();
    }
    if (!opened)
        state.SkipWithError("no notes editor opened");
}

// Escape in the open notes editor, until it is gone from the screen.
void BM_LeaveBigNotesEditor(benchmark::State& state)
{
    CLAnnotatedForm f(static_cast<int>(state.range(0)));
    f.choose("Annotated");
    bool left = true;
    for (auto _ : state) {
        state.PauseTiming();
        f.openNotesEditor();
        state.ResumeTiming();
        f.leaveNotesEditor();
        left = left && !f.notesEditor();
    }
    if (!left)
        state.SkipWithError("the notes editor stayed open");
}

} // namespace

BENCHMARK(BM_ShowProperty)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ShowPropertyInView)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FillBareItemModel)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EditOneComponentValue)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
// Arguments: megabytes of notes.
BENCHMARK(BM_ChoosePropertyWithBigNotes)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenBigNotesEditor)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LeaveBigNotesEditor)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
