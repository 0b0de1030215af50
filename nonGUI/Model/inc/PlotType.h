#ifndef ORVANE_PLOTTYPE_H
#define ORVANE_PLOTTYPE_H

namespace OrvaneNamespace {

// Indexed by CLPlotOptions::EnLineStyle and CLPlotOptions::EnScaleAxis.
const char* const csLineStyleNames[5] = {"", "Scatter", "Line", "Steps", "FSteps"};
const char* const csScaleNames[2] = {"Linear", "Logarithmic"};

} // namespace OrvaneNamespace

#endif
