#pragma once
// Static dielectric constant (relative permittivity) of the loaded fluid
// from temperature T (K) and molar density D (mol/dm3), for the fluids with
// a built-in correlation, chosen by FLNAME:
//   "Ethane"            Clausius-Mossotti form with a fitted molar
//                       polarisation in T and D;
//   "Water" or "WATER"  the IAPWS (1997) formulation for ordinary water
//                       substance: Kirkwood-Harris-Onsager with the
//                       correlation factor g(delta, tau), reduced by TC and
//                       DC of the store.  It is fitted from 238 K up; at and
//                       below 228 K its last term has no real value.

#include "store/fluid_store.hpp"

namespace norvante {

// Whether the loaded fluid has one of the correlations above.
bool has_dielectric_correlation(const FluidStore& fs);

// Dimensionless; 1 at D = 0.  0 when the loaded fluid has no correlation
// (every fluid but the three names above).
double DECNST(FluidStore& fs, double T, double D);

}  // namespace norvante
