#include "TSolitaireWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "boards/Boards.h"
#include "engine/TDrawing.h"
#include "engine/THitTest.h"
#include "engine/TSolitaireHexagonaux.h"
#include "platform/TMessageBox.h"
#include "platform/TPageOpener.h"
#include "platform/TProcess.h"
#include "platform/TSettingsStore.h"
#include "platform/TTempFiles.h"
#include "platform/TTextFit.h"
#include "platform/TUserFolders.h"
#include "platform/TWindowPlacement.h"
#include "resources/KelorinResources.h"
#include "search/TProblemBrowser.h"
#include "search/TProblemFile.h"
#include "search/TSolitaireParamInit.h"
#include "search/TSolverBridge.h"
#include "ui/TBoardMarks.h"
#include "ui/TBoardView.h"
#include "ui/TKeyboardPlay.h"
#include "search/TShownTexts.h"
#include "ui/THelpPages.h"
#include "ui/TLanguage.h"
#include "ui/TWinLight.h"
#include "ui/TCredits.h"

namespace kel {

namespace {

// The kinds in the order of the board storage.
constexpr std::array<uint8_t, KindCount> StorageOrder = {3, 4, 13, 6,  12, 2, 1, 5,
                                                         7, 8, 10, 15, 11, 9, 14};

// The icon's middle button walks the kinds in this cycle: NextKind[kind].
constexpr std::array<uint8_t, KindCount + 1> NextKind = {1, 2, 5,  13, 10, 14, 12, 1,
                                                         9, 3, 15, 7,  11, 4,  8,  6};

constexpr uint8_t DefaultPegColour = 3;

constexpr char WindowCaption[] = "Kelorin 2000 ...";
constexpr char ProgramName[] = "Kelorin 2000";
// The viewer ended with a failure: the desktop has no program for the page.
constexpr const char* NoViewerText = QT_TRANSLATE_NOOP(
    "TSolitaireWindow", "Programm ebet n’en deus gallet digeriñ ar bajenn-mañ :\n");
// Breton whatever the language: the solution window keeps it in the problem files.
constexpr char WonCaption[] = "Aet eo ar maout ganin !";
// Breton whatever the language: the solution window keeps it in the problem files.
constexpr char MoveListCaption[] = "Diskouez rollad an taolioù ...";
constexpr const char* AboutTitle = QT_TRANSLATE_NOOP("TSolitaireWindow", "Kelorin evit Linux");
constexpr const char* UnsuitableText =
    QT_TRANSLATE_NOOP("TSolitaireWindow", "This is'nt a suitable board saving !");
constexpr const char* UnsuitableCaption = QT_TRANSLATE_NOOP("TSolitaireWindow", "Sorry !");
constexpr const char* SettingsNotSavedText =
    QT_TRANSLATE_NOOP("TSolitaireWindow", "The settings could not be saved in ");
constexpr const char* LanguageAtNextStartText = QT_TRANSLATE_NOOP(
    "TSolitaireWindow", "Kelorin 2000 a gomzo ar yezh-se adalek e loc’hadenn da zont.");
constexpr const char* HelpMissingText =
    QT_TRANSLATE_NOOP("TSolitaireWindow", "The help pages of Kelorin 2000 were not found.");

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

// A text of this window in the program's language.
QString Tr(const char* text) {
  return QCoreApplication::translate("TSolitaireWindow", text);
}

std::string TrText(const char* text) {
  return Tr(text).toStdString();
}

void Tell(QWidget* owner, const std::string& text, const std::string& caption, TMessageIcon icon) {
  TMessageRequest request;
  request.Owner = owner;
  request.Text = text;
  request.Caption = caption;
  request.Icon = icon;
  request.Buttons = TMessageButtons::Ok;
  TMessageBox::Ask(request);
}

TSolitaireWindowClass::TAboutShower& AboutShower() {
  static TSolitaireWindowClass::TAboutShower shower;
  return shower;
}

// The cursor drawn at the scale: 32 logical pixels, the hot spot in logical pixels.
QCursor LoadCursor(const res::TCursorFiles& files, Qt::CursorShape fallback, double scale) {
  QBitmap bitmap(res::ScaledArt(files.bitmap, scale));
  QBitmap mask(res::ScaledArt(files.mask, scale));
  if (bitmap.isNull() || mask.isNull()) return QCursor(fallback);
  bitmap.setDevicePixelRatio(scale);
  mask.setDevicePixelRatio(scale);
  return QCursor(bitmap, mask, files.hotX, files.hotY);
}

// The main window's 32 x 32 picture of the icon, from the icon drawn at its device size.
QPixmap MainIconPicture(double scale) {
  const int size = sheet::DeviceEdge(32, scale);
  QPixmap picture(res::IconFileFor(size));
  if (!picture.isNull()) picture.setDevicePixelRatio(picture.width() / 32.0);
  return picture;
}

QIcon LoadMainIcon() {
  QIcon icon;
  for (const char* file : res::IconFiles) icon.addFile(QString::fromLatin1(file));
  return icon;
}

}  // namespace

// --- Creation, showing, closing -------------------------------------------------------

TSolitaireWindowClass::TSolitaireWindowClass(std::unique_ptr<TSettingsStore> store, QWidget* parent)
    : QMainWindow(parent) {
  CreateWindow(std::move(store));
  CreateLayout();
  light_ = new TWinLight(*this, *lamp_, *marks_, *store_);
  CreateMenu();
}

TSolitaireWindowClass::~TSolitaireWindowClass() {
  Quit();
}

void TSolitaireWindowClass::CreateWindow(std::unique_ptr<TSettingsStore> store) {
  for (std::size_t i = 0; i < StorageOrder.size(); ++i) {
    boards_[2 * i] = NewBoard(StorageOrder[i]);
    boards_[2 * i + 1] = NewBoard(StorageOrder[i]);
  }
  // The companion object of the first stored kind stands in until a kind is selected.
  current_ = boards_[0].get();
  store_ = store ? std::move(store)
                 : std::make_unique<TFileSettingsStore>(TFileSettingsStore::UserFileName());
  parameters_ = std::make_unique<TSolitaireParamInit>(*current_, *store_);
  history_ = std::make_unique<THistory>(*current_);

  // The solver channel: the bridge asks for the boards at every use, as the kind changes.
  TSolverLinks links;
  links.CurrentBoard = [this]() -> TSolitaire& { return *current_; };
  links.CompanionBoard = [this]() -> TSolitaire& { return *companion_; };
  links.History = [this]() -> THistory& { return *history_; };
  LinkParameters(links, *parameters_);
  links.Owner = this;
  links.SetStatusText = [this](const QString& text) { SetStatusText(1, text); };
  links.UpdateIndicators = [this] { UpdateIndicators(); };
  links.Redraw = [this] { RedrawHandler(); };
  links.SetSearching = [this](bool searching) { SetSearchRunning(searching); };
  links.SetBusyCursor = [this](bool busy) {
    if (busy) {
      MainImage->setCursor(Qt::WaitCursor);
    } else {
      MainImage->setCursor(cursorCurrent_);
    }
  };
  links.ShowMoveList = [this](const QString& caption) { ShowMoveList(caption); };
  links.OpenOptions = [this] { Options1Click(); };
  links.RestoreWindow = [this] {
    if (isMinimized()) showNormal();
  };
  bridge_ = std::make_unique<TSolverBridge>(std::move(links));
}

void TSolitaireWindowClass::CreateLayout() {
  setWindowTitle(Utf8(WindowCaption));
  // Decorations as asked, not the window manager's defaults: a fixed-size window has no
  // maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont small = font();
  small.setStyleHint(QFont::SansSerif);
  small.setPointSize(8);
  setFont(small);

  view_ = new TBoardView(this);
  setCentralWidget(view_);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  auto bevel = [this](const char* name, QRect geometry, const char* hint, int shape) {
    auto* frame = new QFrame(view_);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(geometry);
    frame->setFrameStyle(shape | QFrame::Sunken);
    frame->setLineWidth(1);
    if (hint) frame->setToolTip(Tr(hint));
    return frame;
  };
  Bevel3 = bevel("Bevel3", {7, 5, 227, 41}, nullptr, QFrame::Box);
  Bevel4 =
      bevel("Bevel4", {20, 13, 34, 26},
            QT_TRANSLATE_NOOP("TSolitaireWindow", "Ibilioù hag a chom c'hoazh ..."), QFrame::Panel);
  Bevel5 = bevel("Bevel5", {62, 13, 34, 26},
                 QT_TRANSLATE_NOOP("TSolitaireWindow", "Taolioù a c'hellont bezañ c'hoariet ..."),
                 QFrame::Panel);
  Bevel6 = bevel("Bevel6", {146, 13, 34, 26},
                 QT_TRANSLATE_NOOP("TSolitaireWindow", "Niver kentañ De Bruijn"), QFrame::Panel);
  Bevel7 = bevel("Bevel7", {188, 13, 34, 26},
                 QT_TRANSLATE_NOOP("TSolitaireWindow", "Eil niver De Bruijn "), QFrame::Panel);
  Bevel1 = bevel("Bevel1", {7, 54, 227, 227}, nullptr, QFrame::Panel);

  Image1 = new TMouseImage(view_);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(104, 9, 32, 32);
  Image1->setPixmap(MainIconPicture(view_->Scale()));
  Image1->OnMouseUp = [this](Qt::MouseButton button, QPoint) { ClickSouris(button); };

  MainImage = new TMouseImage(view_);
  MainImage->setObjectName(QStringLiteral("MainImage"));
  MainImage->setGeometry(BoardPictureLeft, BoardPictureTop, BoardPictureSize, BoardPictureSize);
  MainImage->OnMouseDown = [this](Qt::MouseButton button, QPoint at) { MyMouseDown(button, at); };
  MainImage->OnMouseUp = [this](Qt::MouseButton button, QPoint at) { MyMouseUp(button, at); };
  marks_ = new TBoardMarks(view_);
  lamp_ = new TWinLamp(view_);
  keyboard_ = new TKeyboardPlay(*this, *marks_);

  StatusBar1 = new QStatusBar(view_);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setGeometry(0, 288, ClientWidth, 19);
  StatusBar1->setSizeGripEnabled(false);
  for (auto& panel : statusPanels_) panel = new QLabel(StatusBar1);
  statusPanels_[0]->setFixedWidth(105);
  statusPanels_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StatusBar1->addWidget(statusPanels_[0]);
  StatusBar1->addWidget(statusPanels_[1], 1);
}

void TSolitaireWindowClass::CreateMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  auto submenu = [bar](const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(Tr(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  auto item = [this](QWidget* menu, const char* name, const char* caption, QKeySequence shortcut,
                     void (TSolitaireWindowClass::*handler)()) {
    auto* action = new QAction(Tr(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  auto separator = [](QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
  };

  using W = TSolitaireWindowClass;
  Puzzle1 = submenu("Puzzle1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Pladenn"));
  item(Puzzle1, "New1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Adleugn"), Qt::Key_F2,
       &W::FillBoard);
  item(Puzzle1, "Vacuum1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Goullo"), Qt::Key_F3,
       &W::Vacuum1Click);
  separator(Puzzle1, "N3");
  item(Puzzle1, "Inverse1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&En tu a-gin"), Qt::Key_F6,
       &W::Inverse);
  item(Puzzle1, "Rotate1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Tro 90°"), Qt::Key_F7,
       &W::Rotate1Click);
  item(Puzzle1, "Mirror1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Melezour"), Qt::Key_F8,
       &W::Mirror1Click);
  separator(Puzzle1, "N5");
  item(Puzzle1, "Options1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Dibarzhioù"), Qt::Key_F5,
       &W::Options1Click);
  separator(Puzzle1, "N1");
  Exit1 = item(Puzzle1, "Exit1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Mont &kuit"),
               Qt::ALT | Qt::Key_X, &W::CloseApp);
  // Alt+X ends in the close query even while a search has the menu disabled.
  addAction(Exit1);

  Board1 = submenu("Board1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&C’hoari"));
  kindGroup_ = new QActionGroup(this);
  kindGroup_->setExclusive(true);
  struct TKindItem {
    const char* Name;
    const char* Caption;
    QKeyCombination Shortcut;
    void (W::*Handler)();
    uint8_t Kind;
  };
  const TKindItem kindItems[] = {
      {"French1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Gall"), Qt::CTRL | Qt::Key_A,
       &W::French1Click, KindFrancais},
      {"English1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Saoz"), Qt::CTRL | Qt::Key_B,
       &W::English1Click, KindAnglais},
      {"Square6x61", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Karrez 6×6"), Qt::CTRL | Qt::Key_C,
       &W::Square6x61Click, KindSquare},
      {"Square1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Kar&rez 7×7"), Qt::CTRL | Qt::Key_D,
       &W::Square1Click, KindCarre},
      {"Wiegleb1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Wiegleb"), Qt::CTRL | Qt::Key_E,
       &W::Wiegleb1Click, KindWiegleb},
      {"Continental1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Hermary"), Qt::CTRL | Qt::Key_F,
       &W::Continental1Click, KindContinental},
      {nullptr, "N4", {}, nullptr, 0},
      {"Egyptian1", QT_TRANSLATE_NOOP("TSolitaireWindow", "E&jiptian #5"), Qt::CTRL | Qt::Key_G,
       &W::Egyptian1Click, KindEgyptien},
      {"Maya61", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Maya #6"), Qt::CTRL | Qt::Key_H,
       &W::Maya61Click, KindMaya},
      {"Aztec1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Aztek #7"), Qt::CTRL | Qt::Key_I,
       &W::Aztec1Click, KindAzteque},
      {"Olmec81", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Olmek #8"), Qt::CTRL | Qt::Key_J,
       &W::Olmec81Click, KindOlmec},
      {"Incas91", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Iñka #9"), Qt::CTRL | Qt::Key_K,
       &W::Incas91Click, KindInca},
      {"Hexagonal1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&C’hwec’h-kognek #4"),
       Qt::CTRL | Qt::Key_L, &W::Hexagonal1Click, KindHexagonal1},
      {"Hexagonal51", QT_TRANSLATE_NOOP("TSolitaireWindow", "C’hw&ec’h-kognek #5"),
       Qt::CTRL | Qt::Key_M, &W::Hexagonal51Click, KindHexagonal2},
      {"Stellar71", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Steredel #7"), Qt::CTRL | Qt::Key_N,
       &W::Stellar71Click, KindStellar},
      {nullptr, "N6", {}, nullptr, 0},
      {"LamTurki1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Lam-Turki"), Qt::CTRL | Qt::Key_O,
       &W::LamTurki1Click, KindLamTurki},
  };
  for (const TKindItem& kind : kindItems) {
    if (!kind.Name) {
      separator(Board1, kind.Caption);
      continue;
    }
    QAction* action = item(Board1, kind.Name, kind.Caption, kind.Shortcut, kind.Handler);
    action->setCheckable(true);
    action->setActionGroup(kindGroup_);
    kindItems_[kind.Kind] = action;
  }

  History1 = submenu("History1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Taol"));
  item(History1, "Back1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Taol a&dreñv"), Qt::Key_Backspace,
       &W::Back1Click);
  item(History1, "First1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Taol &kentañ"),
       Qt::ALT | Qt::Key_Backspace, &W::First1Click);
  QAction* forward =
      item(History1, "Forward1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Taol &war-raok"),
           Qt::CTRL | Qt::Key_Y, &W::Forward1Click);
  forward->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::SHIFT | Qt::Key_Backspace)});
  item(History1, "Hint1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Tuyo"), Qt::Key_F4,
       &W::Hint1Click);
  QAction* light =
      item(History1, "WinLight1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Goulou &gounit"), {},
           &W::WinLight1Click);
  light->setCheckable(true);
  light->setChecked(light_->Enabled());
  separator(History1, "N7");
  item(History1, "Inversehistory1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Rollad en tu &enep"),
       Qt::ALT | Qt::Key_Home, &W::Inversehistory1Click);
  QAction* show = item(History1, "Show1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Diskouez &rollad"),
                       Qt::ALT | Qt::Key_Return, &W::Show1Click);
  // The menu shows the first one: "Alt+Enter", as the help names it.
  show->setShortcuts(
      {QKeySequence(Qt::ALT | Qt::Key_Enter), QKeySequence(Qt::ALT | Qt::Key_Return)});

  Search1 = item(bar, "Search1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Di&skoulm !"), Qt::Key_F12,
                 &W::Search1Click);

  Help1 = submenu("Help1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&?"));
  item(Help1, "index1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&Skoazell"), Qt::Key_F1,
       &W::index1Click);
  item(Help1, "TipsBox1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Bo&est zisplegadennigoù"),
       Qt::CTRL | Qt::Key_F10, &W::TipsBox1Click);
  CreateLanguageMenu();
  separator(Help1, "N8");
  item(Help1, "LechiennInternet1", QT_TRANSLATE_NOOP("TSolitaireWindow", "Lec’hienn &Internet"),
       Qt::CTRL | Qt::Key_F11, &W::LechiennInternet1Click);
  separator(Help1, "N2");
  item(Help1, "About1", QT_TRANSLATE_NOOP("TSolitaireWindow", "&A-zivout ..."),
       Qt::CTRL | Qt::Key_F1, &W::About1Click);
}

