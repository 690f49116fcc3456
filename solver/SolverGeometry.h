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

inline TBits ShiftDown(TBits v, int k) {
  return k >= 0 ? v >> k : v << -k;
}

// The from holes of the group's jumps that are playable in the position.
inline TBits Playable(const TMoveGroup& group, TBits position) {
  return position & ShiftDown(position, group.DOver) & ~ShiftDown(position, group.DTo) &
         group.ValidFrom;
}

// A weighting of the holes that no jump can increase: w(to) <= w(from) + w(over).
struct TPagoda {
  std::array<int32_t, 64> Weight{};
  std::vector<int32_t> JumpDelta;  // w(to) - w(from) - w(over) for every jump, <= 0
  int32_t Value(TBits position) const;
};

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

  // The image of a position under the symmetry of the code (engine numbering).
  TBits Transform(int code, TBits position) const {
    const auto& table = table_[code];
    TBits image = 0;
    for (int byte = 0; byte < bytes_; ++byte) image |= table[byte][(position >> (8 * byte)) & 0xFF];
    return image;
  }
  uint8_t ImageOfBit(int code, int bit) const { return perm_[code][bit]; }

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
  std::vector<int> validSymmetries_;
  std::vector<TBits> basis_;  // echelon form, distinct leading bits, highest first
  std::vector<TBits> moveClasses_;
};

// A readable picture of a position for failing tests: one line per byte, bit 0 first.
std::string Pretty(const TGeometry& geometry, TBits position);

}  // namespace kel::solver
