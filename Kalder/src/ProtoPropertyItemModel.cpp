/*
 * Shows one property type as a two-column tree of labels and values and turns edits of that tree
 * into repository calls. Binding a property builds the rows in a fixed order and remembers the
 * index of each part; later edits find their rows through these indexes. An edit asks the
 * repository to change the property and rewrites the affected rows only when the answer is ewOk; a
 * refusal leaves them alone and may show a message. Hiding and expanding rows is requested by
 * signals, and hide requests for rows not yet in the model wait in a queue.
 */
#include "ProtoPropertyItemModel.h"

#include "ConstStrings.h"
#include "EditorHelpers.h"
#include "ProtoModelRepository.h"
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"

#include <QAction>
#include <QStringBuilder>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

using namespace OrvaneNamespace;
using QOrvaneNamespace::fromStdString;

// The position in this table and in the next is the code stored in the property. The texts are
// shown in the type rows, and changeLayout compares them with the requested type.
const std::string NumberTypesX[CLProtoProperty::NumberTypeCount] = {
    CLProtoProperty::NumberTypeNames[0], CLProtoProperty::NumberTypeNames[1], CLProtoProperty::NumberTypeNames[2],
    CLProtoProperty::NumberTypeNames[3], CLProtoProperty::NumberTypeNames[4], CLProtoProperty::NumberTypeNames[5],
    CLProtoProperty::NumberTypeNames[6], CLProtoProperty::NumberTypeNames[7], CLProtoProperty::NumberTypeNames[8],
    CLProtoProperty::NumberTypeNames[9], CLProtoProperty::NumberTypeNames[10]};
const std::string StrucTypesX[CLProtoProperty::StructureCount] = {
    CLProtoProperty::StructureNames[0], CLProtoProperty::StructureNames[1], CLProtoProperty::StructureNames[2],
    CLProtoProperty::StructureNames[3], CLProtoProperty::StructureNames[4], CLProtoProperty::StructureNames[5],
    CLProtoProperty::StructureNames[6]};
static_assert(CLProtoProperty::NumberTypeCount == 11 && CLProtoProperty::StructureCount == 7,
              "the tables above list every code");

