/*
 * Edits one property of a model type in place: its name, layout, component names, numbers, units,
 * flags, switch states and disabled-if conditions. The public edits find the property by model,
 * object and property name, or pass the names to a helper that does, test the request, and only
 * then write. A result other than ewOk tells the caller why nothing was changed. Because other
 * parts of the model refer to properties by name, and to switch states by value, an edit also
 * rewrites or drops such references, or refuses while they are in use.
 */
#include "ProtoModelRepository.h"

#include "ConstStrings.h"
#include "NameRules.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace OrvaneNamespace;

namespace {

// The property an edit addresses, with its model type and object type.
struct STPropertyPlace {
    CLProtoModel* Model = nullptr;
    CLProtoPhysObjNot* Object = nullptr;
    CLProtoProperty* Property = nullptr;
    EnErrorWarning Code = ewOk;
};

// Looks up one level at a time and stops at the first miss, so Code names the level that failed. A
// missing object type has no code of its own here and gives ewNotOk. The repository comes in as
// const, yet the pointers handed back are writable, and the edits below change the model through
// them.
STPropertyPlace findProperty(const CLProtoModelRepository& repo, const std::string& model,
                             const std::string& object, const std::string& property)
{
    STPropertyPlace p;
    p.Model = repo.modelType(model);
    if (!p.Model) {
        p.Code = ewThereIsNoSuchModelType;
        return p;
    }
    p.Object = p.Model->objectType(object);
    if (!p.Object) {
        p.Code = ewNotOk;
        return p;
    }
    p.Property = p.Object->protoProperty(property);
    if (!p.Property)
        p.Code = ewThereIsNoPropertyWithSuchAName;
    return p;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
    // The length test must come first: sizes are unsigned, so with a text of 3 characters and a
    // suffix of 5 the start position 3 - 5 would wrap to a huge number. A text equal to the suffix
    // counts as ending with it.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Why a property or component could not be called `name`, or ewOk.
EnErrorWarning propertyNameRefusal(const std::string& name)
{
    if (!isLegalName(name))
        return ewIllegalName;
    if (endsWith(name, csParamDistributionRangeSuffix))
        return ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix;
    return ewOk;
}

// Replaces whole names only: a text that merely contains the old name stays as it is.
void renameIn(std::string& s, const std::string& oldName, const std::string& newName)
{
    if (s == oldName)
        s = newName;
}

// A multimap key can't be changed in place, so the entries are taken out and put back under the
// new key. Values already stored under the new name stay, and the moved ones come after them.
void renameKey(std::multimap<std::string, long>& map, const std::string& oldName, const std::string& newName)
{
    auto range = map.equal_range(oldName);
    if (range.first == range.second)
        return;
    // Re-inserted in their order, so the values of one switch keep it.
    std::vector<long> values;
    for (auto it = range.first; it != range.second; ++it)
        values.push_back(it->second);
    map.erase(range.first, range.second);
    for (long v : values)
        map.emplace(newName, v);
}

// A name held by a property of `object` is meant model-wide when `object` is the root or no
// other object type has a property of that name.
bool namesModelWide(const CLProtoModel& m, const CLProtoPhysObjNot* object, const std::string& name)
{
    if (object == m.treeRoot())
        return true;
    for (const CLProtoPhysObjNot* o : m.objectTypes())
        if (o && o != object && o->protoProperty(name))
            return false;
    return true;
}

// Follows a renamed property through the model's own fields: switch roles, size parameters and
// their roles, array sizes, generators and partitions. The caller must have established that the
// name is meant model-wide, since nothing here looks at which object type a reference belongs to.
// A new kind of by-name reference in the model needs a step here, or renames will leave it
// pointing at the old name.
void renameModelWideReferences(CLProtoModel& m, const std::string& oldName, const std::string& newName)
{
    renameIn(m.DependentVariableSwitch, oldName, newName);
    renameIn(m.IndependentVariableSwitch, oldName, newName);
    renameIn(m.CalculateAtExperimentalPointsSwitch, oldName, newName);
    // The size parameter is renamed at its place in the list, so the order of the list is kept.
    std::replace(m.ArraySizeParameters.begin(), m.ArraySizeParameters.end(), oldName, newName);
    if (CLArrayAndTheirSizeNames* roles = m.ArraySizeNames) {
        renameIn(roles->NexpSizeParameter, oldName, newName);
        renameIn(roles->NtheoSizeParameter, oldName, newName);
        renameIn(roles->Ntheo1SizeParameter, oldName, newName);
        renameIn(roles->Ntheo2SizeParameter, oldName, newName);
    }
    // In the five groups of arrays the second member of a pair is the name of the size parameter,
    // so only that one is compared. The first is left as it is, even when it equals the old name.
    if (m.ModArrays)
        for (int kind = 0; kind < 5; ++kind)
            for (std::pair<std::string, std::string>* a : m.ModArrays[kind])
                if (a)
                    renameIn(a->second, oldName, newName);
    for (CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators) {
        if (!g)
            continue;
        // The setter takes value and property name together, so the generator's present value is
        // passed back unchanged and just the name differs.
        if (g->typeIdentifierPropertyName() == oldName)
            g->setTypeIdentifier(g->typeIdentifier(), newName);
        for (long d = 0; d < g->dimension(); ++d)
            if (CLSimulationPointsGeneratorD::STRange* r = g->range(d))
                for (auto* pc : {&r->nCompname, &r->firstCompname, &r->lastCompname, &r->shiftCompname})
                    renameIn(pc->first, oldName, newName);
        for (auto& pc : g->relatedParameters())
            renameIn(pc.first, oldName, newName);
    }
    // Either partition may be absent, and both are walked alike.
    for (CLPartition* partition : {m.Partition, m.intPartition}) {
        if (!partition)
            continue;
        // TheRest is kept apart from the Categories container, so it is added to a local copy of
        // the pointers to get the same treatment. The copy holds pointers only, so the renames
        // reach the real subcategories.
        std::vector<CLCategory*> categories(partition->Categories.begin(), partition->Categories.end());
        categories.push_back(partition->TheRest);
        for (CLCategory* c : categories)
            if (c && c->subcategoryList())
                for (CLsubCategory* s : *c->subcategoryList())
                    if (s)
                        renameIn(s->NameOfProperty, oldName, newName);
    }
}

} // namespace

// Renames a property and carries the new name into the references that mean this very property.
// Keeping the old name succeeds at once, before the name rules are applied. A name already held by
// the same object type is refused, while another object type may have a property of that name.
EnErrorWarning CLProtoModelRepository::renameProperty(const std::string& model, const std::string& object,
                                                      const std::string& property, const std::string& newName)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    if (newName == property)
        return ewOk;
    const EnErrorWarning refusal = propertyNameRefusal(newName);
    if (refusal != ewOk)
        return refusal;
    if (at.Object->protoProperty(newName))
        return ewThereIsAlreadyPropertyWithSuchAName;

