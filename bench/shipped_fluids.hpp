#pragma once
// The shipped reference files as the benchmarks load them: the fifteen
// fluids of the menu, a keyboard that must not be asked (a file is found
// without a typed name), and a quiet load into a store of its own.

#include <memory>
#include <string>

#include "fluid/reference_file.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/stop.hpp"

namespace norvante::bench {

inline const char* const SHIPPED[] = {"Air",     "Argon",   "CO",   "D2",       "Ethane", "Fluorine", "Helium",
                                      "Hydrogen", "Krypton", "Methane", "Neon", "Nitrogen", "Oxygen", "Parahyd",
                                      "Xenon"};

struct NoKeyboard : LineSource {
  std::string read_line() override { throw Stop("no keyboard input expected"); }
};

// The fluid loaded into slot 1 of a new store, its messages dropped.
inline std::unique_ptr<FluidStore> load_fluid(const std::string& name) {
  auto fs = std::make_unique<FluidStore>();
  fs->ICOMP = 1;
  NoKeyboard keyboard;
  READREF(*fs, 1, name, keyboard);
  return fs;
}

}  // namespace norvante::bench
