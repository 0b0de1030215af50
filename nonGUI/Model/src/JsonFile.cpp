#include "JsonFile.h"

#include "NameRules.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/nowide/cstdio.hpp>
#include <boost/nowide/fstream.hpp>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace OrvaneNamespace {

namespace {

void appendIndent(CLJsonText& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

// ",\n" and an indent of up to 128 levels, to start a line with one append.
struct CLLineStarts {
    static constexpr int maxDepth = 128;
    char Text[2 + 2 * maxDepth];
    constexpr CLLineStarts() : Text()
    {
        Text[0] = ',';
        Text[1] = '\n';
        for (int i = 2; i < 2 + 2 * maxDepth; ++i)
            Text[i] = ' ';
    }
};
constexpr CLLineStarts csLineStarts;

// A new line indented by `depth`, after a comma unless it holds the first member or element.
void appendLineStart(CLJsonText& out, bool first, int depth)
{
    const int skip = first ? 1 : 0;
    if (depth <= CLLineStarts::maxDepth) {
        out.append(csLineStarts.Text + skip, static_cast<std::size_t>(2 - skip + 2 * depth));
        return;
    }
    out.append(csLineStarts.Text + skip, static_cast<std::size_t>(2 - skip));
    appendIndent(out, depth);
}

// The bytes that a JSON string cannot hold as they are.
struct CLEscapeTable {
    bool Escape[256];
    constexpr CLEscapeTable() : Escape()
    {
        for (int c = 0; c < 256; ++c)
            Escape[c] = c < 0x20 || c == '"' || c == '\\';
    }
};
constexpr CLEscapeTable csNeedsEscape;

// Whether one of the eight bytes is below 0x20, a quote or a backslash (exact, by the
// well-known tests for a zero byte and for a byte below n).
inline bool wordNeedsEscape(std::uint64_t w)
{
    const std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const std::uint64_t quotes = w ^ (ones * '"'), backslashes = w ^ (ones * '\\');
    const std::uint64_t below = (w - ones * 0x20) & ~w;
    const std::uint64_t quote = (quotes - ones) & ~quotes;
    const std::uint64_t backslash = (backslashes - ones) & ~backslashes;
    return ((below | quote | backslash) & highs) != 0;
}

// How many bytes from `p` on need no escape; eight at a time, as names and notes rarely do.
std::size_t plainLength(const char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (wordNeedsEscape(word))
            break;
    }
    while (i < n && !csNeedsEscape.Escape[static_cast<unsigned char>(p[i])])
        ++i;
    return i;
}

// Whether every byte is below 0x80, eight at a time.
bool isAscii(const char* p, std::size_t n)
{
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    for (; i < n; ++i)
        any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ull) == 0;
}

void appendString(CLJsonText& out, json::string_view s)
{
    static const char hex[] = "0123456789abcdef";
    const char* p = s.data();
    const char* const end = p + s.size();
    if (!isAscii(p, s.size()) && !isValidUtf8(s))
        out.markInvalidText();
    std::size_t plain = plainLength(p, s.size());
    if (plain == s.size() && plain <= 62) {
        // The usual short name in one append.
        char buffer[64];
        buffer[0] = '"';
        if (plain)
            std::memcpy(buffer + 1, p, plain);
        buffer[plain + 1] = '"';
        out.append(buffer, plain + 2);
        return;
    }
    out += '"';
    for (;;) {
        out.append(p, plain);
        p += plain;
        if (p == end)
            break;
        const unsigned char c = static_cast<unsigned char>(*p++);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        plain = plainLength(p, static_cast<std::size_t>(end - p));
    }
    out += '"';
}

