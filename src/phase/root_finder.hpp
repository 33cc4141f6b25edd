#pragma once
// The safeguarded root finder of the solvers: false position, inverse
// quadratic interpolation and a bisection every sixth step, on a bracket
// whose ends have function values of opposite sign.  SOLVEX applies it to a
// property function of density, SOLVE2 to a boundary function of
// temperature.

#include <cmath>

#include "console/list_directed.hpp"
#include "store/fluid_store.hpp"

namespace norvante {

// Finds Z between A and B with |g(Z)| <= TOL.  B is evaluated first.
// IERR: 0 found; 1 no sign change; 2 no convergence in 50 steps; or as left
// by g when g fails at an end.  The root is 0 on failure.
template <class G>
double safeguarded_root(FluidStore& fs, G&& g, double A, double B, double TOL) {
  double XA = B, XB = A;
  fs.IERR = 0;
  double FA = g(XA);
  if (fs.IERR != 0) return 0.0;
  if (std::fabs(FA) <= TOL) return XA;
  double FB = g(XB);
  if (fs.IERR != 0) return 0.0;
  if (std::fabs(FB) <= TOL) return XB;
  if (FA * FB > 0.0) {
    fs.IERR = 1;
    return 0.0;
  }
  for (int i = 1; i <= 50; ++i) {
    const double XM = XA + (XB - XA) * FA / (FA - FB);
    const double FM = g(XM);
    if (FA == FB || FB == FM || FA == FM) {
      // The stall is a solver message: a caller that judges the result in
      // its own words (MSGON off) does not show it.
      if (FM > 5.0e-6 && fs.MSGON) {
        fs.message(ListRecord("Solve: Function values equal, final root:") << FM, Echo::ConsoleOnly);
      }
      return XM;
    }
    double X3;
    if (i % 6 == 0) {
      X3 = FA * FM > 0.0 ? (XB + XM) / 2.0 : (XA + XM) / 2.0;
    } else {
      X3 = XM * FA * FB / ((FM - FA) * (FM - FB)) + XB * FA * FM / ((FB - FA) * (FB - FM)) +
           XA * FB * FM / ((FA - FB) * (FA - FM));
      if ((X3 - XB) * (X3 - XA) >= 0.0) X3 = (XA + XB) / 2.0;
    }
    const double F3 = g(X3);
    if (std::fabs(F3) <= TOL) return X3;
    if (std::fabs(FM) < std::fabs(F3) && F3 * FM > 0.0) {
      // M is the better point, on the side of X3: it replaces its own end.
      if (FM * FA > 0.0) {
        XA = XM;
        FA = FM;
      } else {
        XB = XM;
        FB = FM;
      }
    } else if (F3 * FM < 0.0) {
      XA = X3;
      FA = F3;
      XB = XM;
      FB = FM;
    } else if (FM * FA > 0.0) {
      XA = X3;
      FA = F3;
    } else {
      XB = X3;
      FB = F3;
    }
  }
  fs.IERR = 2;
  return 0.0;
}

}  // namespace norvante
