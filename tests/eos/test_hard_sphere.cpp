// The hard-sphere form (EOS type 20): the six difference stencils on
// polynomials they take exactly, the Carnahan-Starling limit, every order
// of FUNDCSD against contour-integral derivatives of the form written out
// here (to the accuracy of the stencils), the closed forms used at low
// density, the second virial coefficient b - a/(R T), and the orders that
// stop the program.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "eos/form_fixture.hpp"
#include "eos/numerical_derivatives.hpp"
#include "eos/properties.hpp"

namespace norvante {
namespace {

using testing_support::Complex;
using testing_support::FormFluid;
using testing_support::LD;
using testing_support::stop_message;

using Stencil = std::function<double(const std::function<double(double, double)>&, double, double)>;

TEST(DifferenceStencils, ExactOnPolynomialsOfTheirOrder) {
  using F2 = std::function<double(double, double)>;
  struct Case {
    const char* name;
    Stencil stencil;
    // Y comes first here and in the stencils, matching the (tau, delta) order of ACSD: Y plays tau
    // and X plays delta.
    F2 f;          // F(Y, X)
    F2 expected;   // the derivative
    double tolerance;  // rounding, amplified by 1/h per order
  };
  // With no terms above second degree the truncation error of the first and second differences
  // vanishes, so a deviation beyond the tolerance points to wrong weights or swapped arguments.
  const F2 quadratic = [](double y, double x) { return 3 * x * x - 2 * x * y + 5 * y * y + 1; };
  const F2 cubic = [](double y, double x) { return 2 * x * x * x - x * x * y + 4 * y * y * y - y; };
  // The third difference needs a cubic, since a quadratic would give zero whatever its scale. The
  // mixed one gets x^2 y^2 + 3 x y, whose derivative 4 x y + 3 varies over the points: 6.64 at Y
  // 0.7, X 1.3.
  const Case cases[] = {
      {"DZDX", [](const F2& f, double y, double x) { return DZDX(f, y, x); }, quadratic,
       [](double y, double x) { return 6 * x - 2 * y; }, 1e-10},
      {"D2ZDX2", [](const F2& f, double y, double x) { return D2ZDX2(f, y, x); }, quadratic,
       [](double, double) { return 6.0; }, 1e-7},
      {"D3ZDX3", [](const F2& f, double y, double x) { return D3ZDX3(f, y, x); }, cubic,
       [](double, double) { return 12.0; }, 1e-5},
      {"DZDY", [](const F2& f, double y, double x) { return DZDY(f, y, x); }, quadratic,
       [](double y, double x) { return -2 * x + 10 * y; }, 1e-10},
      {"D2ZDY2", [](const F2& f, double y, double x) { return D2ZDY2(f, y, x); }, quadratic,
       [](double, double) { return 10.0; }, 1e-7},
      {"D2ZDXDY", [](const F2& f, double y, double x) { return D2ZDXDY(f, y, x); },
       [](double y, double x) { return x * x * y * y + 3 * x * y; }, [](double y, double x) { return 4 * x * y + 3; }, 1e-7},
  };
  for (const Case& c : cases) {
    // The two points have unequal Y and X, so exchanging the variables shows: for DZDX the first
    // expects 6 * 1.3 - 2 * 0.7 = 6.4. The second puts X close to zero.
    for (const auto& [y, x] : {std::pair{0.7, 1.3}, std::pair{2.0, 0.01}}) {
      SCOPED_TRACE(::testing::Message() << c.name << " at Y " << y << " X " << x);
      EXPECT_NEAR(c.stencil(c.f, y, x), c.expected(y, x), c.tolerance);
    }
  }
}

// alpha_r of the hard-sphere fixture written with the packing fraction
// eta = b rho/4: -ln(1 + b rho) a/(b R T) + (4 eta - 3 eta^2)/(1 - eta)^2.
testing_support::ComplexAlpha hard_sphere_alpha(const Component& c) {
  // The component is held by reference and its coefficients are read at each call, so it must
  // outlive the function, and later changes to CN show in the results.
  return [&c](Complex del, Complex tau) {
    const Complex T = static_cast<LD>(c.TC) / tau;
    const Complex a = static_cast<LD>(c.CN[0]) * std::exp(static_cast<LD>(c.CN[1]) * T + static_cast<LD>(c.CN[2]) * T * T);
    const Complex b = static_cast<LD>(c.CN[3]) + static_cast<LD>(c.CN[4]) * T + static_cast<LD>(c.CN[5]) * T * T;
    // The factor 1000 brings R T to the units of a/b in this form; the virial test has to carry
    // the same factor.
    const Complex RT = LD{1000} * static_cast<LD>(c.R) * T;
    const Complex rho = del * static_cast<LD>(c.DC);
    const Complex eta = b * rho / LD{4};
    // For small rho the logarithm gives -a rho/(RT) and 4 eta gives b rho, so the sum starts as (b
    // - a/(RT)) rho. The second term has a pole at eta = 1, which bounds the usable densities.
    return -std::log(LD{1} + b * rho) * a / (b * RT) + (LD{4} * eta - LD{3} * eta * eta) / ((LD{1} - eta) * (LD{1} - eta));
  };
}

TEST(HardSphere, DerivativesAgreeToTheAccuracyOfTheStencils) {
  FormFluid fluid("HardSphere");
  const auto alpha = hard_sphere_alpha(fluid.c());
  struct Point {
    double T, delta;
  };
  // The last point lies just above 0.003, the highest density of the next test, so the two tests
  // together bracket the change from stencils to closed forms.
  for (const Point p : {Point{150.0, 1.0}, Point{90.0, 2.6}, Point{400.0, 0.3}, Point{150.0, 0.0031}}) {
    const double tau = fluid.c().TC / p.T;
    testing_support::expect_orders(fluid, alpha, tau, p.delta, {{0, 0}, {1, 0}, {0, 1}}, 1e-10);
    // The tolerance loosens with the total order, 1e-10, 1e-7 and then 1e-5, in step with the
    // limits that the stencils meet on polynomials above.
    testing_support::expect_orders(fluid, alpha, tau, p.delta, {{2, 0}, {0, 2}, {1, 1}}, 1e-7);
    testing_support::expect_orders(fluid, alpha, tau, p.delta, {{3, 0}}, 1e-5);
  }
}

TEST(HardSphere, ClosedDensityDerivativesWhereTheStencilsReachZeroDensity) {
  FormFluid fluid("HardSphere");
  const auto alpha = hard_sphere_alpha(fluid.c());
  for (double delta : {0.003, 0.002, 1e-6, 1e-10}) {
    // These limits are far tighter than those for the stencils, by six decades for (3, 0), so a
    // stencil still in use at these densities would be likely to fail here.
    testing_support::expect_orders(fluid, alpha, 1.0, delta, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}},
                                   1e-11);
    testing_support::expect_orders(fluid, alpha, 1.0, delta, {{1, 1}}, 1e-9);
  }
}

