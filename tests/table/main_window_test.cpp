// The real main window driven by mouse and key events, offscreen, in a game folder of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/codepage.h"
#include "engine/fixed_text.h"
#include "engine/rules.h"
#include "net/lan_lobby.h"
#include "net/lan_windows.h"
#include "net/password_dialog.h"
#include "online/passport_window.h"
#include "online/world_submit_window.h"
#include "records/history_store.h"
#include "records/record_windows.h"
#include "settings/settings_file.h"
#include "table/chat_strip.h"
#include "table/font_roles.h"
#include "table/main_window.h"
#include "table/menu_clocks.h"
#include "tests/net/lan_program.h"
#include "tests/support/file_faults.h"
#include "tests/support/modal.h"
#include "tests/support/temp_folders.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

using test::AnswerNextModal;
using test::WaitFor;

// Fixture for the main-window tests: the game folder lives under root_ and paths_ from
// test::TempRoot, and it owns the window under test plus every joining program that AddJoiner
// starts.
class MainWindowTest : public test::TempRoot {
 protected:
  // The joining programs are destroyed first, then the window, and only then the base teardown
  // runs, so none of them is still running when TempRoot::TearDown does its work.
  void TearDown() override {
    joiners_.clear();
    window_.reset();
    TempRoot::TearDown();
  }

  void Open() {
    // The fixed seed 2026 gives every run the same deal, so the mouse-played hands and the booked
    // scores can be repeated.
    TForm1::Setup setup;
    setup.paths = paths_;
    setup.seed = 2026;
    // LAN games listen only on the loopback address; the joiners and hosts in these tests all
    // connect through 127.0.0.1.
    setup.lanListenAddress = QHostAddress::LocalHost;
    window_ = std::make_unique<TForm1>(std::move(setup));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Open returns once Vesk.ini exists in the game folder. When a test called PrepareGameFolder
    // and SaveSettings before Open, the file is already there and this wait passes at once.
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(paths_.InGame("Vesk.ini")); }));
  }

  // Waits until every held step (waiting sounds, queued clicks) has run.
  void Settle() {
    // Both conditions must hold at the same moment. A gate that is not held can still have queued
    // steps, and a check made then would run before those steps.
    ASSERT_TRUE(WaitFor([&] { return !window_->Gate().Held() && window_->Gate().Pending() == 0; }));
  }
  void Click(QPushButton* button) {
    // Settling before the click keeps it from landing while earlier steps are still held. Settling
    // after it means the caller sees the click's effects, not a half-finished state.
    Settle();
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }

  // From the intro through "New Player" and the welcome dialog to a dealt hand.
  void StartNewPlayer(const QString& name, const QString& password) {
    // Space leaves the intro for the menu, which is where the club buttons live.
    QTest::keyClick(window_.get(), Qt::Key_Space);
    ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
    // The answer is set up before the click that opens the dialog, because the modal dialog runs
    // inside that click and the test cannot act until it closes.
    AnswerNextModal<TFormPassword>([name, password](TFormPassword* dialog) {
      // The name box is cleared first, since it can already hold a suggested name, and the typed
      // name would otherwise be appended to it.
      dialog->NameBox()->clear();
      QTest::keyClicks(dialog->NameBox(), name);
      QTest::keyClicks(dialog->PasswordBox(), password);
      QTest::keyClicks(dialog->RepeatBox(), password);
      QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
    });
    // Club button 6 is the "New Player" button; ExpectMainCaptions checks its caption against
    // WordId::NewPlayer.
    QTest::mouseClick(window_->ClubButton(6), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
    // A fresh game stops at the dealt phase and waits for "To Begin"; PlayHandWithTheMouse starts
    // from there.
    ASSERT_EQ(window_->State().Phase, kPhaseDealt);
  }

  // Plays the player's seat with the mouse until the hand is over.
  void PlayHandWithTheMouse() {
    // Button7 changes its caption with the phase: "To Begin" here, "Pass" during play, then "Total
    // of game" and "Next game".
    Click(window_->Button7());  // "To Begin"
    ASSERT_EQ(window_->State().Phase, kPhasePlay);
    const HandState& s = window_->State();
    // The polled lambda makes at most one move per call and returns false until the hand is over.
    // It does nothing while another seat is on turn or the gate still has steps.
    ASSERT_TRUE(WaitFor([&] {
      if (s.Turn == kTurnHandOver) return true;
      if (s.Turn != kLocalSeat || window_->Gate().Held() || window_->Gate().Pending() > 0) return false;
      // It clicks the lowest place whose card the table takes. For example, if places 1 and 2 are
      // refused and place 3 fits, it clicks the centre of place 3.
      for (int place = 1; place <= s.CardCount[kLocalSeat]; ++place) {
        if (CanLay(s, s.Hand[kLocalSeat][place])) {
          QTest::mouseClick(window_.get(), Qt::LeftButton, {}, window_->CardCentre(kLocalSeat, place));
          return false;
        }
      }
      // With no layable card the player passes, but only while Button7 is enabled; otherwise the
      // next poll tries again.
      if (window_->Button7()->isEnabled()) Click(window_->Button7());  // "Pass"
      return false;
    }));
    Settle();
  }

  // A joining program of its own (game folder, session, socket) that plays its seat itself.
  test::LanProgram& AddJoiner(const std::string& name, quint16 port) {
    // Each joiner gets its own folder root_/<name>, with its Vesk folder inside, so its settings
    // and club files never touch the host's.
    const std::filesystem::path folder = root_ / name;
    joiners_.push_back(
        std::make_unique<test::LanProgram>(GamePaths{(folder / "Vesk").string(), folder.string()}, name, 0));
    // The reference returned below stays valid when later joiners are added, because the vector
    // holds unique_ptrs and the programs themselves never move.
    joiners_.back()->Join(port);
    return *joiners_.back();
  }

  // In the host's waiting window: the joiners come, OK starts the game.
  void SeatJoiners(TFormWait* wait, quint16 port, int count) {
    // The first line of the waiting window shows the waiting text, and OK stays off until someone
    // has joined.
    EXPECT_EQ(wait->Line(1)->text(), "Expectation of connection of other players...");
    EXPECT_FALSE(wait->OkButton()->isEnabled());
    for (int j = 1; j <= count; ++j) {
      // The first joiner is named Ivan and the second Anna; the chat and drop-out tests rely on
      // these names.
      test::LanProgram& joiner = AddJoiner(j == 1 ? "Ivan" : "Anna", port);
      // The joiner's own link must reach phase 2 before the host's window is checked, so the
      // checks never look at a half-made connection.
      ASSERT_TRUE(WaitFor([&] { return joiner.link->Net().phase == 2; }));
      EXPECT_TRUE(wait->Line(j + 1)->isVisible());
      EXPECT_FALSE(wait->CancelButton()->isEnabled()) << "once somebody joined the host can only start";
    }
    // With one or two joiners, as the tests seat them, the fourth line stays hidden.
    EXPECT_FALSE(wait->Line(4)->isVisible());
    QTest::mouseClick(wait->OkButton(), Qt::LeftButton);
  }

  // Listening on port 0 lets the system pick a free port. The probe closes when it goes out of
  // scope, which leaves the port free for the window to listen on. The function returns 0 if
  // listening fails, and callers assert that it is not 0.
  static quint16 FreePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
  }

  std::unique_ptr<TForm1> window_;
  std::vector<std::unique_ptr<test::LanProgram>> joiners_;
};

