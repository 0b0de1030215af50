/*
 * Presents each unit of a repository as a top row with one child row per property, and carries
 * edits back to the repository. Names and symbols stand as ASCII text in column 1 and as Unicode
 * text in column 2. An edit finds its unit by the name stored in the tree, changes the unit,
 * updates the cells and then sends signals, so tree and repository must agree on names at all
 * times. Hiding, expanding and scrolling are requested by signal, because they are matters of the
 * view.
 */
#include "ProtoUnitItemModel.h"

#include "NumericAuxiliary.h"
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"

#include <QAction>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {
// Indexed by the row constants of the model, so the order here must follow theirs. A new property
// needs its label at the matching position.
const char* const PropertyLabels[CLProtoUnitItemModel::PropertyRowCount] = {
    "Prefixless Name",
    "Prefixless Symbol",
    "Usage in SI",
    "SI Prefix Allowed",
    "Prefix Exponent",
    "Preferred SI Prefix",
    "SI Prefix appears as Interfix",
    "Name Part Preceding SI Prefix",
    "Symbol Part Preceding SI Prefix",
    "Name Part Succeding SI Prefix",
    "Symbol Part Succeding SI Prefix"};

QStandardItem* textItem(const QString& text) { return new QStandardItem(text); }

// Sets the state but does not make the item user-checkable, so a click does not flip it by itself.
// The change goes through revertCheck(), which also updates the unit.
QStandardItem* checkItem(bool on)
{
    QStandardItem* item = new QStandardItem;
    item->setData(on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return item;
}

// The setters of the text rows, ASCII and Unicode.
typedef void (CLProtoUnit::*AsciiSetter)(const std::string&);
typedef void (CLProtoUnitUnicoded::*UnicodeSetter)(QString);

// The text a unit holds in a text row's value cell (column 1) or Unicode cell (column 2).
QString unitText(const CLProtoUnitUnicoded& u, int row, int column)
{
    // Any column but 1 is treated as the Unicode one. The callers pass just 1 or 2.
    const bool ascii = column == 1;
    switch (row) {
    case CLProtoUnitItemModel::PrefixlessNameRow:
        return ascii ? fromStdString(u.unitWithoutPrefix()) : u.unicodeName();
    case CLProtoUnitItemModel::PrefixlessSymbolRow:
        return ascii ? fromStdString(u.symbolWithoutPrefix()) : u.unicodeSymbol();
    case CLProtoUnitItemModel::NamePartPrecedingRow:
        return ascii ? fromStdString(u.namePartPrecedingSIPrefix()) : u.unicodeNamePartPrecedingSIPrefix();
    case CLProtoUnitItemModel::SymbolPartPrecedingRow:
        return ascii ? fromStdString(u.unitSymbolPartPrecedingSIPrefix()) : u.unicodeSymbolPartPrecedingSIPrefix();
    case CLProtoUnitItemModel::NamePartSucceedingRow:
        return ascii ? fromStdString(u.namePartSucceedingSIPrefix()) : u.unicodeNamePartSucceedingSIPrefix();
    case CLProtoUnitItemModel::SymbolPartSucceedingRow:
        return ascii ? fromStdString(u.unitSymbolPartSucceedingSIPrefix()) : u.unicodeSymbolPartSucceedingSIPrefix();
    default:
        return QString();
    }
}

// Gives the setters that belong to a text row, or false for rows that hold no such text, leaving
// both arguments untouched. The rows must match those in unitText(), which reads back what these
// setters wrote.
bool settersOfRow(int row, AsciiSetter& ascii, UnicodeSetter& unicode)
{
    switch (row) {
    case CLProtoUnitItemModel::PrefixlessNameRow:
        // The ASCII name is the key under which the repository finds a unit, so it has no plain
        // setter here. It is changed by tryToChangeProtoUnitName() instead.
        ascii = nullptr;
        unicode = &CLProtoUnitUnicoded::setUnicodeName;
        return true;
    case CLProtoUnitItemModel::PrefixlessSymbolRow:
        ascii = &CLProtoUnit::setUnitSymbolWithoutPrefix;
        unicode = &CLProtoUnitUnicoded::setUnicodeSymbol;
        return true;
    case CLProtoUnitItemModel::NamePartPrecedingRow:
        ascii = &CLProtoUnit::setNamePartPrecedingSIPrefix;
        unicode = &CLProtoUnitUnicoded::setUnicodeNamePartPrecedingSIPrefix;
        return true;
    case CLProtoUnitItemModel::SymbolPartPrecedingRow:
        ascii = &CLProtoUnit::setUnitSymbolPartPrecedingSIPrefix;
        unicode = &CLProtoUnitUnicoded::setUnicodeSymbolPartPrecedingSIPrefix;
        return true;
    case CLProtoUnitItemModel::NamePartSucceedingRow:
        ascii = &CLProtoUnit::setNamePartSucceedingSIPrefix;
        unicode = &CLProtoUnitUnicoded::setUnicodeNamePartSucceedingSIPrefix;
        return true;
    case CLProtoUnitItemModel::SymbolPartSucceedingRow:
        ascii = &CLProtoUnit::setUnitSymbolPartSucceedingSIPrefix;
        unicode = &CLProtoUnitUnicoded::setUnicodeSymbolPartSucceedingSIPrefix;
        return true;
    default:
        return false;
    }
}
} // namespace

