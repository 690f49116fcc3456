// The command line for people, scripts and benchmarks: solve one problem or count the
// positions reachable from a start.
#pragma once

#include <cstdio>

namespace kel::solver {

// Runs the command line (argv[0] is the program); writes to out and err; returns the exit
// code: 0 after a search or count, 2 for bad arguments, 7 when the memory ran short.
int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace kel::solver
