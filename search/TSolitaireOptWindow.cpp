#include "TSolitaireOptWindow.h"

#include <QCoreApplication>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/TSolitaireConstantes.h"
#include "platform/TFileDialog.h"
#include "platform/TMessageBox.h"
#include "platform/TProcess.h"
#include "platform/TProfileFile.h"
#include "platform/TWindowPlacement.h"
#include "search/TPictureFrame.h"
#include "search/TProblemFile.h"
#include "search/TShownTexts.h"
#include "search/TSolitaireParamInit.h"

namespace kel {

namespace {

constexpr int DepthBase = 90;
constexpr int DepthStep = 2500;
constexpr int DepthPositions = 25;
constexpr int EditorCellSize = 16;  // the small pictures' cells
constexpr int PictureSize = 146;    // frames of the small pictures, border included
constexpr QSize WindowSize{364, 304};
constexpr const char* DeBruijnCaption =
    QT_TRANSLATE_NOOP("TOptionWindow", "E ruz : Lec’h(ioù) greüs evit an ibil diwezhañ.");

// A text of the dialog in the program's language.
QString Tr(const char* text) {
  return QCoreApplication::translate("TOptionWindow", text);
}

std::string TrText(const char* text) {
  return Tr(text).toStdString();
}

QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}
QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// The numbers drawn under a slider, each under the tick of its value.
class TSliderScale : public QWidget {
 public:
  TSliderScale(QSlider* slider, std::vector<int> values, QWidget* parent)
      : QWidget(parent), slider_(slider), values_(std::move(values)) {
    setFixedHeight(fontMetrics().height());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int handle = slider_->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider_);
    const int span = slider_->width() - handle;
    const int left = slider_->x() - x();
    for (const int value : values_) {
      const int centre =
          left + handle / 2 +
          QStyle::sliderPositionFromValue(slider_->minimum(), slider_->maximum(), value, span);
      const QString text = QString::number(value);
      const int width = fontMetrics().horizontalAdvance(text);
      painter.drawText(QRect(centre - width, 0, 2 * width, height()), Qt::AlignCenter, text);
    }
  }

 private:
  QSlider* slider_;
  std::vector<int> values_;
};

// The inside of a group box: close margins, so that the pages keep the window's size.
void Compact(QLayout& layout) {
  layout.setContentsMargins(6, 2, 6, 4);
}

QCheckBox* NewCheckBox(const char* caption, QWidget* parent) {
  return new QCheckBox(Tr(caption), parent);
}

QPushButton* NewButton(const char* caption, QWidget* parent) {
  auto* button = new QPushButton(Tr(caption), parent);
  button->setAutoDefault(false);  // Enter belongs to "Serriñ ha &seveniñ"
  return button;
}

// A criteria frame of the target page: 34 x 26, two glyphs of the sheet side by side.
TPictureFrame* NewCriterion(const QString& hint, QWidget* parent) {
  auto* frame = new TPictureFrame(34, 26, parent);
  frame->setToolTip(hint);
  return frame;
}

void DrawGlyph(TSurface& surface, int x, int glyphY) {
  surface.Blit(TRasterOp::Copy, x, 0, sheet::GlyphWidth, sheet::GlyphHeight, sheet::GlyphX, glyphY);
}

// A label glyph and one digit.
void DrawLabelled(TPictureFrame& frame, int labelY, int digit) {
  frame.Draw([&](TSurface& surface) {
    DrawGlyph(surface, 0, labelY);
    DrawGlyph(surface, sheet::GlyphWidth, sheet::DigitY(digit % 10));
  });
}

// A number as two digits, tens first.
void DrawTwoDigits(TPictureFrame& frame, int value) {
  frame.Draw([&](TSurface& surface) {
    DrawGlyph(surface, 0, sheet::DigitY(value / 10 % 10));
    DrawGlyph(surface, sheet::GlyphWidth, sheet::DigitY(value % 10));
  });
}

}  // namespace

int DepthToPosition(int32_t depth) {
  // Integer division truncates toward zero, so depths a little under 90 still show 0.
  const int64_t position = (int64_t{depth} - DepthBase) / DepthStep;
  return static_cast<int>(std::clamp<int64_t>(position, 0, DepthPositions));
}

int32_t PositionToDepth(int position) {
  return position * DepthStep + DepthBase;
}

TOptionWindowClass::TOptionWindowClass(QWidget* parent) : QDialog(parent) {
  setObjectName("OptionWindow");
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Dibarzhioù « Kelorin ».")));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // The desktop's own font, at the small size the dialog was laid out for.
  QFont font = QApplication::font();
  font.setPointSize(8);
  setFont(font);
  CreatePages();
  FitFont(font);
  resize(WindowSize);
}

TOptionWindowClass::~TOptionWindowClass() = default;

