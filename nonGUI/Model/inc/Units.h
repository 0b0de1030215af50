#ifndef ORVANE_UNITS_H
#define ORVANE_UNITS_H

// The core's unit classes. Unit repositories are read by the editor's own subclasses
// (CLProtoUnitUnicoded and friends), which fill the protected fields below; the core writes them.

#include "PhysicalQuantity.h"

#include <iosfwd>
#include <list>
#include <map>
#include <string>
#include <vector>

// One text token of a unit repository file.
class CLText {
public:
    explicit CLText(const std::string& text = std::string()) : Text(text) {}
    const std::string& str() const { return Text; }
    void setStr(const std::string& text) { Text = text; }

private:
    std::string Text;
};
std::istream& operator>>(std::istream& in, CLText& text);
std::ostream& operator<<(std::ostream& out, const CLText& text);

// How a unit converts to its group's default unit. The factors' direction is documented
// with the conversion arithmetic in Units.cpp.
class CLConversion {
public:
    enum EnConversionType {
        ctIdentity = 0,
        ctDegreeRadianLike = 1,
        ctMultiplication = 2,
        ctShift = 4,
        ctInversion = 8,
        ctUndefined = 16
    };

    CLConversion() = default;
    CLConversion(long type, double a, double s, double z) : Type(type), A(a), S(s), Z(z) {}
    explicit CLConversion(std::istream& in);

    long conversionType() const { return Type; }
    double factorA() const { return A; }
    double factorS() const { return S; }
    double factorZ() const { return Z; }
    void setConversionType(long type) { Type = type; }
    void setFactorA(double a) { A = a; }
    void setFactorS(double s) { S = s; }
    void setFactorZ(double z) { Z = z; }
    bool operator==(const CLConversion& o) const { return Type == o.Type && A == o.A && S == o.S && Z == o.Z; }

    // Value in this unit -> value in the default unit, and back.
    double toDefault(double value) const;
    double fromDefault(double value) const;
    void save(std::ostream& out) const;

    long Type = ctIdentity;
    double A = 1.0;
    double S = 0.0;
    double Z = 1.0;
};

class CLProtoUnit {
public:
    CLProtoUnit(const std::string& nameWithoutPrefix, const std::string& symbolWithoutPrefix, bool prefixPossible,
                int prefixedDimensionExponent, OrvaneNamespace::EnSIPrefixes preferredPrefix);
    CLProtoUnit(const CLProtoUnit&) = default;
    CLProtoUnit& operator=(const CLProtoUnit&) = default;

    // Reads the core part of one unit record and reports that record's own version.
    virtual bool load(std::istream& in, double& version);
    virtual ~CLProtoUnit() = default;
    virtual void save(std::ostream& out);

    std::string unitWithoutPrefix() const { return NameWithoutPrefix; }
    std::string symbolWithoutPrefix() const { return SymbolWithoutPrefix; }
    bool isPrefixPossible() const { return PrefixPossible; }
    bool hasNamePartPrecedingSIPrefix() const { return PrefixAsInterfix; }
    OrvaneNamespace::EnUnitUseInSI usageInSI() const { return UsageInSI; }
    std::string usageInSIText() const { return usageInSITexts(UsageInSI); }
    static std::string usageInSITexts(OrvaneNamespace::EnUnitUseInSI usage);
    int prefixExponent() const { return PrefixExponent; }
    OrvaneNamespace::EnSIPrefixes preferredPrefix() const { return PreferredPrefix; }
    std::string namePartPrecedingSIPrefix() const { return NamePartPreceding; }
    std::string unitSymbolPartPrecedingSIPrefix() const { return SymbolPartPreceding; }
    std::string namePartSucceedingSIPrefix() const { return NamePartSucceeding; }
    std::string unitSymbolPartSucceedingSIPrefix() const { return SymbolPartSucceeding; }

