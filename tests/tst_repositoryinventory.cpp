/*
 * Checks the repository inventory against a real sample: reading it, editing it, writing it back,
 * rejecting damaged text and replacing a file on disk in one step. The tests turn an inventory
 * into text with saved() and back with fromText(), and equality after such a trip is their common
 * measure. A failed read still yields an object, and shows as a readError() that is not empty.
 * Slots ending in _data fill a table of rows, and the slot of the same name runs once per row. No
 * inventory is shared: sampleInventory() parses the file anew at each call, so a test may change
 * what it gets.
 */
#include "JsonFile.h"
#include "NameRules.h"
#include "RepositoryInventory.h"
#include "TestSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

typedef CLRepositoryInventory Inv;

// The folder comes from a macro that the build must define as a string; without it the test does
// not compile.
static std::string samplePath() { return std::string(ORVANE_SOURCE_DIR) + "/Repositories/Repositories.rpi"; }

// The result of save() is not looked at here. A test that cares about a refused save goes through
// saveFileAtomically() instead.
static std::string saved(const Inv& inventory)
{
    std::ostringstream out;
    inventory.save(out);
    return out.str();
}

// Gives back an inventory even when the text cannot be read, so callers check readError() before
// they trust the content.
static Inv fromText(const std::string& text)
{
    std::istringstream in(text);
    return Inv(in);
}

static Inv sampleInventory()
{
    boost::nowide::ifstream in(samplePath().c_str());
    return Inv(in);
}

// A change to an inventory that can be stored as a column of test data. The metatype declaration
// below is what lets addColumn() and QFETCH handle it.
typedef std::function<void(Inv&)> Damage;
Q_DECLARE_METATYPE(Damage)

class TestRepositoryInventory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these slots in the order declared, each with fresh data; a slot ending in _data
    // is called only to fill the table of its partner.
    void readsTheSample();
    void roundTripIsByteStable();
    void edits_data();
    void edits();
    void renameFollowsReferences();
    void contributors();
    void damagedFiles_data();
    void damagedFiles();
    void atomicSaveKeepsTargetOnFailure();
    void namesTooLongToReadAreNeverWritten_data();
    void namesTooLongToReadAreNeverWritten();
    void defaultsTooLongToReadAreNotTaken();
    void atomicSaveReplacesTarget();
    void atomicSaveKeepsLinksAndModes_data();
    void atomicSaveKeepsLinksAndModes();
};

void TestRepositoryInventory::readsTheSample()
{
    const Inv inv = sampleInventory();
    // Compared as a QString with an empty one, so that a failed read prints the reader's message.
    QCOMPARE(QString::fromStdString(inv.readError()), QString());
    QCOMPARE(inv.defaultModelTypeRepositoryName(), std::string("StandardModelTypes"));
    QCOMPARE(inv.defaultUnitRepositoryName(), std::string("StandardUnits"));
    QCOMPARE(inv.defaultFitStatisticRepositoryName(), std::string("StandardFitStatistics"));
    // The two path lookups answer with the relative path as stored in the inventory, not joined
    // with a folder.
    QCOMPARE(inv.unitRepositoryFilePathOfDefaultMRP(), std::string("vendor/StandardUnits.urp"));
    QCOMPARE(inv.fitStatisticRepositoryFilePathOfDefaultMRP(), std::string("vendor/StandardFitStatistics.srp"));
    QVERIFY(inv.isVendorModelTypeRepository("StandardModelTypes"));
    QCOMPARE(inv.unitRepositoryNameBelongingTo("StandardModelTypes"), std::string("StandardUnits"));
    // The answer is a pointer because an unknown repository has no contributor map: it gives null,
    // as the check with NoSuchRepository shows. The values in the map are pointers too, hence the
    // test before size().
    const auto* contributors = inv.modelTypeRepositoryContributors("StandardModelTypes");
    QVERIFY(contributors);
    QCOMPARE(contributors->size(), std::size_t(1));
    QVERIFY(contributors->begin()->second);
    QCOMPARE(contributors->begin()->second->size(), std::size_t(2));
    QVERIFY(!inv.modelTypeRepositoryContributors("NoSuchRepository"));
    // The vendor unit kind has the plain unit extension. Undefined gives an empty string instead
    // of failing.
    QCOMPARE(Inv::repositoryFileExtension(Inv::IsVendorUnitRepository), std::string(".urp"));
    QCOMPARE(Inv::repositoryFileExtension(Inv::IsModelRepository), std::string(".mrp"));
    QCOMPARE(Inv::repositoryFileExtension(Inv::IsFitStatisticRepository), std::string(".srp"));
    QCOMPARE(Inv::repositoryFileExtension(Inv::Undefined), std::string());
}

