// Hexagon of side 5: 61 holes, the twelve symmetries of the hexagon.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireHexagonal2 : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireHexagonal2(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
