#include "ProtoModelRepository.h"

#include "ConstStrings.h"
#include "NameRules.h"

#include <algorithm>
#include <cmath>

using namespace OrvaneNamespace;

namespace {

// The property an edit addresses, with its model type and object type.
struct STPropertyPlace {
    CLProtoModel* Model = nullptr;
    CLProtoPhysObjNot* Object = nullptr;
    CLProtoProperty* Property = nullptr;
    EnErrorWarning Code = ewOk;
};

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

void renameIn(std::string& s, const std::string& oldName, const std::string& newName)
{
    if (s == oldName)
        s = newName;
}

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

void renameModelWideReferences(CLProtoModel& m, const std::string& oldName, const std::string& newName)
{
    renameIn(m.DependentVariableSwitch, oldName, newName);
    renameIn(m.IndependentVariableSwitch, oldName, newName);
    renameIn(m.CalculateAtExperimentalPointsSwitch, oldName, newName);
    std::replace(m.ArraySizeParameters.begin(), m.ArraySizeParameters.end(), oldName, newName);
    if (CLArrayAndTheirSizeNames* roles = m.ArraySizeNames) {
        renameIn(roles->NexpSizeParameter, oldName, newName);
        renameIn(roles->NtheoSizeParameter, oldName, newName);
        renameIn(roles->Ntheo1SizeParameter, oldName, newName);
        renameIn(roles->Ntheo2SizeParameter, oldName, newName);
    }
    if (m.ModArrays)
        for (int kind = 0; kind < 5; ++kind)
            for (std::pair<std::string, std::string>* a : m.ModArrays[kind])
                if (a)
                    renameIn(a->second, oldName, newName);
    for (CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators) {
        if (!g)
            continue;
        if (g->typeIdentifierPropertyName() == oldName)
            g->setTypeIdentifier(g->typeIdentifier(), newName);
        for (long d = 0; d < g->dimension(); ++d)
            if (CLSimulationPointsGeneratorD::STRange* r = g->range(d))
                for (auto* pc : {&r->nCompname, &r->firstCompname, &r->lastCompname, &r->shiftCompname})
                    renameIn(pc->first, oldName, newName);
        for (auto& pc : g->relatedParameters())
            renameIn(pc.first, oldName, newName);
    }
    for (CLPartition* partition : {m.Partition, m.intPartition}) {
        if (!partition)
            continue;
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
                if (o == at.Object)
                    renameKey(p->DisabledIfSwitchIsInState, property, newName);
            }
            if (at.Object == root)
                renameKey(p->DisabledIfRootSwitchIsInState, property, newName);
        }
    }
    if (modelWide)
        renameModelWideReferences(m, property, newName);
    return ewOk;
}

