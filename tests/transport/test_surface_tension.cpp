// Surface tension of air, nitrogen, argon and oxygen (SURFTN) and the
// critical constants of the nitrogen-argon-oxygen mixture (AIRCRTPTS):
// the power law written out here from its published coefficients, the zero
// at and above the critical temperature, air's fixed mixture critical
// temperature, and the fluids without a correlation.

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
  }
}

TEST(SurfaceTension, FluidsWithoutCorrelationGiveNoValue) {
  for (const char* name : {"Methane", "Helium", "Ethane", "Water", "Ammonia", "Neon", "nitrogen", " Air", ""}) {
    SCOPED_TRACE(std::string("'") + name + "'");
    Fluid f(name, 150.0);
    EXPECT_FALSE(SURFTN(f.fs, 100.0).has_value());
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
