// Every control of the options window, walked with the real main window behind it: each one
// must change what the program does or shows, not only the setting it writes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "net/password_dialog.h"
#include "online/passport_window.h"
#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "settings/options_rules.h"
#include "settings/options_window.h"
#include "settings/settings_file.h"
#include "settings/touch_effect.h"
#include "settings/window_design.h"
#include "records/record_windows.h"
#include "table/game_cursors.h"
#include "table/main_window.h"
#include "table/speed_window.h"
#include "tests/support/modal.h"
#include "tests/support/temp_folders.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

using test::AnswerNextModal;
using test::WaitFor;

class OptionsEffects : public test::TempRoot {
 protected:
  void TearDown() override {
    window_.reset();
    TempRoot::TearDown();
  }

  void Open(const Settings& settings) {
    for (const char* pack : {"ZelCards06A.dll", "ZelCards06B.dll", "ZelBackG03.dll", "ZelCGraph1.dll"}) {
      ASSERT_TRUE(std::filesystem::copy_file(std::filesystem::path(CORVANE_PACK_DIR) / pack, root_ / pack));
    }
    ASSERT_TRUE(PrepareGameFolder(paths_));
    ASSERT_TRUE(SaveSettings(paths_, settings));
    TForm1::Setup setup;
    setup.paths = paths_;
    // Which effects the program asks for: the player looks up an effect the first time it plays.
    setup.sounds = [this](const QString& name) {
      requested_ << name;
      return QString();
    };
    window_ = std::make_unique<TForm1>(std::move(setup));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(WaitFor([&] { return window_->Started(); }));
    QTest::keyClick(window_.get(), Qt::Key_Space);
    ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
  }

  // The window's picture away from the clocks, which change on their own.
  QImage Shot(QRect area = QRect(200, 440, 360, 50)) const { return window_->grab(area).toImage(); }
  QImage Face() { return window_->Scene().pictures->Face(MakeCard(9, 4), QSize(69, 94)).toImage(); }
  QImage Back() { return window_->Scene().pictures->Back(QSize(69, 94)).toImage(); }
  QPushButton* MenuButton(const char* name) const { return window_->findChild<QPushButton*>(name); }

  std::unique_ptr<TForm1> window_;
  QStringList requested_;
};

// A list's effect: each entry is chosen in turn, and the program must look different after it.
template <typename Look>
void ExpectEveryEntryChanges(QComboBox* list, const std::vector<int>& entries, Look look) {
  for (const int entry : entries) {
    SCOPED_TRACE(entry);
    const auto before = look();
    list->setCurrentIndex(entry);
    EXPECT_NE(look(), before);
  }
}

