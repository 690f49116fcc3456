// The menu of the main window, its history and board commands, problem files dropped on
// it, and what it keeps between runs.
#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include "MainWindowFixture.h"
#include "boards/Boards.h"
#include "platform/TSettingsStore.h"
#include "platform/TTempFiles.h"
#include "search/TProblemFile.h"

namespace kel::test {
namespace {

// A game of three jumps on the English board: P0 (centre empty) ... P3.
class HistoryCommandTest : public MainWindowTest {
 protected:
  void PlayThreeJumps() {
    game = StartThreeJumpGame();
    ASSERT_EQ(game.size(), 4u);
  }
  TPositionBytes Transformed(const TPositionBytes& position, TSolitaire& (TSolitaire::*step)()) {
    TBoard board = NewBoard(KindAnglais);
    board->SetPosition(position.data());
    ((*board).*step)();
    return board->PositionArray();
  }
  std::vector<TPositionBytes> game;
};

struct TCommandCase {
  const char* Name;
  int Key;
  Qt::KeyboardModifiers Modifiers;
  // The history expected after the command, from the game P0 ... P3 of the fixture.
  std::function<std::vector<TPositionBytes>(const std::vector<TPositionBytes>&)> Expected;
};

TPositionBytes Complement(const TPositionBytes& position) {
  TBoard board = NewBoard(KindAnglais);
  board->SetPosition(position.data());
  board->Invert();
  return board->PositionArray();
}

TPositionBytes Full() {
  TBoard board = NewBoard(KindAnglais);
  board->Fill();
  return board->PositionArray();
}

TPositionBytes Step(const TPositionBytes& position, bool rotate) {
  TBoard board = NewBoard(KindAnglais);
  board->SetPosition(position.data());
  rotate ? board->Rotate() : board->Mirror();
  return board->PositionArray();
}

using TGame = std::vector<TPositionBytes>;

const TCommandCase CommandCases[] = {
    {"Back", Qt::Key_Backspace, {}, [](const TGame& g) { return TGame(g.begin(), g.end() - 1); }},
    {"First", Qt::Key_Backspace, Qt::AltModifier, [](const TGame& g) { return TGame{g[0]}; }},
    {"Reverse", Qt::Key_Home, Qt::AltModifier,
     [](const TGame& g) {
       TGame reverse;
       for (auto at = g.rbegin(); at != g.rend(); ++at) reverse.push_back(Complement(*at));
       return reverse;
     }},
    {"Rotate",
     Qt::Key_F7,
     {},
     [](const TGame& g) {
       TGame turned;
       for (const auto& p : g) turned.push_back(Step(p, true));
       return turned;
     }},
    {"Mirror",
     Qt::Key_F8,
     {},
     [](const TGame& g) {
       TGame turned;
       for (const auto& p : g) turned.push_back(Step(p, false));
       return turned;
     }},
    {"Fill", Qt::Key_F2, {}, [](const TGame&) { return TGame{Full()}; }},
    {"Empty", Qt::Key_F3, {}, [](const TGame&) { return TGame{TPositionBytes{}}; }},
    {"Invert", Qt::Key_F6, {}, [](const TGame& g) { return TGame{Complement(g.back())}; }},
};

void PrintTo(const TCommandCase& command, std::ostream* out) {
  *out << command.Name;
}

class CommandTest : public HistoryCommandTest, public testing::WithParamInterface<TCommandCase> {};

TEST_P(CommandTest, ChangesTheHistoryAndRedrawsWhatChanged) {
  PlayThreeJumps();
  const TCommandCase& command = GetParam();
  Key(command.Key, command.Modifiers);
  const TGame expected = command.Expected(game);
  EXPECT_EQ(HistoryPositions(), expected);
  EXPECT_EQ(window->CurrentBoard().PositionArray(), expected.back());
  EXPECT_EQ(window->BackStore(), FreshPicture());
  EXPECT_EQ(window->History().Tail()->Next, nullptr);
  EXPECT_EQ(window->History().Head()->Previous, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, testing::ValuesIn(CommandCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HistoryCommandTest, BackToTheStartThenNothing) {
  PlayThreeJumps();
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Backspace);
  EXPECT_EQ(HistoryPositions(), TGame{game[0]});
  const QImage start = window->BackStore().copy();
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(HistoryPositions(), TGame{game[0]});
  EXPECT_EQ(window->BackStore(), start);
}

TEST_F(HistoryCommandTest, AfterFirstBackDoesNothing) {
  PlayThreeJumps();
  Key(Qt::Key_Backspace, Qt::AltModifier);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(HistoryPositions(), TGame{game[0]});
}

TEST_F(HistoryCommandTest, ReverseSetsTheTargetAndTwiceGivesTheGameBack) {
  PlayThreeJumps();
  Key(Qt::Key_Home, Qt::AltModifier);
  TSolitaireParamInit& parameters = window->Parameters();
  EXPECT_TRUE(parameters.Pattern);
  EXPECT_EQ(parameters.TargetBoard->PositionArray(), Complement(game[0]));
  Key(Qt::Key_Home, Qt::AltModifier);
  EXPECT_EQ(HistoryPositions(), game);
  EXPECT_EQ(parameters.TargetBoard->PositionArray(), game.back());
  EXPECT_EQ(window->CurrentBoard().PositionArray(), game.back());
}

TEST_F(HistoryCommandTest, FourRotationsOrTwoMirrorsGiveTheGameBack) {
  PlayThreeJumps();
  for (int i = 0; i < 4; ++i) Key(Qt::Key_F7);
  EXPECT_EQ(HistoryPositions(), game);
  Key(Qt::Key_F8);
  Key(Qt::Key_F8);
  EXPECT_EQ(HistoryPositions(), game);
  EXPECT_EQ(window->BackStore(), FreshPicture());
}

TEST_F(HistoryCommandTest, RotateTurnsTheTargetAndTheMarkedPegsToo) {
  PlayThreeJumps();
  TSolitaireParamInit& parameters = window->Parameters();
  parameters.Pattern = true;
  parameters.TargetBoard->SetPosition(game.back().data());
  auto& marked = static_cast<TSolitaireClassique&>(*parameters.MarkedBoard);
  marked.SetPeg(3, 1);
  Key(Qt::Key_F7);
  EXPECT_EQ(parameters.TargetBoard->PositionArray(), Step(game.back(), true));
  TBoard expected = NewBoard(KindAnglais);
  static_cast<TSolitaireClassique&>(*expected).SetPeg(3, 1);
  expected->Rotate();
  EXPECT_TRUE(parameters.MarkedBoard->Equals(*expected));
  // Back after the rotation shows the previous position, rotated too.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(window->CurrentBoard().PositionArray(), Step(game[2], true));
}

TEST_F(HistoryCommandTest, BoardCommandsKeepTheProblem) {
  PlayThreeJumps();
  TSolitaireParamInit& parameters = window->Parameters();
  parameters.Pattern = true;
  parameters.Depth = 2590;
  for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6}) Key(key);
  EXPECT_TRUE(parameters.Pattern);
  EXPECT_EQ(parameters.Depth, 2590);
  // Choosing a board starts a new problem, even the board already played.
  Key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(parameters.Pattern);
  EXPECT_EQ(parameters.Depth, 90);
  EXPECT_EQ(window->CurrentBoard().PositionArray(), Full());
}

// Many cycles of play and of every history command: the sanitizer build reports any node or
// position copy that is not released.
TEST_F(HistoryCommandTest, ManyCyclesReleaseWhatTheyDrop) {
  PlayThreeJumps();
  for (int cycle = 0; cycle < 60; ++cycle) {
    Drag(CellCentre(5, 2), CellCentre(3, 2));
    Key(Qt::Key_F7);
    Key(Qt::Key_Home, Qt::AltModifier);
    Key(Qt::Key_Home, Qt::AltModifier);
    Key(Qt::Key_F8);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace, Qt::AltModifier);
    Key(Qt::Key_F6);
    Key(Qt::Key_F2);
    RightClick(CellCentre(3, 3));
    Drag(CellCentre(3, 1), CellCentre(3, 3));
    Drag(CellCentre(1, 2), CellCentre(3, 2));
    Key(cycle % 2 ? Qt::Key_A : Qt::Key_B, Qt::ControlModifier);
    Key(Qt::Key_B, Qt::ControlModifier);
    RightClick(CellCentre(3, 3));
    Drag(CellCentre(3, 1), CellCentre(3, 3));
  }
  EXPECT_EQ(window->History().Count(), 2u);
}

