#pragma once
// Inversions of the phase boundaries: the temperature at which an
// ancillary pressure equation reaches a given pressure, and the root finder
// of this family.

#include "store/fluid_store.hpp"

namespace norvante {

// A boundary function of temperature, F(IPH, T).
using BoundaryFunction = double (*)(FluidStore&, int, double);

// Z between A and B with g(Z) = 0: MODE 0 g = F(IPH, Z) - Y; MODE 3
// g = (saturated density of phase IPH at temperature Z) - Y.
double SOLVE2(FluidStore& fs, double Y, double A, double B, double TOL, int MODE, int IPH, BoundaryFunction F);

// T with P2PEQ(KIND, T) = P; TTRP with IERR set on failure.
double TOFP2P(FluidStore& fs, int KIND, double P);

}  // namespace norvante

namespace norvante {

// T with D2PEQ(KIND, T) = D; TTRP with IERR set on failure.
double TOFD2P(FluidStore& fs, int KIND, double D);

// Enthalpy (entropy) of the boundary state IPHASE (1 saturated liquid,
// 2 saturated vapour, 3 liquid on the melting line) at T.  DHOLD (and
// PHOLD) receive its density (and pressure).  For IPHASE 3 without a
// melting line nothing is computed and `unchanged` comes back.
double H2PEQ(FluidStore& fs, int IPHASE, double T, double unchanged = 0.0);
double S2PEQ(FluidStore& fs, int IPHASE, double T, double unchanged = 0.0);

}  // namespace norvante
