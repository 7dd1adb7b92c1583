// The options window with the real main window behind it, offscreen, in a game folder of its
// own (no packs there: every pack is missing).
#include "settings/options_window.h"
#include "net/lan_windows.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/file_io.h"
#include "online/passport_window.h"
#include "settings/extra_options.h"
#include "settings/settings_file.h"
#include "table/main_window.h"
#include "table/pack_pictures.h"
#include "tests/support/modal.h"

namespace corvane {
namespace {

using test::AnswerNextModal;

// Picks an entry of a list as a choice from its popup does: one change to the new entry.
void Choose(QComboBox* list, int index) {
  // A failed ASSERT here returns only from Choose, not from the calling test. The check guards
  // that a user could actually pick from the list, since setCurrentIndex would work even on a
  // disabled list.
  ASSERT_TRUE(list->isEnabled());
  list->setCurrentIndex(index);
}

// A click on the round mark at the left of a radio button.
void ClickRadio(QRadioButton* button) {
  // The point at x 8 and half the height lands on the indicator, not on the label text.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Each test gets its own temp folder, named by process id and test name, with no packs in it, so
// tests never share files.
class OptionsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("corvane-options-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left there by an earlier run with the same id and name.
    std::filesystem::remove_all(root_);
    paths_ = GamePathsFrom((root_ / "Vesk").string(), "", "");
    // Resets the remembered tab, so the first options window of a test opens on tab 0;
    // TheLastTabAndLanguageStay relies on this.
    TFormOptions::ForgetTab();
  }
  void TearDown() override {
    // The main window is destroyed before its folder is removed.
    window_.reset();
    std::filesystem::remove_all(root_);
  }
  void OpenMain() {
    TForm1::Setup setup;
    setup.paths = paths_;
    // A fixed seed makes the main window start the same way on every run.
    setup.seed = 2026;
    window_ = std::make_unique<TForm1>(std::move(setup));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_Space);  // past the intro to the menu
    ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
  }
  // Opens the options window from the menu button and runs the steps inside it.
  void WithOptions(const std::function<void(TFormOptions*)>& steps) {
    bool ran = false;
    // The answer is registered before the click because the click opens the options window modally
    // and returns only after it closes. The steps run inside that modal loop, and Escape ends it.
    AnswerNextModal<TFormOptions>([&](TFormOptions* options) {
      steps(options);
      ran = true;
      QTest::keyClick(options, Qt::Key_Escape);
    });
    auto* button = window_->findChild<QPushButton*>("Button10");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // Shows that the modal window really opened and the steps ran.
    EXPECT_TRUE(ran);
  }