// Each language named in itself; the stored one checked. A choice takes effect at the next
// start, when the translations are installed before any window is made.
void TSolitaireWindowClass::CreateLanguageMenu() {
  QMenu* menu = Help1->addMenu(Tr(QT_TRANSLATE_NOOP("TSolitaireWindow", "&Yezh")));
  menu->setObjectName(QStringLiteral("Language1"));
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  const TLanguage stored = StoredLanguage(*store_);
  for (const TLanguageEntry& entry : Languages) {
    QAction* action = menu->addAction(Utf8(entry.Name));
    action->setObjectName(QStringLiteral("Language_%1").arg(QLatin1String(entry.Code)));
    action->setCheckable(true);
    action->setActionGroup(group);
    action->setChecked(entry.Language == stored);
    connect(action, &QAction::triggered, this,
            [this, language = entry.Language] { ChooseLanguage(language); });
  }
}

void TSolitaireWindowClass::ChooseLanguage(TLanguage language) {
  // A Breton player's settings never gain the value.
  if (language == StoredLanguage(*store_)) return;
  if (!StoreLanguage(*store_, language)) {
    Tell(this, TrText(SettingsNotSavedText) + store_->WriteFailure(), TrText(UnsuitableCaption),
         TMessageIcon::Error);
    return;
  }
  // Told in the language chosen, its button too: the player may read no other.
  TMessageRequest request;
  request.Owner = this;
  request.Text = TextIn(language, "TSolitaireWindow", LanguageAtNextStartText).toStdString();
  request.Caption = ProgramName;
  request.Icon = TMessageIcon::Information;
  request.OkText = TextIn(language, "TMessageBox", "Mat").toStdString();
  TMessageBox::Ask(request);
}

