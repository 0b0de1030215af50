// Sequences of edits on the shipped sample fit statistic repository.

#include "EditFuzz.h"
#include "FitStatisticRepository.h"

#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
using EditFuzz::answer;
using EditFuzz::namesOf;

namespace {

// The path hangs on the ORVANE_SOURCE_DIR macro, which has to expand to a string literal so that
// the compiler can join the two pieces.
const char* const csSample = ORVANE_SOURCE_DIR "/Repositories/vendor/StandardFitStatistics.srp";

// The file is read on the first call only. The function-local static then keeps the bytes for the
// life of the process, and callers get their own copy, so one input cannot alter what the next one
// starts from.
std::string sampleBytes()
{
    static const std::string bytes = EditFuzz::fileBytes(csSample);
    return bytes;
}

// Saves into memory and turns a failed save into an empty string, so callers cannot tell a failure
// from a save that wrote nothing.
std::string saved(const CLFitStatisticRepository& repo)
{
    std::ostringstream out;
    return repo.save(out) ? out.str() : std::string();
}

// The names an edit can address at this moment.
struct Names {
    // A reference and no copy: the methods build their lists from the repository as it stands at
    // the call, so names made by earlier edits show up and removed ones vanish. The repository has
    // to outlive this object.
    const CLFitStatisticRepository& Repo;

    std::vector<std::string> statistics() const { return namesOf(Repo.FitStatisticList); }
    std::vector<std::string> generators() const { return namesOf(Repo.SyntheticDataGeneratorList); }
    std::vector<std::string> distributions() const
    {
        // The list comes back as a raw pointer that this side must free, hence the unique_ptr. A
        // null result becomes an empty vector.
        std::unique_ptr<std::list<std::string>> names(Repo.possibleDistributions());
        return names ? std::vector<std::string>(names->begin(), names->end()) : std::vector<std::string>();
    }
    // Gives the names of the real or the integer parameters, never both. An unknown statistic
    // leaves the list empty.
    std::vector<std::string> parameters(const std::string& s, bool real) const
    {
        std::list<std::string> names;
        if (const CLFitStatistic* st = Repo.fitStatistic(s)) {
            if (real)
                st->obtainRealParametersNameList(names);
            else
                st->obtainIntegerParametersNameList(names);
        }
        return std::vector<std::string>(names.begin(), names.end());
    }
    // Collects one name per function kind from each statistic, then one per generator. Duplicates
    // and empty names stay in, since nothing filters them.
    std::vector<std::string> functions() const
    {
        std::vector<std::string> out;
        for (const CLFitStatistic* s : Repo.FitStatisticList)
            if (s)
                for (int k = 0; k < CLFitStatistic::fkNumberOfStatisticFunctions; ++k)
                    out.push_back(s->functionName(static_cast<CLFitStatistic::EnFunctionKind>(k)));
        for (const CLSyntheticDataGenerator* g : Repo.SyntheticDataGeneratorList)
            if (g)
                out.push_back(g->generatorName());
        return out;
    }
    // Gives the names recommended for a distribution. If the map has no entry for it, or a null
    // one, the result falls back to all statistics or generators. An entry that exists but is
    // empty yields an empty vector.
    std::vector<std::string> recommended(const std::string& d, bool statistics) const
    {
        const auto& map = statistics ? Repo.RecommendedStatisticsForDistribution
                                     : Repo.RecommendedSyntheticDataGeneratorsForDistribution;
        const auto it = map.find(d);
        if (it == map.end() || !it->second)
            return statistics ? this->statistics() : generators();
        return std::vector<std::string>(it->second->begin(), it->second->end());
    }
};

// Every statistic and generator an open editor could point at; read again after each edit.
void heldObjects(const CLFitStatisticRepository& repo, EditFuzz::Reads& reads)
{
    // Drops the closures of an earlier call, whose captured raw pointers may belong to objects
    // that have since been removed.
    reads.clear();
    for (const CLFitStatistic* s : repo.FitStatisticList)
        if (s)
            reads.push_back([s] {
                // The sum means nothing in itself. Computing it makes the read go through the
                // object's strings and parameter containers, so a pointer to a freed object gets
                // used and not merely held.
                return s->name().size() + s->notes().size() + s->StatRealParametersLimitsDefaults.size() +
                       s->StatIntegerParametersLimitsDefaults.size();
            });
    for (const CLSyntheticDataGenerator* g : repo.SyntheticDataGeneratorList)
        if (g)
            reads.push_back([g] { return g->name().size() + g->generatorName().size() + g->notes().size(); });
}

// A statistic or generator handed to the repository: it takes it on ewOk, else the caller keeps it.
template <typename T, typename Add> int offer(T* item, Add add)
{
    // Ownership hangs on this one comparison: any code other than ewOk, warnings included, counts
    // as a refusal and the item is deleted here. The item must therefore be freshly allocated and
    // not already owned by the repository.
    const int code = add(item);
    if (code != ewOk)
        delete item;
    return code;
}

// The edits are numbered by the order in which they stand in the switch below.
const int csFirstEdit = __COUNTER__ + 1;
// If the line above draws N from __COUNTER__, csFirstEdit is N + 1. The first label then draws N +
// 1 and becomes case 0, the next becomes case 1, and so on. Another use of __COUNTER__ between the
// labels would leave a gap in the numbering.
#define NEXT_EDIT case __COUNTER__ - csFirstEdit

} // namespace

