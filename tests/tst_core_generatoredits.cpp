// The core's simulation point generator edits: codes, refusals that change nothing, copies,
// retirement, and the description kept once, by the generator.
#include "CoreEditCheck.h"
#include "PlotTypeFixture.h"
#include "ProtoModelRepository.h"
#include "UnicodeUnits.h"

#include <QtTest>

#include <sstream>

using namespace OrvaneNamespace;

namespace {

// Exercises the edits of simulation point generators on the sample's oscillator model type, where
// a generator is found by the integer value of a switch state. Table rows feed single edits
// through a checking helper that gets the expected code, and accepted edits are then read back
// from the generator itself. Other tests chain several edits to see which object survives, who
// holds the description text and what a saved and reread repository contains. Pointers taken from
// the model type before an edit are deliberately used after it, so these tests also rely on
// generators being changed in place and kept after removal.
const char* const Osc = "HarmonicOscillator";

// The tests' own numbering of the four entries of a range. It goes through the tables as int and
// selects the setter in setRange and the getter in rangePair, so both switches must follow it.
enum EnRangeRow { Resolution, Start, End, Shift };

// Gives the four setters one shape, so a table row can choose among them by number. Any row number
// other than the first three ends at the shift.
int setRange(CLProtoModelRepository& rep, const std::string& m, int value, int row, const std::string& p,
             const std::string& c, int d)
{
    switch (row) {
    case Resolution: return rep.setSimPointGeneratorResolutionPropertyComponent(m, value, p, c, d);
    case Start: return rep.setSimPointGeneratorStartPropertyComponent(m, value, p, c, d);
    case End: return rep.setSimPointGeneratorEndPropertyComponent(m, value, p, c, d);
    default: return rep.setSimPointGeneratorShiftPropertyComponent(m, value, p, c, d);
    }
}

// Counterpart of setRange: returns the property and component names stored in one entry of range
// d.
std::pair<std::string, std::string> rangePair(const CLSimulationPointsGeneratorD* g, int row, long d)
{
    // The question marks survive if a getter writes nothing, which keeps that case apart from a
    // cleared entry, whose names are empty.
    std::string p = "?", c = "?";
    switch (row) {
    case Resolution: g->getNName(&p, &c, d); break;
    case Start: g->getFirstName(&p, &c, d); break;
    case End: g->getLastName(&p, &c, d); break;
    default: g->getShiftName(&p, &c, d); break;
    }
    return {p, c};
}

// Saves the repository to memory and builds a second one from the bytes. What a test finds in the
// result has therefore passed through the file format.
std::unique_ptr<CLProtoModelRepository> reread(const CLProtoModelRepository& rep, CLProtoUnitPUGroupRepository* units)
{
    std::istringstream in(savedBytes(rep));
    return std::unique_ptr<CLProtoModelRepository>(new CLProtoModelRepository(in, std::string(), units));
}

} // namespace

// The tests build their own fixture or model, so no edit carries over from one test or row to the
// next and their order does not matter.
class TestCoreGeneratorEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fields_data();
    void fields();
    void ranges_data();
    void ranges();
    void dimensionKeepsRanges();
    void related_data();
    void related();
    void add_data();
    void add();
    void cloneAndRemove();
    void defaultGenerator();
    void descriptionHeldOnce();
    void oldDescriptionMapReads();
    void propertyUse();
};

