#ifndef ORVANE_TEST_VIRTUALMODELSFIXTURE_H
#define ORVANE_TEST_VIRTUALMODELSFIXTURE_H

// Helpers of the virtual model type and model message tests: a main window whose open model
// type repository a test sets, and the capture of a context menu that production code execs.

#include "KalderMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <functional>

class CLMainWindowWithRepository : public CLKalderMainWindow {
public:
    // A first start shows the introductory window; the tests here count their own forms.
    CLMainWindowWithRepository() { closeAllForms(); }
    // Takes the repository (the window deletes it).
    void setModelTypeRepository(CLProtoModelRepository* rep) { ModRep = rep; }
    QMdiArea* area() const { return MdiArea; }
    template <class Form>
    QList<Form*> forms() const
    {
        QList<Form*> result;
        for (QMdiSubWindow* w : MdiArea->subWindowList())
            if (auto* f = qobject_cast<Form*>(w))
                result << f;
        return result;
    }
};

// Runs `open` (which execs a popup menu), hands the popup to `inside` and closes it. Answers the
// popup's entries: action texts, submenus by their titles.
inline QStringList captureContextMenu(const std::function<void()>& open,
                                      const std::function<void(QMenu*)>& inside = nullptr)
{
    QStringList texts;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* a : menu->actions())
            texts << (a->menu() ? a->menu()->title() : a->text());
        if (inside)
            inside(menu);
        menu->close();
    });
    poll.start();
    open();
    return texts;
}

// The child action of `owner` with this text; null when there is none.
inline QAction* actionByText(QObject* owner, const QString& text)
{
    for (QAction* a : owner->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// The texts of a menu's actions, in order.
inline QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    if (menu)
        for (QAction* a : menu->actions())
            texts << a->text();
    return texts;
}

#endif
