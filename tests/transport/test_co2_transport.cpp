// Carbon dioxide: the viscosity of Laesecke and Muzny (2017) and the
// thermal conductivity of Huber et al. (2016) against the check values of
// an independent implementation of the same publications (the total and
// each part) and the eta and lambda columns of the reference values'
// single-phase states (tests/data/co2_transport.tsv).
//
// The viscosity and the dilute-gas and residual conductivity depend on T
// and D alone: a store holding only the fluid's name selects them.

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

#include "store/message_sink.hpp"
#include "support/deviation.hpp"
#include "support/transport_reference.hpp"
#include "transport/co2_transport.hpp"
#include "transport/transport_catalog.hpp"

namespace norvante {
namespace {

using testing_support::at_state;
using testing_support::deviation;
using testing_support::EOS_DERIVATIVES;
using testing_support::quiet_store;
using testing_support::Row;
using testing_support::SAME_FORM;
using testing_support::transport_reference;
using testing_support::TransportReference;
using testing_support::Worst;

const TransportReference& rows() {
  static const TransportReference ref = transport_reference("co2_transport.tsv");
  return ref;
}

// A store with the fluid's name and nothing else: what the catalog needs to
// choose the correlations.
struct NamedStore {
  NamedStore() {
    fs.ICOMP = 1;
    fs.comp().FLNAME = "Carbon Dioxide";
    fs.sink = &sink;
  }
  NamedStore(const NamedStore&) = delete;
  NamedStore& operator=(const NamedStore&) = delete;
  FluidStore fs;
  RecordingSink sink;
};

TEST(CO2Viscosity, MatchesTheCheckValuesAndTheirParts) {
  NamedStore s;
  for (const Row& r : rows().check) {
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"];
    EXPECT_LE(deviation(*VISCTY(s.fs, T, D), r["eta_Pa_s"]), SAME_FORM);
    EXPECT_LE(deviation(co2_viscosity_dilute(T), r["eta0"]), SAME_FORM);
    EXPECT_LE(deviation(co2_viscosity_initial_density(T, D), r["eta1"]), SAME_FORM);
    EXPECT_LE(deviation(co2_viscosity_residual(T, D), r["eta_residual"]), SAME_FORM);
  }
  EXPECT_EQ(co2_viscosity_initial_density(300.0, 0.0), 0.0);
  EXPECT_EQ(co2_viscosity_residual(300.0, 0.0), 0.0);
  EXPECT_TRUE(s.sink.lines.empty());
}

// The viscosity needs no equation of state: through VISCTY on the name
// alone it gives the reference states' column.
TEST(CO2Viscosity, AgreesWithTheReferenceStates) {
  NamedStore s;
  Worst worst;
  for (const Row& r : rows().state) {
    SCOPED_TRACE(at_state(r));
    const double eta = *VISCTY(s.fs, r["T_K"], r["D_mol_dm3"]);
    worst.note(deviation(eta, r["eta_Pa_s"]), at_state(r));
    EXPECT_LE(deviation(eta, r["eta_Pa_s"]), SAME_FORM) << eta << " Pa s against " << r["eta_Pa_s"];
  }
  ::testing::Test::RecordProperty("max_rel_dev_eta", worst.text());
}

TEST(CO2Conductivity, DiluteAndResidualPartsMatchTheCheckValues) {
  for (const Row& r : rows().check) {
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"];
    EXPECT_LE(deviation(co2_conductivity_dilute(T) / 1000.0, r["lambda0"]), SAME_FORM);
    EXPECT_LE(deviation(co2_conductivity_residual(T, D) / 1000.0, r["lambda_r"]), SAME_FORM);
  }
  EXPECT_EQ(co2_conductivity_residual(300.0, 0.0), 0.0);
}

// The critical enhancement takes cp, cv and (dP/dD)_T from the shipped
// equation of Span and Wagner (1996); the check values from their own
// implementation of it.
TEST(CO2Conductivity, MatchesTheCheckValuesOnTheShippedEquation) {
  FluidStore fs = quiet_store("CO2");
  ASSERT_EQ(fs.comp().FLNAME, "Carbon Dioxide");
  for (const Row& r : rows().check) {
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"], total = r["lambda_W_mK"];
    const double critical = co2_conductivity_critical(fs, T, D, co2_viscosity(fs, T, D)) / 1000.0;
    EXPECT_LE(deviation(critical, r["lambda_c"], total), EOS_DERIVATIVES);
    EXPECT_LE(deviation(*THCND(fs, T, D) / 1000.0, total), EOS_DERIVATIVES);
  }
}

TEST(CO2Transport, AgreesWithTheReferenceStates) {
  FluidStore fs = quiet_store("CO2");
  testing_support::expect_transport_rows(fs, rows().state, SAME_FORM, EOS_DERIVATIVES);
}

TEST(CO2Transport, CatalogNamesThePublicationsAndTheConductivityRange) {
  NamedStore s;
  const Correlation* eta = viscosity_correlation(s.fs);
  const Correlation* lambda = conductivity_correlation(s.fs);
  ASSERT_NE(eta, nullptr);
  ASSERT_NE(lambda, nullptr);
  EXPECT_EQ(eta->method, TransportMethod::REFERENCE_CORRELATION);
  EXPECT_NE(eta->publication.find("J. Phys. Chem. Ref. Data 46(1), 013107 (2017)"), std::string_view::npos);
  EXPECT_FALSE(eta->range.has_value());
  EXPECT_NE(lambda->publication.find("J. Phys. Chem. Ref. Data 45(1), 013102 (2016)"), std::string_view::npos);
  ASSERT_TRUE(lambda->range.has_value());
  EXPECT_TRUE(in_correlation_range(*lambda, 216.592, 200.0));
  EXPECT_TRUE(in_correlation_range(*lambda, 1100.0, 0.1));
  EXPECT_FALSE(in_correlation_range(*lambda, 1100.5, 0.1));
  EXPECT_FALSE(in_correlation_range(*lambda, 300.0, 201.0));
  EXPECT_FALSE(in_correlation_range(*lambda, 216.0, 1.0));
}

}  // namespace
}  // namespace norvante
