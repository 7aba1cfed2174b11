#pragma once

#include <string>
#include <string_view>

namespace vendaro {

// UTF-8 to Windows-1251. A character the code page cannot hold, or a byte that
// is not valid UTF-8, becomes "?"; the rest of the text is kept.
std::string toCp1251(const std::string& utf8);

// Windows-1251 to UTF-8, byte for byte; the one byte the code page leaves
// unassigned (0x98) becomes U+FFFD. Every input gives valid UTF-8.
std::string fromCp1251(std::string_view cp1251);

}  // namespace vendaro
