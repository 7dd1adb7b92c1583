// Message boxes whose buttons speak the interface language: Qt's own captions follow the
// system's locale, not the game's.
#pragma once

#include <QAbstractButton>
#include <QMessageBox>

#include "words/word_qt.h"

namespace corvane {

inline void LabelBoxButtons(QMessageBox& box, int language) {
  const struct {
    QMessageBox::StandardButton button;
    WordId word;
  } kCaptions[] = {{QMessageBox::Ok, WordId::Ok},
                   {QMessageBox::Cancel, WordId::Cancel},
                   {QMessageBox::Yes, WordId::Yes},
                   {QMessageBox::No, WordId::No}};
  for (const auto& caption : kCaptions) {
    if (QAbstractButton* button = box.button(caption.button)) button->setText(Tr(caption.word, language));
  }
}

}  // namespace corvane