template <typename Integer> void appendInteger(CLJsonText& out, Integer v)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void appendDouble(CLJsonText& out, double d)
{
    if (!std::isfinite(d)) {
        appendString(out, jsonFromDouble(d).get_string());
        return;
    }
    // The shortest text that reads back as the same number; ".0" keeps it a real number.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out.append(text.data(), text.size());
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void appendScalar(CLJsonText& out, const json::value& v)
{
    switch (v.kind()) {
    case json::kind::null: out += "null"; return;
    case json::kind::bool_: out += v.get_bool() ? "true" : "false"; return;
    case json::kind::int64: appendInteger(out, v.get_int64()); return;
    case json::kind::uint64: appendInteger(out, v.get_uint64()); return;
    case json::kind::string: appendString(out, v.get_string()); return;
    default: appendDouble(out, v.as_double()); return;
    }
}

void appendValue(CLJsonText& out, const json::value& v, int depth)
{
    switch (v.kind()) {
    case json::kind::object: {
        const json::object& o = v.get_object();
        if (o.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (const auto& member : o) {
            appendLineStart(out, first, depth + 1);
            first = false;
            appendString(out, member.key());
            out += ": ";
            appendValue(out, member.value(), depth + 1);
        }
        appendLineStart(out, true, depth);
        out += '}';
        return;
    }
    case json::kind::array: {
        const json::array& a = v.get_array();
        if (a.empty()) {
            out += "[]";
            return;
        }
        // Arrays of scalars stay on one line: matrices and number lists read better that way.
        bool scalars = true;
        for (const auto& e : a)
            if (e.is_object() || e.is_array()) {
                scalars = false;
                break;
            }
        if (scalars) {
            out += '[';
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i)
                    out += ", ";
                appendScalar(out, a[i]);
            }
            out += ']';
            return;
        }
        out += '[';
        for (std::size_t i = 0; i < a.size(); ++i) {
            appendLineStart(out, i == 0, depth + 1);
            appendValue(out, a[i], depth + 1);
        }
        appendLineStart(out, true, depth);
        out += ']';
        return;
    }
    default:
        appendScalar(out, v);
        return;
    }
}

// Builds the same value as json::parser, but reads every real number exactly from its text:
// Boost.JSON's own conversion can be one unit in the last place off, and then a saved number
// would read back as another and a file would change each time it is saved.
struct CLExactNumberHandler {
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();

    json::value_stack st;
    std::string number;

    bool on_document_begin(boost::system::error_code&) { return true; }
    bool on_document_end(boost::system::error_code&) { return true; }
    bool on_object_begin(boost::system::error_code&) { return true; }
    bool on_object_end(std::size_t n, boost::system::error_code&)
    {
        st.push_object(n);
        return true;
    }
    bool on_array_begin(boost::system::error_code&) { return true; }
    bool on_array_end(std::size_t n, boost::system::error_code&)
    {
        st.push_array(n);
        return true;
    }
    bool on_key_part(json::string_view s, std::size_t, boost::system::error_code&)
    {
        st.push_chars(s);
        return true;
    }
    bool on_key(json::string_view s, std::size_t, boost::system::error_code&)
    {
        st.push_key(s);
        return true;
    }
    bool on_string_part(json::string_view s, std::size_t, boost::system::error_code&)
    {
        st.push_chars(s);
        return true;
    }
    bool on_string(json::string_view s, std::size_t, boost::system::error_code&)
    {
        st.push_string(s);
        return true;
    }
    bool on_number_part(json::string_view s, boost::system::error_code&)
    {
        number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, json::string_view, boost::system::error_code&)
    {
        number.clear();
        st.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, json::string_view, boost::system::error_code&)
    {
        number.clear();
        st.push_uint64(u);
        return true;
    }
    bool on_double(double d, json::string_view s, boost::system::error_code&)
    {
        number.append(s.data(), s.size());
        double exact = d;
        // from_chars does not depend on the process locale, which the GUI sets from the user's.
        const auto result = std::from_chars(number.data(), number.data() + number.size(), exact);
        if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
            exact = d;
        if (result.ec == std::errc::result_out_of_range)
            exact = d; // the parser's own answer: zero or infinity with the right sign
        number.clear();
        st.push_double(exact);
        return true;
    }
    bool on_bool(bool b, boost::system::error_code&)
    {
        st.push_bool(b);
        return true;
    }
    bool on_null(boost::system::error_code&)
    {
        st.push_null();
        return true;
    }
    bool on_comment_part(json::string_view, boost::system::error_code&) { return true; }
    bool on_comment(json::string_view, boost::system::error_code&) { return true; }
};

