// The result line and the title block.
//
// Fields are checked against independent values: the states and their
// properties come from rows of an independent implementation of the same
// equations of state (tests/data/output_state.tsv), the derived
// coefficients are formed here from those rows, and every value is turned
// into user units by the conversion rules with factors set by hand.  A
// field must equal FORMT of that value.  Our equation of state agrees with
// the reference to about 1e-8; where a value lies that close to a rounding
// limit of its field, either neighbour is accepted.
//
// The run-time formats that the display selection builds are set by hand
// here: FMTLIN = "(A" + width as 3 digits + ")", width = 10 (n + 1) - 1 for
// n shown variables, and FMTBOX to match.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/edit.hpp"
#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "output/result_line.hpp"
#include "output/value_format.hpp"
#include "store/line_source.hpp"
#include "store/stop.hpp"
#include "transport/transport_properties.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

// ---------------------------------------------------------------- data

// One row of the reference table, internal units (lambda in W/(m K)).
struct Row {
  std::string fluid, phase;
  double T = 0, D = 0, P = 0, U = 0, H = 0, A = 0, G = 0, S = 0, Cv = 0, Cp = 0, W = 0, Z = 0, B = 0,
         C = 0, phi = 0, dPdT = 0, dPdD = 0, d2PdD2 = 0, eta = 0, lambda = 0;
};

std::vector<Row> read_rows() {
  std::ifstream in(std::string(NORVANTE_TEST_DATA) + "/output_state.tsv");
  std::vector<Row> rows;
  std::string line;
  if (!std::getline(in, line)) return rows;
  std::map<std::string, std::size_t> column;
  {
    std::stringstream header(line);
    std::string name;
    for (std::size_t i = 0; std::getline(header, name, '\t'); ++i) column[name] = i;
  }
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    std::string v;
    while (std::getline(fields, v, '\t')) f.push_back(v);
    auto num = [&](const char* name) { return std::stod(f.at(column.at(name))); };
    Row r;
    r.fluid = f.at(column.at("fluid"));
    r.phase = f.at(column.at("phase"));
    r.T = num("T_K");
    r.D = num("D_mol_dm3");
    r.P = num("P");
    r.U = num("U");
    r.H = num("H");
    r.A = num("A");
    r.G = num("G");
    r.S = num("S");
    r.Cv = num("Cv");
    r.Cp = num("Cp");
    r.W = num("W");
    r.Z = num("Z");
    r.B = num("B");
    r.C = num("C");
    r.phi = num("phi");
    r.dPdT = num("dPdT");
    r.dPdD = num("dPdD");
    r.d2PdD2 = num("d2PdD2");
    r.eta = num("eta");
    r.lambda = num("lambda");
    rows.push_back(r);
  }
  return rows;
}

const std::vector<Row>& all_rows() {
  static const std::vector<Row> rows = read_rows();
  return rows;
}

std::vector<Row> rows_of(const std::string& fluid) {
  std::vector<Row> out;
  for (const Row& r : all_rows())
    if (r.fluid == fluid) out.push_back(r);
  return out;
}

// Molar masses of the independent reference (g/mol).
constexpr double WM_NITROGEN = 28.01348;
// Critical temperature of nitrogen (K), for the surface tension.
constexpr double TC_NITROGEN = 126.192;

// Saturation of nitrogen at 100.97539999975133 K from the independent
// reference: pressure (MPa), densities (mol/dm3), enthalpies (J/mol),
// entropies (J/(mol K)).
struct SatPoint {
  double T, P, DL, DV, HL, HV, SL, SV;
  double UL() const { return HL - 1000.0 * P / DL; }  // U = H - P V
  double UV() const { return HV - 1000.0 * P / DV; }
};
constexpr SatPoint N2_SAT{100.97539999975133, 0.8321903879489917, 24.395495497804628, 1.2210291161885578,
                          -1987.0371831526397, 2460.2680185769823, 95.18867899498636,  139.23213117978162};

// Surface tension of pure nitrogen (N/m), from its correlation.
double nitrogen_surface_tension(double T) {
  const double t = 1.0 - T / TC_NITROGEN;
  return t < 0 ? 0.0 : 29.324108 * std::pow(t, 1.259) / 1000.0;
}

// ---------------------------------------------------------------- units

struct Units {
  const char* name;
  double FP, POFF, FT, TOFF, FD, FV, FH, FS, FW, FVIS, FTHC, FST;
};

constexpr double LBM = 0.45359237;
constexpr double FOOT = 0.3048;
constexpr double PSI = 0.006894757293168362;
constexpr double BTU = 1.0543502644888891;
constexpr double FIVE_NINTHS = 0.5555555555555556;
constexpr double NINE_FIFTHS = 1.7999999999999998;
constexpr double LBF = 9.80665 * LBM;

Units si_molar() { return {"SI molar", 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}; }

// "MPa", "C", "kg/m3", "m3/kg", "kJ/kg", "kJ/kg-K", "m/s", "Pa-s",
// "mW/m-K", "dyne/cm".
Units si_mass(double M) {
  return {"SI mass", 1, 0, 1, 273.1500000000001, 1 / M, M, M, M, 1, 1, 1, 0.001};
}

