// The dialogue of the main program: banner, start-up, the main, calculate
// and options menus with their sub-menus, the configuration prompts, bad
// input and the end of input.
// Most cases run the built program on a scripted standard input, as a user
// at the console would; the flags that no screen shows yet are read from an
// in-process run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/carriage_control.hpp"
#include "console/console.hpp"
#include "output/value_format.hpp"
#include "shell/main_program.hpp"
#include "shell/screen.hpp"
#include "support/program_run.hpp"

namespace norvante {
namespace {

using testing_support::ProgramRun;
using testing_support::run_norvante;

// The screens a run showed, in order: M main, C calculate, O options,
// IG ideal-gas sub-menu, TI titles sub-menu, TB tables menu.
std::vector<std::string> trace(const std::string& out) {
  const std::vector<std::pair<std::string, std::string>> marks = {
      {"MAIN MENU (Select an option):", "M"},
      {"CALCULATE MENU (Select an option):", "C"},
      {"OPTIONS MENU (Select an option):", "O"},
      {"(1)  Calculate ideal gas properties", "IG"},
      {"(1)  Write titles to output file", "TI"},
      {"FLUIDS MENU (Enter a fluid number or name):", "FL"},
      {"OUTPUT MENU (To see eight or more marked properties, use an output file)", "OX"},
      {"OUTPUT MENU (Select an output option):", "OD"},
      {"CURRENT OPTION SETTINGS:", "ST"},
      {"SINGLE POINT MENU (Select an input option):", "SP"},
      {"Enter Configuration Filename <conf.sav>: ", "CL"},
      {"Configuration Filename <conf.sav> : ", "CS"},
      {"TABLES MENU (Select an option):", "TB"}};
  std::vector<std::string> screens;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    for (const auto& [text, mark] : marks)
      if (line.find(text) != std::string::npos) screens.push_back(mark);
  }
  return screens;
}

std::string joined(const std::vector<std::string>& marks) {
  std::string s;
  for (const auto& m : marks) s += (s.empty() ? "" : " ") + m;
  return s;
}

// What the screen shows for these records, menu texts as the program
// writes them (column 1 is carriage control) followed by two empty records.
std::string shown_menu(const std::vector<std::string>& records) {
  std::string screen;
  for (const std::string& r : records) screen += apply_carriage_control(r);
  return screen + "\n\n";
}

struct MenuCase {
  const char* keys;    // lines typed after the banner answer
  const char* screens; // screens after start-up (configuration prompt, fluids menu)
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << "keys " << ::testing::PrintToString(std::string(c.keys)); }


class MenuKeys : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuKeys, LeadToTheirScreens) {
  const MenuCase& c = GetParam();
  const ProgramRun run = run_norvante(std::string("\n\n12\n") + c.keys);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(joined(trace(run.out)), std::string("CL FL ") + c.screens) << "keys: " << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuKeys,
    ::testing::Values(MenuCase{"5\n", "M"}, MenuCase{"E\n", "M"}, MenuCase{"e\n", "M"},
                      MenuCase{"x\n\n 1\n9\n0\n5\n", "M M M M M M"},  // invalid keys, the empty line
                      MenuCase{"3\n\n5\n", "M ST M"}, MenuCase{"S\n\ns\n\n5\n", "M ST M ST M"},
                      MenuCase{"4\n\n5\n", "M CS M"}, MenuCase{"Exit\n", "M"}));

