// The JSON forms of model type repositories (".mrp"), model types (".mdt") and their parts.
// Writers append keys in a fixed order; readers check every field, stop at the first problem
// (reported with its field path) and ignore fields they do not know.

#include "ConstStrings.h"
#include "JsonFile.h"
#include "NameRules.h"
#include "OwnedPointers.h"
#include "ProtoModelRepository.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <locale>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <type_traits>
#include <unordered_set>

using namespace OrvaneNamespace;

namespace {

// Both names go to beginDocument when saving and to parseDocument when loading, so a string
// changed here no longer matches the files already written.
const char* const csModelRepositoryFormat = "OrvaneModelTypeRepository";
const char* const csModelTypeFormat = "OrvaneModelType";

// What a reader built, or nothing (and the part freed) once the file has proved damaged.
template <class T> T* keptIfRead(const CLJsonReader& r, T* object)
{
    // Ownership is settled here at the end of a reader: while r is still ok the caller gets the
    // object, otherwise it is deleted and the caller sees null, so a half-filled object does not
    // leave the reader.
    if (r.ok())
        return object;
    delete object;
    return nullptr;
}

// The same for a reader that hands its object out through `out`; answers whether it kept it.
template <class T> bool keepIfRead(const CLJsonReader& r, T*& out)
{
    // out is overwritten with the result, so after a failure the owner holds null instead of a
    // pointer to the deleted object.
    out = keptIfRead(r, static_cast<T*>(out));
    return out != nullptr;
}

// One bit of CLProtoProperty::Flags and the word that stands for it in the files.
struct FlagName {
    CLProtoProperty::EnFlags Flag;
    const char* Name;
};
// writeProperty and propertyFromJson both walk this table, so one entry serves both directions. A
// bit without an entry is left out of the file without a message, while a word without an entry
// makes the reader fail; renaming a word therefore shuts out files that already hold it.
const FlagName csFlagNames[] = {{CLProtoProperty::fConstant, "constant"},
                                {CLProtoProperty::fCalibrationConstant, "calibrationConstant"},
                                {CLProtoProperty::fInternal, "internal"},
                                {CLProtoProperty::fUnit, "unit"},
                                {CLProtoProperty::fGridParameter, "gridParameter"},
                                {CLProtoProperty::fSizeProperty, "sizeProperty"},
                                {CLProtoProperty::fSizeInfluencedByFreeFixState, "sizeInfluencedByFreeFixState"},
                                {CLProtoProperty::fAddedForFutureVersions, "forFutureVersions"},
                                {CLProtoProperty::fDependentVariableSwitch, "dependentVariableSwitch"},
                                {CLProtoProperty::fIndependentVariableSwitch, "independentVariableSwitch"}};

// Position i here belongs to position i in roleField: key 3, "xtheo", pairs with XtheoArray. The
// two lists have to be extended or reordered together, along with the 11 in the loops of
// writeModel and modelFromJson, or a name would land in another role.
const char* const csRoleKeys[11] = {"xexp",  "xexp2", "yexp",   "xtheo",  "xtheo2", "ytheo",
                                    "ytheoAtExp", "nexp", "ntheo", "ntheo1", "ntheo2"};

// Returns the address of a member inside r, so that callers can read or fill the roles in a loop.
// i must be 0 to 10, as it indexes the table directly, and the pointer is good only as long as r
// lives.
std::string* roleField(CLArrayAndTheirSizeNames& r, int i)
{
    std::string* fields[11] = {&r.XexpArray,         &r.Xexp2Array,          &r.YexpArray,
                               &r.XtheoArray,        &r.Xtheo2Array,         &r.YtheoArray,
                               &r.YtheoAtExpArray,   &r.NexpSizeParameter,   &r.NtheoSizeParameter,
                               &r.Ntheo1SizeParameter, &r.Ntheo2SizeParameter};
    return fields[i];
}

// Every list of strings the files hold is a list of names.
void writeStrings(CLJsonWriter& w, const std::list<std::string>& list)
{
    w.beginArray();
    for (const std::string& s : list)
        w.name(s);
    w.endArray();
}

// Records of a name and its text (messages, descriptions), in the map's order.
template <typename Map> void writeNamedTexts(CLJsonWriter& w, const Map& map)
{
    w.beginArray();
    for (const auto& e : map) {
        w.beginObject();
        w.nameField("name", e.first);
        w.field("text", e.second);
        w.endObject();
    }
    w.endArray();
}

void writePair(CLJsonWriter& w, const std::pair<std::string, std::string>& p)
{
    // A pair becomes an array of exactly two names, the shape readPair asks for; an empty half is
    // still written, so the positions hold.
    w.beginArray();
    w.name(p.first);
    w.name(p.second);
    w.endArray();
}

// ---------------------------------------------------------------- reading helpers

// Reads an array field of names. Paths are made only for a message: building them for every
// element would cost more than the parse of big repositories.
bool readStrings(CLJsonReader& r, const json::object& o, const std::string& path, const char* key,
                 std::list<std::string>& out, bool required = true)
{
    // A null array can mean a failure or merely an absent optional field. r.ok() tells the two
    // apart, and out stays untouched either way.
    const json::array* a = r.getArray(o, path, key, required);
    if (!a)
        return r.ok();
    for (std::size_t i = 0; i < a->size(); ++i) {
        const json::value& v = (*a)[i];
        // Type and length are tested directly, and only an entry that fails goes to asName with
        // its full path. Names read before it stay in out, so after a failure callers must go by r
        // and not by what the list holds.
        if (!v.is_string() || v.get_string().size() > csMaxNameLength) {
            std::string ignored;
            return r.asName(v, CLJsonReader::at(CLJsonReader::at(path, key), i), ignored);
        }
        out.emplace_back(v.get_string().data(), v.get_string().size());
    }
    return true;
}

// A [first, second] pair of strings.
bool readPair(CLJsonReader& r, const json::value& v, const std::string& path, std::pair<std::string, std::string>& out)
{
    // Returns at once after an earlier failure, so that callers may chain reads without testing r
    // between them.
    if (!r.ok())
        return false;
    if (!v.is_array() || v.get_array().size() != 2) {
        r.fail(path, "expected an array of two strings");
        return false;
    }
    // The && stops at the first bad half, so out may hold a new first beside its old second when
    // false comes back.
    return r.asName(v.get_array()[0], CLJsonReader::at(path, std::size_t(0)), out.first) &&
           r.asName(v.get_array()[1], CLJsonReader::at(path, std::size_t(1)), out.second);
}

bool readPairField(CLJsonReader& r, const json::object& o, const std::string& path, const char* key,
                   std::pair<std::string, std::string>& out)
{
    // An absent pair is an error here, reported under the key itself. A pair that is present goes
    // on to readPair with the same path, so both kinds of message point to one place.
    // generatorFromJson uses this for the four name pairs of a range.
    const json::value* v = o.if_contains(key);
    if (!v) {
        r.fail(CLJsonReader::at(path, key), "missing");
        return false;
    }
    return readPair(r, *v, CLJsonReader::at(path, key), out);
}

// A real number as a message shows it: "1e+300", "nan", "inf".
std::string unitlessNumber(double v)
{
    // NaN is neither above nor below zero, so it is sorted out before the sign is asked for. Only
    // finite values reach the stream, whose own text for the others may differ between libraries,
    // for example "-nan".
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v > 0 ? "inf" : "-inf";
    std::ostringstream out;
    // The classic locale keeps the point as decimal sign and leaves out digit grouping, whatever
    // the global locale is. With the stream's default precision of six digits 3.5 gives "3.5" and
    // 1234567.5 gives "1.23457e+06", which is enough for a message but would lose digits in a
    // stored value.
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

bool readName(CLJsonReader& r, const json::object& o, const std::string& path, const char* key, std::string& out)
{
    // Two steps with separate messages: getName deals with the field as such, then isLegalName
    // refuses a string that cannot serve as a name. This is for the name a part is defined under;
    // references such as a child's or the root's go through plain getName, because the lookup that
    // follows rejects unknown ones.
    if (!r.getName(o, path, key, out))
        return false;
    if (!isLegalName(out)) {
        r.fail(CLJsonReader::at(path, key), quoted(out) + " is not a usable name");
        return false;
    }
    return true;
}

// State names may hold inner blanks (older files never do).
bool readSwitchStateName(CLJsonReader& r, const json::object& o, const std::string& path, std::string& out)
{
    if (!r.getName(o, path, "name", out))
        return false;
    if (!isLegalSwitchStateName(out)) {
        r.fail(CLJsonReader::at(path, "name"), quoted(out) + " is not a usable state name");
        return false;
    }
    return true;
}

// A state's value, a disabled-if condition's, or the one that options or a generator belong to.
bool checkSwitchValue(CLJsonReader& r, const std::string& path, long value)
{
    // The message gives the range of int, although the value travels as a long; a switch value has
    // to fit the narrower type.
    if (CLProtoProperty::isSwitchValue(value))
        return true;
    r.fail(path, std::to_string(value) + " is no switch value (" + std::to_string(INT_MIN) + " to " +
                     std::to_string(INT_MAX) + ")");
    return false;
}

bool readSwitchValue(CLJsonReader& r, const json::object& o, const std::string& path, const char* key, long& out)
{
    // The number is stored in out before its range is tested, so out counts only when true comes
    // back.
    return r.getLong(o, path, key, out) && checkSwitchValue(r, CLJsonReader::at(path, key), out);
}

} // namespace

// Friend of the model classes: the file forms of every part.
struct CLModelFiles {
    // ---- units
    static void writeUnit(CLJsonWriter& w, const CLUnit* u)
    {
        // A missing unit is written as null and not skipped, so that the entries of a units array
        // keep their positions and still match the components. unitFromJson turns the null back
        // into a null pointer.
        if (!u) {
            w.value(nullptr);
            return;
        }
        w.beginObject();
        // Only the name of the group is stored, not its contents; unitFromJson looks it up in
        // whatever unit repository it is given.
        w.nameField("group", u->unitGroupName());
        w.nameField("unit", u->current());
        w.field("prefix", static_cast<int>(u->currentSIPrefix()));
        w.field("prefixFixed", u->hasFixedPrefix());
        w.field("centiHecto", u->isCentiHectoAllowed());
        w.endObject();
    }

    // Null when the value is null; otherwise a unit resolved in the unit repository (which may be
    // null: then the unit keeps its group name only).
    static bool unitFromJson(CLJsonReader& r, const json::value& v, const std::string& path,
                             CLProtoUnitPUGroupRepository* units, CLUnit*& out)
    {
        // Cleared before the first return, so out is null whenever false comes back. The callers
        // rely on this: they neither free nor store anything after a failure.
        out = nullptr;
        if (v.is_null())
            return r.ok();
        const json::object* o = r.asObject(v, path);
        if (!o)
            return false;
        std::string group, unit;
        int prefix = noPrefix;
        bool fixed = false, centiHecto = false;
        // The five getters run one after another without a look at their results; the single
        // r.ok() below catches a failure in any of them. The same pattern is used in the other
        // readers.
        r.getName(*o, path, "group", group);
        r.getName(*o, path, "unit", unit);
        r.getInt(*o, path, "prefix", prefix);
        r.getBool(*o, path, "prefixFixed", fixed);
        r.getBool(*o, path, "centiHecto", centiHecto);
        if (!r.ok())
            return false;
        // The number must lie from 0 up to, but not including, SIPrefixCount before the cast below
        // turns it into an EnSIPrefixes.
        if (prefix < 0 || prefix >= SIPrefixCount) {
            r.fail(CLJsonReader::at(path, "prefix"), "must be 0 to 20");
            return false;
        }
        // g is null when no repository was given, when the group name is empty or when the lookup
        // finds nothing. None of these is an error: the unit is built all the same, and
        // setUnitGroup then receives the bare name, so that it is not lost on the next save.
        CLUnitGroup* g = units && !group.empty() ? units->unitGroup(group) : nullptr;
        out = new CLUnit(g, unit, static_cast<EnSIPrefixes>(prefix), fixed, centiHecto);
        if (!g)
            out->setUnitGroup(nullptr, group);
        return true;
    }

