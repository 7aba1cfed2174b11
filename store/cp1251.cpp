#include "store/cp1251.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vendaro {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 if there is
// none. Overlong forms, surrogates and code points past U+10FFFF are not
// well-formed, so each of their bytes counts as one invalid byte.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    // Those forms are told apart by the second byte alone.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        if (b == 0xE0) secondLow = 0xA0;
        if (b == 0xED) secondHigh = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0) secondLow = 0x90;
        if (b == 0xF4) secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < secondLow || second > secondHigh) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return len;
}

// The UTF-8 form of every byte of the upper half, taken from iconv once. A
// byte iconv cannot convert (0x98, or all of them if the converter is
// missing) becomes U+FFFD.
struct UpperHalf {
    struct Utf8 {
        char bytes[4];
        std::size_t length;
    };
    std::array<Utf8, 128> utf8;
    UpperHalf() {
        iconv_t cd = iconv_open("UTF-8", "WINDOWS-1251");
        for (int b = 0x80; b < 0x100; ++b) {
            Utf8& u = utf8[static_cast<std::size_t>(b - 0x80)];
            char in = static_cast<char>(b);
            char* inPtr = &in;
            char* outPtr = u.bytes;
            std::size_t inLeft = 1;
            std::size_t outLeft = sizeof u.bytes;
            bool ok = false;
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                     inLeft == 0 && outPtr > u.bytes;
            }
            if (ok) {
                u.length = static_cast<std::size_t>(outPtr - u.bytes);
            } else {
                u = Utf8{{'\xEF', '\xBF', '\xBD', 0}, 3};
            }
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

}  // namespace

std::string fromCp1251(std::string_view cp1251) {
    static const UpperHalf upper;
    // Three bytes at most for each; the text is cut to its length at the end.
    std::string out(cp1251.size() * 3, '\0');
    char* o = out.data();
    for (const char c : cp1251) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *o++ = c;
            continue;
        }
        const auto& u = upper.utf8[b - 0x80];
        for (std::size_t k = 0; k < u.length; ++k) *o++ = u.bytes[k];
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string toCp1251(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    // glibc's iconv stops at the first character the target cannot hold, and
    // //TRANSLIT depends on the locale: convert one character at a time.
    iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t len = sequenceLength(utf8, i);
        if (len == 0) {
            out += '?';
            ++i;
            continue;
        }
        if (len == 1) {
            out += utf8[i];
            ++i;
            continue;
        }
        // A UTF-8 sequence is at most four bytes; the bound says so to the
        // compiler, which cannot see it through sequenceLength.
        char in[4];
        const std::size_t inLen = std::min(len, sizeof in);
        std::memcpy(in, utf8.data() + i, inLen);
        char result[8];
        char* inPtr = in;
        char* outPtr = result;
        std::size_t inLeft = inLen;
        std::size_t outLeft = sizeof result;
        bool ok = false;
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                 inLeft == 0 && outPtr == result + 1;
        }
        out += ok ? result[0] : '?';
        i += len;
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    return out;
}

}  // namespace vendaro
