// Value input and limit check on the shipped nitrogen file: the prompts,
// the conversions from the user's units, the shortcuts "R", "H", "L", the
// bounds messages with their wait, and the check of whole states against
// the range, the melting line and the two-phase dome.
//
// States and saturation values are those of an independent implementation
// of the nitrogen equation (tests/data/shipped_state.tsv, saturation at
// 100.9754 K); melting pressures are those of the published melting
// equation (about 9.2 MPa at 65.151 K, 211 MPa at 100.9754 K).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/carriage_control.hpp"
#include "fluid/reference_file.hpp"
#include "phase/density_solver.hpp"
#include "phase/saturation.hpp"
#include "single_point/value_input.hpp"
#include "store/stop.hpp"
#include "support/screen_text.hpp"

namespace norvante {
namespace {

namespace fs_ = std::filesystem;

using testing_support::shown;

const std::string WAIT = shown({" ", " Press <Enter> to continue ... "});

// The shipped files are found without asking.
class NoKeyboard : public LineSource {
 public:
  std::string read_line() override {
    ADD_FAILURE() << "the reader asked for another name";
    throw Stop("no keyboard in this test");
  }
};

// Loads a reference file once; each test works on its own copy.
const FluidStore& loaded(const std::string& name) {
  static std::vector<std::pair<std::string, std::unique_ptr<FluidStore>>> stores;
  for (const auto& [n, store] : stores)
    if (n == name) return *store;
  auto store = std::make_unique<FluidStore>();
  NullSink sink;
  store->sink = &sink;
  NoKeyboard keyboard;
  READREF(*store, 1, name, keyboard);
  store->sink = nullptr;
  stores.emplace_back(name, std::move(store));
  return *stores.back().second;
}

// Nitrogen with its upper density limit lowered to 20 mol/dm3, below the
// saturated liquid at the lowest temperature: the dome is then tested by
// the saturation densities themselves up to the temperature where the
// saturated liquid reaches 20 mol/dm3.
std::string nitrogen_dense_limit_file() {
  static const std::string path = [] {
    const fs_::path shipped = fs_::path(NORVANTE_TEST_DATA).parent_path().parent_path() / "data" / "fluids";
    std::ifstream in(shipped / "Nitrogen");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string range = "46.9847                2200.0              2000.0              63.151";
    const std::size_t at = text.find(range);
    if (at == std::string::npos) return std::string();
    text.replace(at, range.size(), "20.0                   2200.0              2000.0              63.151");
    const fs_::path file = fs_::path(::testing::TempDir()) / ("N2Dhigh20_" + std::to_string(::getpid()));
    std::ofstream(file) << text;
    return file.string();
  }();
  return path;
}

// The SI molar names; the factors are set per test.
class Session {
 public:
  explicit Session(const std::string& lines, const std::string& fluid = "Nitrogen")
      : in_(lines), app_(std::make_unique<App>(in_, out_)) {
    app_->store = loaded(fluid);
    app_->store.sink = app_.get();
    app_->store.MSGON = true;
    Settings& s = app_->settings;
    s.SCREEN = true;
    const char* names[] = {"MPa", "K", "mol/dm3"};
    for (int e = 1; e <= 3; ++e) s.uname(e) = names[e - 1];
    s.FP = s.FT = s.FD = 1;
  }
  App& app() { return *app_; }
  Settings& settings() { return app_->settings; }
  const Component& fluid() { return app_->store.comp(); }
  std::string out() const { return out_.str(); }
  std::string rest() { return {std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>()}; }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::unique_ptr<App> app_;
};

// Unit systems as factors (internal = (user + offset) x factor).
constexpr double PSI = 0.006894757293168362;
constexpr double C_OFFSET = 273.1500000000001;
constexpr double FIVE_NINTHS = 0.5555555555555556;

struct Units {
  const char* p = "MPa";
  const char* t = "K";
  const char* d = "mol/dm3";
  double FP = 1, POFF = 0, FT = 1, TOFF = 0, FD = 1;
};
const Units SI_MOLAR{};
const Units SI_MASS{"MPa", "C", "kg/m3", 1, 0, 1, C_OFFSET, 1 / 28.01348};
const Units ENGINEERING{"psia", "F", "lbm/ft3", PSI, 0, FIVE_NINTHS, 459.67,
                        (0.45359237 / (0.3048 * 0.3048 * 0.3048)) / 28.01348};
const Units GAUGE{"psig", "R", "mol/dm3", PSI, 0.101325 / PSI, FIVE_NINTHS, 0, 1};
const Units REDUCED{"P/Pc", "T/Tc", "D/Dc", 3.3958, 0, 126.192, 0, 11.183901464580623};
const Units BAR{"bar", "C", "mol/dm3", 0.1, 0, 1, C_OFFSET, 1};

void apply(Session& s, const Units& u) {
  Settings& st = s.settings();
  st.uname(1) = u.p;
  st.uname(2) = u.t;
  st.uname(3) = u.d;
  st.FP = u.FP;
  st.POFF = u.POFF;
  st.FT = u.FT;
  st.TOFF = u.TOFF;
  st.FD = u.FD;
}

// ------------------------------------------------------------------ prompts

struct PromptCase {
  int kind;
  const Units* units;
  std::string prompt;  // the record, "+" in column 1
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.prompt; }

class Prompt : public ::testing::TestWithParam<PromptCase> {};
TEST_P(Prompt, OverwritesTheLineAndWaitsAfterTheArrow) {
  Session s("\n");
  apply(s, *GetParam().units);
  INPUT1(s.app(), GetParam().kind);
  EXPECT_EQ(s.out(), shown({GetParam().prompt}));
  EXPECT_EQ(s.out().front(), '\r');
}
INSTANTIATE_TEST_SUITE_P(
    Kinds, Prompt,
    ::testing::Values(PromptCase{1, &SI_MOLAR, "+ Input Pressure, MPa" + std::string(7, ' ') + "    ====>  "},
                      PromptCase{2, &SI_MOLAR, "+ Input Temperature, K" + std::string(9, ' ') + " ====>  "},
                      PromptCase{3, &SI_MOLAR, "+ Input Density, mol/dm3" + std::string(3, ' ') + "     ====>  "},
                      PromptCase{1, &GAUGE, "+ Input Pressure, psig" + std::string(6, ' ') + "    ====>  "},
                      PromptCase{2, &REDUCED, "+ Input Temperature, T/Tc" + std::string(6, ' ') + " ====>  "},
                      PromptCase{3, &ENGINEERING, "+ Input Density, lbm/ft3" + std::string(3, ' ') + "     ====>  "}));

TEST(Prompt, NotShownWithTheScreenOff) {
  Session s("300\n");
  s.settings().SCREEN = false;
  const InputValue v = INPUT1(s.app(), 2);
  EXPECT_FALSE(v.IBAD);
  EXPECT_EQ(s.out(), "");
}

// -------------------------------------------------------------- conversion

struct ConversionCase {
  int kind;
  const Units* units;
  const char* typed;
  double internal;  // expected value in K, MPa, mol/dm3
};
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.kind << " \"" << c.typed << '"'; }

class Conversion : public ::testing::TestWithParam<ConversionCase> {};
TEST_P(Conversion, ToInternalUnits) {
  const ConversionCase& c = GetParam();
  Session s(std::string(c.typed) + "\nleft\n");
  apply(s, *c.units);
  const InputValue v = INPUT1(s.app(), c.kind);
  EXPECT_FALSE(v.IBAD);
  EXPECT_NEAR(v.VALUE, c.internal, 1e-12 * std::fabs(c.internal));
  EXPECT_EQ(s.rest(), "left\n");  // one line read, no wait
}
INSTANTIATE_TEST_SUITE_P(
    Units, Conversion,
    ::testing::Values(ConversionCase{1, &SI_MOLAR, "1", 1.0}, ConversionCase{1, &BAR, "10", 1.0},
                      ConversionCase{1, &GAUGE, "0", 0.101325}, ConversionCase{1, &GAUGE, "130.3418", 1.0000000761546919},
                      ConversionCase{1, &ENGINEERING, "14.695948775513449", 0.101325},
                      ConversionCase{1, &REDUCED, "2", 6.7916}, ConversionCase{2, &SI_MASS, "26.85", 300.0},
                      ConversionCase{2, &SI_MASS, "0", 273.15}, ConversionCase{2, &ENGINEERING, "80.33", 300.0},
                      ConversionCase{2, &GAUGE, "540", 300.0}, ConversionCase{2, &REDUCED, "2", 252.384},
                      ConversionCase{3, &SI_MASS, "28.01348", 1.0}, ConversionCase{3, &REDUCED, "1", 11.183901464580623},
                      ConversionCase{3, &SI_MOLAR, "1.5E0", 1.5}, ConversionCase{3, &SI_MOLAR, "15d-1", 1.5},
                      ConversionCase{3, &SI_MOLAR, "  1.5", 1.5}, ConversionCase{3, &SI_MOLAR, "1.5,7", 1.5},
                      ConversionCase{3, &SI_MOLAR, "1.5 K", 1.5}, ConversionCase{3, &SI_MOLAR, ".15e1/", 1.5}));

TEST(Conversion, TypedNumberIsRememberedInUserUnits) {
  Session s("26.85\n");
  apply(s, SI_MASS);
  INPUT1(s.app(), 2);
  EXPECT_EQ(s.settings().RLAST, 26.85);
}

// --------------------------------------------------------------- shortcuts

struct LimitCase {
  int kind;
  const Units* units;
  const char* typed;
  bool upper;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.kind << " \"" << c.typed << '"'; }

double limit_of(const Component& c, int kind, bool upper) {
  switch (kind) {
    case 1: return upper ? c.PMAX : c.PMIN;
    case 2: return upper ? c.TMAX : c.TMIN;
    default: return upper ? c.DMAX : c.DMIN;
  }
}

class Shortcut : public ::testing::TestWithParam<LimitCase> {};
TEST_P(Shortcut, GivesTheLimitExactly) {
  const LimitCase& c = GetParam();
  Session s(std::string(c.typed) + "\n");
  apply(s, *c.units);
  s.settings().RLAST = 7.5;
  const InputValue v = INPUT1(s.app(), c.kind);
  EXPECT_FALSE(v.IBAD);
  EXPECT_EQ(v.VALUE, limit_of(s.fluid(), c.kind, c.upper));
  EXPECT_EQ(s.settings().RLAST, 7.5);  // a shortcut is not a typed number
}
INSTANTIATE_TEST_SUITE_P(
    Limits, Shortcut,
    ::testing::Values(LimitCase{2, &SI_MASS, "h", true}, LimitCase{2, &SI_MASS, "l", false},
                      LimitCase{2, &SI_MOLAR, "H", true}, LimitCase{2, &SI_MOLAR, "L", false},
                      LimitCase{2, &ENGINEERING, "H", true}, LimitCase{2, &REDUCED, "h", true},
                      LimitCase{2, &REDUCED, "l", false}, LimitCase{1, &SI_MOLAR, "H", true},
                      LimitCase{1, &BAR, "l", false}, LimitCase{1, &GAUGE, "L", false},
                      LimitCase{1, &GAUGE, "h", true}, LimitCase{1, &REDUCED, "H", true},
                      LimitCase{3, &SI_MASS, "h", true}, LimitCase{3, &ENGINEERING, "L", false},
                      LimitCase{3, &REDUCED, "H", true}, LimitCase{2, &SI_MOLAR, "High", true},
                      LimitCase{2, &SI_MOLAR, "low", false}));

TEST(Shortcut, LimitsOfTheShippedNitrogenFile) {
  Session s("");
  // Range of the file (63.151 K to 2000 K, to 2200 MPa), and the lower
  // limits the reader sets for every fluid.
  EXPECT_EQ(s.fluid().TMIN, 63.151);
  EXPECT_EQ(s.fluid().TMAX, 2000.0);
  EXPECT_EQ(s.fluid().PMAX, 2200.0);
  EXPECT_EQ(s.fluid().PMIN, 1e-6);
  EXPECT_EQ(s.fluid().DMIN, 1e-9);
}

TEST(Shortcut, RecallBeforeAnyNumberIsZeroInUserUnits) {
  Session celsius("R\n");
  apply(celsius, SI_MASS);
  const InputValue t = INPUT1(celsius.app(), 2);
  EXPECT_FALSE(t.IBAD);
  EXPECT_EQ(t.VALUE, C_OFFSET);  // 0 C

  Session kelvin("r\n\n");
  const InputValue k = INPUT1(kelvin.app(), 2);  // 0 K is below the range
  EXPECT_TRUE(k.IBAD);
  EXPECT_NE(kelvin.out().find(shown({" *** TEMPERATURE OUT OF BOUNDS ***"})), std::string::npos);
}

TEST(Shortcut, OneRegisterForAllThreeQuantities) {
  Session s("300\nr\nR\n\n");
  const InputValue p = INPUT1(s.app(), 1);
  const InputValue t = INPUT1(s.app(), 2);
  EXPECT_FALSE(p.IBAD);
  EXPECT_EQ(p.VALUE, 300.0);
  EXPECT_FALSE(t.IBAD);
  EXPECT_EQ(t.VALUE, 300.0);
  const InputValue d = INPUT1(s.app(), 3);  // 300 mol/dm3 is above the range
  EXPECT_TRUE(d.IBAD);
  EXPECT_EQ(s.settings().RLAST, 300.0);
  EXPECT_EQ(s.rest(), "");
}

// ------------------------------------------------------------------ bounds

struct BoundsCase {
  int kind;
  const Units* units;
  const char* typed;
  const char* message;  // "" when the value is accepted
};
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.kind << " \"" << c.typed << '"'; }

