/*
 * Hands each fuzzer input to checkRoundTrip with a factory that reads CLUnitPreferences.
 */
#include "FuzzRoundTrip.h"
#include "UnitPreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRoundTrip<CLUnitPreferences>(data, size,
                                      [](std::istream& in) { return new CLUnitPreferences(in, nullptr); });
    return 0;
}
