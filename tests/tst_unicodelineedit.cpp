/*
 * Feeds hand-made key events to a line edit and checks that hex digits typed while Alt is held
 * become one character when Alt is released. The helpers build on each other: sendKey delivers one
 * event, altDigits a press and release per digit, and typeCode wraps the digits in an Alt press
 * and release. Tests about text alone use an edit that is never shown, while those about focus or
 * shortcuts build a Window, which has to be active before focus can be set. Data functions supply
 * the rows for the test of the same name.
 */
#include "UnicodeLineEdit.h"
#include "stringConstants.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QtTest>

namespace {

// Key events as the window system delivers them while Alt is held: every key press is offered
// as a shortcut first (the application does that for non-spontaneous presses).
void sendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = QString())
{
    // The event can live on the stack because sendEvent handles it before returning, so a test may
    // compare the text right after the call.
    QKeyEvent e(type, key, mods, text);
    QApplication::sendEvent(w, &e);
}

void altPress(QWidget* w) { sendKey(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier); }
// The release carries no Alt modifier, since the modifiers describe the state once the key is up.
void altRelease(QWidget* w) { sendKey(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier); }

void altDigits(QWidget* w, const QString& digits)
{
    for (QChar c : digits) {
        // Qt's key codes for 0-9 and A-Z equal the upper-case character codes, so "b" is sent as
        // Qt::Key_B while the event text keeps the small letter.
        const int key = c.toUpper().unicode();
        sendKey(w, QEvent::KeyPress, key, Qt::AltModifier, QString(c));
        sendKey(w, QEvent::KeyRelease, key, Qt::AltModifier, QString(c));
    }
}

// With empty digits this is a bare press and release of Alt, which must insert nothing.
void typeCode(QWidget* w, const QString& digits)
{
    altPress(w);
    altDigits(w, digits);
    altRelease(w);
}

// A window with the line edit, a plain line edit beside it and an Alt+F shortcut.
struct Window {
    // Parent of the edits, the layout and the action, so the raw pointers below stay valid as long
    // as this widget lives.
    QWidget top;
    CLUnicodeLineEdit* unicode;
    QLineEdit* other;
    QAction* fileAction;
    int fileTriggered = 0;

    Window()
    {
        auto* layout = new QHBoxLayout(&top);
        unicode = new CLUnicodeLineEdit(QStringLiteral("xy"), &top);
        other = new QLineEdit(QStringLiteral("other"), &top);
        layout->addWidget(unicode);
        layout->addWidget(other);
        fileAction = new QAction(QStringLiteral("&File"), &top);
        // F is a hex digit as well as the shortcut's letter, which sets up the conflict that the
        // focus tests examine.
        fileAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
        fileAction->setShortcutContext(Qt::WindowShortcut);
        top.addAction(fileAction);
        // The lambda keeps the address of this Window, so the object has to stay where it was
        // built. The connection ends with the action.
        QObject::connect(fileAction, &QAction::triggered, [this] { ++fileTriggered; });
    }

    // Returns false if the window does not become active in time. Callers verify this first,
    // because window shortcuts and keyboard focus depend on an active window.
    bool showActive()
    {
        top.show();
        QApplication::setActiveWindow(&top);
        return QTest::qWaitForWindowActive(&top);
    }
};

} // namespace

class TestUnicodeLineEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void insertsCodePointAtCursor_data();
    void insertsCodePointAtCursor();
    void eighthDigitInsertsAtOnce();
    void replacesSelection();
    void validatorJudgesInsertedCharacter_data();
    void validatorJudgesInsertedCharacter();
    void focusedEditTakesAltDigitsBeforeShortcuts();
    void keysOfOtherWidgetsAreLeftAlone();
    void halfCodeIsDroppedWhenFocusLeaves();
    void utf16FromUtf32_data();
    void utf16FromUtf32();
};

// The cursor column counts UTF-16 units, not characters. A refused code must leave both the text
// and the cursor at 1 untouched.
void TestUnicodeLineEdit::insertsCodePointAtCursor_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");
    QTest::newRow("A") << "41" << "xAy" << 2;
    QTest::newRow("e acute, leading zeros") << "00E9" << QString("x") + QChar(0xE9) + "y" << 2;
    QTest::newRow("lower-case digit keys") << "3bc" << QString("x") + QChar(0x3BC) + "y" << 2;
    // U+1F600 is stored as the pair D83D DE00, so the cursor moves from 1 to 3.
    QTest::newRow("above U+FFFF") << "1F600" << QString("x") + QString::fromUcs4(U"\U0001F600") + "y" << 3;
    QTest::newRow("last code point") << "10FFFD" << QString("x") + QString::fromUcs4(U"\U0010FFFD") + "y" << 3;
    QTest::newRow("Alt alone") << "" << "xy" << 1;
    QTest::newRow("U+0000") << "0" << "xy" << 1;
    QTest::newRow("lone surrogate") << "D800" << "xy" << 1;
    QTest::newRow("above U+10FFFF") << "110000" << "xy" << 1;
    // Eight digits fill 32 bits exactly, the largest number that can be typed, and it still must
    // not turn into a character.
    QTest::newRow("eight digits of Fs") << "FFFFFFFF" << "xy" << 1;
}

