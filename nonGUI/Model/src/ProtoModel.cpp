/*
 * Builds, copies, compares and queries a model type: a graph of object types below one root, plus
 * the partitions, plot settings, model arrays and simulation point generators that go with it.
 * ObjectTypes owns the object types, while the root, child, parent and link pointers only refer
 * into it. Partitions are derived by walking the graph from the root and listing its properties
 * with their paths, so regeneratePartitions() has to run after the graph changes. Copying first
 * duplicates the object types and then rewires their pointers, and comparison goes by names and
 * values instead of addresses. Most lookups return null or an empty string when nothing matches.
 */
#include "ProtoModel.h"

#include "OwnedPointers.h"
#include "ProtoModelRepository.h"

#include <map>
#include <set>
#include <vector>

using namespace OrvaneNamespace;

namespace {

// A null entry becomes an empty name instead of being skipped, so positions still line up when two
// lists are compared.
std::list<std::string> namesOf(const std::list<CLProtoPhysObjNot*>& objects)
{
    std::list<std::string> names;
    for (const CLProtoPhysObjNot* o : objects)
        names.push_back(o ? o->name() : std::string());
    return names;
}

// Two models hold separate objects, so relatives and link targets are compared by name. Order
// counts: children A, B differ from children B, A.
bool sameObjectType(const CLProtoPhysObjNot& a, const CLProtoPhysObjNot& b)
{
    if (a.Name != b.Name || namesOf(a.ChildTypes) != namesOf(b.ChildTypes) ||
        namesOf(a.ParentTypes) != namesOf(b.ParentTypes) || !(a.ChildLimits == b.ChildLimits) ||
        a.GroupDepth != b.GroupDepth || a.InitialNumber != b.InitialNumber ||
        a.InitialGroupNumber != b.InitialGroupNumber || a.SubmodelTypeNames != b.SubmodelTypeNames ||
        a.CountTogether != b.CountTogether || !equalOwnedSequences(a.Properties, b.Properties) ||
        a.Links.size() != b.Links.size())
        return false;
    auto j = b.Links.begin();
    for (auto i = a.Links.begin(); i != a.Links.end(); ++i, ++j) {
        // Null links must stand at the same positions in both lists. If just one of the two is
        // null, the pointers differ and the types are unequal.
        if (!*i || !*j) {
            if (*i != *j)
                return false;
            continue;
        }
        const std::string ta = (*i)->ObjectType ? (*i)->ObjectType->name() : std::string();
        const std::string tb = (*j)->ObjectType ? (*j)->ObjectType->name() : std::string();
        if ((*i)->Name != (*j)->Name || ta != tb)
            return false;
    }
    return true;
}

// Splits properties between the two partitions. One with an undefined number type or structure
// belongs to neither; any other belongs to exactly one. It goes to the integer side only if
// isIntegerOrReal() holds and isComplex() does not.
bool belongsTo(const CLProtoProperty& p, bool real)
{
    if (p.NumberType == CLProtoProperty::ntUndefined || p.Structure == CLProtoProperty::stUndefined)
        return false;
    const bool realOrComplex = !p.isIntegerOrReal() || p.isComplex();
    return realOrComplex == real;
}

// The object types reachable from the root in the order the object type tree shows them (each
// once), and every path to each of them, parents taken in their stored order.
void reachableObjectTypes(const CLProtoPhysObjNot* root, std::vector<const CLProtoPhysObjNot*>& shown,
                          std::map<const CLProtoPhysObjNot*, std::list<std::list<std::string>>>& paths)
{
    // First pass: a depth-first walk with an explicit stack. It fills shown and also counts, for
    // each object type, the links that lead to it from reachable parents.
    std::set<const CLProtoPhysObjNot*> seen{root};
    std::vector<const CLProtoPhysObjNot*> stack{root};
    std::map<const CLProtoPhysObjNot*, int> parentsLeft;
    while (!stack.empty()) {
        const CLProtoPhysObjNot* o = stack.back();
        stack.pop_back();
        shown.push_back(o);
        // Pushing the children in reverse makes the first stored child come off the stack first.
        for (auto c = o->ChildTypes.rbegin(); c != o->ChildTypes.rend(); ++c)
            if (*c) {
                // Counted before the seen test, so that every incoming link is included. With root
                // to A and B, and both to C, C is pushed once but its count is 2.
                ++parentsLeft[*c];
                if (seen.insert(*c).second)
                    stack.push_back(*c);
            }
    }
    // Paths in an order where every parent comes before its children (the reader refuses cycles).
    std::vector<const CLProtoPhysObjNot*> ready{root};
    paths[root].push_back({root->name()});
    while (!ready.empty()) {
        const CLProtoPhysObjNot* o = ready.back();
        ready.pop_back();
        for (const CLProtoPhysObjNot* c : o->ChildTypes) {
            // An object type is handled only when its last counted parent link has been used up,
            // because only then are the paths of all its reachable parents complete. In the
            // example above, C is passed over after the first of A and B and handled after the
            // second.
            if (!c || --parentsLeft[c] != 0)
                continue;
            std::list<std::list<std::string>>& mine = paths[c];
            for (const CLProtoPhysObjNot* parent : c->ParentTypes) {
                auto f = paths.find(parent);
                // A parent that cannot be reached from the root has no paths and adds none.
                if (f == paths.end())
                    continue;
                for (const std::list<std::string>& path : f->second) {
                    // The number of paths can double with each diamond in the graph, so the list
                    // is cut off at the limit. Parents stored earlier therefore get their paths in
                    // first.
                    if (mine.size() >= CLPartition::MaximumPathsPerObjectType)
                        break;
                    mine.push_back(path);
                    mine.back().push_back(c->name());
                }
            }
            ready.push_back(c);
        }
    }
}

} // namespace

