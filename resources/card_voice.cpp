/*
 * Gets a card's spoken name from the voice pack, opening the pack on first use and keeping it
 * open. Playback is passed to the player callback.
 */
#include "resources/card_voice.h"

#include "resources/resource_names.h"
#include "resources/resource_pack.h"

namespace corvane {

CardVoice::~CardVoice() = default;

std::optional<QByteArray> CardVoice::Voice(CardCode card, int language) {
  if (!IsCard(card)) return std::nullopt;
  // The pack is looked up again on every call until it is found.
  if (!pack_) pack_ = FindPack(paths_, kPackVoice);
  if (!pack_) return std::nullopt;
  return pack_->Data(CardVoiceName(CardRank(card), CardSuit(card), language));
}

bool CardVoice::PlayCardVoice(CardCode card, int language, bool wait) {
  const auto wave = Voice(card, language);
  if (!wave) return false;
  // Without a player callback, found data still returns true.
  if (player_) player_(*wave, wait);
  return true;
}

}  // namespace corvane
