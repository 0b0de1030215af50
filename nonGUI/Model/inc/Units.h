#ifndef ORVANE_UNITS_H
#define ORVANE_UNITS_H

// The core's unit classes. Unit repositories are read by the editor's own subclasses
// (CLProtoUnitUnicoded and friends), which fill the protected fields below; the core writes them.

#include "NameRules.h"
#include "PhysicalQuantity.h"
#include "RetiredObjects.h"

#include <iosfwd>
#include <list>
#include <map>
#include <string>
#include <vector>

// One text token of a unit repository file: the UTF-8 text between double quotes, with '"' and '\\'
// escaped by a backslash and every control byte written as \xHH, so any text (blanks, quotes, zero
// bytes, line breaks) survives a round trip. Reading a malformed token sets the stream's failbit.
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

// How a unit u converts to its group's default unit d. With x the value of a quantity in u and y its
// value in d (both without SI prefix), the conversion always states y as a function of x:
//   ctIdentity (0), ctUndefined (16)   y = x
//   ctDegreeRadianLike (1)             y = x * A / S      (the interval [0, S u] spans [0, A d])
//   ctMultiplication (2)               y = A * x          (1 u = A d; e.g. millimetre-like: 1 u = 0.001 m)
//   ctShift (4)                        y = x + S          (degree Celsius: [K] = [degC] + 273.15)
//   ctMultiplication+ctShift (6)       y = A * x + S
//   ctInversion (8)                    y = 1 / x
//   ctMultiplication+ctInversion (10)  y = 1 / (A * x)
//   ctShift+ctInversion (12)           y = 1 / (x + S) + Z
//   all three (14)                     y = 1 / (A * x + S) + Z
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
    static bool isKnownType(long type);
    // Whether A takes part in the arithmetic of the type (then it must not be 0).
    static bool usesFactorA(long type);
    // Whether y = a*x + b; then a and b are written.
    bool isAffine(double& a, double& b) const;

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
    // Type and factors, blank-separated (type A S Z); the stream constructor reads it and fails the
    // stream on an unknown type.
    void save(std::ostream& out) const;

    long Type = ctIdentity;
    double A = 1.0;
    double S = 0.0;
    double Z = 0.0;
};

class CLProtoUnit {
public:
    CLProtoUnit(const std::string& nameWithoutPrefix, const std::string& symbolWithoutPrefix, bool prefixPossible,
                int prefixedDimensionExponent, OrvaneNamespace::EnSIPrefixes preferredPrefix);
    CLProtoUnit(const CLProtoUnit&) = default;
    CLProtoUnit& operator=(const CLProtoUnit&) = default;

    // Reads the core part of one unit record and reports that record's own version. The core part:
    // version, name, symbol, prefix possible (0/1), prefixed dimension exponent, preferred prefix,
    // use in SI, and from record version 0.0074 on the interfix flag (0/1) and the four name and
    // symbol parts. False (and a failed stream) for a damaged record.
    virtual bool load(std::istream& in, double& version);
    virtual ~CLProtoUnit() = default;
    // Writes the core part with the current version (VersionNumber).
    virtual void save(std::ostream& out);
    // A copy of the same dynamic type: groups keep their own copies of units.
    virtual CLProtoUnit* clone() const { return new CLProtoUnit(*this); }
    // Takes every field of the other unit, its name among them, keeping this object and its class.
    virtual void takeFieldsOf(const CLProtoUnit& other) { CLProtoUnit::operator=(other); }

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
    // A unit in a repository is renamed through the repository, which keeps the groups' copies.
    void setUnitWithoutPrefix(const std::string& s) { NameWithoutPrefix = s; }
    // The setters below ignore what the reader would refuse: a text that is not UTF-8 or longer than a
    // name may be, an exponent outside -1000..1000, a code that is no prefix or no usage.
    void setUnitSymbolWithoutPrefix(const std::string& s) { OrvaneNamespace::assignIfNameText(SymbolWithoutPrefix, s); }
    void setNamePartPrecedingSIPrefix(const std::string& s) { OrvaneNamespace::assignIfNameText(NamePartPreceding, s); }
    void setUnitSymbolPartPrecedingSIPrefix(const std::string& s)
    {
        OrvaneNamespace::assignIfNameText(SymbolPartPreceding, s);
    }
    void setNamePartSucceedingSIPrefix(const std::string& s) { OrvaneNamespace::assignIfNameText(NamePartSucceeding, s); }
    void setUnitSymbolPartSucceedingSIPrefix(const std::string& s)
    {
        OrvaneNamespace::assignIfNameText(SymbolPartSucceeding, s);
    }
    void setPrefixExponent(int e);
    void setPreferredPrefix(OrvaneNamespace::EnSIPrefixes p);
    void setUsageInSI(OrvaneNamespace::EnUnitUseInSI u);
    // Whether the reader takes every field of this unit back, the texts of a subclass among them.
    bool isSavable() const;
    // Why the reader would refuse a text of this unit, naming the field and then `of` (" of unit
    // \"metre\""); "" when it would take them all.
    virtual std::string unreadableText(const std::string& of) const;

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

