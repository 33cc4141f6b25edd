// Every table over the whole valid range ("E" at the range prompt) for
// every shipped fluid, at fixed values spread over the range, and random
// tables on every fluid: no solver failure message, at least the two end
// rows (of a whole-range table), the running variable in increasing order,
// and every row inside the range of validity.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tables/tables_session.hpp"

namespace norvante {
namespace {

using testing_support::Column;
using testing_support::number;
using testing_support::TableRow;
using testing_support::TablesSession;

using testing_support::SHIPPED;

struct Sweep {
  std::string name;
  std::vector<std::string> lines;  // menu answer, fixed value, range
  Column running;
};

// The tables of a fluid at fixed values spread over its range; the
// pressure-stepped ones also with the increment "W", since "E" (100 user
// units) leaves a single row where the range ends below it.
std::vector<Sweep> sweeps(const Component& c) {
  using testing_support::COL_P;
  using testing_support::COL_T;
  std::vector<Sweep> out;
  const auto pressure_stepped = [&](const std::string& name, std::vector<std::string> lines) {
    for (const char* inc : {"E", "W"}) {
      lines.back() = inc;
      out.push_back({name + " " + inc, lines, COL_P});
    }
  };
  for (double p : {0.5 * c.PC, 2.0 * c.PC, 0.5 * (c.PMIN + c.PVTMIN)})
    out.push_back({"isobar P=" + number(p), {"1", number(p), "E"}, COL_T});
  // A hot isotherm at twice TC, or halfway from TC to TMAX where the range
  // ends below that (ammonia: TMAX 725 K, 1.79 TC).
  const double hot = 2.0 * c.TC < c.TMAX ? 2.0 * c.TC : 0.5 * (c.TC + c.TMAX);
  for (double t : {1.1 * c.TMIN, 0.5 * (c.TMIN + c.TC), hot})
    pressure_stepped("isotherm T=" + number(t), {"2", number(t), ""});
  for (double d : {0.01 * c.DC, 0.5 * c.DC, 1.5 * c.DC, 0.5 * (c.DLTMIN + c.DMAX)})
    out.push_back({"isochore D=" + number(d), {"3", number(d), "E"}, COL_T});
  for (double f : {0.02, 0.1, 0.3, 0.6}) {
    const double h = c.HLMIN + f * (c.HTXPMN - c.HLMIN);
    pressure_stepped("isenthalp H=" + number(h), {"4", number(h), ""});
    const double s = c.SLMIN + f * (c.STXPMN - c.SLMIN);
    out.push_back({"isentrope S=" + number(s), {"5", number(s), "E"}, COL_T});
  }
  out.push_back({"saturation on T", {"6", "E"}, COL_T});
  pressure_stepped("saturation on P", {"7", ""});
  if (c.IMELT != 0) out.push_back({"melting line", {"8", "E"}, COL_T});
  pressure_stepped("quality 0.5", {"9", "0.5", ""});
  return out;
}

// Runs one table in a session of its own: no line of the output file but
// result rows (a solver failure message would be one), at least `least`
// rows, the running variable never falling, every row in the range.
void expect_clean_table(const char* fluid, const Sweep& sw, std::size_t least) {
  SCOPED_TRACE(std::string(fluid) + ": " + sw.name);
  TablesSession session(fluid);
  const Component& c = session.comp();
  std::vector<std::string> lines = sw.lines;
  lines.push_back("0");
  if (!session.run(lines)) return;
  std::vector<std::string> others;
  const std::vector<TableRow> rows = session.rows(&others);
  for (const std::string& o : others) ADD_FAILURE() << "not a result row: [" << o << "]";
  if (rows.size() < least) {
    const std::string& screen = session.screen();
    ADD_FAILURE() << rows.size() << " rows:\n" << screen.substr(screen.size() > 3000 ? screen.size() - 3000 : 0);
    return;
  }
  double previous = -1e300;
  for (const TableRow& r : rows) {
    const double x = r[sw.running];
    EXPECT_GE(x, previous - r.field(sw.running).half_unit) << r.text;
    previous = x;
    EXPECT_LE(r[testing_support::COL_T], c.TMAX + r.field(testing_support::COL_T).half_unit) << r.text;
    EXPECT_GE(r[testing_support::COL_T], c.TMIN - r.field(testing_support::COL_T).half_unit) << r.text;
    EXPECT_LE(r[testing_support::COL_P], c.PMAX + r.field(testing_support::COL_P).half_unit) << r.text;
    EXPECT_LE(r[testing_support::COL_D], c.DMAX + r.field(testing_support::COL_D).half_unit) << r.text;
  }
}

class WholeRange : public ::testing::TestWithParam<const char*> {};

TEST_P(WholeRange, EveryTableRunsWithoutFailure) {
  TablesSession probe(GetParam());
  for (const Sweep& sw : sweeps(probe.comp())) {
    // A pressure table of increment "E" may end within its first step.
    const std::size_t least = sw.name.back() == 'E' && sw.running == testing_support::COL_P ? 1 : 2;
    expect_clean_table(GetParam(), sw, least);
  }
}

// Random tables: any of the nine, at a fixed value anywhere in the range,
// over a range typed anywhere (start and end in either order, inside or
// beyond the limits), added or multiplied steps.  The generator is seeded,
// so the cases are the same at every run.
class RandomTables : public ::testing::TestWithParam<const char*> {};

// A uniform number in [0, 1) from 53 bits of the generator.
double uniform(std::mt19937_64& rng) { return static_cast<double>(rng() >> 11) * 0x1.0p-53; }
double log_uniform(std::mt19937_64& rng, double a, double b) { return a * std::pow(b / a, uniform(rng)); }

Sweep random_table(std::mt19937_64& rng, const Component& c) {
  using testing_support::COL_P;
  using testing_support::COL_T;
  const int key = 1 + static_cast<int>(rng() % 9);
  const bool pressure_steps = key == 2 || key == 4 || key == 7 || key == 9;
  const bool multiplied = pressure_steps && rng() % 3 == 0;
  Sweep sw{"key " + std::to_string(key), {}, pressure_steps ? COL_P : COL_T};
  if (multiplied) sw.lines.push_back("M");
  sw.lines.push_back(std::to_string(key));
  switch (key) {
    case 1: sw.lines.push_back(number(log_uniform(rng, c.PMIN, c.PMAX))); break;
    case 2: sw.lines.push_back(number(c.TMIN + uniform(rng) * (c.TMAX - c.TMIN) * (rng() % 2 ? 1 : 0.1))); break;
    case 3: sw.lines.push_back(number(log_uniform(rng, 1e-4, c.DMAX))); break;
    case 4: sw.lines.push_back(number(c.HLMIN + uniform(rng) * (c.HTXPMN - c.HLMIN))); break;
    case 5: sw.lines.push_back(number(c.SLMIN + uniform(rng) * (c.STXPMN - c.SLMIN))); break;
    case 9: sw.lines.push_back(number(uniform(rng))); break;
    default: break;
  }
  double a, b, inc;
  if (pressure_steps) {
    a = log_uniform(rng, 1e-7, 2 * c.PMAX);
    b = log_uniform(rng, 1e-7, 2 * c.PMAX);
    inc = multiplied ? 1 + uniform(rng) : std::fabs(b - a) / static_cast<double>(1 + rng() % 30);
  } else {
    a = uniform(rng) * 1.2 * c.TMAX;
    b = uniform(rng) * 1.2 * c.TMAX;
    inc = std::fabs(b - a) / static_cast<double>(1 + rng() % 30);
  }
  sw.lines.push_back(number(a) + " " + number(b) + " " + number(inc));
  for (std::size_t i = 0; i < sw.lines.size(); ++i) sw.name += (i == 0 ? ": " : " | ") + sw.lines[i];
  return sw;
}

TEST_P(RandomTables, RunWithoutFailure) {
  std::mt19937_64 rng(std::hash<std::string>{}(GetParam()) % 1000003);
  TablesSession probe(GetParam());
  for (int i = 0; i < 25; ++i) expect_clean_table(GetParam(), random_table(rng, probe.comp()), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedFluids, RandomTables, ::testing::ValuesIn(SHIPPED));

INSTANTIATE_TEST_SUITE_P(ShippedFluids, WholeRange, ::testing::ValuesIn(SHIPPED));

INSTANTIATE_TEST_SUITE_P(ShippedCubics, RandomTables, ::testing::ValuesIn(testing_support::SHIPPED_CUBICS));

INSTANTIATE_TEST_SUITE_P(ShippedCubics, WholeRange, ::testing::ValuesIn(testing_support::SHIPPED_CUBICS));

}  // namespace
}  // namespace norvante