    CLProtoModel& m = *at.Model;
    // Must be worked out before setName: afterwards a search for the old name would no longer find
    // this property, and the loop below still needs the answer that held before the change.
    const bool modelWide = namesModelWide(m, at.Object, property);
    const CLProtoPhysObjNot* root = m.treeRoot();
    at.Property->setName(newName);
    for (CLProtoPhysObjNot* o : m.objectTypes()) {
        if (!o)
            continue;
        // Another object type's own property of the old name is what its names there mean.
        const bool own = o == at.Object || (modelWide && !o->protoProperty(property));
        for (CLProtoProperty* p : o->Properties) {
            if (!p)
                continue;
            if (own) {
                renameIn(p->SizePropertyName, property, newName);
                // Conditions in DisabledIfSwitchIsInState name a switch of the same object type,
                // so they follow only inside the edited one.
                if (o == at.Object)
                    renameKey(p->DisabledIfSwitchIsInState, property, newName);
            }
            // Conditions on a root switch can sit on properties of any object type, so this step
            // does not depend on own: an object type with its own property of the old name still
            // means the root's switch in this map.
            if (at.Object == root)
                renameKey(p->DisabledIfRootSwitchIsInState, property, newName);
        }
    }
    if (modelWide)
        renameModelWideReferences(m, property, newName);
    return ewOk;
}