TEST_F(MainWindowTest, SeededHandFromTheIntroToExitToMenuWritesTheClubAndTheHistory) {
  Open();
  StartNewPlayer("Ann", "pw");
  PlayHandWithTheMouse();
  // The score is read before booking, so it can be compared with the record that booking writes.
  const int playerScore = window_->State().Score[kLocalSeat];
  EXPECT_EQ(window_->Button7()->text(), "Total of game");
  Click(window_->Button7());
  EXPECT_EQ(window_->Button7()->text(), "Next game");
  ASSERT_TRUE(window_->Button8()->isEnabled());
  Click(window_->Button8());  // "Exit to menu"
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Menu; }));

  // The club file is checked on disk; lines[1] is the first member slot, as the slot loops below
  // that run from 1 to kClubSlots show.
  const ClubStartup club = CheckClubFileOnDisk(paths_.InGame("Vesk.clb"));
  ASSERT_EQ(club.state, ClubFileState::Ok);
  const auto record = ParsePlayerRecord(club.lines[1]);
  ASSERT_TRUE(record);
  EXPECT_EQ(TrimRight(record->Name), "Ann");
  EXPECT_EQ(record->KonCount, 1);
  EXPECT_EQ(record->Score, playerScore);
  // The password is stored right-padded with spaces, so "pw" comes back as five characters.
  EXPECT_EQ(record->Password, "pw   ");
  // After a single hand the stored rating equals that hand's score.
  EXPECT_DOUBLE_EQ(record->Rating, playerScore);
  // History file number 1 holds the game as a single row: the player's name, one hand, the hand's
  // score and kind 'L'. The network games below are booked with kind 'N'.
  const auto rows = ReadHistoryFileRows(paths_.InGame("History"), 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Ann");
  EXPECT_EQ(rows[0].hands, "1");
  EXPECT_EQ(rows[0].result, std::to_string(playerScore));
  EXPECT_EQ(rows[0].kind, 'L');
  // The menu lists the new member.
  EXPECT_TRUE(window_->ClubButton(1)->text().startsWith("Ann"));
}

TEST_F(MainWindowTest, AbandoningAGameRemovesTheRecord) {
  Open();
  // A member who already played: seed the club through a finished game.
  StartNewPlayer("Bob", "");
  PlayHandWithTheMouse();
  Click(window_->Button7());
  Click(window_->Button8());
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Menu; }));
  ASSERT_TRUE(ParsePlayerRecord(CheckClubFileOnDisk(paths_.InGame("Vesk.clb")).lines[1]));

  // Bob comes back with his password, then leaves through the context menu's "Exit to menu".
  AnswerNextModal<TFormPassword>([](TFormPassword* dialog) {
    // A returning member's name is fixed in the dialog; only the password is asked for.
    EXPECT_FALSE(dialog->NameBox()->isEnabled());
    QTest::keyClick(dialog->PasswordBox(), Qt::Key_Return);
  });
  QTest::mouseClick(window_->ClubButton(1), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
  // The leave question is answered Yes before the menu action fires, because the action blocks
  // inside the modal box.
  AnswerNextModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_TRUE(box->text().startsWith("You want to leave in the main menu?"));
    box->button(QMessageBox::Yes)->click();
  });
  QAction* quit = nullptr;
  // The context-menu action is found by its English caption, since the window runs in the default
  // language here.
  for (QAction* action : window_->PopupMenu1()->actions()) {
    if (action->text() == "Exit to menu") quit = action;
  }
  ASSERT_NE(quit, nullptr);
  ASSERT_TRUE(quit->isEnabled());
  quit->trigger();
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Menu; }));
  const ClubStartup club = CheckClubFileOnDisk(paths_.InGame("Vesk.clb"));
  ASSERT_EQ(club.state, ClubFileState::Ok);
  // Bob was the only member, so once his game is abandoned every slot of the club must be empty.
  for (int slot = 1; slot <= kClubSlots; ++slot) EXPECT_TRUE(IsEmptySlotLine(club.lines[slot])) << slot;
}

// Reads a whole file as raw bytes so files can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Counts the paints of the window that touch a given area.
class PaintCounter : public QObject {
 public:
  // Installs itself as an event filter on the window. It does not take ownership, so the counter
  // must not outlive the window it watches.
  PaintCounter(QWidget* window, QRect area) : area_(area) { window->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Only paints whose region reaches the watched area are counted; repaints elsewhere in the
    // window do not move the count.
    if (event->type() == QEvent::Paint && static_cast<QPaintEvent*>(event)->region().intersects(area_)) ++count;
    // Returning false lets every paint go on to the window unchanged.
    return false;
  }

