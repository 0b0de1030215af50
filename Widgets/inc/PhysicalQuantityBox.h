#ifndef ORVANE_PHYSICALQUANTITYBOX_H
#define ORVANE_PHYSICALQUANTITYBOX_H

// Choosing the unit and SI prefix of a physical quantity, and editing a value together with its unit.

#include "DoubleSpinBox.h"
#include "PhysicalQuantity.h"
#include "Units.h"

#include <QColor>
#include <QComboBox>
#include <QToolButton>
#include <QWidget>
#include <string>

class QHBoxLayout;
class CLProtoUnitUnicoded;

// The focus of the choosers is shown by the colour of the button role of their palette.
void getFocusColors(QWidget* w, QColor& FocusColor, QColor& UnfocusedColor);
void setFocColor(QWidget* w, const QColor& XColor);

// Checked: a value is converted into the newly chosen unit, or kept in it, as the owner's icon says.
class CLConvertToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit CLConvertToolButton(QWidget* parent = nullptr);
    void setKeepFocusInCaseOfMouseFocusReason(bool on) { KeepFocusInCaseOfMouseFocusReason = on; }

Q_SIGNALS:
    void jumpRight(bool toRight);
    void editingFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    QColor FocusColor;
    QColor UnfocusedColor;
    bool KeepFocusInCaseOfMouseFocusReason = false;
};

// The prefix box and the unit box: the arrows wrap around the list and hand the focus on.
class CLPrefixUnitComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CLPrefixUnitComboBox(bool toRight, QWidget* parent = nullptr);
    void setKeepFocusInCaseOfMouseFocusReason(bool on) { KeepFocusInCaseOfMouseFocusReason = on; }

    bool eventFilter(QObject* obj, QEvent* evx) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void jumpRight(bool toRight);
    void editingFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    QColor FocusColor;
    QColor UnfocusedColor;
    bool KeepFocusInCaseOfMouseFocusReason = false;
};

// SI prefix box, unit box and an optional convert button side by side; edits its own copy of a unit.
class CLPhysicalUnitComboBox : public QWidget {
    Q_OBJECT
public:
    static const int StdUnitNameRole = Qt::UserRole + 1;
    static const int PrefixRole = Qt::UserRole + 2;

    // whichType: 0 no convert button, 1 "convert" button, 2 "keep" button.
    CLPhysicalUnitComboBox(int whichType, bool IsAlone, bool KeepFocusInCaseOfMouseFocusReason,
                           QWidget* parent = nullptr);
    ~CLPhysicalUnitComboBox() override;

    void setUnit(CLUnit* thisOne);
    CLUnit* currentUnit() const { return Unit; }
    void setIsThisWidgetAlone(bool toThis);
    bool convertButtonIsToggled() const;
    std::string displayedUnit() const;
    orva::EnSIPrefixes displayedPrefix() const;
    void setDisplayedUnit(std::string toThis);
    void setDisplayedPrefix(orva::EnSIPrefixes toThis);
    bool isPartOfThis(QWidget* x) const;
    void setKeepFocusInCaseOfMouseFocusReason(bool on);
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void prefixChanged(orva::EnSIPrefixes prefix);
    void unitChanged(std::string unitName);
    void jumpRight(bool toRight);
    void editingFinished();

public Q_SLOTS:
    void onPrefixActivated(int index);
    void onUnitActivated(int index);
    void onJumpRight(bool toRight);
    void onEditingFinished();

protected:
    CLPrefixUnitComboBox* PrefixBox = nullptr;
    CLPrefixUnitComboBox* UnitBox = nullptr;
    CLConvertToolButton* ConvertButton = nullptr;
    QHBoxLayout* Keret = nullptr;
    CLUnit* Unit = nullptr;
    bool IsThisWidgetAlone = true;

private:
    void fillPrefixBoxSetUnitPrefix(CLProtoUnitUnicoded* thisOne, orva::EnSIPrefixes toThisPrefix);
    orva::EnSIPrefixes prefixOfCurrentItem() const;
};

