/*
 * Computes Cp0/R and its integrals over T of Cp0/R and Cp0/(R T), picked by INDX 0, 1 and 2, and
 * for Helmholtz-form fluids alpha_0 with its first two tau derivatives. IDGAS picks a correlation
 * by the component's ICP0 and does one selector per call, while IDGAS_all does all three in one
 * pass where the type allows it. ALPHA0EQ serves types 100 and up. All three share fs.ideal_cache,
 * which holds one state and a validity flag per selector; its IGTAU field holds T in the first two
 * and tau in the third. A change of state must clear the flags before a value is stored.
 */
#include "eos/ideal_gas.hpp"

#include <array>
#include <cmath>
#include <string>

#include "eos/ideal_series.hpp"
#include "eos/powers.hpp"
#include "store/stop.hpp"

namespace norvante {

namespace {

// Exponents and these codes share the column CP0A, so a true exponent has to stay below 1000. The
// comparisons are exact, and a row whose code does not concern the selector asked for adds
// nothing.
constexpr double PLANCK_EINSTEIN = 1000.0;  // Cp0 code; ln(delta) in alpha_0
constexpr double ENTHALPY_CONSTANT = 1001.0;  // Cp0 code; ln(tau) in alpha_0
constexpr double ENTROPY_CONSTANT = 1002.0;

// The selector names one of Cp0/R and its two integrals.
void check_selector(int INDX, const char* routine) {
  if (INDX < 0 || INDX > 2) throw Stop(std::string(" *** ") + routine + ": INDX IS NOT 0, 1, 0R 2 ***");
}

// x^a, by multiplication when a is a small integer (the usual exponents of
// the power terms), as a real power otherwise.
double power(double x, double a) {
  // The trunc test ensures that the cast to int loses nothing: a = -2 goes to ipow, while a = 2.5
  // or a = 20 goes to std::pow.
  if (a == std::trunc(a) && std::fabs(a) <= 16.0) return ipow(x, static_cast<int>(a));
  return std::pow(x, a);
}

// Types 1 to 7: a sum of power and Planck-Einstein terms in T/TRED.
double term_sum(const Component& c, int INDX, double T) {
  // Powers are taken in TR = T/TRED, but the integral runs over T, so each integrated power gains
  // a factor TRED. With b = 2, a = 1, TRED = 100 and T = 300, TR is 3 and the INDX 1 term is 2 *
  // 100 * 9/2 = 900, the integral of 2 T/100.
  double TRED = 1.0;
  if (c.ICP0 == 3 || c.ICP0 == 4) TRED = c.TC;
  if (c.ICP0 == 5) TRED = 100.0;
  const double TR = T / TRED;
  double sum = 0.0;
  for (int k = 0; k < c.NCP0; ++k) {
    const double a = c.CP0A[k], b = c.CP0B[k], theta = c.CP0C[k];
    if (a == PLANCK_EINSTEIN) {
      const double x = theta / T;
      const double em1 = std::expm1(x);  // e^x - 1
      if (INDX == 0) {
        // From x = 300 on the term is about x^2 e^-x, below 1e-125 of b. Dropping it keeps e^x and
        // the square of em1 from overflowing into inf/inf at low T.
        if (x < 300.0) sum += b * x * x * std::exp(x) / (em1 * em1);
      } else if (INDX == 1) {
        // The exact antiderivative in T of the heat capacity term above; it tends to zero as T
        // goes to zero.
        sum += b * theta / em1;
      } else {
        // x e^x/(e^x - 1) - ln(e^x - 1), written so that large x neither
        // overflows nor cancels.
        sum += b * (x / em1 - std::log1p(-std::exp(-x)));
      }
    } else if (INDX == 0) {
      if (a < PLANCK_EINSTEIN) sum += b * power(TR, a);
    } else if (INDX == 1) {
      // The power rule divides by a + 1, so a = -1 needs its own logarithm. Taking ln(T) rather
      // than ln(TR) only shifts the integral by a constant.
      if (a == ENTHALPY_CONSTANT) sum += b;
      else if (a == -1.0) sum += b * TRED * std::log(T);
      else if (a < PLANCK_EINSTEIN) sum += b * TRED * power(TR, a + 1.0) / (a + 1.0);
    } else {
      // Here the integrand is Cp0/(R T), so the exponent that turns into a logarithm is a = 0, not
      // -1.
      if (a == ENTROPY_CONSTANT) sum += b;
      else if (a == 0.0) sum += b * std::log(T);
      else if (a < PLANCK_EINSTEIN) sum += b * power(TR, a) / a;
    }
  }
  // The conversion acts on the whole sum, integration constants included, so those must be in the
  // same units as the coefficients. Types 4 and 6 multiply by WM to go from a mass basis to a
  // molar one; types 1, 3, 5 and 7 are already divided by R.
  if (c.ICP0 == 2) sum /= 1000.0 * c.R;
  if (c.ICP0 == 4) sum *= c.WM / (c.R * 1000000.0);
  if (c.ICP0 == 6) sum *= c.WM / (c.R * 1000.0);
  return sum;
}

}  // namespace

// Types 1 to 7, all three selectors in one pass: each power and each
// exponential of a Planck-Einstein term once.
std::array<double, 3> term_integrals(const Component& c, double T, bool with_log) {
  // This choice of TRED must stay equal to the one in term_sum, since both fill the same cache
  // slots.
  double TRED = 1.0;
  if (c.ICP0 == 3 || c.ICP0 == 4) TRED = c.TC;
  if (c.ICP0 == 5) TRED = 100.0;
  const double TR = T / TRED;
  double ln_T = 0.0;
  bool have_ln_T = false;
  // The logarithm is taken at most once, and only if a row with a = -1 or a = 0 asks for it.
  auto log_T = [&] {
    if (!have_ln_T) {
      ln_T = std::log(T);
      have_ln_T = true;
    }
    return ln_T;
  };
  double cp = 0.0, h = 0.0, s = 0.0;
  for (int k = 0; k < c.NCP0; ++k) {
    const double a = c.CP0A[k], b = c.CP0B[k], theta = c.CP0C[k];
    if (a == PLANCK_EINSTEIN) {
      const double x = theta / T;
      const double em1 = std::expm1(x);  // e^x - 1
      const double ex = em1 + 1.0;
      if (x < 300.0) cp += b * x * x * ex / (em1 * em1);
      h += b * theta / em1;
      // 1/ex stands for e^-x, which saves a second exponential. If ex overflows to infinity, both
      // parts go to zero as they should.
      s += b * (x / em1 - std::log1p(-1.0 / ex));
    } else if (a == ENTHALPY_CONSTANT) {
      h += b;
    } else if (a == ENTROPY_CONSTANT) {
      s += b;
    } else if (a < PLANCK_EINSTEIN) {
      const double p = power(TR, a);
      cp += b * p;
      if (a == -1.0) {
        // With with_log false the ln(T) parts of h and s are left out of the result, though cp
        // still includes those rows.
        if (with_log) h += b * TRED * log_T();
      } else {
        // p * TR replaces a second power call for TR^(a + 1).
        h += b * TRED * (p * TR) / (a + 1.0);
      }
      if (a == 0.0) {
        if (with_log) s += b * log_T();
      } else {
        s += b * p / a;
      }
    }
  }
  // The unit conversions of term_sum, applied alike.
  auto scaled = [&c](double v) {
    if (c.ICP0 == 2) return v / (1000.0 * c.R);
    if (c.ICP0 == 4) return v * (c.WM / (c.R * 1000000.0));
    if (c.ICP0 == 6) return v * (c.WM / (c.R * 1000.0));
    return v;
  };
  return {scaled(cp), scaled(h), scaled(s)};
}

namespace {

// Type 30: Cp0/R = (c1 + c2 T)/(1 + c3 T).
double rational_form(const Component& c, int INDX, double T) {
  // The integrals divide by c3 and take ln(q), so c3 must be nonzero and 1 + c3 T positive.
  const double c1 = c.CP0B[0], c2 = c.CP0B[1], c3 = c.CP0B[2];
  const double q = 1.0 + c3 * T;
  if (INDX == 0) return (c1 + c2 * T) / q;
  if (INDX == 1) return (c1 / c3 - c2 / (c3 * c3)) * std::log(q) + (c2 / (c3 * c3)) * q;
  return -c1 * std::log(q / T) + (c2 / c3) * std::log(q);
}

// Type 33: hyperbolic terms, coefficients in cal/(mol K).
double hyperbolic_form(const Component& c, int INDX, double T) {
  // B[2], B[4], B[6] and B[8] are temperatures, and the odd entries before them are the weights of
  // their terms. B[2] and B[6] must be nonzero, because u/sinh(u) at u = 0 is 0/0.
  const auto& B = c.CP0B;  // B[0] is B1
  const double u3 = B[2] / T, u5 = B[4] / T, u7 = B[6] / T, u9 = B[8] / T;
  auto sq = [](double v) { return v * v; };
  double S = 0.0;
  if (INDX == 0) {
    S = B[0] + B[1] * sq(u3 / std::sinh(u3)) + B[3] * sq(u5 / std::cosh(u5)) + B[5] * sq(u7 / std::sinh(u7)) +
        B[7] * sq(u9 / std::cosh(u9));
  } else if (INDX == 1) {
    S = B[0] * T + B[1] * B[2] / std::tanh(u3) - B[3] * B[4] * std::tanh(u5) + B[5] * B[6] / std::tanh(u7) -
        B[7] * B[8] * std::tanh(u9);
  } else {
    S = B[0] * std::log(T) + B[1] * (u3 / std::tanh(u3) - std::log(std::sinh(u3))) +
        B[3] * (std::log(std::cosh(u5)) - u5 * std::tanh(u5)) +
        B[5] * (u7 / std::tanh(u7) - std::log(std::sinh(u7))) +
        B[7] * (std::log(std::cosh(u9)) - u9 * std::tanh(u9));
  }
  // 4.184 turns calories into joules, and 1000 R is the gas constant in J/(mol K).
  return S * 4.184 / c.R / 1000.0;
}

// The three-range form of the built-in hydrogen and deuterium correlations.
struct RangeCoefficients {
  // C[0] to C[6] multiply T^-3 up to T^3, and C[7] weights a Planck-Einstein term at 3000 K. HC
  // and SC are the integration constants of selectors 1 and 2 and leave Cp0/R untouched.
  double C[8];
  double HC, SC;
};

double three_range_form(const RangeCoefficients& r, int INDX, double T) {
  const double* C = r.C;
  const double u = 3000.0 / T;
  const double e = std::exp(u);
  if (INDX == 0) {
    return C[0] / (T * T * T) + C[1] / (T * T) + C[2] / T + C[3] + C[4] * T + C[5] * T * T + C[6] * T * T * T +
           C[7] * u * u * e / ((e - 1.0) * (e - 1.0));
  }
  // Term-by-term antiderivative of the form above; the C[2]/T term is the one that gives a
  // logarithm here, while for selector 2 it is C[3].
  if (INDX == 1) {
    return -C[0] / (2.0 * T * T) - C[1] / T + C[2] * std::log(T) + C[3] * T + C[4] * T * T / 2.0 +
           C[5] * T * T * T / 3.0 + C[6] * T * T * T * T / 4.0 + r.HC + C[7] * 3000.0 / std::expm1(u);
  }
  return -C[0] / (3.0 * T * T * T) - C[1] / (2.0 * T * T) - C[2] / T + C[3] * std::log(T) + C[4] * T +
         C[5] * T * T / 2.0 + C[6] * T * T * T / 3.0 + r.SC +
         // u/(1 - e^-u) - ln(e^u - 1), without the cancellation of two
         // numbers near u.
         C[7] * (u / std::expm1(u) - std::log1p(-std::exp(-u)));
}

// Each range has its own HC and SC, so editing the constants of one range shifts its integrals
// against those of its neighbours.
constexpr RangeCoefficients HYDROGEN_HIGH = {{52621851.64597, -1487906.248823, 16013.91392264, -80.31235938946,
                                              0.2307407941873, -0.000317638624837, 1.643857271214e-07,
                                              9.230816464058},
                                             0.0,
                                             0.0};
constexpr RangeCoefficients HYDROGEN_MIDDLE = {{290596.579227, -28311.03639248, 1050.424877391, -15.35751501769,
                                                0.1218941696566, -2.599406479908e-05, -1.288757333406e-06,
                                                171744.1975231},
                                               74880.4778693,
                                               -383.280510075};
constexpr RangeCoefficients DEUTERIUM_HIGH = {{-1057519.736, 33924.78116, -351.6268132, 5.208463157,
                                               -0.004152520127, 4.758919427e-06, -1.654519109e-09, -0.07855976695},
                                              0.0,
                                              0.0};
constexpr RangeCoefficients DEUTERIUM_MIDDLE = {{-756282.8275, 76717.10198, -2999.594608, 58.28114813,
                                                 -0.5012545041, 0.002252036373, -3.974848532e-06, -4285.261736},
                                                9166.165415,
                                                -228.8467704};
constexpr RangeCoefficients DEUTERIUM_LOW = {{-366.2677358, 189.289028, -35.64368838, 5.675028139, -0.1390137948,
                                              0.002678950492, -1.410305597e-05, 0.0},
                                             -1632.6346,
                                             4.7166362};

}  // namespace

double IDGNH3(int INDX, double T) {
  static constexpr double A[11] = {3.872727,       -0.64463724,    -3.2238759,     0.0021376925,
                                   -8.6890833e-06, 2.4085149e-08,  -3.6893175e-11, 3.5034664e-14,
                                   -2.0563027e-17, 6.85342e-21,    -9.9392427e-25};
  double sum = INDX == 0 ? A[0] : (INDX == 1 ? A[0] * T : A[0] * std::log(T));
  // Two coefficients act as integration constants. At k = 2, m is -1 and only selector 1 keeps a
  // term, the constant -A[1]; at k = 3, m is 0 and only selector 2 keeps one, the constant A[2].
  for (int k = 2; k <= 11; ++k) {
    const double m = k - 3;
    const double Ak = A[k - 1];
    if (INDX == 0) sum += m * (m + 1.0) * Ak * std::pow(T, m);
    else if (INDX == 1) sum += m * Ak * std::pow(T, m + 1.0);
    else sum += (m + 1.0) * Ak * std::pow(T, m);
  }
  return sum;
}

double IDGHYD(int INDX, double T) {
  // The limits belong to the lower range: exactly 140 K uses the middle set and exactly 40 K the
  // constant heat capacity.
  if (T > 140.0) return three_range_form(HYDROGEN_HIGH, INDX, T);
  if (T > 40.0) return three_range_form(HYDROGEN_MIDDLE, INDX, T);
  // Below 40 K the heat capacity is constant.
  constexpr double CP = 2.5000315;
  if (INDX == 0) return CP;
  if (INDX == 1) return CP * T + 78754.1672267;
  return CP * std::log(T) - 463.254320411;
}

double IDGD2(int INDX, double T) {
  if (T > 140.0) return three_range_form(DEUTERIUM_HIGH, INDX, T);
  if (T > 40.0) return three_range_form(DEUTERIUM_MIDDLE, INDX, T);
  return three_range_form(DEUTERIUM_LOW, INDX, T);
}

double IDGAS(FluidStore& fs, int INDX, double T) {
  // The pure-fluid program has no mixture layer to hand a mixture to.
  if (fs.NCMIX != 0) throw Stop("MIXTURE ROUTINES ARE NOT SET UP CORRECTLY");
  // The check has to come before INDX is used as an array index into the cache.
  check_selector(INDX, "IDGAS");
  IdealCache& cache = fs.ideal_cache;
  const auto slot = static_cast<std::size_t>(INDX);
  // The match on T is exact. When T or the component differs, all three flags are dropped, so
  // values of two states never mix.
  if (T == cache.IGTAU && cache.IGCOMP == fs.ICOMP) {
    if (cache.IGOK[slot]) return cache.IGVAL[slot];
  } else {
    cache.IGOK.fill(false);
  }
  const Component& c = fs.comp();
  // Helmholtz-form fluids have no heat-capacity integrals: nothing to add.
  if (c.ICP0 >= 100) return 0.0;
  double RES = 0.0;
  if (c.ICP0 >= 1 && c.ICP0 <= 7) RES = term_sum(c, INDX, T);
  else if (c.ICP0 == 30) RES = rational_form(c, INDX, T);
  else if (c.ICP0 == 31) RES = IDGNH3(INDX, T);
  else if (c.ICP0 == 32) RES = IDGHYD(INDX, T);
  else if (c.ICP0 == 33) RES = hyperbolic_form(c, INDX, T);
  else if (c.ICP0 == 34) RES = IDGD2(INDX, T);
  else throw Stop(" *** IDGAS: INCORRECT CP0 FLAG ***");
  // The key is written only after the value is formed. If a routine throws, the old key remains
  // with its flags cleared, and the next call computes afresh.
  cache.IGTAU = T;
  cache.IGCOMP = fs.ICOMP;
  cache.IGVAL[slot] = RES;
  cache.IGOK[slot] = true;
  return RES;
}

std::array<double, 3> IDGAS_all(FluidStore& fs, double T) {
  if (fs.NCMIX != 0) throw Stop("MIXTURE ROUTINES ARE NOT SET UP CORRECTLY");
  IdealCache& cache = fs.ideal_cache;
  if (T == cache.IGTAU && cache.IGCOMP == fs.ICOMP && cache.IGOK[0] && cache.IGOK[1] && cache.IGOK[2])
    return cache.IGVAL;
  const Component& c = fs.comp();
  // Here IDGAS does the caching, and a Helmholtz-form type yields three zeros.
  if (fs.term_by_term || c.ICP0 < 1 || c.ICP0 > 7) {
    // One selector at a time (every other type computes them apart anyway).
    return {IDGAS(fs, 0, T), IDGAS(fs, 1, T), IDGAS(fs, 2, T)};
  }
  std::array<double, 3> all;
  // term_integrals is the fallback when the series reports that it did not give the sums.
  if (!ideal_series_sums(c, T, all)) all = term_integrals(c, T, true);
  // This must precede the loop, which would otherwise keep values belonging to the previous
  // temperature.
  if (T != cache.IGTAU || cache.IGCOMP != fs.ICOMP) cache.IGOK.fill(false);
  // A selector computed before at this temperature keeps its value.
  for (std::size_t i = 0; i < 3; ++i) {
    if (!cache.IGOK[i]) cache.IGVAL[i] = all[i];
    cache.IGOK[i] = true;
  }
  cache.IGTAU = T;
  cache.IGCOMP = fs.ICOMP;
  return cache.IGVAL;
}

double ALPHA0EQ(FluidStore& fs, int INDX, double TAU, double DEL) {
  if (fs.NCMIX != 0) throw Stop("MIXTURE ROUTINES ARE NOT SET UP CORRECTLY");
  check_selector(INDX, "ALPHA0EQ");
  IdealCache& cache = fs.ideal_cache;
  const auto slot = static_cast<std::size_t>(INDX);
  // Delta is part of the key because both the ln(delta) term and, for types 110 and 111, the
  // number of terms depend on it.
  if (TAU == cache.IGTAU && DEL == cache.IGDEL && cache.IGCOMP == fs.ICOMP) {
    if (cache.IGOK[slot]) return cache.IGVAL[slot];
  } else {
    cache.IGOK.fill(false);
  }
  Component& c = fs.comp();
  // Two correlations switch to more terms in the dense liquid below TC;
  // every other Helmholtz-form type keeps the count of its file.
  if (c.ICP0 == 110 || c.ICP0 == 111) {
    // The count is written into the component itself and stays there after the call, so it is
    // reset to 4 before each decision. Type 110 at tau = 1.2 and delta = 1.5 takes 11 terms.
    c.NCP0 = 4;
    if (TAU > 1.0 && ((c.ICP0 == 110 && DEL > 1.00227) || (c.ICP0 == 111 && DEL > 1.011086))) c.NCP0 = 11;
  }
  if (c.ICP0 < 100) throw Stop(" *** ALPHA0EQ: INCORRECT CP0 FLAG ***");
  double RES = 0.0;
  for (int k = 0; k < c.NCP0; ++k) {
    const double a = c.CP0A[k], b = c.CP0B[k];
    // Code 1000 means ln(delta) here and so drops out of both tau derivatives. These are plain
    // derivatives, not scaled by tau: b = 3, a = 2 at tau = 2 gives 12, 12 and 6 for the three
    // selectors.
    if (INDX == 0) {
      if (a == PLANCK_EINSTEIN) RES += b * std::log(DEL);
      else if (a == ENTHALPY_CONSTANT) RES += b * std::log(TAU);
      else if (a < PLANCK_EINSTEIN) RES += b * std::pow(TAU, a);
    } else if (INDX == 1) {
      if (a == ENTHALPY_CONSTANT) RES += b / TAU;
      else if (a < PLANCK_EINSTEIN) RES += a * b * std::pow(TAU, a - 1.0);
    } else {
      if (a == ENTHALPY_CONSTANT) RES -= b / (TAU * TAU);
      else if (a < PLANCK_EINSTEIN) RES += (a - 1.0) * a * b * std::pow(TAU, a - 2.0);
    }
  }
  cache.IGTAU = TAU;
  cache.IGDEL = DEL;
  cache.IGCOMP = fs.ICOMP;
  cache.IGVAL[slot] = RES;
  cache.IGOK[slot] = true;
  return RES;
}

}  // namespace norvante
