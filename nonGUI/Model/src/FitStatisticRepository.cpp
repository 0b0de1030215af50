/*
 * Keeps a repository of fit statistics, synthetic data generators and the names of both
 * recommended for each distribution, and reads, writes, checks and edits it. Reading fills a
 * scratch repository that is swapped in after the whole document has been accepted; saving writes
 * the same JSON layout back. Objects refer to each other by name, so the edits look names up,
 * refuse clashes and carry a rename through to the places that use the name. Edits that answer
 * with an EnErrorWarning code leave the repository as it was when they refuse. The repository owns
 * the objects and lists behind its pointers.
 */
#include "FitStatisticRepository.h"

#include "JsonFile.h"
#include "NameRules.h"
#include "NameTable.h"
#include "NumericAuxiliary.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace OrvaneNamespace;

namespace {

// Written at the head of a saved document and handed to the parser on reading, so both sides must
// use the same text. Changing it would make files saved earlier unreadable.
const char* const csStatisticRepositoryFormat = "OrvaneFitStatisticRepository";

// Kinds 0..5 are the statistic functions; generators count as one more kind.
const int csGeneratorFunctionKind = CLFitStatistic::fkNumberOfStatisticFunctions;

// File keys of the statistic functions, indexed by CLFitStatistic::EnFunctionKind.
const char* const csFunctionKeys[CLFitStatistic::fkNumberOfStatisticFunctions] = {
    "statistic", "derivative", "approximateSecondDerivative", "statisticAndDerivatives", "squareRootVector",
    "squareRootVectorDerivative"};

// File texts of the normalization effect, indexed by the effect plus one.
const char* const csNormalizationKeys[3] = {"statisticParameter", "noEffect", "multiplicationFactor"};

// Indexed by kind in the order of csFunctionKeys, with the generator text last, at index
// csGeneratorFunctionKind. The texts end up inside sentences of the read error and of the
// consistency report, so they carry no article and no capital.
const char* const csKindTexts[csGeneratorFunctionKind + 1] = {
    "statistic function", "derivative function", "approximate second derivative function",
    "statistic and derivatives function", "square root vector function",
    "square root vector derivative function", "synthetic data generator function"};

// The bounds belong to the range, so three equal numbers pass. With the default between the two
// bounds, minimum <= maximum follows and needs no test of its own: 5, 3, 1 as minimum, default,
// maximum already fails at 5 <= 3.
template <typename T> bool limitsHold(const T& l)
{
    // Written so that a NaN anywhere fails.
    return l.minValue <= l.defValue && l.defValue <= l.maxValue;
}

template <typename Map> void parameterNames(const Map& map, std::list<std::string>& names)
{
    // The caller's list is replaced, not extended. The names arrive in the sorted order of the
    // map, whatever order they were added in.
    names.clear();
    for (const auto& p : map)
        names.push_back(p.first);
}

template <typename Map>
EnErrorWarning renameParameter(Map& map, const std::string& oldName, const std::string& newName)
{
    auto it = map.find(oldName);
    if (it == map.end())
        return ewNoSuchParameter;
    // This test comes before the check for a taken name, because the parameter's own entry would
    // otherwise make an unchanged name look like a duplicate.
    if (oldName == newName)
        return ewOk;
    if (!isLegalName(newName))
        return ewIllegalName;
    if (map.count(newName))
        return ewThereIsAlreadySuchParameter;
    // Keys inside a map cannot be changed in place, so the node is taken out, given its new key
    // and put back; the limits travel with it uncopied. The insert cannot be refused, since the
    // new name was found free above. A refused insert would lose the parameter together with the
    // node.
    auto node = map.extract(it);
    node.key() = newName;
    map.insert(std::move(node));
    return ewOk;
}

// Sets one of the three numbers of a parameter when the limits still hold afterwards.
template <typename Map, typename V>
EnErrorWarning setParameterValue(Map& map, const std::string& name, V Map::mapped_type::*field, V value)
{
    auto it = map.find(name);
    if (it == map.end())
        return ewNoSuchParameter;
    // The change is tried on a copy, so a refused value leaves the stored limits untouched. The
    // order of several calls therefore matters: to move 0, 5, 10 (minimum, default, maximum) to
    // 20, 25, 30, set the maximum first, then the default, then the minimum. Starting with the
    // minimum fails, as 20 <= 5 does not hold.
    typename Map::mapped_type changed = it->second;
    changed.*field = value;
    if (!limitsHold(changed))
        return ewNotOk;
    it->second = changed;
    return ewOk;
}

template <typename T> T* findByName(const std::list<T*>& list, const std::string& name)
{
    // The lists may hold null entries, which are passed over. If several items share a name, the
    // first in list order is found, which is also the one that checkRepository uses for its
    // lookups.
    for (T* item : list)
        if (item && item->name() == name)
            return item;
    return nullptr;
}

void renameInList(std::list<std::string>* list, const std::string& oldName, const std::string& newName)
{
    // A distribution may have no list at all, hence the test for null. The name keeps its
    // position, so the order of the recommendations survives a rename.
    if (list)
        std::replace(list->begin(), list->end(), oldName, newName);
}

std::string escapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input: the ampersands of the replacements go straight to the output and
    // are not escaped a second time.
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Shortened first: a huge name would swell the report that the form shows in a label.
std::string bold(const std::string& name) { return "<b>" + escapeHtml(shortened(name)) + "</b>"; }

// The most problems the consistency report lists; the rest are only counted, so that a damaged
// repository cannot make a report too long to show.
const std::size_t csMostReportedProblems = 50;

void writeNames(CLJsonWriter& w, const std::list<std::string>* names)
{
    // A missing list is written as an empty array, so a reader finds an array under the key in
    // either case.
    w.beginArray();
    if (names)
        for (const std::string& n : *names)
            w.name(n);
    w.endArray();
}

bool sameNames(const std::list<std::string>* a, const std::list<std::string>* b)
{
    // A null list stands for an empty one. Saving turns null into an empty array and reading that
    // makes an empty list, so without this rule a repository could differ from its own saved file.
    const std::list<std::string> empty;
    return (a ? *a : empty) == (b ? *b : empty);
}

bool sameRecommendations(const CLFitStatisticRepository::RecommendationMap& a,
                         const CLFitStatisticRepository::RecommendationMap& b)
{
    // With equal sizes, one shared loop condition is enough for both iterators. The maps are
    // sorted by distribution, so equal maps show the same key at each step.
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k)
        if (i->first != k->first || !sameNames(i->second, k->second))
            return false;
    return true;
}

template <typename T> bool sameObjects(const std::list<T*>& a, const std::list<T*>& b)
{
    // The order of the objects counts: the same objects in another order are unequal. The size
    // test also lets the loop watch the end of the first list alone.
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k) {
        // With at least one null pointer, the entries match just when both are null. This must
        // come before the comparison of the objects, which dereferences both pointers.
        if (!*i || !*k) {
            if (*i != *k)
                return false;
        } else if (!(**i == **k)) {
            return false;
        }
    }
    return true;
}

// A walk along a list with two more places ahead of it: `far()` is the item a walk step should
// ask the memory for, `near()` the one whose texts it should ask for (read from the item, which
// has come by then). The places ahead move with the walk, so no step waits for a whole chase.
template <typename T> class CLLookahead {
public:
    // Near is placed 4 items ahead and Far starts from there and goes on to 8, each stopping at
    // the end. In a list of 6 items, Near begins at index 4 while Far is at the end from the
    // start, so far() gives null at once. The list must outlive the walk and stay unchanged,
    // because it is held by reference.
    explicit CLLookahead(const std::list<T*>& list) : List(list), Current(list.begin()), Near(list.begin()), Far(list.begin())
    {
        for (std::size_t k = 0; k < csNearAhead && Near != List.end(); ++k)
            ++Near;
        Far = Near;
        for (std::size_t k = csNearAhead; k < csFarAhead && Far != List.end(); ++k)
            ++Far;
    }
    bool done() const { return Current == List.end(); }
    void next()
    {
        // The caller must have seen done() return false, as Current is advanced without a test.
        // The other two stop at the end, which they reach before Current does.
        ++Current;
        if (Near != List.end())
            ++Near;
        if (Far != List.end())
            ++Far;
    }
    const T* current() const { return *Current; }
    // Null means either that the place is past the end or that the list holds a null entry there.
    // The caller skips the prefetch in both cases and need not tell them apart.
    const T* near() const { return Near != List.end() ? *Near : nullptr; }
    const T* far() const { return Far != List.end() ? *Far : nullptr; }

private:
    static const std::size_t csNearAhead = 4;
    static const std::size_t csFarAhead = 8;
    const std::list<T*>& List;
    typename std::list<T*>::const_iterator Current, Near, Far;
};

