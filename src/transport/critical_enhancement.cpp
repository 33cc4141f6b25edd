/*
 * Turns derivatives of the loaded fluid's equation of state into the conductivity peak near the
 * critical point. The susceptibility at T less its scaled value at the reference temperature gives
 * a correlation length, from which the crossover functions and the final amplitude follow. A zero
 * length ends the calculation early, because later steps divide by it.
 */
#include "transport/critical_enhancement.hpp"

#include <cmath>
#include <numbers>

#include "eos/properties.hpp"

namespace norvante {

namespace {

// J/K: the CODATA 2010 value, with which the correlations were fitted.
constexpr double BOLTZMANN = 1.3806488e-23;

// The reduced symmetrised compressibility P_c D / (D_c^2 (dP/dD)_T), -.
double reduced_susceptibility(FluidStore& fs, const CriticalEnhancementParameters& p, double T, double D) {
  return p.Pc * D / (p.Dc * p.Dc * DPDD1(fs, T, D));
}

}  // namespace

double correlation_length(FluidStore& fs, const CriticalEnhancementParameters& p, double T, double D) {
  if (D <= 0.0) return 0.0;
  const double T_ref = p.T_ref_over_Tc * p.Tc;
  // At T = T_ref the two terms cancel, so the length is 0 there.
  const double dchi = reduced_susceptibility(fs, p, T, D) - reduced_susceptibility(fs, p, T_ref, D) * T_ref / T;
  // The negated test also catches NaN, which would otherwise pass into the power.
  if (!(dchi > 0.0)) return 0.0;
  return p.zeta0 * std::pow(dchi / p.GAMMA, p.nu / p.gamma);
}

double critical_enhancement(FluidStore& fs, const CriticalEnhancementParameters& p, double T, double D,
                            double viscosity) {
  if (D <= 0.0 || viscosity <= 0.0) return 0.0;
  const double zeta = correlation_length(fs, p, T, D);  // m
  if (!(zeta > 0.0)) return 0.0;
  const double cp = CPFNDA(fs, T, D), cv = CVFNDA(fs, T, D);               // J/(mol K)
  const double qz = p.qD * zeta;
  const double delta = D / p.Dc;
  constexpr double two_over_pi = 2.0 / std::numbers::pi;
  const double omega = two_over_pi * ((cp - cv) / cp * std::atan(qz) + cv / cp * qz);
  // For small qz both omega and omega0 approach 2/pi qz, so their difference fades out as the
  // correlation length shrinks.
  const double omega0 = two_over_pi * (1.0 - std::exp(-1.0 / (1.0 / qz + qz * qz / (3.0 * delta * delta))));
  const double rho = 1000.0 * D;  // mol/m3
  const double lambda = rho * cp * p.R0 * BOLTZMANN * T * (omega - omega0) / (6.0 * std::numbers::pi * viscosity * zeta);
  return 1000.0 * lambda;  // W/(m K) to mW/(m K)
}

}  // namespace norvante