    static bool unitField(CLJsonReader& r, const json::object& o, const std::string& path, const char* key,
                          CLProtoUnitPUGroupRepository* units, CLUnit*& out)
    {
        // An absent key means no unit, just like a null value, and is no error. out is cleared
        // here as well because the early return does not reach unitFromJson.
        out = nullptr;
        const json::value* v = o.if_contains(key);
        if (!v)
            return r.ok();
        return unitFromJson(r, *v, CLJsonReader::at(path, key), units, out);
    }

    // ---- properties
    static void writeNumbers(CLJsonWriter& w, const CLPropertyValueSet& s)
    {
        // Whether Integer holds anything decides which of the two vectors is written, so a set
        // that used both would lose its real values. A set with neither gives an empty array.
        w.beginArray();
        if (!s.Integer.empty()) {
            for (long v : s.Integer)
                w.value(v);
        } else {
            for (double v : s.Real)
                w.value(v);
        }
        w.endArray();
    }

    // count and integer come from the layout of the property, not from the file. The chosen vector
    // of out must already hold count elements, because the values are stored by index and nothing
    // is resized here; propertyFromJson therefore calls this only after the property has been
    // constructed.
    static bool readNumbers(CLJsonReader& r, const json::object& o, const std::string& path, const char* key,
                            long count, bool integer, CLPropertyValueSet& out)
    {
        const json::array* a = r.getArray(o, path, key);
        if (!a)
            return false;
        // Too few numbers are refused just like too many: the first would leave old values
        // standing unnoticed, the second would write past the end of the vector. With a count of 3
        // and two numbers in the file the message reads "expected 3 numbers, found 2".
        if (static_cast<long>(a->size()) != count) {
            r.fail(CLJsonReader::at(path, key),
                   "expected " + std::to_string(count) + " numbers, found " + std::to_string(a->size()));
            return false;
        }
        for (std::size_t i = 0; i < a->size(); ++i) {
            const json::value& v = (*a)[i];
            if (integer) {
                // A value that already has the wanted JSON type is taken directly, and the path is
                // built only for the others, which go to asLong or asDouble. In a set of reals a
                // literal such as 1 is parsed as an integer, so it takes the longer way.
                if (v.is_int64())
                    out.Integer[i] = static_cast<long>(v.get_int64());
                else if (!r.asLong(v, CLJsonReader::at(CLJsonReader::at(path, key), i), out.Integer[i]))
                    return false;
            } else if (v.is_double()) {
                out.Real[i] = v.get_double();
            } else if (!r.asDouble(v, CLJsonReader::at(CLJsonReader::at(path, key), i), out.Real[i])) {
                return false;
            }
        }
        return true;
    }

    // The map may hold one switch several times, and each entry becomes a pair of its own: a
    // switch "s" with the values 1 and 2 gives ["s", 1] and ["s", 2]. An object keyed by the
    // switch name could not hold both.
    static void writeDisabled(CLJsonWriter& w, const std::multimap<std::string, long>& m)
    {
        w.beginArray();
        for (const auto& e : m) {
            w.beginArray();
            w.value(e.first);
            w.value(e.second);
            w.endArray();
        }
        w.endArray();
    }

    static bool readDisabled(CLJsonReader& r, const json::object& o, const std::string& path, const char* key,
                             std::multimap<std::string, long>& out)
    {
        const json::array* a = r.getArray(o, path, key);
        if (!a)
            return false;
        for (std::size_t i = 0; i < a->size(); ++i) {
            const json::value& e = (*a)[i];
            // The usual entry without a path, which is made only for a message.
            const json::array* pair = e.if_array();
            if (pair && pair->size() == 2 && (*pair)[0].is_string() && (*pair)[1].is_int64() &&
                CLProtoProperty::isSwitchValue(static_cast<long>((*pair)[1].get_int64()))) {
                out.emplace(std::string((*pair)[0].get_string()), static_cast<long>((*pair)[1].get_int64()));
                continue;
            }
            // Only entries that did not pass the quick test arrive here. Either they are malformed
            // and earn a message, or the slower functions accept them after all, and then they are
            // stored like the others.
            const std::string at = CLJsonReader::at(CLJsonReader::at(path, key), i);
            std::string name;
            long value = 0;
            if (!e.is_array() || e.get_array().size() != 2) {
                r.fail(at, "expected [switch name, state value]");
                return false;
            }
            if (!r.asName(e.get_array()[0], at, name) || !r.asLong(e.get_array()[1], at, value) ||
                !checkSwitchValue(r, at, value))
                return false;
            out.emplace(name, value);
        }
        return true;
    }

    // Number type, structure and index ranges fix the layout of the components. What follows in
    // the lists of components, values and units is positional: entry i belongs to the component at
    // position i. Nothing in the file repeats that link, so the lists must be written in one
    // common order.
    static void writeProperty(CLJsonWriter& w, const CLProtoProperty& p)
    {
        w.beginObject();
        w.nameField("name", p.Name);
        w.field("numberType", p.NumberType);
        w.field("structure", p.Structure);
        w.key("indexRanges");
        w.beginArray();
        for (long v : p.IndexRanges)
            w.value(v);
        w.endArray();
        w.nameField("sizeProperty", p.SizePropertyName);
        w.key("flags");
        w.beginArray();
        // Each set bit becomes a word, so the files do not depend on the numeric values of the
        // flags. numberType and structure are written as numbers, and their meaning is therefore
        // fixed by the files that exist.
        for (const FlagName& f : csFlagNames)
            if (p.Flags & f.Flag)
                w.value(f.Name);
        w.endArray();
        w.field("notes", p.Notes);
        w.field("urlFragment", p.UrlFragment);
        w.key("switchStates");
        w.beginArray();
        for (const auto& s : p.SwitchStates) {
            w.beginObject();
            w.nameField("name", s.first);
            w.field("value", static_cast<std::int64_t>(s.second));
            w.endObject();
        }
        w.endArray();
        w.key("disabledIfSwitch");
        writeDisabled(w, p.DisabledIfSwitchIsInState);
        w.key("disabledIfRootSwitch");
        writeDisabled(w, p.DisabledIfRootSwitchIsInState);
        w.key("disabledIfChild");
        writeStrings(w, p.DisabledIfObjectHasChildOfType);
        w.key("components");
        w.beginArray();
        // ComponentNames is a map sorted by text, where "x10" comes before "x2". The values are
        // stored by position, so the names have to be taken in that order too, or each value would
        // belong to another name after loading.
        for (const std::string& c : p.componentNamesInOrder())
            w.name(c);
        w.endArray();
        w.key("labels");
        writeStrings(w, p.ComponentLabels);
        // The property is itself a CLPropertyValueSet that holds the values, which is why its own
        // address can stand beside the four other sets and one loop writes all five.
        const std::pair<const char*, const CLPropertyValueSet*> sets[5] = {{"values", &p},
                                                                           {"minimum", &p.Minimum},
                                                                           {"maximum", &p.Maximum},
                                                                           {"magnitude", &p.Magnitude},
                                                                           {"resolution", &p.Resolution}};
        for (const auto& set : sets) {
            w.key(set.first);
            writeNumbers(w, *set.second);
        }
        w.key("units");
        w.beginArray();
        for (const CLUnit* u : p.Units)
            writeUnit(w, u);
        w.endArray();
        w.endObject();
    }

    // Builds the property in stages: first the name and the layout fields, next a comparison of
    // the listed counts with that layout, then the object, and last everything stored inside it.
    // Once the layout is confirmed, later problems only mark r, and keptIfRead at the end either
    // deletes p or hands it to the caller.
    static CLProtoProperty* propertyFromJson(CLJsonReader& r, const json::value& v, const std::string& path,
                                             CLProtoUnitPUGroupRepository* units)
    {
        const json::object* o = r.asObject(v, path);
        if (!o)
            return nullptr;
        std::string name;
        int numberType = 0, structure = 0;
        readName(r, *o, path, "name", name);
        r.getInt(*o, path, "numberType", numberType);
        r.getInt(*o, path, "structure", structure);
        std::vector<long> ranges;
        if (const json::array* a = r.getArray(*o, path, "indexRanges")) {
            if (a->size() > 16) {
                r.fail(CLJsonReader::at(path, "indexRanges"), "too many index ranges");
                return nullptr;
            }
            for (std::size_t i = 0; i < a->size(); ++i) {
                long x = 0;
                if ((*a)[i].is_int64())
                    x = static_cast<long>((*a)[i].get_int64());
                else if (!r.asLong((*a)[i], CLJsonReader::at(CLJsonReader::at(path, "indexRanges"), i), x))
                    return nullptr;
                ranges.push_back(x);
            }
        }
        // The getters above only mark r when they fail. This is the gate that keeps a default
        // name, type or structure from being taken for data out of the file.
        if (!r.ok())
            return nullptr;
        // The layout is built only for as many components as the file lists, so that a small file
        // cannot declare a huge one.
        const long declared = CLProtoProperty::componentCountOf(numberType, structure, ranges);
        // A negative count is how componentCountOf says that the three layout fields do not belong
        // together.
        if (declared < 0) {
            r.fail(CLJsonReader::at(path, "numberType"), "number type, structure and index ranges do not fit");
            return nullptr;
        }
        // Both lists must have exactly as many entries as the layout asks for. A file that
        // declares a million components but lists four values is stopped here, before the
        // constructor would lay out the million.
        for (const char* key : {"components", "values"}) {
            const json::array* listed = r.getArray(*o, path, key);
            if (listed && static_cast<long>(listed->size()) != declared)
                r.fail(CLJsonReader::at(path, key), "expected " + std::to_string(declared) + " entries, found " +
                                                        std::to_string(listed->size()));
        }
        if (!r.ok())
            return nullptr;
        CLProtoProperty* p = new CLProtoProperty(name, numberType, structure, ranges);
        // The object is compared with what was asked for. If the constructor settled on another
        // layout, the positional lists of the file would be applied to the wrong components, so p
        // is given up before anything is stored in it.
        if (p->NumberType != numberType || p->Structure != structure || p->IndexRanges != ranges) {
            r.fail(CLJsonReader::at(path, "numberType"), "number type, structure and index ranges do not fit");
            delete p;
            return nullptr;
        }
        // From here on the count of the built object is the measure for each list that goes with
        // the components.
        const long count = p->componentCount();
        r.getName(*o, path, "sizeProperty", p->SizePropertyName);
        std::list<std::string> flags;
        readStrings(r, *o, path, "flags", flags);
        // A word listed twice sets the same bit again and does no harm. An unknown word is an
        // error, because ignoring it would drop the flag from the file at the next save without
        // anyone noticing.
        for (const std::string& f : flags) {
            bool known = false;
            for (const FlagName& k : csFlagNames)
                if (f == k.Name) {
                    p->Flags |= k.Flag;
                    known = true;
                }
            if (!known && r.ok())
                r.fail(CLJsonReader::at(path, "flags"), "unknown flag " + quoted(f));
        }
        r.getString(*o, path, "notes", p->Notes);
        r.getString(*o, path, "urlFragment", p->UrlFragment);
        if (const json::array* a = r.getArray(*o, path, "switchStates")) {
            for (std::size_t i = 0; i < a->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at(CLJsonReader::at(path, "switchStates"), i);
                const json::object* so = r.asObject((*a)[i], at);
                std::string state;
                long value = 0;
                // The chain ends in emplace, so a state is stored only after its name and its
                // value have both passed. emplace returns false for a name that is already there
                // and leaves the earlier entry alone. Only the names must differ; two states may
                // have the same value.
                if (so && readSwitchStateName(r, *so, at, state) && readSwitchValue(r, *so, at, "value", value) &&
                    !p->SwitchStates.emplace(state, value).second)
                    r.fail(at, quoted(state) + " is listed twice");
            }
            // Tested once after the whole list, because an empty list is valid for each kind of
            // property. As soon as there is a state, the property must satisfy isIntegerOrReal and
            // have exactly one component.
            if (r.ok() && !p->SwitchStates.empty() && (!p->isIntegerOrReal() || count != 1))
                r.fail(CLJsonReader::at(path, "switchStates"), "only an integer-based scalar may have switch states");
        }
        readDisabled(r, *o, path, "disabledIfSwitch", p->DisabledIfSwitchIsInState);
        readDisabled(r, *o, path, "disabledIfRootSwitch", p->DisabledIfRootSwitchIsInState);
        readStrings(r, *o, path, "disabledIfChild", p->DisabledIfObjectHasChildOfType);
        std::list<std::string> components;
        readStrings(r, *o, path, "components", components);
        if (r.ok()) {
            // laidOut holds the names the constructor gave. If the file lists the same ones
            // nothing has to be done, otherwise the map is rebuilt with the new names. The size
            // must be compared first: std::equal reads as many elements from laidOut as components
            // has.
            const std::vector<std::string> laidOut = p->componentNamesInOrder();
            if (static_cast<long>(components.size()) != count) {
                r.fail(CLJsonReader::at(path, "components"), "expected " + std::to_string(count) + " names");
            } else if (!std::equal(components.begin(), components.end(), laidOut.begin())) {
                // Renamed components keep their position and index part.
                std::map<std::string, std::pair<long, long>> names;
                long i = 0;
                for (const std::string& c : components) {
                    // The new name at position i takes over the second number of the name it
                    // replaces. If the layout gives "a" and "b" and the file lists "a" and "c",
                    // then "c" gets position 1 and the number that belonged to "b". The result of
                    // find is used without a test because laidOut lists the property's own
                    // component names.
                    const long part = p->ComponentNames.find(laidOut[static_cast<std::size_t>(i)])->second.second;
                    if (!names.emplace(c, std::make_pair(i, part)).second) {
                        r.fail(CLJsonReader::at(path, "components"), quoted(c) + " is listed twice");
                        break;
                    }
                    ++i;
                }
                // The swap also happens after a duplicate has ended the loop and names is
                // incomplete. r has failed by then, so p is deleted at the end and the short map
                // is not used.
                p->ComponentNames.swap(names);
            }
        }
        // readStrings appends to the list it is given. Labels that the new property already has
        // must go first, or they would stand in front of those from the file.
        p->ComponentLabels.clear();
        readStrings(r, *o, path, "labels", p->ComponentLabels);
        // The type is settled by now, so one decision serves all five sets. It picks the vector
        // that readNumbers fills, as the non-empty Integer vector does for writeNumbers.
        const bool integer = p->isIntegerOrReal();
        readNumbers(r, *o, path, "values", count, integer, *p);
        readNumbers(r, *o, path, "minimum", count, integer, p->Minimum);
        readNumbers(r, *o, path, "maximum", count, integer, p->Maximum);
        readNumbers(r, *o, path, "magnitude", count, integer, p->Magnitude);
        readNumbers(r, *o, path, "resolution", count, integer, p->Resolution);
        if (const json::array* a = r.getArray(*o, path, "units")) {
            // An empty list is accepted for any count and leaves the units as the constructor made
            // them. Otherwise there must be one entry, null or a unit, for each component; this
            // also keeps the index into Units below count.
            if (!a->empty() && static_cast<long>(a->size()) != count)
                r.fail(CLJsonReader::at(path, "units"), "expected " + std::to_string(count) + " units");
            for (std::size_t i = 0; i < a->size() && r.ok(); ++i) {
                CLUnit* u = nullptr;
                // A component without a unit needs no path.
                if ((*a)[i].is_null() ||
                    unitFromJson(r, (*a)[i], CLJsonReader::at(CLJsonReader::at(path, "units"), i), units, u)) {
                    // The slot owns its unit, so the old one is deleted before the new one takes
                    // its place. A null in the file empties the slot, and deleting a slot that is
                    // already null does nothing. When unitFromJson fails the slot is left alone.
                    delete p->Units[i];
                    p->Units[i] = u;
                }
            }
        }
        return keptIfRead(r, p);
    }

