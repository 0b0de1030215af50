#ifndef ORVANE_FITSTATISTICREPOSITORY_H
#define ORVANE_FITSTATISTICREPOSITORY_H

#include "ErrorWarning.h"
#include "FitStatistics.h"
#include "NameRules.h"
#include "RetiredObjects.h"

#include <iosfwd>
#include <list>
#include <map>
#include <string>

struct STRealParameterDefaultLimits {
    double defValue = 0;
    double minValue = 0;
    double maxValue = 0;
    bool operator==(const STRealParameterDefaultLimits& o) const;
};

struct STIntegerParameterDefaultLimits {
    long defValue = 0;
    long minValue = 0;
    long maxValue = 0;
    bool operator==(const STIntegerParameterDefaultLimits& o) const;
};

// A goodness-of-fit statistic: the names of the functions that compute it, how data normalization
// acts on it, which statistics judge the fit and the parameter errors, and its own parameters.
// A plain value: copies share nothing.
class CLFitStatistic {
public:
    enum EnEffectOfNormalization {
        NORMStatisticParameter = -1,
        NORMNoEffect = 0,
        NORMScalarMultiplicationFactor = 1
    };
    // The kinds of function a statistic names; a function name keeps one kind in a repository.
    enum EnFunctionKind {
        fkStatistic = 0,
        fkDerivative,
        fkApproximateSecondDerivative,
        fkStatisticAndDerivatives,
        fkSquareRootVector,
        fkSquareRootVectorDerivative,
        fkNumberOfStatisticFunctions
    };

    CLFitStatistic() = default;
    CLFitStatistic(const CLFitStatistic&) = default;
    CLFitStatistic& operator=(const CLFitStatistic&) = default;
    virtual ~CLFitStatistic() = default;
    bool operator==(const CLFitStatistic& o) const;

    std::string name() const { return Name; }
    std::string fitStatisticFunctionName() const { return Functions[fkStatistic]; }
    std::string dFitStatisticFunctionName() const { return Functions[fkDerivative]; }
    std::string approximateDDFitStatisticFunctionName() const { return Functions[fkApproximateSecondDerivative]; }
    std::string fitStatisticAndDerivativesFunctionName() const { return Functions[fkStatisticAndDerivatives]; }
    std::string squareRootVectorFunctionName() const { return Functions[fkSquareRootVector]; }
    std::string dSquareRootVectorFunctionName() const { return Functions[fkSquareRootVectorDerivative]; }
    std::string functionName(EnFunctionKind kind) const;
    std::string goodnessOfFitStatisticName() const { return GoodnessOfFitStatisticName; }
    std::string parameterErrorStatisticName() const { return ParameterErrorStatisticName; }
    std::string helpPrefix() const { return HelpPrefix; }
    std::string notes() const { return Notes; }
    EnEffectOfNormalization normalizationEffect() const { return NormalizationEffect; }
    bool hasChiSquareDistributionAtLeastAsymptotically() const { return ChiSquareDistributed; }
    bool mayBeParameterErrorStatistic() const { return MayBeParameterErrorStatistic; }

    // Clear the list and fill it with the parameter names in ascending byte order.
    void obtainRealParametersNameList(std::list<std::string>& names) const;
    void obtainIntegerParametersNameList(std::list<std::string>& names) const;

    // A statistic in a repository is renamed through the repository, which keeps the references.
    // The text setters keep the old text for one that is not UTF-8.
    void setName(std::string name) { OrvaneNamespace::assignIfNameText(Name, std::move(name)); }
    // Values outside -1..1 are ignored.
    void setNormalizationEffect(EnEffectOfNormalization effect);
    void setHelpPrefix(std::string prefix) { OrvaneNamespace::assignIfUtf8(HelpPrefix, std::move(prefix)); }
    void setGoodnessOfFitStatisticName(std::string name)
    {
        OrvaneNamespace::assignIfNameText(GoodnessOfFitStatisticName, std::move(name));
    }
    void setParameterErrorStatisticName(std::string name)
    {
        OrvaneNamespace::assignIfNameText(ParameterErrorStatisticName, std::move(name));
    }
    void setNotes(std::string notes) { OrvaneNamespace::assignIfUtf8(Notes, std::move(notes)); }
    // With `adjustRelatedName` a chi-square distributed statistic that names no goodness-of-fit
    // statistic becomes its own, and one that stops being so no longer names itself.
    void setHasChiSquareDistributionAtLeastAsymptotically(bool on, bool adjustRelatedName);
    // The same for the parameter error statistic.
    void setMayBeParameterErrorStatistic(bool on, bool adjustRelatedName);

