// Accuracy of the eighteen reference files shipped in data/fluids/ against
// values of an independent implementation of the same published equations
// of state.
//
// tests/data/shipped_fluids.tsv holds the constants of each equation (molar
// mass, gas constant, reducing point, triple point, range);
// tests/data/shipped_state.tsv holds single-phase (T, D) states of every
// fluid: gas, liquid, supercritical and near-critical, from the triple point
// to the upper temperature limit.  Each file is loaded the way the program
// loads it, by its menu name through the installation places, and the
// property functions are compared at every state of the fluid.
//
// The groups separate the parts of a file: the pressure and its derivatives
// depend on the residual terms only; the heat capacities and the speed of
// sound on the Cp0 terms as well; the energies and the entropy also on the
// reference state (H0, S0).  The largest deviation of every quantity is
// recorded as a test property (max_rel_dev_..., max_abs_dev_...).
//
// Air is the one file with an approximated part: its generalised
// Planck-Einstein term is written as three Planck-Einstein terms, which
// leaves a deviation below 6e-10 in Cp0/R and 4e-7 J/mol in H; the common
// tolerances below hold for it unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "phase/ancillary.hpp"
#include "phase/density_solver.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

// Menu file name and the fluid name the file must carry.
struct ShippedFluid {
  const char* menu;
  const char* flname;
};

const ShippedFluid FLUIDS[] = {
    {"Air", "Air"},           {"Argon", "Argon"},       {"CO", "Carbon Monoxide"},
    {"D2", "Deuterium"},      {"Ethane", "Ethane"},     {"Fluorine", "Fluorine"},
    {"Helium", "Helium"},     {"Hydrogen", "Hydrogen"}, {"Krypton", "Krypton"},
    {"Methane", "Methane"},   {"Neon", "Neon"},         {"Nitrogen", "Nitrogen"},
    {"Oxygen", "Oxygen"},     {"Parahyd", "Parahydrogen"}, {"Xenon", "Xenon"},
};

using testing_support::read_rows;
using testing_support::Row;

const std::vector<Row>& state_rows() {
  static const std::vector<Row> rows = read_rows("shipped_state.tsv");
  return rows;
}

const std::vector<Row>& constant_rows() {
  static const std::vector<Row> rows = read_rows("shipped_fluids.tsv");
  return rows;
}

// The shipped files are found without asking: a request for a typed line
// fails the test.
class NoKeyboard : public LineSource {
 public:
  std::string read_line() override {
    ADD_FAILURE() << "the reference file was not found: the reader asked for another name";
    throw Stop("no keyboard in this test");
  }
};

// A quantity compared with one reference column.
struct Check {
  const char* name;
  const char* column;
  std::function<double(FluidStore&, double T, double D)> ours;
  // Allowed deviation for a reference value at the state.
  std::function<double(const FluidStore&, double ref, double T, double D)> allowed;
  bool energy = false;  // also record the largest absolute deviation
};

// 1e-8 of the value; the floor, 1e-12 of the natural size of the quantity
// at the state, only matters where a value passes near zero.
auto relative(double rel, std::function<double(const FluidStore&, double T, double D)> scale) {
  return [rel, scale](const FluidStore& fs, double ref, double T, double D) {
    return rel * std::abs(ref) + 1e-12 * scale(fs, T, D);
  };
}

// 1e-6 J/mol (J/(mol K) for an entropy) or 1e-8 of the value, the larger.
double energy_tolerance(const FluidStore&, double ref, double, double) {
  return std::max(1e-6, 1e-8 * std::abs(ref));
}

double RT(const FluidStore& fs, double T) { return fs.comp().R * T; }

