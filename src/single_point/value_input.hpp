#pragma once
// Value input and limit check, the two guards of the calculations.
//
// INPUT1 asks for one pressure, temperature or density in the user's units,
// takes a number or one of the shortcuts "R" (the last number typed at any
// of these prompts), "H" (the upper limit of the fluid's range) and "L" (the
// lower limit), converts it to internal units and rejects it outside the
// range.  CKLMTS (state/limit_check.hpp) checks a whole state against the
// single-phase region.

#include <initializer_list>
#include <string_view>

#include "console/app.hpp"
#include "paths/table_sink.hpp"
#include "state/limit_check.hpp"
#include "store/fluid_store.hpp"

namespace norvante {

// What INPUT1 asks for.
enum InputKind : int { INPUT_PRESSURE = 1, INPUT_TEMPERATURE = 2, INPUT_DENSITY = 3 };

struct InputValue {
  bool IBAD = true;   // true: no valid value; the caller abandons the operation
  double VALUE = 0;   // the value in internal units (MPa, K, mol/dm3)
};

// KIND 1 pressure, 2 temperature, 3 density.  An empty answer gives IBAD
// without a message, another text that is not a number IBAD with
// " *** NOT A NUMBER: ... ***" (no wait); a value outside the range gives
// its " *** ... OUT OF BOUNDS ***" message, the valid range and a wait for
// Enter.  Any other KIND stops the program.
InputValue INPUT1(App& app, int KIND);

// The line after a bounds message: " Valid range: 63.151 to 2000 K", the
// limits in the user's units.
void write_valid_range(App& app, double lower, double upper, std::string_view unit);
// The same for a range in internal units (MPa, K, mol/dm3, J/mol,
// J/(mol K), a quality), converted to the user's; nothing for NONE.
void write_range_of(App& app, RangeQuantity quantity, double lower, double upper);

// " *** NOT A NUMBER: abc ***" for a typed text that is not a number
// (leading and trailing blanks dropped); nothing for a blank one.
void write_not_a_number(App& app, std::string_view typed);

// A limit is shown as a result field (FORMT: six significant digits for
// most positive values, fewer for very small, very large and negative
// ones).  A user who types a limit as shown means the limit, even where the
// shown digits round past it: true when `typed` lies within half a unit of
// the last shown digit of `limit` (both in the user's units).
bool same_to_shown_digits(double typed, double limit);

// The value (internal units) moved onto the limit it lies beyond, below
// `lower` or above one of `uppers` (internal units), when it equals that
// limit to the shown digits in the user's units given by `to_user`;
// otherwise unchanged, so a value inside the range keeps all its digits.
double snapped_into_range(double value, double lower, std::initializer_list<double> uppers, const Settings& s,
                          double (*to_user)(const Settings&, double));

// The user's units of a density, as the other two conversions.
double density_to_user(const Settings& s, double D);

}  // namespace norvante
