// The phase diagrams drawn: for three fluids (one with distinct bubble
// and dew lines), each kind and two unit systems, the SVG is well-formed
// (by our reader, and by xmllint where there is one) and renders to a
// picture that is not blank, and the drawn dome passes through the
// reference saturated states (tests/data/shipped_satT.tsv) and the
// critical point (shipped_fluids.tsv) at the pixels the SVG's axis
// mapping gives them: within 1.5 px of the dome's path, and on pixels of
// the dome's colour in the PNG.  Isobars pass through the reference
// single-phase states at their pressure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/diagram_checks.hpp"
#include "diagram/phase_diagrams.hpp"
#include "diagram/plot.hpp"
#include "norvante/norvante.hpp"
#include "support/png_image.hpp"
#include "support/svg_checks.hpp"
#include "support/svg_document.hpp"

namespace {

using norvante::Fluid;
using norvante::UnitSystem;
using norvante::Units;
using norvante::diagram::DiagramKind;
using namespace norvante::testing_support;


struct DiagramCase {
  const char* fluid;  // the reference files' name
  DiagramKind kind;
  bool engineering;
};

std::string case_name(const ::testing::TestParamInfo<DiagramCase>& info) {
  return std::string(info.param.fluid) + "_" + std::string(norvante::diagram::diagram_kind_name(info.param.kind)) +
         (info.param.engineering ? "_engineering" : "_si");
}

std::vector<DiagramCase> all_cases() {
  std::vector<DiagramCase> cases;
  for (const char* fluid : {"Nitrogen", "Water", "Air"}) {
    for (const DiagramKind kind : {DiagramKind::PH, DiagramKind::TS, DiagramKind::PT, DiagramKind::TRHO}) {
      for (const bool engineering : {false, true}) cases.push_back({fluid, kind, engineering});
    }
  }
  return cases;
}

// A reference point that the dome should pass: in the diagram's units,
// and the class of the path that should pass it.
struct Expected {
  double x, y;
  std::string path_class;
  std::string what;
};

// The saturated states of a reference row on the diagram: the liquid
// (bubble) and vapour (dew) sides.
std::vector<Expected> saturated_points(const Row& row, DiagramKind kind, const UnitConversion& u, bool distinct) {
  const std::string liquid = distinct ? "bubble" : "saturation", vapor = distinct ? "dew" : "saturation";
  const double T = row["T_K"];
  const std::string at = "T = " + std::to_string(T) + " K";
  switch (kind) {
    case DiagramKind::PH:
      return {{u.H(row["HL"]), u.P(row["Pbubble_MPa"]), liquid, "liquid " + at},
              {u.H(row["HV"]), u.P(row["Pdew_MPa"]), vapor, "vapour " + at}};
    case DiagramKind::TS:
      return {{u.S(row["SL"]), u.T(T), liquid, "liquid " + at}, {u.S(row["SV"]), u.T(T), vapor, "vapour " + at}};
    case DiagramKind::PT:
      return {{u.T(T), u.P(row["Pbubble_MPa"]), liquid, "bubble " + at}, {u.T(T), u.P(row["Pdew_MPa"]), vapor, "dew " + at}};
    case DiagramKind::TRHO:
      return {{u.D(row["DL_mol_dm3"]), u.T(T), liquid, "liquid " + at},
              {u.D(row["DV_mol_dm3"]), u.T(T), vapor, "vapour " + at}};
  }
  return {};
}

// The critical point where the reference gives both coordinates.
std::vector<Expected> critical_points(const Row& fluid, DiagramKind kind, const UnitConversion& u, bool distinct) {
  const std::string path = distinct ? "bubble" : "saturation";
  if (kind == DiagramKind::PT) return {{u.T(fluid["Tcrit"]), u.P(fluid["pcrit"]), path, "critical point"}};
  if (kind == DiagramKind::TRHO) return {{u.D(fluid["rhocrit"]), u.T(fluid["Tcrit"]), path, "critical point"}};
  return {};
}

struct Rgb {
  int r, g, b;
};

Rgb colour_of(const std::string& hex) {
  const long v = std::strtol(hex.c_str() + 1, nullptr, 16);
  return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

// Whether a pixel near (column, row) passes the test.
template <class Test>
bool pixel_near(const PngImage& png, PixelPoint p, int radius, Test test) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = static_cast<int>(std::lround(p.first)) + dx, y = static_cast<int>(std::lround(p.second)) + dy;
      if (x < 0 || y < 0 || x >= png.width() || y >= png.height()) continue;
      if (test(png.at(x, y))) return true;
    }
  }
  return false;
}

// About the stroke's colour: the line drawn there, not the grid or the
// background.
auto of_colour(Rgb stroke) {
  return [stroke](Rgba c) { return std::abs(c.r - stroke.r) + std::abs(c.g - stroke.g) + std::abs(c.b - stroke.b) < 90; };
}

