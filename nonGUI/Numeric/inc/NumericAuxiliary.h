#ifndef ORVANE_NUMERICAUXILIARY_H
#define ORVANE_NUMERICAUXILIARY_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace OrvaneNamespace_Methods {

template <typename T> inline T Absz(T x) { return x >= T(0) ? x : -x; }

} // namespace OrvaneNamespace_Methods

namespace OrvaneNamespace {

// Rounds to `digits` significant digits; zero or fewer digits leave the value as it is,
// and so do zero, infinities and NaN.
inline double roundDouble(double value, int digits)
{
    if (digits <= 0 || value == 0.0 || !std::isfinite(value))
        return value;
    if (digits > 17)
        digits = 17;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    return std::strtod(buffer, nullptr);
}

inline std::string ConvLongToString(long value) { return std::to_string(value); }

} // namespace OrvaneNamespace

#endif
