/*
 * Checks a number editor through its setters, its inner line edit and simulated keys, comparing
 * the text, value(), the cursor and the signals sent. Table-driven tests come in pairs: a slot
 * ending in _data fills the rows, and QtTest runs the slot of the same name once for each row,
 * with a new box. The expected texts rely on the C locale that initTestCase() sets before the
 * other tests; one test changes it for a moment and puts it back. Tests with keys need an active
 * window and the focus first, which showFocused() provides.
 */
#include "DoubleSpinBox.h"
#include "stringConstants.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <cfloat>

// QtTest can keep a type in a table column only if the meta-type system knows it. The macro must
// stand at global scope and before the first use of the type.
Q_DECLARE_METATYPE(CLDoubleSpinBox::EnNumberRepresentationFormat)
Q_DECLARE_METATYPE(QValidator::State)

using Format = CLDoubleSpinBox::EnNumberRepresentationFormat;

// edit() and showFocused() stay out of the slots section, because QtTest would run private slots
// without arguments as tests.
class TestDoubleSpinBox : public QObject {
    Q_OBJECT

private:
    // The text is read and set in the inner line edit, so the checks see exactly what is
    // displayed.
    static CLJumpLineEdit* edit(CLDoubleSpinBox& box) { return box.findChild<CLJumpLineEdit*>(); }
    static void showFocused(CLDoubleSpinBox& box);

private Q_SLOTS:
    void initTestCase();
    void newEditor();
    void render_data();
    void render();
    void otherLocale_data();
    void otherLocale();
    void readText_data();
    void readText();
    void validation_data();
    void validation();
    void typedRefusalKeepsText();
    void clampingSetters();
    void formatKeys_data();
    void formatKeys();
    void toggleKeys();
    void prefixKeysAndC();
    void firstKeyDropped();
    void endJumps();
    void exponentJumps();
    void stepping_data();
    void stepping();
    void steppingAtLimits();
    void focusReportsFormat();
    void cleaningPaste();
};

void TestDoubleSpinBox::initTestCase()
{
    // A widget takes the default locale when it is built, so this must happen before the first box
    // exists.
    QLocale::setDefault(QLocale::c());
    // Lets QSignalSpy record the QWidget* that spinboxFormatUpdated carries.
    qRegisterMetaType<QWidget*>();
}

// A failing check in here marks the test as failed but returns just from this helper; the calling
// test goes on.
void TestDoubleSpinBox::showFocused(CLDoubleSpinBox& box)
{
    box.show();
    QApplication::setActiveWindow(&box);
    // A widget has the focus only inside the active window, and activation arrives through the
    // event loop. So the wait comes before setFocus().
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box.hasFocus());
}

void TestDoubleSpinBox::newEditor()
{
    CLDoubleSpinBox box;
    // Zero at 15 digits in engineering form: the point stays without decimals, and an exponent of
    // 0 is written as a bare "e+". The whole text is selected, so the first character typed
    // replaces it.
    QCOMPARE(edit(box)->text(), QStringLiteral("0.e+"));
    QCOMPARE(edit(box)->selectedText(), QStringLiteral("0.e+"));
    QCOMPARE(box.numberRepresentationFormat(), CLDoubleSpinBox::ENG);
    QVERIFY(box.thousandSeparatorEnabled());
    QVERIFY(box.validatePrecisionEnabled());
    QVERIFY(box.autoReformat());
}

