/*
 * Reads, edits and writes a repository of units as text and converts values between the units of a
 * group. Loading runs from the repository to its groups, units and conversions; readers report
 * failure through the stream's fail bit, and the first reason noted in lastRecordProblem becomes
 * part of ReadError. A group owns copies of units from the main table and maps unit names to
 * conversions into its default unit, which CLUnit combines with SI prefixes. The editing methods
 * check before they change, so a refused edit leaves tables and groups in step, and they hand
 * replaced or removed objects to Retired.
 */
#include "Units.h"

#include "ConstNumbers.h"
#include "JsonFile.h"
#include "NameRules.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>

using namespace OrvaneNamespace;

namespace {

// Used for names that become map keys: empty text is refused on top of whatever isNameText
// refuses.
bool isUtf8Name(const std::string& s) { return !s.empty() && isNameText(s); }

// Why the reader would refuse `text` as the token at `place`, or "".
std::string tokenRefusal(const std::string& place, const std::string& text)
{
    // Length is tested first, so a text that is both too long and not UTF-8 is reported as too
    // long, in the same order as in readToken.
    if (!isWithinNameLength(text))
        return place + " holds " + quoted(text) + ", " + tooLongNameText(text.size());
    if (!isValidUtf8(text))
        return "the text of " + place + " is not UTF-8";
    return std::string();
}

// The leading space lets the result follow a phrase such as "the name", giving "the name of unit"
// and then the quoted name.
std::string unitPlace(const char* table, const std::string& name)
{
    return " of " + std::string(table) + " " + quoted(name);
}

// Prefix codes are used as indexes into the tables of prefix exponents, names and symbols, so a
// code has to pass this test before it is used there.
bool isPrefixCode(long code) { return code >= yocto && code <= yotta; }

// Compared value by value, so that nothing but these six codes passes, even where their numbers
// leave gaps.
bool isUsageCode(long code)
{
    return code == NotSIUnit || code == SIUnit || code == NotSIButAcceptedUnit || code == SIOrSIAcceptedUnit ||
           code == NotSIButUnsanctionedUnit || code == SIOrSIAcceptedOrUnsanctionedUnit;
}

// Versions this program can read: positive and not newer than its own.
bool isReadableVersion(double version) { return std::isfinite(version) && version > 0.0 && version <= VersionNumber; }

// A number other than 0 or 1 fails the stream. After any failure flag is false, also when the
// stream had failed before the call.
bool readFlag(std::istream& in, bool& flag)
{
    long v = -1;
    in >> v;
    if (in && v != 0 && v != 1)
        in.setstate(std::ios::failbit);
    flag = v == 1;
    return static_cast<bool>(in);
}

// Why the last record failed, when more than a failed extraction can be said; the repository's
// message names the record and adds this ("declares 9999 units, more than the file holds").
thread_local std::string lastRecordProblem;

// Only the first problem is kept, and only while the stream is still good: later readers run on a
// failed stream and would hide the real cause. The fail bit is set in every case.
void noteProblem(std::istream& in, const std::string& problem)
{
    if (in && lastRecordProblem.empty())
        lastRecordProblem = problem;
    in.setstate(std::ios::failbit);
}

// Reads the size of a table and refuses it before a loop relies on it. After false, count may
// still hold the refused number, so the caller must not use it. A failed extraction notes no
// reason, and fail then says "could not be read".
bool readCount(std::istream& in, long& count, long minBytes, const char* what)
{
    count = 0;
    in >> count;
    if (in && !unitFileCountFits(in, count, minBytes))
        noteProblem(in, count < 0 ? "declares a negative number of " + std::string(what)
                                  : "declares " + std::to_string(count) + " " + what + ", more than the file holds");
    return static_cast<bool>(in);
}

// Failure shows in the stream alone. The text returned then may be empty or the refused one, so
// callers test the stream before they store it.
std::string readToken(std::istream& in)
{
    CLText t("");
    in >> t;
    if (in && !isWithinNameLength(t.str()))
        noteProblem(in, "holds " + tooLongNameText(t.str().size()));
    if (in && !isValidUtf8(t.str()))
        noteProblem(in, "holds a name that is not UTF-8");
    return t.str();
}

// Smallest sizes of the records, separators included, that bound the counts.
const long MinUnitRecordBytes = 24;
// Four one-digit numbers, two empty texts of two quotes each and six separators: 4 + 4 + 6 = 14.
const long MinGroupRecordBytes = 14;
// An empty text of two quotes, four one-digit numbers and five separators: 2 + 4 + 5 = 11.
const long MinConversionPairBytes = 11;
const long MinTextTableBytes = 4;
// Two empty texts of two quotes each and two separators: 4 + 2 = 6.
const long MinTextPairBytes = 6;

// The end of the file being read by a repository: seeking to the end discards a file's read
// buffer, so a whole-file read looks it up once.
struct KnownEnd {
    // Null while no repository is being loaded. It matches no stream then, because endOf is called
    // with non-null buffers only.
    const std::streambuf* Buf = nullptr;
    // A value of -1 says that the end could not be found; unitFileCountFits then accepts the
    // count.
    std::streampos End = -1;
};
// Held per thread, so that loads running at the same time on different threads do not see each
// other's end.
thread_local KnownEnd knownEnd;

// Outside a repository load the end is found by seeking there and back. The caller must pass the
// current position as here, or reading would go on at another place.
std::streampos endOf(std::streambuf* buf, std::streampos here)
{
    if (buf == knownEnd.Buf)
        return knownEnd.End;
    const std::streampos end = buf->pubseekoff(0, std::ios::end, std::ios::in);
    buf->pubseekpos(here, std::ios::in);
    return end;
}

// Keeps the end of one stream known for as long as the object lives. The destructor forgets it,
// since a later stream could have its buffer at the same address but another length.
class CLKnownEndScope {
public:
    explicit CLKnownEndScope(std::istream& in)
    {
        std::streambuf* buf = in.rdbuf();
        // A stream that cannot tell its position gives -1, and then nothing is remembered.
        const std::streampos here = buf ? buf->pubseekoff(0, std::ios::cur, std::ios::in) : std::streampos(-1);
        if (here != std::streampos(-1))
            knownEnd = {buf, endOf(buf, here)};
    }
    ~CLKnownEndScope() { knownEnd = KnownEnd(); }
    // A copy would clear the known end in its destructor while the original still needs it.
    CLKnownEndScope(const CLKnownEndScope&) = delete;
    CLKnownEndScope& operator=(const CLKnownEndScope&) = delete;
};

} // namespace

void noteUnitFileProblem(std::istream& in, const std::string& problem) { noteProblem(in, problem); }

// Bounds a declared count by the bytes that are left, so that a damaged number is refused before
// any record is read. minBytes must not be 0, as it is a divisor.
bool unitFileCountFits(std::istream& in, long count, long minBytes)
{
    if (count < 0)
        return false;
    std::streambuf* buf = in.rdbuf();
    // A count of 0 fits without any seeking, provided the stream has a buffer.
    if (!buf || count == 0)
        return buf != nullptr;
    const std::streampos here = buf->pubseekoff(0, std::ios::cur, std::ios::in);
    // Without a position or an end there is nothing to measure against. The count is accepted, and
    // a wrong one shows later when a record cannot be read.
    if (here == std::streampos(-1))
        return true;
    const std::streampos end = endOf(buf, here);
    if (end == std::streampos(-1))
        return true;
    const long long left = static_cast<long long>(end - here);
    // The added 1 covers a last record without its final separator. With 13 bytes left and a
    // minimum of 14, 13 / 14 + 1 = 1 record is accepted; with 100 bytes left, 100 / 14 + 1 = 8
    // pass and 9 are refused.
    return static_cast<long long>(count) <= left / minBytes + 1;
}

