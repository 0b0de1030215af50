#include "FreeTextEditLink.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

const QChar csEllipsis(0x2026);

// The characters the editor's document holds as a paragraph separator.
bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(QChar::ParagraphSeparator) ||
           c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

// A line break typed within a paragraph (Shift+Return) is kept as a line end, as the editor's
// plain text gives it.
bool isTypedLineEnd(QChar c)
{
    return isLineEnd(c) || c == QChar(QChar::LineSeparator);
}

// Whether the document shows the kept character `kept` as `shown`.
bool showsAs(QChar kept, QChar shown)
{
    return kept == shown || (isLineEnd(kept) && isTypedLineEnd(shown));
}

// The editor's document, the editor set to wrap a line without blanks anywhere: the toolkit lays
// such a line out in a time that grows with its square when it wraps at word boundaries only.
template <typename E>
QTextDocument* wrappedDocument(E* edit)
{
    if (!edit)
        return nullptr;
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return edit->document();
}

} // namespace

CLFreeTextEditLink::CLFreeTextEditLink(QObject* parent) : QObject(parent) {}

void CLFreeTextEditLink::setEditors(QTextEdit* edit, QTextEdit* htmlView)
{
    PlainEdit = nullptr;
    Edit = edit;
    attach(wrappedDocument(edit), htmlView);
}

void CLFreeTextEditLink::setEditors(QPlainTextEdit* edit, QTextEdit* htmlView)
{
    Edit = nullptr;
    PlainEdit = edit;
    attach(wrappedDocument(edit), htmlView);
}

void CLFreeTextEditLink::attach(QTextDocument* document, QTextEdit* htmlView)
{
    Html = htmlView;
    follow(document);
    HtmlStale = true;
}

void CLFreeTextEditLink::follow(QTextDocument* document)
{
    if (Document == document)
        return;
    if (Document)
        disconnect(Document, &QTextDocument::contentsChange, this, &CLFreeTextEditLink::onContentsChange);
    Document = document;
    if (document)
        connect(document, &QTextDocument::contentsChange, this, &CLFreeTextEditLink::onContentsChange,
                Qt::UniqueConnection);
}

void CLFreeTextEditLink::show(const QString& text)
{
    if (Edit || PlainEdit) {
        follow(Edit ? Edit->document() : PlainEdit->document());
        Showing = true;
        if (Edit)
            Edit->setPlainText(text);
        else
            PlainEdit->setPlainText(text);
        Showing = false;
    }
    Text = text;
    CrLf.clear();
    const QLatin1String crLf("\r\n");
    for (int at = Text.indexOf(crLf); at >= 0; at = Text.indexOf(crLf, at + 2))
        CrLf.push_back(at - static_cast<int>(CrLf.size()));
    if ((Edit || PlainEdit) && Document && shownLength() != Document->characterCount() - 1)
        takeDocumentText();
    HtmlStale = true;
    updateHtmlView();
}

void CLFreeTextEditLink::updateHtmlView()
{
    if (!Html || !HtmlStale)
        return;
    Html->setHtml(drawnPart(Text));
    HtmlStale = false;
}

QString CLFreeTextEditLink::drawnPart(const QString& text)
{
    const int most = MostDrawnCharacters;
    if (text.size() <= most)
        return text;
    int cut = text.lastIndexOf(QLatin1Char('\n'), most - 1) + 1;
    if (cut <= most / 2) {
        cut = most;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
    }
    return text.left(cut) + csEllipsis;
}

int CLFreeTextEditLink::indexOf(int position) const
{
    return position + static_cast<int>(std::lower_bound(CrLf.begin(), CrLf.end(), position) - CrLf.begin());
}

QString CLFreeTextEditLink::shownText(int from, int to) const
{
    QString s;
    if (from >= to)
        return s;
    s.reserve(to - from);
    for (QTextBlock b = Document->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        const int start = b.position();
        const QString t = b.text();
        const int end = start + t.size();
        const int first = std::max(from, start);
        if (end > first)
            s += t.midRef(first - start, std::min(to, end) - first);
        if (end >= from && end < to)
            s += QChar(QChar::ParagraphSeparator);
    }
    return s;
}

void CLFreeTextEditLink::takeDocumentText()
{
    Text = Document ? Document->toRawText() : QString();
    for (QChar& c : Text)
        if (isLineEnd(c))
            c = QLatin1Char('\n');
    CrLf.clear();
    HtmlStale = true;
}

void CLFreeTextEditLink::onContentsChange(int position, int charsRemoved, int charsAdded)
{
    if (Showing || !Document || sender() != Document)
        return;
    // The document counts its last paragraph separator into some changes; Text has none.
    const int newLength = Document->characterCount() - 1;
    const int oldLength = shownLength();
    const int added = std::min(charsAdded, newLength - position);
    const int removed = std::min(charsRemoved, oldLength - position);
    if (position < 0 || added < 0 || removed < 0 || oldLength - removed + added != newLength) {
        takeDocumentText();
        return;
    }
    const QString shown = shownText(position, position + added);
    // The toolkit reports a changed range wider than what changed (a format, a whole new text):
    // what the range shows as before stays as it is kept.
    int from = indexOf(position);
    int to = indexOf(position + removed);
    int first = 0;
    while (from < to && first < shown.size() && showsAs(Text.at(from), shown.at(first))) {
        from += Text.at(from) == QLatin1Char('\r') && from + 1 < to && Text.at(from + 1) == QLatin1Char('\n') ? 2 : 1;
        ++first;
    }
    int last = shown.size();
    while (to > from && last > first) {
        const int kept = Text.at(to - 1) == QLatin1Char('\n') && to - 2 >= from && Text.at(to - 2) == QLatin1Char('\r')
                             ? 2
                             : 1;
        if (!showsAs(Text.at(to - kept), shown.at(last - 1)))
            break;
        to -= kept;
        --last;
    }
    if (from == to && first == last)
        return;
    const int at = position + first;
    const int gone = removed - first - (shown.size() - last);
    const int come = last - first;
    QString inserted = shown.mid(first, come);
    for (QChar& c : inserted)
        if (isTypedLineEnd(c))
            c = QLatin1Char('\n');
    Text.replace(from, to - from, inserted);
    auto begin = std::lower_bound(CrLf.begin(), CrLf.end(), at);
    auto end = std::lower_bound(begin, CrLf.end(), at + gone);
    for (auto it = end; it != CrLf.end(); ++it)
        *it += come - gone;
    begin = CrLf.erase(begin, end);
    // A lone CR followed now by an LF would read as one line end: the LF becomes a CR LF.
    if (from > 0 && from < Text.size() && Text.at(from - 1) == QLatin1Char('\r') &&
        Text.at(from) == QLatin1Char('\n')) {
        Text.insert(from, QLatin1Char('\r'));
        CrLf.insert(begin, at);
    }
    if (from <= MostDrawnCharacters)
        HtmlStale = true;
    if (shownLength() != newLength)
        takeDocumentText();
}