 private:
  QRect area_;
};

// With the network club chosen in the options, its member plays and leaves: only "Vesk.net"
// changes, and the local club file keeps every byte. Back on the menu, the clocks run again.
class NetworkClubWindowTest : public MainWindowTest {
 protected:
  // Lena goes into the local club and Nina into the network club. Nina's record holds 3 hands and
  // a score of -6, and the later counts build on these numbers.
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(PrepareGameFolder(paths_));
    ASSERT_EQ(UpdateClubFile(paths_.InGame("Vesk.clb"),
                             [](ClubLines& lines) {
                               InsertRecord(lines, PlayerRecord{"Lena", 1.5, 4, 6, ""}, false);
                             }),
              ClubWrite::Written);
    ASSERT_EQ(UpdateClubFile(paths_.InGame("Vesk.net"),
                             [](ClubLines& lines) {
                               InsertRecord(lines, PlayerRecord{"Nina", -2, 3, -6, ""}, false);
                             }),
              ClubWrite::Written);
    Settings settings = LoadSettings(paths_).settings;
    settings.NetworkGame = true;
    // With NetworkGame on, the menu lists the network club, which is why slot 1 shows Nina rather
    // than Lena.
    ASSERT_TRUE(SaveSettings(paths_, settings));
    // This snapshot of the local club is what every network test compares against at its end.
    localClub_ = FileBytes(paths_.InGame("Vesk.clb"));
  }

  // Nina opens a network game on a free port of 127.0.0.1; `joiners` programs join it.
  void StartNina(int joiners = 1) {
    Open();
    QTest::keyClick(window_.get(), Qt::Key_Space);
    ASSERT_TRUE(window_->ClubButton(1)->text().startsWith("Nina"));
    const quint16 port = FreePort();
    ASSERT_NE(port, 0);
    // The waiting window opens from the Return pressed in the password dialog, so its answer is
    // set up inside this one before Return is pressed.
    AnswerNextModal<TFormPassword>([this, port, joiners](TFormPassword* dialog) {
      // Hosting is the default choice, and hosting needs no address, so the address box is off.
      EXPECT_TRUE(dialog->ServerChoice()->isChecked());
      EXPECT_FALSE(dialog->AddressBox()->isEnabled());
      // Selecting the whole box first makes the typed port replace the port that was there.
      dialog->PortBox()->selectAll();
      QTest::keyClicks(dialog->PortBox(), QString::number(port));
      AnswerNextModal<TFormWait>([this, port, joiners](TFormWait* wait) { SeatJoiners(wait, port, joiners); });
      QTest::keyClick(dialog->PasswordBox(), Qt::Key_Return);
    });
    QTest::mouseClick(window_->ClubButton(1), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
    // KonCount 4 is Nina's 3 recorded hands plus the one now dealt.
    EXPECT_EQ(window_->State().KonCount, 4);
    EXPECT_EQ(window_->CurrentSettings().ServerPort, std::to_string(port)) << "the port is remembered";
  }

  void ExpectClocksRun() {
    // The counter is watching before the wait starts. At least two paints of the digital clock
    // within 2000 ms show that it keeps redrawing rather than having been painted once.
    PaintCounter paints(window_.get(), window_->Clocks().DigitalArea());
    ASSERT_FALSE(window_->Clocks().DigitalArea().isEmpty());
    EXPECT_TRUE(WaitFor([&] { return paints.count >= 2; }, 2000)) << "the menu clocks stand still";
  }

  std::string localClub_;
};

TEST_F(NetworkClubWindowTest, AbandonedGameLeavesTheLocalClubAlone) {
  StartNina();
  // The leave question is answered Yes in advance, because triggering the action blocks inside the
  // message box.
  AnswerNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
  for (QAction* action : window_->PopupMenu1()->actions()) {
    if (action->text() == "Exit to menu") action->trigger();
  }
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Menu; }));
  // Leaving the network game must not rewrite the local club at all, so it is compared byte for
  // byte with the snapshot taken in SetUp.
  EXPECT_EQ(FileBytes(paths_.InGame("Vesk.clb")), localClub_);
  const ClubStartup net = CheckClubFileOnDisk(paths_.InGame("Vesk.net"));
  ASSERT_EQ(net.state, ClubFileState::Ok);
  // Nina was the network club's only member, and abandoning removes her record, so every slot is
  // empty.
  for (int slot = 1; slot <= kClubSlots; ++slot) EXPECT_TRUE(IsEmptySlotLine(net.lines[slot])) << slot;
  ExpectClocksRun();
}

