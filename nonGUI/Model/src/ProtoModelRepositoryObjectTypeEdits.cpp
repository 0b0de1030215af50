// Edits of one object type that its editor makes: depth, numbering starts, the numerosities of
// its child types, the order of its parents, its allowed submodel types and count-together pairs.

#include "ProtoModelRepository.h"

#include <algorithm>
#include <set>

using namespace OrvaneNamespace;

namespace {

// Moves the entry `moved` of a list before the entry `before` ("" = to the end). The two
// comparisons are the element's name: a pointer list and a name list share this.
template <typename List, typename Name>
EnErrorWarning moveEntryBefore(List& list, const std::string& moved, const std::string& before, Name name)
{
    // Both searches take the first entry with a matching name, and a name that is not found
    // answers ewNotOk before the list is touched.
    auto from = std::find_if(list.begin(), list.end(), [&](const auto& e) { return name(e) == moved; });
    if (from == list.end())
        return ewNotOk;
    auto to = list.end();
    if (!before.empty()) {
        to = std::find_if(list.begin(), list.end(), [&](const auto& e) { return name(e) == before; });
        if (to == list.end())
            return ewNotOk;
    }
    // Two requests leave the order as it is: the entry should go before itself, or it already
    // stands directly before `to`. With A, B, C, moving A before B stops here, and so does moving
    // C to the end, because the position after C is then `to` itself.
    if (to == from || std::next(from) == to)
        return ewOkNothingChanged;
    // Splicing within one list relinks the node and copies no element, so iterators to the entries
    // stay valid. With A, B, C, moving C before A gives C, A, B.
    list.splice(to, list, from);
    return ewOk;
}

// A null entry of a pointer list gets the empty name, so the searches can compare names without
// testing each pointer first.
std::string objectName(const CLProtoPhysObjNot* ob) { return ob ? ob->name() : std::string(); }
std::string plainName(const std::string& s) { return s; }

// Looks for the pair in the given order only: (B, A) is not found when just (A, B) is held. The
// whole range of the key has to be walked, because one child can be paired with several others.
bool hasPair(const std::multimap<std::string, std::string>& map, const std::string& a, const std::string& b)
{
    auto range = map.equal_range(a);
    for (auto i = range.first; i != range.second; ++i)
        if (i->second == b)
            return true;
    return false;
}

bool erasePair(std::multimap<std::string, std::string>& map, const std::string& a, const std::string& b)
{
    auto range = map.equal_range(a);
    for (auto i = range.first; i != range.second; ++i)
        if (i->second == b) {
            // The return has to follow at once, since erasing invalidates `i` and the loop would
            // otherwise step on from it. One matching entry goes per call.
            map.erase(i);
            return true;
        }
    return false;
}

// Runs `edit` on the object type, or answers why there is none (43 for the model type, else ewNotOk).
template <typename Edit>
EnErrorWarning editObjectType(const CLProtoModelRepository& rep, const std::string& model, const std::string& object,
                              Edit edit)
{
    // The repository is const here, yet the edit can change the object type, because modelType()
    // hands out a non-const pointer. Once both lookups succeed, the code that `edit` returns goes
    // back to the caller unchanged.
    CLProtoModel* m = rep.modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    CLProtoPhysObjNot* ob = m->objectType(object);
    return ob ? edit(*ob) : ewNotOk;
}

// `field` is a pointer to member, which lets the setters for depth, initial number and initial
// group number share one range check. Both ends of the range are allowed, and a refused value
// leaves the field untouched.
EnErrorWarning setObjectNumber(const CLProtoModelRepository& rep, const std::string& model,
                               const std::string& object, long CLProtoPhysObjNot::*field, long value, long minimum,
                               long maximum)
{
    return editObjectType(rep, model, object, [&](CLProtoPhysObjNot& ob) {
        if (value < minimum || value > maximum)
            return ewNotOk;
        if (ob.*field == value)
            return ewOkNothingChanged;
        ob.*field = value;
        return ewOk;
    });
}

EnErrorWarning setNumerosity(const CLProtoModelRepository& rep, const std::string& model, const std::string& object,
                             const std::string& child, long value, bool minimum)
{
    return editObjectType(rep, model, object, [&](CLProtoPhysObjNot& ob) {
        // The child test has to come before the lookup in ChildLimits: [] on a map adds an entry
        // for a key it lacks, and a name that is no child must not get one. Values from 0 up to
        // and including MaximumNumerosity pass.
        if (!ob.childType(child) || value < 0 || value > CLProtoModelRepository::MaximumNumerosity)
            return ewNotOk;
        CLChildTypeLimits& limits = ob.ChildLimits[child];
        // Both are references into the stored limits, so the assignments below change the object
        // type itself. Choosing them by `minimum` lets one body serve both setters.
        long& own = minimum ? limits.Minimum : limits.Maximum;
        long& other = minimum ? limits.Maximum : limits.Minimum;
        if (own == value)
            return ewOkNothingChanged;
        own = value;
        // Keeps Minimum <= Maximum by pulling the other limit along instead of refusing. With
        // limits 2 and 5, a new minimum of 7 makes both 7 and a new maximum of 1 makes both 1,
        // while a new minimum of 4 leaves the 5 alone. The separate code tells the caller that a
        // limit it did not name has changed too.
        if (minimum ? other < value : other > value) {
            other = value;
            return ewOkButThereWereAdditionalChanges;
        }
        return ewOk;
    });
}

bool isAllowedSubmodel(const CLProtoPhysObjNot& ob, const std::string& modelType)
{
    return std::find(ob.SubmodelTypeNames.begin(), ob.SubmodelTypeNames.end(), modelType) !=
           ob.SubmodelTypeNames.end();
}

} // namespace

