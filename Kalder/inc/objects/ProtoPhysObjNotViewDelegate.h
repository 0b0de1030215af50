#ifndef KALDER_PROTOPHYSOBJNOTVIEWDELEGATE_H
#define KALDER_PROTOPHYSOBJNOTVIEWDELEGATE_H

#include "MatrixTableItemDelegate.h"

class QSpinBox;

// The editors of the object type editor: a validated line edit for the name, spin boxes for the
// depth, the numbering starts and the numerosities; a double click toggles "May not be present".
class CLProtoPhysObjNotViewDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    explicit CLProtoPhysObjNotViewDelegate(QObject* parent = nullptr);
    ~CLProtoPhysObjNotViewDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The value a spin box for the cell opens with: the cell's number, within the box's range.
    static int openingValue(const QModelIndex& index, const QSpinBox* box);
};

#endif
