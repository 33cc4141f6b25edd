// The ideal-gas heat capacity (IDGAS with its term sums, rational and
// hyperbolic forms and the built-in correlations) and the ideal Helmholtz
// correlation ALPHA0EQ: values against closed forms, the integrals against
// finite differences, the range and term-count rules, the cache and the
// stops.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eos/ideal_gas.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/stop_message.hpp"

namespace norvante {
namespace {

using LD = long double;

constexpr double kR = 0.008314462618;  // kJ/(mol K)
constexpr double kTC = 126.192;        // K
constexpr double kWM = 28.0134;        // g/mol

// One Cp0 line: code or exponent a, coefficient b, characteristic temperature.
struct Cp0Term {
  double a, b, theta = 0;
};

// A store with one Cp0 correlation in slot 1, and a sink.  Not movable.
struct Fluid {
  Fluid(int icp0, const std::vector<Cp0Term>& terms) {
    fs->ICOMP = 1;
    fill(fs->slot[0], icp0, terms);
    fs->ideal_cache.reset();
    fs->sink = &sink;
  }
  Fluid(const Fluid&) = delete;
  Fluid& operator=(const Fluid&) = delete;

  static void fill(Component& c, int icp0, const std::vector<Cp0Term>& terms) {
    c.ICP0 = icp0;
    c.NCP0 = static_cast<int>(terms.size());
    c.TC = kTC;
    c.R = kR;
    c.WM = kWM;
    for (std::size_t k = 0; k < terms.size(); ++k) {
      c.CP0A[k] = terms[k].a;
      c.CP0B[k] = terms[k].b;
      c.CP0C[k] = terms[k].theta;
    }
  }
  double G(int indx, double T) { return IDGAS(*fs, indx, T); }
  double A0(int indx, double tau, double del) { return ALPHA0EQ(*fs, indx, tau, del); }

