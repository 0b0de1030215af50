// The unit groups of a unit repository as rows, with their default units and conversions, and
// their edits through the repository.

#include "ProtoUnitGroupItemModel.h"

#include "NumericAuxiliary.h"
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"

#include <QAction>
#include <QSettings>
#include <cmath>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {
// The label goes to column 0 and the value to column 1. The items have no owner until appendRow()
// hands them to the model or to a parent item, so a row made here has to be appended.
QList<QStandardItem*> labelledRow(const QString& label, const QString& value)
{
    return {new QStandardItem(label), new QStandardItem(value)};
}
} // namespace

// Counts the steps up to the root: a group row is level 0, its properties are level 1, a unit
// below "Other Units" is level 2 and its conversion rows are level 3. An invalid index gives -1.
// The edit methods need this because row and column alone do not tell the first row of a group
// from the first row of a unit.
int CLProtoUnitGroupItemModel::levelOf(const QModelIndex& index)
{
    int level = -1;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        ++level;
    return level;
}

CLProtoUnitGroupItemModel::CLProtoUnitGroupItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLProtoUnitGroupItemModel::CLProtoUnitGroupItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CLProtoUnitGroupItemModel::~CLProtoUnitGroupItemModel() { Repository = nullptr; }

// Each cell is its own buddy, so an edit begun on a label is not passed on to the value beside it.
QModelIndex CLProtoUnitGroupItemModel::buddy(const QModelIndex& index) const { return index; }

void CLProtoUnitGroupItemModel::setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep)
{
    Repository = rep;
    if (!Repository)
        return;
    std::list<std::string>* names = nullptr;
    Repository->fillWithUnitGroupNames(names);
    // The repository hands the names over in a list it allocates, and owned deletes that list on
    // every way out of this method.
    std::unique_ptr<std::list<std::string>> owned(names);
    if (!names)
        return;
    setColumnCount(2);
    setHeaderData(0, Qt::Horizontal, tr("Unit Groups"), Qt::EditRole);
    setHeaderData(1, Qt::Horizontal, tr("Value"), Qt::EditRole);
    int row = 0;
    for (const std::string& name : *names) {
        appendRow(labelledRow(QString(), QString()));
        if (CLUnitGroupUnicoded* group = dynamic_cast<CLUnitGroupUnicoded*>(Repository->unitGroup(name)))
            addGroup(row, group);
        // Advances even if the cast gave null, because the blank row has been appended by then and
        // the count has to match the rows. It starts at 0, which fits a model that has no rows
        // yet.
        ++row;
    }
}

void CLProtoUnitGroupItemModel::refreshEditorOptions()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, SettingsDirectoryName, SettingsApplicationName);
    settings.beginGroup("ORVANEEditorSettings");
    auto read = [&](const char* subgroup, int missing) {
        settings.beginGroup(subgroup);
        EditorSignificandDigits = settings.value("ParameterPrecision", missing).toInt();
        DisplaySignificandDigits = settings.value("ParameterDisplayPrecision", missing).toInt();
        DisplayTextColor = settings.value("DisplayParameterColor", QColor(Qt::blue)).value<QColor>();
        settings.endGroup();
    };
    // Here -1 marks a missing entry. If either precision is missing, all three values are read
    // again from "default", so the two sections are not mixed: a user section with
    // ParameterPrecision 8 but no ParameterDisplayPrecision loses its 8 as well. Entries missing
    // there too become 0.
    read("user", -1);
    if (EditorSignificandDigits == -1 || DisplaySignificandDigits == -1)
        read("default", 0);
    settings.endGroup();
}

// The text in column 0 is the key to the repository, so it has to equal the group's name there at
// all times. Returns null for a row out of range, and for a group that is unknown or of another
// class.
CLUnitGroupUnicoded* CLProtoUnitGroupItemModel::groupOfRow(int row) const
{
    if (!Repository || row < 0 || row >= rowCount())
        return nullptr;
    return dynamic_cast<CLUnitGroupUnicoded*>(Repository->unitGroup(toUtf8StdString(index(row, 0).data().toString())));
}