// --- The menu ---------------------------------------------------------------------------

struct TMenuItem {
  const char* Name;
  const char* Caption;
  QKeySequence Shortcut;
};

const TMenuItem MenuItems[] = {
    {"New1", "&Adleugn", Qt::Key_F2},
    {"Vacuum1", "&Goullo", Qt::Key_F3},
    {"Inverse1", "&En tu a-gin", Qt::Key_F6},
    {"Rotate1", "&Tro 90°", Qt::Key_F7},
    {"Mirror1", "&Melezour", Qt::Key_F8},
    {"Options1", "&Dibarzhioù", Qt::Key_F5},
    {"Exit1", "Mont &kuit", Qt::ALT | Qt::Key_X},
    {"French1", "&Gall", Qt::CTRL | Qt::Key_A},
    {"English1", "&Saoz", Qt::CTRL | Qt::Key_B},
    {"Square6x61", "&Karrez 6×6", Qt::CTRL | Qt::Key_C},
    {"Square1", "Kar&rez 7×7", Qt::CTRL | Qt::Key_D},
    {"Wiegleb1", "&Wiegleb", Qt::CTRL | Qt::Key_E},
    {"Continental1", "&Hermary", Qt::CTRL | Qt::Key_F},
    {"Egyptian1", "E&jiptian #5", Qt::CTRL | Qt::Key_G},
    {"Maya61", "&Maya #6", Qt::CTRL | Qt::Key_H},
    {"Aztec1", "&Aztek #7", Qt::CTRL | Qt::Key_I},
    {"Olmec81", "&Olmek #8", Qt::CTRL | Qt::Key_J},
    {"Incas91", "&Iñka #9", Qt::CTRL | Qt::Key_K},
    {"Hexagonal1", "&C’hwec’h-kognek #4", Qt::CTRL | Qt::Key_L},
    {"Hexagonal51", "C’hw&ec’h-kognek #5", Qt::CTRL | Qt::Key_M},
    {"Stellar71", "&Steredel #7", Qt::CTRL | Qt::Key_N},
    {"LamTurki1", "&Lam-Turki", Qt::CTRL | Qt::Key_O},
    {"Back1", "Taol a&dreñv", Qt::Key_Backspace},
    {"First1", "Taol &kentañ", Qt::ALT | Qt::Key_Backspace},
    {"Inversehistory1", "Rollad en tu &enep", Qt::ALT | Qt::Key_Home},
    {"Show1", "Diskouez &rollad", Qt::ALT | Qt::Key_Enter},
    {"Search1", "Di&skoulm !", Qt::Key_F12},
    {"index1", "&Skoazell", Qt::Key_F1},
    {"TipsBox1", "Bo&est zisplegadennigoù", Qt::CTRL | Qt::Key_F10},
    {"LechiennInternet1", "Lec’hienn &Internet", Qt::CTRL | Qt::Key_F11},
    {"About1", "&A-zivout ...", Qt::CTRL | Qt::Key_F1},
};

