/*
 * Holds the streaming CLJsonWriter to the text that writePrettyJson gives, byte for byte. A table
 * of sample documents is written in both ways, once driven call by call through replay and once
 * handed over as a whole value, alone and nested in other containers. Repositories, model types,
 * unit preferences and fit statistics are then saved, parsed and pretty printed again, which must
 * give back the saved text. String escaping is compared with a plain byte-by-byte version.
 * Comparing texts instead of values also covers layout, member order and numbers such as NaN that
 * do not equal themselves.
 */
#include "CoreSamples.h"
#include "FitStatisticRepository.h"
#include "JsonFile.h"
#include "ProtoModelRepository.h"

#include <QtTest>
#include <boost/nowide/fstream.hpp>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

using namespace OrvaneNamespace;

class TestJsonWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writerMatchesPrettyPrinter_data();
    void writerMatchesPrettyPrinter();
    void savesKeepThePrettyLayout();
    void stringsEscapeByteByByte();
};

namespace {

// For documents written in this file. A fault in one is a mistake in the test itself, so it ends
// the program instead of failing a row.
json::value parsed(const char* text)
{
    boost::system::error_code ec;
    json::value v = json::parse(text, ec);
    if (ec)
        qFatal("bad test document: %s", text);
    return v;
}

struct Document {
    const char* Name;
    json::value Value;
};

// Every layout rule of the pretty printer and every kind of scalar at least once.
const std::vector<Document>& documents()
{
    // Built once on first use and then kept, so an index stored in a test row still names the same
    // document when the row runs.
    static const std::vector<Document> all = [] {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        json::array doubles{-0.0, 0.0, 1e300, 5e-324, 3.0, -17.0, 1e21, 1e22, 0.1, -2.5e-7, DBL_MAX, -DBL_MAX,
                            DBL_MIN, 123456789.0, 1.0 / 3.0};
        // Non-finite numbers come in two forms, converted by jsonFromDouble and as raw doubles,
        // and both have to print alike from printer and writer.
        json::array nonFinite{jsonFromDouble(inf), jsonFromDouble(-inf), jsonFromDouble(nan), inf, -inf, nan};
        json::object members{{"inf", jsonFromDouble(inf)}, {"nan", nan}, {"list", nonFinite}, {"x", 2.0}};
        // Deeper than the indents the writer keeps ready, too.
        std::vector<json::value> deep;
        // Built in code and not parsed, since json::parse by default refuses nesting deeper than
        // 32 levels.
        for (int levels : {40, 300}) {
            json::value d = json::array{1};
            // Even steps wrap the value in an object, odd ones in an array with a number behind
            // it: i = 0 gives {"level": [1]} and i = 1 gives [{"level": [1]}, 1].
            for (int i = 0; i < levels; ++i)
                d = i % 2 ? json::value(json::array{d, i}) : json::value(json::object{{"level", d}});
            deep.push_back(d);
        }
        // Larger than the pieces the writer hands to its stream.
        json::array items;
        for (int i = 0; i < 3000; ++i)
            items.emplace_back(json::object{{"name", "item " + std::to_string(i)},
                                            {"values", json::array{i, i + 0.5}},
                                            {"mixed", json::array{i, json::array{i}}}});
        json::array longLine, longMixed;
        for (int i = 0; i < 20000; ++i) {
            longLine.emplace_back(i);
            // The texts contain a comma and a blank, the same characters that separate elements on
            // one line, so a separator cannot be found by searching the output.
            longMixed.emplace_back("element, " + std::to_string(i));
        }
        // The only container comes after 20000 strings, so a streaming writer learns very late
        // that this is not an array of scalars.
        longMixed.emplace_back(json::object{{"last", true}});
        // The items stand at both ends, so that what follows the two long arrays is checked as
        // well.
        const json::object big{{"items", items}, {"line", longLine}, {"mixed", longMixed}, {"end", items}};
        return std::vector<Document>{
            {"big document", big},
            {"empty object", json::object()},
            {"empty array", json::array()},
            {"nested empties", parsed(R"({"a":{},"b":[],"c":[[]],"d":[{}],"e":{"f":{"g":[]}},"h":[[],{}]})")},
            {"scalar array", parsed(R"([1, -2, 3.5, "x", true, false, null])")},
            {"scalar arrays in objects", parsed(R"({"n":[1,2,3],"s":["a","b"],"m":[[1,2],[3,4]]})")},
            {"array of objects", parsed(R"([{"a":1},{"b":[1,2]},{},{"c":{"d":null}}])")},
            {"scalars then a container", parsed(R"([1, "two", [3], 4])")},
            {"container then scalars", parsed(R"([[1], 2, "three", {}])")},
            {"mixed at every depth", parsed(R"([1, [2, [3, {"x": [4, [5]]}]], 5, null])")},
            {"commas inside strings of a mixed array", parsed(R"(["a, b", ", ", "\",", [1], ", "])")},
            {"strings", parsed(R"({"quote": "say \"hi\"", "backslash": "a\\b\\", "controls": "\b\f\n\r\t\u0001\u001f\u007f",
                                   "utf8": "\u00b5 \u00c5 \u2192 \ud834\udd1e", "key \"quoted\"\n": 1, "": "",
                                   "slash": "a/b", "nul": "x\u0000y"})")},
            {"integers", parsed(R"([0, -1, 9223372036854775807, -9223372036854775808, 18446744073709551615])")},
            {"doubles", doubles},
            {"non-finite doubles", nonFinite},
            {"non-finite members", members},
            {"deep nesting", deep[0]},
            {"very deep nesting", deep[1]},
            {"top-level number", json::value(42)},
            {"top-level double", json::value(-0.0)},
            {"top-level string", json::value("top")},
            {"top-level null", json::value(nullptr)},
        };
    }();
    return all;
}

// Drives the streaming writer with its scalar calls only, as the savers do.
void replay(CLJsonWriter& w, const json::value& v)
{
    // Calls itself for members and elements, so containers are opened and closed one by one and no
    // value is ever passed whole.
    switch (v.kind()) {
    case json::kind::object:
        w.beginObject();
        for (const auto& m : v.get_object()) {
            w.key(m.key());
            replay(w, m.value());
        }
        w.endObject();
        return;
    case json::kind::array:
        w.beginArray();
        for (const auto& e : v.get_array())
            replay(w, e);
        w.endArray();
        return;
    case json::kind::string: w.value(json::string_view(v.get_string())); return;
    // The 64-bit type is long on some platforms and long long on others. The cast gives the call
    // the same type on both.
    case json::kind::int64: w.value(static_cast<long long>(v.get_int64())); return;
    case json::kind::uint64: w.value(static_cast<unsigned long long>(v.get_uint64())); return;
    case json::kind::double_: w.value(v.get_double()); return;
    case json::kind::bool_: w.value(v.get_bool()); return;
    case json::kind::null: w.value(nullptr); return;
    }
}

// The escaping rules spelled out one byte at a time, to hold the fast scan against.
std::string escapedSimply(const std::string& s)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char ch : s) {
        // Where char is signed, bytes from 0x80 up would be negative, pass for control characters
        // and index `hex` out of range.
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                // This includes 0x7f and bytes from 0x80 up, even when they are not valid UTF-8.
                // Validity shows in the stream's state and not in the text.
                out += ch;
            }
        }
    }
    return out + "\"";
}

