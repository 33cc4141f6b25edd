/*
 * Appends numbers and logicals to a record's text, choosing for reals between fixed-point and
 * exponent form by magnitude.
 */
#include "console/list_directed.hpp"

#include <cmath>

#include "console/edit.hpp"

namespace norvante {

std::string list_real(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || (magnitude >= 0.1 && magnitude < 1e17)) {
    // 17 significant digits, fixed-point, then five blanks where the
    // exponent would stand; zero shows as 0.0000000000000000.
    const int before = magnitude < 1.0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    // 123.45 has 3 digits before the point, so it gets 14 decimals; 0.5 counts none and gets 17.
    const int decimals = magnitude == 0.0 ? 16 : std::max(17 - before, 0);
    return edit_F(value, 21, decimals) + blanks(5);
  }
  // NaN and infinity fail the range test above and also come here.
  return edit_E(value, 26, 16, 3, 1);
}

ListRecord& ListRecord::operator<<(double value) {
  text_ += list_real(value);
  return *this;
}

ListRecord& ListRecord::operator<<(int value) { return *this << static_cast<long long>(value); }

ListRecord& ListRecord::operator<<(long long value) {
  text_ += edit_I(value, 12);
  return *this;
}

ListRecord& ListRecord::operator<<(bool value) {
  text_ += value ? " T" : " F";
  return *this;
}

}  // namespace norvante
