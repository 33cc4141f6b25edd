// Tables menu (TABLES): the menu screen, the answers and the tables they
// start, the enthalpy, entropy and quality inputs with their limits, the
// melting line, the switches (quality label, multiplied pressure steps,
// output file, plot separator) and the wait after a table.
//
// Each case runs the menu in-process on scripted lines (TablesSession: a
// shipped fluid, SI molar units, P, T, D, H, S, dP/dT, dP/dD shown, the
// output unit on a file of its own).  A script that asks the menu for more
// lines than it holds fails the case.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "store/stop.hpp"
#include "tables/tables_session.hpp"

namespace norvante {
namespace {

using testing_support::COL_D;
using testing_support::COL_H;
using testing_support::COL_P;
using testing_support::COL_S;
using testing_support::COL_T;
using testing_support::Column;
using testing_support::number;
using testing_support::TableRow;
using testing_support::TablesSession;

using testing_support::CLEARING;
using testing_support::pressure_prompt;
using testing_support::shown;
using testing_support::temperature_prompt;

std::string pad10(const std::string& name) { return testing_support::padded(name, 10); }
const std::string WAIT = shown({" ", " Press <Enter> to continue ... "});
const std::string MENU_TITLE = "TABLES MENU (Select an option):";

const std::vector<std::string> MENU_PATHS = {
    "  TABLES MENU (Select an option):",
    "",
    "  (1) PT     (Isobaric properties on temperature increments)",
    "  (2) TP     (Isothermal properties on pressure increments)",
    "  (3) DT     (Isochoric properties on temperature increments)",
    "  (4) HP     (Isenthalpic properties on pressure increments)",
    "  (5) ST     (Isentropic properties on temperature increments)"};
const std::vector<std::string> MENU_SATURATION = {
    "  (6) TSAT   (Saturation properties on temperature increments)",
    "  (7) PSAT   (Saturation properties on pressure increments)",
    "  (8) MELT   (Melting properties on temperature increments)",
    "  (9) Q      (Constant quality properties)"};
const std::vector<std::string> MENU_SWITCHES = {
    "  (S) Status (View program status)",
    "  (N) Turn off printing the value of the quality",
    "  (M) Multiply Pinc rather than add",
    "  (C) Change output file name",
    "  (0) Quit   (Return to the main menu)",
    "",
    ""};

// The cleared screen with the menu, as shown.
std::string menu_screen(bool ideal) {
  return CLEARING + shown(MENU_PATHS) + (ideal ? "" : shown(MENU_SATURATION)) + shown(MENU_SWITCHES);
}

// The prompts the answers lead to.
const std::string PRESSURE_VALUE = shown({"+ Input Pressure, " + pad10("MPa") + "    ====>  "});
const std::string TEMPERATURE_VALUE = shown({"+ Input Temperature, " + pad10("K") + " ====>  "});
const std::string DENSITY_VALUE = shown({"+ Input Density, " + pad10("mol/dm3") + "     ====>  "});
std::string enthalpy_prompt(const std::string& unit) { return shown({"  Input Enthalpy, " + pad10(unit), "", ""}); }
std::string entropy_prompt(const std::string& unit) { return shown({"  Input Entropy, " + pad10(unit), "", ""}); }
const std::string QUALITY_VALUE = shown({"  Enter Quality (limits: 0 to 1)", "", ""});
std::string pressure_range(const std::string& unit) { return shown(pressure_prompt(unit)); }
std::string temperature_range(const std::string& unit) { return shown(temperature_prompt(unit)); }

const std::string PRESSURE_RANGE = pressure_range("MPa");
const std::string TEMPERATURE_RANGE = temperature_range("K");

// The record of the plot separator in the output file.
const std::string SEPARATOR = " 0.000001 -100000 -100000 -100000 -100000 -100000 -100000 -100000";

std::size_t count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + piece.size())) ++n;
  return n;
}

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// A file a case names for the output unit, removed when the case ends.
struct ScratchFile {
  explicit ScratchFile(std::string p) : path(std::move(p)) { std::filesystem::remove(path); }
  ~ScratchFile() { std::filesystem::remove(path); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  std::string path;
};

std::vector<std::string> lines_of(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// ------------------------------------------------------------- screens

TEST(TablesMenuScreen, RealFluidMenuListsAllNineTables) {
  TablesSession s("Nitrogen");
  ASSERT_TRUE(s.run({"0"}));
  EXPECT_EQ(s.screen(), menu_screen(false));
}

TEST(TablesMenuScreen, IdealGasMenuOmitsTheSaturationTables) {
  TablesSession s("Nitrogen");
  s.app().store.IDEAL = true;
  ASSERT_TRUE(s.run({"0"}));
  EXPECT_EQ(s.screen(), menu_screen(true));
}

TEST(TablesMenuScreen, ScreenOffShowsOnlyTheClearing) {
  TablesSession s("Nitrogen");
  s.app().settings.SCREEN = false;
  ASSERT_TRUE(s.run({"x", "0"}));
  EXPECT_EQ(s.screen(), CLEARING + CLEARING);
}

// ------------------------------------------------------------- answers

struct KeyCase {
  const char* key;
  std::string prompt;  // what the answer asks first
  bool ideal;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.key)) << (c.ideal ? " ideal gas" : "");
}

class TablesMenuKeys : public ::testing::TestWithParam<KeyCase> {};