void TOptionWindowClass::CreatePages() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // Four captions side by side in the width of the window, each read whole: the window is
  // never narrower than its tabs. The style sheet stays on the tab bar, because a style
  // sheet holds the font of every widget it styles to the one it had when polished.
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setElideMode(Qt::ElideNone);
  PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 1px 5px; }"));
  pageParameters_ = CreateParametersPage();
  pageTarget_ = CreateTargetPage();
  pageDeBruijn_ = CreateDeBruijnPage();
  pageExport_ = CreateExportPage();
  PageControl1->addTab(pageParameters_, Tr(QT_TRANSLATE_NOOP("TOptionWindow", "&Arventennoù")));
  PageControl1->addTab(pageTarget_, Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Pla&dennad wenn")));
  PageControl1->addTab(pageDeBruijn_,
                       Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Dezverkoù De&Bruijn")));
  PageControl1->addTab(pageExport_, Tr(QT_TRANSLATE_NOOP("TOptionWindow", "&Ezporzhiañ")));
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { FormPaint(); });
  layout->addWidget(PageControl1, 1);

  auto* bottom = new QHBoxLayout;
  CheckBox3 = NewCheckBox(
      QT_TRANSLATE_NOOP("TOptionWindow", "Lañsañ argerzh enklask just war-lerc’h ..."), this);
  CheckBox3->setObjectName("CheckBox3");
  Button3 = new QPushButton(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Serriñ ha &seveniñ")), this);
  Button3->setObjectName("Button3");
  Button3->setDefault(true);
  connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
  bottom->addWidget(CheckBox3, 1);
  bottom->addWidget(Button3);
  layout->addLayout(bottom);
}

void TOptionWindowClass::FitFont(QFont font) {
  for (int stretch = QFont::Unstretched; stretch >= QFont::UltraCondensed; stretch -= 2) {
    font.setStretch(stretch);
    setFont(font);
    PageControl1->tabBar()->setFont(font);  // its style sheet keeps it from inheriting
    // The pages have never been shown, so their layouts would answer the sizes they
    // measured in the wider font.
    for (QLayout* layout : findChildren<QLayout*>()) layout->invalidate();
    if (minimumSizeHint().width() <= WindowSize.width()) return;
  }
}

QWidget* TOptionWindowClass::CreateParametersPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);

  GroupBox1 =
      new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow",
                                         "&Donder enklask (hervez barrekadur hoc’h urzhiataer).")),
                    page);
  auto* depth = new QVBoxLayout(GroupBox1);
  Compact(*depth);
  depth->setSpacing(0);
  TrackBar2 = new QSlider(Qt::Horizontal, GroupBox1);
  TrackBar2->setObjectName("TrackBar2");
  TrackBar2->setRange(0, DepthPositions);
  TrackBar2->setSingleStep(1);
  TrackBar2->setPageStep(5);
  TrackBar2->setTickPosition(QSlider::TicksBelow);
  TrackBar2->setTickInterval(1);
  depth->addWidget(TrackBar2);
  depth->addWidget(new TSliderScale(TrackBar2, {0, 5, 10, 15, 20, 25}, GroupBox1));
  CheckBox5 = NewCheckBox(
      QT_TRANSLATE_NOOP("TOptionWindow", "&Souzañ (hir-tre a-wezhioù met teu da benn atav)."),
      GroupBox1);
  CheckBox5->setObjectName("CheckBox5");
  // The search for the solution with the fewest sweeps, proved shortest.
  CheckBox10 = NewCheckBox(
      QT_TRANSLATE_NOOP("TOptionWindow", "An &nebeutañ a zazlammoù (an diskoulm berrañ)."),
      GroupBox1);
  CheckBox10->setObjectName("CheckBox10");
  depth->addSpacing(4);
  depth->addWidget(CheckBox5);
  depth->addWidget(CheckBox10);
  layout->addWidget(GroupBox1);

  auto* row = new QHBoxLayout;
  RadioGroup1 =
      new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Tevet an ar&gerzh enklask")), page);
  RadioGroup1->setObjectName("RadioGroup1");
  auto* priorities = new QVBoxLayout(RadioGroup1);
  Compact(*priorities);
  priorities->setSpacing(0);
  priorityGroup_ = new QButtonGroup(this);
  const char* priorityItems[] = {QT_TRANSLATE_NOOP("TOptionWindow", "&Amzer werc’hel [Diwall]"),
                                 QT_TRANSLATE_NOOP("TOptionWindow", "&Uhel"),
                                 QT_TRANSLATE_NOOP("TOptionWindow", "&Reizh"),
                                 QT_TRANSLATE_NOOP("TOptionWindow", "&Vak")};
  for (int i = 0; i < 4; ++i) {
    auto* item = new QRadioButton(Tr(priorityItems[i]), RadioGroup1);
    item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
    priorityGroup_->addButton(item, i);
    priorities->addWidget(item);
  }
  row->addWidget(RadioGroup1, 1);

  GroupBox4 =
      new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Arventennoù a-&bep seurt")), page);
  auto* various = new QVBoxLayout(GroupBox4);
  Compact(*various);
  various->setSpacing(0);
  auto* colour = new QHBoxLayout;
  Button1 = NewButton(QT_TRANSLATE_NOOP("TOptionWindow", "Liv an &ibilioù"), GroupBox4);
  Button1->setObjectName("Button1");
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  Bevel1 = new TPictureFrame(27, 27, GroupBox4);
  Bevel1->setObjectName("Bevel1");
  colour->addWidget(Button1, 1);
  colour->addWidget(Bevel1);
  various->addLayout(colour);
  CheckBox4 = NewCheckBox(QT_TRANSLATE_NOOP("TOptionWindow", "&Muzik o'seniñ."), GroupBox4);
  CheckBox4->setObjectName("CheckBox4");
  CheckBox4->setEnabled(false);
  CheckBox1 = NewCheckBox(QT_TRANSLATE_NOOP("TOptionWindow", "&Lod eus efedoù son."), GroupBox4);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setEnabled(false);
  CheckBox2 =
      NewCheckBox(QT_TRANSLATE_NOOP("TOptionWindow", "&Diskouez displegadennigoù."), GroupBox4);
  CheckBox2->setObjectName("CheckBox2");
  various->addWidget(CheckBox4);
  various->addWidget(CheckBox1);
  various->addWidget(CheckBox2);
  row->addWidget(GroupBox4, 1);
  layout->addLayout(row);
  layout->addStretch(1);
  return page;
}

