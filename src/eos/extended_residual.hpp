#pragma once
// The residual Helmholtz energy of the active component in long double
// (64-bit significand on this platform): the same coefficients as FUNDEQ's
// equation, summed with three more decimal digits.  Close to the critical
// point the equal-Gibbs equations of the saturation state grow nearly
// dependent and a solve in double precision scatters by up to 1e-7 in the
// densities; the saturation series are built there from a solve on these
// sums instead.
//
// Only the forms the near-critical solve needs: the standard form (EOS
// type 1), the critical-region form with its Gaussian, non-analytic and
// modified Gaussian terms (type 3) and the cubic forms (types 10 and 11).
// extended_residual_supported tells; the other forms keep the solve in
// double precision.  No cache, no messages: the arguments must be positive.

#include <vector>

#include "store/fluid_store.hpp"

namespace norvante {

// alpha_r and its scaled delta derivatives at one (tau, delta):
// A0 = alpha_r, A1 = delta d(alpha_r)/d delta, A2 = delta^2 d2(alpha_r)/d delta2.
struct ExtendedResidual {
  long double A0 = 0, A1 = 0, A2 = 0;
};

// True when the active component's form is one extended_residual sums.
bool extended_residual_supported(const FluidStore& fs);

// The sums along one isotherm, for an iteration in the density: the
// coefficient times tau^t of every term and the distinct delta
// exponentials are formed once, each density then costs one exponential
// per distinct exponent (not one per term).  The store must outlive it and
// keep its coefficients meanwhile.
class ExtendedIsotherm {
 public:
  ExtendedIsotherm(const FluidStore& fs, long double tau);
  // alpha_r and its first two scaled delta derivatives at delta = D/DC > 0.
  ExtendedResidual at(long double delta) const;

 private:
  struct Term {
    long double weight = 0;  // n tau^t, with the tau exponential of a Gaussian term
    long double d = 0;
    int integer_d = -1;  // d when it is a small non-negative integer, else -1
    int l = 0;
    int group = -1;      // its distinct exponent GAM delta^l, -1 for none
    int row = -1;        // its row of the critical-region table (critical-region terms)
    bool non_analytic = false;
    long double y = 0;   // 1 - tau of a non-analytic term, guarded as FUNDEQ guards it
  };
  struct Group {
    long double gam = 0;
    int l = 0;
  };
  const FluidStore& fs_;
  long double tau_;
  std::vector<Term> terms_;
  std::vector<Group> groups_;
};

// alpha_r and its first two scaled delta derivatives of the active
// component at tau = TC/T, delta = D/DC (both > 0).
ExtendedResidual extended_residual(const FluidStore& fs, long double tau, long double delta);

}  // namespace norvante
