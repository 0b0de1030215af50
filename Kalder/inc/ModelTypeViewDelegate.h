#ifndef KALDER_MODELTYPEVIEWDELEGATE_H
#define KALDER_MODELTYPEVIEWDELEGATE_H

#include <QItemDelegate>
#include <QStandardItemModel>
#include <string>

// The table of the model type list: one row per model type. Edits never reach the repository
// from here: each becomes one of the four signals, which the main window performs.
class CLModelTypeModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CLModelTypeModel(QObject* parent = nullptr);
    CLModelTypeModel(int rows, int columns, QObject* parent = nullptr);

    // The tool tip of a name or group cell is its text shortened, made when asked for: stored
    // in every cell, it would cost the fill of a large list two more values per row.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void askModelTypeNameChange(std::string oldname, std::string newname);
    void askModelTypeGroupNameChange(std::string previousName, std::string newname);
    // Toggle the check box of the index and report the new state.
    void revertMainModelTypeState(const QModelIndex& index);
    void revertOutDatedModelTypeState(const QModelIndex& index);
    // Tells the views that every row and column is new, after a fill made in silence.
    void announceRefill()
    {
        beginResetModel();
        endResetModel();
    }

Q_SIGNALS:
    void modelTypeNameChanged(std::string, std::string);
    void pleaseRenameModelTypeGroup(std::string, std::string);
    void pleaseChangeMainModelState(std::string, bool);
    void pleaseChangeOutDatedModelState(std::string, bool);

private:
    // The new state, or false with nothing changed when the index is no check cell of `column`.
    bool toggleCheck(const QModelIndex& index, int column, std::string* name, bool* checked);
};

class CLModelTypeViewDelegate : public QItemDelegate {
    Q_OBJECT

public:
    static const int MainColumn = 0;
    static const int OutdatedColumn = 1;
    static const int NameColumn = 2;
    static const int GroupColumn = 3;

    explicit CLModelTypeViewDelegate(QObject* parent = nullptr);

    void setReadOnly(bool xReadOnly) { ReadOnly = xReadOnly; }
    bool readOnly() const { return ReadOnly; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    bool ReadOnly = false;
};

#endif