CLProtoModel::CLProtoModel() = default;

CLProtoModel::CLProtoModel(const CLProtoPhysObjNot* root, const std::string& name) : Name(name)
{
    copyTreeFrom(root);
    // The constructor has no caller to hand dropped categories to, so it collects them in a local
    // list and deletes them itself.
    std::list<CLCategory*> none;
    regeneratePartitions(none);
    deleteOwnedEntries(none);
}

CLProtoModel::~CLProtoModel() { release(); }

// Frees what the model owns through pointers and resets those members, so it serves both the
// destructor and copyProtoModel(). Plain values such as Name and the switch names are left alone.
void CLProtoModel::release()
{
    // The root points into ObjectTypes, so it is not deleted separately.
    ModeledPhyObjNotType = nullptr;
    deleteOwnedEntries(ObjectTypes);
    delete ArraySizeNames;
    ArraySizeNames = nullptr;
    delete[] ModArrays;
    ModArrays = nullptr;
    delete Partition;
    Partition = nullptr;
    delete intPartition;
    intPartition = nullptr;
    deleteOwnedEntries(PlotTypes);
    deleteOwnedValues(DependentVariablePlotOptions);
    deleteOwnedEntries(SimulationPointGenerators);
}

void CLProtoModel::copyTreeFrom(const CLProtoPhysObjNot* root)
{
    if (!root)
        return;
    // Every object type reachable from the root, the root first, in a stable (depth-first) order.
    std::vector<const CLProtoPhysObjNot*> order;
    std::vector<const CLProtoPhysObjNot*> stack{root};
    std::set<const CLProtoPhysObjNot*> seen{root};
    while (!stack.empty()) {
        const CLProtoPhysObjNot* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        // Marking an object type as seen when it is pushed keeps a child shared by several parents
        // from being copied twice.
        for (auto c = o->ChildTypes.rbegin(); c != o->ChildTypes.rend(); ++c)
            if (*c && seen.insert(*c).second)
                stack.push_back(*c);
    }
    copyObjectTypes(order, root);
}

