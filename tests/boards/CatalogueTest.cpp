#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "BoardTestSupport.h"
#include "boards/TSolitaireAzteque.h"
#include "boards/TSolitaireContinental.h"
#include "boards/TSolitaireEgyptien.h"
#include "boards/TSolitaireHexagonal1.h"
#include "boards/TSolitaireHexagonal2.h"
#include "boards/TSolitaireInca.h"
#include "boards/TSolitaireLamTurki.h"
#include "boards/TSolitaireMaya.h"
#include "boards/TSolitaireOlmec.h"
#include "boards/TSolitaireSquare.h"
#include "boards/TSolitaireStellar.h"
#include "boards/TSolitaireWiegleb.h"

namespace kel::test {
namespace {

struct TFullCase {
  uint8_t Kind;
  std::vector<int> Full;  // the position bytes of the full board
  int Jumps;              // directed jumps
};

// The full positions pin down the bit layout of every kind, which problem files and the
// solver share; the grid kinds' jump counts are those of their coordinates.
const TFullCase kFullCases[] = {
    {KindAnglais, {0x1C, 0x1C, 0x7F, 0x7F, 0x7F, 0x1C, 0x1C}, 76},
    {KindFrancais, {0x1C, 0x3E, 0x7F, 0x7F, 0x7F, 0x3E, 0x1C}, 92},
    {KindEgyptien, {0xFF, 0xFE}, 36},
    {KindAzteque, {0xFF, 0xFF, 0xFF, 0xF0}, 90},
    {KindCarre, {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}, 140},
    {KindHexagonal1, {0xFF, 0xFF, 0xFF, 0xFF, 0xF8}, 138},
    {KindLamTurki, {0xFF, 0xFF, 0xE0}, 54},
    {KindWiegleb, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF8}, 108},
    {KindContinental, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80}, 100},
    {KindInca, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF8}, 168},
    {KindStellar, {0xFF, 0xFF, 0xFF, 0xFF, 0xF8}, 126},
    {KindHexagonal2, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF8}, 258},
    {KindMaya, {0xFF, 0xFF, 0xF8}, 60},
    {KindSquare, {0xFF, 0xFF, 0xFF, 0xFF, 0xF0}, 96},
    {KindOlmec, {0xFF, 0xFF, 0xFF, 0xFF, 0xF0}, 126},
};

class EveryKind : public testing::TestWithParam<uint8_t> {};

TEST_P(EveryKind, FullPositionAndJumpCount) {
  const uint8_t kind = GetParam();
  const auto it = std::find_if(std::begin(kFullCases), std::end(kFullCases),
                               [&](const TFullCase& c) { return c.Kind == kind; });
  ASSERT_NE(it, std::end(kFullCases));
  TBoard board = NewBoard(kind);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Kind(), kind);
  board->Fill();
  EXPECT_EQ(Bytes(*board), it->Full);
  EXPECT_EQ(board->CountPegs(), HoleCount(kind));
  EXPECT_EQ(HoleBits(*board).size(), HoleCount(kind));
  EXPECT_EQ(static_cast<int>(AllJumps(kind).size()), it->Jumps);
  if (!IsGridKind(kind)) {
    EXPECT_EQ(JumpCount(kind), it->Jumps);
  }
  // A full board cannot move; Invert of it is the empty board.
  EXPECT_EQ(board->CountMoves(), 0);
  board->Invert();
  EXPECT_EQ(board->CountPegs(), 0);
  EXPECT_EQ(Bytes(*board), std::vector<int>(PositionBytes(kind), 0));
}