  std::filesystem::path root_;
  GamePaths paths_;
  std::unique_ptr<TForm1> window_;
};

// Face entry 2 comes from pack A, which is absent here. The notice names the missing file, then
// the list and the stored setting both return to entry 0.
TEST_F(OptionsWindow, AFaceSetOfAMissingPackFallsBackToClassical) {
  OpenMain();
  WithOptions([&](TFormOptions* options) {
    options->Tabs()->setCurrentIndex(1);
    QComboBox* faces = options->FaceSetList();
    EXPECT_EQ(faces->currentText(), "Classical-1");
    QString shown;
    // The notice is itself modal, so its answer has to be queued before Choose triggers it.
    AnswerNextModal<TFormLink>([&](TFormLink* notice) {
      shown = notice->Line(1)->text();
      notice->accept();
    });
    Choose(faces, 2);  // "Modern", in pack A
    EXPECT_EQ(shown, "Can`t find the file ZelCards06A.dll");
    EXPECT_EQ(faces->currentIndex(), 0);
    EXPECT_EQ(faces->currentText(), "Classical-1");
    EXPECT_EQ(window_->CurrentSettings().CardFaceSet, 0);
  });
}

TEST_F(OptionsWindow, BackSetOfAMissingPackFallsBackToClassical) {
  OpenMain();
  WithOptions([&](TFormOptions* options) {
    options->Tabs()->setCurrentIndex(2);
    // Modification 1 is the fixed-back choice; clicking it stores FixedCardBack at once.
    ClickRadio(options->Modification(1));
    EXPECT_TRUE(window_->CurrentSettings().FixedCardBack);
    QString shown;
    AnswerNextModal<TFormLink>([&](TFormLink* notice) {
      shown = notice->Line(1)->text();
      notice->accept();
    });
    // Back set 1 needs pack B. After the fallback to set 0, modification 1 stays checked and 2
    // stays disabled, matching ModificationFor(0, 1) in the rules test.
    Choose(options->BackSetList(), 1);
    EXPECT_EQ(shown, "Can`t find the file ZelCards06B.dll");
    EXPECT_EQ(options->BackSetList()->currentIndex(), 0);
    EXPECT_EQ(window_->CurrentSettings().CardBackSet, 0);
    EXPECT_TRUE(options->Modification(1)->isChecked());
    EXPECT_FALSE(options->Modification(2)->isEnabled());
  });
}

// The window on its own, with the main window's part played by the test: here every pack is
// present, so nothing falls back.
class OptionsAlone : public ::testing::Test {
 protected:
  // Each hook counts its calls or collects its text, so a test can see what the options window
  // asked the main window to do.
  void SetUp() override {
    TFormOptions::ForgetTab();
    hooks_.reloadPictures = [this] { ++reloads_; };
    hooks_.windowSize = [this] { ++relayouts_; };
    hooks_.language = [this] { ++relabels_; };
    hooks_.message = [this](const QString& text) { messages_ << text; };
  }
  // The default 1600x1100 reaches the 1520x1020 bound, so all five window sizes are offered.
  std::unique_ptr<TFormOptions> Open(QSize screen = {1600, 1100}) {
    auto options =
        std::make_unique<TFormOptions>(settings_, GamePathsFrom("/nonexistent/Vesk", "", ""), screen, hooks_);
    options->show();
    return options;
  }
  Settings settings_;
  OptionsHooks hooks_;
  int reloads_ = 0, relayouts_ = 0, relabels_ = 0;
  QStringList messages_;
};

// Set 9 checks and enables only the third modification and clears FixedCardBack. Set 12 returns to
// the first two modifications with entry 0 checked. The picture-reload hook must have fired.
TEST_F(OptionsAlone, BackSetNineIsRandomOnlyAndTwelveIsNever) {
  auto options = Open();
  options->Tabs()->setCurrentIndex(2);
  EXPECT_TRUE(options->Modification(0)->isChecked());
  EXPECT_FALSE(options->Modification(2)->isEnabled());
  Choose(options->BackSetList(), 9);
  EXPECT_EQ(options->BackSetList()->currentText(), "Flowers");
  EXPECT_EQ(settings_.CardBackSet, 9);
  EXPECT_TRUE(options->Modification(2)->isChecked());
  EXPECT_TRUE(options->Modification(2)->isEnabled());
  EXPECT_FALSE(options->Modification(0)->isEnabled());
  EXPECT_FALSE(options->Modification(1)->isEnabled());
  EXPECT_FALSE(settings_.FixedCardBack);
  EXPECT_GT(reloads_, 0);

  Choose(options->BackSetList(), 12);
  EXPECT_EQ(settings_.CardBackSet, 12);
  EXPECT_FALSE(options->Modification(2)->isEnabled());
  EXPECT_TRUE(options->Modification(0)->isChecked());
  EXPECT_TRUE(options->Modification(0)->isEnabled());
  EXPECT_TRUE(options->Modification(1)->isEnabled());
  ClickRadio(options->Modification(1));
  EXPECT_TRUE(settings_.FixedCardBack);
  // No message went through the hook, so no fallback notice was raised on this path.
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(OptionsAlone, DownloadFetchesThePackFromTheServiceRoot) {
  // A one-shot web service on this machine that answers any request with the pack's bytes.
  QTcpServer service;
  ASSERT_TRUE(service.listen(QHostAddress::LocalHost));
  QByteArray request;
  QObject::connect(&service, &QTcpServer::newConnection, [&] {
    QTcpSocket* socket = service.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, [&request, socket] {
      request += socket->readAll();
      // The request can arrive in pieces, so the reply waits for the blank line that ends the
      // header block.
      if (!request.contains("\r\n\r\n")) return;
      // Content-Length 4 matches the four body bytes; closing after the reply marks the end of the
      // response.
      socket->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nPACK");
      socket->disconnectFromHost();
    });
  });
  settings_.TopTenAddress = "http://127.0.0.1:" + std::to_string(service.serverPort()) + "/records";
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("corvane-download-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  auto options = std::make_unique<TFormOptions>(settings_, GamePathsFrom((root / "Vesk").string(), "", ""),
                                                QSize(1600, 1100), hooks_);
  options->show();
  // Tab 7 holds the download buttons; button 3 fetches ZelBackG03.dll into the folder above the
  // game folder.
  options->Tabs()->setCurrentIndex(7);
  QPushButton* button = options->DownloadButton(3);
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  // QTRY keeps the event loop running, so the socket handlers and the download proceed while the
  // test waits up to ten seconds.
  QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(root / "ZelBackG03.dll"), 10000);
  EXPECT_TRUE(request.startsWith("GET /downloads/progr/cards/ZelBackG03.dll "));
  // A button disables itself once its pack exists; button 1's pack is still absent, so it stays
  // enabled.
  QTRY_VERIFY(!button->isEnabled());
  EXPECT_TRUE(options->DownloadButton(1)->isEnabled());
  std::filesystem::remove_all(root);
}

