#ifndef ORVANE_NAMERULES_H
#define ORVANE_NAMERULES_H

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace OrvaneNamespace {

// The most bytes a name may have: far above any real name, so that only a damaged file holds a longer
// one; the readers refuse it and the edits do not store it, as no view can show such a text in time.
constexpr std::size_t csMaxNameLength = 4096;
inline bool isWithinNameLength(const std::string& name) { return name.size() <= csMaxNameLength; }

// A name as a message, label or tool tip shows it: cut after about 80 bytes (on a character
// boundary) with an ellipsis, so that a huge name cannot swell a message.
constexpr std::size_t csShortenedNameLength = 80;
inline std::string shortened(const std::string& text)
{
    const std::size_t most = csShortenedNameLength;
    if (text.size() <= most)
        return text;
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "\xE2\x80\xA6";
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF. Every name and text the files hold must be, or the readers refuse the file.
inline bool isValidUtf8(const char* p, std::size_t n)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(p);
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned long min;
        unsigned long code;
        if ((c & 0xE0) == 0xC0) {
            length = 2, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (n - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}
inline bool isValidUtf8(const std::string& s) { return isValidUtf8(s.data(), s.size()); }
// The setters of texts that answer nothing keep the old text rather than store one that is not UTF-8.
inline void assignIfUtf8(std::string& field, std::string value)
{
    if (isValidUtf8(value))
        field = std::move(value);
}
// A text the files hold as a name or a reference to one, which may be empty: it must fit the
// name length and be UTF-8.
inline bool isNameText(const std::string& text) { return isWithinNameLength(text) && isValidUtf8(text); }
// The same for a name or a name that refers to another object: it must fit the name length too.
inline void assignIfNameText(std::string& field, std::string value)
{
    if (isWithinNameLength(value))
        assignIfUtf8(field, std::move(value));
}

// The core's own form of the editors' name pattern: not empty, no white space and none of
// the characters that the generated sources and the file formats use as separators.
inline bool isLegalName(const std::string& name)
{
    if (name.empty() || !isWithinNameLength(name) || !isValidUtf8(name))
        return false;
    static const char forbidden[] = ">*,:=.#;+%<?|&@!~/`'\"{}()[]-^$\\";
    for (unsigned char c : name) {
        if (c < 0x21 || c == 0x7F || std::strchr(forbidden, c))
            return false;
    }
    return true;
}

// A switch state's name: what the editors' state pattern admits once simplified. Not empty, no
// control character, no white space at either end; inner blanks and separators are allowed.
inline bool isLegalSwitchStateName(const std::string& name)
{
    if (name.empty() || !isWithinNameLength(name) || !isValidUtf8(name) ||
        static_cast<unsigned char>(name.front()) <= 0x20 ||
        static_cast<unsigned char>(name.back()) <= 0x20)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace OrvaneNamespace

#endif