    // ---- object types
    static void writeObjectType(CLJsonWriter& w, const CLProtoPhysObjNot& ob)
    {
        // Other object types are written by name and not nested. A type held by several parents
        // thus appears once in the list, and readObjectTypes connects the names again after it has
        // created all the objects.
        w.beginObject();
        w.nameField("name", ob.Name);
        w.field("groupDepth", static_cast<std::int64_t>(ob.GroupDepth));
        w.field("initialNumber", static_cast<std::int64_t>(ob.InitialNumber));
        w.field("initialGroupNumber", static_cast<std::int64_t>(ob.InitialGroupNumber));
        w.key("children");
        w.beginArray();
        for (const CLProtoPhysObjNot* c : ob.ChildTypes) {
            if (!c)
                continue;
            w.beginObject();
            w.nameField("name", c->Name);
            // The limits live in a map of their own, keyed by the child's name. A child without an
            // entry is written with the default limits, so each child in the file has all three
            // fields, and after loading it has an entry of its own.
            auto l = ob.ChildLimits.find(c->Name);
            const CLProtoPhysObjNot::STChildLimits limits =
                l == ob.ChildLimits.end() ? CLProtoPhysObjNot::STChildLimits() : l->second;
            w.field("minimum", static_cast<std::int64_t>(limits.Minimum));
            w.field("maximum", static_cast<std::int64_t>(limits.Maximum));
            w.field("mayNotBePresent", limits.MayNotBePresent);
            w.endObject();
        }
        w.endArray();
        w.key("parents");
        w.beginArray();
        for (const CLProtoPhysObjNot* p : ob.ParentTypes)
            if (p)
                w.name(p->Name);
        w.endArray();
        w.key("links");
        w.beginArray();
        for (const CLProtoSymbPhysObjNot* l : ob.Links) {
            if (!l)
                continue;
            w.beginObject();
            w.nameField("name", l->Name);
            // A link without a target gets an empty objectType, which the reader turns back into a
            // null pointer.
            w.nameField("objectType", l->ObjectType ? l->ObjectType->name() : std::string());
            w.endObject();
        }
        w.endArray();
        w.key("submodelTypes");
        writeStrings(w, ob.SubmodelTypeNames);
        w.key("countTogether");
        w.beginArray();
        for (const auto& e : ob.CountTogether)
            writePair(w, e);
        w.endArray();
        w.key("properties");
        w.beginArray();
        for (const CLProtoProperty* p : ob.Properties)
            if (p)
                writeProperty(w, *p);
        w.endArray();
        w.endObject();
    }

    // ---- model arrays
    // What the array edits keep: size parameters that sizeParameterRefusal accepts, each once;
    // array names that are names, unique in the model type; array sizes that are size parameters.
    static void checkModelArrays(CLJsonReader& r, const CLProtoModel& m, const std::string& path)
    {
        // Needs the root object type, the size parameters and the arrays of m, so modelFromJson
        // calls it after all three have been read. After a failure these may be incomplete, and
        // judging them would only produce a misleading message.
        if (!r.ok())
            return;
        std::map<std::string, const CLProtoProperty*> rootProperties;
        // The index by name is built only when there are size parameters to look up. It spares a
        // search through all properties of the root for each of them.
        if (!m.ArraySizeParameters.empty() && m.ModeledPhyObjNotType)
            for (const CLProtoProperty* p : m.ModeledPhyObjNotType->Properties)
                if (p)
                    rootProperties.emplace(p->name(), p);
        std::set<std::string> sizes;
        const std::string sizePath = CLJsonReader::at(path, "arraySizeParameters");
        std::size_t i = 0;
        for (const std::string& s : m.ArraySizeParameters) {
            const auto found = rootProperties.find(s);
            // An unknown name gives a null p, and sizeParameterRefusal has a refusal for null, so
            // no separate test is needed. The insert stands first in the condition below, so a
            // repeated name is caught even if its property is suitable.
            const CLProtoProperty* p = found == rootProperties.end() ? nullptr : found->second;
            if (!sizes.insert(s).second || sizeParameterRefusal(p) != ewOk) {
                r.fail(CLJsonReader::at(sizePath, i),
                       quoted(s) + " is listed twice or is no scalar integer property of the root object type");
                return;
            }
            ++i;
        }
        if (!m.ModArrays)
            return;
        // One set serves all five lists, so a name in list 0 that comes again in list 3 is refused
        // just like a repetition within one list.
        std::set<std::string> names;
        const std::string arraysPath = CLJsonReader::at(path, "modelArrays");
        for (std::size_t k = 0; k < 5; ++k) {
            i = 0;
            for (const auto* p : m.ModArrays[k]) {
                // The index advances here, so that the path gives the position of the pair in its
                // own list. p is used without a null test because modelFromJson stores only pairs
                // it has allocated.
                const std::string at = CLJsonReader::at(CLJsonReader::at(arraysPath, k), i++);
                if (!isLegalName(p->first) || !names.insert(p->first).second) {
                    r.fail(at, quoted(p->first) + " is no name or names another array too");
                    return;
                }
                // An array may be without a size, so an empty second name passes. Any other must
                // be in sizes, which is why the size parameters are gone through before the
                // arrays.
                if (!p->second.empty() && !sizes.count(p->second)) {
                    r.fail(at, quoted(p->second) + " is no size parameter of the model type");
                    return;
                }
            }
        }
    }

    // ---- partitions
    template <typename T> static void writeMatrix(CLJsonWriter& w, const CLMapMatrix<T>* m)
    {
        if (!m) {
            w.value(nullptr);
            return;
        }
        w.beginObject();
        w.field("type", static_cast<int>(m->matrixType()));
        w.key("rows");
        // Rows and columns are listed on their own, even those without an element. They keep their
        // order this way, and the reader can create them before it places the elements.
        writeStrings(w, m->rowNames());
        w.key("columns");
        writeStrings(w, m->columnNames());
        w.key("elements");
        w.beginArray();
        for (const auto& row : m->elements())
            for (const auto& e : row.second) {
                // Each element carries its row and column by name, so the elements do not depend
                // on the order of the two lists above.
                w.beginArray();
                w.value(row.first);
                w.value(e.first);
                w.value(static_cast<double>(e.second));
                w.endArray();
            }
        w.endArray();
        w.endObject();
    }

    // Reads one matrix of a category into out, which the caller owns afterwards. A null value and
    // an absent key both mean that there is no matrix, and neither is an error. out is also null
    // after a failure, since keepIfRead deletes a matrix whose elements proved damaged.
    template <typename T>
    static bool matrixFromJson(CLJsonReader& r, const json::object& owner, const std::string& owningPath,
                               const char* key, CLMapMatrix<T>*& out)
    {
        out = nullptr;
        const json::value* v = owner.if_contains(key);
        if (!v || v->is_null())
            return r.ok();
        const std::string path = CLJsonReader::at(owningPath, key);
        const json::object* o = r.asObject(*v, path);
        if (!o)
            return false;
        int type = 3;
        std::list<std::string> rows, columns;
        r.getInt(*o, path, "type", type);
        readStrings(r, *o, path, "rows", rows);
        readStrings(r, *o, path, "columns", columns);
        if (r.ok() && (type < 0 || type > 3))
            r.fail(CLJsonReader::at(path, "type"), "must be 0 to 3");
        const json::array* elements = r.getArray(*o, path, "elements");
        if (!elements)
            return false;
        out = new CLMapMatrix<T>(static_cast<typename CLMapMatrix<T>::EnMatrixType>(type));
        out->reserve(rows.size(), columns.size());
        // All rows and columns must exist before the first element is placed, because an element
        // that names a row or column not yet added is refused below.
        for (const std::string& row : rows)
            out->addRow(row);
        for (const std::string& column : columns)
            out->addColumn(column);
        const std::string here = CLJsonReader::at(path, "elements");
        // Declared outside the loop so that assign can use the same buffers again for each element
        // instead of allocating new strings.
        std::string row, column;
        for (std::size_t i = 0; i < elements->size() && r.ok(); ++i) {
            // The element's path is made only for a message, as in readStrings.
            auto at = [&here, i] { return CLJsonReader::at(here, i); };
            const json::value& e = (*elements)[i];
            double value = 0;
            if (!e.is_array() || e.get_array().size() != 3) {
                r.fail(at(), "expected [row, column, value]");
                break;
            }
            const json::array& a = e.get_array();
            // The quick way takes a triple of two strings and a real as it is. A whole number such
            // as 2 is parsed as an integer and not as a real, so it goes through asDouble below,
            // with a path ready for a message.
            if (a[0].is_string() && a[1].is_string() && a[2].is_double()) {
                row.assign(a[0].get_string().data(), a[0].get_string().size());
                column.assign(a[1].get_string().data(), a[1].get_string().size());
                value = a[2].get_double();
            } else if (!r.asString(a[0], at(), row) || !r.asString(a[1], at(), column) ||
                       !r.asDouble(a[2], at(), value)) {
                break;
            }
            // Integer elements are stored as reals; one that no integer holds is refused, not cast.
            if (std::is_integral<T>::value && !(isWithinLongRange(value) && value == std::trunc(value))) {
                // In an integer matrix 4.0 passes and is stored as 4, whereas 4.5 is refused
                // because trunc makes 4 of it. NaN is refused as well, since it does not even
                // equal itself. The path ends in 2, the index of the value within its triple.
                r.fail(CLJsonReader::at(at(), std::size_t(2)), "expected an integer, found " + unitlessNumber(value));
                break;
            }
            if (!out->setMatrixElement(row, column, static_cast<T>(value)))
                r.fail(at(), "names an unknown row or column");
        }
        return keepIfRead(r, out);
    }

