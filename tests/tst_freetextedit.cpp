// Free texts in their multi-line editors: an edit changes in the kept text only what it changed,
// whatever the editor shows otherwise than it is kept; the HTML view draws a bounded beginning;
// every editor of a free text opens on the whole of a text of megabytes and keeps its bytes.
#include "CoreSamples.h"
#include "FitStatisticRepository.h"
#include "FitStatisticTreeView.h"
#include "FreeTextEditLink.h"
#include "ModelMessagesForm.h"
#include "PlotTypeFixture.h"
#include "ProtoModelRepository.h"
#include "SimulationPointGeneratorTreeView.h"
#include "StatisticFixtures.h"
#include "SyntheticDataGeneratorEditor.h"
#include "TestSettings.h"
#include "VirtualModelForm.h"
#include "VirtualModelTreeView.h"
#include "stringConstants.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

// QTextEdit::toPlainText turns this character into an ordinary blank. That is why the tests
// compare against toRawText wherever the exact characters matter.
const QChar NoBreakSpace(0x00a0);

// The text as the editor's document holds it: every line end one paragraph separator.
QString asShown(QString text)
{
    // The pairs have to be joined first, or the loop would turn CR LF into two separators.
    // "a\r\nb\rc" gives a, separator, b, separator, c. A line separator already in the text is
    // left as it is.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QChar(QChar::ParagraphSeparator);
    return text;
}

// One unit of a big free text: each kind of line end, a no-break space, a line separator,
// characters of two, three and four bytes, and markup.
QString unitOfText()
{
    // The unit is 99 UTF-16 characters long and 98 as shown, because its one CR LF counts once.
    // The big text test relies on that difference of one. It ends in a lone CR and starts with a
    // letter, so repeating it never forms a new CR LF at a seam.
    return QString::fromUtf8("Notes with a no-break\xC2\xA0space, \xCE\xB1\xCE\xB2 \xE2\x82\xAC \xF0\x9D\x9C\xB6 and a "
                             "line\xE2\x80\xA8separator\r\n<b>bold</b> &amp; more\nold Mac line end\r");
}

QString bigText(int megabytes)
{
    const QString unit = unitOfText();
    // The division rounds down to whole units, so no character or line end is cut: 3 megabytes
    // give 3145728 / 99 = 31775 units. The size counts UTF-16 characters, so the UTF-8 bytes come
    // to somewhat more.
    return unit.repeated(megabytes * 1024 * 1024 / unit.size());
}

// A host of one free text: the editor, the HTML view where there is one, and the text as kept.
struct CLTextHost {
    // hostOf returns the hosts through a pointer to this base, so the destructor must be virtual
    // for their widgets and repositories to be released.
    virtual ~CLTextHost() = default;
    virtual QTextEdit* editor() = 0;
    // Null means that the host has no HTML view, and the tests then skip the checks of the drawn
    // part.
    virtual QTextEdit* htmlView() { return nullptr; }
    // The text is taken from the object that owns it and not from the editor, so a test sees
    // whether an edit really got there.
    virtual std::string stored() = 0;
};

// The view is declared last and therefore destroyed first, while the repository and the widgets it
// was given still exist. The constructor sets the notes and hands over the widgets before it adds
// the statistic, so the view opens on the finished text.
struct CLStatisticNotesHost : CLTextHost {
    explicit CLStatisticNotesHost(const std::string& text)
    {
        addTestStatistic(rep, "big", "bigFunction")->setNotes(text);
        view.setListOfFitStatisticsWidget(&list);
        view.setNotesTextEdits(&notes, &html);
        view.addRepositoryStatistic(&rep, "big", true);
    }
    QTextEdit* editor() override { return &notes; }
    QTextEdit* htmlView() override { return &html; }
    std::string stored() override { return rep.fitStatistic("big")->notes(); }
    CLFitStatisticRepository rep;
    QListWidget list;
    QTextEdit notes, html;
    CLFitStatisticTreeView view;
};

