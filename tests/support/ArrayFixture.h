#ifndef ORVANE_TEST_ARRAYFIXTURE_H
#define ORVANE_TEST_ARRAYFIXTURE_H

// A model type for the model array and size and grid parameter tests.

#include "CoreSamples.h"
#include "ProtoModelRepository.h"

#include <QStringList>

namespace ArrayFixture {

using CoreSamples::addProperty;

// "Arrays": root scheme { N, M, L (long/int scalars), Switch, X (real, grid, used by a
// generator), V (long vector, grid), C (complex int), U (undefined) } with a child Part { K };
// size parameters N, M; arrays in0/N, inValues/N (input), ou0 (output, no size), va0/N
// (variable auxiliary); roles Xexp = in0, Yexp = ou0, Nexp = M. "Empty" has no arrays at all.
inline CLProtoModelRepository* repository()
{
    typedef CLProtoProperty P;
    auto* rep = new CLProtoModelRepository("Arr", "Arr/src/generated", "Arr/Arr.mrp");
    CLProtoModel m;
    m.setName("Arrays");
    CLProtoPhysObjNot* root = m.addObjectType("scheme", nullptr);
    CLProtoPhysObjNot* part = m.addObjectType("Part", root);
    addProperty(root, "N", P::ntLong, P::stScalar);
    addProperty(root, "M", P::ntInt, P::stScalar);
    addProperty(root, "Switch", P::ntInt, P::stScalar)->SwitchStates = {{"Off", 0}, {"On", 1}};
    addProperty(root, "X", P::ntDouble, P::stScalar)->setFlag(P::fGridParameter, true);
    addProperty(root, "V", P::ntLong, P::stVector, {2})->setFlag(P::fGridParameter, true);
    addProperty(root, "C", P::ntComplexInt, P::stScalar);
    addProperty(root, "U", P::ntUndefined, P::stUndefined);
    addProperty(root, "L", P::ntLong, P::stScalar);
    addProperty(part, "K", P::ntLong, P::stScalar);
    m.ArraySizeParameters = {"N", "M"};
    auto add = [&m](int kind, const std::string& name, const std::string& size) {
        m.modelArrays(kind)->push_back(new std::pair<std::string, std::string>(name, size));
    };
    add(0, "in0", "N");
    add(0, "inValues", "N");
    add(1, "ou0", "");
    add(4, "va0", "N");
    m.ArraySizeNames = new CLArrayAndTheirSizeNames;
    m.ArraySizeNames->XexpArray = "in0";
    m.ArraySizeNames->YexpArray = "ou0";
    m.ArraySizeNames->NexpSizeParameter = "M";
    auto* g = new CLSimulationPointsGeneratorD;
    g->setName("Scan");
    g->setDimension(1);
    g->range(0)->firstCompname = {"X", ""};
    m.SimulationPointGenerators.push_back(g);
    rep->addModelType(&m);
    CLProtoModel empty;
    empty.setName("Empty");
    empty.addObjectType("scheme", nullptr);
    rep->addModelType(&empty);
    return rep;
}

// "kind: name/size" per array, kind by kind.
inline QStringList arrays(const CLProtoModel* m)
{
    QStringList out;
    if (!m || !m->ModArrays)
        return out;
    for (int k = 0; k < 5; ++k)
        for (const auto* p : m->ModArrays[k])
            out << QStringLiteral("%1: %2/%3").arg(k).arg(QString::fromStdString(p->first),
                                                          QString::fromStdString(p->second));
    return out;
}

inline QStringList strings(const std::list<std::string>& list)
{
    QStringList out;
    for (const std::string& s : list)
        out << QString::fromStdString(s);
    return out;
}

} // namespace ArrayFixture

#endif
