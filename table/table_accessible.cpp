/*
 * Exposes the painted card table to assistive technology. A factory installed once wraps each main
 * window in an accessible object whose children are the window's own widgets followed by a fixed
 * list of items (turn, last move, pot, one board per seat, one per table row) and one item per
 * hand card up to kHandMax. The items are created and registered once and read their text,
 * rectangles and state from the window each time they are asked, so they hold no game data of
 * their own. Announcements and focus moves are sent as events on these items only while an
 * accessibility client is active.
 */
#include "table/table_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <vector>

#include "engine/rules.h"
#include "table/main_window.h"
#include "table/table_speech.h"

namespace corvane {
namespace {

enum class ItemKind { Turn, LastMove, Pot, Board, Row, Card };

class TableAccessible;

// One painted thing of the table, read from the window whenever asked.
class TableItem : public QAccessibleInterface {
 public:
  // The item keeps a reference to its table; the table deletes every item through its registered
  // id in its destructor, so no item outlives that reference.
  TableItem(TableAccessible& table, ItemKind kind, int index) : table_(table), kind_(kind), index_(index) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

  ItemKind Kind() const { return kind_; }
  int Index() const { return index_; }

 private:
  TableAccessible& table_;
  ItemKind kind_;
  int index_;  // seat of a board, row, or the k-th card of the hand (from 1)
};

class TableAccessible : public QAccessibleWidget {
 public:
  explicit TableAccessible(TForm1* window) : QAccessibleWidget(window, QAccessible::Window) {
    const auto add = [this](ItemKind kind, int index) {
      auto* item = new TableItem(*this, kind, index);
      ids_.push_back(QAccessible::registerAccessibleInterface(item));
      items_.push_back(item);
    };
    add(ItemKind::Turn, 0);
    add(ItemKind::LastMove, 0);
    add(ItemKind::Pot, 0);
    for (int seat = 1; seat <= kSeatCount; ++seat) add(ItemKind::Board, seat);
    for (int row = 1; row <= kTableRows; ++row) add(ItemKind::Row, row);
    // fixedCount_ marks where the card items begin: everything before it is exposed whenever the
    // table screen is up, cards only while the hand faces the player. With three seats and four
    // rows, as the header describes, it is 10.
    fixedCount_ = static_cast<int>(items_.size());
    for (int k = 1; k <= kHandMax; ++k) add(ItemKind::Card, k);
  }
  ~TableAccessible() override {
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  TForm1& Window() const { return *static_cast<TForm1*>(widget()); }

  int childCount() const override { return QAccessibleWidget::childCount() + ItemCount(); }
  // Child indices put the window's real widgets first, then the items; an index past the items
  // exposed now gives nullptr, so hidden cards cannot be reached even though their objects exist.
  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const int item = index - widgets;
    return item < ItemCount() ? items_[static_cast<std::size_t>(item)] : nullptr;
  }
  // Items are matched by pointer first; anything else is taken to be a widget child and goes to
  // the base class.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < ItemCount(); ++i) {
      if (items_[static_cast<std::size_t>(i)] == child) return QAccessibleWidget::childCount() + i;
    }
    return QAccessibleWidget::indexOfChild(child);
  }

  // The item of a kind and index, whether shown now or not.
  TableItem* Item(ItemKind kind, int index) const {
    for (TableItem* item : items_) {
      if (item->Kind() == kind && item->Index() == index) return item;
    }
    return nullptr;
  }
  // The hand place of the k-th card of the hand, 0 when there is none.
  int PlaceOfCard(int k) const {
    // Hand places can be empty, so the k-th card is found by counting filled places from the left;
    // with cards at places 2, 3 and 7, k = 3 gives place 7 and k = 4 gives 0.
    const HandState& state = Window().State();
    int seen = 0;
    for (int place = 1; place <= kHandCapacity; ++place) {
      if (IsCard(state.Hand[kLocalSeat][place]) && ++seen == k) return place;
    }
    return 0;
  }
  // The inverse of PlaceOfCard: it counts filled places up to and including `place` and returns
  // that count only when `place` itself holds a card; with the same hand, place 7 gives 3 and
  // place 5 gives 0.
  int CardOfPlace(int place) const {
    const HandState& state = Window().State();
    int seen = 0;
    for (int p = 1; p <= place && p <= kHandCapacity; ++p) {
      if (IsCard(state.Hand[kLocalSeat][p])) ++seen;
    }
    return IsCard(state.Hand[kLocalSeat][place]) ? seen : 0;
  }

 private:
  // The table's items while the table is up; the hand's cards while they face the player.
  int ItemCount() const {
    TForm1& w = Window();
    // Off the table screen none of the items are exposed, so the window shows only its widgets.
    if (w.CurrentScreen() != Screen::Table) return 0;
    const bool handShown = w.State().HandActive && w.Engine().HandFaceUp(kLocalSeat);
    // Cards are capped at kHandMax because only that many card items were created, however many
    // the hand holds.
    return fixedCount_ + (handShown ? std::min(CountCards(), kHandMax) : 0);
  }
  int CountCards() const {
    int count = 0;
    for (int p = 1; p <= kHandCapacity; ++p) count += IsCard(Window().State().Hand[kLocalSeat][p]) ? 1 : 0;
    return count;
  }

