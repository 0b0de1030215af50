/*
 * Keeps the model types, their groups, the tree of virtual model types, messages, plot types and
 * default unit preferences, and edits them by name. ModelTypes owns the model types and
 * ModelTypeMap indexes them by list position; VirtModelMap reaches every virtual model type, while
 * VirtModelList holds just the top level of their tree. Edits check first, answer with a refusal
 * code, and then update the other places that store the name. A model type knows its virtual model
 * type by name, and that one knows the model type by pointer, so both ends have to change
 * together.
 */
#include "ProtoModelRepository.h"

#include "NameRules.h"
#include "NumericAuxiliary.h"
#include "OwnedPointers.h"

#include <algorithm>
#include <vector>

using namespace OrvaneNamespace;

namespace {

const std::string csAutomaticModelTypeStem = "ModelType";
const std::string csAutomaticVirtualModelStem = "VirtualModelType";
const std::string csAutomaticMessageStem = "Message";

// The first "<stem><n>" (n counting from `from`) that `taken` refuses.
template <typename Taken> std::string firstFreeName(const std::string& stem, long from, Taken taken)
{
    // A negative start counts as 0. The loop ends at the first free name: with stem "Message",
    // start 1 and both Message1 and Message2 taken, it returns Message3.
    for (long n = from < 0 ? 0 : from;; ++n) {
        const std::string name = stem + ConvLongToString(n);
        if (!taken(name))
            return name;
    }
}

// Why `name` cannot join `map` (under the `taken` code when it is there already), or ewOk.
template <typename Map>
EnErrorWarning newNameRefusal(const Map& map, const std::string& name, EnErrorWarning taken)
{
    // Legality is tested before presence, so an illegal name gets ewIllegalName even when the map
    // holds it.
    if (!isLegalName(name))
        return ewIllegalName;
    return map.count(name) ? taken : ewOk;
}

// Why `oldName` in `map` cannot become `newName`, or ewOk; ewOk too when the name stays.
template <typename Map>
EnErrorWarning renameRefusal(const Map& map, const std::string& oldName, const std::string& newName,
                             EnErrorWarning missing, EnErrorWarning taken)
{
    if (!map.count(oldName))
        return missing;
    // An unchanged name must be let through here, since newNameRefusal would find it in the map
    // and report it as taken. Callers compare the two names again, because ewOk alone does not
    // tell them whether there is anything to move.
    if (oldName == newName)
        return ewOk;
    return newNameRefusal(map, newName, taken);
}

} // namespace

CLProtoModelRepository::CLProtoModelRepository(std::string name, std::string generatedSourcePathAndFileName,
                                               std::string repositoryFilePath)
    : Name(std::move(name)), GeneratedSourcePathAndFileName(std::move(generatedSourcePathAndFileName)),
      PathAndFileName(std::move(repositoryFilePath))
{
}

CLProtoModelRepository::~CLProtoModelRepository() { release(); }

void CLProtoModelRepository::release()
{
    // The map holds iterators into ModelTypes, which would dangle once the entries of that list
    // are gone, so the index is emptied first.
    ModelTypeMap.clear();
    deleteOwnedEntries(ModelTypes);
    deleteOwnedValues(ModelTypeGroups);
    // This list only refers to the top-level nodes. Nested ones are not in it, so the nodes are
    // deleted through VirtModelMap, where each has one entry.
    VirtModelList.clear();
    deleteOwnedValues(VirtModelMap);
    ModelMessages.clear();
    deleteOwnedValues(PlotTypes);
    delete DefaultUnitPreferences;
    // The reset keeps a repeated release() from deleting the same object twice.
    DefaultUnitPreferences = nullptr;
}

