// The unit names and their conversion factors: every name against a value
// worked out by hand from the unit definitions (1 ft = 0.3048 m, 1 lb =
// 0.45359237 kg, standard gravity 9.80665 m/s2, 1 cal = 4.184 J, 1 Btu per
// lb and degree F = 1 cal per g and K, 1 atm = 101325 Pa, 1 mmHg = 133.3224
// Pa), round trips user -> internal -> user, the reduced units of the loaded
// fluid, the named doubles, and the report of an unknown name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/carriage_control.hpp"
#include "fluid/reference_file.hpp"
#include "store/line_source.hpp"
#include "store/stop.hpp"
#include "units/conversions.hpp"
#include "units/unit_factors.hpp"

namespace norvante {
namespace {

// The fluid of these tests: molar mass and constants close to nitrogen, an
// ideal-gas heat capacity Cp0/R = 3.5 (one power term of exponent 0).
constexpr double kWM = 28.0134;         // g/mol
constexpr double kR = 0.008314462618;   // kJ/(mol K)
constexpr double kTC = 126.192;         // K
constexpr double kPC = 3.3958;          // MPa
constexpr double kDC = 11.1839;         // mol/dm3
// sqrt(R/M * TC * Cp0/Cv0) with Cp0/Cv0 = 3.5/2.5, in m/s.
constexpr double kIdealSpeedAtTc = 228.9887312514199;

void fill_fluid(FluidStore& fs, double tc = kTC, double pc = kPC, double dc = kDC) {
  fs.ICOMP = 1;
  Component& c = fs.slot[0];
  c.WM = kWM;
  c.R = kR;
  c.TC = tc;
  c.PC = pc;
  c.DC = dc;
  c.ICP0 = 1;
  c.NCP0 = 1;
  c.CP0A[0] = 0.0;
  c.CP0B[0] = 3.5;
  fs.ideal_cache.reset();
}

// An App on scripted input with the test fluid and SI molar names.
struct Session {
  explicit Session(const std::string& input = "") : in(input) {
    app->settings.SCREEN = true;
    fill_fluid(app->store);
    set_unit_system(app->settings, 1);
  }
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<App> app = std::make_unique<App>(in, out);
  Settings& s() { return app->settings; }
  // Lines of input not read yet.
  std::string unread() {
    std::string rest, line;
    while (std::getline(in, line)) rest += line + "\n";
    return rest;
  }
};

// The factor (and offset) a quantity's name sets.
enum class Q { P, T, D, V, H, S, W, VIS, THC, ST };

int entry_of(Q q) {
  switch (q) {
    case Q::P: return 1;
    case Q::T: return 2;
    case Q::D: return 3;
    case Q::V: return 4;
    case Q::H: return 5;
    case Q::S: return 6;
    case Q::W: return 7;
    case Q::VIS: return 10;
    case Q::THC: return 11;
    case Q::ST: return 12;
  }
  return 0;
}

double& factor_of(Settings& s, Q q) {
  switch (q) {
    case Q::P: return s.FP;
    case Q::T: return s.FT;
    case Q::D: return s.FD;
    case Q::V: return s.FV;
    case Q::H: return s.FH;
    case Q::S: return s.FS;
    case Q::W: return s.FW;
    case Q::VIS: return s.FVIS;
    case Q::THC: return s.FTHC;
    case Q::ST: return s.FST;
  }
  return s.FP;
}

struct UnitCase {
  Q quantity;
  const char* name;
  double factor;  // internal units per user unit
  double offset;  // user units (pressure and temperature)
};
void PrintTo(const UnitCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

// Internal units: MPa, K, mol/dm3, dm3/mol, J/mol, J/(mol K), m/s, Pa s,
// mW/(m K), N/m.
const std::vector<UnitCase> kEveryName = {
    {Q::T, "K", 1.0, 0.0},
    {Q::T, "C", 1.0, 273.15},
    {Q::T, "R", 5.0 / 9.0, 0.0},
    {Q::T, "F", 5.0 / 9.0, 459.67},
    {Q::T, "T/Tc", kTC, 0.0},
    {Q::P, "MPa", 1.0, 0.0},
    {Q::P, "psia", 6894.757293168361e-6, 0.0},  // 1 lbf/in2 = 4.4482216152605 N / 6.4516e-4 m2
    {Q::P, "P/Pc", kPC, 0.0},
    {Q::P, "bar", 0.1, 0.0},
    {Q::P, "mmHg", 133.3224e-6, 0.0},
    {Q::P, "atm", 0.101325, 0.0},
    {Q::P, "MPa gage", 1.0, 0.101325},
    {Q::P, "psig", 6894.757293168361e-6, 14.69594877551345},  // 1 atm in psi
    {Q::P, "bar gage", 0.1, 1.01325},
    {Q::P, "mmHg gage", 133.3224e-6, 759.9998199852389},
    {Q::P, "atm gage", 0.101325, 1.0},
    {Q::P, "Pa", 1e-6, 0.0},
    {Q::P, "kPa", 1e-3, 0.0},
    {Q::D, "mol/dm3", 1.0, 0.0},
    {Q::D, "kg/m3", 1.0 / kWM, 0.0},                  // 1 kg/m3 = 1 g/dm3
    {Q::D, "lbm/ft3", 16.018463373960138 / kWM, 0.0},  // 1 lb/ft3 in kg/m3
    {Q::D, "D/Dc", kDC, 0.0},
    {Q::D, "mol/m3", 1e-3, 0.0},
    {Q::V, "dm3/mol", 1.0, 0.0},
    {Q::V, "m3/kg", kWM, 0.0},                        // 1 m3/kg = 1 dm3/g
    {Q::V, "ft3/lbm", kWM / 16.018463373960138, 0.0},
    {Q::V, "V/Vc", 1.0 / kDC, 0.0},
    {Q::V, "m3/mol", 1000.0, 0.0},
    {Q::H, "J/mol", 1.0, 0.0},
    {Q::H, "kJ/kg", kWM, 0.0},                        // 1 kJ/kg = 1 J/g
    {Q::H, "Btu/lbm", 4.184 * 5.0 / 9.0 * kWM, 0.0},  // 1 Btu/lb = 4.184 J/g x 5/9
    {Q::H, "/RTc", kR * 1000.0 * kTC, 0.0},
    {Q::H, "kcal/kg", 4.184 * kWM, 0.0},
    {Q::H, "J/kg", kWM / 1000.0, 0.0},                // 1 J/kg = 1 mJ/g
    {Q::S, "J/mol-K", 1.0, 0.0},
    {Q::S, "kJ/kg-K", kWM, 0.0},
    {Q::S, "Btu/lbm-R", 4.184 * kWM, 0.0},  // 1 Btu/(lb R) = 1 cal/(g K)
    {Q::S, "/R", kR * 1000.0, 0.0},
    {Q::S, "kcal/kg-K", 4.184 * kWM, 0.0},
    {Q::S, "J/kg-K", kWM / 1000.0, 0.0},
    {Q::W, "m/s", 1.0, 0.0},
    {Q::W, "ft/s", 0.3048, 0.0},
    {Q::W, "---", kIdealSpeedAtTc, 0.0},
    {Q::VIS, "Pa-s", 1.0, 0.0},
    {Q::VIS, "kg/m-s", 1.0, 0.0},
    {Q::VIS, "g/cm-s", 0.1, 0.0},
    {Q::VIS, "poise", 0.1, 0.0},
    {Q::VIS, "c-poise", 0.001, 0.0},
    {Q::VIS, "u-poise", 1e-7, 0.0},
    {Q::VIS, "lbm/ft-s", 1.4881639435695537, 0.0},
    {Q::VIS, "lbf-s/ft2", 47.88025898033584, 0.0},
    {Q::VIS, "lbm/ft-hr", 0.0004133788732137649, 0.0},
    {Q::VIS, "µPa s", 1e-6, 0.0},
    {Q::THC, "mW/m-K", 1.0, 0.0},
    {Q::THC, "W/m-K", 1000.0, 0.0},
    {Q::THC, "W/(m K)", 1000.0, 0.0},
    {Q::THC, "g-cm/s3-K", 0.01, 0.0},  // 1e-3 kg x 1e-2 m / s3 / K
    {Q::THC, "kg-m/s3-K", 1000.0, 0.0},
    {Q::THC, "cal/s-cm-K", 418400.0, 0.0},
    {Q::THC, "lbm-ft/s3-F", 248.85891787680003, 0.0},
    {Q::THC, "lbf/s-F", 8006.7989074689, 0.0},
    {Q::THC, "Btu/hr-ftF", 1729.5772055263927, 0.0},
    {Q::ST, "N/m", 1.0, 0.0},
    {Q::ST, "dyne/cm", 0.001, 0.0},
    {Q::ST, "lbf/ft", 14.593902937206362, 0.0},
};

class EveryName : public ::testing::TestWithParam<UnitCase> {};

TEST_P(EveryName, SetsItsFactorAndOffsetSilently) {
  const UnitCase& c = GetParam();
  Session run;  // no input: a pause would end the run
  run.s().uname(entry_of(c.quantity)) = c.name;
  factor_of(run.s(), c.quantity) = -1.0;
  run.s().POFF = run.s().TOFF = -1.0;
  FACT(*run.app);
  EXPECT_NEAR(factor_of(run.s(), c.quantity), c.factor, 1e-14 * c.factor);
  if (c.quantity == Q::P) {
    EXPECT_NEAR(run.s().POFF, c.offset, 1e-13 * std::max(1.0, c.offset));
  }
  if (c.quantity == Q::T) {
    EXPECT_NEAR(run.s().TOFF, c.offset, 1e-13 * std::max(1.0, c.offset));
  }
  EXPECT_EQ(run.out.str(), "");
}

TEST_P(EveryName, RoundTripsUserInternalUser) {
  const UnitCase& c = GetParam();
  Session run;
  run.s().uname(entry_of(c.quantity)) = c.name;
  FACT(*run.app);
  const Settings& s = run.s();
  const double F = factor_of(run.s(), c.quantity);
  for (const double user : {-40.0, 0.0, 0.5, 1.0, 26.85, 300.0, 12345.678, 1e-6}) {
    double internal = 0, back = 0, expected_internal = 0;
    if (c.quantity == Q::P) {
      internal = pressure_to_internal(s, user);
      back = pressure_to_user(s, internal);
      expected_internal = (user + c.offset) * c.factor;
    } else if (c.quantity == Q::T) {
      internal = temperature_to_internal(s, user);
      back = temperature_to_user(s, internal);
      expected_internal = (user + c.offset) * c.factor;
    } else {
      internal = user * F;
      back = internal / F;
      expected_internal = user * c.factor;
    }
    // The round trip loses at most the rounding of the offset addition.
    const double scale = std::max({std::fabs(user), std::fabs(c.offset), 1.0});
    EXPECT_NEAR(back, user, 1e-12 * scale) << c.name << " at " << user;
    EXPECT_NEAR(internal, expected_internal, 1e-12 * std::fabs(c.factor) * scale) << c.name << " at " << user;
  }
}

INSTANTIATE_TEST_SUITE_P(UnitFactors, EveryName, ::testing::ValuesIn(kEveryName));

TEST(UnitFactors, NamedDoubles) {
  EXPECT_EQ(PSI, 0.006894757293168362);
  EXPECT_EQ(BTU, 1.0543502644888891);
  Session run;
  run.s().uname(2) = "C";
  FACT(*run.app);
  EXPECT_EQ(run.s().TOFF, 273.1500000000001);
  EXPECT_GT(run.s().TOFF, 273.15);
  run.s().uname(2) = "F";
  FACT(*run.app);
  EXPECT_EQ(run.s().FT, 0.5555555555555556);
  EXPECT_EQ(run.s().TOFF, 459.67);
  EXPECT_EQ(1.0 / run.s().FT, 1.7999999999999998);
}

TEST(UnitFactors, EdgeValues) {
  Session run;
  Settings& s = run.s();
  s.uname(2) = "C";
  s.uname(1) = "psig";
  s.uname(3) = "kg/m3";
  FACT(*run.app);
  EXPECT_NEAR(temperature_to_user(s, 300.0), 26.85, 1e-12);
  EXPECT_NEAR(temperature_to_internal(s, 0.0), 273.15, 1e-12);
  EXPECT_NEAR(pressure_to_user(s, 0.101325), 0.0, 1e-12);
  // (1 MPa - 1 atm) in psi: 898675 Pa / 6894.757293168361 Pa
  EXPECT_NEAR(pressure_to_user(s, 1.0), 130.34178895469577, 1e-10);
  EXPECT_NEAR(pressure_to_user(s, 1.0), 130.34, 0.005);
  EXPECT_NEAR(1.0 / s.FD, 28.0134, 1e-12);  // 1 mol/dm3 of M = 28.0134 g/mol in kg/m3

  s.uname(1) = "atm gage";
  FACT(*run.app);
  EXPECT_NEAR(pressure_to_user(s, 0.101325), 0.0, 1e-15);
  EXPECT_NEAR(pressure_to_user(s, 0.2 * 0.101325), -0.8, 1e-14);
}

// Names the custom menu never offers, as a configuration file brings them
// (its first ten columns into the 10-character field).
TEST(UnitFactors, NamesOnlyAConfigurationFileCanBring) {
  Session run;
  Settings& s = run.s();
  s.uname(10) = "poise";
  s.uname(11) = "lbm-ft/s3-F";
  EXPECT_EQ(s.uname(11).trimmed(), "lbm-ft/s3-");  // one character longer than the field
  FACT(*run.app);
  EXPECT_NEAR(s.FVIS, 0.1, 1e-17);
  EXPECT_NEAR(s.FTHC, 248.85891787680003, 1e-12);  // 0.45359237 kg x 0.3048 m / s3 x 1.8 / K, in mW
  s.uname(10) = "lbf-s/ft2";
  s.uname(11) = "kg-m/s3-K";
  FACT(*run.app);
  EXPECT_NEAR(s.FVIS, 47.88025898033584, 1e-13);  // 4.4482216152605 N s / 0.09290304 m2
  EXPECT_EQ(s.FTHC, 1000.0);
  EXPECT_EQ(run.out.str(), "");
}

// Every name a preset system or the custom menu can produce is known.
TEST(UnitFactors, EveryOfferedNameIsKnown) {
  for (int system = 1; system <= NUM_UNIT_SYSTEMS; ++system) {
    Session run;
    set_unit_system(run.s(), system);
    FACT(*run.app);
    EXPECT_EQ(run.out.str(), "") << "system " << system;
  }
  // Custom-menu groups 1..10 and the gauge pressures, with their entries.
  const int entry_of_group[] = {2, 1, 3, 4, 5, 6, 7, 10, 11, 12};
  for (int group = 1; group <= 13; ++group) {
    if (group == 11 || group == 12) continue;  // virial labels: no factor
    for (std::string_view name : UNTAB[static_cast<std::size_t>(group - 1)]) {
      if (name.empty()) continue;
      Session run;
      run.s().uname(group == 13 ? 1 : entry_of_group[group - 1]) = name;
      FACT(*run.app);
      EXPECT_EQ(run.out.str(), "") << name;
    }
  }
  // The units added at the ends of the pressure, viscosity and conductivity menus.
  for (const AddedUnits& added : UNTAB_ADDED) {
    for (std::string_view name : added.names) {
      if (name.empty()) continue;
      Session run;
      run.s().uname(entry_of_group[added.group - 1]) = name;
      FACT(*run.app);
      EXPECT_EQ(run.out.str(), "") << name;
    }
  }
}

// The reduced units follow the fluid: a load of another fluid and a new
// FACT give its constants.
TEST(UnitFactors, DimensionlessUnitsUseTheLoadedFluid) {
  Session run;
  set_unit_system(run.s(), 4);
  FACT(*run.app);
  const Settings& s = run.s();
  EXPECT_DOUBLE_EQ(temperature_to_internal(s, 1.0), kTC);
  EXPECT_DOUBLE_EQ(pressure_to_internal(s, 1.0), kPC);
  EXPECT_DOUBLE_EQ(s.FD, kDC);
  EXPECT_DOUBLE_EQ(s.FV, 1.0 / kDC);
  EXPECT_DOUBLE_EQ(s.FH, kR * 1000.0 * kTC);
  EXPECT_DOUBLE_EQ(s.FS, kR * 1000.0);
  EXPECT_NEAR(s.FW, kIdealSpeedAtTc, 1e-12);

  // Argon-like constants: TC 150.687 K, PC 4.863 MPa, DC 13.40742965 mol/dm3.
  fill_fluid(run.app->store, 150.687, 4.863, 13.40742965);
  FACT(*run.app);
  EXPECT_DOUBLE_EQ(temperature_to_internal(s, 0.5), 0.5 * 150.687);
  EXPECT_DOUBLE_EQ(pressure_to_internal(s, 2.0), 2.0 * 4.863);
  EXPECT_DOUBLE_EQ(s.FD, 13.40742965);
  EXPECT_DOUBLE_EQ(s.FV, 1.0 / 13.40742965);
  EXPECT_DOUBLE_EQ(s.FH, kR * 1000.0 * 150.687);
  // The ideal-gas speed scales with sqrt(TC).
  EXPECT_NEAR(s.FW, kIdealSpeedAtTc * std::sqrt(150.687 / kTC), 1e-11);
}

// The load must not ask for another file name.
class NoKeyboard final : public LineSource {
 public:
  std::string read_line() override { throw std::runtime_error("the reader asked the keyboard"); }
};

TEST(UnitFactors, DimensionlessUnitsOfTheShippedNitrogen) {
  Session run;
  NoKeyboard keyboard;
  READREF(run.app->store, 1, "Nitrogen", keyboard);
  run.out.str("");  // the reader says where it found the file
  set_unit_system(run.s(), 4);
  FACT(*run.app);
  const Settings& s = run.s();
  // Published critical point: 126.192 K, 3.3958 MPa, 313.3 kg/m3 at
  // 28.01348 g/mol.
  EXPECT_DOUBLE_EQ(temperature_to_internal(s, 1.0), 126.192);
  EXPECT_DOUBLE_EQ(pressure_to_internal(s, 1.0), 3.3958);
  EXPECT_NEAR(s.FD, 313.3 / 28.01348, 1e-12);
  EXPECT_NEAR(s.FS, 8.31451, 1e-12);  // J/(mol K) per R
  // Cp0/R at Tc from the published ideal part (a1 = 2.5 ln tau, the
  // tau^-1, tau^-2, tau^-3 terms and one Planck-Einstein term):
  // 3.5004610288257494, so sqrt(R/M Tc Cp0/Cv0) = 228.98302518378492 m/s.
  EXPECT_NEAR(s.FW, 228.98302518378492, 1e-9);
  EXPECT_EQ(run.out.str(), "");
}

TEST(UnitFactors, ReferenceSpeedOfAHelmholtzFormIdealPart) {
  // alpha_0 = 2.5 ln(tau) + 3 + 4 tau: Cv0/R = 2.5, so Cp0/R = 3.5 as for
  // the heat-capacity form of the other tests.
  Session run;
  Component& c = run.app->store.slot[0];
  c.ICP0 = 100;
  c.NCP0 = 3;
  c.CP0A[0] = 1001.0, c.CP0B[0] = 2.5;
  c.CP0A[1] = 0.0, c.CP0B[1] = 3.0;
  c.CP0A[2] = 1.0, c.CP0B[2] = 4.0;
  run.s().uname(7) = "---";
  FACT(*run.app);
  EXPECT_NEAR(run.s().FW, kIdealSpeedAtTc, 1e-11);
}

TEST(UnitFactors, HeatCapacityIsEvaluatedOnlyForTheReducedSpeed) {
  Session run;
  run.app->store.slot[0].ICP0 = 0;  // no valid Cp0 type: evaluating it stops
  for (const char* name : {"m/s", "ft/s"}) {
    run.s().uname(7) = name;
    EXPECT_NO_THROW(FACT(*run.app)) << name;
  }
  run.s().uname(7) = "---";
  EXPECT_THROW(FACT(*run.app), Stop);
}

// ------------------------------------------------------------ unknown names

struct UnknownCase {
  Q quantity;
  const char* name;
  const char* message;
};
void PrintTo(const UnknownCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class UnknownName : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownName, IsReportedWaitedOnAndLeavesTheFactor) {
  const UnknownCase& c = GetParam();
  for (const bool screen : {true, false}) {
    Session run("\nnext\n");
    run.s().SCREEN = screen;
    run.s().uname(entry_of(c.quantity)) = c.name;
    Settings& s = run.s();
    factor_of(s, c.quantity) = 7.25;
    s.POFF = 3.5;
    s.TOFF = 4.5;
    FACT(*run.app);
    EXPECT_EQ(factor_of(s, c.quantity), 7.25) << c.name;
    // The offset of the unknown quantity stays; the other is set as usual.
    EXPECT_EQ(s.POFF, c.quantity == Q::P ? 3.5 : 0.0);
    EXPECT_EQ(s.TOFF, c.quantity == Q::T ? 4.5 : 0.0);
    // The message whatever SCREEN says; the prompt of the wait only with it.
    std::string shown = "\n" + std::string(c.message);
    if (screen) shown += "\n\nPress <Enter> to continue ... ";
    EXPECT_EQ(run.out.str(), shown) << c.name;
    EXPECT_EQ(run.unread(), "next\n") << "one line read by the wait";
  }
}

INSTANTIATE_TEST_SUITE_P(
    UnitFactors, UnknownName,
    ::testing::Values(UnknownCase{Q::T, "k", "Temperature units do not exist."},
                      UnknownCase{Q::T, " K", "Temperature units do not exist."},
                      UnknownCase{Q::P, "mpa", "Pressure units do not exist."},
                      UnknownCase{Q::P, "MPa  gage", "Pressure units do not exist."},
                      UnknownCase{Q::D, "kg/m^3", "Density units do not exist."},
                      UnknownCase{Q::V, "cm3/mol", "Volume units do not exist."},
                      UnknownCase{Q::H, "kj/kg", "Enthalpy units do not exist."},
                      UnknownCase{Q::S, "J/mol-k", "Entropy units do not exist."},
                      UnknownCase{Q::W, "mph", "Speed units do not exist."},
                      UnknownCase{Q::VIS, "Pa s", "Viscosity units do not exist."},
                      UnknownCase{Q::THC, "mW/mK", "Thermal conductivity units do not exist."},
                      UnknownCase{Q::ST, "", "Surface Tension units do not exist."}));

TEST(UnitFactors, UnknownNamesAreReportedInQuantityOrderAndTheRestIsSet) {
  Session run("\n\n");
  Settings& s = run.s();
  set_unit_system(s, 3);
  s.uname(12) = "dyn/cm";
  s.uname(1) = "PSIA";
  s.FP = 2.0;
  FACT(*run.app);
  const std::string out = run.out.str();
  const auto pressure = out.find("\nPressure units do not exist.");
  const auto tension = out.find("\nSurface Tension units do not exist.");
  ASSERT_NE(pressure, std::string::npos);
  ASSERT_NE(tension, std::string::npos);
  EXPECT_LT(pressure, tension);
  EXPECT_EQ(run.unread(), "");  // one wait each
  EXPECT_EQ(s.FP, 2.0);
  EXPECT_NEAR(s.FT, 5.0 / 9.0, 1e-16);
  EXPECT_EQ(s.TOFF, 459.67);
  EXPECT_NEAR(s.FD, 16.018463373960138 / kWM, 1e-15);
  EXPECT_NEAR(s.FTHC, 8006.7989074689, 1e-10);
}

TEST(UnitFactors, PresetSystemsNameEveryEntry) {
  Settings s;
  for (int system = 1; system <= NUM_UNIT_SYSTEMS; ++system) {
    set_unit_system(s, system);
    for (int entry = 1; entry <= NUM_UNIT_ENTRIES; ++entry) EXPECT_FALSE(s.uname(entry).blank()) << system;
  }
  EXPECT_THROW(unit_system_names(0), std::out_of_range);
  EXPECT_THROW(unit_system_names(5), std::out_of_range);
}

}  // namespace
}  // namespace norvante