class ShippedFile : public ::testing::TestWithParam<ShippedFluid> {
 protected:
  void SetUp() override {
    fs = std::make_unique<FluidStore>();
    fs->sink = &sink;
    NoKeyboard keyboard;
    ASSERT_NO_THROW(READREF(*fs, 1, GetParam().menu, keyboard)) << GetParam().menu;
    for (const Row& row : state_rows())
      if (row.fluid == GetParam().menu) rows.push_back(&row);
    ASSERT_FALSE(rows.empty()) << "no states of " << GetParam().menu << " in " << NORVANTE_TEST_DATA
                               << "/shipped_state.tsv";
  }

  // Compares every check at every state of the fluid and records the
  // largest deviations.
  void compare(const std::vector<Check>& checks) {
    for (const Check& check : checks) {
      double worst_rel = 0, worst_abs = 0;
      for (const Row* row : rows) {
        const double T = row->at("T_K"), D = row->at("D_mol_dm3");
        const double ref = row->at(check.column);
        const double got = check.ours(*fs, T, D);
        const double dev = std::abs(got - ref);
        if (ref != 0) worst_rel = std::max(worst_rel, dev / std::abs(ref));
        worst_abs = std::max(worst_abs, dev);
        EXPECT_LE(dev, check.allowed(*fs, ref, T, D))
            << std::setprecision(17) << GetParam().menu << ", data line " << row->line << " (T = " << T
            << " K, D = " << D << " mol/dm3): " << check.name << " ours " << got << ", reference " << ref
            << ", relative deviation " << dev / std::abs(ref);
      }
      record(std::string("max_rel_dev_") + check.name, worst_rel);
      if (check.energy) record(std::string("max_abs_dev_") + check.name, worst_abs);
    }
  }

  void record(const std::string& key, double value) {
    std::ostringstream text;
    text << std::setprecision(3) << value;
    RecordProperty(key, text.str());
  }

  RecordingSink sink;
  std::unique_ptr<FluidStore> fs;
  std::vector<const Row*> rows;
};

TEST_P(ShippedFile, CarriesItsNameAndTheConstantsOfItsEquation) {
  const Component& c = fs->comp();
  EXPECT_EQ(std::string(c.FLNAME.trimmed()), GetParam().flname);
  const Row* constants = nullptr;
  for (const Row& row : constant_rows())
    if (row.fluid == GetParam().menu) constants = &row;
  ASSERT_NE(constants, nullptr) << GetParam().menu << " missing from shipped_fluids.tsv";
  // TC, PC, DC are the reducing point of the equation (tau = TC/T,
  // delta = D/DC), which for air is not its critical point.  Units: the
  // file has g/mol, kJ/(mol K), MPa, mol/dm3; the data file has g/mol,
  // J/(mol K), MPa, mol/dm3.
  const struct {
    const char* field;
    double ours;
    const char* column;
    double factor;
  } fields[] = {
      {"WM", c.WM, "M", 1.0},           {"R", c.R, "R", 1e-3},
      {"TC", c.TC, "Tred", 1.0},        {"PC", c.PC, "pred", 1.0},
      {"DC", c.DC, "rhored", 1.0},      {"TTRP", c.TTRP, "Ttriple", 1.0},
      {"PTRP", c.PTRP, "ptriple", 1.0}, {"TMIN", c.TMIN, "Tmin", 1.0},
      {"TMAX", c.TMAX, "Tmax", 1.0},    {"PMAX", c.PMAX, "pmax", 1.0},
  };
  for (const auto& f : fields) {
    const double ref = constants->at(f.column) * f.factor;
    EXPECT_NEAR(f.ours, ref, 1e-14 * std::abs(ref))
        << std::setprecision(17) << GetParam().menu << ": " << f.field << " ours " << f.ours << ", reference "
        << ref;
  }
}

