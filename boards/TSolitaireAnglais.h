// English board: the 33-hole cross.
#pragma once

#include "engine/TSolitaireClassique.h"

namespace kel {

class TSolitaireAnglais : public TSolitaireClassique {
 public:
  explicit TSolitaireAnglais(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
