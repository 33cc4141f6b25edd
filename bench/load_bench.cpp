// Cost of loading a shipped fluid: READREF finds and reads the reference
// file, converts the reference state and runs SETBOUNDS (saturation at
// TMIN, the corners of the range, the melting corner).  One iteration is
// one complete load into a fresh store, as the fluid menu does it
// (Load_<fluid>).  LoadFileOnly_<fluid> reads the same file without the
// load-time derivations (a negative slot), so the difference of the two is
// the cost of the reference-state conversion and SETBOUNDS.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "fluid/reference_file.hpp"
#include "shipped_fluids.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"

namespace {

using norvante::FluidStore;

using norvante::bench::NoKeyboard;
using norvante::bench::SHIPPED;

void load(benchmark::State& state, const std::string& name, int slot) {
  NoKeyboard keyboard;
  norvante::NullSink sink;
  for (auto _ : state) {
    auto fs = std::make_unique<FluidStore>();
    fs->sink = &sink;
    fs->MSGON = true;
    fs->IOUT = 1;
    norvante::READREF(*fs, slot, name, keyboard);
    benchmark::DoNotOptimize(fs->comp().DMAX);
  }
}

const bool registered = [] {
  for (const char* name : SHIPPED) {
    benchmark::RegisterBenchmark((std::string("Load_") + name).c_str(),
                                 [name](benchmark::State& state) { load(state, name, 1); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("LoadFileOnly_") + name).c_str(),
                                 [name](benchmark::State& state) { load(state, name, -1); })
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