TEST_P(ShippedFile, PressureAndItsDerivatives) {
  const auto one = [](const FluidStore&, double, double) { return 1.0; };
  compare({
      {"P", "P", PFNDA, relative(1e-8, [](const FluidStore& s, double T, double D) { return D * RT(s, T); })},
      {"Z", "Z", ZFNDA, relative(1e-8, one)},
      {"dPdT", "dPdT", DPDT, relative(1e-8, [](const FluidStore& s, double, double D) { return D * s.comp().R; })},
      {"dPdD", "dPdD", DPDD1, relative(1e-8, [](const FluidStore& s, double T, double) { return RT(s, T); })},
      {"d2PdD2", "d2PdD2", DPDD2,
       relative(1e-8, [](const FluidStore& s, double T, double) { return RT(s, T) / s.comp().DC; })},
      {"phi", "phi", FUGCOE, relative(1e-8, one)},
  });
}

TEST_P(ShippedFile, HeatCapacitiesAndSpeedOfSound) {
  const auto r = [](const FluidStore& s, double, double) { return 1000.0 * s.comp().R; };
  compare({
      {"Cv", "Cv", CVFNDA, relative(1e-8, r)},
      {"Cp", "Cp", CPFNDA, relative(1e-8, r)},
      {"W", "W", WFNDA,
       relative(1e-8, [](const FluidStore& s, double T, double) { return std::sqrt(RT(s, T) * 1e6 / s.comp().WM); })},
  });
}

// With H0 and S0 taken from the published ideal part at T0 and P0, the
// absolute values are those of the publication's reference state.
TEST_P(ShippedFile, EnergiesAndEntropyOnThePublishedReferenceState) {
  compare({
      {"U", "U", UFNDA, energy_tolerance, true},
      {"H", "H", HFNDA, energy_tolerance, true},
      {"A", "A", AFNDA, energy_tolerance, true},
      {"G", "G", GFNDA, energy_tolerance, true},
      {"S", "S", SFNDA, energy_tolerance, true},
  });
}

// Coefficients c_1..c_M of alpha_r = sum c_m delta^m at tau (the value at
// delta = 0, nonzero for a Gaussian term without delta factor, does not
// enter).  Term by term, from the coefficients of the store:
//   ordinary term n delta^d tau^t exp(g delta^l): n tau^t g^k/k! at
//     m = d + l k (l = 0: the factor exp(g) in the critical-region form,
//     1 in the standard form, at m = d only);
//   Gaussian term n delta^d tau^t exp(a (delta - e)^2 + b (tau - c)^2) =
//     w delta^d exp(p delta + q delta^2), w = n tau^t exp(a e^2 + b (tau - c)^2),
//     p = -2 a e, q = a: w h_(m-d), with h_0 = 1, h_1 = p and
//     (j + 1) h_(j+1) = p h_j + 2 q h_(j-1).
std::vector<double> delta_series(const FluidStore& fs, double tau, int M) {
  const Component& c = fs.comp();
  std::vector<double> coef(M + 1, 0.0);
  int row = 0;
  for (int k = 0; k < c.NTERM; ++k) {
    const double nt = c.CN[k] * std::pow(tau, c.TJ[k]);
    const int d = static_cast<int>(std::lround(c.DI[k]));
    if (c.GAM[k] == 1000.0) {
      const double a = fs.CRALF[row], b = fs.CRBET[row], tc = fs.CRGAM[row], e = fs.CRDEL[row];
      ++row;
      const double w = nt * std::exp(a * e * e + b * (tau - tc) * (tau - tc));
      const double p = -2.0 * a * e, q = a;
      std::vector<double> h = {1.0, p};
      for (int j = 1; j < M; ++j) h.push_back((p * h[j] + 2.0 * q * h[j - 1]) / (j + 1));
      for (int m = std::max(d, 0); m <= M; ++m) coef[m] += w * h[m - d];
    } else if (c.LL[k] == 0) {
      if (d <= M) coef[d] += nt * (c.IEOS == 3 ? std::exp(c.GAM[k]) : 1.0);
    } else {
      double factor = 1.0;  // g^j / j!
      for (int j = 0; d + c.LL[k] * j <= M; ++j) {
        coef[d + c.LL[k] * j] += nt * factor;
        factor *= c.GAM[k] / (j + 1);
      }
    }
  }
  return coef;
}

