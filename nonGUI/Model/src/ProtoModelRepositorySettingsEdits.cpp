// The settings of a model type that its form edits outside the hosted editors: the three switch
// roles, the array and size-parameter roles and the three model functions.

#include "NameRules.h"
#include "ProtoModelRepository.h"

#include <set>

using namespace OrvaneNamespace;

namespace {

// Each setter passes one of these to setSwitchRole. The helpers below test for the first two
// values, and srCalculateAt is what remains.
enum EnSwitchRole { srDependent, srIndependent, srCalculateAt };

// Hands out a reference into the model, so setSwitchRole can compare the held name and later
// overwrite it through the same variable.
std::string& switchRoleField(CLProtoModel& m, int role)
{
    if (role == srDependent)
        return m.DependentVariableSwitch;
    if (role == srIndependent)
        return m.IndependentVariableSwitch;
    return m.CalculateAtExperimentalPointsSwitch;
}

// A null property gives an empty set. Being sets, two results compare equal whatever the order of
// the states, and a repeated value counts once.
std::set<long> switchValues(const CLProtoProperty* p)
{
    std::set<long> values;
    if (p)
        for (const auto& s : p->SwitchStates)
            values.insert(s.second);
    return values;
}

// The switch values that options or generators are defined for.
std::set<long> usedValues(const CLProtoModel& m, int role)
{
    std::set<long> used;
    // A plot option entry with a null pointer does not count as use, and neither does a null
    // generator in the other branch.
    if (role == srDependent) {
        for (const auto& o : m.DependentVariablePlotOptions)
            if (o.second)
                used.insert(o.first);
    } else if (role == srIndependent) {
        for (const CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators)
            if (g)
                used.insert(g->typeIdentifier());
    }
    // Still empty for srCalculateAt, which has neither options nor generators tied to it here.
    return used;
}

// The kind is 0 for simulation, 1 for size initialization and 2 for array initialization.
// functionLanguage must use the same numbering, because setFunction passes one kind to both.
std::string& functionName(CLProtoModel& m, int kind)
{
    if (kind == 0)
        return m.SimulationFunctionName;
    if (kind == 1)
        return m.SizeInitializationFunctionName;
    return m.ArrayInitializationFunctionName;
}

int& functionLanguage(CLProtoModel& m, int kind)
{
    if (kind == 0)
        return m.SimulationFnIsDefinedIn;
    if (kind == 1)
        return m.SizeInitializationFnIsDefinedIn;
    return m.ArrayInitializationFnIsDefinedIn;
}

// setFunction lets a language into the model only if it is one of these three constants.
bool isLanguage(int language)
{
    return language == enC_ProgLang || language == enFORTRAN_ProgLang || language == enCPP_ProgLang;
}

// Looks through all five containers of ModArrays, so the kind of array does not matter. A model
// without ModArrays has no arrays.
bool hasArray(const CLProtoModel& m, const std::string& name)
{
    if (m.ModArrays)
        for (int k = 0; k < 5; ++k)
            if (m.ModArrays[k].find(name))
                return true;
    return false;
}

// Points at the size name stored in the model, so the result must not be kept beyond a change to
// the arrays. Null means that no array has this name; if several containers hold it, the lowest
// index wins.
const std::string* arraySize(const CLProtoModel& m, const std::string& name)
{
    if (m.ModArrays)
        for (int k = 0; k < 5; ++k)
            if (const auto* p = m.ModArrays[k].find(name))
                return &p->second;
    return nullptr;
}

bool hasSizeParameter(const CLProtoModel& m, const std::string& name)
{
    for (const std::string& s : m.ArraySizeParameters)
        if (s == name)
            return true;
    return false;
}

// Indexed by role number in isThereAnyArrayProblem, so the order must follow the role constants. A
// role added without a text here would leave a null pointer, which must not be appended to a
// std::string.
const char* const csRoleNames[CLArrayAndTheirSizeNames::RoleCount] = {
    "Xexp", "Xexp2", "Yexp", "Xtheo", "Xtheo2", "Ytheo", "YtheoAtExp", "Nexp", "Ntheo", "Ntheo1", "Ntheo2"};

} // namespace

