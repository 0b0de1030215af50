/*
 * Plays a user's steps on the main window by sending mouse, key and context menu events to its
 * widgets and triggering menu actions. Mouse events go to a view's viewport, because visualRect()
 * gives viewport coordinates, while the keys that move in a view or start an edit go to the view.
 * Steps that choose a command or end an edit with Return then deliver the posted events, so that
 * queued work is done when they return. openModelTypes() and showModelType() are put together from
 * these smaller steps.
 */
#include "RoadCommands.h"

#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
#include "ModelKalderForm.h"
#include "ModelTypeView.h"
#include "ModelTypeViewDelegate.h"
#include "PopupMenuReader.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace RoadCommands {

namespace {

// A command chosen in a menu, or an editor's commit, runs queued after the click or key; this
// lets it run before the next step, as the event loop does between two user actions.
void letQueuedWorkRun() { QCoreApplication::sendPostedEvents(); }

// Scrolling comes first, since visualRect() depends on the scroll position and a cell out of sight
// has no point to click.
QPoint centreOf(QAbstractItemView* view, const QModelIndex& at)
{
    view->scrollTo(at);
    return view->visualRect(at).center();
}

} // namespace

QAction* menuAction(const QMainWindow* window, const QString& menu, const QString& text)
{
    // Texts are compared exactly, with the mnemonic mark: "Open" does not find "&Open".
    for (QAction* m : window->menuBar()->actions())
        if (m->menu() && m->text() == menu)
            for (QAction* a : m->menu()->actions())
                if (a->text() == text)
                    return a;
    return nullptr;
}

bool choose(const QMainWindow* window, const QString& menu, const QString& text)
{
    QAction* a = menuAction(window, menu, text);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    letQueuedWorkRun();
    return true;
}

bool openModelTypes(CLOpenSaveWindow& window, CLModalAnswerer& answerer, const QString& file, int savePrompt)
{
    // The answers are handed over before the command is chosen: a modal dialog would block inside
    // trigger(), and an answer given after choose() would come too late.
    answerer.fillFileName(file, QStringLiteral("model type repository file (*.mrp) (*.mrp)"));
    if (savePrompt)
        answerer.pressButton(QMessageBox::StandardButton(savePrompt));
    if (!choose(&window, QStringLiteral("&File"), QStringLiteral("&Open")))
        return false;
    // The path is compared as well, because a repository that was open before leaves modRep()
    // non-null even when the new file was not opened.
    return window.modRep() &&
           QOrvaneNamespace::fromStdString(window.modRep()->RepositoryPathAndFileName) == file;
}

CLModelKalderForm* showModelType(CLOpenSaveWindow& window, const QString& name)
{
    auto* list = window.findChild<CLModelTypeView*>();
    if (!list)
        return nullptr;
    const QAbstractItemModel* rows = list->model();
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QModelIndex cell = rows->index(r, CLModelTypeViewDelegate::NameColumn);
        if (cell.data().toString() != name)
            continue;
        rightClick(list, cell, QStringLiteral("&Show Model Type"));
        // Several forms may be open, so the one wanted is found by the name of the model type it
        // defines. When none matches, the search goes on with the next row.
        for (CLModelKalderForm* form : window.modelTypeForms())
            if (form->definedProtoModel() && QOrvaneNamespace::fromStdString(form->definedProtoModel()->name()) == name)
                return form;
    }
    return nullptr;
}

QStringList rightClick(QAbstractItemView* view, const QModelIndex& at, const QString& trigger)
{
    return rightClickAt(view->viewport(), centreOf(view, at), trigger);
}

QStringList rightClickAt(QWidget* widget, const QPoint& at, const QString& trigger)
{
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, at);
    // The reader's timer must be running before the event is sent: a menu opened with exec() holds
    // sendEvent() until poll() closes it.
    CLPopupMenuReader reader(trigger);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // poll() only queues the chosen entry; if it is still waiting after the menu has closed, it
    // runs here.
    letQueuedWorkRun();
    return reader.seen() ? reader.texts() : QStringList();
}

void click(QAbstractItemView* view, const QModelIndex& at)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(view, at));
}

void expandByKeys(QAbstractItemView* view, const QModelIndex& at)
{
    // The click makes the cell current, and the Right key then acts on the current cell.
    click(view, at);
    QTest::keyClick(view, Qt::Key_Right);
}

QWidget* doubleClickToEdit(QAbstractItemView* view, const QModelIndex& at)
{
    // As the window system delivers it: a click, then the second press as a double click.
    const QPoint p = centreOf(view, at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    return openEditor(view);
}

namespace {

// Sent, not posted: a non-spontaneous key press is offered to the shortcuts first, as a typed one is.
void sendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = QString())
{
    QKeyEvent e(type, key, mods, text);
    QApplication::sendEvent(w, &e);
}

} // namespace

// The upper-case character's code equals its Qt key code, so for "e9" the keys are 0x45 (Key_E)
// and 0x39 (Key_9), while the event text keeps the "e" as given. Alt is released without
// modifiers, since it is no longer held by then.
void typeCodeWithAlt(QWidget* widget, const QString& hexDigits)
{
    sendKey(widget, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    for (QChar c : hexDigits) {
        const int key = c.toUpper().unicode();
        sendKey(widget, QEvent::KeyPress, key, Qt::AltModifier, QString(c));
        sendKey(widget, QEvent::KeyRelease, key, Qt::AltModifier, QString(c));
    }
    sendKey(widget, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
}

QWidget* openEditor(const QAbstractItemView* view)
{
    // Only direct children count, so an inner part of a composite editor is not taken for the
    // editor. Hidden ones are passed over, because a closed editor can still exist until its
    // deferred deletion.
    for (QWidget* c : view->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->isVisible())
            return c;
    return nullptr;
}

namespace {

// Replaces what an open editor shows by `text` and presses Return.
void retype(QWidget* editor, const QString& text)
{
    // Selecting everything first makes the typed text replace the old content instead of joining
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    letQueuedWorkRun();
}

} // namespace

bool typeIntoCell(QAbstractItemView* view, const QModelIndex& at, const QString& text)
{
    // Without a first character there is no key that could open the editor.
    if (text.isEmpty())
        return false;
    click(view, at);
    QTest::keyClicks(view, text.left(1));
    QWidget* editor = openEditor(view);
    if (!editor)
        return false;
    auto* line = qobject_cast<QLineEdit*>(editor);
    // For "12.5" the key "1" opens the editor. If it is a line edit showing just "1", only "2.5"
    // is still to be typed; if it shows anything else, or is another kind of widget, the whole
    // "12.5" is typed over its content.
    if (line && line->text() == text.left(1)) {
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        letQueuedWorkRun();
    } else {
        retype(editor, text);
    }
    // True tells that an editor opened and got the text, not that the model accepted the value.
    return true;
}

bool chooseTab(QTabWidget* tabs, const QString& title)
{
    auto* bar = tabs->findChild<QTabBar*>();
    for (int i = 0; bar && i < tabs->count(); ++i)
        if (tabs->tabText(i) == title) {
            // tabRect() is in the tab bar's coordinates, so the bar gets the click. The index is
            // compared afterwards, so a tab that does not become current gives false.
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            return tabs->currentIndex() == i;
        }
    return false;
}

QByteArray fileBytes(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace RoadCommands
