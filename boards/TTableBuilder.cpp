#include "TTableBuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kel {

namespace {

[[noreturn]] void Fault(const TTableShape& shape, const std::string& what) {
  throw std::logic_error(std::string(KindName(shape.Kind)) + ": " + what);
}

// The hole at a lattice point, or NoHole.
uint8_t HoleAtPoint(const TTableShape& shape, int x, int y) {
  for (size_t h = 0; h < shape.Holes.size(); ++h)
    if (shape.Holes[h].X == x && shape.Holes[h].Y == y) return static_cast<uint8_t>(h);
  return NoHole;
}

void PlaceHoles(const TTableShape& shape, TTableKindData& data) {
  const size_t count = shape.Holes.size();
  if (count != HoleCount(shape.Kind) || count > 8 * PositionBytes(shape.Kind))
    Fault(shape, "wrong number of holes");
  data.BitOfHole.fill(NoHole);
  data.HoleOfBit.fill(NoHole);
  std::vector<uint8_t> order = shape.StorageOrder;
  if (order.empty())
    for (size_t h = 0; h < count; ++h) order.push_back(static_cast<uint8_t>(h));
  if (order.size() != count) Fault(shape, "storage order does not list every hole");
  for (size_t rank = 0; rank < count; ++rank) {
    const uint8_t hole = order[rank];
    if (hole >= count || data.BitOfHole[hole] != NoHole) Fault(shape, "bad storage order");
    const uint8_t bit = TSolitaireHexagonaux::DefaultBitOfHole(static_cast<uint8_t>(rank));
    data.BitOfHole[hole] = bit;
    data.HoleOfBit[bit] = hole;
    data.Full[bit / 8] |= uint8_t(1u << (bit % 8));
  }
}

void PlacePixelsAndCells(const TTableShape& shape, TTableKindData& data) {
  for (auto& column : data.CellHole) column.fill(NoHole);
  const int shift = shape.ColumnsShifted ? 13 : 0;
  for (size_t h = 0; h < shape.Holes.size(); ++h) {
    const TLatticePoint p = shape.Holes[h];
    if (p.X < 0 || p.Y < 0) Fault(shape, "hole left of or above the picture");
    const int x = 25 * p.X / 2;
    const int y = shape.PixelTop + 25 * p.Y;
    const int column = (p.X + 1) / 2;
    const int row = (y + shift) / 25;
    if (x > 200 || y > 200 || column > 8 || row > 8) Fault(shape, "hole outside the picture");
    const uint8_t bit = data.BitOfHole[h];
    data.HolePixel[bit] = static_cast<uint16_t>(y * 256 + x);
    if (data.CellHole[column][row] != NoHole) Fault(shape, "two holes in one picture cell");
    data.CellHole[column][row] = bit;
  }
}

void ReadStrings(const TTableShape& shape, TTableKindData& data) {
  const size_t count = shape.Holes.size();
  if (!shape.Digits.empty()) {
    if (shape.Digits.size() < count) Fault(shape, "digit string too short");
    for (size_t h = 0; h < count; ++h) {
      const int digit = shape.Digits[h] - '0';
      if (digit < 0 || digit > 3) Fault(shape, "De Bruijn digit out of range");
      data.Digit[h] = static_cast<uint8_t>(digit);
    }
  }
  if (!shape.Classes.empty()) {
    if (shape.Classes.size() < count) Fault(shape, "class string too short");
    for (size_t h = 0; h < count; ++h) data.Class[h] = shape.Classes[h];
  }
}

void BuildJumps(const TTableShape& shape, TTableKindData& data) {
  struct THoleJump {
    uint8_t From, Over, To;  // hole numbers
  };
  std::vector<THoleJump> jumps;
  if (!shape.Lines.empty()) {
    for (const auto& line : shape.Lines) {
      for (size_t i = 0; i + 2 < line.size(); ++i) {
        jumps.push_back({line[i], line[i + 1], line[i + 2]});
        jumps.push_back({line[i + 2], line[i + 1], line[i]});
      }
    }
  } else {
    // The row first, then the slopes (or the column) upwards, then downwards.
    static constexpr int kTriangleSteps[6][2] = {{-2, 0}, {2, 0},  {-1, -1},
                                                 {1, -1}, {-1, 1}, {1, 1}};
    static constexpr int kSquareSteps[4][2] = {{-2, 0}, {2, 0}, {0, -1}, {0, 1}};
    const bool square = shape.Lattice == TLattice::Square;
    const int stepCount = square ? 4 : 6;
    for (size_t h = 0; h < shape.Holes.size(); ++h) {
      const TLatticePoint p = shape.Holes[h];
      for (int d = 0; d < stepCount; ++d) {
        const int dx = square ? kSquareSteps[d][0] : kTriangleSteps[d][0];
        const int dy = square ? kSquareSteps[d][1] : kTriangleSteps[d][1];
        const uint8_t over = HoleAtPoint(shape, p.X + dx, p.Y + dy);
        const uint8_t to = HoleAtPoint(shape, p.X + 2 * dx, p.Y + 2 * dy);
        if (over != NoHole && to != NoHole) jumps.push_back({static_cast<uint8_t>(h), over, to});
      }
    }
  }
  std::stable_sort(jumps.begin(), jumps.end(),
                   [](const THoleJump& a, const THoleJump& b) { return a.From < b.From; });
  if (jumps.size() != JumpCount(shape.Kind)) Fault(shape, "wrong number of jumps");
  for (const THoleJump& j : jumps)
    data.Jumps.push_back({data.BitOfHole[j.From], data.BitOfHole[j.Over], data.BitOfHole[j.To]});
}

void BuildSymmetryMaps(const TTableShape& shape, TTableKindData& data) {
  int minX = 255, maxX = 0, minY = 255, maxY = 0;
  double sumX = 0, sumY = 0;
  for (const TLatticePoint& p : shape.Holes) {
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
    sumX += p.X;
    sumY += p.Y;
  }
  // Rotations turn about the centroid, which is the centre of every one of these shapes.
  const double centreX = sumX / shape.Holes.size();
  const double centreY = sumY / shape.Holes.size();
  data.RotatedHole.fill(NoHole);
  data.MirroredHole.fill(NoHole);
  for (size_t h = 0; h < shape.Holes.size(); ++h) {
    const TLatticePoint p = shape.Holes[h];
    int rx = 0, ry = 0;
    if (shape.Lattice == TLattice::Square) {
      // (column, row) goes to (row, N - 1 - column): the top row becomes the left column.
      const int column = (p.X - minX) / 2;
      const int row = p.Y - minY;
      const int n = maxY - minY + 1;
      rx = minX + 2 * row;
      ry = minY + n - 1 - column;
    } else {
      // A sixth of a turn anticlockwise as drawn, taken twice on the triangles.
      double dx = p.X - centreX, dy = p.Y - centreY;
      const int steps = shape.Lattice == TLattice::Triangle ? 2 : 1;
      for (int i = 0; i < steps; ++i) {
        const double nx = (dx + 3 * dy) / 2;
        const double ny = (dy - dx) / 2;
        dx = nx;
        dy = ny;
      }
      rx = static_cast<int>(std::lround(centreX + dx));
      ry = static_cast<int>(std::lround(centreY + dy));
    }
    const uint8_t rotated = HoleAtPoint(shape, rx, ry);
    const uint8_t mirrored = HoleAtPoint(shape, minX + maxX - p.X, p.Y);
    if (rotated == NoHole || mirrored == NoHole) Fault(shape, "shape is not symmetric");
    data.RotatedHole[h] = data.BitOfHole[rotated];
    data.MirroredHole[h] = data.BitOfHole[mirrored];
  }
}

void BuildTextRows(const TTableShape& shape, TTableKindData& data) {
  int minX = 255;
  for (const TLatticePoint& p : shape.Holes) minX = std::min(minX, p.X);
  const bool columns = shape.Text == TTextLayout::Columns;
  const int unit = columns ? 2 : 1;  // half-columns per character
  for (int y = 0; y < RowCount(shape.Kind); ++y) {
    TTextRow row;
    std::vector<int> xs;
    for (size_t h = 0; h < shape.Holes.size(); ++h) {
      if (shape.Holes[h].Y != y) continue;
      if (!xs.empty() && shape.Holes[h].X <= xs.back()) Fault(shape, "row not left to right");
      row.Holes.push_back(static_cast<uint8_t>(h));
      xs.push_back(shape.Holes[h].X);
    }
    if (xs.empty()) {
      row.Indent = shape.EmptyRowIndent;
      data.TextRows.push_back(row);
      continue;
    }
    row.Indent = static_cast<uint8_t>((xs.front() - minX) / unit);
    int width = 2 * row.Indent + 1;
    for (size_t i = 0; i < xs.size(); ++i) {
      const int gap = i + 1 < xs.size() ? (xs[i + 1] - xs[i]) / unit - 1 : (columns ? 0 : 1);
      row.Separators.push_back(static_cast<uint8_t>(gap));
      width += 1 + gap;
    }
    if (width != TextWidth(shape.Kind)) Fault(shape, "text row of the wrong width");
    data.TextRows.push_back(row);
  }
}

}  // namespace