void TestRepositoryInventory::roundTripIsByteStable()
{
    // Two kinds of equality are needed: operator== compares the inventories, while the byte
    // comparisons also catch a change of order, spacing or line ends that a reader would overlook.
    const Inv inv = sampleInventory();
    const std::string first = saved(inv);
    // The shipped file is in the writer's own layout.
    QCOMPARE(QByteArray::fromStdString(first), readWholeFile(QString::fromStdString(samplePath())));
    const Inv again = fromText(first);
    QVERIFY(again.readError().empty());
    QVERIFY(again == inv);
    // Writing what was just read must give the same bytes, or the file would change with each
    // save.
    QCOMPARE(saved(again), first);
}

void TestRepositoryInventory::edits_data()
{
    // The operation picks the call made in edits(). The value is a relative path for the add and
    // setPath rows, and the new name for the renameUnit rows.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("result");
    QTest::newRow("add model") << "addModel" << "Mine" << "user/1/Mine.mrp" << true;
    // Each refused row has a single fault. Here the name is taken while the path user/1/x.mrp is
    // free; in the next row it is the other way round.
    QTest::newRow("add model taken name") << "addModel" << "StandardModelTypes" << "user/1/x.mrp" << false;
    QTest::newRow("add model taken path") << "addModel" << "Other"
                                          << "vendor/StandardModelTypes/StandardModelTypes.mrp" << false;
    QTest::newRow("add model illegal name") << "addModel" << "a b" << "user/1/x.mrp" << false;
    QTest::newRow("add model escaping path") << "addModel" << "Esc" << "../outside.mrp" << false;
    QTest::newRow("add model absolute path") << "addModel" << "Abs" << "/etc/x.mrp" << false;
    QTest::newRow("add unit") << "addUnit" << "MyUnits" << "user/MyUnits.urp" << true;
    // Paths must be unique over all three kinds, since two entries would otherwise share one file.
    // Names only have to be unique within a kind.
    QTest::newRow("add unit taken path across kinds") << "addUnit" << "U2" << "vendor/StandardFitStatistics.srp"
                                                      << false;
    QTest::newRow("add statistic") << "addStatistic" << "MyStats" << "user/MyStats.srp" << true;
    // Accepted, yet nothing changes. The comparison in edits() has a case for it.
    QTest::newRow("rename to itself") << "renameUnit" << "StandardUnits" << "StandardUnits" << true;
    QTest::newRow("rename unit") << "renameUnit" << "StandardUnits" << "SIUnits" << true;
    QTest::newRow("rename missing") << "renameUnit" << "Nope" << "X" << false;
    QTest::newRow("rename to illegal") << "renameUnit" << "StandardUnits" << "S I" << false;
    QTest::newRow("set path") << "setPath" << "StandardUnits" << "vendor/Other.urp" << true;
    QTest::newRow("set path taken") << "setPath" << "StandardUnits" << "vendor/StandardFitStatistics.srp" << false;
    // This path starts inside the folder but leaves it: the first .. undoes vendor, the second
    // climbs one level above the root.
    QTest::newRow("set path escaping") << "setPath" << "StandardUnits" << "vendor/../../x.urp" << false;
}

