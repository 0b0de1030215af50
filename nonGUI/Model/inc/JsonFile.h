#ifndef ORVANE_JSONFILE_H
#define ORVANE_JSONFILE_H

// Shared plumbing of the core's JSON file formats: one frame for every file kind
// ({"format": kind, "version": N, ...}), a reader that reports the first problem with its
// field path, a deterministic pretty printer, and the one atomic save every writer goes through.

#include <boost/json.hpp>
#include <functional>
#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneNamespace {

namespace json = boost::json;

// A name or value from a file as a message shows it: shortened (NameRules.h) and in double quotes.
std::string quoted(const std::string& text);
// What a reader says of a name longer than csMaxNameLength: "a name of N bytes, more than ...".
std::string tooLongNameText(std::size_t bytes);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool isValidUtf8(json::string_view text);

// Whether a real number read for an integer field lies within the range of `long`
// (NaN and the infinities do not).
bool isWithinLongRange(double value);

// Writes `value` with a two-space indent and the objects' keys in insertion order,
// so that the same data always gives the same bytes.
void writePrettyJson(std::ostream& out, const json::value& value);

// The writer's text: its appends stay inline, where std::string's are calls into the library.
class CLJsonText {
public:
    CLJsonText() : Data(new char[4096]), Capacity(4096) {}
    std::size_t size() const { return Size; }
    const char* data() const { return Data.get(); }
    void clear() { Size = 0; }
    // Set once a string that is not UTF-8 was appended: such a text must not reach a file.
    bool hasInvalidText() const { return InvalidText; }
    void markInvalidText() { InvalidText = true; }
    // Only shortens.
    void resize(std::size_t size) { Size = size < Size ? size : Size; }
    void append(const char* p, std::size_t n)
    {
        if (!n)
            return;
        if (Capacity - Size < n)
            grow(n);
        std::memcpy(Data.get() + Size, p, n);
        Size += n;
    }
    void append(std::size_t n, char c)
    {
        if (Capacity - Size < n)
            grow(n);
        std::memset(Data.get() + Size, c, n);
        Size += n;
    }
    CLJsonText& operator+=(char c)
    {
        if (Size == Capacity)
            grow(1);
        Data[Size++] = c;
        return *this;
    }
    CLJsonText& operator+=(const char* s)
    {
        append(s, std::strlen(s));
        return *this;
    }

private:
    void grow(std::size_t n);
    std::unique_ptr<char[]> Data;
    std::size_t Size = 0;
    std::size_t Capacity = 0;
    bool InvalidText = false;
};

// Writes the text of writePrettyJson straight from the data, without building a document first:
// for big repositories the document costs more than its text. Arrays lay themselves out as
// writePrettyJson does: one line while they hold only scalars, one element a line otherwise.
// The stream's state tells whether everything was written; a string that is not UTF-8 fails the
// stream, as the readers would refuse the file.
// A key is followed by exactly one value or container.
class CLJsonWriter {
public:
    explicit CLJsonWriter(std::ostream& out) : Out(out) {}
    // Opens the top-level object with the fields of makeJsonDocument; close it with endObject.
    void beginDocument(const std::string& kind, int version);
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // `name` must stay alive until the member's value is written.
    void key(json::string_view name);

    void value(json::string_view s);
    void value(const std::string& s) { value(json::string_view(s)); }
    void value(const char* s) { value(json::string_view(s)); }
    void value(bool b);
    void value(std::nullptr_t);
    // Non-finite numbers as jsonFromDouble makes them.
    void value(double d);
    void value(int v) { value(static_cast<long long>(v)); }
    void value(long v) { value(static_cast<long long>(v)); }
    void value(long long v);
    void value(unsigned v) { value(static_cast<unsigned long long>(v)); }
    void value(unsigned long v) { value(static_cast<unsigned long long>(v)); }
    void value(unsigned long long v);
    // A part that is still built as a document, laid out as it would be in its place.
    void value(const json::value& v);

    template <typename T> void field(json::string_view name, const T& v)
    {
        key(name);
        value(v);
    }

    // A name, or a text that refers to one by name: written as value() writes it, but one longer
    // than the readers take a name (csMaxNameLength) fails the stream as a text that is not UTF-8 does.
    void name(json::string_view s);
    void name(const std::string& s) { name(json::string_view(s)); }
    void nameField(json::string_view key, json::string_view s)
    {
        this->key(key);
        name(s);
    }

    // Writes the rest with writePrettyJson's final newline; call it once the outermost value is closed.
    void finish();

private:
    struct Frame {
        bool Object;
        bool OneLine;      // an array that has held only scalars so far
        std::size_t Count; // members or elements written
        std::size_t Start; // just after the opening bracket
        // Of an object: the member being written. Not copied, as a save writes hundreds of
        // thousands of keys; every key outlives the writing of its value (literals, map keys).
        json::string_view Key;
    };
    void beforeValue(bool container);
    void close(char bracket);
    // Where the value just written stands ("modelMessages[1].text"), or the object a key is in.
    std::string place(bool inKey) const;
    // Keeps why the first refused text was refused, for the message of the failed save.
    void noteInvalidText(bool inKey);

    std::ostream& Out;
    // Goes to `Out` in pieces, so that a big save never holds its whole text.
    CLJsonText Text;
    std::vector<Frame> Stack;
    // Where each scalar of the innermost one-line array starts, to break the line if a container comes.
    std::vector<std::size_t> LineItems;
    bool InvalidTextNoted = false;
};

