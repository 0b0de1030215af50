// The core's partition and category matrix edits: the partition rule, the codes of every edit,
// and that each accepted edit saves a file that reopens.

#include "CoreEditCheck.h"
#include "CoreSamples.h"
#include "PartitionFixture.h"

#include <QtTest>

#include <boost/nowide/fstream.hpp>

#include <cmath>
#include <memory>
#include <sstream>

// Lets the tree column of newModelTypeHasBothPartitions carry a std::shared_ptr through QTest's
// table. The macro has to stand at global scope and ahead of the first use of the type with
// addColumn or QFETCH.
Q_DECLARE_METATYPE(std::shared_ptr<CLProtoModel>)

using namespace OrvaneNamespace;
using PartitionFixture::dump;
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;

namespace {

// Empty and repeated entries are passed on as they are, because some addCategory rows test how the
// partition treats them.
std::list<std::string> members(const QStringList& list)
{
    std::list<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// The fixture with both partitions generated.
RepPtr regenerated()
{
    RepPtr rep(PartitionFixture::repository());
    // Spectrum alone gets partitions here. NoPartitions stays without, which the rows expecting
    // ewPartitionIsUnavailable depend on.
    rep->regeneratePartitions("Spectrum");
    return rep;
}

CLProtoModel* spectrum(const RepPtr& rep) { return rep->modelType("Spectrum"); }

// Read in binary mode, so that no line ending is translated before the byte for byte comparison in
// readAndResaveKeepsMissingPartitions. A file that cannot be opened gives an empty string, not an
// error, and callers have to notice that themselves.
std::string shippedSample()
{
    boost::nowide::ifstream in((std::string(ORVANE_SOURCE_DIR) + "/" + CoreSamples::sampleRelativePath()).c_str(),
                               std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Turns the null that the partition returns for a refusal into false. The tests call it as
// ::addCategory, because inside the class the slot addCategory() hides the plain name; the leading
// :: still finds it in the unnamed namespace.
bool addCategory(CLPartition* p, const std::string& name, const QStringList& list)
{
    std::list<std::string> m = members(list);
    return p->addCategory(name, &m) != nullptr;
}

// Shows a branch as text: the names of a path are joined by a slash and the paths by a space. The
// two paths scheme, Transition and scheme, Level, Transition become scheme/Transition
// scheme/Level/Transition.
QString pathsOf(const CLCompBranch* b)
{
    QStringList paths;
    for (const std::list<std::string>* path : b->ObjectPaths) {
        QStringList names;
        for (const std::string& n : *path)
            names << QString::fromStdString(n);
        paths << names.join("/");
    }
    return paths.join(" ");
}

} // namespace

// Typically a test takes a new repository, edits it through checkModelRepositoryEdit with the code
// it expects, then compares the result as text from dump. For a partition dump gives one line per
// category, the rest category last; for a matrix it gives row names, column names and the elements
// that are not 0. Objects are also compared by pointer where an edit has to work in place, and
// retiredObjects is counted where a category has to go.
class TestCorePartitionEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void regenerateBuildsBothPartitions();
    void newModelTypeHasBothPartitions_data();
    void newModelTypeHasBothPartitions();
    void readAndResaveKeepsMissingPartitions_data();
    void readAndResaveKeepsMissingPartitions();
    void modelTypeReadWithoutPartitionsGetsThem();
    void complexIntegerPropertiesAreReal();
    void addCategory_data();
    void addCategory();
    void addCategoryRefusesTakenName();
    void renameCategory_data();
    void renameCategory();
    void removeCategory_data();
    void removeCategory();
    void simplify();
    void simplifyHandMadeCategory();
    void regenerateFollowsModelType();
    void renamesReachThePartition();
    void matrixEdits_data();
    void matrixEdits();
    void readerRefusesWhatEditsRefuse_data();
    void readerRefusesWhatEditsRefuse();
};

// Numbers are split by type: floating point and complex ones go to the real partition, integers to
// the integer one. Vectors and complex numbers are listed by component, so a vector of length 3
// gives Position::_0 to Position::_2 and a complex number gives Coupling::.re and Coupling::.im.
void TestCorePartitionEdits::regenerateBuildsBothPartitions()
{
    RepPtr rep(PartitionFixture::repository());
    CLProtoModel* m = spectrum(rep);
    QVERIFY(!m->Partition && !m->intPartition);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->regeneratePartitions("Spectrum")); }, ewOk));
    QVERIFY(m->Partition && m->Partition->isReal());
    QVERIFY(m->intPartition && !m->intPartition->isReal());
    QCOMPARE(dump(m->Partition),
             QStringList{"UnCategorized: Frequency, Position::_0, Position::_1, Position::_2, Coupling::.re, "
                         "Coupling::.im, Energy, Strength"});
    QCOMPARE(dump(m->intPartition), QStringList{"UnCategorized: Count, Grid::_0, Grid::_1, Degeneracy"});
    // An object type reached along two paths: one branch listing both.
    const CLsubCategory* strength = m->Partition->TheRest->subcategoryList()->back();
    QCOMPARE(QString::fromStdString(strength->name()), QStringLiteral("Strength"));
    QCOMPARE(strength->BranchList.size(), std::size_t(1));
    QCOMPARE(pathsOf(strength->BranchList.front()), QStringLiteral("scheme/Transition scheme/Level/Transition"));
    // The rest category carries no matrix; matrixEdits relies on this where it expects none.
    QVERIFY(!m->Partition->TheRest->defaultRealMatrix());

    // Again: the partition objects stay.
    CLPartition* real = m->Partition;
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->regeneratePartitions("Spectrum")); }, ewOk));
    QCOMPARE(m->Partition, real);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->regeneratePartitions("Nothing")); },
                                                ewThereIsNoSuchModelType));
}

