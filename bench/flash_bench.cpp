// The Newton flashes against the bracketing searches they fall back to,
// per shipped fluid, on fixed-seed state sets:
//
//   PT         single-phase states (T, D) drawn log-uniformly over the
//              range (T from TMIN to TMAX, D from 1e-4 DMAX to DMAX), kept
//              where the T,D option finds one valid single-phase state;
//              their (P, T).
//   PH, PS     the same states' (P, H) and (P, S).
//   TS         the same states' (T, S).
//   DH, DS     the same states' (D, H) and (D, S).
//   PH_dome    mixtures of quality 0.05 to 0.95 at saturation pressures
//              from the triple point to 0.95 PC; their (P, H).
//
// One iteration is one flash at the next state by the new routine; after
// the timed loop the baseline (the search alone) runs over the same states
// as often, timed by the clock, so `baseline_over_new` is a ratio from one
// run, and `new_us` and `baseline_us` the time per state.  `fallbacks`
// counts the states that the Newton flash alone does not settle, which the
// new routine hands to the search.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "phase/saturation.hpp"
#include "shipped_fluids.hpp"
#include "state/point_solver.hpp"

namespace {

using norvante::FluidStore;
using norvante::PointKind;
using norvante::PointResult;
using Flash = PointResult (*)(FluidStore&, double, double);

// The new routine, the Newton flash inside it, and the baseline.
struct Routines {
  Flash flash, newton, baseline;
};

struct Inputs {
  double a = 0, b = 0;
};

enum class Set { PT, PH, PS, TS, DH, DS, PH_DOME };

Routines routines(Set set) {
  switch (set) {
    case Set::PT: return {norvante::solve_pt, norvante::solve_pt_by_newton, norvante::solve_pt_by_search};
    case Set::PH:
    case Set::PH_DOME: return {norvante::solve_ph, norvante::solve_ph_by_newton, norvante::solve_ph_by_search};
    case Set::PS: return {norvante::solve_ps, norvante::solve_ps_by_newton, norvante::solve_ps_by_search};
    case Set::TS: return {norvante::solve_ts, norvante::solve_ts_by_newton, norvante::solve_ts_by_search};
    case Set::DH: return {norvante::solve_dh, norvante::solve_dh_by_newton, norvante::solve_dh_by_search};
    case Set::DS: return {norvante::solve_ds, norvante::solve_ds_by_newton, norvante::solve_ds_by_search};
  }
  return {};
}

std::vector<Inputs> single_phase_inputs(FluidStore& fs, Set set) {
  const norvante::Component& c = fs.comp();
  std::mt19937 random(19);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Inputs> inputs;
  for (int tries = 0; tries < 4000 && inputs.size() < 200; ++tries) {
    const double T = c.TMIN * std::pow(c.TMAX / c.TMIN, unit(random));
    const double D = c.DMAX * std::pow(1e-4, unit(random));
    const PointResult r = norvante::solve_td(fs, T, D);
    if (r.kind != PointKind::SINGLE) continue;
    const double P = r.single.P;
    if (set == Set::PT) inputs.push_back({P, T});
    if (set == Set::PH) inputs.push_back({P, norvante::HFNDA(fs, T, D)});
    if (set == Set::PS) inputs.push_back({P, norvante::SFNDA(fs, T, D)});
    if (set == Set::TS) inputs.push_back({T, norvante::SFNDA(fs, T, D)});
    if (set == Set::DH) inputs.push_back({D, norvante::HFNDA(fs, T, D)});
    if (set == Set::DS) inputs.push_back({D, norvante::SFNDA(fs, T, D)});
  }
  return inputs;
}

std::vector<Inputs> dome_inputs(FluidStore& fs) {
  const norvante::Component& c = fs.comp();
  std::mt19937 random(19);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Inputs> inputs;
  const double p_low = std::max(c.PVTMIN, c.PLTMIN), p_high = 0.95 * c.PC;
  for (int k = 0; k < 200; ++k) {
    const double P = p_low * std::pow(p_high / p_low, unit(random));
    const double x = 0.05 + 0.9 * unit(random);
    norvante::SATP(fs, 0, P);
    if (fs.IERR != 0) continue;
    inputs.push_back({P, (1 - x) * fs.HSATL + x * fs.HSATV});
  }
  return inputs;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_flash(benchmark::State& state, const std::string& fluid, Set set) {
  auto fs = norvante::bench::load_fluid(fluid);
  fs->MSGON = false;
  const std::vector<Inputs> inputs = set == Set::PH_DOME ? dome_inputs(*fs) : single_phase_inputs(*fs, set);
  if (inputs.empty()) {
    state.SkipWithError("no states");
    return;
  }
  const Routines r = routines(set);
  const Flash flash = r.flash, baseline = r.baseline;
  int fallbacks = 0;
  for (const Inputs& in : inputs) fallbacks += r.newton(*fs, in.a, in.b).kind == PointKind::REJECTED ? 1 : 0;
  std::size_t i = 0;
  std::size_t done = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(flash(*fs, inputs[i].a, inputs[i].b));
    i = i + 1 == inputs.size() ? 0 : i + 1;
    ++done;
  }
  const double new_seconds = seconds_since(start);
  // The baseline over as many states, at least one full pass.
  const std::size_t baseline_runs = std::max(done, inputs.size());
  const auto baseline_start = std::chrono::steady_clock::now();
  for (std::size_t k = 0; k < baseline_runs; ++k) {
    const Inputs& in = inputs[k % inputs.size()];
    benchmark::DoNotOptimize(baseline(*fs, in.a, in.b));
  }
  const double baseline_seconds = seconds_since(baseline_start);
  const double new_us = 1e6 * new_seconds / static_cast<double>(done);
  const double baseline_us = 1e6 * baseline_seconds / static_cast<double>(baseline_runs);
  state.SetItemsProcessed(state.iterations());
  state.counters["states"] = static_cast<double>(inputs.size());
  state.counters["fallbacks"] = fallbacks;
  state.counters["new_us"] = new_us;
  state.counters["baseline_us"] = baseline_us;
  state.counters["baseline_over_new"] = baseline_us / new_us;
}

void register_all() {
  const struct {
    const char* name;
    Set set;
  } sets[] = {{"PT", Set::PT}, {"PH", Set::PH}, {"PS", Set::PS},          {"TS", Set::TS},
              {"DH", Set::DH}, {"DS", Set::DS}, {"PH_dome", Set::PH_DOME}};
  for (const auto& s : sets) {
    for (const char* fluid : norvante::bench::SHIPPED) {
      benchmark::RegisterBenchmark((std::string("BM_flash_") + s.name + "/" + fluid).c_str(), BM_flash,
                                   std::string(fluid), s.set);
    }
  }
}

const bool registered = (register_all(), true);

}  // namespace
