// Maya board: the triangle of side 6, 21 holes, drawn half a cell lower.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireMaya : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireMaya(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
