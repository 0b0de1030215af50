// Faults that sequences of edits found: each row is the smallest edit that broke a rule.

#include "CoreEditCheck.h"
#include "CoreSamples.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace OrvaneNamespace;

// Runs small edits against a fresh sample repository and compares the code each one answers with
// the code its table row expects. The rows carry the edits as callables, so one short test body
// can serve setters of quite different signatures. Some edits must be turned away for a name over
// the length limit or a text that is not UTF-8, and valid neighbours of these must still go in. A
// second table first brings the repository into a state with very long names, then makes the core
// derive a new name from them and reads that name back.
typedef std::function<int(CLProtoModelRepository&)> Edit;
// Qt Test keeps row values in QVariant, which needs the type declared as a metatype before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Edit)

typedef std::function<std::string(const CLProtoModelRepository&)> MadeName;
// Reads a name back once the edit is done; the const repository keeps such a reader from changing
// what it inspects.
Q_DECLARE_METATYPE(MadeName)

class TestCoreEditRegressions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the
    // table, then the test runs once per row. Renaming one means renaming both.
    void textsTheFileCannotHoldAreRefused_data();
    void textsTheFileCannotHoldAreRefused();
    void namesMadeFromNamesKeepTheLengthLimit_data();
    void namesMadeFromNamesKeepTheLengthLimit();
};

