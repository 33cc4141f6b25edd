#pragma once
// The message of a fatal stop, for suites that check what ends the run.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/stop.hpp"

namespace norvante::testing_support {

// What() of the Stop thrown by `call`, or a failure if it does not stop.
inline std::string stop_message(const std::function<void()>& call) {
  try {
    call();
  } catch (const Stop& stop) {
    return stop.what();
  }
  ADD_FAILURE() << "expected the program to stop";
  return {};
}

}  // namespace norvante::testing_support
