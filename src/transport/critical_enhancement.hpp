#pragma once
// The critical enhancement of the thermal conductivity in the simplified
// crossover form of Olchowy and Sengers (Int. J. Thermophys. 10, 417,
// 1989), as the modern reference correlations use it.
//
// The derivatives it needs come from the loaded fluid's own equation of
// state: the isobaric and isochoric heat capacities at (T, D) and the
// isothermal compressibility (dD/dP) at T and at the reference temperature
// T_ref, both at the same density.
//
// Units: T K, D mol/dm3, viscosity Pa s, result mW/(m K).

#include "store/fluid_store.hpp"

namespace norvante {

struct CriticalEnhancementParameters {
  double Tc = 0;              // critical temperature of the scaling, K
  double Dc = 0;              // critical density of the scaling, mol/dm3
  double Pc = 0;              // critical pressure of the scaling, MPa
  double R0 = 1.03;           // universal amplitude, -
  double gamma = 1.239;       // susceptibility exponent, -
  double nu = 0.63;           // correlation-length exponent, -
  double GAMMA = 0.0496;      // susceptibility amplitude, -
  double zeta0 = 1.94e-10;    // correlation-length amplitude, m
  double qD = 2.0e9;          // inverse cut-off length, 1/m
  double T_ref_over_Tc = 1.5; // reference temperature over Tc, -
};

// The correlation length of the critical fluctuations at (T, D), m:
// zeta0 (dchi/GAMMA)^(nu/gamma), with dchi the reduced symmetrised
// compressibility Pc D/(Dc^2 (dP/dD)_T) at T less that at T_ref scaled by
// T_ref/T; 0 where dchi is not positive (far from the critical point, and
// at zero density).
double correlation_length(FluidStore& fs, const CriticalEnhancementParameters& p, double T, double D);

// The enhancement at (T, D) of a fluid whose viscosity there is `viscosity`
// (Pa s); 0 where the susceptibility difference is not positive (far from
// the critical point, and at zero density).
double critical_enhancement(FluidStore& fs, const CriticalEnhancementParameters& p, double T, double D,
                            double viscosity);

}  // namespace norvante