QWidget* TOptionWindowClass::CreateTargetPage() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* left = new QVBoxLayout;
  Bevel8 = new TPictureFrame(PictureSize, PictureSize, page);
  Bevel8->setObjectName("Bevel8");
  Image1 = new TMouseArea(Bevel8);
  Image1->setObjectName("Image1");
  Image1->setGeometry(1, 1, PictureSize - 2, PictureSize - 2);
  Image1->OnMouseDown = [this](Qt::MouseButton button, QPoint position) {
    SetaPeg(button, position);
  };
  left->addWidget(Bevel8);
  left->addStretch(1);
  layout->addLayout(left);

  auto* right = new QVBoxLayout;
  RadioGroup3 =
      new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Dibabit ho pladennad wenn ")), page);
  RadioGroup3->setObjectName("RadioGroup3");
  auto* choice = new QVBoxLayout(RadioGroup3);
  Compact(*choice);
  choice->setSpacing(0);
  singlePeg_ =
      new QRadioButton(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Un &ibil nemetañ.")), RadioGroup3);
  singlePeg_->setObjectName("RadioGroup3Item0");
  specialShape_ = new QRadioButton(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Ur &stummad ispisial.")),
                                   RadioGroup3);
  specialShape_->setObjectName("RadioGroup3Item1");
  choice->addWidget(singlePeg_);
  choice->addWidget(specialShape_);
  auto* patternGroup = new QButtonGroup(this);
  patternGroup->addButton(singlePeg_, 0);
  patternGroup->addButton(specialShape_, 1);
  connect(patternGroup, &QButtonGroup::idClicked, this, [this] { RadioGroup3Click(); });
  right->addWidget(RadioGroup3);

  GroupBox5 =
      new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Dezverkoù ar bladennad wenn : ")), page);
  GroupBox5->setObjectName("GroupBox5");
  auto* criteria = new QGridLayout(GroupBox5);
  Compact(*criteria);
  criteria->setSpacing(3);
  Bevel2 =
      NewCriterion(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Niverenn gentañ DeBruijn")), GroupBox5);
  Bevel3 = NewCriterion(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Eil niverenn DeBruijn")), GroupBox5);
  Bevel5 = NewCriterion(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Dezverk Karrez")), GroupBox5);
  Bevel4 = NewCriterion(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Niver ibilioù")), GroupBox5);
  Bevel13 = NewCriterion(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Niver ibilioù merket")), GroupBox5);
  Bevel9 = NewCriterion(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Tud \"m\"")), GroupBox5);
  Bevel10 = NewCriterion(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Tud \"s\"")), GroupBox5);
  Bevel11 = NewCriterion(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Tud \"c\"")), GroupBox5);
  Bevel12 = NewCriterion(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Tud \"t\"")), GroupBox5);
  const std::pair<TPictureFrame*, const char*> names[] = {
      {Bevel2, "Bevel2"},   {Bevel3, "Bevel3"},   {Bevel5, "Bevel5"},
      {Bevel4, "Bevel4"},   {Bevel13, "Bevel13"}, {Bevel9, "Bevel9"},
      {Bevel10, "Bevel10"}, {Bevel11, "Bevel11"}, {Bevel12, "Bevel12"}};
  for (const auto& [frame, name] : names) frame->setObjectName(name);
  criteria->addWidget(Bevel2, 0, 0);
  criteria->addWidget(Bevel3, 0, 1);
  criteria->addWidget(Bevel5, 0, 2);
  criteria->addWidget(Bevel4, 1, 0);
  criteria->addWidget(Bevel13, 1, 1);
  criteria->addWidget(Bevel9, 2, 0);
  criteria->addWidget(Bevel10, 2, 1);
  criteria->addWidget(Bevel11, 2, 2);
  criteria->addWidget(Bevel12, 2, 3);
  right->addWidget(GroupBox5);

  GroupBox6 = new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Arc’hwelioù talvoudek")), page);
  GroupBox6->setObjectName("GroupBox6");
  auto* buttons = new QHBoxLayout(GroupBox6);
  Compact(*buttons);
  buttons->setSpacing(1);
  auto speedButton = [this, buttons](const char* name, const char* caption, const char* hint,
                                     void (TOptionWindowClass::*handler)()) {
    auto* button = new QToolButton(GroupBox6);
    button->setObjectName(name);
    button->setText(Q(caption));
    button->setToolTip(Tr(hint));
    button->setAutoRaise(true);
    button->setFixedSize(25, 25);
    connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    buttons->addWidget(button);
    return button;
  };
  SpeedButton1 =
      speedButton("SpeedButton1", "&V", QT_TRANSLATE_NOOP("TOptionWindow", "Goullo pladennad"),
                  &TOptionWindowClass::SpeedButton1Click);
  SpeedButton2 =
      speedButton("SpeedButton2", "&F", QT_TRANSLATE_NOOP("TOptionWindow", "Leugn pladennag"),
                  &TOptionWindowClass::SpeedButton2Click);
  SpeedButton6 =
      speedButton("SpeedButton6", "©", QT_TRANSLATE_NOOP("TOptionWindow", "Abadenn glokaus"),
                  &TOptionWindowClass::SpeedButton6Click);
  QFont copyright = SpeedButton6->font();
  copyright.setPixelSize(20);
  SpeedButton6->setFont(copyright);
  SpeedButton3 =
      speedButton("SpeedButton3", "&R", QT_TRANSLATE_NOOP("TOptionWindow", "Gra un tro 90°"),
                  &TOptionWindowClass::SpeedButton3Click);
  SpeedButton5 = speedButton("SpeedButton5", "&I",
                             QT_TRANSLATE_NOOP("TOptionWindow", "Lar ar bladennad war an tu gin"),
                             &TOptionWindowClass::SpeedButton5Click);
  SpeedButton4 = speedButton("SpeedButton4", "&M",
                             QT_TRANSLATE_NOOP("TOptionWindow", "Tap ar bladennad velezour"),
                             &TOptionWindowClass::SpeedButton4Click);
  buttons->addStretch(1);
  right->addWidget(GroupBox6);
  right->addStretch(1);
  layout->addLayout(right, 1);

  // The page keeps its shape while the editor is hidden.
  for (QWidget* widget : {static_cast<QWidget*>(Bevel8), static_cast<QWidget*>(GroupBox5),
                          static_cast<QWidget*>(GroupBox6)}) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
  }
  return page;
}

