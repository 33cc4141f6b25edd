#include "console/edit.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace norvante {

namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

std::string right_justify(const std::string& text, int w) {
  if (static_cast<int>(text.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

// Digits beyond those kept that decide the rounding.  A double differs from
// a decimal tie by at least one part in 2^53, which shows within these.
constexpr int GUARD_DIGITS = 30;

// Rounds a string of decimal digits to its first `keep` digits, half away
// from zero, as the usual run-time libraries show numbers (2.5 as "3.").
// Returns true when the rounding carries out of the first digit ("999" to
// "1000"); the kept digits are then all zero and a leading 1 is implied.
bool round_digits(std::string& digits, std::size_t keep) {
  const bool up = keep < digits.size() && digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return false;
  for (std::size_t i = keep; i > 0; --i) {
    if (digits[i - 1] != '9') {
      ++digits[i - 1];
      return false;
    }
    digits[i - 1] = '0';
  }
  return true;
}

// `magnitude` printed by `conversion` ("%.*f" or "%.*e") with `precision`
// digits, into a text sized by the request: a format may ask for more
// digits than any fixed buffer holds (E13.9999), and a cut text would lose
// its exponent.
std::string printed(const char* conversion, int precision, double magnitude) {
  std::vector<char> buf(static_cast<std::size_t>(std::snprintf(nullptr, 0, conversion, precision, magnitude)) + 1);
  std::snprintf(buf.data(), buf.size(), conversion, precision, magnitude);
  return std::string(buf.data());
}

// |value| with d decimals, rounded half away from zero: "123.45".
std::string fixed_digits(double magnitude, int d) {
  const std::string text = printed("%.*f", d + GUARD_DIGITS, magnitude);
  const std::size_t point = text.find('.');
  std::string digits = text.substr(0, point) + text.substr(point + 1);
  std::size_t int_digits = point;
  if (round_digits(digits, int_digits + static_cast<std::size_t>(d))) {
    digits.insert(0, "1");
    ++int_digits;
  }
  std::string result = digits.substr(0, int_digits);
  result += "." + digits.substr(int_digits);  // the point is always shown
  return result;
}

// The first `significant` digits of |value| (nonzero) and its decimal
// exponent in the 0.ddd form: value = 0.ddd * 10^exponent.
std::string scientific_digits(double magnitude, int significant, int& exponent) {
  const std::string s = printed("%.*e", significant - 1 + GUARD_DIGITS, magnitude);
  const std::size_t e = s.find('e');
  exponent = std::atoi(s.c_str() + e + 1) + 1;
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  if (round_digits(digits, static_cast<std::size_t>(significant))) {
    digits = "1" + digits.substr(0, digits.size() - 1);
    ++exponent;
  }
  return digits;
}

}  // namespace

std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

std::string edit_A(std::string_view text, int w) {
  if (w <= 0) return {};
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string edit_I(long long value, int w, int min_digits) {
  std::string digits = std::to_string(std::llabs(value));
  if (min_digits == 0 && value == 0 && w > 0) digits = "0";
  while (static_cast<int>(digits.size()) < min_digits) digits.insert(0, "0");
  return right_justify(value < 0 ? "-" + digits : digits, w);
}

std::string edit_F(double value, int w, int d) {
  if (!std::isfinite(value)) return right_justify(std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf"), w);
  if (std::fabs(value) >= 1e300) return stars(w);
  const std::string digits = fixed_digits(std::fabs(value), d);
  // A negative value that rounds to zero keeps its minus sign ("-0.00").
  const bool negative = std::signbit(value) && value != 0.0;
  std::string text = (negative ? "-" : "") + digits;
  // The leading zero of a value below one is optional: drop it when the
  // field is too narrow for it.
  if (static_cast<int>(text.size()) > w && digits.size() > 1 && digits[0] == '0' && digits[1] == '.') {
    text = (negative ? "-" : "") + digits.substr(1);
  }
  return right_justify(text, w);
}

std::string edit_E(double value, int w, int d, int exp_digits, int scale) {
  if (!std::isfinite(value)) return right_justify(std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf"), w);
  // Mantissa digits: with scale factor k > 0 there are k digits before the
  // point and d - k + 1 after it; with k <= 0, "0." and d digits.
  // A scale factor beyond -d < k <= d + 1 leaves no digits for the
  // mantissa's other side: the field is stars.
  if (scale <= -d || scale > d + 1) return stars(w);
  const int significant = scale > 0 ? d + 1 : d + scale;
  int exponent = 0;
  std::string mantissa_digits;
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) {
    mantissa_digits.assign(static_cast<std::size_t>(significant), '0');
  } else {
    mantissa_digits = scientific_digits(magnitude, significant, exponent);
  }
  std::string mantissa;
  if (scale > 0) {
    mantissa = mantissa_digits.substr(0, static_cast<std::size_t>(scale)) + "." +
               mantissa_digits.substr(static_cast<std::size_t>(scale));
    if (magnitude != 0.0) exponent -= scale;
  } else {
    mantissa = "0." + std::string(static_cast<std::size_t>(-scale), '0') + mantissa_digits;
    if (magnitude != 0.0) exponent -= scale;
  }
  const int abs_exp = std::abs(exponent);
  std::string exp_text;
  if (exp_digits > 0) {
    std::string ed = std::to_string(abs_exp);
    if (static_cast<int>(ed.size()) > exp_digits) return stars(w);
    while (static_cast<int>(ed.size()) < exp_digits) ed.insert(0, "0");
    exp_text = std::string("E") + (exponent < 0 ? "-" : "+") + ed;
  } else if (abs_exp <= 99) {
    std::string ed = std::to_string(abs_exp);
    if (ed.size() < 2) ed.insert(0, "0");
    exp_text = std::string("E") + (exponent < 0 ? "-" : "+") + ed;
  } else if (abs_exp <= 999) {
    exp_text = std::string(exponent < 0 ? "-" : "+") + std::to_string(abs_exp);
  } else {
    return stars(w);
  }
  const bool negative = std::signbit(value) && magnitude != 0.0;
  std::string text = (negative ? "-" : "") + mantissa + exp_text;
  // As with F, the leading zero is dropped when the field is too narrow.
  if (static_cast<int>(text.size()) > w && scale <= 0) {
    text = (negative ? "-" : "") + mantissa.substr(1) + exp_text;
  }
  return right_justify(text, w);
}

}  // namespace norvante
