#pragma once
// Fluid selection: the fluid named by FLFILE, or one chosen at the fluids
// menu (by number or by the name of its reference file), loaded into the
// given slot; then the unit names and factors are recomputed for it.

#include "console/app.hpp"

namespace norvante {

// Loads a fluid into `slot` (always 1 in this program).  With FLFILE(slot)
// set, that file is loaded without asking.  Otherwise the fluids menu is
// shown: 1 to 15 pick the menu fluids, any text that is not an integer is
// taken as a reference-file name and handed to the reader unchanged, other
// numbers show the menu again, and 0 returns at once, loading nothing and
// leaving the units as they were.
//
// A menu fluid, picked by its number or named by FLFILE, is read from the
// installation places only, so that a file of the same name in the current
// folder does not shadow it.  A typed name is opened as given first; when
// it is a menu fluid's name and such a file lies in the current folder,
// that file is loaded and recorded as "./name".
void FLUIDS(App& app, int slot);

// True once a reference file has been read into the store.  It is false
// only when the user answered 0 at the start-up fluids menu: the store is
// then still in its start state and nothing can be computed on it.
bool fluid_loaded(const App& app);

}  // namespace norvante