// A real number in the number editor followed by its unit. The limits are kept in the unit group's
// default unit and re-expressed whenever the shown unit or prefix changes.
class CLPhysicalQuantityBox : public QWidget {
    Q_OBJECT
public:
    CLPhysicalQuantityBox(bool KeepFocusInCaseOfMouseFocusReason, QWidget* parent = nullptr);
    ~CLPhysicalQuantityBox() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setKeepFocusInCaseOfMouseFocusReason(bool on);
    void setUnit(CLUnit* unit);
    CLUnit* currentUnit() const { return PrUnitBox->currentUnit(); }
    bool convertButtonIsToggled() const { return PrUnitBox->convertButtonIsToggled(); }

    void setValueInCurrentUnits(double x) { DoubleSpin->setValue(x); }
    double valueInCurrentUnitsWithPrefix() const { return DoubleSpin->value(); }
    void setValueInDefaultUnits(double x);
    double valueInDefaultUnits() const;

    void setMinimumInDefault(double m);
    void setMaximumInDefault(double M);
    void setRangeInDefault(double m, double M);
    void setRangeInCurrent(double m, double M);
    double minimumInDefault() const { return Minimum; }
    double maximumInDefault() const { return Maximum; }
    double minimumInCurrentUnitPrefix() const { return MinimumInCurrentUnitPrefix; }
    double maximumInCurrentUnitPrefix() const { return MaximumInCurrentUnitPrefix; }

    int significandPrecision() const { return DoubleSpin->precision(); }
    void setSignificandPrecision(int p) { DoubleSpin->setPrecision(p); }
    void setNumberRepresentationFormat(CLDoubleSpinBox::EnNumberRepresentationFormat f, int);
    CLDoubleSpinBox::EnNumberRepresentationFormat numberRepresentationFormat() const
    {
        return DoubleSpin->numberRepresentationFormat();
    }
    void setAutoReformat(bool on) { DoubleSpin->setAutoReformat(on); }
    bool autoReformat() const { return DoubleSpin->autoReformat(); }
    void enableThousandSeparator(bool on) { DoubleSpin->enableThousandSeparator(on); }
    bool thousandSeparatorEnabled() const { return DoubleSpin->thousandSeparatorEnabled(); }
    void enableValidatePrecision(bool on) { DoubleSpin->enableValidatePrecision(on); }
    bool validatePrecisionEnabled() const { return DoubleSpin->validatePrecisionEnabled(); }
    void enableValidateRange(bool on) { DoubleSpin->enableValidateRange(on); }
    void interpretText() { DoubleSpin->interpretText(); }

    void setReformatUnitPrefixOnChangingBoxContents(bool on) { ReformatUnitPrefixOnChangingBoxContents = on; }
    bool autoPreferredSIPrefix() const { return ReformatUnitPrefixOnChangingBoxContents; }
    bool isUnitPartHidden() const { return PrUnitBox->isHidden(); }

Q_SIGNALS:
    void editingFinished();
    void invalidMemo(const QString& message);
    void spinboxFormatUpdated(QWidget* editor);

public Q_SLOTS:
    void onEditingFinished();
    void onJumpRight(bool toRight);
    void onPrefixChanged(orva::EnSIPrefixes prefix);
    void onUnitChanged(std::string unitName);
    void selectNumberPart();
    void setUnitPartHidden(bool hidden);
    void onFocusChanged(QWidget* previous, QWidget* current);
    void revertAutoSIPrefix();
    void reformatWithPreferredSIPrefix();
    void onDoubleSpinboxFormatUpdated(QWidget* w);

protected:
    bool ReformatUnitPrefixOnChangingBoxContents = false;
    double Minimum;
    double Maximum;
    double MinimumInCurrentUnitPrefix;
    double MaximumInCurrentUnitPrefix;
    CLDoubleSpinBox* DoubleSpin = nullptr;
    CLPhysicalUnitComboBox* PrUnitBox = nullptr;
    QHBoxLayout* KeretB = nullptr;
    // The unit and prefix the number part's value is expressed in: a change of the shown unit or
    // prefix converts the value from it, so the quantity stays the same.
    CLUnit NumberUnit;

private:
    void calculateMinimumInCurrent();
    void calculateMaximumInCurrent();
    void calculateMinimumInDefault();
    void calculateMaximumInDefault();
    CLUnit workingUnitValue() const;
    void updateMinMax();
    void adjustSIPrefix();
    void followShownUnit();
    void relayout();
};

#endif
