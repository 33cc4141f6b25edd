#pragma once
// What the suites on shipped fluids share: a store loaded as the program
// loads it, and the rows of a reference table in tests/data.

#include <cstdlib>
#include <stdexcept>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fluid/reference_file.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/data_rows.hpp"

namespace norvante::testing_support {

// The eighteen shipped fluids, by the names of the fluids menu.
inline constexpr const char* SHIPPED[] = {"Air",     "Argon",   "CO",       "D2",     "Ethane",  "Fluorine",
                                          "Helium",  "Hydrogen", "Krypton", "Methane", "Neon",   "Nitrogen",
                                          "Oxygen",  "Parahyd",  "Xenon",   "Water",   "CO2",    "Ammonia"};
// The shipped examples of the cubic forms.
inline constexpr const char* SHIPPED_CUBICS[] = {"Nitrogen-PR", "Nitrogen-SRK"};

// A keyboard that nobody should ask: a request ends the test's load.
struct NoKeyboard : LineSource {
  std::string read_line() override { throw Stop("no keyboard input expected"); }
};

// A shipped fluid loaded as the program loads it, messages on and recorded
// in `sink` (the load's own messages cleared).
inline std::unique_ptr<FluidStore> shipped(const std::string& name, RecordingSink& sink) {
  auto store = std::make_unique<FluidStore>();
  store->ICOMP = 1;
  store->sink = &sink;
  NoKeyboard keyboard;
  READREF(*store, 1, name, keyboard);
  store->MSGON = true;
  store->IOUT = 1;
  sink.lines.clear();
  return store;
}

// A shipped fluid loaded once per test program and kept, for suites that
// copy it into the store of each case (loads are quiet).
inline const FluidStore& loaded_store(const std::string& name) {
  static std::map<std::string, std::unique_ptr<FluidStore>> stores;
  auto& slot = stores[name];
  if (!slot) {
    slot = std::make_unique<FluidStore>();
    NullSink quiet;
    slot->sink = &quiet;
    NoKeyboard keyboard;
    READREF(*slot, 1, name, keyboard);
    slot->sink = nullptr;
  }
  return *slot;
}

// A reference file loaded into a store of its own, the messages of the
// load cleared and later ones recorded in `sink` (and meant for the unit
// too, IOUT = 1).  MSGON stays as the load leaves it unless `messages`.
class LoadedFluid {
 public:
  explicit LoadedFluid(const std::string& file, bool messages = false) {
    fs->sink = &sink;
    fs->IOUT = 1;
    if (messages) fs->MSGON = true;
    NoKeyboard keyboard;
    READREF(*fs, 1, file, keyboard);
    sink.lines.clear();
  }
  const Component& c() const { return fs->comp(); }
  // How many recorded lines are exactly this record.
  std::size_t count(const std::string& record) const {
    std::size_t n = 0;
    for (const RecordingSink::Line& l : sink.lines) n += l.record == record ? 1 : 0;
    return n;
  }
  RecordingSink sink;
  std::unique_ptr<FluidStore> fs = std::make_unique<FluidStore>();
};

}  // namespace norvante::testing_support