// Numbers are grouped by blanks, but only where a part has more than four digits: 12345 becomes
// "12 345" while 1234 stays as it is, and the decimals in "1.2345" stay together while "1.234 567
// 89" is split.
void TestDoubleSpinBox::render_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("readBack");

    struct Row {
        const char* name;
        double value;
        const char* sci;
        const char* eng;
        const char* fix;
    };
    // Engineering form needs an exponent that is a multiple of 3. For 1000 it is 3 already, giving
    // "1.e+3". For -0.05 it is -2, so it drops to -3 and the point moves one place to the right:
    // "-50e-3". A shifted text such as "12e0" carries no plus sign.
    const Row table[] = {{"0", 0, "0e+", "0.e+", "0"},
                         {"1.5", 1.5, "1.5e+", "1.5e+", "1.5"},
                         {"12", 12, "1.2e+1", "12e0", "12"},
                         {"1000", 1000, "1e+3", "1.e+3", "1000"},
                         {"12345", 12345, "1.2345e+4", "12.345e3", "12 345"},
                         {"0.001", 0.001, "1e-3", "1.e-3", "0.001"},
                         {"-0.05", -0.05, "-5e-2", "-50e-3", "-0.05"},
                         {"123456.789", 123456.789, "1.234 567 89e+5", "123.456 789e3", "123 456.789"},
                         {"-12345", -12345, "-1.2345e+4", "-12.345e3", "-12 345"},
                         {"1234", 1234, "1.234e+3", "1.234e+3", "1234"}};
    // Ten values give thirty rows. Fifteen digits hold each of them in full, so the value read
    // back equals the value set. The plain literals fit the text column because QtTest stores a
    // const char* as a QString.
    for (const Row& r : table) {
        QTest::addRow("SCI %s", r.name) << r.value << 15 << CLDoubleSpinBox::SCI << r.sci << r.value;
        QTest::addRow("ENG %s", r.name) << r.value << 15 << CLDoubleSpinBox::ENG << r.eng << r.value;
        QTest::addRow("FIX %s", r.name) << r.value << 15 << CLDoubleSpinBox::FIX << r.fix << r.value;
    }
    // The significand is positional and the text has one exponent.
    QTest::newRow("ENG 0.05 p1") << 0.05 << 1 << CLDoubleSpinBox::ENG << "50e-3" << 0.05;
    QTest::newRow("ENG 0.05 p2") << 0.05 << 2 << CLDoubleSpinBox::ENG << "50e-3" << 0.05;
    // Two digits of 123 are 1.2e2. Moving the point two places leaves a gap that a zero fills, so
    // the text is "120e0" and the box then holds 120.
    QTest::newRow("ENG 123 p2") << 123.0 << 2 << CLDoubleSpinBox::ENG << "120e0" << 120.0;
    QTest::newRow("ENG -0.0123 p1") << -0.0123 << 1 << CLDoubleSpinBox::ENG << "-10e-3" << -0.01;
    // One rounding to the precision.
    QTest::newRow("SCI 1234.5 p3") << 1234.5 << 3 << CLDoubleSpinBox::SCI << "1.23e+3" << 1230.0;
    QTest::newRow("ENG 1234.5 p3") << 1234.5 << 3 << CLDoubleSpinBox::ENG << "1.23e+3" << 1230.0;
    // Three digits cannot write the four places before the point, so the fixed format falls back
    // to an exponent, here with two digits.
    QTest::newRow("FIX 1234.5 p3") << 1234.5 << 3 << CLDoubleSpinBox::FIX << "1.23e+03" << 1230.0;
    // Exactly Precision significant digits, also with an exponent that is a multiple of 3.
    QTest::newRow("ENG 10/3 p15") << 10.0 / 3 << 15 << CLDoubleSpinBox::ENG << "3.333 333 333 333 33e+"
                                  << 3.33333333333333;
    QTest::newRow("ENG 10000/3 p15") << 10000.0 / 3 << 15 << CLDoubleSpinBox::ENG
                                     << "3.333 333 333 333 33e+3" << 3333.33333333333;
    QTest::newRow("SCI 10/3 p15") << 10.0 / 3 << 15 << CLDoubleSpinBox::SCI << "3.333 333 333 333 33e+"
                                  << 3.33333333333333;
    // At one digit the trailing point is left out too: "1e+" here, but "1.e+3" at 15 digits.
    QTest::newRow("ENG 1.25 p1") << 1.25 << 1 << CLDoubleSpinBox::ENG << "1e+" << 1.0;
    QTest::newRow("SCI 0 p1") << 0.0 << 1 << CLDoubleSpinBox::SCI << "0e+" << 0.0;
    QTest::newRow("ENG 0 p1") << 0.0 << 1 << CLDoubleSpinBox::ENG << "0e+" << 0.0;
    // The ends of the range stay inside it when read back.
    QTest::newRow("SCI max") << DBL_MAX << 15 << CLDoubleSpinBox::SCI << "1.797 693 134 862 31e+308"
                             << 1.79769313486231e308;
    // Rounded to 15 digits, DBL_MAX would end in 232 and lie above the largest double, so it would
    // read back as infinity. The last digit is therefore lowered to 231. The exponent 308 is 306
    // plus 2, which puts three digits before the point.
    QTest::newRow("ENG -max") << -DBL_MAX << 15 << CLDoubleSpinBox::ENG << "-179.769 313 486 231e306"
                              << -1.79769313486231e308;
    QTest::newRow("FIX max") << DBL_MAX << 15 << CLDoubleSpinBox::FIX << "1.797 693 134 862 31e+308"
                             << 1.79769313486231e308;
    // The nearest one-digit number would be 2e+308, which no double can hold, so 1e+308 is
    // expected.
    QTest::newRow("SCI max p1") << DBL_MAX << 1 << CLDoubleSpinBox::SCI << "1e+308" << 1e308;
    // The 15 digits look different from 5e-324, but both read as the same smallest double.
    QTest::newRow("SCI smallest") << 5e-324 << 15 << CLDoubleSpinBox::SCI << "4.940 656 458 412 47e-324"
                                  << 5e-324;
}

