// Builds the shipped statistic repository "StandardFitStatistics" with the core's own edits and
// checks it against Repositories/vendor/StandardFitStatistics.srp. Run with
// ORVANE_WRITE_SAMPLES=1 to (re)write the file after the contents below have changed.

#include "ConstStrings.h"
#include "FitStatisticRepository.h"
#include "JsonFile.h"
#include "TestSettings.h"

#include <QtTest>
#include <boost/nowide/fstream.hpp>
#include <cfloat>
#include <sstream>

using namespace OrvaneNamespace;

namespace {

// The path is absolute, built from the source directory fixed at compile time, so the test reads,
// and on request rewrites, the file in the source tree whatever the working directory is.
std::string samplePath() { return std::string(ORVANE_SOURCE_DIR) + "/Repositories/vendor/StandardFitStatistics.srp"; }

struct StatisticRecord {
    const char* Name;
    // "chiSquare" becomes chiSquare, dChiSquare, approxDDChiSquare, chiSquareAndDerivatives,
    // chiSquareSqrtVector and dChiSquareSqrtVector. The stem has to start with a lower-case
    // letter, because buildSample raises the first letter itself where a prefix goes before it.
    const char* FunctionStem; // the six function names are made from it
    CLFitStatistic::EnEffectOfNormalization Effect;
    bool ChiSquare;
    bool ParameterError;
    // "=" makes buildSample skip the setter, so the statistic keeps the name it has after being
    // added. "" is passed to the setter and clears that name. ParameterErrorStatistic follows the
    // same convention.
    const char* GoodnessOfFit; // "" = none, "=" = itself
    const char* ParameterErrorStatistic;
    const char* Notes;
};

// Rows are added in this order, and a row that names another statistic stands after it:
// CashStatistic follows PoissonLikelihoodChiSquare, and LeastSquares follows PearsonChiSquare. A
// new row also needs an entry in one of the recommendation lists below if a distribution is to
// recommend it.
const StatisticRecord csStatistics[] = {
    {"ChiSquare", "chiSquare", CLFitStatistic::NORMNoEffect, true, true, "=", "=",
     "<p>The chi-square of data with known standard deviations: "
     "&chi;<sup>2</sup> = &Sigma; (d<sub>i</sub> - m<sub>i</sub>)<sup>2</sup> / &sigma;<sub>i</sub><sup>2</sup>.</p>"
     "<p>For Gaussian errors it follows the chi-square distribution with N - p degrees of freedom.</p>"},
    {"ChiSquareWithRelativeSystematicError", "chiSquareRelSys", CLFitStatistic::NORMNoEffect, true, true, "=", "=",
     "<p>The chi-square with a relative systematic error f added to each standard deviation: "
     "&sigma;<sub>i</sub><sup>2</sup> + (f m<sub>i</sub>)<sup>2</sup>.</p>"},
    {"NeymanChiSquare", "neymanChiSquare", CLFitStatistic::NORMScalarMultiplicationFactor, true, true, "=", "=",
     "<p>Neyman's chi-square of counts: &Sigma; (d<sub>i</sub> - m<sub>i</sub>)<sup>2</sup> / d<sub>i</sub>. "
     "Biased towards low counts; bins with zero counts cannot be used.</p>"},
    {"ModifiedNeymanChiSquare", "modNeymanChiSquare", CLFitStatistic::NORMScalarMultiplicationFactor, true, true,
     "=", "=",
     "<p>Neyman's chi-square with the denominator max(d<sub>i</sub>, n<sub>min</sub>), so that empty bins can be "
     "used.</p>"},
    {"PearsonChiSquare", "pearsonChiSquare", CLFitStatistic::NORMScalarMultiplicationFactor, true, true, "=", "=",
     "<p>Pearson's chi-square of counts: &Sigma; (d<sub>i</sub> - m<sub>i</sub>)<sup>2</sup> / m<sub>i</sub>. "
     "Biased towards high model values.</p>"},
    {"PoissonLikelihoodChiSquare", "poissonLikelihoodChiSquare", CLFitStatistic::NORMScalarMultiplicationFactor,
     true, true, "=", "=",
     "<p>The likelihood ratio chi-square of Poisson counts (Baker and Cousins): "
     "2 &Sigma; (m<sub>i</sub> - d<sub>i</sub> + d<sub>i</sub> ln(d<sub>i</sub> / m<sub>i</sub>)). "
     "Unbiased; asymptotically chi-square distributed.</p>"},
    {"CashStatistic", "cashStatistic", CLFitStatistic::NORMScalarMultiplicationFactor, false, true,
     "PoissonLikelihoodChiSquare", "=",
     "<p>The Cash statistic of Poisson counts: C = 2 &Sigma; (m<sub>i</sub> - d<sub>i</sub> ln m<sub>i</sub>). "
     "Its differences equal those of the likelihood ratio chi-square, so it serves for parameter errors.</p>"},
    {"ScaledPoissonLikelihoodChiSquare", "scaledPoissonLikelihood", CLFitStatistic::NORMStatisticParameter, true,
     true, "=", "=",
     "<p>The Poisson likelihood ratio chi-square of data normalized by the factor s, the parameter "
     "\"scale\": the counts are d<sub>i</sub> / s.</p>"},
    {"LeastSquares", "leastSquares", CLFitStatistic::NORMScalarMultiplicationFactor, false, false,
     "PearsonChiSquare", "",
     "<p>The plain sum of squares &Sigma; (d<sub>i</sub> - m<sub>i</sub>)<sup>2</sup>.</p>"},
    {"MeanSquareError", "meanSquareError", CLFitStatistic::NORMScalarMultiplicationFactor, false, false, "", "",
     "<p>The mean square error (1/N) &Sigma; (d<sub>i</sub> - m<sub>i</sub>)<sup>2</sup>.</p>"},
    {"RootMeanSquareError", "rootMeanSquareError", CLFitStatistic::NORMScalarMultiplicationFactor, false, false, "",
     "", "<p>The root mean square error, the square root of the mean square error.</p>"},
};

// A generator has a single function, so its full name is given here instead of a stem.
struct GeneratorRecord {
    const char* Name;
    const char* Function;
    const char* Notes;
};

const GeneratorRecord csGenerators[] = {
    {"PoissonNoise", "poissonSyntheticData", "<p>Draws every data point from a Poisson distribution whose mean is "
                                             "the model value.</p>"},
    {"GaussianNoise", "gaussianSyntheticData", "<p>Adds to every model value a Gaussian deviate with the data "
                                               "point's standard deviation.</p>"},
    {"GaussianApproximationOfPoissonNoise", "gaussianApproxPoissonSyntheticData",
     "<p>Adds to every model value a Gaussian deviate whose variance is the model value.</p>"},
};

// The order matters: builtSampleIsConsistent expects the first name to be at the front of the
// recommendations for the Poisson distribution. The entries are looked up by name, so they must be
// spelled as in csStatistics.
const char* const csPoissonStatistics[] = {"PoissonLikelihoodChiSquare", "CashStatistic", "PearsonChiSquare",
                                           "NeymanChiSquare", "ModifiedNeymanChiSquare",
                                           "ScaledPoissonLikelihoodChiSquare"};
const char* const csPoissonGenerators[] = {"PoissonNoise", "GaussianApproximationOfPoissonNoise"};
const char* const csGaussianStatistics[] = {"ChiSquare", "ChiSquareWithRelativeSystematicError", "LeastSquares",
                                            "MeanSquareError", "RootMeanSquareError"};
const char* const csGaussianGenerators[] = {"GaussianNoise"};

// The argument is a copy, so the caller's stem stays as it is. An empty string comes back empty.
// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string upperFirst(std::string s)
{
    if (!s.empty())
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// Statistics and generators come first, then the distributions, and last the recommendations that
// tie them together by name. A failed add returns false at once; a failed naming step is
// remembered in ok and reported at the end.
bool buildSample(CLFitStatisticRepository& rep)
{
    bool ok = true;
    for (const StatisticRecord& r : csStatistics) {
        // The object belongs to this function until addFitStatistic returns ewOk, which is why it
        // is deleted on failure alone. Afterwards the repository holds it, and s is still used to
        // set the remaining properties.
        auto* s = new CLFitStatistic;
        s->setName(r.Name);
        s->setNormalizationEffect(r.Effect);
        s->setHelpPrefix(std::string("FitStatistic") + r.Name);
        s->setNotes(r.Notes);
        if (rep.addFitStatistic(s) != ewOk) {
            delete s;
            return false;
        }
        const std::string stem = r.FunctionStem, Stem = upperFirst(stem);
        // After a first failure the && skips the remaining naming calls, so ok stays false through
        // the rest of the loop.
        ok = ok && rep.setFitStatisticFunctionName(r.Name, stem) == ewOk;
        ok = ok && rep.setDFitStatisticFunctionName(r.Name, "d" + Stem) == ewOk;
        ok = ok && rep.setApproximateDDFitStatisticFunctionName(r.Name, "approxDD" + Stem) == ewOk;
        ok = ok && rep.setFitStatisticDApproximateDDName(r.Name, stem + "AndDerivatives") == ewOk;
        ok = ok && rep.setSquareRootVectorFunctionName(r.Name, stem + "SqrtVector") == ewOk;
        ok = ok && rep.setDSquareRootVectorFunctionName(r.Name, "d" + Stem + "SqrtVector") == ewOk;
        s->setHasChiSquareDistributionAtLeastAsymptotically(r.ChiSquare, true);
        s->setMayBeParameterErrorStatistic(r.ParameterError, true);
        // The conversion to std::string makes this a comparison of characters; comparing the two
        // const char pointers would compare addresses.
        if (std::string(r.GoodnessOfFit) != "=")
            s->setGoodnessOfFitStatisticName(r.GoodnessOfFit);
        if (std::string(r.ParameterErrorStatistic) != "=")
            s->setParameterErrorStatisticName(r.ParameterErrorStatistic);
    }
    // The parameters can be added only after the loop, since fitStatistic looks up statistics by
    // name and the result is used directly. The name "scale" is also quoted in the notes of its
    // statistic, so both have to change together.
    rep.fitStatistic("ChiSquareWithRelativeSystematicError")->addRealParameter("relativeError", 0.01, 0, 1);
    rep.fitStatistic("ModifiedNeymanChiSquare")->addIntegerParameter("minimumCount", 1, 1, 1000000);
    rep.fitStatistic("ScaledPoissonLikelihoodChiSquare")->addRealParameter("scale", 1, 0, DBL_MAX);

    for (const GeneratorRecord& r : csGenerators) {
        auto* g = new CLSyntheticDataGenerator;
        g->setName(r.Name);
        g->setGeneratorName(r.Function);
        g->setHelpPrefix(std::string("SyntheticData") + r.Name);
        g->setNotes(r.Notes);
        if (rep.addSDGenerator(g) != ewOk) {
            delete g;
            return false;
        }
    }

    // addNewDistribution picks a name itself and returns it, so each distribution is renamed at
    // once to the constant that the recommendations below refer to.
    for (const std::string& d : {csPoissonDistr, csGaussianDistr}) {
        const std::string made = rep.addNewDistribution();
        ok = ok && rep.renameDistribution(made, d) == ewOk;
    }
    for (const char* s : csPoissonStatistics)
        rep.recommendAdditionalStatisticForDistribution(s, csPoissonDistr);
    for (const char* g : csPoissonGenerators)
        rep.recommendAdditionalSDGeneratorForDistribution(g, csPoissonDistr);
    for (const char* s : csGaussianStatistics)
        rep.recommendAdditionalStatisticForDistribution(s, csGaussianDistr);
    for (const char* g : csGaussianGenerators)
        rep.recommendAdditionalSDGeneratorForDistribution(g, csGaussianDistr);
    rep.setDefaultStatisticName("ChiSquare");
    return ok;
}

// Saving to memory gives the exact bytes, so a built repository, a read one and the file can be
// compared without a temporary file.
std::string saved(const CLFitStatisticRepository& rep)
{
    std::ostringstream out;
    rep.save(out);
    return out.str();
}

} // namespace

class TestFitStatisticSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtSampleIsConsistent();
    void shippedFileIsTheBuiltSample();
};

