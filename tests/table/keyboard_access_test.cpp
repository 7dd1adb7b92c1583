// The real main window played with keys only, and read through its accessible objects as a
// screen reader reads it; offscreen, in a game folder of its own.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <QTableWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/rules.h"
#include "extras/about_window.h"
#include "extras/help_window.h"
#include "net/lan_windows.h"
#include "net/password_dialog.h"
#include "records/history_viewer.h"
#include "records/record_windows.h"
#include "table/main_window.h"
#include "table/speed_window.h"
#include "tests/support/modal.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

using test::AnswerNextModal;
using test::WaitFor;

constexpr std::array<const char*, 5> kSuitNames = {"", "hearts", "diamonds", "clubs", "spades"};

QString EnglishCard(CardCode code) {
  static const std::array<const char*, 10> ranks = {"",    "six",  "seven", "eight", "nine",
                                                    "ten", "jack", "queen", "king",  "ace"};
  return QString::fromLatin1(ranks[static_cast<std::size_t>(CardRank(code))]) + QStringLiteral(" of ") +
         QString::fromLatin1(kSuitNames[static_cast<std::size_t>(CardSuit(code))]);
}

class KeyboardTest : public test::TempRoot {
 protected:
  void TearDown() override {
    window_.reset();
    TempRoot::TearDown();
  }

  void Open() {
    TForm1::Setup setup;
    setup.paths = paths_;
    setup.seed = 2026;
    window_ = std::make_unique<TForm1>(std::move(setup));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(WaitFor([&] { return window_->Started(); }));
  }
  void Key(int key) { QTest::keyClick(window_.get(), static_cast<Qt::Key>(key)); }
  void Settle() {
    ASSERT_TRUE(WaitFor([&] { return !window_->Gate().Held() && window_->Gate().Pending() == 0; }));
  }

  // From the intro to a dealt hand: the menu walked with Down, the welcome dialog typed.
  void StartWithKeys() {
    Key(Qt::Key_Space);
    ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
    EXPECT_EQ(window_->KeyMenuButton(), nullptr) << "no focus is shown before a key moves it";
    for (int i = 0; i < 12 && window_->KeyMenuButton() != window_->ClubButton(6); ++i) Key(Qt::Key_Down);
    ASSERT_EQ(window_->KeyMenuButton(), window_->ClubButton(6));
    AnswerNextModal<TFormPassword>([](TFormPassword* dialog) {
      dialog->NameBox()->clear();
      QTest::keyClicks(dialog->NameBox(), QStringLiteral("Keys"));
      QTest::keyClick(dialog->NameBox(), Qt::Key_Tab);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pw"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pw"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
    ASSERT_EQ(window_->State().Phase, kPhaseDealt);
  }

  // Walks the focus to a hand place with the arrow keys.
  void FocusPlace(int place) {
    for (int i = 0; i < 2 * kHandMax && window_->KeyHandFocus() != place; ++i) {
      Key(window_->KeyHandFocus() == 0 || window_->KeyHandFocus() < place ? Qt::Key_Right : Qt::Key_Left);
    }
    ASSERT_EQ(window_->KeyHandFocus(), place);
  }

  std::unique_ptr<TForm1> window_;
};

TEST_F(KeyboardTest, PlaysAWholeHandWithKeysOnly) {
  Open();
  StartWithKeys();
  const HandState& s = window_->State();
  // Enter presses the enabled game button: "To Begin".
  Settle();
  Key(Qt::Key_Return);
  Settle();
  ASSERT_EQ(s.Phase, kPhasePlay);

  // Left as far as it goes is the first card; Right then visits every card once, in order.
  for (int i = 0; i < kHandMax; ++i) Key(Qt::Key_Left);
  ASSERT_EQ(window_->KeyHandFocus(), 1);
  std::vector<int> visited{1};
  for (int i = 0; i < kHandMax + 2; ++i) {
    Key(Qt::Key_Right);
    if (window_->KeyHandFocus() != visited.back()) visited.push_back(window_->KeyHandFocus());
  }
  EXPECT_EQ(static_cast<int>(visited.size()), s.CardCount[kLocalSeat]);
  for (std::size_t i = 1; i < visited.size(); ++i) EXPECT_EQ(visited[i], visited[i - 1] + 1);

  bool refusedOnce = false, passed = false;
  int laid = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (s.Turn == kTurnHandOver) return true;
        if (s.Turn != kLocalSeat || window_->Gate().Held() || window_->Gate().Pending() > 0) return false;
        int playable = 0, refused = 0;
        for (int place = 1; place <= s.CardCount[kLocalSeat]; ++place) {
          (CanLay(s, s.Hand[kLocalSeat][place]) ? playable : refused) = place;
        }
        if (refused != 0 && !refusedOnce) {
          // A card the table does not take stays in the hand.
          refusedOnce = true;
          FocusPlace(refused);
          const int before = s.CardCount[kLocalSeat];
          Key(Qt::Key_Space);
          Settle();
          EXPECT_EQ(s.CardCount[kLocalSeat], before);
          EXPECT_EQ(s.Turn, kLocalSeat);
          return false;
        }
        if (playable != 0) {
          FocusPlace(playable);
          Key(laid % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
          ++laid;
        } else {
          EXPECT_TRUE(window_->Button7()->isEnabled());
          Key(Qt::Key_P);
          passed = true;
        }
        Settle();
        return false;
      },
      120000));
  EXPECT_GT(laid, 0);
  (void)passed;  // whether the deal makes the player pass is up to the cards
  Settle();
  // Enter books the result, then deals the next hand.
  ASSERT_TRUE(WaitFor([&] { return window_->Button7()->isEnabled(); }));
  Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(s.Turn, kTurnBooked);
  ASSERT_TRUE(WaitFor([&] { return window_->Button7()->isEnabled(); }));
  const int hands = s.KonCount;
  Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(s.KonCount, hands + 1);
  EXPECT_EQ(s.Phase, kPhaseDealt);

