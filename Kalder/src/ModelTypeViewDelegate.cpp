/*
 * Backs an editable list of model types: a standard item model plus the delegate that opens its
 * editors and handles clicks and keys. The delegate checks an edit and calls the model, which
 * announces it by a signal. A new name is written into the cell before it is announced, while a
 * group rename is only announced and leaves the cell as it was. Check boxes go through one helper
 * that flips the cell first and reports the new state afterwards.
 */
#include "ModelTypeViewDelegate.h"

#include "ConstStrings.h"
#include "stringConstants.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegExpValidator>

using namespace QOrvaneNamespace;

CLModelTypeModel::CLModelTypeModel(QObject* parent) : QStandardItemModel(parent) {}

CLModelTypeModel::CLModelTypeModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

// Tool tips of top-level name and group cells are made here from the display text, so they follow
// an edit at once. A cell without display text yields an invalid variant, which means no tip.
QVariant CLModelTypeModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole && !index.parent().isValid() &&
        (index.column() == CLModelTypeViewDelegate::NameColumn ||
         index.column() == CLModelTypeViewDelegate::GroupColumn)) {
        const QVariant text = QStandardItemModel::data(index, Qt::DisplayRole);
        return text.isValid() ? QVariant(shortenedForDisplay(text.toString())) : QVariant();
    }
    return QStandardItemModel::data(index, role);
}

void CLModelTypeModel::askModelTypeNameChange(std::string oldname, std::string newname)
{
    emit modelTypeNameChanged(oldname, newname);
}

void CLModelTypeModel::askModelTypeGroupNameChange(std::string previousName, std::string newname)
{
    emit pleaseRenameModelTypeGroup(previousName, newname);
}

// Gives true only after flipping the box; on false, name and checked are left as the caller set
// them. Only Qt::Unchecked turns into checked, so a partially checked box becomes unchecked. The
// name comes from the name column of the same row.
bool CLModelTypeModel::toggleCheck(const QModelIndex& index, int column, std::string* name, bool* checked)
{
    if (!index.isValid() || index.model() != this || index.column() != column)
        return false;
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid())
        return false;
    *checked = state.toInt() == Qt::Unchecked;
    *name = toUtf8StdString(index.sibling(index.row(), CLModelTypeViewDelegate::NameColumn).data().toString());
    setData(index, *checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return true;
}

void CLModelTypeModel::revertMainModelTypeState(const QModelIndex& index)
{
    std::string name;
    bool checked = false;
    if (toggleCheck(index, CLModelTypeViewDelegate::MainColumn, &name, &checked))
        emit pleaseChangeMainModelState(name, checked);
}

void CLModelTypeModel::revertOutDatedModelTypeState(const QModelIndex& index)
{
    std::string name;
    bool checked = false;
    if (toggleCheck(index, CLModelTypeViewDelegate::OutdatedColumn, &name, &checked))
        emit pleaseChangeOutDatedModelState(name, checked);
}

// ---------------------------------------------------------------- delegate

CLModelTypeViewDelegate::CLModelTypeViewDelegate(QObject* parent) : QItemDelegate(parent) {}

QWidget* CLModelTypeViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    if (ReadOnly)
        return nullptr;
    if (index.column() == NameColumn) {
        if (index.data().toString() == fromStdString(OrvaneNamespace::csEmptySymbol))
            return nullptr;
        QWidget* editor = QItemDelegate::createEditor(parent, option, index);
        // The validator is a child of the line edit, so it is destroyed together with the editor.
        if (QLineEdit* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new QRegExpValidator(QRegExp(RegExpForNames, Qt::CaseSensitive), line));
        return editor;
    }
    if (index.column() == GroupColumn) {
        if (index.data().toString().isEmpty())
            return nullptr;
        QComboBox* box = new QComboBox(parent);
        // With InsertAtCurrent, Return on a typed text replaces the current item instead of adding
        // one. The index therefore still tells setModelData which group was edited.
        box->setInsertPolicy(QComboBox::InsertAtCurrent);
        for (const QString& group : index.data(Qt::UserRole).toStringList())
            box->addItem(group, group);
        box->setEditable(true);
        box->lineEdit()->setValidator(
            new QRegExpValidator(QRegExp(RegExpForModelGroupNames, Qt::CaseSensitive), box->lineEdit()));
        return box;
    }
    return nullptr;
}

// The group box is filled in createEditor and skipped here, so it opens on its first group,
// whatever the cell shows.
void CLModelTypeViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (index.column() == NameColumn)
        QItemDelegate::setEditorData(editor, index);
}

void CLModelTypeViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                           const QModelIndex& index) const
{
    if (index.column() == NameColumn) {
        const QLineEdit* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            return;
        const QString edited = line->text();
        // A name already held by another row under the same parent ends the edit silently. The
        // edited row is left out of the search, since it would otherwise clash with its own name.
        for (int row = 0; row < model->rowCount(index.parent()); ++row)
            if (row != index.row() && model->index(row, NameColumn, index.parent()).data().toString() == edited)
                return;
        // Read before setData below overwrites it, because the signal carries both names.
        const QString oldName = index.data().toString();
        if (edited.isEmpty() || edited == fromStdString(OrvaneNamespace::csEmptySymbol))
            return;
        model->setData(index, edited, Qt::DisplayRole);
        if (CLModelTypeModel* list = qobject_cast<CLModelTypeModel*>(model))
            list->askModelTypeNameChange(toUtf8StdString(oldName), toUtf8StdString(edited));
        return;
    }
    if (index.column() == GroupColumn) {
        const QComboBox* box = qobject_cast<QComboBox*>(editor);
        if (!box)
            return;
        // Positions in the box match this list, as createEditor added the groups in its order.
        // With groups A and B, position 1 and the text C, the request is to rename B to C; a
        // position outside the list is ignored.
        const QStringList groups = index.data(Qt::UserRole).toStringList();
        const int at = box->currentIndex();
        if (at < 0 || at >= groups.size())
            return;
        const QString newName = box->currentText();
        if (newName != groups.at(at))
            if (CLModelTypeModel* list = qobject_cast<CLModelTypeModel*>(model))
                list->askModelTypeGroupNameChange(toUtf8StdString(groups.at(at)), toUtf8StdString(newName));
    }
}

void CLModelTypeViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    if (editor)
        QItemDelegate::updateEditorGeometry(editor, option, index);
}

QSize CLModelTypeViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// On the two check columns a left double click, Space or X toggles the box. Other keys and double
// clicks there return false, which leaves them to the view; the remaining events and columns take
// the base class path.
bool CLModelTypeViewDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const bool checkColumn = index.column() == MainColumn || index.column() == OutdatedColumn;
    const bool toggleEvent = event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::KeyPress;
    if (!checkColumn || !toggleEvent)
        return QItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
    } else {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_X)
            return false;
    }
    CLModelTypeModel* list = qobject_cast<CLModelTypeModel*>(model);
    if (!list)
        return false;
    if (index.column() == MainColumn)
        list->revertMainModelTypeState(index);
    else
        list->revertOutDatedModelTypeState(index);
    return true;
}