// Three people: lines of all three authors in their colours, then one of them leaves mid-hand
// and the host's table ends with the message.
TEST_F(NetworkClubWindowTest, ChatOfThreeAuthorsThenADropOutEndsTheGameWithTheMessage) {
  StartNina(2);
  ChatStrip& chat = window_->Chat();
  ASSERT_TRUE(chat.Edit1()->isVisible());
  // The chat line takes 15 characters, which is exactly the length of "hello from Nina".
  EXPECT_EQ(chat.Edit1()->maxLength(), 15);
  QTest::keyClicks(chat.Edit1(), "hello from Nina");
  QTest::keyClick(chat.Edit1(), Qt::Key_Return);
  // Sending clears the line, which shows that Return sent it rather than just being typed into it.
  EXPECT_TRUE(chat.Edit1()->text().isEmpty());
  // Each joiner has received the host's line before the joiners send their own, so the rows arrive
  // in a known order.
  ASSERT_TRUE(WaitFor([&] { return joiners_[0]->chats.size() == 1 && joiners_[1]->chats.size() == 1; }));
  joiners_[0]->link->SendChat(QStringLiteral("Ivan is here"));
  ASSERT_TRUE(WaitFor([&] { return !chat.Rows()[1].text.isEmpty(); }));
  joiners_[1]->link->SendChat(QStringLiteral("Anna too"));
  ASSERT_TRUE(WaitFor([&] { return !chat.Rows()[2].text.isEmpty(); }));
  EXPECT_EQ(chat.Rows()[0].text, "hello from Nina");
  EXPECT_EQ(chat.Rows()[1].text, "Ivan is here");
  EXPECT_EQ(chat.Rows()[2].text, "Anna too");
  // Each row keeps its author's network seat, and the seat picks the colour: seat 1 (the host)
  // maroon, then navy and green for the joiners.
  EXPECT_EQ(ChatStrip::SeatColour(chat.Rows()[0].networkSeat), QColor(0x80, 0, 0)) << "maroon";
  EXPECT_EQ(ChatStrip::SeatColour(chat.Rows()[1].networkSeat), QColor(0, 0, 0x80)) << "navy";
  EXPECT_EQ(ChatStrip::SeatColour(chat.Rows()[2].networkSeat), QColor(0, 0x80, 0)) << "green";
  // Anna received the host's line tagged with network seat 1, the host's own seat.
  EXPECT_EQ(joiners_[1]->chats[0], (std::pair<int, QString>{1, QStringLiteral("hello from Nina")}));

  Click(window_->Button7());  // "To Begin"
  QString question;
  QString message;
  // Two boxes follow each other: first the go-on question, then, after No, the message. The second
  // answer is set up inside the first before No is clicked.
  AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
    question = box->text();
    EXPECT_EQ(box->objectName(), "GoOnQuestion");
    // No is the default button, so pressing Enter would end the game.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No)) << "ending the game stays the default";
    AnswerNextModal<QMessageBox>([&message](QMessageBox* next) {
      message = next->text();
      next->accept();
    });
    box->button(QMessageBox::No)->click();
  });
  // Closing Ivan's link is what makes the host ask whether to go on.
  joiners_[0]->link->Close();
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Menu; }));
  EXPECT_EQ(question, "Ivan has left the game. Go on with the computer player in his seat?");
  EXPECT_EQ(message, "One of player has interrupted game!\nPress OK for exit to the main menu...");
  // Answering No ends the hand as well as the game, so no hand stays active on the host.
  EXPECT_FALSE(window_->State().HandActive);
  ASSERT_TRUE(WaitFor([&] { return joiners_[1]->interrupted; })) << "the other joiner got \"abort\"";
}

// The host answers yes: the computer player takes Ivan's seat, the hand is played to its end
// and Anna's table agrees with the host's.
TEST_F(NetworkClubWindowTest, TheHostGoesOnWithTheComputerInTheSeatOfAPlayerWhoLeft) {
  StartNina(2);
  bool answered = false;
  // Yes puts the computer player into the seat Ivan left.
  AnswerNextModal<QMessageBox>([&answered](QMessageBox* box) {
    EXPECT_EQ(box->objectName(), "GoOnQuestion");
    box->button(QMessageBox::Yes)->click();
    answered = true;
  });
  joiners_[0]->link->Close();
  // Ivan's own session is abandoned too, so only the host's computer player acts for his seat from
  // here on.
  joiners_[0]->session.Abandon();
  ASSERT_TRUE(WaitFor([&] { return answered; }));
  PlayHandWithTheMouse();
  Click(window_->Button7());  // "Total of game"
  // Both the host and Anna must reach the booked turn before their tables are compared.
  ASSERT_TRUE(WaitFor(
      [&] { return window_->State().Turn == kTurnBooked && joiners_[1]->session.State().Turn == kTurnBooked; }));
  EXPECT_EQ(window_->CurrentScreen(), Screen::Table);
  EXPECT_FALSE(joiners_[1]->interrupted);
  // Each table is digested from its own network seat, the host from 1 and Anna from 3, so equal
  // digests mean both see the same game.
  EXPECT_EQ(test::TableDigest(window_->State(), 1, false), test::TableDigest(joiners_[1]->session.State(), 3, false));
}

// A network game is left after a series of three hands: Nina's 4th, 5th and 6th.
TEST_F(NetworkClubWindowTest, FinishedGameIsBookedInTheNetworkClub) {
  StartNina();
  for (int hand = 1; hand <= kNetworkSeriesLength; ++hand) {
    PlayHandWithTheMouse();
    Click(window_->Button7());  // "Total of game"; the pause follows
    // Booking a hand is followed by a pause; the buttons are checked only once it is over.
    ASSERT_TRUE(WaitFor([&] { return !window_->Engine().Paused(); }));
    // Within the series only the last hand enables "Exit to menu", and only the earlier hands
    // enable "Next game".
    EXPECT_EQ(window_->Button8()->isEnabled(), hand == kNetworkSeriesLength);
    EXPECT_EQ(window_->Button7()->isEnabled(), hand != kNetworkSeriesLength);
    if (hand != kNetworkSeriesLength) Click(window_->Button7());  // "Next game"
  }
  const int score = window_->State().Score[kLocalSeat];
  Click(window_->Button8());
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Menu; }));
  EXPECT_EQ(FileBytes(paths_.InGame("Vesk.clb")), localClub_);
  const auto nina = ParsePlayerRecord(CheckClubFileOnDisk(paths_.InGame("Vesk.net")).lines[1]);
  ASSERT_TRUE(nina);
  EXPECT_EQ(TrimRight(nina->Name), "Nina");
  // 3 recorded hands plus a series of 3 gives KonCount 6.
  EXPECT_EQ(nina->KonCount, 6);
  // The test takes the final state score as the series total, added to the -6 the record held
  // before.
  EXPECT_EQ(nina->Score, -6 + score);
  const auto rows = ReadHistoryFileRows(paths_.InGame("History"), 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, 'N');
  ExpectClocksRun();
}

