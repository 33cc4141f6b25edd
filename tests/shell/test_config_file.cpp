// The configuration file in process: save and load round trips, the exact
// layout of a saved file, what a load skips, the start-up prompt with and
// without a file (an empty one is kept as it was), and the failures: a
// save that cannot write or cannot replace the old file, names the file
// system cannot take as typed (a NUL byte, a folder, a pipe), a save that
// finds no free temporary name, and a damaged file at load.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.hpp"
#include "shell/config_file.hpp"
#include "store/stop.hpp"
#include "support/files.hpp"
#include "units/units_menu.hpp"

namespace norvante {
namespace {

namespace fs = std::filesystem;

using Names = std::array<const char*, 12>;
// Names the custom menu never offers, but the unit factors know.
const Names kOddNames = {"bar", "R", "D/Dc", "ft3/lbm", "kcal/kg", "/R", "ft/s", "Dc/D", "(Dc/D)2",
                         "kg/m-s", "W/m-K", "N/m"};

// As shown: column 1 of each record is carriage control.
constexpr std::string_view kOpenError = "\n*** DISK ERROR OCCURED WHILE OPENING FILE ***\n\nPress <Enter> to continue ... ";

using testing_support::put;
using testing_support::slurp;

std::vector<std::string> folder_listing() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test runs in a fresh, empty folder as its current directory.
class ConfigFile : public ::testing::Test {
 protected:
  void TearDown() override { set_config_replace_step(nullptr); }

  // An App with the start-up values of the program on scripted input.
  std::unique_ptr<App> make_app(const std::string& input) {
    in_ = std::make_unique<std::istringstream>(input);
    out_ = std::make_unique<std::ostringstream>();
    auto app = std::make_unique<App>(*in_, *out_);
    Settings& s = app->settings;
    s.SCREEN = true;
    s.IUNITS = "1";
    s.OUTFIL = "nul";
    for (int v : {1, 2, 3, 6, 7, 8, 10}) s.idisp(v) = 1;
    return app;
  }
  std::string shown() const { return out_->str(); }

  testing_support::FreshFolder folder_{"norvante_config"};
  std::unique_ptr<std::istringstream> in_;
  std::unique_ptr<std::ostringstream> out_;
};

// What a configuration holds.
struct Choices {
  std::string flfile;
  std::string outfil;
  std::array<int, 31> idisp{};
  std::string iunits;
  std::array<std::string, 12> uname{};
};

void apply(App& app, const Choices& c) {
  app.store.component(1).FLFILE = c.flfile;
  app.settings.OUTFIL = c.outfil;
  for (int v = 1; v <= 31; ++v) app.settings.idisp(v) = c.idisp[v - 1];
  app.settings.IUNITS = c.iunits;
  for (int e = 1; e <= 12; ++e) app.settings.uname(e) = c.uname[e - 1];
}

Choices read_back(App& app) {
  Choices c;
  c.flfile = app.store.component(1).FLFILE.trimmed();
  c.outfil = app.settings.OUTFIL.trimmed();
  for (int v = 1; v <= 31; ++v) c.idisp[v - 1] = app.settings.idisp(v);
  c.iunits = app.settings.IUNITS.trimmed();
  for (int e = 1; e <= 12; ++e) c.uname[e - 1] = app.settings.uname(e).trimmed();
  return c;
}

// ------------------------------------------------------------ round trips

struct RoundTrip {
  const char* what;
  const char* file_answer;  // at both prompts
  Choices choices;
  bool names_kept;  // the custom names come back
};
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.what; }

Choices start_values() {
  Choices c{"Nitrogen", "nul", {}, "1", {}};
  for (int v : {1, 2, 3, 6, 7, 8, 10}) c.idisp[v - 1] = 1;
  return c;
}
Choices si_mass_all_shown() {
  Choices c{"data/fluids/argon.fld", "nul", {}, "2", {}};
  c.idisp.fill(1);
  return c;
}
Choices custom_odd_names() {
  Choices c{"-R-Methane", "nul", {}, "5", {}};
  for (int v : {1, 2, 9, 16, 17, 22, 23, 28, 29, 30, 31}) c.idisp[v - 1] = 1;
  for (int e = 0; e < 12; ++e) c.uname[e] = kOddNames[e];
  return c;
}

class SaveThenLoad : public ConfigFile, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(SaveThenLoad, GivesBackTheSavedChoices) {
  const RoundTrip& c = GetParam();
  const std::string answer = std::string(c.file_answer) + "\n";
  auto saver = make_app(answer);
  apply(*saver, c.choices);
  SAVECO(*saver, 1, 1);
  EXPECT_EQ(folder_listing(), std::vector<std::string>{c.file_answer[0] ? c.file_answer : "conf.sav"});