void TestDoubleSpinBox::render()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(Format, format);
    QFETCH(QString, text);
    QFETCH(double, readBack);
    CLDoubleSpinBox box;
    box.setPrecision(precision);
    box.setNumberRepresentationFormat(format);
    box.setValue(value);
    QCOMPARE(edit(box)->text(), text);
    // value() gives the number the text shows, not the one handed to setValue().
    QCOMPARE(box.value(), readBack);
    // The box must accept what it writes itself, bare "e+" and blanks included. validate() takes
    // text and position by reference and may change them, hence the copies.
    if (precision == 15) {
        QString shown = edit(box)->text();
        int pos = 0;
        QCOMPARE(box.validate(shown, pos), QValidator::Acceptable);
    }
}

// The decimal sign comes from the locale but the group separator does not: German would use a
// point, yet the blank stays.
void TestDoubleSpinBox::otherLocale_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("FIX") << 123456.789 << CLDoubleSpinBox::FIX << "123 456,789";
    QTest::newRow("ENG shifted") << 12345.5 << CLDoubleSpinBox::ENG << "12,3455e3";
    QTest::newRow("ENG trailing point") << 1000.0 << CLDoubleSpinBox::ENG << "1,e+3";
    QTest::newRow("SCI") << -0.00125 << CLDoubleSpinBox::SCI << "-1,25e-3";
}

// A locale with a decimal comma: the text uses it, and reads back as the value shown.
void TestDoubleSpinBox::otherLocale()
{
    QFETCH(double, value);
    QFETCH(Format, format);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CLDoubleSpinBox box;
    // The default goes back right after the box is built. A failing check leaves the function at
    // once and would otherwise pass German on to the later tests. The comma in the texts shows
    // that the box keeps the locale it was built with.
    QLocale::setDefault(QLocale::c());
    box.setNumberRepresentationFormat(format);
    box.setValue(value);
    QCOMPARE(edit(box)->text(), text);
    QCOMPARE(box.value(), value);
    QString shown = text;
    int pos = 0;
    QCOMPARE(box.validate(shown, pos), QValidator::Acceptable);
}

// Reading is lenient, so each unfinished text still gives a number. A missing exponent counts as
// 0, and a missing significand as 0, which is why "E5" is 0 and not 100000.
void TestDoubleSpinBox::readText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("trailing sign exponent") << "1.5E+" << 1.5;
    QTest::newRow("exponent only") << "E5" << 0.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("minus point") << "-." << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("separated") << "12 345" << 12345.0;
    QTest::newRow("engineering") << "-50e-3" << -0.05;
    // The comma counts as a decimal sign even though the box works in the C locale.
    QTest::newRow("comma point") << "1,5" << 1.5;
    QTest::newRow("trailing point") << "1.e+3" << 1000.0;
    // Reading does not limit the value: a number too large becomes infinity, and one too small
    // becomes 0.
    QTest::newRow("overflow") << "1e999" << qInf();
    QTest::newRow("underflow") << "1e-999" << 0.0;
}

void TestDoubleSpinBox::readText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    CLDoubleSpinBox box;
    // A new box already holds 0, so without the 7 the rows that expect 0 would pass even if the
    // text were never read.
    edit(box)->setText(QStringLiteral("7"));
    edit(box)->setText(text);
    QCOMPARE(box.value(), value);
}

