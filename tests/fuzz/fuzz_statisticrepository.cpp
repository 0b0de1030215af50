/*
 * Hands each fuzzer input to checkRoundTrip, building a CLFitStatisticRepository with a fixed
 * folder.
 */
#include "FitStatisticRepository.h"
#include "FuzzRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRoundTrip<CLFitStatisticRepository>(
        data, size, [](std::istream& in) { return new CLFitStatisticRepository(in, "/repositories"); });
    return 0;
}