// The string lists are the expected dumps of both partitions. Shared ownership keeps each tree
// alive in the table after this function returns, which matters because the test takes a raw root
// pointer from it.
void TestCorePartitionEdits::newModelTypeHasBothPartitions_data()
{
    typedef CLProtoProperty P;
    QTest::addColumn<std::shared_ptr<CLProtoModel>>("tree"); // holds the root the new model type copies
    QTest::addColumn<QStringList>("real");
    QTest::addColumn<QStringList>("integer");

    std::shared_ptr<CLProtoModel> bare(new CLProtoModel);
    bare->addObjectType("scheme", nullptr);
    // Even without a property both partitions exist and show an empty rest category, hence the
    // text that ends after the colon and blank.
    QTest::newRow("a bare root") << bare << QStringList{"UnCategorized: "} << QStringList{"UnCategorized: "};

    std::shared_ptr<CLProtoModel> full(new CLProtoModel);
    CLProtoPhysObjNot* root = full->addObjectType("scheme", nullptr);
    CLProtoPhysObjNot* level = full->addObjectType("Level", root);
    PartitionFixture::addProperty(root, "Mass", P::ntDouble, P::stScalar);
    PartitionFixture::addProperty(root, "Count", P::ntLong, P::stScalar);
    PartitionFixture::addProperty(root, "Position", P::ntDouble, P::stVector, {2});
    // A property without a decided type belongs to neither partition: Undecided is missing from
    // both expectations below.
    PartitionFixture::addProperty(root, "Undecided", P::ntUndefined, P::stUndefined);
    PartitionFixture::addProperty(level, "Energy", P::ntDouble, P::stScalar);
    PartitionFixture::addProperty(level, "Degeneracy", P::ntInt, P::stScalar);
    QTest::newRow("a root with properties and a child")
        << full << QStringList{"UnCategorized: Mass, Position::_0, Position::_1, Energy"}
        << QStringList{"UnCategorized: Count, Degeneracy"};
}

void TestCorePartitionEdits::newModelTypeHasBothPartitions()
{
    QFETCH(std::shared_ptr<CLProtoModel>, tree);
    QFETCH(QStringList, real);
    QFETCH(QStringList, integer);
    CLProtoModel fresh(tree->treeRoot(), "Fresh");
    QVERIFY(fresh.Partition && fresh.Partition->isReal());
    QVERIFY(fresh.intPartition && !fresh.intPartition->isReal());
    QCOMPARE(dump(fresh.Partition), real);
    QCOMPARE(dump(fresh.intPartition), integer);
    for (const CLPartition* p : {fresh.Partition, fresh.intPartition}) {
        // The rest category is in neither the list nor the map of categories, yet a lookup with
        // csPossibleCategory finds it. Code that walks Categories therefore has to treat TheRest
        // separately.
        QVERIFY(p->Categories.empty() && p->CategoriesMap.empty());
        QVERIFY(p->TheRest && p->TheRest->subcategoryList());
        QVERIFY(p->category(csPossibleCategory) == p->TheRest);
    }

    // Stored, saved and reopened with them; the rest category's members can make a category.
    RepPtr rep(PartitionFixture::repository());
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->addModelType(&fresh)); }, ewOk));
    CLProtoModel* stored = rep->modelType("Fresh");
    QVERIFY(stored && stored->Partition && stored->intPartition);
    // Compared by content with operator==, as the stored partitions need not be the same objects
    // as those of fresh.
    QVERIFY(*stored->Partition == *fresh.Partition && *stored->intPartition == *fresh.intPartition);
    const std::vector<std::string> first = stored->Partition->TheRest->memberNames();
    // The bare root has no member to take, so this step runs just for the other row, where the
    // first member is Mass and the new line reads Cat: Mass.
    if (!first.empty()) {
        std::list<std::string> taken{first.front()};
        ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
            *rep, [&] { return stored->Partition->addCategory("Cat", &taken) ? int(ewOk) : int(ewNotOk); }, ewOk));
        QCOMPARE(dump(stored->Partition).first(), QString("Cat: ") + QString::fromStdString(first.front()));
    }
}

void TestCorePartitionEdits::readAndResaveKeepsMissingPartitions_data()
{
    QTest::addColumn<bool>("modelTypeFile"); // else a model type repository
    QTest::addColumn<QString>("modelType");
    QTest::addColumn<QByteArray>("file"); // empty: the fixture saved

    const QByteArray shipped = QByteArray::fromStdString(shippedSample());
    // An unreadable sample must stop here: an empty file column means that the fixture is saved
    // instead, so the first row would silently test something else.
    QVERIFY(!shipped.isEmpty());
    QTest::newRow("the shipped sample") << false << "Pendulum" << shipped;
    QTest::newRow("a repository") << false << "NoPartitions" << QByteArray();
    QTest::newRow("a model type file") << true << "NoPartitions" << QByteArray();
}