EnErrorWarning CLProtoModelRepository::setGroupDepthOfProtoObject(const std::string& model,
                                                                  const std::string& object, long depth)
{
    return setObjectNumber(*this, model, object, &CLProtoPhysObjNot::GroupDepth, depth, 0, MaximumGroupDepth);
}

EnErrorWarning CLProtoModelRepository::setInitialNumberOfProtoObject(const std::string& model,
                                                                     const std::string& object, long number)
{
    // Numbering may start below zero: the range is symmetric and includes both ends, unlike that
    // of the depth, which starts at 0.
    return setObjectNumber(*this, model, object, &CLProtoPhysObjNot::InitialNumber, number, -MaximumInitialNumber,
                           MaximumInitialNumber);
}

EnErrorWarning CLProtoModelRepository::setInitialGroupNumberOfProtoObject(const std::string& model,
                                                                          const std::string& object, long number)
{
    return setObjectNumber(*this, model, object, &CLProtoPhysObjNot::InitialGroupNumber, number,
                           -MaximumInitialNumber, MaximumInitialNumber);
}

EnErrorWarning CLProtoModelRepository::setMinimumNumerosityOfProtoObject(const std::string& model,
                                                                         const std::string& object,
                                                                         const std::string& child, long minimum)
{
    return setNumerosity(*this, model, object, child, minimum, true);
}

EnErrorWarning CLProtoModelRepository::setMaximumNumerosityOfProtoObject(const std::string& model,
                                                                         const std::string& object,
                                                                         const std::string& child, long maximum)
{
    return setNumerosity(*this, model, object, child, maximum, false);
}