// Why a writer on this thread refused the first text it refused since the last call, naming its
// field ("the text of modelMessages[1].text is not UTF-8", "plotTypes[0].name holds ..., a name of
// 4103 bytes, more than the 4096 a name may have"), or ""; the call forgets it.
std::string takeRefusedTextField();
// For the writers of other formats: keeps `why` as the refusal takeRefusedTextField gives, unless
// one is kept already.
void noteRefusedText(const std::string& why);

// Starts a document of the given kind and version; callers append their fields in a fixed order.
json::object makeJsonDocument(const std::string& kind, int version);

// Non-finite numbers are stored as the texts "inf", "-inf" and "nan", which JSON lacks.
json::value jsonFromDouble(double value);

// Walks a parsed document with a path for every message. After the first problem every
// further call answers false, so a reader can go on without checking each step and look
// at `error()` at the end.
class CLJsonReader {
public:
    // Whether a caller may keep a copy of a part of the document after the reader is gone: the copy
    // then shares the document's memory. A reader whose callers take only texts and numbers out of
    // the document keeps none: its memory is then its own and goes at once with it, instead of
    // value by value, and building the document counts no references to it.
    enum EnDocumentCopies { CopiesMayOutliveReader, NoCopiesKept };
    explicit CLJsonReader(EnDocumentCopies copies = CopiesMayOutliveReader) : Copies(copies) {}
    CLJsonReader(const CLJsonReader&) = delete;
    CLJsonReader& operator=(const CLJsonReader&) = delete;

    // Reads the whole stream and checks the frame: the format name and a version in 1..maxVersion.
    // On success `root()` is the top-level object and `version()` the file's version.
    bool parseDocument(std::istream& in, const std::string& kind, int maxVersion);

    const json::object& root() const;
    int version() const { return Version; }
    bool ok() const { return Error.empty(); }
    const std::string& error() const { return Error; }
    void fail(const std::string& path, const std::string& message);

    // Field readers. `path` names the object that holds the field ("" for the root);
    // a missing optional field leaves `out` untouched and answers true.
    bool getString(const json::object& o, const std::string& path, const char* key, std::string& out,
                   bool required = true);
    // A name, or a text that refers to one by name: as getString, refused beyond csMaxNameLength.
    bool getName(const json::object& o, const std::string& path, const char* key, std::string& out,
                 bool required = true);
    bool getBool(const json::object& o, const std::string& path, const char* key, bool& out, bool required = true);
    bool getLong(const json::object& o, const std::string& path, const char* key, long& out, bool required = true);
    bool getInt(const json::object& o, const std::string& path, const char* key, int& out, bool required = true);
    bool getDouble(const json::object& o, const std::string& path, const char* key, double& out,
                   bool required = true);
    // Null when missing (and required) or of the wrong type.
    const json::array* getArray(const json::object& o, const std::string& path, const char* key,
                                bool required = true);
    const json::object* getObject(const json::object& o, const std::string& path, const char* key,
                                  bool required = true);

    // Element readers for arrays: `path` is the element's own path, as made by `at`.
    const json::object* asObject(const json::value& v, const std::string& path);
    bool asString(const json::value& v, const std::string& path, std::string& out);
    bool asName(const json::value& v, const std::string& path, std::string& out);
    // Fails at `path` when `name` is longer than csMaxNameLength.
    bool checkNameLength(const std::string& path, const std::string& name);
    bool asDouble(const json::value& v, const std::string& path, double& out);
    bool asLong(const json::value& v, const std::string& path, long& out);

    static std::string at(const std::string& path, const char* key);
    static std::string at(const std::string& path, std::size_t index);

private:
    const json::value* field(const json::object& o, const std::string& path, const char* key, bool required);
    // The member after the one last found: readers mostly ask for the fields in the order the
    // writer wrote them, from the first. Only a hint; a member is taken from it only when its key
    // matches.
    const json::object* HintObject = nullptr;
    std::size_t HintIndex = 0;

    EnDocumentCopies Copies;
    // The document's memory when no copies are kept; declared before Document, which goes first.
    std::unique_ptr<json::monotonic_resource> OwnMemory;
    // Built in place: assigning to a value would copy the whole tree into the value's own memory.
    std::optional<json::value> Document;
    const json::object* Root = nullptr; // in Document, which keeps the memory it was parsed into
    int Version = 0;
    std::string Error;
};

// Saves through a temporary file in the target's folder that replaces the target only after
// `write` answered true and the stream was written, flushed to the disk and closed without error;
// the folder is flushed after the rename, so that a crash leaves either the old file or the new one.
// On any failure before the rename the target is untouched, the temporary file is removed,
// `errorText` (when given) says why and the answer is false; a failed write, flush or close gives
// the system's reason (such as "No space left on device"). A folder that cannot be flushed after
// the rename fails the save too, but the target then holds the new data: `replaced` (when given)
// tells whether the target was replaced, whatever the answer. `path` is UTF-8. A symbolic link
// stays as it is: the file at the end of its chain is the one replaced (created, for a dangling
// link). The temporary file has a short name of its own and, from its creation, the permission
// bits of the file it replaces (those of a new file otherwise).
bool saveFileAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write,
                        std::string* errorText = nullptr, bool* replaced = nullptr);

// The call with which saveFileAtomically flushes a file or a folder (::fsync), replaceable so that
// a test can watch the flushes or make them fail. A null one puts ::fsync back; answers the previous.
using SaveFlushFunction = int (*)(int fd);
SaveFlushFunction setSaveFlushFunction(SaveFlushFunction flush);

} // namespace OrvaneNamespace

#endif
