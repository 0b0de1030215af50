#include "CoreSamples.h"
#include "JsonFile.h"
#include "ProtoModelRepository.h"
#include "TestSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <boost/nowide/fstream.hpp>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

using namespace OrvaneNamespace;
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;

static std::string samplePath() { return std::string(ORVANE_SOURCE_DIR) + "/" + CoreSamples::sampleRelativePath(); }

static std::string savedText(const CLProtoModelRepository& rep)
{
    std::ostringstream out;
    rep.save(out);
    return out.str();
}

static std::string savedText(const CLProtoModel& m)
{
    std::ostringstream out;
    m.save(out);
    return out.str();
}

static RepPtr repositoryFromText(const std::string& text, CLProtoUnitPUGroupRepository* units = nullptr)
{
    std::istringstream in(text);
    return RepPtr(new CLProtoModelRepository(in, "/nonexistent", units));
}

static std::string sampleText()
{
    RepPtr rep(CoreSamples::standardModelTypes());
    return savedText(*rep);
}

// Every object the model type owns, for checking that two graphs share nothing.
static std::set<const void*> ownedObjects(const CLProtoModel& m)
{
    std::set<const void*> s;
    for (const CLProtoPhysObjNot* ob : m.objectTypes()) {
        s.insert(ob);
        for (const CLProtoProperty* p : ob->Properties) {
            s.insert(p);
            for (const CLUnit* u : p->Units)
                if (u)
                    s.insert(u);
        }
        for (const CLProtoSymbPhysObjNot* l : ob->Links)
            s.insert(l);
    }
    for (const CLPlotType* p : m.PlotTypes)
        s.insert(p);
    for (const auto& d : m.DependentVariablePlotOptions)
        s.insert(d.second);
    for (const auto* g : m.SimulationPointGenerators)
        s.insert(g);
    if (m.Partition)
        s.insert(m.Partition);
    if (m.intPartition)
        s.insert(m.intPartition);
    if (m.ArraySizeNames)
        s.insert(m.ArraySizeNames);
    if (m.ModArrays)
        s.insert(m.ModArrays);
    return s;
}

class TestCoreRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sampleFileIsOurWritersOutput();
    void sampleReadsBackByteStable();
    void modelTypeFileRoundTrip();
    void unitPreferencesRoundTrip();
    void unitsResolveAgainstTheUnitRepository();
    void damagedRepositories_data();
    void damagedRepositories();
    void unreadableStreams();
    void damagedOtherFiles_data();
    void damagedOtherFiles();
    void cyclicObjectTypesAreRefused();
    void deepChainsFromFiles();
    void deepCopiesShareNothing();
    void repositoryEdits();
    void identityKeptAcrossRenames();
    void virtualModelTypesRefuseCycles();
    void generatedSourcesCompile();
    void sourceGenerationStaysInItsFolder_data();
    void sourceGenerationStaysInItsFolder();
};

void TestCoreRepository::sampleFileIsOurWritersOutput()
{
    const std::string text = sampleText();
    if (qEnvironmentVariableIsSet("ORVANE_REGENERATE_SAMPLES")) {
        std::string error;
        QVERIFY(saveFileAtomically(samplePath(), [&text](std::ostream& out) { return bool(out << text); }, &error));
    }
    QCOMPARE(readWholeFile(QString::fromStdString(samplePath())), QByteArray::fromStdString(text));
}

