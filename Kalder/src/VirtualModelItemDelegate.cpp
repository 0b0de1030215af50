// The in-place rename of virtual model types.

#include "VirtualModelItemDelegate.h"

#include "EditorHelpers.h"
#include "VirtualModelItemModel.h"
#include "stringConstants.h"

#include <QLineEdit>

using namespace QOrvaneNamespace;

CLVirtualModelItemDelegate::CLVirtualModelItemDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent) {}

QSize CLVirtualModelItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

QWidget* CLVirtualModelItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    // The cast accepts an index only when its own model is a CLVirtualModelItemModel, so an index
    // from a proxy model placed in front would get no editor.
    if (readOnly() || !index.isValid() || !qobject_cast<const CLVirtualModelItemModel*>(index.model()))
        return nullptr;
    // The user role flag, set by fillRow in the model, is true for virtual types only. Plain model
    // types stand in the same tree but cannot be renamed here.
    if (index.column() != 0 || !index.data(Qt::UserRole).toBool())
        return nullptr;
    return createNameEditor(this, parent, option, index, QRegExp(RegExpForNames, Qt::CaseSensitive));
}

void CLVirtualModelItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && index.column() == 0 && qobject_cast<const CLVirtualModelItemModel*>(index.model()))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void CLVirtualModelItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    auto* virtualModels = qobject_cast<CLVirtualModelItemModel*>(model);
    // The name is not written with setData. The model asks the repository first, so a refused name
    // leaves the cell with its old text.
    if (line && virtualModels && index.column() == 0)
        virtualModels->renameVirtualModelAtIndex(nameFromEditor(line), index);
}

void CLVirtualModelItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}
