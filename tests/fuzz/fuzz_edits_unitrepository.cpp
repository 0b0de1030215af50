// Sequences of edits on the shipped sample unit repository.

#include "EditFuzz.h"
#include "UnicodeUnits.h"

#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
using EditFuzz::answer;

namespace {

// The path is joined from two literals at compile time, so the build has to define
// ORVANE_SOURCE_DIR as a string literal.
const char* const csSample = ORVANE_SOURCE_DIR "/Repositories/vendor/StandardUnits.urp";

std::string sampleBytes()
{
    // The file is read once per process; later inputs parse the same bytes from memory.
    static const std::string bytes = EditFuzz::fileBytes(csSample);
    return bytes;
}

// An empty string stands for a failed save.
std::string saved(CLProtoUnitPUGroupRepositoryUnicoded& repo)
{
    std::ostringstream out;
    return repo.saveTo(out) ? out.str() : std::string();
}

std::vector<std::string> owned(std::list<std::string>* names)
{
    // The list belongs to this function from here on and is freed on return; a null pointer gives
    // an empty vector.
    std::unique_ptr<std::list<std::string>> list(names);
    return list ? std::vector<std::string>(list->begin(), list->end()) : std::vector<std::string>();
}

// The names an edit can address at this moment.
struct Names {
    // A reference, so the calls below answer from the repository as the edits have left it. The
    // repository has to outlive this object.
    const CLProtoUnitPUGroupRepositoryUnicoded& Repo;

    std::vector<std::string> units() const
    {
        std::list<std::string>* names = nullptr;
        Repo.fillWithProtoUnitNames(names);
        return owned(names);
    }
    std::vector<std::string> groups() const
    {
        std::list<std::string>* names = nullptr;
        Repo.fillWithUnitGroupNames(names);
        return owned(names);
    }
    std::vector<std::string> groupUnits(const std::string& g) const
    {
        // For an unknown group the pointer stays null, which owned turns into an empty vector.
        std::list<std::string>* names = nullptr;
        if (const CLUnitGroup* group = Repo.unitGroup(g))
            group->possibilities(names);
        return owned(names);
    }
    // A group's units, and now and then the repository's.
    std::vector<std::string> unitsFor(const std::string& g, bool ofRepository) const
    {
        return ofRepository ? units() : groupUnits(g);
    }
};

// Every unit and group an open editor could point at; read again after each edit.
void heldObjects(const CLProtoUnitPUGroupRepositoryUnicoded& repo, const Names& n,
                 EditFuzz::Reads& reads)
{
    // The closures of an earlier call hold raw pointers to units and groups that an edit may have
    // removed since, so the list is built anew and not extended.
    reads.clear();
    for (const std::string& u : n.units())
        if (const CLProtoUnit* p = repo.protoUnit(u))
            reads.push_back([p] { return p->unitWithoutPrefix().size() + p->symbolWithoutPrefix().size(); });
    for (const std::string& g : n.groups())
        if (const CLUnitGroup* group = repo.unitGroup(g)) {
            // The closure returns a number made from the lengths it reads, so the group and its
            // strings are really touched.
            reads.push_back([group] { return group->unitGroupName().size() + group->defaultUnitName().size(); });
            // These units are looked up through the group, not through the repository as above. A
            // negative prefix exponent wraps to a large std::size_t, which is well defined.
            for (const std::string& u : n.groupUnits(g))
                if (const CLProtoUnit* p = group->protoUnit(u))
                    reads.push_back([p] { return p->unitWithoutPrefix().size() + std::size_t(p->prefixExponent()); });
        }
}

// Numbers of a range: its ends, a number inside, and the numbers just beyond it up to `beyond`
// (an enumeration holds no value outside its bits).
long edgeCode(EditFuzz::Picker& pick, long first, long last, long beyond)
{
    // With first -1000, last 1000 and beyond 1001, the default case adds 0 to 2000 to first and
    // gives -1000 to 1000, both ends included, while cases 1 and 2 give 1001. The length of the
    // range has to fit an int.
    switch (pick.choose(4)) {
    case 0: return pick.flag() ? first : last;
    case 1: return last < beyond ? last + 1 : last;
    case 2: return beyond;
    default: return first + pick.choose(int(last - first + 1));
    }
}

// Codes from the whole of what the enumeration can hold: 21 to 31 are no prefixes.
EnSIPrefixes prefixCode(EditFuzz::Picker& pick) { return static_cast<EnSIPrefixes>(edgeCode(pick, yocto, yotta, 31)); }

// Unicode texts: valid ones, lone surrogates, the superscript minus the reader maps, zero.
QString unicodeText(EditFuzz::Picker& pick)
{
    switch (pick.choose(4)) {
    // The text passes as a C string and so ends at its first zero byte; a zero character can only
    // come from case 2.
    case 0: return QString::fromUtf8(pick.text().c_str());
    case 1: return QString(QChar(0x207B)) + QChar(0xD800);
    case 2: return QString(QChar(0)) + QChar(0xFFFF);
    // Between 0 and 299 micro signs, so an empty text and a long one can both come up.
    default: return QString(pick.choose(300), QChar(0x00B5));
    }
}

// Where long has 64 bits the last entry is 2147483648, one more than a 32-bit int can hold. The
// index is drawn from the size of the array, so entries can be added without another change.
const long csConversionTypes[] = {-1, 0, 1, 2, 3, 4, 6, 8, 10, 12, 14, 15, 16, 17, 1L << 31};

// The edits are numbered by the order in which they stand in the switch below.
const int csFirstEdit = __COUNTER__ + 1;
// __COUNTER__ grows by one at each expansion. If csFirstEdit was set from 7 it is 8, the first
// NEXT_EDIT expands to 8 - 8 = case 0 and the next to case 1. No other use of __COUNTER__ may come
// between them, or a number is skipped.
#define NEXT_EDIT case __COUNTER__ - csFirstEdit

} // namespace

