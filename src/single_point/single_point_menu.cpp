#include "single_point/single_point_menu.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "console/free_format.hpp"
#include "console/menu_answer.hpp"
#include "console/screen_utilities.hpp"
#include "output/result_line.hpp"
#include "phase/density_solver.hpp"
#include "phase/enthalpy_entropy_solvers.hpp"
#include "phase/saturation.hpp"
#include "phase/saturation_inverse.hpp"
#include "phase/temperature_solver.hpp"
#include "shell/status_screen.hpp"
#include "single_point/value_input.hpp"
#include "units/conversions.hpp"

namespace norvante {

namespace {

constexpr std::string_view INPUTS_OUT = " *** INPUTS ARE OUT OF BOUNDS ***";
constexpr std::string_view DENSITY_OUT = " *** DENSITY OUT OF BOUNDS ***";
constexpr std::string_view ENTHALPY_OUT = " *** ENTHALPY OUT OF BOUNDS ***";
constexpr std::string_view ENTROPY_OUT = " *** ENTROPY OUT OF BOUNDS ***";
constexpr std::string_view TEMPERATURE_OUT = " *** TEMPERATURE OUT OF BOUNDS ***";
constexpr std::string_view PRESSURE_OUT = " *** PRESSURE OUT OF BOUNDS ***";
constexpr std::string_view QUALITY_OUT = " *** QUALITY OUT OF BOUNDS ***";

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

// One number typed after a "+" prompt; nothing when the text is not a number.
std::optional<double> read_number(App& app, const std::string& prompt, std::size_t length = SCREEN_WIDTH,
                                  bool* lower_limit = nullptr) {
  if (app.settings.SCREEN) app.console.write(prompt);
  std::string line = app.console.read_line();
  if (line.size() > length) line.resize(length);
  if (lower_limit != nullptr) {
    *lower_limit = !line.empty() && (line[0] == 'L' || line[0] == 'l');
    if (*lower_limit) return 0.0;
  }
  return read_free_real(line);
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

// Mixture density at the quality of the two-phase point.
double mixture_density(const Settings& s) {
  return 1.0 / ((1.0 - s.XQUAL) / s.DLSAT + s.XQUAL / s.DVSAT);
}

// Saturated liquid, the mixture at XQUAL when the two pressures agree (a
// pure fluid), saturated vapour; SATT at T has run.
void print_saturation_at_t(App& app, double T, double PV, double PL, bool with_mixture) {
  Settings& s = app.settings;
  PROPS(app, 1, 0, 0, LIQUID_LABEL, T, s.DLSAT, PL);
  if (with_mixture && PL == PV) PROPS(app, 1, 1, 0, "", T, mixture_density(s), PV);
  PROPS(app, 1, 0, 0, VAPOR_LABEL, T, s.DVSAT, PV);
}

void print_saturation_at_p(App& app, double P, double TV, double TL, bool with_mixture) {
  Settings& s = app.settings;
  PROPS(app, 1, 0, 0, LIQUID_LABEL, TL, s.DLSAT, P);
  if (with_mixture && TL == TV) PROPS(app, 1, 1, 0, "", TV, mixture_density(s), P);
  PROPS(app, 1, 0, 0, VAPOR_LABEL, TV, s.DVSAT, P);
}

// Saturation at T with the mixture, or false when the value V (a density,
// an entropy) is outside the two saturated values VV (vapour), VL (liquid):
// for a density the quality is taken on the volumes.
bool two_phase_at_t(App& app, double T, double V, bool by_density) {
  Settings& s = app.settings;
  FluidStore& fs = app.store;
  const SatTState sat = SATT(fs, 0, T);
  s.DVSAT = sat.DV;
  s.DLSAT = sat.DL;
  if (by_density) {
    if (!(s.DVSAT <= V && V <= s.DLSAT)) return false;
    s.XQUAL = (1.0 / V - 1.0 / s.DLSAT) / (1.0 / s.DVSAT - 1.0 / s.DLSAT);
  } else {
    if (!(fs.SSATL <= V && V <= fs.SSATV)) return false;
    s.XQUAL = (V - fs.SSATL) / (fs.SSATV - fs.SSATL);
  }
  print_saturation_at_t(app, T, sat.PV, sat.PL, true);
  return true;
}

enum class ByValue { DENSITY, ENTHALPY, ENTROPY };

bool two_phase_at_p(App& app, double P, double V, ByValue by) {
  Settings& s = app.settings;
  FluidStore& fs = app.store;
  const SatPState sat = SATP(fs, 0, P);
  s.DVSAT = sat.DV;
  s.DLSAT = sat.DL;
  switch (by) {
    case ByValue::DENSITY:
      if (!(s.DVSAT <= V && V <= s.DLSAT)) return false;
      s.XQUAL = (1.0 / V - 1.0 / s.DLSAT) / (1.0 / s.DVSAT - 1.0 / s.DLSAT);
      break;
    case ByValue::ENTHALPY:
      if (!(fs.HSATL <= V && V <= fs.HSATV)) return false;
      s.XQUAL = (V - fs.HSATL) / (fs.HSATV - fs.HSATL);
      break;
    case ByValue::ENTROPY:
      if (!(fs.SSATL <= V && V <= fs.SSATV)) return false;
      s.XQUAL = (V - fs.SSATL) / (fs.SSATV - fs.SSATL);
      break;
  }
  print_saturation_at_p(app, P, sat.TV, sat.TL, true);
  return true;
}

// A single state through the limit check; false when it lies outside.
bool print_checked(App& app, double T, double D, double P) {
  const CheckedState c = CKLMTS(app.store, T, D, P);
  if (c.D == 0) return false;
  PROPS(app, 0, 0, 0, "", c.T, c.D, c.P);
  return true;
}

// ------------------------------------------------------------- options

void option_pt(App& app) {
  const InputValue p = INPUT1(app, INPUT_PRESSURE);
  if (p.IBAD) return;
  const InputValue t = INPUT1(app, INPUT_TEMPERATURE);
  if (t.IBAD) return;
  const double P = p.VALUE, T = t.VALUE;
  FluidStore& fs = app.store;
  const Component& c = fs.comp();
  if (T < c.TC && !fs.IDEAL && c.MAXFLG <= 0) {
    const SatTState sat = SATT(fs, 0, T);
    app.settings.DVSAT = sat.DV;
    app.settings.DLSAT = sat.DL;
    if (sat.PV < P && P < sat.PL) {
      print_saturation_at_t(app, T, sat.PV, sat.PL, false);
      return;
    }
  }
  const double D = quietly(fs, [&] { return DOFPT(fs, 0, T, P); });
  if (!print_checked(app, T, D, P)) reject(app, INPUTS_OUT);
}

void option_pd(App& app) {
  const InputValue p = INPUT1(app, INPUT_PRESSURE);
  if (p.IBAD) return;
  const InputValue d = INPUT1(app, INPUT_DENSITY);
  if (d.IBAD) return;
  const double P = p.VALUE, D = d.VALUE;
  FluidStore& fs = app.store;
  const Component& c = fs.comp();
  const double T = quietly(fs, [&] { return TOFDP(fs, P, D); });
  if (T != 0) {
    if (!print_checked(app, T, D, P)) reject(app, DENSITY_OUT);
    return;
  }
  if (P < c.PC && P > c.PVTMIN && !fs.IDEAL && two_phase_at_p(app, P, D, ByValue::DENSITY)) return;
  reject(app, DENSITY_OUT);
}

// Options 3 and 4: pressure with enthalpy or entropy.
void option_p_with(App& app, ByValue by) {
  const InputValue p = INPUT1(app, INPUT_PRESSURE);
  if (p.IBAD) return;
  const auto x = by == ByValue::ENTHALPY ? read_enthalpy(app) : read_entropy(app);
  if (!x) return;
  const double P = p.VALUE, X = *x;
  FluidStore& fs = app.store;
  const Component& c = fs.comp();
  const std::string_view message = by == ByValue::ENTHALPY ? ENTHALPY_OUT : ENTROPY_OUT;
  const TemperatureDensity td = quietly(fs, [&] {
    return by == ByValue::ENTHALPY ? DTOFHP(fs, P, X) : DTOFPS(fs, X, P);
  });
  if (td.D != 0) {
    if (!print_checked(app, td.T, td.D, P)) reject(app, message);
    return;
  }
  if (P < c.PC && !fs.IDEAL && P != 0 && two_phase_at_p(app, P, X, by)) return;
  reject(app, message);
}

void option_td(App& app) {
  const InputValue t = INPUT1(app, INPUT_TEMPERATURE);
  if (t.IBAD) return;
  const InputValue d = INPUT1(app, INPUT_DENSITY);
  if (d.IBAD) return;
  const double T = t.VALUE, D = d.VALUE;
  FluidStore& fs = app.store;
  if (T < fs.comp().TC && !fs.IDEAL && two_phase_at_t(app, T, D, true)) return;
  if (!print_checked(app, T, D, 0)) reject(app, DENSITY_OUT);
}

void option_ts(App& app) {
  const InputValue t = INPUT1(app, INPUT_TEMPERATURE);
  if (t.IBAD) return;
  const auto s = read_entropy(app);
  if (!s) return;
  const double T = t.VALUE, S = *s;
  FluidStore& fs = app.store;
  const double D = quietly(fs, [&] { return DOFST(fs, T, S); });
  if (D != 0) {
    if (!print_checked(app, T, D, 0)) reject(app, ENTROPY_OUT);
    return;
  }
  // An entropy outside the saturated range at this temperature is reported
  // as out of bounds, as at a given pressure.
  if (T < fs.comp().TC && !fs.IDEAL && T != 0 && two_phase_at_t(app, T, S, false)) return;
  reject(app, ENTROPY_OUT);
}

// Options 7 and 8: density with enthalpy or entropy; no two-phase states.
void option_d_with(App& app, ByValue by) {
  const InputValue d = INPUT1(app, INPUT_DENSITY);
  if (d.IBAD) return;
  const auto x = by == ByValue::ENTHALPY ? read_enthalpy(app) : read_entropy(app);
  if (!x) return;
  const double D = d.VALUE, X = *x;
  FluidStore& fs = app.store;
  const double T = quietly(fs, [&] { return by == ByValue::ENTHALPY ? TOFDH(fs, X, D) : TOFDS(fs, X, D); });
  if (!print_checked(app, T, D, 0)) reject(app, by == ByValue::ENTHALPY ? ENTHALPY_OUT : ENTROPY_OUT);
}

void option_tsat(App& app) {
  const Settings& s = app.settings;
  FluidStore& fs = app.store;
  const Component& c = fs.comp();
  bool lowest = false;
  const auto t = read_number(app, "+ Input Saturation Temperature, " + s.uname(2).str() + "    ====>  ",
                             TSAT_LINE_LENGTH, &lowest);
  if (!t) return;
  const double T = lowest ? c.TMIN : temperature_to_internal(s, *t);
  if (T < c.TMIN || T > c.TC || T > c.TMAX || (c.DMAX < c.DC && T > c.TSATUP)) {
    reject(app, TEMPERATURE_OUT);
    return;
  }
  const SatTState sat = SATT(fs, 0, T);
  app.settings.DVSAT = sat.DV;
  app.settings.DLSAT = sat.DL;
  print_saturation_at_t(app, T, sat.PV, sat.PL, false);
}

void option_psat(App& app) {
  FluidStore& fs = app.store;
  const Component& c = fs.comp();
  const auto p = read_saturation_pressure(app);
  if (!p) return;
  const double P = *p;
  if (P < c.PVTMIN || P > c.PC || P > c.PMAX || (c.DMAX < c.DC && P > c.PSATUP)) {
    reject(app, PRESSURE_OUT);
    return;
  }
  const SatPState sat = SATP(fs, 0, P);
  app.settings.DVSAT = sat.DV;
  app.settings.DLSAT = sat.DL;
  print_saturation_at_p(app, P, sat.TV, sat.TL, false);
}

// The quality of options 11 and 12; false (after the message, or silently
// for a text that is not a number) when there is none.
bool input_quality(App& app) {
  const auto x = read_quality(app);
  if (!x) return false;
  app.settings.XQUAL = *x;
  if (*x < 0 || *x > 1) {
    reject(app, QUALITY_OUT);
    return false;
  }
  return true;
}

void option_tx(App& app) {
  const Settings& s = app.settings;
  FluidStore& fs = app.store;
  const Component& c = fs.comp();
  const auto t = read_number(app, "+ Input Saturation Temperature, " + s.uname(2).str() + "    ====>  ");
  if (!t) return;
  const double T = temperature_to_internal(s, *t);
  if (T < c.TMIN || T > c.TC || T > c.TMAX) {
    reject(app, TEMPERATURE_OUT);
    return;
  }
  if (!input_quality(app)) return;
  const SatTState sat = SATT(fs, 0, T);
  app.settings.DVSAT = sat.DV;
  app.settings.DLSAT = sat.DL;
  print_saturation_at_t(app, T, sat.PV, sat.PL, true);
}

void option_px(App& app) {
  FluidStore& fs = app.store;
  const Component& c = fs.comp();
  const auto p = read_saturation_pressure(app);
  if (!p) return;
  const double P = *p;
  if (P < c.PVTMIN || P > c.PC || P > c.PMAX) {
    reject(app, PRESSURE_OUT);
    return;
  }
  if (!input_quality(app)) return;
  const SatPState sat = SATP(fs, 0, P);
  app.settings.DVSAT = sat.DV;
  app.settings.DLSAT = sat.DL;
  print_saturation_at_p(app, P, sat.TV, sat.TL, true);
}

void option_dsat(App& app) {
  Settings& s = app.settings;
  FluidStore& fs = app.store;
  const Component& c = fs.comp();
  const auto d = read_number(app, "+ Input Saturation Density, " + s.uname(3).str() + "    ====>  ");
  if (!d) return;
  const double D = *d * s.FD;
  if (D < c.DVTMIN || D > c.DLTMIN || D > c.DMAX) {
    reject(app, DENSITY_OUT);
    return;
  }
  const SatDState sat = SATD(fs, 0, D);
  s.DVSAT = sat.D2;
  s.DLSAT = D;
  if (D < c.DC) {
    s.DLSAT = sat.D2;
    s.DVSAT = D;
  }
  if (s.DLSAT != 0) PROPS(app, 1, 0, 0, LIQUID_LABEL, sat.T, s.DLSAT, sat.P);
  if (s.DVSAT != 0) PROPS(app, 1, 0, 0, VAPOR_LABEL, sat.T, s.DVSAT, sat.P);
}

void run_option(App& app, Option option) {
  // The saturation options have no meaning for the ideal gas.
  if (app.store.IDEAL && option >= TSAT) return;
  switch (option) {
    case PT: option_pt(app); break;
    case PD: option_pd(app); break;
    case PH: option_p_with(app, ByValue::ENTHALPY); break;
    case PS: option_p_with(app, ByValue::ENTROPY); break;
    case TD: option_td(app); break;
    case TS: option_ts(app); break;
    case DH: option_d_with(app, ByValue::ENTHALPY); break;
    case DS: option_d_with(app, ByValue::ENTROPY); break;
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