    void enablePrefix(bool on) { PrefixPossible = on; }
    void enablePrefixAsInterfix(bool on) { PrefixAsInterfix = on; }
    void setUnitWithoutPrefix(const std::string& s) { NameWithoutPrefix = s; }
    void setUnitSymbolWithoutPrefix(const std::string& s) { SymbolWithoutPrefix = s; }
    void setNamePartPrecedingSIPrefix(const std::string& s) { NamePartPreceding = s; }
    void setUnitSymbolPartPrecedingSIPrefix(const std::string& s) { SymbolPartPreceding = s; }
    void setNamePartSucceedingSIPrefix(const std::string& s) { NamePartSucceeding = s; }
    void setUnitSymbolPartSucceedingSIPrefix(const std::string& s) { SymbolPartSucceeding = s; }
    void setPrefixExponent(int e) { PrefixExponent = e; }
    void setPreferredPrefix(OrvaneNamespace::EnSIPrefixes p) { PreferredPrefix = p; }
    void setUsageInSI(OrvaneNamespace::EnUnitUseInSI u) { UsageInSI = u; }

protected:
    std::string NameWithoutPrefix;
    std::string SymbolWithoutPrefix;
    bool PrefixPossible = false;
    bool PrefixAsInterfix = false;
    int PrefixExponent = 1;
    OrvaneNamespace::EnSIPrefixes PreferredPrefix = OrvaneNamespace::noPrefix;
    OrvaneNamespace::EnUnitUseInSI UsageInSI = OrvaneNamespace::NotSIUnit;
    std::string NamePartPreceding;
    std::string SymbolPartPreceding;
    std::string NamePartSucceeding;
    std::string SymbolPartSucceeding;
};

class CLUnitGroup {
public:
    CLUnitGroup(const std::string& name, CLProtoUnit* defaultUnit, OrvaneNamespace::EnSIPrefixes defaultPrefix);
    CLUnitGroup(const CLUnitGroup&) = delete;
    CLUnitGroup& operator=(const CLUnitGroup&) = delete;

    virtual bool load(std::istream& in);
    virtual ~CLUnitGroup();
    virtual void save(std::ostream& out);

    std::string unitGroupName() const { return Name; }
    void setUnitGroupName(const std::string& name) { Name = name; }
    std::string defaultUnitName() const;
    OrvaneNamespace::EnSIPrefixes defaultSIPrefix() const { return DefaultPrefix; }
    // The group's own unit of that name, or null.
    CLProtoUnit* protoUnit(const std::string& name) const;
    // A new list of the group's unit names in group order (the default among them); the caller deletes it.
    void possibilities(std::list<std::string>*& out) const;
    CLConversion* conversion(const std::string& unit);
    const CLConversion* conversion(const std::string& unit) const;
    bool isThereSuchProtoUnit(const std::string& unit) const { return protoUnit(unit) != nullptr; }

protected:
    // Filled by the subclass's load, in this order.
    std::string Name;                          // the first text
    std::vector<CLProtoUnit*> Units;           // owned, in group order; the default unit first
    std::map<std::string, std::size_t> Index;  // unit name -> position in Units
    std::string DefaultUnit;                   // the second text
    long DefaultPrefixCode = OrvaneNamespace::noPrefix;
    std::map<std::string, CLConversion> Conversions; // every unit but the default
    OrvaneNamespace::EnSIPrefixes DefaultPrefix = OrvaneNamespace::noPrefix;

    friend class CLProtoUnitPUGroupRepository;
};

class CLProtoUnitPUGroupRepository {
public:
    explicit CLProtoUnitPUGroupRepository(const std::string& name);
    CLProtoUnitPUGroupRepository(const CLProtoUnitPUGroupRepository&) = delete;
    CLProtoUnitPUGroupRepository& operator=(const CLProtoUnitPUGroupRepository&) = delete;

    virtual bool load(std::istream& in);
    virtual ~CLProtoUnitPUGroupRepository();
    virtual void save(std::ostream& out);

    // "" when the file was read completely; otherwise why it was refused.
    const std::string& readError() const { return ReadError; }
    std::string repositoryName() const { return Name; }