// The virial coefficients B = c_1/DC and C = 2 c_2/DC^2.  VIR2 and VIR3
// take the first and second delta derivatives at the fixed small density
// 1e-9 mol/dm3, that is sum m c_m delta_s^(m-1) / DC and
// sum m (m-1) c_m delta_s^(m-2) / DC^2.  The terms beyond the first matter
// where the higher coefficients are large: oxygen at 56 K (B, 1.2e-5),
// ethane at 92 K (C, 0.7 %).  VIR2 and VIR3 are therefore compared with
// these sums (series to m = 8), and the sums at zero density with the
// reference columns: B agrees to 1e-6; the column C departs from 2 c_2/DC^2
// by up to 2e-3 (neon), far more than our values, and only confirms the
// closed form to that accuracy.
TEST_P(ShippedFile, VirialCoefficientsAgainstTheirClosedForm) {
  const Component& c = fs->comp();
  const double delta_s = 1e-9 / c.DC;
  double worst_b = 0, worst_c = 0, worst_b_column = 0, worst_c_column = 0, worst_c_exact = 0;
  for (const Row* row : rows) {
    const double T = row->at("T_K");
    const std::vector<double> coef = delta_series(*fs, c.TC / T, 8);
    double first = 0, second = 0;  // the delta derivatives of alpha_r at delta_s
    for (int m = 8; m >= 1; --m) first = first * delta_s + m * coef[m];
    for (int m = 8; m >= 2; --m) second = second * delta_s + m * (m - 1) * coef[m];
    const double b_series = first / c.DC, c_series = second / (c.DC * c.DC);
    const double b_exact = coef[1] / c.DC, c_exact = 2.0 * coef[2] / (c.DC * c.DC);

    const double b_ours = VIR2(*fs, T), c_ours = VIR3(*fs, T);
    const double db = std::abs(b_ours - b_series) / std::abs(b_series);
    const double dc = std::abs(c_ours - c_series) / std::abs(c_series);
    worst_b = std::max(worst_b, db);
    worst_c = std::max(worst_c, dc);
    worst_c_exact = std::max(worst_c_exact, std::abs(c_ours - c_exact) / std::abs(c_exact));
    EXPECT_LE(db, 1e-8) << std::setprecision(17) << GetParam().menu << ", data line " << row->line
                        << " (T = " << T << " K): B ours " << b_ours << ", closed form " << b_series;
    EXPECT_LE(dc, 1e-8) << std::setprecision(17) << GetParam().menu << ", data line " << row->line
                        << " (T = " << T << " K): C ours " << c_ours << ", closed form " << c_series;

    const double b_column = row->at("B"), c_column = row->at("C");
    worst_b_column = std::max(worst_b_column, std::abs(b_ours - b_column) / std::abs(b_column));
    worst_c_column = std::max(worst_c_column, std::abs(c_ours - c_column) / std::abs(c_column));
    EXPECT_LE(std::abs(b_column - b_exact), 1e-6 * std::abs(b_exact) + 1e-12 / c.DC)
        << std::setprecision(17) << GetParam().menu << ", data line " << row->line << " (T = " << T
        << " K): closed form of B " << b_exact << ", reference " << b_column;
    EXPECT_LE(std::abs(c_column - c_exact), 5e-3 * std::abs(c_exact))
        << std::setprecision(17) << GetParam().menu << ", data line " << row->line << " (T = " << T
        << " K): closed form of C " << c_exact << ", reference " << c_column;
  }
  record("max_rel_dev_B", worst_b);
  record("max_rel_dev_C", worst_c);
  record("max_rel_dev_B_from_column", worst_b_column);
  record("max_rel_dev_C_from_column", worst_c_column);
  record("max_rel_dev_C_from_2c2", worst_c_exact);
}

std::string fluid_name(const ::testing::TestParamInfo<ShippedFluid>& info) { return info.param.menu; }

