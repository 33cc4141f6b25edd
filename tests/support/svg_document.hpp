#pragma once
// An SVG document read back for checks: whether it is well-formed XML
// (a small checker of tags, attributes, entities and nesting), its
// elements with their attributes, and the axis mapping its root element
// documents: data-x-min, data-x-max, data-x-scale ("linear" or "log"),
// the same for y, and the plot area data-plot-left, -top, -width, -height.

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvante::testing_support {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;  // values with the entities resolved
  std::string text;                               // the character data directly inside
};

namespace svg_detail {

inline bool name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Character data with its entities resolved; none where an '&' starts no
// known entity or a '<' stands in it.
inline std::optional<std::string> resolved(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') return std::nullopt;
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const std::size_t semi = s.find(';', i);
    if (semi == std::string_view::npos) return std::nullopt;
    const std::string_view entity = s.substr(i + 1, semi - i - 1);
    if (entity == "amp") out += '&';
    else if (entity == "lt") out += '<';
    else if (entity == "gt") out += '>';
    else if (entity == "quot") out += '"';
    else if (entity == "apos") out += '\'';
    else return std::nullopt;
    i = semi;
  }
  return out;
}

}  // namespace svg_detail

// The elements in document order; none when the text is not well-formed:
// one root element, every tag closed in order, attributes name="value"
// each once, only the five predefined entities.  `why` says what was wrong.
inline std::optional<std::vector<XmlElement>> parse_xml(std::string_view s, std::string* why = nullptr) {
  using namespace svg_detail;
  auto fail = [&](const std::string& what, std::size_t at) -> std::optional<std::vector<XmlElement>> {
    if (why) *why = what + " at byte " + std::to_string(at);
    return std::nullopt;
  };
  std::vector<XmlElement> elements;
  std::vector<std::pair<std::string, std::size_t>> open;  // name, index in elements
  int roots = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      const std::size_t next = s.find('<', i);
      const std::string_view text = s.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
      const auto t = resolved(text);
      if (!t) return fail("bad character data", i);
      if (open.empty() && t->find_first_not_of(" \t\r\n") != std::string::npos) return fail("text outside the root", i);
      if (!open.empty()) elements[open.back().second].text += *t;
      i = next == std::string_view::npos ? s.size() : next;
      continue;
    }
    if (s.substr(i, 5) == "<?xml") {
      if (i != 0) return fail("declaration not first", i);
      const std::size_t end = s.find("?>", i);
      if (end == std::string_view::npos) return fail("declaration not closed", i);
      i = end + 2;
      continue;
    }
    if (s.substr(i, 4) == "<!--") {
      const std::size_t end = s.find("-->", i);
      if (end == std::string_view::npos) return fail("comment not closed", i);
      i = end + 3;
      continue;
    }
    const bool closing = s.substr(i, 2) == "</";
    std::size_t j = i + (closing ? 2 : 1);
    const std::size_t name_begin = j;
    while (j < s.size() && name_char(s[j])) ++j;
    const std::string name(s.substr(name_begin, j - name_begin));
    if (name.empty()) return fail("tag without a name", i);
    if (closing) {
      while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
      if (j >= s.size() || s[j] != '>') return fail("bad end tag", i);
      if (open.empty() || open.back().first != name) return fail("end tag </" + name + "> does not match", i);
      open.pop_back();
      i = j + 1;
      continue;
    }
    XmlElement element{name, {}, {}};
    bool empty_element = false;
    while (true) {
      const std::size_t before = j;
      while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
      if (j >= s.size()) return fail("tag not closed", i);
      if (s[j] == '>') break;
      if (s.substr(j, 2) == "/>") {
        empty_element = true;
        ++j;
        break;
      }
      if (j == before) return fail("attributes not separated", j);
      const std::size_t attr_begin = j;
      while (j < s.size() && name_char(s[j])) ++j;
      const std::string attr(s.substr(attr_begin, j - attr_begin));
      if (attr.empty() || j + 1 >= s.size() || s[j] != '=' || (s[j + 1] != '"' && s[j + 1] != '\'')) {
        return fail("bad attribute", attr_begin);
      }
      const char quote = s[j + 1];
      const std::size_t value_end = s.find(quote, j + 2);
      if (value_end == std::string_view::npos) return fail("attribute value not closed", j);
      const auto value = resolved(s.substr(j + 2, value_end - j - 2));
      if (!value) return fail("bad attribute value", j);
      if (!element.attributes.emplace(attr, *value).second) return fail("attribute " + attr + " twice", attr_begin);
      j = value_end + 1;
    }
    if (open.empty() && ++roots > 1) return fail("a second root element", i);
    elements.push_back(std::move(element));
    if (!empty_element) open.emplace_back(name, elements.size() - 1);
    i = j + 1;
  }
  if (!open.empty()) return fail("<" + open.back().first + "> not closed", s.size());
  if (roots != 1) return fail("no root element", 0);
  return elements;
}

// The place of data points in the picture, from the root's attributes.
struct SvgMapping {
  double x_min = 0, x_max = 1, y_min = 0, y_max = 1;
  bool x_log = false, y_log = false;
  double left = 0, top = 0, width = 0, height = 0;  // [px]

  // The pixel (column, row) of the data point.
  std::pair<double, double> pixel(double x, double y) const {
    const auto u = [](double v, bool log) { return log ? std::log10(v) : v; };
    const double fx = (u(x, x_log) - u(x_min, x_log)) / (u(x_max, x_log) - u(x_min, x_log));
    const double fy = (u(y, y_log) - u(y_min, y_log)) / (u(y_max, y_log) - u(y_min, y_log));
    return {left + width * fx, top + height * (1 - fy)};
  }

  // Throws std::out_of_range when an attribute is missing.
  static SvgMapping of(const XmlElement& root) {
    const auto number = [&](const char* name) { return std::strtod(root.attributes.at(name).c_str(), nullptr); };
    SvgMapping m;
    m.x_min = number("data-x-min");
    m.x_max = number("data-x-max");
    m.y_min = number("data-y-min");
    m.y_max = number("data-y-max");
    m.x_log = root.attributes.at("data-x-scale") == "log";
    m.y_log = root.attributes.at("data-y-scale") == "log";
    m.left = number("data-plot-left");
    m.top = number("data-plot-top");
    m.width = number("data-plot-width");
    m.height = number("data-plot-height");
    return m;
  }
};

// The elements of the document with this name and, if given, this class.
inline std::vector<XmlElement> elements_named(const std::vector<XmlElement>& all, std::string_view name,
                                              std::string_view css_class = {}) {
  std::vector<XmlElement> out;
  for (const XmlElement& e : all) {
    if (e.name != name) continue;
    if (!css_class.empty()) {
      const auto c = e.attributes.find("class");
      if (c == e.attributes.end() || c->second != css_class) continue;
    }
    out.push_back(e);
  }
  return out;
}

}  // namespace norvante::testing_support
