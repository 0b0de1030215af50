#ifndef ORVANE_TEST_MODALANSWERER_H
#define ORVANE_TEST_MODALANSWERER_H

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QFileDialog;

// Answers the modal message boxes and file dialogs that production code opens with the plain
// QMessageBox / QFileDialog calls: queue one answer per expected dialog, in order. Every dialog
// seen is recorded (kind, title, text), so a test can check what the user was told.
class CLModalAnswerer : public QObject {
    Q_OBJECT

public:
    struct Seen {
        QString Kind; // "critical", "warning", "question", "information", "file", "other"
        QString Title;
        QString Text;
    };

    explicit CLModalAnswerer(QObject* parent = nullptr);
    ~CLModalAnswerer() override;

    // The next message box is answered with this button.
    void pressButton(QMessageBox::StandardButton button);
    // The next file dialog gets this file name (and, when given, this name filter) typed into its
    // file name field, and its accept button is pressed. A dialog that stays open has not taken
    // the name: the answer is recorded in notTaken(), the running test fails and the dialog is
    // then cancelled, so that the test does not hang.
    void fillFileName(const QString& path, const QString& nameFilter = QString());
    // The next file dialog is cancelled.
    void cancelFileDialog();
    // Message boxes with no queued answer are answered with their default (or Ok, or the escape) button.
    void setAnswerUnexpectedWithDefault(bool on) { AnswerUnexpected = on; }

    const QList<Seen>& seen() const { return SeenDialogs; }
    QStringList texts() const;
    int pendingAnswers() const { return Answers.size(); }
    // The file names that a dialog did not take.
    const QStringList& notTaken() const { return NotTaken; }
    void clear();

private:
    struct Answer {
        enum Kind { Button, File, CancelFile } What;
        QMessageBox::StandardButton ButtonToPress;
        QString FileName;
        QString NameFilter;
    };
    void poll();
    void answerFileDialog(QFileDialog* dialog, const Answer& answer);

    QTimer Timer;
    QList<Answer> Answers;
    QList<Seen> SeenDialogs;
    QStringList NotTaken;
    QWidget* DialogBeingAnswered = nullptr;
    bool AnswerUnexpected = true;
};

#endif
