// "Help": the rules of the game and how to use the windows, in a text browser, opened at the
// topic of the screen the player is on.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace corvane {

enum class HelpTopic { Rules, Menu, Table, Options, Records };

// The anchor of a topic in the help document.
QString HelpAnchor(HelpTopic topic);
// The help document in a language: the rules in that language, the use of the windows in that
// language where it is written, else in English.
QString HelpDocument(int language);

class TFormHelp : public QDialog {
  Q_OBJECT
 public:
  TFormHelp(int language, HelpTopic topic, QWidget* parent = nullptr);

  QTextBrowser* Browser() const { return browser_; }
  HelpTopic Topic() const { return topic_; }
  // The heading of the topic the browser shows at its top.
  QString ShownHeading() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTextBrowser* browser_ = nullptr;
  HelpTopic topic_;
};

}  // namespace corvane
