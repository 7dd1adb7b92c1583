/*
 * Builds, lays out and paints the main menu. The constructor creates hidden, unfocusable buttons
 * for six club slots and five commands, a heading label, a calendar, a radio set and a web player,
 * all as children of the window, and turns button clicks into signals. Layout places them from
 * design coordinates through the window's scale, then calls ApplyLook with the settings that
 * ApplyLook last stored. ApplyLook sets fonts, style sheets and the positions that depend on
 * scale. Relabel and Fill set the texts, and SetVisible shows or hides the whole set. PaintIntro
 * and PaintMenu draw the titles, decorations and clocks, caching recoloured and rescaled pictures
 * because the clocks repaint the menu often.
 */
#include "table/menu_screen.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTime>

#include <cmath>

#include "engine/codepage.h"
#include "resources/picture_ops.h"
#include "settings/options_rules.h"
#include "settings/settings.h"
#include "table/club_list.h"
#include "table/table_pictures.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

const char* const kVersion = "V 5.7f";

// Turns a rectangle in design pixels into window pixels with the window's scale.
QRect Placed(const Scale& scale, int left, int top, int width, int height) {
  const Rect r = Place(scale, Rect{left, top, width, height});
  return QRect(r.left, r.top, r.width, r.height);
}

// The language's code is appended to picture names, as in "Cap" plus the code.
QString PictureCode(int language) {
  const std::string_view code = LanguageOf(language).pictureCode;
  return QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
}

}  // namespace

