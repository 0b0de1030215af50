#ifndef ORVANE_VERSIONSTRINGS_H
#define ORVANE_VERSIONSTRINGS_H

#include <string>

#ifndef ORVANE_BUILD_SYSTEM
#define ORVANE_BUILD_SYSTEM "unknown system"
#endif

namespace OrvaneNamespace {

const std::string MajorVersion = "1";
const std::string MinorVersion = "1";
const std::string PatchVersion = "1.rc.3";
// Taken from the build, so that the About box names the system the program was built for.
const std::string OperatingSystemAndVersion = ORVANE_BUILD_SYSTEM;
// Placeholder until the suite's article has an address of its own.
const std::string OrvaneArticleOn_arXiv = "(article reference to be announced)";

} // namespace OrvaneNamespace

#endif