INSTANTIATE_TEST_SUITE_P(
    CalculateMenu, MenuKeys,
    ::testing::Values(MenuCase{"1\n0\n5\n", "M C M"}, MenuCase{"C\nQ\n5\n", "M C M"},
                      MenuCase{"c\nq\n5\n", "M C M"},
                      MenuCase{"1\n1\n0\n5\n", "M C SP M"},  // headings, then the single point
                      MenuCase{"1\nP\n0\n5\n", "M C SP M"}, MenuCase{"1\np\n0\n5\n", "M C SP M"},
                      MenuCase{"1\n2\n0\n5\n", "M C TB M"},  // headings, then the tables
                      MenuCase{"1\nT\nquit\n5\n", "M C TB M"}, MenuCase{"1\nt\nQUIT\n5\n", "M C TB M"},
                      MenuCase{"1\n2\nSAVE\n\n0\n5\n", "M C TB ST TB M"},  // status returns to the tables
                      MenuCase{"1\n3\n\n0\n5\n", "M C ST C M"},  // status returns to this menu
                      MenuCase{"1\nS\n\ns\n\n0\n5\n", "M C ST C ST C M"},
                      MenuCase{"1\nx\n\n5\n0\n5\n", "M C C C C M"}));

INSTANTIATE_TEST_SUITE_P(
    OptionsMenu, MenuKeys,
    ::testing::Values(MenuCase{"2\n0\n5\n", "M O M"}, MenuCase{"O\nQ\n5\n", "M O M"},
                      MenuCase{"o\nq\n5\n", "M O M"},
                      MenuCase{"2\n1\n12\n5\n", "M O FL M"}, MenuCase{"2\nF\n12\n5\n", "M O FL M"},
                      MenuCase{"2\nf\n12\n5\n", "M O FL M"},
                      MenuCase{"2\n2\n0\n5\n", "M O OD M"}, MenuCase{"2\nO\n0\n5\n", "M O OD M"},
                      MenuCase{"2\no\n0\n5\n", "M O OD M"},
                      MenuCase{"2\n3\n0\n5\n", "M O M"}, MenuCase{"2\nU\n0\n5\n", "M O M"},
                      MenuCase{"2\nu\n0\n5\n", "M O M"},
                      MenuCase{"2\n4\n0\n5\n", "M O OX M"}, MenuCase{"2\nD\n0\n5\n", "M O OX M"},
                      MenuCase{"2\nd\n0\n5\n", "M O OX M"},
                      MenuCase{"2\n5\n1\n5\n", "M O IG M"}, MenuCase{"2\nI\n2\n5\n", "M O IG M"},
                      MenuCase{"2\ni\n\n5\n", "M O IG M"},  // any key leaves the sub-menu
                      MenuCase{"2\n6\n\n0\n5\n", "M O ST O M"},  // status returns to this menu
                      MenuCase{"2\nS\n\ns\n\nq\n5\n", "M O ST O ST O M"},
                      MenuCase{"2\n7\n1\n5\n", "M O TI M"}, MenuCase{"2\nT\nx\n5\n", "M O TI M"},
                      MenuCase{"2\nt\n2\n5\n", "M O TI M"},
                      MenuCase{"2\nx\n\n8\n0\n5\n", "M O O O O M"}));

