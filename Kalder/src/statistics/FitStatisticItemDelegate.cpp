/*
 * Supplies the editors for the cells of a fit statistic's tree, writes their results to the model
 * and provides a spin box for values of type long. createEditor picks an editor by comparing the
 * index with those stored in the model: text fields for names, combo boxes for choices, spin boxes
 * for parameter values. setEditorData fills only the text fields, as the others get their content
 * on creation, and setModelData repeats the comparison to find the right setter. Two further cells
 * react to a double click in editorEvent instead. Number settings read by refreshEditorOptions
 * apply to editors created afterwards.
 */
#include "FitStatisticItemDelegate.h"

#include "EditorHelpers.h"
#include "EditorSettings.h"
#include "FitStatisticItemModel.h"
#include "FitStatisticRepository.h"
#include "stringConstants.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegExpValidator>
#include <climits>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

// Set once the user picks an entry, so that merely opening and leaving a combo box commits nothing.
const char* const csChosenProperty = "orvaneUserChose";

// Qt emits activated when the user picks an entry, but not for setCurrentIndex, so the
// preselection made in createEditor does not count as a choice.
QComboBox* choiceEditor(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setEditable(false);
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo,
                     [combo](int) { combo->setProperty(csChosenProperty, true); });
    return combo;
}

// Picking the entry already shown counts as well, since activated is emitted then too. A box with
// nothing selected has index -1 and does not count.
bool userChose(const QComboBox* combo) { return combo->property(csChosenProperty).toBool() && combo->currentIndex() >= 0; }

// The check of group matters because a top-level index has an invalid parent, which equals an
// invalid group: without it, top-level cells would pass as children of a group that the model has
// not set.
bool isChildOf(const QModelIndex& index, const QModelIndex& group)
{
    return group.isValid() && index.parent() == group;
}

// Names lie one level below a parameter group and values two levels below; createEditor and
// setModelData rely on this to tell them apart.
bool isGrandchildOf(const QModelIndex& index, const QModelIndex& group)
{
    return group.isValid() && index.parent().isValid() && index.parent().parent() == group;
}

bool isFunctionNameCell(const CLFitStatisticItemModel* m, const QModelIndex& index)
{
    return index == m->FitStatiFuncNameIndex || index == m->DFitStatiFuncNameIndex ||
           index == m->ApproxDDFitStatiFuncNameIndex || index == m->FitStatiDApproxDDFuncNameIndex ||
           index == m->SqRootVecFuncNameIndex || index == m->DSqRootVecFuncNameIndex;
}

// These cells are filled by setEditorData with their displayed text. A cell that gets a new text
// field in createEditor has to be added here too.
bool isLineEditCell(const CLFitStatisticItemModel* m, const QModelIndex& index)
{
    return index == m->NameStIndex || index == m->HelpPrefixIndex || isFunctionNameCell(m, index) ||
           isChildOf(index, m->RealParIndex) || isChildOf(index, m->IntParIndex);
}

} // namespace

// ---------------------------------------------------------------------------------------------

CLLongSpinBox::CLLongSpinBox(QWidget* parent) : QAbstractSpinBox(parent), Minimum(LONG_MIN), Maximum(LONG_MAX)
{
    // Typed text becomes the value when editing ends, so Value can lag behind the visible text
    // until interpretTypedText runs.
    connect(this, &QAbstractSpinBox::editingFinished, this, &CLLongSpinBox::interpretTypedText);
    lineEdit()->setText(QString::number(qlonglong(Value)));
}

// Clamps instead of refusing: with a range of 0 to 100, 250 becomes 100.
void CLLongSpinBox::setValue(long v)
{
    Value = qBound(Minimum, v, Maximum);
    lineEdit()->setText(QString::number(qlonglong(Value)));
}

// A reversed range shrinks to its minimum: setRange(10, 5) gives 10 to 10. Setting the value again
// clamps it to the new range and renews the text.
void CLLongSpinBox::setRange(long minimum, long maximum)
{
    Minimum = minimum;
    Maximum = qMax(minimum, maximum);
    setValue(Value);
}

// Numbers outside the range are Intermediate so that typing can go on: with a range of 10 to 50,
// the 3 of 30 has to be let through. Letters and numbers beyond 64 bits are Invalid, and Qt
// rejects such input.
QValidator::State CLLongSpinBox::validate(QString& input, int&) const
{
    const QString t = input.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+"))
        return QValidator::Intermediate;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)
        return QValidator::Invalid;
    return v >= Minimum && v <= Maximum ? QValidator::Acceptable : QValidator::Intermediate;
}

// Text that is not acceptable when editing ends gives way to the last accepted value.
void CLLongSpinBox::fixup(QString& input) const { input = QString::number(qlonglong(Value)); }