namespace {

// The upper bound keeps out ntComplexInt and the codes behind it, so this test depends on the
// order of the number type constants. Size parameters must satisfy it to remain size parameters
// after a layout change.
bool isIntegerScalar(int numberType, int structure)
{
    return CLProtoProperty::isIntegerNumberType(numberType) && numberType < CLProtoProperty::ntComplexInt &&
           structure == CLProtoProperty::stScalar;
}

// How the model type uses a property by name, noted before a layout change.
struct STLayoutUse {
    // Some array in ModArrays names the property as its size.
    bool ArrayUsesIt = false;
    // The property is one of the four sizes held in ArraySizeNames.
    bool HasSizeRole = false;
    bool InRange = false;   // a generator range names a component that would not survive
    bool InRelated = false; // likewise a related parameter
};

// Compares the property as it is with the layout it would get. Passing the same property for both,
// as addNewPropertySwitch does, leaves just the two size answers of interest, since no kind change
// is then seen.
STLayoutUse layoutUse(const CLProtoModel& m, const CLProtoProperty& p, const CLProtoProperty& laidOut)
{
    STLayoutUse use;
    const std::string& name = p.Name;
    if (m.ModArrays)
        for (int kind = 0; kind < 5; ++kind)
            for (const std::pair<std::string, std::string>* a : m.ModArrays[kind])
                if (a && a->second == name)
                    use.ArrayUsesIt = true;
    if (const CLArrayAndTheirSizeNames* r = m.ArraySizeNames)
        use.HasSizeRole = r->NexpSizeParameter == name || r->NtheoSizeParameter == name ||
                          r->Ntheo1SizeParameter == name || r->Ntheo2SizeParameter == name;
    const bool kindChanges = p.isIntegerOrReal() != laidOut.isIntegerOrReal();
    // A reference is lost when it names this property and either the number kind flips or the new
    // layout has no component of that name. Shrinking from three components to two, for example,
    // loses a reference to the third but leaves one to the first alone.
    const auto lost = [&](const CLSimulationPointsGeneratorD::STPropertyComponent& pc) {
        return pc.first == name && (kindChanges || laidOut.componentPosition(pc.second) < 0);
    };
    for (const CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators) {
        if (!g)
            continue;
        for (const auto& r : g->ranges())
            if (lost(r.nCompname) || lost(r.firstCompname) || lost(r.lastCompname) || lost(r.shiftCompname))
                use.InRange = true;
        for (const auto& pc : g->relatedParameters())
            if (lost(pc))
                use.InRelated = true;
    }
    return use;
}

// Tells changeLayout which edit is running. It does not alter what is allowed, only which code is
// reported when several reasons apply.
enum EnLayoutEdit { leNumberType, leStructure, leIndexRange };

// Declared early because changeLayout needs it, while its body stands with the switch state
// helpers further down. Both unnamed namespaces are the same one within a source file, so this
// declaration and that body match.
void dropConditionsOnLostStates(const STPropertyPlace& at);

// The common path of the number type, structure and index range edits. It works out what the new
// layout would end, refuses when something depends on it, and only then sets the layout and clears
// the roles that went with the old one. The caller passes all three parts of the layout, with the
// unchanged ones taken from the property.
EnErrorWarning changeLayout(const STPropertyPlace& at, int numberType, int structure,
                                   const std::vector<long>& ranges, EnLayoutEdit edit)
{
    CLProtoProperty& p = *at.Property;
    CLProtoModel& m = *at.Model;
    // Asking for the present layout succeeds without any of the checks, so it is accepted even for
    // a property that is in use.
    if (numberType == p.NumberType && structure == p.Structure && ranges == p.IndexRanges)
        return ewOk;
    // A nameless trial property is built to see whether the combination is taken as asked. If it
    // comes out with another number type, structure or set of ranges, the request is refused and
    // the real property has not been touched. The trial also answers the questions about kind and
    // components below.
    const CLProtoProperty laidOut(std::string(), numberType, structure, ranges);
    if (laidOut.NumberType != numberType || laidOut.Structure != structure || laidOut.IndexRanges != ranges)
        return ewNotOk;
    const std::string& name = p.Name;
    const bool modelWide = namesModelWide(m, at.Object, name);
    // A switch has to be a single component for which isIntegerOrReal() holds. A switch whose new
    // layout still meets this keeps its states and roles; one that gets a second component stops
    // being a switch.
    const bool endsSwitch = p.isSwitch() && !(laidOut.isIntegerOrReal() && laidOut.componentCount() == 1);
    // Only an integer scalar can stay a size parameter. Since the list of size parameters holds
    // bare names, the property counts as one only if its name is meant model-wide.
    const bool endsSizeParameter = modelWide && m.isArraySizeParameter(name) && !isIntegerScalar(numberType, structure);
    STLayoutUse use;
    if (modelWide)
        use = layoutUse(m, p, laidOut);
    // Plot options and generators are keyed by the values of these two switches, so the switch
    // can't end while such entries exist. With no entries the role is simply cleared further down.
    if (modelWide && endsSwitch) {
        if (m.DependentVariableSwitch == name && !m.DependentVariablePlotOptions.empty())
            return ewThereAreAlreadyDependentVariablePlotOptions;
        if (m.IndependentVariableSwitch == name && !m.SimulationPointGenerators.empty())
            return ewThereAreAlreadySimulationPointGenerators;
    }
    // The codes come in the order the editors list them for each edit.
    if (endsSizeParameter && use.ArrayUsesIt)
        return ewThereIsAtLeastOneArrayUsingThisAsSizeParameter;
    // A number type edit reports generator use before a size role and uses one code for ranges and
    // related parameters. The other edits report the size role first and tell the two kinds of use
    // apart.
    if (edit == leNumberType && (use.InRange || use.InRelated))
        return ewPropertyIsUsedByAtLeastOneSimulationPointGenerator;
    if (endsSizeParameter && use.HasSizeRole)
        return ewSizeParameterHasARole;
    if (use.InRange)
        return ewPropertyIsUsedByAtLeastOneSimulationPointGenerator;
    if (use.InRelated)
        return ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter;
    if (modelWide && endsSwitch && m.CalculateAtExperimentalPointsSwitch == name)
        return ewItIsUsedAsCalculateAtExperimentalPointsSwitch;

    // The last step that can fail, and the first that changes the property, so on failure the
    // conditions, flags and roles below are still as they were.
    if (!p.setLayout(numberType, structure, ranges))
        return ewNotOk;
    if (endsSwitch) {
        // Has to follow setLayout, because it keeps the conditions that match the states the
        // property has at that moment.
        dropConditionsOnLostStates(at);
        p.setFlag(CLProtoProperty::fDependentVariableSwitch, false);
        p.setFlag(CLProtoProperty::fIndependentVariableSwitch, false);
        if (modelWide) {
            for (std::string* role : {&m.DependentVariableSwitch, &m.IndependentVariableSwitch,
                                      &m.CalculateAtExperimentalPointsSwitch})
                if (*role == name)
                    role->clear();
        }
    }
    // Unlike the refusals above, this needs no code: by now no array uses the size and it has no
    // role, so it can leave the list quietly.
    if (endsSizeParameter)
        m.ArraySizeParameters.remove(name);
    return ewOk;
}

} // namespace

// Translates the type name to a code and leaves structure and ranges as they are. A negative code
// means the name is unknown and gives ewNotOk.
EnErrorWarning CLProtoModelRepository::changePropertyNumberType(const std::string& model, const std::string& object,
                                                                const std::string& property,
                                                                const std::string& numberTypeName)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    const int code = CLProtoProperty::numberTypeCode(numberTypeName);
    if (code < 0)
        return ewNotOk;
    return changeLayout(at, code, at.Property->Structure, at.Property->IndexRanges, leNumberType);
}

EnErrorWarning CLProtoModelRepository::changePropertyStructure(const std::string& model, const std::string& object,
                                                               const std::string& property,
                                                               const std::string& structureName)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    const int code = CLProtoProperty::structureCode(structureName);
    if (code < 0)
        return ewNotOk;
    // The ranges the property has are kept as far as the new structure takes them.
    const long wanted = CLProtoProperty::indexRangeCountOfStructure(code);
    std::vector<long> ranges = at.Property->IndexRanges;
    if (wanted >= 0)
        ranges.resize(static_cast<std::size_t>(wanted), 1);
    else if (ranges.empty())
        ranges.push_back(1);
    return changeLayout(at, at.Property->NumberType, code, ranges, leStructure);
}

