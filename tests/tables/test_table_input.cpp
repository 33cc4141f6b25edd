// Range input of the tables (INPUT2): the prompt, the shortcuts, the typed
// start, end and increment, the conversion to MPa and K, the moves into the
// fluid's range, the repeat of the last range and the table heading.
//
// Each case calls INPUT2 in-process on scripted lines, with a shipped fluid
// loaded and the output unit on a file of its own.  Expected ranges follow
// from the conversion rule internal = (user + offset) x factor and from the
// fluid's PMIN, PMAX, TMIN and TMAX.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "output/result_line.hpp"
#include "tables/table_input.hpp"
#include "tables/tables_session.hpp"
#include "units/unit_factors.hpp"

namespace norvante {
namespace {

using testing_support::CLEARING;
using testing_support::padded;
using testing_support::pressure_prompt;
using testing_support::shown;
using testing_support::TablesSession;
using testing_support::temperature_prompt;

// The single-precision constants of the multiplied pressure step.
constexpr double MULT_START = 0.0010000000474974513;  // 0.001
// The nearest single-precision value to 1.1, widened to double. It lies about 2.4e-8 above 1.1,
// far outside the few units in the last place that EXPECT_DOUBLE_EQ allows, so a plain 1.1 here
// would fail the comparisons.
constexpr double FACTOR_Q = 1.100000023841858;        // 1.1
constexpr double FACTOR_W = 1.2000000476837158;       // 1.2
// 1.5 is exact in binary, so single and double precision agree and no long literal is needed.
constexpr double FACTOR_E = 1.5;
// The increment of a range that misses the valid one: the two end rows.
constexpr double ONE_STEP = 10000.0;

// A tables session (shipped fluid, unit system, output unit on a file of
// its own) in which INPUT2 is asked directly.
class RangeSession : public TablesSession {
 public:
  // The defaults suit the cases that do not depend on fluid or units: in system "1" the user's
  // units are MPa and K, so typed numbers and internal ones coincide.
  explicit RangeSession(const std::string& fluid = "Nitrogen", const char* units = "1")
      : TablesSession(fluid, units) {}

