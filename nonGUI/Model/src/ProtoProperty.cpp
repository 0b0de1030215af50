#include "ProtoProperty.h"

#include "ConstStrings.h"
#include "OwnedPointers.h"

#include <climits>
#include <limits>

using namespace OrvaneNamespace;

namespace {

double defaultFill(const CLPropertyValueSet* set, const CLProtoProperty& p)
{
    if (set == &p.Minimum)
        return -std::numeric_limits<double>::max();
    if (set == &p.Maximum)
        return std::numeric_limits<double>::max();
    if (set == &p.Magnitude)
        return 1.0;
    return 0.0;
}

long toLong(double v)
{
    if (!(v == v))
        return 0;
    if (v >= static_cast<double>(LONG_MAX))
        return LONG_MAX;
    if (v <= static_cast<double>(LONG_MIN))
        return LONG_MIN;
    return static_cast<long>(v);
}

} // namespace

// ---------------------------------------------------------------- value sets

void CLPropertyValueSet::copyComponentValues(double* out) const
{
    if (!Real.empty())
        for (std::size_t i = 0; i < Real.size(); ++i)
            out[i] = Real[i];
    else
        for (std::size_t i = 0; i < Integer.size(); ++i)
            out[i] = static_cast<double>(Integer[i]);
}

void CLPropertyValueSet::copyComponentValues(long* out) const
{
    if (!Integer.empty())
        for (std::size_t i = 0; i < Integer.size(); ++i)
            out[i] = Integer[i];
    else
        for (std::size_t i = 0; i < Real.size(); ++i)
            out[i] = toLong(Real[i]);
}

void CLPropertyValueSet::resize(long n, bool integer, double fill)
{
    const std::size_t count = static_cast<std::size_t>(n < 0 ? 0 : n);
    if (integer) {
        if (Integer.empty() && !Real.empty())
            for (double v : Real)
                Integer.push_back(toLong(v));
        Real.clear();
        Integer.resize(count, toLong(fill));
    } else {
        if (Real.empty() && !Integer.empty())
            for (long v : Integer)
                Real.push_back(static_cast<double>(v));
        Integer.clear();
        Real.resize(count, fill);
    }
}

// ---------------------------------------------------------------- CLProtoProperty

CLProtoProperty::CLProtoProperty(const std::string& name, int numberType, int structure) : Name(name)
{
    if (!setLayout(numberType, structure, std::vector<long>(static_cast<std::size_t>(
                                              indexRangeCountOfStructure(structure) < 0
                                                  ? 1
                                                  : indexRangeCountOfStructure(structure)),
                                          1)))
        setLayout(ntDouble, stScalar, std::vector<long>());
}

CLProtoProperty::CLProtoProperty(const std::string& name, int numberType, int structure,
                                 const std::vector<long>& indexRanges)
    : Name(name)
{
    if (!setLayout(numberType, structure, indexRanges))
        setLayout(ntDouble, stScalar, std::vector<long>());
}

CLProtoProperty::CLProtoProperty(const CLProtoProperty& other)
    : CLPropertyValueSet(other), Name(other.Name), NumberType(other.NumberType), Structure(other.Structure),
      IndexRanges(other.IndexRanges), SizePropertyName(other.SizePropertyName), SwitchStates(other.SwitchStates),
      DisabledIfSwitchIsInState(other.DisabledIfSwitchIsInState),
      DisabledIfRootSwitchIsInState(other.DisabledIfRootSwitchIsInState),
      DisabledIfObjectHasChildOfType(other.DisabledIfObjectHasChildOfType), ComponentNames(other.ComponentNames),
      ComponentLabels(other.ComponentLabels), Minimum(other.Minimum), Maximum(other.Maximum),
      Magnitude(other.Magnitude), Resolution(other.Resolution), Units(cloneOwnedVector(other.Units)),
      Notes(other.Notes), UrlFragment(other.UrlFragment), Flags(other.Flags)
{
}

CLProtoProperty& CLProtoProperty::operator=(const CLProtoProperty& other)
{
    if (this != &other) {
        std::vector<CLUnit*> units = cloneOwnedVector(other.Units);
        releaseUnits();
        CLPropertyValueSet::operator=(other);
        Name = other.Name;
        NumberType = other.NumberType;
        Structure = other.Structure;
        IndexRanges = other.IndexRanges;
        SizePropertyName = other.SizePropertyName;
        SwitchStates = other.SwitchStates;
        DisabledIfSwitchIsInState = other.DisabledIfSwitchIsInState;
        DisabledIfRootSwitchIsInState = other.DisabledIfRootSwitchIsInState;
        DisabledIfObjectHasChildOfType = other.DisabledIfObjectHasChildOfType;
        ComponentNames = other.ComponentNames;
        ComponentLabels = other.ComponentLabels;
        Minimum = other.Minimum;
        Maximum = other.Maximum;
        Magnitude = other.Magnitude;
        Resolution = other.Resolution;
        Units.swap(units);
        Notes = other.Notes;
        UrlFragment = other.UrlFragment;
        Flags = other.Flags;
    }
    return *this;
}

