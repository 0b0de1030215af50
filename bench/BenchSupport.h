#ifndef ORVANE_BENCH_BENCHSUPPORT_H
#define ORVANE_BENCH_BENCHSUPPORT_H

// What the model type repository benchmarks share: one large repository per size, built once
// and freed before the application goes, the bare-tree rows they compare with, and their main.

#include "ProtoModelRepository.h"

#include <QApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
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

inline int runBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    repositories().clear();
    return 0;
}

} // namespace

#endif
