#ifndef KALDER_PROTOPROPERTYVIEWDELEGATE_H
#define KALDER_PROTOPROPERTYVIEWDELEGATE_H

#include "DoubleSpinBox.h"

#include <QItemDelegate>

class QComboBox;
class CLProtoPropertyItemModel;

// The editors of the property type editor: which one a row opens, with its range, validator and
// format, and which edit of the model it hands its value to. A left double click toggles the
// yes/no rows. An editor commits only a value the user changed, so opening and leaving one
// changes nothing.
class CLProtoPropertyViewDelegate : public QItemDelegate {
    Q_OBJECT

public:
    static const Qt::ItemDataRole PrefixRole = Qt::ItemDataRole(Qt::UserRole + 2);

    explicit CLProtoPropertyViewDelegate(QObject* parent = nullptr);

    void setEditorDecimals(int d) { EditorDecimals = d; }
    int editorDecimals() const { return EditorDecimals; }
    void setEditorMinimum(double x) { EditorMinimum = x; }
    double editorMinimum() const { return EditorMinimum; }
    void setEditorMaximum(double x) { EditorMaximum = x; }
    double editorMaximum() const { return EditorMaximum; }
    void setDisplayDecimals(int d) { DisplayDecimals = d; }
    int displayDecimals() const { return DisplayDecimals; }
    void setEditorFormat(CLDoubleSpinBox::EnNumberRepresentationFormat f) { EditorFormat = f; }
    CLDoubleSpinBox::EnNumberRepresentationFormat editorFormat() const { return EditorFormat; }
    void setReformatNumbersInDoubleSpinBox(bool on) { ReformatNumbersInDoubleSpinBox = on; }
    void setReadOnly(bool on) { ReadOnly = on; }
    bool readOnly() const { return ReadOnly; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QComboBox* createUnitGroupEditor(QWidget* parent, const CLProtoPropertyItemModel* tm, const QModelIndex& index,
                                     bool isUnitGroupIndex) const;
    template <typename T>
    bool getValueAndRangesForEditBoxes(const CLProtoPropertyItemModel* tm, const QModelIndex& index, T& val, T& mini,
                                       T& maxi) const;

    // The kinds of rows that open an editor.
    enum EnRowKind {
        rkNone,
        rkName,
        rkNumberType,
        rkStructure,
        rkIndexRange,
        rkComponentName,
        rkNumberOrUnit,
        rkUnitDetail,
        rkNotes,
        rkUrlFragment,
        rkSwitchStateDetail
    };
    // The kind of the row and, for numbers and units, the component index.
    static EnRowKind rowKind(const CLProtoPropertyItemModel* tm, const QModelIndex& index, long* component);

Q_SIGNALS:
    void invalidMemo(const QString& memo);
    void spinboxFormatUpdated(QWidget* editor);

private:
    bool ReadOnly = false;
    int DisplayDecimals = 6;
    int EditorDecimals = 9;
    double EditorMinimum;
    double EditorMaximum;
    CLDoubleSpinBox::EnNumberRepresentationFormat EditorFormat = CLDoubleSpinBox::ENG;
    bool ReformatNumbersInDoubleSpinBox = false;
};

#endif
