// The built program on the shipped cubic reference files: the fluid typed
// by name, a single point from P and T, and the saturation table over the
// whole range, without a solver message; every printed state lies on the
// cubic written out from its definition, and the saturated rows have equal
// Gibbs energies.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/cubic_closed_form.hpp"
#include "support/program_run.hpp"
#include "support/shipped_fluid.hpp"
#include "tables/tables_session.hpp"

namespace norvante {
namespace {

using testing_support::Field;
using testing_support::parse_field;

// A printed result line: its label and its fields P, T, D, H, S, Cv, W.
struct Printed {
  std::string label;
  std::vector<Field> fields;
};

std::vector<Printed> result_lines(const std::string& out) {
  std::vector<Printed> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 79) continue;  // a 9-character label and 7 fields of 10
    Printed p{line.substr(0, 9), {}};
    for (std::size_t at = 9; at + 10 <= line.size(); at += 10) p.fields.push_back(parse_field(line.substr(at, 10)));
    bool numbers = p.fields.size() == 7;
    for (const Field& f : p.fields) numbers = numbers && f.present && !std::isnan(f.value);
    if (numbers) rows.push_back(p);
  }
  return rows;
}

// The printed P agrees with the cubic's pressure at the printed T and D to
// the precision of the printing.
void expect_on_the_cubic(const testing_support::Cubic& k, const Printed& p) {
  const Field &P = p.fields[0], &T = p.fields[1], &D = p.fields[2];
  const long double h = 1e-6L * D.value;
  const long double slope =
      (cubic_pressure(k, T.value, D.value + h) - cubic_pressure(k, T.value, D.value - h)) / (2 * h);
  const long double dT = 1e-6L * T.value;
  const long double slope_T =
      (cubic_pressure(k, T.value + dT, D.value) - cubic_pressure(k, T.value - dT, D.value)) / (2 * dT);
  const double allowed = static_cast<double>(std::fabs(slope) * D.half_unit + std::fabs(slope_T) * T.half_unit) +
                         P.half_unit;
  EXPECT_NEAR(static_cast<double>(cubic_pressure(k, T.value, D.value)), P.value, 1.01 * allowed)
      << p.label << " T " << T.value << " D " << D.value;
}

class CubicProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(CubicProgram, LoadsComputesAPointAndTheSaturationTable) {
  const std::string name = GetParam();
  // Fluid by name; Calc, Point, P,T at 1 MPa and 100 K; Calc, Tables, TSAT
  // over the whole range in steps of 10 K; quit.
  const auto run = testing_support::run_norvante("\n\n" + name + "\n1\n1\n1\n1\n100\n0\n1\n2\n6\nW\n\n0\n0\n5\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("***"), std::string::npos) << "a message was shown";
  EXPECT_EQ(run.out.find("not found"), std::string::npos);

  const auto loaded = testing_support::loaded_store(name);
  const Component& c = loaded.comp();
  const testing_support::Cubic k = testing_support::cubic_of(c);
  const std::vector<Printed> rows = result_lines(run.out);
  ASSERT_EQ(rows.size(), 17u);  // the point, then 8 temperatures of liquid and vapour

  EXPECT_EQ(rows[0].label, std::string(9, ' '));
  EXPECT_EQ(rows[0].fields[0].value, 1.0);
  EXPECT_EQ(rows[0].fields[1].value, 100.0);
  expect_on_the_cubic(k, rows[0]);

  const double temperatures[] = {c.TMIN, 70, 80, 90, 100, 110, 120, c.TC};
  for (std::size_t i = 0; i < 8; ++i) {
    const Printed& liquid = rows[1 + 2 * i];
    const Printed& vapour = rows[2 + 2 * i];
    SCOPED_TRACE(::testing::Message() << "T " << temperatures[i]);
    EXPECT_EQ(liquid.label, "Liquid   ");
    EXPECT_EQ(vapour.label, "Vapor    ");
    EXPECT_NEAR(liquid.fields[1].value, temperatures[i], liquid.fields[1].half_unit);
    EXPECT_EQ(liquid.fields[0].value, vapour.fields[0].value);
    if (i + 1 == 8) continue;  // the critical point closes the table
    EXPECT_GT(liquid.fields[2].value, vapour.fields[2].value);
    expect_on_the_cubic(k, liquid);
    expect_on_the_cubic(k, vapour);
    // G = H - T S of the two phases, to the printed digits of H and S.
    const double T = liquid.fields[1].value;
    const auto gibbs = [T](const Printed& p) { return p.fields[3].value - T * p.fields[4].value; };
    const double allowed = liquid.fields[3].half_unit + vapour.fields[3].half_unit +
                           T * (liquid.fields[4].half_unit + vapour.fields[4].half_unit);
    EXPECT_NEAR(gibbs(liquid), gibbs(vapour), allowed);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedCubics, CubicProgram, ::testing::Values("Nitrogen-PR", "Nitrogen-SRK"),
                         [](const auto& info) {
                           std::string n = info.param;
                           n.erase(n.find('-'), 1);
                           return n;
                         });

}  // namespace
}  // namespace norvante