// Entry point that libFuzzer calls once per input. It loads a fresh repository from the sample,
// sets up the save and reread checks, and hands runEdits two callbacks: one lists the objects to
// read again, the other performs a single edit and returns its code.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider fdp(data, size);
    EditFuzz::Picker pick(fdp);
    std::istringstream in(sampleBytes());
    auto repo = std::make_unique<CLFitStatisticRepository>(in, "/repositories");
    // A sample that cannot be read would make the edits below meaningless, so this is reported
    // before any of them runs.
    if (!repo->readError().empty())
        EditFuzz::fault("the sample does not read: " + repo->readError(), "none");
    CLFitStatisticRepository& r = *repo;
    const Names n{r};
    EditFuzz::Checks checks;
    checks.save = [&] { return saved(r); };
    // Loads the saved bytes into a second repository and saves that one, which gives a text to
    // hold against the first save. A read error goes out through the reference parameter, with an
    // empty string as the result.
    checks.reread = [](const std::string& bytes, std::string& readError) {
        std::istringstream again(bytes);
        CLFitStatisticRepository copy(again, "/repositories");
        readError = copy.readError();
        return readError.empty() ? saved(copy) : std::string();
    };
    volatile std::size_t sink = 0;
    auto addStatistic = [&r](CLFitStatistic* s) { return int(r.addFitStatistic(s)); };
    auto addGenerator = [&r](CLSyntheticDataGenerator* g) { return int(r.addSDGenerator(g)); };
    EditFuzz::runEdits(pick, checks, [&](EditFuzz::Reads& reads) { heldObjects(r, reads); }, [&](std::string& edit) {
        // These picks are made before the kind of edit is chosen, so they use up input even for
        // edits that ignore them. Adding or reordering picks changes what existing corpus inputs
        // do.
        const std::string s = pick.name(n.statistics());
        const std::string g = pick.name(n.generators());
        const std::string d = pick.name(n.distributions());
        const bool real = pick.flag();
        // Depends on both s and real, so those must be drawn first.
        const std::string p = pick.name(n.parameters(s, real));
        // Looked up anew for each edit, because an earlier edit may have removed or renamed the
        // object. Null means that the picked name matches nothing, and the cases below have to
        // handle that.
        CLFitStatistic* statistic = r.fitStatistic(s);
        CLSyntheticDataGenerator* generator = r.syntheticDataGenerator(g);
        // Stays in place for edits whose calls return no code, such as the setters and the
        // recommendation moves.
        int code = EditFuzz::csNoAnswer;
        // The number must equal the count of NEXT_EDIT labels below, which run from 0 to 20. A new
        // edit added without raising it would leave the last label out of reach.
        switch (pick.choose(21)) {
// The label is assigned before the call, so it already names the edit if the call itself goes
// wrong.
#define EDIT(label, call) \
    NEXT_EDIT: edit = label; code = int(call); break;
        EDIT("renameFitStatistic", r.renameFitStatistic(s, pick.name(n.statistics())))
        NEXT_EDIT: {
            typedef EnErrorWarning (CLFitStatisticRepository::*Setter)(const std::string&, const std::string&);
            static const Setter setters[] = {
                &CLFitStatisticRepository::setFitStatisticFunctionName,
                &CLFitStatisticRepository::setDFitStatisticFunctionName,
                &CLFitStatisticRepository::setApproximateDDFitStatisticFunctionName,
                &CLFitStatisticRepository::setFitStatisticDApproximateDDName,
                &CLFitStatisticRepository::setSquareRootVectorFunctionName,
                &CLFitStatisticRepository::setDSquareRootVectorFunctionName};
            edit = "statistic function name";
            const std::string function = pick.name(n.functions());
            // The kinds' own setters, and the one that takes the kind, up to the bits of its type.
            const int which = pick.choose(7);
            // Values 0 to 5 index the table and 6 takes the general setter, so a new table entry
            // means changing both the 7 above and the 6 here.
            code = which < 6 ? (r.*setters[which])(s, function)
                             : r.setStatisticFunctionName(s, static_cast<CLFitStatistic::EnFunctionKind>(pick.choose(8)),
                                                          function);
            break;
        }
        NEXT_EDIT: {
            edit = "addFitStatistic";
            switch (pick.choose(4)) {
            case 0: {
                auto* fresh = new CLFitStatistic;
                fresh->setName(pick.name(n.statistics()));
                code = offer(fresh, addStatistic);
                break;
            }
            case 1: {
                if (!statistic) {
                    // Null is passed directly, as there is no object whose ownership has to be
                    // settled.
                    code = r.addFitStatistic(nullptr);
                    break;
                }
                // A clone, as the statistic editor makes one.
                auto* clone = new CLFitStatistic(*statistic);
                clone->setName(pick.flag() ? s + "_Clone" + std::to_string(pick.choose(3)) : pick.name(n.statistics()));
                code = offer(clone, addStatistic);
                break;
            }
            // The repository already owns this object, so it must not go through offer, which
            // would delete it on a refusal.
            case 2: code = statistic ? r.addFitStatistic(statistic) : r.addFitStatistic(nullptr); break;
            default: {
                auto* fresh = new CLFitStatistic;
                fresh->setName(pick.name({}));
                fresh->addRealParameter(pick.name({}), pick.real(), pick.real(), pick.real());
                code = offer(fresh, addStatistic);
                break;
            }
            }
            break;
        }
        EDIT("removeFitStatistic", r.removeFitStatistic(s))
        NEXT_EDIT: {
            // The statistic editor's setters act on the repository's statistic.
            edit = "statistic setter";
            if (!statistic) {
                code = ewOkNothingChanged;
                break;
            }
            switch (pick.choose(7)) {
            case 0:
                // Up to the bits of the type: -2 is no effect.
                statistic->setNormalizationEffect(static_cast<CLFitStatistic::EnEffectOfNormalization>(pick.choose(4) - 2));
                break;
            case 1: statistic->setHelpPrefix(pick.name({s, "chi2"})); break;
            case 2: statistic->setGoodnessOfFitStatisticName(pick.name(n.statistics())); break;
            case 3: statistic->setParameterErrorStatisticName(pick.name(n.statistics())); break;
            case 4: statistic->setNotes(pick.flag() ? pick.text() : pick.name({})); break;
            case 5: statistic->setHasChiSquareDistributionAtLeastAsymptotically(pick.flag(), pick.flag()); break;
            default: statistic->setMayBeParameterErrorStatistic(pick.flag(), pick.flag()); break;
            }
            break;
        }
        NEXT_EDIT: {
            edit = "add a parameter";
            if (!statistic) {
                code = ewOkNothingChanged;
                break;
            }
            // Drawn from the names already in use for this kind, so that adding a duplicate is
            // tried as well.
            const std::string name = pick.name(n.parameters(s, real));
            code = real ? statistic->addRealParameter(name, pick.real(), pick.real(), pick.real())
                        : statistic->addIntegerParameter(name, pick.integer(), pick.integer(), pick.integer());
            break;
        }
        NEXT_EDIT: {
            edit = "remove a parameter";
            if (!statistic) {
                code = ewOkNothingChanged;
                break;
            }
            if (real)
                statistic->removeRealParameter(p);
            else
                statistic->removeIntegerParameter(p);
            break;
        }
        NEXT_EDIT: {
            edit = "rename a parameter";
            if (!statistic) {
                code = ewOkNothingChanged;
                break;
            }
            const std::string name = pick.name(n.parameters(s, real));
            code = real ? statistic->renameRealParameter(p, name) : statistic->renameIntegerParameter(p, name);
            break;
        }
        NEXT_EDIT: {
            edit = "parameter value";
            if (!statistic) {
                code = ewOkNothingChanged;
                break;
            }
            // Selects default, minimum or maximum. Only one of the three moves per edit, so the
            // new value can conflict with the two that stay.
            const int which = pick.choose(3);
            if (real) {
                const double v = pick.real();
                code = which == 0 ? statistic->setRealParameterDefaultValue(p, v)
                     : which == 1 ? statistic->setRealParameterMinValue(p, v)
                                  : statistic->setRealParameterMaxValue(p, v);
            } else {
                const long v = pick.integer();
                code = which == 0 ? statistic->setIntegerParameterDefaultValue(p, v)
                     : which == 1 ? statistic->setIntegerParameterMinValue(p, v)
                                  : statistic->setIntegerParameterMaxValue(p, v);
            }
            break;
        }
        EDIT("renameSDGenerator", r.renameSDGenerator(g, pick.name(n.generators())))
        EDIT("setSyntheticDataGeneratorFunctionName", r.setSyntheticDataGeneratorFunctionName(g, pick.name(n.functions())))
        NEXT_EDIT: {
            edit = "addSDGenerator";
            switch (pick.choose(3)) {
            case 0: {
                auto* fresh = new CLSyntheticDataGenerator;
                fresh->setName(pick.name(n.generators()));
                fresh->setGeneratorName(pick.name(n.functions()));
                code = offer(fresh, addGenerator);
                break;
            }
            case 1: {
                if (!generator) {
                    code = r.addSDGenerator(nullptr);
                    break;
                }
                auto* clone = new CLSyntheticDataGenerator(*generator);
                clone->setName(pick.name(n.generators()));
                code = offer(clone, addGenerator);
                break;
            }
            // As with statistics, an object that the repository already owns bypasses offer.
            default: code = generator ? r.addSDGenerator(generator) : r.addSDGenerator(nullptr); break;
            }
            break;
        }
        EDIT("removeSDGenerator", r.removeSDGenerator(g))
        NEXT_EDIT: {
            edit = "generator setter";
            if (!generator) {
                code = ewOkNothingChanged;
                break;
            }
            if (pick.flag())
                generator->setHelpPrefix(pick.name({g}));
            else
                generator->setNotes(pick.flag() ? pick.text() : pick.name({}));
            break;
        }
        EDIT("renameDistribution", r.renameDistribution(d, pick.name(n.distributions())))
        NEXT_EDIT: edit = "addNewDistribution"; code = answer(pick.remember(r.addNewDistribution())); break;
        EDIT("removeDistribution", r.removeDistribution(d))
        NEXT_EDIT: {
            edit = "recommend";
            // Here real no longer speaks of parameters; it merely chooses between statistics and
            // generators.
            if (real)
                r.recommendAdditionalStatisticForDistribution(pick.name(n.statistics()), d);
            else
                r.recommendAdditionalSDGeneratorForDistribution(pick.name(n.generators()), d);
            break;
        }
        NEXT_EDIT: {
            edit = "move or drop a recommendation";
            // The same flag must go to the name list and to the calls below, or a generator's name
            // would be looked for among the statistics.
            const std::string name = pick.name(n.recommended(d, real));
            switch (pick.choose(5)) {
            case 0: r.doNotRecommendStatisticSDGForDistribution(d, name, real); break;
            case 1: r.moveToFrontRecommendStatisticSDGForDistribution(d, name, real); break;
            case 2: r.moveToEndRecommendStatisticSDGForDistribution(d, name, real); break;
            case 3: r.moveUpRecommendStatisticSDGForDistribution(d, name, real); break;
            default: r.moveDownRecommendStatisticSDGForDistribution(d, name, real); break;
            }
            break;
        }
        NEXT_EDIT: edit = "setDefaultStatisticName"; r.setDefaultStatisticName(pick.name(n.statistics())); break;
        NEXT_EDIT: {
            edit = "checkRepository";
            std::string message;
            // Storing into the volatile variable makes the results of the check count as used.
            sink = sink + std::size_t(r.checkRepository(message)) + message.size();
            code = ewOkNothingChanged;
            break;
        }
#undef EDIT
#undef NEXT_EDIT
        default:
            edit = "none";
            code = ewOkNothingChanged;
            break;
        }
        return code;
    });
    (void)sink;
    return 0;
}