void TSolitaireWindowClass::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  TWindowPlacement::CentreFrame(this);
  InitSolitaireWindow();
}

void TSolitaireWindowClass::InitSolitaireWindow() {
  mainIcon_ = LoadMainIcon();
  setWindowIcon(mainIcon_);
  // Every other window and box of the program, the ownerless ones too.
  QApplication::setWindowIcon(mainIcon_);
  LoadCursors();
  // On a screen of another density the pictures are drawn again at its scale.
  view_->OnRescale = [this] {
    Image1->setPixmap(MainIconPicture(view_->Scale()));
    LoadCursors();
    FormPaint();
  };
  setAcceptDrops(true);

  // A stored kind that names no board falls back to the first one.
  uint8_t kind = parameters_->LastPlayed;
  if (!IsValidKind(kind)) kind = KindAnglais;
  SelectKind(kind);

  if (parameters_->ShowTips && hooks_.ShowTips) {
    RefreshMainWindowRect();
    hooks_.ShowTips(true);
  }
}

void TSolitaireWindowClass::closeEvent(QCloseEvent* event) {
  if (!CanCloseBox()) {
    event->ignore();
    return;
  }
  About1Click();
  event->accept();
}

bool TSolitaireWindowClass::CanCloseBox() {
  return bridge_->CanClose();
}