// Every check comes before the first write, so a refused call leaves the held name and the
// property flags as they were. An empty switchName clears the role.
EnErrorWarning CLProtoModelRepository::setSwitchRole(const std::string& model, const std::string& switchName,
                                                     int role)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    CLProtoPhysObjNot* root = m->treeRoot();
    if (!root)
        return ewNotOk;
    std::string& held = switchRoleField(*m, role);
    if (held == switchName)
        return ewOkNothingChanged;
    // Null when the role is unset, but also when the root has no property of the held name. In
    // both cases the comparisons with the previous switch are skipped.
    CLProtoProperty* previous = held.empty() ? nullptr : root->protoProperty(held);
    const std::set<long> used = usedValues(*m, role);
    CLProtoProperty* chosen = nullptr;
    // The role cannot be cleared while options or generators refer to its values. For
    // srCalculateAt the used set is empty, so clearing passes.
    if (switchName.empty()) {
        if (!used.empty())
            return role == srDependent ? ewThereAreAlreadyDependentVariablePlotOptions
                                       : ewThereAreAlreadySimulationPointGenerators;
    } else {
        chosen = root->protoProperty(switchName);
        if (!chosen)
            return ewThereIsNoPropertyWithSuchAName;
        if (!chosen->isSwitch())
            return ewIsNotSwitchProperty;
        const std::set<long> values = switchValues(chosen);
        // This role compares the two switches even though nothing is defined for its values:
        // replacing a switch with states 1 and 2 by one with 1, 2 and 3 is refused.
        if (role == srCalculateAt) {
            if (previous && values != switchValues(previous))
                return ewDifferentSwitchValues;
        } else if (!used.empty()) {
            // What options or generators are defined for must stay states of the role's switch.
            if (previous && values != switchValues(previous))
                return ewDifferentSwitchValues;
            // Needed when there is no previous switch to compare with. With used values 1 and 3, a
            // switch with states 1 and 2 is refused because 3 is missing, while one with 1, 2, 3
            // and 4 is accepted.
            for (long v : used)
                if (!values.count(v))
                    return ewDifferentSwitchValues;
        }
    }
    // The dependent and independent roles are also marked by a flag on the property, which has to
    // move together with the name. The calculate-at role is held by name alone.
    if (role != srCalculateAt) {
        const CLProtoProperty::EnFlags flag = role == srDependent ? CLProtoProperty::fDependentVariableSwitch
                                                                  : CLProtoProperty::fIndependentVariableSwitch;
        if (previous)
            previous->setFlag(flag, false);
        if (chosen)
            chosen->setFlag(flag, true);
    }
    // Writes through the reference into the model, and comes last because previous was looked up
    // from the old name.
    held = switchName;
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::setDependentVariableSwitch(const std::string& model,
                                                                  const std::string& switchName)
{
    return setSwitchRole(model, switchName, srDependent);
}

EnErrorWarning CLProtoModelRepository::setIndependentVariableSwitch(const std::string& model,
                                                                    const std::string& switchName)
{
    return setSwitchRole(model, switchName, srIndependent);
}

EnErrorWarning CLProtoModelRepository::setCalculateAtExperimentalPointsSwitch(const std::string& model,
                                                                              const std::string& switchName)
{
    return setSwitchRole(model, switchName, srCalculateAt);
}

