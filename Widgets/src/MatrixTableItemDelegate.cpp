/*
 * Edits matrix cells in place, with one delegate for real and one for integer elements. An editor
 * is filled from the tool tip role, not from the displayed text, so rounding in the cell does not
 * reach the edited value. On commit the number goes back through CLMatrixItemModel. The placement
 * code they share sizes the editor for the tool tip text.
 */
#include "MatrixTableItemDelegate.h"

#include "EditorSettings.h"
#include "MatrixItemModel.h"
#include "NumericAuxiliary.h"

#include <QFontMetrics>
#include <QSpinBox>

#include <algorithm>
#include <cfloat>

namespace {

// The element as the integer editor can hold it: clamped, never wrapped around.
int toolTipInteger(const QModelIndex& index, long low, long high)
{
    // A plain cast would wrap: where long has 64 bits, 5000000000 would become 705032704, but with
    // a `high` of 2147483647 it is clamped to that. Text that is no integer reads as 0 before
    // clamping. `low` must not exceed `high`.
    const long value = index.data(Qt::ToolTipRole).toString().toLong();
    return int(std::clamp(value, low, high));
}

} // namespace

// Repeats the cell layout of QItemDelegate with the tool tip text in place of the displayed one,
// so the editor starts where the cell's text does, beside any check box or icon.
void CLToolTipPlacedItemDelegate::placeEditorOverToolTipText(QWidget* editor, const QStyleOptionViewItem& option,
                                                            const QModelIndex& index) const
{
    if (!editor)
        return;
    const QPixmap pixmap = decoration(option, index.data(Qt::DecorationRole));
    // The pixmap size is in device pixels and the layout in logical ones: 44 pixels at a ratio of
    // 2 take 22. A null QRect tells doLayout that there is no icon.
    QRect pixmapRect = pixmap.isNull() ? QRect() : QRect(QPoint(0, 0), pixmap.size() / pixmap.devicePixelRatio());
    const QString text = index.data(Qt::ToolTipRole).toString();
    const QFontMetrics metrics(editor->font());
    QRect textRect(0, 0, metrics.horizontalAdvance(text), metrics.lineSpacing());
    const QVariant checkState = index.data(Qt::CheckStateRole);
    QRect checkRect = checkState.isValid() ? doCheck(option, option.rect, checkState) : QRect();
    doLayout(option, &checkRect, &pixmapRect, &textRect, false);
    // Leaves room to type: a text laid out 40 pixels wide gets an editor of 140, which may reach
    // over the next cell, while one of 100 or more keeps its width.
    if (textRect.width() < 100)
        textRect.setWidth(textRect.width() + 100);
    editor->setGeometry(textRect);
}

// ---------------------------------------------------------------------------------------------

CLMatrixTableItemDelegate::CLMatrixTableItemDelegate(QObject* parent)
    : CLToolTipPlacedItemDelegate(parent), EditorMin(-DBL_MAX), EditorMax(DBL_MAX)
{
}

QSize CLMatrixTableItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

QWidget* CLMatrixTableItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const
{
    // Without an editor the view does not start editing, so the read-only state holds for every
    // way of opening a cell.
    if (readOnly())
        return nullptr;
    auto* editor = new CLDoubleSpinBox(true, parent);
    // The options are copied into each editor as it is made, so a later refreshEditorOptions
    // reaches only editors opened after it.
    editor->setMinimum(EditorMin, true);
    editor->setMaximum(EditorMax, true);
    editor->setPrecision(EditorSignificandDigits);
    editor->setNumberRepresentationFormat(EditorFormat);
    editor->setAutoReformat(ReformatNumbersInDoubleSpinBox);
    editor->enableValidateRange(RangeCheck);
    editor->enableValidatePrecision(PrecisionCheck);
    editor->enableThousandSeparator(ThousandSeparators);
    editor->setValue(index.data(Qt::ToolTipRole).toDouble());
    editor->selectAll();
    connect(editor, &CLDoubleSpinBox::invalidMemo, this, &CLMatrixTableItemDelegate::invalidMemo);
    connect(editor, &CLDoubleSpinBox::spinboxFormatUpdated, this, &CLMatrixTableItemDelegate::spinboxFormatUpdated);
    // Reports the starting format once, as the connection above only passes on what the box sends
    // later. The cast is needed because this method is const and the signal is not.
    Q_EMIT const_cast<CLMatrixTableItemDelegate*>(this)->spinboxFormatUpdated(editor);
    // The delegate's filter is what commits on Enter or Tab and drops the edit on Escape.
    editor->installEventFilter(const_cast<CLMatrixTableItemDelegate*>(this));
    updateEditorGeometry(editor, option, index);
    return editor;
}

void CLMatrixTableItemDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
    // The editor got its value when it was created; a later refresh would lose the user's typing.
}

void CLMatrixTableItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                             const QModelIndex& index) const
{
    auto* box = qobject_cast<CLDoubleSpinBox*>(editor);
    if (!box)
        return;
    // Takes in text still being typed, which value() might not yet reflect.
    box->interpretText();
    const double value = box->value();
    // With a model of another class, such as a proxy, the edited value is dropped without a
    // message.
    if (auto* matrixModel = qobject_cast<CLMatrixItemModel*>(model))
        matrixModel->setRealMatrixElement(value, index);
}

void CLMatrixTableItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}

double CLMatrixTableItemDelegate::round(double value, int digits) const
{
    return OrvaneNamespace::roundDouble(value, digits);
}

void CLMatrixTableItemDelegate::refreshEditorOptions()
{
    using namespace QOrvaneNamespace;
    // Precision and format are required together: if either is unusable in the user's subgroup,
    // both and the flags below are read from the default one.
    const CLEditorSettings settings({KeyTMatrixPrecision}, {KeyTMatrixFormat});
    EditorSignificandDigits = settings.digits(KeyTMatrixPrecision, CLEditorSettings::BuiltInEditorDigits);
    // format() gives 1 to 3 or the built-in format, so a stray number in the settings file cannot
    // reach this cast.
    EditorFormat = CLDoubleSpinBox::EnNumberRepresentationFormat(settings.format(KeyTMatrixFormat));
    ReformatNumbersInDoubleSpinBox = settings.flag(KeyAutoMatrixElementValueFormatOnSpot, false);
    enableRangeCheck(settings.flag(KeyCheckMatrixElementRangeOnSpot, false));
    enablePrecisionCheck(settings.flag(KeyCheckMatrixElementPrecisionOnSpot, true));
    useThousandSeparators(settings.flag(KeyUseThousandSeparatorsInMatrixElements, true));
}

// ---------------------------------------------------------------------------------------------

CLIntMatrixTableItemDelegate::CLIntMatrixTableItemDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent) {}

QSize CLIntMatrixTableItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

QWidget* CLIntMatrixTableItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const
{
    if (readOnly())
        return nullptr;
    auto* editor = new QSpinBox(parent);
    // The range has to come before the value: a new QSpinBox allows 0 to 99 and would cut 150 to
    // 99.
    editor->setMinimum(int(EditorMin));
    editor->setMaximum(int(EditorMax));
    editor->setValue(toolTipInteger(index, EditorMin, EditorMax));
    editor->installEventFilter(const_cast<CLIntMatrixTableItemDelegate*>(this));
    updateEditorGeometry(editor, option, index);
    return editor;
}

void CLIntMatrixTableItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Reads through the same clamp as createEditor, so filling the editor again from an unchanged
    // cell gives the same number.
    if (auto* box = qobject_cast<QSpinBox*>(editor))
        box->setValue(toolTipInteger(index, EditorMin, EditorMax));
}

void CLIntMatrixTableItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                const QModelIndex& index) const
{
    auto* box = qobject_cast<QSpinBox*>(editor);
    if (!box)
        return;
    box->interpretText();
    if (auto* matrixModel = qobject_cast<CLMatrixItemModel*>(model))
        matrixModel->setIntegerMatrixElement(box->value(), index);
}

void CLIntMatrixTableItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                        const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}