// The lambdas run long after this function has returned, so they capture by value; a reference to
// ho, bad or huge would dangle. An unacceptable name is expected to give ewIllegalName, an
// unacceptable text ewNotOk.
void TestCoreEditRegressions::textsTheFileCannotHoldAreRefused_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("expected");
    // Not UTF-8: the saved file would not read back.
    const std::string bad = "\xA6\xA2\xA6\x14";
    const std::string ho = "HarmonicOscillator";
    // The leading x makes the name begin with a valid byte, so looking at the first byte alone
    // would not catch it.
    QTest::newRow("object type name") << Edit([=](CLProtoModelRepository& r) {
        return int(r.addProtoObjectToWithName(ho, "scheme", "x" + bad, ""));
    }) << int(ewIllegalName);
    // Longer than the reader takes a name.
    const std::string huge(csMaxNameLength + 1, 'n');
    QTest::newRow("object type name too long") << Edit([=](CLProtoModelRepository& r) {
        return int(r.addProtoObjectToWithName(ho, "scheme", huge, ""));
    }) << int(ewIllegalName);
    // Renaming has to meet the same limit as adding: Emission is short, and the new name is one
    // byte too long.
    QTest::newRow("switch state renamed too long") << Edit([=](CLProtoModelRepository& r) {
        return int(r.renamePropertySwitchState(ho, "scheme", "Mode", "Emission", huge));
    }) << int(ewIllegalName);
    QTest::newRow("model message name too long") << Edit([=](CLProtoModelRepository& r) {
        return int(r.addModelMessage(huge, "text"));
    }) << int(ewIllegalName);
    // A component's unit holds its group and unit by name, empty names included.
    auto componentUnit = [=](const std::string& group, const std::string& unit) {
        // The inner lambda copies group and unit. Both arguments may be temporaries built from
        // literals, which are gone at the end of the statement that adds the row.
        return Edit([=](CLProtoModelRepository& r) {
            CLUnit u(nullptr, unit, centi);
            u.setUnitGroup(nullptr, group);
            return int(r.setPropertyComponentUnit(ho, "scheme", "Position", &u, 1));
        });
    };
    // The limit is inclusive: csMaxNameLength bytes pass and one more is refused.
    const std::string longest(csMaxNameLength, 'n');
    QTest::newRow("component unit group too long") << componentUnit(huge, "metre") << int(ewIllegalName);
    QTest::newRow("component unit too long") << componentUnit("Length", huge) << int(ewIllegalName);
    // One of the two names is valid in each refused row, so the group and the unit are shown to be
    // checked separately.
    QTest::newRow("component unit group not UTF-8") << componentUnit(bad, "metre") << int(ewIllegalName);
    QTest::newRow("component unit not UTF-8") << componentUnit("Length", bad) << int(ewIllegalName);
    QTest::newRow("component unit names at the limit") << componentUnit(longest, longest) << int(ewOk);
    QTest::newRow("component unit without names") << componentUnit("", "") << int(ewOk);
    // From here on the value is free text instead of a name, hence ewNotOk as the refusal.
    QTest::newRow("property notes") << Edit([=](CLProtoModelRepository& r) {
        return int(r.setPropertyNotes(ho, "scheme", "Frequency", bad));
    }) << int(ewNotOk);
    QTest::newRow("property URL fragment") << Edit([=](CLProtoModelRepository& r) {
        return int(r.setPropertyUrlFragment(ho, "scheme", "Frequency", bad));
    }) << int(ewNotOk);
    QTest::newRow("plot type short export name") << Edit([=](CLProtoModelRepository& r) {
        return int(r.setPlotTypeShortExportName(ho, "SpectrumPlot", bad, false));
    }) << int(ewNotOk);
    QTest::newRow("plot type title") << Edit([=](CLProtoModelRepository& r) {
        // The empty model type name goes with true as the last argument; the rows for a plot type
        // inside a model type pass its name and false.
        return int(r.setPlotTypeTitle("", "Overview", bad, true));
    }) << int(ewNotOk);
    QTest::newRow("plot type axis title") << Edit([=](CLProtoModelRepository& r) {
        return int(r.setPlotTypeAxisTitle(ho, "SpectrumPlot", bad, 0, false));
    }) << int(ewNotOk);
    QTest::newRow("dependent-variable plot option title") << Edit([=](CLProtoModelRepository& r) {
        return int(r.setDepVarPlotOptTitle(ho, 0, bad));
    }) << int(ewNotOk);
    QTest::newRow("dependent-variable plot option axis title") << Edit([=](CLProtoModelRepository& r) {
        return int(r.setDepVarPlotOptAxisTitle(ho, 1, bad));
    }) << int(ewNotOk);
    // Same setter and same property as the refused notes above, so that refusal comes from the
    // bytes and not from the target. Characters beyond ASCII are fine as long as they are valid
    // UTF-8.
    QTest::newRow("a valid text still goes in") << Edit([=](CLProtoModelRepository& r) {
        // A hex escape swallows any hex digits that follow it. The t is not one, so the literal
        // can stay in one piece; a letter from a to f there would need a split.
        return int(r.setPropertyNotes(ho, "scheme", "Frequency", "\xC3\xA9t\xC3\xA9"));
    }) << int(ewOk);
    // The name is acceptable and the text is not, which gives ewNotOk; the too long name further
    // up gives ewIllegalName from the same call.
    QTest::newRow("model message text") << Edit([=](CLProtoModelRepository& r) {
        return int(r.addModelMessage("Fresh", bad));
    }) << int(ewNotOk);
    // The edits that answer nothing: refused when the saved bytes stay as they were.
    QTest::newRow("changed model message text") << Edit([=](CLProtoModelRepository& r) {
        r.setModelMessageText("Unstable", bad);
        // The setter returns nothing, so this constant merely satisfies the comparison of codes.
        // It says nothing about whether the text was refused.
        return int(ewNotOk);
    }) << int(ewNotOk);
    QTest::newRow("a valid message text still goes in") << Edit([=](CLProtoModelRepository& r) {
        r.setModelMessageText("Unstable", "\xC3\xA9t\xC3\xA9");
        // With no code to look at, success is judged by reading the stored text back.
        return int(r.ModelMessages.at("Unstable") == "\xC3\xA9t\xC3\xA9" ? ewOk : ewNotOk);
    }) << int(ewOk);
    QTest::newRow("model type group") << Edit([=](CLProtoModelRepository& r) {
        r.addModelTypeGroup(bad, {ho});
        return int(ewNotOk);
    }) << int(ewNotOk);
    QTest::newRow("model type group rename") << Edit([=](CLProtoModelRepository& r) {
        r.changeModelTypeGroupName("Spectroscopy", bad);
        return int(ewNotOk);
    }) << int(ewNotOk);
    // Renames the same group as the row before, which shows that the group is there and that the
    // refusal was not a missing name.
    QTest::newRow("a valid group name still goes in") << Edit([=](CLProtoModelRepository& r) {
        r.changeModelTypeGroupName("Spectroscopy", "Spektroskopie \xC3\xA9");
        return int(r.ModelTypeGroups.count("Spektroskopie \xC3\xA9") ? ewOk : ewNotOk);
    }) << int(ewOk);
    // One pointer type for the four setters; a setter with another signature would not fit into
    // this array and needs a row of its own.
    typedef void (CLProtoModelRepository::*PathSetter)(const std::string&);
    const std::pair<const char*, PathSetter> paths[] = {{"library path", &CLProtoModelRepository::setLibraryPath},
                                                        {"library name", &CLProtoModelRepository::setLibraryName},
                                                        {"documentation path", &CLProtoModelRepository::setDocPath},
                                                        {"PDF document name", &CLProtoModelRepository::setPdfDocName}};
    for (const auto& path : paths) {
        // The lambda captures this copy and so does not depend on the array, which ends with the
        // function.
        const PathSetter set = path.second;
        QTest::newRow(path.first) << Edit([=](CLProtoModelRepository& r) {
            (r.*set)(bad);
            return int(ewNotOk);
        }) << int(ewNotOk);
    }
}