void TestDoubleSpinBox::validation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("separators");
    QTest::addColumn<bool>("precisionCheck");
    QTest::addColumn<bool>("rangeCheck");
    QTest::addColumn<QValidator::State>("state");
    QTest::addColumn<QString>("message");

    const QString inv = QOrvaneNamespace::InvChar;
    const double lo = -DBL_MAX, hi = DBL_MAX;
    // Invalid text is refused while typing. Intermediate text may stand, because further typing
    // can still make it fit.
    const QValidator::State ok = QValidator::Acceptable, bad = QValidator::Invalid, mid = QValidator::Intermediate;
    QTest::newRow("leading zero") << "01" << lo << hi << true << true << true << bad
                                  << "01 is not a valid number, erase leading 0 first!";
    // Only a leading zero before another digit gets the message about erasing it; a second zero
    // gets the general one.
    QTest::newRow("double zero") << "00" << lo << hi << true << true << true << bad << inv + ".";
    // The sign rule follows the range. With a minimum of 0 no minus is allowed, and with a maximum
    // below 0 the minus is required.
    QTest::newRow("minus when min>=0") << "-1" << 0.0 << hi << true << true << true << bad
                                       << inv + " or negative value.";
    QTest::newRow("no minus when max<0") << "1" << lo << -1.0 << true << true << true << bad
                                         << inv + " or positive value.";
    QTest::newRow("letter") << "1x" << lo << hi << true << true << true << bad << inv + ".";
    // Texts that one passes through while typing a number count as acceptable, and readText()
    // shows the value each of them has.
    QTest::newRow("open exponent") << "1.5E+" << lo << hi << true << true << true << ok << "";
    QTest::newRow("exponent alone") << "E5" << lo << hi << true << true << true << ok << "";
    QTest::newRow("point first") << ".5" << lo << hi << true << true << true << ok << "";
    QTest::newRow("minus point") << "-." << lo << hi << true << true << true << ok << "";
    QTest::newRow("empty") << "" << lo << hi << true << true << true << ok << "";
    // An empty text reads as 0, which lies below 1. The message puts the typed text in front, so
    // here it begins with a blank.
    QTest::newRow("empty outside") << "" << 1.0 << hi << true << true << true << mid
                                   << " is out of range [1, 1.79769e+308].";
    QTest::newRow("4 exponent digits") << "1E1234" << lo << hi << true << true << true << bad
                                       << "Maximum number of exponent digits is 3.";
    // The limit of three exponent digits holds even with the precision check off.
    QTest::newRow("4 exponent digits, no precision check")
        << "1E-1234" << lo << hi << true << false << true << bad << "Maximum number of exponent digits is 3.";
    QTest::newRow("16 digits") << "1234567890123456" << lo << hi << true << true << true << bad
                               << "Maximum number of significand digits is 15.";
    // With the precision check off, 16 digits are still refused, but by another rule with its own
    // message.
    QTest::newRow("16 digits, no precision check")
        << "1234567890.123456" << lo << hi << true << false << true << bad
        << "Maximum number of significant digits is 15 (machine precision).";
    // Counting starts at the first digit that is not zero: 123456789012345 makes exactly 15.
    QTest::newRow("leading zeros do not count") << "0.000123456789012345" << lo << hi << true << true << true
                                                << ok << "";
    QTest::newRow("space, separators off") << "1 5" << lo << hi << false << true << true << bad << inv + ".";
    QTest::newRow("space, separators on") << "1 5" << lo << hi << true << true << true << ok << "";
    // Too large, but not Invalid: deleting a digit would bring 500 back into the range.
    QTest::newRow("above maximum") << "500" << lo << 100.0 << true << true << true << mid
                                   << "500 is out of range [-1.79769e+308, 100].";
    // Read as 12, which is below 20. The message quotes the text with its blank, not the number.
    QTest::newRow("below minimum, text as typed") << "1 2" << 20.0 << 30.0 << true << true << true << mid
                                                  << "1 2 is out of range [20, 30].";
    // The range of double is tested even with the range check off, and the result is Invalid, not
    // Intermediate.
    QTest::newRow("double overflow") << "1E999" << lo << hi << true << true << false << bad
                                     << "1E999 is out of range [-1.79769e+308, 1.79769e+308] of double "
                                        "precision of this computer.";
    QTest::newRow("no range check") << "500" << lo << 100.0 << true << true << false << ok << "";
}

void TestDoubleSpinBox::validation()
{
    QFETCH(QString, text);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, separators);
    QFETCH(bool, precisionCheck);
    QFETCH(bool, rangeCheck);
    QFETCH(QValidator::State, state);
    QFETCH(QString, message);
    CLDoubleSpinBox box;
    // The last argument makes the box take the limits as given. The new box holds 0, and without
    // it a range such as 20 to 30 would be widened to include that value.
    box.setRange(minimum, maximum, true);
    box.enableThousandSeparator(separators);
    box.enableValidatePrecision(precisionCheck);
    box.enableValidateRange(rangeCheck);
    // Created after the setters, so that only the one call of validate() is counted.
    QSignalSpy memo(&box, &CLDoubleSpinBox::invalidMemo);
    QString input = text;
    int pos = 0;
    QCOMPARE(box.validate(input, pos), state);
    // The signal is sent for acceptable text as well, then with an empty message, so a listener
    // can clear an earlier one.
    QCOMPARE(memo.count(), 1);
    QCOMPARE(memo.at(0).at(0).toString(), message);
}

