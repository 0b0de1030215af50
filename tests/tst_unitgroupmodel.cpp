// The unit group tree of the unit repository form: groups with their default unit, prefix and
// the conversions of the other units, the edits through the delegate and the context menu.
#include "CoreEditCheck.h"
#include "DoubleSpinBox.h"
#include "ProtoUnitGroupItemModel.h"
#include "ProtoUnitGroupView.h"
#include "StandardUnits.h"
#include "TestSettings.h"
#include "UnicodeUnits.h"
#include "UnitRepositoryFixture.h"
#include "UnitTreeFixture.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>
#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
typedef CLProtoUnitGroupItemModel GM;

namespace {
// Gives the tests names for the places in the tree. Groups are the top level, a group's rows hang
// below it, its non-default units below the OtherUnitsRow, and a unit's conversion rows below the
// unit. Column 0 holds labels and column 1 values. Each lookup searches the model anew, so it
// still finds its row after an edit has renamed or reordered things.
struct CLGroupTree : CLBoundUnitTree<CLProtoUnitGroupView> {
    using CLBoundUnitTree::CLBoundUnitTree;
    // The cast gives null unless the view works directly on a GM, so a proxy model put between the
    // two would break every helper below.
    GM* model() const { return qobject_cast<GM*>(view.model()); }
    // Compares the text shown in column 0, so a renamed group is found under its new name. An
    // unknown name gives an invalid index, which the tests use to show that a group is gone. As a
    // parent, an invalid index means the root by Qt's convention, so the helpers built on this one
    // need a group that exists.
    QModelIndex group(const QString& name) const
    {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->index(r, 0).data().toString() == name)
                return model()->index(r, 0);
        return QModelIndex();
    }
    QModelIndex value(const QString& g, int row) const { return model()->index(row, 1, group(g)); }
    // Column 0 is asked for because the unit rows are its children; the cell beside it in column 1
    // is not used as a parent.
    QModelIndex otherUnits(const QString& g) const { return model()->index(GM::OtherUnitsRow, 0, group(g)); }
    QStringList otherUnitNames(const QString& g) const
    {
        QStringList names;
        for (int k = 0; k < model()->rowCount(otherUnits(g)); ++k)
            names << model()->index(k, 0, otherUnits(g)).data().toString();
        return names;
    }
    // The position in the displayed list is also the row number. With millimetre as the default of
    // "Length" the list is metre, inch, so "inch" is row 1. The default unit is not in that list
    // and gives an invalid index, as does an unknown unit.
    QModelIndex unitRow(const QString& g, const QString& unit) const
    {
        const int k = otherUnitNames(g).indexOf(unit);
        return k < 0 ? QModelIndex() : model()->index(k, 0, otherUnits(g));
    }
    // Answers the value cell, in column 1, of one of the unit's rows: the conversion type or one
    // of the three factors.
    QModelIndex conversion(const QString& g, const QString& unit, int row) const
    {
        return model()->index(row, 1, unitRow(g, unit));
    }
    CLProtoUnitGroupViewDelegate* delegate() const
    {
        return qobject_cast<CLProtoUnitGroupViewDelegate*>(view.itemDelegate());
    }
    QPoint pointOf(const QModelIndex& index)
    {
        // A row below a collapsed parent has an empty visual rectangle, so all ancestors are
        // expanded first. The expanded state belongs to column 0, hence the sibling.
        for (QModelIndex i = index.parent(); i.isValid(); i = i.parent())
            view.expand(i.sibling(i.row(), 0));
        // visualRect() is in viewport coordinates, so the scrolling has to come before it for the
        // point to lie inside the viewport.
        view.scrollTo(index);
        return view.visualRect(index).center();
    }
    // Runs a context menu command (or a unit of the "Add &Unit" submenu) over a row.
    void command(const QModelIndex& row, const QString& text)
    {
        // The caller owns the menu. It is not shown: its actions are triggered directly, so no
        // menu loop blocks the test and the edit is done on return. A text that matches no action
        // triggers nothing, and just the checks after the call will tell.
        std::unique_ptr<QMenu> menu(view.contextMenuAt(pointOf(row)));
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                action->trigger();
            if (action->menu())
                for (QAction* unit : action->menu()->actions())
                    if (unit->text() == text)
                        unit->trigger();
        }
    }
};

