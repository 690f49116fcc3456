// The program's languages: Breton texts exactly as they were, English and French through
// the embedded translations, and the choice stored as one preference and nothing else.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTabBar>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTranslator>

#include <map>
#include <set>

#include "MainWindowFixture.h"
#include "boards/Boards.h"
#include "platform/TFileDialog.h"
#include "platform/TProfileFile.h"
#include "platform/TUserFolders.h"
#include "search/TSolitaireOptWindow.h"
#include "search/TSolitaireWinWindow.h"
#include "ui/TLanguage.h"
#include "ui/TSolitaireTipWindow.h"
#include "ui/TTipTexts.h"

namespace kel::test {
namespace {

using TTexts = std::map<QString, QString>;  // object name -> text shown

// Every text the main window shows in its menus, hints and title, by object name.
TTexts MainWindowTexts(QMainWindow& window) {
  TTexts texts;
  texts[QStringLiteral("title")] = window.windowTitle();
  for (QAction* action : window.findChildren<QAction*>())
    if (!action->objectName().isEmpty() && !action->isSeparator())
      texts[action->objectName()] = action->text();
  for (QMenu* menu : window.findChildren<QMenu*>())
    if (!menu->objectName().isEmpty()) texts[menu->objectName()] = menu->title();
  for (QFrame* frame : window.findChildren<QFrame*>())
    if (!frame->toolTip().isEmpty()) texts[frame->objectName()] = frame->toolTip();
  // The board's name in the status bar, and the winnability light's tip.
  texts[QStringLiteral("StatusPanel0")] =
      window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))
          ->findChildren<QLabel*>()
          .at(0)
          ->text();
  texts[QStringLiteral("WinLamp")] =
      window.findChild<QWidget*>(QStringLiteral("WinLamp"))->toolTip();
  return texts;
}

TTexts TipWindowTexts(QWidget& tips) {
  TTexts texts;
  texts[QStringLiteral("title")] = tips.windowTitle();
  for (const char* name : {"CheckBox1"})
    texts[QLatin1String(name)] = tips.findChild<QCheckBox*>(QLatin1String(name))->text();
  for (const char* name : {"Button1", "Button2"})
    texts[QLatin1String(name)] = tips.findChild<QPushButton*>(QLatin1String(name))->text();
  return texts;
}

TTexts Utf8Texts(std::initializer_list<std::pair<const char*, const char*>> list) {
  TTexts texts;
  for (const auto& [name, text] : list) texts[QString::fromLatin1(name)] = QString::fromUtf8(text);
  return texts;
}

// Every text a dialog shows, its widgets' texts, titles and tips, keyed by the widget's
// place in the dialog (the dialogs are built the same in every language).
TTexts DialogTexts(QWidget& dialog) {
  TTexts texts;
  texts[QStringLiteral("title")] = dialog.windowTitle();
  const QList<QWidget*> widgets = dialog.findChildren<QWidget*>();
  for (qsizetype i = 0; i < widgets.size(); ++i) {
    QWidget* widget = widgets[i];
    const QString key = QStringLiteral("%1 %2 ").arg(i).arg(widget->objectName());
    if (auto* label = qobject_cast<QLabel*>(widget)) texts[key + "text"] = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts[key + "text"] = button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) texts[key + "title"] = group->title();
    if (auto* tabs = qobject_cast<QTabBar*>(widget))
      for (int tab = 0; tab < tabs->count(); ++tab)
        texts[key + QString::number(tab)] = tabs->tabText(tab);
    if (!widget->toolTip().isEmpty()) texts[key + "tip"] = widget->toolTip();
  }
  return texts;
}

// A text to translate: one with a word, other than a name that reads the same everywhere.
bool IsWording(const QString& text) {
  static const QRegularExpression word(QStringLiteral("[^\\W\\d_]{3,}"));
  static const std::set<QString> names = {QStringLiteral("ascii"), QStringLiteral("html"),
                                          QStringLiteral("rtf"), QStringLiteral("xdg-open")};
  return text.contains(word) && !names.count(text);
}

// The texts that differ from the expected ones, "name: shown != expected" each, for the
// failure message.
std::string Differences(const TTexts& shown, const TTexts& expected) {
  std::string out;
  for (const auto& [name, text] : expected) {
    const auto at = shown.find(name);
    const QString actual = at == shown.end() ? QStringLiteral("(none)") : at->second;
    if (actual != text) out += (name + ": " + actual + " != " + text + "\n").toStdString();
  }
  for (const auto& [name, text] : shown)
    if (!expected.count(name)) out += (name + ": " + text + " not expected\n").toStdString();
  return out;
}