// Buttons start hidden until SetVisible. Without focus, key presses keep reaching the window's own
// keyboard handling.
QPushButton* MakeWindowButton(QWidget& window, const char* name) {
  auto* button = new QPushButton(&window);
  button->setObjectName(QString::fromLatin1(name));
  button->hide();
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

MenuScreen::MenuScreen(QWidget& window) : QObject(&window), window_(window) {
  for (int slot = 1; slot <= 6; ++slot) {
    clubButtons_[slot] = MakeWindowButton(window, QStringLiteral("Button%1").arg(slot).toLatin1().constData());
    // The slot is captured by value, so each button reports its own number.
    connect(clubButtons_[slot], &QPushButton::clicked, this, [this, slot] { emit ClubClicked(slot); });
  }
  panel4_ = new QLabel(&window);
  panel4_->setObjectName(QStringLiteral("Panel4"));
  panel4_->hide();
  button9_ = MakeWindowButton(window, "Button9");
  bHistory_ = MakeWindowButton(window, "BHistory");
  button10_ = MakeWindowButton(window, "Button10");
  bMode_ = MakeWindowButton(window, "BMode");
  button11_ = MakeWindowButton(window, "Button11");
  button9_->setToolTip(QStringLiteral("30"));
  connect(button9_, &QPushButton::clicked, this, &MenuScreen::TopTenClicked);
  connect(bHistory_, &QPushButton::clicked, this, &MenuScreen::HistoryClicked);
  connect(button10_, &QPushButton::clicked, this, &MenuScreen::OptionsClicked);
  connect(bMode_, &QPushButton::clicked, this, &MenuScreen::ModeClicked);
  connect(button11_, &QPushButton::clicked, this, &MenuScreen::ExitClicked);
  calendar_ = new MenuCalendar(window);
  radioSet_ = new RadioSet(&window);
  webPlayer_ = new WebPlayer(window);
  // The playlist may arrive while the menu is up.
  connect(webPlayer_, &WebPlayer::Ready, this, [this] { webPlayer_->Show(visible_, cardScale_, window_.height()); });
}

// Keyboard order: club slots top to bottom, then the command row at y 360 (Button9, BHistory,
// Button10), then the row at y 400 (BMode, Button11).
std::vector<QPushButton*> MenuScreen::KeyOrder() const {
  std::vector<QPushButton*> order(clubButtons_.begin() + 1, clubButtons_.end());
  order.insert(order.end(), {button9_, bHistory_, button10_, bMode_, button11_});
  return order;
}

void MenuScreen::Layout(const Scale& scale) {
  // The club list between the menu decorations at 7..167 and 592..752, in design pixels.
  panel4_->setGeometry(Placed(scale, 175, 118, 410, 26));
  for (int slot = 1; slot <= 6; ++slot)
    clubButtons_[slot]->setGeometry(Placed(scale, 175, 148 + 33 * (slot - 1), 410, 30));
  button9_->setGeometry(Placed(scale, 175, 360, 130, 30));
  bHistory_->setGeometry(Placed(scale, 315, 360, 130, 30));
  button10_->setGeometry(Placed(scale, 455, 360, 130, 30));
  bMode_->setGeometry(Placed(scale, 175, 400, 130, 30));
  button11_->setGeometry(Placed(scale, 455, 400, 130, 30));
  ApplyLook(fonts_, scale);
}

void MenuScreen::ApplyLook(const Settings& settings, const Scale& scale) {
  fonts_ = settings;
  // The command buttons in the "decor" role, the club list in the "fixed" one, each at the
  // role's scale and then the window's.
  const bool small = scale.card < 1.01;
  QFont plain(QString::fromStdString(settings.FontLarge));
  plain.setPixelSize(std::max(8, ButtonFontHeight(13, settings.ScaleLarge, scale.card, small)));
  for (QPushButton* b : {button9_, bHistory_, button10_, bMode_, button11_}) b->setFont(plain);
  QFont fixed(QString::fromStdString(settings.FontSpecial1));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  fixed.setPixelSize(std::max(8, ButtonFontHeight(15, settings.ScaleSpecial1, scale.card, small)));
  for (int slot = 1; slot <= 6; ++slot) clubButtons_[slot]->setFont(fixed);
  panel4_->setFont(fixed);
  // The new-style buttons: raised cards with a gold rim instead of the desktop's buttons.
  const QString look = settings.NewButtons ? QStringLiteral(
                                                 "QPushButton { color: rgb(40, 20, 0); border: 2px solid rgb(190, 150, "
                                                 "40); border-radius: 6px; background: qlineargradient(x1:0, y1:0, "
                                                 "x2:0, y2:1, stop:0 rgb(255, 246, 214), stop:1 rgb(222, 196, 128)); }"
                                                 " QPushButton:hover { border-color: rgb(250, 210, 60); }")
                                           : QString();
  // The gold look goes to the command buttons and slot 6. The sheets set next for slots 1..5
  // replace any earlier one, so those slots never take it.
  for (QPushButton* b : {button9_, bHistory_, button10_, bMode_, button11_, clubButtons_[6]}) b->setStyleSheet(look);
  // Names and numbers in columns under the heading.
  const int indent = static_cast<int>(6 * scale.card);
  for (int slot = 1; slot <= 5; ++slot) {
    clubButtons_[slot]->setStyleSheet(QStringLiteral("text-align: left; padding-left: %1px;").arg(indent));
  }
  // The heading's indent is the slots' padding minus one space of the fixed font, plus 4: with 6
  // px padding and an 8 px space, 2 px.
  panel4_->setIndent(indent - QFontMetrics(fixed).horizontalAdvance(QLatin1Char(' ')) + 4);
  panel4_->setStyleSheet(QStringLiteral("color: rgb(250, 235, 180);"));
  // The calendar cards keep their size, in the free columns beside the club list, between the
  // picture clock above and the menu decorations below.
  const Scale menu{scale.x, scale.y, 1.0};
  calendar_->Place(QPoint(PlaceX(menu, 57, 60), PlaceY(menu, 182, 100)),
                   QPoint(PlaceX(menu, 642, 60), PlaceY(menu, 182, 100)));
  // The radio set: centred between the window's left edge and the club list, and between the
  // last club button and the bottom of the window.
  radioFits_ = scale.card >= 1.6;
  const QRect last = clubButtons_[5]->geometry();
  const double centreX = last.left() / 2.0;
  const double centreY = (last.bottom() + 1 + window_.height()) / 2.0;
  // Example: the fifth slot's left edge at 300, its bottom at 400 and a window 800 high give a
  // centre of (150, 600.5), so the set moves to (40, 538).
  radioSet_->move(static_cast<int>(std::lround(centreX - 110)), static_cast<int>(std::lround(centreY - 62.5)));
  radioSet_->setVisible(visible_ && radioFits_);
  cardScale_ = scale.card;
  // Kept for the web player's Ready handler and for SetVisible.
  webPlayer_->Show(visible_, cardScale_, window_.height());
}

void MenuScreen::Relabel(const Settings& settings) {
  const int language = settings.Language;
  clubButtons_[6]->setText(Tr(WordId::NewPlayer, language));
  button9_->setText(Tr(WordId::TopTen, language));
  button10_->setText(Tr(WordId::Options, language));
  button11_->setText(Tr(WordId::Exit, language));
  bMode_->setText(Tr(WordId::Mode, language));
  bHistory_->setText(Tr(WordId::History, language));
  // Mode 2 takes the word's second variant, and every other mode the first.
  panel4_->setText(TrAt(WordId::Mode, settings.ClubTableMode == 2 ? 2 : 1, language));
}

void MenuScreen::Fill(const ClubLines* lines, const Settings& settings) {
  for (int slot = 1; slot <= kClubSlots; ++slot) {
    // Without lines, every slot shows the empty slot's line. Text that fails CP1251 conversion
    // shows as an empty button.
    const std::string line = lines ? (*lines)[slot] : EmptySlotLine();
    const std::string caption = ClubCaption(line, settings.ClubTableMode);
    clubButtons_[slot]->setText(QString::fromStdString(Cp1251ToUtf8(caption).value_or(std::string())));
  }
  panel4_->setText(TrAt(WordId::Mode, settings.ClubTableMode == 2 ? 2 : 1, settings.Language));
}

void MenuScreen::SetVisible(bool visible) {
  for (int slot = 1; slot <= 6; ++slot) clubButtons_[slot]->setVisible(visible);
  for (QWidget* w : std::initializer_list<QWidget*>{panel4_, button9_, bHistory_, button10_, bMode_, button11_}) {
    w->setVisible(visible);
  }
  calendar_->SetVisible(visible);
  visible_ = visible;
  // The radio needs both a visible menu and room from ApplyLook.
  radioSet_->setVisible(visible && radioFits_);
  webPlayer_->Show(visible, cardScale_, window_.height());
}

void MenuScreen::BuildCalendar(const GamePaths& paths, const Settings& settings, CivilDate today) {
  calendar_->Build(paths, QString::fromStdString(settings.FontLarge), settings.Language, today);
}

void MenuScreen::BuildClocks(const Scale& scale, QSize screenSize) {
  const Scale menu{scale.x, scale.y, 1.0};
  // The digital clock at the top right, the picture clock at the top left; both keep their size.
  const QRect digital(PlaceX(menu, 615, 130), PlaceY(menu, 15, 50), 130, 50);
  // The picture clock's top is kept at 0 or below, so it never starts above the window's top edge.
  const QRect picture(PlaceX(menu, 7, 160), std::max(0, PlaceY(menu, 10, 160)), 160, 160);
  clocks_.Build(QTime::currentTime(), digital, picture, ScreenFitsPictureClock(screenSize));
}

void MenuScreen::TickClocks() {
  const QRect dirty = clocks_.Changed(QTime::currentTime());
  // Nothing is repainted when no clock changed. Otherwise only the changed area is.
  if (!dirty.isEmpty()) window_.update(dirty);
}

void MenuScreen::PaintIntro(QPainter& p, TablePictures& pictures, const Settings& settings, const Scale& scale) const {
  const QPixmap title = pictures.Named(QStringLiteral("Cap") + PictureCode(settings.Language));
  QFont font(QString::fromStdString(settings.FontLarge));
  const QRect box = Placed(scale, 80, 120, 600, 157);
  p.setPen(QColor(250, 215, 90));
  // The title picture, or the upper-case title text when the picture is missing. The version line
  // goes under it.
  if (!title.isNull()) {
    p.drawPixmap(box, title);
  } else {
    font.setPixelSize(static_cast<int>(64 * scale.card));
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, Tr(WordId::TitleUpper, settings.Language));
  }
  font.setPixelSize(static_cast<int>(20 * scale.card));
  p.setFont(font);
  p.drawText(Placed(scale, 0, 330, kDesignWidth, 40), Qt::AlignCenter, QString::fromLatin1(kVersion));
}

