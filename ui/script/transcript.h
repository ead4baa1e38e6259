#pragma once
// The script host's transcript: one event a line, written at once so that
// what happened before a crash is still there.
#include <ostream>
#include <string_view>

namespace ui::script {

class Transcript {
 public:
  explicit Transcript(std::ostream& out) : out_(out) {}
  void Line(std::string_view text);
  // After a script error the run is over: later events are not written.
  void Seal() { sealed_ = true; }

 private:
  std::ostream& out_;
  bool sealed_ = false;
};

}  // namespace ui::script
