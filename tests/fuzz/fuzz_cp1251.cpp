// Every journal line goes through the Windows-1251 conversion, paths and user
// names included. Whatever the bytes, each well-formed UTF-8 character becomes
// its one code-page byte or "?", and each byte that starts no well-formed
// character becomes "?"; the rest of the text is kept in order.

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz_check.h"
#include "store/cp1251.h"

namespace {

using vendaro::fuzz::DecodeUtf8;

// The upper half of the code page read the other way round, from the byte to
// its character, so the table does not come from the conversion under test.
std::map<char32_t, char> UpperHalf() {
    std::map<char32_t, char> table;
    iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1251");
    FUZZ_CHECK(cd != reinterpret_cast<iconv_t>(-1));
    for (int b = 0x80; b <= 0xFF; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // A byte the code page leaves unassigned has no character.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) continue;
        const char32_t c = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
        table.emplace(c, in);
    }
    iconv_close(cd);
    FUZZ_CHECK(table.size() >= 127);
    return table;
}

std::string Expected(std::string_view text) {
    static const std::map<char32_t, char> upper = UpperHalf();
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = DecodeUtf8(text, i);
        if (!c) {
            out += '?';
            ++i;
            continue;
        }
        if (c->value < 0x80) {
            out += static_cast<char>(c->value);
        } else {
            const auto it = upper.find(c->value);
            out += it == upper.end() ? '?' : it->second;
        }
        i += c->length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(vendaro::fuzz::AsText(data, size));
    FUZZ_CHECK(vendaro::toCp1251(text) == Expected(text));
    return 0;
}