void TestCorePartitionEdits::readAndResaveKeepsMissingPartitions()
{
    QFETCH(bool, modelTypeFile);
    QFETCH(QString, modelType);
    QFETCH(QByteArray, file);
    RepPtr fixture(PartitionFixture::repository());
    std::string bytes = file.toStdString();
    if (bytes.empty()) {
        std::ostringstream out;
        QVERIFY(modelTypeFile ? fixture->modelType(modelType.toStdString())->save(out) : fixture->save(out));
        bytes = out.str();
    }
    // Makes sure the input has a missing partition at all; without one the comparison at the end
    // would say nothing about it.
    QVERIFY(bytes.find("\"partition\": null") != std::string::npos);
    std::istringstream in(bytes);
    std::ostringstream again;
    if (modelTypeFile) {
        CLProtoModel read(in, nullptr);
        QCOMPARE(QString::fromStdString(read.readError()), QString());
        // Reading must leave both pointers null rather than generate partitions, since generated
        // ones would be written out and change the bytes.
        QVERIFY(!read.Partition && !read.intPartition);
        QVERIFY(read.save(again));
    } else {
        CLProtoModelRepository read(in, "/repositories", nullptr);
        QCOMPARE(QString::fromStdString(read.readError()), QString());
        const CLProtoModel* m = read.modelType(modelType.toStdString());
        QVERIFY(m && !m->Partition && !m->intPartition);
        QVERIFY(read.save(again));
    }
    QVERIFY(again.str() == bytes);
}

// A type read without partitions can be given them later by a regenerate. A dump of size 1 means
// that the rest category stands alone, as no user category has been made yet.
void TestCorePartitionEdits::modelTypeReadWithoutPartitionsGetsThem()
{
    std::istringstream in(shippedSample());
    RepPtr rep(new CLProtoModelRepository(in, "/repositories", nullptr));
    CLProtoModel* m = rep->modelType("Pendulum");
    QVERIFY(m && !m->Partition && !m->intPartition);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->regeneratePartitions("Pendulum")); }, ewOk));
    QVERIFY(m->Partition && m->intPartition);
    QVERIFY(!m->Partition->TheRest->memberNames().empty());
    QCOMPARE(dump(m->Partition).size(), 1);
    QCOMPARE(dump(m->intPartition).size(), 1);
    // The other model type without them is left as it was read.
    QVERIFY(!rep->modelType("DecayChain")->Partition && !rep->modelType("DecayChain")->intPartition);
}

// A complex integer is split into .re and .im in the real partition although its parts are whole
// numbers, and the integer partition stays as it was. The new rows follow Strength because both
// properties belong to Transition.
void TestCorePartitionEdits::complexIntegerPropertiesAreReal()
{
    RepPtr rep(PartitionFixture::repository());
    CLProtoModel* m = spectrum(rep);
    PartitionFixture::addProperty(m->objectType("Transition"), "Amplitude", CLProtoProperty::ntComplexInt,
                                  CLProtoProperty::stScalar);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->regeneratePartitions("Spectrum")); }, ewOk));
    QVERIFY(dump(m->Partition).first().endsWith(", Strength, Amplitude::.re, Amplitude::.im"));
    QCOMPARE(dump(m->intPartition), QStringList{"UnCategorized: Count, Grid::_0, Grid::_1, Degeneracy"});
}

// The new category lists its members in the order asked for, while the rest keeps its own order
// without them. Taking Position::_0 and Position::_2 leaves Position::_1 behind, so a property can
// be split between categories.
void TestCorePartitionEdits::addCategory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QStringList>("partition"); // empty: refused

    QTest::newRow("components and a property")
        << "Cat" << QStringList{"Position::_0", "Position::_2", "Frequency"}
        << QStringList{"Cat: Position::_0, Position::_2, Frequency",
                       "UnCategorized: Position::_1, Coupling::.re, Coupling::.im, Energy, Strength"};
    QTest::newRow("empty and repeated names are ignored")
        << "Cat" << QStringList{"", "Energy", "Energy", ""}
        << QStringList{"Cat: Energy",
                       "UnCategorized: Frequency, Position::_0, Position::_1, Position::_2, Coupling::.re, "
                       "Coupling::.im, Strength"};
    // Taking the last component removes the property from the rest, but the category still shows
    // the two components, in the order given. Joining them into Coupling is left to
    // simplifyPartition.
    QTest::newRow("every component of a property") << "Cat" << QStringList{"Coupling::.im", "Coupling::.re"}
                                                   << QStringList{"Cat: Coupling::.im, Coupling::.re",
                                                                  "UnCategorized: Frequency, Position::_0, "
                                                                  "Position::_1, Position::_2, Energy, Strength"};
    // A member has to be written as the rest shows it. Position is listed by component here, so
    // the bare property name does not match.
    QTest::newRow("names the rest does not show") << "Cat" << QStringList{"Nope", "Position", "Energy::x", "::"}
                                                  << QStringList();
    QTest::newRow("only the empty name") << "Cat" << QStringList{""} << QStringList();
    QTest::newRow("empty category name") << "" << QStringList{"Energy"} << QStringList();
    QTest::newRow("the rest category's name") << "UnCategorized" << QStringList{"Energy"} << QStringList();
}

