/*
 * Shows an axis unit as rows in an item model and turns edits of those rows into new units.
 * refresh writes a unit into the rows, unitRowChooser supplies the combo box for a row, and
 * chosenUnit reads the user's pick back. The with... methods build a changed copy of a unit and
 * leave the original alone, so a caller can submit the copy before touching the screen. Choosers
 * remember the index they opened on, and choiceChanged compares against it, so closing one without
 * a new pick is no edit.
 */
#include "AxisUnitRows.h"

#include "PlotType.h"
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

// Indexed by row number: refresh writes entry r into row r, so the order must agree with the row
// constants used for the value cells.
const char* const csUnitRowLabels[CLAxisUnitRows::RowCount] = {"Unit Group", "Unit", "SI Prefix",
                                                                "SI Prefix is fixed", "centi, hecto is allowed"};
const char* const csInitialChoice = "OrvaneInitialChoice";

int checkState(bool on) { return on ? Qt::Checked : Qt::Unchecked; }

QComboBox* newChooser(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setEditable(false);
    return box;
}

// The last entry that reads `text`, else the first; remembered as the value the chooser opened on.
void startOn(QComboBox* box, int current)
{
    // An index of -1 means nothing matched, and the chooser opens on entry 0. The index is read
    // back from the box afterwards because an empty box stays at -1 whatever is asked of it.
    box->setCurrentIndex(current < 0 ? 0 : current);
    box->setProperty(csInitialChoice, box->currentIndex());
}

// Scans from the end, so among equal texts the highest index wins, whereas numberedChooser takes
// the lowest. Returns -1 without a match.
int lastEntryReading(const QComboBox* box, const QString& text)
{
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemText(i) == text)
            return i;
    return -1;
}

} // namespace

// With `changePrefixOnly` just the unit names and the prefix row are rewritten. The group, unit
// and flag cells and the row hiding stay as they were, so a caller that changed a flag has to
// write that cell itself.
void CLAxisUnitRows::refresh(QStandardItemModel* model, const QModelIndex& unitRoot, const CLUnit* unit,
                             bool changePrefixOnly, const RowHider& hideRow)
{
    if (!model || !unitRoot.isValid())
        return;
    const QModelIndex value = unitRoot.sibling(unitRoot.row(), 1);
    model->setData(value, shortUnitNameBelongingToThis(unit), Qt::DisplayRole);
    model->setData(value, unitNameBelongingToThis(unit), Qt::ToolTipRole);
    // Child rows are built when there are none, on first use or after a removal below. Columns
    // come first: without a second column, index(row, 1) is invalid and the values would have no
    // cell.
    if (model->rowCount(unitRoot) == 0) {
        if (model->columnCount(unitRoot) < 2)
            model->insertColumns(0, 2 - model->columnCount(unitRoot), unitRoot);
        model->insertRows(0, RowCount, unitRoot);
        for (int r = 0; r < RowCount; ++r)
            model->setData(model->index(r, 0, unitRoot), QString::fromLatin1(csUnitRowLabels[r]));
    }
    // A missing unit has no details to show, so the child rows go. The next refresh finds none and
    // builds them again.
    if (!protoUnitBelongingToThis(unit) || !unit || unit->noUnit()) {
        model->removeRows(0, model->rowCount(unitRoot), unitRoot);
        return;
    }
    auto cell = [&](int row) { return model->index(row, 1, unitRoot); };
    if (!changePrefixOnly) {
        model->setData(cell(UnitGroupRow), fromStdString(unit->unitGroupName()));
        model->setData(cell(UnitRow), fromStdString(unit->current()));
    }
    model->setData(cell(SIPrefixRow), SIPrefixSymbol(unit->currentSIPrefix()), Qt::DisplayRole);
    model->setData(cell(SIPrefixRow), SIPrefixHelpText(unit->currentSIPrefix()), Qt::ToolTipRole);
    if (changePrefixOnly)
        return;
    model->setData(cell(PrefixFixedRow), checkState(unit->hasFixedPrefix()), Qt::CheckStateRole);
    model->setData(cell(CentiHectoRow), checkState(unit->isCentiHectoAllowed()), Qt::CheckStateRole);
    // Reported for both outcomes, so rows hidden for one unit reappear when the next one can take
    // a prefix.
    const bool hide = !unit->isPrefixPossible();
    if (hideRow)
        for (int r : {SIPrefixRow, PrefixFixedRow, CentiHectoRow})
            hideRow(r, unitRoot, hide);
}

