#pragma once
// Support of the suites of the alternative equation forms: a fixture file
// of the form loaded without the load-time derivations (made-up
// coefficients describe no fluid whose range could be derived), the scaled
// derivatives FUNDEQ returns, and a comparison with reference derivatives
// taken from the suite's own complex evaluation of alpha_r.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>

#include "eos/residual.hpp"
#include "support/contour_derivatives.hpp"
#include "support/shipped_fluid.hpp"
#include "support/stop_message.hpp"

namespace norvante::testing_support {

inline std::string form_fixture(const std::string& name) {
  return "-" + std::string(NORVANTE_TEST_FIXTURES) + "/fluids/" + name;
}

// The fixture of a form, with FUNDEQ at (tau, delta).
struct FormFluid : LoadedFluid {
  explicit FormFluid(const std::string& name) : LoadedFluid(form_fixture(name)) {}
  double F(int idel, int itau, double tau, double del, int ires = 1) {
    return FUNDEQ(*fs, ires, itau, idel, tau, del);
  }
};

// alpha_r(delta, tau) on complex arguments.
using ComplexAlpha = std::function<Complex(Complex, Complex)>;

// Every listed order (m, n) of FUNDEQ at (tau, delta) agrees with the
// contour-integral derivatives of `alpha` to `tolerance` relative to the
// larger of 1 and the value.
struct Order {
  int m, n;
};
inline void expect_orders(FormFluid& fluid, const ComplexAlpha& alpha, double tau, double delta,
                          std::initializer_list<Order> orders, double tolerance = 1e-11, LD radius = 0.05L) {
  const auto reference = scaled_derivatives<3>(alpha, delta, tau, radius * delta, radius * tau);
  for (const Order& o : orders) {
    SCOPED_TRACE(::testing::Message() << "order (" << o.m << ", " << o.n << ") at tau " << tau << " delta "
                                      << delta);
    const double expected = static_cast<double>(reference[o.m][o.n]);
    EXPECT_NEAR(fluid.F(o.m, o.n, tau, delta), expected, tolerance * std::fmax(1.0, std::fabs(expected)));
  }
}


}  // namespace norvante::testing_support