// "psia", "F", "lbm/ft3", "ft3/lbm", "Btu/lbm", "Btu/lbm-R", "ft/s",
// "lbm/ft-s", "lbf/s-F", "lbf/ft".
Units engineering(double M) {
  const double lbm_per_ft3 = LBM / (FOOT * FOOT * FOOT);
  return {"engineering",
          PSI,
          0,
          FIVE_NINTHS,
          459.67,
          lbm_per_ft3 / M,
          M / lbm_per_ft3,
          BTU * (1 / LBM) * M,
          BTU * (1 / LBM) * NINE_FIFTHS * M,
          FOOT,
          LBM / FOOT,
          LBF * 1000 * NINE_FIFTHS,
          LBF / FOOT};
}

void apply(Settings& s, const Units& u) {
  s.FP = u.FP;
  s.POFF = u.POFF;
  s.FT = u.FT;
  s.TOFF = u.TOFF;
  s.FD = u.FD;
  s.FV = u.FV;
  s.FH = u.FH;
  s.FS = u.FS;
  s.FW = u.FW;
  s.FVIS = u.FVIS;
  s.FTHC = u.FTHC;
  s.FST = u.FST;
}

// Internal value of variable i to user units.
double to_user(int i, double x, const Units& u) {
  switch (i) {
    case 1: return x / u.FP - u.POFF;
    case 2: return x / u.FT - u.TOFF;
    case 3: return x / u.FD;
    case 4: return x / u.FV;
    case 5: case 6: case 12: case 13: return x / u.FH;
    case 7: case 8: case 9: return x / u.FS;
    case 10: return x / u.FW;
    case 14: return x * u.FD;
    case 15: return x * u.FD * u.FD;
    case 17: return x / (u.FP / u.FT);
    case 18: return x / (u.FP / u.FD);
    case 19: return x / (u.FP / (u.FD * u.FD));
    case 20: return x / u.FVIS;
    case 21: return x / u.FTHC;
    case 22: return x / u.FST;
    case 23: return x / (u.FT / u.FP);
    case 26: return x * u.FT;
    case 27: case 29: return x * u.FP;
    case 28: case 30: return x / u.FP;
    default: return x;  // 11, 16, 24, 25, 31: no unit
  }
}

// Internal value of variable i from a reference row (variables 1 to 19 and
// 23 to 30; the transport variables are handled apart).
double reference_value(int i, const Row& r, double M) {
  const double KAPS = r.W * r.W * r.D * M / (r.P * 1e6);  // W^2 / (P/D 10^6 / M)
  const double KAPT = r.D * r.dPdD / r.P;
  const double BETA = r.dPdT / r.dPdD / r.D;
  switch (i) {
    case 1: return r.P;
    case 2: return r.T;
    case 3: return r.D;
    case 4: return 1 / r.D;
    case 5: return r.U;
    case 6: return r.H;
    case 7: return r.S;
    case 8: return r.Cv;
    case 9: return r.Cp;
    case 10: return r.W;
    case 11: return r.Z;
    case 12: return r.A;
    case 13: return r.G;
    case 14: return r.B;
    case 15: return r.C;
    case 16: return r.phi;
    case 17: return r.dPdT;
    case 18: return r.dPdD;
    case 19: return r.d2PdD2;
    case 23: return (r.T * BETA - 1) / r.D / r.Cp * 1000;  // K/MPa
    case 24: return KAPS;
    case 25: return KAPT;
    case 26: return BETA;
    case 27: return 1 / (KAPS * r.P);
    case 28: return KAPS * r.P;
    case 29: return 1 / (KAPT * r.P);
    case 30: return KAPT * r.P;
    default: ADD_FAILURE() << "no reference value for variable " << i; return 0;
  }
}

// The fields a value may show: FORMT of it, and of its neighbours within
// the agreement of the two implementations.
constexpr double AGREEMENT = 2e-8;
std::set<std::string> acceptable(int i, double internal, const Units& u, double rel = AGREEMENT) {
  return {FORMT(to_user(i, internal, u)), FORMT(to_user(i, internal * (1 - rel), u)),
          FORMT(to_user(i, internal * (1 + rel), u))};
}

// ---------------------------------------------------------------- fixture

// A fluid is read once and copied into each test's store.
const FluidStore& loaded(const std::string& name) { return testing_support::loaded_store(name); }

std::string width3(int n) { return edit_I(10 * (n + 1) - 1, 3); }

std::string fmtlin_for(int n) { return "(A" + width3(n) + ")"; }

std::string fmtbox_for(int n) {
  const std::string w = width3(n);
  return "(1X," + w + "('='),/,2(A" + w + ",/),1X," + w + "('='))";
}

const std::vector<int> DEFAULT_DISPLAY = {1, 2, 3, 6, 7, 8, 10};

std::vector<int> all_variables() {
  std::vector<int> v;
  for (int i = 1; i <= NUM_DISPLAY_VARS; ++i) v.push_back(i);
  return v;
}

class ResultLine : public ::testing::Test {
 protected:
  void SetUp() override {
    load("Nitrogen");
    apply(app.settings, si_molar());
    app.settings.SCREEN = true;
    show(DEFAULT_DISPLAY);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = std::string("norvante_props_") + info->test_suite_name() + "_" + info->name() + ".txt";
    for (char& c : file)
      if (c == '/') c = '_';  // parameterised names
    path = std::filesystem::temp_directory_path() / file;
    ASSERT_TRUE(app.output.open(path.string()));
  }
  void TearDown() override {
    app.output.close();
    std::filesystem::remove(path);
  }