// The sample has a generator for value 0; values 1 and 7 have none and give the same code. Which
// of number and text counts depends on field, the other is a filler.
void TestCoreGeneratorEdits::fields_data()
{
    // A string literal streamed into a row is stored as QString, so text columns need that type;
    // the test bodies convert to std::string.
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("field"); // 0 plot type, 1 distribution, 2 dimension
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("own plot type") << Osc << 0 << 0 << 0 << "TemperaturePlot" << int(ewOk);
    // A generator may name a plot type of its own model type; one that belongs to the repository
    // is answered as if it did not exist.
    QTest::newRow("repository plot type") << Osc << 0 << 0 << 0 << "Alpha" << int(ewThereIsNoSuchPlotType);
    // Empty does not mean "no plot type" here, unlike the property of a range, which an empty name
    // clears.
    QTest::newRow("empty plot type") << Osc << 0 << 0 << 0 << "" << int(ewThereIsNoSuchPlotType);
    // The plot type exists in the model type, so what is missing is the generator.
    QTest::newRow("plot type, no generator") << Osc << 1 << 0 << 0 << "SpectrumPlot"
                                             << int(ewThereIsNoSuchSimulationPointGenerator);
    QTest::newRow("internally calculated") << Osc << 0 << 1 << 0 << "" << int(ewOk);
    // 0 was accepted above; 2 and -1 lie outside the accepted distributions on either side.
    QTest::newRow("distribution 2") << Osc << 0 << 1 << 2 << "" << int(ewNotOk);
    QTest::newRow("distribution -1") << Osc << 0 << 1 << -1 << "" << int(ewNotOk);
    QTest::newRow("distribution, no generator") << Osc << 7 << 1 << 1 << ""
                                                << int(ewThereIsNoSuchSimulationPointGenerator);
    QTest::newRow("dimension 3") << Osc << 0 << 2 << 3 << "" << int(ewOk);
    // Both ends of the allowed span are tried: 100 is in and 101 is out, and 0 is refused below.
    QTest::newRow("dimension 100") << Osc << 0 << 2 << 100 << "" << int(ewOk);
    QTest::newRow("dimension 101") << Osc << 0 << 2 << 101 << "" << int(ewNotOk);
    QTest::newRow("dimension 0") << Osc << 0 << 2 << 0 << "" << int(ewNotOk);
    QTest::newRow("missing model type") << "Nope" << 0 << 2 << 2 << "" << int(ewThereIsNoSuchModelType);
}

void TestCoreGeneratorEdits::fields()
{
    QFETCH(QString, model);
    QFETCH(int, value);
    QFETCH(int, field);
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(int, expected);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    const std::string m = model.toStdString(), t = text.toStdString();
    // The casts give the lambda a single return type whichever setter the row selects.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        switch (field) {
        case 0: return int(rep.setSimPointGeneratorPlotTypeName(m, value, t));
        case 1: return int(rep.setSimPointGeneratorDistribution(m, value, number));
        default: return int(rep.setSimPointGeneratorDimension(m, value, number));
        }
    }, expected));
    // After a refusal there is nothing new to read, and for some rows neither the model type nor
    // the generator exists.
    if (expected != ewOk)
        return;
    const CLSimulationPointsGeneratorD* g = f.oscillator()->simulationPointGenerator(value);
    switch (field) {
    case 0: QCOMPARE(QString::fromStdString(g->plotTypeName()), text); break;
    case 1: QCOMPARE(int(g->distribution()), number); break;
    // The dimension also sets the number of ranges: after setting 100 there must be 100 of them.
    default: QCOMPARE(int(g->dimension()), number); QCOMPARE(int(g->ranges().size()), number); break;
    }
}

// Property kind and entry have to match: the number of points takes an integer property, the
// limits and the shift take real ones. The d column counts from 0, and the sample's generator has
// dimension 1.
void TestCoreGeneratorEdits::ranges_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("expected");
    QTest::newRow("integer points") << int(Resolution) << "NumberOfLevels" << "" << 0 << int(ewOk);
    QTest::newRow("real points") << int(Resolution) << "Temperature" << "" << 0 << int(ewItIsRealNumberBasedProperty);
    QTest::newRow("real lower limit") << int(Start) << "Temperature" << "" << 0 << int(ewOk);
    QTest::newRow("integer upper limit") << int(End) << "NumberOfLevels" << ""
                                         << 0 << int(ewItIsIntegerNumberBasedProperty);
    // COMPONENT0 is a marker that the test replaces with the real name of the first component,
    // which it asks the property for.
    QTest::newRow("vector component") << int(Shift) << "Position" << "COMPONENT0" << 0 << int(ewOk);
    // An empty component stands for the whole property and is accepted even when the property has
    // several components.
    QTest::newRow("vector as a whole") << int(Shift) << "Position" << "" << 0 << int(ewOk);
    QTest::newRow("no such component") << int(End) << "Frequency" << "zz" << 0 << int(ewNoSuchComponent);
    QTest::newRow("no such property") << int(Start) << "Nothing" << "" << 0 << int(ewThereIsNoPropertyWithSuchAName);
    // Properties are looked up at the root of the object tree; one that belongs to a child type
    // counts as unknown.
    QTest::newRow("property of a child type") << int(Start) << "Energy" << ""
                                              << 0 << int(ewThereIsNoPropertyWithSuchAName);
    // An empty property name is a valid edit that clears the entry.
    QTest::newRow("cleared") << int(Start) << "" << "" << 0 << int(ewOk);
    // The same property is accepted for d = 0, so the index alone causes the refusal: with
    // dimension 1 the sole valid d is 0.
    QTest::newRow("dimension 1 of 1") << int(Start) << "Temperature" << "" << 1 << int(ewNotOk);
    QTest::newRow("dimension -1") << int(Start) << "Temperature" << "" << -1 << int(ewNotOk);
}

