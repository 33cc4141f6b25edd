// Saturation at a temperature: the series against the iteration.
//
// For each shipped fluid, 1000 temperatures drawn with a fixed seed,
// uniformly from the triple point to 0.99 TC.  One benchmark iteration is
// one saturation calculation at the next temperature:
//   SatSeriesFast_<fluid>  saturation_at_temperature (pressures and
//                          densities from the series, no saturation block)
//   SatSeriesSATT_<fluid>  SATT (the series and the saturation block)
//   SatIteration_<fluid>   satt_by_iteration, the iteration SATT used
//                          before the series (the baseline)
// The counter baseline_over_new of the first two is the time of the
// baseline over the time of the benchmark's own routine, both timed in the
// same run over the same temperatures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "phase/saturation.hpp"
#include "phase/saturation_expansion.hpp"
#include "shipped_fluids.hpp"
#include "store/fluid_store.hpp"

namespace {

using norvante::FluidStore;
using norvante::SatTState;

std::vector<double> temperatures(const FluidStore& fs) {
  const norvante::Component& c = fs.comp();
  std::mt19937_64 rng(20261222);
  std::uniform_real_distribution<double> pick(c.TTRP, 0.99 * c.TC);
  std::vector<double> T(1000);
  for (double& t : T) t = pick(rng);
  return T;
}

SatTState fast(FluidStore& fs, double T) { return norvante::saturation_at_temperature(fs, T); }
SatTState satt(FluidStore& fs, double T) { return norvante::SATT(fs, 0, T); }
SatTState iteration(FluidStore& fs, double T) { return norvante::satt_by_iteration(fs, T); }

// Seconds per call of `routine` over the temperatures, the best of three
// passes.
template <class F>
double seconds_per_call(FluidStore& fs, const std::vector<double>& T, F routine) {
  double best = 1e300;
  for (int pass = 0; pass < 3; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    for (double t : T) benchmark::DoNotOptimize(routine(fs, t));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / static_cast<double>(T.size()));
  }
  return best;
}

template <class F>
void run(benchmark::State& state, const std::string& fluid, F routine, bool ratio) {
  auto fs = norvante::bench::load_fluid(fluid);
  if (!norvante::saturation_expansions_apply(*fs)) state.SkipWithError("no saturation series");
  const std::vector<double> T = temperatures(*fs);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(routine(*fs, T[i]));
    if (++i == T.size()) i = 0;
  }
  if (ratio) {
    state.counters["baseline_over_new"] = seconds_per_call(*fs, T, iteration) / seconds_per_call(*fs, T, routine);
  }
}

const bool registered = [] {
  for (const char* name : norvante::bench::SHIPPED) {
    const std::string fluid = name;
    benchmark::RegisterBenchmark(("SatSeriesFast_" + fluid).c_str(),
                                 [fluid](benchmark::State& s) { run(s, fluid, fast, true); });
    benchmark::RegisterBenchmark(("SatSeriesSATT_" + fluid).c_str(),
                                 [fluid](benchmark::State& s) { run(s, fluid, satt, true); });
    benchmark::RegisterBenchmark(("SatIteration_" + fluid).c_str(),
                                 [fluid](benchmark::State& s) { run(s, fluid, iteration, false); })
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
