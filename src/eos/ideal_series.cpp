#include "eos/ideal_series.hpp"

#include <cmath>
#include <cstring>
#include <numbers>

#include "eos/ideal_gas.hpp"
#include "eos/powers.hpp"

namespace norvante {

namespace {

constexpr int N = IDEAL_SERIES_TERMS;
constexpr std::int32_t MAX_PIECES = 4096;
constexpr double PLANCK_EINSTEIN = 1000.0;  // Cp0 codes of term_integrals
constexpr double ENTHALPY_CONSTANT = 1001.0;
constexpr double ENTROPY_CONSTANT = 1002.0;

IdealSeriesKey key_of(const Component& c) {
  IdealSeriesKey k;
  k.ICP0 = c.ICP0;
  k.NCP0 = c.NCP0;
  k.TC = c.TC;
  k.R = c.R;
  k.WM = c.WM;
  k.CP0A = c.CP0A;
  k.CP0B = c.CP0B;
  k.CP0C = c.CP0C;
  return k;
}

// Whether the component still has the parameters of the key: the scalars
// and the first NCP0 entries of the term arrays, bit for bit.
bool key_matches(const Component& c, const IdealSeriesKey& k) {
  if (c.ICP0 != k.ICP0 || c.NCP0 != k.NCP0 || c.TC != k.TC || c.R != k.R || c.WM != k.WM) return false;
  const std::size_t bytes = static_cast<std::size_t>(c.NCP0) * sizeof(double);
  return std::memcmp(c.CP0A.data(), k.CP0A.data(), bytes) == 0 &&
         std::memcmp(c.CP0B.data(), k.CP0B.data(), bytes) == 0 &&
         std::memcmp(c.CP0C.data(), k.CP0C.data(), bytes) == 0;
}

// A power term that term_integrals takes by multiplication (and this
// file keeps exact); every other power and the Planck-Einstein terms are
// fitted.
bool integer_power(double a) { return a == std::trunc(a) && std::fabs(a) <= 16.0; }

double reducing_temperature(const Component& c) {
  if (c.ICP0 == 3 || c.ICP0 == 4) return c.TC;
  if (c.ICP0 == 5) return 100.0;
  return 1.0;
}

// The unit conversion of term_integrals as a factor.
double unit_factor(const Component& c) {
  if (c.ICP0 == 2) return 1.0 / (1000.0 * c.R);
  if (c.ICP0 == 4) return c.WM / (c.R * 1000000.0);
  if (c.ICP0 == 6) return c.WM / (c.R * 1000.0);
  return 1.0;
}

// The exact part's constants from the terms; the number of costly terms.
int split_terms(const Component& c, IdealSeries& is) {
  const double f = unit_factor(c);
  is.TRED = reducing_temperature(c);
  is.CONST_H = is.CONST_S = is.LNT_H = is.LNT_S = 0.0;
  is.NEXACT = 0;
  int costly = 0;
  for (int k = 0; k < c.NCP0; ++k) {
    const double a = c.CP0A[k], b = c.CP0B[k];
    if (a == ENTHALPY_CONSTANT) {
      is.CONST_H += b * f;
    } else if (a == ENTROPY_CONSTANT) {
      is.CONST_S += b * f;
    } else if (a < PLANCK_EINSTEIN && integer_power(a)) {
      const auto e = static_cast<std::size_t>(is.NEXACT++);
      is.EXACT_P[e] = static_cast<std::int32_t>(a);
      is.EXACT_CP[e] = b * f;
      if (a == -1.0) {
        is.EXACT_H[e] = 0.0;
        is.LNT_H += b * is.TRED * f;
      } else {
        is.EXACT_H[e] = b * is.TRED / (a + 1.0) * f;
      }
      if (a == 0.0) {
        is.EXACT_S[e] = 0.0;
        is.LNT_S += b * f;
      } else {
        is.EXACT_S[e] = b / a * f;
      }
    } else if (a <= PLANCK_EINSTEIN) {
      ++costly;  // a code above 1002 adds nothing, as in term_integrals
    }
  }
  return costly;
}

// The costly terms at T in extended precision, in the units of IDGAS: the
// values the series are fitted to.
std::array<long double, 3> costly_terms(const Component& c, const IdealSeries& is, long double T) {
  long double cp = 0.0L, h = 0.0L, s = 0.0L;
  const long double TR = T / is.TRED;
  for (int k = 0; k < c.NCP0; ++k) {
    const long double a = c.CP0A[k], b = c.CP0B[k], theta = c.CP0C[k];
    if (a == PLANCK_EINSTEIN) {
      const long double x = theta / T;
      const long double em1 = std::expm1(x);
      if (x < 300.0L) cp += b * x * x * (em1 + 1.0L) / (em1 * em1);
      h += b * theta / em1;
      s += b * (x / em1 - std::log1p(-1.0L / (em1 + 1.0L)));
    } else if (a < PLANCK_EINSTEIN && !integer_power(c.CP0A[k])) {
      const long double p = std::pow(TR, a);
      cp += b * p;
      h += b * is.TRED * (p * TR) / (a + 1.0L);
      s += b * p / a;
    }
  }
  const long double f = unit_factor(c);
  return {cp * f, h * f, s * f};
}

// The sums of the magnitudes of the terms of the direct evaluation at T:
// the scale of its rounding, larger than the value where terms of
// opposite sign cancel.
std::array<double, 3> term_magnitudes(const Component& c, const IdealSeries& is, double T) {
  double cp = 0.0, h = 0.0, s = 0.0;
  const double TR = T / is.TRED;
  for (int k = 0; k < c.NCP0; ++k) {
    const double a = c.CP0A[k], b = c.CP0B[k], theta = c.CP0C[k];
    if (a == PLANCK_EINSTEIN) {
      const double x = theta / T;
      const double em1 = std::expm1(x);
      if (x < 300.0) cp += std::fabs(b * x * x * (em1 + 1.0) / (em1 * em1));
      h += std::fabs(b * theta / em1);
      s += std::fabs(b * (x / em1 - std::log1p(-1.0 / (em1 + 1.0))));
    } else if (a == ENTHALPY_CONSTANT) {
      h += std::fabs(b);
    } else if (a == ENTROPY_CONSTANT) {
      s += std::fabs(b);
    } else if (a < PLANCK_EINSTEIN) {
      const double p = std::pow(TR, a);
      cp += std::fabs(b * p);
      h += std::fabs(a == -1.0 ? b * is.TRED * std::log(T) : b * is.TRED * (p * TR) / (a + 1.0));
      s += std::fabs(a == 0.0 ? b * std::log(T) : b * p / a);
    }
  }
  const double f = std::fabs(unit_factor(c));
  return {cp * f, h * f, s * f};
}

// The three series of one piece at x in [-1, 1], by Clenshaw's recurrence.
void add_clenshaw(const double* a, double x, double& cp, double& h, double& s) {
  const double x2 = 2.0 * x;
  double b1c = 0.0, b2c = 0.0, b1h = 0.0, b2h = 0.0, b1s = 0.0, b2s = 0.0;
  for (int k = N - 1; k >= 1; --k) {
    const double* ak = a + 3 * k;
    const double bc = ak[0] + x2 * b1c - b2c;
    const double bh = ak[1] + x2 * b1h - b2h;
    const double bs = ak[2] + x2 * b1s - b2s;
    b2c = b1c, b1c = bc;
    b2h = b1h, b1h = bh;
    b2s = b1s, b1s = bs;
  }
  cp += a[0] + x * b1c - b2c;
  h += a[1] + x * b1h - b2h;
  s += a[2] + x * b1s - b2s;
}

std::array<double, 3> series_at(const IdealSeries& is, double T) {
  const double y = std::log(T);
  double cp = 0.0, h = is.CONST_H + is.LNT_H * y, s = is.CONST_S + is.LNT_S * y;
  const double TR = T / is.TRED;
  for (std::int32_t e = 0; e < is.NEXACT; ++e) {
    const auto u = static_cast<std::size_t>(e);
    const double p = ipow(TR, is.EXACT_P[u]);
    cp += is.EXACT_CP[u] * p;
    h += is.EXACT_H[u] * (p * TR);
    s += is.EXACT_S[u] * p;
  }
  const double v = (y - is.YLO) * is.SCALE;  // 0 .. NPIECE
  std::int32_t i = static_cast<std::int32_t>(v);
  if (i < 0) i = 0;
  if (i >= is.NPIECE) i = is.NPIECE - 1;
  const double x = 2.0 * (v - i) - 1.0;
  add_clenshaw(is.COEF.data() + static_cast<std::size_t>(3 * N) * static_cast<std::size_t>(i), x, cp, h, s);
  return {cp, h, s};
}

// Chebyshev interpolation of the costly terms on piece i: values at the N
// Chebyshev nodes of the first kind, everything in extended precision.
void fit_piece(const Component& c, IdealSeries& is, std::int32_t i, const long double (&cosines)[N][N]) {
  long double f[N][3];
  for (int j = 0; j < N; ++j) {
    const long double x = cosines[1][j];
    const long double y = is.YLO + (i + 0.5L * (x + 1.0L)) / is.SCALE;
    const std::array<long double, 3> v = costly_terms(c, is, std::exp(y));
    for (int m = 0; m < 3; ++m) f[j][m] = v[static_cast<std::size_t>(m)];
  }
  double* a = is.COEF.data() + static_cast<std::size_t>(3 * N) * static_cast<std::size_t>(i);
  for (int k = 0; k < N; ++k) {
    for (int m = 0; m < 3; ++m) {
      long double sum = 0.0L;
      for (int j = 0; j < N; ++j) sum += f[j][m] * cosines[k][j];
      a[3 * k + m] = static_cast<double>((k == 0 ? 1.0L : 2.0L) * sum / N);
    }
  }
}

// The largest deviation of the series from the direct evaluation on 4 N
// points of each piece (its ends included), relative to the value or,
// where that is larger, to the rounding scale of the direct sum.
double largest_deviation(const Component& c, const IdealSeries& is) {
  double worst = 0.0;
  const int points = 4 * N;
  for (std::int32_t i = 0; i < is.NPIECE; ++i) {
    for (int j = 0; j <= points; ++j) {
      double T = std::exp(is.YLO + (i + static_cast<double>(j) / points) / is.SCALE);
      T = std::fmin(std::fmax(T, is.TLO), is.THI);
      const std::array<double, 3> direct = term_integrals(c, T, true);
      const std::array<double, 3> series = series_at(is, T);
      const std::array<double, 3> size = term_magnitudes(c, is, T);
      for (std::size_t m = 0; m < 3; ++m) {
        const double d = std::fabs(series[m] - direct[m]) / std::fmax(std::fabs(direct[m]), size[m]);
        if (!(d <= worst)) worst = d;  // NaN counts as the worst
      }
    }
  }
  return worst;
}

}  // namespace

void prepare_ideal_series(FluidStore& fs) {
  Component& c = fs.comp();
  IdealSeries& is = c.ideal_series;
  is.reset();
  if (c.ICP0 < 1 || c.ICP0 > 7 || c.NCP0 < 0 || c.NCP0 > MAX_CP0_TERMS) return;
  is.TLO = c.TTRP > 0.0 ? std::fmin(c.TMIN, c.TTRP) : c.TMIN;
  is.THI = c.TMAX;
  if (!(is.TLO > 0.0) || !(is.THI > is.TLO)) return;
  // Without a costly term the direct evaluation is as cheap as the series.
  if (split_terms(c, is) == 0) return;
  is.KEY = key_of(c);
  is.YLO = std::log(is.TLO);
  long double cosines[N][N];  // cos(k theta_j) at the nodes theta_j
  for (int k = 0; k < N; ++k)
    for (int j = 0; j < N; ++j) cosines[k][j] = std::cos(k * std::numbers::pi_v<long double> * (j + 0.5L) / N);
  const double width = std::log(is.THI) - is.YLO;
  for (std::int32_t pieces = 1; pieces <= MAX_PIECES; pieces *= 2) {
    is.NPIECE = pieces;
    is.SCALE = pieces / width;
    is.COEF.assign(static_cast<std::size_t>(3 * N) * static_cast<std::size_t>(pieces), 0.0);
    for (std::int32_t i = 0; i < pieces; ++i) fit_piece(c, is, i, cosines);
    if (largest_deviation(c, is) <= IDEAL_SERIES_TOLERANCE) {
      is.BUILT = true;
      return;
    }
  }
  is.reset();
}

bool ideal_series_sums(const Component& c, double T, std::array<double, 3>& out) {
  const IdealSeries& is = c.ideal_series;
  if (!is.BUILT || !(T >= is.TLO && T <= is.THI) || !key_matches(c, is.KEY)) return false;
  out = series_at(is, T);
  return true;
}

}  // namespace norvante