// Drawn at all: not the white background nor the light grey of the grid.
bool drawn(Rgba c) { return c.a > 0 && (c.r < 200 || c.g < 200 || c.b < 200); }

// The picture of an SVG document, by rsvg-convert.
PngImage picture_of(const std::string& svg, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "diagram_tests";
  std::filesystem::create_directories(folder);
  const std::filesystem::path svg_file = folder / (name + ".svg"), png_file = folder / (name + ".png");
  std::ofstream(svg_file, std::ios::binary) << svg;
  const std::string convert = "rsvg-convert -o '" + png_file.string() + "' '" + svg_file.string() + "'";
  if (std::system(convert.c_str()) != 0) throw std::runtime_error("failed: " + convert);
  // A second reader of XML, where there is one.
  if (have_program("xmllint")) {
    EXPECT_EQ(std::system(("xmllint --noout '" + svg_file.string() + "'").c_str()), 0) << svg_file;
  }
  return PngImage::read(png_file.string());
}

Units units_of(bool engineering) { return Units::system(engineering ? UnitSystem::ENGINEERING : UnitSystem::SI_MOLAR); }

class PhaseDiagramDrawn : public ::testing::TestWithParam<DiagramCase> {};

TEST_P(PhaseDiagramDrawn, DomeThroughTheReferenceSaturatedStatesOnSvgAndPng) {
  const DiagramCase c = GetParam();
  Fluid fluid = Fluid::load(c.fluid, units_of(c.engineering));
  const norvante::diagram::Plot plot = norvante::diagram::phase_diagram(fluid, c.kind);
  const std::string svg = norvante::diagram::render_svg(plot);

  std::string why;
  const auto elements = parse_xml(svg, &why);
  ASSERT_TRUE(elements) << why;
  ASSERT_EQ(elements->front().name, "svg");
  const SvgMapping map = SvgMapping::of(elements->front());

  const std::vector<Row> fluid_rows = rows_of_fluid("shipped_fluids.tsv", c.fluid);
  ASSERT_EQ(fluid_rows.size(), 1u);
  const UnitConversion u{c.engineering, fluid_rows[0]["M"]};
  const bool distinct = std::string(c.fluid) == "Air";

  std::vector<Expected> expected = critical_points(fluid_rows[0], c.kind, u, distinct);
  const std::vector<Row> saturated = rows_of_fluid("shipped_satT.tsv", c.fluid);
  ASSERT_FALSE(saturated.empty());
  for (const Row& row : saturated) {
    for (const Expected& e : saturated_points(row, c.kind, u, distinct)) expected.push_back(e);
  }

  // The picture as a reader sees it, and the lines alone (no labels and
  // markers over them), where the dome's own colour must show.
  norvante::diagram::Plot lines_only = plot;
  lines_only.markers.clear();
  for (auto& curve : lines_only.curves) curve.label.clear();
  const PngImage png = picture_of(svg, case_name({c, 0}));
  const PngImage lines_png = picture_of(norvante::diagram::render_svg(lines_only), case_name({c, 0}) + "_lines");
  EXPECT_EQ(png.width(), std::stoi(elements->front().attributes.at("width")));
  EXPECT_EQ(png.height(), std::stoi(elements->front().attributes.at("height")));
  long drawn_pixels = 0;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) drawn_pixels += drawn(png.at(x, y));
  }
  EXPECT_GT(drawn_pixels, png.width() * png.height() / 50) << "the picture is nearly blank";

  int inside = 0;
  for (const Expected& e : expected) {
    const PixelPoint p = map.pixel(e.x, e.y);
    // Points beyond the axes (the vapour of the lowest rows below the
    // pressure axis) are not drawn.
    if (!(p.first > map.left + 2 && p.first < map.left + map.width - 2 && p.second > map.top + 2 &&
          p.second < map.top + map.height - 2)) {
      continue;
    }
    ++inside;
    const auto paths = elements_named(*elements, "path", e.path_class);
    ASSERT_EQ(paths.size(), 1u) << "one path of class " << e.path_class;
    const std::vector<Subpath> lines = subpaths(paths[0].attributes.at("d"));
    EXPECT_LE(distance_to(lines, p), 1.5) << e.what << " at (" << e.x << ", " << e.y << ") px (" << p.first << ", "
                                           << p.second << ")";
    EXPECT_TRUE(pixel_near(lines_png, p, 2, of_colour(colour_of(paths[0].attributes.at("stroke")))))
        << e.what << ": no pixel of the " << e.path_class << " line near px (" << p.first << ", " << p.second << ")";
    EXPECT_TRUE(pixel_near(png, p, 2, drawn)) << e.what << ": nothing drawn near px (" << p.first << ", " << p.second << ")";
  }
  // Most of the nine rows' states, both sides, lie in the picture.
  EXPECT_GE(inside, 12);
}

