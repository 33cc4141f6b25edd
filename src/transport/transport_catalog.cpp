/*
 * Binds each supported fluid name to its two transport functions and to a description of each:
 * method, source, uncertainty and, where one is stated, a range. The descriptions are compile-time
 * constants collected in one static table, whose rows pair them with functions that all share one
 * signature. A lookup by the name in the active slot finds the row; VISCTY and THCND go through it
 * to compute values, and the two description queries go through it to explain them. The range test
 * stands apart from this path: neither lookup nor evaluation applies it, so a caller that wants
 * out-of-range values marked must ask for it with the pressure as well as the temperature.
 */
#include "transport/transport_catalog.hpp"

#include <array>

#include "transport/ammonia_transport.hpp"
#include "transport/co2_transport.hpp"
#include "transport/corresponding_states.hpp"
#include "transport/ethane_transport.hpp"
#include "transport/hydrogen_transport.hpp"
#include "transport/parahydrogen_transport.hpp"
#include "transport/helium_transport.hpp"
#include "transport/methane_transport.hpp"
#include "transport/transport_properties.hpp"
#include "transport/water_transport.hpp"

namespace norvante {

namespace {

// AIRTRANS picks the coefficient set from the fluid name itself, so this one adapter serves all
// four rows that use it. It stops the program for a name outside its four sets; going through the
// catalog avoids that, because those rows carry exactly the four names.
double built_in_viscosity(FluidStore& fs, double T, double D) { return AIRTRANS(fs, T, D).ETA; }
// AIRTRANS works out both properties on every call, so asking for viscosity and conductivity at
// the same state runs the whole correlation twice. The adapter exists to reduce the pair to the
// single double that TransportFunction returns.
double built_in_conductivity(FluidStore& fs, double T, double D) { return AIRTRANS(fs, T, D).TCX; }

// Shared by the general built-in entry and the ammonia one, so the two read alike in short form
// and differ only in the longer text.
constexpr std::string_view BUILT_IN_SUMMARY = "the program's built-in correlation";
// Follows the steps of air_transport and has to change with them. The critical enhancement belongs
// to the conductivity alone and ends at each set's TCUT, 307 K for oxygen and 265 K for the
// others. Argon's two Eucken coefficients are zero, so its internal part vanishes although the
// text names one for the common form.
constexpr std::string_view BUILT_IN_TEXT =
    "dilute-gas viscosity from a Chapman-Enskog collision integral with an exponential excess term; "
    "conductivity from translational and internal dilute-gas parts, a density polynomial and a Gaussian "
    "critical enhancement; one form with a coefficient set per fluid";

// The built-in correlations state no range of their own: they are used
// over the range of the fluid's equation of state.
constexpr Correlation BUILT_IN = {TransportMethod::BUILT_IN, BUILT_IN_SUMMARY, BUILT_IN_TEXT, "not stated", {}};
// Describes AMMTHC, which measures its distance from the critical point as (T - 405.4) / 405.4;
// the temperature quoted here must stay equal to that constant. It covers conductivity only, since
// ammonia's viscosity has a published correlation.
constexpr Correlation BUILT_IN_AMMONIA = {
    TransportMethod::BUILT_IN, BUILT_IN_SUMMARY,
    "dilute-gas and background polynomials with a critical enhancement centred at 405.4 K", "not stated", {}};

// Extended corresponding states: estimates, no correction functions
// fitted to the fluid.  The deviations are those of our values from
// handbook gas values at 300 K and 0.1 MPa (themselves good to about 2 %).
constexpr std::string_view ECS_PUBLICATION =
    "extended corresponding states: Ely, J. F., Hanley, H. J. M., Ind. Eng. Chem. Fundam. 20, 323 (1981) and "
    "22, 90 (1983); Huber, M. L., Laesecke, A., Perkins, R. A., Ind. Eng. Chem. Res. 42, 3163 (2003); conformal "
    "state from the equations of state of both fluids, modified Eucken internal part, generic critical enhancement";
// Words only: the reference fluid really used is fixed by the function pointers in the same
// catalog row. Moving a fluid to another reference means changing the pointers and this text
// together.
constexpr std::string_view ON_NITROGEN = "corresponding states on nitrogen's built-in correlation";
// Used for both properties of krypton, neon and xenon.
constexpr std::string_view ON_ARGON = "corresponding states on argon's built-in correlation";
// Names two sources because the viscosity and the conductivity of the reference fluid come from
// different publications; deuterium's two entries share the text.
constexpr std::string_view ON_HYDROGEN =
    "corresponding states on hydrogen's correlations (Muzny, Huber and Kazakov 2013; Assael et al. 2011)";

// Builds the entry for an estimated property, so that only the reference fluid and the deviation
// found differ between rows. Both arguments are views and are stored without copying the
// characters, so they must refer to text that outlives the catalog, such as string literals.
constexpr Correlation mapped(std::string_view summary, std::string_view uncertainty) {
  // The members are filled by position, in the order Correlation declares them. The empty last one
  // leaves the range unset, so in_correlation_range accepts every state for a mapped fluid.
  return {TransportMethod::CORRESPONDING_STATES, summary, ECS_PUBLICATION, uncertainty, {}};
}
// The coefficient data of these correlations state no uncertainty; the
// publications give theirs.
constexpr std::string_view UNCERTAINTY_IN_PUBLICATION = "not stated with the coefficients; given in the publication";

// One citation for both ethane properties, which come from the same paper.
constexpr std::string_view FRIEND_1991 =
    "D. G. Friend, H. Ingham, J. F. Ely, Thermophysical properties of ethane, "
    "J. Phys. Chem. Ref. Data 20(2), 275-347 (1991)";
// The coefficient data give no range of their own: the equation of
// state's range applies.
constexpr Correlation ETHANE_VISCOSITY = {TransportMethod::REFERENCE_CORRELATION, "Friend, Ingham and Ely (1991)",
                                          FRIEND_1991, UNCERTAINTY_IN_PUBLICATION, {}};
// Equal in content to the viscosity entry but kept as its own object, so a range or uncertainty
// can be given to one property without touching the other.
constexpr Correlation ETHANE_CONDUCTIVITY = {TransportMethod::REFERENCE_CORRELATION,
                                             "Friend, Ingham and Ely (1991)", FRIEND_1991,
                                             UNCERTAINTY_IN_PUBLICATION, {}};

// Cited for parahydrogen too, whose viscosity entry says in its summary that the correlation is
// that of normal hydrogen.
constexpr std::string_view MUZNY_2013 =
    "C. D. Muzny, M. L. Huber, A. F. Kazakov, Correlation for the viscosity of normal hydrogen obtained from "
    "symbolic regression, J. Chem. Eng. Data 58(4), 969-979 (2013)";
// Covers both forms of hydrogen, so the parahydrogen conductivity is a correlation of the fluid
// itself and not a borrowed one as its viscosity is.
constexpr std::string_view ASSAEL_2011 =
    "M. J. Assael, J.-A. M. Assael, M. L. Huber, R. A. Perkins, Y. Takata, Correlation of the thermal "
    "conductivity of normal and parahydrogen from the triple point to 1000 K and up to 100 MPa, "
    "J. Phys. Chem. Ref. Data 40(3), 033101 (2011)";
// Ranges: the viscosity from the triple point to 1000 K at pressures to
// 200 MPa; the conductivity from the triple point to 1000 K and 100 MPa.
constexpr double TTRP_HYDROGEN = 13.957, TTRP_PARAHYDROGEN = 13.8033;  // K
// The last number is the pressure limit in MPa and is twice that of the conductivity. At 300 K and
// 150 MPa the viscosity therefore counts as inside its range while the conductivity does not.
constexpr Correlation HYDROGEN_VISCOSITY = {TransportMethod::REFERENCE_CORRELATION,
                                            "Muzny, Huber and Kazakov (2013)", MUZNY_2013,
                                            UNCERTAINTY_IN_PUBLICATION, CorrelationRange{TTRP_HYDROGEN, 1000.0, 200.0}};
// The limits are tested per property, so the tighter 100 MPa here does not cause the viscosity at
// the same state to be marked.
constexpr Correlation HYDROGEN_CONDUCTIVITY = {TransportMethod::REFERENCE_CORRELATION, "Assael et al. (2011)",
                                               ASSAEL_2011, UNCERTAINTY_IN_PUBLICATION,
                                               CorrelationRange{TTRP_HYDROGEN, 1000.0, 100.0}};
// The viscosity correlation of normal hydrogen, used unchanged.
constexpr Correlation PARAHYDROGEN_VISCOSITY = {
    TransportMethod::REFERENCE_CORRELATION, "Muzny, Huber and Kazakov (2013), for normal hydrogen", MUZNY_2013,
    UNCERTAINTY_IN_PUBLICATION, CorrelationRange{TTRP_PARAHYDROGEN, 1000.0, 200.0}};
// Differs from the normal hydrogen entry only in its lower temperature limit. At 13.9 K this one
// is in range, since 13.9 is above 13.8033, while normal hydrogen is not, since its limit is
// 13.957.
constexpr Correlation PARAHYDROGEN_CONDUCTIVITY = {TransportMethod::REFERENCE_CORRELATION, "Assael et al. (2011)",
                                                   ASSAEL_2011, UNCERTAINTY_IN_PUBLICATION,
                                                   CorrelationRange{TTRP_PARAHYDROGEN, 1000.0, 100.0}};
// Methane.  No range of the viscosity is stated apart from the equation of
// state it was fitted with (the one shipped), so it is that equation's.
constexpr Correlation METHANE_VISCOSITY = {
    TransportMethod::REFERENCE_CORRELATION, "Quinones-Cisneros and Deiters (2006)",
    "S. E. Quinones-Cisneros, U. K. Deiters, Generalization of the friction theory for viscosity modeling, "
    "J. Phys. Chem. B 110, 12820-12834 (2006); friction theory on the pressures of the methane equation of "
    "state of Setzmann and Wagner (1991)",
    "not stated in the coefficients this program carries; no range of its own either: used over the range of "
    "the equation of state it was fitted with (melting line to 625 K, pressures to 1000 MPa)",
    CorrelationRange{90.6941, 625.0, 1000.0}};
// Slightly narrower in temperature than the viscosity entry: at 610 K the viscosity is in range
// (limit 625 K) and the conductivity is not (limit 600 K).
constexpr Correlation METHANE_CONDUCTIVITY = {
    TransportMethod::REFERENCE_CORRELATION, "Friend, Ely and Ingham (1989)",
    "D. G. Friend, J. F. Ely, H. Ingham, Thermophysical properties of methane, J. Phys. Chem. Ref. Data 18(2), "
    "583-638 (1989); dilute-gas, residual and critical-enhancement parts, with the publication's own viscosity "
    "inside",
    "not stated in the coefficients this program carries; range: the publication's equation of state holds from "
    "about 91 K to 600 K and the transport correlations were developed over a similar range; no pressure limit "
    "stated, the shipped equation's 1000 MPa is used",
    CorrelationRange{91.0, 600.0, 1000.0}};

// Helium.  The Technical Note covers 0.8 K to 1500 K and pressures to
// 2000 MPa as a whole; a range of its own is not known for either property.
constexpr Correlation HELIUM_VISCOSITY = {
    TransportMethod::REFERENCE_CORRELATION, "Arp, McCarty and Friend (1998)",
    "V. D. Arp, R. D. McCarty, D. G. Friend, Thermophysical properties of helium-4 from 0.8 to 1500 K with "
    "pressures to 2000 MPa, NIST Technical Note 1334 (revised), 1998",
    "not stated in the coefficients this program carries; range: that of the Technical Note as a whole "
    "(0.8 K to 1500 K, pressures to 2000 MPa), a range of the viscosity correlation itself is not known; "
    "a step of about 2 % at 100 K, where the dilute-gas part changes form",
    CorrelationRange{0.8, 1500.0, 2000.0}};
// The limits quoted in the text are for the reader only. With the range left empty the test never
// rejects a state, so at 1600 K the viscosity is out of range (limit 1500 K) while the
// conductivity is not.
constexpr Correlation HELIUM_CONDUCTIVITY = {
    TransportMethod::REFERENCE_CORRELATION, "Hands and Arp (1981)",
    "B. A. Hands, V. D. Arp, A correlation of thermal conductivity data for helium, Cryogenics 21(12), 697-703 "
    "(1981); with its critical enhancement from 3.5 K to 12 K",
    "not stated in the coefficients this program carries; no range of its own is known: used over the range of "
    "the equation of state (2.1768 K to 2000 K, pressures to 1000 MPa)",
    {}};

// Water.  Both releases cover the stable fluid from the melting curve up,
// in pressure bands with lower maximum temperatures at higher pressures;
// the range here is the band that reaches the highest temperature, from
// the triple point (the file's lowest temperature): values below it at
// high pressure, and above the band's pressure, are marked although the
// releases cover some of them.
constexpr double TTRP_WATER = 273.16;  // K
// Only the 300 MPa band is tested. At 400 K and 400 MPa the result is out of range, because 400
// exceeds 300, even though the text lists a band to 433.15 K and 500 MPa that contains the state.
constexpr Correlation WATER_VISCOSITY = {
    TransportMethod::REFERENCE_CORRELATION, "IAPWS 2008 (Huber et al. 2009)",
    "IAPWS R12-08, Release on the IAPWS Formulation 2008 for the Viscosity of Ordinary Water Substance (2008); "
    "M. L. Huber, R. A. Perkins, A. Laesecke, D. G. Friend, J. V. Sengers, M. J. Assael, I. N. Metaxa, E. Vogel, "
    "R. Mares, K. Miyagawa, New international formulation for the viscosity of H2O, J. Phys. Chem. Ref. Data "
    "38(2), 101-125 (2009); dilute-gas, residual and critical-enhancement factors, the last from the equation "
    "of state's compressibility",
    "not stated in the coefficients this program carries; given in the release by region; range: to 1173.15 K "
    "at pressures to 300 MPa, with lower maximum temperatures up to 1000 MPa (873.15 K to 350 MPa, 433.15 K to "
    "500 MPa, 373.15 K to 1000 MPa)",
    CorrelationRange{TTRP_WATER, 1173.15, 300.0}};
// The tested pressure limit is a third of the viscosity's. At 500 K and 200 MPa the viscosity is
// in range but the conductivity is not, although the 874 K band in the text reaches 250 MPa.
constexpr Correlation WATER_CONDUCTIVITY = {
    TransportMethod::REFERENCE_CORRELATION, "IAPWS 2011 (Huber et al. 2012)",
    "IAPWS R15-11, Release on the IAPWS Formulation 2011 for the Thermal Conductivity of Ordinary Water "
    "Substance (2011); M. L. Huber, R. A. Perkins, D. G. Friend, J. V. Sengers, M. J. Assael, I. N. Metaxa, "
    "K. Miyagawa, R. Hellmann, E. Vogel, New international formulation for the thermal conductivity of H2O, "
    "J. Phys. Chem. Ref. Data 41(3), 033102 (2012); dilute-gas and residual parts with the critical "
    "enhancement of the release, from the equation of state's cp, cv and compressibility",
    "not stated in the coefficients this program carries; given in the release by region; range: to 1173.15 K "
    "at pressures to 100 MPa, with lower maximum temperatures up to 1000 MPa (874 K to 250 MPa, 573 K to "
    "687 MPa, 403 K to 785 MPa, 348 K to 1000 MPa)",
    CorrelationRange{TTRP_WATER, 1173.15, 100.0}};

// Carbon dioxide.  The conductivity holds from the triple point to 1100 K
// at pressures to 200 MPa; the coefficients this program carries state no
// range of the viscosity, so the equation of state's applies.
constexpr double TTRP_CO2 = 216.592;  // K
// No range is set, so this property is never reported out of range here; the limits of the
// equation of state have to be checked elsewhere.
constexpr Correlation CO2_VISCOSITY = {
    TransportMethod::REFERENCE_CORRELATION, "Laesecke and Muzny (2017)",
    "A. Laesecke, C. D. Muzny, Reference correlation for the viscosity of carbon dioxide, "
    "J. Phys. Chem. Ref. Data 46(1), 013107 (2017); dilute-gas, initial-density and residual terms",
    UNCERTAINTY_IN_PUBLICATION, {}};
// Unlike the viscosity this entry carries limits, so at 1200 K only the conductivity is reported
// out of range.
constexpr Correlation CO2_CONDUCTIVITY = {
    TransportMethod::REFERENCE_CORRELATION, "Huber et al. (2016)",
    "M. L. Huber, E. A. Sykioti, M. J. Assael, R. A. Perkins, Reference correlation of the thermal conductivity "
    "of carbon dioxide from the triple point to 1100 K and up to 200 MPa, J. Phys. Chem. Ref. Data 45(1), "
    "013102 (2016); dilute-gas, residual and critical-enhancement parts",
    UNCERTAINTY_IN_PUBLICATION, CorrelationRange{TTRP_CO2, 1100.0, 200.0}};

// Ammonia.  The coefficients this program carries state no range of the
// viscosity, so the equation of state's applies.
constexpr Correlation AMMONIA_VISCOSITY = {
    TransportMethod::REFERENCE_CORRELATION, "Fenghour et al. (1995)",
    "A. Fenghour, W. A. Wakeham, V. Vesovic, J. T. R. Watson, J. Millat, E. Vogel, The viscosity of ammonia, "
    "J. Phys. Chem. Ref. Data 24(5), 1649-1667 (1995); dilute-gas, initial-density and residual terms",
    UNCERTAINTY_IN_PUBLICATION, {}};

// Each row gives the viscosity before the conductivity, first for the functions and then for the
// descriptions. Both functions have one type and so have both descriptions, so a swapped pair
// still compiles and returns the wrong property in the wrong unit. The spreads quoted for
// unchecked estimates summarise the carbon monoxide, krypton, neon and xenon rows: viscosity
// deviations of 5.2, 0.3, 1.8 and 0.3 % give "0.3 % to 5.2 %", and conductivity deviations of 1.8,
// 0.3, 2.8 and 0.2 % give "0.2 % to 2.8 %". Changing one of those figures may change the spreads.
const FluidTransport CATALOG[] = {
    {"Air", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Nitrogen", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Argon", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Oxygen", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Ammonia", ammonia_viscosity, AMMTHC, AMMONIA_VISCOSITY, BUILT_IN_AMMONIA},
    {"Carbon Monoxide", viscosity_mapped_on_nitrogen, conductivity_mapped_on_nitrogen,
     mapped(ON_NITROGEN, "an estimate: 5.2 % below the handbook gas value at 300 K, 0.1 MPa"),
     mapped(ON_NITROGEN, "an estimate: 1.8 % above the handbook gas value at 300 K, 0.1 MPa")},
    {"Fluorine", viscosity_mapped_on_nitrogen, conductivity_mapped_on_nitrogen,
     mapped(ON_NITROGEN, "an estimate, not checked against a measured value; 0.3 % to 5.2 % from the handbook "
                         "gas values at 300 K, 0.1 MPa for the fluids mapped onto argon or nitrogen"),
     mapped(ON_NITROGEN, "an estimate, not checked against a measured value; 0.2 % to 2.8 % from the handbook "
                         "gas values at 300 K, 0.1 MPa for the fluids mapped onto argon or nitrogen")},
    {"Krypton", viscosity_mapped_on_argon, conductivity_mapped_on_argon,
     mapped(ON_ARGON, "an estimate: 0.3 % below the handbook gas value at 300 K, 0.1 MPa"),
     mapped(ON_ARGON, "an estimate: 0.3 % below the handbook gas value at 300 K, 0.1 MPa")},
    {"Neon", viscosity_mapped_on_argon, conductivity_mapped_on_argon,
     mapped(ON_ARGON, "an estimate: 1.8 % below the handbook gas value at 300 K, 0.1 MPa"),
     mapped(ON_ARGON, "an estimate: 2.8 % below the handbook gas value at 300 K, 0.1 MPa")},
    {"Deuterium", viscosity_mapped_on_hydrogen, conductivity_mapped_on_hydrogen,
     mapped(ON_HYDROGEN, "an estimate: 2.9 % above the handbook gas value at 300 K, 0.1 MPa"),
     mapped(ON_HYDROGEN, "an estimate, not checked against a measured value; 0.2 % to 2.8 % from the handbook "
                         "gas values at 300 K, 0.1 MPa for the fluids mapped onto argon or nitrogen")},
    {"Xenon", viscosity_mapped_on_argon, conductivity_mapped_on_argon,
     mapped(ON_ARGON, "an estimate: 0.3 % below the handbook gas value at 300 K, 0.1 MPa"),
     mapped(ON_ARGON, "an estimate: 0.2 % above the handbook gas value at 300 K, 0.1 MPa")},
    {"Ethane", ethane_viscosity, ethane_conductivity, ETHANE_VISCOSITY, ETHANE_CONDUCTIVITY},
    {"Hydrogen", hydrogen_viscosity, hydrogen_conductivity, HYDROGEN_VISCOSITY, HYDROGEN_CONDUCTIVITY},
    {"Parahydrogen", parahydrogen_viscosity, parahydrogen_conductivity, PARAHYDROGEN_VISCOSITY,
     PARAHYDROGEN_CONDUCTIVITY},
    {"Methane", methane_viscosity, methane_conductivity, METHANE_VISCOSITY, METHANE_CONDUCTIVITY},
    {"Helium", helium_viscosity, helium_conductivity, HELIUM_VISCOSITY, HELIUM_CONDUCTIVITY},
    {"Water", water_viscosity, water_conductivity, WATER_VISCOSITY, WATER_CONDUCTIVITY},
    {"Carbon Dioxide", co2_viscosity, co2_conductivity, CO2_VISCOSITY, CO2_CONDUCTIVITY},
};

}  // namespace

// Reads the name afresh on each call, so the answer follows a change of the active slot. The
// pointer refers to static data: it stays valid for the whole run, the caller must not free it,
// and one kept across a change of fluid still describes the earlier fluid.
const FluidTransport* fluid_transport(const FluidStore& fs) {
  // The loop variable has to be a reference, because its address is returned; a copy would be gone
  // once the function ends. Names are unique in the table, so row order does not affect the
  // result.
  for (const FluidTransport& t : CATALOG)
    if (fs.comp().FLNAME == t.fluid) return &t;
  // An unknown name is an ordinary outcome and does not stop the program; VISCTY and THCND turn it
  // into an empty result.
  return nullptr;
}

// Applies the same two tests as VISCTY, so a description is returned exactly when a viscosity can
// be computed.
const Correlation* viscosity_correlation(const FluidStore& fs) {
  const FluidTransport* t = fluid_transport(fs);
  // The function pointer decides, not the description. A row without a viscosity function would
  // still hold a default Correlation, whose method reads BUILT_IN and whose texts are empty, and
  // returning that would announce a correlation that does not exist.
  return t != nullptr && t->viscosity != nullptr ? &t->viscosity_correlation : nullptr;
}

// Counterpart of THCND's tests. The two properties are looked up separately because they can
// differ in method: ammonia has a published viscosity correlation and a built-in conductivity.
const Correlation* conductivity_correlation(const FluidStore& fs) {
  const FluidTransport* t = fluid_transport(fs);
  // The null test on the row must come first, since the second test reads through the pointer. The
  // result points into the table row and shares its lifetime.
  return t != nullptr && t->conductivity != nullptr ? &t->conductivity_correlation : nullptr;
}

// Takes the pressure, whereas the transport functions take the density, so the caller must supply
// a P that belongs to the same state.
bool in_correlation_range(const Correlation& c, double T, double P) {
  // True here means that no limits are recorded, not that the state was checked. The return also
  // has to precede the comparisons, which read the optional's contents.
  if (!c.range) return true;
  // There is no lower pressure limit, so low pressures pass whenever the temperature does. For
  // carbon dioxide's conductivity, 1100 K at 200 MPa is inside and 1100 K at 201 MPa is outside. A
  // NaN temperature or pressure fails its comparison and counts as outside.
  return T >= c.range->T_min && T <= c.range->T_max && P <= c.range->P_max;
}

}  // namespace norvante
