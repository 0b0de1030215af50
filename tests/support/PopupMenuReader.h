#ifndef ORVANE_TEST_POPUPMENUREADER_H
#define ORVANE_TEST_POPUPMENUREADER_H

#include <QObject>
#include <QStringList>
#include <QTimer>

class QMenu;

// Reads the context menu that production code opens with QMenu::exec: once the popup is up,
// its action texts (a submenu as its title followed by its own texts in brackets) are recorded,
// the action of the given text is triggered (or none, when empty), and the menu is closed.
class CLPopupMenuReader : public QObject {
    Q_OBJECT

public:
    explicit CLPopupMenuReader(const QString& trigger = QString(), QObject* parent = nullptr);

    const QStringList& texts() const { return Texts; }
    bool seen() const { return Seen; }

private:
    void poll();

    QTimer Timer;
    QString Trigger;
    QStringList Texts;
    bool Seen = false;
};

#endif
