// The request record: decoding, and the checks that turn bad records away.
#include <gtest/gtest.h>

#include "SolverTestSupport.h"
#include "solver/SolverProtocol.h"

namespace kel::solver {
namespace {

constexpr uint64_t kEnglishCentre = 0x08ull << 24;  // cell (3, 3)

TRequest EnglishCentral() {
  TRequest r;
  r.Window = 7;
  r.ReplyPipe = 9;
  r.Kind = KindAnglais;
  const uint64_t start = test::FullOf(KindAnglais) & ~kEnglishCentre;
  for (int i = 0; i < 8; ++i) {
    r.Start[i] = static_cast<uint8_t>(start >> (8 * i));
    r.Target[i] = static_cast<uint8_t>(kEnglishCentre >> (8 * i));
  }
  r.StartPegs = 32;
  r.TargetPegs = 1;
  r.Pattern = 1;
  r.Depth = 90;
  return r;
}

TEST(Request, DecodesTheLittleEndianLayout) {
  uint8_t bytes[RequestSize];
  for (size_t i = 0; i < RequestSize; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
  const TRequest r = DecodeRequest(bytes);
  EXPECT_EQ(r.Window, 0x04030201);
  EXPECT_EQ(r.ReplyPipe, 0x08070605);
  EXPECT_EQ(r.Kind, 9);
  EXPECT_EQ(r.StartPegs, 10);
  EXPECT_EQ(r.TargetPegs, 11);
  EXPECT_EQ(r.Pass, 12);
  EXPECT_EQ(r.Pattern, 13);
  EXPECT_EQ(r.Recurse, 14);
  EXPECT_EQ(r.Depth, 0x100F);
  EXPECT_EQ(r.Start[0], 17);
  EXPECT_EQ(r.Target[7], 32);
  EXPECT_EQ(r.Marked[7], 40);
  uint8_t again[RequestSize];
  EncodeRequest(r, again);
  EXPECT_EQ(std::vector<uint8_t>(again, again + RequestSize),
            std::vector<uint8_t>(bytes, bytes + RequestSize));
}

struct TRequestCase {
  const char* Name;
  void (*Change)(TRequest&);
  TRequestError Expected;
};

const TRequestCase kRequestCases[] = {
    {"Good", [](TRequest&) {}, TRequestError::None},
    {"GarbageAfterThePositionIsIgnored",
     [](TRequest& r) { r.Start[7] = r.Target[7] = r.Marked[7] = 0xFF; }, TRequestError::None},
    {"OneSinglePegAnywhere",
     [](TRequest& r) {
       r.Pattern = 0;
       r.Target[3] = 0xFF;  // the target board is not used
     },
     TRequestError::None},
    {"OtherKindThanTheBoard", [](TRequest& r) { r.Kind = KindFrancais; }, TRequestError::Kind},
    {"PatternTwo", [](TRequest& r) { r.Pattern = 2; }, TRequestError::Flag},
    {"RecurseTwo", [](TRequest& r) { r.Recurse = 2; }, TRequestError::Flag},
    {"StartPegOutsideTheCross", [](TRequest& r) { r.Start[0] |= 0x01; },
     TRequestError::StartOffBoard},
    {"StartPegInTheUnusedBit", [](TRequest& r) { r.Start[2] |= 0x80; },
     TRequestError::StartOffBoard},
    {"TargetPegOutsideTheCross", [](TRequest& r) { r.Target[6] |= 0x40; },
     TRequestError::TargetOffBoard},
    {"MarkedPegOutsideTheCross", [](TRequest& r) { r.Marked[1] |= 0x02; },
     TRequestError::MarkedOffBoard},
    {"StartCountTooHigh", [](TRequest& r) { r.StartPegs = 33; }, TRequestError::StartCount},
    {"StartCountZero", [](TRequest& r) { r.StartPegs = 0; }, TRequestError::StartCount},
    {"TargetCountWrong", [](TRequest& r) { r.TargetPegs = 2; }, TRequestError::TargetCount},
    {"OnePegWithTwoTargetPegs",
     [](TRequest& r) {
       r.Pattern = 0;
       r.TargetPegs = 2;
     },
     TRequestError::TargetCount},
};

class RequestCheck : public testing::TestWithParam<TRequestCase> {};

TEST_P(RequestCheck, Answers) {
  TRequest r = EnglishCentral();
  GetParam().Change(r);
  const auto geometry = TGeometry::Build(KindAnglais);
  TProblem problem;
  EXPECT_EQ(CheckRequest(r, *geometry, problem), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Records, RequestCheck, testing::ValuesIn(kRequestCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Request, GoodRecordMakesTheProblem) {
  TRequest r = EnglishCentral();
  r.Marked[2] = 0x01;  // (0, 2), a peg of the start
  const auto geometry = TGeometry::Build(KindAnglais);
  TProblem problem;
  ASSERT_EQ(CheckRequest(r, *geometry, problem), TRequestError::None);
  EXPECT_FALSE(problem.OnePeg);
  EXPECT_EQ(problem.Start, test::FullOf(KindAnglais) & ~kEnglishCentre);
  EXPECT_EQ(problem.Target, kEnglishCentre);
  EXPECT_EQ(problem.Marked, 0x01ull << 16);
}

TEST(Request, EffortGrowsWithTheSlider) {
  EXPECT_LT(NodeBudgetForDepth(90), NodeBudgetForDepth(2590));
  EXPECT_LT(NodeBudgetForDepth(2590), NodeBudgetForDepth(62590));
  EXPECT_EQ(NodeBudgetForDepth(0), NodeBudgetForDepth(90));
  EXPECT_EQ(NodeBudgetForDepth(65535), NodeBudgetForDepth(62590));
}

struct TFinalCase {
  const char* Name;
  TOutcome Outcome;
  uint8_t Pass, Symmetries;
  uint32_t Message;
  int32_t LParam;
};

const TFinalCase kFinalCases[] = {
    {"Solved", TOutcome::Solved, 0, 8, MessageFinished, 1},
    {"Impossible", TOutcome::Impossible, 3, 8, MessageFinished, 5},
    {"OutOfMemory", TOutcome::OutOfMemory, 0, 6, MessageFinished, 7},
    {"GaveUpFirstPass", TOutcome::GaveUp, 0, 8, MessageNextSymmetry, 0},
    {"GaveUpLastButOne", TOutcome::GaveUp, 6, 8, MessageNextSymmetry, 0},
    {"GaveUpLastSquare", TOutcome::GaveUp, 7, 8, MessageFinished, 3},
    {"GaveUpLastHexagon", TOutcome::GaveUp, 11, 12, MessageFinished, 3},
    {"GaveUpPastTheLast", TOutcome::GaveUp, 40, 6, MessageFinished, 3},
};

class FinalMessageOf : public testing::TestWithParam<TFinalCase> {};

TEST_P(FinalMessageOf, Outcome) {
  const TFinalCase& c = GetParam();
  const TFinalMessage m = FinalMessage(c.Outcome, c.Pass, c.Symmetries);
  EXPECT_EQ(m.Message, c.Message);
  EXPECT_EQ(m.LParam, c.LParam);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FinalMessageOf, testing::ValuesIn(kFinalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Message, IsTwelveLittleEndianBytes) {
  uint8_t bytes[MessageSize];
  EncodeMessage(MessageProgress, 0x01020304, bytes);
  const uint8_t expected[MessageSize] = {0x11, 0x04, 0, 0, 0, 0, 0, 0, 0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + MessageSize),
            std::vector<uint8_t>(expected, expected + MessageSize));
}

}  // namespace
}  // namespace kel::solver
