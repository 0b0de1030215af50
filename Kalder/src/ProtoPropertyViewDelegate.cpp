/*
 * Edits the cells of a property tree held in a CLProtoPropertyItemModel. rowKind() turns an index
 * into a row kind and a component number, and the creation, filling and write-back of editors all
 * branch on that kind. createEditor() stores the opening value in a dynamic property of the
 * widget; line edits get theirs in setEditorData(). setModelData() compares choices, numbers and
 * free text with that stored value before it calls a setter of the model. Flags have no editor:
 * editorEvent() flips them on a left double click.
 */
#include "ProtoPropertyViewDelegate.h"

#include "ConstStrings.h"
#include "EditorSettings.h"
#include "FreeTextEditLink.h"
#include "ProtoPropertyItemModel.h"
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegExpValidator>
#include <QSpinBox>

#include <climits>
#include <limits>
#include <list>
#include <memory>

using namespace OrvaneNamespace;
using QOrvaneNamespace::fromStdString;

namespace {

typedef CLProtoPropertyItemModel::EnValueRow ValueRow;

// What an editor showed when it opened; only a different value is handed to the model.
const char* const csInitial = "orvaneInitialValue";

// The largest component number an integer editor takes (its spin box holds an int).
const long csIntegerLimit = 2147483647L;

// The validity test matters because a top-level row has an invalid parent, and two invalid indexes
// compare equal. Without it every top-level row would count as a child of a section the model does
// not have.
bool isChild(const QModelIndex& index, const QModelIndex& of) { return of.isValid() && index.parent() == of; }

bool isGrandchild(const QModelIndex& index, const QModelIndex& of)
{
    return of.isValid() && index.parent().isValid() && index.parent().parent() == of;
}

bool isGreatGrandchild(const QModelIndex& index, const QModelIndex& of)
{
    return of.isValid() && index.parent().isValid() && index.parent().parent().isValid() &&
           index.parent().parent().parent() == of;
}

// Null when the index is invalid or belongs to another kind of model, such as a proxy; rowKind()
// and createEditor() both accept that null.
const CLProtoPropertyItemModel* propertyModel(const QModelIndex& index)
{
    return qobject_cast<const CLProtoPropertyItemModel*>(index.model());
}

// A choice editor that opens on the current value, listing it when the offered names lack it.
QComboBox* choiceEditor(QWidget* parent, const QStringList& items, const QString& current)
{
    // With the items scalar, vector, matrix and the current text "vector" the box opens on entry
    // 1. A current text outside the list is put in front and becomes entry 0, so opening never
    // shows a different value. An empty current text selects the first item.
    QComboBox* box = new QComboBox(parent);
    box->addItems(items);
    int at = items.indexOf(current);
    if (at < 0 && !current.isEmpty()) {
        box->insertItem(0, current);
        at = 0;
    }
    box->setCurrentIndex(at < 0 ? 0 : at);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setEditable(false);
    // Read back from the box after the selection, so that changedChoice() compares two texts of
    // the same origin.
    box->setProperty(csInitial, box->currentText());
    return box;
}

// The combo box's choice when the user changed it, else an empty text.
QString changedChoice(const QComboBox* box)
{
    // An empty result means "nothing to write"; the callers test it with isEmpty().
    const QString text = box->currentText();
    return text == box->property(csInitial).toString() ? QString() : text;
}

// Accepts null and gives an empty list for it. The texts are converted into new strings and the
// list is not freed here: the callers keep it in a unique_ptr.
QStringList namesOf(std::list<std::string>* names)
{
    QStringList out;
    if (names)
        for (const std::string& n : *names)
            out << fromStdString(n);
    return out;
}

// Goes through the cell's text, so text that is not a whole number yields 0.
long cellLong(const QModelIndex& index) { return long(index.data().toString().toLongLong()); }

} // namespace