// to_chars gives the shortest text that reads back as the same double, with a decimal point in any
// locale. That text fits in the buffer for every double, so the result needs no error check.
std::string unitFileReal(double value)
{
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

// ---------------------------------------------------------------- text token

std::istream& operator>>(std::istream& in, CLText& text)
{
    // Collected here and handed to text only at the closing quote, so a failed read leaves text
    // unchanged.
    std::string s;
    char c = 0;
    if (!(in >> std::ws) || !in.get(c) || c != '"') {
        in.setstate(std::ios::failbit);
        return in;
    }
    auto hexValue = [](char h) -> int {
        if (h >= '0' && h <= '9')
            return h - '0';
        if (h >= 'A' && h <= 'F')
            return h - 'A' + 10;
        if (h >= 'a' && h <= 'f')
            return h - 'a' + 10;
        return -1;
    };
    // The loop ends normally only at an unescaped quote. End of input, an unfinished escape and an
    // unknown escape all lead to the fail bit below.
    while (in.get(c)) {
        if (c == '"') {
            text.setStr(s);
            return in;
        }
        if (c != '\\') {
            s += c;
            continue;
        }
        if (!in.get(c))
            break;
        if (c == '"' || c == '\\') {
            s += c;
        } else if (c == 'x') {
            // Exactly two hex digits must follow: "\x0A" gives 0 * 16 + 10 = 10, a line feed.
            // Digits after the second one are ordinary text.
            char h1 = 0, h2 = 0;
            if (!in.get(h1) || !in.get(h2) || hexValue(h1) < 0 || hexValue(h2) < 0)
                break;
            s += static_cast<char>(hexValue(h1) * 16 + hexValue(h2));
        } else {
            break;
        }
    }
    in.setstate(std::ios::failbit);
    return in;
}

// Writes what operator>> reads back. Bytes from 0x80 up are written as they are, so UTF-8 names
// stay readable in the saved text.
std::ostream& operator<<(std::ostream& out, const CLText& text)
{
    // The reader refuses a name that is not UTF-8, so no save may write one.
    if (!isValidUtf8(text.str()))
        out.setstate(std::ios::failbit);
    static const char hex[] = "0123456789ABCDEF";
    std::string s = "\"";
    for (char c : text.str()) {
        // Needed because char may be signed: a UTF-8 byte such as 0xC3 would then be negative,
        // pass the test for less than 0x20 and be escaped.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20 || u == 0x7F) {
            // Always two digits, as the reader demands: a tab, 0x09, gives 9 >> 4 = 0 and 9 & 15 =
            // 9, so "\x09".
            s += "\\x";
            s += hex[u >> 4];
            s += hex[u & 15];
        } else {
            s += c;
        }
    }
    s += '"';
    // Writes nothing when the fail bit was set above.
    return out << s;
}

// ---------------------------------------------------------------- conversion

bool CLConversion::isKnownType(long type)
{
    // Multiplication 2, shift 4 and inversion 8 combine as bits, which gives 6, 10, 12 and 14.
    // Type 1, the ratio A / S, stands apart. Types 0 and 16 leave a value unchanged.
    switch (type) {
    case 0: case 1: case 2: case 4: case 6: case 8: case 10: case 12: case 14: case 16: return true;
    default: return false;
    }
}

// Tells for which types A takes part, so that a factor of 0 would end in a division by zero in one
// direction. The bit test covers multiplication alone and in its combinations with shift and
// inversion.
bool CLConversion::usesFactorA(long type)
{
    return type == ctDegreeRadianLike || (type != ctUndefined && (type & ctMultiplication));
}

// Failure is reported through the stream only, and the members may then hold refused numbers. The
// caller has to test the stream before it stores the object.
CLConversion::CLConversion(std::istream& in)
{
    in >> Type >> A >> S >> Z;
    // An unknown type must be refused here, because toDefault and fromDefault would silently treat
    // it as "no change".
    if (in && (!isKnownType(Type) || !std::isfinite(A) || !std::isfinite(S) || !std::isfinite(Z)))
        in.setstate(std::ios::failbit);
    // The factors the conversion divides by, refused as the unit editor refuses them.
    if (in && ((usesFactorA(Type) && A == 0.0) || (Type == ctDegreeRadianLike && S == 0.0)))
        noteProblem(in, "has a conversion factor of 0");
}

// Writes no line end: CLUnitGroup::save puts the unit's name before these four numbers and ends
// the line after them.
void CLConversion::save(std::ostream& out) const
{
    out << Type << ' ' << unitFileReal(A) << ' ' << unitFileReal(S) << ' ' << unitFileReal(Z);
}

// Expresses toDefault as a * x + b where that is possible. For the inverting types it returns
// false and leaves a and b untouched.
bool CLConversion::isAffine(double& a, double& b) const
{
    switch (Type) {
    case ctDegreeRadianLike: a = A / S; b = 0.0; return true;
    case ctMultiplication: a = A; b = 0.0; return true;
    case ctShift: a = 1.0; b = S; return true;
    case ctMultiplication | ctShift: a = A; b = S; return true;
    case ctInversion: case 10: case 12: case 14: return false;
    default: a = 1.0; b = 0.0; return true;
    }
}

// Turns a value in this unit into one in the default unit, both without SI prefix. With
// multiplication and shift, A = 0.55556 and S = 255.372, a value of 212 gives 117.78 + 255.372 =
// 373.15.
double CLConversion::toDefault(double x) const
{
    switch (Type) {
    // With A = 3.14159 and S = 180, a value of 90 gives 90 * 3.14159 / 180 = 1.5708.
    case ctDegreeRadianLike: return x * A / S;
    case ctMultiplication: return A * x;
    case ctShift: return x + S;
    case ctMultiplication | ctShift: return A * x + S;
    case ctInversion: return 1.0 / x;
    case ctMultiplication | ctInversion: return 1.0 / (A * x);
    case ctShift | ctInversion: return 1.0 / (x + S) + Z;
    case ctMultiplication | ctShift | ctInversion: return 1.0 / (A * x + S) + Z;
    default: return x;
    }
}

// Undoes toDefault by taking its steps back in reverse order: with A = 0.55556 and S = 255.372,
// 373.15 becomes (373.15 - 255.372) / 0.55556 = 212.
double CLConversion::fromDefault(double y) const
{
    switch (Type) {
    case ctDegreeRadianLike: return y * S / A;
    case ctMultiplication: return y / A;
    case ctShift: return y - S;
    case ctMultiplication | ctShift: return (y - S) / A;
    case ctInversion: return 1.0 / y;
    // The same formula as in toDefault, because y = 1 / (A * x) solved for x gives x = 1 / (A *
    // y).
    case ctMultiplication | ctInversion: return 1.0 / (A * y);
    // With S = 1 and Z = 2, toDefault turns 3 into 1 / 4 + 2 = 2.25, and this gives 1 / 0.25 - 1 =
    // 3 again.
    case ctShift | ctInversion: return 1.0 / (y - Z) - S;
    case ctMultiplication | ctShift | ctInversion: return (1.0 / (y - Z) - S) / A;
    default: return y;
    }
}

// ---------------------------------------------------------------- proto unit

CLProtoUnit::CLProtoUnit(const std::string& nameWithoutPrefix, const std::string& symbolWithoutPrefix,
                         bool prefixPossible, int prefixedDimensionExponent, EnSIPrefixes preferredPrefix)
    : NameWithoutPrefix(nameWithoutPrefix), SymbolWithoutPrefix(symbolWithoutPrefix), PrefixPossible(prefixPossible),
      PrefixExponent(prefixedDimensionExponent), PreferredPrefix(preferredPrefix)
{
}