// The real main window as a joiner: Nina picks her member of the network club, joins a host
// program on 127.0.0.1 through the welcome dialog and the waiting window, and plays a series of
// three hands with the mouse. After every booked hand both tables, hands and scores agree; at
// the end her own record (slot 8) is booked in her "Vesk.net" and her name is remembered.
TEST_F(NetworkClubWindowTest, AJoiningMainWindowPlaysASeriesInStepWithTheHost) {
  const std::filesystem::path hostFolder = root_ / "host";
  test::LanProgram host(GamePaths{(hostFolder / "Vesk").string(), hostFolder.string()}, "Boris", 7);
  // With handsToPlay at 0 the host program deals nothing until the loop below allows it one hand
  // at a time.
  host.handsToPlay = 0;
  const quint16 port = host.Host();
  ASSERT_NE(port, 0);

  Open();
  QTest::keyClick(window_.get(), Qt::Key_Space);
  ASSERT_TRUE(window_->ClubButton(1)->text().startsWith("Nina"));
  AnswerNextModal<TFormPassword>([&](TFormPassword* dialog) {
    // Choosing the client side enables the address box, which holds the address remembered from
    // earlier.
    QTest::mouseClick(dialog->ClientChoice(), Qt::LeftButton);
    EXPECT_TRUE(dialog->AddressBox()->isEnabled());
    EXPECT_EQ(dialog->AddressBox()->text(), "127.0.0.1") << "the remembered address";
    dialog->PortBox()->selectAll();
    QTest::keyClicks(dialog->PortBox(), QString::number(port));
    QTest::keyClick(dialog->PasswordBox(), Qt::Key_Return);
  });
  QTest::mouseClick(window_->ClubButton(1), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
  // The joiner's waiting window keeps OK off; only the host starts the game.
  EXPECT_EQ(window_->Lobby().WaitWindow().OkButton()->isEnabled(), false) << "a joiner's OK stays off";
  LanLink* link = window_->Lobby().Link();
  ASSERT_NE(link, nullptr);
  ASSERT_EQ(link->OwnNetworkSeat(), 2);
  // Seat names are padded to six characters, so "Boris" and "PC" carry trailing spaces.
  EXPECT_EQ(window_->State().SeatName[2], "Boris ") << "the host sits on the left of network seat 2";
  EXPECT_EQ(window_->State().SeatName[1], "PC    ");
  EXPECT_EQ(window_->Session().Player().slot, kSlotNetworkOwn);
  host.StartGame();

  const HandState& s = window_->State();
  for (int hand = 1; hand <= kNetworkSeriesLength; ++hand) {
    host.handsToPlay = 1;  // the host starts, plays and books one hand, then waits
    ASSERT_TRUE(WaitFor([&] {
      // A hand counts as done when it is booked and KonCount has reached Nina's 3 earlier hands
      // plus this hand's number: 4 for hand 1, 6 for hand 3.
      if (s.Turn == kTurnBooked && s.KonCount == 3 + hand) return true;
      if (s.Phase == kPhaseDealt) {
        EXPECT_FALSE(window_->Button7()->isEnabled()) << "a joiner never starts a hand";
      }
      // The joiner acts only on its own turn, in the play phase, with the gate idle. Any other
      // poll just waits for the host's moves to arrive.
      if (s.Turn != kLocalSeat || s.Phase != kPhasePlay || window_->Gate().Held() || window_->Gate().Pending() > 0)
        return false;
      for (int place = 1; place <= s.CardCount[kLocalSeat]; ++place) {
        if (CanLay(s, s.Hand[kLocalSeat][place])) {
          QTest::mouseClick(window_.get(), Qt::LeftButton, {}, window_->CardCentre(kLocalSeat, place));
          return false;
        }
      }
      if (window_->Button7()->isEnabled()) QTest::mouseClick(window_->Button7(), Qt::LeftButton);  // "Pass"
      return false;
    })) << "hand "
        << hand;
    // The host must have booked the hand as well before the two digests can match.
    ASSERT_TRUE(WaitFor([&] { return host.session.State().Turn == kTurnBooked; }));
    // Nina's view from her own network seat is compared with the host's view from seat 1.
    EXPECT_EQ(test::TableDigest(s, link->OwnNetworkSeat(), false), test::TableDigest(host.session.State(), 1, false))
        << "hand " << hand;
    EXPECT_EQ(s.Score[kLocalSeat], host.session.State().Score[1]) << "Nina is the host's seat 1";
    EXPECT_FALSE(window_->Button7()->isEnabled()) << "only the host deals the next hand";
    // The pause after booking must end before the exit button's state tells anything.
    ASSERT_TRUE(WaitFor([&] { return !window_->Engine().Paused(); }));
    EXPECT_EQ(window_->Button8()->isEnabled(), hand == kNetworkSeriesLength);
  }
  const int score = s.Score[kLocalSeat];
  Click(window_->Button8());
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Menu; }));
  EXPECT_EQ(FileBytes(paths_.InGame("Vesk.clb")), localClub_);
  const ClubLines net = CheckClubFileOnDisk(paths_.InGame("Vesk.net")).lines;
  // Booking at the end must replace Nina's record, so the network club holds exactly one record
  // afterwards.
  int records = 0;
  for (int slot = 1; slot <= kClubSlots; ++slot) records += ParsePlayerRecord(net[slot]) ? 1 : 0;
  EXPECT_EQ(records, 1) << "her own record was replaced, not added to";
  const auto nina = ParsePlayerRecord(net[1]);
  ASSERT_TRUE(nina);
  EXPECT_EQ(TrimRight(nina->Name), "Nina");
  // 3 earlier hands plus the series of kNetworkSeriesLength hands is the expected KonCount.
  EXPECT_EQ(nina->KonCount, 3 + kNetworkSeriesLength);
  EXPECT_EQ(nina->Score, -6 + score);
  EXPECT_EQ(window_->CurrentSettings().PlayerName, "Nina") << "the network dialog's name is remembered";
  const auto rows = ReadHistoryFileRows(paths_.InGame("History"), 1);
  ASSERT_EQ(rows.size(), 1u);
  // A network game's history row names all three seats, in the order Nina/Boris/PC.
  EXPECT_EQ(rows[0].name, "Nina/Boris/PC");
}