void PrintTo(const TMenuItem& item, std::ostream* out) {
  *out << item.Name;
}

class MenuItemTest : public MainWindowTest, public testing::WithParamInterface<TMenuItem> {};

TEST_P(MenuItemTest, HasItsCaptionAndShortcut) {
  Start();
  const TMenuItem& item = GetParam();
  auto* action = window->findChild<QAction*>(QString::fromLatin1(item.Name));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), QString::fromUtf8(item.Caption));
  EXPECT_EQ(action->shortcut(), item.Shortcut);
  EXPECT_TRUE(action->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(MainMenu1, MenuItemTest, testing::ValuesIn(MenuItems),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainWindowTest, MenuBarHoldsTheFourSubmenusAndTheSearch) {
  Start();
  QStringList captions;
  for (QAction* action : window->menuBar()->actions()) captions << action->text();
  EXPECT_EQ(captions,
            QStringList({"&Pladenn", QString::fromUtf8("&C’hoari"), "&Taol", "Di&skoulm !", "&?"}));
}

TEST_F(MainWindowTest, KindItemsAreOneRadioGroupFollowingTheKind) {
  Start();
  auto* french = window->findChild<QAction*>(QStringLiteral("French1"));
  ASSERT_NE(french->actionGroup(), nullptr);
  EXPECT_TRUE(french->actionGroup()->isExclusive());
  EXPECT_EQ(french->actionGroup()->actions().size(), 15);
  for (const char* name : {"French1", "Hexagonal51", "English1"}) {
    auto* item = window->findChild<QAction*>(QString::fromLatin1(name));
    item->trigger();
    EXPECT_EQ(french->actionGroup()->checkedAction(), item) << name;
    int checked = 0;
    for (QAction* action : french->actionGroup()->actions()) checked += action->isChecked();
    EXPECT_EQ(checked, 1);
  }
  EXPECT_EQ(window->CurrentBoard().Kind(), KindAnglais);
}

TEST_F(MainWindowTest, SearchingLimitsTheMenu) {
  Start();
  window->SetSearchRunning(true);
  auto* search = window->findChild<QAction*>(QStringLiteral("Search1"));
  EXPECT_EQ(search->text(), QStringLiteral("&Harz!"));
  EXPECT_EQ(search->shortcut(), QKeySequence(Qt::Key_Escape));
  for (const char* name : {"Puzzle1", "Board1", "History1", "Help1"})
    EXPECT_FALSE(window->findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->isEnabled());
  Key(Qt::Key_F3);
  EXPECT_EQ(window->CurrentBoard().CountPegs(), 33);
  window->SetSearchRunning(false);
  EXPECT_EQ(search->text(), QStringLiteral("Di&skoulm !"));
  EXPECT_EQ(search->shortcut(), QKeySequence(Qt::Key_F12));
  Key(Qt::Key_F3);
  EXPECT_EQ(window->CurrentBoard().CountPegs(), 0);
}

TEST_F(MainWindowTest, ShowMoveListHandsTheCaptionToTheSolutionWindow) {
  Start();
  Key(Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(moveLists, QStringList{QString::fromUtf8("Diskouez rollad an taolioù ...")});
  EXPECT_EQ(window->MainWindowRect(), window->frameGeometry());
}

TEST_F(MainWindowTest, OptionsLoadTheChosenProblemAndMayStartASearch) {
  Start();
  const std::string file = sandbox_.filePath("chosen.pge").toStdString();
  RightClick(CellCentre(3, 3));
  Drag(CellCentre(3, 1), CellCentre(3, 3));
  ASSERT_TRUE(WriteProblemFile(file, "x", window->CurrentBoard(), window->History(),
                               window->Parameters(), 1, 1));
  Key(Qt::Key_F2);
  UseBusySolver();
  TSolitaireWindowClass::THooks hooks;
  hooks.ShowOptions = [&] {
    window->Parameters().LaunchSearch = true;
    return file;
  };
  window->SetHooks(hooks);
  Key(Qt::Key_F5);
  EXPECT_EQ(window->CurrentBoard().CountPegs(), 32);
  EXPECT_TRUE(window->SolverBridge().SearchRunning());
}

// --- Problem files dropped on the window --------------------------------------------------

class DropTest : public MainWindowTest {
 protected:
  // A problem file of the kind whose start is the full board less one hole.
  std::string ProblemFile(const char* name, uint8_t kind, uint8_t emptyBit) {
    TBoard board = NewBoard(kind);
    board->Fill();
    board->ClearPeg(emptyBit);
    THistory history(*board);
    TProblemParameters problem;
    problem.ResetProblem(*board);
    const std::string file = sandbox_.filePath(QString::fromLatin1(name)).toStdString();
    EXPECT_TRUE(WriteProblemFile(file, "drop", *board, history, problem, 0, 0));
    return file;
  }
  void DropFiles(const std::vector<std::string>& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& file : files) urls << QUrl::fromLocalFile(QString::fromStdString(file));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window, &drop);
  }
};

