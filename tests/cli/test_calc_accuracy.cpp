// `norvante calc` on every shipped fluid and every input pair, against the
// states of an independent implementation of the same equations
// (tests/data: shipped_state.tsv for single-phase states, shipped_satT.tsv
// and shipped_satP.tsv for saturation, library_two_phase_*.tsv for
// two-phase mixtures), read back from the program's CSV output.
//
// One run per fluid and pair: the reference states' values are written to
// the program's standard input, in SI molar units (MPa, K, mol/dm3, J/mol),
// those of the tables, each value in its shortest exact form.  Each state
// is followed by the same state with each input moved by 1e-6, so that
// the program itself tells how strongly each output depends on its
// inputs: a value X found from inputs a, b can be no closer to the
// reference than 1e-9 (1 + |dlnX/dln a| + |dlnX/dln b|).  At T, D nothing
// is solved, but the same bound holds there.  Saturated and two-phase
// values are held to 1e-8, widened by their dependence on the first input.
// Energies and entropies, which pass through zero on their reference
// state, are measured against R TC and R where those are larger.
//
// States beyond the fluid's range and states the fluid holds for solid
// are rejected, with their reasons in words in the status column.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/calc_run.hpp"
#include "support/deviation.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::CalcOutput;
using testing_support::NO_QUALITY_WORDS;
using testing_support::NO_STATE_WORDS;
using testing_support::deviation;
using testing_support::read_table;
using testing_support::Worst;
using testing_support::Row;
using testing_support::SHIPPED;
using testing_support::shortest_text;
using testing_support::SI_COLUMNS;
using testing_support::SOLID_WORDS;

constexpr double SINGLE_TOLERANCE = 1e-9;
constexpr double SATURATED_TOLERANCE = 1e-8;
constexpr double STEP = 1e-6;  // the relative move of an input for the sensitivities
// Below 1e-5 MPa (ethane near its triple point) the saturation iteration's
// last temperature step alone moves the vapour density and the quality by
// up to 1e-7.
constexpr double LOW_PRESSURE = 1e-5;  // MPa
constexpr double LOW_PRESSURE_BOUND = 1e-7;

// The reference data of a fluid (tests/data/shipped_fluids.tsv).
struct FluidData {
  double R = 0;     // J/(mol K)
  double Tc = 0;    // K
  double Tmin = 0;  // K
  double Tmax = 0;  // K
  double Pmax = 0;  // MPa
  double Pc = 0;       // MPa
  double Ptriple = 0;  // MPa
  double RTc() const { return R * Tc; }  // J/mol
};

FluidData fluid_data(const std::string& name) {
  for (const Row& row : read_table("shipped_fluids.tsv")) {
    if (row.fluid == name) return {row["R"], row["Tcrit"], row["Tmin"], row["Tmax"], row["pmax"], row["pcrit"], row["ptriple"]};
  }
  throw std::runtime_error("no fluid " + name + " in shipped_fluids.tsv");
}

// A number as the program writes it in a message: six significant digits.
std::string message_number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The start of the refusal of a density beyond the range's highest.
const std::string DENSITY_ABOVE = "density above the range ";

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The rows written to the program, one state's values each.
class InputRows {
 public:
  // Adds a row and returns its index among the output rows.
  std::size_t add(std::vector<double> values) {
    std::string line;
    for (const double v : values) {
      if (!line.empty()) line += ',';
      line += shortest_text(v);
    }
    text_ += line + "\n";
    return count_++;
  }
  const std::string& text() const { return text_; }
  std::size_t count() const { return count_; }

 private:
  std::string text_;
  std::size_t count_ = 0;
};

// What the reference calls a phase, in the program's words: below the
// critical temperature liquid or vapor by the density, above it
// supercritical.
std::string phase_word(const std::string& reference) {
  if (reference == "gas") return "vapor";
  if (reference == "liquid" || reference == "supercritical_liquid") return "liquid";
  return "supercritical";  // supercritical, supercritical_gas
}