  void load(const std::string& name) {
    app.store = loaded(name);
    app.store.sink = &app;
    ASSERT_EQ(app.store.comp().FLNAME.trimmed(), name);
  }

  void show(const std::vector<int>& vars) {
    app.settings.IDISP.fill(0);
    for (int i : vars) app.settings.idisp(i) = 1;
    shown = vars;
    std::sort(shown.begin(), shown.end());  // fields follow the numbers
    app.settings.FMTLIN = fmtlin_for(static_cast<int>(vars.size()));
    app.settings.FMTBOX = fmtbox_for(static_cast<int>(vars.size()));
  }

  // What the output unit received so far (the unit is closed).
  std::vector<std::string> file_lines() {
    app.output.close();
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }

  std::string last_line() const { return app.settings.HIST.back().str(); }

  // Field k (1-based, in the order shown) of the newest line.
  std::string field(int k) const { return last_line().substr(static_cast<std::size_t>(10 * k), 10); }
  std::string label() const { return last_line().substr(0, 10); }

  // Field of variable i in the newest line.
  std::string field_of(int i) const {
    for (std::size_t k = 0; k < shown.size(); ++k)
      if (shown[k] == i) return field(static_cast<int>(k) + 1);
    ADD_FAILURE() << "variable " << i << " is not shown";
    return {};
  }

  std::istringstream in;
  std::ostringstream screen;
  App app{in, screen};
  std::vector<int> shown;
  std::filesystem::path path;
};

// Checks every field of the newest line against the reference row.
void expect_reference_fields(const std::function<std::string(int)>& field_of,
                             const std::vector<int>& shown, const Row& r, const Units& u, double M,
                             const std::string& label, FluidStore& fs) {
  for (int i : shown) {
    SCOPED_TRACE("variable " + std::to_string(i));
    const std::string f = field_of(i);
    if (i == 15) {
      // The reference column C carries numerical error of its own (up to
      // 2e-3 relative, from its zero-density limit); VIR3 is checked
      // against the closed form elsewhere.  The field is VIR3 converted,
      // and VIR3 agrees with the column within 5e-3.
      const double ours = VIR3(fs, r.T);
      EXPECT_EQ(f, FORMT(to_user(15, ours, u)));
      EXPECT_LT(std::abs(ours / r.C - 1), 5e-3);
    } else if (i == 20 || i == 21) {
      // Our transport correlations are independent fits of their own; the
      // field is the correlation converted, and the correlation agrees
      // with the reference within 30 % anywhere.
      const double ours = i == 20 ? *VISCTY(fs, r.T, r.D) : *THCND(fs, r.T, r.D);
      const double ref = i == 20 ? r.eta : r.lambda * 1000.0;
      EXPECT_EQ(f, FORMT(to_user(i, ours, u)));
      EXPECT_LT(std::abs(ours / ref - 1), 0.30);
    } else if (i == 22) {
      if (label == LIQUID_LABEL) {
        EXPECT_TRUE(acceptable(22, nitrogen_surface_tension(r.T), u).count(f)) << f;
      } else {
        EXPECT_EQ(f, std::string(10, ' '));
      }
    } else if (i == 31) {
      EXPECT_EQ(f, "0.00000   ");  // nitrogen has no dielectric correlation
    } else {
      const std::set<std::string> ok = acceptable(i, reference_value(i, r, M), u, i <= 4 ? 0.0 : AGREEMENT);
      EXPECT_TRUE(ok.count(f)) << "field \"" << f << "\", expected \"" << *ok.begin() << "\"";
    }
  }
}

// ---------------------------------------------------------------- fields

class ResultLineUnits : public ResultLine, public ::testing::WithParamInterface<int> {
 protected:
  Units units() const {
    switch (GetParam()) {
      case 0: return si_molar();
      case 1: return si_mass(WM_NITROGEN);
      default: return engineering(WM_NITROGEN);
    }
  }
};

// All 31 variables of ordinary states, gas, liquid and supercritical, in
// three unit systems.
TEST_P(ResultLineUnits, FieldsAreTheReferenceValuesInUserUnits) {
  const Units u = units();
  SCOPED_TRACE(u.name);
  ASSERT_NEAR(app.store.comp().WM, WM_NITROGEN, 1e-9);
  apply(app.settings, u);
  show(all_variables());
  const std::vector<Row> rows = rows_of("Nitrogen");
  ASSERT_GE(rows.size(), 8u);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.phase + " T = " + std::to_string(r.T) + " D = " + std::to_string(r.D));
    ASSERT_TRUE(PROPS(app, 0, 0, 0, "", r.T, r.D, r.P));
    EXPECT_EQ(label(), std::string(10, ' '));
    expect_reference_fields([&](int i) { return field_of(i); }, shown, r, u, WM_NITROGEN, "", app.store);
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, ResultLineUnits, ::testing::Values(0, 1, 2));

