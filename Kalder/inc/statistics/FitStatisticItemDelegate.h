#ifndef KALDER_FITSTATISTICITEMDELEGATE_H
#define KALDER_FITSTATISTICITEMDELEGATE_H

#include "DoubleSpinBox.h"

#include <QAbstractSpinBox>
#include <QItemDelegate>

// A spin box over the whole range of `long`: integer parameters of a statistic reach it, and
// a QSpinBox would wrap them into its int range.
class CLLongSpinBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit CLLongSpinBox(QWidget* parent = nullptr);

    long value() const { return Value; }
    void setValue(long v);
    long minimum() const { return Minimum; }
    long maximum() const { return Maximum; }
    void setRange(long minimum, long maximum);
    // Takes the typed text as the value when it is a number in range.
    void interpretTypedText();

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    long Value = 0;
    long Minimum;
    long Maximum;
};

// The editors of the fit statistic tree: line edits for names, combo boxes for the effect of
// normalization and the two related statistics, number editors for parameter values.
class CLFitStatisticItemDelegate : public QItemDelegate {
    Q_OBJECT

public:
    explicit CLFitStatisticItemDelegate(QObject* parent = nullptr);
    ~CLFitStatisticItemDelegate() override;

    void setReadOnly(bool on) { ReadOnly = on; }
    bool readOnly() const { return ReadOnly; }
    void refreshEditorOptions();

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

Q_SIGNALS:
    void invalidMemo(const QString&);
    void spinboxFormatUpdated(QWidget*);

private:
    bool ReadOnly = false;
    int EditorSignificandDigits = 15;
    CLDoubleSpinBox::EnNumberRepresentationFormat EditorFormat = CLDoubleSpinBox::ENG;
    bool ReformatNumbersInDoubleSpinBox = false;
    bool RangeCheck = false;
    bool ThousandSeparators = true;
    bool PrecisionCheck = true;
};

#endif