// The order of members and of calls matters here for the same reasons as in CLStatisticNotesHost.
struct CLGeneratorNotesHost : CLTextHost {
    explicit CLGeneratorNotesHost(const std::string& text)
    {
        addTestGenerator(rep, "big", "bigGenerator")->setNotes(text);
        view.setListOfSyntheticDataGeneratorsWidget(&list);
        view.setNotesTextEdits(&notes, &html);
        view.addRepositoryGenerator(&rep, "big", true);
    }
    QTextEdit* editor() override { return &notes; }
    QTextEdit* htmlView() override { return &html; }
    std::string stored() override { return rep.syntheticDataGenerator("big")->notes(); }
    CLFitStatisticRepository rep;
    QListWidget list;
    QTextEdit notes, html;
    CLSyntheticDataGeneratorTreeView view;
};

// The text lives in the first simulation point generator of the fixture's oscillator model. It is
// set before the view gets the generator, and the view is again the last member.
struct CLPointGeneratorHost : CLTextHost {
    explicit CLPointGeneratorHost(const std::string& text) : f(false)
    {
        f.oscillator()->simulationPointGenerator(0)->setDescription(text);
        view.setListSimulationPointsGeneratorWidget(&list);
        view.setDescriptionTextEditView(&edit, &html);
        view.addRepositoryModelSimPointGenerator(&f.repository(), f.oscillator(), 0, false);
    }
    QTextEdit* editor() override { return &edit; }
    QTextEdit* htmlView() override { return &html; }
    std::string stored() override { return f.oscillator()->simulationPointGenerator(0)->description(); }
    CLPlotTypeFixture f;
    QListWidget list;
    QTextEdit edit, html;
    CLSimulationPointGeneratorTreeView view;
};

// The form brings its own editor, so none is handed over. The repository is declared before the
// form and so outlives it.
struct CLMessageHost : CLTextHost {
    explicit CLMessageHost(const std::string& text) : rep(new CLProtoModelRepository("Messages", "", ""))
    {
        rep->addModelMessage("big", text);
        form.addRepository(rep.get(), "big");
    }
    QTextEdit* editor() override { return form.MessageTextEdit; }
    std::string stored() override { return rep->ModelMessages["big"]; }
    std::unique_ptr<CLProtoModelRepository> rep;
    CLModelMessagesForm form;
};

