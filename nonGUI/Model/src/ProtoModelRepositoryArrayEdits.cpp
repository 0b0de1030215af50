/*
 * Edits the arrays, array size parameters and grid parameter flags of one model type, all
 * addressed by name. Each method looks up the model type, runs its checks and changes something
 * only after they pass, so a refusal leaves the model type as it was. An array is a pair of its
 * own name and the name of its size parameter, kept in one of five lists, one for each kind. The
 * arrays, ArraySizeParameters and the roles in ArraySizeNames are tied together by plain names, so
 * an edit of one may have to consult or update another.
 */
#include "ConstStrings.h"
#include "NameRules.h"
#include "NumericAuxiliary.h"
#include "ProtoModelRepository.h"

#include <set>

using namespace OrvaneNamespace;

namespace {

// Where an array is: its kind's list and its place there.
struct CLArrayPlace {
    // Null means that no array was found; At must not be used then.
    CLStringPairList* List = nullptr;
    CLStringPairList::iterator At;
    int Kind = -1;
};

CLArrayPlace findArray(CLProtoModel& m, const std::string& name)
{
    CLArrayPlace place;
    if (!m.ModArrays)
        return place;
    // Searches the kinds in turn and stops at the first match. Adding and renaming check all five
    // kinds, so a name is meant to occur once in the whole model type.
    for (int k = 0; k < 5; ++k)
        for (auto i = m.ModArrays[k].begin(); i != m.ModArrays[k].end(); ++i)
            if (*i && (*i)->first == name) {
                place.List = &m.ModArrays[k];
                place.At = i;
                place.Kind = k;
                return place;
            }
    return place;
}

// The array roles, in the order of CLArrayAndTheirSizeNames.
std::string* arrayRoles(CLArrayAndTheirSizeNames& r, int i)
{
    // The pointers lead into `r`, so a caller can both read and overwrite a role by its number.
    // `i` must be from 0 to 6; it is not checked.
    std::string* roles[7] = {&r.XexpArray,  &r.Xexp2Array, &r.YexpArray,      &r.XtheoArray,
                             &r.Xtheo2Array, &r.YtheoArray, &r.YtheoAtExpArray};
    return roles[i];
}

bool hasSizeRole(const CLArrayAndTheirSizeNames* r, const std::string& name)
{
    // Without a record of roles, no name has one.
    return r && (r->NexpSizeParameter == name || r->NtheoSizeParameter == name || r->Ntheo1SizeParameter == name ||
                 r->Ntheo2SizeParameter == name);
}

CLProtoProperty* rootProperty(const CLProtoModel& m, const std::string& name)
{
    // Only this object type is searched, so a property of another one in the model type is not
    // found.
    return m.ModeledPhyObjNotType ? m.ModeledPhyObjNotType->protoProperty(name) : nullptr;
}

} // namespace

