#pragma once
// The range of a table: start, end and increment of the running pressure
// or temperature, typed in the user's units, and the heading of the table.

#include "console/app.hpp"

namespace norvante {

// What INPUT2 asks for.
enum RangeKind : int { RANGE_PRESSURE = 1, RANGE_TEMPERATURE = 2 };

struct TableRange {
  bool QUIT = false;  // the user escaped or the line could not be read
  double XINC = 0;    // increment in MPa or K; a factor for a multiplied pressure step
  double X2 = 0;      // end, MPa or K
  double X1 = 0;      // start, MPa or K
};

// Asks for the range of KIND (1 pressure, 2 temperature).  A line starting
// with R repeats the last range; Q, W and E tabulate the whole valid range
// with the increment 1, 10 or 100 user units (factors 1.1, 1.2, 1.5 for a
// multiplied pressure step).  Otherwise the start, end and increment are
// read from the line, the end and increment from further lines when the
// first holds fewer than three numbers.  The range is then converted and
// moved into [XMIN, XMAX], and the table heading written.
TableRange INPUT2(App& app, bool MULT, int KIND);

}  // namespace norvante
