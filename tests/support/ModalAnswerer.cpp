#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

CLModalAnswerer::CLModalAnswerer(QObject* parent) : QObject(parent)
{
    Timer.setInterval(10);
    connect(&Timer, &QTimer::timeout, this, &CLModalAnswerer::poll);
    Timer.start();
}

CLModalAnswerer::~CLModalAnswerer() = default;

void CLModalAnswerer::pressButton(QMessageBox::StandardButton button)
{
    Answers.append({Answer::Button, button, QString(), QString()});
}

void CLModalAnswerer::fillFileName(const QString& path, const QString& nameFilter)
{
    Answers.append({Answer::File, QMessageBox::NoButton, path, nameFilter});
}

void CLModalAnswerer::cancelFileDialog()
{
    Answers.append({Answer::CancelFile, QMessageBox::NoButton, QString(), QString()});
}

QStringList CLModalAnswerer::texts() const
{
    QStringList result;
    for (const Seen& s : SeenDialogs)
        result << s.Text;
    return result;
}

void CLModalAnswerer::clear()
{
    Answers.clear();
    SeenDialogs.clear();
}

static QString messageKind(const QMessageBox* box)
{
    switch (box->icon()) {
    case QMessageBox::Critical: return QStringLiteral("critical");
    case QMessageBox::Warning: return QStringLiteral("warning");
    case QMessageBox::Question: return QStringLiteral("question");
    case QMessageBox::Information: return QStringLiteral("information");
    default: return QStringLiteral("other");
    }
}

void CLModalAnswerer::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        SeenDialogs.append({messageKind(box), box->windowTitle(), box->text()});
        QAbstractButton* button = nullptr;
        if (!Answers.isEmpty() && Answers.first().What == Answer::Button) {
            button = box->button(Answers.takeFirst().ButtonToPress);
        } else if (AnswerUnexpected) {
            button = box->defaultButton();
            if (!button)
                button = box->button(QMessageBox::Ok);
            if (!button)
                button = box->escapeButton();
        }
        if (button)
            button->click();
        else
            box->reject();
        return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        SeenDialogs.append({QStringLiteral("file"), dialog->windowTitle(), dialog->nameFilters().join(";;")});
        if (!Answers.isEmpty() && Answers.first().What == Answer::File) {
            const Answer a = Answers.takeFirst();
            if (!a.NameFilter.isEmpty())
                dialog->selectNameFilter(a.NameFilter);
            dialog->selectFile(a.FileName);
            static_cast<QDialog*>(dialog)->accept();
        } else {
            if (!Answers.isEmpty() && Answers.first().What == Answer::CancelFile)
                Answers.removeFirst();
            dialog->reject();
        }
        return;
    }
}
