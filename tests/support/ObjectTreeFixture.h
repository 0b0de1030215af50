#ifndef ORVANE_TEST_OBJECTTREEFIXTURE_H
#define ORVANE_TEST_OBJECTTREEFIXTURE_H

// The sample repository plus the model type "Web", whose object types share children:
// scheme > A > B > C and scheme > D > C, so that C has two ways to the root and B only one;
// D links to B, C links to B, and D's property Pd is disabled by a child C or B.

#include "../CoreSamples.h"

#include <memory>

namespace ObjectTreeFixture {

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

} // namespace ObjectTreeFixture

#endif
