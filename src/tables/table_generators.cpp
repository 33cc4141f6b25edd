#include "tables/table_generators.hpp"

#include <string_view>

#include "output/result_line.hpp"
#include "paths/table_generators.hpp"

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

  void refuse(const PathRefusal& refusal) override { app_.console.write(refusal.message); }

 private:
  App& app_;
};

// Runs a generator of paths/ on the App's store with the result-line sink.
template <class Generator>
void on_result_lines(App& app, Generator generate) {
  ResultLineSink sink(app);
  PathContext ctx{app.store, sink, app.settings.XQUAL, app.settings.FP};
  generate(ctx);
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
  on_result_lines(app, [&](PathContext& ctx) { ISENTHALP(ctx, MULT, PINC, P2, P1, H); });
}

void ISENTROPE(App& app, double TINC, double T2, double T1, double S) {
  on_result_lines(app, [&](PathContext& ctx) { ISENTROPE(ctx, TINC, T2, T1, S); });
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
