/*
 * Opens the editors for the cells of a simulation point generator and hands the results to its
 * model. createEditor() recognises a cell by comparing its index with those the model keeps, fills
 * a combo box or spin box from the model's candidates and marks a combo box with the entry it
 * opened on. setModelData() recognises the cell in the same way and calls the matching setter of
 * the model instead of setData(), so the model can refuse the value. A combo box still on its
 * opening entry writes nothing.
 */
#include "SimulationPointGeneratorItemDelegate.h"

#include "EditorSettings.h"
#include "SimulPointGen.h"
#include "SimulationPointGeneratorItemModel.h"
#include "ConstStrings.h"
#include "stringConstants.h"

#include <QComboBox>
#include <QSpinBox>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// The roles are taken from the model, so that both sides address the same data.
const int CLSimulationPointGeneratorItemDelegate::NameValueRole = CLSimulationPointGeneratorItemModel::NameValueRole;
const int CLSimulationPointGeneratorItemDelegate::ComponentUnitRole =
    CLSimulationPointGeneratorItemModel::ComponentUnitRole;
const int CLSimulationPointGeneratorItemDelegate::PrefixRole = CLSimulationPointGeneratorItemModel::PrefixRole;

namespace {

// Key of the dynamic property holding the opening entry. It sits on the box because the delegate's
// editing methods are const and one delegate serves many cells.
const char* const csOpenedOn = "OrvaneOpenedOn";

// Gives null for an index of another kind of model, a proxy included, so callers must test the
// result.
const CLSimulationPointGeneratorItemModel* generatorModel(const QModelIndex& index)
{
    return qobject_cast<const CLSimulationPointGeneratorItemModel*>(index.model());
}

// True for column 1 of the rows two levels below "Ranges". RangesIndex has to be valid: while
// unset it would equal the missing grandparent of a second-level cell.
bool isRangeValueCell(const CLSimulationPointGeneratorItemModel* model, const QModelIndex& index)
{
    return model->RangesIndex.isValid() && index.column() == 1 && index.parent().isValid() &&
           index.parent().parent() == model->RangesIndex;
}

QComboBox* newChooser(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setEditable(false);
    return box;
}

// Opens on the last entry reading the cell's text; on none when no entry does, so that a value
// the chooser does not list is never replaced by an entry the user did not pick.
void openOn(QComboBox* box, const QString& text)
{
    int at = -1;
    // Searching from the end makes the last of equal entries win: with a, b, b the text b opens on
    // 2.
    for (int i = box->count() - 1; i >= 0 && at < 0; --i)
        if (box->itemText(i) == text)
            at = i;
    box->setCurrentIndex(at);
    box->setProperty(csOpenedOn, at);
}

} // namespace

CLSimulationPointGeneratorItemDelegate::CLSimulationPointGeneratorItemDelegate(QObject* parent)
    : CLToolTipPlacedItemDelegate(parent)
{
}

// Copies the settings into members, so a later change of the settings takes effect only after
// another call.
void CLSimulationPointGeneratorItemDelegate::refreshEditorOptions()
{
    const CLEditorSettings settings({KeyParameterPrecision}, {KeyParameterFormat});
    EditorSignificandDigits = settings.digits(KeyParameterPrecision, CLEditorSettings::BuiltInEditorDigits);
    EditorFormat = settings.format(KeyParameterFormat);
    ReformatNumbersInDoubleSpinBox = settings.flag(KeyAutoParameterValueFormatOnSpot, false);
    RangeCheck = settings.flag(KeyCheckParameterRangeOnSpot, false);
    PrecisionCheck = settings.flag(KeyCheckParameterPrecisionOnSpot, true);
    ThousandSeparators = settings.flag(KeyUseThousandSeparatorsInParameters, true);
}

QSize CLSimulationPointGeneratorItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                                       const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// Tells a real pick from an editor that was opened and closed. Opened on 2 and left there gives
// false, moved to 0 gives true. A box opened on none holds -1, so whatever entry is then picked
// counts.
bool CLSimulationPointGeneratorItemDelegate::choiceMade(const QComboBox* box)
{
    if (!box || box->currentIndex() < 0)
        return false;
    const QVariant opened = box->property(csOpenedOn);
    return !opened.isValid() || opened.toInt() != box->currentIndex();
}

