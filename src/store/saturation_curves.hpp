#pragma once
// The saturation line of a component as Chebyshev series in temperature,
// built at load from the equation of state (phase/saturation_expansion.cpp)
// and kept here beside the coefficients they were built from.  Pure data:
// the store layer knows nothing of how the series are fitted or summed.

#include <array>
#include <cstdint>
#include <vector>

namespace norvante {

// Terms of every series (degree 16).
inline constexpr int SATURATION_SERIES_TERMS = 17;
using SeriesCoefficients = std::array<double, SATURATION_SERIES_TERMS>;

// One temperature interval [TLO, THI] (K).  Each series is in
// x = (2 T - THI - TLO) / (THI - TLO), or, on a piece with ROOT set, in the
// same map of the root distance s = sqrt(TROOT - T) (x = -1 at TLO, +1 at
// THI, SLO = s(TLO) > SHI = s(THI)), and gives the logarithm of the bubble
// pressure (MPa), the dew pressure, the saturated liquid and vapour
// densities (mol/dm3).  The d... series are the x-derivatives of the
// pressure series; LNPL_LO .. LNPV_HI their values at the ends.  XSCALE
// and XSHIFT give the map without a division: x = XSCALE T - XSHIFT, on a
// ROOT piece x = XSHIFT - XSCALE s.
struct SaturationPiece {
  double TLO = 0, THI = 0;
  bool ROOT = false;
  double TROOT = 0, SLO = 0, SHI = 0;  // K, K^(1/2)
  double XSCALE = 0, XSHIFT = 0;       // 1/K (1/K^(1/2) on a ROOT piece), 1
  std::int32_t REGIME = 0;  // how the saturation state is defined here
  SeriesCoefficients LNPL{}, LNPV{}, LNDL{}, LNDV{};
  SeriesCoefficients DLNPL{}, DLNPV{};
  double LNPL_LO = 0, LNPL_HI = 0, LNPV_LO = 0, LNPV_HI = 0;
};

// The parameters of the component the series hold for: SATT and SATP use
// the series only while these are unchanged.
struct SaturationKey {
  double TTRP = 0, TC = 0, PC = 0, DC = 0, MAXFLG = 0;
  bool operator==(const SaturationKey&) const = default;
};

// The state at the top of the pieces, where the closing interval from
// TJOIN to TC starts (K, MPa, mol/dm3).
struct SaturationJoin {
  double TJOIN = 0, PL = 0, PV = 0, DL = 0, DV = 0;
};

struct SaturationCurves {
  bool BUILT = false;
  bool ONE_PRESSURE = false;  // bubble and dew pressures are one series
  bool ONE_REGIME = false;    // one definition of the state over all pieces
  SaturationKey KEY;
  double TBOTTOM = 0, TTOP = 0;  // K, the range covered: TTRP to TC
  std::vector<SaturationPiece> pieces;  // TBOTTOM to JOIN.TJOIN
  SaturationJoin JOIN;                  // the closing interval to TC
  // The piece look-up: TBOTTOM to JOIN.TJOIN cut into equal cells, cell
  // k = floor((T - TBOTTOM) CELL_SCALE) holding the index of the piece
  // that contains its lower end; a piece is found from there by stepping
  // up past the pieces whose top lies at or below T.
  std::vector<std::uint32_t> CELL_PIECE;
  double CELL_SCALE = 0;  // cells per K

  void reset() {
    BUILT = false;
    pieces.clear();
    CELL_PIECE.clear();
  }
};

}  // namespace norvante