CLProtoUnitItemModel::CLProtoUnitItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLProtoUnitItemModel::CLProtoUnitItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

// The repository is not owned by the model, so the pointer is merely cleared.
CLProtoUnitItemModel::~CLProtoUnitItemModel() { Repository = nullptr; }

// Takes over the repository and adds a row for each of its units. With a null pointer it stops
// after storing it, and the editing methods then return without effect.
void CLProtoUnitItemModel::setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep)
{
    Repository = rep;
    if (!Repository)
        return;
    std::list<std::string>* names = nullptr;
    Repository->fillWithProtoUnitNames(names);
    // Takes charge of the name list, which is freed on return, also on the early one.
    std::unique_ptr<std::list<std::string>> owned(names);
    if (!names)
        return;
    // Must come before the headers: QStandardItemModel rejects header data for columns it does not
    // have.
    setColumnCount(3);
    // QT_TR_NOOP only marks the texts for the translation tools. The translation itself happens in
    // the tr() calls below.
    const char* const headers[] = {QT_TR_NOOP("Units"), QT_TR_NOOP("Values, Names"), QT_TR_NOOP("Unicode Names")};
    const char* const tips[] = {
        QT_TR_NOOP("Contains the list of units, and the names of their `properties'."),
        QT_TR_NOOP("Contains the values of the unit properties, if these properties are strings, the ASCII names."),
        QT_TR_NOOP("Contains unicode names of the string properties of the unit.")};
    for (int c = 0; c < 3; ++c) {
        setHeaderData(c, Qt::Horizontal, tr(headers[c]), Qt::EditRole);
        setHeaderData(c, Qt::Horizontal, tr(tips[c]), Qt::ToolTipRole);
    }
    long row = 0;
    for (const std::string& name : *names)
        addUnit(row++, name);
}

