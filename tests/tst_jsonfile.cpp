/*
 * Tests the JSON reader, the pretty printer, the streaming writer's UTF-8 check and the atomic
 * file save. Most reading tests go through readDocument, which parses a text as format "Test",
 * version 1, and hands back both the root object and the error text. The save test works
 * differently: it installs watchedFlush as the flush function, and that function logs each call in
 * the CLFlushWatch that the global flushWatch points to. The pointer therefore has to be set
 * before the hook goes in, and the hook has to come out before the watch ends.
 */
#include "JsonFile.h"
#include "ProtoModelRepository.h"
#include "TestSettings.h"

#include <QtTest>
#include <cerrno>
#include <charconv>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace OrvaneNamespace;

// Returns the root even when parsing failed, so a caller that expects a failure passes `error` and
// looks there first. A caller that passes none finds out through at(), which throws on a missing
// member.
static json::object readDocument(const std::string& text, std::string* error = nullptr)
{
    std::istringstream in(text);
    CLJsonReader r;
    r.parseDocument(in, "Test", 1);
    if (error)
        *error = r.error();
    return r.root();
}

class TestJsonFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with its _data slot by name and runs it once per row, so the two must
    // be renamed together.
    void numbersReadExactly_data();
    void numbersReadExactly();
    void savedNumbersReadBackTheSame();
    void prettyPrintIsStable();
    void fuzzFoundRepositoryRoundTrips();
    void documentsRefusedWithTheirPlace_data();
    void documentsRefusedWithTheirPlace();
    void utf8Checks_data();
    void utf8Checks();
    void quotedTextsAreCut_data();
    void quotedTextsAreCut();
    void saveFlushesBeforeAndAfterTheRename_data();
    void saveFlushesBeforeAndAfterTheRename();
};

