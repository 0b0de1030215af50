// The object type tree: its rows built from the core, its searches, drag and drop, the structure
// edits and renames that reach the core and every row, and the view that reports the chosen row.

#include "CoreEditCheck.h"
#include "ModalAnswerer.h"
#include "ObjectTreeFixture.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjTreeItemModel.h"
#include "TestSettings.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;
using ObjectTreeFixture::dump;
using ObjectTreeFixture::rowAt;
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;
typedef CLProtoPhysObjTreeItemModel TreeModel;

namespace {

// mimeTypes() is expected to list the property format before the object format. A drag carries at
// most one of the two, chosen by the kind of the first dragged row.
const QString PropertyFormat = QStringLiteral("application/Orvane.Kalder.ProtoPropertyItem.list");
const QString ObjectFormat = QStringLiteral("application/Orvane.Kalder.ProtoPhysObjNotItem.list");

// Joins the names with commas in list order, so the root of Web gives "A,D". A null entry shows as
// "~" instead of being skipped, which keeps a hole in a core list visible in a failed comparison.
QString names(const std::list<CLProtoPhysObjNot*>& list)
{
    QStringList out;
    for (const CLProtoPhysObjNot* o : list)
        out << QString::fromStdString(o ? o->name() : "~");
    return out.join(',');
}

// The notation used by the expected dumps: braces hold the rows below a row, "@" marks a Link row,
// "." marks a property row, and a bare name is an object row. C is a child of both B and D and so
// has two rows. Its link to B is a row with nothing below it, so B under C does not lead back into
// B's rows.
const QString WebRows = "scheme{A{B{C{@B,.Pc},.Pb}},D{C{@B,.Pc},@B,.Pd}}";
// The properties of the root object type in core order. Several cases append this after the child
// rows, because properties come behind the object and Link rows.
const QString HarmonicOscillatorProperties = ".Frequency,.NumberOfLevels,.Mode,.Scan,.Position,.Coupling,"
                                             ".Temperature,.Phase,.Counts,.Weights,.Spectrum,.Undecided,"
                                             ".Amplitude,.Index,.Damping";
// Transition is a child of Level and of the root in HarmonicOscillator, so this fragment occurs
// twice in a full dump of that model type.
const QString TransitionRows = "Transition{@Level,.Strength,.Width}";

// A tree bound to a model type of the sample repository, watched by the model tester.
struct CLBoundTree {
    // Rep is filled in the initialiser list, while Model, Tree and Tester come from their default
    // initialisers. The body runs after all four exist, so the tester is already attached to the
    // empty tree and also watches the rows being built by the binding.
    explicit CLBoundTree(const std::string& model = "Web") : Rep(ObjectTreeFixture::sample())
    {
        Model = Rep->modelType(model);
        Tree.addRepositoryModelType(Rep.get(), Model);
    }
    // Asks the core, not the tree, so a test can compare what the model type holds with what the
    // rows show.
    CLProtoPhysObjNot* object(const std::string& name) const { return Model->objectType(name); }
    // The order of the members matters. Destruction runs backwards, so the tester goes before the
    // tree it watches, and the tree goes before the repository it was bound to.
    RepPtr Rep;
    CLProtoModel* Model = nullptr;
    TreeModel Tree{0, 0, nullptr};
    // The QtTest mode reports a broken model rule, such as wrong row counts around an insertion,
    // as a failure of the running test. Edits made through this tree are therefore checked for
    // consistent row signals as well as for their result.
    QAbstractItemModelTester Tester{&Tree, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// A recorder of the tree's signals in the order they came.
struct CLSignalLog {
    // The lambdas capture this and the connections have no context object, so they last as long as
    // the tree. The log must stay at its address and must still exist whenever the tree emits one
    // of these signals. Arguments are joined without blanks, as in "objectNameChanged(C,Cee)", and
    // the expected lists must be spelled the same way.
    explicit CLSignalLog(TreeModel& tree)
    {
        QObject::connect(&tree, &TreeModel::objectNameChanged, [this](std::string a, std::string b) {
            Log << "objectNameChanged(" + QString::fromStdString(a) + "," + QString::fromStdString(b) + ")";
        });
        QObject::connect(&tree, &TreeModel::childOrderChangedIn,
                         [this](std::string a) { Log << "childOrderChangedIn(" + QString::fromStdString(a) + ")"; });
        QObject::connect(&tree, &TreeModel::childListChangedIn,
                         [this](std::string a) { Log << "childListChangedIn(" + QString::fromStdString(a) + ")"; });
        // Null pointers are logged as "null" instead of being followed. The model type and
        // repository arguments are left out of the text; renames() checks those two through its
        // own spy.
        QObject::connect(&tree, &TreeModel::ProtoPropertyIsChosen,
                         [this](CLProtoProperty* p, CLProtoPhysObjNot* o, CLProtoModel*, CLProtoModelRepository*) {
                             Log << "ProtoPropertyIsChosen(" + QString::fromStdString(p ? p->name() : "null") + "," +
                                        QString::fromStdString(o ? o->name() : "null") + ")";
                         });
        QObject::connect(&tree, &TreeModel::rootSwitchListChanged, [this] { Log << "rootSwitchListChanged"; });
        QObject::connect(&tree, &TreeModel::gridParameterListChanged, [this] { Log << "gridParameterListChanged"; });
    }
    // Comparing the whole list checks three things at once: which signals came, in which order,
    // and that no other logged signal came.
    QStringList Log;
};

} // namespace

// Qt Test calls each private slot as a test, once per row of the slot of the same name ending in
// _data where there is one. The tests share no repository or tree: each builds its own, changes it
// through the tree or behind its back, and compares the dump of the rows with the expected text.
// The edits are also compared with the saved bytes of the repository, and often with a second tree
// built afresh from the same core.
class TestObjectTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rows_data();
    void rows();
    void unboundShowsOnlyTheHeaders();
    void searches();
    void expandOnTheWayToAMatch();
    void dragData_data();
    void dragData();
    void drop_data();
    void drop();
    void structureEdits_data();
    void structureEdits();
    void removedObjectTypeStaysReadable();
    void removePropertyTellsTheRoles_data();
    void removePropertyTellsTheRoles();
    void renames_data();
    void renames();
    void renamesFromOtherEditors();
    void rebuildBelowEveryRow_data();
    void rebuildBelowEveryRow();
    void rowsRemovedBehindTheTreesBack();

private:
    // As a member it is constructed before initTestCase runs and lives until the last test has
    // ended.
    CLTestSettings Settings;
};

void TestObjectTree::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, so their types have to be known to the
    // meta-object system before the first spy is made. Qt Test runs initTestCase once, ahead of
    // the tests, which makes this the place for it.
    ObjectTreeFixture::registerSignalTypes();
}

// Bare and Holes are not in the sample repository; rows() builds them and adds them under these
// names, so the names here and there must agree.
void TestObjectTree::rows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("rows");
    QTest::newRow("shared children and links") << "Web" << WebRows;
    QTest::newRow("objects, then links, then properties")
        << "HarmonicOscillator"
        << "scheme{Level{" + TransitionRows + ",.Energy,.Degeneracy}," + TransitionRows + "," +
               HarmonicOscillatorProperties + "}";
    QTest::newRow("root with properties only") << "Pendulum" << "scheme{.Length,.Amplitude}";
    QTest::newRow("root alone") << "Bare" << "scheme";
    // The dump shows four rows, scheme, A, Pa and Ps, although the child, link and property lists
    // of the root also hold nulls.
    QTest::newRow("null entries in the core's lists have no rows") << "Holes" << "scheme{A{.Pa},.Ps}";
}

