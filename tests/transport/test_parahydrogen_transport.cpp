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
using testing_support::TransportReference;

// The same form with the same coefficients: they part by rounding only.
constexpr double SAME_FORM = 1e-13;
// The conductivity's critical enhancement takes cp, cv and (dP/dD)_T from
// our equation of state, the reference values from their own implementation
// of the same equation; these agree to about 1e-14, less closely the nearer
// the critical point.
constexpr double EOS_DERIVATIVES = 1e-11;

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
