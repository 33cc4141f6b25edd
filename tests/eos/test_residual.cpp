// The standard form of the residual Helmholtz energy (EOS type 1): every
// scaled derivative against an independent evaluation of the term sum,
// closed forms of single terms, the per-state result cache, the argument
// checks and the dispatch of the EOS types.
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

// One term CN * delta^d * tau^t * exp(gam * delta^l); no exponential for l = 0.
struct Term {
  double n, d, t;
  int l;
  double gam;
};

// A handful of terms of the kinds a reference file has: polynomial terms
// (l = 0) whose gamma column is not zero and must be ignored, exponential
// terms with l = 1, 2, 3 and different gamma, non-integer tau exponents.
const std::vector<Term> kTerms = {
    {0.8, 1, 0.25, 0, -3.0},   {-1.2, 2, 1.5, 0, 2.0},   {0.6, 3, 0.375, 1, -1.0},
    {-0.45, 2, 2.75, 2, -1.0}, {0.3, 5, 1.125, 3, -0.7}, {0.05, 1, 3.5, 2, -1.3},
};

Complex ipow(Complex z, int n) {
  Complex r = 1;
  for (int i = 0; i < n; ++i) r *= z;
  return r;
}

// alpha_r written out from the definition of the standard form.
Complex alpha_r(std::span<const Term> terms, Complex del, Complex tau) {
  Complex sum = 0;
  for (const Term& k : terms) {
    Complex v = static_cast<LD>(k.n) * std::pow(del, static_cast<LD>(k.d)) *
                std::pow(tau, static_cast<LD>(k.t));
    if (k.l != 0) v *= std::exp(static_cast<LD>(k.gam) * ipow(del, k.l));
    sum += v;
  }
  return sum;
}

// Reference derivatives of the term sum, from its values on complex circles.
using DerivTable = testing_support::DerivativeTable<6>;
inline DerivTable scaled_derivatives(const std::function<Complex(Complex, Complex)>& f, LD x, LD y, LD rx, LD ry) {
  return testing_support::scaled_derivatives<6>(f, x, y, rx, ry);
}

// t (t-1) ... (t-n+1): tau^n d^n tau^t / d tau^n divided by tau^t.
double falling(double t, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= t - i;
  return r;
}

void fill_slot(Component& c, std::span<const Term> terms, int ieos = 1) {
  c.IEOS = ieos;
  c.TC = 150.0;
  c.DC = 10.0;
  c.R = 0.008314462618;
  c.NTERM = static_cast<int>(terms.size());
  for (std::size_t k = 0; k < terms.size(); ++k) {
    c.CN[k] = terms[k].n;
    c.DI[k] = terms[k].d;
    c.TJ[k] = terms[k].t;
    c.LL[k] = terms[k].l;
    c.GAM[k] = terms[k].gam;
  }
}

// A store with the terms in slot 1, as a load leaves it, and a sink that
// records the messages.  Not movable: the store points at the sink.
struct Fluid {
  explicit Fluid(std::span<const Term> terms, int ieos = 1) {
    fs->ICOMP = 1;
    fill_slot(fs->slot[0], terms, ieos);
    fs->residual_cache.reset();
    fs->sink = &sink;
  }
  Fluid(const Fluid&) = delete;
  Fluid& operator=(const Fluid&) = delete;

  double F(int idel, int itau, double tau, double del, int ires = 1) {
    return FUNDEQ(*fs, ires, itau, idel, tau, del);
  }
  ResidualCache& cache() { return fs->residual_cache; }

  std::unique_ptr<FluidStore> fs = std::make_unique<FluidStore>();
  RecordingSink sink;
};

using testing_support::stop_message;

int slot_index(int idel, int itau) { return 4 * idel + itau; }  // 0-based RESC slot

// Single term 0.7 delta^2 exp(-delta) tau^2.5 at delta = 1: the m-th delta
// derivative of delta^2 exp(-delta) is (-1)^m (delta^2 - 2 m delta + m (m-1))
// exp(-delta), that is (-1)^m (m^2 - 3m + 1)/e at delta = 1.
const std::vector<Term> kSingle = {{0.7, 2, 2.5, 1, -1.0}};
double single_closed_form(int m, int n, double tau) {
  const double sign = (m % 2 == 0) ? 1.0 : -1.0;
  return 0.7 * sign * (m * m - 3 * m + 1) * std::exp(-1.0) * falling(2.5, n) * std::pow(tau, 2.5);
}