QWidget* TOptionWindowClass::CreateDeBruijnPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  Label2 = new QLabel(Tr(DeBruijnCaption), page);
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignCenter);
  // A long file name is cut at the edges rather than widening the window.
  Label2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(Label2);

  auto* pictures = new QHBoxLayout;
  Bevel7 = new TPictureFrame(PictureSize, PictureSize, page);
  Bevel7->setObjectName("Bevel7");
  Bevel6 = new TPictureFrame(PictureSize, PictureSize, page);
  Bevel6->setObjectName("Bevel6");
  pictures->addStretch(1);
  pictures->addWidget(Bevel7);
  pictures->addSpacing(8);
  pictures->addWidget(Bevel6);
  pictures->addStretch(1);
  layout->addLayout(pictures);

  auto* buttons = new QHBoxLayout;
  Button5 = NewButton(QT_TRANSLATE_NOOP("TOptionWindow", "&Karg"), page);
  Button5->setObjectName("Button5");
  Button5->setEnabled(false);
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  Button6 = NewButton(QT_TRANSLATE_NOOP("TOptionWindow", "Kel&où"), page);
  Button6->setObjectName("Button6");
  Button6->setEnabled(false);
  connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
  Button2 = NewButton(QT_TRANSLATE_NOOP("TOptionWindow", "Diskou&lmet"),
                      page);  // Alt+D is the target page's
  Button2->setObjectName("Button2");
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  Button7 = NewButton(QT_TRANSLATE_NOOP("TOptionWindow", "Diskoue&z"), page);
  Button7->setObjectName("Button7");
  connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
  for (QPushButton* button : {Button5, Button6, Button2, Button7}) buttons->addWidget(button);
  layout->addLayout(buttons);
  layout->addStretch(1);
  return page;
}

