#pragma once
// Free-format reading of numbers from a typed line or a data record.
//
// Leading blanks are skipped; a value ends at a blank, a comma or a slash,
// and a slash ends the record: no value is read after it.  Reals take the
// usual forms with "E" or "D" (either case) as the exponent letter; an
// integer is an optional sign and digits.  A text that is not a number, an
// empty line, a value out of range and the non-finite words ("Inf", "NaN")
// all read as no value, so nothing non-finite reaches a calculation.

#include <cstdint>
#include <optional>
#include <string_view>

namespace norvante {

class FreeFormatReader {
 public:
  explicit FreeFormatReader(std::string_view line) : line_(line) {}

  // The next value; nothing when the line has no further value or the
  // value is not a number of that kind.  A failed read consumes its value.
  std::optional<double> real();
  std::optional<std::int32_t> integer();

 private:
  std::optional<std::string_view> next_value();

  std::string_view line_;
  std::size_t pos_ = 0;
  bool ended_ = false;  // a slash was met
};

std::optional<double> parse_real(std::string_view token);
std::optional<std::int32_t> parse_integer(std::string_view token);

// The first value of a line.
inline std::optional<double> read_free_real(std::string_view line) {
  return FreeFormatReader(line).real();
}
inline std::optional<std::int32_t> read_free_int(std::string_view line) {
  return FreeFormatReader(line).integer();
}

}  // namespace norvante