    // ewOk, ewIllegalName, ewThereIsAlreadySuchParameter; ewNotOk for limits that do not hold
    // min <= default <= max. A refusal adds nothing.
    OrvaneNamespace::EnErrorWarning addRealParameter(const std::string& name, double defValue, double minValue,
                                                     double maxValue);
    OrvaneNamespace::EnErrorWarning addIntegerParameter(const std::string& name, long defValue, long minValue,
                                                        long maxValue);
    void removeRealParameter(const std::string& name);
    void removeIntegerParameter(const std::string& name);
    // ewOk, ewIllegalName, ewNoSuchParameter, ewThereIsAlreadySuchParameter.
    OrvaneNamespace::EnErrorWarning renameRealParameter(const std::string& oldName, const std::string& newName);
    OrvaneNamespace::EnErrorWarning renameIntegerParameter(const std::string& oldName, const std::string& newName);
    // ewOk, ewNoSuchParameter; ewNotOk when the value would leave min <= default <= max (or is NaN).
    OrvaneNamespace::EnErrorWarning setRealParameterDefaultValue(const std::string& name, double value);
    OrvaneNamespace::EnErrorWarning setRealParameterMinValue(const std::string& name, double value);
    OrvaneNamespace::EnErrorWarning setRealParameterMaxValue(const std::string& name, double value);
    OrvaneNamespace::EnErrorWarning setIntegerParameterDefaultValue(const std::string& name, long value);
    OrvaneNamespace::EnErrorWarning setIntegerParameterMinValue(const std::string& name, long value);
    OrvaneNamespace::EnErrorWarning setIntegerParameterMaxValue(const std::string& name, long value);

    std::map<std::string, STRealParameterDefaultLimits> StatRealParametersLimitsDefaults;
    std::map<std::string, STIntegerParameterDefaultLimits> StatIntegerParametersLimitsDefaults;

private:
    friend class CLFitStatisticRepository;

    std::string Name;
    std::string Functions[fkNumberOfStatisticFunctions];
    std::string GoodnessOfFitStatisticName;
    std::string ParameterErrorStatisticName;
    std::string HelpPrefix;
    std::string Notes;
    EnEffectOfNormalization NormalizationEffect = NORMNoEffect;
    bool ChiSquareDistributed = false;
    bool MayBeParameterErrorStatistic = false;
};

// A generator of synthetic data: the function that draws them, with help prefix and notes.
class CLSyntheticDataGenerator {
public:
    CLSyntheticDataGenerator() = default;
    CLSyntheticDataGenerator(const CLSyntheticDataGenerator&) = default;
    CLSyntheticDataGenerator& operator=(const CLSyntheticDataGenerator&) = default;
    virtual ~CLSyntheticDataGenerator() = default;
    bool operator==(const CLSyntheticDataGenerator& o) const;

    std::string name() const { return Name; }
    std::string generatorName() const { return GeneratorName; }
    std::string helpPrefix() const { return HelpPrefix; }
    std::string notes() const { return Notes; }

    // The setters keep the old text for one that is not UTF-8.
    void setName(std::string name) { OrvaneNamespace::assignIfNameText(Name, std::move(name)); }
    void setGeneratorName(std::string function)
    {
        OrvaneNamespace::assignIfNameText(GeneratorName, std::move(function));
    }
    void setHelpPrefix(std::string prefix) { OrvaneNamespace::assignIfUtf8(HelpPrefix, std::move(prefix)); }
    void setNotes(std::string notes) { OrvaneNamespace::assignIfUtf8(Notes, std::move(notes)); }

private:
    friend class CLFitStatisticRepository;

