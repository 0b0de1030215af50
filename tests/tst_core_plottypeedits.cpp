// The core's plot type edits: every accepted edit saves a file that reopens, every refusal
// changes nothing, renames reach friends and generators, removed objects stay readable.
#include "CoreEditCheck.h"
#include "PlotTypeFixture.h"
#include "ProtoModelRepository.h"
#include "StandardUnits.h"
#include "UnicodeUnits.h"

#include <QtTest>

using namespace OrvaneNamespace;

namespace {

// Codes for the edits in the table of fields(), stored there as plain int. applyField and
// readField both switch on them, so a new code needs a case in both: without one, applyField
// returns -1 and readField falls through to the friend list.
enum EnField { Title, ShortExportName, LineStyle, ChannelData, FirstChannel, Axes, DependentAxes, AxisTitle,
               AxisScale, AddFriend, RemoveFriend };

// Turns one table row into one repository call and hands back its result code as int. Depending on
// the field, number, text or axis goes unused. For repository rows m is empty and r is true.
int applyField(CLProtoModelRepository& rep, const std::string& m, const std::string& p, bool r, int field,
               int number, const std::string& text, int axis)
{
    switch (field) {
    case Title: return rep.setPlotTypeTitle(m, p, text, r);
    case ShortExportName: return rep.setPlotTypeShortExportName(m, p, text, r);
    case LineStyle: return rep.setPlotTypeLineStyle(m, p, number, r);
    // The table has no bool value column, so a nonzero number means on.
    case ChannelData: return rep.setPlotTypeIsChannelData(m, p, number != 0, r);
    case FirstChannel: return rep.setPlotTypeFirstChannel(m, p, number, r);
    case Axes: return rep.setPlotTypeNumberOfAxes(m, p, number, r);
    case DependentAxes: return rep.setPlotTypeNumberOfDependentVariableAxes(m, p, number, r);
    case AxisTitle: return rep.setPlotTypeAxisTitle(m, p, text, axis, r);
    case AxisScale: return rep.setPlotTypeAxisScale(m, p, number, axis, r);
    case AddFriend: return rep.addAsFriendToPlotType(m, p, text, r);
    case RemoveFriend: return rep.removeFriendFromPlotType(m, p, text, r);
    }
    // Reached for a field code with no case above; the repository has not been called then.
    return -1;
}

// What the edited field reads afterwards.
QString readField(const CLPlotType& plot, int field, int axis)
{
    // Gives the field as text, so that a single QString column can hold the expected value of
    // numeric, flag and list fields alike.
    const CLPlotOptions& o = plot.options();
    switch (field) {
    case Title: return QString::fromStdString(o.title());
    case ShortExportName: return QString::fromStdString(plot.shortExportName());
    case LineStyle: return QString::number(o.lineStyle());
    // The flag and the first channel are read together because switching the flag off must also
    // reset the channel. Switching it off on TemperaturePlot has to read "0 from 0"; the flag
    // alone would not show a channel left behind.
    case ChannelData: return QStringLiteral("%1 from %2").arg(o.isChannelData()).arg(o.firstChannel());
    case FirstChannel: return QString::number(o.firstChannel());
    // Changing the number of axes can affect the dependent count too, so both are shown: sixteen
    // axes on Alpha read "16/1".
    case Axes: return QStringLiteral("%1/%2").arg(o.numberOfAxes()).arg(o.numberOfDependentVariableAxes());
    case DependentAxes: return QString::number(o.numberOfDependentVariableAxes());
    case AxisTitle: return QString::fromStdString(o.axisName(axis));
    case AxisScale: return QString::number(o.axisScale(axis));
    // AddFriend and RemoveFriend both land here. The names keep their stored order, and an empty
    // list reads as an empty string, which is what the row "friend removed" expects.
    default: {
        QStringList friends;
        for (const std::string& f : plot.Friends)
            friends << QString::fromStdString(f);
        return friends.join(",");
    }
    }
}

// Looks a plot type up at one of the two levels: the repository, or the model type
// HarmonicOscillator of the fixture. The caller does not own the pointer, and it is null when that
// level has no such name.
CLPlotType* plotOf(CLPlotTypeFixture& f, bool inRepository, const std::string& p)
{
    return inRepository ? f.repository().plotType(p) : f.oscillator()->plotType(p);
}

// Keeps the order of the list, since move() and listEdits() check positions as well as names.
QStringList plotNames(const std::list<CLPlotType*>& list)
{
    QStringList names;
    for (const CLPlotType* p : list)
        names << QString::fromStdString(p->name());
    return names;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. The test slots
// build their own fixture, so an edit made for one row cannot leak into the next.
class TestCorePlotTypeEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fields_data();
    void fields();
    void rename_data();
    void rename();
    void axisUnit_data();
    void axisUnit();
    void replacedAndDroppedUnitsAreRetired();
    void listEdits_data();
    void listEdits();
    void removalRetiresAndLeavesFriendLists();
    void move();
};

void TestCorePlotTypeEdits::fields_data()
{
    // fields() fetches these columns by name and type, and a row must stream its values in this
    // same order. A column added here needs a value in the lambda, in the separate last row, and a
    // QFETCH.
    QTest::addColumn<bool>("inRepository");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("after");
    const QString osc = "HarmonicOscillator";
    // Fills in the model name from the level: empty for the repository, HarmonicOscillator
    // otherwise. Its int parameters also convert the enum values, so the streamed types match the
    // int columns.
    auto row = [&](const char* name, bool r, const QString& p, int field, int number, const QString& text,
                   int axis, int expected, const QString& after) {
        QTest::newRow(name) << r << (r ? QString() : osc) << p << field << number << text << axis << expected
                            << after;
    };
    row("title", false, "SpectrumPlot", Title, 0, "Emission spectrum", 0, ewOk, "Emission spectrum");
    row("title of a repository plot type", true, "Beta", Title, 0, "Length scan", 0, ewOk, "Length scan");
    // Beta exists in the repository but not in the model type. The lookup must not fall back to
    // the other level, so this is a missing plot type.
    row("title, model mode ignores nothing", false, "Beta", Title, 0, "x", 0, ewThereIsNoSuchPlotType, "");
    row("short export name", true, "Overview", ShortExportName, 0, "ov", 0, ewOk, "ov");
    // These four rows fix the range of line styles at both ends: 0 and 4 are accepted, 5 and -1
    // are refused. Refused rows leave the last column empty because fields() does not read it for
    // them.
    row("line style 0", false, "SpectrumPlot", LineStyle, 0, "", 0, ewOk, "0");
    row("line style 4", false, "SpectrumPlot", LineStyle, 4, "", 0, ewOk, "4");
    row("line style 5", false, "SpectrumPlot", LineStyle, 5, "", 0, ewNotOk, "");
    row("line style -1", true, "Alpha", LineStyle, -1, "", 0, ewNotOk, "");
    row("channel data on", false, "SpectrumPlot", ChannelData, 1, "", 0, ewOk, "1 from 0");
    // Turning channel data off has to put the first channel back to 0 in the same edit.
    row("channel data off resets the first channel", false, "TemperaturePlot", ChannelData, 0, "", 0, ewOk,
        "0 from 0");
    row("first channel", false, "TemperaturePlot", FirstChannel, 7, "", 0, ewOk, "7");
    row("negative first channel", false, "TemperaturePlot", FirstChannel, -1, "", 0, ewNotOk, "");
    // A plot type has 1 to 16 axes; 0 and 17 are refused. With a single axis the dependent count
    // still reads 1, hence "1/1".
    row("one axis", true, "Alpha", Axes, 1, "", 0, ewOk, "1/1");
    row("sixteen axes", true, "Alpha", Axes, 16, "", 0, ewOk, "16/1");
    row("no axes", true, "Alpha", Axes, 0, "", 0, ewNotOk, "");
    row("seventeen axes", false, "SpectrumPlot", Axes, 17, "", 0, ewNotOk, "");
    // The dependent count must be at least 1 and leave an independent axis over: of Alpha's three
    // axes 2 may be dependent but not 3, of SpectrumPlot's two axes 1 but not 2.
    row("dependent axes 2 of 3", true, "Alpha", DependentAxes, 2, "", 0, ewOk, "2");
    row("dependent axes 3 of 3", true, "Alpha", DependentAxes, 3, "", 0, ewNotOk, "");
    row("dependent axes 1 of 2", false, "SpectrumPlot", DependentAxes, 1, "", 0, ewOk, "1");
    row("dependent axes 2 of 2", false, "SpectrumPlot", DependentAxes, 2, "", 0, ewNotOk, "");
    row("dependent axes 0", false, "SpectrumPlot", DependentAxes, 0, "", 0, ewNotOk, "");
    // Axes count from 0. SpectrumPlot has two, so index 1 is its last and index 2 is refused, as
    // is a negative index.
    row("axis title", false, "SpectrumPlot", AxisTitle, 0, "Counts per second", 1, ewOk, "Counts per second");
    row("axis title beyond the axes", false, "SpectrumPlot", AxisTitle, 0, "x", 2, ewNotOk, "");
    row("axis title of axis -1", true, "Alpha", AxisTitle, 0, "x", -1, ewNotOk, "");
    // Scale 1 on axis 2, the last of Alpha's three, is accepted. The next two rows break one
    // condition at a time: a scale out of range on a good axis, then a good scale on axis 3, which
    // does not exist.
    row("logarithmic scale", true, "Alpha", AxisScale, 1, "", 2, ewOk, "1");
    row("scale 2", true, "Alpha", AxisScale, 2, "", 0, ewNotOk, "");
    row("scale of a missing axis", true, "Alpha", AxisScale, 0, "", 3, ewNotOk, "");
    // Friendship runs one way: SpectrumPlot already lists TemperaturePlot, as the row "friend
    // twice" shows, yet TemperaturePlot can still gain SpectrumPlot as its first friend.
    row("friend", false, "TemperaturePlot", AddFriend, 0, "SpectrumPlot", 0, ewOk, "SpectrumPlot");
    row("repository friend", true, "Alpha", AddFriend, 0, "Beta", 0, ewOk, "Beta");
    row("friend twice", false, "SpectrumPlot", AddFriend, 0, "TemperaturePlot", 0, ewNotOk, "");
    row("friend of itself", true, "Beta", AddFriend, 0, "Beta", 0, ewNotOk, "");
    // A friend must exist at the same level as its owner. SpectrumPlot belongs to the model type,
    // so from the repository it counts as missing rather than merely refused.
    row("friend of the other level", true, "Beta", AddFriend, 0, "SpectrumPlot", 0, ewThereIsNoSuchPlotType, "");
    row("friend removed", false, "SpectrumPlot", RemoveFriend, 0, "TemperaturePlot", 0, ewOk, "");
    // Alpha is a real plot type but not in Beta's friend list, and that is enough for a refusal.
    row("no such friend", true, "Beta", RemoveFriend, 0, "Alpha", 0, ewNotOk, "");
    // Written out because the lambda cannot name any other model type. The int casts do here what
    // its parameters do above. The missing model type is reported although the plot type name is a
    // valid one elsewhere.
    QTest::newRow("missing model type") << false << "Nope" << "SpectrumPlot" << int(Title) << 0 << "x" << 0
                                        << int(ewThereIsNoSuchModelType) << "";
}

void TestCorePlotTypeEdits::fields()
{
    QFETCH(bool, inRepository);
    QFETCH(QString, model);
    QFETCH(QString, plot);
    QFETCH(int, field);
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(int, axis);
    QFETCH(int, expected);
    QFETCH(QString, after);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    // The lambda makes the edit and returns its code; the expected code is passed beside it, so
    // accepted and refused rows share the same path.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        return applyField(rep, model.toStdString(), plot.toStdString(), inRepository, field, number,
                          text.toStdString(), axis);
    }, expected));
    // Refused rows have no value to read, and some of them name a plot type that does not exist,
    // so the lookup below would give null.
    if (expected == ewOk) {
        const CLPlotType* edited = plotOf(f, inRepository, plot.toStdString());
        QVERIFY(edited);
        QCOMPARE(readField(*edited, field, axis), after);
    }
}

