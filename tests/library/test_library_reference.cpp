// The library on every shipped fluid and every input pair, against the
// states of an independent implementation of the same equations
// (tests/data: shipped_state.tsv for single-phase states, shipped_satT.tsv
// and shipped_satP.tsv for saturation, library_two_phase_*.tsv for
// two-phase mixtures).  Each single-phase reference state inside the
// fluid's range is found again from each of the eight pairs of its own
// values.  T, D, P, H, S, Cv, Cp and W must agree with the reference to
// 1e-9 of the value, widened by how strongly the value depends on the two
// inputs: a value X found from inputs a, b can be no closer than
// 1e-9 (1 + |dlnX/dln a| + |dlnX/dln b|), which is large for the pressure
// of a liquid found from its density and enthalpy.  The dependence is
// taken from the library itself by moving each input by 1e-6.  At T, D,
// where nothing is solved, the bound is 1e-9.  Saturated states are held
// to 1e-8.  Energies and entropies, which pass through zero on their
// reference state, are measured against R TC and R where those are larger.
//
// The library is used in the program's SI molar units (MPa, K, mol/dm3,
// J/mol), those of the reference tables, so that the conversion of the
// default units does not enter here (test_library_units.cpp has it).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "norvante/norvante.hpp"
#include "support/deviation.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::deviation;
using testing_support::read_table;
using testing_support::Worst;
using testing_support::Row;
using testing_support::SHIPPED;

constexpr double SINGLE_TOLERANCE = 1e-9;
constexpr double SATURATED_TOLERANCE = 1e-8;

// One loaded fluid per name for the whole program, copied by each test.
const Fluid& fluid(const std::string& name) {
  static std::map<std::string, Fluid> fluids;
  auto it = fluids.find(name);
  if (it == fluids.end()) it = fluids.emplace(name, Fluid::load(name, Units::system(UnitSystem::SI_MOLAR))).first;
  return it->second;
}

struct PairCase {
  Input input;
  const char* first;   // column of the first value
  const char* second;  // column of the second value
};

constexpr PairCase SINGLE_PAIRS[] = {
    {Input::PT, "P", "T_K"}, {Input::PD, "P", "D_mol_dm3"}, {Input::PH, "P", "H"}, {Input::PS, "P", "S"},
    {Input::TD, "T_K", "D_mol_dm3"}, {Input::TS, "T_K", "S"}, {Input::DH, "D_mol_dm3", "H"},
    {Input::DS, "D_mol_dm3", "S"},
};

// The eight compared values of a state.
constexpr const char* COMPARED[] = {"T", "D", "P", "H", "S", "Cv", "Cp", "W"};
constexpr const char* REFERENCE_COLUMN[] = {"T_K", "D_mol_dm3", "P", "H", "S", "Cv", "Cp", "W"};

std::array<double, 8> compared_values(const State& s) {
  return {s.T(), s.D(), s.P(), s.H(), s.S(), s.cv(), s.cp(), s.w()};
}

class EveryFluid : public ::testing::TestWithParam<const char*> {
 protected:
  Fluid f = fluid(GetParam());
  double RTc() const { return f.info().gas_constant * f.info().critical_temperature; }  // J/mol
  double R() const { return f.info().gas_constant; }                                    // J/(mol K)

  // The natural size of each compared value, below which it is measured
  // absolutely.
  std::array<double, 8> scales() const { return {0, 0, 0, RTc(), R(), 0, 0, 0}; }

  // The scale of an input value (H and S against R TC and R).
  double input_scale(const char* column, double value) const {
    const std::string c = column;
    if (c == "H") return std::max(std::fabs(value), RTc());
    if (c == "S") return std::max(std::fabs(value), R());
    return std::fabs(value);
  }

