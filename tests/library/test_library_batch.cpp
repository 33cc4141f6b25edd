// compute_states: many rows of one fluid on several threads.  Every row
// must be what Fluid::try_state gives for it alone, bit for bit, whatever
// the number of threads, rejected rows included; and the densities of the
// reference states (tests/data/shipped_state.tsv, an independent
// implementation) are found from their P, T to 1e-9, widened by how
// strongly the density depends on P and T there (from the reference's own
// dP/dT and dP/dD): 1e-9 (1 + |dlnD/dlnP| + |dlnD/dlnT|).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <variant>
#include <vector>

#include "norvante/norvante.hpp"
#include "support/deviation.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::read_table;
using testing_support::Row;

constexpr Variable WANTED[] = {Variable::DENSITY, Variable::ENTHALPY, Variable::CP, Variable::SPEED_OF_SOUND,
                               Variable::VISCOSITY, Variable::SURFACE_TENSION};

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

struct Rows {
  std::vector<double> a, b;
};

// The nitrogen reference states by P, T [Pa, K], with rows that give no
// state between them: below the temperature range, a negative pressure,
// the solid, a NaN, and a two-phase row (from PH: see below).
Rows nitrogen_pt_rows() {
  Rows r;
  for (const Row& row : read_table("shipped_state.tsv")) {
    if (row.fluid != "Nitrogen") continue;
    r.a.push_back(row["P"] * 1e6);
    r.b.push_back(row["T_K"]);
    if (r.a.size() % 7 == 3) {
      r.a.push_back(1e5), r.b.push_back(20.0);          // below the range
      r.a.push_back(-5.0), r.b.push_back(300.0);        // a negative pressure
      r.a.push_back(1e9), r.b.push_back(70.0);          // beyond the melting line
      r.a.push_back(NAN), r.b.push_back(300.0);
    }
  }
  return r;
}

void expect_rows_as_alone(Fluid& f, Input input, const Rows& rows, const StateColumns& c) {
  ASSERT_EQ(c.status.size(), rows.a.size());
  std::size_t next_rejection = 0;
  for (std::size_t i = 0; i < rows.a.size(); ++i) {
    const StateResult r = f.try_state(input, rows.a[i], rows.b.empty() ? 0.0 : rows.b[i]);
    if (const Rejection* no = std::get_if<Rejection>(&r)) {
      EXPECT_EQ(c.status[i], row_status(no->kind)) << "row " << i;
      EXPECT_NE(c.status[i], ROW_OK);
      EXPECT_EQ(c.phase[i], NO_PHASE) << "row " << i;
      ASSERT_LT(next_rejection, c.rejections.size());
      EXPECT_EQ(c.rejections[next_rejection].first, i);
      EXPECT_EQ(c.rejections[next_rejection].second.message, no->message) << "row " << i;
      EXPECT_EQ(c.rejections[next_rejection].second.kind, no->kind) << "row " << i;
      ++next_rejection;
      for (const auto& column : c.values) EXPECT_TRUE(std::isnan(column[i])) << "row " << i;
      continue;
    }
    const State& s = std::get<State>(r);
    EXPECT_EQ(c.status[i], ROW_OK) << "row " << i;
    EXPECT_EQ(c.phase[i], static_cast<int>(s.phase())) << "row " << i;
    EXPECT_TRUE(s.quality() ? same_bits(c.quality[i], *s.quality()) : std::isnan(c.quality[i])) << "row " << i;
    for (std::size_t k = 0; k < std::size(WANTED); ++k) {
      const std::optional<double> v = s.find(WANTED[k]);
      EXPECT_TRUE(v ? same_bits(c.values[k][i], *v) : std::isnan(c.values[k][i]))
          << "row " << i << " " << variable_name(WANTED[k]) << " " << c.values[k][i];
    }
  }
  EXPECT_EQ(next_rejection, c.rejections.size());
}

