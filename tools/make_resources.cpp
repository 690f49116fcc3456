// kelorin-make-resources: draws the program's artwork and writes it into a folder,
// normally the source tree's resources/, whose files are committed.
//
//   kelorin-make-resources <resources folder> [--preview <file.png>]
//
// --preview also writes a magnified look at the sheet in use (a board, counters, markers
// and the cursors), for the artist's eyes only.
#include "tools/resource_art.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--preview") == 0)) {
    std::fprintf(stderr, "usage: %s <resources folder> [--preview <file.png>]\n", argv[0]);
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  int failures = 0;
  for (const auto& file : kel::art::MakeAllArt()) {
    QString path = out.filePath(file.path);
    QDir().mkpath(QFileInfo(path).path());
    if (!file.image.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failures;
    }
  }
  if (argc == 4 && !kel::art::MakePreview(kel::art::MakeSpriteSheet(), 3).save(argv[3], "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