void TestCorePlotTypeEdits::rename_data()
{
    QTest::addColumn<bool>("inRepository");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("expected");
    // The accepted model rows cover both kinds of reference: SpectrumPlot is named by a generator
    // and owns a friend list, TemperaturePlot is named in that list.
    QTest::newRow("model, used by a generator") << false << "SpectrumPlot" << "Spectrum" << int(ewOk);
    QTest::newRow("model, a friend") << false << "TemperaturePlot" << "Thermal" << int(ewOk);
    // Keeping the name is accepted; a plot type must not collide with itself.
    QTest::newRow("model, same name") << false << "TemperaturePlot" << "TemperaturePlot" << int(ewOk);
    // Blanks, minus signs, commas and the empty string are illegal in a name.
    QTest::newRow("model, blank") << false << "TemperaturePlot" << "Thermal plot" << int(ewIllegalName);
    QTest::newRow("model, minus") << false << "TemperaturePlot" << "T-plot" << int(ewIllegalName);
    QTest::newRow("model, empty") << false << "TemperaturePlot" << "" << int(ewIllegalName);
    // Names must be unique within their level, so a legal name that is already in use gives a
    // collision, not an illegal name.
    QTest::newRow("model, taken") << false << "TemperaturePlot" << "SpectrumPlot" << int(ewNameCollision);
    QTest::newRow("model, missing") << false << "Nope" << "Other" << int(ewThereIsNoSuchPlotType);
    QTest::newRow("repository, friend and generator") << true << "Overview" << "Summary" << int(ewOk);
    QTest::newRow("repository, comma") << true << "Overview" << "a,b" << int(ewIllegalName);
    QTest::newRow("repository, taken") << true << "Overview" << "Alpha" << int(ewNameCollision);
    QTest::newRow("repository, missing") << true << "SpectrumPlot" << "Other" << int(ewThereIsNoSuchPlotType);
}

