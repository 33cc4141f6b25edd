#pragma once
// FORMT: one value of a result line in a field of exactly ten characters.
//
// The form follows the magnitude so that six significant digits (five for
// negative values, which need a column for the sign) always fit:
//
//   |x| < 1e-9                    "0.00000"   and 3 blanks
//   999950000 <= x                .dddd E+ee  (9 characters) and 1 blank
//   999999.5 <= x < 999950000     .ddddd E+e  and 1 blank
//   0.1 <= x < 999999.5           6 significant digits, fixed point, in 7
//                                 columns (".123456", "123.456", "123456.")
//                                 and 3 blanks
//   1e-9 <= x < 0.1               .ddddd E-e  and 1 blank
//   x <= -999995000               -.ddd E+ee  and 1 blank
//   -999995000 < x <= -99999.5    -.dddd E+e  and 1 blank
//   -99999.5 < x <= -0.1          5 significant digits, fixed point, sign
//                                 included, in 7 columns ("-123.45",
//                                 "-.12345") and 3 blanks
//   -0.1 < x <= -1e-9             -.dddd E-e  and 1 blank
//
// In the fixed-point rows the number of decimals is taken from the value
// rounded to its significant digits, so 9.9999996 is "10.0000".  The row
// limits are where rounding would carry the value out of its row's form.

#include <string>

namespace norvante {

inline constexpr int FIELD_WIDTH = 10;  // every field of a result line

// The 10-character field of x.
std::string FORMT(double X);

// How many significant digits FORMT shows of x, by the rows above (0 for
// the "0.00000" of a value below 1e-9 in magnitude).
int shown_significant_digits(double x);

}  // namespace norvante
