#pragma once
// Value input and limit check, the two guards of the calculations.
//
// INPUT1 asks for one pressure, temperature or density in the user's units,
// takes a number or one of the shortcuts "R" (the last number typed at any
// of these prompts), "H" (the upper limit of the fluid's range) and "L" (the
// lower limit), converts it to internal units and rejects it outside the
// range.  CKLMTS checks a whole state against the single-phase region: the
// range, the melting line and the two-phase dome.

#include "console/app.hpp"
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

// A state in internal units (K, mol/dm3, MPa).
struct CheckedState {
  double T = 0, D = 0, P = 0;
};

// The state unchanged when it lies in the valid single-phase region, with
// P computed from T and D when it was given as 0; all three 0 when it lies
// outside (the caller reports).
CheckedState CKLMTS(FluidStore& fs, double T, double D, double P);

}  // namespace norvante