// A pressure given as 0 is computed from the equation of state.
TEST_F(ResultLine, PressureGivenAsZeroIsComputed) {
  for (const Row& r : rows_of("Nitrogen")) {
    SCOPED_TRACE("T = " + std::to_string(r.T) + " D = " + std::to_string(r.D));
    ASSERT_TRUE(PROPS(app, 0, 0, 0, "", r.T, r.D, 0.0));
    const std::set<std::string> ok = acceptable(1, r.P, si_molar());
    EXPECT_TRUE(ok.count(field_of(1))) << field_of(1) << " vs " << *ok.begin();
  }
}

// Surface tension is shown only on lines labelled " Liquid".
TEST_F(ResultLine, SurfaceTensionOnlyOnLiquidLines) {
  show({2, 22});
  const Row r = rows_of("Nitrogen").back();  // liquid at 65.151 K
  ASSERT_EQ(r.phase, "liquid");
  const std::string blank(10, ' ');
  struct Case {
    std::string label;
    bool shown;
  };
  for (const Case& c : {Case{"", false}, Case{" Liquid", true}, Case{" Vapor", false}, Case{" Solid", false},
                        Case{" Liquid   ", true}, Case{"Liquid", false}}) {
    SCOPED_TRACE("label \"" + c.label + "\"");
    ASSERT_TRUE(PROPS(app, 0, 0, 0, c.label, r.T, r.D, r.P));
    EXPECT_EQ(label(), FixedText<10>(c.label).str());
    if (c.shown) {
      EXPECT_TRUE(acceptable(22, nitrogen_surface_tension(r.T), si_molar()).count(field_of(22))) << field_of(22);
      EXPECT_NE(field_of(22), blank);
    } else {
      EXPECT_EQ(field_of(22), blank);
    }
  }
  // In dyne/cm the value is a thousand times larger.
  app.settings.FST = 0.001;
  ASSERT_TRUE(PROPS(app, 0, 0, 0, " Liquid", r.T, r.D, r.P));
  EXPECT_EQ(field_of(22), FORMT(nitrogen_surface_tension(r.T) * 1000.0));
}

// Methane has correlations of its own: the fields show them, as the
// reference has them (lambda there in W/(m K)).
TEST_F(ResultLine, MethaneViscosityAndConductivityAreShown) {
  load("Methane");
  show({1, 2, 3, 20, 21, 10});
  const std::vector<Row> rows = rows_of("Methane");
  ASSERT_FALSE(rows.empty());
  const Row& r = rows.front();
  ASSERT_TRUE(PROPS(app, 0, 0, 0, "", r.T, r.D, r.P));
  EXPECT_TRUE(acceptable(20, r.eta, si_molar()).count(field_of(20))) << field_of(20);
  EXPECT_TRUE(acceptable(21, 1000.0 * r.lambda, si_molar()).count(field_of(21))) << field_of(21);
  EXPECT_EQ(field_of(1), FORMT(r.P));
  EXPECT_EQ(field_of(2), FORMT(r.T));
  EXPECT_EQ(field_of(3), FORMT(r.D));
  EXPECT_TRUE(acceptable(10, r.W, si_molar()).count(field_of(10))) << field_of(10);
  EXPECT_EQ(file_lines().size(), 1u);
}

// A fluid without transport correlations (the cubic form of nitrogen,
// under its own name) leaves those fields blank and still prints its line.
TEST_F(ResultLine, ViscosityAndConductivityWithoutCorrelationAreBlank) {
  load("Nitrogen-PR");
  show({2, 3, 20, 21});
  const double T = 300.0, D = 0.5;  // K, mol/dm3: a gas
  ASSERT_TRUE(PROPS(app, 0, 0, 0, "", T, D, PFNDA(app.store, T, D)));
  EXPECT_EQ(field_of(20), std::string(10, ' '));
  EXPECT_EQ(field_of(21), std::string(10, ' '));
  EXPECT_EQ(field_of(2), FORMT(T));
  EXPECT_EQ(field_of(3), FORMT(D));
  EXPECT_EQ(file_lines().size(), 1u);
}

// Ethane has a dielectric correlation (Clausius-Mossotti with a molar
// polarisation in T and D); the field shows it, computed here by hand.
TEST_F(ResultLine, DielectricConstantOfEthane) {
  load("Ethane");
  show({2, 3, 31});
  const std::vector<Row> rows = rows_of("Ethane");
  ASSERT_EQ(rows.size(), 2u);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.phase);
    const double d = r.D / 1000.0;
    const double PM = 11.18 + 30.7 * d - 1627 * d * d - 0.021 * r.T * d;
    const double eps = (1 + 2 * d * PM) / (1 - d * PM);
    ASSERT_TRUE(PROPS(app, 0, 0, 0, "", r.T, r.D, r.P));
    EXPECT_EQ(field_of(31), FORMT(eps));
    EXPECT_NE(field_of(31), "0.00000   ");
  }
}

// ---------------------------------------------------------------- range gate

