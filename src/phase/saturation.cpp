#include "phase/saturation.hpp"

#include <cmath>
#include <string>

#include "console/edit.hpp"
#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "phase/boundary_inversions.hpp"
#include "phase/density_solver.hpp"
#include "phase/saturation_expansion.hpp"

namespace norvante {

namespace {

// Restores MSGON on every way out of a saturation routine.
class MessageSwitch {
 public:
  explicit MessageSwitch(FluidStore& fs) : fs_(fs), saved_(fs.MSGON) {}
  ~MessageSwitch() { fs_.MSGON = saved_; }
  MessageSwitch(const MessageSwitch&) = delete;
  MessageSwitch& operator=(const MessageSwitch&) = delete;

 private:
  FluidStore& fs_;
  bool saved_;
};

// A saturated density on the equation of state: Newton from the previous
// value, the bracketing solver if that fails; solver messages off.
double refine_density(FluidStore& fs, int phase, double D, double T, double P) {
  fs.MSGON = false;
  D = DNEWT(fs, D, T, P);
  if (fs.IERR != 0) D = DOFPT(fs, phase, T, P);
  return D;
}

// Saturated densities (mol/dm3) that are states: finite, not negative, one
// of them positive.
bool saturated_densities(double DL, double DV) {
  return std::isfinite(DL) && std::isfinite(DV) && DL >= 0 && DV >= 0 && (DL > 0 || DV > 0);
}

}  // namespace

bool saturation_found(const SatTState& s) {
  return std::isfinite(s.PL) && std::isfinite(s.PV) && saturated_densities(s.DL, s.DV);
}

bool saturation_found(const SatPState& s) {
  return std::isfinite(s.TL) && std::isfinite(s.TV) && saturated_densities(s.DL, s.DV);
}

SatTState satt_by_iteration(FluidStore& fs, double T) {
  MessageSwitch restore(fs);
  const Component& c = fs.comp();
  SatTState s;
  clear_saturation_block(fs);
  fs.IERR = 0;
  if (c.DMAX < c.DC && c.TSATUP != 0.0 && T > c.TSATUP + 1.0) return s;
  if (T < c.TTRP && refuse_input(fs, " ***   SATT: INPUT TEMPERATURE < TTRP ***")) return s;
  if (T > c.TC && refuse_input(fs, " ***   SATT: INPUT TEMPERATURE > TC ***")) return s;
  P2PEQ(fs, 1, T, s.PL);
  P2PEQ(fs, 2, T, s.PV);
  D2PEQ(fs, 1, T, s.DL);
  D2PEQ(fs, 2, T, s.DV);
  const SatTState ancillary = s;

  if (!(T > REFINED_SATURATION_TOP * c.TC || c.MAXFLG <= -2.0)) {
    double DV = s.DV * 0.9900990099009901;
    double DL = s.DL;
    bool converged = false;
    for (int iteration = 0; iteration < 30; ++iteration) {
      DV = refine_density(fs, 2, DV, T, s.PV);
      if (fs.IERR != 0 && T > 0.97 * c.TC) {
        s = ancillary;  // near the critical point: keep the ancillary values
        converged = true;
        break;
      }
      s.DV = DV;
      if (c.MAXFLG <= -1.0 || T < c.TSATUP) {
        converged = true;
        break;
      }
      DL = refine_density(fs, 1, DL, T, s.PL);
      if (fs.IERR != 0 && T > 0.97 * c.TC) {
        s = ancillary;
        converged = true;
        break;
      }
      s.DL = DL;
      if (!(T < c.MAXFLG * c.TC)) {
        converged = true;
        break;
      }
      if (DL == 0.0 || DV == 0.0) {
        fs.message(" ***  ERROR IN SATT: DENSITY IS ZERO *** ");
        return s;
      }
      const double VL = 1000.0 / DL, VV = 1000.0 / DV;  // cm3/mol
      const double GL = GFNDA(fs, T, DL), GV = GFNDA(fs, T, DV);
      if (VL == VV) break;
      const double dP = (GL - GV) / (VL - VV);
      s.PL -= dP;
      s.PV -= dP;
      if (std::fabs(dP) <= 5.0e-8) {
        // The densities were solved before this last pressure step; near
        // the triple point (1e-6 MPa) and near TC (small dP/dD) that step
        // still moves them by more than 1e-6, so they are solved once more
        // at the final pressures.
        const double DVfinal = refine_density(fs, 2, DV, T, s.PV);
        if (fs.IERR == 0) s.DV = DVfinal;
        const double DLfinal = refine_density(fs, 1, DL, T, s.PL);
        if (fs.IERR == 0) s.DL = DLfinal;
        converged = true;
        break;
      }
    }
    if (!converged) {
      fs.message(" ***   SATT: FAILED TO CONVERGE ***");
      fs.IERR = 2;
      return s;
    }
  }
  store_saturation_at_temperature(fs, T, s);
  return s;
}

SatPState satp_by_iteration(FluidStore& fs, double P) {
  MessageSwitch restore(fs);
  const Component& c = fs.comp();
  SatPState s;
  clear_saturation_block(fs);
  fs.IERR = 0;
  // A gas-only range ends at PSATUP; before the bounds have set it (it is 0
  // while they are being derived) every pressure is looked at.
  if (c.DMAX < c.DC && c.PSATUP != 0.0 && P > c.PSATUP) return s;
  if (P < c.PLTMIN && refuse_input(fs, " ***   SATP: INPUT PRESSURE < PTRP ***")) return s;
  if (P > c.PC && refuse_input(fs, " ***   SATP: INPUT PRESSURE > PC ***")) return s;
  s.TL = TOFP2P(fs, 1, P);
  s.TV = TOFP2P(fs, 2, P);
  D2PEQ(fs, 1, s.TL, s.DL);
  D2PEQ(fs, 2, s.TV, s.DV);

  if (!(s.TL > REFINED_SATURATION_TOP * c.TC || c.MAXFLG <= -2.0)) {
    double DV = s.DV, DL = s.DL;
    bool converged = false;
    // Near the critical pressure a failed solve falls back to the ancillary
    // values at the current temperatures.
    auto give_up = [&] {
      s.TL = TOFP2P(fs, 1, P);
      s.TV = TOFP2P(fs, 2, P);
      D2PEQ(fs, 1, s.TL, s.DL);
      D2PEQ(fs, 2, s.TV, s.DV);
    };
    for (int iteration = 0; iteration < 30; ++iteration) {
      DV = refine_density(fs, 2, DV, s.TV, P);
      if (fs.IERR != 0 && P > 0.89 * c.PC) {
        give_up();
        converged = true;
        break;
      }
      s.DV = DV;
      if (c.MAXFLG <= -1.0 || s.TL < c.TSATUP) {
        converged = true;
        break;
      }
      DL = refine_density(fs, 1, DL, s.TL, P);
      if (fs.IERR != 0 && P > 0.89 * c.PC) {
        give_up();
        converged = true;
        break;
      }
      s.DL = DL;
      if (!(s.TL < c.MAXFLG * c.TC)) {
        converged = true;
        break;
      }
      const double GL = GFNDA(fs, s.TL, DL), GV = GFNDA(fs, s.TV, DV);
      const double SL = SFNDA(fs, s.TL, DL), SV = SFNDA(fs, s.TV, DV);
      if (SL == SV) break;
      const double dT = (GL - GV) / (SL - SV);
      s.TL += dT;
      s.TV += dT;
      if (std::fabs(dT) <= 5.0e-8) {
        converged = true;
        break;
      }
    }
    if (!converged) {
      fs.message(" ***   SATP: FAILED TO CONVERGE ***");
      fs.IERR = 2;
      return s;
    }
  }
  store_saturation_at_pressure(fs, s);
  return s;
}

SatTState SATT(FluidStore& fs, int /*KIND*/, double T) {
  const SaturationCurves& curves = fs.comp().saturation_curves;
  if (saturation_expansions_apply(fs) && T >= curves.TBOTTOM && T <= curves.TTOP) {
    fs.IERR = 0;
    const SatTState s = saturation_from_expansions(fs, T);
    store_saturation_at_temperature(fs, T, s);
    return s;
  }
  return satt_by_iteration(fs, T);
}

SatPState SATP(FluidStore& fs, int /*KIND*/, double P) {
  const Component& c = fs.comp();
  const SaturationCurves& curves = c.saturation_curves;
  // Pressures below the triple point's, above PC and beyond the pressures
  // of the series take the iteration's way (and its messages).
  SatPState s;
  if (saturation_expansions_apply(fs) && curves.ONE_REGIME && P >= c.PLTMIN && P <= c.PC &&
      saturation_at_pressure_from_expansions(c, P, s)) {
    fs.IERR = 0;
    store_saturation_at_pressure(fs, s);
    return s;
  }
  return satp_by_iteration(fs, P);
}

void store_saturation_at_temperature(FluidStore& fs, double T, const SatTState& s) {
  const Component& c = fs.comp();
  store_vapour_block(fs, T, s.DV);
  if (s.DL - c.DMAX > 5.0e-10 || (T < c.TSATUP && s.DL > c.DC)) {
    store_liquid_block_from_clap(fs, fs.SSATV, fs.HSATV, s.DV, s.DL, T);
  } else {
    store_liquid_block(fs, T, s.DL);
  }
}

void store_saturation_at_pressure(FluidStore& fs, const SatPState& s) {
  const Component& c = fs.comp();
  if (s.DL > c.DMAX) {
    // The liquid lies outside the equation: its caloric values from the
    // saturation at its temperature and Clausius-Clapeyron.
    const SatTState at_TL = SATT(fs, 0, s.TL);
    const double SV = SFNDA(fs, s.TL, at_TL.DV);
    const double HV = HFNDA(fs, s.TL, at_TL.DV);
    store_liquid_block_from_clap(fs, SV, HV, at_TL.DV, s.DL, s.TL);
  } else {
    store_liquid_block(fs, s.TL, s.DL);
  }
  store_vapour_block(fs, s.TV, s.DV);
}

void clear_saturation_block(FluidStore& fs) {
  fs.USATV = fs.USATL = fs.HSATV = fs.HSATL = fs.SSATV = fs.SSATL = 0.0;
}

bool refuse_input(FluidStore& fs, const char* message) {
  fs.message(message);
  fs.IERR = 1;
  return true;
}

void store_vapour_block(FluidStore& fs, double T, double DV) {
  fs.USATV = UFNDA(fs, T, DV);
  fs.HSATV = HFNDA(fs, T, DV);
  fs.SSATV = SFNDA(fs, T, DV);
}

void store_liquid_block(FluidStore& fs, double T, double DL) {
  fs.USATL = UFNDA(fs, T, DL);
  fs.HSATL = HFNDA(fs, T, DL);
  fs.SSATL = SFNDA(fs, T, DL);
}

void store_liquid_block_from_clap(FluidStore& fs, double SV, double HV, double DV, double DL, double T) {
  const LiquidCaloric liquid = CLAP(fs, SV, HV, DV, DL, T);
  fs.SSATL = liquid.SL;
  fs.HSATL = liquid.HL;
  fs.USATL = liquid.UL;
}

LiquidCaloric CLAP(FluidStore& fs, double SV, double HV, double DV, double DL, double T) {
  const Component& c = fs.comp();
  LiquidCaloric out;
  if (T > c.TC) {
    const std::string name(c.FLNAME.view().substr(0, 8));
    fs.message("  *** CLAP:  TSAT " + edit_F(T, 9, 4) + " > TC " + edit_F(c.TC, 9, 4) + " for " + name + " ***",
               Echo::ConsoleOnly);
    return out;
  }
  double P0 = 0.0;
  P2PEQ(fs, 1, T, P0);
  if (c.FLNAME == "SUVA95") {
    const double X = std::cbrt(1.0 - T / c.TC) - 0.5735279;
    out.HL = (-0.09021 - 153.269 * X - 150.3046 * X * X + 174.1544 * X * X * X + 1066.921 * X * X * X * X +
              1221.796 * X * X * X * X * X) *
             c.WM * 2.3244444444;
    out.SL = SV - (HV - out.HL) / T;
    out.UL = out.HL - 1000.0 * P0 / DL;
    return out;
  }
  // dP/dT of the bubble line by finite differences, one-sided at the ends.
  constexpr double h = 0.01;
  auto pressure = [&](double t) {
    double p = 0.0;
    P2PEQ(fs, 1, t, p);
    return p;
  };
  double dPdT;
  if (T - 2.0 * h < c.TMIN) {
    dPdT = (4.0 * pressure(T + h) - pressure(T + 2.0 * h) - 3.0 * P0) / (2.0 * h);
  } else if (T + 2.0 * h > c.TC) {
    dPdT = (3.0 * P0 - 4.0 * pressure(T - h) + pressure(T - 2.0 * h)) / (2.0 * h);
  } else {
    dPdT = (8.0 * pressure(T + h) - pressure(T + 2.0 * h) - 8.0 * pressure(T - h) + pressure(T - 2.0 * h)) /
           (12.0 * h);
  }
  out.SL = SV + 1000.0 * dPdT * (1.0 / DL - 1.0 / DV);
  out.HL = HV - 1000.0 * dPdT * (1.0 / DV - 1.0 / DL) * T;
  out.UL = out.HL - 1000.0 * P0 / DL;
  return out;
}

}  // namespace norvante
