// The profile editor: the fourteen profile texts and the photo. The photo is a JPEG of exactly
// 200 x 250 pixels, uploaded to the avatar folder and read back; the texts are saved and read
// back. Both run in the background.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "online/online_account.h"
#include "words/word_ids.h"

namespace corvane {

// A JPEG of exactly 200 x 250 pixels.
bool PhotoFits(const QByteArray& bytes);

class TFormProfile : public QDialog {
  Q_OBJECT
 public:
  TFormProfile(OnlineAccount& account, int language, QWidget* parent = nullptr);

  // The file chosen in the photo box's dialog; false (and the message) when it does not fit.
  bool ChoosePhoto(const QString& file);

  QLineEdit* Field(int k) const { return fields_[static_cast<std::size_t>(k)]; }
  QPushButton* PhotoBox() const { return photo_; }
  QPushButton* UploadButton() const { return upload_; }
  QPushButton* UpdateButton() const { return update_; }
  bool Waiting() const { return gate_.Busy(); }

 private:
  void ShowPhoto(const QImage& photo);
  void UploadClicked();
  void UpdateClicked();
  void Tell(WordId word);

  OnlineAccount& account_;
  int lang_;
  RequestGate gate_{this};
  std::array<QLineEdit*, 14> fields_{};
  QByteArray chosen_;
  QPushButton *photo_, *upload_, *update_, *close_;
};

}  // namespace corvane