void TestCoreRepository::sampleReadsBackByteStable()
{
    boost::nowide::ifstream in(samplePath().c_str());
    CLProtoModelRepository rep(in, "/repositories", nullptr);
    QCOMPARE(QString::fromStdString(rep.readError()), QString());
    QCOMPARE(rep.RepositoryPathAndFileName, std::string("Untitled"));
    QCOMPARE(rep.pathAndFileName(), std::string("vendor/StandardModelTypes/StandardModelTypes.mrp"));
    QCOMPARE(rep.ModelTypeMap.size(), std::size_t(3));
    RepPtr built(CoreSamples::standardModelTypes());
    QVERIFY(rep == *built);
    QCOMPARE(savedText(rep), sampleText());

    const CLProtoModel* m = rep.modelType("HarmonicOscillator");
    QVERIFY(m && m->treeRoot() && m->treeRoot() == m->ModeledPhyObjNotType);
    QCOMPARE(m->virtualModelName(), std::string("Oscillators"));
    const CLProtoPhysObjNot* transition = m->treeRoot()->findProtoPhysObj("Transition");
    QVERIFY(transition);
    QCOMPARE(transition->ParentTypes.size(), std::size_t(2));
    QCOMPARE(transition->Links.front()->objectType(), m->treeRoot()->findProtoPhysObj("Level"));
    const CLProtoProperty* coupling = m->treeRoot()->protoProperty("Coupling");
    QCOMPARE(coupling->componentCount(), 8L);
    QVERIFY(coupling->ComponentNames.count("_1_0.im"));
    QCOMPARE(coupling->unitOfComponent("_1_0.im")->unitGroupName(), std::string("Energy"));
    QCOMPARE(m->dependentVariableSwitchValueName(1), std::string("Emission"));
    long levels = 0;
    QVERIFY(m->treeRoot()->protoProperty("NumberOfLevels")->getComponentValue("", &levels));
    QCOMPARE(levels, 5L);
    QVERIFY(m->simulationPointGenerator(0) == m->defaultSimulationPointGenerator());
    QVERIFY(m->simulationPointGenerator(5) == nullptr);
    std::map<std::string, long> unused;
    QVERIFY(m->unusedIndependentVariableSwitchStates(unused));
    QCOMPARE(unused.size(), std::size_t(1));
    QCOMPARE(m->numberOfModelArrays(), 4L);
    double x = -1;
    QCOMPARE(m->Partition->category("Energetics")->defaultRealMatrix()->getMatrixElement("Frequency", "Temperature", &x),
             ewOk);
    QCOMPARE(x, 0.25);
    QVERIFY(rep.isMainModelType("HarmonicOscillator"));
    QVERIFY(rep.isOutDatedModelType("DecayChain"));
    QVERIFY(rep.ModelTypeGroups.at("Spectroscopy")->containsModelType(rep.modelType("DecayChain")));
    QVERIFY(rep.defaultUnitPreferences() && !rep.defaultUnitPreferences()->TypeNamesUnits.empty());
}

void TestCoreRepository::modelTypeFileRoundTrip()
{
    RepPtr rep(CoreSamples::standardModelTypes());
    for (const auto& entry : rep->ModelTypeMap) {
        const CLProtoModel& m = **entry.second;
        const std::string text = savedText(m);
        std::istringstream in(text);
        CLProtoModel read(in, rep.get());
        QCOMPARE(QString::fromStdString(read.readError()), QString());
        QVERIFY2(read == m, entry.first.c_str());
        QCOMPARE(savedText(read), text);
    }
    // An imported model type keeps its virtual model type only where the repository has it.
    CLProtoModelRepository empty("Empty", "", "Empty.mrp");
    QCOMPARE(empty.addModelType(rep->modelType("Pendulum")), ewOk);
    QCOMPARE(empty.modelType("Pendulum")->virtualModelName(), std::string());
    QCOMPARE(empty.addModelType(rep->modelType("Pendulum")), ewThereIsAlreadySuchAProtoModel);
}

void TestCoreRepository::unitPreferencesRoundTrip()
{
    RepPtr rep(CoreSamples::standardModelTypes());
    const CLUnitPreferences& prefs = *rep->defaultUnitPreferences();
    std::ostringstream out;
    prefs.save(out);
    std::istringstream in(out.str());
    CLUnitPreferences read(in, nullptr);
    QCOMPARE(QString::fromStdString(read.readError()), QString());
    QVERIFY(read == prefs);
    std::ostringstream again;
    read.save(again);
    QCOMPARE(again.str(), out.str());

    // A copy is keyed by its own branches and holds its own units.
    CLUnitPreferences copy;
    copy = prefs;
    QVERIFY(copy == prefs);
    for (const auto& u : copy.TypeNamesUnits) {
        QVERIFY(!prefs.TypeNamesUnits.count(u.first));
        for (const auto& v : prefs.TypeNamesUnits)
            QVERIFY(u.second != v.second);
    }
    std::list<CLUnitPreferences::Branch*> branches{copy.ParameterTypeBranches.at("Energy").front()};
    copy.changePreference(CoreSamples::unitByName("Energy", "joule"), branches, false);
    QCOMPARE(copy.TypeNamesUnits.at(branches.front())->current(), std::string("joule"));
    QVERIFY(copy != prefs);
}