QWidget* TOptionWindowClass::CreateExportPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);

  RadioGroup4 = new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Mentrezh &testenn :")), page);
  RadioGroup4->setObjectName("RadioGroup4");
  auto* formats = new QGridLayout(RadioGroup4);
  Compact(*formats);
  formats->setVerticalSpacing(0);
  formatGroup_ = new QButtonGroup(this);
  const char* formatItems[] = {"ascii", "rtf", "html", "ps"};
  for (int i = 0; i < 4; ++i) {
    auto* item = new QRadioButton(Q(formatItems[i]), RadioGroup4);
    item->setObjectName(QStringLiteral("RadioGroup4Item%1").arg(i));
    formatGroup_->addButton(item, i);
    formats->addWidget(item, i % 2, i / 2);  // two columns, filled column by column
  }
  layout->addWidget(RadioGroup4, 0, 0);

  auto* lines = new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Niver &bann :")), page);
  auto* linesLayout = new QVBoxLayout(lines);
  Compact(*linesLayout);
  linesLayout->setSpacing(0);
  TrackBar1 = new QSlider(Qt::Horizontal, lines);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(1, 12);
  TrackBar1->setSingleStep(1);
  TrackBar1->setPageStep(1);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setTickInterval(1);
  linesLayout->addWidget(TrackBar1);
  linesLayout->addWidget(new TSliderScale(TrackBar1, {1, 5, 10}, lines));
  layout->addWidget(lines, 0, 1);

  GroupBox2 = new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "&Embanner testenn :")), page);
  auto* editor = new QHBoxLayout(GroupBox2);
  Compact(*editor);
  ComboBox1 = new QComboBox(GroupBox2);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setMaxVisibleItems(3);
  // A long path scrolls inside the box rather than widening the window.
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboBox1->setMinimumContentsLength(12);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->lineEdit()->setMaxLength(static_cast<int>(MaxFieldText));
  ComboBox1->addItem(Q(DefaultTextEditor));
  // The desktop's own plain-text editor and word processor, where they are installed.
  for (const auto& candidates : {std::vector<const char*>{"gnome-text-editor", "gedit", "kate",
                                                          "mousepad", "pluma", "xed", "kwrite"},
                                 std::vector<const char*>{"lowriter", "abiword"}}) {
    for (const char* program : candidates) {
      if (FindProgram(program).empty()) continue;
      ComboBox1->addItem(Q(program));
      break;
    }
  }
  Button4 = NewButton(QT_TRANSLATE_NOOP("TOptionWindow", "&Furchal"), GroupBox2);
  Button4->setObjectName("Button4");
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  editor->addWidget(ComboBox1, 1);
  editor->addWidget(Button4);
  layout->addWidget(GroupBox2, 1, 0, 1, 2);

  Options = new QGroupBox(Tr(QT_TRANSLATE_NOOP("TOptionWindow", "Dibarzhioù &moulañ :")), page);
  auto* print = new QGridLayout(Options);
  Compact(*print);
  print->setVerticalSpacing(0);
  CheckBox6 = NewCheckBox(QT_TRANSLATE_NOOP("TOptionWindow", "Moul &alc’hwez."), Options);
  CheckBox6->setObjectName("CheckBox6");
  CheckBox7 = NewCheckBox(QT_TRANSLATE_NOOP("TOptionWindow", "Moul &ibilioù merket."), Options);
  CheckBox7->setObjectName("CheckBox7");
  CheckBox8 = NewCheckBox(QT_TRANSLATE_NOOP("TOptionWindow", "Moul niver &dazlamm."), Options);
  CheckBox8->setObjectName("CheckBox8");
  CheckBox9 = NewCheckBox(QT_TRANSLATE_NOOP("TOptionWindow", "Liv an dazlamm &hirañ."), Options);
  CheckBox9->setObjectName("CheckBox9");
  print->addWidget(CheckBox6, 0, 0);
  print->addWidget(CheckBox7, 1, 0);
  print->addWidget(CheckBox8, 0, 1);
  print->addWidget(CheckBox9, 1, 1);
  layout->addWidget(Options, 2, 0, 1, 2);
  layout->setRowStretch(3, 1);
  return page;
}

void TOptionWindowClass::AddEditor(const std::string& program) {
  if (program.empty() || ComboBox1->findText(Q(program)) >= 0) return;
  ComboBox1->addItem(Q(program));
}

void TOptionWindowClass::Prepare(const QRect& mainWindowRect, const TSolitaire& currentBoard,
                                 TSolitaireParamInit& parameters) {
  mainWindowRect_ = mainWindowRect;
  board_ = &currentBoard;
  parameters_ = &parameters;
  // The record keeps its boards of the current kind; one that lost them gets a new problem
  // rather than a dialog that cannot draw.
  const auto ofKind = [&](const TBoard& board) {
    return board && board->Kind() == currentBoard.Kind();
  };
  if (!ofKind(parameters.TargetBoard) || !ofKind(parameters.MarkedBoard))
    parameters.ResetProblem(currentBoard);
  if (!scratch_ || scratch_->Kind() != currentBoard.Kind()) scratch_ = currentBoard.NewSameKind();
}

TSolitaire& TOptionWindowClass::Scratch() {
  return *scratch_;
}

