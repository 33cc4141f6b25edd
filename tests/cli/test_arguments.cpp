// The command line's arguments: help and version on the standard output;
// a usage error is exit status 2 with one line saying what is wrong and
// the usage line of the command on the standard error, nothing on the
// standard output.  Without arguments the program is the interactive one.
// A fluid is named by its file, its menu name or an alias in any case, or
// by the path of a reference file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "cli/calc_run.hpp"
#include "support/files.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::CalcOutput;
using testing_support::ProgramRun;
using testing_support::read_table;
using testing_support::Row;
using testing_support::run_program;
using testing_support::shortest_text;

// Runs the built program with one list of arguments per case and judges it by its exit status,
// standard output and standard error alone. The parameterised suites keep their cases as rows of
// small structs, so a new case is a new row and the test body stays as it is. lines_of and
// contains take the output apart, and words puts the command into failure messages. The fluid-name
// tests go one step further: they take a state from a reference table, let calc compute its
// density and so show which fluid a name led to.
const std::string PROGRAM_USAGE = "Usage: norvante [OPTIONS] SUBCOMMAND";
// Help matches these strings as the start of a line, UsageErrors as a whole line, so a change to a
// command's positional arguments must be copied here exactly.
const std::string CALC_USAGE = "Usage: norvante calc [OPTIONS] FLUID PAIR [A] [B]";
const std::string TABLE_USAGE = "Usage: norvante table [OPTIONS] FLUID KIND [FIXED] FROM TO STEP";
const std::string DIAGRAM_USAGE = "Usage: norvante diagram [OPTIONS] FLUID KIND";

// A newline ends a line and does not separate two, so "a\nb\n" gives two entries and no third,
// empty one. Blank lines in between stay as empty strings, and empty text gives no lines at all.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) {
      lines.push_back(text.substr(begin));
      // Without leaving here the next step would add 1 to npos, which wraps to 0, and the loop
      // would start over at the beginning.
      break;
    }
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A failure names the arguments.
std::string words(const std::vector<std::string>& arguments) {
  std::string text = "norvante";
  for (const std::string& a : arguments) {
    text += ' ';
    text += testing_support::shell_quoted(a);
  }
  return text;
}

// ------------------------------------------------------------ help, version

struct HelpCase {
  std::vector<std::string> arguments;
  std::string usage;               // the start of the usage line the help holds
  std::vector<std::string> words;  // what else it names
};

// GoogleTest finds this function through the namespace of HelpCase, so the two must stay together.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << words(c.arguments); }

// Holds no state; it only ties the test body to its parameter type.
class Help : public ::testing::TestWithParam<HelpCase> {};

TEST_P(Help, GoesToTheStandardOutput) {
  const HelpCase& c = GetParam();
  const ProgramRun run = run_program(c.arguments);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = lines_of(run.out);
  // rfind with position 0 can match only at the start, so this is a starts-with test. The usage
  // line may stand anywhere in the help, and more text may follow the expected part.
  const auto usage = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(c.usage, 0) == 0; });
  EXPECT_NE(usage, lines.end()) << run.out;
  for (const std::string& word : c.words) EXPECT_TRUE(contains(run.out, word)) << word << " in\n" << run.out;
}

const std::vector<std::string> COMMANDS = {"calc", "table", "diagram", "fluids", "info", "--version"};
// Shared by the long and the short form of the help, which must name the same things. TSAT and
// DSAT are input pairs, not options, and the help has to name them too.
const std::vector<std::string> CALC_OPTIONS = {"--input", "--props",      "--units",      "--unit",    "--format",
                                               "--output", "--saturation", "--ideal-gas", "--threads", "--quiet",
                                               "TSAT",    "DSAT"};

INSTANTIATE_TEST_SUITE_P(
    Arguments, Help,
    ::testing::Values(HelpCase{{"--help"}, PROGRAM_USAGE, COMMANDS}, HelpCase{{"-h"}, PROGRAM_USAGE, COMMANDS},
                      HelpCase{{"calc", "--help"}, CALC_USAGE, CALC_OPTIONS},
                      HelpCase{{"calc", "-h"}, CALC_USAGE, CALC_OPTIONS},
                      HelpCase{{"table", "--help"}, TABLE_USAGE, {"isobar", "isotherm", "--multiply", "--props"}},
                      HelpCase{{"diagram", "--help"}, DIAGRAM_USAGE, {"Ph", "Ts", "PT", "Trho", "--units", "--unit", "--output"}}));

