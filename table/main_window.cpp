/*
 * Builds and runs the game's main window. The constructor creates the screens, the sound, music
 * and radio parts, the LAN lobby and the online account, and wires their signals to the window's
 * handlers. Real start-up waits for the first show: FirstPaint loads the settings, takes the game
 * folder lock and checks the club files, and only then sizes the window, loads pictures and starts
 * music and online work. Engine callbacks reach the window through the nested Events class, while
 * engine steps that must wait for a flying card or a playing sound go through gate_, which holds
 * and queues them. One timer, Timer1, fires once per clock change on the menu and drives the
 * engine tick at the table.
 */
#include "table/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <ctime>

#include "engine/codepage.h"
#include "engine/file_io.h"
#include "engine/fixed_text.h"
#include "extras/about_window.h"
#include "extras/help_window.h"
#include "extras/background_music.h"
#include "extras/radio.h"
#include "extras/radio_window.h"
#include "net/lan_lobby.h"
#include "net/lan_text.h"
#include "net/password_dialog.h"
#include "online/online_account.h"
#include "online/passport_window.h"
#include "online/rated_series.h"
#include "online/service_directory.h"
#include "online/service_link.h"
#include "records/history_viewer.h"
#include "records/record_windows.h"
#include "resources/card_voice.h"
#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "settings/extra_options.h"
#include "settings/options_window.h"
#include "settings/touch_effect.h"
#include "settings/picture_choice.h"
#include "settings/settings_file.h"
#include "table/chat_strip.h"
#include "table/game_cursors.h"
#include "table/menu_screen.h"
#include "table/pack_pictures.h"
#include "table/popup_menu.h"
#include "table/speed_window.h"
#include "table/table_motion.h"
#include "table/table_keyboard.h"
#include "table/table_screen.h"
#include "table/table_speech.h"
#include "table/tour_desk.h"
#include "words/word_boxes.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// Names from the club records and the settings are kept in code page 1251; a name that does not
// convert shows as an empty string.
QString FromCp1251(const std::string& text) {
  return QString::fromStdString(Cp1251ToUtf8(text).value_or(std::string()));
}

// A string view need not end in a zero, so its length is passed explicitly instead of relying on a
// terminator.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The program's own effects, by name.
QString EffectResource(const QString& name) {
  // The name becomes a resource key under the program's built-in prefix; an empty result tells the
  // caller that no such effect is built in.
  const QString path = QStringLiteral(":/corvane/") + QString::fromStdString(ResourceKey(name.toStdString()));
  return QFile::exists(path) ? path : QString();
}

// A caller-supplied picture source is moved out of the setup and used as it is; otherwise the
// pictures come from the packs under the game paths.
std::unique_ptr<TablePictures> PicturesFor(std::unique_ptr<TablePictures>& given, const GamePaths& paths) {
  if (given) return std::move(given);
  return std::make_unique<PackPictures>(paths);
}

}  // namespace

// The window's side of the engine: redraws, sounds and the pace of waiting effects.
class TForm1::Events : public EngineEvents {
 public:
  // Holds only a reference to the window, which owns this object through events_ and detaches it
  // from the session in its destructor.
  explicit Events(TForm1& window) : w_(window) {}
  // A change of hand can change which cursor fits, so the cursor is asked for along with the
  // repaint.
  void RedrawHand(int, bool) override {
    w_.update();
    w_.CursorDue();
  }
  void RedrawTable() override { w_.update(); }
  // The boards are handed to the table screen before the repaint, so that repaint already draws
  // the new seat and penalty view.
  void RedrawBoards(int seat, bool penalties) override {
    w_.table_->SetBoards(seat, penalties);
    w_.update();
  }
  void RedrawPot() override { w_.update(); }
  void FlyCard(int seat, int place, int row, int column) override {
    // The spoken card is read from State().Table at that row and column before the flight is
    // started.
    w_.Announce(LaySpeech(seat, w_.State().Table[row][column], w_.settings_.Language));
    w_.StartFlight(seat, place, row, column);
  }
  void SeatPassed(int seat) override { w_.Announce(PassSpeech(seat, w_.settings_.Language)); }
  void PlayEffect(std::string_view name, bool wait) override { w_.motion_->PlayEffect(FromView(name), wait); }
  void ButtonsChanged() override {
    w_.SyncGameButtons();
    w_.CursorDue();
  }
  void TimerChanged() override { w_.SyncTimer(); }
  void HandDealt() override { w_.HandDealt(); }
  // The hand's recording is saved with its result, its last frame the finished table.
  void HandBooked() override {
    // Only while a recording runs. repaint draws at once, unlike update, so the frame taken next
    // shows the finished table and not the previous picture.
    if (!w_.motion_->RecordingActive()) return;
    w_.repaint();
    w_.motion_->AddRecordingFrame();
    w_.motion_->SaveRecording(w_.paths_, w_.Word(WordId::CreatingGif));
  }
  void OutlinePlayableCards() override {
    w_.update();
    w_.CursorDue();
  }
  void SendNetworkEvent(NetEvent event, int place) override {
    // In a tournament the event goes over the tournament desk's link and the turn clock restarts;
    // otherwise it goes to the LAN link, and with no link open it is dropped.
    if (w_.session_.Kind() == GameKind::Tournament) {
      w_.tour_->Link().SendEvent(event, place);
      RestartTurnClock();
      return;
    }
    if (LanLink* link = w_.lobby_->Link()) link->SendEvent(event, place);
  }
  // Called before the move is on the table: the clock follows once it is.
  void RestartTurnClock() override {
    // Queued, so SyncClock runs once control is back in the event loop and the engine has put the
    // move on the table.
    QMetaObject::invokeMethod(w_.tour_, &TourDesk::SyncClock, Qt::QueuedConnection);
  }
  // The pause after a booked network result: everything waits, the window stays alive.
  void Pause(int milliseconds) override {
    // The hold keeps the gate busy for the pause; the step that ends the pause is queued behind
    // it, so the engine continues when the pause is over.
    w_.gate_.Hold(milliseconds);
    w_.gate_.Submit([this] { w_.session_.Engine().FinishPause(); });
  }

