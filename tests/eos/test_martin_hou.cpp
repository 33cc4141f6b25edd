// The Martin-Hou form (EOS type 2): every order against contour-integral
// derivatives of the residual Helmholtz energy of its pressure, the
// pressure itself against the pressure-explicit form, the exponential term
// switched off by beta = 0 and by beta v >= 250, the third density
// derivative for every fluid name, and the orders that stop.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "eos/form_fixture.hpp"
#include "eos/properties.hpp"

namespace norvante {
namespace {

using testing_support::Complex;
using testing_support::FormFluid;
using testing_support::LD;
using testing_support::stop_message;

// f_i(T) of the sorted coefficients (slot i-1).
template <class Number>
Number f_of(const FluidStore& fs, int i, Number T) {
  const auto s = static_cast<std::size_t>(i - 1);
  const Component& c = fs.comp();
  return static_cast<LD>(fs.MHJ0[s]) + static_cast<LD>(fs.MHJ1[s]) * T +
         static_cast<LD>(fs.MHL1[s]) * std::exp(-static_cast<LD>(fs.MHGAM) * T / static_cast<LD>(c.TC));
}

// alpha_r = integral from v to infinity of (P - R'T/v) dv/(R'T) for
// P = R'T/w + sum f_i/w^i + f_1 exp(-beta v); `exponential` false leaves
// the last part out.
testing_support::ComplexAlpha martin_hou_alpha(const FluidStore& fs, bool exponential = true) {
  return [&fs, exponential](Complex del, Complex tau) {
    const Component& c = fs.comp();
    const Complex T = static_cast<LD>(c.TC) / tau;
    const Complex v = LD{1} / (del * static_cast<LD>(c.DC * fs.MHA11));
    const Complex w = v - static_cast<LD>(fs.MHA10);
    const Complex RT = static_cast<LD>(c.R / fs.MHA11) * T;
    Complex sum = 0;
    for (int i = 2; i <= 8; ++i) sum += f_of(fs, i, T) / (static_cast<LD>(i - 1) * std::pow(w, i - 1));
    const LD beta = fs.MHA12;
    if (exponential) sum += f_of(fs, 1, T) * std::exp(-beta * v) / beta;
    return std::log(v) - std::log(w) + sum / RT;
  };
}

constexpr testing_support::Order ALL_ORDERS[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0},
                                                 {2, 1}, {2, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};

void expect_all_orders(FormFluid& fluid, const testing_support::ComplexAlpha& alpha, double tau, double delta) {
  for (const auto& o : ALL_ORDERS) testing_support::expect_orders(fluid, alpha, tau, delta, {o}, 1e-10);
}

TEST(MartinHou, EveryOrderIsADerivativeOfOneHelmholtzEnergy) {
  FormFluid fluid("MartinHou");
  struct Point {
    double T, delta;
  };
  for (const Point p : {Point{150.0, 1.0}, Point{100.0, 2.0}, Point{300.0, 0.1}, Point{120.0, 2.8}}) {
    expect_all_orders(fluid, martin_hou_alpha(*fluid.fs), fluid.c().TC / p.T, p.delta);
  }
}

TEST(MartinHou, PressureIsThatOfThePressureExplicitForm) {
  FormFluid fluid("MartinHou");
  const FluidStore& fs = *fluid.fs;
  for (const auto& [T, D] : {std::pair{150.0, 10.0}, std::pair{100.0, 25.0}, std::pair{400.0, 2.0}}) {
    SCOPED_TRACE(::testing::Message() << "T " << T << " D " << D);
    const double v = 1.0 / (D * fs.MHA11), w = v - fs.MHA10;
    double P = fs.comp().R / fs.MHA11 * T / w + f_of(fs, 1, static_cast<LD>(T)) * std::exp(-fs.MHA12 * v);
    for (int i = 2; i <= 8; ++i) P += static_cast<double>(f_of(fs, i, static_cast<LD>(T))) / std::pow(w, i);
    EXPECT_NEAR(PFNDA(*fluid.fs, T, D), P, 1e-12 * std::fabs(P));
  }
}

TEST(MartinHou, ExponentialTermLeftOutWithoutBetaOrBeyondItsRange) {
  for (double beta : {0.0, 3000.0}) {  // beta v = 0, beta v >= 250 at these densities
    SCOPED_TRACE(::testing::Message() << "beta " << beta);
    FormFluid fluid("MartinHou");
    fluid.fs->MHA12 = beta;
    const auto alpha = martin_hou_alpha(*fluid.fs, false);
    expect_all_orders(fluid, alpha, 1.0, 1.0);
    expect_all_orders(fluid, alpha, 1.3, 0.5);
  }
}

TEST(MartinHou, ThirdDensityDerivativeForEveryFluidName) {
  FormFluid fluid("MartinHou");
  fluid.fs->comp().FLNAME = "R-114";
  testing_support::expect_orders(fluid, martin_hou_alpha(*fluid.fs), 1.2, 1.5, {{3, 0}}, 1e-10);
  EXPECT_NE(DPDD2(*fluid.fs, 125.0, 15.0), 0.0);
}

TEST(MartinHou, OrdersOutsideTheFormStop) {
  FormFluid fluid("MartinHou");
  for (const auto& [m, n] : {std::pair{0, 3}, std::pair{4, 0}, std::pair{1, 4}, std::pair{-1, 0}}) {
    SCOPED_TRACE(::testing::Message() << "order (" << m << ", " << n << ")");
    EXPECT_EQ(stop_message([&] { fluid.F(m, n, 1.0, 1.0); }), " *** FUNDMH: IDEL OR ITAU IS OUT OF RANGE ***");
  }
}

}  // namespace
}  // namespace norvante
