// What the player meets around the table in the real window, offscreen: the words on message
// box buttons, the cursor after a card is laid, the counter's hint, and the recording saved with
// the booked result.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>

#include <filesystem>
#include <functional>

#include "engine/rules.h"
#include "extras/help_window.h"
#include "net/password_dialog.h"
#include "settings/options_window.h"
#include "settings/settings_file.h"
#include "table/game_recording.h"
#include "table/main_window.h"
#include "tests/support/modal.h"
#include "tests/support/temp_folders.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

using test::AnswerNextModal;
using test::WaitFor;

// Drives the real table window offscreen over a temporary game folder. Each test opens the window
// through Open, then uses the helpers to deal, wait for the game to settle and click cards or
// buttons, reading state through the window's accessors.
class TableHints : public test::TempRoot {
 protected:
  void TearDown() override {
    // The window is destroyed before the temporary folders it was given are removed. The language
    // test calls TearDown and SetUp by hand between cases, so window_ must be left empty here.
    window_.reset();
    TempRoot::TearDown();
  }

  void Open(const Settings& settings) {
    // The folder and the settings file are written before the window is built, so the window
    // starts from these settings; the language check below confirms they were read.
    ASSERT_TRUE(PrepareGameFolder(paths_));
    ASSERT_TRUE(SaveSettings(paths_, settings));
    TForm1::Setup setup;
    setup.paths = paths_;
    setup.seed = 11;
    window_ = std::make_unique<TForm1>(std::move(setup));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(WaitFor([&] { return window_->Started(); }));
    ASSERT_EQ(window_->CurrentSettings().Language, settings.Language);
    // After start-up, a Space key press is expected to leave the window on the menu screen.
    QTest::keyClick(window_.get(), Qt::Key_Space);
    ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
  }

  void Deal(const QString& name = QStringLiteral("Hinted")) {
    // The answer is registered before the click that opens the name dialog, because the modal
    // dialog runs inside that click. Matching passwords followed by Return in the last box submit
    // it.
    AnswerNextModal<TFormPassword>([name](TFormPassword* dialog) {
      // Cleared first so the typed name replaces whatever the box already holds.
      dialog->NameBox()->clear();
      QTest::keyClicks(dialog->NameBox(), name);
      QTest::keyClicks(dialog->PasswordBox(), "pw");
      QTest::keyClicks(dialog->RepeatBox(), "pw");
      QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
    });
    QTest::mouseClick(window_->ClubButton(6), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
  }

  // The helpers click only when this holds: the window's gate is not held and has no pending
  // steps.
  bool Settled() const { return !window_->Gate().Held() && window_->Gate().Pending() == 0; }

  // The place of the player's first card that may be laid now, 0 for none.
  int PlayablePlace() const {
    const HandState& s = window_->State();
    // Places count from 1 up to the player's card count. The engine decides each one, so the
    // answer follows the current turn.
    for (int place = 1; place <= s.CardCount[kLocalSeat]; ++place) {
      if (window_->Engine().PlayerMayLay(place)) return place;
    }
    return 0;
  }

  // Through "To Begin" to the player's first turn with a card to lay (passing meanwhile).
  void UntilPlayerMayLay() {
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    // The first click is "To Begin". The predicate below runs on every poll, so it also passes
    // (Button7 again) whenever it is the player's turn and no card may be laid.
    QTest::mouseClick(window_->Button7(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] {
      if (!Settled() || window_->State().Turn != kLocalSeat) return false;
      if (PlayablePlace() != 0) return true;
      if (window_->Button7()->isEnabled()) QTest::mouseClick(window_->Button7(), Qt::LeftButton);
      return false;
    }));
  }

  void PlayToHandOver() {
    // s is a reference, so every poll sees the live state. On each of the player's settled turns
    // this lays the first playable card by clicking its centre, or passes. The final wait lets the
    // last steps finish, so the next click is not lost.
    const HandState& s = window_->State();
    ASSERT_TRUE(WaitFor([&] {
      if (s.Turn == kTurnHandOver) return true;
      if (s.Turn != kLocalSeat || !Settled()) return false;
      if (const int place = PlayablePlace()) {
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, window_->CardCentre(kLocalSeat, place));
      } else if (window_->Button7()->isEnabled()) {
        QTest::mouseClick(window_->Button7(), Qt::LeftButton);
      }
      return false;
    }));
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
  }

  QAction* MenuCommand(WordId word, int language) const {
    for (QAction* action : window_->PopupMenu1()->actions()) {
      // Matched by translated text, so the language must be the window's own. Returns null when no
      // command has that text.
      if (action->text() == Tr(word, language)) return action;
    }
    return nullptr;
  }

  // Sends the window the tool-tip request the platform sends when the mouse rests at `at`.
  void RestMouseAt(QPoint at) {
    // Carries both the window-local and the global position; sendEvent delivers it at once,
    // without waiting for the event loop.
    QHelpEvent help(QEvent::ToolTip, at, window_->mapToGlobal(at));
    QApplication::sendEvent(window_.get(), &help);
  }

  std::unique_ptr<TForm1> window_;
};

