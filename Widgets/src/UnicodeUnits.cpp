/*
 * Gives proto units, unit groups and their repository Unicode names and symbols, and keeps these
 * in text streams. A string is stored as its number of UTF-16 code units followed by their decimal
 * values, so the stream needs no character encoding for it. A proto unit lets its base class read
 * or write first and then handles its own strings, whose order must be the same in load and save.
 * The group and the repository override the create functions so that the objects made through them
 * are of the Unicode classes.
 */
#include "UnicodeUnits.h"

#include "stringConstants.h"

#include <istream>
#include <ostream>

using namespace OrvaneNamespace;

namespace {

std::string tooLongUnicodeText(long codeUnits)
{
    return "a Unicode text of " + std::to_string(codeUnits) + " code units, more than the " +
           std::to_string(csMaxNameLength) + " a name may have";
}

} // namespace

// The text "m²" becomes 2, 109 and 178, separated by tabs and ended by CR LF; an empty text
// becomes a lone 0. The line is put together first and written in one piece.
void saveQString(const QString& text, std::ostream& out)
{
    std::string s = std::to_string(text.size());
    for (const QChar c : text) {
        s += '\t';
        s += std::to_string(c.unicode());
    }
    s += "\r\n";
    out << s;
    out.flush();
}

// After a failure the part read so far is returned. An empty text is also a regular result, so a
// caller has to test the stream to notice the failure.
QString loadQString(std::istream& in)
{
    long count = 0;
    in >> count;
    // With the stream marked as failed the loop below reads nothing.
    if (in && count < 0)
        in.setstate(std::ios::failbit);
    // A Unicode name or symbol: each code unit is at least one byte of UTF-8, so the name limit holds.
    if (in && static_cast<unsigned long>(count) > csMaxNameLength)
        noteUnitFileProblem(in, "holds " + tooLongUnicodeText(count));
    QString text;
    for (long i = 0; i < count && in; ++i) {
        // Read wide: an unsigned extraction would take "-1" as 65535.
        long unit = 0;
        if (in >> unit && (unit < 0 || unit > 0xFFFF))
            in.setstate(std::ios::failbit);
        // A superscript minus, 0x207B, is turned into 0x02C9 on reading, so a text holding it does
        // not come back as it was saved.
        if (in)
            text += QChar(static_cast<ushort>(unit == 0x207B ? 0x02C9 : unit));
    }
    return text;
}

// ---------------------------------------------------------------- proto unit

CLProtoUnitUnicoded::CLProtoUnitUnicoded(const std::string& nameWithoutPrefix, const std::string& symbolWithoutPrefix,
                                         bool prefixPossible, int prefixedDimensionExponent,
                                         const QString& unicodeName, const QString& unicodeSymbol,
                                         EnSIPrefixes preferredPrefix)
    : CLProtoUnit(nameWithoutPrefix, symbolWithoutPrefix, prefixPossible, prefixedDimensionExponent, preferredPrefix),
      UnicodeName(asRead(unicodeName)), UnicodeSymbol(asRead(unicodeSymbol))
{
}

// If the repository is null or its lookup yields no Unicode proto unit, the object stays the empty
// unit set up by the base constructor, and no error is raised.
CLProtoUnitUnicoded::CLProtoUnitUnicoded(const CLProtoUnitPUGroupRepositoryUnicoded* repository,
                                         const std::string& unitName)
    : CLProtoUnit("", "", false, 1, noPrefix)
{
    const CLProtoUnitUnicoded* source =
        repository ? dynamic_cast<const CLProtoUnitUnicoded*>(repository->protoUnit(unitName, false)) : nullptr;
    if (source)
        *this = *source;
}

CLProtoUnitUnicoded::CLProtoUnitUnicoded(std::istream& in) : CLProtoUnit("", "", false, 1, noPrefix)
{
    double version = 0.0;
    // The result is dropped here, so a caller learns of a failed read from the state of the
    // stream.
    load(in, version);
}

// A new field has to be added here as well as in load and save, because the constructor from a
// repository and takeFieldsOf copy through this operator.
CLProtoUnitUnicoded& CLProtoUnitUnicoded::operator=(const CLProtoUnitUnicoded& other)
{
    if (this == &other)
        return *this;
    CLProtoUnit::operator=(other);
    UnicodeName = other.UnicodeName;
    UnicodeSymbol = other.UnicodeSymbol;
    UnicodeNamePartPrecedingSIPrefix = other.UnicodeNamePartPrecedingSIPrefix;
    UnicodeNamePartSucceedingSIPrefix = other.UnicodeNamePartSucceedingSIPrefix;
    UnicodeSymbolPartPrecedingSIPrefix = other.UnicodeSymbolPartPrecedingSIPrefix;
    UnicodeSymbolPartSucceedingSIPrefix = other.UnicodeSymbolPartSucceedingSIPrefix;
    return *this;
}

bool CLProtoUnitUnicoded::load(std::istream& in, double& version)
{
    if (!CLProtoUnit::load(in, version))
        return false;
    UnicodeName = loadQString(in);
    UnicodeSymbol = loadQString(in);
    // Data below version 0.0074 holds just the name and the symbol. Reading four more strings
    // would use up whatever follows in the stream, so the parts are set from empty strings
    // instead.
    if (version < 0.0074) {
        setUnicodeNameParts(QString(), QString(), QString(), QString());
    } else {
        UnicodeNamePartPrecedingSIPrefix = loadQString(in);
        UnicodeNamePartSucceedingSIPrefix = loadQString(in);
        UnicodeSymbolPartPrecedingSIPrefix = loadQString(in);
        UnicodeSymbolPartSucceedingSIPrefix = loadQString(in);
    }
    return static_cast<bool>(in);
}

