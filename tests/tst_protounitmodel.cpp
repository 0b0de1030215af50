// The proto unit tree of the unit repository form: its rows, the edits of its cells through the
// delegate, new and removed units, and the rows it hides.
#include "CoreEditCheck.h"
#include "ProtoUnitItemModel.h"
#include "ProtoUnitView.h"
#include "StandardUnits.h"
#include "TestSettings.h"
#include "UnicodeLineEdit.h"
#include "UnicodeUnits.h"
#include "UnitRepositoryFixture.h"
#include "UnitTreeFixture.h"
#include "UnicodePhysicalQuantity.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>
#include <memory>

using namespace OrvaneNamespace;
typedef CLProtoUnitItemModel M;

namespace {
// Binds a repository to a view and finds cells by unit name, so the tests don't depend on the
// order of the units. Lookups run afresh on each call and so still hold after a rename or a
// removal.
struct CLUnitTree : CLBoundUnitTree<CLProtoUnitView> {
    using CLBoundUnitTree::CLBoundUnitTree;
    M* model() const { return qobject_cast<M*>(view.model()); }
    // Searches column 0 for an exact, case-sensitive match and returns the first one. An unknown
    // unit gives an invalid index, which the tests use as proof that a unit is gone.
    QModelIndex top(const QString& unit) const
    {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->index(r, 0).data().toString() == unit)
                return model()->index(r, 0);
        return QModelIndex();
    }
    // The unit must exist: with an invalid parent the model would be asked for a top-level row
    // instead of a row inside a unit.
    QModelIndex cell(const QString& unit, int row, int column) const { return model()->index(row, column, top(unit)); }
    CLProtoUnitViewDelegate* delegate() const { return qobject_cast<CLProtoUnitViewDelegate*>(view.itemDelegate()); }
    // Runs a context menu command on the unit of a row.
    void command(const QModelIndex& row, const QString& text)
    {
        // Expands the parent and scrolls if needed. A collapsed or off-screen row has no usable
        // visualRect, so the menu would be asked for at the wrong point.
        view.scrollTo(row);
        // The caller owns the returned menu. It is never shown here, so no popup loop blocks the
        // test.
        std::unique_ptr<QMenu> menu(view.contextMenuAt(view.visualRect(row).center()));
        // The text must match exactly, including the ampersand of the shortcut. A text that isn't
        // in the menu triggers nothing, and only the checks after the call will notice.
        for (QAction* action : menu->actions())
            if (action->text() == text)
                action->trigger();
    }
};
} // namespace

// Each test function builds its own repository and view, so the tests can run alone or in any
// order. Only the settings object is shared.
class TestProtoUnitModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test, so the settings exist before any view is built
    // and stay until the test object is destroyed.
    void initTestCase() { Settings = std::make_unique<CLTestSettings>(); }
    void rowsOfTheStandardUnits();
    void noListNoColumns();
    void prefixRowsHidden_data();
    void prefixRowsHidden();
    void togglesThroughTheDelegate();
    void textEdits_data();
    void textEdits();
    void refusedRenameKeepsTheCells();
    void refusedTextKeepsTheCells_data();
    void refusedTextKeepsTheCells();
    void choiceEditors();
    void exponentEditor();
    void buddies_data();
    void buddies();
    void newUnitNames();
    void removal();
    void createUnitGroup();
    void contextMenu();
    void leftAndRightKeys();
    void showUnit();

private:
    std::unique_ptr<CLTestSettings> Settings;
};

