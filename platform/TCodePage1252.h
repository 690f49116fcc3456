// The Windows code page 1252 of problem files and exports, and UTF-8 inside the program.
#pragma once

#include <string>
#include <string_view>

namespace kel {

// UTF-8 to code page 1252. A character that 1252 cannot hold, and every byte of a damaged
// UTF-8 sequence, becomes one "?"; nothing else changes, so a line stays a line.
std::string Utf8ToCp1252(std::string_view utf8);
// Code page 1252 to UTF-8. The five bytes that 1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, as Windows maps them, so
// that any byte string survives a round trip.
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace kel
