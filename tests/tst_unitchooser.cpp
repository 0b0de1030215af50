// The unit and prefix chooser: the boxes' contents for groups of the sample "StandardUnits", the
// unit copy it edits, its keys and its focus moves.
#include "PhysicalQuantityBox.h"
#include "StandardUnits.h"
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace OrvaneNamespace;

// QSignalSpy keeps signal arguments as QVariants, so the argument types must be declared here for
// value() to read them back. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(orva::EnSIPrefixes)
Q_DECLARE_METATYPE(std::string)

namespace {

// The chooser with its pieces, shown in a window of its own.
struct Chooser {
    // Becomes the parent of the box and the outside edit once the layout takes them, so it deletes
    // them and the pointers below must not outlive it.
    QWidget window;
    CLPhysicalUnitComboBox* box;
    CLPrefixUnitComboBox* prefix;
    CLPrefixUnitComboBox* unit;
    CLConvertToolButton* button;
    // Gives the focus a place outside the chooser, for tests that enter or leave it.
    QLineEdit* outside;

    // The focus rows treat type 0 as a chooser without a convert button and types 1 and 2 as ones
    // with it. With alone set, arrow keys cycle inside the chooser; otherwise they ask to leave it
    // at either end.
    Chooser(int whichType, bool alone, bool keepFocus = false)
    {
        auto* layout = new QVBoxLayout(&window);
        box = new CLPhysicalUnitComboBox(whichType, alone, keepFocus);
        outside = new QLineEdit;
        layout->addWidget(box);
        layout->addWidget(outside);
        // The pieces are found by object name, so these strings must match the names given inside
        // the box. findChild returns null for a name it does not find.
        prefix = box->findChild<CLPrefixUnitComboBox*>("PrefixBox");
        unit = box->findChild<CLPrefixUnitComboBox*>("UnitBox");
        button = box->findChild<CLConvertToolButton*>("ConvertButton");
    }
    // Focus checks need an active window, so tests that look at the focus widget verify this
    // result before going on.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // Lists the texts in item order, with an empty string for the item that stands for no prefix.
    QStringList prefixTexts() const
    {
        QStringList texts;
        for (int i = 0; i < prefix->count(); ++i)
            texts << prefix->itemText(i);
        return texts;
    }
};

} // namespace

class TestUnitChooser : public QObject {
    Q_OBJECT

    std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> Repo;
    // Read once and used by all tests. The tests hand the group pointers to CLUnit objects and do
    // not delete them.
    CLUnitGroup* group(const char* name) const { return Repo->unitGroup(name); }

private Q_SLOTS:
    void initTestCase();
    void focusColors();
    void unitBoxOfGroups_data();
    void unitBoxOfGroups();
    void prefixBox_data();
    void prefixBox();
    void unitWithoutPrefix();
    void unknownCurrentUnit();
    void secondGroupReplacesFirst();
    void activatingUnitsAndPrefixes();
    void wrappingArrows();
    void keysEndTheEditing();
    void focusMoves_data();
    void focusMoves();
    void keepFocusAgainstMouse();
};

// Qt Test calls this once before the other tests and skips them if it fails, so they can use Repo
// without checking it. Registering the types lets QSignalSpy record them at run time.
void TestUnitChooser::initTestCase()
{
    qRegisterMetaType<orva::EnSIPrefixes>();
    qRegisterMetaType<std::string>();
    Repo = readStandardUnits();
    QVERIFY(Repo);
}

