#ifndef ORVANE_UNITPREFERENCES_H
#define ORVANE_UNITPREFERENCES_H

#include "Units.h"

#include <iosfwd>
#include <list>
#include <map>
#include <string>

// The preferred unit of every branch (a path of names) below each parameter type, for normal and
// for correlation-function parameters. The set owns its branches and units; the unit maps are
// keyed by the set's own branch pointers.
class CLUnitPreferences {
public:
    typedef std::list<std::string> Branch;
    typedef std::map<std::string, std::list<Branch*>> BranchMap;
    typedef std::map<Branch*, CLUnit*> UnitMap;

    static const int FileVersion = 1;

    CLUnitPreferences() = default;
    // Reads a ".upr"; units are resolved in the unit repository, which may be null.
    CLUnitPreferences(std::istream& in, CLProtoUnitPUGroupRepository* units);
    CLUnitPreferences(const CLUnitPreferences& other);
    CLUnitPreferences& operator=(const CLUnitPreferences& other);
    ~CLUnitPreferences();
    bool operator==(const CLUnitPreferences& o) const;
    bool operator!=(const CLUnitPreferences& o) const { return !(*this == o); }

    std::string name() const { return Name; }
    void setName(const std::string& n) { Name = n; }
    std::string notes() const { return Notes; }
    void setNotes(const std::string& n) { Notes = n; }
    const std::string& readError() const { return ReadError; }

    // Adds a branch below the parameter type with a copy of the unit (null: none); answers the branch.
    Branch* addBranch(const std::string& parameterType, const Branch& path, const CLUnit* unit, bool correlation);
    // Unit, prefix and both flags on every listed branch of the set's own; others are ignored.
    void changePreference(const CLUnit& unit, const std::list<Branch*>& branches, bool correlation);
    void clear();
    // Each switches every preference whose unit is not of the allowed kinds to a unit of its group
    // that is, where the group has one (SI first, then accepted, then unsanctioned); true when
    // something changed.
    bool useSIUnitsIfPossible();
    bool useSIOrSIAcceptableUnitsIfPossible();
    bool useSIOrSIUnsanctionedUnitsIfPossible();
    // The same for any sum of EnUnitUseInSI kinds.
    bool useUnitsOfKind(int usageMask);

    bool save(std::ostream& out) const;

    BranchMap ParameterTypeBranches;
    BranchMap CorrFuncParameterTypeBranches;
    UnitMap TypeNamesUnits;
    UnitMap CorrFuncTypeNamesUnits;

private:
    std::string Name;
    std::string Notes;
    std::string ReadError;
};

#endif
