/*
 * Keeps the display settings of plots, with value semantics over axis units held by raw pointer,
 * and turns a requested unit into one that a unit group really offers. Copying clones the units
 * and destruction deletes them, so a copy and its source do not share any. Setters that take an
 * axis index refuse one outside the current count, while the getters fall back to an empty name,
 * linear scale or null. The axis count and the dependent axis count are clamped together, because
 * the limit of the second follows from the first.
 */
#include "PlotType.h"

#include "OwnedPointers.h"

using namespace OrvaneNamespace;

CLPlotOptions::CLPlotOptions() : Axes(2) {}

CLPlotOptions::CLPlotOptions(const CLPlotOptions& other)
    : Title(other.Title), LineStyle(other.LineStyle), ChannelData(other.ChannelData),
      FirstChannel(other.FirstChannel), NumberOfDependentVariableAxes(other.NumberOfDependentVariableAxes),
      Axes(other.Axes)
{
    // The member copy above brought over the other object's raw pointers. Replacing them with
    // clones gives this object its own units; otherwise both destructors would delete the same
    // ones.
    for (STAxis& a : Axes)
        a.Unit = cloneOwned(a.Unit);
}

CLPlotOptions& CLPlotOptions::operator=(const CLPlotOptions& other)
{
    if (this != &other) {
        // Cloning comes first, so an exception there leaves this object as it was. After the swap
        // below, copy holds the old axes, whose units releaseUnits() has already set to null, so
        // its destructor deletes nothing twice.
        CLPlotOptions copy(other);
        releaseUnits();
        Title = copy.Title;
        LineStyle = copy.LineStyle;
        ChannelData = copy.ChannelData;
        FirstChannel = copy.FirstChannel;
        NumberOfDependentVariableAxes = copy.NumberOfDependentVariableAxes;
        Axes.swap(copy.Axes);
    }
    return *this;
}

CLPlotOptions::~CLPlotOptions() { releaseUnits(); }

void CLPlotOptions::releaseUnits()
{
    for (STAxis& a : Axes) {
        delete a.Unit;
        a.Unit = nullptr;
    }
}

bool CLPlotOptions::operator==(const CLPlotOptions& o) const
{
    if (Title != o.Title || LineStyle != o.LineStyle || ChannelData != o.ChannelData ||
        FirstChannel != o.FirstChannel || NumberOfDependentVariableAxes != o.NumberOfDependentVariableAxes ||
        Axes.size() != o.Axes.size())
        return false;
    for (std::size_t i = 0; i < Axes.size(); ++i)
        if (Axes[i].Name != o.Axes[i].Name || Axes[i].Scale != o.Axes[i].Scale ||
            !equalOwned(Axes[i].Unit, o.Axes[i].Unit))
            return false;
    return true;
}

std::string CLPlotOptions::axisName(long axis) const
{
    return axis >= 0 && axis < numberOfAxes() ? Axes[static_cast<std::size_t>(axis)].Name : std::string();
}

CLPlotOptions::EnScaleAxis CLPlotOptions::axisScale(long axis) const
{
    return axis >= 0 && axis < numberOfAxes() ? Axes[static_cast<std::size_t>(axis)].Scale : LinearScale;
}

CLUnit* CLPlotOptions::axisUnit(long axis) const
{
    return axis >= 0 && axis < numberOfAxes() ? Axes[static_cast<std::size_t>(axis)].Unit : nullptr;
}

void CLPlotOptions::setIsChannelData(bool on)
{
    ChannelData = on;
    if (!on)
        FirstChannel = 0;
}

void CLPlotOptions::setNumberOfAxes(long n)
{
    if (n < 1)
        n = 1;
    if (n > MaximumNumberOfAxes)
        n = MaximumNumberOfAxes;
    // Units of axes about to be cut off are deleted by hand, since resize() would drop the raw
    // pointers and leak them.
    for (std::size_t i = static_cast<std::size_t>(n); i < Axes.size(); ++i)
        delete Axes[i].Unit;
    Axes.resize(static_cast<std::size_t>(n));
    // Fewer axes can make the dependent count too large, so it is clamped again: going from 3 axes
    // with 2 dependent to 2 axes leaves 1 dependent.
    setNumberOfDependentVariableAxes(NumberOfDependentVariableAxes);
}

