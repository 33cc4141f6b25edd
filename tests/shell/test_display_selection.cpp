// Display-variable selection: the menu with its marks, the keys that toggle
// the variables, "-1", the ways out, and the headings and formats built from
// the choice and the unit names.  Expected texts are built by hand from the
// menu as the user's guide shows it and from the column names and units of
// the result lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/carriage_control.hpp"
#include "console/format.hpp"
#include "shell/display_selection.hpp"
#include "store/stop.hpp"
#include "support/screen_text.hpp"

namespace norvante {
namespace {

using testing_support::shown;

using testing_support::CLEARING;

// The SI molar unit names.
const char* const SI_MOLAR[12] = {"MPa",   "K",       "mol/dm3", "dm3/mol",  "J/mol",  "J/mol-K",
                                  "m/s",   "dm3/mol", "dm6/mol2", "Pa-s",    "mW/m-K", "dyne/cm"};
// The slots run in the same order as in SI_MOLAR, since both tables are copied by position. The
// composite headings draw on slot 1 (pressure) and slot 2 (temperature).
const char* const ENGINEERING[12] = {"psia",    "F",        "lbm/ft3",  "ft3/lbm", "Btu/lbm", "Btu/lbm-R",
                                     "ft/s",    "ft3/lbm",  "ft6/lbm2", "lbm/ft-s", "lbf/s-F", "lbf/ft"};

// Runs OUTX on scripted input with the settings written straight into the App, so no start-up
// dialogue comes before the menu. A test prepares settings() first, then calls OUTX, then looks at
// out(), marked() or rest().
class Session {
 public:
  // The default set is the seven variables that fill the screen, so one more mark brings up the
  // off-screen note. Variables outside the set keep what a new App gives them, and the tests that
  // pass {} need that to be unmarked.
  explicit Session(const std::string& lines, const std::set<int>& shown_vars = {1, 2, 3, 6, 7, 8, 10})
      : in_(lines), app_(std::make_unique<App>(in_, out_)) {
    app_->settings.SCREEN = true;
    for (int v : shown_vars) app_->settings.idisp(v) = 1;
    set_units(SI_MOLAR);
  }
  // The parameter is a reference to an array of exactly 12, so a table of another length does not
  // compile. New names reach the headings only at the next OUTX call.
  void set_units(const char* const (&names)[12]) {
    // The settings count units from 1 and the tables from 0: uname(10), the viscosity unit, comes
    // from names[9].
    for (int e = 1; e <= 12; ++e) app_->settings.uname(e) = names[e - 1];
  }
  App& app() { return *app_; }
  Settings& settings() { return app_->settings; }
  std::string out() const { return out_.str(); }
  // Hands over the input that OUTX left unread and uses it up, so a second call gives an empty
  // string.
  std::string rest() { return {std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>()}; }
  std::set<int> marked() {
    std::set<int> m;
    // Variables are numbered 1 to 31, and only the value 1 counts as a mark.
    for (int v = 1; v <= 31; ++v)
      if (app_->settings.idisp(v) == 1) m.insert(v);
    return m;
  }