TEST_F(ResultLine, RangeGateOfOrdinaryStates) {
  const Row r = rows_of("Nitrogen").at(3);  // gas at 113.57 K, 1 MPa
  ASSERT_EQ(r.phase, "gas");
  const Component saved = app.store.comp();
  struct Case {
    const char* what;
    std::function<void(Component&)> limit;
    bool printed;
  };
  const std::vector<Case> cases = {
      {"T 1e-8 above TMAX", [&](Component& c) { c.TMAX = r.T - 1e-8; }, true},
      {"T 1e-7 above TMAX", [&](Component& c) { c.TMAX = r.T - 1e-7; }, false},
      {"T at TMIN", [&](Component& c) { c.TMIN = r.T; }, true},
      {"T below TMIN by 1e-12", [&](Component& c) { c.TMIN = r.T + 1e-12; }, false},
      {"D 1e-8 above DMAX", [&](Component& c) { c.DMAX = r.D - 1e-8; }, true},
      {"D 1e-7 above DMAX", [&](Component& c) { c.DMAX = r.D - 1e-7; }, false},
      {"P 1e-8 above PMAX", [&](Component& c) { c.PMAX = r.P - 1e-8; }, true},
      {"P 1e-7 above PMAX", [&](Component& c) { c.PMAX = r.P - 1e-7; }, false},
  };
  // A line already in the pad shows that a dropped state leaves it alone.
  ASSERT_TRUE(PROPS(app, 0, 0, 0, " Vapor", r.T, r.D, r.P));
  std::size_t lines_written = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.store.comp() = saved;
    c.limit(app.store.comp());
    const auto pad_before = app.settings.HIST;
    const std::string screen_before = screen.str();
    EXPECT_EQ(PROPS(app, 0, 0, 1, "", r.T, r.D, r.P), c.printed);
    if (c.printed) {
      ++lines_written;
      EXPECT_EQ(app.settings.hist(9), pad_before.back());
      EXPECT_EQ(label(), std::string(10, ' '));
      EXPECT_EQ(field_of(2), FORMT(r.T));
      EXPECT_NE(screen.str(), screen_before);
    } else {
      EXPECT_TRUE(app.settings.HIST == pad_before);
      EXPECT_EQ(screen.str(), screen_before);
    }
  }
  app.store.comp() = saved;
  EXPECT_EQ(file_lines().size(), lines_written);
}

// Saturated and two-phase lines are not gated.
TEST_F(ResultLine, SaturatedAndTwoPhaseLinesPassTheGate) {
  const Row r = rows_of("Nitrogen").at(3);
  app.store.comp().TMAX = r.T - 1.0;
  app.store.comp().PMAX = r.P - 0.5;
  EXPECT_TRUE(PROPS(app, 1, 0, 0, " Vapor", r.T, r.D, r.P));
  app.settings.XQUAL = 0.5;
  app.settings.DLSAT = N2_SAT.DL;
  app.settings.DVSAT = N2_SAT.DV;
  EXPECT_TRUE(PROPS(app, 1, 1, 0, "", r.T, r.D, r.P));
  EXPECT_FALSE(PROPS(app, 0, 0, 0, "", r.T, r.D, r.P));
  EXPECT_EQ(file_lines().size(), 2u);
}

// ---------------------------------------------------------------- layout

// The default display: label and seven fields, 79 characters in the file.
TEST_F(ResultLine, DefaultDisplayWritesLinesOf79Characters) {
  ASSERT_EQ(app.settings.FMTLIN, "(A 79)");
  const std::vector<Row> rows = rows_of("Nitrogen");
  for (const Row& r : rows) ASSERT_TRUE(PROPS(app, 0, 0, 0, "", r.T, r.D, r.P));
  const Row& r = rows.back();
  expect_reference_fields([&](int i) { return field_of(i); }, shown, r, si_molar(), WM_NITROGEN, "",
                          app.store);
  EXPECT_LT(last_line().find_last_not_of(' '), 80u);
  const std::vector<std::string> lines = file_lines();
  ASSERT_EQ(lines.size(), rows.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].size(), 79u);
    EXPECT_EQ(lines[k], app.settings.hist(static_cast<int>(NUM_PAD_LINES - rows.size() + k + 1)).str().substr(0, 79));
  }
}

// All 31 variables: the line is the label and 31 fields, 320 characters;
// the file receives its first 319.
TEST_F(ResultLine, AllVariablesMakeA320CharacterLine) {
  show(all_variables());
  ASSERT_EQ(app.settings.FMTLIN, "(A319)");
  const Row r = rows_of("Nitrogen").back();
  ASSERT_TRUE(PROPS(app, 0, 0, 0, " Liquid", r.T, r.D, r.P));
  const std::string line = last_line();
  // The last field, the dielectric constant, is "0.00000   ": the line's
  // text ends 3 blanks before column 320, and nothing follows it.
  EXPECT_EQ(line.substr(310, 10), "0.00000   ");
  EXPECT_EQ(line.find_last_not_of(' '), 316u);
  EXPECT_EQ(line.substr(0, 10), " Liquid   ");
  for (int i = 1; i <= 31; ++i)
    EXPECT_NE(field(i), std::string(10, ' ')) << "variable " << i << " is blank";
  expect_reference_fields([&](int i) { return field_of(i); }, shown, r, si_molar(), WM_NITROGEN, " Liquid",
                          app.store);
  const std::vector<std::string> lines = file_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 319u);
  EXPECT_EQ(lines[0], line.substr(0, 319));
}