TEST(Dialogue, StartsWithTheBannerAndEndsCleanly) {
  const ProgramRun run = run_norvante("\n\n12\nnul\n0\n5\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  // The box starts in screen column 10.
  for (const std::string& line : banner_box())
    EXPECT_NE(run.out.find("\n" + std::string(9, ' ') + line + "\n"), std::string::npos) << line;
  EXPECT_NE(run.out.find("\nPress <Enter> To continue ... "), std::string::npos);
  EXPECT_NE(run.out.find(shown_menu({"  MAIN MENU (Select an option):", "",
                                      "  (1)  Calc.    (Calculate fluid properties)",
                                      "  (2)  Options  (Select fluid, output device, or units)",
                                      "  (3)  Status   (View program status)",
                                      "  (4)  Save configuration to a file  ",
                                      "  (5)  Exit     (Exit to Operating System)"})),
            std::string::npos);
  // "nul" and "0" are not main-menu keys: the menu comes back twice.
  EXPECT_EQ(joined(trace(run.out)), "CL FL M M M");
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(Dialogue, MenuTextsAsShown) {
  const ProgramRun run = run_norvante("\n\n12\n1\n0\n2\n5\n2\n2\n7\n0\n5\n");
  EXPECT_EQ(run.status, 0);
  const std::vector<std::vector<std::string>> menus = {
      {"  CALCULATE MENU (Select an option):", "", "  (1)  Point   (Calculate properties at a single point)",
       "  (2)  Tables  (Generate a property table)", "  (3)  Status  (View program status)",
       "  (0)  Quit    (Return to the main menu)"},
      {"  OPTIONS MENU (Select an option):", "", "  (1)  Fluid   (Select a working fluid)",
       "  (2)  Output  (Select an output device)", "  (3)  Units   (Select a system of units)",
       "  (4)  Display (Select which variables to display)", "  (5)  Idgas   (Select ideal or real gas properties)",
       "  (6)  Status  (View program status)", "  (7)  Titles  (Select whether titles are printed)",
       "  (0)  Quit    (Return to the main menu)"},
      {"  Select an Option:", "", "  (1)  Calculate ideal gas properties", "  (2)  Calculate real fluid properites",
       "  (0)  Return to main menu"},
      {"  Select an Option:", "", "  (1)  Write titles to output file", "  (2)  Do NOT write titles to output file",
       "  (0)  Return to main menu"}};
  for (const auto& menu : menus) EXPECT_NE(run.out.find(shown_menu(menu)), std::string::npos) << menu[0];
}

TEST(Dialogue, ScreensAreClearedWith25Lines) {
  const ProgramRun run = run_norvante("\n\n12\n5\n");
  // Start-up: the banner's clearing plus one empty record before the box.
  EXPECT_EQ(run.out.rfind(std::string(26, '\n'), 0), 0u);
  EXPECT_NE(run.out.find(std::string(25, '\n') + " MAIN MENU"), std::string::npos);
}

TEST(Dialogue, NulAnswerSwitchesTheScreenOff) {
  const ProgramRun run = run_norvante("nul\n\n0\n2\n5\n1\n5\n");
  EXPECT_EQ(run.status, 0);
  const std::string after = run.out.substr(run.out.find("Press <Enter> To continue ... ") + 30);
  // Only the clearing lines remain: no menu text.
  EXPECT_EQ(trace(after), (std::vector<std::string>{}));
  const std::string& rest = after;
  EXPECT_EQ(rest.find_first_not_of('\n'), std::string::npos) << rest;
  // Five screens were cleared: fluids, main, options, ideal-gas sub-menu, main.
  EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 1 * 1 + 6 * 25);
}

TEST(Dialogue, BadLinesAtAMenuBringItBack) {
  const std::string lines[] = {std::string(100000, 'x'), std::string("\0\xff\x1b[2J\x7f", 7), "     ", "\t5",
                               std::string(5000, '\xc3')};
  std::string input = "\n\n12\n";
  for (const auto& l : lines) input += l + "\n";
  input += "1\n" + lines[1] + "\n" + lines[0] + "\n0\n2\n" + lines[2] + "\n0\n5\n";
  const ProgramRun run = run_norvante(input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(joined(trace(run.out)), "CL FL M M M M M M C C C M O O M");
}

TEST(Dialogue, LongBannerAnswerIsAnOrdinaryAnswer) {
  const ProgramRun run = run_norvante(std::string(100000, 'n') + "\n\n12\n5\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(joined(trace(run.out)), "CL FL M");
}

// A table from the calculate menu: an isobar of nitrogen at a saturation
// pressure of the reference values (tests/data/shipped_satP.tsv), from 80
// to 100 K; the rows come to the screen in order, the saturated liquid and
// vapour at the reference temperature (90.014 K) between 90 and 100 K.
TEST(Dialogue, TableRowsOnTheScreen) {
  const double P = 0.3608903500531694, TSAT = 90.01400056059492;
  const ProgramRun run = run_norvante("\n\n12\n1\n2\n1\n0.3608903500531694\n80 100 10\n\n0\n5\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string p = FORMT(P);
  std::vector<std::string> rows;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > 29 && line.substr(9, 10) == p) rows.push_back(line.substr(0, 29));
  EXPECT_EQ(rows, (std::vector<std::string>{"         " + p + FORMT(80), "         " + p + FORMT(90),
                                            "Liquid   " + p + FORMT(TSAT), "Vapor    " + p + FORMT(TSAT),
                                            "         " + p + FORMT(100)}));
  EXPECT_EQ(joined(trace(run.out)), "CL FL M C TB TB M");
}

// The built program after a refused and a mistyped value at the single
// point menu: nitrogen's pressure range (1e-6 MPa, the reader's lowest, to
// the 2200 MPa of its file) before the wait, the text that is not a
// number named without one, and the menu again after each.
TEST(Dialogue, RejectedValuesSayWhatIsValid) {
  const ProgramRun run = run_norvante("\n\n12\n1\n1\n1\n3000\n\n1\nabc\n0\n5\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\n*** PRESSURE OUT OF BOUNDS ***\nValid range: 1e-06 to 2200 MPa\n\nPress <Enter> to continue"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("====>  \n*** NOT A NUMBER: abc ***\n"), std::string::npos) << run.out;
  EXPECT_EQ(joined(trace(run.out)), "CL FL M C SP SP SP M");
}

// The same in engineering units (chosen at the units menu): the ranges
// and the limit of a reason in psia and F.  Nitrogen's 1e-6 to 2200 MPa
// are 0.000145038 to 319083 psia (1 psia = 6894.757293168361 Pa); its
// triple and critical temperatures, 63.151 and 126.192 K, are -345.998
// and -232.524 F.  At 3000 F and 70 lbm/ft3 the isochore's pressure lies
// above 2200 MPa.
TEST(Dialogue, RejectedValuesSayWhatIsValidInEngineeringUnits) {
  const ProgramRun run =
      run_norvante("\n\n12\n2\n3\n3\n0\n1\n1\n1\n1e6\n\n11\n500\n\n5\n3000\n70\n\n0\n5\n");
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* lines : {"\n*** PRESSURE OUT OF BOUNDS ***\nValid range: 0.000145038 to 319083 psia\n",
                            "\n*** TEMPERATURE OUT OF BOUNDS ***\nValid range: -345.998 to -232.524 F\n",
                            "\n*** DENSITY OUT OF BOUNDS ***\nReason: above the highest pressure (319083 psia)\n"})
    EXPECT_NE(run.out.find(lines), std::string::npos) << lines << run.out;
}

// ------------------------------------------------- the configuration prompts

const std::string DISK_ERROR = "\n*** DISK ERROR OCCURED WHILE OPENING FILE ***\n\nPress <Enter> to continue ... ";

using Folder = std::map<std::string, std::string>;

TEST(ConfigurationDialogue, LoadingAnEmptyFileLeavesItAsItWas) {
  for (const char* answer : {"e.sav", ""}) {
    const std::string name = *answer ? answer : "conf.sav";
    SCOPED_TRACE(name);
    const ProgramRun run = run_norvante("x\n" + std::string(answer) + "\n12\n5\n", {{{name, ""}}});
    EXPECT_EQ(run.status, 0) << run.err;
    // Nothing was loaded: the fluids menu asks for the fluid.
    EXPECT_EQ(joined(trace(run.out)), "CL FL M");
    EXPECT_EQ(run.out.find("DISK ERROR"), std::string::npos);
    EXPECT_EQ(run.folder, (Folder{{name, ""}}));
  }
}

// A configuration in the folder under the name a cut name would reach.
const std::string SAVED_ARGON = "#\nArgon\nnul\n   1\n0\n0\n2\n";

struct UnusableAnswer {
  const char* what;
  std::string name;
};
void PrintTo(const UnusableAnswer& c, std::ostream* os) { *os << c.what; }

class NulInTheName : public ::testing::TestWithParam<UnusableAnswer> {};

// The disk error, nothing saved, and the main menu again; the program ends
// normally.
TEST_P(NulInTheName, AtTheSavePromptIsRefusedAndTheProgramGoesOn) {
  const Folder before = {{"ab", SAVED_ARGON}, {"conf.sav", SAVED_ARGON}};
  const ProgramRun run = run_norvante("x\nnul\n12\n4\n" + GetParam().name + "\n\n5\n",
                                      {{{"ab", SAVED_ARGON}, {"conf.sav", SAVED_ARGON}}, 30});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(DISK_ERROR), std::string::npos);
  EXPECT_EQ(joined(trace(run.out)), "CL FL M CS M");
  EXPECT_EQ(run.folder, before);
}

// The disk error, nothing loaded (the fluids menu asks), no file touched.
TEST_P(NulInTheName, AtTheStartUpPromptIsRefusedAndTheProgramGoesOn) {
  const Folder before = {{"ab", SAVED_ARGON}, {"conf.sav", SAVED_ARGON}};
  const ProgramRun run = run_norvante("x\n" + GetParam().name + "\n\n12\n5\n",
                                      {{{"ab", SAVED_ARGON}, {"conf.sav", SAVED_ARGON}}, 30});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(DISK_ERROR), std::string::npos);
  EXPECT_EQ(joined(trace(run.out)), "CL FL M");
  EXPECT_EQ(run.folder, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, NulInTheName,
                         ::testing::Values(UnusableAnswer{"NUL first", std::string("\0x", 2)},
                                           UnusableAnswer{"NUL inside", std::string("ab\0x", 4)},
                                           UnusableAnswer{"NUL alone", std::string(1, '\0')},
                                           UnusableAnswer{"NUL after the default name", std::string("conf.sav\0", 9)}));

struct EndCase {
  const char* input;
  const char* last_text;  // the last text written before the input ended
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << "input " << ::testing::PrintToString(std::string(c.input)); }


class EndOfInput : public ::testing::TestWithParam<EndCase> {};
TEST_P(EndOfInput, StopsCleanlyWithOneMessage) {
  const ProgramRun run = run_norvante(GetParam().input);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.status, -1) << "the program must exit, not die on a signal";
  EXPECT_EQ(run.err, "\n" + std::string(END_OF_INPUT_MESSAGE.substr(1)) + "\n");
  // Nothing is written to the screen after the input ended.
  const std::string last = GetParam().last_text;
  ASSERT_GE(run.out.size(), last.size());
  EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfInput,
    ::testing::Values(EndCase{"", "Press <Enter> To continue ... "},
                      EndCase{"\n", "     Enter Configuration Filename <conf.sav>: "},
                      EndCase{"\n\n", "(18)  Ammonia          \n\n ---> "},
                      EndCase{"\n\n12\n", "(5)  Exit     (Exit to Operating System)\n\n"},
                      EndCase{"\n\n12\n1\n", "(0)  Quit    (Return to the main menu)\n\n"},
                      EndCase{"\n\n12\n2\n", "(0)  Quit    (Return to the main menu)\n\n"},
                      EndCase{"\n\n12\n2\n5\n", "(0)  Return to main menu\n\n"},
                      EndCase{"\n\n12\n2\n7", "(0)  Return to main menu\n\n"},  // last line without its end
                      EndCase{"\n\n12\n1\n2\n", "(0) Quit   (Return to the main menu)\n\n"},
                      EndCase{"\n\n12\n1\n2\n6\n", "(3)  TINC (Temperature Increment)\n\n"},
                      EndCase{"\n\n12\n1\n2\n7\n0.1\n", "(3)  PINC (Pressure Increment)\n\n"}));

