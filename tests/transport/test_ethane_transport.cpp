// Ethane: the viscosity and thermal conductivity of Friend, Ingham and
// Ely (1991), through VISCTY and THCND with the shipped file loaded,
// against the check values of the correlation (the total and each part)
// and the reference states (tests/data/ethane_transport.tsv).
//
// The check values and the reference states take the dilute-gas
// conductivity with the ideal-gas cv0/R multiplied by (305.33/305.322)^2,
// the square of the correlation's critical temperature over that of the
// equation of state; the publication has no such factor (cv0/R is a
// property of the ideal gas) and neither have we.  The check rows give the
// relative change it makes ("shift", three digits at most).

#include <gtest/gtest.h>

#include "support/deviation.hpp"
#include "support/transport_reference.hpp"
#include "transport/ethane_transport.hpp"

namespace norvante {
namespace {

using testing_support::at_state;
using testing_support::deviation;
using testing_support::quiet_store;
using testing_support::Row;
using testing_support::transport_reference;
using testing_support::EOS_DERIVATIVES;
using testing_support::SAME_FORM;
using testing_support::TransportReference;

// The shift is given to three significant digits at most (-2e-06 to one):
// half a unit of its last digit.
constexpr double SHIFT_DIGITS = 6e-7;

const TransportReference& rows() {
  static const TransportReference ref = transport_reference("ethane_transport.tsv");
  return ref;
}

TEST(EthaneTransport, MatchesTheCheckValues) {
  FluidStore fs = quiet_store("Ethane");
  for (const Row& r : rows().check) {
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"];
    EXPECT_LE(deviation(*VISCTY(fs, T, D), r["eta_Pa_s"]), SAME_FORM);
    const double lambda = *THCND(fs, T, D) / 1000.0;  // W/(m K)
    EXPECT_LE(deviation(lambda, r["lambda_W_mK"] * (1.0 + r["shift"])), SHIFT_DIGITS);
    EXPECT_GT(deviation(lambda, r["lambda_W_mK"]), 0.5 * std::abs(r["shift"])) << "the factor is back";
  }
}

TEST(EthaneTransport, PartsMatchTheCheckValues) {
  FluidStore fs = quiet_store("Ethane");
  for (const Row& r : rows().check) {
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"], total = r["lambda_W_mK"];
    EXPECT_LE(deviation(ethane_viscosity_dilute(T), r["eta0"]), SAME_FORM);
    EXPECT_LE(deviation(ethane_viscosity_residual(T, D), r["eta_residual"]), SAME_FORM);
    EXPECT_LE(deviation(ethane_conductivity_residual(T, D) / 1000.0, r["lambda_r"]), SAME_FORM);
    const double critical = ethane_conductivity_critical(fs, T, D, ethane_viscosity(fs, T, D)) / 1000.0;
    EXPECT_LE(deviation(critical, r["lambda_c"], total), EOS_DERIVATIVES);
    // The whole shift lies in the dilute-gas term.
    EXPECT_LE(deviation(ethane_conductivity_dilute(fs, T) / 1000.0, r["lambda0"] + r["shift"] * total, total),
              SHIFT_DIGITS);
  }
}

// On the reference states the factor moves the conductivity by less than
// its own excess over 1: it multiplies f_int cv0/R inside
// 3.75 + f_int (cv0/R - 1.5), where -0.2 < f_int < 1.72 and cv0/R > 3.
TEST(EthaneTransport, AgreesWithTheReferenceStates) {
  const double factor = (305.33 / 305.322) * (305.33 / 305.322);
  FluidStore fs = quiet_store("Ethane");
  testing_support::expect_transport_rows(fs, rows().state, SAME_FORM, factor - 1.0 + EOS_DERIVATIVES);
}

}  // namespace
}  // namespace norvante