// No variable shown: the line is the label; the file gets 9 characters.
TEST_F(ResultLine, NoVariableShownLeavesTheLabel) {
  show({});
  ASSERT_EQ(app.settings.FMTLIN, "(A  9)");
  const Row r = rows_of("Nitrogen").front();
  ASSERT_TRUE(PROPS(app, 0, 0, 0, " Solid", r.T, r.D, r.P));
  EXPECT_EQ(last_line(), FixedText<LINE_LENGTH>(" Solid").str());
  const std::vector<std::string> lines = file_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], " Solid   ");
}

// Only variables shown appear, in the order of their numbers.
TEST_F(ResultLine, FieldsFollowTheVariableOrder) {
  const Row r = rows_of("Nitrogen").front();
  show({30, 2, 11});  // the selection is a set: order comes from the numbers
  ASSERT_TRUE(PROPS(app, 0, 0, 0, "", r.T, r.D, r.P));
  EXPECT_EQ(field(1), FORMT(r.T));
  EXPECT_TRUE(acceptable(11, r.Z, si_molar()).count(field(2))) << field(2);
  EXPECT_TRUE(acceptable(30, reference_value(30, r, WM_NITROGEN), si_molar()).count(field(3))) << field(3);
  EXPECT_LT(last_line().find_last_not_of(' '), 40u);
}

// An invalid FMTLIN writes nothing to the unit; the pad still gets the line.
TEST_F(ResultLine, InvalidLineFormatWritesNothing) {
  const Row r = rows_of("Nitrogen").front();
  for (const char* format : {"", "(A 79", "A79", "(Q79)"}) {
    SCOPED_TRACE(std::string("FMTLIN \"") + format + "\"");
    app.settings.FMTLIN = format;
    ASSERT_TRUE(PROPS(app, 0, 0, 0, " Vapor", r.T, r.D, r.P));
    EXPECT_EQ(label(), " Vapor    ");
  }
  EXPECT_TRUE(file_lines().empty());
}

// The screen echo: with IECHO = 1 and SCREEN, the first 80 characters of the
// line as one record (column 1 is carriage control).
TEST_F(ResultLine, ScreenEcho) {
  show(all_variables());
  const Row r = rows_of("Nitrogen").front();
  struct Case {
    int IECHO;
    bool SCREEN;
    bool echoed;
  };
  for (const Case& c : {Case{1, true, true}, Case{0, true, false}, Case{1, false, false}, Case{2, true, false}}) {
    SCOPED_TRACE("IECHO " + std::to_string(c.IECHO) + " SCREEN " + std::to_string(c.SCREEN));
    screen.str("");
    app.settings.SCREEN = c.SCREEN;
    ASSERT_TRUE(PROPS(app, 0, 0, c.IECHO, " Vapor", r.T, r.D, r.P));
    if (c.echoed) {
      EXPECT_EQ(screen.str(), "\n" + last_line().substr(1, 79));
    } else {
      EXPECT_EQ(screen.str(), "");
    }
  }
  EXPECT_EQ(file_lines().size(), 4u);  // the file receives every line
}

// The pad keeps the ten newest lines, oldest first.
TEST_F(ResultLine, PadScrollsAndDropsTheOldestLine) {
  show({2});
  const Row r = rows_of("Nitrogen").front();
  std::vector<std::string> made;
  for (int k = 1; k <= 13; ++k) {
    // T rises by 1 K per line so that every line is different.
    ASSERT_TRUE(PROPS(app, 0, 0, 0, "", r.T + k, r.D, 0.0));
    made.push_back(last_line());
    EXPECT_EQ(field(1), FORMT(r.T + k));
    if (k == 3) {
      for (int n = 1; n <= 7; ++n) EXPECT_TRUE(app.settings.hist(n).blank()) << "line " << n;
      for (int n = 8; n <= 10; ++n) EXPECT_EQ(app.settings.hist(n).str(), made[static_cast<std::size_t>(n - 8)]);
    }
  }
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(app.settings.hist(n).str(), made[static_cast<std::size_t>(n + 2)]) << n;
  EXPECT_EQ(file_lines().size(), 13u);
}

// ---------------------------------------------------------------- saturation

// Saturation lines take U, H and S from the saturation block: the liquid
// side above the critical density, the vapour side below it.  The rest
// comes from the equation of state at (T, D).
TEST_F(ResultLine, SaturatedLinesTakeEnergiesFromTheSaturationBlock) {
  show(all_variables());
  FluidStore& fs = app.store;
  fs.USATL = N2_SAT.UL();
  fs.HSATL = N2_SAT.HL;
  fs.SSATL = N2_SAT.SL;
  fs.USATV = N2_SAT.UV();
  fs.HSATV = N2_SAT.HV;
  fs.SSATV = N2_SAT.SV;
  const Units u = si_mass(WM_NITROGEN);
  apply(app.settings, u);
  const std::vector<Row> rows = rows_of("Nitrogen");
  const Row liquid = rows.back();  // 30.67 mol/dm3, above DC
  const Row vapour = rows.at(3);   // 1.25 mol/dm3, below DC
  ASSERT_GT(liquid.D, fs.comp().DC);
  ASSERT_LT(vapour.D, fs.comp().DC);
  struct Case {
    const Row& r;
    std::string label;
    double U, H, S;
  };
  for (const Case& c : {Case{liquid, " Liquid", N2_SAT.UL(), N2_SAT.HL, N2_SAT.SL},
                        Case{vapour, " Vapor", N2_SAT.UV(), N2_SAT.HV, N2_SAT.SV}}) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(PROPS(app, 1, 0, 0, c.label, c.r.T, c.r.D, c.r.P));
    EXPECT_EQ(label(), FixedText<10>(c.label).str());
    EXPECT_EQ(field_of(5), FORMT(c.U / u.FH));
    EXPECT_EQ(field_of(6), FORMT(c.H / u.FH));
    EXPECT_EQ(field_of(7), FORMT(c.S / u.FS));
    std::vector<int> rest;
    for (int i : shown)
      if (i < 5 || i > 7) rest.push_back(i);
    expect_reference_fields([&](int i) { return field_of(i); }, rest, c.r, u, WM_NITROGEN, c.label, fs);
  }
}

