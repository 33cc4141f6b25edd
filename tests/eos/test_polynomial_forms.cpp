// The switched polynomial (EOS type 5) and the logarithmic polynomial
// (EOS type 4): scaled derivatives against contour-integral derivatives of
// the suite's own alpha_r, the region switching at the band and window
// boundaries, the fluid names of the switched form, the signed odd powers
// and the logarithmic term.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <vector>

#include "eos/form_fixture.hpp"

namespace norvante {
namespace {

using testing_support::Complex;
using testing_support::FormFluid;
using testing_support::LD;
using testing_support::stop_message;

// Region boundaries of the two fluids of the switched form.
constexpr double XE_DS1 = 1.0131869316101074, XE_DH1 = 2.115900993347168, XE_DS2 = 1.00226891040802,
                 XE_TH2 = 1.0172940492630005;
constexpr double KR_DS1 = 1.0220996141433716;

// alpha_r of the switched fixture with only the terms whose codes are
// listed (codes below 1000 always count).
testing_support::ComplexAlpha switched_alpha(const Component& c, const std::set<long>& codes) {
  return [&c, codes](Complex del, Complex tau) {
    Complex sum = 0;
    for (int k = 0; k < c.NTERM; ++k) {
      const long r = std::lround(c.GAM[k]);
      if (r >= 1000 && codes.count(r) == 0) continue;
      sum += static_cast<LD>(c.CN[k]) * std::pow(del, static_cast<LD>(c.DI[k])) *
             std::pow(tau, static_cast<LD>(c.TJ[k]));
    }
    return sum;
  };
}

TEST(SwitchedPolynomial, DerivativesInEachRegionAgreeWithItsTerms) {
  FormFluid fluid("SwitchedXenon");
  struct Point {
    double delta, tau;
    std::set<long> codes;  // the switched codes that count there
  };
  const Point points[] = {
      {0.8, 0.9, {1000, 1002, 1005}},         // band 1 below both splits, inside window 2
      {1.2, 1.1, {1001, 1003}},               // band 1 above the splits, tau > 1
      {1.2, 0.95, {1001, 1002, 1006}},        // above the splits, tau < 1, inside window 2
      {2.5, 0.8, {1004}},                     // above band 1, tau < 1
      {2.5, 1.3, {}},                         // above band 1, tau > 1
      {0.2, 1.2, {}},                         // below band 1
  };
  for (const Point& p : points) {
    testing_support::expect_orders(fluid, switched_alpha(fluid.c(), p.codes), p.tau, p.delta,
                                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 3}, {3, 3}});
  }
}

TEST(SwitchedPolynomial, RegionBoundariesAndCodeRounding) {
  struct Case {
    const char* fluid;
    double code, delta, tau;
    bool counts;
  };
  const double above_1 = std::nextafter(1.0, 2.0);
  const Case cases[] = {
      {"Xenon", 1000, XE_DS1, 0.9, true},          // the split belongs to the lower part
      {"Xenon", 1001, XE_DS1, 0.9, false},
      {"Xenon", 1001, std::nextafter(XE_DS1, 2.0), 0.9, true},
      {"Xenon", 1000, XE_DH1, 0.9, false},         // band 1 is open at DH1
      {"Xenon", 1001, XE_DH1, 0.9, false},
      {"Xenon", 1004, XE_DH1, 0.9, true},          // above band 1 from DH1 on, tau < 1
      {"Xenon", 1004, XE_DH1, 1.0, false},
      {"Xenon", 1002, 1.2, 1.0, true},             // tau = 1 takes 1002, not 1003
      {"Xenon", 1003, 1.2, 1.0, false},
      {"Xenon", 1003, 1.2, above_1, true},
      {"Xenon", 1002, 1.2, above_1, false},
      {"Xenon", 1005, XE_DS2, 0.9, true},
      {"Xenon", 1006, XE_DS2, 0.9, false},
      {"Xenon", 1005, 0.8, XE_TH2, false},         // window 2 is open at TH2
      {"Xenon", 1007, 0.8, 0.9, false},            // no region has that code
      {"Xenon", 999.6, 0.8, 0.9, true},            // rounds to 1000
      {"Xenon", 999.6, 1.2, 0.9, false},
      {"Xenon", 999.4, 1.2, 0.9, true},            // rounds to 999: always counted
      {"Xenon", 999.4, 3.0, 1.5, true},
      {"Xenon", 1000, 1.02, 0.9, false},           // between the two fluids' splits
      {"Krypton", 1000, 1.02, 0.9, true},
      {"Krypton", 1001, KR_DS1, 0.9, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.fluid << " code " << k.code << " delta " << k.delta << " tau "
                                      << k.tau);
    FormFluid fluid("SwitchedXenon");
    Component& c = fluid.fs->comp();
    c.FLNAME = k.fluid;
    c.NTERM = 1;  // the single term delta
    c.CN[0] = 1.0;
    c.DI[0] = 1.0;
    c.TJ[0] = 0.0;
    c.GAM[0] = k.code;
    EXPECT_DOUBLE_EQ(fluid.F(0, 0, k.tau, k.delta), k.counts ? k.delta : 0.0);
    EXPECT_DOUBLE_EQ(fluid.F(1, 0, k.tau, k.delta), k.counts ? k.delta : 0.0);
  }
}

