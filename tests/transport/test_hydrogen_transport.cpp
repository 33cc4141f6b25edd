// Normal hydrogen: the viscosity of Muzny, Huber and Kazakov (2013) and
// the thermal conductivity of Assael et al. (2011), through VISCTY and
// THCND with the shipped file loaded, against the check values of the
// correlations (the total and each part) and the reference states
// (tests/data/hydrogen_transport.tsv).

#include <gtest/gtest.h>

#include "support/deviation.hpp"
#include "support/transport_reference.hpp"
#include "transport/hydrogen_transport.hpp"

namespace norvante {
namespace {

using testing_support::at_state;
using testing_support::deviation;
using testing_support::given;
using testing_support::quiet_store;
using testing_support::Row;
using testing_support::transport_reference;
using testing_support::EOS_DERIVATIVES;
using testing_support::SAME_FORM;
using testing_support::TransportReference;


const TransportReference& rows() {
  static const TransportReference ref = transport_reference("hydrogen_transport.tsv");
  return ref;
}

TEST(HydrogenTransport, MatchesTheCheckValues) {
  FluidStore fs = quiet_store("Hydrogen");
  testing_support::expect_transport_rows(fs, rows().check, SAME_FORM, EOS_DERIVATIVES);
}

TEST(HydrogenTransport, ViscosityPartsMatchTheCheckValues) {
  for (const Row& r : rows().check) {
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"];
    EXPECT_LE(deviation(hydrogen_viscosity_dilute(T), r["eta0"]), SAME_FORM);
    EXPECT_LE(deviation(hydrogen_viscosity_residual(T, D), r["eta_residual"]), SAME_FORM);
    EXPECT_EQ(hydrogen_viscosity_residual(T, 0.0), 0.0);
  }
}

TEST(HydrogenTransport, ConductivityPartsMatchTheCheckValues) {
  FluidStore fs = quiet_store("Hydrogen");
  int rows_with_enhancement = 0;
  for (const Row& r : rows().check) {
    if (!given(r["lambda_W_mK"])) continue;
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"];
    const double total = r["lambda_W_mK"];
    EXPECT_LE(deviation(hydrogen_conductivity_dilute(T) / 1000.0, r["lambda0"]), SAME_FORM);
    EXPECT_LE(deviation(hydrogen_conductivity_residual(T, D) / 1000.0, r["lambda_r"]), SAME_FORM);
    // The enhancement against the whole conductivity, so that where it is
    // zero in the check values it is (next to) zero here too.
    const double critical = hydrogen_conductivity_critical(fs, T, D, hydrogen_viscosity(fs, T, D)) / 1000.0;
    EXPECT_LE(deviation(critical, r["lambda_c"], total), EOS_DERIVATIVES);
    if (r["lambda_c"] > 0.0) ++rows_with_enhancement;
  }
  EXPECT_GE(rows_with_enhancement, 1) << "no check value tests the critical enhancement";
}

TEST(HydrogenTransport, AgreesWithTheReferenceStates) {
  FluidStore fs = quiet_store("Hydrogen");
  testing_support::expect_transport_rows(fs, rows().state, SAME_FORM, EOS_DERIVATIVES);
}

}  // namespace
}  // namespace norvante
