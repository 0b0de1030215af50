#ifndef ORVANE_TEST_PLOTTYPEFIXTURE_H
#define ORVANE_TEST_PLOTTYPEFIXTURE_H

// The sample model type repository read together with the sample unit repository, so that axis
// units have their groups, plus repository plot types and a generator that names one of them:
//   repository: "Alpha" (three axes), "Beta" (friend "Overview"), "Overview";
//   HarmonicOscillator: "SpectrumPlot" (friend "TemperaturePlot", used by the generator
//   "EnergyScan"), "TemperaturePlot" (channel data from 1);
//   Pendulum: the generator "Sweep" naming the repository plot type "Overview".
// Dependent-variable plot options: HarmonicOscillator's switch "Mode" has Absorption = 0 and
// Emission = 1 with options, Raman = 5 and Fluorescence = -2 without; Pendulum's switch "Damped"
// has No = 0 without and Yes = 1 with options ("Damped swing"); DecayChain has no such switch.

#include <QString>
#include <memory>
#include <string>

class CLProtoModel;
class CLProtoModelRepository;
class CLProtoUnitPUGroupRepositoryUnicoded;

class CLPlotTypeFixture {
public:
    // Without units the repository is read with no unit repository.
    explicit CLPlotTypeFixture(bool withUnits = true);
    ~CLPlotTypeFixture();

    CLProtoModelRepository& repository() const { return *Rep; }
    CLProtoModel* oscillator() const;
    CLProtoModel* pendulum() const;
    CLProtoUnitPUGroupRepositoryUnicoded* units() const { return Units.get(); }

private:
    std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> Units;
    std::unique_ptr<CLProtoModelRepository> Rep;
};

// A model tester's reports, collected instead of printed (the tests expect none).
void collectModelTesterReports();
QStringList& modelTesterReports();

#endif
