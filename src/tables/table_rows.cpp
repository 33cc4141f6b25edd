/*
 * Prints table rows through PROPS and can turn down a table by its row count. The two saturation
 * functions leave their vapour and liquid densities in the settings, where two_phase_row picks
 * them up, so one of them has to run before it for the same point.
 */
#include "tables/table_rows.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "output/result_line.hpp"
#include "tables/table_steps.hpp"

namespace norvante {

void state_row(App& app, std::string_view label, double T, double D, double P) {
  PROPS(app, 0, 0, 1, label, T, D, P);
}

void saturated_row(App& app, std::string_view label, double T, double D, double P) {
  PROPS(app, 1, 0, 1, label, T, D, P);
}

SatTState saturation_at_t(App& app, double T) {
  const SatTState s = SATT(app.store, 0, T);
  app.settings.DVSAT = s.DV;
  app.settings.DLSAT = s.DL;
  return s;
}

SatPState saturation_at_p(App& app, double P) {
  const SatPState s = SATP(app.store, 0, P);
  app.settings.DVSAT = s.DV;
  app.settings.DLSAT = s.DL;
  return s;
}

void two_phase_row(App& app, double T, double P) {
  const Settings& s = app.settings;
  // Volumes, not densities, mix linearly with quality: with XQUAL 0.5, DLSAT 20 and DVSAT 1, D = 1
  // / (0.025 + 0.5) = 1.905. Quality 0 gives DLSAT and 1 gives DVSAT.
  const double D = 1.0 / ((1.0 - s.XQUAL) / s.DLSAT + s.XQUAL / s.DVSAT);
  PROPS(app, 1, 1, 1, "", T, D, P);
}

void table_message(App& app, std::string_view text) { app.console.write(text); }

namespace {

// A row count in the message: whole up to 15 digits, beyond in E format.
std::string count_text(double rows) {
  char text[32];
  if (rows < 1.0e15) std::snprintf(text, sizeof text, "%.0f", rows);
  else std::snprintf(text, sizeof text, "%.4E", rows);
  return text;
}

}  // namespace

bool refuse_long_table(App& app, double start, double end, double inc, bool mult) {
  const double rows = row_count(start, end, inc, mult);
  // A NaN count fails this comparison, so it is refused like an infinite one; exactly
  // MAX_TABLE_ROWS rows still pass.
  if (rows <= MAX_TABLE_ROWS) return false;
  if (std::isfinite(rows)) {
    table_message(app, " *** TABLE WOULD HAVE " + count_text(rows) + " ROWS: INCREMENT TOO SMALL ***");
  } else {
    table_message(app, " *** TABLE RANGE IS NOT FINITE ***");
  }
  return true;
}

}  // namespace norvante