void TestUnicodeLineEdit::insertsCodePointAtCursor()
{
    QFETCH(QString, digits);
    QFETCH(QString, expected);
    QFETCH(int, cursor);
    CLUnicodeLineEdit edit(QStringLiteral("xy"), nullptr);
    edit.setCursorPosition(1);
    typeCode(&edit, digits);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.cursorPosition(), cursor);
}

// Seven digits or fewer wait for Alt to go up, but the eighth ends the number while Alt is still
// held. The digits 41 then stay pending until the release adds "A", and a second release finds
// nothing left to insert.
void TestUnicodeLineEdit::eighthDigitInsertsAtOnce()
{
    CLUnicodeLineEdit edit(nullptr);
    altPress(&edit);
    altDigits(&edit, QStringLiteral("000000E9"));
    QCOMPARE(edit.text(), QString(QChar(0xE9)));
    altDigits(&edit, QStringLiteral("41")); // a ninth digit begins a new number
    QCOMPARE(edit.text(), QString(QChar(0xE9)));
    altRelease(&edit);
    QCOMPARE(edit.text(), QString(QChar(0xE9)) + "A");
    altRelease(&edit);
    QCOMPARE(edit.text(), QString(QChar(0xE9)) + "A");
}

void TestUnicodeLineEdit::replacesSelection()
{
    CLUnicodeLineEdit edit(QStringLiteral("abcd"), nullptr);
    // Selects "bc", from position 1 with length 2. Removing it and inserting the new character
    // must form one undo step, since a single undo has to bring back "abcd".
    edit.setSelection(1, 2);
    typeCode(&edit, QStringLiteral("3A9"));
    QCOMPARE(edit.text(), QString("a") + QChar(0x3A9) + "d");
    edit.undo();
    QCOMPARE(edit.text(), QString("abcd"));
}

void TestUnicodeLineEdit::validatorJudgesInsertedCharacter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("inserted");
    // The patterns come from the shared constants, so a change to them shows up here as a changed
    // verdict for a row.
    const QString unicodeUnits = QOrvaneNamespace::RegExpForUnicodeUnitNames;
    const QString units = QOrvaneNamespace::RegExpForUnitNames;
    QTest::newRow("unicode unit: =") << unicodeUnits << "3D" << false;
    QTest::newRow("unicode unit: quote") << unicodeUnits << "22" << false;
    QTest::newRow("unicode unit: U+0000") << unicodeUnits << "0" << false;
    QTest::newRow("unicode unit: mu") << unicodeUnits << "3BC" << true;
    QTest::newRow("unicode unit: blank") << unicodeUnits << "20" << true;
    QTest::newRow("unicode unit: above U+FFFF") << unicodeUnits << "1D7D9" << true;
    QTest::newRow("unit: blank") << units << "20" << false;
    QTest::newRow("unit: no-break space") << units << "A0" << false;
    QTest::newRow("unit: =") << units << "3D" << false;
    QTest::newRow("unit: Angstrom") << units << "C5" << true;
}

void TestUnicodeLineEdit::validatorJudgesInsertedCharacter()
{
    QFETCH(QString, pattern);
    QFETCH(QString, digits);
    QFETCH(bool, inserted);
    CLUnicodeLineEdit edit(QStringLiteral("mV"), nullptr);
    // setValidator does not take ownership, so the edit is also made the validator's parent.
    edit.setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive), &edit));
    // The character lands between "m" and "V", so the validator sees the whole new text and not
    // the character alone.
    edit.setCursorPosition(1);
    typeCode(&edit, digits);
    if (inserted) {
        bool ok = false;
        // The digits are read as base 16, so "3BC" gives 956, and the expected text then relies on
        // the conversion checked by utf16FromUtf32.
        const QString expected = QString("m") + CLUnicodeLineEdit::UTF16FromUTF32(digits.toUInt(&ok, 16)) + "V";
        QVERIFY(ok);
        QCOMPARE(edit.text(), expected);
    } else {
        QCOMPARE(edit.text(), QString("mV"));
        QCOMPARE(edit.cursorPosition(), 1);
    }
}

