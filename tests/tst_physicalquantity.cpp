// The physical quantity box: values and limits across units and prefixes, the automatic SI prefix,
// focus and jumps, and the main window's number format indicators reading it.
#include "KalderMainWindow.h"
#include "ModalAnswerer.h"
#include "PhysicalQuantityBox.h"
#include "TestSettings.h"
#include "StandardUnits.h"
#include "UnicodeUnits.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QtTest>
#include <cfloat>
#include <memory>

using namespace OrvaneNamespace;

// Drives a physical quantity box through its own methods and through its child widgets, and checks
// that the shown number, the limits and the quantity in default units stay in step. The Quantity
// helper builds the box in a window and imitates a user's choices in its combo boxes. The unit
// groups come from one repository, which initTestCase must fill before a test can build a unit,
// while the settings object is renewed before each run. Tests with a matching _data function run
// once for each of its rows. The last test hands an editor to a main window and compares the
// status bar indicators with that editor's state.
Q_DECLARE_METATYPE(orva::EnSIPrefixes)
Q_DECLARE_METATYPE(std::string)

namespace {

// The box with its pieces in a window, beside a line edit outside it.
struct Quantity {
    // The window owns the box and the line edit through its layout, so the raw pointers below are
    // valid just as long as this struct lives.
    QWidget window;
    CLPhysicalQuantityBox* box;
    CLDoubleSpinBox* number;
    CLPhysicalUnitComboBox* unitPart;
    CLPrefixUnitComboBox* prefix;
    CLPrefixUnitComboBox* unit;
    CLConvertToolButton* button;
    QLineEdit* outside;

    // The prefix and unit boxes have the same class, so they are looked up by object name; a
    // search by type alone could return either. The unit is set last, when the pointers to the
    // parts are in place. A null unit is allowed and gives a box without units.
    explicit Quantity(CLUnit* u)
    {
        auto* layout = new QVBoxLayout(&window);
        box = new CLPhysicalQuantityBox(false);
        outside = new QLineEdit;
        layout->addWidget(box);
        layout->addWidget(outside);
        number = box->findChild<CLDoubleSpinBox*>();
        unitPart = box->findChild<CLPhysicalUnitComboBox*>();
        prefix = box->findChild<CLPrefixUnitComboBox*>("PrefixBox");
        unit = box->findChild<CLPrefixUnitComboBox*>("UnitBox");
        button = box->findChild<CLConvertToolButton*>("ConvertButton");
        box->setUnit(u);
    }
    // Returns false if the window does not become active in time. Focus tests must stop then,
    // because Qt gives keyboard focus only to widgets in the active window.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // The user's choice of a prefix or a unit in the boxes.
    void choosePrefix(EnSIPrefixes p)
    {
        // The row is found by the prefix stored in its data, so the tests do not depend on the
        // order of the list. A prefix that is not offered gives -1; QVERIFY then leaves only this
        // helper, and the calling test runs on with a recorded failure.
        const int i = prefix->findData(int(p), CLPhysicalUnitComboBox::PrefixRole);
        QVERIFY(i >= 0);
        prefix->setCurrentIndex(i);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand to imitate that choice.
        Q_EMIT prefix->activated(i);
    }
    void chooseUnit(const char* name)
    {
        // Units are matched by their standard name, such as "astronomicalUnit", not by the text
        // shown in the list.
        const int i = unit->findData(QString(name), CLPhysicalUnitComboBox::StdUnitNameRole);
        QVERIFY(i >= 0);
        unit->setCurrentIndex(i);
        Q_EMIT unit->activated(i);
    }
};

// The tolerance is relative to the larger magnitude: near 1500 it is 1.5e-9. Two zeros compare
// equal, but zero against any other number fails, as no absolute tolerance is added.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); }

} // namespace

class TestPhysicalQuantity : public QObject {
    Q_OBJECT