// Checks what binding alone produces: the rows, the headers, the request to expand, and the roles
// and flags of the top-level row. The two extra model types are built for each data row, whether
// or not that row uses them.
void TestObjectTree::rows()
{
    QFETCH(QString, model);
    QFETCH(QString, rows);
    RepPtr rep(ObjectTreeFixture::sample());
    // The unique_ptr keeps its own model type after addModelType, so the tree is bound further
    // down to what the repository returns for the name, not to this pointer.
    std::unique_ptr<CLProtoModel> bare(new CLProtoModel);
    bare->setName("Bare");
    bare->addObjectType("scheme", nullptr);
    rep->addModelType(bare.get());
    std::unique_ptr<CLProtoModel> holes(new CLProtoModel);
    holes->setName("Holes");
    CLProtoPhysObjNot* root = holes->addObjectType("scheme", nullptr);
    holes->addObjectType("A", root)->adoptProperty(new CLProtoProperty("Pa"));
    root->adoptProperty(new CLProtoProperty("Ps"));
    rep->addModelType(holes.get());
    // The nulls must go into the model type that the repository hands out, since that is the one
    // the tree is bound to, and they must be there before the binding reads the lists. Afterwards
    // the children are null, A, null, the links end with a null, and the properties are null, Ps.
    // This covers a hole at the start and at the end of a list.
    CLProtoPhysObjNot* stored = rep->modelType("Holes")->treeRoot();
    stored->ChildTypes.push_front(nullptr);
    stored->ChildTypes.push_back(nullptr);
    stored->Links.push_back(nullptr);
    stored->Properties.push_front(nullptr);
    TreeModel tree(0, 0, nullptr);
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spy has to exist before the binding, because pleaseExpand is emitted while the rows are
    // built. One emission is expected, for the top-level row.
    QSignalSpy expand(&tree, &TreeModel::pleaseExpand);
    tree.addRepositoryModelType(rep.get(), rep->modelType(model.toStdString()));
    QCOMPARE(dump(&tree), rows);
    QCOMPARE(tree.columnCount(), 2);
    QCOMPARE(tree.headerData(0, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(tree.headerData(1, Qt::Horizontal).toString(), QString("Type"));
    QCOMPARE(expand.count(), 1);
    QCOMPARE(expand.first().first().toModelIndex(), tree.index(0, 0));
    QCOMPARE(tree.rootObject(), rep->modelType(model.toStdString())->treeRoot());
    // Plain display texts only, and every object row has its two columns below it.
    const QModelIndex top = tree.index(0, 0);
    // This also holds for "root alone", whose top-level row has no rows below it: the column count
    // does not depend on there being children.
    QCOMPARE(tree.columnCount(top), 2);
    QVERIFY(!top.data(Qt::ToolTipRole).isValid());
    QVERIFY(!top.data(Qt::DecorationRole).isValid());
    QVERIFY(!top.data(Qt::CheckStateRole).isValid());
    QVERIFY(!top.data(Qt::UserRole).isValid());
    QVERIFY(tree.flags(top) & Qt::ItemIsDragEnabled);
    QVERIFY(tree.flags(top) & Qt::ItemIsDropEnabled);
    // Move is the one action offered. drop() shows the counterpart, where a copy of the same data
    // is refused.
    QCOMPARE(tree.supportedDropActions(), Qt::DropActions(Qt::MoveAction));
    QCOMPARE(tree.mimeTypes(), QStringList({PropertyFormat, ObjectFormat}));
}

// A binding that lacks something leaves the tree empty but usable. The same tree takes the three
// incomplete bindings one after another, so each one also has to cope with what the previous one
// left.
void TestObjectTree::unboundShowsOnlyTheHeaders()
{
    RepPtr rep(ObjectTreeFixture::sample());
    TreeModel tree(0, 0, nullptr);
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The passes are: 0, no repository but a real model type; 1, a repository but no model type;
    // 2, a model type to which no object type was added, so it has no root. The two headers must
    // be there each time.
    for (int k = 0; k < 3; ++k) {
        CLProtoModel rootless;
        tree.addRepositoryModelType(k == 0 ? nullptr : rep.get(),
                                    k == 1 ? nullptr : k == 2 ? &rootless : rep->modelType("Web"));
        QCOMPARE(tree.rowCount(), 0);
        QCOMPARE(tree.columnCount(), 2);
        QCOMPARE(tree.headerData(1, Qt::Horizontal).toString(), QString("Type"));
        QVERIFY(!tree.rootObject());
    }
}

// Covers the two recursive searches, one by a single column and one by several columns at once.
// The result list is cleared between searches, so each count belongs to one search.
void TestObjectTree::searches()
{
    CLBoundTree t;
    QModelIndexList found;
    // An invalid index as the start means the whole tree. The matches come depth first in row
    // order, so the C below A precedes the C below D.
    t.Tree.findIndicesRec(found, "C", Qt::DisplayRole, 0, QModelIndex());
    QCOMPARE(found.size(), 2);
    QCOMPARE(found[0], rowAt(&t.Tree, "scheme/A/B/C"));
    QCOMPARE(found[1], rowAt(&t.Tree, "scheme/D/C"));
    found.clear();
    // Searches the Type column below D. The matches are the link to B inside C and D's own link to
    // B, and the returned indexes lie in the searched column, 1.
    t.Tree.findIndicesRec(found, "Link", Qt::DisplayRole, 1, rowAt(&t.Tree, "scheme/D"));
    QCOMPARE(found.size(), 2);
    QCOMPARE(found[0].column(), 1);
    found.clear();
    // A row matches when each listed column has its text, so the object row B is left out, its
    // type not being Link. Over the whole tree three rows remain: the link inside C under B, the
    // one inside C under D, and D's own.
    const QMap<int, QString> links{{0, "B"}, {1, "Link"}};
    t.Tree.findIndicesRecGen(found, links, Qt::DisplayRole, QModelIndex(), true);
    QCOMPARE(found.size(), 3);
    found.clear();
    // With the last argument false the search stays on the rows directly below the start. D's own
    // link is found, at row 1 behind C, while the link inside C is not.
    t.Tree.findIndicesRecGen(found, links, Qt::DisplayRole, rowAt(&t.Tree, "scheme/D"), false);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0], t.Tree.index(1, 0, rowAt(&t.Tree, "scheme/D")));
}

// expandIndexRec looks for the first match below the given row, returns whether there was one,
// puts it into the last argument and asks the view to expand the rows leading to it. Pc occurs
// under both rows of C; the one reached through A comes first.
void TestObjectTree::expandOnTheWayToAMatch()
{
    CLBoundTree t;
    QSignalSpy expand(&t.Tree, &TreeModel::pleaseExpand);
    QModelIndex found;
    const QModelIndex top = t.Tree.index(0, 0);
    QVERIFY(t.Tree.expandIndexRec("Pc", Qt::DisplayRole, 0, top, found));
    QCOMPARE(found, rowAt(&t.Tree, "scheme/A/B/C/Pc"));
    QStringList expanded;
    for (const QList<QVariant>& e : expand)
        expanded << e.first().toModelIndex().data().toString();
    // From the top-level row's child down to the match's parent; the top-level row itself not.
    expanded.removeDuplicates();
    // The requests come from the innermost row outwards, C before B before A. removeDuplicates
    // keeps first occurrences, so a repeated request for one row is tolerated but the order still
    // counts.
    QCOMPARE(expanded, QStringList({"C", "B", "A"}));
    expand.clear();
    QVERIFY(t.Tree.expandIndexRec("D", Qt::DisplayRole, 0, top, found));
    QCOMPARE(found, rowAt(&t.Tree, "scheme/D"));
    // D lies directly below the start row, so the start row itself is the one to expand. In the Pc
    // search above it was not among the expanded rows.
    QCOMPARE(expand.count(), 1);
    QCOMPARE(expand.first().first().toModelIndex(), top);
    // The search covers the rows below the start and not the start itself, so "scheme" is not
    // found from its own row.
    QVERIFY(!t.Tree.expandIndexRec("scheme", Qt::DisplayRole, 0, top, found));
    QVERIFY(!t.Tree.expandIndexRec("Nowhere", Qt::DisplayRole, 0, top, found));
}

