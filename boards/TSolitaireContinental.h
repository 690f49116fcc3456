// Hermary's continental diamond: 41 holes on a 9 x 9 grid, rows of 1, 3, 5, 7, 9, 7, 5, 3
// and 1 holes.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireContinental : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireContinental(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
  uint8_t DeBruijn1() const override;
  uint8_t DeBruijn2() const override;
  void CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const override;
  // No tips: the rim is the border of the diamond, the inside the holes at odd distance.
  uint8_t CornerPegCount() const override;
  uint8_t InnerPegCount() const override;
};

}  // namespace kel
