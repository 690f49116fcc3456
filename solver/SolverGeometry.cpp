#include "SolverGeometry.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "boards/Boards.h"
#include "engine/TSolitaireConstantes.h"

namespace kel::solver {

namespace {

TBits Bit(int b) {
  return TBits{1} << b;
}

TBits WordOf(const TSolitaire& board) {
  const TPositionBytes bytes = board.PositionArray();
  TBits word = 0;
  for (int i = 0; i < 8; ++i) word |= TBits{bytes[i]} << (8 * i);
  return word;
}

void SetWord(TSolitaire& board, TBits word) {
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(word >> (8 * i));
  board.SetPosition(bytes);
}

// The map of the grid that moves every hole b to perm[b], if there is one.
TGridMap FindGridMap(TBits holes, const std::array<uint8_t, 64>& perm) {
  if (!holes) return {};
  const int first = std::countr_zero(holes);
  for (int variant = 0; variant < 8; ++variant) {
    TGridMap m;
    m.Ok = true;
    m.Transpose = variant & 1;
    m.Mirror = variant & 2;
    m.Flip = variant & 4;
    m.Shift = 0;
    m.Shift = perm[first] - std::countr_zero(ApplyGridMap(m, Bit(first)));
    bool same = true;
    for (TBits rest = holes; rest && same; rest &= rest - 1) {
      const int b = std::countr_zero(rest);
      same = ApplyGridMap(m, Bit(b)) == Bit(perm[b]);
    }
    if (same) return m;
  }
  return {};
}

}  // namespace

std::vector<TMoveGroup> BuildMoveGroups(const std::vector<TJumpMask>& jumps) {
  std::vector<TMoveGroup> groups;
  for (size_t j = 0; j < jumps.size(); ++j) {
    const TJumpMask& jump = jumps[j];
    const int dOver = jump.Over - jump.From;
    const int dTo = jump.To - jump.From;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const TMoveGroup& g) {
      return g.DOver == dOver && g.DTo == dTo && !(g.ValidFrom & Bit(jump.From));
    });
    if (it == groups.end()) {
      groups.emplace_back();
      it = groups.end() - 1;
      it->DOver = dOver;
      it->DTo = dTo;
    }
    it->ValidFrom |= Bit(jump.From);
    it->JumpIndex[jump.From] = static_cast<uint16_t>(j);
  }
  return groups;
}

std::unique_ptr<TGeometry> TGeometry::Build(uint8_t kind) {
  if (!IsValidKind(kind)) return nullptr;
  TBoard board = NewBoard(kind);
  if (!board) return nullptr;
  std::unique_ptr<TGeometry> g(new TGeometry());
  g->kind_ = kind;
  g->bytes_ = PositionBytes(kind);
  board->Fill();
  g->holes_ = WordOf(*board);
  if (g->bytes_ < 8) g->holes_ &= Bit(8 * g->bytes_) - 1;
  g->holeCount_ = std::popcount(g->holes_);

  for (const TJump& j : AllJumps(kind)) {
    if (j.From >= 64 || j.Over >= 64 || j.To >= 64) continue;  // not a hole of any position
    const TBits all = Bit(j.From) | Bit(j.Over) | Bit(j.To);
    if ((all & g->holes_) != all || std::popcount(all) != 3) continue;
    const bool known = std::any_of(g->jumps_.begin(), g->jumps_.end(), [&](const TJumpMask& k) {
      return k.From == j.From && k.Over == j.Over && k.To == j.To;
    });
    if (known) continue;
    g->jumps_.push_back({j.From, j.Over, j.To, Bit(j.From) | Bit(j.Over), Bit(j.To), all});
  }

  g->groups_ = BuildMoveGroups(g->jumps_);

  // Symmetries: the engine's Transform on one peg at a time gives each permutation.
  const int count = kel::SymmetryCount(kind);
  g->perm_.resize(count);
  g->table_.resize(count);
  for (int code = 0; code < count; ++code) {
    bool bijective = true;
    TBits seen = 0;
    for (int b = 0; b < 64; ++b) {
      g->perm_[code][b] = static_cast<uint8_t>(b);
      if (!(g->holes_ & Bit(b))) continue;
      SetWord(*board, Bit(b));
      board->Transform(static_cast<uint8_t>(code));
      const TBits image = WordOf(*board);
      if (std::popcount(image) != 1 || !(image & g->holes_) || (image & seen)) {
        bijective = false;
        continue;
      }
      seen |= image;
      g->perm_[code][b] = static_cast<uint8_t>(std::countr_zero(image));
    }
    for (int byte = 0; byte < 8; ++byte) {
      for (int value = 0; value < 256; ++value) {
        TBits image = 0;
        for (int k = 0; k < 8; ++k) {
          const int b = 8 * byte + k;
          if ((value >> k) & 1 && (g->holes_ & Bit(b))) image |= Bit(g->perm_[code][b]);
        }
        g->table_[code][byte][value] = image;
      }
    }
    g->gridMaps_.push_back(FindGridMap(g->holes_, g->perm_[code]));
    if (!bijective) continue;
    // A symmetry of the solver must carry every jump onto a jump.
    bool keepsJumps = true;
    for (const TJumpMask& j : g->jumps_) {
      const TBits need = g->Transform(code, j.Need);
      const TBits to = g->Transform(code, j.To1);
      const bool found = std::any_of(g->jumps_.begin(), g->jumps_.end(), [&](const TJumpMask& k) {
        return k.Need == need && k.To1 == to;
      });
      if (!found) {
        keepsJumps = false;
        break;
      }
    }
    if (keepsJumps) g->validSymmetries_.push_back(code);
  }
  if (g->validSymmetries_.empty() || g->validSymmetries_[0] != 0) {
    g->validSymmetries_.insert(g->validSymmetries_.begin(), 0);
  }

  // Span of the jump vectors over GF(2), in echelon form.
  for (const TJumpMask& j : g->jumps_) {
    TBits v = g->Reduce(j.All);
    if (!v) continue;
    g->basis_.push_back(v);
    std::sort(g->basis_.begin(), g->basis_.end(), std::greater<>());
    // Keep every leading bit unique: reduce the others by the new vector's leading bit.
    for (size_t i = 0; i < g->basis_.size(); ++i) {
      const TBits lead = std::bit_floor(g->basis_[i]);
      for (size_t k = 0; k < g->basis_.size(); ++k) {
        if (k != i && (g->basis_[k] & lead)) g->basis_[k] ^= g->basis_[i];
      }
    }
    std::sort(g->basis_.begin(), g->basis_.end(), std::greater<>());
  }

  g->moveClasses_ = MoveClassesOf(g->holes_, g->jumps_);
  return g;
}