    std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> Repo;
    // Usable only after initTestCase has filled Repo, which is null until then.
    CLUnitGroup* group(const char* name) const { return Repo->unitGroup(name); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void withoutUnit();
    void valueAcrossUnitsAndPrefixes_data();
    void valueAcrossUnitsAndPrefixes();
    void keepValueInThisUnit();
    void limitsInDefaultUnits();
    void refusedLimits();
    void automaticSIPrefix_data();
    void automaticSIPrefix();
    void revertingTheAutomaticPrefix();
    void focusAndEditingFinished();
    void jumpsBetweenParts();
    void passThroughs();
    void statusBarIndicators_data();
    void statusBarIndicators();

private:
    std::unique_ptr<CLTestSettings> Settings;
};

void TestPhysicalQuantity::initTestCase()
{
    // Q_DECLARE_METATYPE lets a type be held in a QVariant; registering it at run time also makes
    // it known by name, which QSignalSpy relies on to record signal arguments.
    qRegisterMetaType<orva::EnSIPrefixes>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<QWidget*>();
    Repo = readStandardUnits();
    // A failure here makes Qt Test skip all the test functions, so none of them has to check Repo
    // again.
    QVERIFY(Repo);
}

// Qt Test calls this before each test function and again before each data row, so settings changed
// by one row are not carried on in the same object.
void TestPhysicalQuantity::init() { Settings = std::make_unique<CLTestSettings>(); }

void TestPhysicalQuantity::withoutUnit()
{
    Quantity q(nullptr);
    QVERIFY(!q.box->currentUnit());
    q.box->setValueInCurrentUnits(4.5);
    QCOMPARE(q.box->valueInDefaultUnits(), 4.5);
    // With no unit there is no default unit to convert from, so this call is expected to leave the
    // number at 4.5. Reading in default units, by contrast, gives the plain number, and the limits
    // pass through unchanged.
    q.box->setValueInDefaultUnits(7);
    QCOMPARE(q.box->valueInCurrentUnitsWithPrefix(), 4.5);
    q.box->setRangeInDefault(1, 9);
    QCOMPARE(q.box->minimumInCurrentUnitPrefix(), 1.0);
    QCOMPARE(q.box->maximumInCurrentUnitPrefix(), 9.0);
    q.box->setAutoReformat(true);
    q.box->setReformatUnitPrefixOnChangingBoxContents(true);
    // Even with both automatic options switched on, a box without a unit has no prefix to choose,
    // and the number must stay as it is.
    q.box->reformatWithPreferredSIPrefix();
    QCOMPARE(q.box->valueInCurrentUnitsWithPrefix(), 4.5);
}

void TestPhysicalQuantity::valueAcrossUnitsAndPrefixes_data()
{
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("startUnit");
    QTest::addColumn<int>("startPrefix");
    QTest::addColumn<double>("inDefault");
    // Steps: "p:<prefix>" or "u:<unit>", each with the number then shown.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<double>>("numbers");

    // The number after "p:" is the enumerator's value: 1500 m must read 1.5 after p:13 and 1.5e6
    // after p:7. The astronomical unit is expected without the earlier prefix, as 1500 /
    // 149597870700. An expected number of -1 means that the shown number is not checked, only the
    // quantity.
    QTest::newRow("length") << "Length" << "metre" << int(noPrefix) << 1500.0
                            << QStringList{"p:13", "p:7", "u:astronomicalUnit", "u:metre"}
                            << QList<double>{1.5, 1.5e6, 1500.0 / 149597870700.0, -1};
    // These units differ by an offset as well as a factor: 300 K is 300 - 273.15 = 26.85 degrees
    // Celsius, and 26.85 * 1.8 + 32 = 80.33 degrees Fahrenheit.
    QTest::newRow("temperature") << "Temperature" << "kelvin" << int(noPrefix) << 300.0
                                 << QStringList{"u:degreeCelsius", "u:degreeFahrenheit", "u:kelvin"}
                                 << QList<double>{26.85, 80.33, 300.0};
    // The default unit here carries a prefix itself: 2.0 is in kilograms, so plain grams must show
    // 2000.
    QTest::newRow("mass in kilograms") << "Mass" << "gram" << int(kilo) << 2.0
                                       << QStringList{"p:10", "u:tonne"} << QList<double>{2000.0, -1};
}

void TestPhysicalQuantity::valueAcrossUnitsAndPrefixes()
{
    QFETCH(QString, groupName);
    QFETCH(QString, startUnit);
    QFETCH(int, startPrefix);
    QFETCH(double, inDefault);
    QFETCH(QStringList, steps);
    QFETCH(QList<double>, numbers);

    // The unit is declared before the box in each test, so it is destroyed after the box that was
    // given it.
    CLUnit u(group(groupName.toUtf8().constData()), startUnit.toStdString(), EnSIPrefixes(startPrefix), false, false);
    QVERIFY(u.unitGroup());
    Quantity q(&u);
    q.box->setValueInDefaultUnits(inDefault);
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps[i];
        if (step.startsWith("p:"))
            q.choosePrefix(EnSIPrefixes(step.mid(2).toInt()));
        else
            q.chooseUnit(step.mid(2).toUtf8().constData());
        // The shown number changes with the unit; the quantity does not.
        const double shown = q.box->valueInCurrentUnitsWithPrefix();
        // A negative entry skips this check, which works because the rows expect no negative
        // numbers. The tolerance of 1e-9 is looser than that of near, which guards the quantity
        // itself below.
        if (numbers[i] >= 0)
            QVERIFY2(std::fabs(shown - numbers[i]) <= 1e-9 * std::fabs(numbers[i]), qPrintable(step));
        // Checked after each step and against the starting value, so rounding errors that add up
        // over several conversions would show too.
        QVERIFY2(near(q.box->valueInDefaultUnits(), inDefault), qPrintable(step));
        const CLUnit* current = q.box->currentUnit();
        // The unit object reported by the box and the choice displayed in the combo boxes are two
        // records of the same state and must agree after each step.
        QCOMPARE(current->current(), q.unitPart->displayedUnit());
        QCOMPARE(current->currentSIPrefix(), q.unitPart->displayedPrefix());
    }
}

