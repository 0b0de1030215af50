#include "ProtoModelRepository.h"

#include "ConstStrings.h"
#include "NameRules.h"

#include <algorithm>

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
