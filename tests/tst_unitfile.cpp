/*
 * Checks that a unit repository survives being written and read back, that damaged input is
 * refused with a message, and that a refused save leaves the file on disk as it was. Small
 * builders compose records as plain text, and read() and saved() carry them into and out of a
 * repository through string streams. richRepository() supplies the common well-formed example,
 * which tests save, cut short, copy from or damage. The data functions fill tables of rows, and
 * the matching test runs once for each row. Three structs hand out member pointers so that a row
 * can put a repository into a state the normal calls refuse.
 */
#include "ConstNumbers.h"
#include "JsonFile.h"
#include "TestSettings.h"
#include "UnicodeUnits.h"

#include <QTemporaryDir>
#include <QtTest>
#include <boost/nowide/fstream.hpp>
#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
typedef CLProtoUnitPUGroupRepositoryUnicoded Repo;

// Hand-written records, so the reader is checked against the layout and not against our writer.
static std::string coreUnit(const std::string& version, const std::string& name, const std::string& symbol)
{
    // Name and symbol are pasted between the quotes as they stand, so a caller that wants an
    // escape in the file must pass it already escaped. The third number after the symbol is the
    // prefix, 10 here; the "prefix out of range" row spells out its own record to put 21 there.
    std::string s = version + " \"" + name + "\" \"" + symbol + "\" 1 1 10 1";
    // A 0.0073 record ends after the four numbers. Later ones go on with one more number and four
    // quoted texts, so writing these for 0.0073 would shift all that follows.
    if (version != "0.0073")
        s += " 0 \"\" \"\" \"\" \"\"";
    return s + "\n";
}

// This one part of a record does come from the program's writer. unicodeTexts() pins that writer
// to literal bytes, which is what lets the other tests build on it.
static std::string text(const QString& t)
{
    std::ostringstream out;
    saveQString(t, out);
    return out.str();
}

static std::string unicodeUnit(const std::string& version, const std::string& name, const QString& uname,
                               const QString& usymbol)
{
    std::string s = coreUnit(version, name, name) + text(uname) + text(usymbol);
    if (version != "0.0073")
        s += text("") + text("") + text("") + text("");
    return s;
}

static std::string saved(Repo& repo)
{
    std::ostringstream out;
    repo.save(out);
    return out.str();
}

// The stream is gone when this returns, so the constructor has to do all the reading. A refused
// file still gives an object, and the caller learns of the refusal from readError().
static std::unique_ptr<Repo> read(const std::string& file)
{
    std::istringstream in(file);
    return std::make_unique<Repo>(in);
}

// Gives null when the unit is absent and also when it is not of the Unicode type. The tests pass
// false to look among the ordinary units and true for those of the second table.
static CLProtoUnitUnicoded* unicodeUnitOf(const Repo& repo, const std::string& name)
{
    return dynamic_cast<CLProtoUnitUnicoded*>(repo.protoUnit(name, false));
}

// A repository with every kind of record and awkward texts.
static std::unique_ptr<Repo> richRepository()
{
    // A quote, a backslash and a line break in the name make the round trip depend on correct
    // quoting: an unescaped quote would end the name early.
    auto repo = std::make_unique<Repo>("My \"units\" \\ with blanks\nand a line");
    auto* metre = new CLProtoUnitUnicoded("metre", "m", true, 1, QStringLiteral("metre"), QStringLiteral("m"), noPrefix);
    // The Unicode symbol is four code units long: the surrogate pair 55349 and 56655 for U+1D54F,
    // then 0, then 713. It fails to come back if the code counts characters or stops at a zero.
    auto* odd = new CLProtoUnitUnicoded("odd unit \"x\"", "o\to", false, -2, QString::fromUtf8("\xC3\xA5ngstr\xC3\xB6m"),
                                        QString::fromUcs4(U"\U0001D54F", 1) + QChar(0) + QChar(0x02C9), micro);
    odd->enablePrefixAsInterfix(true);
    odd->setUsageInSI(NotSIButUnsanctionedUnit);
    odd->setNamePartPrecedingSIPrefix("per ");
    // The explicit length 3 keeps the zero byte and the x behind it. Built from the bare literal,
    // the string would end after the m.
    odd->setUnitSymbolPartSucceedingSIPrefix(std::string("m\0x", 3));
    odd->setUnicodeNameParts(QStringLiteral("per "), QStringLiteral("metre"), QString(), QString::fromUtf8("m\xCB\x89\xC2\xB9"));
    repo->addUnit(metre);
    repo->addUnit(odd);
    // The new group gets its name from the repository, so the rename asks the group for it. From
    // then on the group is addressed by the name with quotes in it.
    CLUnitGroupUnicoded* group = repo->createNewUnitGroupUnicodedUsingProtoUnit("metre");
    repo->tryToChangeProtoUnitGroupName(group->unitGroupName(), "Length \"L\"");
    // The unit has to be in the group before its conversion is changed. The results of these calls
    // are not looked at here; groupHoldsItsOwnUnits() checks several of the values after a save
    // and a read.
    repo->tryToAddNonDefaultUnit("Length \"L\"", "odd unit \"x\"");
    repo->tryToChangeConversionType("Length \"L\"", "odd unit \"x\"", 14);
    // 0.1 and one third have no exact binary form and -1e-300 needs a large exponent, so the
    // factors show whether numbers are written with enough digits and range.
    repo->tryToChangeConversionFactorA("Length \"L\"", "odd unit \"x\"", 0.1);
    repo->tryToChangeConversionFactorS("Length \"L\"", "odd unit \"x\"", -1e-300);
    repo->tryToChangeConversionFactorZ("Length \"L\"", "odd unit \"x\"", 1.0 / 3.0);
    repo->tryToChangeDefaultSIPrefix("Length \"L\"", kilo);
    return repo;
}