void TestCoreGeneratorEdits::ranges()
{
    QFETCH(int, row);
    QFETCH(QString, property);
    QFETCH(QString, component);
    QFETCH(int, d);
    QFETCH(int, expected);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    std::string c = component.toStdString();
    // Asking the sample for the name keeps the table free of how components happen to be named.
    if (c == "COMPONENT0")
        c = f.oscillator()->treeRoot()->protoProperty("Position")->componentName(0);
    const std::string p = property.toStdString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] { return setRange(rep, Osc, 0, row, p, c, d); }, expected));
    // The accepted pair must come back from the same entry and the same d; after clearing, both
    // names are empty.
    if (expected == ewOk)
        QCOMPARE(rangePair(f.oscillator()->simulationPointGenerator(0), row, d),
                 std::make_pair(p, p.empty() ? std::string() : c));
    // Value 1 has no generator, and this code is expected for every row, even those with an
    // unknown property or a bad d. The generator is therefore looked for before the other
    // arguments are judged.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return setRange(rep, Osc, 1, row, p, c, d); }, ewThereIsNoSuchSimulationPointGenerator));
}

// Grows the generator from one range to three, fills the last one and shrinks it again. Range 0
// must come through untouched, and what was stored in the dropped range must be gone.
void TestCoreGeneratorEdits::dimensionKeepsRanges()
{
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    // Fetched once and used after every edit below, which works because a change of dimension
    // keeps the object.
    const CLSimulationPointsGeneratorD* g = f.oscillator()->simulationPointGenerator(0);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] { return int(rep.setSimPointGeneratorDimension(Osc, 0, 3)); },
                                                ewOk));
    QCOMPARE(rangePair(g, Resolution, 0), std::make_pair(std::string("NumberOfLevels"), std::string()));
    // A range that was added starts with empty names.
    QCOMPARE(rangePair(g, Resolution, 2), std::make_pair(std::string(), std::string()));
    // Index 2 is valid only since the dimension became 3.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return setRange(rep, Osc, 0, Start, "Temperature", "", 2); }, ewOk));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] { return int(rep.setSimPointGeneratorDimension(Osc, 0, 1)); },
                                                ewOk));
    QCOMPARE(g, f.oscillator()->simulationPointGenerator(0)); // changed in place
    QCOMPARE(rangePair(g, Start, 0), std::make_pair(std::string("Frequency"), std::string()));
    // The property was named by the dropped range. The sample also lists it as a related
    // parameter, but this query looks at ranges and must not count that.
    QVERIFY(!g->isPropertyComponentUsedInRange("Temperature", ""));
}

// In the sample Temperature is already a related parameter of the generator and Frequency is not.
// Adding the first or removing the second gives ewNotOk, so the list holds no duplicates.
void TestCoreGeneratorEdits::related_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("expected");
    QTest::newRow("add frequency") << true << "Frequency" << "" << int(ewOk);
    QTest::newRow("add again") << true << "Temperature" << "" << int(ewNotOk);
    QTest::newRow("add unknown property") << true << "Nothing" << "" << int(ewThereIsNoPropertyWithSuchAName);
    QTest::newRow("add unknown component") << true << "Frequency" << "zz" << int(ewNoSuchComponent);
    QTest::newRow("remove related") << false << "Temperature" << "" << int(ewOk);
    QTest::newRow("remove unrelated") << false << "Frequency" << "" << int(ewNotOk);
}

