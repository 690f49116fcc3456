#include "TSolitaireClassique.h"

#include <bit>
#include <cstdlib>

#include "TDrawing.h"
#include "TProblemParameters.h"
#include "TRandom.h"

namespace kel {

namespace {
// Orthogonal steps in the order up, right, down, left.
constexpr int kStepX[4] = {0, 1, 0, -1};
constexpr int kStepY[4] = {-1, 0, 1, 0};

bool InGrid(int x, int y) {
  return x >= 0 && x < 7 && y >= 0 && y < 7;
}
}  // namespace

TSolitaireClassique::TSolitaireClassique(const TGridKindData& data, const TSolitaire* source)
    : TSolitaire(data.Kind), data_(data), shapeMask_(data.ShapeMask) {
  if (source) CopyFrom(*source);
}

TPositionBytes TSolitaireClassique::HoleMask() const {
  TPositionBytes mask{};
  for (int y = 0; y < 7; ++y) mask[y] = shapeMask_[y];
  return mask;
}

char TSolitaireClassique::ClassLetter(int x, int y) {
  if (x % 2 == 1) return y % 2 == 1 ? 'm' : 's';
  return y % 2 == 1 ? 't' : 'c';
}

uint8_t TSolitaireClassique::CountOn(const std::array<uint8_t, 7>& cells) const {
  int count = 0;
  for (int y = 0; y < 7; ++y) count += std::popcount(unsigned(Position()[y] & cells[y]));
  return static_cast<uint8_t>(count);
}

uint8_t TSolitaireClassique::CountPegs() const {
  return CountOn(shapeMask_);
}

uint8_t TSolitaireClassique::CountMoves() const {
  int count = 0;
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      if (!HasPeg(x, y)) continue;
      for (int d = 0; d < 4; ++d) {
        const int tx = x + 2 * kStepX[d];
        const int ty = y + 2 * kStepY[d];
        if (!InGrid(tx, ty) || !InShape(tx, ty) || HasPeg(tx, ty)) continue;
        if (HasPeg(x + kStepX[d], y + kStepY[d])) ++count;
      }
    }
  }
  return static_cast<uint8_t>(count);
}

uint8_t TSolitaireClassique::DeBruijn1() const {
  uint8_t acc = 0;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y)
      if (HasPeg(x, y)) acc ^= FirstDigit(x, y);
  return acc;
}

uint8_t TSolitaireClassique::DeBruijn2() const {
  uint8_t acc = 0;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y)
      if (HasPeg(x, y)) acc ^= SecondDigit(x, y);
  return acc;
}

void TSolitaireClassique::CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const {
  s = t = m = c = 0;
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      if (!HasPeg(x, y) || !InShape(x, y)) continue;
      CountClass(ClassLetter(x, y), s, t, m, c);
    }
  }
}

TSolitaire& TSolitaireClassique::Rotate() {
  uint8_t turned[8] = {};
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y)
      if (HasPeg(x, y)) turned[6 - x] |= uint8_t(1u << y);  // (x, y) -> (y, 6 - x)
  SetPosition(turned);
  return *this;
}

TSolitaire& TSolitaireClassique::Mirror() {
  uint8_t mirrored[8] = {};
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y)
      if (HasPeg(x, y)) mirrored[y] |= uint8_t(1u << (6 - x));
  SetPosition(mirrored);
  return *this;
}

void TSolitaireClassique::Fill() {
  SetPosition(shapeMask_.data());
}

TSolitaire& TSolitaireClassique::Invert() {
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      if (!InShape(x, y)) continue;
      if (HasPeg(x, y)) {
        ClearPeg(x, y);
      } else {
        SetPeg(x, y);
      }
    }
  }
  return *this;
}

uint8_t TSolitaireClassique::JumpedHole(int toCol, int toRow, int fromCol, int fromRow) const {
  const int dx = std::abs(fromCol - toCol);
  const int dy = std::abs(fromRow - toRow);
  if (dx + dy != 2 || dx * dy != 0) return NoHole;  // not two steps along a line
  if (!InGrid(toCol, toRow) || !InGrid(fromCol, fromRow)) return NoHole;
  if (HasPeg(toCol, toRow) || OutOfShape(toCol, toRow)) return NoHole;
  if (IsEmpty((fromCol + toCol) / 2, (fromRow + toRow) / 2)) return NoHole;  // nothing to jump
  return 0;
}

void TSolitaireClassique::ToggleAt(int col, int row, uint8_t colour, TSurface& surface) {
  if (!InGrid(col, row) || !InShape(col, row)) return;
  if (IsEmpty(col, row)) {
    SetPeg(col, row);
    DrawCell(surface, 25 * col, 25 * row, SpritePeg, colour, Kind());
  } else {
    ClearPeg(col, row);
    DrawCell(surface, 25 * col, 25 * row, SpriteEmpty, colour, Kind());
  }
}

void TSolitaireClassique::PlayJump(int toCol, int toRow, int fromCol, int fromRow, uint8_t,
                                   uint8_t colour, TSurface& surface) {
  const int midCol = (fromCol + toCol) / 2;
  const int midRow = (fromRow + toRow) / 2;
  ClearPeg(midCol, midRow);
  ClearPeg(fromCol, fromRow);
  SetPeg(toCol, toRow);
  DrawCell(surface, 25 * midCol, 25 * midRow, SpriteEmpty, colour, Kind());
  DrawCell(surface, 25 * toCol, 25 * toRow, SpritePeg, colour, Kind());
}

