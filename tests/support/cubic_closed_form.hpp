#pragma once
// The two generalized cubic equations written out from their definitions,
// for the suites that check the cubic forms and the cubic reference files:
// P = R T/(v - b) - a(T)/(v^2 + u b v + w b^2) with Peng-Robinson (u = 2,
// w = -1) or Soave-Redlich-Kwong (u = 1, w = 0) constants.

#include <cmath>
#include <complex>

#include "store/fluid_store.hpp"

namespace norvante::testing_support {

struct Cubic {
  long double R, TC, b, ac, kappa;
  bool peng_robinson;
};

// The constants of the form named by the slot's EOS type, from its TC, PC,
// R and acentric factor; `srk_factor` is the 1.574 of the SRK kappa.
inline Cubic cubic_of(const Component& c, long double srk_factor = 1.5740000009536743L) {
  const long double R = c.R, TC = c.TC, PC = c.PC, w = c.ACF;
  if (c.IEOS == 10) {
    return {R, TC, 0.0778L * R * TC / PC, 0.45724L * R * R * TC * TC / PC,
            0.37464L + 1.54226L * w - 0.26992L * w * w, true};
  }
  return {R,    TC, 0.08664L * R * TC / PC, 0.42748L * R * R * TC * TC / PC, 0.48L + srk_factor * w - 0.176L * w * w,
          false};
}

// a(T) = a_c (1 + kappa (1 - sqrt(T/TC)))^2.
template <class Number>
Number attraction(const Cubic& k, Number T) {
  const Number s = 1.0L + k.kappa * (1.0L - std::sqrt(T / k.TC));
  return k.ac * s * s;
}

// The pressure (MPa) at T (K) and density D (mol/dm3).
template <class Number>
Number cubic_pressure(const Cubic& k, long double T, Number D) {
  const Number v = 1.0L / D;
  const Number denominator = k.peng_robinson ? v * v + 2.0L * k.b * v - k.b * k.b : v * (v + k.b);
  return k.R * T / (v - k.b) - attraction(k, T) / denominator;
}

}  // namespace norvante::testing_support