std::string TOptionWindowClass::Execute() {
  chosenFile_.clear();
  if (!board_ || !parameters_) return {};
  exec();
  // What the dialog decided is acted on once it is closed, so that the problem loaded
  // afterwards has the last word on Pattern and Depth.
  const std::string chosen = chosenFile_;
  if (!chosen.empty() && hooks_.LoadProblem) hooks_.LoadProblem(chosen);
  if (parameters_->LaunchSearch && hooks_.StartSearch) hooks_.StartSearch();
  return chosen;
}

void TOptionWindowClass::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) SetupWindow();
}

void TOptionWindowClass::done(int result) {
  if (parameters_) Canclose();
  QDialog::done(result);
}

void TOptionWindowClass::SetupWindow() {
  if (!board_ || !parameters_) return;
  TSolitaireParamInit& p = *parameters_;
  TWindowPlacement::PlaceFrame(this, mainWindowRect_.topLeft() + QPoint(20, 20));
  deBruijnView_ = true;
  browsed_ = false;
  browsedFile_.clear();
  chosenFile_.clear();

  TrackBar2->setValue(DepthToPosition(p.Depth));
  TrackBar1->setValue(p.NbRaws);
  CheckBox1->setChecked(p.Sound);
  CheckBox2->setChecked(p.ShowTips);
  CheckBox3->setChecked(p.LaunchSearch);
  CheckBox5->setChecked(p.Recurse);
  CheckBox10->setChecked(p.FewestSweeps);
  CheckBox6->setChecked(p.PrintKey);
  CheckBox7->setChecked(p.PrintMarked);
  CheckBox8->setChecked(p.PrintSweepNumbers);
  CheckBox9->setChecked(p.ColourSweep);
  // Values that only a hand-edited store can hold select the usual item.
  priorityGroup_->button(p.ProcessPriority <= 3 ? p.ProcessPriority : 2)->setChecked(true);
  formatGroup_->button(p.ExportFormat <= 3 ? p.ExportFormat : 0)->setChecked(true);
  (p.Pattern ? specialShape_ : singlePeg_)->setChecked(true);
  ComboBox1->setEditText(Q(p.TextEditor));
  Button5->setEnabled(false);
  Button6->setEnabled(false);

  ShowTargetEditor(p.Pattern);
  Label2->setText(Tr(DeBruijnCaption));
  Label2->setToolTip({});
  PageControl1->setCurrentWidget(pageParameters_);
  TrackBar2->setFocus();

  const uint8_t kind = board_->Kind();
  const bool anyFile = browser_.Open(ProblemFolderOfKind(kind), kind, LibraryFolderOfKind(kind));
  Button2->setEnabled(anyFile);
  Button7->setEnabled(anyFile);
  FormPaint();
}

void TOptionWindowClass::Canclose() {
  TSolitaireParamInit& p = *parameters_;
  p.Depth = PositionToDepth(TrackBar2->value());
  p.Sound = CheckBox1->isChecked();
  p.Pattern = specialShape_->isChecked();
  p.NbRaws = static_cast<uint8_t>(TrackBar1->value());
  p.TextEditor = ComboBox1->currentText().left(static_cast<int>(MaxFieldText)).toStdString();
  p.ExportFormat = static_cast<uint8_t>(std::max(0, formatGroup_->checkedId()));
  p.ProcessPriority = static_cast<uint8_t>(std::max(0, priorityGroup_->checkedId()));
  p.ShowTips = CheckBox2->isChecked();
  p.Recurse = CheckBox5->isChecked();
  // Turned on or off here, it is the player's choice; left as shown (a loaded problem's
  // file may have decided it), the player's earlier choice stays.
  if (CheckBox10->isChecked() != p.FewestSweeps) p.ChooseFewestSweeps(CheckBox10->isChecked());
  p.LaunchSearch = CheckBox3->isChecked();
  p.PrintKey = CheckBox6->isChecked();
  p.PrintMarked = CheckBox7->isChecked();
  p.PrintSweepNumbers = CheckBox8->isChecked();
  p.ColourSweep = CheckBox9->isChecked();
  browser_.Close();
}

void TOptionWindowClass::ShowTargetEditor(bool shown) {
  Bevel8->setVisible(shown);
  GroupBox5->setVisible(shown);
  GroupBox6->setVisible(shown);
}

void TOptionWindowClass::RadioGroup3Click() {
  ShowTargetEditor(specialShape_->isChecked());
  FormPaint();
}

void TOptionWindowClass::FormPaint() {
  if (!board_ || !parameters_) return;
  QWidget* page = PageControl1->currentWidget();
  if (page == pageParameters_) {
    DrawPegSample();
  } else if (page == pageTarget_) {
    if (!GroupBox5->isHidden()) DrawTargetCriteria();
  } else if (page == pageDeBruijn_) {
    if (deBruijnView_) {
      for (TPictureFrame* frame : {Bevel7, Bevel6})
        frame->Draw(
            [this](TSurface& surface) { board_->DrawDeBruijnMap(0, 0, surface, Scratch()); });
    } else {
      ShowBrowsedProblem();
    }
  }
}