// Builds the tree row of one unit. The number passed first is not used, as the row is added at the
// end. A name that is unknown, or whose unit is not a Unicode one, adds nothing.
void CLProtoUnitItemModel::addUnit(long, std::string name)
{
    if (!Repository)
        return;
    const CLProtoUnitUnicoded* u = dynamic_cast<const CLProtoUnitUnicoded*>(Repository->protoUnit(name, false));
    if (!u)
        return;
    if (columnCount() < 3)
        setColumnCount(3);
    // The whole unit is built before it enters the model: one insertion per unit.
    QStandardItem* top = textItem(fromStdString(name));
    // Fills all three cells of a property row. Rows without a Unicode form get an empty item in
    // column 2, so that each cell has an item behind it.
    auto add = [top](int row, QStandardItem* value, QStandardItem* unicode) {
        top->setChild(row, 0, textItem(QString::fromLatin1(PropertyLabels[row])));
        top->setChild(row, 1, value);
        top->setChild(row, 2, unicode ? unicode : textItem(QString()));
    };
    auto addTextRow = [&](int row) { add(row, textItem(unitText(*u, row, 1)), textItem(unitText(*u, row, 2))); };
    addTextRow(PrefixlessNameRow);
    addTextRow(PrefixlessSymbolRow);
    QStandardItem* usage = textItem(fromStdString(u->usageInSIText()));
    // The display text is for reading, while the enum value goes into the user role.
    // setUsageInSI() later updates both together; the preferred prefix below is stored in the same
    // way.
    usage->setData(int(u->usageInSI()), Qt::UserRole);
    add(UsageInSIRow, usage, nullptr);
    add(PrefixAllowedRow, checkItem(u->isPrefixPossible()), nullptr);
    QStandardItem* exponent = new QStandardItem;
    exponent->setData(u->prefixExponent(), Qt::DisplayRole);
    add(PrefixExponentRow, exponent, nullptr);
    QStandardItem* prefix = textItem(SIPrefixSymbol(u->preferredPrefix()));
    prefix->setData(int(u->preferredPrefix()), Qt::UserRole);
    add(PreferredPrefixRow, prefix, nullptr);
    add(PrefixAsInterfixRow, checkItem(u->hasNamePartPrecedingSIPrefix()), nullptr);
    for (int row = NamePartPrecedingRow; row <= SymbolPartSucceedingRow; ++row)
        addTextRow(row);
    appendRow(QList<QStandardItem*>{top, textItem(QString()), textItem(QString())});
    // Valid only now: before appendRow() the item belongs to no model and its index would be
    // invalid. The signals that tell the view which rows to hide therefore come last.
    const QModelIndex topIndex = top->index();
    Q_EMIT pleaseSetPrefixRowsHidden(topIndex, !u->isPrefixPossible(), u->hasNamePartPrecedingSIPrefix());
    if (u->hasNamePartPrecedingSIPrefix())
        Q_EMIT pleaseSetPrefixIsAffixRowsHidden(topIndex, false);
}

// Looks up the unit of a property row by the name in the name row, not by position. It returns
// null for top rows, for indexes of other models and for names the repository does not know. The
// argument top is set before the lookup, so it may be filled even when the result is null.
CLProtoUnitUnicoded* CLProtoUnitItemModel::unitOfPropertyRow(const QModelIndex& index, QModelIndex& top) const
{
    if (!Repository || !index.isValid() || !index.parent().isValid() || index.model() != this)
        return nullptr;
    top = index.parent();
    const std::string name = toUtf8StdString(this->index(PrefixlessNameRow, 1, top).data(Qt::DisplayRole).toString());
    return dynamic_cast<CLProtoUnitUnicoded*>(Repository->protoUnit(name, false));
}

// Final step of the property edits. Sending the same name as old and new tells listeners that the
// unit changed but was not renamed. The repository is not tested here, so call it only after
// unitOfPropertyRow() has found a unit.
void CLProtoUnitItemModel::unitChanged(const QModelIndex& top)
{
    const std::string name = toUtf8StdString(index(PrefixlessNameRow, 1, top).data().toString());
    // Done before the signals, so that listeners meet a repository in which the change has already
    // been passed on.
    Repository->spreadProtoUnitChange(name);
    Q_EMIT protoUnitChanged(name, name);
    Q_EMIT repositoryChanged();
}

