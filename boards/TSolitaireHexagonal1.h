// Hexagon of side 4: 37 holes, the twelve symmetries of the hexagon.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireHexagonal1 : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireHexagonal1(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
};

}  // namespace kel