    // Nests from the category through subcategories and branches to object paths and their names.
    // Null pointers are treated by level: a missing list of subcategories, a missing path and a
    // missing matrix are written as null and come back as null, while null subcategories and null
    // branches are left out.
    static void writeCategory(CLJsonWriter& w, const CLCategory& c)
    {
        w.beginObject();
        w.nameField("name", c.Name);
        w.key("subcategories");
        if (!c.SubCategories) {
            w.value(nullptr);
        } else {
            w.beginArray();
            for (const CLsubCategory* s : *c.SubCategories) {
                if (!s)
                    continue;
                w.beginObject();
                w.nameField("property", s->NameOfProperty);
                w.key("branches");
                w.beginArray();
                for (const CLCompBranch* b : s->BranchList) {
                    if (!b)
                        continue;
                    w.beginObject();
                    w.key("components");
                    writeStrings(w, b->ComponentNames);
                    w.key("paths");
                    w.beginArray();
                    for (const std::list<std::string>* path : b->ObjectPaths) {
                        if (path)
                            writeStrings(w, *path);
                        else
                            w.value(nullptr);
                    }
                    w.endArray();
                    w.endObject();
                }
                w.endArray();
                w.endObject();
            }
            w.endArray();
        }
        w.key("realMatrix");
        writeMatrix(w, c.RealMatrix);
        w.key("integerMatrix");
        writeMatrix(w, c.IntegerMatrix);
        w.endObject();
    }

    // Each new part is attached to its owner before its fields are read. A failure further down
    // only marks r and lets the loops end; deleting c through keptIfRead is the one clean-up at
    // the end, so a part that was not attached yet would be lost.
    static CLCategory* categoryFromJson(CLJsonReader& r, const json::value& v, const std::string& path)
    {
        const json::object* o = r.asObject(v, path);
        if (!o)
            return nullptr;
        CLCategory* c = new CLCategory;
        r.getName(*o, path, "name", c->Name);
        const json::value* subs = o->if_contains("subcategories");
        // Null or absent subcategories leave SubCategories as the constructor set it, while an
        // empty array creates an empty list. writeCategory keeps the same distinction, so it
        // survives saving and loading.
        if (r.ok() && subs && !subs->is_null()) {
            const json::array* a = r.getArray(*o, path, "subcategories");
            c->SubCategories = new std::list<CLsubCategory*>;
            const std::string here = CLJsonReader::at(path, "subcategories");
            for (std::size_t i = 0; a && i < a->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at(here, i);
                const json::object* so = r.asObject((*a)[i], at);
                if (!so)
                    break;
                CLsubCategory* s = new CLsubCategory;
                c->SubCategories->push_back(s);
                r.getName(*so, at, "property", s->NameOfProperty);
                // branches is null after a failure, which is why the loop condition tests the
                // pointer before it asks for the size. The paths further down are treated in the
                // same way.
                const json::array* branches = r.getArray(*so, at, "branches");
                const std::string bpath = CLJsonReader::at(at, "branches");
                for (std::size_t k = 0; branches && k < branches->size() && r.ok(); ++k) {
                    const std::string bat = CLJsonReader::at(bpath, k);
                    const json::object* bo = r.asObject((*branches)[k], bat);
                    if (!bo)
                        break;
                    CLCompBranch* b = new CLCompBranch;
                    s->BranchList.push_back(b);
                    readStrings(r, *bo, bat, "components", b->ComponentNames);
                    const json::array* paths = r.getArray(*bo, bat, "paths");
                    for (std::size_t m = 0; paths && m < paths->size() && r.ok(); ++m) {
                        const json::value& pv = (*paths)[m];
                        // A null path is a valid entry and is kept as a null pointer, so the list
                        // has the same length and order as when it was written.
                        if (pv.is_null()) {
                            b->ObjectPaths.push_back(nullptr);
                            continue;
                        }
                        const std::string pat = CLJsonReader::at(CLJsonReader::at(bat, "paths"), m);
                        if (!pv.is_array()) {
                            r.fail(pat, "expected an array of names or null");
                            break;
                        }
                        auto* names = new std::list<std::string>;
                        // The empty list is attached first and filled afterwards through the
                        // pointer; if one of the names is bad, the list already belongs to the
                        // branch.
                        b->ObjectPaths.push_back(names);
                        for (std::size_t n = 0; n < pv.get_array().size() && r.ok(); ++n) {
                            std::string name;
                            if (r.asName(pv.get_array()[n], CLJsonReader::at(pat, n), name))
                                names->push_back(name);
                        }
                    }
                }
            }
        }
        matrixFromJson(r, *o, path, "realMatrix", c->RealMatrix);
        matrixFromJson(r, *o, path, "integerMatrix", c->IntegerMatrix);
        return keptIfRead(r, c);
    }

    static void writePartition(CLJsonWriter& w, const CLPartition* p)
    {
        if (!p) {
            w.value(nullptr);
            return;
        }
        w.beginObject();
        w.field("real", p->Real);
        w.key("categories");
        w.beginArray();
        for (const CLCategory* c : p->Categories)
            if (c)
                writeCategory(w, *c);
        w.endArray();
        w.key("rest");
        // A partition may have no rest. It is then written as an explicit null, which tells the
        // reader to remove the rest that a new partition may start with.
        if (p->TheRest)
            writeCategory(w, *p->TheRest);
        else
            w.value(nullptr);
        w.endObject();
    }

    static bool partitionFromJson(CLJsonReader& r, const json::object& owner, const std::string& owningPath,
                                  const char* key, CLPartition*& out)
    {
        out = nullptr;
        const json::value* v = owner.if_contains(key);
        if (!v || v->is_null())
            return r.ok();
        const std::string path = CLJsonReader::at(owningPath, key);
        const json::object* o = r.asObject(*v, path);
        if (!o)
            return false;
        bool real = true;
        r.getBool(*o, path, "real", real);
        // The partition is created before its categories are read, because adoptCategory has to
        // compare each new one with those already there. From here on keepIfRead decides about its
        // deletion.
        out = new CLPartition(real);
        if (const json::array* a = r.getArray(*o, path, "categories")) {
            const std::string here = CLJsonReader::at(path, "categories");
            for (std::size_t i = 0; i < a->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at(here, i);
                if (CLCategory* c = categoryFromJson(r, (*a)[i], at)) {
                    // The name is copied before the category is handed over, because c may already
                    // be gone when the message is made.
                    const std::string name = c->name();
                    // The rest's name is the partition's own; adoptCategory frees what it refuses.
                    bool adopted = false;
                    // adopted stays false for both refusals. A category that uses the name of the
                    // rest is deleted here, while one that adoptCategory turns down has been freed
                    // there, so this function must not touch c after that call.
                    if (name == csPossibleCategory)
                        delete c;
                    else
                        adopted = out->adoptCategory(c);
                    if (!adopted)
                        r.fail(CLJsonReader::at(at, "name"), quoted(name) + " is empty or taken");
                }
            }
        }
        const json::value* rest = o->if_contains("rest");
        // A category in the file replaces the one that TheRest holds. Null or an absent field
        // removes it, so that a partition saved without a rest does not gain one by being loaded.
        // After a failure neither branch runs, and keepIfRead disposes of the whole partition.
        if (r.ok() && rest && !rest->is_null()) {
            if (CLCategory* c = categoryFromJson(r, *rest, CLJsonReader::at(path, "rest"))) {
                delete out->TheRest;
                out->TheRest = c;
            }
        } else if (r.ok()) {
            delete out->TheRest;
            out->TheRest = nullptr;
        }
        return keepIfRead(r, out);
    }

    // ---- plot types and options
    static void writePlotType(CLJsonWriter& w, const CLPlotType& p)
    {
        w.beginObject();
        w.nameField("name", p.Name);
        w.field("shortExportName", p.ShortExportName);
        const CLPlotOptions& opt = p.Options;
        w.field("title", opt.Title);
        // Line styles and scales are written as numbers, so the values of their enumerators belong
        // to the file format. The reader accepts 0 to 4 for the one and 0 to 1 for the other; a
        // new enumerator needs a wider test there.
        w.field("lineStyle", static_cast<int>(opt.LineStyle));
        w.field("channelData", opt.ChannelData);
        w.field("firstChannel", static_cast<std::int64_t>(opt.FirstChannel));
        w.field("dependentVariableAxes", static_cast<std::int64_t>(opt.NumberOfDependentVariableAxes));
        // The number of axes has no field of its own; the reader takes it from the length of this
        // array.
        w.key("axes");
        w.beginArray();
        for (const CLPlotOptions::STAxis& a : opt.Axes) {
            w.beginObject();
            w.field("name", a.Name);
            w.field("scale", static_cast<int>(a.Scale));
            w.key("unit");
            writeUnit(w, a.Unit);
            w.endObject();
        }
        w.endArray();
        w.key("friends");
        writeStrings(w, p.Friends);
        w.endObject();
    }

    // The number is tested before the cast, so that no value outside 0 to 4 becomes an
    // EnLineStyle. out is written only at the end and keeps its former value on failure. Plot
    // types and the options of a dependent variable share this.
    static bool lineStyleFrom(CLJsonReader& r, const json::object& o, const std::string& path, const char* key,
                              CLPlotOptions::EnLineStyle& out)
    {
        int v = 0;
        if (!r.getInt(*&o, path, key, v))
            return false;
        if (v < 0 || v > 4) {
            r.fail(CLJsonReader::at(path, key), "must be 0 to 4");
            return false;
        }
        out = static_cast<CLPlotOptions::EnLineStyle>(v);
        return true;
    }

    // Works like lineStyleFrom, for the two scales 0 and 1. It serves the axes of plot types and
    // the single axis in the options of a dependent variable.
    static bool scaleFrom(CLJsonReader& r, const json::object& o, const std::string& path, const char* key,
                          CLPlotOptions::EnScaleAxis& out)
    {
        int v = 0;
        if (!r.getInt(o, path, key, v))
            return false;
        if (v < 0 || v > 1) {
            r.fail(CLJsonReader::at(path, key), "must be 0 or 1");
            return false;
        }
        out = static_cast<CLPlotOptions::EnScaleAxis>(v);
        return true;
    }