void TestCoreRepository::unitsResolveAgainstTheUnitRepository()
{
    CLProtoUnitPUGroupRepository units("SI");
    CLUnitGroup* energy = new CLUnitGroup("Energy", nullptr, noPrefix);
    units.addUnitGroup(energy);
    RepPtr rep = repositoryFromText(sampleText(), &units);
    QCOMPARE(QString::fromStdString(rep->readError()), QString());
    const CLProtoPhysObjNot* root = rep->modelType("HarmonicOscillator")->treeRoot();
    QCOMPARE(root->protoProperty("Frequency")->unitOfComponent(0L)->unitGroup(), energy);
    // A group the unit repository lacks keeps its name.
    const CLUnit* metre = root->protoProperty("Position")->unitOfComponent(0L);
    QVERIFY(metre->unitGroup() == nullptr);
    QCOMPARE(metre->unitGroupName(), std::string("Length"));
    QCOMPARE(metre->current(), std::string("metre"));
    QCOMPARE(savedText(*rep), sampleText());
}

void TestCoreRepository::damagedRepositories_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected"); // part of the message; "" = must read fine

    QTest::newRow("empty") << "*" << "" << "line 1";
    QTest::newRow("truncated") << "*half" << "" << "line";
    QTest::newRow("garbage") << "*" << "\x01\x02garbage{{" << "line 1";
    QTest::newRow("not an object") << "*" << "[1, 2]" << "expected an object";
    QTest::newRow("other format") << "\"OrvaneModelTypeRepository\"" << "\"OrvaneModelType\"" << "format";
    QTest::newRow("newer version") << "\"version\": 1" << "\"version\": 7" << "newer";
    QTest::newRow("name of wrong type") << "\"name\": \"StandardModelTypes\"" << "\"name\": 12" << "name: expected a string";
    QTest::newRow("missing model types") << "\"modelTypes\": [" << "\"modelTypesX\": [" << "modelTypes: missing";
    QTest::newRow("huge index ranges") << "\"indexRanges\": [2, 2]" << "\"indexRanges\": [100000, 100000]"
                                       << "do not fit";
    QTest::newRow("negative index range") << "\"indexRanges\": [3]" << "\"indexRanges\": [-3]" << "do not fit";
    QTest::newRow("number type out of range") << "\"numberType\": 9" << "\"numberType\": 99" << "do not fit";
    QTest::newRow("too few values") << "\"values\": [0.125]" << "\"values\": []" << "values: expected 1";
    QTest::newRow("value of wrong type") << "\"values\": [0.125]" << "\"values\": [\"x\"]" << "values[0]";
    QTest::newRow("unknown flag") << "\"flags\": [\"constant\"]" << "\"flags\": [\"bogus\"]" << "unknown flag";
    QTest::newRow("unknown child") << "\"name\": \"Level\",\n" << "\"name\": \"Nowhere\",\n" << "no object type";
    QTest::newRow("unknown root") << "\"root\": \"scheme\"" << "\"root\": \"Nowhere\"" << "root";
    QTest::newRow("prefix out of range") << "\"prefix\": 7" << "\"prefix\": 70" << "prefix";
    QTest::newRow("duplicate message") << "\"name\": \"Unstable\"" << "\"name\": \"NoLevels\"" << "";
    QTest::newRow("unknown field ignored") << "\"libraryPath\":" << "\"somethingNew\": [1, {\"a\": 2}],\n  \"libraryPath\":"
                                           << "";
    QTest::newRow("virtual parent after child") << "\"parent\": \"Oscillators\"" << "\"parent\": \"Nuclear\""
                                                << "not listed before";
    QTest::newRow("illegal model type name") << "\"name\": \"Pendulum\"" << "\"name\": \"../Pendulum\""
                                             << "not a usable name";
    QTest::newRow("too many axes") << "\"axes\": [" << "\"axes\": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "
                                   << "axes";
}

// Applies one edit to the sample's text: "*" replaces the whole text, "*half" cuts it in two.
static std::string damaged(std::string text, const QString& from, const QString& to)
{
    if (from == "*")
        return to.toStdString();
    if (from == "*half")
        return text.substr(0, text.size() / 2);
    const std::size_t at = text.find(from.toStdString());
    if (at == std::string::npos)
        return std::string("marker not found: ") + from.toStdString();
    return text.replace(at, from.toStdString().size(), to.toStdString());
}

void TestCoreRepository::damagedRepositories()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    const std::string text = damaged(sampleText(), from, to);
    QVERIFY2(text.rfind("marker not found", 0) != 0, text.c_str());
    RepPtr rep = repositoryFromText(text);
    const QString error = QString::fromStdString(rep->readError());
    if (expected.isEmpty()) {
        QCOMPARE(error, QString());
        QVERIFY(rep->areThereModelTypes());
    } else {
        QVERIFY2(error.contains(expected), qPrintable(error));
        // Nothing half-read stays behind.
        QVERIFY(!rep->areThereModelTypes());
        QVERIFY(rep->VirtModelMap.empty() && rep->PlotTypes.empty());
        QCOMPARE(rep->RepositoryPathAndFileName, std::string("Untitled"));
    }
}

