#include "table/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QFile>
#include <QScreen>

#include <ctime>

#include "engine/codepage.h"
#include "engine/fixed_text.h"
#include "engine/rules.h"
#include "net/password_dialog.h"
#include "extras/about_window.h"
#include "online/passport_window.h"
#include "records/game_end.h"
#include "settings/options_window.h"
#include "records/history_viewer.h"
#include "records/record_windows.h"
#include "settings/settings_file.h"
#include "settings/words/word_qt.h"
#include "settings/card_voice.h"
#include "settings/resource_names.h"
#include "settings/resource_pack.h"
#include "table/club_list.h"
#include "table/pack_pictures.h"

namespace corvane {
namespace {

QString FromCp1251(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text).value_or("")); }

const char* const kVersion = "V 5.7f";

// The program's own effects, by name.
QString EffectResource(const QString& name) {
  const QString path = ":/corvane/" + QString::fromStdString(ResourceKey(name.toStdString()));
  return QFile::exists(path) ? path : QString();
}

std::unique_ptr<TablePictures> PicturesFor(std::unique_ptr<TablePictures>& given, const GamePaths& paths) {
  if (given) return std::move(given);
  return std::make_unique<PackPictures>(paths);
}

}  // namespace

// The window's side of the engine: redraws, sounds and the pace of waiting effects.
class TForm1::Events : public EngineEvents {
 public:
  explicit Events(TForm1& window) : w_(window) {}
  void RedrawHand(int, bool) override { w_.update(); }
  void RedrawTable() override { w_.update(); }
  void RedrawBoards(int seat, bool penalties) override {
    w_.highlightedSeat_ = seat;
    w_.showPenalties_ = penalties;
    w_.update();
  }
  void RedrawPot() override { w_.update(); }
  void FlyCard(int seat, int place, int row, int column) override { w_.StartFlight(seat, place, row, column); }
  void PlayEffect(std::string_view name, bool wait) override {
    if (w_.flight_.Active()) {
      // The card's sound comes when it lands.
      w_.effectsAfterFlight_.emplace_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), wait);
      return;
    }
    const int ms = w_.sounds_.Play(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (wait) w_.gate_.Hold(ms);
  }
  void ButtonsChanged() override { w_.SyncGameButtons(); }
  void TimerChanged() override { w_.SyncTimer(); }
  void HandDealt() override {
    w_.StartRecording();
    if (w_.packPictures_) w_.packPictures_->ChooseBack(w_.settings_.CardBackSet, w_.settings_.FixedCardBack);
    w_.setToolTip(w_.Word(WordId::Game) + ": " + QString::number(w_.state_.KonCount) + " / " +
                  QString::number(w_.engine_.HandsPerGame()));
    w_.update();
  }
  void OutlinePlayableCards() override { w_.update(); }

 private:
  TForm1& w_;
};