// The repository read back from its own saved bytes after one group's default unit text is replaced.
std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> withDefaultUnitText(const std::string& from,
                                                                          const std::string& to)
{
    auto repo = smallUnitRepository();
    std::string bytes = savedBytes(*repo);
    // The searched text must be in the saved bytes, since replace() throws std::out_of_range when
    // find() fails. The first occurrence is replaced, so the text should include the group's name
    // to hit the right record. The two texts may differ in length.
    bytes.replace(bytes.find(from), from.size(), to);
    std::istringstream in(bytes);
    return std::make_unique<CLProtoUnitPUGroupRepositoryUnicoded>(in);
}
} // namespace

// Each test builds its own repository and tree, so an edit made in one does not reach the next.
// Edits run inside checkUnitRepositoryEdit() together with the outcome expected of them, ewOk or
// ewNotOk; the checks after it then look at what the tree shows and what the repository holds.
class TestUnitGroupModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test. The settings then live as long as the test
    // object.
    void initTestCase() { Settings = std::make_unique<CLTestSettings>(); }
    void rowsOfTheStandardUnits();
    void conversionTexts_data();
    void conversionTexts();
    void symbolsAreSubstitutedOnce();
    void factorColours();
    void groupEdits();
    void defaultUnitChange();
    void factorEdits();
    void removingGroups();
    void addingUnits();
    void contextMenu();
    void unitIsChosen();
    void choiceEditors();
    void factorEditor();
    void defaultUnitOutsideItsUnits();

private:
    std::unique_ptr<CLTestSettings> Settings;
};

void TestUnitGroupModel::rowsOfTheStandardUnits()
{
    auto repo = readStandardUnits();
    QVERIFY(repo);
    CLGroupTree tree(repo.get());
    // The repository sets this pointer to a list that the caller has to delete. The unique_ptr
    // takes it over at once, because a failing QCOMPARE returns from the test early.
    std::list<std::string>* names = nullptr;
    repo->fillWithUnitGroupNames(names);
    std::unique_ptr<std::list<std::string>> owned(names);
    QCOMPARE(tree.model()->rowCount(), int(names->size()));
    QCOMPARE(tree.model()->headerData(0, Qt::Horizontal).toString(), QString("Unit Groups"));
    QCOMPARE(tree.model()->headerData(1, Qt::Horizontal).toString(), QString("Value"));
    const QModelIndex length = tree.group("Length");
    QStringList labels;
    // Labels are read in row order, so this also pins the order of the row constants that the
    // other tests address rows by.
    for (int r = 0; r < 4; ++r)
        labels << tree.model()->index(r, 0, length).data().toString();
    QCOMPARE(labels, (QStringList{"Name", "Default Unit", "Default SI Prefix", "Other Units"}));
    QCOMPARE(tree.value("Length", GM::NameRow).data().toString(), QString("Length"));
    QCOMPARE(tree.value("Length", GM::DefaultUnitRow).data().toString(), QString("metre"));
    QCOMPARE(tree.otherUnitNames("Length").first(), QString("angstrom"));
    QVERIFY(!tree.otherUnitNames("Length").contains("metre"));
    QCOMPARE(tree.value("Mass", GM::DefaultPrefixRow).data().toString(), QString("k"));
    // The cell shows the prefix's symbol, while Qt::UserRole carries its enumeration value and the
    // tool tip its help text.
    QCOMPARE(tree.value("Mass", GM::DefaultPrefixRow).data(Qt::UserRole).toInt(), int(kilo));
    QCOMPARE(tree.value("Mass", GM::DefaultPrefixRow).data(Qt::ToolTipRole).toString(),
             QOrvaneNamespace::SIPrefixHelpText(kilo));
    QCOMPARE(tree.conversion("Temperature", "degreeCelsius", GM::ConversionTypeRow).data().toString(),
             QString::fromUtf8("[K] = [°C]+ξ"));
    QCOMPARE(tree.conversion("Angle", "degreeOfArc", GM::ConversionTypeRow).data().toString(),
             QString::fromUtf8("[0, ξ°] ↔ [0, α rad]"));
    // A group of one unit hides its "Other Units".
    auto small = smallUnitRepository();
    CLGroupTree smallTree(small.get());
    // Hidden rows are a matter of the view: the model still has the row, which is why the view is
    // asked here.
    QVERIFY(smallTree.view.isRowHidden(GM::OtherUnitsRow, smallTree.group("Mass")));
    QVERIFY(!smallTree.view.isRowHidden(GM::OtherUnitsRow, smallTree.group("Length")));
    QVERIFY(!smallTree.view.isExpanded(smallTree.group("Length")));
}

