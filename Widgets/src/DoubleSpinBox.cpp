/*
 * Implements a line edit that turns certain keys into signals, and a spin box for doubles built
 * around it. The text rules: a number is rendered to Precision digits, set as text and parsed
 * back, so Value ends up as the number shown. Rendering runs through renderUnseparated() and
 * insertThousandSeparators(); reading runs through normalized() and readNormalized(). In cursor
 * mode the step comes from the place the cursor stands at. determineCurrentStepValue() leaves
 * StepExponent and StepDigit behind, and valueToText() uses them to find the cursor again, so it
 * must run on the old text before a render that tracks the cursor.
 */
#include "DoubleSpinBox.h"

#include "stringConstants.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Exact decimal reading of "significand E exponent" (a normalised text); an overflow gives a signed
// infinity and an underflow a signed zero, as the plain product m x 10^e would.
double decimalToDouble(QString sig, const QString& exponent)
{
    // std::from_chars accepts a leading minus but not a leading plus.
    if (sig.startsWith(QLatin1Char('+')))
        sig.remove(0, 1);
    const bool negative = sig.startsWith(QLatin1Char('-'));
    QString text = sig;
    if (!exponent.isEmpty())
        text += QLatin1Char('e') + (exponent.startsWith(QLatin1Char('+')) ? exponent.mid(1) : exponent);
    const QByteArray bytes = text.toLatin1();
    double result = 0.0;
    const auto answer = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), result);
    // from_chars leaves result untouched when it is out of range, so the exponent's sign tells the
    // two cases apart: "1" with "999" gives infinity, "-1" with "-999" gives -0.0.
    if (answer.ec == std::errc::result_out_of_range) {
        const bool grows = !exponent.startsWith(QLatin1Char('-'));
        const double magnitude = grows ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    // from_chars stops at the first character it can't use, so "1.2.3" would pass as 1.2 without
    // the check that the whole text was consumed.
    if (answer.ec != std::errc() || answer.ptr != bytes.constData() + bytes.size())
        return 0.0;
    return result;
}

// Significand and exponent of a normalised text; the exponent is empty when there is no "E".
void splitAtE(const QString& text, QString* significand, QString* exponent)
{
    // Only the capital letter is searched for, so the text must have been through normalized()
    // first.
    const int e = text.indexOf(QLatin1Char('E'));
    *significand = e < 0 ? text : text.left(e);
    *exponent = e < 0 ? QString() : text.mid(e + 1);
}

// Covers exponents that are still being typed: "1E" and "1E-" count as having the exponent 0.
bool isLoneSignOrEmpty(const QString& exponent)
{
    return exponent.isEmpty() || exponent == QLatin1String("+") || exponent == QLatin1String("-");
}

// Covers significands without a digit yet, such as "-" or "-."; they read as 0 instead of going to
// the parser.
bool isZeroSignificand(const QString& q)
{
    static const QStringList zeroForms = {QString(),          QStringLiteral("+"),  QStringLiteral("-"),
                                          QStringLiteral("."), QStringLiteral("+."), QStringLiteral("-.")};
    return zeroForms.contains(q);
}

// Value of a normalised, white-space free text: m x 10^e, read exactly.
double readNormalized(const QString& text)
{
    QString q, x;
    splitAtE(text, &q, &x);
    if (isZeroSignificand(q))
        return 0.0;
    return decimalToDouble(q, isLoneSignOrEmpty(x) ? QString() : x);
}

// Returns an index into w, or -1 when w holds no digit from 1 to 9; callers have to allow for the
// -1.
int firstNonzeroDigit(const QString& w)
{
    for (int i = 0; i < w.size(); ++i)
        if (w.at(i).isDigit() && w.at(i) != QLatin1Char('0'))
            return i;
    return -1;
}

// Cuts the zeros after the last significant fraction digit; a point left at the end stays.
QString cutTrailingZeros(QString s, QChar point)
{
    // Without a point the zeros at the end carry value: "100" must not become "1".
    if (!s.contains(point))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}