void TestCoreGeneratorEdits::related()
{
    QFETCH(bool, add);
    QFETCH(QString, property);
    QFETCH(QString, component);
    QFETCH(int, expected);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    const std::string p = property.toStdString(), c = component.toStdString();
    const CLSimulationPointsGeneratorD* g = f.oscillator()->simulationPointGenerator(0);
    // Taken before the edit, as g shows the live list and would afterwards give the new size.
    const std::size_t before = g->relatedParameters().size();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        return add ? int(rep.addAsRelatedParameterToSimulationPointGenerator(Osc, 0, p, c))
                   : int(rep.removeRelatedParameterFromSimulationPointGenerator(Osc, 0, p, c));
    }, expected));
    // A new parameter goes to the end of the list, so the order in which parameters were added is
    // kept.
    if (expected == ewOk && add)
        QCOMPARE(g->relatedParameters().back(), std::make_pair(p, c));
    // A refusal leaves the size alone, an addition gives one more and a removal one less.
    QCOMPARE(g->relatedParameters().size(), expected != ewOk ? before : add ? before + 1 : before - 1);
}

// The target state is given by name, and a copy also names the state whose generator is the
// source. Energy has a generator in the sample, Temperature has none.
void TestCoreGeneratorEdits::add_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("cloned"); // "-": a plain addition
    QTest::addColumn<int>("expected");
    QTest::newRow("free state") << Osc << "Temperature" << "-" << int(ewOk);
    QTest::newRow("state with generator") << Osc << "Energy" << "-" << int(ewThereAreAlreadySimulationPointGenerators);
    QTest::newRow("unknown state") << Osc << "Raman" << "-" << int(ewImpossibleSwitchValue);
    // This model type has no switch for its independent variable, so there is no state a generator
    // could belong to.
    QTest::newRow("no switch") << "DecayChain" << "Energy" << "-" << int(ewThereWasNoIndependentVariableSwitchSpecified);
    QTest::newRow("missing model type") << "Nope" << "Energy" << "-" << int(ewThereIsNoSuchModelType);
    QTest::newRow("copy") << Osc << "Temperature" << "Energy" << int(ewOk);
    // An unknown source state and an unknown target state give different codes; compare the last
    // row.
    QTest::newRow("copy of unknown state") << Osc << "Temperature" << "Raman" << int(ewThereIsNoSuchSwitchState);
    // Temperature is a known state without a generator. The answer is the code named after a plot
    // option, not the one for a missing generator.
    QTest::newRow("copy of state without generator") << Osc << "Temperature" << "Temperature"
                                                     << int(ewThereIsNoSuchDependentVariablePlotOption);
    QTest::newRow("copy to unknown state") << Osc << "Raman" << "Energy" << int(ewImpossibleSwitchValue);
}

void TestCoreGeneratorEdits::add()
{
    QFETCH(QString, model);
    QFETCH(QString, state);
    QFETCH(QString, cloned);
    QFETCH(int, expected);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    const std::string m = model.toStdString(), s = state.toStdString(), c = cloned.toStdString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        return cloned == "-" ? int(rep.addNewSimulationPointsGeneratorToModel(m, s))
                             : int(rep.addNewSimulationPointsGeneratorToModelByClonning(m, s, c));
    }, expected));
    if (expected != ewOk)
        return;
    // The successful rows use Temperature, whose value is 1.
    const CLSimulationPointsGeneratorD* g = f.oscillator()->simulationPointGenerator(1);
    QVERIFY(g);
    // A new generator is named after its state as long as that name is free.
    QCOMPARE(g->name(), std::string("Temperature"));
    QCOMPARE(g->typeIdentifierPropertyName(), std::string("Scan"));
    if (cloned == "-") {
        // What a plain addition starts with: one range, a plot type, no related parameters and no
        // text. QCOMPARE wants equal types on both sides, hence 1L for the long that dimension()
        // returns.
        QCOMPARE(g->dimension(), 1L);
        QCOMPARE(g->plotTypeName(), std::string("SpectrumPlot"));
        QVERIFY(g->relatedParameters().empty());
        QCOMPARE(f.oscillator()->simulationPointGeneratorDescription(g->name()), std::string());
    } else {
        const CLSimulationPointsGeneratorD* source = f.oscillator()->simulationPointGenerator(0);
        // The copy must be an object of its own; without this check the comparisons below would
        // also pass for the source itself.
        QVERIFY(source != g);
        QCOMPARE(g->ranges(), source->ranges());
        QCOMPARE(g->relatedParameters(), source->relatedParameters());
        QCOMPARE(g->description(), source->description());
    }
}