// Handles two cases. The ASCII name is a rename through the repository, while the other texts are
// set on the unit and then read back. In both, the cell changes only after the new text has been
// accepted.
void CLProtoUnitItemModel::pleaseTryToChangeUnitText(const QModelIndex& index, QString text)
{
    if (!Repository || !index.isValid() || !index.parent().isValid() || index.model() != this)
        return;
    const QModelIndex top = index.parent();
    if (index.row() == PrefixlessNameRow && index.column() == 1) {
        const std::string oldName = toUtf8StdString(this->index(PrefixlessNameRow, 1, top).data().toString());
        const std::string newName = toUtf8StdString(text);
        // An unchanged or refused name leaves cells and listeners alone, so the tree keeps showing
        // the name the repository knows.
        if (oldName == newName || !Repository->tryToChangeProtoUnitName(oldName, newName))
            return;
        setData(index, text, Qt::DisplayRole);
        // The name is stored twice, here and in the name row. unitOfPropertyRow() searches by the
        // latter, while removeUnit() and createUnitGroup() read this one, so both must change
        // together.
        setData(top.sibling(top.row(), 0), text, Qt::DisplayRole);
        Q_EMIT protoUnitChanged(oldName, newName);
        Q_EMIT repositoryChanged();
        return;
    }
    AsciiSetter ascii = nullptr;
    UnicodeSetter unicode = nullptr;
    if (index.column() == 0 || !settersOfRow(index.row(), ascii, unicode))
        return;
    QModelIndex unitTop;
    CLProtoUnitUnicoded* u = unitOfPropertyRow(index, unitTop);
    if (!u)
        return;
    QString wanted;
    // The name row in column 1 was dealt with above. For the remaining text rows the setter
    // exists, and column 2 of the name row goes to the next branch.
    if (index.column() == 1 && ascii) {
        const std::string utf8 = toUtf8StdString(text);
        (u->*ascii)(utf8);
        // Converted to UTF-8 and back, so that the comparison below uses the same form in which
        // unitText() returns the stored text.
        wanted = fromStdString(utf8);
    } else if (index.column() == 2) {
        (u->*unicode)(text);
        // The Unicode text is compared in the form that asRead() gives, not as it was typed.
        wanted = CLProtoUnitUnicoded::asRead(text);
    } else {
        return;
    }
    // The setters keep the old text when they refuse the new one (too long for a name).
    const QString stored = unitText(*u, index.row(), index.column());
    if (stored != wanted)
        return;
    setData(index, stored, Qt::DisplayRole);
    unitChanged(top);
}

