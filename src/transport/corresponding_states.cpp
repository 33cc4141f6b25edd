#include "transport/corresponding_states.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "eos/ideal_part.hpp"
#include "eos/residual.hpp"
#include "fluid/reference_file.hpp"
#include "store/stop.hpp"
#include "transport/critical_enhancement.hpp"
#include "transport/hydrogen_transport.hpp"
#include "transport/transport_properties.hpp"

namespace norvante {

namespace {

// The Eucken factor of the internal part, the value of the modified Eucken
// correlation (Ely and Hanley 1983), -.
constexpr double EUCKEN_FACTOR = 1.32;

// Newton on the conformal state: at most this many steps, each step in
// ln T0 and ln D0 at most MAX_STEP (a factor e^0.5), done when both steps
// are below STEP_TOLERANCE.
constexpr int MAX_ITERATIONS = 100;
constexpr double MAX_STEP = 0.5;
constexpr double STEP_TOLERANCE = 1e-12;

// Below this reduced density the shape factors f and h are those of the
// state at (T, LOWEST_MATCHED_DENSITY * DC).  As D goes to 0 both conformal
// equations become the second virial coefficient and their difference the
// third, so that h follows the ratio of the two fluids' second virial
// coefficients: near their Boyle temperatures a ratio of small numbers
// (carbon monoxide on nitrogen at 300 K: h = 1.05 matched at DC/2, 1.21 at
// DC/1000, against 1.03 from the critical densities; fluorine has no
// solution below DC/10).  The shape-factor functions of Ely and Hanley
// (1981) are held constant beyond twice the critical volume likewise.
constexpr double LOWEST_MATCHED_DENSITY = 0.5;

// The AIRTRANS fluids: dilute-gas viscosity, viscosity, and the
// conductivity less its internal part and its critical enhancement.
ReferenceTransport nitrogen_or_argon(FluidStore& reference, double T0, double D0) {
  const AirTransportParts p = AIRTRANS_parts(reference, T0, D0);
  return {p.ETA0, p.ETA, p.LT, p.LT + p.LR};
}

// Hydrogen: its conductivity correlation gives the dilute gas whole, so
// the translational part is taken as the Chapman-Enskog 15/4 R eta0/M of
// its dilute-gas viscosity (as AIRTRANS forms it), with the residual part
// of the correlation as the background.
ReferenceTransport hydrogen(FluidStore& reference, double T0, double D0) {
  const double eta0 = hydrogen_viscosity_dilute(T0);           // Pa s
  const double R = 1000.0 * reference.comp().R;                // J/(mol K)
  const double dilute = 3.75e6 * R * eta0 / reference.comp().WM;  // mW/(m K)
  return {eta0, eta0 + hydrogen_viscosity_residual(T0, D0), dilute, dilute + hydrogen_conductivity_residual(T0, D0)};
}

// The mass and size factors of viscosity and conductivity, -.
struct MappingFactors {
  double viscosity = 0, conductivity = 0;
};

MappingFactors mapping_factors(const ConformalState& s, double M, double M0) {
  const double size = std::sqrt(s.f) * std::pow(s.h, -2.0 / 3.0);
  return {std::sqrt(M / M0) * size, std::sqrt(M0 / M) * size};
}

// A keyboard nobody may ask: the reference file is a shipped one.
struct NoKeyboard : LineSource {
  std::string read_line() override { throw Stop("no file name to ask for"); }
};

// The scaled residual derivatives delta^m tau^n d^(m+n) alpha_r of the
// active fluid at (T, D) that the conformal equations need.
struct Residual {
  double a = 0;    // alpha_r
  double d = 0;    // delta alpha_r,delta  (Z - 1)
  double t = 0;    // tau alpha_r,tau
  double dd = 0;   // delta^2 alpha_r,delta,delta
  double dt = 0;   // delta tau alpha_r,delta,tau
};

Residual residual(FluidStore& fs, double T, double D) {
  const Component& c = fs.comp();
  const double tau = c.TC / T, delta = D / c.DC;
  return {FUNDEQ(fs, 1, 0, 0, tau, delta), FUNDEQ(fs, 1, 0, 1, tau, delta), FUNDEQ(fs, 1, 1, 0, tau, delta),
          FUNDEQ(fs, 1, 0, 2, tau, delta), FUNDEQ(fs, 1, 1, 1, tau, delta)};
}

// Ideal-gas isobaric heat capacity of the active fluid, J/(mol K):
// Cp0/R = 1 - tau^2 d2 alpha_0/d tau2 (any density).
double ideal_cp(FluidStore& fs, double T) {
  const Component& c = fs.comp();
  const double tau = c.TC / T;
  return 1000.0 * c.R * (1.0 - tau * tau * DALP02(fs, tau, 1.0));
}

}  // namespace

const ReferenceFluid NITROGEN_REFERENCE = {"Nitrogen", nitrogen_or_argon};
const ReferenceFluid ARGON_REFERENCE = {"Argon", nitrogen_or_argon};
const ReferenceFluid HYDROGEN_REFERENCE = {"Hydrogen", hydrogen};

FluidStore& reference_store(FluidStore& fs, const ReferenceFluid& ref) {
  // One store per reference file and thread: the stores hold the caches of
  // their evaluations, so threads must not share them.
  thread_local std::map<std::string_view, std::unique_ptr<FluidStore>> stores;
  std::unique_ptr<FluidStore>& slot = stores[ref.file];
  if (!slot) {
    auto store = std::make_unique<FluidStore>();
    NoKeyboard keyboard;
    try {
      READREF(*store, 1, std::string(ref.file), keyboard, ReferenceSearch::InstallationOnly);
    } catch (const Stop&) {
      fs.stop(" *** TRANSPORT: THE REFERENCE FLUID FILE " + std::string(ref.file) + " CANNOT BE LOADED ***");
    }
    store->MSGON = false;
    slot = std::move(store);
  }
  return *slot;
}

ConformalState conformal_state(FluidStore& fs, FluidStore& reference, double T, double D) {
  const Residual target = residual(fs, T, D);
  // Start from the ratios of the critical constants.
  const Component& c = fs.comp();
  const Component& c0 = reference.comp();
  double lnT0 = std::log(T * c0.TC / c.TC), lnD0 = std::log(D * c0.DC / c.DC);
  ConformalState s;
  for (int i = 0; i < MAX_ITERATIONS; ++i) {
    const Residual r = residual(reference, std::exp(lnT0), std::exp(lnD0));
    // g1 = alpha_r0 - alpha_r, g2 = Z0 - Z and their derivatives in
    // (ln T0, ln D0): d/d ln T = -tau d/d tau, d/d ln D = delta d/d delta.
    const double g1 = r.a - target.a, g2 = r.d - target.d;
    const double j11 = -r.t, j12 = r.d;
    const double j21 = -r.dt, j22 = r.d + r.dd;
    const double det = j11 * j22 - j12 * j21;
    if (!(det != 0.0) || !std::isfinite(det)) break;
    double dT = -(g1 * j22 - g2 * j12) / det;
    double dD = -(j11 * g2 - j21 * g1) / det;
    const double longest = std::max(std::fabs(dT), std::fabs(dD));
    if (longest > MAX_STEP) {
      dT *= MAX_STEP / longest;
      dD *= MAX_STEP / longest;
    }
    lnT0 += dT;
    lnD0 += dD;
    if (longest < STEP_TOLERANCE) {
      s.converged = true;
      break;
    }
  }
  // Without a solution the fluids are taken as simply corresponding, at
  // the ratios of their critical constants.
  if (!s.converged) {
    lnT0 = std::log(T * c0.TC / c.TC);
    lnD0 = std::log(D * c0.DC / c.DC);
  }
  s.T0 = std::exp(lnT0);
  s.D0 = std::exp(lnD0);
  s.f = T / s.T0;
  s.h = s.D0 / D;
  return s;
}

MappedTransport mapped_transport(FluidStore& fs, const ReferenceFluid& ref, double T, double D) {
  FluidStore& reference = reference_store(fs, ref);
  const double M = fs.comp().WM, M0 = reference.comp().WM;  // g/mol
  MappedTransport m;

  // The dilute gas at T, and the state: matched at (T, D) itself from the
  // lowest matched density up.  Below TC the states at that density lie
  // inside the two-phase region, where the equations describe no fluid:
  // the dilute gas takes the factors matched at TC.
  const Component& c = fs.comp();
  const double D_low = LOWEST_MATCHED_DENSITY * c.DC;
  ConformalState dilute = conformal_state(fs, reference, std::max(T, c.TC), D_low);
  dilute.T0 = T / dilute.f;
  m.state = D > D_low ? conformal_state(fs, reference, T, D) : dilute;
  m.state.D0 = m.state.h * D;
  const ReferenceTransport r0 = ref.correlation(reference, dilute.T0, 0.0);
  const ReferenceTransport r = ref.correlation(reference, m.state.T0, m.state.D0);
  const MappingFactors F0 = mapping_factors(dilute, M, M0), F = mapping_factors(m.state, M, M0);

  // Dilute gas plus the reference's density-dependent part at the
  // conformal state, each with its own factors.
  m.dilute_viscosity = r0.dilute_viscosity * F0.viscosity;
  m.viscosity = m.dilute_viscosity + (r.viscosity - r.dilute_viscosity) * F.viscosity;
  m.translational_conductivity =
      r0.dilute_translational_conductivity * F0.conductivity +
      (r.translational_conductivity - r.dilute_translational_conductivity) * F.conductivity;

  // Modified Eucken: Pa s * J/(mol K) / (g/mol) is kW/(m K).
  const double R = 1000.0 * c.R;  // J/(mol K)
  m.internal_conductivity = 1.0e6 * EUCKEN_FACTOR * m.dilute_viscosity * (ideal_cp(fs, T) - 2.5 * R) / M;

  CriticalEnhancementParameters p;
  p.Tc = c.TC;
  p.Dc = c.DC;
  p.Pc = c.PC;
  m.critical_enhancement = critical_enhancement(fs, p, T, D, m.viscosity);
  m.conductivity = m.internal_conductivity + m.translational_conductivity + m.critical_enhancement;
  return m;
}

double viscosity_mapped_on_nitrogen(FluidStore& fs, double T, double D) {
  return mapped_transport(fs, NITROGEN_REFERENCE, T, D).viscosity;
}
double conductivity_mapped_on_nitrogen(FluidStore& fs, double T, double D) {
  return mapped_transport(fs, NITROGEN_REFERENCE, T, D).conductivity;
}
double viscosity_mapped_on_argon(FluidStore& fs, double T, double D) {
  return mapped_transport(fs, ARGON_REFERENCE, T, D).viscosity;
}
double conductivity_mapped_on_argon(FluidStore& fs, double T, double D) {
  return mapped_transport(fs, ARGON_REFERENCE, T, D).conductivity;
}
double viscosity_mapped_on_hydrogen(FluidStore& fs, double T, double D) {
  return mapped_transport(fs, HYDROGEN_REFERENCE, T, D).viscosity;
}
double conductivity_mapped_on_hydrogen(FluidStore& fs, double T, double D) {
  return mapped_transport(fs, HYDROGEN_REFERENCE, T, D).conductivity;
}

}  // namespace norvante