void TestDoubleSpinBox::typedRefusalKeepsText()
{
    CLDoubleSpinBox box;
    box.setMaximum(100);
    showFocused(box);
    edit(box)->clear();
    QSignalSpy memo(&box, &CLDoubleSpinBox::invalidMemo);
    // The 0 is accepted, then "01" is Invalid and the 1 never gets into the text. The message
    // still names the refused text.
    QTest::keyClicks(&box, QStringLiteral("01"));
    QCOMPARE(edit(box)->text(), QStringLiteral("0"));
    QCOMPARE(memo.last().at(0).toString(), QStringLiteral("01 is not a valid number, erase leading 0 first!"));
    edit(box)->clear();
    // 5 and 50 lie inside the range. 500 does not, but it is Intermediate, so it stays and is not
    // pulled down to 100 during typing.
    QTest::keyClicks(&box, QStringLiteral("500"));
    QCOMPARE(edit(box)->text(), QStringLiteral("500"));
    QCOMPARE(box.value(), 500.0); // follows the text while typing
    QCOMPARE(memo.last().at(0).toString(), QStringLiteral("500 is out of range [-1.79769e+308, 100]."));
}

void TestDoubleSpinBox::clampingSetters()
{
    CLDoubleSpinBox box;
    // Values outside the allowed span are moved to its nearer end: 1 to 15 for the precision, 0 to
    // 3 for the exponent digits.
    box.setPrecision(0);
    QCOMPARE(box.precision(), 1);
    box.setPrecision(20);
    QCOMPARE(box.precision(), 15);
    box.setExponentPrecision(-1);
    QCOMPARE(box.exponentPrecision(), 0);
    box.setExponentPrecision(7);
    QCOMPARE(box.exponentPrecision(), 3);

    box.setValue(1.0 / 3);
    QCOMPARE(box.value(), 0.333333333333333);
    box.setValue(1.0 / 3); // the same text again: still the value shown
    QCOMPARE(box.value(), 0.333333333333333);

    box.setValue(3);
    // With false the limit gives way to the value: the box holds 3, so the minimum stops at 3.
    // With true the minimum becomes 5 and the value stays outside the range.
    box.setMinimum(5, false);
    QCOMPARE(box.minimum(), 3.0);
    box.setMinimum(5, true);
    QCOMPARE(box.minimum(), 5.0);
    QCOMPARE(box.value(), 3.0);
    // Limits given in the wrong order are swapped.
    box.setRange(10, -10, false);
    QCOMPARE(box.minimum(), -10.0);
    QCOMPARE(box.maximum(), 10.0);
    // The value is still 3, so the lower limit 4 is moved down to it, while 8 is taken as it is.
    box.setRange(4, 8, false);
    QCOMPARE(box.minimum(), 3.0);
    QCOMPARE(box.maximum(), 8.0);
}

// The modifier rows show that Shift or Control makes no difference to the format keys.
void TestDoubleSpinBox::formatKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("S") << int(Qt::Key_S) << int(Qt::NoModifier) << CLDoubleSpinBox::SCI << "1.2345e+4";
    QTest::newRow("F") << int(Qt::Key_F) << int(Qt::NoModifier) << CLDoubleSpinBox::FIX << "12 345";
    QTest::newRow("shift F") << int(Qt::Key_F) << int(Qt::ShiftModifier) << CLDoubleSpinBox::FIX << "12 345";
    QTest::newRow("control S") << int(Qt::Key_S) << int(Qt::ControlModifier) << CLDoubleSpinBox::SCI
                               << "1.2345e+4";
}

void TestDoubleSpinBox::formatKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Format, format);
    QFETCH(QString, text);
    CLDoubleSpinBox box;
    box.setValue(12345);
    showFocused(box);
    QSignalSpy updated(&box, &CLDoubleSpinBox::spinboxFormatUpdated);
    QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box.numberRepresentationFormat(), format);
    QCOMPARE(edit(box)->text(), text);
    // A change of format rewrites the text and leaves the number alone.
    QCOMPARE(box.value(), 12345.0);
    QCOMPARE(updated.count(), 1);
    // The signal names the box that sent it, so a listener serving several boxes can tell them
    // apart.
    QCOMPARE(updated.at(0).at(0).value<QWidget*>(), &box);

    QTest::keyClick(&box, Qt::Key_G);
    QCOMPARE(box.numberRepresentationFormat(), CLDoubleSpinBox::ENG);
    QCOMPARE(edit(box)->text(), QStringLiteral("12.345e3"));
    QCOMPARE(updated.count(), 2);
}