CLProtoProperty::~CLProtoProperty() { releaseUnits(); }

void CLProtoProperty::releaseUnits() { deleteOwnedEntries(Units); }

bool CLProtoProperty::operator==(const CLProtoProperty& o) const
{
    return CLPropertyValueSet::operator==(o) && Name == o.Name && NumberType == o.NumberType &&
           Structure == o.Structure && IndexRanges == o.IndexRanges && SizePropertyName == o.SizePropertyName &&
           SwitchStates == o.SwitchStates && DisabledIfSwitchIsInState == o.DisabledIfSwitchIsInState &&
           DisabledIfRootSwitchIsInState == o.DisabledIfRootSwitchIsInState &&
           DisabledIfObjectHasChildOfType == o.DisabledIfObjectHasChildOfType &&
           ComponentNames == o.ComponentNames && ComponentLabels == o.ComponentLabels && Minimum == o.Minimum &&
           Maximum == o.Maximum && Magnitude == o.Magnitude && Resolution == o.Resolution &&
           equalOwnedSequences(Units, o.Units) && Notes == o.Notes && UrlFragment == o.UrlFragment &&
           Flags == o.Flags;
}

std::string CLProtoProperty::switchNameCorrespondingToThisSwitchValue(long value) const
{
    for (const auto& s : SwitchStates)
        if (s.second == value)
            return s.first;
    return std::string();
}

long CLProtoProperty::componentPosition(const std::string& component) const
{
    auto f = ComponentNames.find(component);
    return f == ComponentNames.end() ? -1 : f->second.first;
}

std::string CLProtoProperty::componentName(long position) const
{
    for (const auto& c : ComponentNames)
        if (c.second.first == position)
            return c.first;
    return std::string();
}

bool CLProtoProperty::getComponentValue(const std::string& component, long* out) const
{
    const long i = componentPosition(component);
    if (i < 0 || !out)
        return false;
    const std::size_t at = static_cast<std::size_t>(i);
    *out = at < Integer.size() ? Integer[at] : (at < Real.size() ? toLong(Real[at]) : 0);
    return true;
}

bool CLProtoProperty::getComponentValue(const std::string& component, double* out) const
{
    const long i = componentPosition(component);
    if (i < 0 || !out)
        return false;
    const std::size_t at = static_cast<std::size_t>(i);
    *out = at < Real.size() ? Real[at] : (at < Integer.size() ? static_cast<double>(Integer[at]) : 0.0);
    return true;
}

std::vector<std::string> CLProtoProperty::componentNamesInOrder() const
{
    std::vector<std::string> names(ComponentNames.size());
    for (const auto& c : ComponentNames)
        if (c.second.first >= 0 && static_cast<std::size_t>(c.second.first) < names.size())
            names[static_cast<std::size_t>(c.second.first)] = c.first;
    return names;
}

CLUnit* CLProtoProperty::unitOfComponent(long position) const
{
    return position >= 0 && position < unitsSize() ? Units[static_cast<std::size_t>(position)] : nullptr;
}

CLUnit* CLProtoProperty::unitOfComponent(const std::string& component) const
{
    return unitOfComponent(componentPosition(component));
}

bool CLProtoProperty::setComponentUnit(long position, const CLUnit* unit)
{
    if (position < 0 || position >= componentCount())
        return false;
    if (unitsSize() < componentCount())
        Units.resize(static_cast<std::size_t>(componentCount()), nullptr);
    CLUnit* copy = cloneOwned(unit);
    delete Units[static_cast<std::size_t>(position)];
    Units[static_cast<std::size_t>(position)] = copy;
    return true;
}

long CLProtoProperty::indexRangeCountOfStructure(int structure)
{
    switch (structure) {
    case stVector:
        return 1;
    case stMatrix:
        return 2;
    case stArrayOfVector:
    case stArrayOfMatrix:
    case stVarSizedArray:
        return -1;
    default:
        return 0;
    }
}