INSTANTIATE_TEST_SUITE_P(ThreeFluidsEachKindTwoUnitSystems, PhaseDiagramDrawn, ::testing::ValuesIn(all_cases()),
                         case_name);

// The isobars of the T-s and T-rho diagrams pass through the reference
// states at their pressure (tests/data/diagram_isobar_states.tsv).
struct IsobarCase {
  const char* fluid;
  DiagramKind kind;
  bool engineering;
};

class IsobarsDrawn : public ::testing::TestWithParam<IsobarCase> {};

TEST_P(IsobarsDrawn, ThroughTheReferenceStatesAtTheirPressure) {
  const IsobarCase c = GetParam();
  Fluid fluid = Fluid::load(c.fluid, units_of(c.engineering));
  const norvante::diagram::Plot plot = norvante::diagram::phase_diagram(fluid, c.kind);
  const std::string svg = norvante::diagram::render_svg(plot);
  const auto elements = parse_xml(svg);
  ASSERT_TRUE(elements);
  const SvgMapping map = SvgMapping::of(elements->front());
  const UnitConversion u{c.engineering, rows_of_fluid("shipped_fluids.tsv", c.fluid).at(0)["M"]};

  // The isobars in document order are the plot's, with their labels.
  const auto paths = elements_named(*elements, "path", "isobar");
  std::vector<const norvante::diagram::Curve*> isobars;
  for (const norvante::diagram::Curve& curve : plot.curves) {
    if (curve.kind == norvante::diagram::CurveKind::ISOBAR && !curve.points.empty()) isobars.push_back(&curve);
  }
  ASSERT_EQ(paths.size(), isobars.size());

  int checked = 0;
  for (const Row& row : rows_of_fluid("diagram_isobar_states.tsv", c.fluid)) {
    // The label names the pressure in the diagram's unit, as a round number.
    char text[32];
    std::snprintf(text, sizeof text, "P=%.4g ", u.P(row["P_MPa"]));
    const PixelPoint p = c.kind == DiagramKind::TS ? map.pixel(u.S(row["S"]), u.T(row["T_K"]))
                                                   : map.pixel(u.D(row["D_mol_dm3"]), u.T(row["T_K"]));
    if (!(p.first > map.left && p.first < map.left + map.width && p.second > map.top &&
          p.second < map.top + map.height)) {
      continue;
    }
    for (std::size_t i = 0; i < isobars.size(); ++i) {
      if (isobars[i]->label.rfind(text, 0) != 0) continue;
      ++checked;
      EXPECT_LE(distance_to(subpaths(paths[i].attributes.at("d")), p), 1.5)
          << isobars[i]->label << " at T = " << row["T_K"] << " K";
    }
  }
  EXPECT_GE(checked, 4) << "isobars at the reference pressures";
}

INSTANTIATE_TEST_SUITE_P(NitrogenAndWater, IsobarsDrawn,
                         ::testing::Values(IsobarCase{"Nitrogen", DiagramKind::TS, false},
                                           IsobarCase{"Nitrogen", DiagramKind::TRHO, false},
                                           IsobarCase{"Water", DiagramKind::TS, false},
                                           IsobarCase{"Water", DiagramKind::TRHO, false}));

// The axis titles name the quantity and its unit as the unit system
// names it; engineering units put degrees Fahrenheit and psia on the axes.
struct TitleCase {
  DiagramKind kind;
  bool engineering;
  const char* x_title;
  const char* y_title;
};

class AxisTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(AxisTitles, CarryTheUnitNames) {
  const TitleCase c = GetParam();
  Fluid fluid = Fluid::load("nitrogen", units_of(c.engineering));
  const norvante::diagram::Plot plot = norvante::diagram::phase_diagram(fluid, c.kind);
  EXPECT_EQ(plot.x.title, c.x_title);
  EXPECT_EQ(plot.y.title, c.y_title);
  const auto elements = parse_xml(norvante::diagram::render_svg(plot));
  ASSERT_TRUE(elements);
  const auto titles = elements_named(*elements, "text", "axis-title");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0].text + "|" + titles[1].text, std::string(c.x_title) + "|" + c.y_title);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, AxisTitles,
    ::testing::Values(TitleCase{DiagramKind::PH, false, "Enthalpy [J/mol]", "Pressure [MPa]"},
                      TitleCase{DiagramKind::TS, false, "Entropy [J/mol-K]", "Temperature [K]"},
                      TitleCase{DiagramKind::PT, false, "Temperature [K]", "Pressure [MPa]"},
                      TitleCase{DiagramKind::TRHO, false, "Density [mol/dm3]", "Temperature [K]"},
                      TitleCase{DiagramKind::PH, true, "Enthalpy [Btu/lbm]", "Pressure [psia]"},
                      TitleCase{DiagramKind::TS, true, "Entropy [Btu/lbm-R]", "Temperature [\u00b0F]"},
                      TitleCase{DiagramKind::PT, true, "Temperature [\u00b0F]", "Pressure [psia]"},
                      TitleCase{DiagramKind::TRHO, true, "Density [lbm/ft3]", "Temperature [\u00b0F]"}));

