#include "phase/temperature_solver.hpp"

#include <algorithm>
#include <cmath>

#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "phase/root_finder.hpp"
#include "phase/saturation.hpp"
#include "phase/saturation_inverse.hpp"

namespace norvante {

namespace {

// Melting pressure (MPa) at T.
double melting_pressure_at(FluidStore& fs, double T) {
  double P = 0.0;
  P2PEQ(fs, 3, T, P);
  return P;
}

// The lowest temperature (K) at which the isochore D is a fluid state: TMIN
// when the isochore starts below the melting pressure there, else the
// temperature at which it leaves the melting line (P(T, D) = melting
// pressure, between TMIN and TMLT, where the melting pressure is PMAX and
// D <= DMLT lies below it).  Below that temperature the equation of state
// is extrapolated into the solid, and along dense isochores of the quantum
// fluids its entropy there falls with rising temperature (negative Cv), so
// TMIN would not bracket the fluid's root.
double lowest_fluid_temperature(FluidStore& fs, double D) {
  const Component& c = fs.comp();
  auto above_melting = [&](double T) { return PFNDA(fs, T, D) - melting_pressure_at(fs, T); };
  if (c.IMELT == 0 || c.TMLT <= c.TMIN || above_melting(c.TMIN) <= 0.0) return c.TMIN;
  const double TOL = 5.0e-10 * std::max(1.0, c.PMAX);
  const double T = safeguarded_root(fs, above_melting, c.TMLT, c.TMIN, TOL);
  const bool found = fs.IERR == 0;
  fs.IERR = 0;
  return found ? T : c.TMIN;
}

// The bracket of P(T, D) = P on an isochore that falls before it rises.
// Below its temperature of maximum density a liquid such as water expands
// on cooling, so (dP/dT) at constant D is negative there: a dense isochore
// starts at TLO above P, falls to a least pressure where dP/dT = 0 and
// rises again, and P is met twice (or not at all) with no sign change
// between the ends.  When both ends lie above P and the least pressure
// lies below it, the upper end moves to that least pressure, so that the
// search finds the lower root, the state nearest to TLO.  Any other
// bracket is left as it is.
void bracket_folded_isochore(FluidStore& fs, double P, double D, double TLO, double& THI) {
  if (!(PFNDA(fs, TLO, D) > P && PFNDA(fs, THI, D) > P)) return;
  if (!(DPDT(fs, TLO, D) < 0.0 && DPDT(fs, THI, D) > 0.0)) return;
  // The least pressure is the search's own business: no message of it.
  const int IERR = fs.IERR;
  const bool messages = fs.MSGON;
  fs.MSGON = false;
  const double T_least = safeguarded_root(fs, [&](double T) { return DPDT(fs, T, D); }, TLO, THI, 1.0e-12);
  const bool found = fs.IERR == 0;
  fs.IERR = IERR;
  fs.MSGON = messages;
  if (found && PFNDA(fs, T_least, D) < P) THI = T_least;
}

}  // namespace

double SOLVEY(FluidStore& fs, double Y, double A, double B, double X, double TOL, PropertyFunction F) {
  return safeguarded_root(fs, [&](double Z) { return F(fs, Z, X) - Y; }, A, B, TOL);
}

double TOFDX(FluidStore& fs, std::string_view NAME, PropertyFunction F, double X, double D) {
  const Component& c = fs.comp();
  // Upper end: along the PMAX isobar for a liquid denser than at (TMAX, PMAX).
  double THI = c.TMAX;
  if (D > c.DTPMAX && c.DMLT != 0.0) {
    THI = c.TMLT + (D - c.DMLT) * (c.TMAX - c.TMLT) / (c.DTPMAX - c.DMLT);
    THI *= 1.1;
    if (F(fs, THI, D) < X) THI = c.TMAX;
    THI = std::min(THI, c.TMAX);
  }
  // Lower end: TMIN, or just below the temperature at which D is saturated,
  // or, for a liquid denser than at the triple point, just below the
  // temperature at which the isochore leaves the melting line.
  double TLO = c.TMIN;
  if (!fs.IDEAL && D >= c.DLTMIN) {
    TLO = std::max(c.TMIN, lowest_fluid_temperature(fs, D) - 5.0e-6);
  } else if (!fs.IDEAL && D < c.DLTMIN && D > c.DVTMIN) {
    const SatDState s = SATD(fs, 0, D);
    TLO = s.T - 5.0e-6;
    const bool enthalpy = NAME == " TOFDH", entropy = NAME == " TOFDS";
    const double HSAT = D > c.DC ? fs.HSATL : fs.HSATV;
    const double SSAT = D > c.DC ? fs.SSATL : fs.SSATV;
    if ((enthalpy && X < HSAT) || (entropy && X < SSAT)) return 0.0;  // two-phase
  }
  // 5e-10 absolute, relative above 0.5; a pressure (MPa) is always sought
  // to 5e-10 of itself, since a dilute vapour's pressure may be far below
  // 5e-10 MPa in all its digits.
  const bool pressure = NAME == " TOFDP";
  if (pressure && !fs.IDEAL) bracket_folded_isochore(fs, X, D, TLO, THI);
  const double TOL = pressure || std::fabs(X) > 0.5 ? 5.0e-10 * std::fabs(X) : 5.0e-10;
  double T = SOLVEY(fs, X, THI, TLO, D, TOL, F);
  if (fs.IERR != 0) T = 0.0;
  ERRORFNC(fs, NAME);
  return T;
}

namespace {

// Whether the root T of P(T, D) = P lies inside the two-phase dome, for a
// liquid density D that is saturated at some temperature.  The search for
// such a density starts 5e-6 K below that temperature, and near the triple
// point the liquid isochore is so steep (MPa/K) that a root in those 5e-6 K
// lies inside the dome by a density difference below the noise of the
// saturated densities.  The pressure tells them apart: a liquid whose
// pressure lies below the saturation (bubble) pressure at its T is inside
// the dome.  A difference within the relative tolerance 5e-10 to which the
// saturated densities are solved at their pressure (DOFPT, DNEWT) counts as
// on the saturation line, that is, outside.  A root below the triple point,
// where no saturation state exists, is no single-phase state of this
// isochore either.
//
// The vapour side needs no such test: its isochore is flatter than the
// saturation curve, so a root in those 5e-6 K lies within 5e-6 K of the
// saturation temperature at its pressure; and at the low pressures of the
// vapour the root is found only to the absolute tolerance of the search, so
// a test there would judge that tolerance rather than the state.
bool liquid_root_inside_dome(FluidStore& fs, double P, double T) {
  const Component& c = fs.comp();
  if (T >= c.TC || P >= c.PC) return false;  // no dome
  if (T < c.TTRP) return true;
  const SatTState sat = SATT(fs, 0, T);
  if (fs.IERR != 0 || sat.DL == 0.0) return false;  // no saturation state to compare with
  return P < sat.PL * (1.0 - 5.0e-10);
}

}  // namespace

double TOFDP(FluidStore& fs, double P, double D) {
  const Component& c = fs.comp();
  if (fs.IDEAL) return P / (c.R * D);
  const double T = TOFDX(fs, " TOFDP", PFNDA, P, D);
  // A density that is saturated at some temperature, whose search starts
  // there (as in TOFDX): a root inside the dome is a two-phase state, T = 0
  // without an error.  A pressure below the isochore's whole bracket (no
  // sign change, although P lies below the isochore's pressure at TMAX,
  // which rises with T) has its root below the saturated end, inside the
  // dome too.
  const bool saturated_density = D < c.DLTMIN && D > c.DVTMIN && !fs.IDEAL;
  if (!saturated_density) return T;
  const bool inside = T != 0.0 ? D >= c.DC && liquid_root_inside_dome(fs, P, T)
                               : fs.IERR == 1 && P < c.PC && P < PFNDA(fs, c.TMAX, D);
  if (inside) {
    fs.IERR = 0;
    return 0.0;
  }
  return T;
}

double TOFDH(FluidStore& fs, double H, double D) { return TOFDX(fs, " TOFDH", HFNDA, H, D); }

double TOFDS(FluidStore& fs, double S, double D) { return TOFDX(fs, " TOFDS", SFNDA, S, D); }

}  // namespace norvante
