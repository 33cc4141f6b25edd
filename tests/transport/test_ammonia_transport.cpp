// Ammonia: the viscosity of Fenghour et al. (1995) and the program's
// built-in conductivity AMMTHC against the check values of an independent
// implementation (the viscosity of the same publication, the conductivity
// in the form of Tufeu et al. 1984) and the eta and lambda columns of the
// reference values' single-phase states (tests/data/ammonia_transport.tsv).
//
// Both depend on T and D alone (AMMTHC also on the molar mass, for the
// mass density): a store holding only the name and the molar mass of the
// equation of state selects them.
//
// AMMTHC is the same form as the check values' conductivity but not quite
// the same numbers.  Its background polynomial in the mass density carries
// the coefficients B_i / (235 kg/m3)^i rounded to five digits (1e-7 of the
// total at most); its critical term takes k_B = 1.3803e-23 J/K, not
// 1.3806504e-23 J/K; and below 405.4 K it carries the sign of T - 405.4 K
// into the power laws, the background viscosity and the dP/dT of the
// enhancement, where the check values take |T - 405.4 K|.  The last is the
// one that counts: 0.5 % of the total in the liquid at 365 K.  The dilute
// gas alone (zero density) is the same.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "store/message_sink.hpp"
#include "support/deviation.hpp"
#include "support/transport_reference.hpp"
#include "transport/ammonia_transport.hpp"
#include "transport/transport_catalog.hpp"