// The expected stream is the name of the parent once, followed by a name and a kind for each
// dragged row. Dragging A and D gives scheme, A, object, D, object.
void TestObjectTree::dragData_data()
{
    QTest::addColumn<QStringList>("rows"); // the dragged rows: both cells of each
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("stream");
    QTest::newRow("one property row") << QStringList{"scheme/D/Pd"} << PropertyFormat
                                      << QStringList{"D", "Pd", "property"};
    QTest::newRow("one object row") << QStringList{"scheme/D/C"} << ObjectFormat << QStringList{"D", "C", "object"};
    QTest::newRow("two object rows") << QStringList{"scheme/A", "scheme/D"} << ObjectFormat
                                     << QStringList{"scheme", "A", "object", "D", "object"};
    // The first row, C under D, fixes both the kind and the parent. Pd has the same parent but is
    // a property, and A is an object type under another parent, so neither enters the stream.
    QTest::newRow("only rows of the first kind and parent")
        << QStringList{"scheme/D/C", "scheme/D/Pd", "scheme/A"} << ObjectFormat << QStringList{"D", "C", "object"};
    QTest::newRow("the top-level row") << QStringList{"scheme"} << ObjectFormat
                                       << QStringList{"", "scheme", "object"};
    // Link rows cannot be dragged: dragData() still expects a mime data object here, but one
    // without formats.
    QTest::newRow("a Link row") << QStringList{"scheme/D/B"} << "" << QStringList();
}

void TestObjectTree::dragData()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, format);
    QFETCH(QStringList, stream);
    CLBoundTree t;
    QModelIndexList indexes;
    for (const QString& path : rows) {
        QModelIndex row = rowAt(&t.Tree, path);
        // The Link row of D is its second row named B.
        if (path == "scheme/D/B")
            row = t.Tree.index(1, 0, rowAt(&t.Tree, "scheme/D"));
        // Both cells of a row are passed, as a view with whole-row selection would do. The stream
        // must still name each row once: for Pd two indexes go in and the three strings D, Pd,
        // property come out.
        indexes << row << row.sibling(row.row(), 1);
    }
    // mimeData() returns a new object that belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QMimeData> mime(t.Tree.mimeData(indexes));
    QVERIFY(mime);
    if (format.isEmpty()) {
        QVERIFY(mime->formats().isEmpty());
        return;
    }
    QCOMPARE(mime->formats(), QStringList{format});
    QByteArray bytes = mime->data(format);
    QDataStream in(&bytes, QIODevice::ReadOnly);
    QStringList read;
    // Reading to the end of the data, not a fixed number of strings, makes surplus strings fail
    // the comparison too.
    while (!in.atEnd()) {
        QString s;
        in >> s;
        read << s;
    }
    QCOMPARE(read, stream);
}

// The target is given as a view passes it: a parent row, a row number among all the rows below
// that parent, and a column. Row -1 means a drop onto the parent row itself. The rows column holds
// a full dump if it starts with "scheme" and otherwise a fragment that the dump must contain.
void TestObjectTree::drop_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("rows"); // the rows of the parent afterwards, under every row of it
    QTest::addColumn<QString>("childOrder");

    const QString ho = "HarmonicOscillator";
    const QString levelRows = "Level{" + TransitionRows + ",.Energy,.Degeneracy}";
    // The rows below Level are Transition at 0, Energy at 1 and Degeneracy at 2. A drop at 1 lands
    // in front of Energy, and a drop at 3, as in the next case, lands behind the last row.
    QTest::newRow("property before an earlier one") << ho << QStringList{"scheme/Level/Degeneracy"} << "scheme/Level"
                                                    << 1 << 0 << true
                                                    << "Level{" + TransitionRows + ",.Degeneracy,.Energy}"
                                                    << "Level,Transition";
    QTest::newRow("property to the end") << ho << QStringList{"scheme/Level/Energy"} << "scheme/Level" << 3 << 0
                                         << true << "Level{" + TransitionRows + ",.Degeneracy,.Energy}"
                                         << "Level,Transition";
    // A property dropped onto its own object row stays where it is, unlike a child dropped onto
    // its parent row, which goes behind the other children.
    QTest::newRow("property onto its own object row") << ho << QStringList{"scheme/Level/Energy"} << "scheme/Level"
                                                      << -1 << 0 << false << levelRows << "Level,Transition";
    // Row 0 is in front of the child row Transition. A property cannot stand there, because
    // properties follow the children and links, so the drop is refused instead of being shifted to
    // the nearest property position.
    QTest::newRow("property between child rows") << ho << QStringList{"scheme/Level/Energy"} << "scheme/Level" << 0
                                                 << 0 << false << levelRows << "Level,Transition";
    QTest::newRow("property into another parent") << ho << QStringList{"scheme/Level/Energy"}
                                                  << "scheme/Transition" << 1 << 0 << false << levelRows
                                                  << "Level,Transition";
    QTest::newRow("property into the Type column") << ho << QStringList{"scheme/Level/Degeneracy"} << "scheme/Level"
                                                   << 1 << 1 << false << levelRows << "Level,Transition";
    QTest::newRow("child before an earlier child") << "Web" << QStringList{"scheme/D"} << "scheme" << 0 << 0 << true
                                                   << "scheme{D{C{@B,.Pc},@B,.Pd},A{B{C{@B,.Pc},.Pb}}}" << "D,A";
    // The rows below scheme start with Level, Transition, Frequency and NumberOfLevels, so row 3
    // lies among the properties. A child dropped there goes to the end of the children and not in
    // between the properties, which turns Level,Transition into Transition,Level.
    QTest::newRow("child before a property row")
        << ho << QStringList{"scheme/Level"} << "scheme" << 3 << 0 << true
        << "scheme{" + TransitionRows + "," + levelRows + "," + HarmonicOscillatorProperties + "}"
        << "Transition,Level";
    QTest::newRow("child onto its own parent row")
        << ho << QStringList{"scheme/Level"} << "scheme" << -1 << 0 << true
        << "scheme{" + TransitionRows + "," + levelRows + "," + HarmonicOscillatorProperties + "}"
        << "Transition,Level";
    // C is also a child of B, yet the row dragged here is the one under D. The parent recorded in
    // the drag data is D and the target is B, so nothing moves.
    QTest::newRow("child into another parent") << "Web" << QStringList{"scheme/D/C"} << "scheme/A/B" << 0 << 0
                                               << false << WebRows << "A,D";
    // The root of Web has two rows below it, so 2 would be the last position and 5 is refused, not
    // cut down to the end.
    QTest::newRow("child past the rows") << "Web" << QStringList{"scheme/D"} << "scheme" << 5 << 0 << false
                                         << WebRows << "A,D";
    // Degeneracy comes first in the drag and moves in front of Energy. Energy is in the stream too
    // but is left alone, so the result equals that of dragging Degeneracy by itself.
    QTest::newRow("two dragged rows move only the first")
        << ho << QStringList{"scheme/Level/Degeneracy", "scheme/Level/Energy"} << "scheme/Level" << 1 << 0 << true
        << "Level{" + TransitionRows + ",.Degeneracy,.Energy}" << "Level,Transition";
    // drop() first gives C a second property, so the rows below C are @B, Pc and Qc. Dropping Qc
    // at row 1 puts it in front of Pc, and both rows of C must show that.
    QTest::newRow("property of a shared object type moves under every row")
        << "Web" << QStringList{"scheme/D/C/Qc"} << "scheme/D/C" << 1 << 0 << true
        << "scheme{A{B{C{@B,.Qc,.Pc},.Pb}},D{C{@B,.Qc,.Pc},@B,.Pd}}" << "A,D";
}

