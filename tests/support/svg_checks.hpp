#pragma once
// What the diagram tests read from an SVG document: the parsed elements
// (the test fails where the text is not well-formed), the vertices of a
// path, and the document rendered to a PNG by rsvg-convert.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/png_image.hpp"
#include "support/svg_document.hpp"

namespace norvante::testing_support {

inline std::vector<XmlElement> parsed_svg(const std::string& svg) {
  std::string why;
  const auto elements = parse_xml(svg, &why);
  EXPECT_TRUE(elements.has_value()) << why;
  if (!elements || elements->empty() || elements->front().name != "svg") {
    ADD_FAILURE() << "no <svg> root";
    return {};
  }
  return *elements;
}

// One subpath of a path's data: its vertices in pixels.
using Subpath = std::vector<std::pair<double, double>>;

// The subpaths of "M x y L x y ... M x y L ...", the command letters with
// or without a space after them, absolute coordinates only (what the
// writer emits); throws for anything else.
inline std::vector<Subpath> subpaths(const std::string& d) {
  std::vector<Subpath> out;
  std::string spaced;
  for (const char ch : d) {
    if (std::isalpha(static_cast<unsigned char>(ch)) && ch != 'e' && ch != 'E') {
      spaced += ' ';
      spaced += ch;
      spaced += ' ';
    } else {
      spaced += ch == ',' ? ' ' : ch;
    }
  }
  std::istringstream in(spaced);
  std::string command;
  while (in >> command) {
    double x = 0, y = 0;
    if (!(in >> x >> y)) throw std::runtime_error("path data without a point after " + command);
    if (command == "M") {
      out.emplace_back();
    } else if (command != "L" || out.empty()) {
      throw std::runtime_error("path command " + command + " not read");
    }
    out.back().emplace_back(x, y);
  }
  return out;
}

inline bool have_program(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// The SVG file rendered to a PNG beside it, and read back.
inline PngImage rendered(const std::filesystem::path& svg_file) {
  const std::filesystem::path png = std::filesystem::path(svg_file).replace_extension(".png");
  const std::string command = "rsvg-convert --format png -o '" + png.string() + "' '" + svg_file.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return PngImage::read(png.string());
}

inline std::filesystem::path written(const std::string& name, const std::string& text) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("norvante_diagram_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// Red, as the marks of saturated rows are filled.
inline bool reddish(Rgba p) { return p.r > 180 && p.g < 90 && p.b < 90; }
inline bool whitish(Rgba p) { return p.r > 235 && p.g > 235 && p.b > 235; }

}  // namespace norvante::testing_support
