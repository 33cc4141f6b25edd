#pragma once
// Viscosity and thermal conductivity of ordinary water substance.
//
// Viscosity: the IAPWS formulation 2008 (Huber et al., J. Phys. Chem. Ref.
// Data 38(2), 101, 2009): mu = mu* mubar0(T) mubar1(T, rho) mubar2(T, rho),
// a dilute-gas part, a residual part and the critical enhancement factor.
//
// Conductivity: the IAPWS formulation 2011 (Huber et al., J. Phys. Chem.
// Ref. Data 41(3), 033102, 2012): lambda = lambda* (lambdabar0 lambdabar1 +
// lambdabar2), the last the critical enhancement in the release's own form.
//
// Both critical parts take the loaded equation of state's (dP/dD)_T at T
// and at the reference temperature 1.5 T*, the conductivity's also its cp
// and cv; the viscosity inside the conductivity's enhancement is the full
// 2008 value.  The releases reduce by T* = 647.096 K, rho* = 322 kg/m3 and
// p* = 22.064 MPa, with the molar mass 18.015268 g/mol.
//
// Units: T K, D mol/dm3; viscosity Pa s, conductivity mW/(m K).

#include "store/fluid_store.hpp"

namespace norvante {

// Viscosity of water, Pa s.
double water_viscosity(FluidStore& fs, double T, double D);

// Thermal conductivity of water, mW/(m K).
double water_conductivity(FluidStore& fs, double T, double D);

// The factors of the viscosity, mu = 1e-6 Pa s * mubar0 mubar1 mubar2, and
// the correlation length of the critical factor, nm.
struct WaterViscosityParts {
  double mubar0 = 0;
  double mubar1 = 0;
  double mubar2 = 0;
  double xi_nm = 0;
};
WaterViscosityParts water_viscosity_parts(FluidStore& fs, double T, double D);

// The parts of the conductivity, lambda = 1 mW/(m K) * (lambdabar0
// lambdabar1 + lambdabar2).
struct WaterConductivityParts {
  double lambdabar0 = 0;
  double lambdabar1 = 0;
  double lambdabar2 = 0;
};
WaterConductivityParts water_conductivity_parts(FluidStore& fs, double T, double D);

}  // namespace norvante
