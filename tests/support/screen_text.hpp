#pragma once
// What the screen shows: records turned into the text a user sees, for the
// suites that compare screens.

#include <string>
#include <vector>

#include "console/carriage_control.hpp"

namespace norvante::testing_support {

// The text shown for these records (column 1 of each is carriage control).
inline std::string shown(const std::vector<std::string>& records) {
  std::string screen;
  for (const std::string& r : records) screen += apply_carriage_control(r);
  return screen;
}

// The text blank-padded (or cut) to the width, as an A edit descriptor writes it.
inline std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
}

// The cleared screen: 25 empty records.
inline const std::string CLEARING(25, '\n');

}  // namespace norvante::testing_support
