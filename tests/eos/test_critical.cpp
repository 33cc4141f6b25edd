// The critical-region form (EOS type 3), reached through FUNDEQ: ordinary,
// Gaussian, modified Gaussian and non-analytic terms, all sixteen derivative orders against an
// independent evaluation of the term sum, the special points of the
// Gaussian and non-analytic terms, the order checks and the result cache.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "eos/form_fixture.hpp"
#include "eos/residual.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/contour_derivatives.hpp"
#include "support/stop_message.hpp"

namespace norvante {
namespace {

using LD = long double;
using Complex = std::complex<LD>;

enum class Kind { Ordinary, Gaussian, ModifiedGaussian, NonAnalytic };

// One term of the list.  Ordinary: CN delta^d tau^t exp(gam delta^l), for
// every l (l = 0 gives the factor exp(gam)).  Gaussian (GAM = 1000):
// CN delta^d tau^t exp(alf (delta - eps)^l + bet (tau - gmm)^l).  Non-analytic
// Modified Gaussian (GAM = 1002): CN delta^d tau^t exp(alf (delta - eps)^l +
// 1/(bet (tau - gmm)^l + bb)).  Non-analytic
// (GAM = 1001): CN Delta^b delta^d tau^t exp(-C x^l - D y^l) with x = delta - 1,
// y = 1 - tau, theta = A |x|^(1/beta) + y, Delta = theta^2 + B (x^2)^a.
struct Term {
  Kind kind;
  double n, d, t;
  int l;
  double gam = 0;
  // Gaussian: the columns CRALF, CRBET, CRGAM, CRDEL; the modified one
  // also CRETA = bb.
  double alf = 0, bet = 0, gmm = 0, eps = 0, bb = 0;
  // Non-analytic: CRALF = b, CRBET = beta, CRGAM = A, CRDEL = C, CRETA = D,
  // CRID = B, CRIT = a.
  double b = 0, beta = 0, A = 0, C = 0, D = 0, B = 0, a = 0;
};

Term ordinary(double n, double d, double t, int l, double gam) {
  return {Kind::Ordinary, n, d, t, l, gam};
}
Term gaussian(double n, double d, double t, int l, double alf, double bet, double gmm, double eps) {
  Term k{Kind::Gaussian, n, d, t, l, 1000.0};
  k.alf = alf;
  k.bet = bet;
  k.gmm = gmm;
  k.eps = eps;
  return k;
}
Term modified_gaussian(double n, double d, double t, int l, double alf, double bet, double gmm, double eps,
                       double bb) {
  Term k = gaussian(n, d, t, l, alf, bet, gmm, eps);
  k.kind = Kind::ModifiedGaussian;
  k.gam = 1002.0;
  k.bb = bb;
  return k;
}
Term non_analytic(double n, double d, double t, double b, double C, double D) {
  Term k{Kind::NonAnalytic, n, d, t, 2, 1001.0};
  k.b = b;
  k.beta = 0.3;
  k.A = 0.32;
  k.C = C;
  k.D = D;
  k.B = 0.2;
  k.a = 3.5;
  return k;
}

const std::vector<Term> kOrdinary = {
    ordinary(0.7, 1, 0.5, 0, 0.4),  // l = 0 with gamma: factor exp(0.4)
    ordinary(-0.9, 2, 1.25, 1, -1.0),
    ordinary(0.3, 3, 2.5, 2, -1.0),
    ordinary(0.1, 4, 1.0, 3, -0.8),
};
const Term kGauss2 = gaussian(-0.5, 2, 1.5, 2, -8.0, -30.0, 1.0, 1.1);
const Term kGauss3 = gaussian(0.2, 1, 2.0, 3, -5.0, -12.0, 0.95, 0.9);
const Term kNonAnalytic1 = non_analytic(-0.15, 1, 0.0, 0.85, 28.0, 700.0);
const Term kNonAnalytic2 = non_analytic(0.3, 2, 0.5, 0.95, 32.0, 800.0);

std::vector<Term> combined() {
  std::vector<Term> all = kOrdinary;
  // Special terms interleaved with ordinary ones: rows 1..4 in list order.
  all.insert(all.begin() + 1, kGauss2);
  all.insert(all.begin() + 3, kNonAnalytic1);
  all.push_back(kGauss3);
  all.push_back(kNonAnalytic2);
  return all;
}

Complex ipow(Complex z, int n) {
  Complex r = 1;
  for (int i = 0; i < n; ++i) r *= z;
  return r;
}

// The term sum written out from the definitions above.  Around a real point
// with delta != 1 the sign of delta - 1 is that of the real part of a
// sample point, so |x| continues analytically as s x.
Complex alpha_r(std::span<const Term> terms, Complex del, Complex tau) {
  Complex sum = 0;
  for (const Term& k : terms) {
    Complex v = static_cast<LD>(k.n) * std::pow(del, static_cast<LD>(k.d)) *
                std::pow(tau, static_cast<LD>(k.t));
    switch (k.kind) {
      case Kind::Ordinary:
        v *= std::exp(static_cast<LD>(k.gam) * ipow(del, k.l));
        break;
      case Kind::Gaussian:
        v *= std::exp(static_cast<LD>(k.alf) * ipow(del - static_cast<LD>(k.eps), k.l) +
                      static_cast<LD>(k.bet) * ipow(tau - static_cast<LD>(k.gmm), k.l));
        break;
      case Kind::ModifiedGaussian:
        v *= std::exp(static_cast<LD>(k.alf) * ipow(del - static_cast<LD>(k.eps), k.l) +
                      1.0L / (static_cast<LD>(k.bet) * ipow(tau - static_cast<LD>(k.gmm), k.l) +
                              static_cast<LD>(k.bb)));
        break;
      case Kind::NonAnalytic: {
        const Complex x = del - 1.0L, y = 1.0L - tau;
        const Complex abs_x = x.real() >= 0 ? x : -x;
        const Complex theta = static_cast<LD>(k.A) * std::pow(abs_x, 1.0L / k.beta) + y;
        const Complex dist = theta * theta + static_cast<LD>(k.B) * std::pow(abs_x, 2.0L * k.a);
        v *= std::pow(dist, static_cast<LD>(k.b)) *
             std::exp(-static_cast<LD>(k.C) * ipow(x, k.l) - static_cast<LD>(k.D) * ipow(y, k.l));
        break;
      }
    }
    sum += v;
  }
  return sum;
}

// Reference derivatives of the term sum, from its values on complex circles.
using DerivTable = testing_support::DerivativeTable<3>;
inline DerivTable scaled_derivatives(const std::function<Complex(Complex, Complex)>& f, LD x, LD y, LD rx, LD ry) {
  return testing_support::scaled_derivatives<3>(f, x, y, rx, ry);
}

// A store with the terms in slot 1 under EOS type 3, the rows of the
// critical-region table in the order of the special terms, as a load leaves
// it, and a sink that records the messages.  Not movable.
struct Fluid {
  explicit Fluid(std::span<const Term> terms, int ieos = 3) {
    fs->ICOMP = 1;
    Component& c = fs->slot[0];
    c.IEOS = ieos;
    c.TC = 150.0;
    c.DC = 10.0;
    c.R = 0.008314462618;
    c.NTERM = static_cast<int>(terms.size());
    int row = 0;
    for (std::size_t k = 0; k < terms.size(); ++k) {
      const Term& t = terms[k];
      c.CN[k] = t.n;
      c.DI[k] = t.d;
      c.TJ[k] = t.t;
      c.LL[k] = t.l;
      c.GAM[k] = t.gam;
      if (t.kind == Kind::Gaussian || t.kind == Kind::ModifiedGaussian) {
        fs->CRALF[row] = t.alf;
        fs->CRBET[row] = t.bet;
        fs->CRGAM[row] = t.gmm;
        fs->CRDEL[row] = t.eps;
        fs->CRETA[row] = t.bb;
        ++row;
      } else if (t.kind == Kind::NonAnalytic) {
        fs->CRALF[row] = t.b;
        fs->CRBET[row] = t.beta;
        fs->CRGAM[row] = t.A;
        fs->CRDEL[row] = t.C;
        fs->CRETA[row] = t.D;
        fs->CRID[row] = t.B;
        fs->CRIT[row] = t.a;
        ++row;
      }
    }
    fs->NCRIT = row;
    fs->residual_cache.reset();
    fs->sink = &sink;
  }
  Fluid(const Fluid&) = delete;
  Fluid& operator=(const Fluid&) = delete;