    // Reads the plot types of a model type as well as those of the repository. The caller owns the
    // result and has to look for duplicate names itself, since nothing here knows the other plot
    // types.
    static CLPlotType* plotTypeFromJson(CLJsonReader& r, const json::value& v, const std::string& path,
                                        CLProtoUnitPUGroupRepository* units)
    {
        const json::object* o = r.asObject(v, path);
        if (!o)
            return nullptr;
        // p is created before anything is known about the fields. None of the steps below returns
        // early; they only mark r, and so keptIfRead is always reached.
        CLPlotType* p = new CLPlotType;
        CLPlotOptions& opt = p->Options;
        readName(r, *o, path, "name", p->Name);
        r.getString(*o, path, "shortExportName", p->ShortExportName);
        r.getString(*o, path, "title", opt.Title);
        lineStyleFrom(r, *o, path, "lineStyle", opt.LineStyle);
        r.getBool(*o, path, "channelData", opt.ChannelData);
        r.getLong(*o, path, "firstChannel", opt.FirstChannel);
        long dependentAxes = 1;
        r.getLong(*o, path, "dependentVariableAxes", dependentAxes);
        if (const json::array* axes = r.getArray(*o, path, "axes")) {
            const std::string here = CLJsonReader::at(path, "axes");
            // The count is tested before setNumberOfAxes, which prepares the axes that the loop
            // then reaches by index. After a refusal r has failed, so the loop does not start and
            // cannot go beyond the axes that exist.
            if (axes->empty() || static_cast<long>(axes->size()) > CLPlotOptions::MaximumNumberOfAxes)
                r.fail(here, "expected 1 to " + std::to_string(CLPlotOptions::MaximumNumberOfAxes) + " axes");
            else
                opt.setNumberOfAxes(static_cast<long>(axes->size()));
            for (std::size_t i = 0; i < axes->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at(here, i);
                const json::object* ao = r.asObject((*axes)[i], at);
                if (!ao)
                    break;
                // axis refers into opt.Axes, so the number of axes must not change inside this
                // loop. unitField overwrites the unit pointer without deleting what it held, which
                // fits only axes that have no unit yet.
                CLPlotOptions::STAxis& axis = opt.Axes[i];
                r.getString(*ao, at, "name", axis.Name);
                scaleFrom(r, *ao, at, "scale", axis.Scale);
                unitField(r, *ao, at, "unit", units, axis.Unit);
            }
        }
        // The number was read before the axes but is handed over only now, when their count is
        // set.
        opt.setNumberOfDependentVariableAxes(dependentAxes);
        readStrings(r, *o, path, "friends", p->Friends);
        return keptIfRead(r, p);
    }

    // The switch value is the key of the map that holds the options. It is written into the
    // record, so that the reader can restore the key from the record alone.
    static void writeDependentOptions(CLJsonWriter& w, long value, const CLDependentVariablePlotOptions& d)
    {
        w.beginObject();
        w.field("switchValue", static_cast<std::int64_t>(value));
        w.field("title", d.Title);
        w.field("lineStyle", static_cast<int>(d.LineStyle));
        w.field("axisName", d.AxisName);
        w.field("axisScale", static_cast<int>(d.AxisScale));
        w.key("axisUnit");
        writeUnit(w, d.AxisUnit);
        w.endObject();
    }

    // ---- simulation point generators
    static void writeGenerator(CLJsonWriter& w, const CLSimulationPointsGeneratorD& g)
    {
        w.beginObject();
        w.nameField("name", g.name());
        w.field("switchValue", static_cast<std::int64_t>(g.typeIdentifier()));
        w.nameField("switchProperty", g.typeIdentifierPropertyName());
        w.field("distribution", static_cast<int>(g.distribution()));
        w.nameField("plotType", g.plotTypeName());
        w.field("description", g.description());
        w.key("ranges");
        w.beginArray();
        for (const auto& range : g.ranges()) {
            w.beginObject();
            w.field("n", static_cast<std::int64_t>(range.n));
            w.field("first", range.first);
            w.field("last", range.last);
            // The table keeps each key beside its member. The reader demands all four pairs, so
            // they are written even when their names are empty.
            const std::pair<const char*, const std::pair<std::string, std::string>*> from[4] = {
                {"nFrom", &range.nCompname},
                {"firstFrom", &range.firstCompname},
                {"lastFrom", &range.lastCompname},
                {"shiftFrom", &range.shiftCompname}};
            for (const auto& f : from) {
                w.key(f.first);
                writePair(w, *f.second);
            }
            w.endObject();
        }
        w.endArray();
        w.key("relatedParameters");
        w.beginArray();
        for (const auto& p : g.relatedParameters())
            writePair(w, p);
        w.endArray();
        w.endObject();
    }

    // The generator is filled through its setters, so each value is first read into a local, and s
    // serves one field after the other. A setter runs only when its getter has succeeded; without
    // that condition the text of the previous field could end up in the next one.
    static CLSimulationPointsGeneratorD* generatorFromJson(CLJsonReader& r, const json::value& v,
                                                           const std::string& path)
    {
        const json::object* o = r.asObject(v, path);
        if (!o)
            return nullptr;
        auto* g = new CLSimulationPointsGeneratorD;
        std::string s;
        long value = 0;
        int distribution = 0;
        if (r.getName(*o, path, "name", s))
            g->setName(s);
        // Value and property name are set in a single call, so both must have been read first. The
        // && also keeps the name from being read when the value was refused.
        if (readSwitchValue(r, *o, path, "switchValue", value) && r.getName(*o, path, "switchProperty", s))
            g->setTypeIdentifier(value, s);
        if (r.getInt(*o, path, "distribution", distribution)) {
            // Checked before the cast: no value outside the enumeration may reach it.
            if (distribution < 0 || distribution > 1)
                r.fail(CLJsonReader::at(path, "distribution"), "must be 0 or 1");
            else
                g->setDistribution(static_cast<CLSimulationPointsGeneratorD::EnHowToDistribute>(distribution));
        }
        if (r.getName(*o, path, "plotType", s))
            g->setPlotTypeName(s);
        if (r.getString(*o, path, "description", s))
            g->setDescription(s);
        if (const json::array* ranges = r.getArray(*o, path, "ranges")) {
            const std::string here = CLJsonReader::at(path, "ranges");
            // The ranges must exist before the loop asks for them by index, and setDimension
            // creates them. If it refuses the number, r fails and the loop does not start.
            if (!g->setDimension(static_cast<long>(ranges->size())))
                r.fail(here, "too many dimensions");
            for (std::size_t i = 0; i < ranges->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at(here, i);
                const json::object* ro = r.asObject((*ranges)[i], at);
                if (!ro)
                    break;
                // range points to the generator's own record, so the getters below fill it in
                // place and nothing has to be stored back.
                auto* range = g->range(static_cast<long>(i));
                r.getLong(*ro, at, "n", range->n);
                r.getDouble(*ro, at, "first", range->first);
                r.getDouble(*ro, at, "last", range->last);
                readPairField(r, *ro, at, "nFrom", range->nCompname);
                readPairField(r, *ro, at, "firstFrom", range->firstCompname);
                readPairField(r, *ro, at, "lastFrom", range->lastCompname);
                readPairField(r, *ro, at, "shiftFrom", range->shiftCompname);
            }
        }
        if (const json::array* related = r.getArray(*o, path, "relatedParameters")) {
            const std::string here = CLJsonReader::at(path, "relatedParameters");
            for (std::size_t i = 0; i < related->size() && r.ok(); ++i) {
                std::pair<std::string, std::string> p;
                // Stored only when both halves were read, since readPair may leave a pair half
                // filled.
                if (readPair(r, (*related)[i], CLJsonReader::at(here, i), p))
                    g->relatedParameters().push_back(p);
            }
        }
        return keptIfRead(r, g);
    }

    // ---- model types
    static void writeModel(CLJsonWriter& w, const CLProtoModel& m)
    {
        // The same object stands for a model type in a repository and, under the key "modelType",
        // in a document of its own. A field changed here changes both forms and needs its
        // counterpart in modelFromJson.
        w.beginObject();
        w.nameField("name", m.Name);
        w.field("description", m.ModelTypeDescription);
        w.field("helpPrefix", m.HelpPrefix);
        w.field("usualDistribution", m.UsualDistribution);
        w.field("virtualModelType", m.VirtualModelName);
        w.field("main", m.IsMain);
        w.field("outDated", m.IsOutDated);
        w.field("xdim", static_cast<std::int64_t>(m.xdim));
        // Without a root an empty name is written. The reader accepts that only if the list of
        // object types is empty as well.
        w.nameField("root", m.ModeledPhyObjNotType ? m.ModeledPhyObjNotType->name() : std::string());
        w.key("objectTypes");
        w.beginArray();
        for (const CLProtoPhysObjNot* ob : m.ObjectTypes)
            writeObjectType(w, *ob);
        w.endArray();
        w.nameField("dependentVariableSwitch", m.DependentVariableSwitch);
        w.nameField("independentVariableSwitch", m.IndependentVariableSwitch);
        w.nameField("calculateAtExperimentalPointsSwitch", m.CalculateAtExperimentalPointsSwitch);
        w.key("functions");
        w.beginObject();
        // Each row holds the key of a function, its name and the number of its language.
        // modelFromJson has the same table with writable pointers, and the keys of both must
        // agree.
        const std::pair<const char*, std::pair<const std::string*, int>> fns[3] = {
            {"simulation", {&m.SimulationFunctionName, m.SimulationFnIsDefinedIn}},
            {"sizeInitialization", {&m.SizeInitializationFunctionName, m.SizeInitializationFnIsDefinedIn}},
            {"arrayInitialization", {&m.ArrayInitializationFunctionName, m.ArrayInitializationFnIsDefinedIn}}};
        for (const auto& f : fns) {
            w.key(f.first);
            w.beginObject();
            w.nameField("name", *f.second.first);
            w.field("language", f.second.second);
            w.endObject();
        }
        w.endObject();
        w.key("arrayRoles");
        if (m.ArraySizeNames) {
            w.beginObject();
            // roleField takes a reference it could write through, so a copy is walked here to
            // leave m const.
            CLArrayAndTheirSizeNames copy = *m.ArraySizeNames;
            for (int i = 0; i < 11; ++i)
                w.nameField(csRoleKeys[i], *roleField(copy, i));
            w.endObject();
        } else {
            w.value(nullptr);
        }
        w.key("arraySizeParameters");
        writeStrings(w, m.ArraySizeParameters);
        w.key("modelArrays");
        if (m.ModArrays) {
            w.beginArray();
            // The lists are told apart by position alone, so an empty one is still written as an
            // empty array. Without it the later lists would move up, and the reader, which demands
            // exactly five, would refuse the file.
            for (int k = 0; k < 5; ++k) {
                w.beginArray();
                for (const auto* p : m.ModArrays[k])
                    if (p)
                        writePair(w, *p);
                w.endArray();
            }
            w.endArray();
        } else {
            w.value(nullptr);
        }
        w.key("partition");
        writePartition(w, m.Partition);
        w.key("integerPartition");
        writePartition(w, m.intPartition);
        w.key("plotTypes");
        w.beginArray();
        for (const CLPlotType* p : m.PlotTypes)
            if (p)
                writePlotType(w, *p);
        w.endArray();
        w.key("dependentVariablePlotOptions");
        w.beginArray();
        // The options are keyed by switch value; an entry with a null pointer is skipped and is
        // gone after the next loading.
        for (const auto& d : m.DependentVariablePlotOptions)
            if (d.second)
                writeDependentOptions(w, d.first, *d.second);
        w.endArray();
        w.key("simulationPointGenerators");
        w.beginArray();
        for (const CLSimulationPointsGeneratorD* g : m.SimulationPointGenerators)
            if (g)
                writeGenerator(w, *g);
        w.endArray();
        w.key("generatorDescriptions");
        writeNamedTexts(w, m.SimulationPointGeneratorDescriptions);
        w.endObject();
    }

