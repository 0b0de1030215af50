#ifndef ORVANE_PROTOPROPERTY_H
#define ORVANE_PROTOPROPERTY_H

#include "Units.h"

#include <climits>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The numbers of a property's components: doubles for a real-based property, longs for an
// integer-based one (the other vector stays empty).
class CLPropertyValueSet {
public:
    virtual ~CLPropertyValueSet() = default;
    bool operator==(const CLPropertyValueSet& o) const { return Real == o.Real && Integer == o.Integer; }
    bool operator!=(const CLPropertyValueSet& o) const { return !(*this == o); }

    long size() const { return static_cast<long>(Real.empty() ? Integer.size() : Real.size()); }
    // Copies the n component numbers into the caller's array (the other kind converted).
    virtual void copyComponentValues(double* out) const;
    virtual void copyComponentValues(long* out) const;
    // Lays the set out again for n components of the given kind, keeping what fits.
    void resize(long n, bool integer, double fill);

    std::vector<double> Real;
    std::vector<long> Integer;
};

// A property type of an object type. The number type code indexes NumberTypesX ("undefined",
// "int", "long", "float", "double", "long double", "complex int", ..., "complex long double"),
// the structure code StrucTypesX ("undefined", "scalar", "vector", "matrix", "arrayOfVector",
// "arrayOfMatrix", "varSizedArray").
class CLProtoProperty : public CLPropertyValueSet {
public:
    enum EnNumberType {
        ntUndefined = 0, ntInt, ntLong, ntFloat, ntDouble, ntLongDouble,
        ntComplexInt, ntComplexLong, ntComplexFloat, ntComplexDouble, ntComplexLongDouble,
        NumberTypeCount
    };
    enum EnStructure {
        stUndefined = 0, stScalar, stVector, stMatrix, stArrayOfVector, stArrayOfMatrix, stVarSizedArray,
        StructureCount
    };
    // The names of the codes, by code: what the editors show and hand back.
    static constexpr const char* NumberTypeNames[NumberTypeCount] = {
        "undefined", "int", "long", "float", "double", "long double",
        "complex int", "complex long", "complex float", "complex double", "complex long double"};
    static constexpr const char* StructureNames[StructureCount] = {
        "undefined", "scalar", "vector", "matrix", "arrayOfVector", "arrayOfMatrix", "varSizedArray"};
    // The code of a name, or -1.
    static int numberTypeCode(const std::string& name);
    static int structureCode(const std::string& name);
    enum EnFlags {
        fConstant = 1, fCalibrationConstant = 2, fInternal = 4, fUnit = 8, fGridParameter = 16,
        fSizeProperty = 32, fSizeInfluencedByFreeFixState = 64, fAddedForFutureVersions = 128,
        fDependentVariableSwitch = 256, fIndependentVariableSwitch = 512, AllFlags = 1023
    };
    // Beyond this many components a layout is refused (a file cannot make us allocate wildly).
    static const long MaximumComponentCount = 1L << 20;

    explicit CLProtoProperty(const std::string& name = std::string(), int numberType = ntDouble,
                             int structure = stScalar);
    // With a layout of its own; an impossible layout gives a real scalar.
    CLProtoProperty(const std::string& name, int numberType, int structure, const std::vector<long>& indexRanges);
    CLProtoProperty(const CLProtoProperty& other);
    CLProtoProperty& operator=(const CLProtoProperty& other);
    ~CLProtoProperty() override;
    bool operator==(const CLProtoProperty& o) const;
    bool operator!=(const CLProtoProperty& o) const { return !(*this == o); }

    std::string name() const { return Name; }
    void setName(const std::string& n) { Name = n; }
    std::string notes() const { return Notes; }
    void setNotes(const std::string& n) { Notes = n; }
    std::string urlFragment() const { return UrlFragment; }
    void setUrlFragment(const std::string& u) { UrlFragment = u; }