void TestUnitGroupModel::conversionTexts_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("unit");
    // The column is long and the numbers below carry an L because Qt Test checks each value's type
    // against its column. The types add up like bits: 2 multiplies, 4 shifts and 8 inverts, so 6
    // is 2 + 4, 10 is 2 + 8 and 14 is all three.
    QTest::addColumn<long>("type");
    QTest::addColumn<QString>("text");
    // The letters of the factors whose rows are to be visible: α, ξ and ζ stand for the A, S and Z
    // rows. An empty text means that all three are hidden.
    QTest::addColumn<QString>("shownFactors");
    QTest::newRow("multiplication") << "Length" << "millimetre" << 2L << "1 mm = α m" << "α";
    // The degree sign follows the number without a space, unlike "1 mm".
    QTest::newRow("degree sign") << "Angle" << "degree" << 2L << "1° = α rad" << "α";
    QTest::newRow("identity") << "Length" << "millimetre" << 0L << "1 mm = 1 m" << "";
    QTest::newRow("degree-radian like") << "Length" << "millimetre" << 1L << "[0, ξ mm] ↔ [0, α m]" << "αξ";
    QTest::newRow("shift") << "Length" << "millimetre" << 4L << "[m] = [mm]+ξ" << "ξ";
    QTest::newRow("multiplication and shift") << "Length" << "millimetre" << 6L << "[m] = α·[mm]+ξ" << "αξ";
    QTest::newRow("inversion") << "Length" << "millimetre" << 8L << "[m] = [mm]ˉ¹" << "";
    QTest::newRow("multiplication and inversion") << "Length" << "millimetre" << 10L << "[m] = (α·[mm])ˉ¹" << "α";
    QTest::newRow("shift and inversion") << "Length" << "millimetre" << 12L << "[m] = ([mm]+ξ)ˉ¹+ζ" << "ξζ";
    QTest::newRow("all three") << "Length" << "millimetre" << 14L << "[m] = (α·[mm]+ξ)ˉ¹+ζ" << "αξζ";
    // An undefined type reads like the identity and shows no factor; choiceEditors() relies on the
    // same pairing.
    QTest::newRow("undefined") << "Length" << "millimetre" << 16L << "1 mm = 1 m" << "";
}

void TestUnitGroupModel::conversionTexts()
{
    QFETCH(QString, group);
    QFETCH(QString, unit);
    QFETCH(long, type);
    QFETCH(QString, text);
    QFETCH(QString, shownFactors);
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    const QModelIndex cell = tree.conversion(group, unit, GM::ConversionTypeRow);
    // The two rows of type 2 check the conversion the fresh repository already has, so they need
    // no edit.
    if (type != 2)
        ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
            // The slot's own outcome is not passed on: the lambda returns the expected code
            // itself, so the cell comparisons below are what show the type in the tree.
            tree.model()->pleaseTryToSetConversionType(cell, type);
            return int(ewOk);
        }, ewOk));
    QCOMPARE(cell.data().toString(), text);
    QCOMPARE(cell.data(Qt::UserRole).toInt(), int(type));
    const QString letters[] = {QOrvaneNamespace::gre_alpha, QOrvaneNamespace::gre_ksi, QOrvaneNamespace::gre_dzeta};
    // The letters are indexed by k - 1, so the factor rows must be numbered 1 to 3 in the order A,
    // S, Z, right after the type row. For "ξζ", row 1 is hidden and rows 2 and 3 are shown.
    for (int k = GM::FactorARow; k <= GM::FactorZRow; ++k)
        QCOMPARE(tree.view.isRowHidden(k, tree.unitRow(group, unit)), !shownFactors.contains(letters[k - 1]));
}

