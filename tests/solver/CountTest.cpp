// Level counts against a plain breadth-first search over the engine's board objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "SolverTestSupport.h"
#include "solver/SolverCount.h"

namespace kel::solver {
namespace {

constexpr uint64_t Cell(int x, int y) {
  return uint64_t{1} << (8 * y + x);
}

struct TCountCase {
  const char* Name;
  uint8_t Kind;
  uint64_t Vacated;      // start: the full board without these holes
  int Levels;            // -1: every level
  size_t MemoryMib = 0;  // 0: the default
};

void PrintTo(const TCountCase& row, std::ostream* out) {
  *out << row.Name;
}

const TCountCase kCases[] = {
    {"EnglishCentre", KindAnglais, Cell(3, 3), 5},
    {"EnglishCornerLopsided", KindAnglais, Cell(2, 0), 4},         // fixed only by one mirror
    {"EnglishTwoHoles", KindAnglais, Cell(3, 3) | Cell(0, 2), 4},  // fixed by nothing
    {"FrenchCentre", KindFrancais, Cell(3, 3), 4},
    {"FrenchEdge", KindFrancais, Cell(3, 0), 4},
    {"SquareCentre", KindCarre, Cell(3, 3), 3},
    {"EgyptianTop", KindEgyptien, 0, -1},  // the triangle's first hole (bit 7)
    {"EgyptianSecond", KindEgyptien, 1, -1},
    {"DiamondTip", KindContinental, uint64_t{1} << 7, 4},  // 41 holes over 48 bits
};

// How boards of up to 41 holes keep their levels (the larger boards always keep whole
// positions and expand every child).
enum class TLayout {
  Reduced,  // 64-bit words with the jumps known to lead there, fewer repeats written
  Narrow,   // 32-bit words, every child of every parent
  Wide,     // whole positions, every child of every parent
};

void ChooseLayout(TLayout layout, TCountOptions& options) {
  options.ReduceOrders = layout == TLayout::Reduced;
  options.NarrowKeys = layout != TLayout::Wide;
}

const char* LayoutName(TLayout layout) {
  switch (layout) {
    case TLayout::Reduced:
      return "Reduced";
    case TLayout::Narrow:
      return "Narrow";
    case TLayout::Wide:
      return "Wide";
  }
  return "";
}

class LevelCounts : public testing::TestWithParam<std::tuple<TCountCase, int, TLayout>> {};

TEST_P(LevelCounts, MatchPlainSearch) {
  const auto& [c, threads, layout] = GetParam();
  const auto geometry = TGeometry::Build(c.Kind);
  ASSERT_TRUE(geometry) << "board kind " << int(c.Kind) << " is missing from the catalogue";
  uint64_t vacated = c.Vacated;
  if (c.Kind == KindEgyptien) vacated = uint64_t{1} << (7 - c.Vacated);  // hole number -> bit
  const uint64_t start = geometry->Holes() & ~vacated;
  TCountOptions options;
  options.Levels = c.Levels;
  options.Threads = threads;
  ChooseLayout(layout, options);
  // The levels handed over: each position once, in its least form under the start's
  // symmetries, their orbits adding up to the level's count.
  std::vector<int> codes;
  for (int code : geometry->ValidSymmetries())
    if (geometry->Transform(code, start) == start) codes.push_back(code);
  std::vector<uint64_t> handed;
  options.OnLevel = [&](int level, std::vector<TBits>& positions) {
    EXPECT_EQ(level, static_cast<int>(handed.size()));
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end());
    uint64_t orbits = 0;
    for (TBits p : positions) {
      std::set<TBits> images;
      for (int code : codes) images.insert(geometry->Transform(code, p));
      EXPECT_EQ(*images.begin(), p);
      orbits += images.size();
    }
    handed.push_back(orbits);
    return true;
  };
  const TCountResult result = CountPositions(*geometry, start, options);
  EXPECT_FALSE(result.OutOfMemory);
  EXPECT_EQ(result.PerLevel, test::EngineLevelCounts(c.Kind, start, c.Levels));
  EXPECT_EQ(handed, result.PerLevel);
}

INSTANTIATE_TEST_SUITE_P(Starts, LevelCounts,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values(1, 3),
                                          testing::Values(TLayout::Reduced, TLayout::Narrow,
                                                          TLayout::Wide)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "Threads" +
                                  std::to_string(std::get<1>(info.param)) +
                                  LayoutName(std::get<2>(info.param));
                         });

// Deeper than the plain search above goes: the levels with fewer repeats written against
// those of every child of every parent, on starts fixed by eight, two, one and no symmetry
// but the identity. The memory is tight, so that levels go in passes and writers compact
// (and the test program stays small: the programs that other tests start report a peak
// that counts the memory of the process that started them).
const TCountCase kDeepCases[] = {
    {"EnglishCentre", KindAnglais, Cell(3, 3), 13, 32},
    {"EnglishCentreTight", KindAnglais, Cell(3, 3), 12, 16},
    {"EnglishCornerLopsided", KindAnglais, Cell(2, 0), 10, 32},
    {"EnglishTwoHoles", KindAnglais, Cell(3, 3) | Cell(0, 2), 10, 32},
    {"FrenchCentre", KindFrancais, Cell(3, 3), 11, 32},
    {"FrenchEdge", KindFrancais, Cell(3, 0), 10, 32},
    {"DiamondTip", KindContinental, uint64_t{1} << 7, 9, 64},
    {"SquareCentre", KindCarre, Cell(3, 3), 9, 32},
};

