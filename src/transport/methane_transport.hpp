#pragma once
// Viscosity and thermal conductivity of methane.
//
// Viscosity: the friction theory of Quinones-Cisneros and Deiters
// (J. Phys. Chem. B 110, 12820, 2006), a dilute-gas part in powers of the
// reduced temperature plus friction terms in the repulsive and attractive
// pressures of the loaded equation of state.
//
// Conductivity: Friend, Ely and Ingham (J. Phys. Chem. Ref. Data 18, 583,
// 1989): dilute-gas part from their own viscosity and the ideal-gas heat
// capacity, a residual part in density and temperature, and an empirical
// critical enhancement in the equation of state's compressibility and
// (dP/dT) at constant density.  Their viscosity correlation serves only
// inside this conductivity; the methane viscosity reported is the friction
// theory's.
//
// Units: T K, D mol/dm3; viscosity Pa s, conductivity mW/(m K).

#include "store/fluid_store.hpp"

namespace norvante {

// Viscosity of methane, Pa s.
double methane_viscosity(FluidStore& fs, double T, double D);

// Thermal conductivity of methane, mW/(m K).
double methane_conductivity(FluidStore& fs, double T, double D);

// The parts of the conductivity, mW/(m K), and the viscosity of Friend,
// Ely and Ingham used inside it, Pa s.
struct MethaneConductivityParts {
  double dilute = 0;
  double residual = 0;
  double critical = 0;
  double viscosity = 0;
};
MethaneConductivityParts methane_conductivity_parts(FluidStore& fs, double T, double D);

}  // namespace norvante
