// Single-point calculator: the menu screens, the key dispatch, the thirteen
// options with their rejections, and the lines written to the output file.
//
// Each case runs SPCALC in-process on scripted lines, with the shipped
// reference file of the fluid loaded, the SI molar units (all factors 1)
// and the default display (P, T, D, H, S, Cv, W).  Expected values are rows
// of an independent implementation of the same equations of state, copied
// below; a field of the output file must equal FORMT of the expected value
// (or of the value moved by 1e-7 of itself, for values that lie on a
// rounding limit of their sixth digit).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/carriage_control.hpp"
#include "fluid/reference_file.hpp"
#include "output/result_line.hpp"
#include "output/value_format.hpp"
#include "shell/display_selection.hpp"
#include "single_point/single_point_menu.hpp"
#include "store/line_source.hpp"
#include "store/stop.hpp"
#include "units/units_menu.hpp"
#include "support/app_session.hpp"
#include "support/shipped_fluid.hpp"
#include "support/screen_text.hpp"

namespace norvante {
namespace {

using testing_support::shown;

const std::string WAIT = shown({" ", " Press <Enter> to continue ... "});

const std::vector<std::string> REAL_MENU = {
    "",
    " SINGLE POINT MENU (Select an input option):",
    "   (1)  P, T      (5)  T, D      (9)  TSAT     (13)  DSAT",
    "   (2)  P, D      (6)  T, S     (10)  PSAT      (S)  Status",
    "   (3)  P, H      (7)  D, H     (11)  T, x      (C)  Clear Pad",
    "   (4)  P, S      (8)  D, S     (12)  P, x      (0)  Quit",
    "   ====>  "};

const std::vector<std::string> IDEAL_MENU = {
    "",
    " IDEAL GAS POINT MENU (Select an input option):",
    "   (1)  P, T      (5)  T, D",
    "   (2)  P, D      (6)  T, S      (S)  Status",
    "   (3)  P, H      (7)  D, H      (C)  Clear Pad",
    "   (4)  P, S      (8)  D, S      (0)  Quit",
    "   ====>  "};

// ------------------------------------------------------- reference rows

// A single-phase state: given pair and the values of the seven columns.
struct State {
  const char* fluid;
  const char* phase;
  double P, T, D, H, S, Cv, W;
};

// Rows of the (P, T) table.
const State PT_ROWS[] = {
    {"Nitrogen", "gas", 0.1, 94.67149999979279, 0.13004142154769344, 2694.3365645365907, 157.85181885155785, 21.116207303635047, 195.7865933142946},
    {"Nitrogen", "liquid", 3.0562204001824305, 113.57279999962701, 21.792414446995952, -1127.2283463996296, 102.309764472137, 26.83685642132429, 471.6531420881763},
    {"Nitrogen", "supercritical", 20.0, 900.0, 2.484312465175273, 27253.84639985622, 180.48317962026152, 23.969769253996144, 649.8556293925135},
    {"Nitrogen", "supercritical_gas", 0.001, 378.5759999987567, 0.00031769421850693914, 11015.03259292386, 236.86222084293513, 20.89339855608013, 396.3324342525358},
    {"Nitrogen", "supercritical_liquid", 95.0, 113.57279999962701, 30.555239282208294, 535.372473067144, 87.46200923477805, 30.3837227447135, 1143.6448661376116},
    {"Argon", "gas", 0.1, 117.24650000000528, 0.10405656366621786, 2397.4465535858676, 135.22874251479138, 12.643498417766816, 200.3579231619142},
    {"Argon", "liquid", 0.1, 85.806, 35.161347035190765, -4761.443884563103, 54.157735315487066, 21.639609635080056, 848.760798615652},
    {"Argon", "supercritical", 20.0, 900.0, 2.537517331904222, 18863.084325204265, 133.49726742401782, 12.627397765111297, 594.5190735417391},
    {"Argon", "supercritical_liquid", 95.0, 117.24650000000528, 36.5974644124822, -1679.0020666902974, 58.52516288219177, 21.657022739439796, 1038.7841115055985},
    {"Methane", "gas", 0.1, 171.50760238615828, 0.07082957761244905, 10247.510849692653, 88.23810904094714, 25.14724981830878, 342.10373483373763},
    {"Methane", "liquid", 1.0, 140.6290513256435, 23.459266852706712, 1698.84734402084, 13.218836818686675, 31.18757592057131, 1036.3243885339937},
    {"Methane", "supercritical", 60.0, 571.692007953861, 10.045807406269205, 25420.14572607878, 78.32265038558941, 43.59863864788956, 829.2361118217862},
    {"Methane", "supercritical_liquid", 95.0, 171.50760238615828, 26.66281906440322, 5454.668270219761, 13.437237304347274, 32.87494533296765, 1620.9494418317963},
};

// A saturation state: the given temperature (satT) or pressure (satP) with
// the liquid-side and vapour-side partner, densities, enthalpies, entropies.
struct Saturation {
  const char* fluid;
  double given, partner_liquid, partner_vapour, DL, DV, HL, HV, SL, SV;
};

const Saturation SAT_T_ROWS[] = {
    {"Nitrogen", 75.7597999999171, 0.08359761379397847, 0.08359761379397847, 29.031681199032032, 0.137898853511538, -3509.57150316595, 2126.8183719646486, 78.20904087085808, 152.60720289262645},
    {"Nitrogen", 100.97539999975133, 0.8321903879489917, 0.8321903879489917, 24.395495497804628, 1.2210291161885578, -1987.0371831526397, 2460.2680185769823, 95.18867899498636, 139.23213117978162},
    {"Argon", 97.18280000000212, 0.25716746355212255, 0.25716746355212255, 33.355793736431174, 0.34070234086337725, -4247.20632721596, 1866.6992068347115, 59.733965045015076, 122.64536021011159},
    {"Argon", 123.93440000000635, 1.4977070667337953, 1.4977070667337953, 28.23193330691249, 1.8709539039336345, -2915.603341008011, 1900.51241532453, 71.42995775092649, 110.29015924730116},
    {"Methane", 110.6686805302574, 0.09325217801113682, 0.09325217801113682, 26.41737368768909, 0.10491908867384432, -55.89481430658777, 8168.251902455462, -0.500045161827234, 73.81318128450718},
    {"Methane", 150.6158415907722, 1.0692322589346277, 1.0692322589346277, 22.2315290377238, 1.0465971849689921, 2328.6285797838555, 8911.846170764102, 17.52291576022633, 61.231582268674046},
};

const Saturation SAT_P_ROWS[] = {
    {"Nitrogen", 0.02192601944900441, 66.36960904169666, 66.36960904169666, 30.481449324910802, 0.04030608262777252, -4041.8013181763617, 1899.7254436168173, 70.73905521019549, 160.26085362941492},
    {"Nitrogen", 0.3608903500531694, 90.01400056059492, 90.01400056059492, 26.592584448665036, 0.5388930732922107, -2674.921362110603, 2380.4794586790767, 88.17643502352514, 144.33881853392728},
    {"Argon", 0.10545002065505722, 87.68173880147324, 87.68173880147324, 34.871622020285635, 0.14991259123129502, -4677.668435538917, 1747.998334207996, 55.121755576369516, 128.40573531467922},
    {"Argon", 0.8854634401099666, 114.54920987637206, 114.54920987637206, 30.233439570987933, 1.0998990426862698, -3413.4576679554225, 1954.0223260610558, 67.43070551425818, 114.2881216396891},
    {"Methane", 0.021257435133994765, 95.6076239372134, 95.6076239372134, 27.73110302333826, 0.027060938019582065, -885.7566302285942, 7731.757829729228, -8.532235825373434, 81.6019407714328},
    {"Methane", 0.42129563048423235, 132.32539941690845, 132.32539941690845, 24.320884815233587, 0.4241042131377026, 1190.8619634386841, 8670.15981070857, 9.673571733650439, 66.19558398698501},
};

// Gas constant of the equations, J/(mol K).
constexpr double R_GAS = 8.31451;

// A unit name as the prompts show it, in 10 columns.
std::string pad10(const std::string& name) { return name + std::string(10 - name.size(), ' '); }

std::string number(double x) {
  std::ostringstream o;
  o.precision(17);
  o << x;
  return o.str();
}

// ------------------------------------------------------------ sessions

// An App with the fluid loaded, the start-up settings, the SI molar units,
// the default display, titles on, and the output unit on a file of its own.
class Session : public testing_support::AppSession {
 public:
  explicit Session(const std::string& fluid, bool ideal = false) : AppSession(fluid, {"1", {1, 2, 3, 6, 7, 8, 10}, true}) {
    app().store.IDEAL = ideal;
  }