void TestUnitChooser::focusColors()
{
    QWidget w;
    QPalette palette = w.palette();
    palette.setColor(QPalette::Active, QPalette::Window, Qt::white);
    palette.setColor(QPalette::Active, QPalette::Base, Qt::yellow);
    w.setPalette(palette);
    QColor focus, unfocused;
    // The window colour serves as focus colour. As that is white here, the unfocused colour has to
    // be the yellow base instead of white, or the two could not be told apart.
    getFocusColors(&w, focus, unfocused);
    QCOMPARE(focus, QColor(Qt::white));
    QCOMPARE(unfocused, QColor(Qt::yellow));
    palette.setColor(QPalette::Active, QPalette::Window, Qt::gray);
    w.setPalette(palette);
    // The base is still yellow, but with a gray window the unfocused colour becomes white.
    getFocusColors(&w, focus, unfocused);
    QCOMPARE(focus, QColor(Qt::gray));
    QCOMPARE(unfocused, QColor(Qt::white));
    setFocColor(&w, Qt::red);
    // The colour is stored in the Button role of the active palette, leaving Window and Base out
    // of this check.
    QCOMPARE(w.palette().color(QPalette::Active, QPalette::Button), QColor(Qt::red));
    // A null widget must be tolerated by both functions; returning without a crash is what these
    // calls test.
    getFocusColors(nullptr, focus, unfocused);
    setFocColor(nullptr, Qt::red);
}

// The three lists run in parallel, one entry per item of the unit box. The last column is the
// index of the current unit in them, for example 3 for "lightYear" in Length.
void TestUnitChooser::unitBoxOfGroups_data()
{
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("symbols");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("toolTips");
    QTest::addColumn<int>("shown");

    QTest::newRow("Length") << "Length" << "lightYear" << QStringList{"m", "Å", "au", "ly", "pc"}
                            << QStringList{"metre", "angstrom", "astronomicalUnit", "lightYear", "parsec"}
                            << QStringList{"metre", "ångström", "astronomical unit", "light year", "parsec"} << 3;
    QTest::newRow("Temperature") << "Temperature" << "degreeCelsius" << QStringList{"K", "°C", "°F"}
                                 << QStringList{"kelvin", "degreeCelsius", "degreeFahrenheit"}
                                 << QStringList{"kelvin", "degree Celsius", "degree Fahrenheit"} << 1;
    // A group with a single unit still fills the box, with that unit at index 0.
    QTest::newRow("Wavenumber") << "Wavenumber" << "reciprocalMetre" << QStringList{"mˉ¹"}
                                << QStringList{"reciprocalMetre"} << QStringList{"reciprocal metre"} << 0;
}

void TestUnitChooser::unitBoxOfGroups()
{
    QFETCH(QString, groupName);
    QFETCH(QString, current);
    QFETCH(QStringList, symbols);
    QFETCH(QStringList, names);
    QFETCH(QStringList, toolTips);
    QFETCH(int, shown);

    Chooser c(1, true);
    CLUnit unit(group(groupName.toUtf8().constData()), current.toStdString(), noPrefix, false, false);
    // A misspelt group name would yield no group, and setUnit would then leave the boxes unfilled,
    // so this stops the test at the real cause.
    QVERIFY(unit.unitGroup());
    c.box->setUnit(&unit);
    // The box must edit a copy: a different address but an equal value.
    QVERIFY(c.box->currentUnit() != &unit);
    QCOMPARE(*c.box->currentUnit(), unit);
    QCOMPARE(c.unit->count(), symbols.size());
    for (int i = 0; i < symbols.size(); ++i) {
        QCOMPARE(c.unit->itemText(i), symbols[i]);
        QCOMPARE(c.unit->itemData(i, CLPhysicalUnitComboBox::StdUnitNameRole).toString(), names[i]);
        QCOMPARE(c.unit->itemData(i, Qt::ToolTipRole).toString(), toolTips[i]);
    }
    QCOMPARE(c.unit->currentIndex(), shown);
    // Shows the unit's name, not its symbol, so the box has to go through the name role of the
    // current item.
    QCOMPARE(c.box->displayedUnit(), current.toStdString());
    // Symbols of one or two letters still leave room for three.
    QVERIFY(c.unit->minimumContentsLength() >= 3);
    // Two characters are needed for "da", the longest prefix text.
    QCOMPARE(c.prefix->minimumContentsLength(), 2);
    QVERIFY(c.box->minimumSizeHint().width() > c.unit->minimumSizeHint().width());
    // The preferred size equals the minimum, so a layout has no reason to give the box extra
    // width.
    QCOMPARE(c.unit->sizeHint(), c.unit->minimumSizeHint());
}

