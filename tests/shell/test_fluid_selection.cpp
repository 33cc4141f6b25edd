// Fluid selection: the fluids menu, the eighteen menu fluids by number and
// by name, typed names handed to the reader unchanged, numbers that show the
// menu again, 0 that loads nothing, files in the current folder named like
// menu fluids (they never stand in for a menu number, and a typed name
// still opens them first), and the calculate menu that refuses to compute
// while no fluid is loaded.  Most cases run in-process on scripted
// lines; a few run the built program from a folder without reference files,
// as a user would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/carriage_control.hpp"
#include "console/console.hpp"
#include "fluid/reference_file.hpp"
#include "shell/config_file.hpp"
#include "shell/fluid_selection.hpp"
#include "shell/main_program.hpp"
#include "store/stop.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"

namespace norvante {
namespace {

using testing_support::shown;

using testing_support::CLEARING;

// The fluids menu as the user's guide describes it, prompt included.
const std::string FLUIDS_SCREEN =
    CLEARING + shown({"  FLUIDS MENU (Enter a fluid number or name):", "", "  (1)  Air              ",
                      "  (2)  Argon            ", "  (3)  Carbon Monoxide  ", "  (4)  Deuterium        ",
                      "  (5)  Ethane           ", "  (6)  Fluorine         ", "  (7)  Helium           ",
                      "  (8)  Hydrogen         ", "  (9)  Krypton          ", " (10)  Methane          ",
                      " (11)  Neon             ", " (12)  Nitrogen         ", " (13)  Oxygen           ",
                      " (14)  Parahydrogen     ", " (15)  Xenon            ", " (16)  Water            ",
                      " (17)  Carbon Dioxide   ", " (18)  Ammonia          ", "", "  ---> "});

const std::string NO_FLUID = shown({" *** NO FLUID IS LOADED: SELECT ONE IN THE OPTIONS MENU ***"});

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
  return n;
}

// An App on scripted lines, with the start-up flags of the program.
class Session {
 public:
  explicit Session(const std::string& lines) : in_(lines), app_(std::make_unique<App>(in_, out_)) {
    app_->settings.SCREEN = true;
    app_->settings.IUNITS = "1";
    app_->store.MSGON = true;
  }
  App& app() { return *app_; }
  std::string out() const { return out_.str(); }
  // What is left of the script.
  std::string rest() { return {std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>()}; }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::unique_ptr<App> app_;
};

// ------------------------------------------------------------------ menu

TEST(FluidsMenu, ShowsTheEighteenFluidsAndWaitsAfterThePrompt) {
  Session s("0\n");
  FLUIDS(s.app(), 1);
  EXPECT_EQ(s.out(), FLUIDS_SCREEN);
}

// After the clearing the menu and the line typed at its prompt fit a
// 24-line, 80-column screen.
TEST(FluidsMenu, FitsTheScreen) {
  Session s("0\n");
  FLUIDS(s.app(), 1);
  const std::string menu = s.out().substr(CLEARING.size());
  std::istringstream lines(menu);
  int rows = 1;  // the prompt's line, where the answer is typed
  for (std::string line; std::getline(lines, line); ++rows) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_LE(rows, 24);
  EXPECT_EQ(menu.back(), ' ');  // the prompt line has no end yet
}

TEST(FluidsMenu, WithTheScreenOffOnlyTheClearingIsWritten) {
  Session s("0\n");
  s.app().settings.SCREEN = false;
  FLUIDS(s.app(), 1);
  EXPECT_EQ(s.out(), CLEARING);
}

TEST(FluidsMenu, ZeroReturnsWithNothingLoadedAndTheUnitsUntouched) {
  Session s("0\nnext\n");
  s.app().settings.uname(1) = "psia";
  FLUIDS(s.app(), 1);
  EXPECT_FALSE(fluid_loaded(s.app()));
  EXPECT_EQ(s.app().store.ICOMP, 0);
  EXPECT_TRUE(s.app().store.component(1).FLFILE.blank());
  EXPECT_EQ(s.app().settings.uname(1), "psia");  // UNITS(0) would restore "MPa"
  EXPECT_EQ(s.rest(), "next\n");                 // one line read, no more
}

// Numbers that name no fluid show the menu again, without a message.
class MenuAgain : public ::testing::TestWithParam<const char*> {};
TEST_P(MenuAgain, ShowsTheMenuAgain) {
  Session s(std::string(GetParam()) + "\n0\n");
  FLUIDS(s.app(), 1);
  EXPECT_EQ(s.out(), FLUIDS_SCREEN + FLUIDS_SCREEN) << '"' << GetParam() << '"';
  EXPECT_FALSE(fluid_loaded(s.app()));
}
INSTANTIATE_TEST_SUITE_P(Numbers, MenuAgain,
                         ::testing::Values("19", "-3", "60", "61", "-1", "  19", "+19", "19 Argon", "19,2",
                                           "100000"));

// ------------------------------------------------------------- by number

struct MenuFluid {
  int number;
  const char* file;    // the name handed to the reader
  const char* flname;  // the fluid's name in its reference file, as the menu shows it
  double tc;           // reducing temperature of its equation, K
  double wm;           // molar mass, g/mol
};
void PrintTo(const MenuFluid& f, std::ostream* os) { *os << f.number << " " << f.file; }

// Reducing temperatures and molar masses of the published equations.
const MenuFluid MENU_FLUIDS[] = {
    {1, "Air", "Air", 132.6312, 28.96546},
    {2, "Argon", "Argon", 150.687, 39.948},
    {3, "CO", "Carbon Monoxide", 132.86, 28.0101},
    {4, "D2", "Deuterium", 38.34, 4.0282},
    {5, "Ethane", "Ethane", 305.322, 30.06904},
    {6, "Fluorine", "Fluorine", 144.414, 37.99681},
    {7, "Helium", "Helium", 5.1953, 4.002602},
    {8, "Hydrogen", "Hydrogen", 33.145, 2.01588},
    {9, "Krypton", "Krypton", 209.48, 83.798},
    {10, "Methane", "Methane", 190.564, 16.0428},
    {11, "Neon", "Neon", 44.4, 20.179},
    {12, "Nitrogen", "Nitrogen", 126.192, 28.01348},
    {13, "Oxygen", "Oxygen", 154.581, 31.9988},
    {14, "Parahyd", "Parahydrogen", 32.938, 2.01588},
    {15, "Xenon", "Xenon", 289.733, 131.293},
    {16, "Water", "Water", 647.096, 18.015268},
    {17, "CO2", "Carbon Dioxide", 304.1282, 44.0098},
    {18, "Ammonia", "Ammonia", 405.56, 17.03052},
};

void expect_loaded(App& app, const MenuFluid& f) {
  const Component& c = app.store.component(1);
  EXPECT_TRUE(fluid_loaded(app));
  EXPECT_EQ(app.store.ICOMP, 1);
  EXPECT_EQ(std::string(c.FLFILE.trimmed()), f.file);
  EXPECT_EQ(std::string(c.FLNAME.trimmed()), f.flname);
  EXPECT_NEAR(c.TC, f.tc, 1e-9 * f.tc);
  EXPECT_NEAR(c.WM, f.wm, 1e-9 * f.wm);
}

class ByNumberAndByName : public ::testing::TestWithParam<MenuFluid> {};

TEST_P(ByNumberAndByName, LoadTheSameFile) {
  const MenuFluid& f = GetParam();
  Session by_number(std::to_string(f.number) + "\n");
  FLUIDS(by_number.app(), 1);
  // The menu once, then whatever the reader says about where it found the
  // file; it never asks for another name.
  EXPECT_EQ(by_number.out().rfind(FLUIDS_SCREEN, 0), 0u);
  EXPECT_EQ(by_number.out().find("not found"), std::string::npos) << by_number.out();
  expect_loaded(by_number.app(), f);

  Session by_name(std::string(f.file) + "\n");
  FLUIDS(by_name.app(), 1);
  expect_loaded(by_name.app(), f);
  const Component& a = by_number.app().store.component(1);
  const Component& b = by_name.app().store.component(1);
  EXPECT_EQ(a.DMAX, b.DMAX);
  EXPECT_EQ(a.PMAX, b.PMAX);
  EXPECT_EQ(a.TSATUP, b.TSATUP);
  EXPECT_EQ(a.NTERM, b.NTERM);
}
INSTANTIATE_TEST_SUITE_P(MenuFluids, ByNumberAndByName, ::testing::ValuesIn(MENU_FLUIDS));

TEST(FluidsMenu, NumberWithBlanksOrFollowingTextCounts) {
  for (const char* typed : {"  12", "12  ", "12 Argon", "12,3", "12/"}) {
    Session s(std::string(typed) + "\n");
    FLUIDS(s.app(), 1);
    EXPECT_EQ(std::string(s.app().store.component(1).FLFILE.trimmed()), "Nitrogen") << '"' << typed << '"';
  }
}

// -------------------------------------------------------------- by name

// A typed text that is not an integer goes to the reader as it was typed;
// a name that opens no file and names no shipped fluid brings the reader's
// own prompt, answered here with a shipped name.
struct NameCase {
  std::string typed;
  std::string named;  // the name the reader reports
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.typed); }