TEST_F(MainWindowTest, WrongPasswordKeepsTheDialogAndStartsNothing) {
  Open();
  StartNewPlayer("Cy", "abc");
  PlayHandWithTheMouse();
  Click(window_->Button7());
  Click(window_->Button8());
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Menu; }));

  QString warning;
  // A wrong password shows a warning and leaves the dialog open. Once the warning is accepted, a
  // zero-delay timer rejects the dialog as soon as control is back in its event loop, so the click
  // that opened it can return.
  AnswerNextModal<TFormPassword>([&warning](TFormPassword* dialog) {
    AnswerNextModal<QMessageBox>([&warning, dialog](QMessageBox* box) {
      warning = box->text();
      box->accept();
      QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    QTest::keyClicks(dialog->PasswordBox(), "xyz");
    QTest::keyClick(dialog->PasswordBox(), Qt::Key_Return);
  });
  QTest::mouseClick(window_->ClubButton(1), Qt::LeftButton);
  // Both checks run after the click returns, since the dialog and the warning both ran inside it.
  EXPECT_EQ(warning, "The incorrect password!");
  EXPECT_EQ(window_->CurrentScreen(), Screen::Menu);
  // An empty slot does nothing at all.
  QTest::mouseClick(window_->ClubButton(4), Qt::LeftButton);
  // An empty slot opens no dialog, so no modal widget is active afterwards.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, CompletingACycleShowsTheEndOfGameWindowAndEntersTheTopTen) {
  // Dan has played 29 hands of his first cycle with 7 points.
  ASSERT_TRUE(PrepareGameFolder(paths_));
  ASSERT_EQ(UpdateClubFile(paths_.InGame("Vesk.clb"),
                           [](ClubLines& lines) {
                             // The record holds Dan with rating 0.25, 29 hands played and a score
                             // of 7; the hand played below is his 30th.
                             InsertRecord(lines, PlayerRecord{"Dan", 0.25, 29, 7, ""}, false);
                           }),
            ClubWrite::Written);
  Open();
  QTest::keyClick(window_.get(), Qt::Key_Space);
  AnswerNextModal<TFormPassword>([](TFormPassword* dialog) { QTest::keyClick(dialog->PasswordBox(), Qt::Key_Return); });
  QTest::mouseClick(window_->ClubButton(1), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
  EXPECT_EQ(window_->State().KonCount, 30);
  PlayHandWithTheMouse();
  Click(window_->Button7());                      // "Total of game"
  // Hand 30 ends the cycle, so "Next game" is not offered.
  EXPECT_FALSE(window_->Button7()->isEnabled());  // "Next game" stays off after hand 30
  // The cycle score adds this hand to the 7 he already had; for example, a hand worth 3 gives 10.
  const int cycleScore = 7 + window_->State().Score[kLocalSeat];

  QStringList lines;
  bool submissionOffered = false;
  // After the end-of-game window: the passport (the nick name is still "Incognito"), then the
  // world top-ten submission with the cycle's score.
  AnswerNextModal<TFormEndGame>([&lines, &submissionOffered](TFormEndGame* window) {
    lines = window->Lines();
    AnswerNextModal<TFormServerInfo>([&submissionOffered](TFormServerInfo* passport) {
      AnswerNextModal<TFormWorldSubmit>([&submissionOffered](TFormWorldSubmit* submit) {
        submissionOffered = submit->SendButton()->isEnabled();
        submit->reject();
      });
      passport->accept();
    });
    window->accept();
  });
  Click(window_->Button8());
  // The chain runs inside the exit click, and the wait ends once the end-of-game lines have been
  // captured.
  ASSERT_TRUE(WaitFor([&] { return !lines.isEmpty(); }));
  EXPECT_TRUE(submissionOffered);
  EXPECT_EQ(lines.value(0), "CONGRATULATIONS!!!");
  EXPECT_EQ(lines.value(1), "Your result - the best!");
  EXPECT_EQ(lines.value(2), "Result: " + QString::number(cycleScore));
  const ClubStartup club = CheckClubFileOnDisk(paths_.InGame("Vesk.clb"));
  // The top-ten line holds the name padded to 20 characters and the cycle score in a 6-wide field.
  EXPECT_EQ(club.lines[6], PadRight("Dan", 20) + IntField(cycleScore, 6));
  // After the cycle Dan's record starts over with score 0, while KonCount stays at 30.
  EXPECT_EQ(ParsePlayerRecord(club.lines[1])->Score, 0);
  EXPECT_EQ(ParsePlayerRecord(club.lines[1])->KonCount, 30);
}

TEST_F(MainWindowTest, DamagedOrMissingClubFileEndsTheProgramWithItsMessage) {
  // The file name sits inside the sentence of the language, with that language's quotes.
  struct Case {
    const char* file;
    bool missing;  // else damaged
    int language;
    QString before, after;
  };
  // Each case names the file, whether it is missing or damaged, and the language; the message
  // wraps the file's full path between before and after.
  const std::vector<Case> cases = {
      {"Vesk.net", false, 0, "The incorrect file \"", "\"!"},
      {"Vesk.clb", true, 0, "Can`t find the file \"", "\"!"},
      {"Vesk.clb", true, 4, "¡No se encuentra el archivo \"", "\"!"},
      {"Vesk.net", false, 3, "Fichier «\u00A0", "\u00A0» incorrect\u00A0!"},
      {"Vesk.net", true, 8, "ファイル「", "」が見つかりません！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.toStdString());
    // Each case starts from a new folder, so one case's damaged or missing file never carries into
    // the next.
    std::filesystem::remove_all(root_);
    ASSERT_TRUE(PrepareGameFolder(paths_));
    Settings settings = LoadSettings(paths_).settings;
    settings.Language = c.language;
    ASSERT_TRUE(SaveSettings(paths_, settings));
    if (c.missing) {
      // A played club beside it: the folder is no fresh installation to be completed.
      for (const char* club : {"Vesk.clb", "Vesk.net"}) {
        ASSERT_EQ(UpdateClubFile(paths_.InGame(club),
                                 [](ClubLines& lines) {
                                   InsertRecord(lines, PlayerRecord{"Ida", 1, 1, 1, ""}, false);
                                 }),
                  ClubWrite::Written);
      }
      std::filesystem::remove(paths_.InGame(c.file));
    } else {
      // Cutting the file to 100 bytes is the damaged case.
      std::filesystem::resize_file(paths_.InGame(c.file), 100);
    }
    QString message;
    AnswerNextModal<QMessageBox>([&message](QMessageBox* box) {
      message = box->text();
      box->accept();
    });
    TForm1::Setup setup;
    setup.paths = paths_;
    // The window is made without a seed, since it never reaches a deal.
    TForm1 window(std::move(setup));
    bool failed = false;
    QObject::connect(&window, &TForm1::StartupFailed, [&failed] { failed = true; });
    window.show();
    // Both the message box and the StartupFailed signal must have come, within 10 seconds.
    ASSERT_TRUE(WaitFor([&] { return !message.isEmpty() && failed; }, 10000));
    EXPECT_EQ(message, c.before + QString::fromStdString(paths_.InGame(c.file)) + c.after);
    // After the message the window does not stay on screen.
    EXPECT_FALSE(window.isVisible());
  }
}

// The captions a player sees on the main menu, in the window's current language.
void ExpectMainCaptions(TForm1& window, int language) {
  // The title is the same in every language; the other captions come from the word table.
  EXPECT_EQ(window.windowTitle(), "Corvane");
  EXPECT_EQ(window.ClubButton(6)->text(), Tr(WordId::NewPlayer, language));
  auto* heading = window.findChild<QLabel*>("Panel4");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), TrAt(WordId::Mode, 1, language));
  QStringList entries;
  for (QAction* action : window.PopupMenu1()->actions()) entries << action->text();
  for (WordId id : {WordId::GeneralScore, WordId::ExitToMenu, WordId::ChangeName, WordId::Speed, WordId::Convention,
                    WordId::Help, WordId::Comment, WordId::About, WordId::Radio, WordId::Chat}) {
    // Text gives a readable name for the missing word when the check fails.
    EXPECT_TRUE(entries.contains(Tr(id, language))) << Text(id, language);
  }
}

TEST_F(MainWindowTest, TheLanguageOfTheSettingsFileAndALaterChangeRelabelTheWindows) {
  struct Case {
    int language;       // written into Vesk.ini before start
    QString newPlayer;  // how that language says "New Player"
    int changedTo;      // chosen while the program runs
    QString welcome;    // the welcome dialog's title in that language
  };
  const std::vector<Case> cases = {
      {1, "Новый игрок", 9, "환영합니다!"},
      {5, "新玩家", 2, "Willkommen!"},
      {9, "새 플레이어", 0, "Welcome!"},
      {8, "新しいプレイヤー", 1, "Добро пожаловать!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The previous case's window is destroyed before its folder is removed and made again.
    window_.reset();
    std::filesystem::remove_all(root_);
    ASSERT_TRUE(PrepareGameFolder(paths_));
    Settings settings = LoadSettings(paths_).settings;
    settings.Language = c.language;
    ASSERT_TRUE(SaveSettings(paths_, settings));
    Open();
    // The caption is awaited for up to 10 seconds, because the language from Vesk.ini may not be
    // applied yet when Open returns.
    ASSERT_TRUE(WaitFor([&] { return window_->ClubButton(6)->text() == c.newPlayer; }, 10000));
    EXPECT_EQ(window_->CurrentSettings().Language, c.language);
    ExpectMainCaptions(*window_, c.language);

    // Relabelling the main window alone tells no other window; a change of language does.
    QSignalSpy told(window_.get(), &TForm1::LanguageApplied);
    // ApplyLanguage(true) only relabels this window, so LanguageApplied stays silent; SetLanguage
    // emits it exactly once.
    window_->ApplyLanguage(true);
    EXPECT_EQ(told.count(), 0);
    window_->SetLanguage(c.changedTo);
    EXPECT_EQ(told.count(), 1);
    ExpectMainCaptions(*window_, c.changedTo);
    // The language is changed while the intro is still showing; Space then goes on to the menu.
    QTest::keyClick(window_.get(), Qt::Key_Space);
    ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
    QString title;
    QStringList labels;
    QStringList buttons;
    // The welcome dialog's title, labels and buttons are captured and the dialog is rejected, so
    // it must come up already in the new language.
    AnswerNextModal<TFormPassword>([&](TFormPassword* dialog) {
      title = dialog->windowTitle();
      for (QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
      for (QPushButton* button : dialog->findChildren<QPushButton*>()) buttons << button->text();
      dialog->reject();
    });
    QTest::mouseClick(window_->ClubButton(6), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !title.isEmpty(); }, 10000));
    EXPECT_EQ(title, c.welcome);
    EXPECT_TRUE(labels.contains(Tr(WordId::EnterName, c.changedTo))) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(Tr(WordId::EnterPassword, c.changedTo)));
    EXPECT_TRUE(buttons.contains(Tr(WordId::Cancel, c.changedTo))) << buttons.join('|').toStdString();
    // Cancelling the welcome dialog leaves the window on the menu.
    EXPECT_EQ(window_->CurrentScreen(), Screen::Menu);
  }
}

