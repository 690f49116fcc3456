// The options dialog driven through its real widgets on the offscreen platform: the
// preferences it loads and stores, the target editor, the peg colour, the browser of saved
// problems and what it hands back to the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "boards/Boards.h"
#include "drawing/TImageSurface.h"
#include "engine/TSolitaireClassique.h"
#include "engine/TSolitaireHexagonaux.h"
#include "platform/TCodePage1252.h"
#include "platform/TFileDialog.h"
#include "platform/TMessageBox.h"
#include "platform/TSettingsStore.h"
#include "platform/TUserFolders.h"
#include "search/TPictureFrame.h"
#include "search/TProblemBrowser.h"
#include "search/TProblemCatalogue.h"
#include "search/TProblemFile.h"
#include "search/TSolitaireOptWindow.h"
#include "search/TSolitaireParamInit.h"
#include "tests/platform/SandboxTest.h"
#include "support/OffscreenApplication.h"

namespace kel {
namespace {

// A settings store in memory, on a machine where the file types are registered already.
class TMemoryStore : public TSettingsStore {
 public:
  std::optional<std::string> ReadValue(std::string_view, std::string_view name) override {
    const auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  bool WriteValues(std::string_view, const TValues& values) override {
    for (const auto& [name, value] : values) values_[name] = value;
    return true;
  }

 private:
  std::map<std::string, std::string> values_{{"SetupOk", "1"}};
};

// Where a hole's marker lies in the small pictures: its bit index and the marker's corner.
struct THoleSpot {
  uint8_t Bit;
  int Left, Top;
};

std::vector<THoleSpot> HoleSpots(const TSolitaire& board) {
  const TKindInfo& info = KindInfo(board.Kind());
  auto spot = [&](uint8_t bit, int px, int py) {
    return THoleSpot{bit, (px + info.DrawOffsetX) * 16 / 25, (py + info.DrawOffsetY) * 16 / 25};
  };
  std::vector<THoleSpot> spots;
  if (const auto* grid = dynamic_cast<const TSolitaireClassique*>(&board)) {
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 7; ++y)
        if (grid->InShape(x, y)) spots.push_back(spot(grid->CellBit(x, y), 25 * x, 25 * y));
  } else {
    const auto& table = dynamic_cast<const TSolitaireHexagonaux&>(board);
    for (int bit = 0; bit < 8 * board.PositionSize(); ++bit) {
      if (!table.IsHole(bit)) continue;
      const uint16_t pixel = table.HolePixel(bit);
      spots.push_back(spot(bit, pixel & 0xFF, pixel >> 8));
    }
  }
  return spots;
}

std::vector<uint8_t> AllKinds() {
  std::vector<uint8_t> kinds;
  for (uint8_t kind = 1; kind <= KindCount; ++kind)
    if (NewBoard(kind)) kinds.push_back(kind);
  return kinds;
}

std::string KindTestName(const ::testing::TestParamInfo<uint8_t>& info) {
  return std::string("Kind") + std::to_string(info.param) + "_" + Extension(info.param);
}

TBoard Copy(const TSolitaire& board) {
  TBoard copy = board.NewSameKind();
  copy->CopyFrom(board);
  return copy;
}

class OptionWindowTest : public test::SandboxTest {
 protected:
  static void SetUpTestSuite() { test::OffscreenApplication(); }

  void SetUp() override {
    SandboxTest::SetUp();
    programFolder_ = Path("program");
    std::filesystem::create_directories(programFolder_);
    SetProgramFolder(programFolder_);
    previousBox_ = TMessageBox::SetAnswerer([this](const TMessageRequest& request) {
      messages_.push_back(request);
      return TMessageAnswer::Ok;
    });
    previousDialog_ = TFileDialog::SetAnswerer([this](const TFileDialogRequest& request) {
      fileDialogs_.push_back(request);
      return fileDialogAnswer_;
    });
    UseKind(KindAnglais);
  }

  void TearDown() override {
    window_.reset();
    parameters_.reset();
    board_.reset();
    TMessageBox::SetAnswerer(previousBox_);
    TFileDialog::SetAnswerer(previousDialog_);
    SetProgramFolder("");
    SandboxTest::TearDown();
  }

  // A new main window state on the kind, with a fresh dialog prepared for it.
  void UseKind(uint8_t kind) {
    window_.reset();
    parameters_.reset();
    board_ = NewBoard(kind);
    ASSERT_TRUE(board_);
    parameters_ = std::make_unique<TSolitaireParamInit>(*board_, store_);
    window_ = std::make_unique<TOptionWindowClass>();
    window_->SetHooks(Hooks());
    window_->Prepare(QRect(100, 80, 250, 350), *board_, *parameters_);
  }

  TOptionWindowClass::THooks Hooks() {
    TOptionWindowClass::THooks hooks;
    hooks.PegColourChanged = [this] { ++colourChanges_; };
    hooks.LoadProblem = [this](const std::string& fileName) {
      calls_.push_back("load " + fileName + " depth " + std::to_string(parameters_->Depth));
    };
    hooks.StartSearch = [this] { calls_.push_back("search"); };
    hooks.ShowCatalogue = [this](const std::vector<std::string>& files, const std::string& editor) {
      catalogueFiles_ = files;
      calls_.push_back("catalogue " + editor);
    };
    return hooks;
  }

