#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TestBoards.h"
#include "engine/TRandom.h"
#include "support/RecordingSurface.h"

namespace kel::test {
namespace {

constexpr int kColour = 4;
constexpr int kSpriteRow = sheet::SpritesTop + 25 * kColour;

// The three blits of one hole drawn at cell (x, y) of a grid kind (offset 25, 25).
std::vector<TBlit> CellBlits(int x, int y, bool peg) {
  const int dx = BoardPictureLeft + 25 + 25 * x;
  const int dy = BoardPictureTop + 25 + 25 * y;
  return {{TRasterOp::Copy, dx, dy, 25, 25, 25 + 25 * x, 25 + 25 * y},
          {TRasterOp::And, dx, dy, 25, 25, peg ? 25 : 75, kSpriteRow},
          {TRasterOp::Or, dx, dy, 25, 25, peg ? 0 : 50, kSpriteRow}};
}

TEST(GridDrawing, PickUpDrawsTheHoleEmpty) {
  TBoard board = FullGridBoardWithout(KindAnglais, {{3, 3}});
  TRecordingSurface surface;
  EXPECT_TRUE(board->PickUpAt(3, 1, kColour, surface));
  EXPECT_EQ(surface.blits, CellBlits(3, 1, false));
  EXPECT_TRUE(board->HasPeg(TSolitaireClassique::CellBit(3, 1)));  // not moved yet
  surface.blits.clear();
  EXPECT_FALSE(board->PickUpAt(3, 3, kColour, surface));
  EXPECT_FALSE(board->PickUpAt(0, 0, kColour, surface));
  EXPECT_TRUE(surface.blits.empty());
}

TEST(GridDrawing, PlayJumpDrawsTheJumpedHoleAndTheDestination) {
  TBoard board = FullGridBoardWithout(KindAnglais, {{3, 3}});
  TRecordingSurface surface;
  board->PlayJump(3, 3, 3, 1, 0, kColour, surface);
  std::vector<TBlit> expected = CellBlits(3, 2, false);
  for (const TBlit& blit : CellBlits(3, 3, true)) expected.push_back(blit);
  EXPECT_EQ(surface.blits, expected);
}

TEST(GridDrawing, DrawBoardCoversTheRingAndEveryCellOnce) {
  TBoard board = FullGridBoardWithout(KindAnglais, {{3, 3}});
  TRecordingSurface surface;
  board->DrawBoard(surface, kColour);
  std::set<std::pair<int, int>> textures;
  int pegs = 0, holes = 0;
  for (const TBlit& blit : surface.blits) {
    if (blit.Op == TRasterOp::Copy) {
      EXPECT_EQ(blit.DstX - BoardPictureLeft, blit.SrcX);  // the texture stays continuous
      EXPECT_EQ(blit.DstY - BoardPictureTop, blit.SrcY);
      EXPECT_TRUE(textures.insert({blit.SrcX, blit.SrcY}).second);
    } else if (blit.Op == TRasterOp::Or) {
      (blit.SrcX == 0 ? pegs : holes)++;
    }
  }
  EXPECT_EQ(textures.size(), 81u);  // the outer ring and the 49 cells
  EXPECT_EQ(pegs, 32);
  EXPECT_EQ(holes, 1);
}

TEST(GridDrawing, RedrawChangesTouchesOnlyTheChangedHoles) {
  TBoard before = FullGridBoardWithout(KindAnglais, {{3, 3}});
  TBoard after = before->NewSameKind();
  after->CopyFrom(*before);
  TRecordingSurface ignored;
  after->PlayJump(3, 3, 3, 1, 0, kColour, ignored);
  TRecordingSurface surface;
  after->RedrawChanges(surface, *before, kColour);
  ASSERT_EQ(surface.blits.size(), 9u);
  std::set<std::pair<int, int>> cells;
  for (size_t i = 0; i < 9; i += 3) {
    const TBlit& texture = surface.blits[i];
    const int x = (texture.SrcX - 25) / 25, y = (texture.SrcY - 25) / 25;
    cells.insert({x, y});
    const bool peg = after->HasPeg(TSolitaireClassique::CellBit(x, y));
    EXPECT_EQ(std::vector<TBlit>(surface.blits.begin() + i, surface.blits.begin() + i + 3),
              CellBlits(x, y, peg));
  }
  EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{3, 1}, {3, 2}, {3, 3}}));
}

