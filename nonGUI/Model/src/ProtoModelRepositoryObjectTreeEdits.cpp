/*
 * Adds, attaches, removes, reorders and renames the object types in a model type's tree and the
 * property types they hold, and proposes free names for new ones. The edits resolve their target
 * through treeEditTarget and make their checks before they change anything. An object type may
 * have several parents, so removing a child first cuts one parent's hold, and the child and its
 * descendants leave the model only if the root no longer reaches them. Other structures refer to
 * object types and properties by name or by pointer, so a removal or a rename must also update
 * those. What is removed goes to Retired instead of being deleted here.
 */
#include "ProtoModelRepository.h"

#include "ConstStrings.h"
#include "NameRules.h"
#include "NumericAuxiliary.h"

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

using namespace OrvaneNamespace;

namespace {

const std::string csAutomaticObjectTypeStem = "ObjectType";

// The first "<stem><n>" (n counting from *counter) that is a usable name `taken` refuses; *counter
// becomes n. "" when the stem makes no usable name.
template <typename Taken> std::string numberedFreeName(const std::string& stem, long* counter, Taken taken)
{
    // A null or negative counter starts at 0, and stopping below LONG_MAX keeps ++n from
    // overflowing. With stem "ObjectType", *counter 3 and "ObjectType3" taken, the result is
    // "ObjectType4" and *counter becomes 4, not 5, so a repeated call gives the same name until it
    // is used.
    for (long n = counter && *counter > 0 ? *counter : 0; n < LONG_MAX; ++n) {
        const std::string name = stem + ConvLongToString(n);
        // The first unusable name ends the search at once and leaves *counter as it was.
        if (!isLegalName(name))
            return std::string();
        if (!taken(name)) {
            if (counter)
                *counter = n;
            return name;
        }
    }
    return std::string();
}

bool endsWithRangeSuffix(const std::string& name)
{
    const std::string& suffix = csParamDistributionRangeSuffix;
    // The size test must come first, or the unsigned subtraction would wrap for a name shorter
    // than the suffix. A name equal to the suffix also counts.
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The entry of a list of named core objects (null entries skipped).
template <typename T> typename std::list<T*>::iterator named(std::list<T*>& list, const std::string& name)
{
    return std::find_if(list.begin(), list.end(), [&](const T* x) { return x && x->name() == name; });
}

// Moves the entry `name` before `before` ("" = the end; the entry itself = where it is).
template <typename T>
EnErrorWarning moveNamedBefore(std::list<T*>& list, const std::string& name, const std::string& before,
                               EnErrorWarning missing)
{
    auto moved = named(list, name);
    if (moved == list.end())
        return missing;
    // Tested after the lookup, so an unknown name is reported as missing even when it is its own
    // anchor.
    if (before == name)
        return ewOk;
    // end() has two meanings here: the wanted place when `before` is empty, and an unknown anchor
    // otherwise, which is refused next.
    auto at = before.empty() ? list.end() : named(list, before);
    if (at == list.end() && !before.empty())
        return ewNotOk;
    // The splice relinks the node without copying it, so pointers and iterators to the entries
    // stay valid. Moving C before A in A, B, C gives C, A, B.
    list.splice(at, list, moved);
    return ewOk;
}

template <typename T>
EnErrorWarning moveNamedToFront(std::list<T*>& list, const std::string& name, EnErrorWarning missing)
{
    auto moved = named(list, name);
    if (moved == list.end())
        return missing;
    list.splice(list.begin(), list, moved);
    return ewOk;
}

// The model type and the object type an edit addresses, or why there is none.
struct CLTreeEditTarget {
    CLProtoModel* Model = nullptr;
    CLProtoPhysObjNot* Object = nullptr;
    EnErrorWarning Refusal = ewOk;
};

// Callers must test Refusal before using Object, which is null on a refusal. An unknown model and
// an unknown object type give different codes.
CLTreeEditTarget treeEditTarget(const CLProtoModelRepository& rep, const std::string& model,
                                const std::string& objectType)
{
    CLTreeEditTarget t;
    t.Model = rep.modelType(model);
    if (!t.Model)
        t.Refusal = ewThereIsNoSuchModelType;
    else if (!(t.Object = t.Model->objectType(objectType)))
        t.Refusal = ewNotOk;
    return t;
}

// Why `before` cannot anchor an insertion into `list`, or ewOk.
template <typename T> EnErrorWarning anchorRefusal(std::list<T*>& list, const std::string& before)
{
    // An empty anchor is always fine, since it means the end of the list.
    return before.empty() || named(list, before) != list.end() ? ewOk : ewNotOk;
}

// Every object type the root reaches, the root included.
std::set<const CLProtoPhysObjNot*> reachedFrom(const CLProtoPhysObjNot* root)
{
    std::set<const CLProtoPhysObjNot*> seen;
    if (!root)
        return seen;
    // Walks the tree with an explicit stack. A type is pushed only when its insertion into `seen`
    // is new, so one shared by several parents is expanded once.
    std::vector<const CLProtoPhysObjNot*> stack{root};
    seen.insert(root);
    while (!stack.empty()) {
        const CLProtoPhysObjNot* o = stack.back();
        stack.pop_back();
        for (const CLProtoPhysObjNot* c : o->ChildTypes)
            if (c && seen.insert(c).second)
                stack.push_back(c);
    }
    return seen;
}

template <typename Map, typename Erase> void eraseFromMultimap(Map& map, Erase erase)
{
    // erase returns the entry after the removed one; advancing an erased iterator would be
    // undefined.
    for (auto i = map.begin(); i != map.end();)
        i = erase(*i) ? map.erase(i) : std::next(i);
}

// The multimap with every key and value `from` written as `to`; entries keep their order.
void renameInCountTogether(std::multimap<std::string, std::string>& together, const std::string& from,
                           const std::string& to)
{
    // Keys of a multimap cannot be changed in place, so the whole map is rebuilt and swapped in.
    // Renaming A to D turns (A,B), (C,A) into (D,B), (C,D); entries with equal keys stay in their
    // former sequence.
    std::multimap<std::string, std::string> renamed;
    for (const auto& e : together)
        renamed.emplace(e.first == from ? to : e.first, e.second == from ? to : e.second);
    together.swap(renamed);
}

void renameInObjectPaths(CLPartition* partition, const std::string& from, const std::string& to)
{
    if (!partition)
        return;
    std::vector<CLCategory*> categories(partition->Categories.begin(), partition->Categories.end());
    // TheRest is held apart from the Categories list but has paths of its own, so it joins the
    // walk. It may be null, which the loop skips.
    categories.push_back(partition->TheRest);
    for (CLCategory* c : categories) {
        if (!c || !c->SubCategories)
            continue;
        for (CLsubCategory* s : *c->SubCategories) {
            if (!s)
                continue;
            for (CLCompBranch* b : s->BranchList) {
                if (!b)
                    continue;
                // A path is a list of names, so an element is replaced only when it equals `from`
                // as a whole; a longer name that contains it is left alone.
                for (std::list<std::string>* path : b->ObjectPaths)
                    if (path)
                        std::replace(path->begin(), path->end(), from, to);
            }
        }
    }
}

bool isSizeParameterWithRole(const CLProtoModel& m, const std::string& property)
{
    const CLArrayAndTheirSizeNames* roles = m.ArraySizeNames;
    return roles && (roles->NexpSizeParameter == property || roles->NtheoSizeParameter == property ||
                     roles->Ntheo1SizeParameter == property || roles->Ntheo2SizeParameter == property);
}

bool isSizeParameterOfAnArray(const CLProtoModel& m, const std::string& property)
{
    // The size parameter is the second name of each pair in the five lists. A null ModArrays ends
    // the loop before its first step.
    for (int k = 0; m.ModArrays && k < 5; ++k)
        for (const auto* pair : m.ModArrays[k])
            if (pair && pair->second == property)
                return true;
    return false;
}

bool isUsedByAGenerator(const CLProtoModel& m, const std::string& property)
{
    // A generator also depends on the property from which its type identifier is read, even if no
    // range or related parameter names it.
    for (const CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators)
        if (g && (g->isPropertyUsed(property) || g->typeIdentifierPropertyName() == property))
            return true;
    return false;
}

// Why the root's property type cannot go, in the order the editors explain it; ewOk if it can.
EnErrorWarning rootPropertyRemovalRefusal(const CLProtoModel& m, const std::string& property)
{
    // The first reason that applies wins: a size parameter of an array that also has a role is
    // reported for the array. A property that is the dependent or independent switch may go once
    // no plot options or generators remain, and removePropertyFrom then clears the switch.
    if (m.DependentVariableSwitch == property && !m.DependentVariablePlotOptions.empty())
        return ewThereAreAlreadyDependentVariablePlotOptions;
    if (m.IndependentVariableSwitch == property && !m.SimulationPointGenerators.empty())
        return ewThereAreAlreadySimulationPointGenerators;
    if (isSizeParameterOfAnArray(m, property))
        return ewThereIsAtLeastOneArrayUsingThisAsSizeParameter;
    if (isUsedByAGenerator(m, property))
        return ewPropertyIsUsedByAtLeastOneSimulationPointGenerator;
    if (isSizeParameterWithRole(m, property))
        return ewSizeParameterHasARole;
    // Unlike the two switches above, this one blocks the removal as long as it is set to the
    // property, because removePropertyFrom does not clear it.
    if (m.CalculateAtExperimentalPointsSwitch == property)
        return ewItIsUsedAsCalculateAtExperimentalPointsSwitch;
    return ewOk;
}

} // namespace

// ---------------------------------------------------------------- automatic names

std::string CLProtoModelRepository::giveAutomaticObjectTypeName(const std::string& model, long* counter) const
{
    const CLProtoModel* m = modelType(model);
    if (!m)
        return std::string();
    // A name is free only if no object type in the whole model has it, not just none among the
    // siblings.
    return numberedFreeName(csAutomaticObjectTypeStem, counter,
                            [m](const std::string& n) { return m->objectType(n) != nullptr; });
}

std::string CLProtoModelRepository::giveAutomaticPropertyTypeName(const std::string& model,
                                                                  const std::string& objectType, long* counter,
                                                                  const std::string& stem) const
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, objectType);
    if (t.Refusal != ewOk)
        return std::string();
    const CLProtoPhysObjNot* ob = t.Object;
    // Only this object type is searched, so another one may already hold a property with the
    // proposed name.
    return numberedFreeName(stem, counter, [ob](const std::string& n) { return ob->protoProperty(n) != nullptr; });
}

