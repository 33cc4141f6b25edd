// The SVG document of a plot: well-formed, its axis mapping on the root,
// ticks at their pixels, curves broken and cut as drawn, texts escaped,
// and the picture rsvg-convert renders from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "diagram/plot.hpp"
#include "support/svg_checks.hpp"

namespace norvante::diagram {
namespace {

using testing_support::elements_named;
using testing_support::parsed_svg;
using testing_support::subpaths;
using testing_support::SvgMapping;
using testing_support::XmlElement;

double number(const XmlElement& e, const char* name) { return std::stod(e.attributes.at(name)); }

// x 0 to 100 linear, y 0.1 to 1000 log: both already round, so the range
// shown is the range given.
Plot round_plot() {
  Plot p;
  p.title = "Test plot";
  p.x = {"Enthalpy [kJ/kg]", AxisScale::LINEAR, 0, 100};
  p.y = {"Pressure [MPa]", AxisScale::LOG, 0.1, 1000};
  return p;
}

struct KindClass {
  CurveKind kind;
  const char* css_class;
};

TEST(SvgWriter, EveryCurveKindIsAPathOfItsClassInAWellFormedDocument) {
  const KindClass kinds[] = {
      {CurveKind::SATURATION, "saturation"}, {CurveKind::BUBBLE, "bubble"},       {CurveKind::DEW, "dew"},
      {CurveKind::MELTING, "melting"},       {CurveKind::ISOTHERM, "isotherm"},   {CurveKind::ISOBAR, "isobar"},
      {CurveKind::ISENTROPE, "isentrope"},   {CurveKind::ISENTHALP, "isenthalp"}, {CurveKind::ISOCHORE, "isochore"},
      {CurveKind::QUALITY, "quality"},       {CurveKind::DATA, "data"},
  };
  Plot p = round_plot();
  double shift = 0;
  for (const KindClass& k : kinds) {
    p.curves.push_back({k.kind, {{10 + shift, 1}, {20 + shift, 10}}, k.css_class});
    shift += 5;
  }
  for (const MarkerKind m : {MarkerKind::CRITICAL_POINT, MarkerKind::TRIPLE_POINT, MarkerKind::SATURATED_ROW, MarkerKind::ROW})
    p.markers.push_back({m, {50, 5}, "mark"});
  const std::string svg = render_svg(p);
  const std::vector<XmlElement> all = parsed_svg(svg);
  for (const KindClass& k : kinds) EXPECT_EQ(elements_named(all, "path", k.css_class).size(), 1u) << k.css_class;
  for (const char* c : {"critical-point", "triple-point", "saturated-row", "row"}) {
    EXPECT_EQ(elements_named(all, "circle", c).size() + elements_named(all, "polygon", c).size(), 1u) << c;
  }
  if (testing_support::have_program("xmllint")) {
    const auto file = testing_support::written("kinds.svg", svg);
    EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0);
  }
}

TEST(SvgWriter, RootCarriesTheMappingThatPlacesTheCurvesVertices) {
  Plot p = round_plot();
  // On the log axis 0.1, 1, 10, 1000 lie at 0, 1/4, 2/4 and 4/4 of the height.
  p.curves.push_back({CurveKind::DATA, {{0, 0.1}, {25, 1}, {50, 10}, {100, 1000}}, ""});
  const std::vector<XmlElement> all = parsed_svg(render_svg(p, 800, 600));
  ASSERT_FALSE(all.empty());
  const SvgMapping m = SvgMapping::of(all.front());
  EXPECT_EQ(m.x_min, 0);
  EXPECT_EQ(m.x_max, 100);
  EXPECT_DOUBLE_EQ(m.y_min, 0.1);
  EXPECT_DOUBLE_EQ(m.y_max, 1000);
  EXPECT_FALSE(m.x_log);
  EXPECT_TRUE(m.y_log);
  EXPECT_GT(m.left, 0);
  EXPECT_GT(m.top, 0);
  EXPECT_LE(m.left + m.width, 800);
  EXPECT_LE(m.top + m.height, 600);
  EXPECT_GT(m.width, 400);
  EXPECT_GT(m.height, 300);

  const auto paths = elements_named(all, "path", "data");
  ASSERT_EQ(paths.size(), 1u);
  const auto parts = subpaths(paths[0].attributes.at("d"));
  ASSERT_EQ(parts.size(), 1u);
  const double fx[] = {0, 0.25, 0.5, 1}, fy[] = {0, 0.25, 0.5, 1};
  ASSERT_EQ(parts[0].size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(parts[0][i].first, m.left + m.width * fx[i], 0.01) << i;
    EXPECT_NEAR(parts[0][i].second, m.top + m.height * (1 - fy[i]), 0.01) << i;
  }
}

TEST(SvgWriter, TickLabelsAreRoundNumbersAtTheirPixels) {
  Plot p;
  p.x = {"x", AxisScale::LINEAR, 0.1, 0.7};
  p.y = {"y", AxisScale::LOG, 0.06, 4};
  const std::vector<XmlElement> all = parsed_svg(render_svg(p));
  ASSERT_FALSE(all.empty());
  const SvgMapping m = SvgMapping::of(all.front());
  const auto x_ticks = elements_named(all, "text", "x-tick");
  const std::vector<std::string> x_expected = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"};
  ASSERT_EQ(x_ticks.size(), x_expected.size());
  for (std::size_t i = 0; i < x_ticks.size(); ++i) {
    EXPECT_EQ(x_ticks[i].text, x_expected[i]);
    EXPECT_NEAR(number(x_ticks[i], "x"), m.pixel(0.1 * (i + 1), 1).first, 0.01) << i;
  }
  const auto y_ticks = elements_named(all, "text", "y-tick");
  const std::vector<std::string> y_expected = {"0.05", "0.1", "0.2", "0.5", "1", "2", "5"};
  const double y_values[] = {0.05, 0.1, 0.2, 0.5, 1, 2, 5};
  ASSERT_EQ(y_ticks.size(), y_expected.size());
  // Each label sits at its tick, shifted by the same small amount to
  // centre the text on it.
  const double shift = number(y_ticks[0], "y") - m.pixel(0.5, y_values[0]).second;
  EXPECT_LT(std::abs(shift), 6);
  for (std::size_t i = 0; i < y_ticks.size(); ++i) {
    EXPECT_EQ(y_ticks[i].text, y_expected[i]);
    EXPECT_NEAR(number(y_ticks[i], "y") - m.pixel(0.5, y_values[i]).second, shift, 0.01) << i;
  }
}

TEST(SvgWriter, TextsAreEscapedAndReadBackUnchanged) {
  Plot p = round_plot();
  p.title = "Water <H2O> & \"steam\" 'tables'";
  p.subtitle = "Reference: A & B, 25 °C, µ < 1";
  p.x.title = "Temperature [°F]";
  p.y.title = "Viscosity [µPa-s]";
  p.curves.push_back({CurveKind::ISOTHERM, {{10, 1}, {90, 10}}, "T < 5 °C & more"});
  p.markers.push_back({MarkerKind::CRITICAL_POINT, {50, 50}, "critical <point>"});
  const std::string svg = render_svg(p);
  const std::vector<XmlElement> all = parsed_svg(svg);
  std::vector<std::string> texts;
  for (const XmlElement& e : elements_named(all, "text")) texts.push_back(e.text);
  for (const std::string& t : {p.title, p.subtitle, p.x.title, p.y.title, std::string("T < 5 °C & more"),
                               std::string("critical <point>")}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  }
  EXPECT_EQ(elements_named(all, "title").at(0).text, p.title);
  EXPECT_EQ(svg.find("<H2O>"), std::string::npos);
  EXPECT_NE(svg.find("\xC2\xB5"), std::string::npos);  // µ kept as UTF-8
}

TEST(SvgWriter, BytesThatAreNotUtf8AreReplaced) {
  struct Case {
    const char* text;      // as a reference file might hold it
    const char* expected;  // as the document shows it
  };
  const Case cases[] = {
      {"M\xFCller", "M\uFFFDller"},              // Latin-1 u-umlaut
      {"a\xC3", "a\uFFFD"},                       // a sequence cut short
      {"\xC0\xAF", "\uFFFD\uFFFD"},              // an overlong '/'
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},   // a surrogate
      {"\xF0\x9F\x99\x82 \xE2\x84\x83", "\U0001F642 \u2103"},  // four and three bytes kept
      {"tab\there\x01", "tab here"},
  };
  for (const Case& c : cases) {
    Plot p = round_plot();
    p.subtitle = c.text;
    const std::string svg = render_svg(p);
    const auto subtitle = elements_named(parsed_svg(svg), "text", "subtitle");
    ASSERT_EQ(subtitle.size(), 1u) << c.expected;
    EXPECT_EQ(subtitle[0].text, c.expected);
    if (testing_support::have_program("xmllint")) {
      const auto file = testing_support::written("bytes.svg", svg);
      EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "' 2>/dev/null").c_str()), 0) << c.expected;
    }
  }
}

