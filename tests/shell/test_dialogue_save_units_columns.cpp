// The built program on scripted input: the save says where the
// configuration went (or that it did not), the units added at the ends of
// the pressure, viscosity and conductivity menus survive a save and a
// reload, and the display menu names the columns the screen will not show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.hpp"

namespace norvante {
namespace {

using testing_support::ProgramRun;
using testing_support::run_norvante;

// Start-up with no configuration and nitrogen (menu number 12).
const std::string START = "\n\n12\n";
const std::string QUIT = "5\n";

// ------------------------------------------------------------- the save

struct SaveCase {
  const char* what;
  const char* answer;   // typed at the save prompt
  const char* message;  // the lines on the screen after the answer
  const char* file;     // the file that holds the configuration afterwards; "" for none
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.what; }

class SaveMessage : public ::testing::TestWithParam<SaveCase> {};

// After the message the main menu comes back at once, except after an
// error, which waits for Enter as before.
TEST_P(SaveMessage, NamesTheFile) {
  const SaveCase& c = GetParam();
  const bool failed = *c.file == '\0';
  const ProgramRun run = run_norvante(START + "4\n" + c.answer + "\n" + (failed ? "\n" : "") + QUIT);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  if (failed) {
    EXPECT_EQ(run.out.find("Configuration saved"), std::string::npos);
  } else {
    ASSERT_EQ(run.folder.count(c.file), 1u);
    EXPECT_EQ(run.folder.at(c.file).substr(0, 24), "#    File Name\nNitrogen\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveMessage,
    ::testing::Values(
        SaveCase{"Enter saves to conf.sav", "", "\nConfiguration saved to conf.sav\n", "conf.sav"},
        SaveCase{"a typed name", "  run 1.cfg ", "\nConfiguration saved to run 1.cfg\n", "run 1.cfg"},
        SaveCase{"a folder that is not there", "none/x.sav",
                 "\n*** CANNOT SAVE THE CONFIGURATION TO none/x.sav ***\n"
                 "*** DISK ERROR OCCURED WHILE OPENING FILE ***\n\nPress <Enter> to continue ... ",
                 ""}));

// ------------------------------------------- added units, saved and reloaded

// The numbers of the first screen line that holds exactly `count`
// numbers, the first of them `first`: a result line.
std::vector<double> result_line(const std::string& out, double first, std::size_t count) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<double> values;
    for (std::string word; fields >> word;) {
      char* end = nullptr;
      const double v = std::strtod(word.c_str(), &end);
      if (end == word.c_str() || *end != '\0') break;
      values.push_back(v);
    }
    if (values.size() == count && values[0] == first) return values;
  }
  return {};
}

// The P,T point of nitrogen at 1 MPa and 164.0496 K from the calculate
// menu, then back to the main menu.
std::string nitrogen_point(const char* pressure) {
  return std::string("1\n1\n1\n") + pressure + "\n164.0496\n0\n0\n";
}

// First run: P, T, VIS and THCND shown; kPa, µPa s and W/(m K) chosen at
// the ends of their menus; saved to u.sav.  Second run: u.sav loaded at
// start-up and one point typed in kPa.  Its line is the line of the same
// point in the start-up units (MPa, Pa s, mW/(m K)) converted by hand.
TEST(AddedUnits, SurviveASaveAndAReload) {
  const std::string display = "2\n4\n3\n6\n7\n8\n10\n20\n21\n0\n";
  const std::string units = "2\n3\n5\n2\n12\n8\n7\n9\n6\n0\n";
  const ProgramRun first = run_norvante(START + display + units + "4\nu.sav\n" + QUIT);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(first.folder.count("u.sav"), 1u) << first.out;
  const std::string saved = first.folder.at("u.sav");
  // The label starts in the 40th byte ("µ" is two).
  for (const std::string& line : {"\nkPa" + std::string(36, ' ') + "Pressure units\n",
                                 "\nµPa s" + std::string(33, ' ') + "Viscosity units\n",
                                 "\nW/(m K)" + std::string(32, ' ') + "Thermal Conductivity units\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;

  const ProgramRun reloaded = run_norvante("\nu.sav\n" + nitrogen_point("1000") + QUIT, {{{"u.sav", saved}}});
  ASSERT_EQ(reloaded.status, 0) << reloaded.err;
  EXPECT_EQ(reloaded.out.find("units do not exist"), std::string::npos) << reloaded.out;
  // The headings in columns of ten ("µ" takes one).
  EXPECT_NE(reloaded.out.find("\n           kPa        K       µPa s    W/(m K)"), std::string::npos) << reloaded.out;
  const std::vector<double> added = result_line(reloaded.out, 1000.0, 4);

  const ProgramRun si = run_norvante(START + display + nitrogen_point("1") + QUIT);
  ASSERT_EQ(si.status, 0) << si.err;
  const std::vector<double> molar = result_line(si.out, 1.0, 4);
  ASSERT_EQ(added.size(), 4u) << reloaded.out;
  ASSERT_EQ(molar.size(), 4u) << si.out;
  EXPECT_NEAR(added[1], molar[1], 1e-9);                       // K both
  EXPECT_NEAR(added[2], molar[2] * 1e6, 1e-4 * added[2]);      // Pa s to µPa s
  EXPECT_NEAR(added[3], molar[3] / 1000.0, 1e-4 * added[3]);   // mW/(m K) to W/(m K)
  EXPECT_GT(added[2], 5.0);  // a gas near 1 MPa: some µPa s, not Pa s
}

// --------------------------------------------------- columns off the screen

std::size_t count_of(const std::string& out, const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

// Eight marked (the seven of the start plus VIS): the menu after the key
// says VIS is off the screen; unmarking it again takes the note away.
TEST(OffScreenColumns, TheDisplayMenuNamesThem) {
  const std::string note = "The screen will not show these columns (the output file gets them all):\n  VIS\n";
  const std::string menu = "OUTPUT MENU (To see eight or more marked properties, use an output file)";
  const ProgramRun marked = run_norvante(START + "2\n4\n20\n0\n" + QUIT);
  ASSERT_EQ(marked.status, 0) << marked.err;
  EXPECT_EQ(count_of(marked.out, note), 1u) << marked.out;
  EXPECT_GT(marked.out.find(note), marked.out.rfind(menu));

  const ProgramRun seven = run_norvante(START + "2\n4\n20\n20\n0\n" + QUIT);
  ASSERT_EQ(seven.status, 0) << seven.err;
  EXPECT_EQ(count_of(seven.out, note), 1u) << seven.out;
  EXPECT_LT(seven.out.find(note), seven.out.rfind(menu));
}

}  // namespace
}  // namespace norvante