// ---------------------------------------------------------------- child object types

EnErrorWarning CLProtoModelRepository::addProtoObjectToWithName(const std::string& model, const std::string& parent,
                                                                const std::string& newName,
                                                                const std::string& before)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, parent);
    if (t.Refusal != ewOk)
        return t.Refusal;
    if (!isLegalName(newName))
        return ewIllegalName;
    // Looked up in the whole model, since object types are found by name alone and a second one
    // with the same name would be ambiguous.
    if (t.Model->objectType(newName))
        return ewThereIsAlreadyAComponentWithSuchAName;
    // The anchor is checked before the object type is created; if only the move below found it
    // missing, the new child would already be in the model. The condition relies on ewOk being
    // zero.
    if (EnErrorWarning refusal = anchorRefusal(t.Object->ChildTypes, before))
        return refusal;
    t.Model->addObjectType(newName, t.Object);
    return moveNamedBefore(t.Object->ChildTypes, newName, before, ewNotOk);
}

EnErrorWarning CLProtoModelRepository::addAvailableProtoObjectTo(const std::string& model, const std::string& parent,
                                                                 const std::string& existing,
                                                                 const std::string& before)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, parent);
    if (t.Refusal != ewOk)
        return t.Refusal;
    // The refusals that follow keep the tree free of loops and double entries. If A is the parent
    // of B, attaching A under B is forbidden because A is an ancestor of B.
    CLProtoPhysObjNot* child = t.Model->objectType(existing);
    if (!child)
        return ewNotOk;
    // The root is everyone's ancestor, so it never becomes a child either.
    if (child == t.Object || t.Object->childType(existing) || child->isAncestorOf(t.Object) ||
        child == t.Model->ModeledPhyObjNotType)
        return ewForbidden;
    if (EnErrorWarning refusal = anchorRefusal(t.Object->ChildTypes, before))
        return refusal;
    // The child is shared, not copied: it gains one more parent, so a change to it shows under
    // each of them.
    t.Object->attachChild(child);
    return moveNamedBefore(t.Object->ChildTypes, existing, before, ewNotOk);
}

