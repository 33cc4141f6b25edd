// The cubic forms, Peng-Robinson (EOS type 10) and Soave-Redlich-Kwong
// (11): every order against contour-integral derivatives of the closed
// form in the volume, pressure and d2P/dD2 against the closed-form cubic
// pressure, the second virial coefficient b - a/(R T), the single-precision
// factor of the SRK kappa, the orders that stop and the types refused at
// load.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "eos/form_fixture.hpp"
#include "eos/properties.hpp"
#include "support/cubic_closed_form.hpp"

namespace norvante {
namespace {

using testing_support::Complex;
using testing_support::FormFluid;
using testing_support::LD;
using testing_support::stop_message;

using testing_support::attraction;
using testing_support::Cubic;
using testing_support::cubic_of;
using testing_support::cubic_pressure;

// alpha_r = ln v - ln(v - b) + (a/RT) L: PR L = ln((v + (1 - sqrt 2) b)/(v +
// (1 + sqrt 2) b))/(2 sqrt 2 b), SRK L = ln(v/(v + b))/b.
testing_support::ComplexAlpha cubic_alpha(const Component& c, const Cubic& k) {
  // The component is captured by reference and the cubic's constants by copy, so a caller may pass
  // a temporary Cubic, but the Component must outlive the returned function.
  return [&c, k](Complex del, Complex tau) {
    const Complex T = static_cast<LD>(c.TC) / tau;
    const Complex v = LD{1} / (del * static_cast<LD>(c.DC));
    const Complex RT = static_cast<LD>(c.R) * T;
    const LD r2 = std::numbers::sqrt2_v<LD>;
    // As v grows both forms of L tend to -1/v while ln v - ln(v - b) tends to b/v, so alpha_r goes
    // to (b - a/(RT))/v, the limit behind the virial coefficient test.
    const Complex L = k.peng_robinson ? std::log((v + (1 - r2) * k.b) / (v + (1 + r2) * k.b)) / (2 * r2 * k.b)
                                      : std::log(v / (v + k.b)) / k.b;
    return std::log(v) - std::log(v - k.b) + attraction(k, T) / RT * L;
  };
}

struct CubicCase {
  int ieos;
  const char* name;
};
class CubicForms : public ::testing::TestWithParam<CubicCase> {
 protected:
  // The member fluid is loaded before this body runs, so the type read from the file is
  // overwritten in memory and one fixture serves both parameters.
  CubicForms() { fluid.fs->comp().IEOS = GetParam().ieos; }
  FormFluid fluid{"CubicNitrogen"};
};

TEST_P(CubicForms, EveryOrderIsADerivativeOfTheClosedForm) {
  const Component& c = fluid.c();
  const auto alpha = cubic_alpha(c, cubic_of(c));
  for (const auto& [tau, delta] : {std::pair{1.0, 1.0}, std::pair{1.6, 2.4}, std::pair{0.3, 0.2},
                                   std::pair{1.2, 0.05}, std::pair{0.9, 1.7}}) {
    // In each pair the first number is the density order and the second the tau order. The list is
    // the full 4 by 4 grid without (0, 3), which has to stop instead.
    testing_support::expect_orders(fluid, alpha, tau, delta,
                                   {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1},
                                    {2, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}},
                                   1e-10);
  }
}

TEST_P(CubicForms, PressureAndItsSecondDensityDerivativeAreTheCubics) {
  const Component& c = fluid.c();
  const Cubic k = cubic_of(c);
  for (const auto& [T, D] : {std::pair{80.0, 28.0}, std::pair{126.192, 10.53}, std::pair{300.0, 5.0},
                             std::pair{700.0, 0.4}}) {
    SCOPED_TRACE(::testing::Message() << "T " << T << " D " << D);
    const double P = static_cast<double>(cubic_pressure(k, T, static_cast<LD>(D)));
    // The tolerance is absolute while |P| is below 1 and relative above, so a pressure near zero
    // does not demand digits lost to cancellation.
    EXPECT_NEAR(PFNDA(*fluid.fs, T, D), P, 1e-12 * std::fmax(1.0, std::fabs(P)));
    const auto pressure = [&](Complex d, Complex) { return cubic_pressure(k, T, d); };
    // The density derivatives come back multiplied by D to the power of their order, hence the
    // division by D * D, which is 784 at D = 28. The fourth argument follows the density, 1.4 at D
    // = 28 and 0.02 at D = 0.4. The second variable is a dummy that the pressure ignores.
    const auto scaled = testing_support::scaled_derivatives<2>(pressure, D, 1.0L, 0.05L * D, 0.1L);
    const double d2 = static_cast<double>(scaled[2][0]) / (D * D);
    EXPECT_NEAR(DPDD2(*fluid.fs, T, D), d2, 1e-9 * std::fabs(d2));
  }
}

TEST_P(CubicForms, SecondVirialCoefficientIsCoVolumeLessAttraction) {
  const Component& c = fluid.c();
  const Cubic k = cubic_of(c);
  for (double T : {80.0, 126.192, 500.0}) {
    const double B = static_cast<double>(k.b - attraction(k, static_cast<LD>(T)) / (c.R * T));
    EXPECT_NEAR(VIR2(*fluid.fs, T), B, 1e-9 * std::fabs(B)) << "T " << T;
  }
}

TEST_P(CubicForms, OrdersOutsideTheFormStop) {
  // Each pair breaks one limit: a third tau derivative without a density derivative, a fourth in
  // density, a fourth in tau, and a negative order. Both types must give the same FUNDPR text.
  for (const auto& [m, n] : {std::pair{0, 3}, std::pair{4, 0}, std::pair{1, 4}, std::pair{-1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "order (" << m << ", " << n << ")");
    EXPECT_EQ(stop_message([&] { fluid.F(m, n, 1.0, 1.0); }), " *** FUNDPR: IDEL OR ITAU IS OUT OF RANGE ***");
  }
}

INSTANTIATE_TEST_SUITE_P(Types, CubicForms, ::testing::Values(CubicCase{10, "PengRobinson"},
                                                              CubicCase{11, "SoaveRedlichKwong"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CubicSoaveRedlichKwong, KappaTakesTheSinglePrecisionFactor) {
  FormFluid fluid("CubicNitrogen");
  Component& c = fluid.fs->comp();
  c.IEOS = 11;
  c.ACF = 0.6;  // a large acentric factor shows the factor in the seventh digit of kappa's change
  // Kappa multiplies 1 - sqrt(T/TC), which vanishes at tau = 1, so tau must stay away from 1 for
  // the factor to matter; at 0.5 the bracket is 1 - 1.414 = -0.414.
  const double tau = 0.5, delta = 1.4;
  const auto value = [&](LD factor) {
    // The closed form takes delta before tau, the reverse of fluid.F below.
    return static_cast<double>(cubic_alpha(c, cubic_of(c, factor))(Complex(delta), Complex(tau)).real());
  };
  const double single = value(1.5740000009536743L), exact = value(1.574L);
  // The two candidates must lie at least 100 times the final tolerance apart; otherwise the last
  // check could pass with either factor and prove nothing.
  ASSERT_GT(std::fabs(single - exact), 1e-11 * std::fabs(single));
  EXPECT_NEAR(fluid.F(0, 0, tau, delta), single, 1e-13 * std::fabs(single));
}

TEST(CubicLoad, OtherTypesFromTenAreRefused) {
  const std::string message =
      stop_message([] { testing_support::LoadedFluid fluid(testing_support::form_fixture("CubicType12")); });
  // Only part of the message is compared, so text around it may change freely.
  EXPECT_NE(message.find("EOS TYPE 12 IS NOT KNOWN: 10 IS PENG-ROBINSON, 11 SOAVE-REDLICH-KWONG, 20 HARD SPHERE"),
            std::string::npos)
      << message;
}

}  // namespace
}  // namespace norvante