    std::string Name;
    std::string GeneratorName;
    std::string HelpPrefix;
    std::string Notes;
};

// A statistic repository (".srp"): fit statistics, synthetic data generators, distributions with
// the statistics and generators recommended for each, and the default statistic.
// Owns every object its lists and maps point at; copies share nothing. Statistics and generators
// removed by an edit, or replaced by an assignment, are retired: editors may still point at them.
class CLFitStatisticRepository {
public:
    typedef std::map<std::string, std::list<std::string>*> RecommendationMap;

    static const int FileVersion = 1;

    CLFitStatisticRepository() = default;
    // Reads a ".srp". A damaged file leaves `readError()` set and the repository empty.
    // `RepositoryPathAndFileName` stays "Untitled": the caller records where the file came from.
    CLFitStatisticRepository(std::istream& in, std::string repositoriesFolder);
    CLFitStatisticRepository(const CLFitStatisticRepository& other);
    CLFitStatisticRepository& operator=(const CLFitStatisticRepository& other);
    virtual ~CLFitStatisticRepository();
    // Equal contents; the file path and the repositories folder are not compared.
    bool operator==(const CLFitStatisticRepository& o) const;

    // "" when the file was read completely, else the field path and the reason.
    const std::string& readError() const { return ReadError; }
    const std::string& repositoriesFolder() const { return RepositoriesFolder; }
    // Writes the whole repository; answers whether the stream took it.
    bool save(std::ostream& out) const;
    // What edits took out; freed with the repository.
    const CLRetiredObjects& retiredObjects() const { return Retired; }

    std::string RepositoryPathAndFileName = "Untitled";
    std::string DefaultStatisticName;
    std::list<CLFitStatistic*> FitStatisticList;
    std::list<CLSyntheticDataGenerator*> SyntheticDataGeneratorList;
    RecommendationMap RecommendedStatisticsForDistribution;
    RecommendationMap RecommendedSyntheticDataGeneratorsForDistribution;

    // Keeps the old name for one that is not UTF-8.
    void setDefaultStatisticName(std::string name)
    {
        OrvaneNamespace::assignIfNameText(DefaultStatisticName, std::move(name));
    }

    // Null when there is none.
    CLFitStatistic* fitStatistic(const std::string& name) const;
    CLSyntheticDataGenerator* syntheticDataGenerator(const std::string& name) const;
    // The distribution names in ascending order, in a new list the caller deletes; null when there is none.
    std::list<std::string>* possibleDistributions() const;

    // True when the repository has problems; `message` then lists them, one per line, as HTML.
    bool checkRepository(std::string& message) const;

    // Renames in place; the default statistic, the other statistics' references and the
    // recommendations follow. ewOk, ewThereIsNoSuchStatistic, ewIllegalName, ewThereIsAlreadySuchAStatistic.
    OrvaneNamespace::EnErrorWarning renameFitStatistic(const std::string& oldName, const std::string& newName);
    // An empty function name clears it. ewOk, ewThereIsNoSuchStatistic, ewIllegalName,
    // ewFunctionWithSameNameDifferentTypeExists (the name is used for another kind of function).
    OrvaneNamespace::EnErrorWarning setFitStatisticFunctionName(const std::string& statistic, const std::string& function);
    OrvaneNamespace::EnErrorWarning setDFitStatisticFunctionName(const std::string& statistic, const std::string& function);
    OrvaneNamespace::EnErrorWarning setApproximateDDFitStatisticFunctionName(const std::string& statistic,
                                                                             const std::string& function);
    OrvaneNamespace::EnErrorWarning setFitStatisticDApproximateDDName(const std::string& statistic,
                                                                      const std::string& function);
    OrvaneNamespace::EnErrorWarning setSquareRootVectorFunctionName(const std::string& statistic,
                                                                    const std::string& function);
    OrvaneNamespace::EnErrorWarning setDSquareRootVectorFunctionName(const std::string& statistic,
                                                                     const std::string& function);
    OrvaneNamespace::EnErrorWarning setStatisticFunctionName(const std::string& statistic,
                                                             CLFitStatistic::EnFunctionKind kind,
                                                             const std::string& function);
    // Takes the statistic only on ewOk; otherwise the caller keeps it. ewNotOk (null or already held),
    // ewIllegalName, ewThereIsAlreadySuchAStatistic, ewFunctionWithSameNameDifferentTypeExists.
    // It becomes the default statistic when the default names none.
    OrvaneNamespace::EnErrorWarning addFitStatistic(CLFitStatistic* statistic);
    // Retires it and drops it from the recommendations; a removed default passes to the first
    // statistic left. ewOk, ewThereIsNoSuchStatistic.
    OrvaneNamespace::EnErrorWarning removeFitStatistic(const std::string& name);