// A saturated state beyond DMAX (by 5e-10 or more) shows variables 1 to 7
// only.
TEST_F(ResultLine, SaturatedLineAboveDmaxShowsSevenVariables) {
  show(all_variables());
  const Row r = rows_of("Nitrogen").back();
  const std::string blank(10, ' ');
  struct Case {
    double over;  // D - DMAX
    bool rest;
  };
  for (const Case& c : {Case{-1e-6, true}, Case{1e-10, true}, Case{1e-9, false}, Case{1e-3, false}}) {
    SCOPED_TRACE("D - DMAX = " + std::to_string(c.over));
    app.store.comp().DMAX = r.D - c.over;
    ASSERT_TRUE(PROPS(app, 1, 0, 0, " Liquid", r.T, r.D, r.P));
    for (int i = 1; i <= 7; ++i) EXPECT_NE(field_of(i), blank) << "variable " << i;
    for (int i = 8; i <= 31; ++i) {
      if (c.rest) {
        EXPECT_NE(field_of(i), blank) << "variable " << i;
      } else {
        EXPECT_EQ(field_of(i), blank) << "variable " << i;
      }
    }
  }
}

// A two-phase line: the quality as label, mixture density and volume, the
// mixed energies, "UND" for everything from variable 8 on.
TEST_F(ResultLine, TwoPhaseLine) {
  show(all_variables());
  FluidStore& fs = app.store;
  fs.USATL = N2_SAT.UL();
  fs.HSATL = N2_SAT.HL;
  fs.SSATL = N2_SAT.SL;
  fs.USATV = N2_SAT.UV();
  fs.HSATV = N2_SAT.HV;
  fs.SSATV = N2_SAT.SV;
  app.settings.DLSAT = N2_SAT.DL;
  app.settings.DVSAT = N2_SAT.DV;
  struct Case {
    double x;
    int IQOFF;
    Units u;
    const char* label;
  };
  for (const Case& c : {Case{0.25, 0, si_molar(), " X=0.2500 "}, Case{0.25, 1, si_molar(), " Two Phs  "},
                        Case{0.0, 0, si_mass(WM_NITROGEN), " X=0.0000 "},
                        Case{1.0, 0, engineering(WM_NITROGEN), " X=1.0000 "},
                        Case{0.73126, 0, si_molar(), " X=0.7313 "}}) {
    SCOPED_TRACE(std::string(c.label) + " " + c.u.name);
    apply(app.settings, c.u);
    app.settings.XQUAL = c.x;
    app.settings.IQOFF = c.IQOFF;
    // The label passed is ignored; a mixture line is never " Liquid".
    ASSERT_TRUE(PROPS(app, 1, 1, 0, " Liquid", N2_SAT.T, 0.0, N2_SAT.P));
    EXPECT_EQ(label(), c.label);
    const double v = (1 - c.x) / N2_SAT.DL + c.x / N2_SAT.DV;  // mixture volume, dm3/mol
    EXPECT_EQ(field_of(1), FORMT(to_user(1, N2_SAT.P, c.u)));
    EXPECT_EQ(field_of(2), FORMT(to_user(2, N2_SAT.T, c.u)));
    EXPECT_TRUE(acceptable(3, 1 / v, c.u, 1e-14).count(field_of(3))) << field_of(3);
    EXPECT_TRUE(acceptable(4, v, c.u, 1e-14).count(field_of(4))) << field_of(4);
    EXPECT_TRUE(acceptable(5, c.x * N2_SAT.UV() + (1 - c.x) * N2_SAT.UL(), c.u, 1e-14).count(field_of(5)));
    EXPECT_TRUE(acceptable(6, c.x * N2_SAT.HV + (1 - c.x) * N2_SAT.HL, c.u, 1e-14).count(field_of(6)));
    EXPECT_TRUE(acceptable(7, c.x * N2_SAT.SV + (1 - c.x) * N2_SAT.SL, c.u, 1e-14).count(field_of(7)));
    for (int i = 8; i <= 31; ++i) EXPECT_EQ(field_of(i), "   UND    ") << "variable " << i;
  }
  app.settings.IQOFF = 0;
  EXPECT_EQ(file_lines().size(), 5u);
}

// ---------------------------------------------------------------- evaluation

