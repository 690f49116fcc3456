// Open and save dialogs behind one seam: the program asks through TFileDialog::Ask, the
// game shows a real dialog, the tests install a scripted answerer that records what was
// asked and answers a file name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace kel {

enum class TFileDialogMode { Open, Save };

struct TFileDialogRequest {
  QWidget* Owner = nullptr;
  TFileDialogMode Mode = TFileDialogMode::Open;
  std::string Title;  // UTF-8
  // "Description|pattern|Description|pattern ...", as the program's filter texts stand.
  std::string Filter;
  int FilterIndex = 1;            // 1-based: the filter selected at first
  std::string Folder;             // empty: the current folder
  std::string FileName;           // proposed name, usually empty
  std::string DefaultExtension;   // without the dot; added to a name typed without one
  bool ConfirmOverwrite = false;  // save: ask before replacing a file
  bool MustExist = false;         // open: only an existing file
};

// The answerer stands for the user: the name typed or chosen, empty for a cancel.
using TFileDialogAnswerer = std::function<std::string(const TFileDialogRequest&)>;

class TFileDialog {
 public:
  // Shows the dialog (or asks the installed answerer); the chosen full name with the
  // default extension added when it had none, empty when the user cancelled.
  static std::string Ask(const TFileDialogRequest& request);
  // Installs an answerer in place of the real dialogs (tests); answers the previous one.
  static TFileDialogAnswerer SetAnswerer(TFileDialogAnswerer answerer);

  // The filter in Qt's form: "Description (pattern);;..."; a description that already
  // shows its pattern in parentheses is kept as it is.
  static std::string QtFilter(std::string_view filter);
  // The name with "." and the extension added when its last part has no extension.
  static std::string WithDefaultExtension(const std::string& name, std::string_view extension);
};

}  // namespace kel
