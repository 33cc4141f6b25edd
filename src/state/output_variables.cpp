#include "state/output_variables.hpp"

#include "eos/properties.hpp"
#include "transport/dielectric_constant.hpp"
#include "transport/surface_tension.hpp"
#include "transport/transport_properties.hpp"

namespace norvante {

namespace {

// A saturated state denser than DMAX by more than this (mol/dm3) lies
// beyond the equation's range: it has no values from 8 on.
constexpr double SATURATED_DMAX_MARGIN = -5e-10;

// Fills the wanted values of one state; each routine runs only for a
// wanted variable.
class Evaluation {
 public:
  explicit Evaluation(const OutputMask& wanted) : wanted_(wanted) {}

  bool wanted(OutputVariable v) const { return wanted_.test(output_index(v)); }

  bool any_wanted(OutputVariable first, OutputVariable last) const {
    for (std::size_t i = output_index(first); i <= output_index(last); ++i)
      if (wanted_.test(i)) return true;
    return false;
  }

  template <typename Compute>
  void set(OutputVariable v, Compute compute) {
    if (wanted(v)) values_[output_index(v)] = compute();
  }

  const OutputValues& values() const { return values_; }

 private:
  const OutputMask& wanted_;
  OutputValues values_{};
};

// U, H and S of a saturated state, from the saturation block: the liquid
// side when D > DC.
void saturated_caloric(Evaluation& e, const FluidStore& fs, double D) {
  const bool liquid = D > fs.comp().DC;
  e.set(OutputVariable::INTERNAL_ENERGY, [&] { return liquid ? fs.USATL : fs.USATV; });
  e.set(OutputVariable::ENTHALPY, [&] { return liquid ? fs.HSATL : fs.HSATV; });
  e.set(OutputVariable::ENTROPY, [&] { return liquid ? fs.SSATL : fs.SSATV; });
}

// Variables 3 to 7 of a two-phase mixture: the volumes and the caloric
// values of the two saturated phases add by the vapour fraction.
void mixture_values(Evaluation& e, const FluidStore& fs, const OutputState& s) {
  const double x = s.x;
  const double Dm = 1.0 / ((1.0 - x) / s.DL + x / s.DV);
  e.set(OutputVariable::DENSITY, [&] { return Dm; });
  e.set(OutputVariable::VOLUME, [&] { return 1.0 / Dm; });
  e.set(OutputVariable::INTERNAL_ENERGY, [&] { return x * fs.USATV + (1.0 - x) * fs.USATL; });
  e.set(OutputVariable::ENTHALPY, [&] { return x * fs.HSATV + (1.0 - x) * fs.HSATL; });
  e.set(OutputVariable::ENTROPY, [&] { return x * fs.SSATV + (1.0 - x) * fs.SSATL; });
}

// Variables 8 to 31 of a single state.
void single_state_rest(Evaluation& e, FluidStore& fs, const OutputState& s) {
  const double T = s.T, D = s.D;
  using V = OutputVariable;
  e.set(V::CV, [&] { return CVFNDA(fs, T, D); });
  e.set(V::CP, [&] { return CPFNDA(fs, T, D); });
  e.set(V::SPEED_OF_SOUND, [&] { return WFNDA(fs, T, D); });
  e.set(V::COMPRESSIBILITY_FACTOR, [&] { return ZFNDA(fs, T, D); });
  e.set(V::HELMHOLTZ_ENERGY, [&] { return AFNDA(fs, T, D); });
  e.set(V::GIBBS_ENERGY, [&] { return GFNDA(fs, T, D); });
  e.set(V::SECOND_VIRIAL, [&] { return VIR2(fs, T); });
  e.set(V::THIRD_VIRIAL, [&] { return VIR3(fs, T); });
  e.set(V::FUGACITY_COEFFICIENT, [&] { return FUGCOE(fs, T, D); });
  e.set(V::DP_DT, [&] { return DPDT(fs, T, D); });
  e.set(V::DP_DD, [&] { return DPDD1(fs, T, D); });
  e.set(V::D2P_DD2, [&] { return DPDD2(fs, T, D); });
  // The transport correlations are empty for a fluid without one.
  e.set(V::VISCOSITY, [&] { return VISCTY(fs, T, D); });
  e.set(V::THERMAL_CONDUCTIVITY, [&] { return THCND(fs, T, D); });
  if (s.saturated_liquid) e.set(V::SURFACE_TENSION, [&] { return SURFTN(fs, T); });

  if (e.any_wanted(V::JOULE_THOMSON, V::ISOTHERMAL_BULK_MODULUS)) {
    const DerivedProperties d = PROPERTY(fs, T, D);
    e.set(V::JOULE_THOMSON, [&] { return d.XJT; });
    e.set(V::ISENTROPIC_EXPANSION, [&] { return d.KAPS; });
    e.set(V::ISOTHERMAL_EXPANSION, [&] { return d.KAPT; });
    e.set(V::VOLUME_EXPANSIVITY, [&] { return d.BETA; });
    e.set(V::ADIABATIC_COMPRESSIBILITY, [&] { return d.COMPS; });
    e.set(V::ADIABATIC_BULK_MODULUS, [&] { return d.BULKS; });
    e.set(V::ISOTHERMAL_COMPRESSIBILITY, [&] { return d.COMPT; });
    e.set(V::ISOTHERMAL_BULK_MODULUS, [&] { return d.BULKT; });
  }

  e.set(V::DIELECTRIC_CONSTANT, [&] { return DECNST(fs, T, D); });
}

}  // namespace

OutputValues evaluate_outputs(FluidStore& fs, const OutputState& state, const OutputMask& wanted) {
  Evaluation e(wanted);
  const double T = state.T, D = state.D;
  using V = OutputVariable;

  e.set(V::PRESSURE, [&] { return state.P != 0 ? state.P : PFNDA(fs, T, D); });
  e.set(V::TEMPERATURE, [&] { return T; });

  switch (state.kind) {
    case OutputStateKind::TWO_PHASE:
      mixture_values(e, fs, state);
      break;
    case OutputStateKind::SATURATED:
      e.set(V::DENSITY, [&] { return D; });
      e.set(V::VOLUME, [&] { return 1.0 / D; });
      saturated_caloric(e, fs, D);
      if (fs.comp().DMAX - D > SATURATED_DMAX_MARGIN) single_state_rest(e, fs, state);
      break;
    case OutputStateKind::SINGLE_PHASE:
      e.set(V::DENSITY, [&] { return D; });
      e.set(V::VOLUME, [&] { return 1.0 / D; });
      e.set(V::INTERNAL_ENERGY, [&] { return UFNDA(fs, T, D); });
      e.set(V::ENTHALPY, [&] { return HFNDA(fs, T, D); });
      e.set(V::ENTROPY, [&] { return SFNDA(fs, T, D); });
      single_state_rest(e, fs, state);
      break;
  }
  return e.values();
}

}  // namespace norvante
