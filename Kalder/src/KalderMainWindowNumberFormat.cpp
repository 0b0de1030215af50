// Reads the number editors for the status bar. The plain number editor and the quantity editor
// are recognised here once they exist; until then no widget is a number editor.
//
// For a plain number editor:  Known, FormatText = numberFormatText(numberRepresentationFormat()),
//   ThousandSeparator = thousandSeparatorEnabled(), CheckPrecision = validatePrecisionEnabled(),
//   AutoFormat = autoReformat(); UnitsShown and AutoSIPrefix stay false.
// For a quantity editor: the same four from its inner number editor, UnitsShown = !isUnitPartHidden(),
//   AutoSIPrefix = autoPreferredSIPrefix().
#include "KalderMainWindow.h"

CLNumberFormatState describeNumberFormat(QWidget* w)
{
    CLNumberFormatState state;
    (void)w;
    return state;
}
