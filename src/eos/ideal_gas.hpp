#pragma once
// The ideal-gas heat capacity and the ideal Helmholtz correlations.
//
// IDGAS evaluates, for the Cp0 types below 100, with INDX
//   0: Cp0/R at T
//   1: an antiderivative of Cp0/R in T (K)
//   2: an antiderivative of Cp0/(R T) in T
// ALPHA0EQ evaluates, for the types 100 and above, alpha_0(tau, delta) and
// its first two plain tau derivatives.  Both share the three-slot cache of
// the fluid store.

#include <array>

#include "store/fluid_store.hpp"

namespace norvante {

double IDGAS(FluidStore& fs, int INDX, double T);

// IDGAS for the three selectors at once, through the same cache: for the
// types 1 to 7 from the series built at load where they apply (else in
// one pass over the terms, each exponential once), for
// the others (and in term-by-term mode) one selector after the other.
std::array<double, 3> IDGAS_all(FluidStore& fs, double T);

// IDGAS_all where the cache holds all three selectors at T: no call.
inline const std::array<double, 3>& ideal_integrals(FluidStore& fs, double T, std::array<double, 3>& computed) {
  const IdealCache& cache = fs.ideal_cache;
  if (T == cache.IGTAU && cache.IGCOMP == fs.ICOMP && cache.IGOK[0] && cache.IGOK[1] && cache.IGOK[2] &&
      fs.NCMIX == 0)
    return cache.IGVAL;
  computed = IDGAS_all(fs, T);
  return computed;
}
double ALPHA0EQ(FluidStore& fs, int INDX, double TAU, double DEL);

// The three selectors of the Cp0 types 1 to 7 evaluated term by term, in
// the units IDGAS returns; without the terms in ln T (a = -1 of the
// enthalpy integral, a = 0 of the entropy integral) unless with_log.
std::array<double, 3> term_integrals(const Component& c, double T, bool with_log);

// Built-in Cp0 correlations: ammonia (type 31), normal hydrogen (32) and
// deuterium (34); same selectors as IDGAS.
double IDGNH3(int INDX, double T);
double IDGHYD(int INDX, double T);
double IDGD2(int INDX, double T);

}  // namespace norvante