TEST_F(TableHints, MessageBoxButtonsSpeakTheInterfaceLanguage) {
  struct Case {
    int language;
  };
  // Languages 1, 5 and 9. Each case rebuilds the fixture, so it gets a fresh folder and a window
  // started in that language.
  for (const Case c : {Case{1}, Case{5}, Case{9}}) {
    SCOPED_TRACE(c.language);
    TearDown();
    SetUp();
    Settings settings;
    settings.Language = c.language;
    Open(settings);
    Deal();
    // "Exit to menu" asks yes or no; no keeps the game.
    QStringList captions;
    // The captions are read before No is clicked, because the box closes with the click.
    AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
      captions << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
      box->button(QMessageBox::No)->click();
    });
    QAction* leave = MenuCommand(WordId::ExitToMenu, c.language);
    ASSERT_NE(leave, nullptr);
    leave->trigger();
    // No was chosen, so the game must still be on the table.
    EXPECT_EQ(captions, QStringList({Tr(WordId::Yes, c.language), Tr(WordId::No, c.language)}));
    EXPECT_EQ(window_->CurrentScreen(), Screen::Table);
    // A new name is told in a box with one button.
    AnswerNextModal<TFormPassword>([](TFormPassword* dialog) {
      dialog->NameBox()->clear();
      QTest::keyClicks(dialog->NameBox(), "Renamed");
      QTest::keyClicks(dialog->PasswordBox(), "pw");
      QTest::keyClicks(dialog->RepeatBox(), "pw");
      QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
    });
    // Both answers are set up before the trigger: one for the name dialog and one for the box that
    // follows it.
    QString ok;
    QString text;
    AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      ok = box->button(QMessageBox::Ok)->text();
      box->button(QMessageBox::Ok)->click();
    });
    QAction* rename = MenuCommand(WordId::ChangeName, c.language);
    ASSERT_NE(rename, nullptr);
    rename->trigger();
    // Only the start is compared, since the box's text may go on past the translated phrase.
    EXPECT_TRUE(text.startsWith(Tr(WordId::NameChanged, c.language))) << text.toStdString();
    EXPECT_EQ(ok, Tr(WordId::Ok, c.language));
  }
  // Guards against a vacuous comparison: in language 1 the translated Yes must differ from the
  // English word.
  EXPECT_NE(Tr(WordId::Yes, 1), QStringLiteral("Yes"));
}

