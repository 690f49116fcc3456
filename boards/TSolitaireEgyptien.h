// Egyptian board: the triangle of side 5, 15 holes.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireEgyptien : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireEgyptien(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
