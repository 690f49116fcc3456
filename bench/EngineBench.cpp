// Kernels of the engine and of the solver: counting and playing jumps on the English board
// with the engine's board object, and the solver's bitboard move generation.
#include <benchmark/benchmark.h>

#include <bit>

#include "boards/Boards.h"
#include "solver/SolverGeometry.h"

namespace {

// A mid-game position of the central game, reached by a fixed series of jumps.
kel::solver::TBits MidGame(const kel::solver::TGeometry& g) {
  kel::solver::TBits p = g.Holes() & ~(kel::solver::TBits{0x08} << 24);
  for (int step = 0; step < 10; ++step) {
    for (const auto& j : g.Jumps()) {
      if ((p & j.Need) == j.Need && !(p & j.To1)) {
        p ^= j.All;
        break;
      }
    }
  }
  return p;
}

kel::TBoard EnglishBoardAt(kel::solver::TBits p) {
  kel::TBoard board = kel::NewBoard(kel::KindAnglais);
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(p >> (8 * i));
  board->SetPosition(bytes);
  return board;
}

void EngineCountMoves(benchmark::State& state) {
  const auto g = kel::solver::TGeometry::Build(kel::KindAnglais);
  kel::TBoard board = EnglishBoardAt(MidGame(*g));
  for (auto _ : state) benchmark::DoNotOptimize(board->CountMoves());
}
BENCHMARK(EngineCountMoves);

void EnginePlayAndUndoJump(benchmark::State& state) {
  kel::TBoard board = kel::NewBoard(kel::KindAnglais);
  board->Fill();
  board->ClearPeg(27);  // the centre (3, 3)
  for (auto _ : state) {
    // The jump (3, 1) over (3, 2) into (3, 3), then back.
    const uint8_t jumped = board->JumpedHole(3, 3, 3, 1);
    board->ClearPeg(11);
    board->ClearPeg(19);
    board->SetPeg(27);
    benchmark::DoNotOptimize(jumped);
    board->SetPeg(11);
    board->SetPeg(19);
    board->ClearPeg(27);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(EnginePlayAndUndoJump);

void SolverMoveGeneration(benchmark::State& state) {
  const auto g = kel::solver::TGeometry::Build(static_cast<uint8_t>(state.range(0)));
  kel::solver::TBits p = g->Holes() & ~(g->Holes() & (~g->Holes() + 1));
  if (state.range(0) == kel::KindAnglais) p = MidGame(*g);
  for (auto _ : state) {
    int moves = 0;
    for (const auto& group : g->MoveGroups())
      moves += std::popcount(kel::solver::Playable(group, p));
    benchmark::DoNotOptimize(moves);
  }
}
BENCHMARK(SolverMoveGeneration)->Arg(kel::KindAnglais)->Arg(kel::KindHexagonal2);

void SolverCanonicalForm(benchmark::State& state) {
  const auto g = kel::solver::TGeometry::Build(kel::KindAnglais);
  const kel::solver::TBits p = MidGame(*g);
  for (auto _ : state) {
    kel::solver::TBits best = p;
    for (int code : g->ValidSymmetries()) best = std::min(best, g->Transform(code, p));
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(SolverCanonicalForm);

}  // namespace

BENCHMARK_MAIN();