TEST(SwitchedPolynomial, OtherFluidNamesStopOnTheConsoleOnly) {
  FormFluid fluid("SwitchedXenon");
  fluid.fs->comp().FLNAME = "Argon";
  EXPECT_EQ(fluid.F(0, 0, 0.9, 0.8, 0), 0.0);  // nothing summed, no boundaries needed
  EXPECT_EQ(stop_message([&] { fluid.F(0, 0, 0.9, 0.8); }), " UNRECOGNIZED FLUID");
  EXPECT_TRUE(fluid.sink.lines.empty());  // the program entry shows it; no copy on the output unit
}

TEST(PolynomialForms, OrdersOutsideZeroToThreeStop) {
  for (const char* name : {"SwitchedXenon", "LogPolynomial"}) {
    SCOPED_TRACE(name);
    FormFluid fluid(name);
    EXPECT_EQ(stop_message([&] { fluid.F(4, 0, 0.9, 0.8); }), " *** FUNDEQ: IDEL IS OUT OF RANGE ***");
    EXPECT_EQ(stop_message([&] { fluid.F(0, 4, 0.9, 0.8); }), " *** FUNDEQ: ITAU IS OUT OF RANGE ***");
    EXPECT_EQ(stop_message([&] { fluid.F(-1, 0, 0.9, 0.8); }), " *** FUNDEQ: IDEL IS OUT OF RANGE ***");
  }
}

// theta = 500/T - 1.2333498 of the logarithmic form.
Complex theta_of(const Component& c, Complex tau) { return LD{500} * tau / static_cast<LD>(c.TC) - LD{1.2333498}; }

// alpha_r of the logarithmic fixture: integer powers of theta keep their
// sign (theta^t), a real power is taken of |theta| on the side of theta at
// the point.
testing_support::ComplexAlpha logarithmic_alpha(const Component& c, bool theta_positive) {
  return [&c, theta_positive](Complex del, Complex tau) {
    const Complex rho = del * static_cast<LD>(c.DC * c.WM / 1000.0);
    const Complex theta = theta_of(c, tau);
    Complex sum = static_cast<LD>(c.CN[c.NTERM]) * std::log(rho);
    for (int k = 0; k < c.NTERM; ++k) {
      const LD t = c.TJ[k];
      const Complex p = t == std::round(t) ? std::pow(theta, static_cast<int>(t))
                                           : std::pow(theta_positive ? theta : -theta, t);
      sum += static_cast<LD>(c.CN[k]) * std::pow(rho, static_cast<LD>(c.DI[k])) * p;
    }
    return sum;
  };
}

TEST(LogarithmicPolynomial, ReadsTheLogarithmicCoefficientAfterTheCountedTerms) {
  FormFluid fluid("LogPolynomial");
  EXPECT_EQ(fluid.c().NTERM, 6);
  EXPECT_EQ(fluid.c().CN[5], 0.04);
  EXPECT_EQ(fluid.c().CN[6], 0.8);
}

TEST(LogarithmicPolynomial, DerivativesOnBothSidesOfThetaZero) {
  FormFluid fluid("LogPolynomial");
  const Component& c = fluid.c();
  struct Point {
    double T, delta;
  };
  // theta > 0 below 405.4 K, < 0 above
  for (const Point p : {Point{300.0, 1.5}, Point{300.0, 0.2}, Point{500.0, 1.0}, Point{650.0, 2.2}}) {
    const double tau = c.TC / p.T;
    testing_support::expect_orders(fluid, logarithmic_alpha(c, p.T < 405.0), tau, p.delta,
                                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 3}, {3, 2}});
  }
}

TEST(LogarithmicPolynomial, OddPowersKeepTheSignOfTheta) {
  struct Case {
    double t, T;
    double sign;  // of the term rho theta^t
  };
  const Case cases[] = {{3.0, 500.0, -1.0}, {2.0, 500.0, 1.0}, {1.5, 500.0, 1.0}, {1.0, 500.0, -1.0},
                        {3.0, 300.0, 1.0},  {2.0, 300.0, 1.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "t " << k.t << " T " << k.T);
    FormFluid fluid("LogPolynomial");
    Component& c = fluid.fs->comp();
    c.NTERM = 1;
    c.CN[0] = 1.0;
    c.DI[0] = 1.0;
    c.TJ[0] = k.t;
    c.CN[1] = 0.0;  // no logarithmic term
    const double theta = 500.0 / k.T - 1.2333498;
    const double rho = c.DC * c.WM / 1000.0;
    EXPECT_NEAR(fluid.F(0, 0, c.TC / k.T, 1.0), k.sign * rho * std::pow(std::fabs(theta), k.t), 1e-15);
  }
}

TEST(LogarithmicPolynomial, TheLogarithmicTermAloneHasOnlyDensityDerivatives) {
  FormFluid fluid("LogPolynomial");
  Component& c = fluid.fs->comp();
  for (int k = 0; k < c.NTERM; ++k) c.CN[k] = 0.0;
  const double N = c.CN[c.NTERM];
  const double delta = 1.3, tau = 1.2;
  const double rho = delta * c.DC * c.WM / 1000.0;
  EXPECT_DOUBLE_EQ(fluid.F(0, 0, tau, delta), N * std::log(rho));
  EXPECT_DOUBLE_EQ(fluid.F(1, 0, tau, delta), N);
  EXPECT_DOUBLE_EQ(fluid.F(2, 0, tau, delta), -N);
  EXPECT_DOUBLE_EQ(fluid.F(3, 0, tau, delta), 2.0 * N);
  EXPECT_EQ(fluid.F(1, 1, tau, delta), 0.0);
  EXPECT_EQ(fluid.F(0, 2, tau, delta), 0.0);
}

}  // namespace
}  // namespace norvante