void TSolitaireWindowClass::Quit() {
  setAcceptDrops(false);
  CancelDrag();
  bridge_.reset();  // a running solver is terminated
  history_->ResetHistory(*current_);
  history_.reset();
  // A window that was never shown played no kind: the stored one stays.
  if (companion_) parameters_->LastPlayed = current_->Kind();
  parameters_.reset();  // writes the settings
  // Settings the program could not keep (a read-only file, a full disk) are not lost
  // without a word.
  if (const std::string failure = store_->WriteFailure(); !failure.empty())
    Tell(nullptr, TrText(SettingsNotSavedText) + failure, TrText(UnsuitableCaption),
         TMessageIcon::Error);
  DeleteTempFiles();
}

void TSolitaireWindowClass::DeleteTempFiles() {
  kel::DeleteTempFiles("Exp");
  kel::DeleteTempFiles("All");
}

// --- State -------------------------------------------------------------------------------

TBoard& TSolitaireWindowClass::StoredBoard(uint8_t kind, bool current) {
  const auto* at = std::find(StorageOrder.begin(), StorageOrder.end(), kind);
  const std::size_t pair = static_cast<std::size_t>(at - StorageOrder.begin());
  static TBoard none;
  if (pair >= StorageOrder.size()) return none;
  return boards_[2 * pair + (current ? 1 : 0)];
}

