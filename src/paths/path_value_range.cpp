#include "paths/path_value_range.hpp"

#include <algorithm>

#include "eos/properties.hpp"
#include "paths/table_generators.hpp"

namespace norvante {

namespace {

// The lowest and highest value over the rows of a table, of the value
// that `value_of` takes from a row.
template <class ValueOf>
class RangeSink final : public TableSink {
 public:
  explicit RangeSink(ValueOf value_of) : value_of_(value_of) {}

  void row(const PathRow& row) override {
    const double v = value_of_(row);
    if (!range_) range_ = ValueRange{v, v};
    range_->lower = std::min(range_->lower, v);
    range_->upper = std::max(range_->upper, v);
  }
  void refuse(const PathRefusal&) override { range_.reset(); }

  std::optional<ValueRange> range() const { return range_; }

 private:
  ValueOf value_of_;
  std::optional<ValueRange> range_;
};

// The density, enthalpy or entropy of a row: its state, a two-phase row's
// energies as the mixture of its saturated sides.
double value_of_row(FluidStore& fs, const PathRow& row, PathValue value) {
  const OutputState& s = row.state;
  if (value == PathValue::DENSITY) return s.D;
  const auto of = [&](double T, double D) { return value == PathValue::ENTHALPY ? HFNDA(fs, T, D) : SFNDA(fs, T, D); };
  if (s.kind != OutputStateKind::TWO_PHASE) return of(s.T, s.D);
  return (1.0 - s.x) * of(row.liquid.T, row.liquid.D) + s.x * of(row.vapor.T, row.vapor.D);
}

// The range of what `value_of` takes from the rows of `generate`'s table.
template <class ValueOf, class Generate>
std::optional<ValueRange> range_over_rows(FluidStore& fs, ValueOf value_of, Generate generate) {
  RangeSink<ValueOf> sink(value_of);
  PathContext ctx{fs, sink};
  generate(ctx);
  return sink.range();
}

}  // namespace

// Each table runs in one step from end to end: its rows are the two ends
// and the saturated states between them.

std::optional<ValueRange> value_range_along(FluidStore& fs, PathKind path, double fixed, PathValue value) {
  const Component& c = fs.comp();
  const auto value_of = [&](const PathRow& row) { return value_of_row(fs, row, value); };
  return range_over_rows(fs, value_of, [&](PathContext& ctx) {
    switch (path) {
      case PathKind::ISOBAR: ISOBAR(ctx, c.TMAX - c.TMIN, c.TMAX, c.TMIN, fixed); return;
      case PathKind::ISOTHERM: ISOTHERM(ctx, true, c.PMAX / c.PMIN, c.PMAX, c.PMIN, fixed); return;
      case PathKind::ISOCHORE: ISOCHORE(ctx, c.TMAX - c.TMIN, c.TMAX, c.TMIN, fixed); return;
      default: ctx.sink.refuse({});
    }
  });
}

std::optional<ValueRange> pressures_of_isenthalp(FluidStore& fs, double H) {
  const Component& c = fs.comp();
  // A row's pressure is 0 where it is computed from T and D.
  const auto pressure_of = [&](const PathRow& row) {
    return row.state.P != 0 ? row.state.P : PFNDA(fs, row.state.T, row.state.D);
  };
  return range_over_rows(fs, pressure_of,
                         [&](PathContext& ctx) { ISENTHALP(ctx, true, c.PMAX / c.PMIN, c.PMAX, c.PMIN, H); });
}

std::optional<ValueRange> temperatures_of_isentrope(FluidStore& fs, double S) {
  const Component& c = fs.comp();
  const auto temperature_of = [](const PathRow& row) { return row.state.T; };
  return range_over_rows(fs, temperature_of,
                         [&](PathContext& ctx) { ISENTROPE(ctx, c.TMAX - c.TMIN, c.TMAX, c.TMIN, S); });
}

}  // namespace norvante