// ---------------------------------------------------------------------------
// Derivatives

TEST(FundeqDerivatives, EveryOrderIsTheScaledDerivativeOfTheTermSum) {
  struct State {
    double del, tau;
  };
  const State states[] = {{1.2, 0.9}, {0.5, 1.4}, {2.0, 0.8}};
  for (const State& s : states) {
    Fluid fluid(kTerms);
    const auto f = [](Complex d, Complex t) { return alpha_r(kTerms, d, t); };
    const DerivTable ref = scaled_derivatives(f, s.del, s.tau, 0.4L * s.del, 0.4L * s.tau);
    // The second pass is served from the stored results for IDEL <= 3.
    for (int pass = 0; pass < 2; ++pass) {
      for (int m = 0; m <= 6; ++m) {
        for (int n = 0; n <= 3; ++n) {
          SCOPED_TRACE(::testing::Message() << "delta " << s.del << " tau " << s.tau << " IDEL "
                                            << m << " ITAU " << n << " pass " << pass);
          const double expected = static_cast<double>(ref[m][n]);
          EXPECT_NEAR(fluid.F(m, n, s.tau, s.del), expected, 1e-9 * std::fabs(expected));
        }
      }
    }
    EXPECT_EQ(fluid.fs->IERR, 0);
    EXPECT_TRUE(fluid.sink.lines.empty());
  }
}

TEST(FundeqDerivatives, SingleExponentialTermClosedForm) {
  Fluid fluid(kSingle);
  const double tau = 1.3;
  for (int m = 0; m <= 6; ++m) {
    for (int n = 0; n <= 3; ++n) {
      SCOPED_TRACE(::testing::Message() << "IDEL " << m << " ITAU " << n);
      const double expected = single_closed_form(m, n, tau);
      EXPECT_NEAR(fluid.F(m, n, tau, 1.0), expected, 1e-13 * std::fabs(expected));
    }
  }
  // The case of the published example: P_1 = 2 - 1, so RES = CN / e.
  EXPECT_NEAR(fluid.F(1, 0, 1.0, 1.0), 0.7 * std::exp(-1.0), 1e-15);
}

TEST(FundeqDerivatives, PolynomialTermIgnoresItsGamma) {
  // 1.7 delta^3 tau^0.5: delta^m d^m/d delta^m gives 3!/(3-m)! times the term.
  const double del = 1.3, tau = 0.8;
  const double value = 1.7 * std::pow(del, 3) * std::sqrt(tau);
  for (double gam : {0.0, 6.5, -40.0}) {
    const std::vector<Term> terms = {{1.7, 3, 0.5, 0, gam}};
    Fluid fluid(terms);
    for (int m = 0; m <= 6; ++m) {
      SCOPED_TRACE(::testing::Message() << "gamma " << gam << " IDEL " << m);
      const double expected = value * falling(3, m);
      EXPECT_NEAR(fluid.F(m, 0, tau, del), expected, 1e-14 * value);
    }
    EXPECT_NEAR(fluid.F(1, 1, tau, del), value * 3 * 0.5, 1e-14 * value);
  }
}

TEST(FundeqDerivatives, NoTermsGiveZeroForEveryOrder) {
  Fluid fluid(kTerms);
  fluid.fs->slot[0].NTERM = 0;  // the term arrays still hold coefficients
  for (int m = 0; m <= 6; ++m)
    for (int n = 0; n <= 3; ++n) EXPECT_EQ(fluid.F(m, n, 0.9, 1.2), 0.0) << m << " " << n;
}

// ---------------------------------------------------------------------------
// Result cache

