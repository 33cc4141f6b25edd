#pragma once
// The progress line of a long batch run: rows done, rows per second and,
// when the input size is known, the time left; written on its own stream,
// rewritten in place with '\r' and cleared at the end.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace norvante::cli {

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  // `input_size` in bytes, 0 when unknown.  Nothing is written before
  // `delay` has passed since construction, and then at most once per
  // `interval`.
  ProgressLine(std::ostream& stream, bool enabled, std::uint64_t input_size,
               Clock::duration delay = std::chrono::seconds(1),
               Clock::duration interval = std::chrono::milliseconds(250));

  // Shows `rows` done and `bytes` of the input consumed by them, when it
  // is time to.
  void update(std::uint64_t rows, std::uint64_t bytes);
  // Blanks out the line when one was written.
  void clear();

  // The text of the line, without '\r' (for tests).
  static std::string text(std::uint64_t rows, double seconds, std::uint64_t bytes, std::uint64_t input_size);

 private:
  std::ostream& stream_;
  bool enabled_;
  std::uint64_t input_size_;
  Clock::time_point start_;
  Clock::time_point next_;  // the earliest time of the next line
  Clock::duration interval_;
  std::size_t shown_ = 0;   // characters of the line on screen
};

}  // namespace norvante::cli