void TestUnitGroupModel::symbolsAreSubstitutedOnce()
{
    auto repo = smallUnitRepository();
    // The symbols look like the place markers of QString::arg(). The cast needs the repository's
    // units to be of the Unicode class.
    static_cast<CLProtoUnitUnicoded*>(repo->protoUnit("millimetre", false))->setUnicodeSymbol("%2x");
    static_cast<CLProtoUnitUnicoded*>(repo->protoUnit("metre", false))->setUnicodeSymbol("%1");
    CLGroupTree tree(repo.get());
    // With chained arg() calls the "%2" brought in by the first symbol would be replaced in its
    // turn. Both symbols have to come out exactly as they were set.
    QCOMPARE(tree.conversion("Length", "millimetre", GM::ConversionTypeRow).data().toString(),
             QString::fromUtf8("1 %2x = α %1"));
}

void TestUnitGroupModel::factorColours()
{
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    const QModelIndex a = tree.conversion("Length", "inch", GM::FactorARow);
    // This value has more digits than the cell shows: the cell reads 2, the tool tip keeps
    // 2.0000001 and blue marks the difference. QCOMPARE allows doubles a relative difference of
    // about 1e-12, far below the 5e-8 between these two, so it does tell them apart.
    tree.model()->pleaseTryToSetConversionFactor(a, 2.0000001);
    QCOMPARE(a.data().toDouble(), 2.0);
    QCOMPARE(a.data(Qt::ToolTipRole).toDouble(), 2.0000001);
    QCOMPARE(a.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // 2.5 is shown in full, so the colour has to go back to black.
    tree.model()->pleaseTryToSetConversionFactor(a, 2.5);
    QCOMPARE(a.data().toDouble(), 2.5);
    QCOMPARE(a.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(repo->unitGroup("Length")->conversion("inch")->factorA(), 2.5);
}

void TestUnitGroupModel::groupEdits()
{
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    // This index is kept across the edits, so the model must change the cell in place; after a
    // reset the index would be stale.
    const QModelIndex name = tree.value("Length", GM::NameRow);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        // "Mass" is the name of another group, so the change is refused and both the cell and the
        // group's row keep "Length".
        tree.model()->pleaseTryToChangeUnitGroupText(name, "Mass");
        return int(ewNotOk);
    }, ewNotOk));
    QCOMPARE(name.data().toString(), QString("Length"));
    QVERIFY(tree.group("Length").isValid());
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.model()->pleaseTryToChangeUnitGroupText(name, "Distance");
        return int(ewOk);
    }, ewOk));
    QCOMPARE(name.data().toString(), QString("Distance"));
    // group() compares the top-level labels, so this shows that the rename reached the group's own
    // row as well as its name cell.
    QVERIFY(tree.group("Distance").isValid());
    const QModelIndex prefix = tree.value("Distance", GM::DefaultPrefixRow);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.model()->pleaseTryToSetDefaultSIPrefix(prefix, kilo);
        return int(ewOk);
    }, ewOk));
    QCOMPARE(prefix.data().toString(), QString("k"));
    QCOMPARE(repo->unitGroup("Distance")->defaultSIPrefix(), kilo);
    // A slot does nothing for a cell other than its own.
    tree.model()->pleaseTryToChangeUnitGroupText(prefix, "Other");
    // The text was sent to the prefix cell, so the group must still be found under its last name.
    QVERIFY(repo->unitGroup("Distance"));
}