// Compares contents, not addresses, because two repositories own separate objects.
bool CLProtoModelRepository::operator==(const CLProtoModelRepository& o) const
{
    // The sizes of both maps are compared here because the loops below advance the second iterator
    // without testing it against its own end.
    if (Name != o.Name || GeneratedSourcePathAndFileName != o.GeneratedSourcePathAndFileName ||
        PathAndFileName != o.PathAndFileName || LibraryPath != o.LibraryPath || LibraryName != o.LibraryName ||
        DocPath != o.DocPath || PdfDocName != o.PdfDocName || ModelTypeMap.size() != o.ModelTypeMap.size() ||
        !equalOwnedMaps(ModelTypeGroups, o.ModelTypeGroups) || ModelMessages != o.ModelMessages ||
        !equalOwnedMaps(PlotTypes, o.PlotTypes) || !equalOwned(DefaultUnitPreferences, o.DefaultUnitPreferences) ||
        VirtModelMap.size() != o.VirtModelMap.size())
        return false;
    // Entries are paired by their position in the maps, keys included. The sequence of the model
    // types in ModelTypes is not compared.
    for (auto i = ModelTypeMap.begin(), j = o.ModelTypeMap.begin(); i != ModelTypeMap.end(); ++i, ++j)
        if (i->first != j->first || !(**i->second == **j->second))
            return false;
    // Links in the virtual model tree are pointers into one repository, so they are compared by
    // the names they lead to. List order counts, and a null entry stands as an empty name.
    auto names = [](const auto& list) {
        std::list<std::string> out;
        for (const auto* x : list)
            out.push_back(x ? x->name() : std::string());
        return out;
    };
    if (names(VirtModelList) != names(o.VirtModelList))
        return false;
    // A node without a parent compares as one with an empty parent name, so a top-level node
    // differs from a nested one of the same name.
    for (auto i = VirtModelMap.begin(), j = o.VirtModelMap.begin(); i != VirtModelMap.end(); ++i, ++j) {
        const CLVirtModel& a = *i->second;
        const CLVirtModel& b = *j->second;
        if (i->first != j->first || a.UserDeclarationCodePart != b.UserDeclarationCodePart ||
            a.UserConstructorCodePart != b.UserConstructorCodePart ||
            a.UserDestructorCodePart != b.UserDestructorCodePart ||
            names(a.VirtualDescendants) != names(b.VirtualDescendants) ||
            names(a.Descendants) != names(b.Descendants) ||
            (a.Parent ? a.Parent->Name : std::string()) != (b.Parent ? b.Parent->Name : std::string()))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- model types

EnErrorWarning CLProtoModelRepository::addModelType(CLProtoModel* model)
{
    if (!model)
        return ewNotOk;
    // The refusal is used as a condition, which relies on ewOk being zero. The same holds in
    // addVirtModel.
    if (EnErrorWarning refusal = newNameRefusal(ModelTypeMap, model->name(), ewThereIsAlreadySuchAProtoModel))
        return refusal;
    // The argument stays with the caller; the repository stores an object of its own.
    CLProtoModel* copy = new CLProtoModel;
    copy->copyProtoModel(*model);
    ModelTypes.push_back(copy);
    // Storing the list position lets removal erase without a search and lets a rename keep the
    // place in the list.
    ModelTypeMap.emplace(copy->name(), std::prev(ModelTypes.end()));
    // The virtual model type travels by name; one this repository lacks is dropped.
    const std::string vm = copy->VirtualModelName;
    // Cleared before linking: addModelToVirtModel returns early when the name already matches, and
    // the model type would then carry the name without being in the Descendants of that virtual
    // model type.
    copy->VirtualModelName.clear();
    if (!vm.empty() && virtModel(vm))
        addModelToVirtModel(copy->name(), vm);
    return ewOk;
}

CLProtoModel* CLProtoModelRepository::modelType(const std::string& name) const
{
    // An unknown name gives null, which the other methods use as their test for existence.
    auto f = ModelTypeMap.find(name);
    return f == ModelTypeMap.end() ? nullptr : *f->second;
}

std::string CLProtoModelRepository::giveAutomaticModelTypeName(long* counter) const
{
    // Without a counter the search starts at 0. With a counter of 3 and ModelType3 taken, the
    // result is ModelType4.
    return firstFreeName(csAutomaticModelTypeStem, counter ? *counter : 0,
                         [this](const std::string& n) { return ModelTypeMap.count(n) != 0; });
}

EnErrorWarning CLProtoModelRepository::removeModelType(const std::string& name)
{
    auto f = ModelTypeMap.find(name);
    if (f == ModelTypeMap.end())
        return ewThereIsNoSuchModelType;
    CLProtoModel* m = *f->second;
    // Detaching needs the VirtualModelName still in place to find the list that holds the pointer.
    detachModelFromVirtModel(m);
    // Groups store names, so the name is taken out of each. A group that loses its last member
    // this way stays, unlike in removeFromModelTypeGroup.
    for (auto& g : ModelTypeGroups)
        if (g.second)
            g.second->Members.remove(name);
    // The list entry has to go first, because its position is read from the map entry that the
    // next line destroys.
    ModelTypes.erase(f->second);
    ModelTypeMap.erase(f);
    // No other model type may still allow the removed one as a submodel.
    for (CLProtoModel* other : ModelTypes)
        if (other)
            for (CLProtoPhysObjNot* ob : other->objectTypes())
                if (ob)
                    ob->SubmodelTypeNames.remove(name);
    // An open form may still point at it.
    Retired.retire(m);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::renameModelType(const std::string& oldName, const std::string& newName)
{
    const EnErrorWarning refusal =
        renameRefusal(ModelTypeMap, oldName, newName, ewThereIsNoSuchModelType, ewThereIsAlreadySuchAProtoModel);
    if (refusal != ewOk || oldName == newName)
        return refusal;
    auto f = ModelTypeMap.find(oldName);
    // List iterators survive a change of the map key, so the model type keeps its place in
    // ModelTypes and pointers to it stay valid.
    const ModelTypeList::iterator place = f->second;
    ModelTypeMap.erase(f);
    ModelTypeMap.emplace(newName, place);
    (*place)->setName(newName);
    // Replacing in place keeps the order of the members.
    for (auto& g : ModelTypeGroups)
        if (g.second)
            std::replace(g.second->Members.begin(), g.second->Members.end(), oldName, newName);
    // Other model types name it as an allowed submodel.
    for (CLProtoModel* m : ModelTypes)
        for (CLProtoPhysObjNot* ob : m->ObjectTypes)
            std::replace(ob->SubmodelTypeNames.begin(), ob->SubmodelTypeNames.end(), oldName, newName);
    return ewOk;
}

bool CLProtoModelRepository::isMainModelType(const std::string& name) const
{
    // An unknown name answers false, just like a model type without the flag. isOutDatedModelType
    // does the same.
    const CLProtoModel* m = modelType(name);
    return m && m->isMain();
}

bool CLProtoModelRepository::isOutDatedModelType(const std::string& name) const
{
    const CLProtoModel* m = modelType(name);
    return m && m->isOutDated();
}

void CLProtoModelRepository::letBeMainModelType(const std::string& name)
{
    // An unknown name is ignored without a report, here and in the two setters that follow.
    if (CLProtoModel* m = modelType(name))
        m->setIsMain(true);
}

void CLProtoModelRepository::letNotBeMainModelType(const std::string& name)
{
    if (CLProtoModel* m = modelType(name))
        m->setIsMain(false);
}

void CLProtoModelRepository::setAsOutDatedModelType(const std::string& name, bool on)
{
    if (CLProtoModel* m = modelType(name))
        m->setIsOutDated(on);
}

void CLProtoModelRepository::addModelTypeGroup(const std::string& group, const std::list<std::string>& modelTypes)
{
    // A group name only has to be non-empty valid UTF-8; isLegalName is not applied to it as it is
    // to model type names.
    if (group.empty() || !isValidUtf8(group))
        return;
    // Indexing inserts a null entry for a new group, and the reference lets the lines below fill
    // that same slot. An existing group is extended, not replaced.
    CLProtoModelGroup*& g = ModelTypeGroups[group];
    if (!g)
        g = new CLProtoModelGroup(group);
    // Unknown model types and those already listed are skipped, so repeated names add one member.
    // If none of the names is known, a new group still comes into being, empty.
    for (const std::string& m : modelTypes)
        if (modelType(m) && std::find(g->Members.begin(), g->Members.end(), m) == g->Members.end())
            g->Members.push_back(m);
}

void CLProtoModelRepository::removeFromModelTypeGroup(const std::string& group,
                                                      const std::list<std::string>& modelTypes)
{
    auto f = ModelTypeGroups.find(group);
    if (f == ModelTypeGroups.end() || !f->second)
        return;
    for (const std::string& m : modelTypes)
        f->second->Members.remove(m);
    // The group is deleted when its last member goes, so a pointer to it must not be used after
    // this call.
    if (f->second->Members.empty())
        removeModelTypeGroup(group);
}

void CLProtoModelRepository::removeModelTypeGroup(const std::string& group)
{
    auto f = ModelTypeGroups.find(group);
    if (f == ModelTypeGroups.end())
        return;
    delete f->second;
    ModelTypeGroups.erase(f);
}

void CLProtoModelRepository::changeModelTypeGroupName(const std::string& oldName, const std::string& newName)
{
    auto f = ModelTypeGroups.find(oldName);
    // Refusals are silent. Giving the old name again also ends here, since it is found in the map.
    if (f == ModelTypeGroups.end() || newName.empty() || !isValidUtf8(newName) || ModelTypeGroups.count(newName))
        return;
    // The group object itself moves to the new key, so its members and its address stay the same.
    CLProtoModelGroup* g = f->second;
    ModelTypeGroups.erase(f);
    if (g)
        g->Name = newName;
    ModelTypeGroups.emplace(newName, g);
}

// ---------------------------------------------------------------- virtual model types

CLVirtModel* CLProtoModelRepository::virtModel(const std::string& name) const
{
    auto f = VirtModelMap.find(name);
    return f == VirtModelMap.end() ? nullptr : f->second;
}

std::string CLProtoModelRepository::generateUnusedVirtualModelName() const
{
    // Counting starts at 1, so an empty repository yields VirtualModelType1.
    return firstFreeName(csAutomaticVirtualModelStem, 1,
                         [this](const std::string& n) { return VirtModelMap.count(n) != 0; });
}

EnErrorWarning CLProtoModelRepository::addVirtModel(const std::string& name)
{
    if (EnErrorWarning refusal = newNameRefusal(VirtModelMap, name, ewThereIsAlreadySuchVirtualModel))
        return refusal;
    CLVirtModel* vm = new CLVirtModel(name);
    // A new node needs both entries: the map finds it by name, and the list makes it part of the
    // tree at the top level.
    VirtModelMap.emplace(name, vm);
    VirtModelList.push_back(vm);
    return ewOk;
}

// Takes the node out of the one sibling list that holds it but leaves it in VirtModelMap. The
// caller must then link it elsewhere or erase it, otherwise it can be found by name without being
// part of the tree.
void CLProtoModelRepository::unlinkVirtModel(CLVirtModel* vm)
{
    // A null Parent means top level, so this pointer decides which list holds the node and may be
    // reset only after the removal.
    if (vm->Parent)
        vm->Parent->VirtualDescendants.remove(vm);
    else
        VirtModelList.remove(vm);
    vm->Parent = nullptr;
}

void CLProtoModelRepository::eraseVirtModelTree(CLVirtModel* vm)
{
    // Walks the subtree with a stack of its own instead of recursion. The root has to be unlinked
    // beforehand, because no list outside the subtree is touched here and its old sibling list
    // would keep a dangling pointer.
    std::vector<CLVirtModel*> stack{vm};
    while (!stack.empty()) {
        CLVirtModel* v = stack.back();
        stack.pop_back();
        // The children are collected before the node is deleted, since its list goes with it.
        stack.insert(stack.end(), v->VirtualDescendants.begin(), v->VirtualDescendants.end());
        // Model types outlive the virtual model type; they just lose the name, which would
        // otherwise lead to a node that is gone.
        for (CLProtoModel* m : v->Descendants)
            m->VirtualModelName.clear();
        // The key is read from the node, so this has to precede the delete.
        VirtModelMap.erase(v->Name);
        delete v;
    }
}

EnErrorWarning CLProtoModelRepository::removeVirtModel(const std::string& name)
{
    CLVirtModel* vm = virtModel(name);
    if (!vm)
        return ewNoSuchVirtualModel;
    unlinkVirtModel(vm);
    eraseVirtModelTree(vm);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::removeVirtModelKeepDescendants(const std::string& name)
{
    CLVirtModel* vm = virtModel(name);
    if (!vm)
        return ewNoSuchVirtualModel;
    // The nested virtual model types take its place under its parent (or at the top level).
    std::list<CLVirtModel*>& siblings = vm->Parent ? vm->Parent->VirtualDescendants : VirtModelList;
    // Each child is inserted before the node's own position, which keeps the order. With siblings
    // A, V, B and V holding X and Y, the list ends as A, X, Y, B.
    auto place = std::find(siblings.begin(), siblings.end(), vm);
    for (CLVirtModel* child : vm->VirtualDescendants) {
        child->Parent = vm->Parent;
        siblings.insert(place, child);
    }
    vm->VirtualDescendants.clear();
    siblings.erase(place);
    // Only nested virtual model types move up. Model types directly under the removed one are left
    // without a virtual model type.
    for (CLProtoModel* m : vm->Descendants)
        m->VirtualModelName.clear();
    // Erasing by name comes before the delete, so the call also works when `name` refers to the
    // Name inside this node.
    VirtModelMap.erase(name);
    delete vm;
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::orphanVirtModel(const std::string& name)
{
    CLVirtModel* vm = virtModel(name);
    if (!vm)
        return ewNoSuchVirtualModel;
    // A top-level node counts as success and keeps its position.
    if (!vm->Parent)
        return ewOk;
    // The node takes its whole subtree along and ends up last at the top level.
    unlinkVirtModel(vm);
    VirtModelList.push_back(vm);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::addVirtModelToVirtModel(const std::string& name, const std::string& target)
{
    CLVirtModel* vm = virtModel(name);
    CLVirtModel* to = virtModel(target);
    if (!vm || !to)
        return ewNoSuchVirtualModel;
    // Nesting into itself or into its own descendant would close a cycle.
    if (vm->isOrContains(to))
        return ewForbidden;
    // Returning here keeps the node's place among its siblings; linking it again would move it to
    // the end.
    if (vm->Parent == to)
        return ewOk;
    unlinkVirtModel(vm);
    vm->Parent = to;
    to->VirtualDescendants.push_back(vm);
    return ewOk;
}

void CLProtoModelRepository::detachModelFromVirtModel(CLProtoModel* model)
{
    // The name is the only way from the model type to the list that holds it, so it is cleared
    // last.
    if (CLVirtModel* vm = virtModel(model->VirtualModelName))
        vm->Descendants.remove(model);
    model->VirtualModelName.clear();
}

EnErrorWarning CLProtoModelRepository::addModelToVirtModel(const std::string& model, const std::string& name)
{
    CLVirtModel* vm = virtModel(name);
    if (!vm)
        return ewNoSuchVirtualModel;
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    if (m->VirtualModelName == name)
        return ewOk;
    // A model type belongs to at most one virtual model type, so the earlier membership ends here.
    // The checks above come first, so a refused call leaves that membership intact.
    detachModelFromVirtModel(m);
    vm->Descendants.push_back(m);
    m->VirtualModelName = name;
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::removeModelFromVirtModel(const std::string& model, const std::string& name)
{
    CLVirtModel* vm = virtModel(name);
    if (!vm)
        return ewNoSuchVirtualModel;
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    // The named virtual model type must be the current one; a membership elsewhere is not touched.
    if (m->VirtualModelName != name)
        return ewNotOk;
    detachModelFromVirtModel(m);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::renameVirtModel(const std::string& oldName, const std::string& newName)
{
    const EnErrorWarning refusal =
        renameRefusal(VirtModelMap, oldName, newName, ewNoSuchVirtualModel, ewThereIsAlreadySuchVirtualModel);
    if (refusal != ewOk || oldName == newName)
        return refusal;
    CLVirtModel* vm = virtModel(oldName);
    VirtModelMap.erase(oldName);
    VirtModelMap.emplace(newName, vm);
    vm->Name = newName;
    // Parents and children are linked by pointer and need no update; the model types store the
    // name and do.
    for (CLProtoModel* m : vm->Descendants)
        m->VirtualModelName = newName;
    return ewOk;
}

// ---------------------------------------------------------------- model messages

std::string CLProtoModelRepository::generateUnusedModelMessageName() const
{
    return firstFreeName(csAutomaticMessageStem, 1,
                         [this](const std::string& n) { return ModelMessages.count(n) != 0; });
}

EnErrorWarning CLProtoModelRepository::addModelMessage(const std::string& name, const std::string& text)
{
    if (!isLegalName(name))
        return ewIllegalName;
    if (ModelMessages.count(name))
        return ewThereIsAlreadySuchAMessage;
    // The text is checked before anything is stored, so invalid UTF-8 leaves no message behind.
    if (!isValidUtf8(text))
        return ewNotOk;
    ModelMessages.emplace(name, text);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::removeModelMessage(const std::string& name)
{
    // The number of erased entries serves as the answer: 0 means that there was no such message.
    return ModelMessages.erase(name) ? ewOk : ewThereIsNoSuchMessage;
}

EnErrorWarning CLProtoModelRepository::renameModelMessage(const std::string& oldName, const std::string& newName)
{
    const EnErrorWarning refusal =
        renameRefusal(ModelMessages, oldName, newName, ewThereIsNoSuchMessage, ewThereIsAlreadySuchAMessage);
    if (refusal != ewOk || oldName == newName)
        return refusal;
    auto f = ModelMessages.find(oldName);
    // The text has to be moved out first, because erasing the entry destroys it.
    std::string text = std::move(f->second);
    ModelMessages.erase(f);
    ModelMessages.emplace(newName, std::move(text));
    return ewOk;
}

void CLProtoModelRepository::setModelMessageText(const std::string& name, const std::string& text)
{
    // No message is made here: the form also sends texts while no message is selected ("").
    auto f = ModelMessages.find(name);
    if (f != ModelMessages.end())
        assignIfUtf8(f->second, text);
}

// ---------------------------------------------------------------- plot types

CLPlotType* CLProtoModelRepository::plotType(const std::string& name) const
{
    auto f = PlotTypes.find(name);
    return f == PlotTypes.end() ? nullptr : f->second;
}

CLPlotType* CLProtoModelRepository::firstPlotType() const
{
    // Takes the first entry in map order that is not null; without one the result is null.
    for (const auto& p : PlotTypes)
        if (p.second)
            return p.second;
    return nullptr;
}

bool CLProtoModelRepository::adoptPlotType(CLPlotType* plotType)
{
    // Ownership passes in with the call whatever the outcome. A plot type that is refused for an
    // empty or taken name is deleted here, so after false the caller must not use the pointer.
    if (!plotType || plotType->name().empty() || PlotTypes.count(plotType->name())) {
        delete plotType;
        return false;
    }
    PlotTypes.emplace(plotType->name(), plotType);
    return true;
}

// ---------------------------------------------------------------- states of the option and generator switches

CLProtoModelRepository::STSwitchStateTarget CLProtoModelRepository::switchStateTarget(const std::string& m,
                                                                                     bool dependent,
                                                                                     const std::string& state,
                                                                                     bool addition,
                                                                                     const std::string* clonedState) const
{
    // The first failed check sets Code and the later ones are skipped. Value and ClonedValue are
    // meant to be read only when Code is ewOk.
    STSwitchStateTarget t;
    t.Model = modelType(m);
    if (!t.Model) {
        t.Code = ewThereIsNoSuchModelType;
        return t;
    }
    const CLProtoModel& model = *t.Model;
    const std::string switchName = dependent ? model.dependentVariableSwitch() : model.independentVariableSwitch();
    const EnErrorWarning noSwitch =
        dependent ? ewThereWasNoDependentVariableSwitchSpecified : ewThereWasNoIndependentVariableSwitchSpecified;
    // Options or a generator that belong to a value; a null entry the file never holds counts as none.
    auto holds = [&](long value) {
        if (!dependent)
            return model.generatorOfSwitchValue(value) != nullptr;
        auto f = model.DependentVariablePlotOptions.find(value);
        return f != model.DependentVariablePlotOptions.end() && f->second;
    };
    // Turns the name of the state into the number under which plot options and generators are
    // looked up.
    t.Code = model.switchStateValue(switchName, state, noSwitch, ewImpossibleSwitchValue, t.Value);
    // The source of a clone must exist as a state and also hold something to copy, while the
    // target state only has to exist.
    if (t.Code == ewOk && clonedState) {
        t.Code = model.switchStateValue(switchName, *clonedState, noSwitch, ewThereIsNoSuchSwitchState, t.ClonedValue);
        if (t.Code == ewOk && !holds(t.ClonedValue))
            t.Code = ewThereIsNoSuchDependentVariablePlotOption;
    }
    // An addition needs a value that holds nothing yet. Without `addition` an occupied value
    // passes.
    if (t.Code == ewOk && addition && holds(t.Value))
        t.Code = dependent ? ewThereAreAlreadyDependentVariablePlotOptions : ewThereAreAlreadySimulationPointGenerators;
    return t;
}

// ---------------------------------------------------------------- unit preferences

void CLProtoModelRepository::generateInternalUnitPreferences(CLUnitPreferences& out) const
{
    // Every component with a unit: parameter type = its unit group, branch = model type,
    // object type, property, component.
    out.clear();
    // Whatever `out` held before is gone by now; the branches below build it anew from the current
    // model types.
    out.setName("Internal");
    for (const CLProtoModel* m : ModelTypes)
        for (const CLProtoPhysObjNot* ob : m->objectTypes())
            for (const CLProtoProperty* p : ob->Properties) {
                if (!p)
                    continue;
                // Each component is tested by itself, so one without a unit adds no branch while
                // its neighbours still do.
                for (long i = 0; i < p->unitsSize(); ++i)
                    if (const CLUnit* u = p->unitOfComponent(i))
                        out.addBranch(u->unitGroupName(), {m->name(), ob->name(), p->name(), p->componentName(i)}, u,
                                      false);
            }
}

void CLProtoModelRepository::setDefaultUnitPreferences(const CLUnitPreferences* preferences)
{
    // Copying before the delete lets a caller pass the object that is stored now. A null argument
    // removes the defaults.
    CLUnitPreferences* copy = preferences ? new CLUnitPreferences(*preferences) : nullptr;
    delete DefaultUnitPreferences;
    DefaultUnitPreferences = copy;
}
