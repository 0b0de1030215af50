#include "CoreSamples.h"
#include "FitStatisticRepository.h"
#include "RepositoryInventory.h"
#include "UnicodeUnits.h"
#include "JsonFile.h"
#include "ProtoModelRepository.h"
#include "TestSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <boost/nowide/fstream.hpp>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <streambuf>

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

// Hands its text out a few bytes at a time and cannot seek, as a pipe does.
class CLPipeBuffer : public std::streambuf {
public:
    explicit CLPipeBuffer(std::string text) : Text(std::move(text)) {}

protected:
    int_type underflow() override
    {
        if (Next >= Text.size())
            return traits_type::eof();
        const std::size_t n = std::min<std::size_t>(7, Text.size() - Next);
        setg(&Text[Next], &Text[Next], &Text[Next] + n);
        Next += n;
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string Text;
    std::size_t Next = 0;
};

// How a test hands a saved text to a reader.
enum class StreamKind { String, File, PartlyRead, Pipe };
Q_DECLARE_METATYPE(StreamKind)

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
    void everyKindOfStreamReadsTheWholeFile_data();
    void everyKindOfStreamReadsTheWholeFile();
    void fieldsReadInAnyOrder();
    void damagedOtherFiles_data();
    void hostileFiles_data();
    void hostileFiles();
    void bigNumbersInIntegerMatrices();
    void namesThatAreNotUtf8AreNeverWritten();
    void namesTooLongToReadAreNeverWritten_data();
    void namesTooLongToReadAreNeverWritten();
    void childLookupFollowsEdits();
    void faultSeedsOfTheFuzzers_data();
    void faultSeedsOfTheFuzzers();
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
    const QString huge(1 << 20, 'n');
    const QString tooLong = "\"" + QString(80, 'n') + QChar(0x2026) + "\" is a name of 1048576 bytes, more than the "
                                                                     "4096 a name may have";
    QTest::newRow("huge model type name") << "\"name\": \"Pendulum\"" << "\"name\": \"" + huge + "\"" << "name: " + tooLong;
    QTest::newRow("huge switch state name") << "\"name\": \"Absorption\"" << "\"name\": \"" + huge + "\""
                                            << "name: " + tooLong;
    QTest::newRow("huge unit group") << "\"group\": \"Time\"" << "\"group\": \"" + huge + "\"" << "group: " + tooLong;
    QTest::newRow("huge root") << "\"root\": \"scheme\"" << "\"root\": \"" + huge + "\"" << "root: " + tooLong;
    QTest::newRow("huge name in a list") << "\"parents\": [\"scheme\"]" << "\"parents\": [\"" + huge + "\"]"
                                         << "parents[0]: " + tooLong;
    QTest::newRow("switch state name at the limit") << "\"name\": \"Absorption\""
                                                    << "\"name\": \"" + QString(4096, 'a') + "\"" << "";
    QTest::newRow("too many axes") << "\"axes\": [" << "\"axes\": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "
                                   << "axes";
    // Switch values are ints in the edits and the editors: a wider one would stand for another state.
    QTest::newRow("state value 2^31") << "\"value\": 0" << "\"value\": 2147483648" << "is no switch value";
    QTest::newRow("state value below int") << "\"value\": 0" << "\"value\": -2147483649" << "is no switch value";
    QTest::newRow("lowest state value") << "\"value\": 0" << "\"value\": -2147483648" << "";
    QTest::newRow("options of 2^31") << "\"switchValue\": 0,\n          \"title\""
                                     << "\"switchValue\": 2147483648,\n          \"title\"" << "is no switch value";
    QTest::newRow("generator of 2^32") << "\"switchValue\": 0,\n          \"switchProperty\""
                                       << "\"switchValue\": 4294967296,\n          \"switchProperty\""
                                       << "is no switch value";
    QTest::newRow("condition on 2^32") << "[\"Mode\", 1]" << "[\"Mode\", 4294967296]" << "is no switch value";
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

void TestCoreRepository::everyKindOfStreamReadsTheWholeFile_data()
{
    QTest::addColumn<StreamKind>("kind");
    QTest::newRow("string") << StreamKind::String;
    QTest::newRow("file") << StreamKind::File;
    // The reader starts where the stream stands, not at its beginning.
    QTest::newRow("partly read") << StreamKind::PartlyRead;
    QTest::newRow("pipe") << StreamKind::Pipe;
}

void TestCoreRepository::everyKindOfStreamReadsTheWholeFile()
{
    QFETCH(StreamKind, kind);
    const std::string text = sampleText();
    const std::string skipped = "skipped ";
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/Stream.mrp";
    QVERIFY(saveFileAtomically(file, [&](std::ostream& out) { return bool(out << skipped << text); }));
    std::istringstream string(text), partly(skipped + text);
    CLPipeBuffer pipe(text);
    std::istream piped(&pipe);
    boost::nowide::ifstream opened(file.c_str());
    std::istream* in = &string;
    if (kind == StreamKind::File || kind == StreamKind::PartlyRead) {
        in = kind == StreamKind::File ? static_cast<std::istream*>(&opened) : &partly;
        in->ignore(static_cast<std::streamsize>(skipped.size()));
    } else if (kind == StreamKind::Pipe) {
        in = &piped;
    }
    CLProtoModelRepository rep(*in, "/repositories", nullptr);
    QCOMPARE(QString::fromStdString(rep.readError()), QString());
    RepPtr built(CoreSamples::standardModelTypes());
    QVERIFY(rep == *built);
}

// Every object's members in the opposite order, all the way down.
static json::value reversedMembers(const json::value& v)
{
    if (v.is_array()) {
        json::array a;
        for (const json::value& e : v.get_array())
            a.push_back(reversedMembers(e));
        return a;
    }
    if (!v.is_object())
        return v;
    json::object o;
    const json::object& from = v.get_object();
    for (auto it = from.end(); it != from.begin();) {
        --it;
        o.emplace(it->key(), reversedMembers(it->value()));
    }
    return o;
}

void TestCoreRepository::fieldsReadInAnyOrder()
{
    // A file edited by hand or by another tool may order the fields as it likes.
    const std::string text = json::serialize(reversedMembers(json::parse(sampleText())));
    QVERIFY(text.find("\"format\"") > text.find("\"modelTypes\""));
    RepPtr rep = repositoryFromText(text);
    QCOMPARE(QString::fromStdString(rep->readError()), QString());
    RepPtr built(CoreSamples::standardModelTypes());
    QVERIFY(*rep == *built);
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

// A change of the sample's document, made on its JSON form so that rows need not match text.
typedef std::function<void(json::object& root)> CLDocumentEdit;
Q_DECLARE_METATYPE(CLDocumentEdit)

// The first model type whose `key` holds something.
static json::object& modelWith(json::object& root, const char* key)
{
    for (json::value& m : root.at("modelTypes").as_array()) {
        const json::value* v = m.as_object().if_contains(key);
        if (v && !v->is_null() && !(v->is_array() && v->as_array().empty()))
            return m.as_object();
    }
    return root.at("modelTypes").as_array().at(0).as_object();
}

static json::value& integerElement(json::object& root)
{
    return modelWith(root, "integerPartition")
        .at("integerPartition").at("categories").at(0).at("integerMatrix").at("elements").at(0).at(2);
}

static CLDocumentEdit integerElementIs(json::value v)
{
    return [v](json::object& root) {
        integerElement(root) = v;
    };
}

static CLDocumentEdit generatorsAt(std::int64_t first, std::int64_t second)
{
    return [first, second](json::object& root) {
        json::array& generators = modelWith(root, "simulationPointGenerators").at("simulationPointGenerators").as_array();
        json::value copy = generators.at(0);
        copy.as_object()["name"] = "Copy";
        generators.at(0).as_object()["switchValue"] = first;
        copy.as_object()["switchValue"] = second;
        generators.push_back(std::move(copy));
    };
}

void TestCoreRepository::hostileFiles_data()
{
    QTest::addColumn<CLDocumentEdit>("edit");
    QTest::addColumn<QString>("expected"); // the whole refusal, after the model type's path; "" = reads fine
    const std::string ellipsis = "\xE2\x80\xA6";
    const QString notASwitchValue = "4294967296 is no switch value (-2147483648 to 2147483647)";
    QTest::newRow("integer element 1e300") << integerElementIs(1e300) << "integerMatrix.elements[0][2]: expected an integer, found 1e+300";
    QTest::newRow("integer element nan") << integerElementIs("nan") << "integerMatrix.elements[0][2]: expected an integer, found nan";
    QTest::newRow("integer element inf") << integerElementIs("-inf") << "integerMatrix.elements[0][2]: expected an integer, found -inf";
    QTest::newRow("integer element 2^63") << integerElementIs(9223372036854775808.0)
                                          << "integerMatrix.elements[0][2]: expected an integer, found 9.22337e+18";
    QTest::newRow("integer element -2^63") << integerElementIs(-9223372036854775808.0) << "";
    QTest::newRow("category named as the rest") << CLDocumentEdit([](json::object& root) {
        modelWith(root, "partition").at("partition").at("categories").at(0).as_object()["name"] = "UnCategorized";
    }) << "partition.categories[0].name: \"UnCategorized\" is empty or taken";
    QTest::newRow("components beyond the file") << CLDocumentEdit([](json::object& root) {
        json::object* p = nullptr;
        for (json::value& m : root.at("modelTypes").as_array())
            for (json::value& o : m.at("objectTypes").as_array())
                for (json::value& q : o.at("properties").as_array())
                    if (!p && q.at("indexRanges") == json::value(json::array{3}))
                        p = &q.as_object();
        p->at("indexRanges").as_array().at(0) = 1 << 20;
    }) << "components: expected 1048576 entries, found 3";
    // Switch values are ints: a wider one is refused, never truncated to another generator's.
    QTest::newRow("generators at 2^32 twice") << generatorsAt(std::int64_t(1) << 32, std::int64_t(1) << 32)
                                              << "simulationPointGenerators[0].switchValue: " + notASwitchValue;
    QTest::newRow("generators at 0 and 2^32") << generatorsAt(0, std::int64_t(1) << 32)
                                              << "simulationPointGenerators[1].switchValue: " + notASwitchValue;
    QTest::newRow("generators at 0 and 2^31 - 1") << generatorsAt(0, (std::int64_t(1) << 31) - 1) << "";
    QTest::newRow("long name cut") << CLDocumentEdit([](json::object& root) {
        json::array& models = root.at("modelTypes").as_array();
        const std::string name(4000, 'N');
        models.at(0).as_object()["name"] = name;
        models.at(1).as_object()["name"] = name;
    }) << QString::fromStdString("name: \"" + std::string(80, 'N') + ellipsis + "\" is listed twice");
    QTest::newRow("long illegal name cut") << CLDocumentEdit([](json::object& root) {
        root.at("modelTypes").as_array().at(0).as_object()["name"] = "\xC3\x85" + std::string(4000, ' ');
    }) << QString::fromStdString("name: \"\xC3\x85" + std::string(78, ' ') + ellipsis + "\" is not a usable name");
    QTest::newRow("cut before a character") << CLDocumentEdit([](json::object& root) {
        std::string name(79, 'a');
        for (int i = 0; i < 10; ++i)
            name += "\xE2\x82\xAC";
        root.at("modelTypes").as_array().at(0).as_object()["name"] = name + " x";
    }) << QString::fromStdString("name: \"" + std::string(79, 'a') + ellipsis + "\" is not a usable name");
}

void TestCoreRepository::hostileFiles()
{
    QFETCH(CLDocumentEdit, edit);
    QFETCH(QString, expected);
    json::value doc = json::parse(sampleText());
    edit(doc.as_object());
    const std::string text = json::serialize(doc);
    RepPtr rep = repositoryFromText(text);
    const QString error = QString::fromStdString(rep->readError());
    if (expected.isEmpty()) {
        QCOMPARE(error, QString());
        // What is read saves to a file that reads back the same.
        const std::string once = savedText(*rep);
        QCOMPARE(savedText(*repositoryFromText(once)), once);
        return;
    }
    QVERIFY2(error.endsWith(expected), qPrintable(error));
    QVERIFY(error.startsWith("modelTypes["));
    QVERIFY(error.size() < 250);
    QVERIFY(!rep->areThereModelTypes());
}

void TestCoreRepository::bigNumbersInIntegerMatrices()
{
    // The range's ends: the lowest long reads and saves back as itself.
    json::value doc = json::parse(sampleText());
    integerElement(doc.as_object()) = -9223372036854775808.0;
    RepPtr rep = repositoryFromText(json::serialize(doc));
    QCOMPARE(QString::fromStdString(rep->readError()), QString());
    const std::string saved = savedText(*rep);
    json::value back = json::parse(saved);
    QCOMPARE(integerElement(back.as_object()).as_double(), -9223372036854775808.0);
    QVERIFY(saved.find("-9223372036854775808") != std::string::npos ||
            saved.find("-9.223372036854776e+18") != std::string::npos);
}

void TestCoreRepository::namesThatAreNotUtf8AreNeverWritten()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("r.mrp").toStdString();
    RepPtr rep(CoreSamples::standardModelTypes());
    QVERIFY(saveFileAtomically(path, [&](std::ostream& out) { return rep->save(out); }));
    const QByteArray before = readWholeFile(QString::fromStdString(path));
    // The setters refuse such a text; one put in place directly still never reaches the file,
    // and the message says which text it is.
    rep->setLibraryName("Standard \xC3(");
    QCOMPARE(rep->libraryName(), std::string("StandardModelTypes"));
    rep->ModelMessages.at("Unstable") = "Standard \xC3(";
    std::ostringstream out;
    QVERIFY(!rep->save(out));
    std::string error;
    QVERIFY(!saveFileAtomically(path, [&](std::ostream& o) { return rep->save(o); }, &error));
    QVERIFY2(error.find(path) != std::string::npos, error.c_str());
    QVERIFY2(error.find("modelMessages[1].text is not UTF-8") != std::string::npos, error.c_str());
    // A later failure of another kind names no text.
    QVERIFY(!saveFileAtomically(path, [](std::ostream&) { return false; }, &error));
    QVERIFY2(error.find("UTF-8") == std::string::npos, error.c_str());
    QCOMPARE(readWholeFile(QString::fromStdString(path)), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"r.mrp"});
}

