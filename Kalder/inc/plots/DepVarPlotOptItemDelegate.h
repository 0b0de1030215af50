/*
 * Gives the option tree its cell editors through Qt's delegate protocol: the view calls
 * createEditor, fills the widget with setEditorData, places it with updateEditorGeometry and, on
 * commit, passes it to setModelData. A null widget from createEditor means that no editor opens
 * for that cell.
 */
#ifndef KALDER_DEPVARPLOTOPTITEMDELEGATE_H
#define KALDER_DEPVARPLOTOPTITEMDELEGATE_H

#include "MatrixTableItemDelegate.h"

class CLDepVarPlotOptItemModel;

// The editors of the dependent-variable plot option tree; values go to the model's setters.
class CLDepVarPlotOptItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    static const int PrefixRole;

    explicit CLDepVarPlotOptItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // The view calls this for events on a cell before any editor exists, so a cell can react to a
    // click without one; returning true marks the event as handled.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QWidget* createUnitGroupEditor(QWidget* parent, const CLDepVarPlotOptItemModel* tm, const QModelIndex& index,
                                   bool isUnitGroupIndex) const;
};

#endif
