/*
 * Holds the one design shared by all auxiliary windows and builds their headers.
 * WindowHeader::Apply picks the design number from the shared look and loads the pictures it needs
 * from the built-in resources and the graphics pack. It drops to the grey design 2 when a pack
 * picture is missing, and paintEvent then draws by that number. In the purple design the header
 * also fills the parent window's palette with the scaled ground, moves the window's layout clear
 * of the side strip, and redoes both on every resize of the window. AnimatedPicture is separate:
 * it builds a label that plays or freezes a built-in GIF.
 */
#include "settings/window_design.h"

#include <QBuffer>
#include <algorithm>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPalette>

#include "resources/graphics_names.h"
#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "words/word_table.h"

namespace corvane {
namespace {

// The design number of purple; it also indexes the header heights in Apply.
constexpr int kDark = 4;

WindowLook& Shared() {
  // A function-local static gives one look for the whole program. It holds WindowLook's defaults
  // until ShareWindowLook copies over it.
  static WindowLook look;
  return look;
}

QString PictureCode(int language) {
  const std::string_view code = LanguageOf(language).pictureCode;
  return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

}  // namespace

void ShareWindowLook(const WindowLook& look) { Shared() = look; }
const WindowLook& SharedWindowLook() { return Shared(); }

WindowHeader::WindowHeader(std::string_view stem, QString title, int language, QWidget* window)
    : QWidget(window), stem_(stem), window_(window) {
  setObjectName("Image0");
  InitBuiltInResources();
  // Every 60 ms the next frame of the icon strip.
  timer_.setInterval(60);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // The icon strip holds ten frames, 48 pixels apart. Only the 48 by 48 square the icon occupies
    // in paintEvent is repainted.
    frame_ = (frame_ + 1) % 10;
    update(QRect(35, 22, 48, 48));
  });
  // Resizes of the window are watched so the purple ground can be scaled again.
  if (window_) window_->installEventFilter(this);
  Apply(SharedWindowLook(), std::move(title), language);
}

void WindowHeader::Apply(const WindowLook& look, QString title, int language) {
  title_ = std::move(title);
  const std::string code = PictureCode(language).toStdString();
  const QString stem = QString::fromStdString(stem_);
  const auto builtIn = ResourceContainer::BuiltIn();
  plaque_ = builtIn->Picture("GCap300");
  ribbon_ = builtIn->Picture("GLenta280x090");
  title_picture_ = icons_ = ground_ = strip_ = QImage();
  // Dark wins over style. Otherwise style is clamped, so a stored 0 gives design 1 and a 7 gives
  // design 3.
  design_ = look.dark ? kDark : std::clamp(look.style, 1, 3);
  // Design 2 draws only built-in pictures, so it never needs the pack.
  if (design_ != 2) {
    const auto pack = FindPack(look.paths, kPackGraphics);
    const std::string form = "GForm" + stem_;
    if (pack && design_ == 1) {
      // In the concise design the options window's title is "Options" plus the language code,
      // instead of "GFormOpt" plus it.
      title_picture_ = pack->Picture((stem_ == "Opt" ? std::string("Options") : form) + code);
    } else if (pack && design_ == 3) {
      title_picture_ = pack->Picture(form + code);
    } else if (pack) {
      ground_ = pack->Picture(form);
      title_picture_ = pack->Picture(form + code);
      strip_ = pack->Picture(form + "L");
      const WindowPictureNames* names = WindowPicturesOf(stem_);
      // The about window turns the plain strip "GIcon48"; windows without a strip show none.
      if (names && (!names->icon.empty() || stem_ == "About"))
        icons_ = pack->Picture("GIcon48" + std::string(names->icon));
    }
    // A design whose pictures are missing shows as the aristocratic grey one.
    if (title_picture_.isNull() || (design_ == kDark && ground_.isNull())) design_ = 2;
  }
  static constexpr int kHeights[] = {0, 48, 64, 90, 72};
  // The heights for designs 1 to 4 are 48, 64, 90 and 72 pixels; index 0 is never reached.
  setFixedHeight(kHeights[design_]);
  timer_.stop();
  frame_ = 0;
  // The icon turns only in purple, with an icon strip and animations on. Every Apply restarts it
  // from frame 0.
  if (design_ == kDark && !icons_.isNull() && look.animations) timer_.start();
  PaintWindowGround();
  update();
}