TForm1::TForm1(Setup setup, QWidget* parent)
    : QWidget(parent),
      paths_(std::move(setup.paths)),
      rng_(setup.seed ? DeckRng(*setup.seed) : DeckRng()),
      events_(std::make_unique<Events>(*this)),
      engine_(state_, rng_, events_.get()),
      pictures_(PicturesFor(setup.pictures, paths_)),
      sounds_(setup.sounds ? std::move(setup.sounds) : SoundPlayer::Locator(EffectResource), this) {
  InitBuiltInResources();
  packPictures_ = dynamic_cast<PackPictures*>(pictures_.get());
  voice_ = std::make_unique<CardVoice>(paths_, [this](const QByteArray& wave, bool wait) {
    const int ms = sounds_.PlayWave(wave);
    if (wait) gate_.Hold(ms);
  });
  // The hand cursor over a card that may be laid: the first frame of the program's own.
  const QImage hand = ResourceContainer::BuiltIn()->Picture("CURHAND");
  handCursor_ = hand.isNull() ? QCursor(Qt::PointingHandCursor)
                              : QCursor(QPixmap::fromImage(hand.copy(0, 0, std::min(32, hand.width()), hand.height())), 9, 1);
  setObjectName("TForm1");
  setMouseTracking(true);
  setAutoFillBackground(true);
  QPalette silver = palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(silver);

  auto makeButton = [this](const char* name) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->hide();
    button->setFocusPolicy(Qt::NoFocus);
    return button;
  };
  for (int slot = 1; slot <= 6; ++slot) {
    clubButtons_[slot] = makeButton(QStringLiteral("Button%1").arg(slot).toUtf8().constData());
    connect(clubButtons_[slot], &QPushButton::clicked, this, [this, slot] { ClubButtonClicked(slot); });
  }
  panel4_ = new QLabel(this);
  panel4_->setObjectName("Panel4");
  panel4_->hide();
  button7_ = makeButton("Button7");
  button8_ = makeButton("Button8");
  button9_ = makeButton("Button9");
  bHistory_ = makeButton("BHistory");
  button10_ = makeButton("Button10");
  bMode_ = makeButton("BMode");
  button11_ = makeButton("Button11");
  button9_->setToolTip("30");
  connect(button7_, &QPushButton::clicked, this, &TForm1::Button7Clicked);
  connect(button8_, &QPushButton::clicked, this, &TForm1::Button8Clicked);
  connect(button9_, &QPushButton::clicked, this, &TForm1::ShowTopTen);
  connect(bMode_, &QPushButton::clicked, this, [this] {
    PlayMenuSound();
    settings_.ClubTableMode = settings_.ClubTableMode == 1 ? 2 : 1;
    FillClubList();
  });
  connect(button11_, &QPushButton::clicked, this, [this] {
    PlayMenuSound();
    close();
  });
  connect(bHistory_, &QPushButton::clicked, this, &TForm1::ShowHistory);
  connect(button10_, &QPushButton::clicked, this, &TForm1::ShowOptions);

  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  genCount_ = popup_->addAction(QString(), this, &TForm1::ShowCount);
  quit_ = popup_->addAction(QString(), this, [this] {
    PlayMenuSound();
    if (screen_ == Screen::Table) AbandonToMenu();
  });
  changeName_ = popup_->addAction(QString(), this, &TForm1::ChangeName);
  speed_ = popup_->addAction(QString());
  convention_ = popup_->addAction(QString());
  help_ = popup_->addAction(QString(), this, [this] {
    PlayMenuSound();
    if (settings_.Language != 1) ShowMessage(Word(WordId::Excuse) + "\n" + Word(WordId::HelpNotTranslated));
  });
  comment_ = popup_->addAction(QString());
  about_ = popup_->addAction(QString(), this, [this] {
    PlayMenuSound();
    TFormAbout window(settings_.Language, this);
    window.exec();
  });
  radio_ = popup_->addAction(QString());
  chat_ = popup_->addAction(QString());
  connect(speed_, &QAction::triggered, this, &TForm1::ChooseSpeed);
  for (QAction* later : {convention_, comment_, radio_, chat_}) later->setEnabled(false);
  for (QAction* inGame : {genCount_, quit_, changeName_}) inGame->setEnabled(false);

  connect(&timer1_, &QTimer::timeout, this, &TForm1::Timer1Tick);
  timer1_.start(20);
  // A flight repaints only the card's old and new places and lets the game go on on arrival.
  connect(&flight_, &CardFlight::Moved, this, [this](QRect dirty) { repaint(dirty); });
  connect(&flight_, &CardFlight::Arrived, this, [this] {
    update();
    for (const auto& [name, wait] : std::exchange(effectsAfterFlight_, {})) {
      const int ms = sounds_.Play(name);
      if (wait) gate_.Hold(ms);
    }
    gate_.Unblock();
  });
  connect(&timerGif_, &QTimer::timeout, this, &TForm1::AddRecordingFrame);
  ApplyWindowSize();
  ApplyLanguage(true);
}

TForm1::~TForm1() { engine_.SetEvents(nullptr); }

QString TForm1::Word(WordId id) const { return Tr(id, settings_.Language); }

std::string TForm1::ClubPath() const {
  return paths_.InGame(settings_.NetworkGame ? kNetClubFileName : kClubFileName);
}

GameKind TForm1::Kind() const { return GameKind::Computer; }

QRect TForm1::Placed(int left, int top, int width, int height) const {
  const Rect r = Place(scale_, Rect{left, top, width, height});
  return QRect(r.left, r.top, r.width, r.height);
}

