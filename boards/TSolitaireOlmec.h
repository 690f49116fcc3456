// Olmec board: the triangle of side 8, 36 holes, drawn half a cell lower.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireOlmec : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireOlmec(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