// Fills a group row, or refills it after a change. The children are dropped first, so indexes
// below the group are invalid afterwards. The rows are appended in the order of the row constants
// by which the edit methods find them, so a row added in between has to change both.
void CLProtoUnitGroupItemModel::addGroup(int atRow, CLUnitGroupUnicoded* teu)
{
    QStandardItem* top = item(atRow, 0);
    if (!teu || !top)
        return;
    const QString name = fromStdString(teu->unitGroupName());
    top->setText(name);
    if (top->rowCount())
        top->removeRows(0, top->rowCount());
    top->appendRow(labelledRow(QStringLiteral("Name"), name));
    top->appendRow(labelledRow(QStringLiteral("Default Unit"), fromStdString(teu->defaultUnitName())));
    QList<QStandardItem*> prefix = labelledRow(QStringLiteral("Default SI Prefix"), SIPrefixSymbol(teu->defaultSIPrefix()));
    prefix[1]->setData(SIPrefixHelpText(teu->defaultSIPrefix()), Qt::ToolTipRole);
    // The cell shows the symbol, while the enum value itself is kept under Qt::UserRole.
    // pleaseTryToSetDefaultSIPrefix writes the same three roles and has to stay in step with this.
    prefix[1]->setData(int(teu->defaultSIPrefix()), Qt::UserRole);
    top->appendRow(prefix);

    const QModelIndex groupIndex = top->index();
    QModelIndex otherUnits;
    createOtherUnitHeader(groupIndex, OtherUnitsRow, otherUnits);
    std::list<std::string>* names = nullptr;
    teu->possibilities(names);
    std::unique_ptr<std::list<std::string>> owned(names);
    // Counts units placed, not units seen, so that leaving out the default makes no gap. With the
    // units m, km and cm and the default m, km goes to row 0 and cm to row 1.
    long placed = 0;
    if (names)
        for (const std::string& unit : *names)
            if (unit != teu->defaultUnitName())
                addNonDefaultUnit(otherUnits, placed++, teu, unit);
    // Sent for both outcomes, so that a rebuild in which the group gains its first other unit
    // brings the row back into view.
    Q_EMIT pleaseSetRowHidden(OtherUnitsRow, groupIndex, placed == 0);
}

// Appends blank rows until row nRow exists: with three rows present and nRow 3 it adds one. A row
// already there is reused. PUnitRoot receives the header's index and stays as it was if the group
// has no item, in which case addNonDefaultUnit returns early on an invalid index.
void CLProtoUnitGroupItemModel::createOtherUnitHeader(const QModelIndex& PUGroupRoot, int nRow, QModelIndex& PUnitRoot)
{
    QStandardItem* group = itemFromIndex(PUGroupRoot.sibling(PUGroupRoot.row(), 0));
    if (!group)
        return;
    while (group->rowCount() <= nRow)
        group->appendRow(labelledRow(QString(), QString()));
    group->child(nRow, 0)->setText(QStringLiteral("Other Units"));
    PUnitRoot = group->child(nRow, 0)->index();
}

void CLProtoUnitGroupItemModel::addNonDefaultUnit(const QModelIndex& PUnitRoot, long atRow,
                                                  CLUnitGroupUnicoded* OfThisGroup, std::string ThisUnit)
{
    QStandardItem* other = itemFromIndex(PUnitRoot);
    if (!other || !OfThisGroup || atRow < 0)
        return;
    // Rows are made as units are placed, so a unit beyond the expected count still gets one.
    while (other->rowCount() <= atRow)
        other->appendRow(labelledRow(QString(), QString()));
    QStandardItem* unitItem = other->child(int(atRow), 0);
    unitItem->setText(fromStdString(ThisUnit));
    if (unitItem->rowCount())
        unitItem->removeRows(0, unitItem->rowCount());
    // A unit without a conversion keeps its name row but gets no rows below it.
    if (!OfThisGroup->conversion(ThisUnit))
        return;
    QList<QList<QStandardItem*>> rows{labelledRow(QStringLiteral("Conversion Type"), QString()),
                                      labelledRow(gre_alpha, QString()), labelledRow(gre_ksi, QString()),
                                      labelledRow(gre_dzeta, QString())};
    for (const QList<QStandardItem*>& row : rows)
        unitItem->appendRow(row);
    // Has to come after the rows are appended and the name is set: showConversion returns early if
    // the rows are missing, and it reads the unit's name from the row's text.
    showConversion(unitItem->index(), OfThisGroup);
}