  // Escape asks the usual question; "No" stays, "Yes" leaves for the menu.
  AnswerNextModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->objectName(), QStringLiteral("Question"));
    box->button(QMessageBox::No)->click();
  });
  Key(Qt::Key_Escape);
  EXPECT_EQ(window_->CurrentScreen(), Screen::Table);
  AnswerNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
  Key(Qt::Key_Escape);
  EXPECT_EQ(window_->CurrentScreen(), Screen::Menu);
}

// The accessible children of the window with a role, by name.
std::vector<QAccessibleInterface*> ChildrenWithRole(QAccessibleInterface* window, QAccessible::Role role) {
  std::vector<QAccessibleInterface*> found;
  for (int i = 0; i < window->childCount(); ++i) {
    QAccessibleInterface* child = window->child(i);
    if (child && child->role() == role) found.push_back(child);
  }
  return found;
}

TEST_F(KeyboardTest, TheTableReadsAsAScreenReaderReadsIt) {
  Open();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(ChildrenWithRole(window, QAccessible::ListItem).empty()) << "no cards off the table";
  StartWithKeys();
  const HandState& s = window_->State();

  // The hand: one item per card, named for the card, "playable" exactly for those the table takes.
  const auto checkHand = [&] {
    const std::vector<QAccessibleInterface*> cards = ChildrenWithRole(window, QAccessible::ListItem);
    ASSERT_EQ(static_cast<int>(cards.size()), s.CardCount[kLocalSeat]);
    for (int place = 1; place <= s.CardCount[kLocalSeat]; ++place) {
      const CardCode code = s.Hand[kLocalSeat][place];
      const bool playable = window_->Engine().PlayerMayLay(place);
      EXPECT_EQ(cards[static_cast<std::size_t>(place - 1)]->text(QAccessible::Name),
                EnglishCard(code) + (playable ? QStringLiteral(", playable") : QString()));
      const QRect box = cards[static_cast<std::size_t>(place - 1)]->rect();
      EXPECT_TRUE(box.contains(window_->mapToGlobal(window_->CardCentre(kLocalSeat, place))));
    }
  };
  checkHand();

  // What the status object said, in order, as each move happened.
  std::vector<QString> moves;
  const std::vector<QAccessibleInterface*> statusItems = ChildrenWithRole(window, QAccessible::StatusBar);
  ASSERT_EQ(statusItems.size(), 1u);
  QObject::connect(window_.get(), &TForm1::Announced, window_.get(), [&](const QString& text) {
    EXPECT_EQ(statusItems.front()->text(QAccessible::Name), text);
    moves.push_back(text);
  });
  Settle();
  Key(Qt::Key_Return);  // "To Begin"
  // Played with the keys until the others have made a few moves and it is the player's turn.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (s.Turn == kTurnHandOver) return true;
        if (s.Turn != kLocalSeat || window_->Gate().Held() || window_->Gate().Pending() > 0) return false;
        if (moves.size() >= 4) return true;
        for (int place = 1; place <= s.CardCount[kLocalSeat]; ++place) {
          if (!CanLay(s, s.Hand[kLocalSeat][place])) continue;
          FocusPlace(place);
          Key(Qt::Key_Return);
          Settle();
          return false;
        }
        Key(Qt::Key_P);
        Settle();
        return false;
      },
      120000));
  checkHand();

  // Rows: "Hearts: six to jack" as the table lies now.
  const std::vector<QAccessibleInterface*> rows = ChildrenWithRole(window, QAccessible::List);
  ASSERT_EQ(rows.size(), 4u);
  const std::array<const char*, 5> rowNames = {"", "Hearts", "Diamonds", "Clubs", "Spades"};
  for (int row = 1; row <= kTableRows; ++row) {
    int low = 0, high = 0;
    for (int column = 1; column <= kTableColumns; ++column) {
      if (!IsCard(s.Table[row][column])) continue;
      if (low == 0) low = column;
      high = column;
    }
    static const std::array<const char*, 10> ranks = {"",    "six",  "seven", "eight", "nine",
                                                      "ten", "jack", "queen", "king",  "ace"};
    QString expected = QString::fromLatin1(rowNames[static_cast<std::size_t>(row)]) + QStringLiteral(": ");
    if (low == 0)
      expected += QStringLiteral("empty");
    else if (low == high)
      expected += QString::fromLatin1(ranks[static_cast<std::size_t>(low)]);
    else
      expected += QStringLiteral("%1 to %2")
                      .arg(QString::fromLatin1(ranks[static_cast<std::size_t>(low)]),
                           QString::fromLatin1(ranks[static_cast<std::size_t>(high)]));
    EXPECT_EQ(rows[static_cast<std::size_t>(row - 1)]->text(QAccessible::Name), expected);
  }

  // Boards, pot and turn among the texts.
  std::vector<QString> texts;
  for (QAccessibleInterface* text : ChildrenWithRole(window, QAccessible::StaticText))
    texts.push_back(text->text(QAccessible::Name));
  const auto has = [&](const QString& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(has(QStringLiteral("West: Score %1").arg(s.Score[1])));
  EXPECT_TRUE(has(QStringLiteral("East: Score %1").arg(s.Score[2])));
  EXPECT_TRUE(has(QStringLiteral("South: Score %1").arg(s.Score[3])));
  EXPECT_TRUE(has(QStringLiteral("Bank: %1").arg(s.Bank)));
  if (s.Turn == kLocalSeat) {
    EXPECT_TRUE(has(QStringLiteral("South to move")));
  }

  // Every move of the others was told as it happened: a lay names the card now on the table.
  ASSERT_FALSE(moves.empty());
  int lays = 0;
  for (const QString& told : moves) {
    const bool pass = told == QStringLiteral("West passes") || told == QStringLiteral("East passes") ||
                      told == QStringLiteral("South passes");
    if (pass) continue;
    ASSERT_TRUE(told.startsWith(QStringLiteral("West lays the ")) ||
                told.startsWith(QStringLiteral("East lays the ")) || told.startsWith(QStringLiteral("South lays the ")))
        << told.toStdString();
    bool onTable = false;
    for (int row = 1; row <= kTableRows; ++row)
      for (int column = 1; column <= kTableColumns; ++column)
        if (IsCard(s.Table[row][column]) && told.endsWith(QStringLiteral(" the ") + EnglishCard(s.Table[row][column])))
          onTable = true;
    EXPECT_TRUE(onTable) << told.toStdString();
    ++lays;
  }
  EXPECT_GT(lays, 0);
  const QString last = moves.back();
  const std::vector<QAccessibleInterface*> status = ChildrenWithRole(window, QAccessible::StatusBar);
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status.front()->text(QAccessible::Name), last);

  // The keys' focus is the reader's focus: one card, the one in the frame.
  if (s.Turn == kLocalSeat && s.CardCount[kLocalSeat] > 1) {
    Key(window_->KeyHandFocus() == 1 ? Qt::Key_Right : Qt::Key_Left);
    const std::vector<QAccessibleInterface*> cards = ChildrenWithRole(window, QAccessible::ListItem);
    ASSERT_EQ(static_cast<int>(cards.size()), s.CardCount[kLocalSeat]);
    for (int place = 1; place <= s.CardCount[kLocalSeat]; ++place) {
      EXPECT_EQ(cards[static_cast<std::size_t>(place - 1)]->state().focused, place == window_->KeyHandFocus());
    }
  }
}

