#ifndef KALDER_ARRAYTABLEITEMDELEGATE_H
#define KALDER_ARRAYTABLEITEMDELEGATE_H

#include "MatrixTableItemDelegate.h"

// Edits a model array's name in a validated line edit and its kind and size parameter in combo
// boxes of the allowed choices.
class CLArrayTableItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    explicit CLArrayTableItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

#endif