EnErrorWarning CLProtoModelRepository::addNewModelArray(const std::string& model, const std::string& prefix,
                                                        std::string& newName)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    const int kind = modelArrayKindOfPrefix(prefix);
    if (kind < 0)
        return ewNotOk;
    // Names are collected over all kinds, not just the requested one, because the other methods
    // find an array by name alone.
    std::set<std::string> taken;
    if (m->ModArrays)
        for (int k = 0; k < 5; ++k)
            for (const auto* p : m->ModArrays[k])
                if (p)
                    taken.insert(p->first);
    long counter = 0;
    // The lowest free number wins, so gaps are filled: with 0 and 2 taken for this prefix, the new
    // array gets 1.
    std::string name = prefix + ConvLongToString(counter);
    while (taken.count(name))
        name = prefix + ConvLongToString(++counter);
    // The list holds a raw pointer that removeModelArray later deletes. The empty second string
    // means that no size parameter is set yet.
    m->modelArrays(kind)->push_back(new std::pair<std::string, std::string>(name, std::string()));
    // Written on success only; after a refusal the caller's string is unchanged.
    newName = name;
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::renameModelArray(const std::string& model, const std::string& oldName,
                                                        const std::string& newName)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    const CLArrayPlace place = findArray(*m, oldName);
    if (!place.List)
        return ewNotOk;
    // Legality comes before the comparison, so an illegal name is refused even when it equals the
    // old one.
    if (!isLegalName(newName))
        return ewIllegalName;
    if (oldName == newName)
        return ewOk;
    if (findArray(*m, newName).List)
        return ewNameCollision;
    (*place.At)->first = newName;
    // Roles refer to arrays by name, so each of the seven that held the old name has to follow.
    if (m->ArraySizeNames)
        for (int i = 0; i < 7; ++i)
            if (*arrayRoles(*m->ArraySizeNames, i) == oldName)
                *arrayRoles(*m->ArraySizeNames, i) = newName;
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::changeModelArrayType(const std::string& model, const std::string& array,
                                                            int kind)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    const CLArrayPlace place = findArray(*m, array);
    // The range check must come before `kind` is used as an index into the five lists.
    if (!place.List || kind < 0 || kind > 4)
        return ewNotOk;
    // Splicing moves the list node itself, so the pair and its size parameter are kept. The array
    // goes to the end of its new list; with an unchanged kind it stays where it is.
    if (kind != place.Kind)
        m->ModArrays[kind].splice(m->ModArrays[kind].end(), *place.List, place.At);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::changeModelArraySizeParameter(const std::string& model,
                                                                     const std::string& array,
                                                                     const std::string& sizeParameter)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    const CLArrayPlace place = findArray(*m, array);
    // An empty name is allowed and clears the size parameter; another one must already be
    // registered with the model type.
    if (!place.List || (!sizeParameter.empty() && !m->isArraySizeParameter(sizeParameter)))
        return ewNotOk;
    (*place.At)->second = sizeParameter;
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::removeModelArray(const std::string& model, const std::string& array)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    const CLArrayPlace place = findArray(*m, array);
    if (!place.List)
        return ewNotOk;
    // Erasing the entry would only drop the pointer, so the pair is deleted first.
    delete *place.At;
    place.List->erase(place.At);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::addPropertyAsSizeParameterToModel(const std::string& model,
                                                                         const std::string& property)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    const EnErrorWarning refusal = sizeParameterRefusal(rootProperty(*m, property));
    if (refusal != ewOk)
        return refusal;
    // Keeps a property from being listed twice.
    if (m->isArraySizeParameter(property))
        return ewNotOk;
    m->ArraySizeParameters.push_back(property);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::removeSizeParameterFromModel(const std::string& model,
                                                                    const std::string& property)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    if (!m->isArraySizeParameter(property))
        return ewNotOk;
    // A size parameter still named by an array of some kind has to stay, or that array would refer
    // to an unregistered one.
    if (m->ModArrays)
        for (int k = 0; k < 5; ++k)
            for (const auto* p : m->ModArrays[k])
                if (p && p->second == property)
                    return ewThereIsAtLeastOneArrayUsingThisAsSizeParameter;
    // A role blocks the removal as well, even when no array uses the parameter.
    if (hasSizeRole(m->ArraySizeNames, property))
        return ewSizeParameterHasARole;
    m->ArraySizeParameters.remove(property);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::letPropertyBeAGridParameter(const std::string& model,
                                                                   const std::string& property)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    CLProtoProperty* p = rootProperty(*m, property);
    if (!p)
        return ewThereIsNoPropertyWithSuchAName;
    // Setting a flag that is already set is reported as ewNotOk, not passed over as success.
    if (p->isGridParameterBitSet())
        return ewNotOk;
    p->setFlag(CLProtoProperty::fGridParameter, true);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::letPropertyNotBeAGridParameter(const std::string& model,
                                                                      const std::string& property)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    CLProtoProperty* p = rootProperty(*m, property);
    if (!p)
        return ewThereIsNoPropertyWithSuchAName;
    if (!p->isGridParameterBitSet())
        return ewNotOk;
    // The flag has to stay as long as a simulation point generator uses the property, so one such
    // generator is enough to refuse.
    for (const CLSimulationPointsGeneratorD* g : m->SimulationPointGenerators)
        if (g && g->isPropertyUsed(property))
            return ewPropertyIsUsedByAtLeastOneSimulationPointGenerator;
    p->setFlag(CLProtoProperty::fGridParameter, false);
    return ewOk;
}
