#pragma once
// What every user-interface routine works on: the interface settings, the
// fluid store, the console, the output unit and the CSV file.  The App is also the message
// sink of the store, so the numerical library's messages reach the console
// and, where meant for it, the output unit.

#include <istream>
#include <ostream>

#include "console/console.hpp"
#include "console/csv_unit.hpp"
#include "console/output_unit.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "store/settings.hpp"

namespace norvante {

struct App final : MessageSink {
  App(std::istream& in, std::ostream& out) : console(in, out) { store.sink = this; }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  void message(std::string_view record, Echo echo) override {
    if (echo != Echo::UnitOnly) console.write(record);
    if (echo != Echo::ConsoleOnly) output.write(record);
  }

  Settings settings;
  FluidStore store;
  Console console;
  OutputUnit output;
  CsvUnit csv;  // the CSV file of the output menu; closed for the other destinations
};

}  // namespace norvante
