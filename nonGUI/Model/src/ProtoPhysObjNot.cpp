/*
 * Keeps a graph of object types, in which a type can have several parents, along with each type's
 * properties, links and child limits. Searches below a type walk the child lists with a visited
 * set, while childType uses a cached name index and falls back to the list when the index gives no
 * confirmed hit. attachChild and detachChild change the child list, the limits and the child's
 * parent list together, and childType relies on that mirroring. Limits are keyed by child name, so
 * names must be unique among the children of one parent.
 */
#include "ProtoPhysObjNot.h"

#include "OwnedPointers.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace OrvaneNamespace;

// Child and parent types are left alone, because a child may still hang under another parent.
CLProtoPhysObjNot::~CLProtoPhysObjNot()
{
    deleteOwnedEntries(Properties);
    deleteOwnedEntries(Links);
}

CLProtoProperty* CLProtoPhysObjNot::protoProperty(const std::string& name) const
{
    for (CLProtoProperty* p : Properties)
        if (p && p->name() == name)
            return p;
    return nullptr;
}

// The search starts with this object, so its own name finds itself.
CLProtoPhysObjNot* CLProtoPhysObjNot::findProtoPhysObj(const std::string& name) const
{
    // Iterative, with a visited set: object types may be shared by several parents.
    std::vector<const CLProtoPhysObjNot*> stack{this};
    std::set<const CLProtoPhysObjNot*> seen{this};
    while (!stack.empty()) {
        const CLProtoPhysObjNot* o = stack.back();
        stack.pop_back();
        if (o->Name == name)
            return const_cast<CLProtoPhysObjNot*>(o);
        // Marking a type when it is pushed, not when it is popped, puts it on the stack once and
        // ends the walk even if the graph has a cycle.
        for (const CLProtoPhysObjNot* c : o->ChildTypes)
            if (c && seen.insert(c).second)
                stack.push_back(c);
    }
    return nullptr;
}

const CLProtoPhysObjNot::CLChildIndex& CLProtoPhysObjNot::childIndex() const
{
    CLChildIndex& x = ChildIndex;
    const CLProtoPhysObjNot* front = ChildTypes.empty() ? nullptr : ChildTypes.front();
    const CLProtoPhysObjNot* back = ChildTypes.empty() ? nullptr : ChildTypes.back();
    // A cheap test that sees changes in size, at either end, or in NameStamp. A replacement in the
    // middle of the list passes unnoticed, which is why childType verifies its hits.
    if (x.Count == ChildTypes.size() && x.Front == front && x.Back == back && x.Stamp == NameStamp)
        return x;
    x.ByName.clear();
    x.ByName.reserve(ChildTypes.size());
    for (CLProtoPhysObjNot* c : ChildTypes)
        if (c)
            x.ByName.emplace(c->Name, c); // the first of a name, as a walk of the list finds it
    x.Count = ChildTypes.size();
    x.Front = front;
    x.Back = back;
    x.Stamp = NameStamp;
    return x;
}

CLProtoPhysObjNot* CLProtoPhysObjNot::childType(const std::string& name) const
{
    // A hit is checked against the child itself: its name and its parent list, which mirrors the
    // child lists. Anything else (a miss, a child renamed or replaced by a plain assignment) is
    // answered by the list, so the answer never depends on how the list was changed.
    const CLChildIndex& x = childIndex();
    const auto f = x.ByName.find(name);
    if (f != x.ByName.end() && f->second->Name == name &&
        std::find(f->second->ParentTypes.begin(), f->second->ParentTypes.end(), this) != f->second->ParentTypes.end())
        return f->second;
    // The entry failed the check. No list has this size, so the next childIndex call cannot match
    // and rebuilds.
    if (f != x.ByName.end())
        ChildIndex.Count = static_cast<std::size_t>(-1); // stale: built afresh next time
    for (CLProtoPhysObjNot* c : ChildTypes)
        if (c && c->Name == name)
            return c;
    return nullptr;
}

CLProtoPhysObjNot* CLProtoPhysObjNot::parentType(const std::string& name) const
{
    for (CLProtoPhysObjNot* p : ParentTypes)
        if (p && p->Name == name)
            return p;
    return nullptr;
}

