#include "tables/tables_menu.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "console/format.hpp"
#include "console/free_format.hpp"
#include "console/list_directed.hpp"
#include "console/menu_answer.hpp"
#include "console/screen_utilities.hpp"
#include "paths/table_range.hpp"
#include "shell/output_device.hpp"
#include "shell/status_screen.hpp"
#include "single_point/value_input.hpp"
#include "tables/table_generators.hpp"
#include "tables/table_input.hpp"

namespace norvante {

namespace {

constexpr std::size_t KEY_LENGTH = 4;
constexpr std::size_t FILESPEC_LENGTH = 80;

// The tables a menu answer starts.
enum Table { NO_TABLE = 0, PT = 1, TP, DT, HP, ST, TSAT, PSAT, MELT, QUALITY };
static_assert(static_cast<int>(PathKind::ISOPLETH) == QUALITY - PT, "the tables in the order of the paths");

constexpr MenuKeys<Table> TABLE_KEYS[] = {
    {PT, "1", "PT", "pt"},       {TP, "2", "TP", "tp"},       {DT, "3", "DT", "dt"},
    {HP, "4", "HP", "hp"},       {ST, "5", "ST", "st"},       {TSAT, "6", "TSAT", "tsat"},
    {PSAT, "7", "PSAT", "psat"}, {MELT, "8", "MELT", "melt"}, {QUALITY, "9", "Q", "q"}};

bool starts_with(std::string_view key, std::string_view upper, std::string_view lower) {
  return key.substr(0, upper.size()) == upper || key.substr(0, lower.size()) == lower;
}

// The state of the menu while it is open.
struct TablesState {
  bool MULT = false;  // pressure steps multiplied by the increment
  int IGRAPH = 0;     // 1: the plot separator after each action
};

// What became of an answer: the separator for plotting follows only an
// action that was carried out.
enum class Outcome { DONE, ABANDONED, LEAVE };

void write_records(App& app, const char* format) {
  if (const auto records = format_records(format)) app.console.write(*records);
}

void show_menu(App& app) {
  CLS(app);
  if (!app.settings.SCREEN) return;
  write_records(app,
                "('  TABLES MENU (Select an option):',/,/,"
                "'  (1) PT     (Isobaric properties on temperature increments)',/,"
                "'  (2) TP     (Isothermal properties on pressure increments)',/,"
                "'  (3) DT     (Isochoric properties on temperature increments)',/,"
                "'  (4) HP     (Isenthalpic properties on pressure increments)',/,"
                "'  (5) ST     (Isentropic properties on temperature increments)')");
  if (!app.store.IDEAL) {
    write_records(app,
                  "('  (6) TSAT   (Saturation properties on temperature increments)',/,"
                  "'  (7) PSAT   (Saturation properties on pressure increments)',/,"
                  "'  (8) MELT   (Melting properties on temperature increments)',/,"
                  "'  (9) Q      (Constant quality properties)')");
  }
  write_records(app,
                "('  (S) Status (View program status)',/,"
                "'  (N) Turn off printing the value of the quality',/,"
                "'  (M) Multiply Pinc rather than add',/,"
                "'  (C) Change output file name',/,"
                "'  (0) Quit   (Return to the main menu)',/,/)");
}

// A rejected value: the message and the wait.
void reject(App& app, std::string_view message) {
  app.console.write(message);
  PAUSE2(app);
}

// One number typed; nothing, with the message for a text that is not a
// number, when the line holds no number.
std::optional<double> read_number(App& app) {
  const std::string line = app.console.read_line();
  const auto number = read_free_real(line);
  if (!number) write_not_a_number(app, line);
  return number;
}

// One number typed after a prompt of the given format with the unit name;
// nothing when the line holds no number.
std::optional<double> read_value(App& app, const char* format, const std::string& unit) {
  if (app.settings.SCREEN) {
    if (const auto records = format_records(format, {unit})) app.console.write(*records);
  }
  return read_number(app);
}

// The fixed enthalpy or entropy of a table, in internal units, within the
// caloric limits of the fluid.
struct CaloricInput {
  const char* format;  // the prompt
  int unit;            // its unit name
  double factor;       // internal per user unit
  PathKind path;       // whose fixed value it is
};

std::optional<double> input_caloric(App& app, const CaloricInput& in) {
  const auto x = read_value(app, in.format, app.settings.uname(in.unit).str());
  if (!x) return std::nullopt;
  const double X = *x * in.factor;
  const FixedLimits limits = fixed_value_limits(app.store.comp(), in.path);
  if (!within_limits(limits, X)) {
    app.console.write(limits.message);
    write_range_of(app, fixed_value_quantity(in.path), limits.low, limits.high);
    PAUSE2(app);
    return std::nullopt;
  }
  return X;
}

std::optional<double> input_enthalpy(App& app) {
  return input_caloric(app, {"('  Input Enthalpy, ',A10,/,/)", 5, app.settings.FH, PathKind::ISENTHALP});
}

std::optional<double> input_entropy(App& app) {
  return input_caloric(app, {"('  Input Entropy, ',A10,/,/)", 6, app.settings.FS, PathKind::ISENTROPE});
}

bool input_quality(App& app) {
  Settings& s = app.settings;
  if (s.SCREEN) write_records(app, "('  Enter Quality (limits: 0 to 1)',/,/)");
  const auto x = read_number(app);
  if (!x) return false;
  s.XQUAL = *x;
  const FixedLimits limits = fixed_value_limits(app.store.comp(), PathKind::ISOPLETH);
  if (!within_limits(limits, s.XQUAL)) {
    app.console.write(limits.message);
    write_range_of(app, RangeQuantity::QUALITY, limits.low, limits.high);
    PAUSE2(app);
    return false;
  }
  return true;
}

// The melting-line table; LEAVE when its range is out of bounds.
Outcome melting_table(App& app) {
  const Component& c = app.store.comp();
  if (!has_melting_line(c)) {
    reject(app, NO_MELTING_LINE);
    return Outcome::ABANDONED;
  }
  const TableRange typed = INPUT2(app, false, RANGE_TEMPERATURE);
  if (typed.QUIT) return Outcome::ABANDONED;
  RunningRange r{typed.XINC, typed.X2, typed.X1};
  if (!settle_melting_range(c, r)) {
    // The temperatures of the melting line within the range.
    app.console.write(MELTING_RANGE_OUT);
    write_range_of(app, RangeQuantity::TEMPERATURE, c.TMIN, c.TMLT);
    PAUSE2(app);
    return Outcome::LEAVE;
  }
  MELTLINE(app, r.XINC, r.X2, r.X1);
  return Outcome::DONE;
}

// The table of an answer; ABANDONED when an input was escaped or refused.
Outcome produce_path_table(App& app, Table table, const TablesState& st) {
  const bool MULT = st.MULT;
  switch (table) {
    case PT: {
      const InputValue p = INPUT1(app, INPUT_PRESSURE);
      if (p.IBAD) return Outcome::ABANDONED;
      const TableRange r = INPUT2(app, MULT, RANGE_TEMPERATURE);
      if (r.QUIT) return Outcome::ABANDONED;
      ISOBAR(app, r.XINC, r.X2, r.X1, p.VALUE);
      return Outcome::DONE;
    }
    case TP: {
      const InputValue t = INPUT1(app, INPUT_TEMPERATURE);
      if (t.IBAD) return Outcome::ABANDONED;
      const TableRange r = INPUT2(app, MULT, RANGE_PRESSURE);
      if (r.QUIT) return Outcome::ABANDONED;
      ISOTHERM(app, MULT, r.XINC, r.X2, r.X1, t.VALUE);
      return Outcome::DONE;
    }
    case DT: {
      const InputValue d = INPUT1(app, INPUT_DENSITY);
      if (d.IBAD) return Outcome::ABANDONED;
      const TableRange r = INPUT2(app, MULT, RANGE_TEMPERATURE);
      if (r.QUIT) return Outcome::ABANDONED;
      ISOCHORE(app, r.XINC, r.X2, r.X1, d.VALUE);
      return Outcome::DONE;
    }
    case HP: {
      const auto h = input_enthalpy(app);
      if (!h) return Outcome::ABANDONED;
      const TableRange r = INPUT2(app, MULT, RANGE_PRESSURE);
      if (r.QUIT) return Outcome::ABANDONED;
      ISENTHALP(app, MULT, r.XINC, r.X2, r.X1, *h);
      return Outcome::DONE;
    }
    case ST: {
      const auto s = input_entropy(app);
      if (!s) return Outcome::ABANDONED;
      const TableRange r = INPUT2(app, MULT, RANGE_TEMPERATURE);
      if (r.QUIT) return Outcome::ABANDONED;
      ISENTROPE(app, r.XINC, r.X2, r.X1, *s);
      return Outcome::DONE;
    }
    case TSAT: {
      const TableRange r = INPUT2(app, MULT, RANGE_TEMPERATURE);
      if (r.QUIT) return Outcome::ABANDONED;
      TSATLINE(app, r.XINC, r.X2, r.X1);
      return Outcome::DONE;
    }
    case PSAT: {
      const TableRange r = INPUT2(app, MULT, RANGE_PRESSURE);
      if (r.QUIT) return Outcome::ABANDONED;
      PSATLINE(app, MULT, r.XINC, r.X2, r.X1);
      return Outcome::DONE;
    }
    case MELT:
      return melting_table(app);
    case QUALITY: {
      if (!input_quality(app)) return Outcome::ABANDONED;
      const TableRange r = INPUT2(app, MULT, RANGE_PRESSURE);
      if (r.QUIT) return Outcome::ABANDONED;
      ISOPLETH(app, MULT, r.XINC, r.X2, r.X1);
      return Outcome::DONE;
    }
    case NO_TABLE:
      break;
  }
  return Outcome::ABANDONED;
}

// The path of a table answer.
PathKind path_of(Table table) { return static_cast<PathKind>(table - PT); }

// The table of an answer.  The saturation, melting and quality tables
// belong to the real fluid (the ideal gas has no phase boundaries): in
// ideal-gas mode they are produced, and headed, for the real fluid.
Outcome produce_table(App& app, Table table, const TablesState& st) {
  if (phase_boundary_path(path_of(table))) {
    const RealFluidTable real(app.store);
    return produce_path_table(app, table, st);
  }
  return produce_path_table(app, table, st);
}

void change_output_file(App& app) {
  Settings& s = app.settings;
  write_records(app, "(' Enter the filespec for your output file.',/,/)");
  s.OUTFIL = app.console.read_chars(FILESPEC_LENGTH);
  if (s.OUTFIL.blank()) s.OUTFIL = "nul";
  connect_output(app);
}

// The separator record of plotting programs: one curve ends here.
void write_plot_separator(App& app) {
  app.output.write(ListRecord("0.000001 -100000 -100000 -100000 -100000 ") << "-100000 -100000 -100000");
}

// Carries out one answer other than a table.
Outcome other_answer(App& app, const std::string& key, TablesState& st) {
  if (answer_is(key, "0") || answer_is(key, "QUIT") || answer_is(key, "quit")) return Outcome::LEAVE;
  if (key[0] == 'S' || key[0] == 's') {
    STATUS(app);
  } else if (key[0] == 'N' || key[0] == 'n') {
    app.settings.IQOFF = 1 - app.settings.IQOFF;
  } else if (starts_with(key, "M1", "m1")) {
    st.MULT = true;
  } else if (starts_with(key, "M2", "m2")) {
    st.MULT = false;
  } else if (key[0] == 'M' || key[0] == 'm') {
    st.MULT = !st.MULT;
  } else if (key[0] == 'C' || key[0] == 'c') {
    change_output_file(app);
  } else if (starts_with(key, "GR", "gr")) {
    st.IGRAPH = 1 - st.IGRAPH;
  }
  return Outcome::DONE;
}

}  // namespace

void TABLES(App& app) {
  TablesState st;
  for (;;) {
    show_menu(app);
    const std::string key = app.console.read_chars(KEY_LENGTH);
    Outcome outcome;
    if (const Table table = choice_of(key, TABLE_KEYS, NO_TABLE); table != NO_TABLE) {
      outcome = produce_table(app, table, st);
      if (outcome == Outcome::DONE && app.settings.LPAUSE) PAUSE2(app);
    } else {
      outcome = other_answer(app, key, st);
    }
    if (outcome == Outcome::LEAVE) return;
    if (outcome == Outcome::DONE && st.IGRAPH == 1) write_plot_separator(app);
  }
}

}  // namespace norvante