namespace {

// The six texts of a component's value list.
enum EnValueText { vtValue = 0, vtUnit = 1, vtMinimum = 2, vtMaximum = 3, vtMagnitude = 4, vtResolution = 5 };

// Without a precision argument 'g' keeps six significant digits, so 1234567.0 reads 1.23457e+06.
// These texts only go into the summary; the number cells get the unrounded value from numberValue.
QString numberText(double x) { return QStringLiteral("%1").arg(x, 0, 'g'); }
QString numberText(long x) { return QStringLiteral("%1").arg(x, 0, 10); }
QVariant numberValue(double x) { return QVariant(x); }
QVariant numberValue(long x) { return QVariant(qlonglong(x)); }

// What tells two numbers of one type apart.
qint64 numberKey(double x)
{
    // Comparing the bits rather than the values keeps 0.0 and -0.0 apart, whose texts differ, and
    // lets a NaN match itself, which == would not.
    qint64 bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
qint64 numberKey(long x) { return qint64(x); }

// The unit text brings its own leading space, so the value 5, the unit m and the numbers 0, 10, 1
// and 0.1 give [5 m, 0, 10, 1, 0.1]. QStringList::value() returns an empty string past the end, so
// a short list is no error.
QString summaryOf(const QStringList& list)
{
    // Built in one allocation: it is made for every component row.
    return QLatin1Char('[') % list.value(vtValue) % list.value(vtUnit) % QLatin1String(", ") % list.value(vtMinimum) %
           QLatin1String(", ") % list.value(vtMaximum) % QLatin1String(", ") % list.value(vtMagnitude) %
           QLatin1String(", ") % list.value(vtResolution) % QLatin1Char(']');
}

// The labels of a component's rows and of its unit's rows, made once and shared by every row.
const QString& componentRowLabel(int k)
{
    // fillComponent appends the rows in this order and finds them again by position, so a label
    // moved here would stand beside the wrong number.
    static const QString labels[CLProtoPropertyItemModel::ValueRowCount] = {
        QStringLiteral("Value"),     QStringLiteral("Minimum"),    QStringLiteral("Maximum"),
        QStringLiteral("Magnitude"), QStringLiteral("Resolution"), QStringLiteral("Unit")};
    return labels[k];
}

const QString& unitRowLabel(int k)
{
    // refreshUnitsOf fills these rows by their numbers 0 to 4, and revertUnitLogical knows the two
    // check rows as 3 and 4. A changed order has to be followed in both.
    static const QString labels[5] = {QStringLiteral("Unit Group"), QStringLiteral("Unit"),
                                      QStringLiteral("SI Prefix"), QStringLiteral("SI Prefix is fixed"),
                                      QStringLiteral("centi, hecto is allowed")};
    return labels[k];
}

// Both cells are made in any case, the second one empty when no value is given, so column 1 can be
// written later. The items have no owner until the row is appended to a parent.
QList<QStandardItem*> makeRow(const QString& label, const QVariant& value = QVariant())
{
    QStandardItem* v = new QStandardItem;
    if (value.isValid())
        v->setData(value, Qt::DisplayRole);
    return {new QStandardItem(label), v};
}

QList<QStandardItem*> makeCheckRow(const QString& label, bool on)
{
    QList<QStandardItem*> row = makeRow(label);
    row[1]->setData(on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return row;
}

QString stateLabel(const QString& name, long value) { return name + QStringLiteral(" = %1").arg(value); }

// What the notes or URL fragment cell and its tool tip show. Only the text's head is converted:
// the shown form looks at no more than its shortened length plus one UTF-16 unit, a unit takes at
// most three bytes, and a cut on a character boundary gives back at most three.
QString freeTextCell(const std::string& text)
{
    std::size_t head = std::min<std::size_t>(text.size(), 4 * (csShortenedNameLength + 2));
    // text[head] is the first byte left out. If it has the form 10xxxxxx it belongs to a character
    // begun earlier, so head moves back to that character's first byte. For a cut before the third
    // byte of a three-byte character head drops by two, and the whole character is left out
    // instead of a part of it.
    if (head < text.size())
        while (head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0) == 0x80)
            --head;
    return QOrvaneNamespace::freeTextForDisplay(QString::fromUtf8(text.data(), int(head)));
}

void setFreeTextCell(QStandardItem* cell, const QString& shown)
{
    cell->setData(shown, Qt::DisplayRole);
    cell->setData(shown, Qt::ToolTipRole);
}

const char* const csRangeSuffixText = QT_TRANSLATE_NOOP(
    "CLProtoPropertyItemModel", "<html>Property type names, and the names of their components may not end with "
                                "<b>%1</b>, as this suffix is used for parameter distribution ranges.</html>");

// The label cell of the row that holds `index`.
QModelIndex labelOf(const QModelIndex& index) { return index.sibling(index.row(), 0); }

// The column is ignored, so either cell of a row matches. Without the validity test two invalid
// indexes would count as the same place.
bool samePlace(const QModelIndex& a, const QModelIndex& b)
{
    return b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

// The parent of a top-level index is invalid and equals a default QModelIndex. Without the test of
// `of`, every top-level row would pass as a child of a part that was never built. `of` has to be a
// column 0 index, as children hang on the label cells.
bool isChildOf(const QModelIndex& index, const QModelIndex& of) { return of.isValid() && index.parent() == of; }

bool isGrandchildOf(const QModelIndex& index, const QModelIndex& of)
{
    return of.isValid() && index.parent().isValid() && index.parent().parent() == of;
}

bool isGreatGrandchildOf(const QModelIndex& index, const QModelIndex& of)
{
    return of.isValid() && index.parent().isValid() && index.parent().parent().isValid() &&
           index.parent().parent().parent() == of;
}

} // namespace

CLProtoPropertyItemModel::CLProtoPropertyItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLProtoPropertyItemModel::CLProtoPropertyItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

// None of the four objects is deleted: the model only points to them, and they have to outlive its
// use of them.
CLProtoPropertyItemModel::~CLProtoPropertyItemModel()
{
    Repository = nullptr;
    ProtoModel = nullptr;
    ProtoObject = nullptr;
    ProtoProperty = nullptr;
}

// Null without a repository, and also when its units repository is of another type, because
// dynamic_cast then fails.
CLProtoUnitPUGroupRepositoryUnicoded* CLProtoPropertyItemModel::unitsRepository() const
{
    if (!Repository)
        return nullptr;
    return dynamic_cast<CLProtoUnitPUGroupRepositoryUnicoded*>(Repository->unitsRepository());
}

// There is no null test here or in objectName; callers in this class first return unless
// isBound().
std::string CLProtoPropertyItemModel::modelName() const { return ProtoModel->name(); }

std::string CLProtoPropertyItemModel::objectName() const { return ProtoObject->name(); }

// The members are plain QModelIndex values, which Qt does not adjust when rows move. They stay
// right because the top-level rows are added in order and then keep their places. Once clear() has
// discarded the rows, all of them have to be dropped here.
void CLProtoPropertyItemModel::invalidateIndexes()
{
    for (QModelIndex* i :
         {&PropertyNameIndex, &NumberTypeIndex, &StructureTypeIndex, &IndexRangesSizeIndex, &IndexRangesIndex,
          &ComponentsIndex, &ValueIndex, &UnitsRootIndex, &NotesIndex, &UrlFragmentIndex, &ConstantIndex,
          &CalibrationConstantIndex, &InternalIndex, &IsUnitIndex, &IsGridParameterIndex, &IsSizePropertyIndex,
          &SizePropertyNameIndex, &SwitchesIndex, &IsDependentVariableSwitchIndex,
          &IsIndependentVariableSwitchIndex, &IsSizeInfluencedByFreeFixStateIndex, &ForFutureVersionsIndex,
          &DisabledIfSwitchIndex, &DisabledRootIfSwitchIndex, &DisabledIfObjectHasSpecificChildIndex})
        *i = QModelIndex();
}

// A null parent means the top level. An item outside the model has no index to send, so the
// request is stored with the item's pointer until flushHides runs. The model keeps no record of
// hidden rows; hiding is up to the receiver of the signal.
void CLProtoPropertyItemModel::requestRowHidden(QStandardItem* parent, int row, bool hide)
{
    if (parent && !parent->model()) {
        PendingHides.push_back({parent, row, hide});
        return;
    }
    Q_EMIT pleaseSetRowHidden(row, parent ? parent->index() : QModelIndex(), hide);
}

void CLProtoPropertyItemModel::flushHides()
{
    // The swap empties the queue before the loop, because requestRowHidden puts a request back
    // when its item is still outside the model. Looping over the member itself would let that
    // push_back invalidate the iterators.
    std::vector<STPendingHide> pending;
    pending.swap(PendingHides);
    for (const STPendingHide& h : pending)
        requestRowHidden(h.Parent, h.Row, h.Hide);
}

// ---------------------------------------------------------------- the row tree

void CLProtoPropertyItemModel::setProtoPropertyObjectModelRepository(CLProtoProperty* prop, CLProtoPhysObjNot* phobj,
                                                                     CLProtoModel* mod, CLProtoModelRepository* rep)
{
    ProtoProperty = prop;
    ProtoObject = phobj;
    ProtoModel = mod;
    Repository = rep;
    // Everything shown for the earlier property goes first, together with queued hides, whose item
    // pointers must not outlive the rows. If the new binding is incomplete, the model stays empty.
    clear();
    PendingHides.clear();
    invalidateIndexes();
    if (!isBound())
        return;
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    QStandardItem* root = invisibleRootItem();
    // Gives the value cell of the new row. Where children belong under the row, labelOf() turns it
    // into the label cell, to which they are appended.
    const auto append = [&](const QList<QStandardItem*>& row) {
        root->appendRow(row);
        return row[1]->index();
    };
    PropertyNameIndex = append(makeRow(QStringLiteral("Name"), fromStdString(prop->Name)));
    // A code outside the table gives an empty cell instead of a read past the table's end; the
    // structure row does the same.
    NumberTypeIndex = append(makeRow(QStringLiteral("Number type"),
                                     prop->NumberType >= 0 && prop->NumberType < CLProtoProperty::NumberTypeCount
                                         ? fromStdString(NumberTypesX[prop->NumberType])
                                         : QString()));
    StructureTypeIndex = append(makeRow(QStringLiteral("Structure type"),
                                        prop->Structure >= 0 && prop->Structure < CLProtoProperty::StructureCount
                                            ? fromStdString(StrucTypesX[prop->Structure])
                                            : QString()));
    // Rows 0 to 2 exist now. The index ranges take rows 3 and 4 and raise next to 5; the component
    // section takes row 5 and leaves 6. The non-null pointer also tells both calls to build rather
    // than refresh.
    int next = 3;
    refreshIndexRanges(&next);
    refreshComponentValuePart(enchAll, &next);

    QList<QStandardItem*> notes = makeRow(QStringLiteral("Notes"));
    setFreeTextCell(notes[1], freeTextCell(prop->notes()));
    NotesIndex = append(notes);
    QList<QStandardItem*> url = makeRow(QStringLiteral("Url fragment"));
    setFreeTextCell(url[1], freeTextCell(prop->urlFragment()));
    UrlFragmentIndex = append(url);
    ConstantIndex = append(makeCheckRow(QStringLiteral("Constant"), prop->isConstant()));
    CalibrationConstantIndex = append(makeCheckRow(QStringLiteral("Calibration constant"),
                                                   prop->isCalibrationConstant()));
    InternalIndex = append(makeCheckRow(QStringLiteral("Internal"), prop->isInternal()));
    IsUnitIndex = append(makeCheckRow(QStringLiteral("Used as unit"), prop->isUnit()));
    IsGridParameterIndex = append(makeCheckRow(QStringLiteral("Grid (or related) parameter"),
                                               prop->isGridParameterBitSet()));
    IsSizePropertyIndex = append(makeCheckRow(QStringLiteral("Size property"), prop->isSizeProperty()));
    // For a size property this row is left out and SizePropertyNameIndex stays invalid, which is
    // why it is tested before the hide request below. When the row exists, it is hidden just like
    // the one above.
    if (!prop->isSizeProperty())
        SizePropertyNameIndex = append(makeRow(QStringLiteral("Size property name"),
                                               fromStdString(prop->SizePropertyName)));
    requestRowHidden(nullptr, IsSizePropertyIndex.row(), true);
    if (SizePropertyNameIndex.isValid())
        requestRowHidden(nullptr, SizePropertyNameIndex.row(), true);

    QList<QStandardItem*> switches = makeRow(QStringLiteral("Switch states"));
    SwitchesIndex = labelOf(append(switches));
    fillSwitchStates();
    IsDependentVariableSwitchIndex = append(makeRow(QStringLiteral("Is dependent variable switch")));
    IsIndependentVariableSwitchIndex = append(makeRow(QStringLiteral("Is independent variable switch")));
    // Both role rows were made without a check state. This call gives them one and decides their
    // visibility. It does nothing unless all three switch indexes are set, so it has to follow the
    // lines above.
    refreshInDepSwitchPart();
    IsSizeInfluencedByFreeFixStateIndex = append(makeCheckRow(QStringLiteral("Size is influenced by the free/fix state"),
                                                              prop->isSizeInfluencedByFreeFixState()));
    ForFutureVersionsIndex = append(makeCheckRow(QStringLiteral("To be used in future versions"),
                                                 prop->isAddedForFutureVersions()));
    DisabledIfSwitchIndex = labelOf(append(makeRow(QStringLiteral("Disabled if switch is in state"))));
    fillDisabledIfSwitch(prop->DisabledIfSwitchIsInState, DisabledIfSwitchIndex);
    DisabledRootIfSwitchIndex = labelOf(append(makeRow(QStringLiteral("Disabled if switch in root is in state"))));
    fillDisabledIfSwitch(prop->DisabledIfRootSwitchIsInState, DisabledRootIfSwitchIndex);
    DisabledIfObjectHasSpecificChildIndex = labelOf(
        append(makeRow(QStringLiteral("Disabled if `%1' has as child").arg(fromStdString(phobj->name())))));
    fillDisabledIfHasChild(prop->DisabledIfObjectHasChildOfType, DisabledIfObjectHasSpecificChildIndex);
}

// With nextRow the two rows are first made at that position; without it only their contents are
// renewed. Indexes of the single range rows do not survive a call, since those rows are removed
// and made again. Ranges of 2 and 3 give the size 2 and the rows IndexRange[0] with 2 and
// IndexRange[1] with 3.
void CLProtoPropertyItemModel::refreshIndexRanges(int* nextRow)
{
    if (!ProtoProperty)
        return;
    if (nextRow) {
        insertRow(*nextRow, makeRow(QStringLiteral("IndexRanges Size")));
        IndexRangesSizeIndex = index(*nextRow, 1);
        QList<QStandardItem*> ranges = makeRow(QStringLiteral("IndexRanges"));
        ranges[0]->setColumnCount(2);
        insertRow(*nextRow + 1, ranges);
        IndexRangesIndex = index(*nextRow + 1, 0);
        *nextRow += 2;
    }
    if (!IndexRangesSizeIndex.isValid() || !IndexRangesIndex.isValid())
        return;
    const std::vector<long>& ranges = ProtoProperty->IndexRanges;
    setData(IndexRangesSizeIndex, qlonglong(ranges.size()));
    QStandardItem* parent = itemFromIndex(IndexRangesIndex);
    parent->removeRows(0, parent->rowCount());
    for (std::size_t i = 0; i < ranges.size(); ++i)
        parent->appendRow(makeRow(QStringLiteral("IndexRange[%1]").arg(i), qlonglong(ranges[i])));
    const int s = ProtoProperty->Structure;
    // The size row is shown for three array structures only, whereas the ranges are shown for all
    // but scalar and undefined ones. A structure in neither group therefore shows its ranges
    // without the size.
    requestRowHidden(nullptr, IndexRangesSizeIndex.row(),
                     !(s == CLProtoProperty::stArrayOfVector || s == CLProtoProperty::stArrayOfMatrix ||
                       s == CLProtoProperty::stVarSizedArray));
    requestRowHidden(nullptr, IndexRangesIndex.row(),
                     s == CLProtoProperty::stUndefined || s == CLProtoProperty::stScalar);
}

// Each state becomes a label such as On = 1 with a Name row 0 and a Value row 1 beneath it.
// Renaming, changing and removing a state read these cells by position. SwitchesIndex has to be
// valid on entry, as the item is used without a test.
void CLProtoPropertyItemModel::fillSwitchStates()
{
    QStandardItem* parent = itemFromIndex(SwitchesIndex);
    parent->removeRows(0, parent->rowCount());
    for (const auto& s : ProtoProperty->SwitchStates) {
        QStandardItem* state = new QStandardItem(stateLabel(fromStdString(s.first), s.second));
        state->appendRow(makeRow(QStringLiteral("Name"), fromStdString(s.first)));
        state->appendRow(makeRow(QStringLiteral("Value"), qlonglong(s.second)));
        parent->appendRow(state);
    }
}

void CLProtoPropertyItemModel::refreshSwitchPart()
{
    if (!ProtoProperty || !SwitchesIndex.isValid())
        return;
    fillSwitchStates();
    if (!ProtoProperty->SwitchStates.empty())
        Q_EMIT pleaseExpand(SwitchesIndex);
}

// The state row is visible for a property whose isIntegerOrReal() holds and that has fewer than
// two components; the two role rows also need at least one state. Without states both ticks are
// cleared, so a role does not stay on show after the last state is gone.
void CLProtoPropertyItemModel::refreshInDepSwitchPart()
{
    if (!ProtoProperty || !IsDependentVariableSwitchIndex.isValid() || !IsIndependentVariableSwitchIndex.isValid() ||
        !SwitchesIndex.isValid())
        return;
    const bool hasStates = !ProtoProperty->SwitchStates.empty();
    setData(IsDependentVariableSwitchIndex,
            hasStates && ProtoProperty->isDependentVariableSwitch() ? Qt::Checked : Qt::Unchecked,
            Qt::CheckStateRole);
    setData(IsIndependentVariableSwitchIndex,
            hasStates && ProtoProperty->isIndependentVariableSwitch() ? Qt::Checked : Qt::Unchecked,
            Qt::CheckStateRole);
    const bool possible = ProtoProperty->isIntegerOrReal() && ProtoProperty->componentCount() < 2;
    requestRowHidden(nullptr, SwitchesIndex.row(), !possible);
    requestRowHidden(nullptr, IsDependentVariableSwitchIndex.row(), !possible || !hasStates);
    requestRowHidden(nullptr, IsIndependentVariableSwitchIndex.row(), !possible || !hasStates);
}

// Appends one row per switch with one child per state value and never clears, so a refill has to
// remove the old rows first. The entries A 0, A 1 and B 2 give a row A with two children and a row
// B with one.
void CLProtoPropertyItemModel::fillDisabledIfSwitch(std::multimap<std::string, long>& DisabledIfSwi,
                                                    QModelIndex& DisIfSwiIndex)
{
    if (!ProtoProperty || !DisIfSwiIndex.isValid())
        return;
    QStandardItem* parent = itemFromIndex(DisIfSwiIndex);
    for (auto it = DisabledIfSwi.begin(); it != DisabledIfSwi.end();) {
        const std::string& name = it->first;
        // The switch is looked up among this object's properties first and then in the model's
        // tree root. If neither has it, the state has no name and only its number is shown.
        const CLProtoProperty* sw = ProtoObject ? ProtoObject->protoProperty(name) : nullptr;
        if (!sw && ProtoModel && ProtoModel->treeRoot())
            sw = ProtoModel->treeRoot()->protoProperty(name);
        QList<QStandardItem*> row = makeRow(fromStdString(name));
        // This loop moves the iterator past all entries of one switch, which is why the outer loop
        // has no increment. Equal keys are neighbours in a multimap, and the name reference stays
        // valid because nothing is erased.
        for (; it != DisabledIfSwi.end() && it->first == name; ++it) {
            const QString state = sw ? fromStdString(sw->switchNameCorrespondingToThisSwitchValue(it->second))
                                     : QString();
            const QString value = QString::number(it->second);
            QList<QStandardItem*> stateRow = makeRow(state.isEmpty() ? value : state + QStringLiteral(" = ") + value);
            // The label may read On = 1, so the bare number is stored beside it for
            // removeDisabledIfSwitchState, which has to hand the value back to the repository.
            stateRow[0]->setData(value, Qt::UserRole);
            row[0]->appendRow(stateRow);
        }
        parent->appendRow(row);
        Q_EMIT pleaseExpand(row[0]->index());
    }
    Q_EMIT pleaseExpand(DisIfSwiIndex);
}

// Like fillDisabledIfSwitch this only appends, so old rows have to be removed before a refill.
void CLProtoPropertyItemModel::fillDisabledIfHasChild(std::list<std::string>& DisabledIfHasChi,
                                                      QModelIndex& DisIfSwiIndex)
{
    if (DisabledIfHasChi.empty() || !DisIfSwiIndex.isValid())
        return;
    QStandardItem* parent = itemFromIndex(DisIfSwiIndex);
    for (const std::string& name : DisabledIfHasChi)
        parent->appendRow(new QStandardItem(fromStdString(name)));
    Q_EMIT pleaseExpand(DisIfSwiIndex);
}

// ---------------------------------------------------------------- components

namespace {

// The value cell beside a label cell, also for rows not yet in a model.
QStandardItem* valueCellOf(QStandardItem* label, QStandardItem* detachedTopValue)
{
    // Three cases follow: an item under another item, a top-level item of the model, for which
    // parent() is null, and an item with neither, whose value cell has to be handed in.
    if (label->parent())
        return label->parent()->child(label->row(), 1);
    if (label->model())
        return label->model()->item(label->row(), 1);
    return detachedTopValue;
}

template <typename T> std::vector<T> numbersOf(const CLPropertyValueSet& set, std::size_t n)
{
    // The set writes through a bare pointer, so n has to match its component count, and T the
    // number type that refreshComponentValuePart chose. With n = 0 nothing is copied and the
    // vector stays empty.
    std::vector<T> out(n);
    if (n)
        set.copyComponentValues(out.data());
    return out;
}

} // namespace

// One row is either the single value or the parent of the components, and the valid index of the
// two tells which. Before the first build both are invalid and the result is null, which the
// callers test for.
QStandardItem* CLProtoPropertyItemModel::sectionItem() const
{
    return itemFromIndex(ValueIndex.isValid() ? ValueIndex : ComponentsIndex);
}

// The type chosen here, long when isIntegerOrReal() holds and double otherwise, has to agree with
// the one in setComponentNumber, since both read the same stored numbers.
void CLProtoPropertyItemModel::refreshComponentValuePart(EnChangeType chty, int* nextRow)
{
    if (!ProtoProperty)
        return;
    if (ProtoProperty->isIntegerOrReal())
        refreshComponentValuePartTemp<long>(chty, nextRow);
    else
        refreshComponentValuePartTemp<double>(chty, nextRow);
}

// With nextRow the section is built and inserted at that position; without it the existing section
// is brought up to date. chty is a set of bits for the names and the five numbers, and only the
// marked ones are read. enchAll also discards and remakes the rows below the section, so indexes
// into them are stale afterwards.
template <typename T> void CLProtoPropertyItemModel::refreshComponentValuePartTemp(EnChangeType chty, int* nextRow)
{
    // The unit may have been edited since the last refresh, so the shared unit texts must not be
    // taken from that time.
    LastUnitTexts.Valid = false;
    const std::size_t n = ProtoProperty->ComponentNames.size();
    std::vector<std::string> names;
    if (chty & enchName) {
        names.resize(n);
        // The map is keyed by name and holds the position, so it is turned round here: x at 1 and
        // y at 0 give the names y, x. An entry outside 0 to n-1 is skipped, and its name is not
        // shown.
        for (const auto& c : ProtoProperty->ComponentNames)
            if (c.second.first >= 0 && std::size_t(c.second.first) < n)
                names[std::size_t(c.second.first)] = c.first;
    }
    std::vector<T> numbers[5];
    const CLPropertyValueSet* sets[5] = {ProtoProperty, &ProtoProperty->Minimum, &ProtoProperty->Maximum,
                                         &ProtoProperty->Magnitude, &ProtoProperty->Resolution};
    const EnChangeType kinds[5] = {enchValue, enchMinimum, enchMaximum, enchMagnitude, enchResolution};
    T* arrays[vrUnit] = {};
    // A null array tells fillComponent to leave that number out. The pointers lead into the
    // numbers vectors, which therefore live to the end of the method. A property without
    // components also gets null, since there is no element 0 to read.
    for (int k = 0; k < 5; ++k)
        if (chty & kinds[k]) {
            numbers[k] = numbersOf<T>(*sets[k], n);
            arrays[k] = numbers[k].empty() ? nullptr : numbers[k].data();
        }
    const bool single = ProtoProperty->componentCount() < 2;

    QStandardItem* label = nullptr;
    QStandardItem* value = nullptr;
    if (nextRow) {
        // The first build fills the section outside the model and inserts it at once.
        label = new QStandardItem;
        value = new QStandardItem;
        label->setColumnCount(2);
    } else {
        label = sectionItem();
        if (!label)
            return;
        value = valueCellOf(label, nullptr);
        if (chty == enchAll)
            label->removeRows(0, label->rowCount());
        // The section keeps its row when the component count crosses the border between one and
        // several; only the index changes its role. Going to several, the old summary and its
        // stored texts are cleared from the value cell. Going to one, fillComponent writes them
        // anew.
        if (ValueIndex.isValid() && !single) {
            ComponentsIndex = ValueIndex;
            ValueIndex = QModelIndex();
            value->setData(QString(), Qt::DisplayRole);
            value->setData(QVariant(), Qt::UserRole);
        } else if (ComponentsIndex.isValid() && single) {
            ValueIndex = ComponentsIndex;
            ComponentsIndex = QModelIndex();
        }
    }

    QStandardItem* lastUnitRoot = nullptr;
    if (single) {
        label->setText(QStringLiteral("Default Value"));
        lastUnitRoot = fillComponent<T>(label, value, chty, arrays, 0, nullptr);
    } else {
        label->setText(QStringLiteral("Components"));
        QString labels;
        if (ProtoProperty->componentLabelCount() > 1) {
            QStringList l;
            for (const std::string& s : ProtoProperty->ComponentLabels)
                l << fromStdString(s);
            labels = QLatin1Char('[') + l.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        value->setData(labels, Qt::DisplayRole);
        for (std::size_t i = 0; i < n; ++i) {
            const long c = long(i);
            const std::string* name = names.empty() ? nullptr : &names[i];
            if (chty == enchAll) {
                // Each component row is filled before it joins the tree: no signal per cell.
                QList<QStandardItem*> row = makeRow(QString());
                lastUnitRoot = fillComponent<T>(row[0], row[1], chty, arrays, c, name);
                label->appendRow(row);
            } else if (QStandardItem* child = label->child(int(i), 0)) {
                lastUnitRoot = fillComponent<T>(child, label->child(int(i), 1), chty, arrays, c, name);
            }
        }
    }
    if (nextRow) {
        // Both cells join the model in one insertion, and only then does the label have an index
        // to store.
        insertRow(*nextRow, {label, value});
        (single ? ValueIndex : ComponentsIndex) = label->index();
        ++*nextRow;
    }
    // Each component has its own unit row; the index kept is that of the last component filled in
    // this call. A refresh of names alone gets null from fillComponent and so keeps the old index.
    if (lastUnitRoot && lastUnitRoot->model())
        UnitsRootIndex = lastUnitRoot->index();
    flushHides();
}

// Refreshes a single component from arrays that the caller owns. Each array that is not null, the
// names included, is read at position i and so needs at least i + 1 elements. HasNoComponents says
// that the section row itself is the value, in which case a given name also replaces the section's
// label.
template <typename T>
void CLProtoPropertyItemModel::fillValuesUnitOfAComponent(EnChangeType chty, T* xval, T* xmin, T* xmax, T* xmag,
                                                          T* xres, long i, std::string* ComponentNameArray,
                                                          bool HasNoComponents)
{
    QStandardItem* section = sectionItem();
    if (!section)
        return;
    QStandardItem* label = HasNoComponents ? section : section->child(int(i), 0);
    if (!label)
        return;
    QStandardItem* value = HasNoComponents ? valueCellOf(label, nullptr) : section->child(int(i), 1);
    T* arrays[vrUnit] = {xval, xmin, xmax, xmag, xres};
    LastUnitTexts.Valid = false;
    QStandardItem* unitRoot =
        fillComponent<T>(label, value, chty, arrays, i, ComponentNameArray ? &ComponentNameArray[i] : nullptr);
    if (unitRoot && unitRoot->model())
        UnitsRootIndex = unitRoot->index();
    flushHides();
}

// Keeps the last text made for each kind of number, so neighbouring components with equal values
// share one string. The type is part of the comparison because keys of different types can
// collide: the long 1 and the smallest double above zero have the same 64 bits. The reference
// returned holds until the next call for the same kind.
template <typename T> const QString& CLProtoPropertyItemModel::numberTextOf(int kind, T x)
{
    STNumberText& t = LastNumberTexts[kind];
    const bool integer = std::is_integral<T>::value;
    if (!t.Valid || t.Integer != integer || t.Key != numberKey(x)) {
        t.Valid = true;
        t.Integer = integer;
        t.Key = numberKey(x);
        t.Text = numberText(x);
    }
    return t.Text;
}

// Writes the label, the number rows, the unit row and the summary of one component. The result is
// the unit row's label, or null when only the name was asked for or there is no value cell. It
// works on items outside the model too, so a build can fill rows before inserting them.
template <typename T>
QStandardItem* CLProtoPropertyItemModel::fillComponent(QStandardItem* label, QStandardItem* value, EnChangeType chty,
                                                       T* const* arrays, long i, const std::string* name)
{
    if (!value)
        return nullptr;
    if (name)
        label->setText(fromStdString(*name));
    if (chty == enchName)
        return nullptr;

    QStringList list;
    // A partial refresh starts from the texts stored with the value cell, so numbers that are not
    // marked keep theirs. If the summary was [5 m, 0, 10, 1, 0.1], a new minimum of 2 makes it [5
    // m, 2, 10, 1, 0.1]. A list shorter than six is filled up, since the code below writes by
    // position.
    if (chty == enchAll) {
        list.reserve(6);
        for (int k = 0; k < 6; ++k)
            list << QString();
    } else {
        list = value->data(Qt::UserRole).toStringList();
        while (list.size() < 6)
            list << QString();
    }
    // The number rows come before the unit row, in the order of `arrays`.
    const int positions[vrUnit] = {vtValue, vtMinimum, vtMaximum, vtMagnitude, vtResolution};
    for (int k = vrValue; k < vrUnit; ++k)
        if (arrays[k])
            list[positions[k]] = numberTextOf(k, arrays[k][i]);

    // All six rows are made here, the unit row too, so the child at vrUnit below exists after a
    // full fill. A number without an array gets an empty cell.
    if (chty == enchAll) {
        label->removeRows(0, label->rowCount());
        for (int k = vrValue; k < ValueRowCount; ++k)
            label->appendRow(
                makeRow(componentRowLabel(k), k < vrUnit && arrays[k] ? numberValue(arrays[k][i]) : QVariant()));
    } else {
        for (int k = vrValue; k < vrUnit; ++k)
            if (arrays[k])
                if (QStandardItem* cell = label->child(k, 1))
                    cell->setData(numberValue(arrays[k][i]), Qt::DisplayRole);
    }
    QStandardItem* unitRoot = label->child(vrUnit, 0);
    // The unit text goes into the list before the summary is written, once.
    if (unitRoot)
        refreshUnitsOf(unitRoot, nullptr, i, false, &list);
    // Both roles are written together: the list is what the next partial refresh and
    // refreshUnitsOf start from, and it has to match the text on show.
    value->setData(summaryOf(list), Qt::DisplayRole);
    value->setData(list, Qt::UserRole);
    return unitRoot;
}

// An index that is invalid or has no parent item is ignored, as a unit row lies under a value or
// component row. The callers have just edited the unit, so its cached texts are dropped first. The
// owner's value cell is passed on so that the summary shows the new unit too.
void CLProtoPropertyItemModel::refreshUnits(QModelIndex& UnitRoot, long i, bool ChangePrefixOnly)
{
    QStandardItem* item = UnitRoot.isValid() ? itemFromIndex(UnitRoot) : nullptr;
    if (!item || !item->parent())
        return;
    LastUnitTexts.Valid = false;
    refreshUnitsOf(item, valueCellOf(item->parent(), nullptr), i, ChangePrefixOnly);
    flushHides();
}

// Makes the texts for the unit of component i, or reuses the last ones when the unit compares
// equal and the proto pointer is the same. Components without a unit share an entry as well. There
// is only one entry, so the next call may overwrite what the reference shows.
const CLProtoPropertyItemModel::STUnitTexts& CLProtoPropertyItemModel::unitTexts(long i)
{
    CLUnit* unit = nullptr;
    const CLProtoUnitUnicoded* proto = QOrvaneNamespace::protoUnitBelongingToThis(ProtoProperty, unit, i);
    // Components mostly share one unit: its texts are made once per refresh.
    STUnitTexts& t = LastUnitTexts;
    if (t.Valid && unit && t.HasUnit && t.Unit == *unit && t.Proto == proto)
        return t;
    if (t.Valid && !unit && !t.HasUnit)
        return t;
    // A full reset, so that group, unit and prefix texts of the previous unit do not remain when
    // this one is not shown.
    t = STUnitTexts();
    t.Valid = true;
    t.HasUnit = unit != nullptr;
    t.Proto = proto;
    if (unit)
        t.Unit = *unit;
    t.Short = QOrvaneNamespace::shortUnitNameBelongingToThis(unit);
    t.Long = QOrvaneNamespace::unitNameBelongingToThis(unit);
    t.Shown = proto && unit && !unit->noUnit();
    if (t.Shown) {
        int prefix = unit->currentSIPrefix();
        // A prefix outside yocto to yotta is treated as no prefix before the two lookups below.
        if (prefix < yocto || prefix > yotta)
            prefix = noPrefix;
        t.GroupName = fromStdString(unit->unitGroupName());
        t.UnitName = fromStdString(unit->current());
        t.PrefixSymbol = QOrvaneNamespace::SIPrefixSymbol(prefix);
        t.PrefixHelp = QOrvaneNamespace::SIPrefixHelpText(prefix);
    }
    return t;
}

// The unit text of the summary goes either into the caller's list, which the caller then writes,
// or into the texts stored with ownerValue. With neither, only the unit row is refreshed.
// ChangePrefixOnly leaves the group, the unit name and the two check boxes as they are.
void CLProtoPropertyItemModel::refreshUnitsOf(QStandardItem* unitRoot, QStandardItem* ownerValue, long i,
                                              bool ChangePrefixOnly, QStringList* list)
{
    if (!ProtoProperty || !unitRoot || !unitRoot->parent())
        return;
    const STUnitTexts& t = unitTexts(i);
    // A unit whose short name is 1 or empty adds nothing to the summary, while m adds a space and
    // m. The unit cell itself still shows the 1.
    const QString unitText =
        t.Short.isEmpty() || t.Short == QLatin1String("1") ? QString() : QLatin1Char(' ') + t.Short;
    if (list) {
        (*list)[vtUnit] = unitText;
    } else if (ownerValue) {
        QStringList values = ownerValue->data(Qt::UserRole).toStringList();
        while (values.size() < 6)
            values << QString();
        values[vtUnit] = unitText;
        ownerValue->setData(summaryOf(values), Qt::DisplayRole);
        ownerValue->setData(values, Qt::UserRole);
    }
    if (QStandardItem* cell = unitRoot->parent()->child(unitRoot->row(), 1)) {
        cell->setData(t.Short, Qt::DisplayRole);
        cell->setData(t.Long, Qt::ToolTipRole);
    }
    // Without a unit to show, the rows under the unit row are removed; they are made again as
    // fresh ones once a unit is set.
    if (!t.Shown) {
        if (unitRoot->rowCount())
            unitRoot->removeRows(0, unitRoot->rowCount());
        return;
    }
    const bool fresh = unitRoot->rowCount() == 0;
    if (fresh) {
        unitRoot->setColumnCount(2);
        for (int k = 0; k < 5; ++k)
            unitRoot->appendRow(makeRow(unitRowLabel(k)));
    }
    if (!ChangePrefixOnly) {
        unitRoot->child(0, 1)->setData(t.GroupName, Qt::DisplayRole);
        unitRoot->child(1, 1)->setData(t.UnitName, Qt::DisplayRole);
    }
    unitRoot->child(2, 1)->setData(t.PrefixSymbol, Qt::DisplayRole);
    unitRoot->child(2, 1)->setData(t.PrefixHelp, Qt::ToolTipRole);
    if (ChangePrefixOnly)
        return;
    unitRoot->child(3, 1)->setData(t.Unit.hasFixedPrefix() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    unitRoot->child(4, 1)->setData(t.Unit.isCentiHectoAllowed() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    // Also for rows made just now: a view may still hide their places for an earlier unit.
    const bool hide = !t.Unit.isPrefixPossible();
    // Rows 2 to 4 are the prefix and its two boxes, which have no use for a unit that cannot take
    // a prefix. For a unit row still outside the model these requests wait for flushHides.
    for (int row = 2; row <= 4; ++row)
        requestRowHidden(unitRoot, row, hide);
}

// Takes exactly one kind of number, not a set of bits, because chty is compared by equality. All
// components are copied out although only component i is written, as fillComponent reads the array
// at position i.
template <typename T> void CLProtoPropertyItemModel::refreshOneComponent(EnChangeType chty, long i)
{
    const std::size_t n = ProtoProperty->ComponentNames.size();
    if (i < 0 || std::size_t(i) >= n)
        return;
    const CLPropertyValueSet* set = chty == enchValue       ? static_cast<const CLPropertyValueSet*>(ProtoProperty)
                                    : chty == enchMinimum   ? &ProtoProperty->Minimum
                                    : chty == enchMaximum   ? &ProtoProperty->Maximum
                                    : chty == enchMagnitude ? &ProtoProperty->Magnitude
                                                            : &ProtoProperty->Resolution;
    std::vector<T> numbers = numbersOf<T>(*set, n);
    T* arrays[vrUnit] = {chty == enchValue ? numbers.data() : nullptr, chty == enchMinimum ? numbers.data() : nullptr,
                    chty == enchMaximum ? numbers.data() : nullptr, chty == enchMagnitude ? numbers.data() : nullptr,
                    chty == enchResolution ? numbers.data() : nullptr};
    QStandardItem* section = sectionItem();
    if (!section)
        return;
    // A single value sits in the section row itself; otherwise component i is child row i.
    QStandardItem* label = ValueIndex.isValid() ? section : section->child(int(i), 0);
    QStandardItem* value = ValueIndex.isValid() ? valueCellOf(section, nullptr) : section->child(int(i), 1);
    LastUnitTexts.Valid = false;
    if (label && value)
        fillComponent<T>(label, value, chty, arrays, i, nullptr);
}

CLUnit* CLProtoPropertyItemModel::componentUnit(long i) const
{
    return QOrvaneNamespace::unitBelongingToThis(ProtoProperty, i);
}

CLProtoUnitUnicoded* CLProtoPropertyItemModel::unitComponent(CLUnit*& unit, long i) const
{
    unit = nullptr;
    return QOrvaneNamespace::protoUnitBelongingToThis(ProtoProperty, unit, i);
}

// ---------------------------------------------------------------- edits

bool CLProtoPropertyItemModel::isInteger() const { return ProtoProperty && ProtoProperty->isIntegerOrReal(); }

// Holds only for a property of the tree root that the model also knows by name as an array size
// parameter.
bool CLProtoPropertyItemModel::isRootArraySizeParameter() const
{
    return ProtoObject == ProtoModel->treeRoot() && ProtoModel->isArraySizeParameter(ProtoProperty->name());
}

// The repository renames first, then the row follows, then the signal carries the old and the new
// name. The name in use and csEMPTY_string are not sent on. Two refusals are explained in a
// message; any other leaves the row as it was without one.
void CLProtoPropertyItemModel::renameProperty(std::string newname)
{
    if (!isBound())
        return;
    const std::string current = ProtoProperty->name();
    if (newname == csEMPTY_string || newname == current)
        return;
    const EnErrorWarning code = Repository->renameProperty(modelName(), objectName(), current, newname);
    if (code == ewThereIsAlreadyPropertyWithSuchAName) {
        showWarningMessage(tr("<html>There is already a property type with such a name! You may not have two property "
                              "types with the same name in the same object type!</html>"));
        return;
    }
    if (code == ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix) {
        showWarningMessage(tr(csRangeSuffixText).arg(fromStdString(csParamDistributionRangeSuffix)));
        return;
    }
    if (code != ewOk)
        return;
    if (PropertyNameIndex.isValid())
        setData(PropertyNameIndex, fromStdString(newname));
    Q_EMIT propertyNameChanged(objectName(), current, newname);
    // The property is fetched again under its new name, so the pointer follows what the object now
    // holds. The list signals below are only for properties of ModeledPhyObjNotType.
    ProtoProperty = ProtoObject->protoProperty(newname);
    if (!ProtoProperty || ProtoObject != ProtoModel->ModeledPhyObjNotType)
        return;
    if (ProtoProperty->isSwitch() || ProtoModel->isArraySizeParameter(newname))
        Q_EMIT rootSwitchListChanged();
    if (ProtoProperty->isGridParameterBitSet())
        Q_EMIT gridParameterListChanged();
    if (ProtoProperty->name() == ProtoModel->calculateAtExperimentalPointsSwitch())
        Q_EMIT rootSwitchListChanged();
}

namespace {

// The refusals of the number type and structure changes; %1 is the property name.
const STCodeMessage csNumberTypeTexts[] = {
    {ewThereAreAlreadyDependentVariablePlotOptions,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is a dependent variable switch, as after the change of its number type it "
                       "would not be one, and there are already defined dependent variable plot options, the "
                       "operation is aborted.</html>")},
    {ewThereAreAlreadySimulationPointGenerators,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is an independent variable switch, as after the change of its number type it "
                       "would not be one, and there are already defined simulation points generators, the operation "
                       "is aborted.</html>")},
    {ewThereIsAtLeastOneArrayUsingThisAsSizeParameter,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is a model array size parameter, and there is at least one array which uses "
                       "it, therefore its number type cannot be changed.</html>")},
    {ewPropertyIsUsedByAtLeastOneSimulationPointGenerator,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is used by at least one simulation point generator, therefore its number "
                       "type cannot be changed.</html>")},
    {ewSizeParameterHasARole,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is a model array size parameter, and it has a role, therefore its number "
                       "type cannot be changed.</html>")},
    {ewItIsUsedAsCalculateAtExperimentalPointsSwitch,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is used as <c>calculate at experimental points switch</c>, therefore  its "
                       "number type cannot be changed.</html>")}};