// Reaches the fields past the setters and edits, which refuse what the reader would refuse.
struct CLUnitFields : CLProtoUnit {
    // A derived class may name a protected member of its base. The pointer it forms has the base's
    // type, so ->* applies it to an ordinary unit, and no object of this struct is ever made.
    static std::string CLProtoUnit::*symbol() { return &CLUnitFields::SymbolWithoutPrefix; }
    static std::string CLProtoUnit::*namePartSucceeding() { return &CLUnitFields::NamePartSucceeding; }
};
struct CLGroupFields : CLUnitGroup {
    static std::string CLUnitGroup::*defaultUnit() { return &CLGroupFields::DefaultUnit; }
    static std::map<std::string, CLConversion> CLUnitGroup::*conversions() { return &CLGroupFields::Conversions; }
};
struct CLRepositoryFields : CLProtoUnitPUGroupRepository {
    using Table = std::map<std::string, CLProtoUnit*>;
    static std::string CLProtoUnitPUGroupRepository::*name() { return &CLRepositoryFields::Name; }
    static Table CLProtoUnitPUGroupRepository::*units() { return &CLRepositoryFields::ProtoUnits; }
    static Table CLProtoUnitPUGroupRepository::*secondUnits() { return &CLRepositoryFields::SecondProtoUnits; }
    // The outer map holds pointers to the inner maps, so a row that adds a text table has to
    // allocate one with new.
    static std::map<double, std::map<std::string, std::string>*> CLProtoUnitPUGroupRepository::*textTables()
    {
        return &CLRepositoryFields::TextTables;
    }
};

// A change made in place to a well-formed repository. Each row of the name length test carries
// one, and the metatype declaration below lets it travel through a Qt Test column.
typedef std::function<void(Repo&)> Damage;
Q_DECLARE_METATYPE(Damage)

class TestUnitFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds a data function by the test's name plus "_data", so the two need not stand
    // side by side. The tests share no members: each one builds what it needs, and none relies on
    // another having run.
    void unicodeTexts_data();
    void unicodeTexts();
    void superscriptMinusIsReadAsTheProgramsOwn();
    void textsAcceptAnyWhiteSpace();
    void fileVersions_data();
    void fileVersions();
    void unitRecordVersions_data();
    void unitRecordVersions();
    void groupHoldsItsOwnUnits();
    void nameReadTwiceKeepsTheLaterRecord();
    void writeReadWriteGivesTheSameBytes();
    void writerWritesTheCurrentVersions();
    void damagedFiles_data();
    void refusalsNameTheRecord_data();
    void refusalsNameTheRecord();
    void namesThatAreNotUtf8AreNeverWritten();
    void namesTooLongToReadAreNeverWritten_data();
    void namesTooLongToReadAreNeverWritten();
    void damagedFiles();
    void saveReportsAFailedStream();
    void savesThroughTheAtomicWriter();
    void newGroupFromAUnit();
    void unitCopiedFromTheRepository();
    void groupReadOnItsOwn();
};

void TestUnitFile::unicodeTexts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");
    // A null QString is written as the count 0 and comes back equal, since Qt compares null and
    // empty strings as equal.
    QTest::newRow("empty") << QString() << QByteArray("0\r\n");
    // The layout is the count, then each code unit as a decimal number after a tab, then CR LF.
    // U+00B5 is 181 and m is 109.
    QTest::newRow("micro metre") << (QString(QChar(0xB5)) + 'm') << QByteArray("2\t181\t109\r\n");
    // The count is of UTF-16 code units, not of characters: the single character U+1F600 is
    // written as the surrogates 55357 and 56832, with a count of 2.
    QTest::newRow("above U+FFFF") << QString::fromUcs4(U"\U0001F600", 1) << QByteArray("2\t55357\t56832\r\n");
    QTest::newRow("zero inside") << (QString("a") + QChar(0) + "b") << QByteArray("3\t97\t0\t98\r\n");
    QTest::newRow("blank and quote") << QStringLiteral(" \"") << QByteArray("2\t32\t34\r\n");
}

void TestUnitFile::unicodeTexts()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);
    const std::string written = text(value);
    QCOMPARE(QByteArray::fromStdString(written), bytes);
    std::istringstream in(written);
    QCOMPARE(loadQString(in), value);
    // The stream must not be in a failed state after the last number. Merely having reached the
    // end would still pass.
    QVERIFY(in);
}

void TestUnitFile::superscriptMinusIsReadAsTheProgramsOwn()
{
    // 8315 is U+207B, the superscript minus, and is read as U+02C9, while 185 comes through
    // unchanged. Reading is therefore not an exact inverse of writing for that character, which is
    // why richRepository() uses U+02C9.
    std::istringstream in("3\t109\t8315\t185\r\n");
    const QString read = loadQString(in);
    QCOMPARE(read, QString("m") + QChar(0x02C9) + QChar(0xB9));
}

