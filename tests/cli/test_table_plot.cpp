// `norvante table ... --plot FILE.svg --y PROP [--x PROP]`: the table's
// rows drawn as a curve into an SVG beside the table's usual output.  The
// saturated rows are marked where the reference's saturation states lie
// (converted to the units asked for), read through the axis mapping the
// document carries, in the document and in the picture rsvg-convert
// renders from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calc_run.hpp"
#include "support/data_rows.hpp"
#include "support/svg_checks.hpp"

namespace norvante::testing_support {
namespace {

// A reference saturation state at a pressure, SI molar (K, MPa, mol/dm3,
// J/mol), and the fluid's molar mass [kg/mol].
struct Saturation {
  double T, P, DL, DV, HL, HV, M;
};

Saturation reference_saturation(const std::string& fluid) {
  Saturation s{};
  for (const Row& r : rows_of_fluid("table_plot_satP.tsv", fluid))
    s = {r["Tbubble_K"], r["P_MPa"], r["DL_mol_dm3"], r["DV_mol_dm3"], r["HL"], r["HV"], 0};
  for (const Row& r : rows_of_fluid("table_plot_fluids.tsv", fluid)) s.M = r["M"] / 1000;
  EXPECT_GT(s.T, 0) << "no reference row for " << fluid;
  EXPECT_GT(s.M, 0) << "no molar mass for " << fluid;
  return s;
}

std::string full_digits(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// Conversions of the reference's SI molar values, by the definitions of
// the units: 1 psi = 6894.757293168 Pa, 1 Btu/lbm = 2326 J/kg, T [°F] =
// 1.8 T [K] - 459.67, T [°C] = T [K] - 273.15.
constexpr double MPA_PER_PSI = 6894.757293168e-6;
double fahrenheit(double kelvin) { return 1.8 * kelvin - 459.67; }

// One plotted property of the saturated liquid (false) or vapour (true).
using testing_support::Row;
using testing_support::rows_of_fluid;

using Side = std::function<double(const Saturation&, bool vapour)>;

struct PlotCase {
  const char* name;
  const char* fluid;
  std::function<std::vector<std::string>(const Saturation&)> table;  // kind and values
  std::vector<std::string> options;                                  // units, --x, --y
  Side x, y;
  const char* x_title;
  const char* y_title;
};

const Side T_K = [](const Saturation& s, bool) { return s.T; };
const Side H_MOLAR = [](const Saturation& s, bool v) { return v ? s.HV : s.HL; };

const PlotCase CASES[] = {
    {"nitrogen_isobar_si", "Nitrogen",
     [](const Saturation& s) { return std::vector<std::string>{"isobar", full_digits(s.P), "70", "300", "10"}; },
     {"--y", "H"}, T_K, H_MOLAR, "Temperature [K]", "Enthalpy [J/mol]"},
    {"nitrogen_isobar_engineering", "Nitrogen",
     [](const Saturation& s) {
       return std::vector<std::string>{"isobar", full_digits(s.P / MPA_PER_PSI), "-330", "80", "20"};
     },
     {"--units", "engineering", "--y", "h"}, [](const Saturation& s, bool) { return fahrenheit(s.T); },
     [](const Saturation& s, bool v) { return (v ? s.HV : s.HL) / s.M / 2326; }, "Temperature [\u00B0F]",
     "Enthalpy [Btu/lbm]"},
    {"argon_isobar_si_mass", "Argon",
     [](const Saturation& s) { return std::vector<std::string>{"isobar", full_digits(s.P), "-185", "25", "10"}; },
     {"--units", "si-mass", "--x", "H", "--y", "D"},
     [](const Saturation& s, bool v) { return (v ? s.HV : s.HL) / s.M / 1000; },
     [](const Saturation& s, bool v) { return (v ? s.DV : s.DL) * s.M * 1000; }, "Enthalpy [kJ/kg]",
     "Density [kg/m3]"},
    {"methane_isotherm_si", "Methane",
     [](const Saturation& s) { return std::vector<std::string>{"isotherm", full_digits(s.T), "0.1", "2", "0.1"}; },
     {"--y", "rho"}, [](const Saturation& s, bool) { return s.P; },
     [](const Saturation& s, bool v) { return v ? s.DV : s.DL; }, "Pressure [MPa]", "Density [mol/dm3]"},
};

class TablePlot : public ::testing::TestWithParam<PlotCase> {};

TEST_P(TablePlot, SaturatedRowsAreMarkedAtTheReferenceStates) {
  const PlotCase& c = GetParam();
  const Saturation s = reference_saturation(c.fluid);
  std::vector<std::string> plotted = {"table", c.fluid};
  for (const std::string& a : c.table(s)) plotted.push_back(a);
  for (const std::string& o : c.options) plotted.push_back(o);
  plotted.insert(plotted.end(), {"--plot", "plot.svg"});

  const ProgramRun run = run_program(plotted);
  ASSERT_EQ(run.status, 0) << run.err;
  // The table itself is written as without the plot.
  std::vector<std::string> without = {"table", c.fluid};
  for (const std::string& a : c.table(s)) without.push_back(a);
  for (std::size_t i = 0; i + 1 < c.options.size(); i += 2)
    if (c.options[i] == "--units") without.insert(without.end(), {"--units", c.options[i + 1]});
  EXPECT_EQ(run.out, run_program(without).out);

  ASSERT_EQ(run.folder.count("plot.svg"), 1u) << "no plot written";
  const std::string svg = run.folder.at("plot.svg");
  const std::vector<XmlElement> all = parsed_svg(svg);
  ASSERT_FALSE(all.empty());
  const SvgMapping m = SvgMapping::of(all.front());

  std::vector<std::string> texts;
  for (const XmlElement& t : elements_named(all, "text")) texts.push_back(t.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), c.x_title), texts.end()) << c.x_title;
  EXPECT_NE(std::find(texts.begin(), texts.end(), c.y_title), texts.end()) << c.y_title;
  const auto title = elements_named(all, "text", "title");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].text.rfind(std::string(c.fluid) + ": " + c.table(s)[0] + " at ", 0), 0u) << title[0].text;

  // The liquid's mark and the vapour's (in the order of the rows), each
  // where the reference puts it.
  const auto marks = elements_named(all, "circle", "saturated-row");
  ASSERT_EQ(marks.size(), 2u);
  std::vector<std::pair<double, double>> expected;
  for (const bool vapour : {false, true}) {
    expected.push_back(m.pixel(c.x(s, vapour), c.y(s, vapour)));
  }
  // The two lie far enough apart for the picture to tell them apart.
  EXPECT_GT(std::hypot(expected[0].first - expected[1].first, expected[0].second - expected[1].second), 20);
  for (const auto& [x, y] : expected) {
    const auto off = [&, x = x, y = y](const XmlElement& e) {
      return std::hypot(std::stod(e.attributes.at("cx")) - x, std::stod(e.attributes.at("cy")) - y);
    };
    EXPECT_LT(std::min(off(marks[0]), off(marks[1])), 0.5) << x << " " << y;
  }

  const auto svg_file = written(std::string(c.name) + ".svg", svg);
  if (have_program("xmllint")) {
    EXPECT_EQ(std::system(("xmllint --noout '" + svg_file.string() + "'").c_str()), 0);
  }
  if (!have_program("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
  const PngImage image = rendered(svg_file);
  for (const auto& [x, y] : expected) {
    EXPECT_TRUE(reddish(image.at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))))) << x << " " << y;
  }
  // Not blank: the curve's blue runs across the plot.
  int blue = 0;
  for (int y = static_cast<int>(m.top); y < static_cast<int>(m.top + m.height); ++y)
    for (int x = static_cast<int>(m.left); x < static_cast<int>(m.left + m.width); ++x) {
      const Rgba p = image.at(x, y);
      blue += p.b > 150 && p.r < 100 && p.g < 150 ? 1 : 0;
    }
  EXPECT_GT(blue, 300);
}

