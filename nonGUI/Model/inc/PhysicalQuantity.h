/*
 * Describes the SI prefixes by one enum and three parallel tables; a prefix's value is its index
 * in each table, so all four must keep the same order.
 */
#ifndef ORVANE_PHYSICALQUANTITY_H
#define ORVANE_PHYSICALQUANTITY_H

#include <string>

namespace OrvaneNamespace {

enum EnSIPrefixes {
    yocto = 0, zepto, atto, femto, pico, nano, micro, milli, centi, deci,
    noPrefix = 10, deka, hecto, kilo, mega, giga, tera, peta, exa, zetta, yotta = 20
};

// Single bits 1, 2 and 4, and their unions: 3 = 1 | 2, 7 = 1 | 2 | 4.
enum EnUnitUseInSI {
    NotSIUnit = 0,
    SIUnit = 1,
    NotSIButAcceptedUnit = 2,
    SIOrSIAcceptedUnit = 3,
    NotSIButUnsanctionedUnit = 4,
    SIOrSIAcceptedOrUnsanctionedUnit = 7
};

const int SIPrefixCount = 21;

const std::string micronSymbol = "\xC2\xB5"; // U+00B5 MICRO SIGN

const std::string SIPrefixNames[SIPrefixCount] = {
    "yocto", "zepto", "atto", "femto", "pico", "nano", "micro", "milli", "centi", "deci", "",
    "deka", "hecto", "kilo", "mega", "giga", "tera", "peta", "exa", "zetta", "yotta"};

// Entry 6 copies micronSymbol, which must stay defined above to be initialized first.
const std::string SIPrefixSymbols[SIPrefixCount] = {
    "y", "z", "a", "f", "p", "n", micronSymbol, "m", "c", "d", "",
    "da", "h", "k", "M", "G", "T", "P", "E", "Z", "Y"};

// The steps are uneven, so look exponents up: milli (index 7) to kilo (index 13) is 3 - (-3) = 6,
// a factor of 10^6.
const int SIPrefixExponents[SIPrefixCount] = {-24, -21, -18, -15, -12, -9, -6, -3, -2, -1, 0,
                                              1,   2,   3,   6,   9,   12, 15, 18, 21, 24};

} // namespace OrvaneNamespace

// Signal and slot signatures spell the prefix type through this alias, everywhere the same.
namespace orva = OrvaneNamespace;

#endif
