// The parameters record: the user's preferences, kept in the settings store between runs,
// and the problem being played (TProblemParameters: Pattern, Depth, target and marked
// boards, PrintMarked), which travels in problem files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/TProblemParameters.h"

namespace kel {

class TSettingsStore;

// The key of the preferences in the settings store.
constexpr const char* PreferencesKey = "SOFTWARE\\Varnolt\\Kelorin 2000";
// The editor of exported documents until the user chooses one: the desktop's opener.
constexpr const char* DefaultTextEditor = "xdg-open";
// The longest text of the HtmlViewer and TextEditor fields, in characters.
constexpr std::size_t MaxFieldText = 255;

// Decimal text as the program writes numbers: no sign for positive values, no leading
// zeros, "0" for zero.
std::string DecimalText(int64_t value);
// The value of decimal text (blanks around it and one sign allowed); nullopt when the text
// is not a number or does not fit a signed 32-bit number.
std::optional<int64_t> ParseDecimal(std::string_view text);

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
  std::string HtmlViewer;                      // at most 255 characters
  std::string TextEditor = DefaultTextEditor;  // at most 255 characters

  // Create: FindHtmlViewer, ReadPreferences, ResetProblem(board), RegisterFileTypes when
  // SetupOk is off. The store is the settings file of the user (or the tests' own).
  TSolitaireParamInit(const TSolitaire& currentBoard, TSettingsStore& store);
  // Destroy: writes the preferences.
  ~TSolitaireParamInit();
  TSolitaireParamInit(const TSolitaireParamInit&) = delete;
  TSolitaireParamInit& operator=(const TSolitaireParamInit&) = delete;

  // Every preference from the store; an absent value takes its default, and a value that
  // would break the program later (a kind, colour, count or format out of range, an over
  // long editor) takes the default too.
  void ReadPreferences();
  // Every preference to the store in one write, "SetupOk" = "1" first. False when the
  // store could not be written.
  bool WritePreferences();
  void FindHtmlViewer();
  // Registers the problem-file type with the desktop for the running program.
  void RegisterFileTypes();

  // The fewest-sweeps search as the player chose it (in the options dialog, or stored from
  // an earlier run): FewestSweeps itself, unless a problem loaded from a file decides it.
  bool ChosenFewestSweeps() const { return chosenFewestSweeps_.value_or(FewestSweeps); }
  // A problem was loaded from a file and FewestSweeps is now the file's; chosen is what the
  // player had chosen before it. The settings keep the player's choice, and a new game
  // goes back to it.
  void ProblemFileDecidedFewestSweeps(bool chosen);
  // The player turned the fewest-sweeps search on or off: the choice holds from now on.
  void ChooseFewestSweeps(bool on);
  // A new problem on the board's kind, as choosing a board starts it: no target, Depth 90,
  // and the fewest-sweeps search as the player chose it.
  void NewGame(const TSolitaire& board);

 private:
  TSettingsStore& store_;
  // The player's choice while a loaded problem's file decides FewestSweeps.
  std::optional<bool> chosenFewestSweeps_;
};

}  // namespace kel
