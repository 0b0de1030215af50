#ifndef ORVANE_UNICODELINEEDIT_H
#define ORVANE_UNICODELINEEDIT_H

#include <QLineEdit>

// A line edit in which any character can be typed by its hexadecimal code point: hold Alt,
// type up to eight hex digits, release Alt. Only keys meant for this line edit (it has the
// focus) are taken; the character goes through the validator like a typed one.
class CLUnicodeLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CLUnicodeLineEdit(QWidget* parent = nullptr);
    explicit CLUnicodeLineEdit(const QString& contents, QWidget* parent = nullptr);

    // Empty when the code point has no UTF-16 form (a lone surrogate or above U+10FFFF).
    static QString UTF16FromUTF32(quint32 codePoint);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void addDigit(int digit);
    void tryToInsertNewUnicodeCharacter();

    quint32 UnicodeCodeN = 0;
    int Count = 0;
};

#endif