void TestCorePartitionEdits::addCategory()
{
    QFETCH(QString, name);
    QFETCH(QStringList, members);
    QFETCH(QStringList, partition);
    RepPtr rep = regenerated();
    CLPartition* p = spectrum(rep)->Partition;
    const QStringList before = dump(p);
    // An empty expected partition stands for a refusal, so it selects the code and, below, the
    // unchanged dump.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, boolEdit([&] { return ::addCategory(p, name.toStdString(), members); }),
                                                partition.isEmpty() ? ewNotOk : ewOk));
    QCOMPARE(dump(p), partition.isEmpty() ? before : partition);
    if (partition.isEmpty())
        return;
    // The new category's default matrix: the identity over its members in the order shown.
    const CLCategory* c = p->category(name.toStdString());
    QVERIFY(c);
    QStringList diagonal;
    for (const std::string& m : c->memberNames())
        diagonal << QString::fromStdString(m + "/" + m + "=1");
    // Derives the matrix's row and column text from the expected line: Cat: Position::_0,
    // Position::_2, Frequency loses the name and the blanks and becomes
    // Position::_0,Position::_2,Frequency. Splitting at colon and blank leaves the members whole,
    // since the double colon inside them is not followed by a blank.
    const QString shown = QString(partition.first()).section(": ", 1).split(", ").join(",");
    QCOMPARE(dump(c->defaultRealMatrix()), shown + " | " + shown + " | " + diagonal.join(" "));
}

// Each refusal has a single cause: Energy is still free when the name Cat is taken, and the name
// Other is free when Frequency is already used.
void TestCorePartitionEdits::addCategoryRefusesTakenName()
{
    RepPtr rep = regenerated();
    CLPartition* p = spectrum(rep)->Partition;
    QVERIFY(::addCategory(p, "Cat", {"Frequency"}));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, boolEdit([&] { return ::addCategory(p, "Cat", {"Energy"}); }),
                                                ewNotOk));
    // Members that another category took are not in the rest any more.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, boolEdit([&] { return ::addCategory(p, "Other", {"Frequency"}); }), ewNotOk));
}

// Names are unique within one partition, not across both, so Counting is free for a real category.
// The rest category can be neither source nor target, and renaming a category to its own name
// counts as success, not as a collision. The codes also separate a model type without partitions
// from one that does not exist.
void TestCorePartitionEdits::renameCategory_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("real");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("code");

    QTest::newRow("renamed") << "Spectrum" << true << "Cat" << "Renamed" << int(ewOk);
    QTest::newRow("same name") << "Spectrum" << true << "Cat" << "Cat" << int(ewOk);
    QTest::newRow("taken") << "Spectrum" << true << "Cat" << "Other" << int(ewNameCollision);
    QTest::newRow("taken in the other partition only") << "Spectrum" << true << "Cat" << "Counting" << int(ewOk);
    QTest::newRow("unknown") << "Spectrum" << true << "Nope" << "X" << int(ewNoSuchCategory);
    QTest::newRow("of the other partition") << "Spectrum" << false << "Cat" << "X" << int(ewNoSuchCategory);
    QTest::newRow("the rest category") << "Spectrum" << true << "UnCategorized" << "X" << int(ewForbidden);
    QTest::newRow("to the rest category") << "Spectrum" << true << "Cat" << "UnCategorized" << int(ewForbidden);
    QTest::newRow("empty") << "Spectrum" << true << "Cat" << "" << int(ewIllegalName);
    QTest::newRow("white space") << "Spectrum" << true << "Cat" << "a b" << int(ewIllegalName);
    QTest::newRow("no partition") << "NoPartitions" << true << "Cat" << "X" << int(ewPartitionIsUnavailable);
    QTest::newRow("no model type") << "Nothing" << true << "Cat" << "X" << int(ewThereIsNoSuchModelType);
}

void TestCorePartitionEdits::renameCategory()
{
    QFETCH(QString, model);
    QFETCH(bool, real);
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(int, code);
    RepPtr rep = regenerated();
    CLPartition* p = spectrum(rep)->Partition;
    QVERIFY(::addCategory(p, "Cat", {"Frequency"}));
    QVERIFY(::addCategory(p, "Other", {"Energy"}));
    QVERIFY(::addCategory(spectrum(rep)->intPartition, "Counting", {"Count"}));
    // Kept from before the edit, to tell a renamed object from a replacement with the same
    // content.
    CLCategory* cat = p->category("Cat");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] {
        return int(rep->changeNameOfCategory(model.toStdString(), real, oldName.toStdString(), newName.toStdString()));
    }, code));
    // The rows that succeed all work on the real partition of Spectrum, so p is the right place to
    // look without consulting model and real again.
    if (code == ewOk) {
        // In place: the same object under its new name, the old name free.
        QCOMPARE(p->category(newName.toStdString()), cat);
        QCOMPARE(QString::fromStdString(cat->name()), newName);
        if (newName != oldName)
            QVERIFY(!p->category(oldName.toStdString()));
    } else {
        QCOMPARE(p->category("Cat"), cat);
    }
}

void TestCorePartitionEdits::removeCategory_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("code");
    QTest::newRow("removed") << "Spectrum" << "Cat" << int(ewOk);
    QTest::newRow("the rest category") << "Spectrum" << "UnCategorized" << int(ewForbidden);
    QTest::newRow("unknown") << "Spectrum" << "Nope" << int(ewNoSuchCategory);
    QTest::newRow("no partition") << "NoPartitions" << "Cat" << int(ewPartitionIsUnavailable);
    QTest::newRow("no model type") << "Nothing" << "Cat" << int(ewThereIsNoSuchModelType);
}

