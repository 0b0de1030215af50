// Faults that sequences of edits found: each row is the smallest edit that broke a rule.

#include "CoreEditCheck.h"
#include "CoreSamples.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace OrvaneNamespace;

typedef std::function<int(CLProtoModelRepository&)> Edit;
Q_DECLARE_METATYPE(Edit)

class TestCoreEditRegressions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textsTheFileCannotHoldAreRefused_data();
    void textsTheFileCannotHoldAreRefused();
};

void TestCoreEditRegressions::textsTheFileCannotHoldAreRefused_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("expected");
    // Not UTF-8: the saved file would not read back.
    const std::string bad = "\xA6\xA2\xA6\x14";
    const std::string ho = "HarmonicOscillator";
    QTest::newRow("object type name") << Edit([=](CLProtoModelRepository& r) {
        return int(r.addProtoObjectToWithName(ho, "scheme", "x" + bad, ""));
    }) << int(ewIllegalName);
    // Longer than the reader takes a name.
    const std::string huge(csMaxNameLength + 1, 'n');
    QTest::newRow("object type name too long") << Edit([=](CLProtoModelRepository& r) {
        return int(r.addProtoObjectToWithName(ho, "scheme", huge, ""));
    }) << int(ewIllegalName);
    QTest::newRow("switch state renamed too long") << Edit([=](CLProtoModelRepository& r) {
        return int(r.renamePropertySwitchState(ho, "scheme", "Mode", "Emission", huge));
    }) << int(ewIllegalName);
    QTest::newRow("model message name too long") << Edit([=](CLProtoModelRepository& r) {
        return int(r.addModelMessage(huge, "text"));
    }) << int(ewIllegalName);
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
    QTest::newRow("a valid text still goes in") << Edit([=](CLProtoModelRepository& r) {
        return int(r.setPropertyNotes(ho, "scheme", "Frequency", "\xC3\xA9t\xC3\xA9"));
    }) << int(ewOk);
    QTest::newRow("model message text") << Edit([=](CLProtoModelRepository& r) {
        return int(r.addModelMessage("Fresh", bad));
    }) << int(ewNotOk);
    // The edits that answer nothing: refused when the saved bytes stay as they were.
    QTest::newRow("changed model message text") << Edit([=](CLProtoModelRepository& r) {
        r.setModelMessageText("Unstable", bad);
        return int(ewNotOk);
    }) << int(ewNotOk);
    QTest::newRow("a valid message text still goes in") << Edit([=](CLProtoModelRepository& r) {
        r.setModelMessageText("Unstable", "\xC3\xA9t\xC3\xA9");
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
    QTest::newRow("a valid group name still goes in") << Edit([=](CLProtoModelRepository& r) {
        r.changeModelTypeGroupName("Spectroscopy", "Spektroskopie \xC3\xA9");
        return int(r.ModelTypeGroups.count("Spektroskopie \xC3\xA9") ? ewOk : ewNotOk);
    }) << int(ewOk);
    typedef void (CLProtoModelRepository::*PathSetter)(const std::string&);
    const std::pair<const char*, PathSetter> paths[] = {{"library path", &CLProtoModelRepository::setLibraryPath},
                                                        {"library name", &CLProtoModelRepository::setLibraryName},
                                                        {"documentation path", &CLProtoModelRepository::setDocPath},
                                                        {"PDF document name", &CLProtoModelRepository::setPdfDocName}};
    for (const auto& path : paths) {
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
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return edit(*repo); }, expected));
}

QTEST_GUILESS_MAIN(TestCoreEditRegressions)
#include "tst_core_editregressions.moc"