// One host serves three editors of the same form. Part is 0 for the declaration, 1 for the
// constructor and 2 for the destructor code, and the constructor, editor() and stored() must agree
// on that numbering.
struct CLCodePartHost : CLTextHost {
    CLCodePartHost(const std::string& text, int part) : rep(CoreSamples::standardModelTypes()), Part(part)
    {
        // The text goes into the model before the form sees the repository, so the form loads it
        // as it would load a text from a file.
        CLVirtModel* vm = rep->virtModel("Nuclear");
        if (part == 0)
            vm->setUserDeclarationCodePart(text);
        else if (part == 1)
            vm->setUserConstructorCodePart(text);
        else
            vm->setUserDestructorCodePart(text);
        form.addRepository(rep.get());
        QAbstractItemModel* m = form.VirtualModelTreeView->model();
        // The search covers the whole tree and stops at the first exact match, so it does not
        // depend on where the model stands. Making that item current is what brings its code parts
        // into the editors.
        const QModelIndexList found =
            m->match(m->index(0, 0), Qt::DisplayRole, QString("Nuclear"), 1, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            form.VirtualModelTreeView->setCurrentIndex(found.first());
    }
    QTextEdit* editor() override
    {
        QTextEdit* edits[3] = {form.UserDeclarationTextEdit, form.UserConstructorTextEdit, form.UserDestructorTextEdit};
        return edits[Part];
    }
    std::string stored() override
    {
        const CLVirtModel* vm = rep->virtModel("Nuclear");
        return Part == 0 ? vm->userDeclarationCodePart()
                         : Part == 1 ? vm->userConstructorCodePart() : vm->userDestructorCodePart();
    }
    std::unique_ptr<CLProtoModelRepository> rep;
    int Part;
    CLVirtualModelForm form;
};

// The kinds are the strings of the data rows. What matches none of the first four is looked up in
// parts, whose positions 0, 1 and 2 are the numbers CLCodePartHost expects; another string would
// give -1, so a new kind needs its own branch here.
std::unique_ptr<CLTextHost> hostOf(const QString& kind, const std::string& text)
{
    if (kind == "statistic notes")
        return std::unique_ptr<CLTextHost>(new CLStatisticNotesHost(text));
    if (kind == "generator notes")
        return std::unique_ptr<CLTextHost>(new CLGeneratorNotesHost(text));
    if (kind == "point generator description")
        return std::unique_ptr<CLTextHost>(new CLPointGeneratorHost(text));
    if (kind == "model message")
        return std::unique_ptr<CLTextHost>(new CLMessageHost(text));
    const QStringList parts{"declaration code part", "constructor code part", "destructor code part"};
    return std::unique_ptr<CLTextHost>(new CLCodePartHost(text, parts.indexOf(kind)));
}

// Positions and lengths count the document's characters, with a line end as one and a four-byte
// character as two. The edit goes through a cursor, so it is recorded for undo like typing.
// Removal and insertion together form one undo step, which the "undone edit" row relies on.
void replaceIn(QTextDocument* document, int position, int removed, const QString& inserted)
{
    QTextCursor c(document);
    c.setPosition(position);
    c.setPosition(position + removed, QTextCursor::KeepAnchor);
    if (inserted.isEmpty())
        c.removeSelectedText();
    else
        c.insertText(inserted);
}

} // namespace

class TestFreeTextEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row, so each row gets fresh settings and
    // cannot see what an earlier one left.
    void init() { Settings.reset(new CLTestSettings); }
    void cleanup() { Settings.reset(); }
    void editChangesOnlyWhatItChanged_data();
    void editChangesOnlyWhatItChanged();
    void drawnPart_data();
    void drawnPart();
    void htmlViewDrawnAgainOnlyWhenReached();
    void manyEditsKeepTextAndEditorInStep();
    void bigTextOpensWholeAndKeepsEveryByte_data();
    void bigTextOpensWholeAndKeepsEveryByte();
    void zeroByteKept_data();
    void zeroByteKept();

private:
    std::unique_ptr<CLTestSettings> Settings;
};

