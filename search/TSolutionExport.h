// The printable documents of a game and of the saved problems: plain text, RTF and HTML,
// with the positions drawn as text pictures side by side. The writers are pure: they take
// the game and the print settings and answer the document's bytes, in code page 1252 with
// CR LF line ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TSweepAnalysis.h"
#include "engine/THistory.h"
#include "engine/TProblemParameters.h"

namespace kel {

struct TSolitaireParamInit;

enum class TExportFormat { PlainText, Rtf, Html };

// 1 is RTF, 2 HTML; 0, 3 ("ps") and any other value write plain text.
TExportFormat ExportFormatOf(uint8_t exportFormat);
// The positions per row of pictures: the setting brought into 1..12.
int PicturesPerRow(int nbRaws);

struct TExportSettings {
  int PicturesPerRow = 6;  // R
  bool PrintKey = false;
  bool PrintSweepNumbers = false;
  bool ColourSweep = false;

  static TExportSettings From(const TSolitaireParamInit& parameters);
};

// The line that closes every document (UTF-8).
extern const char* const CreditLine;

// The document of the game listed from head. The pictures read PrintMarked and the marked
// board from the problem parameters.
std::string WriteSolution(TExportFormat format, const THistoryNode* head, const TSweepStats& sweeps,
                          const TProblemParameters& pictures, const TExportSettings& settings);
std::string WritePlainText(const THistoryNode* head, const TSweepStats& sweeps,
                           const TProblemParameters& pictures, const TExportSettings& settings);
std::string WriteRtf(const THistoryNode* head, const TSweepStats& sweeps,
                     const TProblemParameters& pictures, const TExportSettings& settings);
std::string WriteHtml(const THistoryNode* head, const TSweepStats& sweeps,
                      const TProblemParameters& pictures, const TExportSettings& settings);

// One saved problem of the catalogue, as read from its file.
struct TCatalogueEntry {
  std::string FileName;  // UTF-8, without folder
  std::string NbSweeps;  // the texts as stored, "-" when absent (UTF-8)
  std::string LongestSweep;
  TBoard First, Last, Marked;
};

// The plain-text catalogue of saved problems; board draws the pairs of pictures.
std::string WriteCatalogue(const std::vector<TCatalogueEntry>& entries, const TSolitaire& board,
                           bool printMarked);

}  // namespace kel