struct PairCase {
  const char* code;
  const char* first;   // reference column of the first value
  const char* second;  // reference column of the second value
};

// T, D first: the pair at which nothing is solved tells which states are
// solid for this fluid.
constexpr PairCase SINGLE_PAIRS[] = {
    {"TD", "T_K", "D_mol_dm3"}, {"PT", "P", "T_K"}, {"PD", "P", "D_mol_dm3"}, {"PH", "P", "H"},
    {"PS", "P", "S"},           {"TS", "T_K", "S"}, {"DH", "D_mol_dm3", "H"}, {"DS", "D_mol_dm3", "S"},
};
constexpr const char* REFERENCE_COLUMN[] = {"T_K", "D_mol_dm3", "P", "H", "S", "Cv", "Cp", "W"};

// A row beyond the fluid's range and the words of its rejection: the
// status starts with `prefix` and ends with `suffix`.
struct OutOfRange {
  std::vector<double> values;
  std::string prefix;
  std::string suffix;
};

class EveryFluid : public ::testing::TestWithParam<const char*> {
 protected:
  const std::string name = GetParam();
  const FluidData data = fluid_data(name);

  // The program on `rows` with the pair `code`: the compared properties in
  // SI molar units, the saturated sides' columns with `saturation`.  The
  // output has one row per input row, and the exit status says whether
  // every row was computed.
  CalcOutput calc(const std::string& code, const InputRows& rows, bool saturation) {
    std::vector<std::string> arguments = {"calc", name, code, "--units", "si", "--props",
                                          testing_support::COMPARED_PROPS};
    if (saturation) arguments.push_back("--saturation");
    const testing_support::ProgramRun run = testing_support::run_program(arguments, rows.text());
    const std::size_t inputs = code == "TSAT" || code == "PSAT" || code == "DSAT" ? 1 : 2;
    CalcOutput out(run, inputs);
    EXPECT_EQ(run.err, "") << code;
    EXPECT_EQ(out.size(), rows.count()) << code;
    bool all_ok = out.size() == rows.count();
    for (std::size_t i = 0; i < out.size(); ++i) all_ok = all_ok && out.ok(i);
    EXPECT_EQ(run.status, all_ok ? 0 : 1) << code;
    return out;
  }

  // The natural size of each compared value, below which it is measured
  // absolutely.
  std::array<double, 8> scales() const { return {0, 0, 0, data.RTc(), data.R, 0, 0, 0}; }

  // The scale of an input value (H and S against R TC and R).
  double input_scale(const std::string& column, double value) const {
    if (column == "H") return std::max(std::fabs(value), data.RTc());
    if (column == "S") return std::max(std::fabs(value), data.R);
    return std::fabs(value);
  }

  bool in_range(const Row& row) const {
    // A state on the pressure limit to its last digits counts as beyond it.
    constexpr double LAST_DIGITS = 1e-12;
    return row["T_K"] >= data.Tmin && row["T_K"] <= data.Tmax && row["P"] <= data.Pmax * (1 - LAST_DIGITS);
  }

  // Whether the state of row `at` has both inputs of the pair (those of
  // the reference row), to the single-phase tolerance; H and S against
  // R TC and R.
  bool two_phase_meets(const CalcOutput& out, std::size_t at, const PairCase& pair, const Row& row) const {
    const std::array<double, 8> scale = scales();
    const auto met = [&](const std::string& column) {
      for (std::size_t v = 0; v < 5; ++v) {
        if (column != REFERENCE_COLUMN[v]) continue;
        return deviation(out.value(at, SI_COLUMNS[v]), row[column], scale[v]) <= SINGLE_TOLERANCE;
      }
      return false;
    };
    return met(pair.first) && met(pair.second);
  }