// Compares the model with the repository's own name list rather than a fixed count, then samples
// single units for the kinds of cell: plain text, Unicode text, choice, check box and number.
void TestProtoUnitModel::rowsOfTheStandardUnits()
{
    auto repo = readStandardUnits();
    QVERIFY(repo);
    CLUnitTree tree(repo.get());
    // The call fills in this pointer and leaves the list to the caller. It is put into a
    // unique_ptr before the first comparison, because a failed QCOMPARE returns from the function
    // at once.
    std::list<std::string>* names = nullptr;
    repo->fillWithProtoUnitNames(names);
    std::unique_ptr<std::list<std::string>> owned(names);
    QCOMPARE(tree.model()->rowCount(), int(names->size()));
    QCOMPARE(tree.model()->columnCount(), 3);
    QCOMPARE(tree.model()->headerData(1, Qt::Horizontal).toString(), QString("Values, Names"));
    QCOMPARE(tree.model()->index(0, 0).data().toString(), QString::fromStdString(names->front()));
    // The position in this list is the row number under a unit. The bare numbers in later tests
    // refer to it: 3 is the prefix switch, 4 to 6 are the prefix rows, and 7 to 10 are the name
    // and symbol parts.
    const QStringList labels{"Prefixless Name", "Prefixless Symbol", "Usage in SI", "SI Prefix Allowed",
                             "Prefix Exponent", "Preferred SI Prefix", "SI Prefix appears as Interfix",
                             "Name Part Preceding SI Prefix", "Symbol Part Preceding SI Prefix",
                             "Name Part Succeding SI Prefix", "Symbol Part Succeding SI Prefix"};
    const QModelIndex celsius = tree.top("degreeCelsius");
    QCOMPARE(tree.model()->rowCount(celsius), 11);
    for (int r = 0; r < 11; ++r)
        QCOMPARE(tree.model()->index(r, 0, celsius).data().toString(), labels[r]);
    // Column 1 holds the ASCII form and column 2 the Unicode form of the same property, so the two
    // may differ, here by a blank.
    QCOMPARE(tree.cell("degreeCelsius", M::PrefixlessNameRow, 1).data().toString(), QString("degreeCelsius"));
    QCOMPARE(tree.cell("degreeCelsius", M::PrefixlessNameRow, 2).data().toString(), QString("degree Celsius"));
    QCOMPARE(tree.cell("degreeCelsius", M::PrefixlessSymbolRow, 2).data().toString(), QString::fromUtf8("°C"));
    QCOMPARE(tree.cell("degreeCelsius", M::UsageInSIRow, 1).data().toString(), QString("SI unit"));
    // A choice cell gives readable text in its display role and the enum value in UserRole. Code
    // that needs the value should read UserRole, not parse the text.
    QCOMPARE(tree.cell("degreeCelsius", M::UsageInSIRow, 1).data(Qt::UserRole).toInt(), int(SIUnit));
    QCOMPARE(tree.cell("degreeCelsius", M::PrefixAllowedRow, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(tree.cell("metre", M::PrefixAllowedRow, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(tree.cell("gram", M::PreferredPrefixRow, 1).data().toString(), QString("k"));
    QCOMPARE(tree.cell("gram", M::PreferredPrefixRow, 1).data(Qt::UserRole).toInt(), int(kilo));
    QCOMPARE(tree.cell("cubicMetre", M::PrefixExponentRow, 1).data().toInt(), 3);
    QCOMPARE(tree.cell("angstrom", M::PrefixlessNameRow, 2).data().toString(), QString::fromUtf8("ångström"));
    // Top rows start collapsed.
    QVERIFY(!tree.view.isExpanded(celsius));
}

// Tells an empty repository from none at all: the first keeps its three columns with no rows, the
// second has no columns either. Adding a unit without a repository must do nothing.
void TestProtoUnitModel::noListNoColumns()
{
    CLProtoUnitPUGroupRepositoryUnicoded empty("Empty");
    CLUnitTree tree(&empty);
    QCOMPARE(tree.model()->rowCount(), 0);
    QCOMPARE(tree.model()->columnCount(), 3);
    CLUnitTree unbound(nullptr);
    QCOMPARE(unbound.model()->columnCount(), 0);
    unbound.model()->addNewUnit();
    QCOMPARE(unbound.model()->rowCount(), 0);
}

// The two flags act independently: rows 4 to 6 are hidden when prefixes are off, rows 7 to 10 when
// the interfix is off. With the interfix alone, its own row 6 is hidden while the parts it calls
// for are shown.
void TestProtoUnitModel::prefixRowsHidden_data()
{
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<bool>("interfix");
    QTest::addColumn<bool>("prefixRowsHidden");
    QTest::addColumn<bool>("partRowsHidden");
    QTest::newRow("prefix, interfix") << true << true << false << false;
    QTest::newRow("prefix") << true << false << false << true;
    QTest::newRow("neither") << false << false << true << true;
    QTest::newRow("interfix alone") << false << true << true << false;
}

void TestProtoUnitModel::prefixRowsHidden()
{
    QFETCH(bool, prefix);
    QFETCH(bool, interfix);
    QFETCH(bool, prefixRowsHidden);
    QFETCH(bool, partRowsHidden);
    auto repo = smallUnitRepository();
    // Both flags are set before the view is built, so this checks the hiding done on binding.
    // Hiding after a change is checked in togglesThroughTheDelegate.
    repo->protoUnit("metre", false)->enablePrefix(prefix);
    repo->protoUnit("metre", false)->enablePrefixAsInterfix(interfix);
    CLUnitTree tree(repo.get());
    const QModelIndex top = tree.top("metre");
    // These rows stay visible in every case. Row 3 is the prefix switch itself; if it were hidden,
    // prefixes could not be turned on again.
    for (int r = 0; r < 4; ++r)
        QVERIFY(!tree.view.isRowHidden(r, top));
    for (int r = 4; r <= 6; ++r)
        QCOMPARE(tree.view.isRowHidden(r, top), prefixRowsHidden);
    for (int r = 7; r <= 10; ++r)
        QCOMPARE(tree.view.isRowHidden(r, top), partRowsHidden);
}

void TestProtoUnitModel::togglesThroughTheDelegate()
{
    // Space or a left double click anywhere in the row flips the flag in the core and the rows.
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    CLProtoUnit* metre = repo->protoUnit("metre", false);
    // A group holds its own copy of a unit, a separate object from the repository's. An edit has
    // to reach both, so many tests here look at the two.
    CLProtoUnit* copy = repo->unitGroup("Length")->protoUnit("metre");
    const QModelIndex top = tree.top("metre");
    // The events are handed straight to the delegate, so neither focus nor mouse position matters.
    // The cast goes to the base class, where editorEvent is public.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QVERIFY(static_cast<QAbstractItemDelegate*>(tree.delegate())->editorEvent(&space, tree.model(), QStyleOptionViewItem(),
                                         tree.cell("metre", M::PrefixAllowedRow, 0)));
    QVERIFY(!metre->isPrefixPossible() && !copy->isPrefixPossible());
    QCOMPARE(tree.cell("metre", M::PrefixAllowedRow, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(tree.view.isRowHidden(4, top) && tree.view.isRowHidden(10, top));
    // Prefixes are off by now, so the interfix row is hidden in the view. The delegate works on
    // the index alone and still flips the flag.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(static_cast<QAbstractItemDelegate*>(tree.delegate())->editorEvent(&twice, tree.model(), QStyleOptionViewItem(),
                                         tree.cell("metre", M::PrefixAsInterfixRow, 2)));
    QVERIFY(metre->hasNamePartPrecedingSIPrefix() && copy->hasNamePartPrecedingSIPrefix());
    QVERIFY(!tree.view.isRowHidden(7, top) && tree.view.isRowHidden(4, top));
    // The interfix flag was left on in the step before, so turning prefixes on again brings back
    // rows 4 to 6 and leaves rows 7 to 10 showing.
    QVERIFY(static_cast<QAbstractItemDelegate*>(tree.delegate())->editorEvent(&space, tree.model(), QStyleOptionViewItem(),
                                         tree.cell("metre", M::PrefixAllowedRow, 1)));
    QVERIFY(!tree.view.isRowHidden(4, top) && !tree.view.isRowHidden(10, top));
    // Another key opens no editor on a check row.
    QVERIFY(!tree.editorFor(tree.cell("metre", M::PrefixAllowedRow, 1)));
}

void TestProtoUnitModel::textEdits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // An edit in one column must leave the other alone: typing "mtr" as the ASCII symbol keeps "m"
    // as the Unicode one.
    QTest::addColumn<QString>("otherColumn"); // what the cell beside it keeps
    QTest::newRow("symbol") << int(M::PrefixlessSymbolRow) << 1 << "mtr" << "m";
    QTest::newRow("Unicode symbol") << int(M::PrefixlessSymbolRow) << 2 << QString::fromUtf8("ɱ") << "m";
    QTest::newRow("Unicode name") << int(M::PrefixlessNameRow) << 2 << QString::fromUtf8("mètre") << "metre";
    QTest::newRow("name part before") << int(M::NamePartPrecedingRow) << 1 << "per" << "";
    QTest::newRow("Unicode symbol part after") << int(M::SymbolPartSucceedingRow) << 2 << QString::fromUtf8("m⁻¹")
                                               << "";
    // Blanks at the ends are dropped and runs inside shrink to one, so this text is stored as "a
    // b".
    QTest::newRow("blanks") << int(M::NamePartSucceedingRow) << 2 << "  a   b " << "";
}

// Opens the real editor, commits it through the delegate, then checks the cell, its neighbour, the
// signal and the copy in the group.
void TestProtoUnitModel::textEdits()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, otherColumn);
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    QSignalSpy changed(tree.model(), &M::repositoryChanged);
    // A plain index, not a persistent one, is used before and after the edit. This holds because a
    // text edit changes data in place and moves no rows.
    const QModelIndex cell = tree.cell("metre", row, column);
    // The lambda makes the edit and returns its outcome; the last argument is the outcome the test
    // expects.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        std::unique_ptr<QWidget> editor(tree.editorFor(cell));
        QLineEdit* line = qobject_cast<QLineEdit*>(editor.get());
        // Column 2 must open the Unicode line edit and column 1 must not. Comparing the two
        // booleans rejects a wrong editor in either direction.
        if (!line || (column == 2) != (qobject_cast<CLUnicodeLineEdit*>(line) != nullptr))
            return int(ewNotOk);
        line->setText(text);
        tree.delegate()->setModelData(line, tree.model(), cell);
        return int(ewOk);
    }, ewOk));
    // The expected text follows what happens to the input: blanks are simplified and U+207B
    // becomes U+02C9, so the typed superscript minus in the "m⁻¹" row comes back as the other
    // character.
    QCOMPARE(cell.data().toString(), text.simplified().replace(QChar(0x207B), QChar(0x02C9)));
    // 3 - column swaps the two value columns, 1 to 2 and 2 to 1.
    QCOMPARE(cell.sibling(row, 3 - column).data().toString(), otherColumn);
    QCOMPARE(changed.count(), 1);
    // The group's own copy shows the same.
    auto* copy = dynamic_cast<CLProtoUnitUnicoded*>(repo->unitGroup("Length")->protoUnit("metre"));
    // protoUnit returns the base type, so the cast is needed to reach the Unicode accessors.
    auto* unit = dynamic_cast<CLProtoUnitUnicoded*>(repo->protoUnit("metre", false));
    QCOMPARE(copy->unicodeSymbol(), unit->unicodeSymbol());
    QCOMPARE(copy->symbolWithoutPrefix(), unit->symbolWithoutPrefix());
    QCOMPARE(copy->unicodeName(), unit->unicodeName());
    QCOMPARE(copy->namePartPrecedingSIPrefix(), unit->namePartPrecedingSIPrefix());
    QCOMPARE(copy->unicodeNamePartSucceedingSIPrefix(), unit->unicodeNamePartSucceedingSIPrefix());
    QCOMPARE(copy->unicodeSymbolPartSucceedingSIPrefix(), unit->unicodeSymbolPartSucceedingSIPrefix());
}

