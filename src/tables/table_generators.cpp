#include "tables/table_generators.hpp"

#include <optional>
#include <string_view>

#include "output/result_line.hpp"
#include "paths/path_value_range.hpp"
#include "paths/table_generators.hpp"
#include "single_point/value_input.hpp"

namespace norvante {

namespace {

std::string_view label_of(PathMark mark) {
  switch (mark) {
    case PathMark::NONE: break;
    case PathMark::LIQUID: return LIQUID_LABEL;
    case PathMark::VAPOR: return VAPOR_LABEL;
    case PathMark::SOLID: return SOLID_LABEL;
  }
  return "";
}

// Each row as a result line; a two-phase row's quality and saturated
// densities become the current two-phase point of the settings, which the
// result line reads.  A refusal is shown on the screen.
class ResultLineSink final : public TableSink {
 public:
  explicit ResultLineSink(App& app) : app_(app) {}

  void row(const PathRow& row) override {
    const OutputState& s = row.state;
    switch (s.kind) {
      case OutputStateKind::SINGLE_PHASE:
        PROPS(app_, 0, 0, 1, label_of(row.mark), s.T, s.D, s.P);
        return;
      case OutputStateKind::SATURATED:
        PROPS(app_, 1, 0, 1, label_of(row.mark), s.T, s.D, s.P);
        return;
      case OutputStateKind::TWO_PHASE: {
        Settings& st = app_.settings;
        st.XQUAL = s.x;
        st.DLSAT = s.DL;
        st.DVSAT = s.DV;
        PROPS(app_, 1, 1, 1, "", s.T, s.D, s.P);
        return;
      }
    }
  }

  // The message, then the range it refers to in the user's units.
  void refuse(const PathRefusal& refusal) override {
    refused_ = refusal.kind;
    app_.console.write(refusal.message);
    write_range_of(app_, refusal.quantity, refusal.lower, refusal.upper);
  }

  std::optional<PathRefusalKind> refused() const { return refused_; }

 private:
  App& app_;
  std::optional<PathRefusalKind> refused_;
};

// Runs a generator of paths/ on the App's store with the result-line sink;
// the kind of its refusal, if it refused the table.
template <class Generator>
std::optional<PathRefusalKind> on_result_lines(App& app, Generator generate) {
  ResultLineSink sink(app);
  PathContext ctx{app.store, sink, app.settings.XQUAL, app.settings.FP};
  generate(ctx);
  return sink.refused();
}

// After an isenthalp or isentrope with no state between the typed ends:
// where its table has rows, in the user's unit.
void write_running_range(App& app, std::optional<PathRefusalKind> refused, RangeQuantity running,
                         std::optional<ValueRange> (*range_of)(FluidStore&, double), double fixed) {
  if (refused != PathRefusalKind::NO_STATE) return;
  const std::optional<ValueRange> r = quietly(app.store, [&] { return range_of(app.store, fixed); });
  if (r) write_range_of(app, running, r->lower, r->upper);
}

}  // namespace

void ISOBAR(App& app, double TINC, double T2, double T1, double P) {
  on_result_lines(app, [&](PathContext& ctx) { ISOBAR(ctx, TINC, T2, T1, P); });
}

void ISOTHERM(App& app, bool MULT, double PINC, double P2, double P1, double T) {
  on_result_lines(app, [&](PathContext& ctx) { ISOTHERM(ctx, MULT, PINC, P2, P1, T); });
}

void ISOCHORE(App& app, double TINC, double T2, double T1, double D) {
  on_result_lines(app, [&](PathContext& ctx) { ISOCHORE(ctx, TINC, T2, T1, D); });
}

void ISENTHALP(App& app, bool MULT, double PINC, double P2, double P1, double H) {
  const auto refused = on_result_lines(app, [&](PathContext& ctx) { ISENTHALP(ctx, MULT, PINC, P2, P1, H); });
  write_running_range(app, refused, RangeQuantity::PRESSURE, pressures_of_isenthalp, H);
}

void ISENTROPE(App& app, double TINC, double T2, double T1, double S) {
  const auto refused = on_result_lines(app, [&](PathContext& ctx) { ISENTROPE(ctx, TINC, T2, T1, S); });
  write_running_range(app, refused, RangeQuantity::TEMPERATURE, temperatures_of_isentrope, S);
}

void TSATLINE(App& app, double TINC, double T2, double T1) {
  on_result_lines(app, [&](PathContext& ctx) { TSATLINE(ctx, TINC, T2, T1); });
}

void PSATLINE(App& app, bool MULT, double PINC, double P2, double P1) {
  on_result_lines(app, [&](PathContext& ctx) { PSATLINE(ctx, MULT, PINC, P2, P1); });
}

void MELTLINE(App& app, double TINC, double T2, double T1) {
  on_result_lines(app, [&](PathContext& ctx) { MELTLINE(ctx, TINC, T2, T1); });
}

void ISOPLETH(App& app, bool MULT, double PINC, double P2, double P1) {
  on_result_lines(app, [&](PathContext& ctx) { ISOPLETH(ctx, MULT, PINC, P2, P1); });
}

}  // namespace norvante