void TestPhysicalQuantity::keepValueInThisUnit()
{
    CLUnit u(group("Length"), "metre", noPrefix, false, false);
    Quantity q(&u);
    QCOMPARE(q.button->toolTip(), QString("Keep value in this unit"));
    QVERIFY(!q.button->isHidden());
    q.box->setValueInCurrentUnits(3);
    // While the button is checked, a change of prefix keeps the number and changes the quantity: 3
    // m becomes 3 km, which is 3000 m in default units.
    q.button->setChecked(true);
    QVERIFY(q.box->convertButtonIsToggled());
    q.choosePrefix(kilo);
    QCOMPARE(q.box->valueInCurrentUnitsWithPrefix(), 3.0);
    QCOMPARE(q.box->valueInDefaultUnits(), 3000.0);
    // Released again, the next change converts from kilometres.
    q.button->setChecked(false);
    q.choosePrefix(noPrefix);
    QCOMPARE(q.box->valueInCurrentUnitsWithPrefix(), 3000.0);
}

void TestPhysicalQuantity::limitsInDefaultUnits()
{
    CLUnit u(group("Length"), "metre", noPrefix, false, false);
    Quantity q(&u);
    q.box->setValueInDefaultUnits(500);
    q.box->setRangeInDefault(-100, 1000);
    QCOMPARE(q.number->minimum(), -100.0);
    QCOMPARE(q.number->maximum(), 1000.0);
    // The limits belong to the quantity, so a new prefix rescales them in the number editor: -100
    // m and 1000 m become -0.1 km and 1 km, and the value of 500 m becomes 0.5.
    q.choosePrefix(kilo);
    QCOMPARE(q.box->minimumInDefault(), -100.0);
    QCOMPARE(q.box->maximumInDefault(), 1000.0);
    QCOMPARE(q.number->minimum(), -0.1);
    QCOMPARE(q.number->maximum(), 1.0);
    QCOMPARE(q.box->valueInCurrentUnitsWithPrefix(), 0.5);
    q.chooseUnit("angstrom");
    // The expected maximum is 1000 / 1e-10 = 1e13 angstrom with no kilo left in it, so choosing
    // this unit is expected to drop the earlier prefix.
    QCOMPARE(q.number->maximum(), 1000.0 / 1e-10);
    QCOMPARE(q.box->maximumInCurrentUnitPrefix(), 1000.0 / 1e-10);
    q.chooseUnit("metre");
    // The expected limit is converted by the box's current unit, so the check holds whichever
    // prefix the box shows after the return to metres.
    QCOMPARE(q.number->maximum(), q.box->currentUnit()->convertDefaultToCurrent(1000.0));
    // Values outside the limits are held at them.
    q.box->setValueInDefaultUnits(5000);
    QCOMPARE(q.box->valueInDefaultUnits(), 1000.0);

    // Limits given in the shown unit are kept in the default unit too.
    q.choosePrefix(kilo);
    // The prefix is kilo at this point, so 0 to 2 km must be stored as 0 to 2000 m. The later
    // calls go the other way: 4000 m and 1000 m reach the editor as 4 and 1.
    q.box->setRangeInCurrent(0, 2);
    QCOMPARE(q.box->minimumInDefault(), 0.0);
    QCOMPARE(q.box->maximumInDefault(), 2000.0);
    q.box->setMaximumInDefault(4000);
    QCOMPARE(q.number->maximum(), 4.0);
    q.box->setMinimumInDefault(1000);
    QCOMPARE(q.number->minimum(), 1.0);
    QCOMPARE(q.box->minimumInCurrentUnitPrefix(), 1.0);
}

