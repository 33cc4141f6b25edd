// Status screen: the three blocks for nitrogen in SI molar and engineering
// units (values converted by hand from the constants of its reference file),
// the right alignment of fixed-point values, the gas constant in exponent
// form, the marks of the 31 variables, the option texts, and the wait that
// follows only when pauses are on, with the screen on or off.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/carriage_control.hpp"
#include "shell/fluid_selection.hpp"
#include "shell/status_screen.hpp"
#include "store/stop.hpp"
#include "units/unit_factors.hpp"
#include "support/screen_text.hpp"

namespace norvante {
namespace {

using testing_support::shown;

using testing_support::CLEARING;
const std::string PAUSE_PROMPT = shown({" ", " Press <Enter> to continue ... "});

std::string pad(std::string text, std::size_t n) {
  text.resize(n, ' ');
  return text;
}

// Nitrogen loaded from its shipped reference file in unit system `units`,
// then the output so far discarded, so that out() is what STATUS writes.
class Nitrogen {
 public:
  explicit Nitrogen(const std::string& lines, const char* units = "1")
      : in_(lines), app_(std::make_unique<App>(in_, out_)) {
    Settings& s = app_->settings;
    s.SCREEN = true;
    s.TITLES = true;
    s.OUTFIL = "nul";
    s.IUNITS = units;
    for (int v : {1, 2, 3, 6, 7, 8, 10}) s.idisp(v) = 1;
    app_->store.MSGON = true;
    app_->store.component(1).FLFILE = "Nitrogen";
    FLUIDS(*app_, 1);
    out_.str("");
  }
  App& app() { return *app_; }
  Settings& settings() { return app_->settings; }
  std::string out() const { return out_.str(); }
  std::string rest() { return {std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>()}; }
  // The records of the screen, the clearing removed: each shown line with
  // its blank control character in front again (an empty line stays empty).
  std::vector<std::string> lines() const {
    std::string text = out_.str();
    EXPECT_EQ(text.rfind(CLEARING, 0), 0u);
    text.erase(0, CLEARING.size() + 1);  // and the line break of the first record
    std::vector<std::string> result;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) result.push_back(line.empty() ? line : " " + line);
    return result;
  }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::unique_ptr<App> app_;
};

// Default marks: P, T, D, H, S, Cv, W.
const std::vector<std::string> DEFAULT_MARKS = {
    "    *P   *T   *D    V    U   *H   *S   *Cv   Cp  *W    Z",
    "     A    G    B    C    F    dP/dT  dP/dD  d2P/dD2    VI   THCND  ST  ",
    "     JT   k    kT   Beta  BetaS  BulkModS  Kappa  BulkModT  DeCnst"};

std::vector<std::string> nitrogen_screen(const std::string& gas_constant, const std::string& units,
                                         const std::vector<std::string>& block2,
                                         const std::vector<std::string>& block3) {
  std::vector<std::string> r = {"  WORKING FLUID:  Nitrogen                 ",
                                "  GAS CONSTANT:" + gas_constant,
                                "  MOLAR MASS:     28.013 g/mol",
                                "",
                                "  CURRENT OPTION SETTINGS:",
                                pad("    OUTPUT DEVICE:  nul", 80),
                                pad("    UNITS SYSTEM:   " + units, 80),
                                "    IDEAL GAS PROPERTIES:  NO   TITLES:  YES",
                                "    VARIABLES DISPLAYED (Marked with an asterisk):"};
  r.insert(r.end(), DEFAULT_MARKS.begin(), DEFAULT_MARKS.end());
  r.push_back("");
  r.push_back("  CRITICAL POINT VALUES:");
  r.insert(r.end(), block2.begin(), block2.end());
  r.push_back("");
  r.push_back("  RANGE OF VALIDITY:");
  r.insert(r.end(), block3.begin(), block3.end());
  return r;
}

// ------------------------------------------------------------- the screen

// Tc 126.192 K, Pc 3.3958 MPa, Dc 11.1839015 mol/dm3, M 28.01348 g/mol,
// R 8.31451 J/(mol K); range 63.151 K to 2000 K, 2200 MPa.  The load takes
// the maximum density down to the melting-line liquid at 2200 MPa, which the
// reference file gives as 46.9846284 mol/dm3.
TEST(StatusScreen, NitrogenInSiMolarUnits) {
  Nitrogen n("");
  ASSERT_NEAR(n.app().store.comp().DMAX, 46.9846284, 1e-7);
  STATUS(n.app());
  const std::vector<std::string> records = nitrogen_screen(
      "   8.31451 J/mol-K   ", "MPa, K, mol/dm3, J/mol, J/mol-K, m/s",
      {"    CRITICAL TEMPERATURE:   126.192 K         ", "    CRITICAL PRESSURE:      3.39580 MPa       ",
       "    CRITICAL DENSITY:       11.1839 mol/dm3   "},
      {"    TEMPERATURE:           63.1510 TO    2000.00 K         ",
       "    HIGH PRESSURE LIMIT:   2200.00 MPa       ", "    MAXIMUM DENSITY:       46.9846 mol/dm3   "});
  EXPECT_EQ(n.out(), CLEARING + shown({records.begin(), records.end()}));
}

// psia = 0.006894757 MPa, F = 5/9 K offset 459.67, lbm/ft3 = 16.018463 kg/m3,
// Btu/lbm-R = 4.184 kJ/(kg K):
//   R  8.31451 / (4.184 x 28.01348)   = 0.0709378  (below 0.1: exponent form)
//   Tc 126.192 x 1.8 - 459.67         = -232.5244
//   Pc 3.3958 / 0.006894757           = 492.5191
//   Dc 11.1839015 x 28.01348 / 16.01846 = 19.55868
//   63.151 K = -345.9982 F, 2000 K = 3140.33 F, 2200 MPa = 319083.02 psia,
//   46.9846284 mol/dm3 = 82.16786 lbm/ft3
TEST(StatusScreen, NitrogenInEngineeringUnits) {
  Nitrogen n("", "3");
  STATUS(n.app());
  const std::vector<std::string> expected = nitrogen_screen(
      ".70938E-1  Btu/lbm-R ", "psia, F, lbm/ft3, Btu/lbm, Btu/lbm-R, ft/s",
      {"    CRITICAL TEMPERATURE:   -232.52 F         ", "    CRITICAL PRESSURE:      492.519 psia      ",
       "    CRITICAL DENSITY:       19.5587 lbm/ft3   "},
      {"    TEMPERATURE:           -346.00 TO    3140.33 F         ",
       "    HIGH PRESSURE LIMIT:   319083. psia      ", "    MAXIMUM DENSITY:       82.1679 lbm/ft3   "});
  EXPECT_EQ(n.lines(), expected);
}

TEST(StatusScreen, IsWrittenWhenTheScreenIsOff) {
  Nitrogen on("");
  STATUS(on.app());
  Nitrogen off("");
  off.settings().SCREEN = false;
  STATUS(off.app());
  EXPECT_EQ(off.out(), on.out());
  EXPECT_NE(off.out().find("\n CRITICAL POINT VALUES:\n"), std::string::npos);
}

// -------------------------------------------------------- value alignment

struct Aligned {
  double x;
  const char* text;
};
class StatusValue : public ::testing::TestWithParam<Aligned> {};
TEST_P(StatusValue, FixedPointMovesRightByThreeExponentFormStays) {
  EXPECT_EQ(status_value(GetParam().x), GetParam().text) << GetParam().x;
}
INSTANTIATE_TEST_SUITE_P(Values, StatusValue,
                         ::testing::Values(Aligned{0.0, "   0.00000"}, Aligned{300.0, "   300.000"},
                                           Aligned{-5.0, "   -5.0000"}, Aligned{0.123456, "   .123456"},
                                           Aligned{999999.0, "   999999."}, Aligned{-99999.0, "   -99999."},
                                           Aligned{0.05, ".50000E-1 "}, Aligned{1.5e6, ".15000E+7 "},
                                           Aligned{2e9, ".2000E+10 "}, Aligned{-0.05, "-.5000E-1 "},
                                           Aligned{-2e5, "-.2000E+6 "}));

// ------------------------------------------------------------ gas constant

TEST(StatusGasConstant, SiMolarShowsTheEquationsConstantInJoules) {
  Nitrogen n("");
  n.app().store.comp().R = 0.0083144;
  STATUS(n.app());
  EXPECT_EQ(n.lines().at(1), "  GAS CONSTANT:   8.31440 J/mol-K   ");
}

// In Btu/lbm-R the gas constant is 8.31451 / (4.184 M): 0.100364 for
// M = 19.8 (fixed point, moved right), 0.0993608 for M = 20 (exponent form).
TEST(StatusGasConstant, BelowOneTenthInBtuIsExponentFormAndNotMoved) {
  for (const auto& [wm, text] : {std::pair{19.8, "   .100364 Btu/lbm-R "}, std::pair{20.0, ".99361E-1  Btu/lbm-R "}}) {
    Nitrogen n("", "3");
    n.app().store.comp().WM = wm;
    FACT(n.app());
    STATUS(n.app());
    EXPECT_EQ(n.lines().at(1), std::string("  GAS CONSTANT:") + text) << wm;
  }
}

TEST(StatusGasConstant, InUnitsOfRIsOne) {
  Nitrogen n("", "4");
  STATUS(n.app());
  const std::vector<std::string> lines = n.lines();
  EXPECT_EQ(lines.at(1), "  GAS CONSTANT:   1.00000 /R        ");
  EXPECT_EQ(lines.at(6), pad("    UNITS SYSTEM:   P/Pc, T/Tc, D/Dc, /RTc, /R, ---", 80));
  EXPECT_EQ(lines.at(14), "    CRITICAL TEMPERATURE:   1.00000 T/Tc      ");
  EXPECT_EQ(lines.at(15), "    CRITICAL PRESSURE:      1.00000 P/Pc      ");
  EXPECT_EQ(lines.at(16), "    CRITICAL DENSITY:       1.00000 D/Dc      ");
}

// ------------------------------------------------------------------ marks

struct Marks {
  std::vector<int> shown;  // variables flagged 1
  std::vector<std::string> lines;
};
class StatusMarks : public ::testing::TestWithParam<Marks> {};
TEST_P(StatusMarks, AStarBeforeEachShownVariable) {
  Nitrogen n("");
  n.settings().IDISP.fill(0);
  for (int v : GetParam().shown) n.settings().idisp(v) = 1;
  STATUS(n.app());
  const std::vector<std::string> lines = n.lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.begin() + 12), GetParam().lines);
}
INSTANTIATE_TEST_SUITE_P(
    Choices, StatusMarks,
    ::testing::Values(
        Marks{{},
              {"     P    T    D    V    U    H    S    Cv   Cp   W    Z",
               "     A    G    B    C    F    dP/dT  dP/dD  d2P/dD2    VI   THCND  ST  ",
               "     JT   k    kT   Beta  BetaS  BulkModS  Kappa  BulkModT  DeCnst"}},
        Marks{{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
              {"    *P   *T   *D   *V   *U   *H   *S   *Cv  *Cp  *W   *Z",
               "    *A   *G   *B   *C   *F   *dP/dT *dP/dD *d2P/dD2   *VI  *THCND *ST  ",
               "    *JT  *k   *kT  *Beta *BetaS *BulkModS *Kappa *BulkModT *DeCnst"}},
        // the first and last of each line
        Marks{{1, 11, 12, 22, 23, 31},
              {"    *P    T    D    V    U    H    S    Cv   Cp   W   *Z",
               "    *A    G    B    C    F    dP/dT  dP/dD  d2P/dD2    VI   THCND *ST  ",
               "    *JT   k    kT   Beta  BetaS  BulkModS  Kappa  BulkModT *DeCnst"}}));

TEST(StatusMarks, OnlyTheFlagOneMarks) {
  Nitrogen n("");
  n.settings().IDISP.fill(0);
  n.settings().idisp(1) = 2;
  n.settings().idisp(2) = -1;
  n.settings().idisp(3) = 1;
  STATUS(n.app());
  EXPECT_EQ(n.lines().at(9), "     P    T   *D    V    U    H    S    Cv   Cp   W    Z");
}

// --------------------------------------------------------- option texts

TEST(StatusOptions, IdealGasAndTitlesAnswers) {
  struct Case {
    bool ideal, titles;
    const char* line;
  };
  for (const Case& c : {Case{false, true, "    IDEAL GAS PROPERTIES:  NO   TITLES:  YES"},
                        Case{true, false, "    IDEAL GAS PROPERTIES:  YES  TITLES:  NO "},
                        Case{true, true, "    IDEAL GAS PROPERTIES:  YES  TITLES:  YES"}}) {
    Nitrogen n("");
    n.app().store.IDEAL = c.ideal;
    n.settings().TITLES = c.titles;
    STATUS(n.app());
    EXPECT_EQ(n.lines().at(7), c.line);
  }
}

TEST(StatusOptions, DeviceAndUnitsTextsAreCutAtSixtyCharacters) {
  Nitrogen n("");
  const std::string file = "C:\\NORVANTE\\RESULTS\\" + std::string(50, 'x') + ".OUT";  // 74 characters
  n.settings().OUTFIL = file;
  // Names as a configuration file may bring them: 4 + 5 x 10 + 5 x 2 = 64
  // characters, so the speed unit loses its last four.
  n.settings().uname(1) = "psia";
  for (int e : {2, 3, 5, 6, 7}) n.settings().uname(e) = std::string(9, 'a') + static_cast<char>('0' + e);
  STATUS(n.app());
  const std::vector<std::string> lines = n.lines();
  EXPECT_EQ(lines.at(5), "    OUTPUT DEVICE:  " + file.substr(0, 60));
  EXPECT_EQ(lines.at(6), "    UNITS SYSTEM:   psia, aaaaaaaaa2, aaaaaaaaa3, aaaaaaaaa5, aaaaaaaaa6, aaaaaa");
}

TEST(StatusOptions, PrinterAndFileNamesAsGiven) {
  for (const char* device : {"prn", "results.txt"}) {
    Nitrogen n("");
    n.settings().OUTFIL = device;
    STATUS(n.app());
    EXPECT_EQ(n.lines().at(5), pad(std::string("    OUTPUT DEVICE:  ") + device, 80));
  }
}

TEST(StatusOptions, OpenCsvFileIsNamedWithItsMark) {
  // OUTFIL is "nul" while the CSV file takes the rows; a name too long for
  // the field is cut before the mark.
  const std::filesystem::path dir = ::testing::TempDir();
  const std::string short_name = (dir / "rows.csv").string();
  const std::string long_name = (dir / (std::string(70, 'r') + ".csv")).string();
  struct Case {
    std::string path;
    std::string shown;  // the field of 60 characters after the label
  };
  for (const Case& c : {Case{short_name, short_name + " (CSV file)"},
                        Case{long_name, long_name.substr(0, 49) + " (CSV file)"}}) {
    Nitrogen n("");
    n.settings().OUTFIL = "nul";
    ASSERT_TRUE(n.app().csv.open(c.path, [](std::string_view) { return false; })) << c.path;
    STATUS(n.app());
    EXPECT_EQ(n.lines().at(5), pad("    OUTPUT DEVICE:  " + c.shown, 80));
    n.app().csv.close();
    std::filesystem::remove(c.path);
  }
}

// -------------------------------------------------------------- the wait

TEST(StatusWait, WithPausesOffNothingIsRead) {
  Nitrogen n("next\n");
  n.settings().LPAUSE = false;
  STATUS(n.app());
  EXPECT_EQ(n.rest(), "next\n");
  EXPECT_EQ(n.out().find("Press <Enter>"), std::string::npos);
  EXPECT_EQ(n.lines().back(), "    MAXIMUM DENSITY:       46.9846 mol/dm3   ");
}

TEST(StatusWait, WithPausesOnOneLineIsReadAfterThePrompt) {
  Nitrogen quiet("");
  STATUS(quiet.app());
  Nitrogen n("\nnext\n");
  n.settings().LPAUSE = true;
  STATUS(n.app());
  EXPECT_EQ(n.rest(), "next\n");
  EXPECT_EQ(n.out(), quiet.out() + PAUSE_PROMPT);
}

TEST(StatusWait, WithTheScreenOffTheWaitReadsALineWithoutAPrompt) {
  Nitrogen quiet("");
  STATUS(quiet.app());
  Nitrogen n("anything\nnext\n");
  n.settings().SCREEN = false;
  n.settings().LPAUSE = true;
  STATUS(n.app());
  EXPECT_EQ(n.rest(), "next\n");
  EXPECT_EQ(n.out(), quiet.out());
}

TEST(StatusWait, EndOfInputAtTheWaitStops) {
  Nitrogen n("");
  n.settings().LPAUSE = true;
  EXPECT_THROW(STATUS(n.app()), Stop);
}

}  // namespace
}  // namespace norvante