typedef std::function<bool(std::ostream&)> CLWriter;
Q_DECLARE_METATYPE(CLWriter)

void TestCoreRepository::namesTooLongToReadAreNeverWritten_data()
{
    QTest::addColumn<CLWriter>("write");
    QTest::addColumn<QString>("field");
    // Put in place directly, past the edits, which refuse them.
    const std::string huge(csMaxNameLength + 1, 'n');
    auto repository = [](const std::function<void(CLProtoModelRepository&)>& damage) {
        std::shared_ptr<CLProtoModelRepository> rep(CoreSamples::standardModelTypes());
        damage(*rep);
        return CLWriter([rep](std::ostream& out) { return rep->save(out); });
    };
    auto oscillator = [](CLProtoModelRepository& r) { return r.modelType("HarmonicOscillator"); };
    QTest::newRow("at the limit") << repository([=](CLProtoModelRepository& r) {
        oscillator(r)->setName(std::string(csMaxNameLength, 'n'));
    }) << QString();
    QTest::newRow("model type") << repository([=](CLProtoModelRepository& r) { oscillator(r)->setName(huge); })
                                << "modelTypes[1].name";
    QTest::newRow("model type plot type") << repository([=](CLProtoModelRepository& r) {
        oscillator(r)->PlotTypes.front()->setName(huge);
    }) << "modelTypes[1].plotTypes[0].name";
    QTest::newRow("unit group of an axis") << repository([=](CLProtoModelRepository& r) {
        oscillator(r)->PlotTypes.front()->options().Axes[0].Unit->setUnitGroup(nullptr, huge);
    }) << "modelTypes[1].plotTypes[0].axes[0].unit.group";
    QTest::newRow("friend") << repository([=](CLProtoModelRepository& r) {
        oscillator(r)->PlotTypes.front()->Friends.push_back(huge);
    }) << "modelTypes[1].plotTypes[0].friends[1]";
    QTest::newRow("related parameter") << repository([=](CLProtoModelRepository& r) {
        oscillator(r)->SimulationPointGenerators.front()->relatedParameters().push_back({"Temperature", huge});
    }) << "modelTypes[1].simulationPointGenerators[0].relatedParameters[1][1]";
    QTest::newRow("generator") << repository([=](CLProtoModelRepository& r) {
        oscillator(r)->SimulationPointGenerators.front()->setName(huge);
    }) << "modelTypes[1].simulationPointGenerators[0].name";
    QTest::newRow("model message") << repository([=](CLProtoModelRepository& r) { r.ModelMessages[huge] = "text"; })
                                   << "modelMessages[2].name";
    QTest::newRow("model type file") << [=] {
        std::shared_ptr<CLProtoModel> m(CoreSamples::harmonicOscillator());
        m->IndependentVariableSwitch = huge;
        return CLWriter([m](std::ostream& out) { return m->save(out); });
    }() << "modelType.independentVariableSwitch";
    auto statistics = [](const std::function<void(CLFitStatisticRepository&)> damage) {
        boost::nowide::ifstream in(ORVANE_SOURCE_DIR "/Repositories/vendor/StandardFitStatistics.srp",
                                   std::ios::binary);
        auto rep = std::make_shared<CLFitStatisticRepository>(in, "/r");
        damage(*rep);
        return CLWriter([rep](std::ostream& out) { return rep->readError().empty() && rep->save(out); });
    };
    QTest::newRow("default statistic") << statistics([=](CLFitStatisticRepository& r) {
        r.DefaultStatisticName = huge;
    }) << "defaultStatistic";
    QTest::newRow("recommended generator") << statistics([=](CLFitStatisticRepository& r) {
        r.RecommendedSyntheticDataGeneratorsForDistribution.begin()->second->push_back(huge);
    }) << "distributions[0].syntheticDataGenerators[1]";
}

