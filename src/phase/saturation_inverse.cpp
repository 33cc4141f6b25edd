#include "phase/saturation_inverse.hpp"

#include <cmath>

#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "phase/boundary_inversions.hpp"
#include "phase/density_solver.hpp"
#include "phase/saturation.hpp"
#include "phase/validity_bounds.hpp"

namespace norvante {

namespace {

double enthalpy_on_boundary(FluidStore& fs, int phase, double T) { return H2PEQ(fs, phase, T); }
double entropy_on_boundary(FluidStore& fs, int phase, double T) { return S2PEQ(fs, phase, T); }

// The saturation line of a range cut off below the critical point (TC above
// TMAX, or no liquid) ends at TMAX, or at TSATUP without liquid.
bool saturation_line_cut(const Component& c) { return c.TC > c.TMAX || c.DMAX < c.DC; }
double top_of_cut_line(const Component& c) { return c.DMAX < c.DC ? c.TSATUP : c.TMAX; }

// The temperature at which the saturated density of phase IPH, from SATT,
// equals D; P and D2 from SATT there.
SatDState boundary_search(FluidStore& fs, int IPH, double D, double THI) {
  const Component& c = fs.comp();
  double TLO = c.TTRP;
  if (c.TSATUP != 0.0) {
    if (c.DMAX < c.DC) {
      THI = c.TSATUP;
    } else if (D > c.DC) {
      if (D <= c.DMAX) TLO = c.TSATUP;
      else THI = c.TSATUP;
    }
  }
  SatDState out;
  out.T = SOLVE2(fs, D, THI, TLO, 5.0e-7, 3, IPH, nullptr);
  const SatTState s = SATT(fs, 0, out.T);
  out.P = IPH == 1 ? s.PL : s.PV;
  out.D2 = IPH == 1 ? s.DV : s.DL;
  return out;
}

// The caloric values of the state into the saturation block.
void saturation_block(FluidStore& fs, int IPH, double T, double D, double& D2) {
  const Component& c = fs.comp();
  if (c.PVTMIN != c.PLTMIN) D2 = 0.0;  // bubble and dew states are not at one pressure
  const double DV = IPH == 2 ? D : D2;
  const double DL = IPH == 1 ? D : D2;
  if (DV != 0.0) store_vapour_block(fs, T, DV);
  if (DL != 0.0) {
    if (DL > c.DMAX) store_liquid_block_from_clap(fs, fs.SSATV, fs.HSATV, DV, DL, T);
    else store_liquid_block(fs, T, DL);
  }
}

// The temperatures (K) at which the equal-Gibbs iteration may look for a
// saturation state: the saturation line, with 1 K of play below the triple
// point for an iterate that approaches it from below.
bool in_saturation_range(const Component& c, double T) { return T >= c.TTRP - 1.0 && T <= c.TC; }

// The outer equal-Gibbs iteration of SATD; false when it gives up and the
// boundary search must take over, with `failed` set after 50 iterations.
bool gibbs_iteration(FluidStore& fs, int IPH, double D, SatDState& s, bool& failed) {
  const Component& c = fs.comp();
  const bool saved = fs.MSGON;
  // The ancillary start; where it cannot be had the boundary search takes
  // over, so its failure is not reported.
  fs.MSGON = false;
  s.T = TOFD2P(fs, IPH, D);
  fs.MSGON = saved;
  if (fs.IERR != 0) return false;
  P2PEQ(fs, IPH, s.T, s.P);
  const double P0 = s.P;
  D2PEQ(fs, 3 - IPH, s.T, s.D2);
  double TOLD = 0.0, dTOLD = 0.0;
  for (int outer = 1; outer <= 50; ++outer) {
    double POLD = 1.0e6, SGN = 1.0;
    const double D2start = s.D2;
    bool solved = false;
    for (int attempt = 0; attempt < 15; ++attempt) {
      fs.MSGON = false;
      s.D2 = s.T <= 0.98 * c.TC ? DNEWT(fs, D2start, s.T, s.P) : DOFPT(fs, 3 - IPH, s.T, s.P);
      fs.MSGON = saved;
      if (fs.IERR == 0) {
        solved = true;
        break;
      }
      if (P0 < 0.01) return false;
      if (s.T <= 0.9 * c.TC) {
        if (std::fabs(POLD) < std::fabs(s.P)) SGN = -SGN;
        s.T += 0.05 * SGN;
      } else {
        s.T -= 0.005;
      }
      if (!in_saturation_range(c, s.T)) return false;
      POLD = s.P;
      s.P = PFNDA(fs, s.T, D);
    }
    if (!solved) return false;
    if (s.T >= c.MAXFLG * c.TC) return true;
    if (s.T > REFINED_SATURATION_TOP * c.TC) return false;
    const double G1 = GFNDA(fs, s.T, D), S1 = SFNDA(fs, s.T, D);
    const double G2 = GFNDA(fs, s.T, s.D2), S2 = SFNDA(fs, s.T, s.D2);
    const double dT = (G1 - G2) / (S1 - S2);
    const double FAC = outer == 1 ? (IPH == 1 ? -0.001 : 1.0 + 2.5 * D / c.DC) : (TOLD - s.T) / (dT - dTOLD);
    TOLD = s.T;
    dTOLD = dT;
    s.T += FAC * dT;
    // The secant step of an ill-conditioned (liquid) iteration can throw the
    // temperature far off, even to zero or below, where the equation of
    // state has no meaning; such an iterate is given up before it is
    // evaluated, and the boundary search takes over.
    if (!in_saturation_range(c, s.T)) return false;
    s.P = PFNDA(fs, s.T, D);
    if (std::fabs(dT) <= 1.0e-6) return true;
  }
  failed = true;
  return false;
}

// A saturation state: between the triple and the critical temperature, at
// a positive pressure, with the coexisting phase on the other side of DC,
// and both phases mechanically stable (dP/dD > 0).  An equal-pressure,
// equal-Gibbs pair whose partner lies between the spinodals (a density
// solve that settled on the isotherm's unstable root) is no saturation
// state.
bool plausible_saturation(FluidStore& fs, int IPH, double D, const SatDState& s) {
  const Component& c = fs.comp();
  if (!(in_saturation_range(c, s.T) && s.P > 0.0 && s.D2 > 0.0)) return false;
  if (!(IPH == 1 ? s.D2 < c.DC : s.D2 > c.DC)) return false;
  return DPDD1(fs, s.T, D) > 0.0 && DPDD1(fs, s.T, s.D2) > 0.0;
}

}  // namespace

SatDState SATD(FluidStore& fs, int /*KIND*/, double D) {
  const bool saved = fs.MSGON;
  const Component& c = fs.comp();
  SatDState s;
  fs.IERR = 0;
  clear_saturation_block(fs);
  if (D < c.DVTMIN && refuse_input(fs, " ***   SATD: D < DTRP VAPOR ***")) return s;
  // A liquid denser than at the triple point is saturated only where the
  // saturated liquid is densest above TMIN (water, up to about 277 K): at
  // two temperatures, of which the lower, between TMIN and the densest
  // state, is the answer.  The ancillary start would find the upper one,
  // so the search runs on the saturation line below the densest state.
  double THI = c.TC;
  bool folded = false;
  if (D > c.DLTMIN) {
    const DensestLiquid densest = densest_saturated_liquid(fs, c);
    clear_saturation_block(fs);  // the search's SATT calls filled it
    if (D > densest.D && refuse_input(fs, " ***   SATD: INPUT DENSITY > DTRP LIQUID ***")) return s;
    THI = densest.T;
    folded = true;
  }
  const int IPH = D >= c.DC ? 1 : 2;
  bool failed = false;
  bool accepted = !folded && c.MAXFLG > 0.0 && gibbs_iteration(fs, IPH, D, s, failed);
  fs.MSGON = saved;
  // For a liquid density the iteration is ill-conditioned (a small error in
  // T is a large one in the liquid's pressure) and can wander off or settle
  // on no saturation state at all; such an end is not taken but handed to
  // the boundary search, as a give-up is.
  if (accepted && !plausible_saturation(fs, IPH, D, s)) accepted = false;
  if (!accepted) {
    s = boundary_search(fs, IPH, D, THI);
    if (fs.IERR != 0 && failed) {
      fs.message(" ***   SATD: FAILED TO CONVERGE ***");
      fs.IERR = 2;
      clear_saturation_block(fs);
      return s;
    }
  }
  saturation_block(fs, IPH, s.T, D, s.D2);
  fs.MSGON = saved;
  return s;
}

SatHResult SATH(FluidStore& fs, int IND, double H) {
  const Component& c = fs.comp();
  const std::string name(c.FLNAME.view().substr(0, 8));
  if (!(fs.HMXNAM == name && fs.HMXTTR == c.TTRP)) {
    fs.message(" Working ...", Echo::ConsoleOnly);
    double TTOP = c.TC > c.TMAX ? c.TMAX : c.TC;
    if (c.DMAX < c.DC && TTOP > c.TSATUP) TTOP = c.TSATUP;
    fs.HVTOP = H2PEQ(fs, 2, TTOP);
    fs.HVMAX = fs.HVTOP;
    double step = (TTOP - c.TMIN) / 10.0;
    fs.THMAX = TTOP - step;
    double SGN = 1.0;
    // Hill climb along the saturated-vapour enthalpy.
    do {
      const double HOLD = fs.HVMAX;
      fs.HVMAX = H2PEQ(fs, 2, fs.THMAX);
      if (HOLD > fs.HVMAX) {
        SGN = -SGN;
        step /= 2.0;
      }
      fs.THMAX -= SGN * step;
      if (fs.THMAX > TTOP) {
        step /= 2.0;
        fs.THMAX = TTOP - step;
        SGN = 1.0;
      }
    } while (step > 0.005);
    fs.HMXNAM = name;
    fs.HMXTTR = c.TTRP;
  }
  SatHResult r;
  r.IND = IND;
  fs.IERR = 0;
  if (IND != 3 && (H > fs.HVMAX || H < c.HLTMIN)) {
    r.IND = 0;
    return r;
  }
  bool first_found = false;
  if (IND != 3 && saturation_line_cut(c)) {
    const double T1 = top_of_cut_line(c);
    const SatTState s = SATT(fs, 0, T1);
    if (fs.HSATL < H && H < fs.HSATV) {
      r.T1 = T1;
      r.D1 = s.DV;
      r.P1 = s.PV;
      r.IND = 2;
      first_found = true;
    }
  }
  if (!first_found) {
    constexpr double TOL = 5.0e-7;
    double TLO = c.TMIN;
    double THI = c.TC > c.TMAX ? c.TMAX : c.TC;
    if (c.DMAX < c.DC && THI > c.TSATUP) THI = c.TSATUP;
    if (IND == 3) {
      THI = c.TMLT;
    } else if (H < fs.HVTOP) {
      r.IND = 1;
    } else {
      TLO = fs.THMAX;
      r.IND = 2;
    }
    r.T1 = SOLVE2(fs, H, THI, TLO, TOL, 0, r.IND, enthalpy_on_boundary);
    r.D1 = fs.DHOLD;
    r.P1 = fs.PHOLD;
    ERRORFNC(fs, "  SATH");
    if (fs.IERR != 0 || r.IND == 3) return r;
  }
  if (H > c.HVTMIN) {
    r.T2 = SOLVE2(fs, H, fs.THMAX, c.TMIN, 5.0e-7, 0, 2, enthalpy_on_boundary);
    r.D2 = fs.DHOLD;
    r.P2 = fs.PHOLD;
    ERRORFNC(fs, "  SATH");
  }
  return r;
}

SatSResult SATS(FluidStore& fs, int IND, double S) {
  const Component& c = fs.comp();
  SatSResult r;
  r.IND = IND;
  fs.IERR = 0;
  if (IND != 3 && (S > c.SVTMIN || S < c.SLTMIN)) {
    r.IND = 0;
    return r;
  }
  constexpr double TOL = 5.0e-7;
  const double TLO = c.TMIN;
  double THI = c.TC;
  if (IND != 3 && saturation_line_cut(c)) {
    const double TTOP = top_of_cut_line(c);
    const SatTState s = SATT(fs, 0, TTOP);
    if (fs.SSATL < S && S < fs.SSATV) {
      r.T = TTOP;
      r.D = s.DV;
      return r;
    }
    THI = TTOP;
  }
  if (IND == 3) {
    THI = c.TMLT;
  } else {
    r.IND = S < SFNDA(fs, c.TC, c.DC) ? 1 : 2;
  }
  r.T = SOLVE2(fs, S, THI, TLO, TOL, 0, r.IND, entropy_on_boundary);
  if (fs.IERR != 0) fs.DHOLD = 0.0;
  r.D = fs.DHOLD;
  ERRORFNC(fs, "  SATS");
  return r;
}

}  // namespace norvante