// Drags rows of the tree, drops them on the same tree, and then compares the rows, the child order
// in the core, the emitted signal and the answer given to the view.
void TestObjectTree::drop()
{
    QFETCH(QString, model);
    QFETCH(QStringList, dragged);
    QFETCH(QString, parent);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, moved);
    QFETCH(QString, rows);
    QFETCH(QString, childOrder);
    CLBoundTree t(model.toStdString());
    // The extra property is tied to the word "shared" in the name of the data row, so that name is
    // part of the set-up and must keep the word.
    if (QByteArray(QTest::currentDataTag()).contains("shared")) {
        QCOMPARE(t.Rep->addPropertyTo("Web", "C", "Qc", ""), ewOk);
        // The property went straight into the core, which the tree does not notice. Binding again
        // rebuilds the rows, so that rowAt can find Qc.
        t.Tree.addRepositoryModelType(t.Rep.get(), t.Model);
    }
    QModelIndexList indexes;
    for (const QString& path : dragged) {
        const QModelIndex r = rowAt(&t.Tree, path);
        QVERIFY(r.isValid());
        indexes << r << r.sibling(r.row(), 1);
    }
    std::unique_ptr<QMimeData> mime(t.Tree.mimeData(indexes));
    const QModelIndex into = rowAt(&t.Tree, parent);
    QVERIFY(into.isValid());
    QSignalSpy order(&t.Tree, &TreeModel::childOrderChangedIn);
    // dropMimeData() answers false for a move whether or not it moved something, so the edit is
    // judged by comparing the saved repository before and after. The lambda turns a difference
    // into ewOk and equality into ewNotOk, the form the edit check expects.
    const std::string before = savedBytes(*t.Rep);
    bool answer = true;
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *t.Rep,
        [&] {
            answer = t.Tree.dropMimeData(mime.get(), Qt::MoveAction, row, column, into);
            return savedBytes(*t.Rep) != before ? int(ewOk) : int(ewNotOk);
        },
        moved ? ewOk : ewNotOk));
    // A move is done by the tree itself; the view must not take the dragged rows away.
    QVERIFY(!answer);
    if (rows.startsWith("scheme"))
        QCOMPARE(dump(&t.Tree), rows);
    else
        QVERIFY2(dump(&t.Tree).contains(rows), qPrintable(dump(&t.Tree)));
    // The rows could look right while the core kept its old order, so the child list of the root
    // is compared as well.
    QCOMPARE(names(t.Model->treeRoot()->ChildTypes), childOrder);
    // childOrderChangedIn belongs to object rows. In the data a path with one slash, such as
    // scheme/D, is a child of the root, while the moved properties lie deeper, such as
    // scheme/Level/Energy, and must emit nothing here.
    QCOMPARE(order.count(), moved && dragged.first().count('/') == 1 ? 1 : 0);
    // An ignored drop counts as handled, so the answer is true. A copy is not supported and gives
    // false, even with data that could have been moved.
    QVERIFY(t.Tree.dropMimeData(mime.get(), Qt::IgnoreAction, row, column, into));
    QVERIFY(!t.Tree.dropMimeData(mime.get(), Qt::CopyAction, row, column, into));
}

