/*
 * Builds the texts displayed for units, from SI prefixes and powers of ten to prefixed names,
 * symbols and conversion formulas, and also finds the unit that a text names. The texts of a unit
 * are reached through its group: both the group and its proto unit must be of the Unicode classes,
 * otherwise the lookup gives null and the text is empty. The search from text to unit uses the
 * same builders, setting one candidate after another and comparing what it would display.
 */
#include "UnicodePhysicalQuantity.h"

#include "ProtoProperty.h"
#include "UnicodeUnits.h"
#include "stringConstants.h"

#include <list>
#include <memory>

using namespace OrvaneNamespace;

namespace QOrvaneNamespace {

// Both 0 and 1 give an empty text, 1 because an exponent of one is not written. A caller for whom
// 0 means something else must treat it first, as exponentialMultiplicator does: 0 gives "1", 1
// gives "10".
QString superScript(long x)
{
    if (x == 0 || x == 1)
        return QString();
    QString result;
    unsigned long magnitude = static_cast<unsigned long>(x);
    if (x < 0) {
        result = mat_SuperScriptMinus;
        // Negating as unsigned also works for the smallest long, whose positive value does not fit
        // in a long.
        magnitude = 0UL - magnitude;
    }
    for (const QChar digit : QString::number(magnitude)) {
        const int d = digit.digitValue();
        // Unicode has the superscripts 1, 2 and 3 apart from the others, at 0x00B9, 0x00B2 and
        // 0x00B3. So 2 becomes 0x00B0 + 2, while 4 becomes 0x2070 + 4.
        if (d == 1)
            result += QChar(0x00B9);
        else if (d == 2 || d == 3)
            result += QChar(0x00B0 + d);
        else
            result += QChar(0x2070 + d);
    }
    return result;
}

QString exponentialMultiplicator(long x) { return x == 0 ? QStringLiteral("1") : QStringLiteral("10") + superScript(x); }

// The prefix indexes the table without a check. Units get here through prefixOf, which turns a
// value outside yocto to yotta into noPrefix.
QString SIPrefixName(int prefix) { return fromStdString(SIPrefixNames[prefix]); }

QString SIPrefixSymbol(int prefix) { return fromStdString(SIPrefixSymbols[prefix]); }

QString SIPrefixHelpText(int prefix)
{
    return SIPrefixName(prefix) + QStringLiteral(" = ") + exponentialMultiplicator(SIPrefixExponents[prefix]);
}

CLProtoUnitUnicoded* protoUnitBelongingToThis(const CLUnit* unit)
{
    if (!unit)
        return nullptr;
    const CLUnitGroupUnicoded* group = dynamic_cast<const CLUnitGroupUnicoded*>(unit->unitGroup());
    return group ? dynamic_cast<CLProtoUnitUnicoded*>(group->protoUnit(unit->current())) : nullptr;
}

namespace {
int prefixOf(const CLUnit* unit)
{
    const int p = unit->currentSIPrefix();
    return p >= yocto && p <= yotta ? p : noPrefix;
}
} // namespace

namespace {
typedef QString (CLProtoUnitUnicoded::*PartGetter)() const;

// The unit's text with the prefix text inside (between the parts) or in front of the whole text.
QString prefixedText(const CLUnit* unit, QString (*prefixText)(int), PartGetter before, PartGetter after,
                     const QString& (CLProtoUnitUnicoded::*whole)() const)
{
    const CLProtoUnitUnicoded* u = protoUnitBelongingToThis(unit);
    if (!u)
        return QString();
    const QString prefix = prefixText(prefixOf(unit));
    // With the parts "square " and "metre" the prefix "kilo" gives "square kilometre"; without a
    // preceding part it goes before the whole text. The test on the name part decides for symbols
    // too.
    return u->hasNamePartPrecedingSIPrefix() ? (u->*before)() + prefix + (u->*after)() : prefix + (u->*whole)();
}
} // namespace

QString shortUnitNameBelongingToThis(const CLUnit* unit)
{
    return prefixedText(unit, SIPrefixSymbol, &CLProtoUnitUnicoded::unicodeSymbolPartPrecedingSIPrefix,
                        &CLProtoUnitUnicoded::unicodeSymbolPartSucceedingSIPrefix, &CLProtoUnitUnicoded::unicodeSymbol);
}

QString unitNameBelongingToThis(const CLUnit* unit)
{
    return prefixedText(unit, SIPrefixName, &CLProtoUnitUnicoded::unicodeNamePartPrecedingSIPrefix,
                        &CLProtoUnitUnicoded::unicodeNamePartSucceedingSIPrefix, &CLProtoUnitUnicoded::unicodeName);
}

// Returns the property's own pointer, not a copy, and null for an index outside its units.
CLUnit* unitBelongingToThis(CLProtoProperty* property, long i)
{
    if (!property || i < 0 || i >= property->unitsSize())
        return nullptr;
    return property->Units[static_cast<std::size_t>(i)];
}

CLProtoUnitUnicoded* protoUnitBelongingToThis(CLProtoProperty* property, CLUnit*& unit, long i)
{
    CLUnit* u = unitBelongingToThis(property, i);
    if (!u)
        return nullptr;
    // The caller's pointer is changed only once a unit is found, but then even if the result is
    // null because the unit has no Unicode proto unit.
    unit = u;
    return protoUnitBelongingToThis(u);
}

QString shortUnitNameBelongingToThis(CLProtoProperty* property, long i)
{
    return shortUnitNameBelongingToThis(unitBelongingToThis(property, i));
}

QString unitNameBelongingToThis(CLProtoProperty* property, long i)
{
    return unitNameBelongingToThis(unitBelongingToThis(property, i));
}

namespace {
// The formula of a conversion type, stating the default unit's value [%2] through the unit's [%1].
QString formulaOfType(long type, const QString& a, const QString& s, const QString& z, const QString& Sp1,
                      const QString& Sp2)
{
    const QString inverse = superScript(-1);
    switch (type) {
    case CLConversion::ctDegreeRadianLike:
        return QStringLiteral("[0, ") + s + Sp1 + QStringLiteral("%1] ") + mat_leftRightArrow + QStringLiteral(" [0, ") +
               a + Sp2 + QStringLiteral("%2]");
    case CLConversion::ctMultiplication:
        return QStringLiteral("1") + Sp1 + QStringLiteral("%1 = ") + a + Sp2 + QStringLiteral("%2");
    case CLConversion::ctShift:
        return QStringLiteral("[%2] = [%1]+") + s;
    case 6:
        return QStringLiteral("[%2] = ") + a + mat_Times + QStringLiteral("[%1]+") + s;
    case CLConversion::ctInversion:
        return QStringLiteral("[%2] = [%1]") + inverse;
    case 10:
        return QStringLiteral("[%2] = (") + a + mat_Times + QStringLiteral("[%1])") + inverse;
    case 12:
        return QStringLiteral("[%2] = ([%1]+") + s + QStringLiteral(")") + inverse + QStringLiteral("+") + z;
    // The order is scale, shift, invert, add. With a = 2, s = 1 and z = 3 a value of 2 gives
    // 1/(2*2+1)+3 = 3.2.
    case 14:
        return QStringLiteral("[%2] = (") + a + mat_Times + QStringLiteral("[%1]+") + s + QStringLiteral(")") + inverse +
               QStringLiteral("+") + z;
    default:
        return QStringLiteral("1") + Sp1 + QStringLiteral("%1 = 1") + Sp2 + QStringLiteral("%2");
    }
}
} // namespace

QString conversionType(const CLConversion* conversion, QString a, QString s, QString z, QString Sp1, QString Sp2)
{
    return conversion ? formulaOfType(conversion->conversionType(), a, s, z, Sp1, Sp2) : QString();
}

void fillConversionTypeMap(QString a, QString s, QString z, std::map<long, QString>& map, QString Sp1, QString Sp2)
{
    map.clear();
    for (long type : {1L, 2L, 4L, 8L, 6L, 10L, 12L, 14L, 0L})
        map[type] = formulaOfType(type, a, s, z, Sp1, Sp2);
}

// Overwrites unit as soon as the group is not null. After a false result it may hold the last
// candidate tried, so it is meaningful only when true is returned.
bool unitCorrespondingToString(CLUnitGroup* group, const QString& text, CLUnit& unit)
{
    if (!group)
        return false;
    unit = CLUnit(group, "", noPrefix, false, false);
    std::list<std::string>* names = nullptr;
    group->possibilities(names);
    // Takes over the list that possibilities handed out, so that each return below frees it.
    std::unique_ptr<std::list<std::string>> owned(names);
    if (!names)
        return false;
    const std::string utf8 = toUtf8StdString(text);
    // Captures unit by reference, so a call tests the name and prefix set last.
    auto matches = [&]() {
        return text == shortUnitNameBelongingToThis(&unit) || text == unitNameBelongingToThis(&unit) ||
               utf8 == shortASCIIUnitNameBelongingToThis(&unit) || utf8 == asciiUnitNameBelongingToThis(&unit) ||
               isThisACorrectAlternativeUnitName(&unit, utf8) || isThisACorrectAlternativeUnitSymbol(&unit, utf8);
    };
    for (const std::string& name : *names) {
        const CLProtoUnit* u = group->protoUnit(name);
        if (!u)
            continue;
        unit.setCurrentUnit(name);
        unit.setCurrentPrefix(noPrefix);
        // If the group has a single name and that unit takes no prefix, it is accepted without
        // looking at the text.
        if (names->size() == 1 && !u->isPrefixPossible())
            return true;
        if (!u->isPrefixPossible()) {
            if (matches())
                return true;
            continue;
        }
        // The first match wins, so an ambiguous text goes to the earlier name and, within a name,
        // to the lower prefix value.
        for (int p = yocto; p <= yotta; ++p) {
            unit.setCurrentPrefix(static_cast<EnSIPrefixes>(p));
            if (matches())
                return true;
        }
    }
    return false;
}

} // namespace QOrvaneNamespace
