#include "paths/path_value_range.hpp"

#include <algorithm>

#include "eos/properties.hpp"
#include "paths/table_generators.hpp"

namespace norvante {

namespace {

// The lowest and highest value over the rows of a table: each row's state,
// a two-phase row as its mixture of the saturated sides.
class RangeSink final : public TableSink {
 public:
  RangeSink(FluidStore& fs, CaloricValue value) : fs_(fs), value_(value) {}

  void row(const PathRow& row) override {
    const OutputState& s = row.state;
    double v = 0;
    if (s.kind == OutputStateKind::TWO_PHASE) {
      v = (1.0 - s.x) * of(row.liquid.T, row.liquid.D) + s.x * of(row.vapor.T, row.vapor.D);
    } else {
      v = of(s.T, s.D);
    }
    if (!range_) range_ = ValueRange{v, v};
    range_->lower = std::min(range_->lower, v);
    range_->upper = std::max(range_->upper, v);
  }
  void refuse(const PathRefusal&) override { range_.reset(); }

  std::optional<ValueRange> range() const { return range_; }

 private:
  double of(double T, double D) { return value_ == CaloricValue::ENTHALPY ? HFNDA(fs_, T, D) : SFNDA(fs_, T, D); }

  FluidStore& fs_;
  CaloricValue value_;
  std::optional<ValueRange> range_;
};

}  // namespace

std::optional<ValueRange> caloric_range_along(FluidStore& fs, PathKind path, double fixed, CaloricValue value) {
  const Component& c = fs.comp();
  RangeSink sink(fs, value);
  PathContext ctx{fs, sink};
  // One step from end to end: the rows are the two ends and the saturated
  // states between them.
  switch (path) {
    case PathKind::ISOBAR: ISOBAR(ctx, c.TMAX - c.TMIN, c.TMAX, c.TMIN, fixed); break;
    case PathKind::ISOTHERM: ISOTHERM(ctx, true, c.PMAX / c.PMIN, c.PMAX, c.PMIN, fixed); break;
    case PathKind::ISOCHORE: ISOCHORE(ctx, c.TMAX - c.TMIN, c.TMAX, c.TMIN, fixed); break;
    default: return std::nullopt;
  }
  return sink.range();
}

}  // namespace norvante