  std::unique_ptr<FluidStore> fs = std::make_unique<FluidStore>();
  RecordingSink sink;
};

// First derivative by central differences, Richardson-extrapolated over
// four halvings of the step h.
double derivative(const std::function<double(double)>& f, double x, double h) {
  std::array<std::array<LD, 4>, 4> t{};
  for (int i = 0; i < 4; ++i) {
    const LD s = h / static_cast<LD>(1 << i);
    t[i][0] = (static_cast<LD>(f(static_cast<double>(x + s))) - f(static_cast<double>(x - s))) /
              (static_cast<double>(x + s) - static_cast<double>(x - s));
    for (int j = 1; j <= i; ++j) {
      const LD p = std::pow(4.0L, j);
      t[i][j] = (p * t[i][j - 1] - t[i - 1][j - 1]) / (p - 1);
    }
  }
  return static_cast<double>(t[3][3]);
}

using testing_support::stop_message;

// Checks that selectors 1 and 2 of `g` are antiderivatives of Cp0/R and of
// Cp0/(R T) at T (step 1% of T, kept inside one range by the caller), to the
// relative tolerance `rel`.
void expect_antiderivatives(const std::function<double(int, double)>& g, double T,
                            double rel = 1e-9) {
  SCOPED_TRACE(::testing::Message() << "T " << T);
  const double cp = g(0, T);
  const double h = 0.01 * T;
  EXPECT_NEAR(derivative([&](double t) { return g(1, t); }, T, h), cp, rel * std::fabs(cp));
  EXPECT_NEAR(derivative([&](double t) { return g(2, t); }, T, h), cp / T, rel * std::fabs(cp / T));
}

// Cp0/R of the correlations with coefficients from the store, by hand.
double planck_einstein(double b, double theta, double T) {
  const double x = theta / T;
  return b * x * x * std::exp(x) / std::pow(std::expm1(x), 2);
}
double term_sum_by_hand(int icp0, const std::vector<Cp0Term>& terms, double T) {
  const double tred = (icp0 == 3 || icp0 == 4) ? kTC : icp0 == 5 ? 100.0 : 1.0;
  double s = 0;
  for (const Cp0Term& k : terms) {
    if (k.a == 1000) s += planck_einstein(k.b, k.theta, T);
    else if (k.a < 1000) s += k.b * std::pow(T / tred, k.a);
  }
  if (icp0 == 2) s /= 1000 * kR;
  if (icp0 == 4) s *= kWM / (kR * 1e6);
  if (icp0 == 6) s *= kWM / (kR * 1e3);
  return s;
}

// A term set with every code of the term sums: powers (including 0 and -1),
// a Planck-Einstein term and the two integration constants.
const std::vector<Cp0Term> kTermSet = {
    {0.0, 3.5},  {1.5, 2e-3},         {-1.0, 40.0},    {-2.0, 900.0},
    {2.0, 1e-6}, {1000.0, 1.2, 1500}, {1001.0, 250.0}, {1002.0, -3.75},
};

// ---------------------------------------------------------------------------
// Term sums, types 1 to 7

TEST(IdgasTermSums, SingleTermsAgainstClosedForms) {
  const double T = 300.0, lnT = std::log(T);
  const double x = 600.0 / T, ex = std::exp(x);
  const double s4 = kWM / (kR * 1e6), s6 = kWM / (kR * 1e3);
  struct Case {
    const char* name;
    int icp0;
    Cp0Term term;
    double cp, h, s;  // selectors 0, 1, 2
  };
  const Case cases[] = {
      {"constant", 1, {0, 2.5}, 2.5, 2.5 * T, 2.5 * lnT},
      {"constant, type 7", 7, {0, 2.5}, 2.5, 2.5 * T, 2.5 * lnT},
      {"enthalpy constant", 1, {1001, 7}, 0, 7, 0},
      {"entropy constant", 1, {1002, 7}, 0, 0, 7},
      {"power 1 over TC", 3, {1, 2}, 2 * T / kTC, T * T / kTC, 2 * T / kTC},
      {"power -1 over TC", 3, {-1, 3}, 3 * kTC / T, 3 * kTC * lnT, -3 * kTC / T},
      {"power 2 over 100 K", 5, {2, 0.4}, 0.4 * 9, 0.4 * 100 * 27 / 3, 0.4 * 9 / 2},
      {"Planck-Einstein", 1, {1000, 1.5, 600}, 1.5 * x * x * ex / ((ex - 1) * (ex - 1)),
       1.5 * 600 / (ex - 1), 1.5 * (x * ex / (ex - 1) - std::log(ex - 1))},
      {"J/(mol K)", 2, {0, 29.1}, 29.1 / (1000 * kR), 29.1 * T / (1000 * kR),
       29.1 * lnT / (1000 * kR)},
      {"J/(kg K) over TC", 4, {1, 1040}, 1040 * T / kTC * s4, 1040 * T * T / (2 * kTC) * s4,
       1040 * T / kTC * s4},
      {"kJ/(kg K)", 6, {0, 1.04}, 1.04 * s6, 1.04 * T * s6, 1.04 * lnT * s6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fluid fluid(c.icp0, {c.term});
    EXPECT_NEAR(fluid.G(0, T), c.cp, 1e-13 * std::fabs(c.cp));
    EXPECT_NEAR(fluid.G(1, T), c.h, 1e-13 * std::fabs(c.h));
    EXPECT_NEAR(fluid.G(2, T), c.s, 1e-13 * std::fabs(c.s));
  }
}

TEST(IdgasTermSums, EveryTypeIntegratesItsHeatCapacity) {
  for (int icp0 = 1; icp0 <= 7; ++icp0) {
    SCOPED_TRACE(::testing::Message() << "type " << icp0);
    Fluid fluid(icp0, kTermSet);
    for (double T : {95.0, 300.0, 1200.0}) {
      const double cp = term_sum_by_hand(icp0, kTermSet, T);
      EXPECT_NEAR(fluid.G(0, T), cp, 1e-13 * std::fabs(cp)) << T;
      expect_antiderivatives([&](int i, double t) { return fluid.G(i, t); }, T);
    }
  }
}

TEST(IdgasTermSums, PlanckEinsteinTermLeftOutFromThetaOverT300) {
  const double T = 10.0;
  struct Case {
    double theta, cp;
  };
  // Just below the cut-off the term is tiny but present; above it exp(x)^2
  // would overflow and the quotient be undefined.
  const Case cases[] = {{2999.9, planck_einstein(1.5, 2999.9, T)}, {3000.0, 0.0}, {8000.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "theta " << c.theta);
    Fluid fluid(1, {{1000, 1.5, c.theta}});
    const double cp = fluid.G(0, T);
    if (c.cp == 0.0) {
      EXPECT_EQ(cp, 0.0);
    } else {
      EXPECT_GT(cp, 0.0);
      EXPECT_NEAR(cp, c.cp, 1e-12 * c.cp);
    }
  }
}

// ---------------------------------------------------------------------------
// Rational (30) and hyperbolic (33) forms

TEST(IdgasOtherForms, RationalAndHyperbolicForms) {
  const std::vector<Cp0Term> rational = {{0, 3.1}, {0, 0.012}, {0, 0.002}};
  // B1..B9 of the hyperbolic form, in cal/(mol K) and K.
  const std::vector<Cp0Term> hyperbolic = {{0, 7.97}, {0, 6.0}, {0, 1500}, {0, 3.0}, {0, 700},
                                           {0, 2.0},  {0, 3000}, {0, 1.0}, {0, 400}};
  const auto rational_cp = [](double T) { return (3.1 + 0.012 * T) / (1 + 0.002 * T); };
  const auto hyperbolic_cp = [](double T) {
    const auto sq = [](double v) { return v * v; };
    const double u3 = 1500 / T, u5 = 700 / T, u7 = 3000 / T, u9 = 400 / T;
    const double s = 7.97 + 6.0 * sq(u3 / std::sinh(u3)) + 3.0 * sq(u5 / std::cosh(u5)) +
                     2.0 * sq(u7 / std::sinh(u7)) + 1.0 * sq(u9 / std::cosh(u9));
    return s * 4.184 / kR / 1000;
  };
  for (double T : {120.0, 450.0, 2000.0}) {
    {
      SCOPED_TRACE("type 30");
      Fluid fluid(30, rational);
      EXPECT_NEAR(fluid.G(0, T), rational_cp(T), 1e-13 * rational_cp(T));
      expect_antiderivatives([&](int i, double t) { return fluid.G(i, t); }, T);
    }
    {
      SCOPED_TRACE("type 33");
      Fluid fluid(33, hyperbolic);
      EXPECT_NEAR(fluid.G(0, T), hyperbolic_cp(T), 1e-13 * hyperbolic_cp(T));
      expect_antiderivatives([&](int i, double t) { return fluid.G(i, t); }, T);
    }
  }
}

// ---------------------------------------------------------------------------
// Built-in correlations

TEST(IdgasBuiltIn, AmmoniaPolynomial) {
  const double A[11] = {3.872727,      -0.64463724,    -3.2238759,    0.0021376925,
                        -8.6890833e-06, 2.4085149e-08, -3.6893175e-11, 3.5034664e-14,
                        -2.0563027e-17, 6.85342e-21,   -9.9392427e-25};
  // m = k - 3 for A2..A11
  const auto by_hand = [&](int indx, double T) {
    double s = indx == 0 ? A[0] : indx == 1 ? A[0] * T : A[0] * std::log(T);
    for (int k = 2; k <= 11; ++k) {
      const int m = k - 3;
      if (indx == 0) s += m * (m + 1) * A[k - 1] * std::pow(T, m);
      if (indx == 1) s += m * A[k - 1] * std::pow(T, m + 1);
      if (indx == 2) s += (m + 1) * A[k - 1] * std::pow(T, m);
    }
    return s;
  };
  Fluid fluid(31, {});
  for (double T : {200.0, 300.0, 500.0}) {
    for (int i = 0; i <= 2; ++i) {
      SCOPED_TRACE(::testing::Message() << "T " << T << " INDX " << i);
      const double expected = by_hand(i, T);
      EXPECT_NEAR(IDGNH3(i, T), expected, 1e-13 * std::fabs(expected));
      EXPECT_NEAR(fluid.G(i, T), expected, 1e-13 * std::fabs(expected));
    }
    expect_antiderivatives(IDGNH3, T);
  }
}

// C1..C8, HC, SC of one temperature range of the hydrogen and deuterium form.
using RangeCoefficients = std::array<double, 10>;
const RangeCoefficients kHydrogenHigh = {52621851.64597,     -1487906.248823,  16013.91392264,
                                         -80.31235938946,    0.2307407941873,  -0.000317638624837,
                                         1.643857271214e-07, 9.230816464058,   0, 0};
const RangeCoefficients kHydrogenMiddle = {
    290596.579227,   -28311.03639248,       1050.424877391,    -15.35751501769, 0.1218941696566,
    -2.599406479908e-05, -1.288757333406e-06, 171744.1975231, 74880.4778693,   -383.280510075};
const RangeCoefficients kDeuteriumHigh = {-1057519.736,     33924.78116,     -351.6268132,
                                          5.208463157,      -0.004152520127, 4.758919427e-06,
                                          -1.654519109e-09, -0.07855976695,  0, 0};
const RangeCoefficients kDeuteriumMiddle = {-756282.8275,   76717.10198,     -2999.594608,
                                            58.28114813,    -0.5012545041,   0.002252036373,
                                            -3.974848532e-06, -4285.261736,  9166.165415,
                                            -228.8467704};
const RangeCoefficients kDeuteriumLow = {-366.2677358,   189.289028,       -35.64368838,
                                         5.675028139,    -0.1390137948,    0.002678950492,
                                         -1.410305597e-05, 0,              -1632.6346, 4.7166362};

// Evaluated in long double: the Planck-Einstein part of the entropy
// integral subtracts two numbers close to u, which in double would leave the
// hand value less exact than the one under test.
double range_form(const RangeCoefficients& cd, int indx, double Td) {
  const long double T = Td;
  long double c[10];
  for (int k = 0; k < 10; ++k) c[k] = cd[k];
  const long double u = 3000 / T, e = std::exp(u);
  const long double T2 = T * T, T3 = T2 * T;
  switch (indx) {
    case 0:
      return static_cast<double>(c[0] / T3 + c[1] / T2 + c[2] / T + c[3] + c[4] * T + c[5] * T2 + c[6] * T3 +
                                 c[7] * u * u * e / ((e - 1) * (e - 1)));
    case 1:
      return static_cast<double>(-c[0] / (2 * T2) - c[1] / T + c[2] * std::log(T) + c[3] * T + c[4] * T2 / 2 +
                                 c[5] * T3 / 3 + c[6] * T3 * T / 4 + c[8] + c[7] * 3000 / (e - 1));
    default:
      return static_cast<double>(-c[0] / (3 * T3) - c[1] / (2 * T2) - c[2] / T + c[3] * std::log(T) + c[4] * T +
                                 c[5] * T2 / 2 + c[6] * T3 / 3 + c[9] +
                                 c[7] * (u / (1 - std::exp(-u)) - std::log(e - 1)));
  }
}

double hydrogen_low(int indx, double T) {
  const double c = 2.5000315;
  return indx == 0 ? c : indx == 1 ? c * T + 78754.1672267 : c * std::log(T) - 463.254320411;
}

TEST(IdgasBuiltIn, HydrogenAndDeuteriumRanges) {
  using Form = std::function<double(int, double)>;
  const Form h_high = [](int i, double T) { return range_form(kHydrogenHigh, i, T); };
  const Form h_mid = [](int i, double T) { return range_form(kHydrogenMiddle, i, T); };
  const Form d_high = [](int i, double T) { return range_form(kDeuteriumHigh, i, T); };
  const Form d_mid = [](int i, double T) { return range_form(kDeuteriumMiddle, i, T); };
  const Form d_low = [](int i, double T) { return range_form(kDeuteriumLow, i, T); };
  struct Case {
    const char* name;
    int icp0;
    double T;
    const Form& expected;
    const Form* other;  // the neighbouring range at a boundary
  };
  const Form h_low = hydrogen_low;
  const Case cases[] = {
      {"H2", 32, 10.0, h_low, nullptr},       {"H2", 32, 40.0, h_low, &h_mid},
      {"H2", 32, 90.0, h_mid, nullptr},       {"H2", 32, 140.0, h_mid, &h_high},
      {"H2", 32, 140.0001, h_high, &h_mid},   {"H2", 32, 400.0, h_high, nullptr},
      {"D2", 34, 20.0, d_low, nullptr},       {"D2", 34, 40.0, d_low, &d_mid},
      {"D2", 34, 90.0, d_mid, nullptr},       {"D2", 34, 140.0, d_mid, &d_high},
      {"D2", 34, 140.0001, d_high, &d_mid},   {"D2", 34, 400.0, d_high, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " T " << c.T);
    const Form direct = c.icp0 == 32 ? Form(IDGHYD) : Form(IDGD2);
    Fluid fluid(c.icp0, {});
    for (int i = 0; i <= 2; ++i) {
      const double expected = c.expected(i, c.T);
      const double tol = 1e-13 * std::fabs(expected);
      EXPECT_NEAR(direct(i, c.T), expected, tol) << "INDX " << i;
      EXPECT_NEAR(fluid.G(i, c.T), expected, tol) << "INDX " << i;
    }
    // At a boundary the heat capacity of the other range must differ, or
    // the case would not tell the ranges apart.
    if (c.other != nullptr) {
      EXPECT_GT(std::fabs((*c.other)(0, c.T) - c.expected(0, c.T)), 1e-12 * c.expected(0, c.T));
    } else {
      // Holds only while the Planck-Einstein part of the entropy integral,
      // C8 (u/(1 - e^-u) - ln(e^u - 1)), is evaluated without subtracting
      // two numbers close to u (C8 is 171744 for hydrogen at 40-140 K).
      expect_antiderivatives(direct, c.T, 1e-9);
    }
  }
  EXPECT_EQ(IDGHYD(0, 25.0), 2.5000315);
}

// ---------------------------------------------------------------------------
// Cache and stops of IDGAS

TEST(IdgasCache, SelectorsAtOneTemperatureShareTheCache) {
  Fluid fluid(1, kTermSet);
  const std::vector<Cp0Term> other = {{0, 4.5}};
  Fluid::fill(fluid.fs->slot[1], 1, other);
  IdealCache& cache = fluid.fs->ideal_cache;

  const double cp = fluid.G(0, 300.0);
  EXPECT_EQ(cache.IGOK, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(cache.IGTAU, 300.0);
  EXPECT_EQ(cache.IGCOMP, 1);
  EXPECT_EQ(cache.IGVAL[0], cp);

  cache.IGVAL[0] = 777.0;  // what a third call at 300 K must return unchanged
  fluid.G(1, 300.0);
  EXPECT_EQ(cache.IGOK, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(fluid.G(0, 300.0), 777.0);

  // Another temperature or another slot recomputes and forgets the rest.
  EXPECT_NEAR(fluid.G(0, 310.0), term_sum_by_hand(1, kTermSet, 310.0), 1e-12);
  EXPECT_EQ(cache.IGOK, (std::array<bool, 3>{true, false, false}));
  fluid.fs->ICOMP = 2;
  EXPECT_NEAR(fluid.G(0, 310.0), 4.5, 1e-15);
  EXPECT_EQ(cache.IGCOMP, 2);
}

TEST(IdgasCache, HelmholtzTypesGiveZeroAndLeaveTheCache) {
  Fluid fluid(1, kTermSet);
  const double cp = fluid.G(0, 300.0);
  const IdealCache before = fluid.fs->ideal_cache;
  for (int icp0 : {100, 110, 112}) {
    fluid.fs->slot[0].ICP0 = icp0;
    EXPECT_EQ(fluid.G(1, 300.0), 0.0) << icp0;
    EXPECT_EQ(fluid.G(2, 300.0), 0.0) << icp0;
    EXPECT_EQ(fluid.fs->ideal_cache.IGOK, before.IGOK);
    EXPECT_EQ(fluid.fs->ideal_cache.IGVAL, before.IGVAL);
    EXPECT_EQ(fluid.fs->ideal_cache.IGTAU, before.IGTAU);
  }
  EXPECT_EQ(fluid.fs->ideal_cache.IGVAL[0], cp);
}

TEST(IdgasStops, BadSelectorOrType) {
  const std::string indx_msg = " *** IDGAS: INDX IS NOT 0, 1, 0R 2 ***";
  const std::string type_msg = " *** IDGAS: INCORRECT CP0 FLAG ***";
  struct Case {
    int icp0, indx;
    const std::string& message;
  };
  const Case cases[] = {{1, 3, indx_msg},  {1, -1, indx_msg}, {8, 3, indx_msg},  {8, 0, type_msg},
                        {0, 1, type_msg},  {29, 2, type_msg}, {35, 0, type_msg}, {99, 0, type_msg}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.icp0 << " INDX " << c.indx);
    Fluid fluid(c.icp0, {{0, 2.5}});
    EXPECT_EQ(stop_message([&] { fluid.G(c.indx, 300.0); }), c.message);
  }
}

// ---------------------------------------------------------------------------
// ALPHA0EQ

// ln delta, ln tau, powers of tau and a code that adds nothing.
const std::vector<Cp0Term> kHelmholtz = {{1000, 1.0}, {1001, 2.5},   {0, -3.2},   {1, 4.1},
                                         {-1.5, 0.02}, {2.25, -0.15}, {1002, 9.9}};
double helmholtz_by_hand(double tau, double del) {
  return std::log(del) + 2.5 * std::log(tau) - 3.2 + 4.1 * tau + 0.02 * std::pow(tau, -1.5) -
         0.15 * std::pow(tau, 2.25);
}

TEST(Alpha0eq, TermSumAndItsTauDerivatives) {
  Fluid fluid(100, kHelmholtz);
  for (double del : {0.02, 1.3}) {
    for (double tau : {0.6, 2.4}) {
      SCOPED_TRACE(::testing::Message() << "delta " << del << " tau " << tau);
      const double a0 = helmholtz_by_hand(tau, del);
      EXPECT_NEAR(fluid.A0(0, tau, del), a0, 1e-13 * std::fabs(a0));
      const double a1 = fluid.A0(1, tau, del);
      const double a2 = fluid.A0(2, tau, del);
      const auto f0 = [&](double t) { return fluid.A0(0, t, del); };
      const auto f1 = [&](double t) { return fluid.A0(1, t, del); };
      EXPECT_NEAR(derivative(f0, tau, 0.01 * tau), a1, 1e-9 * std::fabs(a1));
      EXPECT_NEAR(derivative(f1, tau, 0.01 * tau), a2, 1e-9 * std::fabs(a2));
    }
  }
  EXPECT_TRUE(fluid.sink.lines.empty());
}

TEST(Alpha0eq, TermCountOfTypes110And111) {
  // Terms tau^0 .. tau^10: the sum tells how many were used.
  std::vector<Cp0Term> powers;
  for (int k = 0; k <= 10; ++k) powers.push_back({static_cast<double>(k), 1.0});
  struct Case {
    int icp0, ncp0;
    double tau, del;
    int used;
  };
  const Case cases[] = {
      {110, 7, 0.9, 2.0, 4},     {110, 7, 1.0, 2.0, 4},    {110, 7, 1.2, 1.00227, 4},
      {110, 4, 1.2, 1.0023, 11}, {111, 7, 1.2, 1.0023, 4}, {111, 11, 1.2, 1.011086, 4},
      {111, 4, 1.2, 1.0111, 11}, {105, 6, 1.2, 2.0, 6},
      // Types above 111 keep the count of their file.
      {112, 7, 1.2, 2.0, 7},     {120, 9, 0.9, 0.5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.icp0 << " tau " << c.tau << " delta "
                                      << c.del);
    Fluid fluid(c.icp0, powers);
    fluid.fs->slot[0].NCP0 = c.ncp0;
    double expected = 0;
    for (int k = 0; k < c.used; ++k) expected += std::pow(c.tau, k);
    EXPECT_NEAR(fluid.A0(0, c.tau, c.del), expected, 1e-14 * expected);
    EXPECT_EQ(fluid.fs->slot[0].NCP0, c.used);
  }
}

TEST(Alpha0eq, CacheServesAnIdenticalCall) {
  Fluid fluid(100, kHelmholtz);
  const double first = fluid.A0(1, 1.5, 0.7);
  fluid.fs->ideal_cache.IGVAL[1] = 777.0;
  EXPECT_EQ(fluid.A0(1, 1.5, 0.7), 777.0);
  // Another selector has its own entry.
  EXPECT_NEAR(fluid.A0(0, 1.5, 0.7), helmholtz_by_hand(1.5, 0.7), 1e-13);
  EXPECT_EQ(fluid.A0(1, 1.5, 0.8), first);  // delta changes nothing in d/d tau but recomputes
}

TEST(Alpha0eq, Stops) {
  {
    Fluid fluid(100, kHelmholtz);
    EXPECT_EQ(stop_message([&] { fluid.A0(3, 1.5, 0.7); }),
              " *** ALPHA0EQ: INDX IS NOT 0, 1, 0R 2 ***");
  }
  for (int icp0 : {1, 99}) {
    Fluid fluid(icp0, kHelmholtz);
    EXPECT_EQ(stop_message([&] { fluid.A0(0, 1.5, 0.7); }), " *** ALPHA0EQ: INCORRECT CP0 FLAG ***")
        << icp0;
  }
  {
    Fluid fluid(100, kHelmholtz);
    fluid.fs->NCMIX = 2;
    const std::string message = stop_message([&] { fluid.A0(0, 1.5, 0.7); });
    EXPECT_NE(message.find("MIXTURE ROUTINES ARE NOT SET UP CORRECTLY"), std::string::npos)
        << message;
  }
}

}  // namespace
}  // namespace norvante