// 1280x1024 reaches 990x670 but not 1290x870, so three entries, the same as WindowSizeEntryCount
// gives.
TEST_F(OptionsAlone, SmallScreenOffersThreeSizes) {
  auto options = Open({1280, 1024});
  ASSERT_EQ(options->WindowSizeList()->count(), 3);
  EXPECT_EQ(options->WindowSizeList()->itemText(2), "Average window 1");
}

// With table design 1, both background lists are disabled, and menu design 0 enables the kind
// list. Kind entry 4 is stored as BackgroundKind 5, so list index and stored value differ there.
// Each of the two choices triggers exactly one reload.
TEST_F(OptionsAlone, BackgroundListsAndMenuDesign) {
  settings_.MenuDesign = 1;
  settings_.TableDesign = 1;
  auto options = Open();
  EXPECT_FALSE(options->BackgroundKindList()->isEnabled());
  EXPECT_FALSE(options->BackgroundColourList()->isEnabled());
  Choose(options->MenuDesignList(), 0);
  EXPECT_EQ(settings_.MenuDesign, 0);
  EXPECT_TRUE(options->BackgroundKindList()->isEnabled());
  const int before = reloads_;
  Choose(options->BackgroundKindList(), 4);
  EXPECT_EQ(settings_.BackgroundKind, 5);
  Choose(options->BackgroundColourList(), 3);
  EXPECT_EQ(settings_.BackgroundColour, 3);
  EXPECT_EQ(reloads_, before + 2);
}

