// Incas board: the triangle of side 9, 45 holes.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireInca : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireInca(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
