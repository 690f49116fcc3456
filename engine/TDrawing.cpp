#include "TDrawing.h"

#include "TSolitaireConstantes.h"

namespace kel {

void DrawTexture(TSurface& surface, int x, int y, uint8_t kind) {
  const TKindInfo& info = KindInfo(kind);
  const int sx = info.DrawOffsetX + x;
  const int sy = info.DrawOffsetY + y;
  surface.Blit(TRasterOp::Copy, BoardPictureLeft + sx, BoardPictureTop + sy, sheet::Cell,
               sheet::Cell, sx, sy);
}

void DrawSprite(TSurface& surface, int x, int y, TSprite sprite, uint8_t colour, uint8_t kind) {
  const TKindInfo& info = KindInfo(kind);
  const int dx = BoardPictureLeft + info.DrawOffsetX + x;
  const int dy = BoardPictureTop + info.DrawOffsetY + y;
  const int row = sheet::SpritesTop + sheet::Cell * colour;
  const int spriteX = sprite == SpritePeg ? sheet::PegX : sheet::HoleX;
  const int maskX = sprite == SpritePeg ? sheet::PegMaskX : sheet::HoleMaskX;
  surface.Blit(TRasterOp::And, dx, dy, sheet::Cell, sheet::Cell, maskX, row);
  surface.Blit(TRasterOp::Or, dx, dy, sheet::Cell, sheet::Cell, spriteX, row);
}

void DrawCell(TSurface& surface, int x, int y, TSprite sprite, uint8_t colour, uint8_t kind) {
  DrawTexture(surface, x, y, kind);
  DrawSprite(surface, x, y, sprite, colour, kind);
}

void DrawWholeTexture(TSurface& surface) {
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j)
      surface.Blit(TRasterOp::Copy, BoardPictureLeft + sheet::Cell * i,
                   BoardPictureTop + sheet::Cell * j, sheet::Cell, sheet::Cell, sheet::Cell * i,
                   sheet::Cell * j);
}

void DrawMarker(TSurface& surface, int X, int Y, int px, int py, uint8_t kind, int imageX,
                int maskX, int state) {
  const TKindInfo& info = KindInfo(kind);
  const int dx = X + ((px + info.DrawOffsetX) * 16) / 25;
  const int dy = Y + ((py + info.DrawOffsetY) * 16) / 25;
  const int sy = sheet::MarkersTop + sheet::Marker * state;
  surface.Blit(TRasterOp::And, dx, dy, sheet::Marker, sheet::Marker, maskX, sy);
  surface.Blit(TRasterOp::Or, dx, dy, sheet::Marker, sheet::Marker, imageX, sy);
}

}  // namespace kel
