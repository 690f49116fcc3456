// Games for the tests of the solution window and the exports: histories built from
// jumps given by their cells, and a scratch folder standing for the user's folders.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boards/Boards.h"
#include "engine/THistory.h"
#include "engine/TSolitaireClassique.h"

namespace kel::test {

using TCell = std::pair<int, int>;
struct TCellJump {
  TCell From, To;
};

// The English board full but for its centre.
inline TBoard EnglishStart() {
  TBoard board = NewBoard(KindAnglais);
  board->Fill();
  board->ClearPeg(TSolitaireClassique::CellBit(3, 3));
  return board;
}

// A grid board of the kind whose pegs are the cells listed.
inline TBoard GridPegs(uint8_t kind, const std::vector<TCell>& pegs) {
  TBoard board = NewBoard(kind);
  for (auto [x, y] : pegs) board->SetPeg(TSolitaireClassique::CellBit(x, y));
  return board;
}

// Plays a grid jump on the board, over the cell between the two.
inline void PlayGridJump(TSolitaire& board, const TCellJump& jump) {
  const auto [fx, fy] = jump.From;
  const auto [tx, ty] = jump.To;
  board.ClearPeg(TSolitaireClassique::CellBit(fx, fy));
  board.ClearPeg(TSolitaireClassique::CellBit((fx + tx) / 2, (fy + ty) / 2));
  board.SetPeg(TSolitaireClassique::CellBit(tx, ty));
}

// The history of the jumps played from the start.
inline std::unique_ptr<THistory> GridGame(const TSolitaire& start,
                                          const std::vector<TCellJump>& jumps) {
  auto history = std::make_unique<THistory>(start);
  TBoard board = start.NewSameKind();
  board->CopyFrom(start);
  for (const TCellJump& jump : jumps) {
    PlayGridJump(*board, jump);
    history->AppendHistory(*board);
  }
  return history;
}

// A solution of the English board from the full board less its centre to the centre.
inline const std::vector<TCellJump>& EnglishSolution() {
  static const std::vector<TCellJump> jumps{
      {{3, 1}, {3, 3}}, {{1, 2}, {3, 2}}, {{2, 0}, {2, 2}}, {{4, 0}, {2, 0}}, {{3, 2}, {1, 2}},
      {{0, 2}, {2, 2}}, {{4, 2}, {4, 0}}, {{6, 2}, {4, 2}}, {{2, 3}, {2, 1}}, {{2, 0}, {2, 2}},
      {{0, 3}, {2, 3}}, {{2, 3}, {2, 1}}, {{4, 3}, {4, 1}}, {{4, 0}, {4, 2}}, {{6, 3}, {4, 3}},
      {{4, 3}, {4, 1}}, {{2, 5}, {2, 3}}, {{0, 4}, {2, 4}}, {{2, 4}, {2, 2}}, {{2, 1}, {2, 3}},
      {{2, 3}, {4, 3}}, {{4, 4}, {4, 2}}, {{4, 1}, {4, 3}}, {{6, 4}, {4, 4}}, {{3, 4}, {5, 4}},
      {{4, 6}, {4, 4}}, {{4, 3}, {4, 5}}, {{2, 6}, {4, 6}}, {{4, 6}, {4, 4}}, {{5, 4}, {3, 4}},
      {{3, 5}, {3, 3}}};
  return jumps;
}

// The first n jumps of the solution.
inline std::vector<TCellJump> EnglishOpening(std::size_t n) {
  const auto& all = EnglishSolution();
  return std::vector<TCellJump>(all.begin(), all.begin() + static_cast<long>(n));
}

// Four single jumps, then a sweep of four jumps by one peg (moves 5 to 8).
inline std::unique_ptr<THistory> FourSinglesThenASweepOfFour() {
  TBoard start = GridPegs(KindAnglais, {{2, 0},
                                        {2, 1},
                                        {4, 0},
                                        {4, 1},
                                        {6, 4},
                                        {5, 4},
                                        {2, 6},
                                        {3, 6},
                                        {0, 3},
                                        {1, 3},
                                        {2, 4},
                                        {3, 5}});
  return GridGame(*start, {{{2, 0}, {2, 2}},
                           {{4, 0}, {4, 2}},
                           {{6, 4}, {4, 4}},
                           {{2, 6}, {4, 6}},
                           {{0, 3}, {2, 3}},
                           {{2, 3}, {2, 5}},
                           {{2, 5}, {4, 5}},
                           {{4, 5}, {4, 3}}});
}

inline std::vector<const THistoryNode*> Nodes(const THistory& history) {
  std::vector<const THistoryNode*> nodes;
  for (const THistoryNode* node = history.Head(); node; node = node->Next) nodes.push_back(node);
  return nodes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder for the test, with HOME, the XDG folders and TMPDIR pointed into it;
// removed, and the variables restored, at the end.
class TScratchFolders {
 public:
  TScratchFolders() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "t";
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = std::filesystem::temp_directory_path() / ("kelorin-solution-" + name);
    std::filesystem::remove_all(root_);
    for (const char* sub : {"home", "config", "data", "tmp", "program"})
      std::filesystem::create_directories(root_ / sub);
    Set("HOME", root_ / "home");
    Set("XDG_CONFIG_HOME", root_ / "config");
    Set("XDG_DATA_HOME", root_ / "data");
    Set("TMPDIR", root_ / "tmp");
  }
  ~TScratchFolders() {
    for (auto& [name, value] : saved_) {
      if (value.first)
        setenv(name.c_str(), value.second.c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TScratchFolders(const TScratchFolders&) = delete;
  TScratchFolders& operator=(const TScratchFolders&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Temp() const { return root_ / "tmp"; }
  std::filesystem::path Program() const { return root_ / "program"; }

 private:
  void Set(const std::string& name, const std::filesystem::path& value) {
    const char* old = std::getenv(name.c_str());
    if (!saved_.count(name)) saved_[name] = {old != nullptr, old ? old : ""};
    setenv(name.c_str(), value.c_str(), 1);
  }

  std::filesystem::path root_;
  std::map<std::string, std::pair<bool, std::string>> saved_;
};

}  // namespace kel::test
