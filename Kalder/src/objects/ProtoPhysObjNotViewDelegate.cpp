/*
 * Opens editors for the cells of a CLProtoPhysObjNotItemModel and writes what was entered back
 * through the model's own setters. createEditor and setModelData both ask editedNumber what a cell
 * stands for, so range and setter follow from the same decision. openingValue is also used twice,
 * to fill a spin box and later to tell whether its value was changed at all. One kind of cell has
 * no editor: editorEvent answers its double click directly.
 */
#include "ProtoPhysObjNotViewDelegate.h"

#include "EditorHelpers.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNotItemModel.h"
#include "stringConstants.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>

#include <algorithm>

namespace {

typedef CLProtoPhysObjNotItemModel M;

enum EnEditedNumber { NoNumber, GroupDepth, InitialNumber, InitialGroupNumber, Minimum, Maximum };

// Which number the cell edits; NoNumber for the name and for cells without editor.
EnEditedNumber editedNumber(const M* model, const QModelIndex& index)
{
    if (index == model->GroupDepthIndex)
        return GroupDepth;
    if (index == model->InitialNumberIndex)
        return InitialNumber;
    if (index == model->InitialGroupNumberIndex)
        return InitialGroupNumber;
    // Rows 0 and 1 at this depth are the two numerosity limits. Row 2 yields NoNumber, so
    // createEditor opens nothing there and the double click is left to editorEvent.
    if (M::isBelow(index, model->MNChlListIndex, 2) && index.row() == 0)
        return Minimum;
    if (M::isBelow(index, model->MNChlListIndex, 2) && index.row() == 1)
        return Maximum;
    return NoNumber;
}

} // namespace

CLProtoPhysObjNotViewDelegate::CLProtoPhysObjNotViewDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent)
{
}

CLProtoPhysObjNotViewDelegate::~CLProtoPhysObjNotViewDelegate() = default;

QSize CLProtoPhysObjNotViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// Text that is not a decimal number counts as 0, and the result is then clamped to the range of
// the box. With a range starting at 0, both "abc" and "-3" open as 0. The range must therefore be
// set before this is called.
int CLProtoPhysObjNotViewDelegate::openingValue(const QModelIndex& index, const QSpinBox* box)
{
    bool ok = false;
    const long value = index.data(Qt::DisplayRole).toString().toLong(&ok, 10);
    return int(std::clamp(ok ? value : 0L, long(box->minimum()), long(box->maximum())));
}

QWidget* CLProtoPhysObjNotViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    // The cast gives null for an index of another model class, a proxy for instance, and then no
    // editor opens.
    const auto* model = qobject_cast<const M*>(index.model());
    if (readOnly() || !model || !index.isValid())
        return nullptr;
    if (index == model->NameIndex)
        return createNameEditor(this, parent, option, index,
                                QRegExp(QOrvaneNamespace::RegExpForNames, Qt::CaseSensitive, QRegExp::RegExp));
    int low = 0, high = 0;
    switch (editedNumber(model, index)) {
    case GroupDepth: high = int(CLProtoModelRepository::MaximumGroupDepth); break;
    case InitialNumber:
    case InitialGroupNumber:
        // The initial numbers may be negative, so their range is symmetric around 0; depth and
        // numerosity start at 0.
        low = -int(CLProtoModelRepository::MaximumInitialNumber);
        high = int(CLProtoModelRepository::MaximumInitialNumber);
        break;
    case Minimum:
    case Maximum: high = int(CLProtoModelRepository::MaximumNumerosity); break;
    case NoNumber: return nullptr;
    }
    auto* box = new QSpinBox(parent);
    // The range comes first because openingValue reads its limits from the box, and because a new
    // QSpinBox would cut values to its default 0 to 99.
    box->setRange(low, high);
    box->setValue(openingValue(index, box));
    box->setFocus();
    updateEditorGeometry(box, option, index);
    return box;
}

void CLProtoPhysObjNotViewDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
    // The spin boxes got their values in createEditor; the name editor starts empty, so that the
    // key which opened it begins the new name.
}

void CLProtoPhysObjNotViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                 const QModelIndex& index) const
{
    auto* objects = qobject_cast<M*>(model);
    if (!editor || !objects)
        return;
    if (index == objects->NameIndex) {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            objects->renameObject(
                QOrvaneNamespace::toUtf8StdString(QOrvaneNamespace::eliminateWhiteSpace(line->text())));
        return;
    }
    auto* box = qobject_cast<QSpinBox*>(editor);
    const EnEditedNumber number = editedNumber(objects, index);
    if (!box || number == NoNumber)
        return;
    // Takes over text that was typed but not yet turned into the value of the box.
    box->interpretText();
    // The value is compared with the clamped opening value, not with the cell's text. A cell
    // showing "-3" in a range from 0 opens as 0, and leaving the 0 there does not write it to the
    // model.
    const long value = box->value();
    // Opening and leaving an editor rewrites nothing.
    if (value == openingValue(index, box))
        return;
    switch (number) {
    case GroupDepth: objects->setGroupDepth(value); break;
    case InitialNumber: objects->setInitialNumber(value); break;
    case InitialGroupNumber: objects->setInitialGroupNumber(value); break;
    case Minimum: objects->setMinimumNumerosity(index, value); break;
    case Maximum: objects->setMaximumNumerosity(index, value); break;
    case NoNumber: break;
    }
}

void CLProtoPhysObjNotViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                         const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}

bool CLProtoPhysObjNotViewDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                const QStyleOptionViewItem& option, const QModelIndex& index)
{
    auto* objects = qobject_cast<M*>(model);
    if (objects && event && event->type() == QEvent::MouseButtonDblClick &&
        M::isBelow(index, objects->MNChlListIndex, 2) && index.row() == 2) {
        // The event type tested above makes this cast valid. Double clicks with other buttons end
        // here and do not reach the base class.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        objects->revertChildTypeMayNotBePresent(index);
        // Answering true tells the view that the event is used up.
        return true;
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}