void TForm1::ApplyWindowSize() {
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, kDesignWidth, kDesignHeight);
  const auto size = static_cast<WindowSize>(settings_.WindowSize >= 1 && settings_.WindowSize <= 5 ? settings_.WindowSize : 1);
  const ClientSize client = ClientSizeOf(size, ClientSize{screen.width(), screen.height()});
  scale_ = ScaleFor(size, client);
  setFixedSize(client.width, client.height);
  // Buttons of the menu and the table, in design pixels.
  // The club list between the menu decorations at 7..167 and 592..752.
  panel4_->setGeometry(Placed(175, 118, 410, 26));
  for (int slot = 1; slot <= 6; ++slot) clubButtons_[slot]->setGeometry(Placed(175, 148 + 33 * (slot - 1), 410, 30));
  button9_->setGeometry(Placed(175, 360, 130, 30));
  bHistory_->setGeometry(Placed(315, 360, 130, 30));
  button10_->setGeometry(Placed(455, 360, 130, 30));
  bMode_->setGeometry(Placed(175, 400, 130, 30));
  button11_->setGeometry(Placed(455, 400, 130, 30));
  button7_->setGeometry(Placed(13, 400, 150, 36));
  button8_->setGeometry(Placed(13, 445, 150, 36));
  QFont plain = font();
  plain.setPixelSize(std::max(11, static_cast<int>(13 * scale_.card)));
  for (QPushButton* b : {button7_, button8_, button9_, bHistory_, button10_, bMode_, button11_}) b->setFont(plain);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPixelSize(std::max(10, static_cast<int>(15 * scale_.card)));
  for (int slot = 1; slot <= 6; ++slot) clubButtons_[slot]->setFont(fixed);
  panel4_->setFont(fixed);
  // Names and numbers in columns under the heading.
  const int indent = static_cast<int>(6 * scale_.card);
  for (int slot = 1; slot <= 5; ++slot) {
    clubButtons_[slot]->setStyleSheet(QStringLiteral("text-align: left; padding-left: %1px;").arg(indent));
  }
  panel4_->setIndent(indent - QFontMetrics(fixed).horizontalAdvance(' ') + 4);
  panel4_->setStyleSheet("color: rgb(250, 235, 180);");
  update();
}

void TForm1::LoadPictures() {
  if (!packPictures_) return;
  ResourceChoice choice;
  choice.cardFaceSet = settings_.CardFaceSet;
  choice.cardBackSet = settings_.CardBackSet;
  choice.fixedCardBack = settings_.FixedCardBack;
  choice.backgroundKind = settings_.BackgroundKind;
  choice.backgroundColour = settings_.BackgroundColour;
  choice.windowSize = settings_.WindowSize;
  choice.menuDesign = settings_.MenuDesign;
  choice.tableDesign = settings_.TableDesign;
  choice.dialogDark = settings_.DialogDark;
  const MissingPacks missing = packPictures_->Load(choice, size());
  // A missing pack puts its setting back to the built-in set.
  settings_.CardFaceSet = choice.cardFaceSet;
  settings_.CardBackSet = choice.cardBackSet;
  settings_.BackgroundKind = choice.backgroundKind;
  settings_.BackgroundColour = choice.backgroundColour;
  settings_.MenuDesign = choice.menuDesign;
  settings_.TableDesign = choice.tableDesign;
  settings_.DialogDark = choice.dialogDark;
  for (const std::string& file : missing.files) {
    ShowMessage(QString::fromStdString(MissingPackMessage(Text(WordId::CantFindFile, settings_.Language), file)));
  }
  update();
}

void TForm1::SetLanguage(int language) {
  settings_.Language = language;
  ApplyLanguage(false);
}