void TestPhysicalQuantity::refusedLimits()
{
    CLUnit u(group("Length"), "metre", noPrefix, false, false);
    Quantity q(&u);
    q.box->setRangeInDefault(0, 10);
    // The limits are held in three places: in default units, in the shown unit, and in the number
    // editor. All six numbers are read together, so a request that is refused in one place but
    // applied in another is noticed.
    auto limits = [&] {
        return QList<double>{q.box->minimumInDefault(), q.box->maximumInDefault(), q.box->minimumInCurrentUnitPrefix(),
                             q.box->maximumInCurrentUnitPrefix(), q.number->minimum(), q.number->maximum()};
    };
    const QList<double> before = limits();
    // With plain metres the default and the shown unit coincide, so the three pairs are equal.
    // Checking this first proves that the limits were set before the refusals are tried.
    QCOMPARE(before, QList<double>({0, 10, 0, 10, 0, 10}));
    // A minimum above the maximum of 10, a maximum below the minimum of 0 and a reversed range are
    // each refused whole: the old limits stay, and neither end is swapped or moved to fit.
    q.box->setMinimumInDefault(11);
    QCOMPARE(limits(), before);
    q.box->setMaximumInDefault(-1);
    QCOMPARE(limits(), before);
    q.box->setRangeInDefault(2, 1);
    QCOMPARE(limits(), before);
    q.box->setRangeInCurrent(2, 1);
    QCOMPARE(limits(), before);
    // The starting limits are the extreme finite numbers.
    Quantity fresh(&u);
    QCOMPARE(fresh.box->minimumInDefault(), -DBL_MAX);
    QCOMPARE(fresh.box->maximumInDefault(), DBL_MAX);
}

void TestPhysicalQuantity::automaticSIPrefix_data()
{
    QTest::addColumn<int>("startPrefix");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("chosenPrefix");
    QTest::addColumn<double>("number");

    QTest::newRow("millimetres") << int(noPrefix) << 0.002 << int(milli) << 2.0;
    QTest::newRow("kilometres") << int(noPrefix) << 25000.0 << int(kilo) << 25.0;
    // The number is read in the prefix shown: 0.0015 km is 1.5 m, not 1.5 mm.
    QTest::newRow("from kilometres") << int(kilo) << 0.0015 << int(noPrefix) << 1.5;
    // Zero has no magnitude to choose a prefix from; the expected result is to drop mega and show
    // a plain 0.
    QTest::newRow("zero") << int(mega) << 0.0 << int(noPrefix) << 0.0;
}

