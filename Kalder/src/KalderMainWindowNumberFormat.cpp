// Reads the number editors for the status bar: the plain number editor and the quantity editor.
#include "KalderMainWindow.h"

#include "DoubleSpinBox.h"
#include "PhysicalQuantityBox.h"

namespace {

// Copies the number format settings of an editor widget into a CLNumberFormatState:
// describeNumberFormat finds out the kind of editor, and this template reads what both kinds have
// in common.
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
    // A null pointer or a widget of another kind fails both casts, and the state is returned as it
    // was constructed.
    CLNumberFormatState state;
    if (const auto* spin = qobject_cast<const CLDoubleSpinBox*>(w)) {
        readNumberFormat(spin, state);
    } else if (const auto* box = qobject_cast<const CLPhysicalQuantityBox*>(w)) {
        readNumberFormat(box, state);
        state.UnitsShown = !box->isUnitPartHidden();
        state.AutoSIPrefix = box->autoPreferredSIPrefix();
    }
    return state;
}