TEST_F(DropTest, AProblemOfTheCurrentKindIsLoadedOnlyTheFirstFile) {
  Start();
  const std::string first = ProblemFile("first.pge", KindAnglais, 27);    // centre (3, 3)
  const std::string second = ProblemFile("second.pge", KindAnglais, 10);  // (2, 1)
  Drag(CellCentre(3, 1), CellCentre(3, 3));  // refused: the board is full
  RightClick(CellCentre(6, 3));
  DropFiles({first, second});
  const auto& board = static_cast<const TSolitaireClassique&>(window->CurrentBoard());
  EXPECT_EQ(board.CountPegs(), 32);
  EXPECT_TRUE(board.IsEmpty(3, 3));
  EXPECT_EQ(window->History().Count(), 1u);
  EXPECT_EQ(window->BackStore(), FreshPicture());
}

// A file written without the fewest-sweeps search (every older file, every problem of the
// library) is a problem that does not ask for it; the player who chose it keeps the choice:
// in the settings, and for the next new game.
TEST_F(DropTest, AFileWithoutTheFewestSweepsKeepsThePlayersChoice) {
  (*settings_)["FewestSweeps"] = "1";
  Start();
  ASSERT_TRUE(window->Parameters().FewestSweeps);
  const std::string older = ProblemFile("older.pge", KindAnglais, 27);
  QFile file(QString::fromStdString(older));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  ASSERT_FALSE(file.readAll().contains("FewestSweeps"));

  ASSERT_TRUE(window->OpenProblemFile(older, false));
  EXPECT_FALSE(window->Parameters().FewestSweeps);  // the file's problem
  EXPECT_TRUE(window->Parameters().ChosenFewestSweeps());
  Key(Qt::Key_B, Qt::ControlModifier);  // the board chosen anew: the player's choice again
  EXPECT_TRUE(window->Parameters().FewestSweeps);

  ASSERT_TRUE(window->OpenProblemFile(older, false));
  ASSERT_TRUE(window->OpenProblemFile(older, false));
  EXPECT_FALSE(window->Parameters().FewestSweeps);
  window->close();
  StopWindow();
  EXPECT_EQ((*settings_)["FewestSweeps"], "1");

  // Chosen during the run and never stored before: kept all the same.
  settings_->erase("FewestSweeps");
  Start();
  window->Parameters().ChooseFewestSweeps(true);
  ASSERT_TRUE(window->OpenProblemFile(older, false));
  window->close();
  StopWindow();
  EXPECT_EQ((*settings_)["FewestSweeps"], "1");
}

