#pragma once
// A limit or value in a message, short and readable, as the command line
// and the dialogue both word a range.

#include <cstdio>
#include <string>
#include <string_view>

namespace norvante {

// Six significant digits ("63.151", "2000", "1e-06").
inline std::string message_number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// A range in one unit: "63.151 to 2000 K"; the numbers alone without a
// unit (the quality).
inline std::string range_text(double lower, double upper, std::string_view unit) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal
  // added in front of a temporary.
  std::string text = message_number(lower);
  text.append(" to ").append(message_number(upper));
  if (!unit.empty()) text.append(" ").append(unit);
  return text;
}

}  // namespace norvante