void TestDoubleSpinBox::toggleKeys()
{
    CLDoubleSpinBox box;
    // In fixed format 12345 has five digits before the point, so the group separator can be seen
    // coming and going.
    box.setNumberRepresentationFormat(CLDoubleSpinBox::FIX);
    box.setValue(12345);
    showFocused(box);
    QSignalSpy updated(&box, &CLDoubleSpinBox::spinboxFormatUpdated);

    QTest::keyClick(&box, Qt::Key_T);
    QCOMPARE(edit(box)->text(), QStringLiteral("12345"));
    QVERIFY(!box.thousandSeparatorEnabled());
    QTest::keyClick(&box, Qt::Key_T);
    QCOMPARE(edit(box)->text(), QStringLiteral("12 345"));
    QVERIFY(box.thousandSeparatorEnabled());
    QCOMPARE(updated.count(), 2);

    // P and M change no text here, but each reports once, which brings the count from 2 to 4.
    QTest::keyClick(&box, Qt::Key_P);
    QVERIFY(!box.validatePrecisionEnabled());
    QTest::keyClick(&box, Qt::Key_M);
    QVERIFY(!box.autoReformat());
    QCOMPARE(updated.count(), 4);
    QCOMPARE(updated.last().at(0).value<QWidget*>(), &box);

    // R re-renders without reporting a format change.
    edit(box)->setText(QStringLiteral("12345.5"));
    // M has just switched automatic reformatting off, yet R still renders the text on request.
    QTest::keyClick(&box, Qt::Key_R);
    QCOMPARE(edit(box)->text(), QStringLiteral("12 345.5"));
    QCOMPARE(updated.count(), 4);
}

void TestDoubleSpinBox::prefixKeysAndC()
{
    CLDoubleSpinBox box;
    box.setValue(1.5);
    showFocused(box);
    QSignalSpy revert(&box, &CLDoubleSpinBox::pleaseRevertAutoSIPrefix);
    QSignalSpy preferred(&box, &CLDoubleSpinBox::pleaseReformatWithPreferredSIPrefix);
    QSignalSpy keyC(&box, &CLDoubleSpinBox::keyCWasPressed);
    QTest::keyClick(&box, Qt::Key_Q);
    QTest::keyClick(&box, Qt::Key_I);
    QCOMPARE(revert.count(), 0);
    QCOMPARE(preferred.count(), 0);
    QCOMPARE(edit(box)->text(), QStringLiteral("1.5e+"));
    box.setIsThisWidgetAlone(false);
    QTest::keyClick(&box, Qt::Key_Q);
    QTest::keyClick(&box, Qt::Key_I);
    QCOMPARE(revert.count(), 1);
    QCOMPARE(preferred.count(), 1);

    // With the whole text selected, an ordinary Ctrl+C would overwrite this marker. The box sends
    // keyCWasPressed instead, with or without Control.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    edit(box)->selectAll();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_C);
    QCOMPARE(keyC.count(), 2);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    QCOMPARE(edit(box)->text(), QStringLiteral("1.5e+"));
}

void TestDoubleSpinBox::firstKeyDropped()
{
    // Each key gets a new box, because only the first key after the box has received the focus is
    // dropped.
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Space}) {
        CLDoubleSpinBox box;
        box.enableThousandSeparator(true);
        box.setValue(12);
        showFocused(box);
        edit(box)->deselect();
        // The cursor stands behind the 2 of "12e0". The first key has no effect; the second
        // removes the 2 or puts a blank behind it.
        edit(box)->setCursorPosition(2);
        QTest::keyClick(&box, key);
        QCOMPARE(edit(box)->text(), QStringLiteral("12e0"));
        QTest::keyClick(&box, key);
        QCOMPARE(edit(box)->text(), key == Qt::Key_Backspace ? QStringLiteral("1e0") : QStringLiteral("12 e0"));
    }
}

void TestDoubleSpinBox::endJumps()
{
    CLDoubleSpinBox box;
    box.setValue(1.5);
    showFocused(box);
    QSignalSpy jumps(&box, &CLDoubleSpinBox::jumpRight);
    // Alone, the cursor wraps round from one end to the other and no jump is reported.
    edit(box)->setCursorPosition(edit(box)->text().size());
    QTest::keyClick(&box, Qt::Key_Right);
    QCOMPARE(edit(box)->cursorPosition(), 0);
    QTest::keyClick(&box, Qt::Key_Left);
    QCOMPARE(edit(box)->cursorPosition(), edit(box)->text().size());
    QCOMPARE(jumps.count(), 0);

    box.setIsThisWidgetAlone(false);
    // With neighbours, a cursor key at an end sends jumpRight: true for the right end, false for
    // the left. The final 0 typed here is there to show the rendering, since "2.50" becomes
    // "2.5e+".
    edit(box)->setText(QStringLiteral("2.50"));
    edit(box)->setCursorPosition(4);
    QTest::keyClick(&box, Qt::Key_Right);
    QCOMPARE(jumps.count(), 1);
    QCOMPARE(jumps.at(0).at(0).toBool(), true);
    QCOMPARE(edit(box)->text(), QStringLiteral("2.5e+")); // re-rendered first
    edit(box)->setCursorPosition(0);
    QTest::keyClick(&box, Qt::Key_Left);
    QCOMPARE(jumps.count(), 2);
    QCOMPARE(jumps.at(1).at(0).toBool(), false);
}