void TestCorePartitionEdits::removeCategory()
{
    QFETCH(QString, model);
    QFETCH(QString, category);
    QFETCH(int, code);
    RepPtr rep = regenerated();
    CLPartition* p = spectrum(rep)->Partition;
    QVERIFY(::addCategory(p, "Cat", {"Position::_0", "Energy"}));
    // Counted after the set-up and before the edit, so that the difference is the removal's alone:
    // the category is kept among the retired objects, not just dropped.
    const std::size_t retired = rep->retiredObjects().size();
    const QStringList before = dump(p);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] {
        return int(rep->removeCategory(model.toStdString(), true, category.toStdString()));
    }, code));
    if (code != ewOk) {
        QCOMPARE(dump(p), before);
        return;
    }
    // The members go back to the rest category: a component joins its property's branch there.
    QCOMPARE(dump(p), QStringList{"UnCategorized: Frequency, Position::_1, Position::_2, Position::_0, "
                                  "Coupling::.re, Coupling::.im, Strength, Energy"});
    // Five properties behind eight rows: Frequency, Position, Coupling, Strength and Energy.
    // Energy comes last because its entry had left the rest completely, whereas Position still had
    // one there for Position::_0 to join, behind Position::_2.
    QCOMPARE(p->TheRest->subcategoryList()->size(), std::size_t(5));
    QVERIFY(!p->category("Cat"));
    QCOMPARE(rep->retiredObjects().size(), retired + 1);
}

void TestCorePartitionEdits::simplify()
{
    RepPtr rep = regenerated();
    CLProtoModel* m = spectrum(rep);
    CLPartition* p = m->Partition;
    // Position is given whole and Coupling in part, so one edit shows both outcomes: Position
    // collapses to one row, while Coupling::.re stays because Coupling::.im is in the rest. The
    // element 0.5 set next differs from the default 1, which would expose a matrix that was
    // rebuilt from scratch.
    QVERIFY(::addCategory(p, "Cat", {"Coupling::.re", "Position::_0", "Position::_1", "Position::_2"}));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->setRealCategoryMatrixElement("Spectrum", "Cat", "Coupling::.re", "Coupling::.re", 0.5)); },
        ewOk));
    CLCategory* cat = p->category("Cat");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->simplifyPartition("Spectrum", true)); }, ewOk));
    // A property whose components all lie in one category becomes one property row, in the
    // rest category too; a part of a property stays as it was.
    QCOMPARE(dump(p), (QStringList{"Cat: Coupling::.re, Position",
                                   "UnCategorized: Frequency, Coupling::.im, Energy, Strength"}));
    QCOMPARE(p->category("Cat"), cat);
    // The matrix follows its members and keeps the element the user set.
    QCOMPARE(dump(cat->defaultRealMatrix()),
             QStringLiteral("Coupling::.re,Position | Coupling::.re,Position | Coupling::.re/Coupling::.re=0.5 "
                            "Position/Position=1"));
    // The integer partition is not touched.
    QCOMPARE(dump(m->intPartition), QStringList{"UnCategorized: Count, Grid::_0, Grid::_1, Degeneracy"});
    // The flag picks the partition: false now reaches the integer one, where Grid::_0 and Grid::_1
    // become Grid.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->simplifyPartition("Spectrum", false)); }, ewOk));
    QCOMPARE(dump(m->intPartition), QStringList{"UnCategorized: Count, Grid, Degeneracy"});
    // A whole property in the rest now moves as one member.
    QVERIFY(::addCategory(m->intPartition, "Grids", {"Grid"}));
    QCOMPARE(dump(m->intPartition), (QStringList{"Grids: Grid", "UnCategorized: Count, Degeneracy"}));

    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->simplifyPartition("NoPartitions", true)); },
                                                ewPartitionIsUnavailable));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->simplifyPartition("Nothing", true)); },
                                                ewThereIsNoSuchModelType));
}

void TestCorePartitionEdits::simplifyHandMadeCategory()
{
    // The sample's category names a property without a branch: simplifying drops that member, and
    // a category left with nothing goes.
    RepPtr rep(CoreSamples::standardModelTypes());
    CLProtoModel* m = rep->modelType("HarmonicOscillator");
    QVERIFY(m->intPartition->category("Counting"));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->simplifyPartition("HarmonicOscillator", true)); },
                                                ewOk));
    QCOMPARE(dump(m->Partition), (QStringList{"Energetics: Frequency", "UnCategorized: "}));
    QCOMPARE(dump(m->Partition->category("Energetics")->defaultRealMatrix()),
             QStringLiteral("Frequency | Frequency | Frequency/Frequency=1"));
    // Counting loses its last member in the next edit, so the category itself is retired;
    // Energetics above kept Frequency and stays, with a matrix of that one member.
    const std::size_t retired = rep->retiredObjects().size();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->simplifyPartition("HarmonicOscillator", false)); }, ewOk));
    QCOMPARE(dump(m->intPartition), QStringList{"UnCategorized: "});
    QCOMPARE(rep->retiredObjects().size(), retired + 1);
}

