// Checks a program's output against expected rows.
//
//   check_rows <expected file> <output file> [relative tolerance, default 1e-8]
//
// Every expected row must appear as a line of the output, in the order of
// the expected rows: the same number of blank-separated tokens, words
// equal, numbers equal within the relative tolerance, "*" standing for
// any token.  Lines of the expected
// file that are blank or start with "#" are comments.  The output may hold
// other lines too.  Exit status 0 when every row is found, 1 otherwise
// (each missing row is listed with the output lines nearest to it).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

Tokens split(const std::string& line) {
  Tokens tokens;
  std::istringstream in(line);
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

std::optional<double> number(const std::string& token) {
  double value = 0;
  const char* end = token.data() + token.size();
  const auto [ptr, error] = std::from_chars(token.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The largest relative difference of the numbers of a row of the same
// shape, or none when a word differs.
std::optional<double> difference(const Tokens& expected, const Tokens& actual) {
  if (expected.size() != actual.size()) return std::nullopt;
  double worst = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == "*") continue;
    const auto e = number(expected[i]);
    const auto a = number(actual[i]);
    if (!e || !a) {
      if (expected[i] != actual[i]) return std::nullopt;
      continue;
    }
    if (*e == *a) continue;
    worst = std::max(worst, std::abs(*a - *e) / std::max(std::abs(*e), std::abs(*a)));
  }
  return worst;
}

std::vector<std::string> read_lines(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "check_rows: cannot read " << path << "\n";
    std::exit(2);
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: check_rows <expected file> <output file> [relative tolerance]\n";
    return 2;
  }
  const double tolerance = argc == 4 ? std::atof(argv[3]) : 1e-8;
  const auto output = read_lines(argv[2]);
  int rows = 0, missing = 0;
  std::size_t next = 0;  // the output line after the last row found
  for (const auto& line : read_lines(argv[1])) {
    const Tokens expected = split(line);
    if (expected.empty() || expected[0][0] == '#') continue;
    ++rows;
    bool found = false;
    std::vector<std::pair<double, std::string>> near;
    for (std::size_t i = next; i < output.size(); ++i) {
      const auto diff = difference(expected, split(output[i]));
      if (!diff) continue;
      if (*diff <= tolerance) {
        found = true;
        next = i + 1;
        break;
      }
      near.emplace_back(*diff, output[i]);
    }
    if (found) continue;
    ++missing;
    std::cout << "missing row (after output line " << next << "): " << line << "\n";
    std::sort(near.begin(), near.end());
    for (std::size_t i = 0; i < near.size() && i < 3; ++i)
      std::cout << "  nearest (relative difference " << near[i].first << "): " << near[i].second << "\n";
  }
  if (rows == 0) {
    std::cout << "check_rows: " << argv[1] << " has no rows\n";
    return 1;
  }
  std::cout << rows - missing << " of " << rows << " rows found\n";
  return missing == 0 ? 0 : 1;
}