    CLProtoUnit* protoUnit(const std::string& name, bool secondTable = false) const;
    CLUnitGroup* unitGroup(const std::string& name) const;
    void fillWithProtoUnitNames(std::list<std::string>*& out) const;
    void fillWithUnitGroupNames(std::list<std::string>*& out) const;
    void addUnit(CLProtoUnit* unit);
    void removeUnit(const std::string& name);
    bool tryToChangeProtoUnitName(const std::string& oldName, const std::string& newName);
    void addUnitGroup(CLUnitGroup* group);
    void removeUnitGroup(const std::string& name);
    std::string determineAutomaticNameForNewUnitGroup() const;
    bool tryToChangeProtoUnitGroupName(const std::string& oldName, const std::string& newName);
    bool tryToChangeDefaultUnit(const std::string& group, const std::string& unit);
    bool tryToChangeDefaultSIPrefix(const std::string& group, OrvaneNamespace::EnSIPrefixes prefix);
    bool tryToChangeConversionType(const std::string& group, const std::string& unit, long type);
    bool tryToChangeConversionFactorA(const std::string& group, const std::string& unit, double value);
    bool tryToChangeConversionFactorS(const std::string& group, const std::string& unit, double value);
    bool tryToChangeConversionFactorZ(const std::string& group, const std::string& unit, double value);
    bool tryToAddNonDefaultUnit(const std::string& group, const std::string& unit);

protected:
    // Filled by the subclass's load, in this order.
    std::string Name;
    std::map<std::string, CLProtoUnit*> ProtoUnits;     // owned
    std::map<std::string, CLUnitGroup*> UnitGroups;     // owned
    std::map<double, std::map<std::string, std::string>*> TextTables; // owned
    std::map<std::string, CLProtoUnit*> SecondProtoUnits; // owned
    std::string ReadError;
};

// A unit value: a unit of a group with its SI prefix.
class CLUnit {
public:
    CLUnit(CLUnitGroup* group = nullptr, const std::string& unitName = std::string(),
           OrvaneNamespace::EnSIPrefixes prefix = OrvaneNamespace::noPrefix, bool prefixFixed = false,
           bool centiHectoAllowed = false);

    bool operator==(const CLUnit& o) const;
    bool operator!=(const CLUnit& o) const { return !(*this == o); }

    CLUnitGroup* unitGroup() const { return Group; }
    std::string unitGroupName() const { return Group ? Group->unitGroupName() : GroupName; }
    std::string current() const { return UnitName; }
    OrvaneNamespace::EnSIPrefixes currentSIPrefix() const { return Prefix; }
    void setCurrentUnit(const std::string& name) { UnitName = name; }
    void setCurrentPrefix(OrvaneNamespace::EnSIPrefixes prefix) { Prefix = prefix; }
    // Kept for units read before their group is known (a repository read without units).
    void setUnitGroup(CLUnitGroup* group, const std::string& groupName);
    bool hasFixedPrefix() const { return PrefixFixed; }
    bool isCentiHectoAllowed() const { return CentiHectoAllowed; }
    bool isPrefixPossible() const;
    void fixPrefix(bool on) { PrefixFixed = on; }
    void allowCentiHecto(bool on) { CentiHectoAllowed = on; }
    static bool isPrefixCentiHecto(OrvaneNamespace::EnSIPrefixes prefix);
    bool noUnit() const { return UnitName.empty(); }

    double convertCurrentToDefault(double value) const;
    double convertDefaultToCurrent(double value) const;
    double convertToProperPrefix(double value, OrvaneNamespace::EnSIPrefixes& prefix) const;
    OrvaneNamespace::EnSIPrefixes probablePrefixOnConversion(const std::string& unitName,
                                                            bool centiHectoAllowed) const;

private:
    CLUnitGroup* Group = nullptr;
    std::string GroupName;
    std::string UnitName;
    OrvaneNamespace::EnSIPrefixes Prefix = OrvaneNamespace::noPrefix;
    bool PrefixFixed = false;
    bool CentiHectoAllowed = false;
};

#endif