EnErrorWarning CLProtoModelRepository::changePropertyIndexRange(const std::string& model, const std::string& object,
                                                                const std::string& property, long i, long x)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    // Works on a copy, since changeLayout compares the wanted ranges with those the property still
    // has. Index i counts from 0, and a range must be at least 1.
    std::vector<long> ranges = at.Property->IndexRanges;
    if (i < 0 || i >= static_cast<long>(ranges.size()) || x < 1)
        return ewNotOk;
    ranges[static_cast<std::size_t>(i)] = x;
    return changeLayout(at, at.Property->NumberType, at.Property->Structure, ranges, leIndexRange);
}

// Renames one component and, if the property's name is meant model-wide, the generator entries
// that point at it. The new name must pass the same rules as a property name and be unused within
// this property.
EnErrorWarning CLProtoModelRepository::renamePropertyComponent(const std::string& model, const std::string& object,
                                                               const std::string& property,
                                                               const std::string& newName, long component)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    CLProtoProperty& p = *at.Property;
    const std::string oldName = p.componentName(component);
    // Besides the bounds, the name must lead back to the same component, so a component is renamed
    // only when its name identifies it.
    if (component < 0 || component >= p.componentCount() || p.componentPosition(oldName) != component)
        return ewNoSuchComponent;
    if (newName == oldName)
        return ewOk;
    const EnErrorWarning refusal = propertyNameRefusal(newName);
    if (refusal != ewOk)
        return refusal;
    if (p.ComponentNames.count(newName))
        return ewThereIsAlreadyAComponentWithSuchAName;
    auto f = p.ComponentNames.find(oldName);
    // The name is the key of the map, so the entry is removed and added again under the new name.
    // The place it stands for is saved before the erase, which ends the iterator.
    const std::pair<long, long> place = f->second;
    p.ComponentNames.erase(f);
    p.ComponentNames.emplace(newName, place);
    CLProtoModel& m = *at.Model;
    if (!namesModelWide(m, at.Object, property))
        return ewOk;
    // Property and component are compared as a pair, so a component of the same name in another
    // property is not renamed along with this one.
    const CLSimulationPointsGeneratorD::STPropertyComponent from(property, oldName), to(property, newName);
    for (CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators) {
        if (!g)
            continue;
        for (long d = 0; d < g->dimension(); ++d)
            if (CLSimulationPointsGeneratorD::STRange* r = g->range(d))
                for (auto* pc : {&r->nCompname, &r->firstCompname, &r->lastCompname, &r->shiftCompname})
                    if (*pc == from)
                        *pc = to;
        std::replace(g->relatedParameters().begin(), g->relatedParameters().end(), from, to);
    }
    return ewOk;
}

namespace {

// These values are used as positions in the sets array of setNumber, so the two orders must stay
// the same.
enum EnValueKind { vkValue, vkMinimum, vkMaximum, vkMagnitude, vkResolution };

// Picks the vector that holds numbers of type T, which lets setNumber be written once. Only double
// and long have a body, so another type would fail to link.
template <typename T> std::vector<T>& numbersOf(CLPropertyValueSet& set);
template <> std::vector<double>& numbersOf<double>(CLPropertyValueSet& set) { return set.Real; }
template <> std::vector<long>& numbersOf<long>(CLPropertyValueSet& set) { return set.Integer; }

// Writes one number of component i while keeping minimum <= value <= maximum. Magnitude and
// resolution are not held to that range. The number's type T selects the Real or the Integer
// vectors for all five sets.
template <typename T> EnErrorWarning setNumber(CLProtoProperty& p, EnValueKind kind, T x, std::size_t i)
{
    CLPropertyValueSet* sets[5] = {&p, &p.Minimum, &p.Maximum, &p.Magnitude, &p.Resolution};
    // All five sets must reach component i, whichever one is written, because the check below
    // reads value, minimum and maximum together.
    for (CLPropertyValueSet* s : sets)
        if (numbersOf<T>(*s).size() <= i)
            return ewNotOk;
    // Refuses NaN and the infinities. For magnitude and resolution this is the only test of the
    // number itself.
    if (!std::isfinite(static_cast<double>(x)))
        return ewNotOk;
    const T value = numbersOf<T>(p)[i], minimum = numbersOf<T>(p.Minimum)[i], maximum = numbersOf<T>(p.Maximum)[i];
    // A bound can't be moved past the present value. With value 5, minimum 0 and maximum 10, a
    // minimum of 7 is refused; setting the value to 8 first makes it possible.
    const bool fits = kind == vkValue     ? minimum <= x && x <= maximum
                      : kind == vkMinimum ? x <= value && x <= maximum
                      : kind == vkMaximum ? value <= x && minimum <= x
                                          : true;
    if (!fits)
        return ewNotOk;
    numbersOf<T>(*sets[kind])[i] = x;
    return ewOk;
}

// The common path of the five public setters below, which differ only in the kind they pass. The
// bounds are tested before the pointer, so a wrong component is reported even when the number is
// null.
EnErrorWarning setComponentNumber(const CLProtoModelRepository& repo, const std::string& model,
                                  const std::string& object, const std::string& property, void* number,
                                  long component, EnValueKind kind)
{
    const STPropertyPlace at = findProperty(repo, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    if (component < 0 || component >= at.Property->componentCount())
        return ewNoSuchComponent;
    if (!number)
        return ewNotOk;
    const std::size_t i = static_cast<std::size_t>(component);
    // The untyped pointer is read as long or as double depending on the property, not on anything
    // the caller says. The caller must therefore point at the type that goes with the property's
    // number type, or the bytes are misread.
    return at.Property->isIntegerOrReal() ? setNumber(*at.Property, kind, *static_cast<long*>(number), i)
                                          : setNumber(*at.Property, kind, *static_cast<double*>(number), i);
}

} // namespace

EnErrorWarning CLProtoModelRepository::setPropertyComponentValue(const std::string& model, const std::string& object,
                                                                 const std::string& property, void* number,
                                                                 long component)
{
    return setComponentNumber(*this, model, object, property, number, component, vkValue);
}

EnErrorWarning CLProtoModelRepository::setPropertyComponentMinimum(const std::string& model,
                                                                   const std::string& object,
                                                                   const std::string& property, void* number,
                                                                   long component)
{
    return setComponentNumber(*this, model, object, property, number, component, vkMinimum);
}

EnErrorWarning CLProtoModelRepository::setPropertyComponentMaximum(const std::string& model,
                                                                   const std::string& object,
                                                                   const std::string& property, void* number,
                                                                   long component)
{
    return setComponentNumber(*this, model, object, property, number, component, vkMaximum);
}

EnErrorWarning CLProtoModelRepository::setPropertyComponentMagnitude(const std::string& model,
                                                                     const std::string& object,
                                                                     const std::string& property, void* number,
                                                                     long component)
{
    return setComponentNumber(*this, model, object, property, number, component, vkMagnitude);
}

EnErrorWarning CLProtoModelRepository::setPropertyComponentResolution(const std::string& model,
                                                                      const std::string& object,
                                                                      const std::string& property, void* number,
                                                                      long component)
{
    return setComponentNumber(*this, model, object, property, number, component, vkResolution);
}

// Text that is not well-formed UTF-8 is refused before the setter runs, so the former notes stay.
EnErrorWarning CLProtoModelRepository::setPropertyNotes(const std::string& model, const std::string& object,
                                                        const std::string& property, const std::string& notes)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    // The file could not hold it.
    if (!isValidUtf8(notes))
        return ewNotOk;
    at.Property->setNotes(notes);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::setPropertyUrlFragment(const std::string& model, const std::string& object,
                                                              const std::string& property,
                                                              const std::string& fragment)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    // The file could not hold it.
    if (!isValidUtf8(fragment))
        return ewNotOk;
    at.Property->setUrlFragment(fragment);
    return ewOk;
}

