// The units menu in process: the four preset systems and their keys, the
// custom menu with its sub-menus, the virial labels, bad answers, the pad,
// and the silent mode that runs after every fluid load.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/carriage_control.hpp"
#include "store/stop.hpp"
#include "units/unit_factors.hpp"
#include "units/units_menu.hpp"
#include "support/screen_text.hpp"

namespace norvante {
namespace {

using Names = std::array<const char*, 12>;

// The preset systems as UNAME entries 1..12.
const Names kSiMolar = {"MPa",     "K",     "mol/dm3", "dm3/mol",  "J/mol",  "J/mol-K",
                        "m/s",     "dm3/mol", "dm6/mol2", "Pa-s",  "mW/m-K", "dyne/cm"};
// Entries 1 to 7 and 10 to 12 are the ten quantities of the custom menu; entries 8 and 9 are the
// virial labels. Entry 8 repeats the volume unit of entry 4 and entry 9 is its square, so m3/kg
// goes with m6/kg2.
const Names kSiMass = {"MPa", "C", "kg/m3", "m3/kg", "kJ/kg", "kJ/kg-K", "m/s", "m3/kg", "m6/kg2",
                       "Pa-s", "mW/m-K", "dyne/cm"};
const Names kEngineering = {"psia", "F", "lbm/ft3", "ft3/lbm", "Btu/lbm", "Btu/lbm-R", "ft/s", "ft3/lbm",
                            "ft6/lbm2", "lbm/ft-s", "lbf/s-F", "lbf/ft"};
// Viscosity, conductivity and surface tension keep their SI names here. Entry 9 is spelled
// "Dc/D2", while the custom density choice D/Dc writes "(Dc/D)2", so the two must not be compared
// as equal.
const Names kDimensionless = {"P/Pc", "T/Tc", "D/Dc", "V/Vc", "/RTc", "/R", "---", "Dc/D", "Dc/D2",
                              "Pa-s", "mW/m-K", "dyne/cm"};
// Names no preset has, as a configuration file may bring them.
const Names kOdd = {"bar", "R", "D/Dc", "ft3/lbm", "kcal/kg", "/R", "ft/s", "Dc/D", "(Dc/D)2",
                    "kg/m-s", "W/m-K", "N/m"};

// The reducing values double as expected factors: P/Pc must give FP = kPC, T/Tc must give FT = kTC
// and D/Dc must give FD = kDC. The molar mass turns mass units into molar ones.
constexpr double kWM = 28.0134;  // g/mol
constexpr double kTC = 126.192;  // K
constexpr double kPC = 3.3958;   // MPa
constexpr double kDC = 11.1839;  // mol/dm3
constexpr double kPsi = 6894.757293168361e-6;  // MPa: 1 lbf/in2

// An App on scripted input, with a fluid (Cp0/R = 3.5) and a full pad.
struct Session {
  // The input must hold every line the call will read, because running out raises Stop. The
  // initial state is SI molar under system "1"; tests that must prove a change overwrite names,
  // system or factors first. The pad gets ten lines of text so that pad_blank() can succeed only
  // after a clearing.
  explicit Session(const std::string& input) : in(input) {
    app->settings.SCREEN = true;
    app->settings.LPAUSE = false;
    FluidStore& fs = app->store;
    fs.ICOMP = 1;
    Component& c = fs.slot[0];
    c.WM = kWM;
    c.R = 0.008314462618;
    c.TC = kTC;
    c.PC = kPC;
    c.DC = kDC;
    c.ICP0 = 1;
    c.NCP0 = 1;
    c.CP0B[0] = 3.5;
    fs.ideal_cache.reset();
    set_names(kSiMolar);
    app->settings.IUNITS = "1";
    for (int line = 1; line <= 10; ++line) app->settings.hist(line) = "   old line " + std::to_string(line);
  }
  // uname counts from 1 and the array from 0, hence the e - 1. This writes the names alone: IUNITS
  // and the factors stay as they were until UNITS runs.
  void set_names(const Names& names) {
    for (int e = 1; e <= 12; ++e) app->settings.uname(e) = names[e - 1];
  }
  bool names_are(const Names& names) const {
    for (int e = 1; e <= 12; ++e)
      if (!(app->settings.uname(e) == names[e - 1])) return false;
    return true;
  }
  // Used as the failure text beside names_are(), which reports only true or false. The brackets
  // make an empty entry visible as [].
  std::string names_text() const {
    std::string t;
    for (int e = 1; e <= 12; ++e) t += "[" + std::string(app->settings.uname(e).trimmed()) + "]";
    return t;
  }
  bool pad_blank() const {
    for (const LineText& line : app->settings.HIST)
      if (!line.blank()) return false;
    return true;
  }
  // The search resumes one character after each hit, so overlapping matches would count too.
  // Counting a title tells how often its menu was printed, and thus how many answers sent the user
  // back to it.
  std::size_t count(const std::string& text) const {
    const std::string o = out.str();
    std::size_t n = 0;
    for (std::size_t p = o.find(text); p != std::string::npos; p = o.find(text, p + 1)) ++n;
    return n;
  }
  // Drains the input, so a second call returns an empty string. Each line gets its newline back,
  // which lets tests compare with the script as written, for example "after\n".
  std::string unread() {
    std::string rest, line;
    while (std::getline(in, line)) rest += line + "\n";
    return rest;
  }
  Settings& s() { return app->settings; }