// Each row names an edit, the row it is applied to, and the expected outcome in the core, the
// tree, the signals and the message boxes. A path ending in "/@B" stands for the Link row of D.
// Where no rows are given, the dump must equal the one taken before the edit.
void TestObjectTree::structureEdits_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<int>("answer"); // the button pressed in the removal question, 0 for none
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QStringList>("messages");

    // The buttons are kept as int to fit the answer column, where 0 stands for no scripted button.
    const int yes = int(QMessageBox::Yes);
    const int no = int(QMessageBox::No);
    const QStringList none;
    // The new child goes behind the existing children but in front of the links and properties. C
    // has two rows, and the child must appear under both although the edit named the one under D.
    QTest::newRow("new child under every row of a shared object type")
        << "Web" << "addNew" << "scheme/D/C" << "" << 0 << true
        << "scheme{A{B{C{ObjectType0,@B,.Pc},.Pb}},D{C{ObjectType0,@B,.Pc},@B,.Pd}}"
        << QStringList{"childListChangedIn(C)"} << none;
    QTest::newRow("new child behind its predecessor") << "Web" << "addNew" << "scheme/A/B" << "" << 0 << true
                                                      << "scheme{A{B{C{@B,.Pc},ObjectType0,.Pb}},D{C{@B,.Pc},@B,.Pd}}"
                                                      << QStringList{"childListChangedIn(B)"} << none;
    QTest::newRow("new child inserted before the first") << "Web" << "insertNew" << "scheme/A" << "" << 0 << true
                                                         << "scheme{ObjectType0,A{B{C{@B,.Pc},.Pb}},D{C{@B,.Pc},@B,.Pd}}"
                                                         << QStringList{"childListChangedIn(scheme)"} << none;
    // The insertion changes the children of D, not C itself. B, the other parent of C, therefore
    // keeps its rows.
    QTest::newRow("new child inserted before a shared child")
        << "Web" << "insertNew" << "scheme/D/C" << "" << 0 << true
        << "scheme{A{B{C{@B,.Pc},.Pb}},D{ObjectType0,C{@B,.Pc},@B,.Pd}}" << QStringList{"childListChangedIn(D)"}
        << none;
    QTest::newRow("no insertion beside the top-level row") << "Web" << "insertNew" << "scheme" << "" << 0 << false
                                                           << WebRows << none << none;
    // B comes with everything below it, and D's link to B remains as a separate row. One object
    // type can be both a child and a link target of the same parent.
    QTest::newRow("existing child added") << "Web" << "addAvailable" << "scheme/D" << "B" << 0 << true
                                          << "scheme{A{B{C{@B,.Pc},.Pb}},D{C{@B,.Pc},B{C{@B,.Pc},.Pb},@B,.Pd}}"
                                          << QStringList{"childListChangedIn(D)"} << none;
    QTest::newRow("existing child inserted") << "Web" << "insertAvailable" << "scheme/D" << "C" << 0 << true
                                             << "scheme{A{B{C{@B,.Pc},.Pb}},C{@B,.Pc},D{C{@B,.Pc},@B,.Pd}}"
                                             << QStringList{"childListChangedIn(scheme)"} << none;
    // C is a child of D, so D below C would close a circle. The edit is refused without a message
    // box or a signal.
    QTest::newRow("existing child refused as an ancestor") << "Web" << "addAvailable" << "scheme/D/C" << "D" << 0
                                                           << false << WebRows << none << none;
    // The removal takes C from B alone; C stays in the model type as a child of D, with its rows
    // there intact.
    QTest::newRow("child removed under every row of its parent")
        << "Web" << "remove" << "scheme/A/B/C" << "" << yes << true << "scheme{A{B{.Pb}},D{C{@B,.Pc},@B,.Pd}}"
        << QStringList{"childListChangedIn(B)"} << QStringList{"<html>Do you really want to remove <i>C</i> from B?</html>"};
    QTest::newRow("removal answered No") << "Web" << "remove" << "scheme/A" << "" << no << false << WebRows << none
                                         << QStringList{"<html>Do you really want to remove <i>A</i> from scheme?</html>"};
    QTest::newRow("removal question defaults to No")
        << "Web" << "remove" << "scheme/A" << "" << 0 << false << WebRows << none
        << QStringList{"<html>Do you really want to remove <i>A</i> from scheme?</html>"};
    // B has no parent but A, so removing A takes both out of the model type. The links to B in C
    // and in D must then go as well, which leaves D{C{.Pc},.Pd}.
    QTest::newRow("removal that retires takes the links to it along")
        << "Web" << "remove" << "scheme/A" << "" << yes << true << "scheme{D{C{.Pc},.Pd}}"
        << QStringList{"childListChangedIn(scheme)"}
        << QStringList{"<html>Do you really want to remove <i>A</i> from scheme?</html>"};
    QTest::newRow("no removal of the top-level row") << "Web" << "remove" << "scheme" << "" << 0 << false << WebRows
                                                     << none << none;
    QTest::newRow("child to front") << "Web" << "childToFront" << "scheme/D" << "" << 0 << true
                                    << "scheme{D{C{@B,.Pc},@B,.Pd},A{B{C{@B,.Pc},.Pb}}}"
                                    << QStringList{"childOrderChangedIn(scheme)"} << none;
    // childOrderChangedIn is emitted although A already is the first child and the core stays as
    // it was. For the object rows the signal follows the request, not an actual change.
    QTest::newRow("first child to front") << "Web" << "childToFront" << "scheme/A" << "" << 0 << false << WebRows
                                          << QStringList{"childOrderChangedIn(scheme)"} << none;
    QTest::newRow("child to end, before the links and properties")
        << "HarmonicOscillator" << "childToEnd" << "scheme/Level" << "" << 0 << true
        << "scheme{" + TransitionRows + ",Level{" + TransitionRows + ",.Energy,.Degeneracy}," +
               HarmonicOscillatorProperties + "}"
        << QStringList{"childOrderChangedIn(scheme)"} << none;
    // A Link row names an object type but is not a child entry, so the child moves do nothing on
    // it.
    QTest::newRow("Link row is no child") << "Web" << "childToEnd" << "scheme/D/@B" << "" << 0 << false << WebRows
                                          << none << none;
    QTest::newRow("new property appended under every row")
        << "Web" << "addProperty" << "scheme/A/B/C" << "" << 0 << true
        << "scheme{A{B{C{@B,.Pc,.Property0},.Pb}},D{C{@B,.Pc,.Property0},@B,.Pd}}" << none << none;
    QTest::newRow("new property inserted") << "Web" << "insertProperty" << "scheme/D/C/Pc" << "" << 0 << true
                                           << "scheme{A{B{C{@B,.Property0,.Pc},.Pb}},D{C{@B,.Property0,.Pc},@B,.Pd}}"
                                           << none << none;
    QTest::newRow("property removed under every row")
        << "Web" << "removeProperty" << "scheme/D/C/Pc" << "" << yes << true
        << "scheme{A{B{C{@B},.Pb}},D{C{@B},@B,.Pd}}" << none
        << QStringList{"<html>Do you really want to remove <i>Pc</i> from C?</html>"};
    QTest::newRow("property removal answered No") << "Web" << "removeProperty" << "scheme/D/Pd" << "" << no << false
                                                  << WebRows << none
                                                  << QStringList{"<html>Do you really want to remove <i>Pd</i> from D?</html>"};
    // In the refused removals the question comes first and is answered Yes; the refusal then
    // follows in a second box that gives the reason. Both texts are expected, in that order.
    QTest::newRow("property removal refused: generator")
        << "HarmonicOscillator" << "removeProperty" << "scheme/Frequency" << "" << yes << false << "" << none
        << QStringList{"<html>Do you really want to remove <i>Frequency</i> from scheme?</html>",
                       "<html><b>Frequency</b> is used by at least one simulation point generator, therefore it "
                       "cannot be removed.</html>"};
    QTest::newRow("property removal refused: independent variable switch")
        << "HarmonicOscillator" << "removeProperty" << "scheme/Scan" << "" << yes << false << "" << none
        << QStringList{"<html>Do you really want to remove <i>Scan</i> from scheme?</html>",
                       "<html><b>Scan</b> is an independent variable switch, and there are already defined "
                       "simulation points generators, therefore it cannot be removed.</html>"};
    QTest::newRow("property removal refused: dependent variable switch")
        << "HarmonicOscillator" << "removeProperty" << "scheme/Mode" << "" << yes << false << "" << none
        << QStringList{"<html>Do you really want to remove <i>Mode</i> from scheme?</html>",
                       "<html><b>Mode</b> is a dependent variable switch, and there are already defined dependent "
                       "variable plot options, therefore it cannot be removed.</html>"};
    QTest::newRow("property removal refused: array size parameter")
        << "HarmonicOscillator" << "removeProperty" << "scheme/NumberOfLevels" << "" << yes << false << "" << none
        << QStringList{"<html>Do you really want to remove <i>NumberOfLevels</i> from scheme?</html>",
                       "<html><b>NumberOfLevels</b> is a model array size parameter, and there is at least one array "
                       "which uses it, therefore it cannot be removed.</html>"};
    QTest::newRow("property removal refused: size parameter role")
        << "Roles" << "removeProperty" << "scheme/Phase" << "" << yes << false << "" << none
        << QStringList{"<html>Do you really want to remove <i>Phase</i> from scheme?</html>",
                       "<html><b>Phase</b> is a model array size parameter, and it has a role, therefore it cannot be "
                       "removed.</html>"};
    QTest::newRow("property removal refused: calculate at experimental points switch")
        << "Roles" << "removeProperty" << "scheme/Damping" << "" << yes << false << "" << none
        << QStringList{"<html>Do you really want to remove <i>Damping</i> from scheme?</html>",
                       "<html><b>Damping</b> is used as <c>calculate at experimental points switch</c>, therefore it "
                       "cannot be removed.</html>"};
    // "Front" means the first place among the properties. Pd is the sole property of D and already
    // stands there, behind C and the link to B, so nothing changes.
    QTest::newRow("property to front, behind the child and Link rows")
        << "Web" << "propertyToFront" << "scheme/D/Pd" << "" << 0 << false << WebRows << none << none;
    QTest::newRow("property to front") << "HarmonicOscillator" << "propertyToFront" << "scheme/Level/Degeneracy" << ""
                                       << 0 << true << "Level{" + TransitionRows + ",.Degeneracy,.Energy}" << none
                                       << none;
    QTest::newRow("last property to end") << "HarmonicOscillator" << "propertyToEnd" << "scheme/Level/Degeneracy"
                                          << "" << 0 << false << "Level{" + TransitionRows + ",.Energy,.Degeneracy}"
                                          << none << none;
    QTest::newRow("property to end") << "HarmonicOscillator" << "propertyToEnd" << "scheme/Level/Energy" << "" << 0
                                     << true << "Level{" + TransitionRows + ",.Degeneracy,.Energy}" << none << none;
}