// libFuzzer calls this once per input and finds it by its unmangled name. The input bytes feed the
// picker, which chooses the names, the edits and their arguments. runEdits gets the picker, the
// save and reread functions, the collector of held objects and the function that performs one edit
// and returns its answer code.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider fdp(data, size);
    EditFuzz::Picker pick(fdp);
    std::istringstream in(sampleBytes());
    // Each input starts from a freshly parsed sample, so edits made for one input do not carry
    // over to the next.
    auto repo = std::make_unique<CLProtoUnitPUGroupRepositoryUnicoded>(in);
    // Without a readable sample no edit makes sense; the edit is given as "none" because none has
    // run yet.
    if (!repo->readError().empty())
        EditFuzz::fault("the sample does not read: " + repo->readError(), "none");
    CLProtoUnitPUGroupRepositoryUnicoded& r = *repo;
    const Names n{r};
    EditFuzz::Checks checks;
    // The functions capture r by reference, so repo has to stay alive until runEdits returns.
    checks.save = [&] { return saved(r); };
    // The saved bytes go into a second repository, which returns its own save for comparison.
    // After a read error the result is empty and only readError counts.
    checks.reread = [](const std::string& bytes, std::string& readError) {
        std::istringstream again(bytes);
        CLProtoUnitPUGroupRepositoryUnicoded copy(again);
        readError = copy.readError();
        return readError.empty() ? saved(copy) : std::string();
    };
    // Being volatile, it keeps the compiler from dropping the results of the conversions edit,
    // which nothing else uses.
    volatile std::size_t sink = 0;
    EditFuzz::runEdits(pick, checks, [&](EditFuzz::Reads& reads) { heldObjects(r, n, reads); }, [&](std::string& edit) {
        const std::string u = pick.name(n.units());
        const std::string g = pick.name(n.groups());
        // One time in four the unit comes from the whole repository, so edits also meet units that
        // the group does not hold.
        const std::string gu = pick.name(n.unitsFor(g, pick.choose(4) == 0));
        // Stays in place for edits that have no answer of their own, as after the unit setters.
        int code = EditFuzz::csNoAnswer;
        // The bound has to equal the number of edits below: seventeen, numbered 0 to 16. A new
        // edit needs a higher bound, or the last one is never chosen.
        switch (pick.choose(17)) {
// The label is stored before the call runs, so edit already names the call if it does not return.
#define EDIT(label, call) \
    NEXT_EDIT: edit = label; code = int(call); break;
        NEXT_EDIT: {
            // The unit editor's setters act on the repository's unit, then spread the change.
            edit = "proto unit setter";
            // The result is null if there is no such unit, but also if the unit is a plain
            // CLProtoUnit like the one addUnit offers below.
            CLProtoUnitUnicoded* unit = dynamic_cast<CLProtoUnitUnicoded*>(r.protoUnit(u));
            if (!unit) {
                code = ewOkNothingChanged;
                break;
            }
            // The two bytes are the micro sign in UTF-8, a symbol outside ASCII.
            const std::string text = pick.name({u, "m", "\xC2\xB5"});
            switch (pick.choose(14)) {
            case 0: unit->setUnitSymbolWithoutPrefix(text); break;
            case 1: unit->setNamePartPrecedingSIPrefix(text); break;
            case 2: unit->setUnitSymbolPartPrecedingSIPrefix(text); break;
            case 3: unit->setNamePartSucceedingSIPrefix(text); break;
            case 4: unit->setUnitSymbolPartSucceedingSIPrefix(text); break;
            case 5: unit->enablePrefix(pick.flag()); break;
            case 6: unit->enablePrefixAsInterfix(pick.flag()); break;
            case 7: unit->setPrefixExponent(static_cast<int>(pick.flag() ? edgeCode(pick, -1000, 1000, 1001) : pick.integer())); break;
            case 8: unit->setPreferredPrefix(prefixCode(pick)); break;
            // The bound 7 fills three bits. Casting a number beyond the bits of an enumeration
            // without a fixed underlying type is undefined behaviour.
            case 9: unit->setUsageInSI(static_cast<EnUnitUseInSI>(edgeCode(pick, NotSIUnit, NotSIButUnsanctionedUnit, 7))); break;
            case 10: unit->setUnicodeName(unicodeText(pick)); break;
            case 11: unit->setUnicodeSymbol(unicodeText(pick)); break;
            case 12:
                unit->setUnicodeNameParts(unicodeText(pick), unicodeText(pick), unicodeText(pick), unicodeText(pick));
                break;
            default:
                // Two parts change before the one spread below, so it has to carry both.
                unit->setUnicodeNamePartPrecedingSIPrefix(unicodeText(pick));
                unit->setUnicodeSymbolPartSucceedingSIPrefix(unicodeText(pick));
                break;
            }
            // The setters worked on the unit directly, so this has to follow them. code stays
            // csNoAnswer, since no setter reports whether it changed something.
            r.spreadProtoUnitChange(u);
            break;
        }
        // The new name is drawn from the existing units, so a clash with a used name can come up.
        EDIT("tryToChangeProtoUnitName", answer(r.tryToChangeProtoUnitName(u, pick.name(n.units()))))
        NEXT_EDIT: {
            edit = "addUnit";
            const std::string name = pick.name(n.units());
            CLProtoUnit* unit = nullptr;
            switch (pick.choose(3)) {
            case 0: {
                // A copy of a unit under another name, as the editor adds one.
                auto* copy = new CLProtoUnitUnicoded(&r, u);
                copy->setUnitWithoutPrefix(name);
                unit = copy;
                break;
            }
            case 1:
                unit = new CLProtoUnitUnicoded(name, pick.name({"s", ""}), pick.flag(), static_cast<int>(edgeCode(pick, -1000, 1000, 1001)),
                                               unicodeText(pick), unicodeText(pick), prefixCode(pick));
                break;
            default:
                // Of another class than the repository's own.
                unit = new CLProtoUnit(name, "x", pick.flag(), 1, noPrefix);
                break;
            }
            // The unit is passed on as a raw pointer and not deleted here, whatever the answer is.
            code = answer(r.addUnit(unit));
            break;
        }
        EDIT("removeUnit", answer(r.removeUnit(u)))
        NEXT_EDIT: {
            edit = "addUnitGroup";
            const std::string name = pick.name(n.groups());
            CLProtoUnit* defaultUnit = nullptr;
            // Declared outside the switch so that it still exists when addUnitGroup runs; it is
            // destroyed at the end of this case.
            std::unique_ptr<CLProtoUnit> outsider;
            // The default unit is one of the repository's own, one the repository does not hold,
            // or none at all.
            switch (pick.choose(3)) {
            case 0: defaultUnit = r.protoUnit(u); break;
            case 1:
                outsider = std::make_unique<CLProtoUnitUnicoded>(pick.name(n.units()), "o", false, 1, QString(), QString(), noPrefix);
                defaultUnit = outsider.get();
                break;
            default: break;
            }
            code = answer(r.addUnitGroup(new CLUnitGroupUnicoded(name, defaultUnit, prefixCode(pick))));
            break;
        }
        // The returned group is only tested for null, which makes a yes or no answer of it.
        EDIT("createNewUnitGroupUnicodedUsingProtoUnit", answer(r.createNewUnitGroupUnicodedUsingProtoUnit(u) != nullptr))
        EDIT("removeUnitGroup", answer(r.removeUnitGroup(g)))
        EDIT("tryToChangeProtoUnitGroupName", answer(r.tryToChangeProtoUnitGroupName(g, pick.name(n.groups()))))
        EDIT("tryToChangeDefaultUnit", answer(r.tryToChangeDefaultUnit(g, gu)))
        EDIT("tryToChangeDefaultSIPrefix", answer(r.tryToChangeDefaultSIPrefix(g, prefixCode(pick))))
        EDIT("tryToChangeConversionType",
             answer(r.tryToChangeConversionType(g, gu, csConversionTypes[pick.choose(sizeof csConversionTypes / sizeof(long))])))
        EDIT("tryToChangeConversionFactorA", answer(r.tryToChangeConversionFactorA(g, gu, pick.real())))
        EDIT("tryToChangeConversionFactorS", answer(r.tryToChangeConversionFactorS(g, gu, pick.real())))
        EDIT("tryToChangeConversionFactorZ", answer(r.tryToChangeConversionFactorZ(g, gu, pick.real())))
        EDIT("tryToAddNonDefaultUnit", answer(r.tryToAddNonDefaultUnit(g, gu)))
        NEXT_EDIT: {
            // Conversions and unit texts read the repository and change nothing.
            edit = "conversions";
            // The group may be null here if g names none, so the conversions also run without a
            // group.
            CLUnit unit(r.unitGroup(g), gu, prefixCode(pick), pick.flag(), pick.flag());
            const double value = pick.real();
            EnSIPrefixes prefix = prefixCode(pick);
            const double converted = unit.convertCurrentToDefault(value) + unit.convertDefaultToCurrent(value) +
                                     unit.convertToProperPrefix(value, prefix);
            const std::string texts = asciiUnitNameBelongingToThis(&unit) + shortASCIIUnitNameBelongingToThis(&unit);
            const bool alternatives = isThisACorrectAlternativeUnitName(&unit, pick.name(n.units())) ||
                                      isThisACorrectAlternativeUnitSymbol(&unit, pick.text());
            // A double that is NaN or out of range must not be cast to an integer, so only the
            // outcome of isnan goes into the sum.
            sink = sink + texts.size() + std::size_t(alternatives) + std::size_t(std::isnan(converted)) +
                   std::size_t(unit.probablePrefixOnConversion(pick.name(n.groupUnits(g)), pick.flag()));
            code = ewOkNothingChanged;
            break;
        }
        NEXT_EDIT: {
            edit = "automatic group name";
            // No group is added; the proposed name only goes to the picker.
            pick.remember(r.determineAutomaticNameForNewUnitGroup());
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