void TestPhysicalQuantity::automaticSIPrefix()
{
    QFETCH(int, startPrefix);
    QFETCH(double, shown);
    QFETCH(int, chosenPrefix);
    QFETCH(double, number);

    CLUnit u(group("Length"), "metre", EnSIPrefixes(startPrefix), false, false);
    Quantity q(&u);
    // Finite limits are set so that their conversion can be checked after the prefix changes; all
    // the rows' values lie inside them.
    q.box->setRangeInDefault(-1e6, 1e6);
    q.box->setValueInCurrentUnits(shown);
    const double inDefault = q.box->valueInDefaultUnits();
    q.box->reformatWithPreferredSIPrefix();
    QCOMPARE(int(q.unitPart->displayedPrefix()), chosenPrefix);
    QCOMPARE(int(q.box->currentUnit()->currentSIPrefix()), chosenPrefix);
    QVERIFY(near(q.box->valueInCurrentUnitsWithPrefix(), number));
    QVERIFY(near(q.box->valueInDefaultUnits(), inDefault));
    // The formula takes u in its starting prefix and then shifts by the difference of the
    // exponents. From kilo to no prefix, 1e6 m is 1000 km, and 1000 / 10^(0 - 3) gives 1e6.
    QVERIFY(near(q.number->maximum(), u.convertDefaultToCurrent(1e6) / std::pow(10.0, SIPrefixExponents[chosenPrefix] -
                                                                                     SIPrefixExponents[startPrefix])));

    // With the unit part hidden the request does nothing.
    q.box->setUnitPartHidden(true);
    QVERIFY(q.box->isUnitPartHidden());
    // The value is small enough in each row that a working request would pick another prefix:
    // 0.002 mm, or 2e-6 in the other prefixes. An unchanged number therefore shows that the
    // request was ignored.
    q.box->setValueInCurrentUnits(0.002 * (chosenPrefix == milli ? 1 : 1e-3));
    const double before = q.box->valueInCurrentUnitsWithPrefix();
    q.box->reformatWithPreferredSIPrefix();
    QCOMPARE(q.box->valueInCurrentUnitsWithPrefix(), before);
}

void TestPhysicalQuantity::revertingTheAutomaticPrefix()
{
    CLUnit u(group("Length"), "metre", noPrefix, false, false);
    Quantity q(&u);
    q.box->setValueInCurrentUnits(4000);
    QSignalSpy formats(q.box, &CLPhysicalQuantityBox::spinboxFormatUpdated);
    q.box->setUnitPartHidden(true);
    // With the unit part hidden, the call neither switches the option nor sends a report, and the
    // number stays as it is.
    q.box->revertAutoSIPrefix();
    QVERIFY(!q.box->autoPreferredSIPrefix());
    QCOMPARE(formats.count(), 0);
    QCOMPARE(q.box->valueInCurrentUnitsWithPrefix(), 4000.0);

    q.box->setUnitPartHidden(false);
    // The call switches the option to its opposite. Switching it on also applies the best prefix
    // at once, turning 4000 m into 4 km, and sends one report that names the box.
    q.box->revertAutoSIPrefix();
    QVERIFY(q.box->autoPreferredSIPrefix());
    QCOMPARE(formats.count(), 1);
    QCOMPARE(formats.first().first().value<QWidget*>(), static_cast<QWidget*>(q.box));
    QCOMPARE(q.unitPart->displayedPrefix(), kilo);
    QCOMPARE(q.box->valueInCurrentUnitsWithPrefix(), 4.0);
    q.box->revertAutoSIPrefix();
    QVERIFY(!q.box->autoPreferredSIPrefix());
    QCOMPARE(formats.count(), 2);

    // The number editor's key Q asks the box.
    QLineEdit* edit = q.number->findChild<QLineEdit*>();
    QVERIFY(edit);
    QVERIFY(q.show());
    q.number->setFocus();
    // The key goes to the line edit inside the number editor, where typing arrives. The option was
    // off just before, so finding it on shows that the key was passed on to the box.
    QTest::keyClick(edit, Qt::Key_Q);
    QVERIFY(q.box->autoPreferredSIPrefix());
}

