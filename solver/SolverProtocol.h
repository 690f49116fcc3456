// The exchange with the game: the 40-byte request read from the inherited pipe, the
// 12-byte messages posted on the game's socket, and the solution written back into the
// pipe.
#pragma once

#include <cstddef>
#include <cstdint>

#include "SolverSearch.h"

namespace kel::solver {

constexpr size_t RequestSize = 40;
constexpr size_t MessageSize = 12;

constexpr uint32_t MessageFinished = 0x0410;
constexpr uint32_t MessageProgress = 0x0411;
constexpr uint32_t MessageNextSymmetry = 0x0412;

// Result codes of the finished message.
constexpr int32_t ResultSolved = 1;
constexpr int32_t ResultEffortSpent = 3;
constexpr int32_t ResultProvedImpossible = 5;
constexpr int32_t ResultOutOfMemory = 7;
constexpr int32_t ResultBadRequest = 255;  // outside the game's table: "unexpected"

struct TRequest {
  int32_t Window = -1;     // descriptor of the socket that takes the messages
  int32_t ReplyPipe = -1;  // descriptor of the pipe's write end
  uint8_t Kind = 0;
  uint8_t StartPegs = 0;
  uint8_t TargetPegs = 0;
  uint8_t Pass = 0;
  uint8_t Pattern = 0;
  uint8_t Recurse = 0;
  uint16_t Depth = 0;
  uint8_t Start[8]{};
  uint8_t Target[8]{};
  uint8_t Marked[8]{};
};

TRequest DecodeRequest(const uint8_t (&bytes)[RequestSize]);
void EncodeRequest(const TRequest& request, uint8_t (&bytes)[RequestSize]);

enum class TRequestError {
  None,
  Kind,           // not 1..15, or a kind the catalogue does not know
  Flag,           // pattern or recurse other than 0 or 1
  StartOffBoard,  // a peg outside the kind's holes
  TargetOffBoard,
  MarkedOffBoard,
  StartCount,   // start pegs differ from the start position's pegs
  TargetCount,  // target pegs differ from the target's pegs (1 without a target)
};

// Checks a request against the board of its kind and makes the problem of it. The
// geometry must be that of the request's kind.
TRequestError CheckRequest(const TRequest& request, const TGeometry& geometry, TProblem& problem);

// Positions to examine per orientation for the effort setting (the depth field).
uint64_t NodeBudgetForDepth(uint16_t depth);

// The last message of a search that did not write a solution (or, for Solved, the one
// that follows the solution): message number and lParam.
struct TFinalMessage {
  uint32_t Message;
  int32_t LParam;
};
TFinalMessage FinalMessage(TOutcome outcome, uint8_t pass, uint8_t symmetryCount);

void EncodeMessage(uint32_t message, int32_t lParam, uint8_t (&bytes)[MessageSize]);

// A quarter of the machine's memory, the default limit of the solver's tables.
size_t DefaultMemoryBytes();

// The whole protocol run: reads the request from the descriptor, searches, answers.
// Returns the process exit code.
int RunProtocol(int requestFd);

}  // namespace kel::solver
