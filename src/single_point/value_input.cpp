/*
 * Reads one pressure, temperature or density, converts it to internal units and checks it against
 * the loaded fluid's limits; it also words the messages about ranges and unreadable numbers. A
 * small record gathers the prompt, limits and conversions of the chosen kind, so INPUT1 runs the
 * same steps for all three. Typed and recalled numbers pass through snapped_into_range before the
 * check, so that a limit typed in its rounded form is accepted. RLAST in the settings carries the
 * last typed number from one call to the next.
 */
#include "single_point/value_input.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/message_number.hpp"
#include "console/free_format.hpp"
#include "console/screen_utilities.hpp"
#include "output/value_format.hpp"
#include "store/stop.hpp"
#include "units/conversions.hpp"

namespace norvante {

namespace {

constexpr std::size_t LINE_LENGTH_READ = 80;

// One quantity of INPUT1: its prompt, its range and its conversions.
struct Quantity {
  // quantity() fills these members by position, so their order must match its return lists.
  std::string prompt;
  double lower = 0, upper = 0;  // internal units
  const char* message = "";
  std::string unit;  // the user's unit, as the prompt names it
  // INPUT1 calls both pointers without a null test; each kind must set them.
  double (*to_internal)(const Settings&, double) = nullptr;
  double (*to_user)(const Settings&, double) = nullptr;
};

// A function rather than a bare factor, so that density fits the same pointer type as pressure and
// temperature.
double density_to_internal(const Settings& s, double d) { return d * s.FD; }


Quantity quantity(const App& app, int KIND) {
  const Settings& s = app.settings;
  const Component& c = app.store.comp();
  switch (KIND) {
    case INPUT_PRESSURE:
      return {"+ Input Pressure, " + s.uname(1).str() + "    ====>  ", c.PMIN, c.PMAX,
              " *** PRESSURE OUT OF BOUNDS ***", std::string(s.uname(1).trimmed()), pressure_to_internal, pressure_to_user};
    case INPUT_TEMPERATURE:
      return {"+ Input Temperature, " + s.uname(2).str() + " ====>  ", c.TMIN, c.TMAX,
              " *** TEMPERATURE OUT OF BOUNDS ***", std::string(s.uname(2).trimmed()), temperature_to_internal, temperature_to_user};
    case INPUT_DENSITY:
      return {"+ Input Density, " + s.uname(3).str() + "     ====>  ", c.DMIN, c.DMAX,
              " *** DENSITY OUT OF BOUNDS ***", std::string(s.uname(3).trimmed()), density_to_internal, density_to_user};
    default:
      throw Stop(" *** INPUT1: INCORRECT INPUT KIND " + std::to_string(KIND) + " ***");
  }
}

}  // namespace

// IBAD starts as true and is cleared only after the range check, so each early return reports
// failure. After a range failure VALUE still holds the refused number; callers must test IBAD
// first.
InputValue INPUT1(App& app, int KIND) {
  Settings& s = app.settings;
  const Quantity q = quantity(app, KIND);
  if (s.SCREEN) app.console.write(q.prompt);

  std::string line = app.console.read_line();
  if (line.size() > LINE_LENGTH_READ) line.resize(LINE_LENGTH_READ);
  // Only the first character selects a shortcut, so "high" acts as "H", while a leading blank
  // sends the line to the number reading.
  const char first = line.empty() ? ' ' : line[0];

  InputValue result;
  if (first == 'R' || first == 'r') {
    // RLAST is in user units and is not tied to a kind: 300 typed as a temperature comes back as
    // 300 in the pressure unit at a pressure prompt.
    result.VALUE = snapped_into_range(q.to_internal(s, s.RLAST), q.lower, {q.upper}, s, q.to_user);
  } else if (first == 'H' || first == 'h' || first == 'L' || first == 'l') {
    // The limit of the range.  Shown in user units and converted back it
    // could miss the limit in the last bit and be refused; the shortcut
    // means the limit itself, so that is what it gives.
    result.VALUE = (first == 'H' || first == 'h') ? q.upper : q.lower;
  } else {
    const auto number = read_free_real(line);
    if (!number) {
      write_not_a_number(app, line);
      return result;
    }
    // Stored before the range check, so "R" also recalls a number that was refused.
    s.RLAST = *number;
    result.VALUE = snapped_into_range(q.to_internal(s, *number), q.lower, {q.upper}, s, q.to_user);
  }

  // Strict comparisons keep both limits valid, which the snapped values and the H and L shortcuts
  // rely on.
  if (result.VALUE < q.lower || result.VALUE > q.upper) {
    app.console.write(q.message);
    write_valid_range(app, q.to_user(s, q.lower), q.to_user(s, q.upper), q.unit);
    PAUSE2(app);
    return result;
  }
  result.IBAD = false;
  return result;
}

void write_valid_range(App& app, double lower, double upper, std::string_view unit) {
  // A unit of volume turns the order of a density range around.
  app.console.write(" Valid range: " + range_text(std::min(lower, upper), std::max(lower, upper), unit));
}

void write_range_of(App& app, RangeQuantity quantity, double lower, double upper) {
  const Settings& s = app.settings;
  switch (quantity) {
    case RangeQuantity::NONE: return;
    case RangeQuantity::PRESSURE:
      write_valid_range(app, pressure_to_user(s, lower), pressure_to_user(s, upper), s.uname(1).trimmed());
      return;
    case RangeQuantity::TEMPERATURE:
      write_valid_range(app, temperature_to_user(s, lower), temperature_to_user(s, upper), s.uname(2).trimmed());
      return;
    case RangeQuantity::DENSITY:
      write_valid_range(app, density_to_user(s, lower), density_to_user(s, upper), s.uname(3).trimmed());
      return;
    // Enthalpy and entropy convert by a factor alone, with no offset; a quality is written as it
    // is, without a unit.
    case RangeQuantity::ENTHALPY: write_valid_range(app, lower / s.FH, upper / s.FH, s.uname(5).trimmed()); return;
    case RangeQuantity::ENTROPY: write_valid_range(app, lower / s.FS, upper / s.FS, s.uname(6).trimmed()); return;
    case RangeQuantity::QUALITY: write_valid_range(app, lower, upper, ""); return;
  }
}

void write_not_a_number(App& app, std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return;  // an empty answer abandons the input silently
  // A non-blank character was found above, so last is at least first. For "  abc " they are 4 and
  // 2, and 3 characters are kept.
  const std::size_t last = typed.find_last_not_of(' ');
  app.console.write(" *** NOT A NUMBER: " + std::string(typed.substr(first, last - first + 1)) + " ***");
}

bool same_to_shown_digits(double typed, double limit) {
  const int digits = shown_significant_digits(limit);
  // Must come before the logarithm, which needs a finite limit. With no shown digits to compare,
  // only exact equality counts.
  if (!std::isfinite(typed) || !std::isfinite(limit) || digits == 0) return typed == limit;
  // The size of one unit in the last shown digit. For a limit of 190.5648 shown with six digits
  // the exponent is 2 - 5 = -3, so the unit is 0.001 and the tolerance 0.0005.
  const double last_digit = std::pow(10.0, std::floor(std::log10(std::fabs(limit))) - (digits - 1));
  return std::fabs(typed - limit) <= 0.5 * last_digit;
}

double snapped_into_range(double value, double lower, std::initializer_list<double> uppers, const Settings& s,
                          double (*to_user)(const Settings&, double)) {
  const double typed = to_user(s, value);
  // Whether the value lies beyond a limit is decided in internal units, the match of digits in
  // user units. A value too far below comes back unchanged, for the caller to refuse.
  if (value < lower) return same_to_shown_digits(typed, to_user(s, lower)) ? lower : value;
  for (double upper : uppers) {
    // The first matching limit in list order wins. With 190.5648 as the limit, shown as 190.565, a
    // typed 190.565 lies 0.0002 above it and becomes 190.5648; 190.566 stays as typed.
    if (value > upper && same_to_shown_digits(typed, to_user(s, upper))) return upper;
  }
  return value;
}

double density_to_user(const Settings& s, double D) { return D / s.FD; }

}  // namespace norvante