void TestPhysicalQuantity::focusAndEditingFinished()
{
    QStringList events; // outlives the box, which reports while its window closes
    CLUnit u(group("Length"), "metre", noPrefix, false, false);
    Quantity q(&u);
    QVERIFY(q.show());
    connect(q.box, &CLPhysicalQuantityBox::editingFinished, [&] { events << "finished"; });
    connect(q.box, &CLPhysicalQuantityBox::spinboxFormatUpdated, [&](QWidget* w) {
        events << (w == q.box ? "format box" : w ? "format other" : "format null");
    });
    // Focus starts outside so that the next move counts as entering the box; the events recorded
    // so far are dropped.
    q.outside->setFocus();
    events.clear();
    q.number->setFocus();
    QCOMPARE(events, QStringList() << "format box");
    events.clear();
    // Moves between the box's own parts are silent: editing is not finished until the focus leaves
    // the box as a whole.
    q.unit->setFocus();
    q.prefix->setFocus();
    q.number->setFocus();
    QCOMPARE(events, QStringList());
    q.outside->setFocus();
    // The order matters: the end of editing is reported first, then a null editor, which tells
    // listeners that no number format applies any more.
    QCOMPARE(events, QStringList({"finished", "format null"}));
    events.clear();
    q.prefix->setFocus();
    QCOMPARE(events, QStringList() << "format box");
    events.clear();
    q.outside->setFocus();
    QCOMPARE(events, QStringList({"finished", "format null"}));

    // Return in either part ends the editing where the focus is.
    q.number->setFocus();
    events.clear();
    QTest::keyClick(q.number, Qt::Key_Return);
    // Only the number of "finished" events is checked here, so format reports from the number
    // editor may come along. In the unit box below, nothing else is allowed.
    QCOMPARE(events.count("finished"), 1);
    q.unit->setFocus();
    events.clear();
    QTest::keyClick(q.unit, Qt::Key_Return);
    QCOMPARE(events, QStringList() << "finished");

    // Back from the unit part with the automatic prefix: the value takes the best prefix.
    q.number->setFocus();
    q.box->setValueInCurrentUnits(0.003);
    // Switching the option on does not change the prefix by itself. The change comes when the
    // focus returns from the unit part to the number, where 0.003 m becomes 3 mm.
    q.box->setReformatUnitPrefixOnChangingBoxContents(true);
    QCOMPARE(q.unitPart->displayedPrefix(), noPrefix);
    q.unit->setFocus();
    q.number->setFocus();
    QCOMPARE(q.unitPart->displayedPrefix(), milli);
    QVERIFY(near(q.box->valueInCurrentUnitsWithPrefix(), 3.0));
    QVERIFY(near(q.box->valueInDefaultUnits(), 0.003));
}

void TestPhysicalQuantity::jumpsBetweenParts()
{
    CLUnit u(group("Length"), "metre", noPrefix, false, false);
    Quantity q(&u);
    QVERIFY(q.show());
    QLineEdit* edit = q.number->findChild<QLineEdit*>();
    q.box->setValueInCurrentUnits(12);
    q.number->setFocus();
    // Right leaves the editor only from the end of the text; further in, it just moves the cursor.
    edit->setCursorPosition(edit->text().size());
    QTest::keyClick(edit, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(q.prefix));
    QTest::keyClick(q.prefix, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(q.unit));
    QTest::keyClick(q.unit, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(q.button));
    // Off the right end of the unit part: back to the start of the number.
    QTest::keyClick(q.button, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(q.number));
    // Where the cursor lands matters: entering from the right end puts it at 0, which is the very
    // place from which the next Left leaves the number again.
    QCOMPARE(edit->cursorPosition(), 0);
    // Off the left end of the number into the last piece of the unit part, and back out again.
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(q.button));
    // keyClick delivers to the widget it is given, whether or not that has the focus, so only the
    // final focus is proved for this way back.
    QTest::keyClick(q.button, Qt::Key_Left);
    QTest::keyClick(q.unit, Qt::Key_Left);
    QTest::keyClick(q.prefix, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(q.number));
    QCOMPARE(edit->cursorPosition(), edit->text().size());

    // With the unit part hidden the number editor stands alone and keeps the focus.
    q.box->setUnitPartHidden(true);
    edit->setCursorPosition(edit->text().size());
    QTest::keyClick(edit, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(q.number));
}

