#pragma once
// Viscosity and thermal conductivity of ethane: Friend, Ingham and Ely,
// J. Phys. Chem. Ref. Data 20, 275 (1991).
//
// Viscosity: the dilute gas from a collision integral and a residual
// rational function of density and temperature; no initial-density or
// critical term.  It depends on T and D only.
//
// Thermal conductivity: the dilute gas from the dilute-gas viscosity and
// the ideal-gas heat capacity of the loaded equation of state (a modified
// Eucken factor), a residual polynomial and the simplified crossover
// critical enhancement on the loaded equation of state.
//
// The correlation reduces T and D with its own critical constants,
// 305.33 K and 6.87 mol/dm3; the critical enhancement scales with the
// critical point of the equation of state.
//
// Units: T K, D mol/dm3; viscosity Pa s, thermal conductivity mW/(m K).

#include "store/fluid_store.hpp"

namespace norvante {

double ethane_viscosity(FluidStore& fs, double T, double D);
double ethane_viscosity_dilute(double T);             // Pa s
double ethane_viscosity_residual(double T, double D);  // Pa s; zero at D = 0

double ethane_conductivity(FluidStore& fs, double T, double D);
double ethane_conductivity_dilute(FluidStore& fs, double T);  // mW/(m K); needs the ideal part of ethane in fs
double ethane_conductivity_residual(double T, double D);      // mW/(m K); zero at D = 0
double ethane_conductivity_critical(FluidStore& fs, double T, double D, double viscosity);  // mW/(m K)

}  // namespace norvante
