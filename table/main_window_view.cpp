// The main window's painting and input: what each screen draws, and where clicks, keys and
// the context menu go.
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <utility>

#include "extras/background_music.h"
#include "extras/radio.h"
#include "net/lan_lobby.h"
#include "resources/card_voice.h"
#include "settings/settings_file.h"
#include "settings/touch_effect.h"
#include "table/chat_strip.h"
#include "table/game_cursors.h"
#include "table/main_window.h"
#include "table/menu_screen.h"
#include "table/popup_menu.h"
#include "table/table_keyboard.h"
#include "table/table_motion.h"
#include "table/table_screen.h"
#include "table/tour_desk.h"

namespace corvane {

// The keyboard's hand focus is set on the table before the scene is built, so the scene shows the
// focused card.
const TableScene& TForm1::Scene() {
  table_->SetKeyFocus(KeyHandFocus());
  return table_->Scene(Engine(), settings_, *pictures_, scale_);
}

QPoint TForm1::CardCentre(int seat, int place) { return table_->CardCentre(Scene(), seat, place); }

QPixmap TForm1::Background() { return motion_->Background(*pictures_, size()); }

// Runs only when card flight is enabled, on the table screen, with the window visible. It paints
// the table once, without the played card, into a backdrop, and hands that to motion_ with the
// card's face and its start and end points.
void TForm1::StartFlight(int seat, int place, int row, int column) {
  if (!settings_.FlyCards || screen_ != Screen::Table || !isVisible()) return;
  const TableScene& scene = Scene();
  const HandState& state = State();
  const FlightEnds ends = FlightEndsFor(scale_, scene.card, seat, place, state.CardCount[seat] + 1, row, column);
  // The window as it looks without the flying card: it has left the hand, but not landed.
  HandState before = state;
  // The state already holds the card on the table. Emptying its cell gives the picture under the
  // flying card.
  before.Table[row][column] = kEmptyCard;
  TableScene backdrop = scene;
  backdrop.state = &before;
  // As dense as the screen, like the cards drawn on it.
  QPixmap picture(size() * devicePixelRatio());
  picture.setDevicePixelRatio(devicePixelRatio());
  {
    QPainter p(&picture);
    p.drawPixmap(0, 0, Background());
    PaintTable(p, backdrop);
  }
  // The face is 2 px smaller than the card frame in each direction.
  const QPixmap card = pictures_->Face(state.Table[row][column], QSize(scene.card.width - 2, scene.card.height - 2));
  motion_->Fly(picture, card, ends.start, ends.target, settings_.FlightSpeed);
}

void TForm1::paintEvent(QPaintEvent* event) {
  // Picture ratios below 1 count as 1. Reloading is deferred to the event loop instead of running
  // inside paintEvent. pictureRatioDue_ keeps it to one pending reload however many paints come
  // first.
  if (filesOpen_ && pictures_->PixelRatio() != std::max(1.0, devicePixelRatioF()) && !pictureRatioDue_) {
    // The window moved to a screen of another density: the cards are loaded for it.
    pictureRatioDue_ = true;
    QTimer::singleShot(0, this, [this] {
      pictureRatioDue_ = false;
      LoadPictures();
    });
  }
  QPainter p(this);
  if (screen_ == Screen::Table && motion_->Flight().Active()) {
    // While a card flies the window shows its picture from before the flight with the card.
    motion_->Flight().Paint(p, event->rect());
  } else {
    p.drawPixmap(0, 0, Background());
    switch (screen_) {
      case Screen::Intro: menu_->PaintIntro(p, *pictures_, settings_, scale_); break;
      case Screen::Menu:
        menu_->PaintMenu(p, *pictures_, settings_, scale_);
        keyboard_->PaintMenuFocus(p);
        break;
      case Screen::Table:
        PaintTable(p, Scene());
        chat_->Paint(p, QString::fromStdString(settings_.FontSmall));
        tour_->Paint(p);
        break;
    }
  }
  // The waiting bar is drawn last, over any screen.
  if (!waitingText_.isEmpty()) PaintWaitingBar(p);
}

// A 350x80 bar centred in the window at card scale: scale 1.0 in an 800x600 window gives (225,
// 260, 350, 80). Without the picture, the bar is a plain fill.
void TForm1::PaintWaitingBar(QPainter& p) {
  const QRect bar(width() / 2 - static_cast<int>(175 * scale_.card), height() / 2 - static_cast<int>(40 * scale_.card),
                  static_cast<int>(350 * scale_.card), static_cast<int>(80 * scale_.card));
  const QPixmap picture = pictures_->Named(QStringLiteral("AdvBar3"));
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

// Any click leaves the intro. On the menu, left clicks on the title or the tournament area are
// handled here. On the table, the right button speaks the cards under the pointer and the left
// button lays the card at that place. Place 0 means no card under the pointer.
void TForm1::mousePressEvent(QMouseEvent* event) {
  if (screen_ == Screen::Intro) {
    LeaveIntro();
    return;
  }
  const QPoint at = event->position().toPoint();
  if (screen_ == Screen::Menu && event->button() == Qt::LeftButton && menu_->TitleArea(scale_).contains(at)) {
    // The title's colour goes round its seven variants.
    settings_.TitleColour = settings_.TitleColour % 7 + 1;
    update();
    return;
  }
  if (screen_ == Screen::Menu && event->button() == Qt::LeftButton && menu_->TournamentArea(scale_).contains(at)) {
    PlayMenuSound();
    tour_->Open();
    return;
  }
  if (screen_ != Screen::Table) return;
  mouseAt_ = at;
  if (event->button() == Qt::RightButton) {
    SpeakAt(at);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const int place = table_->PlayerPlaceAt(Scene(), at);
  if (place == 0) return;
  if (settings_.TouchCards) TouchEffect::Play(this, at, paths_);
  // Laying goes through the gate, so it waits for a running flight or sound.
  gate_.Submit([this, place] { session_.PlayerLay(place); });
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  mouseAt_ = event->position().toPoint();
  SyncCursor();
  tour_->Hover(mouseAt_);
}

// A pointer that left the window hides the name balloon and the hand cursor.
void TForm1::leaveEvent(QEvent* event) {
  mouseAt_.reset();
  tour_->Hover(std::nullopt);
  QWidget::leaveEvent(event);
}

// The hand cursor shows only over a card the engine lets the player lay.
void TForm1::SyncCursor() {
  if (screen_ != Screen::Table || !mouseAt_) {
    cursors_->ShowHand(false);
    return;
  }
  const int place = table_->PlayerPlaceAt(Scene(), *mouseAt_);
  cursors_->ShowHand(place != 0 && Engine().PlayerMayLay(place));
}

void TForm1::CursorDue() {
  // exchange returns the old flag, so only the first request before the queued call runs schedules
  // one. Many requests in one event-loop turn become a single SyncCursor.
  if (std::exchange(cursorDue_, true)) return;
  QTimer::singleShot(0, this, [this] {
    cursorDue_ = false;
    SyncCursor();
  });
}

QRect TForm1::CounterRect() const {
  const Rect box = Place(scale_, CounterArea());
  return QRect(box.left, box.top, box.width, box.height);
}

// Reads as "Game: played / hands per game", and is empty off the table.
QString TForm1::CounterHint() const {
  if (screen_ != Screen::Table) return QString();
  return Word(WordId::Game) + QStringLiteral(": ") + QString::number(State().KonCount) + QStringLiteral(" / ") +
         QString::number(Engine().HandsPerGame());
}

bool TForm1::event(QEvent* event) {
  // The counter's hint belongs to the counter alone, and only while a game is on the table.
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString hint = CounterHint();
    if (!hint.isEmpty() && CounterRect().contains(help->pos())) {
      QToolTip::showText(help->globalPos(), hint, this, CounterRect());
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    // The tooltip event counts as handled either way, so QWidget's own tooltip handling never
    // runs.
    return true;
  }
  return QWidget::event(event);
}

void TForm1::SpeakAt(QPoint at) {
  for (const CardCode code : table_->CardsToSpeak(Scene(), at)) {
    // Each card's voice is a separate gate step, so the voices play one after another.
    gate_.Submit([this, code] { voice_->PlayCardVoice(code, settings_.Language, true); });
  }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && screen_ != Screen::Intro) {
    ShowHelp();
    return;
  }
  // Keys the keyboard handler does not take go on to QWidget.
  if (screen_ != Screen::Intro && keyboard_->KeyPressed(*event)) return;
  QWidget::keyPressEvent(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
  // On the intro, the key release, not the press, leaves it.
  if (screen_ == Screen::Intro) {
    LeaveIntro();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  if (screen_ == Screen::Intro) return;
  // Over the hands and the table the menu stays away: the right button speaks cards there.
  if (screen_ == Screen::Table && table_->OverCards(Scene(), event->pos())) return;
  popup_->popup(event->globalPos());
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Read before AskLeave runs, so the steps below act on whether a game was on the table when
  // closing began. The abandoned game's recording and club entry are written only in that case.
  const bool gameOnTable = screen_ == Screen::Table && session_.Active();
  if (screen_ == Screen::Table && !AskLeave(true)) {
    event->ignore();
    return;
  }
  motion_->CancelFlight();
  lobby_->Close();
  tour_->Leave();
  if (gameOnTable) {
    motion_->SaveRecording(paths_, Word(WordId::CreatingGif));
    TellClubWrite(session_.Abandon(), session_.ClubPath());
  }
  gate_.Clear();
  SaveSettingsTold(false);
  radio_->Player().Stop();
  radio_->WriteSetup();
  music_->SetMusic(false);
  // The song file is written anew at the next start.
  QFile::remove(BackgroundMusic::SongPath(QDir::tempPath()));
  event->accept();
}

}  // namespace corvane
