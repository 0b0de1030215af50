#include "UnicodeLineEdit.h"

#include <QKeyEvent>

namespace {

const int MaxDigits = 8;

// The value of a hex digit key, or -1.
int hexDigitOfKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    if (key >= Qt::Key_A && key <= Qt::Key_F)
        return key - Qt::Key_A + 10;
    return -1;
}

bool isCodeDigitKey(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    return (mods == Qt::AltModifier || mods == Qt::MetaModifier) && hexDigitOfKey(e->key()) >= 0;
}

} // namespace

CLUnicodeLineEdit::CLUnicodeLineEdit(QWidget* parent) : QLineEdit(parent) {}

CLUnicodeLineEdit::CLUnicodeLineEdit(const QString& contents, QWidget* parent) : QLineEdit(contents, parent) {}

QString CLUnicodeLineEdit::UTF16FromUTF32(quint32 codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return QString();
    if (codePoint <= 0xFFFF)
        return QString(QChar(ushort(codePoint)));
    QString pair;
    pair.append(QChar(ushort(0xD7C0 + (codePoint >> 10))));
    pair.append(QChar(ushort(0xDC00 + (codePoint & 0x3FF))));
    return pair;
}

bool CLUnicodeLineEdit::event(QEvent* e)
{
    // Claim Alt+hex digits before any shortcut of the window can take them; this only
    // reaches us while we have the focus.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (isCodeDigitKey(ke)) {
            ke->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CLUnicodeLineEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Alt) {
        e->accept();
        return;
    }
    if (isCodeDigitKey(e)) {
        addDigit(hexDigitOfKey(e->key()));
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CLUnicodeLineEdit::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Alt) {
        tryToInsertNewUnicodeCharacter();
        e->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void CLUnicodeLineEdit::focusOutEvent(QFocusEvent* e)
{
    // Alt may be released elsewhere; half a code must not surface at the next release here.
    UnicodeCodeN = 0;
    Count = 0;
    QLineEdit::focusOutEvent(e);
}

void CLUnicodeLineEdit::addDigit(int digit)
{
    UnicodeCodeN = UnicodeCodeN * 16u + quint32(digit);
    ++Count;
    if (Count >= MaxDigits)
        tryToInsertNewUnicodeCharacter();
}

void CLUnicodeLineEdit::tryToInsertNewUnicodeCharacter()
{
    if (Count > 0 && UnicodeCodeN != 0) {
        const QString units = UTF16FromUTF32(UnicodeCodeN);
        // insert() replaces a selection and leaves the change to the validator and the
        // undo history, as for a typed character.
        if (!units.isEmpty() && !isReadOnly())
            insert(units);
    }
    UnicodeCodeN = 0;
    Count = 0;
}
