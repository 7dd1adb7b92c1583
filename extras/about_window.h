// "About": the program's title, version and build date, the people behind it and where to
// find the project.
#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;

namespace corvane {

// The address a link of the window opens: the site as it is, the mail address as "mailto:".
QUrl AboutLinkUrl(const QString& address, bool mail);

class TFormAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAbout(int language, QWidget* parent = nullptr);

  QLabel* SiteLabel() const { return site_; }
  QLabel* MailLabel() const { return mail_; }
  QLabel* VersionLabel() const { return version_; }

 signals:
  // Emitted before the address is handed to the desktop's default handler.
  void LinkOpened(const QUrl& url);

 private:
  void Open(const QUrl& url);
  QLabel* site_ = nullptr;
  QLabel* mail_ = nullptr;
  QLabel* version_ = nullptr;
};

}  // namespace corvane
