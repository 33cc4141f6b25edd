#pragma once
// Central-difference derivatives of a function of two variables F(Y, X),
// fourth-order stencils with the fixed absolute step h = 0.001 (in the
// units of reduced density and inverse reduced temperature).  The stencils
// reach up to 3h from the point, so F must be defined there.

namespace norvante {

inline constexpr double DIFFERENCE_STEP = 0.001;

// dF/dX
template <class F>
double DZDX(const F& f, double Y, double X) {
  const double h = DIFFERENCE_STEP;
  return (8.0 * (f(Y, X + h) - f(Y, X - h)) - f(Y, X + 2.0 * h) + f(Y, X - 2.0 * h)) / (12.0 * h);
}

// d2F/dX2
template <class F>
double D2ZDX2(const F& f, double Y, double X) {
  const double h = DIFFERENCE_STEP;
  return (-30.0 * f(Y, X) - f(Y, X + 2.0 * h) + 16.0 * (f(Y, X + h) + f(Y, X - h)) - f(Y, X - 2.0 * h)) /
         (12.0 * h * h);
}

// d3F/dX3
template <class F>
double D3ZDX3(const F& f, double Y, double X) {
  const double h = DIFFERENCE_STEP;
  return (8.0 * (f(Y, X + 2.0 * h) - f(Y, X - 2.0 * h)) - f(Y, X + 3.0 * h) +
          13.0 * (f(Y, X - h) - f(Y, X + h)) + f(Y, X - 3.0 * h)) /
         (8.0 * h * h * h);
}

// dF/dY
template <class F>
double DZDY(const F& f, double Y, double X) {
  const double h = DIFFERENCE_STEP;
  return (8.0 * (f(Y + h, X) - f(Y - h, X)) - f(Y + 2.0 * h, X) + f(Y - 2.0 * h, X)) / (12.0 * h);
}

// d2F/dY2
template <class F>
double D2ZDY2(const F& f, double Y, double X) {
  const double h = DIFFERENCE_STEP;
  return (-30.0 * f(Y, X) - f(Y + 2.0 * h, X) + 16.0 * (f(Y + h, X) + f(Y - h, X)) - f(Y - 2.0 * h, X)) /
         (12.0 * h * h);
}

// d2F/dX dY: the Y stencil applied to dF/dX.
template <class F>
double D2ZDXDY(const F& f, double Y, double X) {
  const auto dfdx = [&f](double y, double x) { return DZDX(f, y, x); };
  return DZDY(dfdx, Y, X);
}

}  // namespace norvante
