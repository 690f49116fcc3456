// A surface that records every blit, for tests that check what is drawn where.
#pragma once

#include <vector>

#include "engine/TSurface.h"

namespace kel::test {

struct TBlit {
  TRasterOp Op;
  int DstX, DstY, Width, Height, SrcX, SrcY;
  bool operator==(const TBlit&) const = default;
};

class TRecordingSurface : public TSurface {
 public:
  void Blit(TRasterOp op, int dstX, int dstY, int width, int height, int srcX, int srcY) override {
    blits.push_back({op, dstX, dstY, width, height, srcX, srcY});
  }
  std::vector<TBlit> blits;
};

}  // namespace kel::test