const char* kindName(json::kind k)
{
    switch (k) {
    case json::kind::null: return "null";
    case json::kind::bool_: return "a boolean";
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_: return "a number";
    case json::kind::string: return "a string";
    case json::kind::array: return "an array";
    case json::kind::object: return "an object";
    }
    return "something else";
}

bool readDouble(const json::value& v, double& out)
{
    if (v.is_double()) {
        out = v.get_double();
        return true;
    }
    if (v.is_int64()) {
        out = static_cast<double>(v.get_int64());
        return true;
    }
    if (v.is_uint64()) {
        out = static_cast<double>(v.get_uint64());
        return true;
    }
    if (v.is_string()) {
        const json::string& s = v.get_string();
        if (s == "inf") { out = HUGE_VAL; return true; }
        if (s == "-inf") { out = -HUGE_VAL; return true; }
        if (s == "nan") { out = std::nan(""); return true; }
    }
    return false;
}

bool readLong(const json::value& v, long& out)
{
    if (v.is_int64()) {
        out = static_cast<long>(v.get_int64());
        return true;
    }
    if (v.is_uint64() && v.get_uint64() <= static_cast<std::uint64_t>(LONG_MAX)) {
        out = static_cast<long>(v.get_uint64());
        return true;
    }
    return false;
}

} // namespace

std::string quoted(const std::string& text) { return "\"" + shortened(text) + "\""; }

std::string tooLongNameText(std::size_t bytes)
{
    return "a name of " + std::to_string(bytes) + " bytes, more than the " + std::to_string(csMaxNameLength) +
           " a name may have";
}

bool isValidUtf8(json::string_view text) { return OrvaneNamespace::isValidUtf8(text.data(), text.size()); }