void TestFitStatisticSample::builtSampleIsConsistent()
{
    CLFitStatisticRepository rep;
    QVERIFY(buildSample(rep));
    std::string message;
    // checkRepository returns true when it has something to report, hence the negation; its
    // message then becomes the text of the failure.
    QVERIFY2(!rep.checkRepository(message), message.c_str());
    QCOMPARE(rep.FitStatisticList.size(), std::size(csStatistics));
    QCOMPARE(rep.SyntheticDataGeneratorList.size(), std::size(csGenerators));
    // The caller owns the returned list, and it may be null, so it is checked before it is
    // dereferenced.
    std::unique_ptr<std::list<std::string>> distributions(rep.possibleDistributions());
    QVERIFY(distributions);
    // The Gaussian distribution is expected first although buildSample adds the Poisson one first:
    // the list does not follow the order of insertion.
    QCOMPARE(*distributions, (std::list<std::string>{csGaussianDistr, csPoissonDistr}));
    QCOMPARE(rep.RecommendedStatisticsForDistribution.at(csPoissonDistr)->front(),
             std::string("PoissonLikelihoodChiSquare"));
    // This row has "=" for parameter errors and a name for goodness of fit, so the two checks
    // cover both the skipped setter and the explicit one.
    QCOMPARE(rep.fitStatistic("CashStatistic")->parameterErrorStatisticName(), std::string("CashStatistic"));
    QCOMPARE(rep.fitStatistic("CashStatistic")->goodnessOfFitStatisticName(),
             std::string("PoissonLikelihoodChiSquare"));
}

