#pragma once
// The fatal stop of the program.
//
// Impossible arguments, unreadable data files and the end of the input end
// the run.  The routine that detects it throws Stop with the message to show;
// only the program entry catches it, writes the message, closes the files
// and exits with a non-zero status.

#include <stdexcept>
#include <string>

namespace norvante {

class Stop : public std::runtime_error {
 public:
  explicit Stop(const std::string& message, int status = 1)
      : std::runtime_error(message), status_(status) {}

  // Exit status of the program for this stop (never 0).
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace norvante