// One cache entry per side: 0 is left and 1 is right. It is rescaled to 160 px wide only when the
// picture behind the name changes, as seen by its cacheKey. A null picture gives an empty pixmap.
const QPixmap& MenuScreen::Decoration(TablePictures& pictures, const QString& name, int side) {
  // Scaled once per picture: the clocks repaint the menu twice a second.
  const QPixmap source = pictures.Named(name);
  Scaled& cached = decorations_[static_cast<std::size_t>(side)];
  if (cached.source != source.cacheKey()) {
    cached.source = source.cacheKey();
    cached.picture = source.isNull() ? QPixmap() : source.scaledToWidth(160, Qt::SmoothTransformation);
  }
  return cached.picture;
}

QRect MenuScreen::TitleArea(const Scale& scale) const { return Placed(scale, 245, 4, 270, 71); }

// The same rectangle where PaintMenu draws the right decoration, so a click on that picture opens
// the tournament.
QRect MenuScreen::TournamentArea(const Scale& scale) const {
  // Drawn at the decorations' own size, 160 x 200, wherever the window's size puts it.
  const Scale menu{scale.x, scale.y, 1.0};
  return QRect(PlaceX(menu, 592, 160), PlaceY(menu, 290, 200), 160, 200);
}

QPixmap MenuScreen::InTitleColour(TablePictures& pictures, const QString& name, int variant) {
  const QPixmap picture = pictures.Named(name);
  // Variant 1, and anything outside 2..7, is the picture as it is. The cache key includes the
  // pixmap's cacheKey, so a reloaded picture is recoloured afresh.
  if (picture.isNull() || variant <= 1 || variant > 7) return picture;
  const QString key =
      name + QLatin1Char('/') + QString::number(variant) + QLatin1Char('/') + QString::number(picture.cacheKey());
  auto found = recoloured_.find(key);
  if (found == recoloured_.end()) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    RecolourPicture(image, variant);
    found = recoloured_.insert(key, QPixmap::fromImage(image));
  }
  return *found;
}