void TestRepositoryInventory::edits()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, result);
    Inv inv = sampleInventory();
    // An independent copy, against which the inventory is compared after the edit.
    const Inv before = inv;
    const std::string n = name.toStdString(), v = value.toStdString();
    bool answer = false;
    // An operation without a branch here would leave the answer false, so a new kind of row needs
    // its own branch.
    if (operation == "addModel")
        answer = inv.addModelTypeRepository(n, v, "empty model type repository", "StandardUnits",
                                            "StandardFitStatistics");
    else if (operation == "addUnit")
        answer = inv.addUnitRepository(n, v, "empty unit repository");
    else if (operation == "addStatistic")
        answer = inv.addFitStatisticRepository(n, v, "empty fit statistic repository");
    else if (operation == "renameUnit")
        answer = inv.rename(n, v, Inv::IsUnitRepository);
    else if (operation == "setPath")
        answer = inv.setRelativeFilePath(n, Inv::IsUnitRepository, v);
    QCOMPARE(answer, result);
    // A refused edit must leave no trace, not even a half-made change. An accepted one must alter
    // something, except where name and value are equal, as in the row that renames StandardUnits
    // to itself.
    if (!result || n == v)
        QVERIFY(inv == before);
    else
        QVERIFY(!(inv == before));
    // Whatever was accepted survives a save and a read.
    const Inv reread = fromText(saved(inv));
    // An edit must not accept anything the reader would later refuse, or the user could save a
    // file that no longer opens.
    QVERIFY(reread.readError().empty());
    QVERIFY(reread == inv);
}

void TestRepositoryInventory::renameFollowsReferences()
{
    Inv inv = sampleInventory();
    // Entries refer to each other by name, so a rename has to reach the entry itself, the default
    // and the reference held by the model type repository. The file path is not derived from the
    // name and stays as it was.
    QVERIFY(inv.rename("StandardUnits", "SIUnits", Inv::IsUnitRepository));
    QCOMPARE(inv.defaultUnitRepositoryName(), std::string("SIUnits"));
    QCOMPARE(inv.unitRepositoryNameBelongingTo("StandardModelTypes"), std::string("SIUnits"));
    QCOMPARE(inv.unitRepositoryFilePathOfDefaultMRP(), std::string("vendor/StandardUnits.urp"));
    // The old name is free again at once, and the new one is taken.
    QVERIFY(inv.isNameAcceptable("StandardUnits", Inv::IsUnitRepository));
    QVERIFY(!inv.isNameAcceptable("SIUnits", Inv::IsUnitRepository));
    // The same name may be used by another kind.
    QVERIFY(inv.isNameAcceptable("SIUnits", Inv::IsModelRepository));
}

void TestRepositoryInventory::contributors()
{
    Inv inv = sampleInventory();
    // The empty second cell must be kept, as cells are told apart by their position in the list.
    std::list<std::string> cells{"role", ""};
    inv.addNewModelTypeRepositoryContributorInformation("StandardModelTypes", "Ada", cells);
    // There is no repository NoSuch, so this call must do nothing. The count of two below is the
    // sample's contributor plus Ada.
    inv.addNewModelTypeRepositoryContributorInformation("NoSuch", "Bob", cells);
    const auto* map = inv.modelTypeRepositoryContributors("StandardModelTypes");
    QCOMPARE(map->size(), std::size_t(2));
    QCOMPARE(*map->at("Ada"), cells);
    // Taken while Ada has two cells. The next call gives her three in the source only, and the
    // copy must still show two.
    Inv copy = inv;
    cells.push_back("changed");
    inv.addNewModelTypeRepositoryContributorInformation("StandardModelTypes", "Ada", cells);
    // Copies share no lists with their source.
    QCOMPARE(copy.modelTypeRepositoryContributors("StandardModelTypes")->at("Ada")->size(), std::size_t(2));
    QVERIFY(fromText(saved(inv)) == inv);
}

