// Showing a property of many components in the property editor's item model, beside a bare
// QStandardItemModel filled with the same rows from values made beforehand (what the editor can
// reach at best), and one component value edit in such a property.

#include "ProtoModelRepository.h"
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

CLBenchRepository& repositoryOf(long n)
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
    CLBenchRepository& r = repositoryOf(state.range(0));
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
    CLBenchRepository& r = repositoryOf(state.range(0));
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
    CLBenchRepository& r = repositoryOf(state.range(0));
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

} // namespace

BENCHMARK(BM_ShowProperty)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ShowPropertyInView)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FillBareItemModel)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EditOneComponentValue)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
