#ifndef ORVANE_CONSTNUMBERS_H
#define ORVANE_CONSTNUMBERS_H

namespace OrvaneNamespace {

// Current file version of unit repositories.
const double VersionNumber = 0.0151;
const long maxGroupRepetitionNumber = 1073741823; // 2^30 - 1

} // namespace OrvaneNamespace

#endif