void TestRepositoryInventory::damagedFiles_data()
{
    // The damaged rows further down are cut from this text. Their searches rely on the writer's
    // layout, such as the single space after a colon, and must be adapted if that changes.
    const std::string good = saved(sampleInventory());
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("empty") << QByteArray() << "line 1";
    // Where the cut falls depends on the sample, so only the word "line" is expected and no
    // number.
    QTest::newRow("truncated") << QByteArray::fromStdString(good.substr(0, good.size() / 2)) << "line";
    QTest::newRow("garbage") << QByteArray("\x01\x02 not json at all") << "line 1";
    QTest::newRow("trailing text") << QByteArray::fromStdString(good + "x") << "after the end";
    QTest::newRow("top level array") << QByteArray("[1,2]") << "top level";
    // Format and version are looked at before the content: these short texts have no defaults, and
    // still the error has to name the earlier fault.
    QTest::newRow("wrong format") << QByteArray(R"({"format":"OrvaneModelTypeRepository","version":1})")
                                  << "format";
    QTest::newRow("newer version") << QByteArray(R"({"format":"OrvaneRepositoryInventory","version":99})")
                                   << "version: 99 is newer";
    QTest::newRow("version zero") << QByteArray(R"({"format":"OrvaneRepositoryInventory","version":0})")
                                  << "version";
    QTest::newRow("missing defaults") << QByteArray(R"({"format":"OrvaneRepositoryInventory","version":1})")
                                      << "defaults: missing";
    std::string wrongType = good;
    // The 14 is the length of the text searched for: 8 for the quoted key, 2 for colon and space,
    // 4 for true. The first match lies in the first model type repository, which the expected
    // field names.
    wrongType.replace(wrongType.find("\"vendor\": true"), 14, "\"vendor\": \"yes\"");
    QTest::newRow("wrong type") << QByteArray::fromStdString(wrongType) << "modelTypeRepositories[0].vendor";
    std::string escaping = good;
    // Replaces the 24 characters of the path, leaving the quotes around it in place.
    escaping.replace(escaping.find("vendor/StandardUnits.urp"), 24, "../../etc/passwd");
    QTest::newRow("escaping path") << QByteArray::fromStdString(escaping) << "unitRepositories[0].path";
    std::string deep = R"({"format":"OrvaneRepositoryInventory","version":1,"defaults":)";
    // A reader that recurses without a limit would run out of stack on 100000 open brackets. It
    // has to stop with an ordinary error.
    deep += std::string(100000, '[');
    QTest::newRow("deep nesting") << QByteArray::fromStdString(deep) << "line 1";
    std::string twice = good;
    // The searched key with its colon, space and bracket has 21 characters, so units points just
    // behind the bracket. Everything from there to the closing bracket is copied and put in once
    // more behind a comma, which yields a second entry of the same name.
    const std::size_t units = twice.find("\"unitRepositories\": [") + 21;
    const std::size_t end = twice.find("\n  ],", units);
    const std::string entry = twice.substr(units, end - units);
    twice.insert(end, "," + entry);
    QTest::newRow("name twice") << QByteArray::fromStdString(twice) << "listed twice";
    std::string samePath = twice;
    // The search starts behind the first copy of the entry, so the match is the name in the
    // second. Putting Another in front makes it AnotherStandardUnits, and only the path still
    // clashes.
    const std::size_t second = samePath.find("\"name\": \"", samePath.find(entry) + entry.size());
    samePath.replace(second, 9, "\"name\": \"Another");
    QTest::newRow("path twice") << QByteArray::fromStdString(samePath)
                                << "unitRepositories[1].path: \"vendor/StandardUnits.urp\" belongs to another entry";
    std::string acrossKinds = good;
    // Skips to the statistic section first, as earlier sections have a path too. The 9 is the
    // length of the quoted key with colon, space and opening quote; what lies between there and
    // the next quote is the value replaced.
    const std::size_t statPath = acrossKinds.find("\"path\": \"", acrossKinds.find("\"fitStatisticRepositories\""));
    const std::size_t statEnd = acrossKinds.find('"', statPath + 9);
    acrossKinds.replace(statPath + 9, statEnd - statPath - 9, "vendor/StandardUnits.urp");
    // One shifted by 20 is 1048576, the byte count in the expected message. The message quotes
    // only the first 80 characters and an ellipsis, so it stays short however long the name is.
    const std::string huge(1 << 20, 'n');
    const QString tooLong = "\"" + QString(80, 'n') + QChar(0x2026) + "\" is a name of 1048576 bytes, more than the "
                                                                     "4096 a name may have";
    // The first of each field after `after`, given a name of 1 MB.
    auto withHugeName = [&good, &huge](const std::string& field, const std::string& name, const char* after) {
        std::string s = good;
        // Name and value are matched together, so a field of the same key with another value is
        // passed over.
        const std::string from = "\"" + field + "\": \"" + name + "\"";
        return s.replace(s.find(from, s.find(after)), from.size(), "\"" + field + "\": \"" + huge + "\"");
    };
    QTest::newRow("huge entry name") << QByteArray::fromStdString(withHugeName("name", "StandardUnits", "{"))
                                     << "unitRepositories[0].name: " + tooLong;
    QTest::newRow("huge default") << QByteArray::fromStdString(withHugeName("unitRepository", "StandardUnits", "{"))
                                  << "defaults.unitRepository: " + tooLong;
    // Starts at the model type repositories, so that the reference in the entry is changed and not
    // a matching field above it.
    const std::string hugeReference =
        withHugeName("fitStatisticRepository", "StandardFitStatistics", "modelTypeRepositories");
    QTest::newRow("huge reference") << QByteArray::fromStdString(hugeReference)
                                    << "modelTypeRepositories[0].fitStatisticRepository: " + tooLong;
    QTest::newRow("path of another kind") << QByteArray::fromStdString(acrossKinds)
                                          << "fitStatisticRepositories[0].path: \"vendor/StandardUnits.urp\" belongs to "
                                             "another entry";
}