// Works in two passes, because children, parents and links may refer to object types that come
// later in order. The first pass makes the copies without relations, and the second translates
// each pointer through the old-to-new map. Copies are appended to ObjectTypes, so the list should
// be empty beforehand.
void CLProtoModel::copyObjectTypes(const std::vector<const CLProtoPhysObjNot*>& order,
                                   const CLProtoPhysObjNot* root)
{
    std::map<const CLProtoPhysObjNot*, CLProtoPhysObjNot*> copies;
    for (const CLProtoPhysObjNot* o : order) {
        CLProtoPhysObjNot* c = new CLProtoPhysObjNot(o->Name);
        c->ChildLimits = o->ChildLimits;
        c->GroupDepth = o->GroupDepth;
        c->InitialNumber = o->InitialNumber;
        c->InitialGroupNumber = o->InitialGroupNumber;
        c->SubmodelTypeNames = o->SubmodelTypeNames;
        c->CountTogether = o->CountTogether;
        c->Properties = cloneOwnedList(o->Properties);
        ObjectTypes.push_back(c);
        copies[o] = c;
    }
    // Gives null for an object type outside the copied set, so no pointer into the source graph
    // gets into the copy.
    auto mapped = [&copies](const CLProtoPhysObjNot* o) -> CLProtoPhysObjNot* {
        auto f = copies.find(o);
        return f == copies.end() ? nullptr : f->second;
    };
    for (const CLProtoPhysObjNot* o : order) {
        CLProtoPhysObjNot* c = copies[o];
        for (const CLProtoPhysObjNot* child : o->ChildTypes)
            if (CLProtoPhysObjNot* m = mapped(child))
                c->ChildTypes.push_back(m);
        // Parents outside the copied set are dropped. When a subtree is copied, its root thus
        // loses the parents it had above it.
        for (const CLProtoPhysObjNot* parent : o->ParentTypes)
            if (CLProtoPhysObjNot* m = mapped(parent))
                c->ParentTypes.push_back(m);
        // Unlike children and parents, a link whose target was not copied is kept, with its name
        // and a null target.
        for (const CLProtoSymbPhysObjNot* l : o->Links)
            if (l)
                c->Links.push_back(new CLProtoSymbPhysObjNot(l->Name, mapped(l->ObjectType)));
    }
    // Stays null if root is null or is not among the copied object types.
    ModeledPhyObjNotType = mapped(root);
}

// Produces one entry per matching property, in the order of the object type tree. An object type
// reached through both A and B gives a single entry with two paths, not two entries.
std::vector<CLPartitionEntry> CLProtoModel::partitionEntries(bool real) const
{
    std::vector<CLPartitionEntry> entries;
    if (!ModeledPhyObjNotType)
        return entries;
    std::vector<const CLProtoPhysObjNot*> shown;
    std::map<const CLProtoPhysObjNot*, std::list<std::list<std::string>>> paths;
    reachableObjectTypes(ModeledPhyObjNotType, shown, paths);
    for (const CLProtoPhysObjNot* o : shown)
        for (const CLProtoProperty* p : o->Properties) {
            if (!p || !belongsTo(*p, real))
                continue;
            CLPartitionEntry e;
            e.ObjectType = o->name();
            e.Property = p->name();
            // Components stays empty for a property that is addressed as a whole.
            if (!p->isAddressedWithoutComponent())
                e.Components = p->componentNamesInOrder();
            e.Paths = paths[o];
            entries.push_back(std::move(e));
        }
    return entries;
}

// Updates the real and the integer partition from the current graph. Existing partition objects
// are regenerated in place, so pointers to them remain valid. The caller receives the dropped list
// and has to deal with its entries, as the constructor does by deleting them.
void CLProtoModel::regeneratePartitions(std::list<CLCategory*>& dropped)
{
    for (bool real : {true, false}) {
        // A reference to the member pointer, so that a partition created below is stored in the
        // model itself.
        CLPartition*& p = real ? Partition : intPartition;
        if (!p)
            p = new CLPartition(real);
        p->regenerate(partitionEntries(real), dropped);
    }
}