 private:
  // The streams are declared before app_ because the App is built on them: members are constructed
  // in this order and destroyed in reverse, so the streams outlive the App.
  std::istringstream in_;
  std::ostringstream out_;
  std::unique_ptr<App> app_;
};

// The menu screen for the marked variables, written out line by line;
// `off_screen` is the list of the columns beyond the screen's seven, when
// more than seven are marked.
std::string menu_screen(const std::set<int>& m, const std::string& off_screen = "") {
  // Marked or not, the result is one character wide, so the menu texts after it stay in their
  // columns.
  const auto k = [&m](int v) { return m.count(v) ? std::string("*") : std::string(" "); };
  // The note about hidden columns goes between the menu and the prompt, and an empty off_screen
  // leaves it out together with its blank line. The list is written as one line here, so this
  // helper suits short lists only; the wrapped list has a test of its own.
  return CLEARING + shown({
      "  OUTPUT MENU (To see eight or more marked properties, use an output file)",
      "",
      "  " + k(1) + "1.  Pressure (P)                    " + k(12) + "12. Helmholtz Energy (A)",
      "  " + k(2) + "2.  Temperature (T)                 " + k(13) + "13. Gibbs Free Energy (G)",
      "  " + k(3) + "3.  Density (D)                     " + k(14) + "14. Second Virial Coefficient (B)",
      "  " + k(4) + "4.  Specific Volume (V)             " + k(15) + "15. Third Virial Coefficient (C)",
      "  " + k(5) + "5.  Internal Energy (U)             " + k(16) + "16. Fugacity Coefficient (F)",
      "  " + k(6) + "6.  Enthalpy (H)                    " + k(17) + "17. dP/dT (PT)",
      "  " + k(7) + "7.  Entropy (S)                     " + k(18) + "18. dP/dD (PD1)",
      "  " + k(8) + "8.  Isochoric Heat Capacity (CV)    " + k(19) + "19. d^2(P)/(dD)^2 (PD2)",
      "  " + k(9) + "9.  Isobaric Heat Capacity (CP)     " + k(20) + "20. Viscosity (VIS)",
      "  " + k(10) + "10. Speed of Sound (W)              " + k(21) + "21. Thermal Conductivity (THC)",
      "  " + k(11) + "11. Compressibility Factor (Z)      " + k(22) + "22. Surface Tension (ST)",
      "",
      "  " + k(23) + "23. Joule-Thomson Coefficient       " + k(27) + "27. Adiabatic Compressibility       ",
      "  " + k(24) + "24. Isentropic Expansion Coefficient" + k(28) + "28. Adiabatic Bulk Modulus          ",
      "  " + k(25) + "25. Isothermal Expansion Coefficient" + k(29) + "29. Isothermal Compressibility      ",
      "  " + k(26) + "26. Volume Expansivity              " + k(30) + "30. Isothermal Bulk Modulus         ",
      "  " + k(31) + "31. Dielectric Constant             ",
      "",
      "    0. Return to the main menu          -1. Erase all current settings",
      "",
  }) + (off_screen.empty() ? "" : shown({" The screen will not show these columns (the output file gets them all):",
                                          "  " + off_screen, ""})) +
         shown({" Enter the corresponding letter (or number) to mark or unmark  ---> "});
}

// The label field that stands before the first column. With n columns of ten the line is 10 + 10n
// wide less the last blank, which gives the widths expected below: 9 for none, 29 for two, 79 for
// seven and 319 for 31.
const std::string TEN(10, ' ');

// ------------------------------------------------------------------ menu

TEST(DisplayMenu, ShowsTheDefaultMarks) {
  Session s("0\n");
  OUTX(s.app(), 0);
  EXPECT_EQ(s.out(), menu_screen({1, 2, 3, 6, 7, 8, 10}));
}

TEST(DisplayMenu, MarksFollowEveryToggle) {
  Session s("23\n31\nP\n0\n");
  OUTX(s.app(), 0);
  // The screen takes the first seven marked variables in number order. Key 23 makes eight marks,
  // so JT falls off, and 31 adds De Cnst behind it. Unmarking P leaves eight again: 2, 3, 6, 7, 8,
  // 10 and 23 fill the screen, JT moves onto it and only De Cnst stays in the note.
  EXPECT_EQ(s.out(), menu_screen({1, 2, 3, 6, 7, 8, 10}) + menu_screen({1, 2, 3, 6, 7, 8, 10, 23}, " JT") +
                         menu_screen({1, 2, 3, 6, 7, 8, 10, 23, 31}, " JT, De Cnst") +
                         menu_screen({2, 3, 6, 7, 8, 10, 23, 31}, " De Cnst"));
}

// With every variable marked, the note names the 24 columns after the
// seventh, in the order of the result line, on records of 80 columns.
TEST(DisplayMenu, NamesEveryColumnBeyondTheScreen) {
  std::set<int> all;
  for (int v = 1; v <= 31; ++v) all.insert(v);
  Session s("0\n", all);
  OUTX(s.app(), 0);
  const std::string out = s.out();
  const std::string head = "The screen will not show these columns (the output file gets them all):\n";
  const std::size_t at = out.find(head);
  ASSERT_NE(at, std::string::npos);
  // The note ends at the first blank line after its heading, so the search starts at the heading
  // and not at the top of the menu, which has blank lines of its own.
  const std::size_t end = out.find("\n\n", at);
  std::istringstream note(out.substr(at + head.size(), end - at - head.size()));
  std::string listed, line;
  while (std::getline(note, line)) {
    EXPECT_LE(line.size(), 79u) << line;  // 80 columns less the carriage control
    ASSERT_EQ(line.substr(0, 2), "  ") << line;
    // The list breaks between names, after a comma, so joining the lines with one blank gives back
    // the unwrapped list whatever the break points are.
    listed += (listed.empty() ? "" : " ") + line.substr(2);
  }
  EXPECT_EQ(listed,
            "Cv, Cp, W, Z, A, G, B, C, F, dP/dT, dP/dD, d2P/dD2, VIS, THCND, ST, JT, k, kT, Beta, BetaS, BulkModS, "
            "Kappa, BulkModT, De Cnst");
  // The heading's own newline is inside the counted range and the one that ends the last list line
  // is not. A list on a single line would count 1, so more than 1 means at least two list lines.
  EXPECT_GT(std::count(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(end), '\n'), 1)
      << "the list wraps";
}

// SCREEN set to false must not silence the menu, because the dialogue still needs its answer.
TEST(DisplayMenu, IsShownWithTheScreenOff) {
  Session s("0\n");
  s.settings().SCREEN = false;
  OUTX(s.app(), 0);
  EXPECT_EQ(s.out(), menu_screen({1, 2, 3, 6, 7, 8, 10}));
}

// Every key of the guide toggles its variable and no other.
struct KeyCase {
  const char* key;
  int variable;
};
// GoogleTest finds this overload by the argument's type and uses it to print the parameter, so a
// failure names the key and not the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.key << "\" -> " << c.variable; }

// Letter keys come in all capitals or all small letters; mixed spellings such as "Cv" belong to
// the NoKey answers. In "2  x" the x is the fourth character, so what is read is a 2 and two
// blanks.
const KeyCase KEYS[] = {
    {"1", 1},    {"P", 1},     {"p", 1},     {"2", 2},     {"T", 2},     {"t", 2},     {"3", 3},
    {"D", 3},    {"d", 3},     {"4", 4},     {"V", 4},     {"v", 4},     {"5", 5},     {"U", 5},
    {"u", 5},    {"6", 6},     {"H", 6},     {"h", 6},     {"7", 7},     {"S", 7},     {"s", 7},
    {"8", 8},    {"CV", 8},    {"cv", 8},    {"9", 9},     {"CP", 9},    {"cp", 9},    {"10", 10},
    {"W", 10},   {"w", 10},    {"11", 11},   {"Z", 11},    {"z", 11},    {"12", 12},   {"A", 12},
    {"a", 12},   {"13", 13},   {"G", 13},    {"g", 13},    {"14", 14},   {"B", 14},    {"b", 14},
    {"15", 15},  {"C", 15},    {"c", 15},    {"16", 16},   {"F", 16},    {"f", 16},    {"17", 17},
    {"PT", 17},  {"pt", 17},   {"18", 18},   {"PD1", 18},  {"pd1", 18},  {"19", 19},   {"PD2", 19},
    {"pd2", 19}, {"20", 20},   {"VIS", 20},  {"vis", 20},  {"21", 21},   {"THC", 21},  {"thc", 21},
    {"22", 22},  {"ST", 22},   {"st", 22},   {"23", 23},   {"24", 24},   {"25", 25},   {"26", 26},
    {"27", 27},  {"28", 28},   {"29", 29},   {"30", 30},   {"31", 31},
    {"PD1 and more", 18},  // only the first three characters are read
    {"2  x", 2},
};

class ToggleKey : public ::testing::TestWithParam<KeyCase> {};
TEST_P(ToggleKey, MarksItsVariableAndUnmarksIt) {
  // Starting with no marks shows that the key sets its own variable and touches no other.
  Session once(std::string(GetParam().key) + "\n0\n", {});
  OUTX(once.app(), 0);
  EXPECT_EQ(once.marked(), std::set<int>{GetParam().variable});
  EXPECT_EQ(once.out(), menu_screen({}) + menu_screen({GetParam().variable}));

  // Starting from the default marks, a pair of toggles must restore the set from either side: P
  // goes off and on again, while V goes on and off. Leaving with "r" uses another way out than the
  // first session.
  Session twice(std::string(GetParam().key) + "\n" + GetParam().key + "\nr\n");
  OUTX(twice.app(), 0);
  EXPECT_EQ(twice.marked(), (std::set<int>{1, 2, 3, 6, 7, 8, 10}));
}
INSTANTIATE_TEST_SUITE_P(Keys, ToggleKey, ::testing::ValuesIn(KEYS));

// Answers that are no key: the menu comes back, nothing changes.
class NoKey : public ::testing::TestWithParam<const char*> {};
TEST_P(NoKey, ShowsTheMenuAgainUnchanged) {
  Session s(std::string(GetParam()) + "\n0\n");
  OUTX(s.app(), 0);
  EXPECT_EQ(s.marked(), (std::set<int>{1, 2, 3, 6, 7, 8, 10}));
  // Two equal screens: one on entry and one after the rejected answer. An answer taken as a way
  // out would give only one, and a toggle would change the marks of the second.
  EXPECT_EQ(s.out(), menu_screen({1, 2, 3, 6, 7, 8, 10}) + menu_screen({1, 2, 3, 6, 7, 8, 10}));
}
// Near misses of valid answers. A leading blank is not skipped (" P", " 0"), numbers are not
// evaluated ("01", "00"), and a key with something other than a blank after it does not match
// within three characters ("PT1", "R1", "-10").
INSTANTIATE_TEST_SUITE_P(Answers, NoKey,
                         ::testing::Values("PD", "Pd1", "pD1", "Cv", "cV", "Vis", "x", "", " P", " 1", "01",
                                           "32", "-2", "-", "1.", "E", "e", "PT1", "Q", "q", "00",
                                           " 0", "R1", "-10"));

TEST(DisplayMenu, MinusOneErasesEveryMark) {
  Session s("-1\n0\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                         26, 27, 28, 29, 30, 31});
  OUTX(s.app(), 0);
  EXPECT_TRUE(s.marked().empty());
  // Only the last screen is compared. The first one has 31 marks and so a wrapped note, which
  // menu_screen does not lay out.
  EXPECT_EQ(s.out().substr(s.out().size() - menu_screen({}).size()), menu_screen({}));
  // No variable shown: the line is the label alone.
  EXPECT_EQ(s.settings().FMTLIN, "(A  9)");
  EXPECT_EQ(s.settings().FMTBOX, "(1X,  9('='),/,2(A  9,/),1X,  9('='))");
  EXPECT_TRUE(s.settings().HEAD1.blank());
  EXPECT_TRUE(s.settings().HEAD2.blank());
}

TEST(DisplayMenu, ThreeWaysOut) {
  // The answers with "x" in fourth place still leave the menu, because the x lies beyond the
  // characters that are read.
  for (const char* answer : {"0", "R", "r", "0  x", "R  x"}) {
    Session s(std::string(answer) + "\nleft\n");
    OUTX(s.app(), 0);
    EXPECT_EQ(s.out(), menu_screen({1, 2, 3, 6, 7, 8, 10})) << answer;
    // The next line is still unread, so OUTX takes one whole line for its answer, including the
    // part it ignores, and nothing from the dialogue that follows.
    EXPECT_EQ(s.rest(), "left\n") << answer;
  }
}

// The ten lines of the pad are emptied on entry, even if the user leaves at once with the marks as
// they were.
TEST(DisplayMenu, EnteringClearsThePadEvenWithoutAChange) {
  Session s("0\n");
  for (int line = 1; line <= 10; ++line) s.settings().hist(line) = "   line " + std::to_string(line);
  OUTX(s.app(), 0);
  for (int line = 1; line <= 10; ++line) EXPECT_TRUE(s.settings().hist(line).blank()) << line;
}

TEST(DisplayMenu, EndOfInputStops) {
  Session s("P\n");
  // P is toggled normally and the next read meets the end of the input. Stop has to be thrown
  // there, or the menu would go on asking with nothing left to read.
  EXPECT_THROW(OUTX(s.app(), 0), Stop);
}

// ----------------------------------------------------------------- build

TEST(DisplayBuild, DefaultSelectionInSiMolarUnits) {
  Session s("");
  // Mode 3 builds the formats and headings from the present marks and units without the menu; mode
  // 0 runs the menu and builds them on the way out.
  OUTX(s.app(), 3);
  const Settings& st = s.settings();
  // view() shows the text with its padding to ten characters, while trimmed() drops the trailing
  // blanks.
  EXPECT_EQ(st.FMTLIN.view(), "(A 79)    ");
  EXPECT_EQ(st.FMTBOX.trimmed(), "(1X, 79('='),/,2(A 79,/),1X, 79('='))");
  EXPECT_EQ(st.FMTBOX.trimmed().size(), 37u);
  // Wrapping the expected text in LineText pads it to the full line length, so the comparison also
  // covers the blanks after the last heading.
  EXPECT_EQ(st.HEAD1.view(), (LineText(TEN + "   P      " + "   T      " + "   D      " + "   H      " + "   S      " +
                                       "  Cv      " + "   W      ")
                                  .view()));
  EXPECT_EQ(st.HEAD2.view(), (LineText(TEN + "  MPa     " + "   K      " + "mol/dm3   " + " J/mol    " +
                                       "J/mol-K   " + "J/mol-K   " + "  m/s     ")
                                  .view()));
}

TEST(DisplayBuild, BuildModeNeitherAsksNorClearsThePad) {
  Session s("");  // a read would stop the test
  // The counterpart of the menu test that empties the pad: rebuilding the headings must leave
  // earlier result lines in place.
  s.settings().hist(10) = " kept";
  OUTX(s.app(), 3);
  EXPECT_EQ(s.out(), "");
  EXPECT_EQ(s.settings().hist(10), " kept");
}

// All 31 variables, in order, with the centring of each name and unit.
TEST(DisplayBuild, AllThirtyOneVariables) {
  std::set<int> all;
  for (int v = 1; v <= 31; ++v) all.insert(v);
  Session s("", all);
  OUTX(s.app(), 3);
  const Settings& st = s.settings();
  EXPECT_EQ(st.FMTLIN, "(A319)");
  EXPECT_EQ(st.FMTBOX, "(1X,319('='),/,2(A319,/),1X,319('='))");
  // A name of n characters gets (7 - n) / 2 blanks in front, rounded down, and none from six
  // characters on: P gets three, VIS two, dP/dT one and d2P/dD2 none. The units below follow the
  // same rule.
  const std::string names = TEN + "   P      " + "   T      " + "   D      " + "   V      " + "   U      " +
                            "   H      " + "   S      " + "  Cv      " + "  Cp      " + "   W      " + "   Z      " +
                            "   A      " + "   G      " + "   B      " + "   C      " + "   F      " + " dP/dT    " +
                            " dP/dD    " + "d2P/dD2   " + "  VIS     " + " THCND    " + "  ST      " + "  JT      " +
                            "   k      " + "  kT      " + " Beta     " + " BetaS    " + "BulkModS  " + " Kappa    " +
                            "BulkModT  " + "De Cnst   ";
  // The three empty fields belong to dP/dD, d2P/dD2 and the dielectric constant, which are shown
  // without a unit. Z, F, k and kT get "---" instead.
  const std::string units = TEN + "  MPa     " + "   K      " + "mol/dm3   " + "dm3/mol   " + " J/mol    " +
                            " J/mol    " + "J/mol-K   " + "J/mol-K   " + "J/mol-K   " + "  m/s     " + "  ---     " +
                            " J/mol    " + " J/mol    " + "dm3/mol   " + "dm6/mol2  " + "  ---     " + " MPa/K    " +
                            TEN + TEN + " Pa-s     " + "mW/m-K    " + "dyne/cm   " + " K/MPa    " + "  ---     " +
                            "  ---     " + "  1/K     " + " 1/MPa    " + "  MPa     " + " 1/MPa    " + "  MPa     " + TEN;
  // The label's 10 columns and 31 fields of 10 make 320. This checks the hand-written text itself,
  // so a miscounted blank is reported here and not as a wrong heading.
  ASSERT_EQ(names.size(), 320u);
  ASSERT_EQ(units.size(), 320u);
  EXPECT_EQ(st.HEAD1.view().substr(0, 320), names);
  EXPECT_EQ(st.HEAD2.view().substr(0, 320), units);
  // The last field starts after 310 columns and "De Cnst" has 7 characters, hence 317.
  EXPECT_EQ(st.HEAD1.trimmed().size(), 317u);  // the rest of the 340 columns stays blank
}

TEST(DisplayBuild, CompositeUnitsInEngineeringUnits) {
  Session s("", {17, 23, 26, 27, 29});
  s.set_units(ENGINEERING);
  OUTX(s.app(), 3);
  // Units made from pressure and temperature: variable 17 is P over T, 23 is T over P, 26 is 1
  // over T, and 27 and 29 are 1 over P.
  EXPECT_EQ(s.settings().HEAD2.trimmed(), TEN + "psia/F    " + "F/psia    " + "  1/F     " + "1/psia    " + "1/psia");
  EXPECT_EQ(s.settings().HEAD1.trimmed(), TEN + " dP/dT    " + "  JT      " + " Beta     " + " BetaS    " + " Kappa");
}

TEST(DisplayBuild, CompositeUnitsAreCutToTenCharacters) {
  Session s("", {1, 17, 23, 27});
  s.settings().uname(1) = "mmHg gage";
  s.settings().uname(2) = "K";
  OUTX(s.app(), 3);
  // "mmHg gage/K" has 11 characters and loses its K; "K/mmHg gage" loses the final e. The cut
  // keeps the fields at ten, so later units stay under their names, though without a blank between
  // them.
  EXPECT_EQ(s.settings().HEAD2.trimmed(), TEN + "mmHg gage " + "mmHg gage/" + "K/mmHg gag" + "1/mmHg gag");
}

// "µ" is two bytes and one column: the unit after it keeps its column.
TEST(DisplayBuild, AMicroSignTakesOneColumn) {
  Session s("", {20, 21, 22});
  s.settings().uname(10) = "µPa s";
  s.settings().uname(11) = "W/(m K)";
  OUTX(s.app(), 3);
  // "µPa s" is six bytes but five columns, so it gets one blank in front and four behind. Padding
  // by bytes would leave the field one column short and shift W/(m K) to the left.
  EXPECT_EQ(s.settings().HEAD2.trimmed(), TEN + " µPa s    " + "W/(m K)   " + "dyne/cm");
}

TEST(DisplayBuild, HeadingsFollowTheUnitNamesOfTheMoment) {
  Session s("", {1, 2, 17});
  OUTX(s.app(), 3);
  EXPECT_EQ(s.settings().HEAD2.trimmed(), TEN + "  MPa     " + "   K      " + " MPa/K");
  s.settings().uname(1) = "bar";
  s.settings().uname(2) = "C";
  // Changing a unit name does not touch the headings already built; OUTX with mode 3 has to run
  // again after it.
  OUTX(s.app(), 3);
  EXPECT_EQ(s.settings().HEAD2.trimmed(), TEN + "  bar     " + "   C      " + " bar/C");
}

TEST(DisplayBuild, MenuThenBuildUsesTheNewChoice) {
  Session s("-1\nPD1\nZ\n0\n");
  OUTX(s.app(), 0);
  EXPECT_EQ(s.settings().FMTLIN, "(A 29)");
  // Columns follow the variable numbers and not the order of typing: PD1 (18) was marked first,
  // yet Z (11) comes before it. HEAD2 ends at "---" because dP/dD has no unit.
  EXPECT_EQ(s.settings().HEAD1.trimmed(), TEN + "   Z      " + " dP/dD");
  EXPECT_EQ(s.settings().HEAD2.trimmed(), TEN + "  ---");
}

// The heading box in the output file is as wide as the result lines.
TEST(DisplayBuild, BoxFormatFramesTheHeadingsInTheLineWidth) {
  Session s("", {1, 2});
  OUTX(s.app(), 3);
  const auto records = format_records(s.settings().FMTBOX.trimmed(),
                                      {s.settings().HEAD1.str(), s.settings().HEAD2.str()});
  // An ASSERT and not an EXPECT, because the next statement dereferences the optional.
  ASSERT_TRUE(records.has_value());
  // Two columns give a width of 29, so the A 29 fields cut the long headings there: the last
  // column keeps nine of its ten characters. The 1X puts one blank before the rules, while the
  // headings start with their own label blanks.
  EXPECT_EQ(*records, (std::vector<std::string>{" " + std::string(29, '='), TEN + "   P      " + "   T     ",
                                                TEN + "  MPa     " + "   K     ", " " + std::string(29, '=')}));
}

// ---------------------------------------------------------------- LENGTH2

struct LengthCase {
  // A std::string and not a char pointer, so that a text can hold NUL characters.
  std::string text;
  int length;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class Length2 : public ::testing::TestWithParam<LengthCase> {};
// The result is the position of that character counted from 1, and 0 when there is none, as for an
// empty text.
TEST_P(Length2, LastCharacterNeitherBlankNorNul) { EXPECT_EQ(LENGTH2(GetParam().text), GetParam().length); }
// Texts with NULs inside are built with an explicit length of 10, since the plain constructor
// would stop at the first NUL. In "K" followed by NULs and blanks the answer is 1, but in "a",
// NUL, "b" it is 3: only the tail is dropped, and a NUL before the last real character counts.
INSTANTIATE_TEST_SUITE_P(
    Texts, Length2,
    ::testing::Values(LengthCase{"          ", 0}, LengthCase{std::string(10, '\0'), 0}, LengthCase{"MPa       ", 3},
                      LengthCase{"  x       ", 3}, LengthCase{"a b       ", 3}, LengthCase{"abcdefghij", 10},
                      LengthCase{std::string("K\0\0 \0     ", 10), 1}, LengthCase{std::string("a\0b       ", 10), 3},
                      LengthCase{"", 0}));

}  // namespace
}  // namespace norvante
