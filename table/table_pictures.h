// The pictures the table draws, by what they show; sized and cached once per size.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

#include "engine/card.h"

namespace corvane {

class TablePictures {
 public:
  virtual ~TablePictures() = default;
  virtual QPixmap Face(CardCode code, QSize size) = 0;
  virtual QPixmap Back(QSize size) = 0;
  virtual QPixmap Background(QSize size) = 0;
  // A named picture of the program ("TabloSm", "GBank", ...); null when there is none.
  virtual QPixmap Named(const QString& name) = 0;
  // The card format of the face set: wide (71 pixel pitch) or narrow (61) cards.
  virtual bool WideCards() const { return true; }
};

// Every picture drawn by code; also the stand-in for anything another source lacks.
class DrawnPictures : public TablePictures {
 public:
  QPixmap Face(CardCode code, QSize size) override;
  QPixmap Back(QSize size) override;
  QPixmap Background(QSize size) override;
  QPixmap Named(const QString&) override { return {}; }

 private:
  QHash<QString, QPixmap> cache_;
};

}  // namespace corvane