// The Breton texts as the program has always shown them.
const TTexts BretonMainWindow = Utf8Texts({
    {"title", "Kelorin 2000 ..."},
    {"Puzzle1", "&Pladenn"},
    {"New1", "&Adleugn"},
    {"Vacuum1", "&Goullo"},
    {"Inverse1", "&En tu a-gin"},
    {"Rotate1", "&Tro 90°"},
    {"Mirror1", "&Melezour"},
    {"Options1", "&Dibarzhioù"},
    {"Exit1", "Mont &kuit"},
    {"Board1", "&C’hoari"},
    {"French1", "&Gall"},
    {"English1", "&Saoz"},
    {"Square6x61", "&Karrez 6×6"},
    {"Square1", "Kar&rez 7×7"},
    {"Wiegleb1", "&Wiegleb"},
    {"Continental1", "&Hermary"},
    {"Egyptian1", "E&jiptian #5"},
    {"Maya61", "&Maya #6"},
    {"Aztec1", "&Aztek #7"},
    {"Olmec81", "&Olmek #8"},
    {"Incas91", "&Iñka #9"},
    {"Hexagonal1", "&C’hwec’h-kognek #4"},
    {"Hexagonal51", "C’hw&ec’h-kognek #5"},
    {"Stellar71", "&Steredel #7"},
    {"LamTurki1", "&Lam-Turki"},
    {"History1", "&Taol"},
    {"Back1", "Taol a&dreñv"},
    {"First1", "Taol &kentañ"},
    {"Forward1", "Taol &war-raok"},
    {"Hint1", "&Tuyo"},
    {"WinLight1", "Goulou &gounit"},
    {"Inversehistory1", "Rollad en tu &enep"},
    {"Show1", "Diskouez &rollad"},
    {"Search1", "Di&skoulm !"},
    {"Help1", "&?"},
    {"index1", "&Skoazell"},
    {"TipsBox1", "Bo&est zisplegadennigoù"},
    {"LechiennInternet1", "Lec’hienn &Internet"},
    {"About1", "&A-zivout ..."},
    {"Language1", "&Yezh"},
    {"Language_br", "Brezhoneg"},
    {"Language_en", "English"},
    {"Language_fr", "Français"},
    {"Bevel4", "Ibilioù hag a chom c'hoazh ..."},
    {"Bevel5", "Taolioù a c'hellont bezañ c'hoariet ..."},
    {"Bevel6", "Niver kentañ De Bruijn"},
    {"Bevel7", "Eil niver De Bruijn "},
    {"StatusPanel0", "Saoz"},
    {"WinLamp",
     "Kollet eo : n’eus diskoulm ebet ken.\nAbeg(où) :\n\n[n°4] N'eus ket tu c’hoari !\n[n°1 & "
     "n°2] m & n, c’hwitadenn eus an daou zezverk DeBruijn."},
});

const TTexts BretonTipWindow = Utf8Texts({
    {"title", "Degemer mat war « Kelorin » !"},
    {"CheckBox1", "&Diskouez ar voestad-mañ atav."},
    {"Button1", "&Serriñ"},
    {"Button2", "&War-lerc’h"},
});

// Texts that read the same in every language: names, and the language names themselves.
const std::set<QString> SameInEveryLanguage = {
    QStringLiteral("title"),        QStringLiteral("Help1"),       QStringLiteral("Wiegleb1"),
    QStringLiteral("Continental1"), QStringLiteral("Maya61"),      QStringLiteral("LamTurki1"),
    QStringLiteral("Language_br"),  QStringLiteral("Language_en"), QStringLiteral("Language_fr"),
    QStringLiteral("Incas91"),      QStringLiteral("Options1"),    QStringLiteral("Hexagonal1"),
    QStringLiteral("Hexagonal51")};

// Installs a language's translations for one test.
class TInstalledLanguage {
 public:
  explicit TInstalledLanguage(TLanguage language) : translator_(InstallTranslator(language)) {}
  ~TInstalledLanguage() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
  }
  bool Installed() const { return translator_ != nullptr; }

 private:
  std::unique_ptr<QTranslator> translator_;
};