// The lower limit is -max() because numeric_limits<double>::min() is the smallest positive normal
// number, not the most negative one.
CLProtoPropertyViewDelegate::CLProtoPropertyViewDelegate(QObject* parent)
    : QItemDelegate(parent), EditorMinimum(-std::numeric_limits<double>::max()),
      EditorMaximum(std::numeric_limits<double>::max())
{
    // As the other number delegates: the shared editor settings decide the automatic reformatting.
    using namespace QOrvaneNamespace;
    const CLEditorSettings settings({KeyTMatrixPrecision}, {KeyTMatrixFormat});
    ReformatNumbersInDoubleSpinBox = settings.flag(KeyAutoMatrixElementValueFormatOnSpot, false);
}

// Classifies a cell by its place in the tree, comparing it with the section indexes the model
// keeps. The component number is set to 0 before any test, so callers can read it whatever kind
// comes back. A new kind of row needs a branch here and in the switches of createEditor() and
// setModelData().
CLProtoPropertyViewDelegate::EnRowKind CLProtoPropertyViewDelegate::rowKind(const CLProtoPropertyItemModel* tm,
                                                                         const QModelIndex& index, long* component)
{
    *component = 0;
    if (!tm || !index.isValid())
        return rkNone;
    if (index == tm->PropertyNameIndex)
        return rkName;
    if (index == tm->NumberTypeIndex)
        return rkNumberType;
    if (index == tm->StructureTypeIndex)
        return rkStructure;
    if (isChild(index, tm->IndexRangesIndex))
        return rkIndexRange;
    if (isChild(index, tm->ComponentsIndex))
        return rkComponentName;
    // Number rows hang either below a component or directly below ValueIndex. For the minimum of
    // the component in row 3, the parent's row gives component 3. Without a components section the
    // parent is ValueIndex, whose row is only its place in the tree, so the number stays 0.
    if (isGrandchild(index, tm->ComponentsIndex) || isChild(index, tm->ValueIndex)) {
        if (tm->ComponentsIndex.isValid())
            *component = index.parent().row();
        return rkNumberOrUnit;
    }
    // Details of a unit lie one level below the unit row, so the component is found one parent
    // further up than for the number rows.
    if (isGreatGrandchild(index, tm->ComponentsIndex) || isGrandchild(index, tm->ValueIndex)) {
        if (tm->ComponentsIndex.isValid())
            *component = index.parent().parent().row();
        return rkUnitDetail;
    }
    if (index == tm->NotesIndex)
        return rkNotes;
    if (index == tm->UrlFragmentIndex)
        return rkUrlFragment;
    // Two levels below the switches section, row 0 holds a state's name and row 1 its value;
    // createEditor() and setModelData() rely on these positions.
    if (isGrandchild(index, tm->SwitchesIndex))
        return rkSwitchStateDetail;
    return rkNone;
}

QSize CLProtoPropertyViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// Reads the value and its limits from column 1 of the rows beside the index, and derives the
// allowed range from them so that minimum <= value <= maximum holds. With minimum 0, value 5 and
// maximum 10, the value may move in 0..10, the minimum from -M to 5 and the maximum from 5 to M.
// On false the three outputs are left untouched.
template <typename T>
bool CLProtoPropertyViewDelegate::getValueAndRangesForEditBoxes(const CLProtoPropertyItemModel* tm,
                                                                const QModelIndex& index, T& val, T& mini,
                                                                T& maxi) const
{
    if (!tm || !index.isValid())
        return false;
    const QModelIndex parent = index.parent();
    const auto number = [&](int row) { return tm->index(row, 1, parent).data().value<T>(); };
    // Integers are limited to what a spin box can hold, even where long is wider than int.
    const T M = std::is_integral<T>::value ? T(csIntegerLimit) : T(std::numeric_limits<double>::max());
    switch (index.row()) {
    case ValueRow::vrValue:
        val = number(ValueRow::vrValue);
        mini = number(ValueRow::vrMinimum);
        maxi = number(ValueRow::vrMaximum);
        return true;
    case ValueRow::vrMinimum:
        val = number(ValueRow::vrMinimum);
        mini = -M;
        maxi = number(ValueRow::vrValue);
        return true;
    case ValueRow::vrMaximum:
        val = number(ValueRow::vrMaximum);
        mini = number(ValueRow::vrValue);
        maxi = M;
        return true;
    // Magnitude and resolution cannot be negative and do not depend on the other rows, hence 0..M.
    case ValueRow::vrMagnitude:
    case ValueRow::vrResolution:
        val = number(index.row());
        mini = 0;
        maxi = M;
        return true;
    default:
        return false;
    }
}

