#pragma once
// Unit systems and conversion factors.
//
// A unit is known by its name text (the one table of names is
// unit_table.hpp, which the library shares).  FACT turns the twelve current names
// UNAME into the factors and offsets of the interface settings (internal =
// user x factor; pressure and temperature internal = (user + offset) x
// factor).  The mass-based and the reduced units depend on the loaded fluid
// (molar mass, gas constant, critical constants), so FACT is run again after
// every load.
//
// The second and third virial coefficients (UNAME entries 8 and 9) have no
// factor of their own: their names are labels that follow the density or
// volume choice.

#include <array>
#include <string_view>

#include "console/app.hpp"
#include "store/settings.hpp"
#include "units/unit_constants.hpp"
#include "units/unit_table.hpp"

namespace norvante {

// Sets all twelve UNAME entries, the virial labels included, to the names
// of preset system 1..4.  IUNITS is the caller's.
void set_unit_system(Settings& s, int system);

// Recomputes every factor and offset from UNAME and the current fluid slot.
// A name it does not know is reported on the console (whatever SCREEN says)
// and waited on; that quantity's factor and offset stay as they were.
void FACT(App& app);

}  // namespace norvante
