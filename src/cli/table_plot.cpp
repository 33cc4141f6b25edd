/*
 * Converts the rows of a computed table into a plot of one variable against another. Each row
 * yields a point that goes into a curve and also becomes a marker, while its coordinates are
 * collected to size the axes afterwards. Saturation tables are split into a liquid and a vapour
 * curve; other paths give a single curve in row order. A value the state does not have travels as
 * NaN, which the axis limits ignore.
 */
#include "cli/table_plot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "cli/plot_labels.hpp"
#include "console/message_number.hpp"
#include "diagram/phase_diagrams.hpp"

namespace norvante::cli {

namespace {

using diagram::Axis;
using diagram::AxisScale;
using diagram::Curve;
using diagram::CurveKind;
using diagram::Marker;
using diagram::MarkerKind;
using diagram::Plot;
using diagram::Point;

// Stands for a missing value in the points, and in axis_over for a limit not found yet.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double value_of(const State& state, Variable v) { return state.find(v).value_or(NaN); }

bool saturated_row(RowMark mark) { return mark == RowMark::SATURATED_LIQUID || mark == RowMark::SATURATED_VAPOR; }

// "isobar at 1 MPa", "saturation line on temperature steps" ...
std::string path_words(const TableRequest& request, const Units& units) {
  const std::string fixed = message_number(request.fixed);
  // A lambda, so that fixed_quantity is dereferenced only for the paths that call it. The isopleth
  // is fixed by a quality, which has no unit, and the saturation and melting lines do not print a
  // fixed value.
  const auto at_fixed = [&](const char* path) {
    return std::string(path) + " at " + fixed + " " + diagram::display_unit(units.name(*fixed_quantity(request.path)));
  };
  switch (request.path) {
    case TablePath::ISOBAR: return at_fixed("isobar");
    case TablePath::ISOTHERM: return at_fixed("isotherm");
    case TablePath::ISOCHORE: return at_fixed("isochore");
    case TablePath::ISENTHALP: return at_fixed("isenthalp");
    case TablePath::ISENTROPE: return at_fixed("isentrope");
    case TablePath::SATURATION_T: return "saturation line on temperature steps";
    case TablePath::SATURATION_P: return "saturation line on pressure steps";
    case TablePath::MELTING_LINE: return "melting line";
    case TablePath::ISOPLETH: return "isopleth at quality " + fixed;
  }
  return std::string(table_path_name(request.path));
}

std::string equation_reference(const FluidInfo& info) {
  // The first reference labelled as the equation of state wins; failing that, the first of any
  // kind, and an empty subtitle when there are none.
  for (const FluidReference& r : info.references)
    if (r.what == "equation of state") return r.text;
  return info.references.empty() ? "" : info.references.front().text;
}

// The axis over the finite values; a pressure axis spanning more than two
// decades is logarithmic.
Axis axis_over(const std::vector<double>& values, Variable v, const Units& units) {
  Axis axis;
  axis.title = axis_title(v, units);
  double lo = NaN, hi = NaN;
  for (const double value : values) {
    // Skips missing values and infinities; a single infinity would otherwise stretch the axis
    // without limit.
    if (!std::isfinite(value)) continue;
    // While lo is still NaN the first finite value replaces it outright, because std::min with a
    // NaN would not give a dependable result.
    lo = std::isnan(lo) ? value : std::min(lo, value);
    hi = std::isnan(hi) ? value : std::max(hi, value);
  }
  // With no finite value at all the axis falls back to 0 to 1, so the limits are never NaN.
  axis.min = std::isnan(lo) ? 0 : lo;
  axis.max = std::isnan(hi) ? 1 : hi;
  // The minimum must be positive because a logarithm needs it. From 0.1 to 20 the test is 20 > 10
  // and the scale is logarithmic; from 0.1 to 5 it stays linear.
  if (v == Variable::PRESSURE && axis.min > 0 && axis.max > 100 * axis.min) axis.scale = AxisScale::LOG;
  return axis;
}

}  // namespace

Plot table_plot(const std::vector<TableRow>& rows, const TableRequest& request, Variable x, Variable y,
                const FluidInfo& info, const Units& units) {
  Plot plot;
  plot.title = info.name + ": " + path_words(request, units);
  plot.subtitle = equation_reference(info);
  const bool saturation_table = request.path == TablePath::SATURATION_T || request.path == TablePath::SATURATION_P;
  // Only the curves that fit the kind of table are added to the plot below; the others stay empty
  // and are dropped.
  Curve path{CurveKind::DATA, {}, ""}, liquid{CurveKind::DATA, {}, "liquid"}, vapor{CurveKind::DATA, {}, "vapor"};
  std::vector<double> xs, ys;
  for (const TableRow& row : rows) {
    const Point p{value_of(row.state, x), value_of(row.state, y)};
    xs.push_back(p.x);
    ys.push_back(p.y);
    // In a saturation table every row not marked as saturated vapour goes to the liquid curve,
    // whatever its mark. Kept apart, the two sides are not joined by a line from one to the other.
    if (!saturation_table) path.points.push_back(p);
    else (row.mark == RowMark::SATURATED_VAPOR ? vapor : liquid).points.push_back(p);
    plot.markers.push_back({saturated_row(row.mark) ? MarkerKind::SATURATED_ROW : MarkerKind::ROW, p, ""});
  }
  if (saturation_table) {
    plot.curves.push_back(std::move(liquid));
    plot.curves.push_back(std::move(vapor));
  } else {
    plot.curves.push_back(std::move(path));
  }
  // The limits come from all rows together, so the liquid and vapour curves share one pair of
  // axes. The variable passed must be the one the values were read for, since it sets the title
  // and allows the logarithmic scale.
  plot.x = axis_over(xs, x, units);
  plot.y = axis_over(ys, y, units);
  return plot;
}

}  // namespace norvante::cli