// The dimensionless entry comes first, so the chooser also opens there when `currentGroup` is not
// listed. It is offered even when no group names come back.
QComboBox* CLAxisUnitRows::unitGroupChooser(QWidget* parent, const CLProtoUnitPUGroupRepositoryUnicoded* units,
                                            const QString& currentGroup)
{
    if (!units)
        return nullptr;
    std::list<std::string>* names = nullptr;
    units->fillWithUnitGroupNames(names);
    // Frees the name list on every way out; `names` stays usable until then.
    std::unique_ptr<std::list<std::string>> owned(names);
    QComboBox* box = newChooser(parent);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->addItem(dimensionless());
    if (names)
        for (const std::string& n : *names)
            box->addItem(fromStdString(n));
    startOn(box, lastEntryReading(box, currentGroup));
    return box;
}

// Has no entry of its own to offer, so without a group or units in it the result is null and no
// editor opens.
QComboBox* CLAxisUnitRows::unitChooser(QWidget* parent, const CLUnit* unit, const QString& currentUnit)
{
    if (!unit || !unit->unitGroup())
        return nullptr;
    std::list<std::string>* names = nullptr;
    unit->unitGroup()->possibilities(names);
    std::unique_ptr<std::list<std::string>> owned(names);
    if (!names || names->empty())
        return nullptr;
    QComboBox* box = newChooser(parent);
    for (const std::string& n : *names)
        box->addItem(fromStdString(n));
    startOn(box, lastEntryReading(box, currentUnit));
    return box;
}

QComboBox* CLAxisUnitRows::prefixChooser(QWidget* parent, const CLUnit* unit)
{
    if (!unit || !unit->isPrefixPossible())
        return nullptr;
    QComboBox* box = newChooser(parent);
    int current = -1, none = -1;
    for (int p = yotta; p >= yocto; --p) {
        const EnSIPrefixes prefix = static_cast<EnSIPrefixes>(p);
        if (!unit->isCentiHectoAllowed() && CLUnit::isPrefixCentiHecto(prefix))
            continue;
        box->addItem(SIPrefixSymbol(p));
        const int at = box->count() - 1;
        box->setItemData(at, SIPrefixHelpText(p), Qt::ToolTipRole);
        // Positions shift when centi and hecto are left out, so the entry carries its prefix
        // itself; chosenUnit reads it back under the same role.
        box->setItemData(at, p, PrefixRole);
        if (prefix == unit->currentSIPrefix())
            current = at;
        if (prefix == noPrefix)
            none = at;
    }
    // A shortened list has another prefix at position 10; the fallback is the entry without one.
    startOn(box, current >= 0 ? current : none);
    return box;
}

QComboBox* CLAxisUnitRows::numberedChooser(QWidget* parent, const char* const* texts, int count,
                                           const QString& current)
{
    QComboBox* box = newChooser(parent);
    for (int i = 0; i < count; ++i)
        box->addItem(QString::fromUtf8(texts[i]), i);
    int at = -1;
    for (int i = 0; i < count && at < 0; ++i)
        if (box->itemText(i) == current)
            at = i;
    startOn(box, at);
    return box;
}

// Compares positions, not texts: opened on entry 3 and closed on 3 is no change, closed on 4 is
// one. A box that did not pass through startOn has no remembered index and counts as changed.
bool CLAxisUnitRows::choiceChanged(const QComboBox* chooser)
{
    if (!chooser)
        return false;
    const QVariant initial = chooser->property(csInitialChoice);
    return !initial.isValid() || initial.toInt() != chooser->currentIndex();
}

