#pragma once
// Many states of one fluid in one call, computed on several threads.
//
//   norvante::Fluid n2 = norvante::Fluid::load("nitrogen");
//   std::vector<double> p = {1e5, 2e5}, T = {300, 310};          // Pa, K
//   const norvante::Variable want[] = {norvante::Variable::DENSITY, norvante::Variable::CP};
//   norvante::StateColumns c = norvante::compute_states(n2, norvante::Input::PT, p, T, want);
//   // c.values[0][i] is the density of row i [mol/m3], NaN where row i has no state
//
// Each thread works on its own copy of the fluid; the results do not
// depend on the number of threads.

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "norvante/fluid.hpp"
#include "norvante/state.hpp"

namespace norvante {

// The status of a row: 0 for a state, else 1 + its RejectionKind.
inline constexpr int ROW_OK = 0;
inline int row_status(RejectionKind kind) { return 1 + static_cast<int>(kind); }

// The phase column's value where a row has no state.
inline constexpr int NO_PHASE = -1;

// The results of compute_states, row for row with the inputs.
struct StateColumns {
  // One column per requested variable, in the order asked [units of the
  // Fluid]; NaN where the row has no state or the variable has no value
  // there (the heat capacities of a two-phase state, ...).
  std::vector<std::vector<double>> values;
  std::vector<int> status;      // ROW_OK, or row_status(the rejection's kind)
  std::vector<int> phase;       // static_cast<int>(Phase), or NO_PHASE
  std::vector<double> quality;  // the vapour fraction of a two-phase state; NaN otherwise
  // The rejected rows, in ascending row order, with their rejections.
  std::vector<std::pair<std::size_t, Rejection>> rejections;
};

// The states of rows (a[i], b[i]) of the pair `input` [units of the
// Fluid].  `b` is not used by TSAT, PSAT and DSAT and may then be empty;
// otherwise it must be as long as `a` (std::invalid_argument if not).
// `threads` 0 means one per hardware thread; never more threads than rows
// are started.  The fluid itself is not changed (each thread copies it).
StateColumns compute_states(const Fluid& fluid, Input input, std::span<const double> a, std::span<const double> b,
                            std::span<const Variable> variables, unsigned threads = 0);

}  // namespace norvante