// Falls back to the unit's name if the repository has no such unit of the expected class. The
// separator is empty for a symbol that starts with the degree sign and one space for any other, so
// the sign stands directly behind the number.
QString CLProtoUnitGroupItemModel::unitSymbol(const std::string& unit, QString& separator) const
{
    const CLProtoUnitUnicoded* u =
        Repository ? dynamic_cast<const CLProtoUnitUnicoded*>(Repository->protoUnit(unit, false)) : nullptr;
    const QString symbol = u ? u->unicodeSymbol() : fromStdString(unit);
    separator = symbol.startsWith(mat_Degree, Qt::CaseSensitive) ? QString() : QStringLiteral(" ");
    return symbol;
}

// Besides the finished text, raw returns the formula with its placeholders still in place, which
// showConversion needs to see which factors occur in it.
QString CLProtoUnitGroupItemModel::conversionText(CLUnitGroupUnicoded* group, const std::string& unit,
                                                  const CLConversion* conversion, QString& raw) const
{
    QString sp1, sp2;
    const QString symbol = unitSymbol(unit, sp1);
    const QString defaultSymbol = unitSymbol(group ? group->defaultUnitName() : std::string(), sp2);
    raw = QOrvaneNamespace::conversionType(conversion, gre_alpha, gre_ksi, gre_dzeta, sp1, sp2);
    // One substitution: a symbol holding "%2" stays as it is.
    return raw.arg(symbol, defaultSymbol);
}

// Brings the conversion rows of one unit up to date. unitRow has to be the cell in column 0, as
// its text names the unit and its children are the rows. Without a conversion, or with fewer than
// the four rows, nothing changes.
void CLProtoUnitGroupItemModel::showConversion(const QModelIndex& unitRow, CLUnitGroupUnicoded* group)
{
    const std::string unit = toUtf8StdString(unitRow.data().toString());
    const CLConversion* conversion = group ? group->conversion(unit) : nullptr;
    if (!conversion || rowCount(unitRow) <= FactorZRow)
        return;
    QString raw;
    const QModelIndex typeCell = index(ConversionTypeRow, 1, unitRow);
    setData(typeCell, conversionText(group, unit, conversion, raw), Qt::DisplayRole);
    setData(typeCell, int(conversion->conversionType()), Qt::UserRole);
    const double factors[] = {conversion->factorA(), conversion->factorS(), conversion->factorZ()};
    const QString letters[] = {gre_alpha, gre_ksi, gre_dzeta};
    // The arrays are indexed by k - 1, which relies on the factor rows following the type row as
    // rows 1 to 3.
    for (int k = FactorARow; k <= FactorZRow; ++k) {
        setConversionFactor(index(k, 1, unitRow), factors[k - 1]);
        // A factor is hidden if its letter does not occur in the formula. The test uses raw and
        // not the finished text, because a unit symbol that contains one of these Greek letters
        // would otherwise keep an unused factor in view.
        Q_EMIT pleaseSetRowHidden(k, unitRow, !raw.contains(letters[k - 1], Qt::CaseSensitive));
    }
}