    // Rebuilds the graph of object types from its flat list. Each step needs the one before: the
    // objects with their properties, then the references by name, then the agreement of parent and
    // child lists, and last the search for rings. The objects belong to m.ObjectTypes from their
    // creation on; byName and the child and parent lists only point to them.
    static bool readObjectTypes(CLJsonReader& r, const json::object& o, const std::string& path, CLProtoModel& m,
                                CLProtoUnitPUGroupRepository* units)
    {
        const json::array* objects = r.getArray(o, path, "objectTypes");
        if (!objects)
            return false;
        const std::string here = CLJsonReader::at(path, "objectTypes");
        std::map<std::string, CLProtoPhysObjNot*> byName;
        // First pass: the object types with their own data, so that references can be resolved.
        for (std::size_t i = 0; i < objects->size() && r.ok(); ++i) {
            const std::string at = CLJsonReader::at(here, i);
            const json::object* oo = r.asObject((*objects)[i], at);
            if (!oo)
                break;
            std::string name;
            if (!readName(r, *oo, at, "name", name))
                break;
            CLProtoPhysObjNot* ob = new CLProtoPhysObjNot(name);
            // Added to m before its name is tested for repetition, so that no failure below has to
            // delete it. The push for each element also keeps the list in step with the JSON
            // array, which the second pass needs.
            m.ObjectTypes.push_back(ob);
            if (!byName.emplace(name, ob).second) {
                r.fail(CLJsonReader::at(at, "name"), quoted(name) + " is listed twice");
                break;
            }
            // The depth is stored first and judged afterwards; a value outside the range marks r
            // and so makes the whole model type invalid.
            if (r.getLong(*oo, at, "groupDepth", ob->GroupDepth) &&
                (ob->GroupDepth < 0 || ob->GroupDepth > CLProtoModelRepository::MaximumGroupDepth))
                r.fail(CLJsonReader::at(at, "groupDepth"), "expected 0 to " +
                       std::to_string(CLProtoModelRepository::MaximumGroupDepth));
            r.getLong(*oo, at, "initialNumber", ob->InitialNumber);
            r.getLong(*oo, at, "initialGroupNumber", ob->InitialGroupNumber);
            readStrings(r, *oo, at, "submodelTypes", ob->SubmodelTypeNames);
            if (const json::array* together = r.getArray(*oo, at, "countTogether")) {
                for (std::size_t k = 0; k < together->size() && r.ok(); ++k) {
                    std::pair<std::string, std::string> p;
                    if (readPair(r, (*together)[k], CLJsonReader::at(CLJsonReader::at(at, "countTogether"), k), p))
                        ob->CountTogether.insert(p);
                }
            }
            if (const json::array* properties = r.getArray(*oo, at, "properties")) {
                const std::string ppath = CLJsonReader::at(at, "properties");
                // A new set for each object type: property names must differ within one type,
                // while two types may both have a property of the same name.
                std::unordered_set<std::string> propertyNames;
                for (std::size_t k = 0; k < properties->size() && r.ok(); ++k) {
                    CLProtoProperty* p = propertyFromJson(r, (*properties)[k], CLJsonReader::at(ppath, k), units);
                    if (!p)
                        break;
                    // p belongs to this loop until push_back hands it to ob. A repeated name
                    // therefore needs the delete here, after the message has used the name.
                    if (!propertyNames.insert(p->name()).second) {
                        r.fail(CLJsonReader::at(CLJsonReader::at(ppath, k), "name"),
                               quoted(p->name()) + " is listed twice");
                        delete p;
                        break;
                    }
                    ob->Properties.push_back(p);
                }
            }
        }
        // Second pass: children, parents and links.
        auto object = m.ObjectTypes.begin();
        // object advances together with i: the first pass added one object for each array element,
        // in the same order, and this loop starts only if all of them were read. For the same
        // reason get_object can be used without another test of the type.
        for (std::size_t i = 0; i < objects->size() && r.ok(); ++i, ++object) {
            const std::string at = CLJsonReader::at(here, i);
            const json::object& oo = (*objects)[i].get_object();
            CLProtoPhysObjNot* ob = *object;
            // Looks among all types of the list, so a reference may also point to a type that is
            // listed later. A null result means that the message has been given and r has failed,
            // which lets the callers simply leave their loops.
            auto resolve = [&](const std::string& name, const std::string& where) -> CLProtoPhysObjNot* {
                auto f = byName.find(name);
                if (f == byName.end()) {
                    r.fail(where, "no object type " + quoted(name));
                    return nullptr;
                }
                return f->second;
            };
            if (const json::array* children = r.getArray(oo, at, "children")) {
                const std::string cpath = CLJsonReader::at(at, "children");
                for (std::size_t k = 0; k < children->size() && r.ok(); ++k) {
                    const std::string cat = CLJsonReader::at(cpath, k);
                    const json::object* co = r.asObject((*children)[k], cat);
                    std::string name;
                    CLProtoPhysObjNot::STChildLimits limits;
                    if (!co || !r.getName(*co, cat, "name", name))
                        break;
                    r.getLong(*co, cat, "minimum", limits.Minimum);
                    r.getLong(*co, cat, "maximum", limits.Maximum);
                    r.getBool(*co, cat, "mayNotBePresent", limits.MayNotBePresent);
                    // Equal limits are valid, 0 and 0 included; a minimum of 2 with a maximum of 1
                    // is refused.
                    if (r.ok() && (limits.Minimum < 0 || limits.Maximum < limits.Minimum)) {
                        r.fail(cat, "expected 0 <= minimum <= maximum");
                        break;
                    }
                    // The name is resolved before the limits are stored, so ChildLimits gets no
                    // key without a matching child type.
                    CLProtoPhysObjNot* child = resolve(name, CLJsonReader::at(cat, "name"));
                    if (!child)
                        break;
                    // The limits are keyed by the child's name: a second entry of a name is refused there.
                    if (!ob->ChildLimits.emplace(name, limits).second) {
                        r.fail(CLJsonReader::at(cat, "name"), quoted(name) + " cannot be a child here");
                        break;
                    }
                    ob->ChildTypes.push_back(child);
                }
            }
            std::list<std::string> parents;
            readStrings(r, oo, at, "parents", parents);
            for (const std::string& name : parents) {
                CLProtoPhysObjNot* parent = resolve(name, CLJsonReader::at(at, "parents"));
                if (!parent)
                    break;
                ob->ParentTypes.push_back(parent);
            }
            if (const json::array* links = r.getArray(oo, at, "links")) {
                const std::string lpath = CLJsonReader::at(at, "links");
                for (std::size_t k = 0; k < links->size() && r.ok(); ++k) {
                    const std::string lat = CLJsonReader::at(lpath, k);
                    const json::object* lo = r.asObject((*links)[k], lat);
                    std::string name, target;
                    if (!lo || !r.getName(*lo, lat, "name", name) || !r.getName(*lo, lat, "objectType", target))
                        break;
                    // An empty target is a link that points to no type and gives null without an
                    // error. An unknown name gives null too, but marks r, so the test below is
                    // needed to tell the two apart.
                    CLProtoPhysObjNot* to = target.empty() ? nullptr : resolve(target, CLJsonReader::at(lat, "objectType"));
                    if (!r.ok())
                        break;
                    ob->Links.push_back(new CLProtoSymbPhysObjNot(name, to));
                }
            }
        }
        // The parent lists must mirror the child lists: every edit relies on both.
        for (const CLProtoPhysObjNot* ob : m.ObjectTypes) {
            if (!r.ok())
                break;
            // This direction goes from the parent entries to the children: each type that ob names
            // as its parent must hold ob as a child. The loop after it goes the opposite way, from
            // the children of ob to their parent lists.
            for (const CLProtoPhysObjNot* parent : ob->ParentTypes)
                if (!parent->childType(ob->Name)) {
                    r.fail(here, quoted(parent->Name) + " is listed as a parent of " + quoted(ob->Name) +
                                     " but does not hold it as a child");
                    break;
                }
            for (const CLProtoPhysObjNot* child : ob->ChildTypes) {
                long times = 0;
                // Counts how often ob stands in the parent list of its child; the comparison gives
                // 1 for each match. Zero means that the file states the relation on one side only,
                // two that it names the same parent twice, and both are refused.
                for (const CLProtoPhysObjNot* p : child->ParentTypes)
                    times += p == ob;
                if (times != 1 && r.ok())
                    r.fail(here, quoted(child->Name) + " must list " + quoted(ob->Name) + " once among its parents");
            }
        }
        // Object types must not contain themselves: walks of the tree would never end. Iterative,
        // so that a deep chain read from a file cannot exhaust the stack.
        if (r.ok()) {
            std::map<const CLProtoPhysObjNot*, int> state; // 1 = on the path, 2 = done
            typedef std::pair<const CLProtoPhysObjNot*, std::list<CLProtoPhysObjNot*>::const_iterator> Frame;
            // Each type serves as a starting point. In a closed ring all types have a parent, so a
            // search from the types without parents would not come across it.
            for (const CLProtoPhysObjNot* start : m.ObjectTypes) {
                if (state[start] == 2)
                    continue;
                std::vector<Frame> stack{Frame(start, start->ChildTypes.begin())};
                state[start] = 1;
                while (!stack.empty() && r.ok()) {
                    Frame& top = stack.back();
                    if (top.second == top.first->ChildTypes.end()) {
                        state[top.first] = 2;
                        stack.pop_back();
                        continue;
                    }
                    // The iterator is advanced before the child is pushed. top refers into the
                    // vector and may be invalid once emplace_back has enlarged it, so it is not
                    // used again in this round.
                    const CLProtoPhysObjNot* child = *top.second++;
                    // A type met for the first time is created in the map with 0. The reference
                    // stays valid when further types are added, as std::map does not move its
                    // elements.
                    int& s = state[child];
                    // If A holds B and B holds A, both are 1 when the search comes from B back to
                    // A, and the file is refused. If A holds B and C and both of these hold D,
                    // then D is already 2 when C reaches it; it is passed over, since sharing a
                    // child is allowed.
                    if (s == 1)
                        r.fail(here, "the object types contain themselves");
                    else if (s == 0) {
                        s = 1;
                        stack.emplace_back(child, child->ChildTypes.begin());
                    }
                }
                if (!r.ok())
                    break;
            }
        }
        return r.ok();
    }

