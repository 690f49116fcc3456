// A writer for the crash tests: writes one of two complete versions of a file, turn and
// turn about, until it is killed. Before the loop it leaves the versions beside the target
// (<target>.A, <target>.B, and <target>.AB, A written over B) for the test to compare with,
// then <target>.ready.
//
//   kelorin_crash_writer problem|settings <target> [--die-at-half]
//   kelorin_crash_writer export <folder-marker>
//
// With --die-at-half the writer writes version B over version A once and ends itself by
// SIGKILL when half of B has gone out. The export mode writes Exp*.TMP files in TMPDIR as
// the solution window does, the two versions in turn.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "boards/Boards.h"
#include "engine/THistory.h"
#include "engine/TProblemParameters.h"
#include "engine/TSolitaireConstantes.h"
#include "platform/TAtomicFile.h"
#include "platform/TSettingsStore.h"
#include "platform/TTempFiles.h"
#include "search/TProblemFile.h"
#include "search/TSolitaireParamInit.h"

namespace {

using namespace kel;

// Version A is a short game, version B a long one, so that B is long enough to be cut.
bool WriteGame(const std::string& fileName, bool longGame) {
  TBoard board = NewBoard(KindAnglais);
  board->Fill();
  board->ClearPeg(24);
  THistory history(*board);
  const auto jumps = AllJumps(KindAnglais);
  const std::size_t moves = longGame ? 30 : 2;
  for (std::size_t i = 0; i < moves && i < jumps.size(); ++i) {
    board->ClearPeg(jumps[i].From);
    history.AppendHistory(*board);
  }
  TProblemParameters problem;
  problem.ResetProblem(*board);
  problem.Depth = longGame ? 12345 : 90;
  const std::string caption = longGame ? std::string(200, 'B') : "A";
  return WriteProblemFile(fileName, caption, *board, history, problem, longGame ? 7 : 1, 2);
}

bool WriteSettings(const std::string& fileName, bool second) {
  TFileSettingsStore store(fileName);
  return store.WriteValues(PreferencesKey, {{"LastPlayed", second ? "11" : "1"},
                                            {"NbRaws", second ? "9" : "6"},
                                            {"TextEditor", std::string(second ? 250 : 5, 'e')}});
}

std::string ExportText(bool second) {
  return second ? std::string(200000, 'B') + "\r\nend of B\r\n" : "A\r\nend of A\r\n";
}

bool WriteVersion(const std::string& mode, const std::string& fileName, bool second) {
  if (mode == "problem") return WriteGame(fileName, second);
  return WriteSettings(fileName, second);
}

void Touch(const std::string& fileName) {
  std::ofstream(fileName) << "ready\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s problem|settings|export <target> [--die-at-half]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const std::string target = argv[2];
  const bool dieAtHalf = argc > 3 && std::strcmp(argv[3], "--die-at-half") == 0;

  if (mode == "export") {
    std::ofstream(target + ".A", std::ios::binary) << ExportText(false);
    std::ofstream(target + ".B", std::ios::binary) << ExportText(true);
    Touch(target + ".ready");
    for (bool second = false;; second = !second)
      if (WriteTempFile("Exp", ExportText(second)).empty()) return 1;
  }
  if (mode != "problem" && mode != "settings") return 2;
  // A written over B: a file keeps the keys that the new version does not write (the long
  // game's later positions), so that is the third state the target may be found in.
  if (!WriteVersion(mode, target + ".A", false) || !WriteVersion(mode, target + ".B", true) ||
      !WriteVersion(mode, target + ".AB", true) || !WriteVersion(mode, target + ".AB", false) ||
      !WriteVersion(mode, target, false))
    return 1;
  if (dieAtHalf) {
    SetWriteInterruption([] {
      ::kill(::getpid(), SIGKILL);
      return true;
    });
    WriteVersion(mode, target, true);
    return 3;  // never reached: the write above ends the process
  }
  Touch(target + ".ready");
  for (bool second = true;; second = !second)
    if (!WriteVersion(mode, target, second)) return 1;
}
