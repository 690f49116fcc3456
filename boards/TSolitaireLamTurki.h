// Lam-Turki: nineteen holes on nine straight lines of five, the figure of two large
// triangles; jumps run along those lines only.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireLamTurki : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireLamTurki(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
  // Without a target the De Bruijn numbers prove nothing here: the centre's digit is 0,
  // so a position whose numbers are 0 may still end with one peg, in the centre.
  uint16_t SearchReasons(const TProblemParameters& parameters) const override;
};

}  // namespace kel