// The template's body is visible only in this source file, so callers elsewhere can link only to
// the instantiations named here. A further number type needs its own line.
template bool CLProtoPropertyViewDelegate::getValueAndRangesForEditBoxes<double>(const CLProtoPropertyItemModel*,
                                                                                const QModelIndex&, double&, double&,
                                                                                double&) const;
template bool CLProtoPropertyViewDelegate::getValueAndRangesForEditBoxes<long>(const CLProtoPropertyItemModel*,
                                                                              const QModelIndex&, long&, long&,
                                                                              long&) const;

// Serves two cells: the unit row itself, and the first detail row below it when isUnitGroupIndex
// is true. Returns null for other rows or when there is no units repository.
QComboBox* CLProtoPropertyViewDelegate::createUnitGroupEditor(QWidget* parent, const CLProtoPropertyItemModel* tm,
                                                              const QModelIndex& index, bool isUnitGroupIndex) const
{
    if (!tm || !(isUnitGroupIndex ? index.row() == 0 : index.row() == ValueRow::vrUnit) || !tm->unitsRepository())
        return nullptr;
    std::list<std::string>* names = nullptr;
    tm->unitsRepository()->fillWithUnitGroupNames(names);
    // Takes ownership of the list, which is freed on return; namesOf() has made its own strings by
    // then.
    std::unique_ptr<std::list<std::string>> owned(names);
    QStringList groups = namesOf(names);
    // Has to be the first entry: a component without a unit gives an empty current text below, and
    // choiceEditor() then opens on entry 0.
    groups.prepend(QStringLiteral("Dimensionless"));
    // Opens on the group the component has, so leaving it unchanged changes nothing.
    QString current = index.data().toString();
    if (!isUnitGroupIndex) {
        long i = 0;
        // Called only for the component number; the returned kind is already known.
        rowKind(tm, index, &i);
        const CLUnit* unit = tm->componentUnit(i);
        current = unit ? fromStdString(unit->unitGroupName()) : QString();
    }
    return choiceEditor(parent, groups, current);
}