QImage WindowHeader::Ground() const {
  if (design_ != kDark || !window_) return QImage();
  // The ground is stretched to the window's exact size, ignoring its aspect, so it fills the
  // window without borders.
  QImage scaled = ground_.scaled(window_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (!strip_.isNull()) {
    QPainter p(&scaled);
    // The side strip keeps its own width but is stretched to the full window height.
    p.drawImage(QRect(0, 0, strip_.width(), scaled.height()), strip_);
  }
  return scaled;
}

void WindowHeader::PaintWindowGround() {
  if (!window_) return;
  QPalette colours = window_->palette();
  if (design_ == kDark) {
    colours.setBrush(QPalette::Window, QBrush(Ground()));
    colours.setColor(QPalette::WindowText, QColor(245, 230, 255));
  } else {
    // Leaving purple replaces the whole palette with a default one, which drops the ground brush
    // and the light text.
    colours = QPalette();
  }
  window_->setPalette(colours);
  window_->setAutoFillBackground(true);
  // The side strip takes the left edge: the window's content moves clear of it.
  if (QLayout* layout = window_->layout()) {
    // The layout's own margins are stored on the first call, so later calls start from them
    // instead of adding the strip width again. For example, an own left margin of 9 with a strip
    // 40 wide gives 44, and a grey design restores 9.
    if (!margins_) margins_ = layout->contentsMargins();
    QMargins margins = *margins_;
    if (design_ == kDark && !strip_.isNull()) margins.setLeft(std::max(margins.left(), strip_.width() + 4));
    layout->setContentsMargins(margins);
  }
}

bool WindowHeader::eventFilter(QObject* watched, QEvent* event) {
  // Only the purple ground depends on the window size.
  if (watched == window_ && event->type() == QEvent::Resize && design_ == kDark) PaintWindowGround();
  return QWidget::eventFilter(watched, event);
}

void WindowHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const int centre = width() / 2;
  switch (design_) {
    case 1: {
      p.fillRect(rect(), palette().color(QPalette::Button));
      p.drawImage(centre - title_picture_.width() / 2, 0, title_picture_);
      break;
    }
    case 3: {
      p.fillRect(rect(), palette().color(QPalette::Button));
      // The ribbon at (105, 0) and the title at (-5, -7) of a 490-pixel header: both centred.
      p.drawImage(centre - ribbon_.width() / 2, 0, ribbon_);
      p.drawImage(centre - 250, -7, title_picture_);
      break;
    }
    case kDark: {
      // The window's ground shows through; the title over it and the turning icon at (35, 22).
      p.drawImage(centre - 250, -14, title_picture_);
      if (!icons_.isNull()) p.drawImage(QPoint(35, 22), icons_, QRect(48 * frame_, 0, 48, 48));
      break;
    }
    default: {
      p.fillRect(rect(), QColor(90, 90, 100));
      const QRect plaque(centre - 150, 0, 300, 64);
      p.drawImage(plaque.topLeft(), plaque_);
      QFont font(QStringLiteral("DejaVu Serif"));
      font.setBold(true);
      font.setPixelSize(40);
      const QString text = title_.toUpper();
      const int room = 240;  // inside the plaque's gilt corners
      const int wide = QFontMetrics(font).horizontalAdvance(text);
      // Shrinks the title to fit 240 pixels. A title 480 pixels wide at 40 px is set at 40 * 240 /
      // 480 = 20 px, and never below 12.
      if (wide > room) font.setPixelSize(std::max(12, 40 * room / wide));
      p.setFont(font);
      p.setPen(QColor(255, 220, 0));
      p.drawText(plaque, Qt::AlignCenter, text);
      break;
    }
  }
}

QLabel* AnimatedPicture(std::string_view name, bool animate, int stillFrame, QWidget* parent, int stopAt) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  InitBuiltInResources();
  const auto data = ResourceContainer::BuiltIn()->Data(name);
  // Without the named data the label stays empty, with no picture and no fixed size.
  if (!data) return label;
  if (!animate) {
    // The still frame: read the frames up to it.
    QBuffer buffer;
    buffer.setData(*data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QImage frame;
    // Frames are read in order up to stillFrame. If the GIF is shorter, its last readable frame is
    // kept. A negative stillFrame reads nothing and leaves a null picture of size zero.
    for (int k = 0; k <= stillFrame && reader.canRead(); ++k) {
      const QImage next = reader.read();
      if (next.isNull()) break;
      frame = next;
    }
    label->setPixmap(QPixmap::fromImage(frame));
    label->setFixedSize(frame.size());
    return label;
  }
  // The buffer and the movie are children of the label, so they outlive this call and are
  // destroyed with the label. QMovie keeps reading from the buffer while it plays.
  auto* buffer = new QBuffer(label);
  buffer->setData(*data);
  buffer->open(QIODevice::ReadOnly);
  auto* movie = new QMovie(buffer, "gif", label);
  label->setMovie(movie);
  if (stopAt >= 0)
    QObject::connect(movie, &QMovie::frameChanged, label, [movie, stopAt](int frame) {
      // Pausing once the frame number reaches stopAt holds that frame instead of looping.
      if (frame >= stopAt) movie->setPaused(true);
    });
  movie->start();
  // The label is sized from the movie's current frame just after start.
  label->setFixedSize(movie->currentImage().size());
  return label;
}

}  // namespace corvane
