// Edits of the plot options that a model type keeps for the states of its dependent variable switch.
#include "ProtoModelRepository.h"

#include "NameRules.h"

using namespace OrvaneNamespace;

namespace {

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

// The value of a state of the dependent variable switch, or why there is none.
EnErrorWarning stateValue(const CLProtoModel& model, const std::string& state, EnErrorWarning missing, long& value)
{
    return model.switchStateValue(model.dependentVariableSwitch(), state,
                                  ewThereWasNoDependentVariableSwitchSpecified, missing, value);
}

CLDependentVariablePlotOptions* optionsOf(const CLProtoModel& model, long value)
{
    auto f = model.DependentVariablePlotOptions.find(value);
    return f == model.DependentVariablePlotOptions.end() ? nullptr : f->second;
}

// Gives the state `newState` a copy of `source` (new options when null).
EnErrorWarning addOptions(CLProtoModelRepository& rep, const std::string& m, const std::string& newState,
                          const std::string* clonedState)
{
    CLProtoModel* model = rep.modelType(m);
    if (!model)
        return ewThereIsNoSuchModelType;
    long value = 0;
    EnErrorWarning code = stateValue(*model, newState, ewImpossibleSwitchValue, value);
    if (code != ewOk)
        return code;
    const CLDependentVariablePlotOptions* source = nullptr;
    if (clonedState) {
        long clonedValue = 0;
        code = stateValue(*model, *clonedState, ewThereIsNoSuchSwitchState, clonedValue);
        if (code != ewOk)
            return code;
        source = optionsOf(*model, clonedValue);
        if (!source)
            return ewThereIsNoSuchDependentVariablePlotOption;
    }
    if (optionsOf(*model, value))
        return ewThereAreAlreadyDependentVariablePlotOptions;
    // A null entry the file never holds is replaced.
    model->DependentVariablePlotOptions[value] =
        source ? new CLDependentVariablePlotOptions(*source) : new CLDependentVariablePlotOptions;
    return ewOk;
}

} // namespace

EnErrorWarning CLProtoModelRepository::setDepVarPlotOptTitle(const std::string& m, int value, const std::string& title)
{
    return editOptions(*this, m, value, [&](CLDependentVariablePlotOptions& o) {
        if (!isValidUtf8(title))
            return ewNotOk;
        o.Title = title;
        return ewOk;
    });
}

EnErrorWarning CLProtoModelRepository::setDepVarPlotOptLineStyle(const std::string& m, int value, int style)
{
    return editOptions(*this, m, value, [&](CLDependentVariablePlotOptions& o) {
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
    return addOptions(*this, m, state, nullptr);
}

EnErrorWarning CLProtoModelRepository::addNewDepVarPlotOptToModelByClonning(const std::string& m,
                                                                            const std::string& newState,
                                                                            const std::string& clonedState)
{
    return addOptions(*this, m, newState, &clonedState);
}

EnErrorWarning CLProtoModelRepository::removeDepVarPlotOptFromModel(const std::string& m, const std::string& state)
{
    CLProtoModel* model = modelType(m);
    if (!model)
        return ewThereIsNoSuchModelType;
    long value = 0;
    const EnErrorWarning code = stateValue(*model, state, ewImpossibleSwitchValue, value);
    if (code != ewOk)
        return code;
    auto f = model->DependentVariablePlotOptions.find(value);
    if (f == model->DependentVariablePlotOptions.end() || !f->second)
        return ewThereIsNoSuchDependentVariablePlotOption;
    Retired.retire(f->second);
    model->DependentVariablePlotOptions.erase(f);
    return ewOk;
}