// Title and subtitle: the fluid with the kind, and the reference of the
// equation of state as the fluid's information gives it.
TEST(PhaseDiagramTitles, FluidKindAndTheEquationsReference) {
  Fluid fluid = Fluid::load("water");
  const norvante::diagram::Plot plot = norvante::diagram::phase_diagram(fluid, DiagramKind::PH);
  EXPECT_EQ(plot.title, "Water: pressure-enthalpy diagram");
  EXPECT_NE(plot.subtitle.find("Wagner, W., Pruss, A., The IAPWS formulation 1995"), std::string::npos) << plot.subtitle;
}

// Air has a bubble and a dew line and no states of a given quality: no
// quality lines; nitrogen has the nine quality lines 0.1 ... 0.9 and one
// saturation line.
TEST(PhaseDiagramCurves, BubbleAndDewLinesApartOnlyWhereTheFluidHasThem) {
  const auto count = [](const norvante::diagram::Plot& plot, norvante::diagram::CurveKind kind) {
    int n = 0;
    for (const auto& curve : plot.curves) n += curve.kind == kind && !curve.points.empty();
    return n;
  };
  using norvante::diagram::CurveKind;
  Fluid air = Fluid::load("air");
  const auto air_plot = norvante::diagram::phase_diagram(air, DiagramKind::PH);
  EXPECT_EQ(count(air_plot, CurveKind::BUBBLE), 1);
  EXPECT_EQ(count(air_plot, CurveKind::DEW), 1);
  EXPECT_EQ(count(air_plot, CurveKind::SATURATION), 0);
  EXPECT_EQ(count(air_plot, CurveKind::QUALITY), 0);
  Fluid nitrogen = Fluid::load("nitrogen");
  const auto n2_plot = norvante::diagram::phase_diagram(nitrogen, DiagramKind::PH);
  EXPECT_EQ(count(n2_plot, CurveKind::SATURATION), 1);
  EXPECT_EQ(count(n2_plot, CurveKind::BUBBLE), 0);
  std::vector<std::string> labels;
  for (const auto& curve : n2_plot.curves) {
    if (curve.kind == CurveKind::QUALITY) labels.push_back(curve.label);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"x=0.1", "x=0.2", "x=0.3", "x=0.4", "x=0.5", "x=0.6", "x=0.7", "x=0.8",
                                              "x=0.9"}));
}

// On P-T an isochore starts where it leaves the saturation line: at the
// temperature where its density is saturated (the library's DSAT, a path
// apart from the T,D states the curve is drawn from), not along the line
// from the triple point.
TEST(PhaseDiagramCurves, IsochoresStartWhereTheyLeaveTheSaturationLine) {
  using norvante::diagram::CurveKind;
  for (const char* name : {"nitrogen", "water"}) {
    SCOPED_TRACE(name);
    Fluid fluid = Fluid::load(name);
    const auto plot = norvante::diagram::phase_diagram(fluid, DiagramKind::PT);
    int checked = 0;
    for (const auto& curve : plot.curves) {
      if (curve.kind != CurveKind::ISOCHORE || curve.points.empty()) continue;
      const double D = std::stod(curve.label.substr(curve.label.find('=') + 1));  // "D=20000 mol/m3"
      double lowest = HUGE_VAL;
      for (const auto& point : curve.points)
        if (std::isfinite(point.x)) lowest = std::min(lowest, point.x);
      const double T_sat = fluid.state(norvante::Input::DSAT, D).T();
      EXPECT_NEAR(lowest, T_sat, 1e-3 * (plot.x.max - plot.x.min)) << curve.label;
      ++checked;
    }
    EXPECT_GE(checked, 3);
  }
}

// The kinds by name, any case; an unknown name has none.
TEST(DiagramKinds, ByNameInAnyCase) {
  using norvante::diagram::diagram_kind_from_name;
  EXPECT_EQ(diagram_kind_from_name("Ph"), DiagramKind::PH);
  EXPECT_EQ(diagram_kind_from_name("ph"), DiagramKind::PH);
  EXPECT_EQ(diagram_kind_from_name("TS"), DiagramKind::TS);
  EXPECT_EQ(diagram_kind_from_name("pt"), DiagramKind::PT);
  EXPECT_EQ(diagram_kind_from_name("TRHO"), DiagramKind::TRHO);
  EXPECT_FALSE(diagram_kind_from_name("hs"));
  EXPECT_FALSE(diagram_kind_from_name(""));
}

}  // namespace