  // Members are initialised in the order of declaration, so both streams must stay above app,
  // whose initializer takes them. Being declared last, app is also destroyed first.
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<App> app = std::make_unique<App>(in, out);
};

using testing_support::shown;

// The first character of each line is carriage control and does not reach the screen: a blank
// there starts a new line. shown() turns such lines into the expected output, so "  CUSTOM MENU:"
// appears as a newline, one space and the title.
const std::vector<std::string> kUnitsMenu = {
    "  UNITS MENU (Select a system of units):", "",
    "  (1)  S. I. (molar)   (MPa, mol, K, Joules, m, s)",
    "  (2)  S. I. (mass)    (MPa, kg, C, kJoules, m, s)",
    "  (3)  Engineering     (psia, lbm, F, Btu, ft, s)",
    "  (4)  Dimensionless Parameters",
    "  (5)  Custom",
    "  (6)  Status",
    "  (0)  Return to the main menu",
    "",
    ""};
// The titles leave out the leading blanks so that count() finds them wherever they stand in the
// output.
const char* const kUnitsTitle = "UNITS MENU (Select a system of units):";
const char* const kCustomTitle = "CUSTOM MENU:";
// This is the prompt as it appears in the output, with the control column already turned into a
// newline. No newline follows it, so the next screen text is expected directly after it.
const char* const kCustomPrompt = "\n Select variables to customize   ===>  ";
const char* const kNumberMessage = "\nYOU MUST SELECT A NUMBER IN THIS MENU";

// ------------------------------------------------------------ preset systems

struct PresetCase {
  // The whole scripted input, not just one key. The last line "after" must remain unread, which
  // shows that UNITS stops reading once a system is chosen.
  const char* keys;
  const char* iunits;
  const Names* names;
  // The temperature values fit K = (value + TOFF) x FT. For 32 F that is (32 + 459.67) x 5/9 =
  // 273.15 K; for 0 C it is (0 + 273.15) x 1.
  double FP, FT, TOFF;  // hand-computed factors of the system
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. Going through PrintToString escapes the newlines in the keys and keeps the parameter
// on one line.
void PrintTo(const PresetCase& c, std::ostream* os) { *os << "keys " << ::testing::PrintToString(std::string(c.keys)); }

class PresetKey : public ::testing::TestWithParam<PresetCase> {};

// Starting from kOdd under system "5" means that no preset result can be left over from the setup:
// the names, the system and the factors must all come from the call.
TEST_P(PresetKey, SetsTheSystemAndItsFactors) {
  const PresetCase& c = GetParam();
  Session run(c.keys);
  run.set_names(kOdd);
  run.s().IUNITS = "5";
  // The second argument selects the mode: 1 shows the menu and reads a key, 0 is the silent run
  // that takes the system from IUNITS.
  UNITS(*run.app, 1);
  EXPECT_TRUE(run.names_are(*c.names)) << run.names_text();
  EXPECT_EQ(run.s().IUNITS.view(), c.iunits);
  EXPECT_NEAR(run.s().FP, c.FP, 1e-15);
  EXPECT_NEAR(run.s().FT, c.FT, 1e-12);
  EXPECT_NEAR(run.s().TOFF, c.TOFF, 1e-12);
  EXPECT_TRUE(run.pad_blank());
  EXPECT_EQ(run.unread(), "after\n");
  // The menu as shown, after the screen was cleared.
  EXPECT_NE(run.out.str().find(std::string(25, '\n') + shown(kUnitsMenu)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    UnitsMenu, PresetKey,
    ::testing::Values(PresetCase{"1\nafter\n", "1", &kSiMolar, 1.0, 1.0, 0.0},
                      PresetCase{"S\nafter\n", "1", &kSiMolar, 1.0, 1.0, 0.0},
                      PresetCase{"s\nafter\n", "1", &kSiMolar, 1.0, 1.0, 0.0},
                      PresetCase{"2\nafter\n", "2", &kSiMass, 1.0, 1.0, 273.15},
                      PresetCase{"3\nafter\n", "3", &kEngineering, kPsi, 5.0 / 9.0, 459.67},
                      PresetCase{"E\nafter\n", "3", &kEngineering, kPsi, 5.0 / 9.0, 459.67},
                      PresetCase{"e\nafter\n", "3", &kEngineering, kPsi, 5.0 / 9.0, 459.67},
                      PresetCase{"4\nafter\n", "4", &kDimensionless, kPC, kTC, 0.0},
                      PresetCase{"R\nafter\n", "4", &kDimensionless, kPC, kTC, 0.0},
                      PresetCase{"r\nafter\n", "4", &kDimensionless, kPC, kTC, 0.0},
                      // Whole answers: "12", "1x", " 1" and the empty line are no keys.
                      PresetCase{"12\n1x\n 1\n\n3\nafter\n", "3", &kEngineering, kPsi, 5.0 / 9.0, 459.67},
                      // Only the first two characters count.
                      PresetCase{"2 and more\nafter\n", "2", &kSiMass, 1.0, 1.0, 273.15}));

TEST(UnitsMenu, BadKeysShowTheMenuAgain) {
  // Five answers are refused and the sixth is taken, so the title appears 6 times. "SI" fails
  // although "S" is a key, because its second character is not blank; "2 and more" in the cases
  // above passes for the opposite reason.
  Session run("12\nx\n\nSI\n7\n4\n");
  UNITS(*run.app, 1);
  EXPECT_EQ(run.count(kUnitsTitle), 6u);
  EXPECT_EQ(run.s().IUNITS.view(), "4");
}

// Quitting skips both the naming and the factor step, but not the clearing of the pad. The value
// 42.0 would not survive a factor run, so its exact equality proves that none took place.
TEST(UnitsMenu, QuitKeysChangeNothing) {
  for (const char* key : {"0\n", "Q\n", "q\n"}) {
    Session run(key);
    run.set_names(kOdd);
    run.s().IUNITS = "5";
    run.s().FP = 42.0;  // FACT would set 0.1 for "bar"
    UNITS(*run.app, 1);
    EXPECT_TRUE(run.names_are(kOdd)) << key;
    EXPECT_EQ(run.s().IUNITS.view(), "5");
    EXPECT_EQ(run.s().FP, 42.0);
    EXPECT_TRUE(run.pad_blank()) << "the pad is cleared on every call";
    EXPECT_EQ(run.count(kUnitsTitle), 1u);
  }
}

TEST(UnitsMenu, StatusComesBackToTheMenu) {
  // The status screen must not read a line itself. If it did, it would swallow the "0" and the
  // menu would then meet the end of input and raise Stop.
  Session run("6\n0\n");
  UNITS(*run.app, 1);
  EXPECT_EQ(run.count(kUnitsTitle), 2u);
  EXPECT_TRUE(run.names_are(kSiMolar));
}

TEST(UnitsMenu, WithoutScreenOnlyTheClearingShows) {
  Session run("x\n2\n");
  run.s().SCREEN = false;
  UNITS(*run.app, 1);
  // Each showing of the menu clears the screen with 25 newlines, even when SCREEN suppresses its
  // text. The refused "x" and the accepted "2" make two showings, hence 50.
  EXPECT_EQ(run.out.str(), std::string(50, '\n'));
  EXPECT_EQ(run.s().IUNITS.view(), "2");
}

// ------------------------------------------------------------- custom menu

std::vector<std::string> custom_menu(const Names& n) {
  // Names are padded to ten characters as on the screen; without the trailing blanks the exact
  // comparisons would fail. The menu lists temperature before pressure, the reverse of UNAME, and
  // omits entries 8 and 9.
  auto f = [](const char* name) { return std::string(FixedText<10>(name).view()); };
  return {"  CUSTOM MENU:",
          "",
          "  (1)  Temperature                ===>  " + f(n[1]),
          "  (2)  Pressure                   ===>  " + f(n[0]),
          "  (3)  Density                    ===>  " + f(n[2]),
          "  (4)  Volume                     ===>  " + f(n[3]),
          "  (5)  Energy                     ===>  " + f(n[4]),
          "  (6)  Heat Capacity and Entropy  ===>  " + f(n[5]),
          "  (7)  Speed of Sound             ===>  " + f(n[6]),
          "  (8)  Viscosity                  ===>  " + f(n[9]),
          "  (9)  Thermal Conductivity       ===>  " + f(n[10]),
          "  (10) Surface Tension            ===>  " + f(n[11]),
          "  (0)  Return to main menu",
          "",
          "  Select variables to customize   ===>  "};
}

TEST(CustomMenu, ShowsTheCurrentNamesAndLeavesAsCustom) {
  Session run("5\n0\n");
  run.set_names(kEngineering);
  run.s().IUNITS = "3";
  // Zero is no valid factor, so finding kPsi afterwards shows that leaving the menu computes the
  // factors even when no name was changed.
  run.s().FP = 0.0;
  UNITS(*run.app, 1);
  // Cleared, then the menu with the prompt: the cursor stays after it.
  EXPECT_NE(run.out.str().find(std::string(25, '\n') + shown(custom_menu(kEngineering))), std::string::npos);
  // Nothing may be printed after the prompt, neither a newline nor a message, when "0" is
  // answered.
  EXPECT_TRUE(run.out.str().ends_with(shown(custom_menu(kEngineering))));
  EXPECT_EQ(run.s().IUNITS.view(), "5");
  EXPECT_TRUE(run.names_are(kEngineering));
  EXPECT_NEAR(run.s().FP, kPsi, 1e-18) << "factors are computed on leaving";
}

TEST(CustomMenu, IsShownWhateverScreenSays) {
  Session run("C\n0\n");
  run.s().SCREEN = false;
  UNITS(*run.app, 1);
  // The 50 newlines are one clearing for the units menu, whose text is suppressed, and one for the
  // custom menu, whose text is not.
  EXPECT_EQ(run.out.str(), std::string(50, '\n') + shown(custom_menu(kSiMolar)));
}

// Every way out of the custom menu makes the system custom.
TEST(CustomMenu, LeavingWithZeroOrAnyTextSetsCustom) {
  // Text that is not a plain number leaves the menu, and so does the empty line. "1x" must not be
  // read as 1: that would open the temperature menu, which would find no more input. FD starts at
  // 0 and must become 1.0, the factor of mol/dm3.
  for (const char* answer : {"0", "00", "R", "r", "x", "", "ab", "1x", "+", "/"}) {
    Session run(std::string("c\n") + answer + "\n");
    run.s().FD = 0.0;
    UNITS(*run.app, 1);
    EXPECT_EQ(run.s().IUNITS.view(), "5") << '"' << answer << '"';
    EXPECT_TRUE(run.names_are(kSiMolar)) << answer;
    EXPECT_EQ(run.s().FD, 1.0) << answer;
    EXPECT_EQ(run.count(kCustomTitle), 1u) << answer;
    EXPECT_EQ(run.unread(), "");
  }
}

TEST(CustomMenu, NumbersOutsideTheMenuShowItAgain) {
  // The menu appears once at first and once more after each of the four numbers. The negative ones
  // guard against dropping the sign, since 1 and 10 are valid choices; a sub-menu opened by
  // mistake would print its "current units" line.
  Session run("5\n11\n99\n-1\n-10\n0\n");
  UNITS(*run.app, 1);
  EXPECT_EQ(run.count(kCustomTitle), 5u);
  EXPECT_EQ(run.count("The current units are"), 0u);
  EXPECT_TRUE(run.names_are(kSiMolar));
  EXPECT_EQ(run.s().IUNITS.view(), "5");
}

struct ChoiceCase {
  // Must end with a newline, because the final "0\n" is appended directly.
  const char* keys;  // after "5" at the units menu, before the final "0"
  // Counts from 1 and follows UNAME, not the menu: temperature is choice 1 but entry 2, and
  // viscosity is choice 8 but entry 10.
  int entry;         // UNAME entry that changes
  const char* name;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << "keys " << ::testing::PrintToString(std::string(c.keys)); }

class CustomChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Density and volume are left out of these cases because they also change the virial labels, which
// would break the one-name comparison. They have their own test below.
TEST_P(CustomChoice, SetsOneNameOnly) {
  const ChoiceCase& c = GetParam();
  Session run(std::string("5\n") + c.keys + "0\n");
  UNITS(*run.app, 1);
  Names expected = kSiMolar;
  expected[c.entry - 1] = c.name;
  EXPECT_TRUE(run.names_are(expected)) << run.names_text();
  EXPECT_EQ(run.s().IUNITS.view(), "5");
  EXPECT_EQ(run.count(kCustomTitle), 2u);
  // The factors are computed on leaving, and an unknown name would be reported then. Silence shows
  // that the name offered by the sub-menu is also known to the conversion, so a unit added to one
  // must be added to the other.
  EXPECT_EQ(run.out.str().find("units do not exist"), std::string::npos);
}

// In each case the first line picks the quantity and the second its unit: "8\n6\n" opens
// viscosity, takes choice 6 and changes entry 10. Letters have their own meaning here: S is the
// speed of sound, while at the units menu it selects SI molar.
INSTANTIATE_TEST_SUITE_P(
    CustomMenu, CustomChoice,
    ::testing::Values(ChoiceCase{"1\n2\n", 2, "C"}, ChoiceCase{"T\n4\n", 2, "F"}, ChoiceCase{"t\n5\n", 2, "T/Tc"},
                      ChoiceCase{"2\n8\n", 1, "psig"}, ChoiceCase{"P\n7\n", 1, "MPa gage"},
                      ChoiceCase{"p\n9\n", 1, "bar gage"}, ChoiceCase{"2\n10\n", 1, "mmHg gage"},
                      ChoiceCase{"2\n11\n", 1, "atm gage"}, ChoiceCase{"2\n6\n", 1, "P/Pc"},
                      ChoiceCase{"2\n 3 , 4\n", 1, "bar"},  // the first number of the line
                      ChoiceCase{"5\n5\n", 5, "kcal/kg"}, ChoiceCase{"E\n3\n", 5, "Btu/lbm"},
                      ChoiceCase{"e\n4\n", 5, "/RTc"}, ChoiceCase{"6\n4\n", 6, "/R"},
                      ChoiceCase{"H\n3\n", 6, "Btu/lbm-R"}, ChoiceCase{"h\n5\n", 6, "kcal/kg-K"},
                      ChoiceCase{"7\n3\n", 7, "---"}, ChoiceCase{"S\n2\n", 7, "ft/s"}, ChoiceCase{"s\n2\n", 7, "ft/s"},
                      ChoiceCase{"8\n6\n", 10, "lbm/ft-hr"}, ChoiceCase{"8\n3\n", 10, "c-poise"},
                      ChoiceCase{"9\n5\n", 11, "Btu/hr-ftF"}, ChoiceCase{"9\n2\n", 11, "g-cm/s3-K"},
                      ChoiceCase{"10\n3\n", 12, "lbf/ft"}, ChoiceCase{"10\n1\n", 12, "N/m"},
                      // The units added at the ends of three menus.
                      ChoiceCase{"2\n12\n", 1, "kPa"}, ChoiceCase{"P\n13\n", 1, "Pa"},
                      ChoiceCase{"8\n7\n", 10, "µPa s"}, ChoiceCase{"9\n6\n", 11, "W/(m K)"}));

TEST(CustomMenu, ChoicesAddUpAndCostOneFactorRun) {
  // After "5" the lines form pairs: 1,2 sets C, 2,8 sets psig and 8,5 sets lbm/ft-s; "0" then
  // leaves. The menu is shown once at first and again after each of the three choices, which gives
  // 4 titles.
  Session run("5\n1\n2\n2\n8\n8\n5\n0\n");
  UNITS(*run.app, 1);
  const Settings& s = run.s();
  EXPECT_TRUE(s.uname(2) == "C");
  EXPECT_TRUE(s.uname(1) == "psig");
  EXPECT_TRUE(s.uname(10) == "lbm/ft-s");
  EXPECT_NEAR(s.TOFF, 273.15, 1e-12);
  EXPECT_NEAR(s.FP, kPsi, 1e-18);
  // Gauge pressure needs an offset besides the factor, and the offset is in the user's unit: 0
  // psig is (0 + 14.69595) x 0.006894757 = 0.101325 MPa.
  EXPECT_NEAR(s.POFF, 14.69594877551345, 1e-12);  // 1 atm in psi
  EXPECT_NEAR(s.FVIS, 1.4881639435695537, 1e-15);  // Pa s per lb/(ft s)
  EXPECT_EQ(run.count(kCustomTitle), 4u);
}

TEST(CustomMenu, SubMenuTexts) {
  // The same answer 9 acts differently in the two sub-menus. Temperature has five entries, so
  // nothing changes; pressure takes it as "bar gage". The pressure text still shows psig as
  // current because it is printed before the answer is read.
  Session run("5\n1\n9\n2\n9\n0\n");
  run.s().uname(1) = "psig";
  UNITS(*run.app, 1);
  auto title = [](const char* t) { return "  " + std::string(FixedText<32>(t).view()); };
  auto current = [](const char* n) { return "  The current units are " + std::string(FixedText<10>(n).view()); };
  // The caller's number text brings its closing parenthesis and its own blanks, six characters in
  // all: "1)    " or "10)   ". This keeps the names in one column for one and two digits.
  auto entry = [](const char* number, const char* n) {
    return std::string("    (") + number + std::string(FixedText<10>(n).view());
  };
  const std::string temperature =
      shown({title("TEMPERATURE MENU"), current("K"), "", entry("1)    ", "K"), entry("2)    ", "C"),
             entry("3)    ", "R"), entry("4)    ", "F"), entry("5)    ", "T/Tc"), "",
             "  Select the units desired ====> "});
  const std::string pressure =
      shown({title("PRESSURE MENU"), current("psig"), "", entry("1)    ", "MPa"), entry("2)    ", "psia"),
             entry("3)    ", "bar"), entry("4)    ", "mmHg"), entry("5)    ", "atm"), entry("6)    ", "P/Pc"),
             entry("7)    ", "MPa gage"), entry("8)    ", "psig"), entry("9)    ", "bar gage"),
             entry("10)   ", "mmHg gage"), entry("11)   ", "atm gage"), entry("12)   ", "kPa"),
             entry("13)   ", "Pa"), "", "  Select the units desired ====> "});
  // The layout, spelled out once: number in one column (two for 10 and 11),
  // name in ten.
  EXPECT_NE(run.out.str().find("\n   (1)    K         \n"), std::string::npos);
  EXPECT_NE(run.out.str().find("\n   (11)   atm gage  \n"), std::string::npos);
  EXPECT_NE(run.out.str().find("\n TEMPERATURE MENU" + std::string(16, ' ') + "\n"), std::string::npos);
  // Each sub-menu follows the custom menu's prompt directly.
  EXPECT_NE(run.out.str().find(kCustomPrompt + temperature), std::string::npos);
  EXPECT_NE(run.out.str().find(kCustomPrompt + pressure), std::string::npos);
}

// Viscosity and thermal conductivity list their added unit last (the
// name's field is ten bytes: "µ" takes two).
TEST(CustomMenu, ViscosityAndConductivityMenusEndWithTheAddedUnits) {
  // Answering "0" in a sub-menu returns to the custom menu without a change, so one run can show
  // both sub-menus before the last "0" leaves.
  Session run("5\n8\n0\n9\n0\n0\n");
  UNITS(*run.app, 1);
  const std::string out = run.out.str();
  // "µPa s" is six bytes long, so four blanks fill the field. Padding by visible characters would
  // add five and fail here.
  EXPECT_NE(out.find("\n   (6)    lbm/ft-hr \n   (7)    µPa s    \n\n Select the units desired"),
            std::string::npos);
  EXPECT_NE(out.find("\n   (5)    Btu/hr-ftF\n   (6)    W/(m K)   \n\n Select the units desired"),
            std::string::npos);
}

TEST(CustomMenu, SubMenuTitlesOfTheOtherQuantities) {
  const std::vector<std::pair<const char*, const char*>> titles = {
      {"3", "DENSITY MENU"},   {"4", "SPECIFIC VOLUME MENU"},           {"5", "ENERGY MENU"},
      {"6", "HEAT CAPACITY AND ENTROPY MENU"}, {"7", "SPEED MENU"},   {"8", "VISCOSITY MENU"},
      {"9", "THERMAL CONDUCTIVITIY MENU"},     {"10", "SURFACE TENSION MENU"}};
  for (const auto& [key, title] : titles) {
    // The first "0" leaves the sub-menu and the second the custom menu. Temperature and pressure
    // are missing from the list because SubMenuTexts checks them in full.
    Session run(std::string("5\n") + key + "\n0\n0\n");
    UNITS(*run.app, 1);
    EXPECT_NE(run.out.str().find(kCustomPrompt + std::string("\n ") + std::string(FixedText<32>(title).view()) +
                                 "\n The current units are "),
              std::string::npos)
        << title;
  }
}

// Choosing a density or a volume also rewrites entries 8 and 9, so the virial labels follow
// whichever of the two was chosen last. The other quantity keeps its own unit.
TEST(CustomMenu, DensityAndVolumeCarryTheVirialLabels) {
  {
    Session run("5\n3\n2\n0\n");
    UNITS(*run.app, 1);
    Names expected = kSiMolar;
    expected[2] = "kg/m3";
    expected[7] = "m3/kg";
    expected[8] = "m6/kg2";
    EXPECT_TRUE(run.names_are(expected)) << run.names_text();  // the volume stays dm3/mol
  }
  {
    // The mirror case: volume choice 3 changes entries 4, 8 and 9, while the density remains
    // mol/dm3.
    Session run("5\n4\n3\n0\n");
    UNITS(*run.app, 1);
    Names expected = kSiMolar;
    expected[3] = "ft3/lbm";
    expected[7] = "ft3/lbm";
    expected[8] = "ft6/lbm2";
    EXPECT_TRUE(run.names_are(expected)) << run.names_text();
  }
  {
    // The letter "d" opens the density menu as "3" does.
    Session run("5\nd\n4\n0\n");
    UNITS(*run.app, 1);
    Names expected = kSiMolar;
    expected[2] = "D/Dc";
    expected[7] = "Dc/D";
    expected[8] = "(Dc/D)2";
    EXPECT_TRUE(run.names_are(expected)) << run.names_text();
  }
  {
    // Other quantities leave the labels alone.
    Session run("5\n1\n3\n2\n3\n0\n");
    UNITS(*run.app, 1);
    EXPECT_TRUE(run.s().uname(8) == "dm3/mol");
    EXPECT_TRUE(run.s().uname(9) == "dm6/mol2");
  }
}

TEST(CustomMenu, BlankTableSlotReassignsTheCurrentName) {
  // Temperature entry 6 and speed entry 4 are blank slots: the name stays.
  Session run("5\n1\n6\n7\n4\n0\n");
  // R differs from the Session default K, so a name that was merely reset would be noticed. It
  // also gives FT a value other than 1 to check at the end.
  run.s().uname(2) = "R";
  UNITS(*run.app, 1);
  EXPECT_TRUE(run.s().uname(2) == "R");
  EXPECT_TRUE(run.s().uname(7) == "m/s");
  EXPECT_EQ(run.count(kCustomTitle), 3u);
  // The factor of the retained name is still computed: one degree R is 5/9 K.
  EXPECT_NEAR(run.s().FT, 5.0 / 9.0, 1e-16);
}

TEST(CustomMenu, PressureEntryFourteenChangesNothing) {
  // The pressure list ends at 13, so 14 is the first number beyond it. It leads back to the custom
  // menu without a message and without a wait.
  Session run("5\n2\n14\n0\n");
  run.s().uname(1) = "bar";
  UNITS(*run.app, 1);
  EXPECT_TRUE(run.s().uname(1) == "bar");
  EXPECT_EQ(run.count(kCustomTitle), 2u);
}

struct BadChoiceCase {
  const char* keys;  // quantity, then the answer to "Select the units desired"
  // True for an answer that is not an integer, including the empty line. An integer outside the
  // list, zero and negatives included, returns quietly.
  bool message;      // "YOU MUST SELECT A NUMBER IN THIS MENU" and a wait
};
void PrintTo(const BadChoiceCase& c, std::ostream* os) { *os << "keys " << ::testing::PrintToString(std::string(c.keys)); }

class BadChoice : public ::testing::TestWithParam<BadChoiceCase> {};

TEST_P(BadChoice, ShowsTheCustomMenuAgainWithoutChange) {
  const BadChoiceCase& c = GetParam();
  // After a message the wait takes the line "wait".
  Session run(std::string("5\n") + c.keys + (c.message ? "wait\n" : "") + "0\n");
  run.s().uname(1) = "bar";
  UNITS(*run.app, 1);
  Names expected = kSiMolar;
  expected[0] = "bar";
  EXPECT_TRUE(run.names_are(expected)) << run.names_text();
  EXPECT_EQ(run.count(kCustomTitle), 2u);
  EXPECT_EQ(run.count(kNumberMessage), c.message ? 1u : 0u);
  if (c.message) {
    EXPECT_NE(run.out.str().find(std::string(kNumberMessage) + "\n\nPress <Enter> to continue ... "),
              std::string::npos);
  }
  // This catches a missing wait. The line "wait" would then answer the custom menu and leave it as
  // text, the title count would still be 2, and the final "0" would remain unread here.
  EXPECT_EQ(run.unread(), "");
  EXPECT_EQ(run.s().IUNITS.view(), "5");
}

// "2.5" counts as no number at all and is not cut down to 2, whereas " 3 , 4" in the choices above
// is accepted for its first number.
INSTANTIATE_TEST_SUITE_P(
    CustomMenu, BadChoice,
    ::testing::Values(BadChoiceCase{"2\nx\n", true}, BadChoiceCase{"2\n\n", true},
                      BadChoiceCase{"2\n2.5\n", true}, BadChoiceCase{"3\nkg/m3\n", true},
                      BadChoiceCase{"2\n0\n", false}, BadChoiceCase{"2\n-3\n", false},
                      BadChoiceCase{"2\n14\n", false}, BadChoiceCase{"1\n7\n", false},
                      BadChoiceCase{"3\n7\n", false}, BadChoiceCase{"10\n12\n", false}));

// -------------------------------------------------------------- silent mode

TEST(UnitsAfterLoad, PresetSystemsGetTheirNamesBack) {
  const std::vector<std::pair<const char*, const Names*>> systems = {
      {"1", &kSiMolar}, {"2", &kSiMass}, {"3", &kEngineering}, {"4", &kDimensionless}};
  for (const auto& [iunits, names] : systems) {
    // With empty input any attempt to read would raise Stop, so the test fails if the silent mode
    // asks for something.
    Session run("");  // nothing is read
    run.set_names(kOdd);
    run.s().IUNITS = iunits;
    UNITS(*run.app, 0);
    EXPECT_TRUE(run.names_are(*names)) << iunits << run.names_text();
    EXPECT_EQ(run.s().IUNITS.view(), iunits);
    EXPECT_EQ(run.out.str(), "") << iunits;
    EXPECT_TRUE(run.pad_blank());
  }
}

TEST(UnitsAfterLoad, EngineeringValuesAfterALoad) {
  Session run("");
  run.s().IUNITS = "3";
  UNITS(*run.app, 0);
  const Settings& s = run.s();
  EXPECT_NEAR(s.FP, kPsi, 1e-18);
  EXPECT_NEAR(s.FT, 5.0 / 9.0, 1e-16);
  EXPECT_EQ(s.TOFF, 459.67);
  // Because kg/m3 equals g/dm3, dividing by g/mol gives mol/dm3: 16.01846 / 28.0134 = 0.5718.
  EXPECT_NEAR(s.FD, 16.018463373960138 / kWM, 1e-15);  // lb/ft3 in kg/m3, per molar mass
  // The molar mass turns J/g into J/mol: 4.184 x 5/9 x 28.0134 = 65.116.
  EXPECT_NEAR(s.FH, 4.184 * 5.0 / 9.0 * kWM, 1e-12);   // Btu/lb = 4.184 x 5/9 J/g
  EXPECT_NEAR(s.FW, 0.3048, 1e-16);
  // A pound-force is 4.44822 N and one K is 1.8 F, so the factor is 4.44822 x 1.8 = 8.0068 W/(m
  // K), times 1000 for mW.
  EXPECT_NEAR(s.FTHC, 8006.7989074689, 1e-10);  // lbf/(s F) in mW/(m K)
}

// System "5" has no fixed names to restore, so the silent run keeps what it finds and computes the
// factors alone. They convert to the internal units: 1 bar is 0.1 MPa, D/Dc = 1 is kDC and 1 W/m-K
// is 1000 mW/m-K.
TEST(UnitsAfterLoad, CustomNamesStayAndGetTheirFactors) {
  Session run("");
  run.set_names(kOdd);
  run.s().IUNITS = "5";
  UNITS(*run.app, 0);
  EXPECT_TRUE(run.names_are(kOdd));
  const Settings& s = run.s();
  EXPECT_EQ(s.FP, 0.1);
  EXPECT_NEAR(s.FT, 5.0 / 9.0, 1e-16);
  EXPECT_EQ(s.FD, kDC);
  EXPECT_EQ(s.FVIS, 1.0);
  EXPECT_EQ(s.FTHC, 1000.0);
  EXPECT_EQ(run.out.str(), "");
  EXPECT_TRUE(run.pad_blank());
}

TEST(UnitsAfterLoad, UnknownCustomNameIsReported) {
  Session run("\n");
  run.s().IUNITS = "5";
  // Unit names are case-sensitive: "mpa" is not "MPa". The call reports it, waits for one line and
  // leaves FP at its earlier value.
  run.s().uname(1) = "mpa";
  run.s().FP = 3.0;
  UNITS(*run.app, 0);
  EXPECT_EQ(run.s().FP, 3.0);
  EXPECT_EQ(run.out.str(), "\nPressure units do not exist.\n\nPress <Enter> to continue ... ");
  EXPECT_EQ(run.unread(), "");
}

TEST(UnitsAfterLoad, BlankSystemIsReportedAndFallsBackToSiMolar) {
  // The empty line answers the wait after the message. The fallback then needs no key, so "after"
  // must still be there.
  Session run("\nafter\n");
  run.set_names(kEngineering);
  run.s().IUNITS = "";
  // Zero here and 1.0 at the end show that the fallback also computes the factors and does not
  // stop at the names.
  run.s().FP = 0.0;
  UNITS(*run.app, 0);
  EXPECT_EQ(run.out.str(), "\nUNITS:  OPTSET NOT SET\n\nPress <Enter> to continue ... ");
  EXPECT_EQ(run.unread(), "after\n");
  EXPECT_EQ(run.s().IUNITS.view(), "1");
  EXPECT_TRUE(run.names_are(kSiMolar));
  EXPECT_EQ(run.s().FP, 1.0);
  EXPECT_TRUE(run.pad_blank());
}

TEST(UnitsAfterLoad, AnyOtherSystemCharacterActsAsAMenuKey) {
  {
    Session run("");
    // The character in IUNITS is used as if it had been typed, so "E" selects Engineering without
    // any input and is then replaced by "3".
    run.s().IUNITS = "E";
    UNITS(*run.app, 0);
    EXPECT_EQ(run.s().IUNITS.view(), "3");
    EXPECT_TRUE(run.names_are(kEngineering));
  }
  {
    // No key of the menu: the menu asks.
    Session run("2\n");
    // Even in silent mode an unusable character opens the menu, so a caller that passes 0 must
    // still expect a question and one or more lines being read.
    run.s().IUNITS = "7";
    UNITS(*run.app, 0);
    EXPECT_EQ(run.count(kUnitsTitle), 1u);
    EXPECT_EQ(run.s().IUNITS.view(), "2");
    EXPECT_TRUE(run.names_are(kSiMass));
  }
}

TEST(UnitsMenu, EndOfInputStops) {
  // The script ends inside the pressure menu, two levels down. Stop must pass through both menus
  // to the caller and not be taken for an empty answer, which would show the message and ask
  // again.
  Session run("5\n2\n");
  EXPECT_THROW(UNITS(*run.app, 1), Stop);
}

}  // namespace
}  // namespace norvante