void TestFreeTextEdit::editChangesOnlyWhatItChanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");
    // Positions count a line end as one character, as the editor does.
    const QString crLf = "a\r\nb\r\nc";
    // The text has 7 characters as kept and 5 as shown. Position 4 in the editor is the c, which
    // stands at index 6 in the kept text, because two CR LF pairs lie before it.
    QTest::newRow("typed after CR LF lines") << crLf << "replace" << 4 << 0 << "x" << "a\r\nb\r\nxc";
    QTest::newRow("line between CR LF ends removed") << crLf << "replace" << 2 << 2 << "" << "a\r\nc";
    QTest::newRow("replaced across a CR LF") << crLf << "replace" << 0 << 3 << "z" << "z\r\nc";
    // The new line end is kept as LF, as it was typed, and the CR LF ends around it are not
    // adapted to it or it to them.
    QTest::newRow("new line end among CR LF ones") << crLf << "replace" << 1 << 0 << "\n" << "a\n\r\nb\r\nc";
    // The old and the new text are shown alike except for the first character, so only a becomes
    // z. The pasted line ends match the ones already there, and those stay CR LF.
    QTest::newRow("pasted over all, line ends shown alike kept") << crLf << "replace" << 0 << 5 << "z\nb\nc"
                                                                  << "z\r\nb\r\nc";
    QTest::newRow("everything removed") << crLf << "replace" << 0 << 5 << "" << "";
    QTest::newRow("no-break space kept") << QString("100") + NoBreakSpace + "km\nnext" << "replace" << 11 << 0 << "!"
                                         << QString("100") + NoBreakSpace + "km\nnext!";
    QTest::newRow("typed no-break space kept") << "ab" << "replace" << 1 << 0 << QString(NoBreakSpace)
                                               << QString("a") + NoBreakSpace + "b";
    QTest::newRow("line separator kept") << QString::fromUtf8("x\xE2\x80\xA8y") << "replace" << 0 << 0 << "z"
                                         << QString::fromUtf8("zx\xE2\x80\xA8y");
    // A lone CR that came to stand before an LF would read as one line end where there are two.
    QTest::newRow("lone CR before a line end left") << "a\rb\nc" << "replace" << 2 << 1 << "" << "a\r\r\nc";
    // The same clash arises from typing. Written plainly, "a\r" and "\n" would join into one CR
    // LF, so the new line end is kept as CR LF behind the lone CR: two line ends, as the editor
    // shows.
    QTest::newRow("line end typed after a lone CR") << "a\r" << "replace" << 2 << 0 << "\n" << "a\r\r\n";
    const QString fourBytes = QString::fromUtf8("\xF0\x9D\x9C\xB6\r\n\xCE\xB2");
    // The first character takes two positions, the CR LF one and the last letter one, so position
    // 4 is the end of the text.
    QTest::newRow("four-byte character kept") << fourBytes << "replace" << 4 << 0 << "!" << fourBytes + "!";
    const QString lineBreak(QChar(QChar::LineSeparator));
    // A line separator that is typed is kept as a plain line end, whereas one that was already in
    // the text stays, as the row "line separator kept" shows.
    QTest::newRow("line break typed within a paragraph") << "ab" << "replace" << 1 << 0 << lineBreak << "a\nb";
    QTest::newRow("pasted CR LF is one line end") << "ab" << "replace" << 1 << 0 << "p\r\nq" << "ap\nqb";
    const QString mixed = QString("a\r\nb") + NoBreakSpace + "c\rd";
    // Position 3 is the no-break space. Undo has to bring back that very character and leave the
    // CR LF before it and the lone CR after it alone.
    QTest::newRow("undone edit") << mixed << "undo" << 3 << 1 << "xy" << mixed;
    // The editor reports a format change as all its characters removed and put back.
    QTest::newRow("format change") << mixed << "format" << 0 << 7 << "" << mixed;
    // The document then holds a line separator where the kept text has LF. Reporting all its
    // characters as removed and put back must not turn that LF into a line separator.
    QTest::newRow("format change over a typed line break") << "ab" << "typed then format" << 1 << 0 << lineBreak
                                                           << "a\nb";
    QTest::newRow("whole text set") << mixed << "set" << 0 << 0 << "new\ntext" << "new\ntext";
}

