/*
 * Builds three report dialogs: the end of a game, the top-ten table and the running count. Each
 * constructor works out its texts, colours, sound and picture names up front and places its
 * animations. The two painted windows then draw those stored values in paintEvent over the ground
 * from PaintGround, switching to light colours when Dark reports design 4 of the header. The
 * helpers give all three windows the same accepting OK button, the conversion of club texts from
 * CP1251, and built-in picture lookup.
 */
#include "records/record_windows.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/codepage.h"
#include "resources/resource_pack.h"
#include "settings/window_design.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// The button is parented to the dialog, so the dialog owns it. A click accepts the dialog, and
// being the default button lets Enter accept it too.
QPushButton* OkButton(QDialog* dialog, int language) {
  auto* ok = new QPushButton(Tr(WordId::Ok, language), dialog);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  ok->setDefault(true);
  return ok;
}

// A text that fails conversion becomes an empty string, so a damaged name shows blank instead of
// raising an error.
QString FromCp1251(const std::string& text) {
  return QString::fromStdString(Cp1251ToUtf8(text).value_or(std::string()));
}

// Makes sure the built-in resources are initialised before each lookup, so a window can be built
// before anything else has loaded them.
QImage BuiltInPicture(const QString& name) {
  InitBuiltInResources();
  return ResourceContainer::BuiltIn()->Picture(name.toStdString());
}

// The window's ground: the purple picture in that design, the paper colour otherwise.
void PaintGround(QPainter& p, const QWidget& window, const WindowHeader* header) {
  // Without a header, or with a null ground picture, the window is filled with the paper colour.
  const QImage ground = header ? header->Ground() : QImage();
  if (ground.isNull())
    p.fillRect(window.rect(), QColor(245, 240, 225));
  else
    p.drawImage(0, 0, ground);
}

// False without a header, so headerless windows get the light colours.
bool Dark(const WindowHeader* header) { return header && header->Design() == 4; }

}  // namespace

// The place picks one of three branches: 1, 2..10, or anything else, including 0 and negative
// places. Each branch sets four lines, a sound and a colour. For example, place 1 in RatedSeries
// gives the VicePresident title, "WFiBest" and purple.
TFormEndGame::TFormEndGame(int language, int place, int result, Mode mode, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormEndGame");
  setWindowTitle(Tr(WordId::CompletionOfGame, language));
  setFixedSize(640, 560);
  const QString resultLine = Tr(WordId::ResultLabel, language) + QString::number(result);
  if (place == 1) {
    const WordId title = mode == Mode::RatedSeries ? WordId::VicePresident
                         : mode == Mode::Network   ? WordId::Bachelor
                                                   : WordId::Master;
    lines_ = {Tr(WordId::Congratulations, language), Tr(WordId::ResultBest, language), resultLine, Tr(title, language)};
    sound_ = QStringLiteral("WFiBest");
    colour_ = QColor(128, 0, 128);
  } else if (place >= 2 && place <= 10) {
    lines_ = {Tr(WordId::Congratulations, language), Tr(WordId::ResultGood, language), resultLine,
              Tr(WordId::InTopTen, language)};
    sound_ = QStringLiteral("WFiGood");
    colour_ = QColor(128, 0, 0);
  } else {
    // Only places above 10 append the place to the result line. Result 57 at place 14 shows the
    // result label with 57, then " ; ", then the place label with 14. Place 0 or less shows only
    // the result line.
    const QString shown =
        place > 10 ? resultLine + QStringLiteral(" ; ") + Tr(WordId::PlaceLabel, language) + QString::number(place)
                   : resultLine;
    lines_ = {Tr(WordId::Regrets, language), Tr(WordId::ResultWish, language), shown,
              Tr(WordId::NotInTopTen, language)};
    sound_ = QStringLiteral("WFiBads");
    colour_ = QColor(0, 0, 128);
  }
  // A medal only for places 1..10, with the place zero-padded to two digits: place 7 gives
  // "GPlace07".
  if (place >= 1 && place <= 10) medal_ = QStringLiteral("GPlace%1").arg(place, 2, 10, QLatin1Char('0'));
  const WindowLook& look = SharedWindowLook();
  side_ = place == 1 ? QStringLiteral("GEndBest") : place >= 2 && place <= 10 ? QStringLiteral("GEndGood")
                                                                            : QStringLiteral("GEndBads");
  // The best and good animations halt on their last picture; the regrets loop.
  const int still = place == 1 ? 25 : place >= 2 && place <= 10 ? 24 : 3;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 10);
  header_ = new WindowHeader("EndG", Tr(WordId::CompletionOfGame, language), language, this);
  layout->addWidget(header_);
  auto* side = AnimatedPicture(side_.toStdString(), look.animations, still, this, medal_.isEmpty() ? -1 : still);
  // The side animation is not added to the layout, so the position set here is kept.
  side->move(14, 110);
  // The stretch pushes the OK button to the bottom, 10 pixels above the edge.
  layout->addStretch();
  layout->addWidget(OkButton(this, language), 0, Qt::AlignHCenter);
}

