#include "TSolitaireHexagonaux.h"

#include <bit>

#include "TDrawing.h"
#include "TProblemParameters.h"
#include "TRandom.h"

namespace kel {

TSolitaireHexagonaux::TSolitaireHexagonaux(const TTableKindData& data, const TSolitaire* source)
    : TSolitaire(data.Kind), data_(data) {
  if (source) CopyFrom(*source);
}

uint8_t TSolitaireHexagonaux::CountPegs() const {
  int count = 0;
  for (uint8_t i = 0; i < PositionSize(); ++i)
    count += std::popcount(unsigned(Position()[i] & data_.Full[i]));
  return static_cast<uint8_t>(count);
}

uint8_t TSolitaireHexagonaux::CountMoves() const {
  int count = 0;
  for (const TJump& jump : data_.Jumps)
    if (HasPeg(jump.From) && HasPeg(jump.Over) && IsEmpty(jump.To)) ++count;
  return static_cast<uint8_t>(count);
}

uint8_t TSolitaireHexagonaux::DeBruijn1() const {
  uint8_t acc = 0;
  for (uint8_t b = 0; b < BitCount(); ++b)
    if (IsHole(b) && HasPeg(b)) acc ^= HoleDigit(HoleOfBit(b));
  return acc;
}

void TSolitaireHexagonaux::CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const {
  s = t = m = c = 0;
  for (uint8_t b = 0; b < BitCount(); ++b) {
    if (!IsHole(b) || !HasPeg(b)) continue;
    CountClass(HoleClass(HoleOfBit(b)), s, t, m, c);
  }
}

TSolitaire& TSolitaireHexagonaux::Permute(const std::array<uint8_t, 64>& imageOfHole) {
  TBoard scratch = NewSameKind();
  for (uint8_t b = 0; b < BitCount(); ++b)
    if (IsHole(b) && HasPeg(b)) scratch->SetPeg(imageOfHole[HoleOfBit(b)]);
  return CopyFrom(*scratch);
}

TSolitaire& TSolitaireHexagonaux::Rotate() {
  return Permute(data_.RotatedHole);
}
TSolitaire& TSolitaireHexagonaux::Mirror() {
  return Permute(data_.MirroredHole);
}

void TSolitaireHexagonaux::Fill() {
  SetPosition(data_.Full.data());
}

TSolitaire& TSolitaireHexagonaux::Invert() {
  uint8_t inverted[8] = {};
  for (uint8_t i = 0; i < PositionSize(); ++i) inverted[i] = uint8_t(~Position()[i]);
  SetPosition(inverted);
  return *this;
}

bool TSolitaireHexagonaux::RowShifted(int row) const {
  switch (data_.ShiftedRows) {
    case TShiftedRows::Even:
      return row % 2 == 0;
    case TShiftedRows::Odd:
      return row % 2 != 0;
    default:
      return false;
  }
}

uint8_t TSolitaireHexagonaux::HoleAt(int col, int row) const {
  if (col < 0 || col > 8 || row < 0 || row > 8) return NoHole;
  return data_.CellHole[col][row];
}

uint8_t TSolitaireHexagonaux::JumpEntry(int index) const {
  const TJump& jump = data_.Jumps[index / 3];
  switch (index % 3) {
    case 0:
      return jump.From;
    case 1:
      return jump.Over;
    default:
      return jump.To;
  }
}

uint8_t TSolitaireHexagonaux::JumpedHole(int toCol, int toRow, int fromCol, int fromRow) const {
  const uint8_t destination = HoleAt(toCol, toRow);
  const uint8_t source = HoleAt(fromCol, fromRow);
  if (destination == NoHole || source == NoHole) return NoHole;
  for (const TJump& jump : data_.Jumps) {
    if (jump.From != source || jump.To != destination) continue;
    return HasPeg(jump.Over) && IsEmpty(destination) ? jump.Over : NoHole;
  }
  return NoHole;  // the two holes are not on one line two steps apart
}

void TSolitaireHexagonaux::ToggleAt(int col, int row, uint8_t colour, TSurface& surface) {
  const uint8_t h = HoleAt(col, row);
  if (h == NoHole) return;
  if (HasPeg(h)) {
    DrawCell(surface, PixelX(h), PixelY(h), SpriteEmpty, colour, Kind());
    ClearPeg(h);
  } else {
    DrawCell(surface, PixelX(h), PixelY(h), SpritePeg, colour, Kind());
    SetPeg(h);
  }
}

void TSolitaireHexagonaux::PlayJump(int toCol, int toRow, int fromCol, int fromRow, uint8_t jumped,
                                    uint8_t colour, TSurface& surface) {
  const uint8_t destination = HoleAt(toCol, toRow);
  const uint8_t source = HoleAt(fromCol, fromRow);
  SetPeg(destination);
  ClearPeg(jumped);
  ClearPeg(source);
  DrawCell(surface, PixelX(destination), PixelY(destination), SpritePeg, colour, Kind());
  DrawCell(surface, PixelX(jumped), PixelY(jumped), SpriteEmpty, colour, Kind());
}

bool TSolitaireHexagonaux::PickUpAt(int col, int row, uint8_t colour, TSurface& surface) const {
  const uint8_t h = HoleAt(col, row);
  if (h == NoHole || !HasPeg(h)) return false;
  DrawCell(surface, PixelX(h), PixelY(h), SpriteEmpty, colour, Kind());
  return true;
}

void TSolitaireHexagonaux::DrawBoard(TSurface& surface, uint8_t colour) const {
  DrawWholeTexture(surface);
  for (uint8_t b : RandomPermutation(BitCount())) {
    if (!IsHole(b)) continue;
    DrawSprite(surface, PixelX(b), PixelY(b), HasPeg(b) ? SpritePeg : SpriteEmpty, colour, Kind());
  }
}

void TSolitaireHexagonaux::RedrawChanges(TSurface& surface, const TSolitaire& other,
                                         uint8_t colour) const {
  for (uint8_t b : RandomPermutation(BitCount())) {
    if (!IsHole(b) || HasPeg(b) == other.HasPeg(b)) continue;
    DrawCell(surface, PixelX(b), PixelY(b), HasPeg(b) ? SpritePeg : SpriteEmpty, colour, Kind());
  }
}

void TSolitaireHexagonaux::DrawDeBruijnMap(int X, int Y, TSurface& surface,
                                           TSolitaire& scratch) const {
  const uint8_t n = DeBruijn1();
  const uint8_t m = DeBruijn2();
  for (uint8_t b = 0; b < BitCount(); ++b) {
    if (!IsHole(b)) continue;
    scratch.Empty();
    scratch.SetPeg(b);
    const int state = scratch.DeBruijn1() == n && scratch.DeBruijn2() == m ? 1 : 0;
    DrawMarker(surface, X, Y, PixelX(b), PixelY(b), Kind(), sheet::DeBruijnMarkerX,
               sheet::DeBruijnMaskX, state);
  }
}

void TSolitaireHexagonaux::DrawTargetMiniature(int X, int Y, TSurface& surface, const TSolitaire&,
                                               const TSolitaire* marked) const {
  for (uint8_t b = 0; b < BitCount(); ++b) {
    if (!IsHole(b)) continue;
    int state = HasPeg(b) ? 1 : 0;
    if (marked && marked->HasPeg(b)) state = 2;
    DrawMarker(surface, X, Y, PixelX(b), PixelY(b), Kind(), sheet::TargetMarkerX,
               sheet::TargetMaskX, state);
  }
}

bool TSolitaireHexagonaux::EditTargetAt(int col, int row, TSolitaire& target,
                                        TSolitaire& marked) const {
  const uint8_t h = HoleAt(col, row);
  if (h == NoHole || !IsHole(h)) return false;
  if (target.IsEmpty(h)) {
    target.SetPeg(h);
  } else if (marked.HasPeg(h)) {
    target.ClearPeg(h);
    marked.ClearPeg(h);
  } else {
    marked.SetPeg(h);
  }
  return true;
}

void TSolitaireHexagonaux::FindJump(uint8_t& from, uint8_t& to, const TSolitaire& after) const {
  uint8_t lost = NoHole;
  for (uint8_t b = 0; b < BitCount(); ++b) {
    if (!IsHole(b)) continue;
    if (IsEmpty(b) && after.HasPeg(b)) to = b;
    if (HasPeg(b) && after.IsEmpty(b)) lost = b;
  }
  for (const TJump& jump : data_.Jumps) {
    if (jump.To == to && (jump.From == lost || jump.Over == lost)) {
      from = jump.From;
      return;
    }
  }
}

char TSolitaireHexagonaux::TextCharacter(bool printMarked, const TSolitaire* marked,
                                         const TSolitaire& board, uint8_t hole) const {
  const uint8_t bit = BitOfHole(hole);
  if (printMarked && marked && marked->HasPeg(bit)) return TextMarkedPeg;
  return board.HasPeg(bit) ? TextPeg : TextEmptyHole;
}

void TSolitaireHexagonaux::WriteRow(bool printMarked, const TSolitaire* marked,
                                    const TSolitaire& board, const TTextRow& row,
                                    std::string& out) const {
  for (size_t i = 0; i < row.Holes.size(); ++i) {
    out += TextCharacter(printMarked, marked, board, row.Holes[i]);
    out.append(row.Separators[i], ' ');
  }
}

void TSolitaireHexagonaux::WriteTextPicture(const TProblemParameters& parameters, int row,
                                            std::string& out) const {
  const TTextRow& text = data_.TextRows[row];
  out.append(text.Indent, ' ');
  WriteRow(parameters.PrintMarked, parameters.MarkedBoard.get(), *this, text, out);
  out.append(text.Indent, ' ');
  out += ' ';
}

void TSolitaireHexagonaux::WriteTextPair(bool printMarked, const TSolitaire& marked,
                                         const TSolitaire& left, const TSolitaire& right,
                                         std::string& out) const {
  for (const TTextRow& text : data_.TextRows) {
    out.append(text.Indent, ' ');
    WriteRow(printMarked, &marked, left, text, out);
    out.append(2 * text.Indent + 1, ' ');
    WriteRow(printMarked, &marked, right, text, out);
    out += "\r\n";
  }
}

}  // namespace kel
