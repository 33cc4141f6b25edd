#pragma once
// A thermodynamic state of a fluid, as Fluid::state returns it.
//
// Every value is in the units of the Fluid that made the state (SI base
// units, molar, unless the Fluid was given other units; see units.hpp).
// The comments give the quantity, and the default unit in brackets.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "norvante/errors.hpp"
#include "norvante/units.hpp"

namespace norvante {

// The pair of values that fixes a state, in the order the values are
// given: PT = pressure, temperature; PD = pressure, density; ... DS =
// density, entropy; TSAT, PSAT = a saturation temperature or pressure (one
// value); TX, PX = a saturation temperature or pressure and the vapour
// fraction x (molar, 0 to 1); DSAT = the density of one saturated phase
// (one value).
enum class Input { PT, PD, PH, PS, TD, TS, DH, DS, TSAT, PSAT, TX, PX, DSAT };

// The input pair by its code ("PT", "pd", "TSAT", ... any case), or none.
std::optional<Input> input_from_code(std::string_view code);
std::string_view input_code(Input input);

// The number of values a pair takes: 1 for TSAT, PSAT and DSAT, else 2.
int input_value_count(Input input);
// The quantity of value 1 or 2 of a pair; none for the vapour fraction of
// TX and PX (a number) and for a value the pair does not take.
std::optional<Quantity> input_quantity(Input input, int value);

enum class Phase {
  LIQUID,         // below the critical temperature, denser than the critical density
  VAPOR,          // below the critical temperature, less dense
  SUPERCRITICAL,  // at or above the critical temperature
  TWO_PHASE,      // a mixture of saturated liquid and vapour
};

// The phase in words: "liquid", "vapor", "supercritical", "two-phase".
std::string_view phase_name(Phase phase);

// The 31 output variables, numbered as the interactive program numbers
// them (1 pressure ... 31 dielectric constant).
enum class Variable {
  PRESSURE = 1,                // [Pa]
  TEMPERATURE,                 // [K]
  DENSITY,                     // [mol/m3]
  VOLUME,                      // [m3/mol]
  INTERNAL_ENERGY,             // [J/mol]
  ENTHALPY,                    // [J/mol]
  ENTROPY,                     // [J/mol-K]
  CV,                          // isochoric heat capacity [J/mol-K]
  CP,                          // isobaric heat capacity [J/mol-K]
  SPEED_OF_SOUND,              // [m/s]
  COMPRESSIBILITY_FACTOR,      // Z = P/(D R T) [-]
  HELMHOLTZ_ENERGY,            // [J/mol]
  GIBBS_ENERGY,                // [J/mol]
  SECOND_VIRIAL,               // B [m3/mol]
  THIRD_VIRIAL,                // C [(m3/mol)^2]
  FUGACITY_COEFFICIENT,        // [-]
  DP_DT,                       // (dP/dT) at constant D [Pa/K]
  DP_DD,                       // (dP/dD) at constant T [Pa/(mol/m3)]
  D2P_DD2,                     // (d2P/dD2) at constant T [Pa/(mol/m3)^2]
  VISCOSITY,                   // [Pa-s]
  THERMAL_CONDUCTIVITY,        // [W/m-K]
  SURFACE_TENSION,             // saturated liquid only [N/m]
  JOULE_THOMSON,               // (dT/dP) at constant H [K/Pa]
  ISENTROPIC_EXPANSION,        // isentropic expansion coefficient [-]
  ISOTHERMAL_EXPANSION,        // isothermal expansion coefficient [-]
  VOLUME_EXPANSIVITY,          // (1/V)(dV/dT) at constant P [1/K]
  ADIABATIC_COMPRESSIBILITY,   // [1/Pa]
  ADIABATIC_BULK_MODULUS,      // [Pa]
  ISOTHERMAL_COMPRESSIBILITY,  // [1/Pa]
  ISOTHERMAL_BULK_MODULUS,     // [Pa]
  DIELECTRIC_CONSTANT,         // [-]
};
inline constexpr int NUM_VARIABLES = 31;

// A variable by name, any case: "p", "t", "d", "v", "u", "h", "s", "cv",
// "cp", "w", "z", "a", "g", "b", "c", "f", "dpdt", "dpdd", "d2pdd2",
// "viscosity", "conductivity", "surface_tension", "jt", "kappa_s",
// "kappa_t", "beta", "comp_s", "bulk_s", "comp_t", "bulk_t",
// "dielectric"; also the enumerator names in lower case
// ("speed_of_sound", "joule_thomson", ...).  None for another name.
std::optional<Variable> variable_from_name(std::string_view name);
std::string_view variable_name(Variable variable);  // the short name above

// The unit of a variable in the given units, as a column heading shows
// it: the unit name of its quantity ("MPa", "J/mol-K"), a ratio of them
// for a derived variable ("MPa/K", "MPa/(mol/dm3)", "1/MPa",
// "(dm3/mol)^2"), "-" for a pure number.
std::string variable_unit(Variable variable, const Units& units);

// Why a pair of values gives no state.
enum class RejectionKind {
  INPUT_OUT_OF_RANGE,    // one value lies outside the fluid's range: see `input`, `lower`, `upper`
  SOLID,                 // the state lies above the melting line
  NO_STATE,              // no state of the fluid has these values (outside the region, or not found)
  QUALITY_UNDEFINED,     // a quality was asked of a fluid with distinct bubble and dew lines (air)
  TOO_MANY_ROWS,         // a table whose range would give more than 100 000 rows, or is not finite
};

struct Rejection {
  RejectionKind kind = RejectionKind::NO_STATE;
  int input = 0;              // INPUT_OUT_OF_RANGE: 1 the first value of the pair, 2 the second
  double lower = 0, upper = 0;  // INPUT_OUT_OF_RANGE: the range of that value, in the Fluid's units
  std::string message;        // the words the interactive program shows, e.g. " *** PRESSURE OUT OF BOUNDS ***"
};

// Thrown by Fluid::state when the values give no state.
class StateError : public Error {
 public:
  explicit StateError(Rejection rejection);
  const Rejection& rejection() const { return rejection_; }