  // INPUT2 on the lines; the screen and the unread lines are kept per call.
  TableRange ask(const std::vector<std::string>& lines, bool MULT, int KIND) {
    // The lines must be in place before INPUT2 runs, since it reads its answers from them.
    // Settings outlive the call, so a second ask on the same session sees the RLAST values left by
    // the first; the repeat tests rely on this.
    script(lines);
    return INPUT2(app(), MULT, KIND);
  }
};

// ------------------------------------------------------------- prompt

struct PromptCase {
  // The unit system the session opens with: by the cases below "1" prompts in MPa and K, "2" in C,
  // and "3" in psia and F.
  const char* units;
  int kind;
  std::vector<std::string> records;
};

// Checks the prompt for both kinds of range; the range that comes back is ignored here.
TEST(Input2Prompt, NamesTheQuantityAndItsUnit) {
  const PromptCase cases[] = {
      {"1", RANGE_PRESSURE, pressure_prompt("MPa")},
      {"1", RANGE_TEMPERATURE, temperature_prompt("K")},
      {"2", RANGE_TEMPERATURE, temperature_prompt("C")},
      {"3", RANGE_PRESSURE, pressure_prompt("psia")},
      {"3", RANGE_TEMPERATURE, temperature_prompt("F")},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(std::string("units ") + c.units + ", kind " + std::to_string(c.kind));
    RangeSession s("Nitrogen", c.units);
    // A shortcut completes the range with a single line, so one scripted answer is enough for
    // either kind.
    s.ask({"E"}, false, c.kind);
    // rfind with position 0 can match at the very start alone, which makes this a prefix test: the
    // prompt, then the clearing. The table heading that follows is left to the heading tests.
    EXPECT_EQ(s.screen().rfind(shown(c.records) + CLEARING, 0), 0u) << s.screen();
  }
}

// With SCREEN off the range is still read and accepted, but neither the prompt nor the heading may
// appear.
TEST(Input2Prompt, ScreenOffShowsOnlyTheClearing) {
  for (const int kind : {RANGE_PRESSURE, RANGE_TEMPERATURE}) {
    RangeSession s;
    s.settings().SCREEN = false;
    // TITLES is on so that the empty output file checked below is due to SCREEN being off and not
    // to titles being off.
    s.settings().TITLES = true;
    const TableRange r = s.ask({"100 300 20"}, false, kind);
    EXPECT_FALSE(r.QUIT);
    // Compared in full and not as a prefix, so a stray prompt or heading line would fail here.
    EXPECT_EQ(s.screen(), CLEARING) << kind;
    EXPECT_TRUE(s.file_lines().empty()) << kind;
  }
}

// ------------------------------------------------------------- ranges

struct Expected {
  // X1 and X2 are in MPa or K. XINC is a step in the same unit, or a bare ratio when a pressure
  // range is multiplied.
  double X1, X2, XINC;
};

// One row of the table below. The rows are filled by position, so a new field or a changed order
// means editing each row.
struct RangeCase {
  // Becomes the test's name once other characters are turned into underscores, so it must stay
  // unique after that change: two names differing just in '.' and '_' would collide.
  const char* name;
  const char* units;
  // Asks for a multiplied step. It affects pressure ranges; the temperature rows with MULT expect
  // the ordinary increments.
  bool MULT;
  int kind;
  // What the user types, one entry per line. INPUT2 has to use up all of them, because the test
  // requires nothing to be left unread.
  std::vector<std::string> lines;
  // The range in MPa or K, from the fluid's limits and the unit factors.
  std::function<Expected(const Component&, const Settings&)> expected;
};

// GoogleTest finds this overload through the namespace of RangeCase, so it has to stay beside the
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// Temperature and pressure in the user's units to K and MPa.
double kelvin(const Settings& s, double t) { return (t + s.TOFF) * s.FT; }
// The offset is added before the factor is applied. In degrees F, kelvin gives (32 + 459.67) x 5/9
// = 273.15. Increments must not pass through these two helpers, since a difference takes the
// factor alone: 18 F is 10 K.
double mpa(const Settings& s, double p) { return (p + s.POFF) * s.FP; }

// Expectations are functions because limits and factors exist once a session is loaded. The rows
// fix how typed values are treated: "500 100 20" is exchanged to 100..500, a step of -20 becomes
// 20, and a step of 0 becomes ONE_STEP. A start above the upper limit gives TMIN..TMAX with
// ONE_STEP, whereas an end below the lower limit, as in "10 20 1", keeps the start 10 and moves
// the end to TMAX. A negative start becomes 0, not TMIN. For multiplied pressure a factor of 1 or
// -1 would not advance, and 1.1 is expected instead.
const RangeCase RANGE_CASES[] = {
    // Shortcuts: the whole valid range with a fixed increment.
    {"Q_temperature", "1", false, RANGE_TEMPERATURE, {"Q"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, 1}; }},
    {"q_temperature", "1", false, RANGE_TEMPERATURE, {"q"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, 1}; }},
    {"W_temperature", "1", false, RANGE_TEMPERATURE, {"W"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, 10}; }},
    {"w_temperature", "1", false, RANGE_TEMPERATURE, {"w"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, 10}; }},
    {"E_temperature", "1", false, RANGE_TEMPERATURE, {"E"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, 100}; }},
    {"e_temperature_rest_of_line_ignored", "1", false, RANGE_TEMPERATURE, {"e 100 200 5"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, 100}; }},
    {"Q_pressure", "1", false, RANGE_PRESSURE, {"Q"},
     [](const Component& c, const Settings&) { return Expected{0, c.PMAX, 1}; }},
    {"W_pressure", "1", false, RANGE_PRESSURE, {"W"},
     [](const Component& c, const Settings&) { return Expected{0, c.PMAX, 10}; }},
    {"E_pressure", "1", false, RANGE_PRESSURE, {"E"},
     [](const Component& c, const Settings&) { return Expected{0, c.PMAX, 100}; }},
    {"Q_multiplied_pressure", "1", true, RANGE_PRESSURE, {"Q"},
     [](const Component& c, const Settings&) { return Expected{MULT_START, c.PMAX, FACTOR_Q}; }},
    {"W_multiplied_pressure", "1", true, RANGE_PRESSURE, {"w"},
     [](const Component& c, const Settings&) { return Expected{MULT_START, c.PMAX, FACTOR_W}; }},
    {"E_multiplied_pressure", "1", true, RANGE_PRESSURE, {"E"},
     [](const Component& c, const Settings&) { return Expected{MULT_START, c.PMAX, FACTOR_E}; }},
    // The multiplied step is a pressure step only.
    {"Q_temperature_with_MULT", "1", true, RANGE_TEMPERATURE, {"Q"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, 1}; }},
    {"E_temperature_with_MULT", "1", true, RANGE_TEMPERATURE, {"E"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, 100}; }},

    // Typed ranges, SI molar units.
    {"typed_temperature", "1", false, RANGE_TEMPERATURE, {"100 300 20"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"typed_with_commas", "1", false, RANGE_TEMPERATURE, {"100,300,20"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"leading_blanks", "1", false, RANGE_TEMPERATURE, {"   100 300 20"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"start_above_end_exchanged", "1", false, RANGE_TEMPERATURE, {"500 100 20"},
     [](const Component&, const Settings&) { return Expected{100, 500, 20}; }},
    {"negative_increment", "1", false, RANGE_TEMPERATURE, {"100 300 -20"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"zero_increment", "1", false, RANGE_TEMPERATURE, {"100 300 0"},
     [](const Component&, const Settings&) { return Expected{100, 300, ONE_STEP}; }},
    {"start_equals_end", "1", false, RANGE_TEMPERATURE, {"300 300 5"},
     [](const Component&, const Settings&) { return Expected{300, 300, 5}; }},
    {"end_above_upper_limit", "1", false, RANGE_TEMPERATURE, {"100 5000 50"},
     [](const Component& c, const Settings&) { return Expected{100, c.TMAX, 50}; }},
    {"start_above_upper_limit", "1", false, RANGE_TEMPERATURE, {"2100 2500 5"},
     [](const Component& c, const Settings&) { return Expected{c.TMIN, c.TMAX, ONE_STEP}; }},
    {"start_above_upper_limit_after_exchange", "1", false, RANGE_TEMPERATURE, {"2500 2100 5"},
     [](const Component& c, const Settings&) { return Expected{c.TMIN, c.TMAX, ONE_STEP}; }},
    {"end_below_lower_limit", "1", false, RANGE_TEMPERATURE, {"10 20 1"},
     [](const Component& c, const Settings&) { return Expected{10, c.TMAX, ONE_STEP}; }},
    {"negative_start_raised_to_zero", "1", false, RANGE_TEMPERATURE, {"-50 300 10"},
     [](const Component&, const Settings&) { return Expected{0, 300, 10}; }},
    {"negative_start_and_end", "1", false, RANGE_TEMPERATURE, {"-50 -10 5"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, ONE_STEP}; }},
    {"typed_pressure", "1", false, RANGE_PRESSURE, {"0.1 10 0.5"},
     [](const Component&, const Settings&) { return Expected{0.1, 10, 0.5}; }},
    {"pressure_increment_one_is_added", "1", false, RANGE_PRESSURE, {"0.1 10 1"},
     [](const Component&, const Settings&) { return Expected{0.1, 10, 1}; }},
    {"pressure_end_above_upper_limit", "1", false, RANGE_PRESSURE, {"1 100000 100"},
     [](const Component& c, const Settings&) { return Expected{1, c.PMAX, 100}; }},
    {"pressure_start_above_upper_limit", "1", false, RANGE_PRESSURE, {"3000 4000 10"},
     [](const Component& c, const Settings&) { return Expected{c.PMIN, c.PMAX, ONE_STEP}; }},
    {"multiplied_factor_as_typed", "1", true, RANGE_PRESSURE, {"0.1 10 2"},
     [](const Component&, const Settings&) { return Expected{0.1, 10, 2}; }},
    {"multiplied_factor_one_becomes_1.1", "1", true, RANGE_PRESSURE, {"0.1 10 1"},
     [](const Component&, const Settings&) { return Expected{0.1, 10, FACTOR_Q}; }},
    {"multiplied_factor_minus_one_becomes_1.1", "1", true, RANGE_PRESSURE, {"0.1 10 -1"},
     [](const Component&, const Settings&) { return Expected{0.1, 10, FACTOR_Q}; }},
    {"multiplied_factor_zero", "1", true, RANGE_PRESSURE, {"0.1 10 0"},
     [](const Component&, const Settings&) { return Expected{0.1, 10, ONE_STEP}; }},
    {"temperature_increment_one_with_MULT", "1", true, RANGE_TEMPERATURE, {"100 300 1"},
     [](const Component&, const Settings&) { return Expected{100, 300, 1}; }},

    // Fewer than three numbers: the end and increment from the next lines;
    // a second number on the first line is not used.
    {"one_number_then_lines", "1", false, RANGE_TEMPERATURE, {"100", "300", "20"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"two_numbers_then_end_and_increment", "1", false, RANGE_TEMPERATURE, {"100 250", "300 20"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"two_numbers_then_two_lines", "1", false, RANGE_TEMPERATURE, {"100 250", "300", "20"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"blank_lines_passed_over", "1", false, RANGE_TEMPERATURE, {"100", "", "   ", "300", "", "20"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"extra_values_of_the_last_line_ignored", "1", false, RANGE_TEMPERATURE, {"100", "300 20 999"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"pressure_from_the_next_line", "1", false, RANGE_PRESSURE, {"0.5", "5 0.5"},
     [](const Component&, const Settings&) { return Expected{0.5, 5, 0.5}; }},
    // Only the first 80 characters of the line count.
    {"increment_beyond_column_80", "1", false, RANGE_TEMPERATURE,
     {padded("100 200", 80) + "50", "300 20"},
     [](const Component&, const Settings&) { return Expected{100, 300, 20}; }},
    {"increment_ending_in_column_80", "1", false, RANGE_TEMPERATURE, {padded("100 200", 78) + "50"},
     [](const Component&, const Settings&) { return Expected{100, 200, 50}; }},

    // Units with offsets.  Engineering: psia (no offset) and degrees F; SI
    // mass: degrees C.  The increment is a difference: no offset.
    {"fahrenheit_range", "3", false, RANGE_TEMPERATURE, {"32 212 18"},
     [](const Component&, const Settings& s) { return Expected{kelvin(s, 32), kelvin(s, 212), 18 * s.FT}; }},
    {"fahrenheit_E", "3", false, RANGE_TEMPERATURE, {"E"},
     [](const Component& c, const Settings& s) { return Expected{0, c.TMAX, 100 * s.FT}; }},
    {"fahrenheit_exchanged_negative_increment", "3", false, RANGE_TEMPERATURE, {"-100 -300 -9"},
     [](const Component&, const Settings& s) { return Expected{kelvin(s, -300), kelvin(s, -100), 9 * s.FT}; }},
    {"psia_range", "3", false, RANGE_PRESSURE, {"14.7 1000 50"},
     [](const Component&, const Settings& s) { return Expected{mpa(s, 14.7), mpa(s, 1000), 50 * s.FP}; }},
    // The open end of a shortcut, 100000 psia (689 MPa), lies below the
    // upper limit of nitrogen (2200 MPa): the shortcut still ends there.
    {"psia_Q", "3", false, RANGE_PRESSURE, {"Q"},
     [](const Component& c, const Settings& s) { return Expected{0, c.PMAX, s.FP}; }},
    {"psia_multiplied_factor_not_converted", "3", true, RANGE_PRESSURE, {"14.7 1000 1.5"},
     [](const Component&, const Settings& s) { return Expected{mpa(s, 14.7), mpa(s, 1000), 1.5}; }},
    {"psia_multiplied_Q", "3", true, RANGE_PRESSURE, {"Q"},
     [](const Component& c, const Settings& s) { return Expected{mpa(s, MULT_START), c.PMAX, FACTOR_Q}; }},
    {"celsius_range", "2", false, RANGE_TEMPERATURE, {"-100 100 10"},
     [](const Component&, const Settings& s) { return Expected{kelvin(s, -100), kelvin(s, 100), 10 * s.FT}; }},
    {"celsius_E", "2", false, RANGE_TEMPERATURE, {"E"},
     [](const Component& c, const Settings&) { return Expected{0, c.TMAX, 100}; }},
};

// Carries the parameter and nothing else. The session is built in the test body, because its unit
// system comes from the row.
class Input2Range : public ::testing::TestWithParam<RangeCase> {};

// Runs each row through a fresh session, so no stored range or setting passes from one row to the
// next.
TEST_P(Input2Range, IsConvertedAndMovedIntoTheValidRange) {
  const RangeCase& rc = GetParam();
  // The fluid is fixed to nitrogen: the heading check below looks for that name, and rows such as
  // "2100 2500 5" count on its limits.
  RangeSession s("Nitrogen", rc.units);
  const TableRange r = s.ask(rc.lines, rc.MULT, rc.kind);
  // Computed from the session's own fluid and settings, so the limits and unit factors are the
  // ones INPUT2 worked with.
  const Expected e = rc.expected(s.comp(), s.settings());
  EXPECT_FALSE(r.QUIT);
  // EXPECT_DOUBLE_EQ allows four units in the last place, so the expected values have to follow
  // the same order of arithmetic as the conversion: offset first, then factor.
  EXPECT_DOUBLE_EQ(r.X1, e.X1);
  EXPECT_DOUBLE_EQ(r.X2, e.X2);
  EXPECT_DOUBLE_EQ(r.XINC, e.XINC);
  // Nothing beyond the range was read.
  EXPECT_EQ(s.rest(), "");
  // The heading follows the range.
  EXPECT_NE(s.screen().find("Thermodynamic Properties of Nitrogen"), std::string::npos);
}

// Gives every row a test of its own, named after the row, so a single case can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Ranges, Input2Range, ::testing::ValuesIn(RANGE_CASES),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts letters, digits and underscores in a parameter
                           // name. "multiplied_factor_one_becomes_1.1" therefore turns into
                           // "multiplied_factor_one_becomes_1_1".
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Ties the factors to known physical points. Without this a wrong factor could go unnoticed, since
// the range rows use the same factor on both sides of the comparison.
TEST(Input2Units, FactorsOfTheOffsetCasesAreDegreesFAndCAndPsia) {
  // The offset cases above compute with the session's factors; they are
  // the factors of degrees F, degrees C and psia.
  RangeSession engineering("Nitrogen", "3");
  // The freezing and boiling points of water fix both unknowns: 180 degrees F span 100 K, which
  // gives the factor 5/9, and 32 F at 273.15 K then gives the offset 459.67.
  EXPECT_NEAR(kelvin(engineering.settings(), 32), 273.15, 1e-9);
  EXPECT_NEAR(kelvin(engineering.settings(), 212), 373.15, 1e-9);
  // Psia is already absolute, so the offset has to be zero: 14.7 psia is 14.7 x 0.0068948 =
  // 0.10135 MPa, with no atmosphere added.
  EXPECT_NEAR(mpa(engineering.settings(), 14.7), 14.7 * 0.006894757293168362, 1e-15);
  RangeSession mass("Nitrogen", "2");
  EXPECT_NEAR(kelvin(mass.settings(), -100), 173.15, 1e-9);
}

TEST(Input2Units, PressureOffsetOfAGaugeUnit) {
  // A gauge pressure: the start and end move by one atmosphere, the
  // increment does not.
  RangeSession s("Nitrogen", "1");
  Settings& st = s.settings();
  // The unit name and IUNITS have to be set before FACT runs, as the offset and factor used below
  // are read after that call. The same name must then show up in the prompt.
  st.uname(1) = "psig";
  st.IUNITS = "5";
  FACT(s.app());
  // Stops the test if no offset was set, since the checks below would then say nothing about how
  // INPUT2 applies one.
  ASSERT_GT(st.POFF, 0);
  const TableRange r = s.ask({"0 100 10"}, false, RANGE_PRESSURE);
  EXPECT_FALSE(r.QUIT);
  // A typed 0 psig leaves just the offset, (0 + POFF) x FP, which is one atmosphere or 0.101325
  // MPa. The end, 100 psig, comes to about 0.7908 MPa, while the step of 10 is 0.0689 MPa with no
  // offset.
  EXPECT_DOUBLE_EQ(r.X1, st.POFF * st.FP);
  EXPECT_NEAR(r.X1, 0.101325, 1e-12);
  EXPECT_DOUBLE_EQ(r.X2, (100 + st.POFF) * st.FP);
  EXPECT_DOUBLE_EQ(r.XINC, 10 * st.FP);
  EXPECT_EQ(s.screen().rfind(shown(pressure_prompt("psig")), 0), 0u);
}

// -------------------------------------------------------------- escape

TEST(Input2Quit, LineThatIsNotANumberQuitsWithoutHeading) {
  // A shortcut letter counts in the first column alone: " E" and " R" quit, although blanks before
  // a number are accepted. A blank first line quits too, whereas a blank line after the first
  // number is passed over, so {"100", "", "300", "abc"} gets as far as "abc".
  const std::vector<std::vector<std::string>> cases = {
      {"abc"}, {"x 100 200 5"}, {""}, {"   "}, {" E"}, {" R"},
      {"100", "abc"}, {"100", "", "300", "abc"}, {"100 200", "300 abc"}, {"100", "300 T"}};
  for (const auto& lines : cases) {
    SCOPED_TRACE(::testing::PrintToString(lines));
    for (const int kind : {RANGE_PRESSURE, RANGE_TEMPERATURE}) {
      RangeSession s;
      // With titles on, a heading printed by mistake would have a way into the file, which gives
      // the empty-file check below its meaning.
      s.settings().TITLES = true;
      std::vector<std::string> script = lines;
      // A marker behind the case's lines. Finding exactly this line unread shows that INPUT2 read
      // up to the offending line and stopped there.
      script.push_back("AFTER");
      const TableRange r = s.ask(script, false, kind);
      EXPECT_TRUE(r.QUIT);
      EXPECT_EQ(s.rest(), "AFTER\n");
      EXPECT_EQ(s.screen().find("Thermodynamic Properties"), std::string::npos) << s.screen();
      // The rule of 78 signs frames the heading box, so this catches a box printed without its
      // title.
      EXPECT_EQ(s.screen().find(std::string(78, '=')), std::string::npos);
      EXPECT_TRUE(s.file_lines().empty());
    }
  }
}

// -------------------------------------------------------------- repeat

TEST(Input2Repeat, TypedRangeIsKeptInUserUnits) {
  // R1, R2 and R3 are the numbers as typed, in the user's units, and not the range INPUT2 returns.
  struct Case {
    const char* units;
    int kind;
    bool MULT;
    std::vector<std::string> lines;
    double R1, R2, R3;
  };
  const Case cases[] = {
      {"1", RANGE_TEMPERATURE, false, {"500 100 -20"}, 500, 100, -20},
      {"3", RANGE_TEMPERATURE, false, {"32 212 18"}, 32, 212, 18},
      {"3", RANGE_PRESSURE, false, {"14.7", "1000 50"}, 14.7, 1000, 50},
      {"1", RANGE_PRESSURE, true, {"0.1 10 1"}, 0.1, 10, 1},
      {"1", RANGE_TEMPERATURE, false, {"2100 2500 5"}, 2100, 2500, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines));
    RangeSession s("Nitrogen", c.units);
    s.ask(c.lines, c.MULT, c.kind);
    // The stored values precede every adjustment. "500 100 -20" is kept in that order and with
    // that sign although the range runs 100..500 by 20, and a multiplied factor of 1 stays 1
    // although 1.1 is used.
    EXPECT_DOUBLE_EQ(s.settings().RLAST1, c.R1);
    EXPECT_DOUBLE_EQ(s.settings().RLAST2, c.R2);
    EXPECT_DOUBLE_EQ(s.settings().RLAST3, c.R3);
  }
}

TEST(Input2Repeat, RRepeatsTheLastTypedRange) {
  struct Case {
    const char* units;
    int kind;
    bool MULT;
    const char* typed;
    const char* repeat;
  };
  const Case cases[] = {
      {"1", RANGE_TEMPERATURE, false, "500 100 -20", "R"},
      {"1", RANGE_TEMPERATURE, false, "2100 2500 5", "r"},
      {"1", RANGE_PRESSURE, false, "0.1 10 0.5", "R"},
      {"1", RANGE_PRESSURE, true, "0.1 10 1", "R"},
      {"3", RANGE_TEMPERATURE, false, "32 212 18", "R anything"},
      {"3", RANGE_PRESSURE, false, "14.7 1000 50", "r"},
      {"2", RANGE_TEMPERATURE, false, "-100 100 10", "R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RangeSession s("Nitrogen", c.units);
    const TableRange typed = s.ask({c.typed}, c.MULT, c.kind);
    // Copied before the second call, so that a repeat which wrote back adjusted values, such as
    // 100 500 20 for a typed "500 100 -20", would be noticed.
    const double R1 = s.settings().RLAST1, R2 = s.settings().RLAST2, R3 = s.settings().RLAST3;
    // The marker shows that a repeat takes one line and asks for no further numbers; text after
    // the R, as in "R anything", is ignored.
    const TableRange repeated = s.ask({c.repeat, "AFTER"}, c.MULT, c.kind);
    EXPECT_FALSE(repeated.QUIT);
    EXPECT_DOUBLE_EQ(repeated.X1, typed.X1);
    EXPECT_DOUBLE_EQ(repeated.X2, typed.X2);
    EXPECT_DOUBLE_EQ(repeated.XINC, typed.XINC);
    EXPECT_EQ(s.rest(), "AFTER\n");
    // The repeat leaves the last range as it was.
    EXPECT_DOUBLE_EQ(s.settings().RLAST1, R1);
    EXPECT_DOUBLE_EQ(s.settings().RLAST2, R2);
    EXPECT_DOUBLE_EQ(s.settings().RLAST3, R3);
  }
}

TEST(Input2Repeat, RTakesTheStoredRangeThroughTheConversion) {
  // A range kept from earlier (as a configuration would leave it), in
  // degrees F, repeated at a temperature prompt and at a pressure prompt.
  RangeSession s("Nitrogen", "3");
  Settings& st = s.settings();
  // Set directly, with no typed range before. Start above end and a negative step show that a
  // repeat is exchanged and made positive like typed input.
  st.RLAST1 = 500;
  st.RLAST2 = 100;
  st.RLAST3 = -10;
  const TableRange t = s.ask({"R"}, false, RANGE_TEMPERATURE);
  // In degrees F, 100 becomes (100 + 459.67) x 5/9 = 310.93 K and 500 becomes 533.15 K; the step
  // of 10 becomes 5.56 K.
  EXPECT_DOUBLE_EQ(t.X1, kelvin(st, 100));
  EXPECT_DOUBLE_EQ(t.X2, kelvin(st, 500));
  EXPECT_DOUBLE_EQ(t.XINC, 10 * st.FT);
  // The stored numbers carry no quantity. The same 500, 100, -10 now count as psia and give about
  // 0.689 to 3.447 MPa, so a range typed for temperature can be repeated for pressure.
  const TableRange p = s.ask({"R"}, false, RANGE_PRESSURE);
  EXPECT_DOUBLE_EQ(p.X1, mpa(st, 100));
  EXPECT_DOUBLE_EQ(p.X2, mpa(st, 500));
  EXPECT_DOUBLE_EQ(p.XINC, 10 * st.FP);
}

// Three calls on one session: a typed range, a shortcut, then the repeat. Had the shortcut
// overwritten the stored numbers, R would return its whole valid range instead of 150 to 250 by
// 25.
TEST(Input2Repeat, ShortcutsLeaveTheLastRange) {
  for (const char* shortcut : {"Q", "W", "E", "e"}) {
    RangeSession s;
    s.ask({"150 250 25"}, false, RANGE_TEMPERATURE);
    s.ask({shortcut}, false, RANGE_TEMPERATURE);
    const TableRange r = s.ask({"R"}, false, RANGE_TEMPERATURE);
    EXPECT_DOUBLE_EQ(r.X1, 150) << shortcut;
    EXPECT_DOUBLE_EQ(r.X2, 250) << shortcut;
    EXPECT_DOUBLE_EQ(r.XINC, 25) << shortcut;
  }
}

// ------------------------------------------------------------- heading

// The console heading of a table: the title line and the FMTSCR box.
std::vector<std::string> screen_heading(const Settings& s, const std::string& title) {
  // Call this after INPUT2, so the headings compared are the ones in force when the box was
  // printed. They are cut at 79 characters, the width of the rule: one blank and 78 signs.
  return {title, " " + std::string(78, '='), s.HEAD1.str().substr(0, 79), s.HEAD2.str().substr(0, 79),
          " " + std::string(78, '=')};
}

// The name is filled with blanks to 25 columns, so the line is 22 + 28 + 25 = 75 characters long
// whatever the fluid, up to that name length.
std::string real_title(const std::string& fluid) {
  return std::string(22, ' ') + "Thermodynamic Properties of " + padded(fluid, 25);
}
// Ten more characters of text and five fewer blanks in front keep the wording centred on the same
// column as the real-fluid title: 22 + 28/2 = 17 + 38/2 = 36.
std::string ideal_title(const std::string& fluid) {
  return std::string(17, ' ') + "Ideal Gas Thermodynamic Properties of " + padded(fluid, 25);
}

// The "CO" case shows that the title takes the fluid's full name, Carbon Monoxide, and not the
// name the session was opened with.
TEST(Input2Heading, ScreenIsClearedThenTitleAndBox) {
  struct Case {
    const char* fluid;
    bool ideal;
    int kind;
    std::string title;
  };
  const Case cases[] = {
      {"Nitrogen", false, RANGE_TEMPERATURE, real_title("Nitrogen")},
      {"Methane", false, RANGE_PRESSURE, real_title("Methane")},
      {"Argon", true, RANGE_TEMPERATURE, ideal_title("Argon")},
      {"CO", false, RANGE_TEMPERATURE, real_title("Carbon Monoxide")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fluid);
    RangeSession s(c.fluid);
    // Must be set before the question is asked, since INPUT2 prints the title itself and the flag
    // decides its wording.
    s.app().store.IDEAL = c.ideal;
    s.ask({"W"}, false, c.kind);
    const std::vector<std::string> prompt = c.kind == RANGE_PRESSURE ? pressure_prompt("MPa") : temperature_prompt("K");
    // The entire screen is compared, which fixes the order prompt, clearing, title, box and rules
    // out anything in between or after.
    EXPECT_EQ(s.screen(), shown(prompt) + CLEARING + shown(screen_heading(s.settings(), c.title)));
  }
}

// Neither flag is enough alone: with SCREEN or TITLES off the file stays empty. The ideal flag
// changes the title line of the file as it does on the screen.
TEST(Input2Heading, OutputFileGetsTheTitleBlockOnlyWithTitlesAndScreen) {
  struct Case {
    bool SCREEN, TITLES, ideal;
  };
  const Case cases[] = {{true, true, false}, {true, true, true}, {true, false, false}, {false, true, false},
                        {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "SCREEN " << c.SCREEN << " TITLES " << c.TITLES << " ideal " << c.ideal);
    RangeSession s("Nitrogen");
    s.settings().SCREEN = c.SCREEN;
    s.settings().TITLES = c.TITLES;
    s.app().store.IDEAL = c.ideal;
    s.ask({"100 200 50"}, false, RANGE_TEMPERATURE);
    const std::vector<std::string> file = s.file_lines();
    if (!(c.SCREEN && c.TITLES)) {
      EXPECT_TRUE(file.empty());
      continue;
    }
    std::vector<std::string> expected = {c.ideal ? ideal_title("Nitrogen") : real_title("Nitrogen")};
    // Taken after the call, for the same settings the file was written with. The result is
    // optional, so the assertion below must come before it is dereferenced.
    const auto box = file_box_records(s.app());
    ASSERT_TRUE(box.has_value());
    // The file box: a rule, the two headings and a rule, as wide as the lines.
    ASSERT_EQ(box->size(), 4u);
    expected.insert(expected.end(), box->begin(), box->end());
    EXPECT_EQ(file, expected);
    // The search starts at the second character because the first column of the rule is not a
    // sign; from there on nothing but '=' may follow.
    EXPECT_EQ(file[1].find_first_not_of('=', 1), std::string::npos);
    // A check on the box that does not go through file_box_records: the first 20 characters of the
    // heading line must match HEAD1 itself.
    EXPECT_EQ(file[2].substr(0, 20), s.settings().HEAD1.str().substr(0, 20));
  }
}

}  // namespace
}  // namespace norvante