// Tries a rename to a taken name, then to a free one. The ASCII name is the key of a unit, so a
// successful rename also has to reach the group that uses it as default.
void TestProtoUnitModel::refusedRenameKeepsTheCells()
{
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    QList<std::pair<std::string, std::string>> renamed;
    // The lambda takes the old and the new name as plain std::string, which needs no registered
    // metatype.
    connect(tree.model(), &M::protoUnitChanged, this,
            [&](std::string from, std::string to) { renamed.append(std::make_pair(from, to)); });
    const QModelIndex name = tree.cell("metre", M::PrefixlessNameRow, 1);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        // The small repository already has "inch", so this rename would create a duplicate. The
        // call's result isn't read; the lambda states the expected outcome, and the checks below
        // show that nothing moved.
        tree.model()->pleaseTryToChangeUnitText(name, "inch");
        return int(ewNotOk);
    }, ewNotOk));
    QVERIFY(tree.top("metre").isValid());
    QCOMPARE(name.data().toString(), QString("metre"));
    QCOMPARE(renamed.count(), 0);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.model()->pleaseTryToChangeUnitText(name, "meter");
        return int(ewOk);
    }, ewOk));
    QVERIFY(tree.top("meter").isValid() && !tree.top("metre").isValid());
    // The index taken before the rename still points at the same unit, so a rename leaves the row
    // in its place.
    QCOMPARE(name.data().toString(), QString("meter"));
    // Only the ASCII name was changed; the Unicode name keeps its old text.
    QCOMPARE(tree.cell("meter", M::PrefixlessNameRow, 2).data().toString(), QString("metre"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().first, std::string("metre"));
    QCOMPARE(renamed.first().second, std::string("meter"));
    QCOMPARE(repo->unitGroup("Length")->defaultUnitName(), std::string("meter"));
    // The label cell edits the name; a line edit refuses blanks and the equals sign.
    std::unique_ptr<QWidget> editor(tree.editorFor(tree.cell("meter", M::PrefixlessNameRow, 0)));
    QLineEdit* line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line);
    QCOMPARE(line->text(), QString("meter"));
    // validate takes both arguments by reference, so they must be variables. Invalid, unlike
    // Intermediate, means the line edit refuses the keystroke itself.
    QString typed = "a b";
    int at = 0;
    QCOMPARE(line->validator()->validate(typed, at), QValidator::Invalid);
}