std::vector<TLatticePoint> HolesOfRows(std::initializer_list<TRowSpan> rows) {
  std::vector<TLatticePoint> holes;
  int y = 0;
  for (const TRowSpan& row : rows) {
    for (int i = 0; i < row.Count; ++i) holes.push_back({row.LeftX + 2 * i, y});
    ++y;
  }
  return holes;
}

std::vector<TLatticePoint> TriangleHoles(int side, int apexX) {
  std::vector<TLatticePoint> holes;
  for (int r = 0; r < side; ++r)
    for (int k = 0; k <= r; ++k) holes.push_back({apexX - r + 2 * k, r});
  return holes;
}

TTableKindData BuildTableKind(const TTableShape& shape) {
  TTableKindData data;
  data.Kind = shape.Kind;
  data.ShiftedRows = shape.ShiftedRows;
  data.ColumnsShifted = shape.ColumnsShifted;
  data.Group = shape.Group;
  PlaceHoles(shape, data);
  PlacePixelsAndCells(shape, data);
  ReadStrings(shape, data);
  BuildJumps(shape, data);
  BuildSymmetryMaps(shape, data);
  BuildTextRows(shape, data);
  return data;
}

TSquareCell SquareCellOfBit(const TSolitaireHexagonaux& board, uint8_t bit) {
  const uint16_t pixel = board.HolePixel(bit);
  return {(pixel & 0xFF) / 25, (pixel >> 8) / 25};
}