namespace norvante {
namespace {

using testing_support::at_state;
using testing_support::deviation;
using testing_support::given;
using testing_support::quiet_store;
using testing_support::Row;
using testing_support::SAME_FORM;
using testing_support::transport_reference;
using testing_support::TransportReference;
using testing_support::Worst;

const TransportReference& rows() {
  static const TransportReference ref = transport_reference("ammonia_transport.tsv");
  return ref;
}

constexpr double WM_EOS = 17.03052;  // g/mol, of the equation of state of Gao et al. (2020)

struct NamedStore {
  NamedStore() {
    fs.ICOMP = 1;
    fs.comp().FLNAME = "Ammonia";
    fs.comp().WM = WM_EOS;
    fs.sink = &sink;
  }
  NamedStore(const NamedStore&) = delete;
  NamedStore& operator=(const NamedStore&) = delete;
  FluidStore fs;
  RecordingSink sink;
};

// How far AMMTHC lies from the check values and the reference states, for
// the reasons in the head of this file (measured: 0.50 % at most, in the
// liquid at 365 K, 29 mol/dm3, where the enhancement below 405.4 K differs).
constexpr double AMMTHC_FROM_REFERENCE = 6e-3;
// Above 405.4 K only the roundings of the background coefficients (1e-7)
// and of pi remain once the check values' enhancement is scaled to our k_B.
constexpr double K_B_RATIO = 1.3803e-23 / 1.3806504e-23;
constexpr double BACKGROUND_ROUNDING = 2e-7;

TEST(AmmoniaViscosity, MatchesTheCheckValuesAndTheirParts) {
  NamedStore s;
  int checked = 0;
  for (const Row& r : rows().check) {
    if (!given(r["eta_Pa_s"])) continue;
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"];
    EXPECT_LE(deviation(*VISCTY(s.fs, T, D), r["eta_Pa_s"]), SAME_FORM);
    EXPECT_LE(deviation(ammonia_viscosity_dilute(T), r["eta0"]), SAME_FORM);
    EXPECT_LE(deviation(ammonia_viscosity_initial_density(T, D), r["eta1"]), SAME_FORM);
    EXPECT_LE(deviation(ammonia_viscosity_residual(T, D), r["eta_residual"]), SAME_FORM);
    ++checked;
  }
  EXPECT_EQ(checked, 3) << "the viscosity check rows of tests/data/ammonia_transport.tsv";
  EXPECT_EQ(ammonia_viscosity_initial_density(300.0, 0.0), 0.0);
  EXPECT_EQ(ammonia_viscosity_residual(300.0, 0.0), 0.0);
  EXPECT_TRUE(s.sink.lines.empty());
}

// Through VISCTY and THCND on the name alone, against the reference states.
TEST(AmmoniaTransport, AgreesWithTheReferenceStates) {
  NamedStore s;
  Worst eta, lambda;
  for (const Row& r : rows().state) {
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"];
    const double v = *VISCTY(s.fs, T, D), l = *THCND(s.fs, T, D) / 1000.0;
    eta.note(deviation(v, r["eta_Pa_s"]), at_state(r));
    lambda.note(deviation(l, r["lambda_W_mK"]), at_state(r));
    EXPECT_LE(deviation(v, r["eta_Pa_s"]), SAME_FORM) << v << " Pa s against " << r["eta_Pa_s"];
    EXPECT_LE(deviation(l, r["lambda_W_mK"]), AMMTHC_FROM_REFERENCE) << l << " W/(m K) against " << r["lambda_W_mK"];
  }
  ::testing::Test::RecordProperty("max_rel_dev_eta", eta.text());
  ::testing::Test::RecordProperty("max_rel_dev_lambda", lambda.text());
}

// The same on the shipped file, whose molar mass the mass density of AMMTHC
// takes.
TEST(AmmoniaTransport, AgreesWithTheReferenceStatesOnTheShippedFile) {
  FluidStore fs = quiet_store("Ammonia");
  ASSERT_EQ(fs.comp().FLNAME, "Ammonia");
  EXPECT_EQ(fs.comp().WM, WM_EOS);
  testing_support::expect_transport_rows(fs, rows().state, SAME_FORM, AMMTHC_FROM_REFERENCE);
}

// The built-in conductivity against the check values: its dilute gas is
// theirs to rounding; above 405.4 K the whole is theirs with our k_B in the
// enhancement; everywhere it lies within the bound above.
TEST(AmmoniaConductivity, BuiltInAgainstTheCheckValues) {
  NamedStore s;
  int above = 0;
  for (const Row& r : rows().check) {
    if (!given(r["lambda_W_mK"])) continue;
    SCOPED_TRACE(at_state(r));
    const double T = r["T_K"], D = r["D_mol_dm3"];
    EXPECT_LE(deviation(AMMTHC(s.fs, T, 0.0) / 1000.0, r["lambda0"]), SAME_FORM);
    const double l = *THCND(s.fs, T, D) / 1000.0;
    EXPECT_LE(deviation(l, r["lambda_W_mK"]), AMMTHC_FROM_REFERENCE);
    if (T > 405.4) {
      const double scaled = r["lambda0"] + r["lambda_r"] + K_B_RATIO * r["lambda_c"];
      EXPECT_LE(deviation(l, scaled), BACKGROUND_ROUNDING);
      // Without the scaling the enhancement's share of k_B shows.
      if (r["lambda_c"] > 0.1 * r["lambda_W_mK"]) {
        EXPECT_GT(deviation(l, r["lambda_W_mK"]), BACKGROUND_ROUNDING);
      }
      ++above;
    }
  }
  EXPECT_GE(above, 3) << "check rows above 405.4 K in tests/data/ammonia_transport.tsv";
}

TEST(AmmoniaTransport, CatalogNamesTheViscosityAndKeepsTheBuiltInConductivity) {
  NamedStore s;
  const Correlation* eta = viscosity_correlation(s.fs);
  const Correlation* lambda = conductivity_correlation(s.fs);
  ASSERT_NE(eta, nullptr);
  ASSERT_NE(lambda, nullptr);
  EXPECT_EQ(eta->method, TransportMethod::REFERENCE_CORRELATION);
  EXPECT_EQ(eta->summary, "Fenghour et al. (1995)");
  EXPECT_NE(eta->publication.find("J. Phys. Chem. Ref. Data 24(5), 1649"), std::string_view::npos);
  EXPECT_EQ(lambda->method, TransportMethod::BUILT_IN);
}

}  // namespace
}  // namespace norvante
