#include <gtest/gtest.h>

#include "TestBoards.h"
#include "engine/TProblemParameters.h"

namespace kel::test {
namespace {

const std::string Empty(1, TextEmptyHole), Peg(1, TextPeg);

TEST(GridTextPicture, RowsAreEightCharacters) {
  TBoard board = FullGridBoardWithout(KindAnglais, {{3, 0}});
  TProblemParameters parameters;
  parameters.ResetProblem(*board);
  std::string row0;
  board->WriteTextPicture(parameters, 0, row0);
  EXPECT_EQ(row0, "  " + Peg + Empty + Peg + "   ");
  for (int row = 0; row < 7; ++row) {
    std::string text;
    board->WriteTextPicture(parameters, row, text);
    EXPECT_EQ(text.size(), 8u);
  }
}

TEST(GridTextPicture, MarkedPegsPrintOnlyWhenAsked) {
  TBoard board = NewBoard(KindAnglais);
  TProblemParameters parameters;
  parameters.ResetProblem(*board);
  parameters.MarkedBoard->SetPeg(TSolitaireClassique::CellBit(2, 0));
  std::string plain, marked;
  board->WriteTextPicture(parameters, 0, plain);
  parameters.PrintMarked = true;
  board->WriteTextPicture(parameters, 0, marked);
  EXPECT_EQ(plain, "  " + Empty + Empty + Empty + "   ");
  EXPECT_EQ(marked, "  o" + Empty + Empty + "   ");
}

TEST(GridTextPicture, PairPutsTheArrowOnTheFourthLine) {
  TBoard left = FullGridBoardWithout(KindAnglais, {{3, 3}});
  TBoard right = GridBoard(KindAnglais, {{3, 3}});
  TBoard marked = NewBoard(KindAnglais);
  std::string text;
  left->WriteTextPair(false, *marked, *left, *right, text);
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    lines.push_back(text.substr(start, end - start));
  ASSERT_EQ(lines.size(), 7u);
  for (int y = 0; y < 7; ++y) {
    EXPECT_EQ(lines[y].size(), 19u) << y;
    EXPECT_EQ(lines[y].substr(7, 5), y == 3 ? " ==> " : "     ");
  }
  EXPECT_EQ(lines[3], Peg + Peg + Peg + Empty + Peg + Peg + Peg + " ==> " + Empty + Empty + Empty +
                          Peg + Empty + Empty + Empty);
  EXPECT_EQ(lines[0], "  " + Peg + Peg + Peg + "         " + Empty + Empty + Empty + "  ");
}

}  // namespace
}  // namespace kel::test
