#pragma once
// Run-time formats: the title lines, heading boxes and result lines of the
// program are laid out by format texts such as
//   "(1X,78('='),/,2(A79,/),1X,78('='))"
// that the settings hold and that the display selection rebuilds.  This is
// the interpreter for them.
//
// Supported: quoted literals ('...' or "..."), nX, Tn, TLn, TRn, "/" (record
// end), ":" (stop when no items are left), kP scale factor, Aw and A, Iw and
// Iw.m, Fw.d, Ew.d and Ew.dEe, Dw.d, Gw.d, and r(...) repeat groups; a repeat
// count may also stand before a data descriptor, a literal or "/".  Blanks
// outside literals are ignored, so "(A 79)" is "(A79)".  When the items
// outlast the format, the record ends and the format resumes at its last
// top-level group; output stops at the first data descriptor that finds no
// item left.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace norvante {

// One item of a formatted write: a text, a real or an integer.
class FormatItem {
 public:
  FormatItem(std::string_view text) : value_(std::string(text)) {}  // NOLINT
  FormatItem(const char* text) : value_(std::string(text)) {}       // NOLINT
  FormatItem(const std::string& text) : value_(text) {}             // NOLINT
  FormatItem(double number) : value_(number) {}                     // NOLINT
  FormatItem(int number) : value_(static_cast<long long>(number)) {}  // NOLINT
  FormatItem(long long number) : value_(number) {}                  // NOLINT

  const std::string* text() const { return std::get_if<std::string>(&value_); }
  const double* real() const { return std::get_if<double>(&value_); }
  const long long* integer() const { return std::get_if<long long>(&value_); }

 private:
  std::variant<std::string, double, long long> value_;
};

// The records that `format` makes of `items`, or nothing when the format is
// not valid or does not fit the items (a text under I, a number under A).
std::optional<std::vector<std::string>> format_records(std::string_view format,
                                                       const std::vector<FormatItem>& items = {});

// True when `format` is a valid format text.
bool valid_format(std::string_view format);

}  // namespace norvante