// When centi, deci, deka and hecto are refused, the request falls to the next lower power of a
// thousand: 10^-2 and 10^-1 become milli, 10^1 and 10^2 become no prefix.
void TestUnitChooser::prefixBox_data()
{
    QTest::addColumn<bool>("centiHecto");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("stored");

    QTest::newRow("centi allowed") << true << int(centi) << int(centi);
    QTest::newRow("hecto allowed") << true << int(hecto) << int(hecto);
    QTest::newRow("kilo allowed") << true << int(kilo) << int(kilo);
    QTest::newRow("centi refused") << false << int(centi) << int(milli);
    QTest::newRow("deci refused") << false << int(deci) << int(milli);
    QTest::newRow("deka refused") << false << int(deka) << int(noPrefix);
    QTest::newRow("hecto refused") << false << int(hecto) << int(noPrefix);
    QTest::newRow("micro") << false << int(micro) << int(micro);
    QTest::newRow("none") << false << int(noPrefix) << int(noPrefix);
}

void TestUnitChooser::prefixBox()
{
    QFETCH(bool, centiHecto);
    QFETCH(int, requested);
    QFETCH(int, stored);

    Chooser c(0, true);
    CLUnit unit(group("Length"), "metre", EnSIPrefixes(requested), false, centiHecto);
    c.box->setUnit(&unit);
    QVERIFY(!c.prefix->isHidden());
    const QStringList texts = c.prefixTexts();
    // From yotta to yocto there are 20 prefixes, and the empty item makes 21. Leaving out hecto,
    // deka, deci and centi gives 17.
    QCOMPARE(texts.size(), centiHecto ? 21 : 17);
    QCOMPARE(texts.first(), QString("Y"));
    QCOMPARE(texts.last(), QString("y"));
    // The no-prefix item shows nothing and stands between deka and deci, or kilo and milli.
    const int none = c.prefix->findData(int(noPrefix), CLPhysicalUnitComboBox::PrefixRole);
    // Ten prefixes from yotta to deka come before the empty item. Without hecto and deka it moves
    // up to index 8.
    QCOMPARE(none, 10 - (centiHecto ? 0 : 2));
    QCOMPARE(texts[none], QString());
    QCOMPARE(texts[none - 1], centiHecto ? QString("da") : QString("k"));
    QCOMPARE(texts[none + 1], centiHecto ? QString("d") : QString("m"));
    QCOMPARE(c.prefix->itemData(0, Qt::ToolTipRole).toString(), QOrvaneNamespace::SIPrefixHelpText(yotta));
    // The replacement must reach both the visible box and the copy, so that they agree as soon as
    // the unit is set.
    QCOMPARE(int(c.box->displayedPrefix()), stored);
    QCOMPARE(int(c.box->currentUnit()->currentSIPrefix()), stored);
    // The caller's unit is left alone.
    QCOMPARE(int(unit.currentSIPrefix()), requested);
}

void TestUnitChooser::unitWithoutPrefix()
{
    Chooser c(0, true);
    // Angstrom takes no SI prefix, so the kilo passed in must be dropped and the prefix box
    // hidden.
    CLUnit unit(group("Length"), "angstrom", kilo, false, false);
    c.box->setUnit(&unit);
    QVERIFY(c.prefix->isHidden());
    QCOMPARE(c.box->displayedPrefix(), noPrefix);
    QCOMPARE(c.box->currentUnit()->currentSIPrefix(), noPrefix);
    // Puts a prefix into the copy behind the boxes' back. Finishing reads the boxes again, so
    // milli must be replaced by no prefix.
    c.box->currentUnit()->setCurrentPrefix(milli);
    QSignalSpy finished(c.box, &CLPhysicalUnitComboBox::editingFinished);
    c.box->onEditingFinished();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(c.box->currentUnit()->currentSIPrefix(), noPrefix);
    QCOMPARE(c.box->currentUnit()->current(), std::string("angstrom"));
}

