#pragma once
// Conversion between the user's units and the internal units (K, MPa,
// mol/dm3, J/mol, J/(mol K), m/s, Pa s, mW/(m K), N/m), with the factors
// and offsets of the interface settings: internal = user x factor, and for
// pressure and temperature internal = (user + offset) x factor.

#include "store/settings.hpp"

namespace norvante {

inline double pressure_to_internal(const Settings& s, double p) { return (p + s.POFF) * s.FP; }
inline double pressure_to_user(const Settings& s, double P) { return P / s.FP - s.POFF; }
inline double temperature_to_internal(const Settings& s, double t) { return (t + s.TOFF) * s.FT; }
inline double temperature_to_user(const Settings& s, double T) { return T / s.FT - s.TOFF; }

}  // namespace norvante