// ---------------------------------------------------------------- units and flags

EnErrorWarning CLProtoModelRepository::setPropertyComponentUnit(const std::string& model, const std::string& object,
                                                                const std::string& property, const CLUnit* unit,
                                                                long component)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    CLProtoProperty& p = *at.Property;
    if (component < 0 || component >= p.componentCount())
        return ewNoSuchComponent;
    // The prefix is an index that must lie from 0 to SIPrefixCount - 1.
    if (unit && (unit->currentSIPrefix() < 0 || unit->currentSIPrefix() >= SIPrefixCount))
        return ewNotOk;
    // The file holds the group and unit by name, and the reader refuses what no name may be.
    if (unit && !(isNameText(unit->unitGroupName()) && isNameText(unit->current())))
        return ewIllegalName;
    // The list of units may be shorter than the number of components, so it is filled up with
    // null, meaning no unit, before the slot is taken. The reference to the slot must be taken
    // after this, as a resize can move the elements.
    if (p.unitsSize() < p.componentCount())
        p.Units.resize(std::size_t(p.componentCount()), nullptr);
    CLUnit*& slot = p.Units[std::size_t(component)];
    // An editor may still hold the unit it replaces.
    Retired.retire(slot);
    slot = unit ? new CLUnit(*unit) : nullptr;
    // A group chosen without a unit stands for its default unit, so the unit can be chosen next.
    if (slot && slot->unitGroup() && slot->noUnit())
        slot->setCurrentUnit(slot->unitGroup()->defaultUnitName());
    return ewOk;
}

namespace {

// Turning one flag on turns the other off, so the two are not left set together. Turning it off
// leaves the other as it is. The failure code of the lookup is passed through, which lets callers
// hand over the result of findProperty directly.
EnErrorWarning setExclusiveFlag(const STPropertyPlace& at, CLProtoProperty::EnFlags flag,
                                CLProtoProperty::EnFlags other, bool on)
{
    if (at.Code != ewOk)
        return at.Code;
    at.Property->setFlag(flag, on);
    if (on)
        at.Property->setFlag(other, false);
    return ewOk;
}

// Flips the flag, so calling it twice restores the former state. Edits that have conditions test
// them before coming here.
EnErrorWarning toggleFlag(const STPropertyPlace& at, CLProtoProperty::EnFlags flag)
{
    if (at.Code != ewOk)
        return at.Code;
    at.Property->setFlag(flag, !(at.Property->Flags & flag));
    return ewOk;
}

bool generatorUses(const CLProtoModel& m, const std::string& property)
{
    for (const CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators)
        if (g && g->isPropertyUsed(property))
            return true;
    return false;
}

// A set drops order and names, so two switches compare equal when they have the same values under
// different state names.
std::set<long> stateValues(const CLProtoProperty& p)
{
    std::set<long> values;
    for (const auto& s : p.SwitchStates)
        values.insert(s.second);
    return values;
}

// The model type's switch of one kind: dependent (plot options keyed by value) or independent
// (generators keyed by value).
EnErrorWarning reverseSwitchRole(const STPropertyPlace& at, bool dependent)
{
    if (at.Code != ewOk)
        return at.Code;
    CLProtoModel& m = *at.Model;
    CLProtoProperty& p = *at.Property;
    if (at.Object != m.treeRoot())
        return ewItIsNotTheMain;
    std::string& role = dependent ? m.DependentVariableSwitch : m.IndependentVariableSwitch;
    const CLProtoProperty::EnFlags flag =
        dependent ? CLProtoProperty::fDependentVariableSwitch : CLProtoProperty::fIndependentVariableSwitch;
    const bool inUse = dependent ? !m.DependentVariablePlotOptions.empty() : !m.SimulationPointGenerators.empty();
    // The flag on the property and the name in the model record the same role, so either one
    // counts as having it. The branch below clears both.
    const bool isIt = (p.Flags & flag) || role == p.Name;
    if (isIt) {
        if (inUse)
            return dependent ? ewThereAreAlreadyDependentVariablePlotOptions
                             : ewThereAreAlreadySimulationPointGenerators;
        p.setFlag(flag, false);
        if (role == p.Name)
            role.clear();
        return ewOk;
    }
    if (!p.isSwitch())
        return ewIsNotSwitchProperty;
    // While plot options or generators exist, the new switch must have exactly the values of the
    // former one, because the entries are keyed by them. Values {0, 1} can pass to another switch
    // with {0, 1}, but not to one with {0, 2}. Without a former switch there is nothing to compare
    // with.
    CLProtoProperty* former = role.empty() ? nullptr : m.treeRoot()->protoProperty(role);
    if (inUse && former && stateValues(*former) != stateValues(p))
        return ewDifferentSwitchValues;
    if (former)
        former->setFlag(flag, false);
    p.setFlag(flag, true);
    role = p.Name;
    // Generators store the switch name beside their value, so they are pointed at the new switch
    // with the value kept. Plot options are keyed by the value alone and need no such step.
    if (!dependent)
        for (CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators)
            if (g)
                g->setTypeIdentifier(g->typeIdentifier(), p.Name);
    return ewOk;
}

} // namespace

