/*
 * Gives the cells of the plot type tree their editors and carries the edited values back into the
 * model. createEditor picks a widget from where the index lies, by the model's stored cell indexes
 * or by depth and row below "Axes". setModelData makes the same distinction again to find the
 * model setter, so the two have to stay in step. It writes no cell itself, and a value the
 * repository refuses leaves the old one on view. Check cells are turned in editorEvent by a
 * double-click.
 */
#include "PlotTypeItemDelegate.h"

#include "AxisUnitRows.h"
#include "EditorHelpers.h"
#include "PlotTypeItemModel.h"
#include "PlotType.h"
#include "stringConstants.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

const int CLPlotTypeItemDelegate::PrefixRole = CLAxisUnitRows::PrefixRole;

namespace {

const CLPlotTypeItemModel* plotModel(const QModelIndex& index)
{
    return qobject_cast<const CLPlotTypeItemModel*>(index.model());
}

// Where an index lies below "Axes": 1 for a child row of an axis, 2 for a unit row, else 0.
int depthBelowAxes(const CLPlotTypeItemModel* model, const QModelIndex& index)
{
    // Needed because two invalid indexes compare equal: before the axes are filled, a top-level
    // row, whose grandparent is invalid, would otherwise count as depth 1.
    if (!model->OptionsAxesIndex.isValid() || !index.isValid())
        return 0;
    // For the "Axis title" cell of axis 0 the grandparent is "Axes", giving 1. One level further
    // down the grandparent is the axis row and its parent is "Axes", giving 2. An axis row itself
    // has an invalid grandparent and gives 0.
    const QModelIndex grand = index.parent().parent();
    if (grand == model->OptionsAxesIndex)
        return 1;
    if (grand.isValid() && grand.parent() == model->OptionsAxesIndex)
        return 2;
    return 0;
}

// The axis number comes from the Qt::UserRole value that fillAxisPart stores on the axis row, one
// level up here and two levels up for a unit row, so each function fits only its own depth.
long axisOfChildRow(const QModelIndex& index) { return index.parent().data(Qt::UserRole).toInt(); }
long axisOfUnitRow(const QModelIndex& index) { return index.parent().parent().data(Qt::UserRole).toInt(); }

bool isLineEditCell(const CLPlotTypeItemModel* model, const QModelIndex& index)
{
    return index == model->NameIndex || index == model->ShortExportNameIndex || index == model->OptionsTitleIndex ||
           (depthBelowAxes(model, index) == 1 && index.row() == 0);
}

// A double-click on a flag: the left button turns it, another button does nothing.
bool isDoubleClick(const QEvent* event) { return event && event->type() == QEvent::MouseButtonDblClick; }
// The cast holds only for mouse events, so isDoubleClick must have returned true first.
bool isLeftButton(const QEvent* event) { return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton; }

} // namespace

CLPlotTypeItemDelegate::CLPlotTypeItemDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent) {}

QSize CLPlotTypeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

QWidget* CLPlotTypeItemDelegate::createUnitGroupEditor(QWidget* parent, const CLPlotTypeItemModel* model,
                                                       const QModelIndex& index, bool isUnitGroupIndex) const
{
    // With isUnitGroupIndex the index is the group row among the unit rows, and the current group
    // is read from its value cell. Without it the index is the axis unit row, and the group comes
    // from the axis's unit. A row that does not fit gets no editor.
    if (!model || (isUnitGroupIndex ? index.row() != CLAxisUnitRows::UnitGroupRow : index.row() != 1))
        return nullptr;
    QString current;
    if (isUnitGroupIndex) {
        current = index.sibling(index.row(), 1).data().toString();
    } else if (const CLUnit* unit = model->axisUnit(int(axisOfChildRow(index)))) {
        // Opens on the axis's own group, so that leaving it unchanged keeps the unit.
        if (unit->unitGroup())
            current = fromStdString(unit->unitGroupName());
    }
    return CLAxisUnitRows::unitGroupChooser(parent, model->unitsRepository(), current);
}

QWidget* CLPlotTypeItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    const CLPlotTypeItemModel* model = plotModel(index);
    if (readOnly() || !model || !index.isValid())
        return nullptr;
    QWidget* editor = nullptr;
    const int depth = depthBelowAxes(model, index);
    // Must come before the isLineEditCell branch, which also accepts NameIndex: a repository plot
    // type's name gets an editor limited by RegExpForNames, while a name inside a model gets the
    // plain line editor.
    if (index == model->NameIndex && model->isRepositoryPlotType()) {
        return createNameEditor(this, parent, option, index, QRegExp(RegExpForNames, Qt::CaseSensitive, QRegExp::RegExp));
    } else if (isLineEditCell(model, index)) {
        editor = QItemDelegate::createEditor(parent, option, index);
    } else if (index == model->OptionsNumberOfAxesIndex || index == model->OptionsNumberOfDependentVariableAxesIndex ||
               index == model->OptionsFirstChannelIndex) {
        auto* spin = new QSpinBox(parent);
        if (index == model->OptionsNumberOfAxesIndex)
            spin->setRange(1, CLPlotTypeItemModel::maximumNumberOfAxes());
        else if (index == model->OptionsNumberOfDependentVariableAxesIndex)
            spin->setRange(1, model->maximumNumberOfDependentVariableAxes());
        else
            spin->setRange(0, 100);
        // Set after the range, since a spin box clamps to its current range and starts with a
        // maximum of 99: a first channel of 100 would come up as 99. It has to be set here because
        // setEditorData fills line edits only.
        spin->setValue(index.data().toInt());
        editor = spin;
    } else if (index == model->OptionsLineStyleIndex) {
        editor = CLAxisUnitRows::numberedChooser(parent, csLineStyleNames, 5, index.data().toString());
    } else if (depth == 1 && index.row() == 1) {
        return model->unitsRepositoryAvailable() ? createUnitGroupEditor(parent, model, index, false) : nullptr;
    } else if (depth == 1 && index.row() == 2) {
        editor = CLAxisUnitRows::numberedChooser(parent, csScaleNames, 2, index.data().toString());
    } else if (depth == 2) {
        if (!model->unitsRepositoryAvailable())
            return nullptr;
        return CLAxisUnitRows::unitRowChooser(parent, model->unitsRepository(),
                                              model->axisUnit(int(axisOfUnitRow(index))), index);
    }
    if (editor) {
        editor->setFocus();
        updateEditorGeometry(editor, option, index);
    }
    return editor;
}

void CLPlotTypeItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const CLPlotTypeItemModel* model = plotModel(index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (model && line && isLineEditCell(model, index))
        line->setText(index.data().toString());
}

void CLPlotTypeItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* abstractModel,
                                          const QModelIndex& index) const
{
    auto* model = qobject_cast<CLPlotTypeItemModel*>(abstractModel);
    if (!editor || !model)
        return;
    const int depth = depthBelowAxes(model, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const std::string text = nameFromEditor(line);
        if (index == model->NameIndex)
            model->renamePlotType(text);
        else if (index == model->ShortExportNameIndex)
            model->setShortExportName(text);
        else if (index == model->OptionsTitleIndex)
            model->setTitle(text);
        else if (depth == 1 && index.row() == 0)
            model->setAxisTitle(text, axisOfChildRow(index), index);
        return;
    }
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // Takes text that is still being typed into value() before it is read.
        spin->interpretText();
        if (index == model->OptionsFirstChannelIndex)
            model->setFirstChannel(spin->value());
        else if (index == model->OptionsNumberOfAxesIndex)
            model->setNumberOfAxes(spin->value());
        else if (index == model->OptionsNumberOfDependentVariableAxesIndex)
            model->setNumberOfDependentVariableAxes(spin->value());
        return;
    }
    auto* box = qobject_cast<QComboBox*>(editor);
    // A box whose choice did not change writes nothing. That matters for the unit group:
    // setUnitGroup builds a unit from the group alone, so sending the same group again would not
    // carry over the present unit.
    if (!box || !CLAxisUnitRows::choiceChanged(box))
        return;
    const std::string text = toUtf8StdString(box->currentText());
    if (index == model->OptionsLineStyleIndex) {
        model->setLineStyle(box->currentData().toInt());
    } else if (depth == 1 && index.row() == 1) {
        // The unit rows hang below column 0, while the edited cell is in column 1, so the sibling
        // is passed as their root.
        if (model->unitsRepositoryAvailable())
            model->setUnitGroup(text, axisOfChildRow(index), index.sibling(index.row(), 0));
    } else if (depth == 1 && index.row() == 2) {
        model->setAxisScale(box->currentData().toInt(), axisOfChildRow(index), index);
    } else if (depth == 2 && model->unitsRepositoryAvailable()) {
        const long axis = axisOfUnitRow(index);
        // The row decides whether the choice is a group, a unit or a prefix. setUnitGroup expects
        // the root of the unit rows, hence index.parent(); setUnit and setUnitSIPrefix take the
        // cell and find the root themselves.
        const CLAxisUnitRows::STChosenUnit chosen = CLAxisUnitRows::chosenUnit(box, index.row());
        if (chosen.Kind == CLAxisUnitRows::STChosenUnit::Group)
            model->setUnitGroup(chosen.Text, axis, index.parent());
        else if (chosen.Kind == CLAxisUnitRows::STChosenUnit::Unit)
            model->setUnit(chosen.Text, axis, index);
        else if (chosen.Kind == CLAxisUnitRows::STChosenUnit::SIPrefix)
            model->setUnitSIPrefix(chosen.ChosenPrefix, axis, index);
    }
}

void CLPlotTypeItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}

bool CLPlotTypeItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* abstractModel,
                                         const QStyleOptionViewItem& option, const QModelIndex& index)
{
    auto* model = qobject_cast<CLPlotTypeItemModel*>(abstractModel);
    if (model && index.isValid()) {
        const bool channel = index == model->OptionsIsChannelDataIndex;
        const bool flag = depthBelowAxes(model, index) == 2 && CLAxisUnitRows::isFlagRow(index.row());
        if ((channel || flag) && isDoubleClick(event)) {
            // Returning here for other buttons keeps the double-click from reaching QItemDelegate.
            if (!isLeftButton(event))
                return false;
            if (channel)
                model->revertIsChannelData();
            else
                model->revertUnitLogical(index);
            return true;
        }
    }
    return QItemDelegate::editorEvent(event, abstractModel, option, index);
}