// ---------------------------------------------------------------- in-process

struct BannerCase {
  std::string answer;
  bool screen;
  bool pause;
};
void PrintTo(const BannerCase& c, std::ostream* os) { *os << "answer " << ::testing::PrintToString(c.answer); }


class BannerAnswer : public ::testing::TestWithParam<BannerCase> {};
TEST_P(BannerAnswer, SetsTheRunMode) {
  std::istringstream in(GetParam().answer + "\n");
  std::ostringstream out;
  auto app = std::make_unique<App>(in, out);
  app->settings.SCREEN = true;
  BANNER(*app);
  EXPECT_EQ(app->settings.SCREEN, GetParam().screen) << '"' << GetParam().answer << '"';
  EXPECT_EQ(app->settings.LPAUSE, GetParam().pause) << '"' << GetParam().answer << '"';
}
INSTANTIATE_TEST_SUITE_P(Cases, BannerAnswer,
                         ::testing::Values(BannerCase{"", true, true}, BannerCase{"   ", true, true},
                                           BannerCase{"x", true, false}, BannerCase{"NUL", false, false},
                                           BannerCase{"nul", false, false}, BannerCase{"NULL", false, false},
                                           BannerCase{"Nul", true, false}, BannerCase{" nul", true, false},
                                           BannerCase{"nu", true, false}));

