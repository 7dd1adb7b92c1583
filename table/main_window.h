// TForm1: the one main window with its intro, main menu and card table.
#pragma once

#include <QCursor>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/club_store.h"
#include "engine/deck_rng.h"
#include "engine/game_series.h"
#include "engine/turn_engine.h"
#include "settings/settings.h"
#include "settings/words/word_table.h"
#include "table/card_flight.h"
#include "table/game_recording.h"
#include "table/menu_clocks.h"
#include "table/pacing_gate.h"
#include "table/sound_player.h"
#include "table/table_painter.h"

class QLabel;
class QMenu;

namespace corvane {

enum class Screen { Intro, Menu, Table };

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  struct Setup {
    GamePaths paths;
    std::optional<std::uint64_t> seed;          // seeded deals (tests, reproducing a game)
    std::unique_ptr<TablePictures> pictures;    // the resources and packs when empty
    SoundPlayer::Locator sounds;                // the program's effects when empty
  };
  explicit TForm1(Setup setup, QWidget* parent = nullptr);
  ~TForm1() override;

  Screen CurrentScreen() const { return screen_; }
  const HandState& State() const { return state_; }
  const TurnEngine& Engine() const { return engine_; }
  const Settings& CurrentSettings() const { return settings_; }
  PacingGate& Gate() { return gate_; }
  CardFlight& Flight() { return flight_; }
  const GameRecording& Recording() const { return recording_; }
  const MenuClocks& Clocks() const { return clocks_; }
  // The recording's last saved file, empty when none was written.
  const QString& LastRecordingFile() const { return lastRecordingFile_; }
  QPushButton* ClubButton(int slot) const { return clubButtons_[slot]; }
  QPushButton* Button7() const { return button7_; }
  QPushButton* Button8() const { return button8_; }
  QMenu* PopupMenu1() const { return popup_; }
  const TableScene& Scene();
  // The seat 3 card under a window point's place, for input and tests.
  QPoint CardCentre(int seat, int place);

  // Relabels the window in the interface language; unless mainOnly, the windows that follow the
  // language at once (the options window) are told through LanguageApplied first.
  void ApplyLanguage(bool mainOnly);
  // A new interface language: the main window and the table follow at once, other windows the
  // next time they open. The caller writes the settings file.
  void SetLanguage(int language);

 signals:
  void LanguageApplied();
  // A club file is missing or damaged: the program must end (after its message was shown).
  void StartupFailed();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class Events;
  friend class Events;

  void FirstPaint();
  bool CheckClubFiles();
  void ApplyWindowSize();
  void LoadPictures();
  void LeaveIntro();
  void ShowMainMenu(bool refresh);
  void FillClubList();
  void ShowTable();
  void Timer1Tick();
  void ClubButtonClicked(int slot);
  void StartGame(int slot, const std::optional<PlayerRecord>& record, const std::string& name,
                 const std::string& password);
  void Button7Clicked();
  void Button8Clicked();
  void FinishGame();
  void AbandonToMenu();
  bool AskLeave(bool closing);
  void ChangeName();
  void ShowCount();
  void ShowTopTen();
  void ShowHistory();
  void ShowOptions();
  void SyncGameButtons();
  void SyncTimer();
  void PlayMenuSound();
  void ShowMessage(const QString& text, bool error = false);
  void SpeakAt(QPoint at);
  void PaintMenu(QPainter& p);
  void PaintWaitingBar(QPainter& p);
  // Card flight, speed window, menu clocks and game recording (card_flight_hooks.cpp).
  void StartFlight(int seat, int place, int row, int column);
  void ChooseSpeed();
  void BuildMenuClocks();
  void TickMenuClocks();
  void StartRecording();
  void AddRecordingFrame();
  void SaveRecording();
  QPixmap TableBackground();
  QString Word(WordId id) const;
  std::string ClubPath() const;
  GameKind Kind() const;
  QRect Placed(int left, int top, int width, int height) const;

  GamePaths paths_;
  Settings settings_;
  HandState state_;
  DeckRng rng_;
  std::unique_ptr<Events> events_;
  TurnEngine engine_;
  std::unique_ptr<TablePictures> pictures_;
  class PackPictures* packPictures_ = nullptr;  // set when the pictures come from the resources
  std::unique_ptr<class CardVoice> voice_;
  QCursor handCursor_;
  QString waitingText_;  // the waiting bar's text while it is up
  SoundPlayer sounds_;
  PacingGate gate_;
  TableScene scene_;
  Scale scale_;
  Screen screen_ = Screen::Intro;
  bool firstPaintPending_ = true;
  bool menuShown_ = false;
  int highlightedSeat_ = 0;
  bool showPenalties_ = false;
  bool hints_ = false;

  int playerSlot_ = kSlotNewPlayer;
  std::string playerName_;  // code page 1251, 20 characters
  std::string password_;
  AccountState account_ = AccountState::SignedOut;

  QTimer timer1_;
  CardFlight flight_;
  MenuClocks clocks_;
  GameRecording recording_;
  QTimer timerGif_;
  bool recordingActive_ = false;
  QString lastRecordingFile_;
  QPixmap gifBackground_;
  std::vector<std::pair<QString, bool>> effectsAfterFlight_;  // sounds of a card still in the air
  std::array<QPushButton*, 7> clubButtons_{};  // Button1..Button6
  QLabel* panel4_ = nullptr;
  QPushButton* button7_ = nullptr;
  QPushButton* button8_ = nullptr;
  QPushButton* button9_ = nullptr;   // Top Ten
  QPushButton* bHistory_ = nullptr;
  QPushButton* button10_ = nullptr;  // Options
  QPushButton* bMode_ = nullptr;
  QPushButton* button11_ = nullptr;  // Exit
  QMenu* popup_ = nullptr;
  QAction* genCount_ = nullptr;
  QAction* quit_ = nullptr;
  QAction* changeName_ = nullptr;
  QAction* speed_ = nullptr;
  QAction* convention_ = nullptr;
  QAction* comment_ = nullptr;
  QAction* help_ = nullptr;
  QAction* about_ = nullptr;
  QAction* radio_ = nullptr;
  QAction* chat_ = nullptr;
};

}  // namespace corvane
