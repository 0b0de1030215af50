#ifndef ORVANE_FUZZ_EDITFUZZ_H
#define ORVANE_FUZZ_EDITFUZZ_H

// What no sequence of edits may do to a repository: crash, leak, touch freed memory, answer a
// code that does not exist, change a byte while refusing, or leave a file that does not read
// back to the same bytes. The fuzzer's bytes choose the edits and their arguments.

#include "ErrorWarning.h"
#include "NameRules.h"

#include <boost/nowide/fstream.hpp>
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace EditFuzz {

// The answer of an edit that returns a bool or a new name, as a code.
inline int answer(bool done) { return done ? OrvaneNamespace::ewOk : OrvaneNamespace::ewNotOk; }
inline int answer(const std::string& newName) { return answer(!newName.empty()); }
// An edit that answers nothing may change anything that keeps the file sound.
const int csNoAnswer = -1;

inline bool isDefinedCode(int code)
{
    using namespace OrvaneNamespace;
    static const std::set<int> codes = {
        ewOk, ewOkButThereWereAdditionalChanges, ewOkNothingChanged, ewNotOk, ewForbidden,
        ewThereIsAlreadyAComponentWithSuchAName, ewNoSuchComponent, ewNameCollision, ewItIsNotTheMain,
        ewIllegalName, ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix,
        ewThereIsAlreadyPropertyWithSuchAName, ewThereIsNoPropertyWithSuchAName, ewThereIsNoSuchTypeOfProp,
        ewThereIsNoSuchModelType, ewThereIsAlreadySuchAProtoModel, ewThereIsAtLeastOneArrayUsingThisAsSizeParameter,
        ewSizeParameterHasARole, ewThereIsNoSuchPlotType, ewNoSuchParameter, ewThereIsNoSuchMessage,
        ewThereIsAlreadySuchAMessage, ewThereIsAlreadySuchParameter, ewNoSuchVirtualModel,
        ewThereIsAlreadySuchVirtualModel, ewItIsASwitchProperty, ewIsNotSwitchProperty, ewDifferentSwitchValues,
        ewThereWasNoDependentVariableSwitchSpecified, ewImpossibleSwitchValue,
        ewThereAreAlreadyDependentVariablePlotOptions, ewThereIsNoSuchSwitchState,
        ewThereIsNoSuchDependentVariablePlotOption, ewSwitchValueIsUsedByDependentVariablePlotOption,
        ewThereIsNoSuchSimulationPointGenerator, ewThereAreAlreadySimulationPointGenerators,
        ewSwitchValueIsUsedBySimulationPointGenerator, ewThereWasNoIndependentVariableSwitchSpecified,
        ewPlotTypeIsUsedByAtLeastOneSimulationPointGenerator, ewPropertyIsUsedByAtLeastOneSimulationPointGenerator,
        ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter,
        ewItIsUsedAsCalculateAtExperimentalPointsSwitch, ewItIsComplexNumberBasedProperty,
        ewItIsRealNumberBasedProperty, ewItIsIntegerNumberBasedProperty, ewItIsNotAScalarProperty,
        ewItIsInternalProperty, ewPartitionIsUnavailable, ewNoSuchCategory,
        ewFunctionWithSameNameDifferentTypeExists, ewThereIsAlreadySuchAStatistic, ewThereIsNoSuchStatistic};
    return codes.count(code) != 0;
}

[[noreturn]] inline void fault(const std::string& what, const std::string& edit)
{
    std::fprintf(stderr, "edit %s: %s\n", edit.c_str(), what.c_str());
    std::abort();
}

// Picks the edits' arguments: mostly names the repository has now, sometimes names it had
// once, new names, names the readers refuse, and numbers from the edges of every range.
class Picker {
public:
    explicit Picker(FuzzedDataProvider& data) : Data(data) {}

    bool more() const { return Data.remaining_bytes() > 0; }
    int choose(int count) { return count <= 1 ? 0 : Data.ConsumeIntegralInRange<int>(0, count - 1); }
    bool flag() { return Data.ConsumeBool(); }

    // One of the candidates, or now and then a name from outside them.
    std::string name(const std::vector<std::string>& candidates)
    {
        const int pick = Data.ConsumeIntegralInRange<int>(0, 15);
        if (pick < 11 && !candidates.empty())
            return remember(candidates[choose(static_cast<int>(candidates.size()))]);
        switch (pick) {
        case 11:
            return std::string();
        case 12:
            return "fresh" + std::to_string(Data.ConsumeIntegralInRange<int>(0, 9));
        case 13:
            if (!Seen.empty())
                return *std::next(Seen.begin(), choose(static_cast<int>(Seen.size())));
            return "gone";
        case 14: {
            static const char* const odd[] = {"two words", "a,b", "x.y", "UnCategorized", "\xC3\xA9t\xC3\xA9",
                                             "\xFF\xFE", "_", "Untitled", "name\n", "a::b"};
            return odd[choose(10)];
        }
        default:
            return longName();
        }
    }
    // A long name, mostly at and near the limit, where the names the core makes from it ("_Clone0",
    // "_1") pass it; now and then of two-byte characters, which a cut could split.
    std::string longName()
    {
        // Up to 1: bytes beyond the limit (below it when negative); above: a length of its own.
        static const long lengths[] = {100, 300, -8, -7, -6, -2, -1, 0, 1};
        const long l = lengths[choose(sizeof lengths / sizeof lengths[0])];
        const std::size_t length = std::size_t(l > 1 ? l : long(OrvaneNamespace::csMaxNameLength) + l);
        if (!flag())
            return remember(std::string(length, 'L'));
        std::string name = "L";
        while (name.size() + 2 <= length)
            name += "\xC3\xA9";
        name.resize(length, 'L');
        return remember(name);
    }
    // A name that will be seen again later (removed objects' names among them).
    std::string remember(const std::string& n)
    {
        if (Seen.size() < 256)
            Seen.insert(n);
        return n;
    }

    long integer()
    {
        static const long edges[] = {0, 1, -1, 2, 3, 4, 5, 15, 16, 17, 98, 99, 100, 10000, 10001, 100000, 100001,
                                     (1L << 30) - 1, 1L << 30, 1L << 32, std::numeric_limits<long>::max(),
                                     std::numeric_limits<long>::min()};
        if (Data.ConsumeBool())
            return edges[choose(sizeof edges / sizeof edges[0])];
        return Data.ConsumeIntegral<long>();
    }
    int smallInteger() { return static_cast<int>(integer() % 1000); }
    double real()
    {
        static const double edges[] = {0.0, 1.0, -1.0, 0.5, 2.5, 1e-300, 1e300, -1e300,
                                       std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
        if (Data.ConsumeBool())
            return edges[choose(sizeof edges / sizeof edges[0])];
        return Data.ConsumeFloatingPoint<double>();
    }
    std::string text() { return Data.ConsumeRandomLengthString(64); }

private:
    FuzzedDataProvider& Data;
    std::set<std::string> Seen;
};

// Runs one edit and checks the repository after it. `save` answers the saved bytes ("" when the
// save failed); `reread` reads saved bytes into a fresh repository and answers its saved bytes,
// or sets `readError`; `touch` reads every object an editor could hold a pointer to.
struct Checks {
    std::function<std::string()> save;
    std::function<std::string(const std::string&, std::string& readError)> reread;
};

inline void checkEdit(const Checks& checks, std::string& held, const std::string& edit, int code)
{
    if (code != csNoAnswer && !isDefinedCode(code))
        fault("answered the undefined code " + std::to_string(code), edit);
    const std::string now = checks.save();
    if (now.empty())
        fault("the repository no longer saves", edit);
    if (now == held)
        return;
    using namespace OrvaneNamespace;
    if (code != csNoAnswer && code != ewOk && code != ewOkButThereWereAdditionalChanges)
        fault("answered " + std::to_string(code) + " and changed the saved file", edit);
    std::string readError;
    const std::string again = checks.reread(now, readError);
    if (!readError.empty())
        fault("the saved file does not read back: " + readError, edit);
    if (again != now)
        fault("the reread repository saves other bytes", edit);
    held = now;
}

// The bytes of a shipped sample.
inline std::string fileBytes(const char* path)
{
    boost::nowide::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

template <typename List> std::vector<std::string> namesOf(const List& list)
{
    std::vector<std::string> out;
    for (const auto* p : list)
        if (p)
            out.push_back(p->name());
    return out;
}

// Reads of every object an open editor could point at: taken before an edit, made after it.
typedef std::vector<std::function<std::size_t()>> Reads;

// Up to 48 edits: before each `hold` takes the reads, then `edit` applies one edit chosen by the
// bytes, names it and answers its code.
inline void runEdits(Picker& pick, const Checks& checks, const std::function<void(Reads&)>& hold,
                     const std::function<int(std::string& edit)>& edit)
{
    std::string held = checks.save();
    Reads reads;
    volatile std::size_t sink = 0;
    for (int step = 0; step < 48 && pick.more(); ++step) {
        hold(reads);
        std::string label;
        const int code = edit(label);
        checkEdit(checks, held, label, code);
        for (const auto& read : reads)
            sink = sink + read();
    }
    (void)sink;
}

} // namespace EditFuzz

#endif