// The cell shows the value at display precision and the tooltip gives it at editor precision. If
// the two differ, say 3.14 and 3.14159, the cell takes DisplayTextColor to tell the reader that
// digits are held back. A NaN is coloured in the same way.
void CLProtoUnitGroupItemModel::setConversionFactor(const QModelIndex& ind, double ToThis)
{
    const double shown = roundDouble(ToThis, DisplaySignificandDigits);
    const double full = roundDouble(ToThis, EditorSignificandDigits);
    setData(ind, shown, Qt::DisplayRole);
    setData(ind, full, Qt::ToolTipRole);
    const bool differs = shown != full || std::isnan(shown) || std::isnan(full);
    setData(ind, differs ? DisplayTextColor : DefaultTextColor, Qt::ForegroundRole);
}

void CLProtoUnitGroupItemModel::rebuildGroup(int row)
{
    if (CLUnitGroupUnicoded* group = groupOfRow(row))
        addGroup(row, group);
}

void CLProtoUnitGroupItemModel::onNewGroupAdded(CLUnitGroupUnicoded* thisOne)
{
    if (!Repository || !thisOne)
        return;
    // setRepository leaves the model without columns if it gets no list of names, so the first
    // group added after that has to set them up.
    if (columnCount() < 2) {
        setColumnCount(2);
        setHeaderData(0, Qt::Horizontal, tr("Unit Groups"), Qt::EditRole);
        setHeaderData(1, Qt::Horizontal, tr("Value"), Qt::EditRole);
    }
    // addGroup fills a row that exists and returns early otherwise, so a blank one is appended for
    // it first.
    appendRow(labelledRow(QString(), QString()));
    addGroup(rowCount() - 1, thisOne);
    const QModelIndex top = index(rowCount() - 1, 0);
    Q_EMIT pleaseExpand(top);
    Q_EMIT pleaseScrollTo(top, QAbstractItemView::PositionAtTop);
}

void CLProtoUnitGroupItemModel::addUnitToGroupIndex(const QModelIndex& ind, std::string thisOne)
{
    // Accepts a group row in either column and refuses anything below it.
    if (!Repository || !ind.isValid() || ind.parent().isValid())
        return;
    const QModelIndex groupIndex = ind.sibling(ind.row(), 0);
    const std::string groupName = toUtf8StdString(groupIndex.data().toString());
    if (!Repository->tryToAddNonDefaultUnit(groupName, thisOne))
        return;
    CLUnitGroupUnicoded* group = dynamic_cast<CLUnitGroupUnicoded*>(Repository->unitGroup(groupName));
    // Emitted before the group is looked at, because the repository has changed by now whether or
    // not the new unit can be shown.
    Q_EMIT repositoryChanged();
    if (!group)
        return;
    QModelIndex otherUnits = index(OtherUnitsRow, 0, groupIndex);
    if (!otherUnits.isValid())
        createOtherUnitHeader(groupIndex, OtherUnitsRow, otherUnits);
    // The current row count is the next free row, so the unit goes to the end and the rest of the
    // group is not rebuilt.
    addNonDefaultUnit(otherUnits, rowCount(otherUnits), group, thisOne);
    // addGroup hides this row for a group without other units, so it has to be shown once there is
    // one.
    Q_EMIT pleaseSetRowHidden(OtherUnitsRow, groupIndex, false);
}

void CLProtoUnitGroupItemModel::addNewGroup()
{
    if (!Repository)
        return;
    CLUnitGroupUnicoded* group =
        new CLUnitGroupUnicoded(Repository->determineAutomaticNameForNewUnitGroup(), nullptr, noPrefix);
    if (!Repository->addUnitGroup(group))
        return;
    onNewGroupAdded(group);
    Q_EMIT repositoryChanged();
}

// Acts on the value cell of the Name row alone. The repository decides first, and both cells keep
// the old name if it refuses.
void CLProtoUnitGroupItemModel::pleaseTryToChangeUnitGroupText(const QModelIndex& index, QString text)
{
    if (!Repository || levelOf(index) != 1 || index.row() != NameRow || index.column() != 1)
        return;
    const QModelIndex group = index.parent();
    const std::string oldName = toUtf8StdString(group.data().toString());
    const std::string newName = toUtf8StdString(text);
    if (oldName == newName || !Repository->tryToChangeProtoUnitGroupName(oldName, newName))
        return;
    setData(index, text, Qt::DisplayRole);
    // The group row's own text has to change along with the Name cell, since groupOfRow and the
    // edit methods look the group up by it.
    setData(group, text, Qt::DisplayRole);
    Q_EMIT repositoryChanged();
}

