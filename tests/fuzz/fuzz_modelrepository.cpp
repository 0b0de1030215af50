/*
 * Hands each fuzzer input to checkRoundTrip, building a CLProtoModelRepository with a fixed
 * folder.
 */
#include "FuzzRoundTrip.h"
#include "ProtoModelRepository.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRoundTrip<CLProtoModelRepository>(
        data, size, [](std::istream& in) { return new CLProtoModelRepository(in, "/repositories", nullptr); });
    return 0;
}
