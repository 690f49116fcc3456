// Whole-file reads and writes for the small text files of the program (settings, problem
// files): a read never takes more than a cap and never blocks on a special file; a write
// goes to a fresh file beside the target and is renamed over it, so that a crash or a full
// disk leaves either the old file or the new one, never half of one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kel {

constexpr std::size_t MaxTextFileSize = 1024 * 1024;

enum class TReadResult {
  Ok,
  Missing,  // no such file
  Damaged,  // not a regular file, unreadable, larger than the cap
};

// Reads the whole file into bytes (cleared on any result but Ok).
TReadResult ReadWholeFile(const std::string& fileName, std::string& bytes,
                          std::size_t cap = MaxTextFileSize);

// Replaces the file by bytes: a temporary file in the same folder, flushed, then renamed
// over the old one. An existing file keeps its permission bits; a new one gets the usual
// ones (0666 less the umask). False, with the old file untouched, when anything fails.
bool WriteWholeFile(const std::string& fileName, const std::string& bytes);

// Makes the folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder, unsigned mode = 0777);

// A test seam: called once when half of the data has gone to the temporary file. Returning
// false makes the write fail there, as a full disk would; a test may also end the process
// in it to stand for a crash. Answers the previous hook.
using TWriteInterruption = std::function<bool()>;
TWriteInterruption SetWriteInterruption(TWriteInterruption hook);

}  // namespace kel