class TypedName : public ::testing::TestWithParam<NameCase> {};
TEST_P(TypedName, GoesToTheReaderUnchanged) {
  Session s(GetParam().typed + "\nArgon\n");
  FLUIDS(s.app(), 1);
  const std::string asked = FLUIDS_SCREEN + shown({" ERROR:  Fluid specific reference file not found: " +
                                                        GetParam().named,
                                                    " Re-enter reference file name, including path: "});
  EXPECT_EQ(s.out().substr(0, asked.size()), asked);
  EXPECT_EQ(std::string(s.app().store.component(1).FLFILE.trimmed()), "Argon");
  EXPECT_EQ(s.rest(), "");
}
INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    ::testing::Values(NameCase{"hydrogenx", "hydrogenx"}, NameCase{"2.5", "2.5"}, NameCase{"12abc", "12abc"},
                      NameCase{"NITROGENX", "NITROGENX"}, NameCase{"", ""},
                      NameCase{"99999999999", "99999999999"},  // beyond any integer: a name
                      NameCase{std::string(79, 'x') + "yz", std::string(79, 'x') + "y"}));  // first 80 characters

// ------------------------------------------------- shipped fluids' names

// The names of a shipped fluid in any case: its file name, its menu name,
// its formula and other common names.  The folder the file came from is
// the first installation place that holds it.
struct ShippedName {
  std::string typed;
  std::size_t fluid;  // index into MENU_FLUIDS
};
void PrintTo(const ShippedName& c, std::ostream* os) { *os << ::testing::PrintToString(c.typed); }