struct BreakCase {
  const char* what;
  AxisScale y_scale;
  std::vector<Point> points;
  std::vector<std::size_t> subpath_sizes;  // vertices in each subpath drawn
};

TEST(SvgWriter, PointsThatCannotBeDrawnBreakTheLine) {
  const double nan = std::nan("");
  const BreakCase cases[] = {
      {"NaN point", AxisScale::LINEAR, {{10, 1}, {20, 2}, {nan, nan}, {30, 3}, {40, 4}, {50, 5}}, {2, 3}},
      {"NaN y only", AxisScale::LINEAR, {{10, 1}, {20, nan}, {30, 3}, {40, 4}}, {2}},
      {"zero on a log axis", AxisScale::LOG, {{10, 1}, {20, 2}, {30, 0}, {40, 3}, {50, 4}, {60, 5}}, {2, 3}},
      {"negative on a log axis", AxisScale::LOG, {{10, -1}, {20, 2}, {30, 3}}, {2}},
      {"unbroken", AxisScale::LINEAR, {{10, 1}, {20, 2}, {30, 3}}, {3}},
  };
  for (const BreakCase& c : cases) {
    Plot p;
    p.x = {"x", AxisScale::LINEAR, 0, 100};
    p.y = {"y", c.y_scale, 1, 10};
    p.curves.push_back({CurveKind::DATA, c.points, ""});
    const auto paths = elements_named(parsed_svg(render_svg(p)), "path", "data");
    ASSERT_EQ(paths.size(), 1u) << c.what;
    std::vector<std::size_t> sizes;
    for (const auto& s : subpaths(paths[0].attributes.at("d"))) sizes.push_back(s.size());
    EXPECT_EQ(sizes, c.subpath_sizes) << c.what;
  }
}

