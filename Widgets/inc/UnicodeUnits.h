#ifndef ORVANE_UNICODEUNITS_H
#define ORVANE_UNICODEUNITS_H

// A unit repository with the Unicode names and symbols of its units. Filled in with the unit classes.
class CLProtoUnitPUGroupRepositoryUnicoded {
public:
    CLProtoUnitPUGroupRepositoryUnicoded() = default;
    virtual ~CLProtoUnitPUGroupRepositoryUnicoded() = default;
};

#endif