void TestUnitGroupModel::defaultUnitChange()
{
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    // By the cell: millimetre becomes the default, metre is listed with its conversion.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.model()->pleaseTryToChangeDefaultUnit(tree.value("Length", GM::DefaultUnitRow), "millimetre");
        return int(ewOk);
    }, ewOk));
    QCOMPARE(tree.value("Length", GM::DefaultUnitRow).data().toString(), QString("millimetre"));
    // The former default takes its place in the list in the group's own order, in front of inch,
    // and is not appended.
    QCOMPARE(tree.otherUnitNames("Length"), (QStringList{"metre", "inch"}));
    QCOMPARE(tree.conversion("Length", "metre", GM::ConversionTypeRow).data().toString(), QString("1 m = α mm"));
    // The factors are now relative to the millimetre: 1 m is 1 / 0.001 = 1000 mm, and the inch
    // goes from 0.0254 m to 0.0254 / 0.001 = 25.4 mm.
    QCOMPARE(tree.conversion("Length", "metre", GM::FactorARow).data().toDouble(), 1000.0);
    QCOMPARE(tree.conversion("Length", "inch", GM::FactorARow).data().toDouble(), 25.4);
    // A unit of no group and conversion refused: nothing changes.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.model()->pleaseTryToChangeDefaultUnit(tree.value("Length", GM::DefaultUnitRow), "second");
        return int(ewNotOk);
    }, ewNotOk));
    QCOMPARE(tree.value("Length", GM::DefaultUnitRow).data().toString(), QString("millimetre"));
    // By the menu over a unit row.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.command(tree.unitRow("Length", "inch"), "Let It Be The &Default");
        return int(ewOk);
    }, ewOk));
    QCOMPARE(tree.value("Length", GM::DefaultUnitRow).data().toString(), QString("inch"));
    QCOMPARE(tree.otherUnitNames("Length"), (QStringList{"metre", "millimetre"}));
    // The inch is the default now, so 0.0254 m must convert to 1. The factor has been recalculated
    // through two changes of default and is not exact in binary, hence the tolerance.
    QVERIFY(std::fabs(CLUnit(repo->unitGroup("Length"), "metre").convertCurrentToDefault(0.0254) - 1.0) < 1e-12);
}

void TestUnitGroupModel::factorEdits()
{
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    const QModelIndex a = tree.conversion("Length", "inch", GM::FactorARow);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        // A factor A of 0 could not be inverted. It is refused and the cell keeps 0.0254.
        tree.model()->pleaseTryToSetConversionFactor(a, 0.0);
        return int(ewNotOk);
    }, ewNotOk));
    QCOMPARE(a.data().toDouble(), 0.0254);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        // Setting S must leave A alone; the last check of this test finds A still at 0.0254.
        tree.model()->pleaseTryToSetConversionFactor(tree.conversion("Length", "inch", GM::FactorSRow), 3.0);
        return int(ewOk);
    }, ewOk));
    QCOMPARE(repo->unitGroup("Length")->conversion("inch")->factorS(), 3.0);
    // The type row takes no factor.
    tree.model()->pleaseTryToSetConversionFactor(tree.conversion("Length", "inch", GM::ConversionTypeRow), 7.0);
    QCOMPARE(repo->unitGroup("Length")->conversion("inch")->factorA(), 0.0254);
}

void TestUnitGroupModel::removingGroups()
{
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    const int rows = tree.model()->rowCount();
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        // The command is given over a factor, three levels below the group, and still has to
        // remove the whole group that the row belongs to.
        tree.command(tree.conversion("Length", "inch", GM::FactorARow), "&Remove Group");
        return int(ewOk);
    }, ewOk));
    QCOMPARE(tree.model()->rowCount(), rows - 1);
    QVERIFY(!tree.group("Length").isValid() && !repo->unitGroup("Length"));
    // A group the core no longer holds is not removed by the core: the row stays.
    QVERIFY(repo->removeUnitGroup("Mass"));
    tree.command(tree.group("Mass"), "&Remove Group");
    // The count is still one less than at the start, from the first removal alone.
    QCOMPARE(tree.model()->rowCount(), rows - 1);
    QVERIFY(tree.group("Mass").isValid());
}

void TestUnitGroupModel::addingUnits()
{
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        // "second" is an entry of the submenu, which command() searches as well. The unit goes to
        // the group that owns the row, here "Mass".
        tree.command(tree.value("Mass", GM::DefaultPrefixRow), "second");
        return int(ewOk);
    }, ewOk));
    QCOMPARE(tree.otherUnitNames("Mass"), QStringList{"second"});
    // The row was hidden while the group had one unit, so the view has to update it after the
    // edit.
    QVERIFY(!tree.view.isRowHidden(GM::OtherUnitsRow, tree.group("Mass")));
    // A new unit starts with the identity conversion. Nothing asks whether the units fit together:
    // a second is accepted beside the gram.
    QCOMPARE(tree.conversion("Mass", "second", GM::ConversionTypeRow).data().toString(), QString("1 s = 1 g"));
    QVERIFY(repo->unitGroup("Mass")->protoUnit("second"));
}