// The answer's first prompt follows the menu; a line that is not a number
// escapes it with its message and the menu is shown again at once.
TEST_P(TablesMenuKeys, AskTheirFirstValueAndEscapeToTheMenu) {
  const KeyCase& c = GetParam();
  TablesSession s("Nitrogen");
  s.app().store.IDEAL = c.ideal;
  ASSERT_TRUE(s.run({c.key, "x", "0"}));
  const std::string menu = menu_screen(c.ideal);
  // A single value's prompt names the text that is not a number; a range
  // of a saturation or melting table is left silently.
  const bool single_value = c.prompt != TEMPERATURE_RANGE && c.prompt != PRESSURE_RANGE;
  EXPECT_EQ(s.screen(), menu + c.prompt + (single_value ? shown({" *** NOT A NUMBER: x ***"}) : "") + menu);
  EXPECT_TRUE(s.file_lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TablesMenuKeys,
    ::testing::Values(KeyCase{"1", PRESSURE_VALUE, false}, KeyCase{"PT", PRESSURE_VALUE, false},
                      KeyCase{"pt", PRESSURE_VALUE, false}, KeyCase{"2", TEMPERATURE_VALUE, false},
                      KeyCase{"TP", TEMPERATURE_VALUE, false}, KeyCase{"tp", TEMPERATURE_VALUE, false},
                      KeyCase{"3", DENSITY_VALUE, false}, KeyCase{"DT", DENSITY_VALUE, false},
                      KeyCase{"dt", DENSITY_VALUE, false}, KeyCase{"4", enthalpy_prompt("J/mol"), false},
                      KeyCase{"HP", enthalpy_prompt("J/mol"), false}, KeyCase{"hp", enthalpy_prompt("J/mol"), false},
                      KeyCase{"5", entropy_prompt("J/mol-K"), false}, KeyCase{"ST", entropy_prompt("J/mol-K"), false},
                      KeyCase{"st", entropy_prompt("J/mol-K"), false}, KeyCase{"6", TEMPERATURE_RANGE, false},
                      KeyCase{"TSAT", TEMPERATURE_RANGE, false}, KeyCase{"tsat", TEMPERATURE_RANGE, false},
                      KeyCase{"7", PRESSURE_RANGE, false}, KeyCase{"PSAT", PRESSURE_RANGE, false},
                      KeyCase{"psat", PRESSURE_RANGE, false}, KeyCase{"8", TEMPERATURE_RANGE, false},
                      KeyCase{"MELT", TEMPERATURE_RANGE, false}, KeyCase{"melt", TEMPERATURE_RANGE, false},
                      KeyCase{"9", QUALITY_VALUE, false}, KeyCase{"Q", QUALITY_VALUE, false},
                      KeyCase{"q", QUALITY_VALUE, false}, KeyCase{"Q   ", QUALITY_VALUE, false}));

// Only the first four characters of the answer count.
INSTANTIATE_TEST_SUITE_P(
    FourCharacters, TablesMenuKeys,
    ::testing::Values(KeyCase{"1   anything", PRESSURE_VALUE, false}, KeyCase{"TSATURATION", TEMPERATURE_RANGE, false},
                      KeyCase{"PSAT2", PRESSURE_RANGE, false}, KeyCase{"MELTING", TEMPERATURE_RANGE, false},
                      KeyCase{"q   x", QUALITY_VALUE, false}));

// In ideal-gas mode the saturation tables are not listed but still answer.
INSTANTIATE_TEST_SUITE_P(
    IdealGas, TablesMenuKeys,
    ::testing::Values(KeyCase{"1", PRESSURE_VALUE, true}, KeyCase{"ST", entropy_prompt("J/mol-K"), true},
                      KeyCase{"6", TEMPERATURE_RANGE, true}, KeyCase{"psat", PRESSURE_RANGE, true},
                      KeyCase{"8", TEMPERATURE_RANGE, true}, KeyCase{"MELT", TEMPERATURE_RANGE, true},
                      KeyCase{"9", QUALITY_VALUE, true}, KeyCase{"q", QUALITY_VALUE, true}));

// Mixed case ("Quit", "gR"), a leading blank, a number beyond the list or
// a shortened table name: nothing but the menu again.
TEST(TablesMenuAnswers, UnrecognisedAnswersDoNothing) {
  for (const char* key : {"Quit", "x", "", "00", " 0", " 1", "10", "Qx", "PTS", "P",
                          "T", "D", "H", "G", "gx", "gR", "Gr", "-1", "TSA", "MEL"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(key)));
    TablesSession s("Nitrogen");
    ASSERT_TRUE(s.run({key, "0"}));
    EXPECT_EQ(s.screen(), menu_screen(false) + menu_screen(false));
    EXPECT_TRUE(s.file_lines().empty());
  }
}

TEST(TablesMenuAnswers, ZeroAndQuitLeave) {
  for (const char* key : {"0", "0   ", "QUIT", "quit", "QUITTING", "quit it"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(key)));
    TablesSession s("Nitrogen");
    // Nothing after the answer: the menu must not read again.
    ASSERT_TRUE(s.run({key}));
    EXPECT_EQ(count(s.screen(), MENU_TITLE), 1u);
  }
}

TEST(TablesMenuAnswers, StatusScreenThenTheMenu) {
  for (const char* key : {"S", "s", "SAVE", "status"}) {
    SCOPED_TRACE(key);
    TablesSession s("Nitrogen");
    ASSERT_TRUE(s.run({key, "0"}));
    EXPECT_EQ(count(s.screen(), "CURRENT OPTION SETTINGS:"), 1u);
    EXPECT_EQ(count(s.screen(), MENU_TITLE), 2u);
    EXPECT_LT(s.screen().find("CURRENT OPTION SETTINGS:"), s.screen().rfind(MENU_TITLE));
  }
}

// ------------------------------------------------------------- tables

struct ExpectedRow {
  const char* label;  // trimmed at the right; "" for an ordinary state
  double running;     // the running variable of the table
};