uint8_t TSolitaireWindowClass::PegColour() const {
  const uint8_t colour = parameters_->PegColour;
  return colour < sheet::ColourCount ? colour : DefaultPegColour;
}

void TSolitaireWindowClass::RefreshMainWindowRect() {
  mainWindowRect_ = frameGeometry();
}

const QImage& TSolitaireWindowClass::BackStore() const {
  return view_->BackStore();
}

QString TSolitaireWindowClass::StatusText(int panel) const {
  return statusPanels_.at(static_cast<std::size_t>(panel))->text();
}

void TSolitaireWindowClass::SetStatusText(int panel, const QString& text) {
  QLabel* label = statusPanels_.at(static_cast<std::size_t>(panel));
  label->setText(text);
  // The class counts must be read whole: a desktop font wider than the one the window was
  // laid out for is narrowed until they fit their panel.
  const int room = label->width() > 1 ? label->contentsRect().width() : StatusBar1->width() - 125;
  label->setFont(FontFitting(font(), text, room));
}

void TSolitaireWindowClass::SetSearchRunning(bool running) {
  if (running) CancelDrag();
  searchRunning_ = running;
  SetMenuSearching(running);
  light_->SearchRunning(running);
  if (running) {
    MainImage->setCursor(Qt::WaitCursor);
  } else {
    MainImage->setCursor(cursorCurrent_);
  }
}

void TSolitaireWindowClass::SetMenuSearching(bool searching) {
  for (QMenu* menu : {Puzzle1, Board1, History1, Help1}) {
    menu->menuAction()->setEnabled(!searching);
    for (QAction* action : menu->actions()) action->setEnabled(!searching);
  }
  Exit1->setEnabled(true);
  Search1->setText(Tr(searching ? QT_TRANSLATE_NOOP("TSolitaireWindow", "&Harz!")
                                : QT_TRANSLATE_NOOP("TSolitaireWindow", "Di&skoulm !")));
  Search1->setShortcut(searching ? QKeySequence(Qt::Key_Escape) : QKeySequence(Qt::Key_F12));
}

// --- Drawing ------------------------------------------------------------------------------

void TSolitaireWindowClass::LoadCursors() {
  const double scale = view_->Scale();
  cursorCurrent_ = LoadCursor(res::CursorCurrent, Qt::OpenHandCursor, scale);
  cursorBoule0_ = LoadCursor(res::CursorBoule0, Qt::ClosedHandCursor, scale);
  cursorBoule1_ = LoadCursor(res::CursorBoule1, Qt::ClosedHandCursor, scale);
  MainImage->setCursor(cursorCurrent_);
}

void TSolitaireWindowClass::FormPaint() {
  current_->DrawBoard(view_->Surface(), PegColour());
  UpdateIndicators();
}

void TSolitaireWindowClass::RedrawHandler() {
  current_->RedrawChanges(view_->Surface(), *companion_, PegColour());
  UpdateIndicators();
}

void TSolitaireWindowClass::DrawCell(int x, int y, TSprite sprite, uint8_t colour) {
  kel::DrawCell(view_->Surface(), x, y, sprite, colour, current_->Kind());
  view_->Flush();
}

