// Positions of the smaller boards as codes of at most 41 bits, so that a level of the
// count can keep them in 32-bit words (the rest of the code says the partition).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "SolverGeometry.h"

namespace kel::solver {

// A position of a board of at most kMaxCodeBits holes as a code of kMaxCodeBits bits or
// fewer: the position itself where its holes lie that low, otherwise a fold of it onto
// itself, x ^ x >> s1 ^ x >> s2, cut to the width, for shifts found at the start that keep
// the positions apart (a linear map over GF(2), one to one on the board's positions). The
// way back is a linear map too, by tables of bytes. A few operations a child, no pext
// (which some processors run slowly), no table.
class THoleCode {
 public:
  static constexpr int kMaxCodeBits = 41;

  explicit THoleCode(TBits holes);
  bool Ok() const { return width_ > 0; }
  int Width() const { return width_; }
  uint64_t Pack(TBits x) const {
    return (x ^ ((x >> shift1_) & keep1_) ^ ((x >> shift2_) & keep2_)) & mask_;
  }
  TBits Unpack(uint64_t code) const {
    TBits position = 0;
    for (int i = 0; i < (width_ + 7) / 8; ++i)
      position ^= unpack_[i * 256 + ((code >> (8 * i)) & 255)];
    return position;
  }

 private:
  // Takes the fold (s1 == s2: one shift; 0: none) when it keeps the positions apart, and
  // builds the way back.
  void Choose(TBits holes, int width, int s1, int s2);

  int width_ = 0;
  int shift1_ = 1, shift2_ = 1;
  TBits keep1_ = 0, keep2_ = 0;
  uint64_t mask_ = 0;
  std::vector<TBits> unpack_;
};

// Positions as a partition and a word kept there: the code, mixed by an odd multiplier
// modulo 2^width (a bijection), gives the partition by its top bits and the word by the
// rest, plus one (0 is the empty slot).
class TCodeKeys {
 public:
  TCodeKeys() = default;
  // The partitions: 2^partitionBits, at most the code's width.
  TCodeKeys(const THoleCode& code, int partitionBits)
      : code_(&code),
        mask_((uint64_t{1} << code.Width()) - 1),
        low_(code.Width() - partitionBits) {}
  // The partition of a position and its word there, at most 2^(width - partitionBits).
  std::pair<size_t, uint64_t> Split(TBits position) const {
    const uint64_t mixed = (code_->Pack(position) * kMultiplier) & mask_;
    return {static_cast<size_t>(mixed >> low_), (mixed & ((uint64_t{1} << low_) - 1)) + 1};
  }
  TBits Join(size_t part, uint64_t word) const {
    const uint64_t mixed = (static_cast<uint64_t>(part) << low_) | (word - 1);
    return code_->Unpack((mixed * kInverse) & mask_);
  }

 private:
  static constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  // Newton's steps for the inverse modulo 2^64 (each doubles the bits that are right).
  static constexpr uint64_t kInverse = [] {
    uint64_t inverse = kMultiplier;
    for (int i = 0; i < 5; ++i) inverse *= 2 - kMultiplier * inverse;
    return inverse;
  }();
  static_assert(kMultiplier * kInverse == 1, "the mix is undone");

  const THoleCode* code_ = nullptr;
  uint64_t mask_ = 0;
  int low_ = 0;  // the bits of a word, less the one added
};

}  // namespace kel::solver