class LanguageTest : public MainWindowTest {};

TEST_F(LanguageTest, BretonIsTheDefaultAndEveryTextIsAsBefore) {
  EXPECT_EQ(StoredLanguage(*std::make_unique<TMemoryStore>(settings_)), TLanguage::Breton);
  Start();
  EXPECT_EQ(Differences(MainWindowTexts(*window), BretonMainWindow), "");
  TTipOfTheDay tips;
  EXPECT_EQ(Differences(TipWindowTexts(tips), BretonTipWindow), "");
  EXPECT_EQ(QString::fromStdString(WelcomeText("Anna", "Varnolt")),
            QString::fromUtf8("Dediet eo ar meziantig-mañ da Anna, hag a zo o labourat evit an "
                              "embregerezh Varnolt !\n\r\n\rMat eo bet tremenet ar staliadur.En "
                              "em asurit e implijit un ardoer video 16 eizhbit (65536 liv)."));
  EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("Language_br"))->isChecked());
}

TEST_F(LanguageTest, BretonInstallsNoTranslator) {
  EXPECT_FALSE(TInstalledLanguage(TLanguage::Breton).Installed());
}

struct TTranslatedCase {
  TLanguage Language;
  const char* Board1;  // the board menu's caption
  const char* Tip5;
  const char* Welcome;  // to Anna of Varnolt
};

class TranslatedLanguageTest : public LanguageTest,
                               public testing::WithParamInterface<TTranslatedCase> {};

TEST_P(TranslatedLanguageTest, EveryTextIsTranslated) {
  const TInstalledLanguage installed(GetParam().Language);
  ASSERT_TRUE(installed.Installed());
  Start();
  const TTexts main = MainWindowTexts(*window);
  TTipOfTheDay tips;
  const TTexts tip = TipWindowTexts(tips);
  for (const auto& [texts, breton] :
       {std::pair{&main, &BretonMainWindow}, {&tip, &BretonTipWindow}}) {
    ASSERT_EQ(texts->size(), breton->size());
    for (const auto& [name, text] : *breton) {
      if (SameInEveryLanguage.count(name)) continue;
      EXPECT_NE(texts->at(name), text) << name.toStdString();
      EXPECT_FALSE(texts->at(name).isEmpty()) << name.toStdString();
    }
  }
  EXPECT_EQ(main.at(QStringLiteral("Board1")), QString::fromUtf8(GetParam().Board1));
  for (int index = 1; index <= TipCount; ++index) {
    const QString translated = QCoreApplication::translate("TTipOfTheDay", TipText(index));
    EXPECT_NE(translated, QString::fromUtf8(TipText(index))) << index;
  }
  EXPECT_EQ(QCoreApplication::translate("TTipOfTheDay", TipText(5)),
            QString::fromUtf8(GetParam().Tip5));
  // Every tip has a translation of its own: none took another tip's place.
  std::set<QString> tipsShown;
  for (int index = 1; index <= TipCount; ++index)
    tipsShown.insert(QCoreApplication::translate("TTipOfTheDay", TipText(index)));
  EXPECT_EQ(tipsShown.size(), std::size_t(TipCount));
  EXPECT_EQ(QString::fromStdString(WelcomeText("Anna", "Varnolt")),
            QString::fromUtf8(GetParam().Welcome));
}

// The options dialog and the move list show no Breton text in another language.
TEST_P(TranslatedLanguageTest, TheDialogsShowNoBretonText) {
  TBoard board = NewBoard(KindAnglais);
  TBoard companion = NewBoard(KindAnglais);
  board->Fill();
  THistory history(*board);
  TMemoryStore store(settings_);
  TSolitaireParamInit parameters(*board, store);
  const auto shown = [&] {
    TOptionWindowClass options;
    options.Prepare(QRect(100, 80, 250, 350), *board, parameters);
    options.show();
    TSolitaireWin solution;
    solution.Prepare(QRect(100, 100, 241, 330), QString::fromUtf8("Aet eo ar maout ganin !"),
                     parameters, history, *companion, *board);
    solution.show();
    QCoreApplication::processEvents();
    std::pair<TTexts, TTexts> texts{DialogTexts(options), DialogTexts(solution)};
    options.reject();
    solution.close();
    return texts;
  };
  const auto breton = shown();
  const TInstalledLanguage installed(GetParam().Language);
  ASSERT_TRUE(installed.Installed());
  const auto translated = shown();
  for (const auto& [bretonTexts, texts] :
       {std::pair{&breton.first, &translated.first}, {&breton.second, &translated.second}}) {
    ASSERT_EQ(texts->size(), bretonTexts->size());
    int wordings = 0;
    for (const auto& [name, text] : *bretonTexts) {
      if (!IsWording(text)) continue;
      ++wordings;
      EXPECT_NE(texts->at(name).toStdString(), text.toStdString()) << name.toStdString();
    }
    EXPECT_GT(wordings, 0);
  }
}

