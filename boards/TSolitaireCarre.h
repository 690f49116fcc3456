// Square 7x7 board: all 49 cells.
#pragma once

#include "engine/TSolitaireClassique.h"

namespace kel {

class TSolitaireCarre : public TSolitaireClassique {
 public:
  explicit TSolitaireCarre(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