struct FlagCase {
  const char* keys;  // typed at the main menu
  bool ideal;
  bool titles;
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << "keys " << ::testing::PrintToString(std::string(c.keys)); }


class SubMenuFlags : public ::testing::TestWithParam<FlagCase> {};
TEST_P(SubMenuFlags, ChangeOnlyOnTheirKeys) {
  std::istringstream in(GetParam().keys);
  std::ostringstream out;
  auto app = std::make_unique<App>(in, out);
  app->settings.SCREEN = true;
  app->settings.TITLES = true;
  main_menu(*app);
  EXPECT_EQ(app->store.IDEAL, GetParam().ideal) << GetParam().keys;
  EXPECT_EQ(app->settings.TITLES, GetParam().titles) << GetParam().keys;
}
INSTANTIATE_TEST_SUITE_P(Cases, SubMenuFlags,
                         ::testing::Values(FlagCase{"5\n", false, true}, FlagCase{"2\n5\n1\n5\n", true, true},
                                           FlagCase{"2\n5\n1\n2\n5\n2\n5\n", false, true},
                                           FlagCase{"2\n5\n1\n2\n5\nx\n5\n", true, true},
                                           FlagCase{"2\n5\n1\n2\n5\n\n5\n", true, true},
                                           FlagCase{"2\n7\n2\n5\n", false, false},
                                           FlagCase{"2\n7\n2\n2\n7\n0\n5\n", false, false},
                                           FlagCase{"2\n7\n2\n2\n7\n1\n5\n", false, true}));

