// Two polynomial forms of the residual Helmholtz energy that keep the term
// list and the per-state result cache of the standard form but read the
// term columns differently:
//
//  * the switched polynomial (EOS type 5): CN delta^DI tau^TJ, where the
//    gamma column carries a region code and terms coded 1000..1006 count
//    only inside their region of the (delta, tau) plane;
//  * the logarithmic polynomial (EOS type 4): CN rho^DI P(theta, TJ) in
//    the mass density rho (g/cm3) and theta = 500/T - 1.2333498, with the
//    sign of theta kept on odd powers, plus CN(NTERM+1) ln(rho).

#include <cmath>
#include <cstdlib>
#include <string>

#include "eos/powers.hpp"
#include "eos/residual.hpp"
#include "store/stop.hpp"

namespace norvante {

namespace {

// Region boundaries of the switched form, fixed per fluid.
struct RegionBounds {
  double DL1, DH1, DS1;  // band 1: lower and upper delta bound, delta split
  double DL2, DH2, DS2;  // window 2: lower and upper delta bound, delta split
  double TH2, TL2;       // window 2: upper and lower tau bound
};

constexpr RegionBounds XENON_BOUNDS = {0.36902710795402527, 2.115900993347168,  1.0131869316101074,
                                       0.556816041469574,   1.351643681526184,  1.00226891040802,
                                       1.0172940492630005,  0.852514922618866};
constexpr RegionBounds KRYPTON_BOUNDS = {0.372273325920105,  2.1345138549804688, 1.0220996141433716,
                                         0.561714231967926,  1.3635337352752686, 1.0110855102539062,
                                         1.0309277772903442, 0.8771929740905762};

// Only these two fluids have a switched equation; any other name ends the
// run (on the console only, as the message of a data error; the reader
// refuses such a file first).  Column 1 of the message is carriage control.
const RegionBounds& region_bounds(const Component& c) {
  if (c.FLNAME == "Xenon") return XENON_BOUNDS;
  if (c.FLNAME == "Krypton") return KRYPTON_BOUNDS;
  throw Stop(" UNRECOGNIZED FLUID");
}

// Whether a term with region code r >= 1000 counts at (delta, tau).
bool in_region(long r, const RegionBounds& b, double delta, double tau) {
  if (b.DL1 < delta && delta < b.DH1) {
    if (r == 1000 && delta <= b.DS1) return true;
    if (r == 1001 && delta > b.DS1) return true;
    if (r == 1002 && (delta <= b.DS2 || tau <= 1.0)) return true;
    if (r == 1003 && delta > b.DS2 && tau > 1.0) return true;
  }
  if (r == 1004 && delta >= b.DH1 && tau < 1.0) return true;
  if (b.DL2 < delta && delta < b.DH2 && b.TL2 < tau && tau < b.TH2) {
    if (r == 1005 && delta <= b.DS2) return true;
    if (r == 1006 && delta > b.DS2) return true;
  }
  return false;
}

bool state_changed(const FluidStore& fs, double TAU, double DEL) {
  const ResidualCache& rc = fs.residual_cache;
  return DEL != rc.DELOLD || TAU != rc.TAUOLD || fs.ICOMP != rc.ICOMPOLD;
}

void remember_state(FluidStore& fs, double TAU, double DEL) {
  ResidualCache& rc = fs.residual_cache;
  rc.DERFLG = "0000000000000000";
  rc.DELOLD = DEL;
  rc.TAUOLD = TAU;
  rc.ICOMPOLD = fs.ICOMP;
  rc.SETOK = false;  // these forms have no shared pass
}

void check_orders(FluidStore& fs, int IDEL, int ITAU) {
  if (IDEL < 0 || IDEL > 3) fs.stop(" *** FUNDEQ: IDEL IS OUT OF RANGE ***");
  if (ITAU < 0 || ITAU > 3) fs.stop(" *** FUNDEQ: ITAU IS OUT OF RANGE ***");
}

std::size_t result_slot(int IDEL, int ITAU) { return static_cast<std::size_t>(4 * IDEL + ITAU); }

// The cached result of (IDEL, ITAU) at the current state, if summed before.
bool cached_result(const FluidStore& fs, int IRES, std::size_t slot, double& RES) {
  const ResidualCache& rc = fs.residual_cache;
  if (IRES == 0 || rc.DERFLG[slot] != '1') return false;
  RES = rc.RESC[slot];
  return true;
}

double store_result(FluidStore& fs, std::size_t slot, double RES) {
  fs.residual_cache.RESC[slot] = RES;
  fs.residual_cache.DERFLG[slot] = '1';
  return RES;
}

// theta^t with the sign of theta kept when t is odd (a remainder of 1
// after division by 2, with the sign of t); |theta|^t otherwise.
double signed_power(double theta, double t) {
  const double magnitude = std::pow(std::fabs(theta), t);
  const double sign = std::signbit(theta) ? -1.0 : 1.0;
  return std::fmod(t, 2.0) == 1.0 ? sign * magnitude : magnitude;
}

// Temperatures of the logarithmic form: theta = 500/T - 1.2333498 and
// q = theta T/500, so that tau d theta/d tau = theta/q.
constexpr double THETA_SCALE = 500.0;
constexpr double THETA_SHIFT = 1.2333498;
constexpr double Q_FACTOR = 0.0024666996;  // THETA_SHIFT / THETA_SCALE

// delta^n d^n ln(rho)/d delta^n.
double scaled_log_derivative(double rho, int n) {
  switch (n) {
    case 0: return std::log(rho);
    case 1: return 1.0;
    case 2: return -1.0;
    default: return 2.0;
  }
}

}  // namespace

bool has_switched_regions(const Component& c) { return c.FLNAME == "Xenon" || c.FLNAME == "Krypton"; }

double FUNDSIFNER(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL) {
  fs.IERR = 0;
  ResidualCache& rc = fs.residual_cache;
  const Component& c = fs.comp();
  if (state_changed(fs, TAU, DEL)) {
    const double ln_delta = std::log(DEL), ln_tau = std::log(TAU);
    for (int k = 0; k < c.NTERM; ++k) {
      rc.EXPA[k] = 0.0;
      rc.EXPT[k] = std::exp(c.DI[k] * ln_delta + c.TJ[k] * ln_tau);
    }
    remember_state(fs, TAU, DEL);
  }
  check_orders(fs, IDEL, ITAU);
  const std::size_t slot = result_slot(IDEL, ITAU);
  double RES = 0.0;
  if (cached_result(fs, IRES, slot, RES)) return RES;

  for (int k = 0; k < c.NTERM; ++k) rc.TERMD[k] = rc.EXPT[k] * falling(c.DI[k], IDEL) * falling(c.TJ[k], ITAU);
  if (IRES == 0) return 0.0;

  const RegionBounds& bounds = region_bounds(c);
  for (int k = 0; k < c.NTERM; ++k) {
    const long r = std::lround(c.GAM[k]);
    if (r < 1000 || in_region(r, bounds, DEL, TAU)) RES += c.CN[k] * rc.TERMD[k];
  }
  return store_result(fs, slot, RES);
}

double FUNDNH3(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL) {
  fs.IERR = 0;
  ResidualCache& rc = fs.residual_cache;
  const Component& c = fs.comp();
  const int LOG_TERM = c.NTERM;  // the slot after the last term
  const double rho = DEL * c.DC * c.WM / 1000.0;
  if (state_changed(fs, TAU, DEL)) {
    const double theta = THETA_SCALE * TAU / c.TC - THETA_SHIFT;
    for (int k = 0; k < c.NTERM; ++k) {
      rc.EXPA[k] = 0.0;
      rc.EXPT[k] = std::pow(rho, c.DI[k]) * signed_power(theta, c.TJ[k]);
    }
    rc.EXPA[LOG_TERM] = 0.0;
    rc.EXPT[LOG_TERM] = std::log(rho);
    rc.TERMD[LOG_TERM] = 0.0;
    remember_state(fs, TAU, DEL);
  }
  check_orders(fs, IDEL, ITAU);
  const std::size_t slot = result_slot(IDEL, ITAU);
  double RES = 0.0;
  if (cached_result(fs, IRES, slot, RES)) return RES;

  const double q = 1.0 - Q_FACTOR * c.TC / TAU;
  const double q_power = std::pow(q, ITAU);
  for (int k = 0; k < c.NTERM; ++k) {
    rc.TERMD[k] = rc.EXPT[k] * falling(c.DI[k], IDEL) * falling(c.TJ[k], ITAU) / q_power;
  }
  rc.TERMD[LOG_TERM] = ITAU == 0 ? scaled_log_derivative(rho, IDEL) : 0.0;
  if (IRES == 0) return 0.0;

  for (int k = 0; k <= LOG_TERM; ++k) RES += c.CN[k] * rc.TERMD[k];
  return store_result(fs, slot, RES);
}

}  // namespace norvante
