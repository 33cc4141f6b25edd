#pragma once
// The ancillary equations of a fluid: saturation and melting pressures and
// saturated densities as functions of temperature, and the upper density
// bound of the density searches.  They start and bracket the iterations.
//
// KIND 1 is the saturated liquid (bubble line), 2 the saturated vapour (dew
// line), 3 the melting line.

#include "store/fluid_store.hpp"

namespace norvante {

// Ancillary pressure (MPa) at T.  Above TC for KIND 1 or 2 a warning is
// written and P is left as it was.
void P2PEQ(FluidStore& fs, int KIND, double T, double& P);

// Ancillary density (mol/dm3) at T; KIND 3 is the liquid on the melting
// line.  Above TC for KIND 1 or 2 a warning is written and D is left as it
// was.
void D2PEQ(FluidStore& fs, int KIND, double T, double& D);

// Upper end of the density searches at (T, P): DMAX, except for helium
// below 15 K.
double DHIGH2(const FluidStore& fs, double T, double P);

}  // namespace norvante