namespace {

bool isIntegerScalar(int numberType, int structure)
{
    return CLProtoProperty::isIntegerNumberType(numberType) && numberType < CLProtoProperty::ntComplexInt &&
           structure == CLProtoProperty::stScalar;
}

// How the model type uses a property by name, noted before a layout change.
struct STLayoutUse {
    bool ArrayUsesIt = false;
    bool HasSizeRole = false;
    bool InRange = false;   // a generator range names a component that would not survive
    bool InRelated = false; // likewise a related parameter
};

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

enum EnLayoutEdit { leNumberType, leStructure, leIndexRange };

EnErrorWarning changeLayout(const STPropertyPlace& at, int numberType, int structure,
                                   const std::vector<long>& ranges, EnLayoutEdit edit)
{
    CLProtoProperty& p = *at.Property;
    CLProtoModel& m = *at.Model;
    if (numberType == p.NumberType && structure == p.Structure && ranges == p.IndexRanges)
        return ewOk;
    const CLProtoProperty laidOut(std::string(), numberType, structure, ranges);
    if (laidOut.NumberType != numberType || laidOut.Structure != structure || laidOut.IndexRanges != ranges)
        return ewNotOk;
    const std::string& name = p.Name;
    const bool modelWide = namesModelWide(m, at.Object, name);
    const bool endsSwitch = p.isSwitch() && !(laidOut.isIntegerOrReal() && laidOut.componentCount() == 1);
    const bool endsSizeParameter = modelWide && m.isArraySizeParameter(name) && !isIntegerScalar(numberType, structure);
    STLayoutUse use;
    if (modelWide)
        use = layoutUse(m, p, laidOut);
    if (modelWide && endsSwitch) {
        if (m.DependentVariableSwitch == name && !m.DependentVariablePlotOptions.empty())
            return ewThereAreAlreadyDependentVariablePlotOptions;
        if (m.IndependentVariableSwitch == name && !m.SimulationPointGenerators.empty())
            return ewThereAreAlreadySimulationPointGenerators;
    }
    // The codes come in the order the editors list them for each edit.
    if (endsSizeParameter && use.ArrayUsesIt)
        return ewThereIsAtLeastOneArrayUsingThisAsSizeParameter;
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

    if (!p.setLayout(numberType, structure, ranges))
        return ewNotOk;
    if (endsSwitch) {
        p.setFlag(CLProtoProperty::fDependentVariableSwitch, false);
        p.setFlag(CLProtoProperty::fIndependentVariableSwitch, false);
        if (modelWide) {
            for (std::string* role : {&m.DependentVariableSwitch, &m.IndependentVariableSwitch,
                                      &m.CalculateAtExperimentalPointsSwitch})
                if (*role == name)
                    role->clear();
        }
    }
    if (endsSizeParameter)
        m.ArraySizeParameters.remove(name);
    return ewOk;
}

} // namespace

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
    std::vector<long> ranges = at.Property->IndexRanges;
    if (i < 0 || i >= static_cast<long>(ranges.size()) || x < 1)
        return ewNotOk;
    ranges[static_cast<std::size_t>(i)] = x;
    return changeLayout(at, at.Property->NumberType, at.Property->Structure, ranges, leIndexRange);
}

EnErrorWarning CLProtoModelRepository::renamePropertyComponent(const std::string& model, const std::string& object,
                                                               const std::string& property,
                                                               const std::string& newName, long component)
{
    const STPropertyPlace at = findProperty(*this, model, object, property);
    if (at.Code != ewOk)
        return at.Code;
    CLProtoProperty& p = *at.Property;
    const std::string oldName = p.componentName(component);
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
    const std::pair<long, long> place = f->second;
    p.ComponentNames.erase(f);
    p.ComponentNames.emplace(newName, place);
    CLProtoModel& m = *at.Model;
    if (!namesModelWide(m, at.Object, property))
        return ewOk;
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

enum EnValueKind { vkValue, vkMinimum, vkMaximum, vkMagnitude, vkResolution };

template <typename T> std::vector<T>& numbersOf(CLPropertyValueSet& set);
template <> std::vector<double>& numbersOf<double>(CLPropertyValueSet& set) { return set.Real; }
template <> std::vector<long>& numbersOf<long>(CLPropertyValueSet& set) { return set.Integer; }

template <typename T> EnErrorWarning setNumber(CLProtoProperty& p, EnValueKind kind, T x, std::size_t i)
{
    CLPropertyValueSet* sets[5] = {&p, &p.Minimum, &p.Maximum, &p.Magnitude, &p.Resolution};
    for (CLPropertyValueSet* s : sets)
        if (numbersOf<T>(*s).size() <= i)
            return ewNotOk;
    if (!std::isfinite(static_cast<double>(x)))
        return ewNotOk;
    const T value = numbersOf<T>(p)[i], minimum = numbersOf<T>(p.Minimum)[i], maximum = numbersOf<T>(p.Maximum)[i];
    const bool fits = kind == vkValue     ? minimum <= x && x <= maximum
                      : kind == vkMinimum ? x <= value && x <= maximum
                      : kind == vkMaximum ? value <= x && minimum <= x
                                          : true;
    if (!fits)
        return ewNotOk;
    numbersOf<T>(*sets[kind])[i] = x;
    return ewOk;
}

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
