/*
 * Builds an input box for a physical quantity from a number editor, two combo boxes for SI prefix
 * and unit, and a checkable convert button. Arrow keys walk between these pieces through jumpRight
 * signals, which go up to the owner when an end piece is left. A choice in a combo box changes the
 * held unit first and is signalled afterwards; the quantity box then converts its limits and,
 * unless the button is checked, its number. NumberUnit remembers the unit the number was last
 * written in. Set the unit before the value and the range, because those are converted with it.
 */
#include "PhysicalQuantityBox.h"

#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cfloat>
#include <cmath>
#include <list>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// Leaves both colours untouched for a null widget. The focus colour is the active window colour;
// the other one is white, or the Base colour when the window is itself white, since white on white
// would not show the focus.
void getFocusColors(QWidget* w, QColor& FocusColor, QColor& UnfocusedColor)
{
    if (!w)
        return;
    FocusColor = w->palette().color(QPalette::Active, QPalette::Window);
    if (FocusColor == QColor(Qt::white))
        UnfocusedColor = w->palette().color(QPalette::Active, QPalette::Base);
    else
        UnfocusedColor = QColor(Qt::white);
}

// Changes only the Button role of the Active group. The palette is edited as a copy, so nothing
// changes on screen until setPalette() hands it back.
void setFocColor(QWidget* w, const QColor& XColor)
{
    if (!w)
        return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Active, QPalette::Button, XColor);
    w->setPalette(palette);
}

