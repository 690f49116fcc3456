#include "Boards.h"

#include "TSolitaireAnglais.h"
#include "TSolitaireAzteque.h"
#include "TSolitaireCarre.h"
#include "TSolitaireContinental.h"
#include "TSolitaireEgyptien.h"
#include "TSolitaireFrancais.h"
#include "TSolitaireHexagonal1.h"
#include "TSolitaireHexagonal2.h"
#include "TSolitaireInca.h"
#include "TSolitaireLamTurki.h"
#include "TSolitaireMaya.h"
#include "TSolitaireOlmec.h"
#include "TSolitaireSquare.h"
#include "TSolitaireStellar.h"
#include "TSolitaireWiegleb.h"
#include "engine/TSolitaireClassique.h"
#include "engine/TSolitaireHexagonaux.h"

namespace kel {

TBoard NewBoard(uint8_t kind) {
  switch (kind) {
    case KindAnglais:
      return std::make_unique<TSolitaireAnglais>();
    case KindFrancais:
      return std::make_unique<TSolitaireFrancais>();
    case KindCarre:
      return std::make_unique<TSolitaireCarre>();
    case KindEgyptien:
      return std::make_unique<TSolitaireEgyptien>();
    case KindAzteque:
      return std::make_unique<TSolitaireAzteque>();
    case KindHexagonal1:
      return std::make_unique<TSolitaireHexagonal1>();
    case KindLamTurki:
      return std::make_unique<TSolitaireLamTurki>();
    case KindWiegleb:
      return std::make_unique<TSolitaireWiegleb>();
    case KindContinental:
      return std::make_unique<TSolitaireContinental>();
    case KindInca:
      return std::make_unique<TSolitaireInca>();
    case KindStellar:
      return std::make_unique<TSolitaireStellar>();
    case KindHexagonal2:
      return std::make_unique<TSolitaireHexagonal2>();
    case KindMaya:
      return std::make_unique<TSolitaireMaya>();
    case KindSquare:
      return std::make_unique<TSolitaireSquare>();
    case KindOlmec:
      return std::make_unique<TSolitaireOlmec>();
    default:
      return nullptr;
  }
}

std::vector<TJump> AllJumps(uint8_t kind) {
  std::vector<TJump> jumps;
  TBoard board = NewBoard(kind);
  if (!board) return jumps;
  if (const auto* table = dynamic_cast<const TSolitaireHexagonaux*>(board.get())) {
    return table->Data().Jumps;
  }
  const auto* grid = dynamic_cast<const TSolitaireClassique*>(board.get());
  constexpr int dx[4] = {0, 1, 0, -1};
  constexpr int dy[4] = {-1, 0, 1, 0};
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      if (!grid->InShape(x, y)) continue;
      for (int d = 0; d < 4; ++d) {
        const int tx = x + 2 * dx[d];
        const int ty = y + 2 * dy[d];
        if (tx < 0 || tx > 6 || ty < 0 || ty > 6 || !grid->InShape(tx, ty)) continue;
        jumps.push_back({TSolitaireClassique::CellBit(x, y),
                         TSolitaireClassique::CellBit(x + dx[d], y + dy[d]),
                         TSolitaireClassique::CellBit(tx, ty)});
      }
    }
  }
  return jumps;
}

}  // namespace kel