// Returning null leaves the cell without an editor. That is the result for a read-only delegate, a
// foreign model and cells none of the branches recognise, such as the switch state name.
QWidget* CLSimulationPointGeneratorItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                              const QModelIndex& index) const
{
    const CLSimulationPointGeneratorItemModel* model = generatorModel(index);
    if (readOnly() || !model || !index.isValid())
        return nullptr;
    QWidget* editor = nullptr;
    const QString current = index.data().toString();
    if (index == model->PlotTypeNameIndex) {
        std::list<std::string> names;
        model->possiblePlotTypeNames(names);
        QComboBox* box = newChooser(parent);
        int position = 0;
        for (const std::string& n : names)
            box->addItem(fromStdString(n), position++);
        openOn(box, current);
        editor = box;
    } else if (index == model->PointDistributionIndex) {
        QComboBox* box = newChooser(parent);
        // The item's data is the distribution number that setModelData() passes on, so it has to
        // match the position in csHowToDistributeNames.
        for (int i = 0; i < 2; ++i)
            box->addItem(QString::fromUtf8(csHowToDistributeNames[i]), i);
        openOn(box, current);
        editor = box;
    } else if (index == model->DimensionIndex) {
        auto* spin = new QSpinBox(parent);
        // The spin box itself keeps the dimension from 1 to MaximumDimension; setModelData() does
        // not check it again.
        spin->setMinimum(1);
        spin->setMaximum(int(CLSimulationPointsGeneratorD::MaximumDimension));
        spin->setValue(index.data().toInt());
        editor = spin;
    } else if (isRangeValueCell(model, index)) {
        QComboBox* box = newChooser(parent);
        int position = 0;
        // The blank entry lets the user take a property out of the range; it reaches the model as
        // an empty name. A cell that is already empty opens on it.
        box->addItem(QString(), position++);
        std::list<std::string> properties;
        // Row 0 is the number of points and takes integer properties; the limits and the shift
        // take real ones.
        if (index.row() == 0)
            model->possibleIntegerPropertyNames(properties);
        else
            model->possibleRealPropertyNames(properties);
        for (const std::string& p : properties) {
            std::list<std::string> components;
            model->possiblePropertyComponentNames(p, components);
            // A property without named components is offered by its bare name. Otherwise one entry
            // stands for each component, joined by the separator at which
            // setPropertyAndComponent() splits it again.
            if (components.empty())
                box->addItem(fromStdString(p), position++);
            for (const std::string& c : components)
                box->addItem(fromStdString(p + csDoubleColon + c), position++);
        }
        openOn(box, current);
        editor = box;
    }
    if (editor) {
        editor->setFocus();
        updateEditorGeometry(editor, option, index);
    }
    return editor;
}

// Views call this after createEditor() and again when the cell's data changes, so an empty body
// also keeps a pick not yet committed.
void CLSimulationPointGeneratorItemDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
    // The editors hold the cell's value from createEditor.
}

void CLSimulationPointGeneratorItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* abstractModel,
                                                          const QModelIndex& index) const
{
    auto* model = qobject_cast<CLSimulationPointGeneratorItemModel*>(abstractModel);
    if (!editor || !model)
        return;
    // Handled before the combo boxes because the spin box carries no opening mark; setDimension()
    // itself ignores an unchanged value.
    if (index == model->DimensionIndex) {
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            model->setDimension(spin->value());
        return;
    }
    // The cast gives null for another editor, which choiceMade() answers with false.
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!choiceMade(box))
        return;
    if (index == model->PlotTypeNameIndex)
        model->setPlotTypeName(toUtf8StdString(box->currentText()));
    else if (index == model->PointDistributionIndex)
        model->setHowToDistribute(box->currentData(Qt::UserRole).toInt());
    else if (isRangeValueCell(model, index))
        model->setPropertyAndComponent(toUtf8StdString(box->currentText()), index);
}

void CLSimulationPointGeneratorItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                                  const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}