EnErrorWarning CLProtoModelRepository::setChildMayNotBePresentOfProtoObject(const std::string& model,
                                                                            const std::string& object,
                                                                            const std::string& child, bool mayNotBe)
{
    return editObjectType(*this, model, object, [&](CLProtoPhysObjNot& ob) {
        if (!ob.childType(child))
            return ewNotOk;
        // The flag shares its entry with the child's numerosities but is independent of them:
        // setting it does not alter Minimum or Maximum.
        bool& held = ob.ChildLimits[child].MayNotBePresent;
        if (held == mayNotBe)
            return ewOkNothingChanged;
        held = mayNotBe;
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::moveParentBefore(const std::string& model, const std::string& object,
                                                        const std::string& parent, const std::string& before)
{
    return editObjectType(*this, model, object, [&](CLProtoPhysObjNot& ob) {
        return moveEntryBefore(ob.ParentTypes, parent, before, objectName);
    });
}

EnErrorWarning CLProtoModelRepository::moveParentToFront(const std::string& model, const std::string& object,
                                                         const std::string& parent)
{
    return editObjectType(*this, model, object, [&](CLProtoPhysObjNot& ob) {
        // front() on an empty list is undefined, so this case has to leave first. The name of the
        // present first parent then serves as `before`; a parent that already is first is found at
        // the same position twice and answers ewOkNothingChanged.
        if (ob.ParentTypes.empty())
            return ewNotOk;
        return moveEntryBefore(ob.ParentTypes, parent, objectName(ob.ParentTypes.front()), objectName);
    });
}

EnErrorWarning CLProtoModelRepository::moveParentToEnd(const std::string& model, const std::string& object,
                                                       const std::string& parent)
{
    return moveParentBefore(model, object, parent, std::string());
}

EnErrorWarning CLProtoModelRepository::moveInModelPossibilitiesListOfProtoObject(const std::string& model,
                                                                                 const std::string& object,
                                                                                 const std::string& modelType,
                                                                                 const std::string& before)
{
    // Reordering needs no cycle check as adding does, because the set of allowed model types stays
    // the same.
    return editObjectType(*this, model, object, [&](CLProtoPhysObjNot& ob) {
        return moveEntryBefore(ob.SubmodelTypeNames, modelType, before, plainName);
    });
}

// Whether model type `from`, through the submodels its object types allow, reaches `target`.
bool CLProtoModelRepository::reachesModelType(const std::string& from, const std::string& target) const
{
    // Breadth-first search: `open` holds the names still to visit and `seen` those already
    // expanded. Without `seen`, a cycle among the model types would keep the loop running for
    // ever.
    std::set<std::string> seen;
    std::list<std::string> open{from};
    while (!open.empty()) {
        // This has to be a copy, because pop_front() destroys the element that a reference would
        // point to.
        const std::string name = open.front();
        open.pop_front();
        // Tested before anything is expanded, so a model type reaches itself. That is what stops
        // the callers below from offering or accepting a model type as its own submodel.
        if (name == target)
            return true;
        if (!seen.insert(name).second)
            continue;
        // A name without a model type is a dead end: it adds nothing to `open`, and the search
        // goes on with the rest.
        if (const CLProtoModel* m = modelType(name))
            for (const CLProtoPhysObjNot* ob : m->objectTypes())
                if (ob)
                    open.insert(open.end(), ob->SubmodelTypeNames.begin(), ob->SubmodelTypeNames.end());
    }
    return false;
}

void CLProtoModelRepository::fillListWithPossibleSubmodelTypesForProtoObject(const std::string& model,
                                                                             const std::string& object,
                                                                             std::list<std::string>& out) const
{
    // Names are appended to `out` without clearing it, and an unknown model or object type leaves
    // it as it was. The tests mirror those of addToModelPossibilitiesOfProtoObject, so a name
    // offered here is accepted there as long as the repository has not changed in between.
    editObjectType(*this, model, object, [&](CLProtoPhysObjNot& ob) {
        for (const auto& e : ModelTypeMap)
            if (!isAllowedSubmodel(ob, e.first) && !reachesModelType(e.first, model))
                out.push_back(e.first);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::addToModelPossibilitiesOfProtoObject(const std::string& model,
                                                                            const std::string& object,
                                                                            const std::string& modelType)
{
    return editObjectType(*this, model, object, [&](CLProtoPhysObjNot& ob) {
        // The last test keeps the submodel relation free of new cycles. If A allows B and B allows
        // C, adding A to an object type of C asks whether A reaches C; the search goes A, B, C,
        // and the edit is refused.
        if (!ModelTypeMap.count(modelType) || isAllowedSubmodel(ob, modelType) || reachesModelType(modelType, model))
            return ewNotOk;
        ob.SubmodelTypeNames.push_back(modelType);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::removeFromModelPossibilitiesOfProtoObject(const std::string& model,
                                                                                 const std::string& object,
                                                                                 const std::string& modelType)
{
    return editObjectType(*this, model, object, [&](CLProtoPhysObjNot& ob) {
        auto f = std::find(ob.SubmodelTypeNames.begin(), ob.SubmodelTypeNames.end(), modelType);
        if (f == ob.SubmodelTypeNames.end())
            return ewNotOk;
        ob.SubmodelTypeNames.erase(f);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::countTheseChildrenTogether(const std::string& model,
                                                                  const std::string& object,
                                                                  const std::string& first,
                                                                  const std::string& second)
{
    return editObjectType(*this, model, object, [&](CLProtoPhysObjNot& ob) {
        // A child cannot be paired with itself, and both names must be child types of this object
        // type.
        if (first == second || !ob.childType(first) || !ob.childType(second))
            return ewNotOk;
        // A pair is stored in both directions, (A, B) and (B, A), so that a lookup by either child
        // finds the other. The edit counts as done already only when both entries exist.
        if (hasPair(ob.CountTogether, first, second) && hasPair(ob.CountTogether, second, first))
            return ewOkNothingChanged;
        // CountTogether is a multimap and would accept a second identical entry, so each direction
        // is tested on its own. If just one is present, only the missing one is added.
        if (!hasPair(ob.CountTogether, first, second))
            ob.CountTogether.emplace(first, second);
        if (!hasPair(ob.CountTogether, second, first))
            ob.CountTogether.emplace(second, first);
        return ewOk;
    });
}

bool CLProtoModelRepository::doNotCountTheseChildrenTogether(const std::string& model, const std::string& object,
                                                             const std::string& first, const std::string& second)
{
    return editObjectType(*this, model, object, [&](CLProtoPhysObjNot& ob) {
               // Both erasures run before their results are combined. Written as one ||
               // expression, a success of the first would skip the second and leave half of the
               // pair behind.
               const bool one = erasePair(ob.CountTogether, first, second);
               const bool other = erasePair(ob.CountTogether, second, first);
               // Finding either direction is enough for success. The outer comparison turns the
               // code into the bool, so an unknown model or object type and an unknown pair all
               // come back as false.
               return one || other ? ewOk : ewNotOk;
           }) == ewOk;
}
