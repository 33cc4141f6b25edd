#include "output/result_line.hpp"

#include <array>
#include <string>

#include "console/edit.hpp"
#include "console/format.hpp"
#include "eos/properties.hpp"
#include "library/conversion.hpp"
#include "norvante/state.hpp"
#include "norvante/units.hpp"
#include "output/csv_cells.hpp"
#include "output/state_cells.hpp"
#include "output/value_format.hpp"
#include "state/output_variables.hpp"
#include "state/range_gate.hpp"
#include "transport/surface_tension.hpp"
#include "transport/transport_catalog.hpp"
#include "units/conversions.hpp"

namespace norvante {

namespace {

// Columns of the screen echo: the control character, the label and seven
// fields.
constexpr std::size_t SCREEN_COLUMNS = 80;

using Fields = std::array<std::string, NUM_DISPLAY_VARS>;

static_assert(NUM_DISPLAY_VARS == NUM_OUTPUT_VARIABLES, "one field per output variable");

// Variable i (1..31) from its internal unit to the user's.
double to_user_units(const Settings& s, int i, double v) {
  switch (i) {
    case 1: return pressure_to_user(s, v);
    case 2: return temperature_to_user(s, v);
    case 3: return v / s.FD;
    case 4: return v / s.FV;
    case 5: case 6: case 12: case 13: return v / s.FH;
    case 7: case 8: case 9: return v / s.FS;
    case 10: return v / s.FW;
    case 14: return v * s.FD;
    case 15: return v * s.FD * s.FD;
    case 17: return v / (s.FP / s.FT);
    case 18: return v / (s.FP / s.FD);
    case 19: return v / (s.FP / (s.FD * s.FD));
    case 20: return v / s.FVIS;
    case 21: return v / s.FTHC;
    case 22: return v / s.FST;
    case 23: return v / (s.FT / s.FP);
    case 26: return v * s.FT;
    case 27: case 29: return v * s.FP;
    case 28: case 30: return v / s.FP;
    default: return v;  // 11, 16, 24, 25, 31 have no unit
  }
}

class LineBuilder {
 public:
  explicit LineBuilder(const Settings& settings) : settings_(settings) {
    fields_.fill(std::string(FIELD_WIDTH, ' '));
  }

  bool shown(int variable) const { return settings_.IDISP.at(variable - 1) == 1; }

  // The shown variables, as the evaluation's mask.
  OutputMask shown_mask() const {
    OutputMask mask;
    for (int i = 1; i <= NUM_DISPLAY_VARS; ++i) mask.set(static_cast<std::size_t>(i - 1), shown(i));
    return mask;
  }

  // The field of every variable with a value; a variable without one (no
  // correlation for the fluid, surface tension off the liquid) stays blank.
  void set_values(const OutputValues& values) {
    for (int i = 1; i <= NUM_DISPLAY_VARS; ++i) {
      const std::optional<double>& v = values.at(static_cast<std::size_t>(i - 1));
      if (v) fields_.at(i - 1) = FORMT(to_user_units(settings_, i, *v));
    }
  }

  void set_text(int variable, std::string_view text) { fields_.at(variable - 1) = std::string(text); }

  // The label followed by the field of each shown variable.
  std::string line(std::string_view label) const {
    std::string text(FixedText<FIELD_WIDTH>(label).view());
    for (int i = 1; i <= NUM_DISPLAY_VARS; ++i)
      if (shown(i)) text += fields_.at(i - 1);
    return text;
  }