TEST(FundeqCache, IdenticalCallIsServedFromTheStoredResult) {
  Fluid fluid(kSingle);
  const double first = fluid.F(1, 2, 1.3, 1.0);
  EXPECT_EQ(fluid.F(1, 2, 1.3, 1.0), first);
  const int n = slot_index(1, 2);
  EXPECT_EQ(fluid.cache().DERFLG[n], '1');
  EXPECT_EQ(fluid.cache().RESC[n], first);
  for (int i = 0; i < RESULT_SLOTS; ++i) {
    if (i != n) {
      EXPECT_EQ(fluid.cache().DERFLG[i], '0') << i;
    }
  }

  // A stored value is returned as it stands: the sum is not formed again.
  fluid.cache().RESC[n] = 123.25;
  EXPECT_EQ(fluid.F(1, 2, 1.3, 1.0), 123.25);
  // Other orders at the same state have slots of their own.
  EXPECT_NEAR(fluid.F(2, 1, 1.3, 1.0), single_closed_form(2, 1, 1.3), 1e-14);
  EXPECT_NEAR(fluid.F(1, 0, 1.3, 1.0), single_closed_form(1, 0, 1.3), 1e-14);
  // Another state recomputes.
  EXPECT_NEAR(fluid.F(1, 2, 1.1, 1.0), single_closed_form(1, 2, 1.1), 1e-14);
}

TEST(FundeqCache, AnotherSlotRecomputes) {
  Fluid fluid(kSingle);
  // Slot 2: -1.1 delta tau^1.5.
  const std::vector<Term> other = {{-1.1, 1, 1.5, 0, 0.0}};
  fill_slot(fluid.fs->slot[1], other);
  const double del = 1.0, tau = 1.3;
  const double slot1 = single_closed_form(0, 0, tau);
  const double slot2 = -1.1 * del * std::pow(tau, 1.5);

  EXPECT_NEAR(fluid.F(0, 0, tau, del), slot1, 1e-14);
  fluid.fs->ICOMP = 2;
  EXPECT_NEAR(fluid.F(0, 0, tau, del), slot2, 1e-14);
  EXPECT_EQ(fluid.cache().ICOMPOLD, 2);
  fluid.fs->ICOMP = 1;
  EXPECT_NEAR(fluid.F(0, 0, tau, del), slot1, 1e-14);
  EXPECT_EQ(fluid.cache().ICOMPOLD, 1);
}

TEST(FundeqCache, IdealGasModeInvalidatesTheTermValues) {
  Fluid fluid(kSingle);
  const double value = fluid.F(0, 0, 1.3, 1.0);
  fluid.cache().RESC[slot_index(0, 0)] = 99.0;

  fluid.fs->IDEAL = true;
  EXPECT_EQ(fluid.F(0, 0, 1.3, 1.0), 0.0);
  EXPECT_EQ(fluid.cache().ICOMPOLD, -1);

  fluid.fs->IDEAL = false;
  EXPECT_EQ(fluid.F(0, 0, 1.3, 1.0), value);
  EXPECT_EQ(fluid.cache().ICOMPOLD, 1);
}

TEST(FundeqCache, ResetOfALoadInvalidates) {
  Fluid fluid(kSingle);
  const double value = fluid.F(2, 0, 1.3, 1.0);
  fluid.cache().RESC[slot_index(2, 0)] = 99.0;
  fluid.cache().reset();
  EXPECT_EQ(fluid.F(2, 0, 1.3, 1.0), value);
}

TEST(FundeqCache, IresZeroReturnsZeroAndStoresNothing) {
  Fluid fluid(kSingle);
  const double a00 = fluid.F(0, 0, 1.3, 1.0);
  ASSERT_EQ(fluid.cache().DERFLG[0], '1');

  // At the cached state: neither the stored value nor a new one.
  EXPECT_EQ(fluid.F(0, 0, 1.3, 1.0, 0), 0.0);
  EXPECT_EQ(fluid.F(1, 0, 1.3, 1.0, 0), 0.0);
  EXPECT_EQ(fluid.cache().DERFLG.view(), "1000000000000000");
  EXPECT_EQ(fluid.cache().RESC[0], a00);

  // At a new state the term values are still refreshed.
  EXPECT_EQ(fluid.F(1, 0, 1.1, 0.9, 0), 0.0);
  EXPECT_EQ(fluid.cache().DELOLD, 0.9);
  EXPECT_EQ(fluid.cache().TAUOLD, 1.1);
  EXPECT_EQ(fluid.cache().ICOMPOLD, 1);
  EXPECT_EQ(fluid.cache().DERFLG.view(), "0000000000000000");

  // 0.7 delta^2 exp(-delta) tau^2.5: delta d/d delta gives (2 - delta) times the term.
  const double term = 0.7 * 0.81 * std::exp(-0.9) * std::pow(1.1, 2.5);
  EXPECT_NEAR(fluid.F(1, 0, 1.1, 0.9), (2 - 0.9) * term, 1e-14);
}