void TestCoreEditRegressions::textsTheFileCannotHoldAreRefused()
{
    QFETCH(Edit, edit);
    QFETCH(int, expected);
    // A new repository for every row: an accepted edit cannot influence the rows after it.
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    // The edit is handed over as a callable instead of being run here, so the helper can look at
    // the repository on both sides of it.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return edit(*repo); }, expected));
}

// Two policies meet here. A plot type copy gets "_Clone0" appended and is refused if that is too
// long; a generator gets "_0" appended and its base is shortened until the whole fits.
void TestCoreEditRegressions::namesMadeFromNamesKeepTheLengthLimit_data()
{
    QTest::addColumn<Edit>("setup");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("expected");
    QTest::addColumn<MadeName>("made");
    QTest::addColumn<QByteArray>("name");
    const std::string ho = "HarmonicOscillator";
    const std::size_t clone = std::string("_Clone0").size();
    // The suffix has 7 bytes. With a limit of 4096, over has 4090 and its copy would have 4097,
    // one too many; fits has 4089 and its copy has exactly 4096.
    const std::string over(csMaxNameLength - clone + 1, 'P'), fits(csMaxNameLength - clone, 'P');
    // For refused rows there is no name to read; the empty string compares equal to the null
    // QByteArray in the row.
    const MadeName none = [](const CLProtoModelRepository&) { return std::string(); };
    // A copy is refused rather than named otherwise.
    auto repositoryCopy = [](const std::string& p) {
        return Edit([p](CLProtoModelRepository& r) {
            EnErrorWarning code = ewNotOk;
            const std::string made = r.clonePlotTypeToRepository(p, &code);
            // A name must come back exactly when the code is ewOk. If the two disagree the answer
            // is ewNotOk, which no row using this helper expects.
            return int(made.empty() == (code != ewOk) ? code : ewNotOk);
        });
    };
    auto renameOverview = [](const std::string& to) {
        return Edit([to](CLProtoModelRepository& r) { return int(r.renamePlotType("Overview", to)); });
    };
    QTest::newRow("repository plot type copy") << renameOverview(over) << repositoryCopy(over) << int(ewIllegalName)
                                               << none << QByteArray();
    QTest::newRow("repository plot type copy that just fits")
        << renameOverview(fits) << repositoryCopy(fits) << int(ewOk)
        << MadeName([fits](const CLProtoModelRepository& r) {
               // Answers with the name only if the plot type can be found under it; otherwise the
               // empty string makes the comparison fail.
               return r.plotType(fits + "_Clone0") ? fits + "_Clone0" : std::string();
           })
        << QByteArray::fromStdString(fits + "_Clone0");
    QTest::newRow("model type plot type copy")
        << Edit([=](CLProtoModelRepository& r) { return int(r.setPlotTypeNameInModel(ho, "SpectrumPlot", over)); })
        << Edit([=](CLProtoModelRepository& r) {
               EnErrorWarning code = ewNotOk;
               const std::string made = r.clonePlotTypeFromModel(ho, over, &code);
               return int(made.empty() == (code != ewOk) ? code : ewNotOk);
           })
        << int(ewIllegalName) << none << QByteArray();
    // A generator is addressed by its state, never by its name: the state's part is cut to make room,
    // on a character boundary.
    auto secondGeneratorNamed = [=](const std::string& state) {
        // Leaves a generator that bears the name of a state it no longer belongs to, so the next
        // generator for a state of that name finds the name taken.
        return Edit([=](CLProtoModelRepository& r) {
            // The first generator takes the state's name; the state then moves to another value.
            int code = r.renamePropertySwitchState(ho, "scheme", "Scan", "Temperature", state);
            code |= r.addNewSimulationPointsGeneratorToModel(ho, state);
            // Frees the state's name for Energy below, while the generator keeps it.
            code |= r.renamePropertySwitchState(ho, "scheme", "Scan", state, "Temperature");
            // The edit adds a generator for value 0, and that value must have none by then.
            code |= r.removeSimulationPointsGeneratorFromModel(ho, "Energy");
            code |= r.renamePropertySwitchState(ho, "scheme", "Scan", "Energy", state);
            // The codes were combined with OR, so a step that failed is not hidden by a later one
            // that worked.
            return code;
        });
    };
    const Edit addForLong = [](CLProtoModelRepository& r) {
        const CLProtoProperty* scan = r.modelType("HarmonicOscillator")->treeRoot()->protoProperty("Scan");
        // Looks the state up by its value, since the setup has given it a name that differs from
        // row to row.
        for (const auto& s : scan->SwitchStates)
            if (s.second == 0)
                return int(r.addNewSimulationPointsGeneratorToModel("HarmonicOscillator", s.first));
        return int(ewNotOk);
    };
    const MadeName generatorOfEnergy = [](const CLProtoModelRepository& r) {
        return r.modelType("HarmonicOscillator")->simulationPointGenerator(0)->name();
    };
    const std::string plain(csMaxNameLength, 's');
    // 4096 bytes of s are cut to 4094, and "_0" brings the name back to exactly 4096.
    QTest::newRow("generator named after its state") << secondGeneratorNamed(plain) << addForLong << int(ewOk)
                                                     << generatorOfEnergy
                                                     << QByteArray::fromStdString(plain.substr(0, plain.size() - 2) + "_0");
    // Two-byte characters from the second byte on: the cut at 4094 would split one.
    std::string accents = "a";
    // The length stays odd: 1, 3, 5 and so on up to 4095, where the loop stops; the b then makes
    // it 4096.
    while (accents.size() + 2 < csMaxNameLength)
        accents += "\xC3\xA9";
    accents += "b";
    // The last pair occupies bytes 4093 and 4094 counted from 0, so the cut falls back to 4093
    // bytes. The finished name has 4095, one below the limit.
    QTest::newRow("generator named after a state of accents")
        << secondGeneratorNamed(accents) << addForLong << int(ewOk) << generatorOfEnergy
        << QByteArray::fromStdString(accents.substr(0, csMaxNameLength - 3) + "_0");
}

void TestCoreEditRegressions::namesMadeFromNamesKeepTheLengthLimit()
{
    QFETCH(Edit, setup);
    QFETCH(Edit, edit);
    QFETCH(int, expected);
    QFETCH(MadeName, made);
    QFETCH(QByteArray, name);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    // The setup runs outside the checked edit and must succeed, or a refusal could come from a
    // badly prepared repository.
    QCOMPARE(setup(*repo), int(ewOk));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return edit(*repo); }, expected));
    QCOMPARE(QByteArray::fromStdString(made(*repo)), name);
}

// Provides a QCoreApplication without a GUI. The include below is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestCoreEditRegressions)
#include "tst_core_editregressions.moc"