// Regenerating has to reconcile existing categories with a changed model type. Of Cat's three
// members Position::_0 survives; Position::_2 goes with the shorter vector and Frequency with its
// new name. Energy was all that Other had, so Other is retired. What is new, Width and Omega,
// enters the rest.
void TestCorePartitionEdits::regenerateFollowsModelType()
{
    RepPtr rep = regenerated();
    CLProtoModel* m = spectrum(rep);
    CLPartition* p = m->Partition;
    QVERIFY(::addCategory(p, "Cat", {"Position::_0", "Position::_2", "Frequency"}));
    QVERIFY(::addCategory(p, "Other", {"Energy"}));
    CLCategory* cat = p->category("Cat");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->setRealCategoryMatrixElement("Spectrum", "Cat", "Position::_0", "Position::_0", 0.75)); },
        ewOk));
    // This element lies in a row that disappears, so it must vanish with Frequency, while the 0.75
    // set before it has to survive.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->setRealCategoryMatrixElement("Spectrum", "Cat", "Frequency", "Position::_0", 0.5)); },
        ewOk));

    // The model type changes behind the partitions' back: a property added, one renamed, one
    // removed, one vector made shorter.
    CLProtoPhysObjNot* root = m->treeRoot();
    CLProtoPhysObjNot* level = m->objectType("Level");
    PartitionFixture::addProperty(level, "Width", CLProtoProperty::ntDouble, CLProtoProperty::stScalar);
    // The partition is not told of this rename, so a regenerate does not connect Omega with
    // Frequency: the old member is dropped and Omega starts in the rest. In
    // renamesReachThePartition the partition is told, and the membership is kept.
    root->protoProperty("Frequency")->setName("Omega");
    CLProtoProperty* energy = level->protoProperty("Energy");
    // Taken out of the list before the delete, as the list holds raw pointers and would otherwise
    // keep a dangling one.
    level->Properties.remove(energy);
    delete energy;
    QVERIFY(root->protoProperty("Position")->setLayout(CLProtoProperty::ntDouble, CLProtoProperty::stVector, {2}));

    const std::size_t retired = rep->retiredObjects().size();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->regeneratePartitions("Spectrum")); }, ewOk));
    QCOMPARE(dump(p), (QStringList{"Cat: Position::_0",
                                   "UnCategorized: Omega, Position::_1, Coupling::.re, Coupling::.im, Width, Strength"}));
    QCOMPARE(m->Partition, p);
    QCOMPARE(p->category("Cat"), cat);
    QVERIFY(!p->category("Other"));
    QCOMPARE(rep->retiredObjects().size(), retired + 1);
    QCOMPARE(dump(cat->defaultRealMatrix()), QStringLiteral("Position::_0 | Position::_0 | Position::_0/Position::_0=0.75"));
}

void TestCorePartitionEdits::renamesReachThePartition()
{
    RepPtr rep = regenerated();
    CLProtoModel* m = spectrum(rep);
    CLPartition* p = m->Partition;
    CLProtoPhysObjNot* level = m->objectType("Level");
    // Gives Level a property of the same name as Transition's, so that the partition has one row
    // Strength with a branch for either object type. The regenerate brings the new property in
    // before the category is made.
    PartitionFixture::addProperty(level, "Strength", CLProtoProperty::ntDouble, CLProtoProperty::stScalar);
    QCOMPARE(rep->regeneratePartitions("Spectrum"), ewOk);
    QVERIFY(::addCategory(p, "Cat", {"Energy", "Position::_0"}));
    QVERIFY(::addCategory(p, "Forces", {"Strength"}));
    QCOMPARE(rep->setRealCategoryMatrixElement("Spectrum", "Cat", "Energy", "Position::_0", 0.5), ewOk);
    // Changes the property and then tells the partition, both within one edit, so that the two
    // agree again when the edit is checked. The object type's name goes along because another
    // object type may have a property of the same name.
    auto renameProperty = [&](CLProtoPhysObjNot* ob, const std::string& from, const std::string& to) {
        ob->protoProperty(from)->setName(to);
        p->renameProperty(ob->name(), from, to);
        return int(ewOk);
    };
    // The property of one object type: its branch moves, the matrix keeps the user's element.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return renameProperty(level, "Energy", "Excitation"); }, ewOk));
    QCOMPARE(dump(p).first(), QStringLiteral("Cat: Excitation, Position::_0"));
    QCOMPARE(dump(p->category("Cat")->defaultRealMatrix()),
             QStringLiteral("Excitation,Position::_0 | Excitation,Position::_0 | Excitation/Excitation=1 "
                            "Excitation/Position::_0=0.5 Position::_0/Position::_0=1"));
    // Two object types' properties of one name: only the renamed one's branch leaves.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return renameProperty(level, "Strength", "Force"); }, ewOk));
    // The row splits: Transition's branch stays as Strength, Level's becomes Force behind it, and
    // the matrix gains a diagonal 1 for the new row.
    QCOMPARE(dump(p).at(1), QStringLiteral("Forces: Strength, Force"));
    QCOMPARE(dump(p->category("Forces")->defaultRealMatrix()),
             QStringLiteral("Strength,Force | Strength,Force | Strength/Strength=1 Force/Force=1"));
    // Component members follow too.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return renameProperty(m->treeRoot(), "Position", "Place"); }, ewOk));
    QCOMPARE(dump(p).first(), QStringLiteral("Cat: Excitation, Place::_0"));
    QCOMPARE(dump(p->category("Cat")->defaultRealMatrix()).section(" | ", 2),
             QStringLiteral("Excitation/Excitation=1 Excitation/Place::_0=0.5 Place::_0/Place::_0=1"));
    // An object type rename reaches the paths.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] {
        level->setName("Stage");
        CLProtoPhysObjNot* root = m->treeRoot();
        // The limits are stored under the child's name, so they are copied to the new key before
        // the old one is erased. The two partitions are told of the new name separately, as
        // neither call reaches the other one.
        root->ChildLimits["Stage"] = root->ChildLimits["Level"];
        root->ChildLimits.erase("Level");
        p->renameObjectType("Level", "Stage");
        m->intPartition->renameObjectType("Level", "Stage");
        return int(ewOk);
    }, ewOk));
    QCOMPARE(pathsOf(p->category("Cat")->subcategoryList()->front()->BranchList.front()), QStringLiteral("scheme/Stage"));
    // And a regenerate afterwards changes nothing.
    const QStringList before = dump(p);
    const QString matrix = dump(p->category("Cat")->defaultRealMatrix());
    // A name left stale by the renames would be dropped here and its property would come back in
    // the rest, as Omega does in regenerateFollowsModelType.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return int(rep->regeneratePartitions("Spectrum")); }, ewOk));
    QCOMPARE(dump(p), before);
    QCOMPARE(dump(p->category("Cat")->defaultRealMatrix()), matrix);
}

