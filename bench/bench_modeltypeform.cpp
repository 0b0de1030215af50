// Opening the model type form for a large model type, beside filling bare item models with the
// same rows from texts made beforehand (what the form's editors can reach at best); and a
// property type rename reaching the other editors, whose cost must not be a refill of the object
// type tree. And a model type whose description is megabytes long, through the form's own
// widgets: its "Miscellaneous" tab opened, a keystroke in the description, and the rendered view
// following the typing.
//
// The model type: the root and n-1 object types below it in two levels, each with 20 property
// types; the root has 5 switches, 10 size parameters and 20 arrays.

#include "FitStatisticRepository.h"
#include "ModelArrays.h"
#include "ModelKalderForm.h"
#include "BenchSupport.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNotTreeView.h"
#include "ProtoPhysObjTreeItemModel.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

namespace {

const int PropertiesPerObjectType = 20;
const int Switches = 5;
const int SizeParameters = 10;
const int Arrays = 20;

void addProperties(CLProtoPhysObjNot* o)
{
    for (int p = 0; p < PropertiesPerObjectType; ++p)
        o->adoptProperty(new CLProtoProperty(o->name() + "_p" + std::to_string(p)));
}

std::unique_ptr<CLProtoModelRepository> largeRepository(int count)
{
    std::unique_ptr<CLProtoModelRepository> rep(new CLProtoModelRepository("Bench", "", "Untitled"));
    CLProtoModel m;
    m.setName("Large");
    CLProtoPhysObjNot* root = m.addObjectType("scheme", nullptr);
    addProperties(root);
    int p = 0;
    for (CLProtoProperty* property : root->Properties) {
        if (p < Switches) {
            property->SwitchStates = {{"Off", 0}, {"On", 1}};
        } else if (p < Switches + SizeParameters) {
            property->setFlag(CLProtoProperty::fSizeProperty, true);
            property->setFlag(CLProtoProperty::fGridParameter, true);
            m.ArraySizeParameters.push_back(property->name());
        }
        ++p;
    }
    for (int a = 0; a < Arrays; ++a)
        m.modelArrays(a % 5)->push_back(new std::pair<std::string, std::string>(
            "array" + std::to_string(a), m.ArraySizeParameters.front()));
    const int first = (count - 1) / 10;
    std::vector<CLProtoPhysObjNot*> level1;
    for (int i = 0; i < first; ++i) {
        level1.push_back(m.addObjectType("First" + std::to_string(i), root));
        addProperties(level1.back());
    }
    for (int i = 0; i < count - 1 - first; ++i)
        addProperties(m.addObjectType("Second" + std::to_string(i), level1[static_cast<size_t>(i % first)]));
    rep->addModelType(&m);
    return rep;
}

CLFitStatisticRepository& statistics()
{
    static CLFitStatisticRepository stats;
    return stats;
}

void BM_OpenModelTypeForm(benchmark::State& state)
{
    CLProtoModelRepository* rep = repositoryOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CLModelKalderForm form(nullptr, nullptr, Qt::WA_DeleteOnClose);
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        form.addRepositoryModel(rep, rep->modelType("Large"), &statistics());
        benchmark::DoNotOptimize(form.ProtoPhysObjTreeView->model()->rowCount());
    }
    state.SetComplexityN(state.range(0));
}

// The same rows in bare models: the tree, the size and grid lists, the array table and the
// eleven role selectors' and three switch selectors' entries.
void BM_FillBareItemModels(benchmark::State& state)
{
    CLProtoModelRepository* rep = repositoryOf(static_cast<int>(state.range(0)));
    CLProtoModel* model = rep->modelType("Large");
    CLProtoPhysObjTreeItemModel tree(0, 0, nullptr);
    tree.addRepositoryModelType(rep, model);
    const CLTreeRowTexts texts = textsOf(tree, tree.index(0, 0));
    QStringList sizes, arrays;
    for (const std::string& s : model->ArraySizeParameters)
        sizes << QString::fromStdString(s);
    for (int k = 0; k < 5; ++k)
        for (const auto* pair : model->ModArrays[k])
            arrays << QString::fromStdString(pair->first);
    QStandardItemModel treeModel, sizeModel, gridModel, arrayModel, selectors;
    for (auto _ : state) {
        treeModel.clear();
        treeModel.setColumnCount(2);
        treeModel.invisibleRootItem()->appendRow(bareRow(texts));
        for (QStandardItemModel* list : {&sizeModel, &gridModel}) {
            list->clear();
            for (const QString& s : sizes)
                list->appendRow(new QStandardItem(s));
        }
        arrayModel.clear();
        for (const QString& a : arrays)
            arrayModel.appendRow({new QStandardItem(a), new QStandardItem(sizes.front())});
        selectors.clear();
        for (int role = 0; role < 11; ++role)
            for (const QString& a : role < 7 ? arrays : sizes)
                selectors.appendRow(new QStandardItem(a));
        benchmark::DoNotOptimize(treeModel.rowCount());
    }
    state.SetComplexityN(state.range(0));
}

