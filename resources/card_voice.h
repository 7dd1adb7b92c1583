// Spoken card names from the voice pack, which stays open once it was found.
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>

#include "engine/card.h"
#include "engine/game_paths.h"

namespace corvane {

class ResourceContainer;

class CardVoice {
 public:
  // play receives the WAVE data and the wait flag; the window's sound player does the rest.
  using Player = std::function<void(const QByteArray& wave, bool wait)>;
  CardVoice(GamePaths paths, Player player) : paths_(std::move(paths)), player_(std::move(player)) {}
  ~CardVoice();

  // The WAVE data of a card's name in a language 0..9; nothing without the voice pack.
  std::optional<QByteArray> Voice(CardCode card, int language);
  // False when the voice pack is missing (or lacks the card).
  bool PlayCardVoice(CardCode card, int language, bool wait);

 private:
  GamePaths paths_;
  Player player_;
  std::shared_ptr<ResourceContainer> pack_;
};

}  // namespace corvane
