/*
 * Splits a line into tokens one at a time and turns each into a real or a 32-bit integer. Both
 * reading methods take their token from next_value(), which advances the shared position pos_, so
 * the two kinds may be mixed and each call continues where the last one stopped. The parsers
 * demand that the whole token match, so "12abc" gives no value rather than 12.
 */
#include "console/free_format.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace norvante {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<std::string_view> FreeFormatReader::next_value() {
  if (ended_) return std::nullopt;
  while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
  if (pos_ >= line_.size()) return std::nullopt;
  if (line_[pos_] == '/') {
    ended_ = true;
    return std::nullopt;
  }
  // In "1,,3" the first call takes the first comma along with the 1, so the second call meets the
  // next comma here; the empty token then fails in either parser.
  if (line_[pos_] == ',') {  // an empty value between separators
    ++pos_;
    return std::string_view{};
  }
  const std::size_t start = pos_;
  while (pos_ < line_.size() && !is_blank(line_[pos_]) && line_[pos_] != ',' && line_[pos_] != '/') ++pos_;
  const std::string_view token = line_.substr(start, pos_ - start);
  // One separator after the value: blanks, optionally one comma.
  while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
  if (pos_ < line_.size() && line_[pos_] == ',') ++pos_;
  return token;
}

std::optional<double> FreeFormatReader::real() {
  const auto token = next_value();
  if (!token) return std::nullopt;
  return parse_real(*token);
}

std::optional<std::int32_t> FreeFormatReader::integer() {
  const auto token = next_value();
  if (!token) return std::nullopt;
  return parse_integer(*token);
}

std::optional<double> parse_real(std::string_view token) {
  // [sign] digits [. digits] [exponent letter [sign] digits], at least one
  // mantissa digit.
  std::string text;
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) text += token[i++];
  int mantissa_digits = 0;
  while (i < token.size() && is_digit(token[i])) {
    text += token[i++];
    ++mantissa_digits;
  }
  if (i < token.size() && token[i] == '.') {
    text += token[i++];
    while (i < token.size() && is_digit(token[i])) {
      text += token[i++];
      ++mantissa_digits;
    }
  }
  if (mantissa_digits == 0) return std::nullopt;
  if (i < token.size()) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[i])));
    if (letter != 'E' && letter != 'D') return std::nullopt;
    // strtod does not know D as an exponent letter, so both letters become e: "1.5D3" is converted
    // as 1.5e3.
    text += 'e';
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) text += token[i++];
    int exponent_digits = 0;
    while (i < token.size() && is_digit(token[i])) {
      text += token[i++];
      ++exponent_digits;
    }
    if (exponent_digits == 0 || i != token.size()) return std::nullopt;
  }
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // An overflow such as 1e999 comes back from strtod as infinity and is refused here.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> parse_integer(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i >= token.size()) return std::nullopt;
  long long value = 0;
  for (; i < token.size(); ++i) {
    if (!is_digit(token[i])) return std::nullopt;
    value = value * 10 + (token[i] - '0');
    // The limit is one above the largest positive value so that -2147483648 gets through; stopping
    // here also keeps a long run of digits from overflowing value. An unsigned 2147483648 is
    // refused after the loop.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace norvante