void TestUnicodeLineEdit::focusedEditTakesAltDigitsBeforeShortcuts()
{
    Window w;
    QVERIFY(w.showActive());
    w.unicode->setFocus();
    QTRY_VERIFY(w.unicode->hasFocus());
    w.unicode->setCursorPosition(2);

    // F arrives first and would trigger Alt+F if the edit did not claim it. C then completes FC,
    // which the release turns into U+00FC at the end of "xy".
    altPress(w.unicode);
    altDigits(w.unicode, QStringLiteral("F"));
    altDigits(w.unicode, QStringLiteral("C"));
    altRelease(w.unicode);
    QCOMPARE(w.fileTriggered, 0);
    QCOMPARE(w.unicode->text(), QString("xy") + QChar(0xFC));

    // Any other Alt combination stays a shortcut.
    w.fileAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_G));
    // G is not a hex digit, so the edit must let this press through to the shortcut even though it
    // has the focus.
    QTest::keyClick(w.unicode, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(w.fileTriggered, 1);
}

void TestUnicodeLineEdit::keysOfOtherWidgetsAreLeftAlone()
{
    Window w;
    QVERIFY(w.showActive());
    w.other->setFocus();
    QTRY_VERIFY(w.other->hasFocus());

    // With the focus in the plain edit, Alt+F must reach the action although F is a hex digit.
    QTest::keyClick(w.other, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(w.fileTriggered, 1);

    altPress(w.other);
    altDigits(w.other, QStringLiteral("41"));
    altRelease(w.other);
    QTest::keyClick(w.other, Qt::Key_4, Qt::AltModifier);
    QTest::keyClick(w.other, Qt::Key_Alt);

    QCOMPARE(w.unicode->text(), QString("xy"));
    QCOMPARE(w.fileTriggered, 1);

    // A second line edit does not take the keys of the first either.
    CLUnicodeLineEdit newer(&w.top);
    // The keys go straight to the first edit, which needs no focus for this. The newer edit is
    // declared after the window, so it is destroyed first and leaves its parent before that parent
    // deletes its children.
    typeCode(w.unicode, QStringLiteral("42"));
    QCOMPARE(w.unicode->text(), QString("xyB"));
    QCOMPARE(newer.text(), QString());
}

void TestUnicodeLineEdit::halfCodeIsDroppedWhenFocusLeaves()
{
    Window w;
    QVERIFY(w.showActive());
    w.unicode->setFocus();
    QTRY_VERIFY(w.unicode->hasFocus());
    altPress(w.unicode);
    altDigits(w.unicode, QStringLiteral("41"));
    // The focus moves while 41 is pending, so the Alt release goes to the other edit. After the
    // return, a bare Alt press and release must not produce the "A".
    w.other->setFocus();
    QTRY_VERIFY(w.other->hasFocus());
    altRelease(w.other);
    w.unicode->setFocus();
    QTRY_VERIFY(w.unicode->hasFocus());
    altPress(w.unicode);
    altRelease(w.unicode);
    QCOMPARE(w.unicode->text(), QString("xy"));
}

// Pairs start at U+10000: the offset above it is split into two halves of ten bits. U+1D7D9 has
// offset D7D9, giving D835 and DFD9. Surrogates and numbers above U+10FFFF give an empty string.
void TestUnicodeLineEdit::utf16FromUtf32_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<QString>("expected");
    QTest::newRow("BMP") << 0x41u << "A";
    QTest::newRow("U+FFFF") << 0xFFFFu << QString(QChar(0xFFFF));
    QTest::newRow("U+10000") << 0x10000u << QString(QChar(0xD800)) + QChar(0xDC00);
    QTest::newRow("U+1D7D9") << 0x1D7D9u << QOrvaneNamespace::mat_doubleStruckDigitOne;
    QTest::newRow("U+10FFFF") << 0x10FFFFu << QString(QChar(0xDBFF)) + QChar(0xDFFF);
    QTest::newRow("U+110000") << 0x110000u << QString();
    QTest::newRow("surrogate") << 0xDC00u << QString();
}

void TestUnicodeLineEdit::utf16FromUtf32()
{
    QFETCH(uint, codePoint);
    QFETCH(QString, expected);
    QCOMPARE(CLUnicodeLineEdit::UTF16FromUTF32(codePoint), expected);
}

// Creates a QApplication, which widgets need, and runs the private slots in the order they are
// declared.
QTEST_MAIN(TestUnicodeLineEdit)
#include "tst_unicodelineedit.moc"
