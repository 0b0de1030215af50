#include "Units.h"

#include <cmath>
#include <istream>
#include <ostream>

using namespace OrvaneNamespace;

// ---------------------------------------------------------------- text token and conversion
// The file layout of these records is completed together with the unit repository reader.

std::istream& operator>>(std::istream& in, CLText& text)
{
    std::string s;
    in >> s;
    text.setStr(s);
    return in;
}

std::ostream& operator<<(std::ostream& out, const CLText& text) { return out << text.str(); }

CLConversion::CLConversion(std::istream& in) { in >> Type >> A >> S >> Z; }

void CLConversion::save(std::ostream& out) const { out << Type << ' ' << A << ' ' << S << ' ' << Z; }

double CLConversion::toDefault(double value) const
{
    return (Type & ctMultiplication) ? value * A : value;
}

double CLConversion::fromDefault(double value) const
{
    return (Type & ctMultiplication) && A != 0.0 ? value / A : value;
}

// ---------------------------------------------------------------- proto unit

CLProtoUnit::CLProtoUnit(const std::string& nameWithoutPrefix, const std::string& symbolWithoutPrefix,
                         bool prefixPossible, int prefixedDimensionExponent, EnSIPrefixes preferredPrefix)
    : NameWithoutPrefix(nameWithoutPrefix), SymbolWithoutPrefix(symbolWithoutPrefix), PrefixPossible(prefixPossible),
      PrefixExponent(prefixedDimensionExponent), PreferredPrefix(preferredPrefix)
{
}

bool CLProtoUnit::load(std::istream& in, double& version)
{
    in >> version >> NameWithoutPrefix >> SymbolWithoutPrefix;
    return static_cast<bool>(in);
}

void CLProtoUnit::save(std::ostream& out) { out << NameWithoutPrefix << ' ' << SymbolWithoutPrefix; }

std::string CLProtoUnit::usageInSITexts(EnUnitUseInSI usage)
{
    switch (usage) {
    case NotSIUnit: return "Not SI unit";
    case SIUnit: return "SI unit";
    case NotSIButAcceptedUnit: return "Not SI unit, but accepted";
    case NotSIButUnsanctionedUnit: return "Not SI unit, but not sanctioned";
    default: return "";
    }
}

// ---------------------------------------------------------------- unit group

CLUnitGroup::CLUnitGroup(const std::string& name, CLProtoUnit* defaultUnit, EnSIPrefixes defaultPrefix)
    : Name(name), DefaultPrefixCode(defaultPrefix), DefaultPrefix(defaultPrefix)
{
    if (defaultUnit) {
        Units.push_back(new CLProtoUnit(*defaultUnit));
        Index[defaultUnit->unitWithoutPrefix()] = 0;
        DefaultUnit = defaultUnit->unitWithoutPrefix();
    }
}

CLUnitGroup::~CLUnitGroup()
{
    for (CLProtoUnit* u : Units)
        delete u;
}

bool CLUnitGroup::load(std::istream&) { return false; }

void CLUnitGroup::save(std::ostream&) {}

std::string CLUnitGroup::defaultUnitName() const { return DefaultUnit; }

CLProtoUnit* CLUnitGroup::protoUnit(const std::string& name) const
{
    auto it = Index.find(name);
    return it == Index.end() || it->second >= Units.size() ? nullptr : Units[it->second];
}

void CLUnitGroup::possibilities(std::list<std::string>*& out) const
{
    if (Units.empty())
        return;
    out = new std::list<std::string>;
    for (const CLProtoUnit* u : Units)
        out->push_back(u->unitWithoutPrefix());
}

CLConversion* CLUnitGroup::conversion(const std::string& unit)
{
    auto it = Conversions.find(unit);
    return it == Conversions.end() ? nullptr : &it->second;
}