 private:
  TForm1& w_;
};

// The setup is consumed: paths, pictures and sounds are moved out of it, and a missing sound
// player is replaced by one that finds effects through EffectResource.
TForm1::TForm1(Setup setup, QWidget* parent)
    : QWidget(parent),
      paths_(std::move(setup.paths)),
      session_(paths_, setup.seed),
      events_(std::make_unique<Events>(*this)),
      pictures_(PicturesFor(setup.pictures, paths_)),
      sounds_(setup.sounds ? std::move(setup.sounds) : SoundPlayer::Locator(EffectResource), this) {
  InitBuiltInResources();
  // Null when the pictures do not come from packs; the loading in LoadPictures and the card back
  // choice in HandDealt check it before use.
  packPictures_ = dynamic_cast<PackPictures*>(pictures_.get());
  // Card speech plays through the same sound player; speech that must be waited for holds the gate
  // for the length the player reports.
  voice_ = std::make_unique<CardVoice>(paths_, [this](const QByteArray& wave, bool wait) {
    const int ms = sounds_.PlayWave(wave, wait);
    if (wait) gate_.Hold(ms);
  });
  cursors_ = new GameCursors(*this);
  setObjectName(QStringLiteral("TForm1"));
  setMouseTracking(true);
  setAutoFillBackground(true);
  // With the background filled automatically, anything the screens leave unpainted shows silver.
  QPalette silver = palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(silver);

  music_ = new BackgroundMusic(this);
  radio_ = new Radio(paths_, this);
  menu_ = new MenuScreen(*this);
  table_ = new TableScreen(*this);
  // The motion part shares the gate and the sound player by reference and shows its waiting text
  // through SetWaiting.
  motion_ = new TableMotion(*this, gate_, sounds_, [this](const QString& text) { SetWaiting(text); });
  popup_ = new GamePopupMenu(this);
  chat_ = new ChatStrip(*this);
  lobby_ = new LanLobby(session_, this, setup.lanListenAddress);
  // Messages that arrive while a card flies or a sound plays wait their turn.
  lobby_->submit = [this](std::function<void()> step) { gate_.Submit(std::move(step)); };
  // An empty configured directory falls back to the built-in directory address.
  serviceDirectory_ =
      setup.serviceDirectory.isEmpty() ? QString::fromLatin1(kDefaultDirectoryAddress) : setup.serviceDirectory;
  link_ = new ServiceLink(DefaultServiceAddresses(), this);
  account_ = new OnlineAccount(*link_, paths_, this);
  SetUpNewsChat();
  // The rated series gets two callbacks: one plays the WWrongs sound, the other asks through
  // AskRepeat and returns the player's answer.
  rated_ = new RatedSeries(
      *account_,
      {[this] { sounds_.Play(QStringLiteral("WWrongs")); }, [this](bool cycleRow) { return AskRepeat(cycleRow); }},
      this);
  tour_ = new TourDesk(*this);
  // The lobby's go-on question shows only the name; the first argument is ignored.
  lobby_->goOn = [this](int, const QString& name) { return AskGoOnWithComputer(name); };
  ConnectMenu();
  SetupKeyboard();
  // Events are connected last, once every part they call into exists: the table screen, the motion
  // part, the tournament desk and the lobby.
  session_.SetEvents(events_.get());

  connect(&timer1_, &QTimer::timeout, this, &TForm1::Timer1Tick);
  // Nothing moves on the intro: Timer1 waits for the menu or the game.
  timer1_.setTimerType(Qt::PreciseTimer);
  // Sized and labelled here with default settings; FirstPaint does both again after the saved
  // settings are loaded.
  ApplyWindowSize();
  ApplyLanguage(true);
}

TForm1::~TForm1() {
  // The engine is detached first, so no callback reaches a window that is being torn down.
  session_.SetEvents(nullptr);
  // The moving parts refer to the gate and the sound player, which go before the children.
  delete motion_;
}

