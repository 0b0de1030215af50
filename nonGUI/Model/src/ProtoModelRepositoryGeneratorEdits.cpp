// Edits of the simulation point generators that a model type keeps for the states of its
// independent variable switch.
#include "ProtoModelRepository.h"

#include "NameRules.h"

#include <algorithm>

using namespace OrvaneNamespace;

namespace {

// `first` is the property's name. A default-built pair is what setRangePair writes to clear a
// field of a range.
typedef CLSimulationPointsGeneratorD::STPropertyComponent STPair;
typedef CLSimulationPointsGeneratorD::STRange STRange;

// Finds the generator for a switch value and passes it to `edit` together with its model, because
// several edits must check plot types or root properties of that same model. The code of `edit` is
// returned unchanged.
template <typename Edit>
EnErrorWarning editGenerator(const CLProtoModelRepository& rep, const std::string& m, int value, Edit edit)
{
    CLProtoModel* model = rep.modelType(m);
    if (!model)
        return ewThereIsNoSuchModelType;
    CLSimulationPointsGeneratorD* g = model->simulationPointGenerator(value);
    if (!g)
        return ewThereIsNoSuchSimulationPointGenerator;
    return edit(*model, *g);
}

// A property of the root object type.
EnErrorWarning findProperty(const CLProtoModel& model, const std::string& property, const CLProtoProperty*& p)
{
    // A model without a root is refused just like an unknown name. After ewOk `p` is not null,
    // which callers rely on when they dereference it.
    p = model.treeRoot() ? model.treeRoot()->protoProperty(property) : nullptr;
    if (!p)
        return ewThereIsNoPropertyWithSuchAName;
    return ewOk;
}

// "" stands for the property as a whole.
EnErrorWarning checkComponent(const CLProtoProperty& p, const std::string& component)
{
    // A negative position means that the property has no such component.
    return component.empty() || p.componentPosition(component) >= 0 ? ewOk : ewNoSuchComponent;
}

// Shared by the four range setters. `which` selects the field of STRange to write, and `integer`
// tells which kind of property that field takes: true for nCompname, false for the first, last and
// shift fields.
EnErrorWarning setRangePair(const CLProtoModelRepository& rep, const std::string& m, int value,
                            const std::string& property, const std::string& component, int d,
                            STPair STRange::*which, bool integer)
{
    return editGenerator(rep, m, value, [&](CLProtoModel& model, CLSimulationPointsGeneratorD& g) {
        // Looked up before the test for an empty property, so clearing a field also needs a `d`
        // for which the generator has a range.
        STRange* range = g.range(d);
        if (!range)
            return ewNotOk;
        // An empty property name clears the field, and `component` is then ignored.
        if (property.empty()) {
            range->*which = STPair();
            return ewOk;
        }
        const CLProtoProperty* p = nullptr;
        EnErrorWarning code = findProperty(model, property, p);
        if (code != ewOk)
            return code;
        // The code returned names what the property is, not what was wanted: a resolution set to a
        // property that is not integer gives ewItIsRealNumberBasedProperty, and a start set to an
        // integer one gives ewItIsIntegerNumberBasedProperty.
        if (integer && !p->isIntegerOrReal())
            return ewItIsRealNumberBasedProperty;
        if (!integer && p->isIntegerOrReal())
            return ewItIsIntegerNumberBasedProperty;
        code = checkComponent(*p, component);
        if (code != ewOk)
            return code;
        // Property and component are written together after both were checked, so a refusal keeps
        // the former pair whole.
        range->*which = STPair(property, component);
        return ewOk;
    });
}

// A name that is a key of SimulationPointGeneratorDescriptions counts as taken even when no
// generator in the list bears it.
bool nameIsTaken(const CLProtoModel& model, const std::string& name)
{
    for (const CLSimulationPointsGeneratorD* g : model.SimulationPointGenerators)
        if (g && g->name() == name)
            return true;
    return model.SimulationPointGeneratorDescriptions.count(name) != 0;
}

// The state's name, or "<state>_<n>" with the first free n; the state's part cut on a character
// boundary where the whole would be longer than a name may have.
std::string freeGeneratorName(const CLProtoModel& model, const std::string& state)
{
    if (!nameIsTaken(model, state))
        return state;
    // Each n yields a different name and only finitely many are taken, so the search ends. With
    // "A" and "A_0" taken, state "A" gives "A_1".
    for (long n = 0;; ++n) {
        const std::string suffix = "_" + std::to_string(n);
        // The suffix is kept whole and the state's part gives way. If the limit were 10 bytes, a
        // state of 9 bytes with the suffix "_0" would keep min(9, 8) = 8 bytes.
        std::size_t keep = std::min(state.size(), csMaxNameLength - suffix.size());
        // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back until it
        // stands before a lead byte. For the bytes 61 C3 A9 and keep = 2, byte 2 is A9, so keep
        // becomes 1 and the two-byte character is dropped whole. The test against size() skips
        // this when nothing is cut.
        while (keep > 0 && keep < state.size() && (static_cast<unsigned char>(state[keep]) & 0xC0) == 0x80)
            --keep;
        const std::string name = state.substr(0, keep) + suffix;
        if (!nameIsTaken(model, name))
            return name;
    }
}

// Builds the generator for a switch state, either fresh or as a copy of another state's generator,
// and appends it to the model's list. The switch state is resolved first, so a refusal comes
// before anything is allocated.
EnErrorWarning addGenerator(CLProtoModelRepository& rep, const std::string& m, const std::string& state,
                            const std::string* clonedState)
{
    const CLProtoModelRepository::STSwitchStateTarget t = rep.switchStateTarget(m, false, state, true, clonedState);
    if (t.Code != ewOk)
        return t.Code;
    CLProtoModel* model = t.Model;
    // `source` is null when no state is cloned and also when the lookup finds no generator for the
    // cloned state; both lead to a fresh generator.
    const CLSimulationPointsGeneratorD* source = clonedState ? model->generatorOfSwitchValue(t.ClonedValue) : nullptr;
    CLSimulationPointsGeneratorD* g = source ? new CLSimulationPointsGeneratorD(*source) : new CLSimulationPointsGeneratorD;
    // Only a fresh generator gets these starting values; a copy is left with what its copy
    // constructor gave it. In a model without plot types the plot type name is not set here.
    if (!source) {
        g->setDimension(1);
        if (const CLPlotType* first = model->firstPlotType())
            g->setPlotTypeName(first->name());
    }
    // Name and type identifier are set for copies as well, since the new generator must answer to
    // its own state and not to the cloned one. The name is chosen before the generator joins the
    // list, so its own name cannot count as taken.
    g->setName(freeGeneratorName(*model, state));
    g->setTypeIdentifier(t.Value, model->independentVariableSwitch());
    model->SimulationPointGenerators.push_back(g);
    return ewOk;
}

} // namespace