void TestCoreRepository::unreadableStreams()
{
    boost::nowide::ifstream missing("/nonexistent/folder/file.mrp");
    CLProtoModelRepository rep(missing, "/repositories", nullptr);
    QVERIFY(!rep.readError().empty());
    QVERIFY(!rep.areThereModelTypes());
    std::istringstream closed;
    closed.setstate(std::ios::badbit);
    CLProtoModel m(closed, &rep);
    QVERIFY(!m.readError().empty() && m.treeRoot() == nullptr);
    CLUnitPreferences p(closed, nullptr);
    QVERIFY(!p.readError().empty());
}

void TestCoreRepository::damagedOtherFiles_data()
{
    QTest::addColumn<bool>("preferences");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mdt truncated") << false << "*half" << "" << "line";
    QTest::newRow("mdt newer") << false << "\"version\": 1" << "\"version\": 2" << "newer";
    QTest::newRow("mdt wrong kind") << false << "\"OrvaneModelType\"" << "\"OrvaneUnitPreferences\"" << "format";
    QTest::newRow("mdt parents disagree") << false << "\"parents\": [\"scheme\", \"Level\"]"
                                          << "\"parents\": [\"scheme\"]" << "once among its parents";
    QTest::newRow("mdt switch on a real") << false << "\"switchStates\": [],"
                                          << "\"switchStates\": [{\"name\": \"On\", \"value\": 1}]," << "switch states";
    QTest::newRow("upr truncated") << true << "*half" << "" << "line";
    QTest::newRow("upr wrong types") << true << "\"notes\": \"SI units throughout.\"" << "\"notes\": []" << "notes";
    QTest::newRow("upr missing branches") << true << "\"branches\"" << "\"twigs\"" << "branches: missing";
}

void TestCoreRepository::damagedOtherFiles()
{
    QFETCH(bool, preferences);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    RepPtr rep(CoreSamples::standardModelTypes());
    std::ostringstream out;
    if (preferences)
        rep->defaultUnitPreferences()->save(out);
    else
        rep->modelType("HarmonicOscillator")->save(out);
    const std::string text = damaged(out.str(), from, to);
    QVERIFY2(text.rfind("marker not found", 0) != 0, text.c_str());
    std::istringstream in(text);
    QString error;
    if (preferences) {
        CLUnitPreferences p(in, nullptr);
        error = QString::fromStdString(p.readError());
        if (!error.isEmpty())
            QVERIFY(p.ParameterTypeBranches.empty() && p.TypeNamesUnits.empty());
    } else {
        CLProtoModel m(in, rep.get());
        error = QString::fromStdString(m.readError());
        if (!error.isEmpty())
            QVERIFY(m.treeRoot() == nullptr && m.objectTypes().empty());
    }
    QVERIFY2(error.contains(expected), qPrintable(error));
}

void TestCoreRepository::cyclicObjectTypesAreRefused()
{
    // Written by our own writer, so only the cycle is wrong: parents mirror children.
    std::unique_ptr<CLProtoModel> m(CoreSamples::harmonicOscillator());
    CLProtoPhysObjNot* level = m->treeRoot()->findProtoPhysObj("Level");
    m->treeRoot()->findProtoPhysObj("Transition")->attachChild(level);
    std::istringstream in(savedText(*m));
    CLProtoModel read(in, nullptr);
    QVERIFY2(QString::fromStdString(read.readError()).contains("contain themselves"), read.readError().c_str());
    QVERIFY(read.treeRoot() == nullptr);
}

