// The 6 x 6 square: 36 holes, drawn half a cell off the picture grid in both directions so
// that it sits in the middle of the picture.
#pragma once

#include "engine/TSolitaireHexagonaux.h"

namespace kel {

class TSolitaireSquare : public TSolitaireHexagonaux {
 public:
  explicit TSolitaireSquare(const TSolitaire* source = nullptr);
  TBoard NewSameKind() const override;
  bool RowShifted(int) const override { return true; }
  uint8_t DeBruijn1() const override;
  uint8_t DeBruijn2() const override;
  void CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const override;
  // The square criterion has no sets here: it always holds.
};

}  // namespace kel