// Asks for every cache line from `from` up to `to`.
void prefetchRange(const void* from, const void* to)
{
    // The step of 64 bytes is taken as the size of a cache line. A prefetch is a hint to the
    // processor and changes no data, so it affects the speed of a walk and not its result.
    for (const char* p = static_cast<const char*>(from); p < static_cast<const char*>(to); p += 64)
        __builtin_prefetch(p);
}

template <typename Map> void prefetchNodes(const Map& map)
{
    // Just the first node is asked for. An empty map has none, and dereferencing its begin() would
    // be undefined, hence the test.
    if (!map.empty())
        __builtin_prefetch(&*map.begin());
}

void deleteLists(CLFitStatisticRepository::RecommendationMap& map)
{
    // The maps own their lists through plain pointers, so erasing entries alone would leak them.
    // Null entries need no test, since deleting a null pointer does nothing.
    for (auto& entry : map)
        delete entry.second;
    map.clear();
}

void copyLists(const CLFitStatisticRepository::RecommendationMap& from, CLFitStatisticRepository::RecommendationMap& to)
{
    // Each list is duplicated so that the two repositories can free their lists independently; a
    // null list stays null. The target map must be empty, because the assignment would overwrite
    // the pointer of an existing entry without freeing its list.
    for (const auto& entry : from)
        to[entry.first] = entry.second ? new std::list<std::string>(*entry.second) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Parameters and statistics

bool STRealParameterDefaultLimits::operator==(const STRealParameterDefaultLimits& o) const
{
    // Bitwise, so that a NaN read back compares equal to the NaN written.
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    // NaN is unequal to itself under ==, so without the extra test an object holding one would
    // differ from its own copy.
    return same(defValue, o.defValue) && same(minValue, o.minValue) && same(maxValue, o.maxValue);
}

bool STIntegerParameterDefaultLimits::operator==(const STIntegerParameterDefaultLimits& o) const
{
    return defValue == o.defValue && minValue == o.minValue && maxValue == o.maxValue;
}

bool CLFitStatistic::operator==(const CLFitStatistic& o) const
{
    // The array of function names is compared entry by entry, so a name moved from one kind to
    // another makes the statistics unequal. The parameter maps below are compared through the two
    // operators above, and a NaN limit thus equals a NaN limit.
    for (int k = 0; k < fkNumberOfStatisticFunctions; ++k)
        if (Functions[k] != o.Functions[k])
            return false;
    return Name == o.Name && GoodnessOfFitStatisticName == o.GoodnessOfFitStatisticName &&
           ParameterErrorStatisticName == o.ParameterErrorStatisticName && HelpPrefix == o.HelpPrefix &&
           Notes == o.Notes && NormalizationEffect == o.NormalizationEffect &&
           ChiSquareDistributed == o.ChiSquareDistributed &&
           MayBeParameterErrorStatistic == o.MayBeParameterErrorStatistic &&
           StatRealParametersLimitsDefaults == o.StatRealParametersLimitsDefaults &&
           StatIntegerParametersLimitsDefaults == o.StatIntegerParametersLimitsDefaults;
}

std::string CLFitStatistic::functionName(EnFunctionKind kind) const
{
    // A kind outside the array gives an empty name, the same answer as for a function that has not
    // been named.
    return kind >= 0 && kind < fkNumberOfStatisticFunctions ? Functions[kind] : std::string();
}

void CLFitStatistic::obtainRealParametersNameList(std::list<std::string>& names) const
{
    parameterNames(StatRealParametersLimitsDefaults, names);
}

void CLFitStatistic::obtainIntegerParametersNameList(std::list<std::string>& names) const
{
    parameterNames(StatIntegerParametersLimitsDefaults, names);
}

void CLFitStatistic::setNormalizationEffect(EnEffectOfNormalization effect)
{
    // A value outside the range is ignored and the former effect stays. Saving uses the effect
    // plus one as an index into the three entries of csNormalizationKeys, so a stored value
    // outside -1..1 would read past that table.
    if (effect >= NORMStatisticParameter && effect <= NORMScalarMultiplicationFactor)
        NormalizationEffect = effect;
}

namespace {
// Keeps a related name in step with the flag that lets a statistic serve in that role for itself.
// Switching on fills an empty name with the statistic's own; switching off clears the name if it
// is the statistic's own. A name that points to another statistic is left alone both ways, so a
// choice made by the user is not overwritten.
void adjustSelfReference(bool on, bool adjust, const std::string& self, std::string& related)
{
    if (!adjust)
        return;
    if (on && related.empty())
        related = self;
    else if (!on && related == self)
        related.clear();
}
} // namespace

void CLFitStatistic::setHasChiSquareDistributionAtLeastAsymptotically(bool on, bool adjustRelatedName)
{
    // The flag is set in any case; adjustRelatedName decides whether the name follows. For a
    // statistic "A" with no goodness of fit statistic, switching on with adjustment makes "A" its
    // own, and switching off again clears it.
    ChiSquareDistributed = on;
    adjustSelfReference(on, adjustRelatedName, Name, GoodnessOfFitStatisticName);
}

void CLFitStatistic::setMayBeParameterErrorStatistic(bool on, bool adjustRelatedName)
{
    MayBeParameterErrorStatistic = on;
    adjustSelfReference(on, adjustRelatedName, Name, ParameterErrorStatisticName);
}

namespace {
template <typename Map>
EnErrorWarning addParameter(Map& map, const std::string& name, const typename Map::mapped_type& limits)
{
    // The checks run from the name to the numbers, so a call with several errors reports the name
    // first. The limits must hold here because the setters change one number at a time and accept
    // a change just when all three fit together.
    if (!isLegalName(name))
        return ewIllegalName;
    if (map.count(name))
        return ewThereIsAlreadySuchParameter;
    if (!limitsHold(limits))
        return ewNotOk;
    map.emplace(name, limits);
    return ewOk;
}
} // namespace

EnErrorWarning CLFitStatistic::addRealParameter(const std::string& name, double defValue, double minValue,
                                                double maxValue)
{
    // Real and integer parameters live in separate maps, so the duplicate check covers parameters
    // of the same type and one name may occur once in each map.
    return addParameter(StatRealParametersLimitsDefaults, name, STRealParameterDefaultLimits{defValue, minValue, maxValue});
}

EnErrorWarning CLFitStatistic::addIntegerParameter(const std::string& name, long defValue, long minValue,
                                                   long maxValue)
{
    return addParameter(StatIntegerParametersLimitsDefaults, name,
                        STIntegerParameterDefaultLimits{defValue, minValue, maxValue});
}

// Removing an unknown name does nothing and is not reported, unlike renaming one.
void CLFitStatistic::removeRealParameter(const std::string& name) { StatRealParametersLimitsDefaults.erase(name); }

void CLFitStatistic::removeIntegerParameter(const std::string& name)
{
    StatIntegerParametersLimitsDefaults.erase(name);
}

EnErrorWarning CLFitStatistic::renameRealParameter(const std::string& oldName, const std::string& newName)
{
    return renameParameter(StatRealParametersLimitsDefaults, oldName, newName);
}

EnErrorWarning CLFitStatistic::renameIntegerParameter(const std::string& oldName, const std::string& newName)
{
    return renameParameter(StatIntegerParametersLimitsDefaults, oldName, newName);
}

EnErrorWarning CLFitStatistic::setRealParameterDefaultValue(const std::string& name, double value)
{
    // The pointer to member selects which of the three numbers is replaced. The shared helper then
    // tests all three together, so the default can be set only within the present bounds.
    return setParameterValue(StatRealParametersLimitsDefaults, name, &STRealParameterDefaultLimits::defValue, value);
}

EnErrorWarning CLFitStatistic::setRealParameterMinValue(const std::string& name, double value)
{
    return setParameterValue(StatRealParametersLimitsDefaults, name, &STRealParameterDefaultLimits::minValue, value);
}

EnErrorWarning CLFitStatistic::setRealParameterMaxValue(const std::string& name, double value)
{
    return setParameterValue(StatRealParametersLimitsDefaults, name, &STRealParameterDefaultLimits::maxValue, value);
}

EnErrorWarning CLFitStatistic::setIntegerParameterDefaultValue(const std::string& name, long value)
{
    return setParameterValue(StatIntegerParametersLimitsDefaults, name, &STIntegerParameterDefaultLimits::defValue,
                             value);
}

EnErrorWarning CLFitStatistic::setIntegerParameterMinValue(const std::string& name, long value)
{
    return setParameterValue(StatIntegerParametersLimitsDefaults, name, &STIntegerParameterDefaultLimits::minValue,
                             value);
}

EnErrorWarning CLFitStatistic::setIntegerParameterMaxValue(const std::string& name, long value)
{
    return setParameterValue(StatIntegerParametersLimitsDefaults, name, &STIntegerParameterDefaultLimits::maxValue,
                             value);
}

bool CLSyntheticDataGenerator::operator==(const CLSyntheticDataGenerator& o) const
{
    return Name == o.Name && GeneratorName == o.GeneratorName && HelpPrefix == o.HelpPrefix && Notes == o.Notes;
}

// ---------------------------------------------------------------------------------------------
// Repository: construction, copies, comparison

CLFitStatisticRepository::CLFitStatisticRepository(std::istream& in, std::string repositoriesFolder)
    : RepositoriesFolder(std::move(repositoriesFolder))
{
    // A failed read does not show in the constructor itself: the repository is then empty and
    // ReadError holds the reason, so a caller has to look at the error before using the object.
    read(in);
}

// The members start out empty, which copyFrom needs, as it appends to the lists and does not free
// what is there.
CLFitStatisticRepository::CLFitStatisticRepository(const CLFitStatisticRepository& other) { copyFrom(other); }

CLFitStatisticRepository& CLFitStatisticRepository::operator=(const CLFitStatisticRepository& other)
{
    // Assigning an object to itself must do nothing, since clear would empty the source before it
    // could be copied. The old statistics and generators go to Retired, while the old
    // recommendation lists are deleted at once.
    if (this != &other) {
        clear(true);
        copyFrom(other);
    }
    return *this;
}

// At the end of the repository's life the objects still in the lists are deleted directly and do
// not pass through Retired.
CLFitStatisticRepository::~CLFitStatisticRepository() { clear(false); }

// Empties the lists, the recommendation maps and the default name. With retire set, statistics and
// generators are handed to Retired instead of being deleted here; the lookups give out plain
// pointers to these objects. The paths and ReadError are not touched, so a caller that reuses the
// object must set them, as copyFrom does.
void CLFitStatisticRepository::clear(bool retire)
{
    for (CLFitStatistic* s : FitStatisticList) {
        if (retire)
            Retired.retire(s);
        else
            delete s;
    }
    // The pointers are dropped right after their objects have been given up, so no list is left
    // holding a pointer that this repository no longer owns.
    FitStatisticList.clear();
    for (CLSyntheticDataGenerator* g : SyntheticDataGeneratorList) {
        if (retire)
            Retired.retire(g);
        else
            delete g;
    }
    SyntheticDataGeneratorList.clear();
    deleteLists(RecommendedStatisticsForDistribution);
    deleteLists(RecommendedSyntheticDataGeneratorsForDistribution);
    DefaultStatisticName.clear();
}

void CLFitStatisticRepository::copyFrom(const CLFitStatisticRepository& other)
{
    // Makes a deep copy: statistics, generators and lists are new objects, so edits of one
    // repository do not show in the other. This repository must be empty beforehand. Retired is
    // not copied, because its objects are not part of the contents.
    RepositoryPathAndFileName = other.RepositoryPathAndFileName;
    DefaultStatisticName = other.DefaultStatisticName;
    RepositoriesFolder = other.RepositoriesFolder;
    ReadError = other.ReadError;
    // Null entries are copied as null, which keeps the positions and lets the copy compare equal
    // to its source.
    for (const CLFitStatistic* s : other.FitStatisticList)
        FitStatisticList.push_back(s ? new CLFitStatistic(*s) : nullptr);
    for (const CLSyntheticDataGenerator* g : other.SyntheticDataGeneratorList)
        SyntheticDataGeneratorList.push_back(g ? new CLSyntheticDataGenerator(*g) : nullptr);
    copyLists(other.RecommendedStatisticsForDistribution, RecommendedStatisticsForDistribution);
    copyLists(other.RecommendedSyntheticDataGeneratorsForDistribution,
              RecommendedSyntheticDataGeneratorsForDistribution);
}

bool CLFitStatisticRepository::operator==(const CLFitStatisticRepository& o) const
{
    // Compares what a saved file would carry. The path, the folder and the read error are left
    // out, so a repository can be equal to one loaded from elsewhere.
    return DefaultStatisticName == o.DefaultStatisticName && sameObjects(FitStatisticList, o.FitStatisticList) &&
           sameObjects(SyntheticDataGeneratorList, o.SyntheticDataGeneratorList) &&
           sameRecommendations(RecommendedStatisticsForDistribution, o.RecommendedStatisticsForDistribution) &&
           sameRecommendations(RecommendedSyntheticDataGeneratorsForDistribution,
                               o.RecommendedSyntheticDataGeneratorsForDistribution);
}

// ---------------------------------------------------------------------------------------------
// File

namespace {

// Reads an optional list of distinct names.
bool readNameList(CLJsonReader& r, const json::object& o, const std::string& path, const char* key,
                  std::list<std::string>& names)
{
    // The list may be absent. A null result alone is therefore no failure, and the state of the
    // reader decides which answer to give.
    const json::array* a = r.getArray(o, path, key, false);
    if (!a)
        return r.ok();
    const std::string listPath = CLJsonReader::at(path, key);
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < a->size(); ++i) {
        std::string name;
        if (!r.asName((*a)[i], CLJsonReader::at(listPath, i), name))
            return false;
        // The insert both tests and records the name. A name that occurs twice is refused because
        // the edits keep these lists free of duplicates too.
        if (!seen.insert(name).second) {
            r.fail(CLJsonReader::at(listPath, i), quoted(name) + " is listed twice");
            return false;
        }
        names.push_back(name);
    }
    return true;
}

bool readRecordName(CLJsonReader& r, const json::object& o, const std::string& path,
                    std::unordered_set<std::string>& seen, std::string& name)
{
    // Reads the required name of a record and accepts it if it is legal and new. The set comes
    // from the caller, which thereby decides among which records a name has to be unique.
    if (!r.getName(o, path, "name", name))
        return false;
    const std::string namePath = CLJsonReader::at(path, "name");
    if (!isLegalName(name)) {
        // The failure is recorded with the path of the name field, so the message leads the user
        // to the record at fault; returning false just stops the caller.
        r.fail(namePath, quoted(name) + " is not a usable name");
        return false;
    }
    if (!seen.insert(name).second) {
        r.fail(namePath, quoted(name) + " is used twice");
        return false;
    }
    return true;
}

template <typename Limits, typename Reader>
bool readParameters(CLJsonReader& r, const json::object& o, const std::string& path, const char* key,
                    std::map<std::string, Limits>& map, Reader readNumber)
{
    const json::array* a = r.getArray(o, path, key, false);
    if (!a)
        return r.ok();
    // A fresh set for each call: names must differ within one parameter array, while another
    // statistic, or the other array of the same one, may use them again.
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const std::string p = CLJsonReader::at(CLJsonReader::at(path, key), i);
        const json::object* po = r.asObject((*a)[i], p);
        if (!po)
            return false;
        std::string name;
        Limits l;
        // The conditions are evaluated from left to right and stop at the first failure, so the
        // first error found is the one that ends the reading of the record.
        if (!readRecordName(r, *po, p, seen, name) || !readNumber(*po, p, "default", l.defValue) ||
            !readNumber(*po, p, "minimum", l.minValue) || !readNumber(*po, p, "maximum", l.maxValue))
            return false;
        // A file must meet the same rule as addRealParameter and addIntegerParameter. Otherwise
        // later single changes through the setters could be refused because of a number that was
        // already out of place.
        if (!limitsHold(l)) {
            r.fail(p, "the limits do not hold minimum <= default <= maximum");
            return false;
        }
        map.emplace(name, l);
    }
    return true;
}

} // namespace