const char* const PRESSURE = " *** PRESSURE OUT OF BOUNDS ***";
const char* const TEMPERATURE = " *** TEMPERATURE OUT OF BOUNDS ***";
const char* const DENSITY = " *** DENSITY OUT OF BOUNDS ***";

std::string prompt_of(int kind) {
  switch (kind) {
    case 1: return "+ Input Pressure, MPa" + std::string(7, ' ') + "    ====>  ";
    case 2: return "+ Input Temperature, K" + std::string(9, ' ') + " ====>  ";
    default: return "+ Input Density, mol/dm3" + std::string(3, ' ') + "     ====>  ";
  }
}

// The line after a bounds message: nitrogen's range converted by hand
// into the case's units: 1e-6 MPa (the reader's lowest pressure) to 2200
// MPa, 63.151 to 2000 K from its file, 1e-9 mol/dm3 (the reader's lowest
// density) to the density on the melting line at 2200 MPa, which lies just
// below the file's 46.9847 mol/dm3.
std::string valid_range(int kind, const Units* u) {
  std::string range;
  if (kind == 1) {
    range = u == &SI_MOLAR ? "1e-06 to 2200 MPa" : u == &BAR ? "1e-05 to 22000 bar" : "-14.6958 to 319068 psig";
  } else if (kind == 2) {
    range = u == &SI_MOLAR ? "63.151 to 2000 K" : "-209.999 to 1726.85 C";
  } else {
    range = u == &SI_MOLAR ? "1e-09 to 46.9846 mol/dm3" : "2.80135e-08 to 1316.2 kg/m3";
  }
  return " Valid range: " + range;
}

