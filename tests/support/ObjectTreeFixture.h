#ifndef ORVANE_TEST_OBJECTTREEFIXTURE_H
#define ORVANE_TEST_OBJECTTREEFIXTURE_H

// The sample repository plus the model type "Web", whose object types share children:
// scheme > A > B > C and scheme > D > C, so that C has two ways to the root and B only one;
// D links to B, C links to B, and D's property Pd is disabled by a child C or B. With the
// helpers that read an object type tree's rows.

#include "CoreSamples.h"

#include <QAbstractItemModel>
#include <QMetaType>
#include <QStringList>

#include <memory>

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(CLProtoProperty*)
Q_DECLARE_METATYPE(CLProtoPhysObjNot*)
Q_DECLARE_METATYPE(CLProtoModel*)
Q_DECLARE_METATYPE(CLProtoModelRepository*)

namespace ObjectTreeFixture {

// The argument types of the tree's signals, for QSignalSpy.
inline void registerSignalTypes()
{
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<CLProtoProperty*>("CLProtoProperty*");
    qRegisterMetaType<CLProtoPhysObjNot*>("CLProtoPhysObjNot*");
    qRegisterMetaType<CLProtoModel*>("CLProtoModel*");
    qRegisterMetaType<CLProtoModelRepository*>("CLProtoModelRepository*");
}

inline CLProtoModelRepository* sample()
{
    CLProtoModelRepository* rep = CoreSamples::standardModelTypes();
    std::unique_ptr<CLProtoModel> web(new CLProtoModel);
    web->setName("Web");
    CLProtoPhysObjNot* root = web->addObjectType("scheme", nullptr);
    CLProtoPhysObjNot* a = web->addObjectType("A", root);
    CLProtoPhysObjNot* b = web->addObjectType("B", a);
    CLProtoPhysObjNot* c = web->addObjectType("C", b);
    CLProtoPhysObjNot* d = web->addObjectType("D", root);
    d->attachChild(c, CLChildTypeLimits{2, 5, true});
    d->Links.push_back(new CLProtoSymbPhysObjNot("toB", b));
    c->Links.push_back(new CLProtoSymbPhysObjNot("up", b));
    CoreSamples::addProperty(d, "Pd", CLProtoProperty::ntDouble, CLProtoProperty::stScalar, {})
        ->DisabledIfObjectHasChildOfType = {"C", "B"};
    CoreSamples::addProperty(b, "Pb", CLProtoProperty::ntDouble, CLProtoProperty::stScalar, {});
    CoreSamples::addProperty(c, "Pc", CLProtoProperty::ntDouble, CLProtoProperty::stScalar, {});
    root->CountTogether.emplace("A", "D");
    root->CountTogether.emplace("D", "A");
    rep->addModelType(web.get());
    return rep;
}

// The rows as text: object rows by name, Link rows as "@name", property rows as ".name", the rows
// below a row in braces.
inline QString dump(const QAbstractItemModel* m, const QModelIndex& parent = QModelIndex())
{
    QStringList rows;
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex name = m->index(r, 0, parent);
        const QString kind = m->index(r, 1, parent).data().toString();
        QString s = (kind == "Link" ? "@" : kind == "property" ? "." : kind == "object" ? "" : "?" + kind + "?") +
                    name.data().toString();
        if (m->rowCount(name) > 0)
            s += "{" + dump(m, name) + "}";
        rows << s;
    }
    return rows.join(',');
}

// The name cell of the row reached by a path of names from the top-level row ("scheme/D/C").
inline QModelIndex rowAt(const QAbstractItemModel* m, const QString& path, int column = 0)
{
    QModelIndex at;
    for (const QString& name : path.split('/', Qt::SkipEmptyParts)) {
        QModelIndex next;
        for (int r = 0; r < m->rowCount(at) && !next.isValid(); ++r)
            if (m->index(r, 0, at).data().toString() == name)
                next = m->index(r, 0, at);
        if (!next.isValid())
            return QModelIndex();
        at = next;
    }
    return at.isValid() ? at.sibling(at.row(), column) : at;
}

} // namespace ObjectTreeFixture

#endif
