#include <gtest/gtest.h>

#include "TestBoards.h"
#include "engine/THistory.h"

namespace kel::test {
namespace {

TEST(History, ResetAndAppendKeepTheLinks) {
  TBoard board = FullGridBoardWithout(KindAnglais, {{3, 3}});
  THistory history(*board);
  EXPECT_EQ(history.Head(), history.Tail());
  EXPECT_TRUE(history.Head()->Position->Equals(*board));
  EXPECT_NE(history.Head()->Position.get(), board.get());  // a copy, owned by the node

  board->ClearPeg(TSolitaireClassique::CellBit(3, 1));
  history.AppendHistory(*board);
  EXPECT_EQ(history.Count(), 2u);
  EXPECT_EQ(history.Tail()->Previous, history.Head());
  EXPECT_EQ(history.Head()->Next, history.Tail());
  EXPECT_EQ(history.Tail()->Next, nullptr);
  EXPECT_TRUE(history.Tail()->Position->Equals(*board));

  history.ResetHistory(*board);
  EXPECT_EQ(history.Head(), history.Tail());
  EXPECT_EQ(history.Head()->Next, nullptr);
  EXPECT_TRUE(history.Head()->Position->Equals(*board));
}

TEST(History, ResetToAnotherKindReplacesTheHeadsBoard) {
  TBoard english = NewBoard(KindAnglais);
  THistory history(*english);
  history.AppendHistory(*english);
  TBoard square = NewBoard(KindCarre);
  square->Fill();
  history.ResetHistory(*square);
  EXPECT_EQ(history.Head()->Position->Kind(), KindCarre);
  EXPECT_EQ(history.Head()->Position->CountPegs(), 49);
}

TEST(History, RemoveTailAndReverse) {
  TBoard board = NewBoard(KindCarre);
  THistory history(*board);
  for (int i = 0; i < 5; ++i) {
    board->SetPeg(TSolitaireClassique::CellBit(i, 0));
    history.AppendHistory(*board);
  }
  history.Reverse();
  EXPECT_EQ(history.Head()->Position->CountPegs(), 5);
  EXPECT_EQ(history.Tail()->Position->CountPegs(), 0);
  EXPECT_EQ(history.Head()->Previous, nullptr);
  int expected = 5;
  for (THistoryNode* node = history.Head(); node; node = node->Next) {
    EXPECT_EQ(node->Position->CountPegs(), expected--);
    if (node->Next) {
      EXPECT_EQ(node->Next->Previous, node);
    }
  }
  while (history.RemoveTail()) {
  }
  EXPECT_EQ(history.Count(), 1u);
  EXPECT_FALSE(history.RemoveTail());
}

TEST(History, LongGamesResetManyTimesReleaseEverything) {
  // Leaks would be reported by the sanitizer build of the tests.
  TBoard board = NewBoard(KindAnglais);
  THistory history(*board);
  for (int round = 0; round < 200; ++round) {
    for (int i = 0; i < 40; ++i) history.AppendHistory(*board);
    history.ResetHistory(*board);
  }
  EXPECT_EQ(history.Count(), 1u);
}

}  // namespace
}  // namespace kel::test