const ShippedName SHIPPED_NAMES[] = {
    {"nitrogen", 11},        {"N2", 11},      {"n2", 11},         {"carbon monoxide", 2}, {"CARBON-MONOXIDE", 2},
    {"co", 2},               {"co2", 16},     {"R744", 16},       {"carbon dioxide", 16}, {"steam", 15},
    {"h2o", 15},             {"parahydrogen", 13}, {"para-hydrogen", 13}, {"hydrogen", 7}, {"ar", 1},
    {"Normal-Hydrogen", 7},  {"nh3", 17},
};

// The load message of a menu fluid's file.
std::string load_message(const MenuFluid& f) {
  for (const auto& place : installation_places()) {
    if (std::filesystem::is_regular_file(place / f.file))
      return shown({" Using reference file from folder " + place.lexically_normal().string() + ": " + f.file});
  }
  ADD_FAILURE() << "no installation place holds " << f.file;
  return "";
}

class ShippedNameTyped : public ::testing::TestWithParam<ShippedName> {};

TEST_P(ShippedNameTyped, AtTheMenuLoadsTheShippedFile) {
  const MenuFluid& f = MENU_FLUIDS[GetParam().fluid];
  Session s(GetParam().typed + "\n");
  FLUIDS(s.app(), 1);
  EXPECT_EQ(s.out(), FLUIDS_SCREEN + load_message(f));
  expect_loaded(s.app(), f);
  EXPECT_EQ(s.rest(), "");
}

