#pragma once
// The rows of the reference tables in tests/data: tab-separated, a header
// row of column names, the first column the fluid, lines starting with "#"
// comments.

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvante::testing_support {

// One row of a tab-separated reference table: the fluid, every numeric
// column by its header name, and the other text columns (such as "kind").
struct Row {
  int line = 0;
  std::string fluid;
  std::map<std::string, double> value;
  std::map<std::string, std::string> text;
  double operator[](const std::string& column) const { return at(column); }
  double at(const std::string& column) const {
    const auto it = value.find(column);
    if (it == value.end()) throw std::runtime_error("no column " + column);
    return it->second;
  }
};

// The rows of tests/data/<file> (lines starting with "#" are comments).
inline std::vector<Row> read_rows(const std::string& file) {
  std::ifstream in(std::string(NORVANTE_TEST_DATA) + "/" + file);
  std::vector<Row> rows;
  std::string text;
  int number = 0;
  do {
    if (!std::getline(in, text)) return rows;
    ++number;
  } while (!text.empty() && text[0] == '#');
  std::vector<std::string> header;
  for (std::stringstream s(text); std::getline(s, text, '\t');) header.push_back(text);
  while (std::getline(in, text)) {
    ++number;
    if (text.empty() || text[0] == '#') continue;
    Row row;
    row.line = number;
    std::size_t i = 0;
    for (std::stringstream s(text); std::getline(s, text, '\t'); ++i) {
      if (i == 0) {
        row.fluid = text;
      } else if (i < header.size()) {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && *end == '\0') row.value[header[i]] = v;
        else row.text[header[i]] = text;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The rows of tests/data/<file>; a table without rows stops the test.
inline std::vector<Row> read_table(const std::string& file) {
  std::vector<Row> rows = read_rows(file);
  if (rows.empty()) throw std::runtime_error("no rows in tests/data/" + file);
  return rows;
}

// The rows of one fluid in tests/data/<file> (a file without rows stops
// the test).
inline std::vector<Row> rows_of_fluid(const std::string& file, const std::string& fluid) {
  std::vector<Row> rows;
  for (Row& r : read_table(file))
    if (r.fluid == fluid) rows.push_back(std::move(r));
  return rows;
}

}  // namespace norvante::testing_support