void TestUnitFile::textsAcceptAnyWhiteSpace()
{
    // The count and the code units may be set apart by blanks or line breaks instead of the tabs
    // the writer uses, with more before and after them.
    std::istringstream in("  2 65\n\n 66 ");
    QCOMPARE(loadQString(in), QStringLiteral("AB"));
}

void TestUnitFile::fileVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("tables");
    QTest::newRow("0.0146 ends after the groups") << "0.0146" << false;
    QTest::newRow("0.0151 has the extra tables") << "0.0151" << true;
}

void TestUnitFile::fileVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, tables);
    // The unit record carries its own version, here 0.0151 even inside a 0.0146 file. The closing
    // 0 is the number of groups, and the older file ends there.
    std::string file = version.toStdString() + "\n\"R\"\n1\n" + unicodeUnit("0.0151", "metre", "metre", "m") + "0\n";
    // First comes the second table with one unit, then two text tables. Table 0.5 holds one pair,
    // and table -2 declares two pairs that share the key "a".
    if (tables)
        file += "1\n" + unicodeUnit("0.0151", "second", "second", "s") + "2\n0.5 1\n\"k\" \"v\"\n-2 2\n\"a\" \"b\"\n\"a\" \"c\"\n";
    auto repo = read(file);
    QCOMPARE(QString::fromStdString(repo->readError()), QString());
    QCOMPARE(repo->repositoryName(), std::string("R"));
    QVERIFY(repo->protoUnit("metre", false));
    QCOMPARE(repo->protoUnit("second", true) != nullptr, tables);
    const std::string again = saved(*repo);
    if (tables) {
        QVERIFY(again.find("0.5 1\n\"k\" \"v\"\n") != std::string::npos);
        // Of the two pairs with key "a" the later one wins, so the table read with a count of 2 is
        // written with a count of 1 and the value "c".
        QVERIFY(again.find("-2 1\n\"a\" \"c\"\n") != std::string::npos);
    }
    // Whichever version was read, the file is written as 0.0151.
    QCOMPARE(again.substr(0, 7), std::string("0.0151\n"));
}

void TestUnitFile::unitRecordVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("0.0073: two texts") << "0.0073";
    QTest::newRow("0.0074: six texts") << "0.0074";
}

void TestUnitFile::unitRecordVersions()
{
    QFETCH(QString, version);
    const std::string v = version.toStdString();
    std::string record = coreUnit(v, "metre", "m") + text("metre") + text("m");
    if (v == "0.0074")
        record += text("before") + text("after") + text("sb") + text("sa");
    // The quoted word stands right behind the record to show where reading stopped. A reader that
    // expected six texts in a 0.0073 record would run into it, and one that took only two from a
    // 0.0074 record would leave texts in front of it.
    std::istringstream in(record + "\"next\"");
    CLProtoUnitUnicoded unit("", "", false, 1, QString(), QString(), noPrefix);
    // Starts at a value no record has, so the comparison below passes only if load() really stores
    // the version.
    double recordVersion = -1;
    QVERIFY(unit.load(in, recordVersion));
    QCOMPARE(recordVersion, version.toDouble());
    QCOMPARE(unit.unicodeName(), QStringLiteral("metre"));
    QCOMPARE(unit.unicodeSymbol(), QStringLiteral("m"));
    const bool six = v == "0.0074";
    // The four texts a 0.0073 record lacks must stay empty and must not make the record fail.
    QCOMPARE(unit.unicodeNamePartPrecedingSIPrefix(), six ? QStringLiteral("before") : QString());
    QCOMPARE(unit.unicodeNamePartSucceedingSIPrefix(), six ? QStringLiteral("after") : QString());
    QCOMPARE(unit.unicodeSymbolPartPrecedingSIPrefix(), six ? QStringLiteral("sb") : QString());
    QCOMPARE(unit.unicodeSymbolPartSucceedingSIPrefix(), six ? QStringLiteral("sa") : QString());
    CLText next("");
    in >> next;
    QCOMPARE(next.str(), std::string("next"));
}

void TestUnitFile::groupHoldsItsOwnUnits()
{
    auto repo = richRepository();
    CLUnitGroup* group = repo->unitGroup("Length \"L\"");
    QVERIFY(group);
    auto* own = dynamic_cast<CLProtoUnitUnicoded*>(group->protoUnit("metre"));
    QVERIFY(own);
    // The group works on its own unit object, so a change to the one in the repository does not
    // touch it. The same has to hold after reading, as checked further down.
    QVERIFY(own != repo->protoUnit("metre", false));
    auto reread = read(saved(*repo));
    CLUnitGroup* readGroup = reread->unitGroup("Length \"L\"");
    QVERIFY(dynamic_cast<CLUnitGroupUnicoded*>(readGroup));
    QVERIFY(dynamic_cast<CLProtoUnitUnicoded*>(readGroup->protoUnit("odd unit \"x\"")));
    QVERIFY(readGroup->protoUnit("metre") != reread->protoUnit("metre", false));
    QCOMPARE(readGroup->defaultUnitName(), std::string("metre"));
    QCOMPARE(readGroup->defaultSIPrefix(), kilo);
    const CLConversion* c = readGroup->conversion("odd unit \"x\"");
    QVERIFY(c);
    QCOMPARE(c->conversionType(), 14L);
    // Comparing two saves cannot show digits lost in the first one, since both would then lack
    // them. This comparison with the original value can, within Qt's fuzzy tolerance for doubles
    // of about one part in 10 to the 12th.
    QCOMPARE(c->factorZ(), 1.0 / 3.0);
    QCOMPARE(c->factorS(), -1e-300);
}