// Loads a document in three passes: statistics, generators, distributions. An error recorded in
// the reader ends the current loop and keeps the later passes from starting. On success the
// contents are swapped in; on failure this object keeps what it had and just ReadError changes.
void CLFitStatisticRepository::read(std::istream& in)
{
    CLJsonReader r;
    // Everything is read into a scratch repository first, so a damaged file leaves this one empty.
    CLFitStatisticRepository scratch;
    if (r.parseDocument(in, csStatisticRepositoryFormat, FileVersion)) {
        const json::object& root = r.root();
        // The default may be absent, and it is not compared with the statistics here. A default
        // that names no statistic is accepted on reading and reported later by checkRepository.
        r.getName(root, "", "defaultStatistic", scratch.DefaultStatisticName, false);

        std::unordered_set<std::string> names;
        // A function name serves one kind of function, as the editors keep it.
        std::unordered_map<std::string, int> functionKinds;
        auto claimFunction = [&r, &functionKinds](const std::string& function, int kind, const std::string& at) {
            if (function.empty())
                return true;
            // emplace leaves an existing entry as it is, so k->second is the kind under which the
            // name was first seen. If "f" was claimed as kind 0, a second claim as kind 0 passes,
            // and a claim as kind 1 fails with the text for kind 0.
            const auto k = functionKinds.emplace(function, kind).first;
            if (k->second == kind)
                return true;
            r.fail(at, quoted(function) + " is already the name of a " + csKindTexts[k->second]);
            return false;
        };
        if (const json::array* stats = r.getArray(root, "", "fitStatistics")) {
            for (std::size_t i = 0; i < stats->size() && r.ok(); ++i) {
                const std::string path = CLJsonReader::at("fitStatistics", i);
                const json::object* o = r.asObject((*stats)[i], path);
                if (!o)
                    break;
                CLFitStatistic* s = new CLFitStatistic;
                // The new object goes into scratch before anything is read into it. Each break
                // below can then leave the loop without a delete, because the destructor of
                // scratch frees it.
                scratch.FitStatisticList.push_back(s);
                if (!readRecordName(r, *o, path, names, s->Name))
                    break;
                std::string effect = csNormalizationKeys[1];
                if (r.getString(*o, path, "normalizationEffect", effect, false)) {
                    // The position in the table minus one is the effect, the reverse of the index
                    // used in save: "multiplicationFactor" stands at position 2 and gives 1. An
                    // unknown text is an error and does not fall back to "noEffect".
                    const auto k = std::find(std::begin(csNormalizationKeys), std::end(csNormalizationKeys), effect);
                    if (k == std::end(csNormalizationKeys)) {
                        r.fail(CLJsonReader::at(path, "normalizationEffect"), "unknown value " + quoted(effect));
                        break;
                    }
                    s->NormalizationEffect =
                        static_cast<CLFitStatistic::EnEffectOfNormalization>(k - std::begin(csNormalizationKeys) - 1);
                }
                r.getBool(*o, path, "chiSquareDistributed", s->ChiSquareDistributed, false);
                r.getBool(*o, path, "mayBeParameterErrorStatistic", s->MayBeParameterErrorStatistic, false);
                if (const json::object* f = r.getObject(*o, path, "functions", false)) {
                    const std::string fPath = CLJsonReader::at(path, "functions");
                    // The answer of claimFunction is not used here, because a clash is also
                    // recorded in the reader. The r.ok() test further down then ends the loop.
                    for (int k = 0; k < CLFitStatistic::fkNumberOfStatisticFunctions; ++k)
                        if (r.getName(*f, fPath, csFunctionKeys[k], s->Functions[k], false))
                            claimFunction(s->Functions[k], k, CLJsonReader::at(fPath, csFunctionKeys[k]));
                }
                r.getName(*o, path, "goodnessOfFitStatistic", s->GoodnessOfFitStatisticName, false);
                r.getName(*o, path, "parameterErrorStatistic", s->ParameterErrorStatisticName, false);
                r.getString(*o, path, "helpPrefix", s->HelpPrefix, false);
                r.getString(*o, path, "notes", s->Notes, false);
                // One test covers all the optional fields above, whose results are not looked at
                // singly. Parameters are read just for a record that is still in order.
                if (!r.ok())
                    break;
                // The reading of a number is passed in as a lambda, so that one template serves
                // both maps: doubles here, longs below. A failure in either call is recorded in
                // the reader and stops the loop at its next condition.
                readParameters(r, *o, path, "realParameters", s->StatRealParametersLimitsDefaults,
                               [&r](const json::object& po, const std::string& p, const char* key, double& v) {
                                   return r.getDouble(po, p, key, v);
                               });
                readParameters(r, *o, path, "integerParameters", s->StatIntegerParametersLimitsDefaults,
                               [&r](const json::object& po, const std::string& p, const char* key, long& v) {
                                   return r.getLong(po, p, key, v);
                               });
            }
        }

        // Generators have a name space of their own, so a generator may be called like a
        // statistic. functionKinds is kept on purpose: a function name must not serve both a
        // statistic and a generator.
        names.clear();
        if (r.ok()) {
            if (const json::array* gens = r.getArray(root, "", "syntheticDataGenerators")) {
                for (std::size_t i = 0; i < gens->size() && r.ok(); ++i) {
                    const std::string path = CLJsonReader::at("syntheticDataGenerators", i);
                    const json::object* o = r.asObject((*gens)[i], path);
                    if (!o)
                        break;
                    CLSyntheticDataGenerator* g = new CLSyntheticDataGenerator;
                    scratch.SyntheticDataGeneratorList.push_back(g);
                    std::string name, function, prefix, notes;
                    if (!readRecordName(r, *o, path, names, name))
                        break;
                    if (r.getName(*o, path, "function", function, false))
                        claimFunction(function, csGeneratorFunctionKind, CLJsonReader::at(path, "function"));
                    r.getString(*o, path, "helpPrefix", prefix, false);
                    r.getString(*o, path, "notes", notes, false);
                    // The fields are set even if one of the reads above failed. That does no harm,
                    // as the loop then ends and scratch is thrown away.
                    g->setName(name);
                    g->setGeneratorName(function);
                    g->setHelpPrefix(prefix);
                    g->setNotes(notes);
                }
            }
        }

        // Distributions are again named independently of statistics and generators.
        names.clear();
        if (r.ok()) {
            if (const json::array* dists = r.getArray(root, "", "distributions")) {
                for (std::size_t i = 0; i < dists->size() && r.ok(); ++i) {
                    const std::string path = CLJsonReader::at("distributions", i);
                    const json::object* o = r.asObject((*dists)[i], path);
                    std::string name;
                    if (!o || !readRecordName(r, *o, path, names, name))
                        break;
                    // Each distribution gets an entry in both maps, even when the file gives no
                    // names for it, because checkRepository reports a distribution that is in just
                    // one of them. The lists are stored in scratch before they are filled, so an
                    // error halfway leaks nothing.
                    auto* stats = new std::list<std::string>;
                    auto* gens = new std::list<std::string>;
                    scratch.RecommendedStatisticsForDistribution[name] = stats;
                    scratch.RecommendedSyntheticDataGeneratorsForDistribution[name] = gens;
                    // The names in these lists are not compared with the statistics and generators
                    // read before. An unknown one is loaded and shows up in the consistency
                    // report.
                    if (readNameList(r, *o, path, "statistics", *stats))
                        readNameList(r, *o, path, "syntheticDataGenerators", *gens);
                }
            }
        }
    }
    // Assigned in every case, so an error from an earlier read disappears when this one succeeds.
    ReadError = r.error();
    if (ReadError.empty()) {
        // Swapping moves pointers and copies no objects. Whatever this repository held before ends
        // up in scratch, whose destructor deletes it at the end of the method. The paths are not
        // part of the document and stay as they are.
        DefaultStatisticName.swap(scratch.DefaultStatisticName);
        FitStatisticList.swap(scratch.FitStatisticList);
        SyntheticDataGeneratorList.swap(scratch.SyntheticDataGeneratorList);
        RecommendedStatisticsForDistribution.swap(scratch.RecommendedStatisticsForDistribution);
        RecommendedSyntheticDataGeneratorsForDistribution.swap(
            scratch.RecommendedSyntheticDataGeneratorsForDistribution);
    }
}

