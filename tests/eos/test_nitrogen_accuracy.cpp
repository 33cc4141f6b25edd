// Accuracy of the property functions for nitrogen against values of an
// independent implementation of the same published equation of state, at
// single-phase (T, D) states from the triple point to 900 K and up to
// 95 MPa (tests/data/nitrogen_state.tsv).
//
// Each group isolates one part of the calculation: the residual Helmholtz
// energy alone; the pressure and its derivatives (residual part only); the
// heat capacities and speed of sound (residual part plus Cp0); the absolute
// energies and entropy (plus the reference state).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "eos/residual.hpp"
#include "fixtures/nitrogen_store.hpp"
#include "store/fluid_store.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

// One reference row: T, D and every numeric column by its header name.
struct ReferenceRow {
  int line = 0;  // line number in the data file
  double T = 0;
  double D = 0;
  std::map<std::string, double> value;
};

// The rows of tests/data/<file>, with T and D picked out.
std::vector<ReferenceRow> read_reference(const std::string& file) {
  std::vector<ReferenceRow> rows;
  for (const testing_support::Row& r : testing_support::read_rows(file)) {
    ReferenceRow row;
    row.line = r.line;
    row.value = r.value;
    row.T = r.at("T_K");
    row.D = r.at("D_mol_dm3");
    rows.push_back(std::move(row));
  }
  return rows;
}

const std::vector<ReferenceRow>& nitrogen_rows() {
  static const std::vector<ReferenceRow> rows =
      read_reference("nitrogen_state.tsv");
  return rows;
}

// A property compared with one reference column.  The allowed deviation is
// rel * |reference| + 1e-12 * scale, where scale is the natural size of the
// quantity at the state (R T for an energy, D R T for a pressure, delta for
// the residual Helmholtz energy, ...); the floor only matters for a value
// that passes near zero.
struct Check {
  const char* name;
  const char* column;
  std::function<double(FluidStore&, double T, double D)> ours;
  std::function<double(const FluidStore&, double T, double D)> scale;
};

class NitrogenAccuracy : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::fill_nitrogen(fs);
    ASSERT_FALSE(nitrogen_rows().empty())
        << "no rows read from " << NORVANTE_TEST_DATA << "/nitrogen_state.tsv";
  }

  // Compares every check at every row; records the largest relative
  // deviation of each property as a test property.
  void compare(const std::vector<Check>& checks, double rel) {
    for (const Check& check : checks) {
      double worst = 0;
      for (const ReferenceRow& row : nitrogen_rows()) {
        const auto it = row.value.find(check.column);
        ASSERT_NE(it, row.value.end()) << "column " << check.column << " missing";
        const double ref = it->second;
        const double got = check.ours(fs, row.T, row.D);
        const double allowed = rel * std::abs(ref) + 1e-12 * check.scale(fs, row.T, row.D);
        const double dev = std::abs(got - ref);
        if (ref != 0) worst = std::max(worst, dev / std::abs(ref));
        EXPECT_LE(dev, allowed) << std::setprecision(17) << check.name << " at data line "
                                << row.line << " (T = " << row.T << " K, D = " << row.D
                                << " mol/dm3): ours " << got << ", reference " << ref
                                << ", relative deviation " << dev / std::abs(ref);
      }
      std::ostringstream text;
      text << std::setprecision(3) << worst;
      RecordProperty(std::string("max_rel_dev_") + check.name, text.str());
    }
  }

  FluidStore fs;
};

double RT(const FluidStore& fs, double T) { return fs.comp().R * T; }

TEST_F(NitrogenAccuracy, ResidualHelmholtzEnergyAndFirstDerivatives) {
  const auto delta = [](const FluidStore& s, double, double D) { return D / s.comp().DC; };
  const auto tau = [](FluidStore& s, double T) { return s.comp().TC / T; };
  compare(
      {
          {"alphar", "alphar",
           [&](FluidStore& s, double T, double D) {
             return FUNDEQ(s, 1, 0, 0, tau(s, T), D / s.comp().DC);
           },
           delta},
          {"delta_dalphar_ddelta", "delta_dalphar_ddelta",
           [&](FluidStore& s, double T, double D) {
             return FUNDEQ(s, 1, 0, 1, tau(s, T), D / s.comp().DC);
           },
           delta},
          {"tau_dalphar_dtau", "tau_dalphar_dtau",
           [&](FluidStore& s, double T, double D) {
             return FUNDEQ(s, 1, 1, 0, tau(s, T), D / s.comp().DC);
           },
           delta},
      },
      1e-9);
}

