#ifndef ORVANE_FREETEXTEDITLINK_H
#define ORVANE_FREETEXTEDITLINK_H

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <vector>

class QTextDocument;

// Keeps a plain-text editor, and the HTML view beside it, on one free text of any size.
// The editor shows the whole text. The text the link keeps changes only where an edit changed
// the editor, so that what the editor shows otherwise than it is stored (a CR LF or a lone CR
// line end, a non-breaking space, a line separator) keeps its bytes through an edit elsewhere;
// an edit costs what it changed, not the whole text. The HTML view draws only the text's
// beginning, and again only when an edit reached it: the toolkit draws HTML at about a second a
// megabyte. The editor wraps a line anywhere where it has no blank to wrap at.
class CLFreeTextEditLink : public QObject {
    Q_OBJECT

public:
    // The most characters the HTML view draws.
    static const int MostDrawnCharacters = 16384;

    explicit CLFreeTextEditLink(QObject* parent = nullptr);

    // Either may be null. The link follows the editor's document from then on.
    void setEditors(QTextEdit* edit, QTextEdit* htmlView);
    void setEditors(QPlainTextEdit* edit, QTextEdit* htmlView);
    // The editor of the one kind or the other that the link was given.
    QTextEdit* editor() const { return Edit; }
    QPlainTextEdit* plainEditor() const { return PlainEdit; }
    QTextEdit* htmlView() const { return Html; }

    // Puts `text` into the editor and draws the HTML view. The editor's change signals still go
    // out: a receiver that must not take them as an edit is cut off first (showFreeText).
    void show(const QString& text);
    // The text as the editor's edits left it.
    const QString& text() const { return Text; }
    // Draws the HTML view again when an edit since the last drawing reached what it shows.
    void updateHtmlView();

    // What the HTML view draws of `text`: all of a short one, else its beginning up to a line
    // end, followed by an ellipsis.
    static QString drawnPart(const QString& text);

private Q_SLOTS:
    void onContentsChange(int position, int charsRemoved, int charsAdded);

private:
    void attach(QTextDocument* document, QTextEdit* htmlView);
    void follow(QTextDocument* document);
    // The index in Text of a position of the editor's document.
    int indexOf(int position) const;
    // The document's characters from..to, line ends as paragraph separators.
    QString shownText(int from, int to) const;
    // Takes the document's text as it shows, when the link has lost track of it.
    void takeDocumentText();
    int shownLength() const { return Text.size() - static_cast<int>(CrLf.size()); }

    QPointer<QTextEdit> Edit;
    QPointer<QPlainTextEdit> PlainEdit;
    QPointer<QTextEdit> Html;
    QPointer<QTextDocument> Document;
    QString Text;
    // The document positions, ascending, of the line ends that Text holds as CR LF: the only
    // characters the document holds as one and Text as two.
    std::vector<int> CrLf;
    bool Showing = false;
    bool HtmlStale = true;
};

// Shows `text` through `link` with the editor's change signal cut off from `changed`, so that
// showing stores nothing.
template <typename V>
void showFreeText(CLFreeTextEditLink& link, const QString& text, V* receiver, void (V::*changed)())
{
    QTextEdit* edit = link.editor();
    QPlainTextEdit* plain = link.plainEditor();
    if (edit)
        QObject::disconnect(edit, &QTextEdit::textChanged, receiver, changed);
    if (plain)
        QObject::disconnect(plain, &QPlainTextEdit::textChanged, receiver, changed);
    link.show(text);
    if (edit)
        QObject::connect(edit, &QTextEdit::textChanged, receiver, changed, Qt::UniqueConnection);
    if (plain)
        QObject::connect(plain, &QPlainTextEdit::textChanged, receiver, changed, Qt::UniqueConnection);
}

#endif
