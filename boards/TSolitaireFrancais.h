// French board: the 37-hole octagon.
#pragma once

#include "engine/TSolitaireClassique.h"

namespace kel {

class TSolitaireFrancais : public TSolitaireClassique {
 public:
  explicit TSolitaireFrancais(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