// Shares setExclusiveFlag with setPropertyIsCalibrationConstant, the two flags swapped: a property
// made constant stops being a calibration constant, and the other way round.
EnErrorWarning CLProtoModelRepository::setPropertyIsConstant(const std::string& model, const std::string& object,
                                                             const std::string& property, bool on)
{
    return setExclusiveFlag(findProperty(*this, model, object, property), CLProtoProperty::fConstant,
                            CLProtoProperty::fCalibrationConstant, on);
}

EnErrorWarning CLProtoModelRepository::setPropertyIsCalibrationConstant(const std::string& model,
                                                                        const std::string& object,
                                                                        const std::string& property, bool on)
{
    return setExclusiveFlag(findProperty(*this, model, object, property), CLProtoProperty::fCalibrationConstant,
                            CLProtoProperty::fConstant, on);
}

EnErrorWarning CLProtoModelRepository::reversePropertyIsInternalBit(const std::string& model,
                                                                    const std::string& object,
                                                                    const std::string& property)
{
    return toggleFlag(findProperty(*this, model, object, property), CLProtoProperty::fInternal);
}

EnErrorWarning CLProtoModelRepository::reversePropertyIsSizePropertyBit(const std::string& model,
                                                                        const std::string& object,
                                                                        const std::string& property)
{
    return toggleFlag(findProperty(*this, model, object, property), CLProtoProperty::fSizeProperty);
}

EnErrorWarning CLProtoModelRepository::reversePropertyIsSizeInfluencedByFreeFixStateBit(const std::string& model,
                                                                                        const std::string& object,
                                                                                        const std::string& property)
{
    return toggleFlag(findProperty(*this, model, object, property), CLProtoProperty::fSizeInfluencedByFreeFixState);
}

EnErrorWarning CLProtoModelRepository::reversePropertyIsForFutureVersionsBit(const std::string& model,
                                                                             const std::string& object,
                                                                             const std::string& property)
{
    return toggleFlag(findProperty(*this, model, object, property), CLProtoProperty::fAddedForFutureVersions);
}

EnErrorWarning CLProtoModelRepository::reversePropertyIsUnitBit(const std::string& model, const std::string& object,
                                                                const std::string& property)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    const CLProtoProperty& p = *at.Property;
    // The conditions apply only when the flag is about to be turned on; turning it off is possible
    // for any property. When several fail, the order of the tests decides which code the caller
    // sees.
    if (!p.isUnit()) {
        if (at.Object != at.Model->treeRoot())
            return ewItIsNotTheMain;
        if (p.Structure != CLProtoProperty::stScalar)
            return ewItIsNotAScalarProperty;
        if (p.isComplex())
            return ewItIsComplexNumberBasedProperty;
        if (p.isIntegerOrReal())
            return ewItIsIntegerNumberBasedProperty;
        if (p.isInternal())
            return ewItIsInternalProperty;
    }
    return toggleFlag(at, CLProtoProperty::fUnit);
}

EnErrorWarning CLProtoModelRepository::reversePropertyIsGridParameterBit(const std::string& model,
                                                                         const std::string& object,
                                                                         const std::string& property)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    // Turning the bit on needs a root property. Turning it off is refused while a generator uses a
    // root property; for another object type no such test is made, since the generator's names are
    // not taken to mean its property.
    if (!at.Property->isGridParameterBitSet()) {
        if (at.Object != at.Model->treeRoot())
            return ewItIsNotTheMain;
    } else if (at.Object == at.Model->treeRoot() && generatorUses(*at.Model, property)) {
        return ewPropertyIsUsedByAtLeastOneSimulationPointGenerator;
    }
    return toggleFlag(at, CLProtoProperty::fGridParameter);
}

EnErrorWarning CLProtoModelRepository::reversePropertyIsDependentVariableSwitchBit(const std::string& model,
                                                                                   const std::string& object,
                                                                                   const std::string& property)
{
    return reverseSwitchRole(findProperty(*this, model, object, property), true);
}

EnErrorWarning CLProtoModelRepository::reversePropertyIsIndependentVariableSwitchBit(const std::string& model,
                                                                                     const std::string& object,
                                                                                     const std::string& property)
{
    return reverseSwitchRole(findProperty(*this, model, object, property), false);
}

// ---------------------------------------------------------------- switch states