void TestFreeTextEdit::editChangesOnlyWhatItChanged()
{
    QFETCH(QString, text);
    QFETCH(QString, edit);
    QFETCH(int, position);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);
    // Both kinds of editor hold a document; the link keeps the text alike through either.
    QTextEdit rich;
    QPlainTextEdit plain;
    // The link, like the edit history, starts anew for each editor, so the second round does not
    // depend on the first.
    for (QTextDocument* document : {rich.document(), plain.document()}) {
        CLFreeTextEditLink link;
        if (document == rich.document())
            link.setEditors(&rich, nullptr);
        else
            link.setEditors(&plain, nullptr);
        link.show(text);
        // Showing a text must not alter it; without this check a later mismatch could not be put
        // down to the edit.
        QCOMPARE(link.text(), text);
        QCOMPARE(document->toRawText(), asShown(text));
        int at = position, gone = removed;
        if (edit == "set") {
            if (document == rich.document())
                rich.setPlainText(inserted);
            else
                plain.setPlainText(inserted);
        } else if (edit.endsWith("format")) {
            if (edit.startsWith("typed")) {
                replaceIn(document, at, gone, inserted);
                at = 0;
                // characterCount includes the final paragraph separator, which cannot be selected.
                // After a line break is typed into "ab" the count is 4, so 3 characters are
                // formatted.
                gone = document->characterCount() - 1;
            }
            QTextCursor c(document);
            c.setPosition(at);
            c.setPosition(at + gone, QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            c.mergeCharFormat(bold);
        } else {
            replaceIn(document, at, gone, inserted);
            if (edit == "undo")
                document->undo();
        }
        QCOMPARE(link.text(), expected);
        // What the link keeps still reads back as what the editor shows, line for line.
        const QChar lineSeparator(QChar::LineSeparator), paragraphSeparator(QChar::ParagraphSeparator);
        // A typed line break is a line separator in the editor but LF in the kept text, which
        // asShown turns into a paragraph separator. Mapping both to the same character compares
        // lines without regard to that difference.
        QCOMPARE(asShown(link.text()).replace(lineSeparator, paragraphSeparator),
                 document->toRawText().replace(lineSeparator, paragraphSeparator));
    }
}

void TestFreeTextEdit::drawnPart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const int most = CLFreeTextEditLink::MostDrawnCharacters;
    const QString ellipsis(QChar(0x2026));
    const QString line = QString(99, 'x') + "\n";
    QTest::newRow("short") << "<b>short</b>\nnotes" << "<b>short</b>\nnotes";
    QTest::newRow("as long as drawn") << QString(most, 'y') << QString(most, 'y');
    // Each line has 100 characters with its line end, and there are five more lines than fit. The
    // cut is expected right behind the last line end within the limit, with the ellipsis on a line
    // of its own.
    const QString lines = line.repeated(most / 100 + 5);
    QTest::newRow("cut at a line end") << lines << line.repeated(most / 100) + ellipsis;
    // Without a line end to cut at, exactly the limit is drawn. The ellipsis comes on top, which
    // is why the size checks of the HTML view allow one character more than the limit.
    QTest::newRow("one long line") << QString(most * 3, 'z') << QString(most, 'z') + ellipsis;
    const QString alpha = QString::fromUtf8("\xF0\x9D\x9C\xB6");
    // The single w shifts the pairs to odd positions, so an even limit falls inside one. With a
    // limit of 10, w and four pairs fill 9 places and the fifth pair would be split, so it is left
    // out: 10 / 2 - 1 = 4 pairs.
    const QString pairs = QString("w") + alpha.repeated(most);
    QTest::newRow("character not split") << pairs << QString("w") + alpha.repeated(most / 2 - 1) + ellipsis;
}

void TestFreeTextEdit::drawnPart()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CLFreeTextEditLink::drawnPart(text), expected);
}

void TestFreeTextEdit::htmlViewDrawnAgainOnlyWhenReached()
{
    QTextEdit editor, html;
    CLFreeTextEditLink link;
    link.setEditors(&editor, &html);
    // The text has 162018 characters, so that its end lies beyond the drawn part.
    const QString text = QString("<b>first</b> line\n") + QString(80, 'x').append('\n').repeated(2000);
    link.show(text);
    // The tags are gone from the plain text, so the view has drawn the text as HTML and not as
    // source.
    QCOMPARE(html.toPlainText().left(10), QString("first line"));
    QVERIFY(html.toPlainText().size() <= CLFreeTextEditLink::MostDrawnCharacters + 1);
    // The spy is connected after the first drawing, so it counts later changes of the HTML
    // document and nothing before.
    QSignalSpy drawn(html.document(), &QTextDocument::contentsChanged);
    // An edit behind the drawn beginning cannot change what is drawn, so the update has to leave
    // the HTML document untouched.
    replaceIn(editor.document(), editor.document()->characterCount() - 1, 0, "tail");
    link.updateHtmlView();
    QCOMPARE(drawn.count(), 0);
    // This edit lies inside the drawn part, so the same call must now draw again.
    replaceIn(editor.document(), 0, 0, "<i>new</i> ");
    link.updateHtmlView();
    QVERIFY(drawn.count() > 0);
    QCOMPARE(html.toPlainText().left(14), QString("new first line"));
    // The edit that caused no drawing must still have reached the kept text.
    QVERIFY(link.text().endsWith("tail"));
}

