// TForm1: the one main window. It routes input and timer ticks to the screen that is up
// (intro, main menu, card table), owns the secondary windows, and leaves the game itself to
// the game session.
#pragma once

#include <QCursor>
#include <QHostAddress>
#include <QLockFile>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "session/game_session.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "table/card_flight.h"
#include "table/game_recording.h"
#include "table/menu_clocks.h"
#include "table/pacing_gate.h"
#include "table/sound_player.h"
#include "table/table_painter.h"
#include "words/word_table.h"

namespace corvane {

class BackgroundMusic;
class Radio;
class CardVoice;
class GameCursors;
class OnlineAccount;
class RatedSeries;
class ServiceLink;
class NewsChatWatch;
class ChatStrip;
class LanLobby;
struct LanFields;
class GamePopupMenu;
class MenuScreen;
class PackPictures;
class TableMotion;
class TableScreen;
class TableKeyboard;
class TourDesk;

enum class Screen { Intro, Menu, Table };

// How long the host's question about a player who left waits for an answer before the game
// ends as it would without the question.
constexpr int kGoOnQuestionMs = 60000;

// An address of the built-in service, moved to CORVANE_SERVICE_BASE when that is set.
QUrl RebasedServiceUrl(QUrl url);

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  struct Setup {
    GamePaths paths;
    std::optional<std::uint64_t> seed;                  // seeded deals (tests, reproducing a game)
    std::unique_ptr<TablePictures> pictures;            // the resources and packs when empty
    SoundPlayer::Locator sounds;                        // the program's effects when empty
    QHostAddress lanListenAddress = QHostAddress::Any;  // where a network host listens
    QString serviceDirectory;                           // the service directory; the built-in one when empty
  };
  explicit TForm1(Setup setup, QWidget* parent = nullptr);
  ~TForm1() override;