namespace {

// What the save flushed, in order: a file or a folder, which one, and what the target held then.
struct CLSeenFlush {
    bool Folder;
    // A rename keeps the inode, so this still identifies the flushed file after it has taken over
    // the target's name.
    ino_t Inode;
    QByteArray Target;
};

struct CLFlushWatch {
    QString Target; // the file at the end of the links
    QString FailWhat;  // "file" or "folder": that flush fails with EIO
    // In call order. A flush that is made to fail is logged too.
    QList<CLSeenFlush> Seen;
};

// The hook receives nothing but a descriptor, so it finds its log here. It is dereferenced without
// a check and must be set for as long as watchedFlush is installed.
CLFlushWatch* flushWatch = nullptr;

// Logs the call first and then either fails on request or does the real fsync, so the log shows
// how far a save got even when it was stopped.
int watchedFlush(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return -1;
    const bool folder = S_ISDIR(info.st_mode);
    // The target is read by its path, not through fd: during the file flush that path must still
    // give the old content, during the folder flush the new one.
    flushWatch->Seen.append({folder, info.st_ino, readWholeFile(flushWatch->Target)});
    if (flushWatch->FailWhat == (folder ? "folder" : "file")) {
        // Set right before returning, so that no other call can overwrite it. The save's message
        // is expected to carry its text, "Input/output error".
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

// Gives 0 when the path cannot be examined, which makes the comparison with a logged inode fail
// instead of stopping the test.
ino_t inodeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

void TestJsonFile::numbersReadExactly_data()
{
    QTest::addColumn<QString>("text");
    // Texts on which a one-ulp error of a fast conversion shows.
    QTest::newRow("found by fuzzing") << "-1.797693134862315e+78";
    QTest::newRow("max") << "1.7976931348623157e308";
    QTest::newRow("min normal") << "2.2250738585072014e-308";
    // The smallest positive double, which shorter texts such as 5e-324 also name.
    QTest::newRow("subnormal") << "4.9406564584124654e-324";
    // Twenty digits, where 17 are enough to tell any two doubles apart. The surplus ones still
    // have to be taken in without disturbing the result.
    QTest::newRow("many digits") << "0.30000000000000004441";
    // The 30 digits do not fit a 64-bit integer, so the mantissa cannot simply be collected in one
    // and scaled. The value is about 1.23e19.
    QTest::newRow("long mantissa") << "123456789012345678901234567890e-10";
}

void TestJsonFile::numbersReadExactly()
{
    QFETCH(QString, text);
    const std::string t = text.toStdString();
    std::string error;
    // The number is spliced in as bare text, so the reader sees exactly these digits and not some
    // printer's version of them.
    const json::object o = readDocument(R"({"format":"Test","version":1,"x":)" + t + "}", &error);
    QCOMPARE(QString::fromStdString(error), QString());
    double expected = 0;
    // from_chars serves as the reference because it ignores the locale and rounds to the nearest
    // double.
    std::from_chars(t.data(), t.data() + t.size(), expected);
    // get_double requires that the value already holds a double, so the kind is checked first.
    QVERIFY(o.at("x").is_double());
    QCOMPARE(o.at("x").get_double(), expected);
}

void TestJsonFile::savedNumbersReadBackTheSame()
{
    // Every double the writer prints reads back as the same double.
    const double values[] = {0.1, 1.0 / 3.0, -1.797693134862315e+78, 6.02214076e23, 1e-300, -0.0, 5e-324};
    for (double v : values) {
        json::object doc = makeJsonDocument("Test", 1);
        doc["x"] = v;
        std::ostringstream out;
        writePrettyJson(out, doc);
        const json::object back = readDocument(out.str());
        QCOMPARE(back.at("x").as_double(), v);
    }
}

void TestJsonFile::prettyPrintIsStable()
{
    json::object doc = makeJsonDocument("Test", 1);
    // The nul is added as a counted string, because inside the literal it would end the text
    // early.
    doc["text"] = "quote \" backslash \\ tab \t nul " + std::string(1, '\0') + " \xC3\x85";
    doc["list"] = json::array{1, 2.5, "three", nullptr, true};
    doc["nested"] = json::object{{"empty", json::object()}, {"none", json::array()}};
    // JSON has no number for infinity, so jsonFromDouble supplies a value that can be written and
    // must come back equal.
    doc["inf"] = jsonFromDouble(HUGE_VAL);
    std::ostringstream first;
    writePrettyJson(first, doc);
    const json::object back = readDocument(first.str());
    QCOMPARE(json::value(back), json::value(doc));
    std::ostringstream second;
    writePrettyJson(second, back);
    // Object equality in Boost.JSON ignores the order of members. Comparing the two texts also
    // holds the order and the layout.
    QCOMPARE(second.str(), first.str());
    // An array of scalars stays on one line, behind a key indented by two blanks.
    QVERIFY(first.str().find("\n  \"list\": [1, ") != std::string::npos);
}

void TestJsonFile::fuzzFoundRepositoryRoundTrips()
{
    const QByteArray bytes =
        readWholeFile(QString(ORVANE_SOURCE_DIR) + "/tests/fuzz/corpus/modelrepository/regression-inexact-number.mrp");
    // Without this a missing corpus file would show up later as a puzzling read error.
    QVERIFY(!bytes.isEmpty());
    std::istringstream in(bytes.toStdString());
    CLProtoModelRepository first(in, "/r", nullptr);
    QCOMPARE(QString::fromStdString(first.readError()), QString());
    std::ostringstream once;
    QVERIFY(first.save(once));
    std::istringstream again(once.str());
    CLProtoModelRepository second(again, "/r", nullptr);
    std::ostringstream twice;
    QVERIFY(second.save(twice));
    // The two saves are compared with each other and not with the corpus bytes, whose layout need
    // not be that of a save.
    QCOMPARE(twice.str(), once.str());
}

void TestJsonFile::documentsRefusedWithTheirPlace_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected"); // "" = read
    const QByteArray good = R"({"format":"Test","version":1,"name":"x"})";
    const QByteArray bom = "\xEF\xBB\xBF";
    QTest::newRow("plain") << good << "";
    QTest::newRow("byte order mark") << bom + good << "";
    // The mark does not shift the place: x is the third character of the second line, as it would
    // be without the mark.
    QTest::newRow("byte order mark, then a fault") << bom + "{\n  x" << "line 2, column 3: syntax error";
    QTest::newRow("byte order mark only") << bom << "line 1, column 1: incomplete JSON";
    // One mark is skipped and not counted, so the second one stands at column 1 and is a fault
    // there.
    QTest::newRow("two byte order marks") << bom + bom + good << "line 1, column 1: syntax error";
    QTest::newRow("text after the end") << good + "\n\n  x" << "line 3, column 3: unexpected text after the end of the document";
    // The good document is 40 bytes long, so the first surplus byte is at column 41.
    QTest::newRow("text right after the end") << good + "{}" << "line 1, column " + QString::number(good.size() + 1) +
                                                                   ": unexpected text after the end of the document";
    QTest::newRow("blanks after the end") << good + " \n\t\n" << "";
    // C3 asks for a continuation byte and 28 is none. 38 bytes come before C3, so the place is
    // that of the lead byte, column 39.
    QTest::newRow("name not UTF-8") << QByteArray(R"({"format":"Test","version":1,"name":"a)") + "\xC3\x28" + "\"}"
                                    << "line 1, column 39: text that is not UTF-8";
    // The raw string leaves the escape for the JSON parser. It fills columns 39 to 44, and the
    // fault is reported at column 45, where a second escape would have to begin.
    QTest::newRow("lone surrogate") << QByteArray(R"({"format":"Test","version":1,"name":"a\ud800"})")
                                    << "line 1, column 45: syntax error";
    // A text taken from the file is shortened in the message: 80 of the 1000 letters and an
    // ellipsis remain.
    QTest::newRow("long format cut") << "{\"format\":\"" + QByteArray(1000, 'F') + "\",\"version\":1}"
                                     << "format: expected \"Test\", found \"" + QString(80, 'F') + QChar(0x2026) + "\"";
}

void TestJsonFile::documentsRefusedWithTheirPlace()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    std::string error;
    const json::object o = readDocument(text.toStdString(), &error);
    QCOMPARE(QString::fromStdString(error), expected);
    if (expected.isEmpty())
        QCOMPARE(o.at("name"), json::value("x"));
}

void TestJsonFile::utf8Checks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ascii") << QByteArray("plain") << true;
    QTest::newRow("two bytes") << QByteArray("\xC3\x85") << true;
    QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC") << true;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9D\x84\x9E") << true;
    QTest::newRow("highest") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    // The length is given because the constructor would otherwise stop at the nul and test a plain
    // "a".
    QTest::newRow("nul inside") << QByteArray("a\0b", 3) << true;
    QTest::newRow("lone continuation") << QByteArray("\x80") << false;
    // These bytes would decode to 2F, the slash, which has a one-byte form. Longer forms of a
    // character are not valid UTF-8.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong three") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("overlong four") << QByteArray("\xF0\x80\x80\xAF") << false;
    // Would decode to U+D800, half of a surrogate pair, which UTF-8 may not carry.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    // Decodes to U+110000, one past the highest code point in the row above named "highest".
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("cut short") << QByteArray("\xE2\x82") << false;
    QTest::newRow("broken continuation") << QByteArray("\xE2\x28\xA1") << false;
    QTest::newRow("latin-1") << QByteArray("\xE5ngstr\xF6m") << false;
    QTest::newRow("0xFF") << QByteArray("\xFF") << false;
}