void TestUnitFile::nameReadTwiceKeepsTheLaterRecord()
{
    // The table declares two units and both have the key "metre". That is no read error: the
    // second record replaces the first. The three closing zeros stand for no groups, no
    // second-table units and no text tables.
    const std::string file = "0.0151\n\"R\"\n2\n" + unicodeUnit("0.0151", "metre", "first", "m") +
                             unicodeUnit("0.0151", "metre", "second", "m") + "0\n0\n0\n";
    auto repo = read(file);
    QVERIFY(repo->readError().empty());
    QCOMPARE(unicodeUnitOf(*repo, "metre")->unicodeName(), QStringLiteral("second"));
}

// Equal bytes alone prove little, because a field dropped by the first save would be missing from
// both. The checks in between compare single fields with the values richRepository() set.
void TestUnitFile::writeReadWriteGivesTheSameBytes()
{
    auto repo = richRepository();
    const std::string first = saved(*repo);
    auto reread = read(first);
    QCOMPARE(QString::fromStdString(reread->readError()), QString());
    QCOMPARE(reread->repositoryName(), repo->repositoryName());
    CLProtoUnitUnicoded* odd = unicodeUnitOf(*reread, "odd unit \"x\"");
    QVERIFY(odd);
    QCOMPARE(odd->unicodeSymbol(), unicodeUnitOf(*repo, "odd unit \"x\"")->unicodeSymbol());
    QCOMPARE(odd->unitSymbolPartSucceedingSIPrefix(), std::string("m\0x", 3));
    QCOMPARE(odd->symbolWithoutPrefix(), std::string("o\to"));
    QVERIFY(odd->hasNamePartPrecedingSIPrefix());
    QCOMPARE(odd->prefixExponent(), -2);
    QCOMPARE(odd->preferredPrefix(), micro);
    QCOMPARE(odd->usageInSI(), NotSIButUnsanctionedUnit);
    QCOMPARE(saved(*reread), first);
}

void TestUnitFile::writerWritesTheCurrentVersions()
{
    Repo repo("R");
    repo.addUnit(new CLProtoUnitUnicoded("metre", "m", true, 1, "metre", "m", noPrefix));
    const std::string file = saved(repo);
    QCOMPARE(file.substr(0, file.find('\n')), unitFileReal(VersionNumber));
    // Reading on from the start gives the file version, the name, the unit count of 1 and then the
    // version that opens the first unit record.
    std::istringstream in(file);
    double fileVersion = 0, recordVersion = 0;
    CLText name("");
    long count = 0;
    in >> fileVersion >> name >> count >> recordVersion;
    // A file of version 0.0146 ends after the groups, so anything written must have a higher
    // version for its extra tables to be read again.
    QVERIFY(fileVersion > 0.0146);
    QVERIFY(recordVersion >= 0.0074);
    // Six texts after the core part.
    QCOMPARE(std::count(file.begin(), file.end(), '\r'), 6L);
}

void TestUnitFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    const std::string good = saved(*richRepository());
    // The cuts leave an empty file, only "0.0" of the version, a third and a half of the content,
    // and finally a file that lacks just its last 8 bytes.
    for (std::size_t cut : {std::size_t(0), std::size_t(3), good.size() / 3, good.size() / 2, good.size() - 8})
        QTest::addRow("truncated at %d", int(cut)) << QByteArray::fromStdString(good.substr(0, cut));
    QTest::newRow("garbage") << QByteArray("\x01\x02 garbage \xff\xfe");
    // Everything before the extra word is well formed, so this row demands that the reader also
    // look at what follows the last table.
    QTest::newRow("garbage after the end") << QByteArray::fromStdString(good + "junk\n");
    // This count is 2 to the 62nd and fits a 64-bit integer, so parsing it succeeds and only a
    // look at its size can refuse it. The 23-digit count of the next row already fails while being
    // parsed.
    QTest::newRow("huge unit count") << QByteArray("0.0151\n\"R\"\n4611686018427387904\n");
    QTest::newRow("count above long") << QByteArray("0.0151\n\"R\"\n99999999999999999999999\n");
    QTest::newRow("negative count") << QByteArray("0.0151\n\"R\"\n-1\n");
    // One group record follows a count of a hundred million, so the first record is readable and
    // the refusal has to come from the count or from the missing rest.
    QTest::newRow("huge group count") << QByteArray("0.0151\n\"R\"\n0\n100000000\n0.0151 10 \"G\" \"\"\n0\n0\n");
    QTest::newRow("huge text count") << QByteArray::fromStdString(
        "0.0151\n\"R\"\n1\n" + coreUnit("0.0151", "m", "m") + "2000000000\t1\r\n0\r\n");
    QTest::newRow("huge text table") << QByteArray("0.0151\n\"R\"\n0\n0\n0\n1\n0.5 900000000\n\"a\" \"b\"\n");
    QTest::newRow("version newer than ours") << QByteArray("0.02\n\"R\"\n0\n0\n0\n0\n");
    QTest::newRow("version zero") << QByteArray("0\n\"R\"\n0\n0\n");
    // With no closing quote the name takes in the following lines up to the end of the file.
    QTest::newRow("unterminated name") << QByteArray("0.0151\n\"R\n0\n0\n0\n0\n");
    // A conversion is the unit's name, its type and three factors. Known types are not one
    // unbroken range: 3 is refused here, while "factor 0 where unused" has type 4 accepted.
    QTest::newRow("unknown conversion type") << QByteArray::fromStdString(
        "0.0151\n\"R\"\n0\n1\n0.0151 10 \"G\" \"m\"\n1\n" + unicodeUnit("0.0151", "m", "m", "m") +
        "1\n\"m\" 3 1 0 0\n0\n0\n");
    QTest::newRow("prefix out of range") << QByteArray::fromStdString(
        "0.0151\n\"R\"\n1\n0.0151 \"m\" \"m\" 1 1 21 1 0 \"\" \"\" \"\" \"\"\n" + text("m") + text("m") + text("") +
        text("") + text("") + text("") + "0\n0\n0\n");
}