void TestUnitChooser::unknownCurrentUnit()
{
    Chooser c(0, true);
    CLUnit unit(group("Length"), "furlong", noPrefix, false, false);
    c.box->setUnit(&unit);
    // A unit the group does not have falls back to the first item on display. The copy keeps
    // "furlong" until the editing is finished, and only then takes "metre".
    QCOMPARE(c.unit->currentIndex(), 0);
    QCOMPARE(c.box->displayedUnit(), std::string("metre"));
    QCOMPARE(c.box->currentUnit()->current(), std::string("furlong"));
    c.box->onEditingFinished();
    QCOMPARE(c.box->currentUnit()->current(), std::string("metre"));

    // Values no item carries change nothing.
    c.box->setDisplayedUnit("Metre");
    // The name lookup is case-sensitive, so "Metre" matches no item and the display stays as it
    // was.
    QCOMPARE(c.box->displayedUnit(), std::string("metre"));
    c.box->setDisplayedUnit("parsec");
    QCOMPARE(c.box->displayedUnit(), std::string("parsec"));
    // The setDisplayed calls change what the boxes show and not the copy, which takes the values
    // over later.
    QCOMPARE(c.box->currentUnit()->current(), std::string("metre"));
    c.box->setDisplayedPrefix(centi);
    // Centi is missing from the box because the unit was built without centi and hecto. Giga is
    // there, so the next call succeeds.
    QCOMPARE(c.box->displayedPrefix(), noPrefix);
    c.box->setDisplayedPrefix(giga);
    QCOMPARE(c.box->displayedPrefix(), giga);
    QCOMPARE(c.box->currentUnit()->currentSIPrefix(), noPrefix);

    // A null unit drops the copy and leaves the boxes; a unit without a group is still held.
    c.box->setUnit(nullptr);
    QVERIFY(!c.box->currentUnit());
    // The five Length units remain, since a null unit has no group to refill the box from.
    QCOMPARE(c.unit->count(), 5);
    CLUnit loose(nullptr, "metre", kilo, false, false);
    c.box->setUnit(&loose);
    QVERIFY(c.box->currentUnit());
    QCOMPARE(c.unit->count(), 5);
}

void TestUnitChooser::secondGroupReplacesFirst()
{
    Chooser c(0, true);
    CLUnit length(group("Length"), "metre", noPrefix, false, false);
    CLUnit time(group("Time"), "hour", noPrefix, false, false);
    c.box->setUnit(&length);
    // The second call must replace the items, not append to them: five Time symbols and none from
    // Length. As an hour takes no prefix, the prefix box has to disappear too.
    c.box->setUnit(&time);
    QStringList symbols;
    for (int i = 0; i < c.unit->count(); ++i)
        symbols << c.unit->itemText(i);
    QCOMPARE(symbols, QStringList({"s", "min", "h", "d", "a"}));
    QCOMPARE(c.box->displayedUnit(), std::string("hour"));
    QVERIFY(c.prefix->isHidden());
    QCOMPARE(c.box->currentUnit()->unitGroupName(), std::string("Time"));
}