TEST_F(OptionsAlone, CheckBoxesWriteTheirSettings) {
  // The sound box is applied at once: the main window's effects fall silent or come back.
  std::vector<bool> soundApplied;
  // The hook records SoundOn at the moment of the call. The single expected value, the toggled
  // one, shows that opening and the other boxes never call it.
  hooks_.sound = [&] { soundApplied.push_back(settings_.SoundOn); };
  const bool soundBefore = settings_.SoundOn;
  auto options = Open();
  struct Case {
    const char* name;
    // A pointer to member lets one loop read and check every box's setting.
    bool Settings::*field;
  } cases[] = {{"CheckBoxNet", &Settings::NetworkGame}, {"CheckBox1", &Settings::SoundOn},
               {"CheckBox2", &Settings::MusicOn},       {"CheckBox3", &Settings::GifAnimation},
               {"CheckBox4", &Settings::FlyCards},      {"CheckBoxCur", &Settings::OwnCursor},
               {"CheckBoxBut", &Settings::NewButtons},  {"CheckBox5", &Settings::HintOption}};
  for (const Case& c : cases) {
    auto* box = options->findChild<QCheckBox*>(c.name);
    ASSERT_NE(box, nullptr) << c.name;
    const bool before = settings_.*c.field;
    EXPECT_EQ(box->isChecked(), before) << c.name;
    // A click must write the flipped value into the settings at once, with no OK step.
    box->click();
    EXPECT_EQ(settings_.*c.field, !before) << c.name;
    EXPECT_FALSE(box->text().isEmpty()) << c.name;
  }
  EXPECT_EQ(soundApplied, std::vector<bool>{!soundBefore});
}

// Each pass builds a new window, and its box starts at the value the previous pass wrote:
// unchecked first, then checked. This shows the state is read back from the extra options store.
// The settings file must not change along the way.
TEST_F(OptionsWindow, StrongComputerBoxKeepsItsChoiceOutsideTheSettingsFile) {
  std::filesystem::create_directories(paths_.gameFolder);
  Settings settings;
  ASSERT_TRUE(SaveSettings(paths_, settings));
  // Byte snapshot of the settings file, compared after both passes.
  const std::optional<std::string> settingsFile = ReadWholeFile(paths_.InGame(kSettingsFileName));
  for (bool expected : {true, false}) {
    TFormOptions options(settings, paths_, {1600, 1100}, OptionsHooks{});
    auto* box = options.findChild<QCheckBox*>("CheckBoxStrong");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->text().isEmpty());
    EXPECT_EQ(box->isChecked(), !expected);
    box->click();
    EXPECT_EQ(LoadExtraOptions(paths_).strongComputer, expected);
  }
  EXPECT_EQ(ReadWholeFile(paths_.InGame(kSettingsFileName)), settingsFile);
}

// The role list chooses which scale the spin box edits. Changing ScaleSmall directly before
// choosing role 1 shows the box re-reads the setting on each role change. An edit goes only to the
// current role, and Button2 resets the scales.
TEST_F(OptionsAlone, FontsTabEditsEachRoleAndResets) {
  int fontCalls = 0;
  hooks_.fonts = [&] { ++fontCalls; };
  auto options = Open();
  options->Tabs()->setCurrentIndex(4);
  auto* role = options->findChild<QComboBox*>("ComboBoxFont");
  auto* scale = options->findChild<QSpinBox*>("SpinEdit1");
  ASSERT_TRUE(role && scale);
  EXPECT_EQ(role->itemText(3), "Special font 2");
  EXPECT_EQ(scale->value(), 100);  // the first role's scale on opening
  settings_.ScaleSmall = 120;
  Choose(role, 1);
  EXPECT_EQ(scale->value(), 120);
  Choose(role, 2);
  scale->setValue(130);
  EXPECT_EQ(settings_.ScaleSpecial1, 130);
  EXPECT_EQ(settings_.ScaleLarge, 100);
  Choose(role, 0);
  EXPECT_EQ(scale->value(), 100);
  options->findChild<QPushButton*>("Button2")->click();
  EXPECT_EQ(settings_.ScaleSpecial1, 100);
  EXPECT_GE(fontCalls, 2);
}

