#ifndef ORVANE_BENCH_BENCHMODELTYPES_H
#define ORVANE_BENCH_BENCHMODELTYPES_H

// Generated model type repositories of any size, for the benchmarks that read, save or open them.

#include "ProtoModelRepository.h"

#include <string>
#include <vector>

namespace {

inline CLUnit benchUnit(const std::string& group, const std::string& unit)
{
    CLUnit u(nullptr, unit, OrvaneNamespace::noPrefix, false, false);
    u.setUnitGroup(nullptr, group);
    return u;
}

// `models` model types of `objects` object types with `properties` property types each, of
// several number types and layouts, with units of the shipped unit repository.
inline CLProtoModelRepository* generateRepository(long models, long objects, long properties)
{
    typedef CLProtoProperty P;
    static const char* const groups[][2] = {{"Length", "metre"}, {"Time", "second"}, {"Energy", "electronvolt"},
                                            {"Temperature", "kelvin"}, {"Angle", "radian"}, {"Dimensionless", "one"}};
    static const int numberTypes[] = {P::ntDouble, P::ntLong, P::ntFloat, P::ntInt, P::ntComplexDouble};
    auto* rep = new CLProtoModelRepository("Large", "Large/src/generated", "Large/Large.mrp");
    for (long m = 0; m < models; ++m) {
        CLProtoModel model;
        model.setName("Model" + std::to_string(m));
        model.setModelTypeDescription("A generated model type for measuring.");
        CLProtoPhysObjNot* parent = nullptr;
        for (long o = 0; o < objects; ++o) {
            // A tree: every object type hangs below one of the first few.
            CLProtoPhysObjNot* ob =
                model.addObjectType(o ? "Object" + std::to_string(o) : std::string("scheme"),
                                    o ? model.objectType(o < 5 ? "scheme" : "Object" + std::to_string(o % 4 + 1))
                                      : parent);
            for (long p = 0; p < properties; ++p) {
                const long k = (o * properties + p) % 10;
                CLProtoProperty* prop = new CLProtoProperty("Property" + std::to_string(p));
                prop->setLayout(numberTypes[k % 5], k == 7 ? P::stVector : P::stScalar,
                                k == 7 ? std::vector<long>{3} : std::vector<long>());
                if (!prop->isIntegerOrReal()) {
                    const CLUnit u = benchUnit(groups[k % 6][0], groups[k % 6][1]);
                    for (long c = 0; c < prop->componentCount(); ++c)
                        prop->setComponentUnit(c, &u);
                }
                prop->setNotes(k == 3 ? "Notes of a generated property." : "");
                ob->adoptProperty(prop);
            }
        }
        model.SimulationFunctionName = "simulate" + model.name();
        rep->addModelType(&model);
    }
    return rep;
}

} // namespace

#endif