TEST(Version, IsTheProjectVersion) {
  for (const char* option : {"--version", "-V"}) {
    const ProgramRun run = run_program({option});
    EXPECT_EQ(run.status, 0) << option;
    // The whole output is compared, so an extra line or a missing newline fails as well as a wrong
    // version.
    EXPECT_EQ(run.out, std::string("norvante ") + NORVANTE_VERSION + "\n") << option;
    EXPECT_EQ(run.err, "") << option;
  }
}

// ------------------------------------------------------------ usage errors

struct UsageCase {
  std::vector<std::string> arguments;
  std::string message_part;  // in the error line
  std::string usage;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << words(c.arguments); }

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, AreOneLineAndTheUsageOnStandardError) {
  const UsageCase& c = GetParam();
  // The row would do as input for PT. A command that went on to read it in spite of the error
  // would have something to print, and the check for an empty output would catch that.
  const ProgramRun run = run_program(c.arguments, "0.1,300\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> lines = lines_of(run.err);
  // Fatal, because both lines are indexed next.
  ASSERT_EQ(lines.size(), 2u) << run.err;
  EXPECT_EQ(lines[0].rfind("norvante: ", 0), 0u) << lines[0];
  EXPECT_TRUE(contains(lines[0], c.message_part)) << lines[0];
  EXPECT_EQ(lines[1], c.usage);
  // lines_of gives the same result with and without a final newline, so that newline needs its own
  // check.
  EXPECT_EQ(run.err.back(), '\n');
}

// Starts from a complete command, so that the only thing wrong is what the caller adds: {"--unit",
// "P"} gives calc nitrogen PT 0.1 300 --unit P, where the "=" and the unit are lacking.
std::vector<std::string> calc_args(std::vector<std::string> more) {
  std::vector<std::string> args = {"calc", "nitrogen", "PT", "0.1", "300"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The usage line expected depends on how far the arguments were understood: --bogus alone or an
// unknown command gets the program's usage, --bogus after calc gets that of calc. Mistakes such as
// an unknown fluid are therefore repeated under table and diagram, each with its own usage line.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrors,
    ::testing::Values(
        UsageCase{calc_args({"--bogus"}), "--bogus", CALC_USAGE},
        UsageCase{{"--bogus"}, "unknown option \"--bogus\"", PROGRAM_USAGE},
        UsageCase{{"frobnicate", "nitrogen"}, "unknown command \"frobnicate\"", PROGRAM_USAGE},
        UsageCase{{"calc"}, "FLUID", CALC_USAGE},
        UsageCase{{"calc", "nitrogen"}, "PAIR", CALC_USAGE},
        UsageCase{{"calc", "nitrogen", "PQ", "1", "2"}, "unknown input pair \"PQ\"", CALC_USAGE},
        UsageCase{{"calc", "nitrogen", "PT", "1"}, "PT takes 2 values, 1 given", CALC_USAGE},
        UsageCase{{"calc", "nitrogen", "TSAT", "80", "0.5"}, "TSAT takes 1 value, 2 given", CALC_USAGE},
        UsageCase{calc_args({"--props", "T,Q,D"}), "unknown property \"Q\"", CALC_USAGE},
        UsageCase{calc_args({"--units", "imperial"}), "unknown unit system \"imperial\"", CALC_USAGE},
        UsageCase{calc_args({"--unit", "P=furlong"}), "\"furlong\"", CALC_USAGE},
        UsageCase{calc_args({"--unit", "Q=bar"}), "unknown quantity \"Q\"", CALC_USAGE},
        UsageCase{calc_args({"--unit", "P"}), "\"P\"", CALC_USAGE},
        UsageCase{{"calc", "nitrogen", "PT", "--input", "no such file.csv"}, "no such file.csv", CALC_USAGE},
        UsageCase{{"calc", "unobtainium", "PT", "0.1", "300"}, "unobtainium", CALC_USAGE},
        // Each argument reaches the program as typed: no word splitting,
        // no expansion.
        UsageCase{{"calc", "o'brien $HOME *", "PT", "0.1", "300"}, "\"o'brien $HOME *\"", CALC_USAGE},
        UsageCase{{"table", "nitrogen", "isobar", "1", "2"}, "VALUES", TABLE_USAGE},
        UsageCase{{"table", "nitrogen", "sideways", "1", "60", "80", "5"}, "unknown table \"sideways\"", TABLE_USAGE},
        UsageCase{{"table", "nitrogen", "tsat", "60", "80", "5", "2"}, "FROM TO STEP", TABLE_USAGE},
        UsageCase{{"table", "nitrogen", "isobar", "1", "60", "80", "five"}, "STEP is not a number", TABLE_USAGE},
        UsageCase{{"table", "nitrogen", "tsat", "60", "80", "5", "--multiply"}, "--multiply", TABLE_USAGE},
        UsageCase{{"table", "unobtainium", "tsat", "60", "80", "5"}, "unobtainium", TABLE_USAGE},
        UsageCase{{"diagram", "nitrogen"}, "KIND", DIAGRAM_USAGE},
        UsageCase{{"diagram", "nitrogen", "Hs", "-o", "n2.svg"}, "unknown diagram \"Hs\"; the diagrams are Ph, Ts, PT, Trho",
                  DIAGRAM_USAGE},
        UsageCase{{"diagram", "unobtainium", "Ph", "-o", "x.svg"}, "unobtainium", DIAGRAM_USAGE},
        UsageCase{{"diagram", "nitrogen", "Ph", "--units", "imperial"}, "unknown unit system \"imperial\"", DIAGRAM_USAGE},
        UsageCase{{"diagram", "nitrogen", "Ph", "--unit", "P=furlong"}, "\"furlong\"", DIAGRAM_USAGE}));

// A table the fluid's range refuses: the words on standard error, no
// output, exit status 1.
TEST(TableRefusals, TheReasonInWordsAndExitStatusOne) {
  struct Case {
    std::vector<std::string> arguments;
    // Only the reason; the test puts the fixed beginning and the newline around it.
    std::string words;
  };
  // Three cases have a fixed value outside its limits: 5000 MPa above 2200, 50 K below 63.151,
  // quality 1.5 above 1. The remaining one is refused for its length: from 70 to 90 by 1e-9 is 20
  // / 1e-9 = 20000000000 steps, and the row at the start makes 20000000001.
  const Case cases[] = {
      {{"table", "nitrogen", "isobar", "5000", "70", "90", "5"}, "pressure above the range 1e-06 MPa to 2200 MPa"},
      {{"table", "nitrogen", "isotherm", "50", "0.1", "1", "0.1"}, "temperature below the range 63.151 K to 2000 K"},
      {{"table", "nitrogen", "isobar", "1", "70", "90", "1e-9"},
       "the step is too small: the table would have 20000000001 rows (at most 100000)"},
      {{"table", "nitrogen", "isopleth", "1.5", "0.1", "1", "0.1"}, "quality above the range 0 to 1"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_program(c.arguments);
    // These arguments are well formed, so the status is 1 and not the 2 of a usage error.
    EXPECT_EQ(run.status, 1) << words(c.arguments);
    EXPECT_EQ(run.out, "") << words(c.arguments);
    std::string expected = "norvante: the table is refused: ";
    expected += c.words;
    expected += '\n';
    // Equality leaves no room for a usage line after the reason.
    EXPECT_EQ(run.err, expected) << words(c.arguments);
  }
}

// The unknown fluid's message lists the shipped fluids by name.
TEST(UsageErrors, AnUnknownFluidListsTheShippedFluids) {
  const ProgramRun run = run_program({"calc", "unobtainium", "PT", "0.1", "300"});
  EXPECT_EQ(run.status, 2);
  // The names must all stand in the first line, as the second one is the usage. On an empty error
  // output at() throws, which fails the test instead of reading outside the vector.
  const std::string first = lines_of(run.err).at(0);
  for (const char* name : {"Air", "Argon", "Carbon Monoxide", "Deuterium", "Ethane", "Fluorine", "Helium", "Hydrogen",
                           "Krypton", "Methane", "Neon", "Nitrogen", "Oxygen", "Parahydrogen", "Xenon", "Water",
                           "Carbon Dioxide", "Ammonia"}) {
    EXPECT_TRUE(contains(first, name)) << name << " in " << first;
  }
}

// `norvante fluids` lists fluids 16 to 18 after the fifteen, each with its
// file, its aliases and formula, and the molar mass and critical
// temperature of its published equation; `norvante info` finds each by a
// common name.
TEST(FluidListing, ListsTheNewMenuFluidsWithTheirNames) {
  struct Listed {
    // The aliases are one cell, joined by "; ". common_name is what info is given, and its case
    // may differ from the list, as r744 does from R744.
    std::string name, file, aliases, formula, common_name;
    double M, Tc;  // g/mol, K
  };
  const Listed listed[] = {
      {"Water", "Water", "Water; H2O; steam", "H2O", "steam", 18.015268, 647.096},
      {"Carbon Dioxide", "CO2", "Carbon Dioxide; CO2; R744", "CO2", "r744", 44.0098, 304.1282},
      {"Ammonia", "Ammonia", "Ammonia; NH3; R717", "NH3", "R717", 17.03052, 405.56},
  };
  const ProgramRun run = run_program({"fluids"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<testing_support::CsvRecord> records = testing_support::parse_csv(run.out);
  // Fatal, because the rows are taken by position further down.
  ASSERT_EQ(records.size(), 1u + 18u);
  const testing_support::CsvRecord& header = records[0];
  // Headings are matched by their start, since some carry a unit in brackets: "M [" finds its
  // column whatever follows the bracket. When nothing matches, the index returned is the header's
  // size, and at() then throws on a row no longer than the header.
  const auto column = [&](const std::string& start) {
    const auto it = std::find_if(header.begin(), header.end(), [&](const std::string& h) { return h.rfind(start, 0) == 0; });
    EXPECT_NE(it, header.end()) << start;
    return static_cast<std::size_t>(it - header.begin());
  };
  for (std::size_t k = 0; k < std::size(listed); ++k) {
    const Listed& f = listed[k];
    SCOPED_TRACE(f.name);
    // Record 0 is the header, so k = 0, 1, 2 gives records 16, 17 and 18. The order of the entries
    // in listed must therefore be the order of the listing.
    const testing_support::CsvRecord& row = records.at(16 + k);  // after the header and the fifteen
    EXPECT_EQ(row.at(column("name")), f.name);
    EXPECT_EQ(row.at(column("file")), f.file);
    EXPECT_EQ(row.at(column("aliases")), f.aliases);
    EXPECT_EQ(row.at(column("formula")), f.formula);
    // The tolerance is relative here, about 1.8e-8 g/mol for water, and absolute, in kelvin, for
    // the critical temperature.
    EXPECT_NEAR(std::stod(row.at(column("M ["))), f.M, 1e-9 * f.M);
    EXPECT_NEAR(std::stod(row.at(column("Tc ["))), f.Tc, 1e-6);

    const ProgramRun info = run_program({"info", f.common_name});
    ASSERT_EQ(info.status, 0) << info.err;
    // The newlines on both sides make this a whole line, so a longer key that ends in "name" or a
    // longer value does not match.
    EXPECT_TRUE(contains(info.out, "\nname," + f.name + "\n")) << info.out;
    EXPECT_TRUE(contains(info.out, "\naliases," + f.aliases + "\n")) << info.out;
  }
}

// ------------------------------------------------------ the interactive one

TEST(NoArguments, IsTheInteractiveProgram) {
  // The banner, the fluids menu (12: nitrogen), the main menu, exit.
  const ProgramRun run = run_program({}, "\n\n12\n5\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // A program that still wanted an answer after the exit was chosen would show up here, or through
  // the end-of-input words tested below.
  EXPECT_FALSE(run.timed_out);
  // On the screen a record loses its first character, the carriage control.
  EXPECT_TRUE(contains(run.out, "\n MAIN MENU (Select an option):\n"));
  EXPECT_TRUE(contains(run.out, "\n (5)  Exit     (Exit to Operating System)\n"));
  EXPECT_FALSE(contains(run.out, "END OF INPUT"));
  // An empty list of arguments must not be taken for a usage error.
  EXPECT_FALSE(contains(run.out, "Usage:"));
}

// ------------------------------------------------------------ fluid names

struct NameCase {
  std::string typed;      // the FLUID argument
  std::string reference;  // the fluid of tests/data it names
  // The cases of the first list leave this out and get the default; those of the second name their
  // own table.
  std::string table = "single_point_pt.tsv";  // the table of tests/data that holds its state
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.typed; }

class FluidNames : public ::testing::TestWithParam<NameCase> {};

// The supercritical (P, T) state of the named fluid's reference.
TEST_P(FluidNames, NameTheFluid) {
  const NameCase& c = GetParam();
  Row state;
  // If several rows match, the last one wins.
  for (const Row& row : read_table(c.table)) {
    if (row.fluid == c.reference && row.text.at("phase") == "supercritical") state = row;
  }
  // Stops the test when no row matched, before the values of an unset state are used as arguments.
  ASSERT_EQ(state.fluid, c.reference);
  // The copy is put in the run's folder for each case, though only the two that name
  // nitrogen_copy.txt need it. Its text is that of the shipped file, so the nitrogen reference
  // applies to it.
  const std::string copy = testing_support::slurp(std::string(NORVANTE_SOURCE_FLUIDS) + "/Nitrogen");
  ASSERT_FALSE(copy.empty());
  // The unit system is fixed because the reference columns are in MPa, K and mol/dm3, and the
  // heading looked up below carries the unit.
  const ProgramRun run = run_program({"calc", c.typed, "PT", shortest_text(state["P_MPa"]), shortest_text(state["T_K"]),
                                      "--units", "si", "--props", "D"},
                                     "", {{"nitrogen_copy.txt", copy}});
  ASSERT_EQ(run.status, 0) << c.typed << ": " << run.err;
  // The two typed values come back as the first two columns, so the lookup of the density starts
  // after them.
  const CalcOutput out(run, 2);
  ASSERT_EQ(out.size(), 1u);
  const double D = out.value(0, "D [mol/dm3]");
  // The deviation is relative: a density of 10 mol/dm3 may be off by 1e-7. If the cell holds no
  // number, value returns NaN and this comparison fails too.
  EXPECT_LE(std::fabs(D - state["D_mol_dm3"]) / state["D_mol_dm3"], 1e-8) << c.typed;
}

// The names cover file names, menu names and formulas in different cases. The last two are paths
// to the copied file, one with "./" and one without.
INSTANTIATE_TEST_SUITE_P(Arguments, FluidNames,
                         ::testing::Values(NameCase{"Nitrogen", "Nitrogen"}, NameCase{"nitrogen", "Nitrogen"},
                                           NameCase{"NITROGEN", "Nitrogen"}, NameCase{"N2", "Nitrogen"},
                                           NameCase{"n2", "Nitrogen"}, NameCase{"Parahyd", "Parahyd"},
                                           NameCase{"parahydrogen", "Parahyd"}, NameCase{"CO", "CO"},
                                           NameCase{"carbon monoxide", "CO"}, NameCase{"Carbon Monoxide", "CO"},
                                           NameCase{"D2", "D2"}, NameCase{"deuterium", "D2"},
                                           NameCase{"./nitrogen_copy.txt", "Nitrogen"},
                                           NameCase{"nitrogen_copy.txt", "Nitrogen"}));

// Fluids 16 to 18 of the fluids menu by their file, menu and common names.
const std::string NEW_MENU_FLUIDS = "new_menu_fluids_pt.tsv";
// A second instantiation of the same suite needs a prefix of its own, because GoogleTest builds
// the test names from it. "Carbon-Dioxide" also asks that a hyphen be accepted in place of the
// blank.
INSTANTIATE_TEST_SUITE_P(
    NewMenuFluids, FluidNames,
    ::testing::Values(NameCase{"Water", "Water", NEW_MENU_FLUIDS}, NameCase{"water", "Water", NEW_MENU_FLUIDS},
                      NameCase{"H2O", "Water", NEW_MENU_FLUIDS}, NameCase{"steam", "Water", NEW_MENU_FLUIDS},
                      NameCase{"CO2", "CO2", NEW_MENU_FLUIDS}, NameCase{"carbon dioxide", "CO2", NEW_MENU_FLUIDS},
                      NameCase{"Carbon-Dioxide", "CO2", NEW_MENU_FLUIDS}, NameCase{"r744", "CO2", NEW_MENU_FLUIDS},
                      NameCase{"Ammonia", "Ammonia", NEW_MENU_FLUIDS}, NameCase{"NH3", "Ammonia", NEW_MENU_FLUIDS},
                      NameCase{"R717", "Ammonia", NEW_MENU_FLUIDS}));

}  // namespace
}  // namespace norvante