class ReducedLevels : public testing::TestWithParam<std::tuple<TCountCase, int>> {};

TEST_P(ReducedLevels, MatchEveryChildOfEveryParent) {
  const auto& [c, threads] = GetParam();
  const auto geometry = TGeometry::Build(c.Kind);
  ASSERT_TRUE(geometry) << "board kind " << int(c.Kind) << " is missing from the catalogue";
  std::vector<uint64_t> levels[2];
  for (const TLayout layout : {TLayout::Reduced, TLayout::Narrow}) {
    TCountOptions options;
    options.Levels = c.Levels;
    options.Threads = threads;
    if (c.MemoryMib) options.MemoryBytes = c.MemoryMib << 20;
    ChooseLayout(layout, options);
    const TCountResult result = CountPositions(*geometry, geometry->Holes() & ~c.Vacated, options);
    EXPECT_FALSE(result.OutOfMemory) << LayoutName(layout);
    levels[layout == TLayout::Reduced] = result.PerLevel;
  }
  EXPECT_EQ(levels[1], levels[0]);
  EXPECT_EQ(levels[1].size(), static_cast<size_t>(c.Levels) + 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, ReducedLevels,
                         testing::Combine(testing::ValuesIn(kDeepCases), testing::Values(1, 3)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "Threads" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(LevelCounts, EnglishCentreKnownOpening) {
  // The first levels of the central game, as published.
  const auto geometry = TGeometry::Build(KindAnglais);
  TCountOptions options;
  options.Levels = 6;
  const TCountResult result = CountPositions(*geometry, geometry->Holes() & ~Cell(3, 3), options);
  EXPECT_EQ(result.PerLevel, (std::vector<uint64_t>{1, 4, 12, 60, 296, 1338, 5648}));
}

TEST(LevelCounts, TightMemoryStillGivesTheRightCounts) {
  // The children of level 12 take 80 MB before their repeats go, level 13 8 MB: 24 MiB is
  // enough only when the level is expanded in passes, or its repeats removed on the way.
  const auto geometry = TGeometry::Build(KindAnglais);
  const std::vector<uint64_t> known{1,     4,     12,     60,     296,     1338,    5648,
                                    21842, 77559, 249690, 717788, 1834379, 4138302, 8171208};
  for (int threads : {1, 3}) {
    TCountOptions options;
    options.Levels = 13;
    options.Threads = threads;
    options.MemoryBytes = size_t{24} << 20;
    const TCountResult result = CountPositions(*geometry, geometry->Holes() & ~Cell(3, 3), options);
    EXPECT_FALSE(result.OutOfMemory) << threads << " threads";
    EXPECT_EQ(result.PerLevel, known) << threads << " threads";
  }
}

TEST(LevelCounts, TooLittleMemoryIsReportedNotCrashed) {
  const auto geometry = TGeometry::Build(KindAnglais);
  TCountOptions options;
  options.Levels = 8;
  options.MemoryBytes = 4096;
  const TCountResult result = CountPositions(*geometry, geometry->Holes() & ~Cell(3, 3), options);
  EXPECT_TRUE(result.OutOfMemory);
  // The levels that were counted are right.
  const std::vector<uint64_t> known{1, 4, 12, 60, 296, 1338, 5648};
  for (size_t k = 0; k < result.PerLevel.size(); ++k) EXPECT_EQ(result.PerLevel[k], known[k]);
}

TEST(LevelCounts, SeekAnswersWhetherAPositionIsReachable) {
  // After the first jump of the central game; the levels keep one form per orbit, so at
  // most one of the two jumps below is in the form they keep, and both must be found.
  const auto geometry = TGeometry::Build(KindAnglais);
  const uint64_t start = geometry->Holes() & ~Cell(3, 3);
  const uint64_t fromAbove = start ^ (Cell(3, 1) | Cell(3, 2) | Cell(3, 3));
  const uint64_t fromLeft = start ^ (Cell(1, 3) | Cell(2, 3) | Cell(3, 3));
  const uint64_t neverAfterOneJump = geometry->Holes() & ~Cell(3, 3) & ~Cell(0, 2);
  struct TSeekCase {
    std::vector<uint64_t> Seek;
    bool Found;
  };
  const TSeekCase cases[] = {
      {{fromAbove}, true},
      {{fromLeft}, true},
      {{neverAfterOneJump}, false},
      {{neverAfterOneJump, fromLeft}, true},
  };
  for (const TSeekCase& c : cases) {
    TCountOptions options;
    options.Seek = c.Seek;
    const TCountResult result = CountPositions(*geometry, start, options);
    EXPECT_FALSE(result.OutOfMemory);
    EXPECT_EQ(result.Found, c.Found) << std::hex << c.Seek.front();
    EXPECT_EQ(result.PerLevel.size(), 1u);  // it stops at the level of the sought positions
  }
}

}  // namespace
}  // namespace kel::solver