void TSolitaireWindowClass::UpdateIndicators() {
  TSurface& surface = view_->Surface();
  auto glyph = [&surface](const QFrame* bevel, int dx, int sheetY) {
    surface.Blit(TRasterOp::Copy, bevel->x() + dx, bevel->y() + 1, sheet::GlyphWidth,
                 sheet::GlyphHeight, sheet::GlyphX, sheetY);
  };
  // Two digits; no board has a hundred holes, so larger values stop at 99.
  auto counter = [&glyph](const QFrame* bevel, int value) {
    value = std::min(value, 99);
    glyph(bevel, 1, sheet::DigitY(value / 10));
    glyph(bevel, 17, sheet::DigitY(value % 10));
  };
  counter(Bevel4, current_->CountPegs());
  counter(Bevel5, current_->CountMoves());
  glyph(Bevel6, 1, sheet::LabelNY);
  glyph(Bevel6, 17, sheet::DigitY(std::min<int>(current_->DeBruijn1(), 9)));
  glyph(Bevel7, 1, sheet::LabelMY);
  glyph(Bevel7, 17, sheet::DigitY(std::min<int>(current_->DeBruijn2(), 9)));
  view_->Flush();

  uint8_t s = 0, t = 0, m = 0, c = 0;
  current_->CountClasses(s, t, m, c);
  SetStatusText(0, ShownKindName(current_->Kind()));
  SetStatusText(1, QStringLiteral("[s:%1][t:%2][m:%3][c:%4][e:%5]")
                       .arg(s)
                       .arg(t)
                       .arg(m)
                       .arg(c)
                       .arg(current_->SquareCriterion() ? 1 : 0));
  PositionShown();
}

void TSolitaireWindowClass::PositionShown() {
  marks_->ClearHint();
  keyboard_->BoardShown();
  light_->PositionShown();
}

void TSolitaireWindowClass::Hint1Click() {
  CancelDrag();
  light_->Hint();
}

void TSolitaireWindowClass::WinLight1Click() {
  const auto* item = findChild<QAction*>(QStringLiteral("WinLight1"));
  light_->SetEnabled(item && item->isChecked());
}

void TSolitaireWindowClass::KeyboardAction() {
  marks_->ClearHint();
}

// --- Play ----------------------------------------------------------------------------------

void TSolitaireWindowClass::MyMouseDown(Qt::MouseButton button, QPoint position) {
  if (searchRunning_) return;
  marks_->ClearHint();
  switch (button) {
    case Qt::LeftButton:
      PickUpPeg(position.x(), position.y());
      break;
    // While a peg travels with the cursor its hole must stay as it is: the other buttons
    // wait for the drop.
    case Qt::RightButton:
      if (!PegHeld()) ToggleHole(position.x(), position.y());
      break;
    case Qt::MiddleButton:
      if (!PegHeld()) First1Click();
      break;
    default:
      break;
  }
}

void TSolitaireWindowClass::MyMouseUp(Qt::MouseButton button, QPoint position) {
  if (searchRunning_) return;
  if (button == Qt::LeftButton) DropPeg(position.x(), position.y());
}

void TSolitaireWindowClass::ClickSouris(Qt::MouseButton button) {
  if (searchRunning_ || PegHeld()) return;
  switch (button) {
    case Qt::LeftButton:
      Rotate1Click();
      break;
    case Qt::RightButton:
      Options1Click();
      break;
    case Qt::MiddleButton:
      NextBoardKind();
      break;
    default:
      break;
  }
}

void TSolitaireWindowClass::PickUpPeg(int X, int Y) {
  CancelDrag();
  const auto cell = HitTest(*current_, X, Y);
  if (!cell || !PickUpCell(*cell)) return;
  QApplication::setOverrideCursor(PegColour() == 0 ? cursorBoule0_ : cursorBoule1_);
  dragCursorShown_ = true;
}

bool TSolitaireWindowClass::PickUpCell(TPictureCell cell) {
  CancelDrag();
  if (!current_->PickUpAt(cell.Column, cell.Row, PegColour(), view_->Surface())) return false;
  view_->Flush();
  heldColumn_ = static_cast<uint8_t>(cell.Column);
  heldRow_ = static_cast<uint8_t>(cell.Row);
  return true;
}

void TSolitaireWindowClass::DropPeg(int X, int Y) {
  DropOnCell(HitTest(*current_, X, Y));
}

void TSolitaireWindowClass::DropOnCell(std::optional<TPictureCell> cell) {
  if (!PegHeld()) {
    EndDrag();
    return;
  }
  const uint8_t jumped =
      cell ? current_->JumpedHole(cell->Column, cell->Row, heldColumn_, heldRow_) : NoHole;
  if (jumped == NoHole) {
    CancelDrag();
    return;
  }
  current_->PlayJump(cell->Column, cell->Row, heldColumn_, heldRow_, jumped, PegColour(),
                     view_->Surface());
  history_->AppendHistory(*current_);
  redo_.Played(*history_);
  UpdateIndicators();
  EndDrag();
  const TSolitaireParamInit& p = *parameters_;
  const bool won = p.Pattern ? current_->Equals(*p.TargetBoard) : current_->CountPegs() == 1;
  if (won) ShowMoveList(Utf8(WonCaption));
}

QPoint TSolitaireWindowClass::HolePosition(int column, int row) const {
  if (const auto* table = dynamic_cast<const TSolitaireHexagonaux*>(current_)) {
    const uint16_t pixel = table->HolePixel(table->HoleAt(column, row));
    return {pixel & 0xFF, pixel >> 8};
  }
  return {25 * column, 25 * row};
}