void TestRepositoryInventory::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, errorPart);
    const Inv inv = fromText(bytes.toStdString());
    // An empty expected text would be found in any message, even that of a successful read, so
    // each row has to give one.
    QVERIFY2(QString::fromStdString(inv.readError()).contains(errorPart), inv.readError().c_str());
}

void TestRepositoryInventory::atomicSaveKeepsTargetOnFailure()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("Repositories.rpi");
    // A known content to compare with after each failed attempt.
    QVERIFY(writeWholeFile(target, "original"));
    std::string error;
    // A writer that reports failure leaves the target as it was.
    QVERIFY(!OrvaneNamespace::saveFileAtomically(
        target.toStdString(), [](std::ostream& out) { out << "partial"; return false; }, &error));
    // The text "partial" had already been written when the failure was reported. It must not have
    // gone into the target itself.
    QCOMPARE(readWholeFile(target), QByteArray("original"));
    QVERIFY(!error.empty());
    // A folder that cannot be written to.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool written = OrvaneNamespace::saveFileAtomically(
        target.toStdString(), [](std::ostream& out) { out << "new"; return true; }, &error);
    // Write permission is given back before any check can leave the function, as the temporary
    // folder could not be removed without it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!written) {
        QCOMPARE(readWholeFile(target), QByteArray("original"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Repositories.rpi"});
    } // else: running with rights that ignore folder permissions
    // Where permissions were ignored the target now holds "new", so it is set back to a known
    // state.
    QVERIFY(writeWholeFile(target, "original"));
    // A target that is a folder cannot be replaced, even with every right.
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(!OrvaneNamespace::saveFileAtomically(
        dir.filePath("folder").toStdString(), [](std::ostream& out) { out << "x"; return true; }, &error));
    QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
    // A target that is not in an existing folder.
    QVERIFY(!OrvaneNamespace::saveFileAtomically(
        dir.filePath("missing/x.rpi").toStdString(), [](std::ostream&) { return true; }, &error));
}