bool TSolitaireClassique::PickUpAt(int col, int row, uint8_t colour, TSurface& surface) const {
  if (!InGrid(col, row) || !HasPeg(col, row)) return false;
  DrawCell(surface, 25 * col, 25 * row, SpriteEmpty, colour, Kind());
  return true;
}

void TSolitaireClassique::DrawBoard(TSurface& surface, uint8_t colour) const {
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 9; ++j) {
      if (i != 0 && i != 8 && j != 0 && j != 8) continue;
      surface.Blit(TRasterOp::Copy, BoardPictureLeft + 25 * i, BoardPictureTop + 25 * j, 25, 25,
                   25 * i, 25 * j);
    }
  }
  for (auto [x, y] : RandomCellOrder()) {
    DrawTexture(surface, 25 * x, 25 * y, Kind());
    if (HasPeg(x, y)) {
      DrawSprite(surface, 25 * x, 25 * y, SpritePeg, colour, Kind());
    } else if (InShape(x, y)) {
      DrawSprite(surface, 25 * x, 25 * y, SpriteEmpty, colour, Kind());
    }
  }
}

void TSolitaireClassique::RedrawChanges(TSurface& surface, const TSolitaire& other,
                                        uint8_t colour) const {
  for (auto [x, y] : RandomCellOrder()) {
    const uint8_t bit = CellBit(x, y);
    if (HasPeg(bit) == other.HasPeg(bit)) continue;
    if (HasPeg(bit)) {
      DrawCell(surface, 25 * x, 25 * y, SpritePeg, colour, Kind());
    } else if (InShape(x, y)) {
      DrawCell(surface, 25 * x, 25 * y, SpriteEmpty, colour, Kind());
    }
  }
}

void TSolitaireClassique::DrawDeBruijnMap(int X, int Y, TSurface& surface,
                                          TSolitaire& scratch) const {
  const uint8_t n = DeBruijn1();
  const uint8_t m = DeBruijn2();
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      scratch.Empty();
      scratch.SetPeg(CellBit(x, y));
      int state = 0;
      if (!InShape(x, y)) {
        state = 2;
      } else if (scratch.DeBruijn1() == n && scratch.DeBruijn2() == m) {
        state = 1;
      }
      DrawMarker(surface, X, Y, 25 * x, 25 * y, Kind(), sheet::DeBruijnMarkerX,
                 sheet::DeBruijnMaskX, state);
    }
  }
}

void TSolitaireClassique::DrawTargetMiniature(int X, int Y, TSurface& surface,
                                              const TSolitaire& shape,
                                              const TSolitaire* marked) const {
  const auto* grid = dynamic_cast<const TSolitaireClassique*>(&shape);
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      const uint8_t bit = CellBit(x, y);
      int state = HasPeg(bit) ? 1 : 0;
      if (grid ? grid->OutOfShape(x, y) : OutOfShape(x, y)) {
        state = 3;
      } else if (marked && marked->HasPeg(bit)) {
        state = 2;
      }
      DrawMarker(surface, X, Y, 25 * x, 25 * y, Kind(), sheet::TargetMarkerX, sheet::TargetMaskX,
                 state);
    }
  }
}

bool TSolitaireClassique::EditTargetAt(int col, int row, TSolitaire& target,
                                       TSolitaire& marked) const {
  if (!InGrid(col, row) || !InShape(col, row)) return false;  // no hole there
  const uint8_t bit = CellBit(col, row);
  if (target.IsEmpty(bit)) {
    target.SetPeg(bit);
  } else if (marked.HasPeg(bit)) {
    target.ClearPeg(bit);
    marked.ClearPeg(bit);
  } else {
    marked.SetPeg(bit);
  }
  return true;
}

void TSolitaireClassique::FindJump(uint8_t& from, uint8_t& to, const TSolitaire& after) const {
  uint8_t vacated[2] = {};
  int vacatedCount = 0;
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      const uint8_t bit = CellBit(x, y);
      if (IsEmpty(bit) && after.HasPeg(bit)) to = CellNumber(x, y);
      if (HasPeg(bit) && after.IsEmpty(bit) && vacatedCount < 2)
        vacated[vacatedCount++] = CellNumber(x, y);
    }
  }
  if (vacatedCount == 0) return;
  const int distance = std::abs(int(to) - int(vacated[0]));
  // The first vacated cell next to the destination is the jumped one.
  from = (distance == 1 || distance == 7) ? vacated[1] : vacated[0];
}

char TSolitaireClassique::TextCharacter(bool printMarked, const TSolitaire* marked,
                                        const TSolitaire& board, int x, int y) const {
  if (OutOfShape(x, y)) return ' ';
  const uint8_t bit = CellBit(x, y);
  if (printMarked && marked && marked->HasPeg(bit)) return TextMarkedPeg;
  return board.HasPeg(bit) ? TextPeg : TextEmptyHole;
}

void TSolitaireClassique::WriteTextPicture(const TProblemParameters& parameters, int row,
                                           std::string& out) const {
  for (int x = 0; x < 7; ++x)
    out += TextCharacter(parameters.PrintMarked, parameters.MarkedBoard.get(), *this, x, row);
  out += ' ';
}

void TSolitaireClassique::WriteTextPair(bool printMarked, const TSolitaire& marked,
                                        const TSolitaire& left, const TSolitaire& right,
                                        std::string& out) const {
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) out += TextCharacter(printMarked, &marked, left, x, y);
    out += y == 3 ? " ==> " : "     ";
    for (int x = 0; x < 7; ++x) out += TextCharacter(printMarked, &marked, right, x, y);
    out += "\r\n";
  }
}

}  // namespace kel