// The matrix text holds rows, columns and elements between bars, and elements equal to 0 are left
// out, which is why setting Energy/Energy to 0 shortens it.
void TestCorePartitionEdits::matrixEdits_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("matrix"); // the category's matrix afterwards

    const QString real = "Frequency,Energy | Frequency,Energy | ";
    const QString realIdentity = real + "Frequency/Frequency=1 Energy/Energy=1";
    const QString integer = "Count,Grid::_0 | Count,Grid::_0 | ";
    const QString integerIdentity = integer + "Count/Count=1 Grid::_0/Grid::_0=1";
    QTest::newRow("real element") << "real" << "Spectrum" << "Cat" << "Frequency" << "Energy" << 0.25 << int(ewOk)
                                  << real + "Frequency/Frequency=1 Frequency/Energy=0.25 Energy/Energy=1";
    QTest::newRow("real element set to 0") << "real" << "Spectrum" << "Cat" << "Energy" << "Energy" << 0.0
                                           << int(ewOk) << real + "Frequency/Frequency=1";
    QTest::newRow("real unknown row") << "real" << "Spectrum" << "Cat" << "Nope" << "Energy" << 1.0 << int(ewNotOk)
                                      << realIdentity;
    // NaN is refused, but an infinite value in the next row is accepted and shown as inf.
    QTest::newRow("real NaN") << "real" << "Spectrum" << "Cat" << "Energy" << "Energy" << std::nan("") << int(ewNotOk)
                              << realIdentity;
    QTest::newRow("real infinity") << "real" << "Spectrum" << "Cat" << "Energy" << "Energy" << HUGE_VAL << int(ewOk)
                                   << real + "Frequency/Frequency=1 Energy/Energy=inf";
    // The setter's type selects the partition, so an integer category is unknown to the real
    // setter and the other way round.
    QTest::newRow("real, integer category") << "real" << "Spectrum" << "Counting" << "Count" << "Count" << 2.0
                                            << int(ewNoSuchCategory) << integerIdentity;
    QTest::newRow("real, rest without matrix") << "real" << "Spectrum" << "UnCategorized" << "Strength" << "Strength"
                                               << 2.0 << int(ewNotOk) << "none";
    QTest::newRow("integer element") << "integer" << "Spectrum" << "Counting" << "Count" << "Grid::_0" << 7.0
                                     << int(ewOk) << integer + "Count/Count=1 Count/Grid::_0=7 Grid::_0/Grid::_0=1";
    // Above 2^53, which is 9007199254740992, a double can no longer hold each integer exactly.
    // 2^60 itself has an exact double, so the refusal is about the range and not about this one
    // value.
    QTest::newRow("integer beyond 2^53") << "integer" << "Spectrum" << "Counting" << "Count" << "Count"
                                         << std::ldexp(1.0, 60) << int(ewNotOk) << integerIdentity;
    QTest::newRow("integer, real category") << "integer" << "Spectrum" << "Cat" << "Energy" << "Energy" << 2.0
                                            << int(ewNoSuchCategory) << realIdentity;
    // Removing a column leaves the rows alone, so the matrix is no longer square: two rows, one
    // column.
    QTest::newRow("remove column") << "removeReal" << "Spectrum" << "Cat" << "" << "Energy" << 0.0 << int(ewOk)
                                   << "Frequency,Energy | Frequency | Frequency/Frequency=1";
    QTest::newRow("remove integer column") << "removeInteger" << "Spectrum" << "Counting" << "" << "Count" << 0.0
                                           << int(ewOk) << "Count,Grid::_0 | Grid::_0 | Grid::_0/Grid::_0=1";
    QTest::newRow("remove unknown column") << "removeReal" << "Spectrum" << "Cat" << "" << "Nope" << 0.0
                                           << int(ewNotOk) << realIdentity;
    QTest::newRow("remove, wrong partition") << "removeInteger" << "Spectrum" << "Cat" << "" << "Energy" << 0.0
                                             << int(ewNoSuchCategory) << realIdentity;
    QTest::newRow("default matrix") << "defaultReal" << "Spectrum" << "Cat" << "" << "" << 0.0 << int(ewOk)
                                    << realIdentity;
    QTest::newRow("default integer matrix") << "defaultInteger" << "Spectrum" << "Counting" << "" << "" << 0.0
                                            << int(ewOk) << integerIdentity;
    QTest::newRow("default matrix of the rest") << "defaultReal" << "Spectrum" << "UnCategorized" << "" << "" << 0.0
                                                << int(ewForbidden) << "none";
    QTest::newRow("default matrix, unknown") << "defaultReal" << "Spectrum" << "Nope" << "" << "" << 0.0
                                             << int(ewNoSuchCategory) << "none";
    // For a model type that cannot be edited, the matrix compared is still the one of Spectrum,
    // which must be untouched.
    QTest::newRow("no partition") << "real" << "NoPartitions" << "Cat" << "Energy" << "Energy" << 1.0
                                  << int(ewPartitionIsUnavailable) << realIdentity;
    QTest::newRow("no model type") << "defaultInteger" << "Nothing" << "Counting" << "" << "" << 0.0
                                   << int(ewThereIsNoSuchModelType) << integerIdentity;
}

