/*
 * Keeps a list of branches per parameter type and an optional preferred unit per branch, on two
 * parallel sides: the plain one and the one for correlation functions. Both are owned through raw
 * pointers, and the unit maps are keyed by the address of a branch, so a copy has to key its units
 * by its own new branches. useUnitsOfKind walks both sides, asks the unit group of each unit for a
 * replacement of an allowed SI kind and stores it through changePreference. A branch without a
 * preference has no map entry, which comparison treats like a null unit.
 */
#include "UnitPreferences.h"

#include <memory>
#include <set>

#include "OwnedPointers.h"

using namespace OrvaneNamespace;

namespace {

typedef CLUnitPreferences::Branch Branch;

// Copies one side (branches and their units), keying the units by the new branches.
void copySide(const CLUnitPreferences::BranchMap& fromBranches, const CLUnitPreferences::UnitMap& fromUnits,
              CLUnitPreferences::BranchMap& toBranches, CLUnitPreferences::UnitMap& toUnits)
{
    for (const auto& type : fromBranches) {
        // The list is made even for a type without branches, so that equalSides finds the same
        // number of types in a copy.
        std::list<Branch*>& list = toBranches[type.first];
        for (Branch* b : type.second) {
            if (!b) {
                // A null entry keeps its place in the list, because equalSides compares the lists
                // position by position.
                list.push_back(nullptr);
                continue;
            }
            Branch* copy = new Branch(*b);
            list.push_back(copy);
            auto u = fromUnits.find(b);
            if (u != fromUnits.end())
                toUnits[copy] = cloneOwned(u->second);
        }
    }
}

void releaseSide(CLUnitPreferences::BranchMap& branches, CLUnitPreferences::UnitMap& units)
{
    // The units go first, while their keys still point to living branches; the branches are owned
    // by the lists and not by these keys.
    for (auto& u : units)
        delete u.second;
    units.clear();
    for (auto& type : branches)
        deleteOwnedEntries(type.second);
    branches.clear();
}

bool equalSides(const CLUnitPreferences::BranchMap& ab, const CLUnitPreferences::UnitMap& au,
                const CLUnitPreferences::BranchMap& bb, const CLUnitPreferences::UnitMap& bu)
{
    if (ab.size() != bb.size())
        return false;
    // Both maps are walked in step, so the order of the branches within a type counts: the same
    // branches in another order are unequal.
    for (auto i = ab.begin(), j = bb.begin(); i != ab.end(); ++i, ++j) {
        if (i->first != j->first || i->second.size() != j->second.size())
            return false;
        for (auto x = i->second.begin(), y = j->second.begin(); x != i->second.end(); ++x, ++y) {
            if (!equalOwned(*x, *y))
                return false;
            if (!*x)
                continue;
            auto ux = au.find(*x);
            auto uy = bu.find(*y);
            // A missing entry and an entry that holds null both become null here and compare as
            // equal.
            const CLUnit* a = ux == au.end() ? nullptr : ux->second;
            const CLUnit* b = uy == bu.end() ? nullptr : uy->second;
            if (!equalOwned(a, b))
                return false;
        }
    }
    return true;
}

} // namespace

CLUnitPreferences::CLUnitPreferences(const CLUnitPreferences& other) : Name(other.Name), Notes(other.Notes)
{
    copySide(other.ParameterTypeBranches, other.TypeNamesUnits, ParameterTypeBranches, TypeNamesUnits);
    copySide(other.CorrFuncParameterTypeBranches, other.CorrFuncTypeNamesUnits, CorrFuncParameterTypeBranches,
             CorrFuncTypeNamesUnits);
}

CLUnitPreferences& CLUnitPreferences::operator=(const CLUnitPreferences& other)
{
    if (this != &other) {
        // The copy is finished before clear runs, so an allocation that throws leaves this set as
        // it was. After the swaps the local copy holds the emptied maps, and its destructor frees
        // nothing that is now in use.
        CLUnitPreferences copy(other);
        clear();
        ParameterTypeBranches.swap(copy.ParameterTypeBranches);
        CorrFuncParameterTypeBranches.swap(copy.CorrFuncParameterTypeBranches);
        TypeNamesUnits.swap(copy.TypeNamesUnits);
        CorrFuncTypeNamesUnits.swap(copy.CorrFuncTypeNamesUnits);
        Name = copy.Name;
        Notes = copy.Notes;
        // ReadError is not taken over from the other set; the copy constructor and operator==
        // leave it out as well.
        ReadError.clear();
    }
    return *this;
}

CLUnitPreferences::~CLUnitPreferences() { clear(); }

void CLUnitPreferences::clear()
{
    releaseSide(ParameterTypeBranches, TypeNamesUnits);
    releaseSide(CorrFuncParameterTypeBranches, CorrFuncTypeNamesUnits);
}

bool CLUnitPreferences::operator==(const CLUnitPreferences& o) const
{
    return Name == o.Name && Notes == o.Notes &&
           equalSides(ParameterTypeBranches, TypeNamesUnits, o.ParameterTypeBranches, o.TypeNamesUnits) &&
           equalSides(CorrFuncParameterTypeBranches, CorrFuncTypeNamesUnits, o.CorrFuncParameterTypeBranches,
                      o.CorrFuncTypeNamesUnits);
}

