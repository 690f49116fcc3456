// The solver's view of a board: positions as 64-bit words (bit index b of the position
// bytes is bit b of the word), the jumps as masks, the board's symmetries as bit
// permutations with fast byte tables, and the invariants that every jump keeps. Everything
// is built from the engine's board object and jump list, so every kind the catalogue knows
// works the same way.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kel::solver {

using TBits = uint64_t;

struct TJumpMask {
  uint8_t From, Over, To;
  TBits Need;  // from | over: must hold pegs
  TBits To1;   // to: must be empty
  TBits All;   // from | over | to: the bits a jump toggles
};

// The jumps whose over and to holes lie at the same bit offsets from their from hole: one
// group is tested for every from hole at once with shifts of the position.
struct TMoveGroup {
  int DOver = 0, DTo = 0;
  TBits ValidFrom = 0;                   // from holes of the group's jumps
  std::array<uint16_t, 64> JumpIndex{};  // from hole -> index in the jump list
};

std::vector<TMoveGroup> BuildMoveGroups(const std::vector<TJumpMask>& jumps);

// The holes connected by these jumps (from -> to), one set of holes per class: a peg never
// leaves its class.
std::vector<TBits> MoveClassesOf(TBits holes, const std::vector<TJumpMask>& jumps);

inline TBits ShiftDown(TBits v, int k) {
  return k >= 0 ? v >> k : v << -k;
}

// The from holes of the group's jumps that are playable in the position.
inline TBits Playable(const TMoveGroup& group, TBits position) {
  return position & ShiftDown(position, group.DOver) & ~ShiftDown(position, group.DTo) &
         group.ValidFrom;
}

// The from holes of the group's jumps that are playable backwards in the position: a peg on
// the to hole, the from and over holes empty.
inline TBits PlayableBackward(const TMoveGroup& group, TBits position) {
  return ~position & ~ShiftDown(position, group.DOver) & ShiftDown(position, group.DTo) &
         group.ValidFrom;
}

