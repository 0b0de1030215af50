// Faults that sequences of unit repository edits found: each row is the smallest edit that broke a rule.

#include "CoreEditCheck.h"
#include "StandardUnits.h"
#include "UnicodeUnits.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace OrvaneNamespace;

// Tries field values at and beyond the limits of a unit repository and checks whether they are
// taken or refused. Closures built by the data function change the existing unit ampere through a
// setter, or add a new unit or group, and turn the outcome into an int code. For each row the test
// function reads the standard units again and passes the closure to checkUnitRepositoryEdit with
// the expected code. Several refusals have a neighbouring row with an allowed value, so a
// repository that refused everything would fail too.
typedef std::function<int(CLProtoUnitPUGroupRepositoryUnicoded&)> UnitEdit;
// Needed for addColumn and QFETCH, which carry the closure in a QVariant.
Q_DECLARE_METATYPE(UnitEdit)

namespace {
// The unit editor's way: a setter on the repository's unit, then the groups' copies follow. The
// setters answer nothing, so the row answers ewOk when the field took the value.
template <typename Set, typename Get> UnitEdit unitSetter(Set set, Get took)
{
    // Copies both callables into the closure, since it is called long after the data function has
    // returned.
    return [=](CLProtoUnitPUGroupRepositoryUnicoded& r) {
        // The pointer leads to the repository's own unit, so the setter changes the repository
        // directly and took reads the same object.
        CLProtoUnit* u = r.protoUnit("ampere");
        if (!u)
            return int(ewNoSuchComponent);
        set(*u);
        // Runs after a refused setter too, and before took is asked, so the answer describes the
        // unit as it stands once the groups have been updated.
        r.spreadProtoUnitChange("ampere");
        return int(took(*u) ? ewOk : ewOkNothingChanged);
    };
}
} // namespace

// The test slot runs once for each row that the _data slot of the same name adds.
class TestCoreUnitEditRegressions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsTheFileCannotHoldAreRefused_data();
    void fieldsTheFileCannotHoldAreRefused();
};

