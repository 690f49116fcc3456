#include "TSolitaireParamInit.h"

#include <QFile>

#include <limits>
#include <vector>

#include "engine/TSolitaireConstantes.h"
#include "platform/TFileAssociation.h"
#include "platform/TSettingsStore.h"
#include "platform/TUserFolders.h"
#include "resources/KelorinResources.h"

namespace kel {

namespace {

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

bool HasControlCharacter(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

const char* Flag(bool on) {
  return on ? "1" : "0";
}

}  // namespace

std::string DecimalText(int64_t value) {
  return std::to_string(value);
}

std::optional<int64_t> ParseDecimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return value;
}

TSolitaireParamInit::TSolitaireParamInit(const TSolitaire& currentBoard, TSettingsStore& store)
    : store_(store) {
  FindHtmlViewer();
  ReadPreferences();
  ResetProblem(currentBoard);
  // SetupOk turns true in the store only, at the next WritePreferences.
  if (!SetupOk) RegisterFileTypes();
}

TSolitaireParamInit::~TSolitaireParamInit() {
  TargetBoard.reset();
  MarkedBoard.reset();
  WritePreferences();
}

void TSolitaireParamInit::ReadPreferences() {
  // The target and marked boards stay: a later call must not leave the record without
  // the boards that every user of it expects.
  Depth = 90;
  Pattern = false;

  auto flag = [this](const char* name) { return store_.ReadValue(PreferencesKey, name) == "1"; };
  // A number keeps its low byte, as a byte field does; text that is not a number, and a
  // value outside the range the program can use, take the default.
  auto number = [this](const char* name, uint8_t fallback, int low, int high) -> uint8_t {
    const auto text = store_.ReadValue(PreferencesKey, name);
    if (!text) return fallback;
    const auto value = ParseDecimal(*text);
    if (!value) return fallback;
    const auto byte = static_cast<uint8_t>(static_cast<uint64_t>(*value) & 0xFF);
    return byte < low || byte > high ? fallback : byte;
  };

  SetupOk = flag("SetupOk");
  ColourSweep = flag("ColourSweep");
  PrintKey = flag("PrintKey");
  PrintMarked = flag("PrintMarked");
  PrintSweepNumbers = flag("PrintSweepNumbers");
  Recurse = flag("Recurse");
  FewestSweeps = flag("FewestSweeps");
  Sound = flag("Sound");
  ShowTips = flag("ShowTips");
  LaunchSearch = flag("LaunchSearch");

  const auto editor = store_.ReadValue(PreferencesKey, "TextEditor");
  // A longer text would not fit the field, and cut short it would name another program; a
  // control character (a zero byte, a lone CR of a damaged file) names no program at all.
  TextEditor = editor && CharacterCount(*editor) <= MaxFieldText && !HasControlCharacter(*editor)
                   ? *editor
                   : DefaultTextEditor;

  LastPlayed = number("LastPlayed", 1, 1, KindCount);
  ProcessPriority = number("ProcessPriority", 2, 0, 3);
  PegColour = number("PegColour", 3, 0, 5);
  NbRaws = number("NbRaws", 6, 1, 12);
  ExportFormat = number("ExportFormat", 0, 0, 3);
  CurrentTip = number("CurrentTip", 0, 0, 255);
}

bool TSolitaireParamInit::WritePreferences() {
  TSettingsStore::TValues values{
      {"SetupOk", "1"},
      {"ColourSweep", Flag(ColourSweep)},
      {"PrintKey", Flag(PrintKey)},
      {"PrintMarked", Flag(PrintMarked)},
      {"PrintSweepNumbers", Flag(PrintSweepNumbers)},
      {"Sound", Flag(Sound)},
      {"ShowTips", Flag(ShowTips)},
      {"LaunchSearch", Flag(LaunchSearch)},
      {"Recurse", Flag(Recurse)},
      {"LastPlayed", DecimalText(LastPlayed)},
      {"ProcessPriority", DecimalText(ProcessPriority)},
      {"PegColour", DecimalText(PegColour)},
      {"NbRaws", DecimalText(NbRaws)},
      {"ExportFormat", DecimalText(ExportFormat)},
      {"CurrentTip", DecimalText(CurrentTip)},
      {"TextEditor", TextEditor},
  };
  // Written once the player has turned it on, so that a store that never had it keeps its
  // bytes. A problem loaded from a file does not change it: the player's choice is kept.
  const bool fewestSweeps = ChosenFewestSweeps();
  if (fewestSweeps || store_.ReadValue(PreferencesKey, "FewestSweeps"))
    values.emplace_back("FewestSweeps", Flag(fewestSweeps));
  return store_.WriteValues(PreferencesKey, values);
}

void TSolitaireParamInit::ProblemFileDecidedFewestSweeps(bool chosen) {
  if (!chosenFewestSweeps_) chosenFewestSweeps_ = chosen;
}

void TSolitaireParamInit::ChooseFewestSweeps(bool on) {
  FewestSweeps = on;
  chosenFewestSweeps_.reset();
}

void TSolitaireParamInit::NewGame(const TSolitaire& board) {
  ResetProblem(board);
  ChooseFewestSweeps(ChosenFewestSweeps());
}

void TSolitaireParamInit::FindHtmlViewer() {
  HtmlViewer = HtmlViewerProgram();
  if (CharacterCount(HtmlViewer) > MaxFieldText) HtmlViewer = "xdg-open";
}

void TSolitaireParamInit::RegisterFileTypes() {
  std::vector<std::string> extensions;
  for (uint8_t kind = 1; kind <= KindCount; ++kind) extensions.emplace_back(Extension(kind));
  // The program's icon stands for its files too, as on the desktop it came from.
  std::vector<TIconFile> icons;
  for (int i = 0; i < res::IconSizeCount; ++i) {
    QFile file(QString::fromLatin1(res::IconFiles[i]));
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray png = file.readAll();
      icons.push_back({res::IconSizes[i], std::string(png.constData(), std::size_t(png.size()))});
    }
  }
  RegisterProblemFileType(ExecutablePath(), extensions, true, icons);
}

}  // namespace kel
