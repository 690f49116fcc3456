// The bodies of the fuzz targets: each takes one input as bytes and feeds it to a reader of
// outside data (a profile, a problem file, the settings, a solver request, a solution read
// back from the solver), then checks what the reader made of it. The fuzzers call them from
// libFuzzer; the reliability tests replay the committed corpus through the same functions,
// so that an input that once broke a reader keeps being tried.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kel::fuzz {

using TEntry = int (*)(const uint8_t* data, std::size_t size);

struct TTarget {
  const char* Name;  // also the folder of its corpus: fuzz/corpus/<Name>/
  TEntry Entry;
};

// Every target, in a fixed order.
const std::vector<TTarget>& Targets();
const TTarget* FindTarget(const std::string& name);

// The folder the entries write their files in. Set once before the first input; the
// default is a fresh folder under TMPDIR.
void SetScratchFolder(std::string folder);
const std::string& ScratchFolder();

// What an entry does when a reader's answer breaks a promise of its interface: the
// fuzzers abort (a finding), the replay test records a failure and goes on.
using TFaultHandler = void (*)(const char* target, const std::string& what);
TFaultHandler SetFaultHandler(TFaultHandler handler);

int FuzzProfile(const uint8_t* data, std::size_t size);
int FuzzSettings(const uint8_t* data, std::size_t size);
int FuzzProblemLoad(const uint8_t* data, std::size_t size);
int FuzzProblemGame(const uint8_t* data, std::size_t size);
int FuzzSolverRequest(const uint8_t* data, std::size_t size);
int FuzzSolution(const uint8_t* data, std::size_t size);

}  // namespace kel::fuzz
