#include "paths/table_rows.hpp"

#include <cmath>
#include <cstdio>
#include <utility>

#include "paths/table_steps.hpp"

namespace norvante {

namespace {

// Whether (T, D, P) can be a row: a temperature (K) and a density
// (mol/dm3) that are finite and positive, a finite pressure (MPa; 0 has it
// computed).  A saturation calculation that failed, or the ancillary
// equation of a damaged file that overflowed, gives NaN or infinite values
// that are no state; such a row is left out.
bool is_state(double T, double D, double P) {
  return std::isfinite(T) && std::isfinite(D) && std::isfinite(P) && T > 0 && D > 0;
}

void hand_on(PathContext& ctx, OutputStateKind kind, PathMark mark, double T, double D, double P) {
  if (!is_state(T, D, P)) return;
  PathRow row;
  row.state.kind = kind;
  row.state.T = T;
  row.state.D = D;
  row.state.P = P;
  row.state.saturated_liquid = kind == OutputStateKind::SATURATED && mark == PathMark::LIQUID;
  row.mark = mark;
  ctx.sink.row(row);
}

// A row count in the message: whole up to 15 digits, beyond in E format.
std::string count_text(double rows) {
  char text[32];
  if (rows < 1.0e15) std::snprintf(text, sizeof text, "%.0f", rows);
  else std::snprintf(text, sizeof text, "%.4E", rows);
  return text;
}

}  // namespace

void state_row(PathContext& ctx, PathMark mark, double T, double D, double P) {
  hand_on(ctx, OutputStateKind::SINGLE_PHASE, mark, T, D, P);
}

void saturated_row(PathContext& ctx, PathMark mark, double T, double D, double P) {
  hand_on(ctx, OutputStateKind::SATURATED, mark, T, D, P);
}

void two_phase_row(PathContext& ctx, double T, double P, double x, const PhaseState& liquid, const PhaseState& vapor) {
  if (!is_state(liquid.T, liquid.D, liquid.P) || !is_state(vapor.T, vapor.D, vapor.P)) return;
  PathRow row;
  row.state.kind = OutputStateKind::TWO_PHASE;
  row.state.T = T;
  // The volumes of the two phases add.
  row.state.D = 1.0 / ((1.0 - x) / liquid.D + x / vapor.D);
  row.state.P = P;
  row.state.x = x;
  row.state.DL = liquid.D;
  row.state.DV = vapor.D;
  row.liquid = liquid;
  row.vapor = vapor;
  ctx.sink.row(row);
}

void refuse_table(PathContext& ctx, PathRefusalKind kind, std::string message, double lower, double upper,
                  RangeQuantity quantity) {
  ctx.sink.refuse({kind, std::move(message), lower, upper, quantity});
}

bool refuse_long_table(PathContext& ctx, double start, double end, double inc, bool mult) {
  const double rows = row_count(start, end, inc, mult);
  if (rows <= MAX_TABLE_ROWS) return false;
  if (std::isfinite(rows)) {
    refuse_table(ctx, PathRefusalKind::TOO_MANY_ROWS,
                 " *** TABLE WOULD HAVE " + count_text(rows) + " ROWS: INCREMENT TOO SMALL ***");
  } else {
    refuse_table(ctx, PathRefusalKind::TOO_MANY_ROWS, " *** TABLE RANGE IS NOT FINITE ***");
  }
  return true;
}

}  // namespace norvante
