// The hidden switch of the chat send button: typing "58613" while the button has the focus
// shows the computer seats' hands face up, typing it again hides them.
#pragma once

#include <string>

namespace corvane {

class HiddenSwitch {
 public:
  // Appends a typed character; true when the buffer now reads as the number 58613, which
  // flips the switch and empties the buffer.
  bool Type(char typed);
  // The button gained or lost the focus.
  void Reset() { buffer_.clear(); }
  const std::string& Buffer() const { return buffer_; }

 private:
  std::string buffer_;
};

}  // namespace corvane
