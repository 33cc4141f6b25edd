// The command line's calc on many threads gives the output of one thread,
// byte for byte, rows in input order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"

namespace norvante::cli {
namespace {

struct CalcRun {
  int status = -1;
  std::string out, err;
};

CalcRun calc(const std::vector<std::string>& args, const std::string& input) {
  std::vector<const char*> argv = {"norvante", "calc"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  CalcRun r;
  r.status = run_command_line(static_cast<int>(argv.size()), argv.data(), in, out, err, false);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// 10 000 rows of P, H across the range of nitrogen (MPa, J/mol): liquid,
// vapour, supercritical and two-phase states, with rows out of range and
// rows that are not numbers among them.
std::string ph_rows(int count) {
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> log_p(std::log(1e-3), std::log(3000.0)), h(-5000.0, 40000.0);
  std::string text = "# P MPa, H J/mol\nP,H\n";
  char line[64];
  for (int i = 0; i < count; ++i) {
    if (i % 997 == 5) {
      text += "abc,1\n";
      continue;
    }
    std::snprintf(line, sizeof line, "%.17g,%.17g\n", std::exp(log_p(random)), h(random));
    text += line;
  }
  return text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CalcThreads, EightThreadsWriteWhatOneThreadWrites) {
  constexpr int ROWS = 10000;
  const std::string input = ph_rows(ROWS);
  const std::vector<std::string> common = {"nitrogen", "PH", "--props", "all", "--saturation", "--quiet"};
  std::vector<std::string> one = common, eight = common;
  for (const char* a : {"--threads", "1"}) one.push_back(a);
  for (const char* a : {"--threads", "8"}) eight.push_back(a);
  const CalcRun r1 = calc(one, input);
  const CalcRun r8 = calc(eight, input);
  EXPECT_EQ(r1.status, EXIT_SOME_REJECTED) << r1.err;  // the "abc" rows and those out of range
  EXPECT_EQ(r8.status, r1.status);
  EXPECT_EQ(r1.err, "");
  ASSERT_EQ(r8.out, r1.out);

  // One record per input row after the header, in input order: each
  // record starts with the row's own two values.
  const std::vector<std::string> in = lines_of(input), out = lines_of(r1.out);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(ROWS) + 1);
  for (std::size_t i = 0; i < static_cast<std::size_t>(ROWS); ++i) {
    const std::string& row = in[i + 2];  // past the comment and the header
    ASSERT_EQ(out[i + 1].compare(0, row.size() + 1, row + ","), 0) << "record " << i + 1 << ": " << out[i + 1];
  }
  // Both kinds of state are among them.
  EXPECT_NE(r1.out.find(",two-phase,"), std::string::npos);
  EXPECT_NE(r1.out.find(",liquid,"), std::string::npos);
  EXPECT_NE(r1.out.find(",not a number: abc"), std::string::npos);
}

}  // namespace
}  // namespace norvante::cli
