#ifndef ORVANE_UNICODEPHYSICALQUANTITY_H
#define ORVANE_UNICODEPHYSICALQUANTITY_H

// Display texts of units, SI prefixes, powers of ten and conversions, in Unicode.

#include "Units.h"

#include <QString>
#include <map>

class CLProtoProperty;
class CLProtoUnitUnicoded;

namespace QOrvaneNamespace {

// The exponent in superscript characters; "" for 0 and 1.
QString superScript(long exponent);
// "1" for 0, otherwise "10" and the superscript exponent.
QString exponentialMultiplicator(long exponent);
// The prefix arguments must be EnSIPrefixes values (0 to 20).
QString SIPrefixName(int prefix);
QString SIPrefixSymbol(int prefix);
QString SIPrefixHelpText(int prefix);

// The Unicode unit of the unit value, or null when its group or unit is not a Unicode one.
CLProtoUnitUnicoded* protoUnitBelongingToThis(const CLUnit* unit);
QString shortUnitNameBelongingToThis(const CLUnit* unit);
QString unitNameBelongingToThis(const CLUnit* unit);

// The same for component i of a property: its unit is owned by the property; null (or "") when
// the property has no unit there. The proto unit form stores the unit found in `unit`.
CLUnit* unitBelongingToThis(CLProtoProperty* property, long i);
CLProtoUnitUnicoded* protoUnitBelongingToThis(CLProtoProperty* property, CLUnit*& unit, long i);
QString shortUnitNameBelongingToThis(CLProtoProperty* property, long i);
QString unitNameBelongingToThis(CLProtoProperty* property, long i);

// Formula template of the conversion: %1 stands for the unit's symbol, %2 for the default unit's.
// The formulas state the value in the default unit through the value in the unit, as CLConversion
// computes it.
QString conversionType(const CLConversion* conversion, QString a, QString s, QString z, QString Sp1, QString Sp2);
// The formula of every offered conversion type, by type.
void fillConversionTypeMap(QString a, QString s, QString z, std::map<long, QString>& map, QString Sp1, QString Sp2);

// Whether a unit and prefix of the group is written as the text; the unit then holds them.
bool unitCorrespondingToString(CLUnitGroup* group, const QString& text, CLUnit& unit);

} // namespace QOrvaneNamespace

#endif