// Writes the contents in the layout that read expects, so a key added or renamed here must be
// changed there as well. Nothing is validated on the way out: a repository with problems can be
// saved, although read may then refuse the file.
bool CLFitStatisticRepository::save(std::ostream& out) const
{
    CLJsonWriter w(out);
    w.beginDocument(csStatisticRepositoryFormat, FileVersion);
    w.nameField("defaultStatistic", DefaultStatisticName);

    w.key("fitStatistics");
    w.beginArray();
    for (const CLFitStatistic* s : FitStatisticList) {
        // Null entries have no counterpart in the file and are left out, so they are gone after
        // saving and reading back.
        if (!s)
            continue;
        w.beginObject();
        w.nameField("name", s->Name);
        // The effect runs from -1 to 1 and the table from 0 to 2, hence the plus one: an effect of
        // -1 is written as "statisticParameter".
        w.field("normalizationEffect", csNormalizationKeys[s->NormalizationEffect + 1]);
        w.field("chiSquareDistributed", s->ChiSquareDistributed);
        w.field("mayBeParameterErrorStatistic", s->MayBeParameterErrorStatistic);
        w.key("functions");
        w.beginObject();
        for (int k = 0; k < CLFitStatistic::fkNumberOfStatisticFunctions; ++k)
            w.nameField(csFunctionKeys[k], s->Functions[k]);
        w.endObject();
        w.nameField("goodnessOfFitStatistic", s->GoodnessOfFitStatisticName);
        w.nameField("parameterErrorStatistic", s->ParameterErrorStatisticName);
        w.field("helpPrefix", s->HelpPrefix);
        w.field("notes", s->Notes);
        w.key("realParameters");
        w.beginArray();
        for (const auto& p : s->StatRealParametersLimitsDefaults) {
            w.beginObject();
            w.nameField("name", p.first);
            w.field("default", p.second.defValue);
            w.field("minimum", p.second.minValue);
            w.field("maximum", p.second.maxValue);
            w.endObject();
        }
        w.endArray();
        w.key("integerParameters");
        w.beginArray();
        for (const auto& p : s->StatIntegerParametersLimitsDefaults) {
            w.beginObject();
            w.nameField("name", p.first);
            // The width of long depends on the platform. The cast gives the writer the same 64-bit
            // type everywhere.
            w.field("default", static_cast<std::int64_t>(p.second.defValue));
            w.field("minimum", static_cast<std::int64_t>(p.second.minValue));
            w.field("maximum", static_cast<std::int64_t>(p.second.maxValue));
            w.endObject();
        }
        w.endArray();
        w.endObject();
    }
    w.endArray();

    w.key("syntheticDataGenerators");
    w.beginArray();
    for (const CLSyntheticDataGenerator* g : SyntheticDataGeneratorList) {
        if (!g)
            continue;
        w.beginObject();
        w.nameField("name", g->name());
        w.nameField("function", g->generatorName());
        w.field("helpPrefix", g->helpPrefix());
        w.field("notes", g->notes());
        w.endObject();
    }
    w.endArray();

    // Both maps hold the same distributions; one record carries both lists.
    std::set<std::string> distributions;
    // A distribution found in just one map is still written, and after reading back it is in both.
    // The set removes the doubles and sorts the names, so the order in the file does not depend on
    // the order of editing.
    for (const auto& e : RecommendedStatisticsForDistribution)
        distributions.insert(e.first);
    for (const auto& e : RecommendedSyntheticDataGeneratorsForDistribution)
        distributions.insert(e.first);
    w.key("distributions");
    w.beginArray();
    for (const std::string& d : distributions) {
        w.beginObject();
        w.nameField("name", d);
        auto s = RecommendedStatisticsForDistribution.find(d);
        auto g = RecommendedSyntheticDataGeneratorsForDistribution.find(d);
        w.key("statistics");
        // A distribution that this map lacks is passed on as null and comes out as an empty array,
        // just like an entry without a list.
        writeNames(w, s == RecommendedStatisticsForDistribution.end() ? nullptr : s->second);
        w.key("syntheticDataGenerators");
        writeNames(w, g == RecommendedSyntheticDataGeneratorsForDistribution.end() ? nullptr : g->second);
        w.endObject();
    }
    w.endArray();
    w.endObject();

    // The document has to be finished before the stream is asked for its state; tested earlier,
    // the result could miss an error in the last part written.
    w.finish();
    return out.good();
}