TEST_P(ShippedNameTyped, AtTheReEnterPromptLoadsTheShippedFile) {
  const MenuFluid& f = MENU_FLUIDS[GetParam().fluid];
  Session s("NoSuchFluid\n" + GetParam().typed + "\n");
  FLUIDS(s.app(), 1);
  EXPECT_EQ(s.out(), FLUIDS_SCREEN +
                         shown({" ERROR:  Fluid specific reference file not found: NoSuchFluid",
                                " Re-enter reference file name, including path: "}) +
                         load_message(f));
  expect_loaded(s.app(), f);
  EXPECT_EQ(s.rest(), "");
}
INSTANTIATE_TEST_SUITE_P(NamesAndAliases, ShippedNameTyped, ::testing::ValuesIn(SHIPPED_NAMES));

// At the re-enter prompt a menu number is that menu fluid, however the
// folder is filled; a number outside the menu is a name like any other.
TEST(ReEnterPrompt, AMenuNumberLoadsThatFluid) {
  for (const char* typed : {"12", " 3 ", "18"}) {
    SCOPED_TRACE(typed);
    const MenuFluid& f = MENU_FLUIDS[std::stoi(typed) - 1];
    Session s(std::string("NoSuchFluid\n") + typed + "\n");
    FLUIDS(s.app(), 1);
    EXPECT_EQ(s.out().substr(s.out().size() - load_message(f).size()), load_message(f));
    expect_loaded(s.app(), f);
  }
  Session s("NoSuchFluid\n19\n2\n");
  FLUIDS(s.app(), 1);
  EXPECT_NE(s.out().find(shown({" ERROR:  Fluid specific reference file not found: 19"})), std::string::npos);
  expect_loaded(s.app(), MENU_FLUIDS[1]);
}

TEST(ReEnterPrompt, AnEmptyLineReturnsToTheFluidsMenu) {
  const std::string asked = shown({" ERROR:  Fluid specific reference file not found: NoSuchFluid",
                                   " Re-enter reference file name, including path: "});
  {
    Session s("NoSuchFluid\n\n2\n");
    FLUIDS(s.app(), 1);
    EXPECT_EQ(s.out(), FLUIDS_SCREEN + asked + FLUIDS_SCREEN + load_message(MENU_FLUIDS[1]));
    expect_loaded(s.app(), MENU_FLUIDS[1]);
  }
  {
    // Blanks only count as empty; 0 at the menu then leaves the fluid
    // loaded before as it was.
    Session s("12\nNoSuchFluid\n   \n0\n");
    FLUIDS(s.app(), 1);
    s.app().store.component(1).FLFILE.clear();  // as the options menu does
    const std::size_t first = s.out().size();
    FLUIDS(s.app(), 1);
    EXPECT_EQ(s.out().substr(first), FLUIDS_SCREEN + asked + FLUIDS_SCREEN);
    const Component& c = s.app().store.component(1);
    EXPECT_EQ(std::string(c.FLNAME.trimmed()), "Nitrogen");
    EXPECT_NEAR(c.TC, MENU_FLUIDS[11].tc, 1e-9 * MENU_FLUIDS[11].tc);
    EXPECT_EQ(s.rest(), "");
  }
}

// ------------------------------------------ a file of a menu fluid's name