// Six text rows in two columns, less the ASCII name, give eleven cases.
void TestProtoUnitModel::refusedTextKeepsTheCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    const struct {
        const char* name;
        int row;
    } rows[] = {{"name", M::PrefixlessNameRow},
                {"symbol", M::PrefixlessSymbolRow},
                {"name part before", M::NamePartPrecedingRow},
                {"symbol part before", M::SymbolPartPrecedingRow},
                {"name part after", M::NamePartSucceedingRow},
                {"symbol part after", M::SymbolPartSucceedingRow}};
    for (const auto& r : rows) {
        // The ASCII name is a rename, refused on its own path.
        if (r.row != M::PrefixlessNameRow)
            QTest::newRow(qPrintable(QString("%1, ASCII").arg(r.name))) << r.row << 1;
        QTest::newRow(qPrintable(QString("%1, Unicode").arg(r.name))) << r.row << 2;
    }
}

// A text longer than a name may be is kept by no setter: the cell and the change mark stay.
void TestProtoUnitModel::refusedTextKeepsTheCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    QSignalSpy changed(tree.model(), &M::repositoryChanged);
    const QModelIndex cell = tree.cell("metre", row, column);
    // Read before the edit, because the starting text differs from row to row and may be empty.
    const QString before = cell.data().toString();
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.model()->pleaseTryToChangeUnitText(cell, QString(5000, QChar('x')));
        return int(ewNotOk);
    }, ewNotOk));
    QCOMPARE(cell.data().toString(), before);
    QCOMPARE(changed.count(), 0);
    // A text within the limit still goes through.
    tree.model()->pleaseTryToChangeUnitText(cell, "xyz");
    // The refusal leaves the cell editable, and the count of one belongs to this second edit
    // alone.
    QCOMPARE(cell.data().toString(), QString("xyz"));
    QCOMPARE(changed.count(), 1);
}

