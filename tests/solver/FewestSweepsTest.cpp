// The fewest-sweeps search: its minimum checked against a plain breadth-first search over
// (position, hole where the last jump ended) on the engine's own jump list, its solutions
// replayed on the engine, its claims of proof only where they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "SolverReplay.h"
#include "SolverTestSupport.h"
#include "solver/SolverSearch.h"
#include "solver/SolverSweeps.h"
#include "solver/SolverSweepsBound.h"

namespace kel::solver {
namespace {

constexpr uint64_t Cell(int x, int y) {
  return uint64_t{1} << (8 * y + x);
}

// A position of the 7x7 grid drawn row by row, 'o' a peg.
uint64_t FromRows(const std::vector<const char*>& rows) {
  uint64_t pos = 0;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; rows[y][x]; ++x)
      if (rows[y][x] == 'o') pos |= Cell(x, y);
  return pos;
}

// The engine's jumps as bit masks of the position word, with the holes in the engine's own
// addressing (a jump continues a sweep when its from hole is the previous jump's to hole).
struct TEngineJump {
  uint64_t From, Over, To;
  int FromHole, ToHole;
};

std::vector<TEngineJump> EngineJumps(uint8_t kind) {
  auto bitOf = [&](int hole) {
    TBoard board = NewBoard(kind);
    board->Empty();
    board->SetPeg(hole);
    return test::WordOf(board->PositionArray());
  };
  std::vector<TEngineJump> out;
  for (const TJump& j : AllJumps(kind))
    out.push_back({bitOf(j.From), bitOf(j.Over), bitOf(j.To), j.From, j.To});
  return out;
}

// The fewest sweeps from start to the target (0: one peg anywhere) keeping the marked pegs,
// or -1: a breadth-first search whose steps cost nothing when they continue a sweep (the
// first ones too when they start on `landed`, an engine hole where a sweep goes on).
int OracleFewestSweeps(uint8_t kind, uint64_t start, uint64_t target, uint64_t marked,
                       int landed = -1) {
  if ((start & marked) != marked) return -1;  // a marked peg must be there throughout
  const std::vector<TEngineJump> jumps = EngineJumps(kind);
  using TState = std::pair<uint64_t, int>;  // position, hole of the last landing (-1: none)
  std::map<TState, int> best{{{start, landed}, 0}};
  std::deque<std::pair<TState, int>> queue{{{start, landed}, 0}};
  while (!queue.empty()) {
    const auto [state, sweeps] = queue.front();
    queue.pop_front();
    if (best[state] < sweeps) continue;
    const auto [pos, landed] = state;
    if (target ? pos == target : std::popcount(pos) == 1) return sweeps;
    for (const TEngineJump& j : jumps) {
      if ((j.From | j.Over | j.To) & marked) continue;
      if (!(pos & j.From) || !(pos & j.Over) || (pos & j.To)) continue;
      const TState next{pos ^ j.From ^ j.Over ^ j.To, j.ToHole};
      const int cost = j.FromHole == landed ? 0 : 1;
      const auto found = best.find(next);
      if (found != best.end() && found->second <= sweeps + cost) continue;
      best[next] = sweeps + cost;
      if (cost == 0) {
        queue.push_front({next, sweeps});
      } else {
        queue.push_back({next, sweeps + 1});
      }
    }
  }
  return -1;
}

// Every start of the board with one hole empty, each to one peg anywhere.
std::vector<TProblem> SingleVacanciesToOnePeg(const TGeometry& geometry) {
  std::vector<TProblem> problems;
  for (TBits holes = geometry.Holes(); holes; holes &= holes - 1) {
    TProblem problem;
    problem.Start = geometry.Holes() & ~(holes & -holes);
    problem.OnePeg = true;
    problems.push_back(problem);
  }
  return problems;
}

TSearchOptions Options() {
  TSearchOptions options;
  options.MemoryBytes = size_t{256} << 20;
  return options;
}

// The answer to the problem checked against the oracle: the same minimum, proved, a
// solution that replays on the engine and has the sweeps it claims.
void ExpectFewest(uint8_t kind, const TProblem& problem) {
  const auto geometry = TGeometry::Build(kind);
  ASSERT_TRUE(geometry);
  const int fewest =
      OracleFewestSweeps(kind, problem.Start, problem.OnePeg ? 0 : problem.Target, problem.Marked);
  const TSweepsResult result = SolveFewestSweeps(*geometry, problem, Options());
  if (fewest < 0) {
    EXPECT_EQ(result.Outcome, TOutcome::Impossible);
    return;
  }
  ASSERT_EQ(result.Outcome, TOutcome::Solved);
  test::ExpectPathSolves(kind, problem, result.Path);
  EXPECT_EQ(result.Sweeps, fewest);
  EXPECT_EQ(CountSweeps(*geometry, result.Path), result.Sweeps);
  EXPECT_TRUE(result.Proved);
  EXPECT_EQ(result.LowerBound, fewest);
}

// Every single vacancy of the small boards, to one peg anywhere.
class EverySingleVacancy : public testing::TestWithParam<uint8_t> {};

TEST_P(EverySingleVacancy, FewestSweepsAreTheOraclesAndProved) {
  const uint8_t kind = GetParam();
  const auto geometry = TGeometry::Build(kind);
  ASSERT_TRUE(geometry);
  for (const TProblem& problem : SingleVacanciesToOnePeg(*geometry)) {
    SCOPED_TRACE(geometry->ToHex(problem.Start));
    ExpectFewest(kind, problem);
  }
}

INSTANTIATE_TEST_SUITE_P(SmallBoards, EverySingleVacancy, testing::Values(KindEgyptien),
                         [](const auto&) { return "Triangle15"; });

// Positions a few jumps from the end of a solution that the ordinary search finds.
struct TEndgameCase {
  const char* Name;
  uint8_t Kind;
  uint64_t Vacated;  // start of the whole game: the full board without these holes
  uint64_t Target;   // 0: one peg anywhere
  int JumpsLeft;
  // The last peg of the solution marked: it must stay in place (impossible when it is not
  // on the start yet).
  bool MarkTheLastPeg;
};

void PrintTo(const TEndgameCase& row, std::ostream* out) {
  *out << row.Name;
}

const TEndgameCase kEndgames[] = {
    {"EnglishCentralGameLastTen", KindAnglais, Cell(3, 3), Cell(3, 3), 10, false},
    {"EnglishCentralGameLastTwelve", KindAnglais, Cell(3, 3), Cell(3, 3), 12, false},
    {"EnglishCornerToOnePegLastEleven", KindAnglais, Cell(2, 0), 0, 11, false},
    {"EnglishOnePegLastNineMarked", KindAnglais, Cell(3, 3), 0, 9, true},
    {"FrenchLastTen", KindFrancais, Cell(2, 0), 0, 10, false},
    {"LamTurkiLastTen", KindLamTurki, uint64_t{1} << 0, 0, 10, false},
    {"LamTurkiLastTwelve", KindLamTurki, uint64_t{1} << 14, 0, 12, false},
    {"LamTurkiLastEightMarked", KindLamTurki, uint64_t{1} << 2, 0, 8, true},
};

// The whole game of the row solved by the ordinary search: its problem (with the row's
// mark) and its solution.
class Endgames : public testing::TestWithParam<TEndgameCase> {
 protected:
  void SetUp() override {
    const TEndgameCase& c = GetParam();
    geometry_ = TGeometry::Build(c.Kind);
    ASSERT_TRUE(geometry_);
    problem_.Start = geometry_->Holes() & ~c.Vacated;
    problem_.OnePeg = c.Target == 0;
    problem_.Target = c.Target;
    game_ = Solve(*geometry_, problem_, Options());
    ASSERT_EQ(game_.Outcome, TOutcome::Solved);
    if (c.MarkTheLastPeg) problem_.Marked = game_.Path.back();
  }
  size_t EndgameStart() const { return game_.Path.size() - 1 - GetParam().JumpsLeft; }