// The current folder holds files named like menu fluids that are not their
// shipped files: "Nitrogen" and "MyFluid" are copies of the shipped Argon
// file, so a load shows which one was read.
class FolderWithAMenuName : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::path argon;
    for (const auto& place : installation_places())
      if (argon.empty() && std::filesystem::is_regular_file(place / "Argon")) argon = place / "Argon";
    ASSERT_FALSE(argon.empty());
    std::filesystem::copy_file(argon, "Nitrogen");
    std::filesystem::copy_file(argon, "MyFluid");
    argon_text_ = testing_support::slurp("Nitrogen");
  }
  // The folder's files are never changed by a load.
  void expect_folder_untouched() const {
    EXPECT_EQ(testing_support::slurp("Nitrogen"), argon_text_);
    EXPECT_EQ(testing_support::slurp("MyFluid"), argon_text_);
  }

  testing_support::FreshFolder folder_{"norvante_shadow"};
  std::string argon_text_;
};

struct ShadowCase {
  const char* what;
  const char* typed;       // the answer at the fluids menu; nullptr: none
  const char* configured;  // FLFILE as a configuration left it; nullptr: blank
  const char* flname;      // the fluid that was read
  const char* flfile;      // the name recorded for it
};
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.what; }

class MenuNameInTheFolder : public FolderWithAMenuName, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(MenuNameInTheFolder, LoadsTheFileTheChoiceMeans) {
  const ShadowCase& c = GetParam();
  Session s(c.typed ? std::string(c.typed) + "\n" : std::string());
  if (c.configured) s.app().store.component(1).FLFILE = c.configured;
  FLUIDS(s.app(), 1);
  EXPECT_TRUE(fluid_loaded(s.app()));
  EXPECT_EQ(std::string(s.app().store.component(1).FLNAME.trimmed()), c.flname) << s.out();
  EXPECT_EQ(std::string(s.app().store.component(1).FLFILE.trimmed()), c.flfile);
  EXPECT_EQ(s.rest(), "");
  expect_folder_untouched();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuNameInTheFolder,
    ::testing::Values(
        ShadowCase{"menu number: the shipped file", "12", nullptr, "Nitrogen", "Nitrogen"},
        ShadowCase{"menu number with blanks and text", "  12 Argon", nullptr, "Nitrogen", "Nitrogen"},
        ShadowCase{"typed menu name: the folder's file first", "Nitrogen", nullptr, "Argon", "./Nitrogen"},
        ShadowCase{"typed menu name with trailing blanks", "Nitrogen   ", nullptr, "Argon", "./Nitrogen"},
        ShadowCase{"typed name of no menu fluid", "MyFluid", nullptr, "Argon", "MyFluid"},
        ShadowCase{"typed menu name, none in the folder", "Oxygen", nullptr, "Oxygen", "Oxygen"},
        ShadowCase{"configured menu fluid: the shipped file", nullptr, "Nitrogen", "Nitrogen", "Nitrogen"},
        ShadowCase{"configured folder file", nullptr, "./Nitrogen", "Argon", "./Nitrogen"},
        ShadowCase{"configured name of no menu fluid", nullptr, "MyFluid", "Argon", "MyFluid"}));

// A configuration saved after either choice brings back the same file.
TEST_F(FolderWithAMenuName, SavedChoiceComesBackFromAConfiguration) {
  for (const auto& [typed, flname] : {std::pair{"12", "Nitrogen"}, std::pair{"Nitrogen", "Argon"}}) {
    SCOPED_TRACE(typed);
    Session first(std::string(typed) + "\nmy.cfg\n");
    FLUIDS(first.app(), 1);
    first.app().settings.OUTFIL = "nul";
    SAVECO(first.app(), 1, 1);

    Session next("my.cfg\n");
    SAVECO(next.app(), 1, 0);
    FLUIDS(next.app(), 1);
    EXPECT_EQ(std::string(next.app().store.component(1).FLNAME.trimmed()), flname);
    EXPECT_EQ(next.out().find("FLUIDS MENU"), std::string::npos);
    EXPECT_EQ(next.rest(), "");
  }
  expect_folder_untouched();
}

// ------------------------------------------------- no fluid, no calculation

