/*
 * Holds the fixed texts the core shares: name prefixes and suffixes, separators, keywords and
 * column labels. The std::string constants have internal linkage, so each source file that
 * includes them gets its own copies, built at start-up in the order written here. A constant made
 * from others must therefore stand below them. The plain char pointers further down need no such
 * start-up step.
 */
#ifndef ORVANE_CONSTSTRINGS_H
#define ORVANE_CONSTSTRINGS_H

#include <string>

namespace OrvaneNamespace {

const std::string csEMPTY_string = "";
const std::string csDoubleColon = "::";
const std::string csRe = ".re";
const std::string csIm = ".im";
const std::string csParamDistributionRangeSuffix = "_Range";
const std::string csEmptySymbol = "--";
const std::string csPossibleCategory = "UnCategorized";
const std::string csProperty = "property";
const std::string csObject = "object";
// Gives "property::component"; both parts have to be defined above.
const std::string csPropertyComponent = csProperty + csDoubleColon + "component";
const std::string csInpprefix = "in";
const std::string csOutprefix = "ou";
const std::string csConstAuxprefix = "ca";
const std::string csConstIntAuxprefix = "ci";
const std::string csVarAuxprefix = "va";
// The order matches ModelArrayNames at the end: index 3 is "ci" here and "Constant integer
// auxiliary" there. Reorder or extend both together.
const std::string ModArrayPrefixes[5] = {csInpprefix, csOutprefix, csConstAuxprefix, csConstIntAuxprefix,
                                         csVarAuxprefix};

const std::string csNoName0 = "~~noName0~~";
const std::string csNoName = "~~noName~~";
const std::string csCopy_Of_ = "Copy_Of_";
const std::string cs_copy_of = "_copy_of_";
const std::string csCopySpacer = "_";
const std::string csCopySuffix = "_Copy";
const std::string csNotNamed = "NotNamed";
const std::string csUncopiedModel = "UncopiedModel";
const std::string csQuestionMark = "?";
const std::string csSpacer = " ";
const std::string csColonArrow = ":>";
const std::string csComponentIndexSeparator = "_";
const std::string csDoubleArrow = "<->";
const std::string csGroupSuffix = "_Group";
// This text is also the tail of csDoubleArrow, so a search for "->" finds a match at position 1 of
// "<->". Test for the longer arrow first.
const std::string csRightArrow = "->";
const std::string csStarArrow = "*>";
const std::string csTildeArrow = "~>";
const std::string csDoubleArrowHead = ">>";
const std::string csSymbObjNameSeparator = ".";
const std::string csCloneSuffix = "_Clone";
// Also the beginning of "_Clone" and "_Copy": a search inside a name finds all three, while a test
// of the name's end tells them apart.
const std::string csShortCloneSuffix = "_C";
const std::string csHistogramElementPrefix = "hist_";
// These two-letter prefixes, the five array prefixes above and "sc" below all differ, so two
// characters are enough to tell them apart. A new one must not repeat any of them.
const std::string csObjprefix = "ob";
const std::string csPropprefix = "pr";
const std::string csintegerPropprefix = "ip";
const std::string csModelprefix = "mo";
const std::string csfuncPrefix = "fu";
const std::string csSizeFuncPrefix = "sf";
const std::string csxyFuncPrefix = "xy";
const std::string csMessagePrefix = "ms";
const std::string csPlotTypePrefix = "pt";
const std::string csSlash = "/";
// The five blanks put the second ampersand in column 6, where fixed-form Fortran expects its
// continuation mark; free-form Fortran reads the pair as the end and the resumption of a continued
// line.
const std::string csFortranLineBreak = "&\n     &";
const std::string csComma = ",";
const std::string csSpace = " ";
const std::string csSizeInitArgument = "sizeArgs";
const std::string csxyInitArgument = "xyArgs";
const std::string csfuncArgument = "funcArgs";
const std::string csSizetypeName = "SizeType";
const std::string csxytypeName = "XYType";
const std::string csfunctypeName = "FuncType";
const std::string csRepetitionNumberMatrix = "RepetitionNumberMatrix";
const std::string csCategory = "Category";
const std::string csLink = "Link";
const std::string csAuxiliaryDataSet = "AuxiliaryDataSet";
const std::string csName = "Name";
const std::string csType = "Type";
const std::string csNrep = "Nrep";
const std::string csModelType = "ModelType";
const std::string csNotUsedCorrFuncSymbol = "-";
const std::string csFullyCorrelated = "FC";
const std::string csFullyCorrelatedLong = "Fully correlated";
const std::string csFullyAntiCorrelated = "FA";
const std::string csFullyAntiCorrelatedLong = "Fully anti-correlated";
const std::string csUnCorrelatedLong = "Uncorrelated";
const std::string csFortranInteger = "integer";
// Fits between the parentheses of a Fortran declaration, as in integer(kind=8).
const std::string csIntegerKindFort = "kind=8";
const std::string csIntegerFortDefFile = "OrvaneIntegerKinds.inc";
const std::string csScalarFunctionPrefix = "sc";
const std::string csPlotDataExtension = ".pdat";
const std::string csGnuPlotFileName = "plot.gnu";
const std::string csPoissonDistr = "Poisson";
const std::string csGaussianDistr = "Gaussian";
const std::string csModelGroupMenuPrefix = "Group: ";

// Labels with spaces and capitals, not interchangeable with the cs constants of similar name:
// csAuxiliaryDataSet is "AuxiliaryDataSet", this set has "Auxiliary data set", and csProperty
// starts with a small letter.
const char* const cshProperty = "Property";
const char* const cshCategory = "Category";
const char* const cshObject = "Object";
const char* const cshLink = "Link";
const char* const cshAuxiliaryDataSet = "Auxiliary data set";
const char* const cshName = "Name";
const char* const cshType = "Type";
const char* const cshNrep = "Nrep";
const char* const cshModelType = "Model type";

// Indexed by the model array kind 0..4.
const char* const ModelArrayNames[5] = {"Input", "Output", "Constant auxiliary", "Constant integer auxiliary",
                                        "Variable auxiliary"};

} // namespace OrvaneNamespace

#endif
