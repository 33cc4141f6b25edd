// The Martin-Hou form (EOS type 2): a pressure-explicit equation
//
//   P = R'T/w + sum over i = 2..8 of f_i(T)/w^i + f_1(T) exp(-beta v),
//
// with w = v - b, v the volume per unit of the form's density
// rho' = D * MHA11 and R' = R/MHA11, and temperature functions
// f_i = MHJ0(i) + MHJ1(i) T + MHL1(i) exp(-k T/TC).  Every derivative is
// taken from the one residual Helmholtz energy of that pressure,
//
//   alpha_r = ln v - ln w + [sum over i = 2..8 of f_i/((i-1) w^(i-1))
//             + f_1 exp(-beta v)/beta] / (R'T),
//
// so that pressure, energies and heat capacities belong to one function.
// The exponential term is left out where beta v is 0 (no such term) or
// 250 and more (where it has vanished).

#include <cmath>

#include "eos/residual.hpp"

namespace norvante {

namespace {

constexpr double EXPONENT_LIMIT = 250.0;

// A function of v and its first three v derivatives.
struct VolumeJet {
  double f, d1, d2, d3;
};

// delta^n d^n/d delta^n of the function, with v proportional to 1/delta.
double scaled_by_delta(const VolumeJet& j, double v, int n) {
  switch (n) {
    case 0: return j.f;
    case 1: return -v * j.d1;
    case 2: return 2.0 * v * j.d1 + v * v * j.d2;
    default: return -6.0 * v * j.d1 - 6.0 * v * v * j.d2 - v * v * v * j.d3;
  }
}

// The volume factor of the power term of f_i: w^-(i-1)/(i-1).
VolumeJet power_volume(double w, int i) {
  const double k = i - 1;
  const double wk = std::pow(w, -k);
  return {wk / k, -wk / w, (k + 1.0) * wk / (w * w), -(k + 1.0) * (k + 2.0) * wk / (w * w * w)};
}

// tau^m d^m/d tau^m of tau f_i(tau), m = 0..3, with E = exp(-k/tau).
double temperature_part(const FluidStore& fs, std::size_t slot, double TAU, int m) {
  const double TC = fs.comp().TC;
  const double k = fs.MHGAM;
  const double J0 = fs.MHJ0[slot], J1 = fs.MHJ1[slot], L1 = fs.MHL1[slot];
  const double E = std::exp(-k / TAU);
  switch (m) {
    case 0: return J0 * TAU + J1 * TC + L1 * TAU * E;
    case 1: return TAU * (J0 + L1 * E * (1.0 + k / TAU));
    case 2: return L1 * E * k * k / TAU;
    default: return L1 * E * k * k * (k / (TAU * TAU) - 3.0 / TAU);
  }
}

}  // namespace

double FUNDMH(FluidStore& fs, int /*IRES*/, int ITAU, int IDEL, double TAU, double DEL) {
  fs.IERR = 0;
  const bool defined = IDEL >= 0 && IDEL <= 3 && ITAU >= 0 && ITAU <= 3 && !(IDEL == 0 && ITAU == 3);
  if (!defined) fs.stop(" *** FUNDMH: IDEL OR ITAU IS OUT OF RANGE ***");
  const Component& c = fs.comp();
  const double rho = DEL * c.DC * fs.MHA11;
  const double v = 1.0 / rho, w = v - fs.MHA10;
  const double R_form = c.R / fs.MHA11;
  const double scale = 1.0 / (R_form * c.TC);  // tau/(R'T) = 1/(R' TC)

  double RES = 0.0;
  if (ITAU == 0) {
    const VolumeJet ideal_part = {std::log(v) - std::log(w), 1.0 / v - 1.0 / w, 1.0 / (w * w) - 1.0 / (v * v),
                                  2.0 / (v * v * v) - 2.0 / (w * w * w)};
    RES = scaled_by_delta(ideal_part, v, IDEL);
  }
  for (int i = 2; i <= MAX_MH_TERMS; ++i) {
    const auto slot = static_cast<std::size_t>(i - 1);
    RES += scale * temperature_part(fs, slot, TAU, ITAU) * scaled_by_delta(power_volume(w, i), v, IDEL);
  }
  const double beta = fs.MHA12;
  const double s = beta * v;
  if (s != 0.0 && s < EXPONENT_LIMIT) {
    const double e = std::exp(-s);
    const VolumeJet exponential = {e / beta, -e, beta * e, -beta * beta * e};
    RES += scale * temperature_part(fs, 0, TAU, ITAU) * scaled_by_delta(exponential, v, IDEL);
  }
  return RES;
}

}  // namespace norvante