// Reads one record in the order in which save writes it. On false the members may be partly
// overwritten, so the callers delete the unit instead of keeping it.
bool CLProtoUnit::load(std::istream& in, double& version)
{
    version = 0.0;
    in >> version;
    if (in && !isReadableVersion(version))
        in.setstate(std::ios::failbit);
    NameWithoutPrefix = readToken(in);
    SymbolWithoutPrefix = readToken(in);
    readFlag(in, PrefixPossible);
    // Read as plain numbers and checked before the casts, so that no number outside the known
    // codes becomes an enum value.
    long exponent = 1, preferred = noPrefix, usage = NotSIUnit;
    in >> exponent >> preferred >> usage;
    if (in && (exponent < -1000 || exponent > 1000 || !isPrefixCode(preferred) || !isUsageCode(usage)))
        in.setstate(std::ios::failbit);
    if (!in)
        return false;
    PrefixExponent = static_cast<int>(exponent);
    PreferredPrefix = static_cast<EnSIPrefixes>(preferred);
    UsageInSI = static_cast<EnUnitUseInSI>(usage);
    // Reset first, because a record older than 0.0074 does not set these fields and values from
    // earlier use would remain.
    PrefixAsInterfix = false;
    NamePartPreceding.clear();
    SymbolPartPreceding.clear();
    NamePartSucceeding.clear();
    SymbolPartSucceeding.clear();
    // From this version on a record goes on with the interfix flag and four name parts. A record
    // of version 0.007 ends after the usage code, so reading further would eat into the next
    // record.
    if (version >= 0.0074) {
        readFlag(in, PrefixAsInterfix);
        NamePartPreceding = readToken(in);
        SymbolPartPreceding = readToken(in);
        NamePartSucceeding = readToken(in);
        SymbolPartSucceeding = readToken(in);
    }
    return static_cast<bool>(in);
}

// Writes the program's own version and all twelve fields, whatever version the unit was read from.
// The order has to stay the same as in load.
void CLProtoUnit::save(std::ostream& out)
{
    out << unitFileReal(VersionNumber) << ' ' << CLText(NameWithoutPrefix) << ' ' << CLText(SymbolWithoutPrefix) << ' '
        << (PrefixPossible ? 1 : 0) << ' ' << PrefixExponent << ' ' << static_cast<int>(PreferredPrefix) << ' '
        << static_cast<int>(UsageInSI) << ' ' << (PrefixAsInterfix ? 1 : 0) << ' ' << CLText(NamePartPreceding) << ' '
        << CLText(SymbolPartPreceding) << ' ' << CLText(NamePartSucceeding) << ' ' << CLText(SymbolPartSucceeding)
        << '\n';
}

// The combined codes, such as SIOrSIAcceptedUnit, have no text here and give "".
std::string CLProtoUnit::usageInSITexts(EnUnitUseInSI usage)
{
    switch (usage) {
    case NotSIUnit: return "Not SI unit";
    case SIUnit: return "SI unit";
    case NotSIButAcceptedUnit: return "Not SI unit, but accepted";
    case NotSIButUnsanctionedUnit: return "Not SI unit, but not sanctioned";
    default: return "";
    }
}

// This setter and the next two ignore a value that load would refuse, without telling the caller,
// so that a saved unit can be read again.
void CLProtoUnit::setPrefixExponent(int e)
{
    if (e >= -1000 && e <= 1000)
        PrefixExponent = e;
}

void CLProtoUnit::setPreferredPrefix(EnSIPrefixes p)
{
    if (isPrefixCode(p))
        PreferredPrefix = p;
}

void CLProtoUnit::setUsageInSI(EnUnitUseInSI u)
{
    if (isUsageCode(u))
        UsageInSI = u;
}

// Repeats the checks of load and also demands a name, which serves as key in the tables. Only
// whether there is a reason matters here, so the tail of the message is left empty.
bool CLProtoUnit::isSavable() const
{
    return !NameWithoutPrefix.empty() && PrefixExponent >= -1000 && PrefixExponent <= 1000 &&
           isPrefixCode(PreferredPrefix) && isUsageCode(UsageInSI) && unreadableText(std::string()).empty();
}

// Gives the reason for the first of the six texts that fails, or "". The parameter is the tail of
// the message, such as a result of unitPlace, and is appended to the label of the text.
std::string CLProtoUnit::unreadableText(const std::string& of) const
{
    const std::pair<const char*, const std::string*> texts[] = {
        {"the name", &NameWithoutPrefix},
        {"the symbol", &SymbolWithoutPrefix},
        {"the name part preceding the prefix", &NamePartPreceding},
        {"the symbol part preceding the prefix", &SymbolPartPreceding},
        {"the name part succeeding the prefix", &NamePartSucceeding},
        {"the symbol part succeeding the prefix", &SymbolPartSucceeding}};
    for (const auto& t : texts)
        if (!isNameText(*t.second))
            return tokenRefusal(t.first + of, *t.second);
    return std::string();
}

// ---------------------------------------------------------------- unit group

CLUnitGroup::CLUnitGroup(const std::string& name, CLProtoUnit* defaultUnit, EnSIPrefixes defaultPrefix)
    : Name(name), DefaultPrefixCode(defaultPrefix), DefaultPrefix(defaultPrefix)
{
    // The group takes a clone and the caller keeps its unit. The default unit gets no entry in
    // Conversions, which CLUnit reads as "no conversion needed".
    if (defaultUnit) {
        adoptUnit(defaultUnit->clone());
        DefaultUnit = defaultUnit->unitWithoutPrefix();
    }
}

CLUnitGroup::~CLUnitGroup()
{
    for (CLProtoUnit* u : Units)
        delete u;
}

CLProtoUnit* CLUnitGroup::createEmptyProtoUnit() const { return new CLProtoUnit("", "", false, 1, noPrefix); }

// Takes ownership of the unit. A unit whose name is already present takes the place of the old
// one, so the positions in Index stay right. The unit must not be in the group already, since the
// old one is deleted before the new one is stored.
void CLUnitGroup::adoptUnit(CLProtoUnit* unit)
{
    auto it = Index.find(unit->unitWithoutPrefix());
    if (it != Index.end()) {
        delete Units[it->second];
        Units[it->second] = unit;
        return;
    }
    Index[unit->unitWithoutPrefix()] = Units.size();
    Units.push_back(unit);
}

// Reads the group's head, then its units, then its conversions. On false the group may be partly
// filled, and the repository deletes it.
bool CLUnitGroup::load(std::istream& in)
{
    double version = 0.0;
    in >> version;
    if (in && !isReadableVersion(version))
        in.setstate(std::ios::failbit);
    long prefix = noPrefix;
    in >> prefix;
    if (in && !isPrefixCode(prefix))
        in.setstate(std::ios::failbit);
    Name = readToken(in);
    DefaultUnit = readToken(in);
    if (!in)
        return false;
    // The prefix is held twice: save writes the code, while conversions use the enum. Whoever
    // changes one has to change the other, as tryToChangeDefaultSIPrefix does.
    DefaultPrefixCode = prefix;
    DefaultPrefix = static_cast<EnSIPrefixes>(prefix);

    long count = 0;
    if (!readCount(in, count, MinUnitRecordBytes, "units"))
        return false;
    for (long i = 0; i < count; ++i) {
        CLProtoUnit* unit = createEmptyProtoUnit();
        double unitVersion = 0.0;
        if (!unit->load(in, unitVersion)) {
            // adoptUnit has not taken this unit yet, so it still has to be freed here.
            delete unit;
            return false;
        }
        adoptUnit(unit);
    }
    if (!readCount(in, count, MinConversionPairBytes, "conversions"))
        return false;
    for (long i = 0; i < count && in; ++i) {
        const std::string unit = readToken(in);
        CLConversion c(in);
        // Stored only when name and conversion were read whole. If a name occurs twice, the later
        // conversion counts.
        if (in)
            Conversions[unit] = c;
    }
    return static_cast<bool>(in);
}

// Units are written in the order of Units, so a reload keeps the order that possibilities reports.
// Nothing is checked here: the repository tests the texts before it calls this.
void CLUnitGroup::save(std::ostream& out)
{
    out << unitFileReal(VersionNumber) << ' ' << DefaultPrefixCode << ' ' << CLText(Name) << ' ' << CLText(DefaultUnit)
        << '\n'
        << Units.size() << '\n';
    for (CLProtoUnit* u : Units)
        u->save(out);
    out << Conversions.size() << '\n';
    for (const auto& c : Conversions) {
        out << CLText(c.first) << ' ';
        c.second.save(out);
        out << '\n';
    }
}

