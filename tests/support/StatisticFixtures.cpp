/*
 * Adds named statistics and generators to a repository and finds actions by their text. A new
 * object is deleted here when the repository does not answer ewOk; otherwise it stays with the
 * repository and the caller only uses the pointer.
 */
#include "StatisticFixtures.h"

#include "FitStatisticRepository.h"

#include <QAction>

using namespace OrvaneNamespace;

CLFitStatistic* addTestStatistic(CLFitStatisticRepository& rep, const std::string& name, const std::string& function)
{
    auto* s = new CLFitStatistic;
    s->setName(name);
    if (rep.addFitStatistic(s) != ewOk) {
        delete s;
        return nullptr;
    }
    // The repository looks the statistic up by name, so this has to follow the adding.
    if (!function.empty())
        rep.setFitStatisticFunctionName(name, function);
    return s;
}

CLSyntheticDataGenerator* addTestGenerator(CLFitStatisticRepository& rep, const std::string& name,
                                           const std::string& function)
{
    auto* g = new CLSyntheticDataGenerator;
    g->setName(name);
    g->setGeneratorName(function);
    g->setNotes("notes of " + name);
    if (rep.addSDGenerator(g) != ewOk) {
        delete g;
        return nullptr;
    }
    return g;
}

QAction* actionNamed(QObject* owner, const QString& text)
{
    // findChildren() searches every level below the owner, and the first match wins.
    for (QAction* a : owner->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}
