/*
 * Turns a plot into one SVG document held in a string. render_svg takes the ticks and limits of
 * both axes, sizes the plot area by the subtitle's length and builds one PixelMap, through which
 * grid, curves, labels and markers are all placed, so that they agree. The helpers then append to
 * a shared Writer in turn. Their order is the paint order, since SVG draws later elements over
 * earlier ones. root must come first: it opens the svg element and defines the clip path that
 * curves and markers refer to.
 */
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "diagram/axis_mapping.hpp"
#include "diagram/axis_ticks.hpp"
#include "diagram/curve_style.hpp"
#include "diagram/plot.hpp"
#include "diagram/polyline_path.hpp"
#include "diagram/svg_text.hpp"

namespace norvante::diagram {

namespace {

// Goes into attributes unescaped, so it must hold no double quote, ampersand or less-than sign.
constexpr const char* FONT = "DejaVu Sans, Liberation Sans, Arial, sans-serif";
// Margins around the plot area [px]: room for the tick labels and the
// axis titles on the left and below, the title above.
constexpr double LEFT_MARGIN = 88, RIGHT_MARGIN = 28, BOTTOM_MARGIN = 62;
// Measured from the top of the page. Subtitle baselines fall at 47 and 61, each 15 px above the
// plot tops of 62 and 76 that render_svg chooses for one and two lines.
constexpr double TITLE_BASELINE = 28, SUBTITLE_BASELINE = 47, SUBTITLE_LINE = 14;
// The subtitle's font is about this wide per character [px].
constexpr double SUBTITLE_CHAR_WIDTH = 6.1;
// render_svg reserves height for two lines at most, so a larger count needs a larger top there
// too.
constexpr std::size_t SUBTITLE_LINES = 2;

const char* scale_name(AxisScale s) { return s == AxisScale::LOG ? "log" : "linear"; }

// The subtitle in lines of at most `width` characters, broken at blanks;
// what does not fit into SUBTITLE_LINES ends in an ellipsis.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t blank = text.find(' ', i);
    const std::string word = text.substr(i, blank == std::string::npos ? std::string::npos : blank - i);
    i = blank == std::string::npos ? text.size() : blank + 1;
    // Blanks in a row, or one at the start, give an empty word; skipping it leaves single blanks
    // between words.
    if (word.empty()) continue;
    // The 1 is the joining blank. A word longer than the width is not split but gets a line of its
    // own.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  if (lines.size() > SUBTITLE_LINES) {
    lines.resize(SUBTITLE_LINES);
    lines.back() += " \u2026";
  }
  return lines;
}

// Text is only ever appended. Each helper closes the groups it opens; the svg element alone stays
// open between calls, from root until the end of render_svg.
struct Writer {
  std::string out;
  void line(const std::string& s) {
    out += s;
    out += '\n';
  }
};

// The value is written as it stands, so pass only numbers, fixed names and style strings; free
// text has to go through xml_escaped first.
std::string attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

// The text is escaped here, so callers pass it raw; escaping it twice would show the entities. The
// extra attributes are inserted verbatim and must begin with a blank, as those from attr do.
std::string text_element(double x, double y, const std::string& text, const std::string& extra) {
  return "<text" + attr("x", px(x)) + attr("y", px(y)) + extra + ">" + xml_escaped(text) + "</text>";
}

void root(Writer& w, int width, int height, const AxisTicks& xt, const AxisTicks& yt, const Plot& plot,
          const PlotArea& a) {
  w.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // The data attributes repeat the axis limits, scales and plot rectangle at full precision, where
  // px would round to two decimals, so a reader of the document can relate pixels to axis values.
  w.line("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" + attr("width", std::to_string(width)) +
         attr("height", std::to_string(height)) +
         attr("viewBox", "0 0 " + std::to_string(width) + " " + std::to_string(height)) +
         attr("data-x-min", exact_number(xt.min)) + attr("data-x-max", exact_number(xt.max)) +
         attr("data-x-scale", scale_name(plot.x.scale)) + attr("data-y-min", exact_number(yt.min)) +
         attr("data-y-max", exact_number(yt.max)) + attr("data-y-scale", scale_name(plot.y.scale)) +
         attr("data-plot-left", exact_number(a.left)) + attr("data-plot-top", exact_number(a.top)) +
         attr("data-plot-width", exact_number(a.width)) + attr("data-plot-height", exact_number(a.height)) + ">");
  w.line("<title>" + xml_escaped(plot.title) + "</title>");
  // The id must match the url(#plot-area) references in curves and markers.
  w.line("<defs><clipPath id=\"plot-area\"><rect" + attr("x", px(a.left)) + attr("y", px(a.top)) +
         attr("width", px(a.width)) + attr("height", px(a.height)) + "/></clipPath></defs>");
  // An SVG has no background of its own. This rectangle comes before the other shapes, so it
  // covers none of them.
  w.line("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>");
}