void TestCoreUnitEditRegressions::fieldsTheFileCannotHoldAreRefused_data()
{
    QTest::addColumn<UnitEdit>("edit");
    QTest::addColumn<int>("expected");
    // The first byte, 0xA6, is a continuation byte in UTF-8 and cannot begin a character, so the
    // text is invalid from its start.
    const std::string bad = "\xA6\xA2\xA6\x14";
    // 1001 and, in the next row, -1001 are the first values outside the range; 1000 further down
    // is the last one inside it.
    QTest::newRow("prefix exponent beyond 1000") << unitSetter([](CLProtoUnit& u) { u.setPrefixExponent(1001); },
                                                               [](const CLProtoUnit& u) { return u.prefixExponent() == 1001; })
                                                 << int(ewOkNothingChanged);
    QTest::newRow("prefix exponent below -1000") << unitSetter([](CLProtoUnit& u) { u.setPrefixExponent(-1001); },
                                                               [](const CLProtoUnit& u) { return u.prefixExponent() == -1001; })
                                                 << int(ewOkNothingChanged);
    QTest::newRow("prefix exponent 1000 still goes in")
        << unitSetter([](CLProtoUnit& u) { u.setPrefixExponent(1000); },
                      [](const CLProtoUnit& u) { return u.prefixExponent() == 1000; })
        << int(ewOk);
    // The cast gets a number without a matching prefix past the compiler, and the getter is
    // compared with the same plain number.
    QTest::newRow("preferred prefix code that is no prefix")
        << unitSetter([](CLProtoUnit& u) { u.setPreferredPrefix(static_cast<EnSIPrefixes>(21)); },
                      [](const CLProtoUnit& u) { return u.preferredPrefix() == 21; })
        << int(ewOkNothingChanged);
    QTest::newRow("preferred prefix yotta still goes in")
        << unitSetter([](CLProtoUnit& u) { u.setPreferredPrefix(yotta); },
                      [](const CLProtoUnit& u) { return u.preferredPrefix() == yotta; })
        << int(ewOk);
    QTest::newRow("usage code that is no usage")
        << unitSetter([](CLProtoUnit& u) { u.setUsageInSI(static_cast<EnUnitUseInSI>(5)); },
                      [](const CLProtoUnit& u) { return u.usageInSI() == 5; })
        << int(ewOkNothingChanged);
    // One character over the limit, the shortest text that has to be refused for its length.
    const std::string huge(csMaxNameLength + 1, 's');
    // Both lambdas hold their own copy of the long text, because the local string ends with this
    // function.
    QTest::newRow("symbol too long") << unitSetter([=](CLProtoUnit& u) { u.setUnitSymbolWithoutPrefix(huge); },
                                                   [=](const CLProtoUnit& u) { return u.symbolWithoutPrefix() == huge; })
                                     << int(ewOkNothingChanged);
    QTest::newRow("symbol not UTF-8") << unitSetter([=](CLProtoUnit& u) { u.setUnitSymbolWithoutPrefix(bad); },
                                                    [=](const CLProtoUnit& u) { return u.symbolWithoutPrefix() == bad; })
                                      << int(ewOkNothingChanged);
    QTest::newRow("name part not UTF-8") << unitSetter([=](CLProtoUnit& u) { u.setNamePartSucceedingSIPrefix(bad); },
                                                       [=](const CLProtoUnit& u) {
                                                           return u.namePartSucceedingSIPrefix() == bad;
                                                       })
                                         << int(ewOkNothingChanged);
    // The reader counts a Unicode text's code units.
    auto newUnit = [](const QString& unicodeName) {
        // The inner closure copies the name, as the parameter is only a reference to the caller's
        // temporary.
        return UnitEdit([=](CLProtoUnitPUGroupRepositoryUnicoded& r) {
            return int(r.addUnit(new CLProtoUnitUnicoded("fresh", "f", true, 1, unicodeName, "f", noPrefix)) ? ewOk
                                                                                                            : ewNotOk);
        });
    };
    // QChar(0xE9) is one UTF-16 code unit but two bytes in UTF-8. The name at the limit in the
    // next row therefore has twice csMaxNameLength bytes, and would be refused if bytes were
    // counted.
    QTest::newRow("new unit with a Unicode name too long")
        << newUnit(QString(int(csMaxNameLength) + 1, QChar(0xE9))) << int(ewNotOk);
    QTest::newRow("new unit with a Unicode name at the limit")
        << newUnit(QString(int(csMaxNameLength), QChar(0xE9))) << int(ewOk);
    // The exponent goes in through the constructor, which gives no answer, so the refusal has to
    // show in what addUnit returns.
    QTest::newRow("new unit with an exponent beyond 1000") << UnitEdit([](CLProtoUnitPUGroupRepositoryUnicoded& r) {
        return int(r.addUnit(new CLProtoUnitUnicoded("fresh", "f", true, 1001, "fresh", "f", noPrefix)) ? ewOk : ewNotOk);
    }) << int(ewNotOk);
    QTest::newRow("new unit with a prefix code that is no prefix") << UnitEdit([](CLProtoUnitPUGroupRepositoryUnicoded& r) {
        return int(r.addUnit(new CLProtoUnitUnicoded("fresh", "f", true, 1, "fresh", "f", static_cast<EnSIPrefixes>(31)))
                       ? ewOk
                       : ewNotOk);
    }) << int(ewNotOk);
    QTest::newRow("new group with a prefix code that is no prefix") << UnitEdit([](CLProtoUnitPUGroupRepositoryUnicoded& r) {
        // The group rests on ampere, a unit the repository has, which leaves the prefix code as
        // the reason for the refusal.
        auto* g = new CLUnitGroupUnicoded("Fresh", r.protoUnit("ampere"), static_cast<EnSIPrefixes>(21));
        return int(r.addUnitGroup(g) ? ewOk : ewNotOk);
    }) << int(ewNotOk);
    // Same name and unit as the row above with a real prefix, which shows that neither of those
    // caused the refusal there.
    QTest::newRow("new group with kilo still goes in") << UnitEdit([](CLProtoUnitPUGroupRepositoryUnicoded& r) {
        return int(r.addUnitGroup(new CLUnitGroupUnicoded("Fresh", r.protoUnit("ampere"), kilo)) ? ewOk : ewNotOk);
    }) << int(ewOk);
}

void TestCoreUnitEditRegressions::fieldsTheFileCannotHoldAreRefused()
{
    QFETCH(UnitEdit, edit);
    QFETCH(int, expected);
    std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> repo = readStandardUnits();
    // Stops the row when the standard units could not be read; the next line dereferences the
    // pointer.
    QVERIFY(repo);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] { return edit(*repo); }, expected));
}

QTEST_GUILESS_MAIN(TestCoreUnitEditRegressions)
#include "tst_core_uniteditregressions.moc"