// The fewest-sweeps box's access key belongs to it alone among the controls the search page
// shows (its tab, its boxes and buttons, the dialog's own ones), in every language; Breton,
// whose texts are as they always were, is checked too.
TEST_F(LanguageTest, TheFewestSweepsBoxHasAnAccessKeyOfItsOwn) {
  TBoard board = NewBoard(KindAnglais);
  board->Fill();
  TMemoryStore store(settings_);
  TSolitaireParamInit parameters(*board, store);
  for (const TLanguage language : {TLanguage::Breton, TLanguage::English, TLanguage::French}) {
    const TInstalledLanguage installed(language);
    TOptionWindowClass options;
    options.Prepare(QRect(100, 80, 250, 350), *board, parameters);
    options.show();
    QCoreApplication::processEvents();
    auto* box = options.findChild<QCheckBox*>(QStringLiteral("CheckBox10"));
    ASSERT_TRUE(box && box->isVisible());
    const QKeySequence own = QKeySequence::mnemonic(box->text());
    ASSERT_FALSE(own.isEmpty()) << box->text().toStdString();
    QStringList sharing;
    for (QWidget* widget : options.findChildren<QWidget*>()) {
      if (widget == box || !widget->isVisible()) continue;
      QStringList texts;
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
      if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
      if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
        texts << label->text();
      if (auto* tabs = qobject_cast<QTabBar*>(widget))
        for (int tab = 0; tab < tabs->count(); ++tab) texts << tabs->tabText(tab);
      for (const QString& text : texts)
        if (QKeySequence::mnemonic(text) == own) sharing << text;
    }
    EXPECT_TRUE(sharing.isEmpty())
        << LanguageEntry(language).Code << ": " << box->text().toStdString() << " and "
        << sharing.join(QStringLiteral(", ")).toStdString();
    options.reject();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslatedLanguageTest,
    testing::Values(
        TTranslatedCase{TLanguage::English, "&Game",
                        "Press F2 to fill the board, F3 to take every peg away.",
                        "This software is dedicated to Anna, who works for the company Varnolt!"
                        "\n\r\n\rThe installation went well. Make sure you use a 16-bit video "
                        "driver (65536 colours)."},
        TTranslatedCase{TLanguage::French, "&Jeu",
                        "Appuyez sur F2 pour remplir le plateau, sur F3 pour retirer toutes les "
                        "fiches.",
                        "Ce logiciel est dédié à Anna, qui travaille pour l’entreprise Varnolt !"
                        "\n\r\n\rL’installation s’est bien passée. Assurez-vous d’utiliser un "
                        "pilote vidéo 16 bits (65536 couleurs)."}),
    [](const auto& info) { return std::string(LanguageEntry(info.param.Language).Code); });

// Qt's own dialogs speak the language too when the system has Qt's translations; the
// program's texts come first.
TEST_F(LanguageTest, QtsOwnTextsFollowTheProgramsWhenTheSystemHasThem) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm"))
    GTEST_SKIP() << "no Qt translations (qt6-translations-l10n)";
  const TInstalledLanguage installed(TLanguage::French);
  ASSERT_TRUE(installed.Installed());
  EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Name"), QStringLiteral("Nom"));
  EXPECT_EQ(QCoreApplication::translate("TSolitaireWindow", "&C’hoari"), QStringLiteral("&Jeu"));
}

TEST_F(LanguageTest, StoredLanguageReadsTheCodeAndFallsBackToBreton) {
  const std::pair<const char*, TLanguage> cases[] = {
      {"br", TLanguage::Breton}, {"en", TLanguage::English}, {"fr", TLanguage::French},
      {"EN", TLanguage::Breton}, {"", TLanguage::Breton},    {"de", TLanguage::Breton},
      {"en ", TLanguage::Breton}};
  for (const auto& [code, language] : cases) {
    (*settings_)["Language"] = code;
    TMemoryStore store(settings_);
    EXPECT_EQ(StoredLanguage(store), language) << code;
  }
}

