#pragma once
// The constants of the unit definitions: lengths in m, masses in kg,
// pressures in MPa.

namespace norvante {

// Auxiliary constants: lengths in m, masses in kg.
inline constexpr double FIVE_NINTHS = 0.5555555555555556;  // 5/9, kelvin per rankine
inline constexpr double FOOT = 12.0 * 0.0254;              // m
inline constexpr double CUBIC_FOOT = FOOT * FOOT * FOOT;   // m3
inline constexpr double POUND_MASS = 0.45359237;           // kg
inline constexpr double POUND_FORCE = 9.80665 * 0.45359237;  // N
// MPa per psi: 0.006894757293168362
inline constexpr double PSI = 0.45359237 / (0.0254 * 0.0254) * 9.80665 / 1000000.0;
// kJ per Btu: 1.0543502644888891
inline constexpr double BTU = 0.45359237 * 4.184 * FIVE_NINTHS;
inline constexpr double STANDARD_ATMOSPHERE = 0.101325;  // MPa
inline constexpr double MM_HG = 0.0001333224;            // MPa
// The offset of degrees Celsius, stored just above 273.15.
inline constexpr double CELSIUS_OFFSET = 273.1500000000001;

}  // namespace norvante