EnErrorWarning CLProtoModelRepository::removeProtoObjectWithNameFrom(const std::string& model,
                                                                     const std::string& parent,
                                                                     const std::string& child)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, parent);
    if (t.Refusal != ewOk)
        return t.Refusal;
    CLProtoPhysObjNot* x = t.Object->childType(child);
    if (!x)
        return ewNotOk;
    // Detached first, because the test of ParentTypes below must see only the parents that remain.
    t.Object->detachChild(x);
    // These pairs belong to this parent alone, so they go even when the child lives on under
    // another one.
    eraseFromMultimap(t.Object->CountTogether, [&](const std::pair<const std::string, std::string>& e) {
        return e.first == child || e.second == child;
    });
    if (!x->ParentTypes.empty())
        return ewOk; // another parent still reaches it from the root (the tree has no loops)

    // Retire what only reached the root through the removed child.
    const std::set<const CLProtoPhysObjNot*> reached = reachedFrom(t.Model->ModeledPhyObjNotType);
    // The three containers describe the same object types: pointers for quick lookup, names for
    // the rules that refer to types by name, and a vector that serves as the work list and keeps
    // the non-const pointers to retire.
    std::set<const CLProtoPhysObjNot*> gone{x};
    std::set<std::string> goneNames{x->name()};
    std::vector<CLProtoPhysObjNot*> retiring{x};
    // The loop goes by index because the vector grows while it runs. If the root has children A
    // and C, and both have B, removing A from the root retires A alone, since B is still reached
    // through C; a child that only A has would go too.
    for (std::size_t i = 0; i < retiring.size(); ++i)
        for (CLProtoPhysObjNot* c : retiring[i]->ChildTypes)
            if (c && !reached.count(c) && gone.insert(c).second) {
                retiring.push_back(c);
                goneNames.insert(c->name());
            }
    // The object types that stay must drop every reference to the ones that go: parent pointers,
    // links and the disabling rules that name them.
    for (CLProtoPhysObjNot* live : t.Model->ObjectTypes) {
        if (gone.count(live))
            continue;
        // A shared child that stays may still list a removed type as one of its parents.
        live->ParentTypes.remove_if([&](const CLProtoPhysObjNot* p) { return gone.count(p) != 0; });
        for (auto l = live->Links.begin(); l != live->Links.end();) {
            if (*l && gone.count((*l)->ObjectType)) {
                // The link is retired while the iterator is still valid; erasing the entry only
                // drops the pointer.
                Retired.retire(*l);
                l = live->Links.erase(l);
            } else {
                ++l;
            }
        }
        for (CLProtoProperty* p : live->Properties)
            if (p)
                p->DisabledIfObjectHasChildOfType.remove_if(
                    [&](const std::string& n) { return goneNames.count(n) != 0; });
    }
    // Done after the loop above, which walks the same ObjectTypes list. The pointers in `retiring`
    // are still needed below.
    t.Model->takeObjectTypes(gone);
    for (CLProtoPhysObjNot* o : retiring) {
        // A retired object type points at nothing that may be freed before it.
        o->ChildTypes.clear();
        o->ParentTypes.clear();
        Retired.retire(o);
    }
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::moveChildToFront(const std::string& model, const std::string& parent,
                                                        const std::string& child)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, parent);
    return t.Refusal != ewOk ? t.Refusal : moveNamedToFront(t.Object->ChildTypes, child, ewNotOk);
}