void TestUnitGroupModel::contextMenu()
{
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    // A point just above the lower edge of the viewport lies below the collapsed groups, so it
    // hits no row and gets no commands.
    QCOMPARE(tree.menuTexts(QPoint(5, tree.view.viewport()->height() - 3)), QStringList());
    QCOMPARE(tree.menuTexts(tree.pointOf(tree.unitRow("Length", "inch"))),
             (QStringList{"&Remove Group", "Add &Unit", "Let It Be The &Default"}));
    // The third command belongs to the unit's own row; the rows below the unit do not offer it.
    QCOMPARE(tree.menuTexts(tree.pointOf(tree.conversion("Length", "inch", GM::ConversionTypeRow))),
             (QStringList{"&Remove Group", "Add &Unit"}));
    std::unique_ptr<QMenu> menu(tree.view.contextMenuAt(tree.pointOf(tree.group("Length"))));
    QStringList candidates;
    for (QAction* action : menu->actions())
        if (action->menu())
            for (QAction* unit : action->menu()->actions())
                candidates << unit->text();
    // These four and the three units of "Length" are the whole repository, the same seven that the
    // default unit's box offers in choiceEditors(). They come in alphabetical order.
    QCOMPARE(candidates, (QStringList{"degree", "gram", "radian", "second"}));
    // A group that holds every unit offers none.
    for (const char* unit : {"degree", "gram", "radian", "second"})
        QVERIFY(repo->tryToAddNonDefaultUnit("Length", unit));
    QCOMPARE(tree.menuTexts(tree.pointOf(tree.group("Length"))), QStringList{"&Remove Group"});
}

void TestUnitGroupModel::unitIsChosen()
{
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    QStringList chosen;
    connect(&tree.view, &CLProtoUnitGroupView::UnitIsChosen, this,
            [&](std::string name) { chosen << QString::fromStdString(name); });
    tree.view.setCurrentIndex(tree.group("Length"));
    tree.view.setCurrentIndex(tree.value("Length", GM::NameRow));
    tree.view.setCurrentIndex(tree.value("Length", GM::DefaultUnitRow));
    tree.view.setCurrentIndex(tree.model()->index(GM::DefaultUnitRow, 0, tree.group("Length")));
    tree.view.setCurrentIndex(tree.unitRow("Length", "inch"));
    tree.view.setCurrentIndex(tree.conversion("Length", "millimetre", GM::FactorARow));
    tree.view.setCurrentIndex(tree.value("Length", GM::DefaultPrefixRow));
    // Seven moves give four signals. The group, its name and its prefix name no unit; the default
    // unit is reported from its value and again from its label; a factor row reports the unit it
    // belongs to.
    QCOMPARE(chosen, (QStringList{"metre", "metre", "inch", "millimetre"}));
}

