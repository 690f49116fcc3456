#include <gtest/gtest.h>

#include "boards/Boards.h"

TEST(Smoke, EnglishFull) {
  auto b = kel::NewBoard(1);
  b->Fill();
  EXPECT_EQ(b->CountPegs(), 33);
}
