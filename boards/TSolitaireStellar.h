// Stellar: the six-pointed star of two triangles of side 7, 37 holes.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireStellar : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireStellar(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