// Runs one edit of the table and checks it from several sides: the core by its saved bytes, the
// message boxes, the rows, the signals, the name counter, and finally a freshly built tree.
void TestObjectTree::structureEdits()
{
    QFETCH(QString, model);
    QFETCH(QString, op);
    QFETCH(QString, path);
    QFETCH(QString, arg);
    QFETCH(int, answer);
    QFETCH(bool, changes);
    QFETCH(QString, rows);
    QFETCH(QStringList, emitted);
    QFETCH(QStringList, messages);
    RepPtr rep(ObjectTreeFixture::sample());
    if (model == "Roles") {
        // The harmonic oscillator with a size parameter role and a calculate switch on free properties.
        std::unique_ptr<CLProtoModel> roles(new CLProtoModel);
        // Roles is a copy of HarmonicOscillator with two more roles, so the other cases keep the
        // plain model type. It must be added before m is fetched by name, as roles itself is gone
        // at the end of this block.
        roles->copyProtoModel(*rep->modelType("HarmonicOscillator"));
        roles->setName("Roles");
        roles->ArraySizeNames->Ntheo2SizeParameter = "Phase";
        roles->CalculateAtExperimentalPointsSwitch = "Damping";
        rep->addModelType(roles.get());
    }
    CLProtoModel* m = rep->modelType(model.toStdString());
    TreeModel tree(0, 0, nullptr);
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree.addRepositoryModelType(rep.get(), m);
    const QString rowsBefore = dump(&tree);
    // The log is attached after the binding, so it holds nothing but the signals of the edit.
    CLSignalLog log(tree);
    CLModalAnswerer answerer;
    // Without a scripted button a question gets its default answer, which the case "removal
    // question defaults to No" relies on.
    if (answer)
        answerer.pressButton(QMessageBox::StandardButton(answer));
    QModelIndex at;
    // Cutting the three characters of "/@B" leaves the path of the parent. Row 1 is right for D,
    // whose rows are C, the link and Pd; another parent with a different number of children would
    // need another row number.
    if (path.endsWith("/@B"))
        at = tree.index(1, 1, rowAt(&tree, path.chopped(3))); // the Link row of D, its kind cell
    else
        at = rowAt(&tree, path, 1); // the edits take either cell of the row
    QVERIFY(at.isValid());
    const std::string before = savedBytes(*rep);
    // Read before the edit, because the expected value is relative to it: one more after an addNew
    // or insertNew that changes the core, and unchanged after a refused one.
    const long objectCounter = tree.objectNameCounter();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep,
        [&] {
            // The op text of the data row selects the call. A text that fits no branch calls
            // nothing and yields ewNotOk, so a new op needs its own branch here.
            if (op == "addNew")
                tree.addNewChildToIndex(at);
            else if (op == "insertNew")
                tree.insertNewChildBeforeIndex(at);
            else if (op == "addAvailable")
                tree.addAvailableChildToIndex(at, arg.toStdString());
            else if (op == "insertAvailable")
                tree.insertAvailableChildBeforeIndex(at, arg.toStdString());
            else if (op == "remove")
                tree.removeChildAtIndex(at);
            else if (op == "childToFront")
                tree.moveChildAtIndexToFront(at);
            else if (op == "childToEnd")
                tree.moveChildAtIndexToEnd(at);
            else if (op == "addProperty")
                tree.addNewPropertyToIndex(at);
            else if (op == "insertProperty")
                tree.insertNewPropertyBeforeIndex(at);
            else if (op == "removeProperty")
                tree.removePropertyAtIndex(at);
            else if (op == "propertyToFront")
                tree.movePropertyAtIndexToFront(at);
            else if (op == "propertyToEnd")
                tree.movePropertyAtIndexToEnd(at);
            return savedBytes(*rep) != before ? int(ewOk) : int(ewNotOk);
        },
        changes ? ewOk : ewNotOk));
    QCOMPARE(answerer.texts(), messages);
    // No scripted button may be left over, which proves that a case with an answer really asked
    // its question.
    QCOMPARE(answerer.pendingAnswers(), 0);
    if (!messages.isEmpty()) {
        QCOMPARE(answerer.seen().first().Kind, QString("warning"));
        QCOMPARE(answerer.seen().first().Title, QApplication::applicationName());
    }
    // The removal question is a warning, whereas the refusal that can follow it is a critical
    // message.
    if (messages.size() > 1)
        QCOMPARE(answerer.seen().last().Kind, QString("critical"));
    if (rows.isEmpty())
        QCOMPARE(dump(&tree), rowsBefore);
    else if (rows.startsWith("scheme"))
        QCOMPARE(dump(&tree), rows);
    else
        QVERIFY2(dump(&tree).contains(rows), qPrintable(dump(&tree)));
    QCOMPARE(log.Log, emitted);
    // A new object type's name is spent: the next one gets the next number.
    QCOMPARE(tree.objectNameCounter(), objectCounter + (changes && op.endsWith("New") ? 1 : 0));
    // The rows follow the core: a rebuild from it shows the same.
    TreeModel fresh(0, 0, nullptr);
    // The edits change the rows in place instead of rebuilding the tree. Comparing them with a
    // tree built from the edited core shows whether both ways lead to the same rows.
    fresh.addRepositoryModelType(rep.get(), m);
    QCOMPARE(dump(&tree), dump(&fresh));
}

// Object types that leave the model type must stay alive, since pointers to them can still be held
// elsewhere. A and B are no longer found by name and no longer saved, but can still be read
// through pointers taken earlier.
void TestObjectTree::removedObjectTypeStaysReadable()
{
    CLBoundTree t;
    CLModalAnswerer answerer;
    // Both pointers have to be fetched before the removal; afterwards the lookup by name no longer
    // finds these object types.
    CLProtoPhysObjNot* a = t.object("A");
    CLProtoPhysObjNot* b = t.object("B");
    QModelIndex row = rowAt(&t.Tree, "scheme/A");
    answerer.pressButton(QMessageBox::Yes);
    t.Tree.removeChildAtIndex(row);
    QCOMPARE(dump(&t.Tree), QString("scheme{D{C{.Pc},.Pd}}"));
    QVERIFY(!t.Model->objectType("A") && !t.Model->treeRoot()->findProtoPhysObj("B"));
    QCOMPARE(QString::fromStdString(a->name()), QString("A"));
    QCOMPARE(QString::fromStdString(b->protoProperty("Pb")->name()), QString("Pb"));
    // The name is searched with its quotation marks, so a longer name that merely contains Pb
    // would not count as a match.
    const std::string saved = savedBytes(*t.Rep);
    QVERIFY(saved.find("\"Pb\"") == std::string::npos);
    // Its name is free again, for a new object type of the tree.
    QCOMPARE(t.Rep->addProtoObjectToWithName("Web", "D", "A", ""), ewOk);
    // The index of D is fetched only now: removing A moved D from row 1 to row 0, so an index
    // taken earlier would point to the wrong place.
    QModelIndex d = rowAt(&t.Tree, "scheme/D");
    // The new A was added to the core directly, so the tree has no row for it yet. This call adds
    // the row, behind the child C and in front of Pd.
    t.Tree.addChildToItemModel(d, "A");
    QCOMPARE(dump(&t.Tree), QString("scheme{D{C{.Pc},A,.Pd}}"));
}

// The prepare text may hold several words, each of which triggers its own step in
// removePropertyTellsTheRoles(). "noPlotOptions grid", for instance, clears the plot options and
// also sets the grid flag.
void TestObjectTree::removePropertyTellsTheRoles_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QStringList>("emitted");
    QTest::newRow("root switch") << "scheme" << "Mode" << "noPlotOptions" << QStringList{"rootSwitchListChanged"};
    QTest::newRow("root grid parameter") << "scheme" << "Phase" << "grid"
                                         << QStringList{"gridParameterListChanged"};
    QTest::newRow("root size parameter") << "scheme" << "Phase" << "size" << QStringList{"rootSwitchListChanged"};
    QTest::newRow("root switch and grid parameter")
        << "scheme" << "Mode" << "noPlotOptions grid" << QStringList{"rootSwitchListChanged", "gridParameterListChanged"};
    // Energy is marked as a grid parameter, but it belongs to Level. The lists these signals speak
    // of concern the root object type, so nothing is emitted.
    QTest::newRow("property of another object type") << "Level" << "Energy" << "grid" << QStringList();
}

