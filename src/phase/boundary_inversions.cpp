#include "phase/boundary_inversions.hpp"

#include <cmath>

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
  if (P == c.PVTMIN || (fs.IERR != 0 && P == c.PTRP) || P == c.PLTMIN ||
      (KIND == 3 && P < ancillary_pressure(fs, 3, c.TTRP))) {
    fs.IERR = 0;
    return c.TTRP;
  }
  ERRORFNC(fs, "TOFP2P");
  return fs.IERR != 0 ? c.TTRP : T;
}

}  // namespace norvante