const char* const csStructureUsedText = QT_TRANSLATE_NOOP(
    "CLProtoPropertyItemModel",
    "<html><b>%1</b> is used by at least one simulation point generator, therefore its structure cannot be "
    "changed.</html>");
const char* const csStructureRelatedText = QT_TRANSLATE_NOOP(
    "CLProtoPropertyItemModel",
    "<html><b>%1</b> is used by at least one simulation point generator as related parameter, therefore its "
    "structure cannot be changed.</html>");

const STCodeMessage csStructureTexts[] = {
    {ewThereAreAlreadyDependentVariablePlotOptions,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is a dependent variable switch, as after the change of its structure it would "
                       "not be one, and there are already defined dependent variable plot options, the operation is "
                       "aborted.</html>")},
    {ewThereAreAlreadySimulationPointGenerators,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is an independent variable switch, as after the change of its structure it "
                       "would not be one, and there are already defined simulation points generators, the operation "
                       "is aborted.</html>")},
    {ewThereIsAtLeastOneArrayUsingThisAsSizeParameter,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is a model array size parameter, and there is at least one array which uses "
                       "it, therefore the structure cannot be changed.</html>")},
    {ewSizeParameterHasARole,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is a model array size parameter, and it has a role, therefore the structure "
                       "cannot be changed.</html>")},
    {ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, csStructureUsedText},
    {ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter, csStructureRelatedText},
    {ewItIsUsedAsCalculateAtExperimentalPointsSwitch,
     QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                       "<html><b>%1</b> is used as <c>calculate at experimental points switch</c>, therefore  its "
                       "structure cannot be changed.</html>")}};