void TForm1::ApplyLanguage(bool mainOnly) {
  if (!mainOnly) emit LanguageApplied();
  setWindowTitle(Word(WordId::Title));
  clubButtons_[6]->setText(Word(WordId::NewPlayer));
  button9_->setText(Word(WordId::TopTen));
  button10_->setText(Word(WordId::Options));
  button11_->setText(Word(WordId::Exit));
  bMode_->setText(Word(WordId::Mode));
  bHistory_->setText(Word(WordId::History));
  panel4_->setText(TrAt(WordId::Mode, settings_.ClubTableMode == 2 ? 2 : 1, settings_.Language));
  genCount_->setText(Word(WordId::GeneralScore));
  quit_->setText(Word(WordId::ExitToMenu));
  changeName_->setText(Word(WordId::ChangeName));
  speed_->setText(Word(WordId::Speed));
  convention_->setText(Word(WordId::Convention));
  help_->setText(Word(WordId::Help));
  comment_->setText(Word(WordId::Comment));
  about_->setText(Word(WordId::About));
  radio_->setText(Word(WordId::Radio));
  chat_->setText(Word(WordId::Chat));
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
  settings_ = LoadSettings(paths_).settings;
  PrepareGameFolder(paths_);
  if (!CheckClubFiles()) return;
  ApplyWindowSize();
  LoadPictures();
  ApplyLanguage(true);
  const ClubStartup club = CheckClubFileOnDisk(paths_.InGame(kClubFileName));
  if (ClubInstallationLabel(club.lines) != "idd") SaveSettings(paths_, settings_);
  update();
}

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
    if (club.readOnly) {
      ShowMessage(Word(WordId::FileAttributesPrefix) + QString::fromStdString(path) +
                  Word(WordId::FileAttributesSuffix).replace("\r\n", "\n"));
    }
    if (std::string(name) == kClubFileName && ClubAsksForRussian(club.lines)) settings_.Language = 1;
  }
  return true;
}

void TForm1::LeaveIntro() {
  if (screen_ != Screen::Intro) return;
  timer1_.stop();
  ShowMainMenu(false);
  timer1_.start(20);
}

void TForm1::ShowMainMenu(bool refresh) {
  if (refresh) return;  // the clocks and animations of the menu redraw themselves
  screen_ = Screen::Menu;
  menuShown_ = true;
  timer1_.setInterval(20);
  for (QAction* inGame : {genCount_, quit_, changeName_}) inGame->setEnabled(false);
  button7_->hide();
  button8_->hide();
  for (int slot = 1; slot <= 6; ++slot) clubButtons_[slot]->show();
  for (QWidget* w : std::initializer_list<QWidget*>{panel4_, button9_, bHistory_, button10_, bMode_, button11_}) w->show();
  FillClubList();
  BuildMenuClocks();
  update();
}

void TForm1::FillClubList() {
  const ClubStartup club = CheckClubFileOnDisk(ClubPath());
  for (int slot = 1; slot <= kClubSlots; ++slot) {
    const std::string line = club.state == ClubFileState::Ok ? club.lines[slot] : EmptySlotLine();
    clubButtons_[slot]->setText(FromCp1251(ClubCaption(line, settings_.ClubTableMode)));
  }
  panel4_->setText(TrAt(WordId::Mode, settings_.ClubTableMode == 2 ? 2 : 1, settings_.Language));
}

void TForm1::ShowTable() {
  screen_ = Screen::Table;
  menuShown_ = false;
  for (int slot = 1; slot <= 6; ++slot) clubButtons_[slot]->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{panel4_, button9_, bHistory_, button10_, bMode_, button11_}) w->hide();
  for (QAction* inGame : {genCount_, quit_, changeName_}) inGame->setEnabled(true);
  update();
}

void TForm1::PlayMenuSound() { sounds_.Play("WOpenFo"); }

void TForm1::ShowMessage(const QString& text, bool error) {
  // Over whichever window is in front: the options window reports missing packs through here.
  QWidget* front = QApplication::activeModalWidget();
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, Word(WordId::Title), text,
                  QMessageBox::Ok, front ? front : (isVisible() ? this : nullptr));
  box.setObjectName("Message");
  box.exec();
}