TEST_F(MainWindowTest, EveryCaptionFitsItsButtonInEveryLanguage) {
  // Substituting fonts first makes the captions measure with the same installed fonts the
  // font-roles test checks.
  SubstituteFonts();
  Open();
  struct Case {
    const char* button;
    std::vector<WordId> captions;
  };
  const std::vector<Case> cases = {
      {"Button6", {WordId::NewPlayer}},
      {"Button9", {WordId::TopTen}},
      {"BHistory", {WordId::History}},
      {"Button10", {WordId::Options}},
      {"BMode", {WordId::Mode}},
      {"Button11", {WordId::Exit}},
      {"Button7", {WordId::ToBegin, WordId::Pass, WordId::TotalOfGame, WordId::NextGame, WordId::ExitToMenu}},
      {"Button8", {WordId::ToBegin, WordId::Pass, WordId::TotalOfGame, WordId::NextGame, WordId::ExitToMenu}},
  };
  for (int language = 0; language < kLanguageCount; ++language) {
    // Switching the language changes every caption at once, so all buttons are measured under each
    // language in turn.
    window_->SetLanguage(language);
    for (const Case& c : cases) {
      auto* button = window_->findChild<QPushButton*>(c.button);
      ASSERT_NE(button, nullptr) << c.button;
      // Each caption is measured in the button's own font, which may differ between languages.
      const QFontMetrics metrics(button->font());
      for (WordId id : c.captions) {
        // A few pixels of frame on each side.
        EXPECT_LE(metrics.horizontalAdvance(Tr(id, language)) + 8, button->width())
            << c.button << " in language " << language << ": " << Text(id, language);
      }
    }
  }
}

