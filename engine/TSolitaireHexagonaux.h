// The table-driven family: the twelve kinds whose holes are numbered and whose jumps,
// symmetries, invariants and drawing positions come from per-kind tables. The family
// implements every operation over a kind's TTableKindData; a board type supplies the data
// and overrides only what its data cannot say.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "TSolitaire.h"

namespace kel {

// One row of a table kind's text picture: the indent, then the holes from left to right,
// each with the spaces written after its character.
struct TTextRow {
  uint8_t Indent = 0;
  std::vector<uint8_t> Holes;       // hole numbers
  std::vector<uint8_t> Separators;  // spaces after each hole's character
};

enum class TShiftedRows : uint8_t { None, Even, Odd };

struct TTableKindData {
  uint8_t Kind = 0;
  TPositionBytes Full{};     // a peg in every hole
  std::vector<TJump> Jumps;  // by ascending from-hole; bit indices
  std::array<uint8_t, 64> BitOfHole{};
  std::array<uint8_t, 64> HoleOfBit{};               // NoHole for a bit that is not a hole
  std::array<uint8_t, 64> RotatedHole{};             // hole number -> bit index of its image
  std::array<uint8_t, 64> MirroredHole{};            // hole number -> bit index of its image
  std::array<uint8_t, 64> Digit{};                   // De Bruijn digit by hole number
  std::array<char, 64> Class{};                      // class letter by hole number
  std::array<uint16_t, 64> HolePixel{};              // by bit index: y * 256 + x, before DrawOffset
  std::array<std::array<uint8_t, 9>, 9> CellHole{};  // [col][row] -> bit index or NoHole
  TShiftedRows ShiftedRows = TShiftedRows::None;
  bool ColumnsShifted = false;
  std::vector<TTextRow> TextRows;  // RowCount rows
  const TSymmetryGroup* Group = &TriangleSymmetries;
};

class TSolitaireHexagonaux : public TSolitaire {
 public:
  const TTableKindData& Data() const { return data_; }

  uint8_t CountPegs() const override;
  uint8_t CountMoves() const override;
  uint8_t DeBruijn1() const override;
  uint8_t DeBruijn2() const override { return DeBruijn1(); }
  void CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const override;
  TSolitaire& Rotate() override;
  TSolitaire& Mirror() override;
  void Fill() override;
  TSolitaire& Invert() override;
  bool RowShifted(int row) const override;
  bool ColumnShifted(int) const override { return data_.ColumnsShifted; }
  uint8_t JumpedHole(int toCol, int toRow, int fromCol, int fromRow) const override;
  bool IsHole(uint8_t bit) const override { return bit < 64 && data_.HoleOfBit[bit] != NoHole; }
  void ToggleAt(int col, int row, uint8_t colour, TSurface& surface) override;
  void PlayJump(int toCol, int toRow, int fromCol, int fromRow, uint8_t jumped, uint8_t colour,
                TSurface& surface) override;
  bool PickUpAt(int col, int row, uint8_t colour, TSurface& surface) const override;
  void DrawBoard(TSurface& surface, uint8_t colour) const override;
  void DrawDeBruijnMap(int x, int y, TSurface& surface, TSolitaire& scratch) const override;
  void DrawTargetMiniature(int x, int y, TSurface& surface, const TSolitaire& shape,
                           const TSolitaire* marked) const override;
  bool EditTargetAt(int col, int row, TSolitaire& target, TSolitaire& marked) const override;
  void RedrawChanges(TSurface& surface, const TSolitaire& other, uint8_t colour) const override;
  void FindJump(uint8_t& from, uint8_t& to, const TSolitaire& after) const override;
  void WriteTextPicture(const TProblemParameters& parameters, int row,
                        std::string& out) const override;
  void WriteTextPair(bool printMarked, const TSolitaire& marked, const TSolitaire& left,
                     const TSolitaire& right, std::string& out) const override;
  uint8_t HoleDigit(uint8_t hole) const override { return data_.Digit[hole]; }
  const TSymmetryGroup& Symmetries() const override { return *data_.Group; }

  // The operations of the table-driven family alone.
  char HoleClass(uint8_t hole) const { return data_.Class[hole]; }
  uint8_t RotatedHole(uint8_t hole) const { return data_.RotatedHole[hole]; }
  uint8_t MirroredHole(uint8_t hole) const { return data_.MirroredHole[hole]; }
  // Byte index of the flat (from, over, to) list of jumps.
  uint8_t JumpEntry(int index) const;
  uint8_t BitOfHole(uint8_t hole) const { return data_.BitOfHole[hole]; }
  uint8_t HoleOfBit(uint8_t bit) const { return data_.HoleOfBit[bit]; }
  uint16_t HolePixel(uint8_t bit) const { return data_.HolePixel[bit]; }
  uint8_t HoleAt(int col, int row) const;

  // Bit index of hole n by the packing of every table kind but Wiegleb: most significant
  // bit first. The formula is its own inverse.
  static constexpr uint8_t DefaultBitOfHole(uint8_t n) {
    return static_cast<uint8_t>(8 * (n / 8) + 7 - n % 8);
  }

 protected:
  TSolitaireHexagonaux(const TTableKindData& data, const TSolitaire* source);
  TPositionBytes HoleMask() const override { return data_.Full; }
  // One past the last bit index of the position.
  uint8_t BitCount() const { return static_cast<uint8_t>(8 * PositionSize()); }
  // The picture position (x, y) of a hole's sprite, before the kind's offset.
  int PixelX(uint8_t bit) const { return data_.HolePixel[bit] & 0xFF; }
  int PixelY(uint8_t bit) const { return data_.HolePixel[bit] >> 8; }

 private:
  TSolitaire& Permute(const std::array<uint8_t, 64>& imageOfHole);
  char TextCharacter(bool printMarked, const TSolitaire* marked, const TSolitaire& board,
                     uint8_t hole) const;
  void WriteRow(bool printMarked, const TSolitaire* marked, const TSolitaire& board,
                const TTextRow& row, std::string& out) const;

  const TTableKindData& data_;
};

}  // namespace kel
