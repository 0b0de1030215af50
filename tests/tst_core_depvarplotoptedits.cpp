// The core's dependent-variable plot option edits: codes, no clamping, copies and retirement.
#include "CoreEditCheck.h"
#include "PlotTypeFixture.h"
#include "ProtoModelRepository.h"
#include "UnicodeUnits.h"

#include <QtTest>

using namespace OrvaneNamespace;

namespace {

// Names the option under test in the data rows, where it is stored as int.
enum EnField { Title, LineStyle, AxisTitle, AxisScale };

// Answers the options stored for a value of the dependent variable switch, or null when there are
// none. Using find() keeps the lookup from adding an entry, which the tests for missing options
// rely on.
const CLDependentVariablePlotOptions* optionsOf(const CLProtoModel* m, long value)
{
    auto f = m->DependentVariablePlotOptions.find(value);
    return f == m->DependentVariablePlotOptions.end() ? nullptr : f->second;
}

} // namespace

// Each row works on a new fixture, mostly on its oscillator, which starts with options for the
// values 0 and 1. Pointers taken before an edit are used again after it, to show that replaced or
// removed objects stay readable.
class TestCoreDepVarPlotOptEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fields_data();
    void fields();
    void axisUnit();
    void add_data();
    void add();
    void clone_data();
    void clone();
    void remove_data();
    void remove();
};

// The titles take the text column, line style and scale take the number; the column a row does not
// use holds 0 or an empty text.
void TestCoreDepVarPlotOptEdits::fields_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    const QString osc = "HarmonicOscillator";
    QTest::newRow("title") << osc << 1 << int(Title) << 0 << "Emission lines" << int(ewOk);
    QTest::newRow("axis title") << osc << 0 << int(AxisTitle) << 0 << "Counts" << int(ewOk);
    QTest::newRow("line style 0") << osc << 0 << int(LineStyle) << 0 << "" << int(ewOk);
    // Together with 0 this marks the ends of the accepted range. The next two rows, 5 and -1, must
    // be refused and not be pulled back to 4 or 0.
    QTest::newRow("line style 4") << osc << 0 << int(LineStyle) << 4 << "" << int(ewOk);
    QTest::newRow("line style 5") << osc << 0 << int(LineStyle) << 5 << "" << int(ewNotOk);
    QTest::newRow("line style -1") << osc << 0 << int(LineStyle) << -1 << "" << int(ewNotOk);
    QTest::newRow("linear") << osc << 1 << int(AxisScale) << 0 << "" << int(ewOk);
    QTest::newRow("scale 2") << osc << 1 << int(AxisScale) << 2 << "" << int(ewNotOk);
    // The model type exists but has no options for 5, which answers a different code than a
    // missing model type.
    QTest::newRow("value without options") << osc << 5 << int(Title) << 0 << "x"
                                           << int(ewThereIsNoSuchDependentVariablePlotOption);
    QTest::newRow("missing model type") << "Nope" << 0 << int(Title) << 0 << "x" << int(ewThereIsNoSuchModelType);
}

void TestCoreDepVarPlotOptEdits::fields()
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
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        switch (field) {
        case Title: return int(rep.setDepVarPlotOptTitle(m, value, t));
        case LineStyle: return int(rep.setDepVarPlotOptLineStyle(m, value, number));
        case AxisTitle: return int(rep.setDepVarPlotOptAxisTitle(m, value, t));
        default: return int(rep.setDepVarPlotOptAxisScale(m, value, number));
        }
    }, expected));
    // There is nothing to read back after a refusal, and for the value 5 or a missing model type
    // there are no options to look at.
    if (expected != ewOk)
        return;
    // Looked up after the edit, so what is read is what the model type holds now.
    const CLDependentVariablePlotOptions* o = optionsOf(f.oscillator(), value);
    // Numbers are turned into text, so that one comparison serves all four fields.
    const QString read = field == Title       ? QString::fromStdString(o->title())
                         : field == AxisTitle ? QString::fromStdString(o->axisName())
                         : field == LineStyle ? QString::number(o->lineStyle())
                                              : QString::number(o->axisScale());
    QCOMPARE(read, field == Title || field == AxisTitle ? text : QString::number(number));
}

void TestCoreDepVarPlotOptEdits::axisUnit()
{
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    // Kept across the edit, to be read again once another unit has taken its place.
    const CLUnit* old = optionsOf(f.oscillator(), 0)->axisUnit();
    QVERIFY(old);
    CLUnit percent(f.units()->unitGroup("Dimensionless"), "percent", noPrefix, false, false);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.setDepVarPlotOptAxisUnit("HarmonicOscillator", 0, percent)); }, ewOk));
    // The address must differ from that of the local variable: the options keep a unit of their
    // own and do not depend on the caller's object.
    const CLUnit* now = optionsOf(f.oscillator(), 0)->axisUnit();
    QVERIFY(now && now != &percent);
    QCOMPARE(now->current(), std::string("percent"));
    QCOMPARE(old->current(), std::string("one")); // retired, not freed
    // The group is right but has no such unit, so the edit is refused.
    CLUnit wrong(f.units()->unitGroup("Dimensionless"), "metre", noPrefix, false, false);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.setDepVarPlotOptAxisUnit("HarmonicOscillator", 0, wrong)); }, ewNotOk));
    // A default unit stands for no unit: the edit is accepted, and axisUnit() answers null from
    // then on.
    CLUnit none;
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.setDepVarPlotOptAxisUnit("HarmonicOscillator", 1, none)); }, ewOk));
    QVERIFY(!optionsOf(f.oscillator(), 1)->axisUnit());
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.setDepVarPlotOptAxisUnit("HarmonicOscillator", 5, none)); },
        ewThereIsNoSuchDependentVariablePlotOption));
}

