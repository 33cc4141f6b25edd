// Surface tension (SURFTN) of air, nitrogen, argon and oxygen and the
// critical constants of the nitrogen-argon-oxygen mixture (AIRCRTPTS):
// the power law written out here from its published coefficients, the zero
// at and above the critical temperature, air's fixed mixture critical
// temperature; of the other shipped fluids, values worked out by hand from
// the published fits of Mulero, Cachadina and Parra (2012); and the fluids
// without a correlation.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "fluid/reference_file.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "transport/surface_tension.hpp"

namespace norvante {
namespace {

// A store with the name and the critical constants AIRCRTPTS copies.
struct Fluid {
  Fluid(const std::string& name, double TC, double PC = 0, double DC = 0, double ACF = 0) {
    fs.ICOMP = 1;
    fs.comp().FLNAME = name;
    fs.comp().TC = TC;
    fs.comp().PC = PC;
    fs.comp().DC = DC;
    fs.comp().ACF = ACF;
    fs.sink = &sink;
  }
  Fluid(const Fluid&) = delete;
  Fluid& operator=(const Fluid&) = delete;
  FluidStore fs;
  RecordingSink sink;
};

// The published power law in t = 1 - T/TCM for a mixture of nitrogen (x1),
// argon (x2) and oxygen (x3), N/m.
double published_sigma(double x1, double x2, double x3, double TCM, double T) {
  const double t = 1 - T / TCM;
  if (t < 0) return 0;
  const double E12 = x1 * x2 != 0 ? (1.259 * x1 + 1.278 * x2) / (x1 + x2) : 1;
  const double E13 = x1 * x3 != 0 ? (1.259 * x1 + 1.228 * x3) / (x1 + x3) : 1;
  const double E23 = x2 * x3 != 0 ? (1.278 * x2 + 1.228 * x3) / (x2 + x3) : 1;
  return (29.324108 * x1 * std::pow(t, 1.259) + 37.898063 * x2 * std::pow(t, 1.278) +
          38.612652 * x3 * std::pow(t, 1.228) - 5.4139325 * x1 * x2 * std::pow(t, E12) -
          7.5218818 * x1 * x3 * std::pow(t, E13) - 1.9899995 * x2 * x3 * std::pow(t, E23)) /
         1000;
}

constexpr double AIR_TCM = 131.760965181226;  // K, critical point of the air mixture

TEST(SurfaceTension, PureComponentsFollowTheirPowerLaw) {
  struct Case {
    const char* name;
    double TC;                // of the loaded fluid
    double coefficient, exponent;
  } cases[] = {
      {"Nitrogen", 126.192, 29.324108, 1.259},
      {"Argon", 150.687, 37.898063, 1.278},
      {"Oxygen", 154.581, 38.612652, 1.228},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fluid f(c.name, c.TC);
    for (double r : {0.5, 0.7, 0.9, 0.99, 0.9999}) {
      const double T = r * c.TC;
      const std::optional<double> sigma = SURFTN(f.fs, T);
      ASSERT_TRUE(sigma.has_value());
      const double want = c.coefficient * std::pow(1 - T / c.TC, c.exponent) / 1000;
      EXPECT_NEAR(*sigma, want, 1e-13 * want) << "T = " << T;
    }
    EXPECT_TRUE(f.sink.lines.empty());
  }
}

TEST(SurfaceTension, VanishesAtAndAboveTheCriticalTemperature) {
  Fluid f("Nitrogen", 126.192);
  EXPECT_EQ(SURFTN(f.fs, 126.192), 0.0);
  EXPECT_EQ(SURFTN(f.fs, 126.2), 0.0);
  EXPECT_EQ(SURFTN(f.fs, 300.0), 0.0);
  // Just below TC the power law, small but not zero.
  const double T = 126.192 - 1e-3;
  const double want = 29.324108 * std::pow(1 - T / 126.192, 1.259) / 1000;
  EXPECT_GT(want, 0.0);
  EXPECT_NEAR(*SURFTN(f.fs, T), want, 1e-12 * want);
}

// Air is a mixture of the three; its critical temperature is the fixed
// mixture value, not the TC of the loaded air file (132.6312 K).
TEST(SurfaceTension, AirUsesTheMixtureCriticalTemperature) {
  Fluid f("Air", 132.6312, 3.78502, 10.4477, 0.0335);
  for (double T : {60.0, 78.9, 100.0, 120.0, 131.0}) {
    const double want = published_sigma(0.7812, 0.0092, 0.2096, AIR_TCM, T);
    EXPECT_NEAR(*SURFTN(f.fs, T), want, 1e-13 * want) << "T = " << T;
  }
  EXPECT_EQ(SURFTN(f.fs, AIR_TCM), 0.0);
  EXPECT_EQ(SURFTN(f.fs, 132.0), 0.0);  // below the file's TC, above the mixture's
  // The binary terms matter: without them air would be about 4 % higher.
  const double T = 80.0;
  const double t = 1 - T / AIR_TCM;
  const double ideal = (29.324108 * 0.7812 * std::pow(t, 1.259) + 37.898063 * 0.0092 * std::pow(t, 1.278) +
                        38.612652 * 0.2096 * std::pow(t, 1.228)) /
                       1000;
  EXPECT_GT(ideal - *SURFTN(f.fs, T), 0.03 * ideal);
}

// The shipped reference files carry the names the correlation looks for, and
// their critical temperatures end the pure-component curves.
TEST(SurfaceTension, ShippedFluidsAreRecognised) {
  class NoKeyboard : public LineSource {
   public:
    std::string read_line() override { throw std::runtime_error("the reader asked for a file name"); }
  } keyboard;
  for (const char* name : {"Nitrogen", "Argon", "Oxygen", "Air"}) {
    SCOPED_TRACE(name);
    FluidStore fs;
    READREF(fs, 1, name, keyboard);
    const double TCM = fs.comp().FLNAME == "Air" ? AIR_TCM : fs.comp().TC;
    EXPECT_EQ(SURFTN(fs, TCM), 0.0);
    ASSERT_TRUE(SURFTN(fs, 0.7 * TCM).has_value());
    EXPECT_GT(*SURFTN(fs, 0.7 * TCM), 0.0);
    ASSERT_NE(surface_tension_correlation(fs), nullptr);
    EXPECT_EQ(surface_tension_correlation(fs)->method, TransportMethod::BUILT_IN);
  }
}

// The terms of hydrogen's fit are a hundred times its sum near Tc: their
// rounding, about 1e-17 N/m, is all the precision the sum has there.
constexpr double ROUNDING = 1e-16;  // N/m

// Each fit at its triple point, half-way to its Tc and 95 % of the way:
// sigma = sum a_i (1 - T/Tc)^n_i evaluated by hand (30 digits) from the
// coefficients as published, N/m.
TEST(SurfaceTension, MuleroFitsAgainstHandCalculation) {
  struct Point {
    double T, sigma;  // K, N/m
  };
  struct Case {
    const char* name;  // FLNAME
    double Tc;         // K, of the fit
    Point points[3];
  } cases[] = {
      {"Ethane", 305.322, {{90.4, 0.031657948686808264}, {197.8, 0.014105687602496605}, {294.6, 0.0008078501601259516}}},
      {"Hydrogen", 33.145, {{14.0, 0.0030247856657042134}, {23.6, 0.0013598205847805563}, {32.2, 8.1666301188702928e-5}}},
      {"Parahydrogen", 32.938, {{13.8, 0.00298863470015412}, {23.4, 0.0014285230374315378}, {32.0, 0.00012223554129027603}}},
      {"Methane", 190.564, {{90.7, 0.017061617887630661}, {140.6, 0.0074521807285596908}, {185.6, 0.00042174878812010889}}},
      {"Helium", 5.1953, {{2.18, 0.00028607421437690962}, {3.69, 0.00014293747815741471}, {5.04, 1.2245140386723844e-5}}},
      {"Carbon Monoxide", 132.86, {{68.2, 0.012437412739891868}, {100.5, 0.0056183661096128501}, {129.6, 0.00040298981281460672}}},
      {"Deuterium", 38.34, {{18.7, 0.0040416177136405701}, {28.5, 0.0016942249767840186}, {37.4, 8.8303534225840052e-5}}},
      {"Fluorine", 144.414, {{53.5, 0.022639817818954417}, {98.9, 0.0097472312788465207}, {139.9, 0.00058413957230588676}}},
      {"Krypton", 209.48, {{115.8, 0.01641290280197745}, {162.6, 0.0069320964262374592}, {204.8, 0.00039349671987221728}}},
      {"Neon", 44.4918, {{24.6, 0.0056293471100738997}, {34.5, 0.0024385676474995642}, {43.5, 0.00011859886200243958}}},
      {"Xenon", 289.733, {{161.4, 0.01886042461995554}, {225.6, 0.008050674627980927}, {283.3, 0.0004295237278364497}}},
      {"Carbon Dioxide", 304.128, {{216.6, 0.01649255294329658}, {260.4, 0.0069079327183500161}, {299.8, 0.00037996164280745392}}},
      {"Ammonia", 405.4, {{195.5, 0.043930473642540269}, {300.4, 0.019971949571946496}, {394.9, 0.0012317032733151767}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fit's own Tc ends it, whatever the TC of the loaded file.
    Fluid f(c.name, 0.99 * c.Tc);
    for (const Point& p : c.points) {
      const std::optional<double> sigma = SURFTN(f.fs, p.T);
      ASSERT_TRUE(sigma.has_value()) << "T = " << p.T;
      EXPECT_NEAR(*sigma, p.sigma, 1e-13 * p.sigma + ROUNDING) << "T = " << p.T;
    }
    // Never negative up to Tc, where it ends.
    for (double r = 0.5; r < 1.0; r += 0.0625) EXPECT_GE(*SURFTN(f.fs, r * c.Tc), 0.0) << "T = " << r * c.Tc;
    EXPECT_GE(*SURFTN(f.fs, c.Tc * (1 - 1e-6)), 0.0);
    EXPECT_EQ(SURFTN(f.fs, c.Tc), 0.0);
    EXPECT_EQ(SURFTN(f.fs, 1.5 * c.Tc), 0.0);
    ASSERT_NE(surface_tension_correlation(f.fs), nullptr);
    EXPECT_EQ(surface_tension_correlation(f.fs)->summary, "Mulero, Cachadina and Parra (2012)");
    EXPECT_TRUE(f.sink.lines.empty());
  }
}

// The fits of methane and xenon have a negative term of the lowest
// exponent: just below Tc the published sum turns negative (methane
// -2.3274357136131634e-6 N/m at 190.5 K, xenon -4.9099523616635252e-7 N/m
// at 289.7 K); a surface tension is never negative, and there it is 0.
// A little further from Tc the sum is the value again.
TEST(SurfaceTension, NegativeTailsOfTwoFitsGiveZero) {
  struct Case {
    const char* name;
    double T_negative, T_positive, sigma_positive;  // K, K, N/m
  } cases[] = {
      {"Methane", 190.5, 190.3, 2.8271730183334081e-6},
      {"Xenon", 289.7, 289.5, 1.9722451206530777e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fluid f(c.name, 300.0);
    EXPECT_EQ(SURFTN(f.fs, c.T_negative), 0.0);
    EXPECT_NEAR(*SURFTN(f.fs, c.T_positive), c.sigma_positive, 1e-12 * c.sigma_positive);
  }
}

// The shipped files of the thirteen carry the names the fits look for.
TEST(SurfaceTension, ShippedFluidsOfTheFitsAreRecognised) {
  class NoKeyboard : public LineSource {
   public:
    std::string read_line() override { throw std::runtime_error("the reader asked for a file name"); }
  } keyboard;
  for (const char* file : {"Ethane", "Hydrogen", "Parahyd", "Methane", "Helium", "CO", "D2", "Fluorine", "Krypton",
                           "Neon", "Xenon", "CO2", "Ammonia"}) {
    SCOPED_TRACE(file);
    FluidStore fs;
    READREF(fs, 1, file, keyboard);
    const std::optional<double> sigma = SURFTN(fs, 0.7 * fs.comp().TC);
    ASSERT_TRUE(sigma.has_value());
    EXPECT_GT(*sigma, 0.0);
    ASSERT_NE(surface_tension_correlation(fs), nullptr);
    EXPECT_EQ(surface_tension_correlation(fs)->method, TransportMethod::REFERENCE_CORRELATION);
  }
}

TEST(SurfaceTension, FluidsWithoutCorrelationGiveNoValue) {
  for (const char* name : {"water", "ammonia", "CO2", "nitrogen", " Air", "Nitrogen-PR", "methane", ""}) {
    SCOPED_TRACE(std::string("'") + name + "'");
    Fluid f(name, 150.0);
    EXPECT_FALSE(SURFTN(f.fs, 100.0).has_value());
    EXPECT_EQ(surface_tension_correlation(f.fs), nullptr);
    EXPECT_TRUE(f.sink.lines.empty());
  }
}

TEST(MixtureCriticalPoint, FourCompositions) {
  Fluid f("Oxygen", 154.581, 5.043, 13.63, 0.0222);
  for (const AirComposition& X : {AirComposition{1, 0, 0}, AirComposition{0, 1, 0}, AirComposition{0, 0, 1}}) {
    const MixtureCriticalPoint m = AIRCRTPTS(f.fs, X);
    EXPECT_EQ(m.TCM, 154.581);
    EXPECT_EQ(m.PCM, 5.043);
    EXPECT_EQ(m.DCM, 13.63);
    EXPECT_EQ(m.ACFM, 0.0222);
  }
  const MixtureCriticalPoint air = AIRCRTPTS(f.fs, {0.7812, 0.0092, 0.2096});
  EXPECT_EQ(air.TCM, 131.760965181226);
  EXPECT_EQ(air.PCM, 3.66529369726233);
  EXPECT_EQ(air.DCM, 11.6311688080988);
  EXPECT_EQ(air.ACFM, 0.0334788);
}

TEST(MixtureCriticalPoint, OtherCompositionsStop) {
  Fluid f("Air", 132.6312);
  EXPECT_THROW(AIRCRTPTS(f.fs, {0.5, 0.0, 0.5}), Stop);
  EXPECT_THROW(AIRCRTPTS(f.fs, {0.78, 0.01, 0.21}), Stop);
}

}  // namespace
}  // namespace norvante