void TestCorePlotTypeEdits::rename()
{
    QFETCH(bool, inRepository);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, expected);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    const std::string oldName = from.toStdString(), newName = to.toStdString();
    // Null in the rows for a missing plot type. It is compared further down, after those rows have
    // returned.
    CLPlotType* before = plotOf(f, inRepository, oldName);
    // A generator that names the old plot type, and one that only shares its name at another level.
    const CLSimulationPointsGeneratorD* user = inRepository ? f.pendulum()->SimulationPointGenerators.front()
                                                            : f.oscillator()->SimulationPointGenerators.front();
    // Copied before the edit, because the rename changes the generator in place and the old value
    // decides what to expect.
    const std::string userWas = user->plotTypeName();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        return int(inRepository ? rep.renamePlotType(oldName, newName)
                                : rep.setPlotTypeNameInModel("HarmonicOscillator", oldName, newName));
    }, expected));
    if (expected != ewOk)
        return;
    // The rename must keep the same object, so that pointers held elsewhere stay good; replacing
    // it by a renamed copy would fail here.
    QCOMPARE(plotOf(f, inRepository, newName), before);
    QCOMPARE(QString::fromStdString(before->name()), to);
    // The generator follows if it named the renamed plot type and stays as it was otherwise.
    // SpectrumPlot to Spectrum changes it; TemperaturePlot to Thermal leaves it at SpectrumPlot.
    QCOMPARE(QString::fromStdString(user->plotTypeName()),
             userWas == oldName ? to : QString::fromStdString(userWas));
    // The plot type whose friend list could hold the old name: Beta lists Overview, SpectrumPlot
    // lists TemperaturePlot.
    const std::string friendOwner = inRepository ? "Beta" : "SpectrumPlot";
    // In one row the owner itself is renamed, from SpectrumPlot to Spectrum, and can then be found
    // under its new name alone.
    const CLPlotType* owner = plotOf(f, inRepository, friendOwner == oldName ? newName : friendOwner);
    // No stale name may remain in the list. When old and new name are equal, finding it there is
    // right.
    for (const std::string& fr : owner->Friends)
        QVERIFY(fr != oldName || oldName == newName);
    // Overview to Summary is the one accepted repository row, so the new name is fixed here.
    // Another accepted repository row would need this check changed.
    if (inRepository) {
        QCOMPARE(owner->Friends, std::list<std::string>({"Summary"}));
        // The model type plot types are another level: untouched.
        QCOMPARE(f.oscillator()->SimulationPointGenerators.front()->plotTypeName(), std::string("SpectrumPlot"));
    }
}

