/*
 * Assembles three model types and puts them into one repository. The small helpers at the top
 * create units, properties, arrays, categories and plot types; the three model builders use them
 * and return a new model that the caller owns. standardModelTypes runs the builders, adds their
 * models and then ties them to virtual models and a group. Most links between the parts are plain
 * names, so a renamed property, array or model has to be changed wherever its name appears.
 */
#ifndef ORVANE_TEST_CORESAMPLES_H
#define ORVANE_TEST_CORESAMPLES_H

// Builds the vendor sample repository "StandardModelTypes" in code, so that the file in
// Repositories/vendor is always what our own writer produces from it.

#include "ProtoModelRepository.h"

#include <string>
#include <vector>

namespace CoreSamples {

typedef CLProtoProperty P;

// The unit knows its group by name only, the group pointer being null, so the samples can be built
// without a unit repository.
inline CLUnit unitByName(const std::string& group, const std::string& unit,
                         OrvaneNamespace::EnSIPrefixes prefix = OrvaneNamespace::noPrefix, bool fixed = false)
{
    CLUnit u(nullptr, unit, prefix, fixed, false);
    u.setUnitGroup(nullptr, group);
    return u;
}

// A property of that layout adopted by `ob`; with a group, every component gets the unit.
inline CLProtoProperty* addProperty(CLProtoPhysObjNot* ob, const std::string& name, int numberType, int structure,
                                    const std::vector<long>& ranges = {}, const std::string& group = std::string(),
                                    const std::string& unit = std::string())
{
    CLProtoProperty* p = new CLProtoProperty(name);
    // The layout has to be set before the loop below asks for the number of components.
    p->setLayout(numberType, structure, ranges);
    // Without a group no unit is set, as for counts and switches.
    if (!group.empty()) {
        const CLUnit u = unitByName(group, unit);
        for (long i = 0; i < p->componentCount(); ++i)
            p->setComponentUnit(i, &u);
    }
    // The object type owns the property from here on. The returned pointer is for setting further
    // values, not for deleting.
    ob->adoptProperty(p);
    return p;
}

inline void addArray(CLProtoModel* m, int kind, const std::string& name, const std::string& size)
{
    // The kind selects one of the model's array lists, which takes the new pair as a raw pointer.
    // An empty size means that the array has no size parameter.
    m->modelArrays(kind)->push_back(new std::pair<std::string, std::string>(name, size));
}

// A category with a subcategory per name, as a file may hold it.
inline CLCategory* handMadeCategory(CLPartition* p, const std::string& name, const std::list<std::string>& members)
{
    // The category gets its subcategories first and then goes to the partition, which owns it; the
    // returned pointer is only for filling in more.
    CLCategory* c = new CLCategory(name);
    for (const std::string& member : members)
        c->addSubCategory(member);
    p->adoptCategory(c);
    return c;
}

inline CLPlotType* makePlotType(const std::string& name, const std::string& title, const std::string& xName,
                                const CLUnit& xUnit, const std::string& yName)
{
    CLPlotType* p = new CLPlotType(name);
    // "SpectrumPlot" gives "Spec" and "TemperaturePlot" gives "Temp"; a name shorter than four
    // characters would be taken whole.
    p->setShortExportName(name.substr(0, 4));
    // A reference to the options inside the plot type, so the settings below need no writing back.
    CLPlotOptions& o = p->options();
    o.setTitle(title);
    o.setLineStyle(CLPlotOptions::Line);
    // The two axes have to exist before axes 0 and 1 are named. Only axis 0 gets a unit and only
    // axis 1 a logarithmic scale.
    o.setNumberOfAxes(2);
    o.setAxisName(0, xName);
    o.setAxisUnit(0, &xUnit);
    o.setAxisName(1, yName);
    o.setAxisScale(1, CLPlotOptions::LogarithmicScale);
    return p;
}

// The richest of the three models: it has links, switches, arrays, partitions, plot types and a
// point generator. The object types come first, because properties and links need their pointers.
inline CLProtoModel* harmonicOscillator()
{
    CLProtoModel* m = new CLProtoModel;
    m->setName("HarmonicOscillator");
    m->setModelTypeDescription("A quantum harmonic oscillator with its levels and the transitions between them.");
    m->setHelpPrefix("hosc");
    m->setUsualDistribution("Gaussian");
    m->xdim = 1;
    CLProtoPhysObjNot* root = m->addObjectType("scheme", nullptr);
    CLProtoPhysObjNot* level = m->addObjectType("Level", root);
    CLProtoPhysObjNot* transition = m->addObjectType("Transition", root);
    // Transition was created below the root and is attached to Level as well, so one type stands
    // under two parents.
    level->attachChild(transition, CLChildTypeLimits{0, 4, true});
    root->ChildLimits["Level"] = CLChildTypeLimits{1, 100, false};
    // The link refers to the Level type by pointer, so Level has to exist already.
    transition->Links.push_back(new CLProtoSymbPhysObjNot("initialLevel", level));
    root->CountTogether.emplace("Level", "Transition");
    level->GroupDepth = 1;
    level->InitialNumber = 3;

    CLProtoProperty* f = addProperty(root, "Frequency", P::ntDouble, P::stScalar, {}, "Energy", "electronvolt");
    // The escapes are the UTF-8 bytes of a middle dot and a Greek nu. A hex escape runs on while
    // hex digits follow, so a digit or a letter from a to f right after one would need a split
    // literal.
    f->setNotes("The quantum of the oscillator, h\xC2\xB7\xCE\xBD.");
    f->setUrlFragment("frequency");
    // The value 0.125 lies between the minimum 0 and the maximum 10 set below.
    f->Real[0] = 0.125;
    f->Minimum.Real[0] = 0.0;
    f->Maximum.Real[0] = 10.0;
    f->Magnitude.Real[0] = 0.1;
    f->Resolution.Real[0] = 1e-6;
    f->setFlag(P::fGridParameter, true);
    f->setFlag(P::fCalibrationConstant, true);
    // Other parts refer to this property by its name: the size of Spectrum, the array sizes, the
    // integer partition and the range of the generator. All of them have to follow a new name.
    CLProtoProperty* n = addProperty(root, "NumberOfLevels", P::ntLong, P::stScalar, {});
    n->Integer[0] = 5;
    n->Minimum.Integer[0] = 1;
    n->Maximum.Integer[0] = 1000;
    n->setFlag(P::fSizeProperty, true);
    n->setFlag(P::fGridParameter, true);
    CLProtoProperty* mode = addProperty(root, "Mode", P::ntInt, P::stScalar, {});
    // The numbers matter further down: 0 and 1 are the keys of the dependent variable plot options
    // and the states that disable properties.
    mode->SwitchStates = {{"Absorption", 0}, {"Emission", 1}};
    mode->setFlag(P::fDependentVariableSwitch, true);
    CLProtoProperty* scan = addProperty(root, "Scan", P::ntInt, P::stScalar, {});
    scan->SwitchStates = {{"Energy", 0}, {"Temperature", 1}};
    scan->setFlag(P::fIndependentVariableSwitch, true);
    // From Position to Damping each property joins a number type and a structure in a way not used
    // before, so removing one takes that case out of the sample file.
    addProperty(root, "Position", P::ntDouble, P::stVector, {3}, "Length", "metre");
    addProperty(root, "Coupling", P::ntComplexDouble, P::stMatrix, {2, 2}, "Energy", "electronvolt");
    CLProtoProperty* t = addProperty(root, "Temperature", P::ntFloat, P::stScalar, {}, "Temperature", "kelvin");
    t->Real[0] = 293.15;
    t->setFlag(P::fGridParameter, true);
    addProperty(root, "Phase", P::ntLongDouble, P::stScalar, {}, "Angle", "radian");
    // The number of ranges follows the structure: one for a vector, two for a matrix or an array
    // of vectors, three for an array of matrices.
    addProperty(root, "Counts", P::ntInt, P::stArrayOfVector, {2, 3});
    addProperty(root, "Weights", P::ntComplexFloat, P::stArrayOfMatrix, {2, 2, 2}, "Dimensionless", "one");
    CLProtoProperty* spectrum = addProperty(root, "Spectrum", P::ntDouble, P::stVarSizedArray, {1});
    // The length of the array is given by the name of another root property, not by a number.
    spectrum->SizePropertyName = "NumberOfLevels";
    addProperty(root, "Undecided", P::ntUndefined, P::stUndefined, {});
    addProperty(root, "Amplitude", P::ntComplexInt, P::stScalar, {});
    addProperty(root, "Index", P::ntComplexLong, P::stVector, {2});
    addProperty(root, "Damping", P::ntComplexLongDouble, P::stScalar, {}, "Dimensionless", "one");

    CLProtoProperty* e = addProperty(level, "Energy", P::ntDouble, P::stScalar, {}, "Energy", "electronvolt");
    // State 1 of Mode is Emission, so the energy of a level is disabled in that state.
    e->DisabledIfRootSwitchIsInState.emplace("Mode", 1);
    CLProtoProperty* g = addProperty(level, "Degeneracy", P::ntInt, P::stScalar, {});
    g->Integer[0] = 1;
    // This can apply because Transition was attached to Level above.
    g->DisabledIfObjectHasChildOfType.push_back("Transition");
    addProperty(transition, "Strength", P::ntDouble, P::stScalar, {}, "Dimensionless", "one");
    addProperty(transition, "Width", P::ntDouble, P::stScalar, {}, "Energy", "electronvolt")
        ->DisabledIfSwitchIsInState.emplace("Mode", 0);

    // The names have to match the root properties Mode and Scan; the empty text below names no
    // switch.
    m->DependentVariableSwitch = "Mode";
    m->IndependentVariableSwitch = "Scan";
    m->CalculateAtExperimentalPointsSwitch = "";
    m->SimulationFunctionName = "simulateHarmonicOscillator";
    m->SizeInitializationFunctionName = "sizeHarmonicOscillator";
    m->ArrayInitializationFunctionName = "arraysHarmonicOscillator";
    m->ArraySizeParameters.push_back("NumberOfLevels");
    addArray(m, 0, "inEnergies", "NumberOfLevels");
    addArray(m, 1, "ouSpectrum", "NumberOfLevels");
    addArray(m, 2, "caNorm", "");
    addArray(m, 4, "vaWork", "NumberOfLevels");
    // The roles name arrays added above. The experimental and theoretical roles share inEnergies
    // and ouSpectrum, and both sizes are NumberOfLevels.
    m->ArraySizeNames = new CLArrayAndTheirSizeNames;
    m->ArraySizeNames->XexpArray = "inEnergies";
    m->ArraySizeNames->YexpArray = "ouSpectrum";
    m->ArraySizeNames->XtheoArray = "inEnergies";
    m->ArraySizeNames->YtheoArray = "ouSpectrum";
    m->ArraySizeNames->NexpSizeParameter = "NumberOfLevels";
    m->ArraySizeNames->NtheoSizeParameter = "NumberOfLevels";

    // This partition, built with true, holds the real properties; the one built with false below
    // holds the integer one.
    m->Partition = new CLPartition(true);
    std::list<std::string> energetic{"Frequency", "Temperature"};
    CLCategory* c = handMadeCategory(m->Partition, "Energetics", energetic);
    c->RealMatrix = new CLMapMatrix<double>(CLMapMatrix<double>::CORRELATION);
    // Rows and columns are added before the elements that are addressed by their names.
    for (const std::string& name : energetic) {
        c->RealMatrix->addRow(name);
        c->RealMatrix->addColumn(name);
    }
    // A quantity correlates with itself by 1, hence the ones on the diagonal; the two different
    // parameters get 0.25.
    c->RealMatrix->setMatrixElement("Frequency", "Frequency", 1.0);
    c->RealMatrix->setMatrixElement("Temperature", "Temperature", 1.0);
    c->RealMatrix->setMatrixElement("Frequency", "Temperature", 0.25);
    CLCompBranch* branch = new CLCompBranch;
    branch->ComponentNames.push_back("");
    branch->ObjectPaths.push_back(new std::list<std::string>{"scheme"});
    // The category was made with two members, so front() has an element to return.
    c->subcategoryList()->front()->BranchList.push_back(branch);
    // TheRest is not created here, so it has to exist once the partition is built.
    m->Partition->TheRest->addSubCategory("Position");
    m->intPartition = new CLPartition(false);
    std::list<std::string> counting{"NumberOfLevels"};
    CLCategory* ic = handMadeCategory(m->intPartition, "Counting", counting);
    ic->IntegerMatrix = new CLMapMatrix<long>(CLMapMatrix<long>::REPETITION);
    ic->IntegerMatrix->addRow("NumberOfLevels");
    ic->IntegerMatrix->addColumn("Nrep");
    // The row and the column carry different names here: the row is the property, the column is
    // Nrep.
    ic->IntegerMatrix->setMatrixElement("NumberOfLevels", "Nrep", 2);

    // The milli prefix makes the energy axis read in millielectronvolts, while the properties
    // themselves use electronvolts.
    CLPlotType* spectrumPlot = makePlotType("SpectrumPlot", "Absorption spectrum", "Energy",
                                            unitByName("Energy", "electronvolt", OrvaneNamespace::milli), "Intensity");
    // Only a name, so it can be given before the other plot type is built.
    spectrumPlot->Friends.push_back("TemperaturePlot");
    m->PlotTypes.push_back(spectrumPlot);
    CLPlotType* temperaturePlot =
        makePlotType("TemperaturePlot", "Thermal population", "Temperature", unitByName("Temperature", "kelvin"),
                     "Population");
    temperaturePlot->options().setIsChannelData(true);
    temperaturePlot->options().setFirstChannel(1);
    m->PlotTypes.push_back(temperaturePlot);

    // The values are the states of Mode: 0 gives Absorption drawn as a line, 1 gives Emission
    // drawn as steps.
    for (long value : {0L, 1L}) {
        auto* d = new CLDependentVariablePlotOptions;
        d->Title = value ? "Emission" : "Absorption";
        d->AxisName = "Intensity";
        d->LineStyle = value ? CLPlotOptions::Steps : CLPlotOptions::Line;
        d->AxisScale = CLPlotOptions::LogarithmicScale;
        const CLUnit u = unitByName("Dimensionless", "one");
        d->setAxisUnit(&u);
        m->DependentVariablePlotOptions[value] = d;
    }

    auto* gen = new CLSimulationPointsGeneratorD;
    gen->setName("EnergyScan");
    // In the states of Scan, 0 is Energy.
    gen->setTypeIdentifier(0, "Scan");
    gen->setPlotTypeName("SpectrumPlot");
    gen->setDistribution(CLSimulationPointsGeneratorD::htdUniform);
    // The dimension has to be set before range(0) is asked for.
    gen->setDimension(1);
    auto* r = gen->range(0);
    r->n = 200;
    r->first = 0.0;
    r->last = 2.5;
    // The number of points and the first value are tied to properties by name, beside the fixed
    // 200 and 0.0; last gets no such name here.
    r->nCompname = {"NumberOfLevels", ""};
    r->firstCompname = {"Frequency", ""};
    gen->relatedParameters().push_back({"Temperature", ""});
    gen->setDescription("Uniform points over the energy range.");
    m->SimulationPointGenerators.push_back(gen);
    // The first argument has to be the name given to the generator above.
    m->addSimulationPointGeneratorDescription("EnergyScan", "Scans the excitation energy.");
    m->setIsMain(true);
    return m;
}

// A smaller model that adds what the first one lacks: a submodel type, a constant, an internal
// property, a FORTRAN function and the outdated mark.
inline CLProtoModel* decayChain()
{
    CLProtoModel* m = new CLProtoModel;
    m->setName("DecayChain");
    m->setModelTypeDescription("A chain of radioactive decays.");
    CLProtoPhysObjNot* root = m->addObjectType("scheme", nullptr);
    CLProtoPhysObjNot* nucleus = m->addObjectType("Nucleus", root);
    // The submodel is given by name; standardModelTypes adds that model before this one.
    root->SubmodelTypeNames.push_back("HarmonicOscillator");
    CLProtoProperty* h = addProperty(nucleus, "HalfLife", P::ntDouble, P::stScalar, {}, "Time", "second");
    // 3600 seconds, a half-life of one hour.
    h->Real[0] = 3600.0;
    h->setFlag(P::fConstant, true);
    addProperty(nucleus, "BranchingRatio", P::ntDouble, P::stVector, {2}, "Dimensionless", "one");
    addProperty(root, "Duration", P::ntDouble, P::stScalar, {}, "Time", "second")->setFlag(P::fGridParameter, true);
    addProperty(root, "Steps", P::ntLong, P::stScalar, {})->setFlag(P::fInternal, true);
    m->SimulationFunctionName = "simulateDecayChain";
    m->SimulationFnIsDefinedIn = OrvaneNamespace::enFORTRAN_ProgLang;
    m->setIsOutDated(true);
    return m;
}

// The plainest model, with no description, arrays or partitions, so these parts keep what the
// constructor gave them.
inline CLProtoModel* pendulum()
{
    CLProtoModel* m = new CLProtoModel;
    m->setName("Pendulum");
    CLProtoPhysObjNot* root = m->addObjectType("scheme", nullptr);
    addProperty(root, "Length", P::ntDouble, P::stScalar, {}, "Length", "metre")->Real[0] = 1.0;
    // 0.1 radian is about 5.7 degrees.
    addProperty(root, "Amplitude", P::ntDouble, P::stScalar, {}, "Angle", "radian")->Real[0] = 0.1;
    m->SimulationFunctionName = "simulatePendulum";
    m->SimulationFnIsDefinedIn = OrvaneNamespace::enC_ProgLang;
    return m;
}

// The whole sample repository; the caller deletes it.
inline CLProtoModelRepository* standardModelTypes()
{
    auto* rep = new CLProtoModelRepository("StandardModelTypes", "StandardModelTypes/src/generated",
                                           "vendor/StandardModelTypes/StandardModelTypes.mrp");
    rep->setLibraryPath("StandardModelTypes/lib");
    rep->setLibraryName("StandardModelTypes");
    rep->setDocPath("StandardModelTypes/doc");
    rep->setPdfDocName("StandardModelTypes.pdf");
    // Both names have to be added before they are joined below, and Oscillators also before
    // virtModel is dereferenced.
    rep->addVirtModel("Oscillators");
    rep->addVirtModel("DampedOscillators");
    rep->addVirtModelToVirtModel("DampedOscillators", "Oscillators");
    rep->addVirtModel("Nuclear");
    rep->virtModel("Oscillators")->setUserDeclarationCodePart("double omega() const;");
    // The builders run in the order listed, which is also the order in which the models are added.
    for (CLProtoModel* (*make)() : {harmonicOscillator, decayChain, pendulum}) {
        CLProtoModel* m = make();
        rep->addModelType(m);
        // addModelType leaves the model with the caller, so it is deleted here; everything below
        // refers to models by name.
        delete m;
    }
    // The names are those set by setName in the builders.
    rep->addModelToVirtModel("HarmonicOscillator", "Oscillators");
    rep->addModelToVirtModel("Pendulum", "Oscillators");
    rep->addModelToVirtModel("DecayChain", "Nuclear");
    rep->addModelTypeGroup("Spectroscopy", {"HarmonicOscillator", "DecayChain"});
    rep->addModelMessage("NoLevels", "<html>The oscillator needs at least one level.</html>");
    rep->addModelMessage("Unstable", "The decay chain does not converge.");
    // Adopted and therefore not deleted here, unlike the models above.
    rep->adoptPlotType(makePlotType("Overview", "Overview", "Time", unitByName("Time", "second"), "Signal"));
    CLUnitPreferences prefs;
    // Runs after the models and the plot type are in place. The name and notes are set afterwards,
    // before the preferences are handed over.
    rep->generateInternalUnitPreferences(prefs);
    prefs.setName("Default");
    prefs.setNotes("SI units throughout.");
    rep->setDefaultUnitPreferences(&prefs);
    return rep;
}

// Starts one folder higher than the path given to the repository, which begins at vendor.
inline std::string sampleRelativePath() { return "Repositories/vendor/StandardModelTypes/StandardModelTypes.mrp"; }

} // namespace CoreSamples

#endif
