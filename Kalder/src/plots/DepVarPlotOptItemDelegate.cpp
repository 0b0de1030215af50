// The editors of the dependent-variable plot option tree.

#include "DepVarPlotOptItemDelegate.h"

#include "AxisUnitRows.h"
#include "DepVarPlotOptItemModel.h"
#include "EditorHelpers.h"
#include "PlotType.h"
#include "stringConstants.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

const int CLDepVarPlotOptItemDelegate::PrefixRole = CLAxisUnitRows::PrefixRole;

namespace {

// Gives null for an invalid index and for an index of another model class, a proxy included;
// createEditor then opens nothing.
const CLDepVarPlotOptItemModel* optionModel(const QModelIndex& index)
{
    return qobject_cast<const CLDepVarPlotOptItemModel*>(index.model());
}

// True for direct children of the axis unit row. The validity test matters: top-level rows have an
// invalid parent, which would equal an unset RootAxisUnitIndex and make each of them look like a
// unit row.
bool isUnitRow(const CLDepVarPlotOptItemModel* model, const QModelIndex& index)
{
    return model->RootAxisUnitIndex.isValid() && index.parent() == model->RootAxisUnitIndex;
}

} // namespace

CLDepVarPlotOptItemDelegate::CLDepVarPlotOptItemDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent) {}

// Calls QItemDelegate by name, so a sizeHint in CLToolTipPlacedItemDelegate would not take part.
QSize CLDepVarPlotOptItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// Serves two places: the group row below the axis unit (`isUnitGroupIndex` true), where the
// current group is read from the cell, and the axis unit row itself, whose cell shows a unit name,
// so the group has to come from the options.
QWidget* CLDepVarPlotOptItemDelegate::createUnitGroupEditor(QWidget* parent, const CLDepVarPlotOptItemModel* tm,
                                                            const QModelIndex& index, bool isUnitGroupIndex) const
{
    if (!tm || (isUnitGroupIndex ? index.row() != CLAxisUnitRows::UnitGroupRow : index.row() != tm->AxisUnitIndex.row()))
        return nullptr;
    QString current;
    if (isUnitGroupIndex)
        current = index.sibling(index.row(), 1).data().toString();
    else if (tm->axisUnit() && tm->axisUnit()->unitGroup())
        // Opens on the options' own group, so that leaving it unchanged keeps the unit.
        current = fromStdString(tm->axisUnit()->unitGroupName());
    return CLAxisUnitRows::unitGroupChooser(parent, tm->unitsRepository(), current);
}

// Only value cells match the stored indexes. An edit started on a label still arrives here with
// the value cell, because the view asks the model's buddy first. Cells without a branch, such as
// the switch name, get null and stay read-only.
QWidget* CLDepVarPlotOptItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    const CLDepVarPlotOptItemModel* model = optionModel(index);
    if (readOnly() || !model || !index.isValid())
        return nullptr;
    QWidget* editor = nullptr;
    if (index == model->TitleIndex || index == model->AxisTitleIndex) {
        editor = QItemDelegate::createEditor(parent, option, index);
    } else if (index == model->LineStyleIndex) {
        // The count has to agree with the range lineStyleText accepts, 0 to 4; likewise 2 and
        // scaleText for the scale below. The chooser finds its opening entry by the text those
        // methods put in the cell.
        editor = CLAxisUnitRows::numberedChooser(parent, csLineStyleNames, 5, index.data().toString());
    } else if (index == model->AxisUnitIndex) {
        return model->unitsRepositoryAvailable() ? createUnitGroupEditor(parent, model, index, false) : nullptr;
    } else if (index == model->AxisScaleIndex) {
        editor = CLAxisUnitRows::numberedChooser(parent, csScaleNames, 2, index.data().toString());
    } else if (isUnitRow(model, index) && model->unitsRepositoryAvailable()) {
        return CLAxisUnitRows::unitRowChooser(parent, model->unitsRepository(), model->axisUnit(), index);
    }
    if (editor) {
        editor->setFocus();
        updateEditorGeometry(editor, option, index);
    }
    return editor;
}

// Does not fall back to QItemDelegate. Choosers leave createEditor with their entries and opening
// index set, so only the line editors are filled here.
void CLDepVarPlotOptItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const CLDepVarPlotOptItemModel* model = optionModel(index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (model && line && (index == model->TitleIndex || index == model->AxisTitleIndex))
        line->setText(index.data().toString());
}

// Passes the edit to a setter of the model, which asks the repository first and updates the cell
// only on success. No cell is written from here.
void CLDepVarPlotOptItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* abstractModel,
                                               const QModelIndex& index) const
{
    auto* model = qobject_cast<CLDepVarPlotOptItemModel*>(abstractModel);
    if (!editor || !model)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (index == model->TitleIndex)
            model->setTitle(nameFromEditor(line));
        else if (index == model->AxisTitleIndex)
            model->setAxisTitle(nameFromEditor(line));
        return;
    }
    auto* box = qobject_cast<QComboBox*>(editor);
    // Leaving here on an unchanged choice protects the unit: submitting the same group again would
    // go through withGroup and wipe unit name, prefix and flags.
    if (!box || !CLAxisUnitRows::choiceChanged(box))
        return;
    const std::string text = toUtf8StdString(box->currentText());
    if (index == model->LineStyleIndex) {
        // The entry's number from numberedChooser, not its text, is what the setter takes.
        model->setLineStyle(box->currentData().toInt());
    } else if (index == model->AxisScaleIndex) {
        model->setAxisScale(box->currentData().toInt());
    } else if (index == model->AxisUnitIndex) {
        model->setUnitGroup(text, model->RootAxisUnitIndex);
    } else if (isUnitRow(model, index) && model->unitsRepositoryAvailable()) {
        // The row decides how the pick is read, so a chooser must be committed with an index of
        // the row it was opened for.
        const CLAxisUnitRows::STChosenUnit chosen = CLAxisUnitRows::chosenUnit(box, index.row());
        if (chosen.Kind == CLAxisUnitRows::STChosenUnit::Group)
            model->setUnitGroup(chosen.Text, model->RootAxisUnitIndex);
        else if (chosen.Kind == CLAxisUnitRows::STChosenUnit::Unit)
            model->setUnit(chosen.Text, index);
        else if (chosen.Kind == CLAxisUnitRows::STChosenUnit::SIPrefix)
            model->setUnitSIPrefix(chosen.ChosenPrefix, index);
    }
}

void CLDepVarPlotOptItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                       const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}

// Turns a flag row on a left double-click, in either column, since revertUnitLogical moves to the
// value cell itself. Returning true marks the event as handled, so the view does not go on to look
// for an editor. Other events go to QItemDelegate.
bool CLDepVarPlotOptItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* abstractModel,
                                              const QStyleOptionViewItem& option, const QModelIndex& index)
{
    auto* model = qobject_cast<CLDepVarPlotOptItemModel*>(abstractModel);
    if (model && index.isValid() && isUnitRow(model, index) && CLAxisUnitRows::isFlagRow(index.row()) && event &&
        event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        model->revertUnitLogical(index);
        return true;
    }
    return QItemDelegate::editorEvent(event, abstractModel, option, index);
}
