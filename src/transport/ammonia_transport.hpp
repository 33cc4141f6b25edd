#pragma once
// Viscosity of ammonia: Fenghour, Wakeham, Vesovic, Watson, Millat and
// Vogel, J. Phys. Chem. Ref. Data 24, 1649 (1995): the dilute gas from a
// collision integral, the initial-density term of Rainwater and Friend and
// a residual polynomial in density and inverse temperature.  No critical
// term.  It depends on T and D only.
//
// (The conductivity of ammonia is the program's built-in AMMTHC.)
//
// Units: T K, D mol/dm3; viscosity Pa s.

#include "store/fluid_store.hpp"

namespace norvante {

double ammonia_viscosity(FluidStore& fs, double T, double D);
double ammonia_viscosity_dilute(double T);                    // Pa s
double ammonia_viscosity_initial_density(double T, double D);  // Pa s; zero at D = 0
double ammonia_viscosity_residual(double T, double D);         // Pa s; zero at D = 0

}  // namespace norvante
