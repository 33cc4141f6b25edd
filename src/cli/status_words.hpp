#pragma once
// The status column in words: "ok", or why a row has no state.

#include <string>
#include <string_view>
#include <vector>

#include "console/message_number.hpp"
#include "norvante/state.hpp"
#include "norvante/units.hpp"
#include "output/state_cells.hpp"

namespace norvante::cli {

// The words of a rejection of the pair `input` at the values a, b [units]:
// "temperature below the range 63.151 K to 2000 K", "solid: beyond the
// melting line", "no state of the fluid has these values", ...
std::string rejection_words(const Rejection& rejection, Input input, double a, double b, const Units& units);

// A quantity in words: "pressure", "temperature", "density", "enthalpy"
// (the energy), "entropy", ...
std::string_view quantity_word(Quantity quantity);

// The words of a quantity ("pressure", ... "quality") of value 1 or 2 of
// a pair.
std::string_view input_word(Input input, int value);

// A limit or value in a message: six significant digits ("63.151",
// "2000", "1e-06"), as the dialogue shows them.
using norvante::message_number;

}  // namespace norvante::cli