void CLProtoModel::copyProtoModel(const CLProtoModel& source)
{
    // Without this check, release() would destroy the source before it is read.
    if (&source == this)
        return;
    release();
    // Every object type, also one no longer reachable from the root, as the source keeps it.
    std::vector<const CLProtoPhysObjNot*> order;
    for (const CLProtoPhysObjNot* o : source.ObjectTypes)
        if (o)
            order.push_back(o);
    // The root is passed separately because it need not be first in the source's list. If the
    // source has none, this model gets none.
    copyObjectTypes(order, source.ModeledPhyObjNotType);
    Name = source.Name;
    DependentVariableSwitch = source.DependentVariableSwitch;
    IndependentVariableSwitch = source.IndependentVariableSwitch;
    CalculateAtExperimentalPointsSwitch = source.CalculateAtExperimentalPointsSwitch;
    ArraySizeNames = cloneOwned(source.ArraySizeNames);
    ArraySizeParameters = source.ArraySizeParameters;
    // The pointer stays null when the source has no arrays, as release() has just reset it.
    if (source.ModArrays) {
        ModArrays = new CLStringPairList[5];
        for (int k = 0; k < 5; ++k)
            ModArrays[k] = source.ModArrays[k];
    }
    SimulationFunctionName = source.SimulationFunctionName;
    SizeInitializationFunctionName = source.SizeInitializationFunctionName;
    ArrayInitializationFunctionName = source.ArrayInitializationFunctionName;
    SimulationFnIsDefinedIn = source.SimulationFnIsDefinedIn;
    SizeInitializationFnIsDefinedIn = source.SizeInitializationFnIsDefinedIn;
    ArrayInitializationFnIsDefinedIn = source.ArrayInitializationFnIsDefinedIn;
    xdim = source.xdim;
    // The partitions are cloned, not regenerated, so the copy starts with what the source holds
    // even if that no longer matches its graph.
    Partition = cloneOwned(source.Partition);
    intPartition = cloneOwned(source.intPartition);
    PlotTypes = cloneOwnedList(source.PlotTypes);
    DependentVariablePlotOptions = cloneOwnedMap(source.DependentVariablePlotOptions);
    SimulationPointGenerators = cloneOwnedList(source.SimulationPointGenerators);
    SimulationPointGeneratorDescriptions = source.SimulationPointGeneratorDescriptions;
    HelpPrefix = source.HelpPrefix;
    VirtualModelName = source.VirtualModelName;
    UsualDistribution = source.UsualDistribution;
    ModelTypeDescription = source.ModelTypeDescription;
    IsOutDated = source.IsOutDated;
    IsMain = source.IsMain;
}

