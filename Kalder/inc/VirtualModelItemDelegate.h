#ifndef KALDER_VIRTUALMODELITEMDELEGATE_H
#define KALDER_VIRTUALMODELITEMDELEGATE_H

#include "MatrixTableItemDelegate.h"

// Renames a virtual model type in place (column 0 of its row); the rename goes through the
// model to the repository.
class CLVirtualModelItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    explicit CLVirtualModelItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

#endif