TEST(GridDrawing, RandomOrdersAreRepeatablePermutations) {
  ResetRandom();
  const auto first = RandomCellOrder();
  ResetRandom();
  EXPECT_EQ(RandomCellOrder(), first);
  EXPECT_EQ(std::set(first.begin(), first.end()).size(), 49u);
  const auto permutation = RandomPermutation(64);
  EXPECT_EQ(std::set(permutation.begin(), permutation.end()).size(), 64u);
}

// The state drawn for each marker of a small picture, by cell.
std::map<std::pair<int, int>, int> MarkerStates(const TRecordingSurface& surface, int X, int Y,
                                                int imageX) {
  std::map<std::pair<int, int>, int> states;
  for (const TBlit& blit : surface.blits) {
    if (blit.Op != TRasterOp::Or) continue;
    EXPECT_EQ(blit.SrcX, imageX);
    EXPECT_EQ(blit.Width, 16);
    // Invert the 16/25 scale: the marker of cell x is at ((25 + 25x) * 16) / 25.
    const int x = ((blit.DstX - X) * 25 + 24) / 16 / 25 - 1;
    const int y = ((blit.DstY - Y) * 25 + 24) / 16 / 25 - 1;
    EXPECT_EQ(blit.DstX - X, (25 + 25 * x) * 16 / 25);
    EXPECT_EQ(blit.DstY - Y, (25 + 25 * y) * 16 / 25);
    states[{x, y}] = (blit.SrcY - sheet::MarkersTop) / 16;
  }
  return states;
}

TEST(GridSmallPictures, DeBruijnMapOfTheCentralStart) {
  TBoard board = FullGridBoardWithout(KindAnglais, {{3, 3}});
  TBoard scratch = board->NewSameKind();
  TRecordingSurface surface;
  board->DrawDeBruijnMap(10, 20, surface, *scratch);
  const auto states = MarkerStates(surface, 10, 20, sheet::DeBruijnMarkerX);
  ASSERT_EQ(states.size(), 49u);
  std::set<std::pair<int, int>> red;
  int blank = 0;
  for (auto [cell, state] : states) {
    if (state == 1) red.insert(cell);
    blank += state == 2;
  }
  EXPECT_EQ(red, (std::set<std::pair<int, int>>{{3, 0}, {0, 3}, {3, 3}, {6, 3}, {3, 6}}));
  EXPECT_EQ(blank, 16);
}

TEST(GridSmallPictures, TargetMiniatureStates) {
  TBoard target = GridBoard(KindAnglais, {{3, 3}, {2, 2}});
  TBoard marked = GridBoard(KindAnglais, {{2, 2}});
  TBoard shape = NewBoard(KindAnglais);
  TRecordingSurface withMarked, withoutMarked;
  target->DrawTargetMiniature(0, 0, withMarked, *shape, marked.get());
  target->DrawTargetMiniature(0, 0, withoutMarked, *shape, nullptr);
  auto states = MarkerStates(withMarked, 0, 0, sheet::TargetMarkerX);
  EXPECT_EQ((states[{3, 3}]), 1);
  EXPECT_EQ((states[{2, 2}]), 2);
  EXPECT_EQ((states[{3, 4}]), 0);
  EXPECT_EQ((states[{0, 0}]), 3);
  for (auto [cell, state] : MarkerStates(withoutMarked, 0, 0, sheet::TargetMarkerX))
    EXPECT_NE(state, 2) << cell.first << "," << cell.second;
}

TEST(GridTargetEditor, ClickCyclesEmptyPegMarked) {
  TBoard editor = NewBoard(KindAnglais);
  TBoard target = NewBoard(KindAnglais);
  TBoard marked = NewBoard(KindAnglais);
  const uint8_t bit = TSolitaireClassique::CellBit(3, 0);
  const int expected[][2] = {{1, 0}, {1, 1}, {0, 0}, {1, 0}};
  for (const auto& e : expected) {
    EXPECT_TRUE(editor->EditTargetAt(3, 0, *target, *marked));
    EXPECT_EQ(target->HasPeg(bit), e[0] == 1);
    EXPECT_EQ(marked->HasPeg(bit), e[1] == 1);
  }
  EXPECT_FALSE(editor->EditTargetAt(0, 0, *target, *marked));
  EXPECT_FALSE(editor->EditTargetAt(7, 7, *target, *marked));
  EXPECT_EQ(target->CountPegs(), 1);
  EXPECT_EQ(marked->CountPegs(), 0);
}

}  // namespace
}  // namespace kel::test