std::vector<TBits> MoveClassesOf(TBits holes, const std::vector<TJumpMask>& jumps) {
  // Union-find over from -> to.
  std::array<int, 64> parent;
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  for (const TJumpMask& j : jumps) parent[find(j.From)] = find(j.To);
  std::array<TBits, 64> byRoot{};
  for (int b = 0; b < 64; ++b)
    if (holes & Bit(b)) byRoot[find(b)] |= Bit(b);
  std::vector<TBits> classes;
  for (TBits c : byRoot)
    if (c) classes.push_back(c);
  return classes;
}

TImageMaker::TImageMaker(const TGeometry& geometry, const std::vector<int>& codes)
    : g_(geometry), holes_(geometry.Holes()) {
  count_ = static_cast<int>(std::min<size_t>(codes.size(), kMax));
  for (int s = 0; s < count_; ++s) {
    codes_[s] = codes[s];
    const TGridMap& m = geometry.GridMap(codes[s]);
    grid_ = grid_ && m.Ok;
    transposes_ = transposes_ || m.Transpose;
    maps_[s].Base = static_cast<uint8_t>(4 * m.Flip + 2 * m.Transpose + m.Mirror);
    maps_[s].Left = static_cast<uint8_t>(std::max(m.Shift, 0));
    maps_[s].Right = static_cast<uint8_t>(std::max(-m.Shift, 0));
  }
}

TBits TGeometry::Reduce(TBits v) const {
  for (TBits b : basis_) {
    if (v & std::bit_floor(b)) v ^= b;
  }
  return v;
}

TBits TGeometry::FromBytes(const uint8_t* bytes) const {
  TBits word = 0;
  for (int i = 0; i < bytes_; ++i) word |= TBits{bytes[i]} << (8 * i);
  return word;
}

void TGeometry::ToBytes(TBits position, uint8_t* bytes) const {
  for (int i = 0; i < bytes_; ++i) bytes[i] = static_cast<uint8_t>(position >> (8 * i));
}

std::string TGeometry::ToHex(TBits position) const {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = bytes_ - 1; i >= 0; --i) {
    const unsigned byte = (position >> (8 * i)) & 0xFF;
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

bool TGeometry::FromHex(const std::string& text, TBits& position) const {
  if (text.size() != static_cast<size_t>(2 * bytes_)) return false;
  TBits word = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return false;
    }
    word = (word << 4) | static_cast<TBits>(digit);
  }
  position = word;
  return true;
}

std::array<int, 64> StepsFrom(const TGeometry& g, TBits sources) {
  std::array<std::vector<int>, 64> next;
  for (const TJumpMask& j : g.Jumps()) {
    next[j.From].push_back(j.Over);
    next[j.Over].push_back(j.To);
  }
  std::array<int, 64> d;
  d.fill(-1);
  std::vector<int> queue;
  for (int b = 0; b < 64; ++b)
    if ((sources & g.Holes()) >> b & 1) {
      d[b] = 0;
      queue.push_back(b);
    }
  for (size_t i = 0; i < queue.size(); ++i)
    for (int n : next[queue[i]])
      if (d[n] < 0) {
        d[n] = d[queue[i]] + 1;
        queue.push_back(n);
      }
  return d;
}

TBits HeadingHoles(const TGeometry& g, bool onePeg, TBits target) {
  if (!onePeg) return target & g.Holes();
  TBits middle = 0;
  int best = 1 << 30;
  for (int b = 0; b < 64; ++b) {
    if (!(g.Holes() >> b & 1)) continue;
    const auto d = StepsFrom(g, TBits{1} << b);
    int farthest = 0;
    for (int h = 0; h < 64; ++h)
      if (g.Holes() >> h & 1) farthest = std::max(farthest, d[h]);
    if (farthest < best) {
      best = farthest;
      middle = 0;
    }
    if (farthest == best) middle |= TBits{1} << b;
  }
  return middle;
}

std::string Pretty(const TGeometry& geometry, TBits position) {
  std::string out;
  for (int byte = 0; byte < geometry.Bytes(); ++byte) {
    for (int k = 0; k < 8; ++k) {
      const int b = 8 * byte + k;
      if (!(geometry.Holes() >> b & 1)) {
        out += ' ';
      } else {
        out += (position >> b & 1) ? 'x' : '.';
      }
    }
    out += '\n';
  }
  return out;
}

}  // namespace kel::solver
