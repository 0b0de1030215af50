#ifndef ORVANE_PLOTTYPE_H
#define ORVANE_PLOTTYPE_H

#include "ErrorWarning.h"
#include "Units.h"

#include <list>
#include <string>
#include <vector>

namespace OrvaneNamespace {

// Indexed by CLPlotOptions::EnLineStyle and CLPlotOptions::EnScaleAxis.
const char* const csLineStyleNames[5] = {"", "Scatter", "Line", "Steps", "FSteps"};
const char* const csScaleNames[2] = {"Linear", "Logarithmic"};

} // namespace OrvaneNamespace

class CLPlotOptions {
public:
    enum EnLineStyle { UnDefined = 0, Scatter = 1, Line = 2, Steps = 3, FSteps = 4 };
    enum EnScaleAxis { LinearScale = 0, LogarithmicScale = 1 };

    // One axis; the unit is owned and may be null (no unit).
    struct STAxis {
        std::string Name;
        EnScaleAxis Scale = LinearScale;
        CLUnit* Unit = nullptr;
    };

    CLPlotOptions();
    CLPlotOptions(const CLPlotOptions& other);
    CLPlotOptions& operator=(const CLPlotOptions& other);
    ~CLPlotOptions();
    bool operator==(const CLPlotOptions& o) const;
    bool operator!=(const CLPlotOptions& o) const { return !(*this == o); }

    std::string title() const { return Title; }
    EnLineStyle lineStyle() const { return LineStyle; }
    bool isChannelData() const { return ChannelData; }
    long firstChannel() const { return FirstChannel; }
    long numberOfAxes() const { return static_cast<long>(Axes.size()); }
    long numberOfDependentVariableAxes() const { return NumberOfDependentVariableAxes; }
    std::string axisName(long axis) const;
    EnScaleAxis axisScale(long axis) const;
    CLUnit* axisUnit(long axis) const;

    void setTitle(const std::string& t) { Title = t; }
    void setLineStyle(EnLineStyle s) { LineStyle = s; }
    // Channel data count from the first channel; leaving channel data resets it.
    void setIsChannelData(bool on);
    void setFirstChannel(long c) { FirstChannel = c < 0 ? 0 : c; }
    // Resizes the axes (at least one); the dependent-variable axes stay fewer than the axes.
    void setNumberOfAxes(long n);
    void setNumberOfDependentVariableAxes(long n);
    bool setAxisName(long axis, const std::string& name);
    bool setAxisScale(long axis, EnScaleAxis scale);
    // Stores a copy (null clears).
    bool setAxisUnit(long axis, const CLUnit* unit);

    static const long MaximumNumberOfAxes = 16;

    std::string Title;
    EnLineStyle LineStyle = Line;
    bool ChannelData = false;
    long FirstChannel = 0;
    long NumberOfDependentVariableAxes = 1;
    std::vector<STAxis> Axes;

private:
    void releaseUnits();
};

class CLPlotType {
public:
    explicit CLPlotType(const std::string& name = std::string()) : Name(name) {}
    bool operator==(const CLPlotType& o) const;
    bool operator!=(const CLPlotType& o) const { return !(*this == o); }

    std::string name() const { return Name; }
    void setName(const std::string& n) { Name = n; }
    std::string shortExportName() const { return ShortExportName; }
    void setShortExportName(const std::string& n) { ShortExportName = n; }
    CLPlotOptions& options() { return Options; }
    const CLPlotOptions& options() const { return Options; }

    std::string Name;
    std::string ShortExportName;
    CLPlotOptions Options;
    std::list<std::string> Friends;
};

// Plot options of one state of the dependent variable switch.
class CLDependentVariablePlotOptions {
public:
    CLDependentVariablePlotOptions() = default;
    CLDependentVariablePlotOptions(const CLDependentVariablePlotOptions& other);
    CLDependentVariablePlotOptions& operator=(const CLDependentVariablePlotOptions& other);
    ~CLDependentVariablePlotOptions() { delete AxisUnit; }
    bool operator==(const CLDependentVariablePlotOptions& o) const;

    std::string title() const { return Title; }
    std::string axisName() const { return AxisName; }
    CLPlotOptions::EnLineStyle lineStyle() const { return LineStyle; }
    CLPlotOptions::EnScaleAxis axisScale() const { return AxisScale; }
    CLUnit* axisUnit() const { return AxisUnit; }
    // Stores a copy (null clears).
    void setAxisUnit(const CLUnit* unit);

    std::string Title;
    std::string AxisName;
    CLPlotOptions::EnLineStyle LineStyle = CLPlotOptions::Line;
    CLPlotOptions::EnScaleAxis AxisScale = CLPlotOptions::LinearScale;
    CLUnit* AxisUnit = nullptr; // owned; null = no unit
};

// The unit value that a plot axis or a dependent-variable plot option may keep for `unit`, made new
// into `out` (null for no unit: a value without group). A group with no unit name gives its default
// unit. ewNotOk (and null) for a group outside `units`, a unit the group lacks, or a prefix the
// unit cannot take.
OrvaneNamespace::EnErrorWarning axisUnitFor(const CLProtoUnitPUGroupRepository* units, const CLUnit& unit,
                                            CLUnit*& out);

#endif
