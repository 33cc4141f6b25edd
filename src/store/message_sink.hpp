#pragma once
// Where the numerical library writes its messages.
//
// The equation-of-state and solver routines do no console I/O.  They hand
// each message, as one complete record (column 1 is the carriage-control
// character), to the sink of the fluid store.  The user interface sends it
// to the console and, when the message is meant for it, echoes it to the
// output unit; tests record the lines.

#include <string>
#include <string_view>
#include <vector>

namespace norvante {

enum class Echo {
  ConsoleOnly,     // the console alone
  ConsoleAndUnit,  // the console, and the output unit when one is open
  UnitOnly,        // the output unit alone: the record of a fatal stop,
                   // whose message the program entry shows on the console
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void message(std::string_view record, Echo echo) = 0;
};

// Discards every message; the sink of a store that nobody listens to.
class NullSink final : public MessageSink {
 public:
  void message(std::string_view, Echo) override {}
};

// Keeps every message; for tests and for callers that inspect messages.
class RecordingSink final : public MessageSink {
 public:
  struct Line {
    std::string record;
    Echo echo;
  };
  void message(std::string_view record, Echo echo) override {
    lines.push_back({std::string(record), echo});
  }
  std::vector<Line> lines;
};

}  // namespace norvante
