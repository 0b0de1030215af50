#ifndef KALDER_PARTITIONTREEVIEWDELEGATE_H
#define KALDER_PARTITIONTREEVIEWDELEGATE_H

#include "MatrixTableItemDelegate.h"

// Renames a category in place: only the name cell of a category row other than the rest category
// gets an editor.
class CLPartitionTreeViewDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    explicit CLPartitionTreeViewDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

#endif