// Unlike setValue, this does not clamp: with a range of 0 to 100 and a value of 7, a typed 250
// brings back 7. The range is checked in qlonglong before the cast, because long has 32 bits on
// some platforms and would cut off a larger number.
void CLLongSpinBox::interpretTypedText()
{
    bool ok = false;
    const qlonglong v = lineEdit()->text().trimmed().toLongLong(&ok);
    setValue(ok && v >= Minimum && v <= Maximum ? long(v) : Value);
}

void CLLongSpinBox::stepBy(int steps)
{
    // Takes over text still being typed, so that the step starts from the number the user sees.
    interpretTypedText();
    long v = Value;
    if (steps > 0)
        v = Maximum - v < steps ? Maximum : v + steps;
    else if (steps < 0)
        v = v - Minimum < -long(steps) ? Minimum : v + steps;
    setValue(v);
    selectAll();
}

QAbstractSpinBox::StepEnabled CLLongSpinBox::stepEnabled() const
{
    StepEnabled e = StepNone;
    if (Value > Minimum)
        e |= StepDownEnabled;
    if (Value < Maximum)
        e |= StepUpEnabled;
    return e;
}

// ---------------------------------------------------------------------------------------------

CLFitStatisticItemDelegate::CLFitStatisticItemDelegate(QObject* parent) : QItemDelegate(parent) {}

CLFitStatisticItemDelegate::~CLFitStatisticItemDelegate() = default;

// The settings are kept in members that createEditor copies into each new CLDoubleSpinBox; a box
// already open keeps those it was created with.
void CLFitStatisticItemDelegate::refreshEditorOptions()
{
    // Missing or unusable shared settings fall back to built-in values, never to 0 digits.
    const CLEditorSettings settings({KeyParameterPrecision}, {KeyParameterFormat});
    EditorSignificandDigits = settings.digits(KeyParameterPrecision, CLEditorSettings::BuiltInEditorDigits);
    EditorFormat = CLDoubleSpinBox::EnNumberRepresentationFormat(settings.format(KeyParameterFormat));
    ReformatNumbersInDoubleSpinBox = settings.flag(KeyAutoParameterValueFormatOnSpot, false);
    RangeCheck = settings.flag(KeyCheckParameterRangeOnSpot, false);
    PrecisionCheck = settings.flag(KeyCheckParameterPrecisionOnSpot, true);
    ThousandSeparators = settings.flag(KeyUseThousandSeparatorsInParameters, true);
}

QSize CLFitStatisticItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

QWidget* CLFitStatisticItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    const auto* m = qobject_cast<const CLFitStatisticItemModel*>(index.model());
    // Returning no editor leaves the cell uneditable. Testing the index also keeps an invalid one
    // from matching a stored index that the model has not set.
    if (ReadOnly || !m || !index.isValid())
        return nullptr;
    QWidget* editor = nullptr;
    if (index == m->NameStIndex) {
        // No validator: the repository judges statistic names and says why it refuses one.
        editor = QItemDelegate::createEditor(parent, option, index);
    } else if (index == m->NormalizationEffectIndex) {
        QComboBox* combo = choiceEditor(parent);
        const int shown = index.data(Qt::UserRole).toInt();
        // Effects run from -1 to 1 but the texts from 0 to 2, so effect 0 takes text 1. The effect
        // itself is stored as item data, which setModelData reads back.
        for (int effect = -1; effect <= 1; ++effect) {
            combo->addItem(QString::fromLatin1(csEffectOfNormalization[effect + 1]), effect);
            if (effect == shown)
                combo->setCurrentIndex(combo->count() - 1);
        }
        editor = combo;
    } else if (isFunctionNameCell(m, index) || isChildOf(index, m->RealParIndex) ||
               isChildOf(index, m->IntParIndex)) {
        return createNameEditor(this, parent, option, index, QRegExp(RegExpForNames, Qt::CaseSensitive, QRegExp::RegExp));
    } else if (index == m->HelpPrefixIndex) {
        return createNameEditor(this, parent, option, index,
                                QRegExp(RegExpForHelpPrefix, Qt::CaseSensitive, QRegExp::RegExp));
    } else if (index == m->GoodnessOfFitStatisticNameIndex || index == m->ParameterErrorStatisticNameIndex) {
        if (!m->repository())
            return nullptr;
        const bool goodness = index == m->GoodnessOfFitStatisticNameIndex;
        QComboBox* combo = choiceEditor(parent);
        const QString shown = index.data().toString();
        int current = -1;
        for (const CLFitStatistic* s : m->repository()->FitStatisticList) {
            // One list of statistics serves both cells; each offers only those whose own test for
            // that role succeeds.
            if (!s || !(goodness ? s->hasChiSquareDistributionAtLeastAsymptotically()
                                 : s->mayBeParameterErrorStatistic()))
                continue;
            combo->addItem(fromStdString(s->name()));
            if (fromStdString(s->name()) == shown)
                current = combo->count() - 1;
        }
        // A cell naming no listed statistic opens with nothing chosen, so leaving it changes nothing.
        combo->setCurrentIndex(current);
        editor = combo;
    } else if (isGrandchildOf(index, m->RealParIndex)) {
        auto* box = new CLDoubleSpinBox(true, parent);
        box->setIsThisWidgetAlone(true);
        box->setPrecision(EditorSignificandDigits);
        box->setNumberRepresentationFormat(EditorFormat);
        box->setAutoReformat(ReformatNumbersInDoubleSpinBox);
        box->enableValidateRange(RangeCheck);
        box->enableValidatePrecision(PrecisionCheck);
        box->enableThousandSeparator(ThousandSeparators);
        // The number comes from the tooltip role, not from the displayed text. Precision and
        // format are set before it so that they already apply when it is shown.
        box->setValue(index.data(Qt::ToolTipRole).toDouble());
        box->selectAll();
        connect(box, &CLDoubleSpinBox::invalidMemo, this, &CLFitStatisticItemDelegate::invalidMemo,
                Qt::UniqueConnection);
        connect(box, &CLDoubleSpinBox::spinboxFormatUpdated, this, &CLFitStatisticItemDelegate::spinboxFormatUpdated,
                Qt::UniqueConnection);
        // The signal is not const while createEditor is, hence the cast. Listeners hear of the new
        // box at once, without waiting for a signal from the box itself.
        Q_EMIT const_cast<CLFitStatisticItemDelegate*>(this)->spinboxFormatUpdated(box);
        editor = box;
    } else if (isGrandchildOf(index, m->IntParIndex)) {
        auto* box = new CLLongSpinBox(parent);
        box->setValue(CLFitStatisticItemModel::integerValueAt(index));
        box->selectAll();
        editor = box;
    }
    if (editor)
        editor->setFocus();
    return editor;
}

