#pragma once
// What the fuzz targets share: a failed check names itself and aborts, which
// libFuzzer reports as a crash and keeps the input; and a strict UTF-8
// decoder, written from the table of well-formed byte sequences rather than
// from the code under test, to compare against.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : ::vendaro::fuzz::Fail(#condition, __FILE__, __LINE__))

namespace vendaro::fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

struct CodePoint {
    char32_t value;
    std::size_t length;
};

// The well-formed sequence that starts at s[i], or nullopt when the byte there
// starts none. Surrogates, overlong forms and code points past U+10FFFF are
// not well-formed.
inline std::optional<CodePoint> DecodeUtf8(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return CodePoint{lead, 1};
    // The lead byte fixes the length, the first payload bits and the allowed
    // range of the second byte; later bytes are always 80..BF.
    std::size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return std::nullopt;
    }
    if (i + length > s.size()) return std::nullopt;
    if (byte(i + 1) < secondLow || byte(i + 1) > secondHigh) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return std::nullopt;
        value = value << 6 | (byte(i + k) & 0x3F);
    }
    return CodePoint{value, length};
}

inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

inline std::string_view AsText(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vendaro::fuzz