TEST(HardSphere, SecondVirialCoefficientIsCoVolumeLessAttraction) {
  FormFluid fluid("HardSphere");
  const Component& c = fluid.c();
  for (double T : {90.0, 150.0, 600.0}) {
    SCOPED_TRACE(::testing::Message() << "T " << T);
    const double a = c.CN[0] * std::exp(c.CN[1] * T + c.CN[2] * T * T);
    const double b = c.CN[3] + c.CN[4] * T + c.CN[5] * T * T;
    // This is the coefficient of rho in the low-density expansion of alpha_r: the attraction
    // contributes -a/(RT) and the 4 eta term contributes b.
    const double B = b - a / (1000.0 * c.R * T);
    // VIR2 is taken at 1e-9 mol/dm3, where the third virial term adds about 1e-10.
    EXPECT_NEAR(VIR2(*fluid.fs, T), B, 1e-9 * std::fabs(B));
  }
}

TEST(HardSphere, WithoutAttractionItIsTheCarnahanStarlingTerm) {
  FormFluid fluid("HardSphere");
  Component& c = fluid.fs->comp();
  // With a = 0 the logarithm drops out, and with b reduced to CN[3] the temperature does too, so
  // the tau of 1.3 passed below has no influence on the expected value.
  c.CN[0] = 0.0;                 // a = 0
  c.CN[4] = c.CN[5] = 0.0;       // b constant
  for (double delta : {0.1, 1.0, 3.0}) {
    const double eta = c.CN[3] * delta * c.DC / 4.0;
    // At eta = 0.1, for example, this is (0.4 - 0.03)/0.81 = 0.4568. It stays positive for eta
    // between 0 and 1, so the tolerance needs no absolute value.
    const double expected = (4.0 * eta - 3.0 * eta * eta) / ((1.0 - eta) * (1.0 - eta));
    EXPECT_NEAR(ACSD(*fluid.fs, 1.3, delta), expected, 1e-15 * expected) << "delta " << delta;
  }
}

TEST(HardSphere, OrdersWithoutAStencilStop) {
  FormFluid fluid("HardSphere");
  // The stencils cover density orders up to three, tau orders up to two and the mixed (1, 1). The
  // pairs (2, 1) and (1, 2), which the cubic forms supply, must therefore stop here.
  for (const auto& [m, n] : {std::pair{2, 1}, std::pair{0, 3}, std::pair{1, 2}, std::pair{4, 0}}) {
    SCOPED_TRACE(::testing::Message() << "order (" << m << ", " << n << ")");
    EXPECT_EQ(stop_message([&] { fluid.F(m, n, 1.0, 1.0); }), " *** FUNDCSD: IDEL OR ITAU IS OUT OF RANGE ***");
  }
}

TEST(HardSphere, AFileWithFewerThanSixTermsIsRefused) {
  std::ifstream in(std::string(NORVANTE_TEST_FIXTURES) + "/fluids/HardSphere");
  std::stringstream text;
  text << in.rdbuf();
  std::string file = text.str();
  const std::string six = "#  Number of Terms\n6\n";
  // An unreadable fixture leaves the text empty and also ends here, before replace would be called
  // with npos and throw.
  ASSERT_NE(file.find(six), std::string::npos);
  // Only the declared count changes, so the refusal has to come from the number of terms and not
  // from some other difference to a file that loads.
  file.replace(file.find(six), six.size(), "#  Number of Terms\n5\n");
  const auto path = std::filesystem::temp_directory_path() / "norvante_hard_sphere_five_terms";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(path) << file;
  const std::string name = std::string(1, '-').append(path.string());  // "-": loaded without the derivations
  const std::string message = stop_message([&] { testing_support::LoadedFluid fluid(name); });
  // EXPECT rather than ASSERT lets the test go on after a mismatch, so the temporary file is still
  // removed.
  EXPECT_NE(message.find("THE HARD-SPHERE FORM NEEDS 6 TERMS, THE FILE HAS 5"), std::string::npos) << message;
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace norvante