void TestCorePlotTypeEdits::axisUnit_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<bool>("centiHecto");
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("stored");
    // The last column holds group, unit and prefix code as axisUnit() joins them. No prefix has
    // code 10 and mega 14, so the next row ends in 14.
    QTest::newRow("another unit") << "Energy" << "joule" << int(noPrefix) << false << 0 << int(ewOk) << "Energy joule 10";
    QTest::newRow("prefix") << "Energy" << "joule" << int(mega) << false << 0 << int(ewOk) << "Energy joule 14";
    // An empty unit name selects the group's default together with its prefix: the row passes no
    // prefix, yet the stored code is 13.
    QTest::newRow("group alone: its default") << "Mass" << "" << int(noPrefix) << false << 1 << int(ewOk)
                                              << "Mass gram 13";
    // An empty group becomes a null group, and setting such a unit clears the axis.
    QTest::newRow("no group: no unit") << "" << "" << int(noPrefix) << false << 0 << int(ewOk) << "none";
    QTest::newRow("unit outside the group") << "Energy" << "metre" << int(noPrefix) << false << 0 << int(ewNotOk)
                                            << "";
    QTest::newRow("prefix on a unit without") << "Energy" << "erg" << int(milli) << false << 0 << int(ewNotOk) << "";
    // The same unit and prefix twice, with the centi and hecto flag off and then on. The flag
    // alone turns the refusal into an accepted edit with code 8.
    QTest::newRow("centi not allowed") << "Energy" << "joule" << int(centi) << false << 0 << int(ewNotOk) << "";
    QTest::newRow("centi allowed") << "Energy" << "joule" << int(centi) << true << 0 << int(ewOk) << "Energy joule 8";
    QTest::newRow("prefix code 21") << "Energy" << "joule" << 21 << false << 0 << int(ewNotOk) << "";
    // SpectrumPlot has axes 0 and 1, so the unit is fine and the index is what gets refused.
    QTest::newRow("missing axis") << "Energy" << "joule" << int(noPrefix) << false << 2 << int(ewNotOk) << "";
}

