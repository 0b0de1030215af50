#ifndef ORVANE_TEST_ROADCOMMANDS_H
#define ORVANE_TEST_ROADCOMMANDS_H

// What a user does on a road through the main window, as small steps: a menu command found by
// its menu's and its own text, a right click with a chosen context menu entry, an item editor
// opened by a key, a tab chosen by its title, a file opened through File > Open.

#include <QByteArray>
#include <QModelIndex>
#include <QString>
#include <QStringList>

class CLModalAnswerer;
class CLModelKalderForm;
class CLOpenSaveWindow;
class QAbstractItemView;
class QAction;
class QMainWindow;
class QTabWidget;
class QWidget;

namespace RoadCommands {

// The entry `text` of the menu bar's menu `menu` ("&File", "&Save"); null when there is none.
QAction* menuAction(const QMainWindow* window, const QString& menu, const QString& text);
// Chooses that entry; false when it is missing or disabled.
bool choose(const QMainWindow* window, const QString& menu, const QString& text);

// File > Open with the model type repository filter. `savePrompt` answers the offer to save the
// repository that is open (0: none expected). False when the repository did not open.
bool openModelTypes(CLOpenSaveWindow& window, CLModalAnswerer& answerer, const QString& file, int savePrompt = 0);
// Show Model Type from the dock's list; the model type's form, or null.
CLModelKalderForm* showModelType(CLOpenSaveWindow& window, const QString& name);

// A right click on the cell (the current row follows it, as with the mouse); `trigger` is the
// entry chosen, "" for none. The entries the menu offered, a submenu as "title[entries]".
QStringList rightClick(QAbstractItemView* view, const QModelIndex& at, const QString& trigger);
// A right click on a point of a widget that has a context menu of its own (a list beside a tree).
QStringList rightClickAt(QWidget* widget, const QPoint& at, const QString& trigger);
// A left click on the cell.
void click(QAbstractItemView* view, const QModelIndex& at);
// Clicks a cell, then presses Right, which opens it in a tree.
void expandByKeys(QAbstractItemView* view, const QModelIndex& at);
// Double-clicks a cell and answers the editor that opened on it, or null.
QWidget* doubleClickToEdit(QAbstractItemView* view, const QModelIndex& at);
// Enters a character by its hexadecimal code while Alt is held, as the window system delivers it.
void typeCodeWithAlt(QWidget* widget, const QString& hexDigits);

// The editor that the view has open; null when none is.
QWidget* openEditor(const QAbstractItemView* view);
// Types `text` into the cell: its first key opens the editor (the views that edit on any key),
// the rest goes into the editor over whatever it showed, and Return ends the edit.
bool typeIntoCell(QAbstractItemView* view, const QModelIndex& at, const QString& text);

// Clicks the tab titled `title`; false when there is none.
bool chooseTab(QTabWidget* tabs, const QString& title);

QByteArray fileBytes(const QString& file);

} // namespace RoadCommands

#endif