TEST_F(DropTest, AProblemOfAnotherKindChangesNothing) {
  Start();
  const std::string french = ProblemFile("other.pgf", KindFrancais, 24);
  RightClick(CellCentre(3, 3));
  Drag(CellCentre(3, 1), CellCentre(3, 3));
  const QImage before = window->BackStore().copy();
  const auto history = HistoryPositions();
  DropFiles({french});
  EXPECT_EQ(window->CurrentBoard().Kind(), KindAnglais);
  EXPECT_EQ(HistoryPositions(), history);
  EXPECT_EQ(window->BackStore(), before);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DropTest, TheCommandLineChoosesTheBoardOfTheFile) {
  Start();
  const std::string maya = ProblemFile("game.pgm", KindMaya, 3);
  EXPECT_TRUE(window->OpenProblemFile(maya, false));
  EXPECT_EQ(window->CurrentBoard().Kind(), KindMaya);
  EXPECT_EQ(window->CurrentBoard().CountPegs(), HoleCount(KindMaya) - 1);
  EXPECT_FALSE(window->CurrentBoard().HasPeg(3));
  EXPECT_EQ(window->StatusText(0), QStringLiteral("Maya"));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(window->BackStore(), FreshPicture());

  // "/s" after the file starts a search on it.
  UseBusySolver();
  const std::string english = ProblemFile("game.pge", KindAnglais, 27);
  EXPECT_TRUE(window->OpenProblemFile(english, true));
  EXPECT_EQ(window->CurrentBoard().Kind(), KindAnglais);
  EXPECT_TRUE(window->SolverBridge().SearchRunning());
  window->SolverBridge().StopSearch();

  // A file without a kind is no problem file: passed over in silence, the game goes on.
  const std::string junk = sandbox_.filePath("junk.pgf").toStdString();
  QFile out(QString::fromStdString(junk));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("hello\n");
  out.close();
  EXPECT_FALSE(window->OpenProblemFile(junk, false));
  EXPECT_TRUE(boxes.empty());
  // A file that cannot be read: the player asked for it, and is told why.
  EXPECT_FALSE(window->OpenProblemFile(sandbox_.filePath("missing.pge").toStdString(), false));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Missing.pge : No such file or directory");
  EXPECT_EQ(boxes[0].Caption, "Sorry !");
  EXPECT_EQ(boxes[0].Icon, TMessageIcon::Error);
}