  // Rows beyond the range of the pair's inputs, made from the values a, b
  // of a state inside it.
  std::vector<OutOfRange> beyond_range(const PairCase& pair, double a, double b) const {
    std::vector<OutOfRange> rows;
    const std::string T_range = message_number(data.Tmin) + " K to " + message_number(data.Tmax) + " K";
    for (int which = 0; which < 2; ++which) {
      const std::string column = which == 0 ? pair.first : pair.second;
      const auto with = [&](double x) { return which == 0 ? std::vector<double>{x, b} : std::vector<double>{a, x}; };
      if (column == "T_K") {
        rows.push_back({with(data.Tmax * 1.01), "temperature above the range " + T_range, ""});
        rows.push_back({with(data.Tmin * 0.99), "temperature below the range " + T_range, ""});
      } else if (column == "P") {
        rows.push_back({with(data.Pmax * 1.01), "pressure above the range ", " to " + message_number(data.Pmax) + " MPa"});
        rows.push_back({with(1e-9), "pressure below the range ", " MPa"});
      } else if (column == "D_mol_dm3") {
        // Beyond the densest state of any fluid.
        rows.push_back({with(1000), "density above the range ", " mol/dm3"});
      }
    }
    return rows;
  }

  // |dlnX/dln a| + |dlnX/dln b| of each compared value, from the rows
  // after `at`: a moved up, down, then b moved up, down (the other way
  // where a move leaves the single-phase region).
  std::array<double, 8> sensitivity(const CalcOutput& out, std::size_t at, const std::array<double, 8>& x0) const {
    std::array<double, 8> k{};
    const std::array<double, 8> scale = scales();
    for (std::size_t which = 0; which < 2; ++which) {
      for (const std::size_t moved : {at + 1 + 2 * which, at + 2 + 2 * which}) {
        if (!out.ok(moved) || out.phase(moved) == "two-phase") continue;
        for (std::size_t i = 0; i < k.size(); ++i) {
          k[i] += std::fabs(out.value(moved, SI_COLUMNS[i]) - x0[i]) / std::max(std::fabs(x0[i]), scale[i]) / STEP;
        }
        break;
      }
    }
    return k;
  }

  // |dlnX/dln a| of the value in `column` of row `at`, from rows at + 1
  // and at + 2: the first input a moved up and down by STEP of itself.
  static double sensitivity_to_first(const CalcOutput& out, std::size_t at, const std::string& column, double scale) {
    const double x = out.value(at, column);
    for (const std::size_t moved : {at + 1, at + 2}) {
      if (out.ok(moved)) return std::fabs(out.value(moved, column) - x) / std::max(std::fabs(x), scale) / STEP;
    }
    return 0.0;
  }

  // A value of row `at` against its reference, to the saturated bound
  // widened by its dependence on the first input, plus `found_after`
  // (the bound of a value it is computed from).
  void expect_saturated(const CalcOutput& out, std::size_t at, const std::string& column, double reference,
                        double scale, const std::string& where, double found_after = 0.0) const {
    const double x = out.value(at, column);
    double bound = SATURATED_TOLERANCE * (1.0 + sensitivity_to_first(out, at, column, scale)) + found_after;
    const std::optional<double> P_liquid = out.number(at, "P_liq [MPa]");
    if (P_liquid && *P_liquid < LOW_PRESSURE) bound = std::max(bound, LOW_PRESSURE_BOUND);
    EXPECT_LE(deviation(x, reference, scale), bound) << name << " " << where << " " << column << ": " << x << " vs "
                                                     << reference;
  }

  // A row and its first value moved up and down by STEP of itself.
  static std::size_t add_moved(InputRows& rows, double a, std::optional<double> b = std::nullopt) {
    const auto values = [&](double x) { return b ? std::vector<double>{x, *b} : std::vector<double>{x}; };
    const std::size_t at = rows.add(values(a));
    rows.add(values(a * (1 + STEP)));
    rows.add(values(a * (1 - STEP)));
    return at;
  }
};