// The solution window shows its caption translated, and the problem file it saves keeps it
// in Breton, as every problem file has it.
TEST_F(LanguageTest, ProblemFilesKeepTheBretonCaption) {
  const TInstalledLanguage installed(TLanguage::English);
  ASSERT_TRUE(installed.Installed());
  SetProgramFolder(sandbox_.filePath(QStringLiteral("program")).toStdString());
  const std::string file = sandbox_.filePath(QStringLiteral("Kentan.pge")).toStdString();
  const auto previous =
      TFileDialog::SetAnswerer([&file](const TFileDialogRequest&) { return file; });

  TBoard current = NewBoard(KindAnglais);
  TBoard companion = NewBoard(KindAnglais);
  current->Fill();
  THistory history(*current);
  TMemoryStore store(settings_);
  TSolitaireParamInit parameters(*current, store);
  {
    TSolitaireWin solution;
    solution.Prepare(QRect(100, 100, 241, 330), QString::fromUtf8("Aet eo ar maout ganin !"),
                     parameters, history, *companion, *current);
    solution.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(solution.windowTitle(), QStringLiteral("I won!"));
    QTest::mouseClick(solution.findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton);
  }
  TFileDialog::SetAnswerer(previous);
  SetProgramFolder("");
  EXPECT_EQ(TProfileFile(file).ReadString("CAPTION", "Message", ""), "Aet eo ar maout ganin !");
}

// --- The settings file -------------------------------------------------------------------

class LanguageSettingsTest : public LanguageTest {
 protected:
  // One run of the program over the settings file: started, the language items chosen,
  // ended (the settings written).
  QByteArray Run(std::initializer_list<const char*> chosen) {
    // The desktop registration has been made: no test starts the desktop's tools.
    if (!QFile::exists(fileName_)) WriteFile("[SOFTWARE\\Varnolt\\Kelorin 2000]\nSetupOk=1\n");
    Start(std::make_unique<TFileSettingsStore>(fileName_.toStdString()));
    for (const char* name : chosen)
      window->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    StopWindow();
    QFile file(fileName_);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  void WriteFile(const QByteArray& bytes) {
    QFile file(fileName_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  static QByteArray Without(QByteArray bytes, const QByteArray& line) {
    const qsizetype at = bytes.indexOf(line);
    if (at >= 0) bytes.remove(at, line.size());
    return bytes;
  }

  const QString fileName_ = sandbox_.filePath(QStringLiteral("Kelorin 2000.conf"));
};

TEST_F(LanguageSettingsTest, ABretonPlayersFileNeverGainsTheValue) {
  const QByteArray first = Run({});
  EXPECT_FALSE(first.contains("Language"));
  // Choosing Breton again changes nothing and says nothing.
  const std::size_t before = boxes.size();
  EXPECT_EQ(Run({"Language_br"}), first);
  EXPECT_EQ(boxes.size(), before);
}

TEST_F(LanguageSettingsTest, AChoiceChangesTheLanguageValueAndNothingElse) {
  const QByteArray breton = Run({});
  const QByteArray english = Run({"Language_en"});
  EXPECT_EQ(Without(english, "Language=en\n"), breton);
  ASSERT_FALSE(boxes.empty());
  // Told in the language chosen.
  EXPECT_EQ(boxes.back().Text, "Kelorin 2000 will speak this language from its next start.");
  EXPECT_EQ(boxes.back().OkText, "OK");

  // The next start shows the choice; choosing French, then Breton, keeps the file otherwise.
  const QByteArray french = Run({"Language_fr"});
  EXPECT_EQ(Without(french, "Language=fr\n"), breton);
  EXPECT_EQ(boxes.back().Text, "Kelorin 2000 parlera cette langue dès son prochain démarrage.");
  Start(std::make_unique<TFileSettingsStore>(fileName_.toStdString()));
  EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("Language_fr"))->isChecked());
  StopWindow();
  EXPECT_EQ(Without(Run({"Language_br"}), "Language=br\n"), breton);
  EXPECT_EQ(boxes.back().Text, "Kelorin 2000 a gomzo ar yezh-se adalek e loc’hadenn da zont.");
  EXPECT_EQ(boxes.back().OkText, "Mat");
}

}  // namespace
}  // namespace kel::test