// Only these two refusals of an index range edit are explained; for any other code nothing is
// shown and the row keeps its value.
const STCodeMessage csIndexRangeTexts[] = {
    {ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, csStructureUsedText},
    {ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter, csStructureRelatedText}};

// Shows the critical box of a listed refusal; whether the code was listed.
template <std::size_t N> bool reportLayoutRefusal(const STCodeMessage (&texts)[N], EnErrorWarning code,
                                                  const std::string& property)
{
    const QString text = codeMessage("CLProtoPropertyItemModel", texts, code);
    if (text.isEmpty())
        return false;
    showCriticalMessage(text.arg(fromStdString(property)));
    return true;
}

} // namespace

void CLProtoPropertyItemModel::changeNumberType(std::string toThis) { changeLayout(toThis, false); }

void CLProtoPropertyItemModel::changeStructureType(std::string toThis) { changeLayout(toThis, true); }

// Number type and structure edits share this path. A current code outside its table matches no
// text, so the request then goes to the repository instead of being taken for no change. After
// ewOk the type row is written first, then the rows that depend on it, and the signals come last,
// when the tree is up to date.
void CLProtoPropertyItemModel::changeLayout(const std::string& toThis, bool structure)
{
    if (!isBound())
        return;
    const int current = structure ? ProtoProperty->Structure : ProtoProperty->NumberType;
    const int count = structure ? int(CLProtoProperty::StructureCount) : int(CLProtoProperty::NumberTypeCount);
    if (current >= 0 && current < count && toThis == (structure ? StrucTypesX : NumberTypesX)[current])
        return;
    // What the property was has to be noted before the repository call, which changes it. Further
    // down these values decide which lists are announced and whether conditions were dropped.
    const bool wasSwitch = ProtoProperty->isSwitch();
    const bool wasGrid = ProtoProperty->isGridParameterBitSet();
    const bool wasRootSize = isRootArraySizeParameter();
    const std::size_t conditions = switchConditionCount();
    const std::string name = ProtoProperty->name();
    const EnErrorWarning code =
        structure ? Repository->changePropertyStructure(modelName(), objectName(), name, toThis)
                  : Repository->changePropertyNumberType(modelName(), objectName(), name, toThis);
    if (code != ewOk) {
        if (structure)
            reportLayoutRefusal(csStructureTexts, code, name);
        else
            reportLayoutRefusal(csNumberTypeTexts, code, name);
        return;
    }
    setData(structure ? StructureTypeIndex : NumberTypeIndex, fromStdString(toThis));
    // Only a structure edit renews the index ranges and their visibility. The components are
    // rebuilt in full for both edits, as their count or number type may differ now.
    if (structure)
        refreshIndexRanges(nullptr);
    refreshComponentValuePart(enchAll, nullptr);
    refreshSwitchPart();
    refreshInDepSwitchPart();
    followDroppedSwitchConditions(conditions);
    // A property that was an array size parameter of the root is announced even if it is a switch,
    // or not one, just as before.
    if (ProtoProperty->isSwitch() != wasSwitch || wasRootSize)
        Q_EMIT rootSwitchListChanged();
    if (ProtoProperty->isGridParameterBitSet() != wasGrid)
        Q_EMIT gridParameterListChanged();
}