TEST_F(OptionsWindow, WindowSizeListAndSaveGifFollowTheSize) {
  OpenMain();
  WithOptions([&](TFormOptions* options) {
    // Offscreen screen sizes vary, so the expected count repeats the WindowSizeEntryCount
    // thresholds for the real screen.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    int expected = 2;
    if (screen.width() >= 990 && screen.height() >= 670) expected = 3;
    if (screen.width() >= 1290 && screen.height() >= 870) expected = 4;
    if (screen.width() >= 1520 && screen.height() >= 1020) expected = 5;
    EXPECT_EQ(options->WindowSizeList()->count(), expected);
    EXPECT_TRUE(options->SaveGifBox()->isEnabled());
    QTest::mouseClick(options->SaveGifBox(), Qt::LeftButton);
    EXPECT_TRUE(window_->CurrentSettings().SaveGif);
    EXPECT_TRUE(options->GifDelayBox()->isEnabled());
    // Only with a third entry: entry 2 is stored as WindowSize 3 and resizes the main window. At
    // that size, saving animations and their delay are turned off and disabled, and the tooltip
    // shows the size.
    if (expected >= 3) {
      const QSize before = window_->size();
      Choose(options->WindowSizeList(), 2);
      EXPECT_EQ(window_->CurrentSettings().WindowSize, 3);
      EXPECT_NE(window_->size(), before);
      EXPECT_FALSE(window_->CurrentSettings().SaveGif);
      EXPECT_FALSE(options->SaveGifBox()->isEnabled());
      EXPECT_FALSE(options->GifDelayBox()->isEnabled());
      EXPECT_EQ(options->WindowSizeList()->toolTip(), "990 x 650");
    }
  });
}

TEST_F(OptionsWindow, DownloadButtonsWhileThePackIsMissing) {
  OpenMain();
  // Pack A lies in the folder above the game folder; the others are missing.
  std::filesystem::create_directories(root_);
  { std::ofstream(root_ / "ZelCards06A.dll") << "x"; }
  WithOptions([&](TFormOptions* options) {
    options->Tabs()->setCurrentIndex(7);
    EXPECT_FALSE(options->DownloadButton(1)->isEnabled());
    for (int pack = 2; pack <= 9; ++pack) EXPECT_TRUE(options->DownloadButton(pack)->isEnabled()) << pack;
    EXPECT_EQ(options->DownloadButton(2)->toolTip(), "Download ZelCards06B.dll");
    // Nine pack buttons plus three, one, one and one more, fifteen in all.
    EXPECT_EQ(options->DownloadButtons().size(), 9 + 3 + 1 + 1 + 1);
    ClickRadio(options->RadioSource(1));
    EXPECT_FALSE(window_->CurrentSettings().RadioServerFirst);
    ClickRadio(options->RadioSource(0));
    EXPECT_TRUE(window_->CurrentSettings().RadioServerFirst);
  });
}

TEST_F(OptionsWindow, DesignsNeedingTheGraphicsPackFallBack) {
  OpenMain();
  WithOptions([&](TFormOptions* options) {
    // Tab 8 holds the dialog designs. Entries 1 to 3 need the graphics pack, so each choice falls
    // back to entry 0 (style 2, light), and the header keeps its plain height.
    options->Tabs()->setCurrentIndex(8);
    const int plainHeight = options->Header()->height();
    for (int entry = 1; entry <= 3; ++entry) {
      QString shown;
      AnswerNextModal<TFormLink>([&](TFormLink* notice) {
        shown = notice->Line(1)->text();
        notice->accept();
      });
      Choose(options->DialogDesignList(), entry);
      EXPECT_EQ(shown, "Can`t find the file ZelCGraph1.dll") << entry;
      EXPECT_EQ(options->DialogDesignList()->currentIndex(), 0);
      EXPECT_EQ(window_->CurrentSettings().DialogStyle, 2);
      EXPECT_FALSE(window_->CurrentSettings().DialogDark);
      EXPECT_EQ(options->Header()->height(), plainHeight);
    }
  });
}