INSTANTIATE_TEST_SUITE_P(AllShipped, ShippedFile, ::testing::ValuesIn(FLUIDS), fluid_name);

// ---------------------------------------------------------------------------
// Numbers as published

// The shortest decimal of at most 12 significant digits within two units
// in the last place of x, when it is not x itself: the sign of binary noise
// (53.48110000000001 for 53.4811).  Empty when there is none.
std::string noise_of(double x) {
  if (x == 0 || !std::isfinite(x)) return "";
  const double ulp = std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x);
  for (int digits = 1; digits <= 12; ++digits) {
    std::ostringstream text;
    text << std::setprecision(digits) << x;
    const double y = std::stod(text.str());
    if (y == x) return "";
    if (std::fabs(y - x) <= 2 * ulp) return text.str();
  }
  return "";
}

// The lines of the file that carry numbers taken over from the
// publications: the critical point, triple point, molar constants and range
// records, the residual terms and the Cp0 terms.
std::vector<std::pair<int, std::string>> published_lines(const std::string& menu) {
  std::ifstream in(std::string(NORVANTE_SOURCE_FLUIDS) + "/" + menu);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<std::pair<int, std::string>> out;
  bool terms = false, cp0 = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    for (const char* head : {"#  Dc (mol", "#  Ptrp (MPa)", "#  Mol. Wt.", "#  Dhigh"})
      if (line.rfind(head, 0) == 0 && i + 1 < lines.size()) out.emplace_back(i + 2, lines[i + 1]);
    if (line.rfind("-----", 0) == 0) terms = true;
    else if (line.rfind("#", 0) == 0 || line == "CRITICAL TERMS") terms = false;
    if (line == "CP0") cp0 = true;
    else if (line.rfind("#---", 0) == 0) cp0 = false;
    const bool cp0_term = cp0 && line.find_first_of(' ') != std::string::npos && line[0] != '#';
    if ((terms && line.rfind("-----", 0) != 0) || cp0_term) out.emplace_back(i + 1, line);
  }
  return out;
}

TEST(ShippedNumbers, PublishedNumbersCarryNoBinaryNoise) {
  for (const ShippedFluid& fluid : FLUIDS) {
    const auto lines = published_lines(fluid.menu);
    EXPECT_GT(lines.size(), 8u) << fluid.menu;
    for (const auto& [number, line] : lines) {
      std::istringstream values(line);
      for (std::string value; values >> value;) {
        const std::string noise = noise_of(std::stod(value));
        EXPECT_EQ(noise, "") << fluid.menu << " line " << number << ": " << value << " stands for " << noise;
      }
    }
  }
}

