// Aztec board: the triangle of side 7, 28 holes.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireAzteque : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireAzteque(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