// "+03" -> "+3", "+00" -> "+", "+10" stays: leading zeros go only when no zero follows them.
QString shortenExponent(const QString& x)
{
    // Digits with a zero after a nonzero one don't match, so "+10" and "+105" come back unchanged.
    // "+00" leaves a lone "+", which isLoneSignOrEmpty() takes as exponent 0.
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(0*)(0|[1-9]*)$"));
    const QRegularExpressionMatch m = pattern.match(x);
    return m.hasMatch() ? m.captured(1) + m.captured(3) : x;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CLJumpLineEdit

CLJumpLineEdit::CLJumpLineEdit(QWidget* parent) : QLineEdit(parent) { setFrame(false); }

CLJumpLineEdit::CLJumpLineEdit(const QString& contents, QWidget* parent) : QLineEdit(contents, parent)
{
    setFrame(false);
}

// The group separator has to go before the text arrives, because normalized() reads a comma as a
// decimal point. Where the locale groups with commas, "1,234" goes in as 1234 and not as 1.234.
void CLJumpLineEdit::insert(const QString& text)
{
    QString cleaned = QOrvaneNamespace::eliminateWhiteSpace(text);
    cleaned.remove(locale().groupSeparator());
    QLineEdit::insert(cleaned);
}

// Replaces the whole content, not just the selection. Clearing non-empty text sends a change
// signal of its own, so a connected spin box reads 0 for a moment before the new number arrives.
void CLJumpLineEdit::paste()
{
    clear();
    insert(QApplication::clipboard()->text());
}

// Returns -1 when the text has no exponent. The locale's own mark is escaped because it becomes
// part of a pattern.
int CLJumpLineEdit::exponentMarkPosition() const
{
    const QRegularExpression mark(
        QStringLiteral("(e|E|%1)").arg(QRegularExpression::escape(QString(locale().exponential()))));
    return text().indexOf(mark);
}

// A branch that returns keeps the key from QLineEdit, so the letters handled here act as commands
// and never enter the text.
void CLJumpLineEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The flag falls with the first key, whichever it is; these four keys are swallowed only if
    // one of them is that first key.
    if (FirstKeyEvent) {
        FirstKeyEvent = false;
        if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            event->accept();
            return;
        }
    }
    const int cursor = cursorPosition();
    switch (key) {
    case Qt::Key_Left:
        if (cursor == 0) {
            Q_EMIT jumpRight(false);
            return;
        }
        // In "1.5e3" the mark is at 3, so this applies with the cursor at 4, right in front of the
        // exponent. The receiver then places the cursor itself, which is why the key goes no
        // further.
        if (EmitSignificandExponentLimitOverStepSignals) {
            const int mark = exponentMarkPosition();
            if (mark >= 0 && cursor == mark + 1) {
                Q_EMIT stepOverSignificandExponentLimitRight(false);
                return;
            }
        }
        break;
    case Qt::Key_Right:
        if (cursor == text().size()) {
            Q_EMIT jumpRight(true);
            return;
        }
        if (EmitSignificandExponentLimitOverStepSignals) {
            const int mark = exponentMarkPosition();
            if (mark >= 0 && cursor == mark - 1) {
                Q_EMIT stepOverSignificandExponentLimitRight(true);
                return;
            }
        }
        break;
    case Qt::Key_R:
        Q_EMIT keyRWasPressed();
        return;
    case Qt::Key_C:
        Q_EMIT keyCWasPressed();
        return;
    default:
        break;
    }
    // While format keys are not allowed, these letters go on to QLineEdit like ordinary input.
    if (FormatKeysAllowed) {
        switch (key) {
        case Qt::Key_S: Q_EMIT keySWasPressed(); return;
        case Qt::Key_F: Q_EMIT keyFWasPressed(); return;
        case Qt::Key_G: Q_EMIT keyGWasPressed(); return;
        case Qt::Key_T: Q_EMIT keyTWasPressed(); return;
        case Qt::Key_P: Q_EMIT keyPWasPressed(); return;
        case Qt::Key_M: Q_EMIT keyMWasPressed(); return;
        case Qt::Key_Q: Q_EMIT keyQWasPressed(); return;
        case Qt::Key_I: Q_EMIT keyIWasPressed(); return;
        default: break;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// CLDoubleSpinBox

CLDoubleSpinBox::CLDoubleSpinBox(bool keepFocus, QWidget* parent) : QAbstractSpinBox(parent)
{
    initializeDoubleSpinBox(keepFocus);
}

CLDoubleSpinBox::CLDoubleSpinBox(QWidget* parent) : QAbstractSpinBox(parent) { initializeDoubleSpinBox(false); }

void CLDoubleSpinBox::initializeDoubleSpinBox(bool keepFocus)
{
    Precision = 15;
    ExponentPrecision = 3;
    MinValue = -DBL_MAX;
    MaxValue = DBL_MAX;
    Value = 0.0;
    NumRepFormat = ENG;
    StepValueType = CursorStepValue;
    UserStepValue = 0.01;
    CurrentStepValue = 0.01;
    // Serves stepEnabled(), which asks whether even a tiny move would stay in range; stepBy()
    // moves by CurrentStepValue. Here 0.01 with Precision 15 gives 1e-17.
    CurrentMinimumStepValue = CurrentStepValue * std::pow(10.0, -Precision);
    StepExponent = false;
    StepDigit = 0;
    UseThousandSeparator = true;
    ValidatePrecision = true;
    ValidateRange = true;
    IsThisWidgetAlone = true;
    AutoReformat = true;
    KeepFocusInCaseOfMouseFocusReason = keepFocus;

    QLocale numberLocale; // the system's, unless the application set another default
    // insertThousandSeparators() puts in plain spaces, so the locale must not add separators of
    // its own to the rendered number.
    numberLocale.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(numberLocale);

    JumpLineEdit = new CLJumpLineEdit(this);
    setLineEdit(JumpLineEdit);
    // Right-to-left puts the step buttons on the left. The line edit would inherit the direction,
    // so it is set back for the number to read normally.
    setLayoutDirection(Qt::RightToLeft);
    JumpLineEdit->setLayoutDirection(Qt::LeftToRight);
    setFrame(false);
    JumpLineEdit->setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(JumpLineEdit, &CLJumpLineEdit::stepOverSignificandExponentLimitRight, this,
            &CLDoubleSpinBox::onStepOverSignificandExponentLimitRight);
    connect(JumpLineEdit, &CLJumpLineEdit::jumpRight, this, &CLDoubleSpinBox::onJumpRight);
    connect(JumpLineEdit, &QLineEdit::returnPressed, this, &CLDoubleSpinBox::returnWasPressed);
    connect(JumpLineEdit, &CLJumpLineEdit::keyRWasPressed, this, &CLDoubleSpinBox::reformat);
    connect(JumpLineEdit, &CLJumpLineEdit::keySWasPressed, this, &CLDoubleSpinBox::setScientific);
    connect(JumpLineEdit, &CLJumpLineEdit::keyFWasPressed, this, &CLDoubleSpinBox::setFixed);
    connect(JumpLineEdit, &CLJumpLineEdit::keyGWasPressed, this, &CLDoubleSpinBox::setEngineering);
    connect(JumpLineEdit, &CLJumpLineEdit::keyTWasPressed, this, &CLDoubleSpinBox::revertThousandSeparator);
    connect(JumpLineEdit, &CLJumpLineEdit::keyPWasPressed, this, &CLDoubleSpinBox::revertValidatePrecision);
    connect(JumpLineEdit, &CLJumpLineEdit::keyMWasPressed, this, &CLDoubleSpinBox::revertAutoReformat);
    connect(JumpLineEdit, &CLJumpLineEdit::keyQWasPressed, this, &CLDoubleSpinBox::revertAutoSIPrefix);
    connect(JumpLineEdit, &CLJumpLineEdit::keyIWasPressed, this,
            &CLDoubleSpinBox::reformatWithPreferredSIPrefix);
    connect(JumpLineEdit, &CLJumpLineEdit::keyCWasPressed, this, &CLDoubleSpinBox::keyCWasPressed);

    // The first text is set before textChanged is connected, so it is not parsed back; from the
    // connection on, each change of the text updates Value.
    JumpLineEdit->setText(valueToText(Value));
    JumpLineEdit->selectAll();
    connect(JumpLineEdit, &QLineEdit::textChanged, this, &CLDoubleSpinBox::onLineEditTextChanged);
}

// Each replacement swaps one character for one, and white space stays, so a cursor position in the
// text is valid in the result too; determineCurrentStepValue() depends on that. A comma counts as
// a decimal point in every locale.
QString CLDoubleSpinBox::normalized(const QString& text) const
{
    const QLocale loc = locale();
    QString s = text;
    s.replace(loc.negativeSign(), QLatin1Char('-'));
    s.replace(loc.decimalPoint(), QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    s.replace(loc.exponential(), QLatin1Char('E'));
    return s;
}

// Empty, half-typed or unreadable text gives 0, so a caller can't tell it from a real zero.
double CLDoubleSpinBox::textToValue(const QString& text) const
{
    return readNormalized(normalized(QOrvaneNamespace::eliminateWhiteSpace(text)));
}

// No range check happens here: while the user types, Value may lie outside the limits. setValue()
// brings it back, for example when focus is lost.
void CLDoubleSpinBox::onLineEditTextChanged(const QString& text) { Value = textToValue(text); }

// The text of v before thousand separators. Every format rounds once, to Precision significant
// digits, and writes the significand positionally, so the text reads back as the value shown.
QString CLDoubleSpinBox::renderUnseparated(double v) const
{
    const QLocale loc = locale();
    if (NumRepFormat == FIX) {
        const QString g = loc.toString(v, 'g', Precision);
        // Rounding can push a finite number past the largest double; such a text reads back as
        // infinity and is handled below instead.
        if (!std::isfinite(v) || std::isfinite(textToValue(g)))
            return g;
    } else if (NumRepFormat != SCI && NumRepFormat != ENG) {
        // An unhandled format gives an empty text, which reads back as 0.
        return QString();
    }

    QString r = loc.toString(v, 'e', Precision - 1);
    // With Precision 15 the largest double rounds to 1.79769313486232e+308, which is too large to
    // read back. Cutting its 17-digit text after the point position plus 15 characters gives
    // 1.79769313486231e+308. With Precision 1 the point goes as well.
    if (std::isfinite(v) && !std::isfinite(textToValue(r))) {
        // Rounding up at the ends of the double range would overflow: cut the digits instead.
        QString longer = loc.toString(v, 'e', 16);
        const int point = longer.indexOf(loc.decimalPoint());
        const int mark = longer.indexOf(QRegularExpression(QStringLiteral("[eE]")));
        if (point >= 0 && mark > point)
            r = longer.left(point + (Precision > 1 ? Precision : 0)) + longer.mid(mark);
    }
    const int mark = r.indexOf(QRegularExpression(QStringLiteral("[eE]")));
    QString s = mark < 0 ? r : r.left(mark);
    QString x = mark < 0 ? QString() : r.mid(mark + 1);
    if (!std::isfinite(v))
        return r;
    s = cutTrailingZeros(s, loc.decimalPoint());
    if (NumRepFormat == FIX) {
        // Only reached at the ends of the range, where the general notation is exponential.
        const QString point = QString(loc.decimalPoint());
        if (s.endsWith(point))
            s.chop(point.size());
        return s + loc.exponential() + x;
    }
    x = shortenExponent(x);
    const double m = textToValue(s);
    if (NumRepFormat == SCI)
        return loc.toString(m, 'g', Precision) + QLatin1Char('e') + x;

    // Engineering notation needs an exponent divisible by 3. For 15000 the text is 1.5 with "+4":
    // k is 1, so the significand becomes 15, the exponent 3 and the result "15e3". Adding 3 before
    // the second % keeps k positive for negative exponents: -2 gives k = 1 and exponent -3.
    const int e = isLoneSignOrEmpty(x) ? 0 : x.toInt();
    const int k = ((e % 3) + 3) % 3;
    if (k != 0) {
        x = QString::number(e - k);
        const double shifted = m * (k == 1 ? 10.0 : 100.0);
        // The shifted significand has k + 1 digits before the point, so this many remain for the
        // fraction. When none remain there are no fraction zeros to cut, and zeros before the
        // point must stay.
        const int decimals = Precision - (k + 1);
        s = loc.toString(shifted, 'f', decimals > 0 ? decimals : 0);
        if (decimals > 0) {
            s = cutTrailingZeros(normalized(s), QLatin1Char('.'));
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
            s.replace(QLatin1Char('.'), loc.decimalPoint());
            s.replace(QLatin1Char('-'), loc.negativeSign());
        }
    }
    return s + QLatin1Char('e') + x;
}

// Groups digits by threes on both sides of the point, but only in runs of five or more: "1234"
// stays, "12345" becomes "12 345" and "0.12345" becomes "0.123 45". The cursor may be null;
// otherwise it moves by one for each space put in at or before it.
QString CLDoubleSpinBox::insertThousandSeparators(const QString& input, int* cursor) const
{
    const QLocale loc = locale();
    QString t = input;
    auto insertSpace = [&](int position) {
        t.insert(position, QLatin1Char(' '));
        if (cursor && position <= *cursor)
            ++*cursor;
    };
    int P = t.indexOf(loc.decimalPoint());
    if (P < 0)
        P = t.indexOf(loc.exponential());
    if (P < 0)
        P = t.size();
    const int S = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ||
                   t.startsWith(loc.negativeSign()))
                      ? 1
                      : 0;
    const int n = P - S;
    if (n >= 5) {
        // The first group takes the digits left over: 7 digits give r = 1 and "1 234 567". The
        // position advances by 4 because each inserted space shifts what follows.
        const int r = n % 3 == 0 ? 3 : n % 3;
        int position = S + r;
        for (int passed = r; passed < n; passed += 3, position += 4)
            insertSpace(position);
    }
    // The point is looked up again because the spaces just inserted may have moved it.
    P = t.indexOf(loc.decimalPoint());
    if (P > 0) {
        int E = t.indexOf(loc.exponential());
        if (E < 0)
            E = t.size();
        const int m = E - P - 1;
        if (m >= 5)
            for (int i = 0, position = P + 4; i < m - 3; i += 3, position += 4)
                insertSpace(position);
    }
    return t;
}

// With a cursor given, its incoming value is ignored and the position is rebuilt from StepExponent
// and StepDigit, so it stays at the same decimal place as the number grows. Going from "9999" to
// "10000" with StepDigit 0 gives 5, then 6 in "10 000". The result can be negative, so callers
// clamp it.
QString CLDoubleSpinBox::valueToText(double v, int* cursor) const
{
    const QString plain = renderUnseparated(v);
    if (cursor) {
        int c = 0;
        if (StepExponent) {
            // In the exponent StepDigit counts the characters to the right of the cursor.
            c = plain.size() - StepDigit;
        } else {
            QString q, x;
            splitAtE(normalized(plain), &q, &x);
            int P = plain.indexOf(locale().decimalPoint());
            if (P < 0 || P > q.size())
                P = q.size();
            // Reverses the formula in determineCurrentStepValue(), where StepDigit is point
            // position minus cursor plus exponent.
            c = P - StepDigit;
            if (!isLoneSignOrEmpty(x))
                c += x.toInt();
            if (c > q.size())
                c = q.size();
        }
        *cursor = c;
    }
    QString text = UseThousandSeparator ? insertThousandSeparators(plain, cursor) : plain;
    const int leading = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
    if (cursor)
        *cursor -= leading;
    return text.trimmed();
}

// QLineEdit reports only real changes. With Precision 3, 1.2344 and 1.2341 both show as 1.23;
// without the direct call the second would stay in Value with its hidden digits.
void CLDoubleSpinBox::setTextAndReadBack(const QString& text)
{
    if (JumpLineEdit->text() == text)
        onLineEditTextChanged(text); // no change signal, yet the value must be the one shown
    else
        JumpLineEdit->setText(text);
}

// Tracking needs StepExponent and StepDigit taken from the old text, so
// determineCurrentStepValue() must have run before. The cursor is set last because replacing the
// text moves it.
void CLDoubleSpinBox::showValue(bool trackCursor)
{
    if (!trackCursor) {
        setTextAndReadBack(valueToText(Value));
        return;
    }
    int cursor = JumpLineEdit->cursorPosition();
    setTextAndReadBack(valueToText(Value, &cursor));
    JumpLineEdit->setCursorPosition(cursor < 0 ? 0 : cursor);
}

// Checks in order the form, the number of digits and the range, and leaves input unchanged. The
// signal needs the const_cast because this override is const.
QValidator::State CLDoubleSpinBox::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    QString s = input;
    if (UseThousandSeparator)
        s = QOrvaneNamespace::eliminateWhiteSpace(s);
    s = normalized(s);

    // The range decides the sign: no minus when nothing negative is allowed, a required minus when
    // the maximum is below 0.
    QString Z = QStringLiteral("[-+]?");
    if (MinValue >= 0)
        Z = QStringLiteral("[+]?");
    if (MaxValue < 0)
        Z = QStringLiteral("-");
    const QString exponentPart = QStringLiteral("[E]{1}[-+]?(0?|[1-9]{1}[0-9]*)");
    // Half-typed numbers such as "-", "." and "1E-" must match, or they could never be completed.
    // Leading zeros such as "01" don't match and get a message of their own.
    const QRegularExpression number(
        QStringLiteral("^%1([0-9]?|0?%2|0?[.]{1}([0-9]*|[0-9]*%2)|[1-9]{1}[0-9]*[.]?([0-9]*|[0-9]*%2))$")
            .arg(Z, exponentPart));
    if (!s.isEmpty() && !number.match(s).hasMatch()) {
        QString message;
        if (QRegularExpression(QStringLiteral("^%1[0]{1}[1-9]{1}.*$").arg(Z)).match(s).hasMatch())
            message = s + tr(" is not a valid number, erase leading 0 first!");
        else if (Z == QLatin1String("[+]?"))
            message = QOrvaneNamespace::InvChar + tr(" or negative value.");
        else if (Z == QLatin1String("-"))
            message = QOrvaneNamespace::InvChar + tr(" or positive value.");
        else
            message = QOrvaneNamespace::InvChar + QLatin1Char('.');
        Q_EMIT const_cast<CLDoubleSpinBox*>(this)->invalidMemo(message);
        return QValidator::Invalid;
    }

    QString q, x;
    splitAtE(s, &q, &x);
    // Counts significant digits by taking off the point, the sign and the leading zeros. "-0.0012"
    // starts at 7, loses one each for point, sign and first zero, then two for the zeros after the
    // point, leaving 2. Trailing zeros count.
    int d = q.size();
    if (q.contains(QLatin1Char('.')))
        --d;
    QString w = q;
    if (q.contains(QLatin1Char('+')) || q.contains(QLatin1Char('-'))) {
        --d;
        w.remove(0, 1);
    }
    if (w.startsWith(QLatin1Char('0')))
        --d;
    if (w.startsWith(QLatin1Char('0')) || w.startsWith(QLatin1Char('.'))) {
        for (int i = 1; i < w.size(); ++i) {
            if (w.at(i) == QLatin1Char('0'))
                --d;
            else if (w.at(i) != QLatin1Char('.'))
                break;
        }
    }
    int exponentDigits = x.size();
    if (x.contains(QLatin1Char('+')) || x.contains(QLatin1Char('-')))
        --exponentDigits;

    auto refuse = [this](const QString& message) {
        Q_EMIT const_cast<CLDoubleSpinBox*>(this)->invalidMemo(message);
        return QValidator::Invalid;
    };
    if (ValidatePrecision && d > Precision)
        return refuse(tr("Maximum number of significand digits is %1.").arg(Precision));
    // With the precision check switched off, 15 digits remain the limit.
    if (!ValidatePrecision && d > 15)
        return refuse(tr("Maximum number of significant digits is %1 (machine precision).").arg(15));
    if (exponentDigits > ExponentPrecision)
        return refuse(tr("Maximum number of exponent digits is %1.").arg(ExponentPrecision));

    const double v = readNormalized(s);
    if (ValidateRange) {
        if (v < MinValue || v > MaxValue) {
            Q_EMIT const_cast<CLDoubleSpinBox*>(this)->invalidMemo(
                tr("%1 is out of range [%2, %3].")
                    .arg(input, QString::number(MinValue, 'g', 6), QString::number(MaxValue, 'g', 6)));
            // Out of range is Intermediate, not Invalid, so that typing can pass through it: with
            // the range 10 to 20, "1" has to be allowed on the way to "15".
            return QValidator::Intermediate;
        }
    } else if (v < -DBL_MAX || v > DBL_MAX) {
        return refuse(tr("%1 is out of range [%2, %3] of double precision of this computer.")
                          .arg(input, QString::number(-DBL_MAX, 'g', 6), QString::number(DBL_MAX, 'g', 6)));
    }
    Q_EMIT const_cast<CLDoubleSpinBox*>(this)->invalidMemo(QString());
    return QValidator::Acceptable;
}

// Values outside the limits are clamped without a message; NaN fails both comparisons and passes
// through. Showing the value then rounds it to Precision digits.
void CLDoubleSpinBox::setValue(double v)
{
    if (v < MinValue)
        v = MinValue;
    if (v > MaxValue)
        v = MaxValue;
    Value = v;
    showValue(false);
}

// Unless DontCheckForValue is set, the limit gives way to the value: with Value 5, a minimum of 8
// becomes 5. With it set, Value may stay below the new minimum until it is next set or stepped.
void CLDoubleSpinBox::setMinimum(double x, bool DontCheckForValue)
{
    if (!DontCheckForValue && x > Value)
        x = Value;
    MinValue = x;
}

void CLDoubleSpinBox::setMaximum(double x, bool DontCheckForValue)
{
    if (!DontCheckForValue && x < Value)
        x = Value;
    MaxValue = x;
}

// The ends may come in either order, and the range widens to take in the current value: with Value
// 5, the call (20, 10) gives 5 to 20.
void CLDoubleSpinBox::setRange(double a, double b, bool DontCheckForValue)
{
    double low = a < b ? a : b;
    double high = a < b ? b : a;
    if (!DontCheckForValue) {
        if (Value < low)
            low = Value;
        if (Value > high)
            high = Value;
    }
    MinValue = low;
    MaxValue = high;
}

// Lowering the precision loses digits for good, because the shorter text is read back: 3.14159 at
// precision 3 becomes 3.14, and raising it again does not restore the rest.
void CLDoubleSpinBox::setPrecision(int p)
{
    Precision = p < 1 ? 1 : (p > 15 ? 15 : p);
    CurrentMinimumStepValue = CurrentStepValue * std::pow(10.0, -Precision);
    showValue(false);
}

// Limits the exponent digits that validate() accepts; rendering does not consult it.
void CLDoubleSpinBox::setExponentPrecision(int p) { ExponentPrecision = p < 0 ? 0 : (p > 3 ? 3 : p); }

void CLDoubleSpinBox::enableThousandSeparator(bool on)
{
    if (on == UseThousandSeparator)
        return;
    UseThousandSeparator = on;
    showValue(false);
}

void CLDoubleSpinBox::setAutoReformat(bool on)
{
    AutoReformat = on;
    JumpLineEdit->checkSignificandExponentLimitOverStep(on);
}

void CLDoubleSpinBox::setStepValue(double step)
{
    StepValueType = UserGivenStepValue;
    UserStepValue = step;
    CurrentStepValue = step;
    CurrentMinimumStepValue = step * std::pow(10.0, -Precision);
    StepExponent = false;
}

// Switching on leaves the current step as it is, since determineCurrentStepValue() works it out
// before the next step.
void CLDoubleSpinBox::useAutomaticStepValue(bool on)
{
    StepValueType = on ? AutomaticStepValue : UserGivenStepValue;
    if (!on) {
        CurrentStepValue = UserStepValue;
        CurrentMinimumStepValue = UserStepValue * std::pow(10.0, -Precision);
    }
}

void CLDoubleSpinBox::useAutomaticCursorStepValue(bool on)
{
    StepValueType = on ? CursorStepValue : UserGivenStepValue;
    if (!on) {
        CurrentStepValue = UserStepValue;
        CurrentMinimumStepValue = UserStepValue * std::pow(10.0, -Precision);
    }
}

QSize CLDoubleSpinBox::sizeHint() const
{
    const QFontMetrics fm(font());
    const int width = fm.horizontalAdvance(QStringLiteral("e+999")) + fm.horizontalAdvance(QStringLiteral("+.")) +
                      Precision * fm.horizontalAdvance(QStringLiteral("99"));
    return QSize(width, QAbstractSpinBox::sizeHint().height());
}

// ---------------------------------------------------------------------------------------------
// Slots

void CLDoubleSpinBox::toStartOfLineEdit(bool toStart)
{
    setFocus();
    JumpLineEdit->deselect();
    JumpLineEdit->setCursorPosition(toStart ? 0 : JumpLineEdit->text().size());
}

// A widget on its own wraps around: leaving at the right end puts the cursor at the start, and the
// reverse. Otherwise the number is reformatted and the jump is passed on by signal.
void CLDoubleSpinBox::onJumpRight(bool toRight)
{
    if (IsThisWidgetAlone) {
        if (AutoReformat)
            showValue(false);
        toStartOfLineEdit(toRight);
        return;
    }
    showValue(false);
    Q_EMIT jumpRight(toRight);
}

void CLDoubleSpinBox::onStepOverSignificandExponentLimitRight(bool ToRight)
{
    if (!AutoReformat)
        return;
    showValue(false);
    const QString text = JumpLineEdit->text();
    const QRegularExpression mark(
        QStringLiteral("(e|E|%1)").arg(QRegularExpression::escape(QString(locale().exponential()))));
    // The mark is searched for after the reformatting, which can change the length of the
    // significand.
    const int position = text.indexOf(mark);
    JumpLineEdit->deselect();
    if (position < 0)
        JumpLineEdit->setCursorPosition(text.size());
    else
        JumpLineEdit->setCursorPosition(ToRight ? position + 1 : position);
}

// The step must be taken from the old text and cursor before showValue() replaces both.
void CLDoubleSpinBox::reformat()
{
    determineCurrentStepValue();
    showValue(true);
}

void CLDoubleSpinBox::formatChanged()
{
    reformat();
    Q_EMIT spinboxFormatUpdated(this);
}

void CLDoubleSpinBox::setScientific()
{
    NumRepFormat = SCI;
    formatChanged();
}

void CLDoubleSpinBox::setFixed()
{
    NumRepFormat = FIX;
    formatChanged();
}

void CLDoubleSpinBox::setEngineering()
{
    NumRepFormat = ENG;
    formatChanged();
}

void CLDoubleSpinBox::revertThousandSeparator()
{
    UseThousandSeparator = !UseThousandSeparator;
    formatChanged();
}

void CLDoubleSpinBox::revertValidatePrecision()
{
    ValidatePrecision = !ValidatePrecision;
    formatChanged();
}

void CLDoubleSpinBox::revertAutoReformat()
{
    AutoReformat = !AutoReformat;
    JumpLineEdit->checkSignificandExponentLimitOverStep(AutoReformat);
    formatChanged();
}

void CLDoubleSpinBox::revertAutoSIPrefix()
{
    if (!IsThisWidgetAlone)
        Q_EMIT pleaseRevertAutoSIPrefix();
}

void CLDoubleSpinBox::reformatWithPreferredSIPrefix()
{
    if (!IsThisWidgetAlone)
        Q_EMIT pleaseReformatWithPreferredSIPrefix();
}

// ---------------------------------------------------------------------------------------------
// Focus and stepping

void CLDoubleSpinBox::focusInEvent(QFocusEvent* event)
{
    if (IsThisWidgetAlone)
        Q_EMIT spinboxFormatUpdated(this);
    QAbstractSpinBox::focusInEvent(event);
}

void CLDoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    // Taking focus back and returning early skips the reformatting and the signal below, so the
    // edit goes on as if focus had not left.
    if (event->reason() == Qt::MouseFocusReason && KeepFocusInCaseOfMouseFocusReason) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (IsThisWidgetAlone) {
        // Setting the value to itself clamps what was typed to the limits and reformats it.
        setValue(Value);
        Q_EMIT spinboxFormatUpdated(nullptr);
    }
    QAbstractSpinBox::focusOutEvent(event);
}

