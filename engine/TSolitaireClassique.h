// The 7x7-grid family: the English, French and Square 7x7 boards. Holes are cells
// (x, y), stored at bit x of byte y; jumps, symmetries and invariants come from the
// coordinates, and a kind contributes only its shape and its square-criterion sets.
#pragma once

#include <array>
#include <cstdint>

#include "TSolitaire.h"

namespace kel {

// What a 7x7-grid kind is made of: its shape (bit x of byte y set when (x, y) is a hole)
// and the three cell sets of its square criterion, as masks of the same layout.
struct TGridKindData {
  uint8_t Kind;
  std::array<uint8_t, 7> ShapeMask;
  std::array<uint8_t, 7> TipCells;
  std::array<uint8_t, 7> CornerCells;
  std::array<uint8_t, 7> InnerCells;
};

class TSolitaireClassique : public TSolitaire {
 public:
  using TSolitaire::ClearPeg;
  using TSolitaire::HasPeg;
  using TSolitaire::IsEmpty;
  using TSolitaire::SetPeg;

  void SetPeg(int x, int y) { SetPeg(CellBit(x, y)); }
  void ClearPeg(int x, int y) { ClearPeg(CellBit(x, y)); }
  bool HasPeg(int x, int y) const { return HasPeg(CellBit(x, y)); }
  bool IsEmpty(int x, int y) const { return !HasPeg(x, y); }
  bool InShape(int x, int y) const { return (shapeMask_[y] >> x) & 1u; }
  bool OutOfShape(int x, int y) const { return !InShape(x, y); }
  const std::array<uint8_t, 7>& ShapeMask() const { return shapeMask_; }

  static uint8_t CellBit(int x, int y) { return static_cast<uint8_t>(8 * y + x); }
  // The cell number that FindJump reports: column-major, 7 * x + y.
  static uint8_t CellNumber(int x, int y) { return static_cast<uint8_t>(7 * x + y); }

  uint8_t CountPegs() const override;
  uint8_t CountMoves() const override;
  uint8_t DeBruijn1() const override;
  uint8_t DeBruijn2() const override;
  void CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const override;
  TSolitaire& Rotate() override;
  TSolitaire& Mirror() override;
  void Fill() override;
  TSolitaire& Invert() override;
  bool RowShifted(int) const override { return false; }
  bool ColumnShifted(int) const override { return false; }
  uint8_t JumpedHole(int toCol, int toRow, int fromCol, int fromRow) const override;
  bool IsHole(uint8_t) const override { return true; }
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
  uint8_t TipPegCount() const override { return CountOn(data_.TipCells); }
  uint8_t CornerPegCount() const override { return CountOn(data_.CornerCells); }
  uint8_t InnerPegCount() const override { return CountOn(data_.InnerCells); }

  // De Bruijn digits and class letter of a cell, by rule.
  static uint8_t FirstDigit(int x, int y) { return 1 + (x + y + 2) % 3; }
  static uint8_t SecondDigit(int x, int y) { return 1 + (x - y + 6) % 3; }
  static char ClassLetter(int x, int y);

 protected:
  TSolitaireClassique(const TGridKindData& data, const TSolitaire* source);
  TPositionBytes HoleMask() const override;

 private:
  uint8_t CountOn(const std::array<uint8_t, 7>& cells) const;
  char TextCharacter(bool printMarked, const TSolitaire* marked, const TSolitaire& board, int x,
                     int y) const;

  const TGridKindData& data_;
  std::array<uint8_t, 7> shapeMask_;
};

}  // namespace kel