const CLConversion* CLUnitGroup::conversion(const std::string& unit) const
{
    auto it = Conversions.find(unit);
    return it == Conversions.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- repository

CLProtoUnitPUGroupRepository::CLProtoUnitPUGroupRepository(const std::string& name) : Name(name) {}

CLProtoUnitPUGroupRepository::~CLProtoUnitPUGroupRepository()
{
    for (auto& u : ProtoUnits)
        delete u.second;
    for (auto& g : UnitGroups)
        delete g.second;
    for (auto& t : TextTables)
        delete t.second;
    for (auto& u : SecondProtoUnits)
        delete u.second;
}

bool CLProtoUnitPUGroupRepository::load(std::istream&) { return false; }

void CLProtoUnitPUGroupRepository::save(std::ostream&) {}

CLProtoUnit* CLProtoUnitPUGroupRepository::protoUnit(const std::string& name, bool secondTable) const
{
    const auto& table = secondTable ? SecondProtoUnits : ProtoUnits;
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

CLUnitGroup* CLProtoUnitPUGroupRepository::unitGroup(const std::string& name) const
{
    auto it = UnitGroups.find(name);
    return it == UnitGroups.end() ? nullptr : it->second;
}

void CLProtoUnitPUGroupRepository::fillWithProtoUnitNames(std::list<std::string>*& out) const
{
    out = new std::list<std::string>;
    for (const auto& u : ProtoUnits)
        out->push_back(u.first);
}

void CLProtoUnitPUGroupRepository::fillWithUnitGroupNames(std::list<std::string>*& out) const
{
    out = new std::list<std::string>;
    for (const auto& g : UnitGroups)
        out->push_back(g.first);
}

void CLProtoUnitPUGroupRepository::addUnit(CLProtoUnit* unit)
{
    if (!unit)
        return;
    CLProtoUnit*& slot = ProtoUnits[unit->unitWithoutPrefix()];
    if (slot != unit)
        delete slot;
    slot = unit;
}

void CLProtoUnitPUGroupRepository::removeUnit(const std::string& name)
{
    auto it = ProtoUnits.find(name);
    if (it == ProtoUnits.end())
        return;
    delete it->second;
    ProtoUnits.erase(it);
}

bool CLProtoUnitPUGroupRepository::tryToChangeProtoUnitName(const std::string&, const std::string&) { return false; }

void CLProtoUnitPUGroupRepository::addUnitGroup(CLUnitGroup* group)
{
    if (!group)
        return;
    CLUnitGroup*& slot = UnitGroups[group->unitGroupName()];
    if (slot != group)
        delete slot;
    slot = group;
}

void CLProtoUnitPUGroupRepository::removeUnitGroup(const std::string& name)
{
    auto it = UnitGroups.find(name);
    if (it == UnitGroups.end())
        return;
    delete it->second;
    UnitGroups.erase(it);
}

std::string CLProtoUnitPUGroupRepository::determineAutomaticNameForNewUnitGroup() const
{
    for (long i = 0;; ++i) {
        const std::string name = "UnitGroup" + std::to_string(i);
        if (UnitGroups.find(name) == UnitGroups.end())
            return name;
    }
}

bool CLProtoUnitPUGroupRepository::tryToChangeProtoUnitGroupName(const std::string&, const std::string&)
{
    return false;
}
bool CLProtoUnitPUGroupRepository::tryToChangeDefaultUnit(const std::string&, const std::string&) { return false; }
bool CLProtoUnitPUGroupRepository::tryToChangeDefaultSIPrefix(const std::string&, EnSIPrefixes) { return false; }
bool CLProtoUnitPUGroupRepository::tryToChangeConversionType(const std::string&, const std::string&, long)
{
    return false;
}
bool CLProtoUnitPUGroupRepository::tryToChangeConversionFactorA(const std::string&, const std::string&, double)
{
    return false;
}
bool CLProtoUnitPUGroupRepository::tryToChangeConversionFactorS(const std::string&, const std::string&, double)
{
    return false;
}
bool CLProtoUnitPUGroupRepository::tryToChangeConversionFactorZ(const std::string&, const std::string&, double)
{
    return false;
}
bool CLProtoUnitPUGroupRepository::tryToAddNonDefaultUnit(const std::string&, const std::string&) { return false; }

// ---------------------------------------------------------------- unit value

CLUnit::CLUnit(CLUnitGroup* group, const std::string& unitName, EnSIPrefixes prefix, bool prefixFixed,
               bool centiHectoAllowed)
    : Group(group), GroupName(group ? group->unitGroupName() : std::string()), UnitName(unitName), Prefix(prefix),
      PrefixFixed(prefixFixed), CentiHectoAllowed(centiHectoAllowed)
{
}

bool CLUnit::operator==(const CLUnit& o) const
{
    return unitGroupName() == o.unitGroupName() && UnitName == o.UnitName && Prefix == o.Prefix &&
           PrefixFixed == o.PrefixFixed && CentiHectoAllowed == o.CentiHectoAllowed;
}

void CLUnit::setUnitGroup(CLUnitGroup* group, const std::string& groupName)
{
    Group = group;
    GroupName = group ? group->unitGroupName() : groupName;
}

bool CLUnit::isPrefixPossible() const
{
    const CLProtoUnit* u = Group ? Group->protoUnit(UnitName) : nullptr;
    return u && u->isPrefixPossible();
}

bool CLUnit::isPrefixCentiHecto(EnSIPrefixes prefix)
{
    return prefix == centi || prefix == deci || prefix == deka || prefix == hecto;
}

double CLUnit::convertCurrentToDefault(double value) const
{
    value *= std::pow(10.0, SIPrefixExponents[Prefix]);
    const CLConversion* c = Group ? Group->conversion(UnitName) : nullptr;
    return c ? c->toDefault(value) : value;
}

double CLUnit::convertDefaultToCurrent(double value) const
{
    const CLConversion* c = Group ? Group->conversion(UnitName) : nullptr;
    if (c)
        value = c->fromDefault(value);
    return value / std::pow(10.0, SIPrefixExponents[Prefix]);
}

double CLUnit::convertToProperPrefix(double value, EnSIPrefixes& prefix) const
{
    prefix = noPrefix;
    return value;
}

EnSIPrefixes CLUnit::probablePrefixOnConversion(const std::string&, bool) const { return Prefix; }