bool isWithinLongRange(double value)
{
    // Both bounds are powers of two, so exact as doubles; NaN fails both comparisons.
    return value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

void writePrettyJson(std::ostream& out, const json::value& value)
{
    CLJsonWriter w(out);
    w.value(value);
    w.finish();
}

void CLJsonText::grow(std::size_t n)
{
    const std::size_t capacity = std::max(2 * Capacity, Size + n);
    std::unique_ptr<char[]> data(new char[capacity]);
    if (Size)
        std::memcpy(data.get(), Data.get(), Size);
    Data.swap(data);
    Capacity = capacity;
}

namespace {
thread_local std::string RefusedTextField;
} // namespace

std::string takeRefusedTextField()
{
    std::string field;
    field.swap(RefusedTextField);
    return field;
}

void noteRefusedText(const std::string& why)
{
    if (RefusedTextField.empty())
        RefusedTextField = why;
}

std::string CLJsonWriter::place(bool inKey) const
{
    std::string path;
    for (std::size_t i = 0; i < Stack.size(); ++i) {
        const Frame& f = Stack[i];
        if (!f.Object)
            path += "[" + std::to_string(f.Count ? f.Count - 1 : 0) + "]";
        else if (!(inKey && i + 1 == Stack.size())) {
            if (!path.empty())
                path += '.';
            path.append(f.Key.data(), f.Key.size());
        }
    }
    if (inKey)
        path = "a key in " + (path.empty() ? std::string("the top level") : path);
    return path;
}

void CLJsonWriter::noteInvalidText(bool inKey)
{
    InvalidTextNoted = true;
    if (RefusedTextField.empty())
        RefusedTextField = "the text of " + place(inKey) + " is not UTF-8";
}

void CLJsonWriter::beforeValue(bool container)
{
    if (Stack.empty())
        return;
    Frame& f = Stack.back();
    if (f.Object)
        return; // key() wrote the place
    const std::size_t depth = Stack.size();
    if (f.OneLine) {
        if (!container) {
            if (f.Count)
                Text += ", ";
            LineItems.push_back(Text.size());
            ++f.Count;
            return;
        }
        f.OneLine = false;
        if (f.Count) {
            // The scalars so far go one a line, as in any array that holds a container.
            CLJsonText tail;
            for (std::size_t i = 0; i < LineItems.size(); ++i) {
                const std::size_t from = LineItems[i];
                const std::size_t to = i + 1 < LineItems.size() ? LineItems[i + 1] - 2 : Text.size();
                appendLineStart(tail, i == 0, static_cast<int>(depth));
                tail.append(Text.data() + from, to - from);
            }
            Text.resize(f.Start);
            Text.append(tail.data(), tail.size());
        }
        LineItems.clear();
    }
    appendLineStart(Text, f.Count == 0, static_cast<int>(depth));
    ++f.Count;
}

void CLJsonWriter::close(char bracket)
{
    const Frame f = Stack.back();
    Stack.pop_back();
    if (f.Count && !(f.OneLine && !f.Object))
        appendLineStart(Text, true, static_cast<int>(Stack.size()));
    if (!f.Object && f.OneLine)
        LineItems.clear();
    Text += bracket;
    // Safe here: an array that holds this container has left its one line already, and only
    // a one-line array may still rewrite what it wrote.
    const std::size_t piece = 1 << 16;
    if (Text.size() >= piece) {
        Out.write(Text.data(), static_cast<std::streamsize>(Text.size()));
        Text.clear();
        if (Text.hasInvalidText())
            Out.setstate(std::ios::failbit);
    }
}

void CLJsonWriter::beginObject()
{
    beforeValue(true);
    Text += '{';
    Stack.push_back(Frame{true, false, 0, Text.size(), json::string_view()});
}

void CLJsonWriter::beginDocument(const std::string& kind, int version)
{
    beginObject();
    field("format", kind);
    field("version", version);
}

void CLJsonWriter::endObject() { close('}'); }

void CLJsonWriter::beginArray()
{
    beforeValue(true);
    Text += '[';
    LineItems.clear();
    Stack.push_back(Frame{false, true, 0, Text.size(), json::string_view()});
}

void CLJsonWriter::endArray() { close(']'); }

void CLJsonWriter::key(json::string_view name)
{
    Frame& f = Stack.back();
    appendLineStart(Text, f.Count == 0, static_cast<int>(Stack.size()));
    appendString(Text, name);
    Text += ": ";
    ++f.Count;
    if (Text.hasInvalidText() && !InvalidTextNoted)
        noteInvalidText(true);
    f.Key = name;
}

void CLJsonWriter::value(json::string_view s)
{
    beforeValue(false);
    appendString(Text, s);
    if (Text.hasInvalidText() && !InvalidTextNoted)
        noteInvalidText(false);
}

void CLJsonWriter::name(json::string_view s)
{
    value(s);
    if (s.size() <= csMaxNameLength || InvalidTextNoted)
        return;
    // Refused as a text that is not UTF-8 is: the readers would refuse the file.
    Text.markInvalidText();
    InvalidTextNoted = true;
    if (RefusedTextField.empty())
        RefusedTextField = place(false) + " holds " + quoted(std::string(s)) + ", " + tooLongNameText(s.size());
}

void CLJsonWriter::value(bool b)
{
    beforeValue(false);
    Text += b ? "true" : "false";
}

void CLJsonWriter::value(std::nullptr_t)
{
    beforeValue(false);
    Text += "null";
}

void CLJsonWriter::value(double d)
{
    beforeValue(false);
    appendDouble(Text, d);
}

void CLJsonWriter::value(long long v)
{
    beforeValue(false);
    appendInteger(Text, v);
}

void CLJsonWriter::value(unsigned long long v)
{
    beforeValue(false);
    appendInteger(Text, v);
}

void CLJsonWriter::value(const json::value& v)
{
    const bool container = v.is_object() || v.is_array();
    beforeValue(container);
    if (container)
        appendValue(Text, v, static_cast<int>(Stack.size()));
    else
        appendScalar(Text, v);
}

void CLJsonWriter::finish()
{
    Text += '\n';
    Out.write(Text.data(), static_cast<std::streamsize>(Text.size()));
    Text.clear();
    if (Text.hasInvalidText())
        Out.setstate(std::ios::failbit);
}

json::object makeJsonDocument(const std::string& kind, int version)
{
    json::object o;
    o["format"] = kind;
    o["version"] = version;
    return o;
}

json::value jsonFromDouble(double value)
{
    if (std::isnan(value))
        return json::value("nan");
    if (std::isinf(value))
        return json::value(value > 0 ? "inf" : "-inf");
    return json::value(value);
}

// Built in one piece: readers make a path for every record they read.
std::string CLJsonReader::at(const std::string& path, const char* key)
{
    if (path.empty())
        return std::string(key);
    const std::size_t length = std::strlen(key);
    std::string out;
    out.reserve(path.size() + 1 + length);
    out.append(path).append(1, '.').append(key, length);
    return out;
}

std::string CLJsonReader::at(const std::string& path, std::size_t index)
{
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits);
    std::string out;
    out.reserve(path.size() + length + 2);
    out.append(path).append(1, '[').append(digits, length).append(1, ']');
    return out;
}

