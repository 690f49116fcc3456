// Starting other programs: never through a shell, so that a file name or a setting can
// only ever be one argument of the program, never a command of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// Splits a command line into words as a POSIX shell would, without any expansion: blanks
// separate words; a backslash keeps the next character; '...' keeps everything; "..."
// keeps everything but \" \\ \$ \` and a backslash-newline. Nullopt when a quote is left
// open.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view commandLine);

// The words of an editor setting: the whole text as one program when it names an
// executable file (a path chosen in a file dialog may hold blanks), else its words.
std::optional<std::vector<std::string>> ProgramWords(std::string_view commandLine);

// Starts the program of the command line with the file name as one more argument, in the
// caller's environment and folder, without waiting for it. False with the system's text of
// the failure in errorText when it cannot be started.
bool StartProgram(std::string_view commandLine, const std::string& fileName,
                  std::string& errorText);

// Starts argv[0] (looked up in PATH) with the arguments; the same, without a command line.
bool StartProgramWords(const std::vector<std::string>& argv, std::string& errorText);

// Runs the program, waits for it at most timeoutMs and answers what it wrote on its
// standard output (at most 64 KiB); nullopt when it could not run, timed out or failed.
std::optional<std::string> RunAndCapture(const std::vector<std::string>& argv,
                                         int timeoutMs = 5000);

// The full name of the program in PATH (or the name itself when it holds a "/" and is an
// executable file); empty when there is none.
std::string FindProgram(std::string_view name);

}  // namespace kel