bool CLProtoModel::operator==(const CLProtoModel& o) const
{
    if (ObjectTypes.size() != o.ObjectTypes.size())
        return false;
    // Object types are compared pairwise in stored order. The size check above is what allows j to
    // advance without an end test of its own.
    for (auto i = ObjectTypes.begin(), j = o.ObjectTypes.begin(); i != ObjectTypes.end(); ++i, ++j)
        if (!sameObjectType(**i, **j))
            return false;
    const std::string rootA = ModeledPhyObjNotType ? ModeledPhyObjNotType->name() : std::string();
    const std::string rootB = o.ModeledPhyObjNotType ? o.ModeledPhyObjNotType->name() : std::string();
    // True if both pointers are null or both are set, so the loop below reads o.ModArrays only
    // when it exists. The loop stops at the first kind that differs.
    bool arrays = (ModArrays == nullptr) == (o.ModArrays == nullptr);
    for (int k = 0; arrays && ModArrays && k < 5; ++k)
        arrays = ModArrays[k] == o.ModArrays[k];
    return arrays && rootA == rootB && Name == o.Name && DependentVariableSwitch == o.DependentVariableSwitch &&
           IndependentVariableSwitch == o.IndependentVariableSwitch &&
           CalculateAtExperimentalPointsSwitch == o.CalculateAtExperimentalPointsSwitch &&
           equalOwned(ArraySizeNames, o.ArraySizeNames) && ArraySizeParameters == o.ArraySizeParameters &&
           SimulationFunctionName == o.SimulationFunctionName &&
           SizeInitializationFunctionName == o.SizeInitializationFunctionName &&
           ArrayInitializationFunctionName == o.ArrayInitializationFunctionName &&
           SimulationFnIsDefinedIn == o.SimulationFnIsDefinedIn &&
           SizeInitializationFnIsDefinedIn == o.SizeInitializationFnIsDefinedIn &&
           ArrayInitializationFnIsDefinedIn == o.ArrayInitializationFnIsDefinedIn && xdim == o.xdim &&
           equalOwned(Partition, o.Partition) && equalOwned(intPartition, o.intPartition) &&
           equalOwnedSequences(PlotTypes, o.PlotTypes) &&
           equalOwnedMaps(DependentVariablePlotOptions, o.DependentVariablePlotOptions) &&
           equalOwnedSequences(SimulationPointGenerators, o.SimulationPointGenerators) &&
           SimulationPointGeneratorDescriptions == o.SimulationPointGeneratorDescriptions &&
           HelpPrefix == o.HelpPrefix && VirtualModelName == o.VirtualModelName &&
           UsualDistribution == o.UsualDistribution && ModelTypeDescription == o.ModelTypeDescription &&
           IsOutDated == o.IsOutDated && IsMain == o.IsMain;
}

// Without a parent the new object type becomes the root, which works only while there is none. An
// empty or already used name is refused with null, since objectType() finds types by name. The
// model owns the result. The partitions are not updated here.
CLProtoPhysObjNot* CLProtoModel::addObjectType(const std::string& name, CLProtoPhysObjNot* parent)
{
    if (name.empty() || objectType(name) || (!parent && ModeledPhyObjNotType))
        return nullptr;
    CLProtoPhysObjNot* o = new CLProtoPhysObjNot(name);
    ObjectTypes.push_back(o);
    if (parent)
        parent->attachChild(o);
    else
        ModeledPhyObjNotType = o;
    return o;
}

CLProtoPhysObjNot* CLProtoModel::objectType(const std::string& name) const
{
    for (CLProtoPhysObjNot* o : ObjectTypes)
        if (o && o->name() == name)
            return o;
    return nullptr;
}

// Removes the given object types from the list without deleting them, so release() no longer frees
// them and ownership passes to the caller. The root stays even if it is in the set.
void CLProtoModel::takeObjectTypes(const std::set<const CLProtoPhysObjNot*>& taken)
{
    ObjectTypes.remove_if([&](const CLProtoPhysObjNot* o) { return o != ModeledPhyObjNotType && taken.count(o); });
}

void CLProtoModel::collectSwitchPropertyNames(std::list<std::string>& out) const
{
    if (ModeledPhyObjNotType)
        ModeledPhyObjNotType->collectSwitchPropertyNames(out);
}

// The switch is looked up from the root object type. No root, an empty switch name or an unknown
// property gives an empty string.
std::string CLProtoModel::switchValueName(const std::string& switchName, long value) const
{
    const CLProtoProperty* p = ModeledPhyObjNotType && !switchName.empty()
                                   ? ModeledPhyObjNotType->protoProperty(switchName)
                                   : nullptr;
    return p ? p->switchNameCorrespondingToThisSwitchValue(value) : std::string();
}

std::string CLProtoModel::dependentVariableSwitchValueName(long value) const
{
    return switchValueName(DependentVariableSwitch, value);
}

std::string CLProtoModel::independentVariableSwitchValueName(long value) const
{
    return switchValueName(IndependentVariableSwitch, value);
}