// A file may chain object types (or virtual model types) very deep; nothing may walk them recursively.
void TestCoreRepository::deepChainsFromFiles()
{
    const int depth = 20000;
    std::string objects;
    for (int i = 0; i < depth; ++i) {
        if (i)
            objects += ",";
        objects += "{\"name\": \"o" + std::to_string(i) + "\", \"groupDepth\": 0, \"initialNumber\": 1, "
                   "\"initialGroupNumber\": 1, \"children\": [";
        if (i + 1 < depth)
            objects += "{\"name\": \"o" + std::to_string(i + 1) +
                       "\", \"minimum\": 0, \"maximum\": 1, \"mayNotBePresent\": false}";
        objects += "], \"parents\": [" + (i ? "\"o" + std::to_string(i - 1) + "\"" : std::string()) +
                   "], \"links\": [], \"submodelTypes\": [], \"countTogether\": [], \"properties\": []}";
    }
    std::string virt;
    for (int i = 0; i < depth; ++i)
        virt += std::string(i ? "," : "") + "{\"name\": \"v" + std::to_string(i) + "\", \"parent\": \"" +
                (i ? "v" + std::to_string(i - 1) : std::string()) +
                "\", \"declarationCode\": \"\", \"constructorCode\": \"\", \"destructorCode\": \"\", "
                "\"modelTypes\": []}";
    std::string text = sampleText();
    const std::string from = "\"virtualModelTypes\": [";
    text.replace(text.find(from), from.size(), from + virt + ",");
    const std::string root = "\"root\": \"scheme\",";
    const std::size_t at = text.find(root); // the first model type: DecayChain
    const std::size_t end = text.find("\"dependentVariableSwitch\"", at);
    text.replace(at, end - at, "\"root\": \"o0\", \"objectTypes\": [" + objects + "], ");
    RepPtr rep = repositoryFromText(text);
    QCOMPARE(QString::fromStdString(rep->readError()), QString());
    QCOMPARE(rep->modelType("DecayChain")->objectTypes().size(), std::size_t(depth));
    QVERIFY(rep->modelType("DecayChain")->treeRoot()->findProtoPhysObj("o19999"));
    const std::string saved = savedText(*rep);
    QCOMPARE(repositoryFromText(saved)->readError(), std::string());
    QCOMPARE(rep->removeVirtModel("v0"), ewOk);
    QCOMPARE(rep->VirtModelMap.size(), std::size_t(3));
    // Closing the chain into a ring is refused without exhausting the stack.
    const std::string last = "\"name\": \"o" + std::to_string(depth - 1) + "\", \"groupDepth\": 0, "
                             "\"initialNumber\": 1, \"initialGroupNumber\": 1, \"children\": [], \"parents\": [\"o" +
                             std::to_string(depth - 2) + "\"]";
    std::string ring = text;
    const std::size_t l = ring.find(last);
    QVERIFY(l != std::string::npos);
    ring.replace(l, last.size(), "\"name\": \"o" + std::to_string(depth - 1) + "\", \"groupDepth\": 0, "
                 "\"initialNumber\": 1, \"initialGroupNumber\": 1, \"children\": [{\"name\": \"o1\", \"minimum\": 0, "
                 "\"maximum\": 1, \"mayNotBePresent\": false}], \"parents\": [\"o" + std::to_string(depth - 2) + "\"]");
    const std::string o1parents = "\"parents\": [\"o0\"]";
    ring.replace(ring.find(o1parents), o1parents.size(), "\"parents\": [\"o0\", \"o" + std::to_string(depth - 1) + "\"]");
    RepPtr cyclic = repositoryFromText(ring);
    QVERIFY2(QString::fromStdString(cyclic->readError()).contains("contain themselves"), cyclic->readError().c_str());
}

void TestCoreRepository::deepCopiesShareNothing()
{
    RepPtr rep(CoreSamples::standardModelTypes());
    CLProtoModel* source = rep->modelType("HarmonicOscillator");
    CLProtoModel copy;
    copy.copyProtoModel(*source);
    QVERIFY(copy == *source);
    const std::set<const void*> a = ownedObjects(*source), b = ownedObjects(copy);
    for (const void* p : b)
        QVERIFY(!a.count(p));
    // Links and parents point into the copy's own tree.
    const CLProtoPhysObjNot* t = copy.treeRoot()->findProtoPhysObj("Transition");
    QVERIFY(b.count(t->Links.front()->objectType()));
    for (const CLProtoPhysObjNot* p : t->ParentTypes)
        QVERIFY(b.count(p));
    copy.treeRoot()->protoProperty("Frequency")->Real[0] = 99;
    QVERIFY(copy != *source);
    QCOMPARE(source->treeRoot()->protoProperty("Frequency")->Real[0], 0.125);

    // A new model type copies its root; the caller's root may go at once.
    CLProtoPhysObjNot* root = new CLProtoPhysObjNot("scheme");
    CLProtoModel fresh(root, "Fresh");
    QVERIFY(fresh.treeRoot() != root && fresh.treeRoot()->name() == "scheme");
    delete root;
    QCOMPARE(rep->addModelType(&fresh), ewOk);
    QVERIFY(rep->modelType("Fresh") != &fresh);
}

