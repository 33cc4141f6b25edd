#pragma once
// Thermodynamic properties of the active fluid from temperature T (K) and
// molar density D (mol/dm3), in the internal units: P MPa; A, G, H, U J/mol;
// S, Cv, Cp J/(mol K); W m/s; dP/dT MPa/K; dP/dD MPa dm3/mol; d2P/dD2
// MPa dm6/mol2; B dm3/mol; C dm6/mol2.

#include "store/fluid_store.hpp"

namespace norvante {

double PFNDA(FluidStore& fs, double T, double D);   // pressure
double ZFNDA(FluidStore& fs, double T, double D);   // compressibility factor
double AFNDA(FluidStore& fs, double T, double D);   // Helmholtz energy
double GFNDA(FluidStore& fs, double T, double D);   // Gibbs energy
double HFNDA(FluidStore& fs, double T, double D);   // enthalpy
double UFNDA(FluidStore& fs, double T, double D);   // internal energy
double SFNDA(FluidStore& fs, double T, double D);   // entropy
double CVFNDA(FluidStore& fs, double T, double D);  // isochoric heat capacity
double CPFNDA(FluidStore& fs, double T, double D);  // isobaric heat capacity
double DPDD1(FluidStore& fs, double T, double D);   // (dP/dD) at constant T
double DPDT(FluidStore& fs, double T, double D);    // (dP/dT) at constant D
double DPDD2(FluidStore& fs, double T, double D);   // (d2P/dD2) at constant T
double FUGCOE(FluidStore& fs, double T, double D);  // fugacity coefficient
double VIR2(FluidStore& fs, double T);              // second virial coefficient
double VIR3(FluidStore& fs, double T);              // third virial coefficient
double WFNDA(FluidStore& fs, double T, double D);   // speed of sound

// The eight derived coefficients, output variables 30 down to 23.
struct DerivedProperties {
  double BULKT = 0;  // isothermal bulk modulus, MPa
  double COMPT = 0;  // isothermal compressibility, 1/MPa
  double BULKS = 0;  // adiabatic bulk modulus, MPa
  double COMPS = 0;  // adiabatic compressibility, 1/MPa
  double BETA = 0;   // volume expansivity, 1/K
  double KAPT = 0;   // isothermal expansion coefficient
  double KAPS = 0;   // isentropic expansion coefficient
  double XJT = 0;    // Joule-Thomson coefficient, K/MPa
};
DerivedProperties PROPERTY(FluidStore& fs, double T, double D);

}  // namespace norvante