TEST(NoFluid, CalculateMenuRefusesPointsAndTables) {
  Session s("1\n\nP\n\nt\n\n0\n");
  calculate_menu(s.app());
  const std::string out = s.out();
  EXPECT_EQ(count(out, "CALCULATE MENU (Select an option):"), 4);
  EXPECT_EQ(count(out, NO_FLUID + shown({" ", " Press <Enter> to continue ... "})), 3);
  // Nothing was built for a calculation.
  EXPECT_TRUE(s.app().settings.FMTLIN.blank());
  EXPECT_TRUE(s.app().settings.HEAD1.blank());
  EXPECT_EQ(s.rest(), "");
}

TEST(NoFluid, WithAFluidTheCalculationStarts) {
  Session s("12\n1\n0\n");
  s.app().settings.idisp(1) = 1;
  FLUIDS(s.app(), 1);
  calculate_menu(s.app());
  EXPECT_EQ(s.out().find(NO_FLUID), std::string::npos);
  EXPECT_EQ(s.app().settings.FMTLIN, "(A 19)");  // headings built for one variable
}

TEST(NoFluid, OnlyAStoreWithAReadFileCounts) {
  Session s("");
  EXPECT_FALSE(fluid_loaded(s.app()));
}

// --------------------------------------------------------- built program

using testing_support::ProgramRun;
using testing_support::run_norvante;

// The lines typed up to the fluids menu: the banner's run-mode answer.
const std::string TO_FLUIDS_MENU = "\n\n";

