/*
 * Finds the sample unit repository below the source folder and reads it in binary mode, so its
 * line ends arrive unchanged; readError() alone decides whether the caller gets null.
 */
#include "StandardUnits.h"

#include "UnicodeUnits.h"

#include <boost/nowide/fstream.hpp>

std::string standardUnitsPath() { return std::string(ORVANE_SOURCE_DIR) + "/Repositories/vendor/StandardUnits.urp"; }

std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> readStandardUnits()
{
    boost::nowide::ifstream in(standardUnitsPath().c_str(), std::ios::binary);
    auto repo = std::make_unique<CLProtoUnitPUGroupRepositoryUnicoded>(in);
    return repo->readError().empty() ? std::move(repo) : nullptr;
}
