/*
 * Writes lines to the transcript stream, flushing each, until it is sealed.
 */
#include "ui/script/transcript.h"

namespace ui::script {

void Transcript::Line(std::string_view text) {
  if (sealed_) return;
  out_ << text << '\n';
  out_.flush();
}

}  // namespace ui::script
