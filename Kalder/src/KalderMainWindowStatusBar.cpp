// The status bar: messages and the number format of the number editor that has the focus.
#include "KalderMainWindow.h"

#include "DoubleSpinBox.h"
#include "PhysicalQuantityBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>

// Shows in the status bar how the current number editor formats its value. A format update arrives
// with a widget, describeNumberFormat turns that widget into a CLNumberFormatState, and the main
// window copies the state into a label and four check boxes or hides them all. Data flows one way,
// from editor to status bar. createStatusBar has to run first for there to be anything to show.
// Format numbers 1, 2 and 3 give SCI, ENG and FIX, any other number an empty text.
QString numberFormatText(int representationFormat)
{
    switch (representationFormat) {
    case 1:
        return QStringLiteral("SCI");
    case 2:
        return QStringLiteral("ENG");
    case 3:
        return QStringLiteral("FIX");
    default:
        return QString();
    }
}

// Meant to run once per window, as each call creates and adds a new set of widgets.
void CLKalderMainWindow::createStatusBar()
{
    statusBar()->showMessage(tr("Ready"));
    // Created without a parent; addPermanentWidget below hands the label and the boxes to the
    // status bar, which then deletes them.
    NumberFormatLabel = new QLabel();
    ThousandSeparatorCheckBox = new QCheckBox(QStringLiteral("TSep"));
    CheckPrecisionCheckBox = new QCheckBox(QStringLiteral("Prec"));
    AutoFormatCheckBox = new QCheckBox(QStringLiteral("AF"));
    AutoSIPrefixFormatCheckBox = new QCheckBox(QStringLiteral("ASI"));
    statusBar()->addPermanentWidget(NumberFormatLabel, 0);
    statusBar()->addPermanentWidget(ThousandSeparatorCheckBox, 0);
    statusBar()->addPermanentWidget(CheckPrecisionCheckBox, 0);
    statusBar()->addPermanentWidget(AutoFormatCheckBox, 0);
    statusBar()->addPermanentWidget(AutoSIPrefixFormatCheckBox, 0);

    NumberFormatLabel->setToolTip(QStringLiteral(
        "<html>Number format: SCIentific, FIXed, ENGineering. To change this press the keys `S' (scientific), "
        "`F' (fixed) or `G' (engineering).</html>"));
    ThousandSeparatorCheckBox->setToolTip(QStringLiteral(
        "<html>It is checked when the space thousand separator should be shown. To change this press the key "
        "`T'.</html>"));
    CheckPrecisionCheckBox->setToolTip(
        QStringLiteral("<html>It is checked when the precision is checked. To change this press the key `P'.</html>"));
    AutoFormatCheckBox->setToolTip(QStringLiteral(
        "<html>It is checked when the number is automatically formated. To change this press the key `M'.</html>"));
    AutoSIPrefixFormatCheckBox->setToolTip(QStringLiteral(
        "<html>It is checked when the SI prefix is automatically formated. To change this press the key "
        "`Q'.</html>"));
    // The boxes only show the editor's state; they cannot be operated.
    for (QCheckBox* box :
         {ThousandSeparatorCheckBox, CheckPrecisionCheckBox, AutoFormatCheckBox, AutoSIPrefixFormatCheckBox}) {
        // Right-to-left layout puts the caption to the left of its box.
        box->setLayoutDirection(Qt::RightToLeft);
        box->setEnabled(false);
    }
    // Everything starts hidden, until an update comes from an editor whose format can be read.
    setHiddenDoubleFormatLabels(true, true);
}

// on means hide, not show. The SI prefix box needs a visible unit as well: (false, false) shows
// the label and three boxes but not this one, while (true, ...) hides all five.
void CLKalderMainWindow::setHiddenDoubleFormatLabels(bool on, bool isUnitShown)
{
    // The casts give the list a single element type, as a label and check boxes have no common one
    // that could be deduced.
    for (QWidget* w : {static_cast<QWidget*>(NumberFormatLabel), static_cast<QWidget*>(ThousandSeparatorCheckBox),
                       static_cast<QWidget*>(CheckPrecisionCheckBox), static_cast<QWidget*>(AutoFormatCheckBox)})
        if (w)
            w->setHidden(on);
    if (AutoSIPrefixFormatCheckBox)
        AutoSIPrefixFormatCheckBox->setHidden(on || !isUnitShown);
}

void CLKalderMainWindow::onDoubleSpinboxFormatUpdated(QWidget* w)
{
    const CLNumberFormatState state = describeNumberFormat(w);
    // A widget that is neither kind of editor hides the fields, so the format of the previous
    // editor does not stay on display.
    if (!state.Known) {
        setHiddenDoubleFormatLabels(true, true);
        return;
    }
    setHiddenDoubleFormatLabels(false, state.UnitsShown);
    if (NumberFormatLabel)
        NumberFormatLabel->setText(state.FormatText);
    // setChecked works on a disabled box too; disabling blocks the user, not the program.
    if (ThousandSeparatorCheckBox)
        ThousandSeparatorCheckBox->setChecked(state.ThousandSeparator);
    if (CheckPrecisionCheckBox)
        CheckPrecisionCheckBox->setChecked(state.CheckPrecision);
    if (AutoFormatCheckBox)
        AutoFormatCheckBox->setChecked(state.AutoFormat);
    if (AutoSIPrefixFormatCheckBox)
        AutoSIPrefixFormatCheckBox->setChecked(state.AutoSIPrefix);
}

// The number editors the status bar reads: the plain number editor and the quantity editor.
namespace {

// Relies on both editor classes having getters of the same names, so they need no common base
// class for this. Another editor type needs these four getters and its own branch in
// describeNumberFormat.
template <class Editor> void readNumberFormat(const Editor* editor, CLNumberFormatState& state)
{
    state.Known = true;
    state.FormatText = numberFormatText(editor->numberRepresentationFormat());
    state.ThousandSeparator = editor->thousandSeparatorEnabled();
    state.CheckPrecision = editor->validatePrecisionEnabled();
    state.AutoFormat = editor->autoReformat();
}

} // namespace

CLNumberFormatState describeNumberFormat(QWidget* w)
{
    // Known is set in readNumberFormat alone, so a widget that matches neither cast comes back
    // with the default state. A null w does too, since qobject_cast gives null for null.
    CLNumberFormatState state;
    if (const auto* spin = qobject_cast<const CLDoubleSpinBox*>(w)) {
        readNumberFormat(spin, state);
    } else if (const auto* box = qobject_cast<const CLPhysicalQuantityBox*>(w)) {
        readNumberFormat(box, state);
        // Set for the quantity editor only; for the plain number editor both fields keep their
        // defaults. The editor reports whether the unit is hidden, hence the negation.
        state.UnitsShown = !box->isUnitPartHidden();
        state.AutoSIPrefix = box->autoPreferredSIPrefix();
    }
    return state;
}
