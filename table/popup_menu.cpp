/*
 * Builds the main window's context menu, in which the order of the addAction calls is the order of
 * its entries. Relabel sets the captions, and those stay empty until it is called. SetInGame
 * switches two groups of commands that are never enabled at once: the in-game commands and the
 * account and world commands. The remaining entries keep the state the constructor or EnableRadio
 * gave them.
 */
#include "table/popup_menu.h"

#include "words/word_qt.h"

namespace corvane {

GamePopupMenu::GamePopupMenu(QWidget* parent) : QMenu(parent) {
  genCount_ = addAction(QString(), this, &GamePopupMenu::GeneralScore);
  setObjectName(QStringLiteral("PopupMenu1"));
  quit_ = addAction(QString(), this, &GamePopupMenu::ExitToMenu);
  changeName_ = addAction(QString(), this, &GamePopupMenu::ChangeName);
  speed_ = addAction(QString(), this, &GamePopupMenu::Speed);
  // Convention and comment have no slot connected, so triggering them emits nothing.
  convention_ = addAction(QString());
  help_ = addAction(QString(), this, &GamePopupMenu::Help);
  comment_ = addAction(QString());
  about_ = addAction(QString(), this, &GamePopupMenu::About);
  // The account window, where a player signs in, registers or ticks the global rating.
  account_ = addAction(QString(), this, &GamePopupMenu::Account);
  worldTop_ = addAction(QString(), this, &GamePopupMenu::WorldTop);
  worldStats_ = addAction(QString(), this, &GamePopupMenu::WorldStats);
  radio_ = addAction(QString(), this, &GamePopupMenu::Radio);
  chat_ = addAction(QString(), this, &GamePopupMenu::Chat);
  news_ = addAction(QString(), this, &GamePopupMenu::News);
  // Rules of the game and comments come with the parts that fill them.
  for (QAction* later : {convention_, comment_, radio_}) later->setEnabled(false);
  // The menu starts outside a game, with the in-game commands off and the account and world
  // commands on.
  SetInGame(false);
}

void GamePopupMenu::Relabel(int language) {
  genCount_->setText(Tr(WordId::GeneralScore, language));
  quit_->setText(Tr(WordId::ExitToMenu, language));
  changeName_->setText(Tr(WordId::ChangeName, language));
  speed_->setText(Tr(WordId::Speed, language));
  convention_->setText(Tr(WordId::Convention, language));
  help_->setText(Tr(WordId::Help, language));
  comment_->setText(Tr(WordId::Comment, language));
  about_->setText(Tr(WordId::About, language));
  account_->setText(Tr(WordId::AccountCaption, language));
  worldTop_->setText(Tr(WordId::WorldTopTen, language));
  worldStats_->setText(Tr(WordId::StatsCaption, language));
  radio_->setText(Tr(WordId::Radio, language));
  chat_->setText(Tr(WordId::Chat, language));
  news_->setText(Tr(WordId::News, language));
}

void GamePopupMenu::EnableRadio() { radio_->setEnabled(true); }

void GamePopupMenu::SetInGame(bool inGame) {
  for (QAction* action : {genCount_, quit_, changeName_}) action->setEnabled(inGame);
  // Speed, help, about, chat and news are left alone here, so they are enabled in and out of a
  // game.
  for (QAction* action : {account_, worldTop_, worldStats_}) action->setEnabled(!inGame);
}

}  // namespace corvane
