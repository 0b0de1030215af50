/*
 * Hands each fuzzer input to checkRoundTrip, which rereads it as a
 * CLProtoUnitPUGroupRepositoryUnicoded.
 */
#include "FuzzRoundTrip.h"
#include "UnicodeUnits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRoundTrip<CLProtoUnitPUGroupRepositoryUnicoded>(
        data, size, [](std::istream& in) { return new CLProtoUnitPUGroupRepositoryUnicoded(in); });
    return 0;
}