void TSolitaireWindowClass::CancelDrag() {
  if (PegHeld()) {
    // The position never changed: the peg goes back into its hole.
    const QPoint at = HolePosition(heldColumn_, heldRow_);
    DrawCell(at.x(), at.y(), SpritePeg, PegColour());
  }
  EndDrag();
}

void TSolitaireWindowClass::EndDrag() {
  heldColumn_ = NoHole;
  heldRow_ = NoHole;
  if (dragCursorShown_) {
    QApplication::restoreOverrideCursor();
    dragCursorShown_ = false;
  }
  if (MainImage && !searchRunning_) MainImage->setCursor(cursorCurrent_);
  if (keyboard_) keyboard_->DragEnded();
}

void TSolitaireWindowClass::ToggleHole(int X, int Y) {
  if (const auto cell = HitTest(*current_, X, Y)) ToggleCell(*cell);
}

void TSolitaireWindowClass::ToggleCell(TPictureCell cell) {
  current_->ToggleAt(cell.Column, cell.Row, PegColour(), view_->Surface());
  history_->ResetHistory(*current_);
  redo_.Clear();
  UpdateIndicators();
}

void TSolitaireWindowClass::NextBoardKind() {
  SelectKind(NextKind[current_->Kind()]);
}

// --- Changes of the whole position ---------------------------------------------------------

void TSolitaireWindowClass::BeginChange() {
  CancelDrag();
  companion_->CopyFrom(*current_);
}

void TSolitaireWindowClass::ShowTail() {
  current_->CopyFrom(*history_->Tail()->Position);
  RedrawHandler();
}

void TSolitaireWindowClass::SelectKind(uint8_t kind) {
  TBoard& current = StoredBoard(kind, true);
  if (!current) return;
  CancelDrag();
  current_ = current.get();
  companion_ = StoredBoard(kind, false).get();
  New1Click();
}

void TSolitaireWindowClass::New1Click() {
  current_->Fill();
  history_->ResetHistory(*current_);
  redo_.Clear();
  parameters_->NewGame(*current_);
  CheckKindMenu();
  FormPaint();
}

void TSolitaireWindowClass::CheckKindMenu() {
  if (QAction* action = kindItems_[current_->Kind()]) action->setChecked(true);
}

void TSolitaireWindowClass::FillBoard() {
  BeginChange();
  current_->Fill();
  history_->ResetHistory(*current_);
  redo_.Clear();
  RedrawHandler();
}

void TSolitaireWindowClass::Vacuum1Click() {
  BeginChange();
  current_->Empty();
  history_->ResetHistory(*current_);
  redo_.Clear();
  RedrawHandler();
}

void TSolitaireWindowClass::Inverse() {
  BeginChange();
  current_->Invert();
  history_->ResetHistory(*current_);
  redo_.Clear();
  RedrawHandler();
}

void TSolitaireWindowClass::Rotate1Click() {
  parameters_->TargetBoard->Rotate();
  parameters_->MarkedBoard->Rotate();
  BeginChange();
  redo_.Transform([](TSolitaire& board) { board.Rotate(); }, *history_);
  for (THistoryNode* node = history_->Head(); node; node = node->Next) node->Position->Rotate();
  ShowTail();
}

void TSolitaireWindowClass::Mirror1Click() {
  parameters_->TargetBoard->Mirror();
  parameters_->MarkedBoard->Mirror();
  BeginChange();
  redo_.Transform([](TSolitaire& board) { board.Mirror(); }, *history_);
  for (THistoryNode* node = history_->Head(); node; node = node->Next) node->Position->Mirror();
  ShowTail();
}

void TSolitaireWindowClass::Back1Click() {
  if (!history_->Tail()->Previous) return;
  BeginChange();
  redo_.KeepTail(*history_);
  history_->RemoveTail();
  redo_.Follow(*history_);
  ShowTail();
}

void TSolitaireWindowClass::First1Click() {
  if (!history_->Tail()->Previous) return;
  BeginChange();
  redo_.KeepAfterHead(*history_);
  current_->CopyFrom(*history_->Head()->Position);
  history_->ResetHistory(*current_);
  redo_.Follow(*history_);
  RedrawHandler();
}

void TSolitaireWindowClass::Forward1Click() {
  if (!redo_.CanWalk(*history_)) return;
  BeginChange();
  redo_.Walk(*history_);
  ShowTail();
}

void TSolitaireWindowClass::Inversehistory1Click() {
  parameters_->Pattern = true;
  BeginChange();
  // P0 ... Pn becomes the complements of Pn ... P0.
  history_->Reverse();
  redo_.Clear();
  for (THistoryNode* node = history_->Head(); node; node = node->Next) node->Position->Invert();
  current_->CopyFrom(*history_->Tail()->Position);
  parameters_->TargetBoard->CopyFrom(*current_);
  RedrawHandler();
}