    // ewOk, ewNotOk (no such generator), ewIllegalName, ewThereIsAlreadySuchAStatistic.
    OrvaneNamespace::EnErrorWarning renameSDGenerator(const std::string& oldName, const std::string& newName);
    // ewOk, ewThereIsNoSuchStatistic (no such generator), ewIllegalName,
    // ewFunctionWithSameNameDifferentTypeExists.
    OrvaneNamespace::EnErrorWarning setSyntheticDataGeneratorFunctionName(const std::string& generator,
                                                                          const std::string& function);
    // Ownership and codes as for addFitStatistic.
    OrvaneNamespace::EnErrorWarning addSDGenerator(CLSyntheticDataGenerator* generator);
    // Retires it and drops it from the recommendations. ewOk, ewNotOk (no such generator).
    OrvaneNamespace::EnErrorWarning removeSDGenerator(const std::string& name);

    // In both maps. ewOk, ewNotOk (no such distribution), ewIllegalName, ewThereIsAlreadySuchAStatistic.
    OrvaneNamespace::EnErrorWarning renameDistribution(const std::string& oldName, const std::string& newName);
    // Adds "noname" and the first free number to both maps and answers it.
    std::string addNewDistribution();
    // ewOk, ewNotOk (no such distribution).
    OrvaneNamespace::EnErrorWarning removeDistribution(const std::string& name);

    // The name joins the end of the distribution's list when both exist and it is not listed yet.
    void recommendAdditionalStatisticForDistribution(const std::string& statistic, const std::string& distribution);
    void recommendAdditionalSDGeneratorForDistribution(const std::string& generator, const std::string& distribution);
    // `statistics` chooses the statistics lists (true) or the generator lists (false).
    void doNotRecommendStatisticSDGForDistribution(const std::string& distribution, const std::string& name,
                                                   bool statistics);
    void moveToFrontRecommendStatisticSDGForDistribution(const std::string& distribution, const std::string& name,
                                                         bool statistics);
    void moveToEndRecommendStatisticSDGForDistribution(const std::string& distribution, const std::string& name,
                                                       bool statistics);
    void moveUpRecommendStatisticSDGForDistribution(const std::string& distribution, const std::string& name,
                                                    bool statistics);
    void moveDownRecommendStatisticSDGForDistribution(const std::string& distribution, const std::string& name,
                                                      bool statistics);

private:
    void read(std::istream& in);
    // Retiring keeps the objects alive for editors still bound to them; the destructor frees them.
    void clear(bool retire);
    void copyFrom(const CLFitStatisticRepository& other);
    // Whether `function` is already used in the repository for a kind other than `kind`
    // (kinds 0..5 of CLFitStatistic, generators as kind 6).
    bool functionUsedForOtherKind(const std::string& function, int kind) const;
    bool functionsConflict(const CLFitStatistic& statistic) const;
    std::list<std::string>* recommendations(const std::string& distribution, bool statistics, bool create);
    void moveRecommendation(const std::string& distribution, const std::string& name, bool statistics, int where);

    std::string RepositoriesFolder;
    std::string ReadError;
    CLRetiredObjects Retired;
};

#endif
