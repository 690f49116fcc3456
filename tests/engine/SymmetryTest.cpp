#include <gtest/gtest.h>

#include <random>

#include "TestBoards.h"
#include "engine/TEngineMessages.h"
#include "engine/THistory.h"

namespace kel::test {
namespace {

using Cell = std::pair<int, int>;

TBoard Turned(uint8_t kind, Cell peg, uint8_t code) {
  TBoard board = GridBoard(kind, {peg});
  board->Transform(code);
  return board;
}

TEST(GridSymmetries, SinglePegOnTheTopArm) {
  struct Case {
    uint8_t code;
    Cell image;
  };
  const Case cases[] = {{0, {3, 0}}, {1, {0, 3}}, {2, {3, 0}}, {3, {3, 6}},
                        {4, {6, 3}}, {5, {6, 3}}, {6, {3, 6}}, {7, {0, 3}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Pegs(*Turned(KindAnglais, {3, 0}, c.code)), (std::vector<Cell>{c.image}))
        << "code " << int(c.code);
  }
  // The top-right corner of the square goes to the top-left corner.
  EXPECT_EQ(Pegs(*Turned(KindCarre, {6, 0}, 1)), (std::vector<Cell>{{0, 0}}));
  EXPECT_EQ(Pegs(*Turned(KindCarre, {6, 0}, 2)), (std::vector<Cell>{{0, 0}}));
  // A code beyond the group changes nothing.
  EXPECT_EQ(Pegs(*Turned(KindAnglais, {3, 0}, 8)), (std::vector<Cell>{{3, 0}}));
}

TBoard RandomBoard(uint8_t kind, std::mt19937& random) {
  TBoard board = NewBoard(kind);
  board->Fill();
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y)
      if (random() % 2) board->ClearPeg(TSolitaireClassique::CellBit(x, y));
  return board;
}

class GridGroupLaws : public testing::TestWithParam<uint8_t> {};

TEST_P(GridGroupLaws, EveryCodeIsUndoneByItsInverse) {
  const uint8_t kind = GetParam();
  std::mt19937 random(kind);
  for (int trial = 0; trial < 20; ++trial) {
    TBoard board = RandomBoard(kind, random);
    TBoard copy = board->NewSameKind();
    copy->CopyFrom(*board).Rotate().Rotate().Rotate().Rotate();
    EXPECT_TRUE(copy->Equals(*board));
    copy->Mirror().Mirror();
    EXPECT_TRUE(copy->Equals(*board));
    for (uint8_t code = 0; code < 8; ++code) {
      THistory history(*board);
      history.Head()->Position->Transform(code);
      board->TransformList(history.Head(), code);
      EXPECT_TRUE(history.Head()->Position->Equals(*board)) << "code " << int(code);
      // The image is found again by its code, or by a smaller one that gives the same.
      TBoard image = board->NewSameKind();
      image->CopyFrom(*board).Transform(code);
      const uint8_t found = image->SymmetryIndex(*board);
      ASSERT_LT(found, 8);
      TBoard check = board->NewSameKind();
      check->CopyFrom(*board).Transform(found);
      EXPECT_TRUE(check->Equals(*image));
      EXPECT_LE(found, code);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Grid, GridGroupLaws, testing::Values(KindAnglais, KindFrancais, KindCarre),
                         [](const auto& info) {
                           return std::string(KindInfo(info.param).TypeName);
                         });

TEST(GridSymmetries, SymmetryIndexAnswers) {
  TBoard full = NewBoard(KindAnglais);
  full->Fill();
  TBoard turned = full->NewSameKind();
  turned->CopyFrom(*full).Rotate();
  EXPECT_EQ(full->SymmetryIndex(*turned), 0);  // the full board is fixed by everything
  TBoard empty = NewBoard(KindAnglais);
  EXPECT_EQ(empty->SymmetryIndex(*empty), 0);

  // A top-arm peg is fixed by the mirror: rotating it once answers the rotation.
  TBoard top = GridBoard(KindAnglais, {{3, 0}});
  TBoard left = GridBoard(KindAnglais, {{0, 3}});
  EXPECT_EQ(left->SymmetryIndex(*top), 1);
  EXPECT_EQ(top->SymmetryIndex(*left), 4);

  TBoard two = GridBoard(KindAnglais, {{3, 0}, {3, 1}});
  EXPECT_EQ(two->SymmetryIndex(*top), 8);  // different peg counts
  EXPECT_EQ(top->SymmetryIndex(*two), 8);
  EXPECT_EQ(Pegs(*two), (std::vector<Cell>{{3, 0}, {3, 1}}));  // other is left unchanged
}

TEST(GridSymmetries, RotateMovesTheTopArmToTheLeftArm) {
  TBoard arm = GridBoard(KindAnglais, {{2, 0}, {3, 0}, {4, 0}, {2, 1}, {3, 1}, {4, 1}});
  arm->Rotate();
  EXPECT_EQ(Pegs(*arm), (std::vector<Cell>{{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}}));
}

TEST(GridSymmetries, TransformListWithABadCodeReportsEveryNodeAndKeepsIt) {
  std::vector<std::string> messages;
  TMessageHandler previous =
      SetFatalMessageHandler([&](const std::string& caption, const std::string& text) {
        messages.push_back(caption + "|" + text);
      });
  TBoard board = GridBoard(KindAnglais, {{3, 0}});
  THistory history(*board);
  board->SetPeg(TSolitaireClassique::CellBit(3, 1));
  history.AppendHistory(*board);
  board->TransformList(history.Head(), 8);
  SetFatalMessageHandler(previous);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Fatal Error !|Y'a un truc qui chie en ce bas monde !");
  EXPECT_EQ(Pegs(*history.Head()->Position), (std::vector<Cell>{{3, 0}}));
  EXPECT_EQ(history.Tail()->Position->CountPegs(), 2);
}

}  // namespace
}  // namespace kel::test