  // Runs the calculator on the lines (each ended by a line end); the
  // screen keeps what every run showed, and the end of the script stops it.
  void run(const std::vector<std::string>& lines) {
    script(lines, true);
    SPCALC(app());
  }

  std::vector<std::string> file() { return file_lines(false); }
  // The result lines: the file after its title line and heading box.
  std::vector<std::string> results() {
    std::vector<std::string> all = file();
    if (all.size() < 5) return {};
    return {all.begin() + 5, all.end()};
  }
};

// Column of each shown variable in a result line (0 is the first field after the label).
enum Column { P_COL = 0, T_COL, D_COL, H_COL, S_COL, CV_COL, W_COL };

std::string field(const std::string& line, int column) {
  const std::size_t at = 10 + 10 * static_cast<std::size_t>(column);
  if (line.size() <= at) return "";
  return line.substr(at, 10);
}

// The field (the file keeps 9 characters of the last one) equals FORMT of x.
::testing::AssertionResult field_is(const std::string& line, int column, double expected) {
  const std::string f = field(line, column);
  for (double x : {expected, expected * (1 + 1e-7), expected * (1 - 1e-7)}) {
    const std::string want = FORMT(x).substr(0, f.size());
    if (!f.empty() && f == want) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "column " << column << " of [" << line << "] is [" << f
                                       << "], expected FORMT(" << number(expected) << ") = [" << FORMT(expected)
                                       << "]";
}

std::string label(const std::string& line) { return line.substr(0, 10); }

void expect_single(const std::string& line, const State& r, bool with_pressure = true) {
  EXPECT_EQ(label(line), std::string(10, ' '));
  if (with_pressure) {
    EXPECT_TRUE(field_is(line, P_COL, r.P));
  }
  EXPECT_TRUE(field_is(line, T_COL, r.T));
  EXPECT_TRUE(field_is(line, D_COL, r.D));
  EXPECT_TRUE(field_is(line, H_COL, r.H));
  EXPECT_TRUE(field_is(line, S_COL, r.S));
  EXPECT_TRUE(field_is(line, CV_COL, r.Cv));
  EXPECT_TRUE(field_is(line, W_COL, r.W));
}

// Saturated liquid and vapour lines at the pressures and temperatures given.
void expect_saturated(const std::string& liquid, const std::string& vapour, double PL, double PV, double TL,
                      double TV, const Saturation& r) {
  EXPECT_EQ(label(liquid), " Liquid   ");
  EXPECT_TRUE(field_is(liquid, P_COL, PL));
  EXPECT_TRUE(field_is(liquid, T_COL, TL));
  EXPECT_TRUE(field_is(liquid, D_COL, r.DL));
  EXPECT_TRUE(field_is(liquid, H_COL, r.HL));
  EXPECT_TRUE(field_is(liquid, S_COL, r.SL));
  EXPECT_EQ(label(vapour), " Vapor    ");
  EXPECT_TRUE(field_is(vapour, P_COL, PV));
  EXPECT_TRUE(field_is(vapour, T_COL, TV));
  EXPECT_TRUE(field_is(vapour, D_COL, r.DV));
  EXPECT_TRUE(field_is(vapour, H_COL, r.HV));
  EXPECT_TRUE(field_is(vapour, S_COL, r.SV));
}

void expect_mixture(const std::string& line, double P, double T, double x, const Saturation& r,
                    const char* expected_label) {
  EXPECT_EQ(label(line), expected_label);
  EXPECT_TRUE(field_is(line, P_COL, P));
  EXPECT_TRUE(field_is(line, T_COL, T));
  EXPECT_TRUE(field_is(line, D_COL, 1.0 / ((1 - x) / r.DL + x / r.DV)));
  EXPECT_TRUE(field_is(line, H_COL, x * r.HV + (1 - x) * r.HL));
  EXPECT_TRUE(field_is(line, S_COL, x * r.SV + (1 - x) * r.SL));
  EXPECT_EQ(field(line, CV_COL), "   UND    ");
  EXPECT_EQ(line.substr(10 + 10 * W_COL), "   UND   ");
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
  return n;
}

// Each place where the shown message is followed by the wait, with at most
// one line between them that says what to change (a valid range or a
// reason).
std::size_t messages_then_wait(const std::string& screen, const std::string& message) {
  std::size_t n = 0;
  for (std::size_t at = screen.find(message); at != std::string::npos; at = screen.find(message, at + 1)) {
    std::size_t next = at + message.size();
    for (const char* detail : {"\nValid range: ", "\nReason: "}) {
      if (screen.compare(next, std::string(detail).size(), detail) == 0) next = screen.find('\n', next + 1);
    }
    if (next == std::string::npos) break;
    if (screen.compare(next, WAIT.size(), WAIT) == 0) ++n;
  }
  return n;
}

// ------------------------------------------------------------- screens

TEST(SinglePointMenu, RealFluidScreenHasTitleBoxAndMenu) {
  Session s("Nitrogen");
  s.run({"0"});
  const std::string screen = s.screen();
  EXPECT_NE(screen.find(shown(REAL_MENU)), std::string::npos) << screen;
  EXPECT_NE(screen.find(std::string(21, ' ') + "Thermodynamic Properties of Nitrogen"), std::string::npos);
  EXPECT_NE(screen.find("\n" + std::string(78, '=') + "\n"), std::string::npos);
  EXPECT_EQ(screen.find("IDEAL GAS"), std::string::npos);
  // The prompt is the last thing shown: the cursor waits after it.
  EXPECT_EQ(screen.substr(screen.size() - 10), "\n  ====>  ");
}

TEST(SinglePointMenu, IdealGasScreenHasItsOwnMenu) {
  Session s("Nitrogen", true);
  s.run({"0"});
  const std::string screen = s.screen();
  EXPECT_NE(screen.find(shown(IDEAL_MENU)), std::string::npos) << screen;
  EXPECT_NE(screen.find(std::string(16, ' ') + "Ideal Gas Thermodynamic Properties of Nitrogen"), std::string::npos);
  EXPECT_EQ(screen.find("SINGLE POINT MENU"), std::string::npos);
}

TEST(SinglePointMenu, ScreenOffShowsOnlyTheClearing) {
  Session s("Nitrogen");
  s.app().settings.SCREEN = false;
  s.run({"", "0"});
  EXPECT_EQ(s.screen(), shown(std::vector<std::string>(50, "")));
}

TEST(SinglePointMenu, TitleBlockGoesToTheFileOncePerEntry) {
  Session s("Nitrogen");
  s.run({"x", "", "Pt", "0"});
  const std::vector<std::string> file = s.file();
  ASSERT_EQ(file.size(), 5u);
  EXPECT_EQ(file[0].substr(0, 58), std::string(22, ' ') + "Thermodynamic Properties of Nitrogen");
  // The file's rule is as wide as its lines: 10 (7 + 1) - 1 columns.
  EXPECT_EQ(file[1], " " + std::string(79, '='));
  EXPECT_EQ(file[4], " " + std::string(79, '='));
}

TEST(SinglePointMenu, NoTitlesNoTitleBlock) {
  Session s("Nitrogen");
  s.app().settings.TITLES = false;
  s.run({"1", "0.1", "300", "0"});
  const std::vector<std::string> file = s.file();
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(label(file[0]), std::string(10, ' '));
}

// ------------------------------------------------------------ dispatch

TEST(SinglePointKeys, OneAndBothCasesOfTheCodeSelectPT) {
  for (const char* key : {"1", "PT", "pt", "PT  "}) {
    Session s("Nitrogen");
    s.run({key, "0.1", "300", "0"});
    EXPECT_EQ(s.results().size(), 1u) << key;
    EXPECT_NE(s.screen().find("Input Pressure, MPa"), std::string::npos) << key;
  }
}

TEST(SinglePointKeys, MixedCaseAndOtherTextsRedraw) {
  for (const char* key : {"Pt", "pT", "00", "", "x", "14", "1 2", "Clear"}) {
    Session s("Nitrogen");
    s.run({key, "0", "AFTER"});
    EXPECT_EQ(s.rest(), "AFTER\n") << key;
    EXPECT_EQ(s.screen().find("Input"), std::string::npos) << key;
    EXPECT_EQ(count(s.screen(), "SINGLE POINT MENU"), 2u) << key;
  }
}

TEST(SinglePointKeys, QuitKeys) {
  for (const char* key : {"0", "q", "Q", "Quit", "quit"}) {
    Session s("Nitrogen");
    s.run({key, "AFTER"});
    EXPECT_EQ(s.rest(), "AFTER\n") << key;
  }
}

TEST(SinglePointKeys, StatusAndSShowTheStatusScreen) {
  for (const char* key : {"S", "s", "status", "Status"}) {
    Session s("Nitrogen");
    s.run({key, "0"});
    EXPECT_NE(s.screen().find("\n WORKING FLUID:  Nitrogen"), std::string::npos) << key;
    EXPECT_EQ(count(s.screen(), "SINGLE POINT MENU"), 2u) << key;
  }
}

TEST(SinglePointKeys, CAloneClearsThePadClearDoesNot) {
  Session s("Nitrogen");
  s.run({"1", "0.1", "300", "Clear", "0"});
  EXPECT_FALSE(s.app().settings.hist(10).blank());
  s.run({"c", "0"});
  for (const LineText& l : s.app().settings.HIST) EXPECT_TRUE(l.blank());
  s.run({"1", "0.1", "300", "C", "0"});
  for (const LineText& l : s.app().settings.HIST) EXPECT_TRUE(l.blank());
  // The clearing leaves the file as it was.
  EXPECT_EQ(s.file().size(), 5u * 3 + 2);
}

TEST(SinglePointKeys, PadIsShownFromItsFirstLine) {
  Session s("Nitrogen");
  s.run({"1", "0.1", "300", "1", "0.2", "300", "0"});
  ASSERT_EQ(s.results().size(), 2u);
  const std::string screen = s.screen();
  const std::string pad = shown({s.app().settings.hist(9).str().substr(0, 80),
                                 s.app().settings.hist(10).str().substr(0, 80)}) +
                          shown(REAL_MENU);
  EXPECT_NE(screen.find(pad), std::string::npos);
}

// ---------------------------------------------------------- P, T and more

TEST(SinglePointStates, PTAgainstReference) {
  for (const State& r : PT_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + r.phase);
    Session s(r.fluid);
    s.run({"1", number(r.P), number(r.T), "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 1u) << s.screen();
    expect_single(lines[0], r);
    EXPECT_EQ(lines[0].size(), 79u);
  }
}

TEST(SinglePointStates, TDGivesThePressure) {
  for (const State& r : PT_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + r.phase);
    Session s(r.fluid);
    s.run({"TD", number(r.T), number(r.D), "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 1u) << s.screen();
    expect_single(lines[0], r);
  }
}

TEST(SinglePointStates, PDGivesTheTemperature) {
  for (const State& r : PT_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + r.phase);
    Session s(r.fluid);
    s.run({"pd", number(r.P), number(r.D), "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 1u) << s.screen();
    expect_single(lines[0], r);
  }
}

TEST(SinglePointStates, PHAndPS) {
  for (const State& r : PT_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + r.phase);
    Session s(r.fluid);
    s.run({"3", number(r.P), number(r.H), "ps", number(r.P), number(r.S), "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 2u) << s.screen();
    expect_single(lines[0], r);
    expect_single(lines[1], r);
  }
}

TEST(SinglePointStates, TSDHDS) {
  for (const State& r : PT_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + r.phase);
    Session s(r.fluid);
    s.run({"6", number(r.T), number(r.S), "DH", number(r.D), number(r.H), "8", number(r.D), number(r.S), "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 3u) << s.screen();
    for (const auto& l : lines) expect_single(l, r);
  }
}

// ---------------------------------------------------------- saturation

TEST(SinglePointSaturation, TsatPrintsLiquidAndVapour) {
  for (const Saturation& r : SAT_T_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + number(r.given));
    Session s(r.fluid);
    s.run({"9", number(r.given), "0"});
    EXPECT_NE(s.screen().find(shown({"+ Input Saturation Temperature, " + pad10("K") + "    ====>  "})), std::string::npos);
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 2u) << s.screen();
    expect_saturated(lines[0], lines[1], r.partner_liquid, r.partner_vapour, r.given, r.given, r);
  }
}

TEST(SinglePointSaturation, PsatPrintsLiquidAndVapour) {
  for (const Saturation& r : SAT_P_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + number(r.given));
    Session s(r.fluid);
    s.run({"PSAT", number(r.given), "0"});
    EXPECT_NE(s.screen().find(shown({"+ Input Saturation Pressure, " + pad10("MPa") + "    ====>  "})), std::string::npos);
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 2u) << s.screen();
    expect_saturated(lines[0], lines[1], r.given, r.given, r.partner_liquid, r.partner_vapour, r);
  }
}

TEST(SinglePointSaturation, TxAndPxPrintTheMixture) {
  for (const Saturation& r : SAT_T_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + number(r.given));
    Session s(r.fluid);
    s.run({"11", number(r.given), "0.25", "0"});
    EXPECT_NE(s.screen().find(shown({"+ Input Quality    ====>  "})), std::string::npos);
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 3u) << s.screen();
    expect_saturated(lines[0], lines[2], r.partner_liquid, r.partner_vapour, r.given, r.given, r);
    expect_mixture(lines[1], r.partner_vapour, r.given, 0.25, r, " X=0.2500 ");
  }
  for (const Saturation& r : SAT_P_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + number(r.given));
    Session s(r.fluid);
    s.run({"px", number(r.given), "1", "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 3u) << s.screen();
    expect_saturated(lines[0], lines[2], r.given, r.given, r.partner_liquid, r.partner_vapour, r);
    expect_mixture(lines[1], r.given, r.partner_vapour, 1.0, r, " X=1.0000 ");
  }
}

TEST(SinglePointSaturation, TwoPhsLabelWhenQualityIsOff) {
  const Saturation& r = SAT_T_ROWS[1];
  Session s(r.fluid);
  s.app().settings.IQOFF = 1;
  s.run({"TX", number(r.given), "0", "0"});
  const auto lines = s.results();
  ASSERT_EQ(lines.size(), 3u);
  expect_mixture(lines[1], r.partner_vapour, r.given, 0.0, r, " Two Phs  ");
}

TEST(SinglePointSaturation, DsatPrintsBothPhasesFromEitherDensity) {
  for (const Saturation& r : SAT_T_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + number(r.given));
    for (double d : {r.DL, r.DV}) {
      Session s(r.fluid);
      s.run({"13", number(d), "0"});
      EXPECT_NE(s.screen().find(shown({"+ Input Saturation Density, " + pad10("mol/dm3") + "    ====>  "})), std::string::npos);
      const auto lines = s.results();
      ASSERT_EQ(lines.size(), 2u) << s.screen();
      expect_saturated(lines[0], lines[1], r.partner_liquid, r.partner_vapour, r.given, r.given, r);
    }
  }
}

// Surface tension (variable 22) shown with the default display: on the
// saturated liquid's line of every shipped fluid, blank on the vapour's.
// The liquid's value is the published fit of the fluid (Mulero, Cachadina
// and Parra 2012; the power law of the mixture for the four of the air
// family) worked out by hand at the saturation temperature, N/m.
TEST(SinglePointSaturation, SurfaceTensionOnTheLiquidLineOfEveryFluid) {
  struct Case {
    const char* fluid;
    double T, sigma;  // K, N/m
  };
  const Case cases[] = {
      {"Ethane", 197.8, 0.014105687602496605},   {"Hydrogen", 23.6, 0.0013598205847805563},
      {"Parahyd", 23.4, 0.0014285230374315378},  {"Methane", 140.6, 0.0074521807285596908},
      {"Helium", 3.69, 0.00014293747815741471},  {"CO", 100.5, 0.0056183661096128501},
      {"D2", 28.5, 0.0016942249767840186},       {"Fluorine", 98.9, 0.0097472312788465207},
      {"Krypton", 162.6, 0.0069320964262374592}, {"Neon", 34.5, 0.0024385676474995642},
      {"Xenon", 225.6, 0.008050674627980927},    {"Nitrogen", 100.0, 0.0040504202917983203},
  };
  constexpr int ST_COL = W_COL + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fluid);
    Session s(c.fluid);
    s.settings().idisp(22) = 1;
    OUTX(s.app(), 3);  // the headings and the line format for the eight shown
    s.run({"9", number(c.T), "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 2u) << s.screen();
    EXPECT_EQ(label(lines[0]), " Liquid   ");
    EXPECT_TRUE(field_is(lines[0], ST_COL, 1000 * c.sigma));  // in dyne/cm, the surface-tension unit of SI molar
    EXPECT_EQ(label(lines[1]), " Vapor    ");
    EXPECT_EQ(field(lines[1], ST_COL).find_first_not_of(' '), std::string::npos) << lines[1];
  }
}

// Inside the dome the transport properties are not defined: the mixture's
// line shows UND for viscosity, conductivity and surface tension, as for
// every variable from 8 on; the saturated liquid's line has all three, the
// vapour's its viscosity and conductivity.
TEST(SinglePointSaturation, MixtureLineHasNoTransportValues) {
  for (const char* fluid : {"Nitrogen", "Argon"}) {
    SCOPED_TRACE(fluid);
    Session s(fluid);
    for (int v : {20, 21, 22}) s.settings().idisp(v) = 1;
    OUTX(s.app(), 3);
    s.run({"11", "100", "0.5", "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 3u) << s.screen();
    for (int column = W_COL + 1; column <= W_COL + 3; ++column) {
      SCOPED_TRACE("column " + std::to_string(column));
      EXPECT_NE(field(lines[0], column).find_first_not_of(' '), std::string::npos) << lines[0];
      EXPECT_EQ(field(lines[1], column), std::string(UNDEFINED_FIELD).substr(0, field(lines[1], column).size()));
      const bool vapour_has_it = column != W_COL + 3;
      EXPECT_EQ(field(lines[2], column).find_first_not_of(' ') != std::string::npos, vapour_has_it) << lines[2];
    }
  }
}

TEST(SinglePointSaturation, InsideTheDomeByDensityEnthalpyEntropy) {
  for (const Saturation& r : SAT_T_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + number(r.given));
    const double x = 0.5;
    const double dm = 1.0 / ((1 - x) / r.DL + x / r.DV);
    const double sm = 0.3 * r.SV + 0.7 * r.SL;
    Session s(r.fluid);
    s.run({"5", number(r.given), number(dm), "TS", number(r.given), number(sm), "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 6u) << s.screen();
    expect_saturated(lines[0], lines[2], r.partner_liquid, r.partner_vapour, r.given, r.given, r);
    expect_mixture(lines[1], r.partner_vapour, r.given, x, r, " X=0.5000 ");
    expect_saturated(lines[3], lines[5], r.partner_liquid, r.partner_vapour, r.given, r.given, r);
    expect_mixture(lines[4], r.partner_vapour, r.given, 0.3, r, " X=0.3000 ");
  }
  for (const Saturation& r : SAT_P_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + number(r.given));
    const double dm = 1.0 / (0.8 / r.DL + 0.2 / r.DV);
    const double hm = 0.4 * r.HV + 0.6 * r.HL;
    const double sm = 0.7 * r.SV + 0.3 * r.SL;
    Session s(r.fluid);
    s.run({"2", number(r.given), number(dm), "PH", number(r.given), number(hm), "4", number(r.given),
           number(sm), "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 9u) << s.screen();
    const double xs[] = {0.2, 0.4, 0.7};
    const char* labels[] = {" X=0.2000 ", " X=0.4000 ", " X=0.7000 "};
    for (int k = 0; k < 3; ++k) {
      expect_saturated(lines[3 * k], lines[3 * k + 2], r.given, r.given, r.partner_liquid, r.partner_vapour, r);
      expect_mixture(lines[3 * k + 1], r.given, r.partner_vapour, xs[k], r, labels[k]);
    }
  }
}

// Air, a pseudo-pure fluid: its bubble and dew pressures differ.
const Saturation AIR_63K = {"Air", 63.38993, 0.010741138181448465, 0.005564945189811149, 32.544832839107386,
                            0.010608190620686537, -861.18175418897, 5474.675303736059, -12.10850150521688,
                            91.50073193102052};

TEST(SinglePointSaturation, PTBetweenDewAndBubblePressurePrintsTheTwoPhases) {
  const Saturation& r = AIR_63K;
  Session s(r.fluid);
  s.run({"1", "0.008", number(r.given), "0"});
  const auto lines = s.results();
  ASSERT_EQ(lines.size(), 2u) << s.screen();
  expect_saturated(lines[0], lines[1], r.partner_liquid, r.partner_vapour, r.given, r.given, r);
}

// Inside air's two-phase band a state at a given quality (typed, or
// implied by a density or an enthalpy) has no mixture line: the bubble and
// dew lines come with a message that says so, and its wait.
TEST(SinglePointSaturation, NoMixtureLineWhenTheTwoPressuresDiffer) {
  const Saturation& r = AIR_63K;
  const std::string message =
      shown({" *** A MIXTURE STATE AT A GIVEN QUALITY IS NOT AVAILABLE FOR THIS FLUID ***"}) + WAIT;
  const std::vector<std::vector<std::string>> cases = {
      {"11", number(r.given), "0.5"},   // T, x
      {"5", number(r.given), "1.0"},    // T, D between the two densities
      {"12", "0.008", "0.5"},           // P, x between the dew and bubble pressures
      {"3", "0.008", "2000"},           // P, H between the two enthalpies
  };
  for (const auto& inputs : cases) {
    SCOPED_TRACE(inputs[0]);
    Session s(r.fluid);
    std::vector<std::string> script = inputs;
    script.insert(script.end(), {"", "0"});
    s.run(script);
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 2u) << s.screen();
    EXPECT_EQ(label(lines[0]), " Liquid   ");
    EXPECT_EQ(label(lines[1]), " Vapor    ");
    EXPECT_NE(s.screen().find(message), std::string::npos) << s.screen();
    if (inputs[0] == "11") {
      expect_saturated(lines[0], lines[1], r.partner_liquid, r.partner_vapour, r.given, r.given, r);
    }
  }
}

// A pure fluid has its mixture line and no such message.
TEST(SinglePointSaturation, PureFluidMixtureHasNoUnavailableMessage) {
  Session s("Nitrogen");
  s.run({"11", "100", "0.5", "0"});
  ASSERT_EQ(s.results().size(), 3u) << s.screen();
  EXPECT_EQ(s.screen().find("NOT AVAILABLE"), std::string::npos);
}

TEST(SinglePointSaturation, TsatAtTheLowerLimit) {
  Session s("Nitrogen");
  s.run({"9", "l", "0"});
  const auto lines = s.results();
  ASSERT_EQ(lines.size(), 2u);
  const double tmin = s.app().store.comp().TMIN;
  EXPECT_TRUE(field_is(lines[0], T_COL, tmin));
  EXPECT_TRUE(field_is(lines[1], T_COL, tmin));
  // Nitrogen's triple point: 63.151 K, 0.01252 MPa.
  EXPECT_TRUE(field_is(lines[0], T_COL, 63.151));
  EXPECT_TRUE(field_is(lines[0], P_COL, 0.01251978348430944));
}

// A saturation limit typed as the status screen and the result lines show
// it (FORMT's digits) is that limit, even where the shown digits round past
// it: the triple point, the critical point, for every shipped fluid.
TEST(SinglePointSaturation, LimitsTypedAsShownAreAccepted) {
  auto shown_text = [](double x) {
    std::string f = FORMT(x);
    f.erase(f.find_last_not_of(' ') + 1);
    return f.substr(f.find_first_not_of(' '));
  };
  for (const char* fluid : testing_support::SHIPPED) {
    Session probe(fluid);
    const Component& c = probe.app().store.comp();
    const double t_top = c.DMAX < c.DC ? c.TSATUP : c.TC;
    const double p_top = c.DMAX < c.DC ? c.PSATUP : c.PC;
    const std::vector<std::vector<std::string>> cases = {
        {"9", shown_text(c.TMIN)},         {"9", shown_text(t_top)},
        {"10", shown_text(c.PVTMIN)},      {"10", shown_text(p_top)},
        {"11", shown_text(c.TMIN), "0.5"}, {"12", shown_text(c.PVTMIN), "0.5"}};
    for (const auto& inputs : cases) {
      SCOPED_TRACE(std::string(fluid) + " " + inputs[0] + " " + inputs[1]);
      Session s(fluid);
      std::vector<std::string> script = inputs;
      script.insert(script.end(), {"", "0"});
      s.run(script);
      EXPECT_EQ(s.screen().find("OUT OF BOUNDS"), std::string::npos) << s.screen();
      // Air's bubble temperature at its lowest saturation pressure lies
      // below its range: that line is not made.
      EXPECT_GE(s.results().size(), std::string(fluid) == "Air" ? 1u : 2u);
    }
  }
}

// ------------------------------------------------------------ rejections

// D,H and D,S inside the dome print the three lines of the saturation
// temperature at which the mixture of that density has that enthalpy or
// entropy.
TEST(SinglePointSaturation, InsideTheDomeByDensityWithEnthalpyOrEntropy) {
  for (const Saturation& r : SAT_T_ROWS) {
    SCOPED_TRACE(std::string(r.fluid) + " " + number(r.given));
    const double x = 0.3;
    const double dm = 1.0 / ((1 - x) / r.DL + x / r.DV);
    Session s(r.fluid);
    s.run({"7", number(dm), number(x * r.HV + (1 - x) * r.HL), "DS", number(dm), number(x * r.SV + (1 - x) * r.SL),
           "0"});
    const auto lines = s.results();
    ASSERT_EQ(lines.size(), 6u) << s.screen();
    for (int k = 0; k < 2; ++k) {
      expect_saturated(lines[3 * k], lines[3 * k + 2], r.partner_liquid, r.partner_vapour, r.given, r.given, r);
      expect_mixture(lines[3 * k + 1], r.partner_vapour, r.given, x, r, " X=0.3000 ");
    }
  }
}

// Nitrogen at 80 K and 5 mol/dm3 as T,D prints H = -3067.9 and
// S = 83.7893; typed back with the density they give that two-phase state
// (to the digits typed), not a rejection.
TEST(SinglePointSaturation, PrintedTwoPhaseValuesTypedBackWithTheDensity) {
  Session s("Nitrogen");
  s.run({"5", "80", "5", "7", "5", "-3067.9", "8", "5", "83.7893", "0"});
  const auto lines = s.results();
  ASSERT_EQ(lines.size(), 9u) << s.screen();
  EXPECT_EQ(s.screen().find("OUT OF BOUNDS"), std::string::npos);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(label(lines[3 * k]), " Liquid   ");
    EXPECT_EQ(label(lines[3 * k + 1]).substr(0, 3), " X=");
    EXPECT_EQ(label(lines[3 * k + 2]), " Vapor    ");
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(std::stod(field(lines[3 * k + j], T_COL)), 80.0, 5e-4) << lines[3 * k + j];
    }
    EXPECT_NEAR(std::stod(field(lines[3 * k + 1], D_COL)), 5.0, 5e-4) << lines[3 * k + 1];
  }
  EXPECT_EQ(label(lines[4]), label(lines[1]));  // the same quality to the printed digits
  EXPECT_EQ(label(lines[7]), label(lines[1]));
}

// A dense helium state of T,D prints S = -1.0533; typed back with the
// density, it and the printed enthalpy give that state, where the search
// from TMIN found no root for the entropy.
TEST(SinglePointStates, DenseHeliumTypedBackWithTheDensity) {
  Session first("Helium");
  first.run({"5", "27.2455", "86.1170", "0"});
  ASSERT_EQ(first.results().size(), 1u) << first.screen();
  const std::string state = first.results()[0];
  EXPECT_EQ(field(state, S_COL), "-1.0533   ");
  Session s("Helium");
  s.run({"8", "86.1170", field(state, S_COL), "7", "86.1170", field(state, H_COL), "0"});
  const auto lines = s.results();
  ASSERT_EQ(lines.size(), 2u) << s.screen();
  EXPECT_EQ(s.screen().find("OUT OF BOUNDS"), std::string::npos);
  for (const std::string& l : lines) {
    EXPECT_EQ(label(l), std::string(10, ' '));
    // Five or six digits typed: the temperature to some 1e-4 K.
    EXPECT_NEAR(std::stod(field(l, T_COL)), 27.2455, 2e-4) << l;
    EXPECT_EQ(field(l, D_COL), field(state, D_COL));
  }
}

struct Rejection {
  std::vector<std::string> inputs;
  const char* message;
  const char* detail = nullptr;  // the line after the message, when there is one
};

// The lines after a message: the reason of a solid state; the valid range
// of a saturation input, from the triple point (63.151 K, 0.0125198 MPa) to
// the critical point (126.192 K, 3.3958 MPa) of the reference values, the
// saturated densities at 63.151 K (the reference row at 63.152 K has
// 0.0240736 and 30.9572 mol/dm3).
const char* const SOLID = " Reason: solid (the state lies beyond the melting line)";
const char* const SAT_T = " Valid range: 63.151 to 126.192 K";
const char* const SAT_P = " Valid range: 0.0125198 to 3.3958 MPa";
const char* const SAT_D = " Valid range: 0.0240696 to 30.9573 mol/dm3";
const char* const QUALITY = " Valid range: 0 to 1";
// A density, an enthalpy or an entropy: its range along the first input's
// path (its values are proven by ValueRangeAlongTheFirstInputsPath).
const char* const ALONG_PATH = "a range along the first input's path";

TEST(SinglePointRejections, MessageDetailThenWaitThenRedraw) {
  const Rejection cases[] = {
      {{"1", "100", "64"}, " *** INPUTS ARE OUT OF BOUNDS ***", SOLID},       // above the melting line
      {{"2", "0.001", "30"}, " *** DENSITY OUT OF BOUNDS ***", ALONG_PATH},
      {{"3", "0.1", "1e7"}, " *** ENTHALPY OUT OF BOUNDS ***", ALONG_PATH},
      {{"4", "0.1", "1e4"}, " *** ENTROPY OUT OF BOUNDS ***", ALONG_PATH},
      {{"5", "64", "40"}, " *** DENSITY OUT OF BOUNDS ***", SOLID},           // solid
      {{"6", "100", "1e4"}, " *** ENTROPY OUT OF BOUNDS ***", ALONG_PATH},
      {{"6", "100", "-1e4"}, " *** ENTROPY OUT OF BOUNDS ***", ALONG_PATH},
      {{"7", "10", "1e7"}, " *** ENTHALPY OUT OF BOUNDS ***", ALONG_PATH},
      {{"8", "10", "1e4"}, " *** ENTROPY OUT OF BOUNDS ***", ALONG_PATH},
      {{"9", "200"}, " *** TEMPERATURE OUT OF BOUNDS ***", SAT_T},
      {{"9", "60"}, " *** TEMPERATURE OUT OF BOUNDS ***", SAT_T},
      {{"10", "10"}, " *** PRESSURE OUT OF BOUNDS ***", SAT_P},
      {{"10", "0.001"}, " *** PRESSURE OUT OF BOUNDS ***", SAT_P},
      {{"11", "130"}, " *** TEMPERATURE OUT OF BOUNDS ***", SAT_T},
      {{"11", "100", "1.5"}, " *** QUALITY OUT OF BOUNDS ***", QUALITY},
      {{"12", "5"}, " *** PRESSURE OUT OF BOUNDS ***", SAT_P},
      {{"12", "0.1", "-0.1"}, " *** QUALITY OUT OF BOUNDS ***", QUALITY},
      {{"13", "1e-6"}, " *** DENSITY OUT OF BOUNDS ***", SAT_D},
      {{"13", "40"}, " *** DENSITY OUT OF BOUNDS ***", SAT_D},
      {{"1", "3000"}, " *** PRESSURE OUT OF BOUNDS ***", " Valid range: 1e-06 to 2200 MPa"},  // INPUT1's own
      // Computed values beyond the range: the pressure of a dense hot
      // isochore, the density of the liquid compressed at 150 K to the
      // highest pressure (the melting line at 150 K lies above 2200 MPa).
      {{"5", "2000", "38"}, " *** DENSITY OUT OF BOUNDS ***", " Reason: above the highest pressure (2200 MPa)"},
      {{"1", "2200", "150"}, " *** INPUTS ARE OUT OF BOUNDS ***", " Reason: above the highest density (46.9846 mol/dm3)"},
  };
  for (const Rejection& c : cases) {
    std::string trace;
    for (const auto& i : c.inputs) trace += i + " ";
    SCOPED_TRACE(trace);
    Session s("Nitrogen");
    std::vector<std::string> lines = c.inputs;
    lines.insert(lines.end(), {"0", "q", "AFTER"});  // "0" is taken by the wait
    s.run(lines);
    EXPECT_EQ(s.rest(), "AFTER\n");
    if (c.detail == ALONG_PATH) {
      const std::regex caloric(
          R"(\n\*\*\* (DENSITY|ENTHALPY|ENTROPY) OUT OF BOUNDS \*\*\*\nValid range: \S+ to \S+ (mol/dm3|J/mol-K|J/mol))");
      std::smatch m;
      const std::string screen = s.screen();
      ASSERT_TRUE(std::regex_search(screen, m, caloric)) << screen;
      EXPECT_EQ(screen.compare(static_cast<std::size_t>(m.position(0) + m.length(0)), WAIT.size(), WAIT), 0);
    } else {
      const std::string shown_message = c.detail ? shown({c.message, c.detail}) : shown({c.message});
      EXPECT_NE(s.screen().find(shown_message + WAIT), std::string::npos) << s.screen();
    }
    EXPECT_EQ(count(s.screen(), "OUT OF BOUNDS"), 1u);
    EXPECT_TRUE(s.results().empty());
    EXPECT_EQ(count(s.screen(), "SINGLE POINT MENU"), 2u);
  }
}

// The range after a refused density (of P,D), enthalpy or entropy is the
// range of the value along the first input's path: typed back just inside
// either end it gives a state, just outside it is refused again (round
// trips through the menu's own searches).  Nitrogen: the isobars at 0.001
// MPa (gas only, below the triple point), 0.1 MPa (liquid at TMIN) and 5
// and 100 MPa (supercritical, from the melting line), the isotherms at
// 100 K (through the dome) and 300 K, the isochores at 10 mol/dm3
// (two-phase at TMIN) and 30 mol/dm3 (from the melting line).
TEST(SinglePointRejections, ValueRangeAlongTheFirstInputsPath) {
  struct Case {
    const char* option;
    const char* first;
    const char* refused;  // a value far outside
  };
  const Case cases[] = {{"3", "0.1", "1e7"},  {"3", "5", "-1e5"},  {"4", "0.1", "1e4"},  {"6", "100", "-1e4"},
                        {"6", "300", "1e4"},  {"7", "10", "1e7"},  {"8", "10", "-1e4"}, {"7", "30", "-1e5"},
                        {"8", "30", "1e4"},   {"2", "0.001", "30"}, {"2", "100", "40"},  {"2", "100", "0.01"}};
  const std::regex range_line(R"(Valid range: (\S+) to (\S+) (J/mol|J/mol-K|mol/dm3)\n)");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.first + " " + c.refused);
    Session s("Nitrogen");
    s.run({c.option, c.first, c.refused, "", "0"});
    std::smatch m;
    const std::string screen = s.screen();
    ASSERT_TRUE(std::regex_search(screen, m, range_line)) << s.screen_tail();
    const double lower = std::stod(m[1]), upper = std::stod(m[2]);
    ASSERT_LT(lower, upper);
    const auto margin = [&](double end) { return std::max(1e-4 * (upper - lower), 1e-5 * std::fabs(end)); };
    const auto typed = [](double v) {
      std::ostringstream out;
      out.precision(12);
      out << v;
      return out.str();
    };
    for (const double inside : {lower + margin(lower), upper - margin(upper)}) {
      Session back("Nitrogen");
      back.run({c.option, c.first, typed(inside), "", "0"});  // "" answers a wait, or redraws the menu
      EXPECT_FALSE(back.results().empty()) << inside << "\n" << back.screen_tail();
    }
    for (const double outside : {lower - margin(lower), upper + margin(upper)}) {
      Session back("Nitrogen");
      back.run({c.option, c.first, typed(outside), "", "0"});
      EXPECT_TRUE(back.results().empty()) << outside << "\n" << back.results().front();
    }
  }
}

// Text that is not a number abandons the option without a wait: it is
// named (an empty line abandons silently), at every prompt of the menu.
TEST(SinglePointRejections, TextThatIsNotANumberIsNamedWithoutAWait) {
  const std::vector<std::vector<std::string>> cases = {
      {"1", "abc"}, {"1", "0.1", "x"}, {"3", "0.1", "y"}, {"4", "0.1", ""}, {"6", "100", "nan"},
      {"7", "10", "inf"}, {"9", "abc"}, {"10", ""}, {"11", "100", "q"}, {"12", "0.1", "x"}, {"13", "z"},
      {"11", "t"}, {"12", "p"}, {"8", "10", "s"}};
  for (const auto& c : cases) {
    Session s("Nitrogen");
    std::vector<std::string> lines = c;
    lines.insert(lines.end(), {"0", "AFTER"});
    s.run(lines);
    EXPECT_EQ(s.rest(), "AFTER\n") << c[0];
    EXPECT_EQ(s.screen().find("OUT OF BOUNDS"), std::string::npos) << c[0];
    EXPECT_EQ(s.screen().find("Press <Enter>"), std::string::npos) << c[0];
    EXPECT_TRUE(s.results().empty()) << c[0];
    const std::string& typed = c.back();
    EXPECT_EQ(count(s.screen(), "NOT A NUMBER"), typed.empty() ? 0u : 1u) << c[0] << " " << typed;
    if (!typed.empty()) {
      EXPECT_NE(s.screen().find(shown({" *** NOT A NUMBER: " + typed + " ***"})), std::string::npos) << c[0];
    }
  }
}

TEST(SinglePointRejections, QualityZeroAndOneAreAccepted) {
  Session s("Nitrogen");
  s.run({"11", "100", "0", "12", "0.5", "1", "0"});
  const auto lines = s.results();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(label(lines[1]), " X=0.0000 ");
  EXPECT_EQ(label(lines[4]), " X=1.0000 ");
}

TEST(SinglePointRejections, SolverMessagesAreSuppressed) {
  Session s("Nitrogen");
  s.run({"3", "0.1", "1e7", "", "7", "10", "1e7", "", "0"});
  EXPECT_TRUE(s.app().store.MSGON);
  // Only our two messages reach the screen.
  EXPECT_EQ(count(s.screen(), "***"), 4u) << s.screen();
}

// Searches that probe outside the saturation range keep their messages to
// themselves: P,D of carbon monoxide (its saturation search once iterated
// to below 0 K, 121 lines of " *** FUNDEQ: TAU IS ZERO OR NEGATIVE ***"),
// and P,H or P,S refused below nitrogen's triple-point pressure (SATP once
// said " ***   SATP: INPUT PRESSURE < PTRP ***", also into the file).
// Neither the screen nor the output file shows a line of a routine.
TEST(SinglePointRejections, NoMessagesOfInternalSearches) {
  struct Case {
    const char* fluid;
    std::vector<std::string> inputs;
    std::size_t result_lines;
    const char* message;  // the rejection, or nothing
  };
  const Case cases[] = {
      {"CO", {"2", ".29497E-1", "29.7434"}, 3, nullptr},
      {"Nitrogen", {"3", ".45107E-2", "1e6", ""}, 0, " *** ENTHALPY OUT OF BOUNDS ***"},
      {"Nitrogen", {"4", ".45107E-2", "1e4", ""}, 0, " *** ENTROPY OUT OF BOUNDS ***"},
      {"Nitrogen", {"2", ".45107E-2", "40", ""}, 0, " *** DENSITY OUT OF BOUNDS ***"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fluid) + " " + c.inputs[0] + " " + c.inputs[1] + " " + c.inputs[2]);
    Session s(c.fluid);
    std::vector<std::string> lines = c.inputs;
    lines.push_back("0");
    s.run(lines);
    const std::vector<std::string> file = s.file();
    for (const char* routine : {"FUNDEQ", "SATP", "SATT", "SATD", "Solve:"}) {
      EXPECT_EQ(s.screen().find(routine), std::string::npos) << routine << "\n" << s.screen_tail();
      for (const std::string& line : file) EXPECT_EQ(line.find(routine), std::string::npos) << line;
    }
    ASSERT_GE(file.size(), 5u);
    EXPECT_EQ(file.size() - 5, c.result_lines);
    if (c.message != nullptr) {
      EXPECT_EQ(messages_then_wait(s.screen(), shown({c.message})), 1u) << s.screen_tail();
    } else {
      EXPECT_EQ(count(s.screen(), "***"), 0u) << s.screen_tail();
    }
  }
}

