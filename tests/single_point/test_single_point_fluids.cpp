// Single-point calculator on every shipped fluid: each input pair, and the
// two saturation options, against rows of an independent implementation of
// the same equations of state (tests/data/single_point_*.tsv).
//
// Each case runs SPCALC in-process on scripted lines with the shipped
// reference file of the fluid loaded and the default display (P, T, D, H,
// S, Cv, W), reads the result lines back from the output file and requires
// each field to equal FORMT of the expected value (or of the value moved by
// 1e-7 of itself, for values on a rounding limit of their sixth digit).
// The largest relative deviation of a printed number from its reference
// value is recorded per fluid and input pair.
//
// Nitrogen is run again in the SI mass and the engineering systems, with the
// inputs and the expected values converted by hand from the molar values.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/app.hpp"
#include "fluid/reference_file.hpp"
#include "output/value_format.hpp"
#include "shell/display_selection.hpp"
#include "single_point/single_point_menu.hpp"
#include "store/line_source.hpp"
#include "store/stop.hpp"
#include "units/units_menu.hpp"
#include "support/app_session.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

// ------------------------------------------------------------ data files

// A tab-separated file: comment lines start with '#', then a header line.
class Table {
 public:
  explicit Table(const std::string& name) {
    std::ifstream in(std::string(NORVANTE_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in.good()) << "cannot open " << name;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cells;
      std::istringstream cut(line);
      for (std::string cell; std::getline(cut, cell, '\t');) cells.push_back(cell);
      if (header) {
        header_ = cells;
        header = false;
      } else {
        rows_.push_back(cells);
      }
    }
    EXPECT_FALSE(rows_.empty()) << "no rows in " << name;
  }
  std::size_t size() const { return rows_.size(); }
  const std::string& text(std::size_t row, const std::string& column) const {
    const auto at = std::find(header_.begin(), header_.end(), column);
    if (at == header_.end()) throw std::runtime_error("no column " + column);
    return rows_[row].at(static_cast<std::size_t>(at - header_.begin()));
  }
  double value(std::size_t row, const std::string& column) const { return std::stod(text(row, column)); }

 private:
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};

// ------------------------------------------------------------ unit systems

enum Quantity { P, T, D, H, S, CV, W };

// Unit system of a session: the menu choice and the conversion of a molar
// SI value (T in K, P in MPa, D in mol/dm3, H in J/mol, S and Cv in
// J/(mol K), W in m/s) into it.
struct UnitSystem {
  const char* choice;
  const char* name;
};

constexpr UnitSystem SI_MOLAR = {"1", "SI molar"};
constexpr UnitSystem SI_MASS = {"2", "SI mass"};
constexpr UnitSystem ENGINEERING = {"3", "engineering"};

constexpr double PSIA = 0.006894757293168362;        // MPa
constexpr double LBM_PER_FT3 = 16.018463373960138;   // kg/m3
constexpr double BTU_PER_LBM = 4.184 * 5.0 / 9.0;    // kJ/kg (thermochemical Btu, 1.0543502644888891 kJ)

double convert(Quantity q, double x, const UnitSystem& u, double M) {
  const std::string c = u.choice;
  if (c == "1") return x;
  const bool eng = c == "3";
  switch (q) {
    case T: return eng ? x * 1.8 - 459.67 : x - 273.15;
    case P: return eng ? x / PSIA : x;
    case D: return eng ? x * M / LBM_PER_FT3 : x * M;
    case H: return eng ? x / M / BTU_PER_LBM : x / M;
    case S: return eng ? x / M / BTU_PER_LBM / 1.8 : x / M;
    default: break;
  }
  throw std::logic_error("only P, T, D, H, S are converted");
}

// ------------------------------------------------------------ cases

struct Value {
  Quantity q;
  double x;  // molar SI
};

struct ExpectedLine {
  std::string label;
  std::vector<Value> values;
};

struct Case {
  std::string fluid;
  std::string pair;   // name of the input pair in the deviation table
  std::string key;    // menu key
  std::vector<Value> inputs;
  std::vector<ExpectedLine> lines;
  double T, P, D;     // the state, for the range check (D < 0: not checked)
  std::string row;    // for the trace
};

const std::string SINGLE = std::string(10, ' ');