TEST(FundeqCache, OrdersFourToSixLeaveTheStoredResultsAlone) {
  Fluid fluid(kTerms);
  for (int m = 0; m <= 3; ++m)
    for (int n = 0; n <= 3; ++n) fluid.F(m, n, 0.9, 1.2);
  ASSERT_EQ(fluid.cache().DERFLG.view(), "1111111111111111");
  const auto stored = fluid.cache().RESC;

  for (int m = 4; m <= 6; ++m)
    for (int n = 0; n <= 3; ++n) fluid.F(m, n, 0.9, 1.2);
  EXPECT_EQ(fluid.cache().RESC, stored);
  EXPECT_EQ(fluid.cache().DERFLG.view(), "1111111111111111");
}

// ---------------------------------------------------------------------------
// Argument checks

TEST(FundeqArguments, NonPositiveDeltaOrTauGiveMessageAndZero) {
  const std::string del_msg = " *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***";
  const std::string tau_msg = " *** FUNDEQ: TAU IS ZERO OR NEGATIVE ***";
  struct Case {
    double del, tau;
    const std::string& message;
    int iout;
    Echo echo;
  };
  const Case cases[] = {
      {0.0, 1.1, del_msg, 0, Echo::ConsoleOnly},  {-0.3, 1.1, del_msg, 6, Echo::ConsoleAndUnit},
      {0.0, 0.0, del_msg, 0, Echo::ConsoleOnly},  {1.1, 0.0, tau_msg, 0, Echo::ConsoleOnly},
      {1.1, -2.0, tau_msg, 6, Echo::ConsoleAndUnit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "delta " << c.del << " tau " << c.tau);
    Fluid fluid(kTerms);
    fluid.F(1, 0, 0.9, 1.2);  // something in the cache
    const ResidualCache before = fluid.cache();
    fluid.fs->IOUT = c.iout;

    EXPECT_EQ(fluid.F(1, 0, c.tau, c.del), 0.0);
    EXPECT_EQ(fluid.fs->IERR, 1);
    ASSERT_EQ(fluid.sink.lines.size(), 1u);
    EXPECT_EQ(fluid.sink.lines[0].record, c.message);
    EXPECT_EQ(fluid.sink.lines[0].echo, c.echo);

    const ResidualCache& after = fluid.cache();
    EXPECT_EQ(after.DELOLD, before.DELOLD);
    EXPECT_EQ(after.TAUOLD, before.TAUOLD);
    EXPECT_EQ(after.ICOMPOLD, before.ICOMPOLD);
    EXPECT_EQ(after.DERFLG, before.DERFLG);
    EXPECT_EQ(after.RESC, before.RESC);
    EXPECT_EQ(after.EXPT, before.EXPT);
  }
}

TEST(FundeqArguments, ErrorFlagReflectsOnlyTheLatestCall) {
  Fluid fluid(kSingle);
  fluid.F(0, 0, 1.3, 0.0);
  ASSERT_EQ(fluid.fs->IERR, 1);
  fluid.F(0, 0, 1.3, 1.0);
  EXPECT_EQ(fluid.fs->IERR, 0);
}

