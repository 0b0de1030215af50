#ifndef ORVANE_NAMERULES_H
#define ORVANE_NAMERULES_H

#include <cstring>
#include <string>

namespace OrvaneNamespace {

// The core's own form of the editors' name pattern: not empty, no white space and none of
// the characters that the generated sources and the file formats use as separators.
inline bool isLegalName(const std::string& name)
{
    if (name.empty())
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
    if (name.empty() || static_cast<unsigned char>(name.front()) <= 0x20 ||
        static_cast<unsigned char>(name.back()) <= 0x20)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace OrvaneNamespace

#endif