void TestPhysicalQuantity::passThroughs()
{
    Quantity q(nullptr);
    q.box->setNumberRepresentationFormat(CLDoubleSpinBox::SCI, 7);
    QCOMPARE(q.box->numberRepresentationFormat(), CLDoubleSpinBox::SCI);
    q.box->enableThousandSeparator(false);
    QVERIFY(!q.box->thousandSeparatorEnabled());
    q.box->enableValidatePrecision(false);
    QVERIFY(!q.box->validatePrecisionEnabled());
    q.box->setAutoReformat(false);
    QVERIFY(!q.box->autoReformat());
    q.box->setSignificandPrecision(6);
    QCOMPARE(q.box->significandPrecision(), 6);
    QCOMPARE(q.box->sizeHint(), q.box->minimumSizeHint());
    QSignalSpy memos(q.box, &CLPhysicalQuantityBox::invalidMemo);
    // The signal is sent from the inner number editor to show that the box passes it on as its
    // own.
    Q_EMIT q.number->invalidMemo("no");
    QCOMPARE(memos.count(), 1);
    QSignalSpy formats(q.box, &CLPhysicalQuantityBox::spinboxFormatUpdated);
    q.number->setFixed();
    QCOMPARE(formats.count(), 1);
    // The report must name the box and not the inner editor, because listeners also read the unit
    // settings, which only the box has.
    QCOMPARE(formats.first().first().value<QWidget*>(), static_cast<QWidget*>(q.box));
    // Of these two direct calls only one is reported, and the report carries null: the loss of the
    // editor is passed on, while a widget that is not part of the box is dropped.
    q.box->onDoubleSpinboxFormatUpdated(nullptr);
    q.box->onDoubleSpinboxFormatUpdated(q.outside);
    QCOMPARE(formats.count(), 2);
    QCOMPARE(formats.last().first().value<QWidget*>(), static_cast<QWidget*>(nullptr));
}

void TestPhysicalQuantity::statusBarIndicators_data()
{
    QTest::addColumn<bool>("quantity");
    QTest::addColumn<bool>("unitHidden");
    QTest::addColumn<bool>("autoPrefix");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<bool>("precision");
    QTest::addColumn<bool>("autoFormat");

    QTest::newRow("number editor") << false << false << false << int(CLDoubleSpinBox::SCI) << true << false << true;
    QTest::newRow("number editor fixed") << false << false << false << int(CLDoubleSpinBox::FIX) << false << true
                                         << false;
    // The automatic prefix is on here although the unit part is hidden: the state must still
    // report the option, while its indicator stays hidden.
    QTest::newRow("quantity without units") << true << true << true << int(CLDoubleSpinBox::ENG) << true << true
                                            << false;
    QTest::newRow("quantity automatic prefix") << true << false << true << int(CLDoubleSpinBox::FIX) << false
                                               << false << true;
    QTest::newRow("quantity fixed prefix") << true << false << false << int(CLDoubleSpinBox::SCI) << true << true
                                           << true;
}