// Grid lines, tick marks and tick labels of both axes.
void axes(Writer& w, const AxisTicks& xt, const AxisTicks& yt, const PixelMap& map) {
  const PlotArea& a = map.area;
  const double bottom = a.top + a.height, right = a.left + a.width;
  w.line("<g class=\"grid\" fill=\"none\">");
  for (const Tick& t : xt.ticks) {
    // Only x of the result is used; yt.min merely supplies a y on the axis. The y ticks do the
    // same with xt.min.
    const double x = map.to_px({t.value, yt.min}).x;
    w.line("<line" + attr("x1", px(x)) + attr("y1", px(a.top)) + attr("x2", px(x)) + attr("y2", px(bottom)) +
           attr("stroke", t.major ? "#d9d9d9" : "#efefef") + attr("stroke-width", "1") + "/>");
  }
  for (const Tick& t : yt.ticks) {
    const double y = map.to_px({xt.min, t.value}).y;
    w.line("<line" + attr("x1", px(a.left)) + attr("y1", px(y)) + attr("x2", px(right)) + attr("y2", px(y)) +
           attr("stroke", t.major ? "#d9d9d9" : "#efefef") + attr("stroke-width", "1") + "/>");
  }
  w.line("</g>");
  w.line("<g class=\"ticks\" stroke=\"#000000\" stroke-width=\"1\">");
  for (const Tick& t : xt.ticks) {
    // The label decides the length of the mark, while the major flag decides the shade of the grid
    // line. Marks run outwards from the frame.
    const double x = map.to_px({t.value, yt.min}).x, len = t.label.empty() ? 3 : 6;
    w.line("<line" + attr("x1", px(x)) + attr("y1", px(bottom)) + attr("x2", px(x)) + attr("y2", px(bottom + len)) + "/>");
  }
  for (const Tick& t : yt.ticks) {
    const double y = map.to_px({xt.min, t.value}).y, len = t.label.empty() ? 3 : 6;
    w.line("<line" + attr("x1", px(a.left - len)) + attr("y1", px(y)) + attr("x2", px(a.left)) + attr("y2", px(y)) + "/>");
  }
  w.line("</g>");
  w.line(std::string("<g class=\"tick-labels\" font-family=\"") + FONT + "\" font-size=\"12\" fill=\"#000000\">");
  for (const Tick& t : xt.ticks) {
    if (t.label.empty()) continue;
    w.line(text_element(map.to_px({t.value, yt.min}).x, bottom + 20, t.label,
                        attr("class", "x-tick") + attr("text-anchor", "middle")));
  }
  for (const Tick& t : yt.ticks) {
    if (t.label.empty()) continue;
    // The text ends 3 px beyond a 6 px tick mark. SVG places text by its baseline, so 4 px down
    // roughly centres the 12 px digits on the tick.
    w.line(text_element(a.left - 9, map.to_px({xt.min, t.value}).y + 4, t.label,
                        attr("class", "y-tick") + attr("text-anchor", "end")));
  }
  w.line("</g>");
  // Drawn after the grid, so that the frame covers grid lines falling on its edges.
  w.line("<rect class=\"frame\"" + attr("x", px(a.left)) + attr("y", px(a.top)) + attr("width", px(a.width)) +
         attr("height", px(a.height)) + " fill=\"none\" stroke=\"#000000\" stroke-width=\"1.2\"/>");
}

void titles(Writer& w, const Plot& plot, const PlotArea& a, int width, int height) {
  const std::string font = attr("font-family", FONT);
  // The plot ends 62 px above the page's lower edge and the tick labels sit 20 px below that, at
  // height - 42, so this baseline leaves them 26 px.
  w.line(text_element(a.left + a.width / 2, height - 16, plot.x.title,
                      " class=\"axis-title\"" + font + " font-size=\"14\" text-anchor=\"middle\""));
  const double yx = 22, yy = a.top + a.height / 2;
  // The rotation centre is the text's own anchor, so the title turns in place and reads upwards,
  // centred on the plot's height.
  w.line(text_element(yx, yy, plot.y.title,
                      " class=\"axis-title\"" + font + " font-size=\"14\" text-anchor=\"middle\"" +
                          attr("transform", "rotate(-90 " + px(yx) + " " + px(yy) + ")")));
  w.line(text_element(width / 2.0, TITLE_BASELINE, plot.title,
                      " class=\"title\"" + font + " font-size=\"18\" font-weight=\"bold\" text-anchor=\"middle\""));
  // Leaves 20 px free on either side and must use the same estimate as render_svg, which reserves
  // the height. A width of 800 gives 760 / 6.1, cut down to 124 characters. The width must be at
  // least 40, as the result is unsigned. An empty subtitle gives no lines.
  const auto lines = wrapped(plot.subtitle, static_cast<std::size_t>((width - 40) / SUBTITLE_CHAR_WIDTH));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    w.line(text_element(width / 2.0, SUBTITLE_BASELINE + SUBTITLE_LINE * i, lines[i],
                        " class=\"subtitle\"" + font + " font-size=\"11\" fill=\"#444444\" text-anchor=\"middle\""));
  }
}

