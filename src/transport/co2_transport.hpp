#pragma once
// Viscosity and thermal conductivity of carbon dioxide.
//
// Viscosity: Laesecke and Muzny, J. Phys. Chem. Ref. Data 46, 013107
// (2017): a dilute-gas function of T alone, the initial-density term of
// Rainwater and Friend and a residual term scaled with the saturated liquid
// at the triple point.  It depends on T and D only.
//
// Thermal conductivity: Huber et al., J. Phys. Chem. Ref. Data 45, 013102
// (2016): a dilute-gas rational function of T, a residual polynomial in
// the mass density and the simplified crossover critical enhancement on
// the loaded equation of state, scaled with the critical point of Span and
// Wagner (1996) and using the viscosity above.
//
// Units: T K, D mol/dm3; viscosity Pa s, thermal conductivity mW/(m K).

#include "store/fluid_store.hpp"

namespace norvante {

double co2_viscosity(FluidStore& fs, double T, double D);
double co2_viscosity_dilute(double T);                    // Pa s
double co2_viscosity_initial_density(double T, double D);  // Pa s; zero at D = 0
double co2_viscosity_residual(double T, double D);         // Pa s; zero at D = 0

double co2_conductivity(FluidStore& fs, double T, double D);
double co2_conductivity_dilute(double T);             // mW/(m K)
double co2_conductivity_residual(double T, double D);  // mW/(m K); zero at D = 0
double co2_conductivity_critical(FluidStore& fs, double T, double D, double viscosity);  // mW/(m K)

}  // namespace norvante