// The three holes of a jump lie on one straight line, the middle one between the two
// others, and no other hole of the board lies between them: a jump never skips a hole.
TEST_P(EveryKind, EveryJumpRunsOverNeighboursOnOneLine) {
  const uint8_t kind = GetParam();
  TBoard board = NewBoard(kind);
  const std::vector<uint8_t> holes = HoleBits(*board);
  // On the regular lattices the step is one lattice step; Lam-Turki's lines are spaced
  // irregularly, so only the general rule holds there.
  const bool lattice = kind != KindLamTurki;
  for (const TJump& jump : AllJumps(kind)) {
    SCOPED_TRACE(testing::Message()
                 << "jump " << int(jump.From) << " " << int(jump.Over) << " " << int(jump.To));
    ASSERT_TRUE(std::count(holes.begin(), holes.end(), jump.From));
    ASSERT_TRUE(std::count(holes.begin(), holes.end(), jump.Over));
    ASSERT_TRUE(std::count(holes.begin(), holes.end(), jump.To));
    const TLatticeXY a = LatticeXY(*board, jump.From);
    const TLatticeXY b = LatticeXY(*board, jump.Over);
    const TLatticeXY c = LatticeXY(*board, jump.To);
    const int abX = b.X - a.X, abY = b.Y - a.Y, acX = c.X - a.X, acY = c.Y - a.Y;
    EXPECT_EQ(abX * acY - abY * acX, 0) << "not on one line";
    const int dot = abX * acX + abY * acY;
    const int length = acX * acX + acY * acY;
    EXPECT_GT(dot, 0) << "middle hole not between";
    EXPECT_LT(dot, length) << "middle hole not between";
    for (uint8_t h : holes) {
      if (h == jump.From || h == jump.Over || h == jump.To) continue;
      const TLatticeXY p = LatticeXY(*board, h);
      const int apX = p.X - a.X, apY = p.Y - a.Y;
      const int along = apX * acX + apY * acY;
      EXPECT_FALSE(apX * acY - apY * acX == 0 && along > 0 && along < length)
          << "hole " << int(h) << " lies between";
    }
    if (lattice) {
      EXPECT_EQ(abX, c.X - b.X);
      EXPECT_EQ(abY, c.Y - b.Y);
      const bool row = std::abs(abX) == 2 && abY == 0;
      const bool slope = std::abs(abX) == 1 && std::abs(abY) == 25;
      const bool column = abX == 0 && std::abs(abY) == 25;
      const bool squareLattice =
          IsGridKind(kind) || kind == KindWiegleb || kind == KindContinental || kind == KindSquare;
      EXPECT_TRUE(row || (squareLattice ? column : slope)) << "not a lattice step";
    }
  }
}

// Every line of three is listed once in each direction, and nothing else.
TEST_P(EveryKind, EveryJumpIsListedOnceWithItsReverse) {
  std::set<std::tuple<int, int, int>> seen;
  const std::vector<TJump> jumps = AllJumps(GetParam());
  for (const TJump& j : jumps) EXPECT_TRUE(seen.insert({j.From, j.Over, j.To}).second);
  for (const TJump& j : jumps) EXPECT_TRUE(seen.count({j.To, j.Over, j.From}));
}

TEST_P(EveryKind, NewSameKindIsAnEmptyBoardOfTheKind) {
  const uint8_t kind = GetParam();
  TBoard board = NewBoard(kind);
  board->Fill();
  TBoard other = board->NewSameKind();
  EXPECT_EQ(other->Kind(), kind);
  EXPECT_EQ(other->CountPegs(), 0);
  TBoard empty = NewBoard(kind);
  EXPECT_TRUE(other->Equals(*empty));
}

