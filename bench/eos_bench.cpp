// Cost of one full property set (P, H, S, Cv, Cp, W) at one (T, D) for
// nitrogen (36 residual terms, 4 of them Gaussian; Cp0 with a
// Planck-Einstein term), and, cold, for nitrogen on the two shipped cubic
// forms (no terms: closed forms, no cache) with the same ideal part.
//
//   cold: every set at a new state, so the per-term values of the residual
//         part and the ideal-part integrals are recomputed each time;
//   warm: the same state every time, so every value comes from the caches.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "eos/properties.hpp"
#include "fixtures/nitrogen_store.hpp"
#include "shipped_fluids.hpp"
#include "store/fluid_store.hpp"

namespace {

struct PropertySet {
  double P, H, S, Cv, Cp, W;
};

PropertySet property_set(norvante::FluidStore& fs, double T, double D) {
  return {norvante::PFNDA(fs, T, D),  norvante::HFNDA(fs, T, D),  norvante::SFNDA(fs, T, D),
          norvante::CVFNDA(fs, T, D), norvante::CPFNDA(fs, T, D), norvante::WFNDA(fs, T, D)};
}

// 1000 distinct supercritical states (130 K to 900 K, above the critical
// temperature of 126.192 K, so single-phase at every density), 0.01 to
// 25 mol/dm3, spread by a fixed pseudo-random sequence so that neighbouring
// calls share neither temperature nor density.
std::vector<std::pair<double, double>> supercritical_states() {
  std::vector<std::pair<double, double>> states;
  std::uint32_t x = 12345u;
  auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return static_cast<double>(x) / 4294967296.0;
  };
  for (int i = 0; i < 1000; ++i) {
    const double T = 130.0 + 770.0 * next();
    const double D = 0.01 + 24.99 * next();
    states.emplace_back(T, D);
  }
  return states;
}

void property_sets_cold(benchmark::State& state, norvante::FluidStore& fs) {
  const auto states = supercritical_states();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [T, D] = states[i];
    PropertySet set = property_set(fs, T, D);
    benchmark::DoNotOptimize(set);
    i = i + 1 == states.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_property_set_cold(benchmark::State& state) {
  norvante::FluidStore fs;
  norvante::fixtures::fill_nitrogen(fs);
  property_sets_cold(state, fs);
}
BENCHMARK(BM_property_set_cold);

void BM_property_set_cold_shipped(benchmark::State& state, const char* name) {
  const auto fs = norvante::bench::load_fluid(name);
  property_sets_cold(state, *fs);
}
BENCHMARK_CAPTURE(BM_property_set_cold_shipped, Nitrogen_PR, "Nitrogen-PR");
BENCHMARK_CAPTURE(BM_property_set_cold_shipped, Nitrogen_SRK, "Nitrogen-SRK");

void BM_property_set_warm(benchmark::State& state) {
  norvante::FluidStore fs;
  norvante::fixtures::fill_nitrogen(fs);
  double T = 300.0;
  double D = 5.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(T);
    benchmark::DoNotOptimize(D);
    PropertySet set = property_set(fs, T, D);
    benchmark::DoNotOptimize(set);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_property_set_warm);

}  // namespace