// Translates a state name into its number. The caller chooses the codes for an unnamed switch and
// for an unknown state, while a switch name without a property gives a fixed one. value is written
// only when the result is ewOk.
OrvaneNamespace::EnErrorWarning CLProtoModel::switchStateValue(const std::string& switchName, const std::string& state,
                                                               OrvaneNamespace::EnErrorWarning noSwitch,
                                                               OrvaneNamespace::EnErrorWarning missing,
                                                               long& value) const
{
    if (switchName.empty())
        return noSwitch;
    const CLProtoProperty* sw = ModeledPhyObjNotType ? ModeledPhyObjNotType->protoProperty(switchName) : nullptr;
    if (!sw)
        return OrvaneNamespace::ewThereIsNoPropertyWithSuchAName;
    auto f = sw->SwitchStates.find(state);
    if (f == sw->SwitchStates.end())
        return missing;
    value = f->second;
    return OrvaneNamespace::ewOk;
}

bool CLProtoModel::isArraySizeParameter(const std::string& property) const
{
    for (const std::string& s : ArraySizeParameters)
        if (s == property)
            return true;
    return false;
}

long CLProtoModel::numberOfModelArrays() const
{
    long n = 0;
    if (ModArrays)
        for (int k = 0; k < 5; ++k)
            n += static_cast<long>(ModArrays[k].size());
    return n;
}

// Creates all five lists on the first valid request, so a call can change the model even if the
// caller only reads. numberOfModelArrays() counts without creating them. The returned list belongs
// to the model and is gone after release().
CLStringPairList* CLProtoModel::modelArrays(int kind)
{
    if (kind < 0 || kind > 4)
        return nullptr;
    if (!ModArrays)
        ModArrays = new CLStringPairList[5];
    return &ModArrays[kind];
}

// Offers properties of the root object type that qualify as size parameters and are not yet in
// ArraySizeParameters. Names are appended to out, which is not cleared.
void CLProtoModel::collectPossibleUnusedSizeParameterNames(std::list<std::string>& out) const
{
    if (!ModeledPhyObjNotType)
        return;
    for (const CLProtoProperty* p : ModeledPhyObjNotType->Properties)
        if (p && sizeParameterRefusal(p) == ewOk && !isArraySizeParameter(p->name()))
            out.push_back(p->name());
}

void CLProtoModel::collectGridParameters(std::list<std::string>& out) const
{
    if (!ModeledPhyObjNotType)
        return;
    for (const CLProtoProperty* p : ModeledPhyObjNotType->Properties)
        if (p && p->isGridParameterBitSet())
            out.push_back(p->name());
}

void CLProtoModel::collectPossibleUnusedGridParameterNames(std::list<std::string>& out) const
{
    if (!ModeledPhyObjNotType)
        return;
    for (const CLProtoProperty* p : ModeledPhyObjNotType->Properties)
        if (p && !p->isGridParameterBitSet())
            out.push_back(p->name());
}

// Together with collectRealGridParameters() this splits the result of collectGridParameters() in
// two. The test is isIntegerOrReal() alone; unlike in belongsTo(), isComplex() plays no part.
void CLProtoModel::collectIntegerGridParameters(std::list<std::string>& out) const
{
    if (!ModeledPhyObjNotType)
        return;
    for (const CLProtoProperty* p : ModeledPhyObjNotType->Properties)
        if (p && p->isGridParameterBitSet() && p->isIntegerOrReal())
            out.push_back(p->name());
}

void CLProtoModel::collectRealGridParameters(std::list<std::string>& out) const
{
    if (!ModeledPhyObjNotType)
        return;
    for (const CLProtoProperty* p : ModeledPhyObjNotType->Properties)
        if (p && p->isGridParameterBitSet() && !p->isIntegerOrReal())
            out.push_back(p->name());
}

CLPlotType* CLProtoModel::plotType(const std::string& name) const
{
    for (CLPlotType* p : PlotTypes)
        if (p && p->name() == name)
            return p;
    return nullptr;
}

