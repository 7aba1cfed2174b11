// A user name typed into the input box becomes a folder and a file name
// beside the executable. Whatever the bytes, the filter keeps exactly the
// allowed characters of the text read as UTF-8, in their order, and nothing
// else: no separator, no dot, no broken sequence.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "store/users.h"

namespace {

using vendaro::fuzz::DecodeUtf8;

bool Allowed(char32_t c) {
    return c == U' ' || c == U'_' || c == U'-' || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
           (c >= U'a' && c <= U'z') || (c >= U'А' && c <= U'я');
}

// Invalid bytes are dropped one at a time, so a letter right after a broken
// sequence is still found.
std::string Expected(std::string_view text) {
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = DecodeUtf8(text, i);
        if (!c) {
            ++i;
            continue;
        }
        if (Allowed(c->value)) vendaro::fuzz::AppendUtf8(name, c->value);
        i += c->length;
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = vendaro::fuzz::AsText(data, size);
    const std::string name = vendaro::FilterUserName(text);
    FUZZ_CHECK(name == Expected(text));
    FUZZ_CHECK(vendaro::FilterUserName(name) == name);
    return 0;
}