long CLProtoProperty::componentCountOf(int numberType, int structure, const std::vector<long>& indexRanges)
{
    if (numberType < 0 || numberType >= NumberTypeCount || structure < 0 || structure >= StructureCount)
        return -1;
    const long wanted = indexRangeCountOfStructure(structure);
    if (wanted >= 0 ? static_cast<long>(indexRanges.size()) != wanted
                    : (indexRanges.empty() || indexRanges.size() > 16))
        return -1;
    long count = numberType >= ntComplexInt ? 2 : 1;
    if (structure == stVarSizedArray)
        return count; // its size comes from the size property; one template component
    for (long r : indexRanges) {
        if (r < 1 || r > MaximumComponentCount || count > MaximumComponentCount / r)
            return -1;
        count *= r;
    }
    return count;
}

bool CLProtoProperty::setStructure(int structure)
{
    const long wanted = indexRangeCountOfStructure(structure);
    std::vector<long> ranges = IndexRanges;
    if (wanted >= 0)
        ranges.resize(static_cast<std::size_t>(wanted), 1);
    else if (ranges.empty())
        ranges.push_back(1);
    return setLayout(NumberType, structure, ranges);
}

namespace {

int codeOf(const char* const* names, int count, const std::string& name)
{
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return -1;
}

} // namespace

int CLProtoProperty::numberTypeCode(const std::string& name)
{
    return codeOf(NumberTypeNames, NumberTypeCount, name);
}

int CLProtoProperty::structureCode(const std::string& name) { return codeOf(StructureNames, StructureCount, name); }

bool CLProtoProperty::setLayout(int numberType, int structure, const std::vector<long>& indexRanges)
{
    const long count = componentCountOf(numberType, structure, indexRanges);
    if (count < 0)
        return false;
    NumberType = numberType;
    Structure = structure;
    IndexRanges = indexRanges;

    // Names: the index part ("_i_j", "" for a single element), then ".re"/".im" for complex types.
    std::vector<std::string> indexParts;
    if (structure == stVarSizedArray || indexRanges.empty()) {
        indexParts.push_back(std::string());
    } else {
        std::vector<long> at(indexRanges.size(), 0);
        for (;;) {
            std::string part;
            for (long i : at)
                part += csComponentIndexSeparator + std::to_string(i);
            indexParts.push_back(part);
            std::size_t k = at.size();
            while (k > 0 && ++at[k - 1] == indexRanges[k - 1])
                at[--k] = 0;
            if (k == 0)
                break;
        }
    }
    std::map<std::string, std::pair<long, long>> oldNames;
    oldNames.swap(ComponentNames);
    ComponentLabels.clear();
    // The former position of each new component, -1 for a new name.
    std::vector<long> from;
    from.reserve(static_cast<std::size_t>(count));
    long position = 0;
    for (std::size_t i = 0; i < indexParts.size(); ++i) {
        const int parts = isComplex() ? 2 : 1;
        for (int c = 0; c < parts; ++c) {
            const std::string name = indexParts[i] + (isComplex() ? (c == 0 ? csRe : csIm) : std::string());
            ComponentNames[name] = std::make_pair(position, static_cast<long>(i));
            ComponentLabels.push_back(name);
            auto old = oldNames.find(name);
            from.push_back(old == oldNames.end() ? -1 : old->second.first);
            ++position;
        }
    }
    const bool integer = isIntegerOrReal();
    for (CLPropertyValueSet* set : {static_cast<CLPropertyValueSet*>(this), &Minimum, &Maximum, &Magnitude,
                                    &Resolution}) {
        CLPropertyValueSet old;
        old.Real.swap(set->Real);
        old.Integer.swap(set->Integer);
        old.resize(old.size(), integer, 0.0);
        set->resize(count, integer, set == this ? 0.0 : defaultFill(set, *this));
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (from[i] < 0 || from[i] >= old.size())
                continue;
            const std::size_t f = static_cast<std::size_t>(from[i]);
            if (integer)
                set->Integer[i] = old.Integer[f];
            else
                set->Real[i] = old.Real[f];
        }
    }
    std::vector<CLUnit*> oldUnits;
    oldUnits.swap(Units);
    const CLUnit* first = oldUnits.empty() ? nullptr : oldUnits.front();
    Units.assign(static_cast<std::size_t>(count), nullptr);
    for (std::size_t i = 0; i < from.size(); ++i) {
        const long f = from[i];
        if (f >= 0 && f < static_cast<long>(oldUnits.size())) {
            Units[i] = oldUnits[static_cast<std::size_t>(f)];
            oldUnits[static_cast<std::size_t>(f)] = nullptr;
        } else if (first) {
            Units[i] = cloneOwned(first);
        }
    }
    deleteOwnedEntries(oldUnits);
    if (!integer || count != 1)
        SwitchStates.clear();
    return true;
}