void TestUnitChooser::activatingUnitsAndPrefixes()
{
    Chooser c(1, true);
    CLUnit unit(group("Length"), "metre", kilo, false, false);
    c.box->setUnit(&unit);
    // The spies are created after setUnit, so they count just the signals caused by the
    // activations below.
    QSignalSpy prefixes(c.box, &CLPhysicalUnitComboBox::prefixChanged);
    QSignalSpy units(c.box, &CLPhysicalUnitComboBox::unitChanged);

    // This local index hides the prefix of the same name, which is why the enum value is written
    // with its namespace from here on.
    const int mega = c.prefix->findData(int(OrvaneNamespace::mega), CLPhysicalUnitComboBox::PrefixRole);
    c.prefix->setCurrentIndex(mega);
    // setCurrentIndex does not emit activated(), so the slot is called by hand, after the index
    // has changed as it would have on a click.
    c.box->onPrefixActivated(mega);
    QCOMPARE(prefixes.count(), 1);
    QCOMPARE(prefixes.first().first().value<orva::EnSIPrefixes>(), OrvaneNamespace::mega);
    QCOMPARE(c.box->currentUnit()->currentSIPrefix(), OrvaneNamespace::mega);
    // Activating the same prefix again is reported again; the signal does not depend on a change
    // of value.
    c.box->onPrefixActivated(mega);
    QCOMPARE(prefixes.count(), 2);

    // Choosing the unit already current reports it but keeps the prefix box as it is.
    c.prefix->setCurrentIndex(c.prefix->findData(int(giga), CLPhysicalUnitComboBox::PrefixRole));
    // Index 0 is "metre", already the current unit. Giga was set on display only, so its survival
    // shows that the prefix box was not refilled.
    c.box->onUnitActivated(0);
    QCOMPARE(units.count(), 1);
    QCOMPARE(units.first().first().value<std::string>(), std::string("metre"));
    QCOMPARE(c.box->displayedPrefix(), giga);

    // Another unit: the prefix box is refilled with the prefix that suits it.
    const CLUnit before = *c.box->currentUnit();
    // The expected prefix is worked out from a copy made beforehand, because the activation
    // changes the unit that the box holds.
    const EnSIPrefixes probable = before.probablePrefixOnConversion("parsec", false);
    c.unit->setCurrentIndex(4);
    c.box->onUnitActivated(4);
    QCOMPARE(units.count(), 2);
    QCOMPARE(c.box->currentUnit()->current(), std::string("parsec"));
    QCOMPARE(c.box->displayedPrefix(), probable);
    QCOMPARE(c.box->currentUnit()->currentSIPrefix(), probable);
    // Index 1 is "angstrom", so moving here from a prefixed unit must hide the prefix box and
    // clear the stored prefix.
    c.unit->setCurrentIndex(1);
    c.box->onUnitActivated(1);
    QVERIFY(c.prefix->isHidden());
    QCOMPARE(c.box->currentUnit()->currentSIPrefix(), noPrefix);

    // Without a unit: a prefix choice is still reported, a unit choice is not.
    Chooser empty(0, true);
    // These first calls, made before the spies exist, just have to get through without a unit. The
    // repeated calls below are counted.
    empty.box->onUnitActivated(0);
    empty.box->onPrefixActivated(0);
    QSignalSpy emptyUnits(empty.box, &CLPhysicalUnitComboBox::unitChanged);
    QSignalSpy emptyPrefixes(empty.box, &CLPhysicalUnitComboBox::prefixChanged);
    empty.box->onUnitActivated(0);
    empty.box->onPrefixActivated(0);
    QCOMPARE(emptyUnits.count(), 0);
    QCOMPARE(emptyPrefixes.count(), 1);
}

void TestUnitChooser::wrappingArrows()
{
    Chooser c(0, true);
    QVERIFY(c.show());
    CLUnit unit(group("Length"), "metre", noPrefix, false, false);
    c.box->setUnit(&unit);
    QSignalSpy units(c.box, &CLPhysicalUnitComboBox::unitChanged);
    c.unit->setFocus();
    // From index 0, Up wraps to index 4, the last of five Length units. A plain QComboBox would
    // stay put, so the wrap has to be handled separately and must also emit unitChanged and update
    // the copy.
    QTest::keyClick(c.unit, Qt::Key_Up);
    QCOMPARE(c.unit->currentIndex(), 4);
    QCOMPARE(units.count(), 1);
    QCOMPARE(units.first().first().value<std::string>(), std::string("parsec"));
    QCOMPARE(c.box->currentUnit()->current(), std::string("parsec"));
    // Parsec takes prefixes, so the prefix box stays visible after the wrap.
    QVERIFY(!c.prefix->isHidden());
    QTest::keyClick(c.unit, Qt::Key_Down);
    QCOMPARE(c.unit->currentIndex(), 0);
    QCOMPARE(units.count(), 2);
    QCOMPARE(c.box->currentUnit()->current(), std::string("metre"));
    // In the middle of the list the arrows step as usual.
    QTest::keyClick(c.unit, Qt::Key_Down);
    QCOMPARE(c.unit->currentIndex(), 1);
    QCOMPARE(units.count(), 3);
    // The step to "angstrom" runs the same update as an activation, which hides the prefix box.
    QVERIFY(c.prefix->isHidden());
}