// A root property type that is a size parameter renamed back and forth, with the routes the
// property editor starts: the tree renames its rows, the root-switch route refreshes the
// selectors, the size and grid lists and the array table. The tree is never reset.
void BM_RenameSizeParameterInForm(benchmark::State& state)
{
    CLProtoModelRepository* rep = repositoryOf(static_cast<int>(state.range(0)));
    CLProtoModel* model = rep->modelType("Large");
    CLModelKalderForm form(nullptr, nullptr, Qt::WA_DeleteOnClose);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.addRepositoryModel(rep, model, &statistics());
    int resets = 0;
    QObject::connect(form.ProtoPhysObjTreeView->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    const std::string names[2] = {"scheme_p" + std::to_string(Switches), "renamedSize"};
    int now = 0;
    for (auto _ : state) {
        rep->renameProperty("Large", "scheme", names[now], names[1 - now]);
        form.ProtoPhysObjTreeView->onPropertyNameChanged("scheme", names[now], names[1 - now]);
        Q_EMIT form.ProtoPhysObjTreeView->rootSwitchListChanged();
        now = 1 - now;
    }
    if (now == 1)
        rep->renameProperty("Large", "scheme", names[1], names[0]);
    state.counters["treeResets"] = resets;
}

// A small model type whose description is `megabytes` MiB of HTML lines.
CLProtoModelRepository* describedRepository(int megabytes)
{
    static std::map<int, std::unique_ptr<CLProtoModelRepository>> reps;
    std::unique_ptr<CLProtoModelRepository>& rep = reps[megabytes];
    if (!rep) {
        rep.reset(new CLProtoModelRepository("Bench", "", "Untitled"));
        CLProtoModel m;
        m.setName("Described");
        addProperties(m.addObjectType("scheme", nullptr));
        m.setModelTypeDescription(bigFreeText(megabytes, true));
        rep->addModelType(&m);
    }
    return rep.get();
}

// The form of that model type on screen.
struct CLDescribedForm {
    CLModelKalderForm Form{nullptr, nullptr, Qt::WA_DeleteOnClose};

    explicit CLDescribedForm(int megabytes)
    {
        CLProtoModelRepository* rep = describedRepository(megabytes);
        Form.setAttribute(Qt::WA_DeleteOnClose, false);
        Form.addRepositoryModel(rep, rep->modelType("Described"), &statistics());
        Form.ModelPartitionTabWidget->setCurrentWidget(Form.ModelStructureTab);
        Form.resize(1400, 900);
        Form.show();
        settle();
    }
    void openTab(QWidget* tab)
    {
        Form.ModelPartitionTabWidget->setCurrentWidget(tab);
        settle();
    }
    // One keystroke in the description, a letter and a backspace by turns, until the editor shows it.
    void typeInDescription()
    {
        if (Letter)
            sendKey(Form.ModelDescriptionTextEdit, Qt::Key_X, QStringLiteral("x"));
        else
            sendKey(Form.ModelDescriptionTextEdit, Qt::Key_Backspace);
        settle();
        Letter = !Letter;
    }
    bool Letter = true;
};

// From the object type tree to the "Miscellaneous" tab, until it is on screen.
void BM_OpenMiscellaneousTabOfBigDescription(benchmark::State& state)
{
    CLDescribedForm f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.openTab(f.Form.ModelStructureTab);
        state.ResumeTiming();
        f.openTab(f.Form.MiscellaneousTab);
    }
    if (!f.Form.ModelDescriptionTextEdit->isVisible())
        state.SkipWithError("the description is not on screen");
}

// One keystroke at the start of the description, until the editor and the rendered view show it.
void BM_KeystrokeInBigDescription(benchmark::State& state)
{
    CLDescribedForm f(static_cast<int>(state.range(0)));
    f.openTab(f.Form.MiscellaneousTab);
    const std::size_t before = f.Form.definedProtoModel()->modelTypeDescription().size();
    for (auto _ : state)
        f.typeInDescription();
    const std::size_t after = f.Form.definedProtoModel()->modelTypeDescription().size();
    if (after != before + (f.Letter ? 0 : 1))
        state.SkipWithError("the keystrokes did not reach the model type");
}

} // namespace

BENCHMARK(BM_OpenModelTypeForm)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FillBareItemModels)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RenameSizeParameterInForm)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
// Arguments: megabytes of description.
BENCHMARK(BM_OpenMiscellaneousTabOfBigDescription)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeystrokeInBigDescription)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(6);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