void TForm1::ClubButtonClicked(int slot) {
  PlayMenuSound();
  if (screen_ != Screen::Menu) return;
  if (slot == kSlotNewPlayer) {
    TFormPassword dialog(settings_.Language, true, QString(), std::string(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    timer1_.stop();
    StartGame(kSlotNewPlayer, std::nullopt, dialog.PlayerName(), dialog.Password());
    return;
  }
  const ClubStartup club = CheckClubFileOnDisk(ClubPath());
  const auto record = club.state == ClubFileState::Ok ? ParsePlayerRecord(club.lines[slot]) : std::nullopt;
  if (!record) return;  // an empty slot does nothing
  TFormPassword dialog(settings_.Language, false, FromCp1251(record->Name), record->Password, this);
  if (dialog.exec() != QDialog::Accepted) return;
  StartGame(slot, record, record->Name, record->Password);
}

void TForm1::StartGame(int slot, const std::optional<PlayerRecord>& record, const std::string& name,
                       const std::string& password) {
  playerSlot_ = slot;
  playerName_ = PadRight(name, kPlayerNameLength);
  password_ = password;
  EngineSetup& setup = engine_.Setup();
  setup = EngineSetup{};
  setup.hints = settings_.HintOption;
  LoadPlayer(state_, record ? &*record : nullptr);
  state_.SeatName = {"", "PC", "PC", playerName_};
  highlightedSeat_ = 0;
  showPenalties_ = false;
  gate_.Clear();
  ShowTable();
  engine_.DealHand(false);
}

void TForm1::SyncGameButtons() {
  auto caption = [this](ButtonCaption c) {
    switch (c) {
      case ButtonCaption::ToBegin: return Word(WordId::ToBegin);
      case ButtonCaption::Pass: return Word(WordId::Pass);
      case ButtonCaption::TotalOfGame: return Word(WordId::TotalOfGame);
      case ButtonCaption::NextGame: return Word(WordId::NextGame);
      case ButtonCaption::ExitToMenu: return Word(WordId::ExitToMenu);
    }
    return QString();
  };
  const bool onTable = screen_ == Screen::Table;
  button7_->setText(caption(engine_.Button7().caption));
  button7_->setEnabled(engine_.Button7().enabled);
  button7_->setVisible(onTable && engine_.Button7().visible);
  button8_->setText(caption(engine_.Button8().caption));
  button8_->setEnabled(engine_.Button8().enabled);
  button8_->setVisible(onTable && engine_.Button8().visible);
}

void TForm1::SyncTimer() {
  if (screen_ != Screen::Table) return;
  if (engine_.Timer1Enabled()) {
    timer1_.start(engine_.Timer1Interval());
  } else {
    timer1_.stop();
  }
}

void TForm1::Timer1Tick() {
  switch (screen_) {
    case Screen::Intro: break;
    case Screen::Menu:
      ShowMainMenu(true);
      TickMenuClocks();
      break;
    case Screen::Table: gate_.SubmitTick([this] { engine_.EngineTick(); }); break;
  }
}

void TForm1::Button7Clicked() {
  gate_.Submit([this] { engine_.PressButton7(); });
}

void TForm1::Button8Clicked() {
  gate_.Submit([this] {
    if (engine_.PressButton8()) FinishGame();
  });
}

void TForm1::FinishGame() {
  const std::time_t now = std::time(nullptr);
  EndGameInput input;
  input.slot = playerSlot_;
  input.account = account_;
  input.kind = Kind();
  input.playerName = playerName_;
  input.password = password_;
  input.timeText = HistoryTimeText(now);
  input.dateText = HistoryDateText(now);
  SaveRecording();
  waitingText_ = Word(WordId::PleaseWait);
  repaint();
  const EndGameOutcome outcome = EndGame(state_, paths_, input);
  waitingText_.clear();
  if (!outcome.effect.empty()) sounds_.Play(QString::fromUtf8(outcome.effect.data(), outcome.effect.size()));
  engine_.CloseGame();
  gate_.Clear();
  if (!outcome.historyWritten) ShowMessage(Word(WordId::CantSaveHistory), true);
  if (outcome.clubTouched && outcome.club == ClubWrite::WriteFailed) ShowMessage(Word(WordId::DiskWriteError), true);
  ShowMainMenu(false);
  if (outcome.showEndGameWindow) {
    TFormEndGame window(settings_.Language, outcome.topTen.place, state_.TotalScore, TFormEndGame::Mode::Computer,
                        this);
    sounds_.Play(window.Sound());
    window.exec();
  }
}

bool TForm1::AskLeave(bool closing) {
  const QString text = closing ? Word(WordId::LeaveGame) + " " + Word(WordId::DataLost)
                               : Word(WordId::LeaveToMenu) + "\n" + Word(WordId::DataLost);
  QMessageBox box(QMessageBox::Question, Word(WordId::Title), text, QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName("Question");
  return box.exec() == QMessageBox::Yes;
}

void TForm1::AbandonToMenu() {
  if (!AskLeave(false)) return;
  if (AbandonGame(state_, paths_, playerSlot_, Kind()) == ClubWrite::WriteFailed) {
    ShowMessage(Word(WordId::DiskWriteError), true);
  }
  flight_.Cancel();
  effectsAfterFlight_.clear();
  SaveRecording();
  engine_.CloseGame();
  gate_.Clear();
  ShowMainMenu(false);
}

void TForm1::ChangeName() {
  PlayMenuSound();
  if (screen_ != Screen::Table) return;
  TFormPassword dialog(settings_.Language, true, QString(), std::string(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  playerName_ = dialog.PlayerName();
  password_ = dialog.Password();
  if (playerSlot_ >= 1 && playerSlot_ <= kClubSlots) {
    const ClubWrite written = UpdateClubFile(ClubPath(), [this](ClubLines& lines) {
      if (auto record = ParsePlayerRecord(lines[playerSlot_])) {
        record->Name = playerName_;
        record->Password = password_;
        lines[playerSlot_] = BuildPlayerRecord(*record);
      }
    });
    if (written == ClubWrite::WriteFailed) ShowMessage(Word(WordId::DiskWriteError), true);
  }
  state_.SeatName[kLocalSeat] = playerName_;
  update();
  ShowMessage(Word(WordId::NameChanged) + "\n" + Word(WordId::NewName) + FromCp1251(playerName_).trimmed());
}

void TForm1::ShowCount() {
  PlayMenuSound();
  if (screen_ != Screen::Table) return;
  TFormCount window(settings_.Language, FromCp1251(playerName_), MakeCount(state_, account_, false, {}), this);
  window.exec();
}

void TForm1::ShowTopTen() {
  PlayMenuSound();
  const ClubStartup club = CheckClubFileOnDisk(ClubPath());
  TFormTopTen window(settings_.Language, club.lines, settings_.NetworkGame, this);
  window.exec();
}

void TForm1::ShowOptions() {
  PlayMenuSound();
  OptionsHooks hooks;
  hooks.reloadPictures = [this] { LoadPictures(); };
  hooks.windowSize = [this] {
    ApplyWindowSize();
    LoadPictures();
  };
  hooks.language = [this] { ApplyLanguage(false); };
  hooks.fonts = [this] { ApplyWindowSize(); };
  hooks.club = [this] { FillClubList(); };
  hooks.redraw = [this] { update(); };
  hooks.message = [this](const QString& text) { ShowMessage(text); };
  hooks.passport = [this] {
    TFormServerInfo passport(settings_, QApplication::activeModalWidget());
    passport.exec();
  };
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, kDesignWidth, kDesignHeight);
  TFormOptions window(settings_, paths_, screen.size(), std::move(hooks), this);
  window.exec();
}

void TForm1::ShowHistory() {
  PlayMenuSound();
  TFHistory window(settings_.Language, paths_.InGame("History"), this);
  window.exec();
}

const TableScene& TForm1::Scene() {
  scene_.state = &state_;
  scene_.scale = scale_;
  scene_.card = CardMetricsFor(scale_.card, true);
  scene_.pictures = pictures_.get();
  for (int seat = 1; seat <= kSeatCount; ++seat) scene_.faceUp[seat] = engine_.HandFaceUp(seat);
  scene_.highlightedSeat = highlightedSeat_;
  scene_.showPenalties = showPenalties_;
  scene_.outlinePlayable = settings_.HintOption && state_.HandActive && state_.Phase == kPhasePlay &&
                           state_.Turn == kLocalSeat;
  scene_.handsPerGame = engine_.HandsPerGame();
  scene_.gameWord = Word(WordId::Game);
  scene_.bankWord = Word(WordId::Bank);
  scene_.decorFont = QFont(QString::fromStdString(settings_.FontLarge));
  scene_.serifFont = QFont(QString::fromStdString(settings_.FontSmall));
  return scene_;
}

QPoint TForm1::CardCentre(int seat, int place) {
  const TableScene& scene = Scene();
  const HandSpread spread = SeatSpread(scene, seat);
  const Rect area = SeatHandRect(scene, seat);
  const int start = spread.start[place];
  const int end = place < spread.count ? spread.start[place + 1] : start + scene.card.width;
  return QPoint((start + end) / 2, area.top + area.height / 2);
}

void TForm1::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (screen_ == Screen::Table && flight_.Active()) {
    // While a card flies the window shows its picture from before the flight with the card.
    flight_.Paint(p, event->rect());
    if (!waitingText_.isEmpty()) PaintWaitingBar(p);
    return;
  }
  p.drawPixmap(0, 0, TableBackground());
  if (screen_ == Screen::Table) {
    PaintTable(p, Scene());
  } else {
    PaintMenu(p);
    if (screen_ == Screen::Menu) clocks_.Paint(p, QTime::currentTime());
  }
  if (!waitingText_.isEmpty()) PaintWaitingBar(p);
}

void TForm1::PaintMenu(QPainter& p) {
  const QString code = QString::fromUtf8(LanguageOf(settings_.Language).pictureCode.data(),
                                         static_cast<qsizetype>(LanguageOf(settings_.Language).pictureCode.size()));
  const QPixmap title = pictures_->Named("Cap" + code);
  QFont font(QString::fromStdString(settings_.FontLarge));
  if (screen_ == Screen::Intro) {
    const QRect box = Placed(80, 120, 600, 157);
    if (!title.isNull()) {
      p.drawPixmap(box, title);
    } else {
      font.setPixelSize(static_cast<int>(64 * scale_.card));
      p.setFont(font);
      p.setPen(QColor(250, 215, 90));
      p.drawText(box, Qt::AlignCenter, Word(WordId::TitleUpper));
    }
    font.setPixelSize(static_cast<int>(20 * scale_.card));
    p.setFont(font);
    p.setPen(QColor(250, 215, 90));
    p.drawText(Placed(0, 330, kDesignWidth, 40), Qt::AlignCenter, kVersion);
    return;
  }
  if (!title.isNull()) {
    p.drawPixmap(Placed(245, 4, 270, 71), title);
  } else {
    font.setPixelSize(static_cast<int>(56 * scale_.card));
    p.setFont(font);
    p.setPen(QColor(250, 215, 90));
    p.drawText(Placed(0, 10, kDesignWidth, 80), Qt::AlignCenter, Word(WordId::Title));
  }
  const QPixmap club = pictures_->Named((settings_.NetworkGame ? "Net__" : "Elite") + code);
  if (!club.isNull()) {
    p.drawPixmap(Placed(300, 78, 160, 32), club);
  } else {
    font.setPixelSize(static_cast<int>(24 * scale_.card));
    p.setFont(font);
    p.drawText(Placed(0, 90, kDesignWidth, 30), Qt::AlignCenter, Word(WordId::EliteClub));
  }
  // The menu decorations at their fixed places beside the club list.
  const QPixmap left = pictures_->Named("PngMenu1");
  const QPixmap right = pictures_->Named("PngMenu2");
  const int y = PlaceY(Scale{scale_.x, scale_.y, 1.0}, 290, 200);
  // Their size does not follow the window: 160 pixels wide at every size.
  const Scale menu{scale_.x, scale_.y, 1.0};
  if (!left.isNull()) p.drawPixmap(PlaceX(menu, 7, 160), y, left.scaledToWidth(160, Qt::SmoothTransformation));
  if (!right.isNull()) p.drawPixmap(PlaceX(menu, 592, 160), y, right.scaledToWidth(160, Qt::SmoothTransformation));
}

void TForm1::PaintWaitingBar(QPainter& p) {
  const QRect bar(width() / 2 - static_cast<int>(175 * scale_.card), height() / 2 - static_cast<int>(40 * scale_.card),
                  static_cast<int>(350 * scale_.card), static_cast<int>(80 * scale_.card));
  const QPixmap picture = pictures_->Named("AdvBar3");
  if (!picture.isNull()) {
    p.drawPixmap(bar, picture);
  } else {
    p.fillRect(bar, QColor(245, 240, 225));
  }
  QFont font(QString::fromStdString(settings_.FontLarge));
  font.setPixelSize(static_cast<int>(24 * scale_.card));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::red);
  p.drawText(bar, Qt::AlignCenter, waitingText_);
}

void TForm1::mousePressEvent(QMouseEvent* event) {
  if (screen_ == Screen::Intro) {
    LeaveIntro();
    return;
  }
  if (screen_ != Screen::Table) return;
  if (event->button() == Qt::RightButton) {
    SpeakAt(event->position().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const TableScene& scene = Scene();
  const Rect area = SeatHandRect(scene, kLocalSeat);
  const QPoint at = event->position().toPoint();
  if (!area.Contains(at.x(), at.y())) return;
  const int place = CardAt(SeatSpread(scene, kLocalSeat), state_.Hand[kLocalSeat], scene.card.width, at.x());
  if (place == 0) return;
  gate_.Submit([this, place] { engine_.PlayerLay(place); });
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  if (screen_ != Screen::Table) {
    unsetCursor();
    return;
  }
  const TableScene& scene = Scene();
  const QPoint at = event->position().toPoint();
  const Rect area = SeatHandRect(scene, kLocalSeat);
  bool playable = false;
  if (area.Contains(at.x(), at.y()) && state_.HandActive && state_.Phase == kPhasePlay && state_.Turn == kLocalSeat) {
    const int place = CardAt(SeatSpread(scene, kLocalSeat), state_.Hand[kLocalSeat], scene.card.width, at.x());
    playable = place != 0 && CanLay(state_, state_.Hand[kLocalSeat][place]);
  }
  if (playable) {
    setCursor(handCursor_);
  } else {
    setCursor(Qt::ArrowCursor);
  }
}

void TForm1::SpeakAt(QPoint at) {
  if (!state_.HandActive) return;
  const TableScene& scene = Scene();
  auto speak = [this](CardCode code) {
    gate_.Submit([this, code] { voice_->PlayCardVoice(code, settings_.Language, true); });
  };
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    if (!SeatHandRect(scene, seat).Contains(at.x(), at.y())) continue;
    // The computer seats' cards are face down until the hand is over.
    if (seat != kLocalSeat && state_.Turn != kTurnHandOver && state_.Turn != kTurnBooked) return;
    const int place = CardAt(SeatSpread(scene, seat), state_.Hand[seat], scene.card.width, at.x());
    if (place != 0) speak(state_.Hand[seat][place]);
    return;
  }
  const Rect table = TableRect(scene);
  if (!table.Contains(at.x(), at.y())) return;
  const CardsAt hits = TableCardsAt(state_.Table, scene.scale.card, scene.card.width, scene.card.height,
                                    at.x() - table.left, at.y() - table.top);
  for (int i = 0; i < hits.count; ++i) speak(hits.cards[i]);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
  if (screen_ == Screen::Intro) {
    LeaveIntro();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  if (screen_ == Screen::Table) {
    // Over the hands and the table the menu stays away: the right button speaks cards there.
    const TableScene& scene = Scene();
    const QPoint at = event->pos();
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      if (SeatHandRect(scene, seat).Contains(at.x(), at.y())) return;
    }
    if (TableRect(scene).Contains(at.x(), at.y())) return;
  }
  if (screen_ == Screen::Intro) return;
  popup_->popup(event->globalPos());
}

void TForm1::closeEvent(QCloseEvent* event) {
  const bool gameOnTable = screen_ == Screen::Table && state_.HandActive;
  if (screen_ == Screen::Table && !AskLeave(true)) {
    event->ignore();
    return;
  }
  flight_.Cancel();
  effectsAfterFlight_.clear();
  if (gameOnTable) SaveRecording();
  if (gameOnTable) {
    AbandonGame(state_, paths_, playerSlot_, Kind());
    engine_.CloseGame();
  }
  gate_.Clear();
  SaveSettings(paths_, settings_);
  event->accept();
}

}  // namespace corvane
