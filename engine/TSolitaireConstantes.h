// Per-kind constant tables: every board kind 1..15 and what the rest of the program
// looks up by kind. Texts are UTF-8 here; the exports convert them to code page 1252.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

constexpr uint8_t KindCount = 15;
constexpr uint8_t NoHole = 255;  // "none": no hole at a picture cell, no legal jump

// Board kinds by name, in the order of the tables below.
enum TKind : uint8_t {
  KindAnglais = 1,
  KindFrancais = 2,
  KindEgyptien = 3,
  KindAzteque = 4,
  KindCarre = 5,
  KindHexagonal1 = 6,
  KindLamTurki = 7,
  KindWiegleb = 8,
  KindContinental = 9,
  KindInca = 10,
  KindStellar = 11,
  KindHexagonal2 = 12,
  KindMaya = 13,
  KindSquare = 14,
  KindOlmec = 15,
};

struct TKindInfo {
  const char* KindName;   // UTF-8
  const char* Extension;  // problem-file extension, without the dot
  uint8_t HoleCount;
  uint8_t PositionBytes;
  uint8_t SymmetryCount;
  uint16_t JumpCount;  // directed jumps of the table; 0 for the 7x7-grid kinds
  uint8_t DrawOffsetX;
  uint8_t DrawOffsetY;
  uint8_t RowCount;   // rows of the text picture
  uint8_t TextWidth;  // characters of a text-picture row and of the frame strings
  const char* TypeName;
};

bool IsValidKind(int kind);
// The row of a kind; kind must be 1..15.
const TKindInfo& KindInfo(uint8_t kind);

inline const char* KindName(uint8_t kind) {
  return KindInfo(kind).KindName;
}
inline const char* Extension(uint8_t kind) {
  return KindInfo(kind).Extension;
}
inline uint8_t HoleCount(uint8_t kind) {
  return KindInfo(kind).HoleCount;
}
inline uint8_t PositionBytes(uint8_t kind) {
  return KindInfo(kind).PositionBytes;
}
inline uint8_t SymmetryCount(uint8_t kind) {
  return KindInfo(kind).SymmetryCount;
}
inline uint16_t JumpCount(uint8_t kind) {
  return KindInfo(kind).JumpCount;
}
inline uint8_t RowCount(uint8_t kind) {
  return KindInfo(kind).RowCount;
}
inline uint8_t TextWidth(uint8_t kind) {
  return KindInfo(kind).TextWidth;
}

// The kind whose extension this is (case-insensitive, without the dot), or 0.
uint8_t KindOfExtension(const std::string& extension);

// Frame strings of the exports, exactly TextWidth characters, in code page 1252 bytes:
// underscores below, macrons (0xAF) above.
const std::string& Underline(uint8_t kind);
const std::string& Overline(uint8_t kind);

// Characters of the text pictures, code page 1252 bytes.
constexpr char TextEmptyHole = '\xB7';  // middle dot
constexpr char TextPeg = '\xD7';        // multiplication sign
constexpr char TextMarkedPeg = 'o';

}  // namespace kel