TEST_F(TableHints, TheWelcomeDialogsWarningSpeaksTheInterfaceLanguage) {
  Settings settings;
  settings.Language = 1;
  Open(settings);
  QString ok;
  bool warned = false;
  // The two passwords differ ("one" and "two"), so Return brings up a warning box. Its answer is
  // registered inside the dialog's answer, before that Return.
  AnswerNextModal<TFormPassword>([&](TFormPassword* dialog) {
    dialog->NameBox()->clear();
    QTest::keyClicks(dialog->NameBox(), "Pavel");
    QTest::keyClicks(dialog->PasswordBox(), "one");
    QTest::keyClicks(dialog->RepeatBox(), "two");
    AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
      warned = true;
      ok = box->button(QMessageBox::Ok)->text();
      box->button(QMessageBox::Ok)->click();
      // Queued with a zero delay so the Escape reaches the dialog only after the warning box has
      // closed. Escape cancels the dialog, which is why the window stays on the menu.
      QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
    });
    QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
  });
  QTest::mouseClick(window_->ClubButton(6), Qt::LeftButton);
  // Waits until the warning has been seen and no modal window is left open.
  ASSERT_TRUE(WaitFor([&] { return warned && QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(ok, Tr(WordId::Ok, 1));
  EXPECT_EQ(window_->CurrentScreen(), Screen::Menu);
}

TEST_F(TableHints, TheCursorFollowsTheGameRightAfterACardIsLaid) {
  Settings settings;
  settings.FlightSpeed = 6;
  settings.OwnCursor = false;  // the desktop's arrow and hand: their shapes tell them apart
  Open(settings);
  EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);
  Deal();
  UntilPlayerMayLay();
  const int place = PlayablePlace();
  const QPoint at = window_->CardCentre(kLocalSeat, place);
  QTest::mouseMove(window_.get(), at);
  // Over a card that may be laid, the cursor must change from the arrow.
  ASSERT_TRUE(WaitFor([&] { return window_->cursor().shape() != Qt::ArrowCursor; }))
      << "a card that may be laid shows the hand";
  const int before = window_->State().CardCount[kLocalSeat];
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(WaitFor([&] { return window_->State().CardCount[kLocalSeat] == before - 1; }));
  // The mouse has not moved; the player's turn is over, so no card under it may be laid.
  ASSERT_TRUE(WaitFor([&] { return window_->State().Turn != kLocalSeat || Settled(); }));
  // The cursor is checked only when the turn has moved on; a settled turn that is still the
  // player's is left unchecked.
  if (window_->State().Turn != kLocalSeat) {
    EXPECT_TRUE(WaitFor([&] { return window_->cursor().shape() == Qt::ArrowCursor; }, 5000));
  }
}

TEST_F(TableHints, TheCountersHintBelongsToTheCounterOnTheTableAlone) {
  Open(Settings{});
  Deal();
  // The hint must come from the tool-tip request at the counter, not from a tool tip set on the
  // window.
  EXPECT_TRUE(window_->toolTip().isEmpty()) << "no hint for the whole window";
  const QRect counter = window_->CounterRect();
  ASSERT_TRUE(window_->rect().contains(counter));
  RestMouseAt(counter.center());
  ASSERT_TRUE(WaitFor([] { return QToolTip::isVisible(); }, 5000));
  // The counter shows the window's KonCount out of 30.
  EXPECT_EQ(QToolTip::text(), "Game: " + QString::number(window_->State().KonCount) + " / 30");
  // A point near the bottom-left corner, away from the counter, must hide the hint.
  RestMouseAt(QPoint(5, window_->height() - 5));
  EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }, 5000));
  // Back on the menu nothing hints at the game.
  AnswerNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
  MenuCommand(WordId::ExitToMenu, 0)->trigger();
  ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
  // Same point as before; on the menu the window shows no hint there.
  RestMouseAt(counter.center());
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_TRUE(window_->toolTip().isEmpty());
}

TEST_F(TableHints, TheRecordingIsSavedWhenTheResultIsBooked) {
  Settings settings;
  // GifDelay is 200, while the last frame is expected to carry kLastFrameDelayMs instead.
  settings.SaveGif = true;
  settings.GifDelay = 200;
  settings.FlightSpeed = 6;
  Open(settings);
  Deal();
  UntilPlayerMayLay();
  PlayToHandOver();
  EXPECT_TRUE(window_->LastRecordingFile().isEmpty()) << "nothing is saved before the result";
  QTest::mouseClick(window_->Button7(), Qt::LeftButton);  // "Total of game"
  ASSERT_TRUE(WaitFor([&] { return window_->State().Turn == kTurnBooked && Settled(); }));
  const QString file = window_->LastRecordingFile();
  ASSERT_FALSE(file.isEmpty()) << "saved with the booked result, not at the next deal";
  QImageReader reader(file, "gif");
  // At least two frames, so the last frame is distinct from the first.
  ASSERT_GE(reader.imageCount(), 2);
  int lastDelay = 0;
  QImage frame;
  while (reader.read(&frame)) lastDelay = reader.nextImageDelay();
  EXPECT_EQ(lastDelay, kLastFrameDelayMs);
  // The next hand records a file of its own.
  EXPECT_TRUE(window_->Recording().Empty());
}

