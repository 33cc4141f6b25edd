#pragma once
// Value input and limit check, the two guards of the calculations.
//
// INPUT1 asks for one pressure, temperature or density in the user's units,
// takes a number or one of the shortcuts "R" (the last number typed at any
// of these prompts), "H" (the upper limit of the fluid's range) and "L" (the
// lower limit), converts it to internal units and rejects it outside the
// range.  CKLMTS (state/limit_check.hpp) checks a whole state against the
// single-phase region.

#include "console/app.hpp"
#include "state/limit_check.hpp"
#include "store/fluid_store.hpp"

namespace norvante {

// What INPUT1 asks for.
enum InputKind : int { INPUT_PRESSURE = 1, INPUT_TEMPERATURE = 2, INPUT_DENSITY = 3 };

struct InputValue {
  bool IBAD = true;   // true: no valid value; the caller abandons the operation
  double VALUE = 0;   // the value in internal units (MPa, K, mol/dm3)
};

// KIND 1 pressure, 2 temperature, 3 density.  A text that is not a number
// gives IBAD without a message; a value outside the range gives its
// " *** ... OUT OF BOUNDS ***" message and a wait for Enter.  Any other
// KIND stops the program.
InputValue INPUT1(App& app, int KIND);

}  // namespace norvante