void CLPlotOptions::setNumberOfDependentVariableAxes(long n)
{
    // One axis is kept back as independent, except with a single axis, where the dependent count
    // is still 1.
    const long most = numberOfAxes() > 1 ? numberOfAxes() - 1 : 1;
    NumberOfDependentVariableAxes = n < 1 ? 1 : (n > most ? most : n);
}

bool CLPlotOptions::setAxisName(long axis, const std::string& name)
{
    if (axis < 0 || axis >= numberOfAxes())
        return false;
    Axes[static_cast<std::size_t>(axis)].Name = name;
    return true;
}

bool CLPlotOptions::setAxisScale(long axis, EnScaleAxis scale)
{
    if (axis < 0 || axis >= numberOfAxes() || (scale != LinearScale && scale != LogarithmicScale))
        return false;
    Axes[static_cast<std::size_t>(axis)].Scale = scale;
    return true;
}

bool CLPlotOptions::setAxisUnit(long axis, const CLUnit* unit)
{
    if (axis < 0 || axis >= numberOfAxes())
        return false;
    CLUnit*& slot = Axes[static_cast<std::size_t>(axis)].Unit;
    // Cloning before the delete lets the caller pass the unit already stored in this slot.
    // Pointers obtained earlier from axisUnit() for this axis are invalid afterwards.
    CLUnit* copy = cloneOwned(unit);
    delete slot;
    slot = copy;
    return true;
}

bool CLPlotType::operator==(const CLPlotType& o) const
{
    return Name == o.Name && ShortExportName == o.ShortExportName && Options == o.Options && Friends == o.Friends;
}

CLDependentVariablePlotOptions::CLDependentVariablePlotOptions(const CLDependentVariablePlotOptions& other)
    : Title(other.Title), AxisName(other.AxisName), LineStyle(other.LineStyle), AxisScale(other.AxisScale),
      AxisUnit(cloneOwned(other.AxisUnit))
{
}

CLDependentVariablePlotOptions&
CLDependentVariablePlotOptions::operator=(const CLDependentVariablePlotOptions& other)
{
    if (this != &other) {
        Title = other.Title;
        AxisName = other.AxisName;
        LineStyle = other.LineStyle;
        AxisScale = other.AxisScale;
        setAxisUnit(other.AxisUnit);
    }
    return *this;
}

bool CLDependentVariablePlotOptions::operator==(const CLDependentVariablePlotOptions& o) const
{
    return Title == o.Title && AxisName == o.AxisName && LineStyle == o.LineStyle && AxisScale == o.AxisScale &&
           equalOwned(AxisUnit, o.AxisUnit);
}

void CLDependentVariablePlotOptions::setAxisUnit(const CLUnit* unit)
{
    CLUnit* copy = cloneOwned(unit);
    delete AxisUnit;
    AxisUnit = copy;
}

namespace {

bool prefixFits(const CLUnit& unit, EnSIPrefixes prefix)
{
    if (prefix == noPrefix)
        return true;
    if (prefix < yocto || prefix > yotta || !unit.isPrefixPossible())
        return false;
    return unit.isCentiHectoAllowed() || !CLUnit::isPrefixCentiHecto(prefix);
}

} // namespace

// On success out holds a new unit that the caller owns. A unit without a group gives ewOk with out
// null, and every ewNotOk leaves out null too.
EnErrorWarning axisUnitFor(const CLProtoUnitPUGroupRepository* units, const CLUnit& unit, CLUnit*& out)
{
    out = nullptr;
    CLUnitGroup* group = unit.unitGroup();
    if (!group)
        return ewOk;
    // The repository must return the very same group object, not just one of equal name.
    if (!units || units->unitGroup(group->unitGroupName()) != group)
        return ewNotOk;
    const bool chooseDefault = unit.current().empty();
    const std::string name = chooseDefault ? group->defaultUnitName() : unit.current();
    if (!group->protoUnit(name))
        return ewNotOk;
    CLUnit* made = new CLUnit(group, name, noPrefix, unit.hasFixedPrefix(), unit.isCentiHectoAllowed());
    const EnSIPrefixes prefix = chooseDefault ? group->defaultSIPrefix() : unit.currentSIPrefix();
    // A prefix that does not fit is an error only if the caller named the unit; a default unit
    // then keeps the noPrefix it was built with.
    if (prefixFits(*made, prefix)) {
        made->setCurrentPrefix(prefix);
    } else if (!chooseDefault) {
        delete made;
        return ewNotOk;
    }
    out = made;
    return ewOk;
}