// Maps of the 8x8 grid (bit 8y + x): the columns reversed (x -> 7 - x), the rows reversed
// (y -> 7 - y), and the transpose (x <-> y).
inline TBits MirrorColumns(TBits v) {
  v = ((v >> 1) & 0x5555555555555555ull) | ((v & 0x5555555555555555ull) << 1);
  v = ((v >> 2) & 0x3333333333333333ull) | ((v & 0x3333333333333333ull) << 2);
  return ((v >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((v & 0x0F0F0F0F0F0F0F0Full) << 4);
}
inline TBits MirrorRows(TBits v) {
  return __builtin_bswap64(v);
}
inline TBits TransposeGrid(TBits v) {
  TBits t = 0x0F0F0F0F00000000ull & (v ^ (v << 28));
  v ^= t ^ (t >> 28);
  t = 0x3333000033330000ull & (v ^ (v << 14));
  v ^= t ^ (t >> 14);
  t = 0x5500550055005500ull & (v ^ (v << 7));
  return v ^ t ^ (t >> 7);
}

// A symmetry of a board whose holes sit on the 8x8 grid, as a map of the grid followed by a
// shift of the whole word: the transpose first when Transpose, then the columns reversed
// when Mirror, the rows when Flip, then the shift (towards the high bits when positive).
struct TGridMap {
  bool Ok = false;
  bool Transpose = false, Mirror = false, Flip = false;
  int Shift = 0;
};

inline TBits ApplyGridMap(const TGridMap& m, TBits v) {
  if (m.Transpose) v = TransposeGrid(v);
  if (m.Mirror) v = MirrorColumns(v);
  if (m.Flip) v = MirrorRows(v);
  return m.Shift >= 0 ? v << m.Shift : v >> -m.Shift;
}

class TGeometry {
 public:
  // Null when the catalogue has no board of this kind.
  static std::unique_ptr<TGeometry> Build(uint8_t kind);

  uint8_t Kind() const { return kind_; }
  int Bytes() const { return bytes_; }
  TBits Holes() const { return holes_; }
  int HoleCount() const { return holeCount_; }
  const std::vector<TJumpMask>& Jumps() const { return jumps_; }
  const std::vector<TMoveGroup>& MoveGroups() const { return groups_; }
  int SymmetryCount() const { return static_cast<int>(perm_.size()); }
  // Symmetry codes whose permutation maps the jump set onto itself.
  const std::vector<int>& ValidSymmetries() const { return validSymmetries_; }

  // The image of a position under the symmetry of the code (engine numbering): by bit
  // operations where the symmetry is a map of the grid, else by the byte tables.
  TBits Transform(int code, TBits position) const {
    const TGridMap& map = gridMaps_[code];
    if (map.Ok) return ApplyGridMap(map, position & holes_);
    return TransformByTable(code, position);
  }
  // The same image, always by the byte tables.
  TBits TransformByTable(int code, TBits position) const {
    const auto& table = table_[code];
    TBits image = 0;
    for (int byte = 0; byte < bytes_; ++byte) image |= table[byte][(position >> (8 * byte)) & 0xFF];
    return image;
  }
  uint8_t ImageOfBit(int code, int bit) const { return perm_[code][bit]; }
  // The code's symmetry as a map of the grid; Ok is false when it is none (then Transform
  // takes the tables).
  const TGridMap& GridMap(int code) const { return gridMaps_[code]; }

  // True when a and b differ by a sum of jump vectors over GF(2): necessary for one to be
  // reachable from the other.
  bool SameLinearClass(TBits a, TBits b) const { return Reduce(a ^ b) == 0; }
  TBits Reduce(TBits v) const;

  // Holes connected by jump moves (from -> to): a peg never leaves its class, so the peg
  // count of each class never grows.
  const std::vector<TBits>& MoveClasses() const { return moveClasses_; }

  // Position bytes <-> word; only the kind's bytes are read or written.
  TBits FromBytes(const uint8_t* bytes) const;
  void ToBytes(TBits position, uint8_t* bytes) const;
  // The problem-file text: 2 * Bytes upper-case hex digits, last byte first.
  std::string ToHex(TBits position) const;
  // False when the text is not exactly 2 * Bytes hex digits.
  bool FromHex(const std::string& text, TBits& position) const;

 private:
  TGeometry() = default;

  uint8_t kind_ = 0;
  int bytes_ = 0;
  TBits holes_ = 0;
  int holeCount_ = 0;
  std::vector<TJumpMask> jumps_;
  std::vector<TMoveGroup> groups_;
  std::vector<std::array<uint8_t, 64>> perm_;
  std::vector<std::array<std::array<TBits, 256>, 8>> table_;
  std::vector<TGridMap> gridMaps_;
  std::vector<int> validSymmetries_;
  std::vector<TBits> basis_;  // echelon form, distinct leading bits, highest first
  std::vector<TBits> moveClasses_;
};

// The images of positions under a fixed list of symmetry codes, all at once: for boards on
// the grid the maps share their first steps, else each image comes from Transform.
class TImageMaker {
 public:
  TImageMaker(const TGeometry& geometry, const std::vector<int>& codes);
  int Count() const { return count_; }
  // out[s]: the image under codes[s].
  void Images(TBits position, TBits* out) const { ImagesOf<0>(position, out); }
  // The same for a caller that knows the count (N == Count()), so that the loop unrolls;
  // N == 0: any count.
  template <int N>
  void ImagesOf(TBits position, TBits* out) const {
    const int count = N ? N : count_;
    if (!grid_) {
      for (int s = 0; s < count; ++s) out[s] = g_.Transform(codes_[s], position);
      return;
    }
    // The four shared maps and the same with the rows reversed; then each image is one of
    // them shifted, by two shifts (one of them 0): no branch nor choice.
    TBits base[8];
    base[0] = position & holes_;
    base[1] = MirrorColumns(base[0]);
    base[2] = transposes_ ? TransposeGrid(base[0]) : 0;
    base[3] = MirrorColumns(base[2]);
    for (int i = 0; i < 4; ++i) base[4 + i] = MirrorRows(base[i]);
    for (int s = 0; s < count; ++s) {
      const TMap map = maps_[s];
      out[s] = base[map.Base] << map.Left >> map.Right;
    }
  }

 private:
  static constexpr int kMax = 16;
  const TGeometry& g_;
  TBits holes_;
  int count_ = 0;
  bool grid_ = true;
  bool transposes_ = false;
  int codes_[kMax]{};
  struct TMap {
    uint8_t Base = 0;             // index in the shared maps: 4 * flip + 2 * transpose + mirror
    uint8_t Left = 0, Right = 0;  // the shift towards the high bits or the low ones
  };
  TMap maps_[kMax]{};
};

// A readable picture of a position for failing tests: one line per byte, bit 0 first.
std::string Pretty(const TGeometry& geometry, TBits position);

// Steps between neighbouring holes along the board's lines, from the nearest hole of
// `sources` to every hole (-1: a hole no step reaches, and every bit off the board).
std::array<int, 64> StepsFrom(const TGeometry& geometry, TBits sources);

// The holes a search heads for: the target's, or for a single peg anywhere the holes at the
// board's middle (those whose farthest hole is nearest).
TBits HeadingHoles(const TGeometry& geometry, bool onePeg, TBits target);

}  // namespace kel::solver