namespace {

// Whether the model type's plot options (dependent) or generators (independent) use the value of
// the property's states.
struct STStateUse {
    bool Dependent = false;
    bool Independent = false;
};

bool plotOptionsUse(const CLProtoModel& m, long value) { return m.DependentVariablePlotOptions.count(value) != 0; }

bool generatorsUse(const CLProtoModel& m, long value)
{
    for (const CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators)
        if (g && g->typeIdentifier() == value)
            return true;
    return false;
}

// 165 or 170 when the model type indexes something by this value of the property, else ewOk.
EnErrorWarning valueInUse(const STPropertyPlace& at, long value)
{
    const CLProtoModel& m = *at.Model;
    if (at.Object != m.treeRoot())
        return ewOk;
    const std::string& name = at.Property->Name;
    if (m.DependentVariableSwitch == name && plotOptionsUse(m, value))
        return ewSwitchValueIsUsedByDependentVariablePlotOption;
    if (m.IndependentVariableSwitch == name && generatorsUse(m, value))
        return ewSwitchValueIsUsedBySimulationPointGenerator;
    return ewOk;
}

// Applies f to every disabled-if multimap whose keys may name this switch.
template <typename F> void forEachDisabledIfOn(const STPropertyPlace& at, F f)
{
    const bool root = at.Object == at.Model->treeRoot();
    for (CLProtoPhysObjNot* o : at.Model->objectTypes()) {
        if (!o)
            continue;
        for (CLProtoProperty* p : o->Properties) {
            if (!p)
                continue;
            if (o == at.Object)
                f(p->DisabledIfSwitchIsInState);
            if (root)
                f(p->DisabledIfRootSwitchIsInState);
        }
    }
}

// The disabled-if conditions on the property as a switch go with the values it no longer has (all of
// them once it has no states), as they go with a removed property: the add edit refuses such a one.
void dropConditionsOnLostStates(const STPropertyPlace& at)
{
    const std::set<long> kept = stateValues(*at.Property);
    const std::string& name = at.Property->Name;
    forEachDisabledIfOn(at, [&](std::multimap<std::string, long>& conditions) {
        auto range = conditions.equal_range(name);
        // Erasing from a multimap leaves the other iterators usable, so range.second holds through
        // the loop and erase gives the next entry. With states 0 and 2 left, conditions on the
        // values 0 and 1 shrink to the one on 0.
        for (auto it = range.first; it != range.second;)
            it = kept.count(it->second) ? std::next(it) : conditions.erase(it);
    });
}

// A property without states keeps none of the roles that need states.
void leaveSwitchRoles(const STPropertyPlace& at)
{
    CLProtoProperty& p = *at.Property;
    if (p.isSwitch())
        return;
    p.setFlag(CLProtoProperty::fDependentVariableSwitch, false);
    p.setFlag(CLProtoProperty::fIndependentVariableSwitch, false);
    if (at.Object != at.Model->treeRoot())
        return;
    for (std::string* role : {&at.Model->DependentVariableSwitch, &at.Model->IndependentVariableSwitch,
                              &at.Model->CalculateAtExperimentalPointsSwitch})
        if (*role == p.Name)
            role->clear();
}

} // namespace

EnErrorWarning CLProtoModelRepository::renamePropertySwitchState(const std::string& model, const std::string& object,
                                                                 const std::string& property,
                                                                 const std::string& oldName,
                                                                 const std::string& newName)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    std::map<std::string, long>& states = at.Property->SwitchStates;
    auto f = states.find(oldName);
    if (f == states.end())
        return ewThereIsNoSuchSwitchState;
    if (oldName == newName)
        return ewOk;
    if (!isLegalSwitchStateName(newName))
        return ewIllegalName;
    if (states.count(newName))
        return ewNameCollision;
    // The value moves to the new name unchanged. Conditions, plot options and generators refer to
    // the value, not to the state's name, so none of them needs an update.
    const long value = f->second;
    states.erase(f);
    states.emplace(newName, value);
    return ewOk;
}

// Gives a state another value and takes the disabled-if conditions along. A value that plot
// options or generators are keyed by can't be changed, and two states of one property can't share
// a value.
EnErrorWarning CLProtoModelRepository::setPropertySwitchStateValue(const std::string& model,
                                                                   const std::string& object,
                                                                   const std::string& property,
                                                                   const std::string& state, long value)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    std::map<std::string, long>& states = at.Property->SwitchStates;
    auto f = states.find(state);
    if (f == states.end())
        return ewThereIsNoSuchSwitchState;
    if (!CLProtoProperty::isSwitchValue(value))
        return ewNotOk;
    const long old = f->second;
    if (old == value)
        return ewOk;
    const EnErrorWarning used = valueInUse(at, old);
    if (used != ewOk)
        return used;
    for (const auto& s : states)
        if (s.second == value)
            return ewImpossibleSwitchValue;
    f->second = value;
    const std::string& name = at.Property->Name;
    forEachDisabledIfOn(at, [&](std::multimap<std::string, long>& conditions) {
        // Conditions on the old value now mean the same state under its new value. With a state
        // changed from 1 to 4, a condition on 1 becomes one on 4, while those on other values
        // stay. Only the mapped value is written, so the order of the multimap is not disturbed.
        auto range = conditions.equal_range(name);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == old)
                it->second = value;
    });
    return ewOk;
}

