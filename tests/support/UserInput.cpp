/*
 * Sends a user's mouse and key input to item views and finds menu entries by their texts.
 * Positions come from visualRect(), so mouse and context menu events go to the viewport, while the
 * Right key goes to the view. Nothing here delivers posted events afterwards, so a caller that
 * depends on queued work has to let it run.
 */
#include "UserInput.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

QAction* menuCommand(const QMainWindow& window, const QString& menu, const QString& entry)
{
    // Both texts must match exactly, the "&" of a mnemonic included; a top entry without a menu is
    // passed over.
    for (QAction* top : window.menuBar()->actions())
        if (top->menu() && top->text() == menu)
            for (QAction* a : top->menu()->actions())
                if (a->text() == entry)
                    return a;
    return nullptr;
}

namespace {

QPoint centreOf(QAbstractItemView* view, const QModelIndex& index)
{
    // A cell scrolled out of sight must be brought into view before its rectangle is taken.
    view->scrollTo(index);
    return view->visualRect(index).center();
}

// Sent, not posted: a non-spontaneous key press is offered to the shortcuts first, as a typed one is.
void sendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = QString())
{
    QKeyEvent e(type, key, mods, text);
    QApplication::sendEvent(w, &e);
}

} // namespace

void expandByKeys(QAbstractItemView* view, const QModelIndex& index)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(view, index));
    QTest::keyClick(view, Qt::Key_Right);
}

void rightClick(QAbstractItemView* view, const QModelIndex& index)
{
    const QPoint at = centreOf(view, index);
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
    // The event carries the point twice, in viewport and in screen coordinates. If the view opens
    // its menu with exec(), sendEvent() returns only after the menu has closed, so whatever closes
    // it must be set up before the call.
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &e);
}

QWidget* doubleClickToEdit(QAbstractItemView* view, const QModelIndex& index)
{
    // As the window system delivers it: a click, then the second press as a double click.
    const QPoint at = centreOf(view, index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The editor is recognised as the first visible direct child of the viewport; null means that
    // the double click opened none.
    for (QWidget* child : view->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            return child;
    return nullptr;
}

void typeCodeWithAlt(QWidget* widget, const QString& hexDigits)
{
    sendKey(widget, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    for (QChar c : hexDigits) {
        // Qt's key codes for digits and letters equal the upper-case character codes: "b" gives
        // 0x42, which is Key_B.
        const int key = c.toUpper().unicode();
        sendKey(widget, QEvent::KeyPress, key, Qt::AltModifier, QString(c));
        sendKey(widget, QEvent::KeyRelease, key, Qt::AltModifier, QString(c));
    }
    sendKey(widget, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
}