    // Fills a new m in the order in which its parts depend on one another: object types before the
    // root that is chosen among them, root and arrays before checkModelArrays. When false comes
    // back m is partly filled; the callers give up what was read by calling release.
    static bool modelFromJson(CLJsonReader& r, const json::object& o, const std::string& path, CLProtoModel& m,
                              CLProtoUnitPUGroupRepository* units)
    {
        readName(r, o, path, "name", m.Name);
        r.getString(o, path, "description", m.ModelTypeDescription);
        r.getString(o, path, "helpPrefix", m.HelpPrefix);
        r.getString(o, path, "usualDistribution", m.UsualDistribution);
        r.getString(o, path, "virtualModelType", m.VirtualModelName);
        r.getBool(o, path, "main", m.IsMain);
        r.getBool(o, path, "outDated", m.IsOutDated);
        r.getLong(o, path, "xdim", m.xdim);
        std::string root;
        r.getName(o, path, "root", root);
        // Stops here after any failure so far, so that the root is not looked up among incomplete
        // object types.
        if (!r.ok() || !readObjectTypes(r, o, path, m, units))
            return false;
        if (!root.empty()) {
            // The root is found by name among the types just read. Its parent list is complete
            // only after the second pass of readObjectTypes, so the demand that it has no parents
            // cannot be tested earlier.
            m.ModeledPhyObjNotType = m.objectType(root);
            if (!m.ModeledPhyObjNotType || !m.ModeledPhyObjNotType->ParentTypes.empty()) {
                r.fail(CLJsonReader::at(path, "root"), quoted(root) + " is not an object type without parents");
                return false;
            }
        } else if (!m.ObjectTypes.empty()) {
            r.fail(CLJsonReader::at(path, "root"), "missing while there are object types");
            return false;
        }
        r.getName(o, path, "dependentVariableSwitch", m.DependentVariableSwitch);
        r.getName(o, path, "independentVariableSwitch", m.IndependentVariableSwitch);
        r.getName(o, path, "calculateAtExperimentalPointsSwitch", m.CalculateAtExperimentalPointsSwitch);
        if (const json::object* functions = r.getObject(o, path, "functions")) {
            const std::string fpath = CLJsonReader::at(path, "functions");
            const std::pair<const char*, std::pair<std::string*, int*>> fns[3] = {
                {"simulation", {&m.SimulationFunctionName, &m.SimulationFnIsDefinedIn}},
                {"sizeInitialization", {&m.SizeInitializationFunctionName, &m.SizeInitializationFnIsDefinedIn}},
                {"arrayInitialization", {&m.ArrayInitializationFunctionName, &m.ArrayInitializationFnIsDefinedIn}}};
            // The pointers lead to the members of m, so the getters store name and language
            // directly. A missing function object ends the loop, and r then holds the reason.
            for (const auto& f : fns) {
                const json::object* fo = r.getObject(*functions, fpath, f.first);
                if (!fo)
                    break;
                const std::string at = CLJsonReader::at(fpath, f.first);
                r.getName(*fo, at, "name", *f.second.first);
                r.getInt(*fo, at, "language", *f.second.second);
            }
        }
        const json::value* roles = o.if_contains("arrayRoles");
        if (r.ok() && roles && !roles->is_null()) {
            const std::string at = CLJsonReader::at(path, "arrayRoles");
            if (const json::object* ro = r.asObject(*roles, at)) {
                // Attached to m before it is filled, so that a failure at one of the roles leaves
                // it with its owner.
                m.ArraySizeNames = new CLArrayAndTheirSizeNames;
                for (int i = 0; i < 11; ++i)
                    r.getName(*ro, at, csRoleKeys[i], *roleField(*m.ArraySizeNames, i));
            }
        }
        readStrings(r, o, path, "arraySizeParameters", m.ArraySizeParameters);
        const json::value* arrays = o.if_contains("modelArrays");
        if (r.ok() && arrays && !arrays->is_null()) {
            const std::string at = CLJsonReader::at(path, "modelArrays");
            // There must be exactly one list for each element of the array allocated below, or
            // ModArrays[k] would leave its bounds. Null and an absent field are accepted and leave
            // ModArrays as it is.
            if (!arrays->is_array() || arrays->get_array().size() != 5) {
                r.fail(at, "expected five lists");
            } else {
                m.ModArrays = new CLStringPairList[5];
                for (std::size_t k = 0; k < 5 && r.ok(); ++k) {
                    const json::value& kind = arrays->get_array()[k];
                    const std::string kat = CLJsonReader::at(at, k);
                    if (!kind.is_array()) {
                        r.fail(kat, "expected an array");
                        break;
                    }
                    for (std::size_t i = 0; i < kind.get_array().size() && r.ok(); ++i) {
                        std::pair<std::string, std::string> p;
                        // Each pair is allocated on its own, because CLStringPairList holds
                        // pointers and deletes what they point to.
                        if (readPair(r, kind.get_array()[i], CLJsonReader::at(kat, i), p))
                            m.ModArrays[k].push_back(new std::pair<std::string, std::string>(p));
                    }
                }
            }
        }
        checkModelArrays(r, m, path);
        partitionFromJson(r, o, path, "partition", m.Partition);
        partitionFromJson(r, o, path, "integerPartition", m.intPartition);
        if (const json::array* plots = r.getArray(o, path, "plotTypes")) {
            const std::string here = CLJsonReader::at(path, "plotTypes");
            for (std::size_t i = 0; i < plots->size() && r.ok(); ++i)
                if (CLPlotType* p = plotTypeFromJson(r, (*plots)[i], CLJsonReader::at(here, i), units)) {
                    // The search runs before the push, or p would find itself. p is added even if
                    // its name is taken, so that m owns it in both cases; r has failed then, and
                    // the caller drops everything.
                    if (m.plotType(p->name()))
                        r.fail(CLJsonReader::at(here, i), quoted(p->name()) + " is listed twice");
                    m.PlotTypes.push_back(p);
                }
        }
        if (const json::array* options = r.getArray(o, path, "dependentVariablePlotOptions")) {
            const std::string here = CLJsonReader::at(path, "dependentVariablePlotOptions");
            for (std::size_t i = 0; i < options->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at(here, i);
                const json::object* d = r.asObject((*options)[i], at);
                if (!d)
                    break;
                long value = 0;
                if (!readSwitchValue(r, *d, at, "switchValue", value))
                    break;
                auto* opt = new CLDependentVariablePlotOptions;
                // The map takes opt over only if the switch value is new; otherwise the earlier
                // options stay and opt still has to be deleted here. After a successful emplace
                // the fields are filled through the pointer, and a failure among them needs no
                // clean-up.
                if (!m.DependentVariablePlotOptions.emplace(value, opt).second) {
                    delete opt;
                    r.fail(at, "switch value " + std::to_string(value) + " is listed twice");
                    break;
                }
                r.getString(*d, at, "title", opt->Title);
                lineStyleFrom(r, *d, at, "lineStyle", opt->LineStyle);
                r.getString(*d, at, "axisName", opt->AxisName);
                scaleFrom(r, *d, at, "axisScale", opt->AxisScale);
                unitField(r, *d, at, "axisUnit", units, opt->AxisUnit);
            }
        }
        if (const json::array* generators = r.getArray(o, path, "simulationPointGenerators")) {
            const std::string here = CLJsonReader::at(path, "simulationPointGenerators");
            std::set<long> switchValues; // at their full width
            for (std::size_t i = 0; i < generators->size() && r.ok(); ++i)
                if (CLSimulationPointsGeneratorD* g = generatorFromJson(r, (*generators)[i], CLJsonReader::at(here, i))) {
                    // Two generators for switch value 3 are refused even if their names differ.
                    // The second one is still added to m, which then owns it, and r ends the loop.
                    if (!switchValues.insert(g->typeIdentifier()).second)
                        r.fail(CLJsonReader::at(here, i), "a second generator for one switch value");
                    m.SimulationPointGenerators.push_back(g);
                }
        }
        // The last argument makes the field optional, so a file without it is accepted.
        if (const json::array* descriptions = r.getArray(o, path, "generatorDescriptions", false)) {
            const std::string here = CLJsonReader::at(path, "generatorDescriptions");
            for (std::size_t i = 0; i < descriptions->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at(here, i);
                const json::object* d = r.asObject((*descriptions)[i], at);
                std::string name, text;
                // Older files keep the texts here, keyed by generator name; the generator holds it now.
                if (d && r.getName(*d, at, "name", name) && r.getString(*d, at, "text", text))
                    m.addSimulationPointGeneratorDescription(name, text);
            }
        }
        return r.ok();
    }

    // ---- unit preferences (the body; the ".upr" frame is added by its own reader and writer)
    // The members only, so that the ".upr" frame and the repository's field share them.
    static void writePreferencesMembers(CLJsonWriter& w, const CLUnitPreferences& p)
    {
        w.field("name", p.name());
        w.field("notes", p.notes());
        // Both sides have the same shape, a map from type names to branches and a map from
        // branches to units, so one loop writes them. The two keys must be the same as in
        // preferencesFromJson, where index 1 stands for the second one.
        const std::pair<const char*, std::pair<const CLUnitPreferences::BranchMap*, const CLUnitPreferences::UnitMap*>>
            sides[2] = {{"parameterTypes", {&p.ParameterTypeBranches, &p.TypeNamesUnits}},
                        {"correlationFunctionParameterTypes",
                         {&p.CorrFuncParameterTypeBranches, &p.CorrFuncTypeNamesUnits}}};
        for (const auto& side : sides) {
            w.key(side.first);
            w.beginArray();
            for (const auto& type : *side.second.first) {
                w.beginObject();
                w.nameField("name", type.first);
                w.key("branches");
                w.beginArray();
                for (CLUnitPreferences::Branch* b : type.second) {
                    if (!b)
                        continue;
                    w.beginObject();
                    w.key("path");
                    writeStrings(w, *b);
                    // The units are filed under the pointer of the branch, not under its names, so
                    // the lookup needs the very pointer that the branch map holds. A branch
                    // without an entry is written with a null unit.
                    auto u = side.second.second->find(b);
                    w.key("unit");
                    writeUnit(w, u == side.second.second->end() ? nullptr : u->second);
                    w.endObject();
                }
                w.endArray();
                w.endObject();
            }
            w.endArray();
        }
    }

    // path is what messages start with, so that errors in a repository's default preferences can
    // be told from those in a document of their own. Nothing in p is emptied first, and what was
    // read before a failure stays in it; the callers clear it.
    static bool preferencesFromJson(CLJsonReader& r, const json::object& o, const std::string& path,
                                    CLUnitPreferences& p, CLProtoUnitPUGroupRepository* units)
    {
        std::string s;
        if (r.getString(o, path, "name", s))
            p.setName(s);
        if (r.getString(o, path, "notes", s))
            p.setNotes(s);
        const char* sides[2] = {"parameterTypes", "correlationFunctionParameterTypes"};
        for (int side = 0; side < 2 && r.ok(); ++side) {
            const json::array* types = r.getArray(o, path, sides[side]);
            const std::string here = CLJsonReader::at(path, sides[side]);
            for (std::size_t i = 0; types && i < types->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at(here, i);
                const json::object* to = r.asObject((*types)[i], at);
                std::string type;
                if (!to || !r.getName(*to, at, "name", type))
                    break;
                // The access by index creates the entry for the type even if no branch follows, so
                // a type without branches is not lost by saving and loading. The reference itself
                // is not needed; the cast to void only keeps the compiler from warning.
                auto& list = side ? p.CorrFuncParameterTypeBranches[type] : p.ParameterTypeBranches[type];
                (void)list;
                const json::array* branches = r.getArray(*to, at, "branches");
                const std::string bpath = CLJsonReader::at(at, "branches");
                for (std::size_t k = 0; branches && k < branches->size() && r.ok(); ++k) {
                    const std::string bat = CLJsonReader::at(bpath, k);
                    const json::object* bo = r.asObject((*branches)[k], bat);
                    CLUnitPreferences::Branch names;
                    CLUnit* unit = nullptr;
                    if (!bo || !readStrings(r, *bo, bat, "path", names) ||
                        !unitField(r, *bo, bat, "unit", units, unit))
                        break;
                    // unit still belongs to this loop, which deletes it right after the call, so
                    // addBranch must not hold on to the pointer. If the path or the unit could not
                    // be read, unit is null and the break above leaves nothing behind.
                    p.addBranch(type, names, unit, side == 1);
                    delete unit;
                }
            }
        }
        return r.ok();
    }

    // ---- the repository
    // Parents before their nested virtual model types, in tree order; iterative for deep nesting.
    static void writeVirtModels(CLJsonWriter& w, const std::list<CLVirtModel*>& top)
    {
        w.beginArray();
        // Filled backwards, so that the first entry lies on top. With A and D at the top level and
        // A holding B and C, the stack goes from D, A to D, C, B, and the types are written as A,
        // B, C, D.
        std::vector<const CLVirtModel*> stack(top.rbegin(), top.rend());
        while (!stack.empty()) {
            const CLVirtModel* vm = stack.back();
            stack.pop_back();
            if (!vm)
                continue;
            w.beginObject();
            w.nameField("name", vm->Name);
            // An empty parent marks the top level. The reader looks up each other parent among the
            // entries it has already read, and so depends on the order kept here.
            w.nameField("parent", vm->Parent ? vm->Parent->Name : std::string());
            w.field("declarationCode", vm->UserDeclarationCodePart);
            w.field("constructorCode", vm->UserConstructorCodePart);
            w.field("destructorCode", vm->UserDestructorCodePart);
            w.key("modelTypes");
            w.beginArray();
            for (const CLProtoModel* m : vm->Descendants)
                if (m)
                    w.name(m->name());
            w.endArray();
            w.endObject();
            stack.insert(stack.end(), vm->VirtualDescendants.rbegin(), vm->VirtualDescendants.rend());
        }
        w.endArray();
    }