// ---------------------------------------------------------------------------------------------
// Lookups and the consistency check

CLFitStatistic* CLFitStatisticRepository::fitStatistic(const std::string& name) const
{
    // The result points to the object in the repository, which keeps ownership, so changes made
    // through it take effect directly. Null means that no statistic has this name.
    return findByName(FitStatisticList, name);
}

CLSyntheticDataGenerator* CLFitStatisticRepository::syntheticDataGenerator(const std::string& name) const
{
    return findByName(SyntheticDataGeneratorList, name);
}

std::list<std::string>* CLFitStatisticRepository::possibleDistributions() const
{
    // Null stands for no distributions at all; otherwise the caller gets a new list and must
    // delete it. The names are sorted, and one that occurs in both maps appears once.
    if (RecommendedStatisticsForDistribution.empty() && RecommendedSyntheticDataGeneratorsForDistribution.empty())
        return nullptr;
    std::set<std::string> names;
    for (const auto& e : RecommendedStatisticsForDistribution)
        names.insert(e.first);
    for (const auto& e : RecommendedSyntheticDataGeneratorsForDistribution)
        names.insert(e.first);
    return new std::list<std::string>(names.begin(), names.end());
}

// Returns true when there are problems and false when the repository is consistent. The problems
// are added to whatever message already holds, and message stays untouched if there are none.
// Nothing is repaired.
bool CLFitStatisticRepository::checkRepository(std::string& message) const
{
    // One walk reads each object of the repository once; the tables are sized up front and keep
    // their own copies of the names, so that the later lookups stay within them.
    std::list<std::string> problems;
    std::size_t unlisted = 0;
    auto report = [&problems, &unlisted](const std::string& text) {
        // With 53 problems the first 50 are listed and unlisted ends at 3, so the report still
        // tells how many there are in all.
        if (problems.size() < csMostReportedProblems)
            problems.push_back(text);
        else
            ++unlisted;
    };

    // Every function use in walk order, hashed and judged while the walk has its name at hand.
    struct FunctionUse {
        std::size_t Hash;
        // Function and User point at the strings inside the statistics and generators, not at
        // copies. useFunction must therefore be given members of those objects, never temporaries,
        // because the uses are read again after both walks.
        const std::string* Function;
        const std::string* User;
        int Kind;
        bool Legal;
    };
    std::vector<FunctionUse> functionUses;
    // Room for the largest possible number of uses: six for each statistic and one for each
    // generator, so 100 statistics and 20 generators give 620. The vector then never has to move
    // its contents during the walks.
    functionUses.reserve(CLFitStatistic::fkNumberOfStatisticFunctions * FitStatisticList.size() +
                         SyntheticDataGeneratorList.size());
    auto useFunction = [&functionUses](const std::string& function, int kind, const std::string& user) {
        if (!function.empty())
            functionUses.push_back(
                {std::hash<std::string>()(function), &function, &user, kind, isLegalName(function)});
    };
    // The first statistic of each name.
    CLNameTable<const CLFitStatistic*> statisticByName(FitStatisticList.size());
    // The statistics that name other statistics, looked at once every name is known.
    std::vector<const CLFitStatistic*> referring;
    // A large repository's objects lie scattered in memory and each step would wait for its own:
    // the walk asks for the objects a few steps ahead, and for the texts and nodes they point to.
    CLLookahead<CLFitStatistic> statistics(FitStatisticList);
    for (; !statistics.done(); statistics.next()) {
        // The end of the range is the address just behind ParameterErrorStatisticName, so the
        // range covers the object from its start through that member.
        if (const CLFitStatistic* far = statistics.far())
            prefetchRange(far, &far->ParameterErrorStatisticName + 1);
        if (const CLFitStatistic* near = statistics.near()) {
            // Taking data() reads the string object inside the statistic. That is why this is done
            // for the near item: its own memory was asked for four steps earlier, when it was the
            // far one.
            __builtin_prefetch(near->Name.data());
            for (const std::string& f : near->Functions)
                __builtin_prefetch(f.data());
            prefetchNodes(near->StatRealParametersLimitsDefaults);
            prefetchNodes(near->StatIntegerParametersLimitsDefaults);
        }
        const CLFitStatistic* s = statistics.current();
        if (!s)
            continue;
        // The walk goes on after a problem, so one statistic can add several lines to the report.
        // A statistic with an unusable name is still entered in the table, and references to it
        // are then not reported as missing as well.
        if (!isLegalName(s->Name))
            report("The fit statistic name " + bold(s->Name) + " is not a usable name.");
        // emplace keeps the first statistic of a name and tells by its second value that the name
        // was taken. Each further one adds a line, so three statistics of one name give two lines.
        if (!statisticByName.emplace(s->Name, s).second)
            report("There are several fit statistics named " + bold(s->Name) + ".");
        // The statistic function is the one kind that has to be named. The other five may be empty
        // and useFunction skips them without a report.
        if (s->Functions[CLFitStatistic::fkStatistic].empty())
            report("The fit statistic " + bold(s->Name) + " has no function name.");
        for (int k = 0; k < CLFitStatistic::fkNumberOfStatisticFunctions; ++k)
            useFunction(s->Functions[k], k, s->Name);
        for (const auto& p : s->StatRealParametersLimitsDefaults)
            if (!limitsHold(p.second))
                report("The real parameter " + bold(p.first) + " of " + bold(s->Name) +
                       " has a default value outside its limits.");
        for (const auto& p : s->StatIntegerParametersLimitsDefaults)
            if (!limitsHold(p.second))
                report("The integer parameter " + bold(p.first) + " of " + bold(s->Name) +
                       " has a default value outside its limits.");
        // A statistic may name one that comes later in the list, so the references can be judged
        // only after the walk has entered all names.
        if (!s->GoodnessOfFitStatisticName.empty() || !s->ParameterErrorStatisticName.empty())
            referring.push_back(s);
    }
    auto lookup = [&statisticByName](const std::string& name) -> const CLFitStatistic* {
        // The table gives a pointer to its stored value, which is itself a pointer. An unknown
        // name is turned into null here.
        const auto found = statisticByName.lookup(name);
        return found ? *found : nullptr;
    };
    for (const CLFitStatistic* s : referring) {
        const std::string& g = s->GoodnessOfFitStatisticName;
        if (!g.empty()) {
            const CLFitStatistic* gs = lookup(g);
            if (!gs)
                report("The goodness of fit statistic " + bold(g) + " of " + bold(s->Name) + " does not exist.");
            else if (!gs->ChiSquareDistributed)
                report("The goodness of fit statistic " + bold(g) + " of " + bold(s->Name) +
                       " is not chi-square distributed.");
        }
        const std::string& e = s->ParameterErrorStatisticName;
        if (!e.empty()) {
            const CLFitStatistic* es = lookup(e);
            if (!es)
                report("The parameter error statistic " + bold(e) + " of " + bold(s->Name) + " does not exist.");
            else if (!es->MayBeParameterErrorStatistic)
                report("The parameter error statistic " + bold(e) + " of " + bold(s->Name) +
                       " may not be used as parameter error statistic.");
        }
    }

    // Only the presence of a name matters for generators; the bool is a filler that lets the same
    // table type be used. Its count method serves the recommendation check below.
    CLNameTable<bool> generatorNames(SyntheticDataGeneratorList.size());
    CLLookahead<CLSyntheticDataGenerator> generators(SyntheticDataGeneratorList);
    for (; !generators.done(); generators.next()) {
        if (const CLSyntheticDataGenerator* far = generators.far())
            prefetchRange(far, &far->GeneratorName + 1);
        if (const CLSyntheticDataGenerator* near = generators.near()) {
            __builtin_prefetch(near->Name.data());
            __builtin_prefetch(near->GeneratorName.data());
        }
        const CLSyntheticDataGenerator* g = generators.current();
        if (!g)
            continue;
        if (!isLegalName(g->Name))
            report("The synthetic data generator name " + bold(g->Name) + " is not a usable name.");
        if (!generatorNames.emplace(g->Name, true).second)
            report("There are several synthetic data generators named " + bold(g->Name) + ".");
        // An empty function name is reported here, because useFunction passes over empty names and
        // the later check of the uses would not see it.
        if (g->GeneratorName.empty())
            report("The synthetic data generator " + bold(g->Name) + " has no function name.");
        // Generators join the same vector after the statistics. In a clash between the two, the
        // statistic is thus the earlier use and the generator is the one reported.
        useFunction(g->GeneratorName, csGeneratorFunctionKind, g->Name);
    }

    // Each function name's first use, found through the uses themselves.
    CLHashSlots firstUse(functionUses.size());
    const std::size_t ahead = 16;
    for (std::size_t i = 0; i < functionUses.size(); ++i) {
        // The hashes are known beforehand, so the slot needed 16 steps later can be asked for now.
        // The test keeps the index inside the vector during the last 16 steps.
        if (i + ahead < functionUses.size())
            firstUse.prefetch(functionUses[i + ahead].Hash);
        const FunctionUse& u = functionUses[i];
        // place gives npos when the name is new, and index i then stands for it; otherwise it
        // gives the index of the earlier use. The comparison by text is needed because different
        // names can have the same hash.
        const std::size_t first = firstUse.place(
            u.Hash, i, [&functionUses, &u](std::size_t k) { return *functionUses[k].Function == *u.Function; });
        // Legality is reported at the first use alone, so an unusable name shared by many
        // statistics adds one line. Later uses are compared with the kind of the first: if A uses
        // "f" as kind 0, B as kind 1 and C as kind 0, just B is reported.
        if (first == CLHashSlots::npos) {
            if (!u.Legal)
                report("The function name " + bold(*u.Function) + " of " + bold(*u.User) + " is not a usable name.");
        } else if (functionUses[first].Kind != u.Kind) {
            report("The function " + bold(*u.Function) + " of " + bold(*u.User) + " is used as " +
                   csKindTexts[u.Kind] + " and by " + bold(*functionUses[first].User) + " as " +
                   csKindTexts[functionUses[first].Kind] + ".");
        }
    }

    // With no statistics there is nothing to choose from, so neither an empty nor an unknown
    // default counts as a problem.
    if (!statisticByName.empty()) {
        if (DefaultStatisticName.empty())
            report("No default fit statistic is chosen.");
        else if (!statisticByName.count(DefaultStatisticName))
            report("The default fit statistic " + bold(DefaultStatisticName) + " does not exist.");
    }

    auto checkRecommendations = [&](const RecommendationMap& map, const RecommendationMap& other,
                                    const auto& known, const char* what) {
        // Both maps are in name order: one walk along the other map finds each distribution.
        auto o = other.begin();
        // The position in the other map moves forward and never back, so the check takes one pass
        // over each map. For {a, c} against {b, c}: at a the position stays on b and a is reported
        // as missing; at c it steps past b and finds c.
        for (const auto& d : map) {
            while (o != other.end() && o->first < d.first)
                ++o;
            if (o == other.end() || o->first != d.first)
                report("The distribution " + bold(d.first) + " is missing from one of the recommendation lists.");
            // An entry without a list recommends nothing and is no problem. An unknown name is
            // reported for each distribution that recommends it.
            if (d.second)
                for (const std::string& n : *d.second)
                    if (!known.count(n))
                        report(std::string("The ") + what + " " + bold(n) + " recommended for " + bold(d.first) +
                               " does not exist.");
        }
    };
    // Called once in each direction, because a single walk finds only the distributions missing
    // from the other map. The parameter known is generic, as the two name tables hold different
    // value types.
    checkRecommendations(RecommendedStatisticsForDistribution, RecommendedSyntheticDataGeneratorsForDistribution,
                         statisticByName, "fit statistic");
    checkRecommendations(RecommendedSyntheticDataGeneratorsForDistribution, RecommendedStatisticsForDistribution,
                         generatorNames, "synthetic data generator");

    if (problems.empty())
        return false;
    for (const std::string& p : problems) {
        // The separator goes before a problem and not after it, so the text has no break at its
        // end, and text already in message is set apart from the first problem.
        if (!message.empty())
            message += "<br>";
        message += p;
    }
    // The space after the last \x escape also ends it; a hexadecimal digit directly behind it
    // would be taken as part of the escape. Problems are left uncounted only after 50 were listed,
    // so the leading break always has a line before it.
    if (unlisted)
        message += "<br>\xE2\x80\xA6 and " + std::to_string(unlisted) + (unlisted == 1 ? " more problem." : " more problems.");
    return true;
}