TEST_F(OptionsWindow, TheLastTabAndLanguageStay) {
  OpenMain();
  WithOptions([&](TFormOptions* options) {
    // SetUp forgot the tab, so the first window opens on 0; the second opens on 5 because the
    // choice is remembered across windows.
    EXPECT_EQ(options->Tabs()->currentIndex(), 0);
    options->Tabs()->setCurrentIndex(5);
    Choose(options->LanguageList(), 2);
    EXPECT_EQ(window_->CurrentSettings().Language, 2);
  });
  WithOptions([&](TFormOptions* options) {
    EXPECT_EQ(options->Tabs()->currentIndex(), 5);
    // Language 0 relabels the window, so the title and tab texts switch to the English ones.
    Choose(options->LanguageList(), 0);
    EXPECT_EQ(options->windowTitle(), "Options");
    EXPECT_EQ(options->Tabs()->tabText(2), "Decks");
  });
}

TEST_F(OptionsWindow, PassportOpensFromTheGeneralTab) {
  OpenMain();
  WithOptions([&](TFormOptions* options) {
    auto* button = options->findChild<QPushButton*>("Button4");
    ASSERT_TRUE(button && button->isEnabled());
    bool answered = false;
    AnswerNextModal<TFormServerInfo>([&](TFormServerInfo* passport) {
      // Continent entry 4 is stored as code 5-000: continent number entry plus one, country 0
      // (Unknown).
      passport->ContinentBox()->setCurrentIndex(4);
      answered = true;
      QTest::keyClick(passport, Qt::Key_Escape);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(answered);
    EXPECT_EQ(window_->CurrentSettings().CountryCode, "5-000");
  });
}

}  // namespace
// Three real packs are copied next to the game folder. For each face set, the preview must equal
// four cards drawn by PackPictures, the same loader the table uses.
TEST_F(OptionsWindow, ThePreviewDrawsEveryDeckAsTheTableDoes) {
  std::filesystem::create_directories(root_);
  for (const char* pack : {"ZelCards06A.dll", "ZelCards06B.dll", "ZelCards06C.dll"}) {
    ASSERT_TRUE(std::filesystem::copy_file(std::filesystem::path(CORVANE_PACK_DIR) / pack, root_ / pack));
  }
  OpenMain();
  // Sets of packs A and C and the built-in set: the jack of hearts to the ace of spades.
  for (const int set : {2, 14, 41, 0}) {
    SCOPED_TRACE(set);
    WithOptions([&](TFormOptions* options) {
      options->Tabs()->setCurrentIndex(1);
      Choose(options->FaceSetList(), set);
      ASSERT_EQ(window_->CurrentSettings().CardFaceSet, set);
      const QImage shown = options->Preview()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
      PackPictures table(paths_);
      ResourceChoice choice;
      choice.cardFaceSet = set;
      // An empty list of missing files means every pack this set needs was found.
      ASSERT_TRUE(table.Load(choice, QSize(760, 500)).files.empty());
      QImage expected(shown.size(), QImage::Format_ARGB32);
      expected.fill(Qt::transparent);
      {
        QPainter p(&expected);
        // k from 0 to 3 gives MakeCard(6,1) to MakeCard(9,4). Each face is 69 wide and placed at x
        // 0, 63, 126 and 189, so neighbours overlap by 6 pixels.
        for (int k = 0; k < 4; ++k) p.drawPixmap(63 * k, 0, table.Face(MakeCard(6 + k, 1 + k), QSize(69, 94)));
      }
      // The same pixels, up to the rounding of the half-transparent corners on their way
      // through a pixmap.
      int differing = 0;
      for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
          const QColor a = shown.pixelColor(x, y);
          const QColor b = expected.pixelColor(x, y);
          // A pixel counts as different only when some channel is off by more than 3.
          differing += std::abs(a.red() - b.red()) > 3 || std::abs(a.green() - b.green()) > 3 ||
                       std::abs(a.blue() - b.blue()) > 3 || std::abs(a.alpha() - b.alpha()) > 3;
        }
      }
      EXPECT_EQ(differing, 0);
    });
  }
}

}  // namespace corvane