TEST_F(TableHints, F1AndTheWindowMenuOpenTheHelpAtTheTopicOfTheScreen) {
  Settings settings;
  settings.Language = 1;
  Open(settings);
  struct Seen {
    HelpTopic topic = HelpTopic::Rules;
    QString heading;
    QString title;
    // -1 marks a field left unset, so it can never pass the greater-than-zero check.
    int scrolled = -1;
  };
  // Registers an answer that records the help window's topic, heading, title and scroll position
  // and closes it with Escape, then runs open, which must bring the help window up.
  auto openHelp = [&](const std::function<void()>& open) {
    Seen seen;
    AnswerNextModal<TFormHelp>([&](TFormHelp* help) {
      seen.topic = help->Topic();
      seen.heading = help->ShownHeading();
      seen.title = help->windowTitle();
      seen.scrolled = help->Browser()->verticalScrollBar()->value();
      QTest::keyClick(help, Qt::Key_Escape);
    });
    open();
    return seen;
  };
  // In the options window F1 opens the options' topic.
  AnswerNextModal<TFormOptions>([&](TFormOptions* options) {
    // Nested inside the options window's answer: F1 pressed there must open the options topic.
    const Seen seen = openHelp([&] { QTest::keyClick(options, Qt::Key_F1); });
    EXPECT_EQ(seen.topic, HelpTopic::Options);
    EXPECT_EQ(seen.heading, QStringLiteral("Настройки"));
    QTest::keyClick(options, Qt::Key_Escape);
  });
  // The click on Button10 opens the options window answered above.
  QTest::mouseClick(window_->findChild<QPushButton*>("Button10"), Qt::LeftButton);
  const Seen menu = openHelp([&] { QTest::keyClick(window_.get(), Qt::Key_F1); });
  EXPECT_EQ(menu.topic, HelpTopic::Menu);
  EXPECT_EQ(menu.heading, QStringLiteral("Главное меню"));
  EXPECT_EQ(menu.title, Tr(WordId::Help, 1));
  EXPECT_GT(menu.scrolled, 0) << "the rules come first: the menu's topic lies further down";
  Deal();
  const Seen table = openHelp([&] { QTest::keyClick(window_.get(), Qt::Key_F1); });
  EXPECT_EQ(table.topic, HelpTopic::Table);
  EXPECT_EQ(table.heading, QStringLiteral("Игровой стол"));
  // The table topic lies further down the help document than the menu topic.
  EXPECT_GT(table.scrolled, menu.scrolled);
  // The window menu's Help command on the table opens the same topic that F1 does.
  const Seen fromMenu = openHelp([&] { MenuCommand(WordId::Help, 1)->trigger(); });
  EXPECT_EQ(fromMenu.topic, HelpTopic::Table);
  EXPECT_EQ(fromMenu.heading, table.heading);
}

TEST(HelpDocument, TheRulesAreWrittenInEveryLanguage) {
  QStringList headings;
  // Languages 0 to 9. Each one shows the rules first, and every heading must differ from the
  // others, so no language shows another language's rules.
  for (int language = 0; language < 10; ++language) {
    SCOPED_TRACE(language);
    TFormHelp help(language, HelpTopic::Rules);
    help.resize(560, 480);
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    const QString heading = help.ShownHeading();
    EXPECT_FALSE(heading.isEmpty());
    EXPECT_FALSE(headings.contains(heading)) << heading.toStdString() << ": the rules of another language";
    headings << heading;
    // Every topic can be reached in every language.
    for (const HelpTopic topic : {HelpTopic::Menu, HelpTopic::Table, HelpTopic::Options, HelpTopic::Records}) {
      // Each language's document has an anchor for every non-rules topic, so any topic can be
      // opened directly.
      EXPECT_TRUE(HelpDocument(language).contains("<a name=\"" + HelpAnchor(topic) + "\">"));
    }
  }
  // Every player reads about the windows in his language, with the buttons named as they show.
  for (int language = 1; language < 10; ++language) {
    SCOPED_TRACE(language);
    const QString document = HelpDocument(language);
    // The English menu heading must not appear in any translated document.
    EXPECT_FALSE(document.contains("The main menu"));
    for (const WordId button : {WordId::NewPlayer, WordId::ToBegin, WordId::ExitToMenu, WordId::TopTen})
      EXPECT_TRUE(document.contains(Tr(button, language))) << Tr(button, language).toStdString();
  }
}

TEST_F(TableHints, AClickOnTheTitleGoesRoundItsSevenColours) {
  Open(Settings{});
  // Window pixels covering the title and the picture under it; each click lands at (380, 40)
  // inside it.
  const QRect title(245, 4, 270, 106);  // the title and the club's picture under it
  const QImage first = window_->grab(title).toImage();
  std::vector<QImage> seen{first};
  // Six clicks step TitleColour from 2 to 7, and each picture must differ from every one seen
  // before.
  for (int variant = 2; variant <= 7; ++variant) {
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(380, 40));
    EXPECT_EQ(window_->CurrentSettings().TitleColour, variant);
    const QImage shown = window_->grab(title).toImage();
    for (const QImage& before : seen) EXPECT_NE(shown, before) << variant;
    seen.push_back(shown);
  }
  // A seventh click wraps back to colour 1, and the picture matches the first one exactly.
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(380, 40));
  EXPECT_EQ(window_->CurrentSettings().TitleColour, 1);
  EXPECT_EQ(window_->grab(title).toImage(), first);
}

}  // namespace
}  // namespace corvane