  Screen CurrentScreen() const { return screen_; }
  // The start-up checks passed: the game's files are open to it.
  bool Started() const { return filesOpen_; }
  const GameSession& Session() const { return session_; }
  const HandState& State() const { return session_.State(); }
  const TurnEngine& Engine() const { return session_.Engine(); }
  const Settings& CurrentSettings() const { return settings_; }
  PacingGate& Gate() { return gate_; }
  CardFlight& Flight();
  const GameRecording& Recording() const;
  const MenuClocks& Clocks() const;
  const GameCursors& Cursors() const { return *cursors_; }
  const MenuScreen& Menu() const { return *menu_; }
  BackgroundMusic& Music() const { return *music_; }
  Radio& InternetRadio() const { return *radio_; }
  // The recording's last saved file, empty when none was written.
  const QString& LastRecordingFile() const;
  QPushButton* ClubButton(int slot) const;
  QPushButton* Button7() const;
  QPushButton* Button8() const;
  QMenu* PopupMenu1() const;
  ChatStrip& Chat() const { return *chat_; }
  LanLobby& Lobby() const { return *lobby_; }
  OnlineAccount& Account() const { return *account_; }
  ServiceLink& Services() const { return *link_; }
  TourDesk& Tournament() const { return *tour_; }
  NewsChatWatch& NewsChat() const { return *newsChat_; }
  QPushButton* NewsSignal() const { return newsSignal_; }
  QPushButton* ChatSignal() const { return chatSignal_; }
  const TableScene& Scene();
  // The window point at the middle of a seat's card, for input and tests.
  QPoint CardCentre(int seat, int place);
  // The hint of the hand counter while the table is up: "Game: n / 30".
  QString CounterHint() const;
  // The window area the hand counter covers.
  QRect CounterRect() const;
  // The player's hand place the keys have in focus, 0 when the keys have not moved a focus.
  int KeyHandFocus() const;
  // The main menu's button the keys have in focus, nullptr for none.
  QPushButton* KeyMenuButton() const;
  // What a screen reader was last told of the table: the last move.
  const QString& Announcement() const { return announcement_; }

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
  // A move was told to assistive technology (the last-move object's new name).
  void Announced(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class Events;
  friend class Events;
  friend class TourDesk;

  void ConnectMenu();
  void FirstPaint();
  bool CheckClubFiles();
  void ApplyWindowSize();
  void LoadPictures();
  void StartMusic();
  QUrl ServiceBase() const;
  void DrawRadioPanel();
  void TellRadioMissing();
  void OpenRadio();
  void LeaveIntro();
  void ShowMainMenu();
  void FillClubList();
  void ShowTable();
  void Timer1Tick();
  void ArmMenuTick();
  void ClubClicked(int slot);
  void StartGame(const StartRequest& request);
  std::optional<LanFields> NetworkFields();
  void NetworkInterrupted();
  void SendChatLine(const QString& line);
  void ShowChatLine(int networkSeat, const QString& line);
  void HandDealt();
  void FinishGame();
  void AbandonToMenu();
  bool AskLeave(bool closing);
  // A joiner left the running game: go on with the computer player in his seat?
  bool AskGoOnWithComputer(const QString& name);
  void ChangeName();
  void ShowCount();
  void ShowTopTen();
  void ShowHistory();
  void ShowOptions();
  void ChooseSpeed();
  // The help window at the topic of the screen that is up.
  void ShowHelp();
  void SyncGameButtons();
  void SyncTimer();
  void PlayMenuSound();
  void ShowMessage(const QString& text, bool error = false);
  // The notice window of three lines; an empty line is left out.
  void ShowNotice(const QString& line1, const QString& line2 = QString(), const QString& line3 = QString());
  void SetWaiting(const QString& text);
  void SpeakAt(QPoint at);
  // The hand cursor over a card that may be laid now, the arrow elsewhere; follows the game
  // as well as the mouse.
  void SyncCursor();
  // The game changed under the mouse: the cursor follows once the engine's step is over.
  void CursorDue();
  bool TakeGameFolder();
  void SaveSettingsTold(bool startUp);
  void TellReadOnly(const std::string& path);
  void TellClubWrite(ClubWrite result, const std::string& path);
  void PaintWaitingBar(QPainter& p);
  void StartFlight(int seat, int place, int row, int column);
  QPixmap Background();
  QString Word(WordId id) const;
  QSize ScreenSize() const;
  // Keys and screen readers (main_window_keys.cpp).
  void SetupKeyboard();
  void Announce(const QString& text);

  // The online services (main_window_online.cpp).
  struct GameEndFigures {
    long long hands = 0, seriesHands = 0, points = 0, seriesScore = 0;
    bool network = false, hosted = false, rated = false;
  };
  void ApplyServiceAddresses();
  void StartOnline(bool reportStart);
  void AccountChanged();
  void ShowAccount();
  void StartRatedSeries();
  bool AskRepeat(bool cycleRow);
  void GameEndOnline(const GameEndFigures& figures);
  void ShowWorldSubmit(long long score);
  void ShowWorldTop();
  void ShowWorldStats();
  // News and chat: the checks when the menu appears and on the calendar clock, the two
  // signals of the menu, and opening either.
  // Button5 of a signed-in player outside network play: the account player and his standing.
  void CaptionAccountSlot();
  void SetUpNewsChat();
  void CheckNewsAndChat();
  void CalendarTick();
  void ChatChecked(bool fresh);
  void DrawSignals();
  void OpenNews();
  void OpenChat();

  GamePaths paths_;
  Settings settings_;
  // Only one copy of the game uses a game folder at a time.
  std::unique_ptr<QLockFile> folderLock_;
  bool filesOpen_ = false;              // the start-up checks passed: files may be written
  LoadedSettings loadedSettings_;       // how "Vesk.ini" was found at start-up
  std::set<std::string> toldReadOnly_;  // read-only files the player was told of
  GameSession session_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<TablePictures> pictures_;
  PackPictures* packPictures_ = nullptr;  // set when the pictures come from the resources
  std::unique_ptr<CardVoice> voice_;
  GameCursors* cursors_ = nullptr;
  std::optional<QPoint> mouseAt_;  // the mouse's last place over the window
  bool cursorDue_ = false;
  bool pictureRatioDue_ = false;  // the cards are reloaded for a new screen density
  QString waitingText_;  // the waiting bar's text while it is up
  SoundPlayer sounds_;
  PacingGate gate_;
  Scale scale_;
  Screen screen_ = Screen::Intro;
  bool firstPaintPending_ = true;
  QTimer timer1_;
  MenuScreen* menu_ = nullptr;
  BackgroundMusic* music_ = nullptr;
  Radio* radio_ = nullptr;
  TableScreen* table_ = nullptr;
  TableMotion* motion_ = nullptr;
  GamePopupMenu* popup_ = nullptr;
  ChatStrip* chat_ = nullptr;
  LanLobby* lobby_ = nullptr;
  QString serviceDirectory_;
  ServiceLink* link_ = nullptr;
  OnlineAccount* account_ = nullptr;
  RatedSeries* rated_ = nullptr;
  TourDesk* tour_ = nullptr;  // the online tournament (main_window_tour.cpp)
  int worldCategory_ = 3;    // the world top ten's category, remembered for the run
  char worldKind_ = 's';     // and its tournament kind
  bool onlineGate_ = false;  // an announcement runs: a second click starts nothing
  std::unique_ptr<TableKeyboard> keyboard_;
  QString announcement_;
  NewsChatWatch* newsChat_ = nullptr;
  QPushButton* newsSignal_ = nullptr;  // "GSirenaB"
  QPushButton* chatSignal_ = nullptr;  // "GSirenaR"
  QTimer signalFrames_;                // moves the flagged signals
  int signalFrame_ = 0;
  int calendarTicks_ = 0;
  bool chatOpen_ = false;
};

}  // namespace corvane
