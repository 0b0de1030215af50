#ifndef ORVANE_TEST_USERINPUT_H
#define ORVANE_TEST_USERINPUT_H

#include <QModelIndex>
#include <QString>

class QAbstractItemView;
class QAction;
class QMainWindow;
class QWidget;

// What a user does with the mouse and the keyboard, for the tests that walk the whole program.

// The entry of that text in the menu bar's menu of that title (both with their '&'), or null.
QAction* menuCommand(const QMainWindow& window, const QString& menu, const QString& entry);
// Clicks a cell, then presses Right, which opens it in a tree.
void expandByKeys(QAbstractItemView* view, const QModelIndex& index);
// Right-clicks a cell: the press moves the current cell, then the view gets its context menu event.
void rightClick(QAbstractItemView* view, const QModelIndex& index);
// Double-clicks a cell and answers the editor that opened on it, or null.
QWidget* doubleClickToEdit(QAbstractItemView* view, const QModelIndex& index);
// Enters a character by its hexadecimal code while Alt is held, as the window system delivers it.
void typeCodeWithAlt(QWidget* widget, const QString& hexDigits);

#endif