// Returning null leaves the cell without an editor. Apart from line edits, editors are complete
// when they leave here, with their opening value stored under csInitial.
QWidget* CLProtoPropertyViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    const CLProtoPropertyItemModel* tm = propertyModel(index);
    if (ReadOnly || !index.isValid() || !tm)
        return nullptr;
    long i = 0;
    const EnRowKind kind = rowKind(tm, index, &i);
    const QString shown = index.data().toString();
    switch (kind) {
    case rkName:
    case rkComponentName:
    case rkSwitchStateDetail: {
        // A name consisting only of the csRe or csIm text has no part of its own to edit. Longer
        // names ending in one of them are editable, and setEditorData() removes the ending.
        if (kind == rkComponentName && (shown == fromStdString(csRe) || shown == fromStdString(csIm)))
            return nullptr;
        if (kind == rkSwitchStateDetail && index.row() == 1) {
            const qlonglong value = index.data().toLongLong();
            // The whole range of a state value: opening never clamps it.
            if (value < INT_MIN || value > INT_MAX)
                return nullptr;
            QSpinBox* box = new QSpinBox(parent);
            box->setRange(INT_MIN, INT_MAX);
            box->setValue(int(value));
            box->setProperty(csInitial, box->value());
            return box;
        }
        if (kind == rkSwitchStateDetail && index.row() != 0)
            return nullptr;
        // The base class picks the widget from the cell's data type, so the cast below may fail;
        // the editor is then used without a validator.
        QWidget* editor = QItemDelegate::createEditor(parent, option, index);
        if (QLineEdit* line = qobject_cast<QLineEdit*>(editor)) {
            // A state name must begin and end with a non-blank character and may have blanks
            // between: "on hold" matches. The pattern asks for two such characters, so a single
            // letter does not.
            const QString pattern = kind == rkName            ? QOrvaneNamespace::RegExpForNames
                                    : kind == rkComponentName ? QOrvaneNamespace::RegExpForPropertyComponentNames
                                                              : QStringLiteral("^([\\S]+[\\s\\S]*[\\S]+)$");
            // The line edit is the validator's parent and deletes it along with itself.
            line->setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive), line));
        }
        return editor;
    }
    case rkNumberType:
        return choiceEditor(parent, {"double", "long", "complex double"}, shown);
    case rkStructure:
        return choiceEditor(parent, {"scalar", "vector", "matrix"}, shown);
    case rkIndexRange: {
        // Index ranges are sizes: at least 1, each one free of its neighbours.
        QSpinBox* box = new QSpinBox(parent);
        box->setRange(1, 1000);
        box->setValue(int(cellLong(index)));
        // Taken from the box, not the cell. A cell holding 0 is shown as 1 because of the range,
        // and since the stored value is also 1, closing the editor unchanged writes nothing.
        box->setProperty(csInitial, box->value());
        return box;
    }
    case rkNumberOrUnit: {
        if (index.row() == ValueRow::vrUnit)
            return createUnitGroupEditor(parent, tm, index, false);
        // Relies on EnValueRow placing the number rows before vrUnit.
        if (index.row() > ValueRow::vrUnit)
            return nullptr;
        if (tm->isInteger()) {
            long val = 0, mini = 0, maxi = 0;
            if (!getValueAndRangesForEditBoxes<long>(tm, index, val, mini, maxi))
                return nullptr;
            QSpinBox* box = new QSpinBox(parent);
            // The limits must be set before the value: a new QSpinBox runs from 0 to 99 and would
            // cut 500 down to 99. qBound keeps the conversion to int from overflowing; a limit of
            // 3000000000 becomes 2147483647.
            box->setMinimum(int(qBound(-csIntegerLimit, mini, csIntegerLimit)));
            box->setMaximum(int(qBound(-csIntegerLimit, maxi, csIntegerLimit)));
            box->setValue(int(qBound(-csIntegerLimit, val, csIntegerLimit)));
            box->setProperty(csInitial, box->value());
            return box;
        }
        double val = 0, mini = 0, maxi = 0;
        if (!getValueAndRangesForEditBoxes<double>(tm, index, val, mini, maxi))
            return nullptr;
        CLDoubleSpinBox* box = new CLDoubleSpinBox(true, parent);
        box->setIsThisWidgetAlone(true);
        box->setPrecision(EditorDecimals);
        box->setNumberRepresentationFormat(EditorFormat);
        box->setAutoReformat(ReformatNumbersInDoubleSpinBox);
        box->setMinimum(mini, true);
        box->setMaximum(maxi, true);
        box->setValue(val);
        // Stored as the box reports it, so a change the box itself makes to the number on opening
        // is not taken for an edit by the user.
        box->setProperty(csInitial, box->value());
        connect(box, &CLDoubleSpinBox::invalidMemo, this, &CLProtoPropertyViewDelegate::invalidMemo,
                Qt::UniqueConnection);
        connect(box, &CLDoubleSpinBox::spinboxFormatUpdated, this, &CLProtoPropertyViewDelegate::spinboxFormatUpdated,
                Qt::UniqueConnection);
        // Sent once by hand so that listeners learn of the new box before the user touches it. The
        // cast is needed because createEditor() is const and the signal is not.
        Q_EMIT const_cast<CLProtoPropertyViewDelegate*>(this)->spinboxFormatUpdated(box);
        return box;
    }
    case rkUnitDetail: {
        if (!tm->unitsRepositoryAvailable())
            return nullptr;
        // Rows of a unit's details: 0 is the group, 1 the unit, 2 the SI prefix. Rows 3 and 4 get
        // no editor, as editorEvent() flips them.
        if (index.row() == 0)
            return createUnitGroupEditor(parent, tm, index, true);
        const CLUnit* unit = tm->componentUnit(i);
        if (index.row() == 1) {
            if (!unit || !unit->unitGroup())
                return nullptr;
            std::list<std::string>* names = nullptr;
            unit->unitGroup()->possibilities(names);
            std::unique_ptr<std::list<std::string>> owned(names);
            const QStringList units = namesOf(names);
            return units.isEmpty() ? nullptr : choiceEditor(parent, units, shown);
        }
        if (index.row() != 2 || !unit || !unit->isPrefixPossible())
            return nullptr;
        QComboBox* box = new QComboBox(parent);
        const int current = unit->currentSIPrefix();
        int currentAt = -1;
        // Runs from the largest prefix to the smallest, so the list is in descending order.
        for (int p = yotta; p >= yocto; --p) {
            // A prefix that needs permission is left out, unless the unit has it already.
            if (!unit->isCentiHectoAllowed() && CLUnit::isPrefixCentiHecto(EnSIPrefixes(p)) && p != current)
                continue;
            box->addItem(QOrvaneNamespace::SIPrefixSymbol(p));
            box->setItemData(box->count() - 1, QOrvaneNamespace::SIPrefixHelpText(p), Qt::ToolTipRole);
            // The prefix number travels with the entry; setModelData() compares and writes this
            // number, not the symbol shown.
            box->setItemData(box->count() - 1, p, PrefixRole);
            if (p == current)
                currentAt = box->count() - 1;
        }
        // If the unit's prefix is not listed, entry 10 is selected, or the last one in a shorter
        // list. An empty list gives -1, which means no selection.
        box->setCurrentIndex(currentAt >= 0 ? currentAt : qMin(10, box->count() - 1));
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setEditable(false);
        box->setProperty(csInitial, box->currentData(PrefixRole));
        return box;
    }
    case rkNotes:
    case rkUrlFragment: {
        // The cell shows the text shortened; the editor works on the whole of it. A plain text
        // editor lays out only the lines on screen, so megabytes open at once; the link beside it
        // keeps the bytes the editor shows otherwise than they are stored.
        QPlainTextEdit* edit = new QPlainTextEdit(parent);
        // Must remain a direct child of the edit, since setModelData() looks for it there.
        CLFreeTextEditLink* link = new CLFreeTextEditLink(edit);
        link->setEditors(edit, nullptr);
        link->show(tm->fullText(index));
        // Read through the link and not from the model, because setModelData() compares it with
        // link->text() again.
        edit->setProperty(csInitial, link->text());
        return edit;
    }
    case rkNone:
        break;
    }
    return nullptr;
}