TEST(SvgWriter, CurvesAreCutAtThePlotAreaAndClippedToIt) {
  Plot p = round_plot();
  // From inside to very far right, and a curve wholly outside.
  p.curves.push_back({CurveKind::ISOBAR, {{50, 10}, {1e300, 10}}, ""});
  p.curves.push_back({CurveKind::ISOTHERM, {{200, 10}, {300, 100}}, "outside"});
  p.markers.push_back({MarkerKind::ROW, {500, 10}, "far"});
  const std::vector<XmlElement> all = parsed_svg(render_svg(p));
  ASSERT_FALSE(all.empty());
  const SvgMapping m = SvgMapping::of(all.front());
  const auto isobar = elements_named(all, "path", "isobar");
  ASSERT_EQ(isobar.size(), 1u);
  const auto parts = subpaths(isobar[0].attributes.at("d"));
  ASSERT_EQ(parts.size(), 1u);
  ASSERT_EQ(parts[0].size(), 2u);
  EXPECT_NEAR(parts[0][0].first, m.left + m.width / 2, 0.01);
  // Cut just beyond the frame, on the same horizontal line.
  EXPECT_GT(parts[0][1].first, m.left + m.width);
  EXPECT_LT(parts[0][1].first, m.left + m.width + 20);
  EXPECT_NEAR(parts[0][1].second, m.top + m.height / 2, 0.01);
  EXPECT_TRUE(elements_named(all, "path", "isotherm").empty());
  EXPECT_TRUE(elements_named(all, "circle", "row").empty());
  for (const XmlElement& t : elements_named(all, "text", "curve-label")) EXPECT_NE(t.text, "outside");
  // The clip path is the plot area, and the curves' group uses it.
  const auto rects = elements_named(all, "rect");
  const auto clip = std::find_if(all.begin(), all.end(), [](const XmlElement& e) { return e.name == "clipPath"; });
  ASSERT_NE(clip, all.end());
  const XmlElement& clip_rect = *(clip + 1);
  EXPECT_EQ(clip_rect.name, "rect");
  EXPECT_NEAR(number(clip_rect, "x"), m.left, 0.01);
  EXPECT_NEAR(number(clip_rect, "y"), m.top, 0.01);
  EXPECT_NEAR(number(clip_rect, "width"), m.width, 0.01);
  EXPECT_NEAR(number(clip_rect, "height"), m.height, 0.01);
  const auto group = elements_named(all, "g", "curves");
  ASSERT_EQ(group.size(), 1u);
  EXPECT_EQ(group[0].attributes.at("clip-path"), "url(#" + clip->attributes.at("id") + ")");
}