void curves(Writer& w, const Plot& plot, const PixelMap& map) {
  // Segments are cut a little outside the plot area; the clip path then
  // trims the stroke's width at the frame.
  const PlotArea cut{map.area.left - 8, map.area.top - 8, map.area.width + 16, map.area.height + 16};
  w.line("<g class=\"curves\" clip-path=\"url(#plot-area)\" fill=\"none\" stroke-linejoin=\"round\" stroke-linecap=\"round\">");
  for (const Curve& c : plot.curves) {
    const std::string d = polyline_path(c.points, map, cut);
    // Nothing of the curve reaches the cut rectangle, so no element is written for it.
    if (d.empty()) continue;
    const LineStyle s = line_style(c.kind);
    w.line("<path" + attr("class", std::string(s.css_class)) + attr("stroke", std::string(s.stroke)) +
           attr("stroke-width", px(s.width)) + (s.dash.empty() ? "" : attr("stroke-dasharray", std::string(s.dash))) +
           attr("d", d) + "/>");
  }
  w.line("</g>");
}

// The runs of a curve's consecutive points that lie inside `bounds` [px]:
// the drawn pieces a label may sit on (a break or a stretch outside ends a
// run).
std::vector<std::vector<Point>> runs_inside(const std::vector<Point>& points, const PixelMap& map,
                                            const PlotArea& bounds) {
  // Starts with one open, empty run so that back() is valid from the first point on.
  std::vector<std::vector<Point>> runs(1);
  for (const Point& p : points) {
    if (const std::optional<Point> q = point_inside(p, map, bounds)) {
      runs.back().push_back(*q);
    } else if (!runs.back().empty()) {
      // A new run opens only after one that has points, so a long stretch outside leaves a single
      // empty run, and only as the last.
      runs.emplace_back();
    }
  }
  // With no point inside, this leaves the list itself empty, which curve_labels checks before
  // calling along.
  if (runs.back().empty()) runs.pop_back();
  return runs;
}

// The point a fraction of the way along the drawn runs' length [px]: where
// the curve's label goes.  By length, not by the count of points, since
// the sampling is dense where a curve bends (the quality lines near the
// critical point), and labels placed by count bunch there.
Point along(const std::vector<std::vector<Point>>& runs, double fraction) {
  const auto step = [](const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); };
  // Gaps between runs do not count towards the length.
  double total = 0;
  for (const auto& run : runs)
    for (std::size_t i = 1; i < run.size(); ++i) total += step(run[i - 1], run[i]);
  // With runs of 100 and 300 px and a fraction of 0.5, wanted is 200: the first run is walked
  // whole and the point lies 100 px into the second.
  const double wanted = fraction * total;
  double walked = 0;
  for (const auto& run : runs) {
    for (std::size_t i = 1; i < run.size(); ++i) {
      const double d = step(run[i - 1], run[i]);
      // Repeated points give d = 0 and are passed over, which keeps the division below valid.
      if (walked + d >= wanted && d > 0) {
        const double t = (wanted - walked) / d;  // within this segment
        return {run[i - 1].x + t * (run[i].x - run[i - 1].x), run[i - 1].y + t * (run[i].y - run[i - 1].y)};
      }
      walked += d;
    }
  }
  // Reached when the total length is zero, as with runs of one point each. Needs at least one run,
  // and a point in the first.
  return runs.front().front();
}

// How far along a curve its label sits: the lines of constant quality all
// meet at the critical point, so theirs sit near their start on the
// triple-point line, where they lie apart; the others halfway.
double label_fraction(CurveKind kind) { return kind == CurveKind::QUALITY ? 0.15 : 0.5; }

// A label along the curve's part inside the plot area, kept off the
// frame's right and top edges.
void curve_labels(Writer& w, const Plot& plot, const PixelMap& map) {
  const PlotArea& a = map.area;
  const PlotArea room{a.left + 4, a.top + 4, a.width - 8, a.height - 8};
  // With paint-order set to stroke, the white outline is drawn beneath the letters and keeps them
  // readable across curves and grid lines.
  w.line(std::string("<g class=\"curve-labels\" font-family=\"") + FONT +
         "\" font-size=\"10\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\">");
  for (const Curve& c : plot.curves) {
    if (c.label.empty()) continue;
    const std::vector<std::vector<Point>> runs = runs_inside(c.points, map, room);
    // Only the curve's own points count here: one whose segments cross the area without a point
    // inside is drawn but gets no label.
    if (runs.empty()) continue;
    const Point p = along(runs, label_fraction(c.kind));
    // Near the right edge the text ends at the point and grows leftwards instead. Near the top it
    // goes below the point, as y grows downwards.
    const bool near_right = p.x > a.left + a.width - 70, near_top = p.y < a.top + 14;
    const double x = near_right ? p.x - 4 : p.x + 4, y = near_top ? p.y + 12 : p.y - 4;
    w.line(text_element(x, y, c.label,
                        attr("class", "curve-label") + attr("fill", std::string(line_style(c.kind).stroke)) +
                            attr("text-anchor", near_right ? "end" : "start")));
  }
  w.line("</g>");
}

