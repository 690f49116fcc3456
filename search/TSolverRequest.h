// What crosses between the game and the solver, without the process around it: the 40-byte
// request record, the priority classes, the progress arithmetic and the check of a solution
// that the solver sends back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TProblemParameters.h"
#include "engine/TSolitaire.h"

namespace kel {

// The messages the solver posts.
constexpr uint32_t SolverFinishedMessage = 0x0410;
constexpr uint32_t SolverProgressMessage = 0x0411;
constexpr uint32_t SolverNextSymmetryMessage = 0x0412;

// Result codes of the finished message.
enum TSolverResult : int32_t {
  SolverNoSolution = 0,
  SolverSolved = 1,
  SolverDepthTooLow = 3,
  SolverProvedHopeless = 5,
  SolverOutOfMemory = 7,
  SolverPartMissing = 8,
  SolverTempAccess = 9,
  SolverTempNotCalculated = 10,
};

// The request record, written whole into the pipe at every start of the solver. Little
// endian: window 0..3, reply pipe 4..7, kind 8, start pegs 9, target pegs 10, pass 11,
// pattern 12, recurse 13, depth 14..15, start 16..23, target 24..31, marked 32..39.
struct TSolverRequest {
  static constexpr std::size_t Size = 40;

  uint32_t Window = 0;     // where the solver posts its messages
  uint32_t ReplyPipe = 0;  // where the solver writes its solution
  uint8_t Kind = 0;
  uint8_t StartPegs = 0;
  uint8_t TargetPegs = 1;  // 1 when the target is a single peg anywhere
  uint8_t Pass = 0;        // symmetry code the problem is turned by
  uint8_t Pattern = 0;
  uint8_t Recurse = 0;
  uint16_t Depth = 0;  // low 16 bits of the search value
  // The positions, their bytes beyond the kind's size zero.
  TPositionBytes Start{};
  TPositionBytes Target{};
  TPositionBytes Marked{};

  // A new search of the problem on the start board: pass 0 and the problem as it stands.
  void Fill(const TSolitaire& start, const TProblemParameters& problem, bool recurse);
  void SetPositions(const TSolitaire& start, const TSolitaire& target, const TSolitaire& marked);
  std::array<uint8_t, Size> Bytes() const;

  // Positions of the solution: pegs left at the end, and how many positions it has.
  uint8_t EndPegs() const { return Pattern ? TargetPegs : uint8_t(1); }
  int SolutionLength() const { return int(StartPegs) - int(EndPegs()) + 1; }
};

// The priority class of the ProcessPriority setting: 0 real time, 1 high, 2 normal, 3 idle,
// normal for any other value.
uint32_t PriorityClass(uint8_t processPriority);

// The progress total: moves of the problem times the symmetries of the kind.
uint32_t ProgressTotal(const TSolverRequest& request, uint8_t symmetryCount);
// The share of the search done, in per cent: every earlier pass counts as complete. The
// solver's figure is held to the moves of the problem, so that no value it sends can show
// below 0 or above 100.
int ProgressPercent(int32_t progress, uint8_t pass, uint32_t total, uint8_t symmetryCount);
// "[12%]"
std::string ProgressText(int percent);
// The caption of the move list after a search of this many tenths of a second.
std::string ElapsedCaption(int64_t tenths);

// A position of the kind as a 64-bit word: bit b of the bytes is bit b of the word.
uint64_t PositionWord(const uint8_t* bytes, std::size_t count);
uint64_t PositionWord(const TPositionBytes& bytes);

// Why the positions (in playing order, as the solver sent them) are not a solution of the
// request: empty when they are one. A solution starts at the start sent, goes by legal
// jumps of the kind only, keeps a peg on every marked hole throughout, and ends on the
// target (or with a single peg when there is none).
std::string SolutionFault(const TSolverRequest& request, const std::vector<uint64_t>& positions);

}  // namespace kel