EnErrorWarning CLProtoModelRepository::moveChildToEnd(const std::string& model, const std::string& parent,
                                                      const std::string& child)
{
    // An empty anchor means the end of the list.
    return moveChildBefore(model, parent, child, std::string());
}

EnErrorWarning CLProtoModelRepository::moveChildBefore(const std::string& model, const std::string& parent,
                                                       const std::string& child, const std::string& before)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, parent);
    return t.Refusal != ewOk ? t.Refusal : moveNamedBefore(t.Object->ChildTypes, child, before, ewNotOk);
}

// ---------------------------------------------------------------- property types

EnErrorWarning CLProtoModelRepository::addPropertyTo(const std::string& model, const std::string& objectType,
                                                     const std::string& newName, const std::string& before)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, objectType);
    if (t.Refusal != ewOk)
        return t.Refusal;
    if (!isLegalName(newName))
        return ewIllegalName;
    // Names with this ending are reserved, so an otherwise legal one is refused here, before the
    // check for duplicates.
    if (endsWithRangeSuffix(newName))
        return ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix;
    if (t.Object->protoProperty(newName))
        return ewThereIsAlreadyPropertyWithSuchAName;
    if (EnErrorWarning refusal = anchorRefusal(t.Object->Properties, before))
        return refusal;
    // The property is allocated only after the last check, so no refusal can leave one without an
    // owner.
    t.Object->adoptProperty(new CLProtoProperty(newName), before);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::removePropertyFrom(const std::string& model, const std::string& objectType,
                                                          const std::string& property)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, objectType);
    if (t.Refusal != ewOk)
        return t.Refusal;
    auto at = named(t.Object->Properties, property);
    if (at == t.Object->Properties.end())
        return ewThereIsNoPropertyWithSuchAName;
    CLProtoModel& m = *t.Model;
    // The checks for switches, size parameters and generators, and the extra clearing below, apply
    // only to the root, where findProperty and the switches look for their properties. A property
    // with the same name on another object type is free of them.
    const bool root = t.Object == m.ModeledPhyObjNotType;
    if (root)
        if (EnErrorWarning refusal = rootPropertyRemovalRefusal(m, property))
            return refusal;

    // Retired through the iterator before the erase invalidates it.
    Retired.retire(*at);
    t.Object->Properties.erase(at);
    // Matches the disabling rules whose switch is the removed property, whatever state they name.
    // Left in place, they would refer to a switch that no longer exists.
    auto onThisSwitch = [&](const std::pair<const std::string, long>& e) { return e.first == property; };
    for (CLProtoProperty* p : t.Object->Properties)
        if (p)
            eraseFromMultimap(p->DisabledIfSwitchIsInState, onThisSwitch);
    if (!root)
        return ewOk;
    // rootPropertyRemovalRefusal has made sure that no plot options depend on this switch, nor any
    // generators on the one below, so clearing the names strands nothing.
    if (m.DependentVariableSwitch == property)
        m.DependentVariableSwitch.clear();
    if (m.IndependentVariableSwitch == property)
        m.IndependentVariableSwitch.clear();
    m.ArraySizeParameters.remove(property);
    // A rule on a root switch can sit on a property of any object type, so the whole model is
    // searched and not only the root's own properties.
    for (CLProtoPhysObjNot* ob : m.ObjectTypes)
        for (CLProtoProperty* p : ob->Properties)
            if (p)
                eraseFromMultimap(p->DisabledIfRootSwitchIsInState, onThisSwitch);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::movePropertyToFront(const std::string& model, const std::string& objectType,
                                                           const std::string& property)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, objectType);
    return t.Refusal != ewOk ? t.Refusal
                             : moveNamedToFront(t.Object->Properties, property, ewThereIsNoPropertyWithSuchAName);
}

