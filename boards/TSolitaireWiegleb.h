// Wiegleb's board: the 45-hole cross on a 9 x 9 grid, arms three holes wide and three
// long. Its holes are stored in an order of their own, five blocks of nine.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireWiegleb : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireWiegleb(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
  uint8_t DeBruijn1() const override;
  uint8_t DeBruijn2() const override;
  void CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const override;
  uint8_t TipPegCount() const override;
  uint8_t CornerPegCount() const override;
  uint8_t InnerPegCount() const override;
};

}  // namespace kel