// What a drop or the command line meets, and what the player is told: nothing for a file
// that is no problem file, "This is'nt a suitable board saving !" for a damaged problem file
// of the board, the reason for a file that cannot be read. The game is kept every time.
struct TRefusedFileRow {
  const char* Name;
  std::string Bytes;  // "<folder>", "<fifo>", "<missing>", "<loop>" stand for such names
  const char* Text;   // nullptr: no box
};

void PrintTo(const TRefusedFileRow& row, std::ostream* out) {
  *out << row.Name;
}

const std::string kEnglish = "[SETTINGS]\r\nKind=1\r\nnb=0\r\n[BOARDS]\r\n0=";

const TRefusedFileRow kRefusedFiles[] = {
    {"Picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), nullptr},
    {"TextWithoutKind", "Dear diary,\n", nullptr},
    {"StartOfAThousandDigits", kEnglish + std::string(1000, '7') + "\r\n",
     "This is'nt a suitable board saving !"},
    {"StartOfTwoBytes", kEnglish + "1C1C\r\n", "This is'nt a suitable board saving !"},
    {"StartOfEightBytes", kEnglish + "1C1C1C7F777F1C1C\r\n",
     "This is'nt a suitable board saving !"},
    {"StartWithBlanks", kEnglish + "1C1C7F 777F1C1C\r\n", "This is'nt a suitable board saving !"},
    {"StartWithHexPrefix", kEnglish + "0x1C7F777F1C1C\r\n", "This is'nt a suitable board saving !"},
    {"NoBoards", "[SETTINGS]\r\nKind=1\r\n", "This is'nt a suitable board saving !"},
    {"NbAboveTheHoles", "[SETTINGS]\r\nKind=1\r\nnb=34\r\n[BOARDS]\r\n0=1C1C7F777F1C1C\r\n",
     "This is'nt a suitable board saving !"},
    {"Binary", std::string("[SETTINGS]\r\nKind=1\r\n\0", 21), "Refused.pge : not a problem file"},
    {"TooLarge", kEnglish + "1C1C7F777F1C1C\r\n" + std::string(MaxTextFileSize, ';'),
     "Refused.pge : too large"},
    {"Folder", "<folder>", "Refused.pge : Is a directory"},
    {"Fifo", "<fifo>", "Refused.pge : not a regular file"},
    {"Missing", "<missing>", "Refused.pge : No such file or directory"},
    {"LinkLoop", "<loop>", "Refused.pge : Too many levels of symbolic links"},
};

class RefusedFile : public DropTest, public ::testing::WithParamInterface<TRefusedFileRow> {
 protected:
  std::string Make() {
    const TRefusedFileRow& row = GetParam();
    const std::string name = sandbox_.filePath("refused.pge").toStdString();
    if (row.Bytes == "<folder>") {
      EXPECT_TRUE(QDir().mkpath(QString::fromStdString(name)));
    } else if (row.Bytes == "<fifo>") {
      EXPECT_EQ(::mkfifo(name.c_str(), 0600), 0);
    } else if (row.Bytes == "<loop>") {
      EXPECT_EQ(::symlink(name.c_str(), name.c_str()), 0);
    } else if (row.Bytes != "<missing>") {
      QFile out(QString::fromStdString(name));
      EXPECT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(row.Bytes.data(), static_cast<qint64>(row.Bytes.size()));
    }
    return name;
  }
  void ExpectBoxes(std::size_t count) {
    const char* text = GetParam().Text;
    ASSERT_EQ(boxes.size(), text ? count : 0u);
    for (const TMessageRequest& box : boxes) {
      EXPECT_EQ(box.Text, text);
      EXPECT_EQ(box.Caption, "Sorry !");
      EXPECT_EQ(box.Icon, TMessageIcon::Error);
    }
  }
};

TEST_P(RefusedFile, KeepsTheGameAndTellsWhatIsTrue) {
  Start();
  const std::string name = Make();
  RightClick(CellCentre(3, 3));
  Drag(CellCentre(3, 1), CellCentre(3, 3));
  const QImage before = window->BackStore().copy();
  const auto history = HistoryPositions();
  DropFiles({name});
  ExpectBoxes(1);
  EXPECT_EQ(window->CurrentBoard().Kind(), KindAnglais);
  EXPECT_EQ(HistoryPositions(), history);
  EXPECT_EQ(window->BackStore(), before);
  // From the command line the program starts on the board of the file's name.
  EXPECT_FALSE(window->OpenProblemFile(name, true));
  ExpectBoxes(2);
  EXPECT_EQ(window->CurrentBoard().Kind(), KindAnglais);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedFile, ::testing::ValuesIn(kRefusedFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Closing, and what the next start finds ----------------------------------------------

TEST_F(MainWindowTest, EachCloseShowsTheAboutBoxOnce) {
  Start();
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(aboutTitles, QStringList{QStringLiteral("Kelorin evit Linux")});
}

TEST_F(MainWindowTest, ClosingDuringASearchAsksFirst) {
  Start();
  UseBusySolver();
  RightClick(CellCentre(3, 3));
  window->Search1Click();
  ASSERT_TRUE(window->SolverBridge().SearchRunning());
  ASSERT_TRUE(boxes.empty());
  const pid_t solver = window->SolverBridge().SolverProcessId();
  ASSERT_GT(solver, 0);
  answers = {TMessageAnswer::Retry};
  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->SearchRunning());
  EXPECT_EQ(window->SolverBridge().SolverProcessId(), solver);
  EXPECT_TRUE(aboutTitles.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Emañ o labourat Kelorin, adc'hra pe freuz ar goulev ?");
  EXPECT_EQ(boxes[0].Caption, "Evezhiadenn !");
  EXPECT_EQ(boxes[0].Buttons, TMessageButtons::RetryCancel);
  answers = {TMessageAnswer::Cancel};
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->SolverBridge().SearchRunning());
  EXPECT_FALSE(window->SearchRunning());
  EXPECT_EQ(window->SolverBridge().SolverProcessId(), 0);
  EXPECT_EQ(aboutTitles.size(), 1u);
}

TEST_F(MainWindowTest, SettingsAreWrittenAtExitAndReadAtTheNextStart) {
  // The user's own store file, under the sandbox's XDG_CONFIG_HOME.
  const QString storeFile = sandbox_.filePath("XDG_CONFIG_HOME/Varnolt/Kelorin 2000.conf");
  {
    Start(std::make_unique<TFileSettingsStore>(TFileSettingsStore::UserFileName()));
    Key(Qt::Key_E, Qt::ControlModifier);  // Wiegleb
    window->Parameters().PegColour = 1;
    window->close();
    StopWindow();
  }
  ASSERT_TRUE(QFile::exists(storeFile));
  TFileSettingsStore store(storeFile.toStdString());
  EXPECT_EQ(store.ReadValue(PreferencesKey, "LastPlayed"), "8");
  EXPECT_EQ(store.ReadValue(PreferencesKey, "PegColour"), "1");
  EXPECT_EQ(store.ReadValue(PreferencesKey, "SetupOk"), "1");

  Start(std::make_unique<TFileSettingsStore>(TFileSettingsStore::UserFileName()));
  EXPECT_EQ(window->CurrentBoard().Kind(), KindWiegleb);
  EXPECT_EQ(window->StatusText(0), QStringLiteral("Wiegleb"));
  EXPECT_EQ(window->Parameters().PegColour, 1);
  EXPECT_EQ(window->BackStore(), FreshPicture());
}

TEST_F(MainWindowTest, AStoredKindOutOfRangeFallsBackToTheEnglishBoard) {
  (*settings_)["LastPlayed"] = "0";
  Start();
  EXPECT_EQ(window->CurrentBoard().Kind(), KindAnglais);
  StopWindow();
  (*settings_)["LastPlayed"] = "16";
  Start();
  EXPECT_EQ(window->CurrentBoard().Kind(), KindAnglais);
  EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("English1"))->isChecked());
}