TEST_P(EveryFluid, EverySinglePhasePairFindsTheReferenceState) {
  std::vector<Row> states;
  for (const Row& row : read_table("shipped_state.tsv")) {
    if (row.fluid == name && in_range(row)) states.push_back(row);
  }
  ASSERT_FALSE(states.empty());
  std::set<std::size_t> solid;  // states that lie beyond this fluid's melting line
  // States denser than the fluid's highest density.  The reference states
  // run to Pmax at Tmin, but a fluid without a melting line (ammonia) ends
  // its liquid at the saturated liquid at Tmin: its compressed liquid at
  // Tmin lies beyond the range.  TD refuses such a state by its density,
  // which must lie above the limit the message names; every other pair
  // must refuse it too.
  std::set<std::size_t> too_dense;
  for (const PairCase& pair : SINGLE_PAIRS) {
    const std::string code = pair.code;
    InputRows rows;
    std::vector<std::size_t> at;
    for (const Row& row : states) {
      const double a = row[pair.first], b = row[pair.second];
      const double da = STEP * input_scale(pair.first, a), db = STEP * input_scale(pair.second, b);
      at.push_back(rows.add({a, b}));
      rows.add({a + da, b});
      rows.add({a - da, b});
      rows.add({a, b + db});
      rows.add({a, b - db});
    }
    const std::vector<OutOfRange> beyond = beyond_range(pair, states.front()[pair.first], states.front()[pair.second]);
    std::vector<std::size_t> beyond_at;
    for (const OutOfRange& r : beyond) beyond_at.push_back(rows.add(r.values));

    const CalcOutput out = calc(code, rows, false);
    ASSERT_EQ(out.size(), rows.count()) << code;
    std::map<std::string, Worst> worst;  // deviation / bound
    for (std::size_t s = 0; s < states.size(); ++s) {
      const Row& row = states[s];
      const std::size_t i = at[s];
      const std::string where = code + " line " + std::to_string(row.line);
      // The values as typed, echoed.
      EXPECT_EQ(out.typed(i, 0), shortest_text(row[pair.first])) << where;
      EXPECT_EQ(out.typed(i, 1), shortest_text(row[pair.second])) << where;
      if (code == "TD" && out.status(i) == SOLID_WORDS) {
        std::cout << name << " line " << row.line << " is solid here\n";
        solid.insert(s);
      }
      if (code == "TD" && starts_with(out.status(i), DENSITY_ABOVE)) {
        const std::string& status = out.status(i);
        const double limit = std::stod(status.substr(status.rfind(" to ") + 4));  // mol/dm3, 6 digits
        EXPECT_GT(row["D_mol_dm3"], limit * (1 - 1e-6)) << name << " " << where << ": " << status;
        too_dense.insert(s);
      }
      if (too_dense.count(s)) {
        EXPECT_TRUE(starts_with(out.status(i), DENSITY_ABOVE) || out.status(i) == NO_STATE_WORDS)
            << name << " " << where << ": " << out.status(i);
        EXPECT_EQ(out.text(i, "T [K]"), "") << where;
        continue;
      }
      if (solid.count(s)) {
        // At P, T the melting line decides as at T, D; the other pairs
        // search the fluid's states and find none.
        if (code == "PT") {
          EXPECT_EQ(out.status(i), SOLID_WORDS) << name << " " << where;
        } else {
          EXPECT_TRUE(out.status(i) == SOLID_WORDS || out.status(i) == NO_STATE_WORDS) << name << " " << where << ": "
                                                                                      << out.status(i);
        }
        EXPECT_EQ(out.text(i, "T [K]"), "") << where;
        continue;
      }
      if (!out.ok(i)) {
        ADD_FAILURE() << name << " " << where << ": " << out.status(i);
        continue;
      }
      if (out.phase(i) == "two-phase" && two_phase_meets(out, i, pair, row)) {
        // Below water's density maximum (near 277 K) the liquid's entropy
        // rises with density along an isotherm: the T and S of a liquid
        // just above the saturated one are met by a two-phase mixture too,
        // which is the answer; it has the inputs, so it is a right one.
        std::cout << name << " " << where << ": the inputs are met by a two-phase state\n";
        continue;
      }
      EXPECT_EQ(out.phase(i), phase_word(row.text.at("phase"))) << name << " " << where;
      EXPECT_EQ(out.text(i, "quality"), "") << where;
      std::array<double, 8> x{};
      for (std::size_t v = 0; v < x.size(); ++v) x[v] = out.value(i, SI_COLUMNS[v]);
      std::array<double, 8> k{};
      if (code != "TD") k = sensitivity(out, i, x);
      std::array<double, 8> scale = scales();
      // A dense liquid's pressure is the small difference of terms of the
      // size of the ideal-gas pressure D R T: it is measured against that.
      scale[2] = row["D_mol_dm3"] * data.R * row["T_K"] / 1000;  // MPa
      for (std::size_t v = 0; v < x.size(); ++v) {
        const double bound = SINGLE_TOLERANCE * (1.0 + k[v]);
        worst[SI_COLUMNS[v]].note(deviation(x[v], row[REFERENCE_COLUMN[v]], scale[v]) / bound, where);
      }
    }
    for (const auto& [quantity, w] : worst) {
      EXPECT_LE(w.value, 1.0) << name << " " << quantity << ": deviation / bound, worst at " << w.where;
    }
    for (std::size_t r = 0; r < beyond.size(); ++r) {
      const std::string& status = out.status(beyond_at[r]);
      EXPECT_TRUE(starts_with(status, beyond[r].prefix) && ends_with(status, beyond[r].suffix))
          << name << " " << code << " " << out.typed(beyond_at[r], 0) << " " << out.typed(beyond_at[r], 1) << ": \""
          << status << "\", expected \"" << beyond[r].prefix << "..." << beyond[r].suffix << "\"";
      EXPECT_EQ(out.text(beyond_at[r], "D [mol/dm3]"), "");
    }
  }
}

