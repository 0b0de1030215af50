// The delegate that renames the items of a plain list.

#include "SimpleListWidgetltemDelegate.h"

#include "EditorHelpers.h"
#include "stringConstants.h"

#include <QLineEdit>

using namespace QOrvaneNamespace;

// The name pattern is turned into a case-sensitive QRegExp once here and reused for each editor
// that is opened.
CLSimpleListWidgetltemDelegate::CLSimpleListWidgetltemDelegate(QObject* parent)
    : CLToolTipPlacedItemDelegate(parent), RegExpForValidator(RegExpForNames, Qt::CaseSensitive)
{
}

QWidget* CLSimpleListWidgetltemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    // Returning null tells the view not to open an editor, so a read-only delegate, an invalid
    // index or a column other than 0 cannot be edited.
    if (readOnly() || !index.isValid() || !index.model() || index.column() != 0)
        return nullptr;
    return createNameEditor(this, parent, option, index, RegExpForValidator);
}

void CLSimpleListWidgetltemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && index.column() == 0)
        line->setText(index.data(Qt::DisplayRole).toString());
}

void CLSimpleListWidgetltemDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    // The model is left untouched: the new name goes out by signal, and the receiver decides what
    // becomes of it. The cast is needed because the delegate interface makes this method const.
    if (line && index.column() == 0)
        Q_EMIT const_cast<CLSimpleListWidgetltemDelegate*>(this)->pleaseChangeItem(index, nameFromEditor(line));
}

void CLSimpleListWidgetltemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                          const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}

QSize CLSimpleListWidgetltemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Naming QItemDelegate directly skips any size hint of the class in between.
    return QItemDelegate::sizeHint(option, index);
}