// Every secondary window of the table and the menu: Tab walks its controls, Escape closes it
// and Enter presses its default button.
TEST_F(KeyboardTest, SecondaryWindowsAnswerTabEnterAndEscape) {
  std::filesystem::create_directories(root_ / "History");
  const ClubLines club{};
  const TCount count{};
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> windows = {
      {"about", [] { return std::make_unique<TFormAbout>(0); }},
      {"speed", [] { return std::make_unique<TFormSpeed>(0, 3); }},
      {"help", [] { return std::make_unique<TFormHelp>(0, HelpTopic::Table); }},
      {"history", [&] { return std::make_unique<TFHistory>(0, (root_ / "History").string()); }},
      {"top ten", [&] { return std::make_unique<TFormTopTen>(0, club, false); }},
      {"count", [&] { return std::make_unique<TFormCount>(0, QStringLiteral("Keys"), count); }},
      {"end of game", [] { return std::make_unique<TFormEndGame>(0, 0, 5, TFormEndGame::Mode::Computer); }},
      {"notice", [] { return std::make_unique<TFormLink>(0, QStringLiteral("a"), QStringLiteral("b"), QString()); }},
  };
  for (const auto& [name, make] : windows) {
    SCOPED_TRACE(name);
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
      std::unique_ptr<QDialog> dialog = make();
      dialog->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
      dialog->activateWindow();
      QWidget* start = QApplication::focusWidget();
      ASSERT_NE(start, nullptr) << "a control holds the focus when the window opens";
      QTest::keyClick(start, Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_EQ(focus->window(), dialog.get());
      // Enter on a button presses it; Tab reaches one in every window.
      for (int i = 0; i < 15 && key == Qt::Key_Return && !qobject_cast<QPushButton*>(focus); ++i) {
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
      }
      QTest::keyClick(focus, static_cast<Qt::Key>(key));
      ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }, 5000)) << "key " << key;
      if (key == Qt::Key_Escape) {
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
      }
    }
  }
  // The history's table of games is reached with Tab, so the keys scroll it.
  TFHistory history(0, (root_ / "History").string());
  history.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&history));
  history.activateWindow();
  bool reached = false;
  for (int i = 0; i < 6 && !reached; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached = qobject_cast<QTableWidget*>(QApplication::focusWidget()) != nullptr;
  }
  EXPECT_TRUE(reached);
}

}  // namespace
}  // namespace corvane