QRect TFormEndGame::MedalArea() const {
  if (medal_.isEmpty()) return QRect();
  // The area is centred in the text column, which starts at x 140 and is width - 150 wide. In the
  // fixed 640-wide window this gives x = 140 + 245 - 98 = 287, so the area is QRect(287, 370, 196,
  // 128).
  return QRect(140 + (width() - 150) / 2 - 98, 370, 196, 128);
}

void TFormEndGame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintGround(p, *this, header_);
  const bool dark = Dark(header_);
  // The second line is 20 pixels for the regrets sound and 28 otherwise. The arrays hold four
  // entries, which is why the loop below stops at four lines.
  const int sizes[] = {32, lines_.size() > 1 && sound_ == QStringLiteral("WFiBads") ? 20 : 28, 22, 20};
  // These are line centres: each line is drawn centred in a 60-pixel band from top - 30.
  const int tops[] = {100, 175, 250, 325};
  // The text keeps clear of the side animation.
  const QRect column(140, 0, width() - 150, height());
  for (int i = 0; i < lines_.size() && i < 4; ++i) {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(sizes[i]);
    font.setBold(i == 0);
    p.setFont(font);
    // Dark design: the result line (index 2) is light green and the others gold. Light design: the
    // result line is green and the others use the branch colour.
    const QColor colour = dark ? (i == 2 ? QColor(140, 240, 140) : QColor(255, 225, 120)) : colour_;
    p.setPen(i == 2 && !dark ? QColor(0, 128, 0) : colour);
    p.drawText(QRect(column.left(), tops[i] - 30, column.width(), 60), Qt::AlignCenter | Qt::TextWordWrap, lines_[i]);
  }
  if (!medal_.isEmpty()) {
    // The medal with the place picture beside it.
    const QRect area = MedalArea();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(area.topLeft(), BuiltInPicture(QStringLiteral("GMedal")));
    // The place picture sits 100 pixels right of and 16 below the medal's top-left corner, inside
    // MedalArea.
    p.drawImage(area.topLeft() + QPoint(100, 16), BuiltInPicture(medal_));
  }
}

// Rows are read 1-based through TopTenAt, up to kTopTenSize. Names and scores are converted from
// CP1251 and trimmed, so row 3 reads "3. " followed by the name.
TFormTopTen::TFormTopTen(int language, const ClubLines& club, bool network, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormTopTen");
  setWindowTitle(Tr(WordId::TopTen, language));
  setFixedSize(600, 560);
  title_ = Tr(network ? WordId::TopTenNet : WordId::TopTenLocal, language);
  headings_[0] = Tr(WordId::TopTen, language);
  headings_[1] = Tr(WordId::Score, language);
  for (int row = 1; row <= kTopTenSize; ++row) {
    const TopTenLine line = TopTenAt(club, row);
    rows_ << QStringLiteral("%1. %2").arg(row).arg(FromCp1251(line.Name).trimmed());
    scores_ << FromCp1251(line.Score).trimmed();
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 10);
  header_ = new WindowHeader("TopTen", Tr(WordId::TopTen, language), language, this);
  layout->addWidget(header_);
  // The cup and the club's emblem to the right of the table.
  auto* cup = AnimatedPicture("GTopTen", SharedWindowLook().animations, 0, this);
  cup->move(440, 150);
  auto* emblem = new QLabel(this);
  emblem->setObjectName(network ? "GClubG" : "GClubF");
  const QImage emblemPicture = BuiltInPicture(network ? QStringLiteral("GClubG") : QStringLiteral("GClubF"));
  emblem->setPixmap(QPixmap::fromImage(emblemPicture));
  // The label takes the picture's own size, so nothing is cropped or stretched.
  emblem->setFixedSize(emblemPicture.size());
  emblem->move(440, 320);
  layout->addStretch();
  layout->addWidget(OkButton(this, language), 0, Qt::AlignHCenter);
}

