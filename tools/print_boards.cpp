// Prints the start position of every implemented board as a text picture: the console
// view of the board catalogue.
#include <cstdio>
#include <string>

#include "boards/Boards.h"
#include "engine/TProblemParameters.h"

namespace {

// The text pictures are code page 1252; the terminal speaks UTF-8.
std::string ToUtf8(const std::string& cp1252) {
  std::string out;
  for (unsigned char c : cp1252) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

int main() {
  for (uint8_t kind = 1; kind <= kel::KindCount; ++kind) {
    kel::TBoard board = kel::NewBoard(kind);
    if (!board) continue;
    board->Fill();
    kel::TProblemParameters parameters;
    parameters.ResetProblem(*board);
    std::printf("%2d  %s  (%d holes, %d jumps)\n", kind, kel::KindName(kind), board->CountPegs(),
                static_cast<int>(kel::AllJumps(kind).size()));
    for (int row = 0; row < kel::RowCount(kind); ++row) {
      std::string line;
      board->WriteTextPicture(parameters, row, line);
      std::printf("    %s\n", ToUtf8(line).c_str());
    }
    std::printf("\n");
  }
  return 0;
}
