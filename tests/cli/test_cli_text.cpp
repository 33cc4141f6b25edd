// The text pieces of the command line: cells, numbers, property and unit
// names, and the status words.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "cli/calc_command.hpp"
#include "output/csv_cells.hpp"
#include "cli/property_names.hpp"
#include "cli/status_words.hpp"
#include "cli/unit_options.hpp"

namespace norvante::cli {
namespace {

// Runs one row of cells through a RecordBuilder and gives back the whole text, row end included:
// the expected strings of the CSV and TSV tests therefore finish with a newline.
std::string record(OutputFormat format, std::initializer_list<std::string_view> cells) {
  std::string out;
  RecordBuilder r(out, format);
  for (std::string_view c : cells) r.text(c);
  r.end();
  return out;
}

TEST(Cells, CsvQuotesOnlyWhereTheFieldNeedsIt) {
  struct Case {
    std::string_view cell, csv;
  };
  // A comma, a quote or a line break in the cell calls for quotes; blanks and brackets do not. A
  // quote inside is doubled, so say "hi" becomes "say ""hi""".
  const Case cases[] = {
      {"T [K]", "T [K]"},
      {"expected 2 values, found 1", "\"expected 2 values, found 1\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(record(OutputFormat::CSV, {c.cell}), std::string(c.csv) + "\n") << c.cell;
  // An empty cell still takes its place between two commas, so the cells after it stay in their
  // columns.
  EXPECT_EQ(record(OutputFormat::CSV, {"a", "", "b"}), "a,,b\n");
}

TEST(Cells, TsvHasNoQuotingSoTabsAndBreaksBecomeBlanks) {
  // The comma stays as it is, since it separates nothing here. The tab and the line break inside
  // cells turn into one blank each; left in, they would read as a fourth field and a second row.
  EXPECT_EQ(record(OutputFormat::TSV, {"a,b", "c\td", "e\nf"}), "a,b\tc d\te f\n");
}

TEST(Cells, NumbersAreTheShortestTextThatReadsBackExactly) {
  struct Case {
    double value;
    std::string_view text;
  };
  // Large and small magnitudes take an exponent of at least two digits (1e-05), while 101325 stays
  // plain.
  const Case cases[] = {{0.1, "0.1"}, {101325, "101325"}, {1e-5, "1e-05"}, {-273.15, "-273.15"}, {2.5e300, "2.5e+300"}};
  for (const Case& c : cases) {
    std::string out;
    append_shortest(out, c.value);
    EXPECT_EQ(out, c.text);
  }
  // The fixed seed lets a failure repeat on the next run. Drawing bit patterns instead of values
  // reaches both signs and the full span of exponents, subnormal numbers included.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 100000; ++i) {
    double x;
    const std::uint64_t b = bits(random);
    std::memcpy(&x, &b, sizeof x);
    // Patterns whose exponent bits are all ones, about one in 2048, are infinities or NaNs and
    // have no digits to read back.
    if (!std::isfinite(x)) continue;
    std::string out;
    append_shortest(out, x);
    double back = 0;
    std::from_chars(out.data(), out.data() + out.size(), back);
    // The bytes are compared, not the values: 0.0 == -0.0 holds, so a lost minus sign of zero
    // would pass with ==.
    ASSERT_EQ(std::memcmp(&back, &x, sizeof x), 0) << out;
  }
}

TEST(InputNumbers, OnlyFiniteNumbersInTheirWholeField) {
  struct Case {
    std::string_view field;
    std::optional<double> value;
  };
  // The number has to fill the field: a trailing letter, a leading blank or a decimal comma
  // refuses it. One plus sign is taken, a second sign is not. 1e400 has the form of a number but
  // overflows a double, so it is refused like inf and nan.
  const Case cases[] = {
      {"1", 1.0},          {"+1.5", 1.5},         {"-2e3", -2000.0},  {"0.101325", 0.101325},
      {"abc", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt},
      {"1e400", std::nullopt}, {"1,5", std::nullopt}, {"+-1", std::nullopt}, {"++1", std::nullopt},
      {"", std::nullopt},  {"1.5x", std::nullopt},  {" 1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_number(c.field), c.value) << c.field;
}

TEST(PropertyNames, EveryNameOfTheMenuAndTheLibrary) {
  struct Case {
    std::string_view name;
    std::optional<Variable> variable;
  };
  // Case does not matter (cp and CP), several names may lead to one variable (VIS and eta), and a
  // number stands for a variable too: 1 and 31 are taken, 0 and 32 lie outside and give no
  // variable.
  const Case cases[] = {
      {"T", Variable::TEMPERATURE},   {"cp", Variable::CP},           {"CP", Variable::CP},
      {"PT", Variable::DP_DT},        {"pd2", Variable::D2P_DD2},     {"VIS", Variable::VISCOSITY},
      {"eta", Variable::VISCOSITY},   {"lambda", Variable::THERMAL_CONDUCTIVITY},
      {"THC", Variable::THERMAL_CONDUCTIVITY}, {"sigma", Variable::SURFACE_TENSION},
      {"ST", Variable::SURFACE_TENSION}, {"31", Variable::DIELECTRIC_CONSTANT}, {"1", Variable::PRESSURE},
      {"rho", Variable::DENSITY},     {"speed_of_sound", Variable::SPEED_OF_SOUND},
      {"phi", Variable::FUGACITY_COEFFICIENT}, {"F", Variable::FUGACITY_COEFFICIENT},
      {"dPdT", Variable::DP_DT},      {"jt", Variable::JOULE_THOMSON}, {"Kappa", Variable::ISOTHERMAL_COMPRESSIBILITY},
      {"kappa_s", Variable::ISENTROPIC_EXPANSION},
      {"0", std::nullopt},            {"32", std::nullopt},           {"bogus", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(property_from_name(c.name), c.variable) << c.name;
}

TEST(PropertyNames, EachColumnNameIsItsOwnAndReadsBack) {
  std::set<std::string> seen;
  // Variables count from 1, so the loop includes NUM_VARIABLES itself.
  for (int i = 1; i <= NUM_VARIABLES; ++i) {
    const auto v = static_cast<Variable>(i);
    const std::string_view name = column_name(v);
    // insert reports false for a name already in the set, which is how two variables sharing a
    // column name would show.
    EXPECT_TRUE(seen.insert(std::string(name)).second) << name;
    EXPECT_EQ(property_from_name(name), v) << name;
  }
}

TEST(PropertyNames, ListsKeepTheirOrderAndAllIsEveryVariable) {
  // Blanks around a name are dropped. Temperature stays ahead of pressure although pressure is
  // variable 1: the list is not sorted.
  const std::vector<Variable> list = parse_property_list("T, P ,cp");
  EXPECT_EQ(list, (std::vector<Variable>{Variable::TEMPERATURE, Variable::PRESSURE, Variable::CP}));
  EXPECT_EQ(parse_property_list("ALL").size(), static_cast<std::size_t>(NUM_VARIABLES));
  EXPECT_EQ(parse_property_list(DEFAULT_PROPERTIES).size(), 8u);
  // The exception is caught by hand because its message matters: it has to quote the name that was
  // not understood.
  try {
    parse_property_list("T,bogus,P");
    ADD_FAILURE() << "an unknown name was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"bogus\""), std::string::npos) << e.what();
  }
  // Nothing between two commas is an error, not an entry to pass over.
  EXPECT_THROW(parse_property_list("T,,P"), std::invalid_argument);
}

TEST(UnitOptions, SystemsAndSingleQuantities) {
  const std::optional<Units> mass = units_from_name("SI-mass");
  ASSERT_TRUE(mass);
  EXPECT_EQ(mass->name(Quantity::DENSITY), "kg/m3");
  EXPECT_EQ(units_from_name("si")->name(Quantity::PRESSURE), "MPa");
  EXPECT_EQ(units_from_name("engineering")->name(Quantity::TEMPERATURE), "F");
  EXPECT_EQ(units_from_name("si-base")->name(Quantity::PRESSURE), "Pa");
  EXPECT_FALSE(units_from_name("imperial"));

  // The list changes just the quantities it names: density keeps mol/dm3 from the starting system
  // even though energy moves to a mass unit.
  Units u = Units::system(UnitSystem::SI_MOLAR);
  apply_unit_list(u, "P=bar, t=C,H=kJ/kg,eta=u-poise");
  EXPECT_EQ(u.name(Quantity::PRESSURE), "bar");
  EXPECT_EQ(u.name(Quantity::TEMPERATURE), "C");
  EXPECT_EQ(u.name(Quantity::ENERGY), "kJ/kg");
  EXPECT_EQ(u.name(Quantity::VISCOSITY), "u-poise");
  EXPECT_EQ(u.name(Quantity::DENSITY), "mol/dm3");
  // Both an unknown quantity and an entry without "=" throw.
  EXPECT_THROW(apply_unit_list(u, "X=1"), std::invalid_argument);
  EXPECT_THROW(apply_unit_list(u, "P"), std::invalid_argument);
}

TEST(StatusWords, TheRangeOfTheRefusedValueInTheUsersUnits) {
  const Units si = Units::system(UnitSystem::SI_MOLAR);
  // input counts from 1 and picks which of the two values is named: with PT and input 2 it is the
  // temperature, and 50 lies under the lower limit 63.151.
  Rejection low;
  low.kind = RejectionKind::INPUT_OUT_OF_RANGE;
  low.input = 2;
  low.lower = 63.151;
  low.upper = 2000;
  EXPECT_EQ(rejection_words(low, Input::PT, 0.1, 50, si), "temperature below the range 63.151 K to 2000 K");
  // Now input 1, the pressure: 3000 exceeds 2200. The lower limit prints as 1e-06, the same
  // shortest form the number cells use.
  Rejection high = low;
  high.input = 1;
  high.lower = 1e-6;
  high.upper = 2200;
  EXPECT_EQ(rejection_words(high, Input::PT, 3000, 300, si), "pressure above the range 1e-06 MPa to 2200 MPa");
  // The copy keeps input 2, which for TX is the quality: 1.5 is above 1. A quality has no unit, so
  // bare limits are expected.
  Rejection quality = low;
  quality.lower = 0;
  quality.upper = 1;
  EXPECT_EQ(rejection_words(quality, Input::TX, 80, 1.5, si), "quality above the range 0 to 1");
  Rejection solid;
  solid.kind = RejectionKind::SOLID;
  EXPECT_NE(rejection_words(solid, Input::PT, 1000, 70, si).find("solid"), std::string::npos);
}

// A row with a state is "ok", with a note naming the shown properties
// whose values lie outside the range of their correlation.
TEST(StatusWords, ANoteForValuesOutsideTheirCorrelationsRange) {
  using V = Variable;
  struct Case {
    std::vector<Variable> outside;
    std::string_view words;
  };
  // Names are joined by "and" in the order given, as the last case shows: surface tension stays
  // between the other two.
  const Case cases[] = {
      {{}, "ok"},
      {{V::VISCOSITY}, "ok; outside correlation range: viscosity"},
      {{V::THERMAL_CONDUCTIVITY}, "ok; outside correlation range: thermal conductivity"},
      {{V::VISCOSITY, V::THERMAL_CONDUCTIVITY}, "ok; outside correlation range: viscosity and thermal conductivity"},
      {{V::THERMAL_CONDUCTIVITY, V::SURFACE_TENSION, V::VISCOSITY},
       "ok; outside correlation range: thermal conductivity and surface tension and viscosity"},
  };
  for (const Case& c : cases) EXPECT_EQ(state_status(c.outside), c.words);
}

TEST(VariableUnits, DerivedVariablesTakeTheirUnitsFromTheQuantities) {
  const Units si = Units::system(UnitSystem::SI_MOLAR);
  struct Case {
    Variable v;
    std::string_view unit;
  };
  // A density unit that is itself a quotient goes into parentheses before it divides or is
  // squared. The third virial coefficient is the inverse square of density, so mol/dm3 turns over
  // into (dm3/mol)^2.
  const Case cases[] = {
      {Variable::PRESSURE, "MPa"},           {Variable::CP, "J/mol-K"},
      {Variable::DP_DT, "MPa/K"},            {Variable::DP_DD, "MPa/(mol/dm3)"},
      {Variable::D2P_DD2, "MPa/(mol/dm3)^2"}, {Variable::THIRD_VIRIAL, "(dm3/mol)^2"},
      {Variable::JOULE_THOMSON, "K/MPa"},    {Variable::ISOTHERMAL_COMPRESSIBILITY, "1/MPa"},
      {Variable::VOLUME_EXPANSIVITY, "1/K"}, {Variable::COMPRESSIBILITY_FACTOR, "-"},
      {Variable::THERMAL_CONDUCTIVITY, "mW/m-K"},
  };
  for (const Case& c : cases) EXPECT_EQ(variable_unit(c.v, si), c.unit) << variable_name(c.v);
  const Units eng = Units::system(UnitSystem::ENGINEERING);
  EXPECT_EQ(variable_unit(Variable::DP_DT, eng), "psia/F");
}

}  // namespace
}  // namespace norvante::cli
