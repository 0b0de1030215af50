/*
 * Hands each fuzzer input to checkRoundTrip with a factory for CLProtoModel.
 */
#include "FuzzRoundTrip.h"
#include "ProtoModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRoundTrip<CLProtoModel>(data, size, [](std::istream& in) { return new CLProtoModel(in, nullptr); });
    return 0;
}
