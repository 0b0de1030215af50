// The in-place rename of a partition's categories.

#include "PartitionTreeViewDelegate.h"

#include "ConstStrings.h"
#include "EditorHelpers.h"
#include "PartitionTreeItemModel.h"
#include "stringConstants.h"

#include <QLineEdit>

using namespace QOrvaneNamespace;

namespace {

// Categories are the rows without a parent, which keeps properties and object paths from being
// renamed. The index must come straight from the partition model, so one from a proxy model is
// refused.
bool isRenamableCategoryCell(const QModelIndex& index)
{
    return index.isValid() && index.column() == 0 && !index.parent().isValid() &&
           qobject_cast<const CLPartitionTreeItemModel*>(index.model());
}

} // namespace

CLPartitionTreeViewDelegate::CLPartitionTreeViewDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent) {}

// Calls QItemDelegate directly and so passes over any size rule of the immediate base class.
QSize CLPartitionTreeViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

QWidget* CLPartitionTreeViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    // Returning null tells the view to open no editor. The category csPossibleCategory is turned
    // away here, before the user can type.
    if (readOnly() || !isRenamableCategoryCell(index) ||
        toUtf8StdString(index.data(Qt::DisplayRole).toString()) == OrvaneNamespace::csPossibleCategory)
        return nullptr;
    return createNameEditor(this, parent, option, index, QRegExp(RegExpForNames, Qt::CaseSensitive));
}

void CLPartitionTreeViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !isRenamableCategoryCell(index))
        return;
    line->setText(index.data(Qt::DisplayRole).toString());
    // With the old name selected, the first character typed replaces it.
    line->selectAll();
}

void CLPartitionTreeViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                               const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    auto* partitions = qobject_cast<CLPartitionTreeItemModel*>(model);
    if (!line || !partitions || !isRenamableCategoryCell(index))
        return;
    // The cleaned text is used both for the check and for the rename, so the two cannot disagree
    // about the name.
    const std::string newName = toUtf8StdString(eliminateWhiteSpace(line->text()));
    if (newName == OrvaneNamespace::csPossibleCategory) {
        showCriticalMessage(CLPartitionTreeItemModel::forbiddenRenameText());
        return;
    }
    // renameCategory() takes a non-const reference, hence the copy. It also writes the cell itself
    // once the core accepts, so nothing is set in the model here.
    QModelIndex row = index;
    partitions->renameCategory(row, newName);
}

void CLPartitionTreeViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                       const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}
