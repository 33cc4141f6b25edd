// The library's interface: loading by name and alias, the exceptions of a
// missing fluid and a bad file (the caller goes on), each kind of
// rejection with its words and range, units by name and the preset
// systems, ideal-gas mode, and the fluid's information.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "norvante/norvante.hpp"

namespace norvante {
namespace {

// Loaded on the first call and shared by the tests after that. The reference is const, so a test
// that computes states or changes units or ideal-gas mode works on its own copy and cannot disturb
// the others; info() and ideal_gas() are read from it directly.
const Fluid& nitrogen() {
  static const Fluid n2 = Fluid::load("Nitrogen");
  return n2;
}

// ------------------------------------------------------------ loading

struct AliasCase {
  const char* name;
  const char* fluid;  // the fluid name the reference file gives
};
// googletest finds this overload through the argument's namespace and prints the alias in its
// output instead of the bytes of the struct.
void PrintTo(const AliasCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class Alias : public ::testing::TestWithParam<AliasCase> {};

TEST_P(Alias, LoadsTheShippedFluid) {
  const Fluid f = Fluid::load(GetParam().name);
  EXPECT_EQ(f.info().name, GetParam().fluid);
}

// The spellings vary letter case, formula against name, and the separator: "carbon dioxide",
// "carbon_dioxide", "R744" and "r-744" must all end at one fluid. "H2" and "pH2" differ by a
// single letter and must stay two fluids.
INSTANTIATE_TEST_SUITE_P(
    Names, Alias,
    ::testing::Values(AliasCase{"Nitrogen", "Nitrogen"}, AliasCase{"nitrogen", "Nitrogen"}, AliasCase{"N2", "Nitrogen"},
                      AliasCase{"n2", "Nitrogen"}, AliasCase{"Argon", "Argon"}, AliasCase{"AR", "Argon"},
                      AliasCase{"carbon monoxide", "Carbon Monoxide"}, AliasCase{"Carbon Monoxide", "Carbon Monoxide"},
                      AliasCase{"CO", "Carbon Monoxide"}, AliasCase{"deuterium", "Deuterium"},
                      AliasCase{"D2", "Deuterium"}, AliasCase{"ethane", "Ethane"}, AliasCase{"C2H6", "Ethane"},
                      AliasCase{"fluorine", "Fluorine"}, AliasCase{"F2", "Fluorine"}, AliasCase{"helium", "Helium"},
                      AliasCase{"He", "Helium"}, AliasCase{"hydrogen", "Hydrogen"}, AliasCase{"H2", "Hydrogen"},
                      AliasCase{"normal-hydrogen", "Hydrogen"}, AliasCase{"krypton", "Krypton"},
                      AliasCase{"Kr", "Krypton"}, AliasCase{"methane", "Methane"}, AliasCase{"CH4", "Methane"},
                      AliasCase{"neon", "Neon"}, AliasCase{"Ne", "Neon"}, AliasCase{"oxygen", "Oxygen"},
                      AliasCase{"O2", "Oxygen"}, AliasCase{"parahydrogen", "Parahydrogen"},
                      AliasCase{"Parahyd", "Parahydrogen"}, AliasCase{"pH2", "Parahydrogen"},
                      AliasCase{"para-hydrogen", "Parahydrogen"}, AliasCase{"xenon", "Xenon"},
                      AliasCase{"Xe", "Xenon"}, AliasCase{"air", "Air"}, AliasCase{"AIR", "Air"},
                      AliasCase{"Water", "Water"}, AliasCase{"water", "Water"}, AliasCase{"H2O", "Water"},
                      AliasCase{"h2o", "Water"}, AliasCase{"steam", "Water"}, AliasCase{"Steam", "Water"},
                      AliasCase{"CO2", "Carbon Dioxide"}, AliasCase{"co2", "Carbon Dioxide"},
                      AliasCase{"carbon dioxide", "Carbon Dioxide"}, AliasCase{"Carbon Dioxide", "Carbon Dioxide"},
                      AliasCase{"carbon_dioxide", "Carbon Dioxide"}, AliasCase{"R744", "Carbon Dioxide"},
                      AliasCase{"r-744", "Carbon Dioxide"}, AliasCase{"ammonia", "Ammonia"},
                      AliasCase{"AMMONIA", "Ammonia"}, AliasCase{"NH3", "Ammonia"}, AliasCase{"nh3", "Ammonia"},
                      AliasCase{"R717", "Ammonia"}, AliasCase{"R-717", "Ammonia"}));

// The fixture has no melting line while the shipped nitrogen has one, so has_melting_line being
// false shows that the path was followed and not matched to a shipped name.
TEST(Load, APathLoadsThatFile) {
  const std::string path = std::string(NORVANTE_TEST_FIXTURES) + "/fluids/N2NoMelt";
  const Fluid f = Fluid::load(path);
  EXPECT_EQ(f.info().file, std::filesystem::absolute(path).string());
  EXPECT_FALSE(f.info().has_melting_line);
}

TEST(Load, AMissingFluidThrowsTheShippedNamesAndTheCallerGoesOn) {
  try {
    (void)Fluid::load("unobtainium");
    // FAIL() records a fatal failure and returns from the test, so the checks below the handlers
    // run only when the expected exception came.
    FAIL() << "no exception";
  } catch (const FluidNotFound& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("\"unobtainium\""), std::string::npos) << what;
    // The count changes with the set of shipped fluids: adding one means raising it here. The
    // alias table above names the same 18 fluids.
    ASSERT_EQ(e.shipped().size(), 18u);
    for (const std::string& name : e.shipped()) {
      EXPECT_NE(what.find(name), std::string::npos) << name;
      EXPECT_NO_THROW((void)Fluid::load(name)) << name;  // each listed name loads
    }
  }
  // An empty name counts as a fluid that was not found, not as a file that cannot be read.
  EXPECT_THROW((void)Fluid::load(""), FluidNotFound);
  // The caller is still running and can load and compute.
  EXPECT_NEAR(Fluid::load("N2").state(Input::PT, 101325.0, 300.0).D(), 40.6, 0.1);
}

// The file is found but one number in it does not parse, so the exception is FluidFileError, not
// FluidNotFound. The message is tested by fragments because the path before the file name depends
// on where the tests are.
TEST(Load, ABadFileThrowsTheReadersMessageAndTheCallerGoesOn) {
  const std::string path = std::string(NORVANTE_TEST_FIXTURES) + "/fluids/N2BadNumber";
  try {
    (void)Fluid::load(path);
    FAIL() << "no exception";
  } catch (const FluidFileError& e) {
    const std::string what = e.what();
    // The file, the line and the cause, as the program says them.
    EXPECT_NE(what.find("N2BadNumber"), std::string::npos) << what;
    // Tied to the fixture's layout: a line added or removed above the bad number moves this.
    EXPECT_NE(what.find("LINE 49"), std::string::npos) << what;
    EXPECT_NE(what.find("\"11.18x\""), std::string::npos) << what;
  }
  EXPECT_NO_THROW((void)Fluid::load("nitrogen").state(Input::TSAT, 77.0));
}

// ------------------------------------------------------------ rejections

struct RejectionCase {
  const char* what;
  const char* fluid;
  Input input;
  // In the default units of Fluid::load: Pa, K, mol/m3 and J/mol, in the order of the input code.
  // For TSAT, which takes one value, b is 0.
  double a, b;
  RejectionKind kind;
  const char* message;
  // Counted from 1 in the order of the input code: for PT, 1 is the pressure and 2 the
  // temperature. Cases of another kind leave it and the range at 0, and the test does not compare
  // them.
  int which = 0;                // INPUT_OUT_OF_RANGE: the refused input
  // Converted from the file's units: 1e-6 MPa becomes 1 Pa, and 46.9846284 mol/dm3 becomes
  // 46.9846284e3 mol/m3. The range belongs to the input pair, not to the quantity alone: a
  // temperature reaches 2000 K for TS but only the critical 126.192 K for TSAT.
  double lower = 0, upper = 0;  // its range, SI base units
};
void PrintTo(const RejectionCase& c, std::ostream* os) { *os << c.what; }

class Rejected : public ::testing::TestWithParam<RejectionCase> {};

// Runs each case through both ways of asking: try_state() returns the rejection as a value,
// state() throws it, and kind and words must agree.
TEST_P(Rejected, SaysWhyWithTheProgramsWords) {
  const RejectionCase& c = GetParam();
  Fluid f = Fluid::load(c.fluid);
  const StateResult r = f.try_state(c.input, c.a, c.b);
  // Has to stop the test here, since std::get on a result that holds a State would throw
  // std::bad_variant_access.
  ASSERT_TRUE(std::holds_alternative<Rejection>(r));
  const Rejection& no = std::get<Rejection>(r);
  EXPECT_EQ(no.kind, c.kind);
  EXPECT_EQ(no.message, c.message);
  if (c.kind == RejectionKind::INPUT_OUT_OF_RANGE) {
    EXPECT_EQ(no.input, c.which);
    // The extra 1e-12 is for a lower bound of zero, as for the quality, where a purely relative
    // tolerance would demand an exact match. The upper bounds in the table are all nonzero and
    // need no such floor.
    EXPECT_NEAR(no.lower, c.lower, 1e-9 * std::fabs(c.lower) + 1e-12);
    EXPECT_NEAR(no.upper, c.upper, 1e-9 * std::fabs(c.upper));
  }
  // state() throws the same rejection.
  try {
    (void)f.state(c.input, c.a, c.b);
    FAIL() << "no exception";
  } catch (const StateError& e) {
    EXPECT_EQ(e.rejection().kind, c.kind);
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// Nitrogen: 63.151 K to 2000 K, 1e-6 MPa to 2200 MPa, 1e-9 to 46.9846284
// mol/dm3 (the file's range); the triple point 63.151 K, the critical point
// 126.192 K.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Rejected,
    ::testing::Values(
        RejectionCase{"pressure above the range", "N2", Input::PT, 3000e6, 300, RejectionKind::INPUT_OUT_OF_RANGE,
                      " *** PRESSURE OUT OF BOUNDS ***", 1, 1.0, 2200e6},
        RejectionCase{"temperature below the range", "N2", Input::PT, 1e5, 50, RejectionKind::INPUT_OUT_OF_RANGE,
                      " *** TEMPERATURE OUT OF BOUNDS ***", 2, 63.151, 2000},
        RejectionCase{"density above the range", "N2", Input::TD, 300, 50e3, RejectionKind::INPUT_OUT_OF_RANGE,
                      " *** DENSITY OUT OF BOUNDS ***", 2, 1e-6, 46.9846284e3},
        RejectionCase{"temperature not a number", "N2", Input::TS, NAN, 100,
                      RejectionKind::INPUT_OUT_OF_RANGE, " *** TEMPERATURE OUT OF BOUNDS ***", 1, 63.151, 2000},
        RejectionCase{"saturation temperature above critical", "N2", Input::TSAT, 130, 0,
                      RejectionKind::INPUT_OUT_OF_RANGE, " *** TEMPERATURE OUT OF BOUNDS ***", 1, 63.151, 126.192},
        RejectionCase{"quality above one", "N2", Input::TX, 100, 1.5, RejectionKind::INPUT_OUT_OF_RANGE,
                      " *** QUALITY OUT OF BOUNDS ***", 2, 0, 1},
        RejectionCase{"liquid above the melting line", "N2", Input::PT, 1000e6, 100, RejectionKind::SOLID,
                      " *** INPUTS ARE OUT OF BOUNDS ***"},
        RejectionCase{"enthalpy above every state at that pressure", "N2", Input::PH, 1e5, 1e7,
                      RejectionKind::NO_STATE, " *** ENTHALPY OUT OF BOUNDS ***"},
        RejectionCase{"quality of air", "Air", Input::TX, 80, 0.5, RejectionKind::QUALITY_UNDEFINED,
                      " *** A MIXTURE STATE AT A GIVEN QUALITY IS NOT AVAILABLE FOR THIS FLUID ***"},
        RejectionCase{"quality of air at a pressure", "Air", Input::PX, 1e5, 0.5, RejectionKind::QUALITY_UNDEFINED,
                      " *** A MIXTURE STATE AT A GIVEN QUALITY IS NOT AVAILABLE FOR THIS FLUID ***"}));

TEST(Rejection, TheRangeIsInTheFluidsUnits) {
  Fluid f = Fluid::load("N2", Units::system(UnitSystem::ENGINEERING));
  // 14.7 psia is within the range and -400 F is 33.15 K, below the triple point, so the second
  // input is the one refused.
  const Rejection no = std::get<Rejection>(f.try_state(Input::PT, 14.7, -400.0));  // psia, F
  EXPECT_EQ(no.input, 2);
  // 63.151 K is 113.6718 on the Rankine scale, less 459.67 gives -345.9982 F. The upper limit
  // works out to 3140.33 F in the same way.
  EXPECT_NEAR(no.lower, 63.151 * 1.8 - 459.67, 1e-9);
  EXPECT_NEAR(no.upper, 2000 * 1.8 - 459.67, 1e-9);
}

TEST(IdealGas, HasNoSaturationAndThePressureOfTheIdealGas) {
  // A copy, because set_ideal_gas() changes the Fluid it is called on.
  Fluid f = nitrogen();
  f.set_ideal_gas(true);
  EXPECT_TRUE(f.ideal_gas());
  const State s = f.state(Input::TD, 300.0, 40.0);  // K, mol/m3
  // D R T with D in mol/m3 and R in J/(mol K) gives Pa directly, about 99.8 kPa here.
  EXPECT_NEAR(s.P(), 40.0 * f.info().gas_constant * 300.0, 1e-9 * s.P());
  EXPECT_NEAR(s.get("z"), 1.0, 1e-14);
  // 100 K lies inside the real fluid's saturation range, so the kind must be NO_STATE and not
  // INPUT_OUT_OF_RANGE: the value is fine, but the ideal gas has no saturation line.
  EXPECT_EQ(std::get<Rejection>(f.try_state(Input::TSAT, 100.0)).kind, RejectionKind::NO_STATE);
  // The original is the real fluid still.
  EXPECT_FALSE(nitrogen().ideal_gas());
  // The real z must be off 1 by more than 1e-5, far beyond the 1e-14 allowed to the ideal gas
  // above, so the two modes cannot be mistaken for each other.
  EXPECT_GT(std::fabs(Fluid(nitrogen()).state(Input::TD, 300.0, 40.0).get("z") - 1.0), 1e-5);
}

// ------------------------------------------------------------ units

TEST(Units, SiBaseUnitsAreTheProgramsUnitsScaled) {
  // Computes one state in both unit systems and compares value by value, so each factor below is
  // the ratio of the two units. Inputs are scaled too: 2.0e6 Pa and 2.0 MPa are the same pressure.
  Fluid si = nitrogen();
  Fluid program = Fluid::load("N2", Units::system(UnitSystem::SI_MOLAR));  // MPa, mol/dm3, mW/m-K, dyne/cm
  const State a = si.state(Input::PT, 2.0e6, 110.0);
  const State b = program.state(Input::PT, 2.0, 110.0);
  EXPECT_NEAR(a.P(), b.P() * 1e6, 1e-6);
  EXPECT_NEAR(a.D(), b.D() * 1e3, 1e-9 * a.D());
  EXPECT_NEAR(a.V(), b.V() * 1e-3, 1e-9 * a.V());
  // Compared exactly, as no factor lies between the two systems here.
  EXPECT_EQ(a.H(), b.H());
  // The tolerance takes the absolute value because EXPECT_NEAR with a negative bound fails even
  // for equal numbers; the same holds below wherever a value may be negative.
  EXPECT_NEAR(a.get(Variable::DP_DT), b.get(Variable::DP_DT) * 1e6, 1e-9 * std::fabs(a.get(Variable::DP_DT)));
  // Pressure over density: 1e6 for MPa to Pa, divided by 1e3 for mol/dm3 to mol/m3, so 1e3 in all.
  EXPECT_NEAR(a.get("dpdd"), b.get("dpdd") * 1e6 / 1e3, 1e-9 * a.get("dpdd"));
  EXPECT_NEAR(a.get("b"), b.get("b") * 1e-3, 1e-12 * std::fabs(a.get("b")));
  // A reciprocal pressure, so the factor is 1e-6 and not 1e6.
  EXPECT_NEAR(a.get("comp_t"), b.get("comp_t") * 1e-6, 1e-9 * a.get("comp_t"));
  EXPECT_NEAR(a.get("jt"), b.get("jt") * 1e-6, 1e-9 * std::fabs(a.get("jt")));
  EXPECT_NEAR(a.get("conductivity"), b.get("conductivity") * 1e-3, 1e-9 * a.get("conductivity"));
}

TEST(Units, MassBasedAndNamedUnits) {
  const double M = nitrogen().info().molar_mass;  // kg/mol
  Fluid molar = nitrogen();
  // Units::si_mass() keeps Pa and K, so the same inputs as for the molar Fluid apply. The preset
  // UnitSystem::SI_MASS is another choice and gives temperatures in degrees Celsius.
  Fluid mass = Fluid::load("nitrogen", Units::si_mass());
  Units named = Units::si();
  // Starts from the SI units and replaces three of them. The quantities are independent: with
  // energy per kilogram the density still stays in mol/m3, which the check of c.D() below relies
  // on.
  named.set(Quantity::PRESSURE, "bar").set(Quantity::TEMPERATURE, "C").set(Quantity::ENERGY, "kJ/kg");
  Fluid custom = Fluid::load("nitrogen", named);
  const State a = molar.state(Input::PT, 1.0e5, 300.0);
  const State b = mass.state(Input::PT, 1.0e5, 300.0);
  const State c = custom.state(Input::PT, 1.0, 300.0 - 273.15);
  // Per mole to per kilogram: amounts per volume are multiplied by M, energies per amount divided
  // by it. At about 40.1 mol/m3 and 0.02801348 kg/mol the density is near 1.12 kg/m3.
  EXPECT_NEAR(b.D(), a.D() * M, 1e-9 * b.D());       // kg/m3
  // The bound is relative without an absolute value, so it relies on the enthalpy being positive
  // at this state.
  EXPECT_NEAR(b.H(), a.H() / M, 1e-9 * b.H());       // J/kg
  EXPECT_NEAR(b.cp(), a.cp() / M, 1e-9 * b.cp());    // J/(kg K)
  EXPECT_NEAR(c.T(), 300.0 - 273.15, 1e-9);
  EXPECT_NEAR(c.P(), 1.0, 1e-12);
  EXPECT_NEAR(c.H(), a.H() / M / 1000, 1e-9 * std::fabs(c.H()));
  EXPECT_NEAR(c.D(), a.D(), 1e-9 * a.D());           // mol/m3 kept
  // An input in the Fluid's units gives the same state.
  EXPECT_NEAR(custom.state(Input::PH, 1.0, c.H()).T(), c.T(), 1e-7);
}

TEST(Units, AnUnknownNameThrowsAndLeavesTheUnits) {
  Fluid f = nitrogen();
  Units bad = Units::si();
  // Setting the unknown name must not throw; it is refused when the units are applied, by
  // set_units() or by load().
  bad.set(Quantity::PRESSURE, "furlong");
  EXPECT_THROW(f.set_units(bad), UnitError);
  // A refused set must leave the old units whole, not partly replaced.
  EXPECT_EQ(f.units().name(Quantity::PRESSURE), "Pa");
  EXPECT_THROW((void)Fluid::load("N2", bad), UnitError);
  EXPECT_NO_THROW(f.set_units(Units::system(UnitSystem::DIMENSIONLESS)));
  // Input and output are both reduced, so 1.0 stands for the critical temperature, 126.192 K for
  // nitrogen, and must come back as 1.0.
  EXPECT_NEAR(f.state(Input::TD, 1.0, 1.0).T(), 1.0, 1e-12);  // T/Tc, D/Dc
}

// ------------------------------------------------------------ states

TEST(State, NamesAndAccessorsAgreeAndUndefinedValuesThrow) {
  Fluid f = nitrogen();
  // Just below the normal boiling point, about 77.35 K, so the state is liquid but not saturated.
  // The surface tension checks below depend on that.
  const State s = f.state(Input::PT, 101325.0, 77.0);
  EXPECT_EQ(s.phase(), Phase::LIQUID);
  EXPECT_EQ(s.get("cp"), s.cp());
  EXPECT_EQ(s.get("CP"), s.cp());
  EXPECT_EQ(s.get("speed_of_sound"), s.w());
  EXPECT_EQ(s.get("density"), s.D());
  // Relies on the enumerators running from 1 to NUM_VARIABLES without gaps. The way there and back
  // also requires each variable to have a name of its own.
  for (int i = 1; i <= NUM_VARIABLES; ++i) {
    const auto v = static_cast<Variable>(i);
    EXPECT_EQ(variable_from_name(variable_name(v)), v);
  }
  // An unknown name is the caller's mistake and throws std::invalid_argument. A known variable
  // without a value at this state is another matter: find() returns empty and get() throws
  // UndefinedProperty.
  EXPECT_THROW((void)s.get("enthalpy_of_love"), std::invalid_argument);
  EXPECT_FALSE(s.find(Variable::SURFACE_TENSION));  // only on the saturated liquid
  EXPECT_THROW((void)s.get(Variable::SURFACE_TENSION), UndefinedProperty);
  const State sat = f.state(Input::TSAT, 77.0);
  // Must stop the test before the saturated liquid is dereferenced below.
  ASSERT_TRUE(sat.liquid());
  EXPECT_GT(sat.liquid()->get("surface_tension"), 0.0);   // N/m
  EXPECT_FALSE(sat.vapor()->find(Variable::SURFACE_TENSION));
  EXPECT_EQ(f.state(Input::PT, 1e7, 200.0).phase(), Phase::SUPERCRITICAL);
  // The temperature alone decides here: 200 K is above the critical 126.192 K, so the phase is
  // SUPERCRITICAL although 1e5 Pa is far below the critical pressure of 3.3958e6 Pa. At 100 K the
  // same pressure gives VAPOR.
  EXPECT_EQ(f.state(Input::PT, 1e5, 200.0).phase(), Phase::SUPERCRITICAL);
  EXPECT_EQ(f.state(Input::PT, 1e5, 100.0).phase(), Phase::VAPOR);
  // Codes are accepted in either letter case. The one for pressure and quality is PX, so PQ is not
  // known.
  for (std::string_view code : {"PT", "pd", "Tsat", "dsat"}) EXPECT_TRUE(input_from_code(code)) << code;
  EXPECT_FALSE(input_from_code("PQ"));
  EXPECT_EQ(input_code(Input::PX), "PX");
}

// Air is a mixture, so at one temperature the bubble and dew pressures differ and a pressure
// between them lies inside the dome. The state then reports TWO_PHASE and its two sides, but no
// quality and no single density.
TEST(State, AirInsideItsDomeHasTwoSidesAndNoQuality) {
  Fluid air = Fluid::load("air", Units::system(UnitSystem::SI_MOLAR));
  const State sat = air.state(Input::TSAT, 80.0);
  const double P = 0.5 * (sat.liquid()->P() + sat.vapor()->P());  // between dew and bubble pressure
  const State s = air.state(Input::PT, P, 80.0);
  EXPECT_EQ(s.phase(), Phase::TWO_PHASE);
  EXPECT_FALSE(s.quality());
  ASSERT_TRUE(s.liquid() && s.vapor());
  // The sides keep their own saturation pressures, bubble above dew, instead of both taking the
  // pressure that was asked for.
  EXPECT_GT(s.liquid()->P(), s.vapor()->P());
  EXPECT_THROW((void)s.D(), UndefinedProperty);
}

// With the default units the values are in SI base units: 11183.9 mol/m3 is 11.1839 mol/dm3, and
// 2200e6 Pa is the file's 2200 MPa.
TEST(Info, NamesTheFluidItsPointsAndItsReferences) {
  const FluidInfo n2 = nitrogen().info();
  EXPECT_EQ(n2.name, "Nitrogen");
  EXPECT_NEAR(n2.molar_mass, 0.02801348, 1e-12);
  EXPECT_NEAR(n2.critical_temperature, 126.192, 1e-9);
  EXPECT_NEAR(n2.critical_pressure, 3.3958e6, 1e-3);
  EXPECT_NEAR(n2.critical_density, 11183.901464580623, 1e-6);
  EXPECT_NEAR(n2.triple_temperature, 63.151, 1e-9);
  EXPECT_NEAR(n2.max_pressure, 2200e6, 1);
  EXPECT_TRUE(n2.has_melting_line);
  EXPECT_TRUE(n2.has_transport);
  // Stops the test before the list is indexed. The order matters as well: the equation of state
  // comes first, then the melting line.
  ASSERT_EQ(n2.references.size(), 2u);
  EXPECT_EQ(n2.references[0].what, "equation of state");
  EXPECT_EQ(n2.references[0].text.substr(0, 5), "Span,");
  EXPECT_NE(n2.references[0].text.find("J. Phys. Chem. Ref. Data 29(6):1361-1433, 2000."), std::string::npos);
  EXPECT_EQ(n2.references[1].what, "melting line");

  // Oxygen: two publications for its equation, none named for its melting line.
  const FluidInfo o2 = Fluid::load("O2").info();
  // The same count as for nitrogen but with another meaning: both entries belong to the equation,
  // so the position in the list does not tell what a reference is for.
  ASSERT_EQ(o2.references.size(), 2u);
  EXPECT_EQ(o2.references[0].text.substr(0, 8), "Schmidt,");
  EXPECT_EQ(o2.references[1].text.substr(0, 8), "Stewart,");
  EXPECT_TRUE(Fluid::load("Methane").info().has_transport);
  // In the Fluid's units.
  EXPECT_NEAR(Fluid::load("N2", Units::system(UnitSystem::SI_MASS)).info().critical_temperature, 126.192 - 273.15,
              1e-9);
}

}  // namespace
}  // namespace norvante