// Covers both combo box rows, usage and preferred prefix, including a stored value that the box
// has no entry for.
void TestProtoUnitModel::choiceEditors()
{
    auto repo = smallUnitRepository();
    // This value is not among the four entries of the box, which sets up the case with no matching
    // entry.
    repo->protoUnit("metre", false)->setUsageInSI(SIOrSIAcceptedUnit);
    CLUnitTree tree(repo.get());
    const QModelIndex usage = tree.cell("metre", M::UsageInSIRow, 1);
    std::unique_ptr<QWidget> editor(tree.editorFor(usage));
    QComboBox* box = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(box);
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->itemText(3), QString("Not SI unit, but not sanctioned"));
    // The usage box keeps its enum value under PrefixRole too, so the role is not limited to
    // prefixes.
    QCOMPARE(box->itemData(3, CLProtoUnitViewDelegate::PrefixRole).toInt(), int(NotSIButUnsanctionedUnit));
    // A usage with no entry opens on the first one; committing that unchosen entry changes nothing.
    QCOMPARE(box->currentIndex(), 0);
    // The box shows entry 0 only because nothing matched. Writing it on commit would replace the
    // stored usage without the user having chosen anything.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.delegate()->setModelData(box, tree.model(), usage);
        return int(ewNotOk);
    }, ewNotOk));
    QCOMPARE(repo->protoUnit("metre", false)->usageInSI(), SIOrSIAcceptedUnit);
    box->setCurrentIndex(2);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.delegate()->setModelData(box, tree.model(), usage);
        return int(ewOk);
    }, ewOk));
    QCOMPARE(usage.data().toString(), QString("Not SI unit, but accepted"));
    QCOMPARE(repo->unitGroup("Length")->protoUnit("metre")->usageInSI(), NotSIButAcceptedUnit);

    // The label cell opens the same editor as the value cell.
    const QModelIndex prefix = tree.cell("metre", M::PreferredPrefixRow, 0);
    // The reset destroys the first combo box, so box dangles until the next line assigns it again.
    editor.reset(tree.editorFor(prefix));
    box = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(box);
    // Ten prefixes above, a blank for no prefix, and ten below make 21 entries, which puts the
    // blank at index 10.
    QCOMPARE(box->count(), 21);
    QCOMPARE(box->itemText(0), QString("Y"));
    QCOMPARE(box->itemText(20), QString("y"));
    QCOMPARE(box->currentIndex(), 10);
    QCOMPARE(box->itemText(10), QString());
    // The entries run from the largest prefix down, so an index is the distance from yotta. The
    // blank is at 10, then d, c and m follow, which puts milli at 13.
    box->setCurrentIndex(yotta - milli);
    tree.delegate()->setModelData(box, tree.model(), prefix.sibling(prefix.row(), 1));
    QCOMPARE(repo->protoUnit("metre", false)->preferredPrefix(), milli);
    QCOMPARE(tree.cell("metre", M::PreferredPrefixRow, 1).data().toString(), QString("m"));
}