EnErrorWarning CLProtoModelRepository::setSimPointGeneratorPlotTypeName(const std::string& m, int value,
                                                                        const std::string& plotType)
{
    return editGenerator(*this, m, value, [&](CLProtoModel& model, CLSimulationPointsGeneratorD& g) {
        // The plot type must belong to the same model as the generator; otherwise the old name
        // stays.
        if (!model.plotType(plotType))
            return ewThereIsNoSuchPlotType;
        g.setPlotTypeName(plotType);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setSimPointGeneratorDistribution(const std::string& m, int value,
                                                                        int distribution)
{
    return editGenerator(*this, m, value, [&](CLProtoModel&, CLSimulationPointsGeneratorD& g) {
        // Both ends are accepted, so the distribution can also be set back to htdUndefined.
        if (distribution < CLSimulationPointsGeneratorD::htdUndefined ||
            distribution > CLSimulationPointsGeneratorD::htdUniform)
            return ewNotOk;
        g.setDistribution(static_cast<CLSimulationPointsGeneratorD::EnHowToDistribute>(distribution));
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setSimPointGeneratorDimension(const std::string& m, int value, int dimension)
{
    return editGenerator(*this, m, value, [&](CLProtoModel&, CLSimulationPointsGeneratorD& g) {
        // A dimension below 1 never reaches setDimension; larger ones are accepted or refused by
        // the generator itself, and both refusals give the same code.
        if (dimension < 1 || !g.setDimension(dimension))
            return ewNotOk;
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setSimPointGeneratorResolutionPropertyComponent(const std::string& m, int value,
                                                                                       const std::string& property,
                                                                                       const std::string& component,
                                                                                       int d)
{
    return setRangePair(*this, m, value, property, component, d, &STRange::nCompname, true);
}

EnErrorWarning CLProtoModelRepository::setSimPointGeneratorStartPropertyComponent(const std::string& m, int value,
                                                                                  const std::string& property,
                                                                                  const std::string& component,
                                                                                  int d)
{
    return setRangePair(*this, m, value, property, component, d, &STRange::firstCompname, false);
}

EnErrorWarning CLProtoModelRepository::setSimPointGeneratorEndPropertyComponent(const std::string& m, int value,
                                                                                const std::string& property,
                                                                                const std::string& component, int d)
{
    return setRangePair(*this, m, value, property, component, d, &STRange::lastCompname, false);
}

EnErrorWarning CLProtoModelRepository::setSimPointGeneratorShiftPropertyComponent(const std::string& m, int value,
                                                                                  const std::string& property,
                                                                                  const std::string& component,
                                                                                  int d)
{
    return setRangePair(*this, m, value, property, component, d, &STRange::shiftCompname, false);
}

EnErrorWarning CLProtoModelRepository::addAsRelatedParameterToSimulationPointGenerator(const std::string& m,
                                                                                       int value,
                                                                                       const std::string& property,
                                                                                       const std::string& component)
{
    return editGenerator(*this, m, value, [&](CLProtoModel& model, CLSimulationPointsGeneratorD& g) {
        const CLProtoProperty* p = nullptr;
        // The component can be checked only once the property is found, because checkComponent
        // dereferences `p`.
        EnErrorWarning code = findProperty(model, property, p);
        if (code == ewOk)
            code = checkComponent(*p, component);
        if (code != ewOk)
            return code;
        const STPair pair(property, component);
        // Property and component are compared as a pair, so the same property may be listed
        // several times with different components, but not twice with the same one.
        for (const STPair& related : g.relatedParameters())
            if (related == pair)
                return ewNotOk;
        g.relatedParameters().push_back(pair);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::removeRelatedParameterFromSimulationPointGenerator(const std::string& m,
                                                                                          int value,
                                                                                          const std::string& property,
                                                                                          const std::string& component)
{
    return editGenerator(*this, m, value, [&](CLProtoModel&, CLSimulationPointsGeneratorD& g) {
        // The names are not checked against the root, so an entry can be removed even if the root
        // has no such property any more.
        const STPair pair(property, component);
        auto& related = g.relatedParameters();
        for (auto i = related.begin(); i != related.end(); ++i)
            if (*i == pair) {
                // The erase invalidates `i`, so the loop must be left at once.
                related.erase(i);
                return ewOk;
            }
        return ewNotOk;
    });
}

EnErrorWarning CLProtoModelRepository::addNewSimulationPointsGeneratorToModel(const std::string& m,
                                                                             const std::string& state)
{
    return addGenerator(*this, m, state, nullptr);
}

EnErrorWarning CLProtoModelRepository::addNewSimulationPointsGeneratorToModelByClonning(const std::string& m,
                                                                                       const std::string& state,
                                                                                       const std::string& clonedState)
{
    return addGenerator(*this, m, state, &clonedState);
}

EnErrorWarning CLProtoModelRepository::removeSimulationPointsGeneratorFromModel(const std::string& m,
                                                                               const std::string& state)
{
    const STSwitchStateTarget t = switchStateTarget(m, false, state, false);
    if (t.Code != ewOk)
        return t.Code;
    auto& generators = t.Model->SimulationPointGenerators;
    // The generator is matched by the switch value it was given when added, not by its name, which
    // may carry a numbered suffix. Only the first match is removed.
    for (auto i = generators.begin(); i != generators.end(); ++i)
        if (*i && (*i)->typeIdentifier() == t.Value) {
            // An open editor may still show it.
            Retired.retire(*i);
            generators.erase(i);
            return ewOk;
        }
    return ewThereIsNoSuchSimulationPointGenerator;
}

// Tells whether a generator of the model names the property in a range or as a related parameter.
// An unknown model gives false. `asRelated` may be null; otherwise it is set on every call, and is
// true only when the related lists are the sole use.
bool CLProtoModelRepository::isPropertyUsedBySimulationPointGenerators(const std::string& m,
                                                                       const std::string& property,
                                                                       bool* asRelated) const
{
    bool inRange = false;
    bool inRelated = false;
    if (const CLProtoModel* model = modelType(m))
        for (const CLSimulationPointsGeneratorD* g : model->SimulationPointGenerators) {
            if (!g)
                continue;
            // A cleared range field is compared as an empty name, so an empty `property` must not
            // match here; otherwise each cleared field would count as a use.
            for (const STRange& r : g->ranges())
                for (const STPair* pc : {&r.nCompname, &r.firstCompname, &r.lastCompname, &r.shiftCompname})
                    inRange = inRange || (!property.empty() && pc->first == property);
            for (const STPair& pc : g->relatedParameters())
                inRelated = inRelated || pc.first == property;
        }
    // A property found both in a range and in a related list returns true but sets *asRelated to
    // false.
    if (asRelated)
        *asRelated = inRelated && !inRange;
    return inRange || inRelated;
}