// Only the exports and catalogues that this game made go at exit: the user's own files of
// such names and another running game's export stay.
TEST_F(MainWindowTest, OnlyTheGamesOwnTemporaryFilesAreDeletedAtExit) {
  const QString temp = QString::fromLocal8Bit(qgetenv("TMPDIR"));
  const QStringList strangers = {"Exp1A.TMP",        "All7FFF.TMP", "Expenses2024.TMP",
                                 "All my notes.TMP", "Expired.txt", "Other.TMP"};
  for (const QString& name : strangers) {
    QFile file(temp + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Start();
  const std::string exported = WriteTempFile("Exp", "an export of this game");
  const std::string catalogue = WriteTempFile("All", "a catalogue of this game");
  ASSERT_FALSE(exported.empty());
  ASSERT_FALSE(catalogue.empty());
  StopWindow();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(exported)));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(catalogue)));
  for (const QString& name : strangers)
    EXPECT_TRUE(QFile::exists(temp + "/" + name)) << name.toStdString();
}

// Settings that cannot be kept at exit (a read-only file) are not lost without a word; the
// file stays as it was.
TEST_F(MainWindowTest, SettingsThatCannotBeSavedAreReported) {
  const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Varnolt";
  ASSERT_TRUE(QDir().mkpath(config));
  const std::string fileName = (config + "/Kelorin 2000.conf").toStdString();
  const std::string before = "[SOFTWARE\\Varnolt\\Kelorin 2000]\nSetupOk=1\nNbRaws=9\n";
  {
    QFile out(QString::fromStdString(fileName));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(before.data(), static_cast<qint64>(before.size()));
  }
  ASSERT_EQ(::chmod(fileName.c_str(), 0444), 0);
  Start(std::make_unique<TFileSettingsStore>(fileName));
  EXPECT_EQ(window->Parameters().NbRaws, 9);
  StopWindow();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text,
            "The settings could not be saved in " + fileName + " : Permission denied");
  EXPECT_EQ(boxes[0].Icon, TMessageIcon::Error);
  QFile in(QString::fromStdString(fileName));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll().toStdString(), before);
}

}  // namespace
}  // namespace kel::test