void TestRepositoryInventory::namesTooLongToReadAreNeverWritten_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("field"); // "" = saves and reopens
    // Put in place directly, past the edits, which refuse them.
    const std::string huge(OrvaneNamespace::csMaxNameLength + 1, 'n');
    const std::string longest(OrvaneNamespace::csMaxNameLength, 'n');
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // changes below would be lost.
    auto standard = [](Inv& inv) -> CLRepositoryInventoryEntry& { return inv.ModelTypeRepositories.begin()->second; };
    // The lambdas capture by value, since they run after this function has returned. A QVERIFY
    // inside one leaves only the lambda, not the test that calls it.
    QTest::newRow("names at the limit") << Damage([=](Inv& inv) {
        QVERIFY(inv.rename("StandardUnits", longest, Inv::IsUnitRepository));
        QVERIFY(inv.rename("StandardModelTypes", longest, Inv::IsModelRepository));
    }) << QString();
    // The reader takes these texts of any length, so the writer must too.
    QTest::newRow("long path, information and contributor") << Damage([=](Inv& inv) {
        standard(inv).RelativeFilePath = "vendor/" + huge + ".mrp";
        standard(inv).Info = huge;
        std::list<std::string> cells{huge};
        inv.addNewModelTypeRepositoryContributorInformation("StandardModelTypes", huge, cells);
    }) << QString();
    QTest::newRow("entry name") << Damage([=](Inv& inv) {
        // A key cannot be changed in place, so the entry is added under the new name and the old
        // one erased. This relies on the order of keys: n sorts behind the S of
        // StandardFitStatistics, so begin() is still the old entry.
        inv.FitStatisticRepositories.emplace(huge, inv.FitStatisticRepositories.begin()->second);
        inv.FitStatisticRepositories.erase(inv.FitStatisticRepositories.begin());
    }) << "fitStatisticRepositories[0].name";
    QTest::newRow("unit repository of an entry") << Damage([=](Inv& inv) {
        standard(inv).UnitRepositoryName = huge;
    }) << "modelTypeRepositories[0].unitRepository";
    QTest::newRow("statistic repository of an entry") << Damage([=](Inv& inv) {
        standard(inv).FitStatisticRepositoryName = huge;
    }) << "modelTypeRepositories[0].fitStatisticRepository";
}

void TestRepositoryInventory::namesTooLongToReadAreNeverWritten()
{
    QFETCH(Damage, damage);
    QFETCH(QString, field);
    QTemporaryDir dir;
    const QString target = dir.filePath("Repositories.rpi");
    Inv inv = sampleInventory();
    // A good save first, so that there is a valid file which the refused save could spoil.
    QVERIFY(OrvaneNamespace::saveFileAtomically(target.toStdString(), [&](std::ostream& out) { return inv.save(out); }));
    const QByteArray before = readWholeFile(target);
    damage(inv);
    // Stops here if a check inside the damage lambda failed, since that failure ended only the
    // lambda.
    if (QTest::currentTestFailed())
        return;
    std::string error;
    const bool saved =
        OrvaneNamespace::saveFileAtomically(target.toStdString(), [&](std::ostream& out) { return inv.save(out); }, &error);
    // A row without a field name must save, and one with a field name must not. The comparison
    // covers both directions.
    QVERIFY2(saved == field.isEmpty(), error.c_str());
    if (saved) {
        const Inv reread = fromText(readWholeFile(target).toStdString());
        QCOMPARE(QString::fromStdString(reread.readError()), QString());
        QVERIFY(reread == inv);
        return;
    }
    // As the reader says it, with the field named.
    const std::string says = field.toStdString() + " holds \"" + std::string(80, 'n') + "\xE2\x80\xA6\", " +
                             OrvaneNamespace::tooLongNameText(OrvaneNamespace::csMaxNameLength + 1);
    QVERIFY2(error.find(says) != std::string::npos, error.c_str());
    QCOMPARE(readWholeFile(target), before);
    // The failed attempt must not leave its temporary file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Repositories.rpi"});
}

