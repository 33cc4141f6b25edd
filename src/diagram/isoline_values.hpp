#pragma once
// The round values at which isolines are drawn.

#include <vector>

namespace norvante::diagram {

// About `count` values strictly between lo and hi, at the step of 1, 2 or 5
// times a power of ten, each a multiple of the step.
std::vector<double> round_values(double lo, double hi, int count);

// Values strictly between lo > 0 and hi on a log axis: the powers of
// ten, and their doubles and fives where the range spans few decades.
std::vector<double> decade_values(double lo, double hi);

}  // namespace norvante::diagram