// The title is drawn at y 100 and the headings at 125. Row r is drawn at 150 + 33 r, so the tenth
// row sits at 447. The first three rows are red and the rest blue.
void TFormTopTen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintGround(p, *this, header_);
  const bool dark = Dark(header_);
  QFont font(QStringLiteral("Comic Sans MS"));
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  p.setPen(dark ? QColor(255, 225, 120) : QColor(128, 0, 0));
  p.drawText(QRect(0, 100, width(), 30), Qt::AlignCenter, title_);
  font.setPixelSize(16);
  p.setFont(font);
  p.setPen(dark ? QColor(245, 230, 255) : Qt::black);
  p.drawText(QRect(40, 125, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, headings_[0]);
  p.drawText(QRect(280, 125, 100, 30), Qt::AlignRight | Qt::AlignVCenter, headings_[1]);
  font.setBold(false);
  p.setFont(font);
  for (int r = 0; r < rows_.size(); ++r) {
    const int y = 150 + 33 * r;
    p.setPen(r < 3 ? (dark ? QColor(255, 140, 140) : QColor(200, 0, 0)) : (dark ? QColor(200, 210, 255) : QColor(0, 0, 128)));
    p.drawText(QRect(40, y, 240, 30), Qt::AlignLeft | Qt::AlignVCenter, rows_[r]);
    p.drawText(QRect(280, y, 100, 30), Qt::AlignRight | Qt::AlignVCenter, scores_[r]);
  }
}

// Shows seven label and figure pairs from the count. The figures are read as UTF-8 and trimmed,
// with no CP1251 conversion.
TFormCount::TFormCount(int language, const QString& playerName, const TCount& count, QWidget* parent,
                       int accountState)
    : QDialog(parent) {
  setObjectName("TFormCount");
  setWindowTitle(Tr(WordId::Player, language) + QStringLiteral(":  ") + playerName.trimmed());
  auto* grid = new QGridLayout;
  const std::pair<WordId, const std::string*> rows[] = {
      {WordId::CountKonAll, &count.Count_KonAll}, {WordId::CountKonCur, &count.Count_KonCur},
      {WordId::CountScoBeg, &count.Count_ScoBeg}, {WordId::CountScoCur, &count.Count_ScoCur},
      {WordId::CountScoAll, &count.Count_ScoAll}, {WordId::CountReiBeg, &count.Count_ReiBeg},
      {WordId::CountReiCur, &count.Count_ReiCur},
  };
  int r = 0;
  for (const auto& [label, value] : rows) {
    auto* name = new QLabel(Tr(label, language), this);
    QFont small = name->font();
    small.setPixelSize(16);
    name->setFont(small);
    auto* figure = new QLabel(QString::fromStdString(*value).trimmed(), this);
    // The figures are named value0..value6 in row order, so they can be found by name.
    figure->setObjectName(QStringLiteral("value%1").arg(r));
    QFont big = figure->font();
    big.setPixelSize(24);
    big.setBold(true);
    figure->setFont(big);
    grid->addWidget(name, r, 0);
    grid->addWidget(figure, r, 1, Qt::AlignRight);
    ++r;
  }
  auto* heading = new QLabel(Tr(WordId::InformationAboutGame, language), this);
  QFont headingFont = heading->font();
  headingFont.setPixelSize(20);
  headingFont.setBold(true);
  heading->setFont(headingFont);
  // The account picture with the lamp of the account state, and the counting animation.
  QImage account = BuiltInPicture(QStringLiteral("Account48"));
  if (!account.isNull()) {
    // The painter must finish before the image is turned into a pixmap; closing the block ends it.
    QPainter p(&account);
    p.drawImage(24, 24,
                BuiltInPicture(accountState == 3   ? QStringLiteral("LampG24")
                               : accountState == 2 ? QStringLiteral("LampY24")
                                                   : QStringLiteral("LampR24")));
  }
  auto* accountLabel = new QLabel(this);
  accountLabel->setObjectName("Account48");
  accountLabel->setPixmap(QPixmap::fromImage(account));
  auto* pictures = new QVBoxLayout;
  pictures->addWidget(accountLabel, 0, Qt::AlignHCenter);
  pictures->addWidget(AnimatedPicture("GGenCount", SharedWindowLook().animations, 0, this), 0, Qt::AlignHCenter);
  pictures->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(grid, 1);
  body->addSpacing(16);
  body->addLayout(pictures);
  // Building the outer layout on the dialog last reparents the grid and the picture column into
  // it.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new WindowHeader("Count", Tr(WordId::GeneralScore, language), language, this));
  layout->addWidget(heading, 0, Qt::AlignHCenter);
  layout->addLayout(body);
  layout->addWidget(OkButton(this, language), 0, Qt::AlignHCenter);
}

}  // namespace corvane
