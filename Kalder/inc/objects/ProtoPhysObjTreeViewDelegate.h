#ifndef KALDER_PROTOPHYSOBJTREEVIEWDELEGATE_H
#define KALDER_PROTOPHYSOBJTREEVIEWDELEGATE_H

#include "MatrixTableItemDelegate.h"

// Renames an object type or a property type in place (the name cell of its row); the typed name,
// without white space, goes through the tree's model to the core. Never writes the cell itself.
class CLProtoPhysObjTreeViewDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    explicit CLProtoPhysObjTreeViewDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

#endif
