/*
 * Declares a number editor in two cooperating widgets. The line edit reports hot keys and cursor
 * jumps as signals, and the spin box has slots and signals for the matching actions, such as
 * changing the format or moving on to a neighbour. The spin box keeps its value as a double beside
 * the text, so the text is one rendering of it under the current format, precision and separator
 * settings. Stepping works from a state derived from the cursor, which is shared by the step
 * methods through mutable members.
 */
#ifndef ORVANE_DOUBLESPINBOX_H
#define ORVANE_DOUBLESPINBOX_H

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QString>

// The text field of the number editor: single-letter hot keys, cursor jumps at the ends of the
// text and across the exponent mark, and a paste that replaces the whole text with a cleaned copy.
class CLJumpLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CLJumpLineEdit(QWidget* parent = nullptr);
    CLJumpLineEdit(const QString& contents, QWidget* parent = nullptr);

    // The two switches just set flags, both on by default.
    void enableFormatKeys(bool on) { FormatKeysAllowed = on; }
    void checkSignificandExponentLimitOverStep(bool on) { EmitSignificandExponentLimitOverStepSignals = on; }
    // QLineEdit::insert and paste are not virtual, so these two hide them rather than override
    // them. A call through a QLineEdit pointer runs the base version.
    void insert(const QString& text);

public Q_SLOTS:
    void paste();

Q_SIGNALS:
    void jumpRight(bool toRight);
    void stepOverSignificandExponentLimitRight(bool toRight);
    void keyRWasPressed();
    void keySWasPressed();
    void keyFWasPressed();
    void keyGWasPressed();
    void keyTWasPressed();
    void keyPWasPressed();
    void keyMWasPressed();
    void keyQWasPressed();
    void keyIWasPressed();
    void keyCWasPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

    bool FormatKeysAllowed = true;
    bool EmitSignificandExponentLimitOverStepSignals = true;
    bool FirstKeyEvent = true;

private:
    int exponentMarkPosition() const;
};

// The editor of one real number: its own value and limits, three renderings, validation that
// reports the reason of every refusal, and stepping of the digit at the cursor.
class CLDoubleSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    // The numbers are also the format numbers 1 to 3 that CLEditorSettings reads, whose built-in 2
    // is ENG. Renumbering them would change the meaning of stored settings.
    enum EnNumberRepresentationFormat : int { SCI = 1, ENG = 2, FIX = 3 };
    Q_ENUM(EnNumberRepresentationFormat)
    enum EnStepValue { UserGivenStepValue = 0, AutomaticStepValue = 1, CursorStepValue = 2 };

    CLDoubleSpinBox(bool KeepFocusInCaseOfMouseFocusReason, QWidget* parent);
    explicit CLDoubleSpinBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Both parameters are references: an implementation may rewrite the text and move the cursor
    // while it judges them.
    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

    double value() const { return Value; }
    void setValue(double v);
    double minimum() const { return MinValue; }
    double maximum() const { return MaxValue; }
    void setMinimum(double x, bool DontCheckForValue = false);
    void setMaximum(double x, bool DontCheckForValue = false);
    void setRange(double a, double b, bool DontCheckForValue = false);
    int precision() const { return Precision; }
    void setPrecision(int p);
    int exponentPrecision() const { return ExponentPrecision; }
    void setExponentPrecision(int p);
    // Stores the format without rendering anew; the text on show keeps its old form until it is
    // next rendered.
    void setNumberRepresentationFormat(EnNumberRepresentationFormat f) { NumRepFormat = f; }
    // The four getters below are what the status bar shows of the focused editor.
    EnNumberRepresentationFormat numberRepresentationFormat() const { return NumRepFormat; }
    void enableThousandSeparator(bool on);
    bool thousandSeparatorEnabled() const { return UseThousandSeparator; }
    // This switch and the one for the range set a flag only; text already entered is not checked
    // again by the call.
    void enableValidatePrecision(bool on) { ValidatePrecision = on; }
    bool validatePrecisionEnabled() const { return ValidatePrecision; }
    void enableValidateRange(bool on) { ValidateRange = on; }
    void setAutoReformat(bool on);
    bool autoReformat() const { return AutoReformat; }
    void setIsThisWidgetAlone(bool alone) { IsThisWidgetAlone = alone; }
    void setKeepFocusInCaseOfMouseFocusReason(bool on) { KeepFocusInCaseOfMouseFocusReason = on; }
    void setStepValue(double step);
    void useAutomaticStepValue(bool on);
    void useAutomaticCursorStepValue(bool on);

public Q_SLOTS:
    void toStartOfLineEdit(bool toStart);
    void onJumpRight(bool toRight);
    void onStepOverSignificandExponentLimitRight(bool ToRight);
    void reformat();
    void setScientific();
    void setFixed();
    void setEngineering();
    void revertThousandSeparator();
    void revertValidatePrecision();
    void revertAutoReformat();
    void revertAutoSIPrefix();
    void reformatWithPreferredSIPrefix();

Q_SIGNALS:
    void jumpRight(bool toRight);
    void pleaseRevertAutoSIPrefix();
    void pleaseReformatWithPreferredSIPrefix();
    void returnWasPressed();
    void keyCWasPressed();
    void invalidMemo(const QString& message);
    void spinboxFormatUpdated(QWidget* editor);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // QAbstractSpinBox asks this before it steps by key or arrow button, so the step state is
    // fresh when stepBy runs.
    StepEnabled stepEnabled() const override;

    // The cursor pointer is optional; callers that need no position leave it null.
    QString valueToText(double v, int* cursor = nullptr) const;
    void initializeDoubleSpinBox(bool keepFocus);
    // Const because stepEnabled() is; its results can therefore go only into the mutable members.
    void determineCurrentStepValue() const;

protected Q_SLOTS:
    void onLineEditTextChanged(const QString& text);

private:
    QString normalized(const QString& text) const;
    double textToValue(const QString& text) const;
    QString renderUnseparated(double v) const;
    QString insertThousandSeparators(const QString& text, int* cursor) const;
    void showValue(bool trackCursor);
    void setTextAndReadBack(const QString& text);
    void formatChanged();

    // Same default as BuiltInEditorDigits in CLEditorSettings, as ENG below is the same as
    // BuiltInFormat there. Nothing ties them together at compile time, so change them in step.
    int Precision = 15;
    int ExponentPrecision = 3;
    // The limits have no initial value here, so construction has to set both before anything reads
    // them.
    double MinValue;
    double MaxValue;
    double Value = 0.0;
    EnNumberRepresentationFormat NumRepFormat = ENG;
    EnStepValue StepValueType = CursorStepValue;
    double UserStepValue = 0.01;
    // The step state is recomputed from the cursor by every stepEnabled(), a const query.
    mutable double CurrentStepValue = 0.01;
    mutable double CurrentMinimumStepValue = 0.01e-15;
    mutable bool StepExponent = false;
    mutable int StepDigit = 0;
    bool UseThousandSeparator = true;
    bool ValidatePrecision = true;
    bool ValidateRange = true;
    bool IsThisWidgetAlone = true;
    bool AutoReformat = true;
    bool KeepFocusInCaseOfMouseFocusReason = false;
    // Typed access to the line edit: lineEdit() of the base class returns a plain QLineEdit, which
    // offers neither the extra signals nor the hiding insert() and paste(). Null until
    // construction sets it.
    CLJumpLineEdit* JumpLineEdit = nullptr;
};

#endif