void TestCorePlotTypeEdits::axisUnit()
{
    QFETCH(QString, group);
    QFETCH(QString, unit);
    QFETCH(int, prefix);
    QFETCH(bool, centiHecto);
    QFETCH(int, axis);
    QFETCH(int, expected);
    QFETCH(QString, stored);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    CLUnitGroup* g = group.isEmpty() ? nullptr : f.units()->unitGroup(group.toStdString());
    // Stops the row if a group name in the table is misspelt; otherwise its null group would
    // quietly test clearing the unit instead.
    QVERIFY(group.isEmpty() || g);
    // The cast lets a row pass a prefix code such as 21, which must be refused.
    CLUnit value(g, unit.toStdString(), static_cast<EnSIPrefixes>(prefix), false, centiHecto);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.setPlotTypeAxisUnit("HarmonicOscillator", "SpectrumPlot", value, axis, false)); },
        expected));
    if (expected != ewOk)
        return;
    const CLUnit* u = f.oscillator()->plotType("SpectrumPlot")->options().axisUnit(axis);
    // The value lives on this function's stack, so the plot type has to store a copy and not the
    // address it was given.
    QVERIFY(u != &value);
    QCOMPARE(u ? QStringLiteral("%1 %2 %3")
                     .arg(QString::fromStdString(u->unitGroupName()), QString::fromStdString(u->current()))
                     .arg(int(u->currentSIPrefix()))
               : QStringLiteral("none"),
             stored);
}