// Shared by all the role setters below. An empty name clears the role without any lookup; another
// name must already exist in the model as an array or a size parameter, depending on the role.
EnErrorWarning CLProtoModelRepository::setArrayRole(const std::string& model, const std::string& name, int role)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    // A model without ArraySizeNames counts as having every role empty, so clearing a role there
    // returns ewOkNothingChanged and creates nothing.
    const std::string held = m->ArraySizeNames ? m->ArraySizeNames->role(role) : std::string();
    if (held == name)
        return ewOkNothingChanged;
    if (!name.empty()) {
        const bool known = CLArrayAndTheirSizeNames::isSizeParameterRole(role) ? hasSizeParameter(*m, name)
                                                                                : hasArray(*m, name);
        if (!known)
            return ewNotOk;
    }
    // Created on first use and after the checks, so a rejected name does not leave an empty role
    // object behind.
    if (!m->ArraySizeNames)
        m->ArraySizeNames = new CLArrayAndTheirSizeNames;
    m->ArraySizeNames->role(role) = name;
    return ewOk;
}

// The second argument is pasted after the class scope, so the uses below give the bare constant.
// That constant alone decides where setArrayRole looks the name up.
#define ORVANE_ROLE_SETTER(function, role)                                                                         \
    EnErrorWarning CLProtoModelRepository::function(const std::string& model, const std::string& name)               \
    {                                                                                                              \
        return setArrayRole(model, name, CLArrayAndTheirSizeNames::role);                                          \
    }
ORVANE_ROLE_SETTER(setXexpArrayInModel, rXexp)
ORVANE_ROLE_SETTER(setXexp2ArrayInModel, rXexp2)
ORVANE_ROLE_SETTER(setYexpArrayInModel, rYexp)
ORVANE_ROLE_SETTER(setXtheoArrayInModel, rXtheo)
ORVANE_ROLE_SETTER(setXtheo2ArrayInModel, rXtheo2)
ORVANE_ROLE_SETTER(setYtheoArrayInModel, rYtheo)
ORVANE_ROLE_SETTER(setYtheoAtExpArrayInModel, rYtheoAtExp)
ORVANE_ROLE_SETTER(setNexpSizeParameterInModel, rNexp)
ORVANE_ROLE_SETTER(setNtheoSizeParameterInModel, rNtheo)
ORVANE_ROLE_SETTER(setNtheo1SizeParameterInModel, rNtheo1)
ORVANE_ROLE_SETTER(setNtheo2SizeParameterInModel, rNtheo2)
#undef ORVANE_ROLE_SETTER

bool CLProtoModelRepository::isThereAnyArrayProblem(const std::string& model, std::string& message) const
{
    // Emptied before the early returns, so message is empty whenever the result is false.
    message.clear();
    const CLProtoModel* m = modelType(model);
    if (!m || !m->ArraySizeNames)
        return false;
    typedef CLArrayAndTheirSizeNames R;
    const R& roles = *m->ArraySizeNames;
    std::string problems;
    // Separates the sentences by one blank, so several problems form a single line of text.
    auto add = [&problems](const std::string& s) {
        if (!problems.empty())
            problems += ' ';
        problems += s;
    };
    for (int r = 0; r < R::RoleCount; ++r) {
        const std::string& name = roles.role(r);
        if (name.empty())
            continue;
        // An unset role is no problem; only a name that no longer resolves is reported. This can
        // happen because roles hold names, not references to the arrays.
        if (R::isSizeParameterRole(r) ? !hasSizeParameter(*m, name) : !hasArray(*m, name))
            add(std::string(R::isSizeParameterRole(r) ? "The size parameter " : "The array ") + name + " in role " +
                csRoleNames[r] + " does not exist.");
    }
    // Arrays of one group must be sized alike, and by the group's size role when that is set.
    auto checkGroup = [&](std::initializer_list<int> arrays, int sizeRole) {
        // The first array of the group with a known size becomes the reference for the later ones.
        const std::string* first = nullptr;
        int firstRole = -1;
        for (int r : arrays) {
            // An unset role or a missing array gives null and is skipped, since the loop above has
            // already reported a missing one.
            const std::string* size = roles.role(r).empty() ? nullptr : arraySize(*m, roles.role(r));
            if (!size)
                continue;
            // At most one message per array. With Nexp unset, Xexp sized by n and Yexp by m, the
            // second branch reports Xexp and Yexp as different; with Nexp set to n, Yexp is
            // reported against Nexp instead.
            if (sizeRole >= 0 && !roles.role(sizeRole).empty() && *size != roles.role(sizeRole))
                add("The array " + roles.role(r) + " in role " + csRoleNames[r] + " is not sized by " +
                    roles.role(sizeRole) + ", the size parameter in role " + csRoleNames[sizeRole] + ".");
            else if (first && *size != *first)
                add(std::string("The arrays in roles ") + csRoleNames[firstRole] + " and " + csRoleNames[r] +
                    " have different size parameters.");
            if (!first) {
                first = size;
                firstRole = r;
            }
        }
    };
    checkGroup({R::rXexp, R::rXexp2, R::rYexp, R::rYtheoAtExp}, R::rNexp);
    // Without a second theoretical X array, Xtheo and Ytheo must share one size, Ntheo. With one,
    // each X array has its own size role and Ytheo is not checked. A group of one array can only
    // fail against its size role.
    if (roles.role(R::rXtheo2).empty()) {
        checkGroup({R::rXtheo, R::rYtheo}, R::rNtheo);
    } else {
        checkGroup({R::rXtheo}, R::rNtheo1);
        checkGroup({R::rXtheo2}, R::rNtheo2);
    }
    message = problems;
    return !problems.empty();
}