void TOptionWindowClass::DrawPegSample() {
  const int row = sheet::SpritesTop + sheet::Cell * (parameters_->PegColour % sheet::ColourCount);
  Bevel1->Draw([row](TSurface& surface) {
    surface.Blit(TRasterOp::Copy, 0, 0, sheet::Cell, sheet::Cell, 125, 125);
    surface.Blit(TRasterOp::And, 0, 0, sheet::Cell, sheet::Cell, sheet::PegMaskX, row);
    surface.Blit(TRasterOp::Or, 0, 0, sheet::Cell, sheet::Cell, sheet::PegX, row);
  });
}

void TOptionWindowClass::DrawTargetCriteria() {
  const TSolitaire& target = *parameters_->TargetBoard;
  const TSolitaire& marked = *parameters_->MarkedBoard;
  DrawLabelled(*Bevel2, sheet::LabelNY, target.DeBruijn1());
  DrawLabelled(*Bevel3, sheet::LabelMY, target.DeBruijn2());
  DrawLabelled(*Bevel5, sheet::LabelEY, target.SquareCriterion() ? 1 : 0);
  DrawTwoDigits(*Bevel4, target.CountPegs());
  DrawTwoDigits(*Bevel13, marked.CountPegs());
  uint8_t s = 0, t = 0, m = 0, c = 0;
  target.CountClasses(s, t, m, c);
  DrawTwoDigits(*Bevel9, m);
  DrawTwoDigits(*Bevel10, s);
  DrawTwoDigits(*Bevel11, c);
  DrawTwoDigits(*Bevel12, t);
  Bevel8->Draw(
      [&](TSurface& surface) { target.DrawTargetMiniature(0, 0, surface, *board_, &marked); });
}

bool TOptionWindowClass::EditorCell(const TSolitaire& board, int X, int Y, int& column, int& row) {
  const TKindInfo& info = KindInfo(board.Kind());
  const int ox = info.DrawOffsetX * EditorCellSize / 25;
  const int oy = info.DrawOffsetY * EditorCellSize / 25;
  // The margins the offset leaves hold no hole; below zero a division would round them
  // into the first row or column.
  if (X < ox || Y < oy) return false;
  // A hole of a shifted row or column stands half a cell before its picture cell: at
  // 25 * c - 13 full size, so its marker begins at (25 * c - 13) * 16 div 25 = 16 * c - 9.
  constexpr int lead = 9;
  column = (X - ox) / EditorCellSize;
  row = (Y - oy) / EditorCellSize;
  if (board.ColumnShifted(column)) row = (Y - oy + lead) / EditorCellSize;
  if (board.RowShifted(row)) column = (X - ox + lead) / EditorCellSize;
  return true;
}

void TOptionWindowClass::SetaPeg(Qt::MouseButton, QPoint position) {
  if (!board_ || !parameters_) return;
  int column = 0, row = 0;
  if (!EditorCell(*board_, position.x(), position.y(), column, row)) return;
  board_->EditTargetAt(column, row, *parameters_->TargetBoard, *parameters_->MarkedBoard);
  FormPaint();
}

void TOptionWindowClass::SpeedButton1Click() {
  parameters_->TargetBoard->Empty();
  parameters_->MarkedBoard->Empty();
  FormPaint();
}

void TOptionWindowClass::SpeedButton2Click() {
  parameters_->TargetBoard->Fill();
  FormPaint();
}

void TOptionWindowClass::SpeedButton3Click() {
  parameters_->TargetBoard->Rotate();
  parameters_->MarkedBoard->Rotate();
  FormPaint();
}

void TOptionWindowClass::SpeedButton4Click() {
  parameters_->TargetBoard->Mirror();
  parameters_->MarkedBoard->Mirror();
  FormPaint();
}

void TOptionWindowClass::SpeedButton5Click() {
  parameters_->TargetBoard->Invert();
  parameters_->MarkedBoard->Empty();
  FormPaint();
}

void TOptionWindowClass::SpeedButton6Click() {
  parameters_->TargetBoard->CopyFrom(*board_).Invert();
  parameters_->MarkedBoard->Empty();
  FormPaint();
}

void TOptionWindowClass::Button1Click() {
  parameters_->PegColour = static_cast<uint8_t>((parameters_->PegColour + 1) % sheet::ColourCount);
  DrawPegSample();
  if (hooks_.PegColourChanged) hooks_.PegColourChanged();
}

void TOptionWindowClass::Button4Click() {
  TFileDialogRequest request;
  request.Owner = this;
  request.Mode = TFileDialogMode::Open;
  request.Title = TrText(QT_TRANSLATE_NOOP("TOptionWindow", "Diuzit un embanner testenn ..."));
  request.Filter = TrText(QT_TRANSLATE_NOOP("TOptionWindow", "Restroù erounezadus ...|*"));
  request.MustExist = true;
  request.Folder = "/usr/bin";  // where the desktop's programs are
  const std::string chosen = TFileDialog::Ask(request);
  if (chosen.empty()) return;
  if (QString::fromStdString(chosen).size() > static_cast<int>(MaxFieldText)) {
    // The setting cannot hold it; a cut path would name another file.
    TMessageBox::Ask({this, TrText(QT_TRANSLATE_NOOP("TOptionWindow", "Re hir eo anv ar restr.")),
                      "Kelorin", TMessageIcon::Warning, TMessageButtons::Ok});
    return;
  }
  parameters_->TextEditor = chosen;
  ComboBox1->insertItem(0, Q(chosen));
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setEditText(Q(chosen));
}