void TestPhysicalQuantity::statusBarIndicators()
{
    QFETCH(bool, quantity);
    QFETCH(bool, unitHidden);
    QFETCH(bool, autoPrefix);
    QFETCH(int, format);
    QFETCH(bool, separator);
    QFETCH(bool, precision);
    QFETCH(bool, autoFormat);

    std::unique_ptr<CLKalderMainWindow> w;
    {
        CLModalAnswerer answerer; // the test folder has no inventory
        // The answerer exists only while the main window is being constructed, and is gone before
        // the checks begin.
        w.reset(new CLKalderMainWindow());
    }
    QLabel* label = nullptr;
    // The label is recognised by the start of its tooltip, so a change to that wording makes this
    // test fail at the check below.
    for (QLabel* l : w->statusBar()->findChildren<QLabel*>())
        if (l->toolTip().startsWith("<html>Number format"))
            label = l;
    QVERIFY(label);
    QMap<QString, QCheckBox*> boxes;
    for (QCheckBox* b : w->statusBar()->findChildren<QCheckBox*>())
        boxes[b->text()] = b;
    // The boxes are keyed by their text, so two with the same text would count once. The texts
    // used below must match, since QMap's operator[] returns a null pointer for one it does not
    // know.
    QCOMPARE(boxes.size(), 4);

    CLUnit u(group("Length"), "metre", noPrefix, false, false);
    CLDoubleSpinBox spin;
    CLPhysicalQuantityBox box(false);
    box.setUnit(&u);
    QWidget* editor = quantity ? static_cast<QWidget*>(&box) : &spin;
    const auto f = CLDoubleSpinBox::EnNumberRepresentationFormat(format);
    // Both editors get the same settings, although only the chosen one is reported to the window,
    // so one set of expected values serves either kind.
    spin.setNumberRepresentationFormat(f);
    spin.enableThousandSeparator(separator);
    spin.enableValidatePrecision(precision);
    spin.setAutoReformat(autoFormat);
    box.setNumberRepresentationFormat(f, 0);
    box.enableThousandSeparator(separator);
    box.enableValidatePrecision(precision);
    box.setAutoReformat(autoFormat);
    box.setUnitPartHidden(unitHidden);
    box.setReformatUnitPrefixOnChangingBoxContents(autoPrefix);

    const CLNumberFormatState state = describeNumberFormat(editor);
    QVERIFY(state.Known);
    QCOMPARE(state.UnitsShown, quantity && !unitHidden);
    QCOMPARE(state.AutoSIPrefix, quantity && autoPrefix);

    w->onDoubleSpinboxFormatUpdated(editor);
    // The window is not shown in this test, so isVisible would be false for all its children.
    // isHidden tells whether the widget itself was hidden.
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), numberFormatText(format));
    QVERIFY(!boxes["TSep"]->isHidden());
    QCOMPARE(boxes["TSep"]->isChecked(), separator);
    QCOMPARE(boxes["Prec"]->isChecked(), precision);
    QCOMPARE(boxes["AF"]->isChecked(), autoFormat);
    const bool unitsShown = quantity && !unitHidden;
    QCOMPARE(boxes["ASI"]->isHidden(), !unitsShown);
    if (unitsShown)
        QCOMPARE(boxes["ASI"]->isChecked(), autoPrefix);

    // The box's own report reaches the indicators the same way, and leaving hides them.
    if (quantity && !unitHidden) {
        // The first report was made by a direct call; the signal is connected only now, so the
        // following changes reach the window solely through it.
        connect(&box, &CLPhysicalQuantityBox::spinboxFormatUpdated, w.get(),
                &CLKalderMainWindow::onDoubleSpinboxFormatUpdated);
        // This switches the option to its opposite, so the indicator must now show the reverse of
        // the row's setting. If the signal did not arrive, it would keep the old state.
        box.revertAutoSIPrefix();
        QCOMPARE(boxes["ASI"]->isChecked(), !autoPrefix);
        box.onDoubleSpinboxFormatUpdated(nullptr);
        QVERIFY(label->isHidden());
        QVERIFY(boxes["ASI"]->isHidden());
    }
}

// Creates the QApplication that widgets need and runs the private slots. The moc output is
// included after it because a Q_OBJECT class defined in a source file needs its generated code in
// the same translation unit.
QTEST_MAIN(TestPhysicalQuantity)
#include "tst_physicalquantity.moc"
