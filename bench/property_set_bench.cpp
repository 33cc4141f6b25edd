// Cost of one property set (P, H, S, Cv, Cp, W) at a new (T, D), per
// shipped fluid, for the shared-power evaluation against the term-by-term
// baseline (the store's term_by_term switch) in the same run.
//
// Each fluid gets 1000 single-phase states spread by a fixed pseudo-random
// sequence over its range: T from the triple point to TMAX, D from
// DMAX/10000 to DMAX, the states inside the saturation dome left out, so
// that neighbouring calls share neither temperature nor density.  One
// iteration evaluates the whole list on a store of the new evaluation,
// then on a store of the baseline; the counters give the time per set of
// each and their ratio, baseline_over_new.  BM_property_set_new runs the
// new evaluation alone (for a profile).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "eos/properties.hpp"
#include "phase/saturation.hpp"
#include "shipped_fluids.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct PropertySet {
  double P, H, S, Cv, Cp, W;
};

PropertySet property_set(norvante::FluidStore& fs, double T, double D) {
  return {norvante::PFNDA(fs, T, D),  norvante::HFNDA(fs, T, D),  norvante::SFNDA(fs, T, D),
          norvante::CVFNDA(fs, T, D), norvante::CPFNDA(fs, T, D), norvante::WFNDA(fs, T, D)};
}

std::vector<std::pair<double, double>> single_phase_states(norvante::FluidStore& fs) {
  const norvante::Component c = fs.comp();
  const double t_low = c.TTRP > 0.0 ? c.TTRP : c.TMIN;
  std::vector<std::pair<double, double>> states;
  std::uint32_t x = 20240917u;
  auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return static_cast<double>(x) / 4294967296.0;
  };
  while (states.size() < 1000) {
    const double T = t_low + (c.TMAX - t_low) * next();
    const double D = c.DMAX * (1e-4 + (1.0 - 1e-4) * next());
    if (T < c.TC) {
      const norvante::SatTState sat = norvante::SATT(fs, 0, T);
      if (sat.DV > 0.0 && D > sat.DV && D < sat.DL) continue;
    }
    states.emplace_back(T, D);
  }
  return states;
}

double run(norvante::FluidStore& fs, const std::vector<std::pair<double, double>>& states, double& sink) {
  const auto t0 = Clock::now();
  for (const auto& [T, D] : states) {
    const PropertySet set = property_set(fs, T, D);
    sink += set.P + set.H + set.S + set.Cv + set.Cp + set.W;
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_property_set(benchmark::State& state, const char* name) {
  const auto fresh = norvante::bench::load_fluid(name);
  const auto baseline = norvante::bench::load_fluid(name);
  fresh->MSGON = baseline->MSGON = false;
  baseline->term_by_term = true;
  const auto states = single_phase_states(*fresh);

  // The two evaluations must give the same set before their times mean anything.
  for (const auto& [T, D] : states) {
    const PropertySet a = property_set(*fresh, T, D);
    const PropertySet b = property_set(*baseline, T, D);
    const double tol = 1e-9;
    auto close = [tol](double u, double v) { return std::abs(u - v) <= tol * std::max(std::abs(v), 1.0); };
    if (!close(a.H, b.H) || !close(a.S, b.S) || !close(a.Cv, b.Cv) || !close(a.Cp, b.Cp) || !close(a.W, b.W)) {
      state.SkipWithError("the evaluations disagree");
      return;
    }
  }

  double fresh_seconds = 0.0, baseline_seconds = 0.0, sink = 0.0;
  for (auto _ : state) {
    fresh_seconds += run(*fresh, states, sink);
    baseline_seconds += run(*baseline, states, sink);
  }
  benchmark::DoNotOptimize(sink);
  const double n = static_cast<double>(state.iterations()) * static_cast<double>(states.size());
  state.counters["new_ns"] = fresh_seconds / n * 1e9;
  state.counters["baseline_ns"] = baseline_seconds / n * 1e9;
  state.counters["baseline_over_new"] = baseline_seconds / fresh_seconds;
}

void BM_property_set_new(benchmark::State& state, const char* name) {
  const auto fs = norvante::bench::load_fluid(name);
  fs->MSGON = false;
  const auto states = single_phase_states(*fs);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [T, D] = states[i];
    PropertySet set = property_set(*fs, T, D);
    benchmark::DoNotOptimize(set);
    i = i + 1 == states.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

#define FLUID_BENCHMARKS(id, name)                                                  \
  BENCHMARK_CAPTURE(BM_property_set, id, name)->Unit(benchmark::kMicrosecond);      \
  BENCHMARK_CAPTURE(BM_property_set_new, id, name)

FLUID_BENCHMARKS(Air, "Air");
FLUID_BENCHMARKS(Argon, "Argon");
FLUID_BENCHMARKS(CO, "CO");
FLUID_BENCHMARKS(D2, "D2");
FLUID_BENCHMARKS(Ethane, "Ethane");
FLUID_BENCHMARKS(Fluorine, "Fluorine");
FLUID_BENCHMARKS(Helium, "Helium");
FLUID_BENCHMARKS(Hydrogen, "Hydrogen");
FLUID_BENCHMARKS(Krypton, "Krypton");
FLUID_BENCHMARKS(Methane, "Methane");
FLUID_BENCHMARKS(Neon, "Neon");
FLUID_BENCHMARKS(Nitrogen, "Nitrogen");
FLUID_BENCHMARKS(Oxygen, "Oxygen");
FLUID_BENCHMARKS(Parahyd, "Parahyd");
FLUID_BENCHMARKS(Xenon, "Xenon");
FLUID_BENCHMARKS(Water, "Water");
FLUID_BENCHMARKS(CO2, "CO2");
FLUID_BENCHMARKS(Ammonia, "Ammonia");

}  // namespace
