/*
 * Supplies the cell editors of matrix tables, one delegate for real elements and one for integers,
 * on a common base that holds the read-only flag and the editor placement. For an edit, Qt has the
 * delegate create, place and fill an editor, and on commit has it hand the content back to the
 * model. These steps are const and the settings are plain fields, so whatever the steps read from
 * them must be set beforehand.
 */
#ifndef ORVANE_MATRIXTABLEITEMDELEGATE_H
#define ORVANE_MATRIXTABLEITEMDELEGATE_H

#include "DoubleSpinBox.h"

#include <QItemDelegate>

// The matrix delegates place their editor over the cell's full (tool-tip) text, at least 100 pixels wide,
// and give no editor while read-only.
class CLToolTipPlacedItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    explicit CLToolTipPlacedItemDelegate(QObject* parent = nullptr) : QItemDelegate(parent) {}

    // Only the flag changes here: an editor that is already open is not closed and can still be
    // committed.
    void setReadOnly(bool on) { ReadOnly = on; }
    bool readOnly() const { return ReadOnly; }

protected:
    // Qt asks for the geometry again when the view's layout changes under an open editor, so the
    // placement is worked out from the option and index passed in, not from remembered state.
    void placeEditorOverToolTipText(QWidget* editor, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const;

private:
    bool ReadOnly = false;
};

// Edits a real element with a CLDoubleSpinBox set up from the editor settings.
class CLMatrixTableItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT
public:
    explicit CLMatrixTableItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The three switches only store their flag and do not reach into an open editor.
    void enableRangeCheck(bool on) { RangeCheck = on; }
    void enablePrecisionCheck(bool on) { PrecisionCheck = on; }
    void useThousandSeparators(bool on) { ThousandSeparators = on; }
    // Inside this class the name hides the library's one-argument round, which has to be written
    // std::round there.
    double round(double value, int digits) const;
    void refreshEditorOptions();

Q_SIGNALS:
    void modelDataWasChanged(long row, long column);
    void invalidMemo(const QString& message);
    void spinboxFormatUpdated(QWidget* editor);

private:
    bool ReformatNumbersInDoubleSpinBox = false;
    int EditorSignificandDigits = 3;
    double EditorMin;
    double EditorMax;
    CLDoubleSpinBox::EnNumberRepresentationFormat EditorFormat = CLDoubleSpinBox::ENG;
    bool RangeCheck = false;
    bool ThousandSeparators = true;
    bool PrecisionCheck = true;
};

// Edits an integer element with the toolkit's integer spin box.
class CLIntMatrixTableItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT
public:
    explicit CLIntMatrixTableItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

Q_SIGNALS:
    void modelDataWasChanged(long row, long column);

private:
    // The limits are symmetric: -2147483648 is left out, so both fit a 32-bit int, and negating
    // either one cannot overflow.
    long EditorMin = -2147483647L;
    long EditorMax = 2147483647L;
};

#endif