 private:
  const Settings& settings_;
  Fields fields_;
};

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The user's unit of each quantity, by the unit names of the settings.
Units user_units(const Settings& s) {
  Units units = Units::si();
  for (int q = 0; q < NUM_QUANTITIES; ++q) {
    const auto quantity = static_cast<Quantity>(q);
    units.set(quantity, without_blanks(s.uname(library::unit_entry(quantity)).view()));
  }
  return units;
}

// The correlation a shown transport variable was computed by; none for
// the other variables and where the fluid has none.
const Correlation* correlation_of(const FluidStore& fs, Variable v) {
  switch (v) {
    case Variable::VISCOSITY: return viscosity_correlation(fs);
    case Variable::THERMAL_CONDUCTIVITY: return conductivity_correlation(fs);
    case Variable::SURFACE_TENSION: return surface_tension_correlation(fs);
    default: return nullptr;
  }
}

// The phase of a result line in words, as the command line names it.
std::string csv_phase(const FluidStore& fs, const OutputState& state, bool melting_line) {
  if (state.kind == OutputStateKind::TWO_PHASE) return phase_words(Phase::TWO_PHASE, false, false);
  if (state.kind == OutputStateKind::SATURATED)
    return phase_words(state.saturated_liquid ? Phase::LIQUID : Phase::VAPOR, true, false);
  return phase_words(library::single_phase(fs.comp(), state.T, state.D), false, melting_line);
}

// The result line as a row of the CSV file, under the heading of the
// shown variables in the user's units: full-precision values (empty where
// a value is not defined), phase, quality and status.
void write_csv_row(App& app, const OutputState& state, const OutputValues& values, bool melting_line) {
  const Settings& s = app.settings;
  const Units units = user_units(s);
  std::vector<std::string> headings;
  std::vector<std::optional<double>> cells;
  std::vector<Variable> outside_range;
  for (int i = 1; i <= NUM_DISPLAY_VARS; ++i) {
    if (s.IDISP.at(static_cast<std::size_t>(i - 1)) != 1) continue;
    const auto v = static_cast<Variable>(i);
    headings.push_back(heading(column_name(v), variable_unit(v, units)));
    std::optional<double> value = values.at(static_cast<std::size_t>(i - 1));
    // The evaluation gives 0 for a fluid without a dielectric correlation.
    if (v == Variable::DIELECTRIC_CONSTANT && value && *value == 0.0) value.reset();
    if (value) {
      const Correlation* c = correlation_of(app.store, v);
      if (c != nullptr && !in_correlation_range(*c, state.T, state.P)) outside_range.push_back(v);
      value = to_user_units(s, i, *value);
    }
    cells.push_back(value);
  }
  const std::optional<double> quality =
      state.kind == OutputStateKind::TWO_PHASE ? std::optional<double>(state.x) : std::nullopt;

  std::string heading_text, row_text;
  RecordBuilder head(heading_text, OutputFormat::CSV);
  state_headings(head, headings);
  head.end();
  RecordBuilder row(row_text, OutputFormat::CSV);
  state_cells(row, cells, csv_phase(app.store, state, melting_line), quality, state_status(outside_range));
  row.end();
  app.csv.write(heading_text, row_text);
}

}  // namespace

bool is_csv_heading(std::string_view line) {
  constexpr std::string_view LAST_CELLS = "phase,quality,status";
  return line.starts_with(LAST_CELLS) || line.find("," + std::string(LAST_CELLS)) != std::string_view::npos;
}

bool PROPS(App& app, int ISAT, int ITWO, int IECHO, std::string_view LABEL, double T, double D, double P) {
  Settings& s = app.settings;
  FluidStore& fs = app.store;

  LineBuilder b(s);
  FixedText<FIELD_WIDTH> label(LABEL);

  if (P == 0) P = PFNDA(fs, T, D);

  if (ISAT == 0 && ITWO == 0 && beyond_range(fs.comp(), T, D, P)) return false;

  OutputState state;
  state.kind = ITWO == 1 ? OutputStateKind::TWO_PHASE
               : ISAT == 1 ? OutputStateKind::SATURATED
                           : OutputStateKind::SINGLE_PHASE;
  state.T = T;
  state.D = D;
  state.P = P;
  state.saturated_liquid = label == LIQUID_LABEL;
  state.x = s.XQUAL;
  state.DL = s.DLSAT;
  state.DV = s.DVSAT;
  const OutputValues values = evaluate_outputs(fs, state, b.shown_mask());
  b.set_values(values);
  if (app.csv.is_open()) write_csv_row(app, state, values, label == SOLID_LABEL);

  if (ITWO == 1) {
    for (int i = 8; i <= NUM_DISPLAY_VARS; ++i) b.set_text(i, UNDEFINED_FIELD);
    if (s.IQOFF == 1) {
      label = TWO_PHASE_LABEL;
    } else {
      label = " X=" + edit_F(s.XQUAL, 6, 4);
    }
  }

  // The pad scrolls up by one line; the new line is the newest.
  for (int k = 1; k < NUM_PAD_LINES; ++k) s.hist(k) = s.hist(k + 1);
  s.hist(NUM_PAD_LINES) = b.line(label.view());
  const LineText& line = s.hist(NUM_PAD_LINES);

  // FMTLIN ("(Aw)") writes the first w characters; an invalid format
  // writes nothing.
  if (const auto records = format_records(s.FMTLIN.view(), {line.str()})) {
    for (const std::string& record : *records) app.output.write(record);
  }

  if (IECHO == 1 && s.SCREEN) app.console.write(line.view().substr(0, SCREEN_COLUMNS));
  return true;
}

std::optional<std::vector<std::string>> title_records(const App& app) {
  const Settings& s = app.settings;
  const FixedText<80>& format = app.store.IDEAL ? s.FMTIDG : s.FMTRL;
  return format_records(format.view(), {app.store.comp().FLNAME.str()});
}

std::optional<std::vector<std::string>> file_box_records(const App& app) {
  const Settings& s = app.settings;
  return format_records(s.FMTBOX.view(), {s.HEAD1.str(), s.HEAD2.str()});
}

std::optional<std::vector<std::string>> screen_box_records(const App& app) {
  const Settings& s = app.settings;
  return format_records(s.FMTSCR.view(), {s.HEAD1.str(), s.HEAD2.str()});
}

void write_file_title_block(App& app) {
  for (const auto& records : {title_records(app), file_box_records(app)}) {
    if (!records) continue;
    for (const std::string& record : *records) app.output.write(record);
  }
}

void write_screen_title_block(App& app) {
  for (const auto& records : {title_records(app), screen_box_records(app)}) {
    if (records) app.console.write(*records);
  }
}

}  // namespace norvante