// The row of ind is the number of the range to change, and an index outside the range rows is
// refused. After ewOk the components are rebuilt in full, since their count may follow the range.
void CLProtoPropertyItemModel::setIndexRange(const QModelIndex& ind, long x)
{
    if (!isBound() || !isChildOf(ind, IndexRangesIndex))
        return;
    const bool wasSwitch = ProtoProperty->isSwitch();
    const std::size_t conditions = switchConditionCount();
    const std::string name = ProtoProperty->name();
    const EnErrorWarning code =
        Repository->changePropertyIndexRange(modelName(), objectName(), name, long(ind.row()), x);
    if (code != ewOk) {
        reportLayoutRefusal(csIndexRangeTexts, code, name);
        return;
    }
    setData(ind.sibling(ind.row(), 1), qlonglong(x));
    // The range rows are removed and made again here, so ind must not be used after this call.
    refreshIndexRanges(nullptr);
    refreshComponentValuePart(enchAll, nullptr);
    // A component count other than one ends the switch states; the rows must not keep them.
    refreshSwitchPart();
    refreshInDepSwitchPart();
    followDroppedSwitchConditions(conditions);
    if (ProtoProperty->isSwitch() != wasSwitch)
        Q_EMIT rootSwitchListChanged();
}

// Only rows directly under Components can be renamed, so a single value, which has no such row, is
// refused. The row number is passed on as the component number. Afterwards all names are read
// back, but enchName leaves numbers and units untouched.
void CLProtoPropertyItemModel::renameComponent(const QModelIndex& ind, std::string newname)
{
    if (!isBound() || !isChildOf(ind, ComponentsIndex))
        return;
    const EnErrorWarning code =
        Repository->renamePropertyComponent(modelName(), objectName(), ProtoProperty->name(), newname, ind.row());
    if (code == ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix) {
        showWarningMessage(tr(csRangeSuffixText).arg(fromStdString(csParamDistributionRangeSuffix)));
        return;
    }
    if (code != ewOk)
        return;
    refreshComponentValuePart(enchName, nullptr);
    if (ProtoProperty->isGridParameterBitSet())
        Q_EMIT gridParameterListChanged();
}

// x points to a long or a double, whichever the number type of the property calls for, and a null
// x is ignored. The edit is a repository method given by member pointer; no row is rewritten if it
// refuses. Only a changed value, not a limit, magnitude or resolution, is announced for a grid
// parameter.
void CLProtoPropertyItemModel::setComponentNumber(long i, void* x, NumberEdit edit, EnChangeType chty)
{
    if (!isBound() || !x)
        return;
    if ((Repository->*edit)(modelName(), objectName(), ProtoProperty->name(), x, i) != ewOk)
        return;
    // Only component i changed: its rows are rewritten, not those of every component.
    if (ProtoProperty->isIntegerOrReal())
        refreshOneComponent<long>(chty, i);
    else
        refreshOneComponent<double>(chty, i);
    if (chty == enchValue && ProtoProperty->isGridParameterBitSet())
        Q_EMIT gridParameterListChanged();
}