// A view calls this after creating an editor and again when the cell's data changes. Combo and
// spin boxes are passed over, so a choice or number in progress is not overwritten.
void CLFitStatisticItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const auto* m = qobject_cast<const CLFitStatisticItemModel*>(index.model());
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (m && line && index.isValid() && isLineEditCell(m, index))
        line->setText(index.data().toString());
}

void CLFitStatisticItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const
{
    auto* m = qobject_cast<CLFitStatisticItemModel*>(model);
    if (!m || !index.isValid())
        return;
    auto* line = qobject_cast<QLineEdit*>(editor);
    auto* combo = qobject_cast<QComboBox*>(editor);
    // The model call comes last: a rename rebuilds the whole model.
    if (line) {
        const std::string text = nameFromEditor(line);
        if (index == m->NameStIndex)
            m->setName(text);
        else if (index == m->HelpPrefixIndex)
            m->setHelpPrefix(text);
        else if (isFunctionNameCell(m, index))
            m->setFunctionName(text, index);
        else if (isChildOf(index, m->RealParIndex))
            m->renameRealParameterAtIndex(text, index);
        else if (isChildOf(index, m->IntParIndex))
            m->renameIntegerParameterAtIndex(text, index);
    } else if (combo) {
        if (!userChose(combo))
            return;
        if (index == m->NormalizationEffectIndex)
            m->setNormalizationEffect(combo->currentData(Qt::UserRole).toInt());
        else if (index == m->GoodnessOfFitStatisticNameIndex)
            m->setGoodnessOfFitStatistic(toUtf8StdString(combo->currentText()));
        else if (index == m->ParameterErrorStatisticNameIndex)
            m->setParameterErrorStatistic(toUtf8StdString(combo->currentText()));
    } else if (auto* box = qobject_cast<CLDoubleSpinBox*>(editor)) {
        if (isGrandchildOf(index, m->RealParIndex)) {
            // Takes over text still being typed before the value is read.
            box->interpretText();
            m->setRealParameterValueAtIndex(box->value(), index);
        }
    } else if (auto* box = qobject_cast<CLLongSpinBox*>(editor)) {
        if (isGrandchildOf(index, m->IntParIndex)) {
            box->interpretTypedText();
            m->setIntegerParameterValueAtIndex(box->value(), index);
        }
    }
}

// A left double click on either of two cells goes to the model instead of opening an editor;
// returning true tells the view that the event is used up. A double click with another button ends
// here with false, and other events go to the base class.
bool CLFitStatisticItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                             const QStyleOptionViewItem& option, const QModelIndex& index)
{
    auto* m = qobject_cast<CLFitStatisticItemModel*>(model);
    if (m && index.isValid() && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        if (index == m->AtLeastAsympChiSqDistIndex) {
            m->revertAtLeastAsymptoticallyChiSquare(index);
            return true;
        }
        if (index == m->MayBeParameterErrorStatisticIndex) {
            m->revertMayBeParameterErrorStatistic(index);
            return true;
        }
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}