void TestCorePlotTypeEdits::replacedAndDroppedUnitsAreRetired()
{
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    // This reference and the two unit pointers are used across all three edits below, so the test
    // also relies on the edits changing Alpha in place.
    CLPlotOptions& alpha = rep.plotType("Alpha")->options();
    const CLUnit* shownX = alpha.axisUnit(0);
    const CLUnit* shownTime = alpha.axisUnit(2);
    QVERIFY(shownX && shownTime);
    // Counted first so that the later check measures these edits alone, whatever the list already
    // held.
    const std::size_t retired = rep.retiredObjects().size();
    CLUnit joule(f.units()->unitGroup("Energy"), "joule", noPrefix, false, false);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] { return int(rep.setPlotTypeAxisUnit("", "Alpha", joule, 0, true)); },
                                                ewOk));
    // An open editor may still read the old units.
    QCOMPARE(shownX->current(), std::string("electronvolt"));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] { return int(rep.setPlotTypeNumberOfAxes("", "Alpha", 1, true)); },
                                                ewOk));
    QCOMPARE(shownTime->current(), std::string("second"));
    // Two more than before: the electronvolt unit replaced on axis 0 and the second unit lost with
    // axis 2. The joule unit now on axis 0 survives the shrink to one axis and is not among them.
    QCOMPARE(rep.retiredObjects().size(), retired + 2);
    QCOMPARE(alpha.numberOfAxes(), 1L);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] { return int(rep.setPlotTypeNumberOfAxes("", "Alpha", 3, true)); },
                                                ewOk));
    // Growing back to three axes gives a fresh axis 2 with no unit; the retired one does not come
    // back.
    QVERIFY(!alpha.axisUnit(2));
}

void TestCorePlotTypeEdits::listEdits_data()
{
    QTest::addColumn<bool>("inRepository");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("plot");
    // For add and clone this is the name of the new plot type, for remove the result code written
    // as a number. Empty means the edit is refused.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("add to the repository") << true << "add" << "" << "PlotType1"
                                           << QStringList({"Alpha", "Beta", "Overview", "PlotType1"});
    QTest::newRow("add to a model type") << false << "add" << "" << "PlotType1"
                                         << QStringList({"SpectrumPlot", "TemperaturePlot", "PlotType1"});
    // Repository plot types are listed by name, so the clone sorts in right behind Beta. In a
    // model type a new or cloned plot type goes to the end of the list, as the next row shows.
    QTest::newRow("clone in the repository") << true << "clone" << "Beta" << "Beta_Clone0"
                                             << QStringList({"Alpha", "Beta", "Beta_Clone0", "Overview"});
    QTest::newRow("clone in a model type") << false << "clone" << "SpectrumPlot" << "SpectrumPlot_Clone0"
                                           << QStringList({"SpectrumPlot", "TemperaturePlot", "SpectrumPlot_Clone0"});
    QTest::newRow("clone of a missing one") << false << "clone" << "Nope" << ""
                                            << QStringList({"SpectrumPlot", "TemperaturePlot"});
    QTest::newRow("remove") << false << "remove" << "TemperaturePlot" << "0" << QStringList({"SpectrumPlot"});
    // A plot type that a generator still names cannot be removed: the edit answers 173 and the
    // list stays whole. The same holds in the repository.
    QTest::newRow("remove one a generator uses") << false << "remove" << "SpectrumPlot" << "173"
                                                 << QStringList({"SpectrumPlot", "TemperaturePlot"});
    QTest::newRow("remove a repository one a generator uses") << true << "remove" << "Overview" << "173"
                                                              << QStringList({"Alpha", "Beta", "Overview"});
    QTest::newRow("remove from the repository") << true << "remove" << "Beta" << "0"
                                                << QStringList({"Alpha", "Overview"});
    QTest::newRow("remove a missing one") << true << "remove" << "Nope" << "88"
                                          << QStringList({"Alpha", "Beta", "Overview"});
}

