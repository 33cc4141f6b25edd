// Viscosity and thermal conductivity by extended corresponding states:
// the handbook gas values at 300 K and 0.1 MPa
// (tests/data/corresponding_states_gas.tsv); the conformal state solving
// both of its equations on the two equations of state; nitrogen, argon and
// hydrogen mapped onto themselves giving back their correlations; a dilute
// gas whose value does not follow the ill-conditioned low-density match;
// the catalog's words; and the reference stores kept per thread.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "eos/properties.hpp"
#include "eos/residual.hpp"
#include "phase/density_solver.hpp"
#include "support/shipped_fluid.hpp"
#include "transport/corresponding_states.hpp"
#include "transport/hydrogen_transport.hpp"
#include "transport/transport_catalog.hpp"
#include "transport/transport_properties.hpp"

namespace norvante {
namespace {

using testing_support::loaded_store;
using testing_support::read_table;
using testing_support::Row;

// The bound for an estimate without fitted corrections: a
// deviation beyond it is a fault.
constexpr double HANDBOOK_BOUND = 0.10;

// A shipped fluid's store, copied from the one loaded for the program.
FluidStore store_of(const std::string& file) {
  FluidStore fs = loaded_store(file);
  fs.sink = nullptr;
  fs.MSGON = false;
  return fs;
}

const ReferenceFluid& reference_of(const std::string& file) {
  if (file == "CO" || file == "Fluorine" || file == "Nitrogen") return NITROGEN_REFERENCE;
  if (file == "D2" || file == "Hydrogen") return HYDROGEN_REFERENCE;
  return ARGON_REFERENCE;
}

std::string percent(double deviation) {
  std::ostringstream text;
  text << std::showpos << std::fixed << std::setprecision(1) << 100 * deviation << " %";
  return text.str();
}

// Within the bound of the handbook value where there is one; the
// deviation, or the value where there is none, goes to the test report.
void check_against_handbook(const std::string& property, double value, double handbook) {
  SCOPED_TRACE(property);
  EXPECT_GT(value, 0.0);
  if (std::isnan(handbook)) {
    ::testing::Test::RecordProperty(property, std::to_string(value));
    return;
  }
  const double deviation = value / handbook - 1;
  EXPECT_LE(std::abs(deviation), HANDBOOK_BOUND) << value << " against " << handbook;
  ::testing::Test::RecordProperty(property + "_deviation", percent(deviation));
}

TEST(CorrespondingStates, GasAtRoomTemperatureAgreesWithHandbookValues) {
  for (const Row& r : read_table("corresponding_states_gas.tsv")) {
    SCOPED_TRACE(r.fluid);
    FluidStore fs = store_of(r.fluid);
    const double T = r["T_K"], D = DOFPT(fs, 2, T, r["P_MPa"]);
    ASSERT_EQ(fs.IERR, 0);
    const auto eta = VISCTY(fs, T, D);
    const auto lambda = THCND(fs, T, D);
    ASSERT_TRUE(eta && lambda);
    check_against_handbook(r.fluid + "_viscosity_uPas", 1e6 * *eta, r["eta_uPas"]);
    check_against_handbook(r.fluid + "_conductivity_mW_mK", *lambda, r["lambda_mW_mK"]);
  }
}

// States in units of the fluid's critical point: gas, liquid near the
// triple point, dense supercritical, near critical.
struct ReducedState {
  const char* fluid;
  double T_over_Tc, D_over_Dc;
};
const ReducedState STATES[] = {
    {"CO", 2.2, 0.7},       {"CO", 0.6, 2.7},       {"CO", 1.5, 2.0},       {"Fluorine", 2.0, 0.6},
    {"Fluorine", 0.45, 2.8}, {"Fluorine", 1.1, 1.0}, {"Krypton", 1.43, 0.9}, {"Krypton", 0.6, 2.6},
    {"Neon", 6.7, 1.5},     {"Neon", 0.6, 2.4},     {"Xenon", 1.02, 1.0},   {"Xenon", 0.6, 2.6},
    {"D2", 7.8, 0.5},       {"D2", 0.6, 2.4},       {"D2", 1.5, 2.0},
};

// At the conformal state both fluids have the same reduced residual
// Helmholtz energy and the same compressibility factor.
TEST(CorrespondingStates, ConformalStateSolvesBothEquations) {
  for (const ReducedState& s : STATES) {
    FluidStore fs = store_of(s.fluid);
    const double T = s.T_over_Tc * fs.comp().TC, D = s.D_over_Dc * fs.comp().DC;
    SCOPED_TRACE(std::string(s.fluid) + " T = " + std::to_string(T) + " D = " + std::to_string(D));
    FluidStore& ref = reference_store(fs, reference_of(s.fluid));
    const ConformalState c = conformal_state(fs, ref, T, D);
    ASSERT_TRUE(c.converged);
    EXPECT_DOUBLE_EQ(c.f, T / c.T0);
    EXPECT_DOUBLE_EQ(c.h, c.D0 / D);
    const double ar = FUNDEQ(fs, 1, 0, 0, fs.comp().TC / T, D / fs.comp().DC);
    const double ar0 = FUNDEQ(ref, 1, 0, 0, ref.comp().TC / c.T0, c.D0 / ref.comp().DC);
    EXPECT_NEAR(ar0, ar, 1e-12 * std::max(1.0, std::abs(ar)));
    EXPECT_NEAR(ZFNDA(ref, c.T0, c.D0), ZFNDA(fs, T, D), 1e-12 * std::max(1.0, std::abs(ZFNDA(fs, T, D))));
  }
}

// A fluid mapped onto itself: the conformal state is the state, the
// viscosity and the translational conductivity those of the reference.
TEST(CorrespondingStates, HydrogenMappedOntoItselfIsItsReference) {
  FluidStore fs = store_of("Hydrogen");
  for (const auto& [Tr, Dr] : {std::pair{9.0, 0.003}, {2.4, 0.7}, {0.6, 2.5}, {1.05, 1.0}, {3.0, 2.2}}) {
    const double T = Tr * fs.comp().TC, D = Dr * fs.comp().DC;
    SCOPED_TRACE("T = " + std::to_string(T) + " D = " + std::to_string(D));
    const MappedTransport m = mapped_transport(fs, HYDROGEN_REFERENCE, T, D);
    EXPECT_TRUE(m.state.converged);
    EXPECT_NEAR(m.state.f, 1.0, 1e-12);
    EXPECT_NEAR(m.state.h, 1.0, 1e-12);
    const double eta = hydrogen_viscosity(fs, T, D);
    EXPECT_NEAR(m.viscosity, eta, 1e-12 * eta);
    EXPECT_NEAR(m.dilute_viscosity, hydrogen_viscosity_dilute(T), 1e-12 * eta);
  }
}

TEST(CorrespondingStates, FluidMappedOntoItselfIsItsReference) {
  for (const char* fluid : {"Nitrogen", "Argon"}) {
    FluidStore fs = store_of(fluid);
    for (const auto& [Tr, Dr] : {std::pair{2.4, 0.003}, {2.4, 0.7}, {0.6, 2.5}, {1.05, 1.0}, {3.0, 2.2}}) {
      const double T = Tr * fs.comp().TC, D = Dr * fs.comp().DC;
      SCOPED_TRACE(std::string(fluid) + " T = " + std::to_string(T) + " D = " + std::to_string(D));
      const MappedTransport m = mapped_transport(fs, reference_of(fluid), T, D);
      EXPECT_TRUE(m.state.converged);
      EXPECT_NEAR(m.state.f, 1.0, 1e-12);
      EXPECT_NEAR(m.state.h, 1.0, 1e-12);
      const AirTransportParts own = AIRTRANS_parts(fs, T, D);
      EXPECT_NEAR(m.viscosity, own.ETA, 1e-12 * own.ETA);
      EXPECT_NEAR(m.dilute_viscosity, own.ETA0, 1e-12 * own.ETA0);
      EXPECT_NEAR(m.translational_conductivity, own.LT + own.LR, 1e-12 * (own.LT + own.LR));
    }
  }
}

// A dilute gas's viscosity hardly depends on its pressure (well under
// 1 % from 0 to 0.1 MPa at 300 K).  Matched at the state itself, the
// conformal equations reduce to the virial coefficients as D goes to 0 and
// h would follow the ratio of the two second virial coefficients (a ratio
// of small numbers near the Boyle temperatures): carbon monoxide came out
// 13 % below its value at 0.1 MPa, and fluorine, without a solution
// there, ten times above it.
TEST(CorrespondingStates, DiluteGasViscosityDoesNotFollowTheDensity) {
  for (const char* fluid : {"CO", "D2", "Fluorine", "Krypton", "Neon", "Xenon"}) {
    SCOPED_TRACE(fluid);
    FluidStore fs = store_of(fluid);
    const double T = 300.0;
    const double at_zero = *VISCTY(fs, T, 0.0);
    for (double P : {1e-4, 1e-3, 1e-2, 0.1}) {
      const double D = DOFPT(fs, 2, T, P);
      EXPECT_NEAR(*VISCTY(fs, T, D), at_zero, 1e-2 * at_zero) << P << " MPa";
    }
  }
}

// Every worker thread loads the reference fluids into its own stores and
// gets the values of a single thread, bit for bit.
TEST(CorrespondingStates, ReferenceStoresAreKeptPerThread) {
  const char* fluids[] = {"CO", "Krypton", "Xenon", "Neon", "D2"};
  std::vector<double> alone;
  for (const char* fluid : fluids) {
    FluidStore fs = store_of(fluid);
    alone.push_back(*VISCTY(fs, 250.0, 5.0) + *THCND(fs, 250.0, 5.0));
  }
  std::vector<std::vector<double>> seen(4);
  std::vector<FluidStore> stores;
  for (const char* fluid : fluids) stores.push_back(store_of(fluid));
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < seen.size(); ++w)
    workers.emplace_back([&, w] {
      for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < std::size(fluids); ++i) {
          FluidStore fs = stores[i];
          seen[w].push_back(*VISCTY(fs, 250.0, 5.0) + *THCND(fs, 250.0, 5.0));
        }
    });
  for (std::thread& t : workers) t.join();
  for (const std::vector<double>& values : seen) {
    ASSERT_EQ(values.size(), 3 * std::size(fluids));
    for (std::size_t k = 0; k < values.size(); ++k) EXPECT_EQ(values[k], alone[k % std::size(fluids)]);
  }
}

// The catalog names the method and the reference fluid of each mapped fluid.
TEST(CorrespondingStates, CatalogSaysTheValuesAreEstimates) {
  for (const auto& [file, reference] : {std::pair{"CO", "nitrogen"}, {"Fluorine", "nitrogen"}, {"Krypton", "argon"},
                                        {"Neon", "argon"}, {"Xenon", "argon"}, {"D2", "hydrogen"}}) {
    SCOPED_TRACE(file);
    const FluidStore fs = store_of(file);
    const FluidTransport* t = fluid_transport(fs);
    ASSERT_NE(t, nullptr);
    for (const Correlation* c : {&t->viscosity_correlation, &t->conductivity_correlation}) {
      EXPECT_EQ(c->method, TransportMethod::CORRESPONDING_STATES);
      EXPECT_NE(c->summary.find(reference), std::string_view::npos) << c->summary;
      EXPECT_NE(c->uncertainty.find("estimate"), std::string_view::npos) << c->uncertainty;
    }
  }
}

}  // namespace
}  // namespace norvante