std::string number(double x) {
  std::ostringstream o;
  o.precision(17);
  o << x;
  return o.str();
}

// All cases of a fluid, from the copied reference rows.
std::vector<Case> cases_of(const std::string& fluid) {
  std::vector<Case> out;
  auto single = [&](const std::string& pair, const std::string& key, std::vector<Value> in,
                    std::vector<Value> expected, double t, double p, double d, const std::string& row) {
    out.push_back({fluid, pair, key, std::move(in), {{SINGLE, std::move(expected)}}, t, p, d, row});
  };
  {
    static const Table pt("single_point_pt.tsv");
    for (std::size_t i = 0; i < pt.size(); ++i) {
      if (pt.text(i, "fluid") != fluid) continue;
      const double p = pt.value(i, "P_MPa"), t = pt.value(i, "T_K"), d = pt.value(i, "D_mol_dm3");
      single("P,T", "1", {{P, p}, {T, t}},
             {{P, p}, {T, t}, {D, d}, {H, pt.value(i, "H")}, {S, pt.value(i, "S")}, {CV, pt.value(i, "Cv")},
              {W, pt.value(i, "W")}},
             t, p, d, pt.text(i, "phase"));
    }
  }
  {
    static const Table st("single_point_state.tsv");
    for (std::size_t i = 0; i < st.size(); ++i) {
      if (st.text(i, "fluid") != fluid) continue;
      const double t = st.value(i, "T_K"), d = st.value(i, "D_mol_dm3"), p = st.value(i, "P");
      const double h = st.value(i, "H"), s = st.value(i, "S");
      const std::vector<Value> all = {{P, p}, {T, t}, {D, d}, {H, h}, {S, s}, {CV, st.value(i, "Cv")},
                                      {W, st.value(i, "W")}};
      const std::string row = "T=" + number(t) + " D=" + number(d);
      single("T,D", "5", {{T, t}, {D, d}}, all, t, p, d, row);
      single("P,D", "2", {{P, p}, {D, d}}, all, t, p, d, row);
      single("D,H", "7", {{D, d}, {H, h}}, all, t, p, d, row);
      single("D,S", "8", {{D, d}, {S, s}}, all, t, p, d, row);
    }
  }
  struct Inverse {
    const char* file;
    const char* pair;
    const char* key;
  };
  for (const Inverse& inv : {Inverse{"single_point_ph.tsv", "P,H", "3"}, Inverse{"single_point_ps.tsv", "P,S", "4"},
                             Inverse{"single_point_ts.tsv", "T,S", "6"}}) {
    const Table tab(inv.file);
    for (std::size_t i = 0; i < tab.size(); ++i) {
      if (tab.text(i, "fluid") != fluid) continue;
      const double p = tab.value(i, "P_MPa"), t = tab.value(i, "T_K"), d = tab.value(i, "D_mol_dm3");
      const std::string row = "T=" + number(t) + " D=" + number(d);
      if (std::string(inv.pair) == "P,H") {
        const double h = tab.value(i, "H_J_mol");
        single(inv.pair, inv.key, {{P, p}, {H, h}}, {{P, p}, {T, t}, {D, d}, {H, h}}, t, p, d, row);
      } else {
        const double s = tab.value(i, "S_J_molK");
        const std::vector<Value> in = std::string(inv.pair) == "P,S" ? std::vector<Value>{{P, p}, {S, s}}
                                                                     : std::vector<Value>{{T, t}, {S, s}};
        single(inv.pair, inv.key, in, {{P, p}, {T, t}, {D, d}, {S, s}}, t, p, d, row);
      }
    }
  }
  {
    static const Table sat("single_point_satT.tsv");
    for (std::size_t i = 0; i < sat.size(); ++i) {
      if (sat.text(i, "fluid") != fluid) continue;
      const double t = sat.value(i, "T_K");
      out.push_back({fluid, "TSAT", "9", {{T, t}},
                     {{" Liquid   ", {{P, sat.value(i, "Pbubble_MPa")}, {T, t}, {D, sat.value(i, "DL_mol_dm3")},
                                      {H, sat.value(i, "HL")}, {S, sat.value(i, "SL")}}},
                      {" Vapor    ", {{P, sat.value(i, "Pdew_MPa")}, {T, t}, {D, sat.value(i, "DV_mol_dm3")},
                                      {H, sat.value(i, "HV")}, {S, sat.value(i, "SV")}}}},
                     t, sat.value(i, "Pbubble_MPa"), -1, "T=" + number(t)});
    }
  }
  {
    static const Table sat("single_point_satP.tsv");
    for (std::size_t i = 0; i < sat.size(); ++i) {
      if (sat.text(i, "fluid") != fluid) continue;
      const double p = sat.value(i, "P_MPa");
      out.push_back({fluid, "PSAT", "10", {{P, p}},
                     {{" Liquid   ", {{P, p}, {T, sat.value(i, "Tbubble_K")}, {D, sat.value(i, "DL_mol_dm3")},
                                      {H, sat.value(i, "HL")}, {S, sat.value(i, "SL")}}},
                      {" Vapor    ", {{P, p}, {T, sat.value(i, "Tdew_K")}, {D, sat.value(i, "DV_mol_dm3")},
                                      {H, sat.value(i, "HV")}, {S, sat.value(i, "SV")}}}},
                     sat.value(i, "Tbubble_K"), p, -1, "P=" + number(p)});
    }
  }
  return out;
}