// Follows a copied generator through its life: edited on its own, removed from the model type,
// asked for again and finally replaced by a new one for the same state.
void TestCoreGeneratorEdits::cloneAndRemove()
{
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    CLProtoModel* osc = f.oscillator();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.addNewSimulationPointsGeneratorToModelByClonning(Osc, "Temperature", "Energy")); },
        ewOk));
    // This pointer is kept on purpose and read again after the removal.
    CLSimulationPointsGeneratorD* copy = osc->simulationPointGenerator(1);
    // The copy's text is its own: editing it leaves the original alone.
    osc->addSimulationPointGeneratorDescription(copy->name(), "Only the copy.");
    // Descriptions are addressed by the generator's name, here EnergyScan, while adding and
    // removing use the state's name, Energy.
    QCOMPARE(osc->simulationPointGeneratorDescription("EnergyScan"), std::string("Scans the excitation energy."));
    QCOMPARE(copy->description(), std::string("Only the copy."));
    const std::size_t retired = rep.retiredObjects().size();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.removeSimulationPointsGeneratorFromModel(Osc, "Temperature")); }, ewOk));
    QVERIFY(!osc->simulationPointGenerator(1));
    QCOMPARE(rep.retiredObjects().size(), retired + 1);
    QCOMPARE(copy->description(), std::string("Only the copy.")); // retired, not freed
    // The state still exists but its generator is gone; the unknown state in the next edit gives a
    // different code.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.removeSimulationPointsGeneratorFromModel(Osc, "Temperature")); },
        ewThereIsNoSuchSimulationPointGenerator));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.removeSimulationPointsGeneratorFromModel(Osc, "Raman")); }, ewImpossibleSwitchValue));
    // A new generator for the state starts without the removed one's text.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.addNewSimulationPointsGeneratorToModel(Osc, "Temperature")); }, ewOk));
    QCOMPARE(osc->simulationPointGeneratorDescription(osc->simulationPointGenerator(1)->name()), std::string());
}

// The generator with the lowest type identifier is the default, wherever it stands in the list,
// and null entries are passed over. With no generators the answer is null.
void TestCoreGeneratorEdits::defaultGenerator()
{
    CLProtoModel m;
    QVERIFY(!m.defaultSimulationPointGenerator());
    // The lowest value is neither first nor last, and 2 is closer to zero than -3, so picking by
    // position or by magnitude would give another result.
    for (long value : {4L, -3L, 2L}) {
        auto* g = new CLSimulationPointsGeneratorD;
        g->setTypeIdentifier(value, "S");
        m.SimulationPointGenerators.push_back(g);
    }
    // A null at the front would be met first by a search that does not skip it.
    m.SimulationPointGenerators.push_front(nullptr);
    QCOMPARE(m.defaultSimulationPointGenerator()->typeIdentifier(), -3L);
}

void TestCoreGeneratorEdits::descriptionHeldOnce()
{
    CLPlotTypeFixture f;
    CLProtoModel* osc = f.oscillator();
    const CLSimulationPointsGeneratorD* g = osc->simulationPointGenerator(0);
    // The sample's map text was the one the editor showed; it now lives in the generator only.
    QCOMPARE(g->description(), std::string("Scans the excitation energy."));
    QVERIFY(osc->SimulationPointGeneratorDescriptions.empty());
    // The name belongs to a generator, so the text goes into that generator and the map stays
    // empty.
    osc->addSimulationPointGeneratorDescription("EnergyScan", "Edited.");
    QCOMPARE(g->description(), std::string("Edited."));
    QVERIFY(osc->SimulationPointGeneratorDescriptions.empty());
    std::unique_ptr<CLProtoModelRepository> again = reread(f.repository(), f.units());
    QVERIFY(again->readError().empty());
    QCOMPARE(again->modelType(Osc)->simulationPointGeneratorDescription("EnergyScan"), std::string("Edited."));
    // Saving what was just read gives the same bytes, so a round trip adds, loses and reorders
    // nothing.
    QVERIFY(savedBytes(*again) == savedBytes(f.repository()));
}

