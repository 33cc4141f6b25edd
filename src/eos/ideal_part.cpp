#include "eos/ideal_part.hpp"

#include <cmath>

#include "eos/ideal_gas.hpp"

namespace norvante {

namespace {

// IDGAS selector INDX at T: at a new temperature all three selectors in
// one pass (a property set needs all three), term by term in the baseline
// mode.
double integral(FluidStore& fs, int INDX, double T) {
  if (fs.term_by_term) return IDGAS(fs, INDX, T);
  const IdealCache& cache = fs.ideal_cache;
  const auto slot = static_cast<std::size_t>(INDX);
  if (T == cache.IGTAU && cache.IGCOMP == fs.ICOMP && cache.IGOK[slot] && fs.NCMIX == 0) return cache.IGVAL[slot];
  return IDGAS_all(fs, T)[slot];
}

}  // namespace

double ALPHA0(FluidStore& fs, double TAU, double DEL) {
  const Component& c = fs.comp();
  const double T = c.TC / TAU;
  const double D = DEL * c.DC;
  if (D < 0.0 || T <= 0.0) {
    fs.message(" *** ALPHA0: DEL OR TAU IS ZERO ***", Echo::ConsoleOnly);
    fs.IERR = 1;
    return 0.0;
  }
  if (c.ICP0 >= 100) return ALPHA0EQ(fs, 0, TAU, DEL);
  // At zero density the logarithm is not taken.
  if (D == 0.0) return 0.0;
  const double h = c.H0R + integral(fs, 1, T);
  const double s = c.S0R + integral(fs, 2, T);
  return h / T - s + std::log(D * c.R * T / c.P0) + c.SMIX - 1.0;
}

double DALP01(FluidStore& fs, double TAU, double DEL) {
  if (TAU < 0.0) {
    fs.message(" *** DALP01: TAU IS LESS THAN ZERO ***", Echo::ConsoleOnly);
    fs.IERR = 1;
    return 0.0;
  }
  const Component& c = fs.comp();
  if (c.ICP0 >= 100) return ALPHA0EQ(fs, 1, TAU, DEL);
  const double T = c.TC / TAU;
  return (c.H0R + integral(fs, 1, T) - T) / c.TC;
}

double DALP02(FluidStore& fs, double TAU, double DEL) {
  const Component& c = fs.comp();
  if (c.ICP0 >= 100) return ALPHA0EQ(fs, 2, TAU, DEL);
  const double T = c.TC / TAU;
  return (1.0 - integral(fs, 0, T)) / (TAU * TAU);
}

}  // namespace norvante