void TestProtoUnitModel::exponentEditor()
{
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    std::unique_ptr<QWidget> editor(tree.editorFor(tree.cell("metre", M::PrefixExponentRow, 0)));
    QSpinBox* spin = qobject_cast<QSpinBox*>(editor.get());
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), -1000);
    QCOMPARE(spin->maximum(), 1000);
    QCOMPARE(spin->value(), 1);
    // The spin box clamps 5000 to its maximum, so the core receives 1000 and the edit succeeds
    // instead of being refused.
    spin->setValue(5000);
    tree.delegate()->setModelData(spin, tree.model(), tree.cell("metre", M::PrefixExponentRow, 1));
    QCOMPARE(repo->protoUnit("metre", false)->prefixExponent(), 1000);
    QCOMPARE(repo->unitGroup("Length")->protoUnit("metre")->prefixExponent(), 1000);
    QCOMPARE(tree.cell("metre", M::PrefixExponentRow, 1).data().toInt(), 1000);
}

// Labels lead to column 1. Column 2 stays itself in text rows, which have a Unicode form, and
// leads to column 1 in rows with a single value, such as usage or interfix.
void TestProtoUnitModel::buddies_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("buddyColumn");
    QTest::newRow("label of the name") << 0 << 0 << 1;
    QTest::newRow("Unicode name") << 0 << 2 << 2;
    QTest::newRow("usage, Unicode column") << 2 << 2 << 1;
    QTest::newRow("exponent label") << 4 << 0 << 1;
    QTest::newRow("interfix, Unicode column") << 6 << 2 << 1;
    QTest::newRow("Unicode symbol part") << 10 << 2 << 2;
}

