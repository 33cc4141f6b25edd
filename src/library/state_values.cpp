/*
 * Fills the array of output values for one state, choosing the source of the caloric values by the
 * kind of state. A mixture is weighted from the saturation values in the FluidStore, a saturated
 * state takes them directly, and a single-phase state calculates them. The saturation values must
 * therefore be in the store before a call for the first two kinds.
 */
#include "library/state_values.hpp"

#include "eos/properties.hpp"
#include "transport/surface_tension.hpp"
#include "transport/transport_properties.hpp"

namespace norvante::library {

namespace {

// Lets a saturated density lie slightly above DMAX: an excess of 1e-10 passes, one of 1e-9 does
// not.
constexpr double SATURATED_DMAX_MARGIN = -5e-10;

void set(InternalValues& out, Variable v, std::optional<double> value) {
  out[static_cast<std::size_t>(v) - 1] = value;
}

}  // namespace

void evaluate_values(FluidStore& fs, ValueKind kind, double T, double D, double P, double x, double DL, double DV,
                     InternalValues& out) {
  using V = Variable;
  // Clears what an earlier call left, so a variable not set below reads as undefined.
  out.fill(std::nullopt);
  set(out, V::PRESSURE, P);
  set(out, V::TEMPERATURE, T);
  // x weights the vapor side: with x = 0.25, USATL = 100 and USATV = 500 the internal energy is
  // 125 + 75 = 200.
  if (kind == ValueKind::MIXTURE) {
    set(out, V::DENSITY, D);
    set(out, V::VOLUME, 1.0 / D);
    set(out, V::INTERNAL_ENERGY, x * fs.USATV + (1.0 - x) * fs.USATL);
    set(out, V::ENTHALPY, x * fs.HSATV + (1.0 - x) * fs.HSATL);
    set(out, V::ENTROPY, x * fs.SSATV + (1.0 - x) * fs.SSATL);
    (void)DL;
    (void)DV;
    return;
  }
  set(out, V::DENSITY, D);
  set(out, V::VOLUME, 1.0 / D);
  if (kind == ValueKind::SATURATED) {
    // The critical density separates the sides; a density equal to DC counts as vapor.
    const bool liquid = D > fs.comp().DC;
    set(out, V::INTERNAL_ENERGY, liquid ? fs.USATL : fs.USATV);
    set(out, V::ENTHALPY, liquid ? fs.HSATL : fs.HSATV);
    set(out, V::ENTROPY, liquid ? fs.SSATL : fs.SSATV);
    // Beyond the margin, only pressure, temperature, density, volume and the three caloric values
    // are given.
    if (!(fs.comp().DMAX - D > SATURATED_DMAX_MARGIN)) return;
    if (liquid) set(out, V::SURFACE_TENSION, SURFTN(fs, T));
  } else {
    set(out, V::INTERNAL_ENERGY, UFNDA(fs, T, D));
    set(out, V::ENTHALPY, HFNDA(fs, T, D));
    set(out, V::ENTROPY, SFNDA(fs, T, D));
  }
  set(out, V::CV, CVFNDA(fs, T, D));
  set(out, V::CP, CPFNDA(fs, T, D));
  set(out, V::SPEED_OF_SOUND, WFNDA(fs, T, D));
  set(out, V::COMPRESSIBILITY_FACTOR, ZFNDA(fs, T, D));
  set(out, V::HELMHOLTZ_ENERGY, AFNDA(fs, T, D));
  set(out, V::GIBBS_ENERGY, GFNDA(fs, T, D));
  set(out, V::SECOND_VIRIAL, VIR2(fs, T));
  set(out, V::THIRD_VIRIAL, VIR3(fs, T));
  set(out, V::FUGACITY_COEFFICIENT, FUGCOE(fs, T, D));
  set(out, V::DP_DT, DPDT(fs, T, D));
  set(out, V::DP_DD, DPDD1(fs, T, D));
  set(out, V::D2P_DD2, DPDD2(fs, T, D));
  set(out, V::VISCOSITY, VISCTY(fs, T, D));
  set(out, V::THERMAL_CONDUCTIVITY, THCND(fs, T, D));
}

}  // namespace norvante::library
