#include "output/value_format.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "console/edit.hpp"

namespace norvante {

namespace {

// Exponent form in 9 columns with `digits` significant digits and
// `exp_digits` exponent digits, then the blank that fills the field.
std::string exponent_field(double x, int digits, int exp_digits) {
  return edit_E(x, 9, digits, exp_digits) + " ";
}

// Decimal exponent of |x| once rounded to `digits` significant digits, in
// the 0.ddd form: 0.1 <= |x| < 1 gives 0, 9.9999996 with 6 digits gives 2.
int rounded_exponent(double x, int digits) {
  const std::string text = edit_E(x, 40, digits, 3);
  return std::atoi(text.c_str() + text.find('E') + 1);
}

// Fixed point with `digits` significant digits in 7 columns, then 3 blanks.
// The value lies in a row where the rounded exponent is 0 to `digits`.
std::string fixed_field(double x, int digits) {
  const int decimals = digits - rounded_exponent(x, digits);
  return edit_F(x, 7, decimals) + "   ";
}

}  // namespace

std::string FORMT(double X) {
  if (std::fabs(X) < 1e-09) return "0.00000   ";
  if (X >= 999950000.0) return exponent_field(X, 4, 2);
  if (X >= 999999.5) return exponent_field(X, 5, 1);
  if (X >= 0.1) return fixed_field(X, 6);
  if (X >= 1e-09) return exponent_field(X, 5, 1);
  // Four digits round up to -.1000E+10 from -999950000 on, which one
  // exponent digit cannot hold: the two-digit exponent form starts there
  // (the table's -999995000 would print asterisks for the values between).
  if (X <= -999950000.0) return exponent_field(X, 3, 2);
  if (X <= -99999.5) return exponent_field(X, 4, 1);
  if (X <= -0.1) return fixed_field(X, 5);
  if (X <= -1e-09) return exponent_field(X, 4, 1);
  // Only a value that is not a number reaches here; it keeps the width.
  return exponent_field(X, 4, 1);
}

int shown_significant_digits(double x) {
  if (std::fabs(x) < 1e-9) return 0;
  if (x > 0) {
    if (x >= 999950000) return 4;
    if (x >= 999999.5 || x < 0.1) return 5;
    return 6;
  }
  if (x <= -999995000) return 3;
  if (x <= -99999.5 || x > -0.1) return 4;
  return 5;
}

}  // namespace norvante
