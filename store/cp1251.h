#pragma once

#include <string>

namespace vendaro {

// UTF-8 to Windows-1251. A character the code page cannot hold, or a byte that
// is not valid UTF-8, becomes "?"; the rest of the text is kept.
std::string toCp1251(const std::string& utf8);

}  // namespace vendaro