void TestCoreRepository::namesTooLongToReadAreNeverWritten()
{
    QFETCH(CLWriter, write);
    QFETCH(QString, field);
    QTemporaryDir dir;
    const std::string path = dir.filePath("saved").toStdString();
    std::string error;
    const bool saved = saveFileAtomically(path, write, &error);
    QVERIFY2(saved == field.isEmpty(), error.c_str());
    if (saved)
        return;
    // As the reader says it, with the field named.
    const std::string says = field.toStdString() + " holds \"" + std::string(80, 'n') + "\xE2\x80\xA6\", " +
                             tooLongNameText(csMaxNameLength + 1);
    QVERIFY2(error.find(says) != std::string::npos, error.c_str());
    QVERIFY(!QFileInfo::exists(QString::fromStdString(path)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestCoreRepository::childLookupFollowsEdits()
{
    CLProtoModel model;
    CLProtoPhysObjNot* root = model.addObjectType("scheme", nullptr);
    CLProtoPhysObjNot* a = model.addObjectType("a", root);
    CLProtoPhysObjNot* b = model.addObjectType("b", root);
    QCOMPARE(root->childType("a"), a);
    a->setName("renamed");
    QCOMPARE(root->childType("a"), static_cast<CLProtoPhysObjNot*>(nullptr));
    QCOMPARE(root->childType("renamed"), a);
    // Edits change the lists directly; the lookup follows them.
    root->ChildTypes.remove(a);
    QCOMPARE(root->childType("renamed"), static_cast<CLProtoPhysObjNot*>(nullptr));
    root->ChildTypes.push_front(a);
    QCOMPARE(root->childType("renamed"), a);
    b->Name = "plain";
    QCOMPARE(root->childType("b"), static_cast<CLProtoPhysObjNot*>(nullptr));
    root->detachChild(b);
    QCOMPARE(root->childType("b"), static_cast<CLProtoPhysObjNot*>(nullptr));
    root->attachChild(b);
    QCOMPARE(root->childType("plain"), b);
    // A plain rename is found under its new name at once, and the old one is free.
    b->Name = "direct";
    QCOMPARE(root->childType("direct"), b);
    QCOMPARE(root->childType("plain"), static_cast<CLProtoPhysObjNot*>(nullptr));
    // A child replaced in place, the list keeping its length and ends.
    CLProtoPhysObjNot cOwned("c"), dOwned("d");
    CLProtoPhysObjNot* c = &cOwned;
    root->ChildTypes.push_back(c);
    c->ParentTypes.push_back(root);
    QCOMPARE(root->childType("direct"), b);
    *std::next(root->ChildTypes.begin()) = &dOwned;
    b->ParentTypes.remove(root);
    QCOMPARE(root->childType("direct"), static_cast<CLProtoPhysObjNot*>(nullptr));
    QCOMPARE(root->childType("d"), &dOwned);
    root->ChildTypes.remove(&dOwned);
    QCOMPARE(root->ChildTypes, (std::list<CLProtoPhysObjNot*>{a, c}));
}

void TestCoreRepository::faultSeedsOfTheFuzzers_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("expected"); // the end of the refusal; "" = reads fine
    const QString ellipsis(QChar(0x2026));
    const QString notASwitchValue = "4294967296 is no switch value (-2147483648 to 2147483647)";
    const QString matrix = "integerPartition.categories[0].integerMatrix.elements[0][2]: expected an integer, found ";
    QTest::newRow("1e300") << "modeltype/integer-element-1e300.mdt" << "modelType." + matrix + "1e+300";
    QTest::newRow("nan") << "modeltype/integer-element-nan.mdt" << "modelType." + matrix + "nan";
    QTest::newRow("2^63") << "modeltype/integer-element-2p63.mdt" << "modelType." + matrix + "9.22337e+18";
    QTest::newRow("rest's name") << "modeltype/category-named-as-the-rest.mdt"
                                 << "modelType.partition.categories[0].name: \"UnCategorized\" is empty or taken";
    QTest::newRow("components") << "modeltype/components-beyond-the-file.mdt"
                                << "modelType.objectTypes[0].properties[0].components: expected 1048576 entries, found 1";
    QTest::newRow("generators at 2^32") << "modeltype/generators-at-2p32.mdt"
                                        << "modelType.simulationPointGenerators[0].switchValue: " + notASwitchValue;
    QTest::newRow("generators at 0 and 2^32") << "modeltype/generators-at-0-and-2p32.mdt"
                                              << "modelType.simulationPointGenerators[1].switchValue: " + notASwitchValue;
    QTest::newRow("distribution 5") << "modeltype/generator-distribution-5.mdt"
                                    << "modelType.simulationPointGenerators[0].distribution: must be 0 or 1";
    QTest::newRow("byte order mark") << "modeltype/byte-order-mark.mdt" << "";
    QTest::newRow("text after the end") << "modeltype/text-after-the-end.mdt"
                                        << "column 2: unexpected text after the end of the document";
    QTest::newRow("long name") << "modeltype/long-name.mdt"
                               << "modelType.name: \"" + QString(80, 'N') + ellipsis + "\" is not a usable name";
    QTest::newRow("lone surrogate") << "modeltype/lone-surrogate.mdt" << "syntax error";
    QTest::newRow("not UTF-8") << "modeltype/name-not-utf8.mdt" << "text that is not UTF-8";
    QTest::newRow("mrp 1e300") << "modelrepository/integer-element-1e300.mrp" << "modelTypes[0]." + matrix + "1e+300";
    QTest::newRow("mrp rest's name") << "modelrepository/category-named-as-the-rest.mrp" << "is empty or taken";
    QTest::newRow("mrp generators") << "modelrepository/generators-at-2p32.mrp" << notASwitchValue;
    QTest::newRow("mrp components") << "modelrepository/components-beyond-the-file.mrp" << "found 1";
    QTest::newRow("mrp byte order mark") << "modelrepository/byte-order-mark.mrp" << "";
    QTest::newRow("rpi path twice") << "inventory/path-twice.rpi"
                                    << "unitRepositories[1].path: \"u.urp\" belongs to another entry";
    QTest::newRow("rpi path of two kinds") << "inventory/path-of-two-kinds.rpi"
                                           << "fitStatisticRepositories[0].path: \"u.urp\" belongs to another entry";
    QTest::newRow("rpi byte order mark") << "inventory/byte-order-mark.rpi" << "";
    QTest::newRow("rpi text after the end") << "inventory/text-after-the-end.rpi"
                                            << "line 3, column 3: unexpected text after the end of the document";
    QTest::newRow("srp two kinds") << "statisticrepository/function-of-two-kinds.srp"
                                   << "fitStatistics[0].functions.derivative: \"f\" is already the name of a statistic "
                                      "function";
    QTest::newRow("srp statistic and generator") << "statisticrepository/function-of-statistic-and-generator.srp"
                                                 << "syntheticDataGenerators[0].function: \"f\" is already the name of "
                                                    "a statistic function";
    QTest::newRow("srp long name") << "statisticrepository/long-name.srp"
                                   << "fitStatistics[0].name: \"" + QString(80, 'c') + ellipsis +
                                          "\" is not a usable name";
    QTest::newRow("srp byte order mark") << "statisticrepository/byte-order-mark.srp" << "";
    QTest::newRow("upr byte order mark") << "unitpreferences/byte-order-mark.upr" << "";
    const QString damaged = "The unit repository file is damaged or incomplete: ";
    QTest::newRow("urp code unit -1") << "unitrepository/code-unit-minus-1.urp" << damaged + "unit 1 of 1 could not be read.";
    QTest::newRow("urp factor 0") << "unitrepository/conversion-factor-0.urp"
                                  << damaged + "unit group 1 of 1 has a conversion factor of 0.";
    QTest::newRow("urp count") << "unitrepository/count-beyond-the-file.urp"
                               << damaged + "unit group 1 of 1 declares 900000 units, more than the file holds.";
    QTest::newRow("urp escaped name") << "unitrepository/name-not-utf8.urp"
                                      << damaged + "the repository name holds a name that is not UTF-8.";
    QTest::newRow("urp raw name") << "unitrepository/name-not-utf8-raw.urp"
                                  << damaged + "the repository name holds a name that is not UTF-8.";
}

void TestCoreRepository::faultSeedsOfTheFuzzers()
{
    QFETCH(QString, seed);
    QFETCH(QString, expected);
    const std::string path = std::string(ORVANE_SOURCE_DIR) + "/tests/fuzz/corpus/" + seed.toStdString();
    boost::nowide::ifstream in(path.c_str(), std::ios::binary);
    QVERIFY2(in.is_open(), path.c_str());
    std::string error;
    if (seed.endsWith(".mdt")) {
        CLProtoModel m(in, nullptr);
        error = m.readError();
    } else if (seed.endsWith(".mrp")) {
        CLProtoModelRepository rep(in, "/r", nullptr);
        error = rep.readError();
    } else if (seed.endsWith(".rpi")) {
        CLRepositoryInventory inv(in);
        error = inv.readError();
    } else if (seed.endsWith(".srp")) {
        CLFitStatisticRepository rep(in, "/r");
        error = rep.readError();
    } else if (seed.endsWith(".upr")) {
        CLUnitPreferences p(in, nullptr);
        error = p.readError();
    } else {
        CLProtoUnitPUGroupRepositoryUnicoded units(in);
        error = units.readError();
    }
    const QString e = QString::fromStdString(error);
    if (expected.isEmpty())
        QCOMPARE(e, QString());
    else
        QVERIFY2(e.endsWith(expected), qPrintable(e));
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