TEST(StartUp, DefaultsBeforeTheFirstMenu) {
  std::istringstream in("\n\n0\n");
  std::ostringstream out;
  auto app = std::make_unique<App>(in, out);
  start_up(*app);
  const Settings& s = app->settings;
  EXPECT_TRUE(s.SCREEN);
  EXPECT_TRUE(s.LPAUSE);
  EXPECT_TRUE(s.TITLES);
  EXPECT_FALSE(app->store.IDEAL);
  EXPECT_TRUE(app->store.MSGON);
  EXPECT_EQ(app->store.IOUT, 1);
  EXPECT_EQ(s.IUNITS.view(), "1");
  EXPECT_EQ(s.OUTFIL.trimmed(), "nul");
  EXPECT_EQ(app->output.kind(), OutputUnit::Kind::Null);
  EXPECT_EQ(s.FMTIDG.trimmed(), "(17X,'Ideal Gas Thermodynamic Properties of ',A25)");
  EXPECT_EQ(s.FMTRL.trimmed(), "(22X,'Thermodynamic Properties of ',A25)");
  EXPECT_EQ(s.FMTSCR.trimmed(), "(1X,78('='),/,2(A79,/),1X,78('='))");
  for (int v = 1; v <= 31; ++v) {
    const bool shown = v == 1 || v == 2 || v == 3 || v == 6 || v == 7 || v == 8 || v == 10;
    EXPECT_EQ(s.IDISP[v - 1], shown ? 1 : 0) << "variable " << v;
  }
  EXPECT_TRUE(s.HEAD1.blank());
  EXPECT_TRUE(app->store.slot[0].FLFILE.blank());
}

}  // namespace
}  // namespace norvante
