// One fuzzer: libFuzzer's entry points around one of the shared target bodies, chosen by
// KELORIN_FUZZ_ENTRY when the fuzzer is compiled.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // Everything the readers might touch goes to a folder of this run, never to the user's
  // own settings, problem files or desktop registrations.
  const std::string& scratch = kel::fuzz::ScratchFolder();
  for (const char* name : {"home", "config", "data", "tmp"})
    ::mkdir((scratch + "/" + name).c_str(), 0700);
  ::setenv("HOME", (scratch + "/home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
  ::setenv("TMPDIR", (scratch + "/tmp").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return kel::fuzz::KELORIN_FUZZ_ENTRY(data, size);
}
