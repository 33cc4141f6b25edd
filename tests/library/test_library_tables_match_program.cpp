// The library's tables are the interactive tables: for each of the nine
// paths on a few fluids, the tables menu is run in-process on the same
// request (SI molar units; P, T, D, H and S among the shown variables) and
// its printed rows are read back from the output file.  The library's rows
// must be as many, with the same marks (saturated liquid and vapour, the
// melting line, the two-phase rows with their quality), and their P, T, D,
// H and S must print as the program printed them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "norvante/norvante.hpp"
#include "output/value_format.hpp"
#include "tables/table_cases.hpp"
#include "tables/tables_session.hpp"

namespace norvante {
namespace {

using testing_support::expected_label;
using testing_support::menu_lines;
using testing_support::printed_field;
using testing_support::TableCase;
using testing_support::TablesSession;

class LibraryTablesMatchProgram : public ::testing::TestWithParam<TableCase> {};

TEST_P(LibraryTablesMatchProgram, SameRows) {
  const TableCase& c = GetParam();
  TablesSession session(c.fluid, c.units);
  ASSERT_TRUE(session.run(menu_lines(c)));
  std::vector<std::string> others;
  const std::vector<testing_support::TableRow> printed = session.rows(&others);

  const bool engineering = std::string(c.units) == "3";
  Fluid fluid = Fluid::load(c.fluid, Units::system(engineering ? UnitSystem::ENGINEERING : UnitSystem::SI_MOLAR));
  TableRequest request{.path = c.path, .fixed = c.fixed, .from = c.from, .to = c.to, .step = c.step,
                       .multiply = c.multiply};
  const std::vector<TableRow> rows = fluid.table(request);

  ASSERT_EQ(rows.size(), printed.size()) << session.screen_tail();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const State& s = rows[i].state;
    const testing_support::TableRow& p = printed[i];
    SCOPED_TRACE("row " + std::to_string(i) + ": [" + p.text + "]");
    EXPECT_EQ(expected_label(rows[i]), p.label);
    const double values[] = {s.P(), s.T(), s.D(), s.H(), s.S()};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(FORMT(values[k]), printed_field(p, k)) << "column " << k;
    if (rows[i].mark == RowMark::SATURATED_LIQUID || rows[i].mark == RowMark::SATURATED_VAPOR) {
      EXPECT_TRUE(s.saturated());
      EXPECT_EQ(s.phase(), rows[i].mark == RowMark::SATURATED_LIQUID ? Phase::LIQUID : Phase::VAPOR);
    }
  }
  EXPECT_EQ(c.shows, testing_support::shown_by(printed)) << "the case no longer shows what it names";
}

INSTANTIATE_TEST_SUITE_P(NinePaths, LibraryTablesMatchProgram, ::testing::ValuesIn(testing_support::TABLE_CASES));

}  // namespace
}  // namespace norvante