TEST(SvgWriter, CurveLabelsSitAtAPointOfTheCurveInsideThePlot) {
  Plot p = round_plot();
  // Mostly outside: only (40, 10) ... (60, 10) lie inside.
  p.curves.push_back({CurveKind::ISOTHERM, {{-300, 10}, {-100, 10}, {40, 10}, {50, 10}, {60, 10}, {400, 10}}, "300 K"});
  const std::vector<XmlElement> all = parsed_svg(render_svg(p));
  ASSERT_FALSE(all.empty());
  const SvgMapping m = SvgMapping::of(all.front());
  const auto labels = elements_named(all, "text", "curve-label");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "300 K");
  const auto [x40, y10] = m.pixel(40, 10);
  const double x60 = m.pixel(60, 10).first;
  // Beside one of the inside points: within a few pixels of the line.
  EXPECT_GE(number(labels[0], "x"), x40 - 10);
  EXPECT_LE(number(labels[0], "x"), x60 + 10);
  EXPECT_NEAR(number(labels[0], "y"), y10, 14);
}

// A label sits by the curve's length, not by its count of points: a line
// sampled densely at its right end (as a quality line is near the critical
// point) has its label near its middle, and a quality line's near its
// start, where the quality lines lie apart.
TEST(SvgWriter, CurveLabelsSitByLengthAlongTheCurve) {
  struct Case {
    CurveKind kind;
    double fraction;  // of the length from the first point
  };
  for (const Case& c : {Case{CurveKind::ISOTHERM, 0.5}, Case{CurveKind::QUALITY, 0.15}}) {
    Plot p = round_plot();
    Curve line{c.kind, {{1, 10}}, "label"};
    for (int i = 0; i <= 50; ++i) line.points.push_back({89 + 0.2 * i, 10});  // dense from x = 89 to 99
    p.curves.push_back(line);
    const std::vector<XmlElement> all = parsed_svg(render_svg(p));
    ASSERT_FALSE(all.empty());
    const SvgMapping m = SvgMapping::of(all.front());
    const auto labels = elements_named(all, "text", "curve-label");
    ASSERT_EQ(labels.size(), 1u);
    // Drawn 4 px to the right of its point.
    const double left = m.pixel(1, 10).first, right = m.pixel(99, 10).first;
    EXPECT_NEAR(number(labels[0], "x") - 4, left + c.fraction * (right - left), 3.0) << c.fraction;
  }
}

