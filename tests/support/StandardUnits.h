#ifndef ORVANE_TEST_STANDARDUNITS_H
#define ORVANE_TEST_STANDARDUNITS_H

#include <memory>
#include <string>

class CLProtoUnitPUGroupRepositoryUnicoded;

// The sample unit repository in the source tree (not the tests' copy).
std::string standardUnitsPath();
// That repository read; null when it does not read cleanly.
std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> readStandardUnits();

#endif