// Edits of every kind at pseudo-random places, with a fixed seed: after each one the kept text
// reads as the editor shows it, and what no edit touched keeps its CR LF and lone CR line ends.
void TestFreeTextEdit::manyEditsKeepTextAndEditorInStep()
{
    // The pieces can meet in ways that change their meaning, such as a lone CR before an LF, or a
    // pair of which an edit removes one half.
    const QString pieces[] = {"a", "\n", "\r", "\r\n", QString(NoBreakSpace), QString(QChar(QChar::LineSeparator)),
                              QString::fromUtf8("\xF0\x9D\x9C\xB6"), "xyz", "\r\r\n\n"};
    QRandomGenerator random(20261227);
    QString text;
    for (int i = 0; i < 200; ++i)
        text += pieces[random.bounded(int(sizeof pieces / sizeof pieces[0]))];
    QTextEdit editor;
    CLFreeTextEditLink link;
    link.setEditors(&editor, nullptr);
    link.show(text);
    const QChar lineSeparator(QChar::LineSeparator), paragraphSeparator(QChar::ParagraphSeparator);
    // Only typed text reaches the far end: the beginning keeps its bytes.
    const int untouched = 40;
    const QString head = text.left(untouched);
    // The shown length can be smaller than 40, since each CR LF in the head counts once. Edits
    // start at this position, so they stay behind the head.
    const int headShown = asShown(head).size();
    for (int step = 0; step < 300; ++step) {
        const int length = editor.document()->characterCount() - 1;
        // bounded excludes its upper limit, so the added 1 makes the very end of the text a
        // possible position.
        const int position = headShown + random.bounded(length - headShown + 1);
        // Between 0 and 4 characters are removed, and never more than remain behind the position,
        // so the selection cannot run past the end.
        const int removed = random.bounded(std::min(4, length - position) + 1);
        // On average one step in five changes the format, one undoes and three replace text. Undo
        // reverts earlier steps of this loop, which also lie behind the head.
        switch (random.bounded(5)) {
        case 0: {
            QTextCursor c(editor.document());
            c.setPosition(position);
            c.setPosition(position + removed, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setFontItalic(random.bounded(2) == 0);
            c.mergeCharFormat(f);
            break;
        }
        case 1: editor.document()->undo(); break;
        default:
            replaceIn(editor.document(), position, removed,
                      pieces[random.bounded(int(sizeof pieces / sizeof pieces[0]))]);
        }
        QCOMPARE(asShown(link.text()).replace(lineSeparator, paragraphSeparator),
                 editor.document()->toRawText().replace(lineSeparator, paragraphSeparator));
    }
    // The last of the 40 characters is left out because the cut may have split a CR LF or a
    // surrogate pair there, and an edit right behind it could then affect it.
    QVERIFY(link.text().startsWith(head.left(head.size() - 1)));
}

void TestFreeTextEdit::bigTextOpensWholeAndKeepsEveryByte_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("oneLine");
    // These names choose the host in hostOf and must be spelled as they are there.
    for (const char* kind : {"statistic notes", "generator notes", "point generator description", "model message",
                             "declaration code part", "constructor code part", "destructor code part"})
        QTest::newRow(kind) << kind << false;
    // A line of a megabyte without a blank, wrapped anywhere, opens and takes an edit at once.
    QTest::newRow("statistic notes on one line") << "statistic notes" << true;
    QTest::newRow("code part on one line") << "declaration code part" << true;
}