void TestUnitFile::damagedFiles()
{
    QFETCH(QByteArray, file);
    auto repo = read(file.toStdString());
    // Only the presence of an error counts here; refusalsNameTheRecord() compares the wording.
    QVERIFY(!repo->readError().empty());
}

void TestUnitFile::refusalsNameTheRecord_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    const std::string head = "0.0151\n\"R\"\n";
    // Ends right after the group's one unit, so each row that uses it appends the conversion
    // count, the conversion itself and the two zeros for the remaining tables.
    const std::string group = "0.0151 10 \"G\" \"m\"\n1\n" + unicodeUnit("0.0151", "m", "m", "m");
    const std::string damaged = "The unit repository file is damaged or incomplete: ";
    // Nothing follows the count of 900000. The message has to name the count, not the first unit
    // that could not be read.
    QTest::newRow("group's units beyond the file")
        << QByteArray::fromStdString(head + "0\n1\n0.0151 10 \"G\" \"m\"\n900000\n")
        << QString::fromStdString(damaged + "unit group 1 of 1 declares 900000 units, more than the file holds.");
    QTest::newRow("units beyond the file") << QByteArray::fromStdString(head + "900000\n")
                                           << QString::fromStdString(damaged + "the table of units declares 900000 "
                                                                               "units, more than the file holds.");
    QTest::newRow("text pairs beyond the file")
        << QByteArray::fromStdString(head + "0\n0\n0\n1\n0.5 900000000\n\"a\" \"b\"\n")
        << QString::fromStdString(damaged + "text table 1 declares 900000000 pairs, more than the file holds.");
    // Which factor may not be 0 depends on the type. Type 2 is refused with its first factor 0,
    // type 1 with first factor 1 and second 0, and type 4 is accepted with first factor 0 and
    // second 2.
    QTest::newRow("conversion factor 0") << QByteArray::fromStdString(head + "0\n1\n" + group + "1\n\"m\" 2 0 0 0\n0\n0\n")
                                         << QString::fromStdString(damaged + "unit group 1 of 1 has a conversion "
                                                                             "factor of 0.");
    QTest::newRow("degree-like divisor 0") << QByteArray::fromStdString(head + "0\n1\n" + group +
                                                                         "1\n\"m\" 1 1 0 0\n0\n0\n")
                                           << QString::fromStdString(damaged + "unit group 1 of 1 has a conversion "
                                                                               "factor of 0.");
    QTest::newRow("factor 0 where unused") << QByteArray::fromStdString(head + "0\n1\n" + group +
                                                                         "1\n\"m\" 4 0 2 0\n0\n0\n")
                                           << QString();
    QTest::newRow("code unit -1") << QByteArray::fromStdString(head + "1\n" + coreUnit("0.0151", "m", "m") +
                                                                "1\t-1\r\n" + text("m") + text("") + text("") +
                                                                text("") + text("") + "0\n0\n0\n")
                                  << QString::fromStdString(damaged + "unit 1 of 1 could not be read.");
    // A code unit has 16 bits, so 65535 is the largest value and 65536 the first one beyond it.
    // Cut down to 16 bits it would pass as 0.
    QTest::newRow("code unit 65536") << QByteArray::fromStdString(head + "1\n" + coreUnit("0.0151", "m", "m") +
                                                                   "1\t65536\r\n" + text("m") + text("") + text("") +
                                                                   text("") + text("") + "0\n0\n0\n")
                                     << QString::fromStdString(damaged + "unit 1 of 1 could not be read.");
    // The file itself is plain ASCII here. The byte C3 appears only once the escape is decoded,
    // and the bracket behind it is no continuation byte, so the check has to look at the decoded
    // name.
    QTest::newRow("name not UTF-8, escaped") << QByteArray::fromStdString(head + "1\n" +
                                                                           unicodeUnit("0.0151", "m\\xC3(", "m", "m") +
                                                                           "0\n0\n0\n")
                                             << QString::fromStdString(damaged + "unit 1 of 1 holds a name that is "
                                                                                 "not UTF-8.");
    QTest::newRow("name not UTF-8, raw") << QByteArray::fromStdString("0.0151\n\"R\xFF\"\n0\n0\n0\n0\n")
                                         << QString::fromStdString(damaged + "the repository name holds a name "
                                                                             "that is not UTF-8.");
    QTest::newRow("name in UTF-8") << QByteArray::fromStdString("0.0151\n\"\xC3\x85\"\n0\n0\n0\n0\n") << QString();
    // Names beyond the limit, which only a damaged file holds; one at the limit is read.
    const std::string huge(1 << 20, 'n');
    // The huge name is 1 << 20, or 1048576, bytes long. The wording is shared by the rows below,
    // which differ only in the record named in front of it.
    const std::string tooLong = "holds a name of 1048576 bytes, more than the 4096 a name may have.";
    QTest::newRow("huge repository name") << QByteArray::fromStdString("0.0151\n\"" + huge + "\"\n0\n0\n0\n0\n")
                                          << QString::fromStdString(damaged + "the repository name " + tooLong);
    QTest::newRow("huge unit name") << QByteArray::fromStdString(head + "1\n" + unicodeUnit("0.0151", huge, "m", "m") +
                                                                  "0\n0\n0\n")
                                    << QString::fromStdString(damaged + "unit 1 of 1 " + tooLong);
    QTest::newRow("huge group name") << QByteArray::fromStdString(head + "0\n1\n0.0151 10 \"" + huge + "\" \"m\"\n0\n0\n")
                                     << QString::fromStdString(damaged + "unit group 1 of 1 " + tooLong);
    QTest::newRow("huge text table entry")
        << QByteArray::fromStdString(head + "0\n0\n0\n1\n0.5 1\n\"a\" \"" + huge + "\"\n")
        << QString::fromStdString(damaged + "text table 1 " + tooLong);
    // The limit for a Unicode text is also 4096 but counts code units, and the message says so.
    QTest::newRow("huge Unicode name") << QByteArray::fromStdString(head + "1\n" + coreUnit("0.0151", "m", "m") +
                                                                     text(QString(5000, 'u')) + text("m") + text("") +
                                                                     text("") + text("") + text("") + "0\n0\n0\n")
                                       << QString::fromStdString(damaged + "unit 1 of 1 holds a Unicode text of 5000 "
                                                                           "code units, more than the 4096 a name may "
                                                                           "have.");
    QTest::newRow("name at the limit") << QByteArray::fromStdString("0.0151\n\"" + std::string(4096, 'n') +
                                                                     "\"\n0\n0\n0\n0\n")
                                       << QString();
    // One byte order mark at the very start is skipped. A second one, or only two of its three
    // bytes, is left in front of the version, which then cannot be read.
    const std::string bom = "\xEF\xBB\xBF";
    const std::string whole = head + "1\n" + unicodeUnit("0.0151", "metre", "metre", "m") + "0\n0\n0\n";
    QTest::newRow("byte order mark") << QByteArray::fromStdString(bom + whole) << QString();
    QTest::newRow("byte order mark only") << QByteArray::fromStdString(bom)
                                          << QString::fromStdString(damaged + "the file version could not be read.");
    QTest::newRow("two byte order marks") << QByteArray::fromStdString(bom + bom + whole)
                                          << QString::fromStdString(damaged + "the file version could not be read.");
    QTest::newRow("byte order mark cut short") << QByteArray::fromStdString("\xEF\xBB" + whole)
                                               << QString::fromStdString(damaged + "the file version could not be read.");
}

