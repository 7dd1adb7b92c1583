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
  // The screen's device pixels per window pixel: faces and backs come back with that many
  // pixels (and the ratio set), so a dense screen shows them sharp at the same layout.
  void SetPixelRatio(double ratio) { pixelRatio_ = ratio > 1.0 ? ratio : 1.0; }
  double PixelRatio() const { return pixelRatio_; }
  virtual QPixmap Face(CardCode code, QSize size) = 0;
  virtual QPixmap Back(QSize size) = 0;
  virtual QPixmap Background(QSize size) = 0;
  // A named picture of the program ("TabloSm", "GBank", ...); null when there is none.
  virtual QPixmap Named(const QString& name) = 0;
  // The card format of the face set: wide (71 pixel pitch) or narrow (61) cards.
  virtual bool WideCards() const { return true; }

 protected:
  // The pixel size of a picture shown at `size` window pixels.
  QSize DeviceSize(QSize size) const;

 private:
  double pixelRatio_ = 1.0;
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
