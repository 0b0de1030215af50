#ifndef KALDER_PLOTTYPEITEMDELEGATE_H
#define KALDER_PLOTTYPEITEMDELEGATE_H

#include "MatrixTableItemDelegate.h"

class CLPlotTypeItemModel;

// The editors of the plot type tree. It writes nothing into the model: each value goes to a
// setter of CLPlotTypeItemModel, which shows it once the repository has taken it.
class CLPlotTypeItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    static const int PrefixRole;

    explicit CLPlotTypeItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QWidget* createUnitGroupEditor(QWidget* parent, const CLPlotTypeItemModel* model, const QModelIndex& index,
                                   bool isUnitGroupIndex) const;
};

#endif