TEST_F(NitrogenAccuracy, PressureAndItsDerivatives) {
  compare(
      {
          {"P", "P", PFNDA, [](const FluidStore& s, double T, double D) { return D * RT(s, T); }},
          {"Z", "Z", ZFNDA, [](const FluidStore&, double, double) { return 1.0; }},
          {"dPdT", "dPdT", DPDT,
           [](const FluidStore& s, double, double D) { return D * s.comp().R; }},
          {"dPdD", "dPdD", DPDD1, [](const FluidStore& s, double T, double) { return RT(s, T); }},
          {"d2PdD2", "d2PdD2", DPDD2,
           [](const FluidStore& s, double T, double) { return RT(s, T) / s.comp().DC; }},
          {"phi", "phi", FUGCOE, [](const FluidStore&, double, double) { return 1.0; }},
          {"B", "B", [](FluidStore& s, double T, double) { return VIR2(s, T); },
           [](const FluidStore& s, double, double) { return 1.0 / s.comp().DC; }},
      },
      1e-9);
}

TEST_F(NitrogenAccuracy, HeatCapacitiesAndSpeedOfSound) {
  const auto r = [](const FluidStore& s, double, double) { return 1000.0 * s.comp().R; };
  compare(
      {
          {"Cv", "Cv", CVFNDA, r},
          {"Cp", "Cp", CPFNDA, r},
          {"W", "W", WFNDA,
           [](const FluidStore& s, double T, double) {
             return std::sqrt(RT(s, T) * 1e6 / s.comp().WM);
           }},
      },
      1e-9);
}

// The third virial coefficient against its closed form.  alpha_r has the
// expansion c1 delta + c2 delta^2 + ... at low density, so C = 2 c2 / DC^2
// with c2 collected term by term from the coefficients of the store:
//   ordinary term n delta^d tau^t exp(g delta^l): n tau^t from d = 2
//     (times exp(g) when l = 0, the critical-region form), n g tau^t from
//     d = 1, l = 1;
//   Gaussian term n delta^d tau^t exp(a (delta - e)^2 + b (tau - c)^2),
//     w = n tau^t exp(a e^2 + b (tau - c)^2): w from d = 2, -2 a e w from
//     d = 1.
// The reference column C is not used: it departs from this closed form by
// up to 3e-4 (relative) at these temperatures, far more than either our
// value or the closed form.  VIR3 takes the second delta derivative at
// 1e-9 mol/dm3, delta = 9e-11, so the closed form and VIR3 differ by the
// next term of the expansion, of relative order delta; 1e-8 allows that,
// and would catch the loss of digits of a second-derivative factor written
// as -1 + (1 - delta)^2 (a few parts in 1e6).
double third_virial_closed_form(const FluidStore& fs, double T) {
  const Component& c = fs.comp();
  const double tau = c.TC / T;
  double c2 = 0;
  int row = 0;
  for (int k = 0; k < c.NTERM; ++k) {
    const double n = c.CN[k] * std::pow(tau, c.TJ[k]);
    if (c.GAM[k] == 1000.0) {
      const double a = fs.CRALF[row], b = fs.CRBET[row], tc = fs.CRGAM[row], e = fs.CRDEL[row];
      ++row;
      const double w = n * std::exp(a * e * e + b * (tau - tc) * (tau - tc));
      if (c.DI[k] == 2) c2 += w;
      if (c.DI[k] == 1) c2 += -2.0 * a * e * w;
    } else if (c.LL[k] == 0) {
      if (c.DI[k] == 2) c2 += n * std::exp(c.GAM[k]);
    } else {
      if (c.DI[k] == 2) c2 += n;
      if (c.DI[k] == 1 && c.LL[k] == 1) c2 += n * c.GAM[k];
    }
  }
  return 2.0 * c2 / (c.DC * c.DC);
}

TEST_F(NitrogenAccuracy, ThirdVirialCoefficientIsTheZeroDensityLimit) {
  double worst = 0;
  for (const ReferenceRow& row : nitrogen_rows()) {
    const double expected = third_virial_closed_form(fs, row.T);
    const double got = VIR3(fs, row.T);
    const double dev = std::abs(got - expected) / std::abs(expected);
    worst = std::max(worst, dev);
    EXPECT_LE(dev, 1e-8) << std::setprecision(17) << "C at T = " << row.T << " K: ours " << got
                         << ", closed form " << expected;
  }
  std::ostringstream text;
  text << std::setprecision(3) << worst;
  RecordProperty("max_rel_dev_C", text.str());
}

// U, H, A, G and S depend on the reference state as well; with H0 and S0
// taken from the published ideal part they agree to the same precision.
TEST_F(NitrogenAccuracy, EnergiesAndEntropyOnThePublishedReferenceState) {
  const auto energy = [](const FluidStore& s, double T, double) { return 1000.0 * RT(s, T); };
  compare(
      {
          {"U", "U", UFNDA, energy},
          {"H", "H", HFNDA, energy},
          {"A", "A", AFNDA, energy},
          {"G", "G", GFNDA, energy},
          {"S", "S", SFNDA, [](const FluidStore& s, double, double) { return 1000.0 * s.comp().R; }},
      },
      1e-9);
}

}  // namespace
}  // namespace norvante