void TestDoubleSpinBox::exponentJumps()
{
    CLDoubleSpinBox box;
    box.setNumberRepresentationFormat(CLDoubleSpinBox::SCI);
    box.setValue(1.5e12);
    showFocused(box);
    QCOMPARE(edit(box)->text(), QStringLiteral("1.5e+12"));
    // Positions lie between characters: in "1.5e+12" position 3 is before the "e" and 4 behind it.
    edit(box)->setCursorPosition(4); // right after the mark
    QTest::keyClick(&box, Qt::Key_Left);
    QCOMPARE(edit(box)->cursorPosition(), 3);
    edit(box)->setCursorPosition(2); // one before the mark
    // An ordinary step from 2 would end at 3. Here the cursor also passes the "e" and stops at 4.
    QTest::keyClick(&box, Qt::Key_Right);
    QCOMPARE(edit(box)->cursorPosition(), 4);

    // With automatic reformatting off the extra step is gone, and the same key goes from 2 to 3.
    QTest::keyClick(&box, Qt::Key_M);
    QVERIFY(!box.autoReformat());
    edit(box)->setCursorPosition(4);
    QTest::keyClick(&box, Qt::Key_Left);
    QCOMPARE(edit(box)->cursorPosition(), 3);
    edit(box)->setCursorPosition(2);
    QTest::keyClick(&box, Qt::Key_Right);
    QCOMPARE(edit(box)->cursorPosition(), 3);
}

// The digit left of the cursor decides the size of the step. In "123.45" position 1 is behind the
// hundreds, so Up adds 100. Afterwards the cursor is again behind the same digit, even if the text
// has grown.
void TestDoubleSpinBox::stepping_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAfter");
    const Format fix = CLDoubleSpinBox::FIX, sci = CLDoubleSpinBox::SCI, eng = CLDoubleSpinBox::ENG;
    const int up = Qt::Key_Up, down = Qt::Key_Down;
    QTest::newRow("hundreds") << fix << 123.45 << 1 << up << 223.45 << "223.45" << 1;
    // At the end of the text the step is one place finer than the last digit: 0.5 becomes 0.51.
    QTest::newRow("append a digit") << fix << 0.5 << 3 << up << 0.51 << "0.51" << 3;
    // 99.5 plus 1 is one character longer, so the cursor goes from 2 to 3 to stay behind the
    // units.
    QTest::newRow("carry") << fix << 99.5 << 2 << up << 100.5 << "100.5" << 3;
    // The step runs through zero: 0.5 minus 1 is -0.5, and the new minus sign shifts the cursor by
    // one.
    QTest::newRow("borrow through zero") << fix << 0.5 << 1 << down << -0.5 << "-0.5" << 2;
    // The page keys make ten times the step of the arrow keys: behind the units that is 10.
    QTest::newRow("page up") << fix << 123.45 << 3 << int(Qt::Key_PageUp) << 133.45 << "133.45" << 3;
    QTest::newRow("separators") << fix << 12345.0 << 1 << up << 22345.0 << "22 345" << 1;
    // All 15 digits are in use, so no finer digit can be added and the key changes nothing.
    QTest::newRow("15 digits at end") << fix << 1.23456789012345 << 20 << up << 1.23456789012345
                                      << "1.234 567 890 123 45" << 20;
    QTest::newRow("exponent end") << sci << 1.5e12 << 7 << up << 1.5e13 << "1.5e+13" << 7;
    // Inside the exponent the step applies to the exponent itself: behind its tens it goes from 12
    // to 22. At the very end it is 1, with no digit added.
    QTest::newRow("exponent tens") << sci << 1.5e12 << 6 << up << 1.5e22 << "1.5e+22" << 6;
    QTest::newRow("exponent down") << sci << 1.5e12 << 7 << down << 1.5e11 << "1.5e+11" << 7;
    // The text is "12.345e3", so the first digit stands for ten thousands and the step is 10000.
    QTest::newRow("engineering exponent") << eng << 12345.0 << 1 << up << 22345.0 << "22.345e3" << 1;
}

