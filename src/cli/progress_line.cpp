/*
 * Formats and paints a one-line progress report that is rewritten in place on a stream. Each
 * update checks the clock against the next due time, builds the text from totals since
 * construction, and pads it over whatever the previous line left behind. The length on screen is
 * the state that update and clear share, so other output to the same stream should come after
 * clear.
 */
#include "cli/progress_line.hpp"

#include <cinttypes>
#include <cstdio>
#include <ostream>

namespace norvante::cli {

ProgressLine::ProgressLine(std::ostream& stream, bool enabled, std::uint64_t input_size, Clock::duration delay,
                           Clock::duration interval)
    : stream_(stream),
      enabled_(enabled),
      input_size_(input_size),
      start_(Clock::now()),
      next_(start_ + delay),
      interval_(interval) {}

std::string ProgressLine::text(std::uint64_t rows, double seconds, std::uint64_t bytes, std::uint64_t input_size) {
  // An average since the start, not a momentary rate; zero elapsed time gives 0 instead of a
  // division by zero.
  const double rate = seconds > 0.0 ? static_cast<double>(rows) / seconds : 0.0;
  char buffer[128];
  int n = std::snprintf(buffer, sizeof buffer, "%" PRIu64 " rows, %.0f rows/s", rows, rate);
  std::string line(buffer, static_cast<std::size_t>(n));
  if (input_size > 0 && bytes > 0 && seconds > 0.0) {
    // The time left at the rate the input has been consumed so far.
    const double remaining = bytes < input_size ? static_cast<double>(input_size - bytes) : 0.0;
    // Rounded to whole seconds by adding 0.5 before truncation. With 200 of 1000 bytes read in 10
    // s, 10 * 800 / 200 gives 40, shown as "0:00:40 left".
    const auto left = static_cast<std::uint64_t>(seconds * remaining / static_cast<double>(bytes) + 0.5);
    n = std::snprintf(buffer, sizeof buffer, ", %" PRIu64 ":%02" PRIu64 ":%02" PRIu64 " left", left / 3600,
                      left / 60 % 60, left % 60);
    line.append(buffer, static_cast<std::size_t>(n));
  }
  return line;
}

void ProgressLine::update(std::uint64_t rows, std::uint64_t bytes) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now < next_) return;
  // Counted from now and not from the missed due time, so a late call is not followed by a burst
  // of catch-up lines.
  next_ = now + interval_;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  std::string line = text(rows, seconds, bytes, input_size_);
  // Taken before padding: after a line of 40 characters, one of 35 gets 5 blanks, and 35 is what
  // the next call compares with.
  const std::size_t length = line.size();
  // Blanks over the rest of a longer previous line.
  if (length < shown_) line.append(shown_ - length, ' ');
  stream_ << '\r' << line << std::flush;
  shown_ = length;  // what lies beyond is blank already
}

void ProgressLine::clear() {
  if (shown_ == 0) return;
  stream_ << '\r' << std::string(shown_, ' ') << '\r' << std::flush;
  shown_ = 0;
}

}  // namespace norvante::cli
