#include "transport/transport_properties.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "store/stop.hpp"
#include "transport/transport_catalog.hpp"

namespace norvante {

namespace {

// The coefficient sets were fitted and are published to single precision:
// each is the 32-bit float nearest the decimal shown, used as that number.
// Values written as plain double literals are exact.
constexpr double sp(float v) { return static_cast<double>(v); }

struct AirCoefficients {
  std::string_view name;
  double DCX, TCX, RX, WMX;  // mol/dm3, K, J/(mol K), g/mol
  std::array<double, 7> G;   // exponent of the viscosity excess
  double SIG, EPSK;          // collision diameter nm, energy parameter K
  std::array<double, 5> C;   // conductivity density polynomial
  double F1, F2;             // internal-energy (Eucken) factor F1 + F2 TCX/T
  std::array<double, 5> L;   // critical amplitude L1..L4, density shift L5
  double W1, W2, W3;         // Gaussian widths below / above the centre, fifth power
  double TCUT;               // K; no critical enhancement from here on
  double CP1, CP2, TH1, CP3, TH2;  // ideal-gas Cp/R: constant and two vibrations
};

constexpr std::array<AirCoefficients, 4> AIR_SETS = {{
    {"Air",
     sp(11.5225f), sp(132.51f), sp(8.314471f), sp(28.9585f),
     {sp(-11.020753f), sp(272.25116f), sp(11.9160595f), sp(-2057.7156f), sp(0.09305798f), sp(-2.2111895f),
      sp(1213.4006f)},
     sp(0.36057f), 100.0,
     {sp(0.9299691f), sp(0.044124637f), sp(0.0007922972f), sp(5.1656945e-05f), 0.0},
     sp(1.326116f), sp(-0.30744743f),
     {sp(0.0892201f), -131.0, sp(0.00439672f), sp(-1.50578e-05f), 0.0},
     sp(0.18321f), sp(0.18321f), 0.0,
     265.0,
     sp(3.4908f), sp(0.80988467f), 3374.0, sp(0.21893375f), 2256.0},
    {"Nitrogen",
     sp(11.21f), sp(126.2f), sp(8.314112f), sp(28.0134f),
     {sp(-9.4459f), sp(44.5137f), sp(11.009686f), sp(-466.32486f), sp(0.112546474f), sp(-0.6100956f),
      sp(589.43854f)},
     sp(0.36502495f), sp(100.01654f),
     {sp(1.18325f), sp(0.0290297f), sp(0.000853486f), sp(8.50205e-05f), 0.0},
     sp(1.3115307f), sp(-0.36391142f),
     {sp(0.0835308f), -125.0, sp(0.00223744f), sp(-8.23063e-06f), 0.0},
     sp(0.20798f), sp(0.20798f), 0.0,
     265.0,
     sp(3.5f), sp(1.0367187f), 3374.0, 0.0, 0.0},
    {"Argon",
     sp(13.850428f), sp(150.95093f), sp(8.31434f), sp(39.948f),
     {sp(-10.010994f), sp(40.13607f), sp(11.616087f), sp(-413.04095f), sp(0.04261474f), sp(8.210125f),
      sp(241.28734f)},
     sp(0.3332f), sp(141.5f),
     {sp(0.757894f), sp(0.0612624f), sp(-0.00205353f), sp(7.45621e-05f), 0.0},
     0.0, 0.0,
     {sp(0.111573f), -149.0, sp(0.000405959f), sp(-1.28054e-05f), sp(-0.000991898f)},
     sp(-0.1523f), sp(0.16494f), 0.0,
     265.0,
     sp(2.5f), 0.0, 0.0, 0.0, 0.0},
    {"Oxygen",
     sp(13.629998f), sp(154.58101f), sp(8.31434f), sp(31.9988f),
     {sp(-13.008332f), sp(515.18866f), sp(13.3381605f), sp(-4505.537f), sp(0.0055410075f), sp(11.756318f),
      sp(1589.5005f)},
     sp(0.33841f), sp(123.5f),
     {sp(0.8141929f), sp(0.11289844f), sp(-0.007064661f), sp(0.00028929298f), sp(-3.053734e-06f)},
     1.05708798993, sp(0.005633634f),
     {sp(0.2192f), sp(-145.55f), sp(0.00734512f), sp(-2.8295e-05f), sp(-0.00071599f)},
     sp(0.13804f), sp(0.13804f), sp(1.298e-06f),
     307.0,
     sp(3.5f), sp(1.0445312f), 2256.0, 0.0, 0.0},
}};

const AirCoefficients* air_set(const FluidStore& fs) {
  for (const auto& set : AIR_SETS)
    if (fs.comp().FLNAME == set.name) return &set;
  return nullptr;
}

// One vibrational (Planck-Einstein) contribution to Cp/R at u = theta/T.
double vibration(double amplitude, double theta, double T) {
  const double u = theta / T;
  const double em1 = std::expm1(u);
  return amplitude * u * u * std::exp(u) / (em1 * em1);
}

AirTransportParts air_transport(const AirCoefficients& k, double T, double D) {
  const auto& G = k.G;
  AirTransportParts out;

  // Dilute gas: Chapman-Enskog viscosity with the Neufeld collision
  // integral, mPa s.
  const double TS = T / k.EPSK;
  const double OM = 1.16145 / std::pow(TS, 0.14874) + 0.52487 * std::exp(-0.7732 * TS) +
                    2.16178 * std::exp(-2.43787 * TS);
  const double ETA0 = 2.669167e-05 * std::sqrt(k.WMX * T) / (k.SIG * k.SIG * OM);
  out.ETA0 = ETA0 / 1000.0;

  // Excess viscosity: the exponent at D less its zero-density limit, so that
  // the excess vanishes exactly at D = 0.
  const double X0 = G[0] + G[1] / T;
  const double X = X0 + (G[2] + G[3] / std::pow(T, 1.5)) * std::pow(D, 0.1) +
                   (G[4] + G[5] / T + G[6] / (T * T)) * std::sqrt(D) * (D / k.DCX - 1.0);
  out.ETA = ((std::exp(X) - std::exp(X0)) / 10000.0 + ETA0) / 1000.0;

  // Ideal-gas heat capacity, J/(mol K).
  double CP = k.CP1;
  if (k.CP2 != 0.0) CP += vibration(k.CP2, k.TH1, T);
  if (k.CP3 != 0.0) CP += vibration(k.CP3, k.TH2, T);
  CP = 8.31434 * CP;

  // Dilute-gas conductivity: translational part 15/4 R eta0/M and the
  // internal part F (Cp - 5/2 R) eta0/M, mW/(m K).
  const double F = k.F1 + k.F2 / (T / k.TCX);
  out.LT = 15000.0 * k.RX * ETA0 / (4.0 * k.WMX);
  out.LI = 1000.0 * F * (CP - 2.5 * k.RX) * ETA0 / k.WMX;

  // Background density dependence.
  const auto& C = k.C;
  out.LR = D * (C[0] + D * (C[1] + D * (C[2] + D * (C[3] + D * C[4]))));

  // Critical enhancement: a Gaussian in density about a centre that shifts
  // with the distance from the critical temperature, reflected about TCX so
  // that both sides of the critical isotherm see the same amplitude.
  const double TP = std::fabs(T - k.TCX) + k.TCX;
  if (TP < k.TCUT) {
    const auto& L = k.L;
    double A = L[0] / (TP + L[1]) + L[2] + L[3] * TP;
    if (A < 0.0) A = 0.0;
    const double DS = k.DCX + L[4] * std::pow(TP - k.TCX, 1.5);
    const double dd = D - DS;
    const double W = dd < 0.0 ? k.W1 * dd + k.W3 * std::pow(dd, 5) : k.W2 * dd;
    out.LC = 1000.0 * A * std::exp(-W * W);
  }
  return out;
}

}  // namespace

bool has_air_transport(const FluidStore& fs) { return air_set(fs) != nullptr; }

AirTransport AIRTRANS(FluidStore& fs, double T, double D) {
  const AirCoefficients* set = air_set(fs);
  if (set == nullptr) fs.stop(" *** AIRTRANS:  INVALID FLUID NAME ***");
  const AirTransportParts parts = air_transport(*set, T, D);
  return {parts.LT + parts.LI + parts.LR + parts.LC, parts.ETA};
}

AirTransportParts AIRTRANS_parts(FluidStore& fs, double T, double D) {
  const AirCoefficients* set = air_set(fs);
  if (set == nullptr) fs.stop(" *** AIRTRANS:  INVALID FLUID NAME ***");
  return air_transport(*set, T, D);
}

std::optional<double> VISCTY(FluidStore& fs, double T, double D) {
  const FluidTransport* t = fluid_transport(fs);
  if (t == nullptr || t->viscosity == nullptr) return std::nullopt;
  return t->viscosity(fs, T, D);
}

std::optional<double> THCND(FluidStore& fs, double T, double D) {
  const FluidTransport* t = fluid_transport(fs);
  if (t == nullptr || t->conductivity == nullptr) return std::nullopt;
  return t->conductivity(fs, T, D);
}

double AMMTHC(FluidStore& fs, double T, double D) {
  const double RHO = D * fs.comp().WM;  // kg/m3
  const double E = (T - 405.4) / 405.4;

  // Dilute gas and background, W/(m K).
  const double L0 = 0.03589 - 0.000175 * T + 4.551e-07 * T * T + 1.685e-10 * T * T * T - 4.828e-13 * T * T * T * T;
  const double LX =
      0.00016207 * RHO + 1.2038e-06 * RHO * RHO - 2.3139e-09 * RHO * RHO * RHO + 3.2749e-12 * RHO * RHO * RHO * RHO;

  // Critical enhancement from the scaled power laws on either side of the
  // critical temperature (the sign follows E).
  const double s = E < 0.0 ? -1.0 : 1.0;
  const double aE = std::fabs(E);
  const double G = s * std::pow(aE, -1.24);
  const double H = s * std::pow(aE, 0.5);
  const double K = s * std::pow(aE, -0.63);
  const double Q = (1.6 * E + 2.6) * 1e-05;
  const double P = (2.18 - 0.12 / std::exp(17.8 * E)) * 100000.0;
  const double GW = 235.0 * 0.61 + 16.5 * std::log(aE);
  const double V = 1.3803e-23 * 1.2 * T * T * P * P * 4.23e-09 * G * (1.0 + H * 1.4285714285714286) /
                   (6.0 * 3.14159265359 * Q * 1.34e-10 * K * (1.0 + H));

  // Lorentzian in mass density about 235*0.96 kg/m3; below 235*0.6 kg/m3 the
  // value at that density, scaled with RHO^2 to zero at zero density.
  const double LC0 = std::exp(-36.0 * E * E) * V;
  const double GW2 = GW * GW;
  const double RLOW = 235.0 * 0.6, RCEN = 235.0 * 0.96;
  double LC = 0.0;
  if (RHO >= RLOW)
    LC = GW2 * LC0 / (GW2 + (RHO - RCEN) * (RHO - RCEN));
  else
    LC = GW2 * LC0 / (GW2 + (RLOW - RCEN) * (RLOW - RCEN)) * RHO * RHO / (RLOW * RLOW);

  return (L0 + LX + LC) * 1000.0;
}

}  // namespace norvante
