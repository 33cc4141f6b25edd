#pragma once
// List-directed output: the short messages of the program.  A record starts
// with one blank (the carriage control, so the text shows from column 1 of a
// new line); texts follow as they are, numbers in the widths of the usual
// run-time library: an integer in 12 columns, a real with 17 significant
// digits in 26 columns (fixed-point from 0.1 up to 1e17, else with an
// exponent), a logical as " T" or " F".

#include <string>
#include <string_view>

namespace norvante {

class ListRecord {
 public:
  ListRecord() : text_(" ") {}
  explicit ListRecord(std::string_view text) : text_(" ") { text_ += text; }

  ListRecord& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  ListRecord& operator<<(const char* text) { return *this << std::string_view(text); }
  ListRecord& operator<<(const std::string& text) { return *this << std::string_view(text); }
  ListRecord& operator<<(double value);
  ListRecord& operator<<(int value);
  ListRecord& operator<<(long long value);
  ListRecord& operator<<(bool value);

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT: a record is its text

 private:
  std::string text_;
};

// The list-directed form of one real, as ListRecord writes it.
std::string list_real(double value);

}  // namespace norvante
