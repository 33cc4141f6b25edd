#pragma once
// Viscosity and thermal conductivity of parahydrogen.
//
// Viscosity: the normal-hydrogen correlation of Muzny, Huber and Kazakov
// (2013) unchanged (hydrogen_transport.hpp); the ortho-para composition
// does not enter it.
//
// Thermal conductivity: Assael, Assael, Huber, Perkins and Takata,
// J. Phys. Chem. Ref. Data 40, 033101 (2011), parahydrogen's own
// coefficients in the form of normal hydrogen's; the critical enhancement
// on the loaded equation of state.
//
// Units: T K, D mol/dm3; viscosity Pa s, thermal conductivity mW/(m K).

#include "store/fluid_store.hpp"

namespace norvante {

double parahydrogen_viscosity(FluidStore& fs, double T, double D);
double parahydrogen_conductivity(FluidStore& fs, double T, double D);

}  // namespace norvante
