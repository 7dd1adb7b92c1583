/*
 * Builds the "About" dialog top to bottom in one vertical layout: the title picture beside the
 * logo, version and build date, a grid of credits, the thanks text, and a grid with the site and
 * mail links. The link labels do not open addresses themselves. Each activated link goes through
 * Open, which emits LinkOpened first and then hands the address to the desktop. AboutLinkUrl turns
 * a shown address into its target, and LinkHtml wraps the two into the label's anchor.
 */
#include "extras/about_window.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/resource_pack.h"
#include "settings/window_design.h"
#include "words/word_qt.h"
#include "words/word_table.h"

namespace corvane {
namespace {

// The new label is owned by parent, and its font size is set in pixels rather than points.
QLabel* Text(const QString& text, QWidget* parent, int pixelSize, bool bold = false) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

// The href is the address resolved by AboutLinkUrl. The visible text is the address as given,
// HTML-escaped so that characters such as < or & show literally instead of breaking the anchor.
QString LinkHtml(const QString& address, bool mail) {
  return QStringLiteral("<a href=\"%1\">%2</a>").arg(AboutLinkUrl(address, mail).toString(), address.toHtmlEscaped());
}

}  // namespace

// Surrounding spaces are trimmed first. A mail address gets the mailto: scheme only when it does
// not already start with it, so it is never prefixed twice. A site goes through
// QUrl::fromUserInput, which adds a scheme such as http when none is written.
QUrl AboutLinkUrl(const QString& address, bool mail) {
  const QString trimmed = address.trimmed();
  if (mail) return QUrl(trimmed.startsWith(QStringLiteral("mailto:")) ? trimmed : QStringLiteral("mailto:") + trimmed);
  return QUrl::fromUserInput(trimmed);
}

TFormAbout::TFormAbout(int language, QWidget* parent) : QDialog(parent) {
  setObjectName("FormAbout");
  setWindowTitle(Tr(WordId::About, language));

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(6);
  auto* header = new WindowHeader("About", Tr(WordId::About, language), language, this);
  header->setMinimumWidth(490);
  layout->addWidget(header);
  // The built-in pack must be ready before the title and logo pictures are looked up in it.
  InitBuiltInResources();
  // The picture is chosen by language ("Cap" plus the language's picture code); when it is
  // missing, the label shows the title text instead.
  const QImage title = ResourceContainer::BuiltIn()->Picture("Cap" + std::string(LanguageOf(language).pictureCode));
  auto* titleLabel = new QLabel(this);
  titleLabel->setObjectName("ImageCap");
  if (!title.isNull())
    titleLabel->setPixmap(QPixmap::fromImage(title));
  else
    titleLabel->setText(Tr(WordId::TitleUpper, language));
  // The logo beside the title picture.
  auto* logo = new QLabel(this);
  logo->setObjectName("ImageLogo");
  logo->setPixmap(QPixmap::fromImage(ResourceContainer::BuiltIn()->Picture("Logo")));
  auto* titles = new QHBoxLayout;
  titles->addStretch();
  titles->addWidget(logo);
  titles->addWidget(titleLabel);
  titles->addStretch();
  layout->addLayout(titles);

  version_ = Text(Tr(WordId::AboutVersion, language), this, 20, true);
  version_->setObjectName("LabelVersion");
  layout->addWidget(version_, 0, Qt::AlignHCenter);
  auto* date = Text(Tr(WordId::AboutBuildDate, language), this, 16);
  date->setObjectName("LabelDate");
  layout->addWidget(date, 0, Qt::AlignHCenter);

  auto* credits = new QGridLayout;
  credits->setHorizontalSpacing(12);
  // Each row takes two consecutive entries after AboutCreditHeading1: entry 2k is the
  // right-aligned heading and 2k+1 the name, so row 2 reads entries 4 and 5. The word table must
  // keep these eight entries in order.
  for (int k = 0; k < 4; ++k) {
    auto* heading = Text(TrAt(WordId::AboutCreditHeading1, 2 * k, language), this, 16, true);
    auto* who = Text(TrAt(WordId::AboutCreditHeading1, 2 * k + 1, language), this, 16);
    credits->addWidget(heading, k, 0, Qt::AlignRight);
    credits->addWidget(who, k, 1, Qt::AlignLeft);
  }
  layout->addLayout(credits);

  auto* thanksHeading = Text(Tr(WordId::AboutThanksHeading, language), this, 16, true);
  layout->addWidget(thanksHeading, 0, Qt::AlignHCenter);
  auto* thanks = Text(
      Tr(WordId::AboutThanks, language) + QStringLiteral("\n") + Tr(WordId::AboutThanksAuthors, language), this, 16);
  thanks->setAlignment(Qt::AlignHCenter);
  thanks->setWordWrap(true);
  thanks->setToolTip(Tr(WordId::AboutMoreInHelp, language));
  layout->addWidget(thanks);

  auto* links = new QGridLayout;
  links->setHorizontalSpacing(12);
  links->addWidget(Text(Tr(WordId::AboutSiteLabel, language), this, 16, true), 0, 0, Qt::AlignRight);
  site_ = Text(LinkHtml(Tr(WordId::AboutSiteAddress, language), false), this, 16);
  site_->setObjectName("LabelSite");
  links->addWidget(site_, 0, 1, Qt::AlignLeft);
  links->addWidget(Text(Tr(WordId::AboutMailLabel, language), this, 16, true), 1, 0, Qt::AlignRight);
  mail_ = Text(LinkHtml(Tr(WordId::AboutMailAddress, language), true), this, 16);
  mail_->setObjectName("LabelMail");
  links->addWidget(mail_, 1, 1, Qt::AlignLeft);
  // Rich text plus the link interaction flags make each label emit linkActivated. Because opening
  // external links is not switched on, every click reaches Open.
  for (QLabel* link : {site_, mail_}) {
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QLabel::linkActivated, this, [this](const QString& href) { Open(QUrl(href)); });
  }
  layout->addLayout(links);

  auto* ok = new QPushButton(Tr(WordId::Ok, language), this);
  ok->setObjectName("Button1");
  ok->setDefault(true);
  ok->setMinimumWidth(100);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // The dialog takes the size its layout asks for and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormAbout::Open(const QUrl& url) {
  emit LinkOpened(url);
  // Tests run without a desktop; the offscreen platform has no handler to call.
  if (qEnvironmentVariable("QT_QPA_PLATFORM") != QStringLiteral("offscreen")) QDesktopServices::openUrl(url);
}

}  // namespace corvane