    // Group record: version, default prefix, name, default unit name, the unit count and unit records,
    // the conversion count and (unit name, conversion) pairs. False for a damaged record.
    virtual bool load(std::istream& in);
    virtual ~CLUnitGroup();
    virtual void save(std::ostream& out);
    // An empty unit of the class whose records this group reads.
    virtual CLProtoUnit* createEmptyProtoUnit() const;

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
    // Takes the unit into the group: appended, or in place of a unit of the same name.
    void adoptUnit(CLProtoUnit* unit);
    // Takes the unit and its conversion out of the group and hands the unit to the caller.
    CLProtoUnit* releaseUnit(const std::string& name);
    // Gives the group's own unit, its conversion key and the default unit name the new name.
    void renameUnit(const std::string& oldName, const std::string& newName);

    // Filled by the subclass's load, in this order.
    std::string Name;                          // the first text
    std::vector<CLProtoUnit*> Units;           // owned, in group order; the default unit first
    std::map<std::string, std::size_t> Index;  // unit name -> position in Units
    std::string DefaultUnit;                   // the second text
    long DefaultPrefixCode = OrvaneNamespace::noPrefix;
    std::map<std::string, CLConversion> Conversions; // every unit but the default
    OrvaneNamespace::EnSIPrefixes DefaultPrefix = OrvaneNamespace::noPrefix;

    friend class CLProtoUnitPUGroupRepository;
    friend class CLUnit;
};

class CLProtoUnitPUGroupRepository {
public:
    explicit CLProtoUnitPUGroupRepository(const std::string& name);
    CLProtoUnitPUGroupRepository(const CLProtoUnitPUGroupRepository&) = delete;
    CLProtoUnitPUGroupRepository& operator=(const CLProtoUnitPUGroupRepository&) = delete;

    // Reads a whole ".urp" file. False, with readError() telling why, for a damaged file: a failed or
    // short read, a count larger than the rest of the file could hold, an unknown version, or data
    // after the end. The repository then holds what was read and must not replace the file.
    virtual bool load(std::istream& in);
    virtual ~CLProtoUnitPUGroupRepository();
    // Writes the current version (VersionNumber), the units, groups, second unit table and text tables.
    virtual void save(std::ostream& out);
    // save, then whether the stream took everything (the writer for saveFileAtomically).
    bool saveTo(std::ostream& out);
    // Why the reader would refuse a text that save would write (the first one), naming where it
    // stands; "" when it would read them all. save writes nothing then, fails the stream and keeps
    // the reason for takeRefusedTextField (JsonFile.h), as the other writers do.
    std::string unreadableText() const;
    virtual CLProtoUnit* createEmptyProtoUnit() const;
    virtual CLUnitGroup* createEmptyUnitGroup() const;

    // "" when the file was read completely; otherwise why it was refused.
    const std::string& readError() const { return ReadError; }
    std::string repositoryName() const { return Name; }

    CLProtoUnit* protoUnit(const std::string& name, bool secondTable = false) const;
    CLUnitGroup* unitGroup(const std::string& name) const;
    void fillWithProtoUnitNames(std::list<std::string>*& out) const;
    void fillWithUnitGroupNames(std::list<std::string>*& out) const;
    // Editors keep plain pointers to units and groups: an edit never frees one, it retires it here,
    // and the retired ones go with the repository.
    const CLRetiredObjects& retiredObjects() const { return Retired; }

