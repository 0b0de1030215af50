#ifndef ORVANE_MODELARRAYS_H
#define ORVANE_MODELARRAYS_H

#include "ErrorWarning.h"

#include <list>
#include <string>
#include <utility>

class CLProtoProperty;

namespace OrvaneNamespace {
// Whether a property of the root object type may be an array size parameter: ewOk for a scalar
// integer (not complex) property without switch states; otherwise why not (38 for no property,
// 156 a switch, 178 real number based, 177 complex, 180 not scalar, ewNotOk an undefined type).
// The edits and the reader keep this one rule.
EnErrorWarning sizeParameterRefusal(const CLProtoProperty* property);
// The kind (0..4, the order of ModelArrayNames) whose name prefix this is; -1 for any other text.
int modelArrayKindOfPrefix(const std::string& prefix);
} // namespace OrvaneNamespace

// (array name, size parameter name) pairs of one model array kind; owns its pairs.
class CLStringPairList : public std::list<std::pair<std::string, std::string>*> {
public:
    CLStringPairList() = default;
    CLStringPairList(const CLStringPairList& other);
    CLStringPairList& operator=(const CLStringPairList& other);
    ~CLStringPairList();

    bool operator==(const CLStringPairList& other) const;
    bool operator!=(const CLStringPairList& other) const { return !(*this == other); }
    void clearPairs();
    std::pair<std::string, std::string>* find(const std::string& arrayName) const;
};

// The arrays and size parameters that play the fixed roles of a model type; "" = role empty.
class CLArrayAndTheirSizeNames {
public:
    // The roles in file and selector order: seven array roles, then four size-parameter roles.
    enum EnRole {
        rXexp, rXexp2, rYexp, rXtheo, rXtheo2, rYtheo, rYtheoAtExp,
        rNexp, rNtheo, rNtheo1, rNtheo2, RoleCount
    };
    static bool isSizeParameterRole(int r) { return r >= rNexp && r < RoleCount; }
    std::string& role(int r)
    {
        std::string* fields[RoleCount] = {&XexpArray,  &Xexp2Array,        &YexpArray,          &XtheoArray,
                                          &Xtheo2Array, &YtheoArray,       &YtheoAtExpArray,    &NexpSizeParameter,
                                          &NtheoSizeParameter, &Ntheo1SizeParameter, &Ntheo2SizeParameter};
        return *fields[r];
    }
    const std::string& role(int r) const { return const_cast<CLArrayAndTheirSizeNames*>(this)->role(r); }

    std::string XexpArray;
    std::string Xexp2Array;
    std::string YexpArray;
    std::string XtheoArray;
    std::string Xtheo2Array;
    std::string YtheoArray;
    std::string YtheoAtExpArray;
    std::string NexpSizeParameter;
    std::string NtheoSizeParameter;
    std::string Ntheo1SizeParameter;
    std::string Ntheo2SizeParameter;

    bool operator==(const CLArrayAndTheirSizeNames& o) const;
    bool operator!=(const CLArrayAndTheirSizeNames& o) const { return !(*this == o); }
};

#endif