TEST(FundeqArguments, OrdersOutOfRangeStopTheProgram) {
  const std::string idel_msg = " *** FUNDEQ: IDEL IS OUT OF RANGE ***";
  const std::string itau_msg = " *** FUNDEQ: ITAU IS OUT OF RANGE ***";
  struct Case {
    int idel, itau;
    const std::string& message;
  };
  const Case cases[] = {{7, 0, idel_msg}, {-1, 0, idel_msg}, {0, 4, itau_msg},
                        {0, -1, itau_msg}, {7, 4, idel_msg}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "IDEL " << c.idel << " ITAU " << c.itau);
    Fluid fluid(kTerms);
    fluid.fs->IOUT = 1;
    EXPECT_EQ(stop_message([&] { fluid.F(c.idel, c.itau, 0.9, 1.2); }), c.message);
    // The record of the stop goes to the output unit; the program entry shows it.
    ASSERT_EQ(fluid.sink.lines.size(), 1u);
    EXPECT_EQ(fluid.sink.lines[0].record, c.message);
    EXPECT_EQ(fluid.sink.lines[0].echo, Echo::UnitOnly);
  }
}

TEST(FundeqArguments, IdealGasModeGivesZeroWithoutChecks) {
  struct Case {
    int idel, itau;
    double del, tau;
  };
  const Case cases[] = {{0, 0, 1.2, 0.9}, {3, 2, 0.0, 0.9}, {1, 0, -1.0, 0.0}, {7, 4, 1.2, 0.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "IDEL " << c.idel << " ITAU " << c.itau << " delta "
                                      << c.del << " tau " << c.tau);
    Fluid fluid(kTerms);
    fluid.fs->IDEAL = true;
    fluid.fs->IERR = 1;
    double res = -1.0;
    EXPECT_NO_THROW(res = fluid.F(c.idel, c.itau, c.tau, c.del));
    EXPECT_EQ(res, 0.0);
    EXPECT_EQ(fluid.fs->IERR, 0);
    EXPECT_TRUE(fluid.sink.lines.empty());
  }
}

// ---------------------------------------------------------------------------
// EOS types

TEST(FundeqEosTypes, TypesWithoutAFormOfTheirOwnEvaluateTheStandardForm) {
  for (int ieos : {0, -1, 6, 9}) {
    SCOPED_TRACE(::testing::Message() << "IEOS " << ieos);
    Fluid fluid(kSingle, ieos);
    // Two states in turn: the term values follow the state.
    EXPECT_NEAR(fluid.F(2, 1, 1.3, 1.0), single_closed_form(2, 1, 1.3), 1e-14);
    EXPECT_NEAR(fluid.F(2, 1, 0.8, 1.0), single_closed_form(2, 1, 0.8), 1e-14);
    EXPECT_NEAR(fluid.F(0, 0, 1.3, 1.0), single_closed_form(0, 0, 1.3), 1e-14);
  }
}

TEST(FundeqEosTypes, TypesFromTenWithoutCubicParametersStopNamingTheType) {
  // A load refuses them; a store filled otherwise still gets no numbers.
  for (int ieos : {12, 15, 19, 21}) {
    SCOPED_TRACE(::testing::Message() << "IEOS " << ieos);
    Fluid fluid(kSingle, ieos);
    const std::string message = stop_message([&] { fluid.F(0, 0, 1.3, 1.0); });
    EXPECT_EQ(message, " *** FUNDPR: EOS TYPE " + std::to_string(ieos) + " HAS NO CUBIC PARAMETERS ***");
  }
}

TEST(FundeqEosTypes, ArgumentChecksComeBeforeTheDispatch) {
  for (int ieos : {2, 3, 20}) {
    SCOPED_TRACE(::testing::Message() << "IEOS " << ieos);
    Fluid fluid(kSingle, ieos);
    double res = -1.0;
    EXPECT_NO_THROW(res = fluid.F(0, 0, 1.3, 0.0));
    EXPECT_EQ(res, 0.0);
    EXPECT_EQ(fluid.fs->IERR, 1);
    ASSERT_EQ(fluid.sink.lines.size(), 1u);
    EXPECT_EQ(fluid.sink.lines[0].record, " *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***");

    fluid.fs->IDEAL = true;
    EXPECT_NO_THROW(res = fluid.F(0, 0, 1.3, 1.0));
    EXPECT_EQ(res, 0.0);
  }
}

}  // namespace
}  // namespace norvante