  // |dlnX/dln a| + |dlnX/dln b| of each compared value, by moving each
  // input by 1e-6 of its scale (to the other side where that step leaves
  // the single-phase region).
  std::array<double, 8> sensitivity(const PairCase& pair, double a, double b, const State& at) {
    constexpr double STEP = 1e-6;
    std::array<double, 8> k{};
    const std::array<double, 8> x0 = compared_values(at);
    const std::array<double, 8> scale = scales();
    for (int which = 0; which < 2; ++which) {
      const double da = which == 0 ? STEP * input_scale(pair.first, a) : 0.0;
      const double db = which == 1 ? STEP * input_scale(pair.second, b) : 0.0;
      for (const double side : {1.0, -1.0}) {
        const StateResult r = f.try_state(pair.input, a + side * da, b + side * db);
        const State* s = std::get_if<State>(&r);
        if (s == nullptr || s->phase() == Phase::TWO_PHASE) continue;
        const std::array<double, 8> x1 = compared_values(*s);
        for (std::size_t i = 0; i < k.size(); ++i) {
          k[i] += std::fabs(x1[i] - x0[i]) / std::max(std::fabs(x0[i]), scale[i]) / STEP;
        }
        break;
      }
    }
    return k;
  }

  // The same for one value of the states from `input` at a, b: how
  // strongly it depends on a, by moving a by 1e-6 of itself.
  template <class Value>
  double sensitivity_to_first(Input input, double a, double b, Value value, double scale) {
    constexpr double STEP = 1e-6;
    const double x0 = value(f.state(input, a, b));
    for (const double side : {1.0, -1.0}) {
      const StateResult r = f.try_state(input, a * (1 + side * STEP), b);
      if (const State* s = std::get_if<State>(&r)) {
        return std::fabs(value(*s) - x0) / std::max(std::fabs(x0), scale) / STEP;
      }
    }
    return 0.0;
  }

  // A value of the states from `input` at a, b against its reference, to
  // the saturated bound widened by its dependence on a.
  template <class Value>
  void expect_saturated(Input input, double a, double b, Value value, double reference, double scale,
                        const std::string& at) {
    const State s = f.state(input, a, b);
    const double x = value(s);
    double bound = SATURATED_TOLERANCE * (1.0 + sensitivity_to_first(input, a, b, value, scale));
    // The saturation iteration at a pressure stops once its temperature
    // step is below 5e-8 K.  Below 1e-5 MPa (ethane near its triple
    // point) the vapour density and the quality follow the pressure so
    // steeply that this step alone moves them by up to 1e-7.
    constexpr double LOW_PRESSURE = 1e-5;  // MPa
    if (s.liquid() && s.liquid()->P() < LOW_PRESSURE) bound = std::max(bound, 1e-7);
    EXPECT_LE(deviation(x, reference, scale), bound) << at << " " << input_code(input) << " " << x << " vs "
                                                     << reference;
  }

  // Whether a two-phase state has both inputs of the pair, to the
  // single-phase tolerance (H and S against R Tc and R, since water's are
  // zero at the triple point).
  bool two_phase_meets(const State& s, const PairCase& pair, double a, double b) {
    const auto met = [&](const std::string& column, double want) {
      if (column == "T_K") return deviation(s.T(), want, 0) <= SINGLE_TOLERANCE;
      if (column == "P") return deviation(s.P(), want, 0) <= SINGLE_TOLERANCE;
      if (column == "D_mol_dm3") return deviation(s.D(), want, 0) <= SINGLE_TOLERANCE;
      if (column == "H") return deviation(s.H(), want, RTc()) <= SINGLE_TOLERANCE;
      if (column == "S") return deviation(s.S(), want, R()) <= SINGLE_TOLERANCE;
      return false;
    };
    return met(pair.first, a) && met(pair.second, b);
  }

  bool in_range(const Row& row) const {
    const FluidInfo i = f.info();
    // A state on the pressure limit to its last digits counts as beyond it.
    constexpr double LAST_DIGITS = 1e-12;
    return row["T_K"] >= i.min_temperature && row["T_K"] <= i.max_temperature &&
           row["P"] <= i.max_pressure * (1 - LAST_DIGITS) && row["D_mol_dm3"] <= i.max_density;
  }
};