EnErrorWarning CLProtoModelRepository::movePropertyToEnd(const std::string& model, const std::string& objectType,
                                                         const std::string& property)
{
    return movePropertyBefore(model, objectType, property, std::string());
}

EnErrorWarning CLProtoModelRepository::movePropertyBefore(const std::string& model, const std::string& objectType,
                                                          const std::string& property, const std::string& before)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, objectType);
    return t.Refusal != ewOk
               ? t.Refusal
               : moveNamedBefore(t.Object->Properties, property, before, ewThereIsNoPropertyWithSuchAName);
}

// ---------------------------------------------------------------- object type rename

EnErrorWarning CLProtoModelRepository::changeNameOfProtoObject(const std::string& model, const std::string& oldName,
                                                               const std::string& newName)
{
    const CLTreeEditTarget t = treeEditTarget(*this, model, oldName);
    if (t.Refusal != ewOk)
        return t.Refusal;
    // Must come before the search for a duplicate, which would find the object type itself and
    // refuse an unchanged name.
    if (oldName == newName)
        return ewOk;
    if (!isLegalName(newName))
        return ewIllegalName;
    if (t.Model->objectType(newName))
        return ewThereIsAlreadyAComponentWithSuchAName;
    t.Object->setName(newName);
    // Only the parents hold it as a child type by name.
    for (CLProtoPhysObjNot* parent : t.Object->ParentTypes) {
        if (!parent)
            continue;
        // Extracting the node lets the key change while the limits stay untouched in it. The
        // handle is empty when this parent has no limits for the child.
        auto limits = parent->ChildLimits.extract(oldName);
        if (!limits.empty()) {
            limits.key() = newName;
            parent->ChildLimits.insert(std::move(limits));
        }
        // The pairs and disabling rules refer to the child by name, so without these replacements
        // they would silently stop matching it.
        renameInCountTogether(parent->CountTogether, oldName, newName);
        for (CLProtoProperty* p : parent->Properties)
            if (p)
                std::replace(p->DisabledIfObjectHasChildOfType.begin(), p->DisabledIfObjectHasChildOfType.end(),
                             oldName, newName);
    }
    // Both partitions store object paths as names, so each must follow the rename; a null one is
    // skipped.
    renameInObjectPaths(t.Model->Partition, oldName, newName);
    renameInObjectPaths(t.Model->intPartition, oldName, newName);
    return ewOk;
}
