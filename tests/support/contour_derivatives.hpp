#pragma once
// Independent reference derivatives for the equation-of-state suites.
//
// Scaled partial derivatives x^m y^n d^(m+n) f / dx^m dy^n (m <= M, n <= 3)
// of a function analytic around (x, y), from its values on circles of radii
// rx, ry in the complex plane: by Cauchy's integral formula the Taylor
// coefficients are the discrete Fourier coefficients of these samples.  It
// is a difference scheme with complex nodes whose rounding error, unlike
// that of real-axis differences, does not grow with the order, so even the
// sixth delta derivative comes out to about 1e-13.  The radii must stay
// inside the distance to the nearest singularity.

#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>

namespace norvante::testing_support {

using LD = long double;
using Complex = std::complex<LD>;

template <int M>
using DerivativeTable = std::array<std::array<LD, 4>, M + 1>;

template <int M>
DerivativeTable<M> scaled_derivatives(const std::function<Complex(Complex, Complex)>& f, LD x, LD y, LD rx, LD ry,
                                      int points = 64) {
  const LD pi = std::numbers::pi_v<LD>;
  std::array<std::array<Complex, 4>, M + 1> c{};
  for (int j = 0; j < points; ++j) {
    const LD a = 2 * pi * j / points;
    for (int k = 0; k < points; ++k) {
      const LD b = 2 * pi * k / points;
      const Complex v = f(x + std::polar(rx, a), y + std::polar(ry, b));
      for (int m = 0; m <= M; ++m)
        for (int n = 0; n <= 3; ++n) c[m][n] += v * std::polar(1.0L, -(m * a + n * b));
    }
  }
  DerivativeTable<M> out{};
  LD mfact = 1;
  for (int m = 0; m <= M; ++m) {
    if (m > 0) mfact *= m;
    LD nfact = 1;
    for (int n = 0; n <= 3; ++n) {
      if (n > 0) nfact *= n;
      out[m][n] = c[m][n].real() / (static_cast<LD>(points) * points) * mfact * nfact * std::pow(x / rx, m) *
                  std::pow(y / ry, n);
    }
  }
  return out;
}

}  // namespace norvante::testing_support