// Connects the menu, table, chat, lobby, popup and radio signals to the window's handlers. The two
// table button presses go through the gate, so they wait while a card flies or a sound plays.
void TForm1::ConnectMenu() {
  connect(menu_, &MenuScreen::ClubClicked, this, &TForm1::ClubClicked);
  connect(menu_, &MenuScreen::TopTenClicked, this, &TForm1::ShowTopTen);
  connect(menu_, &MenuScreen::HistoryClicked, this, &TForm1::ShowHistory);
  connect(menu_, &MenuScreen::OptionsClicked, this, &TForm1::ShowOptions);
  connect(menu_, &MenuScreen::ModeClicked, this, [this] {
    PlayMenuSound();
    // Toggles between table modes 1 and 2; a stored 2 becomes 1, and any other value also becomes
    // 1.
    settings_.ClubTableMode = settings_.ClubTableMode == 1 ? 2 : 1;
    FillClubList();
  });
  connect(menu_, &MenuScreen::ExitClicked, this, [this] {
    PlayMenuSound();
    close();
  });
  connect(table_, &TableScreen::Button7Clicked, this,
          [this] { gate_.Submit([this] { session_.Engine().PressButton7(); }); });
  connect(table_, &TableScreen::Button8Clicked, this, [this] {
    gate_.Submit([this] {
      // The game ends here only when PressButton8 returns true: a tournament game is finished by
      // the tournament desk, any other by FinishGame.
      if (!session_.Engine().PressButton8()) return;
      if (session_.Kind() == GameKind::Tournament) {
        tour_->Finish();
      } else {
        FinishGame();
      }
    });
  });
  connect(chat_, &ChatStrip::LineTyped, this, &TForm1::SendChatLine);
  connect(chat_, &ChatStrip::SwitchFlipped, this, [this] {
    // The hidden chat switch flips the current value read from the engine state, and the table is
    // repainted to show or hide the hands.
    session_.Engine().SetShowAllHands(!State().ShowAllHands);
    update();
  });
  connect(lobby_, &LanLobby::ChatArrived, this, [this](int seat, const QString& line) {
    sounds_.Play(QStringLiteral("WToMenK"));
    ShowChatLine(seat, line);
  });
  connect(lobby_, &LanLobby::Interrupted, this, &TForm1::NetworkInterrupted);
  // A plain disconnect only stops chat input; ending the game is left to the Interrupted signal.
  connect(lobby_, &LanLobby::Disconnected, this, [this] { chat_->SetInputEnabled(false); });
  connect(lobby_, &LanLobby::SeatNamesChanged, this, [this] { update(); });
  connect(popup_, &GamePopupMenu::GeneralScore, this, &TForm1::ShowCount);
  connect(popup_, &GamePopupMenu::Account, this, [this] {
    PlayMenuSound();
    // The account, world top and world stats windows open only away from the table; the menu sound
    // plays either way.
    if (screen_ != Screen::Table) ShowAccount();
  });
  connect(popup_, &GamePopupMenu::WorldTop, this, [this] {
    PlayMenuSound();
    if (screen_ != Screen::Table) ShowWorldTop();
  });
  connect(popup_, &GamePopupMenu::WorldStats, this, [this] {
    PlayMenuSound();
    if (screen_ != Screen::Table) ShowWorldStats();
  });
  connect(popup_, &GamePopupMenu::ExitToMenu, this, [this] {
    PlayMenuSound();
    // Leaving to the menu applies only at the table, and AbandonToMenu still asks the player
    // first.
    if (screen_ == Screen::Table) AbandonToMenu();
  });
  connect(popup_, &GamePopupMenu::ChangeName, this, &TForm1::ChangeName);
  connect(popup_, &GamePopupMenu::Speed, this, &TForm1::ChooseSpeed);
  connect(popup_, &GamePopupMenu::Help, this, [this] {
    PlayMenuSound();
    ShowHelp();
  });
  connect(popup_, &GamePopupMenu::Radio, this, &TForm1::OpenRadio);
  connect(menu_->Radio(), &RadioSet::LeftPressed, this, [this] {
    // A left press toggles the radio and a right press opens its window; with the radio
    // unavailable both show the missing radio message instead.
    if (!radio_->Available()) return TellRadioMissing();
    radio_->Toggle();
  });
  connect(menu_->Radio(), &RadioSet::RightPressed, this, &TForm1::OpenRadio);
  connect(radio_, &Radio::Changed, this, &TForm1::DrawRadioPanel);
  connect(popup_, &GamePopupMenu::About, this, [this] {
    PlayMenuSound();
    // The About window lives on the stack for the length of the modal exec call.
    TFormAbout window(settings_.Language, this);
    window.exec();
  });
}

// These accessors forward to the part that owns each object, so the references stay valid only as
// long as that part lives.
CardFlight& TForm1::Flight() { return motion_->Flight(); }
const GameRecording& TForm1::Recording() const { return motion_->Recording(); }
const MenuClocks& TForm1::Clocks() const { return menu_->Clocks(); }
const QString& TForm1::LastRecordingFile() const { return motion_->LastRecordingFile(); }
QPushButton* TForm1::ClubButton(int slot) const { return menu_->ClubButton(slot); }
QPushButton* TForm1::Button7() const { return table_->Button7(); }
QPushButton* TForm1::Button8() const { return table_->Button8(); }
QMenu* TForm1::PopupMenu1() const { return popup_; }

// Words follow the current settings language, so the same id gives another text after SetLanguage.
QString TForm1::Word(WordId id) const { return Tr(id, settings_.Language); }

QSize TForm1::ScreenSize() const {
  // The screen the window is on, else the primary screen, else the design size when no screen is
  // known at all.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(kDesignWidth, kDesignHeight);
}

void TForm1::ApplyWindowSize() {
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, kDesignWidth, kDesignHeight);
  // A stored size outside 1 to 5 is taken as 1; for example a stored 7 gives size 1.
  const auto size =
      static_cast<WindowSize>(settings_.WindowSize >= 1 && settings_.WindowSize <= 5 ? settings_.WindowSize : 1);
  // The client size is chosen for that window size against the available primary screen area, and
  // the scale derived from it is handed to every screen part before the repaint.
  const ClientSize client = ClientSizeOf(size, ClientSize{screen.width(), screen.height()});
  scale_ = ScaleFor(size, client);
  setFixedSize(client.width, client.height);
  menu_->Layout(scale_);
  menu_->ApplyLook(settings_, scale_);
  table_->Layout(scale_);
  chat_->Layout(scale_);
  // The clocks are placed for a window size: a new size places them anew.
  if (screen_ == Screen::Menu) menu_->BuildClocks(scale_, ScreenSize());
  update();
}