// A null language leaves the stored language alone. All checks come before the writes, and an
// empty name clears the function, skipping the name checks.
EnErrorWarning CLProtoModelRepository::setFunction(const std::string& model, int kind, const int* language,
                                                   const std::string& name)
{
    CLProtoModel* m = modelType(model);
    if (!m)
        return ewThereIsNoSuchModelType;
    if (!name.empty() && !isLegalName(name))
        return ewIllegalName;
    if (language && !isLanguage(*language))
        return ewNotOk;
    // A call that changes only the language must not stop here, so the language is compared too
    // when one is given.
    if (functionName(*m, kind) == name && (!language || functionLanguage(*m, kind) == *language))
        return ewOkNothingChanged;
    // Model types may share a function of the same kind, but one name may not serve two kinds,
    // even within one model. If any model has f as its size initialization function, f is refused
    // as a simulation function.
    if (!name.empty())
        for (CLProtoModel* other : ModelTypes)
            for (int k = 0; other && k < 3; ++k)
                if (k != kind && functionName(*other, k) == name)
                    return ewFunctionWithSameNameDifferentTypeExists;
    functionName(*m, kind) = name;
    if (language)
        functionLanguage(*m, kind) = *language;
    return ewOk;
}

// The setters that take only a name pass a null language, so the stored language survives a
// rename.
EnErrorWarning CLProtoModelRepository::setSimulationFunctionNameInModelType(const std::string& model,
                                                                            const std::string& name)
{
    return setFunction(model, 0, nullptr, name);
}

EnErrorWarning CLProtoModelRepository::setSizeInitializationFunctionNameInModelType(const std::string& model,
                                                                                    const std::string& name)
{
    return setFunction(model, 1, nullptr, name);
}

EnErrorWarning CLProtoModelRepository::setArrayInitializationFunctionNameInModelType(const std::string& model,
                                                                                     const std::string& name)
{
    return setFunction(model, 2, nullptr, name);
}

// Passing the address of language makes setFunction check and store it together with the name.
EnErrorWarning CLProtoModelRepository::setSimulationFnIsDefinedInModelType(const std::string& model, int language,
                                                                           const std::string& name)
{
    return setFunction(model, 0, &language, name);
}

EnErrorWarning CLProtoModelRepository::setSizeInitializationFnIsDefinedInModelType(const std::string& model,
                                                                                   int language,
                                                                                   const std::string& name)
{
    return setFunction(model, 1, &language, name);
}

EnErrorWarning CLProtoModelRepository::setArrayInitializationFnIsDefinedInModelType(const std::string& model,
                                                                                    int language,
                                                                                    const std::string& name)
{
    return setFunction(model, 2, &language, name);
}