void CLProtoUnitGroupItemModel::pleaseTryToChangeDefaultUnit(const QModelIndex& index, QString text)
{
    if (!Repository || levelOf(index) != 1 || index.row() != DefaultUnitRow || index.column() != 1)
        return;
    // Taken before the change, because rebuildGroup removes the group's children and index is one
    // of them.
    const int row = index.parent().row();
    const std::string groupName = toUtf8StdString(index.parent().data().toString());
    if (toUtf8StdString(index.data().toString()) == toUtf8StdString(text) ||
        !Repository->tryToChangeDefaultUnit(groupName, toUtf8StdString(text)))
        return;
    // A new default unit changes more than this cell: the old default moves under "Other Units",
    // the new one leaves it, and the conversion texts name the default unit. So the whole group is
    // built again.
    rebuildGroup(row);
    Q_EMIT repositoryChanged();
}

void CLProtoUnitGroupItemModel::pleaseTryToSetDefaultSIPrefix(const QModelIndex& index, EnSIPrefixes prefix)
{
    if (!Repository || levelOf(index) != 1 || index.row() != DefaultPrefixRow || index.column() != 1)
        return;
    if (!Repository->tryToChangeDefaultSIPrefix(toUtf8StdString(index.parent().data().toString()), prefix))
        return;
    setData(index, SIPrefixSymbol(prefix), Qt::DisplayRole);
    setData(index, SIPrefixHelpText(prefix), Qt::ToolTipRole);
    setData(index, int(prefix), Qt::UserRole);
    Q_EMIT repositoryChanged();
}

// Finds the names for a value cell in a unit's conversion rows. From such a cell the first parent
// is the unit, the second the "Other Units" header and the third the group, whose name is read
// from its Name cell. Returns false, with both strings untouched, for any other cell.
bool CLProtoUnitGroupItemModel::namesOfConversionRow(const QModelIndex& index, std::string& group,
                                                     std::string& unit) const
{
    if (!Repository || levelOf(index) != 3 || index.column() != 1)
        return false;
    const QModelIndex unitRow = index.parent();
    const QModelIndex groupRow = unitRow.parent().parent();
    unit = toUtf8StdString(unitRow.sibling(unitRow.row(), 0).data().toString());
    group = toUtf8StdString(this->index(NameRow, 1, groupRow).data().toString());
    return true;
}

void CLProtoUnitGroupItemModel::pleaseTryToSetConversionType(const QModelIndex& index, long type)
{
    std::string group, unit;
    if (index.row() != ConversionTypeRow || !namesOfConversionRow(index, group, unit) ||
        !Repository->tryToChangeConversionType(group, unit, type))
        return;
    const QModelIndex unitRow = index.parent();
    // The type decides the formula and so which factors are in view. All four rows are therefore
    // shown afresh from the repository, not just the edited cell.
    showConversion(unitRow.sibling(unitRow.row(), 0), dynamic_cast<CLUnitGroupUnicoded*>(Repository->unitGroup(group)));
    Q_EMIT repositoryChanged();
}

void CLProtoUnitGroupItemModel::pleaseTryToSetConversionFactor(const QModelIndex& index, double value)
{
    std::string group, unit;
    if (!namesOfConversionRow(index, group, unit))
        return;
    bool done = false;
    // The row picks the factor to change. The conversion type row passes the test above as well,
    // and it leaves through the default branch.
    switch (index.row()) {
    case FactorARow: done = Repository->tryToChangeConversionFactorA(group, unit, value); break;
    case FactorSRow: done = Repository->tryToChangeConversionFactorS(group, unit, value); break;
    case FactorZRow: done = Repository->tryToChangeConversionFactorZ(group, unit, value); break;
    default: return;
    }
    if (!done)
        return;
    setConversionFactor(index, value);
    Q_EMIT repositoryChanged();
}

