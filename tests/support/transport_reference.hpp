#pragma once
// The transport reference rows of a fluid (tests/data/<fluid>_transport.tsv)
// and the comparison that every reference-correlation suite makes on them.
//
// Rows of source "check": the check values of the correlation at (T, D),
// the total and, where given, its parts.  Rows of source "state": single-phase
// states of the reference values with their pressure.  Columns: T_K,
// D_mol_dm3, P_MPa, eta_Pa_s, lambda_W_mK (W/(m K)!), the parts eta0,
// eta_residual, lambda0, lambda_r, lambda_c; NaN where a row has no value.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "store/fluid_store.hpp"
#include "support/deviation.hpp"
#include "support/shipped_fluid.hpp"
#include "transport/transport_properties.hpp"

namespace norvante::testing_support {

// The same form with the same coefficients: ours and the reference part by
// rounding only.
constexpr double SAME_FORM = 1e-13;
// A conductivity's critical enhancement takes cp, cv and (dP/dD)_T from our
// equation of state, the reference values from their own implementation of
// the same equation; these agree to about 1e-14, less closely the nearer the
// critical point.
constexpr double EOS_DERIVATIVES = 1e-11;

struct TransportReference {
  std::vector<Row> check, state;
};

inline TransportReference transport_reference(const std::string& file) {
  TransportReference ref;
  for (Row& r : read_table(file)) (r.fluid == "check" ? ref.check : ref.state).push_back(r);
  return ref;
}

inline bool given(double v) { return !std::isnan(v); }

inline std::string at_state(const Row& r) {
  return "line " + std::to_string(r.line) + ": T = " + std::to_string(r["T_K"]) +
         " K, D = " + std::to_string(r["D_mol_dm3"]) + " mol/dm3";
}

// A shipped fluid in a store of the test's own, quiet.
inline FluidStore quiet_store(const std::string& menu_name) {
  FluidStore fs = loaded_store(menu_name);
  fs.sink = nullptr;
  return fs;
}

// VISCTY and THCND of the loaded fluid at the given rows against their
// eta and lambda, each within its tolerance (relative); the worst is
// recorded as a property of the test.
inline void expect_transport_rows(FluidStore& fs, const std::vector<Row>& rows, double eta_tolerance,
                                  double lambda_tolerance) {
  Worst eta, lambda;
  for (const Row& r : rows) {
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"];
    if (given(r["eta_Pa_s"])) {
      const std::optional<double> value = VISCTY(fs, T, D);
      ASSERT_TRUE(value);
      eta.note(deviation(*value, r["eta_Pa_s"]), at_state(r));
      EXPECT_LE(deviation(*value, r["eta_Pa_s"]), eta_tolerance) << *value << " Pa s against " << r["eta_Pa_s"];
    }
    if (given(r["lambda_W_mK"])) {
      const std::optional<double> value = THCND(fs, T, D);
      ASSERT_TRUE(value);
      const double W_mK = *value / 1000.0;
      lambda.note(deviation(W_mK, r["lambda_W_mK"]), at_state(r));
      EXPECT_LE(deviation(W_mK, r["lambda_W_mK"]), lambda_tolerance)
          << W_mK << " W/(m K) against " << r["lambda_W_mK"];
    }
  }
  for (const auto& [name, worst] : {std::pair{"max_rel_dev_eta", eta}, std::pair{"max_rel_dev_lambda", lambda}}) {
    std::ostringstream text;
    text << std::setprecision(3) << worst.value << " at " << worst.where;
    ::testing::Test::RecordProperty(name, text.str());
  }
}

}  // namespace norvante::testing_support
