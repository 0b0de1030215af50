/*
 * Builds a small unit repository in code, in an order that matters: units first, then the groups
 * that take one of them as default, then the further units of a group with their conversions.
 */
#include "UnitRepositoryFixture.h"

#include "UnicodeUnits.h"

#include <utility>

using namespace OrvaneNamespace;

CLProtoUnitUnicoded* newTestUnit(const std::string& name, const std::string& symbol, const std::string& unicodeSymbol)
{
    // The name also serves as the Unicode name, and an empty Unicode symbol is replaced by the
    // plain one, so "metre" shows "m" in both forms.
    return new CLProtoUnitUnicoded(name, symbol, true, 1, QString::fromStdString(name),
                                   QString::fromStdString(unicodeSymbol.empty() ? symbol : unicodeSymbol), noPrefix);
}

std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> smallUnitRepository()
{
    auto repo = std::make_unique<CLProtoUnitPUGroupRepositoryUnicoded>("Small");
    const std::pair<const char*, const char*> units[] = {{"metre", "m"},  {"millimetre", "mm"}, {"inch", "in"},
                                                         {"gram", "g"},   {"radian", "rad"},    {"second", "s"}};
    for (const auto& u : units)
        repo->addUnit(newTestUnit(u.first, u.second));
    // The two bytes are the degree sign in UTF-8, which fromStdString() decodes.
    repo->addUnit(newTestUnit("degree", "deg", "\xC2\xB0"));
    repo->addUnitGroup(new CLUnitGroupUnicoded("Length", repo->protoUnit("metre", false), noPrefix));
    repo->addUnitGroup(new CLUnitGroupUnicoded("Mass", repo->protoUnit("gram", false), kilo));
    repo->addUnitGroup(new CLUnitGroupUnicoded("Angle", repo->protoUnit("radian", false), noPrefix));
    // Factors lead to the group's default unit: 10 inch are 10 * 0.0254 = 0.254 metre, and 180
    // degree are about 3.14159 radian.
    const struct {
        const char* group;
        const char* unit;
        double a;
    } conversions[] = {{"Length", "millimetre", 0.001}, {"Length", "inch", 0.0254}, {"Angle", "degree", 0.017453292519943295}};
    for (const auto& c : conversions) {
        // The unit must belong to the group before its conversion can be addressed by group and
        // unit name.
        repo->tryToAddNonDefaultUnit(c.group, c.unit);
        repo->tryToChangeConversionType(c.group, c.unit, CLConversion::ctMultiplication);
        repo->tryToChangeConversionFactorA(c.group, c.unit, c.a);
    }
    return repo;
}