// The buddy is the cell that is edited in place of the one clicked. A unit's top row is its own
// buddy, so it leads to no value cell.
void TestProtoUnitModel::buddies()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, buddyColumn);
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    const QModelIndex buddy = tree.model()->buddy(tree.cell("inch", row, column));
    QCOMPARE(buddy, tree.cell("inch", row, buddyColumn));
    QCOMPARE(tree.model()->buddy(tree.top("inch")), tree.top("inch"));
}

// A new unit takes the lowest free number. The names go 0, 1, then 0 again after its removal, then
// 2, because 0 and 1 are both in use.
void TestProtoUnitModel::newUnitNames()
{
    CLProtoUnitPUGroupRepositoryUnicoded repo("New");
    CLUnitTree tree(&repo);
    tree.model()->addNewUnit();
    QVERIFY(repo.protoUnit("nonameUnit0", false));
    tree.model()->addNewUnit();
    // Removed in the repository directly, not through the model, so the next name has to come from
    // what the repository holds at that moment.
    repo.removeUnit("nonameUnit0");
    tree.model()->addNewUnit();
    QVERIFY(repo.protoUnit("nonameUnit0", false) && repo.protoUnit("nonameUnit1", false));
    tree.model()->addNewUnit();
    QVERIFY(repo.protoUnit("nonameUnit2", false));
    // The index is taken after the last addition, since a new unit goes to the end and earlier
    // indexes may no longer fit.
    const QModelIndex last = tree.model()->index(tree.model()->rowCount() - 1, 0);
    QCOMPARE(last.data().toString(), QString("nonameUnit2"));
    QCOMPARE(tree.model()->index(0, 1, last).data().toString(), QString("nonameUnit2"));
    QCOMPARE(tree.model()->index(1, 1, last).data().toString(), QString());
    QCOMPARE(tree.model()->index(0, 2, last).data().toString(), QString());
    // A new unit opens at once so that it can be filled in, while units loaded on binding start
    // collapsed. Its prefixes are off, so the prefix rows are hidden but the switch in row 3 is
    // not.
    QVERIFY(tree.view.isExpanded(last));
    QVERIFY(tree.view.isRowHidden(4, last) && tree.view.isRowHidden(6, last) && !tree.view.isRowHidden(3, last));
    auto* unit = dynamic_cast<CLProtoUnitUnicoded*>(repo.protoUnit("nonameUnit2", false));
    QVERIFY(unit && !unit->isPrefixPossible() && unit->prefixExponent() == 1 && unit->preferredPrefix() == noPrefix);
}

// Runs the menu command on a unit that may not be removed and on one that may, and compares rows,
// signals and the group after each.
void TestProtoUnitModel::removal()
{
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    QStringList removed;
    connect(tree.model(), &M::protoUnitRemoved, this, [&](std::string name) { removed << QString::fromStdString(name); });
    const int rows = tree.model()->rowCount();
    // The default unit of a group is refused by the core: its row stays.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        // The command is given on a row inside the unit and still applies to the whole unit.
        tree.command(tree.cell("metre", M::UsageInSIRow, 0), "&Remove Unit");
        return int(ewNotOk);
    }, ewNotOk));
    QCOMPARE(tree.model()->rowCount(), rows);
    QVERIFY(tree.top("metre").isValid());
    QCOMPARE(removed.count(), 0);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.command(tree.top("inch"), "&Remove Unit");
        return int(ewOk);
    }, ewOk));
    QCOMPARE(tree.model()->rowCount(), rows - 1);
    QVERIFY(!tree.top("inch").isValid());
    QCOMPARE(removed.count(), 1);
    // Removing a unit from the repository also takes its copy out of the group.
    QVERIFY(!repo->unitGroup("Length")->protoUnit("inch"));
}