void TestCoreRepository::repositoryEdits()
{
    RepPtr rep(CoreSamples::standardModelTypes());
    CLProtoModelRepository& r = *rep;
    struct Step {
        const char* what;
        std::function<EnErrorWarning()> edit;
        EnErrorWarning expected;
    };
    CLProtoModel named;
    named.setName("Pendulum");
    const Step steps[] = {
        {"add clashing model type", [&] { return r.addModelType(&named); }, ewThereIsAlreadySuchAProtoModel},
        {"rename to taken", [&] { return r.renameModelType("Pendulum", "DecayChain"); }, ewThereIsAlreadySuchAProtoModel},
        {"rename missing", [&] { return r.renameModelType("Nothing", "X"); }, ewThereIsNoSuchModelType},
        {"rename illegal", [&] { return r.renameModelType("Pendulum", "a/b"); }, ewIllegalName},
        {"rename", [&] { return r.renameModelType("Pendulum", "SimplePendulum"); }, ewOk},
        {"remove missing", [&] { return r.removeModelType("Pendulum"); }, ewThereIsNoSuchModelType},
        {"add message", [&] { return r.addModelMessage("Fresh", ""); }, ewOk},
        {"add message twice", [&] { return r.addModelMessage("Fresh", ""); }, ewThereIsAlreadySuchAMessage},
        {"rename message missing", [&] { return r.renameModelMessage("Nope", "X"); }, ewThereIsNoSuchMessage},
        {"rename message taken", [&] { return r.renameModelMessage("Fresh", "Unstable"); }, ewThereIsAlreadySuchAMessage},
        {"rename message illegal", [&] { return r.renameModelMessage("Fresh", "has space"); }, ewIllegalName},
        {"rename message", [&] { return r.renameModelMessage("Fresh", "Renamed"); }, ewOk},
        {"remove message missing", [&] { return r.removeModelMessage("Fresh"); }, ewThereIsNoSuchMessage},
        {"remove message", [&] { return r.removeModelMessage("Renamed"); }, ewOk},
        {"add virtual", [&] { return r.addVirtModel("Extra"); }, ewOk},
        {"rename virtual missing", [&] { return r.renameVirtModel("Nope", "X"); }, ewNoSuchVirtualModel},
        {"rename virtual taken", [&] { return r.renameVirtModel("Extra", "Nuclear"); }, ewThereIsAlreadySuchVirtualModel},
        {"rename virtual same", [&] { return r.renameVirtModel("Extra", "Extra"); }, ewOk},
        {"attach to missing virtual", [&] { return r.addModelToVirtModel("DecayChain", "Nope"); }, ewNoSuchVirtualModel},
        {"attach missing model", [&] { return r.addModelToVirtModel("Nope", "Extra"); }, ewThereIsNoSuchModelType},
        {"attach", [&] { return r.addModelToVirtModel("DecayChain", "Extra"); }, ewOk},
        {"detach missing model", [&] { return r.removeModelFromVirtModel("Nope", "Extra"); }, ewThereIsNoSuchModelType},
        {"detach from missing", [&] { return r.removeModelFromVirtModel("DecayChain", "Nope"); }, ewNoSuchVirtualModel},
        {"nest into missing", [&] { return r.addVirtModelToVirtModel("Extra", "Nope"); }, ewNoSuchVirtualModel},
        {"remove virtual missing", [&] { return r.removeVirtModel("Nope"); }, ewNoSuchVirtualModel},
    };
    for (const Step& s : steps)
        QVERIFY2(s.edit() == s.expected, s.what);

    QVERIFY(r.modelType("Pendulum") == nullptr && r.modelType("SimplePendulum"));
    QCOMPARE(r.modelType("DecayChain")->virtualModelName(), std::string("Extra"));
    QVERIFY(r.virtModel("Nuclear")->descendantList().empty()); // moved, not doubled
    QCOMPARE(r.removeModelFromVirtModel("DecayChain", "Extra"), ewOk);
    QCOMPARE(r.modelType("DecayChain")->virtualModelName(), std::string());
    QVERIFY(r.virtModel("Nope") == nullptr && r.modelType("Nope") == nullptr && r.plotType("Nope") == nullptr);

    // Automatic names are free, and messages keep their text across renames.
    long counter = 0;
    const std::string name = r.giveAutomaticModelTypeName(&counter);
    QVERIFY(!name.empty() && !r.modelType(name));
    QVERIFY(!r.VirtModelMap.count(r.generateUnusedVirtualModelName()));
    QVERIFY(!r.ModelMessages.count(r.generateUnusedModelMessageName()));
    r.setModelMessageText("Unstable", "new text");
    r.setModelMessageText("", "ignored");
    QCOMPARE(r.ModelMessages.at("Unstable"), std::string("new text"));
    QVERIFY(!r.ModelMessages.count(""));

    // Groups follow renames and removals; marks are one flag seen from two sides.
    QVERIFY(r.ModelTypeGroups.at("Spectroscopy")->containsModelType(r.modelType("DecayChain")));
    r.renameModelType("DecayChain", "Chain");
    QVERIFY(r.ModelTypeGroups.at("Spectroscopy")->containsModelType(r.modelType("Chain")));
    r.addModelTypeGroup("A", {"Chain", "Missing"});
    QCOMPARE(r.ModelTypeGroups.at("A")->Members.size(), std::size_t(1));
    r.changeModelTypeGroupName("A", "B");
    QVERIFY(!r.ModelTypeGroups.count("A") && r.ModelTypeGroups.count("B"));
    r.removeFromModelTypeGroup("B", {"Chain"});
    QVERIFY(!r.ModelTypeGroups.count("B"));
    r.setAsOutDatedModelType("Chain", false);
    QVERIFY(!r.modelType("Chain")->isOutDated());
    r.modelType("Chain")->setIsOutDated(true);
    QVERIFY(r.isOutDatedModelType("Chain"));
    r.letNotBeMainModelType("HarmonicOscillator");
    QVERIFY(!r.isMainModelType("HarmonicOscillator"));
    QCOMPARE(r.removeModelType("Chain"), ewOk);
    QVERIFY(!r.ModelTypeGroups.at("Spectroscopy")->containsModelType(r.modelType("Chain")));

    // Default unit preferences are copied.
    CLUnitPreferences* prefs = new CLUnitPreferences;
    prefs->setName("Mine");
    r.setDefaultUnitPreferences(prefs);
    QVERIFY(r.defaultUnitPreferences() != prefs && r.defaultUnitPreferences()->name() == "Mine");
    delete prefs;
    r.setDefaultUnitPreferences(nullptr);
    QVERIFY(r.defaultUnitPreferences() == nullptr);
}

