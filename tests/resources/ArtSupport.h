// Small helpers of the artwork tests: loading the embedded pictures and reading pixels.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <cstdlib>

namespace kel::test {

// The embedded picture at a resource path, as 32-bit pixels with alpha.
inline QImage LoadArt(const char* path) {
  QImage img(QString::fromLatin1(path));
  EXPECT_FALSE(img.isNull()) << path;
  return img.convertToFormat(QImage::Format_ARGB32);
}

inline bool IsBlack(QRgb c) {
  return (c & 0xffffff) == 0;
}
inline bool IsWhite(QRgb c) {
  return (c & 0xffffff) == 0xffffff;
}

// Sum of the channel differences of two colours.
inline int ColourDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

struct TMean {
  double r = 0, g = 0, b = 0;
};

// Mean colour of the pixels of rect that pass keep.
template <typename Keep>
TMean MeanColour(const QImage& img, QRect rect, Keep keep) {
  TMean m;
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      QRgb c = img.pixel(x, y);
      if (!keep(x, y, c)) continue;
      m.r += qRed(c), m.g += qGreen(c), m.b += qBlue(c), ++n;
    }
  if (n > 0) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

// Pixmaps and cursors need a GUI application; the tests share one on the offscreen
// platform.
inline void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  static int argc = 1;
  static char name[] = "resources_tests";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
}

}  // namespace kel::test
