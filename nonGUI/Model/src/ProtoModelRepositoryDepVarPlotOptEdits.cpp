// Edits of the plot options that a model type keeps for the states of its dependent variable switch.
#include "ProtoModelRepository.h"

#include "NameRules.h"

using namespace OrvaneNamespace;

namespace {

// Resolves the model type and then the options kept for the switch value, and hands them to
// `edit`, whose code is returned unchanged. A value without an entry and an entry holding null are
// refused alike, so `edit` can take a reference to a real object.
template <typename Edit>
EnErrorWarning editOptions(const CLProtoModelRepository& rep, const std::string& m, int value, Edit edit)
{
    CLProtoModel* model = rep.modelType(m);
    if (!model)
        return ewThereIsNoSuchModelType;
    auto f = model->DependentVariablePlotOptions.find(value);
    if (f == model->DependentVariablePlotOptions.end() || !f->second)
        return ewThereIsNoSuchDependentVariablePlotOption;
    return edit(*f->second);
}

// Null both when the value has no entry and when its entry is null.
CLDependentVariablePlotOptions* optionsOf(const CLProtoModel& model, long value)
{
    auto f = model.DependentVariablePlotOptions.find(value);
    return f == model.DependentVariablePlotOptions.end() ? nullptr : f->second;
}

// Gives the state `newState` a copy of the options of `clonedState` (new options when null).
EnErrorWarning addOptions(CLProtoModelRepository& rep, const std::string& m, const std::string& newState,
                          const std::string* clonedState)
{
    // A refusal is returned before the options map is touched, so an add that fails here leaves
    // the map as it was.
    const CLProtoModelRepository::STSwitchStateTarget t = rep.switchStateTarget(m, true, newState, true, clonedState);
    if (t.Code != ewOk)
        return t.Code;
    // A null entry the file never holds is replaced.
    t.Model->DependentVariablePlotOptions[t.Value] =
        clonedState ? new CLDependentVariablePlotOptions(*optionsOf(*t.Model, t.ClonedValue))
                    : new CLDependentVariablePlotOptions;
    return ewOk;
}

} // namespace

EnErrorWarning CLProtoModelRepository::setDepVarPlotOptTitle(const std::string& m, int value, const std::string& title)
{
    return editOptions(*this, m, value, [&](CLDependentVariablePlotOptions& o) {
        // Checked before the assignment, so a title that is not valid UTF-8 leaves the old one in
        // place.
        if (!isValidUtf8(title))
            return ewNotOk;
        o.Title = title;
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setDepVarPlotOptLineStyle(const std::string& m, int value, int style)
{
    return editOptions(*this, m, value, [&](CLDependentVariablePlotOptions& o) {
        // The range is tested on the plain int, before the cast, because a cast would also let
        // through a number that no line style has. Both ends are accepted, so UnDefined can be set
        // too.
        if (style < CLPlotOptions::UnDefined || style > CLPlotOptions::FSteps)
            return ewNotOk;
        o.LineStyle = static_cast<CLPlotOptions::EnLineStyle>(style);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setDepVarPlotOptAxisTitle(const std::string& m, int value,
                                                                 const std::string& title)
{
    return editOptions(*this, m, value, [&](CLDependentVariablePlotOptions& o) {
        if (!isValidUtf8(title))
            return ewNotOk;
        o.AxisName = title;
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setDepVarPlotOptAxisScale(const std::string& m, int value, int scale)
{
    return editOptions(*this, m, value, [&](CLDependentVariablePlotOptions& o) {
        // Both ends are valid scales; a number outside them is refused before it becomes an enum
        // value.
        if (scale < CLPlotOptions::LinearScale || scale > CLPlotOptions::LogarithmicScale)
            return ewNotOk;
        o.AxisScale = static_cast<CLPlotOptions::EnScaleAxis>(scale);
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setDepVarPlotOptAxisUnit(const std::string& m, int value, CLUnit& unit)
{
    return editOptions(*this, m, value, [&](CLDependentVariablePlotOptions& o) {
        CLUnit* copy = nullptr;
        // The new unit is built into `copy` first. On a refusal the function leaves here, with the
        // old unit neither retired nor replaced.
        const EnErrorWarning code = axisUnitFor(UnitsRepository, unit, copy);
        if (code != ewOk)
            return code;
        // An open editor may still show the old unit.
        Retired.retire(o.AxisUnit);
        o.AxisUnit = copy;
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::addNewDepVarPlotOptToModel(const std::string& m, const std::string& state)
{
    // The null makes addOptions start from default options instead of a copy.
    return addOptions(*this, m, state, nullptr);
}

EnErrorWarning CLProtoModelRepository::addNewDepVarPlotOptToModelByClonning(const std::string& m,
                                                                            const std::string& newState,
                                                                            const std::string& clonedState)
{
    // The copy is separate from its source, so later edits of one state do not change which
    // options object the other state holds.
    return addOptions(*this, m, newState, &clonedState);
}

EnErrorWarning CLProtoModelRepository::removeDepVarPlotOptFromModel(const std::string& m, const std::string& state)
{
    const STSwitchStateTarget t = switchStateTarget(m, true, state, false);
    if (t.Code != ewOk)
        return t.Code;
    auto& options = t.Model->DependentVariablePlotOptions;
    auto f = options.find(t.Value);
    // An entry that holds null counts as missing and stays in the map.
    if (f == options.end() || !f->second)
        return ewThereIsNoSuchDependentVariablePlotOption;
    // Erasing the entry drops only the pointer, so the object is handed to Retired first, while
    // `f` is still valid.
    Retired.retire(f->second);
    options.erase(f);
    return ewOk;
}
