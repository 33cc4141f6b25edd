#include "single_point/single_point_menu.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "console/free_format.hpp"
#include "console/menu_answer.hpp"
#include "console/message_number.hpp"
#include "console/screen_utilities.hpp"
#include "output/result_line.hpp"
#include "paths/path_value_range.hpp"
#include "shell/status_screen.hpp"
#include "single_point/value_input.hpp"
#include "state/point_solver.hpp"
#include "units/conversions.hpp"

namespace norvante {

namespace {

constexpr std::size_t KEY_LENGTH = 4;
constexpr std::size_t TSAT_LINE_LENGTH = 40;
constexpr std::size_t SCREEN_WIDTH = 80;

// The menu options; their keys are the number and the two-letter (or
// four-letter) code in upper or lower case.
enum Option {
  NONE = 0,
  PT = 1, PD, PH, PS, TD, TS, DH, DS, TSAT, PSAT, TX, PX, DSAT
};

constexpr MenuKeys<Option> OPTION_KEYS[] = {
    {PT, "1", "PT", "pt"},       {PD, "2", "PD", "pd"},       {PH, "3", "PH", "ph"},
    {PS, "4", "PS", "ps"},       {TD, "5", "TD", "td"},       {TS, "6", "TS", "ts"},
    {DH, "7", "DH", "dh"},       {DS, "8", "DS", "ds"},       {TSAT, "9", "TSAT", "tsat"},
    {PSAT, "10", "PSAT", "psat"}, {TX, "11", "TX", "tx"},     {PX, "12", "PX", "px"},
    {DSAT, "13", "DSAT", "dsat"}};

// A rejection: the message, then the wait.
void reject(App& app, std::string_view message) {
  app.console.write(message);
  PAUSE2(app);
}

// One number typed after a "+" prompt; nothing when the text is not a
// number (then said so, without a wait; an empty line abandons silently).
std::optional<double> read_number(App& app, const std::string& prompt, std::size_t length = SCREEN_WIDTH,
                                  bool* lower_limit = nullptr) {
  if (app.settings.SCREEN) app.console.write(prompt);
  std::string line = app.console.read_line();
  if (line.size() > length) line.resize(length);
  if (lower_limit != nullptr) {
    *lower_limit = !line.empty() && (line[0] == 'L' || line[0] == 'l');
    if (*lower_limit) return 0.0;
  }
  const std::optional<double> number = read_free_real(line);
  if (!number) write_not_a_number(app, line);
  return number;
}

std::optional<double> read_enthalpy(App& app) {
  const Settings& s = app.settings;
  const auto h = read_number(app, "+ Input Enthalpy, " + s.uname(5).str() + "    ====>  ");
  if (!h) return std::nullopt;
  return *h * s.FH;
}

std::optional<double> read_entropy(App& app) {
  const Settings& s = app.settings;
  const auto x = read_number(app, "+ Input Entropy, " + s.uname(6).str() + "     ====>  ");
  if (!x) return std::nullopt;
  return *x * s.FS;
}

std::optional<double> read_saturation_pressure(App& app) {
  const Settings& s = app.settings;
  const auto p = read_number(app, "+ Input Saturation Pressure, " + s.uname(1).str() + "    ====>  ");
  if (!p) return std::nullopt;
  return pressure_to_internal(s, *p);
}

std::optional<double> read_quality(App& app) {
  return read_number(app, "+ Input Quality    ====>  ");
}

// " Reason: above the highest pressure (2200 MPa)": the limit in the user's unit.
void write_reason_above(App& app, std::string_view quantity, double limit, std::string_view unit) {
  std::string reason = " Reason: above the highest ";
  reason.append(quantity).append(" (").append(message_number(limit)).append(" ").append(unit).append(")");
  app.console.write(reason);
}

// The line after a rejection that says what to change: the valid range of
// the refused input in the user's units, or why the state is none.
void write_refusal_detail(App& app, const PointResult& r) {
  const Settings& s = app.settings;
  switch (r.refusal) {
    case Refusal::SOLID:
      app.console.write(" Reason: solid (the state lies beyond the melting line)");
      return;
    case Refusal::TWO_PHASE:
      app.console.write(" Reason: two-phase (the state lies inside the saturation dome)");
      return;
    case Refusal::ABOVE_PRESSURE_RANGE:
      write_reason_above(app, "pressure", pressure_to_user(s, app.store.comp().PMAX), s.uname(1).trimmed());
      return;
    case Refusal::ABOVE_DENSITY_RANGE:
      write_reason_above(app, "density", density_to_user(s, app.store.comp().DMAX), s.uname(3).trimmed());
      return;
    case Refusal::INPUT_RANGE: break;
    case Refusal::NO_STATE:
    case Refusal::QUALITY_UNDEFINED: return;
  }
  const RangeQuantity quantity = r.message == PRESSURE_OUT      ? RangeQuantity::PRESSURE
                                 : r.message == TEMPERATURE_OUT ? RangeQuantity::TEMPERATURE
                                 : r.message == DENSITY_OUT     ? RangeQuantity::DENSITY
                                 : r.message == QUALITY_OUT     ? RangeQuantity::QUALITY
                                                                : RangeQuantity::NONE;
  write_range_of(app, quantity, r.lower, r.upper);
}

// The lines of a result: a single state, or the saturated liquid, the
// mixture where there is one, and the saturated vapour; or the rejection.
void show(App& app, const PointResult& r) {
  Settings& s = app.settings;
  switch (r.kind) {
    case PointKind::REJECTED:
      app.console.write(r.message);
      write_refusal_detail(app, r);
      PAUSE2(app);
      return;
    case PointKind::SINGLE:
      PROPS(app, 0, 0, 0, "", r.single.T, r.single.D, r.single.P);
      return;
    case PointKind::SATURATED:
      s.DLSAT = r.liquid.D;
      s.DVSAT = r.vapor.D;
      if (r.liquid.D != 0) PROPS(app, 1, 0, 0, LIQUID_LABEL, r.liquid.T, r.liquid.D, r.liquid.P);
      if (r.has_mixture) {
        s.XQUAL = r.quality;
        PROPS(app, 1, 1, 0, "", r.vapor.T, mixture_density(r.liquid.D, r.vapor.D, r.quality), r.vapor.P);
      }
      if (r.vapor.D != 0) PROPS(app, 1, 0, 0, VAPOR_LABEL, r.vapor.T, r.vapor.D, r.vapor.P);
      if (r.mixture_unavailable) reject(app, MIXTURE_UNAVAILABLE);
      return;
  }
}

// ------------------------------------------------------------- options

// The path along which the first input of a caloric pair stays fixed.
PathKind path_of_first_input(InputKind kind) {
  switch (kind) {
    case INPUT_PRESSURE: return PathKind::ISOBAR;
    case INPUT_TEMPERATURE: return PathKind::ISOTHERM;
    case INPUT_DENSITY: break;
  }
  return PathKind::ISOCHORE;
}

// The rejection of a second input (a density, an enthalpy or an entropy)
// that no state at the first input has: the message, then the range of
// the value along that input's path in the user's unit, then the wait.
void reject_with_path_range(App& app, const PointResult& r, InputKind kind, PathValue value, double first) {
  app.console.write(r.message);
  const std::optional<ValueRange> range =
      quietly(app.store, [&] { return value_range_along(app.store, path_of_first_input(kind), first, value); });
  const RangeQuantity quantity = value == PathValue::DENSITY    ? RangeQuantity::DENSITY
                                 : value == PathValue::ENTHALPY ? RangeQuantity::ENTHALPY
                                                                : RangeQuantity::ENTROPY;
  if (range) write_range_of(app, quantity, range->lower, range->upper);
  PAUSE2(app);
}

bool without_state(const PointResult& r) { return r.kind == PointKind::REJECTED && r.refusal == Refusal::NO_STATE; }

// Options 3, 4, 6, 7, 8: a value through INPUT1, then an enthalpy or an
// entropy.
void option_with_caloric(App& app, InputKind kind, bool enthalpy,
                         PointResult (*solve)(FluidStore&, double, double)) {
  const InputValue v = INPUT1(app, kind);
  if (v.IBAD) return;
  const auto x = enthalpy ? read_enthalpy(app) : read_entropy(app);
  if (!x) return;
  const PointResult r = solve(app.store, v.VALUE, *x);
  if (without_state(r)) {
    reject_with_path_range(app, r, kind, enthalpy ? PathValue::ENTHALPY : PathValue::ENTROPY, v.VALUE);
    return;
  }
  show(app, r);
}

// Options 1, 2, 5: two values through INPUT1; an abandoned one ends the
// option.
void option_pair(App& app, InputKind first, InputKind second, PointResult (*solve)(FluidStore&, double, double)) {
  const InputValue a = INPUT1(app, first);
  if (a.IBAD) return;
  const InputValue b = INPUT1(app, second);
  if (b.IBAD) return;
  const PointResult r = solve(app.store, a.VALUE, b.VALUE);
  // A density that the isobar does not reach: the densities it does.
  if (first == INPUT_PRESSURE && second == INPUT_DENSITY && without_state(r)) {
    reject_with_path_range(app, r, first, PathValue::DENSITY, a.VALUE);
    return;
  }
  show(app, r);
}

// A saturation temperature or pressure typed as a limit is shown (the
// triple point, the critical point, the top of the range, or the top of a
// saturation line cut off in the liquid) means that limit.
double saturation_temperature(const App& app, double T) {
  const Component& c = app.store.comp();
  const double top = c.DMAX < c.DC ? c.TSATUP : c.TC;
  return snapped_into_range(T, c.TMIN, {c.TC, c.TMAX, top}, app.settings, temperature_to_user);
}

double saturation_pressure(const App& app, double P) {
  const Component& c = app.store.comp();
  const double top = c.DMAX < c.DC ? c.PSATUP : c.PC;
  return snapped_into_range(P, c.PVTMIN, {c.PC, c.PMAX, top}, app.settings, pressure_to_user);
}

void option_tsat(App& app) {
  const Settings& s = app.settings;
  bool lowest = false;
  const auto t = read_number(app, "+ Input Saturation Temperature, " + s.uname(2).str() + "    ====>  ",
                             TSAT_LINE_LENGTH, &lowest);
  if (!t) return;
  const double T = lowest ? app.store.comp().TMIN : saturation_temperature(app, temperature_to_internal(s, *t));
  show(app, solve_tsat(app.store, T));
}

void option_psat(App& app) {
  const auto p = read_saturation_pressure(app);
  if (p) show(app, solve_psat(app.store, saturation_pressure(app, *p)));
}

void option_tx(App& app) {
  const Settings& s = app.settings;
  const auto t = read_number(app, "+ Input Saturation Temperature, " + s.uname(2).str() + "    ====>  ");
  if (!t) return;
  const double T = saturation_temperature(app, temperature_to_internal(s, *t));
  if (!quality_temperature_in_range(app.store, T)) {
    // The solver's refusal of T, with its range, before the quality is asked.
    show(app, solve_tx(app.store, T, 0.0));
    return;
  }
  const auto x = read_quality(app);
  if (x) show(app, solve_tx(app.store, T, *x));
}

void option_px(App& app) {
  const auto p = read_saturation_pressure(app);
  if (!p) return;
  const double P = saturation_pressure(app, *p);
  if (!quality_pressure_in_range(app.store, P)) {
    show(app, solve_px(app.store, P, 0.0));
    return;
  }
  const auto x = read_quality(app);
  if (x) show(app, solve_px(app.store, P, *x));
}

void option_dsat(App& app) {
  const Settings& s = app.settings;
  const auto d = read_number(app, "+ Input Saturation Density, " + s.uname(3).str() + "    ====>  ");
  if (!d) return;
  const Component& c = app.store.comp();
  show(app, solve_dsat(app.store, snapped_into_range(*d * s.FD, c.DVTMIN, {c.DLTMIN, c.DMAX}, s, density_to_user)));
}

void run_option(App& app, Option option) {
  // The saturation options have no meaning for the ideal gas.
  if (app.store.IDEAL && option >= TSAT) return;
  switch (option) {
    case PT: option_pair(app, INPUT_PRESSURE, INPUT_TEMPERATURE, solve_pt); break;
    case PD: option_pair(app, INPUT_PRESSURE, INPUT_DENSITY, solve_pd); break;
    case PH: option_with_caloric(app, INPUT_PRESSURE, true, solve_ph); break;
    case PS: option_with_caloric(app, INPUT_PRESSURE, false, solve_ps); break;
    case TD: option_pair(app, INPUT_TEMPERATURE, INPUT_DENSITY, solve_td); break;
    case TS: option_with_caloric(app, INPUT_TEMPERATURE, false, solve_ts); break;
    case DH: option_with_caloric(app, INPUT_DENSITY, true, solve_dh); break;
    case DS: option_with_caloric(app, INPUT_DENSITY, false, solve_ds); break;
    case TSAT: option_tsat(app); break;
    case PSAT: option_psat(app); break;
    case TX: option_tx(app); break;
    case PX: option_px(app); break;
    case DSAT: option_dsat(app); break;
    case NONE: break;
  }
}

// ------------------------------------------------------------- screen

void draw_screen(App& app) {
  Settings& s = app.settings;
  CLS(app);
  if (!s.SCREEN) return;
  write_screen_title_block(app);

  int first = 0;
  while (first < NUM_PAD_LINES && s.HIST[first].blank()) ++first;
  for (int i = first; i < NUM_PAD_LINES; ++i) app.console.write(s.HIST[i].view().substr(0, SCREEN_WIDTH));

  if (app.store.IDEAL) {
    app.console.write(std::vector<std::string>{
        "", " IDEAL GAS POINT MENU (Select an input option):", "   (1)  P, T      (5)  T, D",
        "   (2)  P, D      (6)  T, S      (S)  Status", "   (3)  P, H      (7)  D, H      (C)  Clear Pad",
        "   (4)  P, S      (8)  D, S      (0)  Quit", "   ====>  "});
  } else {
    app.console.write(std::vector<std::string>{
        "", " SINGLE POINT MENU (Select an input option):",
        "   (1)  P, T      (5)  T, D      (9)  TSAT     (13)  DSAT",
        "   (2)  P, D      (6)  T, S     (10)  PSAT      (S)  Status",
        "   (3)  P, H      (7)  D, H     (11)  T, x      (C)  Clear Pad",
        "   (4)  P, S      (8)  D, S     (12)  P, x      (0)  Quit", "   ====>  "});
  }
}

}  // namespace

void SPCALC(App& app) {
  Settings& s = app.settings;
  if (s.TITLES) write_file_title_block(app);

  for (;;) {
    draw_screen(app);
    const std::string key = app.console.read_chars(KEY_LENGTH);
    if (answer_is(key, "C") || answer_is(key, "c")) {
      for (LineText& line : s.HIST) line.clear();
      continue;
    }
    if (const Option option = choice_of(key, OPTION_KEYS, NONE); option != NONE) {
      run_option(app, option);
      continue;
    }
    if (key[0] == 'S' || key[0] == 's') {
      STATUS(app);
      continue;
    }
    if (answer_is(key, "0") || key[0] == 'Q' || key[0] == 'q') return;
  }
}

}  // namespace norvante