// This and the four setters below each pair a repository method with its change kind. The two have
// to match, since refreshOneComponent reads back the set that the kind selects; with a wrong pair
// the edit would be stored and the row would not show it.
void CLProtoPropertyItemModel::setComponentValue(long i, void* x)
{
    setComponentNumber(i, x, &CLProtoModelRepository::setPropertyComponentValue, enchValue);
}

void CLProtoPropertyItemModel::setComponentMinimum(long i, void* x)
{
    setComponentNumber(i, x, &CLProtoModelRepository::setPropertyComponentMinimum, enchMinimum);
}

void CLProtoPropertyItemModel::setComponentMaximum(long i, void* x)
{
    setComponentNumber(i, x, &CLProtoModelRepository::setPropertyComponentMaximum, enchMaximum);
}

void CLProtoPropertyItemModel::setComponentMagnitude(long i, void* x)
{
    setComponentNumber(i, x, &CLProtoModelRepository::setPropertyComponentMagnitude, enchMagnitude);
}

void CLProtoPropertyItemModel::setComponentResolution(long i, void* x)
{
    setComponentNumber(i, x, &CLProtoModelRepository::setPropertyComponentResolution, enchResolution);
}

void CLProtoPropertyItemModel::setNotes(QString& x)
{
    if (!isBound())
        return;
    if (Repository->setPropertyNotes(modelName(), objectName(), ProtoProperty->name(), x.toStdString()) != ewOk)
        return;
    // The tool tip shows the notes too; it must not keep the old text.
    setFreeTextCell(itemFromIndex(NotesIndex), QOrvaneNamespace::freeTextForDisplay(x));
}

void CLProtoPropertyItemModel::setUrlFragment(QString& x)
{
    if (!isBound())
        return;
    if (Repository->setPropertyUrlFragment(modelName(), objectName(), ProtoProperty->name(), x.toStdString()) != ewOk)
        return;
    setFreeTextCell(itemFromIndex(UrlFragmentIndex), QOrvaneNamespace::freeTextForDisplay(x));
}

// The index must be the value cell, as the comparison includes the column. Notes and URL fragment
// are read from the property, because their cells hold a shortened text; for other cells the
// display text is returned.
QString CLProtoPropertyItemModel::fullText(const QModelIndex& index) const
{
    if (ProtoProperty && index.isValid() && index == NotesIndex)
        return QOrvaneNamespace::freeTextFromStdString(ProtoProperty->notes());
    if (ProtoProperty && index.isValid() && index == UrlFragmentIndex)
        return QOrvaneNamespace::freeTextFromStdString(ProtoProperty->urlFragment());
    return index.data().toString();
}

// Qt edits the buddy of the cell the user acts on, so this decides which cell opens. A label such
// as Name leads to the value beside it. Component rows go to column 0 instead, because there the
// component's name is edited, while its value cell holds the summary. An index that no rule
// matches is its own buddy.
QModelIndex CLProtoPropertyItemModel::buddy(const QModelIndex& ind) const
{
    for (const QModelIndex* m : {&PropertyNameIndex, &NumberTypeIndex, &StructureTypeIndex})
        if (samePlace(ind, *m))
            return *m;
    if (isChildOf(ind, IndexRangesIndex))
        return ind.sibling(ind.row(), 1);
    if (isChildOf(ind, ComponentsIndex))
        return ind.sibling(ind.row(), 0);
    // With several components the value rows lie two levels below Components and the unit rows
    // three; with a single value they lie one and two levels below Default Value. All of them are
    // edited in column 1.
    if (isGrandchildOf(ind, ComponentsIndex) || isChildOf(ind, ValueIndex) ||
        isGreatGrandchildOf(ind, ComponentsIndex) || isGrandchildOf(ind, ValueIndex))
        return ind.sibling(ind.row(), 1);
    for (const QModelIndex* m : {&NotesIndex, &UrlFragmentIndex, &ConstantIndex, &CalibrationConstantIndex,
                                 &InternalIndex, &IsUnitIndex, &IsGridParameterIndex, &IsSizePropertyIndex})
        if (samePlace(ind, *m))
            return *m;
    if (isGrandchildOf(ind, SwitchesIndex))
        return ind.sibling(ind.row(), 1);
    for (const QModelIndex* m : {&IsDependentVariableSwitchIndex, &IsIndependentVariableSwitchIndex,
                                 &IsSizeInfluencedByFreeFixStateIndex, &ForFutureVersionsIndex})
        if (samePlace(ind, *m))
            return *m;
    return ind;
}

// The templates are defined in this source file, so both number types are instantiated here for
// other translation units to link against.
template void CLProtoPropertyItemModel::refreshComponentValuePartTemp<double>(EnChangeType, int*);
template void CLProtoPropertyItemModel::refreshComponentValuePartTemp<long>(EnChangeType, int*);
template void CLProtoPropertyItemModel::fillValuesUnitOfAComponent<double>(EnChangeType, double*, double*, double*,
                                                                           double*, double*, long, std::string*, bool);
template void CLProtoPropertyItemModel::fillValuesUnitOfAComponent<long>(EnChangeType, long*, long*, long*, long*,
                                                                         long*, long, std::string*, bool);

// ---------------------------------------------------------------- units

bool CLProtoPropertyItemModel::sendUnit(const CLUnit& unit, long i)
{
    // The callers pass a changed copy, so the property's own unit is not touched by them if the
    // repository refuses.
    return Repository->setPropertyComponentUnit(modelName(), objectName(), ProtoProperty->name(), &unit, i) == ewOk;
}