// The old unit name, prefix and flags belong to the old group, so all of them are reset; a null
// `group` is passed on as it is.
CLUnit CLAxisUnitRows::withGroup(CLUnitGroup* group) { return CLUnit(group, std::string(), noPrefix, false, false); }

CLUnit CLAxisUnitRows::withUnit(const CLUnit& unit, const std::string& unitName)
{
    return CLUnit(unit.unitGroup(), unitName, noPrefix, false, false);
}

// Keeps the name and both flags, unlike withUnit, which resets prefix and flags.
CLUnit CLAxisUnitRows::withPrefix(const CLUnit& unit, EnSIPrefixes prefix)
{
    return CLUnit(unit.unitGroup(), unit.current(), prefix, unit.hasFixedPrefix(), unit.isCentiHectoAllowed());
}

CLUnit CLAxisUnitRows::withFlagTurned(const CLUnit& unit, int row, bool& prefixChanged)
{
    prefixChanged = false;
    CLUnit turned = withPrefix(unit, unit.currentSIPrefix());
    if (row == PrefixFixedRow) {
        turned.fixPrefix(!unit.hasFixedPrefix());
    } else if (row == CentiHectoRow) {
        // A unit must not keep a prefix that its flag forbids. With hecto current and the flag on,
        // turning the flag off also sets noPrefix, and prefixChanged tells the caller to redraw
        // the prefix row.
        if (unit.isCentiHectoAllowed() && CLUnit::isPrefixCentiHecto(unit.currentSIPrefix())) {
            turned.setCurrentPrefix(noPrefix);
            prefixChanged = true;
        }
        turned.allowCentiHecto(!unit.isCentiHectoAllowed());
    }
    return turned;
}

QWidget* CLAxisUnitRows::unitRowChooser(QWidget* parent, const CLProtoUnitPUGroupRepositoryUnicoded* units,
                                        const CLUnit* unit, const QModelIndex& index)
{
    switch (index.row()) {
    case UnitGroupRow:
        return unitGroupChooser(parent, units, index.sibling(index.row(), 1).data().toString());
    case UnitRow:
        return unitChooser(parent, unit, index.data().toString());
    case SIPrefixRow:
        return prefixChooser(parent, unit);
    default:
        return nullptr;
    }
}

// For an unchanged chooser the result comes back as constructed, with neither Kind nor Text
// assigned.
CLAxisUnitRows::STChosenUnit CLAxisUnitRows::chosenUnit(const QComboBox* chooser, int row)
{
    STChosenUnit chosen;
    if (!choiceChanged(chooser))
        return chosen;
    chosen.Text = toUtf8StdString(chooser->currentText());
    if (row == UnitGroupRow) {
        chosen.Kind = STChosenUnit::Group;
    } else if (row == UnitRow) {
        chosen.Kind = STChosenUnit::Unit;
    } else if (row == SIPrefixRow) {
        chosen.Kind = STChosenUnit::SIPrefix;
        chosen.ChosenPrefix = static_cast<EnSIPrefixes>(chooser->currentData(PrefixRole).toInt());
    }
    return chosen;
}

bool CLAxisUnitRows::turnedCheckState(const QModelIndex& cell, int& newState)
{
    const QVariant state = cell.data(Qt::CheckStateRole);
    if (!state.isValid())
        return false;
    // Any state other than Checked, a partial one included, turns to Checked. The cell itself is
    // not written here.
    newState = state.toInt() != Qt::Checked ? Qt::Checked : Qt::Unchecked;
    return true;
}

QString CLAxisUnitRows::lineStyleText(long style)
{
    // Styles 0 to 4 have a name; -1 or 5 gives an empty text instead of a read outside the table.
    return style >= 0 && style < 5 ? QString::fromUtf8(csLineStyleNames[style]) : QString();
}

QString CLAxisUnitRows::scaleText(long scale)
{
    return scale >= 0 && scale < 2 ? QString::fromUtf8(csScaleNames[scale]) : QString();
}
