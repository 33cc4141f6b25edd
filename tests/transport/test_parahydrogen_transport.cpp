// Parahydrogen: the normal-hydrogen viscosity of Muzny, Huber and Kazakov
// (2013) and parahydrogen's own thermal conductivity of Assael et al.
// (2011), through VISCTY and THCND with the shipped file loaded, against
// the check values of the correlations and the reference states
// (tests/data/parahydrogen_transport.tsv).

#include <gtest/gtest.h>

#include "support/transport_reference.hpp"

namespace norvante {
namespace {

using testing_support::quiet_store;
using testing_support::transport_reference;
using testing_support::EOS_DERIVATIVES;
using testing_support::SAME_FORM;
using testing_support::TransportReference;


const TransportReference& rows() {
  static const TransportReference ref = transport_reference("parahydrogen_transport.tsv");
  return ref;
}

TEST(ParahydrogenTransport, MatchesTheCheckValues) {
  FluidStore fs = quiet_store("Parahyd");
  testing_support::expect_transport_rows(fs, rows().check, SAME_FORM, EOS_DERIVATIVES);
}

TEST(ParahydrogenTransport, AgreesWithTheReferenceStates) {
  FluidStore fs = quiet_store("Parahyd");
  testing_support::expect_transport_rows(fs, rows().state, SAME_FORM, EOS_DERIVATIVES);
}

}  // namespace
}  // namespace norvante
