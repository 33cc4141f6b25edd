// The command line's tables are the interactive tables: each request of
// the shared table cases is run through `norvante table` (the built
// program) and through the tables menu in-process; the CSV read back has
// as many rows, the same marks (in words: saturated liquid and vapor, the
// melting line, two-phase with the quality), and its P, T, D, H and S
// print as the program printed them.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "norvante/norvante.hpp"
#include "output/value_format.hpp"
#include "tables/table_cases.hpp"
#include "tables/tables_session.hpp"

namespace norvante {
namespace {

using testing_support::TableCase;
using testing_support::TablesSession;

std::string arg(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

// The standard output of the program with these arguments; `status` its
// exit status.
std::string run_program(const std::string& args, int& status) {
  const std::string command = std::string("'") + NORVANTE_BINARY + "' " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  const int raw = pclose(pipe.release());
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// The label the program gives a row of these phase and quality cells.
std::string label_of(const std::string& phase, const std::string& quality) {
  if (phase == "saturated liquid") return " Liquid";
  if (phase == "saturated vapor") return " Vapor";
  if (phase == "melting line") return " Solid";
  if (phase != "two-phase") return "";
  char label[16];
  std::snprintf(label, sizeof label, " X=%6.4f", std::stod(quality));
  return label;
}

class CommandLineTablesMatchProgram : public ::testing::TestWithParam<TableCase> {};

TEST_P(CommandLineTablesMatchProgram, SameRows) {
  const TableCase& c = GetParam();
  TablesSession session(c.fluid, c.units);
  ASSERT_TRUE(session.run(testing_support::menu_lines(c)));
  const std::vector<testing_support::TableRow> printed = session.rows();

  const bool engineering = std::string(c.units) == "3";
  std::string args = "table " + std::string(c.fluid) + " " + std::string(table_path_name(c.path));
  if (has_fixed_value(c.path)) args += " " + arg(c.fixed);
  args += " " + arg(c.from) + " " + arg(c.to) + " " + arg(c.step) + " --props P,T,D,H,S --units ";
  args += engineering ? "engineering" : "si";
  if (c.multiply) args += " --multiply";
  int status = -1;
  const std::string out = run_program(args, status);
  ASSERT_EQ(status, 0) << args << "\n" << out;

  std::stringstream lines(out);
  std::string header;
  std::getline(lines, header);
  const std::string units = engineering ? "P [psia],T [F],D [lbm/ft3],H [Btu/lbm],S [Btu/lbm-R]"
                                        : "P [MPa],T [K],D [mol/dm3],H [J/mol],S [J/mol-K]";
  EXPECT_EQ(header, units + ",phase,quality,status");
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(cells(line));

  ASSERT_EQ(rows.size(), printed.size()) << args << "\n" << out << session.screen_tail();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& r = rows[i];
    SCOPED_TRACE("row " + std::to_string(i) + ": [" + printed[i].text + "]");
    ASSERT_EQ(r.size(), 8u);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(FORMT(std::stod(r[static_cast<std::size_t>(k)])), testing_support::printed_field(printed[i], k))
          << "column " << k;
    }
    EXPECT_EQ(label_of(r[5], r[6]), printed[i].label);
    EXPECT_EQ(r[7], "ok");
  }
  EXPECT_EQ(c.shows, testing_support::shown_by(printed)) << "the case no longer shows what it names";
}

INSTANTIATE_TEST_SUITE_P(NinePaths, CommandLineTablesMatchProgram, ::testing::ValuesIn(testing_support::TABLE_CASES));

}  // namespace
}  // namespace norvante