namespace kel::test {
namespace {

TEST_F(MainWindowTest, AWindowNeverShownKeepsTheStoredKind) {
  (*settings_)["LastPlayed"] = "8";
  { TSolitaireWindowClass hidden(std::make_unique<TMemoryStore>(settings_)); }
  EXPECT_EQ((*settings_)["LastPlayed"], "8");
}

}  // namespace
}  // namespace kel::test

namespace kel::test {
namespace {

struct TComponent {
  const char* Name;
  QRect Geometry;
  const char* Hint;
};

// The client area as it is laid out, below the menu bar.
const TComponent Components[] = {
    {"Bevel3", {7, 5, 227, 41}, ""},
    {"Bevel4", {20, 13, 34, 26}, "Ibilioù hag a chom c'hoazh ..."},
    {"Bevel5", {62, 13, 34, 26}, "Taolioù a c'hellont bezañ c'hoariet ..."},
    {"Image1", {104, 9, 32, 32}, ""},
    {"Bevel6", {146, 13, 34, 26}, "Niver kentañ De Bruijn"},
    {"Bevel7", {188, 13, 34, 26}, "Eil niver De Bruijn "},
    {"Bevel1", {7, 54, 227, 227}, ""},
    {"MainImage", {8, 55, 225, 225}, ""},
    {"StatusBar1", {0, 288, 242, 19}, ""},
};

TEST_F(MainWindowTest, TheClientAreaIsLaidOutWithItsHints) {
  Start();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Kelorin 2000 ..."));
  EXPECT_EQ(window->centralWidget()->size(), QSize(242, 307));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  for (const TComponent& component : Components) {
    SCOPED_TRACE(component.Name);
    const auto* widget = window->findChild<QWidget*>(QString::fromLatin1(component.Name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), component.Geometry);
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8(component.Hint));
  }
}

}  // namespace
}  // namespace kel::test
