/*
 * Carries a table request from its raw numbers to a running generator or a refusal.
 * produce_path_table tests the fixed value first; produce_checked then orders and clips the
 * running range, applies the melting line's own limits and dispatches on the kind of path. A
 * refusal goes to the sink in ctx and ends the work before a generator starts. The tests and range
 * rules keep no state, so they can also be called singly.
 */
#include "paths/table_range.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "paths/table_generators.hpp"
#include "paths/table_rows.hpp"
#include "paths/table_steps.hpp"
#include "state/point_solver.hpp"

namespace norvante {

bool path_has_fixed_value(PathKind kind) {
  return kind != PathKind::TSAT && kind != PathKind::PSAT && kind != PathKind::MELT;
}

// Has to name the same kinds to which run_generator passes MULT; running_limits also picks
// pressure or temperature limits by it.
bool pressure_steps(PathKind kind) {
  return kind == PathKind::ISOTHERM || kind == PathKind::ISENTHALP || kind == PathKind::PSAT ||
         kind == PathKind::ISOPLETH;
}

bool phase_boundary_path(PathKind kind) {
  return kind == PathKind::TSAT || kind == PathKind::PSAT || kind == PathKind::MELT || kind == PathKind::ISOPLETH;
}

FixedLimits fixed_value_limits(const Component& c, PathKind kind) {
  switch (kind) {
    case PathKind::ISOBAR: return {c.PMIN, c.PMAX, PRESSURE_OUT};
    case PathKind::ISOTHERM: return {c.TMIN, c.TMAX, TEMPERATURE_OUT};
    case PathKind::ISOCHORE: return {c.DMIN, c.DMAX, DENSITY_OUT};
    case PathKind::ISENTHALP: return {c.HLMIN, c.HTXPMN, ENTHALPY_OUT};
    case PathKind::ISENTROPE: return {c.SLMIN, c.STXPMN, ENTROPY_OUT};
    case PathKind::ISOPLETH: return {0.0, 1.0, QUALITY_OUT};
    case PathKind::TSAT:
    case PathKind::PSAT:
    case PathKind::MELT: break;
  }
  // Infinite ends let within_limits accept any number, though still not a NaN.
  return {-HUGE_VAL, HUGE_VAL, ""};
}

RangeQuantity fixed_value_quantity(PathKind kind) {
  switch (kind) {
    case PathKind::ISOBAR: return RangeQuantity::PRESSURE;
    case PathKind::ISOTHERM: return RangeQuantity::TEMPERATURE;
    case PathKind::ISOCHORE: return RangeQuantity::DENSITY;
    case PathKind::ISENTHALP: return RangeQuantity::ENTHALPY;
    case PathKind::ISENTROPE: return RangeQuantity::ENTROPY;
    case PathKind::ISOPLETH: return RangeQuantity::QUALITY;
    case PathKind::TSAT:
    case PathKind::PSAT:
    case PathKind::MELT: break;
  }
  return RangeQuantity::NONE;
}

bool within_limits(const FixedLimits& limits, double x) { return limits.low <= x && x <= limits.high; }

double table_increment(double typed, double factor, bool multiplied) {
  // The sign of the typed step is dropped: -5 with factor 0.1 gives 0.5. A multiplied 0 stays 0
  // here and becomes ONE_STEP in apply_range_rules.
  const double size = std::fabs(typed);
  if (multiplied) return size == 1.0 ? UNIT_FACTOR_STEP : size;
  return std::fabs(size * factor);
}

RunningLimits running_limits(const Component& c, PathKind kind) {
  return pressure_steps(kind) ? RunningLimits{c.PMIN, c.PMAX} : RunningLimits{c.TMIN, c.TMAX};
}

RunningRange apply_range_rules(double XMIN, double XMAX, RunningRange r) {
  if (r.XINC == 0) r.XINC = ONE_STEP;
  // Ordering comes first because the tests below read X1 as the lower end: X1 > XMAX then means
  // that both ends lie above.
  if (r.X1 > r.X2) std::swap(r.X1, r.X2);
  if (r.X1 > XMAX) {
    // With limits 200 to 500, a range of 600 to 700 gets X1 = 200 here, and the later clip brings
    // X2 from 700 down to 500.
    r.X1 = XMIN;
    r.XINC = ONE_STEP;
  }
  if (r.X2 < XMIN) {
    r.X2 = XMAX;
    r.XINC = ONE_STEP;
  }
  if (r.X2 > XMAX) r.X2 = XMAX;
  if (r.X1 < 0) r.X1 = 0;
  return r;
}

bool has_melting_line(const Component& c) { return c.IMELT != 0; }

bool settle_melting_range(const Component& c, RunningRange& r) {
  // r may be changed even when the answer is false. Equal ends still count as a range.
  if (r.X2 > c.TMLT) r.X2 = c.TMLT;
  return !(r.X2 < c.TMIN || r.X1 > r.X2);
}

namespace {

// The generators take increment, end and start in that order, all doubles, so exchanged arguments
// would compile unnoticed.
void run_generator(PathContext& ctx, const PathRequest& q, const RunningRange& r) {
  const bool MULT = q.MULT;
  switch (q.kind) {
    case PathKind::ISOBAR: ISOBAR(ctx, r.XINC, r.X2, r.X1, q.fixed); return;
    case PathKind::ISOTHERM: ISOTHERM(ctx, MULT, r.XINC, r.X2, r.X1, q.fixed); return;
    case PathKind::ISOCHORE: ISOCHORE(ctx, r.XINC, r.X2, r.X1, q.fixed); return;
    case PathKind::ISENTHALP: ISENTHALP(ctx, MULT, r.XINC, r.X2, r.X1, q.fixed); return;
    case PathKind::ISENTROPE: ISENTROPE(ctx, r.XINC, r.X2, r.X1, q.fixed); return;
    case PathKind::TSAT: TSATLINE(ctx, r.XINC, r.X2, r.X1); return;
    case PathKind::PSAT: PSATLINE(ctx, MULT, r.XINC, r.X2, r.X1); return;
    case PathKind::MELT: MELTLINE(ctx, r.XINC, r.X2, r.X1); return;
    case PathKind::ISOPLETH: ISOPLETH(ctx, MULT, r.XINC, r.X2, r.X1); return;
  }
}

void produce_checked(PathContext& ctx, const PathRequest& q) {
  const Component& c = ctx.store.comp();
  if (q.kind == PathKind::MELT && !has_melting_line(c)) {
    refuse_table(ctx, PathRefusalKind::NO_STATE, std::string(NO_MELTING_LINE));
    return;
  }
  const RunningLimits limits = running_limits(c, q.kind);
  // Works on a copy, so the request keeps its own range. settle_melting_range below relies on the
  // ordered ends.
  RunningRange r = apply_range_rules(limits.XMIN, limits.XMAX, q.range);
  if (q.kind == PathKind::MELT && !settle_melting_range(c, r)) {
    refuse_table(ctx, PathRefusalKind::NO_STATE, std::string(MELTING_RANGE_OUT));
    return;
  }
  // Set before run_generator, which passes no quality to ISOPLETH.
  if (q.kind == PathKind::ISOPLETH) ctx.XQUAL = q.fixed;
  run_generator(ctx, q, r);
}

}  // namespace

void produce_path_table(PathContext& ctx, const PathRequest& request) {
  if (path_has_fixed_value(request.kind)) {
    const FixedLimits limits = fixed_value_limits(ctx.store.comp(), request.kind);
    if (!within_limits(limits, request.fixed)) {
      refuse_table(ctx, PathRefusalKind::FIXED_OUT_OF_RANGE, std::string(limits.message), limits.low, limits.high,
                   fixed_value_quantity(request.kind));
      return;
    }
  }
  if (phase_boundary_path(request.kind)) {
    // Must live across the call: its destructor restores IDEAL when the block ends, also after an
    // exception.
    const RealFluidTable real(ctx.store);
    produce_checked(ctx, request);
  } else {
    produce_checked(ctx, request);
  }
}

}  // namespace norvante
