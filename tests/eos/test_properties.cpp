// The ideal part of the Helmholtz energy (ALPHA0, DALP01, DALP02) and the
// thermodynamic property functions built on it and on FUNDEQ: every
// property against finite differences of an independently written Helmholtz
// energy of a small fixture fluid, the ideal-gas mode, the zero-density
// paths and the messages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eos/ideal_part.hpp"
#include "eos/properties.hpp"
#include "eos/residual.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"

namespace norvante {
namespace {

using LD = long double;

// The fixture fluid.  Units as inside the program: R kJ/(mol K), D mol/dm3.
constexpr LD kR = 0.008314462618L;
constexpr LD kTC = 150.0L, kDC = 10.0L, kWM = 40.0L;
constexpr LD kP0 = 0.101325L, kH0R = -812.5L, kS0R = 6.75L, kSMIX = 0.25L;

// Residual term CN delta^d tau^t exp(gam delta^l); no exponential for l = 0.
struct Term {
  double n, d, t;
  int l;
  double gam;
};
const std::vector<Term> kTerms = {
    {0.9, 1, 0.25, 0, 0.0},  {-2.1, 1, 1.125, 0, 0.0}, {0.35, 2, 0.5, 0, 0.0},
    {0.05, 4, 1.0, 0, 0.0},  {-0.3, 1, 2.5, 1, -1.0},  {0.2, 3, 1.5, 2, -1.0},
    {-0.05, 2, 4.0, 3, -1.0},
};

// Cp0/R = 2.5 + Planck-Einstein term (b = 1.1, theta = 700 K) + 0.001 T, and
// the antiderivatives of Cp0/R and Cp0/(R T) that go with H0R and S0R.
constexpr LD kPeB = 1.1L, kPeTheta = 700.0L, kLinB = 0.001L;
LD cp0_over_r(LD T) {
  const LD x = kPeTheta / T;
  return 2.5L + kPeB * x * x * std::exp(x) / std::pow(std::expm1(x), 2) + kLinB * T;
}
LD cp0_integral(LD T) { return 2.5L * T + kPeB * kPeTheta / std::expm1(kPeTheta / T) + kLinB * T * T / 2; }
LD cp0_over_t_integral(LD T) {
  const LD x = kPeTheta / T;
  return 2.5L * std::log(T) + kPeB * (x * std::exp(x) / std::expm1(x) - std::log(std::expm1(x))) +
         kLinB * T;
}

LD alpha_r(const std::vector<Term>& terms, LD del, LD tau) {
  LD sum = 0;
  for (const Term& k : terms) {
    LD v = k.n * std::pow(del, static_cast<LD>(k.d)) * std::pow(tau, static_cast<LD>(k.t));
    if (k.l != 0) v *= std::exp(k.gam * std::pow(del, static_cast<LD>(k.l)));
    sum += v;
  }
  return sum;
}

// Helmholtz energy A(T, D) in J/mol, written out from its definition, and
// its residual part alone.
LD helmholtz(const std::vector<Term>& terms, LD T, LD D) {
  const LD a0 = (kH0R + cp0_integral(T)) / T - (kS0R + cp0_over_t_integral(T)) +
                std::log(D * kR * T / kP0) + kSMIX - 1;
  return 1000 * kR * T * (a0 + alpha_r(terms, D / kDC, kTC / T));
}
LD residual_helmholtz(const std::vector<Term>& terms, LD T, LD D) {
  return 1000 * kR * T * alpha_r(terms, D / kDC, kTC / T);
}

// Partial derivative d^(m+n) f / dx^m dy^n by central differences on a
// product stencil, Richardson-extrapolated over four halvings of the steps.
LD partial(const std::function<LD(LD, LD)>& f, LD x, LD y, int m, int n, LD hx, LD hy) {
  if (m == 0 && n == 0) return f(x, y);
  constexpr int kLevels = 5;
  std::array<std::array<LD, kLevels>, kLevels> t{};
  for (int i = 0; i < kLevels; ++i) {
    const LD sx = std::ldexp(hx, -i), sy = std::ldexp(hy, -i);
    LD sum = 0, cm = 1;
    for (int j = 0; j <= m; ++j) {
      LD cn = 1;
      for (int k = 0; k <= n; ++k) {
        const LD w = ((j + k) % 2 == 0 ? 1 : -1) * cm * cn;
        sum += w * f(x + (m / 2.0L - j) * sx, y + (n / 2.0L - k) * sy);
        cn = cn * (n - k) / (k + 1);
      }
      cm = cm * (m - j) / (j + 1);
    }
    t[i][0] = sum / (std::pow(sx, m) * std::pow(sy, n));
    for (int j = 1; j <= i; ++j) {
      const LD p = std::pow(4.0L, j);
      t[i][j] = (p * t[i][j - 1] - t[i - 1][j - 1]) / (p - 1);
    }
  }
  return t[kLevels - 1][kLevels - 1];
}

// Every property of the fixture at (T, D) from thermodynamic identities on
// the derivatives of A(T, D).  The density dependence of the ideal part is
// 1000 R T ln D, whose share of P, dP/dD, dP/dT and d2P/dD2 (D R T, R T,
// R D and 0) is written down; the rest are differences of A or of its
// residual part.  (Differencing ln D as well would bury the small d2P/dD2
// of a dilute gas under the cancelling ideal-gas parts.)
struct Reference {
  LD A, P, S, U, H, G, Cv, Cp, dPdD, dPdT, d2PdD2, W, Z, fug;
};
Reference reference(const std::vector<Term>& terms, LD T, LD D) {
  const auto A = [&](LD t, LD d) { return helmholtz(terms, t, d); };
  const auto Ar = [&](LD t, LD d) { return residual_helmholtz(terms, t, d); };
  const LD hT = 0.05L * T, hD = 0.05L * D;
  const LD aT = partial(A, T, D, 1, 0, hT, hD), aTT = partial(A, T, D, 2, 0, hT, hD);
  const LD rD = partial(Ar, T, D, 0, 1, hT, hD), rDD = partial(Ar, T, D, 0, 2, hT, hD);
  const LD rDDD = partial(Ar, T, D, 0, 3, hT, hD), rTD = partial(Ar, T, D, 1, 1, hT, hD);
  Reference r{};
  r.A = A(T, D);
  r.P = D * kR * T + D * D * rD / 1000;  // D^2 dA/dD in J/dm3 = kPa
  r.S = -aT;
  r.U = r.A + T * r.S;
  r.H = r.U + 1000 * r.P / D;
  r.G = r.A + 1000 * r.P / D;
  r.Cv = -T * aTT;
  r.dPdD = kR * T + (2 * D * rD + D * D * rDD) / 1000;
  r.dPdT = kR * D + D * D * rTD / 1000;
  r.d2PdD2 = (2 * rD + 4 * D * rDD + D * D * rDDD) / 1000;
  r.Cp = r.Cv + 1000 * T * r.dPdT * r.dPdT / (D * D * r.dPdD);
  r.W = std::sqrt(r.Cp / r.Cv * r.dPdD * 1e6L / kWM);
  r.Z = r.P / (D * kR * T);
  // ln phi = alpha_r + Z - 1 - ln Z
  r.fug = std::exp(alpha_r(terms, D / kDC, kTC / T) + r.Z - 1 - std::log(r.Z));
  return r;
}

// Zero-density limits of the fixture: Z = 1 + B D + C D^2 + ... with
// alpha_r = a1 delta + a2 delta^2 + ...; a1 collects the terms with d = 1,
// a2 those with d = 2 and gamma of the terms with d = 1 and l = 1.
struct Virial {
  LD B, C, TdBdT;
};
Virial virial(const std::vector<Term>& terms, LD T) {
  const LD tau = kTC / T;
  LD a1 = 0, a2 = 0, ta1 = 0;  // ta1 = tau da1/dtau
  for (const Term& k : terms) {
    const LD p = k.n * std::pow(tau, static_cast<LD>(k.t));
    if (k.d == 1) {
      a1 += p;
      ta1 += k.t * p;
      if (k.l == 1) a2 += k.gam * p;
    }
    if (k.d == 2) a2 += p;
  }
  return {a1 / kDC, 2 * a2 / (kDC * kDC), -ta1 / kDC};
}

// A store with the fixture fluid in slot 1, prepared as a load leaves it.
struct Fluid {
  explicit Fluid(const std::vector<Term>& terms = kTerms, const char* name = "Fixture") {
    fs->ICOMP = 1;
    Component& c = fs->slot[0];
    c.FLNAME = name;
    c.IEOS = 1;
    c.R = static_cast<double>(kR);
    c.TC = static_cast<double>(kTC);
    c.DC = static_cast<double>(kDC);
    c.WM = static_cast<double>(kWM);
    c.P0 = static_cast<double>(kP0);
    c.H0R = static_cast<double>(kH0R);
    c.S0R = static_cast<double>(kS0R);
    c.SMIX = static_cast<double>(kSMIX);
    c.NTERM = static_cast<int>(terms.size());
    for (std::size_t k = 0; k < terms.size(); ++k) {
      c.CN[k] = terms[k].n;
      c.DI[k] = terms[k].d;
      c.TJ[k] = terms[k].t;
      c.LL[k] = terms[k].l;
      c.GAM[k] = terms[k].gam;
    }
    c.ICP0 = 1;
    c.NCP0 = 3;
    c.CP0A[0] = 0;
    c.CP0B[0] = 2.5;
    c.CP0A[1] = 1000;
    c.CP0B[1] = static_cast<double>(kPeB);
    c.CP0C[1] = static_cast<double>(kPeTheta);
    c.CP0A[2] = 1;
    c.CP0B[2] = static_cast<double>(kLinB);
    fs->residual_cache.reset();
    fs->ideal_cache.reset();
    fs->sink = &sink;
  }
  Fluid(const Fluid&) = delete;
  Fluid& operator=(const Fluid&) = delete;

