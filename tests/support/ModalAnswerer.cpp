#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

CLModalAnswerer::CLModalAnswerer(QObject* parent) : QObject(parent)
{
    // Only Qt's own dialog has a name field and a button to answer with.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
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
    NotTaken.clear();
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
    if (!modal || !modal->isVisible() || modal == DialogBeingAnswered)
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
            // Answered from the dialog's own event loop, not from this timer: a box that the
            // dialog opens on the way is then answered by the next poll.
            DialogBeingAnswered = dialog;
            QMetaObject::invokeMethod(
                this,
                [this, dialog = QPointer<QFileDialog>(dialog), answer = Answers.takeFirst()] {
                    if (dialog)
                        answerFileDialog(dialog, answer);
                    DialogBeingAnswered = nullptr;
                },
                Qt::QueuedConnection);
        } else {
            if (!Answers.isEmpty() && Answers.first().What == Answer::CancelFile)
                Answers.removeFirst();
            dialog->reject();
        }
        return;
    }
}

// Types the name as a user would: the folder first, then the bare name into the name field. The
// field is written directly, as selectFile() leaves a focused field alone; the list's selection
// is cleared, as it would win over the typed name.
void CLModalAnswerer::answerFileDialog(QFileDialog* dialog, const Answer& answer)
{
    auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QAbstractButton* acceptButton = nullptr;
    if (buttons)
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                acceptButton = b;
    if (nameField && acceptButton) {
        const QFileInfo target(answer.FileName);
        QString typed = answer.FileName;
        if (target.isAbsolute() && QFileInfo(target.path()).isDir() && !target.fileName().isEmpty()) {
            dialog->setDirectory(target.path());
            typed = target.fileName();
        }
        if (!answer.NameFilter.isEmpty())
            dialog->selectNameFilter(answer.NameFilter);
        if (list && list->selectionModel())
            list->selectionModel()->clear();
        nameField->setText(typed);
        // The button follows the file system model, which loads in the background: when it is
        // not enabled yet, the dialog's accept is what the button would have reached.
        if (acceptButton->isEnabled())
            acceptButton->click();
        else
            static_cast<QDialog*>(dialog)->accept(); // virtual: QFileDialog::accept
    }
    if (!dialog->isVisible())
        return;
    NotTaken.append(answer.FileName);
    const QByteArray why = "the file dialog did not take " + answer.FileName.toLocal8Bit();
    if (QTest::currentTestFunction())
        QTest::qVerify(false, "the name was taken", why.constData(), __FILE__, __LINE__);
    else
        qWarning("%s", why.constData());
    dialog->reject();
}