void TestJsonFile::utf8Checks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const std::string text = bytes.toStdString();
    QCOMPARE(isValidUtf8(text), valid);
    // The writer fails its stream on what the reader would refuse, and only then.
    std::ostringstream out;
    CLJsonWriter w(out);
    w.beginDocument("Test", 1);
    w.field("name", text);
    w.endObject();
    // The stream is judged after finish(), when the whole document has been handed over.
    w.finish();
    QCOMPARE(static_cast<bool>(out), valid);
    std::ostringstream keyed;
    CLJsonWriter k(keyed);
    k.beginObject();
    // The same text as a key, since keys and values both have to be checked. This document has no
    // format or version and is not read back.
    k.field(text, 1);
    k.endObject();
    k.finish();
    QCOMPARE(static_cast<bool>(keyed), valid);
    if (valid) {
        std::string error;
        const json::object o = readDocument(out.str(), &error);
        QCOMPARE(QString::fromStdString(error), QString());
        QCOMPARE(std::string(o.at("name").as_string()), text);
    }
}

void TestJsonFile::quotedTextsAreCut_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray ellipsis = "\xE2\x80\xA6";
    QTest::newRow("empty") << QByteArray() << QByteArray("\"\"");
    QTest::newRow("80 bytes kept") << QByteArray(80, 'a') << "\"" + QByteArray(80, 'a') + "\"";
    QTest::newRow("81 bytes cut") << QByteArray(81, 'a') << "\"" + QByteArray(80, 'a') + ellipsis + "\"";
    // The first two-byte character fills bytes 80 and 81. Cutting at 80 would split it, so the cut
    // moves back to 79.
    QTest::newRow("cut before a character") << QByteArray(79, 'a') + "\xC3\x85\xC3\x85"
                                            << "\"" + QByteArray(79, 'a') + ellipsis + "\"";
    // 52428800 bytes go in and 85 come out: 80 letters, three bytes of ellipsis and two quotes.
    QTest::newRow("50 MB") << QByteArray(50 << 20, 'n') << "\"" + QByteArray(80, 'n') + ellipsis + "\"";
}

