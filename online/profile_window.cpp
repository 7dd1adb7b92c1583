/*
 * Shows a dialog for editing the fourteen profile texts and the player's photo through
 * OnlineAccount. Edit boxes are laid out in editor order but stored by their TInfo14 index, so
 * texts go back in wire order. A photo file must pass PhotoFits before Upload is enabled. gate_
 * disables the buttons while a save or upload runs, and each callback ends the gate before
 * handling the result. A stored "#" is shown as an empty box.
 */
#include "online/profile_window.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "online/account_pages.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// Edit box limits in the editor's order (Skype before WebSite); the wire order of TInfo14 has
// WebSite first.
constexpr std::array<int, 14> kEditorField = {Name1, Name2, About, Telephone, EMailO, Skype, WebSite,
                                              OK,    VK,    Telegram, FaceBook, Twitter, Instagramm, YouTube};
// Limits by editor row, matching kEditorField row for row; row 10 (FaceBook) allows 60 characters.
constexpr std::array<int, 14> kLimit = {20, 20, 50, 20, 50, 50, 50, 50, 50, 50, 60, 50, 50, 50};

}  // namespace

// The format is judged from the bytes and the size from the image header; a full decode must then
// succeed. Empty bytes give no format and fail.
bool PhotoFits(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (reader.format() != "jpeg") return false;
  return reader.size() == QSize(200, 250) && !reader.read().isNull();
}

TFormProfile::TFormProfile(OnlineAccount& account, int language, QWidget* parent)
    : QDialog(parent), account_(account), lang_(language) {
  setObjectName(QStringLiteral("FormProfile"));
  setWindowTitle(Tr(WordId::AccountTabAbout, lang_));
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(3);
  for (int row = 0; row < 14; ++row) {
    // Row order comes from kEditorField, but fields_ is indexed by the TInfo14 index k.
    const auto k = static_cast<std::size_t>(kEditorField[static_cast<std::size_t>(row)]);
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(kLimit[static_cast<std::size_t>(row)]);
    const std::string& text = account_.User().Info.Field[k];
    edit->setText(text == "#" ? QString() : QString::fromStdString(text));
    edit->setMinimumWidth(300);
    fields_[k] = edit;
    grid->addWidget(new QLabel(TrAt(WordId::ProfileName1, row, lang_), this), row, 0);
    grid->addWidget(edit, row, 1);
  }
  photo_ = new QPushButton(this);
  photo_->setObjectName(QStringLiteral("PhotoBox"));
  photo_->setFixedSize(208, 258);
  photo_->setIconSize(QSize(200, 250));
  // Slot 1 is the player's own picture.
  ShowPhoto(account_.Photo(1));
  upload_ = new QPushButton(Tr(WordId::RefreshPhoto, lang_), this);
  // Upload waits for a photo that fits, and Update for an edit.
  upload_->setEnabled(false);
  update_ = new QPushButton(Tr(WordId::UpdateInfo, lang_), this);
  update_->setEnabled(false);
  close_ = new QPushButton(Tr(WordId::CloseWindow, lang_), this);
  // Enter in an edit box presses no button (the photo box would open the file dialog).
  for (QPushButton* b : {photo_, upload_, update_, close_}) b->setAutoDefault(false);
  auto* note = new QLabel(Tr(WordId::ProfileNote, lang_), this);
  note->setWordWrap(true);

  auto* side = new QVBoxLayout;
  side->addWidget(photo_);
  side->addWidget(upload_);
  side->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(side);
  body->addLayout(grid, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(update_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(body);
  layout->addLayout(buttons);

  for (QLineEdit* e : fields_) {
    // textEdited fires only for user typing, not for setText, so refilling after a save does not
    // enable Update. It stays disabled while gate_ is busy.
    connect(e, &QLineEdit::textEdited, this, [this] { update_->setEnabled(!gate_.Busy()); });
  }
  connect(photo_, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (!file.isEmpty()) ChoosePhoto(file);
  });
  connect(upload_, &QPushButton::clicked, this, &TFormProfile::UploadClicked);
  connect(update_, &QPushButton::clicked, this, &TFormProfile::UpdateClicked);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormProfile::ShowPhoto(const QImage& photo) {
  photo_->setIcon(QIcon(ProfilePhoto(photo, account_.User().Sex)));
}

// A file that cannot be opened, or is 4 MiB or larger, leaves the bytes empty. PhotoFits then
// rejects it, so the user sees the same message.
bool TFormProfile::ChoosePhoto(const QString& file) {
  QFile in(file);
  QByteArray bytes;
  // A photo is small; anything far larger is not one.
  if (in.open(QIODevice::ReadOnly) && in.size() < 4 * 1024 * 1024) bytes = in.readAll();
  if (!PhotoFits(bytes)) {
    Tell(WordId::PhotoFormat);
    return false;
  }
  chosen_ = bytes;
  ShowPhoto(QImage::fromData(bytes, "JPG"));
  upload_->setEnabled(true);
  return true;
}

void TFormProfile::UploadClicked() {
  // Nothing happens without a chosen photo or when gate_.Begin refuses.
  if (chosen_.isEmpty() || !gate_.Begin({upload_, update_, close_, photo_})) return;
  account_.UploadPhoto(chosen_, [this](bool uploaded) {
    gate_.End();
    if (!uploaded) {
      Tell(WordId::PhotoNotUploaded);
      return;
    }
    // On success the chosen bytes are dropped and the downloaded copy is shown.
    chosen_.clear();
    ShowPhoto(account_.Photo(1));
    upload_->setEnabled(false);
  });
}

// Texts are read in TInfo14 order through fields_. After a successful save, the boxes are refilled
// from the cleaned profile the service returned.
void TFormProfile::UpdateClicked() {
  TInfo14 info;
  for (std::size_t k = 0; k < fields_.size(); ++k) info.Field[k] = fields_[k]->text().toStdString();
  if (!gate_.Begin({update_, upload_, close_})) return;
  account_.SaveInfo(info, [this](bool saved) {
    gate_.End();
    // A failed save leaves the button enabled and says nothing.
    if (!saved) return;
    update_->setEnabled(false);
    for (std::size_t k = 0; k < fields_.size(); ++k) {
      const std::string& text = account_.User().Info.Field[k];
      fields_[k]->setText(text == "#" ? QString() : QString::fromStdString(text));
    }
  });
}

// Modal; returns when the player presses OK.
void TFormProfile::Tell(WordId word) {
  QMessageBox box(QMessageBox::Information, Tr(WordId::Title, lang_), Tr(word, lang_), QMessageBox::Ok, this);
  box.exec();
}

}  // namespace corvane