class Bounds : public ::testing::TestWithParam<BoundsCase> {};
TEST_P(Bounds, MessageRangeAndWaitOutsideTheRangeLimitsIncluded) {
  const BoundsCase& c = GetParam();
  Session s(std::string(c.typed) + "\n\nleft\n");
  apply(s, *c.units);
  const InputValue v = INPUT1(s.app(), c.kind);
  const bool rejected = *c.message != '\0';
  EXPECT_EQ(v.IBAD, rejected);
  if (rejected) {
    EXPECT_EQ(s.out().substr(s.out().find('\n')), shown({c.message, valid_range(c.kind, c.units)}) + WAIT);
    EXPECT_EQ(s.rest(), "left\n");  // the wait took the empty line
  } else {
    EXPECT_EQ(s.out().find('\n'), std::string::npos);
    EXPECT_EQ(s.rest(), "\nleft\n");
  }
}
INSTANTIATE_TEST_SUITE_P(
    Values, Bounds,
    // A value beyond a limit that equals it to its shown digits (six
    // significant, five when negative) is the limit; one further beyond
    // is refused.
    ::testing::Values(BoundsCase{1, &SI_MOLAR, "2200", ""}, BoundsCase{1, &SI_MOLAR, "2200.004", ""},
                      BoundsCase{1, &SI_MOLAR, "2200.006", PRESSURE},
                      BoundsCase{1, &SI_MOLAR, "1e-6", ""}, BoundsCase{1, &SI_MOLAR, "0.9e-6", PRESSURE},
                      BoundsCase{1, &SI_MOLAR, "0", PRESSURE}, BoundsCase{1, &SI_MOLAR, "-1", PRESSURE},
                      BoundsCase{1, &BAR, "22000", ""}, BoundsCase{1, &BAR, "22001", PRESSURE},
                      BoundsCase{1, &GAUGE, "-14.7", PRESSURE},  // below vacuum
                      BoundsCase{2, &SI_MOLAR, "63.151", ""}, BoundsCase{2, &SI_MOLAR, "63.15", TEMPERATURE},
                      BoundsCase{2, &SI_MOLAR, "2000", ""}, BoundsCase{2, &SI_MOLAR, "2000.0001", ""},
                      BoundsCase{2, &SI_MOLAR, "2000.006", TEMPERATURE}, BoundsCase{2, &SI_MOLAR, "63.15096", ""}, BoundsCase{2, &SI_MOLAR, "63.15094", TEMPERATURE},
                      BoundsCase{2, &SI_MASS, "-210.", ""}, BoundsCase{2, &SI_MASS, "-209.999", ""},
                      BoundsCase{2, &SI_MASS, "-210.006", TEMPERATURE},
                      BoundsCase{3, &SI_MOLAR, "47", DENSITY}, BoundsCase{3, &SI_MOLAR, "1e-9", ""},
                      BoundsCase{3, &SI_MOLAR, "0", DENSITY}, BoundsCase{3, &SI_MOLAR, "-1", DENSITY},
                      BoundsCase{3, &SI_MASS, "1400", DENSITY}, BoundsCase{3, &SI_MASS, "1000", ""}));