std::string pretty(const json::value& v)
{
    std::ostringstream out;
    writePrettyJson(out, v);
    return out.str();
}

// What `write` gives through a writer of its own.
template <typename Write> std::string written(Write write)
{
    std::ostringstream out;
    CLJsonWriter w(out);
    write(w);
    // Must come before the text is taken, as the writer passes its output on in pieces.
    w.finish();
    return out.str();
}

std::string fileText(const std::string& relativePath)
{
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty text, which the callers have to notice.
    boost::nowide::ifstream in((std::string(ORVANE_SOURCE_DIR) + "/" + relativePath).c_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pretty print of what a save wrote: equal to the save itself when the save keeps the layout.
std::string reprinted(const std::string& text, const char* kind)
{
    std::istringstream in(text);
    CLJsonReader r;
    // `kind` has to be the format name that the save wrote, or the document is refused.
    if (!r.parseDocument(in, kind, 1000))
        return "unreadable: " + r.error();
    return pretty(r.root());
}

} // namespace

void TestJsonWriter::writerMatchesPrettyPrinter_data()
{
    QTest::addColumn<int>("index");
    // A row carries only the index, which spares registering json::value with Qt's meta types.
    for (std::size_t i = 0; i < documents().size(); ++i)
        QTest::newRow(documents()[i].Name) << static_cast<int>(i);
}

void TestJsonWriter::writerMatchesPrettyPrinter()
{
    QFETCH(int, index);
    const json::value& doc = documents()[static_cast<std::size_t>(index)].Value;
    const std::string expected = pretty(doc);

    // The first form sends scalars and brackets one at a time, the second passes the finished
    // value. Savers may mix the two, so both must give the same text.
    QCOMPARE(written([&doc](CLJsonWriter& w) { replay(w, doc); }), expected);
    QCOMPARE(written([&doc](CLJsonWriter& w) { w.value(doc); }), expected);

    // The same document nested in objects and arrays, streamed around and handed in whole.
    const json::value wrapper = json::object{{"a", json::array{1, doc, doc}}, {"b", doc}, {"c", json::array{doc}}};
    const std::string nested = written([&doc](CLJsonWriter& w) {
        w.beginObject();
        w.key("a");
        w.beginArray();
        w.value(1);
        // Whole first and streamed right after, so each way also has to leave the writer ready for
        // the other.
        w.value(doc);
        replay(w, doc);
        w.endArray();
        w.key("b");
        w.value(doc);
        w.key("c");
        w.beginArray();
        replay(w, doc);
        w.endArray();
        w.endObject();
    });
    QCOMPARE(nested, pretty(wrapper));
}

void TestJsonWriter::savesKeepThePrettyLayout()
{
    std::unique_ptr<CLProtoModelRepository> built(CoreSamples::standardModelTypes());
    std::istringstream shipped(fileText(CoreSamples::sampleRelativePath()));
    const CLProtoModelRepository read(shipped, "/repositories", nullptr);
    // A file that was missing or refused must stop the test here, before its repository is saved
    // and compared.
    QCOMPARE(QString::fromStdString(read.readError()), QString());
    // The cast gives both entries the same pointer type. Without it the braced list has no single
    // element type and does not compile.
    for (const CLProtoModelRepository* rep : {static_cast<const CLProtoModelRepository*>(built.get()), &read}) {
        std::ostringstream out;
        QVERIFY(rep->save(out));
        QCOMPARE(out.str(), reprinted(out.str(), "OrvaneModelTypeRepository"));
        for (const auto& m : rep->ModelTypeMap) {
            std::ostringstream mdt;
            QVERIFY((*m.second)->save(mdt));
            QCOMPARE(mdt.str(), reprinted(mdt.str(), "OrvaneModelType"));
        }
        // Checked before it is dereferenced below.
        QVERIFY(rep->defaultUnitPreferences());
        std::ostringstream upr;
        QVERIFY(rep->defaultUnitPreferences()->save(upr));
        QCOMPARE(upr.str(), reprinted(upr.str(), "OrvaneUnitPreferences"));
    }

    std::istringstream statistics(fileText("Repositories/vendor/StandardFitStatistics.srp"));
    const CLFitStatisticRepository stats(statistics, "");
    std::ostringstream srp;
    QVERIFY(stats.save(srp));
    // With an empty list the layout check below would say nothing about how statistics are
    // written.
    QVERIFY(!stats.FitStatisticList.empty());
    QCOMPARE(srp.str(), reprinted(srp.str(), "OrvaneFitStatisticRepository"));
}

void TestJsonWriter::stringsEscapeByteByByte()
{
    // Every byte, at every place of a word and next to its neighbours, in strings long and short.
    std::vector<std::string> texts;
    for (int c = 0; c < 256; ++c)
        for (int at = 0; at < 17; ++at) {
            std::string t(static_cast<std::size_t>(at), 'a');
            t += static_cast<char>(c);
            // A two-byte character and 0x7f, which are not escaped, follow the byte. The blank
            // before bc ends the hex escape, which would otherwise take in those letters as
            // digits.
            t += "\xc3\xa9~\x7f bc";
            texts.push_back(t);
            // Runs of the same byte, with nothing around them. For `at` = 0 this is the empty
            // string.
            texts.push_back(std::string(static_cast<std::size_t>(at), static_cast<char>(c)));
        }
    // A long run that needs no escape, then two characters that do, nine bytes apart from each
    // other's neighbours.
    texts.push_back(std::string(1000, '\xff') + '"' + std::string(9, ' ') + '\\');
    for (const std::string& t : texts) {
        // Both ways of writing end the document with one line break.
        const std::string expected = escapedSimply(t) + "\n";
        QCOMPARE(written([&t](CLJsonWriter& w) { w.value(t); }), expected);
        std::ostringstream out;
        writePrettyJson(out, json::value(json::string_view(t)));
        // The text has to match even for bytes that are not UTF-8, where the stream has failed.
        QCOMPARE(out.str(), expected);
        // What is not UTF-8 fails the stream, so that no save keeps it.
        QCOMPARE(static_cast<bool>(out), isValidUtf8(t));
    }
}

QTEST_GUILESS_MAIN(TestJsonWriter)

#include "tst_jsonwriter.moc"
