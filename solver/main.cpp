// KelorinDiskoulm: the game's solver. Started by the game with one argument, the
// descriptor of the pipe that holds the request; anything else is the command line for
// people and scripts.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SolverCli.h"
#include "SolverProtocol.h"

namespace {

bool IsDescriptor(const char* text) {
  if (!*text || std::strlen(text) > 9) return false;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A game that has gone away must not kill the solver on its next write.
  std::signal(SIGPIPE, SIG_IGN);
  if (argc == 2 && IsDescriptor(argv[1])) return kel::solver::RunProtocol(std::atoi(argv[1]));
  return kel::solver::RunCommandLine(argc, argv, stdout, stderr);
}