TEST(Bounds, MessageAndWaitWithTheScreenOff) {
  Session s("5000\n\nleft\n");
  s.settings().SCREEN = false;
  const InputValue v = INPUT1(s.app(), 2);
  EXPECT_TRUE(v.IBAD);
  // No prompt, no "Press <Enter>" text.
  EXPECT_EQ(s.out(), shown({TEMPERATURE, valid_range(2, &SI_MOLAR)}));
  EXPECT_EQ(s.rest(), "left\n");
  EXPECT_EQ(s.settings().RLAST, 5000.0);  // the typed number is remembered even when refused
}

// An empty answer abandons silently; other text that is not a number
// abandons with its message, without a wait.
struct NotANumberCase {
  const char* typed;
  const char* message;  // "" for none
};
void PrintTo(const NotANumberCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class NotANumber : public ::testing::TestWithParam<NotANumberCase> {};
TEST_P(NotANumber, AbandonsWithItsMessageAndNoWait) {
  Session s(std::string(GetParam().typed) + "\nleft\n");
  s.settings().RLAST = 12.0;
  const InputValue v = INPUT1(s.app(), 1);
  EXPECT_TRUE(v.IBAD);
  if (*GetParam().message == '\0') {
    EXPECT_EQ(s.out(), shown({prompt_of(1)}));
  } else {
    EXPECT_EQ(s.out(), shown({prompt_of(1), GetParam().message}));
  }
  EXPECT_EQ(s.rest(), "left\n");
  EXPECT_EQ(s.settings().RLAST, 12.0);
}
INSTANTIATE_TEST_SUITE_P(Texts, NotANumber,
                         ::testing::Values(NotANumberCase{"", ""}, NotANumberCase{"   ", ""},
                                           NotANumberCase{"abc", " *** NOT A NUMBER: abc ***"},
                                           NotANumberCase{" R", " *** NOT A NUMBER: R ***"},
                                           NotANumberCase{" h ", " *** NOT A NUMBER: h ***"},
                                           NotANumberCase{"1..2", " *** NOT A NUMBER: 1..2 ***"},
                                           NotANumberCase{"x1", " *** NOT A NUMBER: x1 ***"},
                                           NotANumberCase{"Inf", " *** NOT A NUMBER: Inf ***"},
                                           NotANumberCase{"nan", " *** NOT A NUMBER: nan ***"}));

TEST(Input, UnknownKindStops) {
  Session s("1\n");
  EXPECT_THROW(INPUT1(s.app(), 4), Stop);
}

TEST(Input, EndOfInputStops) {
  Session s("");
  EXPECT_THROW(INPUT1(s.app(), 1), Stop);
}

// ------------------------------------------------------------------ CKLMTS

struct StateCase {
  const char* what;
  double T, D, P;   // K, mol/dm3, MPa; P = 0: computed
  bool inside;
  double P_expected;  // the pressure returned when inside
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.what; }

class Limits : public ::testing::TestWithParam<StateCase> {};
TEST_P(Limits, AcceptOrZeroTheState) {
  const StateCase& c = GetParam();
  FluidStore fs = loaded("Nitrogen");
  RecordingSink sink;
  fs.sink = &sink;
  const CheckedState r = CKLMTS(fs, c.T, c.D, c.P);
  if (c.inside) {
    EXPECT_EQ(r.T, c.T);
    EXPECT_EQ(r.D, c.D);
    EXPECT_NEAR(r.P, c.P_expected, 1e-9 * c.P_expected);
  } else {
    EXPECT_EQ(r.T, 0.0);
    EXPECT_EQ(r.D, 0.0);
    EXPECT_EQ(r.P, 0.0);
  }
  EXPECT_TRUE(sink.lines.empty()) << sink.lines.front().record;
}

constexpr double T_SAT = 100.97539999975133;
constexpr double P_SAT = 0.8321903879489917;
constexpr double DL_SAT = 24.395495497804628;
constexpr double DV_SAT = 1.2210291161885578;

INSTANTIATE_TEST_SUITE_P(
    Nitrogen, Limits,
    ::testing::Values(
        // Single-phase states: the pressure comes back computed.
        StateCase{"liquid", 94.67149999979279, 25.78718060514094, 0, true, 1.000000000000046},
        StateCase{"gas", 113.57279999962701, 1.2486424136406857, 0, true, 1.0},
        StateCase{"supercritical", 900.0, 6.5012047301949, 0, true, 60.0},
        StateCase{"liquid near the triple point", 65.15100000000001, 30.854294921604954, 0, true,
                  3.0562204001815227},
        StateCase{"given pressure kept", 94.67149999979279, 25.78718060514094, 1.0, true, 1.0},
        // No state.
        StateCase{"zero temperature", 0, 25.0, 1.0, false, 0}, StateCase{"zero density", 300, 0, 1.0, false, 0},
        // The range, limits included.
        StateCase{"below the lowest temperature", 63.15, 30.9, 1.0, false, 0},
        StateCase{"above the highest temperature", 2000.001, 1.0, 10.0, false, 0},
        StateCase{"at the highest temperature", 2000.0, 1.0, 10.0, true, 10.0},
        StateCase{"above the highest pressure", 900.0, 20.0, 2200.01, false, 0},
        StateCase{"at the highest pressure", 900.0, 20.0, 2200.0, true, 2200.0},
        StateCase{"below the lowest pressure", 300.0, 1e-5, 0.9e-6, false, 0},
        StateCase{"above the highest density", 300.0, 47.5, 1000.0, false, 0},
        StateCase{"below the lowest density", 300.0, 0.9e-9, 1e-5, false, 0},
        // The melting line.
        StateCase{"solid above the melting pressure", T_SAT, 30.0, 300.0, false, 0},
        StateCase{"liquid below the melting pressure", T_SAT, 30.0, 150.0, true, 150.0},
        StateCase{"computed pressure above the melting line", 65.15100000000001, 31.554294921604954, 0, false, 0},
        // The dome: every state between the ancillary densities widened by
        // 5 % has its saturation computed, so a state just inside a
        // saturated density is refused and one just outside kept.
        StateCase{"inside the dome", T_SAT, 10.0, P_SAT, false, 0},
        StateCase{"inside the dome near the liquid", T_SAT, 0.9 * DL_SAT, P_SAT, false, 0},
        StateCase{"inside the dome near the vapour", T_SAT, 1.1 * DV_SAT, P_SAT, false, 0},
        StateCase{"inside the dome within 5 % of the vapour", T_SAT, 1.03 * DV_SAT, P_SAT, false, 0},
        StateCase{"inside the dome within 5 % of the liquid", T_SAT, 0.97 * DL_SAT, P_SAT, false, 0},
        StateCase{"inside the dome by 1e-6 of the liquid", T_SAT, (1 - 1e-6) * DL_SAT, P_SAT, false, 0},
        StateCase{"outside the dome within 5 % of the vapour", T_SAT, 0.97 * DV_SAT, 0.8, true, 0.8},
        StateCase{"outside the dome within 5 % of the liquid", T_SAT, 1.03 * DL_SAT, 10.0, true, 10.0},
        StateCase{"on the saturated liquid", T_SAT, DL_SAT, P_SAT, true, P_SAT},
        StateCase{"on the saturated vapour", T_SAT, DV_SAT, P_SAT, true, P_SAT},
        StateCase{"below the critical temperature at a pressure above the critical", 120.0, 10.0, 3.5, true, 3.5},
        StateCase{"above the critical temperature", 130.0, 10.0, 3.0, true, 3.0}));

// The verdict names what a refused state broke: a pressure or a density
// above its range apart from the other limits, the melting line, the dome.
TEST(LimitVerdicts, NameTheLimitThatIsBroken) {
  struct Case {
    const char* what;
    double T, D, P;  // K, mol/dm3, MPa; P = 0: computed
    LimitVerdict verdict;
  };
  const Case cases[] = {
      {"given pressure above the range", 900.0, 20.0, 2200.01, LimitVerdict::ABOVE_PRESSURE_RANGE},
      {"computed pressure above the range", 2000.0, 38.0, 0, LimitVerdict::ABOVE_PRESSURE_RANGE},
      {"density above the range", 300.0, 47.5, 1000.0, LimitVerdict::ABOVE_DENSITY_RANGE},
      {"pressure below the range", 300.0, 1e-5, 0.9e-6, LimitVerdict::OUT_OF_RANGE},
      {"temperature above the range", 2000.001, 1.0, 10.0, LimitVerdict::OUT_OF_RANGE},
      {"density below the range", 300.0, 0.9e-9, 1e-5, LimitVerdict::OUT_OF_RANGE},
      {"solid", T_SAT, 30.0, 300.0, LimitVerdict::SOLID},
      {"inside the dome", T_SAT, 10.0, P_SAT, LimitVerdict::TWO_PHASE},
      {"liquid", T_SAT, 30.0, 150.0, LimitVerdict::INSIDE},
  };
  FluidStore fs = loaded("Nitrogen");
  RecordingSink sink;
  fs.sink = &sink;
  for (const Case& c : cases) EXPECT_EQ(check_limits(fs, c.T, c.D, c.P).verdict, c.verdict) << c.what;
  EXPECT_TRUE(sink.lines.empty());
}

// Xenon's range ends on its melting line (about 5.25 MPa at 163.4 K):
// compressed liquid below it is a state, what lies above it is not.
TEST(LimitsOnTheMeltingLine, XenonCompressedLiquidNearTheTriplePoint) {
  FluidStore fs = loaded("Xenon");
  RecordingSink sink;
  fs.sink = &sink;
  const double T = 163.4;
  const double D = DOFPT(fs, 0, T, 5.0);
  EXPECT_GT(D, 22.52476916504967);  // denser than the liquid at 1 MPa (reference value)
  const CheckedState liquid = CKLMTS(fs, T, D, 5.0);
  EXPECT_EQ(liquid.D, D);
  EXPECT_EQ(liquid.P, 5.0);
  const double solid = DOFPT(fs, 0, T, 6.0);
  EXPECT_EQ(CKLMTS(fs, T, solid, 6.0).D, 0.0);
}

// Below TSATUP the saturation densities themselves bound the dome.
TEST(LimitsBelowTheSaturationLimit, SaturatedDensitiesIncluded) {
  const std::string file = nitrogen_dense_limit_file();
  ASSERT_FALSE(file.empty());
  FluidStore fs = loaded(file);
  RecordingSink sink;
  fs.sink = &sink;
  const Component& c = fs.comp();
  ASSERT_EQ(c.DMAX, 20.0);
  ASSERT_GT(c.TSATUP, T_SAT);
  // Below TSATUP the saturation is not refined to equal Gibbs energies, so
  // the vapour density is close to, not equal to, the equilibrium value.
  const SatTState sat = SATT(fs, 0, T_SAT);
  ASSERT_NEAR(sat.DV, DV_SAT, 1e-4 * DV_SAT);

  const CheckedState on = CKLMTS(fs, T_SAT, sat.DV, P_SAT);
  EXPECT_EQ(on.D, sat.DV);
  EXPECT_EQ(on.P, P_SAT);
  // Within 5 % of the vapour: inside the dome, and refused here.
  const CheckedState in = CKLMTS(fs, T_SAT, 1.03 * DV_SAT, P_SAT);
  EXPECT_EQ(in.T, 0.0);
  EXPECT_EQ(in.D, 0.0);
  EXPECT_EQ(in.P, 0.0);
  const CheckedState gas = CKLMTS(fs, T_SAT, 0.97 * DV_SAT, 0.8);
  EXPECT_EQ(gas.D, 0.97 * DV_SAT);
}

}  // namespace
}  // namespace norvante