 private:
  Rejection rejection_;
};

class State {
 public:
  // The state's own values [units of the Fluid].
  double T() const;  // temperature [K]
  double P() const;  // pressure [Pa]
  double D() const;  // density [mol/m3]; of the mixture for a two-phase state
  double H() const;  // enthalpy [J/mol]
  double S() const;  // entropy [J/mol-K]
  double U() const;  // internal energy [J/mol]
  double V() const;  // volume [m3/mol]
  double cv() const;  // [J/mol-K]; UndefinedProperty for a two-phase state
  double cp() const;  // [J/mol-K]; UndefinedProperty for a two-phase state
  double w() const;   // speed of sound [m/s]; UndefinedProperty for a two-phase state

  Phase phase() const;
  // On a saturation line: a saturated liquid or vapour (from TSAT, PSAT,
  // DSAT, or a quality of 0 or 1), or each side of a two-phase state.
  bool saturated() const;
  // The vapour fraction (molar) of a two-phase state; none for a single
  // phase, and none for a fluid with distinct bubble and dew lines (air),
  // whose two-phase result of Fluid::state has only its two sides (the
  // rows of an isopleth table keep the quality the table was asked for).
  std::optional<double> quality() const;

  // Any output variable [the unit of its quantity]; UndefinedProperty where
  // it has no value here.  `get(name)` takes the names of
  // variable_from_name and throws std::invalid_argument for another.
  double get(Variable variable) const;
  double get(std::string_view name) const;
  // The same without throwing: none where the variable has no value.
  std::optional<double> find(Variable variable) const;

  // True when the value of `variable` was computed outside the range of
  // its correlation (the temperature and pressure of FluidInfo's
  // `correlations`, not the range of the equation of state): the value is
  // still given, as an extrapolation of the correlation, and is less sure
  // than the correlation's stated uncertainty.  Only viscosity, thermal
  // conductivity and surface tension carry this mark: false for every
  // other variable, for a correlation that states no range, and where the
  // variable has no value.
  bool outside_correlation_range(Variable variable) const;
  // True when any of the three is outside_correlation_range.
  bool transport_out_of_range() const;

  // The saturated liquid and vapour of a two-phase state (for air the
  // bubble and the dew side); none for a single phase.
  const State* liquid() const { return liquid_.get(); }
  const State* vapor() const { return vapor_.get(); }

 private:
  friend class Fluid;
  std::array<std::optional<double>, NUM_VARIABLES> values_{};  // in the Fluid's units
  std::array<bool, NUM_VARIABLES> outside_range_{};             // outside_correlation_range
  Phase phase_ = Phase::SUPERCRITICAL;
  bool saturated_ = false;
  std::optional<double> quality_;
  std::shared_ptr<const State> liquid_, vapor_;
};

// A state, or the reason why there is none: what Fluid::try_state returns.
using StateResult = std::variant<State, Rejection>;

}  // namespace norvante