CLPlotType* CLProtoModel::firstPlotType() const
{
    for (CLPlotType* p : PlotTypes)
        if (p)
            return p;
    return nullptr;
}

// Adds to out the switch states that nothing handles yet. On the dependent side a state is used if
// DependentVariablePlotOptions has its number as key, otherwise if a generator has it as type
// identifier. With states a=1 and b=2 and plot options only for 2, out receives a=1.
bool CLProtoModel::unusedStates(const std::string& switchName, std::map<std::string, long>& out,
                                bool dependent) const
{
    const CLProtoProperty* p = ModeledPhyObjNotType && !switchName.empty()
                                   ? ModeledPhyObjNotType->protoProperty(switchName)
                                   : nullptr;
    if (!p)
        return false;
    for (const auto& state : p->SwitchStates) {
        const bool used = dependent ? DependentVariablePlotOptions.count(state.second) != 0
                                    : generatorOfSwitchValue(state.second) != nullptr;
        if (!used)
            out.insert(state);
    }
    // out is not cleared at the start, so it must come in empty if the result is to mean that an
    // unused state was found.
    return !out.empty();
}

bool CLProtoModel::unusedDependentVariableSwitchStates(std::map<std::string, long>& out) const
{
    return unusedStates(DependentVariableSwitch, out, true);
}

bool CLProtoModel::unusedIndependentVariableSwitchStates(std::map<std::string, long>& out) const
{
    return unusedStates(IndependentVariableSwitch, out, false);
}

CLSimulationPointsGeneratorD* CLProtoModel::generatorOfSwitchValue(long value) const
{
    for (CLSimulationPointsGeneratorD* g : SimulationPointGenerators)
        if (g && g->typeIdentifier() == value)
            return g;
    return nullptr;
}

// Picks the lowest type identifier, not the first in the list. The strict comparison lets the
// earlier one win a tie: with identifiers 3, 1, 1 the second generator is returned. Null if there
// is none.
CLSimulationPointsGeneratorD* CLProtoModel::defaultSimulationPointGenerator() const
{
    CLSimulationPointsGeneratorD* lowest = nullptr;
    for (CLSimulationPointsGeneratorD* g : SimulationPointGenerators)
        if (g && (!lowest || g->typeIdentifier() < lowest->typeIdentifier()))
            lowest = g;
    return lowest;
}

// An existing generator's own description takes precedence, even if it is empty. The map is
// consulted only for names that no generator in the list has.
std::string CLProtoModel::simulationPointGeneratorDescription(const std::string& generatorName) const
{
    for (const CLSimulationPointsGeneratorD* g : SimulationPointGenerators)
        if (g && g->name() == generatorName)
            return g->description();
    auto f = SimulationPointGeneratorDescriptions.find(generatorName);
    return f == SimulationPointGeneratorDescriptions.end() ? std::string() : f->second;
}

// Mirrors the lookup above: the text goes to every generator of that name, and into the map only
// if there is none. A second call for the same name replaces the earlier text.
void CLProtoModel::addSimulationPointGeneratorDescription(const std::string& generatorName, const std::string& text)
{
    bool found = false;
    for (CLSimulationPointsGeneratorD* g : SimulationPointGenerators)
        if (g && g->name() == generatorName) {
            g->setDescription(text);
            found = true;
        }
    if (!found)
        SimulationPointGeneratorDescriptions[generatorName] = text;
}

// Membership goes by name, so a different model object with the same name counts as contained too.
bool CLProtoModelGroup::containsModelType(CLProtoModel* model) const
{
    if (!model)
        return false;
    for (const std::string& m : Members)
        if (m == model->name())
            return true;
    return false;
}

// Climbs from other through its parents until it meets this object, so a model contains itself and
// its descendants at any depth. A null argument gives false. The climb ends only at a null Parent,
// so the chain must not form a loop.
bool CLVirtModel::isOrContains(const CLVirtModel* other) const
{
    for (const CLVirtModel* v = other; v; v = v->Parent)
        if (v == this)
            return true;
    return false;
}