TEST(BatchStates, EveryRowIsTheStateOfThatRowAloneOnAnyNumberOfThreads) {
  Fluid f = Fluid::load("nitrogen");
  const Rows pt = nitrogen_pt_rows();
  // P, H rows across the saturation dome: liquid, two-phase, vapour.
  Rows ph;
  for (int i = 0; i < 600; ++i) ph.a.push_back(2e5 + 1e4 * (i % 50)), ph.b.push_back(-3500.0 + 12.0 * i);
  const Rows tsat{{60.0, 70.0, 80.0, 100.0, 126.0, 130.0}, {}};  // two outside the saturation line
  struct Case {
    Input input;
    const Rows& rows;
  };
  for (const Case& c : {Case{Input::PT, pt}, Case{Input::PH, ph}, Case{Input::TSAT, tsat}}) {
    for (const unsigned threads : {1U, 3U, 16U, 0U}) {
      SCOPED_TRACE(std::string(input_code(c.input)) + " on " + std::to_string(threads) + " threads");
      const StateColumns columns = compute_states(f, c.input, c.rows.a, c.rows.b, WANTED, threads);
      expect_rows_as_alone(f, c.input, c.rows, columns);
    }
  }
  // The mix has every kind of row that was meant.
  const StateColumns columns = compute_states(f, Input::PT, pt.a, pt.b, WANTED);
  for (const RejectionKind kind : {RejectionKind::INPUT_OUT_OF_RANGE, RejectionKind::SOLID}) {
    EXPECT_NE(std::count(columns.status.begin(), columns.status.end(), row_status(kind)), 0);
  }
  const StateColumns dome = compute_states(f, Input::PH, ph.a, ph.b, WANTED);
  EXPECT_NE(std::count(dome.phase.begin(), dome.phase.end(), static_cast<int>(Phase::TWO_PHASE)), 0);
}

TEST(BatchStates, DensitiesOfTheReferenceStatesFromTheirPressureAndTemperature) {
  for (const char* name : {"Nitrogen", "Argon", "Methane", "Water"}) {
    Fluid f = Fluid::load(name, Units::system(UnitSystem::SI_MOLAR));  // MPa, K, mol/dm3: the table's units
    const FluidInfo info = f.info();
    std::vector<double> p, T, D, bound;
    for (const Row& row : read_table("shipped_state.tsv")) {
      if (row.fluid != name || row["T_K"] < info.min_temperature || row["P"] >= info.max_pressure) continue;
      p.push_back(row["P"]);
      T.push_back(row["T_K"]);
      D.push_back(row["D_mol_dm3"]);
      const double k = (std::fabs(row["P"]) + std::fabs(row["T_K"] * row["dPdT"])) / (row["D_mol_dm3"] * row["dPdD"]);
      bound.push_back(1e-9 * (1 + std::fabs(k)));
    }
    ASSERT_FALSE(p.empty()) << name;
    const Variable density[] = {Variable::DENSITY};
    const StateColumns c = compute_states(f, Input::PT, p, T, density);
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (c.status[i] == row_status(RejectionKind::SOLID)) continue;  // above this fluid's melting line
      EXPECT_EQ(c.status[i], ROW_OK) << name << " row " << i;
      EXPECT_LE(testing_support::deviation(c.values[0][i], D[i]), bound[i])
          << name << " P " << p[i] << " T " << T[i] << ": " << c.values[0][i] << " vs " << D[i];
    }
  }
}

TEST(BatchStates, PairsOfOneValueNeedNoSecondAndOthersNeedOneARow) {
  Fluid f = Fluid::load("argon");
  const std::vector<double> a = {1e5, 2e5}, short_b = {300.0};
  const Variable t[] = {Variable::TEMPERATURE};
  EXPECT_THROW(compute_states(f, Input::PT, a, short_b, t), std::invalid_argument);
  const StateColumns sat = compute_states(f, Input::PSAT, a, {}, t);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(sat.status[i], ROW_OK);
    EXPECT_EQ(sat.values[0][i], f.state(Input::PSAT, a[i]).T());
  }
  const StateColumns none = compute_states(f, Input::PT, {}, {}, t);
  EXPECT_TRUE(none.status.empty() && none.values.at(0).empty());
}

}  // namespace
}  // namespace norvante