TEST_P(EveryFluid, EverySinglePhasePairFindsTheReferenceState) {
  const std::string name = GetParam();
  std::map<std::string, Worst> worst;  // deviation / bound
  int states = 0;
  for (const Row& row : read_table("shipped_state.tsv")) {
    if (row.fluid != name || !in_range(row)) continue;
    // A reference state that lies above this fluid's melting line is solid
    // here, for every pair.
    const StateResult at_td = f.try_state(Input::TD, row["T_K"], row["D_mol_dm3"]);
    if (const Rejection* no = std::get_if<Rejection>(&at_td); no && no->kind == RejectionKind::SOLID) {
      std::cout << name << " line " << row.line << " is solid here\n";
      const StateResult at_pt = f.try_state(Input::PT, row["P"], row["T_K"]);
      ASSERT_TRUE(std::holds_alternative<Rejection>(at_pt));
      EXPECT_EQ(std::get<Rejection>(at_pt).kind, RejectionKind::SOLID);
      continue;
    }
    for (const PairCase& pair : SINGLE_PAIRS) {
      const std::string at = std::string(input_code(pair.input)) + " line " + std::to_string(row.line);
      const double a = row[pair.first], b = row[pair.second];
      const StateResult r = f.try_state(pair.input, a, b);
      const State* s = std::get_if<State>(&r);
      if (s == nullptr) {
        ADD_FAILURE() << name << " " << at << ": " << std::get<Rejection>(r).message;
        continue;
      }
      ++states;
      if (s->phase() == Phase::TWO_PHASE && two_phase_meets(*s, pair, a, b)) {
        // Below water's density maximum (near 277 K) the liquid's entropy
        // rises with density along an isotherm: the T and S of a liquid
        // just above the saturated one are met by a two-phase mixture too,
        // which is the answer; it has the inputs, so it is a right one.
        std::cout << name << " " << at << ": the inputs are met by a two-phase state\n";
        continue;
      }
      EXPECT_NE(s->phase(), Phase::TWO_PHASE) << at;
      EXPECT_FALSE(s->quality()) << at;
      EXPECT_FALSE(s->saturated()) << at;
      const std::array<double, 8> x = compared_values(*s);
      std::array<double, 8> scale = scales();
      // A dense liquid's pressure is the small difference of terms of the
      // size of the ideal-gas pressure D R T: it is measured against that.
      scale[2] = row["D_mol_dm3"] * R() * row["T_K"] / 1000;  // MPa
      std::array<double, 8> k{};
      if (pair.input != Input::TD) k = sensitivity(pair, a, b, *s);
      for (std::size_t i = 0; i < x.size(); ++i) {
        const double bound = SINGLE_TOLERANCE * (1.0 + k[i]);
        worst[COMPARED[i]].note(deviation(x[i], row[REFERENCE_COLUMN[i]], scale[i]) / bound, at);
      }
    }
  }
  EXPECT_GT(states, 0);
  for (const auto& [quantity, w] : worst) {
    EXPECT_LE(w.value, 1.0) << name << " " << quantity << ": deviation / bound, worst at " << w.where;
  }
}