bool TSolitaireWindowClass::LoadProblem(const std::string& fileName) {
  // A search works on the position it was given: nothing is loaded under it.
  if (searchRunning_) return false;
  CancelDrag();
  TFileError error;
  const bool chosenFewestSweeps = parameters_->ChosenFewestSweeps();
  switch (kel::LoadProblem(fileName, *current_, *companion_, *history_, *parameters_, &error)) {
    case TLoadResult::Loaded:
      // The file decides the fewest-sweeps search for its problem; the player's own choice
      // stays for the settings and the next new game.
      parameters_->ProblemFileDecidedFewestSweeps(chosenFewestSweeps);
      redo_.Clear();
      RedrawHandler();
      return true;
    case TLoadResult::OtherKind:
      return false;  // silently: the game goes on untouched
    case TLoadResult::Damaged:
      Tell(this, TrText(UnsuitableText), TrText(UnsuitableCaption), TMessageIcon::Error);
      return false;
    case TLoadResult::Unreadable:
      break;
  }
  // The player asked for this very file: why it cannot be opened is said.
  Tell(this, ProblemDisplayName(fileName) + " : " + ShownReason(LoadFailureText(error)),
       TrText(UnsuitableCaption), TMessageIcon::Error);
  return false;
}

bool TSolitaireWindowClass::OpenProblemFile(const std::string& fileName, bool search) {
  int kind = ReadProblemKind(fileName, 0);
  if (!IsValidKind(kind)) {
    // The board of the extension is shown; a file without a kind of this program is no
    // problem file and is passed over in silence, one that cannot be read is reported.
    kind = KindOfExtension(QFileInfo(QString::fromStdString(fileName)).suffix().toStdString());
    if (IsValidKind(kind)) SelectKind(static_cast<uint8_t>(kind));
    LoadProblem(fileName);
    return false;
  }
  SelectKind(static_cast<uint8_t>(kind));
  if (!LoadProblem(fileName)) return false;
  if (search) Search1Click();
  return true;
}

void TSolitaireWindowClass::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!searchRunning_ && data->hasUrls() && data->urls().first().isLocalFile())
    event->acceptProposedAction();
}

void TSolitaireWindowClass::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Only the first file of a drop is loaded.
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  LoadProblem(urls.first().toLocalFile().toStdString());
  event->acceptProposedAction();
}

// --- The other commands --------------------------------------------------------------------

void TSolitaireWindowClass::Show1Click() {
  ShowMoveList(Utf8(MoveListCaption));
}

void TSolitaireWindowClass::ShowMoveList(const QString& caption) {
  RefreshMainWindowRect();
  if (hooks_.ShowMoveList) hooks_.ShowMoveList(caption);
}

void TSolitaireWindowClass::Options1Click() {
  CancelDrag();
  RefreshMainWindowRect();
  if (!hooks_.ShowOptions) return;
  const std::string fileName = hooks_.ShowOptions();
  if (!fileName.empty()) LoadProblem(fileName);
  // The dialog may have changed the target.
  PositionShown();
  if (parameters_->LaunchSearch) Search1Click();
}

void TSolitaireWindowClass::Search1Click() {
  CancelDrag();
  bridge_->Search1Click();
}

void TSolitaireWindowClass::TipsBox1Click() {
  RefreshMainWindowRect();
  if (hooks_.ShowTips) hooks_.ShowTips(false);
}

void TSolitaireWindowClass::index1Click() {
  // The page of the language chosen, even before the next start speaks it.
  const QString index = HelpPageFile(HelpFolder(), StoredLanguage(*store_));
  if (index.isEmpty()) {
    Tell(this, TrText(HelpMissingText), ProgramName, TMessageIcon::Warning);
    return;
  }
  OpenInViewer(index.toStdString());
}

void TSolitaireWindowClass::LechiennInternet1Click() {
  OpenInViewer(DefaultHomePage);
}

void TSolitaireWindowClass::OpenInViewer(const std::string& place) {
  const std::string viewer =
      parameters_->HtmlViewer.empty() ? std::string("xdg-open") : parameters_->HtmlViewer;
  std::string error;
  // Name the viewer, as the export does for the editor: the system's text alone does not
  // tell the user which program is missing.
  const auto failed = [this, place] {
    Tell(this, TrText(NoViewerText) + place, ProgramName, TMessageIcon::Warning);
  };
  if (!OpenPage(viewer, place, error, this, failed))
    Tell(this, viewer + " : " + ShownReason(error), ProgramName, TMessageIcon::Error);
}

TSolitaireWindowClass::TAboutShower TSolitaireWindowClass::SetAboutShower(TAboutShower shower) {
  return std::exchange(AboutShower(), std::move(shower));
}

void TSolitaireWindowClass::About1Click() {
  const QString title = Tr(AboutTitle);
  const QString text = QCoreApplication::translate("TSolitaireWindow", AboutCredits);
  if (AboutShower()) {
    AboutShower()(this, title, text, mainIcon_);
    return;
  }
  QMessageBox box(this);
  box.setWindowTitle(title);
  box.setText(text);
  if (!mainIcon_.isNull()) box.setIconPixmap(mainIcon_.pixmap(32, 32));
  box.exec();
}

void TSolitaireWindowClass::CloseApp() {
  close();
}

}  // namespace kel
