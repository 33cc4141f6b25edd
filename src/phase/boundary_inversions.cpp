#include "phase/boundary_inversions.hpp"

#include <cmath>
#include <string>

#include "eos/properties.hpp"

#include "phase/ancillary.hpp"
#include "phase/density_solver.hpp"
#include "phase/root_finder.hpp"
#include "phase/saturation.hpp"

namespace norvante {

namespace {

double ancillary_pressure(FluidStore& fs, int kind, double T) {
  double P = 0.0;
  P2PEQ(fs, kind, T, P);
  return P;
}

}  // namespace

double SOLVE2(FluidStore& fs, double Y, double A, double B, double TOL, int MODE, int IPH, BoundaryFunction F) {
  if (MODE == 3) {
    return safeguarded_root(
        fs,
        [&](double Z) {
          const SatTState s = SATT(fs, 0, Z);
          return (IPH == 1 ? s.DL : s.DV) - Y;
        },
        A, B, TOL);
  }
  return safeguarded_root(fs, [&](double Z) { return F(fs, IPH, Z) - Y; }, A, B, TOL);
}

double TOFP2P(FluidStore& fs, int KIND, double P) {
  const Component& c = fs.comp();
  double TLO = c.TTRP;
  if (c.IPVTYP != 20 && KIND != 3) TLO = c.TTRP - 1.0;
  double THI = c.TC;
  // Distinct bubble and dew lines: the dew line reaches below the triple point.
  if (c.PVTMIN != c.PLTMIN && KIND == 2 && c.PLTMIN < P && P < c.PVTMIN) TLO -= 10.0;
  if (KIND == 3) {
    THI = c.TMAX;
    if (c.IMELT == 0) return c.TMIN;
  }
  const double TOL = std::fabs(P) > 0.5 ? 5.0e-10 * std::fabs(P) : 5.0e-10;
  const double T = SOLVE2(fs, P, THI, TLO, TOL, 0, KIND, ancillary_pressure);
  // The triple point: the saturation pressures at TMIN belong to the two
  // saturation lines only (above TC they are PMAX, a melting pressure too).
  const bool saturation_line = KIND != 3;
  if ((saturation_line && (P == c.PVTMIN || (fs.IERR != 0 && P == c.PTRP) || P == c.PLTMIN)) ||
      (KIND == 3 && P < ancillary_pressure(fs, 3, c.TTRP))) {
    fs.IERR = 0;
    return c.TTRP;
  }
  ERRORFNC(fs, "TOFP2P");
  return fs.IERR != 0 ? c.TTRP : T;
}

}  // namespace norvante

namespace norvante {

namespace {

double ancillary_density(FluidStore& fs, int kind, double T) {
  double D = 0.0;
  D2PEQ(fs, kind, T, D);
  return D;
}

// The boundary state of H2PEQ and S2PEQ: its density and pressure go to
// DHOLD and PHOLD; returns false when there is none (no melting line).
bool boundary_state(FluidStore& fs, int IPHASE, double T, const char* routine) {
  fs.DHOLD = 0.0;
  if (IPHASE < 1 || IPHASE > 3) {
    fs.message(std::string(" ***  ") + routine + ": IPHASE NOT SET TO 1, 2, OR 3 *** ", Echo::ConsoleOnly);
    return false;
  }
  if (IPHASE == 3) {
    if (fs.comp().IMELT == 0) return false;
    fs.DHOLD = ancillary_density(fs, 3, T);
    fs.PHOLD = ancillary_pressure(fs, 3, T);
    return true;
  }
  const SatTState s = SATT(fs, 0, T);
  fs.DHOLD = IPHASE == 1 ? s.DL : s.DV;
  fs.PHOLD = IPHASE == 1 ? s.PL : s.PV;
  return true;
}

}  // namespace

double TOFD2P(FluidStore& fs, int KIND, double D) {
  const Component& c = fs.comp();
  const double TLO = KIND == 3 ? c.TTRP : c.TTRP - 1.0;
  const double THI = KIND == 3 ? TOFP2P(fs, 3, c.PMAX) : c.TC;
  const double TOL = std::fabs(D) > 0.5 ? 5.0e-10 * std::fabs(D) : 5.0e-10;
  const double T = SOLVE2(fs, D, THI, TLO, TOL, 0, KIND, ancillary_density);
  ERRORFNC(fs, "TOFD2P");
  return fs.IERR != 0 ? c.TTRP : T;
}

double H2PEQ(FluidStore& fs, int IPHASE, double T, double unchanged) {
  fs.PHOLD = 0.0;
  const bool melting_without_line = IPHASE == 3 && fs.comp().IMELT == 0;
  if (!boundary_state(fs, IPHASE, T, "H2PEQ")) return melting_without_line ? unchanged : 0.0;
  if (IPHASE == 3) return HFNDA(fs, T, fs.DHOLD);
  return IPHASE == 1 ? fs.HSATL : fs.HSATV;
}

double S2PEQ(FluidStore& fs, int IPHASE, double T, double unchanged) {
  const double phold = fs.PHOLD;  // S2PEQ leaves the pressure hand-over alone
  const bool melting_without_line = IPHASE == 3 && fs.comp().IMELT == 0;
  const bool found = boundary_state(fs, IPHASE, T, "S2PEQ");
  fs.PHOLD = phold;
  if (!found) return melting_without_line ? unchanged : 0.0;
  if (IPHASE == 3) return SFNDA(fs, T, fs.DHOLD);
  return IPHASE == 1 ? fs.SSATL : fs.SSATV;
}

}  // namespace norvante