void TestUnitFile::refusalsNameTheRecord()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    auto repo = read(file.toStdString());
    // An empty expectation means the file must be accepted; otherwise the whole message has to
    // match, including the record's number.
    QCOMPARE(QString::fromStdString(repo->readError()), expected);
    // An accepted file is all there, and is written back without a byte order mark.
    if (expected.isEmpty() && file.startsWith("\xEF\xBB\xBF")) {
        QVERIFY(repo->protoUnit("metre", false));
        // Dropping the first 3 bytes removes the mark, and both readings must save to the same
        // bytes.
        QCOMPARE(saved(*repo), saved(*read(file.mid(3).toStdString())));
    }
}

void TestUnitFile::namesThatAreNotUtf8AreNeverWritten()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("u.urp").toStdString();
    auto repo = richRepository();
    // Puts a good file in place first, so the refused save further down has something it could
    // spoil.
    QVERIFY(saveFileAtomically(path, [&](std::ostream& out) { return repo->saveTo(out); }));
    const std::string before = saved(*repo);
    // The repository and the unit setters refuse such a name; a repository named so is still never written.
    QVERIFY(!repo->addUnit(new CLProtoUnitUnicoded("bad \xC3(", "b", false, 1, "bad", "b", noPrefix)));
    QVERIFY(!repo->protoUnit("bad \xC3("));
    Repo named("bad \xC3(");
    std::string error;
    // The name was given to the constructor, which takes it, so saveTo() is the last point at
    // which it can be stopped. Its false result must make the atomic writer fail and fill in the
    // error.
    QVERIFY(!saveFileAtomically(path, [&](std::ostream& out) { return named.saveTo(out); }, &error));
    QVERIFY(!error.empty());
    boost::nowide::ifstream in(path.c_str());
    Repo reread(in);
    QCOMPARE(saved(reread), before);
}