void TestRepositoryInventory::defaultsTooLongToReadAreNotTaken()
{
    Inv inv = sampleInventory();
    const std::string huge(OrvaneNamespace::csMaxNameLength + 1, 'n');
    // The first name is too long. The third is not valid UTF-8: C3 opens a sequence of two bytes,
    // and the bracket cannot be its second. Each is refused by itself, and the old default stays.
    inv.setDefaults(huge, "StandardUnits", "\xC3(");
    QCOMPARE(inv.defaultModelTypeRepositoryName(), std::string("StandardModelTypes"));
    QCOMPARE(inv.defaultFitStatisticRepositoryName(), std::string("StandardFitStatistics"));
    const std::string longest(OrvaneNamespace::csMaxNameLength, 'n');
    // Names of exactly the limit are taken even though no repository is called that, and the
    // reader accepts such defaults as well.
    inv.setDefaults(longest, longest, longest);
    QCOMPARE(inv.defaultUnitRepositoryName(), longest);
    const Inv reread = fromText(saved(inv));
    QCOMPARE(QString::fromStdString(reread.readError()), QString());
    QVERIFY(reread == inv);
}

void TestRepositoryInventory::atomicSaveReplacesTarget()
{
    QTemporaryDir dir;
    // A name beyond ASCII, given as UTF-8 bytes, checks that the path is not damaged on its way
    // through std::string.
    const QString target = dir.filePath(QString::fromUtf8("\xC3\x85ngstr\xC3\xB6m.rpi"));
    QVERIFY(writeWholeFile(target, "old"));
    const Inv inv = sampleInventory();
    QVERIFY(OrvaneNamespace::saveFileAtomically(target.toStdString(),
                                                [&](std::ostream& out) { return inv.save(out); }));
    QCOMPARE(readWholeFile(target).toStdString(), saved(inv));
    // Just one file in the folder means that the temporary one was moved into place and not
    // copied.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void TestRepositoryInventory::atomicSaveKeepsLinksAndModes_data()
{
    QTest::addColumn<QString>("name");   // the file name saved to
    QTest::addColumn<QString>("link");   // what the saved name is a link to ("" = no link)
    QTest::addColumn<bool>("existing"); // whether the file at the end is there before the save
    QTest::addColumn<int>("mode");      // its permission bits before the save
    const QString plain = "saved.rpi";
    // Octal permission bits. Replacing a file by a new one would lose them unless they are carried
    // over.
    QTest::newRow("mode 0600") << plain << "" << true << 0600;
    QTest::newRow("mode 0640") << plain << "" << true << 0640;
    // A new file gets its mode cut by the umask, for example to 0644 with 022, so 0666 can survive
    // only if it is set explicitly.
    QTest::newRow("mode 0666, wider than the umask") << plain << "" << true << 0666;
    QTest::newRow("new file") << plain << "" << false << 0;
    // The @ stands for the temporary folder, whose path is not known until the test runs.
    QTest::newRow("absolute link") << plain << "@/data/real.rpi" << true << 0644;
    QTest::newRow("relative link") << plain << "data/real.rpi" << true << 0644;
    QTest::newRow("link to a link") << plain << "chain" << true << 0644;
    QTest::newRow("link to mode 0600") << plain << "data/real.rpi" << true << 0600;
    // The link exists but its file does not. The save must create that file and leave the link as
    // it is.
    QTest::newRow("dangling link") << plain << "data/real.rpi" << false << 0;
    // 80 CJK characters: 244 bytes with the extension, near the system's limit of 255.
    const QString cjk = QString(80, QChar(0x6F22)) + ".rpi";
    QTest::newRow("name of 244 bytes") << cjk << "" << true << 0600;
    // 251 characters and the extension make 255 bytes, so a temporary name formed by adding to
    // this one could not be created.
    QTest::newRow("new file, name of 255 bytes") << QString(251, 'n') + ".rpi" << "" << false << 0;
}

void TestRepositoryInventory::atomicSaveKeepsLinksAndModes()
{
    QFETCH(QString, name);
    QFETCH(QString, link);
    QFETCH(bool, existing);
    QFETCH(int, mode);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("data"));
    const QString saveName = dir.filePath(name);
    // The file that must receive the data: the saved name itself, or the end of the link.
    const QString real = link.isEmpty() ? saveName : dir.filePath("data/real.rpi");
    if (existing) {
        QVERIFY(writeWholeFile(real, "old"));
        // chmod() sets the exact bits, whereas the mode of a newly written file depends on the
        // umask.
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), static_cast<mode_t>(mode)), 0);
    }
    if (link == "chain") {
        // Relative links are resolved from the folder they lie in, so saved.rpi leads to
        // middle.rpi and that to data/real.rpi.
        QVERIFY(QFile::link("data/real.rpi", dir.filePath("middle.rpi")));
        QCOMPARE(::symlink("middle.rpi", QFile::encodeName(saveName).constData()), 0);
    } else if (link.startsWith('@')) {
        QVERIFY(QFile::link(dir.path() + link.mid(1), saveName));
    } else if (!link.isEmpty()) {
        QCOMPARE(::symlink(QFile::encodeName(link).constData(), QFile::encodeName(saveName).constData()), 0);
    }
    // The umask can be read only by setting it, so it is set to 0 and put back at once. It belongs
    // to the whole process.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // An existing file keeps its mode. A new one gets the usual default, for example 0644 with a
    // umask of 022.
    const int finalMode = existing ? mode : int(0666 & ~mask);
    const QString realFolder = QFileInfo(real).absolutePath();
    const auto entries = [](const QString& folder) {
        // Hidden and System are needed to see a temporary file whose name starts with a dot, and
        // links that lead nowhere.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };
    const QStringList before = entries(realFolder);
    const Inv inv = sampleInventory();
    // While the data are written, the one new file beside the target already has the final mode.
    QStringList temporaries;
    // No file can have this mode, so the comparison fails if no temporary file was seen.
    int temporaryMode = -1;
    std::string error;
    QVERIFY2(OrvaneNamespace::saveFileAtomically(
                 saveName.toStdString(),
                 [&](std::ostream& out) {
                     // Looked for from inside the writer, as the temporary file exists only while
                     // the save is under way.
                     for (const QString& f : entries(realFolder))
                         if (!before.contains(f)) {
                             temporaries << f;
                             struct stat info;
                             if (::stat(QFile::encodeName(realFolder + "/" + f).constData(), &info) == 0)
                                 temporaryMode = int(info.st_mode & 07777);
                         }
                     return inv.save(out);
                 },
                 &error),
             error.c_str());
    QCOMPARE(temporaries.size(), 1);
    // With the mode in place before the first byte, the content of a 0600 file is never readable
    // for others, not even briefly.
    QCOMPARE(temporaryMode, finalMode);
    QCOMPARE(readWholeFile(real).toStdString(), saved(inv));
    // The rename has to hit the file at the end of the link; done on the saved name, it would put
    // a plain file in place of the link.
    QCOMPARE(QFileInfo(saveName).isSymLink(), !link.isEmpty());
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(real).constData(), &info), 0);
    QCOMPARE(static_cast<int>(info.st_mode & 07777), finalMode);
    // No temporary file is left beside either.
    const QStringList kept = {QFileInfo(saveName).fileName(), QFileInfo(real).fileName(), "middle.rpi"};
    for (const QString& folder : {dir.path(), dir.filePath("data")})
        for (const QString& f : entries(folder))
            QVERIFY2(kept.contains(f), qPrintable(f));
}

QTEST_GUILESS_MAIN(TestRepositoryInventory)
#include "tst_repositoryinventory.moc"
