#include "phase/enthalpy_entropy_solvers.hpp"

#include <algorithm>
#include <cmath>

#include "eos/properties.hpp"
#include "phase/boundary_inversions.hpp"
#include "phase/density_solver.hpp"
#include "phase/root_finder.hpp"
#include "phase/saturation.hpp"
#include "phase/temperature_solver.hpp"

namespace norvante {

namespace {

// 5e-10 absolute, relative to the target above 0.5.
double target_tolerance(double X) { return std::fabs(X) > 0.5 ? 5.0e-10 * std::fabs(X) : 5.0e-10; }

// The cold end (K) of a compressed-liquid isobar below PC: TMIN, or the
// liquid end of the saturation line TSATUP, unless the liquid there is
// denser than DMAX.  Without a melting line DMAX is the densest saturated
// liquid (at TMIN for most fluids), so an isobar above the saturation
// pressure at TMIN reaches DMAX above TMIN (ammonia at 10 MPa: near
// 200 K); the range, as the limit check of a single point holds it, ends
// there, and so does the bracket, as that of a supercritical isobar does.
double compressed_liquid_end(FluidStore& fs, double P) {
  const Component& c = fs.comp();
  const double TLO = std::max(c.TMIN, c.TSATUP);
  if (c.IMELT != 0) return TLO;
  const bool messages = fs.MSGON;
  fs.MSGON = false;
  double T = TLO;
  const double D = DOFPT(fs, 1, TLO, P);
  // No liquid root at TLO (IERR set) leaves the bracket as it was.
  if (fs.IERR == 0 && D > c.DMAX) {
    const double at_dmax = TOFDP(fs, P, c.DMAX);
    if (fs.IERR == 0 && at_dmax > TLO) T = at_dmax;
  }
  fs.IERR = 0;
  fs.MSGON = messages;
  return T;
}

}  // namespace

double DOFHT(FluidStore& fs, int /*IPHASE*/, double T, double H) {
  const Component& c = fs.comp();
  const double DLO = c.DMIN;
  // Up to the liquid on the melting line, or to the PMAX isobar for an
  // enthalpy beyond that of the (PMAX, DMAX) state.
  double DHI = DOFT3(fs, 3, T);
  if (H > c.HPDMAX) DHI = DOFPT(fs, 0, T, c.PMAX);
  const double D = SOLVEX(fs, H, T, DHI, DLO, target_tolerance(H), HFNDA);
  ERRORFNC(fs, " DOFHT");
  return D;
}

double DOFST(FluidStore& fs, double T, double S) {
  const Component& c = fs.comp();
  double DLO = c.DMIN, DHI = c.DMAX;
  if (!fs.IDEAL) {
    // Below the melting corner the densest valid state is the liquid on
    // the melting line: beyond it, deep in the solid, the entropy of the
    // equation need not keep falling with density, and the search would
    // lose its bracket.
    if (c.IMELT != 0 && T < c.TMLT) DHI = std::min(c.DMAX, DOFT3(fs, 3, T));
    if (T >= c.TC) {
      if (T > c.TPDMAX) DHI = DOFPT(fs, 0, T, c.PMAX);
    } else {
      const SatTState sat = SATT(fs, 0, T);
      if (sat.DV == 0.0 && c.DMAX < c.DC) {
        // No liquid range: the whole density range is vapour.
      } else if (S > fs.SSATV) {
        DHI = sat.DV;  // superheated vapour
      } else if (S < fs.SSATL) {
        DLO = sat.DL;  // compressed liquid
      } else {
        return 0.0;  // two-phase; IERR as SATT left it
      }
    }
  }
  const double D = SOLVEX(fs, S, T, DHI, DLO, target_tolerance(S), SFNDA);
  ERRORFNC(fs, " DOFST");
  return D;
}

double HOFPT(FluidStore& fs, double T, double P, double unchanged) {
  const double D = DOFPT(fs, 0, T, P);
  fs.DHOLD = D;
  if (fs.IERR != 0) return unchanged;
  return HFNDA(fs, T, D);
}

double SOFPT(FluidStore& fs, double T, double P, double unchanged) {
  const double D = DOFPT(fs, 0, T, P);
  fs.DHOLD = D;
  if (fs.IERR != 0) return unchanged;
  return SFNDA(fs, T, D);
}

TemperatureDensity DTOFHP(FluidStore& fs, double P, double H) { return DTOFXP(fs, "DTOFHP", HOFPT, HFNDA, P, H); }

TemperatureDensity DTOFPS(FluidStore& fs, double S, double P) { return DTOFXP(fs, "DTOFPS", SOFPT, SFNDA, P, S); }

TemperatureDensity DTOFXP(FluidStore& fs, std::string_view NAME, CompositeFunction FP, StateFunction FD, double P,
                          double X) {
  const Component& c = fs.comp();
  TemperatureDensity out;
  double TLO = c.TMIN, THI = c.TMAX;
  // The phase of a search on one side of the saturation line: below TC
  // the density is solved for that phase's root, since near the critical
  // point the ancillary equations can name the other phase at (T, P).
  int IPH = 0;
  // The saturated end of that side's bracket, whose density is known: near
  // the critical point a density search at the saturation temperature
  // itself need not converge.
  double TSAT = -1.0, DSAT = 0.0;
  if (fs.IDEAL) {
    // the whole temperature range, no saturation
  } else if (P > c.PC) {
    // The dense end of a supercritical isobar: the melting line, or DMAX.
    TLO = c.IMELT != 0 ? TOFP2P(fs, 3, P) : TOFDP(fs, P, c.DMAX);
  } else if (P < c.PVTMIN) {
    // below the saturation pressure at TMIN: vapour over the whole range
    // (at the triple-point pressure itself the saturation states apply)
  } else if (P < c.PLTMIN) {
    // Between the dew and the bubble pressure at TMIN (distinct bubble and
    // dew lines): the bubble point lies below the range, the vapour above
    // the dew point.
    TLO = TOFP2P(fs, 2, P);
    IPH = 2;
  } else {
    const SatPState sat = SATP(fs, 0, P);
    if (sat.DL == 0.0) {
      if (NAME == "DTOFPS") {
        TLO = X < c.SPDMAX ? c.TSATUP : c.TPDMAX;
      } else if (c.HSATUP < X && X < c.HPDMAX) {
        TLO = TOFDP(fs, P, c.DMAX);
        THI = c.TPDMAX;
      } else {
        TLO = c.TPDMAX;
      }
    } else if (X > FD(fs, sat.TV, sat.DV)) {
      TLO = sat.TV;  // superheated vapour
      IPH = 2;
      TSAT = sat.TV;
      DSAT = sat.DV;
    } else if (X < FD(fs, sat.TL, sat.DL)) {
      THI = sat.TL;  // compressed liquid
      TLO = compressed_liquid_end(fs, P);
      IPH = 1;
      TSAT = sat.TL;
      DSAT = sat.DL;
    } else {
      return out;  // two-phase
    }
  }
  // A boundary search that found no state (0: the isobar never reaches
  // DMAX within the range) leaves the low end of the range.
  if (TLO <= 0.0) TLO = c.TMIN;
  // SOLVEY on FP(T, P): a failed density solve leaves the previous value of
  // the property in place, and the search goes on with it.
  double V = 0.0;
  const auto g = [&](double T) {
    if (T == TSAT) {
      fs.IERR = 0;
      fs.DHOLD = DSAT;
      V = FD(fs, T, DSAT);
    } else if (IPH == 0 || T >= c.TC) {
      V = FP(fs, T, P, V);
    } else {
      const double D = DOFPT(fs, IPH, T, P);
      fs.DHOLD = D;
      if (fs.IERR == 0) V = FD(fs, T, D);
    }
    return V - X;
  };
  out.T = safeguarded_root(fs, g, THI, TLO, target_tolerance(X));
  out.D = fs.IERR != 0 ? 0.0 : fs.DHOLD;
  if (fs.IERR != 0) out.T = 0.0;
  ERRORFNC(fs, NAME);
  return out;
}

}  // namespace norvante