void TestCoreRepository::identityKeptAcrossRenames()
{
    RepPtr rep(CoreSamples::standardModelTypes());
    CLProtoModel* m = rep->modelType("HarmonicOscillator");
    CLProtoPhysObjNot* root = m->treeRoot();
    CLProtoProperty* f = root->protoProperty("Frequency");
    CLVirtModel* vm = rep->virtModel("Oscillators");
    QCOMPARE(rep->renameModelType("HarmonicOscillator", "Oscillator"), ewOk);
    QCOMPARE(rep->renameVirtModel("Oscillators", "Vibrations"), ewOk);
    QVERIFY(rep->modelType("Oscillator") == m);
    QVERIFY(rep->virtModel("Vibrations") == vm);
    QCOMPARE(m->virtualModelName(), std::string("Vibrations"));
    QVERIFY(m->treeRoot() == root && root->protoProperty("Frequency") == f);
    QVERIFY(rep->ModelTypeMap.count("Oscillator") && !rep->ModelTypeMap.count("HarmonicOscillator"));
    // Layout changes act in place.
    QVERIFY(f->setLayout(CLProtoProperty::ntComplexDouble, CLProtoProperty::stVector, {2}));
    QVERIFY(root->protoProperty("Frequency") == f);
    QCOMPARE(f->componentCount(), 4L);
    QCOMPARE(f->unitsSize(), 4L);
    QVERIFY(!f->setLayout(CLProtoProperty::ntDouble, CLProtoProperty::stMatrix, {1L << 30, 1L << 30}));
    QCOMPARE(f->componentCount(), 4L);
}

