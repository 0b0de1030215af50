#ifndef ORVANE_TEST_STATISTICFIXTURES_H
#define ORVANE_TEST_STATISTICFIXTURES_H

#include <QString>
#include <string>

class CLFitStatistic;
class CLFitStatisticRepository;
class CLSyntheticDataGenerator;
class QAction;
class QObject;

// A statistic added under `name`, with `function` as its statistic function when not empty;
// null when the repository refused it.
CLFitStatistic* addTestStatistic(CLFitStatisticRepository& rep, const std::string& name, const std::string& function);
// A generator added under `name` with that function and the notes "notes of <name>"; null when refused.
CLSyntheticDataGenerator* addTestGenerator(CLFitStatisticRepository& rep, const std::string& name,
                                           const std::string& function);
// The action of that text among the children of `owner`, or null.
QAction* actionNamed(QObject* owner, const QString& text);

#endif
