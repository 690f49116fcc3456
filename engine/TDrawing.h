// Drawing steps shared by the board operations: one hole of the board picture, the
// markers of the small pictures.
#pragma once

#include <cstdint>

#include "TSurface.h"

namespace kel {

// One 25 x 25 square at board position (x, y) of the kind, before the kind's offset: the
// texture under it, then the sprite (a peg or an empty hole) in the colour.
void DrawCell(TSurface& surface, int x, int y, TSprite sprite, uint8_t colour, uint8_t kind);
// The sprite alone over what is already there (mask AND, sprite OR).
void DrawSprite(TSurface& surface, int x, int y, TSprite sprite, uint8_t colour, uint8_t kind);
// The texture square under board position (x, y).
void DrawTexture(TSurface& surface, int x, int y, uint8_t kind);
// The whole 225 x 225 texture of the board picture.
void DrawWholeTexture(TSurface& surface);

// A 16 x 16 marker of a small picture: the hole at full-size board position (px, py) of
// the kind, scaled by 16/25 from the picture's corner (X, Y). The marker's image and mask
// columns are given (the De Bruijn map or the target miniature).
void DrawMarker(TSurface& surface, int X, int Y, int px, int py, uint8_t kind, int imageX,
                int maskX, int state);

}  // namespace kel