// The saturated states at a temperature: TSAT gives both, TX a mixture of
// the given quality between them, DSAT each from its density.
TEST_P(EveryFluid, SaturationAtTemperatureFindsTheReferenceStates) {
  const std::string name = GetParam();
  const bool distinct_lines = name == "Air";  // bubble and dew lines differ
  int rows = 0;
  for (const Row& row : read_table("shipped_satT.tsv")) {
    if (row.fluid != name) continue;
    ++rows;
    const std::string at = "line " + std::to_string(row.line);
    const State s = f.state(Input::TSAT, row["T_K"]);
    ASSERT_TRUE(s.liquid() && s.vapor()) << at;
    EXPECT_EQ(s.phase(), Phase::TWO_PHASE) << at;
    EXPECT_TRUE(s.saturated()) << at;
    EXPECT_FALSE(s.quality()) << at;
    const State& L = *s.liquid();
    const State& V = *s.vapor();
    EXPECT_EQ(L.phase(), Phase::LIQUID);
    EXPECT_EQ(V.phase(), Phase::VAPOR);
    EXPECT_TRUE(L.saturated() && V.saturated());
    const double T = row["T_K"];
    using S = const State&;
    expect_saturated(Input::TSAT, T, 0, [](S s) { return s.liquid()->P(); }, row["Pbubble_MPa"], 0, at);
    expect_saturated(Input::TSAT, T, 0, [](S s) { return s.vapor()->P(); }, row["Pdew_MPa"], 0, at);
    expect_saturated(Input::TSAT, T, 0, [](S s) { return s.liquid()->D(); }, row["DL_mol_dm3"], 0, at);
    expect_saturated(Input::TSAT, T, 0, [](S s) { return s.vapor()->D(); }, row["DV_mol_dm3"], 0, at);
    expect_saturated(Input::TSAT, T, 0, [](S s) { return s.liquid()->H(); }, row["HL"], RTc(), at);
    expect_saturated(Input::TSAT, T, 0, [](S s) { return s.vapor()->H(); }, row["HV"], RTc(), at);
    expect_saturated(Input::TSAT, T, 0, [](S s) { return s.liquid()->S(); }, row["SL"], R(), at);
    expect_saturated(Input::TSAT, T, 0, [](S s) { return s.vapor()->S(); }, row["SV"], R(), at);

    constexpr double x = 0.25;
    const StateResult mixture = f.try_state(Input::TX, row["T_K"], x);
    if (distinct_lines) {
      ASSERT_TRUE(std::holds_alternative<Rejection>(mixture)) << at;
      EXPECT_EQ(std::get<Rejection>(mixture).kind, RejectionKind::QUALITY_UNDEFINED);
      continue;
    }
    // The mixture: volumes, energies and entropies add by the quality.
    ASSERT_TRUE(std::holds_alternative<State>(mixture)) << at << ": " << std::get<Rejection>(mixture).message;
    const State& m = std::get<State>(mixture);
    EXPECT_EQ(m.phase(), Phase::TWO_PHASE);
    EXPECT_EQ(m.quality(), x);
    const double Dm = 1.0 / ((1 - x) / row["DL_mol_dm3"] + x / row["DV_mol_dm3"]);
    expect_saturated(Input::TX, T, x, [](S s) { return s.D(); }, Dm, 0, at);
    expect_saturated(Input::TX, T, x, [](S s) { return s.H(); }, (1 - x) * row["HL"] + x * row["HV"], RTc(), at);
    expect_saturated(Input::TX, T, x, [](S s) { return s.S(); }, (1 - x) * row["SL"] + x * row["SV"], R(), at);
    EXPECT_FALSE(m.find(Variable::CP)) << at;
    EXPECT_THROW(m.cv(), UndefinedProperty);
    ASSERT_TRUE(m.liquid() && m.vapor());
    EXPECT_EQ(m.liquid()->D(), s.liquid()->D()) << at;

    // Each saturated density gives its saturation temperature back.
    for (const char* column : {"DL_mol_dm3", "DV_mol_dm3"}) {
      const StateResult d = f.try_state(Input::DSAT, row[column]);
      if (const Rejection* no = std::get_if<Rejection>(&d)) {
        // Only beyond the density range of the saturation line.
        EXPECT_EQ(no->kind, RejectionKind::INPUT_OUT_OF_RANGE) << at << " " << column;
        continue;
      }
      expect_saturated(Input::DSAT, row[column], 0, [](S s) { return s.T(); }, T, 0, at + " " + column);
      EXPECT_TRUE(std::get<State>(d).saturated());
      // The state is the phase of the given density.
      const State& given = std::get<State>(d);
      const bool liquid_density = std::string(column) == "DL_mol_dm3";
      EXPECT_EQ(given.phase(), liquid_density ? Phase::LIQUID : Phase::VAPOR) << at << " " << column;
      EXPECT_LE(deviation(given.D(), row[column]), SATURATED_TOLERANCE) << at << " " << column;
    }
  }
  EXPECT_GT(rows, 0);
}

