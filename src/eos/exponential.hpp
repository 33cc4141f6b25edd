#pragma once
// The exponential of the property set's inner loops, inline: a property
// set at a new state takes one exponential per Gaussian term, per
// exponential group, per general tau exponent and per Planck-Einstein term
// of the ideal part, and the call into the library costs about as much as
// the arithmetic.  Within about one unit in the last place of std::exp.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace norvante {

namespace exponential_detail {

// 2^(j/64), j = 0..63, rounded from the extended-precision value.
inline const std::array<double, 64> TWO_TO_J64 = [] {
  std::array<double, 64> table{};
  for (int j = 0; j < 64; ++j) table[static_cast<std::size_t>(j)] = static_cast<double>(std::exp2l(j / 64.0L));
  return table;
}();

}  // namespace exponential_detail

// e^x.  Outside |x| < 708 (overflow, results near or below the smallest
// normal number, NaN) std::exp itself.
inline double exp_inline(double x) {
  if (!(std::fabs(x) < 708.0)) return std::exp(x);
  // x = k ln2/64 + r, |r| <= ln2/128; ln2/64 in two parts, the first with
  // trailing zero bits so that k times it is exact for |k| < 2^17.
  constexpr double SIXTY_FOUR_OVER_LN2 = 92.33248261689366;
  constexpr double LN2_HI_64 = 0.010830424696905538;   // ln2/64 to 33 bits
  constexpr double LN2_LO_64 = -6.563929801064195e-13;  // the rest
  constexpr double SHIFT = 6755399441055744.0;          // 1.5 * 2^52: rounds to an integer
  const double kd = (x * SIXTY_FOUR_OVER_LN2 + SHIFT) - SHIFT;
  const double r = (x - kd * LN2_HI_64) - kd * LN2_LO_64;
  const auto k = static_cast<std::int64_t>(kd);
  // e^r - 1 by its Taylor series to r^6 (the next term is below 3e-20 of e^r).
  const double p =
      r + r * r * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0 + r * (1.0 / 720.0)))));
  const double t = exponential_detail::TWO_TO_J64[static_cast<std::size_t>(k & 63)];
  const double mantissa = t + t * p;
  // 2^(k >> 6) exactly, a normal number for |x| < 708.
  const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + (k >> 6)) << 52);
  return mantissa * scale;
}

}  // namespace norvante