void marker_shape(Writer& w, const Marker& m, Point p) {
  const MarkerStyle s = marker_style(m.kind);
  const std::string paint = attr("class", std::string(s.css_class)) + attr("fill", std::string(s.fill));
  // The apex points up: with r = 4 at (100, 50) the corners are (100, 46), (104, 54) and (96, 54).
  if (m.kind == MarkerKind::TRIPLE_POINT) {
    const double r = s.radius;
    w.line("<polygon" + paint + " stroke=\"#ffffff\" stroke-width=\"1\"" +
           attr("points", px(p.x) + "," + px(p.y - r) + " " + px(p.x + r) + "," + px(p.y + r) + " " + px(p.x - r) + "," +
                              px(p.y + r)) +
           "/>");
    return;
  }
  w.line("<circle" + paint + " stroke=\"" + (m.kind == MarkerKind::ROW ? "none" : "#000000") + "\" stroke-width=\"0.8\"" +
         attr("cx", px(p.x)) + attr("cy", px(p.y)) + attr("r", px(s.radius)) + "/>");
}

void markers(Writer& w, const Plot& plot, const PixelMap& map) {
  const PlotArea& a = map.area;
  w.line("<g class=\"markers\" clip-path=\"url(#plot-area)\">");
  // Labels wait until all shapes are drawn, so that no marker covers one, and go into a group
  // without the clip path, so that the frame does not cut them. The pointers refer into
  // plot.markers, which stays unchanged meanwhile.
  std::vector<std::pair<Point, const Marker*>> labelled;
  for (const Marker& m : plot.markers) {
    const Point p = map.to_px(m.at);
    // Must precede the range test: comparisons with NaN are false, so that test would let such a
    // point through.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // The 10 px of slack keep a marker whose centre is just outside but whose shape reaches in;
    // the clip path trims the rest.
    if (p.x < a.left - 10 || p.x > a.left + a.width + 10 || p.y < a.top - 10 || p.y > a.top + a.height + 10) continue;
    marker_shape(w, m, p);
    if (!m.label.empty()) labelled.emplace_back(p, &m);
  }
  w.line("</g>");
  w.line(std::string("<g class=\"marker-labels\" font-family=\"") + FONT +
         "\" font-size=\"11\" fill=\"#000000\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\">");
  for (const auto& [p, m] : labelled) {
    const bool near_right = p.x > a.left + a.width - 90;
    w.line(text_element(near_right ? p.x - 8 : p.x + 8, p.y - 8, m->label,
                        attr("class", "marker-label") + attr("text-anchor", near_right ? "end" : "start")));
  }
  w.line("</g>");
}

}  // namespace

std::string render_svg(const Plot& plot, int width, int height) {
  const AxisTicks xt = axis_ticks(plot.x), yt = axis_ticks(plot.y);
  // Matches the line width in titles: at a page width of 800, 125 characters make 762.5 px, more
  // than 760, and there 124 is the most a line may hold.
  const bool two_line_subtitle = plot.subtitle.size() * SUBTITLE_CHAR_WIDTH > width - 40;
  const double top = plot.subtitle.empty() ? 48 : two_line_subtitle ? 76 : 62;
  // A page of 800 by 600 with a one-line subtitle gives an area 684 wide and 476 high at (88, 62).
  // The page must be larger than the margins.
  const PlotArea area{LEFT_MARGIN, top, width - LEFT_MARGIN - RIGHT_MARGIN, height - top - BOTTOM_MARGIN};
  // The limits come from the ticks, the same ones root writes out, so the data attributes describe
  // this very mapping.
  const PixelMap map{area, AxisMapping(plot.x.scale, xt.min, xt.max), AxisMapping(plot.y.scale, yt.min, yt.max)};
  Writer w;
  root(w, width, height, xt, yt, plot, area);
  axes(w, xt, yt, map);
  curves(w, plot, map);
  curve_labels(w, plot, map);
  markers(w, plot, map);
  titles(w, plot, area, width, height);
  w.line("</svg>");
  return w.out;
}

}  // namespace norvante::diagram