namespace {

// A mouse click elsewhere must not take the focus from a piece that keeps it; true when it was kept.
bool keepFocusAgainstMouse(QWidget* w, QFocusEvent* event, bool keep)
{
    // Only a mouse click is held back; keyboard moves and setFocus() calls carry other reasons and
    // still take the focus away while keep is set.
    if (event->reason() == Qt::MouseFocusReason && keep) {
        w->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// The keys both kinds of pieces treat alike; true when the key was handled here.
template <class Piece> bool handleCommonPieceKey(Piece* piece, QKeyEvent* event)
{
    // This is a template because the tool button and the combo box each declare their own
    // jumpRight and editingFinished, without a common base that has them. A true result makes
    // keyPressEvent skip its base class, so Left and Right leave the selection of a combo box
    // alone.
    switch (event->key()) {
    case Qt::Key_Left:
        Q_EMIT piece->jumpRight(false);
        return true;
    case Qt::Key_Right:
        Q_EMIT piece->jumpRight(true);
        return true;
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // An ignored key event goes on to the parent widget, so a surrounding dialog can still
        // react to Enter.
        event->ignore();
        Q_EMIT piece->editingFinished();
        return true;
    case Qt::Key_Escape:
        // Escape also goes on to the parent, but without editingFinished, so it does not count as
        // the end of an edit.
        event->ignore();
        return true;
    default:
        return false;
    }
}

// The common measure for widths: setUnit() counts symbol widths in it and
// CLPrefixUnitComboBox::minimumSizeHint() turns such counts back into pixels. Both must use the
// same letter.
int widestLetterWidth(const QFontMetrics& fm)
{
    return qMax(fm.horizontalAdvance(QStringLiteral("M")), fm.horizontalAdvance(QStringLiteral("m")));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CLConvertToolButton

CLConvertToolButton::CLConvertToolButton(QWidget* parent) : QToolButton(parent)
{
    // The colours have to be fetched before setFocColor() can use UnfocusedColor.
    getFocusColors(this, FocusColor, UnfocusedColor);
    setFocColor(this, UnfocusedColor);
    KeepFocusInCaseOfMouseFocusReason = false;
    setFocusPolicy(Qt::StrongFocus);
}

void CLConvertToolButton::keyPressEvent(QKeyEvent* event)
{
    if (handleCommonPieceKey(this, event))
        return;
    // Up and Down set a fixed state instead of toggling, so repeating the key changes nothing
    // more. Other keys, such as Space, keep the usual button behaviour.
    if (event->key() == Qt::Key_Up)
        setChecked(false);
    else if (event->key() == Qt::Key_Down)
        setChecked(true);
    else
        QToolButton::keyPressEvent(event);
}

void CLConvertToolButton::focusInEvent(QFocusEvent* event)
{
    setFocColor(this, FocusColor);
    QToolButton::focusInEvent(event);
}

void CLConvertToolButton::focusOutEvent(QFocusEvent* event)
{
    setFocColor(this, UnfocusedColor);
    // When the focus was taken back, the base class is not told about a loss that no longer holds.
    if (!keepFocusAgainstMouse(this, event, KeepFocusInCaseOfMouseFocusReason))
        QToolButton::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------------------
// CLPrefixUnitComboBox

CLPrefixUnitComboBox::CLPrefixUnitComboBox(bool toRight, QWidget* parent) : QComboBox(parent)
{
    // The right-to-left layout puts the drop-down arrow on the left, so the prefix symbol stands
    // close to the unit that follows it.
    if (toRight)
        setLayoutDirection(Qt::RightToLeft);
    setEditable(false); // not editable, so it has no completer either
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumSize(0, 0);
    getFocusColors(this, FocusColor, UnfocusedColor);
    setFocColor(this, UnfocusedColor);
    setFocusPolicy(Qt::WheelFocus);
    KeepFocusInCaseOfMouseFocusReason = false;
}

bool CLPrefixUnitComboBox::eventFilter(QObject* obj, QEvent* evx)
{
    // Sees the events of the list frame that showPopup() registers here. The keys handled below
    // close the list and are consumed; everything else goes to the base class.
    if (!evx)
        return false;
    if (evx->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(evx)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Enter || key == Qt::Key_Return ||
            key == Qt::Key_Escape) {
            hidePopup();
            // The focus must be back on this box before jumpRight is emitted, because
            // CLPhysicalUnitComboBox::onJumpRight() finds its starting piece with hasFocus().
            setFocus();
            if (key == Qt::Key_Left || key == Qt::Key_Right)
                Q_EMIT jumpRight(key == Qt::Key_Right);
            return true;
        }
    }
    return QComboBox::eventFilter(obj, evx);
}

QSize CLPrefixUnitComboBox::sizeHint() const { return minimumSizeHint(); }

QSize CLPrefixUnitComboBox::minimumSizeHint() const
{
    // The width is the arrow plus room for n letters, with a larger factor for short contents.
    // With an arrow of 20 pixels and a letter width of 10, n = 2 gives 20 + 2 * 1.4 * 10 = 48 and
    // n = 4 gives 20 + 4 * 1.1 * 10 = 64.
    const int Mw = widestLetterWidth(fontMetrics());
    const int n = minimumContentsLength();
    const double f = n > 3 ? 1.1 : 1.4;
    QStyleOptionComboBox option;
    const int arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).width();
    return QSize(static_cast<int>(std::floor(arrow + n * f * Mw)), QComboBox::minimumSizeHint().height());
}

void CLPrefixUnitComboBox::keyPressEvent(QKeyEvent* event)
{
    if (handleCommonPieceKey(this, event))
        return;
    // Up on the first item wraps to the last, and Down on the last wraps to the first.
    // setCurrentIndex() does not emit activated, so it is emitted by hand; otherwise the owner
    // would not notice the new choice. In an empty box currentIndex() and count() - 1 are both -1,
    // which is why count() is tested too.
    if (event->key() == Qt::Key_Up && currentIndex() == 0 && count() > 0) {
        setCurrentIndex(count() - 1);
        Q_EMIT activated(count() - 1);
    } else if (event->key() == Qt::Key_Down && currentIndex() == count() - 1 && count() > 0) {
        setCurrentIndex(0);
        Q_EMIT activated(0);
    } else {
        QComboBox::keyPressEvent(event);
    }
}

void CLPrefixUnitComboBox::focusInEvent(QFocusEvent* event)
{
    setFocColor(this, FocusColor);
    QComboBox::focusInEvent(event);
}

void CLPrefixUnitComboBox::focusOutEvent(QFocusEvent* event)
{
    setFocColor(this, UnfocusedColor);
    if (!keepFocusAgainstMouse(this, event, KeepFocusInCaseOfMouseFocusReason))
        QComboBox::focusOutEvent(event);
}

void CLPrefixUnitComboBox::showPopup()
{
    QComboBox::showPopup();
    // The frame of the open list: its arrow keys and Enter come back to the box.
    if (QFrame* frame = findChild<QFrame*>())
        frame->installEventFilter(this);
}

void CLPrefixUnitComboBox::hidePopup() { QComboBox::hidePopup(); }

// ---------------------------------------------------------------------------------------------
// CLPhysicalUnitComboBox

CLPhysicalUnitComboBox::CLPhysicalUnitComboBox(int whichType, bool IsAlone, bool KeepFocusInCaseOfMouseFocusReason,
                                               QWidget* parent)
    : QWidget(parent), IsThisWidgetAlone(IsAlone)
{
    // The two boxes start without a parent; setLayout() below makes this widget their parent and
    // thereby their owner.
    PrefixBox = new CLPrefixUnitComboBox(true);
    UnitBox = new CLPrefixUnitComboBox(false);
    PrefixBox->setObjectName(QStringLiteral("PrefixBox"));
    UnitBox->setObjectName(QStringLiteral("UnitBox"));
    PrefixBox->setKeepFocusInCaseOfMouseFocusReason(KeepFocusInCaseOfMouseFocusReason);
    UnitBox->setKeepFocusInCaseOfMouseFocusReason(KeepFocusInCaseOfMouseFocusReason);

    ConvertButton = new CLConvertToolButton(this);
    ConvertButton->setObjectName(QStringLiteral("ConvertButton"));
    ConvertButton->setIconSize(QSize(12, 12));
    ConvertButton->setCheckable(true);
    ConvertButton->setChecked(false);
    ConvertButton->setKeepFocusInCaseOfMouseFocusReason(KeepFocusInCaseOfMouseFocusReason);
    // Kinds 1 and 2 differ only in icon and tooltip. Kind 0 hides the button, and onJumpRight()
    // and minimumSizeHint() then pass over it.
    if (whichType == 1) {
        ConvertButton->setIcon(QIcon(QStringLiteral(":/images/convert2.svg")));
        ConvertButton->setToolTip(tr("Convert to current unit"));
    } else if (whichType == 2) {
        ConvertButton->setIcon(QIcon(QStringLiteral(":/images/reconvert2.svg")));
        ConvertButton->setToolTip(tr("Keep value in this unit"));
    }
    ConvertButton->setVisible(whichType != 0);

    PrefixBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    UnitBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ConvertButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A widget that stands alone forwards the focus it receives to the unit box.
    if (IsAlone)
        setFocusProxy(UnitBox);

    Keret = new QHBoxLayout;
    Keret->setSpacing(0);
    Keret->setContentsMargins(1, 1, 1, 1);
    Keret->setSizeConstraint(QLayout::SetMinimumSize);
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Keret->addWidget(PrefixBox, 0, alignment);
    Keret->addSpacing(0);
    Keret->addWidget(UnitBox, 1, alignment);
    Keret->addSpacing(0);
    Keret->addWidget(ConvertButton, 0, alignment);
    Keret->addStretch(1);
    setLayout(Keret);
    adjustSize();
    updateGeometry();

    // activated reports a choice by the user and is not sent by setCurrentIndex(), so filling the
    // boxes in setUnit() does not run these slots.
    connect(UnitBox, QOverload<int>::of(&QComboBox::activated), this, &CLPhysicalUnitComboBox::onUnitActivated);
    connect(PrefixBox, QOverload<int>::of(&QComboBox::activated), this, &CLPhysicalUnitComboBox::onPrefixActivated);
    connect(UnitBox, &CLPrefixUnitComboBox::jumpRight, this, &CLPhysicalUnitComboBox::onJumpRight);
    connect(PrefixBox, &CLPrefixUnitComboBox::jumpRight, this, &CLPhysicalUnitComboBox::onJumpRight);
    connect(ConvertButton, &CLConvertToolButton::jumpRight, this, &CLPhysicalUnitComboBox::onJumpRight);
    connect(UnitBox, &CLPrefixUnitComboBox::editingFinished, this, &CLPhysicalUnitComboBox::onEditingFinished);
    connect(PrefixBox, &CLPrefixUnitComboBox::editingFinished, this, &CLPhysicalUnitComboBox::onEditingFinished);
    connect(ConvertButton, &CLConvertToolButton::editingFinished, this, &CLPhysicalUnitComboBox::onEditingFinished);
}

CLPhysicalUnitComboBox::~CLPhysicalUnitComboBox() { delete Unit; }

// Keeps its own copy of the given unit, which the destructor deletes; the caller's object is only
// read. Null leaves the widget without a unit, and the slots below test for that.
void CLPhysicalUnitComboBox::setUnit(CLUnit* thisOne)
{
    delete Unit;
    Unit = nullptr;
    if (!thisOne)
        return;
    // The constructor arguments are only a starting state, replaced as a whole by the assignment
    // that follows.
    Unit = new CLUnit(nullptr, std::string(), noPrefix, false, false);
    *Unit = *thisOne;
    const CLUnitGroup* group = Unit->unitGroup();
    if (!group)
        return;

    // The list comes back through the pointer and has to be deleted here, which the unique_ptr
    // does on every way out. If the pointer stays null, the unit box is not refilled.
    std::list<std::string>* names = nullptr;
    group->possibilities(names);
    const std::unique_ptr<std::list<std::string>> owned(names);
    int widest = 0;
    if (names) {
        UnitBox->clear();
        const QFontMetrics fm = UnitBox->fontMetrics();
        // Used as a divisor below, so it must be at least 1.
        const int Mw = qMax(1, widestLetterWidth(fm));
        int shown = 0;
        CLProtoUnitUnicoded* shownUnit = nullptr;
        for (const std::string& name : *names) {
            // Only units read through the Unicode classes have symbols to show.
            auto* unit = dynamic_cast<CLProtoUnitUnicoded*>(group->protoUnit(name));
            if (!unit)
                continue;
            // The index is taken before addItem(), when count() equals the position of the new
            // item. Skipped units leave no gaps, so this index can differ from the position in
            // names.
            const int i = UnitBox->count();
            UnitBox->addItem(unit->unicodeSymbol());
            UnitBox->setItemData(i, fromStdString(unit->unitWithoutPrefix()), StdUnitNameRole);
            UnitBox->setItemData(i, unit->unicodeName(), Qt::ToolTipRole);
            // Counts the symbol width in letters, with one added for the part lost in the integer
            // division: 25 pixels at a letter width of 10 give 25 / 10 + 1 = 3.
            widest = qMax(widest, static_cast<int>(fm.horizontalAdvance(unit->unicodeSymbol()) / Mw + 1));
            // The first usable unit is the fallback when the current one is not among the items;
            // it fits the start value 0 of shown.
            if (!shownUnit)
                shownUnit = unit;
            if (name == Unit->current()) {
                shown = i;
                shownUnit = unit;
            }
        }
        if (shownUnit) {
            UnitBox->setCurrentIndex(shown);
            fillPrefixBoxSetUnitPrefix(shownUnit, Unit->currentSIPrefix());
        }
    }
    // At least 3 letters are reserved, so boxes with very short symbols do not shrink further.
    UnitBox->setMinimumContentsLength(qMax(widest, 3));
    PrefixBox->setMinimumContentsLength(2);
    adjustSize();
    UnitBox->updateGeometry();
    Keret->update();
}

// Rebuilds the prefix list for the given unit, selects the wanted prefix and stores it in Unit. It
// emits no signal and does not rescale any number; that is left to whoever called for the change.
void CLPhysicalUnitComboBox::fillPrefixBoxSetUnitPrefix(CLProtoUnitUnicoded* thisOne, EnSIPrefixes toThisPrefix)
{
    if (!thisOne->isPrefixPossible()) {
        if (Unit)
            Unit->setCurrentPrefix(noPrefix);
        // The items of an earlier unit stay in the hidden box, so readers must test isHidden()
        // first, as prefixOfCurrentItem() does.
        PrefixBox->hide();
        return;
    }
    const bool centiHecto = Unit && Unit->isCentiHectoAllowed();
    if (!centiHecto) {
        // These four prefixes are left out of the list below, so the wanted one is moved to a
        // neighbour that is offered: centi and deci become milli, deka and hecto become no prefix.
        if (toThisPrefix == centi || toThisPrefix == deci)
            toThisPrefix = milli;
        else if (toThisPrefix == deka || toThisPrefix == hecto)
            toThisPrefix = noPrefix;
    }
    PrefixBox->clear();
    int selected = -1;
    // Runs downwards so that the largest prefix is at the top of the list. The enumerator travels
    // with the item as data, since row numbers shift when the four prefixes are skipped.
    for (int p = yotta; p >= yocto; --p) {
        if (!centiHecto && (p == centi || p == deci || p == deka || p == hecto))
            continue;
        const int i = PrefixBox->count();
        PrefixBox->addItem(SIPrefixSymbol(p));
        PrefixBox->setItemData(i, p, PrefixRole);
        PrefixBox->setItemData(i, SIPrefixHelpText(p), Qt::ToolTipRole);
        if (p == toThisPrefix)
            selected = i;
    }
    PrefixBox->setCurrentIndex(selected);
    PrefixBox->show();
    if (Unit)
        Unit->setCurrentPrefix(toThisPrefix);
}

void CLPhysicalUnitComboBox::setIsThisWidgetAlone(bool toThis)
{
    IsThisWidgetAlone = toThis;
    if (toThis)
        setFocusProxy(UnitBox);
}

bool CLPhysicalUnitComboBox::convertButtonIsToggled() const { return ConvertButton->isChecked(); }

std::string CLPhysicalUnitComboBox::displayedUnit() const
{
    // An empty string means that no unit is selected.
    if (UnitBox->currentIndex() < 0)
        return std::string();
    return toUtf8StdString(UnitBox->currentData(StdUnitNameRole).toString());
}

EnSIPrefixes CLPhysicalUnitComboBox::prefixOfCurrentItem() const
{
    // isHidden() is true only if the box was itself hidden, so the answer is also right while the
    // surrounding window is not yet on screen; isVisible() would be false then.
    if (PrefixBox->isHidden() || PrefixBox->currentIndex() < 0)
        return noPrefix;
    return static_cast<EnSIPrefixes>(PrefixBox->currentData(PrefixRole).toInt());
}

EnSIPrefixes CLPhysicalUnitComboBox::displayedPrefix() const { return prefixOfCurrentItem(); }

void CLPhysicalUnitComboBox::setDisplayedUnit(std::string toThis)
{
    // A name that is not in the list leaves the selection as it is.
    const int i = UnitBox->findData(fromStdString(toThis), StdUnitNameRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        UnitBox->setCurrentIndex(i);
}

void CLPhysicalUnitComboBox::setDisplayedPrefix(EnSIPrefixes toThis)
{
    // A prefix that is not offered changes nothing. Callers can detect this by reading
    // displayedPrefix() afterwards, as adjustSIPrefix() does.
    const int i = PrefixBox->findData(static_cast<int>(toThis), PrefixRole);
    if (i >= 0)
        PrefixBox->setCurrentIndex(i);
}

bool CLPhysicalUnitComboBox::isPartOfThis(QWidget* x) const
{
    // Null gives false, so onFocusChanged() can pass the widgets of focusChanged unchecked.
    return x && (x == this || x == ConvertButton || x == PrefixBox || x == UnitBox);
}

void CLPhysicalUnitComboBox::setKeepFocusInCaseOfMouseFocusReason(bool on)
{
    UnitBox->setKeepFocusInCaseOfMouseFocusReason(on);
    PrefixBox->setKeepFocusInCaseOfMouseFocusReason(on);
    ConvertButton->setKeepFocusInCaseOfMouseFocusReason(on);
}

QSize CLPhysicalUnitComboBox::minimumSizeHint() const
{
    QSize size = UnitBox->minimumSizeHint();
    int width = size.width();
    int height = size.height();
    for (const QWidget* piece : {static_cast<const QWidget*>(ConvertButton), static_cast<const QWidget*>(PrefixBox)}) {
        // Hidden pieces take no room in the layout and must not count in the width.
        if (piece->isHidden())
            continue;
        width += piece->minimumSizeHint().width();
        height = qMax(height, piece->minimumSizeHint().height());
    }
    return QSize(width + 5, height);
}

void CLPhysicalUnitComboBox::onPrefixActivated(int index)
{
    if (!PrefixBox->hasFocus())
        PrefixBox->setFocus();
    const auto prefix = static_cast<EnSIPrefixes>(PrefixBox->itemData(index, PrefixRole).toInt());
    // The held unit is changed before the signal, so that receivers already find the new prefix in
    // it.
    if (Unit)
        Unit->setCurrentPrefix(prefix);
    Q_EMIT prefixChanged(prefix);
}

void CLPhysicalUnitComboBox::onUnitActivated(int index)
{
    if (!Unit || !Unit->unitGroup())
        return;
    if (!UnitBox->hasFocus())
        UnitBox->setFocus();
    const std::string name = toUtf8StdString(UnitBox->itemData(index, StdUnitNameRole).toString());
    if (name != Unit->current()) {
        // The prefix has to be worked out while Unit still holds the old unit, because it depends
        // on what is being converted from.
        const EnSIPrefixes probable = Unit->probablePrefixOnConversion(name, Unit->isCentiHectoAllowed());
        Unit->setCurrentUnit(name);
        if (auto* unit = dynamic_cast<CLProtoUnitUnicoded*>(Unit->unitGroup()->protoUnit(name)))
            fillPrefixBoxSetUnitPrefix(unit, probable);
    }
    // This is sent even when the same unit was picked again; a receiver has to compare for itself,
    // as followShownUnit() does.
    Q_EMIT unitChanged(name);
}

void CLPhysicalUnitComboBox::onJumpRight(bool toRight)
{
    // The pieces stand in the order prefix, unit, button. At either end the jump goes to the owner
    // through jumpRight, or wraps round if the widget is alone. For example, Right on the button
    // moves to the prefix box when alone, but inside a quantity box it leads back to the number.
    const bool prefixShown = !PrefixBox->isHidden();
    const bool buttonShown = !ConvertButton->isHidden();
    QWidget* target = nullptr;
    bool handOver = false;
    if (PrefixBox->hasFocus()) {
        if (toRight)
            target = UnitBox;
        else if (!IsThisWidgetAlone)
            handOver = true;
        else
            target = buttonShown ? static_cast<QWidget*>(ConvertButton) : UnitBox;
    } else if (UnitBox->hasFocus()) {
        // near is the next visible piece in the direction of the jump, and far is the one reached
        // by wrapping round. With the button hidden and the prefix shown, Right gives near = null
        // and far = PrefixBox. If both are null, the focus stays where it is.
        QWidget* near = toRight ? (buttonShown ? static_cast<QWidget*>(ConvertButton) : nullptr)
                                : (prefixShown ? static_cast<QWidget*>(PrefixBox) : nullptr);
        QWidget* far = toRight ? (prefixShown ? static_cast<QWidget*>(PrefixBox) : nullptr)
                               : (buttonShown ? static_cast<QWidget*>(ConvertButton) : nullptr);
        if (near)
            target = near;
        else if (!IsThisWidgetAlone)
            handOver = true;
        else
            target = far;
    } else if (ConvertButton->hasFocus()) {
        if (!toRight)
            target = UnitBox;
        else if (!IsThisWidgetAlone)
            handOver = true;
        else
            target = prefixShown ? static_cast<QWidget*>(PrefixBox) : UnitBox;
    } else if (toRight) {
        // None of the pieces has the focus, so the jump comes in from outside, as from
        // CLPhysicalQuantityBox::onJumpRight(). Going right enters at the left end, going left
        // enters at the right end.
        target = prefixShown ? static_cast<QWidget*>(PrefixBox) : UnitBox;
    } else {
        target = buttonShown ? static_cast<QWidget*>(ConvertButton) : UnitBox;
    }
    if (handOver)
        Q_EMIT jumpRight(toRight);
    else if (target)
        target->setFocus();
}

void CLPhysicalUnitComboBox::onEditingFinished()
{
    // Without a unit there is nothing to complete; the end of the editing is still reported.
    if (Unit) {
        // What the boxes show is written into Unit before the signal, so receivers read the final
        // state.
        const EnSIPrefixes prefix = prefixOfCurrentItem();
        Unit->setCurrentUnit(displayedUnit());
        Unit->setCurrentPrefix(prefix);
    }
    Q_EMIT editingFinished();
}

// ---------------------------------------------------------------------------------------------
// CLPhysicalQuantityBox

CLPhysicalQuantityBox::CLPhysicalQuantityBox(bool KeepFocusInCaseOfMouseFocusReason, QWidget* parent)
    : QWidget(parent), ReformatUnitPrefixOnChangingBoxContents(false), Minimum(-DBL_MAX), Maximum(DBL_MAX),
      MinimumInCurrentUnitPrefix(-DBL_MAX), MaximumInCurrentUnitPrefix(DBL_MAX)
{
    // Both parts are told that they are not alone, so an arrow key at their edge is reported by
    // jumpRight instead of staying inside the part.
    DoubleSpin = new CLDoubleSpinBox(KeepFocusInCaseOfMouseFocusReason, nullptr);
    PrUnitBox = new CLPhysicalUnitComboBox(2, false, KeepFocusInCaseOfMouseFocusReason, nullptr);
    DoubleSpin->setIsThisWidgetAlone(false);
    setFocusProxy(DoubleSpin);
    DoubleSpin->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PrUnitBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    KeretB = new QHBoxLayout;
    KeretB->setAlignment(Qt::AlignLeft);
    KeretB->setSpacing(0);
    KeretB->setContentsMargins(1, 1, 1, 1);
    KeretB->setSizeConstraint(QLayout::SetMaximumSize);
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    KeretB->addWidget(DoubleSpin, 3, alignment);
    KeretB->addSpacing(0);
    KeretB->addWidget(PrUnitBox, 1, alignment);
    KeretB->addStretch(1);
    setLayout(KeretB);
    adjustSize();
    updateGeometry();

    connect(DoubleSpin, &CLDoubleSpinBox::jumpRight, this, &CLPhysicalQuantityBox::onJumpRight);
    connect(PrUnitBox, &CLPhysicalUnitComboBox::jumpRight, this, &CLPhysicalQuantityBox::onJumpRight);
    connect(DoubleSpin, &QAbstractSpinBox::editingFinished, this, &CLPhysicalQuantityBox::onEditingFinished);
    connect(PrUnitBox, &CLPhysicalUnitComboBox::editingFinished, this, &CLPhysicalQuantityBox::onEditingFinished);
    connect(PrUnitBox, &CLPhysicalUnitComboBox::prefixChanged, this, &CLPhysicalQuantityBox::onPrefixChanged);
    connect(PrUnitBox, &CLPhysicalUnitComboBox::unitChanged, this, &CLPhysicalQuantityBox::onUnitChanged);
    // The application-wide signal is needed because it names both the old and the new focus
    // widget; only so can a move between the parts be told from leaving the box.
    connect(qApp, &QApplication::focusChanged, this, &CLPhysicalQuantityBox::onFocusChanged);
    connect(DoubleSpin, &CLDoubleSpinBox::invalidMemo, this, &CLPhysicalQuantityBox::invalidMemo);
    connect(DoubleSpin, &CLDoubleSpinBox::pleaseRevertAutoSIPrefix, this, &CLPhysicalQuantityBox::revertAutoSIPrefix);
    connect(DoubleSpin, &CLDoubleSpinBox::pleaseReformatWithPreferredSIPrefix, this,
            &CLPhysicalQuantityBox::reformatWithPreferredSIPrefix);
    connect(DoubleSpin, &CLDoubleSpinBox::spinboxFormatUpdated, this,
            &CLPhysicalQuantityBox::onDoubleSpinboxFormatUpdated);
}

CLPhysicalQuantityBox::~CLPhysicalQuantityBox() = default;

QSize CLPhysicalQuantityBox::sizeHint() const { return minimumSizeHint(); }

QSize CLPhysicalQuantityBox::minimumSizeHint() const
{
    const QSize a = DoubleSpin->sizeHint();
    const QSize b = PrUnitBox->sizeHint();
    return QSize(a.width() + b.width(), qMax(a.height(), b.height()));
}

void CLPhysicalQuantityBox::setKeepFocusInCaseOfMouseFocusReason(bool on)
{
    DoubleSpin->setKeepFocusInCaseOfMouseFocusReason(on);
    PrUnitBox->setKeepFocusInCaseOfMouseFocusReason(on);
}

void CLPhysicalQuantityBox::relayout()
{
    updateGeometry();
    adjustSize();
    KeretB->update();
}

void CLPhysicalQuantityBox::setUnit(CLUnit* unit)
{
    PrUnitBox->setUnit(unit);
    // NumberUnit is a copy, because the held unit changes as soon as the user picks another one
    // while the number is still written in the old one. Neither the number nor the limits are
    // converted here.
    NumberUnit = currentUnit() ? *currentUnit() : CLUnit();
    adjustSize();
    PrUnitBox->updateGeometry();
    KeretB->update();
}

void CLPhysicalQuantityBox::setValueInDefaultUnits(double x)
{
    // Without a unit the call has no effect, so setUnit() must come first.
    if (const CLUnit* unit = currentUnit())
        DoubleSpin->setValue(unit->convertDefaultToCurrent(x));
}

double CLPhysicalQuantityBox::valueInDefaultUnits() const
{
    // Without a unit the number is returned as it is. With metre as default and millimetre shown,
    // 5 gives 0.005.
    const CLUnit* unit = currentUnit();
    return unit ? unit->convertCurrentToDefault(DoubleSpin->value()) : DoubleSpin->value();
}

void CLPhysicalQuantityBox::setMinimumInDefault(double m)
{
    // A minimum above the maximum is ignored, which keeps Minimum <= Maximum.
    if (m > Maximum)
        return;
    Minimum = m;
    calculateMinimumInCurrent();
    DoubleSpin->setMinimum(MinimumInCurrentUnitPrefix, true);
}

void CLPhysicalQuantityBox::setMaximumInDefault(double M)
{
    if (M < Minimum)
        return;
    Maximum = M;
    calculateMaximumInCurrent();
    DoubleSpin->setMaximum(MaximumInCurrentUnitPrefix, true);
}

void CLPhysicalQuantityBox::setRangeInDefault(double m, double M)
{
    // Checks the new limits against each other and not against the old ones. Moving from 0..10 to
    // 20..30 works here, while setMinimumInDefault(20) on its own would be refused.
    if (m > M)
        return;
    Maximum = M;
    calculateMaximumInCurrent();
    Minimum = m;
    calculateMinimumInCurrent();
    DoubleSpin->setRange(MinimumInCurrentUnitPrefix, MaximumInCurrentUnitPrefix, true);
}

// Works the other way round from setRangeInDefault(): the limits are given in the current unit and
// the default ones are derived from them. The default ones are what later unit changes start from.
void CLPhysicalQuantityBox::setRangeInCurrent(double m, double M)
{
    if (m > M)
        return;
    MaximumInCurrentUnitPrefix = M;
    calculateMaximumInDefault();
    MinimumInCurrentUnitPrefix = m;
    calculateMinimumInDefault();
    DoubleSpin->setRange(m, M, true);
}

// Like its three companions below, it converts with the held unit and copies the limit unchanged
// when there is none.
void CLPhysicalQuantityBox::calculateMinimumInCurrent()
{
    const CLUnit* unit = currentUnit();
    MinimumInCurrentUnitPrefix = unit ? unit->convertDefaultToCurrent(Minimum) : Minimum;
}

void CLPhysicalQuantityBox::calculateMaximumInCurrent()
{
    const CLUnit* unit = currentUnit();
    MaximumInCurrentUnitPrefix = unit ? unit->convertDefaultToCurrent(Maximum) : Maximum;
}

void CLPhysicalQuantityBox::calculateMinimumInDefault()
{
    const CLUnit* unit = currentUnit();
    Minimum = unit ? unit->convertCurrentToDefault(MinimumInCurrentUnitPrefix) : MinimumInCurrentUnitPrefix;
}

void CLPhysicalQuantityBox::calculateMaximumInDefault()
{
    const CLUnit* unit = currentUnit();
    Maximum = unit ? unit->convertCurrentToDefault(MaximumInCurrentUnitPrefix) : MaximumInCurrentUnitPrefix;
}

void CLPhysicalQuantityBox::setNumberRepresentationFormat(CLDoubleSpinBox::EnNumberRepresentationFormat f, int)
{
    DoubleSpin->setNumberRepresentationFormat(f);
}

// Returns a copy of the held unit set to what the boxes show, so callers can calculate with it
// without changing the held one.
CLUnit CLPhysicalQuantityBox::workingUnitValue() const
{
    const CLUnit* unit = currentUnit();
    if (!unit)
        return CLUnit();
    CLUnit work = *unit;
    work.setCurrentUnit(PrUnitBox->displayedUnit());
    work.setCurrentPrefix(PrUnitBox->displayedPrefix());
    return work;
}

// Derives the limits anew from the default ones for the shown unit and prefix. Because it starts
// from Minimum and Maximum, rounding does not add up over many unit changes.
void CLPhysicalQuantityBox::updateMinMax()
{
    const CLUnit work = workingUnitValue();
    MinimumInCurrentUnitPrefix = work.convertDefaultToCurrent(Minimum);
    MaximumInCurrentUnitPrefix = work.convertDefaultToCurrent(Maximum);
    DoubleSpin->setRange(MinimumInCurrentUnitPrefix, MaximumInCurrentUnitPrefix, true);
}

// Lets the unit choose a fitting prefix and rewrites the number to match, leaving the quantity the
// same. If milli is chosen for 0.005 m, the box shows 5 mm.
void CLPhysicalQuantityBox::adjustSIPrefix()
{
    CLUnit* unit = currentUnit();
    if (!unit)
        return;
    CLUnit work = workingUnitValue();
    // The number is written in the prefix shown, so the core starts from that one.
    EnSIPrefixes prefix = work.currentSIPrefix();
    const EnSIPrefixes shownPrefix = prefix;
    // Takes the shown prefix in and replaces it with the chosen one; the result is the number for
    // that new prefix.
    const double converted = work.convertToProperPrefix(DoubleSpin->value(), prefix);
    PrUnitBox->setDisplayedPrefix(prefix);
    if (PrUnitBox->displayedPrefix() != prefix) {
        // A prefix the box does not offer would leave the number and the unit apart.
        PrUnitBox->setDisplayedPrefix(shownPrefix);
        return;
    }
    PrUnitBox->setDisplayedUnit(work.current());
    PrUnitBox->update();
    work.setCurrentPrefix(prefix);
    // The held unit follows what is shown, so the value in default units stays right.
    unit->setCurrentUnit(work.current());
    unit->setCurrentPrefix(prefix);
    // The limits must be in the new prefix before the number arrives. With a maximum of 1 m, the 5
    // of 5 mm would exceed the old limit of 1, but not the new one of 1000.
    updateMinMax();
    DoubleSpin->setValue(converted);
    NumberUnit = work;
}

// Runs after the unit box has already changed the held unit, so the old unit is known only from
// NumberUnit. Going from 5 m to mm shows 5000; with the button checked the 5 stays and now means 5
// mm.
void CLPhysicalQuantityBox::followShownUnit()
{
    const CLUnit shown = workingUnitValue();
    const bool moved = shown.current() != NumberUnit.current() || shown.currentSIPrefix() != NumberUnit.currentSIPrefix();
    // "Keep value in this unit" keeps the number as typed; otherwise the quantity stays the same.
    const bool convert = moved && !convertButtonIsToggled() && shown.unitGroup() &&
                         shown.unitGroup() == NumberUnit.unitGroup() && !NumberUnit.noUnit();
    // Read before updateMinMax(), because new limits could alter the number in the editor.
    const double inDefault = NumberUnit.convertCurrentToDefault(DoubleSpin->value());
    updateMinMax();
    if (convert)
        DoubleSpin->setValue(shown.convertDefaultToCurrent(inDefault));
    // Stored even when nothing was converted; otherwise the next change would convert from a unit
    // the number is no longer written in.
    NumberUnit = shown;
}

// Tells three moves apart: from unit to number, out of the box, and into the box. Going from
// number to unit needs no action. A null current widget, as when the application loses the focus,
// counts as leaving.
void CLPhysicalQuantityBox::onFocusChanged(QWidget* previous, QWidget* current)
{
    const bool fromNumber = previous && previous == DoubleSpin;
    const bool fromUnit = !fromNumber && PrUnitBox->isPartOfThis(previous);
    const bool toNumber = current && current == DoubleSpin;
    const bool toUnit = !toNumber && PrUnitBox->isPartOfThis(current);
    if (fromUnit && toNumber) {
        if (ReformatUnitPrefixOnChangingBoxContents) {
            adjustSIPrefix();
        } else {
            // Without the automatic prefix the limits are only brought to the shown unit, and the
            // number is set again so that it passes through them.
            updateMinMax();
            DoubleSpin->setValue(DoubleSpin->value());
        }
    } else if ((fromNumber || fromUnit) && !toNumber && !toUnit) {
        Q_EMIT editingFinished();
        // Null tells listeners that no quantity box is being edited any more.
        Q_EMIT spinboxFormatUpdated(nullptr);
    } else if (!fromNumber && !fromUnit && (toNumber || toUnit)) {
        // The number part reports nothing itself inside the box; the status bar learns of the box here.
        Q_EMIT spinboxFormatUpdated(this);
    }
}

void CLPhysicalQuantityBox::onJumpRight(bool toRight)
{
    if (ReformatUnitPrefixOnChangingBoxContents)
        adjustSIPrefix();
    // sender() tells which part was left, so this slot works only when reached through a signal.
    // From the number the jump enters the unit part, and from there it goes back to the number.
    if (qobject_cast<CLDoubleSpinBox*>(sender()))
        PrUnitBox->onJumpRight(toRight);
    else if (qobject_cast<CLPhysicalUnitComboBox*>(sender()))
        DoubleSpin->toStartOfLineEdit(toRight);
}

void CLPhysicalQuantityBox::onPrefixChanged(orva::EnSIPrefixes)
{
    relayout();
    // The argument is not needed, since followShownUnit() reads the unit and prefix from the
    // boxes.
    followShownUnit();
}

void CLPhysicalQuantityBox::onUnitChanged(std::string)
{
    DoubleSpin->updateGeometry();
    DoubleSpin->adjustSize();
    relayout();
    followShownUnit();
}

void CLPhysicalQuantityBox::selectNumberPart() { DoubleSpin->selectAll(); }

void CLPhysicalQuantityBox::setUnitPartHidden(bool hidden)
{
    PrUnitBox->setHidden(hidden);
    // With the unit part hidden there is no neighbour to jump to, so the number part counts as
    // alone.
    DoubleSpin->setIsThisWidgetAlone(hidden);
}

void CLPhysicalQuantityBox::reformatWithPreferredSIPrefix()
{
    // A hidden unit part must not get another prefix, because the user could not see that the
    // number now means something else.
    if (!PrUnitBox->isHidden())
        adjustSIPrefix();
}

void CLPhysicalQuantityBox::revertAutoSIPrefix()
{
    if (PrUnitBox->isHidden())
        return;
    // Switches the automatic prefix on or off. Switching it on applies it at once; switching it
    // off keeps the prefix that is shown.
    ReformatUnitPrefixOnChangingBoxContents = !ReformatUnitPrefixOnChangingBoxContents;
    if (ReformatUnitPrefixOnChangingBoxContents)
        adjustSIPrefix();
    Q_EMIT spinboxFormatUpdated(this);
    DoubleSpin->reformat();
}

void CLPhysicalQuantityBox::onEditingFinished()
{
    // The number editor also ends its edit when it loses the focus; inside the box that is no end,
    // and leaving the box is reported once by onFocusChanged.
    if (sender() == DoubleSpin && !DoubleSpin->hasFocus())
        return;
    Q_EMIT editingFinished();
}

// Outside listeners should see the whole box as the sender, so the number part is replaced by
// this. Null is passed on, and other widgets are dropped.
void CLPhysicalQuantityBox::onDoubleSpinboxFormatUpdated(QWidget* w)
{
    if (w == DoubleSpin)
        Q_EMIT spinboxFormatUpdated(this);
    else if (!w)
        Q_EMIT spinboxFormatUpdated(nullptr);
}
