// The drawing code of the program's artwork: the sprite sheet, the three cursors, the icon
// and the tip window's picture. Everything is computed pixel by pixel from plain
// arithmetic (no fonts, no QPainter), so every run draws exactly the same pixels; the
// generator writes these images into resources/, and a test compares them with the
// committed files.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace kel::art {

// The 241 x 375 sprite sheet, 24-bit colour (QImage::Format_RGB32 without alpha).
QImage MakeSpriteSheet();

enum class TCursorArt { Current, Boule0, Boule1 };

// A 32 x 32 monochrome cursor as QCursor wants it: black pixels of a picture are the
// 1-bits. Bitmap 1 and mask 1 is black, bitmap 0 and mask 1 white, bitmap 0 and mask 0
// transparent, bitmap 1 and mask 0 inverts the screen where the platform can.
struct TCursorImages {
  QImage bitmap;  // QImage::Format_Mono
  QImage mask;    // QImage::Format_Mono
};
TCursorImages MakeCursor(TCursorArt cursor);

// The program icon at size x size pixels, with alpha (QImage::Format_ARGB32).
QImage MakeIcon(int size);

// The tip window's 330 x 154 picture.
QImage MakeTipPicture();

// One generated file: its path relative to the resources folder and its picture.
struct TArtFile {
  QString path;
  QImage image;
};
std::vector<TArtFile> MakeAllArt();

// A look at the artwork in use: the English board drawn from the sheet the way the board
// view draws it (texture, then mask AND and sprite OR), a few counters on light grey
// bevels, the markers and the cursors, magnified by scale.
QImage MakePreview(const QImage& sheet, int scale);

}  // namespace kel::art
