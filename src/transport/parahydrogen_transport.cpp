#include "transport/parahydrogen_transport.hpp"

#include "transport/critical_enhancement.hpp"
#include "transport/hydrogen_transport.hpp"

namespace norvante {

namespace {

// Assael et al. (2011), parahydrogen.  The critical constants are those of
// the parahydrogen equation of state of Leachman et al. (2009).
const HydrogenConductivityCoefficients PARAHYDROGEN = {
    32.938,
    31.32274344,  // kg/m3: 15.538 mol/dm3 times 2.01588 g/mol
    2.01588,
    {-1.24500, 310.212, -331.004, 246.016, -65.7810, 10.8260, -0.519659, 0.0143979},
    8,
    {14230.4, -19392.2, 15837.9, -4818.12, 728.639, -35.7365, 1.0},
    7,
    {0.0265975, -0.00133826, 0.0130219, -0.00567678, -0.92338e-4},
    {-0.00121727, 0.00366663, 0.00388715, -0.00921055, 0.00400723},
    {.Tc = 32.938,
     .Dc = 15.538,
     .Pc = 1.2858,
     .R0 = 1.01,
     .gamma = 1.2415,
     .nu = 0.63,
     .GAMMA = 0.052,
     .zeta0 = 1.5e-10,
     .qD = 1.0 / 0.5e-9,
     .T_ref_over_Tc = 1.5},
};

}  // namespace

double parahydrogen_viscosity(FluidStore& fs, double T, double D) { return hydrogen_viscosity(fs, T, D); }

double parahydrogen_conductivity(FluidStore& fs, double T, double D) {
  return assael_hydrogen_dilute(PARAHYDROGEN, T) + assael_hydrogen_residual(PARAHYDROGEN, T, D) +
         critical_enhancement(fs, PARAHYDROGEN.critical, T, D, parahydrogen_viscosity(fs, T, D));
}

}  // namespace norvante