// The four parts are written in any case, so load can read them back only under a version of at
// least 0.0074.
void CLProtoUnitUnicoded::save(std::ostream& out)
{
    CLProtoUnit::save(out);
    for (const QString* text : {&UnicodeName, &UnicodeSymbol, &UnicodeNamePartPrecedingSIPrefix,
                                &UnicodeNamePartSucceedingSIPrefix, &UnicodeSymbolPartPrecedingSIPrefix,
                                &UnicodeSymbolPartSucceedingSIPrefix})
        saveQString(*text, out);
}

// An empty result means that no text is too long. A complaint of the base class goes first; after
// that the first text over csMaxNameLength is reported, the same limit loadQString applies, so it
// can be found before it is saved. A text of exactly that length passes. The argument is put right
// behind the name of the text, so it has to bring its own leading blank.
std::string CLProtoUnitUnicoded::unreadableText(const std::string& of) const
{
    const std::string why = CLProtoUnit::unreadableText(of);
    if (!why.empty())
        return why;
    const std::pair<const char*, const QString*> texts[] = {
        {"the Unicode name", &UnicodeName},
        {"the Unicode symbol", &UnicodeSymbol},
        {"the Unicode name part preceding the prefix", &UnicodeNamePartPrecedingSIPrefix},
        {"the Unicode name part succeeding the prefix", &UnicodeNamePartSucceedingSIPrefix},
        {"the Unicode symbol part preceding the prefix", &UnicodeSymbolPartPrecedingSIPrefix},
        {"the Unicode symbol part succeeding the prefix", &UnicodeSymbolPartSucceedingSIPrefix}};
    for (const auto& t : texts)
        if (static_cast<std::size_t>(t.second->size()) > csMaxNameLength)
            return t.first + of + " holds " + tooLongUnicodeText(t.second->size());
    return std::string();
}

void CLProtoUnitUnicoded::setUnicodeNameParts(QString namePreceding, QString nameSucceeding, QString symbolPreceding,
                                              QString symbolSucceeding)
{
    assignIfReadable(UnicodeNamePartPrecedingSIPrefix, namePreceding);
    assignIfReadable(UnicodeNamePartSucceedingSIPrefix, nameSucceeding);
    assignIfReadable(UnicodeSymbolPartPrecedingSIPrefix, symbolPreceding);
    assignIfReadable(UnicodeSymbolPartSucceedingSIPrefix, symbolSucceeding);
}

// ---------------------------------------------------------------- group and repository

CLUnitGroupUnicoded::CLUnitGroupUnicoded(std::istream& in) : CLUnitGroup("", nullptr, noPrefix)
{
    // Keeps the result of load, which a constructor cannot return.
    ReadOk = load(in);
}

CLProtoUnit* CLUnitGroupUnicoded::createEmptyProtoUnit() const
{
    return new CLProtoUnitUnicoded("", "", false, 1, QString(), QString(), noPrefix);
}

CLProtoUnitPUGroupRepositoryUnicoded::CLProtoUnitPUGroupRepositoryUnicoded(std::istream& in)
    : CLProtoUnitPUGroupRepository("")
{
    load(in);
}

CLProtoUnit* CLProtoUnitPUGroupRepositoryUnicoded::createEmptyProtoUnit() const
{
    return new CLProtoUnitUnicoded("", "", false, 1, QString(), QString(), noPrefix);
}

CLUnitGroup* CLProtoUnitPUGroupRepositoryUnicoded::createEmptyUnitGroup() const
{
    return new CLUnitGroupUnicoded("", nullptr, noPrefix);
}

// Returns the group just handed to addUnitGroup, made under an automatic name and without a
// prefix. Null means that the unit was not found or the group was not accepted.
CLUnitGroupUnicoded* CLProtoUnitPUGroupRepositoryUnicoded::createNewUnitGroupUnicodedUsingProtoUnit(std::string unitName)
{
    CLProtoUnit* unit = protoUnit(unitName, false);
    if (!unit)
        return nullptr;
    CLUnitGroupUnicoded* group = new CLUnitGroupUnicoded(determineAutomaticNameForNewUnitGroup(), unit, noPrefix);
    return addUnitGroup(group) ? group : nullptr;
}

// The argument is known only as the base class, so its real class is tested: a Unicode source is
// copied with all its strings, any other goes to the base version.
void CLProtoUnitUnicoded::takeFieldsOf(const CLProtoUnit& other)
{
    if (const CLProtoUnitUnicoded* unicoded = dynamic_cast<const CLProtoUnitUnicoded*>(&other))
        *this = *unicoded;
    else
        CLProtoUnit::takeFieldsOf(other);
}

// Null counts as not belonging, since dynamic_cast of a null pointer gives null.
bool CLProtoUnitPUGroupRepositoryUnicoded::isOwnUnitClass(const CLProtoUnit* unit) const
{
    return dynamic_cast<const CLProtoUnitUnicoded*>(unit) != nullptr;
}