// The saturated states at a temperature: TSAT gives both, TX a mixture of
// the given quality between them, DSAT each from its density.
TEST_P(EveryFluid, SaturationAtTemperatureFindsTheReferenceStates) {
  const bool distinct_lines = name == "Air";  // bubble and dew lines differ
  std::vector<Row> table;
  for (const Row& row : read_table("shipped_satT.tsv")) {
    if (row.fluid == name) table.push_back(row);
  }
  ASSERT_FALSE(table.empty());
  constexpr double x = 0.25;
  InputRows tsat, tx, dsat;
  std::vector<std::size_t> at;
  std::vector<std::array<std::size_t, 2>> dsat_at;  // from the liquid's and the vapour's density
  for (const Row& row : table) {
    at.push_back(add_moved(tsat, row["T_K"]));
    add_moved(tx, row["T_K"], x);
    dsat_at.push_back({add_moved(dsat, row["DL_mol_dm3"]), add_moved(dsat, row["DV_mol_dm3"])});
  }
  // Beyond the saturation line's temperatures: above the critical point,
  // below the triple point.
  const std::size_t hot = tsat.add({data.Tc * 1.01}), cold = tsat.add({data.Tmin * 0.99});
  const CalcOutput sat = calc("TSAT", tsat, true);
  const std::string from_Tmin = " the range " + message_number(data.Tmin) + " K to ";
  EXPECT_TRUE(starts_with(sat.status(hot), "temperature above" + from_Tmin)) << name << ": " << sat.status(hot);
  EXPECT_TRUE(starts_with(sat.status(cold), "temperature below" + from_Tmin)) << name << ": " << sat.status(cold);
  const CalcOutput mix = calc("TX", tx, true);
  const CalcOutput by_density = calc("DSAT", dsat, true);
  ASSERT_EQ(sat.size(), tsat.count());
  ASSERT_EQ(mix.size(), tx.count());
  ASSERT_EQ(by_density.size(), dsat.count());
  const double RTc = data.RTc(), R = data.R;
  for (std::size_t r = 0; r < table.size(); ++r) {
    const Row& row = table[r];
    const std::size_t i = at[r];
    const std::string where = "line " + std::to_string(row.line);
    ASSERT_TRUE(sat.ok(i)) << name << " TSAT " << where << ": " << sat.status(i);
    EXPECT_EQ(sat.phase(i), "two-phase") << where;
    EXPECT_EQ(sat.text(i, "quality"), "") << where;
    EXPECT_EQ(sat.value(i, "T [K]"), row["T_K"]) << where;
    EXPECT_EQ(sat.value(i, "T_liq [K]"), row["T_K"]) << where;
    EXPECT_EQ(sat.value(i, "T_vap [K]"), row["T_K"]) << where;
    const std::string tsat_at = "TSAT " + where;
    expect_saturated(sat, i, "P_liq [MPa]", row["Pbubble_MPa"], 0, tsat_at);
    expect_saturated(sat, i, "P_vap [MPa]", row["Pdew_MPa"], 0, tsat_at);
    expect_saturated(sat, i, "D_liq [mol/dm3]", row["DL_mol_dm3"], 0, tsat_at);
    expect_saturated(sat, i, "D_vap [mol/dm3]", row["DV_mol_dm3"], 0, tsat_at);
    expect_saturated(sat, i, "H_liq [J/mol]", row["HL"], RTc, tsat_at);
    expect_saturated(sat, i, "H_vap [J/mol]", row["HV"], RTc, tsat_at);
    expect_saturated(sat, i, "S_liq [J/mol-K]", row["SL"], R, tsat_at);
    expect_saturated(sat, i, "S_vap [J/mol-K]", row["SV"], R, tsat_at);

    // The mixture: volumes, energies and entropies add by the quality.
    if (distinct_lines) {
      EXPECT_EQ(mix.status(i), NO_QUALITY_WORDS) << where;
    } else if (!mix.ok(i)) {
      ADD_FAILURE() << name << " TX " << where << ": " << mix.status(i);
    } else {
      const std::string tx_at = "TX " + where;
      EXPECT_EQ(mix.phase(i), "two-phase") << where;
      EXPECT_EQ(mix.value(i, "quality"), x) << where;
      const double Dm = 1.0 / ((1 - x) / row["DL_mol_dm3"] + x / row["DV_mol_dm3"]);
      expect_saturated(mix, i, "D [mol/dm3]", Dm, 0, tx_at);
      expect_saturated(mix, i, "H [J/mol]", (1 - x) * row["HL"] + x * row["HV"], RTc, tx_at);
      expect_saturated(mix, i, "S [J/mol-K]", (1 - x) * row["SL"] + x * row["SV"], R, tx_at);
      // No heat capacities or speed of sound for a mixture.
      for (const char* column : {"Cv [J/mol-K]", "Cp [J/mol-K]", "W [m/s]"}) EXPECT_EQ(mix.text(i, column), "") << where;
      EXPECT_EQ(mix.text(i, "D_liq [mol/dm3]"), sat.text(i, "D_liq [mol/dm3]")) << where;
      EXPECT_EQ(mix.text(i, "D_vap [mol/dm3]"), sat.text(i, "D_vap [mol/dm3]")) << where;
    }

    // Each saturated density gives its saturation temperature back, and
    // is itself its side's density.
    for (const std::size_t side : {0u, 1u}) {
      const std::size_t d = dsat_at[r][side];
      const std::string dsat_where = std::string("DSAT ") + (side == 0 ? "DL " : "DV ") + where;
      if (!by_density.ok(d)) {
        // Only beyond the density range of the saturation line.
        EXPECT_TRUE(starts_with(by_density.status(d), "density ") &&
                    by_density.status(d).find(" the range ") != std::string::npos)
            << name << " " << dsat_where << ": " << by_density.status(d);
        continue;
      }
      expect_saturated(by_density, d, "T [K]", row["T_K"], 0, dsat_where);
      const double given = side == 0 ? row["DL_mol_dm3"] : row["DV_mol_dm3"];
      EXPECT_EQ(by_density.value(d, side == 0 ? "D_liq [mol/dm3]" : "D_vap [mol/dm3]"), given) << dsat_where;
      // The pressure follows from the temperature found, by the slope of
      // the saturation line (from the TSAT rows): it is held to the
      // temperature's bound times that slope.
      const std::string P_side = side == 0 ? "P_liq [MPa]" : "P_vap [MPa]";
      const double T_bound = SATURATED_TOLERANCE * (1.0 + sensitivity_to_first(by_density, d, "T [K]", 0));
      const double slope = sensitivity_to_first(sat, i, P_side, 0);  // dlnP/dlnT on the line
      expect_saturated(by_density, d, P_side, side == 0 ? row["Pbubble_MPa"] : row["Pdew_MPa"], 0, dsat_where,
                       T_bound * slope);
    }
  }
}