double molar_mass(const std::string& fluid) {
  static const Table fl("single_point_fluids.tsv");
  for (std::size_t i = 0; i < fl.size(); ++i)
    if (fl.text(i, "fluid") == fluid) return fl.value(i, "M");
  throw std::runtime_error("no molar mass of " + fluid);
}

// ------------------------------------------------------------ sessions

// An App with the fluid loaded, the start-up settings, the unit system
// chosen, the default display, titles on, and the output unit on a file of
// its own.
class Session : public testing_support::AppSession {
 public:
  Session(const std::string& fluid, const UnitSystem& units)
      : AppSession(fluid, {units.choice, {1, 2, 3, 6, 7, 8, 10}, true}) {}

  // Runs the calculator on the lines; false (with a failure) when it asked
  // for more lines than the script holds.
  bool run(const std::vector<std::string>& lines) { return run_menu(lines, SPCALC); }

  // The result lines: the file after its title line and heading box.
  std::vector<std::string> results() {
    std::vector<std::string> lines = file_lines(false);
    if (lines.size() < 5) return {};
    return {lines.begin() + 5, lines.end()};
  }
};

// Column of each shown variable in a result line (0 is the first field after the label).
int column_of(Quantity q) { return static_cast<int>(q); }

std::string field(const std::string& line, int column) {
  const std::size_t at = 10 + 10 * static_cast<std::size_t>(column);
  if (line.size() <= at) return "";
  return line.substr(at, 10);
}