// With only one hole empty, the playable jumps are those into it.
TEST_P(EveryKind, CountMovesWithOneHoleEmpty) {
  const uint8_t kind = GetParam();
  const std::vector<TJump> jumps = AllJumps(kind);
  TBoard board = NewBoard(kind);
  for (uint8_t hole : HoleBits(*board)) {
    board->Fill();
    board->ClearPeg(hole);
    const auto into =
        std::count_if(jumps.begin(), jumps.end(), [&](const TJump& j) { return j.To == hole; });
    EXPECT_EQ(board->CountMoves(), into) << "hole " << int(hole);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, testing::ValuesIn(AllKinds()), KindTestName);

class TableKind : public testing::TestWithParam<uint8_t> {};

// The jump table is ordered by ascending from-hole number, and each entry reads back
// through JumpEntry as three bytes.
TEST_P(TableKind, JumpTableByAscendingFromHole) {
  TBoard board = NewBoard(GetParam());
  const TSolitaireHexagonaux& table = Table(*board);
  const std::vector<TJump>& jumps = table.Data().Jumps;
  for (size_t i = 0; i < jumps.size(); ++i) {
    EXPECT_EQ(table.JumpEntry(3 * i), jumps[i].From);
    EXPECT_EQ(table.JumpEntry(3 * i + 1), jumps[i].Over);
    EXPECT_EQ(table.JumpEntry(3 * i + 2), jumps[i].To);
    if (i > 0) {
      EXPECT_LE(table.HoleOfBit(jumps[i - 1].From), table.HoleOfBit(jumps[i].From));
    }
  }
}

// Hole numbers and bit indices convert both ways, and only the bits of holes are holes.
TEST_P(TableKind, BitOfHoleAndHoleOfBitAreInverse) {
  const uint8_t kind = GetParam();
  TBoard board = NewBoard(kind);
  const TSolitaireHexagonaux& table = Table(*board);
  std::set<uint8_t> bits;
  for (uint8_t h = 0; h < HoleCount(kind); ++h) {
    const uint8_t bit = table.BitOfHole(h);
    EXPECT_LT(bit, 8 * PositionBytes(kind));
    EXPECT_TRUE(table.IsHole(bit));
    EXPECT_EQ(table.HoleOfBit(bit), h);
    bits.insert(bit);
    if (kind != KindWiegleb) {
      EXPECT_EQ(bit, TSolitaireHexagonaux::DefaultBitOfHole(h));
    }
  }
  EXPECT_EQ(bits.size(), HoleCount(kind));
  for (uint8_t b = 0; b < 8 * PositionBytes(kind); ++b)
    EXPECT_EQ(table.IsHole(b), bits.count(b) == 1) << "bit " << int(b);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TableKind, testing::ValuesIn(TableKinds()), KindTestName);

// Wiegleb keeps its holes in five blocks of nine; a position of it reads the same in
// every program that shares its files only when this order is exact.
TEST(WieglebStorage, HolesTakeTheirStorageRanks) {
  TBoard board = NewBoard(KindWiegleb);
  const TSolitaireHexagonaux& table = Table(*board);
  const int order[45] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  18, 27, 10, 19, 28,
                         11, 20, 29, 42, 43, 44, 39, 40, 41, 36, 37, 38, 12, 13, 14,
                         21, 22, 23, 30, 31, 32, 15, 16, 17, 24, 25, 26, 33, 34, 35};
  for (int rank = 0; rank < 45; ++rank)
    EXPECT_EQ(table.BitOfHole(order[rank]), 8 * (rank / 8) + 7 - rank % 8) << "rank " << rank;
  // Hole 10, column 1 of row 3, has rank 12: the value 8 of the second byte.
  board->SetPeg(table.BitOfHole(10));
  EXPECT_EQ(Bytes(*board), (std::vector<int>{0, 0x08, 0, 0, 0, 0}));
}

// Every table type, built directly, with and without a source board.
TEST(TableConstructors, CopyTheSourceOrStartEmpty) {
  using TMake = std::function<TBoard(const TSolitaire*)>;
  const std::map<uint8_t, TMake> makers = {
      {KindEgyptien, [](const TSolitaire* s) { return std::make_unique<TSolitaireEgyptien>(s); }},
      {KindAzteque, [](const TSolitaire* s) { return std::make_unique<TSolitaireAzteque>(s); }},
      {KindHexagonal1,
       [](const TSolitaire* s) { return std::make_unique<TSolitaireHexagonal1>(s); }},
      {KindLamTurki, [](const TSolitaire* s) { return std::make_unique<TSolitaireLamTurki>(s); }},
      {KindWiegleb, [](const TSolitaire* s) { return std::make_unique<TSolitaireWiegleb>(s); }},
      {KindContinental,
       [](const TSolitaire* s) { return std::make_unique<TSolitaireContinental>(s); }},
      {KindInca, [](const TSolitaire* s) { return std::make_unique<TSolitaireInca>(s); }},
      {KindStellar, [](const TSolitaire* s) { return std::make_unique<TSolitaireStellar>(s); }},
      {KindHexagonal2,
       [](const TSolitaire* s) { return std::make_unique<TSolitaireHexagonal2>(s); }},
      {KindMaya, [](const TSolitaire* s) { return std::make_unique<TSolitaireMaya>(s); }},
      {KindSquare, [](const TSolitaire* s) { return std::make_unique<TSolitaireSquare>(s); }},
      {KindOlmec, [](const TSolitaire* s) { return std::make_unique<TSolitaireOlmec>(s); }},
  };
  std::mt19937 random(7);
  for (const auto& [kind, make] : makers) {
    SCOPED_TRACE(KindName(kind));
    TBoard source = RandomBoard(kind, random);
    TBoard copy = make(source.get());
    EXPECT_EQ(copy->Kind(), kind);
    EXPECT_TRUE(copy->Equals(*source));
    TBoard fresh = make(nullptr);
    EXPECT_EQ(fresh->Kind(), kind);
    EXPECT_EQ(fresh->CountPegs(), 0);
  }
  EXPECT_EQ(NewBoard(0), nullptr);
  EXPECT_EQ(NewBoard(16), nullptr);
}

}  // namespace
}  // namespace kel::test
