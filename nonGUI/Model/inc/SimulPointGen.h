/*
 * Holds the settings from which simulation points are made: how many dimensions there are, a range
 * for each, the distribution and the names that identify the generator. A range carries literal
 * numbers alongside (property, component) names that can supply them; the code here stores and
 * compares both but does not resolve the names. Set the dimension first, since it sizes the list
 * of ranges, then fill each range through the pointer that range() gives. The name getters share
 * one bounds-checked lookup, and the two usage queries search the same stored pairs.
 */
#ifndef ORVANE_SIMULPOINTGEN_H
#define ORVANE_SIMULPOINTGEN_H

#include "ErrorWarning.h"

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneNamespace {

// Indexed by EnHowToDistribute of the simulation points generator.
const char* const csHowToDistributeNames[2] = {"Internally calculated", "Uniform"};

} // namespace OrvaneNamespace

// Generates the simulation points of one state of the independent variable switch: per
// dimension a number of points and a range, each optionally taken from a (property, component).
template <typename T> class CLSimulationPointsGenerator {
public:
    // The values double as positions in csHowToDistributeNames, so a new value needs a text at the
    // same position there.
    enum EnHowToDistribute { htdUndefined = 0, htdUniform = 1 };
    typedef std::pair<std::string, std::string> STPropertyComponent;

    // A fresh range means one point between 0 and 1 with all four name pairs empty; an empty pair
    // stands for no property.
    struct STRange {
        long n = 1;
        T first = T(0);
        T last = T(1);
        STPropertyComponent nCompname;
        STPropertyComponent firstCompname;
        STPropertyComponent lastCompname;
        STPropertyComponent shiftCompname;
        // Numbers are compared exactly, without tolerance, so with a floating-point T a rounding
        // difference makes two ranges unequal.
        bool operator==(const STRange& o) const
        {
            return n == o.n && first == o.first && last == o.last && nCompname == o.nCompname &&
                   firstCompname == o.firstCompname && lastCompname == o.lastCompname &&
                   shiftCompname == o.shiftCompname;
        }
    };

    // The most dimensions a generator may have (the editor offers 1 to this).
    static const long MaximumDimension = 100;

    // Starts with dimension 0 and no ranges, so range(0) is null and the name getters answer
    // ewNotOk until setDimension succeeds.
    CLSimulationPointsGenerator() = default;

    std::string name() const { return Name; }
    std::string plotTypeName() const { return PlotTypeName; }
    long typeIdentifier() const { return TypeIde; }
    std::string typeIdentifierPropertyName() const { return TypeIdePropertyName; }
    long dimension() const { return Dimension; }
    EnHowToDistribute distribution() const { return PointsDistribution; }
    const std::list<STPropertyComponent>& relatedParameters() const { return RelatedParameters; }
    // Gives direct access to the stored list, so edits through it take effect at once.
    std::list<STPropertyComponent>& relatedParameters() { return RelatedParameters; }
    std::string description() const { return Description; }
    const std::vector<STRange>& ranges() const { return Ranges; }

    OrvaneNamespace::EnErrorWarning getNName(std::string* property, std::string* component, long d) const
    {
        return getPair(&STRange::nCompname, property, component, d);
    }
    OrvaneNamespace::EnErrorWarning getFirstName(std::string* property, std::string* component, long d) const
    {
        return getPair(&STRange::firstCompname, property, component, d);
    }
    OrvaneNamespace::EnErrorWarning getLastName(std::string* property, std::string* component, long d) const
    {
        return getPair(&STRange::lastCompname, property, component, d);
    }
    OrvaneNamespace::EnErrorWarning getShiftName(std::string* property, std::string* component, long d) const
    {
        return getPair(&STRange::shiftCompname, property, component, d);
    }
    bool isPropertyComponentUsedInRange(const std::string& property, const std::string& component) const
    {
        // Unset pairs are two empty strings, so without this test an empty query would match any
        // range that has a name unset.
        if (property.empty())
            return false;
        const STPropertyComponent wanted(property, component);
        for (const STRange& r : Ranges)
            if (r.nCompname == wanted || r.firstCompname == wanted || r.lastCompname == wanted ||
                r.shiftCompname == wanted)
                return true;
        return false;
    }
    // Whether the property appears in any range or among the related parameters.
    bool isPropertyUsed(const std::string& property) const
    {
        for (const STRange& r : Ranges)
            if (r.nCompname.first == property || r.firstCompname.first == property ||
                r.lastCompname.first == property || r.shiftCompname.first == property)
                return true;
        for (const STPropertyComponent& p : RelatedParameters)
            if (p.first == property)
                return true;
        return false;
    }

    void setName(const std::string& n) { Name = n; }
    void setPlotTypeName(const std::string& n) { PlotTypeName = n; }
    // The value and the switch it belongs to are set together, so one is not left paired with the
    // other's old partner.
    void setTypeIdentifier(long value, const std::string& switchName)
    {
        TypeIde = value;
        TypeIdePropertyName = switchName;
    }
    void setDistribution(EnHowToDistribute d) { PointsDistribution = d; }
    void setDescription(const std::string& d) { Description = d; }
    // Dimensions outside 0..MaximumDimension are refused; answers whether it was taken.
    bool setDimension(long d)
    {
        // A refused value changes nothing: after setDimension(3), a call with 101 returns false
        // and the three ranges remain.
        if (d < 0 || d > MaximumDimension)
            return false;
        Dimension = d;
        // Surviving ranges keep their contents: going from 3 to 5 keeps 0 to 2 and appends two
        // default ones, while going back to 2 discards the rest for good.
        Ranges.resize(static_cast<std::size_t>(d));
        return true;
    }
    // Null outside 0 to Dimension - 1. The pointer leads into the vector, so fetch it again after
    // setDimension, which may move or remove the element.
    STRange* range(long d) { return d >= 0 && d < Dimension ? &Ranges[static_cast<std::size_t>(d)] : nullptr; }

    // Related parameters compare in list order, so the same pairs in another order count as a
    // difference.
    bool operator==(const CLSimulationPointsGenerator& o) const
    {
        return Name == o.Name && TypeIde == o.TypeIde && TypeIdePropertyName == o.TypeIdePropertyName &&
               Dimension == o.Dimension && Ranges == o.Ranges && PointsDistribution == o.PointsDistribution &&
               RelatedParameters == o.RelatedParameters && PlotTypeName == o.PlotTypeName &&
               Description == o.Description;
    }

protected:
    std::string Name;
    long TypeIde = 0;
    std::string TypeIdePropertyName;
    long Dimension = 0;
    std::vector<STRange> Ranges;
    EnHowToDistribute PointsDistribution = htdUndefined;
    std::list<STPropertyComponent> RelatedParameters;
    std::string PlotTypeName;
    std::string Description;

private:
    // The member pointer selects which of the four pairs to read, so the bounds check exists once
    // for all name getters. Both output pointers must be valid when d is in range.
    OrvaneNamespace::EnErrorWarning getPair(STPropertyComponent STRange::*which, std::string* property,
                                           std::string* component, long d) const
    {
        // On ewNotOk the outputs stay untouched. Negative d is ruled out before the cast, which
        // would turn it into a huge index; the size test also covers a derived class that sets
        // Dimension and Ranges separately.
        if (d < 0 || d >= Dimension || static_cast<std::size_t>(d) >= Ranges.size())
            return OrvaneNamespace::ewNotOk;
        const STPropertyComponent& p = Ranges[static_cast<std::size_t>(d)].*which;
        *property = p.first;
        *component = p.second;
        // An unset pair also ends here, so callers tell it by the empty property text and not by
        // the result code.
        return OrvaneNamespace::ewOk;
    }
};

#endif