// The new group gets the chosen unit as its default. The unit itself stays where it is, so the
// number of rows doesn't change.
void TestProtoUnitModel::createUnitGroup()
{
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    QList<CLUnitGroupUnicoded*> created;
    connect(&tree.view, &CLProtoUnitView::newUnitGroupCreated, this, [&](CLUnitGroupUnicoded* g) { created << g; });
    const int rows = tree.model()->rowCount();
    tree.command(tree.cell("second", M::PrefixlessSymbolRow, 1), "&Create Unit Group");
    QCOMPARE(created.count(), 1);
    CLUnitGroupUnicoded* group = created.first();
    // The signal passes the very object that the repository holds under that name, so a receiver
    // must not delete it.
    QVERIFY(group && repo->unitGroup(group->unitGroupName()) == group);
    QCOMPARE(group->defaultUnitName(), std::string("second"));
    QCOMPARE(tree.model()->rowCount(), rows);
}

void TestProtoUnitModel::contextMenu()
{
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    // The small repository leaves the bottom of the view empty while its units are collapsed, so
    // this point hits no row and only the addition is offered.
    QCOMPARE(tree.menuTexts(QPoint(5, tree.view.viewport()->height() - 3)), QStringList{"&Add New Unit"});
    // The extra parentheses keep the commas of the list from being read as separate macro
    // arguments.
    QCOMPARE(tree.menuTexts(tree.view.visualRect(tree.top("gram")).center()),
             (QStringList{"&Add New Unit", "&Remove Unit", "&Create Unit Group"}));
}

// In text rows the arrow keys wrap around: Right from the last column goes to the label, and Left
// from the label goes to column 2.
void TestProtoUnitModel::leftAndRightKeys()
{
    auto repo = smallUnitRepository();
    CLUnitTree tree(repo.get());
    tree.view.expand(tree.top("metre"));
    tree.view.setFocus();
    tree.view.setCurrentIndex(tree.cell("metre", 0, 2));
    QTest::keyClick(&tree.view, Qt::Key_Right);
    QCOMPARE(tree.view.currentIndex(), tree.cell("metre", 0, 0));
    tree.view.setCurrentIndex(tree.cell("metre", 7, 0));
    QTest::keyClick(&tree.view, Qt::Key_Left);
    QCOMPARE(tree.view.currentIndex(), tree.cell("metre", 7, 2));
    // The exponent row has a single value, so only the row is checked here; the key must not leave
    // it.
    tree.view.setCurrentIndex(tree.cell("metre", 4, 1));
    QTest::keyClick(&tree.view, Qt::Key_Right);
    QCOMPARE(tree.view.currentIndex().row(), 4);
}

// Uses the full standard list, which is long enough to need scrolling.
void TestProtoUnitModel::showUnit()
{
    auto repo = readStandardUnits();
    CLUnitTree tree(repo.get());
    // Scroll positions and indexAt depend on a finished layout, so the window has to be exposed
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    tree.view.pleaseShowUnit("coulomb");
    // A point two pixels below the top edge lies in the first visible row, so this proves that the
    // unit was scrolled to the top and not just into view.
    QCOMPARE(tree.view.indexAt(QPoint(5, 2)), tree.top("coulomb"));
    // An unknown name must leave the scroll position as it was.
    tree.view.pleaseShowUnit("nothing");
    QCOMPARE(tree.view.indexAt(QPoint(5, 2)), tree.top("coulomb"));
    // Showing a unit only scrolls to it; it doesn't become the current one.
    QVERIFY(!tree.view.currentIndex().isValid() || tree.view.currentIndex() != tree.top("coulomb"));
}

// The test class is declared in a source file, so its moc output has to be included below; without
// it the program doesn't link.
QTEST_MAIN(TestProtoUnitModel)
#include "tst_protounitmodel.moc"
