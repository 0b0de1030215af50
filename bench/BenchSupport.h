#ifndef ORVANE_BENCH_BENCHSUPPORT_H
#define ORVANE_BENCH_BENCHSUPPORT_H

// What the model type repository benchmarks share: one large repository per size, built once
// and freed before the application goes, the bare rows they compare with, and their main.
// What every benchmark of a window shares is in BenchStart.h.

#include "BenchModelTypes.h"
#include "BenchStart.h"
#include "ProtoModelRepository.h"

#include <QStandardItemModel>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each benchmark builds its own kind of large repository.
std::unique_ptr<CLProtoModelRepository> largeRepository(int count);

inline std::map<int, std::unique_ptr<CLProtoModelRepository>>& repositories()
{
    static std::map<int, std::unique_ptr<CLProtoModelRepository>> reps;
    return reps;
}

inline CLProtoModelRepository* repositoryOf(int count)
{
    std::unique_ptr<CLProtoModelRepository>& rep = repositories()[count];
    if (!rep)
        rep = largeRepository(count);
    return rep.get();
}

// The rows of a two-column tree as plain texts, made once: what a bare model is filled from.
struct CLTreeRowTexts {
    QString Name;
    QString Kind;
    std::vector<CLTreeRowTexts> Rows;
};

inline CLTreeRowTexts textsOf(const QAbstractItemModel& m, const QModelIndex& at)
{
    CLTreeRowTexts t{at.data().toString(), at.sibling(at.row(), 1).data().toString(), {}};
    for (int r = 0; r < m.rowCount(at); ++r)
        t.Rows.push_back(textsOf(m, m.index(r, 0, at)));
    return t;
}

inline QList<QStandardItem*> bareRow(const CLTreeRowTexts& t)
{
    QList<QStandardItem*> row{new QStandardItem(t.Name), new QStandardItem(t.Kind)};
    if (!t.Rows.empty() || t.Kind == QLatin1String("object"))
        row.first()->setColumnCount(2);
    for (const CLTreeRowTexts& r : t.Rows)
        row.first()->appendRow(bareRow(r));
    return row;
}

// The cells of one row of the model type list as plain values, made once: what a bare model is
// filled from.
struct CLListRowTexts {
    bool Main;
    bool OutDated;
    QString Name;
    QStringList Groups;
    QString GroupText;
    // The two texts as the repository holds them, for a fill that converts them as the list must.
    std::string NameUtf8;
    std::string GroupTextUtf8;
};

inline std::vector<CLListRowTexts> listRowTexts(const CLProtoModelRepository& rep)
{
    // The groups of each model type in the order of the group map.
    std::map<std::string, QStringList> groupsOf;
    for (const auto& g : rep.ModelTypeGroups)
        if (g.second)
            for (const std::string& member : g.second->Members) {
                QStringList& groups = groupsOf[member];
                const QString name = QString::fromStdString(g.second->name());
                if (groups.isEmpty() || groups.constLast() != name)
                    groups << name;
            }
    std::vector<CLListRowTexts> rows;
    for (const auto& entry : rep.ModelTypeMap) {
        const CLProtoModel* m = *entry.second;
        const QStringList groups = groupsOf[entry.first];
        const QString groupText = groups.join(", ");
        rows.push_back({m->isMain(), m->isOutDated(), QString::fromStdString(m->name()), groups, groupText, m->name(),
                        groupText.toStdString()});
    }
    return rows;
}

// The same cells as the list's, in a model without a view: what the list's fill can reach. With
// `convert` the name and group texts are made from their UTF-8 forms as the rows are filled.
inline void fillBareList(QStandardItemModel& model, const std::vector<CLListRowTexts>& rows, bool convert = false)
{
    model.clear();
    model.setRowCount(static_cast<int>(rows.size()));
    model.setColumnCount(4);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CLListRowTexts& t = rows[static_cast<size_t>(r)];
        const QString nameText = convert ? QString::fromStdString(t.NameUtf8) : t.Name;
        const QString groupText = convert ? QString::fromStdString(t.GroupTextUtf8) : t.GroupText;
        QStandardItem* main = new QStandardItem;
        main->setData(t.Main ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        model.setItem(r, 0, main);
        QStandardItem* outDated = new QStandardItem;
        outDated->setData(t.OutDated ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        model.setItem(r, 1, outDated);
        QStandardItem* name = new QStandardItem(nameText);
        name->setData(nameText, Qt::ToolTipRole);
        model.setItem(r, 2, name);
        QStandardItem* group = new QStandardItem(groupText);
        group->setData(groupText, Qt::ToolTipRole);
        group->setData(t.Groups, Qt::UserRole);
        model.setItem(r, 3, group);
    }
}

// The loop of a bare list fill of the repository's model types.
inline void measureBareListFill(benchmark::State& state, const CLProtoModelRepository& rep, bool convert = false)
{
    const std::vector<CLListRowTexts> rows = listRowTexts(rep);
    QStandardItemModel model;
    for (auto _ : state) {
        fillBareList(model, rows, convert);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

inline int runBenchmarks(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv, [] { repositories().clear(); });
}

} // namespace

#endif