// Fills line edits only; the other editors received their content in createEditor() and are left
// alone.
void CLProtoPropertyViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    long i = 0;
    const EnRowKind kind = rowKind(propertyModel(index), index, &i);
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    QString text = index.data().toString();
    if (kind == rkComponentName) {
        const QString re = fromStdString(csRe), im = fromStdString(csIm);
        if (text == re || text == im)
            return;
        // Only the part of the name before the ending is offered, and renameComponent() later
        // receives the name without it.
        if (text.endsWith(re))
            text.chop(re.size());
        else if (text.endsWith(im))
            text.chop(im.size());
    } else if (kind != rkName && !(kind == rkSwitchStateDetail && index.row() == 0)) {
        return;
    }
    line->setText(text);
    // Stored after the ending is removed; otherwise an untouched component name would look
    // changed.
    line->setProperty(csInitial, text);
}

// Writes the editor's content back through the model's own setters. Each branch also checks that
// the widget has the expected class, so an unexpected editor changes nothing.
void CLProtoPropertyViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                               const QModelIndex& index) const
{
    CLProtoPropertyItemModel* tm = qobject_cast<CLProtoPropertyItemModel*>(model);
    if (!editor || !index.isValid() || !tm)
        return;
    long i = 0;
    const EnRowKind kind = rowKind(tm, index, &i);
    const QVariant initial = editor->property(csInitial);
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
    QSpinBox* spin = qobject_cast<QSpinBox*>(editor);
    CLDoubleSpinBox* real = qobject_cast<CLDoubleSpinBox*>(editor);
    QPlainTextEdit* text = qobject_cast<QPlainTextEdit*>(editor);
    // Makes the spin box evaluate text that was typed but not yet taken over; value() could
    // otherwise still be the old number.
    if (spin)
        spin->interpretText();
    const bool spinChanged = spin && spin->value() != initial.toInt();
    switch (kind) {
    case rkName:
        if (line)
            tm->renameProperty(QOrvaneNamespace::toUtf8StdString(QOrvaneNamespace::eliminateWhiteSpace(line->text())));
        break;
    case rkNumberType:
    case rkStructure:
        if (combo && !changedChoice(combo).isEmpty()) {
            const std::string choice = QOrvaneNamespace::toUtf8StdString(combo->currentText());
            if (kind == rkNumberType)
                tm->changeNumberType(choice);
            else
                tm->changeStructureType(choice);
        }
        break;
    case rkIndexRange:
        if (spinChanged)
            tm->setIndexRange(index, long(spin->value()));
        break;
    case rkComponentName:
        if (line && line->text() != initial.toString())
            tm->renameComponent(index, QOrvaneNamespace::toUtf8StdString(
                                           QOrvaneNamespace::eliminateWhiteSpace(line->text())));
        break;
    case rkNumberOrUnit: {
        if (index.row() == ValueRow::vrUnit) {
            // setUnitGroup() is given the unit row in column 0. The detail row further down
            // reaches the unit row through index.parent() instead.
            if (combo && !changedChoice(combo).isEmpty())
                tm->setUnitGroup(QOrvaneNamespace::toUtf8StdString(combo->currentText()), i,
                                 index.sibling(ValueRow::vrUnit, 0));
            break;
        }
        if (index.row() > ValueRow::vrResolution)
            break;
        double x = 0;
        long n = 0;
        // The setters take an untyped pointer, so what it points to must match the property: a
        // double for real numbers, a long for integers. It refers to a local variable that ends
        // with this case. Null means there is nothing to write.
        void* number = nullptr;
        if (real && !tm->isInteger() && real->value() != initial.toDouble()) {
            x = real->value();
            number = &x;
        } else if (spin && tm->isInteger() && spinChanged) {
            n = spin->value();
            number = &n;
        }
        if (!number)
            break;
        switch (index.row()) {
        case ValueRow::vrValue: tm->setComponentValue(i, number); break;
        case ValueRow::vrMinimum: tm->setComponentMinimum(i, number); break;
        case ValueRow::vrMaximum: tm->setComponentMaximum(i, number); break;
        case ValueRow::vrMagnitude: tm->setComponentMagnitude(i, number); break;
        // Takes the resolution, the last row the test against vrResolution lets through.
        default: tm->setComponentResolution(i, number); break;
        }
        break;
    }
    case rkUnitDetail:
        if (!tm->unitsRepositoryAvailable() || !combo)
            break;
        if (index.row() == 2) {
            // Compares the prefix numbers stored under PrefixRole, as createEditor() saved that
            // number and not a text as the initial value.
            if (combo->currentData(PrefixRole) != initial)
                tm->setUnitSIPrefix(EnSIPrefixes(combo->currentData(PrefixRole).toInt()), i, index);
        } else if (!changedChoice(combo).isEmpty()) {
            const std::string choice = QOrvaneNamespace::toUtf8StdString(combo->currentText());
            if (index.row() == 0)
                tm->setUnitGroup(choice, i, index.parent());
            else if (index.row() == 1)
                tm->setUnit(choice, i, index);
        }
        break;
    case rkNotes:
    case rkUrlFragment: {
        // The empty name matches a child of any name, so the class alone identifies the link.
        const CLFreeTextEditLink* link =
            text ? text->findChild<CLFreeTextEditLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!link || link->text() == initial.toString())
            break;
        QString x = link->text();
        if (kind == rkNotes)
            tm->setNotes(x);
        else
            tm->setUrlFragment(x);
        break;
    }
    case rkSwitchStateDetail:
        if (index.row() == 0 && line) {
            // Trims the ends and reduces inner runs of blanks to one, so "on   hold" becomes "on
            // hold". A name with nothing left is dropped and the state keeps its old one.
            const QString name = line->text().simplified();
            if (!name.isEmpty())
                tm->renameSwitchState(index, name);
        } else if (index.row() == 1 && spinChanged) {
            tm->setSwitchStateValue(index, long(spin->value()));
        }
        break;
    case rkNone:
        break;
    }
}