void TestCoreRepository::virtualModelTypesRefuseCycles()
{
    CLProtoModelRepository r("R", "", "R.mrp");
    for (const char* n : {"A", "B", "C"})
        QCOMPARE(r.addVirtModel(n), ewOk);
    QCOMPARE(r.addVirtModelToVirtModel("B", "A"), ewOk);
    QCOMPARE(r.addVirtModelToVirtModel("C", "B"), ewOk);
    QVERIFY(r.addVirtModelToVirtModel("A", "C") != ewOk);
    QVERIFY(r.addVirtModelToVirtModel("A", "A") != ewOk);
    QCOMPARE(r.VirtModelList.size(), std::size_t(1));
    QCOMPARE(r.removeVirtModelKeepDescendants("B"), ewOk);
    QVERIFY(r.virtModel("C")->parent() == r.virtModel("A"));
    QCOMPARE(r.orphanVirtModel("C"), ewOk);
    QCOMPARE(r.VirtModelList.size(), std::size_t(2));
    QCOMPARE(r.addVirtModelToVirtModel("C", "A"), ewOk);
    QCOMPARE(r.removeVirtModel("A"), ewOk);
    QVERIFY(r.VirtModelMap.empty() && r.VirtModelList.empty());
}

void TestCoreRepository::generatedSourcesCompile()
{
    QTemporaryDir dir;
    RepPtr rep(CoreSamples::standardModelTypes());
    rep->collectAndOrderTypeNames();
    QCOMPARE(rep->orderedModelTypeNames().size(), std::size_t(3));
    QCOMPARE(rep->generateTypIdeFiles(dir.path().toStdString(), "StandardModelTypes/src/generated/CppClasses/"), ewOk);
    const QString header = dir.path() + "/StandardModelTypes/src/generated/CppClasses/StandardModelTypesTypeIdes.h";
    QVERIFY(QFile::exists(header));
    QFile source(dir.path() + "/use.cpp");
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("#include \"StandardModelTypes/src/generated/CppClasses/StandardModelTypesTypeIdes.h\"\n"
                 "static_assert(OrvaneGenerated_StandardModelTypes::mo_HarmonicOscillator::ob_scheme::TypeIde ==\n"
                 "              OrvaneGenerated_StandardModelTypes::EnObjectTypeIde::ob_scheme, \"ids\");\n"
                 "int main() { OrvaneGenerated_StandardModelTypes::mo_HarmonicOscillator::ob_Level l;\n"
                 "  return static_cast<int>(l.pr_Energy); }\n");
    source.close();
    QProcess compiler;
    compiler.setWorkingDirectory(dir.path());
    compiler.start(ORVANE_CXX_COMPILER, {"-std=c++17", "-fsyntax-only", "-Wall", "-Wextra", "-Werror", "use.cpp"});
    QVERIFY(compiler.waitForFinished(120000));
    QVERIFY2(compiler.exitCode() == 0, compiler.readAllStandardError().constData());
}

void TestCoreRepository::sourceGenerationStaysInItsFolder_data()
{
    QTest::addColumn<QString>("repositoryName");
    QTest::addColumn<QString>("relativeFolder");
    QTest::newRow("parent folder") << "Good" << "../outside/src/generated/CppClasses/";
    QTest::newRow("dot folder") << "Good" << "./src/generated/CppClasses/";
    QTest::newRow("two folders") << "Good" << "a/b/src/generated/CppClasses/";
    QTest::newRow("absolute") << "Good" << "/tmp/src/generated/CppClasses/";
    QTest::newRow("empty folder") << "Good" << "/src/generated/CppClasses/";
    QTest::newRow("other sub folder") << "Good" << "Rep/src/elsewhere/";
    QTest::newRow("backslash") << "Good" << "..\\x/src/generated/CppClasses/";
    QTest::newRow("name climbs") << "../../evil" << "Rep/src/generated/CppClasses/";
    QTest::newRow("name absolute") << "/tmp/evil" << "Rep/src/generated/CppClasses/";
    QTest::newRow("name empty") << "" << "Rep/src/generated/CppClasses/";
}

void TestCoreRepository::sourceGenerationStaysInItsFolder()
{
    QFETCH(QString, repositoryName);
    QFETCH(QString, relativeFolder);
    QTemporaryDir dir;
    const QString base = dir.path() + "/repositories";
    QVERIFY(QDir().mkpath(base));
    // The hostile name arrives through a file, as it would from a user's repository.
    std::string text = sampleText();
    const std::string from = "\"name\": \"StandardModelTypes\"";
    text.replace(text.find(from), from.size(), "\"name\": \"" + repositoryName.toStdString() + "\"");
    RepPtr rep = repositoryFromText(text);
    QCOMPARE(QString::fromStdString(rep->readError()), QString());
    QCOMPARE(rep->generateTypIdeFiles(base.toStdString(), relativeFolder.toStdString()), ewIllegalName);
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList written;
    while (it.hasNext())
        written << it.next();
    QCOMPARE(written, QStringList() << base);
}

QTEST_GUILESS_MAIN(TestCoreRepository)
#include "tst_core_repository.moc"