// The same at a pressure: PSAT and PX.
TEST_P(EveryFluid, SaturationAtPressureFindsTheReferenceStates) {
  std::vector<Row> table;
  for (const Row& row : read_table("shipped_satP.tsv")) {
    if (row.fluid == name) table.push_back(row);
  }
  ASSERT_FALSE(table.empty());
  constexpr double x = 0.5;
  InputRows psat, px;
  std::vector<std::size_t> at;
  for (const Row& row : table) {
    at.push_back(add_moved(psat, row["P_MPa"]));
    add_moved(px, row["P_MPa"], x);
  }
  // Beyond the saturation line's pressures: above the critical point,
  // well below the triple point.
  const std::size_t high = psat.add({data.Pc * 1.01}), low = psat.add({data.Ptriple * 0.1});
  const CalcOutput sat = calc("PSAT", psat, true);
  EXPECT_TRUE(starts_with(sat.status(high), "pressure above the range ")) << name << ": " << sat.status(high);
  EXPECT_TRUE(starts_with(sat.status(low), "pressure below the range ")) << name << ": " << sat.status(low);
  const CalcOutput mix = calc("PX", px, true);
  ASSERT_EQ(sat.size(), psat.count());
  ASSERT_EQ(mix.size(), px.count());
  const double RTc = data.RTc(), R = data.R;
  for (std::size_t r = 0; r < table.size(); ++r) {
    const Row& row = table[r];
    const std::size_t i = at[r];
    const std::string where = "line " + std::to_string(row.line);
    ASSERT_TRUE(sat.ok(i)) << name << " PSAT " << where << ": " << sat.status(i);
    EXPECT_EQ(sat.phase(i), "two-phase") << where;
    EXPECT_EQ(sat.value(i, "P [MPa]"), row["P_MPa"]) << where;
    const std::string psat_at = "PSAT " + where;
    expect_saturated(sat, i, "T_liq [K]", row["Tbubble_K"], 0, psat_at);
    expect_saturated(sat, i, "T_vap [K]", row["Tdew_K"], 0, psat_at);
    expect_saturated(sat, i, "D_liq [mol/dm3]", row["DL_mol_dm3"], 0, psat_at);
    expect_saturated(sat, i, "D_vap [mol/dm3]", row["DV_mol_dm3"], 0, psat_at);
    expect_saturated(sat, i, "H_liq [J/mol]", row["HL"], RTc, psat_at);
    expect_saturated(sat, i, "H_vap [J/mol]", row["HV"], RTc, psat_at);
    expect_saturated(sat, i, "S_liq [J/mol-K]", row["SL"], R, psat_at);
    expect_saturated(sat, i, "S_vap [J/mol-K]", row["SV"], R, psat_at);
    if (name == "Air") {
      EXPECT_EQ(mix.status(i), NO_QUALITY_WORDS) << where;
      continue;
    }
    ASSERT_TRUE(mix.ok(i)) << name << " PX " << where << ": " << mix.status(i);
    EXPECT_EQ(mix.value(i, "quality"), x) << where;
    const std::string px_at = "PX " + where;
    expect_saturated(mix, i, "H [J/mol]", (1 - x) * row["HL"] + x * row["HV"], RTc, px_at);
    expect_saturated(mix, i, "S [J/mol-K]", (1 - x) * row["SL"] + x * row["SV"], R, px_at);
    expect_saturated(mix, i, "D [mol/dm3]", 1.0 / ((1 - x) / row["DL_mol_dm3"] + x / row["DV_mol_dm3"]), 0, px_at);
  }
}

