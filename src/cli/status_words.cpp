/*
 * Puts a rejection into words for the status column. The rejection's kind selects a fixed
 * sentence, except for an input out of range, where the text is assembled from the offending
 * value's name, the side of the range it missed and both limits with units. A pair's value that
 * has no physical quantity is treated as the quality throughout, and is written without a unit.
 */
#include "cli/status_words.hpp"

namespace norvante::cli {

namespace {

// The value with its unit: "63.151 K"; a number alone for the quality.
std::string with_unit(double value, const std::optional<Quantity>& quantity, const Units& units) {
  std::string text = message_number(value);
  if (quantity) text += " " + units.name(*quantity);
  return text;
}

std::string range_words(const Rejection& r, Input input, double a, double b, const Units& units) {
  // Any input number other than 2 is taken as the first value, so the choice between a and b is
  // always defined.
  const int which = r.input == 2 ? 2 : 1;
  const double value = which == 1 ? a : b;
  const std::optional<Quantity> quantity = input_quantity(input, which);
  std::string words(input_word(input, which));
  // With a temperature of 50 K and limits 63.151 and 2000, this gives "temperature below the range
  // 63.151 K to 2000 K". The last branch also takes NaN, for which both comparisons are false.
  if (value < r.lower) words += " below the range ";
  else if (value > r.upper) words += " above the range ";
  else words += " outside the range ";  // a saturation input off its line
  return words + with_unit(r.lower, quantity, units) + " to " + with_unit(r.upper, quantity, units);
}

}  // namespace

std::string_view quantity_word(Quantity q) {
  // There is no default label, so a compiler can warn when a new enumerator has no word; the
  // return after the switch covers a value that matches no case.
  switch (q) {
    case Quantity::PRESSURE: return "pressure";
    case Quantity::TEMPERATURE: return "temperature";
    case Quantity::DENSITY: return "density";
    case Quantity::VOLUME: return "volume";
    case Quantity::ENERGY: return "enthalpy";
    case Quantity::ENTROPY: return "entropy";
    case Quantity::SPEED: return "speed";
    case Quantity::VISCOSITY: return "viscosity";
    case Quantity::THERMAL_CONDUCTIVITY: return "thermal conductivity";
    case Quantity::SURFACE_TENSION: return "surface tension";
  }
  return "value";
}

std::string_view input_word(Input input, int value) {
  // No quantity means the quality, which is a plain fraction; range_words relies on the same
  // convention to leave the unit out.
  if (const std::optional<Quantity> q = input_quantity(input, value)) return quantity_word(*q);
  return "quality";
}

std::string rejection_words(const Rejection& rejection, Input input, double a, double b, const Units& units) {
  switch (rejection.kind) {
    case RejectionKind::INPUT_OUT_OF_RANGE: return range_words(rejection, input, a, b, units);
    case RejectionKind::SOLID: return "solid: the state lies beyond the melting line";
    case RejectionKind::NO_STATE: return "no state of the fluid in its range has these values";
    case RejectionKind::QUALITY_UNDEFINED:
      return "no quality for this fluid: its bubble and dew states differ";
    case RejectionKind::TOO_MANY_ROWS: return "the table would have too many rows";
  }
  return "rejected";
}

}  // namespace norvante::cli