// Places the editor where the item's text is laid out, beside the check mark and icon. The line is
// measured with the tool tip's text, not the text shown in the cell.
void CLProtoPropertyViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                       const QModelIndex& index) const
{
    if (!editor)
        return;
    QRect decorationRect = decoration(option, index.data(Qt::DecorationRole)).rect();
    const QString tip = index.data(Qt::ToolTipRole).toString();
    const QFontMetrics metrics(editor->font());
    QRect textRect(0, 0, metrics.horizontalAdvance(tip), metrics.lineSpacing());
    QRect checkRect = doCheck(option, textRect, index.data(Qt::CheckStateRole));
    doLayout(option, &checkRect, &decorationRect, &textRect, false);
    // Gives narrow cells room to type: a width of 60 becomes 160, while 100 or more stays as it
    // is.
    if (textRect.width() < 100)
        textRect.setWidth(textRect.width() + 100);
    // Notes and URL fragments need several lines, so their editor may reach over the rows below.
    if (qobject_cast<QPlainTextEdit*>(editor))
        textRect.setHeight(100);
    editor->setGeometry(textRect);
}

// Flips flags on a left double click and reports the event as handled. Double clicks with other
// buttons on such a row change nothing and return false; other events go to the base class.
bool CLProtoPropertyViewDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                              const QStyleOptionViewItem& option, const QModelIndex& index)
{
    CLProtoPropertyItemModel* tm = qobject_cast<CLProtoPropertyItemModel*>(model);
    if (!tm || !index.isValid())
        return QItemDelegate::editorEvent(event, model, option, index);
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    // The cast is reached only when the event is known to be a mouse double click, thanks to the
    // short-circuit.
    const bool left = doubleClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    long i = 0;
    if (rowKind(tm, index, &i) == rkUnitDetail && (index.row() == 3 || index.row() == 4)) {
        if (!doubleClick)
            return QItemDelegate::editorEvent(event, model, option, index);
        if (left)
            tm->revertUnitLogical(index);
        return left;
    }
    // Flags are top-level rows and are matched by row number alone, so a double click in any
    // column counts. Row numbers repeat at deeper levels, which is why nested cells must be kept
    // out here.
    if (!index.parent().isValid()) {
        typedef void (CLProtoPropertyItemModel::*Toggle)(const QModelIndex&);
        // Pairs each flag's index with the method that flips it; a new flag needs one more entry.
        // The indexes are reached through pointers into the model, so their current positions are
        // used at every event.
        const std::pair<const QModelIndex*, Toggle> flags[] = {
            {&tm->ConstantIndex, &CLProtoPropertyItemModel::revertIsConstant},
            {&tm->CalibrationConstantIndex, &CLProtoPropertyItemModel::revertIsCalibrationConstant},
            {&tm->InternalIndex, &CLProtoPropertyItemModel::revertIsInternal},
            {&tm->IsUnitIndex, &CLProtoPropertyItemModel::revertIsUnit},
            {&tm->IsGridParameterIndex, &CLProtoPropertyItemModel::revertIsGridParameter},
            {&tm->IsSizePropertyIndex, &CLProtoPropertyItemModel::revertIsSizeProperty},
            {&tm->IsIndependentVariableSwitchIndex, &CLProtoPropertyItemModel::revertIsIndependentVariableSwitch},
            {&tm->IsDependentVariableSwitchIndex, &CLProtoPropertyItemModel::revertIsDependentVariableSwitch},
            {&tm->IsSizeInfluencedByFreeFixStateIndex,
             &CLProtoPropertyItemModel::revertIsSizeInfluencedByFreeFixState},
            {&tm->ForFutureVersionsIndex, &CLProtoPropertyItemModel::revertFutureVersions}};
        for (const auto& f : flags) {
            // A flag with an invalid index has no row in the tree and is passed over.
            if (!f.first->isValid() || f.first->row() != index.row())
                continue;
            if (!doubleClick)
                return QItemDelegate::editorEvent(event, model, option, index);
            if (left)
                (tm->*f.second)(index);
            return left;
        }
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}