void TForm1::LoadPictures() {
  // The pixel ratio is set for any picture source; the remaining steps apply only to pack
  // pictures.
  pictures_->SetPixelRatio(devicePixelRatioF());
  if (!packPictures_) return;
  ResourceChoice choice = PictureChoiceOf(settings_);
  // Load reports the packs it could not find; the choice, as it stands after loading, is then
  // passed to TakePictureFallbacks together with the settings.
  const MissingPacks missing = packPictures_->Load(choice, size());
  TakePictureFallbacks(settings_, choice);
  // A downloaded calendar pack shows at once.
  if (screen_ == Screen::Menu) menu_->BuildCalendar(paths_, settings_, Today());
  // One modal notice per missing file, so each waits for the player before the next one shows.
  for (const std::string& file : missing.files) {
    ShowNotice(QString::fromStdString(MissingPackMessage(Text(WordId::CantFindFile, settings_.Language), file)));
  }
  update();
}

void TForm1::SetLanguage(int language) {
  settings_.Language = language;
  ApplyLanguage(false);
}

void TForm1::ApplyLanguage(bool mainOnly) {
  // Only a language change made during play tells the other windows; construction and FirstPaint
  // pass mainOnly to skip the signal.
  if (!mainOnly) emit LanguageApplied();
  setWindowTitle(Word(WordId::Title));
  menu_->Relabel(settings_);
  if (screen_ == Screen::Menu) menu_->BuildCalendar(paths_, settings_, Today());
  popup_->Relabel(settings_.Language);
  SyncGameButtons();
  update();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (firstPaintPending_) {
    firstPaintPending_ = false;
    // The start-up work runs once, right after the window is first on screen.
    QTimer::singleShot(0, this, &TForm1::FirstPaint);
  }
}

void TForm1::FirstPaint() {
  // Settings come first: the window look, the sound, the cursor and every later step read them.
  loadedSettings_ = LoadSettings(paths_);
  settings_ = loadedSettings_.settings;
  // The auxiliary windows draw their headers in the saved design.
  ShareWindowLook({settings_.DialogStyle, settings_.DialogDark, settings_.GifAnimation, paths_,
                   settings_.TouchButtons, settings_.TouchCards});
  // An application-wide event filter, so the touch behaviour of buttons reaches every window, not
  // just this one.
  qApp->installEventFilter(new TouchOnButtons(this));
  sounds_.SetSoundOn(settings_.SoundOn);
  cursors_->SetOwn(settings_.OwnCursor);
  // Another running copy holding the folder ends start-up here, after StartupFailed has been
  // emitted.
  if (!TakeGameFolder()) return;
  // A folder that cannot be prepared is reported, but start-up goes on.
  if (!PrepareGameFolder(paths_)) ShowMessage(Word(WordId::DiskWriteError), true);
  if (!CheckClubFiles()) return;
  // From here on SaveSettingsTold writes; before it, a failed start-up never overwrites the
  // settings file.
  filesOpen_ = true;
  ApplyWindowSize();
  LoadPictures();
  ApplyLanguage(true);
  StartMusic();
  radio_->ReadSetup(settings_.RadioServerFirst, ServiceBase());
  if (loadedSettings_.readOnly) TellReadOnly(paths_.InGame(kSettingsFileName));
  const ClubStartup club = CheckClubFileOnDisk(paths_.InGame(kClubFileName));
  // When the club file's installation label is anything but that one value, the settings are saved
  // now as a start-up save and StartOnline is told to report.
  const bool report = ClubInstallationLabel(club.lines) != "idd";
  if (report) SaveSettingsTold(true);
  StartOnline(report);
  update();
}

bool TForm1::TakeGameFolder() {
  // Without the folder there is nothing to guard; the next steps report why it is missing.
  if (!MakeFolders(paths_.gameFolder)) return true;
  folderLock_ = std::make_unique<QLockFile>(QString::fromStdString(paths_.InGame("Vesk.lck")));
  // Held for the whole run: only a lock of a process that is gone counts as stale.
  folderLock_->setStaleLockTime(0);
  // A zero timeout makes a single attempt without waiting.
  if (folderLock_->tryLock(0)) {
    // Ours alone now: what a killed copy left half-written can go.
    RemoveLeftTemporaries(paths_.gameFolder);
    RemoveLeftTemporaries(paths_.InGame("History"));
    return true;
  }
  if (folderLock_->error() != QLockFile::LockFailedError) return true;
  // The lock object is dropped before the window hides and reports the failed start-up.
  folderLock_.reset();
  ShowMessage(Word(WordId::FolderInUse).arg(QString::fromStdString(paths_.gameFolder)), true);
  hide();
  emit StartupFailed();
  return false;
}

void TForm1::SaveSettingsTold(bool startUp) {
  // Nothing is written before the files are open. Each outcome has its own message, and a
  // read-only file is reported through TellReadOnly.
  if (!filesOpen_) return;
  const SettingsSave saved = SaveLoadedSettings(paths_, loadedSettings_, settings_);
  switch (saved.status) {
    case SettingsWrite::Written: break;
    case SettingsWrite::ReadOnly: TellReadOnly(paths_.InGame(kSettingsFileName)); break;
    // At start-up nothing was changed yet; on leaving, the player's changes are lost.
    case SettingsWrite::Unreadable:
      if (!startUp) ShowMessage(Word(WordId::CantSaveOptions), true);
      break;
    case SettingsWrite::Failed: ShowMessage(Word(WordId::CantSaveOptions), true); break;
  }
}