void TestCorePartitionEdits::matrixEdits()
{
    QFETCH(QString, op);
    QFETCH(QString, model);
    QFETCH(QString, category);
    QFETCH(QString, row);
    QFETCH(QString, column);
    QFETCH(double, value);
    QFETCH(int, code);
    QFETCH(QString, matrix);
    RepPtr rep = regenerated();
    CLProtoModel* m = spectrum(rep);
    QVERIFY(::addCategory(m->Partition, "Cat", {"Frequency", "Energy"}));
    QVERIFY(::addCategory(m->intPartition, "Counting", {"Count", "Grid::_0"}));
    const std::string mt = model.toStdString(), c = category.toStdString(), r = row.toStdString(),
                      col = column.toStdString();
    // The default matrix is restored from an edited one.
    if (op.startsWith("default")) {
        // The 3 off the diagonal and the 4 on it are not in a default matrix, so a successful call
        // visibly undoes them. A row that expects a refusal has them put back to 0 and 1, because
        // then nothing else restores the identity it compares with.
        m->Partition->category("Cat")->RealMatrix->setMatrixElement("Frequency", "Energy", 3.0);
        m->intPartition->category("Counting")->IntegerMatrix->setMatrixElement("Count", "Count", 4);
        if (code != ewOk) {
            m->Partition->category("Cat")->RealMatrix->setMatrixElement("Frequency", "Energy", 0.0);
            m->intPartition->category("Counting")->IntegerMatrix->setMatrixElement("Count", "Count", 1);
        }
    }
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] {
        if (op == "real")
            return int(rep->setRealCategoryMatrixElement(mt, c, r, col, value));
        if (op == "integer")
            return int(rep->setIntegerCategoryMatrixElement(mt, c, r, col, static_cast<long>(value)));
        if (op.startsWith("remove"))
            return int(rep->removeCategoryMatrixColumn(mt, c, op == "removeReal", col));
        return int(rep->generateDefaultMatrix(mt, op == "defaultReal", c));
    }, code));
    // Looked up in Spectrum whatever the model column says. UnCategorized exists in both
    // partitions and is taken from the real one, where its absent matrix dumps as none. Nope is
    // found in neither, and the last branch just checks that the row expected none.
    const CLCategory* real = m->Partition->category(c);
    const CLCategory* integer = m->intPartition->category(c);
    if (real)
        QCOMPARE(dump(real->defaultRealMatrix()), matrix);
    else if (integer)
        QCOMPARE(dump(integer->defaultIntegerMatrix()), matrix);
    else
        QCOMPARE(QStringLiteral("none"), matrix);
}

// Each row replaces the first match of its from text in a saved repository and names the part of
// the reader's message it expects. The category names are ones that addCategory refuses too; the
// numbers 7.5 and 1e300 cannot be held by a long.
void TestCorePartitionEdits::readerRefusesWhatEditsRefuse_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty category name") << "\"name\": \"Cat\"" << "\"name\": \"\"" << "empty or taken";
    QTest::newRow("a user category named like the rest") << "\"name\": \"Cat\"" << "\"name\": \"UnCategorized\""
                                                         << "empty or taken";
    QTest::newRow("two categories of one name") << "\"name\": \"Other\"" << "\"name\": \"Cat\"" << "empty or taken";
    // The only element of that value is the integer one.
    QTest::newRow("a fractional integer element") << "7.0" << "7.5" << "expected an integer, found 7.5";
    QTest::newRow("a huge integer element") << "7.0" << "1e300" << "expected an integer, found 1e+300";
}

void TestCorePartitionEdits::readerRefusesWhatEditsRefuse()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, reason);
    RepPtr rep = regenerated();
    CLProtoModel* m = spectrum(rep);
    QVERIFY(::addCategory(m->Partition, "Cat", {"Frequency"}));
    QVERIFY(::addCategory(m->Partition, "Other", {"Energy"}));
    QVERIFY(::addCategory(m->intPartition, "Counting", {"Count"}));
    // The 7 stands in the saved text as 7.0, which is what the last two rows look for.
    QCOMPARE(rep->setIntegerCategoryMatrixElement("Spectrum", "Counting", "Count", "Count", 7), ewOk);
    std::string text = savedBytes(*rep);
    const std::size_t at = text.find(from.toStdString());
    // Without a match the replace below would throw std::out_of_range; printing the text shows why
    // the search failed.
    QVERIFY2(at != std::string::npos, text.c_str());
    text.replace(at, std::size_t(from.toUtf8().size()), to.toStdString());
    std::istringstream in(text);
    // For these rows the constructor does not throw; the refusal has to be read from readError.
    CLProtoModelRepository read(in, "/nonexistent", nullptr);
    QVERIFY2(QString::fromStdString(read.readError()).contains(reason), read.readError().c_str());
}

// No window is needed, so a QCoreApplication is enough; the moc include that follows supplies the
// meta-object code for the class above.
QTEST_GUILESS_MAIN(TestCorePartitionEdits)
#include "tst_core_partitionedits.moc"
