#include "table/hidden_switch.h"

#include "engine/fixed_text.h"

namespace corvane {

bool HiddenSwitch::Type(char typed) {
  buffer_ += typed;
  // The buffer is read as a whole number: anything else in it keeps it from matching.
  if (ParseInt(buffer_) != 58613) return false;
  buffer_.clear();
  return true;
}

}  // namespace corvane
