// The evaluation of the 31 output variables at a state.
//
// Values are checked against an independent implementation of the same
// equations of state: its single-phase (T, D) states of every shipped fluid
// (tests/data/shipped_state.tsv) and its saturation states
// (tests/data/shipped_satT.tsv).  The derived coefficients 23 to 30 are
// formed here from the reference columns and the reference molar mass
// (tests/data/shipped_fluids.tsv); the surface tension and the dielectric
// constant, which the reference lacks, from their published forms written
// out here.  Then the marks of what has no value (a two-phase mixture, a
// saturated state beyond DMAX, transport without a correlation, surface
// tension off the saturated liquid), and the mask.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "eos/properties.hpp"
#include "state/output_variables.hpp"
#include "state/point_solver.hpp"
#include "support/shipped_fluid.hpp"
#include "transport/dielectric_constant.hpp"
#include "transport/surface_tension.hpp"
#include "transport/transport_catalog.hpp"

namespace norvante {
namespace {

using testing_support::loaded_store;
using testing_support::read_table;
using testing_support::Row;
using testing_support::SHIPPED;
using V = OutputVariable;

// Tolerances relative to the reference value: single-phase states, the
// derived coefficients (formed from up to four reference values) and
// saturation states (whose T, D pair comes from our saturation solver).
constexpr double SINGLE_TOLERANCE = 1e-9;
constexpr double DERIVED_TOLERANCE = 4e-9;
constexpr double SATURATED_TOLERANCE = 1e-8;

// The reference column C carries numerical error of its own, from its
// zero-density limit: up to 7.3e-3 relative where C is largest (ethane at
// 0.3 TC, C = -359 dm6/mol2).  The variable only has to be that virial
// coefficient, not another one; VIR3 itself is checked against the closed
// form of a fixture in the equation-of-state suite.
constexpr double THIRD_VIRIAL_TOLERANCE = 1e-2;

// The second virial coefficient is the slope of Z - 1 at this density
// (mol/dm3), not at zero: it is B + C times this density.  The column B
// has numerical error of its own, up to 1.6e-7 relative: for oxygen at
// 56.361 K the equation's terms linear in density give B = 0.1025722862
// dm3/mol, the column 0.1025722693.
constexpr double VIRIAL_DENSITY = 1e-9;
constexpr double SECOND_VIRIAL_TOLERANCE = 3e-7;

// The built-in transport correlations of the four are independent fits of
// their own; they agree with the more recent ones of the reference within
// 30 % anywhere, and that is enough to tell the variable and its unit (Pa s,
// mW/(m K)).  The other fluids' correlations are checked closely in the
// transport suites.
constexpr double TRANSPORT_TOLERANCE = 0.30;

// The fluids whose viscosity and conductivity are mapped onto argon,
// nitrogen or hydrogen: they have values, which the reference has none to
// compare with (their own suite checks them).
const char* const MAPPED_TRANSPORT[] = {"CO", "D2", "Fluorine", "Krypton", "Neon", "Xenon"};

bool has_mapped_transport(const std::string& fluid) {
  return std::find_if(std::begin(MAPPED_TRANSPORT), std::end(MAPPED_TRANSPORT),
                      [&](const char* f) { return fluid == f; }) != std::end(MAPPED_TRANSPORT);
}

// Whether the loaded fluid has a correlation of its own for the transport
// variable v (a fluid whose correlations are still to come has none, and
// then no value).
bool has_correlation(const FluidStore& fs, V v) {
  switch (v) {
    case V::VISCOSITY: return viscosity_correlation(fs) != nullptr;
    case V::THERMAL_CONDUCTIVITY: return conductivity_correlation(fs) != nullptr;
    case V::SURFACE_TENSION: return surface_tension_correlation(fs) != nullptr;
    default: return true;
  }
}

const std::vector<Row>& state_rows() {
  static const std::vector<Row> rows = read_table("shipped_state.tsv");
  return rows;
}

const std::vector<Row>& saturation_rows() {
  static const std::vector<Row> rows = read_table("shipped_satT.tsv");
  return rows;
}

// The reference constants of a fluid (molar mass, critical point, ...).
const Row& constants(const std::string& fluid) {
  static const std::vector<Row> rows = read_table("shipped_fluids.tsv");
  for (const Row& r : rows)
    if (r.fluid == fluid) return r;
  throw std::runtime_error("no constants of " + fluid + " in tests/data/shipped_fluids.tsv");
}

// A variable's natural size at a state, below which a value counts as
// near zero: the deviation allowed is then relative to this size.
double natural_size(V v, const Row& r, const Row& fluid) {
  const double R = fluid["R"], T = r["T_K"], D = r["D_mol_dm3"];
  switch (v) {
    case V::INTERNAL_ENERGY:
    case V::ENTHALPY:
    case V::HELMHOLTZ_ENERGY:
    case V::GIBBS_ENERGY: return R * T;          // J/mol
    case V::ENTROPY: return R;                   // J/(mol K)
    case V::SECOND_VIRIAL: return 1 / fluid["rhocrit"];  // dm3/mol
    case V::DP_DT: return R * D / 1000;          // MPa/K
    case V::D2P_DD2: return R * T / 1000 / fluid["rhocrit"];  // MPa dm6/mol2
    case V::JOULE_THOMSON: return 1000 / (D * r["Cp"]);  // K/MPa
    default: return 0;
  }
}

// The reference value of variable v at a single-phase row, internal units.
double reference_value(V v, const Row& r, const Row& fluid) {
  const double T = r["T_K"], D = r["D_mol_dm3"], P = r["P"];
  const double KAPS = r["W"] * r["W"] * D * fluid["M"] / (P * 1e6);  // W^2 / (P/D 10^6 / M)
  const double KAPT = D * r["dPdD"] / P;
  const double BETA = r["dPdT"] / r["dPdD"] / D;
  switch (v) {
    case V::PRESSURE: return P;
    case V::TEMPERATURE: return T;
    case V::DENSITY: return D;
    case V::VOLUME: return 1 / D;
    case V::INTERNAL_ENERGY: return r["U"];
    case V::ENTHALPY: return r["H"];
    case V::ENTROPY: return r["S"];
    case V::CV: return r["Cv"];
    case V::CP: return r["Cp"];
    case V::SPEED_OF_SOUND: return r["W"];
    case V::COMPRESSIBILITY_FACTOR: return r["Z"];
    case V::HELMHOLTZ_ENERGY: return r["A"];
    case V::GIBBS_ENERGY: return r["G"];
    case V::SECOND_VIRIAL: return r["B"] + r["C"] * VIRIAL_DENSITY;
    case V::THIRD_VIRIAL: return r["C"];
    case V::FUGACITY_COEFFICIENT: return r["phi"];
    case V::DP_DT: return r["dPdT"];
    case V::DP_DD: return r["dPdD"];
    case V::D2P_DD2: return r["d2PdD2"];
    case V::VISCOSITY: return r["eta"];                    // Pa s
    case V::THERMAL_CONDUCTIVITY: return r["lambda"] * 1000;  // W/(m K) to mW/(m K)
    case V::JOULE_THOMSON: return (T * BETA - 1) / D / r["Cp"] * 1000;  // K/MPa
    case V::ISENTROPIC_EXPANSION: return KAPS;
    case V::ISOTHERMAL_EXPANSION: return KAPT;
    case V::VOLUME_EXPANSIVITY: return BETA;
    case V::ADIABATIC_COMPRESSIBILITY: return 1 / (KAPS * P);
    case V::ADIABATIC_BULK_MODULUS: return KAPS * P;
    case V::ISOTHERMAL_COMPRESSIBILITY: return 1 / (KAPT * P);
    case V::ISOTHERMAL_BULK_MODULUS: return KAPT * P;
    default: throw std::logic_error("no reference column");
  }
}

double tolerance(V v) {
  switch (v) {
    case V::SECOND_VIRIAL: return SECOND_VIRIAL_TOLERANCE;
    case V::THIRD_VIRIAL: return THIRD_VIRIAL_TOLERANCE;
    case V::VISCOSITY:
    case V::THERMAL_CONDUCTIVITY: return TRANSPORT_TOLERANCE;
    default: return static_cast<int>(v) >= static_cast<int>(V::JOULE_THOMSON) ? DERIVED_TOLERANCE : SINGLE_TOLERANCE;
  }
}

// The pressure of a dense liquid near zero pressure is the small
// difference of terms of the size of the ideal-gas pressure D R T
// (Z = 1 + delta dalpha_r/ddelta): rounding of those terms moves it, and
// every variable proportional to P, to Z or to 1/P, by the factor 1/Z
// more than its value shows.
double cancellation(V v, const Row& r) {
  switch (v) {
    case V::PRESSURE:
    case V::COMPRESSIBILITY_FACTOR:
    case V::FUGACITY_COEFFICIENT:
    case V::ISENTROPIC_EXPANSION:
    case V::ISOTHERMAL_EXPANSION: return std::max(1.0, 1.0 / std::abs(r["Z"]));
    default: return 1.0;
  }
}

V variable(int number) { return static_cast<V>(number); }

std::string name_of(V v) { return "variable " + std::to_string(static_cast<int>(v)); }

// A fluid's store, copied from the one loaded for the whole program.
FluidStore store_of(const std::string& fluid) {
  FluidStore fs = loaded_store(fluid);
  fs.sink = nullptr;
  return fs;
}

OutputState single_state(double T, double D, double P) {
  OutputState s;
  s.T = T;
  s.D = D;
  s.P = P;
  return s;
}

// The smallest saturation pressure (MPa) that the liquid density resolves:
// the liquid's pressure changes by this much for a change of its density
// by a few units in the last place (8 ulp; 1e-8 of it is the tolerance).
// Near the triple point of ethane (1.1e-6 MPa) this, not the value, sets
// the precision of the saturation pressure.
double resolved_pressure(FluidStore& fs, double T, double DL) {
  return DPDD1(fs, T, DL) * DL * 8 * std::numeric_limits<double>::epsilon() / SATURATED_TOLERANCE;
}

// ---------------------------------------------------------------- values

class OutputVariablesOfFluid : public ::testing::TestWithParam<const char*> {};

// Every variable the reference gives, at every single-phase state of the
// fluid, the pressure computed (given as 0).  The dielectric constant is
// 0 for a fluid without a correlation of its own; ethane's and water's,
// which the reference does not give, exceed 1 at every positive density
// (their own suites check the values).
TEST_P(OutputVariablesOfFluid, SingleStatesAgreeWithTheReference) {
  const std::string fluid = GetParam();
  const Row& k = constants(fluid);
  FluidStore fs = store_of(fluid);
  std::map<int, double> worst;
  int states = 0;
  for (const Row& r : state_rows()) {
    if (r.fluid != fluid) continue;
    ++states;
    SCOPED_TRACE("line " + std::to_string(r.line) + ": T = " + std::to_string(r["T_K"]) +
                 " D = " + std::to_string(r["D_mol_dm3"]));
    const OutputValues out = evaluate_outputs(fs, single_state(r["T_K"], r["D_mol_dm3"], 0.0));
    for (int i = 1; i <= NUM_OUTPUT_VARIABLES; ++i) {
      const V v = variable(i);
      const std::optional<double>& value = output_value(out, v);
      if (v == V::SURFACE_TENSION) {
        EXPECT_FALSE(value) << "surface tension off the saturated liquid";
        continue;
      }
      if (v == V::DIELECTRIC_CONSTANT) {
        ASSERT_TRUE(value);
        if (has_dielectric_correlation(fs)) {
          EXPECT_GT(*value, 1.0) << "dielectric constant";
        } else {
          EXPECT_EQ(*value, 0.0) << "no dielectric correlation";
        }
        continue;
      }
      if ((v == V::VISCOSITY || v == V::THERMAL_CONDUCTIVITY) && !has_correlation(fs, v)) {
        EXPECT_FALSE(value) << name_of(v) << " without a correlation";
        continue;
      }
      if ((v == V::VISCOSITY || v == V::THERMAL_CONDUCTIVITY) && has_mapped_transport(fluid)) {
        ASSERT_TRUE(value) << name_of(v);
        EXPECT_GT(*value, 0.0) << name_of(v);
        continue;
      }
      ASSERT_TRUE(value) << name_of(v);
      const double ref = reference_value(v, r, k);
      const double dev = std::abs(*value - ref) / std::max(std::abs(ref), natural_size(v, r, k));
      worst[i] = std::max(worst[i], dev);
      EXPECT_LE(dev, tolerance(v) * cancellation(v, r)) << name_of(v) << ": " << *value << " against " << ref;
    }
  }
  EXPECT_GE(states, 30) << "states of " << fluid;
  for (const auto& [i, dev] : worst) {
    std::ostringstream text;
    text << std::setprecision(3) << dev;
    RecordProperty("max_rel_dev_" + std::to_string(i), text.str());
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, OutputVariablesOfFluid, ::testing::ValuesIn(SHIPPED));

// The saturated liquid and vapour at the reference saturation temperatures
// (below 0.99 TC): P, T, D, V and the caloric values from the saturation
// block, each of its own side (for air the bubble and the dew side); the
// surface tension on the liquid of every shipped fluid.
TEST(OutputVariables, SaturatedStatesAgreeWithTheReference) {
  int states = 0;
  for (const char* fluid : SHIPPED) {
    FluidStore fs = store_of(fluid);
    const Row& k = constants(fluid);
    for (const Row& r : saturation_rows()) {
      // Closer to the critical point the saturated densities of the two
      // implementations part by more (1.2e-8 for hydrogen at 0.997 TC):
      // the densities at equal Gibbs energies grow ever more sensitive.
      if (r.fluid != fluid || r["T_K"] > 0.99 * k["Tcrit"]) continue;
      SCOPED_TRACE(std::string(fluid) + " line " + std::to_string(r.line));
      const PointResult sat = solve_tsat(fs, r["T_K"]);
      ASSERT_EQ(sat.kind, PointKind::SATURATED);
      struct Side {
        const PhaseState& state;
        bool liquid;
        double P, D, H, S;
      };
      for (const Side& side : {Side{sat.liquid, true, r["Pbubble_MPa"], r["DL_mol_dm3"], r["HL"], r["SL"]},
                               Side{sat.vapor, false, r["Pdew_MPa"], r["DV_mol_dm3"], r["HV"], r["SV"]}}) {
        SCOPED_TRACE(side.liquid ? "liquid" : "vapour");
        ++states;
        OutputState s = single_state(side.state.T, side.state.D, side.state.P);
        s.kind = OutputStateKind::SATURATED;
        s.saturated_liquid = side.liquid;
        const OutputValues out = evaluate_outputs(fs, s);
        const double U = side.H - 1000 * side.P / side.D;  // U = H - P V, J/mol
        const std::pair<V, double> expected[] = {
            {V::PRESSURE, side.P}, {V::TEMPERATURE, r["T_K"]}, {V::DENSITY, side.D},
            {V::VOLUME, 1 / side.D}, {V::INTERNAL_ENERGY, U},    {V::ENTHALPY, side.H},
            {V::ENTROPY, side.S},
        };
        for (const auto& [v, ref] : expected) {
          ASSERT_TRUE(output_value(out, v)) << name_of(v);
          const double scale = v == V::ENTROPY                                  ? k["R"]
                               : v == V::ENTHALPY || v == V::INTERNAL_ENERGY ? k["R"] * r["T_K"]
                               : v == V::PRESSURE                             ? resolved_pressure(fs, r["T_K"], r["DL_mol_dm3"])
                                                                              : 0;
          EXPECT_LE(std::abs(*output_value(out, v) - ref), SATURATED_TOLERANCE * std::max(std::abs(ref), scale))
              << name_of(v) << ": " << *output_value(out, v) << " against " << ref;
        }
        for (int i = static_cast<int>(V::CV); i <= NUM_OUTPUT_VARIABLES; ++i) {
          const V v = variable(i);
          // A value wherever the fluid has the correlation; the surface
          // tension on the liquid side only.
          const bool has_value = has_correlation(fs, v) && (v == V::SURFACE_TENSION ? side.liquid : true);
          EXPECT_EQ(output_value(out, v).has_value(), has_value) << name_of(v);
        }
      }
    }
  }
  EXPECT_GE(states, 150);
}

// The surface tension of saturated liquid nitrogen: the published power law
// in the distance from the critical temperature.
TEST(OutputVariables, SurfaceTensionOfSaturatedLiquidNitrogen) {
  FluidStore fs = store_of("Nitrogen");
  const double TC = fs.comp().TC;  // the correlation's critical temperature is the fluid's
  for (const Row& r : saturation_rows()) {
    if (r.fluid != "Nitrogen") continue;
    SCOPED_TRACE("T = " + std::to_string(r["T_K"]));
    const PointResult sat = solve_tsat(fs, r["T_K"]);
    ASSERT_EQ(sat.kind, PointKind::SATURATED);
    OutputState s = single_state(sat.liquid.T, sat.liquid.D, sat.liquid.P);
    s.kind = OutputStateKind::SATURATED;
    s.saturated_liquid = true;
    const std::optional<double> sigma = output_value(evaluate_outputs(fs, s), V::SURFACE_TENSION);
    ASSERT_TRUE(sigma);
    const double t = 1 - r["T_K"] / TC;
    const double want = t <= 0 ? 0.0 : 29.324108 * std::pow(t, 1.259) / 1000;  // N/m
    EXPECT_NEAR(*sigma, want, 1e-9 * want + 1e-15);
  }
}

// The dielectric constant of ethane: Clausius-Mossotti with the fitted
// molar polarisation in T and the density in mol/cm3.
TEST(OutputVariables, DielectricConstantOfEthane) {
  FluidStore fs = store_of("Ethane");
  int states = 0;
  for (const Row& r : state_rows()) {
    if (r.fluid != "Ethane") continue;
    ++states;
    const double T = r["T_K"], d = r["D_mol_dm3"] / 1000;
    const double PM = 11.18 + 30.7 * d - 1627 * d * d - 0.021 * T * d;
    const double want = (1 + 2 * d * PM) / (1 - d * PM);
    OutputMask mask;
    want_output(mask, V::DIELECTRIC_CONSTANT);
    const std::optional<double> eps = output_value(evaluate_outputs(fs, single_state(T, r["D_mol_dm3"], 0), mask),
                                                   V::DIELECTRIC_CONSTANT);
    ASSERT_TRUE(eps);
    EXPECT_NEAR(*eps, want, 1e-12 * want) << "T = " << T << " D = " << r["D_mol_dm3"];
  }
  EXPECT_GE(states, 30);
}

// ---------------------------------------------------------------- undefined

// A two-phase mixture of nitrogen and of methane: P and T as given, the
// mixture's density and volume, the caloric values weighted by the vapour
// fraction; nothing from 8 on.
TEST(OutputVariables, TwoPhaseMixtureHasOnlyTheFirstSeven) {
  for (const char* fluid : {"Nitrogen", "Methane"}) {
    FluidStore fs = store_of(fluid);
    for (const Row& r : saturation_rows()) {
      if (r.fluid != fluid || r["T_K"] > 0.99 * constants(fluid)["Tcrit"]) continue;
      const PointResult sat = solve_tsat(fs, r["T_K"]);
      ASSERT_EQ(sat.kind, PointKind::SATURATED);
      for (double x : {0.0, 0.25, 0.5, 1.0}) {
        SCOPED_TRACE(std::string(fluid) + " T = " + std::to_string(r["T_K"]) + " x = " + std::to_string(x));
        const double DL = r["DL_mol_dm3"], DV = r["DV_mol_dm3"], P = r["Pdew_MPa"];
        OutputState s;
        s.kind = OutputStateKind::TWO_PHASE;
        s.T = sat.vapor.T;
        s.P = sat.vapor.P;
        s.x = x;
        s.DL = sat.liquid.D;
        s.DV = sat.vapor.D;
        s.D = mixture_density(s.DL, s.DV, x);
        const OutputValues out = evaluate_outputs(fs, s);
        const double Dm = 1 / ((1 - x) / DL + x / DV);
        const double H = x * r["HV"] + (1 - x) * r["HL"];
        const double S = x * r["SV"] + (1 - x) * r["SL"];
        const double U = H - 1000 * P / Dm;  // one pressure for both phases
        const double RT = constants(fluid)["R"] * r["T_K"];
        const std::tuple<V, double, double> expected[] = {
            {V::PRESSURE, P, 0},       {V::TEMPERATURE, r["T_K"], 0},   {V::DENSITY, Dm, 0},
            {V::VOLUME, 1 / Dm, 0},    {V::INTERNAL_ENERGY, U, RT},     {V::ENTHALPY, H, RT},
            {V::ENTROPY, S, constants(fluid)["R"]},
        };
        for (const auto& [v, ref, scale] : expected) {
          ASSERT_TRUE(output_value(out, v)) << name_of(v);
          EXPECT_LE(std::abs(*output_value(out, v) - ref), SATURATED_TOLERANCE * std::max(std::abs(ref), scale))
              << name_of(v) << ": " << *output_value(out, v) << " against " << ref;
        }
        for (int i = static_cast<int>(V::CV); i <= NUM_OUTPUT_VARIABLES; ++i)
          EXPECT_FALSE(output_value(out, variable(i))) << name_of(variable(i));
      }
    }
  }
}

// A saturated state has the variables from 8 on only while its density
// does not exceed DMAX by more than 5e-10 mol/dm3.
TEST(OutputVariables, SaturatedStateBeyondDmaxHasOnlyTheFirstSeven) {
  FluidStore fs = store_of("Nitrogen");
  const PointResult sat = solve_tsat(fs, 80.0);
  ASSERT_EQ(sat.kind, PointKind::SATURATED);
  const Component saved = fs.comp();
  struct Case {
    double dmax_below_D;  // DMAX = D - this, mol/dm3
    bool rest;
  };
  for (const Case& c : {Case{-1.0, true}, Case{0.0, true}, Case{4e-10, true}, Case{6e-10, false}, Case{1.0, false}}) {
    SCOPED_TRACE("DMAX = D - " + std::to_string(c.dmax_below_D));
    fs.comp().DMAX = sat.liquid.D - c.dmax_below_D;
    OutputState s = single_state(sat.liquid.T, sat.liquid.D, sat.liquid.P);
    s.kind = OutputStateKind::SATURATED;
    s.saturated_liquid = true;
    const OutputValues out = evaluate_outputs(fs, s);
    for (int i = 1; i <= NUM_OUTPUT_VARIABLES; ++i)
      EXPECT_EQ(output_value(out, variable(i)).has_value(), i <= 7 || c.rest) << name_of(variable(i));
    fs.comp() = saved;
  }
}

// Surface tension only on the saturated liquid: not on the vapour, not on a
// single-phase liquid at the same state, not on a mixture.
TEST(OutputVariables, SurfaceTensionOnlyOnTheSaturatedLiquid) {
  FluidStore fs = store_of("Argon");
  const PointResult sat = solve_tsat(fs, 100.0);
  ASSERT_EQ(sat.kind, PointKind::SATURATED);
  OutputMask mask;
  want_output(mask, V::SURFACE_TENSION);
  auto sigma = [&](OutputStateKind kind, const PhaseState& p, bool liquid) {
    OutputState s = single_state(p.T, p.D, p.P);
    s.kind = kind;
    s.saturated_liquid = liquid;
    s.x = 0.5;
    s.DL = sat.liquid.D;
    s.DV = sat.vapor.D;
    return output_value(evaluate_outputs(fs, s, mask), V::SURFACE_TENSION);
  };
  const std::optional<double> liquid = sigma(OutputStateKind::SATURATED, sat.liquid, true);
  ASSERT_TRUE(liquid);
  EXPECT_GT(*liquid, 0.0);
  EXPECT_FALSE(sigma(OutputStateKind::SATURATED, sat.vapor, false));
  EXPECT_FALSE(sigma(OutputStateKind::SATURATED, sat.liquid, false));
  EXPECT_FALSE(sigma(OutputStateKind::SINGLE_PHASE, sat.liquid, false));
  EXPECT_FALSE(sigma(OutputStateKind::TWO_PHASE, sat.vapor, true));
  // Above the critical temperature of the correlation the liquid has 0.
  EXPECT_EQ(sigma(OutputStateKind::SATURATED, {151.0, 13.4, 4.9}, true), std::optional<double>(0.0));
}

// ---------------------------------------------------------------- mask

// Only the wanted variables have values, and each is the value of the whole
// evaluation, whatever else is wanted beside it.
TEST(OutputVariables, OnlyTheWantedVariablesAreEvaluated) {
  // The saturated liquid has every variable.
  FluidStore fs = store_of("Nitrogen");
  const PointResult sat = solve_tsat(fs, 90.0);
  ASSERT_EQ(sat.kind, PointKind::SATURATED);
  OutputState s = single_state(sat.liquid.T, sat.liquid.D, sat.liquid.P);
  s.kind = OutputStateKind::SATURATED;
  s.saturated_liquid = true;
  const OutputValues all = evaluate_outputs(fs, s);
  for (int i = 1; i <= NUM_OUTPUT_VARIABLES; ++i) ASSERT_TRUE(all[static_cast<std::size_t>(i - 1)]) << i;

  const std::vector<std::vector<int>> masks = {
      {}, {1}, {7}, {20}, {22}, {23}, {30}, {31}, {23, 24, 25, 26, 27, 28, 29, 30}, {2, 9, 14, 21, 26}, {1, 3, 5, 7, 29, 31},
  };
  for (const std::vector<int>& wanted : masks) {
    OutputMask mask;
    for (int i : wanted) want_output(mask, variable(i));
    SCOPED_TRACE("mask " + mask.to_string());
    // A store of its own, with the same saturation block.
    FluidStore fresh = store_of("Nitrogen");
    ASSERT_EQ(solve_tsat(fresh, 90.0).kind, PointKind::SATURATED);
    const OutputValues out = evaluate_outputs(fresh, s, mask);
    for (int i = 1; i <= NUM_OUTPUT_VARIABLES; ++i) {
      const std::optional<double>& value = out[static_cast<std::size_t>(i - 1)];
      if (std::find(wanted.begin(), wanted.end(), i) == wanted.end()) {
        EXPECT_FALSE(value) << "variable " << i << " was not wanted";
      } else {
        ASSERT_TRUE(value) << "variable " << i;
        EXPECT_EQ(*value, *all[static_cast<std::size_t>(i - 1)]) << "variable " << i;
      }
    }
  }
}

}  // namespace
}  // namespace norvante
