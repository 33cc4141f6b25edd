#pragma once
// A reference file against the rows of the reference values that were not
// written from it: single-phase (T, D) states (columns of state.tsv),
// saturation states at a temperature (satT.tsv) and at a pressure
// (satP.tsv).  The tolerances are those of the water file's suite: 1e-8 of
// the value for a state (with a floor of 1e-12 of the quantity's natural
// size where it passes near zero), 1e-6 J/mol or 1e-8 of the value for an
// energy; 2e-8 of the value for a saturation state (1e-6 J/mol, J/(mol K)
// for an energy or entropy near zero).  The largest deviation of every
// column is recorded as a test property (max_dev_<table>_<column>).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "phase/saturation.hpp"
#include "store/fluid_store.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante::testing_support {

// The largest deviation per column, recorded when the check ends.
class ColumnDeviations {
 public:
  explicit ColumnDeviations(std::string table) : table_(std::move(table)) {}
  ~ColumnDeviations() {
    for (const auto& [column, dev] : worst_) {
      std::ostringstream text;
      text << std::setprecision(3) << dev;
      ::testing::Test::RecordProperty("max_dev_" + table_ + "_" + column, text.str());
    }
  }
  void note(const std::string& column, double dev) { worst_[column] = std::max(worst_[column], dev); }

 private:
  std::string table_;
  std::map<std::string, double> worst_;
};

// Relative deviations for ordinary quantities, absolute ones (J/mol,
// J/(mol K)) for energies and entropies.  A caller whose fugacity
// coefficient needs a tolerance of its own checks it itself.
inline void check_states(FluidStore& fs, const std::vector<Row>& rows, bool with_fugacity = true) {
  using Fn = std::function<double(FluidStore&, double, double)>;
  const Component& c = fs.comp();
  const double R = 1000.0 * c.R;  // J/(mol K)
  const struct {
    const char* column;
    Fn ours;
    std::function<double(double T, double D)> scale;  // empty for an energy
  } checks[] = {
      {"P", PFNDA, [&](double T, double D) { return D * c.R * T; }},
      {"dPdT", DPDT, [&](double, double D) { return D * c.R; }},
      {"dPdD", DPDD1, [&](double T, double) { return c.R * T; }},
      {"d2PdD2", DPDD2, [&](double T, double) { return c.R * T / c.DC; }},
      {"phi", FUGCOE, [](double, double) { return 1.0; }},
      {"Cv", CVFNDA, [&](double, double) { return R; }},
      {"Cp", CPFNDA, [&](double, double) { return R; }},
      {"W", WFNDA, [&](double T, double) { return std::sqrt(c.R * T * 1e6 / c.WM); }},
      {"U", UFNDA, nullptr},
      {"H", HFNDA, nullptr},
      {"A", AFNDA, nullptr},
      {"G", GFNDA, nullptr},
      {"S", SFNDA, nullptr},
  };
  ColumnDeviations worst("state");
  for (const auto& check : checks) {
    if (!with_fugacity && std::string(check.column) == "phi") continue;
    for (const Row& row : rows) {
      const double T = row.at("T_K"), D = row.at("D_mol_dm3");
      const double ref = row.at(check.column);
      const double ours = check.ours(fs, T, D);
      const double allowed = check.scale ? 1e-8 * std::abs(ref) + 1e-12 * check.scale(T, D)
                                         : std::max(1e-6, 1e-8 * std::abs(ref));
      worst.note(check.column, check.scale ? std::abs(ours - ref) / std::abs(ref) : std::abs(ours - ref));
      EXPECT_NEAR(ours, ref, allowed) << std::setprecision(17) << "data line " << row.line << " (T = " << T
                                      << " K, D = " << D << " mol/dm3): " << check.column;
    }
  }
}

// One saturation value against its column: relative for a pressure,
// temperature or density, absolute (J/mol, J/(mol K)) with a floor of 1e-6
// for an energy or entropy.
struct SaturationValue {
  const char* column;
  double ours;
  bool energy;
};

inline void check_saturation_values(ColumnDeviations& worst, const Row& row, const std::string& at,
                                    const std::vector<SaturationValue>& values) {
  for (const SaturationValue& v : values) {
    const double ref = row.at(v.column);
    const double dev = std::abs(v.ours - ref);
    worst.note(v.column, v.energy ? dev : dev / std::abs(ref));
    const double allowed = v.energy ? std::max(1e-6, 2e-8 * std::abs(ref)) : 2e-8 * std::abs(ref);
    EXPECT_LE(dev, allowed) << std::setprecision(17) << "data line " << row.line << " (" << at << "): "
                            << v.column << " ours " << v.ours << ", reference " << ref;
  }
}

inline void check_saturation_at_temperatures(FluidStore& fs, const std::vector<Row>& rows) {
  ColumnDeviations worst("satT");
  for (const Row& row : rows) {
    const double T = row.at("T_K");
    const SatTState s = SATT(fs, 1, T);
    ASSERT_EQ(fs.IERR, 0) << T << " K";
    std::ostringstream at;
    at << std::setprecision(10) << "T = " << T << " K";
    check_saturation_values(worst, row, at.str(),
                            {{"Pbubble_MPa", s.PL, false},
                             {"Pdew_MPa", s.PV, false},
                             {"DL_mol_dm3", s.DL, false},
                             {"DV_mol_dm3", s.DV, false},
                             {"HL", fs.HSATL, true},
                             {"HV", fs.HSATV, true},
                             {"SL", fs.SSATL, true},
                             {"SV", fs.SSATV, true}});
  }
}

inline void check_saturation_at_pressures(FluidStore& fs, const std::vector<Row>& rows) {
  ColumnDeviations worst("satP");
  for (const Row& row : rows) {
    const double P = row.at("P_MPa");
    const SatPState s = SATP(fs, 1, P);
    ASSERT_EQ(fs.IERR, 0) << P << " MPa";
    std::ostringstream at;
    at << std::setprecision(10) << "P = " << P << " MPa";
    check_saturation_values(worst, row, at.str(),
                            {{"Tbubble_K", s.TL, false},
                             {"Tdew_K", s.TV, false},
                             {"DL_mol_dm3", s.DL, false},
                             {"DV_mol_dm3", s.DV, false},
                             {"HL", fs.HSATL, true},
                             {"HV", fs.HSATV, true},
                             {"SL", fs.SSATL, true},
                             {"SV", fs.SSATV, true}});
  }
}

}  // namespace norvante::testing_support
