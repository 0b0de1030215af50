#ifndef ORVANE_TEST_PARTITIONFIXTURE_H
#define ORVANE_TEST_PARTITIONFIXTURE_H

// A small model type for the partition tests: real, complex and integer properties of scalar and
// vector structure, an object type reached along two paths, and one property of undefined type.

#include "ConstStrings.h"
#include "CoreSamples.h"
#include "ProtoModelRepository.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace PartitionFixture {

using CoreSamples::addProperty;

// "Spectrum": scheme { Frequency, Position[3], Coupling (complex), Count, Grid[2] (int), Undecided }
// with children Level { Energy, Degeneracy } and Transition { Strength }; Transition is also a
// child of Level. "NoPartitions" has a root and no partitions.
inline CLProtoModelRepository* repository()
{
    typedef CLProtoProperty P;
    auto* rep = new CLProtoModelRepository("Parts", "Parts/src/generated", "Parts/Parts.mrp");
    CLProtoModel m;
    m.setName("Spectrum");
    CLProtoPhysObjNot* root = m.addObjectType("scheme", nullptr);
    CLProtoPhysObjNot* level = m.addObjectType("Level", root);
    CLProtoPhysObjNot* transition = m.addObjectType("Transition", root);
    level->attachChild(transition);
    addProperty(root, "Frequency", P::ntDouble, P::stScalar);
    addProperty(root, "Position", P::ntDouble, P::stVector, {3});
    addProperty(root, "Coupling", P::ntComplexDouble, P::stScalar);
    addProperty(root, "Count", P::ntLong, P::stScalar);
    addProperty(root, "Grid", P::ntInt, P::stVector, {2});
    addProperty(root, "Undecided", P::ntUndefined, P::stUndefined);
    addProperty(level, "Energy", P::ntDouble, P::stScalar);
    addProperty(level, "Degeneracy", P::ntInt, P::stScalar);
    addProperty(transition, "Strength", P::ntDouble, P::stScalar);
    rep->addModelType(&m);
    CLProtoModel bare;
    bare.setName("NoPartitions");
    CLProtoPhysObjNot* r = bare.addObjectType("scheme", nullptr);
    addProperty(r, "Length", P::ntDouble, P::stScalar);
    rep->addModelType(&bare);
    return rep;
}

// One line per category, the rest category last: "name: member, member, ...".
inline QStringList dump(const CLPartition* p)
{
    QStringList lines;
    if (!p)
        return lines;
    auto line = [&](const CLCategory* c) {
        QStringList members;
        for (const std::string& m : c->memberNames())
            members << QString::fromStdString(m);
        lines << QString::fromStdString(c->name()) + ": " + members.join(", ");
    };
    for (const CLCategory* c : p->Categories)
        if (c)
            line(c);
    if (p->TheRest)
        line(p->TheRest);
    return lines;
}

// The rows and columns of a matrix with its non-zero elements, "row/column=value".
template <typename T> QString dump(const CLMapMatrix<T>* m)
{
    if (!m)
        return QStringLiteral("none");
    QStringList rows, columns, elements;
    for (const std::string& r : m->rowNames())
        rows << QString::fromStdString(r);
    for (const std::string& c : m->columnNames())
        columns << QString::fromStdString(c);
    for (const std::string& r : m->rowNames())
        for (const std::string& c : m->columnNames()) {
            T v = 0;
            m->getMatrixElement(r, c, &v);
            if (v != T(0))
                elements << QStringLiteral("%1/%2=%3").arg(QString::fromStdString(r), QString::fromStdString(c)).arg(v);
        }
    return rows.join(",") + " | " + columns.join(",") + " | " + elements.join(" ");
}

} // namespace PartitionFixture

#endif