// ---------------------------------------------------------------------------------------------
// Statistic edits

bool CLFitStatisticRepository::functionUsedForOtherKind(const std::string& function, int kind) const
{
    // Many objects may lack a function, so an empty name never counts as a clash.
    if (function.empty())
        return false;
    // Uses of the same kind are no obstacle: several statistics may share one derivative function.
    // For a generator, kind is 6 and differs from each k, so all six functions of each statistic
    // are compared.
    for (const CLFitStatistic* s : FitStatisticList)
        if (s)
            for (int k = 0; k < CLFitStatistic::fkNumberOfStatisticFunctions; ++k)
                if (k != kind && s->Functions[k] == function)
                    return true;
    // Generators count as one kind of their own, so they are a clash for any statistic function
    // and are skipped when the question is about a generator.
    if (kind != csGeneratorFunctionKind)
        for (const CLSyntheticDataGenerator* g : SyntheticDataGeneratorList)
            if (g && g->generatorName() == function)
                return true;
    return false;
}

bool CLFitStatisticRepository::functionsConflict(const CLFitStatistic& statistic) const
{
    for (int k = 0; k < CLFitStatistic::fkNumberOfStatisticFunctions; ++k) {
        const std::string& f = statistic.Functions[k];
        if (f.empty())
            continue;
        if (functionUsedForOtherKind(f, k))
            return true;
        // The statistic is not in the list yet, so the search through the repository cannot see a
        // name it uses for two kinds itself. This loop compares its own functions with each other.
        for (int j = 0; j < CLFitStatistic::fkNumberOfStatisticFunctions; ++j)
            if (j != k && statistic.Functions[j] == f)
                return true;
    }
    return false;
}