void TForm1::TellReadOnly(const std::string& path) {
  // insert returns false for a path already reported, so each read-only file is told at most once
  // per run.
  if (!toldReadOnly_.insert(path).second) return;
  // The suffix word's CR LF pairs become plain newlines before the text goes to the message box.
  ShowMessage(Word(WordId::FileAttributesPrefix) + QString::fromStdString(path) +
              Word(WordId::FileAttributesSuffix).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Written stays silent; read and write failures share the disk error message.
void TForm1::TellClubWrite(ClubWrite result, const std::string& path) {
  const QString file = QString::fromStdString(path);
  switch (result) {
    case ClubWrite::Written: break;
    case ClubWrite::ReadOnly: TellReadOnly(path); break;
    case ClubWrite::Damaged: ShowMessage(Word(WordId::IncorrectFileQuoted).arg(file), true); break;
    case ClubWrite::Missing: ShowMessage(Word(WordId::CantFindFileQuoted).arg(file), true); break;
    case ClubWrite::ReadFailed:
    case ClubWrite::WriteFailed: ShowMessage(Word(WordId::DiskWriteError), true); break;
  }
}

// Both club files must be found and in the Ok state, else start-up stops with a message, the
// window hides and StartupFailed is emitted.
bool TForm1::CheckClubFiles() {
  for (const char* name : {kClubFileName, kNetClubFileName}) {
    const std::string path = paths_.InGame(name);
    const ClubStartup club = CheckClubFileOnDisk(path);
    if (club.state != ClubFileState::Ok) {
      ShowMessage(Word(club.state == ClubFileState::Missing ? WordId::CantFindFileQuoted : WordId::IncorrectFileQuoted)
                      .arg(QString::fromStdString(path)),
                  true);
      hide();
      emit StartupFailed();
      return false;
    }
    if (club.readOnly) TellReadOnly(path);
    // Only the main club file can set the language, and only to 1, when ClubAsksForRussian holds
    // for its lines.
    if (std::string(name) == kClubFileName && ClubAsksForRussian(club.lines)) settings_.Language = 1;
  }
  return true;
}

void TForm1::StartMusic() {
  menu_->Player().Setup(ServiceBase());
  // The music is prepared in the temp folder; when that folder cannot be written the message shows
  // and the MusicOn setting is not applied.
  if (music_->Prepare(QDir::tempPath()) == BackgroundMusic::Prepared::CannotWrite) {
    ShowMessage(Word(WordId::CantCreateMusicFile), true);
    return;
  }
  music_->SetMusic(settings_.MusicOn);
}

void TForm1::LeaveIntro() {
  // Outside the intro this does nothing, so a second call has no effect.
  if (screen_ != Screen::Intro) return;
  ShowMainMenu();
  popup_->EnableRadio();
  // The radio left on plays again; it switches the background music off.
  if (radio_->Available() && radio_->On()) {
    // The music switch is cleared in the settings as well, so it stays off in the next save.
    if (settings_.MusicOn) {
      settings_.MusicOn = false;
      music_->SetMusic(false);
    }
    radio_->StartSaved();
  }
}

QUrl TForm1::ServiceBase() const {
  // The companion service: the root of the address that keeps the records.
  QUrl service(QString::fromStdString(settings_.TopTenAddress));
  // Path and query are dropped, so only scheme, host and port of the records address remain before
  // RebasedServiceUrl adjusts it.
  service.setPath(QString());
  service.setQuery(QString());
  return RebasedServiceUrl(service);
}

void TForm1::DrawRadioPanel() {
  // Missing is checked before On or Off, so a radio that is not available never shows as on.
  const RadioLamp lamp = !radio_->Available() ? RadioLamp::Missing : (radio_->On() ? RadioLamp::On : RadioLamp::Off);
  menu_->Radio()->Draw(
      lamp, Word(WordId::InternetRadio) + QStringLiteral(": ") + QString::fromStdString(radio_->State().StationName));
}

void TForm1::TellRadioMissing() {
  // The message names the station list file and the radio pack, joined by a plus sign.
  ShowMessage(Word(WordId::CantFind) + QLatin1String(kStationListFile.data()) + QStringLiteral(" + ") +
              QLatin1String(kPackRadio.data()));
}

void TForm1::OpenRadio() {
  if (!radio_->Available()) return TellRadioMissing();
  // The radio window works on the radio object itself while it is open.
  TFormRadio window(*radio_, paths_, settings_.Language, this);
  window.exec();
}

void TForm1::ShowMainMenu() {
  // Every part is switched to the menu: the keyboard, the hidden chat, Timer1, the popup and the
  // buttons; then the club list, clocks, cursor, calendar and news are rebuilt for the current
  // settings.
  screen_ = Screen::Menu;
  keyboard_->ScreenChanged();
  chat_->SetVisible(false);
  // The game stopped Timer1; the menu's clocks tick on it again.
  ArmMenuTick();
  popup_->SetInGame(false);
  SyncGameButtons();
  menu_->SetVisible(true);
  FillClubList();
  menu_->BuildClocks(scale_, ScreenSize());
  SyncCursor();
  menu_->BuildCalendar(paths_, settings_, Today());
  CheckNewsAndChat();
  update();
}

void TForm1::FillClubList() {
  // The club file of the current menu game kind is read again on each call; a file that is not Ok
  // is passed as no lines at all.
  const ClubStartup club = CheckClubFileOnDisk(ClubPath(paths_, MenuGameKind(settings_.NetworkGame)));
  menu_->Fill(club.state == ClubFileState::Ok ? &club.lines : nullptr, settings_);
  CaptionAccountSlot();
}

void TForm1::ShowTable() {
  // Unlike the menu, the table does not arm Timer1 here; SyncTimer starts it once the engine
  // enables its timer, which needs the table screen already set.
  screen_ = Screen::Table;
  keyboard_->ScreenChanged();
  SyncCursor();
  menu_->SetVisible(false);
  // The news and chat signals belong to the menu.
  DrawSignals();
  popup_->SetInGame(true);
  update();
}

void TForm1::PlayMenuSound() { sounds_.Play(QStringLiteral("WOpenFo")); }

void TForm1::ShowMessage(const QString& text, bool error) {
  // Over whichever window is in front: the options window reports missing packs through here.
  QWidget* front = QApplication::activeModalWidget();
  // The parent is the active modal window, else this window when visible, else none, so the box
  // still shows before the window is on screen or after it is hidden.
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, Word(WordId::Title), text, QMessageBox::Ok,
                  front ? front : (isVisible() ? this : nullptr));
  box.setObjectName(QStringLiteral("Message"));
  LabelBoxButtons(box, settings_.Language);
  box.exec();
}

void TForm1::ShowNotice(const QString& line1, const QString& line2, const QString& line3) {
  QWidget* front = QApplication::activeModalWidget();
  TFormLink window(settings_.Language, line1, line2, line3, front ? front : (isVisible() ? this : nullptr));
  window.exec();
}

void TForm1::SetWaiting(const QString& text) {
  waitingText_ = text;
  // An empty text only clears the stored value; any other text is drawn at once with repaint, so
  // it is on screen before the long step that follows.
  if (!text.isEmpty()) repaint();
}

void TForm1::ClubClicked(int slot) {
  PlayMenuSound();
  if (screen_ != Screen::Menu) return;
  // The fifth slot of a signed-in player outside network play starts a rated series.
  if (slot == 5 && account_->SignedIn() && !settings_.NetworkGame) {
    StartRatedSeries();
    return;
  }
  StartRequest request;
  request.kind = MenuGameKind(settings_.NetworkGame);
  request.slot = slot;
  request.hints = settings_.HintOption;
  std::optional<LanFields> lan = NetworkFields();
  // The address and port are kept even when the dialog is cancelled; the player name only when it
  // is accepted, and only in network play.
  auto remember = [this](const TFormPassword& dialog, bool accepted) {
    if (!settings_.NetworkGame) return;
    settings_.ServerAddress = dialog.RememberedAddress().toStdString();
    settings_.ServerPort = dialog.RememberedPort().toStdString();
    // The next network dialog of a new player offers the name this game is played under.
    if (accepted) settings_.PlayerName = TrimRight(dialog.PlayerName());
  };
  request.strongComputer = LoadExtraOptions(paths_).strongComputer;
  if (slot == kSlotNewPlayer) {
    TFormPassword dialog(settings_.Language, true, QString(), std::string(), this, lan);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    remember(dialog, accepted);
    if (!accepted) return;
    // For a new player Timer1 stops once the dialog is accepted, so the menu clocks no longer tick
    // while the game starts.
    timer1_.stop();
    request.name = dialog.PlayerName();
    request.password = dialog.Password();
  } else {
    request.record = session_.Member(request.kind, slot);
    if (!request.record) return;  // an empty slot does nothing
    TFormPassword dialog(settings_.Language, false, FromCp1251(request.record->Name), request.record->Password, this,
                         lan);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    remember(dialog, accepted);
    if (!accepted) return;
    request.name = request.record->Name;
    request.password = request.record->Password;
  }
  if (settings_.NetworkGame) {
    // A network game needs an open LAN link; without one the click ends here after the dialog.
    if (!lobby_->Link()) return;
    request.network = lobby_->Link()->Seating();
  }
  StartGame(request);
  // The lobby hears of the start only after the session has started the game.
  if (request.network) lobby_->GameStarted();
}

std::optional<LanFields> TForm1::NetworkFields() {
  // Only for network play. Besides the remembered address, port and name, the fields carry
  // callbacks the dialog runs when it needs them: interface list, external address, router help
  // and opening the lobby.
  if (!settings_.NetworkGame) return std::nullopt;
  LanFields lan;
  lan.address = QString::fromStdString(settings_.ServerAddress);
  lan.port = QString::fromStdString(settings_.ServerPort);
  lan.rememberedName = FromCp1251(settings_.PlayerName);
  lan.interfaces = [] { return InterfaceAddresses(); };
  lan.externalAddress = [this] {
    // The web service's own address, when one is configured.
    const QUrl stat(QString::fromStdString(settings_.StatAddress));
    // An address without a valid host means no lookup and an empty result.
    if (!stat.isValid() || stat.host().isEmpty()) return QString();
    return FetchExternalAddress(stat.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString());
  };
  lan.help = [this](const QString&) {
    // The router page of the web service the game is set up with.
    const QUrl page = RouterHelpUrl(QString::fromStdString(settings_.StatAddress));
    // An empty help address opens nothing.
    if (!page.isEmpty()) QDesktopServices::openUrl(page);
  };
  lan.open = [this](const LanChoice& choice, const QString& name) {
    // The typed name is turned into its wire form before the lobby opens with it.
    return lobby_->Open(choice, lan::WireName(name.toStdString()), settings_.Language);
  };
  return lan;
}

void TForm1::StartGame(const StartRequest& request) {
  table_->ResetBoards();
  // Cleared before the session starts, so no step left from an earlier game runs against the new
  // one.
  gate_.Clear();
  // The chat box belongs to network games; its rows are cleared at the first deal of a game.
  chat_->Clear();
  // Chat shows and takes input only when the request carries network seating.
  chat_->SetVisible(request.network.has_value());
  chat_->SetInputEnabled(request.network.has_value());
  ShowTable();
  session_.Start(request);
}

void TForm1::HandDealt() {
  // Each dealt hand starts a new recording when SaveGif is on, with the chosen delay; GifArea 2 is
  // passed as the area flag.
  if (settings_.SaveGif) {
    motion_->StartRecording(paths_, Word(WordId::CreatingGif), settings_.GifDelay, settings_.GifArea == 2);
  }
  if (packPictures_) packPictures_->ChooseBack(settings_.CardBackSet, settings_.FixedCardBack);
  update();
}

void TForm1::SyncGameButtons() { table_->SyncButtons(Engine(), settings_.Language, screen_ == Screen::Table); }

void TForm1::SyncTimer() {
  // Off the table Timer1 belongs to the menu clocks, so the engine's timer settings are ignored;
  // at the table it repeats at the engine's interval or stops.
  if (screen_ != Screen::Table) return;
  if (Engine().Timer1Enabled()) {
    timer1_.setSingleShot(false);
    timer1_.start(Engine().Timer1Interval());
  } else {
    timer1_.stop();
  }
}

void TForm1::ArmMenuTick() {
  // On the menu Timer1 wakes only when a clock's picture is due to change: an idle menu costs
  // two short wake-ups a second instead of fifty.
  timer1_.setSingleShot(true);
  // MsUntilChange counts from now to the next change of a clock picture; Timer1Tick rearms it
  // after each tick.
  timer1_.start(MenuClocks::MsUntilChange(QTime::currentTime()));
}

void TForm1::Timer1Tick() {
  switch (screen_) {
    case Screen::Intro: break;
    case Screen::Menu:
      menu_->TickClocks();
      ArmMenuTick();
      break;
    // The engine tick goes through the gate like the other engine steps, not straight from the
    // timer.
    case Screen::Table: gate_.SubmitTick([this] { session_.Engine().EngineTick(); }); break;
  }
}

void TForm1::SendChatLine(const QString& line) {
  // A tournament sends through the tournament link, any other game through the LAN link when one
  // is open. The line shows locally only when the link returns a text; an empty return shows
  // nothing.
  if (session_.Kind() == GameKind::Tournament) {
    const QString shown = tour_->Link().SendChat(line);
    if (!shown.isEmpty()) ShowChatLine(tour_->Link().GamePlace(), shown);
    return;
  }
  LanLink* link = lobby_->Link();
  if (!link) return;
  const QString shown = link->SendChat(line);
  if (!shown.isEmpty()) ShowChatLine(link->OwnNetworkSeat(), shown);
}

void TForm1::ShowChatLine(int networkSeat, const QString& line) {
  chat_->AddLine(networkSeat, line);
  update();
}

void TForm1::NetworkInterrupted() {
  // The link has closed the game already; the table goes with the message.
  sounds_.Play(QStringLiteral("WWrongs"));
  // The flight is cancelled and the gate cleared before the modal message, so no queued step runs
  // while it shows; the menu follows only when the table was still up.
  motion_->CancelFlight();
  gate_.Clear();
  chat_->SetInputEnabled(false);
  lobby_->Close();
  ShowMessage(Word(WordId::PlayerInterruptedGame) + QLatin1Char('\n') + Word(WordId::PressOkForMenu), true);
  if (screen_ == Screen::Table) ShowMainMenu();
}

void TForm1::FinishGame() {
  // The recording is saved first, while the table is still in place.
  motion_->SaveRecording(paths_, Word(WordId::CreatingGif));
  SetWaiting(Word(WordId::PleaseWait));
  GameEndFigures figures;
  // The figures for the online report are read before session_.Finish; hosted can only be true in
  // a network game.
  figures.hands = State().SessionKon;
  figures.seriesHands = State().KonCount;
  figures.points = State().PlayerScore;
  figures.seriesScore = State().TotalScore;
  figures.network = session_.Kind() == GameKind::Network;
  figures.hosted = figures.network && Engine().Setup().mode == GameMode::NetworkHost;
  figures.rated = account_->State() == AccountState::RatedSeries && account_->RatedRunning();
  // std::time gives the finishing time in seconds since the epoch.
  const EndGameOutcome outcome = session_.Finish(std::time(nullptr));
  lobby_->Close();
  SetWaiting(QString());
  // An empty effect name plays no sound.
  if (!outcome.effect.empty()) sounds_.Play(FromView(outcome.effect));
  gate_.Clear();
  for (const std::string& path : outcome.historyReadOnly) TellReadOnly(path);
  if (!outcome.historyWritten) ShowMessage(Word(WordId::CantSaveHistory), true);
  if (outcome.clubTouched) TellClubWrite(outcome.club, session_.ClubPath());
  ShowMainMenu();
  // The end-game window is modal; after it, a computer game that was not part of a running rated
  // series offers the total score for world submission.
  if (outcome.showEndGameWindow) {
    const auto mode = session_.Kind() == GameKind::Network ? TFormEndGame::Mode::Network : TFormEndGame::Mode::Computer;
    TFormEndGame window(settings_.Language, outcome.topTen.place, State().TotalScore, mode, this);
    sounds_.Play(window.Sound());
    window.exec();
    if (mode == TFormEndGame::Mode::Computer && !figures.rated) ShowWorldSubmit(State().TotalScore);
  }
  GameEndOnline(figures);
}

bool TForm1::AskGoOnWithComputer(const QString& name) {
  sounds_.Play(QStringLiteral("WWrongs"));
  QMessageBox box(QMessageBox::Question, Word(WordId::Title), Word(WordId::SeatLeftGoOn).arg(name),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(QStringLiteral("GoOnQuestion"));
  // Ending the game stays the answer when nobody chooses.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  QTimer::singleShot(kGoOnQuestionMs, &box, [&box] { box.done(QMessageBox::No); });
  return box.exec() == QMessageBox::Yes;
}

bool TForm1::AskLeave(bool closing) {
  // Closing the window joins the two words with a space; leaving for the menu puts them on two
  // lines.
  const QString text = closing ? Word(WordId::LeaveGame) + QLatin1Char(' ') + Word(WordId::DataLost)
                               : Word(WordId::LeaveToMenu) + QLatin1Char('\n') + Word(WordId::DataLost);
  QMessageBox box(QMessageBox::Question, Word(WordId::Title), text, QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(QStringLiteral("Question"));
  LabelBoxButtons(box, settings_.Language);
  return box.exec() == QMessageBox::Yes;
}

void TForm1::AbandonToMenu() {
  // Only after the player confirms: the flight stops, the recording is saved, both network links
  // are left, the abandonment is written to the club file with any write error told, and the gate
  // is cleared before the menu shows.
  if (!AskLeave(false)) return;
  motion_->CancelFlight();
  motion_->SaveRecording(paths_, Word(WordId::CreatingGif));
  lobby_->Close();
  tour_->Leave();
  TellClubWrite(session_.Abandon(), session_.ClubPath());
  gate_.Clear();
  ShowMainMenu();
}

void TForm1::ChangeName() {
  PlayMenuSound();
  // Only at the table, where a session player exists; the new name is read back from the session
  // and trimmed for the message.
  if (screen_ != Screen::Table) return;
  TFormPassword dialog(settings_.Language, true, QString(), std::string(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const ClubWrite written = session_.Rename(dialog.PlayerName(), dialog.Password());
  update();
  // Success only when the record was written (or there is none to write).
  if (written != ClubWrite::Written) {
    TellClubWrite(written, session_.ClubPath());
    return;
  }
  ShowMessage(Word(WordId::NameChanged) + QLatin1Char('\n') + Word(WordId::NewName) +
              FromCp1251(session_.Player().name).trimmed());
}

void TForm1::ShowCount() {
  PlayMenuSound();
  // Only at the table, where the session has a player and a count.
  if (screen_ != Screen::Table) return;
  // The lamp by the account picture: not signed in, signed in, or a rated series running.
  const int accountState = !account_->SignedIn() ? 1 : account_->RatedRunning() ? 3 : 2;
  TFormCount window(settings_.Language, FromCp1251(session_.Player().name), session_.Count(), this, accountState);
  window.exec();
}

void TForm1::ShowTopTen() {
  PlayMenuSound();
  // The club file of the current game kind is read again at each opening.
  const ClubStartup club = CheckClubFileOnDisk(ClubPath(paths_, MenuGameKind(settings_.NetworkGame)));
  TFormTopTen window(settings_.Language, club.lines, settings_.NetworkGame, this);
  window.exec();
}

void TForm1::ShowOptions() {
  PlayMenuSound();
  // The options window gets settings_ and calls these hooks after a change, each rereading
  // settings_, so the main window follows while the options stay open.
  OptionsHooks hooks;
  hooks.reloadPictures = [this] {
    LoadPictures();
    // A downloaded radio pack or station list makes the radio available at once.
    radio_->ReadSetup(settings_.RadioServerFirst, ServiceBase());
  };
  hooks.windowSize = [this] {
    // A new window size needs the pictures loaded again at the new size.
    ApplyWindowSize();
    LoadPictures();
  };
  hooks.language = [this] { ApplyLanguage(false); };
  hooks.fonts = [this] { ApplyWindowSize(); };
  hooks.club = [this] { FillClubList(); };
  hooks.redraw = [this] {
    cursors_->SetOwn(settings_.OwnCursor);
    // The options window takes the new arrow at once.
    if (QWidget* front = QApplication::activeModalWidget()) front->setCursor(cursors_->Arrow());
    menu_->ApplyLook(settings_, scale_);
    update();
  };
  hooks.sound = [this] { sounds_.SetSoundOn(settings_.SoundOn); };
  hooks.music = [this] { music_->SetMusic(settings_.MusicOn); };
  hooks.radioList = [this] { radio_->ReadSetup(settings_.RadioServerFirst, ServiceBase()); };
  hooks.playEffect = [this](const char* name) { sounds_.Play(QString::fromUtf8(name)); };
  hooks.message = [this](const QString& text) { ShowMessage(text); };
  hooks.speed = [this] { ChooseSpeed(); };
  hooks.help = [this] {
    // Windows opened from the hooks take the active modal window, the options window, as their
    // parent.
    TFormHelp help(settings_.Language, HelpTopic::Options, QApplication::activeModalWidget());
    help.exec();
  };
  hooks.notice = [this](const QString& text) { ShowNotice(text); };
  hooks.passport = [this] {
    TFormServerInfo passport(settings_, QApplication::activeModalWidget());
    passport.exec();
  };
  // The options window is sized against the available primary screen area, falling back to the
  // design size.
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, kDesignWidth, kDesignHeight);
  TFormOptions window(settings_, paths_, screen.size(), std::move(hooks), this);
  window.setCursor(cursors_->Arrow());
  window.exec();
}

void TForm1::ShowHistory() {
  PlayMenuSound();
  TFHistory window(settings_.Language, paths_.InGame("History"), this);
  window.exec();
}

void TForm1::ShowHelp() {
  // Help opens at the table topic during a game and at the menu topic elsewhere.
  TFormHelp window(settings_.Language, screen_ == Screen::Table ? HelpTopic::Table : HelpTopic::Menu, this);
  window.exec();
}

void TForm1::ChooseSpeed() {
  PlayMenuSound();
  // Over the options window when it opens from there.
  QWidget* front = QApplication::activeModalWidget();
  TFormSpeed window(settings_.Language, settings_.FlightSpeed, front ? front : this);
  // A cancelled dialog keeps the old flight speed.
  if (window.exec() == QDialog::Accepted) settings_.FlightSpeed = window.Speed();
}

}  // namespace corvane