TEST(WelcomeDialog, TheSuggestedNameIsAcceptedInEveryLanguage) {
  // The club file keeps names in a single-byte code page, so "Mr.X" must fit it in every language.
  for (int language = 0; language < kLanguageCount; ++language) {
    // The same name is given for the password and its repeat, with an empty last argument, so a
    // rejection could only come from the suggested name itself.
    EXPECT_EQ(CheckWelcome(true, Tr(WordId::MrX, language), "pw", "pw", ""), WelcomeResult::Accepted)
        << Text(WordId::MrX, language);
  }
}

// Leaving a finished game: every file that could not be booked is told, and nothing else.
TEST_F(MainWindowTest, LeavingAGameTellsEveryFileThatCouldNotBeBooked) {
  struct Case {
    const char* name;
    std::function<std::optional<test::Fault>(const GamePaths&)> arrange;
    std::function<QStringList(const GamePaths&)> told;
    // The expected count is 2 when the game was booked next to the old record, and 1 when history
    // writing failed and the file kept only the old one.
    int historyRecords;  // in file 0001 afterwards
  };
  // Builds the tail of a file message: a space, the path in double quotes, then "!".
  const auto quoted = [](const std::string& path) {
    return QStringLiteral(" \"") + QString::fromStdString(path) + QStringLiteral("\"!");
  };
  const std::vector<Case> cases = {
      {"club file damaged meanwhile",
       [](const GamePaths& paths) -> std::optional<test::Fault> {
         // Changing one byte near the start of the club, written back whole through
         // WriteFileAtomic, makes the club file invalid by the time the exit tries to book.
         std::string bytes = FileBytes(paths.InGame("Vesk.clb"));
         bytes[3] = 'x';
         EXPECT_TRUE(WriteFileAtomic(paths.InGame("Vesk.clb"), bytes));
         return std::nullopt;
       },
       [&](const GamePaths& paths) {
         return QStringList{QStringLiteral("The incorrect file") + quoted(paths.InGame("Vesk.clb"))};
       },
       2},
      {"club file unreadable",
       [](const GamePaths&) -> std::optional<test::Fault> {
         // Read calls on any path containing "Vesk.clb" are made to fail, with onwards set.
         return test::Fault{.call = FileCall::Read, .onwards = true, .pathPart = "Vesk.clb"};
       },
       [](const GamePaths&) { return QStringList{QStringLiteral("Error of disk writing!")}; }, 2},
      {"history unreadable",
       [](const GamePaths&) -> std::optional<test::Fault> {
         return test::Fault{.call = FileCall::Read, .onwards = true, .pathPart = "Vesk_I0001"};
       },
       [](const GamePaths&) { return QStringList{QStringLiteral("Cann`t save history!")}; }, 1},
      {"history read-only",
       [](const GamePaths& paths) -> std::optional<test::Fault> {
         ::chmod(paths.InGame("History/Vesk_I0001.hst").c_str(), 0444);
         return std::nullopt;
       },
       [](const GamePaths& paths) {
         return QStringList{QStringLiteral("The file \"") +
                            QString::fromStdString(paths.InGame("History/Vesk_I0001.hst")) +
                            QStringLiteral("\" has incorrect attributes!\nThe work of the program will be incorrect!")};
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.reset();
    std::filesystem::remove_all(root_);
    ASSERT_TRUE(PrepareGameFolder(paths_));
    // One old record is written first, so the history file exists and the test can tell whether
    // the new game was added to it.
    ASSERT_TRUE(
        WriteHistoryRecords(paths_.InGame("History"), {HisStr{"Old", 1, 1, 1, GameKind::Computer}}, "09:05", "x").ok);
    const std::string history = FileBytes(paths_.InGame("History/Vesk_I0001.hst"));
    Open();
    StartNewPlayer("Eve", "");
    PlayHandWithTheMouse();
    Click(window_->Button7());
    // The file damage is arranged after the hand has been totalled and before the exit that books
    // it.
    const std::optional<test::Fault> fault = c.arrange(paths_);
    // This snapshot is taken after the arrangement, so a club that was not booked must still equal
    // it.
    const std::string club = FileBytes(paths_.InGame("Vesk.clb"));
    // The collected texts are compared afterwards with the case's list; an empty list would mean
    // no message was shown.
    test::Messages messages;
    {
      // The injected failure lives only inside these braces: it covers the exit click and the
      // return to the menu, and it is gone before the checks read the files.
      std::optional<test::InjectFault> injected;
      if (fault) injected.emplace(*fault);
      Click(window_->Button8());
      ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Menu; }));
    }
    EXPECT_EQ(messages.texts, c.told(paths_));
    EXPECT_EQ(CheckHistoryFileOnDisk(paths_.InGame("History"), 1).records, c.historyRecords);
    if (c.historyRecords == 1) {
      // When the game was not booked, the history file keeps every byte it had before.
      EXPECT_EQ(FileBytes(paths_.InGame("History/Vesk_I0001.hst")), history);
    }
    // No file with a ".bad" ending is left beside the history file in any of the cases.
    EXPECT_FALSE(std::filesystem::exists(paths_.InGame("History/Vesk_I0001.hst.bad")));
    // A club file that was not booked keeps every byte.
    if (c.historyRecords == 2) {
      EXPECT_EQ(FileBytes(paths_.InGame("Vesk.clb")), club);
    }
  }
}

}  // namespace
}  // namespace corvane
