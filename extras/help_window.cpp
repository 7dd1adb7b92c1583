/*
 * Builds the help dialog from HTML pages compiled into the Qt resource system. HelpDocument joins
 * a rules page and a windows page for one language into a single document. TFormHelp shows that
 * document in a text browser and, once it is shown, scrolls to the anchor HelpAnchor gives for its
 * topic. ShownHeading then reads back which level-1 heading sits at the top of the view.
 */
#include "extras/help_window.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "words/word_qt.h"

// Q_INIT_RESOURCE must be used outside any namespace, so the resource registration lives at file
// scope, and HelpDocument calls it before each read.
static void InitHelpResources() { Q_INIT_RESOURCE(corvane_help); }

namespace corvane {
namespace {

// The file code of each interface language.
const char* const kHelpCodes[] = {"en", "ru", "de", "fr", "es", "zh", "it", "cs", "ja", "ko"};

// Reads one page under the resource prefix. A page that does not open gives an empty string, which
// the callers take as the cue to fall back to English.
QString HelpFile(const QString& name) {
  QFile file(QStringLiteral(":/corvane/help/") + name);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

}  // namespace

QString HelpAnchor(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::Rules: return QStringLiteral("rules");
    case HelpTopic::Menu: return QStringLiteral("menu");
    case HelpTopic::Table: return QStringLiteral("table");
    case HelpTopic::Options: return QStringLiteral("options");
    case HelpTopic::Records: return QStringLiteral("records");
  }
  // Reached only for a value outside the enumerators; such a topic opens at the rules.
  return QStringLiteral("rules");
}

QString HelpDocument(int language) {
  InitHelpResources();
  // A language outside 0..9 reads the English pages; for example, 12 gives the code "en".
  const QString code = QString::fromLatin1(kHelpCodes[language >= 0 && language < 10 ? language : 0]);
  QString rules = HelpFile(QStringLiteral("rules_") + code + QStringLiteral(".html"));
  if (rules.isEmpty()) rules = HelpFile(QStringLiteral("rules_en.html"));
  QString windows = HelpFile(QStringLiteral("windows_") + code + QStringLiteral(".html"));
  if (windows.isEmpty()) windows = HelpFile(QStringLiteral("windows_en.html"));
  return QStringLiteral("<html><body>") + rules + windows + QStringLiteral("</body></html>");
}

TFormHelp::TFormHelp(int language, HelpTopic topic, QWidget* parent) : QDialog(parent), topic_(topic) {
  setObjectName(QStringLiteral("TFormHelp"));
  setWindowTitle(Tr(WordId::Help, language));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("Browser"));
  browser_->setOpenLinks(true);
  browser_->setHtml(HelpDocument(language));
  auto* close = new QPushButton(Tr(WordId::Ok, language), this);
  close->setObjectName(QStringLiteral("BClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(560, 480);
}

void TFormHelp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The document is laid out for the browser's size only once it is shown.
  browser_->scrollToAnchor(HelpAnchor(topic_));
}

QString TFormHelp::ShownHeading() const {
  // The point is in viewport coordinates, just inside the top-left corner, so the block found is
  // the first visible one. The loop walks forward from it to the next level-1 heading and gives an
  // empty string when none follows.
  const QTextCursor top = browser_->cursorForPosition(QPoint(4, 4));
  for (QTextBlock block = top.block(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 1) return block.text();
  }
  return QString();
}

}  // namespace corvane
