/*
 * Turns the first character of a record into the bytes that move the cursor and appends the rest
 * unchanged.
 */
#include "console/carriage_control.hpp"

namespace norvante {

std::string apply_carriage_control(std::string_view record) {
  if (record.empty()) return "\n";
  const char control = record[0];
  const std::string_view text = record.substr(1);
  std::string lead;
  if (control == '+') {
    lead = "\r";
  } else if (control == '0') {
    lead = "\n\n";
  } else if (control == '1') {
    lead = "\n\f";
  } else if (control >= '2' && control <= '9') {
    // "2" gives three line feeds, one more than "0".
    lead.assign(static_cast<std::size_t>(control - '0') + 1, '\n');
  } else {
    lead = "\n";
  }
  return lead + std::string(text);
}

}  // namespace norvante