INSTANTIATE_TEST_SUITE_P(Tables, TablePlot, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<PlotCase>& info) { return std::string(info.param.name); });

TEST(TablePlotText, SubtitleIsTheEquationsReference) {
  const ProgramRun info = run_program({"info", "nitrogen"});
  ASSERT_EQ(info.status, 0);
  const std::string key = "equation of state,\"";
  const std::size_t at = info.out.find(key);
  ASSERT_NE(at, std::string::npos) << info.out;
  const std::size_t from = at + key.size();
  const std::string reference = info.out.substr(from, info.out.find("\"\n", from) - from);

  const ProgramRun run = run_program({"table", "nitrogen", "psat", "0.1", "3", "0.1", "--plot", "p.svg", "--y", "T"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto all = parsed_svg(run.folder.at("p.svg"));
  std::string subtitle;
  for (const XmlElement& line : elements_named(all, "text", "subtitle")) subtitle += (subtitle.empty() ? "" : " ") + line.text;
  EXPECT_EQ(subtitle, reference);
  // A saturation table: the liquid's and the vapour's curve, every row marked.
  EXPECT_EQ(elements_named(all, "path", "data").size(), 2u);
  EXPECT_EQ(elements_named(all, "circle", "saturated-row").size(), 2u * 30);
}

struct UsageCase {
  std::vector<std::string> arguments;
  const char* message;
};

TEST(TablePlotText, PlotOptionsOutOfPlaceAreUsageErrors) {
  const UsageCase cases[] = {
      {{"table", "nitrogen", "isobar", "1", "70", "300", "10", "--plot", "p.svg"}, "--plot needs --y PROP"},
      {{"table", "nitrogen", "isobar", "1", "70", "300", "10", "--y", "D"}, "--x and --y are for --plot"},
      {{"table", "nitrogen", "isobar", "1", "70", "300", "10", "--plot", "p.svg", "--y", "density2"},
       "unknown property \"density2\" for --y"},
      {{"table", "nitrogen", "isobar", "1", "70", "300", "10", "--plot", "p.svg", "--y", "D", "--x", "?"},
       "unknown property \"?\" for --x"},
  };
  for (const UsageCase& c : cases) {
    const ProgramRun run = run_program(c.arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err.rfind(std::string("norvante: error: ") + c.message + "\n", 0), 0u) << run.err;
    EXPECT_TRUE(run.out.empty()) << c.message;
    EXPECT_EQ(run.folder.count("p.svg"), 0u) << c.message;
  }
}

}  // namespace
}  // namespace norvante::testing_support
