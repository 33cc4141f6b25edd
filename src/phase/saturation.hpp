#pragma once
// Vapour-liquid equilibrium at a given temperature or pressure.  The
// iteration starts from the ancillary equations, solves the densities on
// the equation of state and, where the fluid's MAXFLG asks for it, correct the pressure
// (temperature) to equal Gibbs energies.  Every call leaves the energies,
// enthalpies and entropies of both phases in the saturation block of the
// store (USATV .. SSATL), zero when it fails.

#include "store/fluid_store.hpp"

namespace norvante {

struct SatTState {
  double PV = 0, PL = 0;  // pressures paired with the vapour and the liquid, MPa
  double DV = 0, DL = 0;  // saturated vapour and liquid densities, mol/dm3
};

struct SatPState {
  double TV = 0, TL = 0;  // temperatures paired with the vapour and the liquid, K
  double DV = 0, DL = 0;
};

struct LiquidCaloric {
  double SL = 0, HL = 0, UL = 0;
};

// Up to this fraction of TC the saturated densities are solved on the
// equation of state; above it, close to the critical point where those
// solves need not converge, they are the ancillary values.
inline constexpr double REFINED_SATURATION_TOP = 0.9997;

// Where the component has saturation series (phase/saturation_expansion.hpp)
// the pressures and densities come from them; elsewhere, and for a fluid
// without series, from the iteration below.
SatTState SATT(FluidStore& fs, int KIND, double T);
SatPState SATP(FluidStore& fs, int KIND, double P);

// SATT and SATP by the iteration alone, series or not: the ancillary start,
// the densities on the equation and the equal-Gibbs correction.  The same
// contract as SATT and SATP.
SatTState satt_by_iteration(FluidStore& fs, double T);
SatPState satp_by_iteration(FluidStore& fs, double P);

// Whether a saturation calculation found states: its pressures (at T) or
// temperatures (at P) finite, its densities finite and not negative, and a
// side with a density.  Where the iteration fails (an equation with no
// saturation state there) or an ancillary equation of a damaged file
// overflows, its values are NaN or infinite and are no states.
bool saturation_found(const SatTState& s);
bool saturation_found(const SatPState& s);

// The saturation block of a state of SATT at T, or of SATP.
void store_saturation_at_temperature(FluidStore& fs, double T, const SatTState& s);
void store_saturation_at_pressure(FluidStore& fs, const SatPState& s);

// Liquid entropy, enthalpy and energy from the Clausius-Clapeyron equation.
LiquidCaloric CLAP(FluidStore& fs, double SV, double HV, double DV, double DL, double T);

// Sets the saturation block to zero, as every saturation routine does
// first.
void clear_saturation_block(FluidStore& fs);

// Writes an input-range message (console and unit, whatever MSGON says),
// sets IERR = 1 and answers true, for `return refused(...)`-style exits.
bool refuse_input(FluidStore& fs, const char* message);

// The saturation block of one phase at (T, D) from the property functions;
// the liquid's from CLAP where it lies outside the equation (SV, HV are the
// vapour's values, DV its density).
void store_vapour_block(FluidStore& fs, double T, double DV);
void store_liquid_block(FluidStore& fs, double T, double DL);
void store_liquid_block_from_clap(FluidStore& fs, double SV, double HV, double DV, double DL, double T);

}  // namespace norvante