// The status screen shows the limits with six significant digits; typed
// back as shown they must be the limits themselves.  The lowest
// temperatures are the published triple points.
TEST(ShippedNumbers, LimitsAsShownAreTheLimits) {
  const struct {
    const char* menu;
    double TMIN;
  } published[] = {{"Fluorine", 53.4811}, {"Neon", 24.56}, {"Oxygen", 54.361}, {"Xenon", 161.4}};
  for (const ShippedFluid& fluid : FLUIDS) {
    testing_support::LoadedFluid loaded(fluid.menu);
    const Component& c = loaded.c();
    for (const double limit : {c.TMIN, c.TMAX, c.PMAX}) {
      std::ostringstream shown;
      shown << std::setprecision(6) << limit;
      EXPECT_EQ(std::stod(shown.str()), limit) << fluid.menu << ": " << std::setprecision(17) << limit;
    }
    for (const auto& p : published) {
      if (std::string(p.menu) == fluid.menu) {
        EXPECT_EQ(c.TMIN, p.TMIN) << fluid.menu;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Xenon's melting line

// Michels and Prins (Physica 1962): p = p0 + a ((T/T0)^c - 1), T0 = 1 K,
// in Pa; the file shifts p0 so that the line passes through its triple
// point.
constexpr double SIMON_A = 80890.5544859, SIMON_C = 1.589165, SIMON_P0 = -260932309.446;

double shifted_simon(const Component& c, double T) {
  const double p0 = c.PTRP * 1e6 - SIMON_A * (std::pow(c.TTRP, SIMON_C) - 1.0);
  return (p0 + SIMON_A * (std::pow(T, SIMON_C) - 1.0)) / 1e6;  // MPa
}

TEST(XenonMeltingLine, IsTheSimonLineShiftedToTheTriplePoint) {
  testing_support::LoadedFluid xenon("Xenon");
  FluidStore& fs = *xenon.fs;
  const Component& c = xenon.c();
  // As published the line starts 0.107 MPa below the triple-point pressure.
  EXPECT_NEAR((SIMON_P0 + SIMON_A * (std::pow(161.4, SIMON_C) - 1.0)) / 1e6, -0.02503, 5e-6);
  EXPECT_NEAR(shifted_simon(c, 161.4), c.PTRP, 1e-12);
  for (const double T : {161.4, 163.4, 200.0, 290.0, 370.0}) {
    double P = 0;
    P2PEQ(fs, 3, T, P);
    EXPECT_NEAR(P, shifted_simon(c, T), 1e-12 * shifted_simon(c, T) + 1e-12) << T;
  }
}

// The range now ends on the melting line: at PMAX (700 MPa) it lies near
// 366.5 K, and the highest density is the liquid's there.
TEST(XenonMeltingLine, BoundsFollowTheMeltingLine) {
  testing_support::LoadedFluid xenon("Xenon");
  FluidStore& fs = *xenon.fs;
  const Component& c = xenon.c();
  EXPECT_EQ(c.IMELT, 1);
  EXPECT_EQ(c.PMLT, c.PMAX);
  EXPECT_NEAR(shifted_simon(c, c.TMLT), c.PMAX, 1e-8 * c.PMAX);
  EXPECT_GT(c.TMLT, 366.0);
  EXPECT_LT(c.TMLT, 367.0);
  // Round trip: the highest density at TMLT gives PMAX back.
  EXPECT_NEAR(PFNDA(fs, c.TMLT, c.DMAX), c.PMAX, 1e-6 * c.PMAX);
  EXPECT_EQ(c.DMLT, c.DMAX);
  EXPECT_NEAR(c.PMLTMN, c.PTRP, 1e-12);
}

// Compressed liquid near the triple point lies inside the range: at
// 163.4 K the melting pressure is about 5.25 MPa, and 5 MPa is liquid.
TEST(XenonMeltingLine, CompressedLiquidNearTheTriplePoint) {
  testing_support::LoadedFluid xenon("Xenon");
  FluidStore& fs = *xenon.fs;
  const Row ref = read_rows("xenon_liquid.tsv").at(0);
  const double T = ref["T_K"];
  EXPECT_GT(shifted_simon(xenon.c(), T), 5.0);
  // At the reference state itself.
  EXPECT_NEAR(DOFPT(fs, 0, T, ref["P"]), ref["D_mol_dm3"], 1e-9 * ref["D_mol_dm3"]);
  // 4 MPa higher, along the reference isotherm to second order in the
  // pressure step: D = D1 + dP/P' - P'' dP^2 / (2 P'^3); the third-order
  // term is below 2e-4 mol/dm3 here.
  const double dP = 5.0 - ref["P"], P1 = ref["dPdD"], P2 = ref["d2PdD2"];
  const double expected = ref["D_mol_dm3"] + dP / P1 - P2 * dP * dP / (2 * P1 * P1 * P1);
  fs.IERR = 0;
  const double D = DOFPT(fs, 0, T, 5.0);
  EXPECT_EQ(fs.IERR, 0);
  EXPECT_NEAR(D, expected, 5e-4);
  EXPECT_NEAR(PFNDA(fs, T, D), 5.0, 1e-9);
  EXPECT_LT(D, fs.comp().DMAX);
}

}  // namespace
}  // namespace norvante