uint8_t SquareDeBruijn(const TSolitaireHexagonaux& board, int which) {
  uint8_t acc = 0;
  for (uint8_t b = 0; b < 8 * board.PositionSize(); ++b) {
    if (!board.IsHole(b) || !board.HasPeg(b)) continue;
    const TSquareCell cell = SquareCellOfBit(board, b);
    const int sum = which == 1 ? cell.Column + cell.Row + 2 : cell.Column - cell.Row + 6;
    acc ^= static_cast<uint8_t>(sum % 3 + 1);
  }
  return acc;
}

void SquareClasses(const TSolitaireHexagonaux& board, uint8_t& s, uint8_t& t, uint8_t& m,
                   uint8_t& c) {
  s = t = m = c = 0;
  for (uint8_t b = 0; b < 8 * board.PositionSize(); ++b) {
    if (!board.IsHole(b) || !board.HasPeg(b)) continue;
    const TSquareCell cell = SquareCellOfBit(board, b);
    const bool oddColumn = cell.Column % 2 != 0;
    const bool oddRow = cell.Row % 2 != 0;
    if (oddColumn) {
      ++(oddRow ? c : t);
    } else {
      ++(oddRow ? s : m);
    }
  }
}

namespace {
TSquareCell SquareCellOfHole(const TTableKindData& data, uint8_t hole) {
  const uint16_t pixel = data.HolePixel[data.BitOfHole[hole]];
  return {(pixel & 0xFF) / 25, (pixel >> 8) / 25};
}
}  // namespace

TPositionBytes SquareCellsMask(const TTableKindData& data,
                               std::initializer_list<TSquareCell> cells) {
  TPositionBytes mask{};
  for (uint8_t h = 0; h < HoleCount(data.Kind); ++h) {
    const TSquareCell here = SquareCellOfHole(data, h);
    for (const TSquareCell& cell : cells) {
      if (cell.Column != here.Column || cell.Row != here.Row) continue;
      const uint8_t bit = data.BitOfHole[h];
      mask[bit / 8] |= uint8_t(1u << (bit % 8));
    }
  }
  return mask;
}

TPositionBytes SquareCellsWhere(const TTableKindData& data, bool (*test)(int column, int row)) {
  TPositionBytes mask{};
  for (uint8_t h = 0; h < HoleCount(data.Kind); ++h) {
    const TSquareCell here = SquareCellOfHole(data, h);
    if (!test(here.Column, here.Row)) continue;
    const uint8_t bit = data.BitOfHole[h];
    mask[bit / 8] |= uint8_t(1u << (bit % 8));
  }
  return mask;
}

uint8_t CountOnMask(const TSolitaire& board, const TPositionBytes& mask) {
  int count = 0;
  for (uint8_t i = 0; i < board.PositionSize(); ++i)
    count += std::popcount(unsigned(board.Position()[i] & mask[i]));
  return static_cast<uint8_t>(count);
}

TTableShape TriangleShape(uint8_t kind, int side, int apexX, int pixelTop, TShiftedRows shiftedRows,
                          bool columnsShifted) {
  TTableShape shape;
  shape.Kind = kind;
  shape.Lattice = TLattice::Triangle;
  shape.Holes = TriangleHoles(side, apexX);
  shape.PixelTop = pixelTop;
  shape.ShiftedRows = shiftedRows;
  shape.ColumnsShifted = columnsShifted;
  shape.Digits = TriangleDigits;
  shape.Classes = TriangleClasses;
  shape.Group = &TriangleSymmetries;
  return shape;
}

}  // namespace kel
