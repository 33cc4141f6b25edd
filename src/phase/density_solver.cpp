#include "phase/density_solver.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/edit.hpp"
#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "phase/root_finder.hpp"

namespace norvante {

double SOLVEX(FluidStore& fs, double Y, double X, double A, double B, double TOL, PropertyFunction F) {
  return safeguarded_root(fs, [&](double Z) { return F(fs, X, Z) - Y; }, A, B, TOL);
}

double DOFPT(FluidStore& fs, int IPHASE, double T, double P) {
  const Component& c = fs.comp();
  if (fs.IDEAL || P < 1.0e-6) return P / (c.R * T);
  double DLO = c.DMIN, DHI = 0.0;
  bool search = true;
  if (T >= c.TC) {
    if (c.DMAX < c.DC) {
      DHI = DHIGH2(fs, T, P);
    } else if (P < PFNDA(fs, T, c.DC)) {
      DHI = c.DC;
    } else {
      DLO = c.DC;
      DHI = DHIGH2(fs, T, P);
    }
  } else {
    bool liquid = IPHASE == 1;
    if (IPHASE != 1 && IPHASE != 2) {
      double Psat = 0.0;
      P2PEQ(fs, 1, T, Psat);
      liquid = P - Psat > 5.0e-10;
    }
    if (liquid) {
      double DL = 0.0;
      D2PEQ(fs, 1, T, DL);
      DLO = 0.95 * DL;
      DHI = DHIGH2(fs, T, P);
      if (c.DMAX < c.DC) {
        fs.IERR = 1;  // the equation has no liquid range
        search = false;
      }
    } else if (c.DMAX > c.DC || T < c.TSATUP) {
      double DV = 0.0;
      D2PEQ(fs, 2, T, DV);
      DHI = 1.05 * DV;
    } else {
      DHI = c.DMAX;
    }
  }
  double D = 0.0;
  if (search) {
    if (DHI > c.DMAX) DHI = c.DMAX;
    // A relative tolerance at every pressure: an absolute 5e-10 MPa below
    // 0.5 MPa would leave a dilute gas at 1e-6 MPa wrong by a part in 2000.
    const double TOL = 5.0e-10 * std::fabs(P);
    D = SOLVEX(fs, P, T, DHI, DLO, TOL, PFNDA);
    if (fs.IERR != 0) D = DNEWT(fs, DHI, T, P);
  }
  if (fs.IERR != 0) D = 0.0;
  ERRORFNC(fs, " DOFPT");
  return D;
}

double DNEWT(FluidStore& fs, double D0, double T, double P) {
  const Component& c = fs.comp();
  if (fs.IDEAL) return P / (c.R * T);
  if (P == 0.0) return 0.0;
  double D = D0;
  bool converged = false;
  for (int i = 1; i <= 30 && !converged; ++i) {
    const double dP = PFNDA(fs, T, D) - P;
    // 5e-10 MPa, relative below 1 MPa: at the low pressures of the vapour
    // near the triple point an absolute test would end far from the root.
    if (std::fabs(dP) <= 5.0e-10 * std::min(1.0, std::fabs(P))) {
      converged = true;
      break;
    }
    if (fs.IERR != 0 && i > 10) break;
    const double P1 = DPDD1(fs, T, D);
    const double P2 = DPDD2(fs, T, D);
    double dD = dP / (0.5 * P2 * dP / P1 - P1);  // Halley's correction of the Newton step
    if (std::fabs(dD) > 15.0) dD = -dP / P1;
    D += dD;
    if (D <= 0.0) {
      D = D - dD - dP / P1;  // back to the plain Newton step
      if (D <= 0.0) break;
    }
    if (D > 3.0 * c.DMAX) break;
    if (std::fabs(dD / D) <= 5.0e-10) converged = true;
  }
  if (!converged) {
    fs.IERR = 2;
    ERRORFNC(fs, " DNEWT");
    return 0.0;
  }
  // Below TC the root must lie on the side of DC where the start lay.
  if (T < c.TC && ((D0 < c.DC && D > c.DC) || (D0 > c.DC && D < c.DC))) fs.IERR = 1;
  if (fs.IERR != 0) {
    ERRORFNC(fs, " DNEWT");
    return 0.0;
  }
  return D;
}

double DOFT3(FluidStore& fs, int KIND, double T) {
  double P = 0.0;
  P2PEQ(fs, KIND, T, P);
  return DOFPT(fs, 1, T, P);
}

void ERRORFNC(FluidStore& fs, std::string_view NAME) {
  if (!fs.MSGON) return;
  const std::string name = edit_A(NAME, 6);
  if (fs.IERR == 1) fs.message("  *** " + name + ": THE ROOT IS NOT BOUNDED ***");
  if (fs.IERR == 2) fs.message("  *** " + name + ": FAILED TO CONVERGE ***");
}

}  // namespace norvante
