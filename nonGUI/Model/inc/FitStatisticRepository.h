#ifndef ORVANE_FITSTATISTICREPOSITORY_H
#define ORVANE_FITSTATISTICREPOSITORY_H

#include "FitStatistics.h"

#include <string>

// A statistic repository. Filled in with the core data model.
class CLFitStatisticRepository {
public:
    CLFitStatisticRepository() = default;
    virtual ~CLFitStatisticRepository() = default;

    std::string RepositoryPathAndFileName = "Untitled";
};

#endif
