/*
 * Draws the menu's calendar cards as 60 x 100 images over the pack's base picture and shows them
 * in two labels. BuildCalendar orders the cards as date, year, then holidays, using the date
 * rules. MenuCalendar keeps the card list, shows card 0 on the left for good, and steps the right
 * label through cards 1 onwards while TimerCal runs. Build may come before or after SetVisible,
 * because it reapplies the remembered visibility.
 */
#include "extras/calendar_cards.h"

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

constexpr int kCalendarWidth = 60, kCalendarHeight = 100;
constexpr int kRotationMs = 10000;

// Each card starts transparent with the base drawn at its top-left corner; any part of a larger
// base is cut off.
QImage CardBase(const QImage& base) {
  QImage card(kCalendarWidth, kCalendarHeight, QImage::Format_ARGB32_Premultiplied);
  card.fill(Qt::transparent);
  QPainter p(&card);
  p.drawImage(0, 0, base);
  return card;
}

void DrawPicture(QImage& card, const QImage& picture, int x, int y) {
  QPainter p(&card);
  p.drawImage(x, y, picture);
}

// The text is centred across the whole card width, in a box one line high that starts at top.
void DrawCentred(QPainter& p, int top, const QString& text, const QFont& font, QColor colour) {
  p.setFont(font);
  p.setPen(colour);
  const QFontMetrics metrics(font);
  p.drawText(QRect(0, top, kCalendarWidth, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, text);
}

}  // namespace

CivilDate Today() {
  const QDate d = QDate::currentDate();
  return CivilDate{d.year(), d.month(), d.day()};
}

std::vector<CalendarCard> BuildCalendar(const GamePaths& paths, const QString& fontName, int daySize, int monthSize,
                                        int language, CivilDate today) {
  const std::shared_ptr<ResourceContainer> pack = FindPack(paths, kPackCalendar);
  if (!pack) return {};
  if (daySize <= 0) daySize = 12;
  if (monthSize <= 0) monthSize = 8;
  const QImage base = pack->Picture("R_BASE");
  std::vector<CalendarCard> cards;

  // Card 1: the day, the month and the zodiac sign.
  {
    CalendarCard card{CardBase(base), QString()};
    const int sign = ZodiacSign(today.month, today.day);
    QPainter p(&card.picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont dayFont(fontName);
    dayFont.setPointSize(daySize);
    dayFont.setBold(true);
    // Starting the box at 22 minus half the ascent keeps the digits' middle near y = 22 at any
    // font size. Weekday returns 1 for Sunday, so Sundays are drawn in red.
    DrawCentred(p, 22 - QFontMetrics(dayFont).ascent() / 2, QString::number(today.day), dayFont,
                Weekday(today) == 1 ? QColor(200, 0, 0) : QColor(0, 0, 0));
    const QString month = TrAt(WordId::MonthJanuary, today.month - 1, language);
    QFont monthFont(fontName);
    // A month name longer than eight characters is set one point smaller: 7 points instead of the
    // default 8 for a nine-letter name.
    monthFont.setPointSize(month.size() > 8 ? monthSize - 1 : monthSize);
    DrawCentred(p, 42 - QFontMetrics(monthFont).ascent() / 2, month, monthFont, QColor(0, 0, 0));
    // The painter must end before DrawPicture opens its own painter on the same image, since a
    // QImage accepts only one active painter.
    p.end();
    DrawPicture(card.picture, pack->Picture(ZodiacPictureName(sign)), 17, 65);
    card.caption = TrAt(WordId::ZodiacAries, sign, language);
    cards.push_back(std::move(card));
  }
  // Card 2: the animal of the year.
  {
    const int animal = YearAnimal(today.year);
    CalendarCard card{CardBase(base), TrAt(WordId::YearRat, animal, language)};
    DrawPicture(card.picture, pack->Picture(AnimalPictureName(animal)), 3, 27);
    cards.push_back(std::move(card));
  }
  // Cards 3 to 8: the holidays of the day.
  for (int row : HolidaysOn(today)) {
    CalendarCard card{CardBase(base), QString::fromStdString(HolidayCaption(row, today, language))};
    DrawPicture(card.picture, pack->Picture(SplitHolidayRow(row).picture), 3, 27);
    cards.push_back(std::move(card));
  }
  return cards;
}

MenuCalendar::MenuCalendar(QWidget& window) : QObject(&window) {
  left_ = new QLabel(&window);
  left_->setObjectName(QStringLiteral("ImageCal1"));
  rightLabel_ = new QLabel(&window);
  rightLabel_->setObjectName(QStringLiteral("ImageCal2"));
  for (QLabel* card : {left_, rightLabel_}) {
    card->setFixedSize(kCalendarWidth, kCalendarHeight);
    // The table background shows around the card's rounded corners.
    card->setAttribute(Qt::WA_TranslucentBackground);
    card->hide();
  }
  timerCal_.setObjectName(QStringLiteral("TimerCal"));
  timerCal_.setInterval(kRotationMs);
  connect(&timerCal_, &QTimer::timeout, this, &MenuCalendar::ShowNext);
}

void MenuCalendar::Build(const GamePaths& paths, const QString& fontName, int language, CivilDate today) {
  cards_ = BuildCalendar(paths, fontName, 0, 0, language, today);
  // The right card restarts at the year's card.
  right_ = 1;
  if (!cards_.empty()) {
    left_->setPixmap(QPixmap::fromImage(cards_[0].picture));
    left_->setToolTip(cards_[0].caption);
    ShowRight();
  }
  SetVisible(visible_);
}

void MenuCalendar::Place(QPoint left, QPoint right) {
  left_->move(left);
  rightLabel_->move(right);
}

void MenuCalendar::SetVisible(bool visible) {
  visible_ = visible;
  const bool shown = visible && !cards_.empty();
  left_->setVisible(shown);
  rightLabel_->setVisible(shown);
  // On an ordinary day the right card always shows the year: nothing to rotate.
  if (shown && cards_.size() > 2) {
    if (!timerCal_.isActive()) timerCal_.start();
  } else {
    timerCal_.stop();
  }
}

void MenuCalendar::ShowNext() {
  if (cards_.size() < 2) return;
  // The index cycles from 1 to the last card and never returns to 0, which stays on the left; with
  // four cards the right label shows 1, 2, 3, 1 and so on.
  right_ = right_ + 1 < CardCount() ? right_ + 1 : 1;
  ShowRight();
}

void MenuCalendar::ShowRight() {
  // An index past the end leaves the label unchanged.
  if (right_ >= CardCount()) return;
  rightLabel_->setPixmap(QPixmap::fromImage(cards_[static_cast<size_t>(right_)].picture));
  rightLabel_->setToolTip(cards_[static_cast<size_t>(right_)].caption);
}

}  // namespace corvane