// Handles the two check rows under a unit, row 3 for the fixed prefix and row 4 for centi and
// hecto; any other row is ignored. The box is flipped only after the repository has taken the new
// unit.
void CLProtoPropertyItemModel::revertUnitLogical(const QModelIndex& ind)
{
    if (!isBound() || !ind.isValid())
        return;
    const QModelIndex cell = ind.sibling(ind.row(), 1);
    bool ticked = false;
    if (!flagState(cell, &ticked))
        return;
    // The check row lies under the unit row, which lies under the component row, so two steps up
    // give the component number. A single value has no component rows and uses 0.
    const long i = ComponentsIndex.isValid() ? long(ind.parent().parent().row()) : 0;
    const CLUnit* unit = componentUnit(i);
    if (!unit)
        return;
    CLUnit temporary(*unit);
    bool prefixChanged = false;
    if (ind.row() == 3) {
        temporary.fixPrefix(!unit->hasFixedPrefix());
    } else if (ind.row() == 4) {
        // Withdrawing the permission while centi or hecto is in use would leave a forbidden
        // prefix, so the prefix is dropped in the same edit: cm becomes m.
        if (unit->isCentiHectoAllowed() && CLUnit::isPrefixCentiHecto(unit->currentSIPrefix())) {
            temporary.setCurrentPrefix(noPrefix);
            prefixChanged = true;
        }
        temporary.allowCentiHecto(!unit->isCentiHectoAllowed());
    } else {
        return;
    }
    if (!sendUnit(temporary, i))
        return;
    setData(cell, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    if (prefixChanged) {
        // Every text that showed the old prefix follows: the prefix cell, the unit cell, the summary.
        QModelIndex unitRoot = ind.parent();
        refreshUnits(unitRoot, i, true);
    }
}

// ind is a cell in one of the rows under the unit row. Its parent, taken in column 0, is the unit
// row to refresh, and only the prefix, the unit cell and the summary are rewritten. A component
// without a unit is left alone.
void CLProtoPropertyItemModel::setUnitSIPrefix(EnSIPrefixes toThis, long compIInd, const QModelIndex& ind)
{
    if (!isBound())
        return;
    const CLUnit* unit = componentUnit(compIInd);
    if (!unit)
        return;
    CLUnit temporary(*unit);
    temporary.setCurrentPrefix(toThis);
    if (!sendUnit(temporary, compIInd))
        return;
    QModelIndex unitRoot = labelOf(ind.parent());
    refreshUnits(unitRoot, compIInd, true);
}

void CLProtoPropertyItemModel::setUnit(std::string toThis, long compIInd, const QModelIndex& ind)
{
    if (!isBound())
        return;
    const CLUnit* unit = componentUnit(compIInd);
    if (!unit)
        return;
    // The new unit starts without a prefix and with both flags false, so these settings of the old
    // unit are lost; only its group is carried over. The refresh below is therefore a full one.
    CLUnit temporary(unit->unitGroup(), toThis, noPrefix, false, false);
    temporary.setUnitGroup(unit->unitGroup(), unit->unitGroupName());
    if (!sendUnit(temporary, compIInd))
        return;
    QModelIndex unitRoot = labelOf(ind.parent());
    refreshUnits(unitRoot, compIInd, false);
}

// Unlike setUnit this needs no current unit, so it can also serve a component that has none.
// unitRoot may be either cell of the unit row, as labelOf picks the label. The units repository is
// used without a null test, hence the check of unitsRepositoryAvailable() before it.
void CLProtoPropertyItemModel::setUnitGroup(std::string toThis, long compIInd, const QModelIndex& unitRoot)
{
    if (!isBound() || !unitsRepositoryAvailable())
        return;
    CLUnitGroup* group = unitsRepository()->unitGroup(toThis);
    const CLUnit temporary(group, std::string(), noPrefix, false, false);
    if (!sendUnit(temporary, compIInd))
        return;
    QModelIndex root = labelOf(unitRoot);
    refreshUnits(root, compIInd, false);
}

// ---------------------------------------------------------------- flags

bool CLProtoPropertyItemModel::flagState(const QModelIndex& cell, bool* ticked) const
{
    // An invalid cell or one without a check state gives false and leaves ticked as it was, so the
    // callers stop before asking the repository.
    const QVariant state = cell.isValid() ? cell.data(Qt::CheckStateRole) : QVariant();
    if (!state.isValid())
        return false;
    *ticked = state.toInt() == Qt::Checked;
    return true;
}

// The repository method reverses the bit on its own, so the box is inverted to match once it
// reports ewOk. A refusal leaves the box alone and shows no message.
void CLProtoPropertyItemModel::revertPlainFlag(const QModelIndex& cell, FlagEdit edit)
{
    bool ticked = false;
    if (!isBound() || !flagState(cell, &ticked))
        return;
    if ((Repository->*edit)(modelName(), objectName(), ProtoProperty->name()) == ewOk)
        setData(cell, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// This sets the new value outright instead of reversing a bit. Both boxes are then read back from
// the property, not inverted, so an effect of one flag on the other becomes visible.
void CLProtoPropertyItemModel::revertConstantFlag(const QModelIndex& cell, bool calibration)
{
    bool ticked = false;
    if (!isBound() || !flagState(cell, &ticked))
        return;
    const EnErrorWarning code =
        calibration ? Repository->setPropertyIsCalibrationConstant(modelName(), objectName(), ProtoProperty->name(),
                                                                    !ticked)
                    : Repository->setPropertyIsConstant(modelName(), objectName(), ProtoProperty->name(), !ticked);
    if (code != ewOk)
        return;
    setData(ConstantIndex, ProtoProperty->isConstant() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    setData(CalibrationConstantIndex, ProtoProperty->isCalibrationConstant() ? Qt::Checked : Qt::Unchecked,
            Qt::CheckStateRole);
}

// The index argument is ignored here and in the similar methods below; the stored index of the
// flag's row is used, so the caller may pass any cell.
void CLProtoPropertyItemModel::revertIsConstant(const QModelIndex&) { revertConstantFlag(ConstantIndex, false); }

void CLProtoPropertyItemModel::revertIsCalibrationConstant(const QModelIndex&)
{
    revertConstantFlag(CalibrationConstantIndex, true);
}

void CLProtoPropertyItemModel::revertIsInternal(const QModelIndex&)
{
    revertPlainFlag(InternalIndex, &CLProtoModelRepository::reversePropertyIsInternalBit);
}

void CLProtoPropertyItemModel::revertIsSizeProperty(const QModelIndex&)
{
    revertPlainFlag(IsSizePropertyIndex, &CLProtoModelRepository::reversePropertyIsSizePropertyBit);
}

void CLProtoPropertyItemModel::revertIsSizeInfluencedByFreeFixState(const QModelIndex&)
{
    revertPlainFlag(IsSizeInfluencedByFreeFixStateIndex,
                    &CLProtoModelRepository::reversePropertyIsSizeInfluencedByFreeFixStateBit);
}

void CLProtoPropertyItemModel::revertFutureVersions(const QModelIndex&)
{
    revertPlainFlag(ForFutureVersionsIndex, &CLProtoModelRepository::reversePropertyIsForFutureVersionsBit);
}

void CLProtoPropertyItemModel::revertIsUnit(const QModelIndex&)
{
    bool ticked = false;
    if (!isBound() || !flagState(IsUnitIndex, &ticked))
        return;
    const EnErrorWarning code = Repository->reversePropertyIsUnitBit(modelName(), objectName(), ProtoProperty->name());
    // Only the listed refusals are explained. Complex and integer properties share one text, and
    // any other code leaves the box as it was without a message.
    switch (code) {
    case ewOk:
        setData(IsUnitIndex, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        break;
    case ewItIsNotTheMain:
        showCriticalMessage(tr("<html>Only the properties of the object tree root can be used to define "
                               "units.</html>"));
        break;
    case ewItIsNotAScalarProperty:
        showCriticalMessage(tr("<html>Only scalar properties can be used to  define units.</html>"));
        break;
    case ewItIsComplexNumberBasedProperty:
    case ewItIsIntegerNumberBasedProperty:
        showCriticalMessage(tr("<html>Only real scalar properties can be used to  define units.</html>"));
        break;
    case ewItIsInternalProperty:
        showCriticalMessage(tr("<html>Internal properties cannot be used to define units.</html>"));
        break;
    default:
        break;
    }
}

void CLProtoPropertyItemModel::revertIsGridParameter(const QModelIndex&)
{
    bool ticked = false;
    if (!isBound() || !flagState(IsGridParameterIndex, &ticked))
        return;
    const std::string name = ProtoProperty->name();
    const EnErrorWarning code = Repository->reversePropertyIsGridParameterBit(modelName(), objectName(), name);
    if (code == ewOk) {
        setData(IsGridParameterIndex, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        Q_EMIT gridParameterListChanged();
    } else if (code == ewItIsNotTheMain) {
        showCriticalMessage(tr("<html>Only the properties of the object tree root can be grid parameters or grid "
                               "related parameters.</html>"));
    } else if (code == ewPropertyIsUsedByAtLeastOneSimulationPointGenerator) {
        showCriticalMessage(tr("<html><b>%1</b> is used by at least one simulation point generator, therefore it has "
                               "to be a grid parameter.</html>")
                                .arg(fromStdString(name)));
    }
}

namespace {

// The texts of the two switch roles' refusals: dependent first, then independent.
struct STSwitchRoleText {
    EnErrorWarning Code;
    // Position 0 is for the dependent role and 1 for the independent one; null means that the code
    // has no text for that role.
    const char* Text[2];
    // Which names the text takes: 0 none, 1 the model type, 2 the new switch, 3 new and previous,
    // 4 the previous switch.
    int Arguments;
};

const STSwitchRoleText csSwitchRoleTexts[] = {
    {ewItIsNotTheMain,
     {QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                        "<html>Only the properties of the object tree root can be dependent variable switches.</html>"),
      QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html>Only the properties of the object tree root can be "
                                                    "independent variable switches.</html>")},
     0},
    {ewThereIsNoSuchModelType,
     {QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html>Model type <b>%1</b> could not be found, therefore "
                                                    "dependent variable switch was not changed. </html>"),
      QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html>Model type <b>%1</b> could not be found, therefore "
                                                    "independent variable switch was not changed. </html>")},
     1},
    {ewNotOk,
     {QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html>There are no objects (properties) defined, therefore "
                                                    "dependent variable switch was not changed. </html>"),
      QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html>There are no objects (properties) defined, therefore "
                                                    "independent variable switch was not changed. </html>")},
     0},
    {ewIsNotSwitchProperty,
     {QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html>The property type <b>%1</b> is not a switch, therefore "
                                                    "dependent variable switch was not changed. </html>"),
      QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html>The property type <b>%1</b> is not a switch, therefore "
                                                    "independent variable switch was not changed. </html>")},
     2},
    {ewThereIsNoPropertyWithSuchAName,
     {QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html><b>%1</b> is not a property, therefore dependent "
                                                    "variable switch was not changed. </html>"),
      QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html><b>%1</b> is not a property, therefore independent "
                                                    "variable switch was not changed. </html>")},
     2},
    {ewDifferentSwitchValues,
     {QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                        "<html>The switches <b>%1</b> and <b>%2</b> have different switch values and there are "
                        "already defined dependent variable plot options, therefore dependent variable switch can "
                        "not changed. </html>"),
      QT_TRANSLATE_NOOP("CLProtoPropertyItemModel",
                        "<html>The switches <b>%1</b> and <b>%2</b> have different switch values and there are "
                        "already defined simulation point generators, therefore independent variable switch can not "
                        "changed. </html>")},
     3},
    {ewThereAreAlreadyDependentVariablePlotOptions,
     {QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html>The dependent variable switch <b>%1</b> cannot be "
                                                    "cleared until we have defined dependent variable plot "
                                                    "options.</html>"),
      nullptr},
     4},
    {ewThereAreAlreadySimulationPointGenerators,
     {nullptr, QT_TRANSLATE_NOOP("CLProtoPropertyItemModel", "<html>The independent variable switch <b>%1</b> "
                                                             "cannot be cleared until we have defined simulation "
                                                             "point generators.</html>")},
     4}};

} // namespace

