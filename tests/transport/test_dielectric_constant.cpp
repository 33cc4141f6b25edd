// Static dielectric constant (DECNST): ethane's Clausius-Mossotti form and
// the water formulation of the IAPWS release on the static dielectric
// constant of ordinary water substance (1997), each against its published
// formula written out here, water also against its published values; and
// the fluids without a correlation.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "transport/dielectric_constant.hpp"

namespace norvante {
namespace {

constexpr double WATER_M = 18.015268;         // g/mol
constexpr double WATER_TC = 647.096;          // K
constexpr double WATER_DC = 322.0 / WATER_M;  // mol/dm3, from 322 kg/m3

struct Fluid {
  explicit Fluid(const std::string& name, double TC = 0, double DC = 0) {
    fs.ICOMP = 1;
    fs.comp().FLNAME = name;
    fs.comp().TC = TC;
    fs.comp().DC = DC;
    fs.sink = &sink;
  }
  Fluid(const Fluid&) = delete;
  Fluid& operator=(const Fluid&) = delete;
  FluidStore fs;
  RecordingSink sink;
};

// ---------------------------------------------------------------------------
// Ethane

double published_ethane(double T, double D) {
  const double d = D / 1000;
  const double PM = 11.18 + 30.7 * d - 1627 * d * d - 0.021 * T * d;
  return (1 + 2 * d * PM) / (1 - d * PM);
}

TEST(DielectricConstant, EthaneIsOneAtZeroDensity) {
  Fluid f("Ethane");
  for (double T : {100.0, 300.0, 600.0}) EXPECT_EQ(DECNST(f.fs, T, 0.0), 1.0);
}

TEST(DielectricConstant, EthaneFollowsItsPolarisation) {
  Fluid f("Ethane");
  struct {
    double T, D;
  } cases[] = {{100.0, 21.0}, {184.6, 18.1}, {300.0, 1.0}, {305.3, 6.87}, {500.0, 10.0}};
  for (const auto& c : cases) {
    const double want = published_ethane(c.T, c.D);
    EXPECT_NEAR(DECNST(f.fs, c.T, c.D), want, 1e-14 * want) << "T = " << c.T << ", D = " << c.D;
  }
  // A non-polar liquid: between 1.5 and 2 at liquid densities.
  const double liquid = DECNST(f.fs, 184.6, 18.1);
  EXPECT_GT(liquid, 1.5);
  EXPECT_LT(liquid, 2.0);
}

// ---------------------------------------------------------------------------
// Water

struct GTerm {
  double N;
  double i, j;
};
// Coefficients N_k, exponents i_k of delta and j_k of tau of the correlation
// factor g, k = 1 to 11; the twelfth term is N12 delta (T/228 K - 1)^-1.2.
const GTerm G_TERMS[] = {
    {0.978224486826, 1, 0.25},        {-0.957771379375, 1, 1},   {0.237511794148, 1, 2.5},
    {0.714692244396, 2, 1.5},         {-0.298217036956, 3, 1.5}, {-0.108863472196, 3, 2.5},
    {0.949327488264e-1, 4, 2},        {-0.980469816509e-2, 5, 2}, {0.165167634970e-4, 6, 5},
    {0.937359795772e-4, 7, 0.5},      {-0.123179218720e-9, 10, 10},
};
constexpr double N12 = 0.196096504426e-2;

double published_water(double T, double D) {
  const double delta = D / WATER_DC, tau = WATER_TC / T;
  double g = 1;
  for (const GTerm& t : G_TERMS) g += t.N * std::pow(delta, t.i) * std::pow(tau, t.j);
  g += N12 * delta * std::pow(T / 228 - 1, -1.2);
  const double NA = 6.0221367e+23, mu = 6.138e-30, alpha = 1.636e-40, eps0 = 8.854187817e-12, k = 1.380658e-23;
  const double A = NA * (1000 * D) * g * mu * mu / (eps0 * k * T);
  const double B = NA * (1000 * D) * alpha / (3 * eps0);
  return (1 + A + 5 * B + std::sqrt(9 + 2 * A + 18 * B + A * A + 10 * A * B + 9 * B * B)) / (4 - 4 * B);
}

TEST(DielectricConstant, WaterFollowsTheFormulation) {
  struct {
    double T, rho;  // K, kg/m3
  } cases[] = {
      {240.0, 1000.0}, {273.16, 999.79}, {300.0, 996.5}, {373.124, 958.35}, {500.0, 831.3},
      {647.096, 322.0}, {700.0, 100.0}, {873.0, 50.0}, {873.0, 1000.0}, {400.0, 0.55},
  };
  for (const char* name : {"Water", "WATER"}) {
    Fluid f(name, WATER_TC, WATER_DC);
    for (const auto& c : cases) {
      const double D = c.rho / WATER_M;
      const double want = published_water(c.T, D);
      const double eps = DECNST(f.fs, c.T, D);
      EXPECT_NEAR(eps, want, 1e-13 * want) << name << ", T = " << c.T << ", rho = " << c.rho;
    }
    EXPECT_EQ(DECNST(f.fs, 500.0, 0.0), 1.0);  // no molecules, vacuum
    EXPECT_TRUE(f.sink.lines.empty());
  }
}

// Published values at 0.1 MPa (IAPWS release on the static dielectric
// constant of ordinary water substance, 1997, and its source paper, Fernandez
// et al., J. Phys. Chem. Ref. Data 26 (1997) 1125): 87.90 at 273.15 K and
// 78.41 at 298.15 K, at the liquid densities of those states, 999.843 and
// 997.047 kg/m3.  The values are given to two decimals.
TEST(DielectricConstant, WaterMatchesPublishedValues) {
  Fluid f("Water", WATER_TC, WATER_DC);
  EXPECT_NEAR(DECNST(f.fs, 273.15, 999.843 / WATER_M), 87.90, 0.006);
  EXPECT_NEAR(DECNST(f.fs, 298.15, 997.047 / WATER_M), 78.41, 0.006);
}

// The reduction uses TC and DC of the store: another DC gives another value.
TEST(DielectricConstant, WaterReducesWithTheStoredCriticalPoint) {
  Fluid f("Water", WATER_TC, WATER_DC);
  Fluid other("Water", WATER_TC, 1.01 * WATER_DC);
  const double D = 997.047 / WATER_M;
  EXPECT_GT(std::abs(DECNST(f.fs, 298.15, D) - DECNST(other.fs, 298.15, D)), 0.1);
}

// ---------------------------------------------------------------------------

TEST(DielectricConstant, FluidsWithoutCorrelationGiveZero) {
  for (const char* name : {"Air", "Argon", "Carbon Monoxide", "Deuterium", "Fluorine", "Helium", "Hydrogen", "Krypton",
                           "Methane", "Neon", "Nitrogen", "Oxygen", "Parahydrogen", "Xenon", "water", "ETHANE"}) {
    SCOPED_TRACE(name);
    Fluid f(name, 200.0, 10.0);
    EXPECT_EQ(DECNST(f.fs, 200.0, 10.0), 0.0);
    EXPECT_FALSE(has_dielectric_correlation(f.fs));
    EXPECT_TRUE(f.sink.lines.empty());
  }
}

}  // namespace
}  // namespace norvante
