#pragma once
// Status screen: the fluid, its constants and range, and the current settings.
//
// One screen of three blocks, all in the current units: the loaded fluid
// (name, gas constant, molar mass) with the option settings and the marks of
// the 31 output variables; the critical point; the range of validity.  The
// screen is written whatever SCREEN says; the wait for Enter follows only
// when LPAUSE is on.

#include <string>

#include "console/app.hpp"

namespace norvante {

void STATUS(App& app);

// The 10-character FORMT field of x, moved three columns to the right when it
// is in the fixed-point form (blank 8th character), so that the status values
// line up under one another.
std::string status_value(double x);

}  // namespace norvante