  std::unique_ptr<FluidStore> fs = std::make_unique<FluidStore>();
  RecordingSink sink;
};

// Finite first derivative of a double function, Richardson-extrapolated.
double derivative(const std::function<double(double)>& f, double x, double h) {
  std::array<std::array<LD, 4>, 4> t{};
  for (int i = 0; i < 4; ++i) {
    const LD s = std::ldexp(static_cast<LD>(h), -i);
    const double up = static_cast<double>(x + s), down = static_cast<double>(x - s);
    t[i][0] = (static_cast<LD>(f(up)) - f(down)) / (static_cast<LD>(up) - down);
    for (int j = 1; j <= i; ++j) {
      const LD p = std::pow(4.0L, j);
      t[i][j] = (p * t[i][j - 1] - t[i - 1][j - 1]) / (p - 1);
    }
  }
  return static_cast<double>(t[3][3]);
}

void expect_rel(double actual, LD expected, double rel, const char* what) {
  EXPECT_NEAR(actual, static_cast<double>(expected), rel * std::fabs(static_cast<double>(expected)))
      << what;
}

struct State {
  double T, D;
};
// Dilute gas, dense fluid below TC, supercritical fluid.
const State kStates[] = {{200.0, 0.5}, {120.0, 25.0}, {180.0, 12.0}};

// ---------------------------------------------------------------------------
// Ideal part

TEST(IdealPart, ClosedFormsAndTauDerivatives) {
  Fluid fluid;
  FluidStore& fs = *fluid.fs;
  for (const State& s : kStates) {
    SCOPED_TRACE(::testing::Message() << "T " << s.T << " D " << s.D);
    const double tau = static_cast<double>(kTC) / s.T, del = s.D / static_cast<double>(kDC);
    const LD T = kTC / tau;  // the temperature the routines see
    const LD a0 = (kH0R + cp0_integral(T)) / T - (kS0R + cp0_over_t_integral(T)) +
                  std::log(s.D * kR * T / kP0) + kSMIX - 1;
    expect_rel(ALPHA0(fs, tau, del), a0, 1e-13, "alpha_0");
    // tau alpha_0t = h_0/(R T) - 1 and tau^2 alpha_0tt = 1 - Cp0/R
    expect_rel(tau * DALP01(fs, tau, del), (kH0R + cp0_integral(T)) / T - 1, 1e-13, "tau a0t");
    expect_rel(tau * tau * DALP02(fs, tau, del), 1 - cp0_over_r(T), 1e-13, "tau2 a0tt");
    expect_rel(derivative([&](double t) { return ALPHA0(fs, t, del); }, tau, 0.01 * tau),
               DALP01(fs, tau, del), 1e-9, "d alpha_0/d tau");
    expect_rel(derivative([&](double t) { return DALP01(fs, t, del); }, tau, 0.01 * tau),
               DALP02(fs, tau, del), 1e-9, "d2 alpha_0/d tau2");
  }
  EXPECT_TRUE(fluid.sink.lines.empty());
}

TEST(IdealPart, ConstantHeatCapacity) {
  for (double c : {2.5, 3.5}) {
    Fluid fluid;
    fluid.fs->slot[0].NCP0 = 1;
    fluid.fs->slot[0].CP0B[0] = c;
    for (double tau : {0.5, 1.7}) EXPECT_NEAR(DALP02(*fluid.fs, tau, 0.4), (1 - c) / (tau * tau), 1e-14);
  }
}

TEST(IdealPart, HelmholtzCorrelationsComeFromAlpha0eq) {
  Fluid fluid;
  Component& c = fluid.fs->slot[0];
  c.ICP0 = 100;
  c.NCP0 = 3;  // ln delta + 2.5 ln tau + 4.1 tau
  c.CP0A[0] = 1000;
  c.CP0B[0] = 1.0;
  c.CP0A[1] = 1001;
  c.CP0B[1] = 2.5;
  c.CP0A[2] = 1;
  c.CP0B[2] = 4.1;
  const double tau = 1.3, del = 0.7;
  EXPECT_NEAR(ALPHA0(*fluid.fs, tau, del), std::log(del) + 2.5 * std::log(tau) + 4.1 * tau, 1e-14);
  EXPECT_NEAR(DALP01(*fluid.fs, tau, del), 2.5 / tau + 4.1, 1e-14);
  EXPECT_NEAR(DALP02(*fluid.fs, tau, del), -2.5 / (tau * tau), 1e-14);
}

TEST(IdealPart, ArgumentChecks) {
  const std::string alpha0_msg = " *** ALPHA0: DEL OR TAU IS ZERO ***";
  Fluid fluid;
  FluidStore& fs = *fluid.fs;
  fs.IOUT = 1;  // the messages of the ideal part are for the console only

  // Zero density is the ideal-gas limit, not an error.
  EXPECT_EQ(ALPHA0(fs, 1.2, 0.0), 0.0);
  EXPECT_EQ(fs.IERR, 0);
  EXPECT_TRUE(fluid.sink.lines.empty());

  for (const auto& [tau, del] : {std::pair{1.2, -0.1}, std::pair{-1.2, 0.5}}) {
    SCOPED_TRACE(::testing::Message() << "tau " << tau << " delta " << del);
    fluid.sink.lines.clear();
    fs.IERR = 0;
    ALPHA0(fs, tau, del);
    EXPECT_EQ(fs.IERR, 1);
    ASSERT_EQ(fluid.sink.lines.size(), 1u);
    EXPECT_EQ(fluid.sink.lines[0].record, alpha0_msg);
    EXPECT_EQ(fluid.sink.lines[0].echo, Echo::ConsoleOnly);
  }

  // DALP01 refuses only a negative tau.
  fluid.sink.lines.clear();
  fs.IERR = 0;
  DALP01(fs, 0.0, 0.5);
  EXPECT_EQ(fs.IERR, 0);
  EXPECT_TRUE(fluid.sink.lines.empty());
  DALP01(fs, -0.5, 0.5);
  EXPECT_EQ(fs.IERR, 1);
  ASSERT_EQ(fluid.sink.lines.size(), 1u);
  EXPECT_EQ(fluid.sink.lines[0].record, " *** DALP01: TAU IS LESS THAN ZERO ***");
  EXPECT_EQ(fluid.sink.lines[0].echo, Echo::ConsoleOnly);
}

// ---------------------------------------------------------------------------
// Property functions

TEST(PropertyFunctions, ThermodynamicConsistencyWithTheHelmholtzEnergy) {
  Fluid fluid;
  FluidStore& fs = *fluid.fs;
  for (const State& s : kStates) {
    SCOPED_TRACE(::testing::Message() << "T " << s.T << " D " << s.D);
    const Reference r = reference(kTerms, s.T, s.D);
    const double T = s.T, D = s.D;
    const double tol = 1e-9;
    expect_rel(AFNDA(fs, T, D), r.A, tol, "A");
    expect_rel(PFNDA(fs, T, D), r.P, tol, "P");
    expect_rel(ZFNDA(fs, T, D), r.Z, tol, "Z");
    expect_rel(SFNDA(fs, T, D), r.S, tol, "S");
    expect_rel(UFNDA(fs, T, D), r.U, tol, "U");
    expect_rel(HFNDA(fs, T, D), r.H, tol, "H");
    expect_rel(GFNDA(fs, T, D), r.G, tol, "G");
    expect_rel(CVFNDA(fs, T, D), r.Cv, tol, "Cv");
    expect_rel(CPFNDA(fs, T, D), r.Cp, tol, "Cp");
    expect_rel(DPDD1(fs, T, D), r.dPdD, tol, "dP/dD");
    expect_rel(DPDT(fs, T, D), r.dPdT, tol, "dP/dT");
    expect_rel(DPDD2(fs, T, D), r.d2PdD2, tol, "d2P/dD2");
    expect_rel(WFNDA(fs, T, D), r.W, tol, "W");
    expect_rel(FUGCOE(fs, T, D), r.fug, tol, "fugacity coefficient");
  }
  EXPECT_EQ(fs.IERR, 0);
  EXPECT_TRUE(fluid.sink.lines.empty());
}

TEST(PropertyFunctions, PressureDerivativesAreThoseOfPfnda) {
  Fluid fluid;
  FluidStore& fs = *fluid.fs;
  for (const State& s : kStates) {
    SCOPED_TRACE(::testing::Message() << "T " << s.T << " D " << s.D);
    const double T = s.T, D = s.D;
    expect_rel(derivative([&](double d) { return PFNDA(fs, T, d); }, D, 0.02 * D), DPDD1(fs, T, D),
               1e-9, "dP/dD");
    expect_rel(derivative([&](double t) { return PFNDA(fs, t, D); }, T, 0.02 * T), DPDT(fs, T, D),
               1e-9, "dP/dT");
    expect_rel(derivative([&](double d) { return DPDD1(fs, T, d); }, D, 0.02 * D), DPDD2(fs, T, D),
               1e-8, "d2P/dD2");
  }
}

TEST(PropertyFunctions, VirialCoefficientsAreTheZeroDensityLimits) {
  Fluid fluid;
  FluidStore& fs = *fluid.fs;
  for (double T : {100.0, 150.0, 300.0}) {
    SCOPED_TRACE(::testing::Message() << "T " << T);
    const Virial v = virial(kTerms, T);
    expect_rel(VIR2(fs, T), v.B, 1e-8, "B");
    expect_rel(VIR3(fs, T), v.C, 1e-8, "C");
    // d2P/dD2 at D = 0 is 2 R T B.
    expect_rel(DPDD2(fs, T, 0.0), 2 * kR * T * v.B, 1e-8, "d2P/dD2 at D = 0");
    // (Z - 1)/D tends to B along the isotherm, with the slope C.
    const double D = 1e-4;
    expect_rel((ZFNDA(fs, T, D) - 1) / D, v.B + v.C * D, 1e-6, "(Z - 1)/D");
  }
}

TEST(PropertyFunctions, IdealGasMode) {
  Fluid fluid;
  FluidStore& fs = *fluid.fs;
  fs.IDEAL = true;
  const double R = static_cast<double>(kR);
  for (const State& s : kStates) {
    SCOPED_TRACE(::testing::Message() << "T " << s.T << " D " << s.D);
    const double T = s.T, D = s.D;
    EXPECT_DOUBLE_EQ(PFNDA(fs, T, D), D * R * T);
    EXPECT_EQ(ZFNDA(fs, T, D), 1.0);
    EXPECT_EQ(FUGCOE(fs, T, D), 1.0);
    EXPECT_EQ(VIR2(fs, T), 0.0);
    EXPECT_EQ(VIR3(fs, T), 0.0);
    EXPECT_EQ(DPDD2(fs, T, D), 0.0);
    EXPECT_EQ(DPDD2(fs, T, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(DPDD1(fs, T, D), R * T);
    EXPECT_DOUBLE_EQ(DPDT(fs, T, D), R * D);
    const double cv = CVFNDA(fs, T, D);
    expect_rel(cv, 1000 * kR * (cp0_over_r(T) - 1), 1e-13, "Cv");
    EXPECT_NEAR(CPFNDA(fs, T, D) - cv, 1000 * R, 1e-12);
    expect_rel(HFNDA(fs, T, D), 1000 * kR * (kH0R + cp0_integral(T)), 1e-13, "H");
    expect_rel(HFNDA(fs, T, D) - UFNDA(fs, T, D), 1000 * kR * T, 1e-12, "H - U");
  }
  EXPECT_TRUE(fluid.sink.lines.empty());
}

TEST(PropertyFunctions, ZeroDensityGivesTheIdealGasValueWithTheFundeqMessage) {
  Fluid fluid;
  FluidStore& fs = *fluid.fs;
  const double T = 250.0;
  EXPECT_EQ(PFNDA(fs, T, 0.0), 0.0);
  EXPECT_EQ(fs.IERR, 1);
  expect_rel(HFNDA(fs, T, 0.0), 1000 * kR * (kH0R + cp0_integral(T)), 1e-13, "H");
  expect_rel(CVFNDA(fs, T, 0.0), 1000 * kR * (cp0_over_r(T) - 1), 1e-13, "Cv");
  expect_rel(CPFNDA(fs, T, 0.0), 1000 * kR * cp0_over_r(T), 1e-13, "Cp");
  EXPECT_EQ(fs.IERR, 1);
  ASSERT_FALSE(fluid.sink.lines.empty());
  for (const auto& line : fluid.sink.lines)
    EXPECT_EQ(line.record, " *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***");
}

TEST(PropertyFunctions, SpeedOfSoundWithNegativeArgument) {
  // At 60 K and 4 mol/dm3 the fixture is inside its spinodal: dP/dD < 0
  // while Cp/Cv > 0, so the square of the speed of sound is negative.
  const double T = 60.0, D = 4.0;
  const Reference r = reference(kTerms, T, D);
  ASSERT_LT(r.dPdD, 0);
  ASSERT_GT(r.Cp / r.Cv, 0);

  Fluid fluid;
  fluid.fs->IOUT = 1;
  EXPECT_EQ(WFNDA(*fluid.fs, T, D), 0.0);
  EXPECT_EQ(fluid.fs->IERR, 0);
  ASSERT_EQ(fluid.sink.lines.size(), 1u);
  EXPECT_EQ(fluid.sink.lines[0].record, " WFNDA: NEGATIVE ARGUMENT.");
  EXPECT_EQ(fluid.sink.lines[0].echo, Echo::ConsoleAndUnit);
}

TEST(PropertyFunctions, SecondPressureDerivativeWithoutThirdDensityTerms) {
  // alpha_r = a1 delta + a2 delta^2 (+ a3 delta^3): P = R T (D + a1 D^2/DC +
  // 2 a2 D^3/DC^2 + 3 a3 D^4/DC^3).  Without a3 the third density
  // derivative is exactly 0, and d2P/dD2 still has its first two parts,
  // whatever the fluid is called.
  const std::vector<Term> quadratic = {
      {0.9, 1, 0.25, 0, 0.0}, {-2.1, 1, 1.125, 0, 0.0}, {0.35, 2, 0.5, 0, 0.0}};
  std::vector<Term> cubic = quadratic;
  cubic.push_back({0.05, 3, 1.0, 0, 0.0});
  const double T = 180.0, D = 12.0;
  const double tau = 150.0 / T;
  const double a1 = 0.9 * std::pow(tau, 0.25) - 2.1 * std::pow(tau, 1.125);
  const double a2 = 0.35 * std::pow(tau, 0.5), a3 = 0.05 * tau;
  const double R = static_cast<double>(kR), DC = static_cast<double>(kDC);
  const auto by_hand = [&](double c3) {
    return R * T * (2 * a1 / DC + 12 * a2 * D / (DC * DC) + 36 * c3 * D * D / (DC * DC * DC));
  };
  struct Case {
    const char* name;
    const std::vector<Term>& terms;
    double expected;
  };
  const Case cases[] = {
      {"R-114", quadratic, by_hand(0)},
      {"R-114", cubic, by_hand(a3)},
      {"Argon", quadratic, by_hand(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " with " << c.terms.size() << " terms");
    Fluid fluid(c.terms, c.name);
    EXPECT_NEAR(DPDD2(*fluid.fs, T, D), c.expected, 1e-12 * std::fabs(c.expected));
  }
}

// ---------------------------------------------------------------------------
// Derived coefficients

TEST(DerivedProperties, AgainstTheirDefinitions) {
  Fluid fluid;
  for (const State& s : kStates) {
    SCOPED_TRACE(::testing::Message() << "T " << s.T << " D " << s.D);
    const Reference r = reference(kTerms, s.T, s.D);
    const LD T = s.T, D = s.D;
    const LD kapt = D / r.P * r.dPdD;
    const LD kaps = D / r.P * (r.Cp / r.Cv) * r.dPdD;  // (D/P)(dP/dD) at constant S
    const LD beta = r.dPdT / (r.dPdD * D);
    const DerivedProperties p = PROPERTY(*fluid.fs, s.T, s.D);
    const double tol = 1e-9;
    expect_rel(p.BULKT, D * r.dPdD, tol, "BULKT");
    expect_rel(p.COMPT, 1 / (D * r.dPdD), tol, "COMPT");
    expect_rel(p.BULKS, kaps * r.P, tol, "BULKS");
    expect_rel(p.COMPS, 1 / (kaps * r.P), tol, "COMPS");
    expect_rel(p.BETA, beta, tol, "BETA");
    expect_rel(p.KAPT, kapt, tol, "KAPT");
    expect_rel(p.KAPS, kaps, tol, "KAPS");
    expect_rel(p.XJT, (T * beta - 1) / (D * r.Cp) * 1000, 1e-8, "XJT");
  }
}

TEST(DerivedProperties, AtZeroDensity) {
  Fluid fluid;
  const double T = 250.0;
  const Virial v = virial(kTerms, T);
  const LD cp = cp0_over_r(T);
  const DerivedProperties p = PROPERTY(*fluid.fs, T, 0.0);
  EXPECT_EQ(p.BULKT, 0.0);
  EXPECT_EQ(p.COMPT, 0.0);
  EXPECT_EQ(p.BULKS, 0.0);
  EXPECT_EQ(p.COMPS, 0.0);
  EXPECT_EQ(p.KAPT, 1.0);
  EXPECT_DOUBLE_EQ(p.BETA, 1.0 / T);
  // W^2 over R T 10^6/WM is the ideal-gas ratio Cp0/Cv0.
  expect_rel(p.KAPS, cp / (cp - 1), 1e-12, "KAPS");
  // Zero-density Joule-Thomson coefficient (T dB/dT - B)/Cp0, dm3 K/J = 1000 K/MPa;
  // taken from differences at 1e-9 mol/dm3, so good to about 1e-6.
  expect_rel(p.XJT, (v.TdBdT - v.B) / (1000 * kR * cp) * 1000, 1e-5, "XJT");
}

}  // namespace
}  // namespace norvante