void TestCorePlotTypeEdits::listEdits()
{
    QFETCH(bool, inRepository);
    QFETCH(QString, edit);
    QFETCH(QString, plot);
    QFETCH(QString, answer);
    QFETCH(QStringList, names);
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    const std::string m = "HarmonicOscillator", p = plot.toStdString();
    QString got;
    // Decodes the answer column: "173" on a remove row becomes the code 173, "Beta_Clone0" means
    // accepted, an empty answer means refused.
    const int expected = answer.isEmpty() ? ewNotOk : (edit == "remove" ? answer.toInt() : int(ewOk));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        if (edit == "remove")
            return int(inRepository ? rep.removePlotType(p) : rep.removePlotTypeFromModel(m, p));
        if (edit == "add")
            got = QString::fromStdString(inRepository ? rep.addNewPlotTypeToRepository() : rep.addNewPlotTypeToModel(m));
        else
            got = QString::fromStdString(inRepository ? rep.clonePlotTypeToRepository(p)
                                                      : rep.clonePlotTypeFromModel(m, p));
        // Add and clone report by name and return an empty string on failure. Turning that into a
        // code lets them go through the same check as remove.
        return got.isEmpty() ? int(ewNotOk) : int(ewOk);
    }, expected));
    // A remove never sets the name, and its code has been checked already.
    if (edit != "remove")
        QCOMPARE(got, answer);
    // The repository keeps name and plot type pairs, a model type a list of pointers; both are
    // reduced to names in their own order.
    QStringList listed;
    if (inRepository)
        for (const auto& e : rep.PlotTypes)
            listed << QString::fromStdString(e.first);
    else
        listed = plotNames(f.oscillator()->PlotTypes);
    QCOMPARE(listed, names);
    // A refused clone has no copy to look up, and dereferencing the null result would crash.
    if (edit == "clone" && !answer.isEmpty()) {
        // The clone differs from its source by name, so a scratch copy takes the source's name
        // before the two are compared. The stored clone is left alone.
        CLPlotType copy(*plotOf(f, inRepository, answer.toStdString()));
        copy.setName(p);
        QVERIFY(copy == *plotOf(f, inRepository, p));
    }
}

void TestCorePlotTypeEdits::removalRetiresAndLeavesFriendLists()
{
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    CLPlotType* shown = rep.plotType("Overview");
    // The pendulum's generator names Overview, which would block the removal, so it is pointed at
    // Beta first.
    f.pendulum()->SimulationPointGenerators.front()->setPlotTypeName("Beta");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] { return int(rep.removePlotType("Overview")); }, ewOk));
    QVERIFY(!rep.plotType("Overview"));
    // The removed object is retired rather than deleted, so the pointer taken before the edit can
    // still be read.
    QCOMPARE(shown->name(), std::string("Overview"));
    // Overview was Beta's one friend; removing it must also take its name out of that list.
    QVERIFY(rep.plotType("Beta")->Friends.empty());
    // Its name is free again.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] { return int(rep.renamePlotType("Alpha", "Overview")); }, ewOk));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        rep, [&] { return int(rep.removePlotTypeFromModel("Nope", "SpectrumPlot")); }, ewThereIsNoSuchModelType));
}

void TestCorePlotTypeEdits::move()
{
    CLPlotTypeFixture f;
    CLProtoModelRepository& rep = f.repository();
    // With a third plot type, moving to the end differs from merely swapping two neighbours.
    rep.addNewPlotTypeToModel("HarmonicOscillator");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        // False moves to the end, true to the front. The lambda supplies the code itself, as the
        // move's own outcome is checked by the order of names below.
        rep.movePlotTypeInModelToFrontOrEnd("HarmonicOscillator", "SpectrumPlot", false);
        return int(ewOk);
    }, ewOk));
    QCOMPARE(plotNames(f.oscillator()->PlotTypes), QStringList({"TemperaturePlot", "PlotType1", "SpectrumPlot"}));
    rep.movePlotTypeInModelToFrontOrEnd("HarmonicOscillator", "PlotType1", true);
    // The moved plot type changes place while the other two keep their order.
    QCOMPARE(plotNames(f.oscillator()->PlotTypes), QStringList({"PlotType1", "TemperaturePlot", "SpectrumPlot"}));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        // An unknown name must leave the list as it is, so the lambda reports a refusal and the
        // check treats it as one.
        rep.movePlotTypeInModelToFrontOrEnd("HarmonicOscillator", "Nope", true);
        return int(ewNotOk);
    }, ewNotOk));
}

// Provides main() with a core application and no GUI, so the test runs without a display. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCorePlotTypeEdits)
#include "tst_core_plottypeedits.moc"