// Fluorine just inside the dome on the liquid side: T,D gives the two
// phases at 53.5881 K and their pressure; P,D at that pressure and density
// gives the same three lines, not a liquid at 53.6142 K.
TEST(SinglePointSaturation, PDJustInsideTheLiquidSideIsTwoPhase) {
  Session s("Fluorine");
  s.run({"5", "53.5881", "44.8941", "2", ".24706E-3", "44.8941", "0"});
  const auto lines = s.results();
  ASSERT_EQ(lines.size(), 6u) << s.screen_tail();
  const char* labels[] = {" Liquid   ", " X=0.0000 ", " Vapor    "};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(label(lines[k]), labels[k]);
    EXPECT_EQ(label(lines[3 + k]), labels[k]);
    EXPECT_TRUE(field_is(lines[k], P_COL, 0.24706e-3));
    EXPECT_TRUE(field_is(lines[3 + k], P_COL, 0.24706e-3));
    EXPECT_TRUE(field_is(lines[k], T_COL, 53.5881));
    EXPECT_TRUE(field_is(lines[3 + k], T_COL, 53.5881));
  }
}

// ------------------------------------------------------------ ideal gas

TEST(SinglePointIdealGas, PressureIsDRT) {
  Session s("Nitrogen", true);
  s.run({"1", "1", "300", "TD", "300", "2", "0"});
  const auto lines = s.results();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(field_is(lines[0], D_COL, 1.0 / (R_GAS / 1000.0 * 300)));
  EXPECT_TRUE(field_is(lines[1], P_COL, 2 * R_GAS / 1000.0 * 300));
  EXPECT_EQ(s.file()[0].substr(0, 63), std::string(17, ' ') + "Ideal Gas Thermodynamic Properties of Nitrogen");
}

