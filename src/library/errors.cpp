/*
 * Builds the exceptions that carry structured details, the shipped names or the rejection, beside
 * their message text.
 */
#include "norvante/errors.hpp"

#include <utility>

#include "norvante/state.hpp"

namespace norvante {

namespace {

std::string not_found_message(const std::string& name, const std::vector<std::string>& shipped) {
  std::string text = "no fluid \"" + name + "\": no shipped fluid has that name and no reference file that path;"
                     " the shipped fluids are";
  const char* separator = " ";
  for (const std::string& fluid : shipped) {
    text += separator + fluid;
    separator = ", ";
  }
  return text;
}

}  // namespace

// The base class is initialised before the member, so the message is built while the list is still
// intact; StateError relies on the same order.
FluidNotFound::FluidNotFound(const std::string& name, std::vector<std::string> shipped)
    : Error(not_found_message(name, shipped)), shipped_(std::move(shipped)) {}

StateError::StateError(Rejection rejection) : Error(rejection.message), rejection_(std::move(rejection)) {}

}  // namespace norvante