void TestObjectTree::removePropertyTellsTheRoles()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, prepare);
    QFETCH(QStringList, emitted);
    CLBoundTree t("HarmonicOscillator");
    CLProtoProperty* p = t.object(object.toStdString())->protoProperty(property.toStdString());
    // Mode is a dependent variable switch, and its removal is refused while plot options exist.
    // They are cleared here so that the removal goes through. The container holds plain pointers,
    // so the options are deleted first, and clear() then drops the dangling entries.
    if (prepare.contains("noPlotOptions")) {
        for (auto& o : t.Model->DependentVariablePlotOptions)
            delete o.second;
        t.Model->DependentVariablePlotOptions.clear();
    }
    if (prepare.contains("grid"))
        p->setFlag(CLProtoProperty::fGridParameter, true);
    // The name is entered as a size parameter without any array using it. An array that did use it
    // would make the tree refuse the removal.
    if (prepare.contains("size"))
        t.Model->ArraySizeParameters.push_back(property.toStdString());
    // Attached after the preparation, so the expected list covers the removal alone.
    CLSignalLog log(t.Tree);
    CLModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    // The root is the first part of each path, so its own properties need one step and those of
    // another object type two: scheme/Mode but scheme/Level/Energy.
    QModelIndex row = rowAt(&t.Tree, (object == "scheme" ? "scheme/" : "scheme/" + object + "/") + property);
    QVERIFY(row.isValid());
    t.Tree.removePropertyAtIndex(row);
    QCOMPARE(log.Log, emitted);
    QVERIFY(!t.object(object.toStdString())->protoProperty(property.toStdString()));
    QVERIFY(!rowAt(&t.Tree, (object == "scheme" ? "scheme/" : "scheme/" + object + "/") + property).isValid());
}

// An object rename is expected to emit objectNameChanged with the old and the new name, a property
// rename ProtoPropertyIsChosen with the new name and its object type. Signals about the roles of a
// root property follow after that.
void TestObjectTree::renames_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QString ho = "HarmonicOscillator";
    QTest::newRow("child with two parents") << "Web" << "scheme/A/B/C" << "Cee" << true
                                            << "scheme{A{B{Cee{@B,.Pc},.Pb}},D{Cee{@B,.Pc},@B,.Pd}}"
                                            << QStringList{"objectNameChanged(C,Cee)"} << none;
    // Besides B's own row, the links to B change their text: the one in C, which shows twice
    // because C has two rows, and the one in D.
    QTest::newRow("object type that others link to") << "Web" << "scheme/A/B" << "Bee" << true
                                                     << "scheme{A{Bee{C{@Bee,.Pc},.Pb}},D{C{@Bee,.Pc},@Bee,.Pd}}"
                                                     << QStringList{"objectNameChanged(B,Bee)"} << none;
    QTest::newRow("root object type") << "Web" << "scheme" << "Top" << true
                                      << "Top{A{B{C{@B,.Pc},.Pb}},D{C{@B,.Pc},@B,.Pd}}"
                                      << QStringList{"objectNameChanged(scheme,Top)"} << none;
    QTest::newRow("object name taken") << "Web" << "scheme/D" << "A" << false << WebRows << none
                                       << QStringList{"<html>There is already an object type with such a name! You "
                                                      "may not have two objects with the same name in the same "
                                                      "model type!</html>"};
    QTest::newRow("root name taken") << "Web" << "scheme" << "D" << false << WebRows << none
                                     << QStringList{"<html>There is already an object type with such a name! You "
                                                    "may not have two objects with the same name in the same model "
                                                    "type!</html>"};
    // An unchanged or an empty name is dropped silently, whereas a name already taken brings up a
    // message.
    QTest::newRow("same object name") << "Web" << "scheme/D" << "D" << false << WebRows << none << none;
    QTest::newRow("empty object name") << "Web" << "scheme/D" << "" << false << WebRows << none << none;
    QTest::newRow("property under every row of its object type")
        << "Web" << "scheme/D/C/Pc" << "Pcc" << true << "scheme{A{B{C{@B,.Pcc},.Pb}},D{C{@B,.Pcc},@B,.Pd}}"
        << QStringList{"ProtoPropertyIsChosen(Pcc,C)"} << none;
    QTest::newRow("property name taken") << ho << "scheme/Level/Energy" << "Degeneracy" << false << "" << none
                                         << QStringList{"<html>There is already a property type with such a name! "
                                                        "You may not have two property types with the same name in "
                                                        "the same object type!</html>"};
    QTest::newRow("same property name") << ho << "scheme/Level/Energy" << "Energy" << false << "" << none << none;
    QTest::newRow("root switch") << ho << "scheme/Mode" << "Way" << true << ".Way"
                                 << QStringList{"ProtoPropertyIsChosen(Way,scheme)", "rootSwitchListChanged"} << none;
    // NumberOfLevels has both roles, so both list signals come, the switch list first. Temperature
    // in the next case is a grid parameter only and gives just the second.
    QTest::newRow("root size parameter and grid parameter")
        << ho << "scheme/NumberOfLevels" << "Levels" << true << ".Levels"
        << QStringList{"ProtoPropertyIsChosen(Levels,scheme)", "rootSwitchListChanged", "gridParameterListChanged"}
        << none;
    QTest::newRow("root grid parameter") << ho << "scheme/Temperature" << "T" << true << ".T"
                                         << QStringList{"ProtoPropertyIsChosen(T,scheme)", "gridParameterListChanged"}
                                         << none;
    // renames() sets the grid flag on Energy, yet no gridParameterListChanged is expected, because
    // Energy belongs to Level and not to the root.
    QTest::newRow("grid parameter of another object type")
        << ho << "scheme/Level/Energy" << "E" << true << "Level{" + TransitionRows + ",.E,.Degeneracy}"
        << QStringList{"ProtoPropertyIsChosen(E,Level)"} << none;
    QTest::newRow("a Link row") << "Web" << "scheme/D/@B" << "X" << false << WebRows << none << none;
}

void TestObjectTree::renames()
{
    QFETCH(QString, model);
    QFETCH(QString, path);
    QFETCH(QString, newName);
    QFETCH(bool, changes);
    QFETCH(QString, rows);
    QFETCH(QStringList, emitted);
    QFETCH(QStringList, messages);
    CLBoundTree t(model.toStdString());
    // The flag is set before the saved bytes are taken, so it does not count as a change made by
    // the rename. It applies to each case with this path, including those where the name stays as
    // it is.
    if (path == "scheme/Level/Energy")
        t.object("Level")->protoProperty("Energy")->setFlag(CLProtoProperty::fGridParameter, true);
    const QString rowsBefore = dump(&t.Tree);
    CLSignalLog log(t.Tree);
    // The log keeps names only. This spy keeps the pointers as well, which are compared further
    // down.
    QSignalSpy chosen(&t.Tree, &TreeModel::ProtoPropertyIsChosen);
    CLModalAnswerer answerer;
    QModelIndex at = path.endsWith("/@B") ? t.Tree.index(1, 0, rowAt(&t.Tree, "scheme/D")) : rowAt(&t.Tree, path);
    QVERIFY(at.isValid());
    const std::string before = savedBytes(*t.Rep);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *t.Rep,
        [&] {
            t.Tree.renameObjectProperty(at, newName.toStdString());
            return savedBytes(*t.Rep) != before ? int(ewOk) : int(ewNotOk);
        },
        changes ? ewOk : ewNotOk));
    QCOMPARE(answerer.texts(), messages);
    if (!messages.isEmpty())
        QCOMPARE(answerer.seen().first().Kind, QString("warning"));
    if (rows.isEmpty())
        QCOMPARE(dump(&t.Tree), rowsBefore);
    else if (rows.startsWith("scheme") || rows.startsWith("Top"))
        QCOMPARE(dump(&t.Tree), rows);
    else
        QVERIFY2(dump(&t.Tree).contains(rows), qPrintable(dump(&t.Tree)));
    QCOMPARE(log.Log, emitted);
    // Renames of object types and refused renames do not emit this signal, so the check applies to
    // successful property renames.
    if (!chosen.isEmpty()) {
        // The property editor gets the live property type under its new name.
        const QList<QVariant> args = chosen.first();
        CLProtoPhysObjNot* object = args.at(1).value<CLProtoPhysObjNot*>();
        QVERIFY(object);
        QCOMPARE(args.at(0).value<CLProtoProperty*>(), object->protoProperty(newName.toStdString()));
        QCOMPARE(args.at(2).value<CLProtoModel*>(), t.Model);
        QCOMPARE(args.at(3).value<CLProtoModelRepository*>(), t.Rep.get());
    }
    // As after the structure edits, the renamed rows must equal those of a tree built anew from
    // the core.
    TreeModel fresh(0, 0, nullptr);
    fresh.addRepositoryModelType(t.Rep.get(), t.Model);
    QCOMPARE(dump(&t.Tree), dump(&fresh));
}