void TestCoreDepVarPlotOptEdits::add_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("expected");
    QTest::newRow("free state") << "HarmonicOscillator" << "Raman" << int(ewOk);
    // The states' values serve as keys of the options, and a negative one must work like any
    // other.
    QTest::newRow("negative value") << "HarmonicOscillator" << "Fluorescence" << int(ewOk);
    QTest::newRow("state with options") << "HarmonicOscillator" << "Emission" << int(ewThereAreAlreadyDependentVariablePlotOptions);
    QTest::newRow("no such state") << "HarmonicOscillator" << "Nope" << int(ewImpossibleSwitchValue);
    QTest::newRow("no dependent variable switch") << "DecayChain" << "Yes" << int(ewThereWasNoDependentVariableSwitchSpecified);
    // The @ is a marker for the test alone, which strips it and breaks this model type's switch
    // before the edit.
    QTest::newRow("switch missing from the root") << "Pendulum@" << "No" << int(ewThereIsNoPropertyWithSuchAName);
    QTest::newRow("no such model type") << "Nope" << "No" << int(ewThereIsNoSuchModelType);
}

void TestCoreDepVarPlotOptEdits::add()
{
    QFETCH(QString, model);
    QFETCH(QString, state);
    QFETCH(int, expected);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    std::string m = model.toStdString();
    if (m == "Pendulum@") {
        m = "Pendulum";
        // Points the model type at a switch that its root does not have. That differs from having
        // no switch at all, the DecayChain row, and has its own code.
        f.pendulum()->DependentVariableSwitch = "Gone";
    }
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.addNewDepVarPlotOptToModel(m, state.toStdString())); }, expected));
    if (expected == ewOk) {
        // The key comes from the switch itself instead of being written out here. Both accepted
        // rows belong to the oscillator, whose switch is Mode.
        const long value = f.oscillator()->treeRoot()->protoProperty("Mode")->SwitchStates.at(state.toStdString());
        QVERIFY(optionsOf(f.oscillator(), value));
    }
}

// The new state and the copied one are checked separately: a missing new state is an impossible
// value, a missing source is no such state. A source must have options, while the new state must
// have none.
void TestCoreDepVarPlotOptEdits::clone_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("cloned");
    QTest::addColumn<int>("expected");
    QTest::newRow("copy") << "Raman" << "Emission" << int(ewOk);
    QTest::newRow("new state missing") << "Nope" << "Emission" << int(ewImpossibleSwitchValue);
    QTest::newRow("cloned state missing") << "Raman" << "Nope" << int(ewThereIsNoSuchSwitchState);
    QTest::newRow("cloned state without options") << "Raman" << "Fluorescence"
                                                  << int(ewThereIsNoSuchDependentVariablePlotOption);
    QTest::newRow("new state with options") << "Absorption" << "Emission"
                                            << int(ewThereAreAlreadyDependentVariablePlotOptions);
}

void TestCoreDepVarPlotOptEdits::clone()
{
    QFETCH(QString, state);
    QFETCH(QString, cloned);
    QFETCH(int, expected);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        return int(rep.addNewDepVarPlotOptToModelByClonning("HarmonicOscillator", state.toStdString(),
                                                            cloned.toStdString()));
    }, expected));
    if (expected == ewOk) {
        // The accepted row copies Emission, value 1, to Raman, value 5.
        const CLDependentVariablePlotOptions* copy = optionsOf(f.oscillator(), 5);
        QVERIFY(copy && copy != optionsOf(f.oscillator(), 1));
        QVERIFY(*copy == *optionsOf(f.oscillator(), 1));
        // The copies are equal in content, yet each has its own unit object, so replacing or
        // changing one cannot affect the other.
        QVERIFY(copy->axisUnit() != optionsOf(f.oscillator(), 1)->axisUnit());
    }
}

void TestCoreDepVarPlotOptEdits::remove_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("expected");
    QTest::newRow("removed") << "Emission" << int(ewOk);
    QTest::newRow("state without options") << "Raman" << int(ewThereIsNoSuchDependentVariablePlotOption);
    QTest::newRow("no such state") << "Nope" << int(ewImpossibleSwitchValue);
}

void TestCoreDepVarPlotOptEdits::remove()
{
    QFETCH(QString, state);
    QFETCH(int, expected);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    // Fetched before the removal, like a pointer that a caller still holds while the options are
    // taken away.
    const CLDependentVariablePlotOptions* shown = optionsOf(f.oscillator(), 1);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.removeDepVarPlotOptFromModel("HarmonicOscillator", state.toStdString())); },
        expected));
    if (expected == ewOk) {
        // The model type no longer lists the options, but the old pointer still gives their title:
        // they are set aside, not deleted.
        QVERIFY(!optionsOf(f.oscillator(), 1));
        QCOMPARE(shown->title(), std::string("Emission"));
        // The state is free again.
        ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
            rep, [&] { return int(rep.addNewDepVarPlotOptToModel("HarmonicOscillator", "Emission")); }, ewOk));
    }
}

QTEST_GUILESS_MAIN(TestCoreDepVarPlotOptEdits)
#include "tst_core_depvarplotoptedits.moc"