// Stores copies of path and unit, so the caller keeps its own objects. The returned pointer
// belongs to the set and is valid until clear, assignment or destruction. Each call appends a
// branch, even when an equal one is already listed.
CLUnitPreferences::Branch* CLUnitPreferences::addBranch(const std::string& parameterType, const Branch& path,
                                                        const CLUnit* unit, bool correlation)
{
    Branch* b = new Branch(path);
    (correlation ? CorrFuncParameterTypeBranches : ParameterTypeBranches)[parameterType].push_back(b);
    if (unit)
        (correlation ? CorrFuncTypeNamesUnits : TypeNamesUnits)[b] = new CLUnit(*unit);
    return b;
}

// Gives each named branch its own copy of the unit. Null pointers and branches that belong to
// another set, or to the other side of this one, are skipped without a report.
void CLUnitPreferences::changePreference(const CLUnit& unit, const std::list<Branch*>& branches, bool correlation)
{
    const BranchMap& own = correlation ? CorrFuncParameterTypeBranches : ParameterTypeBranches;
    UnitMap& units = correlation ? CorrFuncTypeNamesUnits : TypeNamesUnits;
    // A branch with a unit is the set's own; only branches without one need the search, and the
    // set of own branches is built once, so a call stays linear however many branches it names.
    std::set<const Branch*> owned;
    bool ownedKnown = false;
    for (Branch* b : branches) {
        if (!b)
            continue;
        auto slot = units.find(b);
        if (slot == units.end()) {
            if (!ownedKnown) {
                for (const auto& type : own)
                    owned.insert(type.second.begin(), type.second.end());
                ownedKnown = true;
            }
            if (owned.find(b) == owned.end())
                continue;
            // The new entry starts as null, so the delete below works the same for a first unit as
            // for a replaced one.
            slot = units.emplace(b, nullptr).first;
        }
        // The copy is made before the old unit is deleted, so an allocation that throws leaves the
        // slot with its old unit.
        CLUnit* copy = new CLUnit(unit);
        delete slot->second;
        slot->second = copy;
    }
}

namespace {

const CLUnit* unitOfBranch(const CLUnitPreferences::UnitMap& units, CLUnitPreferences::Branch* b)
{
    const auto it = units.find(b);
    return it == units.end() ? nullptr : it->second;
}

// The unit of the group that the kinds allow, SI first, then accepted, then unsanctioned; "" when none.
std::string unitOfKind(const CLUnitGroup& group, int usageMask)
{
    // Must start as null: possibilities leaves the pointer untouched when the group has no units.
    std::list<std::string>* names = nullptr;
    group.possibilities(names);
    const std::unique_ptr<std::list<std::string>> owned(names);
    if (!names)
        return std::string();
    // The kinds form the outer loop, so an SI unit at the end of the group is preferred to an
    // accepted unit at its start. Within one kind the first unit in group order is taken.
    for (const int kind : {int(SIUnit), int(NotSIButAcceptedUnit), int(NotSIButUnsanctionedUnit)}) {
        if (!(usageMask & kind))
            continue;
        for (const std::string& name : *names)
            if (const CLProtoUnit* u = group.protoUnit(name))
                if (u->usageInSI() & kind)
                    return name;
    }
    return std::string();
}

} // namespace

// Returns true when at least one unit was replaced. A unit without a group, or whose group offers
// nothing of the allowed kinds, stays as it is.
bool CLUnitPreferences::useUnitsOfKind(int usageMask)
{
    CLUnitPreferences& set = *this;
    bool changed = false;
    for (const bool correlation : {false, true}) {
        const auto& branches = correlation ? set.CorrFuncParameterTypeBranches : set.ParameterTypeBranches;
        const auto& units = correlation ? set.CorrFuncTypeNamesUnits : set.TypeNamesUnits;
        for (const auto& type : branches)
            for (CLUnitPreferences::Branch* b : type.second) {
                const CLUnit* u = unitOfBranch(units, b);
                const CLUnitGroup* group = u ? u->unitGroup() : nullptr;
                if (!group)
                    continue;
                // A current unit that already has an allowed kind stays, even when the group also
                // holds a unit of a kind that unitOfKind would prefer.
                const CLProtoUnit* current = group->protoUnit(u->current());
                if (current && (current->usageInSI() & usageMask))
                    continue;
                const std::string name = unitOfKind(*group, usageMask);
                if (name.empty() || name == u->current())
                    continue;
                CLUnit replacement(*u);
                replacement.setCurrentPrefix(u->probablePrefixOnConversion(name, u->isCentiHectoAllowed()));
                replacement.setCurrentUnit(name);
                // isPrefixPossible looks at the current unit, so it has to be asked after
                // setCurrentUnit has put in the new one.
                if (!replacement.isPrefixPossible())
                    replacement.setCurrentPrefix(noPrefix);
                // This deletes the unit that u points to, so u must not be used afterwards. Only
                // the unit map changes, which leaves the loop over the branches undisturbed.
                set.changePreference(replacement, {b}, correlation);
                changed = true;
            }
    }
    return changed;
}

bool CLUnitPreferences::useSIUnitsIfPossible() { return useUnitsOfKind(SIUnit); }

bool CLUnitPreferences::useSIOrSIAcceptableUnitsIfPossible() { return useUnitsOfKind(SIOrSIAcceptedUnit); }

bool CLUnitPreferences::useSIOrSIUnsanctionedUnitsIfPossible()
{
    return useUnitsOfKind(SIOrSIAcceptedOrUnsanctionedUnit);
}