TEST(Program, ZeroAtStartLeavesNoFluidAndTheCalculateMenuSaysSo) {
  const ProgramRun run = run_norvante(TO_FLUIDS_MENU + "0\n1\n1\n\n2\n\n0\n5\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(count(run.out, FLUIDS_SCREEN), 1);
  EXPECT_EQ(count(run.out, NO_FLUID + "\n\nPress <Enter> to continue ... "), 2);
  EXPECT_EQ(count(run.out, "CALCULATE MENU (Select an option):"), 3);
}

TEST(Program, MenuNumbersAndNamesFromAnyFolder) {
  const ProgramRun run = run_norvante(TO_FLUIDS_MENU + "19\n-3\nhydrogenx\nHydrogen\n1\n1\n0\n5\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(count(run.out, FLUIDS_SCREEN), 3);
  EXPECT_EQ(count(run.out, "\nERROR:  Fluid specific reference file not found: hydrogenx\n"
                           "Re-enter reference file name, including path: "),
            1);
  EXPECT_EQ(count(run.out, "not found"), 1);  // "Hydrogen" was found
  EXPECT_EQ(run.out.find(NO_FLUID), std::string::npos);
}

TEST(Program, FluidByNumberIsReadyForACalculation) {
  const ProgramRun run = run_norvante(TO_FLUIDS_MENU + "12\n1\n1\n0\n5\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(count(run.out, FLUIDS_SCREEN), 1);
  EXPECT_EQ(run.out.find("not found"), std::string::npos);
  EXPECT_EQ(run.out.find(NO_FLUID), std::string::npos);
}

// A file in the run folder that has a menu fluid's name, here an output
// file of an earlier run.
const testing_support::FolderFile OUTPUT_NAMED_NITROGEN = {"Nitrogen", "\n   results of an earlier run\n"};

TEST(Program, AFileNamedLikeAMenuFluidDoesNotShadowItsNumber) {
  const ProgramRun run = run_norvante(TO_FLUIDS_MENU + "12\n3\n\n5\n", {{OUTPUT_NAMED_NITROGEN}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Nitrogen"), std::string::npos);
  EXPECT_EQ(run.out.find("incompatible"), std::string::npos);
  EXPECT_EQ(run.folder, (std::map<std::string, std::string>{{"Nitrogen", OUTPUT_NAMED_NITROGEN.text}}));
}

TEST(Program, ATypedMenuNameOpensTheFolderFileFirst) {
  // The folder's "Nitrogen" is no reference file: the load stops on it.
  const ProgramRun run = run_norvante(TO_FLUIDS_MENU + "Nitrogen\n5\n", {{OUTPUT_NAMED_NITROGEN}});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.status, -1);
  EXPECT_FALSE(run.timed_out);
  EXPECT_FALSE(run.err.empty());
  EXPECT_EQ(run.out.find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(run.folder, (std::map<std::string, std::string>{{"Nitrogen", OUTPUT_NAMED_NITROGEN.text}}));
}

TEST(Program, AConfigurationWithAnOutputFileNamedLikeItsFluidStartsAgain) {
  // Fluid 12, output to a file "Nitrogen", configuration saved to conf.sav.
  const ProgramRun first = run_norvante(TO_FLUIDS_MENU + "12\n2\n2\n2\nNitrogen\n4\n\n5\n");
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(first.folder.count("conf.sav"), 1u);
  ASSERT_EQ(first.folder.count("Nitrogen"), 1u);
  std::vector<testing_support::FolderFile> left;
  for (const auto& [name, text] : first.folder) left.push_back({name, text});

  // The next start loads it: the output file is opened, fluid 12 is the
  // shipped file, and the main menu comes up.
  const ProgramRun next = run_norvante("x\n\n3\n\n5\n", {left});
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.out.find("FLUIDS MENU"), std::string::npos);
  EXPECT_NE(next.out.find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(next.folder.at("conf.sav"), first.folder.at("conf.sav"));
}

// Fluids 16 to 18 chosen in the built program by number and by their file
// name, and brought back by a configuration saved after the choice.
struct NewMenuFluid {
  const char* number;
  const char* file;
  const char* working_fluid;  // as the status screen shows it
  const char* molar_mass;     // g/mol, as the status screen shows it
};
void PrintTo(const NewMenuFluid& f, std::ostream* os) { *os << f.number << " " << f.file; }

class NewMenuFluidInTheProgram : public ::testing::TestWithParam<NewMenuFluid> {};

TEST_P(NewMenuFluidInTheProgram, ByNumberByNameAndFromASavedConfiguration) {
  const NewMenuFluid& f = GetParam();
  const std::string status_lines = "\n WORKING FLUID:  " + testing_support::padded(f.working_fluid, 25) + "\n";
  const std::string molar_mass = std::string("\n MOLAR MASS:     ") + f.molar_mass + " g/mol\n";
  // The choice, the status screen (main menu 3) and a pause, then a save
  // to conf.sav (main menu 4) and the exit.
  for (const std::string& choice : {std::string(f.number), std::string(f.file)}) {
    SCOPED_TRACE(choice);
    const ProgramRun run = run_norvante(TO_FLUIDS_MENU + choice + "\n3\n\n4\n\n5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count(run.out, FLUIDS_SCREEN), 1);
    EXPECT_EQ(run.out.find("not found"), std::string::npos) << run.out;
    EXPECT_EQ(count(run.out, status_lines), 1) << run.out;
    EXPECT_EQ(count(run.out, molar_mass), 1) << run.out;
    ASSERT_EQ(run.folder.count("conf.sav"), 1u);
    const std::string saved = run.folder.at("conf.sav");
    EXPECT_EQ(saved.substr(0, saved.find('\n', saved.find('\n') + 1) + 1),
              std::string("#    File Name\n") + f.file + "\n");

    // The next start loads the configuration: no fluids menu, the same fluid.
    const ProgramRun next = run_norvante("x\n\n3\n\n5\n", {{{"conf.sav", saved}}});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.out.find("FLUIDS MENU"), std::string::npos);
    EXPECT_EQ(count(next.out, status_lines), 1) << next.out;
    EXPECT_EQ(count(next.out, molar_mass), 1) << next.out;
    EXPECT_EQ(next.folder.at("conf.sav"), saved);
  }
}
INSTANTIATE_TEST_SUITE_P(Fluids16To18, NewMenuFluidInTheProgram,
                         ::testing::Values(NewMenuFluid{"16", "Water", "Water", "18.015"},
                                           NewMenuFluid{"17", "CO2", "Carbon Dioxide", "44.010"},
                                           NewMenuFluid{"18", "Ammonia", "Ammonia", "17.031"}));

// Shipped fluids' names and aliases typed at both prompts of the built
// program, a menu number and an empty line at the re-enter prompt, and the
// load message, which names a folder that holds the shipped file.
struct ProgramChoice {
  const char* typed;          // the lines typed at the fluids menu and after
  const char* working_fluid;  // as the status screen shows it
  const char* file;           // the shipped file
  int menus;                  // how often the fluids menu is shown
  int not_found;              // how often the reader asks for another name
};
void PrintTo(const ProgramChoice& c, std::ostream* os) { *os << ::testing::PrintToString(c.typed); }

class ProgramFluidNames : public ::testing::TestWithParam<ProgramChoice> {};

TEST_P(ProgramFluidNames, LoadTheShippedFileAndSayWhereItCameFrom) {
  const ProgramChoice& c = GetParam();
  const ProgramRun run = run_norvante(TO_FLUIDS_MENU + c.typed + "3\n\n5\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(count(run.out, FLUIDS_SCREEN), c.menus);
  EXPECT_EQ(count(run.out, "not found: NoSuchFluid\nRe-enter reference file name, including path: "), c.not_found);
  EXPECT_EQ(count(run.out, "not found"), c.not_found);
  EXPECT_EQ(count(run.out, "\n WORKING FLUID:  " + testing_support::padded(c.working_fluid, 25) + "\n"), 1)
      << run.out;

  const std::string said = "Using reference file from folder ";
  const std::size_t at = run.out.find(said);
  ASSERT_NE(at, std::string::npos) << run.out;
  const std::size_t end = run.out.find('\n', at);
  const std::string line = run.out.substr(at + said.size(), end - at - said.size());
  const std::string tail = std::string(": ") + c.file;
  ASSERT_GT(line.size(), tail.size());
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
  const std::filesystem::path folder = line.substr(0, line.size() - tail.size());
  EXPECT_TRUE(folder.is_absolute()) << folder;
  // The folder holds the shipped file itself: the same text as the file
  // the tests' own search finds.
  std::filesystem::path shipped;
  for (const auto& place : installation_places())
    if (shipped.empty() && std::filesystem::is_regular_file(place / c.file)) shipped = place / c.file;
  ASSERT_FALSE(shipped.empty());
  ASSERT_TRUE(std::filesystem::is_regular_file(folder / c.file)) << folder;
  EXPECT_EQ(testing_support::slurp(folder / c.file), testing_support::slurp(shipped));
  EXPECT_EQ(run.out.find("SOURCE directory"), std::string::npos);
  EXPECT_EQ(run.out.find("MERIDALE"), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(
    Choices, ProgramFluidNames,
    ::testing::Values(ProgramChoice{"carbon monoxide\n", "Carbon Monoxide", "CO", 1, 0},
                      ProgramChoice{"STEAM\n", "Water", "Water", 1, 0},
                      ProgramChoice{"NoSuchFluid\nn2\n", "Nitrogen", "Nitrogen", 1, 1},
                      ProgramChoice{"NoSuchFluid\nr744\n", "Carbon Dioxide", "CO2", 1, 1},
                      ProgramChoice{"NoSuchFluid\n17\n", "Carbon Dioxide", "CO2", 1, 1},
                      ProgramChoice{"NoSuchFluid\n\nNoSuchFluid\n\n2\n", "Argon", "Argon", 3, 2}));

TEST(Program, EndOfInputAtTheFluidsMenu) {
  const ProgramRun run = run_norvante(TO_FLUIDS_MENU);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.status, -1);
  EXPECT_EQ(run.err, "\n" + std::string(END_OF_INPUT_MESSAGE.substr(1)) + "\n");
  ASSERT_GE(run.out.size(), FLUIDS_SCREEN.size());
  EXPECT_EQ(run.out.substr(run.out.size() - FLUIDS_SCREEN.size()), FLUIDS_SCREEN);
}

}  // namespace
}  // namespace norvante
