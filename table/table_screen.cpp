/*
 * Owns the two game buttons, builds the TableScene the painter draws, and answers what lies under
 * a window point. Scene refills one member scene from the engine, the settings and the picture set
 * and returns it by reference, so every call overwrites what earlier callers hold. Board
 * highlight, penalties and key focus are kept from the setters and copied in on the next Scene
 * call. The hit tests read the scene passed to them and answer for the layout it was built with.
 */
#include "table/table_screen.h"

#include <QPushButton>
#include <QWidget>

#include "settings/settings.h"
#include "table/menu_screen.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

WordId CaptionWord(ButtonCaption caption) {
  switch (caption) {
    case ButtonCaption::ToBegin: return WordId::ToBegin;
    case ButtonCaption::Pass: return WordId::Pass;
    case ButtonCaption::TotalOfGame: return WordId::TotalOfGame;
    case ButtonCaption::NextGame: return WordId::NextGame;
    case ButtonCaption::ExitToMenu: return WordId::ExitToMenu;
  }
  // Reached only for a value outside the enumerators; it falls back to the first caption.
  return WordId::ToBegin;
}

void Sync(QPushButton* button, const GameButton& state, int language, bool onTable) {
  button->setText(Tr(CaptionWord(state.caption), language));
  button->setEnabled(state.enabled);
  // A button shows only when the table is up and the engine wants it visible; its text and enabled
  // state are set either way.
  button->setVisible(onTable && state.visible);
}

}  // namespace

TableScreen::TableScreen(QWidget& window) : QObject(&window) {
  button7_ = MakeWindowButton(window, "Button7");
  button8_ = MakeWindowButton(window, "Button8");
  connect(button7_, &QPushButton::clicked, this, &TableScreen::Button7Clicked);
  connect(button8_, &QPushButton::clicked, this, &TableScreen::Button8Clicked);
}

void TableScreen::Layout(const Scale& scale) {
  // Both buttons sit in the design's lower-left corner, 45 design pixels apart, and are placed
  // like the other design rectangles.
  const Rect seven = Place(scale, Rect{13, 400, 150, 36});
  const Rect eight = Place(scale, Rect{13, 445, 150, 36});
  button7_->setGeometry(seven.left, seven.top, seven.width, seven.height);
  button8_->setGeometry(eight.left, eight.top, eight.width, eight.height);
  QFont plain = button7_->parentWidget()->font();
  // For example, a card scale of 1.5 gives 19-pixel text (19.5 truncated); below about 0.85 the
  // 11-pixel floor applies.
  plain.setPixelSize(std::max(11, static_cast<int>(13 * scale.card)));
  button7_->setFont(plain);
  button8_->setFont(plain);
}

void TableScreen::SyncButtons(const TurnEngine& engine, int language, bool onTable) {
  Sync(button7_, engine.Button7(), language, onTable);
  Sync(button8_, engine.Button8(), language, onTable);
}

void TableScreen::SetBoards(int highlightedSeat, bool showPenalties) {
  highlightedSeat_ = highlightedSeat;
  showPenalties_ = showPenalties;
}

const TableScene& TableScreen::Scene(const TurnEngine& engine, const Settings& settings, TablePictures& pictures,
                                     const Scale& scale) {
  scene_.state = &engine.State();
  scene_.scale = scale;
  scene_.card = CardMetricsFor(scale.card, pictures.WideCards());
  scene_.pictures = &pictures;
  for (int seat = 1; seat <= kSeatCount; ++seat) scene_.faceUp[seat] = engine.HandFaceUp(seat);
  scene_.highlightedSeat = highlightedSeat_;
  scene_.showPenalties = showPenalties_;
  scene_.keyFocus = keyFocus_;
  // Hint frames need both the setting and the player's turn to move.
  scene_.outlinePlayable = settings.HintOption && engine.PlayerToMove();
  scene_.handsPerGame = engine.HandsPerGame();
  scene_.gameWord = Tr(WordId::Game, settings.Language);
  scene_.bankWord = Tr(WordId::Bank, settings.Language);
  scene_.decorFont = QFont(QString::fromStdString(settings.FontLarge));
  scene_.serifFont = QFont(QString::fromStdString(settings.FontSmall));
  return scene_;
}

int TableScreen::PlayerPlaceAt(const TableScene& scene, QPoint at) const {
  if (!SeatHandRect(scene, kLocalSeat).Contains(at.x(), at.y())) return 0;
  // Points outside the hand area return 0 before CardAt, because CardAt tests only the horizontal
  // position.
  return CardAt(SeatSpread(scene, kLocalSeat), scene.state->Hand[kLocalSeat], scene.card.width, at.x());
}

std::vector<CardCode> TableScreen::CardsToSpeak(const TableScene& scene, QPoint at) const {
  const HandState& state = *scene.state;
  if (!state.HandActive) return {};
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    if (!SeatHandRect(scene, seat).Contains(at.x(), at.y())) continue;
    // A face-down card keeps its secret.
    if (!scene.faceUp[seat]) return {};
    // Seats are tried before the table, and the first hand area that contains the point decides
    // the answer, even when no card lies under it.
    const int place = CardAt(SeatSpread(scene, seat), state.Hand[seat], scene.card.width, at.x());
    if (place == 0) return {};
    return {state.Hand[seat][place]};
  }
  const Rect table = TableRect(scene);
  if (!table.Contains(at.x(), at.y())) return {};
  const CardsAt hits = TableCardsAt(state.Table, scene.scale.card, scene.card.width, scene.card.height,
                                    at.x() - table.left, at.y() - table.top);
  return std::vector<CardCode>(hits.cards.begin(), hits.cards.begin() + hits.count);
}

bool TableScreen::OverCards(const TableScene& scene, QPoint at) const {
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    if (SeatHandRect(scene, seat).Contains(at.x(), at.y())) return true;
  }
  return TableRect(scene).Contains(at.x(), at.y());
}

QPoint TableScreen::CardCentre(const TableScene& scene, int seat, int place) const {
  const HandSpread spread = SeatSpread(scene, seat);
  const Rect area = SeatHandRect(scene, seat);
  const int start = spread.start[place];
  // The same strip rule as the painter. For example, starts 100 and 140 put place 1's centre at x
  // 120, and the last card uses its full width.
  const int end = place < spread.count ? spread.start[place + 1] : start + scene.card.width;
  return QPoint((start + end) / 2, area.top + area.height / 2);
}

}  // namespace corvane
