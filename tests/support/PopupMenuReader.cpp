#include "PopupMenuReader.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

CLPopupMenuReader::CLPopupMenuReader(const QString& trigger, QObject* parent) : QObject(parent), Trigger(trigger)
{
    connect(&Timer, &QTimer::timeout, this, &CLPopupMenuReader::poll);
    Timer.start(5);
}

void CLPopupMenuReader::poll()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || Seen)
        return;
    Seen = true;
    Timer.stop();
    QAction* chosen = nullptr;
    QMenu* chosenIn = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            QStringList inner;
            for (QAction* b : a->menu()->actions()) {
                inner << b->text();
                if (b->text() == Trigger) {
                    chosen = b;
                    chosenIn = a->menu();
                }
            }
            Texts << a->text() + "[" + inner.join(",") + "]";
        } else {
            Texts << a->text();
            if (a->text() == Trigger)
                chosen = a;
        }
    }
    menu->close();
    // Triggered after the menu's own loop has ended, as a click would be.
    // A submenu's entry reaches its owner through the submenu's triggered signal, as a click does.
    if (chosen && chosenIn)
        QMetaObject::invokeMethod(chosenIn, [chosenIn, chosen] { Q_EMIT chosenIn->triggered(chosen); },
                                  Qt::QueuedConnection);
    else if (chosen)
        QMetaObject::invokeMethod(chosen, [chosen] { chosen->trigger(); }, Qt::QueuedConnection);
}