// Builds such a file by inserting entries into the saved text, reads it and checks where each
// description ends up.
void TestCoreGeneratorEdits::oldDescriptionMapReads()
{
    // A file with texts both in the generator and in the name-keyed list, and a text for a name
    // no generator has.
    CLPlotTypeFixture f;
    std::string bytes = savedBytes(f.repository());
    const std::string key = "\"generatorDescriptions\":";
    // The search starts at the generator's name to reach the list that follows it and not an
    // earlier one. If the name is missing, the inner find returns npos and so does the outer one,
    // which the next line catches.
    std::size_t at = bytes.find(key, bytes.find("\"EnergyScan\""));
    QVERIFY(at != std::string::npos);
    const std::size_t open = bytes.find('[', at);
    bytes.insert(open + 1, "{\"name\":\"EnergyScan\",\"text\":\"From the list.\"},"
                           "{\"name\":\"Gone\",\"text\":\"Kept.\"}");
    const std::size_t close = bytes.find(']', open + 1);
    if (bytes[close - 1] == ',')
        bytes.erase(close - 1, 1);
    std::istringstream in(bytes);
    CLProtoModelRepository rep(in, std::string(), f.units());
    QVERIFY2(rep.readError().empty(), rep.readError().c_str());
    CLProtoModel* osc = rep.modelType(Osc);
    // When a file has both, the text from the list replaces the one stored with the generator.
    QCOMPARE(osc->simulationPointGenerator(0)->description(), std::string("From the list."));
    // The matched text has moved into its generator; the one without an owner is all that remains.
    QCOMPARE(osc->SimulationPointGeneratorDescriptions.size(), std::size_t(1));
    QCOMPARE(osc->simulationPointGeneratorDescription("Gone"), std::string("Kept."));
    // The text without an owner must also survive being saved and read again, so opening and
    // saving such a file does not lose it.
    std::unique_ptr<CLProtoModelRepository> again = reread(rep, f.units());
    QCOMPARE(again->modelType(Osc)->simulationPointGeneratorDescription("Gone"), std::string("Kept."));
    QCOMPARE(savedBytes(*again), savedBytes(rep));
    // A new generator named like a kept text does not take it over.
    again->modelType(Osc)->SimulationPointGeneratorDescriptions["Temperature"] = "Old.";
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *again, [&] { return int(again->addNewSimulationPointsGeneratorToModel(Osc, "Temperature")); }, ewOk));
    // The kept text occupies the name Temperature, so the generator gets a suffix. Under the plain
    // name, a lookup by name could show "Old." as its description.
    QCOMPARE(again->modelType(Osc)->simulationPointGenerator(1)->name(), std::string("Temperature_0"));
    QCOMPARE(again->modelType(Osc)->simulationPointGeneratorDescription("Temperature_0"), std::string());
}

// Distinguishes use in a range from use as a related parameter, which is reported through the
// optional last argument.
void TestCoreGeneratorEdits::propertyUse()
{
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    // Starts as true so that the first call has to write false; a call that left it untouched
    // would be noticed.
    bool related = true;
    QVERIFY(rep.isPropertyUsedBySimulationPointGenerators(Osc, "NumberOfLevels", &related));
    QVERIFY(!related);
    // Temperature is in no range of the sample and counts as used through the list of related
    // parameters alone.
    QVERIFY(rep.isPropertyUsedBySimulationPointGenerators(Osc, "Temperature", &related));
    QVERIFY(related);
    // With no use at all the flag must be reset too; it still holds true from the call before.
    QVERIFY(!rep.isPropertyUsedBySimulationPointGenerators(Osc, "Position", &related));
    QVERIFY(!related);
    QVERIFY(!rep.isPropertyUsedBySimulationPointGenerators("Nope", "Temperature"));
    // An empty name is never a use, although a cleared range entry reads back as an empty name.
    QVERIFY(!rep.isPropertyUsedBySimulationPointGenerators(Osc, ""));
    // The object tree refuses removing a used property.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.removePropertyFrom(Osc, "scheme", "Frequency")); },
        ewPropertyIsUsedByAtLeastOneSimulationPointGenerator));
}

// Runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestCoreGeneratorEdits)
#include "tst_core_generatoredits.moc"