// Two-phase states from P, H; P, S; T, S and from the mixture density with
// H or S: the quality and the saturated sides of the reference.
TEST_P(EveryFluid, TwoPhasePairsGiveTheQualityAndTheSaturatedStates) {
  struct Table {
    const char* file;
    const char* code;
    const char* first;
    const char* second;
    const char* by_density;  // the pair of the mixture density and `second`
    const char* found;       // the column the pair does not give
  };
  const Table tables[] = {
      {"library_two_phase_ph.tsv", "PH", "P_MPa", "H_J_mol", "DH", "T_K"},
      {"library_two_phase_ps.tsv", "PS", "P_MPa", "S_J_molK", "DS", "T_K"},
      {"library_two_phase_ts.tsv", "TS", "T_K", "S_J_molK", "DS", "P_MPa"},
  };
  // One run per pair: DS takes the rows of two tables.
  struct Check {
    const Table* table;
    Row row;
    std::size_t at;
  };
  std::map<std::string, InputRows> rows;
  std::map<std::string, std::vector<Check>> checks;
  for (const Table& t : tables) {
    for (const Row& row : testing_support::read_rows(t.file)) {
      if (row.fluid != name) continue;
      const double caloric = row[t.second];
      checks[t.code].push_back({&t, row, add_moved(rows[t.code], row[t.first], caloric)});
      checks[t.by_density].push_back({&t, row, add_moved(rows[t.by_density], row["D_mol_dm3"], caloric)});
    }
  }
  if (name == "Air") {
    EXPECT_TRUE(checks.empty()) << "the reference has no two-phase states of air";
    return;
  }
  ASSERT_FALSE(checks.empty());
  for (const auto& [code, list] : checks) {
    const CalcOutput out = calc(code, rows[code], true);
    ASSERT_EQ(out.size(), rows[code].count()) << code;
    for (const Check& c : list) {
      const std::string where = code + " " + c.table->file + " line " + std::to_string(c.row.line);
      ASSERT_TRUE(out.ok(c.at)) << name << " " << where << ": " << out.status(c.at);
      EXPECT_EQ(out.phase(c.at), "two-phase") << where;
      const double x = std::stod(c.row.text.at("kind").substr(std::string("twophase_q=").size()));
      expect_saturated(out, c.at, "quality", x, 0, where);
      expect_saturated(out, c.at, "D [mol/dm3]", c.row["D_mol_dm3"], 0, where);
      const std::string found = c.table->found == std::string("T_K") ? "T [K]" : "P [MPa]";
      expect_saturated(out, c.at, found, c.row[c.table->found], 0, where);
      EXPECT_EQ(out.text(c.at, "T_liq [K]"), out.text(c.at, "T_vap [K]")) << where;
      EXPECT_NE(out.text(c.at, "D_liq [mol/dm3]"), "") << where;
      EXPECT_NE(out.text(c.at, "D_vap [mol/dm3]"), "") << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryFluid, ::testing::ValuesIn(SHIPPED));

}  // namespace
}  // namespace norvante
