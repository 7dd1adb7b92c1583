// One SVG card deck of the system's card deck collection, rendered to pictures.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QSvgRenderer>
#include <memory>

namespace corvane::assets {

QString CardDeckFolder();  // $CORVANE_CARDDECKS or /usr/share/carddecks

class Deck {
 public:
  explicit Deck(const QString& name);  // "svg-standard"; throws when the deck cannot be read
  // rank 1..9 (six..ace), suit 1..4 (hearts, diamonds, clubs, spades).
  QImage Card(int rank, int suit, QSize size) const;
  QImage Element(const QString& id, QSize size) const;  // "back" and the like, stretched to size
  bool Has(const QString& id) const { return renderer_->elementExists(id); }

 private:
  std::unique_ptr<QSvgRenderer> renderer_;
};

}  // namespace corvane::assets