void TestUnitFile::namesTooLongToReadAreNeverWritten_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("field"); // "" = saves and reopens
    // One byte over the limit and exactly at it, so that the rows test the boundary from both
    // sides.
    const std::string huge(csMaxNameLength + 1, 'n');
    const std::string longest(csMaxNameLength, 'n');
    const std::string group = "Length \"L\"";
    auto unit = [](Repo& r, const std::string& name) { return unicodeUnitOf(r, name); };
    // The accepted side of the boundary. The Unicode name is 4096 times U+00E9, which would be
    // 8192 bytes in UTF-8, yet it passes because code units are counted.
    QTest::newRow("names at the limit") << Damage([=](Repo& r) {
        auto* u = new CLProtoUnitUnicoded(longest, longest, false, 1, QString(), QString(), noPrefix);
        // The reader counts the code units of a Unicode text, not the bytes of its UTF-8.
        u->setUnicodeName(QString(int(csMaxNameLength), QChar(0xE9)));
        // QVERIFY returns only from the lambda it stands in. The test function has to ask whether
        // the current test failed before it goes on.
        QVERIFY(r.addUnit(u));
        QVERIFY(r.tryToChangeProtoUnitGroupName(group, longest));
    }) << QString();
    QTest::newRow("repository") << Damage([=](Repo& r) { r.*CLRepositoryFields::name() = huge; })
                                << "the repository name";
    // The unit's own name is too long by the time of the save, and the table still lists it under
    // "metre", which is the name the message gives.
    QTest::newRow("unit") << Damage([=](Repo& r) { unit(r, "metre")->setUnitWithoutPrefix(huge); })
                          << "the name of unit \"metre\"";
    QTest::newRow("unit symbol") << Damage([=](Repo& r) { unit(r, "metre")->*CLUnitFields::symbol() = huge; })
                                 << "the symbol of unit \"metre\"";
    QTest::newRow("unit name part") << Damage([=](Repo& r) {
        unit(r, "metre")->*CLUnitFields::namePartSucceeding() = huge;
    }) << "the name part succeeding the prefix of unit \"metre\"";
    // The unit goes straight into the table, because addUnit() is the place where such a text
    // would be refused.
    QTest::newRow("Unicode symbol") << Damage([=](Repo& r) {
        (r.*CLRepositoryFields::units())["wide"] =
            new CLProtoUnitUnicoded("wide", "w", false, 1, "wide", QString(int(csMaxNameLength) + 1, 'w'), noPrefix);
    }) << "the Unicode symbol of unit \"wide\"";
    // The ordinary table has a "metre" as well, so the message must say that the second table is
    // meant.
    QTest::newRow("second-table unit") << Damage([=](Repo& r) {
        auto* u = new CLProtoUnitUnicoded("metre", "m", false, 1, QString(), QString(), noPrefix);
        u->*CLUnitFields::symbol() = huge;
        (r.*CLRepositoryFields::secondUnits())["metre"] = u;
    }) << "the symbol of second-table unit \"metre\"";
    QTest::newRow("unit group") << Damage([=](Repo& r) { r.unitGroup(group)->setUnitGroupName(huge); })
                                << "the name of unit group \"Length \"L\"\"";
    QTest::newRow("default unit") << Damage([=](Repo& r) {
        r.unitGroup(group)->*CLGroupFields::defaultUnit() = huge;
    }) << "the default unit of unit group \"Length \"L\"\"";
    // Here the message quotes the unit's own overlong name, shortened to 80 characters and an
    // ellipsis.
    QTest::newRow("unit of a group") << Damage([=](Repo& r) {
        r.unitGroup(group)->protoUnit("metre")->setUnitWithoutPrefix(huge);
    }) << "the name of unit \"" + QString::fromStdString(std::string(80, 'n')) + QChar(0x2026) +
              "\" in unit group \"Length \"L\"\"";
    QTest::newRow("conversion") << Damage([=](Repo& r) {
        (r.unitGroup(group)->*CLGroupFields::conversions())[huge] = CLConversion();
    }) << "the unit of a conversion of unit group \"Length \"L\"\"";
    QTest::newRow("text table key") << Damage([=](Repo& r) {
        auto& tables = r.*CLRepositoryFields::textTables();
        tables[0.5] = new std::map<std::string, std::string>{{huge, "x"}};
    }) << "a key of text table 0.5";
    QTest::newRow("text table entry") << Damage([=](Repo& r) {
        auto& tables = r.*CLRepositoryFields::textTables();
        tables[0.5] = new std::map<std::string, std::string>{{"x", huge}};
    }) << "the entry for \"x\" of text table 0.5";
}

void TestUnitFile::namesTooLongToReadAreNeverWritten()
{
    QFETCH(Damage, damage);
    QFETCH(QString, field);
    QTemporaryDir dir;
    const std::string path = dir.filePath("u.urp").toStdString();
    auto repo = richRepository();
    QVERIFY(saveFileAtomically(path, [&](std::ostream& out) { return repo->saveTo(out); }));
    // The raw bytes are kept, not a parsed repository, so even a rewrite with equal content but
    // different bytes would show.
    const QByteArray before = readWholeFile(QString::fromStdString(path));
    damage(*repo);
    if (QTest::currentTestFailed())
        return;
    std::string error;
    // This local variable hides the function saved(), hence the :: in the calls below.
    const bool saved = saveFileAtomically(path, [&](std::ostream& out) { return repo->saveTo(out); }, &error);
    // The save must succeed exactly when the row names no field.
    QVERIFY2(saved == field.isEmpty(), error.c_str());
    if (saved) {
        boost::nowide::ifstream in(path.c_str());
        Repo reread(in);
        QCOMPARE(QString::fromStdString(reread.readError()), QString());
        QCOMPARE(::saved(reread), ::saved(*repo));
        return;
    }
    // As the reader says it, with the field named.
    const std::string reason = field.contains("Unicode")
                                   ? "a Unicode text of " + std::to_string(csMaxNameLength + 1) + " code units"
                                   : tooLongNameText(csMaxNameLength + 1);
    QVERIFY2(QString::fromStdString(error).contains(field + " holds "), error.c_str());
    // Unicode fields are reported in code units and the others with the text of tooLongNameText().
    // At a limit of 4096, the "Unicode symbol" row expects "a Unicode text of 4097 code units".
    QVERIFY2(error.find(reason) != std::string::npos, error.c_str());
    QCOMPARE(readWholeFile(QString::fromStdString(path)), before);
    // The refused save must also leave no temporary file beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"u.urp"});
}

