#include "diagram/phase_diagrams.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "console/message_number.hpp"
#include "diagram/adaptive_sampling.hpp"
#include "diagram/isoline_values.hpp"

namespace norvante::diagram {

namespace {

struct KindName {
  DiagramKind kind;
  std::string_view name;   // as the command line takes it
  std::string_view words;  // for the title
};

constexpr std::array<KindName, 4> KIND_NAMES = {{
    {DiagramKind::PH, "Ph", "pressure-enthalpy diagram"},
    {DiagramKind::TS, "Ts", "temperature-entropy diagram"},
    {DiagramKind::PT, "PT", "pressure-temperature diagram"},
    {DiagramKind::TRHO, "Trho", "temperature-density diagram"},
}};

const KindName& kind_name(DiagramKind kind) {
  for (const KindName& k : KIND_NAMES) {
    if (k.kind == kind) return k;
  }
  return KIND_NAMES.front();
}

std::string lower(std::string_view text) {
  std::string out;
  for (const char ch : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  return out;
}

double nan() { return std::numeric_limits<double>::quiet_NaN(); }

std::optional<State> state_of(Fluid& fluid, Input input, double a, double b = 0.0) {
  StateResult result = fluid.try_state(input, a, b);
  if (State* s = std::get_if<State>(&result)) return std::move(*s);
  return std::nullopt;
}

// The saturated liquid (bubble side) or vapour (dew side) of a
// saturation state.
enum class Side { LIQUID, VAPOR };

std::optional<State> side_of(const std::optional<State>& saturated, Side side) {
  if (!saturated) return std::nullopt;
  const State* s = side == Side::LIQUID ? saturated->liquid() : saturated->vapor();
  if (!s) return std::nullopt;
  return *s;
}

double value_of(const State& s, Variable v) { return s.find(v).value_or(nan()); }

// Where a state is drawn on the diagram [units of the Fluid].
Point project(const State& s, DiagramKind kind) {
  switch (kind) {
    case DiagramKind::PH: return {value_of(s, Variable::ENTHALPY), value_of(s, Variable::PRESSURE)};
    case DiagramKind::TS: return {value_of(s, Variable::ENTROPY), value_of(s, Variable::TEMPERATURE)};
    case DiagramKind::PT: return {value_of(s, Variable::TEMPERATURE), value_of(s, Variable::PRESSURE)};
    case DiagramKind::TRHO: return {value_of(s, Variable::DENSITY), value_of(s, Variable::TEMPERATURE)};
  }
  return {nan(), nan()};
}

std::string unit_of(const Fluid& fluid, Quantity q) {
  const std::string& name = fluid.units().name(q);
  return q == Quantity::TEMPERATURE ? display_unit(name) : name;
}

// What all the curves of one diagram share: the fluid, its ranges and
// the axes.
class Diagram {
 public:
  Diagram(Fluid& fluid, DiagramKind kind) : fluid_(fluid), info_(fluid.info()), kind_(kind) {
    choose_ranges();
    choose_axes();
  }

  Plot plot() {
    Plot p;
    p.title = info_.name + ": " + std::string(kind_name(kind_).words);
    for (const FluidReference& r : info_.references) {
      if (r.what == "equation of state") {
        p.subtitle = r.text;
        break;
      }
    }
    p.x = x_;
    p.y = y_;
    switch (kind_) {
      case DiagramKind::PH:
        add_quality_lines(p);
        add_isotherms(p);
        add_isentropes(p);
        break;
      case DiagramKind::TS:
        add_quality_lines(p);
        add_isobars(p);
        add_isenthalps(p);
        break;
      case DiagramKind::PT:
        add_melting_line(p);
        add_isochores(p);
        break;
      case DiagramKind::TRHO:
        add_quality_lines(p);
        add_isobars(p);
        break;
    }
    // The dome last: drawn over the isolines that run along it.
    add_saturation(p);
    add_markers(p);
    return p;
  }

 private:
  // ------------------------------------------------------------ ranges

  // The temperatures run from the lowest of the equation to 1.5 times the
  // liquid range above the critical temperature (at most to the highest
  // of the equation): the dome and the gas beyond it, without the
  // near-ideal gas far above that squeezes the dome into a corner.  The
  // pressures run from the triple point (or 1e-5 Pc, where the triple
  // pressure is so low that the vapour line would take most of a log
  // axis) to ten times the critical pressure (P-h, T-s, T-rho) or the
  // highest pressure of the equation (P-T, which shows the melting line
  // as far as the equation goes).  Differences and ratios of the Fluid's
  // values keep these choices the same in every unit system.
  void choose_ranges() {
    const double tc = info_.critical_temperature, tt = info_.triple_temperature;
    t_low_ = std::max(info_.min_temperature, tt);
    t_high_ = std::min(info_.max_temperature, tc + 1.5 * (tc - tt));
    const double pc = info_.critical_pressure;
    p_high_ = kind_ == DiagramKind::PT ? info_.max_pressure : std::min(info_.max_pressure, 10.0 * pc);
    p_low_ = std::max(info_.triple_pressure, 1e-5 * pc);
    if (!(p_low_ > 0)) p_low_ = 1e-5 * p_high_;  // a pressure unit with an offset
    triple_ = state_of(fluid_, Input::TSAT, tt);
    critical_ = side_of(state_of(fluid_, Input::TSAT, tc), Side::LIQUID);
    distinct_lines_ = triple_ && triple_->liquid() && triple_->vapor() &&
                      triple_->liquid()->P() != triple_->vapor()->P();
  }

  // The extreme states of the axes: the liquid at the triple point and at
  // the highest pressure, the gas at the lowest pressure and highest
  // temperature.
  void choose_axes() {
    const std::optional<State> liquid = side_of(triple_, Side::LIQUID);
    const std::optional<State> compressed = state_of(fluid_, Input::PT, p_high_, t_low_);
    const std::optional<State> gas = state_of(fluid_, Input::PT, p_low_, t_high_);
    const auto range = [&](Variable v, double& low, double& high) {
      low = liquid ? value_of(*liquid, v) : nan();
      if (compressed) low = std::fmin(low, value_of(*compressed, v));
      high = gas ? value_of(*gas, v) : nan();
    };
    const Axis pressure{"Pressure [" + unit_of(fluid_, Quantity::PRESSURE) + "]", AxisScale::LOG, p_low_, p_high_};
    const Axis temperature{"Temperature [" + unit_of(fluid_, Quantity::TEMPERATURE) + "]", AxisScale::LINEAR, t_low_,
                           t_high_};
    switch (kind_) {
      case DiagramKind::PH:
        x_ = {"Enthalpy [" + unit_of(fluid_, Quantity::ENERGY) + "]", AxisScale::LINEAR, 0, 1};
        range(Variable::ENTHALPY, x_.min, x_.max);
        y_ = pressure;
        break;
      case DiagramKind::TS:
        x_ = {"Entropy [" + unit_of(fluid_, Quantity::ENTROPY) + "]", AxisScale::LINEAR, 0, 1};
        range(Variable::ENTROPY, x_.min, x_.max);
        y_ = temperature;
        break;
      case DiagramKind::PT:
        x_ = temperature;
        y_ = pressure;
        break;
      case DiagramKind::TRHO: {
        // From zero density to the densest liquid of the range.
        x_ = {"Density [" + unit_of(fluid_, Quantity::DENSITY) + "]", AxisScale::LINEAR, 0, 1};
        x_.max = std::fmax(liquid ? value_of(*liquid, Variable::DENSITY) : nan(),
                           compressed ? value_of(*compressed, Variable::DENSITY) : nan());
        y_ = temperature;
        break;
      }
    }
    scale_.emplace(x_, y_);
  }

  // ---------------------------------------------------- sampled curves

  using StateFunction = std::function<std::optional<State>(double t)>;

  std::vector<Point> sampled(const StateFunction& f, double t0, double t1) const {
    const CurveFunction points = [&](double t) -> std::optional<Point> {
      const std::optional<State> s = f(t);
      if (!s) return std::nullopt;
      return project(*s, kind_);
    };
    return sample_curve(points, t0, t1, *scale_);
  }

  // The saturation temperature at parameter s in [0, 1]: s = 0 the
  // critical point, s = 1 the triple point, in steps of sqrt(Tc - T), so
  // that the flat top of the dome is sampled as finely as its sides.
  double saturation_temperature(double s) const {
    const double tc = info_.critical_temperature, tt = info_.triple_temperature;
    return tc - (tc - tt) * s * s;
  }

  std::optional<State> saturated(double s, Side side) {
    if (s == 0.0) return critical_;
    return side_of(state_of(fluid_, Input::TSAT, saturation_temperature(s)), side);
  }

  void add_saturation(Plot& p) {
    if (kind_ == DiagramKind::PT && !distinct_lines_) {
      // Liquid and vapour share their pressure: one line.
      p.curves.push_back({CurveKind::SATURATION, sampled([&](double s) { return saturated(s, Side::LIQUID); }, 1, 0), ""});
      return;
    }
    if (distinct_lines_) {
      p.curves.push_back({CurveKind::BUBBLE, sampled([&](double s) { return saturated(s, Side::LIQUID); }, 1, 0), "bubble line"});
      p.curves.push_back({CurveKind::DEW, sampled([&](double s) { return saturated(s, Side::VAPOR); }, 1, 0), "dew line"});
      return;
    }
    // The dome in one line: u < 0 the liquid side, u > 0 the vapour side,
    // u = 0 the critical point.
    const StateFunction dome = [&](double u) { return u < 0 ? saturated(-u, Side::LIQUID) : saturated(u, Side::VAPOR); };
    p.curves.push_back({CurveKind::SATURATION, sampled(dome, -1, 1), ""});
  }

  // Lines of constant vapour fraction inside the dome, from the triple
  // point to the critical point.  A fluid with distinct bubble and dew
  // lines has no states of a given quality.
  void add_quality_lines(Plot& p) {
    if (distinct_lines_) return;
    for (int tenth = 1; tenth <= 9; ++tenth) {
      const double x = tenth / 10.0;
      const StateFunction line = [&](double s) -> std::optional<State> {
        if (s == 0.0) return critical_;
        return state_of(fluid_, Input::TX, saturation_temperature(s), x);
      };
      p.curves.push_back({CurveKind::QUALITY, sampled(line, 1, 0), "x=" + message_number(x)});
    }
  }

  // ------------------------------------------------------- isolines

  // A line of constant temperature on P-h over log10 P, in pieces: the
  // vapour up to its saturation pressure, the two-phase states at that
  // pressure (a straight line from the saturated vapour to the liquid on
  // a P-h diagram), the liquid above it.  Where bubble and dew lines
  // differ, the two-phase part is left out.
  std::vector<Point> isotherm(double T) {
    const double lo = std::log10(p_low_), hi = std::log10(p_high_);
    const auto at = [&](double u) { return state_of(fluid_, Input::PT, std::pow(10.0, u), T); };
    const std::optional<State> sat = T < info_.critical_temperature ? state_of(fluid_, Input::TSAT, T) : std::nullopt;
    const std::optional<State> liquid = side_of(sat, Side::LIQUID), vapor = side_of(sat, Side::VAPOR);
    if (!liquid || !vapor) return sampled(at, lo, hi);
    std::vector<Point> points;
    const double uv = std::log10(vapor->P()), ul = std::log10(liquid->P());
    if (uv > lo) append_piece(points, sampled([&](double u) { return u == uv ? vapor : at(u); }, lo, uv), false);
    if (ul < hi) {
      append_piece(points, sampled([&](double u) { return u == ul ? liquid : at(u); }, ul, hi), !distinct_lines_);
    }
    return points;
  }

  // A line of constant pressure over the temperature: the liquid up to
  // the bubble temperature, the two-phase states at that temperature
  // (straight on T-s and T-rho), the vapour from the dew temperature.
  std::vector<Point> isobar(double P) {
    const auto at = [&](double T) { return state_of(fluid_, Input::PT, P, T); };
    const std::optional<State> sat = P < info_.critical_pressure ? state_of(fluid_, Input::PSAT, P) : std::nullopt;
    const std::optional<State> liquid = side_of(sat, Side::LIQUID), vapor = side_of(sat, Side::VAPOR);
    if (!liquid || !vapor) return sampled(at, t_low_, t_high_);
    std::vector<Point> points;
    const double tl = liquid->T(), tv = vapor->T();
    if (tl > t_low_) append_piece(points, sampled([&](double T) { return T == tl ? liquid : at(T); }, t_low_, tl), false);
    if (tv < t_high_) {
      append_piece(points, sampled([&](double T) { return T == tv ? vapor : at(T); }, tv, t_high_), !distinct_lines_);
    }
    return points;
  }

  // A line of one value of `input`'s second variable over log10 P: the
  // isentropes (PS) and isenthalps (PH), through the dome as they are.
  std::vector<Point> over_pressure(Input input, double value) {
    const auto at = [&](double u) { return state_of(fluid_, input, std::pow(10.0, u), value); };
    return sampled(at, std::log10(p_low_), std::log10(p_high_));
  }

  std::string labelled(const char* symbol, double value, Quantity q) const {
    return std::string(symbol) + "=" + message_number(value) + " " + unit_of(fluid_, q);
  }

  void add_isotherms(Plot& p) {
    for (const double T : round_values(t_low_, t_high_, 8)) {
      p.curves.push_back({CurveKind::ISOTHERM, isotherm(T), labelled("T", T, Quantity::TEMPERATURE)});
    }
  }

  void add_isobars(Plot& p) {
    for (const double P : decade_values(p_low_, p_high_)) {
      p.curves.push_back({CurveKind::ISOBAR, isobar(P), labelled("P", P, Quantity::PRESSURE)});
    }
  }

  // The entropies of the isentropes: round values across the entropies
  // of the diagram's extreme states.
  void add_isentropes(Plot& p) {
    const std::optional<State> liquid = side_of(triple_, Side::LIQUID);
    const std::optional<State> gas = state_of(fluid_, Input::PT, p_low_, t_high_);
    if (!liquid || !gas) return;
    for (const double s : round_values(liquid->S(), gas->S(), 8)) {
      p.curves.push_back({CurveKind::ISENTROPE, over_pressure(Input::PS, s), labelled("s", s, Quantity::ENTROPY)});
    }
  }

  void add_isenthalps(Plot& p) {
    const std::optional<State> liquid = side_of(triple_, Side::LIQUID);
    const std::optional<State> gas = state_of(fluid_, Input::PT, p_low_, t_high_);
    if (!liquid || !gas) return;
    for (const double h : round_values(liquid->H(), gas->H(), 8)) {
      p.curves.push_back({CurveKind::ISENTHALP, over_pressure(Input::PH, h), labelled("h", h, Quantity::ENERGY)});
    }
  }

  // Isochores on P-T over the temperature, from where they leave the
  // saturation line: their two-phase states lie on that line itself, and
  // drawn there they would only hide it (and draw their labels onto it).
  void add_isochores(Plot& p) {
    const std::optional<State> liquid = side_of(triple_, Side::LIQUID);
    if (!liquid) return;
    for (const double D : round_values(0.0, liquid->D(), 5)) {
      const auto at = [&](double T) -> std::optional<State> {
        std::optional<State> s = state_of(fluid_, Input::TD, T, D);
        if (s && s->phase() == Phase::TWO_PHASE) return std::nullopt;
        return s;
      };
      p.curves.push_back({CurveKind::ISOCHORE, sampled(at, t_low_, t_high_), labelled("D", D, Quantity::DENSITY)});
    }
  }

  // The melting line: the liquid on it at each temperature, as the
  // melting-line table gives it (a one-row table).
  void add_melting_line(Plot& p) {
    if (!info_.has_melting_line) return;
    const StateFunction melting = [&](double T) -> std::optional<State> {
      try {
        std::vector<TableRow> rows =
            fluid_.table(TableRequest{.path = TablePath::MELTING_LINE, .fixed = 0, .from = T, .to = T, .step = 0});
        // The table moves a temperature outside the line's range to its
        // end: then there is no melting state at T.  (Units with an offset
        // give T back within rounding.)
        if (rows.empty() || std::fabs(rows.front().state.T() - T) > 1e-9 * (t_high_ - t_low_)) return std::nullopt;
        return rows.front().state;
      } catch (const Error&) {
        return std::nullopt;
      }
    };
    p.curves.push_back({CurveKind::MELTING, sampled(melting, t_low_, t_high_), "melting line"});
  }

  // ------------------------------------------------------- markers

  void add_markers(Plot& p) {
    if (critical_) p.markers.push_back({MarkerKind::CRITICAL_POINT, project(*critical_, kind_), "critical point"});
    const std::optional<State> liquid = side_of(triple_, Side::LIQUID), vapor = side_of(triple_, Side::VAPOR);
    if (liquid) p.markers.push_back({MarkerKind::TRIPLE_POINT, project(*liquid, kind_), "triple point"});
    // On P-T the two sides of a pure fluid's triple point coincide.
    if (vapor && (kind_ != DiagramKind::PT || distinct_lines_)) {
      p.markers.push_back({MarkerKind::TRIPLE_POINT, project(*vapor, kind_), ""});
    }
  }

  Fluid& fluid_;
  FluidInfo info_;
  DiagramKind kind_;
  double t_low_ = 0, t_high_ = 0, p_low_ = 0, p_high_ = 0;
  std::optional<State> triple_;    // the saturation state at the triple temperature
  std::optional<State> critical_;  // the saturated state at the critical temperature
  bool distinct_lines_ = false;    // bubble and dew lines apart (air)
  Axis x_, y_;
  std::optional<PixelScale> scale_;
};

}  // namespace

std::string display_unit(std::string_view unit) {
  if (unit == "C" || unit == "F" || unit == "R") return "\u00B0" + std::string(unit);
  return std::string(unit);
}

std::optional<DiagramKind> diagram_kind_from_name(std::string_view name) {
  const std::string n = lower(name);
  for (const KindName& k : KIND_NAMES) {
    if (n == lower(k.name)) return k.kind;
  }
  return std::nullopt;
}

std::string_view diagram_kind_name(DiagramKind kind) { return kind_name(kind).name; }

std::string_view diagram_kind_names() { return "Ph, Ts, PT, Trho"; }

Plot phase_diagram(Fluid& fluid, DiagramKind kind) { return Diagram(fluid, kind).plot(); }

}  // namespace norvante::diagram