void TestUnitChooser::keysEndTheEditing()
{
    Chooser c(1, true);
    QVERIFY(c.show());
    CLUnit unit(group("Length"), "metre", noPrefix, false, false);
    c.box->setUnit(&unit);
    QSignalSpy finished(c.box, &CLPhysicalUnitComboBox::editingFinished);
    c.unit->setFocus();
    // Sets the display without emitting activated(), so Return is what must carry "parsec" and
    // kilo into the copy.
    c.unit->setCurrentIndex(4);
    c.prefix->setCurrentIndex(c.prefix->findData(int(kilo), CLPhysicalUnitComboBox::PrefixRole));
    QTest::keyClick(c.unit, Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    // Finishing takes over what the boxes show.
    QCOMPARE(c.box->currentUnit()->current(), std::string("parsec"));
    QCOMPARE(c.box->currentUnit()->currentSIPrefix(), kilo);
    // Enter on the keypad is a different key code from Return and has to finish the editing as
    // well, here from the prefix box.
    QTest::keyClick(c.prefix, Qt::Key_Enter);
    QCOMPARE(finished.count(), 2);
    c.button->setFocus();
    // On the button, Down switches it on and Up switches it off, and neither counts as finishing.
    QTest::keyClick(c.button, Qt::Key_Down);
    QVERIFY(c.box->convertButtonIsToggled());
    QTest::keyClick(c.button, Qt::Key_Up);
    QVERIFY(!c.box->convertButtonIsToggled());
    QTest::keyClick(c.button, Qt::Key_Return);
    QCOMPARE(finished.count(), 3);
    // Escape must not emit editingFinished, so the count stays at 3.
    QTest::keyClick(c.button, Qt::Key_Escape);
    QCOMPARE(finished.count(), 3);
}

// Rows with "alone" form a ring that skips a hidden prefix box or an absent button. Rows "inside"
// have ends where the chooser asks to be left, and "none" rows enter it from the outside edit.
void TestUnitChooser::focusMoves_data()
{
    QTest::addColumn<int>("whichType");
    QTest::addColumn<bool>("alone");
    QTest::addColumn<bool>("prefixShown");
    QTest::addColumn<QString>("from"); // prefix, unit, button or none
    QTest::addColumn<bool>("toRight");
    QTest::addColumn<QString>("to");   // the piece that has the focus after, or "jump"

    QTest::newRow("alone prefix right") << 1 << true << true << "prefix" << true << "unit";
    QTest::newRow("alone prefix left") << 1 << true << true << "prefix" << false << "button";
    QTest::newRow("alone unit right") << 1 << true << true << "unit" << true << "button";
    QTest::newRow("alone unit left") << 1 << true << true << "unit" << false << "prefix";
    QTest::newRow("alone button right") << 1 << true << true << "button" << true << "prefix";
    QTest::newRow("alone button left") << 1 << true << true << "button" << false << "unit";
    QTest::newRow("alone no button unit right") << 0 << true << true << "unit" << true << "prefix";
    QTest::newRow("alone no button prefix left") << 0 << true << true << "prefix" << false << "unit";
    // With one piece in the ring, the next piece is the same one, so the focus stays.
    QTest::newRow("alone only unit right") << 0 << true << false << "unit" << true << "unit";
    QTest::newRow("alone only unit left") << 0 << true << false << "unit" << false << "unit";
    QTest::newRow("alone no prefix button right") << 2 << true << false << "button" << true << "unit";
    QTest::newRow("inside prefix left") << 2 << false << true << "prefix" << false << "jump";
    QTest::newRow("inside unit right") << 2 << false << true << "unit" << true << "button";
    QTest::newRow("inside button right") << 2 << false << true << "button" << true << "jump";
    QTest::newRow("inside no button unit right") << 0 << false << true << "unit" << true << "jump";
    QTest::newRow("inside no prefix unit left") << 2 << false << false << "unit" << false << "jump";
    // Entering while moving right starts at the leftmost visible piece, and moving left starts at
    // the rightmost.
    QTest::newRow("entering from the left") << 2 << false << true << "none" << true << "prefix";
    QTest::newRow("entering from the right") << 2 << false << true << "none" << false << "button";
    QTest::newRow("entering without prefix") << 0 << false << false << "none" << true << "unit";
    QTest::newRow("entering from the right no button") << 0 << false << true << "none" << false << "unit";
}

void TestUnitChooser::focusMoves()
{
    QFETCH(int, whichType);
    QFETCH(bool, alone);
    QFETCH(bool, prefixShown);
    QFETCH(QString, from);
    QFETCH(bool, toRight);
    QFETCH(QString, to);

    Chooser c(whichType, alone);
    QVERIFY(c.show());
    // The unit decides whether the prefix box is visible: "metre" takes prefixes and "angstrom"
    // does not.
    CLUnit unit(group("Length"), prefixShown ? "metre" : "angstrom", noPrefix, false, false);
    c.box->setUnit(&unit);
    QCOMPARE(c.prefix->isHidden(), !prefixShown);
    const QMap<QString, QWidget*> pieces{{"prefix", c.prefix}, {"unit", c.unit}, {"button", c.button},
                                         {"none", c.outside}};
    pieces[from]->setFocus();
    // Makes sure that the starting piece really has the focus, since otherwise a row could pass
    // without any move.
    QCOMPARE(QApplication::focusWidget(), pieces[from]);
    QSignalSpy jumps(c.box, &CLPhysicalUnitComboBox::jumpRight);
    if (from == "none")
        c.box->onJumpRight(toRight);
    else
        QTest::keyClick(pieces[from], toRight ? Qt::Key_Right : Qt::Key_Left);
    if (to == "jump") {
        // Leaving is merely requested: the signal tells the direction and the focus stays where it
        // is until a receiver moves it.
        QCOMPARE(jumps.count(), 1);
        QCOMPARE(jumps.first().first().toBool(), toRight);
        QCOMPARE(QApplication::focusWidget(), pieces[from]);
    } else {
        // Moves within the chooser, and entering it, must not emit jumpRight, or a surrounding
        // widget would move the focus a second time.
        QCOMPARE(jumps.count(), 0);
        QCOMPARE(QApplication::focusWidget(), pieces[to]);
    }
}

void TestUnitChooser::keepFocusAgainstMouse()
{
    Chooser c(1, true, true);
    QVERIFY(c.show());
    CLUnit unit(group("Length"), "metre", noPrefix, false, false);
    c.box->setUnit(&unit);
    // The casts give the list elements one common type, without which the braces would not
    // compile.
    for (QWidget* piece : {static_cast<QWidget*>(c.unit), static_cast<QWidget*>(c.button)}) {
        piece->setFocus();
        // Losing the focus to the mouse must be undone by the time setFocus returns, while the Tab
        // reason below lets it go.
        c.outside->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), piece);
        c.outside->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.outside));
    }
    // With the option switched off, the same mouse reason moves the focus away.
    c.box->setKeepFocusInCaseOfMouseFocusReason(false);
    c.unit->setFocus();
    c.outside->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.outside));
    QVERIFY(c.box->isPartOfThis(c.unit));
    // The box counts as part of itself, whereas a sibling widget and a null pointer do not.
    QVERIFY(c.box->isPartOfThis(c.box));
    QVERIFY(!c.box->isPartOfThis(c.outside));
    QVERIFY(!c.box->isPartOfThis(nullptr));
}

// Runs with a full QApplication, as the focus tests need a platform that can activate windows.
QTEST_MAIN(TestUnitChooser)
#include "tst_unitchooser.moc"
