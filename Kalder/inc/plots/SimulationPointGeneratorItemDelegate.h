#ifndef KALDER_SIMULATIONPOINTGENERATORITEMDELEGATE_H
#define KALDER_SIMULATIONPOINTGENERATORITEMDELEGATE_H

#include "MatrixTableItemDelegate.h"

class QComboBox;
class CLSimulationPointGeneratorItemModel;

// The editors of the simulation point generator tree: choices of plot types, distributions and
// grid parameter components, a spin box for the dimension; values go to the model's edits.
class CLSimulationPointGeneratorItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    static const int NameValueRole;
    static const int ComponentUnitRole;
    static const int PrefixRole;

    explicit CLSimulationPointGeneratorItemDelegate(QObject* parent = nullptr);

    void refreshEditorOptions();

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Whether the chooser holds an entry the user picked (not the one it opened on, and not none).
    static bool choiceMade(const QComboBox* box);

Q_SIGNALS:
    void invalidMemo(const QString& text);
    void spinboxFormatUpdated(QWidget* editor);

protected:
    // The number editor options; this delegate opens no number editor.
    int EditorSignificandDigits = 9;
    int EditorFormat = 2;
    bool ReformatNumbersInDoubleSpinBox = false;
    bool RangeCheck = true;
    bool ThousandSeparators = true;
    bool PrecisionCheck = true;
};

#endif