void TestFitStatisticSample::shippedFileIsTheBuiltSample()
{
    CLFitStatisticRepository built;
    QVERIFY(buildSample(built));
    const std::string bytes = saved(built);
    // Setting the variable to any value, even an empty one, triggers the writing. It happens
    // before the comparisons, so a freshly written file goes through the same checks as an
    // existing one.
    if (qEnvironmentVariableIsSet("ORVANE_WRITE_SAMPLES")) {
        std::string error;
        QVERIFY2(saveFileAtomically(samplePath(), [&built](std::ostream& out) { return built.save(out); }, &error),
                 error.c_str());
    }
    // Comparing strings instead of byte arrays lets a failure show readable text.
    QCOMPARE(QString::fromUtf8(readWholeFile(QString::fromStdString(samplePath()))), QString::fromStdString(bytes));

    boost::nowide::ifstream in(samplePath().c_str());
    // The repository is read from a stream, which carries no file name, so it is expected to be
    // called "Untitled" below.
    CLFitStatisticRepository read(in, std::string(ORVANE_SOURCE_DIR) + "/Repositories");
    QCOMPARE(QString::fromStdString(read.readError()), QString());
    QCOMPARE(read.RepositoryPathAndFileName, std::string("Untitled"));
    QVERIFY(read == built);
    // Saving what was read gives the same bytes again.
    QCOMPARE(saved(read), bytes);
}

// This main creates no GUI application, so the tests here must not use widgets. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFitStatisticSample)
#include "tst_fitstatisticsample.moc"