  auto loader = make_app(answer);
  SAVECO(*loader, 1, 0);
  Choices expected = c.choices;
  if (!c.names_kept) expected.uname = {};  // no custom section: the names are left alone
  const Choices got = read_back(*loader);
  EXPECT_EQ(got.flfile, expected.flfile);
  EXPECT_EQ(got.outfil, expected.outfil);
  EXPECT_EQ(got.idisp, expected.idisp);
  EXPECT_EQ(got.iunits, expected.iunits);
  EXPECT_EQ(got.uname, expected.uname);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveThenLoad,
    ::testing::Values(RoundTrip{"default display, SI molar, default name", "", start_values(), false},
                      RoundTrip{"every variable, SI mass", "mass.cfg", si_mass_all_shown(), false},
                      RoundTrip{"custom units the menu never offers", "", custom_odd_names(), true}));

TEST_F(ConfigFile, SavedFileHasTheFixedLayout) {
  auto app = make_app("\n");
  apply(*app, custom_odd_names());
  app->settings.OUTFIL = "results.txt";
  SAVECO(*app, 1, 1);
  const std::string expected =
      "#    File Name\n"
      "-R-Methane\n"
      "#    Output file (NUL-screen, PRN-printer)\n"
      "results.txt\n"
      "#    Displayed variables (1 indicates displayed)\n"
      "#    P  T  D  V  U  H  S  Cv Cp W  Z  A  G  B  C  F\n"
      "     1  1  0  0  0  0  0  0  1  0  0  0  0  0  0  1\n"
      "#    dP/dT dP/dD d2P/dD2  VIS   THCND    ST\n"
      "      1      0      0      0      0      1\n"
      "#    JT    k     kT   Beta BetaS BulkModS Kappa BulkModT\n"
      "     1     0     0     0     0      1     1       1       1\n"
      "#      Units selection (1-5, 5 is custom)\n"
      "5\n"
      "#    Custom unit selection\n"
      "bar                                    Pressure units\n"
      "R                                      Temperature units\n"
      "D/Dc                                   Density units\n"
      "Dc/D                                   2rd Virial units\n"
      "(Dc/D)2                                3rd Virial units\n"
      "ft3/lbm                                Specific volume units\n"
      "kcal/kg                                Enthalpy units\n"
      "/R                                     Heat Capacity and Entropy units\n"
      "ft/s                                   Speed units\n"
      "kg/m-s                                 Viscosity units\n"
      "W/m-K                                  Thermal Conductivity units\n"
      "N/m                                    Surface Tension units\n";
  EXPECT_EQ(slurp("conf.sav"), expected);
  // The prompt is written whatever SCREEN says: 25 + 20 empty lines, then
  // the name in 40 columns; then the file the configuration went to.
  EXPECT_EQ(shown(), std::string(45, '\n') + "\n   Configuration Filename <conf.sav> : " +
                         "\nConfiguration saved to conf.sav");
}

TEST_F(ConfigFile, SaveWithoutCustomUnitsEndsAtTheUnitsLine) {
  auto app = make_app("\n");
  apply(*app, si_mass_all_shown());
  app->settings.SCREEN = false;
  SAVECO(*app, 1, 1);
  const std::string text = slurp("conf.sav");
  EXPECT_EQ(text.find("Custom"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
  EXPECT_NE(text.find("\n     1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1\n"), std::string::npos);
  EXPECT_NE(text.find("\n      1      1      1      1      1      1\n"), std::string::npos);
  EXPECT_NE(text.find("\n     1     1     1     1     1      1     1       1       1\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "2\n");
}

// ------------------------------------------------------------ what a load skips

TEST_F(ConfigFile, LoadSkipsTheFirstLineCommentsAndBlankLines) {
  // The first line looks like data and is skipped all the same; comments
  // and blank lines stand between the data lines; the fluid line is longer
  // than 80 characters; the three columns before the first flags and blank
  // numeric fields count as nothing; text after a unit name's 10 columns
  // and after the units character is ignored.
  const std::string long_name = std::string(78, 'a') + "bcdef";
  put("conf.sav",
      "Nitrogen\n"
      "\n#\n# a comment of the user\n   \n" +
          long_name +
          "\n"
          "#   \n"
          "nul\n"
          "\n"
          "xyz1  1        1\n"
          "# another\n"
          "                     1\n"
          "\n\n"
          "                              1\n"
          "#\n"
          "5 and what follows\n"
          "bar       xx\n# between names\nR\nD/Dc\nDc/D\n(Dc/D)2\nft3/lbm\nkcal/kg\n/R\nft/s\nkg/m-s\nW/m-K\n"
          "N/m\n");
  const std::string before = slurp("conf.sav");
  auto app = make_app("\n");
  SAVECO(*app, 1, 0);
  const Choices got = read_back(*app);
  EXPECT_EQ(got.flfile, long_name.substr(0, 80));
  EXPECT_EQ(got.outfil, "nul");
  std::array<int, 31> idisp{};
  for (int v : {1, 2, 5, 20, 28}) idisp[v - 1] = 1;
  EXPECT_EQ(got.idisp, idisp);
  EXPECT_EQ(got.iunits, "5");
  for (int e = 0; e < 12; ++e) EXPECT_EQ(got.uname[e], kOddNames[e]) << "entry " << e + 1;
  EXPECT_EQ(slurp("conf.sav"), before);
}

TEST_F(ConfigFile, BlankUnitsCharacterIsLeftToTheUnitsFallback) {
  put("conf.sav", "#\nNitrogen\nnul\n   1\n0\n0\n   2\n");
  auto app = make_app("\n\n");
  // The nitrogen constants the unit factors need.
  Component& c = app->store.component(1);
  app->store.ICOMP = 1;
  c.WM = 28.0134;
  c.R = 0.008314462618;
  c.TC = 126.192;
  c.PC = 3.3958;
  c.DC = 11.1839;
  SAVECO(*app, 1, 0);
  EXPECT_TRUE(app->settings.IUNITS.blank());
  UNITS(*app, 0);
  EXPECT_EQ(app->settings.IUNITS, "1");
  EXPECT_NE(shown().find("\nUNITS:  OPTSET NOT SET\n"), std::string::npos);
}

// ------------------------------------------------------------ the start-up prompt

TEST_F(ConfigFile, StartUpPromptLayout) {
  put("conf.sav", "");
  auto app = make_app("\n");
  SAVECO(*app, 1, 0);
  EXPECT_EQ(shown(), std::string(43, '\n') + "\n             Press ENTER to continue\n\n" + std::string(21, ' ') +
                         "- OR -\n\n     Enter Configuration Filename <conf.sav>: ");
  auto quiet = make_app("\n");
  quiet->settings.SCREEN = false;
  SAVECO(*quiet, 1, 0);
  EXPECT_EQ(shown(), std::string(25, '\n'));
}

struct PromptCase {
  const char* what;
  const char* existing;  // conf.sav before, nullptr: none
  const char* answer;
  bool loaded;                          // the file's fluid name was loaded
  std::vector<std::string> left_after;  // the folder afterwards
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.what; }

const char* kSaved = "#\nArgon\nnul\n   1\n0\n0\n2\n";

class StartUpAnswer : public ConfigFile, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(StartUpAnswer, LoadsOrLeavesTheStartValues) {
  const PromptCase& c = GetParam();
  if (c.existing) put("conf.sav", c.existing);
  auto app = make_app(std::string(c.answer) + "\n");
  SAVECO(*app, 1, 0);
  const Choices got = read_back(*app);
  if (c.loaded) {
    EXPECT_EQ(got.flfile, "Argon");
    EXPECT_EQ(got.iunits, "2");
    EXPECT_EQ(got.idisp[0], 1);
    EXPECT_EQ(got.idisp[1], 0);
  } else {
    const Choices start = [] {
      Choices s = start_values();
      s.flfile = "";
      return s;
    }();
    EXPECT_EQ(got.flfile, start.flfile);
    EXPECT_EQ(got.idisp, start.idisp);
    EXPECT_EQ(got.iunits, start.iunits);
  }
  EXPECT_EQ(folder_listing(), c.left_after);
  EXPECT_EQ(shown().find("DISK ERROR"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpAnswer,
    ::testing::Values(PromptCase{"Enter loads conf.sav", kSaved, "", true, {"conf.sav"}},
                      PromptCase{"Enter without a file leaves none", nullptr, "", false, {}},
                      PromptCase{"blanks are Enter", kSaved, "      ", true, {"conf.sav"}},
                      PromptCase{"an empty conf.sav is loaded as nothing and kept", "", "", false, {"conf.sav"}},
                      PromptCase{"a missing named file is not left behind", kSaved, "other.cfg", false,
                                 {"conf.sav"}},
                      PromptCase{"nul skips", kSaved, "nul", false, {"conf.sav"}},
                      PromptCase{"NUL skips", kSaved, "NUL", false, {"conf.sav"}},
                      PromptCase{"Nul is a file name", kSaved, "Nul", false, {"conf.sav"}}));

// ------------------------------------------------------------ failures

TEST_F(ConfigFile, FilesThatCannotBeOpenedSayWhyAndChangeNothing) {
  fs::create_directory("folder");
  for (const char* name : {"missing/conf.sav", "folder"}) {
    SCOPED_TRACE(name);
    auto loader = make_app(std::string(name) + "\n\n");
    SAVECO(*loader, 1, 0);
    EXPECT_EQ(shown().substr(shown().size() - kOpenError.size()), kOpenError);
    EXPECT_EQ(read_back(*loader).iunits, "1");

    auto saver = make_app(std::string(name) + "\n\n");
    apply(*saver, si_mass_all_shown());
    SAVECO(*saver, 1, 1);
    EXPECT_EQ(shown().substr(shown().size() - kOpenError.size()), kOpenError);
    EXPECT_EQ(folder_listing(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty("folder"));
  }
}

// The replace step of an interrupted save: it sees the finished temporary
// file and fails.
std::string g_written;
bool failing_replace(const fs::path& written, const fs::path& target) {
  g_written = slurp(written);
  EXPECT_EQ(written.parent_path(), target.parent_path());
  return false;
}

TEST_F(ConfigFile, InterruptedSaveKeepsThePreviousFile) {
  fs::create_directory("sub");
  for (const char* name : {"conf.sav", "sub/my.cfg"}) {
    SCOPED_TRACE(name);
    put(name, kSaved);
    set_config_replace_step(failing_replace);
    g_written.clear();
    auto app = make_app(std::string(name) + "\n\n");
    apply(*app, custom_odd_names());
    SAVECO(*app, 1, 1);
    EXPECT_NE(g_written.find("\nkg/m-s                                 Viscosity units\n"), std::string::npos);
    EXPECT_EQ(slurp(name), kSaved);
    const std::string message = "\n*** THE CONFIGURATION WAS NOT SAVED; " + std::string(name) +
                                " IS UNCHANGED ***\n\nPress <Enter> to continue ... ";
    EXPECT_EQ(shown().substr(shown().size() - message.size()), message);
  }
  EXPECT_EQ(folder_listing(), (std::vector<std::string>{"conf.sav", "sub"}));
  EXPECT_EQ(std::distance(fs::directory_iterator("sub"), fs::directory_iterator()), 1);

  // With the ordinary step the same save replaces the file.
  set_config_replace_step(nullptr);
  auto app = make_app("\n");
  apply(*app, custom_odd_names());
  SAVECO(*app, 1, 1);
  EXPECT_EQ(slurp("conf.sav"), g_written);
  EXPECT_EQ(folder_listing(), (std::vector<std::string>{"conf.sav", "sub"}));
}

TEST_F(ConfigFile, LoadingAnEmptyFileKeepsIt) {
  put("e.sav", "");
  const auto written = fs::last_write_time("e.sav");
  auto app = make_app("e.sav\n");
  SAVECO(*app, 1, 0);
  EXPECT_EQ(folder_listing(), std::vector<std::string>{"e.sav"});
  EXPECT_EQ(fs::file_size("e.sav"), 0u);
  EXPECT_EQ(fs::last_write_time("e.sav"), written);
  EXPECT_TRUE(read_back(*app).flfile.empty());
  EXPECT_EQ(read_back(*app).iunits, "1");
  EXPECT_EQ(shown().find("DISK ERROR"), std::string::npos);
}

// ------------------------------------------------------------ unusable names

using testing_support::folder_state;

// Names the file system cannot take as typed: the system would cut them
// at the NUL byte and use what stands before it, or they name a folder or
// a device.
struct UnusableName {
  const char* what;
  std::string name;
};
void PrintTo(const UnusableName& c, std::ostream* os) { *os << c.what; }

class UnusableNameAnswer : public ConfigFile, public ::testing::WithParamInterface<UnusableName> {
 protected:
  // Files a cut name would reach: "ab" and "conf.sav"; a folder; a pipe.
  void SetUp() override {
    ConfigFile::SetUp();
    put("ab", kSaved);
    put("conf.sav", kSaved);
    fs::create_directory("sub");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  }
};

TEST_P(UnusableNameAnswer, GetsTheDiskErrorAndTouchesNothing) {
  const std::string name = GetParam().name;
  const auto before = folder_state();

  auto loader = make_app(name + "\n\nleft\n");
  SAVECO(*loader, 1, 0);
  ASSERT_GE(shown().size(), kOpenError.size());
  EXPECT_EQ(shown().substr(shown().size() - kOpenError.size()), kOpenError);
  EXPECT_TRUE(read_back(*loader).flfile.empty());  // nothing loaded
  EXPECT_EQ(read_back(*loader).iunits, "1");
  EXPECT_EQ(folder_state(), before);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in_), {}), "left\n");  // the pause read one line

  auto saver = make_app(name + "\n\nleft\n");
  apply(*saver, custom_odd_names());
  SAVECO(*saver, 1, 1);
  ASSERT_GE(shown().size(), kOpenError.size());
  EXPECT_EQ(shown().substr(shown().size() - kOpenError.size()), kOpenError);
  EXPECT_EQ(folder_state(), before);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in_), {}), "left\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableNameAnswer,
    ::testing::Values(UnusableName{"a NUL first", std::string("\0x", 2)},
                      UnusableName{"a NUL alone", std::string("\0", 1)},
                      UnusableName{"a NUL inside", std::string("ab\0x", 4)},
                      UnusableName{"a NUL after a file's name", std::string("conf.sav\0", 9)},
                      UnusableName{"a NUL among blanks", std::string("  \0  ", 5)},
                      UnusableName{"a folder", "sub"},
                      UnusableName{"a folder with its slash", "sub/"},
                      UnusableName{"the current folder", "."},
                      UnusableName{"the folder above, by a path", "sub/.."},
                      UnusableName{"a named pipe", "pipe"}));

// The temporary names of a save of "conf.sav" from this process: the first
// `n` of them.
void take_temporary_names(int n) {
  const std::string stem = ".conf.sav.tmp" + std::to_string(::getpid());
  for (int k = 0; k < n; ++k) put(stem + (k == 0 ? "" : "." + std::to_string(k)), "taken");
}

TEST_F(ConfigFile, SaveTriesOnlySomeTemporaryNames) {
  // With a few taken, the next free one is used and the others are left.
  take_temporary_names(3);
  auto app = make_app("\n");
  apply(*app, si_mass_all_shown());
  SAVECO(*app, 1, 1);
  EXPECT_EQ(slurp("conf.sav").substr(0, 15), "#    File Name\n");
  EXPECT_EQ(folder_listing().size(), 4u);
  fs::remove("conf.sav");

  // With a thousand taken, the save gives up with the disk error instead of
  // searching on; nothing is written.
  take_temporary_names(1000);
  const auto before = folder_state();
  auto full = make_app("\n\n");
  apply(*full, si_mass_all_shown());
  SAVECO(*full, 1, 1);
  EXPECT_EQ(shown().substr(shown().size() - kOpenError.size()), kOpenError);
  EXPECT_EQ(folder_state(), before);
}

TEST_F(ConfigFile, SaveToNulWritesNothing) {
  auto app = make_app("nul\n");
  SAVECO(*app, 1, 1);
  EXPECT_EQ(folder_listing(), std::vector<std::string>{});
}

struct DamagedCase {
  const char* what;
  std::string text;
  std::string message;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

// The stop of a file that ends where line `line` should hold `what`.
std::string ends(int line, const std::string& what) {
  const int lines = line - 1;
  return " *** conf.sav: LINE " + std::to_string(line) + " (" + what +
         "): UNEXPECTED END OF FILE, THE FILE HAS ONLY " + std::to_string(lines) + (lines == 1 ? " LINE" : " LINES") +
         " ***";
}
std::string unreadable(const std::string& what, const std::string& record) {
  return " *** SAVECO: conf.sav: CANNOT READ THE " + what + " FROM THE RECORD \"" + record + "\" ***";
}

// A complete custom-units file, cut after its first n lines.
std::string custom_file_lines(int n) {
  const std::string full =
      "#\nArgon\nnul\n   1  1\n0\n0\n5\nbar\nR\nD/Dc\nDc/D\n(Dc/D)2\nft3/lbm\nkcal/kg\n/R\nft/s\nkg/m-s\nW/m-K\nN/m\n";
  std::size_t pos = 0;
  for (int i = 0; i < n; ++i) pos = full.find('\n', pos) + 1;
  return full.substr(0, pos);
}

class DamagedFile : public ConfigFile, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, StopsTheProgramAndIsLeftAlone) {
  const DamagedCase& c = GetParam();
  put("conf.sav", c.text);
  auto app = make_app("\n");
  try {
    SAVECO(*app, 1, 0);
    ADD_FAILURE() << "the load did not stop";
  } catch (const Stop& stop) {
    EXPECT_EQ(std::string(stop.what()), c.message);
  }
  EXPECT_EQ(slurp("conf.sav"), c.text);
  EXPECT_EQ(folder_listing(), std::vector<std::string>{"conf.sav"});
}

INSTANTIATE_TEST_SUITE_P(
    Truncated, DamagedFile,
    ::testing::Values(
        DamagedCase{"only the first line", custom_file_lines(1), ends(2, "REFERENCE FILE NAME")},
        DamagedCase{"only comments", "#\n#\n\n# x\n", ends(5, "REFERENCE FILE NAME")},
        DamagedCase{"no output line", custom_file_lines(2), ends(3, "OUTPUT FILE NAME")},
        DamagedCase{"no display lines", custom_file_lines(3), ends(4, "DISPLAYED VARIABLES")},
        DamagedCase{"two of three display lines", custom_file_lines(5), ends(6, "DISPLAYED VARIABLES")},
        DamagedCase{"no units line", custom_file_lines(6), ends(7, "UNITS SELECTION")},
        DamagedCase{"no custom names", custom_file_lines(7), ends(8, "CUSTOM UNIT NAME, Pressure units")},
        DamagedCase{"eleven custom names", custom_file_lines(18), ends(19, "CUSTOM UNIT NAME, Surface Tension units")}));

INSTANTIATE_TEST_SUITE_P(
    TextInANumber, DamagedFile,
    ::testing::Values(DamagedCase{"first flags", "#\nArgon\nnul\n   1  x  1\n0\n0\n1\n",
                                  unreadable("DISPLAYED VARIABLES", "   1  x  1")},
                      DamagedCase{"a real among the first flags", "#\nArgon\nnul\n     1.0\n0\n0\n1\n",
                                  unreadable("DISPLAYED VARIABLES", "     1.0")},
                      DamagedCase{"second flags", "#\nArgon\nnul\n1\n     abc\n0\n1\n",
                                  unreadable("DISPLAYED VARIABLES", "     abc")},
                      DamagedCase{"third flags, a real", "#\nArgon\nnul\n1\n0\n   1.5\n1\n",
                                  unreadable("DISPLAYED VARIABLES", "   1.5")}));

}  // namespace
}  // namespace norvante