    // Takes the unit in every case. False, with the unit retired, for a unit that is not savable or of
    // another class than the repository's own; a unit of the same name is replaced, retired,
    // and the groups' copies of it take the new unit's fields.
    bool addUnit(CLProtoUnit* unit);
    // Also takes the unit out of every group that holds it. Refused (false) for a unit that is
    // the default unit of a group: another default unit, or removing the group, comes first.
    bool removeUnit(const std::string& name);
    // The groups' copies of the unit, their default unit names and conversion keys follow.
    // Refused for an empty or non-UTF-8 name and for a name that a unit or a group's unit bears.
    bool tryToChangeProtoUnitName(const std::string& oldName, const std::string& newName);
    // The groups' own copies of the unit take its current fields; called after its setters.
    void spreadProtoUnitChange(const std::string& name);
    // Takes the group in every case. False, with the group retired, for an empty or non-UTF-8 name,
    // a default prefix code that is no prefix, a unit of another class or not savable, a unit the
    // repository does not hold, or a default unit that is not
    // among the group's units; a group of the same name is replaced and retired.
    bool addUnitGroup(CLUnitGroup* group);
    bool removeUnitGroup(const std::string& name);
    std::string determineAutomaticNameForNewUnitGroup() const;
    bool tryToChangeProtoUnitGroupName(const std::string& oldName, const std::string& newName);
    // Re-bases every conversion of the group on the new default unit, so that each unit keeps its
    // physical meaning; a conversion type 1 stays one where the new default is a pure scale. Refused
    // when a re-based conversion, read back through the new default, would not give the old one to
    // 1e-12 (relative to its largest coefficient), when a factor would not be finite, and for a unit
    // outside the group unless the group has no units yet.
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

    // Whether the unit is of the class that this repository reads its units as.
    virtual bool isOwnUnitClass(const CLProtoUnit* unit) const;

private:
    bool fail(const std::string& what);
    bool loadUnitTable(std::istream& in, std::map<std::string, CLProtoUnit*>& table, const char* what);

    CLRetiredObjects Retired;
};


// Whether count items of at least minBytes each could still follow in the stream (true when the
// stream cannot tell its size; the readers' loops then end at the first failed read).
bool unitFileCountFits(std::istream& in, long count, long minBytes);
// Records why the record being read fails (the repository's message adds it) and fails the stream.
void noteUnitFileProblem(std::istream& in, const std::string& problem);
// Shortest text that reads back as the same double.
std::string unitFileReal(double value);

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

    // The default is the group's default unit with the group's default prefix. A prefix p scales by
    // 10^(exponent(p) * prefixed dimension exponent of the unit), so 1 km^2 = 10^6 m^2.
    double convertCurrentToDefault(double value) const;
    double convertDefaultToCurrent(double value) const;
    // The value is in the current unit with the prefix passed in; the result is in the prefix written
    // back: the largest allowed one that keeps the magnitude at least 1 (the current prefix when it
    // is fixed, noPrefix for a unit without prefixes or a zero value).
    double convertToProperPrefix(double value, OrvaneNamespace::EnSIPrefixes& prefix) const;
    OrvaneNamespace::EnSIPrefixes probablePrefixOnConversion(const std::string& unitName,
                                                            bool centiHectoAllowed) const;

private:
    const CLProtoUnit* currentProtoUnit() const;
    static double prefixFactor(OrvaneNamespace::EnSIPrefixes prefix, const CLProtoUnit* unit);

    CLUnitGroup* Group = nullptr;
    std::string GroupName;
    std::string UnitName;
    OrvaneNamespace::EnSIPrefixes Prefix = OrvaneNamespace::noPrefix;
    bool PrefixFixed = false;
    bool CentiHectoAllowed = false;
};

namespace OrvaneNamespace {
// The unit's name and symbol with its SI prefix, from the core's names (the prefix inside the name
// for a unit whose prefix stands inside it); "" without a unit of the group.
std::string asciiUnitNameBelongingToThis(const CLUnit* unit);
std::string shortASCIIUnitNameBelongingToThis(const CLUnit* unit);
// Other spellings accepted for a typed unit: the name in any letter case, the symbol with "u" for
// the micro sign.
bool isThisACorrectAlternativeUnitName(const CLUnit* unit, const std::string& text);
bool isThisACorrectAlternativeUnitSymbol(const CLUnit* unit, const std::string& text);
} // namespace OrvaneNamespace

#endif
