#ifndef ORVANE_FUZZ_ROUNDTRIP_H
#define ORVANE_FUZZ_ROUNDTRIP_H

// What every reader must do with any bytes: refuse them with a reason, or accept them so that
// what it read saves and reads back the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

// Reader: constructible from std::istream&, with readError(), save(std::ostream&) and ==.
template <typename Reader, typename Make> void checkRoundTrip(const std::uint8_t* data, std::size_t size, Make make)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Reader* first = make(in);
    if (first->readError().empty()) {
        std::ostringstream out;
        first->save(out);
        std::istringstream again(out.str());
        Reader* second = make(again);
        if (!second->readError().empty()) {
            std::fprintf(stderr, "accepted input does not read back: %s\n", second->readError().c_str());
            std::abort();
        }
        std::ostringstream outAgain;
        second->save(outAgain);
        if (outAgain.str() != out.str()) {
            std::fprintf(stderr, "accepted input does not save the same twice\n");
            std::abort();
        }
        delete second;
    }
    delete first;
}

#endif