  template <class T = QWidget>
  T* Widget(const char* name) {
    T* widget = window_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  void Open() { window_->show(); }
  void Close() { QTest::mouseClick(Widget<QPushButton>("Button3"), Qt::LeftButton); }
  QTabWidget* Pages() { return Widget<QTabWidget>("PageControl1"); }
  void ShowPage(int index) { Pages()->setCurrentIndex(index); }
  // Brings the page that holds the widget to the front.
  void ShowPageOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
      if (Pages()->indexOf(w) >= 0) Pages()->setCurrentWidget(w);
  }
  // Clicks near the left end, where check boxes and radio items have their box and text.
  void Click(const char* name) {
    auto* button = Widget<QAbstractButton>(name);
    ShowPageOf(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  void ClickEditor(int x, int y) {
    QTest::mouseClick(Widget("Image1"), Qt::LeftButton, {}, QPoint(x, y));
  }

  TSolitaire& Target() { return *parameters_->TargetBoard; }
  TSolitaire& Marked() { return *parameters_->MarkedBoard; }

  // A problem file in the current kind's folder, the lines (UTF-8) joined with CR LF, in
  // code page 1252 as the program writes them.
  std::string WriteProblem(const std::string& name, const std::vector<std::string>& lines) {
    const std::string folder = ProblemFolderOfKind(board_->Kind());
    std::filesystem::create_directories(folder);
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteBytes(folder + "/" + name, Utf8ToCp1252(text));
    return folder + "/" + name;
  }
  // A game of the kind, one move from start to end, in the current kind's folder.
  std::string WriteGame(uint8_t kind, const std::string& name, const TSolitaire& start,
                        const TSolitaire& end, const std::string& extra = "") {
    const std::string startText = PositionText(start.Position(), start.PositionSize());
    const std::string endText = PositionText(end.Position(), end.PositionSize());
    const std::string none(2 * start.PositionSize(), '0');
    std::vector<std::string> lines{
        "[CAPTION]",      "Message=Test", "[SETTINGS]",     "Kind=" + std::to_string(kind),
        "nb=1",           "Depth=90",     "Pattern=0",      "Marked=" + none,
        "[SWEEP]",        "NbSweeps=1",   "LongestSweep=1", "[BOARDS]",
        "0=" + startText, "1=" + endText};
    if (!extra.empty()) lines.push_back(extra);
    return WriteProblem(name, lines);
  }

  TMemoryStore store_;
  TBoard board_;
  std::unique_ptr<TSolitaireParamInit> parameters_;
  std::unique_ptr<TOptionWindowClass> window_;
  std::string programFolder_;
  std::vector<TMessageRequest> messages_;
  std::vector<TFileDialogRequest> fileDialogs_;
  std::string fileDialogAnswer_;
  std::vector<std::string> calls_;
  std::vector<std::string> catalogueFiles_;
  int colourChanges_ = 0;

 private:
  TMessageAnswerer previousBox_;
  TFileDialogAnswerer previousDialog_;
};

// --- The depth slider ------------------------------------------------------------------

TEST(DepthSliderTest, MapsDepthToPositionAndBack) {
  struct TRow {
    int32_t Depth;
    int Position;
  };
  // The record's default, the ends of the slider, the steps between, and values that only
  // a hand-edited problem file holds.
  const TRow rows[] = {{90, 0},     {2589, 0},      {2590, 1},      {12590, 5},
                       {62590, 25}, {62589, 24},    {1000000, 25},  {0, 0},
                       {-5000, 0},  {INT32_MIN, 0}, {INT32_MAX, 25}};
  for (const TRow& row : rows) EXPECT_EQ(DepthToPosition(row.Depth), row.Position) << row.Depth;
  for (int position = 0; position <= 25; ++position) {
    EXPECT_EQ(PositionToDepth(position), position * 2500 + 90);
    EXPECT_EQ(DepthToPosition(PositionToDepth(position)), position);
  }
}

TEST_F(OptionWindowTest, DepthNinetyShowsZeroAndTheEndStoresTheDeepest) {
  parameters_->Depth = 90;
  Open();
  auto* slider = Widget<QSlider>("TrackBar2");
  EXPECT_EQ(slider->value(), 0);
  QTest::keyClick(slider, Qt::Key_End);
  EXPECT_EQ(slider->value(), 25);
  Close();
  EXPECT_EQ(parameters_->Depth, 62590);
}

// --- Every control against the record --------------------------------------------------

struct TFlagRow {
  const char* Name;
  bool TSolitaireParamInit::*Field;
  const char* CheckBox;
};

void PrintTo(const TFlagRow& row, std::ostream* out) {
  *out << row.Name;
}

class OptionFlagTest : public OptionWindowTest, public ::testing::WithParamInterface<TFlagRow> {};

TEST_P(OptionFlagTest, CheckBoxShowsTheFlagAndStoresItBack) {
  const TFlagRow& row = GetParam();
  for (const bool initial : {false, true}) {
    parameters_.get()->*row.Field = initial;
    Open();
    auto* box = Widget<QCheckBox>(row.CheckBox);
    EXPECT_EQ(box->isChecked(), initial);
    if (box->isEnabled()) {
      ShowPageOf(box);
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Space);
    } else {
      box->setChecked(!initial);  // shown and stored, but not for the user to change
    }
    Close();
    EXPECT_EQ(parameters_.get()->*row.Field, !initial);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, OptionFlagTest,
    ::testing::Values(TFlagRow{"Recurse", &TSolitaireParamInit::Recurse, "CheckBox5"},
                      TFlagRow{"FewestSweeps", &TSolitaireParamInit::FewestSweeps, "CheckBox10"},
                      TFlagRow{"Sound", &TSolitaireParamInit::Sound, "CheckBox1"},
                      TFlagRow{"ShowTips", &TSolitaireParamInit::ShowTips, "CheckBox2"},
                      TFlagRow{"LaunchSearch", &TSolitaireParamInit::LaunchSearch, "CheckBox3"},
                      TFlagRow{"PrintKey", &TSolitaireParamInit::PrintKey, "CheckBox6"},
                      TFlagRow{"PrintMarked", &TSolitaireParamInit::PrintMarked, "CheckBox7"},
                      TFlagRow{"PrintSweepNumbers", &TSolitaireParamInit::PrintSweepNumbers,
                               "CheckBox8"},
                      TFlagRow{"ColourSweep", &TSolitaireParamInit::ColourSweep, "CheckBox9"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A loaded problem's file decided the fewest-sweeps search (off) over the player's choice
// (on): the dialog closed with the box as shown leaves both, the player's choice for the
// settings and the next game; the box turned on is the player's choice, for the problem too.
TEST_F(OptionWindowTest, TheFewestSweepsBoxLeftAsShownKeepsThePlayersChoice) {
  for (const bool touched : {false, true}) {
    parameters_->ChooseFewestSweeps(true);
    parameters_->FewestSweeps = false;
    parameters_->ProblemFileDecidedFewestSweeps(true);
    Open();
    auto* box = Widget<QCheckBox>("CheckBox10");
    EXPECT_FALSE(box->isChecked());
    if (touched) {
      ShowPageOf(box);
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Space);
    }
    Close();
    EXPECT_EQ(parameters_->FewestSweeps, touched);
    EXPECT_TRUE(parameters_->ChosenFewestSweeps()) << "touched " << touched;
  }
  // Turned off in the dialog, it is off for good.
  Open();
  Widget<QCheckBox>("CheckBox10")->setChecked(false);
  Close();
  EXPECT_FALSE(parameters_->ChosenFewestSweeps());
}

TEST_F(OptionWindowTest, RadioGroupsShowTheirFieldAndStoreTheChosenItem) {
  struct TRow {
    uint8_t TSolitaireParamInit::*Field;
    const char* Item;  // object name prefix of the items
  };
  for (const TRow& row : {TRow{&TSolitaireParamInit::ProcessPriority, "RadioGroup1Item"},
                          TRow{&TSolitaireParamInit::ExportFormat, "RadioGroup4Item"}}) {
    for (int shown = 0; shown < 4; ++shown) {
      parameters_.get()->*row.Field = static_cast<uint8_t>(shown);
      Open();
      const std::string item = row.Item + std::to_string(shown);
      EXPECT_TRUE(Widget<QRadioButton>(item.c_str())->isChecked()) << item;
      const int chosen = (shown + 1) % 4;
      Click((row.Item + std::to_string(chosen)).c_str());
      Close();
      EXPECT_EQ(parameters_.get()->*row.Field, chosen) << row.Item;
    }
  }
}

TEST_F(OptionWindowTest, ValuesOutOfRangeShowTheUsualItem) {
  parameters_->ProcessPriority = 9;
  parameters_->ExportFormat = 200;
  parameters_->NbRaws = 0;
  Open();
  EXPECT_TRUE(Widget<QRadioButton>("RadioGroup1Item2")->isChecked());
  EXPECT_TRUE(Widget<QRadioButton>("RadioGroup4Item0")->isChecked());
  Close();
  EXPECT_EQ(parameters_->ProcessPriority, 2);
  EXPECT_EQ(parameters_->ExportFormat, 0);
  EXPECT_EQ(parameters_->NbRaws, 1);
}

TEST_F(OptionWindowTest, LinesSliderAndEditorBoxRoundTrip) {
  parameters_->NbRaws = 12;
  parameters_->TextEditor = "/opt/my editor/bin/edit --new-window";
  Open();
  auto* lines = Widget<QSlider>("TrackBar1");
  EXPECT_EQ(lines->value(), 12);
  auto* editor = Widget<QComboBox>("ComboBox1");
  EXPECT_EQ(editor->currentText().toStdString(), parameters_->TextEditor);
  QTest::keyClick(lines, Qt::Key_Home);
  editor->setEditText("kwrite");
  Close();
  EXPECT_EQ(parameters_->NbRaws, 1);
  EXPECT_EQ(parameters_->TextEditor, "kwrite");
}

TEST_F(OptionWindowTest, PatternShowsTheEditorAndTheSinglePegHidesItKeepingTheBoards) {
  parameters_->Pattern = true;
  Target().SetPeg(TSolitaireClassique::CellBit(3, 3));
  Marked().SetPeg(TSolitaireClassique::CellBit(3, 3));
  Open();
  for (const char* name : {"Bevel8", "GroupBox5", "GroupBox6"})
    EXPECT_FALSE(Widget(name)->isHidden()) << name;
  Click("RadioGroup3Item0");
  for (const char* name : {"Bevel8", "GroupBox5", "GroupBox6"})
    EXPECT_TRUE(Widget(name)->isHidden()) << name;
  Close();
  EXPECT_FALSE(parameters_->Pattern);
  EXPECT_EQ(Target().CountPegs(), 1);
  EXPECT_EQ(Marked().CountPegs(), 1);

  Open();
  EXPECT_TRUE(Widget("Bevel8")->isHidden());
  Click("RadioGroup3Item1");
  EXPECT_FALSE(Widget("Bevel8")->isHidden());
  Close();
  EXPECT_TRUE(parameters_->Pattern);
}

TEST_F(OptionWindowTest, AlwaysOpensOnTheParametersPage) {
  for (int last = 0; last < 4; ++last) {
    Open();
    EXPECT_EQ(Pages()->currentIndex(), 0);
    EXPECT_EQ(Pages()->tabText(0), QString::fromUtf8("&Arventennoù"));
    ShowPage(last);
    Close();
    EXPECT_FALSE(window_->isVisible());
  }
}

TEST_F(OptionWindowTest, OpensBesideTheMainWindow) {
  Open();
  EXPECT_EQ(window_->pos(), QPoint(120, 100));
  Close();
}

// The dialog keeps its own size in the desktop's font, which is wider than the one it was
// laid out for: its font is narrowed until every page and all four tabs fit, and no text
// is cut to get there.
TEST_F(OptionWindowTest, KeepsItsSizeWithEveryPageAndTabWhole) {
  Open();
  QApplication::processEvents();
  EXPECT_EQ(window_->size(), QSize(364, 304));
  const QSize needed = window_->minimumSizeHint();
  EXPECT_LE(needed.width(), 364);
  EXPECT_LE(needed.height(), 304);
  QTabBar* tabs = Pages()->tabBar();
  EXPECT_LE(tabs->sizeHint().width(), tabs->width());
  EXPECT_EQ(tabs->font(), window_->font());
  for (int page = 0; page < Pages()->count(); ++page) {
    SCOPED_TRACE(Pages()->tabText(page).toStdString());
    QWidget* content = Pages()->widget(page);
    EXPECT_LE(content->minimumSizeHint().width(), Pages()->width());
    // Every caption of the page in the narrowed font, the "©" button's own excepted.
    for (auto* control : content->findChildren<QAbstractButton*>()) {
      if (control->objectName() == "SpeedButton6") continue;
      EXPECT_EQ(control->font(), window_->font()) << control->objectName().toStdString();
    }
  }
  Close();
}

TEST_F(OptionWindowTest, EveryCloseStoresTheControls) {
  Open();
  QTest::keyClick(Widget<QSlider>("TrackBar2"), Qt::Key_End);
  window_->close();  // the window's own close button
  EXPECT_EQ(parameters_->Depth, 62590);
  Open();
  QTest::keyClick(Widget<QSlider>("TrackBar2"), Qt::Key_Home);
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(parameters_->Depth, 90);
}

// --- Peg colour ------------------------------------------------------------------------

TEST_F(OptionWindowTest, PegColourCyclesAndTheMainBoardFollows) {
  parameters_->PegColour = 3;
  Open();
  const QImage& sheet = SpriteSheet();
  const auto* sample = Widget<TPictureFrame>("Bevel1");
  const int expected[] = {4, 5, 0, 1, 2, 3};
  for (int i = 0; i < 6; ++i) {
    Click("Button1");
    EXPECT_EQ(parameters_->PegColour, expected[i]);
    EXPECT_EQ(colourChanges_, i + 1);
    // The middle of the sample is the middle of the colour's peg.
    const int row = 225 + 25 * expected[i];
    const QRgb background = sheet.pixel(125 + 12, 125 + 12);
    const QRgb peg = (background & sheet.pixel(25 + 12, row + 12)) | sheet.pixel(12, row + 12);
    EXPECT_EQ(sample->Picture().pixel(12, 12) & 0xFFFFFF, peg & 0xFFFFFF) << "colour " << i;
  }
  Close();
}

// --- The target editor -----------------------------------------------------------------

class TargetEditorTest : public OptionWindowTest, public ::testing::WithParamInterface<uint8_t> {
 protected:
  void SetUp() override {
    OptionWindowTest::SetUp();
    UseKind(GetParam());
    parameters_->Pattern = true;
    Open();
    ShowPage(1);
  }
};

TEST_P(TargetEditorTest, EveryPixelOfAMarkerFindsItsHole) {
  for (const THoleSpot& spot : HoleSpots(*board_)) {
    for (int dx = 0; dx < 16; ++dx) {
      for (int dy = 0; dy < 16; ++dy) {
        int column = 0, row = 0;
        ASSERT_TRUE(
            TOptionWindowClass::EditorCell(*board_, spot.Left + dx, spot.Top + dy, column, row));
        TBoard target = board_->NewSameKind();
        TBoard marked = board_->NewSameKind();
        ASSERT_TRUE(board_->EditTargetAt(column, row, *target, *marked))
            << "hole " << int(spot.Bit) << " at +" << dx << ",+" << dy;
        EXPECT_TRUE(target->HasPeg(spot.Bit) && target->CountPegs() == 1)
            << "hole " << int(spot.Bit) << " at +" << dx << ",+" << dy;
      }
    }
  }
}

TEST_P(TargetEditorTest, ClicksCycleEmptyPegMarkedEmpty) {
  for (const THoleSpot& spot : HoleSpots(*board_)) {
    const int x = spot.Left + 8, y = spot.Top + 8;
    ClickEditor(x, y);
    EXPECT_TRUE(Target().HasPeg(spot.Bit));
    EXPECT_EQ(Marked().CountPegs(), 0);
    ClickEditor(x, y);
    EXPECT_TRUE(Target().HasPeg(spot.Bit));
    EXPECT_TRUE(Marked().HasPeg(spot.Bit));
    EXPECT_EQ(Marked().CountPegs(), 1);
    ClickEditor(x, y);
    EXPECT_EQ(Target().CountPegs(), 0) << "hole " << int(spot.Bit);
    EXPECT_EQ(Marked().CountPegs(), 0) << "hole " << int(spot.Bit);
  }
}

TEST_P(TargetEditorTest, ClickOutsideEveryHoleChangesNothing) {
  const std::vector<THoleSpot> spots = HoleSpots(*board_);
  auto onMarker = [&](int x, int y) {
    for (const THoleSpot& spot : spots)
      if (x >= spot.Left && x < spot.Left + 16 && y >= spot.Top && y < spot.Top + 16) return true;
    return false;
  };
  int tried = 0;
  // QTest takes the point (0, 0) for the middle of the widget: start one pixel in.
  for (int x = 1; x < 144; x += 3) {
    for (int y = 1; y < 144; y += 3) {
      if (onMarker(x, y)) continue;
      ClickEditor(x, y);
      ++tried;
      ASSERT_EQ(Target().CountPegs(), 0) << "at " << x << "," << y;
      ASSERT_EQ(Marked().CountPegs(), 0) << "at " << x << "," << y;
    }
  }
  EXPECT_GT(tried, 0);
}

TEST_P(TargetEditorTest, MiniatureShowsTheTargetAndItsMarkedPegs) {
  const std::vector<THoleSpot> spots = HoleSpots(*board_);
  ClickEditor(spots.front().Left + 8, spots.front().Top + 8);
  ClickEditor(spots.back().Left + 8, spots.back().Top + 8);
  ClickEditor(spots.back().Left + 8, spots.back().Top + 8);
  QImage expected(144, 144, QImage::Format_RGB32);
  expected.fill(Widget("Bevel8")->palette().color(QPalette::Window));
  TImageSurface surface(expected, SpriteSheet());
  Target().DrawTargetMiniature(0, 0, surface, *board_, &Marked());
  EXPECT_EQ(Widget<TPictureFrame>("Bevel8")->Picture(), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TargetEditorTest, ::testing::ValuesIn(AllKinds()), KindTestName);

// --- The editing buttons ---------------------------------------------------------------

TEST_F(OptionWindowTest, CopyrightGivesTheComplementOfTheStart) {
  struct TRow {
    const char* Name;
    std::vector<std::pair<int, int>> Empty;  // the holes the start leaves empty
  };
  for (const TRow& row : {TRow{"full board", {}}, TRow{"usual start", {{3, 3}}}}) {
    board_->Fill();
    for (auto [x, y] : row.Empty) board_->ClearPeg(TSolitaireClassique::CellBit(x, y));
    Marked().SetPeg(TSolitaireClassique::CellBit(2, 2));
    parameters_->Pattern = true;
    Open();
    Click("SpeedButton6");
    EXPECT_EQ(Target().CountPegs(), row.Empty.size()) << row.Name;
    for (auto [x, y] : row.Empty) EXPECT_TRUE(Target().HasPeg(TSolitaireClassique::CellBit(x, y)));
    EXPECT_EQ(Marked().CountPegs(), 0) << row.Name;
    Close();
  }
}

TEST_F(OptionWindowTest, EditingButtonsTurnTheMarkedPegsWithTheTarget) {
  struct TRow {
    const char* Button;
    std::function<void(TSolitaire&)> Target, Marked;  // what each board must have undergone
  };
  const auto rotate = [](TSolitaire& b) { b.Rotate(); };
  const auto mirror = [](TSolitaire& b) { b.Mirror(); };
  const auto invert = [](TSolitaire& b) { b.Invert(); };
  const auto fill = [](TSolitaire& b) { b.Fill(); };
  const auto empty = [](TSolitaire& b) { b.Empty(); };
  const auto same = [](TSolitaire&) {};
  const TRow rows[] = {{"SpeedButton3", rotate, rotate},
                       {"SpeedButton4", mirror, mirror},
                       {"SpeedButton5", invert, empty},
                       {"SpeedButton2", fill, same},
                       {"SpeedButton1", empty, empty}};
  parameters_->Pattern = true;
  for (const TRow& row : rows) {
    // A shape without symmetry, its marked pegs a part of it.
    Target().Empty();
    Marked().Empty();
    for (auto [x, y] : {std::pair{2, 0}, {3, 0}, {2, 1}, {4, 3}, {3, 5}}) {
      Target().SetPeg(TSolitaireClassique::CellBit(x, y));
      if (x != 2) Marked().SetPeg(TSolitaireClassique::CellBit(x, y));
    }
    TBoard target = Copy(Target());
    TBoard marked = Copy(Marked());
    row.Target(*target);
    row.Marked(*marked);
    Open();
    Click(row.Button);
    EXPECT_TRUE(Target().Equals(*target)) << row.Button;
    EXPECT_TRUE(Marked().Equals(*marked)) << row.Button;
    Close();
  }
}

TEST_F(OptionWindowTest, CriteriaFramesShowTheTargetsNumbers) {
  parameters_->Pattern = true;
  board_->Fill();
  Open();
  Click("SpeedButton2");                // the full board: 33 pegs
  ClickEditor(16 * 4 + 8, 16 * 1 + 8);  // cell (3, 0): peg to marked peg
  ClickEditor(16 * 4 + 8, 16 * 1 + 8);
  const QImage& sheet = SpriteSheet();
  auto glyph = [&](int y) { return sheet.copy(225, y, 16, 24); };
  auto digits = [&](const char* frame, int tens, int units) {
    const QImage& picture = Widget<TPictureFrame>(frame)->Picture();
    EXPECT_EQ(picture.copy(0, 0, 16, 24), glyph((10 - tens) * 24)) << frame;
    EXPECT_EQ(picture.copy(16, 0, 16, 24), glyph((10 - units) * 24)) << frame;
  };
  // 33 pegs minus the cycled one.
  digits("Bevel4", 3, 2);
  digits("Bevel13", 0, 0);
  Click("SpeedButton2");
  ClickEditor(16 * 4 + 8, 16 * 1 + 8);  // marks (3, 0)
  digits("Bevel4", 3, 3);
  digits("Bevel13", 0, 1);
  const QImage& first = Widget<TPictureFrame>("Bevel2")->Picture();
  EXPECT_EQ(first.copy(0, 0, 16, 24), glyph(264));
  EXPECT_EQ(first.copy(16, 0, 16, 24), glyph((10 - Target().DeBruijn1()) * 24));
  const QImage& square = Widget<TPictureFrame>("Bevel5")->Picture();
  EXPECT_EQ(square.copy(0, 0, 16, 24), glyph(312));
  EXPECT_EQ(square.copy(16, 0, 16, 24), glyph((10 - (Target().SquareCriterion() ? 1 : 0)) * 24));
  uint8_t s = 0, t = 0, m = 0, c = 0;
  Target().CountClasses(s, t, m, c);
  digits("Bevel9", m / 10, m % 10);
  digits("Bevel12", t / 10, t % 10);
  Close();
}

// --- De Bruijn map and saved problems --------------------------------------------------

class ProblemBrowserTest : public OptionWindowTest {
 protected:
  QImage Miniature(const TSolitaire& position, const TSolitaire* marked) {
    QImage image(144, 144, QImage::Format_RGB32);
    image.fill(Widget("Bevel7")->palette().color(QPalette::Window));
    TImageSurface surface(image, SpriteSheet());
    position.DrawTargetMiniature(0, 0, surface, *board_, marked);
    return image;
  }
  QImage Picture(const char* frame) { return Widget<TPictureFrame>(frame)->Picture(); }
  std::string Label() { return Widget<QLabel>("Label2")->text().toStdString(); }
};

// On the saved-problems page each access key is one control's: the tabs' keys, those of the
// buttons outside the pages and the page's own never meet (Alt+D is the target page's tab,
// so the browse button takes Alt+L).
TEST_F(ProblemBrowserTest, TheAccessKeysOfTheProblemPageAreDistinct) {
  WriteProblem("a.pge", {"[SETTINGS]", "Kind=1", "[BOARDS]", "0=1C1C7F777F1C1C"});
  Open();
  ShowPage(2);
  std::vector<QString> texts;
  for (int tab = 0; tab < Pages()->count(); ++tab) texts.push_back(Pages()->tabText(tab));
  texts.push_back(Widget<QAbstractButton>("Button3")->text());
  texts.push_back(Widget<QAbstractButton>("CheckBox3")->text());
  for (const QAbstractButton* button : Pages()->widget(2)->findChildren<QAbstractButton*>())
    texts.push_back(button->text());
  std::map<int, QString> keys;
  for (const QString& text : texts) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty()) continue;
    const auto [at, fresh] = keys.emplace(key[0].toCombined(), text);
    EXPECT_TRUE(fresh) << text.toStdString() << " and " << at->second.toStdString();
  }
  EXPECT_EQ(Widget<QAbstractButton>("Button2")->text(), QString("Diskou&lmet"));
  Close();
}

TEST_F(ProblemBrowserTest, BothFramesShowTheDeBruijnMapOfTheBoard) {
  board_->Fill();
  board_->ClearPeg(TSolitaireClassique::CellBit(3, 3));
  Open();
  ShowPage(2);
  QImage expected(144, 144, QImage::Format_RGB32);
  expected.fill(Widget("Bevel7")->palette().color(QPalette::Window));
  TImageSurface surface(expected, SpriteSheet());
  TBoard scratch = board_->NewSameKind();
  board_->DrawDeBruijnMap(0, 0, surface, *scratch);
  EXPECT_EQ(Picture("Bevel7"), expected);
  EXPECT_EQ(Picture("Bevel6"), expected);
  EXPECT_EQ(Label(), "E ruz : Lec’h(ioù) greüs evit an ibil diwezhañ.");
  EXPECT_FALSE(Widget("Button5")->isEnabled());
  EXPECT_FALSE(Widget("Button6")->isEnabled());
  Close();
}

TEST_F(ProblemBrowserTest, NoFolderOrNoFileLeavesTheBrowserOff) {
  const std::string folder = ProblemFolderOfKind(KindAnglais);
  struct TRow {
    const char* Name;
    std::function<void()> Make;
  };
  const TRow rows[] = {
      {"no folder", [] {}},
      {"a file in its place", [&] { WriteBytes(folder, "[SETTINGS]\r\nKind=1\r\n"); }},
      {"an empty folder",
       [&] {
         std::filesystem::remove(folder);
         std::filesystem::create_directories(folder);
       }},
      {"other names only", [&] { WriteBytes(folder + "/game.pgf", "[SETTINGS]\r\nKind=1\r\n"); }},
  };
  for (const TRow& row : rows) {
    row.Make();
    Open();
    EXPECT_FALSE(Widget("Button2")->isEnabled()) << row.Name;
    EXPECT_FALSE(Widget("Button7")->isEnabled()) << row.Name;
    Close();
  }
}

TEST_F(ProblemBrowserTest, BrowsingSkipsOtherKindsAndDamagedFilesAndStartsAgain) {
  TBoard start = board_->NewSameKind();
  start->Fill();
  start->ClearPeg(TSolitaireClassique::CellBit(3, 3));
  TBoard end = board_->NewSameKind();
  end->SetPeg(TSolitaireClassique::CellBit(3, 3));
  TBoard french = NewBoard(KindFrancais);
  french->Fill();
  WriteGame(KindAnglais, "alpha.pge", *start, *end);
  WriteGame(KindFrancais, "bravo.pge", *french, *french);  // saved for another board
  WriteGame(KindAnglais, "CHARLIE.PGE", *end, *start);
  WriteBytes(ProblemFolderOfKind(KindAnglais) + "/delta.pge", std::string("\0\1\2\0", 4));
  WriteProblem("echo.pge", {"[SETTINGS]", "nb=0", "[BOARDS]", "0=00000000000000"});
  WriteProblem("foxtrot.pge", {"[SETTINGS]", "Kind=1", "nb=4000"});
  WriteGame(KindAnglais, "3golf.pge", *start, *start);
  WriteBytes(ProblemFolderOfKind(KindAnglais) + "/notes.txt", "[SETTINGS]\r\nKind=1\r\n");
  std::filesystem::create_directories(ProblemFolderOfKind(KindAnglais) + "/hotel.pge");
  // A pipe would block a reader for ever.
  ASSERT_EQ(::mkfifo((ProblemFolderOfKind(KindAnglais) + "/india.pge").c_str(), 0600), 0);

  Open();
  ShowPage(2);
  EXPECT_TRUE(Widget("Button2")->isEnabled());
  EXPECT_TRUE(Widget("Button7")->isEnabled());
  const char* expected[] = {"3golf.pge", "alpha.pge", "CHARLIE.PGE",
                            "3golf.pge", "alpha.pge", "CHARLIE.PGE"};
  const char* shown[] = {"3golf.pge", "Alpha.pge", "Charlie.pge",
                         "3golf.pge", "Alpha.pge", "Charlie.pge"};
  for (int i = 0; i < 6; ++i) {
    Click("Button2");
    EXPECT_EQ(window_->BrowsedFile(), ProblemFolderOfKind(KindAnglais) + "/" + expected[i]);
    EXPECT_EQ(Label(), shown[i]);
    EXPECT_TRUE(Widget("Button5")->isEnabled());
    EXPECT_TRUE(Widget("Button6")->isEnabled());
    EXPECT_FALSE(window_->DeBruijnView());
  }
  // "Charlie" starts from the end position of "alpha" and ends on its start.
  EXPECT_EQ(Picture("Bevel7"), Miniature(*end, nullptr));
  EXPECT_EQ(Picture("Bevel6"), Miniature(*start, nullptr));
  Close();

  // The next showing is back on the map, with the browser at its first file again.
  Open();
  EXPECT_TRUE(window_->DeBruijnView());
  EXPECT_FALSE(Widget("Button5")->isEnabled());
  Click("Button2");
  EXPECT_EQ(Label(), "3golf.pge");
  Close();
}

TEST_F(ProblemBrowserTest, LongNamesDoNotWidenTheWindow) {
  const std::string longName = std::string(150, 'q') + ".pge";
  TBoard start = board_->NewSameKind();
  WriteGame(KindAnglais, longName, *start, *start);
  parameters_->TextEditor = "/opt/" + std::string(200, 'e');
  Open();
  QApplication::processEvents();
  const int width = window_->width();
  EXPECT_LT(width, 600);
  Click("Button2");
  QApplication::processEvents();
  EXPECT_EQ(window_->width(), width);
  EXPECT_EQ(Label(), "Q" + longName.substr(1));
  Close();
  EXPECT_EQ(parameters_->TextEditor, "/opt/" + std::string(200, 'e'));
}

TEST_F(ProblemBrowserTest, OnlyFilesOfOtherBoardsShowNothing) {
  TBoard french = NewBoard(KindFrancais);
  french->Fill();
  WriteGame(KindFrancais, "other.pge", *french, *french);
  Open();
  ShowPage(2);
  const QImage map = Picture("Bevel7");
  EXPECT_TRUE(Widget("Button2")->isEnabled());
  for (int i = 0; i < 2; ++i) {
    Click("Button2");
    EXPECT_EQ(window_->BrowsedFile(), "");
    EXPECT_EQ(Label(), "E ruz : Lec’h(ioù) greüs evit an ibil diwezhañ.");
    EXPECT_FALSE(Widget("Button5")->isEnabled());
    EXPECT_FALSE(Widget("Button6")->isEnabled());
    EXPECT_EQ(Picture("Bevel7"), map);
  }
  Close();
  EXPECT_TRUE(calls_.empty());
}

TEST_F(ProblemBrowserTest, BrowsedGameShowsItsMarkedPegs) {
  TBoard start = board_->NewSameKind();
  start->Fill();
  TBoard end = board_->NewSameKind();
  end->SetPeg(TSolitaireClassique::CellBit(3, 3));
  end->SetPeg(TSolitaireClassique::CellBit(3, 2));
  TBoard marked = board_->NewSameKind();
  marked->SetPeg(TSolitaireClassique::CellBit(3, 3));
  WriteProblem("marked.pge", {"[SETTINGS]", "Kind=1", "Nb=1", "Pattern=1",
                              "Marked=" + PositionText(marked->Position(), 7), "[BOARDS]",
                              "0=" + PositionText(start->Position(), 7),
                              "1=" + PositionText(end->Position(), 7)});
  Open();
  Click("Button2");
  EXPECT_EQ(Picture("Bevel6"), Miniature(*end, marked.get()));
  EXPECT_EQ(Picture("Bevel7"), Miniature(*start, marked.get()));
  Close();
}

TEST_F(ProblemBrowserTest, SummaryOfAHexagonFile) {
  UseKind(KindHexagonal2);
  TBoard start = board_->NewSameKind();
  start->Fill();
  start->ClearPeg(30);
  WriteProblem("hexa.pgx", {"[CAPTION]", "Message=Diskouez rollad an taolioù ...", "[SETTINGS]",
                            "Kind=12", "nb=0", "Depth=12590", "Pattern=0",
                            "Marked=0000000000000000", "[SWEEP]", "NbSweeps=0", "LongestSweep=0",
                            "[BOARDS]", "0=" + PositionText(start->Position(), 8)});
  Open();
  Click("Button2");
  Click("Button6");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Owner, nullptr);
  EXPECT_EQ(messages_[0].Caption, "Keloù");
  EXPECT_EQ(messages_[0].Icon, TMessageIcon::Information);
  EXPECT_EQ(messages_[0].Text, "Anv : Hexa.pgx\n\rSeurt : C’hwec'h-kognek #5\n\rNiver ibilioù : " +
                                   std::to_string(start->CountPegs()) +
                                   "\n\r\n\rKemmen : Diskouez rollad an taolioù ...\n\rDonder : 5"
                                   "\n\r\n\rNiver dazlamm(où) : 0\n\rDazlamm hirañ : 0");
  Close();
}

TEST_F(ProblemBrowserTest, SummaryShowsDashesForWhatTheFileLacks) {
  WriteProblem("bare.pge", {"[SETTINGS]", "Kind=1", "Depth=deep", "[BOARDS]"});
  Open();
  Click("Button2");
  Click("Button6");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Text,
            "Anv : Bare.pge\n\rSeurt : Saoz\n\rNiver ibilioù : 0\n\r\n\rKemmen : -"
            "\n\rDonder : 0\n\r\n\rNiver dazlamm(où) : -\n\rDazlamm hirañ : -");
  Close();
}

TEST_F(ProblemBrowserTest, LoadHandsTheFileBackAfterTheDialogClosed) {
  struct TRow {
    bool LaunchSearch;
    std::vector<std::string> Calls;  // with the slider at 3: Depth 7590 when the hook runs
  };
  TBoard start = board_->NewSameKind();
  start->Fill();
  const std::string file = WriteGame(KindAnglais, "game.pge", *start, *start);
  for (const TRow& row : {TRow{false, {"load " + file + " depth 7590"}},
                          TRow{true, {"load " + file + " depth 7590", "search"}}}) {
    calls_.clear();
    parameters_->LaunchSearch = row.LaunchSearch;
    parameters_->Depth = 7590;
    QTimer::singleShot(0, [this] {
      Click("Button2");
      Click("Button5");
    });
    EXPECT_EQ(window_->Execute(), file);
    EXPECT_EQ(calls_, row.Calls);
    EXPECT_FALSE(window_->isVisible());
  }
}

TEST_F(ProblemBrowserTest, ClosingWithoutLoadHandsNoFile) {
  parameters_->LaunchSearch = true;
  QTimer::singleShot(0, [this] { Close(); });
  EXPECT_EQ(window_->Execute(), "");
  EXPECT_EQ(calls_, std::vector<std::string>{"search"});
}

TEST_F(ProblemBrowserTest, CatalogueGetsEveryFileAndTheEditorBox) {
  TBoard start = board_->NewSameKind();
  const std::string a = WriteGame(KindAnglais, "a.pge", *start, *start);
  const std::string b = WriteGame(KindAnglais, "b.pge", *start, *start);
  Open();
  Widget<QComboBox>("ComboBox1")->setEditText("mousepad");
  Click("Button7");
  EXPECT_EQ(catalogueFiles_, (std::vector<std::string>{a, b}));
  EXPECT_EQ(calls_, std::vector<std::string>{"catalogue mousepad"});
  Close();
}

// The problems shipped with the game come after the player's own, each marked as the
// library's; loading one hands its file back like any other, and the catalogue lists both
// in the same order.
TEST_F(ProblemBrowserTest, TheLibraryFollowsThePlayersProblemsMarkedAsItsOwn) {
  TBoard start = board_->NewSameKind();
  start->Fill();
  const std::string library = programFolder_ + "/problems/pge";
  std::filesystem::create_directories(library);
  auto shipped = [&](const std::string& name) {
    const std::string made = WriteGame(KindAnglais, name, *start, *start);
    std::filesystem::rename(made, library + "/" + name);
    return library + "/" + name;
  };
  const std::string kroaz = shipped("kroaz.pge");
  const std::string alpha = shipped("alpha.pge");
  WriteBytes(library + "/notes.pge", "no problem");  // damaged files are passed over here too
  const std::string zulu = WriteGame(KindAnglais, "zulu.pge", *start, *start);
  const std::string bravo = WriteGame(KindAnglais, "bravo.pge", *start, *start);
  ASSERT_EQ(LibraryFolderOfKind(KindAnglais), library);

  Open();
  ShowPage(2);
  const std::pair<std::string, std::string> expected[] = {
      {bravo, "Bravo.pge"},
      {zulu, "Zulu.pge"},
      {alpha, std::string("Alpha.pge") + LibraryMark},
      {kroaz, std::string("Kroaz.pge") + LibraryMark},
      {bravo, "Bravo.pge"}};
  for (const auto& [file, label] : expected) {
    Click("Button2");
    EXPECT_EQ(window_->BrowsedFile(), file);
    EXPECT_EQ(Label(), label);
  }
  Click("Button7");
  EXPECT_EQ(catalogueFiles_,
            (std::vector<std::string>{bravo, zulu, alpha, kroaz, library + "/notes.pge"}));
  const std::string catalogue = WriteProblemCatalogue({bravo, kroaz}, *board_, false);
  EXPECT_NE(catalogue.find("\r\nkroaz.pge (levraoueg) :\r\n"), std::string::npos);
  EXPECT_EQ(catalogue.rfind("bravo.pge :\r\n", 0), 0u);
  Close();

  // The library alone is enough to browse, and its problem loads as the player's would.
  for (const std::string& file : {bravo, zulu}) std::filesystem::remove(file);
  calls_.clear();
  QTimer::singleShot(0, [this] {
    Click("Button2");
    Click("Button5");
  });
  EXPECT_EQ(window_->Execute(), alpha);
  EXPECT_EQ(calls_, std::vector<std::string>{"load " + alpha + " depth 90"});
}

// --- The editor browse -----------------------------------------------------------------

TEST_F(OptionWindowTest, BrowsedEditorIsTheTextEditorAfterClosing) {
  Open();
  fileDialogAnswer_ = "";  // cancelled
  Click("Button4");
  ASSERT_EQ(fileDialogs_.size(), 1u);
  EXPECT_EQ(fileDialogs_[0].Title, "Diuzit un embanner testenn ...");
  EXPECT_EQ(fileDialogs_[0].FileName, "");
  EXPECT_EQ(fileDialogs_[0].Mode, TFileDialogMode::Open);
  EXPECT_TRUE(fileDialogs_[0].MustExist);
  fileDialogAnswer_ = Script("my-editor", "exit 0\n");
  Click("Button4");
  auto* editor = Widget<QComboBox>("ComboBox1");
  EXPECT_EQ(editor->itemText(0).toStdString(), fileDialogAnswer_);
  EXPECT_EQ(editor->currentText().toStdString(), fileDialogAnswer_);
  Close();
  EXPECT_EQ(parameters_->TextEditor, fileDialogAnswer_);
}

TEST(ProblemDisplayNameTest, LowerCaseWithACapitalLetterFirst) {
  struct TRow {
    const char* FileName;
    const char* Shown;
  };
  const TRow rows[] = {{"/home/me/pge/ALPHA.PGE", "Alpha.pge"},
                       {"/x/3GOLF.pge", "3golf.pge"},  // a digit stays as it is
                       {"/x/_Tango.pge", "_tango.pge"},
                       {"/x/ÉCLAIR.PGE", "Éclair.pge"},
                       {"plain.pge", "Plain.pge"}};
  for (const TRow& row : rows) EXPECT_EQ(ProblemDisplayName(row.FileName), row.Shown);
}

TEST_F(ProblemBrowserTest, PreparedAgainForAnotherKind) {
  TBoard hexagon = NewBoard(KindHexagonal2);
  hexagon->Fill();
  hexagon->ClearPeg(30);
  TSolitaireParamInit parameters(*hexagon, store_);
  window_->Prepare(QRect(0, 0, 250, 350), *hexagon, parameters);
  Open();
  ShowPage(2);
  QImage expected(144, 144, QImage::Format_RGB32);
  expected.fill(Widget("Bevel7")->palette().color(QPalette::Window));
  TImageSurface surface(expected, SpriteSheet());
  TBoard scratch = hexagon->NewSameKind();
  hexagon->DrawDeBruijnMap(0, 0, surface, *scratch);
  EXPECT_EQ(Picture("Bevel7"), expected);
  Close();
  window_->Prepare(QRect(0, 0, 250, 350), *board_, *parameters_);
}

// --- Pictures for the eye ----------------------------------------------------------------

// With KELORIN_OPTION_SHOTS naming a folder, saves every page of the dialog there as PNG, for
// a look at the layout; without it there is nothing to do.
TEST_F(ProblemBrowserTest, PagesAsPictures) {
  const QString folder = qEnvironmentVariable("KELORIN_OPTION_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "KELORIN_OPTION_SHOTS is not set";
  TBoard start = board_->NewSameKind();
  start->Fill();
  start->ClearPeg(TSolitaireClassique::CellBit(3, 3));
  TBoard end = board_->NewSameKind();
  end->SetPeg(TSolitaireClassique::CellBit(3, 3));
  WriteGame(KindAnglais, "solitaire.pge", *start, *end);
  board_->CopyFrom(*start);
  parameters_->Pattern = true;
  Target().SetPeg(TSolitaireClassique::CellBit(3, 3));
  Target().SetPeg(TSolitaireClassique::CellBit(3, 2));
  Marked().SetPeg(TSolitaireClassique::CellBit(3, 3));
  Open();
  for (int page = 0; page < 4; ++page) {
    ShowPage(page);
    window_->grab().save(folder + QStringLiteral("/page%1.png").arg(page));
    const QSize hint = Pages()->widget(page)->minimumSizeHint();
    std::printf("page %d needs %dx%d\n", page, hint.width(), hint.height());
  }
  std::printf("window %dx%d, tabs %d\n", window_->width(), window_->height(),
              Pages()->tabBar()->sizeHint().width());
  Click("Button2");
  window_->grab().save(folder + "/page2-browsed.png");
  Close();
  // The target editor and the map of kinds on other lattices.
  for (const uint8_t kind : {KindHexagonal2, KindSquare, KindMaya}) {
    UseKind(kind);
    board_->Fill();
    board_->ClearPeg(HoleSpots(*board_)[board_->CountPegs() / 2].Bit);
    parameters_->Pattern = true;
    Open();
    Click("SpeedButton6");
    const THoleSpot spot = HoleSpots(*board_).back();
    ClickEditor(spot.Left + 8, spot.Top + 8);
    ClickEditor(spot.Left + 8, spot.Top + 8);
    ClickEditor(spot.Left + 8, spot.Top + 8);
    window_->grab().save(folder + QStringLiteral("/kind%1-target.png").arg(kind));
    ShowPage(2);
    window_->grab().save(folder + QStringLiteral("/kind%1-map.png").arg(kind));
    Close();
  }
}

}  // namespace
}  // namespace kel
