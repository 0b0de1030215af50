/*
 * Defines the one set of result codes that core edits return, from success through general
 * refusals to specific reasons. Every enumerator has an explicit number and the numbering has
 * gaps, so adding a code does not shift the others.
 */
#ifndef ORVANE_ERRORWARNING_H
#define ORVANE_ERRORWARNING_H

namespace OrvaneNamespace {

// Result codes of every core edit. The numbers are part of the contract with the editors.
enum EnErrorWarning {
    ewOk = 0,
    // This and the next code are successes too, so a caller that compares with ewOk alone takes
    // them for failures.
    ewOkButThereWereAdditionalChanges = 1,
    ewOkNothingChanged = 2,
    // The general refusal: the statistic repository answers it, for example, for a null object or
    // for limits out of order.
    ewNotOk = 3,
    ewForbidden = 4,
    ewThereIsAlreadyAComponentWithSuchAName = 9,
    ewNoSuchComponent = 10,
    ewNameCollision = 15,
    ewItIsNotTheMain = 16,
    ewIllegalName = 32,
    ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix = 35,
    ewThereIsAlreadyPropertyWithSuchAName = 36,
    ewThereIsNoPropertyWithSuchAName = 37,
    ewThereIsNoSuchTypeOfProp = 38,
    ewThereIsNoSuchModelType = 43,
    ewThereIsAlreadySuchAProtoModel = 60,
    ewThereIsAtLeastOneArrayUsingThisAsSizeParameter = 67,
    ewSizeParameterHasARole = 68,
    ewThereIsNoSuchPlotType = 88,
    ewNoSuchParameter = 90,
    ewThereIsNoSuchMessage = 131,
    ewThereIsAlreadySuchAMessage = 132,
    ewThereIsAlreadySuchParameter = 142,
    ewNoSuchVirtualModel = 154,
    ewThereIsAlreadySuchVirtualModel = 155,
    ewItIsASwitchProperty = 156,
    ewIsNotSwitchProperty = 157,
    ewDifferentSwitchValues = 158,
    ewThereWasNoDependentVariableSwitchSpecified = 159,
    ewImpossibleSwitchValue = 160,
    ewThereAreAlreadyDependentVariablePlotOptions = 162,
    ewThereIsNoSuchSwitchState = 163,
    ewThereIsNoSuchDependentVariablePlotOption = 164,
    ewSwitchValueIsUsedByDependentVariablePlotOption = 165,
    ewThereIsNoSuchSimulationPointGenerator = 168,
    ewThereAreAlreadySimulationPointGenerators = 169,
    ewSwitchValueIsUsedBySimulationPointGenerator = 170,
    ewThereWasNoIndependentVariableSwitchSpecified = 171,
    ewPlotTypeIsUsedByAtLeastOneSimulationPointGenerator = 173,
    ewPropertyIsUsedByAtLeastOneSimulationPointGenerator = 174,
    ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter = 175,
    ewItIsUsedAsCalculateAtExperimentalPointsSwitch = 176,
    ewItIsComplexNumberBasedProperty = 177,
    ewItIsRealNumberBasedProperty = 178,
    ewItIsIntegerNumberBasedProperty = 179,
    ewItIsNotAScalarProperty = 180,
    ewItIsInternalProperty = 181,
    ewPartitionIsUnavailable = 193,
    ewNoSuchCategory = 194,
    ewFunctionWithSameNameDifferentTypeExists = 195,
    // Not only for statistics: renaming a generator or a distribution to a taken name gives this
    // code as well.
    ewThereIsAlreadySuchAStatistic = 197,
    ewThereIsNoSuchStatistic = 198,
    // Shares its number with the code above, so a switch cannot have a case for both. Raise it
    // when a higher code is added.
    ewLastErrorWarning = 198
};

} // namespace OrvaneNamespace

#endif
