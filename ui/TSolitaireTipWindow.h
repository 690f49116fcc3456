// The tip window: one short Breton text at a time, a tip of the day or, once, on a run
// before the program has ever stored its settings, the welcome of a first run. It is
// created once, kept hidden between showings, and handed the main window's rectangle and
// the parameters record before each one; it owns neither.
//
//   TTipOfTheDay tips(&mainWindow);
//   tips.Present(mainRect, parameters, true);   // at start-up, when ShowTips is on
//   tips.Present(mainRect, parameters, false);  // "Bo&est zisplegadennigoù"
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kel {

struct TSolitaireParamInit;

class TTipOfTheDay : public QDialog {
  Q_OBJECT

 public:
  explicit TTipOfTheDay(QWidget* parent = nullptr);

  // The main window's screen rectangle and the parameters record, kept by reference
  // until the next call.
  void Prepare(const QRect& mainWindowRect, TSolitaireParamInit& parameters);
  // Prepares and shows the window, in front. A showing at start-up makes the window centre
  // itself on the screen for the rest of the run.
  void Present(const QRect& mainWindowRect, TSolitaireParamInit& parameters, bool startUp);
  // Centred on the screen at every showing (set once at start-up when the window opens
  // then), or 50 pixels left of and below the main window's top-left corner.
  void SetCentred(bool centred) { centred_ = centred; }
  bool Centred() const { return centred_; }

  // The number of the tip shown, 1 to 30.
  int TipIndex() const { return tipIndex_; }
  // The text shown, as it was given (before the label's own rendering).
  const QString& Text() const { return text_; }

  // Each showing: placement, the text of CurrentTip (or the welcome), the check box.
  void SetupWindow();
  // "&War-lerc’h": the next tip.
  void Button2Click();
  // "&Serriñ" and Esc: stores the check box in ShowTips and the tip in CurrentTip.
  void Button1Click();

  // The label's rendering of a text: "\n" (and "\n\r") as line breaks, blanks kept; with
  // accelerators, "&&" shows "&" and a single "&" underlines the next letter.
  static QString LabelMarkup(const QString& text, bool accelerators);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowText(const QString& text, bool accelerators);
  void Place();

  QRect mainWindowRect_;
  TSolitaireParamInit* parameters_ = nullptr;
  bool centred_ = false;
  int tipIndex_ = 1;
  QString text_;

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
};

}  // namespace kel