void TestJsonFile::quotedTextsAreCut()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(quoted(text.toStdString())), expected);
}

void TestJsonFile::saveFlushesBeforeAndAfterTheRename_data()
{
    QTest::addColumn<QString>("setup");   // "replace", "new" or "link" (a link in another folder)
    QTest::addColumn<QString>("failWhat"); // the flush that fails, or ""
    QTest::newRow("replacing a file") << "replace" << "";
    QTest::newRow("new file") << "new" << "";
    QTest::newRow("through a link to another folder") << "link" << "";
    QTest::newRow("file flush fails") << "replace" << "file";
    QTest::newRow("new file, file flush fails") << "new" << "file";
    QTest::newRow("folder flush fails") << "replace" << "folder";
    QTest::newRow("through a link, folder flush fails") << "link" << "folder";
}

// The data reach the disk before they replace the old file, and the rename itself after it:
// else a crash shortly after a save can leave the target empty.
void TestJsonFile::saveFlushesBeforeAndAfterTheRename()
{
    QFETCH(QString, setup);
    QFETCH(QString, failWhat);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString saveName = dir.filePath("saved.json");
    // Where the data must end up. With a link this is in another folder than the name given to the
    // save, and that folder is the one to be flushed.
    const QString target = setup == "link" ? dir.filePath("real/saved.json") : saveName;
    const QByteArray old = setup == "new" ? QByteArray() : QByteArray("old");
    if (setup != "new")
        QVERIFY(writeWholeFile(target, old));
    if (setup == "link")
        QVERIFY(QFile::link(target, saveName));
    CLFlushWatch watch{target, failWhat, {}};
    flushWatch = &watch;
    const SaveFlushFunction previous = setSaveFlushFunction(watchedFlush);
    std::string error;
    // Starts as true so that the later check for false shows that the save really set it.
    bool replaced = true;
    const bool saved = saveFileAtomically(
        saveName.toStdString(), [](std::ostream& out) { return bool(out << "new data"); }, &error, &replaced);
    // The hook is taken out before the first check, because a failing QCOMPARE returns from the
    // function and would leave it pointing at a dead `watch`.
    setSaveFlushFunction(previous);
    flushWatch = nullptr;

    // Hidden files are listed so that a leftover temporary with a leading dot is noticed. Folders
    // are not, which keeps "real" out of the list.
    const QStringList left = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, setup == "new" && failWhat == "file" ? QStringList() : QStringList{"saved.json"});
    // The save must write through the link and not put a plain file in its place.
    if (setup == "link")
        QCOMPARE(QFileInfo(saveName).symLinkTarget(), target);
    if (failWhat == "file") {
        // The temporary goes, the old file stays as it was and the user learns the system's reason.
        QVERIFY(!saved);
        QVERIFY(!replaced);
        // One flush means that the save stopped before the rename and never came to the folder.
        QCOMPARE(watch.Seen.size(), 1);
        QCOMPARE(readWholeFile(target), old);
        QCOMPARE(QString::fromStdString(error), "writing " + target + " failed (Input/output error)");
        return;
    }
    QCOMPARE(readWholeFile(target), QByteArray("new data"));
    QVERIFY(replaced);
    QCOMPARE(watch.Seen.size(), 2);
    // First the file that became the target, while the old one was still in place ...
    QVERIFY(!watch.Seen.at(0).Folder);
    QCOMPARE(watch.Seen.at(0).Inode, inodeOf(target));
    QCOMPARE(watch.Seen.at(0).Target, old);
    // ... then the target's own folder, once it held the new file.
    QVERIFY(watch.Seen.at(1).Folder);
    QCOMPARE(watch.Seen.at(1).Inode, inodeOf(QFileInfo(target).absolutePath()));
    QCOMPARE(watch.Seen.at(1).Target, QByteArray("new data"));
    // When the folder flush fails, `saved` is false although `replaced` is true: the new data are
    // in place, but the rename may not last.
    QCOMPARE(saved, failWhat.isEmpty());
    if (failWhat == "folder")
        QCOMPARE(QString::fromStdString(error),
                 target + " was replaced, but its folder could not be flushed to the disk (Input/output error), so a "
                          "system crash may still undo the replacement");
}

QTEST_GUILESS_MAIN(TestJsonFile)
#include "tst_jsonfile.moc"
