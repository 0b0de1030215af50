/*
 * Hands each fuzzer input to checkRoundTrip with a factory that reads a CLRepositoryInventory.
 */
#include "FuzzRoundTrip.h"
#include "RepositoryInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRoundTrip<CLRepositoryInventory>(data, size, [](std::istream& in) { return new CLRepositoryInventory(in); });
    return 0;
}