// Flips one of the two check rows; prefixAllowed tells which flag of the unit is meant. The click
// may have been in any column, but the state is always kept in column 1. The unit is changed
// first, then the cell, then the hidden rows.
void CLProtoUnitItemModel::revertCheck(const QModelIndex& index, bool prefixAllowed)
{
    QModelIndex top;
    CLProtoUnitUnicoded* u = unitOfPropertyRow(index, top);
    const QModelIndex cell = index.sibling(index.row(), 1);
    const QVariant state = cell.data(Qt::CheckStateRole);
    if (!u || !state.isValid())
        return;
    // The new state is the opposite of the one in the cell. A cell holding Qt::Checked gives
    // false, so the flag is switched off, the cell becomes unchecked and the dependent rows are
    // hidden.
    const bool on = state.toInt() != Qt::Checked;
    if (prefixAllowed)
        u->enablePrefix(on);
    else
        u->enablePrefixAsInterfix(on);
    setData(cell, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    if (prefixAllowed)
        Q_EMIT pleaseSetPrefixRowsHidden(top, !on, u->hasNamePartPrecedingSIPrefix());
    else
        Q_EMIT pleaseSetPrefixIsAffixRowsHidden(top, !on);
    unitChanged(top);
}

// Both check rows have a state that could be flipped, so this row test is what keeps a click on
// one from changing the flag of the other. The method below does the same for its row.
void CLProtoUnitItemModel::revertPrefixAllowed(const QModelIndex& index)
{
    if (index.row() == PrefixAllowedRow)
        revertCheck(index, true);
}

void CLProtoUnitItemModel::revertPrefixAsInterfix(const QModelIndex& index)
{
    if (index.row() == PrefixAsInterfixRow)
        revertCheck(index, false);
}

// The index may be any property row of the unit. The cell to update is found from the unit's top
// row, so the caller need not point at the exponent itself.
void CLProtoUnitItemModel::setPrefixExponent(const QModelIndex& index, int exponent)
{
    QModelIndex top;
    CLProtoUnitUnicoded* u = unitOfPropertyRow(index, top);
    if (!u)
        return;
    u->setPrefixExponent(exponent);
    setData(this->index(PrefixExponentRow, 1, top), exponent, Qt::DisplayRole);
    unitChanged(top);
}

void CLProtoUnitItemModel::setSIPrefix(const QModelIndex& index, EnSIPrefixes prefix)
{
    QModelIndex top;
    CLProtoUnitUnicoded* u = unitOfPropertyRow(index, top);
    // The comparison relies on the prefix constants being ordered from yocto to yotta. Values
    // outside are ignored, and both ends are allowed.
    if (!u || prefix < yocto || prefix > yotta)
        return;
    u->setPreferredPrefix(prefix);
    const QModelIndex cell = this->index(PreferredPrefixRow, 1, top);
    setData(cell, SIPrefixSymbol(prefix), Qt::DisplayRole);
    setData(cell, int(prefix), Qt::UserRole);
    unitChanged(top);
}

// Text and value are read back from the unit, so the cell shows what the unit holds after the
// call.
void CLProtoUnitItemModel::setUsageInSI(const QModelIndex& index, EnUnitUseInSI usage)
{
    QModelIndex top;
    CLProtoUnitUnicoded* u = unitOfPropertyRow(index, top);
    if (!u)
        return;
    u->setUsageInSI(usage);
    const QModelIndex cell = this->index(UsageInSIRow, 1, top);
    setData(cell, fromStdString(u->usageInSIText()), Qt::DisplayRole);
    setData(cell, int(u->usageInSI()), Qt::UserRole);
    unitChanged(top);
}

// Sends editing to the cell that holds the value. The label in column 0 leads to column 1, and so
// does column 2 in rows from the SI usage to the interfix check, which have no Unicode form. Thus
// column 2 of the exponent row leads to column 1, while column 2 of the symbol row stays. Top rows
// are returned unchanged.
QModelIndex CLProtoUnitItemModel::buddy(const QModelIndex& index) const
{
    if (index.isValid() && index.parent().isValid() &&
        (index.column() == 0 || (index.row() >= UsageInSIRow && index.row() <= PrefixAsInterfixRow)))
        return index.sibling(index.row(), 1);
    return index;
}

// Creates a unit under the first free name and brings it into view. With nonameUnit0 and
// nonameUnit1 taken, the loop stops at nonameUnit2.
void CLProtoUnitItemModel::addNewUnit()
{
    if (!Repository)
        return;
    std::string name;
    for (long n = 0;; ++n) {
        name = "nonameUnit" + ConvLongToString(n);
        if (!Repository->protoUnit(name, false))
            break;
    }
    // The repository comes first. If it refuses the unit, no row is added and no signal is sent.
    if (!Repository->addUnit(new CLProtoUnitUnicoded(name, "", false, 1, QString(), QString(), noPrefix)))
        return;
    addUnit(rowCount(), name);
    // addUnit() appends, so the new unit is in the last row.
    const QModelIndex top = index(rowCount() - 1, 0);
    Q_EMIT repositoryChanged();
    // Expanding comes before scrolling, so that the property rows are already open when the unit
    // is placed at the top.
    Q_EMIT pleaseExpand(top);
    Q_EMIT pleaseScrollTo(top, QAbstractItemView::PositionAtTop);
}

// Reads the row that was stored in the data of the menu action. sender() is set only while a slot
// runs in answer to a signal, so a direct call gives -1. The same result comes from data that is
// no number and from a row out of range: with 5 rows, 4 is accepted and 5 is not.
int CLProtoUnitItemModel::topRowOfSendingAction() const
{
    const QAction* action = qobject_cast<const QAction*>(sender());
    bool ok = false;
    const int row = action ? action->data().toInt(&ok) : -1;
    return ok && row >= 0 && row < rowCount() ? row : -1;
}

void CLProtoUnitItemModel::removeUnit()
{
    const int row = topRowOfSendingAction();
    if (!Repository || row < 0)
        return;
    // Read before the row is removed, since the signal below still needs the name.
    const std::string name = toUtf8StdString(index(row, 0).data().toString());
    // The core refuses to remove the default unit of a group; the row stays then.
    if (!Repository->removeUnit(name))
        return;
    removeRow(row);
    Q_EMIT protoUnitRemoved(name);
    Q_EMIT repositoryChanged();
}

// Asks the repository for a new group based on the unit of the clicked row. This model has no rows
// for groups, so it just passes the new group on by signal. If no group was created, listeners
// hear nothing.
void CLProtoUnitItemModel::createUnitGroup()
{
    const int row = topRowOfSendingAction();
    if (!Repository || row < 0)
        return;
    CLUnitGroupUnicoded* group =
        Repository->createNewUnitGroupUnicodedUsingProtoUnit(toUtf8StdString(index(row, 0).data().toString()));
    if (!group)
        return;
    Q_EMIT newUnitGroupCreated(group);
    Q_EMIT repositoryChanged();
}
