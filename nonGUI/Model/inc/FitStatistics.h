#ifndef ORVANE_FITSTATISTICS_H
#define ORVANE_FITSTATISTICS_H

namespace OrvaneNamespace {

// Indexed by CLFitStatistic::EnEffectOfNormalization plus one.
const char* const csEffectOfNormalization[3] = {"Is real parameter", "No Effect", "Multiplication factor"};

} // namespace OrvaneNamespace

#endif