void CLJsonReader::fail(const std::string& path, const std::string& message)
{
    if (Error.empty())
        Error = path.empty() ? message : path + ": " + message;
}

bool CLJsonReader::parseDocument(std::istream& in, const std::string& kind, int maxVersion)
{
    // In blocks: a character at a time costs more than the parse of a big repository.
    std::string text;
    if (std::streambuf* buf = in.rdbuf()) {
        // Taken in one piece where the stream tells its length: grown block by block, the text of
        // a big file would be copied and its memory newly mapped many times over.
        const std::streamoff here = buf->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
        if (here >= 0) {
            const std::streamoff end = buf->pubseekoff(0, std::ios_base::end, std::ios_base::in);
            if (buf->pubseekpos(here, std::ios_base::in) == here && end > here)
                text.reserve(static_cast<std::size_t>(end - here));
        }
        char block[1 << 16];
        for (std::streamsize n; (n = buf->sgetn(block, sizeof block)) > 0;)
            text.append(block, static_cast<std::size_t>(n));
    }
    if (in.bad()) {
        fail("", "the file could not be read");
        return false;
    }
    // Editors may start a UTF-8 file with a byte order mark; it is no part of the document.
    const std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    json::parse_options options;
    options.max_depth = 256;
    json::basic_parser<CLExactNumberHandler> parser(options);
    // The document's memory is taken in large pieces and freed at once. Unless the reader's callers
    // keep no copies, it is shared, so that a copy of a part of the document holds it too.
    Document.reset();
    Root = nullptr;
    if (Copies == NoCopiesKept) {
        OwnMemory.reset(new json::monotonic_resource);
        parser.handler().st.reset(json::storage_ptr(OwnMemory.get()));
    } else {
        parser.handler().st.reset(json::make_shared_resource<json::monotonic_resource>());
    }
    boost::system::error_code ec;
    const std::size_t consumed = parser.write_some(false, text.data() + start, text.size() - start, ec);
    // The place as line and column, counted in bytes from 1 after the byte order mark.
    auto place = [&text, start](std::size_t upTo) {
        std::size_t line = 1, column = 1;
        for (std::size_t i = start; i < start + upTo && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    };
    if (!ec && start + consumed < text.size())
        ec = json::error::extra_data;
    if (ec == json::error::extra_data) {
        std::size_t at = consumed;
        while (start + at < text.size() && std::isspace(static_cast<unsigned char>(text[start + at])))
            ++at;
        fail("", place(at) + ": unexpected text after the end of the document");
        return false;
    }
    if (ec) {
        // Name the usual cause of a fault at a byte above 0x7F: one that begins no UTF-8 character.
        bool notUtf8 = start + consumed < text.size() && (static_cast<unsigned char>(text[start + consumed]) & 0x80);
        for (std::size_t n = 2; notUtf8 && n <= 4 && start + consumed + n <= text.size(); ++n)
            notUtf8 = !isValidUtf8(json::string_view(text.data() + start + consumed, n));
        fail("", place(consumed) + ": " + (notUtf8 ? std::string("text that is not UTF-8") : ec.message()));
        return false;
    }
    Document.emplace(parser.handler().st.release());
    if (!Document->is_object()) {
        fail("", "expected an object at the top level");
        return false;
    }
    Root = &Document->get_object();
    std::string format;
    if (!getString(*Root, "", "format", format))
        return false;
    if (format != kind) {
        fail("format", "expected " + quoted(kind) + ", found " + quoted(format));
        return false;
    }
    long version = 0;
    if (!getLong(*Root, "", "version", version))
        return false;
    if (version < 1) {
        fail("version", "must be at least 1");
        return false;
    }
    if (version > maxVersion) {
        fail("version", std::to_string(version) + " is newer than this program reads (" +
                            std::to_string(maxVersion) + ")");
        return false;
    }
    Version = static_cast<int>(version);
    return true;
}

const json::object& CLJsonReader::root() const
{
    static const json::object none;
    return Root ? *Root : none;
}

const json::value* CLJsonReader::field(const json::object& o, const std::string& path, const char* key,
                                       bool required)
{
    if (!ok())
        return nullptr;
    // Tried first, it spares the key's hash and a look into the object's table, which in a big
    // document lies far from the member. An object read for the first time is read from its start.
    const std::size_t hint = &o == HintObject ? HintIndex : 0;
    if (hint < o.size()) {
        const json::key_value_pair& next = o.begin()[hint];
        if (next.key() == key) {
            HintObject = &o;
            HintIndex = hint + 1;
            return &next.value();
        }
    }
    const json::object::const_iterator found = o.find(key);
    if (found == o.end()) {
        if (required)
            fail(at(path, key), "missing");
        return nullptr;
    }
    HintObject = &o;
    HintIndex = static_cast<std::size_t>(found - o.begin()) + 1;
    return &found->value();
}

#define ORVANE_TYPED_FIELD(test, expected)                                                                   \
    const json::value* v = field(o, path, key, required);                                                     \
    if (!v)                                                                                                   \
        return ok();                                                                                          \
    if (!(test)) {                                                                                            \
        fail(at(path, key), std::string("expected ") + expected + ", found " + kindName(v->kind()));          \
        return false;                                                                                         \
    }

bool CLJsonReader::getString(const json::object& o, const std::string& path, const char* key, std::string& out,
                             bool required)
{
    ORVANE_TYPED_FIELD(v->is_string(), "a string")
    out = std::string(v->get_string());
    return true;
}

bool CLJsonReader::getName(const json::object& o, const std::string& path, const char* key, std::string& out,
                           bool required)
{
    if (!getString(o, path, key, out, required))
        return false;
    // The field's path is made only for a refusal: a big file holds hundreds of thousands of names.
    return isWithinNameLength(out) || !o.if_contains(key) || checkNameLength(at(path, key), out);
}

bool CLJsonReader::checkNameLength(const std::string& path, const std::string& name)
{
    if (!ok())
        return false;
    if (!isWithinNameLength(name)) {
        fail(path, quoted(name) + " is " + tooLongNameText(name.size()));
        return false;
    }
    return true;
}

bool CLJsonReader::getBool(const json::object& o, const std::string& path, const char* key, bool& out,
                           bool required)
{
    ORVANE_TYPED_FIELD(v->is_bool(), "a boolean")
    out = v->get_bool();
    return true;
}

bool CLJsonReader::getLong(const json::object& o, const std::string& path, const char* key, long& out,
                           bool required)
{
    long value = 0;
    ORVANE_TYPED_FIELD(readLong(*v, value), "an integer")
    out = value;
    return true;
}

bool CLJsonReader::getInt(const json::object& o, const std::string& path, const char* key, int& out,
                          bool required)
{
    long value = 0;
    ORVANE_TYPED_FIELD(readLong(*v, value) && value >= INT_MIN && value <= INT_MAX, "an integer")
    out = static_cast<int>(value);
    return true;
}

bool CLJsonReader::getDouble(const json::object& o, const std::string& path, const char* key, double& out,
                             bool required)
{
    double value = 0;
    ORVANE_TYPED_FIELD(readDouble(*v, value), "a number")
    out = value;
    return true;
}

const json::array* CLJsonReader::getArray(const json::object& o, const std::string& path, const char* key,
                                          bool required)
{
    const json::value* v = field(o, path, key, required);
    if (!v)
        return nullptr;
    if (!v->is_array()) {
        fail(at(path, key), std::string("expected an array, found ") + kindName(v->kind()));
        return nullptr;
    }
    return &v->get_array();
}

const json::object* CLJsonReader::getObject(const json::object& o, const std::string& path, const char* key,
                                            bool required)
{
    const json::value* v = field(o, path, key, required);
    if (!v)
        return nullptr;
    if (!v->is_object()) {
        fail(at(path, key), std::string("expected an object, found ") + kindName(v->kind()));
        return nullptr;
    }
    return &v->get_object();
}

#undef ORVANE_TYPED_FIELD

const json::object* CLJsonReader::asObject(const json::value& v, const std::string& path)
{
    if (!ok())
        return nullptr;
    if (!v.is_object()) {
        fail(path, std::string("expected an object, found ") + kindName(v.kind()));
        return nullptr;
    }
    return &v.get_object();
}

bool CLJsonReader::asString(const json::value& v, const std::string& path, std::string& out)
{
    if (!ok())
        return false;
    if (!v.is_string()) {
        fail(path, std::string("expected a string, found ") + kindName(v.kind()));
        return false;
    }
    out = std::string(v.get_string());
    return true;
}

bool CLJsonReader::asName(const json::value& v, const std::string& path, std::string& out)
{
    return asString(v, path, out) && checkNameLength(path, out);
}

bool CLJsonReader::asDouble(const json::value& v, const std::string& path, double& out)
{
    if (!ok())
        return false;
    if (!readDouble(v, out)) {
        fail(path, std::string("expected a number, found ") + kindName(v.kind()));
        return false;
    }
    return true;
}

bool CLJsonReader::asLong(const json::value& v, const std::string& path, long& out)
{
    if (!ok())
        return false;
    if (!readLong(v, out)) {
        fail(path, std::string("expected an integer, found ") + kindName(v.kind()));
        return false;
    }
    return true;
}

namespace {

// Which text kept the writer from writing, when it refused one.
std::string refusedTextReason()
{
    const std::string why = takeRefusedTextField();
    return why.empty() ? std::string() : " (" + why + ")";
}

// What the system said about a failure, for a message that tells the user why.
std::string systemReason(int e = errno)
{
    return e ? std::string(" (") + std::strerror(e) + ")" : std::string();
}

SaveFlushFunction saveFlush = ::fsync;

// An output buffer on the temporary file's descriptor. A file stream forgets why a write failed;
// this one keeps the system's reason (a full disk, a file-size limit) for the message.
class CLDescriptorBuffer : public std::streambuf {
public:
    explicit CLDescriptorBuffer(int fd) : Fd(fd), Buffer(std::size_t(1) << 16) { restart(); }
    CLDescriptorBuffer(const CLDescriptorBuffer&) = delete;
    CLDescriptorBuffer& operator=(const CLDescriptorBuffer&) = delete;
    ~CLDescriptorBuffer() override
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    // Writes what is buffered, flushes it to the disk and closes the file; false when that or an
    // earlier write failed. Without the flush a crash after the rename could leave the target empty.
    bool finish()
    {
        const bool drained = drain();
        if (drained && saveFlush(Fd) != 0)
            Failure = errno ? errno : EIO;
        if (::close(Fd) != 0 && !Failure)
            Failure = errno;
        Fd = -1;
        return drained && !Failure;
    }
    // The errno of the first failed write or close; 0 while none failed.
    int failure() const { return Failure; }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    void restart() { setp(Buffer.data(), Buffer.data() + Buffer.size()); }
    bool drain()
    {
        if (Failure)
            return false;
        for (const char* p = pbase(); p < pptr();) {
            const ssize_t n = ::write(Fd, p, static_cast<std::size_t>(pptr() - p));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                Failure = n < 0 ? errno : EIO;
                return false;
            }
            p += n;
        }
        restart();
        return true;
    }

    int Fd;
    std::vector<char> Buffer;
    int Failure = 0;
};

// Creates a new file in the folder of `target` and answers its descriptor, or -1 with errno set.
// The name is short, so that a target whose name is near the system's limit can still be saved,
// and the file has `mode` before it holds a byte, so that no one may read the data meanwhile who
// may not read the target.
int createTemporaryBeside(const std::string& target, mode_t mode, bool exactMode, std::string& temporary)
{
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (fd < 0 && errno != EEXIST)
            return -1;
    }
    // The umask may have taken bits the target has; they come back before anything is written.
    if (fd >= 0 && exactMode && ::fchmod(fd, mode) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = e;
        return -1;
    }
    return fd;
}