// Const although it updates the step members, because stepEnabled() is const and calls it. It
// depends on the current text and cursor, so results from an earlier call go stale with any edit.
void CLDoubleSpinBox::determineCurrentStepValue() const
{
    StepExponent = false;
    StepDigit = 0;
    // The automatic step is a hundredth of the magnitude: 250 gives 2.5. Around zero that would
    // vanish, so the user's step is taken.
    if (StepValueType == AutomaticStepValue) {
        if (std::fabs(Value) < DBL_MIN) {
            CurrentStepValue = UserStepValue;
            return;
        }
        CurrentStepValue = std::fabs(Value) / 100.0;
        if (CurrentStepValue < DBL_MIN)
            CurrentStepValue = Value / 10.0;
        if (CurrentStepValue < DBL_MIN)
            CurrentStepValue = Value;
        CurrentMinimumStepValue = CurrentStepValue * std::pow(10.0, -Precision);
        return;
    }
    if (StepValueType != CursorStepValue) {
        CurrentStepValue = UserStepValue;
        CurrentMinimumStepValue = CurrentStepValue * std::pow(10.0, -Precision);
        return;
    }

    int c = JumpLineEdit->cursorPosition();
    const QString t = normalized(JumpLineEdit->text());
    const int e = t.indexOf(QLatin1Char('E'));
    const QString q = e < 0 ? t : t.left(e);
    const QString x = e < 0 ? QString() : QOrvaneNamespace::eliminateWhiteSpace(t.mid(e + 1));
    double a = 1.0, b = 1.0;
    int X = 0;
    if (!isLoneSignOrEmpty(x)) {
        X = x.toInt();
        if (X != 0) {
            // The exponent scales both steps: in "1.5e3" the ones place is worth 1000.
            a *= std::pow(10.0, X);
            b *= std::pow(10.0, X);
        }
    }
    if (c <= q.size()) {
        const bool atEnd = c == q.size();
        int P = q.indexOf(QLatin1Char('.'));
        if (P < 0)
            P = q.size();
        auto spacesBefore = [&q](int position) {
            int count = 0;
            for (int i = 0; i < position && i < q.size(); ++i)
                if (q.at(i).isSpace())
                    ++count;
            return count;
        };
        // Separators are taken out of both positions: in "12 345" cursor 4 becomes 3 and the point
        // position 6 becomes 5, which gives a step of 100.
        const int cReduced = c - spacesBefore(c);
        P -= spacesBefore(P);
        c = cReduced;
        // Before the point the digit left of the cursor is stepped, after it the one to the right:
        // in "12.5" cursor 1 gives 10 and cursor 3 gives 0.1.
        a *= std::pow(10.0, P - c);
        StepDigit = P - c + X;
        // With the cursor in front of a sign, the raised StepDigit makes the position computed
        // later come out at or below 0, so the cursor stays at the start: "-12" stepped by 1000 to
        // 988 gives 3 - 5 = -2.
        if ((q.startsWith(QLatin1Char('-')) || q.startsWith(QLatin1Char('+'))) && c == 0)
            StepDigit += 2;
        const int p = ValidatePrecision ? Precision : 15;
        QString w = QOrvaneNamespace::eliminateWhiteSpace(q);
        if (w.startsWith(QLatin1Char('-')) || w.startsWith(QLatin1Char('+')))
            w.remove(0, 1);
        if (w.startsWith(QLatin1Char('0')))
            w.remove(0, 1);
        if (w.startsWith(QLatin1Char('.')))
            w.remove(0, 1);
        int g = w.size();
        if (w.contains(QLatin1Char('.')))
            g -= 1;
        else
            g -= firstNonzeroDigit(w);
        // At the end of "1.23" the step would be 0.001, a fourth digit. With a limit of 3 digits
        // rounding would swallow it, so the step is 0.
        if (g >= p && atEnd)
            a = 0.0;
        int K = w.indexOf(QLatin1Char('.'));
        if (K < 0)
            K = w.size();
        int B = firstNonzeroDigit(w);
        if (B < 0)
            B = w.size();
        // The minimum step is one unit in the last digit the limit allows: "1.23" with p = 15 has
        // K = 1 and B = 0, giving 1e-14.
        b *= std::pow(10.0, -(B + p - K));
        if (a < DBL_MIN || b < DBL_MIN)
            b = 0.0;
    } else if (!x.isEmpty()) {
        // Makes the cursor relative to the exponent text; a cursor in front of its sign counts as
        // just behind it.
        c -= q.size() + 1;
        if ((x.startsWith(QLatin1Char('+')) || x.startsWith(QLatin1Char('-'))) && c == 0)
            c = 1;
        StepExponent = true;
        const int D = x.size() - c;
        // The step is now a change of the exponent: in "1e12" the cursor at the end gives 1, and
        // between the digits gives 10.
        a = D <= 0 ? 1.0 : (D == 1 ? 10.0 : 100.0);
        StepDigit = D;
    }
    CurrentStepValue = a;
    CurrentMinimumStepValue = b;
}

