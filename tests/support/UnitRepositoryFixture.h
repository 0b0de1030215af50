#ifndef ORVANE_TEST_UNITREPOSITORYFIXTURE_H
#define ORVANE_TEST_UNITREPOSITORYFIXTURE_H

#include <memory>
#include <string>

class CLProtoUnitPUGroupRepositoryUnicoded;
class CLProtoUnitUnicoded;

// A unit with prefixes allowed, its Unicode name and symbol as given (the ASCII ones when empty).
CLProtoUnitUnicoded* newTestUnit(const std::string& name, const std::string& symbol,
                                 const std::string& unicodeSymbol = std::string());

// A small unit repository built in code:
//   Length: metre (m, default), millimetre (mm; 1 mm = 0.001 m), inch (in; 1 in = 0.0254 m);
//   Mass: gram (g) alone, default prefix kilo;
//   Angle: radian (rad, default), degree (deg, Unicode °; 1° = pi/180 rad);
//   second (s) in no group.
std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> smallUnitRepository();

#endif