void TestDoubleSpinBox::stepping()
{
    QFETCH(Format, format);
    QFETCH(double, value);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(double, expected);
    QFETCH(QString, text);
    QFETCH(int, cursorAfter);
    CLDoubleSpinBox box;
    box.setNumberRepresentationFormat(format);
    box.setValue(value);
    showFocused(box);
    // Without a selection, the cursor position alone decides which digit is stepped.
    edit(box)->deselect();
    edit(box)->setCursorPosition(cursor);
    QSignalSpy memo(&box, &CLDoubleSpinBox::invalidMemo);
    QTest::keyClick(&box, Qt::Key(key));
    QCOMPARE(box.value(), expected);
    QCOMPARE(edit(box)->text(), text);
    QCOMPARE(edit(box)->cursorPosition(), cursorAfter);
    // The row with 15 digits expects no change, so it makes no demand on the signal. In the others
    // the stepped text must have been found valid, which the empty message shows.
    if (value != expected) {
        QVERIFY(memo.count() >= 1);
        QCOMPARE(memo.last().at(0).toString(), QString());
    }
}

void TestDoubleSpinBox::steppingAtLimits()
{
    CLDoubleSpinBox box;
    box.setNumberRepresentationFormat(CLDoubleSpinBox::FIX);
    box.setRange(-200, 200);
    box.setValue(150);
    showFocused(box);
    edit(box)->deselect();
    // Behind the hundreds of "150" the step is 100. The result of 250 is beyond the limit, so the
    // value becomes 200.
    edit(box)->setCursorPosition(1);
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.value(), 200.0); // stops at the limit
    QCOMPARE(edit(box)->text(), QStringLiteral("200"));
    edit(box)->setCursorPosition(3);
    QTest::keyClick(&box, Qt::Key_Up); // no step fits any more
    QCOMPARE(box.value(), 200.0);
    box.setValue(-150);
    // Position 2 is behind the 1 of "-150", since the minus sign takes the first place; -250 is
    // cut to -200.
    edit(box)->setCursorPosition(2);
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.value(), -200.0);
    // Ten steps of 100 would lead from -200 to 800, so the value stops at the upper limit.
    QTest::keyClick(&box, Qt::Key_PageUp);
    QCOMPARE(box.value(), 200.0);

    // Keys cannot step a read-only box, even in a direction where the range has room.
    box.setReadOnly(true);
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.value(), 200.0);
}

void TestDoubleSpinBox::focusReportsFormat()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new CLDoubleSpinBox(true, &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The other field gets the focus first, so that the spy sees the box gain it and counts just
    // that one report.
    other->setFocus();
    QSignalSpy updated(box, &CLDoubleSpinBox::spinboxFormatUpdated);
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.at(0).at(0).value<QWidget*>(), box);

    box->setMaximum(10);
    box->setValue(5);
    // Setting the text directly gives a value that setValue() was not asked for, the same state as
    // after typing 500.
    box->findChild<CLJumpLineEdit*>()->setText(QStringLiteral("500")); // outside the range
    other->setFocus(Qt::MouseFocusReason);
    QVERIFY(box->hasFocus()); // a click does not take the focus from it
    QCOMPARE(box->value(), 500.0);
    QCOMPARE(updated.last().at(0).value<QWidget*>(), box);

    // Tab does leave the box, and on the way out 500 is pulled down to the maximum 10 and rendered
    // anew. The null pointer reports that no box is being edited now.
    other->setFocus(Qt::TabFocusReason);
    QVERIFY(other->hasFocus());
    QCOMPARE(updated.last().at(0).value<QWidget*>(), nullptr);
    QCOMPARE(box->value(), 10.0);
    QCOMPARE(box->findChild<CLJumpLineEdit*>()->text(), QStringLiteral("10e0"));
}

void TestDoubleSpinBox::cleaningPaste()
{
    CLDoubleSpinBox box;
    box.setValue(7);
    // Blanks and the comma are removed from pasted text, so 1,234.5 becomes 1234.5. Here the comma
    // separates groups, whereas in "1,5" set as text it is the decimal sign.
    QApplication::clipboard()->setText(QStringLiteral(" 1,234.5 "));
    // Called by name through the meta-object, which returns false if there is no such slot.
    QVERIFY(QMetaObject::invokeMethod(edit(box), "paste"));
    QCOMPARE(edit(box)->text(), QStringLiteral("1234.5"));
    QCOMPARE(box.value(), 1234.5);
}

// Builds the application object that widgets need and runs the slots. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDoubleSpinBox)
#include "tst_doublespinbox.moc"