EnErrorWarning CLFitStatisticRepository::renameFitStatistic(const std::string& oldName, const std::string& newName)
{
    CLFitStatistic* s = fitStatistic(oldName);
    if (!s)
        return ewThereIsNoSuchStatistic;
    // An unchanged name succeeds before the search for the new name, which would find the
    // statistic itself and call the name taken.
    if (oldName == newName)
        return ewOk;
    if (!isLegalName(newName))
        return ewIllegalName;
    if (fitStatistic(newName))
        return ewThereIsAlreadySuchAStatistic;
    // From here on nothing can be refused. The name is stored in several places as plain text, and
    // all of them have to follow, or lookups by the old name would fail: the default, the related
    // names and the recommendation lists.
    s->Name = newName;
    if (DefaultStatisticName == oldName)
        DefaultStatisticName = newName;
    // The renamed statistic is part of this walk, so a statistic that names itself as its goodness
    // of fit or parameter error statistic keeps doing so under the new name.
    for (CLFitStatistic* other : FitStatisticList) {
        if (!other)
            continue;
        if (other->GoodnessOfFitStatisticName == oldName)
            other->GoodnessOfFitStatisticName = newName;
        if (other->ParameterErrorStatisticName == oldName)
            other->ParameterErrorStatisticName = newName;
    }
    for (auto& d : RecommendedStatisticsForDistribution)
        renameInList(d.second, oldName, newName);
    return ewOk;
}

// Shared by the six setters below, which differ in the kind alone. An empty function name is
// allowed and clears the entry. A kind outside the array is answered like an unknown statistic.
EnErrorWarning CLFitStatisticRepository::setStatisticFunctionName(const std::string& statistic,
                                                                  CLFitStatistic::EnFunctionKind kind,
                                                                  const std::string& function)
{
    CLFitStatistic* s = fitStatistic(statistic);
    if (!s || kind < 0 || kind >= CLFitStatistic::fkNumberOfStatisticFunctions)
        return ewThereIsNoSuchStatistic;
    if (!function.empty() && !isLegalName(function))
        return ewIllegalName;
    // The statistic itself is in the list that is searched, so a function it already uses for
    // another kind is refused too. Its present function of the same kind does not get in the way,
    // and setting the same name again succeeds.
    if (functionUsedForOtherKind(function, kind))
        return ewFunctionWithSameNameDifferentTypeExists;
    s->Functions[kind] = function;
    return ewOk;
}

EnErrorWarning CLFitStatisticRepository::setFitStatisticFunctionName(const std::string& statistic,
                                                                     const std::string& function)
{
    return setStatisticFunctionName(statistic, CLFitStatistic::fkStatistic, function);
}

EnErrorWarning CLFitStatisticRepository::setDFitStatisticFunctionName(const std::string& statistic,
                                                                      const std::string& function)
{
    return setStatisticFunctionName(statistic, CLFitStatistic::fkDerivative, function);
}

EnErrorWarning CLFitStatisticRepository::setApproximateDDFitStatisticFunctionName(const std::string& statistic,
                                                                                  const std::string& function)
{
    return setStatisticFunctionName(statistic, CLFitStatistic::fkApproximateSecondDerivative, function);
}

EnErrorWarning CLFitStatisticRepository::setFitStatisticDApproximateDDName(const std::string& statistic,
                                                                           const std::string& function)
{
    return setStatisticFunctionName(statistic, CLFitStatistic::fkStatisticAndDerivatives, function);
}

EnErrorWarning CLFitStatisticRepository::setSquareRootVectorFunctionName(const std::string& statistic,
                                                                         const std::string& function)
{
    return setStatisticFunctionName(statistic, CLFitStatistic::fkSquareRootVector, function);
}

EnErrorWarning CLFitStatisticRepository::setDSquareRootVectorFunctionName(const std::string& statistic,
                                                                          const std::string& function)
{
    return setStatisticFunctionName(statistic, CLFitStatistic::fkSquareRootVectorDerivative, function);
}

EnErrorWarning CLFitStatisticRepository::addFitStatistic(CLFitStatistic* statistic)
{
    // A pointer that is already in the list is refused, because the repository would otherwise
    // delete the same object twice.
    if (!statistic || std::find(FitStatisticList.begin(), FitStatisticList.end(), statistic) != FitStatisticList.end())
        return ewNotOk;
    if (!isLegalName(statistic->Name))
        return ewIllegalName;
    if (fitStatistic(statistic->Name))
        return ewThereIsAlreadySuchAStatistic;
    // The name and the functions of a ready-made statistic meet the same rules as those set by the
    // edits. Its parameters and its references to other statistics are not examined here.
    if (functionsConflict(*statistic))
        return ewFunctionWithSameNameDifferentTypeExists;
    // The repository takes ownership at this point. After any of the refusals above, the object
    // still belongs to the caller.
    FitStatisticList.push_back(statistic);
    // The default choice offers only existing statistics, so a missing default could not be chosen.
    if (!fitStatistic(DefaultStatisticName))
        DefaultStatisticName = statistic->Name;
    return ewOk;
}

EnErrorWarning CLFitStatisticRepository::removeFitStatistic(const std::string& name)
{
    // Searched by iterator and not through fitStatistic, because the position is needed for
    // erasing.
    auto it = std::find_if(FitStatisticList.begin(), FitStatisticList.end(),
                           [&name](const CLFitStatistic* s) { return s && s->Name == name; });
    if (it == FitStatisticList.end())
        return ewThereIsNoSuchStatistic;
    // The object is handed over before its entry is erased, since the iterator is needed to reach
    // it. It goes to Retired and is not deleted here.
    Retired.retire(*it);
    FitStatisticList.erase(it);
    for (auto& d : RecommendedStatisticsForDistribution)
        if (d.second)
            d.second->remove(name);
    // Another statistic takes over as default: the first one left that is not null. Removing the
    // default "A" from A, B, C makes it "B"; removing the last statistic leaves the default empty.
    if (DefaultStatisticName == name) {
        const auto first = std::find_if(FitStatisticList.begin(), FitStatisticList.end(),
                                        [](const CLFitStatistic* s) { return s != nullptr; });
        DefaultStatisticName = first == FitStatisticList.end() ? std::string() : (*first)->Name;
    }
    return ewOk;
}

// ---------------------------------------------------------------------------------------------
// Generator edits

EnErrorWarning CLFitStatisticRepository::renameSDGenerator(const std::string& oldName, const std::string& newName)
{
    CLSyntheticDataGenerator* g = syntheticDataGenerator(oldName);
    if (!g)
        return ewNotOk;
    if (oldName == newName)
        return ewOk;
    if (!isLegalName(newName))
        return ewIllegalName;
    if (syntheticDataGenerator(newName))
        return ewThereIsAlreadySuchAStatistic;
    // Generator names are stored in one other place, the recommendation lists, so these are all
    // that has to follow. Statistics that happen to have the same name are not affected.
    g->setName(newName);
    for (auto& d : RecommendedSyntheticDataGeneratorsForDistribution)
        renameInList(d.second, oldName, newName);
    return ewOk;
}

EnErrorWarning CLFitStatisticRepository::setSyntheticDataGeneratorFunctionName(const std::string& generator,
                                                                               const std::string& function)
{
    CLSyntheticDataGenerator* g = syntheticDataGenerator(generator);
    if (!g)
        return ewThereIsNoSuchStatistic;
    if (!function.empty() && !isLegalName(function))
        return ewIllegalName;
    // Several generators may share one function. The clash looked for is a statistic that uses the
    // name for any of its six functions.
    if (functionUsedForOtherKind(function, csGeneratorFunctionKind))
        return ewFunctionWithSameNameDifferentTypeExists;
    g->setGeneratorName(function);
    return ewOk;
}

EnErrorWarning CLFitStatisticRepository::addSDGenerator(CLSyntheticDataGenerator* generator)
{
    // As for statistics, a second entry for the same object would lead to a double delete.
    // Ownership passes to the repository on ewOk and stays with the caller otherwise.
    if (!generator || std::find(SyntheticDataGeneratorList.begin(), SyntheticDataGeneratorList.end(), generator) !=
                          SyntheticDataGeneratorList.end())
        return ewNotOk;
    if (!isLegalName(generator->name()))
        return ewIllegalName;
    if (syntheticDataGenerator(generator->name()))
        return ewThereIsAlreadySuchAStatistic;
    if (functionUsedForOtherKind(generator->generatorName(), csGeneratorFunctionKind))
        return ewFunctionWithSameNameDifferentTypeExists;
    SyntheticDataGeneratorList.push_back(generator);
    return ewOk;
}

