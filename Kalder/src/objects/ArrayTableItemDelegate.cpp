// The editors of the model array table: the validated name, and the kind and size parameter choices.

#include "ArrayTableItemDelegate.h"

#include "ArrayItemModel.h"
#include "ConstStrings.h"
#include "EditorHelpers.h"
#include "ProtoModel.h"
#include "stringConstants.h"

#include <QComboBox>
#include <QLineEdit>

using namespace QOrvaneNamespace;

CLArrayTableItemDelegate::CLArrayTableItemDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent) {}

// Calls QItemDelegate directly, so a size hint of the class in between does not take part.
QSize CLArrayTableItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// Returning null makes the view open no editor. That happens in read-only mode, for an index of
// another kind of model, and for columns beyond the three known ones.
QWidget* CLArrayTableItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    const auto* arrays = qobject_cast<const CLArrayItemModel*>(index.model());
    if (readOnly() || !index.isValid() || !arrays)
        return nullptr;
    if (index.column() == 0)
        return createNameEditor(this, parent, option, index, QRegExp(RegExpForNames, Qt::CaseSensitive));
    if (index.column() != 1 && index.column() != 2)
        return nullptr;
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (index.column() == 1) {
        for (int kind = 0; kind < 5; ++kind)
            combo->addItem(QString::fromUtf8(OrvaneNamespace::ModelArrayNames[kind]), kind);
        // Each entry carries its kind as data, and the cell's kind is looked up by that data
        // rather than by its text.
        combo->setCurrentIndex(combo->findData(index.data(Qt::UserRole).toInt()));
    } else {
        if (const CLProtoModel* model = arrays->definedProtoModel())
            for (const std::string& name : model->ArraySizeParameters)
                combo->addItem(fromStdString(name));
        // On no entry when the cell names none of them: leaving the chooser must change nothing.
        combo->setCurrentIndex(combo->findText(index.data().toString(), Qt::MatchExactly));
    }
    updateEditorGeometry(combo, option, index);
    return combo;
}

// Only the name field is filled here. The choosers get their entries and current choice in
// createEditor, so they are left alone.
void CLArrayTableItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || index.column() != 0)
        return;
    line->setText(index.data().toString());
    // With everything selected, the first typed character replaces the old name.
    line->selectAll();
}

// Hands the edit to the model's own methods instead of setData, so the core can refuse it and the
// cell then keeps its old value. The index is copied because those methods take a non-const
// reference.
void CLArrayTableItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                            const QModelIndex& index) const
{
    auto* arrays = qobject_cast<CLArrayItemModel*>(model);
    if (!arrays || !editor)
        return;
    QModelIndex cell = index;
    if (index.column() == 0) {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // White space is stripped before the check, so input made up only of blanks counts as
        // empty and the old name stays.
        const QString name = line ? eliminateWhiteSpace(line->text()) : QString();
        if (!name.isEmpty())
            arrays->renameArray(cell, toUtf8StdString(name));
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    // An index of -1 means that nothing is chosen, and then neither the core nor the cell is
    // touched.
    if (index.column() == 1 && combo->currentIndex() >= 0)
        arrays->changeArrayType(cell, combo->currentData().toInt());
    else if (index.column() == 2 && combo->currentIndex() >= 0)
        arrays->changeArraySizeParameter(cell, toUtf8StdString(combo->currentText()));
}

void CLArrayTableItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}
