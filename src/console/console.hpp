#pragma once
// The text console: records out (with carriage control), whole lines in.
//
// Every read takes one whole line.  The end of the input at any read is the
// fatal input error of the run: the read throws Stop, and the program ends
// with its message; no menu recovers from it.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace norvante {

// Message of the fatal input error.
inline constexpr std::string_view END_OF_INPUT_MESSAGE = " *** END OF INPUT: NORVANTE STOPS ***";

class Console {
 public:
  Console(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // Writes one record; column 1 is carriage control.
  void write(std::string_view record);
  void write(const std::vector<std::string>& records);
  // Writes n empty records.
  void empty_lines(int n);
  // A list-directed record: the text shown from column 1 of a new line.
  void list(std::string_view text);

  // Reads one line, without its line end.
  std::string read_line();
  // The first character of a line, blank for an empty line.
  char read_char();
  // The first n characters of a line, padded with blanks.
  std::string read_chars(std::size_t n);

  // Ends the last line written and flushes, before the program exits.
  void finish();
  void flush() { out_.flush(); }

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace norvante
