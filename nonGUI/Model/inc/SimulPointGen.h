#ifndef ORVANE_SIMULPOINTGEN_H
#define ORVANE_SIMULPOINTGEN_H

namespace OrvaneNamespace {

// Indexed by EnHowToDistribute of the simulation points generator.
const char* const csHowToDistributeNames[2] = {"Internally calculated", "Uniform"};

} // namespace OrvaneNamespace

#endif