// The file a save through `path` must replace: the end of its chain of symbolic links, so that a
// link stays a link and its target gets the data. A missing end (a dangling link) is created.
bool resolveSaveTarget(const std::string& path, std::string& target, std::string& why)
{
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) {
            why = "the symbolic link " + target + " could not be read";
            return false;
        }
        const std::string to(buffer.data(), static_cast<std::size_t>(n));
        const std::size_t slash = target.rfind('/');
        target = to.empty() || to[0] == '/' || slash == std::string::npos ? to : target.substr(0, slash + 1) + to;
    }
    why = "the symbolic links from " + path + " lead round in a circle";
    return false;
}

// The folder that holds `target`, as a name that open() takes.
std::string folderOf(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : target.substr(0, slash);
}

// Makes the rename in `folder` itself survive a crash; 0, or the errno of the failure.
int flushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int failure = saveFlush(fd) == 0 ? 0 : errno;
    // A file system that cannot flush a folder has nothing more to make safe.
    if (failure == EINVAL)
        failure = 0;
    ::close(fd);
    return failure;
}

} // namespace

SaveFlushFunction setSaveFlushFunction(SaveFlushFunction flush)
{
    const SaveFlushFunction previous = saveFlush;
    saveFlush = flush ? flush : ::fsync;
    return previous;
}