void MenuScreen::PaintMenu(QPainter& p, TablePictures& pictures, const Settings& settings, const Scale& scale) {
  const QString code = PictureCode(settings.Language);
  const QPixmap title = InTitleColour(pictures, QStringLiteral("Cap") + code, settings.TitleColour);
  QFont font(QString::fromStdString(settings.FontLarge));
  p.setPen(QColor(250, 215, 90));
  if (!title.isNull()) {
    p.drawPixmap(TitleArea(scale), title);
  } else {
    font.setPixelSize(static_cast<int>(56 * scale.card));
    p.setFont(font);
    p.drawText(Placed(scale, 0, 10, kDesignWidth, 80), Qt::AlignCenter, Tr(WordId::Title, settings.Language));
  }
  // The club badge reads "Net__" for a network game and "Elite" otherwise, in the title colour.
  // Without the picture, the club's name is written instead.
  const QPixmap club =
      InTitleColour(pictures, (settings.NetworkGame ? QStringLiteral("Net__") : QStringLiteral("Elite")) + code,
                    settings.TitleColour);
  if (!club.isNull()) {
    p.drawPixmap(Placed(scale, 300, 78, 160, 32), club);
  } else {
    font.setPixelSize(static_cast<int>(24 * scale.card));
    p.setFont(font);
    p.drawText(Placed(scale, 0, 90, kDesignWidth, 30), Qt::AlignCenter, Tr(WordId::EliteClub, settings.Language));
  }
  // The menu decorations keep their size at every window size: 160 pixels wide.
  const Scale menu{scale.x, scale.y, 1.0};
  const int y = PlaceY(menu, 290, 200);
  const QPixmap& left = Decoration(pictures, QStringLiteral("PngMenu1"), 0);
  const QPixmap& right = Decoration(pictures, QStringLiteral("PngMenu2"), 1);
  if (!left.isNull()) p.drawPixmap(PlaceX(menu, 7, 160), y, left);
  if (!right.isNull()) p.drawPixmap(PlaceX(menu, 592, 160), y, right);
  // The clocks are painted last, over the decorations.
  clocks_.Paint(p, QTime::currentTime());
}

}  // namespace corvane