// Gives the property a switch role or takes it away, depending on the present tick. Only this
// property's box is written, because the tree shows no other property.
void CLProtoPropertyItemModel::revertSwitchRole(const QModelIndex& cell, bool dependent)
{
    bool ticked = false;
    if (!isBound() || !flagState(cell, &ticked))
        return;
    const std::string name = ProtoProperty->name();
    // Both names serve the messages, and the holder of the role has to be read before the
    // repository changes it. Ticking B while A has the role gives previous A and next B; clearing
    // A gives previous A and an empty next.
    const std::string previous =
        ticked ? name : (dependent ? ProtoModel->dependentVariableSwitch() : ProtoModel->independentVariableSwitch());
    const std::string next = ticked ? std::string() : name;
    const std::string model = modelName();
    const EnErrorWarning code =
        dependent ? Repository->reversePropertyIsDependentVariableSwitchBit(model, objectName(), name)
                  : Repository->reversePropertyIsIndependentVariableSwitchBit(model, objectName(), name);
    if (code == ewOk) {
        setData(cell, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        Q_EMIT rootSwitchListChanged();
        return;
    }
    // The first entry with this code and a text for the role is shown. If there is none, the
    // refusal passes silently and the box stays as it was.
    for (const STSwitchRoleText& t : csSwitchRoleTexts) {
        const char* text = t.Text[dependent ? 0 : 1];
        if (t.Code != code || !text)
            continue;
        // The two names of case 3 go in by one arg() call, which fills %1 and %2 together. With
        // two calls, a first name that itself contains %2 would be altered by the second.
        QString message = tr(text);
        if (t.Arguments == 1)
            message = message.arg(fromStdString(model));
        else if (t.Arguments == 2)
            message = message.arg(fromStdString(next));
        else if (t.Arguments == 3)
            message = message.arg(fromStdString(next), fromStdString(previous));
        else if (t.Arguments == 4)
            message = message.arg(fromStdString(previous));
        showCriticalMessage(message);
        return;
    }
}

void CLProtoPropertyItemModel::revertIsDependentVariableSwitch(const QModelIndex&)
{
    revertSwitchRole(IsDependentVariableSwitchIndex, true);
}

void CLProtoPropertyItemModel::revertIsIndependentVariableSwitch(const QModelIndex&)
{
    revertSwitchRole(IsIndependentVariableSwitchIndex, false);
}

// ---------------------------------------------------------------- switch states

void CLProtoPropertyItemModel::emitStateNameSignal()
{
    // A property that holds both roles is announced as the dependent one only, and one without a
    // role not at all.
    if (ProtoProperty->isDependentVariableSwitch())
        Q_EMIT dependentVariableSwitchStateNameChanged();
    else if (ProtoProperty->isIndependentVariableSwitch())
        Q_EMIT independentVariableSwitchStateNameChanged();
}

void CLProtoPropertyItemModel::reportSwitchStateRefusal(EnErrorWarning code, const QString& state,
                                                        const QString& value)
{
    if (code == ewSwitchValueIsUsedByDependentVariablePlotOption)
        showCriticalMessage(tr("<html>The current switch state <b>%1 = %2</b> is used to index one of the dependent "
                               "variable plot option, therefore the switch value can not be changed. </html>")
                                .arg(state, value));
    else if (code == ewSwitchValueIsUsedBySimulationPointGenerator)
        showCriticalMessage(tr("<html>The current switch state <b>%1 = %2</b> is used to index one of the simulation "
                               "points generators, therefore the switch value can not be changed. </html>")
                                .arg(state, value));
}

// ind has to be the value cell of a state's Name row, since the old name is read from it and
// identifies the state to the repository. The label above is built anew from the new name and the
// value in row 1: renaming Off to Idle turns Off = 0 into Idle = 0.
void CLProtoPropertyItemModel::renameSwitchState(const QModelIndex& ind, QString newname)
{
    if (!isBound() || !isGrandchildOf(ind, SwitchesIndex))
        return;
    const QString old = ind.data().toString();
    if (newname == old)
        return;
    if (Repository->renamePropertySwitchState(modelName(), objectName(), ProtoProperty->name(),
                                              QOrvaneNamespace::toUtf8StdString(old),
                                              QOrvaneNamespace::toUtf8StdString(newname)) != ewOk)
        return;
    setData(ind, newname);
    const QModelIndex state = ind.parent();
    setData(state, stateLabel(newname, long(index(1, 1, state).data().toLongLong())));
    emitStateNameSignal();
}

// ind is the value cell of a state's Value row, and the name in row 0 identifies the state. The
// value before the edit is kept for the refusal message, which speaks of the current state. The
// state's label is renewed too, since it repeats the value.
void CLProtoPropertyItemModel::setSwitchStateValue(const QModelIndex& ind, long x)
{
    if (!isBound() || !isGrandchildOf(ind, SwitchesIndex))
        return;
    const QModelIndex state = ind.parent();
    const QString name = index(0, 1, state).data().toString();
    const long present = long(ind.data().toLongLong());
    const EnErrorWarning code = Repository->setPropertySwitchStateValue(
        modelName(), objectName(), ProtoProperty->name(), QOrvaneNamespace::toUtf8StdString(name), x);
    if (code != ewOk) {
        reportSwitchStateRefusal(code, name, QString::number(present));
        return;
    }
    setData(ind, qlonglong(x));
    setData(state, stateLabel(name, x));
    Q_EMIT rootSwitchListChanged();
    emitStateNameSignal();
}

void CLProtoPropertyItemModel::addSwitchState()
{
    if (!isBound())
        return;
    const std::string name = ProtoProperty->name();
    // The null pointer means that no states are given. What the new state is called is not known
    // here, so all state rows are read back from the property.
    const EnErrorWarning code = Repository->addNewPropertySwitch(modelName(), objectName(), name, nullptr);
    if (code == ewOk) {
        refreshSwitchPart();
        refreshInDepSwitchPart();
        Q_EMIT rootSwitchListChanged();
    } else if (code == ewThereIsAtLeastOneArrayUsingThisAsSizeParameter) {
        showCriticalMessage(tr("<html><b>%1</b> is a model array size parameter, and there is at least one array which "
                               "uses it, therefore it cannot be a switch.</html>")
                                .arg(fromStdString(name)));
    } else if (code == ewSizeParameterHasARole) {
        showCriticalMessage(tr("<html><b>%1</b> is a model array size parameter, and it has a role, therefore it "
                               "cannot be a switch.</html>")
                                .arg(fromStdString(name)));
    }
}

void CLProtoPropertyItemModel::setToANoYesSwitch()
{
    if (!isBound())
        return;
    // Unlike addSwitchState this hands over a complete set, No = 0 and Yes = 1. Conditions on
    // switch states may be dropped by the change, so their number is noted first and compared
    // after it.
    std::map<std::string, long> states{{"No", 0}, {"Yes", 1}};
    const std::string name = ProtoProperty->name();
    const std::size_t conditions = switchConditionCount();
    const EnErrorWarning code = Repository->addNewPropertySwitch(modelName(), objectName(), name, &states);
    switch (code) {
    case ewOk:
        refreshSwitchPart();
        refreshInDepSwitchPart();
        followDroppedSwitchConditions(conditions);
        Q_EMIT rootSwitchListChanged();
        break;
    case ewSwitchValueIsUsedByDependentVariablePlotOption:
        showCriticalMessage(tr("<html>The current switch has states indexing at least one dependent variable plot "
                               "option, which is not 0(=No) or 1(=Yes), therefore the switch cannot be "
                               "changed.</html>"));
        break;
    case ewSwitchValueIsUsedBySimulationPointGenerator:
        showCriticalMessage(tr("<html>The current switch has states indexing at least one of the simulation points "
                               "generators, which is not 0(=No) or 1(=Yes), therefore the switch cannot be changed. "
                               "</html>"));
        break;
    case ewThereIsAtLeastOneArrayUsingThisAsSizeParameter:
        showCriticalMessage(tr("<html><b>%1</b> is a model array size parameter, and there is at least one array which "
                               "uses it, therefore it cannot be a switch.</html>")
                                .arg(fromStdString(name)));
        break;
    case ewSizeParameterHasARole:
        showCriticalMessage(tr("<html><b>%1</b> is a model array size parameter, and it has a role, therefore it "
                               "cannot be a switch.</html>")
                                .arg(fromStdString(name)));
        break;
    default:
        break;
    }
}

void CLProtoPropertyItemModel::removeSwitchState()
{
    // Runs as a slot of a QAction whose data holds the row of the state. Called in any other way,
    // sender() gives no QAction and nothing happens.
    QAction* action = qobject_cast<QAction*>(sender());
    if (!action || !isBound() || !SwitchesIndex.isValid())
        return;
    const int r = action->data().toInt();
    const QModelIndex state = index(r, 0, SwitchesIndex);
    if (!state.isValid())
        return;
    const QString name = index(0, 1, state).data().toString();
    const QString value = index(1, 1, state).data().toString();
    const std::size_t conditions = switchConditionCount();
    const EnErrorWarning code = Repository->removePropertySwitchState(modelName(), objectName(), ProtoProperty->name(),
                                                                      QOrvaneNamespace::toUtf8StdString(name));
    if (code != ewOk) {
        reportSwitchStateRefusal(code, name, value);
        return;
    }
    // One row is enough here, as the other states are unchanged. If it was the last one, the next
    // call clears the two role boxes and hides their rows.
    removeRow(r, SwitchesIndex);
    refreshInDepSwitchPart();
    followDroppedSwitchConditions(conditions);
    Q_EMIT rootSwitchListChanged();
}

// ---------------------------------------------------------------- disabled-if conditions

void CLProtoPropertyItemModel::setDisabledIfSwitchIsInState(std::string SwitchName, std::list<long>& SwitchStatValues,
                                                            bool DisRoot)
{
    if (!isBound())
        return;
    // The repository call stands to the left of || so that it runs for every value; with any in
    // front, the first success would skip the rest. One accepted value is enough to rebuild the
    // rows, once, after the loop.
    bool any = false;
    for (long v : SwitchStatValues)
        any = Repository->setPropertyDisabledIfSwitchIsInStateSpecMMap(modelName(), objectName(),
                                                                       ProtoProperty->name(), SwitchName, v, false,
                                                                       DisRoot) == ewOk ||
              any;
    if (!any)
        return;
    refillDisabledIfSwitch(DisRoot);
}

void CLProtoPropertyItemModel::refillDisabledIfSwitch(bool root)
{
    QModelIndex& row = root ? DisabledRootIfSwitchIndex : DisabledIfSwitchIndex;
    if (!row.isValid())
        return;
    // The rows are removed first because fillDisabledIfSwitch only appends; without that each
    // refill would show the conditions twice.
    removeRows(0, rowCount(row), row);
    fillDisabledIfSwitch(root ? ProtoProperty->DisabledIfRootSwitchIsInState : ProtoProperty->DisabledIfSwitchIsInState,
                         row);
}

std::size_t CLProtoPropertyItemModel::switchConditionCount() const
{
    return ProtoProperty ? ProtoProperty->DisabledIfSwitchIsInState.size() +
                               ProtoProperty->DisabledIfRootSwitchIsInState.size()
                         : 0;
}

// An edit of the number type, structure, index range or states may cost the property conditions.
// The callers take the count before the edit: if it was 3 and is 2 now, both condition rows are
// rebuilt, and with an equal count they are left alone.
void CLProtoPropertyItemModel::followDroppedSwitchConditions(std::size_t before)
{
    if (!ProtoProperty || switchConditionCount() == before)
        return;
    refillDisabledIfSwitch(false);
    refillDisabledIfSwitch(true);
}

void CLProtoPropertyItemModel::setDisabledIfHasChild(std::string ChildName)
{
    if (!isBound())
        return;
    if (Repository->addPropertyDisabledIfObjectHasChildOfType(modelName(), objectName(), ProtoProperty->name(),
                                                              ChildName) != ewOk)
        return;
    removeRows(0, rowCount(DisabledIfObjectHasSpecificChildIndex), DisabledIfObjectHasSpecificChildIndex);
    fillDisabledIfHasChild(ProtoProperty->DisabledIfObjectHasChildOfType, DisabledIfObjectHasSpecificChildIndex);
}

// index may be either cell of a state row. Two levels up lies the condition row, which decides
// whether the root's switches or the object's own are meant; an index elsewhere in the tree is
// refused.
void CLProtoPropertyItemModel::removeDisabledIfSwitchState(const QModelIndex& index)
{
    if (!isBound() || !index.isValid())
        return;
    const QModelIndex label = labelOf(index);
    const QModelIndex switchRow = label.parent();
    if (!switchRow.isValid())
        return;
    const QModelIndex condition = switchRow.parent();
    bool root = false;
    if (DisabledRootIfSwitchIndex.isValid() && condition == DisabledRootIfSwitchIndex)
        root = true;
    else if (!DisabledIfSwitchIndex.isValid() || condition != DisabledIfSwitchIndex)
        return;
    const std::string switchName = QOrvaneNamespace::toUtf8StdString(switchRow.data().toString());
    // The number is taken from the user role, as the label may carry the state's name before it.
    const long value = label.data(Qt::UserRole).toString().toLong();
    if (Repository->setPropertyDisabledIfSwitchIsInStateSpecMMap(modelName(), objectName(), ProtoProperty->name(),
                                                                 switchName, value, true, root) != ewOk)
        return;
    // The row number is noted before the state is removed, and the switch row is looked up again
    // by it. A switch left without states has no condition any more, so its row goes too.
    const int switchRowNumber = switchRow.row();
    removeRow(label.row(), switchRow);
    const QModelIndex remaining = this->index(switchRowNumber, 0, condition);
    if (rowCount(remaining) == 0)
        removeRow(switchRowNumber, condition);
}

// The label text is the child type name that identifies the entry to the repository; the row is
// removed only after ewOk.
void CLProtoPropertyItemModel::removeDisabledIfHasChild(const QModelIndex& index)
{
    if (!isBound() || !index.isValid() || !isChildOf(index, DisabledIfObjectHasSpecificChildIndex))
        return;
    const QModelIndex label = labelOf(index);
    if (Repository->removePropertyDisabledIfObjectHasChildOfType(
            modelName(), objectName(), ProtoProperty->name(), QOrvaneNamespace::toUtf8StdString(label.data().toString())) != ewOk)
        return;
    removeRow(label.row(), DisabledIfObjectHasSpecificChildIndex);
}
