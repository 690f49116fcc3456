// The program's windows, made in the order of a start (the main window first, then the tip
// window, the solution window and the options dialog) and wired together: the dependent
// windows are handed the main window's state before each showing and own none of it.
#pragma once

#include <memory>

#include "platform/TSettingsStore.h"

namespace kel {

class TOptionWindowClass;
class TSolitaireWin;
class TSolitaireWindowClass;
class TTipOfTheDay;

class TKelorinProgram {
 public:
  // The store holds the preferences; the user's own file when none is given.
  explicit TKelorinProgram(std::unique_ptr<TSettingsStore> store = nullptr);
  ~TKelorinProgram();
  TKelorinProgram(const TKelorinProgram&) = delete;
  TKelorinProgram& operator=(const TKelorinProgram&) = delete;

  TSolitaireWindowClass& Window() { return *window_; }
  TTipOfTheDay& Tips() { return *tips_; }
  TSolitaireWin& Solution() { return *solution_; }
  TOptionWindowClass& Options() { return *options_; }

 private:
  std::unique_ptr<TSolitaireWindowClass> window_;
  // The dependent windows; the main window goes last, when it saves the settings.
  std::unique_ptr<TTipOfTheDay> tips_;
  std::unique_ptr<TSolitaireWin> solution_;
  std::unique_ptr<TOptionWindowClass> options_;
};

}  // namespace kel