CLProtoSymbPhysObjNot* CLProtoPhysObjNot::link(const std::string& name) const
{
    for (CLProtoSymbPhysObjNot* l : Links)
        if (l && l->Name == name)
            return l;
    return nullptr;
}

// An unknown child gives 0, which the caller cannot tell from a stored limit of 0.
long CLProtoPhysObjNot::childTypeMinimumNumerosity(const std::string& child) const
{
    auto f = ChildLimits.find(child);
    return f == ChildLimits.end() ? 0 : f->second.Minimum;
}

long CLProtoPhysObjNot::childTypeMaximumNumerosity(const std::string& child) const
{
    auto f = ChildLimits.find(child);
    return f == ChildLimits.end() ? 0 : f->second.Maximum;
}

bool CLProtoPhysObjNot::childTypeMayNotBePresent(const std::string& child) const
{
    auto f = ChildLimits.find(child);
    return f != ChildLimits.end() && f->second.MayNotBePresent;
}

void CLProtoPhysObjNot::collectSwitchPropertyNames(std::list<std::string>& out) const
{
    for (const CLProtoProperty* p : Properties)
        if (p && p->isSwitch())
            out.push_back(p->name());
}

// The search is by name but the result is compared by pointer, so another type with the same name
// does not count. A type is not its own ancestor.
bool CLProtoPhysObjNot::isAncestorOf(const CLProtoPhysObjNot* other) const
{
    return other && other != this && findProtoPhysObj(other->Name) == other;
}

// Appends to out without clearing it. Candidates are the types reachable from root, including
// root, in name order.
void CLProtoPhysObjNot::fillWithPossibleChildren(const CLProtoPhysObjNot* root,
                                                 std::list<CLProtoPhysObjNot*>& out) const
{
    if (!root)
        return;
    std::vector<const CLProtoPhysObjNot*> stack{root};
    std::set<const CLProtoPhysObjNot*> seen{root};
    std::vector<CLProtoPhysObjNot*> all;
    while (!stack.empty()) {
        const CLProtoPhysObjNot* o = stack.back();
        stack.pop_back();
        all.push_back(const_cast<CLProtoPhysObjNot*>(o));
        for (const CLProtoPhysObjNot* c : o->ChildTypes)
            if (c && seen.insert(c).second)
                stack.push_back(c);
    }
    std::sort(all.begin(), all.end(),
              [](const CLProtoPhysObjNot* a, const CLProtoPhysObjNot* b) { return a->Name < b->Name; });
    // Leaves out types from which this one can be reached, since adding them would close a cycle.
    // If A has children B and D, and B has child C, then D is offered B and C but not A.
    for (CLProtoPhysObjNot* o : all)
        if (o != this && !childType(o->Name) && !o->findProtoPhysObj(Name))
            out.push_back(o);
}

// An empty or unknown name in before puts the property at the end.
void CLProtoPhysObjNot::adoptProperty(CLProtoProperty* property, const std::string& before)
{
    auto at = Properties.end();
    if (!before.empty())
        for (auto i = Properties.begin(); i != Properties.end(); ++i)
            if (*i && (*i)->name() == before)
                at = i;
    Properties.insert(at, property);
}

// Does nothing for a null child or when a child of that name exists, which would otherwise have
// its limits overwritten.
void CLProtoPhysObjNot::attachChild(CLProtoPhysObjNot* child, const STChildLimits& limits)
{
    if (!child || childType(child->Name))
        return;
    ChildTypes.push_back(child);
    ChildLimits[child->Name] = limits;
    child->ParentTypes.push_back(this);
    // Kept up to date here, so that a lookup after an attach needs no rebuild.
    ChildIndex.ByName.emplace(child->Name, child);
    // These are the values childIndex compares. The front changes only when the new child is also
    // the first.
    ChildIndex.Count = ChildTypes.size();
    ChildIndex.Back = child;
    if (ChildTypes.size() == 1)
        ChildIndex.Front = child;
}

// The index needs no update here: the shorter list no longer matches its count, so the next lookup
// rebuilds it.
void CLProtoPhysObjNot::detachChild(CLProtoPhysObjNot* child)
{
    if (!child)
        return;
    ChildTypes.remove(child);
    ChildLimits.erase(child->Name);
    child->ParentTypes.remove(this);
}
