/*
 * Passes records through the carriage-control rule on the way out, and bases both character reads
 * on read_line, so flushing and end of input are handled in one place.
 */
#include "console/console.hpp"

#include "console/carriage_control.hpp"
#include "store/stop.hpp"

namespace norvante {

void Console::write(std::string_view record) { out_ << apply_carriage_control(record); }

void Console::write(const std::vector<std::string>& records) {
  for (const std::string& record : records) write(record);
}

void Console::empty_lines(int n) {
  for (int i = 0; i < n; ++i) write("");
}

// The added blank is the control character, so a text starting with "1" is shown whole.
void Console::list(std::string_view text) { write(std::string(" ") + std::string(text)); }

std::string Console::read_line() {
  // Whatever was written so far, a prompt included, is shown before the wait.
  out_.flush();
  std::string line;
  // A last line without a line end is still returned; only the read after it throws.
  if (!std::getline(in_, line)) throw Stop(std::string(END_OF_INPUT_MESSAGE));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

char Console::read_char() {
  const std::string line = read_line();
  return line.empty() ? ' ' : line[0];
}

std::string Console::read_chars(std::size_t n) {
  std::string line = read_line();
  line.resize(n, ' ');
  return line;
}

void Console::finish() {
  out_ << '\n';
  out_.flush();
}

}  // namespace norvante