// A label lies on a drawn piece of its curve: never in a break.
TEST(SvgWriter, CurveLabelsSitOnADrawnPieceNotInABreak) {
  Plot p = round_plot();
  const double nan = std::nan("");
  p.curves.push_back({CurveKind::ISOBAR, {{1, 10}, {30, 10}, {nan, nan}, {70, 10}, {99, 10}}, "label"});
  const std::vector<XmlElement> all = parsed_svg(render_svg(p));
  ASSERT_FALSE(all.empty());
  const SvgMapping m = SvgMapping::of(all.front());
  const auto labels = elements_named(all, "text", "curve-label");
  ASSERT_EQ(labels.size(), 1u);
  const double x = number(labels[0], "x") - 4;  // drawn 4 px right of its point
  EXPECT_TRUE(x <= m.pixel(30, 10).first + 0.5 || x >= m.pixel(70, 10).first - 0.5) << x;
}

TEST(SvgWriter, LongSubtitleIsWrappedIntoTheWidth) {
  Plot p = round_plot();
  std::string reference;
  for (int i = 0; i < 60; ++i) reference += "word" + std::to_string(i) + " ";
  p.subtitle = reference;
  const auto subtitles = elements_named(parsed_svg(render_svg(p, 960, 720)), "text", "subtitle");
  ASSERT_EQ(subtitles.size(), 2u);
  EXPECT_EQ(reference.rfind(subtitles[0].text, 0), 0u);  // the reference's beginning
  for (const XmlElement& s : subtitles) EXPECT_LE(s.text.size() * 6.1, 920) << s.text;
  EXPECT_NE(subtitles[1].text.find("\u2026"), std::string::npos);  // the rest cut off, marked
}

TEST(SvgWriter, RenderedMarkersLieAtTheirMappedPixels) {
  if (!testing_support::have_program("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
  Plot p = round_plot();
  p.curves.push_back({CurveKind::SATURATION, {{5, 0.2}, {50, 500}, {95, 0.2}}, ""});
  const Point rows[] = {{20, 1}, {70, 3}, {90, 200}};
  for (const Point& r : rows) p.markers.push_back({MarkerKind::SATURATED_ROW, r, ""});
  const std::string svg = render_svg(p);
  const std::vector<XmlElement> all = parsed_svg(svg);
  ASSERT_FALSE(all.empty());
  const SvgMapping m = SvgMapping::of(all.front());
  const testing_support::PngImage image = testing_support::rendered(testing_support::written("markers.svg", svg));
  ASSERT_EQ(image.width(), 960);
  ASSERT_EQ(image.height(), 720);
  for (const Point& r : rows) {
    const auto [x, y] = m.pixel(r.x, r.y);
    EXPECT_TRUE(testing_support::reddish(image.at(static_cast<int>(x), static_cast<int>(y)))) << r.x << " " << r.y;
    // The mark is small: 15 px away the picture is background again.
    EXPECT_FALSE(testing_support::reddish(image.at(static_cast<int>(x) + 15, static_cast<int>(y)))) << r.x;
  }
  // The dome's apex (50, 500) is drawn black.
  const auto [ax, ay] = m.pixel(50, 500);
  const testing_support::Rgba apex = image.at(static_cast<int>(std::lround(ax)), static_cast<int>(std::lround(ay)));
  EXPECT_LT(apex.r + apex.g + apex.b, 3 * 100);
  // Outside the frame, the margins are white.
  EXPECT_TRUE(testing_support::whitish(image.at(static_cast<int>(m.left + m.width) + 10, static_cast<int>(m.top + 30))));
}

}  // namespace
}  // namespace norvante::diagram
