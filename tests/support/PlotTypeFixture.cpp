/*
 * Extends the core samples with plot types, switch states and a point generator, then saves the
 * result and reads it back, so that tests work on what the reader produces, not on the objects
 * assembled here. Additions to the sample must therefore come before the savedBytes call.
 * Separately, messages of Qt's model tester are gathered in a list for tests to inspect, while
 * others go on to the previous handler.
 */
#include "PlotTypeFixture.h"

#include "CoreEditCheck.h"
#include "CoreSamples.h"
#include "StandardUnits.h"
#include "UnicodeUnits.h"

#include <QStringList>
#include <sstream>

using namespace OrvaneNamespace;

CLPlotTypeFixture::CLPlotTypeFixture(bool withUnits)
{
    if (withUnits)
        Units = readStandardUnits();
    std::unique_ptr<CLProtoModelRepository> sample(CoreSamples::standardModelTypes());
    CLPlotType* alpha = CoreSamples::makePlotType("Alpha", "First", "Energy",
                                                  CoreSamples::unitByName("Energy", "electronvolt", kilo), "Counts");
    alpha->options().setNumberOfAxes(3);
    alpha->options().setAxisName(2, "Time");
    const CLUnit second = CoreSamples::unitByName("Time", "second", milli);
    alpha->options().setAxisUnit(2, &second);
    sample->adoptPlotType(alpha);
    CLPlotType* beta = CoreSamples::makePlotType("Beta", "Second", "Length", CoreSamples::unitByName("Length", "metre"),
                                                 "Counts");
    beta->Friends.push_back("Overview");
    sample->adoptPlotType(beta);
    auto* sweep = new CLSimulationPointsGeneratorD;
    sweep->setName("Sweep");
    sweep->setPlotTypeName("Overview");
    sample->modelType("Pendulum")->SimulationPointGenerators.push_back(sweep);
    CLProtoProperty* mode = sample->modelType("HarmonicOscillator")->treeRoot()->protoProperty("Mode");
    // The values 5 and -2 are not consecutive and one is negative, so a state's value cannot be
    // mistaken for its position.
    mode->SwitchStates.emplace("Raman", 5);
    mode->SwitchStates.emplace("Fluorescence", -2);
    CLProtoModel* pendulum = sample->modelType("Pendulum");
    CLProtoProperty* damped =
        CoreSamples::addProperty(pendulum->treeRoot(), "Damped", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {});
    damped->SwitchStates = {{"No", 0}, {"Yes", 1}};
    damped->setFlag(CLProtoProperty::fDependentVariableSwitch, true);
    pendulum->DependentVariableSwitch = "Damped";
    auto* swing = new CLDependentVariablePlotOptions;
    swing->Title = "Damped swing";
    swing->AxisName = "Angle";
    // Key 1 is the value of Damped's state "Yes"; "No", with value 0, gets no options here.
    pendulum->DependentVariablePlotOptions[1] = swing;
    std::istringstream in(savedBytes(*sample));
    Rep.reset(new CLProtoModelRepository(in, std::string(), Units.get()));
}

CLPlotTypeFixture::~CLPlotTypeFixture()
{
    // The repository's units point into the unit repository.
    Rep.reset();
}

CLProtoModel* CLPlotTypeFixture::oscillator() const { return Rep->modelType("HarmonicOscillator"); }
CLProtoModel* CLPlotTypeFixture::pendulum() const { return Rep->modelType("Pendulum"); }

namespace {

QtMessageHandler PreviousHandler = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArray(context.category) == "qt.modeltest") {
        modelTesterReports() << message;
        return;
    }
    if (PreviousHandler)
        PreviousHandler(type, context, message);
}

} // namespace

// Nothing here empties the list, so reports from earlier tests stay until a caller clears it
// through the reference.
QStringList& modelTesterReports()
{
    static QStringList reports;
    return reports;
}

void collectModelTesterReports()
{
    // A second install would return `handler` itself as the previous one, and it would then call
    // itself without end on the first message of another category.
    if (!PreviousHandler)
        PreviousHandler = qInstallMessageHandler(handler);
}