    bool isConstant() const { return Flags & fConstant; }
    bool isCalibrationConstant() const { return Flags & fCalibrationConstant; }
    bool isInternal() const { return Flags & fInternal; }
    bool isUnit() const { return Flags & fUnit; }
    bool isGridParameterBitSet() const { return Flags & fGridParameter; }
    bool isSizeProperty() const { return Flags & fSizeProperty; }
    bool isSizeInfluencedByFreeFixState() const { return Flags & fSizeInfluencedByFreeFixState; }
    bool isAddedForFutureVersions() const { return Flags & fAddedForFutureVersions; }
    bool isDependentVariableSwitch() const { return Flags & fDependentVariableSwitch; }
    bool isIndependentVariableSwitch() const { return Flags & fIndependentVariableSwitch; }
    void setFlag(EnFlags flag, bool on) { Flags = on ? (Flags | flag) : (Flags & ~static_cast<long>(flag)); }

    // An integer-based scalar with switch states.
    bool isSwitch() const { return !SwitchStates.empty(); }
    // Switch values are ints in the state value editor and in the plot option and generator edits,
    // so the files and the edits refuse any other: nothing is ever truncated to another state.
    static bool isSwitchValue(long value) { return value >= INT_MIN && value <= INT_MAX; }
    // true = integer-based.
    bool isIntegerOrReal() const { return isIntegerNumberType(NumberType); }
    bool isComplex() const { return NumberType >= ntComplexInt; }
    bool isScalar() const { return Structure == stScalar; }
    std::string switchNameCorrespondingToThisSwitchValue(long value) const;
    static bool isIntegerNumberType(int code)
    {
        return code == ntInt || code == ntLong || code == ntComplexInt || code == ntComplexLong;
    }

    virtual long componentCount() const { return static_cast<long>(ComponentNames.size()); }
    virtual long componentLabelCount() const { return static_cast<long>(ComponentLabels.size()); }
    // The position of a component, or -1.
    long componentPosition(const std::string& component) const;
    std::string componentName(long position) const;
    // The component names by position.
    std::vector<std::string> componentNamesInOrder() const;
    // Addressed by its name alone: a single component without a complex part.
    bool isAddressedWithoutComponent() const { return componentCount() == 1 && !isComplex(); }

    // Writes the component's default value through the pointer (converted to the asked kind);
    // false for an unknown component.
    bool getComponentValue(const std::string& component, long* out) const;
    bool getComponentValue(const std::string& component, double* out) const;

    long unitsSize() const { return static_cast<long>(Units.size()); }
    CLUnit* unitOfComponent(const std::string& component) const;
    CLUnit* unitOfComponent(long position) const;
    // Stores a copy (null clears); false for a position outside the components.
    bool setComponentUnit(long position, const CLUnit* unit);

    // Number type, structure and index ranges laid out again: components, labels, the value sets
    // and the units follow; a component whose name survives keeps its numbers and unit, a new one
    // gets the default numbers and the unit of the first former component. Only an integer-based
    // single component keeps switch states. False (nothing changed) when the layout is impossible.
    bool setLayout(int numberType, int structure, const std::vector<long>& indexRanges);
    bool setNumberType(int numberType) { return setLayout(numberType, Structure, IndexRanges); }
    bool setStructure(int structure);
    // The count the structure needs of index ranges (-1: any count, at least one).
    static long indexRangeCountOfStructure(int structure);
    // The component count of a layout, or -1 when it is impossible.
    static long componentCountOf(int numberType, int structure, const std::vector<long>& indexRanges);

    std::string Name;
    int NumberType = ntDouble;
    int Structure = stScalar;
    std::vector<long> IndexRanges;
    std::string SizePropertyName;
    std::map<std::string, long> SwitchStates;
    std::multimap<std::string, long> DisabledIfSwitchIsInState;     // switch of the own object type
    std::multimap<std::string, long> DisabledIfRootSwitchIsInState; // switch of the root object type
    std::list<std::string> DisabledIfObjectHasChildOfType;
    std::map<std::string, std::pair<long, long>> ComponentNames; // name -> (position, index-part)
    std::list<std::string> ComponentLabels;
    // The property's own numbers (inherited) are its default values.
    CLPropertyValueSet Minimum;
    CLPropertyValueSet Maximum;
    CLPropertyValueSet Magnitude;
    CLPropertyValueSet Resolution;
    std::vector<CLUnit*> Units; // owned; one per component, entries may be null; may be empty
    std::string Notes;
    std::string UrlFragment;
    long Flags = 0;

private:
    void releaseUnits();
};

// The property type as the simulation side reads it: one class serves both.
typedef CLProtoProperty CLdefProperty;

#endif