void TestUnitFile::saveReportsAFailedStream()
{
    auto repo = richRepository();
    std::ostringstream out;
    // The same repository saves well to a sound stream, so the failure below can only come from
    // the stream's bad state.
    QVERIFY(repo->saveTo(out));
    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    QVERIFY(!repo->saveTo(broken));
}

void TestUnitFile::savesThroughTheAtomicWriter()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("u.urp").toStdString();
    auto repo = richRepository();
    std::string error;
    // Goes through a real file and nowide streams, where the other round trips stay in memory.
    QVERIFY(saveFileAtomically(path, [&](std::ostream& out) { return repo->saveTo(out); }, &error));
    boost::nowide::ifstream in(path.c_str());
    Repo reread(in);
    QCOMPARE(QString::fromStdString(reread.readError()), QString());
    QCOMPARE(saved(reread), saved(*repo));
}

void TestUnitFile::newGroupFromAUnit()
{
    auto repo = richRepository();
    const std::string before = saved(*repo);
    // An unknown unit gives null, and the repository must be left without a half-made group, which
    // the comparison of the saves shows.
    QVERIFY(!repo->createNewUnitGroupUnicodedUsingProtoUnit("no such unit"));
    QCOMPARE(saved(*repo), before);
    CLUnitGroupUnicoded* group = repo->createNewUnitGroupUnicodedUsingProtoUnit("metre");
    QVERIFY(group);
    // QCOMPARE wants both sides to have one type, so the pointer is cast to the base class that
    // unitGroup() returns.
    QCOMPARE(repo->unitGroup(group->unitGroupName()), static_cast<CLUnitGroup*>(group));
    QCOMPARE(group->defaultUnitName(), std::string("metre"));
    QCOMPARE(group->defaultSIPrefix(), noPrefix);
    auto* own = dynamic_cast<CLProtoUnitUnicoded*>(group->protoUnit("metre"));
    QVERIFY(own);
    QCOMPARE(own->unicodeName(), QStringLiteral("metre"));
}

void TestUnitFile::unitCopiedFromTheRepository()
{
    auto repo = richRepository();
    CLProtoUnitUnicoded copy(repo.get(), "odd unit \"x\"");
    const CLProtoUnitUnicoded* original = unicodeUnitOf(*repo, "odd unit \"x\"");
    QCOMPARE(copy.unicodeSymbol(), original->unicodeSymbol());
    QCOMPARE(copy.unicodeSymbolPartSucceedingSIPrefix(), original->unicodeSymbolPartSucceedingSIPrefix());
    QCOMPARE(copy.prefixExponent(), -2);
    // An unknown name and a null repository must both end in the same empty unit: no texts, no
    // prefix allowed, exponent 1 and noPrefix.
    CLProtoUnitUnicoded missing(repo.get(), "none");
    CLProtoUnitUnicoded fromNull(nullptr, "metre");
    for (const CLProtoUnitUnicoded* empty : {&missing, &fromNull}) {
        QCOMPARE(empty->unitWithoutPrefix(), std::string());
        QVERIFY(!empty->isPrefixPossible());
        QCOMPARE(empty->prefixExponent(), 1);
        QCOMPARE(empty->preferredPrefix(), noPrefix);
        QVERIFY(empty->unicodeName().isEmpty() && empty->unicodeSymbol().isEmpty());
    }
    // Assigning the unit to itself must keep its texts; an assignment that cleared the target
    // first would lose them.
    CLProtoUnitUnicoded& self = copy;
    copy = self;
    QCOMPARE(copy.unicodeName(), original->unicodeName());
}

void TestUnitFile::groupReadOnItsOwn()
{
    std::ostringstream out;
    // The temporary repository lives until the end of this statement, so the group pointer stays
    // valid during save() but must not be kept.
    richRepository()->unitGroup("Length \"L\"")->save(out);
    std::istringstream in(out.str());
    CLUnitGroupUnicoded group(in);
    QVERIFY(group.readOk());
    QCOMPARE(group.unitGroupName(), std::string("Length \"L\""));
    // Half a group record must be reported through readOk(), since a group read alone has no
    // repository to hold the error.
    std::istringstream cut(out.str().substr(0, out.str().size() / 2));
    CLUnitGroupUnicoded broken(cut);
    QVERIFY(!broken.readOk());
}

// Runs the tests without a graphical application object. The include behind it brings in the code
// moc generates for a Q_OBJECT class declared in a source file.
QTEST_GUILESS_MAIN(TestUnitFile)
#include "tst_unitfile.moc"