    static void writeRepository(CLJsonWriter& w, const CLProtoModelRepository& rep)
    {
        // Opens the outermost object too; the endObject at the very end closes it. The callers
        // therefore add nothing but finish.
        w.beginDocument(csModelRepositoryFormat, CLProtoModelRepository::FileVersion);
        w.nameField("name", rep.Name);
        w.field("generatedSource", rep.GeneratedSourcePathAndFileName);
        w.field("path", rep.PathAndFileName);
        w.field("libraryPath", rep.LibraryPath);
        w.field("libraryName", rep.LibraryName);
        w.field("docPath", rep.DocPath);
        w.field("pdfDocName", rep.PdfDocName);
        w.key("modelTypes");
        w.beginArray();
        // The model types are written in the order of ModelTypeMap, not of ModelTypes, and after
        // loading the list has that order as well. The map holds iterators into the list, whose
        // elements are pointers, hence the two dereferences.
        for (const auto& m : rep.ModelTypeMap)
            writeModel(w, **m.second);
        w.endArray();
        w.key("modelTypeGroups");
        w.beginArray();
        for (const auto& g : rep.ModelTypeGroups) {
            if (!g.second)
                continue;
            w.beginObject();
            w.field("name", g.first);
            w.key("modelTypes");
            writeStrings(w, g.second->Members);
            w.endObject();
        }
        w.endArray();
        w.key("virtualModelTypes");
        writeVirtModels(w, rep.VirtModelList);
        w.key("modelMessages");
        writeNamedTexts(w, rep.ModelMessages);
        w.key("plotTypes");
        w.beginArray();
        for (const auto& p : rep.PlotTypes)
            if (p.second)
                writePlotType(w, *p.second);
        w.endArray();
        w.key("defaultUnitPreferences");
        if (rep.DefaultUnitPreferences) {
            w.beginObject();
            writePreferencesMembers(w, *rep.DefaultUnitPreferences);
            w.endObject();
        } else {
            w.value(nullptr);
        }
        w.endObject();
    }

    // Follows the references: model types come first, and the virtual model types later, because
    // they look up model types and earlier entries of their own list. The order of the keys in the
    // file does not matter for this. On failure rep stays partly filled, and read calls release.
    static void repositoryFromJson(CLJsonReader& r, CLProtoModelRepository& rep)
    {
        const json::object& root = r.root();
        r.getName(root, "", "name", rep.Name);
        r.getString(root, "", "generatedSource", rep.GeneratedSourcePathAndFileName);
        r.getString(root, "", "path", rep.PathAndFileName);
        r.getString(root, "", "libraryPath", rep.LibraryPath);
        r.getString(root, "", "libraryName", rep.LibraryName);
        r.getString(root, "", "docPath", rep.DocPath);
        r.getString(root, "", "pdfDocName", rep.PdfDocName);
        if (const json::array* models = r.getArray(root, "", "modelTypes")) {
            for (std::size_t i = 0; i < models->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at("modelTypes", i);
                const json::object* mo = r.asObject((*models)[i], at);
                if (!mo)
                    break;
                CLProtoModel* m = new CLProtoModel;
                // Added to the list before it is read, so that a model type that fails half-way
                // already belongs to rep. The iterator stored in the map below also needs it
                // there.
                rep.ModelTypes.push_back(m);
                if (!modelFromJson(r, *mo, at, *m, rep.UnitsRepository))
                    break;
                // std::prev(end()) is the element just pushed, since nothing in modelFromJson adds
                // to the list of rep. Iterators of a std::list stay valid while it grows, so the
                // map can keep them.
                if (!rep.ModelTypeMap.emplace(m->name(), std::prev(rep.ModelTypes.end())).second)
                    r.fail(CLJsonReader::at(at, "name"), quoted(m->name()) + " is listed twice");
                m->VirtualModelName.clear(); // set again from the virtual model types below
            }
        }
        if (const json::array* groups = r.getArray(root, "", "modelTypeGroups")) {
            for (std::size_t i = 0; i < groups->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at("modelTypeGroups", i);
                const json::object* go = r.asObject((*groups)[i], at);
                std::string name;
                if (!go || !r.getString(*go, at, "name", name))
                    break;
                auto* g = new CLProtoModelGroup(name);
                // The map owns the group only if the name was new; otherwise g is deleted here and
                // the first group stays. The members are kept as plain names and are not looked
                // up.
                if (!rep.ModelTypeGroups.emplace(name, g).second) {
                    delete g;
                    r.fail(CLJsonReader::at(at, "name"), quoted(name) + " is listed twice");
                    break;
                }
                readStrings(r, *go, at, "modelTypes", g->Members);
            }
        }
        if (const json::array* virt = r.getArray(root, "", "virtualModelTypes")) {
            for (std::size_t i = 0; i < virt->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at("virtualModelTypes", i);
                const json::object* vo = r.asObject((*virt)[i], at);
                std::string name, parent;
                if (!vo || !readName(r, *vo, at, "name", name) || !r.getName(*vo, at, "parent", parent))
                    break;
                // The parent must have been read already. Since an entry can refer only to earlier
                // ones, the virtual model types cannot form a ring, and no separate search for one
                // is needed as there is for object types.
                CLVirtModel* p = parent.empty() ? nullptr : rep.virtModel(parent);
                if (!parent.empty() && !p) {
                    r.fail(CLJsonReader::at(at, "parent"), quoted(parent) + " is not listed before");
                    break;
                }
                auto* vm = new CLVirtModel(name);
                if (!rep.VirtModelMap.emplace(name, vm).second) {
                    delete vm;
                    r.fail(CLJsonReader::at(at, "name"), quoted(name) + " is listed twice");
                    break;
                }
                // Besides its place in the map, vm goes into exactly one list: that of its parent,
                // or the top-level list of rep if it has none. writeVirtModels reaches it through
                // these lists.
                vm->Parent = p;
                (p ? p->VirtualDescendants : rep.VirtModelList).push_back(vm);
                r.getString(*vo, at, "declarationCode", vm->UserDeclarationCodePart);
                r.getString(*vo, at, "constructorCode", vm->UserConstructorCodePart);
                r.getString(*vo, at, "destructorCode", vm->UserDestructorCodePart);
                std::list<std::string> models;
                readStrings(r, *vo, at, "modelTypes", models);
                for (const std::string& mname : models) {
                    CLProtoModel* m = rep.modelType(mname);
                    // An empty VirtualModelName means that the model type is still free. This
                    // holds because the name read with the model type was cleared further up, so a
                    // model type listed under two virtual ones is refused at the second.
                    if (!m || !m->VirtualModelName.empty()) {
                        r.fail(CLJsonReader::at(at, "modelTypes"),
                               quoted(mname) + " is no model type or already has a virtual model type");
                        break;
                    }
                    m->VirtualModelName = name;
                    vm->Descendants.push_back(m);
                }
            }
        }
        if (const json::array* messages = r.getArray(root, "", "modelMessages")) {
            for (std::size_t i = 0; i < messages->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at("modelMessages", i);
                const json::object* mo = r.asObject((*messages)[i], at);
                std::string name, text;
                // A name that comes twice is no error here: the later text replaces the earlier
                // one.
                if (mo && r.getName(*mo, at, "name", name) && r.getString(*mo, at, "text", text))
                    rep.ModelMessages[name] = text;
            }
        }
        if (const json::array* plots = r.getArray(root, "", "plotTypes")) {
            for (std::size_t i = 0; i < plots->size() && r.ok(); ++i) {
                const std::string at = CLJsonReader::at("plotTypes", i);
                if (CLPlotType* p = plotTypeFromJson(r, (*plots)[i], at, rep.UnitsRepository)) {
                    // Copied before adoptPlotType takes p over, because p may no longer exist when
                    // the message is built.
                    const std::string name = p->name();
                    if (!rep.adoptPlotType(p))
                        r.fail(CLJsonReader::at(at, "name"), quoted(name) + " is listed twice");
                }
            }
        }
        const json::value* prefs = root.if_contains("defaultUnitPreferences");
        if (r.ok() && prefs && !prefs->is_null()) {
            if (const json::object* po = r.asObject(*prefs, "defaultUnitPreferences")) {
                auto* p = new CLUnitPreferences;
                // Handed to rep before it is filled, so preferences that fail half-way are not
                // left without an owner.
                rep.DefaultUnitPreferences = p;
                preferencesFromJson(r, *po, "defaultUnitPreferences", *p, rep.UnitsRepository);
            }
        }
    }
};

// ---------------------------------------------------------------- entry points

CLProtoModel::CLProtoModel(std::istream& in, CLProtoModelRepository* repository)
{
    CLJsonReader r(CLJsonReader::NoCopiesKept);
    if (r.parseDocument(in, csModelTypeFormat, FileVersion)) {
        // The model type sits one level down under its own key, so its messages begin with
        // "modelType". Without a repository there is no unit repository either, and null is passed
        // on.
        if (const json::object* o = r.getObject(r.root(), "", "modelType"))
            CLModelFiles::modelFromJson(r, *o, "modelType", *this, repository ? repository->unitsRepository() : nullptr);
    }
    // A constructor has no result, so an empty ReadError is the sign of success. After a failure
    // release gives up what was read and the name is cleared too, so that the object does not look
    // like a usable part of the file.
    ReadError = r.error();
    if (!ReadError.empty()) {
        release();
        Name.clear();
    }
}

bool CLProtoModel::save(std::ostream& out) const
{
    CLJsonWriter w(out);
    w.beginDocument(csModelTypeFormat, FileVersion);
    w.key("modelType");
    CLModelFiles::writeModel(w, *this);
    // Closes the object that beginDocument opened; the one for the model type has been closed by
    // writeModel.
    w.endObject();
    w.finish();
    // The state of the stream is asked for only after finish, so a write that failed at any
    // earlier point shows in the result.
    return static_cast<bool>(out);
}

CLProtoModelRepository::CLProtoModelRepository(std::istream& in, std::string repositoriesFolder,
                                               CLProtoUnitPUGroupRepository* units)
    : RepositoriesFolder(std::move(repositoriesFolder)), UnitsRepository(units)
{
    // The initializers have stored the unit repository by now. It must be in place before reading
    // starts, because repositoryFromJson resolves the units through rep.UnitsRepository.
    read(in);
}

// Expects an empty repository: the readers add to its lists and maps without clearing them, so
// names already present would be reported as listed twice. After a failure release drops the parts
// that were read, and ReadError keeps the reason.
void CLProtoModelRepository::read(std::istream& in)
{
    CLJsonReader r(CLJsonReader::NoCopiesKept);
    if (r.parseDocument(in, csModelRepositoryFormat, FileVersion))
        CLModelFiles::repositoryFromJson(r, *this);
    ReadError = r.error();
    if (!ReadError.empty())
        release();
}

bool CLProtoModelRepository::save(std::ostream& out) const
{
    CLJsonWriter w(out);
    // Writes the whole document including its outer object, so there is no endObject here, unlike
    // in the two other save functions.
    CLModelFiles::writeRepository(w, *this);
    w.finish();
    return static_cast<bool>(out);
}

CLUnitPreferences::CLUnitPreferences(std::istream& in, CLProtoUnitPUGroupRepository* units)
{
    CLJsonReader r(CLJsonReader::NoCopiesKept);
    // The members lie directly in the outermost object, without a key around them, so the root
    // itself is passed on.
    if (r.parseDocument(in, "OrvaneUnitPreferences", FileVersion))
        CLModelFiles::preferencesFromJson(r, r.root(), "", *this, units);
    ReadError = r.error();
    if (!ReadError.empty()) {
        // clear is followed by the name and the notes, which were filled first and would otherwise
        // survive a failed reading.
        clear();
        Name.clear();
        Notes.clear();
    }
}

bool CLUnitPreferences::save(std::ostream& out) const
{
    CLJsonWriter w(out);
    // The format name must be the same string that the constructor passes to parseDocument.
    w.beginDocument("OrvaneUnitPreferences", FileVersion);
    // Writes members only, into the object that beginDocument has opened; writeRepository uses the
    // same function inside an object of its own.
    CLModelFiles::writePreferencesMembers(w, *this);
    w.endObject();
    w.finish();
    return static_cast<bool>(out);
}