// With a map of states it replaces all the states of the property; with null it adds one state
// with a generated name and value. Either way the property is a switch afterwards and so can't go
// on as an array size parameter. The map stays with the caller, its content being copied.
EnErrorWarning CLProtoModelRepository::addNewPropertySwitch(const std::string& model, const std::string& object,
                                                            const std::string& property,
                                                            std::map<std::string, long>* states)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    CLProtoProperty& p = *at.Property;
    CLProtoModel& m = *at.Model;
    if (!p.isIntegerOrReal() || p.componentCount() != 1)
        return ewNotOk;
    const bool sizeParameter = at.Object == m.treeRoot() && m.isArraySizeParameter(p.Name);
    if (states) {
        std::set<long> values;
        // The insert fails for a value already seen, so two states with one value are refused, as
        // is an illegal name or value.
        for (const auto& s : *states)
            if (!isLegalSwitchStateName(s.first) || !CLProtoProperty::isSwitchValue(s.second) ||
                !values.insert(s.second).second)
                return ewNotOk;
        if (states->empty())
            return ewNotOk;
        // The new set must still cover the values in use. If plot options exist for 0 and 1, a set
        // with the values 0 and 2 is refused because of 1.
        if (at.Object == m.treeRoot()) {
            if (m.DependentVariableSwitch == p.Name)
                for (const auto& o : m.DependentVariablePlotOptions)
                    if (!values.count(o.first))
                        return ewSwitchValueIsUsedByDependentVariablePlotOption;
            if (m.IndependentVariableSwitch == p.Name)
                for (const CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators)
                    if (g && !values.count(g->typeIdentifier()))
                        return ewSwitchValueIsUsedBySimulationPointGenerator;
        }
    }
    if (sizeParameter) {
        // Nothing about the layout changes, so the property is compared with itself and only the
        // size answers are read.
        const STLayoutUse use = layoutUse(m, p, p);
        if (use.ArrayUsesIt)
            return ewThereIsAtLeastOneArrayUsingThisAsSizeParameter;
        if (use.HasSizeRole)
            return ewSizeParameterHasARole;
    }
    if (states) {
        p.SwitchStates = *states;
        // Must come after the new states are in place, since the conditions are measured against
        // them.
        dropConditionsOnLostStates(at);
    } else {
        const std::set<long> used = stateValues(p);
        // Takes the smallest unused value from 0 up, then looks for a free name starting at that
        // number. With the values 0, 1 and 3 the new value is 2 and the name State2; if that name
        // is taken, it becomes State3 while the value stays 2.
        long value = 0;
        while (used.count(value))
            ++value;
        long n = value;
        while (p.SwitchStates.count("State" + std::to_string(n)))
            ++n;
        p.SwitchStates.emplace("State" + std::to_string(n), value);
    }
    // A switch is no size parameter.
    if (sizeParameter)
        m.ArraySizeParameters.remove(p.Name);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::removePropertySwitchState(const std::string& model, const std::string& object,
                                                                 const std::string& property, const std::string& state)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    std::map<std::string, long>& states = at.Property->SwitchStates;
    auto f = states.find(state);
    if (f == states.end())
        return ewThereIsNoSuchSwitchState;
    const EnErrorWarning used = valueInUse(at, f->second);
    if (used != ewOk)
        return used;
    // The state goes first, because both helpers look at what is left. Removing the last one drops
    // all conditions on the property as a switch and ends its switch roles.
    states.erase(f);
    dropConditionsOnLostStates(at);
    leaveSwitchRoles(at);
    return ewOk;
}

// ---------------------------------------------------------------- disabled-if conditions

EnErrorWarning CLProtoModelRepository::setPropertyDisabledIfSwitchIsInStateSpecMMap(
    const std::string& model, const std::string& object, const std::string& property, const std::string& switchName,
    long value, bool remove, bool root)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    std::multimap<std::string, long>& conditions =
        root ? at.Property->DisabledIfRootSwitchIsInState : at.Property->DisabledIfSwitchIsInState;
    // One switch can have several values in the map, so the search runs through its entries.
    // Reaching range.second means that the pair is absent.
    auto range = conditions.equal_range(switchName);
    auto present = range.first;
    while (present != range.second && present->second != value)
        ++present;
    // Removal does not ask whether the switch or its state exists, so a condition on a switch that
    // is gone can still be taken out. Removing an absent pair is an error, whereas adding one that
    // is present is not.
    if (remove) {
        if (present == range.second)
            return ewNotOk;
        conditions.erase(present);
        return ewOk;
    }
    const CLProtoPhysObjNot* holder = root ? at.Model->treeRoot() : at.Object;
    const CLProtoProperty* sw = holder ? holder->protoProperty(switchName) : nullptr;
    if (!sw || !sw->isSwitch())
        return ewThereIsNoPropertyWithSuchAName;
    // An empty name means that no state of the switch has this value, so the condition could not
    // refer to any state.
    if (sw->switchNameCorrespondingToThisSwitchValue(value).empty())
        return ewImpossibleSwitchValue;
    if (present == range.second)
        conditions.emplace(switchName, value);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::addPropertyDisabledIfObjectHasChildOfType(const std::string& model,
                                                                                const std::string& object,
                                                                                const std::string& property,
                                                                                const std::string& childType)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    std::list<std::string>& children = at.Property->DisabledIfObjectHasChildOfType;
    // The type must be a child type of the property's own object type and not yet in the list.
    // Keeping the list free of duplicates lets the removal below erase just one entry.
    if (!at.Object->childType(childType) ||
        std::find(children.begin(), children.end(), childType) != children.end())
        return ewNotOk;
    children.push_back(childType);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::removePropertyDisabledIfObjectHasChildOfType(const std::string& model,
                                                                                   const std::string& object,
                                                                                   const std::string& property,
                                                                                   const std::string& childType)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    std::list<std::string>& children = at.Property->DisabledIfObjectHasChildOfType;
    auto f = std::find(children.begin(), children.end(), childType);
    if (f == children.end())
        return ewNotOk;
    children.erase(f);
    return ewOk;
}