// The same at a pressure: PSAT and PX.
TEST_P(EveryFluid, SaturationAtPressureFindsTheReferenceStates) {
  const std::string name = GetParam();
  int rows = 0;
  for (const Row& row : read_table("shipped_satP.tsv")) {
    if (row.fluid != name) continue;
    ++rows;
    const std::string at = "line " + std::to_string(row.line);
    const State s = f.state(Input::PSAT, row["P_MPa"]);
    ASSERT_TRUE(s.liquid() && s.vapor()) << at;
    const double P = row["P_MPa"];
    using S = const State&;
    expect_saturated(Input::PSAT, P, 0, [](S s) { return s.liquid()->T(); }, row["Tbubble_K"], 0, at);
    expect_saturated(Input::PSAT, P, 0, [](S s) { return s.vapor()->T(); }, row["Tdew_K"], 0, at);
    expect_saturated(Input::PSAT, P, 0, [](S s) { return s.liquid()->D(); }, row["DL_mol_dm3"], 0, at);
    expect_saturated(Input::PSAT, P, 0, [](S s) { return s.vapor()->D(); }, row["DV_mol_dm3"], 0, at);
    expect_saturated(Input::PSAT, P, 0, [](S s) { return s.liquid()->H(); }, row["HL"], RTc(), at);
    expect_saturated(Input::PSAT, P, 0, [](S s) { return s.vapor()->S(); }, row["SV"], R(), at);
    if (name == "Air") continue;
    const State m = f.state(Input::PX, row["P_MPa"], 0.5);
    EXPECT_EQ(m.quality(), 0.5);
    expect_saturated(Input::PX, P, 0.5, [](S s) { return s.H(); }, 0.5 * row["HL"] + 0.5 * row["HV"], RTc(), at);
  }
  EXPECT_GT(rows, 0);
}

// Two-phase states from P, H; P, S; T, S and from the mixture density with
// H or S: the quality and the saturated sides of the reference.
TEST_P(EveryFluid, TwoPhasePairsGiveTheQualityAndTheSaturatedStates) {
  const std::string name = GetParam();
  struct Table {
    const char* file;
    Input input;
    const char* first;
    const char* second;
    const char* found;  // the column the pair does not give
  };
  const Table tables[] = {
      {"library_two_phase_ph.tsv", Input::PH, "P_MPa", "H_J_mol", "T_K"},
      {"library_two_phase_ps.tsv", Input::PS, "P_MPa", "S_J_molK", "T_K"},
      {"library_two_phase_ts.tsv", Input::TS, "T_K", "S_J_molK", "P_MPa"},
  };
  int rows = 0;
  for (const Table& t : tables) {
    for (const Row& row : testing_support::read_rows(t.file)) {
      if (row.fluid != name) continue;
      ++rows;
      const std::string at = std::string(t.file) + " line " + std::to_string(row.line);
      const double x = std::stod(row.text.at("kind").substr(std::string("twophase_q=").size()));
      const double caloric = row[t.second];
      for (const Input input : {t.input, std::string(t.second)[0] == 'H' ? Input::DH : Input::DS}) {
        const bool by_density = input == Input::DH || input == Input::DS;
        const StateResult r = by_density ? f.try_state(input, row["D_mol_dm3"], caloric)
                                         : f.try_state(input, row[t.first], caloric);
        ASSERT_TRUE(std::holds_alternative<State>(r)) << at << " " << input_code(input) << ": "
                                                      << std::get<Rejection>(r).message;
        const State& s = std::get<State>(r);
        EXPECT_EQ(s.phase(), Phase::TWO_PHASE) << at;
        ASSERT_TRUE(s.quality()) << at;
        const double a = by_density ? row["D_mol_dm3"] : row[t.first];
        using S = const State&;
        const std::string found = t.found;
        expect_saturated(input, a, caloric, [](S s) { return *s.quality(); }, x, 0, at);
        expect_saturated(input, a, caloric, [](S s) { return s.D(); }, row["D_mol_dm3"], 0, at);
        expect_saturated(input, a, caloric, [&](S s) { return found == "T_K" ? s.T() : s.P(); }, row[t.found], 0, at);
        ASSERT_TRUE(s.liquid() && s.vapor());
        EXPECT_TRUE(s.liquid()->saturated() && s.vapor()->saturated());
        EXPECT_EQ(s.liquid()->T(), s.vapor()->T());
      }
    }
  }
  if (name != "Air") {
    EXPECT_GT(rows, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryFluid, ::testing::ValuesIn(SHIPPED));

}  // namespace
}  // namespace norvante
