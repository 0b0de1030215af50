/*
 * Decides which properties may serve as array sizes, maps a prefix to its index among the first
 * five entries of ModArrayPrefixes, and gives lists of owned name pairs value semantics. A
 * CLStringPairList owns the pairs behind its pointers, so copying allocates new pairs and
 * clearPairs frees the old ones; comparison looks at the strings, not at the pointers.
 */
#include "ModelArrays.h"

#include "ConstStrings.h"
#include "ProtoProperty.h"

// The null test comes first because the later ones dereference p. The first test that fails
// decides the code, and only a scalar that passes them all yields ewOk.
OrvaneNamespace::EnErrorWarning OrvaneNamespace::sizeParameterRefusal(const CLProtoProperty* p)
{
    if (!p)
        return ewThereIsNoSuchTypeOfProp;
    if (p->isSwitch())
        return ewItIsASwitchProperty;
    if (p->NumberType == CLProtoProperty::ntUndefined)
        return ewNotOk;
    if (!p->isIntegerOrReal())
        return ewItIsRealNumberBasedProperty;
    if (p->isComplex())
        return ewItIsComplexNumberBasedProperty;
    return p->isScalar() ? ewOk : ewItIsNotAScalarProperty;
}

int OrvaneNamespace::modelArrayKindOfPrefix(const std::string& prefix)
{
    for (int k = 0; k < 5; ++k)
        if (prefix == ModArrayPrefixes[k])
            return k;
    return -1;
}

CLStringPairList::CLStringPairList(const CLStringPairList& other) : std::list<std::pair<std::string, std::string>*>()
{
    for (const auto* p : other)
        push_back(p ? new std::pair<std::string, std::string>(*p) : nullptr);
}

CLStringPairList& CLStringPairList::operator=(const CLStringPairList& other)
{
    if (this != &other) {
        // The copy is complete before the old pairs are freed, so an allocation that throws leaves
        // this list as it was.
        CLStringPairList copy(other);
        clearPairs();
        swap(copy);
    }
    return *this;
}

CLStringPairList::~CLStringPairList() { clearPairs(); }

void CLStringPairList::clearPairs()
{
    for (auto* p : *this)
        delete p;
    clear();
}

bool CLStringPairList::operator==(const CLStringPairList& other) const
{
    if (size() != other.size())
        return false;
    auto j = other.begin();
    for (auto i = begin(); i != end(); ++i, ++j) {
        // Two null entries are equal and a null differs from a pair; only two real pairs are
        // compared by content.
        if (!*i || !*j) {
            if (*i != *j)
                return false;
        } else if (**i != **j) {
            return false;
        }
    }
    return true;
}

std::pair<std::string, std::string>* CLStringPairList::find(const std::string& arrayName) const
{
    for (auto* p : *this)
        if (p && p->first == arrayName)
            return p;
    return nullptr;
}

bool CLArrayAndTheirSizeNames::operator==(const CLArrayAndTheirSizeNames& o) const
{
    return XexpArray == o.XexpArray && Xexp2Array == o.Xexp2Array && YexpArray == o.YexpArray &&
           XtheoArray == o.XtheoArray && Xtheo2Array == o.Xtheo2Array && YtheoArray == o.YtheoArray &&
           YtheoAtExpArray == o.YtheoAtExpArray && NexpSizeParameter == o.NexpSizeParameter &&
           NtheoSizeParameter == o.NtheoSizeParameter && Ntheo1SizeParameter == o.Ntheo1SizeParameter &&
           Ntheo2SizeParameter == o.Ntheo2SizeParameter;
}