  std::unique_ptr<TGeometry> geometry_;
  TProblem problem_;
  TSearchResult game_;
};

TEST_P(Endgames, FewestSweepsAreTheOraclesAndProved) {
  TProblem problem = problem_;
  problem.Start = game_.Path[EndgameStart()];
  ExpectFewest(GetParam().Kind, problem);
}

INSTANTIATE_TEST_SUITE_P(FewJumpsFromTheEnd, Endgames, testing::ValuesIn(kEndgames),
                         [](const auto& info) { return std::string(info.param.Name); });

// The bound of the sweeps still needed, checked against the oracle's minimum on every
// position of the endgames' solutions (the start of each endgame and the positions after it).
TEST_P(Endgames, BoundNeverExceedsTheFewestSweeps) {
  const TEndgameCase& c = GetParam();
  const TProblem& problem = problem_;
  std::vector<TJumpMask> allowed;
  for (const TJumpMask& j : geometry_->Jumps())
    if (!(j.All & problem.Marked)) allowed.push_back(j);
  const TSweepBound bound(geometry_->Holes(), allowed, problem);
  int checked = 0;
  for (size_t i = EndgameStart(); i + 1 < game_.Path.size(); ++i) {
    const TBits pos = game_.Path[i];
    SCOPED_TRACE(geometry_->ToHex(pos));
    const int fewest =
        OracleFewestSweeps(c.Kind, pos, problem.OnePeg ? 0 : problem.Target, problem.Marked);
    if (fewest < 0) continue;  // a marked peg not there yet
    ++checked;
    EXPECT_GE(bound.StillNeeded(pos), 1);
    EXPECT_LE(bound.StillNeeded(pos), fewest);
    EXPECT_GE(bound.StillNeededTryingTheEnd(pos), bound.StillNeeded(pos));
    EXPECT_LE(bound.StillNeededTryingTheEnd(pos), fewest);
  }
  if (!c.MarkTheLastPeg) {
    EXPECT_GT(checked, 0);  // (a marked last peg usually lands last: nothing to check)
  }
}

// The same on every single vacancy of the 15-hole triangle, to one peg anywhere and back
// into the vacated hole, and on every position one sweep after each of them: where the
// bound counts several regions (its corners and the pairs along its sides), it still
// stays at or below the minimum.
TEST(SweepBound, NeverExceedsTheFewestSweepsOnTheSmallTriangle) {
  const auto triangle = TGeometry::Build(KindEgyptien);
  ASSERT_TRUE(triangle);
  int most = 0;
  for (TBits holes = triangle->Holes(); holes; holes &= holes - 1) {
    const TBits vacancy = holes & -holes;
    for (const bool onePeg : {true, false}) {
      TProblem problem;
      problem.Start = triangle->Holes() & ~vacancy;
      problem.OnePeg = onePeg;
      problem.Target = onePeg ? 0 : vacancy;
      const TSweepBound bound(triangle->Holes(), triangle->Jumps(), problem);
      std::vector<TBits> positions{problem.Start};
      for (const TJumpMask& j : triangle->Jumps())
        if ((problem.Start & j.Need) == j.Need && !(problem.Start & j.To1))
          positions.push_back(problem.Start ^ j.All);
      for (TBits pos : positions) {
        SCOPED_TRACE(triangle->ToHex(pos));
        const int fewest = OracleFewestSweeps(KindEgyptien, pos, problem.Target, 0);
        if (fewest < 0) continue;
        EXPECT_LE(bound.StillNeeded(pos), fewest);
        most = std::max(most, bound.StillNeeded(pos));
      }
    }
  }
  EXPECT_GE(most, 5);  // the bound is more than the trivial one
}

// Every position that the game reaches from start, start first.
std::vector<TBits> Reachable(const TGeometry& geometry, TBits start) {
  std::vector<TBits> reached{start};
  std::set<TBits> seen{start};
  for (size_t i = 0; i < reached.size(); ++i)
    for (const TJumpMask& j : geometry.Jumps())
      if ((reached[i] & j.Need) == j.Need && !(reached[i] & j.To1) &&
          seen.insert(reached[i] ^ j.All).second)
        reached.push_back(reached[i] ^ j.All);
  return reached;
}

// The trial of the sweeps that end the game, on every position of the 15-hole triangle that
// the game can reach from a single vacancy with at most seven pegs left, to one peg anywhere
// and back into the vacated hole: it says one sweep exactly where one sweep is enough, and
// it never exceeds the minimum, where the classes rule out two sweeps too.
TEST(SweepBound, TrialOfTheEndSaysOneSweepExactlyWhereOneIsEnough) {
  const auto triangle = TGeometry::Build(KindEgyptien);
  ASSERT_TRUE(triangle);
  int raised = 0, toThree = 0;
  // A corner, the hole beside it, the middle of a side and a hole inside (holes counted
  // row by row).
  for (const int vacated : {0, 1, 3, 4}) {
    TBits holes = triangle->Holes();
    for (int k = 0; k < vacated; ++k) holes &= holes - 1;
    const TBits vacancy = holes & -holes;
    const std::vector<TBits> reached = Reachable(*triangle, triangle->Holes() & ~vacancy);
    for (const bool onePeg : {true, false}) {
      TProblem problem;
      problem.Start = reached.front();
      problem.OnePeg = onePeg;
      problem.Target = onePeg ? 0 : vacancy;
      const TSweepBound bound(triangle->Holes(), triangle->Jumps(), problem);
      for (TBits pos : reached) {
        if (std::popcount(pos) > 7 || pos == problem.Target || std::popcount(pos) == 1) continue;
        const int fewest = OracleFewestSweeps(KindEgyptien, pos, problem.Target, 0);
        if (fewest < 0) continue;
        SCOPED_TRACE(triangle->ToHex(pos));
        const int tried = bound.StillNeededTryingTheEnd(pos);
        EXPECT_LE(tried, fewest);
        EXPECT_GE(tried, bound.StillNeeded(pos));
        EXPECT_EQ(tried == 1, fewest == 1);
        if (tried > bound.StillNeeded(pos)) ++raised;
        if (tried >= 3 && bound.StillNeeded(pos) < tried) ++toThree;
      }
    }
  }
  EXPECT_GT(raised, 100);
  EXPECT_GT(toThree, 10);
}

// The pegs that may start the first of a number of sweeps that end the game, by the
// classes: every jump of another peg, on the positions of the 15-hole triangle with at most
// seven pegs that the game reaches from a corner, leads to no solution with as few sweeps.
TEST(SweepBound, MoversLeaveOutOnlyPegsThatStartNoShortestSolution) {
  const auto triangle = TGeometry::Build(KindEgyptien);
  ASSERT_TRUE(triangle);
  const std::vector<TEngineJump> engineJumps = EngineJumps(KindEgyptien);
  TProblem problem;
  problem.Start = triangle->Holes() & (triangle->Holes() - 1);
  problem.OnePeg = true;
  const TSweepBound bound(triangle->Holes(), triangle->Jumps(), problem);
  int leftOut = 0;
  for (const TBits pos : Reachable(*triangle, problem.Start)) {
    if (std::popcount(pos) > 7 || std::popcount(pos) == 1) continue;
    const int fewest = OracleFewestSweeps(KindEgyptien, pos, 0, 0);
    if (fewest < 0) continue;
    SCOPED_TRACE(triangle->ToHex(pos));
    for (const TJumpMask& j : triangle->Jumps()) {
      if ((pos & j.Need) != j.Need || (pos & j.To1)) continue;
      const auto engine = std::find_if(engineJumps.begin(), engineJumps.end(), [&](auto& e) {
        return e.From == TBits{1} << j.From && e.To == TBits{1} << j.To;
      });
      ASSERT_NE(engine, engineJumps.end());
      const int after = OracleFewestSweeps(KindEgyptien, pos ^ j.All, 0, 0, engine->ToHole);
      // Left out of a count of sweeps, the jump starts no solution with that many or fewer.
      for (int most = 1; most <= fewest + 1; ++most) {
        if (bound.MoversWithin(pos, most) >> j.From & 1) continue;
        ++leftOut;
        EXPECT_TRUE(after < 0 || 1 + after > most) << most;
      }
    }
  }
  EXPECT_GT(leftOut, 100);
}

TEST(FewestSweeps, TheSmallTriangleNeedsNineSweepsAtBest) {
  const auto triangle = TGeometry::Build(KindEgyptien);
  ASSERT_TRUE(triangle);
  // The 15-hole triangle needs 9 sweeps at best (from a vacancy in the middle of a side).
  int fewest = 64;
  for (const TProblem& problem : SingleVacanciesToOnePeg(*triangle)) {
    const TSweepsResult result = SolveFewestSweeps(*triangle, problem, Options());
    if (result.Outcome == TOutcome::Solved) fewest = std::min(fewest, result.Sweeps);
  }
  EXPECT_EQ(fewest, 9);
}

TEST(FewestSweeps, StartThatIsTheTargetNeedsNoSweep) {
  const auto geometry = TGeometry::Build(KindAnglais);
  TProblem problem;
  problem.Start = Cell(3, 3);
  problem.Target = Cell(3, 3);
  const TSweepsResult result = SolveFewestSweeps(*geometry, problem, Options());
  ASSERT_EQ(result.Outcome, TOutcome::Solved);
  EXPECT_EQ(result.Sweeps, 0);
  EXPECT_TRUE(result.Proved);
}

TEST(FewestSweeps, ImpossibleProblemsStayImpossible) {
  // The French central game breaks the linear invariants.
  const auto french = TGeometry::Build(KindFrancais);
  ASSERT_TRUE(french);
  TProblem problem;
  problem.Start = french->Holes() & ~Cell(3, 3);
  problem.Target = Cell(3, 3);
  EXPECT_EQ(SolveFewestSweeps(*french, problem, Options()).Outcome, TOutcome::Impossible);
}

// Asked for at most a number of sweeps, the search proves one more than that when no
// solution is as short, keeps the longer solution it knows unproved unless it has exactly
// that many, and never calls a solvable problem impossible for want of a short solution.
TEST(FewestSweeps, ALimitOnTheSweepsProvesOneMoreOrFindsOne) {
  const auto triangle = TGeometry::Build(KindEgyptien);
  ASSERT_TRUE(triangle);
  for (const TProblem& problem : SingleVacanciesToOnePeg(*triangle)) {
    const int fewest = OracleFewestSweeps(KindEgyptien, problem.Start, 0, 0);
    if (fewest < 0) continue;
    SCOPED_TRACE(triangle->ToHex(problem.Start));
    for (const int atMost : {fewest - 1, fewest}) {
      SCOPED_TRACE(atMost);
      const TSweepsResult result = SolveFewestSweeps(*triangle, problem, Options(), atMost);
      ASSERT_EQ(result.Outcome, TOutcome::Solved);
      test::ExpectPathSolves(KindEgyptien, problem, result.Path);
      EXPECT_EQ(CountSweeps(*triangle, result.Path), result.Sweeps);
      EXPECT_EQ(result.LowerBound, fewest);
      EXPECT_EQ(result.Proved, result.Sweeps == fewest);
      if (atMost == fewest) {
        EXPECT_EQ(result.Sweeps, fewest);
      }
    }
  }
  // With no solution known (an effort too small for any), one sweep is out of reach of the
  // English central game: proved, and the problem is not called impossible.
  const auto english = TGeometry::Build(KindAnglais);
  TProblem central;
  central.Start = english->Holes() & ~Cell(3, 3);
  central.Target = Cell(3, 3);
  TSearchOptions options = Options();
  options.NodeBudget = 1;
  const TSweepsResult result = SolveFewestSweeps(*english, central, options, 1);
  EXPECT_NE(result.Outcome, TOutcome::Impossible);
  EXPECT_EQ(result.LowerBound, 2);
  EXPECT_FALSE(result.Proved);
}

// With its effort spent the search hands back what it has, and never claims more than it
// proved: the lower bound is at most the true minimum (18 for the English central game).
TEST(FewestSweeps, SpentEffortIsNotProvedAndItsBoundHolds) {
  const auto geometry = TGeometry::Build(KindAnglais);
  TProblem problem;
  problem.Start = geometry->Holes() & ~Cell(3, 3);
  problem.Target = Cell(3, 3);
  for (uint64_t budget : {1'000ull, 60'000ull}) {
    SCOPED_TRACE(budget);
    TSearchOptions options = Options();
    options.NodeBudget = budget;
    const TSweepsResult result = SolveFewestSweeps(*geometry, problem, options);
    EXPECT_FALSE(result.Proved);
    EXPECT_LE(result.LowerBound, 18);
    EXPECT_GE(result.LowerBound, 1);
    if (result.Outcome == TOutcome::Solved) {
      test::ExpectPathSolves(KindAnglais, problem, result.Path);
      EXPECT_GT(result.Sweeps, 18);
      EXPECT_EQ(CountSweeps(*geometry, result.Path), result.Sweeps);
    } else {
      EXPECT_EQ(result.Outcome, TOutcome::GaveUp);
    }
  }
}

// Solves with the fewest sweeps under the options, the solution replayed on the engine and
// its sweeps counted as the solution window counts them.
TSweepsResult SolvedAndReplayed(uint8_t kind, const TProblem& problem,
                                const TSearchOptions& options) {
  const auto geometry = TGeometry::Build(kind);
  const TSweepsResult result = SolveFewestSweeps(*geometry, problem, options);
  EXPECT_EQ(result.Outcome, TOutcome::Solved);
  if (result.Outcome != TOutcome::Solved) return result;
  test::ExpectPathSolves(kind, problem, result.Path);
  EXPECT_EQ(CountSweeps(*geometry, result.Path), result.Sweeps);
  return result;
}

// A small effort goes mostly to the proof: the beam searches that come first are narrowed
// to their share of it, so that they end with a solution and leave the proof the rest.
TEST(FewestSweeps, SmallEffortsLeaveTheProofMostOfThem) {
  TSearchOptions options;  // the default memory, as the problem library's tool asks
  options.NodeBudget = 400'000;
  {
    SCOPED_TRACE("French lozenge figure to the centre: 8 sweeps, proved");
    TProblem problem;
    problem.Start =
        FromRows({"  .o.  ", "  ooo  ", ".ooooo.", "ooo.ooo", ".ooooo.", "  ooo  ", "  .o.  "});
    problem.Target = Cell(3, 3);
    const TSweepsResult result = SolvedAndReplayed(KindFrancais, problem, options);
    EXPECT_EQ(result.Sweeps, 8);
    EXPECT_TRUE(result.Proved);
    EXPECT_EQ(result.LowerBound, 8);
  }
  const auto english = TGeometry::Build(KindAnglais);
  ASSERT_TRUE(english);
  {
    SCOPED_TRACE("English central game: shorter than the ordinary search's, not proved");
    TProblem problem;
    problem.Start = english->Holes() & ~Cell(3, 3);
    problem.Target = Cell(3, 3);
    const TSearchResult ordinary = Solve(*english, problem, options);
    ASSERT_EQ(ordinary.Outcome, TOutcome::Solved);
    const TSweepsResult result = SolvedAndReplayed(KindAnglais, problem, options);
    EXPECT_LT(result.Sweeps, CountSweeps(*english, ordinary.Path));
    EXPECT_GE(result.Sweeps, 18);
    EXPECT_FALSE(result.Proved);
    EXPECT_LE(result.LowerBound, 18);
  }
  {
    SCOPED_TRACE("English central game to one peg anywhere: 17, proved");
    TProblem problem;
    problem.Start = english->Holes() & ~Cell(3, 3);
    problem.OnePeg = true;
    const TSweepsResult result = SolvedAndReplayed(KindAnglais, problem, options);
    EXPECT_EQ(result.Sweeps, 17);
    EXPECT_TRUE(result.Proved);
  }
}

TEST(FewestSweeps, CountsSweepsAsTheSolutionWindow) {
  const auto geometry = TGeometry::Build(KindAnglais);
  // One peg jumping twice (a sweep of two), then another peg once.
  const TBits a = Cell(1, 3) | Cell(2, 3) | Cell(3, 2) | Cell(4, 4) | Cell(4, 5);
  const TBits b = a ^ (Cell(1, 3) | Cell(2, 3) | Cell(3, 3));
  const TBits c = b ^ (Cell(3, 3) | Cell(3, 2) | Cell(3, 1));
  const TBits d = c ^ (Cell(4, 5) | Cell(4, 4) | Cell(4, 3));
  EXPECT_EQ(CountSweeps(*geometry, {a}), 0);
  EXPECT_EQ(CountSweeps(*geometry, {a, b}), 1);
  EXPECT_EQ(CountSweeps(*geometry, {a, b, c}), 1);
  EXPECT_EQ(CountSweeps(*geometry, {a, b, c, d}), 2);
  // A step that is not one jump ends the sweep before it and counts for nothing.
  EXPECT_EQ(CountSweeps(*geometry, {a, b, b, c}), 2);
}

}  // namespace
}  // namespace kel::solver