  double F(int idel, int itau, double tau, double del) {
    return FUNDEQ(*fs, 1, itau, idel, tau, del);
  }

  std::unique_ptr<FluidStore> fs = std::make_unique<FluidStore>();
  RecordingSink sink;
};

using testing_support::stop_message;

// ---------------------------------------------------------------------------
// Derivatives

TEST(FundcrtDerivatives, AllSixteenOrdersMatchTheTermSum) {
  struct Case {
    const char* name;
    std::vector<Term> terms;
  };
  const Case cases[] = {
      {"ordinary", kOrdinary},
      {"Gaussian l = 2", {kGauss2}},
      {"Gaussian l = 3", {kGauss3}},
      {"non-analytic b = 0.85", {kNonAnalytic1}},
      {"non-analytic d = 2, t = 0.5", {kNonAnalytic2}},
      {"all kinds, interleaved", combined()},
  };
  struct State {
    double del, tau;
  };
  // Away from delta = 1 and tau = 1; the sampling circles stay clear of
  // delta = 1 and of the zeros of Delta near tau = 1.
  const State states[] = {{1.2, 0.9}, {0.8, 1.05}};
  for (const Case& c : cases) {
    for (const State& s : states) {
      Fluid fluid(c.terms);
      const auto f = [&](Complex d, Complex t) { return alpha_r(c.terms, d, t); };
      const DerivTable ref = scaled_derivatives(f, s.del, s.tau, 0.08L, 0.03L);
      for (int pass = 0; pass < 2; ++pass) {  // the second pass comes from the cache
        for (int m = 0; m <= 3; ++m) {
          for (int n = 0; n <= 3; ++n) {
            SCOPED_TRACE(::testing::Message() << c.name << ", delta " << s.del << " tau " << s.tau
                                              << " IDEL " << m << " ITAU " << n);
            const double expected = static_cast<double>(ref[m][n]);
            EXPECT_NEAR(fluid.F(m, n, s.tau, s.del), expected, 1e-9 * std::fabs(expected));
          }
        }
      }
      EXPECT_TRUE(fluid.sink.lines.empty());
    }
  }
}

TEST(FundcrtDerivatives, PolynomialTermCarriesExpGamma) {
  // 0.7 delta^2 tau^0.5 with l = 0 and gamma 0.4: the standard form ignores
  // gamma, the critical-region form multiplies by exp(0.4).
  const std::vector<Term> terms = {ordinary(0.7, 2, 0.5, 0, 0.4)};
  const double del = 1.3, tau = 0.8;
  const double plain = 0.7 * del * del * std::sqrt(tau);
  for (int ieos : {1, 3}) {
    SCOPED_TRACE(::testing::Message() << "IEOS " << ieos);
    Fluid fluid(terms, ieos);
    const double value = ieos == 3 ? plain * std::exp(0.4) : plain;
    EXPECT_NEAR(fluid.F(0, 0, tau, del), value, 1e-14);
    EXPECT_NEAR(fluid.F(2, 0, tau, del), 2 * value, 1e-14);
    EXPECT_NEAR(fluid.F(1, 1, tau, del), 2 * 0.5 * value, 1e-14);
  }
}

TEST(FundcrtDerivatives, GaussianTermAtItsCentres) {
  // At delta = CRDEL the delta part of the exponent vanishes, at tau = CRGAM
  // the tau part, but not its second derivative.
  const Term& g = kGauss2;
  struct State {
    double del, tau;
  };
  const State states[] = {{g.eps, 0.9}, {1.2, g.gmm}, {g.eps, g.gmm}};
  for (const State& s : states) {
    SCOPED_TRACE(::testing::Message() << "delta " << s.del << " tau " << s.tau);
    Fluid fluid(std::vector<Term>{g});
    const double xd = s.del - g.eps, xt = s.tau - g.gmm;
    const double value = g.n * std::pow(s.del, g.d) * std::pow(s.tau, g.t) *
                         std::exp(g.alf * xd * xd + g.bet * xt * xt);
    const double fd = g.d + 2 * g.alf * s.del * xd;  // delta d/d delta of the log
    const double ft = g.t + 2 * g.bet * s.tau * xt;  // tau d/d tau of the log
    const double tol = 1e-13 * std::fabs(value);
    EXPECT_NEAR(fluid.F(0, 0, s.tau, s.del), value, tol);
    EXPECT_NEAR(fluid.F(1, 0, s.tau, s.del), value * fd, tol);
    EXPECT_NEAR(fluid.F(0, 1, s.tau, s.del), value * ft, tol);
    EXPECT_NEAR(fluid.F(1, 1, s.tau, s.del), value * fd * ft, tol);
    // The term is analytic there: every order keeps its exact value.
    const std::vector<Term> terms = {g};
    const auto f = [&](Complex d, Complex t) { return alpha_r(terms, d, t); };
    const DerivTable ref = scaled_derivatives(f, s.del, s.tau, 0.08L, 0.03L);
    for (int m = 0; m <= 3; ++m) {
      for (int n = 0; n <= 3; ++n) {
        const double expected = static_cast<double>(ref[m][n]);
        EXPECT_NEAR(fluid.F(m, n, s.tau, s.del), expected, 1e-9 * std::fabs(expected))
            << "IDEL " << m << " ITAU " << n;
      }
    }
  }
}

// Value and first scaled derivatives of a non-analytic term, by hand, at
// x = delta - 1 and y = 1 - tau given separately from delta and tau.
struct NonAnalyticByHand {
  double value, ddel, dtau;
};
NonAnalyticByHand non_analytic_by_hand(const Term& k, LD del, LD tau, LD x, LD y) {
  const LD s = x < 0 ? -1 : 1;
  const LD ax = std::fabs(x);
  const LD theta = k.A * std::pow(ax, 1 / static_cast<LD>(k.beta)) + y;
  const LD dist = theta * theta + k.B * std::pow(x * x, static_cast<LD>(k.a));
  const LD dist_x = 2 * theta * (k.A / k.beta) * std::pow(ax, 1 / static_cast<LD>(k.beta) - 1) * s +
                    2 * k.a * k.B * x * std::pow(x * x, static_cast<LD>(k.a) - 1);
  const LD dist_tau = -2 * theta;
  const LD e = std::exp(-k.C * x * x - k.D * y * y);
  const LD db = std::pow(dist, static_cast<LD>(k.b));
  const LD pd = std::pow(del, static_cast<LD>(k.d)), pt = std::pow(tau, static_cast<LD>(k.t));
  const LD value = k.n * db * pd * pt * e;
  // delta d/d delta and tau d/d tau of the logarithm of the term
  const LD ld = del * (k.b * dist_x / dist + k.d / del - 2 * k.C * x);
  const LD lt = tau * (k.b * dist_tau / dist + k.t / tau + 2 * k.D * y);
  return {static_cast<double>(value), static_cast<double>(value * ld),
          static_cast<double>(value * lt)};
}

TEST(FundcrtDerivatives, NonAnalyticTermAtDeltaOrTauOneUsesTheSmallestDistance) {
  // delta - 1 = 0 is evaluated as +1e-10, 1 - tau = 0 likewise.  The cases
  // tell +1e-10 from 0 and -1e-10 by far more than the tolerance.
  struct State {
    double del, tau;
  };
  const State states[] = {{1.0, 0.9}, {1.2, 1.0}, {1.0, 1.0}};
  for (const Term& term : {kNonAnalytic1, kNonAnalytic2}) {
    for (const State& c : states) {
      SCOPED_TRACE(::testing::Message() << "d " << term.d << ", delta " << c.del << " tau "
                                        << c.tau);
      const LD x = c.del == 1.0 ? 1e-10L : static_cast<LD>(c.del - 1.0);
      const LD y = c.tau == 1.0 ? 1e-10L : static_cast<LD>(1.0 - c.tau);
      const NonAnalyticByHand hand = non_analytic_by_hand(term, c.del, c.tau, x, y);
      Fluid fluid(std::vector<Term>{term});
      EXPECT_NEAR(fluid.F(0, 0, c.tau, c.del), hand.value, 1e-12 * std::fabs(hand.value));
      EXPECT_NEAR(fluid.F(1, 0, c.tau, c.del), hand.ddel, 1e-12 * std::fabs(hand.ddel));
      EXPECT_NEAR(fluid.F(0, 1, c.tau, c.del), hand.dtau, 1e-12 * std::fabs(hand.dtau));
    }
  }
}

// The two modified Gaussian terms of ammonia's equation (Gao et al. 2020)
// and a cubic variant with a narrower denominator.
const Term kModified1 = modified_gaussian(-1.6909858, 1, 4.3315, 2, -2.8452, 0.3696, 1.108, 0.4478, 1.244);
const Term kModified2 = modified_gaussian(0.93739074, 1, 4.015, 2, -2.8342, 0.2962, 1.313, 0.44689, 0.6826);
const Term kModified3 = modified_gaussian(0.4, 2, 1.5, 3, -1.5, 2.0, 1.0, 1.1, 0.9);

TEST(FundcrtModifiedGaussian, AllSixteenOrdersMatchTheTermSumOnBothEvaluations) {
  struct Case {
    const char* name;
    std::vector<Term> terms;
  };
  std::vector<Term> with_gaussian = kOrdinary;  // the shared pass takes these
  with_gaussian.insert(with_gaussian.begin() + 1, kModified1);
  with_gaussian.insert(with_gaussian.begin() + 3, kGauss2);
  with_gaussian.push_back(kModified2);
  std::vector<Term> with_non_analytic = combined();  // term by term only
  with_non_analytic.insert(with_non_analytic.begin() + 2, kModified3);
  with_non_analytic.push_back(kModified1);
  const Case cases[] = {
      {"ammonia term 1", {kModified1}},
      {"ammonia term 2", {kModified2}},
      {"l = 3", {kModified3}},
      {"with ordinary and Gaussian terms", with_gaussian},
      {"with every kind", with_non_analytic},
  };
  struct State {
    double del, tau;
  };
  // Around the bells' centres (tau = 1.108 and delta = 0.4478 exactly),
  // in the gas, the liquid and above the critical temperature.
  const State states[] = {{1.2, 0.9}, {0.8, 1.05}, {0.4478, 1.108}, {0.1, 1.6}, {2.5, 1.3}};
  for (const Case& c : cases) {
    for (const State& s : states) {
      const auto f = [&](Complex d, Complex t) { return alpha_r(c.terms, d, t); };
      const DerivTable ref = scaled_derivatives(f, s.del, s.tau, 0.05L * s.del, 0.03L);
      for (bool by_term : {false, true}) {
        Fluid fluid(c.terms);
        fluid.fs->term_by_term = by_term;
        for (int pass = 0; pass < 2; ++pass) {  // the second pass comes from the cache
          for (int m = 0; m <= 3; ++m) {
            for (int n = 0; n <= 3; ++n) {
              SCOPED_TRACE(::testing::Message() << c.name << (by_term ? ", term by term" : ", shared pass")
                                                << ", delta " << s.del << " tau " << s.tau << " IDEL " << m
                                                << " ITAU " << n);
              const double expected = static_cast<double>(ref[m][n]);
              EXPECT_NEAR(fluid.F(m, n, s.tau, s.del), expected, 1e-9 * std::fmax(1e-12, std::fabs(expected)));
            }
          }
        }
        EXPECT_TRUE(fluid.sink.lines.empty());
      }
    }
  }
}

TEST(FundcrtModifiedGaussian, FixtureFileLoadsAndEvaluates) {
  // tests/fixtures/fluids/ModifiedGauss: two ordinary terms and ammonia's
  // first modified Gaussian term, its row read from the file.
  const std::vector<Term> terms = {ordinary(0.5, 1, 0.25, 0, 0.0), ordinary(-1.25, 2, 1.5, 1, -1.0), kModified1};
  testing_support::FormFluid fluid("ModifiedGauss");
  EXPECT_EQ(fluid.fs->comp().IEOS, 3);
  EXPECT_EQ(fluid.fs->NCRIT, 1);
  const auto f = [&](Complex d, Complex t) { return alpha_r(terms, d, t); };
  using testing_support::Order;
  for (double tau : {0.75, 1.108, 1.4}) {
    for (double del : {0.2, 0.4478, 1.7}) {
      testing_support::expect_orders(fluid, f, tau, del,
                                     {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {3, 0}, {2, 1}, {1, 2},
                                      {0, 3}, {3, 1}, {2, 2}, {1, 3}, {3, 2}, {2, 3}, {3, 3}},
                                     1e-10);
    }
  }
}

// ---------------------------------------------------------------------------
// Orders

TEST(FundcrtOrders, NegativeIdelIsOrderZero) {
  const std::vector<Term> terms = combined();
  const auto f = [&](Complex d, Complex t) { return alpha_r(terms, d, t); };
  const DerivTable ref = scaled_derivatives(f, 1.2L, 0.9L, 0.08L, 0.03L);
  struct Case {
    int idel, itau;
  };
  for (const Case& c : {Case{-1, 0}, Case{-1, 2}, Case{-4, 1}, Case{-1, 3}}) {
    SCOPED_TRACE(::testing::Message() << "IDEL " << c.idel << " ITAU " << c.itau);
    Fluid fluid(terms);
    const double expected = static_cast<double>(ref[0][c.itau]);
    EXPECT_NEAR(fluid.F(c.idel, c.itau, 0.9, 1.2), expected, 1e-9 * std::fabs(expected));
  }
}

TEST(FundcrtOrders, OrdersOutOfRangeStopTheProgram) {
  const std::string idel_msg = " *** FUNDCRT: IDEL IS OUT OF RANGE ***";
  const std::string itau_msg = " *** FUNDCRT: ITAU IS OUT OF RANGE ***";
  struct Case {
    int idel, itau;
    const std::string& message;
  };
  // IDEL 7 would be accepted by the standard form: type 3 goes to its own
  // routine before any order check.
  const Case cases[] = {{4, 0, idel_msg}, {7, 0, idel_msg}, {0, 4, itau_msg}, {1, -1, itau_msg}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "IDEL " << c.idel << " ITAU " << c.itau);
    Fluid fluid(combined());
    fluid.fs->IOUT = 1;
    EXPECT_EQ(stop_message([&] { fluid.F(c.idel, c.itau, 0.9, 1.2); }), c.message);
    ASSERT_EQ(fluid.sink.lines.size(), 1u);
    EXPECT_EQ(fluid.sink.lines[0].record, c.message);
  }
}

// ---------------------------------------------------------------------------
// Cache

TEST(FundcrtCache, IdenticalCallIsServedFromTheStoredResult) {
  Fluid fluid(combined());
  ResidualCache& cache = fluid.fs->residual_cache;
  const double first = fluid.F(2, 1, 0.9, 1.2);
  EXPECT_EQ(fluid.F(2, 1, 0.9, 1.2), first);
  const int n = 4 * 2 + 1;
  EXPECT_EQ(cache.DERFLG[n], '1');
  EXPECT_EQ(cache.RESC[n], first);

  cache.RESC[n] = 123.25;
  EXPECT_EQ(fluid.F(2, 1, 0.9, 1.2), 123.25);
  // A new state recomputes: the value there, then the first one again.
  const std::vector<Term> terms = combined();
  const auto f = [&](Complex d, Complex t) { return alpha_r(terms, d, t); };
  const double there = static_cast<double>(scaled_derivatives(f, 1.25L, 0.9L, 0.08L, 0.03L)[2][1]);
  EXPECT_NEAR(fluid.F(2, 1, 0.9, 1.25), there, 1e-9 * std::fabs(there));
  EXPECT_EQ(fluid.F(2, 1, 0.9, 1.2), first);
}

}  // namespace
}  // namespace norvante
