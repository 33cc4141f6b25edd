// Cost of Fluid::state against the routines it calls, on the same states.
//
// For P,T, P,H and T,D on nitrogen: a grid of single-phase states (20
// temperatures from 70 K to 1000 K times 20 densities up to 0.9 of DMAX, in
// the valid region, found as single-phase states by all three pairs) gives the two inputs of each pair.  One iteration runs
// the whole list twice, alternating:
//   raw      solve_point on a store of its own, then evaluate_outputs of
//            every output variable at the state, in internal units;
//   library  Fluid::state in SI base units (the same two routines, plus the
//            unit conversion at the boundary and the State).
// The counters give the time per state of each and their ratio
// (library / raw), measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "eos/properties.hpp"
#include "norvante/norvante.hpp"
#include "shipped_fluids.hpp"
#include "state/limit_check.hpp"
#include "state/output_variables.hpp"
#include "state/point_solver.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Point {
  double T, D, P, H;  // K, mol/dm3, MPa, J/mol
};

// The pair's two inputs of a point, internal units.
std::pair<double, double> inputs(norvante::InputPair pair, const Point& p) {
  switch (pair) {
    case norvante::InputPair::PT: return {p.P, p.T};
    case norvante::InputPair::PH: return {p.P, p.H};
    default: return {p.T, p.D};
  }
}

std::vector<Point> grid(norvante::FluidStore& fs) {
  constexpr int N = 20;
  const norvante::Component& c = fs.comp();
  std::vector<Point> points;
  for (int i = 0; i < N; ++i) {
    const double T = 70.0 + (1000.0 - 70.0) * i / (N - 1.0);
    for (int j = 1; j <= N; ++j) {
      const double D = 0.9 * c.DMAX * j / N;
      const norvante::CheckedState s = norvante::CKLMTS(fs, T, D, 0);
      if (s.D == 0) continue;
      const Point p{T, D, s.P, norvante::HFNDA(fs, T, D)};
      // Only states that each pair finds as single-phase states.
      bool single = true;
      for (const auto pair : {norvante::InputPair::PT, norvante::InputPair::PH, norvante::InputPair::TD}) {
        const auto [a, b] = inputs(pair, p);
        single = single && norvante::solve_point(fs, pair, a, b).kind == norvante::PointKind::SINGLE;
      }
      if (single) points.push_back(p);
    }
  }
  return points;
}

// The same in SI base units (Pa, K, J/mol, mol/m3).
std::pair<double, double> si_inputs(norvante::InputPair pair, const Point& p) {
  switch (pair) {
    case norvante::InputPair::PT: return {p.P * 1e6, p.T};
    case norvante::InputPair::PH: return {p.P * 1e6, p.H};
    default: return {p.T, p.D * 1e3};
  }
}

void BM_state_overhead(benchmark::State& state, norvante::InputPair pair) {
  auto fs = norvante::bench::load_fluid("Nitrogen");
  fs->MSGON = false;
  const std::vector<Point> points = grid(*fs);
  norvante::Fluid fluid = norvante::Fluid::load("Nitrogen");
  const auto input = static_cast<norvante::Input>(pair);

  double raw_seconds = 0, library_seconds = 0, sink = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const Point& p : points) {
      const auto [a, b] = inputs(pair, p);
      const norvante::PointResult r = norvante::solve_point(*fs, pair, a, b);
      norvante::OutputState at;
      at.T = r.single.T;
      at.D = r.single.D;
      at.P = r.single.P;
      const norvante::OutputValues v = norvante::evaluate_outputs(*fs, at);
      sink += *v[8];
    }
    const auto t1 = Clock::now();
    for (const Point& p : points) {
      const auto [a, b] = si_inputs(pair, p);
      const norvante::State s = fluid.state(input, a, b);
      sink += s.cp();
    }
    const auto t2 = Clock::now();
    raw_seconds += std::chrono::duration<double>(t1 - t0).count();
    library_seconds += std::chrono::duration<double>(t2 - t1).count();
  }
  benchmark::DoNotOptimize(sink);
  const double n = static_cast<double>(state.iterations()) * static_cast<double>(points.size());
  state.counters["raw_us"] = raw_seconds / n * 1e6;
  state.counters["library_us"] = library_seconds / n * 1e6;
  state.counters["ratio"] = library_seconds / raw_seconds;
  state.counters["states"] = static_cast<double>(points.size());
}

BENCHMARK_CAPTURE(BM_state_overhead, PT, norvante::InputPair::PT)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_state_overhead, PH, norvante::InputPair::PH)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_state_overhead, TD, norvante::InputPair::TD)->Unit(benchmark::kMillisecond);

}  // namespace