// Only the shown variables are evaluated, and the eight derived
// coefficients take one PROPERTY call per line.  Seen through the speed of
// sound: inside the spinodal (dP/dD < 0) every evaluation of it reports a
// negative argument, once from variable 10 and once from a PROPERTY call.
TEST_F(ResultLine, OnlyShownVariablesAreEvaluatedAndPropertyOnce) {
  RecordingSink messages;
  app.store.sink = &messages;
  const double T = 100.0, D = 12.0;
  ASSERT_LT(DPDD1(app.store, T, D), 0.0);
  messages.lines.clear();
  auto warnings = [&] {
    int n = 0;
    for (const auto& l : messages.lines) n += l.record == " WFNDA: NEGATIVE ARGUMENT." ? 1 : 0;
    return n;
  };
  std::vector<int> derived;
  for (int i = 23; i <= 30; ++i) derived.push_back(i);
  std::vector<int> derived_and_w = derived;
  derived_and_w.insert(derived_and_w.begin(), 10);
  std::vector<int> all_but_speed;
  for (int i = 1; i <= 22; ++i)
    if (i != 10) all_but_speed.push_back(i);
  all_but_speed.push_back(31);
  struct Case {
    const char* what;
    std::vector<int> vars;
    int warnings;
  };
  const std::vector<Case> cases = {
      {"default display", DEFAULT_DISPLAY, 1},
      {"everything but W and 23 to 30", all_but_speed, 0},
      {"one derived coefficient", {25}, 1},
      {"the eight derived coefficients", derived, 1},
      {"W and the eight derived coefficients", derived_and_w, 2},
      {"all 31", all_variables(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    show(c.vars);
    messages.lines.clear();
    ASSERT_TRUE(PROPS(app, 0, 0, 0, "", T, D, 0.0));
    EXPECT_EQ(warnings(), c.warnings);
  }
}

// ---------------------------------------------------------------- titles

class TitleBlock : public ResultLine {
 protected:
  void SetUp() override {
    ResultLine::SetUp();
    Settings& s = app.settings;
    s.FMTIDG = "(17X,'Ideal Gas Thermodynamic Properties of ',A25)";
    s.FMTRL = "(22X,'Thermodynamic Properties of ',A25)";
    s.FMTSCR = "(1X,78('='),/,2(A79,/),1X,78('='))";
    // Headings of the default display in SI molar units.
    s.HEAD1 = std::string(10, ' ') + "   P      " + "   T      " + "   D      " + "   H      " + "   S      " +
              "  Cv      " + "   W      ";
    s.HEAD2 = std::string(10, ' ') + "  MPa     " + "   K      " + " mol/dm3  " + "  J/mol   " + " J/mol-K  " +
              " J/mol-K  " + "   m/s    ";
  }
  const std::string name25 = "Nitrogen" + std::string(17, ' ');
};

TEST_F(TitleBlock, FileTitleAndBoxMatchTheShownColumns) {
  write_file_title_block(app);
  show(all_variables());
  write_file_title_block(app);
  app.store.IDEAL = true;
  show({});
  write_file_title_block(app);
  const std::string h1 = app.settings.HEAD1.str(), h2 = app.settings.HEAD2.str();
  const std::vector<std::string> want = {
      // default display, real fluid
      std::string(22, ' ') + "Thermodynamic Properties of " + name25,
      " " + std::string(79, '='), h1.substr(0, 79), h2.substr(0, 79), " " + std::string(79, '='),
      // 31 variables
      std::string(22, ' ') + "Thermodynamic Properties of " + name25,
      " " + std::string(319, '='), h1.substr(0, 319), h2.substr(0, 319), " " + std::string(319, '='),
      // none, ideal gas
      std::string(17, ' ') + "Ideal Gas Thermodynamic Properties of " + name25,
      " " + std::string(9, '='), h1.substr(0, 9), h2.substr(0, 9), " " + std::string(9, '='),
  };
  EXPECT_EQ(file_lines(), want);
  EXPECT_EQ(screen.str(), "");
}

TEST_F(TitleBlock, ScreenTitleAndBox) {
  write_screen_title_block(app);
  const std::string h1 = app.settings.HEAD1.str(), h2 = app.settings.HEAD2.str();
  // Column 1 of each record is carriage control: the title shows 21 blanks.
  EXPECT_EQ(screen.str(), "\n" + std::string(21, ' ') + "Thermodynamic Properties of " + name25 + "\n" +
                              std::string(78, '=') + "\n" + h1.substr(1, 78) + "\n" + h2.substr(1, 78) + "\n" +
                              std::string(78, '='));
  screen.str("");
  app.store.IDEAL = true;
  write_screen_title_block(app);
  EXPECT_EQ(screen.str().substr(0, 1 + 16 + 38), "\n" + std::string(16, ' ') + "Ideal Gas Thermodynamic Properties of ");
  EXPECT_TRUE(file_lines().empty());
}

// A title format that is not valid writes no title; the box still comes.
TEST_F(TitleBlock, InvalidTitleFormatWritesNoTitle) {
  app.settings.FMTRL = "(22X,'Thermodynamic";
  write_file_title_block(app);
  const std::vector<std::string> lines = file_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], " " + std::string(79, '='));
}

}  // namespace
}  // namespace norvante