TEST(SinglePointIdealGas, OptionsNineToThirteenDoNothing) {
  for (const char* key : {"9", "10", "11", "12", "13", "TSAT", "dsat"}) {
    Session s("Nitrogen", true);
    s.run({key, "100", "0", "AFTER"});
    // "100" is read as a key (nothing), "0" leaves.
    EXPECT_EQ(s.rest(), "AFTER\n") << key;
    EXPECT_EQ(s.screen().find("Input"), std::string::npos) << key;
    EXPECT_TRUE(s.results().empty());
  }
}

// ----------------------------------------------------------------- fuzz

TEST(SinglePointFuzz, RandomLinesEndAtTheEndOfInput) {
  for (const char* fluid : {"Nitrogen", "Methane"}) {
    SCOPED_TRACE(fluid);
    Session s(fluid);
    const Component& c = s.app().store.comp();
    const std::vector<std::string> keys = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                                           "PT", "pd", "TSAT", "dsat", "TX", "px", "C", "c", "S", "x", "",
                                           "Clear", "00", "Pt"};
    const std::vector<std::string> words = {"nan", "inf", "-inf", "1e308", "-1e308", "1e-308", "1d400", "",
                                            "l", "h", "r", "L", "H", "R", "abc", "-0", "0.0", "1,2", "/", "5/3"};
    const std::vector<double> limits = {c.TMIN, c.TMAX, c.PMIN, c.PMAX, c.DMIN, c.DMAX, c.TC, c.PC, c.DC,
                                        c.PVTMIN, c.DLTMIN, c.DVTMIN, c.TSATUP, c.PSATUP};
    std::mt19937 rng(fluid[0] == 'N' ? 20261 : 977);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::string> lines;
    while (lines.size() < 2000) {
      const double u = unit(rng);
      if (u < 0.3) {
        lines.push_back(keys[rng() % keys.size()]);
      } else if (u < 0.45) {
        lines.push_back(words[rng() % words.size()]);
      } else if (u < 0.8) {
        const double lim = limits[rng() % limits.size()];
        if (lim == 0) continue;  // a typed "0" would leave the menu
        lines.push_back(number(lim * (1 + (unit(rng) - 0.5) * 0.02)));
      } else {
        lines.push_back(number(std::pow(10.0, unit(rng) * 8 - 4) * (unit(rng) < 0.9 ? 1 : -1)));
      }
    }
    // The only way out is the end of the script, with the fatal input error.
    try {
      s.run(lines);
      ADD_FAILURE() << "the menu returned before the end of its input";
    } catch (const Stop& stop) {
      EXPECT_EQ(std::string(stop.what()), std::string(END_OF_INPUT_MESSAGE));
    }
    EXPECT_TRUE(s.rest().empty());
    EXPECT_TRUE(s.app().store.MSGON);
    // The lines did reach calculations and rejections.
    EXPECT_GT(s.results().size(), 20u);
    EXPECT_GT(messages_then_wait(s.screen(), "OUT OF BOUNDS ***"), 20u);
    std::cout << fluid << ": " << s.results().size() << " result lines, "
              << count(s.screen(), "OUT OF BOUNDS ***") << " rejections\n";
    for (const std::string& l : s.results()) {
      EXPECT_LE(l.size(), 79u);
      EXPECT_EQ(l.find("nan"), std::string::npos) << l;
      EXPECT_EQ(l.find("inf"), std::string::npos) << l;
    }
  }
}

}  // namespace
}  // namespace norvante