void TOptionWindowClass::Button2Click() {
  if (!browsed_) {
    browsed_ = true;
    deBruijnView_ = false;
    Button5->setEnabled(true);
    Button6->setEnabled(true);
  }
  browsedFile_ = browser_.Next();
  if (browsedFile_.empty()) {
    // Every file of the folder is saved for another board: nothing to show or load.
    Button5->setEnabled(false);
    Button6->setEnabled(false);
    Label2->setText(Tr(DeBruijnCaption));
    Label2->setToolTip({});
    deBruijnView_ = true;
    browsed_ = false;
  } else {
    Label2->setText(ShownProblemName(browsedFile_));
    Label2->setToolTip(Label2->text());
  }
  FormPaint();
}

void TOptionWindowClass::ShowBrowsedProblem() {
  if (browsedFile_.empty()) return;
  const TProfileFile file(browsedFile_);
  TSolitaire& scratch = Scratch();
  const int64_t nb = ReadProblemNumber(file, SectionSettings, "Nb", 0);
  TBoard marked = board_->NewSameKind();
  ReadPosition(*marked, SectionSettings, "Marked", file);
  ReadPosition(scratch, SectionBoards, DecimalText(nb), file);
  Bevel6->Draw([&](TSurface& surface) {
    scratch.DrawTargetMiniature(0, 0, surface, *board_, marked.get());
  });
  ReadPosition(scratch, SectionBoards, "0", file);
  Bevel7->Draw([&](TSurface& surface) {
    scratch.DrawTargetMiniature(0, 0, surface, *board_, marked.get());
  });
}

std::string TOptionWindowClass::SummaryText() const {
  const TProfileFile file(browsedFile_);
  const TProblemSummary texts{ReadProblemText(file, SectionSettings, "Kind"),
                              ReadProblemText(file, SectionSettings, "Depth"),
                              ReadProblemText(file, SectionSettings, "Nb"),
                              ReadProblemText(file, SectionSweep, "NbSweeps"),
                              ReadProblemText(file, SectionSweep, "LongestSweep"),
                              ReadProblemText(file, SectionCaption, "Message")};
  const auto kind = ParseDecimal(texts.Kind);
  const uint8_t shownKind =
      kind && IsValidKind(static_cast<int>(*kind)) ? static_cast<uint8_t>(*kind) : board_->Kind();
  const auto depth = ParseDecimal(texts.Depth);
  // The pegs of the saved game's first position.
  TBoard first = board_->NewSameKind();
  ReadPosition(*first, SectionBoards, "0", file);

  std::string summary =
      TrText(QT_TRANSLATE_NOOP("TOptionWindow", "Anv : ")) + Label2->text().toStdString();
  summary += TrText(QT_TRANSLATE_NOOP("TOptionWindow", "\n\rSeurt : "));
  summary += ShownKindName(shownKind).toStdString();
  summary += TrText(QT_TRANSLATE_NOOP("TOptionWindow", "\n\rNiver ibilioù : ")) +
             DecimalText(first->CountPegs());
  summary += TrText(QT_TRANSLATE_NOOP("TOptionWindow", "\n\r\n\rKemmen : ")) +
             ShownCaption(Q(texts.Message)).toStdString();
  summary += TrText(QT_TRANSLATE_NOOP("TOptionWindow", "\n\rDonder : ")) +
             DecimalText(depth.value_or(DepthBase) / DepthStep);
  summary +=
      TrText(QT_TRANSLATE_NOOP("TOptionWindow", "\n\r\n\rNiver dazlamm(où) : ")) + texts.NbSweeps;
  summary +=
      TrText(QT_TRANSLATE_NOOP("TOptionWindow", "\n\rDazlamm hirañ : ")) + texts.LongestSweep;
  return summary;
}

void TOptionWindowClass::Button6Click() {
  if (browsedFile_.empty()) return;
  TMessageBox::Ask({nullptr, SummaryText(), TrText(QT_TRANSLATE_NOOP("TOptionWindow", "Keloù")),
                    TMessageIcon::Information, TMessageButtons::Ok});
}

void TOptionWindowClass::Button5Click() {
  if (browsedFile_.empty()) return;
  chosenFile_ = browsedFile_;
  accept();
}

void TOptionWindowClass::Button7Click() {
  if (!hooks_.ShowCatalogue) return;
  hooks_.ShowCatalogue(browser_.Files(), ComboBox1->currentText().toStdString());
}

}  // namespace kel
