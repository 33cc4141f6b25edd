// Cost of the density and saturation solvers on shipped fluids.
//
//   DOFPT over a grid: 40 temperatures (geometric, TMIN to TMAX) times 40
//     pressures (geometric, 1e-5 MPa to PMAX) across the single-phase
//     region, without the points on the saturation line (within 1e-4 of
//     the ancillary pressure), in the solid or denser than DMAX.  One
//     iteration is one solve at the next point, phase chosen by DOFPT.
//   SATT at 100 temperatures from the triple point to 0.99 TC for
//     nitrogen.  One iteration is one saturation calculation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "phase/ancillary.hpp"
#include "phase/density_solver.hpp"
#include "phase/saturation.hpp"
#include "shipped_fluids.hpp"
#include "store/fluid_store.hpp"
#include "store/stop.hpp"

namespace {

using norvante::FluidStore;

std::unique_ptr<FluidStore> load(const std::string& name) {
  auto fs = norvante::bench::load_fluid(name);
  fs->MSGON = true;
  return fs;
}

std::vector<std::pair<double, double>> single_phase_grid(FluidStore& fs) {
  constexpr int N = 40;
  const norvante::Component& c = fs.comp();
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < N; ++i) {
    const double T = c.TMIN * std::pow(c.TMAX / c.TMIN, i / (N - 1.0));
    double Psat = 0.0, Pmelt = HUGE_VAL;
    if (T < c.TC) norvante::P2PEQ(fs, 1, T, Psat);
    if (c.IPMTYP != 0) norvante::P2PEQ(fs, 3, T, Pmelt);
    const double Pdmax = norvante::PFNDA(fs, T, c.DMAX);
    for (int j = 0; j < N; ++j) {
      const double P = 1e-5 * std::pow(c.PMAX / 1e-5, j / (N - 1.0));
      if (T < c.TC && std::fabs(P / Psat - 1) < 1e-4) continue;
      if (P > Pmelt || P > Pdmax) continue;
      points.emplace_back(T, P);
    }
  }
  return points;
}

void BM_DOFPT_grid(benchmark::State& state, const std::string& fluid) {
  auto fs = load(fluid);
  const auto points = single_phase_grid(*fs);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [T, P] = points[i];
    benchmark::DoNotOptimize(norvante::DOFPT(*fs, 0, T, P));
    i = i + 1 == points.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK_CAPTURE(BM_DOFPT_grid, Nitrogen, std::string("Nitrogen"));
BENCHMARK_CAPTURE(BM_DOFPT_grid, Methane, std::string("Methane"));

void BM_SATT_nitrogen(benchmark::State& state) {
  auto fs = load("Nitrogen");
  const norvante::Component& c = fs->comp();
  std::vector<double> temperatures;
  for (int k = 0; k < 100; ++k) temperatures.push_back(c.TTRP + (0.99 * c.TC - c.TTRP) * k / 99.0);
  std::size_t i = 0;
  for (auto _ : state) {
    const norvante::SatTState s = norvante::SATT(*fs, 0, temperatures[i]);
    benchmark::DoNotOptimize(s);
    i = i + 1 == temperatures.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SATT_nitrogen);

}  // namespace