void TestFreeTextEdit::bigTextOpensWholeAndKeepsEveryByte()
{
    QFETCH(QString, kind);
    QFETCH(bool, oneLine);
    // The one-line text has no line ends, so positions in the editor and in the kept text are the
    // same. Both forms begin with the same words, which the check of the HTML view uses.
    const QString unit = oneLine ? QString("Notes with a no-break") + NoBreakSpace : unitOfText();
    const QString text = oneLine ? unit + QString(1 << 20, 'x') : bigText(3);
    const std::string bytes = toUtf8StdString(text);
    std::unique_ptr<CLTextHost> host = hostOf(kind, bytes);
    QTextEdit* editor = host->editor();
    // An editor that is enabled and holds the text shows that the host really opened the item.
    QVERIFY(editor->isEnabled());
    QCOMPARE(editor->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(editor->document()->toRawText(), asShown(text));
    if (QTextEdit* html = host->htmlView()) {
        QVERIFY(html->toPlainText().size() <= CLFreeTextEditLink::MostDrawnCharacters + 1);
        // The compared beginning stops before the no-break space, since toPlainText would return
        // that as an ordinary blank.
        QVERIFY(html->toPlainText().startsWith("Notes with a no-break"));
    }
    // Opening alone must not write anything back in another form.
    QCOMPARE(host->stored(), bytes);
    // A character typed in the middle and taken back leaves every byte as it was.
    const int units = oneLine ? 0 : text.size() / unit.size() / 2;
    // Each unit before the middle is one character shorter in the editor than as kept. With 31775
    // units the middle is behind 15887 of them: position 15887 * 98 = 1556926 in the editor and
    // index 15887 * 99 = 1572813 in the kept text.
    const int position = oneLine ? text.size() / 2 : units * (unit.size() - 1);
    const int index = oneLine ? position : units * unit.size();
    replaceIn(editor->document(), position, 0, "x");
    // The character is removed by a second edit and not by undo, so the link has to apply two
    // changes that cancel out.
    replaceIn(editor->document(), position, 1, QString());
    QCOMPARE(host->stored(), bytes);
    // One typed character changes only its own place.
    replaceIn(editor->document(), position, 0, "Z");
    // The expected text is put together from the original at index, so a wrong conversion of the
    // position, or a change anywhere else, makes the comparison fail.
    QCOMPARE(host->stored(), toUtf8StdString(text.left(index) + "Z" + text.mid(index)));
}

void TestFreeTextEdit::zeroByteKept_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"statistic notes", "generator notes", "point generator description", "model message",
                             "declaration code part", "constructor code part", "destructor code part"})
        QTest::newRow(kind) << kind;
}

// A zero byte, which a file may hold as \u0000, is a character like any other in a free text:
// the editor shows what follows it, and an edit keeps it and everything after it.
void TestFreeTextEdit::zeroByteKept()
{
    QFETCH(QString, kind);
    const std::string head = "before a zero byte";
    // The zero byte is added as a string of its own, because a literal converted to std::string
    // ends at the first zero.
    const std::string bytes = head + std::string(1, '\0') + " and after it\nsecond line";
    std::unique_ptr<CLTextHost> host = hostOf(kind, bytes);
    QTextEdit* editor = host->editor();
    // Checking the end of the shown text proves that the zero byte did not cut it off.
    QVERIFY(editor->document()->toPlainText().endsWith("second line"));
    QCOMPARE(host->stored(), bytes);
    replaceIn(editor->document(), 0, 0, "Z");
    QCOMPARE(host->stored(), "Z" + bytes);
    // The first edit lies before the zero byte and this one behind it, at the end of the text, so
    // positions are converted correctly on both sides of it.
    replaceIn(editor->document(), editor->document()->characterCount() - 1, 0, "!");
    QCOMPARE(host->stored(), "Z" + bytes + "!");
}

// These tests create widgets, so they need the main with a full application object.
QTEST_MAIN(TestFreeTextEdit)
#include "tst_freetextedit.moc"