void TestUnitGroupModel::choiceEditors()
{
    auto repo = smallUnitRepository();
    // A unit whose symbol is the digit 1 makes texts such as "1 in = 1 1", which the box below has
    // to keep readable.
    static_cast<CLProtoUnitUnicoded*>(repo->protoUnit("metre", false))->setUnicodeSymbol("1");
    CLGroupTree tree(repo.get());
    const QModelIndex defaultUnit = tree.value("Length", GM::DefaultUnitRow);
    std::unique_ptr<QWidget> editor(tree.editorFor(defaultUnit));
    QComboBox* box = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(box);
    // The box offers all units of the repository and not just those of the group.
    QCOMPARE(box->count(), 7);
    QCOMPARE(box->currentText(), QString("metre"));
    QVERIFY(!box->isEditable());
    // An unchanged choice changes nothing, not even the change mark.
    int changes = 0;
    connect(tree.model(), &GM::repositoryChanged, this, [&] { ++changes; });
    tree.delegate()->setModelData(box, tree.model(), defaultUnit);
    QCOMPARE(changes, 0);

    // reset() deletes the former editor, so box dangles until it is fetched again on the next
    // line.
    editor.reset(tree.editorFor(tree.value("Length", GM::DefaultPrefixRow)));
    box = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(box);
    QCOMPARE(box->count(), 21);
    // Index 10 is the middle of the 21 entries, with ten on either side.
    QCOMPARE(box->currentIndex(), 10);

    // Type 16 opens on the identity; committing it unchosen keeps the type.
    QVERIFY(repo->tryToChangeConversionType("Length", "inch", CLConversion::ctUndefined));
    tree.model()->pleaseTryToSetConversionType(tree.conversion("Length", "inch", GM::ConversionTypeRow),
                                               CLConversion::ctUndefined);
    const QModelIndex type = tree.conversion("Length", "inch", GM::ConversionTypeRow);
    QCOMPARE(type.data().toString(), QString("1 in = 1 1"));
    editor.reset(tree.editorFor(type));
    box = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(box);
    // Ten types are listed in conversionTexts_data(); without 16, which has no entry of its own,
    // nine remain.
    QCOMPARE(box->count(), 9);
    QCOMPARE(box->currentIndex(), 0);
    // In the box the symbol "1" is drawn as a double-struck digit, to tell it from the number
    // before it. The cell itself keeps the plain digit.
    QCOMPARE(box->itemText(0), QString("1 in = 1 ") + QOrvaneNamespace::mat_doubleStruckDigitOne);
    QCOMPARE(box->itemData(2, Qt::UserRole).toInt(), 2);
    QCOMPARE(box->itemText(2), QString::fromUtf8("1 in = α ") + QOrvaneNamespace::mat_doubleStruckDigitOne);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.delegate()->setModelData(box, tree.model(), type);
        return int(ewNotOk);
    }, ewNotOk));
    QCOMPARE(repo->unitGroup("Length")->conversion("inch")->conversionType(), 16L);
    box->setCurrentIndex(2);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.delegate()->setModelData(box, tree.model(), type);
        return int(ewOk);
    }, ewOk));
    QCOMPARE(type.data().toString(), QString::fromUtf8("1 in = α 1"));
    // Level 2 and the label column get no editor.
    QVERIFY(!tree.editorFor(tree.unitRow("Length", "inch").sibling(tree.unitRow("Length", "inch").row(), 1)));
    QVERIFY(!tree.editorFor(tree.model()->index(GM::NameRow, 0, tree.group("Length"))));
    QVERIFY(!tree.editorFor(tree.model()->index(GM::OtherUnitsRow, 1, tree.group("Length"))));
}

void TestUnitGroupModel::factorEditor()
{
    auto repo = smallUnitRepository();
    CLGroupTree tree(repo.get());
    const QModelIndex a = tree.conversion("Angle", "degree", GM::FactorARow);
    // The cell rounds to six significant digits, while the editor below has to open with the
    // stored 0.0174532925.
    QCOMPARE(a.data().toDouble(), 0.0174533);
    int formats = 0;
    // Connected before the editor is made, because the signal is expected while it is being set
    // up.
    connect(&tree.view, &CLProtoUnitGroupView::spinboxFormatUpdated, this, [&] { ++formats; });
    std::unique_ptr<QWidget> editor(tree.editorFor(a));
    CLDoubleSpinBox* spin = qobject_cast<CLDoubleSpinBox*>(editor.get());
    QVERIFY(spin);
    QCOMPARE(spin->value(), 0.0174532925);
    // 0.0174532925 has nine significant digits, so the spin box needs a precision of 9 to show it
    // without loss.
    QCOMPARE(spin->precision(), 9);
    QVERIFY(!spin->autoReformat());
    QVERIFY(formats >= 1);
    spin->setValue(0.5);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        tree.delegate()->setModelData(spin, tree.model(), a);
        return int(ewOk);
    }, ewOk));
    QCOMPARE(repo->unitGroup("Angle")->conversion("degree")->factorA(), 0.5);
}

void TestUnitGroupModel::defaultUnitOutsideItsUnits()
{
    // A file whose group names a default unit it does not hold: every unit is listed and no row
    // beyond those made is addressed.
    auto repo = withDefaultUnitText("\"Length\" \"metre\"", "\"Length\" \"furlong\"");
    QVERIFY(repo->unitGroup("Length"));
    CLGroupTree tree(repo.get());
    // No unit equals the default's name, so none is left out and there are three rows. A count
    // taken as the number of units less one would give two.
    QCOMPARE(tree.otherUnitNames("Length"), (QStringList{"metre", "millimetre", "inch"}));
}

// The test class is declared in a source file, so the generated moc code has to be included after
// it.
QTEST_MAIN(TestUnitGroupModel)
#include "tst_unitgroupmodel.moc"