QAbstractSpinBox::StepEnabled CLDoubleSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    determineCurrentStepValue();
    double up = 0.0, down = 0.0;
    if (StepExponent) {
        up = Value * 10.0;
        down = Value / 10.0;
    } else {
        // The minimum step is tested, not the full one, because stepBy() stops at the limit: 9.995
        // with a step of 0.01 and a maximum of 10 can still go up, and lands on 10.
        up = Value + CurrentMinimumStepValue;
        down = Value - CurrentMinimumStepValue;
    }
    if (wrapping())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled result = StepNone;
    // Raising the exponent of a negative number lowers its value, -5 to -50, so going up is tested
    // against the minimum and going down against the maximum.
    if (StepExponent && Value < 0) {
        if (up >= MinValue)
            result |= StepUpEnabled;
        if (down <= MaxValue)
            result |= StepDownEnabled;
    } else {
        if (up <= MaxValue)
            result |= StepUpEnabled;
        if (down >= MinValue)
            result |= StepDownEnabled;
    }
    return result;
}

// The cursor and the step are read before the text changes. A step past a limit stops there, or
// goes to the opposite limit when wrapping is on.
void CLDoubleSpinBox::stepBy(int steps)
{
    int cursor = JumpLineEdit->cursorPosition();
    const double old = Value;
    determineCurrentStepValue();
    // In the exponent a step multiplies by a power of ten, so a Value of 0 stays 0.
    double n = StepExponent ? Value * std::pow(10.0, CurrentStepValue * steps) : Value + steps * CurrentStepValue;
    if (n > MaxValue)
        n = wrapping() ? MinValue : MaxValue;
    else if (n < MinValue)
        n = wrapping() ? MaxValue : MinValue;
    Value = n;
    // When the number did not change, the text is left alone and the cursor returns to where it
    // was.
    if (Value != old || std::isnan(Value) || std::isnan(old))
        setTextAndReadBack(valueToText(Value, &cursor));
    JumpLineEdit->setCursorPosition(cursor < 0 ? 0 : cursor);
}