  std::vector<TableItem*> items_;
  std::vector<QAccessible::Id> ids_;
  int fixedCount_ = 0;
};

QWindow* TableItem::window() const { return table_.window(); }
QAccessibleInterface* TableItem::parent() const { return &table_; }

QString TableItem::text(QAccessible::Text t) const {
  // Only the Name text is given; every other text kind comes back empty.
  if (t != QAccessible::Name) return QString();
  TForm1& w = table_.Window();
  const HandState& state = w.State();
  const int language = w.CurrentSettings().Language;
  switch (kind_) {
    case ItemKind::Turn: return TurnSpeech(state, language);
    case ItemKind::LastMove: return w.Announcement();
    case ItemKind::Pot: return PotSpeech(state, language);
    case ItemKind::Board: return BoardSpeech(state, index_, language);
    case ItemKind::Row: return RowSpeech(state.Table, index_, language);
    case ItemKind::Card: {
      // A card item resolves its place on every call, so after a card is laid the same item names
      // the next card along.
      const int place = table_.PlaceOfCard(index_);
      if (place == 0) return QString();
      return HandCardSpeech(state.Hand[kLocalSeat][place], w.Engine().PlayerMayLay(place), language);
    }
  }
  return QString();
}

QRect TableItem::rect() const {
  TForm1& w = table_.Window();
  const TableScene& scene = w.Scene();
  QRect local;
  switch (kind_) {
    case ItemKind::Turn:
    // Turn and last move have no painted spot of their own, so they report the whole window.
    case ItemKind::LastMove: local = w.rect(); break;
    case ItemKind::Pot: local = w.CounterRect(); break;
    case ItemKind::Board: {
      const Rect box = Place(scene.scale, ScoreBoardArea(index_));
      local = QRect(box.left, box.top, box.width, box.height);
      break;
    }
    case ItemKind::Row: {
      const Rect table = TableRect(scene);
      const Point first = TableCell(index_, 1, scene.scale.card);
      const Point last = TableCell(index_, kTableColumns, scene.scale.card);
      // A row spans from the first cell's left edge to the last cell's right edge and is one card
      // high; cell offsets are relative to the table rectangle, so its corner is added.
      local = QRect(table.left + first.x, table.top + first.y, last.x - first.x + scene.card.width, scene.card.height);
      break;
    }
    case ItemKind::Card: {
      const int place = table_.PlaceOfCard(index_);
      if (place == 0) return QRect();
      const QPoint centre = w.CardCentre(kLocalSeat, place);
      local = QRect(centre.x() - scene.card.width / 2, centre.y() - scene.card.height / 2, scene.card.width,
                    scene.card.height);
      break;
    }
  }
  // Rectangles are built in window coordinates and mapped to screen coordinates, the space
  // accessible rectangles are given in.
  return QRect(w.mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role TableItem::role() const {
  switch (kind_) {
    case ItemKind::LastMove: return QAccessible::StatusBar;
    case ItemKind::Row: return QAccessible::List;
    case ItemKind::Card: return QAccessible::ListItem;
    default: return QAccessible::StaticText;
  }
}

QAccessible::State TableItem::state() const {
  QAccessible::State s;
  s.readOnly = true;
  if (kind_ == ItemKind::LastMove) s.active = true;
  if (kind_ != ItemKind::Card) return s;
  TForm1& w = table_.Window();
  const int place = table_.PlaceOfCard(index_);
  s.focusable = true;
  s.selectable = true;
  // A card is focused only when the keyboard focus sits on its place, and disabled when it has no
  // place or the engine would not let the player lay it.
  s.focused = place != 0 && place == w.KeyHandFocus();
  s.disabled = place == 0 || !w.Engine().PlayerMayLay(place);
  return s;
}

QAccessibleInterface* TableFactory(const QString&, QObject* object) {
  // Only the main window class gets the table object; for any other object this factory returns
  // nullptr and leaves it to other factories.
  if (auto* window = qobject_cast<TForm1*>(object)) return new TableAccessible(window);
  return nullptr;
}

TableAccessible* TableOf(TForm1& window) {
  // The cast gives nullptr when the window's interface is of another kind, and both callers then
  // do nothing.
  return dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(&window));
}

}  // namespace

void InstallTableAccessibility() {
  // The static initializer runs the install once, so repeated calls do not register the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(TableFactory);
    return true;
  }();
  (void)installed;
}

void AnnounceOnTable(TForm1& window) {
  if (!QAccessible::isActive()) return;  // nobody listens: the interfaces are not even made
  TableAccessible* table = TableOf(window);
  if (!table) return;
  // A move is told as a NameChanged event on the last-move item; a client that rereads its name
  // gets the window's current announcement through TableItem::text.
  QAccessibleEvent changed(table->Item(ItemKind::LastMove, 0), QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

void FocusHandCardOnTable(TForm1& window, int place) {
  if (!QAccessible::isActive()) return;
  TableAccessible* table = TableOf(window);
  if (!table) return;
  // The keyboard focus is a hand place while card items are numbered among held cards only, so the
  // place is converted first; an empty place sends nothing.
  const int k = table->CardOfPlace(place);
  if (k == 0) return;
  QAccessibleEvent focus(table->Item(ItemKind::Card, k), QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace corvane