// The field (the file keeps 9 characters of the last one) equals FORMT of x.
::testing::AssertionResult field_is(const std::string& f, double expected) {
  for (double x : {expected, expected * (1 + 1e-7), expected * (1 - 1e-7)}) {
    const std::string want = FORMT(x).substr(0, f.size());
    if (!f.empty() && f == want) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "field [" << f << "], expected FORMT(" << number(expected) << ") = ["
                                       << FORMT(expected) << "]";
}

// Relative deviation of the printed number from the expected value.
double deviation(const std::string& f, double expected) {
  const char* begin = f.c_str();
  char* end = nullptr;
  const double x = std::strtod(begin, &end);
  if (end == begin) return INFINITY;
  return std::fabs(x - expected) / std::max(std::fabs(expected), 1e-300);
}

// ------------------------------------------------------------ the runs

// Largest relative deviation of an input pair, with the field that has it.
struct Worst {
  double deviation = 0;
  std::string field;
  double expected = 0;
};
using Deviations = std::map<std::string, Worst>;  // input pair -> its largest deviation

// Runs the cases of a fluid in a unit system; returns the deviations and
// the number of cases skipped as outside the fluid's range.
Deviations run_cases(const std::string& fluid, const UnitSystem& units, int& skipped, int& ran) {
  const double M = molar_mass(fluid);
  const bool molar = std::string(units.choice) == "1";
  Deviations dev;
  skipped = 0;
  ran = 0;
  for (const Case& c : cases_of(fluid)) {
    SCOPED_TRACE(fluid + " " + units.name + " " + c.pair + " " + c.row);
    Session s(fluid, units);
    const Component& k = s.comp();
    // Rows outside the fluid's range after load are skipped explicitly.
    if (c.T < k.TMIN || c.T > k.TMAX || c.P > k.PMAX || (c.D >= 0 && c.D > k.DMAX)) {
      std::cout << "  skipped " << fluid << " " << c.pair << " " << c.row << " (outside TMIN " << k.TMIN
                << ", TMAX " << k.TMAX << ", PMAX " << k.PMAX << ", DMAX " << k.DMAX << ")\n";
      ++skipped;
      continue;
    }
    // So are states on the pressure limit when the pressure is computed,
    // not typed: round-off puts the computed pressure on either side of it.
    const bool pressure_typed = c.inputs.front().q == P;
    if (!pressure_typed && std::fabs(c.P - k.PMAX) <= 1e-12 * k.PMAX) {
      std::cout << "  skipped " << fluid << " " << c.pair << " " << c.row << " (P " << number(c.P)
                << " on PMAX " << k.PMAX << ")\n";
      ++skipped;
      continue;
    }
    std::vector<std::string> script = {c.key};
    for (const Value& v : c.inputs) script.push_back(number(convert(v.q, v.x, units, M)));
    script.push_back("0");
    ++ran;
    if (!s.run(script)) continue;
    const auto lines = s.results();
    EXPECT_EQ(lines.size(), c.lines.size()) << s.screen();
    if (lines.size() != c.lines.size()) continue;
    Worst& worst = dev[c.pair];
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].substr(0, 10), c.lines[i].label) << lines[i];
      for (const Value& v : c.lines[i].values) {
        if (!molar && (v.q == CV || v.q == W)) continue;
        const double expected = convert(v.q, v.x, units, M);
        const std::string f = field(lines[i], column_of(v.q));
        EXPECT_TRUE(field_is(f, expected)) << "column " << column_of(v.q) << " of [" << lines[i] << "]";
        const double d = deviation(f, expected);
        if (d >= worst.deviation) worst = {d, f, expected};
      }
    }
  }
  return dev;
}

void report(const std::string& prefix, const Deviations& dev) {
  std::ostringstream line;
  line << std::left << std::setw(22) << prefix;
  std::ostringstream where;
  for (const auto& [pair, w] : dev) {
    ::testing::Test::RecordProperty("max_rel_dev_" + prefix + "_" + pair, number(w.deviation));
    line << " " << pair << " " << std::setprecision(2) << std::scientific << w.deviation;
    where << "    " << pair << ": [" << w.field << "] for " << number(w.expected) << "\n";
  }
  std::cout << line.str() << "\n" << where.str();
}

class SinglePointFluids : public ::testing::TestWithParam<const char*> {};

TEST_P(SinglePointFluids, EveryInputPairMatchesTheReference) {
  int skipped = 0, ran = 0;
  const Deviations dev = run_cases(GetParam(), SI_MOLAR, skipped, ran);
  EXPECT_GT(ran, 0);
  report(GetParam(), dev);
  RecordProperty("skipped", skipped);
}

INSTANTIATE_TEST_SUITE_P(Shipped, SinglePointFluids,
                         ::testing::Values("Air", "Argon", "CO", "D2", "Ethane", "Fluorine", "Helium", "Hydrogen",
                                           "Krypton", "Methane", "Neon", "Nitrogen", "Oxygen", "Parahyd",
                                           "Xenon"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

class SinglePointUnitSystems : public ::testing::TestWithParam<UnitSystem> {};

TEST_P(SinglePointUnitSystems, NitrogenStatesConverted) {
  int skipped = 0, ran = 0;
  const Deviations dev = run_cases("Nitrogen", GetParam(), skipped, ran);
  EXPECT_GT(ran, 0);
  report(std::string("Nitrogen_") + (GetParam().choice == std::string("2") ? "SImass" : "engineering"), dev);
}

INSTANTIATE_TEST_SUITE_P(Converted, SinglePointUnitSystems, ::testing::Values(SI_MASS, ENGINEERING),
                         [](const ::testing::TestParamInfo<UnitSystem>& info) {
                           return std::string(info.param.choice) == "2" ? "SIMass" : "Engineering";
                         });

}  // namespace
}  // namespace norvante