bool saveFileAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write,
                        std::string* errorText, bool* replaced)
{
    if (replaced)
        *replaced = false;
    auto report = [errorText](const std::string& text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    if (path.empty())
        return report("no file name was given");
    std::string target = path;
    std::string why;
    if (!resolveSaveTarget(path, target, why))
        return report(why);
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return report(target + " is a folder");
    takeRefusedTextField(); // only what this save's writer meets
    std::string temporary;
    const int fd = createTemporaryBeside(target, replacing ? old.st_mode & 07777 : 0666, replacing, temporary);
    if (fd < 0)
        return report("no temporary file could be created in the folder of " + target + systemReason());
    {
        CLDescriptorBuffer buffer(fd);
        std::ostream out(&buffer);
        const bool written = write(out);
        out.flush();
        const bool finished = buffer.finish();
        if (!written || !out.good() || !finished) {
            const int failure = buffer.failure();
            ::unlink(temporary.c_str());
            // A writer that stops on a failed stream answers false too; the system's reason is the news.
            return report(written || failure ? "writing " + target + " failed" + systemReason(failure)
                                             : "the data could not be written to " + target + refusedTextReason());
        }
    }
    if (boost::nowide::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string reason = systemReason();
        boost::nowide::remove(temporary.c_str());
        return report("the file " + target + " could not be replaced" + reason);
    }
    if (replaced)
        *replaced = true;
    if (const int failure = flushFolder(folderOf(target)))
        return report(target + " was replaced, but its folder could not be flushed to the disk" +
                      systemReason(failure) + ", so a system crash may still undo the replacement");
    return true;
}

} // namespace OrvaneNamespace