void CLProtoUnitGroupItemModel::removeGroup()
{
    const QAction* action = qobject_cast<const QAction*>(sender());
    bool ok = false;
    // The menu action carries the row number. A direct call has no sender and data that is not a
    // number leaves ok false; both end at the test below.
    const int row = action ? action->data().toInt(&ok) : -1;
    if (!Repository || !ok || row < 0 || row >= rowCount())
        return;
    // The row goes only with the group.
    if (!Repository->removeUnitGroup(toUtf8StdString(index(row, 0).data().toString())))
        return;
    removeRow(row);
    Q_EMIT repositoryChanged();
}

void CLProtoUnitGroupItemModel::changeDefaultUnit()
{
    const QAction* action = qobject_cast<const QAction*>(sender());
    const QVariantList data = action ? action->data().toList() : QVariantList();
    // The action carries three values in this order: group name, new default unit, row.
    if (!Repository || data.size() != 3)
        return;
    const QString groupName = data[0].toString();
    const int row = data[2].toInt();
    // The row number may have gone stale if groups were removed since the action got its data.
    // Comparing the name in that row keeps the rebuild from hitting another group.
    if (row < 0 || row >= rowCount() || index(row, 0).data().toString() != groupName ||
        !Repository->tryToChangeDefaultUnit(toUtf8StdString(groupName), toUtf8StdString(data[1].toString())))
        return;
    rebuildGroup(row);
    Q_EMIT repositoryChanged();
}

// Called once the groups know the unit by its new name, since groups without newName are skipped.
// Changes the texts in place instead of rebuilding, so rows and their indexes stay valid.
void CLProtoUnitGroupItemModel::onProtoUnitChanged(const std::string& oldName, const std::string& newName)
{
    if (!Repository)
        return;
    const QString oldText = fromStdString(oldName), newText = fromStdString(newName);
    for (int r = 0; r < rowCount(); ++r) {
        CLUnitGroupUnicoded* group = groupOfRow(r);
        if (!group || !group->isThereSuchProtoUnit(newName))
            continue;
        const QModelIndex groupIndex = index(r, 0);
        const QModelIndex defaultCell = index(DefaultUnitRow, 1, groupIndex);
        if (defaultCell.data().toString() == oldText)
            setData(defaultCell, newText, Qt::DisplayRole);
        const bool isDefault = group->defaultUnitName() == newName;
        const QModelIndex otherUnits = index(OtherUnitsRow, 0, groupIndex);
        for (int k = 0; k < rowCount(otherUnits); ++k) {
            const QModelIndex unitRow = index(k, 0, otherUnits);
            const QString text = unitRow.data().toString();
            // The new name has to be in the row before showConversion runs, because that method
            // looks the conversion up by the row's text.
            if (text == oldText)
                setData(unitRow, newText, Qt::DisplayRole);
            // The conversion text of a unit names the default unit too. If the default is the one
            // that changed, all other units of the group are therefore shown afresh, and otherwise
            // just the changed one.
            if (isDefault || text == oldText || text == newText)
                showConversion(unitRow, group);
        }
    }
}

void CLProtoUnitGroupItemModel::onProtoUnitRemoved(const std::string& name)
{
    const QString text = fromStdString(name);
    for (int r = 0; r < rowCount(); ++r) {
        const QModelIndex groupIndex = index(r, 0);
        const QModelIndex otherUnits = index(OtherUnitsRow, 0, groupIndex);
        // Runs from the end, so that removing a row does not shift the rows still to be looked at.
        for (int k = rowCount(otherUnits) - 1; k >= 0; --k)
            if (index(k, 0, otherUnits).data().toString() == text)
                removeRow(k, otherUnits);
        // Hides the header once its last unit has gone, as addGroup does for a group that starts
        // without other units.
        if (otherUnits.isValid() && rowCount(otherUnits) == 0)
            Q_EMIT pleaseSetRowHidden(OtherUnitsRow, groupIndex, true);
    }
}
