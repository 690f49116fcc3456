// The parameters record: the user's preferences, kept in the settings store between runs,
// and the problem being played (TProblemParameters: Pattern, Depth, target and marked
// boards, PrintMarked), which travels in problem files.
#pragma once

#include <cstdint>
#include <string>

#include "engine/TProblemParameters.h"

namespace kel {

class TSettingsStore;

struct TSolitaireParamInit : TProblemParameters {
  // PrintMarked and Pattern are inherited, as is Depth.
  bool PrintKey = false;
  bool PrintSweepNumbers = false;
  bool ColourSweep = false;
  bool Recurse = false;
  bool LaunchSearch = false;
  bool Sound = false;
  bool ShowTips = false;
  bool SetupOk = false;
  uint8_t CurrentTip = 0;
  uint8_t ExportFormat = 0;  // 0 ascii, 1 rtf, 2 html, 3 ps (written as plain text)
  uint8_t NbRaws = 6;
  uint8_t PegColour = 3;
  uint8_t LastPlayed = 1;
  uint8_t ProcessPriority = 2;
  std::string HtmlViewer;  // at most 255 characters
  std::string TextEditor;  // at most 255 characters

  // Create: FindHtmlViewer, ReadPreferences, ResetProblem(board), RegisterFileTypes when
  // SetupOk is off. The store is the settings file of the user (or the tests' own).
  TSolitaireParamInit(const TSolitaire& currentBoard, TSettingsStore& store);
  // Destroy: writes the preferences.
  ~TSolitaireParamInit();

  void ReadPreferences();
  void WritePreferences();
  void FindHtmlViewer();
  void RegisterFileTypes();

 private:
  TSettingsStore& store_;
};

}  // namespace kel