EnErrorWarning CLFitStatisticRepository::removeSDGenerator(const std::string& name)
{
    auto it = std::find_if(SyntheticDataGeneratorList.begin(), SyntheticDataGeneratorList.end(),
                           [&name](const CLSyntheticDataGenerator* g) { return g && g->name() == name; });
    if (it == SyntheticDataGeneratorList.end())
        return ewNotOk;
    Retired.retire(*it);
    SyntheticDataGeneratorList.erase(it);
    // The name also leaves the recommendations of each distribution, so these do not point to a
    // generator that is gone.
    for (auto& d : RecommendedSyntheticDataGeneratorsForDistribution)
        if (d.second)
            d.second->remove(name);
    return ewOk;
}

// ---------------------------------------------------------------------------------------------
// Distributions and recommendations

EnErrorWarning CLFitStatisticRepository::renameDistribution(const std::string& oldName, const std::string& newName)
{
    auto s = RecommendedStatisticsForDistribution.find(oldName);
    auto g = RecommendedSyntheticDataGeneratorsForDistribution.find(oldName);
    // A distribution counts as known if either map has it; the rename then brings it into both.
    if (s == RecommendedStatisticsForDistribution.end() && g == RecommendedSyntheticDataGeneratorsForDistribution.end())
        return ewNotOk;
    if (oldName == newName)
        return ewOk;
    if (!isLegalName(newName))
        return ewIllegalName;
    // The new name must be free in both maps. This also protects the lists: the assignment to
    // map[newName] below would otherwise replace the pointer of an existing entry and leak its
    // list.
    if (RecommendedStatisticsForDistribution.count(newName) ||
        RecommendedSyntheticDataGeneratorsForDistribution.count(newName))
        return ewThereIsAlreadySuchAStatistic;
    // Moves the entry with its list, and gives a map that lacked the distribution an empty one.
    auto move = [&](RecommendationMap& map, RecommendationMap::iterator it) {
        std::list<std::string>* list = nullptr;
        // The list pointer is saved before the entry is erased. Erasing frees the entry but not
        // the list, which is then hung under the new key. A map without the entry gets a null
        // list, which the rest of the code treats as empty and recommendations() replaces when
        // something is added.
        if (it != map.end()) {
            list = it->second;
            map.erase(it);
        }
        map[newName] = list;
    };
    move(RecommendedStatisticsForDistribution, s);
    move(RecommendedSyntheticDataGeneratorsForDistribution, g);
    return ewOk;
}

std::string CLFitStatisticRepository::addNewDistribution()
{
    // Takes the smallest free number: with noname0 and noname2 present, the new one is noname1. A
    // name counts as taken if either map has it. The empty string is returned if no number is
    // free.
    for (long n = 0; n < LONG_MAX; ++n) {
        const std::string name = "noname" + ConvLongToString(n);
        if (RecommendedStatisticsForDistribution.count(name) ||
            RecommendedSyntheticDataGeneratorsForDistribution.count(name))
            continue;
        // Both maps get an entry with a list of its own, so the new distribution passes the check
        // that compares the two maps.
        RecommendedStatisticsForDistribution[name] = new std::list<std::string>;
        RecommendedSyntheticDataGeneratorsForDistribution[name] = new std::list<std::string>;
        return name;
    }
    return std::string();
}

EnErrorWarning CLFitStatisticRepository::removeDistribution(const std::string& name)
{
    bool found = false;
    // Both maps are searched even after a hit, so the distribution vanishes completely, and being
    // in one of them is enough for success. The list is deleted before its entry, which holds the
    // pointer to it.
    for (RecommendationMap* map : {&RecommendedStatisticsForDistribution, &RecommendedSyntheticDataGeneratorsForDistribution}) {
        auto it = map->find(name);
        if (it != map->end()) {
            delete it->second;
            map->erase(it);
            found = true;
        }
    }
    return found ? ewOk : ewNotOk;
}

std::list<std::string>* CLFitStatisticRepository::recommendations(const std::string& distribution, bool statistics,
                                                                  bool create)
{
    RecommendationMap& map =
        statistics ? RecommendedStatisticsForDistribution : RecommendedSyntheticDataGeneratorsForDistribution;
    auto it = map.find(distribution);
    // An unknown distribution gives null even when create is set. That flag just supplies a list
    // missing from an existing entry, so a mistyped name cannot add a distribution.
    if (it == map.end())
        return nullptr;
    if (!it->second && create)
        it->second = new std::list<std::string>;
    return it->second;
}

void CLFitStatisticRepository::recommendAdditionalStatisticForDistribution(const std::string& statistic,
                                                                           const std::string& distribution)
{
    // An unknown statistic is ignored without a report, which keeps names of missing statistics
    // out of the lists.
    if (!fitStatistic(statistic))
        return;
    std::list<std::string>* list = recommendations(distribution, true, true);
    // A statistic already recommended keeps its place and is not added again; a new one goes to
    // the end, the lowest position.
    if (list && std::find(list->begin(), list->end(), statistic) == list->end())
        list->push_back(statistic);
}

void CLFitStatisticRepository::recommendAdditionalSDGeneratorForDistribution(const std::string& generator,
                                                                             const std::string& distribution)
{
    if (!syntheticDataGenerator(generator))
        return;
    // The second argument selects the map of the generators, the third lets a missing list be
    // made, as one is needed to hold the new name.
    std::list<std::string>* list = recommendations(distribution, false, true);
    if (list && std::find(list->begin(), list->end(), generator) == list->end())
        list->push_back(generator);
}

void CLFitStatisticRepository::doNotRecommendStatisticSDGForDistribution(const std::string& distribution,
                                                                         const std::string& name, bool statistics)
{
    // The name need not belong to an existing object, so a stale recommendation can be removed as
    // well. No list is created, because there would be nothing in it to remove.
    if (std::list<std::string>* list = recommendations(distribution, statistics, false))
        list->remove(name);
}

namespace {
// Known in this source alone, so moveRecommendation takes the direction as an int.
enum EnMove { mvFront, mvEnd, mvUp, mvDown };
}

void CLFitStatisticRepository::moveRecommendation(const std::string& distribution, const std::string& name,
                                                  bool statistics, int where)
{
    std::list<std::string>* list = recommendations(distribution, statistics, false);
    if (!list)
        return;
    // An unknown distribution or name leaves everything as it is, without a report.
    auto it = std::find(list->begin(), list->end(), name);
    if (it == list->end())
        return;
    switch (where) {
    // splice relinks the item within its own list, so no string is copied. Moving an item that is
    // already at the front changes nothing.
    case mvFront: list->splice(list->begin(), *list, it); break;
    case mvEnd: list->splice(list->end(), *list, it); break;
    case mvUp:
        // The first item cannot go higher, and std::prev of the beginning would be invalid.
        // Otherwise the item is put before its predecessor: moving c in a, b, c gives a, c, b.
        if (it != list->begin())
            list->splice(std::prev(it), *list, it);
        break;
    case mvDown: {
        auto next = std::next(it);
        // splice inserts before the given position, so the target is the place after the next
        // item: moving a in a, b, c puts it before c and gives b, a, c. If the next item is the
        // last, that place is the end of the list, which is valid. The last item itself stays
        // where it is.
        if (next != list->end())
            list->splice(std::next(next), *list, it);
        break;
    }
    }
}

void CLFitStatisticRepository::moveToFrontRecommendStatisticSDGForDistribution(const std::string& distribution,
                                                                               const std::string& name,
                                                                               bool statistics)
{
    moveRecommendation(distribution, name, statistics, mvFront);
}

void CLFitStatisticRepository::moveToEndRecommendStatisticSDGForDistribution(const std::string& distribution,
                                                                             const std::string& name, bool statistics)
{
    moveRecommendation(distribution, name, statistics, mvEnd);
}

void CLFitStatisticRepository::moveUpRecommendStatisticSDGForDistribution(const std::string& distribution,
                                                                          const std::string& name, bool statistics)
{
    moveRecommendation(distribution, name, statistics, mvUp);
}

void CLFitStatisticRepository::moveDownRecommendStatisticSDGForDistribution(const std::string& distribution,
                                                                            const std::string& name, bool statistics)
{
    moveRecommendation(distribution, name, statistics, mvDown);
}
