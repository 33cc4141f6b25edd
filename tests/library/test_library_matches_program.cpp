// The library and the interactive program give the same numbers: for a
// sample of states, the built program is run on the same inputs, and its
// result lines (the default display: P, T, D, H, S, Cv, W in the SI molar
// units) must be the library's values in the program's field format.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "norvante/norvante.hpp"
#include "output/value_format.hpp"
#include "support/program_run.hpp"

namespace norvante {
namespace {

using testing_support::run_norvante;

struct ProgramCase {
  const char* what;
  const char* menu_number;  // at the fluids menu
  const char* fluid;        // as the library loads it
  const char* option;       // the single-point menu key
  Input input;
  double a, b;              // in the program's SI molar units (MPa, K, mol/dm3, J/mol, J/(mol K))
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.what; }

std::string number(double x) {
  std::ostringstream s;
  s.precision(17);
  s << x;
  return s.str();
}

// The line as the screen shows it: the label and the fields of P, T, D, H,
// S, Cv and W, less the first column (carriage control).
std::string screen_line(const std::string& label, const State& s, bool two_phase_mixture) {
  std::string line = label;
  line.resize(FIELD_WIDTH, ' ');
  for (Variable v : {Variable::PRESSURE, Variable::TEMPERATURE, Variable::DENSITY, Variable::ENTHALPY,
                     Variable::ENTROPY}) {
    line += FORMT(s.get(v));
  }
  for (Variable v : {Variable::CV, Variable::SPEED_OF_SOUND}) {
    line += two_phase_mixture ? "   UND    " : FORMT(s.get(v));
  }
  return line.substr(1);
}

bool shows_line(const std::string& screen, const std::string& line) {
  return screen.find("\n" + line + "\n") != std::string::npos;
}

class LibraryMatchesProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(LibraryMatchesProgram, SameSixDigits) {
  const ProgramCase& c = GetParam();
  Fluid fluid = Fluid::load(c.fluid, Units::system(UnitSystem::SI_MOLAR));
  const State state = fluid.state(c.input, c.a, c.b);

  std::string script = std::string("x\nnul\n") + c.menu_number + "\n1\n1\n" + c.option + "\n" + number(c.a) + "\n";
  if (c.input != Input::TSAT && c.input != Input::PSAT && c.input != Input::DSAT) script += number(c.b) + "\n";
  script += "0\n0\n5\n";
  const auto run = run_norvante(script);
  ASSERT_EQ(run.status, 0) << run.err;

  if (state.phase() == Phase::TWO_PHASE) {
    ASSERT_NE(state.liquid(), nullptr);
    ASSERT_NE(state.vapor(), nullptr);
    EXPECT_TRUE(shows_line(run.out, screen_line(" Liquid", *state.liquid(), false)))
        << screen_line(" Liquid", *state.liquid(), false) << "\n" << run.out.substr(run.out.size() - 2000);
    EXPECT_TRUE(shows_line(run.out, screen_line(" Vapor", *state.vapor(), false)))
        << screen_line(" Vapor", *state.vapor(), false);
    if (state.quality()) {
      char label[16];
      std::snprintf(label, sizeof label, " X=%6.4f", *state.quality());
      EXPECT_TRUE(shows_line(run.out, screen_line(label, state, true))) << screen_line(label, state, true);
    }
  } else {
    EXPECT_TRUE(shows_line(run.out, screen_line("", state, false)))
        << screen_line("", state, false) << "\n" << run.out.substr(run.out.size() - 2000);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sample, LibraryMatchesProgram,
    ::testing::Values(ProgramCase{"nitrogen gas, P,T", "12", "nitrogen", "1", Input::PT, 0.1, 300},
                      ProgramCase{"nitrogen liquid, P,T", "12", "nitrogen", "1", Input::PT, 10, 100},
                      ProgramCase{"nitrogen supercritical, T,D", "12", "N2", "5", Input::TD, 400, 12.5},
                      ProgramCase{"methane, P,H", "10", "methane", "3", Input::PH, 5, 9000},
                      ProgramCase{"argon, P,S", "2", "argon", "4", Input::PS, 2, 100},
                      ProgramCase{"helium dense, D,S", "7", "helium", "8", Input::DS, 86.117, -1.0533},
                      ProgramCase{"nitrogen two-phase, T,D", "12", "nitrogen", "5", Input::TD, 80, 5},
                      ProgramCase{"nitrogen two-phase, D,H", "12", "nitrogen", "7", Input::DH, 5, -3067.9},
                      ProgramCase{"oxygen, T,x", "13", "oxygen", "11", Input::TX, 120, 0.3},
                      ProgramCase{"ethane saturation, TSAT", "5", "ethane", "9", Input::TSAT, 200, 0},
                      ProgramCase{"xenon compressed liquid, P,T", "15", "xenon", "1", Input::PT, 5, 163.4}));

}  // namespace
}  // namespace norvante