void Toggle(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// A frame of one of the program's GIF animations.
QImage GifFrame(const char* name, int frame) {
  const auto data = ResourceContainer::BuiltIn()->Data(name);
  if (!data) return QImage();
  QBuffer buffer;
  buffer.setData(*data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QImage picture;
  for (int k = 0; k <= frame && reader.canRead(); ++k) picture = reader.read();
  return picture;
}

// The touch effect playing over a window: while it shows, its area looks different from
// the same area once it has gone.
void ExpectTouchEffectOver(QWidget* window) {
  auto* effect = window->findChild<TouchEffect*>();
  ASSERT_NE(effect, nullptr) << "no touch effect";
  const QRect area = effect->geometry();
  const QImage during = window->grab(area).toImage();
  ASSERT_TRUE(WaitFor([&] { return window->findChild<TouchEffect*>() == nullptr; }));
  EXPECT_NE(window->grab(area).toImage(), during);
}

TEST_F(OptionsEffects, EveryControlOfTheOptionsWindowChangesTheProgram) {
  Settings settings;
  settings.SoundOn = false;  // sound comes on in the walk
  Open(settings);
  std::map<QString, std::function<void(TFormOptions*, QWidget*)>> effects;

  // General tab.
  effects["ComboBoxLan"] = [&](TFormOptions*, QWidget* w) {
    auto* list = qobject_cast<QComboBox*>(w);
    for (const int language : {1, 5, 9, 0}) {
      list->setCurrentIndex(language);
      EXPECT_EQ(MenuButton("Button10")->text(), Tr(WordId::Options, language));
      EXPECT_EQ(MenuButton("Button11")->text(), Tr(WordId::Exit, language));
    }
  };
  effects["ComboBoxWSize"] = [&](TFormOptions*, QWidget* w) {
    auto* list = qobject_cast<QComboBox*>(w);
    ASSERT_GE(list->count(), 2);
    list->setCurrentIndex(1);  // full screen
    EXPECT_EQ(window_->size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    list->setCurrentIndex(0);
    EXPECT_EQ(window_->size(), QSize(760, 500));
  };
  effects["CheckBoxNet"] = [&](TFormOptions*, QWidget* w) {
    // The network club: its own picture over the list.
    const QRect title(245, 4, 270, 110);
    const QImage local = Shot(title);
    Toggle(qobject_cast<QAbstractButton*>(w));
    EXPECT_TRUE(window_->CurrentSettings().NetworkGame);
    EXPECT_NE(Shot(title), local);
    Toggle(qobject_cast<QAbstractButton*>(w));
    EXPECT_EQ(Shot(title), local);
  };
  effects["CheckBox1"] = [&](TFormOptions* options, QWidget* w) {
    auto* passport = options->findChild<QPushButton*>("Button4");
    AnswerNextModal<TFormServerInfo>([](TFormServerInfo* p) { QTest::keyClick(p, Qt::Key_Escape); });
    QTest::mouseClick(passport, Qt::LeftButton);
    EXPECT_FALSE(requested_.contains("WOpenFo")) << "sound off plays nothing";
    Toggle(qobject_cast<QAbstractButton*>(w));
    ASSERT_TRUE(window_->CurrentSettings().SoundOn);
    AnswerNextModal<TFormServerInfo>([](TFormServerInfo* p) { QTest::keyClick(p, Qt::Key_Escape); });
    QTest::mouseClick(passport, Qt::LeftButton);
    EXPECT_TRUE(requested_.contains("WOpenFo")) << "the passport button sounds once sound is on";
  };
  effects["Button4"] = [&](TFormOptions*, QWidget* w) {
    bool opened = false;
    AnswerNextModal<TFormServerInfo>([&](TFormServerInfo* p) {
      opened = true;
      QTest::keyClick(p, Qt::Key_Escape);
    });
    QTest::mouseClick(qobject_cast<QPushButton*>(w), Qt::LeftButton);
    EXPECT_TRUE(opened);
  };
  effects["CheckBoxCur"] = [&](TFormOptions* options, QWidget* w) {
    // The program's red arrow, or the desktop's, on the main window and the options window.
    ASSERT_TRUE(window_->CurrentSettings().OwnCursor);
    EXPECT_EQ(window_->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(options->cursor().shape(), Qt::BitmapCursor);
    Toggle(qobject_cast<QAbstractButton*>(w));
    EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(options->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(window_->Cursors().Own());
    Toggle(qobject_cast<QAbstractButton*>(w));
    EXPECT_EQ(window_->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(options->cursor().shape(), Qt::BitmapCursor);
  };
  effects["CheckBoxBut"] = [&](TFormOptions*, QWidget* w) {
    const QImage plain = MenuButton("Button9")->grab().toImage();
    Toggle(qobject_cast<QAbstractButton*>(w));
    const QImage card = MenuButton("Button9")->grab().toImage();
    EXPECT_NE(card, plain);
    Toggle(qobject_cast<QAbstractButton*>(w));
    EXPECT_NE(MenuButton("Button9")->grab().toImage(), card);
  };
  effects["Button3"] = [&](TFormOptions*, QWidget* w) {
    const int speed = window_->CurrentSettings().FlightSpeed == 2 ? 5 : 2;
    AnswerNextModal<TFormSpeed>([speed](TFormSpeed* window) {
      window->TrackBar()->setValue(speed);
      window->findChild<QPushButton*>("ButtonOk")->click();
    });
    QTest::mouseClick(qobject_cast<QPushButton*>(w), Qt::LeftButton);
    EXPECT_EQ(window_->CurrentSettings().FlightSpeed, speed);
    EXPECT_TRUE(qobject_cast<QPushButton*>(w)->text().endsWith("=" + QString::number(speed)));
  };

  // Cards and decks: the pictures the table draws.
  effects["ComboBox1"] = [&](TFormOptions*, QWidget* w) {
    ExpectEveryEntryChanges(qobject_cast<QComboBox*>(w), {2, 14, 0}, [&] { return Face(); });
  };
  effects["ComboBox2"] = [&](TFormOptions*, QWidget* w) {
    ExpectEveryEntryChanges(qobject_cast<QComboBox*>(w), {3, 5, 0}, [&] { return Back(); });
  };

  // Fonts: the main window's buttons and club list.
  effects["ComboBoxFont"] = [&](TFormOptions* options, QWidget* w) {
    auto* roles = qobject_cast<QComboBox*>(w);
    auto* names = options->findChild<QFontComboBox*>("FontComboBox1");
    auto* scale = options->findChild<QSpinBox*>("SpinEdit1");
    struct Role {
      int index;
      QWidget* shows;
    };
    for (const Role role : {Role{0, MenuButton("Button9")}, Role{2, window_->ClubButton(1)}}) {
      SCOPED_TRACE(role.index);
      roles->setCurrentIndex(role.index);
      const QFont before = role.shows->font();
      scale->setValue(150);
      EXPECT_GT(role.shows->font().pixelSize(), before.pixelSize());
      names->setCurrentFont(QFont("DejaVu Serif"));
      EXPECT_NE(role.shows->font().family(), before.family());
    }
  };
  effects["FontComboBox1"] = [](TFormOptions*, QWidget*) {};  // walked with the role list
  effects["SpinEdit1"] = [](TFormOptions*, QWidget*) {};      // walked with the role list
  effects["Button2"] = [&](TFormOptions*, QWidget* w) {
    QTest::mouseClick(qobject_cast<QPushButton*>(w), Qt::LeftButton);
    EXPECT_EQ(MenuButton("Button9")->font().family(), QFont(QStringLiteral("Comic Sans MS")).family());
    EXPECT_EQ(window_->ClubButton(1)->font().pixelSize(), ButtonFontHeight(15, 100, 1.0, true));
  };

  // Background: the window's picture.
  effects["ComboBoxBG1"] = [&](TFormOptions*, QWidget* w) {
    ExpectEveryEntryChanges(qobject_cast<QComboBox*>(w), {0, 3, 1}, [&] { return Shot(); });
  };
  effects["ComboBoxBG2"] = [&](TFormOptions*, QWidget* w) {
    auto* list = qobject_cast<QComboBox*>(w);
    if (!list->isEnabled()) return;
    ExpectEveryEntryChanges(list, {2, 0}, [&] { return Shot(); });
  };

  // Window animations: the options window's own "GOpt" plays, or stands on its frame 35.
  effects["CheckBox3"] = [&](TFormOptions* options, QWidget* w) {
    ASSERT_NE(options->Animation()->movie(), nullptr);
    EXPECT_EQ(options->Animation()->movie()->state(), QMovie::Running);
    Toggle(qobject_cast<QAbstractButton*>(w));
    EXPECT_FALSE(window_->CurrentSettings().GifAnimation);
    EXPECT_EQ(options->Animation()->movie(), nullptr);
    // Premultiplied on both sides: the transparent ground compares as one.
    EXPECT_EQ(options->Animation()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              GifFrame("GOpt", 35).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    Toggle(qobject_cast<QAbstractButton*>(w));
    ASSERT_NE(options->Animation()->movie(), nullptr);
    EXPECT_EQ(options->Animation()->movie()->state(), QMovie::Running);
  };
  // Designs, with the graphics pack: the purple menu background, and the header and ground of
  // the auxiliary windows.
  effects["ComboBoxD1"] = [&](TFormOptions*, QWidget* w) {
    auto* list = qobject_cast<QComboBox*>(w);
    const QImage plain = Shot();
    list->setCurrentIndex(1);
    EXPECT_EQ(window_->CurrentSettings().MenuDesign, 1);
    EXPECT_NE(Shot(), plain);
    list->setCurrentIndex(0);
    EXPECT_EQ(Shot(), plain);
  };
  effects["ComboBoxD3"] = [&](TFormOptions* options, QWidget* w) {
    auto* list = qobject_cast<QComboBox*>(w);
    const int designs[] = {1, 3, 4, 2};  // the header's design after entries 1, 2, 3, 0
    QImage before = options->Header()->grab().toImage();
    for (int entry : {1, 2, 3, 0}) {
      SCOPED_TRACE(entry);
      list->setCurrentIndex(entry);
      EXPECT_EQ(options->Header()->Design(), designs[entry == 0 ? 3 : entry - 1]);
      const QImage now = options->Header()->grab().toImage();
      EXPECT_NE(now, before);
      before = now;
      // A window opened now takes the same design: the purple one paints its whole ground.
      TFormEndGame later(0, 0, 10, TFormEndGame::Mode::Computer);
      later.resize(later.size());
      const QImage shot = later.grab().toImage();
      EXPECT_EQ(QColor(shot.pixel(later.width() - 6, later.height() / 2)) == QColor(245, 240, 225), entry != 3);
    }
  };
  // The touch effect on buttons: a press on a button plays it over the window.
  effects["CheckBoxD1"] = [&](TFormOptions* options, QWidget* w) {
    auto* box = qobject_cast<QAbstractButton*>(w);
    ASSERT_TRUE(box->isEnabled());
    ASSERT_TRUE(box->isChecked());
    Toggle(box);  // pressed while the effect is on
    EXPECT_FALSE(window_->CurrentSettings().TouchButtons);
    ExpectTouchEffectOver(options);
    Toggle(box);  // pressed while it is off
    EXPECT_EQ(options->findChild<TouchEffect*>(), nullptr);
    EXPECT_TRUE(window_->CurrentSettings().TouchButtons);
  };

  // Controls whose effect is not yet in the program or shows only in a game; kept here so the
  // walk fails when a control is added without a check.
  const std::set<QString> notWalked = {
      "CheckBox2",                                     // music: no music player yet
      "CheckBox4",                                     // flying cards: see MotionWindowTest
      "CheckBox5",                                     // hints: outlines on the table
      "CheckBoxStrong",                                // the next game's computer players
      "CheckBoxSG1",    "ComboBoxSG1", "SpinEditSG1",  // recording: at the next deal
      "ComboBoxD2",                                    // the table design: not drawn differently yet
      "CheckBoxD2",                                    // touch on cards: in a game, see below
  };

  std::set<QString> walked;
  std::set<QString> unknown;
  AnswerNextModal<TFormOptions>([&](TFormOptions* options) {
    test::Messages messages;  // packs that are not there are told and fall back
    for (int tab = 0; tab < options->Tabs()->count(); ++tab) {
      options->Tabs()->setCurrentIndex(tab);
      QWidget* page = options->Tabs()->widget(tab);
      for (QWidget* w : page->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        const bool control =
            qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QSpinBox*>(w);
        if (!control || name.isEmpty() || name.startsWith("qt_") || w->parent() == nullptr) continue;
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;  // the list's own parts
        if (options->DownloadButtons().contains(qobject_cast<QPushButton*>(w))) continue;
        if (qobject_cast<QRadioButton*>(w)) continue;  // grouped choices: after the walk
        auto effect = effects.find(name);
        if (effect == effects.end()) {
          if (!notWalked.count(name)) unknown.insert(name);
          continue;
        }
        SCOPED_TRACE(name.toStdString());
        walked.insert(name);
        effect->second(options, w);
      }
    }
    // The decks' modification: "Always one" deals every hand with the seventh back.
    options->Tabs()->setCurrentIndex(2);
    options->BackSetList()->setCurrentIndex(0);
    ASSERT_TRUE(options->Modification(1)->isEnabled());
    QTest::mouseClick(options->Modification(1), Qt::LeftButton, {}, QPoint(8, options->Modification(1)->height() / 2));
    EXPECT_TRUE(window_->CurrentSettings().FixedCardBack);
    const QImage seventh = ResourceContainer::BuiltIn()
                               ->Picture(BackPictureName(0, 7, 1, true))
                               .convertToFormat(QImage::Format_ARGB32)
                               .scaled(69, 94, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ(Back().convertToFormat(QImage::Format_ARGB32), seventh);
    // The radio's source list (RGRadio) is not walked: the radio is not in the program yet.
    QTest::keyClick(options, Qt::Key_Escape);
  });
  QTest::mouseClick(MenuButton("Button10"), Qt::LeftButton);
  for (const auto& [name, effect] : effects) EXPECT_TRUE(walked.count(name)) << name.toStdString() << " not found";
  EXPECT_TRUE(unknown.empty()) << "controls without a check: "
                               << QStringList(unknown.begin(), unknown.end()).join(", ").toStdString();
}

TEST_F(OptionsEffects, TheProgramsHandCursorRunsThroughAllItsFrames) {
  Settings settings;
  Open(settings);
  AnswerNextModal<TFormPassword>([](TFormPassword* dialog) {
    dialog->NameBox()->clear();
    QTest::keyClicks(dialog->NameBox(), "Hand");
    QTest::keyClicks(dialog->PasswordBox(), "pw");
    QTest::keyClicks(dialog->RepeatBox(), "pw");
    QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
  });
  QTest::mouseClick(window_->ClubButton(6), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
  // "To Begin"; the holder of the nine of diamonds opens.
  QTest::mouseClick(window_->Button7(), Qt::LeftButton);
  const HandState& s = window_->State();
  int place = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (s.Turn != kLocalSeat || window_->Gate().Held() || window_->Gate().Pending() > 0) return false;
    for (int p = 1; p <= s.CardCount[kLocalSeat] && place == 0; ++p) {
      if (window_->Engine().PlayerMayLay(p)) place = p;
    }
    if (place == 0 && window_->Button7()->isEnabled()) QTest::mouseClick(window_->Button7(), Qt::LeftButton);
    return place != 0;
  }));
  QTest::mouseMove(window_.get(), window_->CardCentre(kLocalSeat, place));
  ASSERT_TRUE(WaitFor([&] { return window_->Cursors().HandShown(); }));
  ASSERT_GT(window_->Cursors().HandFrames(), 1);
  std::set<qint64> pictures;
  std::set<int> frames;
  ASSERT_TRUE(WaitFor(
      [&] {
        frames.insert(window_->Cursors().HandFrame());
        pictures.insert(window_->cursor().pixmap().cacheKey());
        return static_cast<int>(frames.size()) == window_->Cursors().HandFrames();
      },
      10000));
  EXPECT_EQ(static_cast<int>(pictures.size()), window_->Cursors().HandFrames());
  EXPECT_EQ(window_->cursor().shape(), Qt::BitmapCursor);
  // Off the card the arrow comes back and the animation stops.
  QTest::mouseMove(window_.get(), QPoint(5, 5));
  EXPECT_FALSE(window_->Cursors().HandShown());
  EXPECT_EQ(window_->Cursors().HandFrame(), 0);
}

// The touch effect on cards: a press on a card of the player's hand plays it over the table,
// with the graphics pack and the setting on; never with the setting off.
TEST_F(OptionsEffects, APressOnACardPlaysTheTouchEffect) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    Settings settings;
    settings.TouchCards = on;
    settings.TouchButtons = false;
    if (!on) {
      window_.reset();
      std::filesystem::remove_all(root_);
      std::filesystem::create_directories(root_);
    }
    Open(settings);
    AnswerNextModal<TFormPassword>([](TFormPassword* dialog) {
      dialog->NameBox()->clear();
      QTest::keyClicks(dialog->NameBox(), "Touch");
      QTest::keyClicks(dialog->PasswordBox(), "pw");
      QTest::keyClicks(dialog->RepeatBox(), "pw");
      QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
    });
    QTest::mouseClick(window_->ClubButton(6), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
    ASSERT_EQ(window_->findChild<TouchEffect*>(), nullptr);
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, window_->CardCentre(kLocalSeat, 1));
    if (on) {
      ExpectTouchEffectOver(window_.get());
    } else {
      EXPECT_EQ(window_->findChild<TouchEffect*>(), nullptr);
    }
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, window_->CardCentre(kLocalSeat, 1));
  }
}

TEST_F(OptionsEffects, PasswordsShowAsHashes) {
  Open(Settings{});
  QString shown;
  AnswerNextModal<TFormPassword>([&](TFormPassword* dialog) {
    QTest::keyClicks(dialog->PasswordBox(), "pass");
    shown = dialog->PasswordBox()->displayText();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QTest::mouseClick(window_->ClubButton(6), Qt::LeftButton);
  EXPECT_EQ(shown, "####");
}

}  // namespace
}  // namespace corvane