struct TableCase {
  const char* name;
  std::vector<std::string> lines;  // the answer, its values and its range
  std::string range_prompt;
  Column running;
  std::vector<ExpectedRow> rows;
  bool fixed = false;  // a variable held constant along the table
  Column fixed_column = COL_P;
  double fixed_value = 0;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

// A printed field equals x to its last digit (and to the solver's
// tolerance for a value the table solves for).
::testing::AssertionResult field_is(const TableRow& row, Column col, double x) {
  const testing_support::Field& f = row.field(col);
  const double tolerance = f.half_unit * 1.000001 + 1e-7 * std::fabs(x);
  if (std::fabs(f.value - x) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "column " << col << " of [" << row.text << "] is " << number(f.value)
                                       << ", expected " << number(x);
}

class TablesMenuTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(TablesMenuTables, AnswerRunsItsTable) {
  const TableCase& c = GetParam();
  TablesSession s("Nitrogen");
  std::vector<std::string> lines = c.lines;
  lines.push_back("0");
  ASSERT_TRUE(s.run(lines));
  EXPECT_TRUE(contains(s.screen(), c.range_prompt));
  // The table, then the menu again.
  EXPECT_EQ(count(s.screen(), MENU_TITLE), 2u);
  std::vector<std::string> others;
  const std::vector<TableRow> rows = s.rows(&others);
  EXPECT_TRUE(others.empty()) << others.front();
  ASSERT_EQ(rows.size(), c.rows.size()) << s.screen().substr(s.screen().size() > 3000 ? s.screen().size() - 3000 : 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].label, c.rows[i].label) << rows[i].text;
    EXPECT_TRUE(field_is(rows[i], c.running, c.rows[i].running));
    if (c.fixed) {
      EXPECT_TRUE(field_is(rows[i], c.fixed_column, c.fixed_value));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Nitrogen, TablesMenuTables,
    ::testing::Values(
        TableCase{"isobar", {"1", "0.1", "200 300 50"}, TEMPERATURE_RANGE, COL_T,
                  {{"", 200}, {"", 250}, {"", 300}}, true, COL_P, 0.1},
        TableCase{"isobar_by_name", {"pt", "0.1", "200 300 50"}, TEMPERATURE_RANGE, COL_T,
                  {{"", 200}, {"", 250}, {"", 300}}, true, COL_P, 0.1},
        TableCase{"isotherm", {"2", "300", "1 3 1"}, PRESSURE_RANGE, COL_P,
                  {{"", 1}, {"", 2}, {"", 3}}, true, COL_T, 300},
        TableCase{"isochore", {"DT", "1", "200 300 50"}, TEMPERATURE_RANGE, COL_T,
                  {{"", 200}, {"", 250}, {"", 300}}, true, COL_D, 1},
        TableCase{"isenthalp", {"4", "10000", "1 3 1"}, PRESSURE_RANGE, COL_P,
                  {{"", 1}, {"", 2}, {"", 3}}, true, COL_H, 10000},
        TableCase{"isentrope", {"st", "180", "200 300 50"}, TEMPERATURE_RANGE, COL_T,
                  {{"", 200}, {"", 250}, {"", 300}}, true, COL_S, 180},
        TableCase{"saturation_on_temperature", {"6", "80 100 10"}, TEMPERATURE_RANGE, COL_T,
                  {{" Liquid", 80}, {" Vapor", 80}, {" Liquid", 90}, {" Vapor", 90}, {" Liquid", 100},
                   {" Vapor", 100}}},
        TableCase{"saturation_on_pressure", {"PSAT", "0.2 1 0.4"}, PRESSURE_RANGE, COL_P,
                  {{" Liquid", 0.2}, {" Vapor", 0.2}, {" Liquid", 0.6}, {" Vapor", 0.6}, {" Liquid", 1},
                   {" Vapor", 1}}},
        TableCase{"melting_line", {"melt", "70 90 10"}, TEMPERATURE_RANGE, COL_T,
                  {{" Solid", 70}, {" Solid", 80}, {" Solid", 90}}},
        TableCase{"constant_quality", {"9", "0.5", "0.2 1 0.4"}, PRESSURE_RANGE, COL_P,
                  {{" X=0.5000", 0.2}, {" X=0.5000", 0.6}, {" X=0.5000", 1}}},
        TableCase{"constant_quality_zero", {"q", "0", "0.2 1 0.8"}, PRESSURE_RANGE, COL_P,
                  {{" X=0.0000", 0.2}, {" X=0.0000", 1}}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(TablesMenuMelting, EndIsLoweredToTheTopOfTheMeltingLine) {
  TablesSession s("Nitrogen");
  const double TMLT = s.comp().TMLT;
  ASSERT_LT(TMLT, 290);
  ASSERT_TRUE(s.run({"8", "250 1000 20", "0"}));
  const std::vector<TableRow> rows = s.rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(field_is(rows[0], COL_T, 250));
  EXPECT_TRUE(field_is(rows[1], COL_T, 270));
  EXPECT_TRUE(field_is(rows[2], COL_T, TMLT));
}

// ------------------------------------------------------- value limits

enum class Outcome { ACCEPTED, REFUSED, ESCAPED };

struct LimitCase {
  const char* name;
  const char* units;
  const char* key;
  // The typed value, from the fluid's limits and the unit factors.
  std::function<std::string(const Component&, const Settings&)> value;
  Outcome outcome;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

struct LimitPrompts {
  std::string value, range, message;
  std::string unit;  // of the valid range after the message
};

// The prompts of SI molar ("1") or SI mass ("2") units.
LimitPrompts prompts_of(const LimitCase& c) {
  const bool mass = std::string(c.units) == "2";
  const std::string key = c.key;
  if (key == "4" || key == "HP" || key == "hp")
    return {enthalpy_prompt(mass ? "kJ/kg" : "J/mol"), pressure_range("MPa"), " *** ENTHALPY OUT OF BOUNDS ***",
            mass ? " kJ/kg" : " J/mol"};
  if (key == "5" || key == "ST" || key == "st")
    return {entropy_prompt(mass ? "kJ/kg-K" : "J/mol-K"), temperature_range(mass ? "C" : "K"),
            " *** ENTROPY OUT OF BOUNDS ***", mass ? " kJ/kg-K" : " J/mol-K"};
  return {QUALITY_VALUE, pressure_range("MPa"), " *** QUALITY OUT OF BOUNDS ***", ""};
}

// The screen after a refused value: the message, " Valid range: lo to hi"
// in the prompt's unit with the typed value outside it, the wait and the
// menu.
void expect_refused_with_range(const std::string& screen, const std::string& before, const LimitPrompts& p,
                               const std::string& typed, const std::string& menu) {
  ASSERT_EQ(screen.substr(0, before.size()), before);
  const std::string rest = screen.substr(before.size());
  const std::size_t end = rest.find('\n', 1);
  ASSERT_NE(end, std::string::npos);
  const std::string line = rest.substr(1, end - 1);
  std::smatch m;
  const std::string unit = std::regex_replace(p.unit, std::regex("[/.-]"), "\\$&");
  ASSERT_TRUE(std::regex_match(line, m, std::regex("Valid range: (\\S+) to (\\S+)" + unit))) << line;
  const double lower = std::stod(m[1]), upper = std::stod(m[2]), value = std::stod(typed);
  EXPECT_LT(lower, upper) << line;
  EXPECT_TRUE(value < lower || value > upper) << line << " for " << typed;
  if (p.unit.empty()) {
    EXPECT_EQ(line, "Valid range: 0 to 1");  // the quality's own range
  }
  EXPECT_EQ(rest.substr(end), WAIT + menu);
}

class TablesMenuLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TablesMenuLimits, ValueIsAcceptedRefusedOrEscaped) {
  const LimitCase& c = GetParam();
  TablesSession s("Nitrogen", c.units);
  const std::string value = c.value(s.comp(), s.app().settings);
  const LimitPrompts p = prompts_of(c);
  // Accepted: the range prompt follows, escaped with "x"; refused: the
  // message and the wait for Enter.
  std::vector<std::string> lines = {c.key, value};
  if (c.outcome != Outcome::ESCAPED) lines.push_back(c.outcome == Outcome::ACCEPTED ? "x" : "");
  lines.push_back("0");
  ASSERT_TRUE(s.run(lines)) << value;
  const std::string menu = menu_screen(false);
  switch (c.outcome) {
    case Outcome::ACCEPTED:
      EXPECT_EQ(s.screen(), menu + p.value + p.range + menu) << value;
      break;
    case Outcome::REFUSED:
      expect_refused_with_range(s.screen(), menu + p.value + shown({p.message}), p, value, menu);
      break;
    case Outcome::ESCAPED:
      EXPECT_EQ(s.screen(), menu + p.value + shown({" *** NOT A NUMBER: " + value + " ***"}) + menu) << value;
      break;
  }
  EXPECT_TRUE(s.file_lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, TablesMenuLimits,
    ::testing::Values(
        LimitCase{"enthalpy_lower_limit", "1", "4",
                  [](const Component& c, const Settings&) { return number(c.HLMIN); }, Outcome::ACCEPTED},
        LimitCase{"enthalpy_upper_limit", "1", "HP",
                  [](const Component& c, const Settings&) { return number(c.HTXPMN); }, Outcome::ACCEPTED},
        LimitCase{"enthalpy_below", "1", "4",
                  [](const Component& c, const Settings&) { return number(c.HLMIN - 1); }, Outcome::REFUSED},
        LimitCase{"enthalpy_above", "1", "hp",
                  [](const Component& c, const Settings&) { return number(c.HTXPMN + 1); }, Outcome::REFUSED},
        LimitCase{"enthalpy_not_a_number", "1", "4", [](const Component&, const Settings&) { return "h"; },
                  Outcome::ESCAPED},
        // In kJ/kg the typed value is multiplied by the molar mass.
        LimitCase{"enthalpy_mass_units_inside", "2", "4",
                  [](const Component& c, const Settings& s) { return number(0.5 * c.HTXPMN / s.FH); },
                  Outcome::ACCEPTED},
        LimitCase{"enthalpy_mass_units_outside", "2", "4",
                  [](const Component& c, const Settings&) { return number(0.5 * c.HTXPMN); }, Outcome::REFUSED},
        LimitCase{"entropy_lower_limit", "1", "5",
                  [](const Component& c, const Settings&) { return number(c.SLMIN); }, Outcome::ACCEPTED},
        LimitCase{"entropy_upper_limit", "1", "ST",
                  [](const Component& c, const Settings&) { return number(c.STXPMN); }, Outcome::ACCEPTED},
        LimitCase{"entropy_below", "1", "5",
                  [](const Component& c, const Settings&) { return number(c.SLMIN - 0.01); }, Outcome::REFUSED},
        LimitCase{"entropy_above", "1", "st",
                  [](const Component& c, const Settings&) { return number(c.STXPMN + 0.01); }, Outcome::REFUSED},
        LimitCase{"entropy_not_a_number", "1", "5", [](const Component&, const Settings&) { return "R"; },
                  Outcome::ESCAPED},
        LimitCase{"entropy_mass_units_inside", "2", "5",
                  [](const Component& c, const Settings& s) { return number(0.5 * (c.SLMIN + c.STXPMN) / s.FS); },
                  Outcome::ACCEPTED},
        LimitCase{"entropy_mass_units_outside", "2", "5",
                  [](const Component& c, const Settings&) { return number(0.5 * (c.SLMIN + c.STXPMN)); },
                  Outcome::REFUSED},
        LimitCase{"quality_zero", "1", "9", [](const Component&, const Settings&) { return "0"; },
                  Outcome::ACCEPTED},
        LimitCase{"quality_one", "1", "Q", [](const Component&, const Settings&) { return "1"; },
                  Outcome::ACCEPTED},
        LimitCase{"quality_half", "2", "q", [](const Component&, const Settings&) { return "0.5"; },
                  Outcome::ACCEPTED},
        LimitCase{"quality_above_one", "1", "9", [](const Component&, const Settings&) { return "1.0001"; },
                  Outcome::REFUSED},
        LimitCase{"quality_negative", "1", "9", [](const Component&, const Settings&) { return "-0.0001"; },
                  Outcome::REFUSED},
        LimitCase{"quality_not_a_number", "1", "9", [](const Component&, const Settings&) { return "x"; },
                  Outcome::ESCAPED}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------- melting line

TEST(TablesMenuMelting, FluidWithoutMeltingLineIsRefused) {
  for (const char* key : {"8", "MELT", "melt"}) {
    SCOPED_TRACE(key);
    TablesSession s("Nitrogen-PR");
    ASSERT_EQ(s.comp().IMELT, 0);
    ASSERT_TRUE(s.run({key, "", "0"}));
    EXPECT_EQ(s.screen(),
              menu_screen(false) + shown({" *** THIS FLUID HAS NO MELTING LINE EQUATION ***"}) + WAIT + menu_screen(false));
    EXPECT_TRUE(s.file_lines().empty());
  }
}

TEST(TablesMenuMelting, StartAboveTheMeltingLineLeavesTheMenu) {
  // Nitrogen's melting line ends near 284 K: a range from 300 K has its
  // end lowered below its start.
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{"8", "300 400 10", ""}, std::vector<std::string>{"melt", "500", "300 10", ""},
        std::vector<std::string>{"MELT", "290 1000 5", ""}}) {
    SCOPED_TRACE(lines[1]);
    TablesSession s("Nitrogen");
    ASSERT_LT(s.comp().TMLT, 290);
    // Nothing after the wait: the menu must not be asked again.
    ASSERT_TRUE(s.run(lines));
    // The melting line's temperatures follow the message: from the triple
    // point (63.151 K) to where the line reaches 2200 MPa, the end of the
    // range, as a melting table up to that end shows.
    std::smatch m;
    const std::string screen = s.screen();
    ASSERT_TRUE(std::regex_search(screen, m,
                                  std::regex(R"(\n\*\*\* TEMPERATURE OUT OF BOUNDS \*\*\* \nValid range: 63\.151 to (\S+) K)")))
        << screen;
    EXPECT_EQ(screen.substr(static_cast<std::size_t>(m.position(0) + m.length(0))), WAIT);
    const double end = std::stod(m[1]);
    TablesSession melting("Nitrogen");
    ASSERT_TRUE(melting.run({"8", number(end - 10) + " " + number(end) + " 5", "", "0"}));
    ASSERT_FALSE(melting.rows().empty()) << melting.screen();
    EXPECT_NEAR(melting.rows().back()[COL_P], 2200.0, 0.05) << melting.rows().back().text;
    EXPECT_EQ(count(s.screen(), MENU_TITLE), 1u);
    EXPECT_TRUE(s.rows().empty());
  }
}

TEST(TablesMenuMelting, EscapedRangeShowsTheMenuAgain) {
  TablesSession s("Nitrogen");
  ASSERT_TRUE(s.run({"8", "stop", "0"}));
  EXPECT_EQ(s.screen(), menu_screen(false) + TEMPERATURE_RANGE + menu_screen(false));
}

// ------------------------------------------------- paths without a state

// An isenthalp or isentrope with no state between the typed ends: after
// the message, the pressures or temperatures where its table has rows.  A
// table just inside that range starts and ends at its ends.  Nitrogen: the
// isenthalp at 100 J/mol (from the saturated liquid to the melting line),
// the isentropes at 100 J/(mol K) (liquid from TMIN) and 250 J/(mol K)
// (gas from PMIN to TMAX).
TEST(TablesMenuRanges, PathWithoutAStateBetweenTheEndsSaysWhereItHasRows) {
  struct Case {
    const char* key;
    const char* fixed;
    const char* typed;  // a range beyond the path's
    const char* unit;
    Column column;
  };
  const Case cases[] = {{"4", "100", "1500 2000 100", "MPa", COL_P},
                        {"5", "100", "1000 2000 100", "K", COL_T},
                        {"5", "250", "64 70 1", "K", COL_T}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.fixed);
    TablesSession s("Nitrogen");
    ASSERT_TRUE(s.run({c.key, c.fixed, c.typed, "", "0"}));
    EXPECT_TRUE(s.rows().empty());
    std::smatch m;
    const std::string screen = s.screen();
    ASSERT_TRUE(std::regex_search(screen, m, std::regex(std::string("OUT OF BOUNDS \\*\\*\\* ?\n") +
                                                          "Valid range: (\\S+) to (\\S+) " + c.unit + "\n")))
        << screen;
    const double lower = std::stod(m[1]), upper = std::stod(m[2]);
    ASSERT_LT(lower, upper);
    // Six digits shown: just inside, by a step of the last one.
    const double first = lower * (1 + 1e-5), last = upper * (1 - 1e-5);
    std::ostringstream range;
    range.precision(10);
    range << first << " " << last << " " << (last - first) / 4;
    TablesSession inside("Nitrogen");
    ASSERT_TRUE(inside.run({c.key, c.fixed, range.str(), "", "0"}));
    const std::vector<TableRow> rows = inside.rows();
    ASSERT_GE(rows.size(), 2u) << inside.screen();
    EXPECT_NEAR(rows.front()[c.column], lower, 2e-5 * lower) << rows.front().text;
    EXPECT_NEAR(rows.back()[c.column], upper, 2e-5 * upper) << rows.back().text;
  }
}

// ------------------------------------------------------------ switches

TEST(TablesMenuSwitches, QualityLabelIsSwitchedByN) {
  struct Case {
    std::vector<std::string> switches;
    int IQOFF;
    const char* label;
  };
  const Case cases[] = {{{}, 0, " X=0.5000"},
                        {{"N"}, 1, " Two Phs"},
                        {{"n"}, 1, " Two Phs"},
                        {{"N", "n"}, 0, " X=0.5000"},
                        {{"No"}, 1, " Two Phs"},
                        {{"N", "N", "N"}, 1, " Two Phs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.switches));
    TablesSession s("Nitrogen");
    std::vector<std::string> lines = c.switches;
    lines.insert(lines.end(), {"9", "0.5", "0.2 1 0.4", "0"});
    ASSERT_TRUE(s.run(lines));
    EXPECT_EQ(s.app().settings.IQOFF, c.IQOFF);
    const std::vector<TableRow> rows = s.rows();
    ASSERT_EQ(rows.size(), 3u);
    for (const TableRow& r : rows) EXPECT_EQ(r.label, c.label) << r.text;
  }
}

TEST(TablesMenuSwitches, MultipliedPressureSteps) {
  // An isotherm at 300 K from 0.1 to 10 MPa with the increment 2: added,
  // 0.1, 2.1, ..., 10; multiplied, 0.1, 0.2, 0.4, ..., 6.4, 10.
  const std::vector<double> added = {0.1, 2.1, 4.1, 6.1, 8.1, 10};
  const std::vector<double> multiplied = {0.1, 0.2, 0.4, 0.8, 1.6, 3.2, 6.4, 10};
  struct Case {
    std::vector<std::string> switches;
    bool MULT;
  };
  const Case cases[] = {{{}, false},           {{"M"}, true},          {{"m"}, true},
                        {{"M", "m"}, false},   {{"Mx"}, true},         {{"M1"}, true},
                        {{"m1"}, true},        {{"M1", "M1"}, true},   {{"M1", "M2"}, false},
                        {{"M", "m2"}, false},  {{"M2"}, false},        {{"m2", "M"}, true},
                        {{"M1", "M"}, false},  {{"M12"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.switches));
    TablesSession s("Nitrogen");
    std::vector<std::string> lines = c.switches;
    lines.insert(lines.end(), {"2", "300", "0.1 10 2", "0"});
    ASSERT_TRUE(s.run(lines));
    const std::vector<double>& expected = c.MULT ? multiplied : added;
    const std::vector<TableRow> rows = s.rows();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(field_is(rows[i], COL_P, expected[i]));
  }
}

TEST(TablesMenuSwitches, MultipliedSaturationPressuresGrowByTheFactorOfQ) {
  TablesSession s("Nitrogen");
  ASSERT_TRUE(s.run({"M", "7", "Q", "0"}));
  std::vector<double> pressures;
  for (const TableRow& r : s.rows())
    if (r.label == " Liquid") pressures.push_back(r[COL_P]);
  ASSERT_GE(pressures.size(), 10u);
  // Every step but the last, which lands on the end of the line.
  for (std::size_t i = 1; i + 1 < pressures.size(); ++i)
    EXPECT_NEAR(pressures[i] / pressures[i - 1], 1.100000023841858, 1e-4) << pressures[i];
}

TEST(TablesMenuSwitches, ChangeOfOutputFile) {
  // The answer is read in 80 characters: a longer line names the file of
  // its first 80.
  const std::string stem = (std::filesystem::temp_directory_path() /
                            ("norvante_tables_menu_" + std::to_string(::getpid()) + "_")).string();
  ASSERT_LT(stem.size(), 76u);
  const std::string short_name = stem + "a.txt";
  const std::string long_name = stem + std::string(80 - stem.size() - 4, 'b') + ".txt";
  ASSERT_EQ(long_name.size(), 80u);
  struct Case {
    const char* key;
    std::string typed, file;
  };
  const Case cases[] = {{"C", short_name, short_name}, {"c", short_name, short_name},
                        {"Change", long_name + "IGNORED", long_name}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const ScratchFile scratch(c.file);
    TablesSession s("Nitrogen");
    ASSERT_TRUE(s.run({c.key, c.typed, "1", "0.1", "200 300 50", "0"}));
    EXPECT_TRUE(contains(s.screen(), menu_screen(false) +
                                         shown({" Enter the filespec for your output file.", "", ""}) +
                                         menu_screen(false)));
    EXPECT_EQ(s.app().settings.OUTFIL, c.file);
    s.app().output.close();
    const std::vector<std::string> moved = lines_of(c.file);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].substr(0, 10), std::string(10, ' '));
    // Nothing went to the session's own file.
    EXPECT_TRUE(lines_of(s.path()).empty());
  }
}

TEST(TablesMenuSwitches, BlankFileNameMeansNul) {
  TablesSession s("Nitrogen");
  ASSERT_TRUE(s.run({"C", "", "1", "0.1", "200 300 50", "0"}));
  EXPECT_EQ(s.app().settings.OUTFIL, "nul");
  EXPECT_EQ(s.app().output.kind(), OutputUnit::Kind::Null);
  s.app().output.close();
  EXPECT_TRUE(lines_of(s.path()).empty());
}

// ------------------------------------------------------------ separator

struct SeparatorCase {
  const char* name;
  const char* fluid;
  std::vector<std::string> lines;  // before the final "0"
  std::size_t separators;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << c.name; }

class TablesMenuSeparator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(TablesMenuSeparator, FollowsEveryActionCarriedOut) {
  const SeparatorCase& c = GetParam();
  TablesSession s(c.fluid);
  std::vector<std::string> lines = c.lines;
  lines.push_back("0");
  ASSERT_TRUE(s.run(lines));
  std::size_t n = 0;
  for (const std::string& l : s.file_lines()) n += l == SEPARATOR ? 1 : 0;
  EXPECT_EQ(n, c.separators);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TablesMenuSeparator,
    ::testing::Values(
        SeparatorCase{"off_by_default", "Nitrogen", {"S", "N", "x", "1", "0.1", "200 300 50"}, 0},
        SeparatorCase{"switched_on", "Nitrogen", {"GR"}, 1},
        SeparatorCase{"switched_on_lower_case", "Nitrogen", {"gr"}, 1},
        SeparatorCase{"switched_on_and_off", "Nitrogen", {"GR", "GR", "S", "x"}, 1},
        SeparatorCase{"after_status", "Nitrogen", {"GR", "S"}, 2},
        SeparatorCase{"after_quality_switch", "Nitrogen", {"GR", "N"}, 2},
        SeparatorCase{"after_multiply_switch", "Nitrogen", {"GR", "M", "M2"}, 3},
        SeparatorCase{"after_unrecognised", "Nitrogen", {"GR", "x", "", "Quit"}, 4},
        SeparatorCase{"after_table", "Nitrogen", {"GR", "1", "0.1", "200 300 50"}, 2},
        SeparatorCase{"after_saturation_table", "Nitrogen", {"GR", "6", "80 100 10"}, 2},
        SeparatorCase{"not_after_escaped_value", "Nitrogen", {"GR", "1", "x"}, 1},
        SeparatorCase{"not_after_escaped_range", "Nitrogen", {"GR", "2", "300", "x"}, 1},
        SeparatorCase{"not_after_refused_pressure", "Nitrogen", {"GR", "1", "1e6", ""}, 1},
        SeparatorCase{"not_after_refused_enthalpy", "Nitrogen", {"GR", "4", "1e9", ""}, 1},
        SeparatorCase{"not_after_refused_quality", "Nitrogen", {"GR", "9", "2", ""}, 1},
        SeparatorCase{"not_after_missing_melting_line", "Xenon", {"GR", "8", ""}, 1}),
    [](const ::testing::TestParamInfo<SeparatorCase>& info) { return std::string(info.param.name); });

TEST(TablesMenuSeparatorPlace, FollowsTheRowsOfTheTable) {
  TablesSession s("Nitrogen");
  ASSERT_TRUE(s.run({"GR", "1", "0.1", "200 300 50", "0"}));
  const std::vector<std::string> file = s.file_lines();
  ASSERT_EQ(file.size(), 5u);
  EXPECT_EQ(file[0], SEPARATOR);
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(file[i].substr(0, 10), std::string(10, ' ')) << file[i];
  EXPECT_EQ(file[4], SEPARATOR);
}

TEST(TablesMenuSeparatorPlace, GoesToTheNewOutputFileAfterAChange) {
  const std::string name = (std::filesystem::temp_directory_path() /
                            ("norvante_tables_separator_" + std::to_string(::getpid()) + ".txt")).string();
  const ScratchFile scratch(name);
  TablesSession s("Nitrogen");
  ASSERT_TRUE(s.run({"GR", "C", name, "0"}));
  s.app().output.close();
  EXPECT_EQ(lines_of(s.path()), std::vector<std::string>{SEPARATOR});
  EXPECT_EQ(lines_of(name), std::vector<std::string>{SEPARATOR});
}

// --------------------------------------------------------------- pause

TEST(TablesMenuPause, WaitForEnterAfterATableOnlyWithPauseOn) {
  struct Case {
    bool LPAUSE;
    std::vector<std::string> lines;  // before the final "0"
    std::size_t waits, menus;
  };
  const Case cases[] = {
      {true, {"1", "0.1", "200 300 50", ""}, 1, 2},
      {false, {"1", "0.1", "200 300 50", ""}, 0, 3},  // the empty line is an answer
      {true, {"7", "0.2 1 0.4", "go on"}, 1, 2},
      {true, {"1", "x"}, 0, 2},             // escaped: no table, no wait
      {true, {"2", "300", "x"}, 0, 2},
      {true, {"N", "M", "GR", "x"}, 0, 5},  // switches and answers that are no table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines));
    TablesSession s("Nitrogen");
    s.app().settings.LPAUSE = c.LPAUSE;
    std::vector<std::string> lines = c.lines;
    lines.push_back("0");
    ASSERT_TRUE(s.run(lines));
    EXPECT_EQ(count(s.screen(), WAIT), c.waits);
    EXPECT_EQ(count(s.screen(), MENU_TITLE), c.menus);
    if (c.waits == 1) {
      EXPECT_TRUE(contains(s.screen(), WAIT + menu_screen(false)));
    }
  }
}


// ----------------------------------------------------------------- fuzz

// Random and menu-following answers over the tables menu.  The menu is left
// only at the end of the input (or by the melting-line range error, which
// leaves the menu as the calling menu would enter it again); no row holds a
// value that is not a number, no line is wider than 79 columns, and the
// messages are switched on at the end.  The first dialogues are the tables
// that once counted up to their start one tiny increment at a time.
std::vector<std::string> tables_fuzz_lines(const Component& c, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  const auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
  // "0", "QUIT" and "quit" (leaving) and "C" (a file named by the next line)
  // are left out.
  const std::vector<std::string> keys = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "PT", "tp", "DT", "hp",
                                         "ST", "TSAT", "psat", "MELT", "q", "Q ", "S", "N", "M", "M1", "m2",
                                         "GR", "x", "", "10", "Status", "00"};
  const std::vector<std::string> words = {"nan", "inf", "-inf", "1e308", "-1e308", "1e-308", "1d400", "",
                                          "l", "h", "r", "L", "H", "R", "E", "W", "e", "w", "abc", "-0",
                                          "0.0", "1,2", "/", "5/3", "1e-320"};
  const std::vector<double> limits = {c.TMIN, c.TMAX, c.PMIN, c.PMAX, c.DMIN, c.DMAX,  c.TC,    c.PC,
                                      c.DC,   c.PVTMIN, c.DLTMIN, c.DVTMIN, c.TSATUP, c.PSATUP, c.TMLT,
                                      c.HLMIN, c.HTXPMN, c.SLMIN, c.STXPMN};
  const auto near_limit = [&] { return limits[rng() % limits.size()] * (1 + (unit(rng) - 0.5) * 0.02); };
  const auto anywhere = [&] { return std::pow(10.0, unit(rng) * 8 - 4) * (unit(rng) < 0.85 ? 1 : -1); };
  const auto value = [&] { return unit(rng) < 0.6 ? near_limit() : anywhere(); };
  // An increment: mostly a few dozen rows of the range, sometimes far too
  // small, zero, negative, or a factor near 1.
  const auto increment = [&](double a, double b) {
    const double u = unit(rng);
    if (u < 0.65) return std::fabs(b - a) / static_cast<double>(1 + rng() % 20);
    if (u < 0.8) return std::pow(10.0, -30 + 25 * unit(rng));
    if (u < 0.85) return 0.0;
    if (u < 0.9) return -std::fabs(b - a) / 7;
    const double factors[] = {1.0, 1.1, 1.0000001, 0.5, 2.0, 1.5, 1.0000000000000002};
    return factors[rng() % std::size(factors)];
  };
  const auto range = [&] {
    if (unit(rng) < 0.15) return pick({"E", "W", "R", "e", "r", "x", "E", "W", "R", "Q"});
    const double a = value(), b = value();
    return number(a) + " " + number(b) + " " + number(increment(a, b));
  };

  std::vector<std::string> lines;
  const std::vector<std::vector<std::string>> seeds = {
      {"1", "1"}, {"2", "300"}, {"3", "10"}, {"4", "8000"}, {"5", "150"}, {"6"}, {"7"}, {"8"}, {"9", "0.5"}};
  for (const auto& seed : seeds) {
    lines.insert(lines.end(), seed.begin(), seed.end());
    lines.push_back("-100 300 1e-30");
  }
  lines.insert(lines.end(), {"M", "7", "-100 300 1.0000000000000002", "M"});
  while (lines.size() < 1000) {
    const double u = unit(rng);
    if (u < 0.45) {
      // A dialogue the menu leads to: the table, its fixed value, its range.
      const int key = 1 + static_cast<int>(rng() % 9);
      lines.push_back(std::to_string(key));
      if (key <= 5 || key == 9) lines.push_back(key == 9 ? number(unit(rng) * 1.2 - 0.1) : number(value()));
      lines.push_back(range());
    } else if (u < 0.65) {
      lines.push_back(pick(keys));
    } else if (u < 0.8) {
      lines.push_back(pick(words));
    } else {
      lines.push_back(unit(rng) < 0.5 ? range() : number(value()));
    }
    // A lone zero would leave the menu.
    if (lines.back() == "0" || lines.back() == "-0" || lines.back() == "0.0") lines.back() = "1";
  }
  return lines;
}

TEST(TablesFuzz, RandomLinesEndAtTheEndOfInput) {
  for (const char* fluid : {"Nitrogen", "Air"}) {
    SCOPED_TRACE(fluid);
    TablesSession s(fluid);
    std::mt19937 rng(fluid[0] == 'N' ? 4517 : 88);
    s.script(tables_fuzz_lines(s.comp(), rng));
    std::size_t returns = 0;
    for (;;) {
      try {
        TABLES(s.app());
        ++returns;
      } catch (const Stop& stop) {
        EXPECT_EQ(std::string(stop.what()), std::string(END_OF_INPUT_MESSAGE));
        break;
      }
    }
    EXPECT_TRUE(s.rest().empty());
    EXPECT_TRUE(s.app().store.MSGON);
    const std::string& screen = s.screen();
    // The menu returned only after the melting-line range error.
    EXPECT_EQ(returns, count(screen, "*** TEMPERATURE OUT OF BOUNDS *** \n"));
    // The dialogues did reach tables and refusals, the seeds among them.
    const std::vector<TableRow> rows = s.rows();
    const std::size_t refused = count(screen, " ROWS: INCREMENT TOO SMALL ***");
    EXPECT_GT(rows.size(), 500u);
    EXPECT_GE(refused, 10u);
    std::cout << fluid << ": " << rows.size() << " rows, " << refused << " tables refused as too long, "
              << count(screen, "OUT OF BOUNDS") << " bounds messages\n";
    for (const std::string& l : s.file_lines()) {
      EXPECT_LE(l.size(), 79u) << l;
      for (const char* bad : {"nan", "inf", "NAN", "INF"}) EXPECT_EQ(l.find(bad), std::string::npos) << l;
    }
    std::istringstream shown_lines(screen);
    for (std::string l; std::getline(shown_lines, l);) EXPECT_LE(l.size(), 79u) << l;
  }
}

}  // namespace
}  // namespace norvante