// Here the core has already been renamed by someone else and the tree is told afterwards, so its
// slots have to update the rows without renaming again. Each step renames in the repository first
// and then calls the slot with the tree's current row.
void TestObjectTree::renamesFromOtherEditors()
{
    CLBoundTree t;
    CLSignalLog log(t.Tree);
    // The object type editor renamed C while the tree's current row is one of C's property types.
    QCOMPARE(t.Rep->changeNameOfProtoObject("Web", "C", "Cee"), ewOk);
    // The path still says C: the core already has the new name, but the rows keep the old one
    // until the slot is called.
    QModelIndex current = rowAt(&t.Tree, "scheme/D/C/Pc", 1);
    t.Tree.onObjectNameChanged(current, "C", "Cee");
    QCOMPARE(dump(&t.Tree), QString("scheme{A{B{Cee{@B,.Pc},.Pb}},D{Cee{@B,.Pc},@B,.Pd}}"));
    // ... and the root while the current row is elsewhere.
    QCOMPARE(t.Rep->changeNameOfProtoObject("Web", "scheme", "Top"), ewOk);
    // The renamed root is not above or below the current row by chance alone: A is a child of it,
    // and the top-level row must be found from the name, not from the current index.
    current = rowAt(&t.Tree, "scheme/A", 0);
    t.Tree.onObjectNameChanged(current, "scheme", "Top");
    QCOMPARE(t.Tree.index(0, 0).data().toString(), QString("Top"));
    // The property editor renamed Pc while the current row is its kind cell under one parent:
    // every row of the property type follows.
    QVERIFY(t.Rep->renameProperty("Web", "Cee", "Pc", "Pcc") == ewOk);
    current = rowAt(&t.Tree, "Top/D/Cee/Pc", 1);
    t.Tree.onPropertyNameChanged(current, "Cee", "Pc", "Pcc");
    QCOMPARE(dump(&t.Tree), QString("Top{A{B{Cee{@B,.Pcc},.Pb}},D{Cee{@B,.Pcc},@B,.Pd}}"));
    // The current cell lies in the Type column. The new name must go to the Name cell of the row
    // and leave this text alone.
    QCOMPARE(current.data().toString(), QString("property"));
    // A rename the tree has no rows for changes nothing.
    t.Tree.onObjectNameChanged(current, "Nowhere", "Else");
    // D does have a property Pd, but the object type given is Nowhere, so the name of the property
    // alone must not be enough to change its row.
    t.Tree.onPropertyNameChanged(current, "Nowhere", "Pd", "Else");
    QCOMPARE(dump(&t.Tree), QString("Top{A{B{Cee{@B,.Pcc},.Pb}},D{Cee{@B,.Pcc},@B,.Pd}}"));
    // The slots emit none of the logged signals, so an editor that reported the rename does not
    // get it reported back.
    QVERIFY(log.Log.isEmpty());
}

// Both values name no particular change, and the tree is expected to answer either of them by
// rebuilding the rows below the object type.
void TestObjectTree::rebuildBelowEveryRow_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("undefined") << int(TreeModel::Undefined);
    QTest::newRow("a value outside the changes") << 42;
}

// The core gets a property Qc in front of Pc, and a child E with a property of its own, while the
// tree still shows the old rows. The rebuild must therefore go more than one level deep, and it
// must reach the row of C under B although the index passed is the one under D.
void TestObjectTree::rebuildBelowEveryRow()
{
    QFETCH(int, change);
    CLBoundTree t;
    // The core changed behind the tree's back; a rebuild of C's rows shows it under both rows.
    QCOMPARE(t.Rep->addPropertyTo("Web", "C", "Qc", "Pc"), ewOk);
    QCOMPARE(t.Rep->addProtoObjectToWithName("Web", "C", "E", ""), ewOk);
    QCOMPARE(t.Rep->addPropertyTo("Web", "E", "Pe", ""), ewOk);
    QModelIndex c = rowAt(&t.Tree, "scheme/D/C");
    t.Tree.refeshNodeInItemModel(c, "C", TreeModel::EnWhatTreeChange(change), "", "");
    QCOMPARE(dump(&t.Tree), QString("scheme{A{B{C{E{.Pe},@B,.Qc,.Pc},.Pb}},D{C{E{.Pe},@B,.Qc,.Pc},@B,.Pd}}"));
    // The new rows are the tree's own: a later change reaches them too.
    QModelIndex e = rowAt(&t.Tree, "scheme/A/B/C/E");
    // The property is added through the E below B and must show under the E below D too. That
    // works only if the rebuild left both new rows known to the tree as rows of E.
    t.Tree.addNewPropertyToIndex(e);
    QCOMPARE(dump(&t.Tree), QString("scheme{A{B{C{E{.Pe,.Property0},@B,.Qc,.Pc},.Pb}},D{C{E{.Pe,.Property0},@B,.Qc,.Pc},@B,.Pd}}"));
    // A name no object type bears changes nothing.
    t.Tree.refeshNodeInItemModel(c, "Nowhere", TreeModel::Undefined, "", "");
    QCOMPARE(dump(&t.Tree), QString("scheme{A{B{C{E{.Pe,.Property0},@B,.Qc,.Pc},.Pb}},D{C{E{.Pe,.Property0},@B,.Qc,.Pc},@B,.Pd}}"));
}

// removeRows() takes rows from the tree without touching the core. Later edits and renames must
// not reach for the rows that are gone.
void TestObjectTree::rowsRemovedBehindTheTreesBack()
{
    // Rows someone else takes away leave nothing behind that a later edit could trip over.
    CLBoundTree t;
    // Removes the row of C under D, so C has one row left. The edit below must change that one
    // alone, and the dump keeps D{@B,.Pd} although the core still has C as a child of D.
    t.Tree.removeRows(0, 1, rowAt(&t.Tree, "scheme/D"));
    QModelIndex row = rowAt(&t.Tree, "scheme/A/B/C");
    t.Tree.addNewPropertyToIndex(row);
    QCOMPARE(dump(&t.Tree), QString("scheme{A{B{C{@B,.Pc,.Property0},.Pb}},D{@B,.Pd}}"));
    t.Tree.removeRows(0, t.Tree.rowCount());
    QCOMPARE(t.Rep->changeNameOfProtoObject("Web", "C", "Cee"), ewOk);
    // With no rows left there is no current row either, so the slot gets an invalid index and must
    // leave the empty tree as it is.
    QModelIndex none;
    t.Tree.onObjectNameChanged(none, "C", "Cee");
    QCOMPARE(t.Tree.rowCount(), 0);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included here, after the class is complete.
QTEST_MAIN(TestObjectTree)
#include "tst_objecttree.moc"
