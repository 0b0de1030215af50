// The in-place rename of the object type tree's object types and property types.

#include "ProtoPhysObjTreeViewDelegate.h"

#include "ConstStrings.h"
#include "EditorHelpers.h"
#include "ProtoPhysObjTreeItemModel.h"
#include "stringConstants.h"

#include <QLineEdit>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

CLProtoPhysObjTreeViewDelegate::CLProtoPhysObjTreeViewDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent)
{
}

// Calls QItemDelegate directly, so a size hint of the immediate base class would not take part.
QSize CLProtoPhysObjTreeViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// Returning no editor is what makes a cell read-only. Only the name column of object type and
// property type rows can be edited, so links and the kind column stay fixed.
QWidget* CLProtoPhysObjTreeViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != 0)
        return nullptr;
    const QString kind = index.sibling(index.row(), 1).data().toString();
    if (kind != fromStdString(csProperty) && kind != fromStdString(csObject))
        return nullptr;
    return createNameEditor(this, parent, option, index, QRegExp(RegExpForNames, Qt::CaseSensitive));
}

void CLProtoPhysObjTreeViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || index.column() != 0)
        return;
    line->setText(index.data(Qt::DisplayRole).toString());
    // With the whole name selected, typing replaces it at once.
    line->selectAll();
}

// Does not write the text into the cell. The model's rename asks the repository first, so after a
// refusal the cell still shows the old name.
void CLProtoPhysObjTreeViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                  const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    auto* tree = qobject_cast<CLProtoPhysObjTreeItemModel*>(model);
    if (!line || !tree || index.column() != 0)
        return;
    // The rename takes a non-const reference, hence the copy of the index.
    QModelIndex cell = index;
    tree->renameObjectProperty(cell, toUtf8StdString(eliminateWhiteSpace(line->text())));
}

// Leaves the placing to the shared helper.
void CLProtoPhysObjTreeViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                          const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}