std::string CLUnitGroup::defaultUnitName() const { return DefaultUnit; }

// Gives the group's own copy, not the unit of the repository's table, or null when the group has
// no unit of that name.
CLProtoUnit* CLUnitGroup::protoUnit(const std::string& name) const
{
    auto it = Index.find(name);
    return it == Index.end() || it->second >= Units.size() ? nullptr : Units[it->second];
}

// With units present, out receives a new list that the caller must delete. For an empty group out
// is left as it was, so the caller has to set it to null beforehand.
void CLUnitGroup::possibilities(std::list<std::string>*& out) const
{
    if (Units.empty())
        return;
    out = new std::list<std::string>;
    for (const CLProtoUnit* u : Units)
        out->push_back(u->unitWithoutPrefix());
}

// Null means that there is no entry, which CLUnit takes as "no conversion". The pointer is valid
// until the entry is erased or the default unit of the group changes.
CLConversion* CLUnitGroup::conversion(const std::string& unit)
{
    auto it = Conversions.find(unit);
    return it == Conversions.end() ? nullptr : &it->second;
}

const CLConversion* CLUnitGroup::conversion(const std::string& unit) const
{
    auto it = Conversions.find(unit);
    return it == Conversions.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- repository

CLProtoUnitPUGroupRepository::CLProtoUnitPUGroupRepository(const std::string& name) : Name(name) {}

CLProtoUnitPUGroupRepository::~CLProtoUnitPUGroupRepository()
{
    for (auto& u : ProtoUnits)
        delete u.second;
    for (auto& g : UnitGroups)
        delete g.second;
    for (auto& t : TextTables)
        delete t.second;
    for (auto& u : SecondProtoUnits)
        delete u.second;
}

CLProtoUnit* CLProtoUnitPUGroupRepository::createEmptyProtoUnit() const
{
    return new CLProtoUnit("", "", false, 1, noPrefix);
}

CLUnitGroup* CLProtoUnitPUGroupRepository::createEmptyUnitGroup() const { return new CLUnitGroup("", nullptr, noPrefix); }

// Returns false, so that a caller can report and leave in one statement. A noted reason completes
// the sentence, as in "unit 3 of 10 holds a name that is not UTF-8". It is cleared afterwards, so
// that it cannot turn up in a later message.
bool CLProtoUnitPUGroupRepository::fail(const std::string& what)
{
    if (ReadError.empty())
        ReadError = "The unit repository file is damaged or incomplete: " + what +
                    (lastRecordProblem.empty() ? " could not be read." : " " + lastRecordProblem + ".");
    lastRecordProblem.clear();
    return false;
}

// Fills either unit table; the last parameter is the singular word for the messages, to which an
// "s" is added for the table itself. Returns false with ReadError set.
bool CLProtoUnitPUGroupRepository::loadUnitTable(std::istream& in, std::map<std::string, CLProtoUnit*>& table,
                                                 const char* what)
{
    long count = 0;
    if (!readCount(in, count, MinUnitRecordBytes, "units"))
        return fail(std::string("the table of ") + what + "s");
    for (long i = 0; i < count; ++i) {
        CLProtoUnit* unit = createEmptyProtoUnit();
        double version = 0.0;
        if (!unit->load(in, version)) {
            delete unit;
            return fail(std::string(what) + " " + std::to_string(i + 1) + " of " + std::to_string(count));
        }
        // A new key gives a null slot, for which the delete does nothing. With a repeated name the
        // later unit replaces the earlier one.
        CLProtoUnit*& slot = table[unit->unitWithoutPrefix()];
        delete slot;
        slot = unit;
    }
    return true;
}

// Adds to the tables without emptying them first, and an equal name replaces the entry. After a
// failure the records read so far remain, so the caller has to go by the return value.
bool CLProtoUnitPUGroupRepository::load(std::istream& in)
{
    ReadError.clear();
    lastRecordProblem.clear();
    // Must live for the whole load, as every count that is read below asks for the end of the
    // stream.
    const CLKnownEndScope knownEndOfFile(in);
    // Editors may start a UTF-8 file with a byte order mark; it is no part of the file.
    static const char byteOrderMark[] = "\xEF\xBB\xBF";
    // peek returns the byte as a non-negative number, while the char constant may be negative.
    // to_int_type brings both to the same form.
    if (in.peek() == std::char_traits<char>::to_int_type(byteOrderMark[0])) {
        char head[3] = {};
        if (!in.read(head, 3) || std::memcmp(head, byteOrderMark, 3) != 0)
            return fail("the file version");
    }
    double version = 0.0;
    if (!(in >> version))
        return fail("the file version");
    // A version that can be read but is not supported gets a message of its own, so that a newer
    // file is not reported as damaged.
    if (!isReadableVersion(version)) {
        ReadError = "The unit repository file has the unknown version " + unitFileReal(version) + ".";
        return false;
    }
    Name = readToken(in);
    if (!in)
        return fail("the repository name");
    if (!loadUnitTable(in, ProtoUnits, "unit"))
        return false;

    long count = 0;
    if (!readCount(in, count, MinGroupRecordBytes, "unit groups"))
        return fail("the table of unit groups");
    for (long i = 0; i < count; ++i) {
        CLUnitGroup* group = createEmptyUnitGroup();
        if (!group->load(in)) {
            delete group;
            return fail("unit group " + std::to_string(i + 1) + " of " + std::to_string(count));
        }
        CLUnitGroup*& slot = UnitGroups[group->unitGroupName()];
        delete slot;
        slot = group;
    }

    // Only files after 0.0146 hold a second unit table and text tables. A file of version 0.0146
    // itself ends after the unit groups.
    if (version > 0.0146) {
        if (!loadUnitTable(in, SecondProtoUnits, "second-table unit"))
            return false;
        if (!readCount(in, count, MinTextTableBytes, "text tables"))
            return fail("the list of text tables");
        for (long i = 0; i < count; ++i) {
            double key = 0.0;
            long pairs = 0;
            in >> key;
            if (!in || !readCount(in, pairs, MinTextPairBytes, "pairs"))
                return fail("text table " + std::to_string(i + 1));
            // When a key occurs twice, its pairs are merged into one table.
            std::map<std::string, std::string>*& table = TextTables[key];
            if (!table)
                table = new std::map<std::string, std::string>;
            for (long k = 0; k < pairs; ++k) {
                const std::string first = readToken(in);
                const std::string second = readToken(in);
                if (!in)
                    return fail("text table " + std::to_string(i + 1));
                (*table)[first] = second;
            }
        }
    }
    // Once white space is skipped the stream must be at its end. Anything left over means that the
    // counts and the records do not match.
    if (!(in >> std::ws).eof())
        return fail("the end of the file (unexpected data follows)");
    return true;
}

// Tests the texts that load reads back as tokens and returns the first reason, or "". It names the
// table, the group and the unit, so that the user can find the text.
std::string CLProtoUnitPUGroupRepository::unreadableText() const
{
    std::string why = tokenRefusal("the repository name", Name);
    if (!why.empty())
        return why;
    for (const auto* table : {&ProtoUnits, &SecondProtoUnits})
        for (const auto& u : *table) {
            why = u.second->unreadableText(unitPlace(table == &ProtoUnits ? "unit" : "second-table unit", u.first));
            if (!why.empty())
                return why;
        }
    for (const auto& g : UnitGroups) {
        const CLUnitGroup& group = *g.second;
        const std::string of = unitPlace("unit group", g.first);
        why = tokenRefusal("the name" + of, group.Name);
        if (why.empty())
            why = tokenRefusal("the default unit" + of, group.DefaultUnit);
        // The loop conditions test the reason too, so this loop and the next one stop at the first
        // text that fails.
        for (auto u = group.Units.begin(); why.empty() && u != group.Units.end(); ++u)
            why = (*u)->unreadableText(unitPlace("unit", (*u)->unitWithoutPrefix()) + " in unit group " +
                                       quoted(g.first));
        for (auto c = group.Conversions.begin(); why.empty() && c != group.Conversions.end(); ++c)
            why = tokenRefusal("the unit of a conversion" + of, c->first);
        if (!why.empty())
            return why;
    }
    for (const auto& t : TextTables) {
        const std::string of = " of text table " + unitFileReal(t.first);
        for (const auto& p : *t.second) {
            why = tokenRefusal("a key" + of, p.first);
            if (why.empty())
                why = tokenRefusal("the entry for " + quoted(p.first) + of, p.second);
            if (!why.empty())
                return why;
        }
    }
    // Empty here, because each reason found above was returned at once.
    return why;
}

void CLProtoUnitPUGroupRepository::save(std::ostream& out)
{
    // Checked first, so that a refused file is not written in part.
    const std::string why = unreadableText();
    if (!why.empty()) {
        noteRefusedText(why);
        out.setstate(std::ios::failbit);
        return;
    }
    // The order of the tables, each with its count in front, has to match load: units, unit
    // groups, second-table units, text tables. The current version is written, so an older file is
    // upgraded when it is saved.
    out << unitFileReal(VersionNumber) << '\n' << CLText(Name) << '\n' << ProtoUnits.size() << '\n';
    for (auto& u : ProtoUnits)
        u.second->save(out);
    out << UnitGroups.size() << '\n';
    for (auto& g : UnitGroups)
        g.second->save(out);
    out << SecondProtoUnits.size() << '\n';
    for (auto& u : SecondProtoUnits)
        u.second->save(out);
    out << TextTables.size() << '\n';
    for (const auto& t : TextTables) {
        out << unitFileReal(t.first) << ' ' << t.second->size() << '\n';
        for (const auto& p : *t.second)
            out << CLText(p.first) << ' ' << CLText(p.second) << '\n';
    }
}

bool CLProtoUnitPUGroupRepository::saveTo(std::ostream& out)
{
    save(out);
    // Flushed before the test, so that an error in writing the buffered rest still counts as a
    // failure.
    out.flush();
    return static_cast<bool>(out);
}

CLProtoUnit* CLProtoUnitPUGroupRepository::protoUnit(const std::string& name, bool secondTable) const
{
    const auto& table = secondTable ? SecondProtoUnits : ProtoUnits;
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

CLUnitGroup* CLProtoUnitPUGroupRepository::unitGroup(const std::string& name) const
{
    auto it = UnitGroups.find(name);
    return it == UnitGroups.end() ? nullptr : it->second;
}

// Allocates a list even when there are no units, unlike CLUnitGroup::possibilities. The caller
// must delete it; an earlier pointer in out is overwritten.
void CLProtoUnitPUGroupRepository::fillWithProtoUnitNames(std::list<std::string>*& out) const
{
    out = new std::list<std::string>;
    for (const auto& u : ProtoUnits)
        out->push_back(u.first);
}

void CLProtoUnitPUGroupRepository::fillWithUnitGroupNames(std::list<std::string>*& out) const
{
    out = new std::list<std::string>;
    for (const auto& g : UnitGroups)
        out->push_back(g.first);
}


// Accepts every unit. addUnit and addUnitGroup ask it before they take a unit into the repository.
bool CLProtoUnitPUGroupRepository::isOwnUnitClass(const CLProtoUnit*) const { return true; }

// Takes the unit out of the group and hands its ownership to the caller, or returns null when
// there is no such unit. DefaultUnit is not adjusted, so the caller has to rule out the default
// unit first, as removeUnit does.
CLProtoUnit* CLUnitGroup::releaseUnit(const std::string& name)
{
    auto it = Index.find(name);
    if (it == Index.end() || it->second >= Units.size())
        return nullptr;
    const std::size_t at = it->second;
    CLProtoUnit* unit = Units[at];
    Units.erase(Units.begin() + static_cast<std::ptrdiff_t>(at));
    Index.erase(it);
    // Erasing from the vector moved the later units down by one. With three units at 0, 1 and 2,
    // removing the one at 1 turns position 2 into 1.
    for (auto& entry : Index)
        if (entry.second > at)
            --entry.second;
    Conversions.erase(name);
    return unit;
}

// Renames the unit in each place where the group uses its name and keeps its position. The new
// name must be free in the group, which tryToChangeProtoUnitName checks beforehand.
void CLUnitGroup::renameUnit(const std::string& oldName, const std::string& newName)
{
    auto it = Index.find(oldName);
    if (it != Index.end()) {
        const std::size_t at = it->second;
        Index.erase(it);
        Index[newName] = at;
        if (at < Units.size())
            Units[at]->setUnitWithoutPrefix(newName);
    }
    auto c = Conversions.find(oldName);
    if (c != Conversions.end()) {
        // Copied before the erase, which makes the iterator invalid.
        const CLConversion conversion = c->second;
        Conversions.erase(c);
        Conversions[newName] = conversion;
    }
    if (DefaultUnit == oldName)
        DefaultUnit = newName;
}

// Takes ownership of any non-null unit, also of a refused one, which goes to Retired. The caller
// must therefore not delete the unit after false.
bool CLProtoUnitPUGroupRepository::addUnit(CLProtoUnit* unit)
{
    if (!unit)
        return false;
    const std::string name = unit->unitWithoutPrefix();
    if (!unit->isSavable() || !isOwnUnitClass(unit)) {
        Retired.retire(unit);
        return false;
    }
    CLProtoUnit*& slot = ProtoUnits[name];
    // Adding the unit that is already stored has to end here, or it would be retired while still
    // in the table.
    if (slot == unit)
        return true;
    const bool replaced = slot != nullptr;
    Retired.retire(slot);
    slot = unit;
    // Groups hold copies, so those under this name have to take over the fields of the new unit. A
    // name new to the table needs no such step.
    if (replaced)
        spreadProtoUnitChange(name);
    return true;
}

bool CLProtoUnitPUGroupRepository::removeUnit(const std::string& name)
{
    auto it = ProtoUnits.find(name);
    if (it == ProtoUnits.end())
        return false;
    // The groups are collected first and changed afterwards, so that a refusal by a later group
    // leaves the earlier ones untouched.
    std::vector<CLUnitGroup*> holders;
    for (const auto& g : UnitGroups) {
        // A group cannot lose its default unit, since its conversions refer to it.
        if (g.second->DefaultUnit == name)
            return false;
        if (g.second->protoUnit(name) || g.second->conversion(name))
            holders.push_back(g.second);
    }
    for (CLUnitGroup* g : holders)
        Retired.retire(g->releaseUnit(name));
    Retired.retire(it->second);
    ProtoUnits.erase(it);
    return true;
}

// Renames a unit in the main table and in all groups, or changes nothing. The new name has to be
// free in the table and in every group, also as a default unit or as the key of a conversion.
bool CLProtoUnitPUGroupRepository::tryToChangeProtoUnitName(const std::string& oldName, const std::string& newName)
{
    auto it = ProtoUnits.find(oldName);
    if (it == ProtoUnits.end() || !isUtf8Name(newName))
        return false;
    if (oldName == newName)
        return true;
    if (ProtoUnits.count(newName))
        return false;
    std::vector<CLUnitGroup*> holders;
    for (const auto& g : UnitGroups) {
        CLUnitGroup* group = g.second;
        if (group->protoUnit(newName) || group->DefaultUnit == newName || group->conversion(newName))
            return false;
        if (group->protoUnit(oldName) || group->DefaultUnit == oldName || group->conversion(oldName))
            holders.push_back(group);
    }
    CLProtoUnit* unit = it->second;
    // A map key cannot be changed in place, so the entry is erased and made again with the same
    // object; pointers to the unit stay valid.
    ProtoUnits.erase(it);
    unit->setUnitWithoutPrefix(newName);
    ProtoUnits[newName] = unit;
    for (CLUnitGroup* g : holders)
        g->renameUnit(oldName, newName);
    return true;
}

// Brings the groups' copies of a unit in line with the main table. Units of the second table are
// not looked at.
void CLProtoUnitPUGroupRepository::spreadProtoUnitChange(const std::string& name)
{
    const CLProtoUnit* source = protoUnit(name, false);
    if (!source)
        return;
    for (const auto& g : UnitGroups)
        if (CLProtoUnit* copy = g.second->protoUnit(name))
            copy->takeFieldsOf(*source);
}

// Takes ownership of any non-null group, also of a refused one, which goes to Retired. An existing
// group of the same name is replaced.
bool CLProtoUnitPUGroupRepository::addUnitGroup(CLUnitGroup* group)
{
    if (!group)
        return false;
    // The default unit must be one of the group's units; a group without a default unit is
    // accepted only when it has no units at all.
    bool fits = isUtf8Name(group->unitGroupName()) && isPrefixCode(group->DefaultPrefixCode) &&
                (group->DefaultUnit.empty() ? group->Units.empty() : group->protoUnit(group->DefaultUnit) != nullptr);
    // Every unit needs a counterpart of the same name in the main table, because renaming,
    // removing and spreading changes start from there.
    for (const CLProtoUnit* u : group->Units)
        fits = fits && isOwnUnitClass(u) && u->isSavable() && protoUnit(u->unitWithoutPrefix(), false);
    if (!fits) {
        Retired.retire(group);
        return false;
    }
    CLUnitGroup*& slot = UnitGroups[group->unitGroupName()];
    // When the same group is added again it must not be retired, as it stays in the table.
    if (slot != group)
        Retired.retire(slot);
    slot = group;
    return true;
}

bool CLProtoUnitPUGroupRepository::removeUnitGroup(const std::string& name)
{
    auto it = UnitGroups.find(name);
    if (it == UnitGroups.end())
        return false;
    Retired.retire(it->second);
    UnitGroups.erase(it);
    return true;
}

// Takes the lowest free number: with UnitGroup0 and UnitGroup2 present the result is UnitGroup1.
std::string CLProtoUnitPUGroupRepository::determineAutomaticNameForNewUnitGroup() const
{
    for (long i = 0;; ++i) {
        const std::string name = "UnitGroup" + std::to_string(i);
        if (UnitGroups.find(name) == UnitGroups.end())
            return name;
    }
}

bool CLProtoUnitPUGroupRepository::tryToChangeProtoUnitGroupName(const std::string& oldName,
                                                                 const std::string& newName)
{
    auto it = UnitGroups.find(oldName);
    if (it == UnitGroups.end() || !isUtf8Name(newName))
        return false;
    if (oldName == newName)
        return true;
    if (UnitGroups.count(newName))
        return false;
    // The key and the group's own name change together: save writes the group's own name, and load
    // uses it as the key.
    CLUnitGroup* group = it->second;
    UnitGroups.erase(it);
    group->setUnitGroupName(newName);
    UnitGroups[newName] = group;
    return true;
}

namespace {
// y = (P x + Q) / (R x + T): every conversion type is such a map, and so are their compositions
// and inverses; the coefficients are defined up to a common factor.
struct CLMoebius {
    // The default values are the identity, y = x.
    double P = 1.0, Q = 0.0, R = 0.0, T = 1.0;
};

// Writes toDefault as the four coefficients. A type without its own case gives the identity, as in
// toDefault.
CLMoebius moebiusOf(const CLConversion& c)
{
    const double A = c.factorA(), S = c.factorS(), Z = c.factorZ();
    switch (c.conversionType()) {
    // S stays in T instead of being divided into A, so that conversionOf can give back A and S
    // without rounding.
    case CLConversion::ctDegreeRadianLike: return {A, 0.0, 0.0, S};
    case CLConversion::ctMultiplication: return {A, 0.0, 0.0, 1.0};
    case CLConversion::ctShift: return {1.0, S, 0.0, 1.0};
    case 6: return {A, S, 0.0, 1.0};
    case CLConversion::ctInversion: return {0.0, 1.0, 1.0, 0.0};
    case 10: return {0.0, 1.0, A, 0.0};
    // 1 / (x + S) + Z over one denominator. With S = 1 and Z = 2 this is {2, 3, 1, 1}, and x = 3
    // gives (6 + 3) / (3 + 1) = 2.25, the same as toDefault.
    case 12: return {Z, Z * S + 1.0, 1.0, S};
    case 14: return {Z * A, Z * S + 1.0, A, S};
    default: return {};
    }
}

// f after g.
CLMoebius compose(const CLMoebius& f, const CLMoebius& g)
{
    // The product of two 2 x 2 matrices, so the order matters: g is applied first, then f.
    return {f.P * g.P + f.Q * g.R, f.P * g.Q + f.Q * g.T, f.R * g.P + f.T * g.R, f.R * g.Q + f.T * g.T};
}

// The matrix inverse without its division by the determinant, which is only a common factor. {2,
// 0, 0, 1}, a doubling, gives {1, 0, 0, 2}, a halving.
CLMoebius inverse(const CLMoebius& m) { return {m.T, -m.Q, -m.R, m.P}; }

// The conversion of the map in its simplest type; a map without offset becomes type 1 with the
// given S when keptS is not 0. False for a constant map or a factor that is not finite or is 0
// where the type divides by it.
bool conversionOf(const CLMoebius& m, double keptS, CLConversion& out)
{
    using C = CLConversion;
    if (m.R == 0.0) {
        if (m.T == 0.0)
            return false;
        const double a = m.P / m.T, b = m.Q / m.T;
        // When T is already the wanted S, P is taken as A unchanged. The detour over a * keptS
        // could alter its last digits.
        if (keptS != 0.0 && b == 0.0)
            out = C(C::ctDegreeRadianLike, m.T == keptS ? m.P : a * keptS, keptS, 0.0);
        else if (b == 0.0)
            out = a == 1.0 ? C() : C(C::ctMultiplication, a, 0.0, 0.0);
        else
            out = a == 1.0 ? C(C::ctShift, 1.0, b, 0.0) : C(C::ctMultiplication | C::ctShift, a, b, 0.0);
    } else {
        // (P x + Q) / (R x + T) = P/R + 1 / (A x + S) with A = -R^2/det, S = -R T/det.
        const double det = m.P * m.T - m.Q * m.R;
        // A zero determinant means that every x gives the same y, which has no inverse.
        if (det == 0.0)
            return false;
        // For {2, 3, 1, 1} the determinant is 2 * 1 - 3 * 1 = -1, which gives A = 1, S = 1 and Z =
        // 2, the factors from which moebiusOf made this map.
        const double A = -m.R * m.R / det, S = -m.R * m.T / det, Z = m.P / m.R;
        if (Z == 0.0 && S == 0.0)
            out = A == 1.0 ? C(C::ctInversion, 1.0, 0.0, 0.0) : C(C::ctMultiplication | C::ctInversion, A, 0.0, 0.0);
        else if (A == 1.0)
            out = C(C::ctShift | C::ctInversion, 1.0, S, Z);
        else
            out = C(C::ctMultiplication | C::ctShift | C::ctInversion, A, S, Z);
    }
    // Very large or very small coefficients can overflow in the divisions above; such a result is
    // refused here.
    const bool finite = std::isfinite(out.A) && std::isfinite(out.S) && std::isfinite(out.Z);
    return finite && (!C::usesFactorA(out.Type) || out.A != 0.0) && (out.Type != C::ctDegreeRadianLike || out.S != 0.0);
}

// Whether the two maps agree up to a common factor, to 1e-12 of their largest coefficient.
bool sameMap(CLMoebius a, CLMoebius b)
{
    // Divides by the coefficient of largest magnitude, sign included, so that multiples of one map
    // become equal: {2, 0, 0, 4} and {-1, 0, 0, -2} both give {0.5, 0, 0, 1}. An all-zero or
    // infinite map is refused.
    auto normalise = [](CLMoebius& m) {
        double big = m.P;
        for (double v : {m.Q, m.R, m.T})
            if (std::fabs(v) > std::fabs(big))
                big = v;
        if (big == 0.0 || !std::isfinite(big))
            return false;
        m = {m.P / big, m.Q / big, m.R / big, m.T / big};
        return true;
    };
    if (!normalise(a) || !normalise(b))
        return false;
    const double tolerance = 1e-12;
    return std::fabs(a.P - b.P) <= tolerance && std::fabs(a.Q - b.Q) <= tolerance && std::fabs(a.R - b.R) <= tolerance &&
           std::fabs(a.T - b.T) <= tolerance;
}
} // namespace

// Makes another unit the reference of the group and recalculates every conversion, so that the
// units keep their relation to each other. The new conversions are built aside and swapped in at
// the end, so a refusal changes nothing.
bool CLProtoUnitPUGroupRepository::tryToChangeDefaultUnit(const std::string& groupName, const std::string& unit)
{
    CLUnitGroup* g = unitGroup(groupName);
    if (!g || unit.empty())
        return false;
    if (g->DefaultUnit == unit)
        return true;
    if (!g->protoUnit(unit)) {
        // Only an empty group may take a unit from outside: nothing says how it converts.
        const CLProtoUnit* source = protoUnit(unit, false);
        if (!source || !g->Units.empty())
            return false;
        g->adoptUnit(source->clone());
        // An entry left in a group without units would refer to a default unit that is no longer
        // there.
        g->Conversions.clear();
        g->DefaultUnit = unit;
        return true;
    }
    const CLConversion* toNew = g->conversion(unit);
    // Without an entry the relation of this unit to the old default unit is not known, so nothing
    // could be recalculated.
    if (!toNew)
        return false;
    const CLMoebius newToOld = moebiusOf(*toNew);
    // With a new default of factor 1000, this is {1, 0, 0, 1000}. A unit of factor 0.0254 then
    // becomes {0.0254, 0, 0, 1000}, a factor of 0.0000254.
    const CLMoebius oldToNew = inverse(newToOld);
    std::map<std::string, CLConversion> rebased;
    auto rebase = [&](const std::string& name, const CLMoebius& toOld, double keptS) {
        CLConversion c;
        // The second test goes back through the new conversion and compares with the old map, so a
        // change that would lose precision is refused as a whole.
        if (!conversionOf(compose(oldToNew, toOld), keptS, c) || !sameMap(compose(newToOld, moebiusOf(c)), toOld))
            return false;
        rebased[name] = c;
        return true;
    };
    for (const auto& c : g->Conversions) {
        // The new default unit needs no conversion to itself, so its entry is dropped.
        if (c.first == unit)
            continue;
        const bool degreeLike = c.second.conversionType() == CLConversion::ctDegreeRadianLike;
        if (!rebase(c.first, moebiusOf(c.second), degreeLike ? c.second.factorS() : 0.0))
            return false;
    }
    const bool newIsDegreeLike = toNew->conversionType() == CLConversion::ctDegreeRadianLike;
    // The old default unit starts from the identity and gets the inverse of the new one's
    // conversion. For a ratio with A = 3.14159 and S = 180 it becomes A = 180 and S = 3.14159,
    // which is why A is passed as the S to keep.
    if (!g->DefaultUnit.empty() && !rebase(g->DefaultUnit, CLMoebius(), newIsDegreeLike ? toNew->factorA() : 0.0))
        return false;
    // toNew points into the old map, so it must not be used after this swap.
    g->Conversions.swap(rebased);
    g->DefaultUnit = unit;
    return true;
}

// The conversions relate units without prefix, so none of them changes. What changes is the scale
// in which CLUnit gives and takes default values.
bool CLProtoUnitPUGroupRepository::tryToChangeDefaultSIPrefix(const std::string& groupName, EnSIPrefixes prefix)
{
    CLUnitGroup* g = unitGroup(groupName);
    if (!g || !isPrefixCode(prefix))
        return false;
    g->DefaultPrefix = prefix;
    g->DefaultPrefixCode = prefix;
    return true;
}

// Keeps the stored factors, apart from the zeros replaced below. A shift stored with A = 0 that
// becomes multiplication and shift gets A = 1 and so gives the same values as before.
bool CLProtoUnitPUGroupRepository::tryToChangeConversionType(const std::string& groupName, const std::string& unit,
                                                             long type)
{
    CLUnitGroup* g = unitGroup(groupName);
    CLConversion* c = g ? g->conversion(unit) : nullptr;
    if (!c || !CLConversion::isKnownType(type))
        return false;
    c->setConversionType(type);
    // Keep the new arithmetic defined: no division by a zero factor.
    if (CLConversion::usesFactorA(type) && c->factorA() == 0.0)
        c->setFactorA(1.0);
    if (type == CLConversion::ctDegreeRadianLike && c->factorS() == 0.0)
        c->setFactorS(1.0);
    return true;
}

namespace {
enum EnFactor { FactorA, FactorS, FactorZ };

// Common part of the three factor changes; a missing group arrives as null and gives false. A
// factor that the type does not divide by may be 0, since it then cannot make the arithmetic
// undefined.
bool changeFactor(CLUnitGroup* g, const std::string& unit, double value, EnFactor which)
{
    CLConversion* c = g ? g->conversion(unit) : nullptr;
    if (!c || !std::isfinite(value))
        return false;
    const long type = c->conversionType();
    if (value == 0.0 && ((which == FactorA && CLConversion::usesFactorA(type)) ||
                         (which == FactorS && type == CLConversion::ctDegreeRadianLike)))
        return false;
    if (which == FactorA)
        c->setFactorA(value);
    else if (which == FactorS)
        c->setFactorS(value);
    else
        c->setFactorZ(value);
    return true;
}
} // namespace

bool CLProtoUnitPUGroupRepository::tryToChangeConversionFactorA(const std::string& group, const std::string& unit,
                                                                double value)
{
    return changeFactor(unitGroup(group), unit, value, FactorA);
}

bool CLProtoUnitPUGroupRepository::tryToChangeConversionFactorS(const std::string& group, const std::string& unit,
                                                                double value)
{
    return changeFactor(unitGroup(group), unit, value, FactorS);
}

bool CLProtoUnitPUGroupRepository::tryToChangeConversionFactorZ(const std::string& group, const std::string& unit,
                                                                double value)
{
    return changeFactor(unitGroup(group), unit, value, FactorZ);
}

// Puts a clone of a main-table unit into a group that already has a default unit. For a group
// without one, tryToChangeDefaultUnit is the way to add the first unit.
bool CLProtoUnitPUGroupRepository::tryToAddNonDefaultUnit(const std::string& groupName, const std::string& unit)
{
    CLUnitGroup* g = unitGroup(groupName);
    const CLProtoUnit* source = protoUnit(unit, false);
    if (!g || !source || g->DefaultUnit.empty() || g->protoUnit(unit))
        return false;
    g->adoptUnit(source->clone());
    // The entry is needed even without real factors: the methods that change a type or a factor
    // only work on an existing conversion.
    g->Conversions[unit] = CLConversion();
    return true;
}

// ---------------------------------------------------------------- unit value

CLUnit::CLUnit(CLUnitGroup* group, const std::string& unitName, EnSIPrefixes prefix, bool prefixFixed,
               bool centiHectoAllowed)
    : Group(group), GroupName(group ? group->unitGroupName() : std::string()), UnitName(unitName), Prefix(prefix),
      PrefixFixed(prefixFixed), CentiHectoAllowed(centiHectoAllowed)
{
}

// Compares the name of the group and not its address, so units from two loaded repositories can be
// equal.
bool CLUnit::operator==(const CLUnit& o) const
{
    return unitGroupName() == o.unitGroupName() && UnitName == o.UnitName && Prefix == o.Prefix &&
           PrefixFixed == o.PrefixFixed && CentiHectoAllowed == o.CentiHectoAllowed;
}

// Without a group the given name is kept, so the unit still tells which group it belongs to.
void CLUnit::setUnitGroup(CLUnitGroup* group, const std::string& groupName)
{
    Group = group;
    GroupName = group ? group->unitGroupName() : groupName;
}

const CLProtoUnit* CLUnit::currentProtoUnit() const { return Group ? Group->protoUnit(UnitName) : nullptr; }

bool CLUnit::isPrefixPossible() const
{
    const CLProtoUnit* u = currentProtoUnit();
    return u && u->isPrefixPossible();
}

// The four prefixes whose powers of ten, -2, -1, 1 and 2, are not multiples of three.
bool CLUnit::isPrefixCentiHecto(EnSIPrefixes prefix)
{
    return prefix == centi || prefix == deci || prefix == deka || prefix == hecto;
}

// The prefix counts once per dimension: kilo with a prefix exponent of 2 gives 10^(3 * 2) =
// 1000000. A code outside the table gives 1 and is not used as an index.
double CLUnit::prefixFactor(EnSIPrefixes prefix, const CLProtoUnit* unit)
{
    if (!isPrefixCode(prefix) || prefix == noPrefix)
        return 1.0;
    const int dimension = unit ? unit->prefixExponent() : 1;
    return std::pow(10.0, SIPrefixExponents[prefix] * dimension);
}

// Removes the current prefix, converts between the plain units and then applies the group's
// default prefix. With gram as default unit and kilo as default prefix, 500 mg becomes 0.5 g and
// then 0.0005 kg.
double CLUnit::convertCurrentToDefault(double value) const
{
    value *= prefixFactor(Prefix, currentProtoUnit());
    if (!Group)
        return value;
    if (const CLConversion* c = Group->conversion(UnitName))
        value = c->toDefault(value);
    return value / prefixFactor(Group->defaultSIPrefix(), Group->protoUnit(Group->defaultUnitName()));
}

// The steps of convertCurrentToDefault in reverse order: 0.0005 kg becomes 0.5 g and then 500 mg.
// Without a group only the current prefix is divided out.
double CLUnit::convertDefaultToCurrent(double value) const
{
    if (Group) {
        value *= prefixFactor(Group->defaultSIPrefix(), Group->protoUnit(Group->defaultUnitName()));
        if (const CLConversion* c = Group->conversion(UnitName))
            value = c->fromDefault(value);
    }
    return value / prefixFactor(Prefix, currentProtoUnit());
}

// prefix goes in as the prefix of value and comes out as the one that belongs to the result. A
// fixed prefix is always kept; otherwise one is chosen that gives a well readable number.
double CLUnit::convertToProperPrefix(double value, EnSIPrefixes& prefix) const
{
    const CLProtoUnit* unit = currentProtoUnit();
    const double plain = value * prefixFactor(prefix, unit);
    if (PrefixFixed) {
        prefix = Prefix;
        return plain / prefixFactor(prefix, unit);
    }
    prefix = noPrefix;
    // Zero fits no scale better than another, and infinity or NaN cannot be scaled, so these keep
    // the plain value without prefix.
    if (!unit || !unit->isPrefixPossible() || plain == 0.0 || !std::isfinite(plain))
        return plain;
    // With an exponent of 0 every prefix has the factor 1, so there is nothing to choose between.
    if (unit->prefixExponent() == 0)
        return plain;
    // The largest scale that leaves a magnitude of at least 1; for tiny values the smallest scale.
    // The scale of a prefix falls with the prefix for a negative dimension exponent (km⁻¹ < m⁻¹).
    int chosen = -1, smallest = -1;
    for (int p = yocto; p <= yotta; ++p) {
        const EnSIPrefixes candidate = static_cast<EnSIPrefixes>(p);
        if (!CentiHectoAllowed && isPrefixCentiHecto(candidate))
            continue;
        const double f = prefixFactor(candidate, unit);
        if (smallest < 0 || f < prefixFactor(static_cast<EnSIPrefixes>(smallest), unit))
            smallest = p;
        // For 1500 and an exponent of 1, kilo leaves 1.5 while mega would leave 0.0015, so kilo is
        // the largest scale that qualifies.
        if (std::fabs(plain / f) >= 1.0 && (chosen < 0 || f > prefixFactor(static_cast<EnSIPrefixes>(chosen), unit)))
            chosen = p;
    }
    // No scale leaves a magnitude of 1 or more. For 1e-30 and an exponent of 1 this takes yocto,
    // which gives 0.000001.
    if (chosen < 0)
        chosen = smallest;
    prefix = static_cast<EnSIPrefixes>(chosen);
    return plain / prefixFactor(prefix, unit);
}

// Converts one current unit, its prefix included, into the target unit and keeps only the prefix
// that suits the result. If it equals 0.0254 of the target, the answer is centi (2.54) when centi
// is allowed and milli (25.4) when not.
EnSIPrefixes CLUnit::probablePrefixOnConversion(const std::string& unitName, bool centiHectoAllowed) const
{
    const double inDefault = convertCurrentToDefault(1.0);
    CLUnit target(Group, unitName, noPrefix, false, centiHectoAllowed);
    EnSIPrefixes prefix = noPrefix;
    target.convertToProperPrefix(target.convertDefaultToCurrent(inDefault), prefix);
    return prefix;
}

// ---------------------------------------------------------------- unit names

namespace {
const CLProtoUnit* protoUnitOf(const CLUnit* unit)
{
    return unit && unit->unitGroup() ? unit->unitGroup()->protoUnit(unit->current()) : nullptr;
}

std::string prefixed(const CLProtoUnit* u, const std::string& prefix, const std::string& plain,
                     const std::string& before, const std::string& after)
{
    if (!u)
        return "";
    // A prefix may stand inside a name: the parts "square " and "metre" with "kilo" give "square
    // kilometre". Otherwise the prefix simply comes before the plain name.
    return u->hasNamePartPrecedingSIPrefix() ? before + prefix + after : prefix + plain;
}

// Makes the code fit as an index into the tables of prefix names and symbols. The unit must not be
// null; the callers have checked that through protoUnitOf.
EnSIPrefixes prefixOf(const CLUnit* unit)
{
    const EnSIPrefixes p = unit->currentSIPrefix();
    return isPrefixCode(p) ? p : noPrefix;
}

// Changes A to Z only, whatever the locale, so the bytes of UTF-8 characters stay as they are.
std::string lowerCase(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}
} // namespace

std::string OrvaneNamespace::asciiUnitNameBelongingToThis(const CLUnit* unit)
{
    const CLProtoUnit* u = protoUnitOf(unit);
    return u ? prefixed(u, SIPrefixNames[prefixOf(unit)], u->unitWithoutPrefix(), u->namePartPrecedingSIPrefix(),
                        u->namePartSucceedingSIPrefix())
             : "";
}

std::string OrvaneNamespace::shortASCIIUnitNameBelongingToThis(const CLUnit* unit)
{
    const CLProtoUnit* u = protoUnitOf(unit);
    return u ? prefixed(u, SIPrefixSymbols[prefixOf(unit)], u->symbolWithoutPrefix(),
                        u->unitSymbolPartPrecedingSIPrefix(), u->unitSymbolPartSucceedingSIPrefix())
             : "";
}

// Upper and lower case are taken as equal in full names. A unit that is null or not found in its
// group gives an empty name and so matches nothing.
bool OrvaneNamespace::isThisACorrectAlternativeUnitName(const CLUnit* unit, const std::string& text)
{
    const std::string name = asciiUnitNameBelongingToThis(unit);
    return !name.empty() && lowerCase(name) == lowerCase(text);
}

bool OrvaneNamespace::isThisACorrectAlternativeUnitSymbol(const CLUnit* unit, const std::string& text)
{
    std::string symbol = shortASCIIUnitNameBelongingToThis(unit);
    const std::size_t micro = symbol.find(micronSymbol);
    // The prefix is tested as well, so a micro sign that belongs to the unit's own symbol is not
    // replaced under another prefix. The empty symbol of a null unit is caught first, before unit
    // is used.
    if (symbol.empty() || micro == std::string::npos || unit->currentSIPrefix() != OrvaneNamespace::micro)
        return false;
    // The sign may take more than one byte, hence its size instead of 1. With the unit symbol "m"
    // the accepted text is "um".
    symbol.replace(micro, micronSymbol.size(), "u");
    // Case counts here, unlike for names, since symbols such as mW and MW differ in nothing else.
    return symbol == text;
}
