#ifndef ORVANE_UNICODEUNITS_H
#define ORVANE_UNICODEUNITS_H

// Units with their Unicode names and symbols: every unit repository of the program is read into
// these classes, and the unit texts and choosers find Unicode texts only in them.

#include "Units.h"

#include <QString>
#include <iosfwd>
#include <string>

class CLProtoUnitPUGroupRepositoryUnicoded;

// One Unicode text: the number of UTF-16 code units, each code unit after a tab, then CR LF.
void saveQString(const QString& text, std::ostream& out);
// Reads one text written by saveQString; U+207B is read as the program's superscript minus U+02C9.
// A negative count fails the stream; the reading stops at the first failed number.
QString loadQString(std::istream& in);

class CLProtoUnitUnicoded : public CLProtoUnit {
public:
    CLProtoUnitUnicoded(const std::string& nameWithoutPrefix, const std::string& symbolWithoutPrefix,
                        bool prefixPossible, int prefixedDimensionExponent, const QString& unicodeName,
                        const QString& unicodeSymbol, OrvaneNamespace::EnSIPrefixes preferredPrefix);
    // A copy of the repository's unit of that name, or an empty unit.
    CLProtoUnitUnicoded(const CLProtoUnitPUGroupRepositoryUnicoded* repository, const std::string& unitName);
    explicit CLProtoUnitUnicoded(std::istream& in);
    CLProtoUnitUnicoded(const CLProtoUnitUnicoded&) = default;
    CLProtoUnitUnicoded& operator=(const CLProtoUnitUnicoded& other);

    // The core part, then the Unicode name and symbol, and from record version 0.0074 on the four parts.
    bool load(std::istream& in, double& version) override;
    ~CLProtoUnitUnicoded() override = default;
    void save(std::ostream& out) override;
    CLProtoUnit* clone() const override { return new CLProtoUnitUnicoded(*this); }
    // The Unicode texts too when the other unit has them.
    void takeFieldsOf(const CLProtoUnit& other) override;
    // The Unicode texts too: the reader takes at most csMaxNameLength code units of each.
    std::string unreadableText(const std::string& of) const override;

    const QString& unicodeName() const { return UnicodeName; }
    const QString& unicodeSymbol() const { return UnicodeSymbol; }
    QString unicodeNamePartPrecedingSIPrefix() const { return UnicodeNamePartPrecedingSIPrefix; }
    QString unicodeNamePartSucceedingSIPrefix() const { return UnicodeNamePartSucceedingSIPrefix; }
    QString unicodeSymbolPartPrecedingSIPrefix() const { return UnicodeSymbolPartPrecedingSIPrefix; }
    QString unicodeSymbolPartSucceedingSIPrefix() const { return UnicodeSymbolPartSucceedingSIPrefix; }
    // The setters store U+207B as U+02C9, as the reader does, so that a saved text reads back the same.
    void setUnicodeName(QString s) { assignIfReadable(UnicodeName, s); }
    void setUnicodeSymbol(QString s) { assignIfReadable(UnicodeSymbol, s); }
    void setUnicodeNamePartPrecedingSIPrefix(QString s) { assignIfReadable(UnicodeNamePartPrecedingSIPrefix, s); }
    void setUnicodeNamePartSucceedingSIPrefix(QString s) { assignIfReadable(UnicodeNamePartSucceedingSIPrefix, s); }
    void setUnicodeSymbolPartPrecedingSIPrefix(QString s) { assignIfReadable(UnicodeSymbolPartPrecedingSIPrefix, s); }
    void setUnicodeSymbolPartSucceedingSIPrefix(QString s) { assignIfReadable(UnicodeSymbolPartSucceedingSIPrefix, s); }
    void setUnicodeNameParts(QString namePreceding, QString nameSucceeding, QString symbolPreceding,
                             QString symbolSucceeding);

    // A text as the setters and the reader keep it.
    static QString asRead(QString s) { return s.replace(QChar(0x207B), QChar(0x02C9)); }
    // The setters keep the old text rather than one longer than the reader takes.
    static void assignIfReadable(QString& field, const QString& s)
    {
        if (static_cast<std::size_t>(s.size()) <= OrvaneNamespace::csMaxNameLength)
            field = asRead(s);
    }

private:
    QString UnicodeName;
    QString UnicodeSymbol;
    QString UnicodeNamePartPrecedingSIPrefix;
    QString UnicodeNamePartSucceedingSIPrefix;
    QString UnicodeSymbolPartPrecedingSIPrefix;
    QString UnicodeSymbolPartSucceedingSIPrefix;
};

class CLUnitGroupUnicoded : public CLUnitGroup {
public:
    CLUnitGroupUnicoded(const std::string& name, CLProtoUnit* defaultUnit, OrvaneNamespace::EnSIPrefixes defaultPrefix)
        : CLUnitGroup(name, defaultUnit, defaultPrefix)
    {
    }
    // After this, the group record was read completely when readOk() is true.
    explicit CLUnitGroupUnicoded(std::istream& in);

    bool readOk() const { return ReadOk; }
    // The core's group record, its units read as Unicode units.
    CLProtoUnit* createEmptyProtoUnit() const override;

private:
    bool ReadOk = true;
};

class CLProtoUnitPUGroupRepositoryUnicoded : public CLProtoUnitPUGroupRepository {
public:
    explicit CLProtoUnitPUGroupRepositoryUnicoded(const std::string& name) : CLProtoUnitPUGroupRepository(name) {}
    // Reads a ".urp" file; readError() is not empty when the file is damaged.
    explicit CLProtoUnitPUGroupRepositoryUnicoded(std::istream& in);
    ~CLProtoUnitPUGroupRepositoryUnicoded() override = default;

    CLProtoUnit* createEmptyProtoUnit() const override;
    CLUnitGroup* createEmptyUnitGroup() const override;
    bool isOwnUnitClass(const CLProtoUnit* unit) const override;

    // A new group named automatically with that unit as its default unit, owned by the repository;
    // null when the repository has no such unit.
    CLUnitGroupUnicoded* createNewUnitGroupUnicodedUsingProtoUnit(std::string unitName);
};

#endif
